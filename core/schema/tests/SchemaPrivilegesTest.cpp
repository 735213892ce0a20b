// Privileges of the installed schema: the suite's objects belong to its group role, never to PUBLIC.
#include "SchemaTestSupport.h"
#include "core/schema/SchemaText.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace
{
QString joined(const QStringList &l)
{
    return l.join(QLatin1Char('\n'));
}

// The values of base are taken first and the credentials set after, so the session reaches the
// same database under the other role. The caller owns the connection. Privileges have to be tried
// this way, since base itself creates roles and grants, and its own answers would say nothing of
// what papel may do.
std::unique_ptr<TDBConnection> Entra(TDBConnection &base, const QString &papel, const QString &senha)
{
    auto c = std::make_unique<TDBConnection>(papel);
    c->assignConnectionValues(base);
    c->setUsername(papel);
    c->setPassword(senha);
    c->connect();
    return c;
}

// The SQLSTATE with which the server refuses the statement; empty when it runs. Nothing it does is kept.
QString Recusa(TDBConnection &c, const QString &sql)
{
    // The transaction is never committed: tx goes out of scope on the return and on the exception
    // alike, which is what undoes a statement that ran. An INSERT tried here therefore leaves no
    // row to disturb later counts. A sequence is the exception, since PostgreSQL does not take
    // back a nextval on rollback.
    try
    {
        TDBTransaction tx(c);
        c.exec(sql);
        return QString();
    }
    catch (const EDatabaseError &e)
    {
        return e.sqlState();
    }
}

// Objects of the schemas public and atualizador on which PUBLIC holds a right (a function without an ACL lets
// PUBLIC run it); the usage of the schemas and the functions of an extension (the trigram one) do not count.
int ComPublic(TDBConnection &c)
{
    // Counts rights, not objects: aclexplode yields a row for each grantee and privilege, so one
    // table with SELECT and INSERT for PUBLIC adds 2. Grantee 0 is PUBLIC. A relation or schema
    // with a null ACL yields no rows, which is right because their defaults give PUBLIC nothing; a
    // function's default gives it EXECUTE, hence the acldefault in the second count alone. Deptype
    // 'e' marks what an extension owns.
    return Value(c, QStringLiteral(
                        "SELECT (SELECT count(*) FROM pg_class c CROSS JOIN LATERAL aclexplode(c.relacl) a WHERE "
                        "c.relnamespace::regnamespace::text IN ('public', 'atualizador') AND a.grantee = 0) + (SELECT "
                        "count(*) FROM pg_proc p CROSS JOIN LATERAL aclexplode(COALESCE(p.proacl, acldefault('f', "
                        "p.proowner))) a WHERE p.pronamespace::regnamespace::text IN ('public', 'atualizador') AND "
                        "a.grantee = 0 AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = "
                        "'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')) + (SELECT count(*) FROM "
                        "pg_namespace n CROSS JOIN LATERAL aclexplode(n.nspacl) "
                        "a WHERE n.nspname IN ('public', 'atualizador') AND a.grantee = 0 AND a.privilege_type <> "
                        "'USAGE')"))
        .toInt();
}

// Looks for a direct membership: pg_auth_members holds the grants themselves, not what follows
// from a chain of roles. It says nothing about whether the member inherits the group's rights, so
// the tests also run statements as the member.
bool Membro(TDBConnection &c, const QString &grupo, const QString &papel)
{
    return c.exec(QStringLiteral(
                      "SELECT count(*) FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles "
                      "u ON u.oid = m.member WHERE g.rolname = :g AND u.rolname = :u"),
                  {{QStringLiteral("g"), grupo}, {QStringLiteral("u"), papel}})
               .rows[0][0]
               .toInt() == 1;
}

// The rights on the relations and routines of schema public (an object without an ACL has its default one) and
// who is in the group, to compare two runs.
QStringList Permissoes(TDBConnection &c, const QString &grupo)
{
    // "grantee=privilege" pairs in order, whatever order the ACL holds them in.
    const QString direitos = QStringLiteral(
        "(SELECT string_agg(x, ',' ORDER BY x) FROM (SELECT COALESCE(NULLIF(a.grantee, 0)::regrole::text, 'PUBLIC') "
        "|| '=' || a.privilege_type AS x FROM aclexplode(%1) a) d)");
    // Each entry starts with r:, f: or m: for relation, routine or member, and each query is
    // ordered, so two lists are equal exactly when nothing they describe has changed and a failed
    // comparison shows which object differs.
    QStringList out;
    // The placeholder is filled twice: the inner arg puts the ACL expression into the subquery,
    // the outer one puts the subquery into the SELECT. Sequences need their own default ACL, hence
    // the CASE on relkind. An ACL with nothing left in it aggregates to null, and the COALESCE
    // keeps that from turning the whole line null. The regprocedure form carries the argument
    // types, which keeps overloads apart.
    for (const QString &q :
         {QStringLiteral("SELECT 'r:' || relname || ':' || COALESCE(%1, '') FROM pg_class WHERE relnamespace = "
                         "'public'::regnamespace ORDER BY 1")
              .arg(direitos.arg(QStringLiteral("COALESCE(relacl, acldefault(CASE relkind WHEN 'S' THEN 's' ELSE 'r' "
                                               "END::\"char\", relowner))"))),
          QStringLiteral("SELECT 'f:' || oid::regprocedure || ':' || COALESCE(%1, '') FROM pg_proc WHERE pronamespace "
                         "= 'public'::regnamespace ORDER BY 1")
              .arg(direitos.arg(QStringLiteral("COALESCE(proacl, acldefault('f', proowner))")))})
        for (const auto &row : c.exec(q).rows)
            out << row[0].toString();
    // The inherit flag is part of the line because a member that is switched between INHERIT and
    // NOINHERIT gains or loses the use of the group's rights with no change in any ACL.
    for (const auto &row : c.exec(QStringLiteral("SELECT 'm:' || u.rolname || ':' || u.rolinherit FROM pg_auth_members "
                                                 "m JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = "
                                                 "m.member WHERE g.rolname = :g ORDER BY 1"),
                                  {{QStringLiteral("g"), grupo}})
                               .rows)
        out << row[0].toString();
    return out;
}

// Runs the whole structure job on a prepared database and asserts nothing: a failed run returns
// like a good one, so the caller has to look at failures() before relying on the schema.
TInstalledDatabase Instala(const TSchemaCatalogue &cat, const QString &grupo, const QString &monitor = QString())
{
    TInstalledDatabase db;
    db.conn = PreparedDatabase();
    db.installer = std::make_unique<TSchemaInstaller>(db.conn.get(), cat);
    db.installer->onPedeNumeroBase = [] { return std::optional<QString>(QStringLiteral("6")); };
    QStringList *messages = &db.messages;
    db.installer->onMensagem = [messages](const QString &m) { messages->append(m); };
    db.installer->setGrupoUsuarios(grupo);
    // Both role names must be set before the click below, because the job runs inside that call.
    // With no monitor given, setMonitorRole is not called at all.
    if (!monitor.isEmpty())
        db.installer->setMonitorRole(monitor, QStringLiteral("senha-do-monitor"));
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    return db;
}

// As older versions left a database: the tables, sequences and functions granted to PUBLIC, the schema open to
// PUBLIC for creation too, nothing granted to the group; the update store as the data module made it.
void ComoVersaoAntiga(TDBConnection &c, const QString &grupo)
{
    // The serial column makes the sequence arquivos_id_seq, and a grant on a table does not reach
    // its sequence. Without the last statement PUBLIC could read the table but not insert a row
    // that takes its id from the default.
    c.execScript(QStringLiteral("CREATE SCHEMA atualizador AUTHORIZATION postgres;"
                                "GRANT ALL ON SCHEMA atualizador TO public;"
                                "CREATE TABLE atualizador.arquivos (id serial NOT NULL, arq_nome_arquivo varchar(200), "
                                "CONSTRAINT pk_arquivos PRIMARY KEY (id));"
                                "ALTER TABLE atualizador.arquivos OWNER TO admin;"
                                "GRANT ALL ON TABLE atualizador.arquivos TO public;"
                                "GRANT ALL ON SEQUENCE atualizador.arquivos_id_seq TO public;"));
    // Must run after an installation, as the ON ALL forms touch only objects that exist at that
    // moment. The group loses its rights on the objects and on the schema, but the role itself
    // stays. From here on, what a user can do in schema public comes through PUBLIC, which is the
    // state the upgrade has to move away from.
    c.execScript(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1;"
                                "REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM %1;"
                                "REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM %1;"
                                "REVOKE ALL ON SCHEMA public FROM %1;"
                                "GRANT ALL ON ALL TABLES IN SCHEMA public TO PUBLIC;"
                                "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO PUBLIC;"
                                "GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO PUBLIC;"
                                "GRANT ALL ON SCHEMA public TO PUBLIC;")
                     .arg(QuoteIdentifier(grupo)));
}

// A user's role as the older users register made it (NOINHERIT, usage of the schema by name) with its row.
void UsuarioAntigo(TDBConnection &c, int id, const QString &login, bool ativo)
{
    // NOINHERIT is the point of this role: joining the group would not by itself let it use the
    // group's rights, so the upgrade has to change the attribute as well as grant the membership.
    c.execScript(QStringLiteral("CREATE ROLE %1 LOGIN NOINHERIT PASSWORD 'antiga'; GRANT USAGE ON SCHEMA public TO %1")
                     .arg(QuoteIdentifier(login)));
    // The row ties the role to the suite through usr_login, and usr_ativo separates the users the
    // upgrade moves from the blocked ones it leaves out.
    c.exec(QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_ativo) VALUES (:id, 'ANTIGO', "
                          ":l, md5('antiga'), :a)"),
           {{QStringLiteral("id"), id}, {QStringLiteral("l"), login}, {QStringLiteral("a"), ativo}});
}
} // namespace

// A reporting account, another program's role: nothing of the suite opens to it, while the group's members use it.
TEST(SchemaPrivileges, RoleOutsideTheSuiteIsRefusedWhatTheGroupUses)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(7);
    ASSERT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    TDBConnection &c = *db.conn;
    const QString fora = TestRoleName(QStringLiteral("relatorios"));
    const QString membro = TestRoleName(QStringLiteral("membro"));
    // The two roles differ only in the membership. Both are created with PostgreSQL's default
    // INHERIT, so membro uses the group's rights without a SET ROLE, and a difference in the
    // answers below can come only from the group.
    c.execScript(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'x'; CREATE ROLE %2 LOGIN PASSWORD 'x'; GRANT %3 TO %2")
                     .arg(fora, membro, QuoteIdentifier(db.installer->grupoUsuarios())));
    auto deFora = Entra(c, fora, QStringLiteral("x"));
    auto doGrupo = Entra(c, membro, QStringLiteral("x"));
    const struct
    {
        const char *caso;
        const char *sql;
        const char *doGrupo; // the member's answer: empty when it runs
    } casos[] = {
        {"users", "SELECT count(*) FROM usuario", ""},
        {"documents", "SELECT count(*) FROM documento", ""},
        {"companies", "SELECT count(*) FROM empresa", ""},
        {"a sequence of the suite", "SELECT nextval('seq_documento_id')", ""},
        {"the id function", "SELECT gera_id('seq_pessoa_id')", ""},
        {"a function run with its owner's rights", "SELECT count(*) FROM fn_list_settings()", ""},
        {"a new table in schema public", "CREATE TABLE public.plantada (id integer)", "42501"},
    };
    // The same statement goes through both sessions, so a case shows at once that the object
    // exists and works for a member and that the outsider is kept from it.
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.caso);
        // 42501 is PostgreSQL's insufficient_privilege. Comparing the exact state matters: a
        // misspelt table would give 42P01, undefined table, and must not pass for a refusal.
        EXPECT_EQ(Recusa(*deFora, QString::fromLatin1(k.sql)), QStringLiteral("42501"));
        // The member is refused only in the last case: the group uses what is in the schema but
        // may not create there, so a table planted in public is out of reach for both roles.
        EXPECT_EQ(Recusa(*doGrupo, QString::fromLatin1(k.sql)), QString::fromLatin1(k.doGrupo));
    }
    // The cases above try a few objects; this asks the catalogue about all relations, routines and
    // both schemas, so an object nobody listed here is covered too.
    EXPECT_EQ(ComPublic(c), 0);
    deFora->disconnect();
    doGrupo->disconnect();
    // Roles belong to the server and not to the test database, so they would outlive it and are
    // removed by hand.
    DropTestRole(c, fora);
    DropTestRole(c, membro);
}

// One routine grants every object: a later schema file that names no grant gives its table, sequence, view and
// function to the group alone.
TEST(SchemaPrivileges, ObjectsOfALaterSchemaFileReachTheGroupAlone)
{
    KIVO_REQUIRE_DATABASE();
    QVector<QPair<QString, QString>> files;
    for (const TSchemaTextFile &f : SchemaTextFiles())
        files.append({QString::fromUtf8(f.path), QString::fromUtf8(f.text)});
    // Goes last in the list, after the built-in texts. It contains no GRANT and no CREATE
    // SEQUENCE, yet the cases below expect seq_extra_teste_id to exist and the group to hold
    // rights on all four objects, so both have to come from the installer. The view follows the
    // table it selects from.
    files.append({QStringLiteral("posterior.sql"),
                  QStringLiteral("--@ table extra_teste\n"
                                 "CREATE TABLE extra_teste (\n"
                                 "  id integer NOT NULL,\n"
                                 "  bd integer,\n"
                                 "  CONSTRAINT pk_extra_teste PRIMARY KEY (id)\n"
                                 ");\n"
                                 "ALTER TABLE extra_teste OWNER TO admin;\n"
                                 "--@ function fn_extra_teste\n"
                                 "CREATE OR REPLACE FUNCTION fn_extra_teste() RETURNS integer AS 'SELECT 1' "
                                 "LANGUAGE sql;\n"
                                 "--@ view vw_extra_teste\n"
                                 "CREATE OR REPLACE VIEW vw_extra_teste AS SELECT id FROM extra_teste;\n")});
    const TSchemaCatalogue cat = TSchemaCatalogue::fromTexts(files);
    TInstalledDatabase db = Instala(cat, QStringLiteral("kivo_usuarios"));
    ASSERT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    TDBConnection &c = *db.conn;
    // TRUNCATE is asked as well as SELECT to show that the group gets more than reading and
    // writing when a text names no grant. The built-in texts differ: the older-database test
    // counts tables where the group lacks that right.
    const struct
    {
        const char *caso;
        const char *sql;
    } casos[] = {
        {"table", "SELECT has_table_privilege('kivo_usuarios', 'extra_teste', 'SELECT') AND "
                  "has_table_privilege('kivo_usuarios', 'extra_teste', 'TRUNCATE')"},
        {"its sequence", "SELECT has_sequence_privilege('kivo_usuarios', 'seq_extra_teste_id', 'USAGE')"},
        {"view", "SELECT has_table_privilege('kivo_usuarios', 'vw_extra_teste', 'SELECT')"},
        {"function", "SELECT has_function_privilege('kivo_usuarios', 'fn_extra_teste()', 'EXECUTE')"},
    };
    for (const auto &k : casos)
        EXPECT_TRUE(Value(c, QString::fromLatin1(k.sql)).toBool()) << k.caso;
    // The other half of "alone": the function is the likely one to slip, since PostgreSQL lets
    // PUBLIC execute a new function until that is revoked.
    EXPECT_EQ(ComPublic(c), 0);
}

// The monitor reads the queue through the group: the role the installer creates, and one an older version created
// NOINHERIT.
TEST(SchemaPrivileges, MonitorRoleReadsTheQueue)
{
    KIVO_REQUIRE_DATABASE();
    const QString novo = TestRoleName(QStringLiteral("monitor_novo"));
    TInstalledDatabase db = Instala(TSchemaCatalogue::builtIn(), QStringLiteral("kivo_usuarios"), novo);
    ASSERT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    TDBConnection &c = *db.conn;
    const QString antigo = TestRoleName(QStringLiteral("monitor_antigo"));
    // Made by hand before the installer hears of it, so the job meets an existing role, and one
    // whose membership would be of no use while it stays NOINHERIT.
    c.execScript(QStringLiteral("CREATE ROLE %1 LOGIN NOINHERIT PASSWORD 'senha-do-monitor'").arg(antigo));
    db.installer->setMonitorRole(antigo, QStringLiteral("senha-do-monitor"));
    // The final job alone has to bring the second role into the group; the structure job is not
    // run again. The same installer is pointed at another role, and the first one must keep its
    // access.
    db.installer->btEstruturaClick(TSchemaInstaller::jbFinal);
    ASSERT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    for (const QString &monitor : {novo, antigo})
    {
        SCOPED_TRACE(monitor.toStdString());
        EXPECT_TRUE(Membro(c, QStringLiteral("kivo_usuarios"), monitor));
        auto m = Entra(c, monitor, QStringLiteral("senha-do-monitor"));
        // The membership just checked would also hold for a NOINHERIT role. Only a statement run
        // in the role's own session shows that the rights arrive. Privileges are checked before
        // any row is read, so an empty table answers as well as a full one.
        EXPECT_EQ(Recusa(*m, QStringLiteral("SELECT count(*) FROM nfe WHERE id_status = 6")), QString());
        // Reading the column on the right side needs SELECT and writing it needs UPDATE, so the
        // statement tries both rights on the table.
        EXPECT_EQ(Recusa(*m, QStringLiteral("UPDATE nfe_autorizacao SET id = id")), QString());
        m->disconnect();
        DropTestRole(c, monitor);
    }
}

// An older database and its users on the day of the upgrade: both keep working, PUBLIC keeps nothing, a blocked
// user does not join, and the next run finds nothing to do. A group of its own: the members of a shared one change
// while other test databases of the server are installed.
TEST(SchemaPrivileges, OlderDatabaseMovesPublicsRightsToTheGroupWithItsUsers)
{
    KIVO_REQUIRE_DATABASE();
    const QString grupo = TestRoleName(QStringLiteral("grupo_antigo"));
    TInstalledDatabase db = Instala(TSchemaCatalogue::builtIn(), grupo);
    ASSERT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    TDBConnection &c = *db.conn;
    // The database is a current one turned back: the objects stay as installed and only the
    // grants, the update store and the users below take the older form.
    ComoVersaoAntiga(c, grupo);
    const QString ana = TestRoleName(QStringLiteral("ana_antiga"));
    const QString bia = TestRoleName(QStringLiteral("bia_antiga"));
    const QString ivo = TestRoleName(QStringLiteral("ivo_bloqueado"));
    UsuarioAntigo(c, 9101, ana, true);
    UsuarioAntigo(c, 9102, bia, true);
    UsuarioAntigo(c, 9103, ivo, false);
    // Checks the starting point before the upgrade. If ana could not get in now, her access
    // afterwards would not show that it was kept.
    ASSERT_EQ(Recusa(*Entra(c, ana, QStringLiteral("antiga")), QStringLiteral("SELECT count(*) FROM documento")),
              QString())
        << "the older layout lets its users in through PUBLIC";

    // The same job that installs also upgrades: nothing but the state of the database tells it
    // that there are rights and users to move.
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    ASSERT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    for (const QString &u : {ana, bia})
    {
        SCOPED_TRACE(u.toStdString());
        auto e = Entra(c, u, QStringLiteral("antiga"));
        EXPECT_EQ(Recusa(*e, QStringLiteral("SELECT count(*) FROM documento")), QString());
        EXPECT_EQ(Recusa(*e, QStringLiteral("INSERT INTO pessoa (pes_nome) VALUES ('NOVA')")), QString());
        // The insert gives no id, so the default calls nextval on the serial's sequence. It passes
        // only if the group received rights on the schema atualizador, the table and the sequence.
        EXPECT_EQ(Recusa(*e, QStringLiteral("INSERT INTO atualizador.arquivos (arq_nome_arquivo) VALUES ('kivo.exe')")),
                  QString());
        e->disconnect();
    }
    EXPECT_EQ(ComPublic(c), 0);
    EXPECT_FALSE(Membro(c, grupo, ivo));
    // The older layout gave PUBLIC every right on every table, TRUNCATE included. Had the upgrade
    // copied those rights to the group, this count would be 0. The 49 ordinary tables are those
    // whose texts grant less, so the number has to follow when tables or their grants change.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace "
                                      "AND c.relkind = 'r' AND NOT has_table_privilege('%1', c.oid, 'TRUNCATE')")
                           .arg(grupo))
                  .toInt(),
              49)
        << "the group holds what the texts grant public, not what the older database gave it";
    // The line must end with exactly these two names, ana before bia. A third name, such as the
    // blocked user's, would break the match, and so would the names in the other order.
    const QString resumo = QStringLiteral("usuários no grupo: %1, %2").arg(ana, bia);
    EXPECT_EQ(std::count_if(db.installer->log().cbegin(), db.installer->log().cend(),
                            [&](const QString &l) { return l.endsWith(resumo); }),
              1)
        << joined(db.installer->log()).toStdString();

    // Taken after the upgrade, so it is the corrected state that the next run must leave alone.
    const QStringList antes = Permissoes(c, grupo);
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    EXPECT_EQ(Permissoes(c, grupo), antes);
    // Equal rights before and after do not show that nothing was done, since granting again gives
    // the same ACL. The log does: executed statements appear in it with "> " in front, and none
    // that touches the grants, the group's function or a role may be there.
    for (const QString &l : db.installer->log())
    {
        SCOPED_TRACE(l.toStdString());
        EXPECT_FALSE(l.contains(QLatin1String("PUBLIC"))) << "the correction ran again";
        EXPECT_FALSE(l.startsWith(QLatin1String("> CREATE OR REPLACE FUNCTION fn_grupo_usuarios")));
        EXPECT_FALSE(l.startsWith(QLatin1String("> GRANT")));
        EXPECT_FALSE(l.startsWith(QLatin1String("> ALTER ROLE")));
    }
    for (const QString &u : {ana, bia, ivo, grupo})
        DropTestRole(c, u);
}

// The correction is one transaction: when one user's role cannot join (here the group is already a member of it),
// PUBLIC keeps its rights and nobody is half moved.
TEST(SchemaPrivileges, FailedCorrectionLeavesTheOlderRightsInPlace)
{
    KIVO_REQUIRE_DATABASE();
    const QString grupo = TestRoleName(QStringLiteral("grupo_ciclo"));
    TInstalledDatabase db = Instala(TSchemaCatalogue::builtIn(), grupo);
    ASSERT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    TDBConnection &c = *db.conn;
    ComoVersaoAntiga(c, grupo);
    const QString ciclo = TestRoleName(QStringLiteral("ciclo"));
    const QString dani = TestRoleName(QStringLiteral("dani"));
    UsuarioAntigo(c, 9201, ciclo, true);
    UsuarioAntigo(c, 9202, dani, true);
    // Makes the group a member of ciclo. When the upgrade then tries to make ciclo a member of the
    // group, PostgreSQL refuses the circular membership, which is the failure the test needs in
    // the middle of the correction.
    c.execScript(QStringLiteral("GRANT %1 TO %2").arg(ciclo, grupo));
    // Taken after the cycle is in place and before the run, so the comparison covers only what the
    // failed correction might leave behind, PUBLIC's rights included.
    const QStringList antes = Permissoes(c, grupo);

    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    EXPECT_FALSE(db.installer->failures().isEmpty());
    EXPECT_TRUE(db.installer->log().last().startsWith(QStringLiteral("A atualização não foi concluída")));
    EXPECT_EQ(Permissoes(c, grupo), antes);
    // Permissoes lists the inherit flag of the group's members only, and dani is not one, so a
    // leftover ALTER ROLE would not show there and is looked up directly.
    EXPECT_FALSE(Value(c, QStringLiteral("SELECT rolinherit FROM pg_roles WHERE rolname = '%1'").arg(dani)).toBool());
    // Dani still works through PUBLIC, so a failed upgrade locks nobody out.
    auto e = Entra(c, dani, QStringLiteral("antiga"));
    EXPECT_EQ(Recusa(*e, QStringLiteral("SELECT count(*) FROM documento")), QString());
    e->disconnect();
    DropTestRole(c, ciclo);
    DropTestRole(c, dani);
    DropTestRole(c, grupo);
}

// Roles belong to the whole server and two installers may create the group at once, in two databases where an
// advisory lock would not meet: the one that finds the role created meanwhile goes on as if it had created it.
TEST(SchemaPrivileges, GroupCreatedMeanwhileByAnotherInstallerIsTakenAsCreated)
{
    KIVO_REQUIRE_DATABASE();
    // Three sessions are needed: conn will be blocked inside the installer, outro holds the role
    // in an open transaction, and vigia is free to watch the other two.
    auto conn = PreparedDatabase();
    auto outro = TestConnection(QStringLiteral("outro instalador"));
    auto vigia = TestConnection(QStringLiteral("vigia"));
    const QString grupo = TestRoleName(QStringLiteral("grupo_ao_mesmo_tempo"));
    TSchemaInstaller inst(conn.get());
    inst.setGrupoUsuarios(grupo);
    // Read before the thread starts, because from then until the join the connection belongs to
    // the installer's thread.
    const int pid = Value(*conn, QStringLiteral("SELECT pg_backend_pid()")).toInt();
    // While this transaction is open the new role is invisible to the installer, which therefore
    // tries to create it too. The unique index on role names makes that second CREATE ROLE wait
    // for this transaction to end.
    outro->startTransaction();
    outro->exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(grupo));
    bool pronto = false;
    // pronto is written by the thread and read only after the join, so it needs no lock. Nothing
    // between here and the join may leave the test early, as destroying a joinable std::thread
    // ends the program; that is why the wait is judged with EXPECT after the join.
    std::thread t([&] { pronto = inst.PreparaGrupoUsuarios(); });
    bool esperou = false;
    // At most 400 rounds with 25 ms between them, about 10 seconds plus the queries. The loop ends
    // as soon as the wait is seen, and on running out it still goes on to commit and join.
    for (int i = 0; i < 400 && !esperou; ++i)
    {
        esperou =
            Value(*vigia, QStringLiteral(
                              "SELECT count(*) = 1 FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'")
                              .arg(pid))
                .toBool();
        if (!esperou)
            QThread::msleep(25);
    }
    // Releases the installer: the name is now taken, so its CREATE ROLE fails as a duplicate, and
    // it has to go on from there.
    outro->commit();
    t.join();
    EXPECT_TRUE(esperou) << "the installer never waited for the other one's role";
    EXPECT_TRUE(pronto) << joined(inst.failures()).toStdString();
    EXPECT_TRUE(inst.failures().isEmpty()) << joined(inst.failures()).toStdString();
    // The other session only created the role. The admin option for admin and the function checked
    // next have to be added by the installer that lost the race, or the group would exist half
    // prepared.
    EXPECT_TRUE(Value(*conn, QStringLiteral("SELECT m.admin_option FROM pg_auth_members m JOIN pg_roles g ON g.oid = "
                                            "m.roleid JOIN pg_roles a ON a.oid = m.member WHERE g.rolname = '%1' AND "
                                            "a.rolname = 'admin'")
                                 .arg(grupo))
                    .toBool());
    EXPECT_EQ(Value(*conn, QStringLiteral("SELECT fn_grupo_usuarios()")).toString(), grupo);
    DropTestRole(*conn, grupo);
}

// A name that cannot serve as the group changes no role and no privilege: a run with it leaves everyone's access
// as it was.
TEST(SchemaPrivileges, GroupNameThatCannotServeIsRefused)
{
    KIVO_REQUIRE_DATABASE();
    auto conn = PreparedDatabase();
    const QString entra = TestRoleName(QStringLiteral("entra"));
    const QString bloqueado = TestRoleName(QStringLiteral("bloqueado"));
    // The second role cannot log in, so its attributes look like those of a group. Only the row in
    // usuario with that login tells that it is a person's.
    conn->execScript(QStringLiteral("CREATE ROLE %1 LOGIN; CREATE ROLE %2 NOLOGIN; INSERT INTO usuario (id, usr_nome, "
                                    "usr_login, usr_senha, usr_ativo) VALUES (9301, 'B', '%2', md5('x'), false)")
                         .arg(entra, bloqueado));
    const struct
    {
        const char *caso;
        QString nome;
    } casos[] = {
        {"capitals, which the server would fold", QStringLiteral("Kivo_Usuarios")},
        {"the server's own prefix", QStringLiteral("pg_kivo")},
        {"PUBLIC itself", QStringLiteral("public")},
        {"a quote", QStringLiteral("kivo'x")},
        {"a dollar, which ends a function body", QStringLiteral("kivo$body$")},
        {"empty", QString()},
        {"a role that logs in", entra},
        {"the owner of the schema", QStringLiteral("admin")},
        {"a blocked user's role", bloqueado},
    };
    // The role of that name, whether it logs in, and its members.
    const auto papel = [&](const QString &nome) {
        // A name with no role gives no rows, so equal results before and after also show that the
        // refused name was not created. For a role that logs in and has no members the row reads
        // "true:0".
        return conn
            ->exec(QStringLiteral("SELECT r.rolcanlogin::text || ':' || (SELECT count(*) FROM pg_auth_members m WHERE "
                                  "m.roleid = r.oid) FROM pg_roles r WHERE r.rolname = :n"),
                   {{QStringLiteral("n"), nome}})
            .rows;
    };
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.caso);
        const auto antes = papel(k.nome);
        // A new installer for each name, so the failures counted below are those of this case
        // alone.
        TSchemaInstaller inst(conn.get());
        inst.setGrupoUsuarios(k.nome);
        EXPECT_FALSE(inst.PreparaGrupoUsuarios());
        EXPECT_EQ(inst.failures().size(), 1);
        // Granting after a refused group must do nothing and stay quiet: the count remains 1, so
        // the user reads the reason once and not a second error that follows from it.
        inst.Concede_Permissao_Grupo();
        EXPECT_EQ(inst.failures().size(), 1);
        EXPECT_EQ(papel(k.nome), antes);
    }
    // Looked up once after all the names: a single one that got past the refusal would have left
    // the function behind.
    EXPECT_EQ(Value(*conn, QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'fn_grupo_usuarios'")).toInt(),
              0);
    // A table's ACL stays null until the first grant on it, so null here means that no privilege
    // was written for usuario in any of the cases.
    EXPECT_EQ(Value(*conn, QStringLiteral("SELECT relacl IS NULL FROM pg_class WHERE relname = 'usuario'")).toBool(),
              true);
    DropTestRole(*conn, entra);
    DropTestRole(*conn, bloqueado);
}
