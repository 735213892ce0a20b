// DateTime.h - TDateTime, the date-time value of the engines, and its calendar routines.
//
// Offers:
//   TDateTime                    value type: days since 1899-12-30 as a double, the fraction is the time of day
//   EncodeDate/TryEncodeDate, EncodeTime/TryEncodeTime, EncodeDateTime, DecodeDate, DecodeTime, DecodeDateTime
//   ComposeDateTime (a date and a time of day into one value)
//   DayOfWeek (1 = Sunday ... 7 = Saturday), IsLeapYear, DaysInMonth, IncDay, IncMonth, IncYear
//   DateOf, TimeOf, Today, Now (local clock), DaysBetween, SameDate, SameDateTime (to the millisecond)
//   DateTimeToUnix / UnixToDateTime (seconds, no time zone)
//   FormatDateTime (d m y h n s z pattern letters), DateToStr / DateTimeToStr ("dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss")
//   StrToDate / StrToDateTime / TryStrToDate / TryStrToDateTime (day/month/year text, any of / - . separators)
//   DateTimeToISO / ISOToDateTime ("yyyy-mm-ddThh:nn:ss", optional fraction and offset, offset ignored)
//
// Representation: fValue = whole days since 1899-12-30 plus the fraction of the day; 0 means "no date" (isNull).
// Times resolve to the millisecond: a value is split by rounding it to whole milliseconds first, so 23:59:59.9996 reads
// as the next day 00:00:00.000. Negative values (before 1899-12-30) keep the usual serial-date meaning: the integer
// part is the day, the fraction's magnitude is the time. Only DateTimeToISO treats 0 specially (empty text); every
// other routine computes with it as a plain day. Raises std::invalid_argument ("Data inválida", "Hora inválida", or the
// text that cannot be read) from EncodeDate, EncodeTime, StrToDate, StrToDateTime and ISOToDateTime; the Try forms
// return std::nullopt instead.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TDateTime
{
    double fValue = 0.0; // days since 1899-12-30, fraction = time of day

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double v) : fValue(v) {}

    constexpr double value() const { return fValue; }
    constexpr bool isNull() const { return fValue == 0.0; }

    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.fValue == b.fValue; }
    friend constexpr std::partial_ordering operator<=>(TDateTime a, TDateTime b) { return a.fValue <=> b.fValue; }
};

constexpr double kMSecsPerDay = 86400000.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
std::optional<TDateTime> TryEncodeTime(int hour, int min, int sec, int msec = 0);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec = 0);
// The day of `date` at the time of day of `time`. Before the zero day the time is subtracted: 29/12/1899 06:00 is
// -1.25, where adding the two values would give -0.75 (30/12/1899 18:00).
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
void DecodeDate(TDateTime dt, int &year, int &month, int &day);
void DecodeTime(TDateTime dt, int &hour, int &min, int &sec, int &msec);
void DecodeDateTime(TDateTime dt, int &year, int &month, int &day, int &hour, int &min, int &sec, int &msec);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime dt);
// Day of the year, 1 = 1 January.
int DayOfTheYear(TDateTime dt);
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);
TDateTime IncDay(TDateTime dt, int days = 1);
// Same time of day; the day is clipped to the last day of the target month (31/01 + 1 month = 28/02 or 29/02).
TDateTime IncMonth(TDateTime dt, int months = 1);
TDateTime IncYear(TDateTime dt, int years = 1);
TDateTime IncHour(TDateTime dt, int64_t hours);
TDateTime IncMinute(TDateTime dt, int64_t minutes);
TDateTime IncSecond(TDateTime dt, int64_t seconds);
// Whole days from a to b, the sign dropped.
int DaysBetween(TDateTime a, TDateTime b);
bool SameDate(TDateTime a, TDateTime b);
bool SameDateTime(TDateTime a, TDateTime b);

TDateTime Today();
TDateTime Now();

int64_t DateTimeToUnix(TDateTime dt);
TDateTime UnixToDateTime(int64_t seconds);

// Pattern letters: d dd ddd dddd (day, "Dom".."Sáb", "Domingo".."Sábado"), m mm mmm mmmm (month, "jan"..,
// "janeiro"..), yy yyyy, h hh, n nn (minutes), s ss, z zzz (milliseconds), am/pm and a/p (12-hour clock),
// "/" date separator and ":" time separator (both kept as written), text in "..." or '...' copied. A "m" right
// after an "h" or "hh" means minutes. A null date (0) is written as 30/12/1899;
// callers that must leave an empty field test isNull() first.
std::string FormatDateTime(std::string_view pattern, TDateTime dt);
std::string DateToStr(TDateTime dt);     // "dd/mm/yyyy"
std::string DateTimeToStr(TDateTime dt); // "dd/mm/yyyy hh:nn:ss"
std::string TimeToStr(TDateTime dt);     // "hh:nn:ss"

// "d/m/yyyy" (two-digit years are 20yy below 50, else 19yy), separators / - or .
std::optional<TDateTime> TryStrToDate(std::string_view text);
// The date as above, optionally followed by blanks and "h:n" or "h:n:s".
std::optional<TDateTime> TryStrToDateTime(std::string_view text);
TDateTime StrToDate(std::string_view text);
TDateTime StrToDateTime(std::string_view text);

// "yyyy-mm-ddThh:nn:ss"; without the time part when withTime is false. "" for a null date.
std::string DateTimeToISO(TDateTime dt, bool withTime = true);
// "yyyy-mm-dd", "yyyy-mm-ddThh:nn[:ss[.fff]]" with an optional "Z" or "+hh:mm"/"-hh:mm" that is read and ignored
// (the wall-clock time is kept); a blank instead of the "T" is accepted.
std::optional<TDateTime> TryISOToDateTime(std::string_view text);
TDateTime ISOToDateTime(std::string_view text);
