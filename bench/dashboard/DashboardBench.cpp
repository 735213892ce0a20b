// The dashboard's all-time figures (the worker's whole run) over 20,000 products, 100,000 sales with 200,000
// items and stock exits, and 200,000 titles, a third of them settled. Run on a throwaway cluster holding the
// schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//   <build>/bench/dashboard/kivo_dashboard_bench
#include "bench/BancoBench.h"
#include "dashboard/uGerencial.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
// Fills a new test database in bulk, then times the dashboard's figures against a floor of five
// plain sums over the same data. Both benchmarks share one connection, made on the first call of
// Banco, and each appends its milliseconds to a vector of its own. main checks for the server,
// forces the fill, and only then lets ExecutaBench run both and compare the medians. The exit code
// is that verdict.
constexpr int kProdutos = 20000;
constexpr int kVendas = 100000;
constexpr int kTitulos = 100000; // of each kind

// The figures at most twice as long as one plain pass over each table they read.
constexpr double kRazaoMaxima = 2.0;
// Milliseconds, one entry per iteration, written during the runs and read after them. If either
// stays empty, as when a filter drops one benchmark, the verdict is 1.
std::vector<double> tempos, piso;

// The static local makes the fill happen once; later calls only hand back the same connection,
// which the function keeps owning.
TDBConnection &Banco()
{
    // With the replica role PostgreSQL also skips the foreign key checks, so the ids must match by
    // arithmetic. Items g = 1 and 2 give (g + 1) / 2 = 1, the first sale, and 200,000 gives sale
    // 100,000. Address 900001 + g % 1000 stays within 900001 to 901000, the range inserted. Every
    // third title gets a payment: title 3 receives 40 of its 100, title 6 all of it. In the text,
    // the space after a modulo sign keeps QString::arg from reading it as a place marker.
    static std::unique_ptr<TDBConnection> c = [] {
        RecreateTestDatabaseWithSchema();
        auto conn = TestConnection(QStringLiteral("bench"));
        // Bulk rows with their ids given and the row triggers off (the finance postings, the new-product rows).
        conn->execScript(
            QStringLiteral(
                "SET session_replication_role = replica;"
                "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, pro_custo_final) SELECT g, "
                "g::text, 'PRODUTO ' || g, 1, 1 + g % 50 FROM generate_series(1, %1) g;"
                "INSERT INTO produto_lote (id, id_produto, pro_lot_ativo) SELECT g, g, true FROM generate_series(1, "
                "%1) g;"
                "INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco) SELECT g, (SELECT min(id) FROM "
                "lista WHERE lis_principal), g, 5 + g % 200 FROM generate_series(1, %1) g;"
                "INSERT INTO pessoa (id, pes_nome, pes_data_cadastro) SELECT 900000 + g, 'CLIENTE ' || g, DATE "
                "'2015-01-01' + g FROM generate_series(1, 1000) g;"
                "INSERT INTO pessoa (id, pes_nome) SELECT 902000 + g, 'VENDEDOR ' || g FROM generate_series(1, 50) g;"
                "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) SELECT 900000 + g, 900000 + g, "
                "2001 FROM generate_series(1, 1000) g;"
                "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                "doc_emissao_data_hora, doc_subtotal, doc_conferido, doc_cancelado) SELECT g, 1, 1, 900001 + g % "
                "1000, g, TIMESTAMP '2025-01-01' + g * interval '5 minutes', 20 + g % 97, true, g % 50 = 0 FROM "
                "generate_series(1, %2) g;"
                "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, doc_pro_quantidade, "
                "doc_pro_valor_unitario_bruto) SELECT g, (g + 1) / 2, 1 + g % %1, 1 + g % %1, 1 + g % 3, 10 FROM "
                "generate_series(1, 2 * %2) g;"
                "INSERT INTO documento_atendimento (id, id_documento, id_documento_produto, id_pessoa_atendimento, "
                "id_ti_tipo_atendimento) SELECT g, (g + 1) / 2, g, 902001 + ((g + 1) / 2) % 50, 1 FROM "
                "generate_series(1, 2 * %2) g;"
                "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                "doc_emissao_data_hora, doc_subtotal, doc_conferido, doc_cancelado) SELECT 500000 + g, 1, 5, 900001, "
                "g, TIMESTAMP '2025-01-01' + g * interval '1 day', 400, true, false FROM generate_series(1, 100) g;"
                "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, doc_pro_quantidade, "
                "doc_pro_custo_unitario) SELECT 600000 + g, 500001 + g % 100, g, g, 10, 4 FROM generate_series(1, "
                "%1) g;"
                "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) SELECT g, g, "
                "g, 1, 600000 + g, 'E', 10, 'E' FROM generate_series(1, %1) g;"
                "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) SELECT "
                "100000 + dp.id, dp.id_produto, dp.id_produto_lote, 1, dp.id, 'S', dp.doc_pro_quantidade, 'E' FROM "
                "documento_produto dp WHERE dp.id <= 2 * %2;"
                "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero) VALUES (900001, 1, 1, 1);"
                "INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, id_caixa) VALUES (900001, 1, 1, 900001);"
                "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, rec_valor, rec_vencimento) SELECT "
                "g, 1, 900001 + g % 1000, 101, 100, DATE '2025-01-01' + g % 700 FROM generate_series(1, %3) g;"
                "INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, "
                "rec_apl_valor_capital_pago) SELECT g, g, 101, 900001, CASE WHEN g % 2 = 0 THEN 100 ELSE 40 END FROM "
                "generate_series(3, %3, 3) g;"
                "INSERT INTO pagar (id, id_empresa, id_pessoa, id_regra_contabil, pag_valor, pag_vencimento) SELECT g, "
                "1, 900001 + g % 1000, 101, 100, DATE '2025-01-01' + g % 700 FROM generate_series(1, %3) g;"
                "INSERT INTO pagar_aplicado (id, id_pagar, id_regra_contabil, id_extrato, pag_apl_valor_capital_pago) "
                "SELECT g, g, 101, 900001, CASE WHEN g % 2 = 0 THEN 100 ELSE 40 END FROM generate_series(3, %3, 3) g;"
                "SET session_replication_role = origin; ANALYZE;")
                .arg(kProdutos)
                .arg(kVendas)
                .arg(kTitulos));
        // By now the role is back to origin and ANALYZE has given the planner statistics on the
        // new rows; without them its plans, and so the times, could vary.
        return conn;
    }();
    return *c;
}

// The worker's run: every figure, on a connection of its own as the window's worker opens it.
void BM_PainelGerencial(benchmark::State &state)
{
    // Fetched before the loop, so that a fill, were it still due, would not count as time.
    TDBConnection &c = Banco();
    // Lives outside the loop because the counter below reads the last run's figures.
    TResultadosGerencial r;
    for (auto _ : state)
    {
        // A timer of its own for each iteration, since the verdict needs the median of single runs
        // and the library reports a mean over them.
        QElapsedTimer t;
        t.start();
        r = getResultados(c);
        // Nanoseconds to milliseconds: 250,000,000 becomes 250.
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Shows the receivable total beside the time, a quick sign that the figures were computed over
    // the filled tables.
    state.counters["a_receber"] = r.totRec.toDouble();
}
// Wall time, because the queries run in the server's process and this one's CPU time would miss
// them. The fixed count gives five samples, of which the median is the third in order.
BENCHMARK(BM_PainelGerencial)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The floor: one plain pass over each table the figures read.
void BM_PisoLeituraDasTabelas(benchmark::State &state)
{
    TDBConnection &c = Banco();
    for (auto _ : state)
    {
        // One timer around all five queries: a sample of the floor is their sum, not the time of
        // one table.
        QElapsedTimer t;
        t.start();
        // No query has a filter, so each goes through every row and sends back a single one. A
        // table newly read by the figures belongs in this list too, or the ratio would grow for
        // want of its floor.
        for (const char *sql : {"SELECT sum(doc_subtotal) FROM documento",
                                "SELECT sum(doc_pro_quantidade) FROM "
                                "documento_produto",
                                "SELECT sum(rec_valor) FROM receber", "SELECT sum(pag_valor) FROM pagar",
                                "SELECT sum(pro_mov_quantidade) FROM produto_movimento"})
            benchmark::DoNotOptimize(c.exec(QLatin1String(sql)).rows.size());
        piso.push_back(double(t.nsecsElapsed()) / 1e6);
    }
}
// Same unit, clock and count as the benchmark above, so the two medians are taken alike.
BENCHMARK(BM_PisoLeituraDasTabelas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Comes before Banco, which goes straight to recreating the database.
    if (!ServidorDeBench())
        return 1;
    // Fills the database now, ahead of the library's start; the returned reference is not needed
    // here.
    Banco();
    // Both vectors are still empty here and go by reference; the runs inside fill them before they
    // are judged. With a floor of 100 ms, a median of 200 ms still passes and 201 ms gives exit
    // code 1.
    const int r =
        ExecutaBench(argc, argv, tempos, "painel gerencial (20.000 produtos, 100.000 vendas, 200.000 titulos)", piso,
                     "uma leitura simples de cada tabela", kRazaoMaxima);
    return r;
}
