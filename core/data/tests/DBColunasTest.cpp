// The INSERT composed from a column list: several rows in one statement with each value bound apart, a column left
// out taking its default, a value standing in SQL of its own, and a prefix keeping two rows' parameters apart.
#include "core/data/DBColunas.h"
#include "testing/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{

// The callback gets an entry of this type back and reads its name to tell which column is being
// filled.
struct TColunaTeste
{
    const char *nome;
};

const TColunaTeste kColunas[] = {{"id"}, {"nome"}, {"situacao"}, {"quando"}};

struct TLinhaTeste
{
    int id;
    QString nome;
    bool comSituacao;
};

// A row's value for each column: `situacao` left out unless given, `quando` always the server's date.
QString valorDe(const std::vector<TLinhaTeste> &linhas, const TColunaTeste &c, std::size_t k, const QString &parametro,
                TDBParams &p)
{
    // The answer takes one of three forms: SQL text to stand as it is, an empty string to leave
    // the column out, or a placeholder whose value was added to p.
    const QLatin1String nome(c.nome);
    if (nome == QLatin1String("quando"))
        return QStringLiteral("current_date");
    if (nome == QLatin1String("situacao"))
    {
        // Returns before anything is appended, so no parameter is bound for a column that is left
        // out.
        if (!linhas[k].comSituacao)
            return QString();
        p.append({parametro, QStringLiteral("DADA")});
    }
    else
        p.append({parametro, nome == QLatin1String("id") ? QVariant(linhas[k].id) : QVariant(linhas[k].nome)});
    // The list holds the bare name; only the SQL text carries the colon.
    return QLatin1Char(':') + parametro;
}

class DBColunasTest : public ::testing::Test
{
protected:
    // The table is dropped and created again before each test, so the fixed ids never collide with
    // rows of an earlier one.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        conn = TestConnection();
        conn->exec(QStringLiteral("DROP TABLE IF EXISTS t_colunas"));
        conn->exec(QStringLiteral("CREATE TABLE t_colunas (id integer primary key, nome text, situacao text DEFAULT "
                                  "'PADRAO', quando date)"));
    }
    void insere(const std::vector<TLinhaTeste> &linhas, const QString &prefixo = QString())
    {
        const TInsercao ins = ComponhaInsercao(
            std::span<const TColunaTeste>(kColunas), linhas.size(),
            [&linhas](const TColunaTeste &c, std::size_t k, const QString &parametro, TDBParams &p) {
                return valorDe(linhas, c, k, parametro, p);
            },
            prefixo);
        // The text and its parameters come from the same composition and must be sent together, as
        // the placeholders match by name.
        conn->exec(ins.sql(QStringLiteral("t_colunas")), ins.parametros);
    }
    QStringList linhas()
    {
        // Each row becomes one string, such as "1|UM|PADRAO|true". The date is compared on the
        // server, so the expected text holds no calendar day. A null in any column would make the
        // whole string null, and the order by id keeps the list comparable.
        const TDBResult r = conn->exec(QStringLiteral("SELECT id || '|' || nome || '|' || situacao || '|' || (quando = "
                                                      "current_date) FROM t_colunas ORDER BY id"));
        QStringList l;
        for (const auto &linha : r.rows)
            l << linha[0].toString();
        return l;
    }
    std::unique_ptr<TDBConnection> conn;
};

TEST_F(DBColunasTest, SeveralRowsGoInOneStatementEachWithItsOwnValues)
{
    // Three rows pass through one call, so the row index k runs over the vector and picks the
    // values; the default shows that situacao was left out for them.
    insere({{1, QStringLiteral("UM"), false}, {2, QStringLiteral("DOIS"), false}, {3, QStringLiteral("TRES"), false}});
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("1|UM|PADRAO|true"), QStringLiteral("2|DOIS|PADRAO|true"),
                                     QStringLiteral("3|TRES|PADRAO|true")}));
}

TEST_F(DBColunasTest, AColumnGivenIsWrittenAndOneLeftOutKeepsItsDefault)
{
    // Two calls make two statements, each with its own column list: the first names situacao, the
    // second does not.
    insere({{1, QStringLiteral("UM"), true}});
    insere({{2, QStringLiteral("DOIS"), false}});
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("1|UM|DADA|true"), QStringLiteral("2|DOIS|PADRAO|true")}));
}

// Two rows composed apart with their own prefixes share one statement's parameters without meeting.
TEST_F(DBColunasTest, APrefixKeepsTheParametersOfTwoRowsApart)
{
    const std::vector<TLinhaTeste> a{{1, QStringLiteral("UM"), true}}, b{{2, QStringLiteral("DOIS"), true}};
    // Composes a single row without running it, so k is always 0 here.
    auto compoe = [](const std::vector<TLinhaTeste> &l, const QString &prefixo) {
        return ComponhaInsercao(
            std::span<const TColunaTeste>(kColunas), 1,
            [&l](const TColunaTeste &c, std::size_t k, const QString &parametro, TDBParams &p) {
                return valorDe(l, c, k, parametro, p);
            },
            prefixo);
    };
    const TInsercao x = compoe(a, QStringLiteral("a_")), y = compoe(b, QStringLiteral("b_"));
    // PostgreSQL runs an INSERT inside WITH to completion even though nothing reads p, so both
    // rows are written. The two-argument arg() fills both places in one pass, and the joined list
    // supplies the values for both halves.
    conn->exec(
        QStringLiteral("WITH p AS (%1) %2").arg(x.sql(QStringLiteral("t_colunas")), y.sql(QStringLiteral("t_colunas"))),
        x.parametros + y.parametros);
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("1|UM|DADA|true"), QStringLiteral("2|DOIS|DADA|true")}));
}

} // namespace
