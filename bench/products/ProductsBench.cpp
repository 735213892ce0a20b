// ProductsBench: the product save (checks, product, extension rows, prices in every principal list, CEST) of a
// new product among 20,000 products, with 2 stock places and 5 principal lists. Needs the throwaway cluster with
// the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/products/kivo_products_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// Beside it, the floor: the same rows (the product, its cost and data rows, its prices in the principal lists) by
// plain statements in one transaction; a save at most three times its floor.
#include "bench/BancoBench.h"
#include "products/unDmProduto.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kProdutos = 20000;
constexpr double kRazaoMaxima = 3.0;

std::unique_ptr<TdmProduto> gProdutos;
std::vector<double> gTempos, gPiso;
TDBConnection *gConn = nullptr;
int gTipo = 0;

void preenche(TDBConnection &c)
{
    // A second place and four more principal lists, then the products through their creation trigger (batch,
    // zero recounts at both places, a price row in each of the five lists).
    c.execScript(QStringLiteral("INSERT INTO local_produto (id_empresa, loc_pro_nome_local) VALUES (1, 'DEPOSITO');"
                                "INSERT INTO lista (id_empresa, lis_nome_lista, lis_principal) SELECT 1, 'LISTA ' || "
                                "g, true FROM generate_series(2, 5) g;"
                                "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, "
                                "id_genero_produto, id_tipo_produto) SELECT gera_id('seq_produto_id'), g::text, "
                                "'PRODUTO ' || md5(g::text), 1, 1, (SELECT min(id) FROM tipo_produto) FROM "
                                "generate_series(1, %1) g;"
                                "ANALYZE;")
                     .arg(kProdutos));
    gTipo = c.exec(QStringLiteral("SELECT min(id) FROM tipo_produto")).rows[0][0].toInt();
}

void BM_GravaProduto(benchmark::State &state)
{
    int codigo = kProdutos + 1;
    for (auto _ : state)
    {
        TProduto p;
        p.codigo = QString::number(codigo);
        p.descricao = QStringLiteral("NOVO PRODUTO %1").arg(codigo++);
        p.genero = QStringLiteral("1");
        p.tipoProduto = QString::number(gTipo);
        p.idUnidade = 1;
        p.idTipoTributo = 1;
        p.preco = 10;
        const auto inicio = std::chrono::steady_clock::now();
        const TRecusaProduto r = gProdutos->GravaProduto(p);
        gTempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        if (r.recusado())
        {
            state.SkipWithError(r.mensagem.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_GravaProduto)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PisoInsertsSimples(benchmark::State &state)
{
    int codigo = 2 * kProdutos + 1;
    for (auto _ : state)
    {
        const auto inicio = std::chrono::steady_clock::now();
        TDBTransaction tx(*gConn);
        const QVariant id = gConn->exec(QStringLiteral("SELECT gera_id('seq_produto_id')")).rows[0][0];
        const TDBParams p{{QStringLiteral("id"), id},
                          {QStringLiteral("c"), QString::number(codigo)},
                          {QStringLiteral("d"), QStringLiteral("NOVO PRODUTO %1").arg(codigo)},
                          {QStringLiteral("t"), gTipo}};
        ++codigo;
        gConn->exec(QStringLiteral("INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, "
                                   "id_genero_produto, id_tipo_produto, id_tipo_tributo, pro_ativo) VALUES (:id, :c, "
                                   ":d, 1, 1, :t, 1, true)"),
                    p);
        gConn->exec(QStringLiteral("INSERT INTO produto_custo (id, id_produto) VALUES "
                                   "(gera_id('seq_produto_custo_id'), :id)"),
                    p);
        gConn->exec(QStringLiteral("INSERT INTO produto_dado (id, id_produto, pro_dad_periodicidade_dias, "
                                   "pro_dad_quantidade_caixa) VALUES (gera_id('seq_produto_dado_id'), :id, 0, 1)"),
                    p);
        gConn->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 10, lis_pro_preco_minimo = 10 WHERE "
                                   "id_produto = :id"),
                    p);
        tx.commit();
        gPiso.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    }
}
BENCHMARK(BM_PisoInsertsSimples)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBancoBench banco;
    if (!IniciaBancoBench(banco, preenche))
        return 2;
    gProdutos = std::make_unique<TdmProduto>();
    gProdutos->Avisa = [](const QString &texto, const QString &, TMsg) {
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    };
    gConn = banco.conn.get();
    const int r = ExecutaBench(argc, argv, gTempos, "Gravação de produto: entre 20000 produtos, 2 locais e 5 listas",
                               gPiso, "as mesmas linhas por INSERTs simples", kRazaoMaxima);
    gProdutos.reset();
    return r;
}
