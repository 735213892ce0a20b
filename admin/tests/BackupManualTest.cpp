// Manual backup: the real pg_dump against the test cluster, the password kept out of arguments and files.
#include "admin/unBackupManual.h"

#include "core/uIniFile.h"
#include "core/uParametro.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QEvent>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

class BackupManualTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        ASSERT_TRUE(destino.isValid());
        admin->exec(QStringLiteral("CREATE SCHEMA outro"));
        admin->exec(QStringLiteral("CREATE TABLE outro.fora (x integer)"));
        admin->exec(QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181', emp_ativa = true WHERE id = 1"));
        senha(TestServer().password);
        login(true);
    }
    void senha(const QString &s)
    {
        TIniFile(TParametro::ArquivoIni())
            .writeString(QStringLiteral("Instalacao"), QStringLiteral("SenhaPadraoAdministrador"), s);
    }
    void login(bool master)
    {
        admin->exec(QStringLiteral("UPDATE usuario SET usr_master = %1 WHERE id = (SELECT min(id) FROM usuario)")
                        .arg(master ? QStringLiteral("true") : QStringLiteral("false")));
        dm->qrLogin->close();
        dm->qrLogin->setSQL(QStringLiteral("SELECT * FROM usuario WHERE id = (SELECT min(id) FROM usuario)"));
        dm->qrLogin->open();
    }
    QString backup()
    {
        TdfmBackupManual w;
        w.show();
        w.txtCaminho->setText(destino.path());
        return w.btnSalvarClick();
    }
    QTemporaryDir destino;
};

TEST_F(BackupManualTest, SoOSchemaPublicESemSenhaEmArgumentoOuArquivo)
{
    const QStringList args = TdfmBackupManual::ArgumentosPgDump(QStringLiteral("/tmp/x.backup"), false);
    EXPECT_FALSE(args.join(QLatin1Char(' ')).contains(TestServer().password));
    // A temporary folder of this test alone, to see what the backup leaves in it.
    QTemporaryDir temporaria;
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));

    TRespostaAutomatica resposta;
    const QString arquivo = backup();
    ASSERT_FALSE(arquivo.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Backup realizado com sucesso!")});
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("11222333000181_")));
    qputenv("TMPDIR", tmpAnterior);
    EXPECT_EQ(QDir(temporaria.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    QProcess lista;
    lista.start(QDir(TdfmBackupManual::PastaPgDump()).filePath(QStringLiteral("pg_restore")),
                {QStringLiteral("-l"), arquivo});
    ASSERT_TRUE(lista.waitForFinished(60000));
    ASSERT_EQ(lista.exitCode(), 0) << lista.readAllStandardError().toStdString();
    const QString toc = QString::fromUtf8(lista.readAllStandardOutput());
    EXPECT_TRUE(toc.contains(QStringLiteral("TABLE public empresa ")));
    EXPECT_FALSE(toc.contains(QStringLiteral(" outro "))) << "schema outro no backup";
}

TEST_F(BackupManualTest, SenhaErradaNuncaDizSucesso)
{
    senha(QStringLiteral("errada"));
    TRespostaAutomatica resposta;
    EXPECT_TRUE(backup().isEmpty());
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(
        resposta.textos[0].startsWith(QStringLiteral("Ocorreram erros ao realizar o backup. Backup NÃO realizado!")));
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("password"))) << resposta.textos[0].toStdString();
    EXPECT_FALSE(resposta.textos[0].contains(QStringLiteral("sucesso")));
}

TEST_F(BackupManualTest, RecusadoSemMasterOuSemPasta)
{
    {
        login(false);
        TRespostaAutomatica resposta;
        EXPECT_TRUE(backup().isEmpty());
        EXPECT_EQ(resposta.textos,
                  QStringList{QStringLiteral("Somente usuários master podem realizar o backup manual.")});
    }
    login(true);
    TdfmBackupManual w;
    w.show();
    w.txtCaminho->setText(destino.filePath(QStringLiteral("nao-existe")));
    TRespostaAutomatica resposta;
    EXPECT_TRUE(w.btnSalvarClick().isEmpty());
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Diretório de destino inválido, backup não efetuado!")});
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());
}

namespace
{
// A slow screen: each posted event takes a while to handle, lets the events that came meanwhile through and posts
// the next, so that a program's end is likely to be noticed while events are handled rather than while the
// window waits.
class TTelaLenta : public QObject
{
public:
    TTelaLenta() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // A handler that takes a while and lets other events through, as the window's own log does.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QCoreApplication::processEvents();
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }
};
} // namespace

// A pg_dump that writes its file and ends soon, while events are being handled: the backup is reported done and
// the window returns instead of waiting for ever.
TEST_F(BackupManualTest, APgDumpThatEndsWhileEventsAreHandledIsWaitedFor)
{
    QTemporaryDir ferramentas;
    ASSERT_TRUE(ferramentas.isValid());
    const QString programa = QDir(ferramentas.path()).filePath(QStringLiteral("pg_dump"));
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file follows "-f".
        f.write("#!/bin/sh\nwhile [ $# -gt 0 ]; do [ \"$1\" = -f ] && printf dump > \"$2\"; shift; done\n"
                "sleep 0.2\nexit 0\n");
    }
    QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TIniFile(TParametro::ArquivoIni())
        .writeString(QStringLiteral("Backup"), QStringLiteral("PastaFerramentas"), ferramentas.path());
    // The window must come back: a wait that missed the end would never return.
    std::mutex m;
    std::condition_variable fim;
    bool voltou = false;
    std::thread vigia([&] {
        std::unique_lock<std::mutex> l(m);
        if (!fim.wait_for(l, std::chrono::seconds(30), [&] { return voltou; }))
        {
            std::fprintf(stderr, "the manual backup never returned\n");
            std::_Exit(1);
        }
    });
    QStringList arquivos, textos;
    {
        TTelaLenta tela;
        for (int vez = 0; vez < 3; ++vez)
        {
            TRespostaAutomatica resposta;
            arquivos << backup();
            textos << resposta.textos;
            QFile(arquivos.last()).remove();
        }
    }
    {
        std::lock_guard<std::mutex> l(m);
        voltou = true;
    }
    fim.notify_one();
    vigia.join();
    TIniFile(TParametro::ArquivoIni())
        .writeString(QStringLiteral("Backup"), QStringLiteral("PastaFerramentas"), QString());
    EXPECT_EQ(textos, QStringList(3, QStringLiteral("Backup realizado com sucesso!")));
    for (const QString &a : arquivos)
        EXPECT_TRUE(a.endsWith(QStringLiteral(".backup"))) << a.toStdString();
}
