// DocumentosVendaBench: the conference of a sale saved unconferred (three installments: cash, card, on account,
// posted by the finance triggers) and the cancellation of a conferred sale (stock reversal, finance reversal),
// among 100,000 products and 200,000 receivables. Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/sales_documents/kivo_sales_documents_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// Beside each, its floor on a sale saved the same way: for the conference the document's lock, its instalments and
// the conferred flag by plain UPDATEs; for the cancellation the lock, the stock moves reversed by one INSERT ...
// SELECT, the receivables excluded and the cancelled flag; the finance triggers run on both sides. Each operation
// at most three times its floor.
#include "bench/BancoBench.h"
#include "bench/sales/VendaBench.h"
#include "sales/uDocumentosVenda.h"
#include "sales/uGravaVenda.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
// Product ids run from 100001 to 200000: popula adds g = 1..kProdutos to 100000, and salva and the
// benchmarks' starting products count on that base.
constexpr int kProdutos = 100000;
// These receivables take ids 1000001 to 1200000 and belong to no sale of the benchmark; they only
// give the table its size.
constexpr int kTitulos = 200000;
constexpr double kRazaoMaxima = 3.0;

// Borrowed from the TBancoBench in main, which owns the connection; null until the database is
// ready, so popula works on its own parameter instead.
TDBConnection *gConn = nullptr;
// Milliseconds of each operation, one entry per iteration. main judges these and not the library's
// own report, so every benchmark has to push its sample here.
std::vector<double> gConferencia, gCancelamento, gPisoConferencia, gPisoCancelamento;
// Ids generated by the database in popula and read by salva and the benchmarks; zero until popula
// has run.
int gVendedor = 0, gCliente = 0, gEndereco = 0, gCaixa = 0;

// Seeds the volume first, then the few rows a sale needs. The address needs the customer's id, so
// the single inserts at the end keep their order.
void popula(TDBConnection &c)
{
    // Lot, price and stock rows reuse the product's id as their own, so product 100001 (code B1)
    // has lot 100001, a price of 10 and 1000000 units in stock. The sequences then jump to
    // 3000000, above the highest seeded id (1200000), or the first generated id could collide with
    // a seeded one. User 1 takes the login of the connected database role, and with it the account
    // and permissions given below. ANALYZE comes last so that the planner knows the real table
    // sizes.
    c.execScript(QStringLiteral(
                     "ALTER TABLE produto DISABLE TRIGGER USER;"
                     "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida) SELECT 100000 + g, "
                     "'B' || g, 'ITEM ' || g, 2 FROM generate_series(1, %1) g;"
                     "ALTER TABLE produto ENABLE TRIGGER USER;"
                     "INSERT INTO produto_lote (id, id_produto, pro_lot_ativo) SELECT id, id, true FROM produto WHERE "
                     "id > 100000;"
                     "INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo) SELECT "
                     "id, 1, id, 10, 10 FROM produto WHERE id > 100000;"
                     "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                     "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) SELECT id, id, id, 1, 'E', "
                     "1000000, 'E' FROM produto WHERE id > 100000;"
                     "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, rec_valor, "
                     "rec_emissao, rec_vencimento) SELECT 1000000 + g, 1, 1, 101, 2, 10, CURRENT_DATE, CURRENT_DATE + "
                     "30 FROM generate_series(1, %2) g;"
                     "SELECT setval(c.oid, 3000000) FROM pg_class c WHERE c.relkind = 'S' AND c.relname IN "
                     "('seq_produto_id', 'seq_produto_lote_id', 'seq_lista_produto_id', 'seq_produto_movimento_id', "
                     "'seq_receber_id');"
                     "UPDATE usuario SET usr_login = current_user WHERE id = 1;"
                     "INSERT INTO usuario_conta_banco (id_usuario, id_conta_banco, usu_con_ban_padrao) SELECT 1, 1, "
                     "true WHERE NOT EXISTS (SELECT 1 FROM usuario_conta_banco WHERE id_usuario = 1 AND "
                     "id_conta_banco = 1);"
                     "UPDATE conta_banco SET con_ban_confere_venda = true WHERE id = 1;"
                     "INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) VALUES (1, "
                     "99, 1, 'TRUE'), (1, 114, 1, 'TRUE');"
                     "INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, "
                     "tip_ope_num_serie) SELECT 35, 1, 0, 1 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero n "
                     "WHERE n.id_tipo_operacao = 35 AND n.id_empresa = 1);"
                     "ANALYZE;")
                     .arg(kProdutos)
                     .arg(kTitulos));
    // The one open till of the run: the conference, the cancellation and the conference's floor
    // all pass its id.
    gCaixa = c.exec(QStringLiteral("INSERT INTO caixa (id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, "
                                   "cai_saldo_inicial) VALUES (1, 1, 1, now(), 0) RETURNING id"))
                 .rows[0][0]
                 .toInt();
    gVendedor = c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) "
                                      "VALUES ('VENDEDOR', 'F', true, true) RETURNING id"))
                    .rows[0][0]
                    .toInt();
    gCliente =
        c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('CLIENTE', 'F') RETURNING id"))
            .rows[0][0]
            .toInt();
    // Tied to the customer inserted just above; salva puts the two ids in the same sale header.
    gEndereco = c.exec(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco) VALUES (:p, 2001) "
                                      "RETURNING id"),
                       {{QStringLiteral("p"), gCliente}})
                    .rows[0][0]
                    .toInt();
}

// A sale of three products, paid in cash, by card and on account, saved by the counter sale.
int salva(int &produto, bool conferida)
{
    // The parameter changes from one benchmark to the next, so the old row goes before the new one
    // is written, leaving one row for company 1 whatever the previous call set.
    gConn->exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = 29 AND id_empresa = 1"));
    // The value is the opposite of the argument: TRUE leaves the sale waiting for its conference,
    // FALSE has it saved already conferred.
    gConn->exec(QStringLiteral("INSERT INTO empresa_parametro (id_empresa, id_parametro, emp_par_valor) VALUES (1, 29, "
                               ":v)"),
                {{QStringLiteral("v"), conferida ? QStringLiteral("FALSE") : QStringLiteral("TRUE")}});
    // The three payments of 10.00 add up to 30.00, which is one unit of each of three products at
    // the seeded price of 10.
    TVenda venda = vendabench::MontaVenda(
        [&produto] {
            // Hands out the current product and moves the caller's counter on, so the next sale
            // starts where this one stopped: 100001 is returned and 100002 is left for the next
            // item. The code function undoes the base: 100002 becomes B2.
            const int p = produto;
            produto = produto % (100000 + kProdutos) + 1;
            return p;
        },
        3, [](int p) { return QStringLiteral("B%1").arg(p - 100000); }, {{1, "10.00"}, {3, "10.00"}, {2, "10.00"}});
    // The customer goes in as text and the address and seller as ids, all from the rows popula
    // created.
    TCabecalhoVenda cab;
    cab.codigoCliente = QString::number(gCliente);
    cab.idEndereco = gEndereco;
    cab.idVendedor = gVendedor;
    venda.TotalizaVenda();
    TGravaVenda g(venda, cab);
    g.bSemEstoque = false;
    // A value from Verifica is an objection: nothing is saved, and 0 stands for no document.
    if (g.Verifica())
        return 0;
    g.Grava();
    // The highest id is the sale just saved only because the benchmarks run one after another and
    // nothing else creates documents meanwhile.
    return gConn->exec(QStringLiteral("SELECT max(id) FROM documento")).rows[0][0].toInt();
}

// Each iteration needs a new unconferred sale, since a conference uses its sale up. Saving it and
// loading its instalments stay outside the measure; only Confere is timed.
void BM_ConfereVendaTresParcelas(benchmark::State &state)
{
    int produto = 100001;
    for (auto _ : state)
    {
        state.PauseTiming();
        const int doc = salva(produto, false);
        TConferenciaVenda conf(doc);
        QVector<TParcelaConferencia> parcelas = conf.Parcelas();
        state.ResumeTiming();
        std::optional<QString> r;
        // The lambda keeps the result outside the timed call, so that checking it costs the sample
        // nothing.
        gConferencia.push_back(MedeMs([&] { r = conf.Confere(parcelas, gCaixa); }));
        if (r)
        {
            // A value in r is the refusal's message. SkipWithError does not leave the loop by
            // itself, hence the break.
            state.SkipWithError(r->toStdString().c_str());
            break;
        }
    }
}
// A fixed count keeps the library from making trial runs to choose one, which would add their own
// samples to the vector.
BENCHMARK(BM_ConfereVendaTresParcelas)->Unit(benchmark::kMillisecond)->Iterations(50);

// Like the conference, but on sales saved already conferred, and starting at product 150001, away
// from the products the other benchmarks start from.
void BM_CancelaVendaTresParcelas(benchmark::State &state)
{
    int produto = 150001;
    for (auto _ : state)
    {
        state.PauseTiming();
        const int doc = salva(produto, true);
        TCancelaDocumento cancela(doc);
        state.ResumeTiming();
        std::optional<QString> r;
        // The check is part of the measured time, as the floor's locking query is; Cancela runs
        // only when Verifica raises no objection.
        gCancelamento.push_back(MedeMs([&] {
            r = cancela.Verifica(gCaixa);
            if (!r)
                cancela.Cancela(QStringLiteral("DESISTENCIA"), gCaixa);
        }));
        if (r)
        {
            state.SkipWithError(r->toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_CancelaVendaTresParcelas)->Unit(benchmark::kMillisecond)->Iterations(50);

// Starts at product 120001, so its sales do not pile stock moves onto the products of the measured
// conference.
void BM_PisoConferencia(benchmark::State &state)
{
    int produto = 120001;
    for (auto _ : state)
    {
        state.PauseTiming();
        // The sale is saved while the parameters are built, still with the timer paused. All three
        // statements receive both values, though only the last one uses :c.
        const TDBParams d{{QStringLiteral("d"), salva(produto, false)}, {QStringLiteral("c"), gCaixa}};
        state.ResumeTiming();
        gPisoConferencia.push_back(MedeMs([&] {
            // The transaction opens and commits inside the measure, so the floor also pays for its
            // commit.
            TDBTransaction t(*gConn);
            gConn->exec(QStringLiteral("SELECT doc_conferido FROM documento WHERE id = :d FOR UPDATE"), d);
            // Setting the column to itself changes no value, but PostgreSQL still writes new row
            // versions and fires the update triggers, which is the cost wanted here.
            gConn->exec(QStringLiteral("UPDATE documento_parcela SET doc_par_valor = doc_par_valor WHERE "
                                       "id_documento = :d"),
                        d);
            gConn->exec(QStringLiteral("UPDATE documento SET id_caixa_conferido = :c, doc_conferido = true WHERE id = "
                                       ":d"),
                        d);
            t.commit();
        }));
    }
}
BENCHMARK(BM_PisoConferencia)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PisoCancelamento(benchmark::State &state)
{
    int produto = 170001;
    for (auto _ : state)
    {
        state.PauseTiming();
        const TDBParams d{{QStringLiteral("d"), salva(produto, true)}};
        state.ResumeTiming();
        gPisoCancelamento.push_back(MedeMs([&] {
            TDBTransaction t(*gConn);
            gConn->exec(QStringLiteral("SELECT 1 FROM documento WHERE id = :d AND NOT doc_cancelado FOR UPDATE"), d);
            // Each outgoing move ('S') of the sale gets a matching entry ('E') of the same
            // quantity, flagged as cancelled; the original moves stay. Three outgoing moves give
            // three new rows in one statement.
            gConn->exec(QStringLiteral(
                            "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                            "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_data_hora, "
                            "pro_mov_movimentacao, pro_mov_cancelado) SELECT gera_id('seq_produto_movimento_id'), "
                            "m.id_produto, m.id_produto_lote, m.id_local_produto, m.id_documento_produto, 'E', "
                            "m.pro_mov_quantidade, now(), m.pro_mov_movimentacao, true FROM produto_movimento m JOIN "
                            "documento_produto dp ON dp.id = m.id_documento_produto WHERE dp.id_documento = :d AND "
                            "m.pro_mov_tipo_movimento = 'S'"),
                        d);
            // The receivables are marked with an exclusion time, not deleted, and are reached
            // through the sale's instalments.
            gConn->exec(QStringLiteral("UPDATE receber SET rec_exclusao = now() WHERE id_documento_parcela IN (SELECT "
                                       "id FROM documento_parcela WHERE id_documento = :d)"),
                        d);
            gConn->exec(QStringLiteral("UPDATE documento SET doc_cancelado = true, doc_cancelado_data = CURRENT_DATE "
                                       "WHERE id = :d"),
                        d);
            t.commit();
        }));
    }
}
BENCHMARK(BM_PisoCancelamento)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is built, so this must come first
    // for the program to run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBancoBench banco;
    if (!IniciaBancoBench(banco, popula))
        return 2;
    // banco keeps ownership and lives to the end of main, past the last benchmark that uses the
    // pointer.
    gConn = banco.conn.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string conf = "Conferência de venda de 3 parcelas (" + std::to_string(kProdutos) + " produtos, " +
                             std::to_string(kTitulos) + " títulos)";
    // Both operations are judged before the exit code is formed, so a conference over its limit
    // does not hide the cancellation's result.
    const int c = JulgaPeloPiso(conf.c_str(), gConferencia, "a trava, as parcelas e a marca por UPDATEs simples",
                                gPisoConferencia, kRazaoMaxima);
    const int k = JulgaPeloPiso("Cancelamento da venda conferida", gCancelamento,
                                "a trava, o estorno do estoque, os títulos e a marca por comandos simples",
                                gPisoCancelamento, kRazaoMaxima);
    return c == 0 && k == 0 ? 0 : 1;
}
