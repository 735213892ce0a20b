// PurchasesBench: the bulk import of the company's issued XML: 1,000 authorised NF-e of 10 items each (over a
// catalogue of 300 product codes, so the first files also create products and the rest find them), imported file
// by file into the NF-e mirror with one transaction each, beside its floor: reading the same files into the NF-e
// model alone. Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/purchases/kivo_purchases_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// A file at most five times its reading alone: the mirror's rows are the rest of the work.
#include "bench/BancoBench.h"
#include "purchases/tests/NotaFornecedorTeste.h"
#include "issuing/uImportacaoXml.h"
#include "purchases/uCadastrosImportacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kArquivos = 1000;
constexpr int kItens = 10;
constexpr int kCatalogo = 300;
constexpr double kRazaoMaxima = 5.0;

std::vector<double> gTempos, gPiso;
QStringList gArquivos;

void preenche(TDBConnection &c)
{
    // Company 1 is the certificate's company, in São Paulo, with its reference data.
    c.execScript(QStringLiteral(
        "INSERT INTO uf (id, uf_sigla, uf_nome) VALUES (35, 'SP', 'SAO PAULO'), (33, 'RJ', 'RIO DE JANEIRO') ON "
        "CONFLICT DO NOTHING;"
        "INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (3550308, 'SAO PAULO', '3550308', 35), "
        "(3304557, 'RIO DE JANEIRO', '3304557', 33) ON CONFLICT DO NOTHING;"
        "UPDATE empresa SET emp_cnpj = '11222333000181', id_cidade = 3550308 WHERE id = 1;"));
}

void geraArquivos(const QString &pasta)
{
    for (int n = 1; n <= kArquivos; ++n)
    {
        TNotaTeste nota;
        nota.producao = true;
        nota.nNF = n;
        nota.destCNPJ = "04252011000110";
        nota.itens.clear();
        for (int i = 0; i < kItens; ++i)
        {
            TItemNota item;
            item.cProd = "P" + std::to_string((n * kItens + i) % kCatalogo);
            item.xProd = "PRODUTO " + item.cProd;
            nota.itens.push_back(item);
        }
        const std::string xml = GeraNotaFornecedor(nota);
        const QString caminho = pasta + QStringLiteral("/nota%1.xml").arg(n, 4, 10, QLatin1Char('0'));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(xml.data(), qint64(xml.size()));
        gArquivos << caminho;
    }
}

void BM_ImportaArquivo(benchmark::State &state)
{
    TImportacaoXml importacao;
    importacao.Cadastros = CadastrosImportacao();
    int i = 0;
    for (auto _ : state)
    {
        const auto inicio = std::chrono::steady_clock::now();
        const TImportacaoXml::TResultado r = importacao.InsereXml(gArquivos[i++ % gArquivos.size()]);
        gTempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        if (r != TImportacaoXml::Importado)
            state.SkipWithError("arquivo não importado");
    }
}
BENCHMARK(BM_ImportaArquivo)->Iterations(kArquivos)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBancoBench banco;
    if (!IniciaBancoBench(banco, preenche))
        return 2;
    const QString pasta = banco.pasta.path() + QStringLiteral("/xml");
    QDir().mkpath(pasta);
    geraArquivos(pasta);
    const std::string oQue = "Importação de XML emitido: " + std::to_string(kArquivos) + " NF-e de " +
                             std::to_string(kItens) + " itens, por arquivo";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The floor: the same files read into the NF-e model, without the database.
    for (const QString &a : gArquivos)
    {
        QFile f(a);
        f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        const auto inicio = std::chrono::steady_clock::now();
        TZOVaNFe motor;
        motor.NotasFiscais().LoadFromString(std::string(b.constData(), std::size_t(b.size())));
        gPiso.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    }
    const int saida = JulgaPeloPiso(oQue.c_str(), gTempos, "leitura dos mesmos arquivos no modelo da NF-e, sem banco",
                                    gPiso, kRazaoMaxima);
    return saida;
}
