#pragma once
// Exact money and decimal arithmetic of the goods entry: 128-bit counts of 10^-10 and 10^-20, rounded once.
#include "base/Currency.h"
#include "base/Decimal.h"
#include <cstdint>
#include <stdexcept>
#include <string>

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
} // namespace DecimalExato
