// AtualizacaoMonitorTest: KivoMonitor, run as the real program from an installation folder of the test's own,
// finds a newer version of itself in the update store, installs it through the copier and restarts once.
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "app/tests/ProgramaMonitorTeste.h"
#include "testing/Arquivos.h"
#include "testing/DMTeste.h"
#include "testing/PublicadorTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace
{
using kivotest::LerArquivo;
using kivotest::PublicadorTeste;

class AtualizacaoMonitorTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
    }

    // A store row, as the updater leaves it after a receipt.
    void guarda(const QString &nome, const QString &versao, const QByteArray &conteudo)
    {
        admin->exec(QStringLiteral("INSERT INTO atualizador.arquivos (arq_nome_arquivo, arq_arquivo, arq_versao) "
                                   "VALUES (:n, :b, :v)"),
                    {{QStringLiteral("n"), nome}, {QStringLiteral("b"), conteudo}, {QStringLiteral("v"), versao}});
    }
    void guardaAssinado(const QString &nome, const QString &versao, const QByteArray &conteudo)
    {
        guarda(nome, versao, conteudo);
        guarda(nome + QStringLiteral(".sig"), QStringLiteral("0.0.0.0"),
               QByteArray::fromStdString(PublicadorTeste().assinatura(conteudo.toStdString())));
    }
};

TEST_F(AtualizacaoMonitorTest, VersaoMaisVelhaInstalaANovaEReiniciaUmaVez)
{
    const QDir pasta(dir.path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIVO_MONITOR), pasta.filePath(QStringLiteral("KivoMonitor"))));
    TParametro p;
    p.gravarChave(QStringLiteral("Atualizacao"), QStringLiteral("CertificadoPublicador"),
                  QString::fromStdString(PublicadorTeste().certificado()));
    p.gravarChave(QStringLiteral("Atualizacao"), QStringLiteral("IntervaloCopiaMs"), QStringLiteral("100"));
    p.gravarChave(QStringLiteral("Atualizacao"), QStringLiteral("EsperaCopiaMs"), QStringLiteral("10"));

    // The new monitor counts its own starts.
    const QByteArray novo = "#!/bin/sh\necho iniciado >> \"$(dirname \"$0\")/inicios\"\n";
    ASSERT_NE(GetBuildInfo(), QStringLiteral("9.9.9.9"));
    guardaAssinado(QStringLiteral("kivomonitor"), QStringLiteral("9.9.9.9"), novo);
    guardaAssinado(QStringLiteral("kivoexecutavel"), GetBuildInfo(),
                   QByteArray::fromStdString(LerArquivo(KIVO_EXECUTAVEL)));

    QTemporaryDir privada;
    QProcess monitor;
    // A pipe, as from a terminal or a service: the copier the monitor starts outlives its reader.
    PreparaProgramaMonitor(monitor, pasta.filePath(QStringLiteral("KivoMonitor")), pasta.path(), privada.path());
    monitor.start();
    ASSERT_TRUE(monitor.waitForFinished(60000));
    const std::string saida = monitor.readAll().toStdString();
    monitor.close();

    const QString inicios = pasta.filePath(QStringLiteral("inicios"));
    for (int i = 0; i < 600 && !QFile::exists(inicios); ++i)
        QThread::msleep(50);
    QThread::msleep(500); // a second start would have come by now
    ASSERT_TRUE(QFile::exists(inicios))
        << saida << pasta.entryList(QDir::AllEntries | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(LerArquivo(inicios.toStdString()), "iniciado\n") << saida;
    EXPECT_EQ(LerArquivo(pasta.filePath(QStringLiteral("KivoMonitor")).toStdString()), novo.toStdString());
    EXPECT_EQ(LerArquivo(pasta.filePath(QStringLiteral("KivoExecutavel")).toStdString()), LerArquivo(KIVO_EXECUTAVEL));
}
} // namespace
