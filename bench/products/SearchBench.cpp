// SearchBench: the counter-sale product search by a description prefix among 100,000 products, each with a price
// row and a balance (one entry per product). Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/products/kivo_products_search_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// Beside it, the floor: the same products with their price and balance by one plain query; a search at most
// twice its floor.
#include "bench/BancoBench.h"
#include "products/unPesquisarProduto.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kProdutos = 100000;
constexpr double kRazaoMaxima = 2.0;

std::vector<double> gTempos, gPiso;
TDBConnection *gConn = nullptr;

void preenche(TDBConnection &c)
{
    // One product in a thousand is a "PARAFUSO ..."; the creation trigger gives each its batch, its recounts and
    // its price row in the principal list; one entry of stock each.
    c.execScript(QStringLiteral("INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, "
                                "id_genero_produto, id_tipo_produto, pro_cean) SELECT gera_id('seq_produto_id'), "
                                "g::text, CASE WHEN g % 1000 = 0 THEN 'PARAFUSO ' ELSE 'PRODUTO ' END || md5(g::text), "
                                "1, 1, (SELECT min(id) FROM tipo_produto), lpad(g::text, 13, '7') FROM "
                                "generate_series(1, %1) g;"
                                "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                                "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) SELECT "
                                "gera_id('seq_produto_movimento_id'), b.id_produto, b.id, (SELECT min(id) FROM "
                                "local_produto), 'E', 5, 'E' FROM produto_lote b;"
                                "ANALYZE;")
                     .arg(kProdutos));
}

void BM_PesquisaPrefixo(benchmark::State &state)
{
    TFiltroPesquisaProduto f;
    f.texto = QStringLiteral("PARAFUSO");
    f.campo = TCampoPesquisaProduto::Descricao;
    f.todosOsCampos = false;
    for (auto _ : state)
    {
        const auto inicio = std::chrono::steady_clock::now();
        const TDBResult r = TdfmPesquisarProduto::ConsultaProdutos(f);
        gTempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        if (r.rows.size() != kProdutos / 1000)
        {
            state.SkipWithError("número de produtos encontrados diferente do esperado");
            break;
        }
    }
}
BENCHMARK(BM_PesquisaPrefixo)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PisoConsultaSimples(benchmark::State &state)
{
    for (auto _ : state)
    {
        const auto inicio = std::chrono::steady_clock::now();
        const TDBResult r = gConn->exec(QStringLiteral(
            "SELECT p.id, p.pro_codigo, p.pro_descricao, lp.lis_pro_preco, (SELECT sum(CASE WHEN "
            "m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade END) FROM "
            "produto_movimento m WHERE m.id_produto = p.id) FROM produto p LEFT JOIN lista_produto lp ON "
            "lp.id_produto = p.id AND lp.id_lista = 1 WHERE p.pro_descricao LIKE 'PARAFUSO%' ORDER BY "
            "p.pro_descricao"));
        gPiso.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        if (r.rows.size() != kProdutos / 1000)
        {
            state.SkipWithError("número de produtos do piso diferente do esperado");
            break;
        }
    }
}
BENCHMARK(BM_PisoConsultaSimples)->Unit(benchmark::kMillisecond)->Iterations(30);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBancoBench banco;
    if (!IniciaBancoBench(banco, preenche))
        return 2;
    gConn = banco.conn.get();
    return ExecutaBench(argc, argv, gTempos, "Pesquisa de produto por prefixo: entre 100000 produtos com saldo", gPiso,
                        "os mesmos produtos por uma consulta simples", kRazaoMaxima);
}
