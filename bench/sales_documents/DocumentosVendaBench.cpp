// DocumentosVendaBench: the conference of a sale saved unconferred (three installments: cash, card, on account,
// posted by the finance triggers) and the cancellation of a conferred sale (stock reversal, finance reversal),
// among 100,000 products and 200,000 receivables. Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/sales_documents/kivo_sales_documents_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// The finance reversal runs the stand-in of the tests until the finance side carries its function. The closing
// note gives each operation's median against the 20 ms it must stay under.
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
constexpr int kProdutos = 100000;
constexpr int kTitulos = 200000;
constexpr double kLimiteMs = 20.0;

TDBConnection *gConn = nullptr;
std::vector<double> gConferencia, gCancelamento;
int gVendedor = 0, gCliente = 0, gEndereco = 0, gCaixa = 0;

void popula(TDBConnection &c)
{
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
    gEndereco = c.exec(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco) VALUES (:p, 2001) "
                                      "RETURNING id"),
                       {{QStringLiteral("p"), gCliente}})
                    .rows[0][0]
                    .toInt();
}

// A sale of three products, paid in cash, by card and on account, saved by the counter sale.
int salva(int &produto, bool conferida)
{
    gConn->exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = 29 AND id_empresa = 1"));
    gConn->exec(QStringLiteral("INSERT INTO empresa_parametro (id_empresa, id_parametro, emp_par_valor) VALUES (1, 29, "
                               ":v)"),
                {{QStringLiteral("v"), conferida ? QStringLiteral("FALSE") : QStringLiteral("TRUE")}});
    TVenda venda = vendabench::MontaVenda(
        [&produto] {
            const int p = produto;
            produto = produto % (100000 + kProdutos) + 1;
            return p;
        },
        3, [](int p) { return QStringLiteral("B%1").arg(p - 100000); }, {"10.00", "10.00", "10.00"});
    TCabecalhoVenda cab;
    cab.codigoCliente = QString::number(gCliente);
    cab.idEndereco = gEndereco;
    cab.idVendedor = gVendedor;
    venda.TotalizaVenda();
    TGravaVenda g(venda, cab);
    g.bSemEstoque = false;
    if (g.Verifica())
        return 0;
    g.Grava();
    return gConn->exec(QStringLiteral("SELECT max(id) FROM documento")).rows[0][0].toInt();
}

template <typename F>
double mede(F &&f)
{
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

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
        gConferencia.push_back(mede([&] { r = conf.Confere(parcelas, gCaixa); }));
        if (r)
        {
            state.SkipWithError(r->toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_ConfereVendaTresParcelas)->Unit(benchmark::kMillisecond)->Iterations(50);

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
        gCancelamento.push_back(mede([&] {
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

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 1e9 : v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBancoBench banco;
    if (!IniciaBancoBench(banco, popula))
        return 2;
    gConn = banco.conn.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double conf = mediana(gConferencia), canc = mediana(gCancelamento);
    std::printf("Conferência de venda de 3 parcelas: mediana %.1f ms; cancelamento: mediana %.1f ms (%d produtos, %d "
                "títulos; limite %.0f ms): %s\n",
                conf, canc, kProdutos, kTitulos, kLimiteMs, conf < kLimiteMs && canc < kLimiteMs ? "dentro" : "ACIMA");
    return conf < kLimiteMs && canc < kLimiteMs ? 0 : 1;
}
