// The carried catalogue: the line layout the installer reads, and the rules every table of the schema follows.
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaInstaller.h"
#include "core/schema/SchemaText.h"
#include "core/catalogues/uCodigos.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace
{
// Shorthand for the catalogue built into the program, used by the tests that judge the real
// schema. Tests of the parser itself build a small catalogue with fromTexts instead, so their
// results do not change when the schema grows.
const TSchemaCatalogue &cat()
{
    return TSchemaCatalogue::builtIn();
}

// Family of a column type for key compatibility: integer kinds against integer kinds, text against text.
QString family(const QString &type)
{
    // Lower case first, so INTEGER and integer fall into one family. The prefix match drops the
    // length: varchar(60) and varchar(14) both give "text".
    const QString t = type.toLower();
    if (t.startsWith(QLatin1String("integer")) || t.startsWith(QLatin1String("bigint")) ||
        t.startsWith(QLatin1String("smallint")))
        return QStringLiteral("int");
    // The prefix "char" also takes in "character varying". "text" is compared whole because it has
    // no length to cut off.
    if (t.startsWith(QLatin1String("varchar")) || t.startsWith(QLatin1String("char")) || t == QLatin1String("text"))
        return QStringLiteral("text");
    // A type outside the two families matches only itself, precision included: numeric(15,2) and
    // numeric(10,2) count as different.
    return t;
}

// Cuts a key's column list into lower-case names, "a, id" into "a" and "id". The order must stay
// as written, because the key check pairs both sides of a foreign key by position.
QStringList splitColumns(const QString &s)
{
    QStringList out;
    for (const QString &c : s.split(QLatin1Char(',')))
        out << c.trimmed().toLower();
    return out;
}
} // namespace

TEST(SchemaCatalogue, ColumnLinesAreTakenApart)
{
    // One line of a CREATE TABLE body and what PegaDados must read from it. An empty def means
    // that the line sets no default; for a line that is no column, the fields after column are not
    // looked at.
    struct Case
    {
        const char *line;
        bool column;
        const char *name, *type, *def;
        bool notNull;
    };
    // The rows cover what makes a column line hard to cut: NOT NULL before or after DEFAULT, types
    // that contain spaces, defaults with a cast or a call, quoted or mixed-case names that come
    // out in lower case, and a last column without a comma. The bare brackets of the statement
    // must be refused as columns.
    const Case cases[] = {
        {"  usr_nome varchar(60) NOT NULL,", true, "usr_nome", "varchar(60)", "", true},
        {"  pes_bloqueado boolean NOT NULL DEFAULT FALSE,", true, "pes_bloqueado", "boolean", "FALSE", true},
        {"  x integer DEFAULT 0 NOT NULL,", true, "x", "integer", "0", true},
        {"  ext_tipo_movimento varchar(1) NOT NULL DEFAULT 'D'::character varying,", true, "ext_tipo_movimento",
         "varchar(1)", "'D'::character varying", true},
        {"  dataemissaonfse timestamp(0) with time zone NOT NULL,", true, "dataemissaonfse",
         "timestamp(0) with time zone", "", true},
        {"  bac_realizado timestamp DEFAULT now(),", true, "bac_realizado", "timestamp", "now()", false},
        {"  \"ID_EMPRESA\" integer NOT NULL,", true, "id_empresa", "integer", "", true},
        {"  vIPIDevol numeric(15,2)", true, "vipidevol", "numeric(15,2)", "", false},
        {");", false, "", "", "", false},
        {"(", false, "", "", "", false},
    };
    for (const Case &k : cases)
    {
        SCOPED_TRACE(k.line);
        // A new column object for each row, so that a value read from the row before cannot make
        // this one pass.
        TSchemaColumn c;
        // An assertion, not an expectation: if the answer is wrong, the fields compared below mean
        // nothing and the test ends here.
        ASSERT_EQ(TSchemaColumn::PegaDados(QString::fromLatin1(k.line), c), k.column);
        if (!k.column)
            continue;
        EXPECT_EQ(c.name, QString::fromLatin1(k.name));
        EXPECT_EQ(c.type, QString::fromLatin1(k.type));
        EXPECT_EQ(c.defaultValue, QString::fromLatin1(k.def));
        EXPECT_EQ(c.notNull, k.notNull);
    }
    TSchemaColumn c;
    ASSERT_TRUE(TSchemaColumn::PegaDados(QStringLiteral("pes_bloqueado boolean NOT NULL DEFAULT FALSE,"), c));
    // The statement is built for an existing table: the type, NOT NULL and the default are put
    // together again, without the comma that ended the line.
    EXPECT_EQ(c.addStatement(QStringLiteral("pessoa")),
              QStringLiteral("ALTER TABLE pessoa ADD pes_bloqueado boolean NOT NULL DEFAULT FALSE"));
}

TEST(SchemaCatalogue, TableEntryIsTakenApartByItsLines)
{
    // One text with each kind of statement a table entry may hold. The two-column foreign key, the
    // index on public.t and the comment with doubled quotes and a semicolon inside its literal are
    // there because each would break a simpler split.
    const TSchemaTable t = TSchemaTable::parse(
        QStringLiteral("t"),
        QStringLiteral("CREATE TABLE t\n(\n  id integer NOT NULL,\n  a varchar(5) DEFAULT 'x',\n  bd integer,\n"
                       "  CONSTRAINT pk_t PRIMARY KEY (id),\n  CONSTRAINT uc_t_a UNIQUE (a)\n);\n"
                       "ALTER TABLE t OWNER TO admin;\nGRANT ALL ON TABLE t TO admin;\n"
                       "GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE t TO public;\n"
                       "ALTER TABLE t ADD CONSTRAINT t_fk_u FOREIGN KEY (a, id) REFERENCES u (code, id) ON UPDATE "
                       "CASCADE ON DELETE RESTRICT;\n"
                       "CREATE UNIQUE INDEX t_idx ON public.t USING btree (a);\n"
                       "ALTER TABLE t ADD CONSTRAINT t_chk CHECK (id > 0);\n"
                       "COMMENT ON COLUMN t.a IS 'o ''código'' (A; B)';"));
    // createStatement stops at the closing bracket, without the semicolon. The statements that
    // follow it are sorted into their own lists.
    EXPECT_TRUE(t.createStatement.endsWith(QLatin1Char(')')));
    // Five lines stand between the brackets, but the two CONSTRAINT lines go to constraints and
    // must not count as columns.
    ASSERT_EQ(t.columns.size(), 3);
    ASSERT_EQ(t.constraints.size(), 2);
    EXPECT_EQ(t.constraints[1].name, QStringLiteral("uc_t_a"));
    // The line is kept without its indentation, starting at the word CONSTRAINT.
    EXPECT_EQ(t.constraints[1].line, QStringLiteral("CONSTRAINT uc_t_a UNIQUE (a)"));
    ASSERT_EQ(t.grants.size(), 2);
    // For a grant, name holds the role that receives it. The order is that of the text: admin
    // first, then public.
    EXPECT_EQ(t.grants[1].name, QStringLiteral("public"));
    ASSERT_EQ(t.foreignKeys.size(), 1);
    // Both column lists stay one text as written, comma and space included; whoever needs the
    // single names must split them.
    EXPECT_EQ(t.foreignKeys[0].columns, QStringLiteral("a, id"));
    EXPECT_EQ(t.foreignKeys[0].refTable, QStringLiteral("u"));
    EXPECT_EQ(t.foreignKeys[0].refColumns, QStringLiteral("code, id"));
    // The index name comes from the constraint name, t_fk_u giving idx_t_fk_u, and the index
    // covers the key's columns in the key's order. Two foreign keys with the same name would
    // therefore ask for the same index name.
    EXPECT_EQ(t.foreignKeys[0].indexStatement(QStringLiteral("t")),
              QStringLiteral("CREATE INDEX idx_t_fk_u ON public.t (a, id)"));
    ASSERT_EQ(t.indexes.size(), 1);
    EXPECT_EQ(t.indexes[0].name, QStringLiteral("t_idx"));
    ASSERT_EQ(t.checks.size(), 1);
    EXPECT_EQ(t.checks[0].name, QStringLiteral("t_chk"));
    ASSERT_EQ(t.comments.size(), 1);
    // The doubled quotes of the SQL literal are single again, and the semicolon in "(A; B)" has
    // not ended the statement.
    EXPECT_EQ(t.comments[0].text, QStringLiteral("o 'código' (A; B)"));
}

TEST(SchemaCatalogue, MalformedTextIsRefusedNamingItsPlace)
{
    // A faulty text and the start its error message must have. The place is a file with a line, a
    // file alone, or the name of the table, depending on where the fault is found.
    struct Case
    {
        const char *name;
        const char *text;
        const char *where;
    };
    const Case cases[] = {
        {"unknown kind", "--@ tabela x\nCREATE TABLE x (\n  id integer\n);", "a.sql:1"},
        {"table without closing", "--@ table x\nCREATE TABLE x (\n  id integer", "x"},
        {"seed without prefix", "--@ seed mmX\n( 1);", "a.sql"},
        {"attribute outside a seed", "--@ prefix INSERT INTO x (id) VALUES", "a.sql:1"},
        {"repeated table",
         "--@ table x\nCREATE TABLE x (\n id integer\n);\n--@ table x\nCREATE TABLE x (\n id integer\n);", "a.sql"},
    };
    for (const Case &k : cases)
    {
        SCOPED_TRACE(k.name);
        try
        {
            // Only the exception matters, so the returned catalogue is dropped. Reaching the next
            // line means that the faulty text was accepted.
            TSchemaCatalogue::fromTexts({{QStringLiteral("a.sql"), QString::fromLatin1(k.text)}});
            ADD_FAILURE() << "aceito";
        }
        catch (const ESchemaCatalogue &e)
        {
            // Just the start of the message is compared, so the wording after the place may change
            // freely.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromLatin1(k.where))) << e.what();
        }
    }
}

// The functions name the catalogue codes of core/catalogues/uCodigos.h; the catalogue puts in the program's values,
// and a name it does not know refuses the text at its line.
TEST(SchemaCatalogue, CodesNamedInTheTextTakeTheProgramsValues)
{
    // The seed row holds 'a@b@c', whose middle looks like a code name. Reading it must not throw,
    // although an unknown name in a function does, as the second half of this test shows.
    const TSchemaCatalogue c = TSchemaCatalogue::fromTexts(
        {{QStringLiteral("x.sql"),
          QStringLiteral("--@ function f\nSELECT 1 WHERE id_operacao = @kOperacaoRomaneio@ AND id_status IN "
                         "(@stnAprovada@, @stnCancelada@) AND id_tipo_pagamento <> @kPagamentoHaver@;\n"
                         "--@ seed mmX\n--@ prefix INSERT INTO x (email) VALUES\n('a@b@c');\n")}});
    const QVector<TSchemaEntry> f = c.entries(skFunction);
    ASSERT_EQ(f.size(), 1);
    // The expected text is built from the constants themselves, not from their numbers, so a
    // changed value in uCodigos.h leaves this test valid. Names inside an IN list are replaced one
    // by one.
    EXPECT_EQ(f[0].ddl, QStringLiteral("SELECT 1 WHERE id_operacao = %1 AND id_status IN (%2, %3) AND "
                                       "id_tipo_pagamento <> %4;")
                            .arg(kOperacaoRomaneio)
                            .arg(stnAprovada)
                            .arg(stnCancelada)
                            .arg(kPagamentoHaver));
    try
    {
        // The unknown name stands on the third line of the file, counting the "--@ function g"
        // line as the first. The error must give that line and repeat the name with its marks.
        TSchemaCatalogue::fromTexts(
            {{QStringLiteral("a.sql"), QStringLiteral("--@ function g\nSELECT 1;\nSELECT @kOperacaoInexistente@;")}});
        ADD_FAILURE() << "código desconhecido aceito";
    }
    catch (const ESchemaCatalogue &e)
    {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QLatin1String("a.sql:3"))) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("@kOperacaoInexistente@"))) << e.what();
    }
}

// No function, view or trigger of the schema compares an operation, a state or a payment type with a number of
// its own: each names the code, so the text and uCodigos.h cannot drift apart.
TEST(SchemaCatalogue, FunctionsCompareCodesByName)
{
    // Finds one of the three columns followed by a comparison and a digit, as in "id_status = 5"
    // or "id_operacao IN (3". The optional ", 0)" reaches through a COALESCE, as in
    // "COALESCE(id_status, 0) = 5". A code written as @stnAprovada@ does not match, because "@" is
    // no digit.
    const QRegularExpression bare(QStringLiteral("\\b(?:id_operacao|id_status|id_tipo_pagamento)\\b(?:\\s*,\\s*0\\))?"
                                                 "\\s*(?:=|<>|!=|IN|NOT IN|WHEN)\\s*\\(?\\s*\\d"));
    // The CASE form with a table alias, as in "CASE n.id_status WHEN 5", where the number follows
    // WHEN instead of an operator.
    const QRegularExpression caseWhen(
        QStringLiteral("CASE\\s+\\w+\\.(?:id_operacao|id_status|id_tipo_pagamento)\\s+WHEN\\s+\\d"));
    int functions = 0;
    // This reads the source texts, where the codes still stand by name. In the finished catalogue
    // they are already numbers, and every correct comparison would be reported.
    for (const TSchemaTextFile &f : SchemaTextFiles())
    {
        const QString path = QString::fromLatin1(f.path);
        if (!path.startsWith(QLatin1String("functions/")))
            continue;
        ++functions;
        const QStringList lines = QString::fromUtf8(f.text).split(QLatin1Char('\n'));
        // Line by line, so that a failure can name the file and the line, counted from 1. Lines
        // that are wholly a comment may hold numbers and are passed over.
        for (int i = 0; i < lines.size(); ++i)
            if (!lines[i].trimmed().startsWith(QLatin1String("--")))
            {
                EXPECT_FALSE(bare.match(lines[i]).hasMatch()) << path.toStdString() << ":" << i + 1;
                EXPECT_FALSE(caseWhen.match(lines[i]).hasMatch()) << path.toStdString() << ":" << i + 1;
            }
    }
    // Without this the loop would pass having checked nothing, should the folder name in the paths
    // change.
    EXPECT_GT(functions, 0);
    // What the server gets holds the values: the mirror's approved state where the fiscal stock reads it.
    bool found = false;
    // Now the finished entries, after the names have been replaced: no @name@ may remain, since
    // the server would receive it as it stands.
    for (const TSchemaEntry &e : cat().entries(skFunction))
    {
        EXPECT_FALSE(e.ddl.contains(QRegularExpression(QStringLiteral("@[A-Za-z]\\w*@")))) << e.name.toStdString();
        if (e.name == QLatin1String("fn_pro_movimento_fiscal"))
            found = e.ddl.contains(QStringLiteral("n.id_status IN (%1, %2)").arg(stnAprovada).arg(stnCancelada));
    }
    // found also stays false when the function is absent from the catalogue, so a renamed function
    // fails here instead of slipping by.
    EXPECT_TRUE(found);
}

TEST(SchemaCatalogue, OrderedEntriesTakeTheirTextFromAnyFile)
{
    // The order lines stand in one file and the texts in another. b and v are ordered but have no
    // text anywhere, a has both, and z has a text but no place in the order.
    const TSchemaCatalogue c = TSchemaCatalogue::fromTexts(
        {{QStringLiteral("order.sql"),
          QStringLiteral("--@ order function b\n--@ order function a\n--@ order view v\n")},
         {QStringLiteral("x.sql"),
          QStringLiteral("--@ function a\nCREATE FUNCTION a() ...;\n--@ function z\nCREATE FUNCTION z();\n")}});
    const QVector<TSchemaEntry> f = c.entries(skFunction);
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].name, QStringLiteral("b"));
    // An ordered name without a text still gets an entry, with carried() false, and so keeps its
    // place in the sequence.
    EXPECT_FALSE(f[0].carried());
    EXPECT_EQ(f[1].name, QStringLiteral("a"));
    // source names the file that holds the text, not the one that holds the order line.
    EXPECT_EQ(f[1].source, QStringLiteral("x.sql"));
    EXPECT_EQ(f[2].name, QStringLiteral("z")); // carried but not ordered: after the ordered ones
    // Each missing object is listed with its kind before its name, the form the other tests search
    // for. z is not among them, since only its order line is lacking.
    EXPECT_EQ(c.notCarried(), QStringList({QStringLiteral("function b"), QStringLiteral("view v")}));
}

TEST(SchemaCatalogue, IndexEntriesFollowTheOtherKinds)
{
    // A partial index no table entry can carry; an index not ordered follows in file order.
    const TSchemaCatalogue c = TSchemaCatalogue::fromTexts(
        {{QStringLiteral("x.sql"),
          QStringLiteral("--@ index parcial\nCREATE UNIQUE INDEX parcial ON t (a) WHERE b IS NULL;\n")}});
    const QVector<TSchemaEntry> i = c.entries(skIndex);
    ASSERT_EQ(i.size(), 1);
    EXPECT_EQ(i[0].name, QStringLiteral("parcial"));
    EXPECT_TRUE(i[0].ddl.startsWith(QLatin1String("CREATE UNIQUE INDEX parcial")));
    EXPECT_EQ(SchemaKindName(skIndex), QStringLiteral("index"));
    // The person search's trigram index; the stock balances read from the index alone; one standing goods entry
    // per supplier note and company; one open cashbox per account.
    QStringList nomes;
    for (const TSchemaEntry &e : cat().entries(skIndex))
        nomes << e.name;
    // The lists are compared whole, so names, number and order are all fixed: a new index in the
    // catalogue must be added here at its place.
    EXPECT_EQ(nomes,
              (QStringList{QStringLiteral("pessoa_nome_trigramas"), QStringLiteral("produto_movimento_saldo"),
                           QStringLiteral("documento_chave_entrada"), QStringLiteral("caixa_aberto_por_conta")}));
}

TEST(SchemaCatalogue, BuiltInHoldsEveryObjectOfTheSchema)
{
    // The counts in this test are exact on purpose: an object lost or added by accident shows up
    // here, and an intended change to the schema must update them.
    EXPECT_EQ(cat().tables().size(), 226);
    // The 57 functions of the object catalogue in their order, then the reversal helpers of finance and the role
    // functions of the users register.
    const QVector<TSchemaEntry> funcoes = cat().entries(skFunction);
    ASSERT_EQ(funcoes.size(), 66);
    // Positions 0 to 56 belong to the object catalogue, so the nine from 57 to 65 are checked.
    // They may come in any order among themselves, but each must carry its text.
    for (qsizetype i = 57; i < funcoes.size(); ++i)
    {
        const QString &n = funcoes[i].name;
        EXPECT_TRUE(n.startsWith(QLatin1String("fn_usuario_role_")) || n == QLatin1String("fn_fin_estorno") ||
                    n == QLatin1String("fn_fin_cancela_pagar"))
            << n.toStdString();
        EXPECT_TRUE(funcoes[i].carried()) << n.toStdString();
    }
    EXPECT_EQ(cat().entries(skView).size(), 5);
    EXPECT_EQ(cat().entries(skTrigger).size(), 7);
    EXPECT_EQ(cat().entries(skType).size(), 1);
    EXPECT_FALSE(cat().identity().isEmpty());
    // The template keeps its placeholder :bd, to be filled in later; a text without it could not
    // take a database number.
    EXPECT_TRUE(cat().templateText(QStringLiteral("pega_bd")).contains(QLatin1String(":bd")));
    EXPECT_FALSE(cat().templateText(QStringLiteral("regrabase_bi")).isEmpty());
    EXPECT_TRUE(cat().templateText(QStringLiteral("fn_grupo_usuarios")).contains(QLatin1String(":grupo")));
    // The core functions are carried; the others come with their own subsystems.
    for (const char *n : {"empresa_fn_ai", "fn_proximo_tipo_operacao_numero", "fn_drop_function", "fn_sequencial",
                          "fn_remove_acento", "fn_isnumeric", "fn_list_settings", "fn_strtodate"})
        EXPECT_FALSE(cat().notCarried().contains(QStringLiteral("function ") + QLatin1String(n))) << n;
    EXPECT_FALSE(cat().notCarried().contains(QStringLiteral("trigger empresa_tr_ai")));
    EXPECT_EQ(cat().table(QStringLiteral("tabela_item"))->foreignKeys.size(), 1);
    int fks = 0;
    for (const TSchemaTable &t : cat().tables())
        fks += t.foreignKeys.size();
    // The total over all tables catches a foreign key line that the parser no longer recognises,
    // which would otherwise only leave its table with a shorter list.
    EXPECT_EQ(fks, 364);
}

TEST(SchemaCatalogue, EveryTableFollowsTheSchemaRules)
{
    // One set for the constraint and foreign key names of all tables, so a name may occur only
    // once in the whole schema. PostgreSQL names the index of a primary or unique key after its
    // constraint, and indexes of one schema cannot share a name.
    QSet<QString> names;
    for (const TSchemaTable &t : cat().tables())
    {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_EQ(t.name, t.name.toLower());
        // The ASSERT lines end the whole test, not just this table, so the tables after a failing
        // one go unchecked until it is put right.
        ASSERT_NE(t.column(QStringLiteral("id")), nullptr);
        EXPECT_NE(t.column(QStringLiteral("bd")), nullptr);
        // The space after the name makes the match exact: the text of pessoa_endereco does not
        // pass for the table pessoa.
        EXPECT_TRUE(t.createStatement.startsWith(QStringLiteral("CREATE TABLE ") + t.name + QLatin1Char(' ')));
        EXPECT_TRUE(t.trailingStatements.contains(QStringLiteral("ALTER TABLE %1 OWNER TO admin;").arg(t.name)));
        // Checked before the two entries are read by position: admin must come first and public
        // second.
        ASSERT_EQ(t.grants.size(), 2);
        EXPECT_EQ(t.grants[0].name, QStringLiteral("admin"));
        EXPECT_EQ(t.grants[1].name, QStringLiteral("public"));
        int primary = 0;
        for (const auto &c : t.constraints)
        {
            // Adds 1 for each constraint line that declares a primary key, so the sum must end at
            // exactly 1: neither a table without a key nor one with two passes.
            primary += c.line.contains(QLatin1String("PRIMARY KEY"));
            EXPECT_FALSE(names.contains(c.name)) << c.name.toStdString();
            names.insert(c.name);
        }
        EXPECT_EQ(primary, 1);
        for (const TSchemaForeignKey &fk : t.foreignKeys)
        {
            SCOPED_TRACE(fk.name.toStdString());
            EXPECT_FALSE(names.contains(fk.name));
            names.insert(fk.name);
            // The referenced table must itself be in the catalogue; the column checks below read
            // through this pointer, hence the assertion.
            const TSchemaTable *ref = cat().table(fk.refTable);
            ASSERT_NE(ref, nullptr);
            const QStringList from = splitColumns(fk.columns), to = splitColumns(fk.refColumns);
            // The loop counts by the first list and reads the second at the same position, so
            // unequal lengths must stop here. With (a, id) REFERENCES u (code, id), a is paired
            // with code and id with id.
            ASSERT_EQ(from.size(), to.size());
            for (int i = 0; i < from.size(); ++i)
            {
                const TSchemaColumn *a = t.column(from[i]);
                const TSchemaColumn *b = ref->column(to[i]);
                ASSERT_NE(a, nullptr) << from[i].toStdString();
                ASSERT_NE(b, nullptr) << to[i].toStdString();
                // Just the families must agree: an integer may refer to a bigint and a varchar(5)
                // to a varchar(10), but an integer that refers to a varchar fails.
                EXPECT_EQ(family(a->type), family(b->type)) << from[i].toStdString() << " -> " << to[i].toStdString();
            }
            // Updates must cascade in every key, while the action on delete has to be stated but
            // is left to each key.
            EXPECT_TRUE(fk.line.contains(QLatin1String(" ON UPDATE CASCADE ON DELETE ")));
        }
        for (const auto &c : t.comments)
            EXPECT_NE(t.column(c.column), nullptr) << c.column.toStdString();
    }
}

TEST(SchemaCatalogue, SmallSeedSetsHoldTheDeliveredRowCounts)
{
    // The keys are the set names with their exact capitals, as the lookup below distinguishes
    // case. A row added to or taken from a set means changing its number here.
    const QHash<QString, int> expected = {{QStringLiteral("mmTabela"), 16},
                                          {QStringLiteral("mmTabela_Item"), 261},
                                          {QStringLiteral("mmUF"), 28},
                                          {QStringLiteral("mmUNIDADE_MEDIDA"), 15},
                                          {QStringLiteral("mmCST_ICMS"), 11},
                                          {QStringLiteral("mmCST_PIS"), 33},
                                          {QStringLiteral("mmCST_COFINS"), 33},
                                          {QStringLiteral("mmCST_IPI"), 14},
                                          {QStringLiteral("mmTIPO_OPERACAO"), 42},
                                          {QStringLiteral("mmOPERACAO"), 19},
                                          {QStringLiteral("mmTIPO_PAGAMENTO"), 8},
                                          {QStringLiteral("mmTIPO_PRODUTO"), 13},
                                          {QStringLiteral("mmLista"), 1},
                                          {QStringLiteral("mmCSOSN_ICMS"), 10},
                                          {QStringLiteral("mmNATUREZA_OPERACAO"), 9},
                                          {QStringLiteral("mmOPERACAO_EMPRESA"), 14},
                                          {QStringLiteral("mmOPERADORA"), 4},
                                          {QStringLiteral("mmTELA"), 6},
                                          {QStringLiteral("mmTIPO_PAGAMENTO_TELA"), 25},
                                          {QStringLiteral("mmPESSOA"), 1},
                                          {QStringLiteral("mmPESSOA_ENDERECO"), 1},
                                          {QStringLiteral("mmPropriedade_Grupo"), 1},
                                          {QStringLiteral("mmPropriedade_Subgrupo"), 2},
                                          {QStringLiteral("mmPropriedade"), 1},
                                          {QStringLiteral("mmSTATUS"), 9},
                                          {QStringLiteral("mmREGRA_CONTABIL"), 1},
                                          {QStringLiteral("mmUsuario_Empresa"), 1},
                                          {QStringLiteral("mmALIQUOTAS_ESTADUAIS_DIFAL"), 27},
                                          {QStringLiteral("mmPORCENTAGEM_DIFAL"), 5},
                                          {QStringLiteral("mmETIQUETA"), 16},
                                          {QStringLiteral("mmTIPO_ARQUIVO"), 5},
                                          {QStringLiteral("mmPRODUTO_TIPO_TRIBUTO"), 4}};
    // These sets name a CSV file and carry no rows in the text. The 11 of them and the 32 counted
    // above make up the 43 sets expected below.
    const QStringList external = {
        QStringLiteral("mmCFOP"),           QStringLiteral("mmPais"),         QStringLiteral("mmCidade"),
        QStringLiteral("mmNCM_GRUPO"),      QStringLiteral("mmNCM_SubGrupo"), QStringLiteral("mmNCM"),
        QStringLiteral("mmGENERO_PRODUTO"), QStringLiteral("mmSERVICOS"),     QStringLiteral("mmPlano_Conta"),
        QStringLiteral("mmCEST"),           QStringLiteral("mmNCM_TRIBUTO")};
    ASSERT_EQ(cat().seedSets().size(), 43);
    // The first and the last set are fixed too, which catches a set placed before or after the
    // intended sequence.
    EXPECT_EQ(cat().seedSets().first().name, QStringLiteral("mmTabela"));
    EXPECT_EQ(cat().seedSets().last().name, QStringLiteral("mmNCM_TRIBUTO"));
    for (const TSeedSet &s : cat().seedSets())
    {
        SCOPED_TRACE(s.name.toStdString());
        // The table name follows from the set name: without "mm" and in lower case, mmTabela_Item
        // gives tabela_item.
        EXPECT_EQ(s.name.mid(2).toLower(), s.table);
        EXPECT_NE(cat().table(s.table), nullptr);
        if (external.contains(s.name))
        {
            EXPECT_FALSE(s.csvFile.isEmpty());
            EXPECT_TRUE(s.rowLines().isEmpty());
        }
        else
        {
            // A set found in neither list gets -1, which no row count can equal, so a new set
            // fails here until it is given a number or listed as external.
            EXPECT_EQ(s.rowLines().size(), expected.value(s.name, -1));
        }
    }
}

TEST(SchemaCatalogue, TextLatin1CannotHoldLosesOnlyItsMarks)
{
    struct Case
    {
        QString in, out;
    };
    // Characters that LATIN1 has stay as they are, like those of "Ação". Others lose their mark,
    // take a plain counterpart, as dashes and curly quotes do, or become "?". "Łódź" shows three
    // ways at once: Ł becomes "?", ó stays and ź turns into z.
    const Case cases[] = {
        {QStringLiteral("SEIYŪ"), QStringLiteral("SEIYU")},
        {QStringLiteral("Ação"), QStringLiteral("Ação")},
        {QStringLiteral("NF-e – C100"), QStringLiteral("NF-e - C100")},
        {QStringLiteral("“aspas” ‘simples’"), QStringLiteral("\"aspas\" 'simples'")},
        {QStringLiteral("Łódź"), QStringLiteral("?ódz")},
    };
    for (const Case &k : cases)
    {
        SCOPED_TRACE(k.in.toStdString());
        EXPECT_EQ(TextoLatin1(k.in), k.out);
    }
}

// Statement text is mapped to LATIN1 as a whole before it is sent: a typographic quote in the carried text would
// become a plain one there and end a literal early. The data files' values never take that road.
TEST(SchemaCatalogue, CarriedTextGainsNoQuoteWhenMappedToLatin1)
{
    QStringList texts;
    for (const TSchemaTable &t : cat().tables())
        texts << t.ddl;
    for (const TSchemaKind k : {skFunction, skView, skTrigger, skType})
        for (const TSchemaEntry &e : cat().entries(k))
            texts << e.ddl;
    // The sets that name a CSV file have no row lines and so add nothing here.
    for (const TSeedSet &s : cat().seedSets())
        texts << s.rowLines();
    for (const QString &t : texts)
    {
        // The first 80 characters are enough to tell which statement failed without filling the
        // report with a whole function.
        SCOPED_TRACE(t.left(80).toStdString());
        // Equal counts before and after show that no quote was gained: a text with one curly ’
        // would hold one plain quote more once mapped. Double quotes are counted as well, since
        // they delimit names in SQL.
        EXPECT_EQ(TextoLatin1(t).count(QLatin1Char('\'')), t.count(QLatin1Char('\'')));
        EXPECT_EQ(TextoLatin1(t).count(QLatin1Char('"')), t.count(QLatin1Char('"')));
    }
}
