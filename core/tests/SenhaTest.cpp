// Supervisor authorisation and password change on the installed schema.
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "core/unTrocaSenha.h"
#include "core/unConferenciaDePermissao.h"

#include <QCoreApplication>
#include <QLineEdit>

// Fills in the supervisor and password windows as a clerk would, on a test database, and checks
// the messages, the dialog result and what is left in the tables and on the server. SetUp logs in
// user 1 and creates an ordinary user, 9501, both as a server role and as a usuario row, with its
// general permissions refused. confere and altera type the values, confirm and return the messages
// shown. The tests vary the typed values, the stored rights and the user logged in.
class SenhaTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        // Roles belong to the whole server, not to one database, so the process id keeps test runs
        // going on at the same time from using the same name.
        comum = QStringLiteral("comum") + QString::number(QCoreApplication::applicationPid());
        // Removes a role left behind by a run that stopped before its TearDown, as CREATE ROLE
        // fails on an existing name.
        admin->exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(comum));
        admin->exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'velha'").arg(comum));
        // The person comes first because the user row refers to it, and the permission rows come
        // last because they refer to the user. Their ids are offset by 990000, so permission 161
        // gets row 990161.
        admin->execScript(QStringLiteral("INSERT INTO pessoa (id, pes_nome) VALUES (57, 'VENDEDOR 57');"
                                         "INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master, "
                                         "id_pessoa) VALUES (9501, 'COMUM', '%1', "
                                         "md5('velha'), false, 57);"
                                         "INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) "
                                         "SELECT 990000 + p.id, 9501, p.id, "
                                         "'FALSE' FROM permissao p WHERE p.per_geral")
                              .arg(comum));
    }
    void TearDown() override
    {
        // Dropping a database does not drop roles, so this one is removed by name before the base
        // class tears down the rest.
        admin->exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(comum));
        TTesteComDM::TearDown();
    }
    // The supervisor window answered with that login and password; the messages shown.
    QStringList confere(TdfmConferenciaDePermissao &w, int permissao, const QString &login, const QString &senha)
    {
        w.vpermissao = permissao;
        // The window adds this text to its own refusal, as the first test expects.
        w.Alerta = QStringLiteral("Você não possui permissão para essa ação!");
        w.show();
        w.edLogin->setText(login);
        w.edSenha->setText(senha);
        // Created just before the click, so the list holds only what confirming shows.
        TRespostaAutomatica resposta;
        w.btnConfirmarClick();
        return resposta.textos;
    }
    QStringList altera(TdfmTrocaSenha &w, const QString &login, const QString &atual, const QString &nova,
                       const QString &confirma)
    {
        w.show();
        w.edUser->setText(login);
        w.edSenha->setText(atual);
        w.edSenhaNova->setText(nova);
        w.edConfirmaSenha->setText(confirma);
        TRespostaAutomatica resposta;
        w.btnConfirmarClick();
        return resposta.textos;
    }
    QString comum;
};

TEST_F(SenhaTest, SupervisorWithoutThePermissionIsRefused)
{
    TdfmConferenciaDePermissao w;
    const QStringList msgs = confere(w, 161, comum, QStringLiteral("velha"));
    EXPECT_EQ(msgs, QStringList{QStringLiteral("Usuário sem permissão! Você não possui permissão para essa ação!")});
    // Rejected is also the result a QDialog has before it is closed, so the check that the window
    // is hidden is what proves that it ended.
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SenhaTest, WrongPasswordKeepsTheSupervisorWindowOpen)
{
    TdfmConferenciaDePermissao w;
    EXPECT_EQ(confere(w, 161, comum, QStringLiteral("errada")),
              QStringList{QStringLiteral("Usuário ou senha Inválidos!")});
    EXPECT_TRUE(w.isVisible());
}

TEST_F(SenhaTest, OnlyTheTypedUsersRightsCount)
{
    // A master logged in does not lend his rights to an ordinary supervisor typed.
    {
        TdfmConferenciaDePermissao w;
        confere(w, 161, comum, QStringLiteral("velha"));
        EXPECT_EQ(w.result(), int(QDialog::Rejected));
    }
    // The right is now given to the typed user, and the same user is logged in, so acceptance
    // cannot come from a master.
    admin->exec(QStringLiteral(
        "UPDATE usuario_permissao SET usu_per_valor = 'True' WHERE id_usuario = 9501 AND id_permissao = 161"));
    dm->ConfiguraUser(9501, QStringLiteral("COMUM"));
    TdfmConferenciaDePermissao w;
    EXPECT_TRUE(confere(w, 161, comum, QStringLiteral("velha")).isEmpty());
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

// With permission 137 the window identifies somebody instead of authorising: it shows no message
// and ends as Rejected even for a good password. The answer is left in id_usuario_permissao, which
// holds the person's id (57) and not the user's (9501), and in usuario_master.
TEST_F(SenhaTest, SellerModeIdentifiesTheTypedUser)
{
    const struct
    {
        const char *caso;
        QString login, senha, pessoa;
        bool master;
    } casos[] = {
        {"ordinary user", comum, QStringLiteral("velha"), QStringLiteral("57"), false},
        {"master user", QStringLiteral("admin"), QString(), QString(), true},
        {"wrong password", comum, QStringLiteral("errada"), QString(), false},
    };
    admin->exec(QStringLiteral("UPDATE usuario SET usr_senha = md5('mestre') WHERE id = 1"));
    for (const auto &k : casos)
    {
        // Both globals start with values the case must not end with, so a window that leaves them
        // untouched fails.
        id_usuario_permissao = QStringLiteral("antigo");
        usuario_master = !k.master;
        TdfmConferenciaDePermissao w;
        const QStringList msgs = confere(w, 137, k.login, k.senha.isEmpty() ? QStringLiteral("mestre") : k.senha);
        EXPECT_TRUE(msgs.isEmpty()) << k.caso;
        EXPECT_EQ(w.result(), int(QDialog::Rejected)) << k.caso;
        EXPECT_EQ(id_usuario_permissao, k.pessoa) << k.caso;
        EXPECT_EQ(usuario_master, k.master) << k.caso;
    }
}

TEST_F(SenhaTest, MasterChangesAnotherUsersPasswordInRoleAndRow)
{
    TdfmTrocaSenha w;
    EXPECT_FALSE(w.edSenha->isEnabled()) << "a master is not asked the current password";
    const QStringList msgs = altera(w, comum, QString(), QStringLiteral("nova123"), QStringLiteral("nova123"));
    EXPECT_EQ(msgs, QStringList{QStringLiteral("Parabéns! Sua senha foi alterada com sucesso.")});
    // The password lives in two places, and both are checked: the row here, the role by logging in
    // with it below.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario WHERE id = 9501 AND usr_senha = md5('nova123')")), 1);
    TDBConnection c(QStringLiteral("nova"));
    c.setServer(TestServer().host);
    c.setPort(TestServer().port);
    c.setDatabase(TestDatabaseName());
    c.setUsername(comum);
    c.setPassword(QStringLiteral("nova123"));
    EXPECT_NO_THROW(c.connect());
}

// Each case breaks one rule and expects exactly one message, with the window left open for another
// try. The confirmation is compared as typed: "x " is not "x".
TEST_F(SenhaTest, PasswordChangeRefusals)
{
    dm->ConfiguraUser(9501, QStringLiteral("COMUM"));
    const struct
    {
        const char *caso;
        QString login, atual, nova, confirma, msg;
    } casos[] = {
        {"another user's login", QStringLiteral("admin"), QStringLiteral("velha"), QStringLiteral("x"),
         QStringLiteral("x"),
         QStringLiteral("Somente é possível alterar a senha do usuário logado!\r\nVerifique o Login digitado.")},
        {"wrong current password", comum, QStringLiteral("errada"), QStringLiteral("x"), QStringLiteral("x"),
         QStringLiteral("A senha atual não confere!")},
        {"confirmation with a trailing blank", comum, QStringLiteral("velha"), QStringLiteral("x"),
         QStringLiteral("x "),
         QStringLiteral("A Nova Senha não confere com o valor digitado no campo [Repita a Nova Senha]!")},
        {"no current password", comum, QString(), QStringLiteral("x"), QStringLiteral("x"),
         QStringLiteral("O Campo [Senha Atual] é obrigatório!")},
    };
    for (const auto &k : casos)
    {
        TdfmTrocaSenha w;
        EXPECT_EQ(altera(w, k.login, k.atual, k.nova, k.confirma), QStringList{k.msg}) << k.caso;
        EXPECT_TRUE(w.isVisible()) << k.caso;
    }
    // After all the refusals the stored password must still be the first one.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario WHERE id = 9501 AND usr_senha = md5('velha')")), 1);
}
