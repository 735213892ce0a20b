// The fixed corrections on a database laid out as older versions left it.
#include "SchemaTestSupport.h"
#include "core/uParametro.h"
#include "core/uSenhaCertificado.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Installs a structure, puts parts of it back into an older layout by script, runs the structure
// step again and compares the catalogue and the rows with what a corrected database must hold. The
// first test gathers its findings as pairs of texts and then runs the step once more, reading the
// log to see that nothing is corrected twice. The second test follows a correction that has to
// refuse, report and succeed later, after the rows have changed. In both, the order is install,
// alter, run, read, because each reading describes only the run before it. The helper here gives
// an empty text for a column that is gone.
QString columnType(TDBConnection &c, const QString &table, const QString &column)
{
    // format_type joins the type and its modifier in PostgreSQL's own spelling, so varchar(50)
    // reads as "character varying(50)" and the expected texts must use that form. A dropped column
    // keeps its row in pg_attribute, marked attisdropped. The cast to regclass raises an error for
    // a table that does not exist, so an empty answer speaks of the column alone.
    return Value(c, QStringLiteral(
                        "SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = '%1'::regclass "
                        "AND attname = '%2' AND NOT attisdropped")
                        .arg(table, column))
        .toString();
}
} // namespace

TEST(SchemaCorrections, OlderLayoutEndsAsAFreshOne)
{
    KIVO_REQUIRE_DATABASE();
    // The installation's folder, where the certificate passwords' key is kept.
    QTemporaryDir instalacao;
    ASSERT_TRUE(instalacao.isValid());
    // Set before the structure is installed, so that from the first step on the program folder is
    // the temporary one.
    setPastaPrograma(instalacao.path());
    // This pointer frees nothing: the folder lives on the stack, and the deleter only sets the
    // program folder back to empty. It runs on every way out, also when an ASSERT returns early.
    // Locals are destroyed in reverse order, so the setting is put back before the temporary
    // folder is removed.
    const std::unique_ptr<QTemporaryDir, void (*)(QTemporaryDir *)> volta(
        &instalacao, [](QTemporaryDir *) { setPastaPrograma({}); });
    TInstalledDatabase db = InstallStructure(4);
    // An ASSERT, because the script below alters tables that a failed installation may not have
    // made.
    ASSERT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    TDBConnection &c = *db.conn;
    // USING NULL empties the two columns turned into integers, so only their type is checked
    // later. The old password has 10 characters and fits the varchar(15) set just before it. The
    // phone key is made again under its own name but with CASCADE, so a correction that looked
    // only for the name would miss it. Parameters 64 and 73 both hold a value for company 1, which
    // is what makes the merge a real choice between 'meu' and 'n'.
    c.execScript(QStringLiteral(
        "ALTER TABLE produto ALTER COLUMN pro_compatibilidade TYPE integer USING NULL;"
        "ALTER TABLE art ALTER COLUMN art_codigo TYPE integer USING NULL;"
        "ALTER TABLE empresa ALTER COLUMN emp_cert_senha TYPE varchar(15);"
        "UPDATE empresa SET emp_cert_senha = 'antiga-123' WHERE id = 1;"
        "ALTER TABLE servicos ALTER COLUMN ser_descricao TYPE varchar(150);"
        "ALTER TABLE cest ALTER COLUMN ces_descricao TYPE varchar(512);"
        "ALTER TABLE ncm ALTER COLUMN ncm_descricao TYPE varchar(1000);"
        "ALTER TABLE nfe_det ALTER COLUMN vipidevol TYPE numeric(5,2);"
        "ALTER TABLE produto_composto ALTER COLUMN pro_com_quantidade TYPE numeric(15,2);"
        "ALTER TABLE mdfe_ide_infmuncarrega ALTER COLUMN cmuncarrega TYPE varchar(10);"
        "ALTER TABLE mdfe ADD serie integer;"
        "ALTER TABLE agenda DROP COLUMN id_produto;"
        "CREATE TABLE plano_conta_g1 (id integer);"
        "ALTER TABLE nfse ALTER COLUMN id SET DEFAULT 0;"
        "ALTER TABLE pessoa_telefone DROP CONSTRAINT pessoa_telefone_fk_ti_tipo_telefone;"
        "ALTER TABLE pessoa_telefone ADD CONSTRAINT pessoa_telefone_fk_ti_tipo_telefone FOREIGN KEY "
        "(id_ti_tipo_telefone) "
        "  REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE CASCADE;"
        "ALTER TABLE operacao_empresa_regra DROP CONSTRAINT operacao_empresa_regra_chk;"
        "DROP INDEX operacao_empresa_regra_idx;"
        "INSERT INTO etiqueta (id, eti_descricao, eti_largura, eti_altura, eti_entre_linhas, eti_entre_colunas, "
        "eti_colunas) "
        "  VALUES (11, '3 Colunas : 25,40mm X 66,70mm', 25, 6, 0, 0, 3);"
        "INSERT INTO parametro (id, par_empresa, par_grupo, par_nome, par_valor, par_tipo) VALUES "
        "  (5, true, 'G', 'VELHO', 'x', 'C'), (64, true, 'G', 'ANTIGO', 'a', 'C'), (73, true, 'G', 'NOVO', 'n', 'C'), "
        "  (135, true, 'CADASTROS', 'CODIGO DE BARRAS IGUAIS', 'False', 'B');"
        "INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) VALUES (5, 1, 'x'), (64, 1, 'meu'), "
        "(73, 1, 'n'), (135, 1, 'True');"
        "INSERT INTO permissao (id, per_grupo, per_nome, per_tipo) VALUES (159, 'G', 'RETIRADA', 'B');"
        "CREATE FUNCTION fn_caixa(integer) RETURNS int AS 'SELECT 1' LANGUAGE sql;"
        "CREATE FUNCTION fn_fin_quitacao(varchar) RETURNS int AS 'SELECT 1' LANGUAGE sql;"
        "CREATE FUNCTION fn_consulta_movimento_pessoa_credito(integer) RETURNS int AS 'SELECT 1' LANGUAGE sql;"));
    // A row of the older text column, its parent left out (the keys are not what this test is about).
    c.execScript(QStringLiteral(
        "SET session_replication_role = replica;"
        "INSERT INTO mdfe_ide_infmuncarrega (id, id_mdfe_ide, cmuncarrega, bd) VALUES (1, 1, ' 3550308 ', 4);"
        "SET session_replication_role = origin;"));

    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    // EXPECT rather than ASSERT: after a reported failure the cases below still run and show which
    // corrections did not arrive.
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();

    // Types, counts, booleans and stored values are all held as text, so one loop can compare
    // them. The name serves only to tell which case failed.
    struct Case
    {
        const char *name;
        QString actual;
        QString expected;
    };
    // Every query runs while this array is being built, so the values belong to the run above and
    // not to the one after the loop. The number stored as ' 3550308 ' must survive the change to
    // integer without its blanks. string_agg shows the merge in full: if both rows had stayed, the
    // text would hold 'meu' and 'n' instead of 'meu' alone. The dropped column expects an empty
    // QString, and the encryption case gives the stored text itself when it is not encrypted, so a
    // failure shows what was there.
    const Case cases[] = {
        {"pro_compatibilidade", columnType(c, QStringLiteral("produto"), QStringLiteral("pro_compatibilidade")),
         QStringLiteral("character varying(50)")},
        {"art_codigo", columnType(c, QStringLiteral("art"), QStringLiteral("art_codigo")),
         QStringLiteral("character varying(20)")},
        {"emp_cert_senha", columnType(c, QStringLiteral("empresa"), QStringLiteral("emp_cert_senha")),
         QStringLiteral("character varying(255)")},
        // A password stored plain by an older version is stored encrypted with the installation's key.
        {"emp_cert_senha encrypted",
         SenhaCertificado::Cifrada(
             Value(c, QStringLiteral("SELECT emp_cert_senha FROM empresa WHERE id = 1")).toString())
             ? QStringLiteral("yes")
             : Value(c, QStringLiteral("SELECT emp_cert_senha FROM empresa WHERE id = 1")).toString(),
         QStringLiteral("yes")},
        {"emp_cert_senha readable",
         SenhaCertificado::Decifra(
             Value(c, QStringLiteral("SELECT emp_cert_senha FROM empresa WHERE id = 1")).toString())
             .value_or(QStringLiteral("?")),
         QStringLiteral("antiga-123")},
        // Widened for the longest official texts (LC 116 item, CEST, NCM).
        {"ser_descricao", columnType(c, QStringLiteral("servicos"), QStringLiteral("ser_descricao")),
         QStringLiteral("character varying(500)")},
        {"ces_descricao", columnType(c, QStringLiteral("cest"), QStringLiteral("ces_descricao")),
         QStringLiteral("character varying(1000)")},
        {"ncm_descricao", columnType(c, QStringLiteral("ncm"), QStringLiteral("ncm_descricao")),
         QStringLiteral("character varying(2000)")},
        {"vipidevol", columnType(c, QStringLiteral("nfe_det"), QStringLiteral("vipidevol")),
         QStringLiteral("numeric(15,2)")},
        {"pro_com_quantidade", columnType(c, QStringLiteral("produto_composto"), QStringLiteral("pro_com_quantidade")),
         QStringLiteral("numeric(16,4)")},
        {"cmuncarrega", columnType(c, QStringLiteral("mdfe_ide_infmuncarrega"), QStringLiteral("cmuncarrega")),
         QStringLiteral("integer")},
        {"cmuncarrega value",
         Value(c, QStringLiteral("SELECT cmuncarrega FROM mdfe_ide_infmuncarrega WHERE id = 1")).toString(),
         QStringLiteral("3550308")},
        {"mdfe.serie dropped", columnType(c, QStringLiteral("mdfe"), QStringLiteral("serie")), QString()},
        // The calendar and its booking editor read the package chosen for a slot.
        {"agenda.id_produto", columnType(c, QStringLiteral("agenda"), QStringLiteral("id_produto")),
         QStringLiteral("integer")},
        {"plano_conta_g1 dropped",
         Value(c, QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename = 'plano_conta_g1'")).toString(),
         QStringLiteral("0")},
        {"nfse default",
         Value(c, QStringLiteral("SELECT count(*) FROM pg_attrdef WHERE adrelid = 'nfse'::regclass")).toString(),
         QStringLiteral("0")},
        {"phone key restricts",
         Value(c, QStringLiteral("SELECT confdeltype::text FROM pg_constraint WHERE conname = "
                                 "'pessoa_telefone_fk_ti_tipo_telefone'"))
             .toString(),
         QStringLiteral("r")},
        {"check",
         Value(c, QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname = 'operacao_empresa_regra_chk'"))
             .toString(),
         QStringLiteral("1")},
        {"unique index",
         Value(c, QStringLiteral("SELECT indisunique FROM pg_index WHERE indexrelid = "
                                 "'operacao_empresa_regra_idx'::regclass"))
             .toString(),
         QStringLiteral("true")},
        {"label 11", Value(c, QStringLiteral("SELECT eti_descricao FROM etiqueta WHERE id = 11")).toString(),
         QStringLiteral("3 Colunas : 25,40mm X 66,70mm T1")},
        {"parameter 5", Value(c, QStringLiteral("SELECT count(*) FROM parametro WHERE id IN (5, 64)")).toString(),
         QStringLiteral("0")},
        // A parameter of the catalogue in use: the shop's value outlives every structure run.
        {"parameter 135 kept",
         Value(c, QStringLiteral("SELECT emp_par_valor FROM empresa_parametro WHERE id_parametro = 135 AND "
                                 "id_empresa = 1"))
             .toString(),
         QStringLiteral("True")},
        {"parameter 64 merged into 73",
         Value(c,
               QStringLiteral("SELECT string_agg(emp_par_valor, ',') FROM empresa_parametro WHERE id_parametro = 73"))
             .toString(),
         QStringLiteral("meu")},
        {"retired fn_caixa",
         Value(c, QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'fn_caixa'")).toString(),
         QStringLiteral("0")},
        // A function this program does not carry yet is not dropped: nothing would create it again.
        {"fn_fin_quitacao kept",
         Value(c, QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'fn_fin_quitacao'")).toString(),
         QStringLiteral("1")},
        {"old overload replaced",
         Value(c, QStringLiteral("SELECT string_agg(pg_get_function_identity_arguments(oid), ';') FROM "
                                 "pg_proc WHERE proname = 'fn_consulta_movimento_pessoa_credito'"))
             .toString(),
         QStringLiteral("pid_pessoa integer, data_inicial date, data_final date")},
        {"permission 159", Value(c, QStringLiteral("SELECT count(*) FROM permissao WHERE id = 159")).toString(),
         QStringLiteral("0")},
    };
    for (const Case &k : cases)
    {
        SCOPED_TRACE(k.name);
        // EXPECT lets the loop go on, so one run reports every case that differs.
        EXPECT_EQ(k.actual, k.expected);
    }

    // Once corrected, another run finds nothing to correct.
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    // The loop reads the whole log, so it relies on the log holding only the latest run: the ALTER
    // lines of the correcting run would fail it.
    for (const QString &line : db.installer->log())
    {
        SCOPED_TRACE(line.toStdString());
        // startsWith minds upper and lower case, so the prefixes must match the log as written,
        // "delete" in small letters included. Of the CREATE statements only unique indexes count
        // as corrections; other lines may appear in a run that changes nothing.
        EXPECT_FALSE(line.startsWith(QLatin1String("> ALTER")) || line.startsWith(QLatin1String("> DROP")) ||
                     line.startsWith(QLatin1String("> UPDATE")) || line.startsWith(QLatin1String("> delete")) ||
                     line.startsWith(QLatin1String("> CREATE UNIQUE INDEX")));
    }
}

// An older database without the entries' unique key: the structure run gives each entry by NF-e its supplier's
// key; two standing entries of one key are listed and the key is left out, with nothing else half-done; once one
// of them is cancelled the next run makes it.
TEST(SchemaCorrections, EntriesOfOneSupplierNoteAreListedBeforeTheirKeyIsMade)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = InstallStructure(4);
    ASSERT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    TDBConnection &c = *db.conn;
    // Both notes below carry this one key, and each is linked to a different entry of company 1.
    // That makes 901 and 902 repeated entries, while 903 has another operation and no linked note.
    const QString chave = QStringLiteral("35250111222333000181550010000012341000012345");
    // What an older program wrote: two entries (operation 5) of one note, their mirrors linked, no key column
    // filled; the rows' parents are not what this test is about.
    c.execScript(QStringLiteral("DROP INDEX documento_chave_entrada;"
                                "SET session_replication_role = replica;"
                                "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) "
                                "VALUES (901, 1, 5, 1, 41), (902, 1, 5, 1, 42), (903, 1, 6, 1, 43);"
                                "INSERT INTO nfe (id, versao, id_chave, entsai, id_status, id_operacao, id_empresa) "
                                "VALUES (801, '4.00', '%1', 'E', 1, 5, 1), (802, '4.00', '%1', 'E', 1, 5, 1);"
                                "INSERT INTO liga_documento_nfe (id, id_documento, id_nfe) VALUES (701, 901, 801), "
                                "(702, 902, 802);"
                                "SET session_replication_role = origin;")
                     .arg(chave));
    // Asks the catalogue at each call, so the same lambda serves before and after the
    // cancellation: 0 while the index is missing, 1 once it is made.
    const auto indice = [&c] {
        return Value(c, QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = 'documento_chave_entrada'"))
            .toInt();
    };
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    const QStringList falhas = db.installer->failures();
    // An ASSERT, since the next check reads the first element and an empty list has none.
    ASSERT_EQ(falhas.size(), 1) << falhas.join(QLatin1Char('\n')).toStdString();
    // The message gives the user the document numbers 41 and 42, not the ids 901 and 902, together
    // with the key and the company. The accented text is compared exactly, so a change of wording
    // must be made here too.
    EXPECT_EQ(falhas[0],
              QStringLiteral("Entradas com a mesma chave de NF-e %1 na empresa 1: números 41, 42. Cancele as "
                             "repetidas e rode a estrutura de novo.")
                  .arg(chave));
    EXPECT_EQ(indice(), 0);
    // Refusing the index does not undo the filling: both repeated entries keep the key they were
    // given.
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT count(*) FROM documento WHERE doc_chave_entrada = '%1'").arg(chave)).toInt(),
        2);
    // The entry without a linked note stays null, not an empty text.
    EXPECT_TRUE(Value(c, QStringLiteral("SELECT doc_chave_entrada FROM documento WHERE id = 903")).isNull());

    // With 902 cancelled, 901 is the only standing entry of the key, although both rows are still
    // in the table.
    c.exec(QStringLiteral("UPDATE documento SET doc_cancelado = true WHERE id = 902"));
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    // The index is made by an ordinary structure run, with no other step than the cancellation.
    EXPECT_EQ(indice(), 1);
}
