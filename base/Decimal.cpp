// Decimal.cpp - exact decimal values of the fiscal layouts.
#include "base/Decimal.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace
{
// Accepts ASCII digits only and does not depend on the locale, so a second sign or separator
// inside a number is refused.
bool digito(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

TDecimal::TDecimal(Currency c)
{
    const int64_t raw = c.raw();
    fNeg = raw < 0;
    // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude does not fit in
    // int64_t.
    const uint64_t m = raw < 0 ? 0ULL - uint64_t(raw) : uint64_t(raw);
    fInt = m / uint64_t(Currency::kScale);
    // Widens the four-decimal remainder to the ten-decimal scale: raw -12345 gives sign minus,
    // fInt 1 and fFrac 2345 * 1000000 = 2345000000.
    fFrac = (m % uint64_t(Currency::kScale)) * (kScale / uint64_t(Currency::kScale));
}

std::optional<TDecimal> TDecimal::tryFromText(std::string_view texto, char separador)
{
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t'))
        texto.remove_prefix(1);
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t'))
        texto.remove_suffix(1);
    TDecimal d;
    if (!texto.empty() && (texto.front() == '-' || texto.front() == '+'))
    {
        d.fNeg = texto.front() == '-';
        texto.remove_prefix(1);
    }
    const size_t sep = texto.find(separador);
    const std::string_view inteiro = texto.substr(0, sep);
    const std::string_view decimais = sep == std::string_view::npos ? std::string_view() : texto.substr(sep + 1);
    // One side may be missing, so "5." and ".5" are numbers, but an empty text, a lone sign or a
    // lone separator is not.
    if (inteiro.empty() && decimais.empty())
        return std::nullopt;
    for (char c : inteiro)
    {
        if (!digito(c))
            return std::nullopt;
        const uint64_t n = uint64_t(c - '0');
        // Tested before multiplying, because unsigned overflow would wrap unnoticed.
        if (d.fInt > (UINT64_MAX - n) / 10)
            return std::nullopt;
        d.fInt = d.fInt * 10 + n;
    }
    // Weight of the next decimal digit: in "0.25" the 2 adds 2 * 10^9 and the 5 adds 5 * 10^8.
    uint64_t peso = kScale / 10;
    bool arredondar = false;
    for (size_t i = 0; i < decimais.size(); ++i)
    {
        const char c = decimais[i];
        if (!digito(c))
            return std::nullopt;
        // Ten digits are stored and the eleventh alone decides the rounding. Later digits have no
        // effect on the value but must still be digits.
        if (i < size_t(kDecimals))
        {
            d.fFrac += uint64_t(c - '0') * peso;
            peso /= 10;
        }
        else if (i == size_t(kDecimals))
            arredondar = c >= '5';
    }
    // The increment runs only when rounding is due. "0.99999999995" brings fFrac to 10^10, which
    // becomes 0 with 1 carried into fInt.
    if (arredondar && ++d.fFrac == kScale)
    {
        d.fFrac = 0;
        if (d.fInt == UINT64_MAX)
            return std::nullopt;
        ++d.fInt;
    }
    // Zero never carries a minus, so "-0" equals "0"; the comparison operator looks at the sign
    // first and depends on this.
    if (d.isZero())
        d.fNeg = false;
    return d;
}

TDecimal TDecimal::fromText(std::string_view texto, char separador)
{
    if (auto d = tryFromText(texto, separador))
        return *d;
    throw std::invalid_argument("\"" + std::string(texto) + "\" não é um número válido");
}

TDecimal TDecimal::fromDouble(double d)
{
    if (!std::isfinite(d))
        throw std::invalid_argument("Valor não numérico");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    std::string t = buf;
    // Very large or small values come out in exponent form, which tryFromText cannot read, so they
    // are written again with eleven decimals, the last serving for rounding. Huge values are cut
    // to fit buf but still have far too many digits for fInt and end in out_of_range.
    if (t.find_first_of("eE") != std::string::npos)
    {
        std::snprintf(buf, sizeof buf, "%.*f", kDecimals + 1, d);
        t = buf;
    }
    if (auto r = tryFromText(t))
        return *r;
    throw std::out_of_range("Valor fora da faixa de TDecimal");
}

std::string TDecimal::toText(int casas) const
{
    if (casas < 0 || casas > kDecimals)
        throw std::out_of_range("Casas decimais fora de 0..10");
    uint64_t inteiro = fInt;
    uint64_t frac = fFrac;
    // Size of the last kept decimal in units of fFrac: 10^8 for two decimals.
    uint64_t unidade = 1;
    for (int i = casas; i < kDecimals; ++i)
        unidade *= 10;
    if (unidade > 1)
    {
        const uint64_t resto = frac % unidade;
        frac -= resto;
        // Half away from zero: 1.005 with two decimals leaves resto 50000000, twice that reaches
        // 10^8, and the text is "1.01".
        if (resto * 2 >= unidade)
            frac += unidade;
        if (frac >= kScale)
        {
            frac -= kScale;
            if (inteiro == UINT64_MAX)
                throw std::out_of_range("Valor fora da faixa de TDecimal");
            ++inteiro;
        }
    }
    std::string t = std::to_string(inteiro);
    if (casas > 0)
    {
        std::string f = std::to_string(frac / unidade);
        // Zeros lost in the number are put back in front, so 1.05 does not print as 1.5.
        t += '.' + std::string(size_t(casas) - f.size(), '0') + f;
    }
    // A value that rounds to zero loses its sign: -0.001 with two decimals is "0.00".
    if (fNeg && t.find_first_not_of("0.") != std::string::npos)
        t.insert(t.begin(), '-');
    return t;
}

// Multiplies exactly in 128 bits and rounds once, half away from zero, to casas decimals. 2.5 x
// 1.5 with one decimal gives inteiro 3 and frac 0.75 in 10^-20 units; parte is 7, rounded to 8,
// and bruto is (3 * 10 + 8) * 1000 = 38000, that is 3.8.
Currency TDecimal::vezes(const TDecimal &fator, int casas) const
{
    if (casas < 0 || casas > Currency::kDecimals)
        throw std::invalid_argument("Casas decimais fora de 0..4");
    using u128 = unsigned __int128;
    const auto estouro = [] { return std::overflow_error("Valor fora da faixa de Currency"); };
    const u128 escala = kScale;
    // Integer parts whose product alone leaves Currency's range need no further work (and would overflow below).
    if (fInt != 0 && fator.fInt != 0 && fInt > uint64_t(INT64_MAX) / fator.fInt)
        throw estouro();
    // (a + f/10^10) x (b + g/10^10) = ab + (ag + fb)/10^10 + fg/10^20, carried into an integer part and 10^-20 units.
    const u128 cruzado = u128(fInt) * fator.fFrac + u128(fFrac) * fator.fInt;
    u128 frac = (cruzado % escala) * escala + u128(fFrac) * fator.fFrac;
    const u128 inteiro = u128(fInt) * fator.fInt + cruzado / escala + frac / (escala * escala);
    frac %= escala * escala;
    u128 unidade = escala * escala;
    for (int i = 0; i < casas; ++i)
        unidade /= 10;
    u128 parte = frac / unidade;
    if ((frac % unidade) * 2 >= unidade)
        ++parte;
    u128 passo = 1;
    for (int i = casas; i < Currency::kDecimals; ++i)
        passo *= 10;
    u128 pot = 1;
    for (int i = 0; i < casas; ++i)
        pot *= 10;
    if (inteiro > u128(INT64_MAX) / u128(Currency::kScale))
        throw estouro();
    // A parte rounded up to a full unit carries by itself: 3.96 with one decimal gives 3 * 10 + 10
    // = 40, hence 4.0.
    const u128 bruto = (inteiro * pot + parte) * passo;
    // The earlier test bounds the integer part only; the decimals or the rounding can still pass
    // the limit.
    if (bruto > u128(INT64_MAX))
        throw estouro();
    const int64_t raw = int64_t(bruto);
    return Currency::fromRaw(fNeg != fator.fNeg ? -raw : raw);
}

double TDecimal::toDouble() const
{
    const double m = double(fInt) + double(fFrac) / double(kScale);
    return fNeg ? -m : m;
}

std::strong_ordering operator<=>(const TDecimal &a, const TDecimal &b)
{
    if (a.fNeg != b.fNeg)
        return a.fNeg ? std::strong_ordering::less : std::strong_ordering::greater;
    const auto magnitude = a.fInt != b.fInt ? a.fInt <=> b.fInt : a.fFrac <=> b.fFrac;
    // Among negatives the larger magnitude is the smaller number, so the order is reversed: -2 is
    // less than -1.
    return a.fNeg ? 0 <=> magnitude : magnitude;
}
