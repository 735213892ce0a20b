// The register base window's "Campo:" filter without a window: the commented columns offered and the condition on
// the one chosen, run on a small table of every kind of column.
#include "core/uDadosCadastro.h"

#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

// Calls the DadosCadastro functions directly on teste_campo, a small table added to the installed
// schema. For the filter, filtra asks for a condition on one column, runs it with the parameters
// it bound and returns the ids found; other tests cover the list of columns, the look-up between
// code and name, and the search text extended by a saved row. The two starting rows differ in
// every column, so a correct filter can single out either one. Conditions refer to the table by
// the alias t, which the surrounding query must therefore use.
class DadosCadastroTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // The columns id and sem_comentario get no comment and so must never be offered. Row 1
        // points to a city the schema already holds, needed for the search by city name, and row 2
        // has none. The names differ in case so that an exact-case search can tell them apart.
        admin->execScript(QStringLiteral(
            "CREATE TABLE teste_campo (id integer PRIMARY KEY, nome varchar(30), qtd integer, preco numeric(10,2), "
            "dia date, ativo boolean, id_cidade integer, marca bigint, sem_comentario varchar(5));"
            "COMMENT ON COLUMN teste_campo.nome IS 'A nome';"
            "COMMENT ON COLUMN teste_campo.qtd IS 'B quantidade';"
            "COMMENT ON COLUMN teste_campo.preco IS 'C preço';"
            "COMMENT ON COLUMN teste_campo.dia IS 'D dia';"
            "COMMENT ON COLUMN teste_campo.ativo IS 'E ativo';"
            "COMMENT ON COLUMN teste_campo.id_cidade IS 'F cidade';"
            "COMMENT ON COLUMN teste_campo.marca IS 'G marca';"
            "INSERT INTO teste_campo VALUES (1, 'CAIXA AZUL', 3, 2.50, '2026-03-05', true, 3550308, 77, 'x'), "
            "(2, 'caixa verde', 10, 0, '2026-12-31', false, NULL, 78, 'y');"));
    }
    // The rows of the test table the condition selects, by id; -1 alone when no condition applies.
    QList<int> filtra(const QString &coluna, const QString &tipo, const QString &valor,
                      const QVector<TCampoReferencia> &referencias = {}, std::optional<QString> *data = nullptr)
    {
        TDBParams params;
        // The returned text contains only the condition; the typed value goes into params, so both
        // must reach exec together.
        const QString condicao =
            DadosCadastro::CondicaoCampo(QStringLiteral("t"), {coluna, tipo, {}}, valor, referencias, params, data);
        // Kept apart from an empty list, which means that a condition did run and matched no row.
        if (condicao.isEmpty())
            return {-1};
        const TDBResult r = dm->unConn->exec(QStringLiteral("SELECT t.id FROM teste_campo t WHERE ") + condicao +
                                                 QStringLiteral(" ORDER BY t.id"),
                                             params);
        QList<int> ids;
        for (int i = 0; i < r.rows.size(); ++i)
            ids << r.integer(i, QStringLiteral("id"));
        return ids;
    }
};

TEST_F(DadosCadastroTest, CommentedColumnsAreOfferedByCommentWithTheirType)
{
    // The last argument names columns to leave out: qtd has a comment but must be missing from the
    // result.
    const QVector<TCampoComentado> campos =
        DadosCadastro::CamposComentados(*dm->unConn, QStringLiteral("teste_campo"), {QStringLiteral("qtd")});
    QStringList lista;
    for (const TCampoComentado &c : campos)
        lista << c.coluna + QLatin1Char(':') + c.tipo + QLatin1Char(':') + c.descricao;
    // The type names are short forms, "charact" being the first seven letters of "character
    // varying". The tests below pass the same forms back in.
    EXPECT_EQ(lista,
              (QStringList{QStringLiteral("nome:charact:A nome"), QStringLiteral("preco:numeric:C preço"),
                           QStringLiteral("dia:date:D dia"), QStringLiteral("ativo:boolean:E ativo"),
                           QStringLiteral("id_cidade:integer:F cidade"), QStringLiteral("marca:bigint:G marca")}));
    // An unknown table gives an empty list, not an error.
    EXPECT_TRUE(DadosCadastro::CamposComentados(*dm->unConn, QStringLiteral("nao_existe"), {}).isEmpty());
}

TEST_F(DadosCadastroTest, ConditionOnTheChosenColumnBindsTheTypedValueByItsType)
{
    const QString texto = QStringLiteral("charact");
    // Text matches anywhere but by exact case: "AIXA" finds only CAIXA AZUL, and "caixa" only
    // caixa verde. The value with quotes expects an empty list, not -1, because it is searched as
    // ordinary text and found nowhere. For a boolean, "S" means true and the "N" tried here means
    // false, while a value of blanks yields no condition.
    const struct
    {
        const char *nome;
        QString coluna, tipo, valor;
        QList<int> ids;
    } casos[] = {
        {"text anywhere, as typed", QStringLiteral("nome"), texto, QStringLiteral("AIXA"), {1}},
        {"text in another case", QStringLiteral("nome"), texto, QStringLiteral("caixa"), {2}},
        {"a quote stays text", QStringLiteral("nome"), texto, QStringLiteral("' OR ''='"), {}},
        {"whole number", QStringLiteral("qtd"), QStringLiteral("integer"), QStringLiteral("10"), {2}},
        {"decimal with comma", QStringLiteral("preco"), QStringLiteral("numeric"), QStringLiteral("2,50"), {1}},
        {"boolean S", QStringLiteral("ativo"), QStringLiteral("boolean"), QStringLiteral("S"), {1}},
        {"boolean other", QStringLiteral("ativo"), QStringLiteral("boolean"), QStringLiteral("N"), {2}},
        {"code as number", QStringLiteral("id_cidade"), QStringLiteral("integer"), QStringLiteral("3550308"), {1}},
        {"other type by its text", QStringLiteral("marca"), QStringLiteral("bigint"), QStringLiteral("78"), {2}},
        {"blank value", QStringLiteral("nome"), texto, QStringLiteral("  "), {-1}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(filtra(c.coluna, c.tipo, c.valor), c.ids);
    }
    // A referencing column matches the named row's name, accents and case aside.
    const QVector<TCampoReferencia> cidade{
        {QStringLiteral("id_cidade"), QStringLiteral("cidade"), QStringLiteral("cid_nome")}};
    // With a reference given, the integer column is searched by the city's name instead of its
    // code. Row 2 has no city and cannot match.
    EXPECT_EQ(filtra(QStringLiteral("id_cidade"), QStringLiteral("integer"), QStringLiteral("sao paulo"), cidade),
              QList<int>{1});
    EXPECT_EQ(filtra(QStringLiteral("id_cidade"), QStringLiteral("integer"), QStringLiteral("xyz"), cidade),
              QList<int>{});
}

TEST_F(DadosCadastroTest, DateIsTakenAsShownOrTypedWithoutMarksAndAnInvalidOneAddsNothing)
{
    // Six digits are read as day, month and two-digit year, so 050326 becomes 05/03/2026.
    // 31/02/2026 has the right form but is not a real date, so no condition results.
    const struct
    {
        QString valor;
        QString mostrada;
        QList<int> ids;
    } casos[] = {
        {QStringLiteral("05/03/2026"), QStringLiteral("05/03/2026"), {1}},
        {QStringLiteral("050326"), QStringLiteral("05/03/2026"), {1}},
        {QStringLiteral("31122026"), QStringLiteral("31/12/2026"), {2}},
        {QStringLiteral("31/02/2026"), QString(), {-1}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.valor.toStdString());
        // Created anew for each date, so the number of messages checked below belongs to that date
        // alone.
        TRespostaAutomatica resposta;
        std::optional<QString> mostrada;
        EXPECT_EQ(filtra(QStringLiteral("dia"), QStringLiteral("date"), c.valor, {}, &mostrada), c.ids);
        // The value is set even for an invalid date, and is then an empty text. A column of
        // another type leaves it unset, as checked at the end.
        ASSERT_TRUE(mostrada.has_value());
        EXPECT_EQ(*mostrada, c.mostrada);
        EXPECT_EQ(resposta.textos.size(), c.mostrada.isEmpty() ? 1 : 0) << "an invalid date is told";
    }
    std::optional<QString> nenhuma;
    filtra(QStringLiteral("nome"), QStringLiteral("charact"), QStringLiteral("X"), {}, &nenhuma);
    EXPECT_FALSE(nenhuma.has_value()) << "only a date column reports a date";
}

// A code box shows its row's name; Ctrl+L by the name column finds a row holding the text.
TEST_F(DadosCadastroTest, NameOfACodeAndIdOfANameAreReadFromTheTable)
{
    EXPECT_EQ(DadosCadastro::NomeDoCodigo(QStringLiteral("teste_campo"), QStringLiteral("nome"), 1),
              QStringLiteral("CAIXA AZUL"));
    // A code without a row gives an empty name.
    EXPECT_EQ(DadosCadastro::NomeDoCodigo(QStringLiteral("teste_campo"), QStringLiteral("nome"), 9), QString());
    // Part of the name is enough, and case and accents are ignored: "VÉRDE" finds caixa verde. No
    // match gives no id at all instead of 0, and the text with quotes is again only searched for.
    const struct
    {
        QString texto;
        std::optional<int> id;
    } casos[] = {
        {QStringLiteral("azul"), 1},
        {QStringLiteral("VÉRDE"), 2},
        {QStringLiteral("roxo"), std::nullopt},
        {QStringLiteral("' OR ''='"), std::nullopt},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(DadosCadastro::IdPeloNome(QStringLiteral("teste_campo"), QStringLiteral("nome"), c.texto), c.id);
    }
}

// A saved row joins the listed ones: once, and row 1 after row 12 too (its text is part of 12's).
TEST_F(DadosCadastroTest, SavedRowIsAddedToTheSearchOnceByItsWholeNumber)
{
    // The new row has no qtd, so the search below cannot find it by its own condition.
    admin->exec(QStringLiteral("INSERT INTO teste_campo (id, nome) VALUES (12, 'DOZE')"));
    const auto ids = [this](const QString &sql) {
        const TDBResult r = dm->unConn->exec(sql);
        QList<int> lista;
        for (int i = 0; i < r.rows.size(); ++i)
            lista << r.integer(i, QStringLiteral("id"));
        return lista;
    };
    // No row has a qtd of 999, so any id returned later was put there by ComLinhaGravada. The
    // search ends in ORDER BY, and the extended text must still be valid SQL with its order kept.
    const QString busca = QStringLiteral("SELECT t.id FROM teste_campo t WHERE 0 = 0 AND t.qtd = 999 ORDER BY t.id");
    ASSERT_EQ(ids(busca), QList<int>{});
    const QString com12 = DadosCadastro::ComLinhaGravada(busca, QStringLiteral("t"), 12);
    EXPECT_EQ(ids(com12), QList<int>{12});
    EXPECT_EQ(DadosCadastro::ComLinhaGravada(com12, QStringLiteral("t"), 12), com12) << "added once";
    const QString com1 = DadosCadastro::ComLinhaGravada(com12, QStringLiteral("t"), 1);
    EXPECT_EQ(ids(com1), (QList<int>{1, 12}));
    // The alias is given in capitals this time, and the row must still be recognised as already
    // added.
    EXPECT_EQ(DadosCadastro::ComLinhaGravada(com1, QStringLiteral("T"), 1), com1);
    // Row 2 joins the two added before and appears between them, so the original ordering still
    // applies to all the added rows.
    EXPECT_EQ(ids(DadosCadastro::ComLinhaGravada(com1, QStringLiteral("t"), 2)), (QList<int>{1, 2, 12}));
}
