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
        const auto d = TDecimal::tryFromText(c.texto, c.texto[1] == ',' ? ',' : '.');
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toText(c.casas), c.esperado);
    }
    for (const char *invalido : {"", "abc", "1.2.3", "1e5", "--1", "18446744073709551616"})
    {
        SCOPED_TRACE(invalido);
        EXPECT_FALSE(TDecimal::tryFromText(invalido).has_value());
    }
    EXPECT_THROW(TDecimal().toText(11), std::out_of_range);
}

TEST(TDecimal, ConversionsAndOrder)
{
    EXPECT_EQ(TDecimal(Currency::fromText("-12.3456")).toText(10), "-12.3456000000");
    EXPECT_EQ(TDecimal::fromDouble(0.1).toText(10), "0.1000000000");
    EXPECT_EQ(TDecimal(-3), TDecimal::fromText("-3.0"));
    EXPECT_LT(TDecimal::fromText("-2"), TDecimal::fromText("-1.9999999999"));
    EXPECT_LT(TDecimal::fromText("1.0000000001"), TDecimal(2));
    EXPECT_GT(TDecimal::fromText("0.5"), TDecimal::fromText("-0.5"));
    EXPECT_THROW(TDecimal::fromText("x"), std::invalid_argument);
}
