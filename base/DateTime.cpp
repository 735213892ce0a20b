// DateTime.cpp - calendar arithmetic, formatting and parsing of TDateTime.
#include "base/DateTime.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace
{

// Civil calendar <-> day count (proleptic Gregorian) through <chrono>, whose day 0 is 1970-01-01, TDateTime 25569.
constexpr int64_t kUnixEpochDay = 25569;

// Callers pass a date already checked by TryEncodeDate, because sys_days does not reject an
// impossible day. The count is relative to 1970-01-01 and negative before it: 30/12/1899 gives
// -25569, which kUnixEpochDay brings to 0.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    using namespace std::chrono;
    return sys_days{year{int(y)} / month{m} / day{d}}.time_since_epoch().count();
}

// Inverse of daysFromCivil and on the same 1970 scale, so a TDateTime day needs kUnixEpochDay
// subtracted first, as DecodeDate does.
void civilFromDays(int64_t z, int &y, int &m, int &d)
{
    using namespace std::chrono;
    const year_month_day ymd{sys_days{days{z}}};
    y = int(ymd.year());
    m = int(unsigned(ymd.month()));
    d = int(unsigned(ymd.day()));
}

// Splits a value into its day number and the milliseconds of the day, rounding to the millisecond.
void split(TDateTime dt, int64_t &day, int64_t &msec)
{
    double v = dt.fValue;
    // Truncation goes towards zero, so -1.25 gives day -1 and not -2; the fraction is then a
    // magnitude to be read forward from that day.
    day = int64_t(std::trunc(v));
    // For a negative value the difference is negative too, hence the fabs: -1.25 leaves 0.25,
    // which is 21600000 ms or 06:00.
    msec = std::llround(std::fabs(v - double(day)) * kMSecsPerDay);
    // Rounding can reach a full day: 45000.9999999999 gives 86400000 ms, which becomes day 45001
    // with 0 ms. Callers rely on msec staying within 0..86399999.
    if (msec >= int64_t(kMSecsPerDay))
    {
        msec -= int64_t(kMSecsPerDay);
        day += v < 0 ? -1 : 1;
    }
}

// Rebuilds the serial value from the two parts that split delivers. The time is subtracted for
// negative days because their fraction is a magnitude: day -2 at 12:00 is -2.5, while day 2 at
// 12:00 is 2.5.
TDateTime combine(int64_t day, int64_t msec)
{
    double t = double(msec) / kMSecsPerDay;
    return TDateTime(day < 0 ? double(day) - t : double(day) + t);
}

// Indexed by DayOfWeek minus 1, so Sunday must stay first.
const char *const kShortDays[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
const char *const kLongDays[] = {"Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
                                 "Quinta-feira", "Sexta-feira",   "Sábado"};
// Indexed by month minus 1, as is kLongMonths.
const char *const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char *const kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                   "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// Pads on the left only; a number already wider than width is returned whole, not cut.
std::string zeroPad(int64_t v, int width)
{
    std::string s = std::to_string(v);
    if (int(s.size()) < width)
        s.insert(0, width - s.size(), '0');
    return s;
}

// Reads an unsigned decimal of 1..maxDigits digits at text[pos].
bool readNumber(std::string_view text, size_t &pos, int maxDigits, int &out)
{
    // The start position tells afterwards whether a digit was read. On failure neither pos nor out
    // has changed.
    size_t start = pos;
    int v = 0;
    // Reading stops at maxDigits without complaining about a further digit; the caller notices it
    // when it looks for a separator or the end. In "123/4/2024" the day reads as 12 and the "3"
    // then fails the separator test.
    while (pos < text.size() && pos - start < size_t(maxDigits) && std::isdigit((unsigned char)text[pos]))
        v = v * 10 + (text[pos++] - '0');
    if (pos == start)
        return false;
    out = v;
    return true;
}

// The result is a view into the caller's text, not a copy. The unsigned char casts are needed
// because isspace is undefined for negative char values, which accented letters can produce.
std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && std::isspace((unsigned char)t.front()))
        t.remove_prefix(1);
    while (!t.empty() && std::isspace((unsigned char)t.back()))
        t.remove_suffix(1);
    return t;
}

// Date part "d/m/yyyy" at the start of text; pos is left after it.
std::optional<TDateTime> readBrDate(std::string_view text, size_t &pos)
{
    int d, m, y;
    if (!readNumber(text, pos, 2, d))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != '/' && text[pos] != '-' && text[pos] != '.'))
        return std::nullopt;
    // The first separator is remembered so that the second must match it: "1-2-2024" is read,
    // "1-2/2024" is refused.
    char sep = text[pos++];
    if (!readNumber(text, pos, 2, m))
        return std::nullopt;
    if (pos >= text.size() || text[pos] != sep)
        return std::nullopt;
    ++pos;
    // The number of digits, not the value, decides how the year is read, so its start is kept.
    size_t yStart = pos;
    if (!readNumber(text, pos, 4, y))
        return std::nullopt;
    // One or two digits get a century: "24" becomes 2024, "49" becomes 2049 and "50" becomes 1950.
    // Three digits are refused, and four are taken as written, so "0024" is the year 24.
    if (pos - yStart <= 2)
        y += y < 50 ? 2000 : 1900;
    else if (pos - yStart != 4)
        return std::nullopt;
    // Impossible dates such as 31/02 are refused here. Anything after the year is left for the
    // caller, which either rejects it or goes on to a time.
    return TryEncodeDate(y, m, d);
}

// Time part "h:n[:s[.zzz]]" at text[pos].
std::optional<TDateTime> readTime(std::string_view text, size_t &pos)
{
    // Seconds and milliseconds start at zero because both are optional: "8:05" gives 08:05:00.000.
    // Minutes are not optional.
    int h, n, s = 0, z = 0;
    if (!readNumber(text, pos, 2, h) || pos >= text.size() || text[pos] != ':')
        return std::nullopt;
    ++pos;
    if (!readNumber(text, pos, 2, n))
        return std::nullopt;
    if (pos < text.size() && text[pos] == ':')
    {
        ++pos;
        if (!readNumber(text, pos, 2, s))
            return std::nullopt;
        // Both a point and a comma introduce the fraction, but only after seconds.
        if (pos < text.size() && (text[pos] == '.' || text[pos] == ','))
        {
            ++pos;
            size_t fs = pos;
            int f;
            // Nine digits is the most an int holds for certain (999999999). A tenth digit stays
            // unread and makes the callers refuse the text.
            if (!readNumber(text, pos, 9, f))
                return std::nullopt;
            // Leading zeros vanish in f, so the digit count is taken from the positions: ".050"
            // gives f = 50 with three digits, hence 50 ms and not 500.
            int digits = int(pos - fs);
            // Keep milliseconds: scale the fraction to three digits.
            while (digits > 3)
            {
                // Extra digits are dropped, not rounded, so ".9996" gives 999 and can never reach
                // 1000, which TryEncodeTime would refuse.
                f /= 10;
                --digits;
            }
            while (digits < 3)
            {
                // Short fractions are scaled up: ".5" goes 5, 50, 500 ms.
                f *= 10;
                ++digits;
            }
            z = f;
        }
    }
    return TryEncodeTime(h, n, s, z);
}

// Whether text begins with the lower-case word w, ignoring the case of the text.
bool startsNoCase(std::string_view text, std::string_view w)
{
    // Without this length test the loop would read past the end when the pattern is shorter than
    // the word.
    if (text.size() < w.size())
        return false;
    for (size_t k = 0; k < w.size(); ++k)
        if (std::tolower((unsigned char)text[k]) != w[k])
            return false;
    return true;
}

// Shared ending of the throwing parsers: it unwraps the result of the Try form or raises a message
// that quotes the text as the caller received it, blanks included.
TDateTime valorOuErro(std::optional<TDateTime> v, std::string_view text, const char *falha)
{
    if (!v)
        throw std::invalid_argument("\"" + std::string(text) + "\" " + falha);
    return *v;
}

} // namespace

TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    // Only the day of the first value and the time of the second are used: 45000.75 combined with
    // 3.25 gives 45000.25.
    int64_t day, ms, tday, tms;
    split(date, day, ms);
    split(time, tday, tms);
    return combine(day, tms);
}

bool IsLeapYear(int year)
{
    // Century years need the 400 rule: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An invalid month has 0 days, so no day number can pass a check against this result. The test
    // also guards the table index.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<TDateTime> TryEncodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    // The sum is a whole number, so the date is midnight of that day: 01/01/1970 gives 0 + 25569.
    return TDateTime(double(daysFromCivil(year, unsigned(month), unsigned(day)) + kUnixEpochDay));
}

std::optional<TDateTime> TryEncodeTime(int hour, int min, int sec, int msec)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return std::nullopt;
    // The 60.0 makes the whole sum a double. 18:00 is 64800000 ms, divided by 86400000 gives 0.75.
    // With 23:59:59.999 as the largest input the result stays below 1.
    return TDateTime((((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / kMSecsPerDay);
}

TDateTime EncodeDate(int year, int month, int day)
{
    if (auto d = TryEncodeDate(year, month, day))
        return *d;
    throw std::invalid_argument("Data inválida");
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    if (auto t = TryEncodeTime(hour, min, sec, msec))
        return *t;
    throw std::invalid_argument("Hora inválida");
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
    // The parts are joined by ComposeDateTime and not by adding them, which would give the wrong
    // time for dates before 30/12/1899.
    return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, min, sec, msec));
}

void DecodeDate(TDateTime dt, int &year, int &month, int &day)
{
    int64_t d, ms;
    split(dt, d, ms);
    civilFromDays(d - kUnixEpochDay, year, month, day);
}

void DecodeTime(TDateTime dt, int &hour, int &min, int &sec, int &msec)
{
    int64_t d, ms;
    split(dt, d, ms);
    // Peels the fields off from the smallest: 3723004 ms leaves 4 ms, then 3723 s leaves 3 s, then
    // 62 min leaves 2 min and 1 h.
    msec = int(ms % 1000);
    ms /= 1000;
    sec = int(ms % 60);
    ms /= 60;
    min = int(ms % 60);
    hour = int(ms / 60);
}

void DecodeDateTime(TDateTime dt, int &year, int &month, int &day, int &hour, int &min, int &sec, int &msec)
{
    // Both calls split the same value in the same way, so date and time agree even when rounding
    // carries into the next day.
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
}

int DayOfWeek(TDateTime dt)
{
    int64_t d, ms;
    split(dt, d, ms);
    // 1899-12-30 was a Saturday (7).
    int64_t r = (d + 6) % 7;
    // The remainder is negative for days before -6. Day -8 gives -2, corrected to 5, so the result
    // is 6 (Friday).
    if (r < 0)
        r += 7;
    return int(r) + 1;
}

int DayOfTheYear(TDateTime dt)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    // DateOf removes the time first, leaving a difference of whole numbers: 1 March 2024 is 60
    // days after 1 January, so the result is 61. EncodeDate throws for a year outside 1..9999.
    return int(DateOf(dt).fValue - EncodeDate(y, 1, 1).fValue) + 1;
}

TDateTime DateOf(TDateTime dt)
{
    int64_t d, ms;
    split(dt, d, ms);
    return TDateTime(double(d));
}

TDateTime TimeOf(TDateTime dt)
{
    int64_t d, ms;
    split(dt, d, ms);
    // Always a fraction from 0 up to but not including 1, even for a value before the zero day:
    // -1.25 gives 0.25.
    return TDateTime(double(ms) / kMSecsPerDay);
}

TDateTime IncDay(TDateTime dt, int days)
{
    int64_t d, ms;
    split(dt, d, ms);
    // Shifting the day apart from the time keeps the clock time when the move crosses the zero
    // day: -1.25 plus 2 days is 1.25, where plain addition would give 0.75.
    return combine(d + days, ms);
}

TDateTime IncMonth(TDateTime dt, int months)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    // Months are counted on one line so that year changes need no special case. January 2024 minus
    // 1 month is 2024 * 12 + 0 - 1 = 24287, which is year 2023, remainder 11, so December.
    int64_t total = int64_t(y) * 12 + (m - 1) + months;
    int ny = int(total / 12);
    int nm = int(total % 12) + 1;
    // The day is clipped before encoding, because EncodeDate would throw on 31/02. A target year
    // outside 1..9999 still throws.
    int nd = std::min(d, DaysInMonth(ny, nm));
    return ComposeDateTime(EncodeDate(ny, nm, nd), TimeOf(dt));
}

TDateTime IncYear(TDateTime dt, int years)
{
    // Goes through IncMonth for its clipping: 29/02/2024 plus 1 year is 28/02/2025.
    return IncMonth(dt, years * 12);
}

namespace
{
// Common path of the hour, minute and second steps and of UnixToDateTime; delta may be negative.
TDateTime incMSec(TDateTime dt, int64_t delta)
{
    int64_t d, ms;
    split(dt, d, ms);
    // Work on the millisecond line of real time (the day's start plus the time of day, before the zero day too), so
    // that crossing midnight or the 1899 boundary stays exact; the day is the floor of the line.
    const int64_t perDay = int64_t(kMSecsPerDay);
    // Day 45000 at 18:00 plus 7 hours has 64800000 + 25200000 = 90000000 ms, so division gives day
    // 45001 and remainder 3600000, which is 01:00.
    int64_t line = d * perDay + ms + delta;
    int64_t nd = line / perDay;
    int64_t nms = line % perDay;
    // C++ division truncates towards zero, so a negative line needs this step to become a floor.
    // Day 0 minus one hour gives quotient 0 and remainder -3600000, corrected to 82800000 ms
    // (23:00) on day -1.
    if (nms < 0)
    {
        nms += perDay;
        --nd;
    }
    return combine(nd, nms);
}
} // namespace

TDateTime IncHour(TDateTime dt, int64_t hours)
{
    return incMSec(dt, hours * 3600000);
}

TDateTime IncMinute(TDateTime dt, int64_t minutes)
{
    return incMSec(dt, minutes * 60000);
}

TDateTime IncSecond(TDateTime dt, int64_t seconds)
{
    return incMSec(dt, seconds * 1000);
}

// Counts elapsed 24-hour spans, not calendar dates: from 18:00 to 06:00 on the next day is 0.5,
// hence 0 days.
int DaysBetween(TDateTime a, TDateTime b)
{
    // Half a millisecond is added so that a just-under-whole-day difference counts as a whole day.
    return int(std::trunc(std::fabs(a.fValue - b.fValue) + 0.5 / kMSecsPerDay));
}

bool SameDate(TDateTime a, TDateTime b)
{
    // DateOf yields whole numbers, so comparing the doubles is exact.
    return DateOf(a) == DateOf(b);
}

bool SameDateTime(TDateTime a, TDateTime b)
{
    int64_t da, ma, db, mb;
    split(a, da, ma);
    split(b, db, mb);
    // Comparing the split parts instead of the doubles makes values equal that differ only by
    // floating-point noise below the millisecond rounding.
    return da == db && ma == mb;
}

TDateTime Now()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // The clock may report second 60 for a leap second, which EncodeTime would refuse with an
    // exception; it is held at 59. Nanoseconds are truncated to 0..999 ms.
    return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59),
                          int(ts.tv_nsec / 1000000));
}

TDateTime Today()
{
    return DateOf(Now());
}

int64_t DateTimeToUnix(TDateTime dt)
{
    int64_t d, ms;
    split(dt, d, ms);
    // Before the zero day the time of day still runs forward from the day's start.
    return (d - kUnixEpochDay) * 86400 + ms / 1000;
}

TDateTime UnixToDateTime(int64_t seconds)
{
    // Stepping from the epoch in milliseconds handles negative input: -1 gives day 25568 at
    // 23:59:59.
    return incMSec(TDateTime(double(kUnixEpochDay)), seconds * 1000);
}

std::string FormatDateTime(std::string_view pattern, TDateTime dt)
{
    int y, mo, d, h, mi, s, z;
    DecodeDateTime(dt, y, mo, d, h, mi, s, z);
    // Zero-based for the name tables: 0 is Sunday.
    const int dow = DayOfWeek(dt) - 1;

    // A 12-hour marker anywhere in the pattern switches every hour field to the 12-hour clock.
    bool twelve = false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (startsNoCase(pattern.substr(i), "am/pm") || startsNoCase(pattern.substr(i), "a/p"))
            twelve = true;

    std::string out;
    // Remembers that the last field was an hour, which turns a following "m" or "mm" into minutes.
    // Separators and quoted text leave it set, so "hh:mm" works across the colon.
    bool lastWasHour = false;
    size_t i = 0;
    while (i < pattern.size())
    {
        char c = pattern[i];
        char lc = char(std::tolower((unsigned char)c));
        if (c == '"' || c == '\'')
        {
            size_t end = pattern.find(c, i + 1);
            // An unclosed quote copies everything up to the end of the pattern, and i then passes
            // the end and stops the loop.
            if (end == std::string_view::npos)
                end = pattern.size();
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::string_view rest = pattern.substr(i);
        auto ciStarts = [&](std::string_view w) { return startsNoCase(rest, w); };
        // The markers are matched before letters are grouped, since their "m" would otherwise be
        // taken as a field.
        if (ciStarts("am/pm"))
        {
            out += h < 12 ? "am" : "pm";
            i += 5;
            continue;
        }
        if (ciStarts("a/p"))
        {
            out += h < 12 ? "a" : "p";
            i += 3;
            continue;
        }
        // Length of the run of the same letter, whatever its case; it selects the form of the
        // field, and the whole run is consumed at once.
        size_t run = 1;
        while (i + run < pattern.size() && std::tolower((unsigned char)pattern[i + run]) == lc)
            ++run;
        switch (lc)
        {
        case 'd':
            if (run == 1)
                out += std::to_string(d);
            else if (run == 2)
                out += zeroPad(d, 2);
            else if (run == 3)
                out += kShortDays[dow];
            else
                out += kLongDays[dow];
            lastWasHour = false;
            break;
        case 'm':
            // Only one or two letters can mean minutes; "mmm" after an hour is still the month
            // name.
            if (lastWasHour && run <= 2)
                out += run == 1 ? std::to_string(mi) : zeroPad(mi, 2);
            else if (run == 1)
                out += std::to_string(mo);
            else if (run == 2)
                out += zeroPad(mo, 2);
            else if (run == 3)
                out += kShortMonths[mo - 1];
            else
                out += kLongMonths[mo - 1];
            lastWasHour = false;
            break;
        case 'y':
            out += run <= 2 ? zeroPad(y % 100, 2) : zeroPad(y, 4);
            lastWasHour = false;
            break;
        case 'h':
        {
            // Hours 0 and 12 both show as 12, and 13 shows as 1; without a marker the hour stays
            // 0..23.
            int hh = twelve ? (h % 12 == 0 ? 12 : h % 12) : h;
            out += run == 1 ? std::to_string(hh) : zeroPad(hh, 2);
            lastWasHour = true;
            break;
        }
        case 'n':
            out += run == 1 ? std::to_string(mi) : zeroPad(mi, 2);
            lastWasHour = false;
            break;
        case 's':
            out += run == 1 ? std::to_string(s) : zeroPad(s, 2);
            lastWasHour = false;
            break;
        case 'z':
            // 7 ms is written "7" for z or zz and "007" for zzz.
            out += run < 3 ? std::to_string(z) : zeroPad(z, 3);
            lastWasHour = false;
            break;
        default:
            // Separators and other characters are copied; they do not end an hour-minute pair.
            out.append(pattern.substr(i, run));
            break;
        }
        i += run;
    }
    return out;
}

std::string DateToStr(TDateTime dt)
{
    return FormatDateTime("dd/mm/yyyy", dt);
}

std::string DateTimeToStr(TDateTime dt)
{
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", dt);
}

std::string TimeToStr(TDateTime dt)
{
    return FormatDateTime("hh:nn:ss", dt);
}

std::optional<TDateTime> TryStrToDate(std::string_view text)
{
    std::string_view t = trimmed(text);
    size_t pos = 0;
    auto d = readBrDate(t, pos);
    // The date must use up the whole trimmed text, so "1/2/2024 10:00" is refused here but read by
    // TryStrToDateTime.
    if (!d || pos != t.size())
        return std::nullopt;
    return d;
}

std::optional<TDateTime> TryStrToDateTime(std::string_view text)
{
    std::string_view t = trimmed(text);
    size_t pos = 0;
    auto d = readBrDate(t, pos);
    if (!d)
        return std::nullopt;
    // A date alone is valid and stands for midnight.
    if (pos == t.size())
        return d;
    // At least one blank must part date and time; it also stops a fifth year digit from being
    // skipped.
    if (!std::isspace((unsigned char)t[pos]))
        return std::nullopt;
    while (pos < t.size() && std::isspace((unsigned char)t[pos]))
        ++pos;
    auto tm = readTime(t, pos);
    if (!tm || pos != t.size())
        return std::nullopt;
    return ComposeDateTime(*d, *tm);
}

TDateTime StrToDate(std::string_view text)
{
    return valorOuErro(TryStrToDate(text), text, "não é uma data válida");
}

TDateTime StrToDateTime(std::string_view text)
{
    return valorOuErro(TryStrToDateTime(text), text, "não é uma data e hora válida");
}

std::string DateTimeToISO(TDateTime dt, bool withTime)
{
    if (dt.isNull())
        return {};
    // The minutes use "nn", which cannot be mistaken for the month. Milliseconds are not written.
    return FormatDateTime(withTime ? "yyyy-mm-dd\"T\"hh:nn:ss" : "yyyy-mm-dd", dt);
}

std::optional<TDateTime> TryISOToDateTime(std::string_view text)
{
    std::string_view t = trimmed(text);
    size_t pos = 0;
    int y, m, d;
    // The year needs exactly four digits, while month and day may have one or two: "2024-1-5" is
    // read.
    if (!readNumber(t, pos, 4, y) || pos != 4 || pos >= t.size() || t[pos] != '-')
        return std::nullopt;
    ++pos;
    if (!readNumber(t, pos, 2, m) || pos >= t.size() || t[pos] != '-')
        return std::nullopt;
    ++pos;
    if (!readNumber(t, pos, 2, d))
        return std::nullopt;
    auto date = TryEncodeDate(y, m, d);
    if (!date)
        return std::nullopt;
    if (pos == t.size())
        return date;
    if (t[pos] != 'T' && t[pos] != 't' && t[pos] != ' ')
        return std::nullopt;
    ++pos;
    auto time = readTime(t, pos);
    if (!time)
        return std::nullopt;
    if (pos < t.size())
    {
        if (t[pos] == 'Z' || t[pos] == 'z')
            ++pos;
        else if (t[pos] == '+' || t[pos] == '-')
        {
            ++pos;
            int oh, om;
            if (!readNumber(t, pos, 2, oh))
                return std::nullopt;
            // The colon is optional, so "-03:00" and "-0300" both pass; the minutes of the offset
            // are required.
            if (pos < t.size() && t[pos] == ':')
                ++pos;
            if (!readNumber(t, pos, 2, om) || oh > 23 || om > 59)
                return std::nullopt;
        }
    }
    // The offset was only checked for form: "10:00-03:00" gives 10:00. Any text left over refuses
    // the whole value.
    if (pos != t.size())
        return std::nullopt;
    return ComposeDateTime(*date, *time);
}

TDateTime ISOToDateTime(std::string_view text)
{
    return valorOuErro(TryISOToDateTime(text), text, "não é uma data ISO válida");
}
