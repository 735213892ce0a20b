// Display formats: numeric pictures, dates and rounding, with Brazilian separators whatever the locale.
#include "reports/ReportError.h"
#include "reports/ReportFormat.h"

#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{
struct FloatCase
{
    const char *name;
    // Written with a comma for grouping and a point for decimals; the expected text has them the
    // other way round.
    const char *mask;
    double value;
    const char *expected;
};

// Masks and values from the document layouts (quantities, money, MDF-e numbers) and the rounding rule.
const FloatCase kFloatCases[] = {
    {"quantity mask with grouping", ",0.00", 9876.5, "9.876,50"},
    {"millions", ",0.00", 1234567.891, "1.234.567,89"},
    {"money zero", "#,##0.00", 0.0, "0,00"},
    {"money negative", "#,##0.00", -1234.5, "-1.234,50"},
    {"document number with leading zeros", "000,000,000", 5678, "000.005.678"},
    {"two decimals", "#0.00", 3, "3,00"},
    {"half away from zero", "0", 2.5, "3"},
    {"negative half away from zero", "0", -2.5, "-3"},
    {"binary 2.675 rounds up", "0.00", 2.675, "2,68"},
    {"tiny negative prints no sign", "0.00", -0.004, "0,00"},
    {"four decimals", ",0.0000", 1.5, "1,5000"},
    {"three decimals below one", ",0.000", 0.5, "0,500"},
    {"negative section", "#,##0.00;(#,##0.00);'zero'", -5, "(5,00)"},
    {"zero section", "#,##0.00;(#,##0.00);'zero'", 0, "zero"},
    {"literal prefix", "R$ #,##0.00", 1500, "R$ 1.500,00"},
    {"optional decimals kept", "0.##", 1.5, "1,5"},
    {"optional decimals dropped", "0.##", 2, "2"},
    {"voucher mask", "#,#0.00", 1234.5, "1.234,50"},
    {"rounding carries into integer", "0.00", 9.999, "10,00"},
    {"empty mask is FloatToStr", "", 2.5, "2,5"},
};

// A comma in the whole part switches on grouping by threes wherever it stands, so "#,#0.00" turns
// 1234.5 into 1.234,50. Zeros set the least number of digits: 5678 under "000,000,000" fills up to
// 000.005.678. Sections are split by semicolons into positive, negative and zero, and the negative
// one supplies its own sign marks, so -5 gives (5,00).
TEST(ReportFormat, FormatFloatMasks)
{
    for (const FloatCase &c : kFloatCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportFormat::FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
}

// A star takes its precision from the argument list: ",0.%.*d" with 2 and 0 formats 0 to two
// digits and gives ",0.00". A width pads on the left, so %5d of 42 has three leading spaces, and a
// minus pads on the right.
TEST(ReportFormat, FormatPatterns)
{
    const struct
    {
        const char *name;
        const char *pattern;
        QVariantList args;
        const char *expected;
    } cases[] = {
        {"mask built from a count", ",0.%.*d", {2, 0}, ",0.00"},
        {"number with thousands", "%2.2n", {1234.5}, "1.234,50"},
        {"fixed decimals", "%.3f", {2.5}, "2,500"},
        {"padded whole number", "%5d|%-4s|", {42, QStringLiteral("ab")}, "   42|ab  |"},
        {"percent sign", "%d%%", {10}, "10%"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportFormat::FormatPattern(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected));
    }
    // The second %d has no argument left, which must be an error and not an empty text.
    EXPECT_THROW(ReportFormat::FormatPattern(QStringLiteral("%d %d"), {1}), EReportError);
    // An unknown conversion letter is an error too, even though an argument is there for it.
    EXPECT_THROW(ReportFormat::FormatPattern(QStringLiteral("%q"), {1}), EReportError);
}

TEST(ReportFormat, MaskFromDecimals)
{
    // Zero decimals gives a mask without the grouping comma, unlike the positive counts below.
    EXPECT_EQ(ReportFormat::MaskFromDecimals(0), QStringLiteral("0"));
    EXPECT_EQ(ReportFormat::MaskFromDecimals(2), QStringLiteral(",0.00"));
    EXPECT_EQ(ReportFormat::MaskFromDecimals(4), QStringLiteral(",0.0000"));
}

TEST(ReportFormat, FloatToStrIsShortestPlainText)
{
    EXPECT_EQ(ReportFormat::FloatToStr(3), QStringLiteral("3"));
    EXPECT_EQ(ReportFormat::FloatToStr(2.5), QStringLiteral("2,5"));
    // The double sum is 0.30000000000000004, so the text must be cut to fewer digits than the
    // shortest form that reads back exactly.
    EXPECT_EQ(ReportFormat::FloatToStr(0.1 + 0.2), QStringLiteral("0,3"));
    // Neither this small value nor the large one below may switch to exponent notation.
    EXPECT_EQ(ReportFormat::FloatToStr(-0.00001), QStringLiteral("-0,00001"));
    EXPECT_EQ(ReportFormat::FloatToStr(1e20), QStringLiteral("100000000000000000000"));
}

TEST(ReportFormat, SumOfMoneyCarriesNoBinaryNoise)
{
    double sum = 0;
    // 0.1 has no exact binary form, so a thousand additions end slightly off 100.
    for (int i = 0; i < 1000; ++i)
        sum += 0.1;
    EXPECT_EQ(ReportFormat::FormatFloat(QStringLiteral("#,##0.00"), sum), QStringLiteral("100,00"));
    // 1.005 is stored slightly below its decimal value, and a plain round of 1.005 * 100 would
    // give 1.00. The rounding has to make up for that, for negative values as well.
    EXPECT_DOUBLE_EQ(ReportFormat::RoundHalfAway(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(ReportFormat::RoundHalfAway(-1.005, 2), -1.01);
}

struct DateCase
{
    const char *name;
    const char *mask;
    const char *expected;
};

TEST(ReportFormat, FormatDateTimePictures)
{
    // Single-digit day, month, minute and second show whether a picture pads: dd gives 05 where d
    // gives 5, and 45 ms under zzz gives 045.
    const QDateTime dt(QDate(2026, 3, 5), QTime(14, 7, 9, 45));
    // The letters mm mean the month, except after hours, where they mean minutes; nn means minutes
    // in the date and time case. Quoted text is copied as it stands, otherwise the d of 'de' would
    // be read as a day.
    const DateCase cases[] = {
        {"short date", "dd/mm/yyyy", "05/03/2026"},
        {"date and time", "dd/mm/yyyy hh:nn:ss", "05/03/2026 14:07:09"},
        {"mm after hours is minutes", "hh:mm", "14:07"},
        {"single letters", "d/m/yy", "5/3/26"},
        {"month name and literals", "dd 'de' mmmm 'de' yyyy", "05 de março de 2026"},
        {"milliseconds", "ss.zzz", "09.045"},
    };
    for (const DateCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportFormat::FormatDateTime(QString::fromUtf8(c.mask), dt), QString::fromUtf8(c.expected));
    }
}

TEST(ReportFormat, DefaultTextOfValues)
{
    EXPECT_EQ(ReportFormat::ValueToText(QVariant()), QString());
    // A time of exactly midnight is left out, so a value that really falls on midnight prints as a
    // date alone.
    EXPECT_EQ(ReportFormat::ValueToText(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), QStringLiteral("02/01/2026"));
    EXPECT_EQ(ReportFormat::ValueToText(QDateTime(QDate(2026, 1, 2), QTime(8, 9, 10))),
              QStringLiteral("02/01/2026 08:09:10"));
    EXPECT_EQ(ReportFormat::ValueToText(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(ReportFormat::ValueToText(true), QStringLiteral("True"));
}

TEST(ReportFormat, TextToFloatAcceptsRegionalText)
{
    double v = 0;
    // With both signs present, the point groups thousands and the comma is the decimal sign. A
    // lone point, as in 12.5 below, is the decimal sign instead.
    ASSERT_TRUE(ReportFormat::TextToFloat(QStringLiteral("1.234,56"), v));
    EXPECT_DOUBLE_EQ(v, 1234.56);
    ASSERT_TRUE(ReportFormat::TextToFloat(QStringLiteral("12.5"), v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_FALSE(ReportFormat::TextToFloat(QStringLiteral("doze"), v));
    // Empty text is reported as not a number; it does not count as zero.
    EXPECT_FALSE(ReportFormat::TextToFloat(QString(), v));
}
} // namespace
