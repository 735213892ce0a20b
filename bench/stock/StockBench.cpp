// Price choice and stock balances over 20,000 products, 5 price lists with rules and 10^6 stock movements.
// Run on a throwaway cluster holding the schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//     <build>/bench/stock/bench_stock
#include "bench/BancoBench.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
// Also the modulus that spreads the movements over the products in the fill script, so each
// product gets 1,000,000 / 20,000 = 50 movements.
constexpr int kProdutos = 20000;
constexpr int kMovimentos = 1000000;

// The connection shared by all benchmarks. The first call rebuilds and fills the database and
// later calls only return the reference, so a call placed before a timed loop keeps the setup out
// of the figures.
TDBConnection &Banco()
{
    // Movement g goes to the document item numbered g % 20000. That numbering starts at 0 because
    // the remainders run from 0 to 19999; starting at 1 would leave remainder 0 without a match
    // and lose 50 movements. Every third movement is 'S' and the others 'E', with quantities from
    // 1 to 5: g = 6 is an 'S' of 2. Each of the five lists gets a price for every product.
    static std::unique_ptr<TDBConnection> c = [] {
        RecreateTestDatabaseWithSchema();
        auto conn = TestConnection(QStringLiteral("bench"));
        // Products through their trigger; ids given to the bulk rows keep the sequences out of the way.
        conn->execScript(
            QStringLiteral(
                "INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida) SELECT g::text, 'PRODUTO ' || g, 1 "
                "FROM generate_series(1, %1) g;"
                "INSERT INTO lista (id, id_empresa, lis_nome_lista, lis_principal, lis_ordem) SELECT 900000 + g, 1, "
                "'LISTA ' || g, false, g FROM generate_series(1, 5) g;"
                "INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo) SELECT "
                "row_number() OVER () + 10000000, l.id, p.id, 10, 11 FROM produto p CROSS JOIN lista l WHERE l.id > "
                "900000;"
                "INSERT INTO pessoa (id, pes_nome) VALUES (900001, 'CLIENTE'), (900002, 'VENDEDOR');"
                "INSERT INTO lista_regra (id, id_lista, id_cliente) VALUES (900001, 900001, 900001);"
                "INSERT INTO lista_regra (id, id_lista, id_pessoa_vendedor) VALUES (900002, 900002, 900002);"
                "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) VALUES "
                "(900001, 1, 1, (SELECT min(id) FROM pessoa_endereco), 1);"
                "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote) SELECT "
                "row_number() OVER () + 10000000, 900001, p.id, (SELECT min(b.id) FROM produto_lote b WHERE "
                "b.id_produto = "
                "p.id) FROM produto p;"
                "INSERT INTO produto_movimento (id, bd, id_produto, id_produto_lote, id_local_produto, "
                "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_data_hora, "
                "pro_mov_movimentacao) SELECT 20000000 + g, 7, dp.id_produto, dp.id_produto_lote, (SELECT min(id) FROM "
                "local_produto), dp.id, CASE WHEN g % 3 = 0 THEN 'S' ELSE 'E' END, 1 + g % 5, LOCALTIMESTAMP - "
                "(g % 1000) * interval '1 minute' + interval '1 day', CASE WHEN g % 10 = 0 THEN 'F' ELSE 'E' END FROM "
                "generate_series(1, %2) g JOIN (SELECT row_number() OVER (ORDER BY id) - 1 AS n, id, id_produto, "
                "id_produto_lote FROM documento_produto) dp ON dp.n = g % %1;"
                "ANALYZE;")
                .arg(kProdutos)
                .arg(kMovimentos));
        return conn;
    }();
    return *c;
}

// A product from the middle of the table, picked by position because the trigger, not the script,
// gives the ids. ORDER BY makes it the same one in each benchmark, and the offset needs more than
// 12,345 products to exist.
int UmProduto()
{
    return Banco().exec(QStringLiteral("SELECT id FROM produto ORDER BY id OFFSET 12345 LIMIT 1")).rows[0][0].toInt();
}

// Counting on the server brings back a single row, so the figure is the work of fn_lista and not
// the transfer of its prices.
void BM_ListaUmPrecoPorProduto(benchmark::State &state)
{
    TDBConnection &c = Banco();
    for (auto _ : state)
    {
        const TDBResult r = c.exec(QStringLiteral("SELECT count(*) FROM fn_lista(0,0,0,0,1)"));
        benchmark::DoNotOptimize(r.rows[0][0]);
    }
}
BENCHMARK(BM_ListaUmPrecoPorProduto)->Unit(benchmark::kMillisecond);

void BM_SaldoFisicoDeUmProduto(benchmark::State &state)
{
    TDBConnection &c = Banco();
    // Looked up before the loop, so that its own query isn't timed.
    const int p = UmProduto();
    for (auto _ : state)
    {
        const TDBResult r = c.exec(QStringLiteral("SELECT fn_produto_estoque_fisico(%1)").arg(p));
        benchmark::DoNotOptimize(r.rows[0][0]);
    }
}
BENCHMARK(BM_SaldoFisicoDeUmProduto)->Unit(benchmark::kMillisecond);

// Asks for the physical balance of the same product as BM_SaldoFisicoDeUmProduto, but through the
// view, so the two times can be compared directly.
void BM_VisaoSaldoFisicoDeUmProduto(benchmark::State &state)
{
    TDBConnection &c = Banco();
    const int p = UmProduto();
    for (auto _ : state)
    {
        const TDBResult r =
            c.exec(QStringLiteral("SELECT saldo_fisico FROM vw_saldo_produto_fisico WHERE id = %1").arg(p));
        benchmark::DoNotOptimize(r.rows[0][0]);
    }
}
BENCHMARK(BM_VisaoSaldoFisicoDeUmProduto)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Banco is handed over as the preparation step, so the filling need not fall inside the first
    // benchmark that asks for the connection.
    return ExecutaBenchComBanco(argc, argv, [] { Banco(); });
}
