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
