// TestDatabase: each test program gets its own fresh LATIN1 database in the throwaway cluster.
#pragma once

#include "core/data/DBConnection.h"
#include "testing/QtPrinters.h"

#include <memory>

struct TTestServer
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    QString superUser;
    QString password; // of the superuser and of the role admin
    bool available() const { return port > 0; }
};

// The cluster started by the kivo_db fixture; port 0 when it is not running.
const TTestServer &TestServer();

// Name of this program's database, created on first use (template0, LATIN1, C locale).
QString TestDatabaseName();

// A fresh connection to this program's database as `admin`.
std::unique_ptr<TDBConnection> TestConnection(const QString &name = QStringLiteral("teste"));

// Drops and recreates this program's database (for tests that need an empty one).
void RecreateTestDatabase();

// Name of the database that holds the whole installed schema (made once per test run by the kivo_schema fixture).
QString SchemaTemplateName();
// This program's database as a fresh copy of that one; then TestConnection() reaches it.
void RecreateTestDatabaseWithSchema();

// Two actors released together: a pause of `seconds` in each row of the statements the trigger clause `when`
// names ("AFTER UPDATE ON caixa FOR EACH ROW WHEN (...)") holds the first actor inside its write, and the second
// starts once WaitForPause sees it there. One pause at a time; DropPause takes it off `table`.
void AddPause(TDBConnection &c, const QString &when, double seconds = 0.4);
void DropPause(TDBConnection &c, const QString &table);
// Whether another connection of this database is inside a pause now.
bool InPause(TDBConnection &c);
// Waits on `c` until another connection of this database is inside a pause; false after 20 s.
bool WaitForPause(TDBConnection &c);

// Skips the test when no server is running, but fails under CI (CI=true), where it must be there.
#define KIVO_REQUIRE_DATABASE()                                                                                        \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!TestServer().available())                                                                                 \
        {                                                                                                              \
            if (qEnvironmentVariableIsSet("CI"))                                                                       \
                FAIL() << "PostgreSQL de teste ausente (fixture kivo_db)";                                             \
            GTEST_SKIP() << "PostgreSQL de teste ausente";                                                             \
        }                                                                                                              \
    } while (0)
