// unDmNfeConversao: conversions between the engine's values (UTF-8 text, TDateTime) and the program side's.
#pragma once

#include "base/DateTime.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string>

// A TDateTime of the engine as a QDateTime; 0 (no date) gives an invalid one.
inline QDateTime DataHoraQt(TDateTime t)
{
    if (t.value() == 0)
        return QDateTime();
    int a, m, d, h, mi, s, ms;
    DecodeDateTime(t, a, m, d, h, mi, s, ms);
    return QDateTime(QDate(a, m, d), QTime(h, mi, s));
}
// A QDateTime as the engine's TDateTime; an invalid one gives now.
inline TDateTime DataHoraDFe(const QDateTime &dt)
{
    const QDateTime v = dt.isValid() ? dt : QDateTime::currentDateTime();
    return EncodeDateTime(v.date().year(), v.date().month(), v.date().day(), v.time().hour(), v.time().minute(),
                          v.time().second());
}
inline QString TextoQt(const std::string &s)
{
    return QString::fromStdString(s);
}
inline QByteArray BytesDe(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}
