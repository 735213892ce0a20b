// SalesBench: the save of a counter sale (the checks, one document with its seller, transport, ten items with
// their stock movements, three payments, the receipt, and the finance triggers' receivables and settlements)
// among 100,000 products, beside its floor: the same rows by plain INSERTs. Then twenty workstations at once,
// each a thread with its own data module and connections, saving fifty such sales over thirty shared products
// and five customers, beside the floor of the same rows by plain INSERTs from twenty connections.
// Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/sales/kivo_sales_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// A sale alone at most three times its floor; the twenty's 95th percentile at most twice the twenty plain writers'.
#include "bench/BancoBench.h"
#include "bench/sales/VendaBench.h"
#include "sales/uGravaVenda.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace vendabench;

constexpr int kProdutos = 100000;
constexpr double kRazaoMaxima = 3.0;

constexpr int kClientes = 5;

std::vector<double> gTempos;
int gCliente = 0, gEndereco = 0;
TLoja gLoja;

void preenche(TDBConnection &c)
{
    // The products in bulk with their lot, price and stock written directly (the creation trigger's recounts at
    // every place are beside the point here), then an open cashbox, a customer and a seller.
    c.execScript(QStringLiteral(
                     "ALTER TABLE produto DISABLE TRIGGER USER;"
                     "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, pro_custo_medio) SELECT "
                     "100000 + g, g::text, 'PRODUTO ' || md5(g::text), 2, 1.5 FROM generate_series(1, %1) g;"
                     "ALTER TABLE produto ENABLE TRIGGER USER;"
                     "INSERT INTO produto_lote (id, id_produto, pro_lot_ativo) SELECT 100000 + g, 100000 + g, true "
                     "FROM generate_series(1, %1) g;"
                     "INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo) SELECT "
                     "100000 + g, 1, 100000 + g, 10, 10 FROM generate_series(1, %1) g;"
                     "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                     "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) SELECT 100000 + g, 100000 + "
                     "g, 100000 + g, 1, 'E', 1000000, 'E' FROM generate_series(1, %1) g;"
                     "SELECT setval(c.oid, 300000) FROM pg_class c WHERE c.relkind = 'S' AND c.relname IN "
                     "('seq_produto_id', 'seq_produto_lote_id', 'seq_lista_produto_id', 'seq_produto_movimento_id');"
                     "UPDATE usuario SET usr_login = current_user WHERE id = 1;"
                     "INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, "
                     "tip_ope_num_serie) SELECT 35, 1, 0, 1 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero n "
                     "WHERE n.id_tipo_operacao = 35 AND n.id_empresa = 1);"
                     "INSERT INTO caixa (id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, "
                     "cai_saldo_inicial) VALUES (1, 1, 1, now(), 0);"
                     "ANALYZE;")
                     .arg(kProdutos) +
                 PisoSeriesSql());
    gLoja.vendedor =
        c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) "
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
    gLoja.clientes = {{gCliente, gEndereco}};
    for (int k = 1; k < kClientes; ++k)
    {
        const int p =
            c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES (:n, 'F') RETURNING id"),
                   {{QStringLiteral("n"), QStringLiteral("CLIENTE %1").arg(k)}})
                .rows[0][0]
                .toInt();
        gLoja.clientes.emplace_back(
            p, c.exec(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco) "
                                     "VALUES (:p, 2001) RETURNING id"),
                      {{QStringLiteral("p"), p}})
                   .rows[0][0]
                   .toInt());
    }
    gLoja.caixa = c.exec(QStringLiteral("SELECT max(id) FROM caixa")).rows[0][0].toInt();
}

void BM_GravaVendaDezItensTresPagamentos(benchmark::State &state)
{
    int produto = 100001;
    const std::function<int()> produtos = [&] {
        const int p = produto;
        produto = produto % (100000 + kProdutos) + 1;
        return p;
    };
    for (auto _ : state)
    {
        TVenda venda = MontaVenda(produtos);
        try
        {
            gTempos.push_back(Salva(venda, gLoja, {gCliente, gEndereco}));
        }
        catch (const std::exception &e)
        {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK(BM_GravaVendaDezItensTresPagamentos)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBancoBench banco;
    if (!IniciaBancoBench(banco, preenche))
        return 2;
    const std::string oQue =
        "Gravação de venda: 10 itens e 3 pagamentos entre " + std::to_string(kProdutos) + " produtos";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The floor of one sale alone: its rows by plain INSERTs, fifty times.
    std::vector<double> piso;
    int produto = 150001;
    const std::function<int()> produtos = [&] { return produto++; };
    for (int k = 0; k < 50; ++k)
        piso.push_back(InsereLinhas(*banco.conn, gLoja, produtos, {gCliente, gEndereco}));
    int saida = JulgaPeloPiso(oQue.c_str(), gTempos, "as mesmas linhas por INSERTs simples", piso, kRazaoMaxima);

    // Twenty connections at once: the saves, each workstation with its own data module, then the floor. The
    // run before the first timed one of each workstation logs it in and warms its connections.
    std::mutex inicio;
    const std::vector<double> salvas =
        Concorrente(kEstacoes, kVendasPorEstacao, kCompartilhados, [&](int e, int v, const std::function<int()> &p) {
            thread_local std::unique_ptr<TDM> modulo;
            if (v < 0)
            {
                modulo = ModuloDaEstacao(inicio);
                return 0.0;
            }
            TVenda venda = MontaVenda(p);
            const double ms = Salva(venda, gLoja, gLoja.clientes[size_t(e + v) % gLoja.clientes.size()]);
            if (v == kVendasPorEstacao - 1)
                modulo.reset();
            return ms;
        });
    const std::vector<double> pisoConcorrente =
        Concorrente(kEstacoes, kVendasPorEstacao, kCompartilhados, [&](int e, int v, const std::function<int()> &p) {
            thread_local std::unique_ptr<TDBConnection> c;
            if (v < 0)
            {
                c = TestConnection(QStringLiteral("piso"));
                return 0.0;
            }
            const double ms = InsereLinhas(*c, gLoja, p, gLoja.clientes[size_t(e + v) % gLoja.clientes.size()]);
            if (v == kVendasPorEstacao - 1)
                c.reset();
            return ms;
        });
    if (salvas.size() != size_t(kEstacoes * kVendasPorEstacao) ||
        pisoConcorrente.size() != size_t(kEstacoes * kVendasPorEstacao))
        return 1;
    const TNumeros c = Resume(salvas), fc = Resume(pisoConcorrente);
    std::printf("%d conexões, %d vendas cada, %d produtos e %d clientes em comum:\n", kEstacoes, kVendasPorEstacao,
                kCompartilhados, kClientes);
    std::printf("  gravação: mediana %.1f ms, 95%% %.1f ms, pior %.1f ms\n", c.mediana, c.p95, c.pior);
    std::printf("  INSERTs simples: mediana %.1f ms, 95%% %.1f ms, pior %.1f ms\n", fc.mediana, fc.p95, fc.pior);
    std::printf("  razão: mediana %.1fx, 95%% %.1fx, pior %.1fx\n", c.mediana / fc.mediana, c.p95 / fc.p95,
                c.pior / fc.pior);
    if (!ImprimeAlvo(c, fc))
        saida = 1;
    return saida;
}
