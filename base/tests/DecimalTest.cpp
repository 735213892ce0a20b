// Tests of TDecimal: the layouts' ten-decimal values kept digit for digit, rounding half away from zero.
#include <gtest/gtest.h>

#include "base/Decimal.h"

// The largest unit value of the NF-e layout (TDec_1110v: 11 integer digits, 10 decimals) has 21 significant
// digits, six more than a double holds.
TEST(TDecimal, TextRoundTripAndRounding)
{
    struct Caso
    {
        const char *nome, *texto;
        // Number of decimals asked of toText, which both cuts and pads: "2.345" at 2 gives "2.35",
        // while "1,25" at 4 gives "1.2500".
        int casas;
        const char *esperado;
    };
    const Caso casos[] = {
        {"largest value of TDec_1110v", "99999999999.9999999999", 10, "99999999999.9999999999"},
        {"comma as separator", "1,25", 4, "1.2500"},
        {"half rounds away from zero", "2.345", 2, "2.35"},
        {"half of a negative away from zero", "-2.345", 2, "-2.35"},
        {"carry into the integer part", "9.9999999999", 4, "10.0000"},
        {"eleventh decimal rounds the tenth", "0.00000000005", 10, "0.0000000001"},
        {"negative zero is zero", "-0.0001", 2, "0.00"},
        {"blanks and sign", " +7 ", 0, "7"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The separator is picked by looking at the second character, so a comma row needs one
        // digit before its comma, as in "1,25". Every text in the table must hold at least one
        // character for this index to stay within the literal.
        const auto d = TDecimal::tryFromText(c.texto, c.texto[1] == ',' ? ',' : '.');
        // An assertion rather than an expectation, because the next line dereferences d and must
        // not run on an empty optional.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toText(c.casas), c.esperado);
    }
    // The last entry is 2^64, one more than the integer part 18446744073709551615 that the product
    // test below accepts. It has to be refused, not wrapped to 0.
    for (const char *invalido : {"", "abc", "1.2.3", "1e5", "--1", "18446744073709551616"})
    {
        SCOPED_TRACE(invalido);
        EXPECT_FALSE(TDecimal::tryFromText(invalido).has_value());
    }
    // Ten decimals is the limit of toText; asking for eleven throws instead of padding with a
    // digit the value does not hold.
    EXPECT_THROW(TDecimal().toText(11), std::out_of_range);
}

TEST(TDecimal, ConversionsAndOrder)
{
    EXPECT_EQ(TDecimal(Currency::fromText("-12.3456")).toText(10), "-12.3456000000");
    EXPECT_EQ(TDecimal::fromDouble(0.1).toText(10), "0.1000000000");
    EXPECT_EQ(TDecimal(-3), TDecimal::fromText("-3.0"));
    // Comparing magnitudes alone would order these two the other way round, since 2 is greater
    // than 1.9999999999; the sign has to reverse the result.
    EXPECT_LT(TDecimal::fromText("-2"), TDecimal::fromText("-1.9999999999"));
    EXPECT_LT(TDecimal::fromText("1.0000000001"), TDecimal(2));
    EXPECT_GT(TDecimal::fromText("0.5"), TDecimal::fromText("-0.5"));
    EXPECT_THROW(TDecimal::fromText("x"), std::invalid_argument);
}

// Quantity x unit price to the cent: the exact product, not the double's (1000 x 1.23456 is 1234.5599999... there).
TEST(TDecimal, ProductRoundsTheExactValueHalfAwayFromZero)
{
    struct Caso
    {
        const char *nome, *a, *b;
        int casas;
        const char *esperado;
    };
    // The carry row multiplies 21 nines by 10^-10, giving 9.99999999999999999999, which must round
    // up through every place to 10.0000. The row after it gives 1844674407.3709551615, so an
    // intermediate product needs far more than 64 bits.
    const Caso casos[] = {
        {"five decimals of a typed price", "1000", "1.23456", 2, "1234.56"},
        {"half a cent rounds up", "3", "0.335", 2, "1.01"},
        {"a double just below the half", "1", "1.005", 2, "1.01"},
        {"negative half away from zero", "-2", "1.0025", 2, "-2.01"},
        {"both signs negative", "-2", "-1.0025", 2, "2.01"},
        {"ten decimals of both", "0.333", "3.0000000001", 4, "0.9990"},
        {"fractions only, half at the fourth decimal", "0.5", "0.0001", 4, "0.0001"},
        {"fractions only, below the half", "0.5", "0.00005", 4, "0.0000"},
        {"carry from the twentieth decimal", "99999999999.9999999999", "0.0000000001", 4, "10.0000"},
        {"largest integer part times a tenth decimal", "18446744073709551615", "0.0000000001", 2, "1844674407.37"},
        {"whole units", "2.5", "3", 0, "8"},
        {"zero is never negative", "-0.001", "0.001", 2, "0.00"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const Currency v = TDecimal::fromText(c.a).vezes(TDecimal::fromText(c.b), c.casas);
        EXPECT_EQ(v, Currency::fromText(c.esperado));
        // Also compared as text with four decimals, so a difference hidden by Currency's equality
        // would still show.
        EXPECT_EQ(v.toText(4), Currency::fromText(c.esperado).toText(4));
    }
    EXPECT_EQ(TDecimal::fromText("1.23456").arredonda(4), Currency::fromText("1.2346"));
    EXPECT_EQ(TDecimal::fromText("-1.235").arredonda(2), Currency::fromText("-1.24"));
    // Counted in ten-thousandths, this is 9223372036854770000, still below 2^63. One unit more
    // gives 9223372036854780000, which no longer fits, so the next line expects an exception.
    EXPECT_EQ(TDecimal(922337203685477LL).arredonda(4), Currency(922337203685477LL));
    EXPECT_THROW(TDecimal(922337203685478LL).arredonda(4), std::overflow_error);
    EXPECT_THROW(TDecimal(10000000000LL).vezes(TDecimal(10000000000LL), 2), std::overflow_error);
    // Currency results are asked for with at most four decimals; a fifth is refused even though
    // the product here is exactly 1.
    EXPECT_THROW(TDecimal(1).vezes(TDecimal(1), 5), std::invalid_argument);
}
