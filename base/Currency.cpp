// Currency.cpp - fixed-point money value: arithmetic with overflow checks, decimal text, rounding.
#include "base/Currency.h"

#include <charconv>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

// Powers of ten indexed by a count of decimals; both the rounding step and the split of whole and
// fraction in toText come from here.
constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

[[noreturn]] void overflow()
{
    throw std::overflow_error("Valor fora da faixa de Currency");
}

// Gives how many raw units one unit of the last kept decimal is worth: 2 decimals give 100, 0 give
// 10000, 4 give 1. The range check also guards the table index, here and in toText.
int64_t checkedDecimals(int decimals)
{
    if (decimals < 0 || decimals > Currency::kDecimals)
        throw std::invalid_argument("Número de casas decimais inválido: " + std::to_string(decimals));
    return kPow10[Currency::kDecimals - decimals];
}

// Quotient of num/den rounded half away from zero; den is never zero here.
__int128 divRound(__int128 num, __int128 den)
{
    // The sign is set aside and the magnitudes are divided, so halves move away from zero on both
    // sides: 25000 / 10000 gives 3 and -25000 / 10000 gives -3.
    bool negative = (num < 0) != (den < 0);
    __int128 n = num < 0 ? -num : num;
    __int128 d = den < 0 ? -den : den;
    __int128 q = n / d;
    if ((n % d) * 2 >= d)
        ++q;
    return negative ? -q : q;
}

// Brings a 128-bit intermediate back to the stored width, raising instead of wrapping.
int64_t narrow(__int128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        overflow();
    return int64_t(v);
}

} // namespace

Currency Currency::fromDouble(double d)
{
    if (!std::isfinite(d))
        throw std::invalid_argument("Valor numérico inválido");
    // The limit sits just under INT64_MAX / 10000, so the largest few representable amounts are
    // refused too when they come from a double.
    if (std::fabs(d) >= 9.2233720368547e14)
        overflow();
    char buf[64];
    // Fifteen significant digits drop the binary noise before the decimal rounding: 0.1 + 0.2
    // becomes "0.3", and 1.00005 rounds as written, to 1.0001.
    std::snprintf(buf, sizeof buf, "%.15g", d);
    std::string text = buf;
    // %g may answer in exponent form for very small or large magnitudes; fall back to fixed notation then.
    if (text.find_first_of("eE") != std::string::npos)
    {
        std::snprintf(buf, sizeof buf, "%.10f", d);
        text = buf;
    }
    return fromText(text, '.');
}

// Accepts blanks around the number, one sign and one separator; "5." and ".5" pass, while a lone
// separator, a thousands separator or a blank after the sign gives nullopt.
std::optional<Currency> Currency::tryFromText(std::string_view text, char decimalSep)
{
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    std::string_view t = text.substr(b, e - b);
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+'))
    {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    __int128 intPart = 0;
    __int128 frac = 0; // ten-thousandths
    int fracDigits = 0;
    bool roundUp = false;
    bool anyDigit = false;
    bool inFraction = false;
    for (size_t i = 0; i < t.size(); ++i)
    {
        char c = t[i];
        if (c == decimalSep && !inFraction)
        {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        anyDigit = true;
        int digit = c - '0';
        if (!inFraction)
        {
            intPart = intPart * 10 + digit;
            // Stops a long run of digits from overflowing the 128-bit accumulator; the exact range
            // is checked once the value is scaled.
            if (intPart > INT64_MAX)
                return std::nullopt;
        }
        else if (fracDigits < kDecimals)
        {
            frac = frac * 10 + digit;
            ++fracDigits;
        }
        else if (fracDigits == kDecimals)
        {
            // Later digits no longer count but must still be digits: "1.23456" keeps 2345, the 6
            // rounds up, and the raw value is 12346.
            roundUp = digit >= 5; // half away from zero, decided by the first dropped digit
            ++fracDigits;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Pads a short fraction to ten-thousandths: "1.5" turns 5 into 5000.
    for (int i = std::min(fracDigits, kDecimals); i < kDecimals; ++i)
        frac *= 10;
    __int128 raw = intPart * kScale + frac + (roundUp ? 1 : 0);
    if (negative)
        raw = -raw;
    // Checked after the sign is applied, so that INT64_MIN, whose magnitude exceeds INT64_MAX, is
    // still accepted.
    if (raw > INT64_MAX || raw < INT64_MIN)
        return std::nullopt;
    return fromRaw(int64_t(raw));
}

Currency Currency::fromText(std::string_view text, char decimalSep)
{
    if (auto c = tryFromText(text, decimalSep))
        return *c;
    throw std::invalid_argument("Valor numérico inválido: \"" + std::string(text) + "\"");
}

Currency Currency::round(int decimals) const
{
    int64_t step = checkedDecimals(decimals);
    // 1.2345 to 2 decimals: 12345 / 100 gives 123, times 100 is 12300. Near the limits rounding
    // can leave the range, hence narrow.
    return fromRaw(narrow(divRound(fRaw, step) * step));
}

Currency Currency::truncTo(int decimals) const
{
    int64_t step = checkedDecimals(decimals);
    // Integer division drops towards zero, so -1.2399 to 2 decimals gives -1.23 and the result
    // cannot overflow.
    return fromRaw(fRaw / step * step);
}

Currency Currency::abs() const
{
    return fRaw < 0 ? -*this : *this;
}

std::string Currency::toText(int decimals, char decimalSep, char thousandSep) const
{
    int64_t step = checkedDecimals(decimals);
    __int128 scaled = divRound(fRaw, step); // value * 10^decimals
    // The sign is taken after rounding, so -0.00004 with 2 decimals prints "0.00" without a minus.
    bool negative = scaled < 0;
    if (negative)
        scaled = -scaled;
    __int128 unit = kPow10[decimals];
    unsigned long long whole = (unsigned long long)(scaled / unit);
    unsigned long long frac = (unsigned long long)(scaled % unit);

    char inteiro[24], fracao[24];
    const char *fimInteiro = std::to_chars(inteiro, inteiro + sizeof inteiro, whole).ptr;
    const int n = int(fimInteiro - inteiro);
    std::string out;
    out.reserve(size_t(n) + size_t(n / 3) + size_t(decimals) + 2);
    if (negative)
        out += '-';
    if (thousandSep == '\0')
        out.append(inteiro, size_t(n));
    else
        for (int i = 0; i < n; ++i)
        {
            // Counts the digits still to write: 1234567 gets separators before the 2 and the 5.
            if (i > 0 && (n - i) % 3 == 0)
                out += thousandSep;
            out += inteiro[i];
        }
    if (decimals > 0)
    {
        const char *fimFracao = std::to_chars(fracao, fracao + sizeof fracao, frac).ptr;
        out += decimalSep;
        // Restores the zeros to_chars leaves out: 1.05 has fraction 5, written as "05".
        out.append(size_t(decimals) - size_t(fimFracao - fracao), '0');
        out.append(fracao, size_t(fimFracao - fracao));
    }
    return out;
}

Currency Currency::operator-() const
{
    // The lowest raw value has no positive counterpart; abs raises through here as well.
    if (fRaw == INT64_MIN)
        overflow();
    return fromRaw(-fRaw);
}

Currency &Currency::operator+=(Currency o)
{
    int64_t r;
    // The sum goes to a local first, so the value is unchanged when overflow raises.
    if (__builtin_add_overflow(fRaw, o.fRaw, &r))
        overflow();
    fRaw = r;
    return *this;
}

Currency &Currency::operator-=(Currency o)
{
    int64_t r;
    if (__builtin_sub_overflow(fRaw, o.fRaw, &r))
        overflow();
    fRaw = r;
    return *this;
}

Currency &Currency::operator*=(Currency o)
{
    // The product of two raw values carries the scale twice, so one is divided out: 1.5 * 2 is
    // 15000 * 20000 / 10000 = 30000. The 128-bit product cannot overflow before narrow checks it.
    fRaw = narrow(divRound(__int128(fRaw) * o.fRaw, kScale));
    return *this;
}

Currency &Currency::operator/=(Currency o)
{
    if (o.fRaw == 0)
        throw std::domain_error("Divisão por zero");
    // Scaling before dividing keeps the four decimals: 1 / 3 is 10000 * 10000 / 30000, rounded to
    // 3333.
    fRaw = narrow(divRound(__int128(fRaw) * kScale, o.fRaw));
    return *this;
}
