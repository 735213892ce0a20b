// Tests of the fixed-point Currency value.
#include "base/Currency.h"

#include <gtest/gtest.h>

TEST(Currency, FromTextTable)
{
    struct Case
    {
        const char *name;
        const char *text;
        char sep;
        int64_t raw;
    };
    const Case cases[] = {
        {"integer", "12", '.', 120000},
        {"four decimals", "1.2345", '.', 12345},
        {"comma separator", "1234,56", ',', 12345600},
        {"negative", "-0.5", '.', -5000},
        {"plus sign and blanks", "  +3.1 ", '.', 31000},
        {"fifth decimal rounds up at 5", "0.00005", '.', 1},
        {"fifth decimal below 5 dropped", "2.99994", '.', 29999},
        {"negative rounds away from zero", "-0.00005", '.', -1},
        {"only fraction", ".75", '.', 7500},
        {"leading zeros", "007", '.', 70000},
        {"near the top of the range", "922337203685477.5807", '.', INT64_MAX},
    };
    for (const auto &c : cases)
    {
        // Every row fails at the same source line, so the trace name is what tells which row
        // broke.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Currency::fromText(c.text, c.sep).raw(), c.raw);
    }
}

// Both entry points must agree on each row: tryFromText answers with an empty optional, fromText
// throws. A text beyond the range is an invalid_argument too, unlike fromDouble, which reports
// overflow_error.
TEST(Currency, FromTextRefusesWhatIsNotANumber)
{
    struct Case
    {
        const char *name;
        const char *text;
        char sep;
    };
    // Grouping is refused on input even though toText can write it: with ',' as separator, the
    // point in "1.234,56" is a stray character.
    const Case cases[] = {
        {"empty", "", '.'},
        {"sign only", "-", '.'},
        {"letters", "12a", '.'},
        {"wrong separator", "1,5", '.'},
        {"two separators", "1.2.3", '.'},
        {"thousands grouping", "1.234,56", ','},
        {"above the range", "922337203685478", '.'},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Currency::tryFromText(c.text, c.sep).has_value());
        EXPECT_THROW(Currency::fromText(c.text, c.sep), std::invalid_argument);
    }
}

TEST(Currency, FromDoubleRoundsThroughDecimalText)
{
    // 1.00005 is stored just below its decimal value; the policy rounds the decimal text, away from zero.
    EXPECT_EQ(Currency::fromDouble(1.00005).raw(), 10001);
    EXPECT_EQ(Currency::fromDouble(-1.00005).raw(), -10001);
    // The double sum is 0.30000000000000004; the excess lies far below the fourth decimal and
    // vanishes.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).raw(), 3000);
    EXPECT_EQ(Currency::fromDouble(1e-9).raw(), 0);
    EXPECT_EQ(Currency::fromDouble(123456789.12345).raw(), 1234567891235);
    // 1e16 would need a raw value of 1e20, past the INT64_MAX of about 9.22e18.
    EXPECT_THROW(Currency::fromDouble(1e16), std::overflow_error);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_DOUBLE_EQ(Currency::fromText("-12.3456").toDouble(), -12.3456);
}

// Values start as text so that no binary error enters: "1.005" is exactly raw 10050 and gives
// 1.01, while the double 1.005 lies slightly below and would round to 1.00.
TEST(Currency, ToTextTable)
{
    struct Case
    {
        const char *name;
        const char *value;
        int decimals;
        char sep;
        // '\0' switches grouping off.
        char thousands;
        const char *text;
    };
    const Case cases[] = {
        {"two decimals", "1.005", 2, '.', '\0', "1.01"},
        {"half away from zero negative", "-1.005", 2, '.', '\0', "-1.01"},
        {"comma", "1234.5", 2, ',', '\0', "1234,50"},
        {"grouped", "1234567.891", 2, ',', '.', "1.234.567,89"},
        {"grouped short", "999", 2, ',', '.', "999,00"},
        {"no decimals", "2.5", 0, ',', '\0', "3"},
        {"four decimals", "0.0001", 4, '.', '\0', "0.0001"},
        {"small negative rounds to zero", "-0.004", 2, '.', '\0', "0.00"},
        {"largest value", "922337203685477.5807", 4, '.', '\0', "922337203685477.5807"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Currency::fromText(c.value).toText(c.decimals, c.sep, c.thousands), c.text);
    }
    // A fifth decimal does not exist in the value, so asking for it throws instead of padding with
    // a zero.
    EXPECT_THROW(Currency(1).toText(5), std::invalid_argument);
}

TEST(Currency, ArithmeticIsExact)
{
    Currency a = Currency::fromText("0.1");
    Currency sum;
    // Ten additions of 0.1 as doubles end at 0.9999999999999999; here the sum must equal 1
    // exactly.
    for (int i = 0; i < 10; ++i)
        sum += a;
    EXPECT_EQ(sum, Currency(1));
    // The exact product is 3.33325, a tie at the fifth decimal, so it goes up to 3.3333.
    EXPECT_EQ(Currency::fromText("2.5") * Currency::fromText("1.3333"), Currency::fromText("3.3333"));
    // Products below the fourth decimal round half away from zero: 0.0001 * 0.5 = 0.00005 -> 0.0001.
    EXPECT_EQ(Currency::fromText("0.0001") * Currency::fromText("0.5"), Currency::fromText("0.0001"));
    EXPECT_EQ(Currency(10) / Currency(3), Currency::fromText("3.3333"));
    // Division rounds instead of truncating: 6.66666... becomes 6.6667, and the negative quotient
    // mirrors it.
    EXPECT_EQ(Currency(20) / Currency(3), Currency::fromText("6.6667"));
    EXPECT_EQ(Currency(-20) / Currency(3), Currency::fromText("-6.6667"));
    EXPECT_EQ(Currency(7) - Currency(10), Currency(-3));
    EXPECT_EQ(Currency(5) * 3, Currency(15));
    EXPECT_LT(Currency::fromText("-0.0001"), Currency(0));
    EXPECT_GT(Currency::fromText("1.0001"), Currency(1));
}

TEST(Currency, FaultsRaise)
{
    Currency big = Currency::fromRaw(INT64_MAX);
    EXPECT_THROW(big + Currency::fromRaw(1), std::overflow_error);
    EXPECT_THROW(Currency::fromRaw(INT64_MIN) - Currency::fromRaw(1), std::overflow_error);
    EXPECT_THROW(big * Currency(2), std::overflow_error);
    EXPECT_THROW(Currency(1) / Currency(0), std::domain_error);
    // INT64_MIN has no positive counterpart in 64 bits, so negation has to check for it.
    EXPECT_THROW(-Currency::fromRaw(INT64_MIN), std::overflow_error);
    // 2^62 fits an int64_t, but scaling it by 10000 does not, so the constructor must check as
    // well.
    EXPECT_THROW(Currency(int64_t(1) << 62), std::overflow_error);
    // A failed operation leaves the left operand as it was.
    Currency kept = big;
    EXPECT_THROW(kept += Currency(1), std::overflow_error);
    EXPECT_EQ(kept, big);
}

// round moves ties away from zero while truncTo just drops digits, so -2.345 gives -2.35 and
// -2.34.
TEST(Currency, RoundAndTrunc)
{
    struct Case
    {
        const char *name;
        const char *value;
        int decimals;
        const char *rounded;
        const char *truncated;
    };
    const Case cases[] = {
        {"half up", "2.345", 2, "2.35", "2.34"},
        {"half away negative", "-2.345", 2, "-2.35", "-2.34"},
        {"to units", "2.5", 0, "3", "2"},
        {"below half", "2.3449", 2, "2.34", "2.34"},
        {"four is identity", "1.2345", 4, "1.2345", "1.2345"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        Currency v = Currency::fromText(c.value);
        EXPECT_EQ(v.round(c.decimals), Currency::fromText(c.rounded));
        EXPECT_EQ(v.truncTo(c.decimals), Currency::fromText(c.truncated));
    }
    // trunc cuts toward zero; a floor would give -8.
    EXPECT_EQ(Currency::fromText("-7.9").trunc(), -7);
    EXPECT_THROW(Currency(1).round(-1), std::invalid_argument);
}
