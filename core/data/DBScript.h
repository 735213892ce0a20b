// DBScript: a multi-statement script run as one unit (undone whole on failure).
#pragma once

#include "core/data/DBConnection.h"

class TDBScript
{
public:
    explicit TDBScript(TDBConnection *connection = nullptr) : fConnection(connection) {}
    void setConnection(TDBConnection *c) { fConnection = c; }
    void setSQL(const QString &sql) { fSql = sql; }
    QString sql() const { return fSql; }

    // Outside a transaction the script is one of its own; inside the caller's it runs under a savepoint, so a
    // failure undoes the script alone and the caller's guard decides the rest.
    void execute();

private:
    TDBConnection *fConnection;
    QString fSql;
};
