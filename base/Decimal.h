// Decimal.h - TDecimal, an exact decimal value with up to ten decimals for the fiscal layouts' unit values and
// quantities (NF-e vUnCom and vUnTrib, the sugar-cane quantities: 11 integer digits and 10 decimals, more than a
// double or a Currency holds).
//
// Representation: sign, integer part (unsigned 64-bit) and the ten decimals as an integer of 10^-10 units, so every
// value of the layouts' decimal types is kept digit for digit. Zero is never negative.
// Raises: std::invalid_argument from fromText for text that is not a plain decimal number (digits, one separator,
// a sign first; blanks around are ignored), std::out_of_range for decimals outside 0..10 in toText and for an
// integer part beyond 64 bits. Rounding: more than ten decimals in a text, and toText with fewer decimals, round
// half away from zero on the decimal digits; a double is first written with 15 significant digits.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Currency.h"

class TDecimal
{
public:
    static constexpr int kDecimals = 10;
    static constexpr uint64_t kScale = 10000000000ULL;

    constexpr TDecimal() = default;
    // Integers and Currency convert exactly, so "vUnCom = 10" and "vUnCom = valor / 2" read naturally; a double
    // must go through fromDouble so that its rounding is visible at the call.
    template <std::integral T>
    constexpr TDecimal(T v) : fNeg(v < 0), fInt(v < 0 ? 0ULL - uint64_t(v) : uint64_t(v))
    {}
    TDecimal(Currency c);
    TDecimal(double) = delete;
    TDecimal(float) = delete;

    static TDecimal fromDouble(double d);
    static TDecimal fromText(std::string_view texto, char separador = '.');
    static std::optional<TDecimal> tryFromText(std::string_view texto, char separador = '.');

    // The exact product with `fator` rounded half away from zero to `casas` decimals (0..4): a line value is
    // quantity x unit price to the cent. Raises std::overflow_error beyond Currency's range.
    Currency vezes(const TDecimal &fator, int casas) const;
    // The value rounded half away from zero to `casas` decimals (0..4), as Currency.
    Currency arredonda(int casas) const { return vezes(TDecimal(1), casas); }

    // The value with exactly `casas` decimals (0..10), '.' as separator.
    std::string toText(int casas = kDecimals) const;
    double toDouble() const;
    bool isZero() const { return fInt == 0 && fFrac == 0; }
    bool negativo() const { return fNeg; }

    friend bool operator==(const TDecimal &a, const TDecimal &b) = default;
    friend std::strong_ordering operator<=>(const TDecimal &a, const TDecimal &b);

private:
    bool fNeg = false;
    uint64_t fInt = 0;  // integer part of the magnitude
    uint64_t fFrac = 0; // decimals of the magnitude, in 10^-10 units (0 .. kScale - 1)
};
