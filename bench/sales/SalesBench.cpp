// SalesBench: the save of a counter sale (the checks, one document with its seller, transport, ten items with
// their stock movements, three payments, the receipt, and the finance triggers' receivables and settlements)
// among 100,000 products, beside its floor: the same rows by plain INSERTs. Then twenty workstations at once,
// each a thread with its own data module and connections, saving fifty such sales over thirty shared products
// and five customers, beside the floor of the same rows by plain INSERTs from twenty connections.
// Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/tests/kivo_modelo_banco"
//   build/bench/sales/kivo_sales_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// The closing note gives the median of the runs against the 20 ms a save must stay under, and the concurrent
// figures (median, 95th percentile, worst) against 1 s and 2 s.
#include "bench/BancoBench.h"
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
constexpr int kProdutos = 100000;
constexpr double kLimiteMs = 20.0;

constexpr int kEstacoes = 20;
constexpr int kVendasPorEstacao = 50;
constexpr int kCompartilhados = 30;
constexpr int kClientes = 5;
constexpr double kLimiteP95Ms = 1000.0;
constexpr double kLimitePiorMs = 2000.0;

std::vector<double> gTempos;
int gVendedor = 0, gCliente = 0, gEndereco = 0;
int gCaixa = 0;
std::vector<std::pair<int, int>> gClientes; // person, address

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
                     .arg(kProdutos));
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
    gClientes = {{gCliente, gEndereco}};
    for (int k = 1; k < kClientes; ++k)
    {
        const int p =
            c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES (:n, 'F') RETURNING id"),
                   {{QStringLiteral("n"), QStringLiteral("CLIENTE %1").arg(k)}})
                .rows[0][0]
                .toInt();
        gClientes.emplace_back(p, c.exec(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco) "
                                                        "VALUES (:p, 2001) RETURNING id"),
                                         {{QStringLiteral("p"), p}})
                                      .rows[0][0]
                                      .toInt());
    }
    gCaixa = c.exec(QStringLiteral("SELECT max(id) FROM caixa")).rows[0][0].toInt();
}

// A sale of ten items at 10.00 of the products `produtos` gives, paid 50 cash, 30 card and 20 on account.
TVenda MontaVenda(const std::function<int()> &produtos)
{
    TVenda venda;
    for (int k = 0; k < 10; ++k)
    {
        const int produto = produtos();
        TItemVenda i;
        i.id_produto = produto;
        i.pro_codigo = QString::number(produto - 100000);
        i.id_lote = produto;
        i.id_local = 1;
        i.id_empresa = 1;
        i.quantidade = 1;
        i.valor_unitario = 10;
        i.valor_total = ValorLinha(1, 10);
        i.id_lista = 1;
        i.ordem = k + 1;
        venda.itens << i;
    }
    for (auto [tipo, valor] : {std::pair{1, "50.00"}, std::pair{3, "30.00"}, std::pair{2, "20.00"}})
    {
        TParcelaVenda p;
        p.id_empresa = 1;
        p.parcela = int(venda.parcelas.size()) + 1;
        p.id_tipo_pagamento = tipo;
        p.Vencimento = QDate::currentDate().addDays(tipo == 2 ? 30 : 0);
        p.Valor = Currency::fromText(valor);
        venda.parcelas << p;
    }
    return venda;
}

// The checks and the save of the window for the customer (person, address); the time it took in ms.
double Salva(TVenda &venda, std::pair<int, int> cliente)
{
    TCabecalhoVenda cab;
    cab.codigoCliente = QString::number(cliente.first);
    cab.idEndereco = cliente.second;
    cab.idVendedor = gVendedor;
    const auto inicio = std::chrono::steady_clock::now();
    venda.TotalizaVenda();
    TGravaVenda g(venda, cab);
    g.bSemEstoque = false;
    if (const std::optional<TRecusaVenda> r = g.Verifica())
        throw std::runtime_error(r->mensagem.toStdString());
    g.Grava();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// The floor: the rows one save writes (document, seller, transport, volume, ten items and their stock exits, the
// receipt, three payments, their receivables, two statement rows and two settlements), each by a plain INSERT,
// in one transaction; the document is written unconferred so that the posting triggers find nothing to do.
double InsereLinhas(TDBConnection &c, const std::function<int()> &produtos, std::pair<int, int> cliente)
{
    auto P = [](const char *n, const QVariant &v) { return TDBParam{QString::fromLatin1(n), v}; };
    auto id = [&](const QString &sql, const TDBParams &p) { return c.exec(sql, p).rows[0][0].toInt(); };
    const auto inicio = std::chrono::steady_clock::now();
    TDBTransaction tx(c);
    const int doc = id(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, "
                                      "doc_numero, doc_serie, doc_subtotal, doc_desconto, doc_total, doc_cancelado, "
                                      "doc_conferido, id_caixa_conferido) VALUES (gera_id('seq_documento_id'), 1, 1, "
                                      ":pe, 1, 1, 100, 0, 100, false, false, :cx) RETURNING id"),
                       {P("pe", cliente.second), P("cx", gCaixa)});
    c.exec(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                          "id_ti_tipo_atendimento) VALUES (:d, :v, 12001)"),
           {P("d", doc), P("v", gVendedor)});
    const int tra =
        id(QStringLiteral("INSERT INTO documento_transporte (id_documento, doc_tra_modfrete) VALUES (:d, 9) "
                          "RETURNING id"),
           {P("d", doc)});
    c.exec(QStringLiteral("INSERT INTO documento_transporte_volume (id_documento_transporte) VALUES (:t)"),
           {P("t", tra)});
    for (int k = 0; k < 10; ++k)
    {
        const int produto = produtos();
        const int item = id(QStringLiteral("INSERT INTO documento_produto (id_documento, id_produto, id_produto_lote, "
                                           "doc_pro_quantidade, doc_pro_custo_unitario, doc_pro_valor_unitario_bruto, "
                                           "doc_pro_desconto, doc_pro_valor_total, id_lista, doc_pro_order) VALUES "
                                           "(:d, :p, :p, 1, 1.5, 10, 0, 10, 1, :o) RETURNING id"),
                            {P("d", doc), P("p", produto), P("o", k + 1)});
        c.exec(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                              "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) "
                              "VALUES (:p, :p, 1, :i, 'S', 1, 'E')"),
               {P("p", produto), P("i", item)});
    }
    const int recibo = id(QStringLiteral("INSERT INTO recibo (rec_numero, rec_data) VALUES (1, CURRENT_DATE) "
                                         "RETURNING id"),
                          {});
    int seq = 0;
    for (auto [tipo, valor] : {std::pair{1, 50}, std::pair{3, 30}, std::pair{2, 20}})
    {
        const int par = id(QStringLiteral("INSERT INTO documento_parcela (id_documento, id_ti_tipo_parcela, "
                                          "id_tipo_pagamento, doc_par_valor, doc_par_vencimento, seq_parcela, "
                                          "id_recibo) VALUES (:d, 11001, :t, :v, CURRENT_DATE, :s, :r) RETURNING id"),
                           {P("d", doc), P("t", tipo), P("v", valor), P("s", ++seq), P("r", recibo)});
        QVariant extrato;
        if (tipo != 2)
            extrato = id(QStringLiteral("INSERT INTO extrato (id_tipo_pagamento, id_conta_banco, id_caixa, id_pessoa, "
                                        "id_recibo, ext_tipo_movimento, ext_emissao, ext_valor, ext_conciliado) VALUES "
                                        "(:t, 1, :cx, :pe, :r, 'C', CURRENT_DATE, :v, CURRENT_DATE) RETURNING id"),
                         {P("t", tipo), P("cx", gCaixa), P("pe", cliente.first), P("r", recibo), P("v", valor)});
        const int rec = id(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                          "id_documento_parcela, id_extrato_origem, id_tipo_pagamento, rec_numero, "
                                          "rec_emissao, rec_valor, rec_vencimento, id_pessoa_endereco, "
                                          "rec_seq_parcela) VALUES (1, :pe, 101, :par, :ex, :t, '1/1', CURRENT_DATE, "
                                          ":v, CURRENT_DATE, :en, :s) RETURNING id"),
                           {P("pe", cliente.first), P("par", par), P("ex", extrato), P("t", tipo), P("v", valor),
                            P("en", cliente.second), P("s", seq)});
        if (tipo != 2)
            c.exec(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, id_recibo, "
                                  "rec_apl_valor_capital, rec_apl_valor_capital_pago, rec_apl_data_quitacao) VALUES "
                                  "(:rec, 101, :ex, :r, :v, :v, CURRENT_DATE)"),
                   {P("rec", rec), P("ex", extrato), P("r", recibo), P("v", valor)});
    }
    tx.commit();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

struct TNumeros
{
    double mediana = 0, p95 = 0, pior = 0;
};

TNumeros Resume(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    if (t.empty())
        return {};
    return {t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 95 / 100)], t.back()};
}

// Twenty workstations at once, each running `trabalho` fifty times over the shared products; every time taken.
std::vector<double>
Concorrente(const std::function<double(int estacao, int venda, const std::function<int()> &)> &trabalho)
{
    std::vector<double> tempos;
    std::mutex trava;
    std::latch prontas(kEstacoes);
    std::vector<std::thread> threads;
    for (int e = 0; e < kEstacoes; ++e)
        threads.emplace_back([&, e] {
            int proximo = e * 7;
            // Ten of the thirty shared products per sale, a different run for each workstation and sale.
            const std::function<int()> produtos = [&] { return 100001 + (proximo++ * 11) % kCompartilhados; };
            std::vector<double> meus;
            bool chegou = false;
            try
            {
                for (int v = -1; v < kVendasPorEstacao; ++v)
                {
                    if (v == 0)
                    {
                        chegou = true;
                        prontas.arrive_and_wait();
                    }
                    const double ms = trabalho(e, v, produtos);
                    if (v >= 0)
                        meus.push_back(ms);
                }
            }
            catch (const std::exception &x)
            {
                std::fprintf(stderr, "estação %d: %s\n", e, x.what());
                if (!chegou)
                    prontas.count_down();
            }
            std::lock_guard<std::mutex> l(trava);
            tempos.insert(tempos.end(), meus.begin(), meus.end());
        });
    for (std::thread &t : threads)
        t.join();
    return tempos;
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
            gTempos.push_back(Salva(venda, {gCliente, gEndereco}));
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
    int saida = ExecutaBench(argc, argv, gTempos, oQue.c_str(), kLimiteMs);

    // The floor of one sale alone: its rows by plain INSERTs, fifty times.
    std::vector<double> piso;
    int produto = 150001;
    const std::function<int()> produtos = [&] { return produto++; };
    for (int k = 0; k < 50; ++k)
        piso.push_back(InsereLinhas(*banco.conn, produtos, {gCliente, gEndereco}));
    const TNumeros s = Resume(gTempos), f = Resume(piso);
    std::printf("Uma venda sozinha: mediana %.1f ms; as mesmas linhas por INSERTs simples %.1f ms: %.1fx (alvo 3x)\n",
                s.mediana, f.mediana, s.mediana / f.mediana);

    // Twenty connections at once: the saves, each workstation with its own data module, then the floor. The
    // run before the first timed one of each workstation logs it in and warms its connections.
    std::mutex inicio;
    const std::vector<double> salvas = Concorrente([&](int e, int v, const std::function<int()> &p) {
        thread_local std::unique_ptr<TDM> modulo;
        if (v < 0)
        {
            std::lock_guard<std::mutex> l(inicio);
            modulo = std::make_unique<TDM>();
            modulo->bootstrap();
            modulo->ConfiguraUser(1, QStringLiteral("Administrador"));
            return 0.0;
        }
        TVenda venda = MontaVenda(p);
        const double ms = Salva(venda, gClientes[size_t(e + v) % gClientes.size()]);
        if (v == kVendasPorEstacao - 1)
            modulo.reset();
        return ms;
    });
    const std::vector<double> pisoConcorrente = Concorrente([&](int e, int v, const std::function<int()> &p) {
        thread_local std::unique_ptr<TDBConnection> c;
        if (v < 0)
        {
            c = TestConnection(QStringLiteral("piso"));
            return 0.0;
        }
        const double ms = InsereLinhas(*c, p, gClientes[size_t(e + v) % gClientes.size()]);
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
    std::printf("  gravação: mediana %.1f ms, 95%% %.1f ms (alvo %.0f ms), pior %.1f ms (alvo %.0f ms)\n", c.mediana,
                c.p95, kLimiteP95Ms, c.pior, kLimitePiorMs);
    std::printf("  INSERTs simples: mediana %.1f ms, 95%% %.1f ms, pior %.1f ms\n", fc.mediana, fc.p95, fc.pior);
    std::printf("  razão: mediana %.1fx, 95%% %.1fx, pior %.1fx\n", c.mediana / fc.mediana, c.p95 / fc.p95,
                c.pior / fc.pior);
    if (c.p95 >= kLimiteP95Ms || c.pior >= kLimitePiorMs)
        saida = 1;
    return saida;
}
