// SeedCsv: the reader of the seed sets' data files (RFC 4180).
//
// Fields are separated by commas; a field that begins with a double quote runs to the next lone double quote
// and may hold commas, doubled quotes ("" for ") and line breaks. Records end at CRLF, LF or a lone CR. A record
// that is one empty field (a blank line) is no record. The reader reports instead of raising: a quoted field
// still open at the end of the text is refused with the line it began on.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct TCsvRecord
{
    int line = 0; // the line of the text (from 1) where the record begins
    QStringList fields;
};

// The records of a whole file's text; on a fault, empty with *erro set ("linha 12: aspas sem fechamento").
QVector<TCsvRecord> LeRegistrosCsv(const QString &text, QString *erro);
