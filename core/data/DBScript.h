// DBScript: a multi-statement script run in a transaction of its own (rolled back whole on failure).
#pragma once

#include "core/data/DBConnection.h"

class TDBScript
{
public:
    explicit TDBScript(TDBConnection *connection = nullptr) : fConnection(connection) {}
    void setConnection(TDBConnection *c) { fConnection = c; }
    void setSQL(const QString &sql) { fSql = sql; }
    QString sql() const { return fSql; }

    // Commits what the connection holds open first, so the script's fate is its own.
    void execute();

private:
    TDBConnection *fConnection;
    QString fSql;
};
