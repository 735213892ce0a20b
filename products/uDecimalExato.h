#pragma once
// Exact money and decimal arithmetic of the goods entry: 128-bit counts of 10^-10 and 10^-20, rounded once.
#include "base/Currency.h"
#include "base/Decimal.h"
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace DecimalExato
{
// valor * parte / todo (todo > 0) in whole cents, half away from zero, from the raw values so that nothing is
// rounded before the cents.
inline Currency Proporcao(Currency valor, Currency parte, Currency todo)
{
    constexpr int64_t porCentavo = Currency::kScale / 100;
    const __int128 num = static_cast<__int128>(valor.raw()) * parte.raw();
    const __int128 den = static_cast<__int128>(todo.raw()) * porCentavo;
    const __int128 mag = ((num < 0 ? -num : num) * 2 + den) / (den * 2);
    return Currency::fromRaw(static_cast<int64_t>(num < 0 ? -mag : mag) * porCentavo);
}

using i128 = __int128;
inline constexpr int64_t kDecimo10 = 10000000000LL; // TDecimal's 10^-10 in a unit

inline i128 divideArredondando(i128 n, i128 d)
{
    const bool negativo = (n < 0) != (d < 0);
    n = n < 0 ? -n : n;
    d = d < 0 ? -d : d;
    i128 q = n / d;
    if ((n % d) * 2 >= d)
        ++q;
    return negativo ? -q : q;
}

inline i128 potencia10(int n)
{
    i128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// A TDecimal as a count of 10^-10.
inline i128 emDecimos10(const TDecimal &v)
{
    const std::string t = v.toText(TDecimal::kDecimals);
    i128 r = 0;
    for (char c : t)
        if (c >= '0' && c <= '9')
            r = r * 10 + (c - '0');
    return v.negativo() ? -r : r;
}

// a × b / c, half away from zero, without a × b outgrowing 128 bits: the whole quotient first, then the rest.
inline i128 multiplicaDivide(i128 a, i128 b, i128 c)
{
    return a / c * b + divideArredondando(a % c * b, c);
}

inline Currency arredonda20(i128 v, int casas)
{
    const i128 q = divideArredondando(v, potencia10(20 - casas)) * potencia10(Currency::kDecimals - casas);
    if (q > INT64_MAX || q < INT64_MIN)
        throw std::overflow_error("Valor fora da faixa de Currency");
    return Currency::fromRaw(int64_t(q));
}
// Greatest common divisor of two counts, signs dropped.
inline i128 mdc(i128 a, i128 b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// A count of 10^-10 as a TDecimal.
inline TDecimal deDecimos10(i128 v)
{
    const bool negativo = v < 0;
    i128 m = negativo ? -v : v;
    std::string frac(TDecimal::kDecimals, '0');
    for (int k = TDecimal::kDecimals - 1; k >= 0; --k, m /= 10)
        frac[size_t(k)] = char('0' + int(m % 10));
    std::string inteiro;
    do
    {
        inteiro.insert(inteiro.begin(), char('0' + int(m % 10)));
        m /= 10;
    } while (m > 0);
    return TDecimal::fromText((negativo ? "-" : "") + inteiro + "." + frac);
}

// valor / quantidade (the quantity as its decimal text) rounded once, half away from zero, to `casas` decimals;
// 0 for no quantity.
inline TDecimal Quociente(const TDecimal &valor, double quantidade, int casas)
{
    const i128 q = emDecimos10(TDecimal::fromDouble(quantidade));
    if (q == 0)
        return TDecimal();
    return deDecimos10(divideArredondando(emDecimos10(valor) * potencia10(casas), q) *
                       potencia10(TDecimal::kDecimals - casas));
}

// Costs and prices are carried in 10^-20 (a ten-decimal unit times a ten-decimal quantity exactly) and rounded
// once, half away from zero, to the decimals of the column they go to.
inline constexpr i128 kDecimo20 = i128(kDecimo10) * kDecimo10;

inline i128 emDecimos20(const TDecimal &v)
{
    return emDecimos10(v) * kDecimo10;
}

// `v` times (1 + p / 100) for each rate (each rate to its ten decimals).
inline i128 comTaxas(i128 v, std::initializer_list<double> percentuais)
{
    constexpr i128 kCem = i128(100) * kDecimo10;
    for (const double p : percentuais)
    {
        i128 num = kCem + emDecimos10(TDecimal::fromDouble(p)), den = kCem;
        const i128 g = mdc(num, den);
        v = multiplicaDivide(v, num / g, den / g);
    }
    return v;
}

// A unit value less its unit share of the discount over `quantidade`.
inline i128 UnitarioLiquido(const TDecimal &unitario, Currency desconto, double quantidade)
{
    i128 v = emDecimos20(unitario);
    const i128 q = emDecimos10(TDecimal::fromDouble(quantidade));
    if (desconto > 0 && q > 0)
        v -= multiplicaDivide(emDecimos20(desconto), kDecimo10, q);
    return v;
}

} // namespace DecimalExato
