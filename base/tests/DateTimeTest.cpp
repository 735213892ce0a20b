// Tests of TDateTime and its calendar routines.
#include "base/DateTime.h"

#include <ctime>
#include <gtest/gtest.h>

// The value counts whole days from 30/12/1899, which is 0, so 1/1/1900 is 2. Each row is encoded,
// checked and decoded again, which ties both directions to the same calendar.
TEST(TDateTime, KnownSerialNumbers)
{
    // Serial day numbers as spreadsheet programs count them (1900 date system after March 1900).
    struct Case
    {
        const char *name;
        int y, m, d;
        double serial;
        int dayOfWeek; // 1 = Sunday
    };
    // The 1900 row shows the century rule in the count: 2 for 1 January plus 31 and 28 days makes
    // 61 for 1 March; a leap February would make it 62.
    const Case cases[] = {
        {"zero day", 1899, 12, 30, 0, 7},
        {"first of 1900", 1900, 1, 1, 2, 2},
        {"unix epoch", 1970, 1, 1, 25569, 5},
        {"Y2K", 2000, 1, 1, 36526, 7},
        {"leap day 2024", 2024, 2, 29, 45351, 5},
        {"21 Dec 2026 is a Monday", 2026, 12, 21, 46377, 2},
        {"before the zero day", 1899, 12, 29, -1, 6},
        // the range's ends and the century rules, counted by Python's proleptic calendar
        {"first day of year 1", 1, 1, 1, -693593, 2},
        {"last day of 9999", 9999, 12, 31, 2958465, 6},
        {"1600 is a leap year", 1600, 2, 29, -109512, 3},
        {"1900 is not", 1900, 3, 1, 61, 5},
        {"2100 is not", 2100, 3, 1, 73110, 2},
        {"no Julian gap", 1582, 10, 4, -115869, 2},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        TDateTime dt = EncodeDate(c.y, c.m, c.d);
        EXPECT_EQ(dt.value(), c.serial);
        // Days before zero need care with the remainder, which C++ lets go negative: day -1 must
        // still be 6 (Friday) and day -693593 must be 2.
        EXPECT_EQ(DayOfWeek(dt), c.dayOfWeek);
        int y, m, d;
        DecodeDate(dt, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

// The Try forms report a bad date or time through their result, the plain forms throw
// invalid_argument. Hours end at 23 and milliseconds at 999, so 24:00 is not accepted as midnight.
TEST(TDateTime, InvalidDatesAndTimes)
{
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1));
    EXPECT_FALSE(TryEncodeDate(2024, 4, 31));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29)); // 1900 is not a leap year
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0));
    EXPECT_FALSE(TryEncodeTime(0, 60, 0));
    EXPECT_THROW(EncodeDate(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(EncodeTime(1, 1, 1, 1000), std::invalid_argument);
}

TEST(TDateTime, TimeRoundTripsToTheMillisecond)
{
    // The last millisecond of a day has no exact binary fraction, so decoding must round to the
    // nearest millisecond; cutting could lose one.
    TDateTime dt = EncodeDateTime(2026, 12, 21, 23, 59, 59, 999);
    int y, mo, d, h, mi, s, z;
    DecodeDateTime(dt, y, mo, d, h, mi, s, z);
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s, z}), (std::vector<int>{2026, 12, 21, 23, 59, 59, 999}));
    // Just under midnight rounds to the next day's 00:00:00.000.
    TDateTime almost(EncodeDate(2026, 12, 21).value() + 0.99999999999);
    // The value is about a thousandth of a millisecond short of midnight. Rounding fills the day,
    // and the carry must reach the date, or the result would be 21 December with an impossible
    // 24:00.
    DecodeDateTime(almost, y, mo, d, h, mi, s, z);
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s, z}), (std::vector<int>{2026, 12, 22, 0, 0, 0, 0}));
    // Before the zero day the fraction's size is the time: -1.25 is 29/12/1899 06:00.
    DecodeDateTime(TDateTime(-1.25), y, mo, d, h, mi, s, z);
    EXPECT_EQ((std::vector<int>{y, mo, d, h}), (std::vector<int>{1899, 12, 29, 6}));
    // Encoding must subtract the quarter day from -1; adding it would give -0.75, which reads as
    // 18:00 on 30/12/1899.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0).value(), -1.25);
}

TEST(TDateTime, IncMonthClipsToMonthEnd)
{
    struct Case
    {
        const char *name;
        const char *from;
        int months;
        const char *to;
    };
    // The target month is found first and the day is cut to its length afterwards. From
    // 31/03/2024, 25 months back is February 2022, so day 31 becomes 28.
    const Case cases[] = {
        {"31 Jan to leap February", "31/01/2024", 1, "29/02/2024"},
        {"31 Jan to plain February", "31/01/2023", 1, "28/02/2023"},
        {"backwards over a year", "15/01/2024", -1, "15/12/2023"},
        {"twelve months", "29/02/2024", 12, "28/02/2025"},
        {"many months back", "31/03/2024", -25, "28/02/2022"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateToStr(IncMonth(StrToDate(c.from), c.months)), c.to);
    }
    // The time of day stays.
    TDateTime dt = EncodeDateTime(2024, 1, 31, 10, 30, 0);
    // IncMonth without a count moves one month forward.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", IncMonth(dt)), "29/02/2024 10:30");
}

TEST(TDateTime, IncrementsAndDifferences)
{
    TDateTime dt = EncodeDateTime(2026, 12, 31, 23, 30, 0);
    // 23:30 plus 45 minutes passes midnight, and the carry runs through day, month and year.
    EXPECT_EQ(DateTimeToISO(IncMinute(dt, 45)), "2027-01-01T00:15:00");
    EXPECT_EQ(DateTimeToISO(IncHour(dt, -24)), "2026-12-30T23:30:00");
    EXPECT_EQ(DateTimeToISO(IncSecond(dt, 1)), "2026-12-31T23:30:01");
    EXPECT_EQ(DateTimeToISO(IncDay(dt, 1)), "2027-01-01T23:30:00");
    EXPECT_EQ(DaysBetween(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)), 364);
    // The later date comes first and the gap is 1.5 days: the result is 1, so order does not
    // matter and only full days count.
    EXPECT_EQ(DaysBetween(EncodeDateTime(2026, 1, 2, 12, 0, 0), EncodeDate(2026, 1, 1)), 1);
    // Days of the year count from 1, so a leap year ends at 366.
    EXPECT_EQ(DayOfTheYear(EncodeDate(2024, 12, 31)), 366);
    EXPECT_TRUE(SameDate(dt, EncodeDate(2026, 12, 31)));
    // SameDate above ignores the time of day; SameDateTime sees the 23:30.
    EXPECT_FALSE(SameDateTime(dt, EncodeDate(2026, 12, 31)));
    EXPECT_LT(EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 2));
}

TEST(TDateTime, UnixSecondsAgreeWithTheCLibrary)
{
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 11 is December.
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 21;
    tm.tm_hour = 13;
    tm.tm_min = 14;
    tm.tm_sec = 15;
    // timegm reads the fields as UTC, where mktime would apply the local zone. Agreement therefore
    // means DateTimeToUnix takes the value as UTC and shifts nothing.
    time_t t = timegm(&tm);
    TDateTime dt = EncodeDateTime(2026, 12, 21, 13, 14, 15);
    EXPECT_EQ(DateTimeToUnix(dt), int64_t(t));
    EXPECT_TRUE(SameDateTime(UnixToDateTime(t), dt));
    // -86400 is 31/12/1969, so seconds before the Unix epoch must survive the round trip.
    EXPECT_EQ(DateTimeToUnix(UnixToDateTime(-86400)), -86400);
}

// Before the zero day a value is its day minus the time of day (-1.25 is 29/12/1899 06:00): composing, counting
// hours across midnight and the 1899 boundary, and Unix seconds run with real time there too.
TEST(TDateTime, BeforeTheZeroDayTimeRunsForward)
{
    // Day -2 with a quarter day is -2.25; a plain sum would give -1.75, which is 18:00 on the
    // 29th.
    EXPECT_EQ(ComposeDateTime(EncodeDate(1899, 12, 28), EncodeTime(6, 0, 0)).value(), -2.25);
    EXPECT_EQ(ComposeDateTime(EncodeDate(2026, 1, 2), EncodeTime(6, 0, 0)).value(),
              EncodeDate(2026, 1, 2).value() + 0.25);
    // Only the day of the first and the time of the second count.
    EXPECT_EQ(DateTimeToISO(ComposeDateTime(TDateTime(-3.75), TDateTime(10.5))), "1899-12-27T12:00:00");
    struct Case
    {
        const char *name;
        TDateTime from;
        int64_t minutes;
        const char *to;
    };
    // Below zero the number falls as the clock advances: 01:00 on the 29th is about -1.0417 and
    // 03:00 is -1.125. Adding 120 minutes straight to the number would give about -0.9583, which
    // is 23:00 on the 30th.
    const Case cases[] = {
        {"two hours on the same day", EncodeDateTime(1899, 12, 29, 1, 0, 0), 120, "1899-12-29T03:00:00"},
        {"over midnight into the zero day", EncodeDateTime(1899, 12, 29, 23, 0, 0), 120, "1899-12-30T01:00:00"},
        {"back over the 1899 boundary", EncodeDateTime(1899, 12, 30, 0, 30, 0), -60, "1899-12-29T23:30:00"},
        {"back a day and an hour", EncodeDateTime(1899, 12, 28, 6, 0, 0), -25 * 60, "1899-12-27T05:00:00"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateTimeToISO(IncMinute(c.from, c.minutes)), c.to);
        // The same shift in seconds must land on the same instant, so both functions have to
        // handle the boundary alike.
        EXPECT_EQ(DateTimeToISO(IncSecond(c.from, c.minutes * 60)), c.to);
    }
    std::tm tm{};
    tm.tm_year = 1899 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 29;
    tm.tm_hour = 6;
    // The expected count is negative: 25570 days before 1970 less six hours, -2209226400.
    const int64_t segundos = int64_t(timegm(&tm));
    EXPECT_EQ(DateTimeToUnix(EncodeDateTime(1899, 12, 29, 6, 0, 0)), segundos);
    EXPECT_EQ(DateTimeToISO(UnixToDateTime(segundos)), "1899-12-29T06:00:00");
}

TEST(TDateTime, NowFollowsTheLocalClock)
{
    time_t t = time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    TDateTime now = Now();
    int y, m, d;
    DecodeDate(now, y, m, d);
    // Allow the one-in-a-day chance that midnight passes between the two readings.
    TDateTime expected = EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    // The C clock is read before Now(), so a midnight in between puts the two dates one day apart.
    EXPECT_LE(std::abs(DateOf(now).value() - expected.value()), 1.0);
    EXPECT_EQ(Today(), DateOf(Now()));
}

TEST(TDateTime, FormatDateTimeTable)
{
    // Monday 7 December 2026, 09:05:03.042
    TDateTime dt = EncodeDateTime(2026, 12, 7, 9, 5, 3, 42);
    struct Case
    {
        const char *name;
        const char *pattern;
        const char *text;
    };
    // The letter m depends on its place: a month in dd/mm/yyyy, minutes right after h. The letters
    // nn mean minutes everywhere here, which keeps "yyyymmddhhnnss" unambiguous. Day and month
    // names come out in Portuguese.
    const Case cases[] = {
        {"brazilian date", "dd/mm/yyyy", "07/12/2026"},
        {"short fields", "d/m/yy", "7/12/26"},
        {"time", "hh:nn:ss", "09:05:03"},
        {"m after h is minutes", "hh:mm", "09:05"},
        {"milliseconds", "ss.zzz", "03.042"},
        {"ISO with literal", "yyyy-mm-dd\"T\"hh:nn:ss", "2026-12-07T09:05:03"},
        {"apostrophe literal", "'dia' d", "dia 7"},
        {"day names", "ddd dddd", "Seg Segunda-feira"},
        {"month names", "mmm mmmm", "dez dezembro"},
        {"twelve-hour clock", "h:nn am/pm", "9:05 am"},
        {"compact", "yyyymmddhhnnss", "20261207090503"},
        {"upper-case letters", "DD/MM/YYYY", "07/12/2026"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatDateTime(c.pattern, dt), c.text);
    }
    // The marker follows the hour in the pattern yet changes it from 15 to 3, so the formatter
    // must know of it before writing h. Midnight is 12 on this clock, not 0.
    EXPECT_EQ(FormatDateTime("h a/p", EncodeTime(15, 0, 0)), "3 p");
    EXPECT_EQ(FormatDateTime("hh am/pm", EncodeTime(0, 0, 0)), "12 am");
    // A default value is day zero and prints as a real date here, whereas DateTimeToISO gives an
    // empty text for it.
    EXPECT_EQ(DateToStr(TDateTime()), "30/12/1899");
    EXPECT_EQ(DateTimeToStr(dt), "07/12/2026 09:05:03");
    EXPECT_EQ(TimeToStr(dt), "09:05:03");
}

TEST(TDateTime, ParseBrazilianText)
{
    struct Case
    {
        const char *name;
        const char *text;
        bool ok;
        // Left empty in refused rows, where it is not compared.
        const char *iso;
    };
    // The day comes first, so 1/2/2026 is 1 February. Slash or dash will do, but the same one must
    // be used twice. Two-digit years get a century: 26 is 2026 and 75 is 1975, while three digits
    // are refused.
    const Case cases[] = {
        {"plain", "21/12/2026", true, "2026-12-21T00:00:00"},
        {"single digits", "1/2/2026", true, "2026-02-01T00:00:00"},
        {"dashes", "01-02-2026", true, "2026-02-01T00:00:00"},
        {"two-digit year", "01/02/26", true, "2026-02-01T00:00:00"},
        {"two-digit old year", "01/02/75", true, "1975-02-01T00:00:00"},
        {"with time", "21/12/2026 13:45", true, "2026-12-21T13:45:00"},
        {"with seconds", " 21/12/2026 13:45:59 ", true, "2026-12-21T13:45:59"},
        {"not a day", "32/01/2026", false, ""},
        {"mixed separators", "01/02-2026", false, ""},
        {"trailing text", "01/02/2026x", false, ""},
        {"bad time", "01/02/2026 25:00", false, ""},
        {"three-digit year", "01/02/202", false, ""},
        {"empty", "", false, ""},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        auto dt = TryStrToDateTime(c.text);
        // ASSERT stops the test here, because going on would dereference an empty optional.
        ASSERT_EQ(dt.has_value(), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(DateTimeToISO(*dt), c.iso);
        }
    }
    // The date-only parser refuses a text with a time instead of dropping the time.
    EXPECT_FALSE(TryStrToDate("21/12/2026 10:00"));
    EXPECT_THROW(StrToDate("x"), std::invalid_argument);
    EXPECT_THROW(StrToDateTime("21/12"), std::invalid_argument);
}

TEST(TDateTime, IsoText)
{
    struct Case
    {
        const char *name;
        const char *text;
        bool ok;
        const char *back;
    };
    // A zone offset is checked but not applied: -03:00 leaves 08:09:10 as it stands, while +25:00
    // makes the whole text invalid. Seconds may be missing and count as zero.
    const Case cases[] = {
        {"date only", "2026-12-21", true, "2026-12-21T00:00:00"},
        {"date and time", "2026-12-21T08:09:10", true, "2026-12-21T08:09:10"},
        {"offset ignored", "2026-12-21T08:09:10-03:00", true, "2026-12-21T08:09:10"},
        {"offset without colon", "2026-12-21T08:09:10+0100", true, "2026-12-21T08:09:10"},
        {"utc marker", "2026-12-21T08:09:10Z", true, "2026-12-21T08:09:10"},
        {"fraction", "2026-12-21T08:09:10.5", true, "2026-12-21T08:09:10"},
        {"blank separator", "2026-12-21 08:09", true, "2026-12-21T08:09:00"},
        {"bad month", "2026-13-01", false, ""},
        {"short year", "26-12-21", false, ""},
        {"bad offset", "2026-12-21T08:09:10+25:00", false, ""},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        auto dt = TryISOToDateTime(c.text);
        ASSERT_EQ(dt.has_value(), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(DateTimeToISO(*dt), c.back);
        }
    }
    int h, m, s, z;
    // DateTimeToISO writes whole seconds, so the fraction can only be seen by decoding. It is read
    // as a decimal part: .5 is 500 milliseconds, not 5.
    DecodeTime(ISOToDateTime("2026-12-21T08:09:10.5"), h, m, s, z);
    EXPECT_EQ(z, 500);
    // Day zero at midnight stands for no date in ISO text, so that one moment cannot be written
    // out.
    EXPECT_EQ(DateTimeToISO(TDateTime()), "");
    EXPECT_EQ(DateTimeToISO(EncodeDate(2026, 1, 2), false), "2026-01-02");
    EXPECT_THROW(ISOToDateTime("21/12/2026"), std::invalid_argument);
}
