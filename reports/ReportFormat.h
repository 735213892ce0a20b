// ReportFormat: display formats of the report engine, independent of the machine's locale.
//
// Numbers use the decimal comma and the thousands point whatever the workstation says. Masks follow the
// numeric picture of the templates: "0" a mandatory digit, "#" an optional digit, the first "." marks the
// decimal point and a "," among the digits asks for thousands grouping (",0.00", "#,##0.00", "000,000,000");
// up to three sections separated by ";" give the positive, negative and zero forms; quoted text and any
// other character before or after the digits are copied as they are.
// Rounding is half away from zero on the value's decimal text (15 significant digits), so 2.675 rounds
// to 2,68 and sums of money carry no binary noise into the printed text.
// Dates use the picture letters d, m, yy/yyyy, h, n (minutes), s, z; "m" right after an hour means minutes.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace ReportFormat
{
// Value rounded to `decimals` places, half away from zero on its decimal text.
double RoundHalfAway(double value, int decimals);

// Number through a numeric picture; an empty mask gives FloatToStr.
QString FormatFloat(const QString &mask, double value);

// The mask of a number of decimals: 0 gives "0", n gives ",0." and n zeros.
QString MaskFromDecimals(int decimals);

// Shortest plain text of a number with the decimal comma and no grouping (3 gives "3", 2.5 gives "2,5").
QString FloatToStr(double value);

// A Pascal-style format text: %s text, %d whole number (precision pads with zeros), %f fixed decimals,
// %n fixed decimals with thousands points, %% a percent sign; width and precision may be "*" (taken from
// the arguments), "-" aligns left: Format('%.*d', 3, 7) gives "007", Format('%2.2n', 1234.5) "1.234,50".
// Throws EReportError for a bad pattern or missing argument.
QString FormatPattern(const QString &pattern, const QVariantList &args);

// Date and time through a picture such as "dd/mm/yyyy" or "dd/mm/yyyy hh:nn:ss".
QString FormatDateTime(const QString &mask, const QDateTime &value);

// Default text of a data value: numbers by FloatToStr, a date without time as "dd/mm/yyyy", with time as
// "dd/mm/yyyy hh:nn:ss", booleans as "True"/"False", bytes as UTF-8 text, null as the empty text.
QString ValueToText(const QVariant &value);

// Number from text written with the decimal comma (thousands points allowed) or, lacking a comma, with a
// decimal point. Returns false for anything else.
bool TextToFloat(const QString &text, double &value);

// A QVariant holding a number of any width.
bool IsNumeric(const QVariant &value);
// A QVariant holding a date or a date and time.
bool IsDateTime(const QVariant &value);
QDateTime ToDateTime(const QVariant &value);
} // namespace ReportFormat
