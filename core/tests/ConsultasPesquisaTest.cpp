// Look-up queries without their window: each runs on the installed schema with the values it carries, the two
// forms of the receivables list agree, and the state filter takes an abbreviation or an id.
#include "core/uConsultasPesquisa.h"
#include "testing/TestDatabase.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Builds look-up queries through ConsultasPesquisa and runs them against a newly created schema,
// so a query naming a table or column the schema lacks fails here. SetUp opens the connection,
// roda fills in the parameters a query leaves open and executes it, and the tests judge the result
// by its column names or row count. Expected city counts are read from the same database, so they
// follow whatever data the schema brings.
class ConsultasPesquisaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stated before the schema is recreated, because the lines after it need the server. The
        // schema is rebuilt before each test, so rows left by one test cannot change the counts of
        // another.
        KIVO_REQUIRE_DATABASE();
        RecreateTestDatabaseWithSchema();
        conn = TestConnection();
    }
    // Binds as the window does: the fixed values as given, every other parameter the typed text.
    TDBResult roda(const TConsultaPesquisa &c, const QString &texto = QStringLiteral("%"))
    {
        // A copy, because the query arrives const and the parameters found below are appended to
        // its fixed values.
        TDBParams p = c.fixos;
        // The lookbehind keeps PostgreSQL casts out: in "a.id::text = :id" the first colon of the
        // cast is followed by a colon, not a letter, and the second has a colon before it, so only
        // "id" is captured.
        static const QRegularExpression parametro(QStringLiteral("(?<!:):([A-Za-z_][A-Za-z0-9_]*)"));
        for (auto it = parametro.globalMatch(c.sql); it.hasNext();)
        {
            const QString nome = it.next().captured(1);
            // A name already in the list is skipped. A fixed value therefore wins over the typed
            // text, and a parameter occurring twice in the SQL is bound once.
            if (std::none_of(p.begin(), p.end(), [&](const TDBParam &x) { return x.name == nome; }))
                p.append({nome, texto});
        }
        return conn->exec(c.sql, p);
    }
    // Keeps the order of the columns, so comparing two of these lists also compares column
    // positions.
    QStringList nomes(const TDBResult &r) const
    {
        QStringList n;
        for (const TDBColumn &c : r.columns)
            n << c.name;
        return n;
    }
    std::unique_ptr<TDBConnection> conn;
};

namespace Q = ConsultasPesquisa;

TEST_F(ConsultasPesquisaTest, EveryQueryRunsWithACodeAndANameColumn)
{
    // The table holds functions rather than finished queries, so each query is built inside the
    // loop, under its own trace name and within the check for exceptions.
    const struct
    {
        const char *nome;
        std::function<TConsultaPesquisa()> consulta;
    } casos[] = {
        {"OperacaoDocumentos", [] { return Q::OperacaoDocumentos(); }},
        {"OperacaoFiscal", [] { return Q::OperacaoFiscal(); }},
        {"TipoOperacao", [] { return Q::TipoOperacao(); }},
        {"ContaBanco", [] { return Q::ContaBanco(1); }},
        {"CaixaContaBanco", [] { return Q::CaixaContaBanco(1); }},
        {"Documento", [] { return Q::Documento(false); }},
        {"DocumentoAgenda", [] { return Q::Documento(true); }},
        {"Cidade", [] { return Q::Cidade(QStringLiteral("SP")); }},
        {"ProdutoMovimento", [] { return Q::ProdutoMovimento(); }},
        {"Produto", [] { return Q::Produto(); }},
        {"Partida", [] { return Q::Partida(1); }},
        {"LocalProduto", [] { return Q::LocalProduto(); }},
        {"LoteProduto", [] { return Q::LoteProduto(1); }},
        {"PessoaAnimal", [] { return Q::PessoaAnimal(); }},
        {"PessoaEndereco", [] { return Q::PessoaEndereco(); }},
        {"Contador", [] { return Q::Contador(); }},
        {"Banco", [] { return Q::Banco(); }},
        {"ServicoAgenda", [] { return Q::ServicoAgenda(1, true); }},
        {"ServicoAgendaTodos", [] { return Q::ServicoAgenda(0, false); }},
        {"Empresa", [] { return Q::Empresa(1); }},
        {"ContaBoleto", [] { return Q::ContaBoleto(); }},
        {"Veiculo", [] { return Q::Veiculo(); }},
        {"Condutor", [] { return Q::Condutor(); }},
        {"Estado", [] { return Q::Estado(); }},
        {"SubGrupoNCM", [] { return Q::SubGrupoNCM(1); }},
        {"Genero", [] { return Q::Genero(); }},
        {"Status", [] { return Q::Status(); }},
        {"Marca", [] { return Q::Marca(); }},
        {"GrupoProduto", [] { return Q::GrupoProduto(); }},
        {"GrupoProdutoComServico", [] { return Q::GrupoProdutoComServico(); }},
        {"GrupoNCM", [] { return Q::GrupoNCM(); }},
        {"CFOP", [] { return Q::CFOP(); }},
        {"CEST", [] { return Q::CEST(); }},
        {"NCM", [] { return Q::NCM(); }},
        {"NCMRegra", [] { return Q::NCMRegra(1, 1); }},
        {"Pais", [] { return Q::Pais(); }},
        {"TipoProduto", [] { return Q::TipoProduto(); }},
        {"Usuario", [] { return Q::Usuario(); }},
        {"PessoaExtrato", [] { return Q::PessoaExtrato(); }},
        {"Funcionario", [] { return Q::Funcionario(); }},
        {"FuncionarioVendedor", [] { return Q::FuncionarioVendedor(); }},
        {"Vendedor", [] { return Q::Vendedor(); }},
        {"Municipio", [] { return Q::Municipio(QString()); }},
        {"Pessoa", [] { return Q::Pessoa(); }},
        {"PessoaReceberFuncao", [] { return Q::PessoaReceber(true); }},
        {"PessoaReceberTabela", [] { return Q::PessoaReceber(false); }},
        {"Agronomo", [] { return Q::Agronomo(); }},
        {"PessoaFornecedor", [] { return Q::PessoaFornecedor(); }},
        {"PessoaFornecedorTransportadora", [] { return Q::PessoaFornecedorTransportadora(); }},
        {"ServicosSemLigacoes", [] { return Q::Servicos(1, false); }},
        {"ItensSalvoVenda", [] { return Q::ItensSalvoVenda(); }},
        {"Romaneio", [] { return Q::Romaneio(); }},
        {"Entrada", [] { return Q::Entrada(); }},
        {"RomaneioEstorno", [] { return Q::RomaneioEstorno(); }},
    };
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.nome);
        TDBResult r;
        // An exception ends the whole test here, so the entries after the failing one are not run.
        ASSERT_NO_THROW(r = roda(k.consulta()));
        // Only the columns are counted. A query that returns no rows still passes.
        EXPECT_GE(r.columns.size(), 2) << "a choice hands back the first two columns";
    }
}

TEST_F(ConsultasPesquisaTest, ReceivablesShowTheSameColumnsThroughTheFunctionOrTheTable)
{
    // An assertion, because the comparison below needs the function for its first form.
    ASSERT_TRUE(Q::ExisteFuncaoFinanceiro(*conn)) << "the installed schema has fn_financeiro";
    EXPECT_EQ(nomes(roda(Q::PessoaReceber(true))), nomes(roda(Q::PessoaReceber(false))));
}

TEST_F(ConsultasPesquisaTest, StateFilterTakesTheAbbreviationOrTheIdAndEmptyTakesAll)
{
    // Picks the state with the most cities: column 3 is the count, and the id settles a tie.
    const TDBResult uf =
        conn->exec(QStringLiteral("SELECT u.id, u.uf_sigla, (SELECT count(*) FROM cidade c WHERE c.id_uf = u.id) AS "
                                  "cidades FROM uf u ORDER BY 3 DESC, u.id LIMIT 1"));
    ASSERT_FALSE(uf.isEmpty());
    const int cidades = uf.integer(0, QStringLiteral("cidades"));
    // With a count of 0, a filter that matched nothing would pass the comparisons below.
    ASSERT_GT(cidades, 0) << "the installation brings the IBGE cities";
    EXPECT_EQ(roda(Q::Municipio(uf.text(0, QStringLiteral("uf_sigla")))).rows.size(), cidades);
    // The id goes in with a blank on each side, an id of 35 as " 35 ", so the filter has to ignore
    // surrounding spaces.
    EXPECT_EQ(roda(Q::Municipio(QStringLiteral(" %1 ").arg(uf.integer(0, QStringLiteral("id"))))).rows.size(), cidades);
    EXPECT_EQ(roda(Q::Cidade(uf.text(0, QStringLiteral("uf_sigla")))).rows.size(), cidades);
    // An empty filter must give as many rows as the table itself holds, so a join that dropped or
    // repeated cities would show too.
    EXPECT_EQ(roda(Q::Municipio(QString())).rows.size(),
              conn->exec(QStringLiteral("SELECT count(*) AS n FROM cidade")).integer(0, QStringLiteral("n")));
}

TEST_F(ConsultasPesquisaTest, ServicesWithoutTheTableOfLinksListNone)
{
    // Run with 1 and with 0 as the first argument: in both cases the query must execute and return
    // no row, not raise an error.
    EXPECT_TRUE(roda(Q::Servicos(1, false)).isEmpty());
    EXPECT_TRUE(roda(Q::Servicos(0, false)).isEmpty());
}
} // namespace
