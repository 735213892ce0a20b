// SalesBench: the save of a counter sale (the checks, one document with its seller, transport, ten items with
// their stock movements, three payments, the receipt, and the finance triggers' receivables and settlements)
// among 100,000 products. Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/tests/kivo_modelo_banco"
//   build/bench/sales/kivo_sales_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// The closing note gives the median of the runs against the 20 ms a save must stay under.
#include "bench/BancoBench.h"
#include "sales/uGravaVenda.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kProdutos = 100000;
constexpr double kLimiteMs = 20.0;

std::vector<double> gTempos;
int gVendedor = 0, gCliente = 0, gEndereco = 0;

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
}

void BM_GravaVendaDezItensTresPagamentos(benchmark::State &state)
{
    int produto = 100001;
    for (auto _ : state)
    {
        TVenda venda;
        for (int k = 0; k < 10; ++k, produto = produto % (100000 + kProdutos) + 1)
        {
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
        TCabecalhoVenda cab;
        cab.codigoCliente = QString::number(gCliente);
        cab.idEndereco = gEndereco;
        cab.idVendedor = gVendedor;
        const auto inicio = std::chrono::steady_clock::now();
        venda.TotalizaVenda();
        TGravaVenda g(venda, cab);
        g.bSemEstoque = false;
        if (const std::optional<TRecusaVenda> r = g.Verifica())
        {
            state.SkipWithError(r->mensagem.toStdString().c_str());
            break;
        }
        g.Grava();
        gTempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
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
    return ExecutaBench(argc, argv, gTempos, oQue.c_str(), kLimiteMs);
}
