// Delivered reference data: the first installation, job 2 and the full reload on a database in use.
#include "SchemaTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// The folder is a parameter so that a test can hand in a changed copy of the samples. As nothing
// is asserted here, the caller judges the run by failures(), the log and the rows.
TInstalledDatabase firstInstallation(const QString &dataFolder = QStringLiteral(KIVO_TEST_DATA_DIR))
{
    TInstalledDatabase db;
    db.conn = PreparedDatabase();
    db.installer = std::make_unique<TSchemaInstaller>(db.conn.get());
    db.installer->onPedeNumeroBase = [] { return std::optional<QString>(QStringLiteral("2")); };
    QStringList *messages = &db.messages;
    db.installer->onMensagem = [messages](const QString &m) { messages->append(m); };
    // The folder and the flag have to be set before the click, since the job runs within it. With
    // the flag on, the structure job goes on to load the reference data; the tests switch it off
    // before they run a later job on the same database.
    db.installer->setDataFolder(dataFolder);
    db.installer->setFirstInstallation(true);
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    return db;
}

// A copy of the sample data folder that a test may change.
void CopySamples(const QTemporaryDir &dir)
{
    // A fatal assertion only leaves the function it stands in, and GoogleTest allows it only where
    // the return type is void. After a failure here the calling test still runs on, with the
    // failure recorded.
    ASSERT_TRUE(dir.isValid());
    // QFile::copy does not overwrite, so the folder must not hold these names yet. A test that
    // wants another version of a sample removes the copy first or writes over it with WriteFile.
    for (const QString &f : QDir(QStringLiteral(KIVO_TEST_DATA_DIR)).entryList({QStringLiteral("*.csv")}))
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIVO_TEST_DATA_DIR "/") + f, dir.filePath(f)));
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    // Truncating drops the sample that was there. Without the Text flag Qt translates no line
    // ends, so the CRLF and LF bytes reach the file as the test gives them. The file is closed
    // when f goes out of scope, before an installer reads it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One "table=count" entry per seed set in catalogue order, so a failed comparison names the table.
// It sees added and lost rows only; a changed value needs a check of its own.
QStringList rowCounts(TDBConnection &c)
{
    QStringList out;
    for (const TSeedSet &s : TSchemaCatalogue::builtIn().seedSets())
        out << s.table + QLatin1Char('=') + Value(c, QStringLiteral("SELECT count(*) FROM ") + s.table).toString();
    return out;
}
} // namespace

TEST(SchemaSeeds, FirstInstallationLoadsTheDeliveredSets)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = firstInstallation();
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    // An empty failures() is not enough: a set that is skipped because its file or a table it
    // depends on is absent is written to the log and does not count as a failure, as the
    // missing-file test shows.
    for (const QString &line : db.installer->log())
        EXPECT_FALSE(line.startsWith(QStringLiteral("Não carregado"))) << line.toStdString();
    TDBConnection &c = *db.conn;
    struct Case
    {
        const char *sql;
        const char *expected;
    };
    // Each query gives one value, compared as text. A null makes a whole concatenation null, so
    // columns that may be null go through coalesce: state 54 has no country and reads
    // "EX:EXTERIOR:-". Some cases check each other: the rows per screen, 6+3+4+4+4+4, make the 25
    // of tipo_pagamento_tela, and the 42 numbering rows match the 42 operation types. Counts have
    // to follow when a set or a sample file changes.
    const Case cases[] = {
        {"SELECT count(*) FROM tabela WHERE bd = 0", "16"},
        {"SELECT count(*) FROM tabela_item WHERE bd = 0", "261"},
        {"SELECT count(*) FROM tabela_item WHERE id_tabela IN (6, 7)", "0"},
        {"SELECT tab_ite_nome FROM tabela_item WHERE id = 2001", "PRINCIPAL"},
        {"SELECT tab_ite_nome FROM tabela_item WHERE id = 2003", "COBRANCA"},
        {"SELECT tab_ite_nome FROM tabela_item WHERE id = 15100", "VENDEDOR ESPECIFICO"},
        {"SELECT tab_ite_nome FROM tabela_item WHERE id = 4186", "SEIYU"},
        {"SELECT string_agg(id::text, ',' ORDER BY id) FROM tipo_pagamento", "1,2,3,4,5,6,7,8"},
        {"SELECT tip_pag_descricao FROM tipo_pagamento WHERE id = 8", "HAVER"},
        {"SELECT string_agg(id::text, ',' ORDER BY id) FROM status", "0,1,2,3,4,5,6,7,8"},
        {"SELECT status_descricao FROM status WHERE id = 6", "FILA (MONITOR)"},
        {"SELECT count(*) FROM tipo_operacao", "42"},
        {"SELECT count(*) FROM operacao", "19"},
        {"SELECT count(*) FROM operacao_empresa", "14"},
        {"SELECT count(*) FROM tipo_pagamento_tela", "25"},
        {"SELECT count(*) FROM uf", "28"},
        {"SELECT count(*) FROM etiqueta", "16"},
        {"SELECT count(*) FROM cst_pis", "33"},
        {"SELECT count(*) FROM cfop WHERE cfop_codigo::integer <> id", "0"},
        {"SELECT count(*) FROM cidade", "6"},
        // Rows the program's code and the users' first steps rely on, as delivered.
        {"SELECT tab_ite_nome FROM tabela_item WHERE id = 4001", "AGENTE AUTÔNOMO DE INVESTIMENTO"},
        {"SELECT tab_ite_nome FROM tabela_item WHERE id = 4197", "TÉCNICO EM INSTRUMENTAÇÃO"},
        {"SELECT tab_ite_nome FROM tabela_item WHERE id = 15011",
         "Alteração do Pagamento Bloqueado para Liberado (Liberação) "},
        {"SELECT count(*) FROM tabela WHERE tab_tamanho_maximo <> 0", "0"},
        {"SELECT uf_sigla || ':' || uf_nome || ':' || coalesce(id_pais::text, '-') FROM uf WHERE id = 54",
         "EX:EXTERIOR:-"},
        {"SELECT count(*) FROM uf WHERE id <> 54 AND id_pais IS DISTINCT FROM 30", "0"},
        {"SELECT string_agg(id::text, ',' ORDER BY id) FROM cst_icms", "0,10,20,30,40,41,50,51,60,70,90"},
        {"SELECT count(*) FROM cst_cofins c JOIN cst_pis p USING (id) WHERE c.cst_cof_codigo = p.cst_pis_codigo", "33"},
        {"SELECT string_agg(id::text, ',' ORDER BY id) FROM cst_ipi", "0,1,2,3,4,5,49,50,51,52,53,54,55,99"},
        {"SELECT string_agg(id::text, ',' ORDER BY id) FROM csosn_icms", "101,102,103,201,202,203,300,400,500,900"},
        {"SELECT tip_ope_modelo_documento_fiscal || ':' || tip_ope_ativo FROM tipo_operacao WHERE id = 41", "58:true"},
        {"SELECT count(*) FROM tipo_operacao WHERE tip_ope_ativo", "18"},
        // The dash LATIN1 lacks becomes a plain one.
        {"SELECT tip_ope_descricao FROM tipo_operacao WHERE id = 29", "Nota Fiscal Eletrônica - NF-e"},
        {"SELECT id_tipo_operacao || ope_tipo_movimento || ope_movimentacao FROM operacao WHERE id = 17", "40SS"},
        {"SELECT id_natureza_operacao || ':' || ope_emp_sped FROM operacao_empresa WHERE id = 16", "8:true"},
        {"SELECT string_agg(id::text, ',' ORDER BY id) FROM operacao_empresa WHERE id_natureza_operacao IS NULL",
         "1,2,3,4,5,6,12"},
        {"SELECT id_tipo_pagamento || ':' || tip_pag_tel_movimenta_conta || ':' || tip_pag_tel_movimenta_banco || ':' "
         "|| id_tela FROM tipo_pagamento_tela WHERE id = 25",
         "8:false:false:1"},
        {"SELECT string_agg(id_tela || '=' || n, ',' ORDER BY id_tela) FROM (SELECT id_tela, count(*) n FROM "
         "tipo_pagamento_tela GROUP BY id_tela) t",
         "1=6,2=3,3=4,4=4,5=4,6=4"},
        {"SELECT string_agg(ope_descricao, ',' ORDER BY id) FROM operadora",
         "VISA,MASTER CARD,AMERICAN EXPRESS,DINERS CLUB"},
        {"SELECT eti_descricao || ':' || eti_largura || ':' || eti_colunas FROM etiqueta WHERE id = 7",
         "1 Coluna  : 11cm X 7,5cm:11:1"},
        {"SELECT string_agg(id || tip_arq_extensao, ',' ORDER BY id) FROM tipo_arquivo",
         "6.INI,11.INI,13.PDF,14.REM,15.RET"},
        {"SELECT string_agg(id::text, ',' ORDER BY id) FROM tipo_produto", "0,1,2,3,4,5,6,7,8,9,10,11,99"},
        {"SELECT pro_tip_tributo FROM produto_tipo_tributo WHERE id = 2", "Substituição Tributária"},
        {"SELECT id_empresa || ':' || lis_nome_lista || ':' || lis_principal FROM lista WHERE id = 1",
         "1:LISTA DE PREÇOS PADRÃO:true"},
        {"SELECT reg_con_descricao FROM regra_contabil WHERE id = 101", "REGRA PADRÃO"},
        {"SELECT id_usuario || ':' || id_empresa || ':' || usu_emp_padrao FROM usuario_empresa WHERE id = 1",
         "1:1:true"},
        {"SELECT aliquotas::integer || ':' || origem::integer FROM aliquotas_estaduais_difal WHERE id_uf = 33",
         "19:12"},
        {"SELECT string_agg(ano || '=' || origem::integer || '/' || destino::integer, ',' ORDER BY id) FROM "
         "porcentagem_difal",
         "2016=60/40,2017=40/60,2018=20/80,2019=0/100,2020=0/100"},
        {"SELECT pes_fantasia || pes_tipo_pessoa || (pes_data_cadastro = CURRENT_DATE) || pes_funcionario || "
         "pes_fornecedor || pes_vendedor || pes_transportadora FROM pessoa WHERE id = 1",
         "CONSUMIDORFtruefalsefalsefalsefalse"},
        {"SELECT id_pessoa || ':' || id_ti_tipo_endereco FROM pessoa_endereco WHERE id = 1", "1:2001"},
        // Sets without bd of their own take the database's number from the trigger.
        {"SELECT count(*) FROM operadora WHERE bd IS NULL", "0"},
        {"SELECT id_cidade FROM empresa WHERE id = 1", "3550308"},
        {"SELECT bd || ':' || pes_nome FROM pessoa WHERE id = 1", "1:CONSUMIDOR"},
        {"SELECT id_cidade || ':' || bd FROM pessoa_endereco WHERE id = 1", "3550308:1"},
        {"SELECT count(*) FROM plano_conta WHERE bd = 1", "21"},
        // A typographic apostrophe of the official text is stored as LATIN1's plain one.
        {"SELECT ces_descricao FROM cest WHERE id = 31901",
         "Caixa d'água, inclusive sua tampa, de plástico, mesmo reforçadas com fibra de vidro"},
        {"SELECT ces_ncm IS NOT NULL AND ces_ncm = '' FROM cest WHERE id = 118601", "true"},
        {"SELECT ser_codigo || ':' || ser_cnae || ':' || (ser_prec IS NULL) FROM servicos WHERE id = 102",
         "01.02::true"},
        {"SELECT id_tipo_tributo || ':' || ncm_tri_ncm FROM ncm_tributo", "2:22011000"},
        // Every operation type has its numbering row in company 1: series 1 where a fiscal model exists.
        {"SELECT count(*) FROM tipo_operacao_numero WHERE id_empresa = 1", "42"},
        {"SELECT count(*) FROM tipo_operacao_numero n JOIN tipo_operacao t ON t.id = n.id_tipo_operacao WHERE "
         "n.tip_ope_num_serie <> CASE WHEN COALESCE(t.tip_ope_modelo_documento_fiscal, '') = '' THEN 0 ELSE 1 END",
         "0"},
    };
    for (const Case &k : cases)
    {
        SCOPED_TRACE(k.sql);
        // The literals hold accented letters in UTF-8, in some of the queries as well as in the
        // expected values, so both are decoded the same way; fromLatin1 would split each accented
        // letter in two.
        EXPECT_EQ(Value(c, QString::fromUtf8(k.sql)).toString(), QString::fromUtf8(k.expected));
    }
}

TEST(SchemaSeeds, SecondInsertionJobAddsNothing)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = firstInstallation();
    // Counted after the first installation, whose rows are what the second load must recognise as
    // already there.
    const QStringList before = rowCounts(*db.conn);
    db.installer->setFirstInstallation(false);
    db.installer->btEstruturaClick(TSchemaInstaller::jbInsereDados);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(before, rowCounts(*db.conn));
}

TEST(SchemaSeeds, InsertionJobAddsOnlyMissingRows)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = firstInstallation();
    TDBConnection &c = *db.conn;
    // Three states for the job to meet: a delivered row that is gone, one that the users renamed,
    // and an NCM row with both its description and its validity changed.
    c.exec(QStringLiteral("DELETE FROM tabela_item WHERE id = 9005"));
    c.exec(QStringLiteral("UPDATE tabela_item SET tab_ite_nome = 'ALTERADO' WHERE id = 9004"));
    // The date reads the same with day or month first, so the result does not depend on the
    // server's DateStyle.
    c.exec(QStringLiteral(
        "UPDATE ncm SET ncm_vigencia_inicio = '01/01/2010', ncm_descricao = 'MINHA' WHERE id = 22011000"));
    db.installer->setFirstInstallation(false);
    db.installer->btEstruturaClick(TSchemaInstaller::jbInsereDados);
    // The missing row comes back with its delivered name, while the renamed one below stays as the
    // users left it: for this table the insertion job goes by the id and does not compare the
    // other columns.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT tab_ite_nome FROM tabela_item WHERE id = 9005")).toString(),
              QStringLiteral("SKYPE"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT tab_ite_nome FROM tabela_item WHERE id = 9004")).toString(),
              QStringLiteral("ALTERADO"));
    // An NCM row that exists keeps its description; its validity follows the set.
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT ncm_descricao || ':' || ncm_vigencia_inicio FROM ncm WHERE id = 22011000"))
            .toString(),
        QStringLiteral("MINHA:2016-01-01"));
}

TEST(SchemaSeeds, FullReloadKeepsUserRowsAndReferences)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = firstInstallation();
    TDBConnection &c = *db.conn;
    // No id is given, so the database chooses it and RETURNING hands it back. The row stands for a
    // lookup item that the users added to a delivered table.
    const int userItem =
        Value(c, QStringLiteral("INSERT INTO tabela_item (id_tabela, tab_ite_nome) VALUES (9, 'WHATSAPP') "
                                "RETURNING id"))
            .toInt();
    // Builds a chain of references: a person, an address of delivered type 2001, and two phones,
    // one of delivered type 9001 and one of the users' own type. A reload that simply emptied the
    // lookup tables would break these references or take the rows with them.
    c.exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome) VALUES (501, 'CLIENTE')"));
    c.exec(QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (501, 501, 2001)"));
    c.exec(
        QStringLiteral("INSERT INTO pessoa_telefone (id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_telefone) VALUES "
                       "(501, 9001, '1111'), (501, :i, '2222')"),
        {{QStringLiteral("i"), userItem}});
    // A delivered row spoilt on purpose. The insertion job leaves such a change alone; the reload
    // has to put the delivered name back, under the same id that the first phone refers to.
    c.exec(QStringLiteral("UPDATE tabela_item SET tab_ite_nome = 'ESTRAGADO' WHERE id = 9001"));
    c.exec(QStringLiteral(
        "INSERT INTO lista (id, id_empresa, lis_nome_lista, lis_principal) VALUES (201, 1, 'ATACADO', false)"));
    db.installer->setFirstInstallation(false);
    db.installer->btEstruturaClick(TSchemaInstaller::jbRecarga);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    // Both phones must survive, the one whose type is reloaded and the one whose type no delivered
    // file knows.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pessoa_telefone WHERE id_pessoa_endereco = 501")).toInt(),
              2);
    EXPECT_EQ(Value(c, QStringLiteral("SELECT tab_ite_nome FROM tabela_item WHERE id = %1").arg(userItem)).toString(),
              QStringLiteral("WHATSAPP"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT tab_ite_nome FROM tabela_item WHERE id = 9001")).toString(),
              QStringLiteral("COMERCIAL"));
    // The delivered price list and ATACADO. A reload that cleared the table would give 1, and one
    // that loaded the delivered row a second time would give 3.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM lista")).toInt(), 2);
    // Likewise the delivered CONSUMIDOR and the CLIENTE added above.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM pessoa")).toInt(), 2);
    // Deleting a lookup item that a phone uses is refused instead of taking the phones with it.
    EXPECT_THROW(c.exec(QStringLiteral("DELETE FROM tabela_item WHERE id = 9001")), EDatabaseError);
}

TEST(SchemaSeeds, MalformedDataFileIsReportedAndLoadsNothing)
{
    KIVO_REQUIRE_DATABASE();
    QTemporaryDir dir;
    CopySamples(dir);
    // Opened for appending, so the sample's own rows stay valid and come before the bad one. That
    // shows whether the good part of a malformed file is loaded.
    QFile cidade(dir.filePath(QStringLiteral("cidade.csv")));
    ASSERT_TRUE(cidade.open(QIODevice::Append));
    cidade.write("4205407,Florianópolis,4205407\n");
    // Closing writes the buffered row out; the installer opens the file by its path and would
    // otherwise not see it.
    cidade.close();
    TInstalledDatabase db;
    db.conn = PreparedDatabase();
    db.installer = std::make_unique<TSchemaInstaller>(db.conn.get());
    db.installer->setDataFolder(dir.path());
    db.installer->setFirstInstallation(true);
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    // Zero and not six: one bad line rejects the whole file, so a table is never left with part of
    // its set.
    EXPECT_EQ(Value(*db.conn, QStringLiteral("SELECT count(*) FROM cidade")).toInt(), 0);
    const QString log = db.installer->log().join(QLatin1Char('\n'));
    // The message has to name the file, the line and both field counts, which is what someone
    // needs to find the mistake in a long file.
    EXPECT_TRUE(log.contains(QStringLiteral("cidade.csv, linha 8: 3 campos, esperados 4"))) << log.toStdString();
}

TEST(SchemaSeeds, DataFileValuesReachTheDatabaseAsTheyAre)
{
    KIVO_REQUIRE_DATABASE();
    QTemporaryDir dir;
    CopySamples(dir);
    // CRLF line ends, a description over two lines, quotes, backslashes, braces and statement-like text: each is
    // data of the array parameter, never text of the statement.
    WriteFile(dir.filePath(QStringLiteral("cest.csv")),
              "id,ces_cest,ces_ncm,ces_descricao\r\n"
              "101,0100100,3917,\"Tubos \"\"flexíveis\"\", {juntas}\r\ne uniões\"\r\n"
              "201,0100200,3917,C:\\pasta\\ \\\"x\\\"\r\n"
              "301,0100300,3917,\"x'); DELETE FROM cidade; --\"\r\n"
              "401,0100400,3917,Caixa d’água – azul\r\n"
              "501,0100500,3917,NULL\r\n");
    // Only cest.csv differs from the samples, so the sets that depend on other files load as
    // usual.
    TInstalledDatabase db = firstInstallation(dir.path());
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    // Row 101: doubled quotes become one, and the line break inside the quoted field stays as
    // CRLF. Row 201: the field does not begin with a quote, so its backslashes and quotes are
    // ordinary characters. Row 401: the typographic apostrophe and the dash become the plain ones
    // that LATIN1 has.
    const struct
    {
        int id;
        const char *expected;
    } cases[] = {
        {101, "Tubos \"flexíveis\", {juntas}\r\ne uniões"},
        {201, "C:\\pasta\\ \\\"x\\\""},
        {301, "x'); DELETE FROM cidade; --"},
        {401, "Caixa d'água - azul"},
        {501, "NULL"}, // the word, not a null
    };
    for (const auto &k : cases)
    {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(Value(*db.conn, QStringLiteral("SELECT ces_descricao FROM cest WHERE id = %1").arg(k.id)).toString(),
                  QString::fromUtf8(k.expected));
    }
    // The six sample cities are still there, so the DELETE written in row 301 was stored and never
    // run.
    EXPECT_EQ(Value(*db.conn, QStringLiteral("SELECT count(*) FROM cidade")).toInt(), 6);
}

TEST(SchemaSeeds, MissingFileSkipsTheSetsThatNeedItsTable)
{
    KIVO_REQUIRE_DATABASE();
    QTemporaryDir dir;
    CopySamples(dir);
    // Only the file of the countries is removed; the files of the other sets stay, so whatever
    // else is not loaded was held back by a dependency.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("pais.csv"))));
    TInstalledDatabase db = firstInstallation(dir.path());
    // A missing file is no failure: the run goes on and says in the log what it left out.
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    TDBConnection &c = *db.conn;
    // States refer to the countries and cities to the states: neither is attempted; the other sets load.
    for (const char *t : {"pais", "uf", "cidade", "aliquotas_estaduais_difal"})
        EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
    // Sets that do not depend on the countries must still be complete, so the skipping follows the
    // dependencies and does not stop at the first gap.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM cfop")).toInt(), 4);
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM cest")).toInt(), 4);
    const QStringList log = db.installer->log();
    // The reason names the direct dependency. The states wait for pais, and as they leave uf
    // empty, the cities wait for uf in turn; the skip travels down the chain one table at a time.
    EXPECT_TRUE(log.contains(QStringLiteral("Não carregado: mmUF: a tabela pais, de que depende, está vazia")))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Não carregado: mmCidade: a tabela uf, de que depende, está vazia")));
    EXPECT_EQ(log.last(), QStringLiteral("Atualização Finalizada"));

    // With the file back, the insertion job completes the chain.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIVO_TEST_DATA_DIR "/pais.csv"), dir.filePath(QStringLiteral("pais.csv"))));
    // The same installer with the same folder: the file is looked for again on each run, so
    // nothing has to be set up anew after it is supplied.
    db.installer->setFirstInstallation(false);
    db.installer->btEstruturaClick(TSchemaInstaller::jbInsereDados);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    // Both links of the chain load in this single run, so the states are in place by the time the
    // cities are looked at.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM uf")).toInt(), 28);
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM cidade")).toInt(), 6);
}

TEST(SchemaSeeds, ProductCestFollowsTheLongestPrefixNeverAnEmptyOne)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = firstInstallation();
    TDBConnection &c = *db.conn;
    // Two products under 2201 whose NCM numbers part after that, and one under an unrelated
    // heading. NCM 22011000 is delivered, so only the other two are inserted here.
    c.execScript(QStringLiteral(
        "INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (22019000, 22, 2201, 'OUTRAS'), "
        "(1012100, 1, 101, 'CAVALOS');"
        "INSERT INTO produto (id, pro_descricao, id_unidade_medida, id_ncm) VALUES (9101, 'AGUA 500', 2, 22011000), "
        "(9102, 'AGUA OUTRA', 2, 22019000), (9103, 'CAVALO', 2, 1012100);"));
    db.installer->setFirstInstallation(false);
    // The products were added after the first installation, so it is this job that has to fill
    // id_cest.
    db.installer->btEstruturaClick(TSchemaInstaller::jbInsereDados);
    // The filter keeps to the three products made above. string_agg leaves out nulls, so without
    // the coalesce a product with no CEST would vanish from the text instead of showing as "-".
    const QString links =
        Value(c, QStringLiteral("SELECT string_agg(id || '=' || coalesce(id_cest::text, '-'), ',' ORDER BY id) FROM "
                                "produto WHERE id > 9100"))
            .toString();
    // The first two products get different CEST rows, so more than the shared 2201 decides. The
    // third must stay unlinked: the sample row 118601 has an empty ces_ncm, which is a prefix of
    // any number and would catch each product that nothing else matches.
    EXPECT_EQ(links, QStringLiteral("9101=19501,9102=19601,9103=-"));
}

// With the delivered CEST list (more rows than any older list held), the insertion job leaves an up-to-date list
// unwritten and keeps a CEST row of the users' own; an outdated delivered row takes its delivered values again, a
// missing one comes back; the full reload keeps the users' row as well.
TEST(SchemaSeeds, DeliveredCestListKeepsTheUsersRowsAndIsNotRewrittenWhenCurrent)
{
    KIVO_REQUIRE_DATABASE();
    QTemporaryDir dir;
    CopySamples(dir);
    const QString entregue = QStringLiteral(KIVO_TEST_DATA_DIR "/../../data/cest.csv");
    // The copied sample has to go first, because QFile::copy refuses to replace an existing file.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("cest.csv"))));
    ASSERT_TRUE(QFile::copy(entregue, dir.filePath(QStringLiteral("cest.csv"))));
    TInstalledDatabase db = firstInstallation(dir.path());
    TDBConnection &c = *db.conn;
    const int delivered = Value(c, QStringLiteral("SELECT count(*) FROM cest")).toInt();
    // The sample holds 4 rows, so this proves that the full delivered list was loaded; the checks
    // below would mean little on the short one.
    ASSERT_GT(delivered, 1100);
    // The users' row has an id and a code of its own, so it matches nothing in the delivered list,
    // and a job that cleared the table before loading would lose it for good.
    c.exec(QStringLiteral("INSERT INTO cest (id, ces_cest, ces_ncm, ces_descricao) VALUES (990001, '9999901', "
                          "'9999', 'CEST DA LOJA')"));
    // xmin is the transaction that wrote this version of the row. An UPDATE or a delete and insert
    // changes it even when the values end up the same, so an equal xmin shows that the row was not
    // written at all.
    const auto versao = [&c] {
        return Value(c, QStringLiteral("SELECT xmin::text FROM cest WHERE id = 101")).toString();
    };
    const QString antes = versao();
    // The delivered values are read before anything is changed, so the test compares with the list
    // itself and needs no copy of its texts.
    const QString descricao101 = Value(c, QStringLiteral("SELECT ces_descricao FROM cest WHERE id = 101")).toString();
    const QString cest201 = Value(c, QStringLiteral("SELECT ces_cest FROM cest WHERE id = 201")).toString();
    // Gives 1 only while the row is there with its own description, so it notices a deletion and
    // an overwrite alike.
    const auto usuario = [&c] {
        return Value(c,
                     QStringLiteral("SELECT count(*) FROM cest WHERE id = 990001 AND ces_descricao = 'CEST DA LOJA'"))
            .toInt();
    };
    db.installer->setFirstInstallation(false);

    db.installer->btEstruturaClick(TSchemaInstaller::jbInsereDados);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(usuario(), 1);
    // The delivered rows plus the users' one: nothing doubled and nothing lost.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM cest")).toInt(), delivered + 1);
    EXPECT_EQ(versao(), antes) << "an up-to-date list is not deleted and loaded again";

    // An older list: a delivered row changed and another missing.
    c.exec(QStringLiteral("UPDATE cest SET ces_descricao = 'ANTIGA' WHERE id = 101"));
    c.exec(QStringLiteral("DELETE FROM cest WHERE id = 201"));
    db.installer->btEstruturaClick(TSchemaInstaller::jbInsereDados);
    // Unlike tabela_item, where the insertion job leaves a renamed row as it is, a delivered CEST
    // row takes its delivered text again; the users keep what they added, not what they changed in
    // the official list.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT ces_descricao FROM cest WHERE id = 101")).toString(), descricao101);
    EXPECT_EQ(Value(c, QStringLiteral("SELECT ces_cest FROM cest WHERE id = 201")).toString(), cest201);
    EXPECT_EQ(usuario(), 1);

    // The full reload comes last, on a list that is current again. It may write the delivered rows
    // anew, so xmin is not compared; only the users' row and the total have to hold.
    db.installer->btEstruturaClick(TSchemaInstaller::jbRecarga);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(usuario(), 1);
    EXPECT_EQ(Value(c, QStringLiteral("SELECT count(*) FROM cest")).toInt(), delivered + 1);
}
