// ReportFormat: number and date pictures with fixed Brazilian separators.
#include "reports/ReportFormat.h"

#include "reports/ReportError.h"

#include <cmath>
#include <cstdio>

namespace ReportFormat
{
namespace
{
// A finite double as decimal digits: value = 0.<digits> * 10^exponent, at most 15 significant digits.
struct TDecimal
{
    // Kept apart from digits, so the rounding code handles magnitudes only.
    bool negative = false;
    QString digits; // no leading zeros; empty means zero
    // Position of the decimal point relative to the start of digits: 1234.5 is "12345" with 4, and
    // 0.05 is "5" with -1.
    int exponent = 0;
};

// NaN and infinity come back like zero, with no digits, so a caller that must tell them apart has
// to test first, as FloatToStr does.
TDecimal ToDecimal(double value)
{
    TDecimal d;
    if (!std::isfinite(value) || value == 0.0)
        return d;
    char buf[64];
    // Fifteen significant digits hide the binary noise of a double: 0.1 + 0.2 becomes exactly 3
    // with exponent 0, and 1.005 ends in a true 5 that can be rounded up.
    std::snprintf(buf, sizeof buf, "%.14e", value); // d.dddddddddddddde+xx
    QString s = QString::fromLatin1(buf);
    if (s.startsWith(QLatin1Char('-')))
    {
        d.negative = true;
        s.remove(0, 1);
    }
    const int e = s.indexOf(QLatin1Char('e'));
    QString mant = s.left(e);
    mant.remove(QLatin1Char('.'));
    // printf puts one digit before the point while digits is read as 0.digits, hence the 1 added:
    // 1.2345e+03 gives 4.
    d.exponent = s.mid(e + 1).toInt() + 1;
    while (mant.endsWith(QLatin1Char('0')))
        mant.chop(1);
    d.digits = mant;
    return d;
}

// Integer and fraction digit texts of |value| rounded to `decimals` places, half away from zero.
void SplitRounded(double value, int decimals, QString &intPart, QString &fracPart, bool &negative)
{
    TDecimal d = ToDecimal(value);
    negative = d.negative;
    // Digits as a fixed string with `decimals` fraction places, plus one guard digit.
    QString all;
    // For 2.345 and 2 decimals, digits is "2345" and exponent 1, so keep is 3: the digit at index
    // 3, a 5, decides the rounding and "234" becomes "235", split into "2" and "35".
    const int keep = d.exponent + decimals; // number of digits kept left of the cut
    // The first nonzero digit lies beyond the guard digit, so the result is zero: 0.0004 with 2
    // decimals has exponent -3 and keep -1.
    if (keep < 0)
    {
        intPart = QStringLiteral("0");
        fracPart = QString(decimals, QLatin1Char('0'));
        negative = false;
        return;
    }
    all = d.digits;
    // Short values are filled up so that the guard digit at index keep exists: 5 with 2 decimals
    // becomes "5000".
    if (all.size() < keep + 1)
        all += QString(keep + 1 - all.size(), QLatin1Char('0'));
    const bool roundUp = all.at(keep) >= QLatin1Char('5');
    all.truncate(keep);
    // Left-pad so that there is at least one integer digit.
    const int intDigits = d.exponent;
    // 0.05 with 2 decimals leaves "5" after the cut and exponent -1; two zeros in front make
    // "005", which splits into "0" and "05".
    if (intDigits <= 0)
        all.prepend(QString(1 - intDigits, QLatin1Char('0')));
    // Adds one to the last kept digit and carries through nines. For 9.995 with 2 decimals "999"
    // turns into "000", the carry runs off the front, and the added 1 gives "1000", that is "10"
    // and "00".
    if (roundUp)
    {
        int i = all.size() - 1;
        while (i >= 0)
        {
            if (all.at(i) == QLatin1Char('9'))
            {
                all[i] = QLatin1Char('0');
                --i;
            }
            else
            {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
    }
    intPart = all.left(all.size() - decimals);
    fracPart = all.right(decimals);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    bool allZero = true;
    for (QChar c : intPart + fracPart)
        if (c != QLatin1Char('0'))
            allZero = false;
    // A value that rounds to zero loses its sign, so -0.001 with 2 decimals prints as zero and not
    // as "-0,00".
    if (allZero)
        negative = false;
}

// Puts a point wherever a multiple of three digits is still to come: "1234567" gives "1.234.567".
// Expects digits only, without a sign.
QString Group(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i)
    {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

// Semicolons inside quotes do not split. The quotes stay in the pieces because FormatSection still
// needs them to tell literals from placeholders. The result has at least one entry, so
// sections.at(0) is valid even for a mask without semicolons.
QStringList SplitSections(const QString &mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask)
    {
        if (!quote.isNull())
        {
            if (c == quote)
                quote = QChar();
            cur += c;
        }
        else if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        {
            quote = c;
            cur += c;
        }
        else if (c == QLatin1Char(';'))
        {
            out << cur;
            cur.clear();
        }
        else
            cur += c;
    }
    out << cur;
    return out;
}

// Literal text of a mask piece, quotes removed.
QString Literal(const QString &s)
{
    QString out;
    QChar quote;
    for (QChar c : s)
    {
        // Only the kind of quote that opened the literal closes it; the other kind is kept as
        // text. An open quote runs to the end.
        if (!quote.isNull())
        {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        }
        else if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else
            out += c;
    }
    return out;
}

// Formats a magnitude; the sign is left to FormatFloat. The mask is written with "." for decimals
// and "," for grouping, and the output swaps them: "R$ ,0.00" with 1234.5 gives the prefix "R$ "
// and "1.234,50".
QString FormatSection(const QString &section, double absValue)
{
    // Locate the digit area: from the first to the last of 0 # . , outside quotes.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i)
    {
        const QChar c = section.at(i);
        if (!quote.isNull())
        {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(','))
        {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section without placeholders is plain text, which lets a zero section print just a dash.
    if (first < 0)
        return Literal(section);
    const QString prefix = Literal(section.left(first));
    const QString suffix = Literal(section.mid(last + 1));
    // Characters between the first and last placeholder that are not placeholders themselves do
    // not reach the output.
    const QString body = section.mid(first, last - first + 1);

    const int point = body.indexOf(QLatin1Char('.'));
    const QString intMask = point < 0 ? body : body.left(point);
    const QString fracMask = point < 0 ? QString() : body.mid(point + 1);
    // One comma anywhere before the point turns grouping on; its position does not matter.
    const bool grouping = intMask.contains(QLatin1Char(','));
    const int minInt = intMask.count(QLatin1Char('0'));
    const int minFrac = fracMask.count(QLatin1Char('0'));
    // "0" demands a decimal and "#" allows one. Rounding uses the total, and the optional zeros
    // are removed below.
    const int maxFrac = minFrac + fracMask.count(QLatin1Char('#'));

    QString intPart, fracPart;
    bool negative = false;
    SplitRounded(absValue, maxFrac, intPart, fracPart, negative);
    // Without a "0" before the point, a lone zero is dropped: "#.00" with 0.5 gives ",50".
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    if (intPart.size() < minInt)
        intPart.prepend(QString(minInt - intPart.size(), QLatin1Char('0')));
    // Stops at minFrac, so "0.0##" prints 2.5 as "2,5" and 2 as "2,0".
    while (fracPart.size() > minFrac && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    QString number = grouping ? Group(intPart) : intPart;
    if (!fracPart.isEmpty())
        number += QLatin1Char(',') + fracPart;
    // The mask "#" with 0 loses both parts above; this keeps the figure from vanishing.
    if (number.isEmpty())
        number = QStringLiteral("0");
    return prefix + number + suffix;
}
} // namespace

// Rounds the decimal digits instead of scaling the double, so 1.005 to 2 places gives 1.01, where
// multiplying by 100 first would fall just below the half and give 1.00.
double RoundHalfAway(double value, int decimals)
{
    QString intPart, fracPart;
    bool negative = false;
    SplitRounded(value, decimals, intPart, fracPart, negative);
    const double r = (intPart + QLatin1Char('.') + fracPart).toDouble();
    return negative ? -r : r;
}

// The mask holds up to three sections, for positive, negative and zero values. A missing or empty
// second or third section falls back on the first, and an empty mask on FloatToStr.
QString FormatFloat(const QString &mask, double value)
{
    if (mask.isEmpty())
        return FloatToStr(value);
    const QStringList sections = SplitSections(mask);
    QString intPart, fracPart;
    bool negative = false;
    // Rounded to the first section's decimals to decide on the zero and negative sections.
    const QString body = sections.at(0);
    const int point = body.indexOf(QLatin1Char('.'));
    int maxFrac = 0;
    if (point >= 0)
        for (int i = point + 1; i < body.size(); ++i)
            if (body.at(i) == QLatin1Char('0') || body.at(i) == QLatin1Char('#'))
                ++maxFrac;
    // Deciding on the rounded value keeps sign and figure in step: with "0.00;(0.00);-", -0.001
    // prints "-" from the zero section, while -5 prints "(5,00)".
    SplitRounded(value, maxFrac, intPart, fracPart, negative);
    const bool isZero = (intPart + fracPart).count(QLatin1Char('0')) == (intPart + fracPart).size();
    if (isZero && sections.size() >= 3 && !sections.at(2).isEmpty())
        return FormatSection(sections.at(2), 0.0);
    // The section receives the absolute value and no minus is added, so a negative section must
    // show the sign itself, for example with parentheses.
    if (negative && sections.size() >= 2 && !sections.at(1).isEmpty())
        return FormatSection(sections.at(1), std::fabs(value));
    const QString text = FormatSection(sections.at(0), std::fabs(value));
    // The minus goes before the whole text, prefix included: "R$ 0.00" with -5 gives "-R$ 5,00".
    return negative ? QLatin1Char('-') + text : text;
}

// With decimals the mask also groups thousands, 2 giving ",0.00"; for 0 or less it is a plain "0"
// without grouping.
QString MaskFromDecimals(int decimals)
{
    if (decimals <= 0)
        return QStringLiteral("0");
    return QStringLiteral(",0.") + QString(decimals, QLatin1Char('0'));
}

// Prints up to 15 significant digits without grouping or an exponent. NaN and infinity give an
// empty text.
QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return QString();
    TDecimal d = ToDecimal(value);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    QString intPart, fracPart;
    // The point lies before the digits: 0.05 is "5" with exponent -1, so one zero is put in front
    // and the result is "0,05".
    if (d.exponent <= 0)
    {
        intPart = QStringLiteral("0");
        fracPart = QString(-d.exponent, QLatin1Char('0')) + d.digits;
    }
    else if (d.exponent >= d.digits.size())
        intPart = d.digits + QString(d.exponent - d.digits.size(), QLatin1Char('0'));
    else
    {
        // The point falls inside the digits: "12345" with exponent 4 splits into "1234" and "5".
        intPart = d.digits.left(d.exponent);
        fracPart = d.digits.mid(d.exponent);
    }
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += intPart;
    if (!fracPart.isEmpty())
        out += QLatin1Char(',') + fracPart;
    return out;
}

namespace
{
// Stored as UTF-8, so the names must be decoded before left(3) cuts them; cutting bytes could
// split an accented letter.
const char *const kMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                               "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
// Starts on Sunday. Qt numbers Monday 1 to Sunday 7, and the remainder by 7 moves Sunday to index
// 0.
const char *const kDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                             "quinta-feira", "sexta-feira",   "sábado"};

QString Pad(int v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}
} // namespace

// Reads the mask as runs of one letter, in either case, where the length of the run picks the
// form. An invalid date gives an empty text.
QString FormatDateTime(const QString &mask, const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool lastWasHour = false;
    int i = 0;
    const int n = mask.size();
    // Measures the run at i without moving it; each branch advances i itself.
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && mask.at(k).toLower() == c)
            ++k;
        return k - i;
    };
    while (i < n)
    {
        const QChar c = mask.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        {
            // Quoted text is copied as it is, and an unclosed quote takes the rest of the mask.
            const int end = mask.indexOf(c, i + 1);
            const int stop = end < 0 ? n : end;
            out += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lc == QLatin1Char('d'))
        {
            const int len = run(lc);
            if (len == 1)
                out += QString::number(date.day());
            else if (len == 2)
                out += Pad(date.day(), 2);
            else if (len == 3)
                out += QString::fromUtf8(kDays[date.dayOfWeek() % 7]).left(3);
            else
                out += QString::fromUtf8(kDays[date.dayOfWeek() % 7]);
            i += len;
            lastWasHour = false;
        }
        else if (lc == QLatin1Char('m'))
        {
            const int len = run(lc);
            // "m" means minutes only right after an hour and in runs of one or two: in "dd/mm/yyyy
            // hh:mm" the first is the month, the second the minutes. "n" means minutes anywhere.
            if (lastWasHour && len <= 2)
                out += len == 1 ? QString::number(time.minute()) : Pad(time.minute(), 2);
            else if (len == 1)
                out += QString::number(date.month());
            else if (len == 2)
                out += Pad(date.month(), 2);
            else if (len == 3)
                out += QString::fromUtf8(kMonths[date.month() - 1]).left(3);
            else
                out += QString::fromUtf8(kMonths[date.month() - 1]);
            i += len;
            lastWasHour = false;
        }
        else if (lc == QLatin1Char('y'))
        {
            const int len = run(lc);
            // One or two letters give the last two digits, 2024 as "24"; three or more give the
            // full year.
            out += len <= 2 ? Pad(date.year() % 100, 2) : Pad(date.year(), 4);
            i += len;
            lastWasHour = false;
        }
        else if (lc == QLatin1Char('h'))
        {
            const int len = run(lc);
            out += len == 1 ? QString::number(time.hour()) : Pad(time.hour(), 2);
            i += len;
            lastWasHour = true;
        }
        else if (lc == QLatin1Char('n'))
        {
            const int len = run(lc);
            out += len == 1 ? QString::number(time.minute()) : Pad(time.minute(), 2);
            i += len;
            lastWasHour = false;
        }
        else if (lc == QLatin1Char('s'))
        {
            const int len = run(lc);
            out += len == 1 ? QString::number(time.second()) : Pad(time.second(), 2);
            i += len;
            lastWasHour = false;
        }
        else if (lc == QLatin1Char('z'))
        {
            const int len = run(lc);
            // Fewer than three letters print the milliseconds without padding, so 7 ms is "7" with
            // "z" and "007" with "zzz".
            out += len >= 3 ? Pad(time.msec(), 3) : QString::number(time.msec());
            i += len;
            lastWasHour = false;
        }
        else
        {
            // Separators and blanks keep an hour pending so "hh:mm" reads minutes.
            out += c;
            ++i;
        }
    }
    return out;
}

// Handles %[-][width][.precision]type with the types s, d, f and n, and %% for a percent sign.
// Arguments are used in order, and surplus ones are ignored.
QString FormatPattern(const QString &pattern, const QVariantList &args)
{
    QString out;
    int next = 0;
    auto take = [&]() -> QVariant {
        if (next >= args.size())
            throw EReportError(QStringLiteral("Formato \"%1\": faltam argumentos.").arg(pattern));
        return args.at(next++);
    };
    // Reads a width or precision and moves i past it. "*" takes the number from the arguments,
    // before the value itself is taken. The result is -1 when nothing is written, which for a
    // width means no padding.
    auto number = [&](int &i) {
        if (i < pattern.size() && pattern.at(i) == QLatin1Char('*'))
        {
            ++i;
            return take().toInt();
        }
        int v = -1;
        while (i < pattern.size() && pattern.at(i).isDigit())
            v = qMax(v, 0) * 10 + pattern.at(i++).digitValue();
        return v;
    };
    for (int i = 0; i < pattern.size(); ++i)
    {
        if (pattern.at(i) != QLatin1Char('%'))
        {
            out += pattern.at(i);
            continue;
        }
        ++i;
        if (i < pattern.size() && pattern.at(i) == QLatin1Char('%'))
        {
            out += QLatin1Char('%');
            continue;
        }
        const bool left = i < pattern.size() && pattern.at(i) == QLatin1Char('-');
        if (left)
            ++i;
        const int width = number(i);
        int precision = -1;
        if (i < pattern.size() && pattern.at(i) == QLatin1Char('.'))
        {
            ++i;
            // A point without digits counts as precision 0, so "%.f" prints no decimals, whereas
            // "%f" prints two.
            precision = qMax(0, number(i));
        }
        if (i >= pattern.size())
            throw EReportError(QStringLiteral("Formato \"%1\" inválido.").arg(pattern));
        const QChar type = pattern.at(i).toLower();
        const QVariant v = take();
        QString piece;
        if (type == QLatin1Char('s'))
            piece = precision >= 0 ? ValueToText(v).left(precision) : ValueToText(v);
        else if (type == QLatin1Char('d'))
        {
            const qlonglong n = v.toLongLong();
            // For whole numbers the precision is a minimum count of digits. The sign is added
            // after the zeros, so "%.3d" with -7 gives "-007".
            piece = QString::number(qAbs(n)).rightJustified(qMax(precision, 0), QLatin1Char('0'));
            if (n < 0)
                piece.prepend(QLatin1Char('-'));
        }
        else if (type == QLatin1Char('f') || type == QLatin1Char('n'))
        {
            const int dec = precision >= 0 ? precision : 2;
            const QString digits = dec > 0 ? QStringLiteral(".") + QString(dec, QLatin1Char('0')) : QString();
            // "n" groups thousands and "f" does not: 1234.5 prints as "1.234,50" or "1234,50".
            piece = FormatFloat((type == QLatin1Char('n') ? QStringLiteral(",0") : QStringLiteral("0")) + digits,
                                v.toDouble());
        }
        else
            throw EReportError(QStringLiteral("Formato \"%1\" inválido.").arg(pattern));
        // The width is a minimum; a longer piece is not cut.
        if (width > piece.size())
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
    }
    return out;
}

bool IsNumeric(const QVariant &value)
{
    // Bool is not listed, so callers that want it to count as a number, such as Num and Compare,
    // test for it themselves.
    switch (value.typeId())
    {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

bool IsDateTime(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
}

QDateTime ToDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    return value.toDateTime();
}

// The common text form behind joins, text comparisons and "%s". Null gives an empty text, and
// floating values get a decimal comma.
QString ValueToText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId())
    {
    case QMetaType::Double:
    case QMetaType::Float: return FloatToStr(value.toDouble());
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return FormatDateTime(QStringLiteral("dd/mm/yyyy"), ToDateTime(value));
    case QMetaType::QDateTime:
    {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is left out, so such a date-time prints like a plain date.
        if (dt.time() == QTime(0, 0))
            return FormatDateTime(QStringLiteral("dd/mm/yyyy"), dt);
        return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt);
    }
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

// Accepts both notations, and a comma decides which: "1.234,56" loses its points and becomes
// 1234.56, while "1.234" without a comma is read as 1.234. Blank text returns false and leaves
// value untouched.
bool TextToFloat(const QString &text, double &value)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    if (s.contains(QLatin1Char(',')))
    {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    value = s.toDouble(&ok);
    return ok;
}
} // namespace ReportFormat
