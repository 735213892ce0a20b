// Readable QString/QByteArray/QVariant in GoogleTest failure messages.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <ostream>

// GoogleTest finds these overloads by argument type when it prints a value; a QVariant shows its
// type too, so an int 5 reads int(5).
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.toStdString() << '"';
}
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}
