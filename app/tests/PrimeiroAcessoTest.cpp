// A new shop owner's first log-in, as the run command sets the installation up: scripts/local-db.sh creates the
// private cluster and has KivoZunt write the settings, the first start opens the maintenance window whose
// "Estrutura (Tabelas e Campos)" builds the structure, and the second start logs in as admin with the password the
// script printed (or with the installation's own administrator password, when the settings name one).
#include "app/tests/PrimeiroInicio.h"
#include "app/uProgramaKivoZunt.h"
#include "core/schema/unBancoDados.h"
#include "core/unDM.h"
#include "core/unLogin.h"
#include "core/uParametro.h"
#include "testing/Arquivos.h"
#include "testing/RespostaAutomatica.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QString raiz = QStringLiteral(KIVO_RAIZ_PROJETO);
}

class PrimeiroAcessoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Run as root the script gives the cluster to the postgres account, which must reach it.
        ::chmod(dir.path().toLocal8Bit().constData(), 0755);
        programa = dir.filePath(QStringLiteral("programa"));
        ASSERT_TRUE(QDir().mkpath(programa));
        // The program as the build leaves it: KivoZunt with the reference data beside it. The settings file is
        // written beside the running program, so the program itself is here, not a link to it.
        const QString destino = QDir(programa).filePath(QStringLiteral("KivoZunt"));
        if (::link(KIVO_PROGRAMA_KIVOZUNT, destino.toLocal8Bit().constData()) != 0)
        {
            ASSERT_TRUE(QFile::copy(QStringLiteral(KIVO_PROGRAMA_KIVOZUNT), destino));
        }
        ASSERT_TRUE(
            QFile::link(raiz + QStringLiteral("/core/schema/data"), QDir(programa).filePath(QStringLiteral("dados"))));
        ambiente = "KIVO_LOCAL_DB_DIR=" + kivotest::Citar(dir.filePath(QStringLiteral("kivo")).toStdString()) + " ";
        setPastaPrograma(programa);
        EtapasInicio() = TEtapasInicio();
        encerraPadrao = TdfmBancoDados::EncerraPrimeiraInstalacao();
        TdfmBancoDados::EncerraPrimeiraInstalacao() = [this] { ++encerrou; };
        RegistraKivoZunt();
    }
    void TearDown() override
    {
        delete dfmBancoDados.data();
        delete dm;
        DM = nullptr;
        if (encerraPadrao)
            TdfmBancoDados::EncerraPrimeiraInstalacao() = encerraPadrao;
        EtapasInicio() = TEtapasInicio();
        setPastaPrograma(QString());
        if (criou)
            kivotest::Executar(ambiente + "bash " + kivotest::Citar((raiz + "/scripts/local-db.sh").toStdString()) +
                               " stop");
    }

    // The run command's set-up: the script creates the cluster and tells the password once, in the file
    // KIVO_SENHA_NOVA names.
    QString criaBancoLocal()
    {
        const QString aviso = dir.filePath(QStringLiteral("senha.txt"));
        std::string saida;
        const int status =
            kivotest::Executar(ambiente + "KIVO_SENHA_NOVA=" + kivotest::Citar(aviso.toStdString()) + " bash " +
                                   kivotest::Citar((raiz + "/scripts/local-db.sh").toStdString()) + " start " +
                                   kivotest::Citar(programa.toStdString()),
                               &saida);
        criou = true;
        EXPECT_EQ(status, 0) << saida;
        QFile f(aviso);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << saida;
        const QString texto = QString::fromUtf8(f.readAll());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("banco de dados local\\): (\\S+)\\n")).match(texto);
        EXPECT_TRUE(m.hasMatch()) << texto.toStdString();
        return m.captured(1);
    }

    // The first start on the empty database, and the structure run of the maintenance window it opens.
    void primeiraInstalacao() { EstruturaDaPrimeiraInstalacao(dm, encerrou); }

    // A later start, with the login window as the user fills it; the dialog's result and what it showed.
    int entra(const QString &senha, QStringList *mensagens)
    {
        dm = new TDM;
        DM = dm;
        dm->bootstrap();
        EXPECT_FALSE(dm->primeiraInstalacao);
        TdfmLogin login;
        login.edUser->setText(QStringLiteral("admin"));
        login.edSenha->setText(senha);
        TRespostaAutomatica resposta;
        login.btnOkClick();
        *mensagens = resposta.textos;
        const int r = login.result();
        delete dm;
        dm = nullptr;
        DM = nullptr;
        return r;
    }

    QTemporaryDir dir;
    QString programa;
    std::string ambiente;
    bool criou = false;
    TDM *dm = nullptr;
    int encerrou = 0;
    std::function<void()> encerraPadrao;
};

TEST_F(PrimeiroAcessoTest, TheOwnerLogsInWithThePasswordTheSetUpPrinted)
{
    const QString senha = criaBancoLocal();
    ASSERT_EQ(senha.size(), 16);
    ASSERT_NO_FATAL_FAILURE(primeiraInstalacao());
    QStringList mensagens;
    EXPECT_EQ(entra(senha, &mensagens), QDialog::Accepted) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_NE(entra(senha.left(15), &mensagens), QDialog::Accepted) << "the whole password is the one that opens";
}

TEST_F(PrimeiroAcessoTest, TheInstallationsOwnAdministratorPasswordOpensTheServerRoleToo)
{
    const QString senha = criaBancoLocal();
    // The installer's key, set by hand in the settings file before the first start.
    const QString propria = QStringLiteral("Loja-Nova#2027");
    TParametro().getArquivoIni()->writeString(QStringLiteral("Instalacao"), QStringLiteral("SenhaPadraoAdministrador"),
                                              propria);
    ASSERT_NO_FATAL_FAILURE(primeiraInstalacao());
    QStringList mensagens;
    EXPECT_EQ(entra(propria, &mensagens), QDialog::Accepted) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_NE(entra(senha, &mensagens), QDialog::Accepted) << "the printed one no longer opens the role admin";
}
