// SeedCsv: the reader of the seed sets' data files (RFC 4180).
#include "core/schema/SeedCsv.h"

// Scans the text once, character by character, and returns its records. Commas and line ends
// outside quotes close fields and records through two lambdas that share rec and field; inside
// quotes they are plain text. *erro is written only on a fault, so a caller that clears it first
// can tell an empty file from a refused one.
QVector<TCsvRecord> LeRegistrosCsv(const QString &text, QString *erro)
{
    QVector<TCsvRecord> out;
    TCsvRecord rec;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool fieldQuoted = false; // the current field began with a quote, so it exists even when empty
    int line = 1;
    int quoteLine = 0;
    rec.line = 1;
    const int n = text.size();
    int i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;

    const auto endField = [&] {
        rec.fields << field;
        field.clear();
        fieldQuoted = false;
    };
    const auto endRecord = [&](int nextLine) {
        // Tested before endField, which adds a field and clears fieldQuoted. A line holding only
        // "" is therefore kept as one empty field, while a bare line break is dropped.
        const bool blank = rec.fields.isEmpty() && field.isEmpty() && !fieldQuoted;
        endField();
        if (!blank)
            out << rec;
        rec = TCsvRecord();
        rec.line = nextLine;
    };

    for (; i < n; ++i)
    {
        const QChar c = text[i];
        if (quoted)
        {
            if (c == QLatin1Char('"'))
            {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"'))
                {
                    field += c;
                    ++i;
                }
                else
                    quoted = false;
                continue;
            }
            // A CRLF inside quotes is counted at its LF, so it adds one line, not two.
            if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !(i + 1 < n && text[i + 1] == QLatin1Char('\n'))))
                ++line;
            field += c;
        }
        else if (c == QLatin1Char('"') && field.isEmpty() && !fieldQuoted)
        {
            quoted = fieldQuoted = true;
            quoteLine = line;
        }
        else if (c == QLatin1Char(','))
            endField();
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            ++line;
            endRecord(line);
        }
        else
            field += c;
    }
    if (quoted)
    {
        if (erro)
            *erro = QStringLiteral("linha %1: aspas sem fechamento").arg(quoteLine);
        return {};
    }
    // Closes a last record that has no line end; "a," gives two fields, the second empty.
    if (!rec.fields.isEmpty() || !field.isEmpty() || fieldQuoted)
        endRecord(line);
    return out;
}
