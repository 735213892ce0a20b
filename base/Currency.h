// Currency.h - fixed-point money and quantity value of the fiscal, SPED and boleto engines.
//
// Offers:
//   Currency            value type, 64-bit signed integer of ten-thousandths (four decimals)
//   arithmetic          + - * / with Currency, * and / by integers, unary -, compound forms
//   comparison          all six operators (<=>)
//   double              Currency::fromDouble / toDouble
//   text                Currency::fromText / tryFromText, toText (chosen separator and decimals)
//   rounding            round(n) half away from zero, trunc(n) towards zero, for n = 0..4
//   raw access          Currency::fromRaw / raw (the scaled integer itself)
//
// Representation: fRaw holds value * 10000 exactly, so 1.2345 is 12345 and the range is about
// +-922,337,203,685,477.5807. The unit never loses a digit silently:
//   std::overflow_error     a result (sum, product, conversion) outside the range
//   std::domain_error       division by zero
//   std::invalid_argument   text that is not a number (fromText), decimals outside 0..4, NaN or infinity
// Rounding policy: every conversion or product that has more than four decimals is rounded half away from
// zero at the fourth decimal. A double is first written with 15 significant digits (the precision a double
// carries reliably) and that decimal text is rounded, so 1.00005 becomes 1.0001 although its binary value
// lies just below; this is the same "through its decimal text" rule as the rounding routine of the program.
#pragma once

#include <compare>
#include <concepts>
#include <stdexcept>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Currency
{
public:
    static constexpr int64_t kScale = 10000;
    static constexpr int kDecimals = 4;

    constexpr Currency() = default;
    // Integers convert exactly; the constructor is implicit so that "vTotal = 0" and "x * 2" read naturally.
    // A double must go through fromDouble so that its rounding is visible at the call.
    template <std::integral T>
    constexpr Currency(T v) : fRaw(checkedScale(static_cast<long long>(v)))
    {}
    Currency(double) = delete;
    Currency(float) = delete;
    static constexpr Currency fromRaw(int64_t raw)
    {
        Currency c;
        c.fRaw = raw;
        return c;
    }
    static Currency fromDouble(double d);
    // Text with the given decimal separator; a '-' or '+' sign first, blanks around are ignored, thousands
    // separators are not accepted. More than four decimals are rounded half away from zero.
    static Currency fromText(std::string_view text, char decimalSep = '.');
    static std::optional<Currency> tryFromText(std::string_view text, char decimalSep = '.');

    constexpr int64_t raw() const { return fRaw; }
    double toDouble() const { return double(fRaw) / double(kScale); }
    // Text rounded (half away from zero) to `decimals` (0..4) with that many digits after the separator; with a
    // thousands separator other than '\0' the integer part is grouped by three.
    std::string toText(int decimals = 2, char decimalSep = '.', char thousandSep = '\0') const;
    // Integer part (towards zero) and the value rounded to whole units.
    int64_t trunc() const { return fRaw / kScale; }

    Currency round(int decimals) const;
    Currency truncTo(int decimals) const;
    bool isZero() const { return fRaw == 0; }
    Currency abs() const;

    Currency operator-() const;
    Currency &operator+=(Currency o);
    Currency &operator-=(Currency o);
    Currency &operator*=(Currency o);
    Currency &operator/=(Currency o);

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, Currency b) { return a *= b; }
    friend Currency operator/(Currency a, Currency b) { return a /= b; }

    friend constexpr bool operator==(Currency a, Currency b) { return a.fRaw == b.fRaw; }
    friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) { return a.fRaw <=> b.fRaw; }

private:
    static constexpr int64_t checkedScale(long long v)
    {
        if (v > INT64_MAX / kScale || v < INT64_MIN / kScale)
            throw std::overflow_error("Valor fora da faixa de Currency");
        return int64_t(v) * kScale;
    }

    int64_t fRaw = 0; // value * 10000
};
