// Login: the typed login and password must open the user's own role and match one active usuario row.
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "core/unDM.h"
#include "core/unConfigConexao.h"
#include "core/unLogin.h"
#include "core/unSplash.h"
#include "core/uParametro.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class LoginTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        // A database without the schema is enough here: the login reads only a few tables, and the
        // one that may be lacking is created next.
        prepara(bdVazio);
        admin->exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS usuario_empresa (id_usuario integer, id_empresa integer, "
                           "usu_emp_padrao boolean)"));
        // a bare database without the schema installer's group role: PUBLIC stands in for it
        admin->exec(QStringLiteral("GRANT ALL ON usuario, usuario_empresa TO PUBLIC"));
        // Roles belong to the whole PostgreSQL server and not to one database. The process id in
        // their names keeps test programs that run at the same time from touching each other's
        // roles.
        sufixo = QString::number(QCoreApplication::applicationPid());
    }

    // A login role and, when asked, its usuario row.
    QString usuario(const QString &nome, const QString &senha, bool linha, bool ativo = true,
                    const QString &senhaLinha = {})
    {
        const QString login = nome + sufixo;
        // A role can remain from an earlier run that had the same process id, and CREATE ROLE
        // would then fail.
        admin->exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        // CREATE ROLE takes no bound parameters, so the name and password are written into the
        // text. Callers must pass values without quotes.
        admin->exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%2'").arg(login, senha));
        // The server checks the password of the role, the program that of the row. Giving
        // senhaLinha makes the two differ; left empty, both are the same.
        if (linha)
            admin->exec(QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_ativo) "
                                       "VALUES (:id, :nome, :login, md5(:senha), :ativo)"),
                        {{QStringLiteral("id"), ++ultimoId},
                         {QStringLiteral("nome"), QStringLiteral("Usuário ") + nome},
                         {QStringLiteral("login"), login},
                         {QStringLiteral("senha"), senhaLinha.isEmpty() ? senha : senhaLinha},
                         {QStringLiteral("ativo"), ativo}});
        return login;
    }

    int tenta(const QString &login, const QString &senha, QStringList *mensagens)
    {
        TdfmLogin w;
        w.show();
        w.edUser->setText(login);
        w.edSenha->setText(senha);
        // It must exist before the click, because a message box opened inside exec() blocks until
        // somebody answers it.
        TRespostaAutomatica resposta;
        // With zero delay this fires as soon as the event loop of exec() runs, when the window is
        // ready to be accepted or rejected.
        QTimer::singleShot(0, &w, [&w] { w.btnOk->click(); });
        // The result 10 is neither Accepted nor Rejected, so a caller can tell a window that
        // stayed open from one that closed itself. With the window as context, the timer dies with
        // it when exec() ends sooner.
        QTimer::singleShot(300, &w, [&w] {
            if (w.isVisible())
                w.done(QDialog::Rejected + 10); // still open: refused and waiting for another try
        });
        const int r = w.exec();
        *mensagens = resposta.textos;
        return r;
    }

    QString sufixo;
    // The fixture is built anew for each test, so the first usuario row gets id 101. The
    // usuario_empresa rows written by the tests count on that.
    int ultimoId = 100;
};

TEST_F(LoginTest, RightLoginOpensTheUsersRoleOnBothConnections)
{
    const QString login = usuario(QStringLiteral("maria"), QStringLiteral("s3nha"), true);
    admin->exec(QStringLiteral("INSERT INTO usuario_empresa VALUES (101, 4, true)"));
    QStringList msgs;
    // Blanks are put around both the login and the password: neither may keep the user out.
    EXPECT_EQ(tenta(QStringLiteral("  ") + login + QStringLiteral(" "), QStringLiteral(" s3nha "), &msgs),
              QDialog::Accepted);
    EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dm->getUserID(), 101);
    EXPECT_EQ(dm->getUserName(), QStringLiteral("Usuário maria"));
    EXPECT_EQ(dm->getEmpresa(), 4);
    // The server itself is asked who is connected, on each of the two connections, so one left
    // under another role would be found.
    EXPECT_EQ(dm->unConn->exec(QStringLiteral("SELECT current_user")).rows[0][0].toString(), login);
    EXPECT_EQ(dm->unConnAux->exec(QStringLiteral("SELECT current_user")).rows[0][0].toString(), login);
    EXPECT_TRUE(dm->qrLogin->active());
}

TEST_F(LoginTest, RoleWithoutUsuarioRowOrWithAnotherPasswordIsRefused)
{
    const QString semLinha = usuario(QStringLiteral("joao"), QStringLiteral("abc"), false);
    // The role opens with "abc" but the row holds the hash of "xyz": getting into the server is
    // not enough to be logged in.
    const QString outraSenha = usuario(QStringLiteral("ana"), QStringLiteral("abc"), true, true, QStringLiteral("xyz"));
    for (const QString &login : {semLinha, outraSenha})
    {
        SCOPED_TRACE(login.toStdString());
        QStringList msgs;
        EXPECT_NE(tenta(login, QStringLiteral("abc"), &msgs), QDialog::Accepted);
        ASSERT_EQ(msgs.size(), 1);
        EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("Nome ou senha do usuário inválidos.")));
        EXPECT_EQ(dm->getUserID(), 0);
    }
}

TEST_F(LoginTest, WrongPasswordIsRefusedAndClearsThePassword)
{
    const QString login = usuario(QStringLiteral("pedro"), QStringLiteral("certa"), true);
    TdfmLogin w;
    w.show();
    w.edUser->setText(login);
    w.edSenha->setText(QStringLiteral("errada"));
    TRespostaAutomatica resposta;
    // The handler is called directly and not through tenta(), whose window is gone on return; here
    // the fields have to be read afterwards.
    w.btnOkClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.titulos[0], QStringLiteral("Login não autorizado"));
    EXPECT_TRUE(w.edSenha->text().isEmpty());
    EXPECT_EQ(w.edUser->text(), login);
}

TEST_F(LoginTest, InactiveUserIsStopped)
{
    const QString login = usuario(QStringLiteral("inativo"), QStringLiteral("abc"), true, false);
    QStringList msgs;
    // Rejected, and not the 10 of a window still waiting: an inactive user gets no second try.
    EXPECT_EQ(tenta(login, QStringLiteral("abc"), &msgs), QDialog::Rejected);
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("Você está cadastrado no sistema mas não possui autorização")));
    EXPECT_FALSE(dm->unConn->connected());
}

TEST_F(LoginTest, UserWithoutDefaultCompanyIsWarnedAndLoggedIn)
{
    const QString login = usuario(QStringLiteral("semempresa"), QStringLiteral("abc"), true);
    // Two companies and neither is the default. The login goes on with company 1, which is not one
    // of the two, so no row is picked in place of a default.
    admin->exec(QStringLiteral("INSERT INTO usuario_empresa VALUES (101, 2, false), (101, 3, false)"));
    QStringList msgs;
    EXPECT_EQ(tenta(login, QStringLiteral("abc"), &msgs), QDialog::Accepted);
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("Usuário não tem empresa padrão selecionada")));
    EXPECT_EQ(dm->getEmpresa(), 1);
}

TEST_F(LoginTest, TheSplashAndTheLoginEachNameTheProgramAfterTheTitles)
{
    // Both windows set the one display name of the application, so the last one built decides. The
    // two names differ in capitals, which is how the checks tell them apart.
    TdfmSplash splash;
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("KIVO Sistemas"));
    TdfmLogin w;
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("KIVO SISTEMAS"));
}

// The server takes the login's first connection and refuses the second (the role may hold one): the connection
// window tells why and nobody is logged in; the program goes on.
TEST_F(LoginTest, ARefusedSecondConnectionShowsTheConnectionWindow)
{
    const QString login = usuario(QStringLiteral("limitado"), QStringLiteral("abc"), true);
    admin->exec(QStringLiteral("INSERT INTO usuario_empresa VALUES (101, 4, true)"));
    admin->exec(QStringLiteral("ALTER ROLE \"%1\" CONNECTION LIMIT 1").arg(login));
    QString erro;
    // The text is copied out while the window is open. Rejecting it lets the login return.
    TRespostaModal<TdfmConfigConexao> janela([&erro](TdfmConfigConexao *d) {
        erro = d->mmErro->toPlainText();
        d->reject();
    });
    QStringList msgs;
    EXPECT_EQ(tenta(login, QStringLiteral("abc"), &msgs), QDialog::Rejected);
    EXPECT_EQ(janela.vistas, 1);
    // The server words its errors in its own language, so both the English and the Portuguese stem
    // are accepted.
    EXPECT_TRUE(erro.contains(QStringLiteral("connection"), Qt::CaseInsensitive) ||
                erro.contains(QStringLiteral("conex"), Qt::CaseInsensitive))
        << erro.toStdString();
    EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dm->getUserID(), 0);
    // The first connection did open; it must be closed again and not left under the role of a user
    // who is not logged in.
    EXPECT_FALSE(dm->unConn->connected());
}
