// InicioMonitorTest: KivoMonitor as the run command leaves it, the real program in the build's monitor folder with
// no settings of its own and KivoZunt's settings, which the run command writes, in the app folder beside it.
#include "app/tests/ProgramaMonitorTeste.h"
#include "monitor/unMonitorKivo.h"
#include "testing/DMTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace
{
class InicioMonitorTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema, false);
    }
};

// Started so, it finds the database of KivoZunt's settings and connects to it under the monitor's account, and it
// stays up instead of leaving at once.
TEST_F(InicioMonitorTest, FindsKivoZuntsDatabaseAndConnectsAsTheMonitor)
{
    const QDir raiz(dir.path());
    ASSERT_TRUE(raiz.mkpath(QStringLiteral("monitor")) && raiz.mkpath(QStringLiteral("app")));
    // The fixture wrote the settings beside the test; they go where the run command keeps KivoZunt's.
    ASSERT_TRUE(QFile::rename(raiz.filePath(QStringLiteral("kivozunt.ini")),
                              raiz.filePath(QStringLiteral("app/kivozunt.ini"))));
    const QString programa = raiz.filePath(QStringLiteral("monitor/KivoMonitor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIVO_MONITOR), programa));
    const QString conexoes = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                            "AND usename = '%1'")
                                 .arg(MonitorUserName());
    ASSERT_EQ(conta(conexoes), 0);

    QTemporaryDir privada;
    QProcess monitor;
    PreparaProgramaMonitor(monitor, programa, raiz.filePath(QStringLiteral("monitor")), privada.path());
    monitor.start();
    ASSERT_TRUE(monitor.waitForStarted(10000));
    for (int i = 0; i < 600 && monitor.state() == QProcess::Running && conta(conexoes) == 0; ++i)
        QThread::msleep(100);
    const int conectado = conta(conexoes);
    const bool rodando = monitor.state() == QProcess::Running;
    monitor.terminate();
    if (!monitor.waitForFinished(10000))
    {
        monitor.kill();
        monitor.waitForFinished(5000);
    }
    const std::string saida = monitor.readAll().toStdString();
    EXPECT_TRUE(rodando) << "the monitor left at once:\n" << saida;
    EXPECT_GT(conectado, 0) << saida;
}
} // namespace
