// The structure job on a real server: a fresh installation, a repeated run and an older database.
#include "SchemaTestSupport.h"

#include <QHash>

#include <gtest/gtest.h>

namespace
{
// Turns a list into one text, so that a failed check prints the whole list and the password test
// can search all lines at once. An empty list gives an empty string.
QString joined(const QStringList &l)
{
    return l.join(QLatin1Char('\n'));
}

// Names and definitions of what the structure job creates, to compare two runs.
QStringList snapshot(TDBConnection &c)
{
    // Each query returns one text column, the only one the loop below reads, and sorts by it,
    // because the lists are compared position by position. Columns that can be null go through
    // COALESCE: in SQL a null operand makes the whole concatenation null, which would hide the
    // table and column name as well. Function bodies and view definitions are not among the
    // queries; a view shows up here only by name, kind, owner, privileges and row type.
    static const char *const queries[] = {
        "SELECT c.relname || ':' || c.relkind::text || ':' || pg_get_userbyid(c.relowner) FROM pg_class c JOIN "
        "pg_namespace n "
        "ON n.oid = c.relnamespace WHERE n.nspname = 'public' ORDER BY 1",
        "SELECT c.relname || '.' || a.attname || ':' || format_type(a.atttypid, a.atttypmod) || ':' || a.attnotnull || "
        "':' "
        "|| COALESCE(pg_get_expr(d.adbin, d.adrelid), '') || ':' || COALESCE(col_description(c.oid, a.attnum), '') "
        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
        "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
        "WHERE n.nspname = 'public' AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped ORDER BY 1",
        "SELECT conrelid::regclass || ':' || conname || ':' || pg_get_constraintdef(oid) FROM pg_constraint WHERE "
        "connamespace = 'public'::regnamespace ORDER BY 1",
        "SELECT indexrelid::regclass || ':' || pg_get_indexdef(indexrelid) FROM pg_index i JOIN pg_class c ON c.oid = "
        "i.indrelid WHERE c.relnamespace = 'public'::regnamespace ORDER BY 1",
        "SELECT tgrelid::regclass || ':' || tgname || ':' || pg_get_triggerdef(oid) FROM pg_trigger WHERE NOT "
        "tgisinternal "
        "ORDER BY 1",
        "SELECT typname FROM pg_type WHERE typnamespace = 'public'::regnamespace ORDER BY 1",
        "SELECT c.relname || ':' || COALESCE(c.relacl::text, '') FROM pg_class c WHERE c.relnamespace = "
        "'public'::regnamespace ORDER BY 1"};
    QStringList out;
    // The results are appended in the order of the queries, so the first difference between two
    // snapshots also tells which kind of object changed.
    for (const char *q : queries)
        for (const auto &row : c.exec(QString::fromLatin1(q)).rows)
            out << row[0].toString();
    return out;
}
} // namespace

// The counts in this test are exact. Adding or removing a table or foreign key in the structure,
// or changing what a table grants, means adjusting the numbers here as well.
TEST(SchemaInstaller, FreshInstallCreatesEveryObjectWithoutFailure)
{
    KIVO_REQUIRE_DATABASE();
    // The 7 is the database number that pega_bd() has to return at the end of the test.
    TInstalledDatabase db = InstallStructure(7);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    EXPECT_TRUE(db.messages.isEmpty()) << joined(db.messages).toStdString();
    // The closing line must be the last one, not just present, so nothing may be logged after it.
    EXPECT_EQ(db.installer->log().last(), QStringLiteral("Atualização Finalizada"));
    TDBConnection &c = *db.conn;
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'")).toInt(), 226);
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tableowner <> 'admin'"))
            .toInt(),
        0);
    // Each table has its sequence and its _bi trigger.
    EXPECT_EQ(Value(c, QStringLiteral(
                           "SELECT count(*) FROM pg_tables t WHERE schemaname = 'public' AND NOT EXISTS (SELECT 1 "
                           "FROM pg_class s WHERE s.relkind = 'S' AND s.relname = 'seq_' || t.tablename || '_id')"))
                  .toInt(),
              0);
    // The name is the table's plus _bi, so pessoa needs pessoa_bi. NOT EXISTS turns the rule
    // around: the query counts tables without their trigger, and 0 means that none was missed.
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT count(*) FROM pg_tables t WHERE schemaname = 'public' AND NOT EXISTS (SELECT 1 "
                                "FROM pg_trigger g WHERE g.tgname = t.tablename || '_bi')"))
            .toInt(),
        0);
    // Every foreign key has its idx_ index on exactly its columns.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_constraint k WHERE k.contype = 'f'")).toInt(), 364);
    // The server cuts identifiers to 63 bytes, hence left(..., 63) on the expected name. indkey
    // prints as numbers separated by spaces, so '2 5' becomes the array {2,5} and can be compared
    // with conkey. Array equality includes the order: an index on (5,2) or one with an extra
    // column does not count as the key's index.
    EXPECT_EQ(Value(c, QStringLiteral(
                           "SELECT count(*) FROM pg_constraint k WHERE k.contype = 'f' AND NOT EXISTS (SELECT 1 FROM "
                           "pg_index i JOIN pg_class x ON x.oid = i.indexrelid WHERE x.relname = left('idx_' || "
                           "k.conname, 63) AND i.indrelid = k.conrelid AND string_to_array(i.indkey::text, ' "
                           "')::int2[] = k.conkey)"))
                  .toInt(),
              0);
    // What the texts grant public is the group's: every privilege, but on 49 tables the six without TRUNCATE.
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT count(*) FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace AND "
                                "c.relkind = 'r' AND NOT has_table_privilege('kivo_usuarios', c.oid, 'TRUNCATE')"))
            .toInt(),
        49);
    // The cross join makes one row for each pair of table and privilege. A single privilege
    // missing on a single table therefore already gives 1 instead of 0.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_class c CROSS JOIN unnest(ARRAY['SELECT', 'INSERT', "
                                      "'UPDATE', 'DELETE', 'REFERENCES', 'TRIGGER']) p WHERE c.relnamespace = "
                                      "'public'::regnamespace AND c.relkind = 'r' AND NOT "
                                      "has_table_privilege('kivo_usuarios', c.oid, p)"))
                  .toInt(),
              0);
    // Names one of the 49 tables, since the count alone would also match if the restriction had
    // moved to a different table.
    EXPECT_FALSE(
        Value(c, QStringLiteral("SELECT has_table_privilege('kivo_usuarios', 'public.pais', 'TRUNCATE')")).toBool());
    // In an exploded access list grantee 0 stands for PUBLIC. There is no filter on relkind, so
    // views and sequences are covered as well as tables. A relation with a null relacl yields no
    // rows here.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_class c CROSS JOIN LATERAL aclexplode(c.relacl) a "
                                      "WHERE c.relnamespace = 'public'::regnamespace AND a.grantee = 0"))
                  .toInt(),
              0);
    // The bootstrap rows of company 1.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 1")).toString(),
              QStringLiteral("EMPRESA PADRAO"));
    // Exactly one row: a missing bootstrap account and a doubled one both fail.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM conta_banco")).toInt(), 1);
    EXPECT_TRUE(
        Value(c, QStringLiteral("SELECT count(*) = 1 FROM pg_roles WHERE rolname = 'monitorkivo' AND rolcanlogin"))
            .toBool());
    EXPECT_EQ(Value(c, QStringLiteral("SELECT pega_bd()")).toInt(), 7);
}

TEST(SchemaInstaller, SecondRunChangesNothing)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(3);
    // ASSERT rather than EXPECT, because after an incomplete installation the second run would
    // have real work to do and the comparison would mean nothing.
    ASSERT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    const QStringList before = snapshot(*db.conn);
    // The second run uses the same installer and database. The loop below reads the whole log, so
    // lines still kept from the installation, with its table creation, would fail the checks.
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    EXPECT_EQ(before, snapshot(*db.conn));
    // Only functions and views run again; no table, column, key, index, sequence or trigger statement.
    for (const QString &line : db.installer->log())
    {
        // Adds the log line to the failure message; without it only the prefix that matched would
        // be known.
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(line.startsWith(QLatin1String("> ALTER TABLE")));
        EXPECT_FALSE(line.startsWith(QLatin1String("> CREATE TABLE")));
        EXPECT_FALSE(line.startsWith(QLatin1String("> CREATE INDEX")));
        EXPECT_FALSE(line.startsWith(QLatin1String("> CREATE SEQUENCE")));
        EXPECT_FALSE(line.startsWith(QLatin1String("> CREATE TRIGGER")));
        // The prefix names no kind of object, so dropping anything fails the test, including a
        // function or view dropped just to be created again.
        EXPECT_FALSE(line.startsWith(QLatin1String("> DROP")));
        EXPECT_FALSE(line.startsWith(QLatin1String("> COMMENT")));
        EXPECT_FALSE(line.startsWith(QLatin1String("> GRANT ALL ON TABLE")));
    }
}

TEST(SchemaInstaller, IdsFollowTheSequenceAndTheDatabaseNumber)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(7);
    TDBConnection &c = *db.conn;
    // The next value is 42, and gera_id puts the two-digit database number behind it: 42 * 100 + 7
    // = 4207. Two databases with different numbers thus get different ids even when their
    // sequences stand at the same value.
    c.exec(QStringLiteral("SELECT setval('seq_pessoa_id', 41)"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT gera_id('seq_pessoa_id')")).toInt(), 4207);
    // A null sequence name gives null instead of an error. It also takes no value from the
    // sequence: the insert below still gets 43.
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT gera_id(NULL)")).isNull());
    // Neither id nor bd is given, so both are filled in by the database: 43 * 100 + 7 = 4307, and
    // 7 for bd.
    const TDBResult r = c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome) VALUES ('A') RETURNING id, bd"));
    EXPECT_EQ(r.rows[0][0].toInt(), 4307);
    EXPECT_EQ(r.rows[0][1].toInt(), 7);
    // Values that the caller gives are kept as they are, also a bd of 0, which must not be taken
    // for a missing value and replaced with 7.
    const TDBResult k =
        c.exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome, bd) VALUES (1, 'CONSUMIDOR', 0) RETURNING id, bd"));
    EXPECT_EQ(k.rows[0][0].toInt(), 1);
    EXPECT_EQ(k.rows[0][1].toInt(), 0);
    // nfse has no default on id, so its trigger assigns it and two rows get two ids.
    c.exec(
        QStringLiteral("INSERT INTO nfse (numeronfse, codigoverific, dataemissaonfse, competencia, naturezaoperacao, "
                       "simplesnacional, icentivadorcultural) VALUES (1, 'A', now(), 202101, 1, 1, 2), "
                       "(2, 'B', now(), 202101, 1, 1, 2)"));
    // The filter on id > 0 leaves out rows that got no real id, and DISTINCT folds equal ids
    // together, so either mistake brings the count below 2.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(DISTINCT id) FROM nfse WHERE id > 0")).toInt(), 2);
}

TEST(SchemaInstaller, OlderDatabaseIsCompletedObjectByObject)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // The two rows must exist before the column is dropped. They make the run add a NOT NULL
    // column to a table with data, which works only if the existing rows receive a value; the
    // count of 2 further down checks that.
    c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome) VALUES ('A'), ('B')"));
    c.exec(QStringLiteral("ALTER TABLE pessoa DROP COLUMN pes_bloqueado"));
    // Replaces the text and leaves the comment in place, so the run has to compare contents and
    // not just look for a comment.
    c.exec(QStringLiteral("COMMENT ON COLUMN pessoa_endereco.pes_end_indicador_ie IS 'antigo'"));
    c.exec(QStringLiteral("DROP INDEX idx_usuario_fk_pessoa"));
    // The full name has 66 characters. The server cuts it to 63, ending in tran_ca, in this
    // statement just as it did on creation, so the long form still finds the index.
    c.exec(QStringLiteral("DROP INDEX idx_mdfe_doc_mun_nfe_tran_carga_lac_fk_mdfe_doc_mun_nfe_tran_carga"));
    // This version answers true for any text. The check with 'x' below returns false only if the
    // run has put the carried body back.
    c.exec(
        QStringLiteral("CREATE OR REPLACE FUNCTION fn_isnumeric(text) RETURNS boolean AS 'SELECT true' LANGUAGE sql"));
    c.exec(QStringLiteral("DROP TRIGGER pessoa_bi ON pessoa"));
    // CASCADE is needed because the trigram index depends on the extension's operator class. The
    // index disappears with it, so the run has to restore the extension before the index.
    c.exec(QStringLiteral("DROP EXTENSION pg_trgm CASCADE"));
    c.exec(QStringLiteral("DROP INDEX produto_movimento_saldo"));
    c.exec(QStringLiteral("DROP INDEX nfe_ide_demi"));
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    // The person search's trigram index comes back with its extension; the stock balances' and the NF-e dates'
    // indexes come back too.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'pessoa_nome_trigramas'")).toInt(),
              1);
    // Compares the whole definition as the server prints it, so the order of the key columns and
    // the INCLUDE list count too. If the index is absent, the cast to regclass raises an error
    // instead of returning an empty text.
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT pg_get_indexdef('produto_movimento_saldo'::regclass)")).toString(),
        QStringLiteral("CREATE INDEX produto_movimento_saldo ON public.produto_movimento USING btree (id_produto, "
                       "pro_mov_movimentacao, id_local_produto, id_produto_lote) INCLUDE "
                       "(pro_mov_tipo_movimento, pro_mov_quantidade)"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'nfe_ide_demi'")).toInt(), 1);
    // A foreign key whose index went missing gets it again, also under a name the server cuts to 63 characters.
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT count(*) FROM pg_class WHERE relname IN ('idx_usuario_fk_pessoa', "
                                "left('idx_mdfe_doc_mun_nfe_tran_carga_lac_fk_mdfe_doc_mun_nfe_tran_carga', 63))"))
            .toInt(),
        2);
    // Functions are re-created from the carried text; a missing _bi trigger is created again.
    EXPECT_FALSE(Value(c, QStringLiteral("SELECT fn_isnumeric('x')")).toBool());
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = 'pessoa_bi'")).toInt(), 1);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    // Both rows from before the run carry false, so the new column was filled for them and not
    // only given a default for later inserts.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_bloqueado = false")).toInt(), 2);
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT attnotnull FROM pg_attribute WHERE attrelid = 'pessoa'::regclass AND "
                                        "attname = 'pes_bloqueado'"))
                    .toBool());
    // col_description wants the column's number, not its name. The number is looked up because it
    // depends on the table's history: dropped columns keep theirs and a column added again gets a
    // new one.
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT col_description('pessoa_endereco'::regclass, (SELECT attnum FROM pg_attribute "
                                "WHERE attrelid = 'pessoa_endereco'::regclass AND attname = 'pes_end_indicador_ie'))"))
            .toString(),
        QStringLiteral("Indicador da IE (1=Contribuinte, 2=Isento, 9=Nao Contribuinte)"));
}

// Every column comment of the schema text is the installed column's comment, and the product data's and the
// NCM's columns carry the descriptions their users know them by.
TEST(SchemaInstaller, ColumnCommentsAreTheTextsOnes)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    // The key is table.column, for example ncm.ncm_tabela. Columns without a comment are left out
    // by the query, so the size of the hash is the number of commented columns on the server.
    QHash<QString, QString> instalados;
    for (const auto &row :
         db.conn
             ->exec(QStringLiteral("SELECT c.relname || '.' || a.attname, col_description(c.oid, a.attnum) FROM "
                                   "pg_attribute a JOIN pg_class c ON c.oid = a.attrelid WHERE c.relnamespace = "
                                   "'public'::regnamespace AND c.relkind = 'r' AND a.attnum > 0 AND NOT "
                                   "a.attisdropped AND col_description(c.oid, a.attnum) IS NOT NULL"))
             .rows)
        instalados.insert(row[0].toString(), row[1].toString());
    int lidos = 0;
    for (const TSchemaTable &t : TSchemaCatalogue::builtIn().tables())
        for (const TSchemaComment &m : t.comments)
        {
            const QString coluna = t.name + QLatin1Char('.') + m.column;
            // value() returns an empty string for an unknown key, so a comment missing on the
            // server differs from its text and fails here under the column's name.
            EXPECT_EQ(instalados.value(coluna), m.text) << coluna.toStdString();
            ++lidos;
        }
    // The loop proves one direction, from text to server, and the equal counts prove the other:
    // one extra comment on the server makes the hash larger than lidos. A column commented twice
    // in the text would make lidos the larger one.
    EXPECT_EQ(instalados.size(), lidos) << "no comment the text does not carry";

    // These texts are written out here and not read from the catalogue. The loop above compares
    // the server with the catalogue and would still pass if both changed together.
    const struct
    {
        const char *coluna, *texto;
    } casos[] = {
        {"produto_dado.pro_dad_exige_marcacao_animal", "Exige marcação de Animal na Venda?"},
        {"produto_dado.pro_dad_informacao_adicional", "Inf. Adicional"},
        {"produto_dado.pro_dad_aplicacao", "Aplicação do Produto"},
        {"produto_dado.pro_dad_conversao_quantidade", "Conversão Quantidade FISCAL"},
        {"produto_dado.id_unidade_medida_conversao", "Unidade Conversão FISCAL"},
        {"produto_dado.pro_dad_venda_sem_estoque", "Permite Venda sem Estoque ?"},
        {"produto_dado.pro_dad_reserva_tipo", "I (Início), F (Final)"},
        {"produto_dado.pro_dad_localizacao", "Localizacao no estoque"},
        {"produto_dado.pro_dad_codigo_barras_sem_gtin", "SEM GTIN"},
        {"ncm.ncm_tabela", "Tabela NCM, NBS e LC 116 (0,1 ou 2)"},
        {"ncm_tributo.ncm_tri_ncm", "Este Registro Pode Conter Apenas 4 Digitos ou Mais"},
        {"produto_tipo_tributo.pro_tip_tributo",
         "Tipo do Tributo: Tributado, Substituicao Tributaria, Isento, Reduzido"},
        {"produto.pro_ex_tipi", "Preencher de acordo com o código EX da TIPI. Em caso de serviço, não incluir."},
    };
    // The texts contain accented letters and are read as UTF-8, while the column names are plain
    // ASCII, for which Latin-1 is enough.
    for (const auto &c : casos)
        EXPECT_EQ(instalados.value(QString::fromLatin1(c.coluna)), QString::fromUtf8(c.texto)) << c.coluna;
}

TEST(SchemaInstaller, NotCarriedCatalogueObjectsAreReported)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    const QStringList missing = TSchemaCatalogue::builtIn().notCarried();
    // contains() compares complete entries, so each name needs a log line of its own with exactly
    // this wording. With an empty list there is nothing to report and the test passes.
    for (const QString &n : missing)
        EXPECT_TRUE(
            db.installer->log().contains(QStringLiteral("Objeto do catálogo ainda não incluído neste programa: ") + n))
            << n.toStdString();
}

TEST(SchemaInstaller, DatabaseNumberAnswers)
{
    KIVO_REQUIRE_DATABASE();
    struct Case
    {
        const char *name;
        QStringList answers; // the last one is followed by a cancel
        int expected;
        int invalidMessages;
        QStringList others; // the other messages, in order
    };
    // In the first case 0 and 100 each bring the message for an invalid number and 12 is taken, so
    // the result is 12 with two messages. A text that is no number gets a different message,
    // counted under others. 5,7 is cut to 5, not rounded to 6. An empty list cancels at the first
    // question and gives 1.
    const Case cases[] = {
        {"zero e cem recusados", {QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("12")}, 12, 2, {}},
        {"texto perguntado de novo, dito por quê",
         {QStringLiteral("abc"), QStringLiteral("9")},
         9,
         0,
         {QStringLiteral("\"abc\" não é um número: informe o número desta base de dados, de 1 a 99.")}},
        {"decimal truncado", {QStringLiteral("5,7")}, 5, 0, {}},
        {"cancelado vale 1", {}, 1, 0, {}},
    };
    auto conn = PreparedDatabase();
    for (const Case &k : cases)
    {
        SCOPED_TRACE(k.name);
        // The cases share one database. Without the drop, the pega_bd left by the previous case
        // would keep the question from being asked.
        conn->execScript(QStringLiteral("DROP FUNCTION IF EXISTS pega_bd()"));
        TSchemaInstaller inst(conn.get());
        // A copy, because takeFirst() removes the answers as they are used and the case itself is
        // const.
        QStringList answers = k.answers;
        int invalid = 0;
        inst.onPedeNumeroBase = [&answers]() -> std::optional<QString> {
            // An empty optional means cancel. It also ends the dialogue if the installer asks more
            // often than the case foresees; takeFirst() must not be called on an empty list.
            if (answers.isEmpty())
                return std::nullopt;
            return answers.takeFirst();
        };
        QStringList others;
        inst.onMensagem = [&invalid, &others](const QString &m) {
            // Only the fixed message is counted; everything else is kept word for word and in
            // order, so an unexpected message shows up in the comparison with others.
            if (m == QStringLiteral("Número inválido"))
                ++invalid;
            else
                others << m;
        };
        inst.PerguntaNumeroBase();
        EXPECT_EQ(Value(*conn, QStringLiteral("SELECT pega_bd()")).toInt(), k.expected);
        EXPECT_EQ(invalid, k.invalidMessages);
        EXPECT_EQ(others, k.others);
        // An existing pega_bd is never asked for again.
        bool asked = false;
        // The new callback would answer 3, but the flag is what matters: it is set as soon as the
        // question is asked, whatever the installer then does with the answer.
        inst.onPedeNumeroBase = [&asked]() -> std::optional<QString> {
            asked = true;
            return QStringLiteral("3");
        };
        inst.PerguntaNumeroBase();
        EXPECT_FALSE(asked);
    }
}

TEST(SchemaInstaller, NonLatin1DatabaseIsRefused)
{
    KIVO_REQUIRE_DATABASE();
    auto admin = TestConnection();
    // Removes what an interrupted run may have left behind, since CREATE DATABASE fails if the
    // name exists.
    admin->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1_utf8").arg(TestDatabaseName()));
    // The server accepts an encoding that differs from the template's only with template0, and the
    // C locale goes with any encoding.
    admin->execScript(
        QStringLiteral("CREATE DATABASE %1_utf8 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
            .arg(TestDatabaseName()));
    TDBConnection c(QStringLiteral("utf8"));
    c.assignConnectionValues(*admin);
    // Set after the shared connection values, so that this name is the one used by connect().
    c.setDatabase(TestDatabaseName() + QStringLiteral("_utf8"));
    c.connect();
    TSchemaInstaller inst(&c);
    inst.btEstruturaClick(TSchemaInstaller::jbEstrutura);
    EXPECT_FALSE(inst.failures().isEmpty());
    // No table at all may exist, which means the refusal has to come before the first one is
    // created and not halfway through the run.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'")).toInt(), 0);
    EXPECT_FALSE(inst.log().contains(QStringLiteral("Atualização Finalizada")));
    // The server refuses to drop a database that still has sessions, so this connection has to
    // close first.
    c.disconnect();
    admin->execScript(QStringLiteral("DROP DATABASE %1_utf8").arg(TestDatabaseName()));
}

TEST(SchemaInstaller, FailingStatementIsListedAndTheRunDoesNotSayFinished)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(1);
    TDBConnection &c = *db.conn;
    // A row that breaks the unique key that the run has to add.
    c.exec(QStringLiteral("ALTER TABLE cfop DROP CONSTRAINT uc_cfop_codigo CASCADE"));
    // Both rows have the code 5102, so the constraint cannot be added again. The insert itself
    // succeeds only because the constraint is already gone.
    c.exec(
        QStringLiteral("INSERT INTO cfop (id, cfop_codigo, cfop_descricao) VALUES (1, '5102', 'A'), (2, '5102', 'B')"));
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    // ASSERT because first() on the next line needs a list that is not empty.
    ASSERT_FALSE(db.installer->failures().isEmpty());
    EXPECT_TRUE(db.installer->failures().first().contains(QLatin1String("uc_cfop_codigo")));
    EXPECT_FALSE(db.installer->log().contains(QStringLiteral("Atualização Finalizada")));
    // Only the beginning of the closing line is fixed here; what follows it is left open.
    EXPECT_TRUE(db.installer->log().last().startsWith(QStringLiteral("A atualização não foi concluída")));
}

// A statement run while the connection holds a transaction is that transaction's: its failure undoes it alone,
// its success waits for the caller's commit.
TEST(SchemaInstaller, StatementInsideTheCallersTransactionIsLeftToTheCaller)
{
    KIVO_REQUIRE_DATABASE();
    auto conn = PreparedDatabase();
    // A second session, which under the server's isolation sees only committed rows. It is the
    // witness for whether the installer has committed.
    auto outra = TestConnection(QStringLiteral("outra"));
    TSchemaInstaller inst(conn.get());
    // Created before the transaction starts, so that the second session can see the table while
    // the rows are still uncommitted.
    conn->exec(QStringLiteral("CREATE TABLE t_guarda (id integer PRIMARY KEY)"));
    // Returns the ids as sorted text, such as 1,2. string_agg gives null for no rows, so COALESCE
    // turns an empty table into an empty string.
    const auto ids = [](TDBConnection &c) {
        return Value(c, QStringLiteral("SELECT COALESCE(string_agg(id::text, ',' ORDER BY id), '') FROM t_guarda"))
            .toString();
    };
    conn->startTransaction();
    conn->exec(QStringLiteral("INSERT INTO t_guarda VALUES (1)"));
    // The caller's row already has id 1, so this hits the primary key. The failure comes back as
    // false and the caller's row must survive it.
    EXPECT_FALSE(inst.AtualizaSQL_BD(QStringLiteral("INSERT INTO t_guarda VALUES (1)")));
    // The same duplicate with false as second argument: the error now reaches the caller as an
    // exception, and the transaction must be just as usable afterwards.
    EXPECT_THROW(inst.AtualizaSQL_BD(QStringLiteral("INSERT INTO t_guarda VALUES (1)"), false), EDatabaseError);
    EXPECT_EQ(inst.fRetornaValor_DB(QStringLiteral("tabela_que_nao_existe"), QStringLiteral("id"), QString()),
              QString()); // a failed look-up
    EXPECT_TRUE(inst.AtualizaSQL_BD(QStringLiteral("INSERT INTO t_guarda VALUES (2)")));
    ASSERT_TRUE(conn->inTransaction());
    // After an error PostgreSQL rejects further commands in a transaction until it is rolled back,
    // fully or to a savepoint. A usable transaction here shows that the failed statements were
    // undone on their own.
    EXPECT_FALSE(conn->transactionFailed());
    EXPECT_EQ(ids(*conn), QStringLiteral("1,2"));
    EXPECT_EQ(ids(*outra), QString()) << "the installer committed the caller's work";
    // Three calls above fail, but only two entries may be listed.
    EXPECT_EQ(inst.failures().size(), 2);
    conn->commit();
    EXPECT_EQ(ids(*outra), QStringLiteral("1,2"));
}

// Roles belong to the whole server. A structure run must leave none of them tied to its database, or deleting a
// user of another database of the same server fails at DROP ROLE; a grant by name of an older run is taken back.
TEST(SchemaInstaller, StructureRunTiesNoRoleToTheDatabase)
{
    KIVO_REQUIRE_DATABASE();
    // Assembled by hand because the role and its grant have to exist before the installer runs, as
    // they would in a database set up earlier.
    TInstalledDatabase db;
    db.conn = PreparedDatabase();
    const QString role = TestRoleName(QStringLiteral("Usuario de outro banco"));
    // The grant by name is what ties the role to this database: the server records it as a
    // dependency, and DROP ROLE fails while it exists.
    db.conn->execScript(
        QStringLiteral("CREATE ROLE %1 NOLOGIN; GRANT USAGE ON SCHEMA public TO %1").arg(QuoteIdentifier(role)));
    db.installer = std::make_unique<TSchemaInstaller>(db.conn.get());
    db.installer->onPedeNumeroBase = [] { return std::optional<QString>(QStringLiteral("7")); };
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << joined(db.installer->failures()).toStdString();
    const TDBParams p{{QStringLiteral("r"), role}};
    // The role must still be able to use the schema. This function also counts privileges held
    // through PUBLIC, so it can be true although the next check finds no grant by name left.
    EXPECT_TRUE(
        db.conn->exec(QStringLiteral("SELECT has_schema_privilege(:r, 'public', 'USAGE')"), p).rows[0][0].toBool());
    // pg_shdepend is shared by the whole server, therefore the filter on dbid: only entries of the
    // current database count.
    EXPECT_EQ(
        db.conn
            ->exec(QStringLiteral("SELECT count(*) FROM pg_shdepend d JOIN pg_roles r ON r.oid = d.refobjid "
                                  "WHERE r.rolname = :r AND d.dbid = (SELECT oid FROM pg_database WHERE datname = "
                                  "current_database())"),
                   p)
            .rows[0][0]
            .toInt(),
        0);
    // The drop is tried from another database because that is where the problem would appear: the
    // server checks the dependencies of all databases, not just the connected one.
    TDBConnection outroBanco(QStringLiteral("outro banco"));
    outroBanco.assignConnectionValues(*db.conn);
    outroBanco.setDatabase(QStringLiteral("postgres"));
    outroBanco.connect();
    EXPECT_NO_THROW(outroBanco.execScript(QStringLiteral("DROP ROLE %1").arg(QuoteIdentifier(role))));
    // When the check above passes, the role is already gone. This call matters when it fails, so
    // that the role does not stay on the server for later tests.
    DropTestRole(*db.conn, role);
}

TEST(SchemaInstaller, MonitorRolePasswordNeverReachesTheLog)
{
    KIVO_REQUIRE_DATABASE();
    auto conn = PreparedDatabase();
    // A name the server has to quote reaches the role unchanged.
    const QString monitor = TestRoleName(QStringLiteral("Monitor \"teste\""));
    TSchemaInstaller inst(conn.get());
    inst.setMonitorRole(monitor, QStringLiteral("segredo-do-monitor"));
    QStringList run;
    // Connected before the run, so that the signal's statements are collected from the first one
    // on. They are a second way out for the password beside the log.
    QObject::connect(&inst, &TSchemaInstaller::statementRun, [&run](const QString &s) { run << s; });
    inst.btEstruturaClick(TSchemaInstaller::jbFinal);
    // Looks at what the server has stored: a SCRAM verifier with 4096 iterations, not the password
    // itself. Reading pg_authid takes a superuser connection.
    EXPECT_TRUE(Value(*conn, QStringLiteral("SELECT rolpassword LIKE 'SCRAM-SHA-256$4096:%' FROM pg_authid WHERE "
                                            "rolname = %1")
                                 .arg(QuoteLiteral(monitor)))
                    .toBool());
    // Searches for the first part of the password only, so a shortened or partly masked copy is
    // found too.
    EXPECT_FALSE(joined(inst.log()).contains(QLatin1String("segredo")));
    EXPECT_FALSE(joined(run).contains(QLatin1String("segredo")));
    // The role logs in with the password.
    TDBConnection m(QStringLiteral("monitor"));
    m.assignConnectionValues(*conn);
    m.setUsername(monitor);
    m.setPassword(QStringLiteral("segredo-do-monitor"));
    // The pattern above shows only the form of the stored value. A real login shows that it
    // belongs to this password and that the role may log in.
    EXPECT_NO_THROW(m.connect());
    m.disconnect();
    DropTestRole(*conn, monitor);
}
