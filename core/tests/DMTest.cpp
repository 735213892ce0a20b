// Main data module: bootstrap of an empty database, connections, login state and shutdown.
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "core/uInicio.h"
#include "core/unConfigConexao.h"
#include "core/unDM.h"
#include "core/unLogin.h"
#include "core/unSplash.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "testing/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Takes the main data module through bootstrap, use and destruction on a real server, together
// with the script helpers, connection window, login and splash that depend on it. Tests act
// through the module's own connections and mostly check through admin or conta, which stand
// outside them and so see only committed work. Start-up steps are replaceable functions in
// EtapasInicio(), and a test that needs its own sets it before calling bootstrap. SetUp starts
// from an empty database and swaps the first-installation step for a counter.
class DMTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdVazio, false);
        EtapasInicio().abreManutencaoPrimeiraInstalacao = [this] { ++primeiraInstalacao; };
    }
    void escreveConexao(const QString &senha) { GravaConexaoDeTeste(senha); }

    // GoogleTest builds a new fixture object for each test, so the count starts at 0 every time.
    int primeiraInstalacao = 0;
};

TEST_F(DMTest, EmptyDatabaseGetsPublicUsuarioAndTheUpdateStoreOnce)
{
    // Removes even the schema an empty PostgreSQL database normally has, so bootstrap must create
    // it before it can create usuario.
    admin->exec(QStringLiteral("DROP SCHEMA public CASCADE"));
    {
        // The module lives only inside this block, so the checks after it see what stays in the
        // database once the module is destroyed.
        TDM dm;
        dm.bootstrap();
        EXPECT_EQ(primeiraInstalacao, 1) << "no permission tables: first-installation mode";
        EXPECT_EQ(dm.getUserID(), 0);
        EXPECT_EQ(dm.getEmpresa(), 1);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM information_schema.schemata WHERE schema_name = 'public'")),
              1);
    // The settings hold the server's password for role admin; the program's admin gets the same.
    const TDBResult u = admin->exec(
        QStringLiteral(
            "SELECT id, usr_nome, usr_login, usr_senha = md5(:senha), usr_ativo, usr_master, bd FROM usuario"),
        {{QStringLiteral("senha"), TestServer().password}});
    ASSERT_EQ(u.rows.size(), 1);
    EXPECT_EQ(u.rows[0][0].toInt(), 1);
    EXPECT_EQ(u.rows[0][1].toString(), QStringLiteral("Administrador"));
    EXPECT_EQ(u.rows[0][2].toString(), QStringLiteral("admin"));
    EXPECT_TRUE(u.rows[0][3].toBool()) << "usr_senha is the md5 of the connection's password";
    EXPECT_TRUE(u.rows[0][4].toBool());
    EXPECT_TRUE(u.rows[0][5].toBool());
    EXPECT_EQ(u.rows[0][6].toInt(), 0);
    // In pg_constraint the code "c" means CASCADE, here for both deletion and update of the
    // referenced row.
    const TDBResult fk = admin->exec(QStringLiteral(
        "SELECT confdeltype, confupdtype FROM pg_constraint WHERE conname = 'arquivo_fracao_fk_arquivos'"));
    ASSERT_EQ(fk.rows.size(), 1);
    EXPECT_EQ(fk.rows[0][0].toString(), QStringLiteral("c"));
    EXPECT_EQ(fk.rows[0][1].toString(), QStringLiteral("c"));
    EXPECT_EQ(
        conta(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = 'atualizador'")), 2);

    // A second start inserts and creates nothing.
    const int objetos = conta(QStringLiteral("SELECT count(*) FROM pg_class"));
    // The new name is a marker. If the second start wrote the administrator's row again, no user
    // would be found under it.
    admin->exec(QStringLiteral("UPDATE usuario SET usr_nome = 'Renomeado'"));
    {
        TDM dm;
        dm.bootstrap();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pg_class")), objetos);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario WHERE usr_nome = 'Renomeado'")), 1);
}

TEST_F(DMTest, ExistingUsuarioWithoutPermissionsGetsNoAdministrator)
{
    // The table exists but is empty, which separates two decisions: the administrator is inserted
    // only along with a newly created usuario, while first-installation mode depends on the
    // permission tables.
    admin->exec(QStringLiteral("CREATE TABLE usuario (id integer primary key, usr_nome varchar(60), "
                               "usr_login varchar(30), usr_senha varchar(36))"));
    TDM dm;
    dm.bootstrap();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario")), 0);
    EXPECT_EQ(primeiraInstalacao, 1);
}

TEST_F(DMTest, PermissionTablesSkipFirstInstallation)
{
    // Both tables stay empty. Their existence alone is enough to skip the first installation.
    admin->exec(QStringLiteral("CREATE TABLE permissao (id integer primary key)"));
    admin->exec(QStringLiteral("CREATE TABLE usuario_permissao (id integer primary key)"));
    TDM dm;
    dm.bootstrap();
    EXPECT_EQ(primeiraInstalacao, 0);
}

TEST_F(DMTest, ConnectionsReportTheirSessionSettings)
{
    TDM dm;
    dm.bootstrap();
    for (TDBConnection *c : {dm.unConn, dm.unConnAux})
    {
        SCOPED_TRACE(c->name().toStdString());
        EXPECT_EQ(c->serverSetting(QStringLiteral("client_encoding")), QStringLiteral("LATIN1"));
        EXPECT_EQ(c->serverSetting(QStringLiteral("DateStyle")), QStringLiteral("ISO, DMY"));
        EXPECT_EQ(c->serverSetting(QStringLiteral("application_name")), QStringLiteral("KIVOZunt"));
    }
    // Bootstrap gives this third connection its database name but does not open it.
    EXPECT_FALSE(dm.unConnEntrada->connected());
    EXPECT_EQ(dm.unConnEntrada->database(), TestDatabaseName());
}

// The start-up leaves no transaction open: the first guard on either connection begins its own and its commit
// reaches the other workstations.
TEST_F(DMTest, StartUpLeavesEveryTransactionToTheGuards)
{
    admin->exec(QStringLiteral("CREATE TABLE t_dm (id integer)"));
    TDM dm;
    dm.bootstrap();
    for (TDBConnection *c : {dm.unConn, dm.unConnAux})
    {
        SCOPED_TRACE(c->name().toStdString());
        EXPECT_FALSE(c->inTransaction());
        // started() must be true, meaning that this guard opened the transaction itself and its
        // commit therefore ends it, as the check after the commit confirms.
        TDBTransaction tx(*c);
        EXPECT_TRUE(tx.started());
        c->exec(QStringLiteral("INSERT INTO t_dm VALUES (1)"));
        tx.commit();
        EXPECT_FALSE(c->inTransaction());
    }
    // One row from each of the two connections, so both commits reached the database.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM t_dm")), 2);
}

TEST_F(DMTest, DestroyingTheModuleRollsBackTheMainConnection)
{
    admin->exec(QStringLiteral("CREATE TABLE t_dm (id integer)"));
    {
        TDM dm;
        dm.bootstrap();
        // Opened without a guard and never committed. Leaving the block destroys the module with
        // the transaction still open, and the row must be gone afterwards.
        dm.unConn->startTransaction();
        dm.unConn->exec(QStringLiteral("INSERT INTO t_dm VALUES (1)"));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM t_dm")), 0);
}

TEST_F(DMTest, LoginStateAndDefaultCompany)
{
    admin->exec(QStringLiteral(
        "CREATE TABLE usuario_empresa (id_usuario integer, id_empresa integer, usu_emp_padrao boolean)"));
    // User 7's default company, 5, is not the first one inserted, so taking the first row would
    // give 3. User 8 has a company, but none marked as default.
    admin->exec(QStringLiteral("INSERT INTO usuario_empresa VALUES (7, 3, false), (7, 5, true), (8, 2, false)"));
    TDM dm;
    dm.bootstrap();
    dm.ConfiguraUser(7, QStringLiteral("Maria"));
    EXPECT_EQ(dm.getUserID(), 7);
    EXPECT_EQ(dm.getUserName(), QStringLiteral("Maria"));
    EXPECT_EQ(dm.getEmpresa(), 5);
    dm.ConfiguraUser(8, QStringLiteral("José")); // no default company: the previous one stays
    EXPECT_EQ(dm.getEmpresa(), 5);
}

TEST_F(DMTest, ExistenceChecksIgnoreCaseAndNeverRaise)
{
    TDM dm;
    dm.bootstrap();
    EXPECT_TRUE(dm.ExisteTabelaFB(QStringLiteral("USUARIO")));
    EXPECT_TRUE(dm.ExisteTabelaFB(QStringLiteral("Arquivo_Fracao")));
    // pg_class exists on every PostgreSQL server, but as a system catalogue it does not count as a
    // table of the program.
    EXPECT_FALSE(dm.ExisteTabelaFB(QStringLiteral("pg_class")));
    EXPECT_TRUE(dm.ExisteSchema(QStringLiteral("ATUALIZADOR")));
    // The public schema is there, so the false below comes from the closed connection. A false
    // answer can thus also mean that the question could not be asked.
    dm.unConnAux->disconnect();
    EXPECT_FALSE(dm.ExisteSchema(QStringLiteral("public")));
}

TEST_F(DMTest, AtualizaSQLReportsOrRaisesItsFailure)
{
    TDM dm;
    dm.bootstrap();
    EXPECT_TRUE(AtualizaSQL(QStringLiteral("CREATE TABLE t_script (id integer); INSERT INTO t_script VALUES (1);")));
    // With true as second argument a failure comes back as false. The division by zero fails after
    // the insert of 2, and the count seen from outside the script's connection stays at 1.
    EXPECT_FALSE(AtualizaSQL(QStringLiteral("INSERT INTO t_script VALUES (2); SELECT 1/0;"), true));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM t_script")), 1);
    EXPECT_EQ(fRetornaValor(QStringLiteral("t_script"), QStringLiteral("id"), QStringLiteral("id = 1")),
              QStringLiteral("1"));
    // No matching row gives an empty text, not an error.
    EXPECT_EQ(fRetornaValor(QStringLiteral("t_script"), QStringLiteral("id"), QStringLiteral("id = 9")), QString());
    // The second argument may be an expression and the condition may be empty. A true boolean
    // comes back as "S".
    EXPECT_EQ(fRetornaValor(QStringLiteral("t_script"), QStringLiteral("id = 1"), QString()), QStringLiteral("S"));
    // Without the second argument the same kind of failure is raised as an exception.
    EXPECT_THROW(AtualizaSQL(QStringLiteral("SELECT * FROM nao_existe")), EDatabaseError);
    // the failed script's transaction stays open until the next script, which starts afresh
    EXPECT_TRUE(AtualizaSQL(QStringLiteral("INSERT INTO t_script VALUES (3);")));
    // Rows 1 and 3. The insert of 2 was lost with its failed script and did not return when the
    // next one committed.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM t_script")), 2);
}

TEST_F(DMTest, AtualizaSQLReportsAFailedReconnectionAsItsFailure)
{
    TDM dm;
    dm.bootstrap();
    ASSERT_TRUE(AtualizaSQL(QStringLiteral("CREATE TABLE t_reconexao (id integer);")));
    // The auxiliary connection is renewed with the main one's values; a port where no server listens refuses it.
    const int porta = dm.unConn->port();
    dm.unConn->setPort(1);
    // Starts as true, so the false expected below can only come from the call.
    bool resultado = true;
    EXPECT_NO_THROW(resultado = AtualizaSQL(QStringLiteral("INSERT INTO t_reconexao VALUES (1);"), true));
    EXPECT_FALSE(resultado);
    EXPECT_THROW(AtualizaSQL(QStringLiteral("INSERT INTO t_reconexao VALUES (2);"), false), EDatabaseError);
    // With the old port back the next script must succeed, so a refused reconnection leaves
    // nothing behind that blocks later ones.
    dm.unConn->setPort(porta);
    EXPECT_TRUE(AtualizaSQL(QStringLiteral("INSERT INTO t_reconexao VALUES (3);"), true));
    // The ids are joined into one text and read as a number. Only "3" gives 3; had the first
    // refused insert got through, the text would hold "1" and "3" with a comma.
    EXPECT_EQ(conta(QStringLiteral("SELECT string_agg(id::text, ',') FROM t_reconexao")), 3);
}

TEST_F(DMTest, WrongPasswordFailsTheBootstrapWithTheServersText)
{
    // The wrong password has to be stored before bootstrap, which opens the connections with the
    // stored settings.
    escreveConexao(QStringLiteral("errada"));
    TDM dm;
    try
    {
        dm.bootstrap();
        FAIL() << "bootstrap with a wrong password";
    }
    catch (const EDatabaseError &e)
    {
        // Only a fragment of the message is compared. It is PostgreSQL's English wording, so the
        // check expects a server that reports in that language.
        EXPECT_TRUE(e.message().contains(QStringLiteral("password authentication failed"))) << e.what();
    }
}

TEST_F(DMTest, ConnectionWindowSavesOnlyAfterASuccessfulTest)
{
    escreveConexao(QStringLiteral("errada"));
    TdfmConfigConexao w(QStringLiteral("erro anterior"));
    w.show();
    EXPECT_EQ(w.mmErro->toPlainText(), QStringLiteral("erro anterior"));
    EXPECT_EQ(w.edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w.edtBanco->text().isEmpty());
    EXPECT_EQ(w.edtPorta->text(), QString::number(TestServer().port));

    w.edtBanco->setText(TestDatabaseName());
    {
        // Collects the text of each message shown. The list grows from 1 to 3 over the three
        // clicks, so each click must produce exactly one message.
        TRespostaAutomatica resposta;
        w.edtPorta->setText(QString());
        w.btnTestar->click();
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_EQ(TParametro().CON_SENHA(), QStringLiteral("errada")) << "an empty port saves nothing";

        w.edtPorta->setText(QString::number(TestServer().port));
        w.btnTestar->click(); // still the wrong password
        ASSERT_EQ(resposta.textos.size(), 2);
        EXPECT_TRUE(resposta.textos[1].contains(QStringLiteral("password authentication failed")));
        // A refused connection must leave the stored password as it was, just like the empty port
        // before it.
        EXPECT_EQ(TParametro().CON_SENHA(), QStringLiteral("errada"));

        w.edtSenha->setText(TestServer().password);
        w.btnTestar->click();
        ASSERT_EQ(resposta.textos.size(), 3);
        EXPECT_EQ(resposta.textos[2],
                  QStringLiteral("Conexão estabelecida com sucesso!\n\rTente acessar o programa novamente."));
    }
    TParametro p;
    EXPECT_EQ(p.CON_SENHA(), TestServer().password);
    EXPECT_EQ(p.CON_BANCO(), TestDatabaseName());
    QFile f(TParametro::ArquivoIni());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The password reads back correctly above, yet its plain bytes must not appear in the settings
    // file.
    EXPECT_FALSE(f.readAll().contains(TestServer().password.toLatin1()));
}

TEST_F(DMTest, LostMainConnectionIsReportedAndReopenedOnce)
{
    TDM dm;
    dm.bootstrap();
    // The process id identifies this connection's session on the server. Admin ends that session
    // from outside, so the client learns of the loss only with its next statement.
    const int pid = dm.unConn->exec(QStringLiteral("SELECT pg_backend_pid()")).rows[0][0].toInt();
    admin->exec(QStringLiteral("SELECT pg_terminate_backend(:pid)"), {{QStringLiteral("pid"), pid}});
    // Must exist before the failing statement, because the notice appears while that statement is
    // running.
    TRespostaAutomatica resposta;
    // the failing statement still reports its error; the connection comes back for the next one
    EXPECT_THROW(dm.unConn->exec(QStringLiteral("SELECT 1")), EDatabaseError);
    // The whole list is compared, so a second notice would fail the test as well.
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Desconectado")});
    EXPECT_EQ(dm.unConn->exec(QStringLiteral("SELECT 1")).rows[0][0].toInt(), 1);
}

// The data module holds no window: what start-up has to say reaches the splash through the callbacks it is handed,
// and the version check's stop reaches the splash's flag the same way.
TEST_F(DMTest, StartUpNoticesReachTheSplashThroughItsCallbacks)
{
    {
        // Declared before the module and so destroyed after it, which keeps the splash alive for
        // as long as the module may call back into it.
        TdfmSplash splash;
        TDM dm;
        dm.bootstrap(AvisoDoSplash(&splash));
        EXPECT_EQ(splash.mmAtu->toPlainText(),
                  QStringLiteral("A verificação de nova versão não está disponível nesta versão do sistema."));
        EXPECT_TRUE(splash.Continua);
    }
    {
        // Stands in for the version check and uses all three callbacks. Clearing comes first, so
        // the line added to the splash beforehand must be gone and only the new text left.
        EtapasInicio().verificaVersao = [](const TAvisoInicio &aviso) {
            aviso.limpa();
            aviso.linha(QStringLiteral("Baixando a nova versão"));
            aviso.para();
            return false;
        };
        TdfmSplash splash;
        splash.adicionaLinha(QStringLiteral("linha de antes"));
        TDM dm;
        dm.bootstrap(AvisoDoSplash(&splash));
        EXPECT_EQ(splash.mmAtu->toPlainText(), QStringLiteral("Baixando a nova versão"));
        EXPECT_FALSE(splash.Continua) << "the check stopped the start-up";
    }
    // Without a splash the module starts all the same.
    EtapasInicio().verificaVersao = {};
    TDM dm;
    // The version check was just set to an empty function, so bootstrap has to cope with that as
    // well as with a null splash.
    EXPECT_NO_THROW(dm.bootstrap(AvisoDoSplash(nullptr)));
}

// While the login window is open a lost main connection is the login's to report: no "Desconectado" over it, and
// no reconnection behind its back. Once it is closed the module reports and reconnects again.
TEST_F(DMTest, ALostConnectionWhileTheLoginIsOpenIsLeftToTheLogin)
{
    TDM dm;
    dm.bootstrap();
    // Ends the main connection's session from the server side. The module does not notice until it
    // runs another statement.
    const auto derruba = [&] {
        const int pid = dm.unConn->exec(QStringLiteral("SELECT pg_backend_pid()")).rows[0][0].toInt();
        admin->exec(QStringLiteral("SELECT pg_terminate_backend(:pid)"), {{QStringLiteral("pid"), pid}});
    };
    derruba();
    TRespostaAutomatica resposta;
    {
        // The login object is never shown here; its existence is enough to silence the module
        // until the block ends.
        TdfmLogin login;
        EXPECT_THROW(dm.unConn->exec(QStringLiteral("SELECT 1")), EDatabaseError);
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(dm.unConn->connected());
    }
    // The connection is still down from before. With the login gone, this statement raises its
    // error, gives the notice and reopens the connection, so the next one succeeds.
    EXPECT_THROW(dm.unConn->exec(QStringLiteral("SELECT 1")), EDatabaseError);
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Desconectado")});
    EXPECT_EQ(dm.unConn->exec(QStringLiteral("SELECT 1")).rows[0][0].toInt(), 1);
}

// The splash gives way to the login window: it is hidden while the login shows, and gone when start-up ends.
TEST_F(DMTest, SplashIsHiddenWhileTheLoginShows)
{
    escreveConexao(TestServer().password);
    // Replaced by an empty step, so no main window is built.
    EtapasInicio().criaPrincipal = [] {};
    // Both start with the opposite of what is expected, so the test also fails if the login step
    // is never reached.
    bool splashExistia = false, splashVisivel = true;
    EtapasInicio().login = [&] {
        splashExistia = dfmSplash != nullptr;
        splashVisivel = dfmSplash && dfmSplash->isVisible();
        // A refused login ends the start-up, which still returns 0.
        return false;
    };
    TRespostaAutomatica resposta;
    // Qt allows one application object per process, so the test runner's own is handed over.
    EXPECT_EQ(ExecutaKivoZunt(*qobject_cast<QApplication *>(QCoreApplication::instance())), 0);
    EXPECT_TRUE(splashExistia);
    EXPECT_FALSE(splashVisivel);
    EXPECT_EQ(dfmSplash, nullptr);
}

// Start-up only reads on the auxiliary connection: a transaction left open there would take every later guarded
// save on it, whose commit then waits for a caller that never comes.
TEST_F(DMTest, StartUpLeavesNoTransactionOpenOnTheAuxiliaryConnection)
{
    TDM dm;
    dm.bootstrap();
    EXPECT_FALSE(dm.unConnAux->inTransaction());
    {
        TDBTransaction t(*dm.unConnAux);
        dm.unConnAux->exec(QStringLiteral("CREATE TABLE marca_do_inicio (id integer)"));
        t.commit();
    }
    // Creating a table is transactional in PostgreSQL, so conta finds it only if the guard's
    // commit really ended the transaction.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'marca_do_inicio'")), 1);
}
