// VendaBench: what the counter-sale benchmarks share: the sale of ten items and three payments, its checks and
// save, the floor of its rows by plain INSERTs, twenty workstations at once and the figures of their times.
#pragma once

#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "sales/uGravaVenda.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace vendabench
{
// Twenty workstations of fifty sales each, over thirty products they all sell.
constexpr int kEstacoes = 20;
constexpr int kVendasPorEstacao = 50;
constexpr int kCompartilhados = 30;

// A workstation's data module, logged in as the master user; one at a time (`trava`), as the start-up is.
inline std::unique_ptr<TDM> ModuloDaEstacao(std::mutex &trava)
{
    std::lock_guard<std::mutex> l(trava);
    auto modulo = std::make_unique<TDM>();
    modulo->bootstrap();
    modulo->ConfiguraUser(1, QStringLiteral("Administrador"));
    return modulo;
}

// The people and cashbox the sales name.
struct TLoja
{
    int vendedor = 0;
    int caixa = 0;
    std::vector<std::pair<int, int>> clientes; // person, address
};

// A sale of `itens` items at 10.00 of the products `produtos` gives, each coded by `codigo`, paid by the kinds and
// amounts of `pagamentos` (1 cash, 2 on account, 3 card).
inline TVenda MontaVenda(const std::function<int()> &produtos, int itens, const std::function<QString(int)> &codigo,
                         const std::vector<std::pair<int, const char *>> &pagamentos)
{
    TVenda venda;
    for (int k = 0; k < itens; ++k)
    {
        const int produto = produtos();
        TItemVenda i;
        i.id_produto = produto;
        i.pro_codigo = codigo(produto);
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
    for (auto [tipo, valor] : pagamentos)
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

// A sale of ten items at 10.00 of the products `produtos` gives, paid 50 cash, 30 card and 20 on account.
inline TVenda MontaVenda(const std::function<int()> &produtos)
{
    return MontaVenda(produtos, 10, [](int produto) { return QString::number(produto - 100000); },
                      {{1, "50.00"}, {3, "30.00"}, {2, "20.00"}});
}

// The checks and the save of the window for the customer (person, address); the time it took in ms.
inline double Salva(TVenda &venda, const TLoja &loja, std::pair<int, int> cliente, bool nfce = false)
{
    TCabecalhoVenda cab;
    cab.codigoCliente = QString::number(cliente.first);
    cab.idEndereco = cliente.second;
    cab.idVendedor = loja.vendedor;
    cab.nfce = nfce;
    const auto inicio = std::chrono::steady_clock::now();
    venda.TotalizaVenda();
    TGravaVenda g(venda, cab);
    g.bSemEstoque = false;
    if (const std::optional<TRecusaVenda> r = g.Verifica())
        throw std::runtime_error(r->mensagem.toStdString());
    g.Grava();
    if (nfce && (!g.AposGravar() || !g.notasPendentes.isEmpty() || g.situacaoNotas.size() != 1))
        throw std::runtime_error(("NFC-e não gerada: " + g.notasPendentes.join(QLatin1Char(' '))).toStdString());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// The floor's numbering series, the plainest gapless form: a row per series advanced by an UPDATE, whose row lock
// holds the next taker until the commit, as the save's series do. The NFC-e's numbers begin at 900,001, beyond the
// program's.
enum TSeriePiso
{
    kSeriePisoNfce = 1,
    kSeriePisoDocumento = 2,
    kSeriePisoRecibo = 3
};

inline QString PisoSeriesSql()
{
    return QStringLiteral("CREATE TABLE piso_serie (id integer PRIMARY KEY, sequencia integer NOT NULL);"
                          "INSERT INTO piso_serie VALUES (1, 900000), (2, 0), (3, 0);");
}

inline int TomaNumeroPiso(TDBConnection &c, TSeriePiso serie)
{
    return c
        .exec(QStringLiteral("UPDATE piso_serie SET sequencia = sequencia + 1 WHERE id = :s RETURNING sequencia"),
              {{QStringLiteral("s"), int(serie)}})
        .rows[0][0]
        .toInt();
}

// The floor: the rows one save writes (document, seller, transport, volume, ten items and their stock exits, the
// receipt, three payments, their receivables, two statement rows and two settlements), each by a plain INSERT,
// in one transaction; the document is written unconferred so that the posting triggers find nothing to do. The
// numbers last, as the save takes them: the document's and the receipt's from their series, then written into
// the document, its receivables and the receipt.
inline double InsereLinhas(TDBConnection &c, const TLoja &loja, const std::function<int()> &produtos,
                           std::pair<int, int> cliente, const std::function<void(int documento)> &mais = {})
{
    auto P = [](const char *n, const QVariant &v) { return TDBParam{QString::fromLatin1(n), v}; };
    auto id = [&](const QString &sql, const TDBParams &p) { return c.exec(sql, p).rows[0][0].toInt(); };
    const auto inicio = std::chrono::steady_clock::now();
    TDBTransaction tx(c);
    const int doc = id(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, "
                                      "doc_numero, doc_serie, doc_subtotal, doc_desconto, doc_total, doc_cancelado, "
                                      "doc_conferido, id_caixa_conferido) VALUES (gera_id('seq_documento_id'), 1, 1, "
                                      ":pe, 1, 1, 100, 0, 100, false, false, :cx) RETURNING id"),
                       {P("pe", cliente.second), P("cx", loja.caixa)});
    c.exec(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                          "id_ti_tipo_atendimento) VALUES (:d, :v, 12001)"),
           {P("d", doc), P("v", loja.vendedor)});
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
    QStringList receberes;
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
                         {P("t", tipo), P("cx", loja.caixa), P("pe", cliente.first), P("r", recibo), P("v", valor)});
        const int rec = id(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                          "id_documento_parcela, id_extrato_origem, id_tipo_pagamento, rec_numero, "
                                          "rec_emissao, rec_valor, rec_vencimento, id_pessoa_endereco, "
                                          "rec_seq_parcela) VALUES (1, :pe, 101, :par, :ex, :t, '1/1', CURRENT_DATE, "
                                          ":v, CURRENT_DATE, :en, :s) RETURNING id"),
                           {P("pe", cliente.first), P("par", par), P("ex", extrato), P("t", tipo), P("v", valor),
                            P("en", cliente.second), P("s", seq)});
        receberes << QString::number(rec);
        if (tipo != 2)
            c.exec(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, id_recibo, "
                                  "rec_apl_valor_capital, rec_apl_valor_capital_pago, rec_apl_data_quitacao) VALUES "
                                  "(:rec, 101, :ex, :r, :v, :v, CURRENT_DATE)"),
                   {P("rec", rec), P("ex", extrato), P("r", recibo), P("v", valor)});
    }
    if (mais)
        mais(doc);
    const int numero = TomaNumeroPiso(c, kSeriePisoDocumento);
    c.exec(QStringLiteral("UPDATE documento SET doc_numero = :n WHERE id = :d"), {P("n", numero), P("d", doc)});
    c.exec(QStringLiteral("UPDATE receber SET rec_numero = CAST(:n AS text) || '/' || rec_seq_parcela WHERE id IN (%1)")
               .arg(receberes.join(QLatin1Char(','))),
           {P("n", numero)});
    c.exec(QStringLiteral("UPDATE recibo SET rec_numero = :n WHERE id = :r"),
           {P("n", TomaNumeroPiso(c, kSeriePisoRecibo)), P("r", recibo)});
    tx.commit();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

struct TNumeros
{
    double mediana = 0, p95 = 0, pior = 0;
};

inline TNumeros Resume(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    if (t.empty())
        return {};
    return {t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 95 / 100)], t.back()};
}

// The twenty workstations' target against the floor measured in the same run: the 95th percentile at most twice
// the plain writers'; the worst is shown beside the floor's worst. True when met.
constexpr double kRazaoP95 = 2.0;
inline bool ImprimeAlvo(const TNumeros &salvas, const TNumeros &piso)
{
    const double razao = salvas.p95 / piso.p95;
    const bool dentro = razao <= kRazaoP95;
    std::printf("  alvo: 95%% <= %.0fx o dos INSERTs simples (%.2fx; pior %.1f ms, %.2fx o pior do piso): %s\n",
                kRazaoP95, razao, salvas.pior, salvas.pior / piso.pior, dentro ? "dentro" : "ACIMA");
    return dentro;
}

// Twenty workstations at once, each running `trabalho` fifty times over the shared products; every time taken.
inline std::vector<double>
Concorrente(int estacoes, int vendas, int compartilhados,
            const std::function<double(int estacao, int venda, const std::function<int()> &)> &trabalho)
{
    std::vector<double> tempos;
    std::mutex trava;
    std::latch prontas(estacoes);
    std::vector<std::thread> threads;
    for (int e = 0; e < estacoes; ++e)
        threads.emplace_back([&, e] {
            int proximo = e * 7;
            // Ten of the thirty shared products per sale, a different run for each workstation and sale.
            const std::function<int()> produtos = [&] { return 100001 + (proximo++ * 11) % compartilhados; };
            std::vector<double> meus;
            bool chegou = false;
            try
            {
                for (int v = -1; v < vendas; ++v)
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

} // namespace vendabench
