// ReportError: the exception of the report engine; messages are Portuguese and shown as they are.
#pragma once

#include <QString>
#include <stdexcept>

class EReportError : public std::runtime_error
{
public:
    explicit EReportError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
