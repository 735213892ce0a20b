// Users register: each user's row and login role kept in step, through the role functions of the database.
#include "admin/uDadosUsuario.h"
#include "admin/unEmpresa.h"
#include "admin/unUsuario.h"
#include "admin/unUsuarioPermissao.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "testing/DMTeste.h"
#include "core/uMensagem.h"
#include "testing/RespostaAutomatica.h"
#include "core/uRotinas.h"
#include "core/unLogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

// While on, the database refuses every change of a user's companies (usuario_empresa).
static void RecusaLigacoesDeEmpresa(TDBConnection &admin, bool recusa)
{
    // The trigger goes before the function because PostgreSQL refuses to drop a function that a
    // trigger still uses. Neither DROP has an IF EXISTS, so a call with false must follow a call
    // with true.
    if (!recusa)
    {
        admin.exec(QStringLiteral("DROP TRIGGER tr_teste_recusa ON usuario_empresa"));
        admin.exec(QStringLiteral("DROP FUNCTION fn_teste_recusa()"));
        return;
    }
    // The function has to exist before the trigger can name it. The trigger runs BEFORE each row,
    // so the exception aborts the whole statement and nothing of it is written; a statement that
    // touches no row would still pass.
    admin.exec(QStringLiteral("CREATE FUNCTION fn_teste_recusa() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE "
                              "EXCEPTION 'recusada'; END$$"));
    admin.exec(QStringLiteral("CREATE TRIGGER tr_teste_recusa BEFORE INSERT OR UPDATE OR DELETE ON usuario_empresa FOR "
                              "EACH ROW EXECUTE FUNCTION fn_teste_recusa()"));
}

// Tests drive the register through its window `w` as user 1 and then look at the result from
// outside, through the separate `admin` connection and the PostgreSQL catalogues. What they
// compare is therefore what was stored, not what the window believes. A test may destroy `w` and
// build it again.
class UsuarioTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // The logged-in user is set before the window is built. Several tests rely on it being
        // user 1, whose login is admin: that user may neither delete himself nor change his own
        // master mark.
        dm->ConfiguraUser(1, QStringLiteral("Administrador")); // login admin, master
        // Roles belong to the whole PostgreSQL server and not to one database, so two runs on the
        // same server would meet on a plain name. With process 4711, joao becomes joao4711.
        sufixo = QString::number(QCoreApplication::applicationPid());
        w = std::make_unique<TdfmUsuario>();
        w->show();
    }
    void TearDown() override
    {
        // The window is destroyed first, while the data module and its connections, which the base
        // class looks after, are still there.
        w.reset();
        for (const QString &r : criados)
            try
            {
                admin->exec(
                    QStringLiteral("DO $$BEGIN IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = %1) THEN "
                                   "EXECUTE format('DROP OWNED BY %%I', %1); EXECUTE format('DROP ROLE %%I', %1); "
                                   "END IF; END$$")
                        .arg(QLatin1Char('\'') + QString(r).replace(QLatin1Char('\''), QStringLiteral("''")) +
                             QLatin1Char('\'')));
            }
            catch (const EDatabaseError &)
            {}
        TTesteComDM::TearDown();
    }
    QString login(const QString &nome)
    {
        // The name is noted before a role exists under it, so a test that stops halfway still
        // leaves it in the list that TearDown walks through. Every call adds an entry, and the
        // text returned is the one to use from then on.
        criados << nome + sufixo;
        return nome + sufixo;
    }
    // A new user saved through the window; the messages shown are returned.
    QStringList novo(const QString &nome, const QString &usuario)
    {
        // No password is entered here, which is why later checks log in with the default one. The
        // check on the next line is an EXPECT because the ASSERT macros of GoogleTest need a
        // function that returns void.
        w->btnNovoClick();
        EXPECT_TRUE(w->emEdicao());
        w->edUsrNome->setText(nome);
        w->edUsrLogin->setText(usuario);
        return salva();
    }
    QStringList salva()
    {
        // The object has to live before the click, since it answers the messages shown during the
        // save and collects their texts. An empty list is what callers take for a save without
        // complaint, so they test it before going on.
        TRespostaAutomatica resposta;
        w->btnSalvarClick();
        return resposta.textos;
    }
    void seleciona(const QString &usuario)
    {
        // The search matches parts of a login, so the count of exactly one makes sure the row now
        // current is the wanted one. A failed ASSERT leaves only this helper, not the test that
        // called it.
        w->edLogin->setText(usuario);
        w->btnBuscarClick();
        ASSERT_EQ(w->qrDados->recordCount(), 1) << usuario.toStdString();
    }
    TDBResult role(const QString &nome)
    {
        // Callers read the columns by position: 0 is LOGIN, 1 is CREATEROLE, 2 is SUPERUSER. No
        // rows means that no such role exists. The name is bound, so quotes in it do no harm to
        // the query.
        return admin->exec(
            QStringLiteral("SELECT rolcanlogin, rolcreaterole, rolsuper FROM pg_roles WHERE rolname = :n"),
            {{QStringLiteral("n"), nome}});
    }
    // Whether the role can open a connection with that password.
    bool entra(const QString &usuario, const QString &senha)
    {
        // A real connection is tried, because the catalogue can't show which password a role has.
        // False covers every database error alike: a wrong password, a role that is gone and a
        // role without LOGIN.
        TDBConnection c(QStringLiteral("entrada"));
        c.setServer(TestServer().host);
        c.setPort(TestServer().port);
        c.setDatabase(TestDatabaseName());
        c.setUsername(usuario);
        c.setPassword(senha);
        try
        {
            c.connect();
            return true;
        }
        catch (const EDatabaseError &)
        {
            return false;
        }
    }
    // Whether the role is a member of the suite's group and inherits its rights.
    bool noGrupo(const QString &usuario)
    {
        // In pg_auth_members, roleid is the group and member is the role inside it. The inherit
        // flag is asked for as well, because a member without it would have to switch to the group
        // with SET ROLE before reaching the tables.
        return conta(QStringLiteral("SELECT count(*) FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid JOIN "
                                    "pg_roles u ON u.oid = m.member WHERE g.rolname = 'kivo_usuarios' AND u.rolname = "
                                    "%1 AND u.rolinherit")
                         .arg(QuoteLiteral(usuario))) == 1;
    }
    int idDe(const QString &usuario)
    {
        // The value() calls return defaults when there is no row, and an invalid value converts to
        // 0. So 0 means that no user has this login, and tests use it to show that a row was not
        // written or is gone.
        return admin
            ->exec(QStringLiteral("SELECT id FROM usuario WHERE usr_login = :l"), {{QStringLiteral("l"), usuario}})
            .rows.value(0)
            .value(0)
            .toInt();
    }

    QString sufixo;
    // Filled by login() and read by TearDown. A login typed into the window without going through
    // login() would be unknown here.
    QStringList criados;
    // Held by pointer so that a test can close the window in the middle and open a fresh one that
    // reads the database again.
    std::unique_ptr<TdfmUsuario> w;
};

TEST_F(UsuarioTest, NewUserGetsALoginRoleWithoutCreateroleAndItsDefaultRows)
{
    const QString joao = login(QStringLiteral("joao"));
    const QStringList msgs = novo(QStringLiteral("JOÃO"), joao);
    EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->emEdicao());
    const TDBResult r = role(joao);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_TRUE(r.rows[0][0].toBool()) << "LOGIN";
    EXPECT_FALSE(r.rows[0][1].toBool()) << "never CREATEROLE";
    EXPECT_TRUE(entra(joao, QStringLiteral("6620")));
    const int id = idDe(joao);
    ASSERT_GT(id, 0);
    // The name was typed with a tilde and is stored without it, so accents are taken off on the
    // way to the row.
    EXPECT_EQ(valor(QStringLiteral("SELECT usr_nome FROM usuario WHERE id = %1").arg(id)), QStringLiteral("JOAO"));
    // The role's password was proved by the login above; this checks the other half, the md5 kept
    // in the row. The two have to agree for the same password to work everywhere.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario WHERE id = %1 AND usr_senha = md5('6620')").arg(id)),
              1);
    // Joining all rows into one text checks three things at once: there is a single row, it is for
    // company 1 and it is the default. A second company would give something like 1:true,2:false.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_empresa || ':' || usu_emp_padrao, ',') FROM usuario_empresa "
                                   "WHERE id_usuario = %1")
                        .arg(id)),
              QStringLiteral("1:true"));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_conta_banco || ':' || usu_con_ban_padrao, ',') FROM "
                                   "usuario_conta_banco WHERE id_usuario = %1")
                        .arg(id)),
              QStringLiteral("1:true"));
    // Counts the general permissions for which the new user has no row. Zero means that the
    // permission editors find a row to show and update for every general permission.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM permissao p WHERE p.per_geral AND NOT EXISTS (SELECT 1 FROM "
                                   "usuario_permissao up WHERE up.id_usuario = %1 AND up.id_permissao = p.id)")
                        .arg(id)),
              0);
    // IS DISTINCT FROM also counts a NULL as different, where a plain <> would pass over it. So
    // zero means that every general permission of type B holds exactly FALSE.
    EXPECT_EQ(
        conta(QStringLiteral("SELECT count(*) FROM usuario_permissao up JOIN permissao p ON p.id = up.id_permissao "
                             "WHERE up.id_usuario = %1 AND p.per_geral AND p.per_tipo = 'B' AND "
                             "up.usu_per_valor IS DISTINCT FROM 'FALSE'")
                  .arg(id)),
        0);
    // isHidden() tells whether the panel itself was hidden. isVisible() would also depend on its
    // parents and on the tab page that is current.
    EXPECT_FALSE(w->pnlEmpresas->isHidden());
}

// The save runs under the data module's shared progress dialog, as the windowed start-up hands it over.
TEST_F(UsuarioTest, TheSaveShowsItsProgressInTheSharedDialog)
{
    // The callbacks are installed first and then copied into `janela`. The replacements below call
    // the copy; calling through dm->pgdProgresso instead would make them call themselves without
    // end.
    ProgressoEmJanela(dm->pgdProgresso);
    TProgressoDM janela = dm->pgdProgresso;
    QStringList visto;
    dm->pgdProgresso.mostra = [&](const TProgressoDM &p) {
        janela.mostra(p);
        visto << p.Caption + QLatin1Char('|') + p.Text + QLatin1Char('|') + QString::number(p.MinValue) +
                     QLatin1Char('-') + QString::number(p.MaxValue);
    };
    // The original callback runs first, and then the dialog found on screen is read instead of the
    // arguments. An entry such as 5% with value 5 therefore proves that the widget shows it, not
    // merely that it was told to.
    dm->pgdProgresso.posicao = [&](int valor, const QString &texto) {
        janela.posicao(valor, texto);
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(t); d && d->isVisible())
                visto << d->windowTitle() + QLatin1Char('|') + d->labelText() + QLatin1Char('|') +
                             QString::number(d->value());
    };
    dm->pgdProgresso.fecha = [&] {
        janela.fecha();
        visto << QStringLiteral("fecha");
    };
    const QStringList msgs = novo(QStringLiteral("MARIA"), login(QStringLiteral("maria")));
    EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    // Guards the fixed positions read below. The expected sequence is the opening with its range
    // 1-100, steps from 5 to 100, and the closing entry last.
    ASSERT_GE(visto.size(), 3);
    EXPECT_EQ(visto.first(), QStringLiteral("Aguarde... Processando...|Salvando os dados do registro...|1-100"));
    EXPECT_EQ(visto[1], QStringLiteral("Aguarde... Processando...|Salvando os dados do registro... 5%|5"));
    EXPECT_EQ(visto[visto.size() - 2],
              QStringLiteral("Aguarde... Processando...|Salvando os dados do registro... 100%|100"));
    EXPECT_EQ(visto.last(), QStringLiteral("fecha"));
    for (QWidget *t : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QProgressDialog *>(t), nullptr) << "the dialog is gone after the save";
    // The callbacks hold references to `visto` and `janela`, which end with this function, while
    // the data module lives on. Putting an empty object back keeps a later save from calling into
    // variables that no longer exist.
    dm->pgdProgresso = TProgressoDM();
}

// The suite's tables are its group's: a user made in the register reaches them as a member, from the login
// window to a company saved in the company register.
TEST_F(UsuarioTest, NewUserLogsInAndSavesACompany)
{
    const QString rita = login(QStringLiteral("rita"));
    // The steps of novo() are written out here because the master box has to be ticked between
    // typing the login and saving.
    w->btnNovoClick();
    w->edUsrNome->setText(QStringLiteral("RITA"));
    w->edUsrLogin->setText(rita);
    w->ckMaster->setChecked(true); // the company register asks its permissions
    ASSERT_TRUE(salva().isEmpty());
    EXPECT_TRUE(noGrupo(rita));
    // The register's window is closed before the login below puts the data module's connection
    // under another user.
    w.reset();
    admin->exec(QStringLiteral("INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (9999903, 'CIDADE "
                               "DA RITA', 9999903, 35)"));

    {
        TdfmLogin l;
        l.show();
        l.edUser->setText(rita);
        l.edSenha->setText(QStringLiteral("6620"));
        TRespostaAutomatica resposta;
        l.btnOkClick();
        ASSERT_EQ(l.result(), int(QDialog::Accepted)) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    // An ASSERT, because everything after it means something only if the shared connection really
    // runs as the new user. With the administrator's rights the company would be saved even if the
    // group gave her nothing.
    ASSERT_EQ(dm->unConn->exec(QStringLiteral("SELECT current_user")).rows[0][0].toString(), rita);
    TdfmEmpresa e;
    e.show();
    e.btnNovoClick();
    ASSERT_TRUE(e.emEdicao());
    e.edEmpNome->setText(QStringLiteral("EMPRESA DA RITA"));
    // The check digits of this number hold. The first twelve digits weighted
    // 5,4,3,2,9,8,7,6,5,4,3,2 add up to 102, which leaves 3 when divided by 11, and 11 - 3 = 8.
    // With that 8 included and the weights starting at 6, the sum is 120, which leaves 10, and 11
    // - 10 = 1.
    e.edEmpCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
    e.edEmpCidade->setText(QStringLiteral("9999903"));
    TRespostaAutomatica resposta;
    e.btnSalvarClick();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = conta(QStringLiteral("SELECT id FROM empresa WHERE emp_nome = 'EMPRESA DA RITA'"));
    // Company 1 was there before the test, so the id has to be higher to be that of the company
    // just saved.
    ASSERT_GT(id, 1);
    // The company's own rows, written by its trigger with the user's rights.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM conta_banco WHERE id_empresa = %1").arg(id)), 1);
    EXPECT_GT(conta(QStringLiteral("SELECT count(*) FROM tipo_operacao_numero WHERE id_empresa = %1").arg(id)), 0);
}

// Blocking a user takes the role out of the group at once: even a connection it holds open loses the tables, and
// unblocking gives them back.
TEST_F(UsuarioTest, BlockedUserLeavesTheGroupAndCannotReadDocuments)
{
    const QString caio = login(QStringLiteral("caio"));
    ASSERT_TRUE(novo(QStringLiteral("CAIO"), caio).isEmpty());
    // This connection is opened while the user is still active and stays open through both
    // changes. PostgreSQL checks table rights at each statement and not at connection time, so
    // leaving the group shows in a session that already exists.
    TDBConnection aberta(QStringLiteral("aberta"));
    aberta.assignConnectionValues(*admin);
    aberta.setUsername(caio);
    aberta.setPassword(QStringLiteral("6620"));
    aberta.connect();
    // Returns the SQLSTATE of the failure, or an empty text when the read worked, so the tests
    // below can tell missing rights from some other error.
    const auto leDocumentos = [&aberta]() -> QString {
        try
        {
            aberta.exec(QStringLiteral("SELECT count(*) FROM documento"));
            return QString();
        }
        catch (const EDatabaseError &e)
        {
            return e.sqlState();
        }
    };
    EXPECT_TRUE(noGrupo(caio));
    EXPECT_EQ(leDocumentos(), QString());

    seleciona(caio);
    w->btnAlterarClick();
    w->ckAtivo->setChecked(false);
    ASSERT_TRUE(salva().isEmpty());
    EXPECT_FALSE(noGrupo(caio));
    // 42501 is PostgreSQL's code for insufficient privilege. A closed connection or a missing
    // table would give a different code and fail the test.
    EXPECT_EQ(leDocumentos(), QStringLiteral("42501"));

    // No new search is needed, since the row just saved is still the current one.
    w->btnAlterarClick();
    w->ckAtivo->setChecked(true);
    ASSERT_TRUE(salva().isEmpty());
    EXPECT_TRUE(noGrupo(caio));
    EXPECT_EQ(leDocumentos(), QString());
    aberta.disconnect();
}

TEST_F(UsuarioTest, LoginThatIsAlreadyARoleIsRefused)
{
    const QString ana = login(QStringLiteral("ana"));
    // The role exists but no row of usuario has this login. The refusal can therefore not come
    // from the table's unique key; the save has to notice the role itself.
    admin->exec(QStringLiteral("CREATE ROLE \"%1\" NOLOGIN").arg(ana));
    const QStringList msgs = novo(QStringLiteral("ANA"), ana);
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0], QStringLiteral("Já existe um usuário com este login!\n\rAltere o login e tente novamente."));
    // The window stays in edition so that the login can be corrected and saved again without
    // typing the rest once more.
    EXPECT_TRUE(w->emEdicao());
    EXPECT_EQ(idDe(ana), 0);
}

TEST_F(UsuarioTest, ChangingLoginAndActiveKeepsTheRoleInStep)
{
    const QString antigo = login(QStringLiteral("pedro"));
    const QString novoLogin = login(QStringLiteral("pedro_novo"));
    ASSERT_TRUE(novo(QStringLiteral("PEDRO"), antigo).isEmpty());
    seleciona(antigo);
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    w->edUsrLogin->setText(novoLogin);
    ASSERT_TRUE(salva().isEmpty());
    EXPECT_TRUE(role(antigo).rows.isEmpty());
    // Logging in is worth a check after a rename: PostgreSQL clears a password stored as MD5 when
    // the role is renamed, because the role name is part of the hash. The user has to get in under
    // the new name with the same password.
    EXPECT_TRUE(entra(novoLogin, QStringLiteral("6620")));

    w->btnAlterarClick();
    w->ckAtivo->setChecked(false);
    ASSERT_TRUE(salva().isEmpty());
    // Deactivating keeps the role and only takes LOGIN away, so rows[0] still exists here. The
    // failed connection on the next line is the effect of that.
    EXPECT_FALSE(role(novoLogin).rows[0][0].toBool());
    EXPECT_FALSE(entra(novoLogin, QStringLiteral("6620")));

    w->btnAlterarClick();
    w->ckAtivo->setChecked(true);
    w->ckMaster->setChecked(true);
    ASSERT_TRUE(salva().isEmpty());
    EXPECT_TRUE(role(novoLogin).rows[0][0].toBool());
    EXPECT_FALSE(role(novoLogin).rows[0][1].toBool()) << "a master's role has no CREATEROLE either";
    EXPECT_EQ(valor(QStringLiteral("SELECT usr_master FROM usuario WHERE usr_login = '%1'").arg(novoLogin)),
              QStringLiteral("true"));
}

TEST_F(UsuarioTest, NamesThatNeedQuotingReachTheRoleUnchanged)
{
    // The single quote would end an SQL literal, the double quote would end a quoted identifier
    // and the semicolon would start another statement. One role found under exactly this name
    // shows that it travelled as data through both kinds of quoting.
    const QString nome = login(QStringLiteral("o'b\"x; drop role admin"));
    ASSERT_TRUE(novo(QStringLiteral("ESTRANHO"), nome).isEmpty());
    EXPECT_EQ(role(nome).rows.size(), 1);
    EXPECT_EQ(role(QStringLiteral("admin")).rows.size(), 1);
}

TEST_F(UsuarioTest, FailedRowWriteUndoesTheRoleStatement)
{
    const QString x = login(QStringLiteral("duplo"));
    ASSERT_TRUE(novo(QStringLiteral("DUPLO"), x).isEmpty());
    // The same login in another row: the unique key refuses it after the role was renamed.
    const QString y = login(QStringLiteral("outro"));
    ASSERT_TRUE(novo(QStringLiteral("OUTRO"), y).isEmpty());
    // The role of the first user is removed while his row stays. That frees the role name but not
    // the login: renaming the second role now succeeds, and it is the update of the row that
    // fails. With the role still there, the save would be stopped earlier and the undoing would
    // not be tested.
    admin->exec(QStringLiteral(
                    "DO $$BEGIN EXECUTE format('DROP OWNED BY %I', '%1'); EXECUTE format('DROP ROLE %I', '%1'); END$$")
                    .arg(x));
    seleciona(y);
    w->btnAlterarClick();
    w->edUsrLogin->setText(x);
    const QStringList msgs = salva();
    ASSERT_FALSE(msgs.isEmpty());
    // CREATE, ALTER and DROP ROLE are transactional in PostgreSQL, so a rename made in the same
    // transaction as the failed update disappears with it. The old name has to be back and the new
    // one must not exist.
    EXPECT_EQ(role(y).rows.size(), 1) << "the rename was rolled back";
    EXPECT_TRUE(role(x).rows.isEmpty());
}

// A company or account mark the database refuses: the save says so, writes no mark and no row, and the user row
// stays in edition.
TEST_F(UsuarioTest, RefusedMarksAreToldAndNothingIsSaved)
{
    const QString x = login(QStringLiteral("marcas"));
    ASSERT_TRUE(novo(QStringLiteral("MARCAS"), x).isEmpty());
    const int id = idDe(x);
    // Switched on only after the user was created, because that first save writes a default
    // company row and would be refused too.
    RecusaLigacoesDeEmpresa(*admin, true);
    seleciona(x);
    w->btnAlterarClick();
    ASSERT_TRUE(w->emEdicao());
    ASSERT_FALSE(w->empresas.isEmpty());
    // The click below flips the mark in the window. The state before it is kept because it is what
    // the database must still show after the refused save.
    const bool marcada = w->empresas[0].marcado;
    w->gridEmpresaCellClick(0, 0);
    w->edUsrNome->setText(QStringLiteral("MARCAS DEPOIS"));
    const QStringList msgs = salva();
    // Taken off before the checks, so that a failing one doesn't leave the trigger on the table.
    RecusaLigacoesDeEmpresa(*admin, false);
    EXPECT_TRUE(
        msgs.contains(QStringLiteral("Falha ao gravar as alterações das configurações da Empresa/Conta Banco!")))
        << msgs.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->emEdicao());
    // The number of rows has to match the mark before the click: one if the company was marked,
    // none if it wasn't.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario_empresa WHERE id_usuario = %1 AND id_empresa = %2")
                        .arg(id)
                        .arg(w->empresas[0].id)),
              marcada ? 1 : 0);
    // The name was changed in the same save as the mark. Finding the old one shows that the user's
    // row is undone together with the marks and not written ahead of them.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario WHERE id = %1 AND usr_nome = 'MARCAS'").arg(id)), 1);
}

TEST_F(UsuarioTest, OwnMasterStatusCannotBeChanged)
{
    seleciona(QStringLiteral("admin"));
    w->btnAlterarClick();
    w->ckMaster->setChecked(false);
    const QStringList msgs = salva();
    // Exactly one message is expected: the refusal itself, with no second complaint from the
    // database after it.
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0], QStringLiteral("Não é permitido alterar o status Master do próprio usuário!"));
    EXPECT_EQ(valor(QStringLiteral("SELECT usr_master FROM usuario WHERE id = 1")), QStringLiteral("true"));
}

TEST_F(UsuarioTest, DeleteDropsTheRoleUnlessRefused)
{
    seleciona(QStringLiteral("admin"));
    {
        TRespostaAutomatica resposta(mrYes);
        w->btnExcluirClick();
        // The automatic answer is yes, yet a single text was shown. So the logged-in user is
        // refused outright, without being asked to confirm first.
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_EQ(resposta.textos[0], QStringLiteral("Não é permitido excluir usuário que esta logado!"));
    }
    const QString maria = login(QStringLiteral("maria"));
    ASSERT_TRUE(novo(QStringLiteral("MARIA"), maria).isEmpty());
    const int id = idDe(maria);
    // A row that points to the user makes the database refuse the delete. The first attempt must
    // then leave both the row and the role, even though the question was answered with yes.
    admin->exec(
        QStringLiteral("INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero) VALUES (99001, %1, 1, 1)")
            .arg(id));
    seleciona(maria);
    {
        TRespostaAutomatica resposta(mrYes);
        w->btnExcluirClick();
        EXPECT_EQ(resposta.textos.size(), 2) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(idDe(maria), id);
    EXPECT_EQ(role(maria).rows.size(), 1) << "a refused delete keeps the role";
    admin->exec(QStringLiteral("DELETE FROM caixa WHERE id = 99001"));
    {
        TRespostaAutomatica resposta(mrYes);
        // The same click on the same current row now goes through, because the only thing changed
        // in between is the row in caixa. Role and user row have to go together.
        w->btnExcluirClick();
    }
    EXPECT_EQ(idDe(maria), 0);
    EXPECT_TRUE(role(maria).rows.isEmpty());
}

TEST_F(UsuarioTest, DefaultPasswordButtonResetsRoleAndRow)
{
    const QString bia = login(QStringLiteral("bia"));
    ASSERT_TRUE(novo(QStringLiteral("BIA"), bia).isEmpty());
    // Role and row are both given another password first. Without that, the checks at the end
    // would pass even if the button did nothing, since a new user starts with the default
    // password.
    admin->exec(QStringLiteral("ALTER ROLE \"%1\" PASSWORD 'outra'").arg(bia));
    admin->exec(QStringLiteral("UPDATE usuario SET usr_senha = md5('outra') WHERE usr_login = '%1'").arg(bia));
    seleciona(bia);
    w->btnAlterarClick();
    TRespostaAutomatica resposta(mrYes);
    w->BitBtn1->click();
    // value(0) gives an empty text if no message was shown, so the comparison fails cleanly
    // instead of reading past the end of the list.
    EXPECT_EQ(resposta.textos.value(0), QStringLiteral("Sua senha padrão definida com sucesso."));
    EXPECT_TRUE(entra(bia, QStringLiteral("6620")));
    EXPECT_EQ(
        conta(
            QStringLiteral("SELECT count(*) FROM usuario WHERE usr_login = '%1' AND usr_senha = md5('6620')").arg(bia)),
        1);
}

// The role's password and the row's md5 change together or not at all.
TEST_F(UsuarioTest, PasswordOfARoleWithoutAUserRowStaysAsItWas)
{
    const QString orfao = login(QStringLiteral("orfao"));
    // The role is created directly, so no row of usuario belongs to it. Its password could be
    // changed, but there is no row to take the md5, and the function has to report failure.
    admin->exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'antes'").arg(orfao));
    EXPECT_FALSE(GravaSenhaUsuario(orfao, QStringLiteral("depois")));
    // The transaction must be closed on the failing path too. If it stayed open, later work on the
    // shared connection would run inside it.
    EXPECT_FALSE(DM->unConn->inTransaction());
    // The old password still working and the new one failing together show that the change to the
    // role was undone. The return value alone would not prove it.
    EXPECT_TRUE(entra(orfao, QStringLiteral("antes")));
    EXPECT_FALSE(entra(orfao, QStringLiteral("depois"))) << "the role's password changed without the row";
}

// The role functions answer only to a master user and never touch administration accounts.
TEST_F(UsuarioTest, RoleFunctionsRefuseOrdinaryUsersAndAdministrationAccounts)
{
    const QString comum = login(QStringLiteral("comum"));
    ASSERT_TRUE(novo(QStringLiteral("COMUM"), comum).isEmpty());
    // A connection of its own under the ordinary user. The role functions judge who calls them, so
    // the same statements have to be tried under both identities.
    TDBConnection c(QStringLiteral("comum"));
    c.setServer(TestServer().host);
    c.setPort(TestServer().port);
    c.setDatabase(TestDatabaseName());
    c.setUsername(comum);
    c.setPassword(QStringLiteral("6620"));
    c.connect();
    const QString intruso = login(QStringLiteral("intruso"));
    // Each case names the connection that runs the statement, because the outcome depends on the
    // caller as much as on the target. The text in `caso` appears when a case fails.
    struct
    {
        const char *caso;
        TDBConnection *con;
        QString sql;
    } casos[] = {
        {"ordinary user creates", &c, QStringLiteral("SELECT fn_usuario_role_cria('%1', 'x')").arg(intruso)},
        {"ordinary user disables another", &c, QStringLiteral("SELECT fn_usuario_role_acesso('admin', false)")},
        {"master disables the owner", admin.get(), QStringLiteral("SELECT fn_usuario_role_acesso('admin', false)")},
        {"master renames a superuser", admin.get(),
         QStringLiteral("SELECT fn_usuario_role_renomeia('%1', 'y')").arg(TestServer().superUser)},
        {"ordinary user resets another's password", &c, QStringLiteral("SELECT fn_usuario_role_senha('admin', 'x')")},
        // With a login and a password the group would be an account that holds every table.
        {"master lets the group log in", admin.get(),
         QStringLiteral("SELECT fn_usuario_role_acesso('kivo_usuarios', true)")},
        {"master gives the group a password", admin.get(),
         QStringLiteral("SELECT fn_usuario_role_senha('kivo_usuarios', 'x')")},
    };
    for (const auto &k : casos)
    {
        EXPECT_THROW(k.con->exec(k.sql), EDatabaseError) << k.caso;
    }
    // A refused creation must leave no role behind, and the group must still be without LOGIN
    // after the attempts on it.
    EXPECT_TRUE(role(intruso).rows.isEmpty());
    EXPECT_FALSE(role(QStringLiteral("kivo_usuarios")).rows[0][0].toBool());
    // The one thing an ordinary user may do with these functions: change his own password. The
    // case above with the same function and another account was refused.
    EXPECT_NO_THROW(c.exec(QStringLiteral("SELECT fn_usuario_role_senha('%1', 'nova')").arg(comum)))
        << "his own password";
    EXPECT_TRUE(entra(comum, QStringLiteral("nova")));
}

// ---- permission editors ------------------------------------------------------------------------------------------

class PermissaoTest : public UsuarioTest
{
protected:
    // Puts the user in edition with the permission's group and subgroup on screen; its editor.
    QWidget *editorDe(const QString &usuario, int permissao)
    {
        seleciona(usuario);
        w->btnAlterarClick();
        EXPECT_TRUE(w->emEdicao());
        const TDBResult p =
            admin->exec(QStringLiteral("SELECT per_grupo, per_subgrupo FROM permissao WHERE id = %1").arg(permissao));
        mostra(p.rows[0][0].toString(), p.rows[0][1].toString());
        // A general permission has a single row per user with no company, and per-company ones
        // carry an id_empresa. The panel finds its editors by the id of this row and not by the
        // number of the permission.
        const int idPerUsr =
            conta(QStringLiteral("SELECT id FROM usuario_permissao WHERE id_usuario = %1 AND id_permissao = %2 "
                                 "AND id_empresa IS NULL")
                      .arg(idDe(usuario))
                      .arg(permissao));
        return w->pnlPermissoes->editor(idPerUsr);
    }
    void mostra(const QString &grupo, const QString &subgrupo)
    {
        TPainelPermissoes *p = w->pnlPermissoes;
        // The subgroup is looked up after the group has been chosen, among the items its list
        // holds by then. findItems() with no match makes value(0) a null pointer, which leaves the
        // list without a current item.
        p->lstGrupo->setCurrentItem(p->lstGrupo->findItems(grupo, Qt::MatchExactly).value(0));
        p->lstSubgrupo->setCurrentItem(p->lstSubgrupo->findItems(subgrupo, Qt::MatchExactly).value(0));
    }
    QString valorDe(const QString &usuario, int permissao)
    {
        // A stored NULL comes back as the text <null>, so it can't be mistaken for an empty value
        // in a comparison.
        return valor(
            QStringLiteral("SELECT COALESCE(usu_per_valor, '<null>') FROM usuario_permissao WHERE id_usuario = %1 AND "
                           "id_permissao = %2 AND id_empresa IS NULL")
                .arg(idDe(usuario))
                .arg(permissao));
    }
};

TEST_F(PermissaoTest, TickedValueIsStoredOnlyByGravarPermissoes)
{
    const QString rui = login(QStringLiteral("rui"));
    ASSERT_TRUE(novo(QStringLiteral("RUI"), rui).isEmpty());
    auto *caixa = qobject_cast<QCheckBox *>(editorDe(rui, 24));
    ASSERT_NE(caixa, nullptr);
    caixa->click();
    // A new user's row holds FALSE in capitals, while the window writes True and False. The
    // spelling thus tells a value that was never saved from one the window wrote.
    EXPECT_EQ(valorDe(rui, 24), QStringLiteral("FALSE")) << "nothing stored yet";
    // A neighbouring permission is noted before storing. Had the panel rewritten all its rows,
    // this one would have changed from FALSE to False.
    const QString antes23 = valorDe(rui, 23);
    w->pnlPermissoes->btnGravaPermissoes->click();
    EXPECT_EQ(valorDe(rui, 24), QStringLiteral("True"));
    EXPECT_EQ(valorDe(rui, 23), antes23) << "only changed rows are written";
}

// A company mark the database refuses while the permissions are stored: both are said, and no permission is
// stored either.
TEST_F(PermissaoTest, RefusedMarkStoresNoPermission)
{
    const QString rui = login(QStringLiteral("rui"));
    ASSERT_TRUE(novo(QStringLiteral("RUI"), rui).isEmpty());
    auto *caixa = qobject_cast<QCheckBox *>(editorDe(rui, 24));
    ASSERT_NE(caixa, nullptr);
    caixa->click();
    ASSERT_FALSE(w->empresas.isEmpty());
    w->gridEmpresaCellClick(0, 0);
    RecusaLigacoesDeEmpresa(*admin, true);
    QStringList textos;
    {
        TRespostaAutomatica resposta;
        w->pnlPermissoes->btnGravaPermissoes->click();
        textos = resposta.textos;
    }
    RecusaLigacoesDeEmpresa(*admin, false);
    // The whole list is compared, so the order counts as well: the failure of the marks is told
    // first, then that of the permissions, and there is no third message.
    EXPECT_EQ(textos,
              (QStringList{QStringLiteral("Falha ao gravar as alterações das configurações da Empresa/Conta Banco!"),
                           QStringLiteral("Falha ao gravar as alterações das permissões!")}));
    EXPECT_EQ(valorDe(rui, 24), QStringLiteral("FALSE"));
}

TEST_F(PermissaoTest, GravarPermissoesSaysWhoseAndHowManyWereSaved)
{
    const QString rui = login(QStringLiteral("rui"));
    ASSERT_TRUE(novo(QStringLiteral("RUI"), rui).isEmpty());
    // Nothing is stored between the two rounds, yet two changes are counted at the end. A tick
    // still waiting therefore has to survive the second search and edit that editorDe() makes for
    // the same user.
    for (int permissao : {23, 24})
    {
        auto *caixa = qobject_cast<QCheckBox *>(editorDe(rui, permissao));
        ASSERT_NE(caixa, nullptr);
        caixa->click();
    }
    // Removes a notice left by an earlier save. The guarded pointer becomes null with it, so
    // finding one after the click proves that storing the permissions showed a new notice.
    // Deleting a null pointer is harmless.
    delete dfmAviso.data();
    w->pnlPermissoes->btnGravaPermissoes->click();
    ASSERT_FALSE(dfmAviso.isNull());
    EXPECT_EQ(dfmAviso->lblMensagem->text(),
              QStringLiteral("Permissões do usuário %1 gravadas: 2 alterações.").arg(idDe(rui)));
}

TEST_F(PermissaoTest, NobodyGrantsHimselfTheRightToEditPermissions)
{
    // The master mark has to go first, because a master passes every permission whatever is stored
    // and the values set below would not matter.
    admin->exec(QStringLiteral("UPDATE usuario SET usr_master = false WHERE id = 1"));
    admin->exec(QStringLiteral(
        "UPDATE usuario_permissao SET usu_per_valor = 'False' WHERE id_usuario = 1 AND id_permissao = 7"));
    admin->exec(QStringLiteral(
        "UPDATE usuario_permissao SET usu_per_valor = 'True' WHERE id_usuario = 1 AND id_permissao = 6"));
    QWidget *e = editorDe(QStringLiteral("admin"), 7);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isEnabled());
    // Calls the handler directly, past the disabled editor. Disabling the widget is then not
    // enough: the change has to be turned down behind it too, or the store on the next line would
    // write True.
    w->pnlPermissoes->onChangePermissao(e, QStringLiteral("True"));
    w->pnlPermissoes->btnGravaPermissoes->click();
    EXPECT_EQ(valorDe(QStringLiteral("admin"), 7), QStringLiteral("False"));
}

TEST_F(PermissaoTest, PermissionSevenGivesNoCreaterole)
{
    const QString lia = login(QStringLiteral("lia"));
    ASSERT_TRUE(novo(QStringLiteral("LIA"), lia).isEmpty());
    auto *caixa = qobject_cast<QCheckBox *>(editorDe(lia, 7));
    ASSERT_NE(caixa, nullptr);
    caixa->click();
    w->pnlPermissoes->btnGravaPermissoes->click();
    // The permission is stored like any other value, in usuario_permissao alone. The attribute of
    // the database role must not follow it.
    EXPECT_EQ(valorDe(lia, 7), QStringLiteral("True"));
    EXPECT_FALSE(role(lia).rows[0][1].toBool());
}

TEST_F(PermissaoTest, GeneralAndPerCompanyAreasFollowTheSubgroup)
{
    // bool_and over the negated flag keeps only subgroups in which no permission is general; the
    // query after it keeps those in which all are. Mixed subgroups appear in neither and so can't
    // blur what is expected of the two areas.
    const TDBResult porEmpresa = admin->exec(QStringLiteral(
        "SELECT per_grupo, per_subgrupo FROM permissao GROUP BY 1, 2 HAVING bool_and(NOT per_geral) LIMIT 1"));
    const TDBResult geral = admin->exec(QStringLiteral(
        "SELECT per_grupo, per_subgrupo FROM permissao GROUP BY 1, 2 HAVING bool_and(per_geral) LIMIT 1"));
    ASSERT_FALSE(geral.isEmpty());
    // Called only to open the window on a user with the panel ready; the editor it returns is not
    // needed.
    editorDe(QStringLiteral("admin"), 24);
    mostra(geral.rows[0][0].toString(), geral.rows[0][1].toString());
    EXPECT_FALSE(w->pnlPermissoes->pnlGeral->isHidden());
    EXPECT_TRUE(w->pnlPermissoes->pnlEmpresa->isHidden());
    // Skipped only now, after the general half has been checked, so a catalogue without such a
    // subgroup still gets that part tested.
    if (porEmpresa.isEmpty())
        GTEST_SKIP() << "the catalogue has no subgroup of per-company permissions only";
    mostra(porEmpresa.rows[0][0].toString(), porEmpresa.rows[0][1].toString());
    EXPECT_TRUE(w->pnlPermissoes->pnlGeral->isHidden());
    EXPECT_FALSE(w->pnlPermissoes->pnlEmpresa->isHidden());
}

TEST_F(PermissaoTest, CopyIsRefusedBeforeTheLookUpAndCopiesGeneralValues)
{
    const QString destino = login(QStringLiteral("dest"));
    ASSERT_TRUE(novo(QStringLiteral("DESTINO"), destino).isEmpty());
    admin->exec(QStringLiteral(
        "UPDATE usuario_permissao SET usu_per_valor = 'True' WHERE id_usuario = 1 AND id_permissao = 24"));
    editorDe(destino, 24);
    int pesquisas = 0;
    int escolhido = 1;
    // Takes the place of the look-up that asks for the source user. It counts its calls and
    // returns whatever `escolhido` holds at that moment, so one function serves all three rounds.
    w->pnlPermissoes->pesquisaUsuario = [&] {
        ++pesquisas;
        return escolhido;
    };
    // An unmarked company current: refused before any look-up.
    w->empresas[w->gridEmpresa->currentRow()].marcado = false;
    {
        TRespostaAutomatica resposta;
        w->pnlPermissoes->btnCopiaPermissoes->click();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Selecione uma empresa para esta Operação!")});
    }
    EXPECT_EQ(pesquisas, 0);
    w->empresas[w->gridEmpresa->currentRow()].marcado = true;
    // The user being edited is chosen as his own source, which has to be refused after the
    // look-up.
    escolhido = idDe(destino);
    {
        TRespostaAutomatica resposta;
        w->pnlPermissoes->btnCopiaPermissoes->click();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Usuário inválido para esta Operação!")});
    }
    escolhido = 1;
    {
        TRespostaAutomatica resposta;
        w->pnlPermissoes->btnCopiaPermissoes->click();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Permissões copiadas com sucesso!")});
    }
    // The value is in the database without a click on the button that stores permissions, so the
    // copy writes at once and does not wait as a tick does.
    EXPECT_EQ(valorDe(destino, 24), QStringLiteral("True"));
}

// The copy of another user's values without the window: inside a caller's transaction it leaves the outcome to
// the caller; alone it takes the general values and leaves the protected permission as it was.
TEST_F(PermissaoTest, CopyOfValuesFollowsTheCallersTransactionAndSparesTheProtectedOne)
{
    const QString destino = login(QStringLiteral("copia"));
    ASSERT_TRUE(novo(QStringLiteral("COPIA"), destino).isEmpty());
    const auto idPerUsr = [this](int usuario, int permissao) {
        return conta(QStringLiteral("SELECT id FROM usuario_permissao WHERE id_usuario = %1 AND id_permissao = %2 AND "
                                    "id_empresa IS NULL")
                         .arg(usuario)
                         .arg(permissao));
    };
    const int protegida = PERM_CADASTROS_USUARIO_INCLUIR;
    // The source holds True in both permissions and the target False in both. Whatever is copied
    // is then visible as a change, and whatever is spared stays False.
    DadosPermissoes::GravaValor(*admin, idPerUsr(1, 24), QStringLiteral("True"));
    DadosPermissoes::GravaValor(*admin, idPerUsr(1, protegida), QStringLiteral("True"));
    DadosPermissoes::GravaValor(*admin, idPerUsr(idDe(destino), 24), QStringLiteral("False"));
    DadosPermissoes::GravaValor(*admin, idPerUsr(idDe(destino), protegida), QStringLiteral("False"));
    {
        TDBTransaction externa(*admin);
        DadosPermissoes::CopiaPermissoes(*admin, 1, idDe(destino), 1, protegida);
        // valorDe() reads through the same connection that holds the transaction, which is why it
        // sees a value not yet committed.
        EXPECT_EQ(valorDe(destino, 24), QStringLiteral("True")) << "seen inside the caller's transaction";
        // If the copy had committed on its own, this rollback would have nothing left to undo and
        // the value would still be True two lines below.
        externa.rollback();
    }
    EXPECT_EQ(valorDe(destino, 24), QStringLiteral("False"));
    DadosPermissoes::CopiaPermissoes(*admin, 1, idDe(destino), 1, protegida);
    EXPECT_EQ(valorDe(destino, 24), QStringLiteral("True"));
    EXPECT_EQ(valorDe(destino, protegida), QStringLiteral("False"));
}

// The window's tick and the program's checks read a stored value by one rule: what passes a check shows ticked,
// what shows unticked never passes.
TEST_F(PermissaoTest, TickAndCheckReadEveryStoredFormAlike)
{
    const QString rui = login(QStringLiteral("rui"));
    ASSERT_TRUE(novo(QStringLiteral("RUI"), rui).isEmpty());
    const int id = idDe(rui);
    const int permissao = PERM_CADASTROS_CONTADOR_INCLUIR; // one value per user
    EXPECT_FALSE(PermissaoConcedidaAoUsuario(id, permissao, 0, false)) << "a new user holds nothing";
    // The order of the rounds matters. A new user holds nothing, so the box starts unticked and
    // the first click has to grant; the second round then takes it away again.
    for (const bool marca : {true, false})
    {
        auto *caixa = qobject_cast<QCheckBox *>(editorDe(rui, permissao));
        ASSERT_NE(caixa, nullptr);
        // One click can only turn the box over, so it must start at the opposite of what this
        // round wants.
        ASSERT_NE(caixa->isChecked(), marca);
        caixa->click();
        w->pnlPermissoes->btnGravaPermissoes->click();
        EXPECT_EQ(PermissaoConcedidaAoUsuario(id, permissao, 0, false), marca) << "as the window saved it";
        w->btnFecharClick();
    }
    // Forms no window writes: the column's default, an older installation's, one typed by hand.
    const struct
    {
        // An empty optional stands for SQL NULL, which is a different case from an empty text.
        // Both are in the list and both must count as not granted.
        std::optional<const char *> valor;
        bool concedida;
    } casos[] = {
        {"TRUE", true}, {"true", true},   {"tRuE", true}, {"FALSE", false}, {"false", false},
        {"", false},    {" True", false}, {"sim", false}, {"1", false},     {std::nullopt, false},
    };
    // The cases add up to one rule: a value grants when it reads true in whatever mix of capitals,
    // and nothing else does. There is no trimming, so a leading space is enough to refuse, and 1
    // is not taken for true.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.valor.value_or("<null>"));
        admin->exec(QStringLiteral("UPDATE usuario_permissao SET usu_per_valor = %1 WHERE id_usuario = %2 AND "
                                   "id_permissao = %3")
                        .arg(c.valor ? QuoteLiteral(QString::fromUtf8(*c.valor)) : QStringLiteral("NULL"))
                        .arg(id)
                        .arg(permissao));
        EXPECT_EQ(PermissaoConcedidaAoUsuario(id, permissao, 0, false), c.concedida);
        // PermissaoConcedida() asks about the logged-in user, so the login is switched for this
        // one check. It goes back to user 1 before the window is opened again, because the window
        // is meant to be used by the master and not by the user being tested.
        dm->ConfiguraUser(id, QStringLiteral("RUI"));
        EXPECT_EQ(PermissaoConcedida(permissao, 0, false), c.concedida) << "the logged-in user reads alike";
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        w.reset(); // a window opened afresh reads the stored value
        w = std::make_unique<TdfmUsuario>();
        w->show();
        auto *caixa = qobject_cast<QCheckBox *>(editorDe(rui, permissao));
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->isChecked(), c.concedida) << "the window shows what the checks read";
        w->btnFecharClick();
    }
}

TEST_F(PermissaoTest, MasterUnknownUserAndUnknownPermission)
{
    const QString lia = login(QStringLiteral("lia"));
    ASSERT_TRUE(novo(QStringLiteral("LIA"), lia).isEmpty());
    const int id = idDe(lia);
    const int permissao = PERM_CADASTROS_CONTADOR_INCLUIR;
    // User 1 gets a stored False first. When the check below still passes, it can only be because
    // of the master mark.
    DadosPermissoes::GravaValor(*admin,
                                conta(QStringLiteral("SELECT id FROM usuario_permissao WHERE id_usuario = 1 AND "
                                                     "id_permissao = %1")
                                          .arg(permissao)),
                                QStringLiteral("False"));
    EXPECT_TRUE(PermissaoConcedidaAoUsuario(1, permissao, 0, false)) << "a master user passes every permission";
    // One more than the highest id is sure to belong to no user. Such a user is treated as one
    // without the permission, and the message has the given text added at its end.
    const int semUsuario = conta(QStringLiteral("SELECT max(id) + 1 FROM usuario"));
    {
        TRespostaAutomatica resposta;
        EXPECT_FALSE(PermissaoConcedidaAoUsuario(semUsuario, permissao, 0, true, QStringLiteral("Incluir contador")));
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Usuário sem permissão! Incluir contador")});
    }
    // A number the catalogue does not hold.
    const int semPermissao = conta(QStringLiteral("SELECT max(id) + 1 FROM permissao"));
    TRespostaAutomatica resposta;
    EXPECT_FALSE(PermissaoConcedidaAoUsuario(1, semPermissao, 0, false));
    EXPECT_FALSE(PermissaoConcedidaAoUsuario(id, semPermissao, 0, false));
    // Both calls asked for no message, yet two were shown. A permission number that doesn't exist
    // is reported regardless of that argument, and it comes before the master rule, since user 1
    // is refused too.
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Permissão inválida:"))) << "even for a master user";
}

TEST_F(PermissaoTest, PerCompanyPermissionIsReadForTheNamedCompanyOrAny)
{
    const QString ana = login(QStringLiteral("ana"));
    ASSERT_TRUE(novo(QStringLiteral("ANA"), ana).isEmpty());
    const int id = idDe(ana);
    const int permissao = PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_EMAIL; // one value per user and company
    const TDBResult linhas = admin->exec(QStringLiteral("SELECT id, id_empresa FROM usuario_permissao WHERE "
                                                        "id_usuario = %1 AND id_permissao = %2 ORDER BY id_empresa")
                                             .arg(id)
                                             .arg(permissao));
    // Sorting puts NULL companies last in PostgreSQL, so the check on the first row's company also
    // shows that this permission really is kept per company.
    ASSERT_FALSE(linhas.isEmpty());
    const int empresa = linhas.integer(0, QStringLiteral("id_empresa"));
    ASSERT_GT(empresa, 0);
    // Company 0 asks whether the permission is granted in some company, any other number asks
    // about that company alone. Both must be false before the grant below for the later answers to
    // mean anything.
    EXPECT_FALSE(PermissaoConcedidaAoUsuario(id, permissao, 0, false));
    EXPECT_FALSE(PermissaoConcedidaAoUsuario(id, permissao, empresa, false));
    DadosPermissoes::GravaValor(*admin, linhas.integer(0, QStringLiteral("id")), QStringLiteral("True"));
    EXPECT_TRUE(PermissaoConcedidaAoUsuario(id, permissao, 0, false)) << "granted in some company";
    EXPECT_TRUE(PermissaoConcedidaAoUsuario(id, permissao, empresa, false));
    if (linhas.rows.size() > 1)
    {
        // The grant went to the first company's row only, so the second must still be refused
        // although the question with company 0 now says yes. With a single company there is
        // nothing to compare.
        EXPECT_FALSE(
            PermissaoConcedidaAoUsuario(id, permissao, linhas.integer(1, QStringLiteral("id_empresa")), false));
    }
}

TEST_F(UsuarioTest, CancellingANewUserGoesBackToTheSearchPage)
{
    w->btnNovoClick();
    ASSERT_EQ(w->pcCadastro->currentWidget(), w->tsDados);
    EXPECT_TRUE(w->pnlEmpresas->isHidden()) << "companies wait for the first save";
    w->btnFecharClick();
    EXPECT_FALSE(w->emEdicao());
    EXPECT_EQ(w->pcCadastro->currentWidget(), w->tsPesquisa);
}

TEST_F(UsuarioTest, EditingARowWithoutTouchingItsRoleNeedsNoRoleStatement)
{
    // The default administrator's role is the administration account, which the role functions never alter.
    seleciona(QStringLiteral("admin"));
    w->btnAlterarClick();
    w->edUsrNome->setText(QStringLiteral("ADMINISTRADOR GERAL"));
    // A save without messages is the proof here: the role functions refuse to act on this account,
    // so a call to one of them would have brought up an error.
    const QStringList msgs = salva();
    EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT usr_nome FROM usuario WHERE id = 1")),
              QStringLiteral("ADMINISTRADOR GERAL"));
}

// The search as chosen on screen, run without the window: texts bound and matched anywhere without accents, the
// yes/no filters only when one box is ticked.
TEST_F(UsuarioTest, SearchBindsEachChosenFilter)
{
    const QString jose = login(QStringLiteral("jose")), maria = login(QStringLiteral("maria"));
    ASSERT_TRUE(novo(QStringLiteral("JOSÉ DA BUSCA"), jose).size() <= 1);
    ASSERT_TRUE(novo(QStringLiteral("MARIA DA BUSCA"), maria).size() <= 1);
    const int idJose = idDe(jose), idMaria = idDe(maria);
    // A save may show one message here, so the ids are what proves that the two rows exist.
    ASSERT_GT(idJose, 0);
    ASSERT_GT(idMaria, 0);
    // Changed directly in the table, since the search reads only the row and the role doesn't
    // matter here.
    admin->exec(QStringLiteral("UPDATE usuario SET usr_ativo = false WHERE id = :id"),
                {{QStringLiteral("id"), idMaria}});
    const struct
    {
        const char *nome;
        // The cases fill the fields in the order code, name, login, active, master. An empty
        // active or master sets no condition, while false does: it asks for the users that are not
        // active or not master.
        TFiltroUsuario filtro;
        QList<int> ids;
    } casos[] = {
        {"nothing chosen", {}, {1, idJose, idMaria}},
        {"name without accent", {{}, QStringLiteral("jose da"), {}, {}, {}}, {idJose}},
        {"part of the login", {{}, {}, QStringLiteral(" ") + maria.mid(1) + QStringLiteral(" "), {}, {}}, {idMaria}},
        {"code", {QString::number(idJose), QStringLiteral("busca"), {}, {}, {}}, {idJose}},
        {"code and another name", {QString::number(idJose), QStringLiteral("maria"), {}, {}, {}}, {}},
        {"active", {{}, {}, {}, true, {}}, {1, idJose}},
        {"inactive", {{}, {}, {}, false, {}}, {idMaria}},
        {"master", {{}, {}, {}, {}, true}, {1}},
        {"not master", {{}, {}, {}, {}, false}, {idJose, idMaria}},
        {"quote in the name", {{}, QStringLiteral("x' OR 'a' = 'a"), {}, {}, {}}, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDBParams params;
        // Fills `params` with the values for the text it returns, so the two have to be used
        // together. For the login case the blanks around the text are ignored, and aria4711 finds
        // maria4711.
        const QString sql = DadosUsuario::TextoBusca(c.filtro, params);
        // The returned text must already have a WHERE for the added AND to fit. Limiting the
        // result to three known ids keeps other users of the database out, and sorting by id gives
        // the order 1, jose, maria that the lists expect.
        const TDBResult r =
            dm->unConn->exec(sql + QStringLiteral(" AND u.id IN (1, :a, :b) ORDER BY u.id"),
                             params + TDBParams{{QStringLiteral("a"), idJose}, {QStringLiteral("b"), idMaria}});
        QList<int> ids;
        for (int i = 0; i < r.rows.size(); ++i)
        {
            ids << r.integer(i, QStringLiteral("id"));
            EXPECT_TRUE(r.isNull(i, QStringLiteral("usr_senha"))) << "the hash never comes to the workstation";
        }
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(UsuarioTest, StoredRowIsReadForTheSaveChecks)
{
    const TUsuarioGravado a = DadosUsuario::Gravado(*dm->unConn, 1);
    EXPECT_EQ(a.login, QStringLiteral("admin"));
    EXPECT_TRUE(a.ativo);
    EXPECT_TRUE(a.master);
    // An id without a row gives back an empty record and raises no error. The empty login is what
    // sets it apart from a real user who is merely inactive and not master.
    const TUsuarioGravado nenhum = DadosUsuario::Gravado(*dm->unConn, 987654);
    EXPECT_TRUE(nenhum.login.isEmpty());
    EXPECT_FALSE(nenhum.ativo);
    EXPECT_FALSE(nenhum.master);
}
