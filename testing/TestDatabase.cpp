// TestDatabase: the fixture cluster and this program's database.
#include "testing/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{
QString readLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readLine()).trimmed();
}

std::unique_ptr<TDBConnection> adminConnection(const QString &database)
{
    const TTestServer &s = TestServer();
    auto c = std::make_unique<TDBConnection>(QStringLiteral("teste_admin"));
    c->setServer(s.host);
    c->setPort(s.port);
    c->setDatabase(database);
    c->setUsername(s.superUser);
    c->setPassword(s.password);
    c->connect();
    return c;
}

bool gCreated = false;
// Kept apart from TestDatabaseName(): at exit the application object that names the program is gone.
std::string gCreatedName;

// Every test program copies the whole schema; a suite of thousands left behind would fill the disk.
void dropCreatedDatabase()
{
    if (gCreatedName.empty())
        return;
    try
    {
        auto c = adminConnection(QStringLiteral("postgres"));
        c->exec(
            QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(QString::fromStdString(gCreatedName)));
    }
    catch (...)
    {
        // the cluster may be gone already; its stop removes everything
    }
}

void rememberCreated(const QString &name)
{
    if (gCreatedName.empty())
        std::atexit(dropCreatedDatabase);
    gCreatedName = name.toStdString();
    gCreated = true;
}
} // namespace

const TTestServer &TestServer()
{
    static const TTestServer server = [] {
        TTestServer s;
        // The cluster of this CTest run: the folder test-db.sh made for the run (named by the ctest process, the
        // parent of every test), or the one KIVO_TESTDB names (a program run by hand or by a test). Children
        // reach the same one.
        QString dir = qEnvironmentVariable("KIVO_TESTDB");
        if (dir.isEmpty())
        {
            dir = QStringLiteral(KIVO_TEST_DB_DIR "/run-%1").arg(qint64(getppid()));
            qputenv("KIVO_TESTDB", dir.toLocal8Bit());
        }
        s.port = readLine(dir + QStringLiteral("/port")).toInt();
        s.superUser = readLine(dir + QStringLiteral("/user"));
        s.password = readLine(dir + QStringLiteral("/password"));
        return s;
    }();
    return server;
}

QString TestDatabaseName()
{
    QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    exe.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral("t_%1_%2").arg(exe).arg(QCoreApplication::applicationPid());
}

void RecreateTestDatabase()
{
    auto c = adminConnection(QStringLiteral("postgres"));
    const QString name = TestDatabaseName();
    c->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
    c->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C'")
                .arg(name));
    rememberCreated(name);
}

QString SchemaTemplateName()
{
    return QStringLiteral("kivo_modelo");
}

void RecreateTestDatabaseWithSchema()
{
    auto c = adminConnection(QStringLiteral("postgres"));
    const QString name = TestDatabaseName();
    c->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
    c->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE %2").arg(name, SchemaTemplateName()));
    rememberCreated(name);
}

std::unique_ptr<TDBConnection> TestConnection(const QString &name)
{
    if (!gCreated)
        RecreateTestDatabase();
    const TTestServer &s = TestServer();
    auto c = std::make_unique<TDBConnection>(name);
    c->setServer(s.host);
    c->setPort(s.port);
    c->setDatabase(TestDatabaseName());
    c->setUsername(QStringLiteral("admin"));
    c->setPassword(s.password);
    c->connect();
    return c;
}

void AddPause(TDBConnection &c, const QString &when, double seconds)
{
    c.exec(QStringLiteral("CREATE OR REPLACE FUNCTION teste_pausa() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(%1); "
                          "RETURN NULL; END; $$ LANGUAGE plpgsql")
               .arg(seconds));
    c.exec(QStringLiteral("CREATE TRIGGER teste_pausa %1 EXECUTE FUNCTION teste_pausa()").arg(when));
}

void DropPause(TDBConnection &c, const QString &table)
{
    c.exec(QStringLiteral("DROP TRIGGER IF EXISTS teste_pausa ON %1").arg(table));
}

bool InPause(TDBConnection &c)
{
    return !c.exec(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND pid <> "
                                  "pg_backend_pid() AND datname = current_database()"))
                .isEmpty();
}

bool WaitForPause(TDBConnection &c)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000)
    {
        if (InPause(c))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}
