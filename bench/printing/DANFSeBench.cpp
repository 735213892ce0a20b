// DANFSeBench.cpp - one NFS-e with five service items on the delivered DANFSe template (one A4 page): data sets
// filled, template loaded, page prepared and written to a PDF in a temporary folder. Run the Release build on one
// quiet core: QT_QPA_PLATFORM=offscreen taskset -c 2 bench/printing/kivo_danfse_bench
// Pass a folder as the only argument to keep one PDF there for a look.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "printing/nfse/ZOVaNFSeDANFSeFR.h"

namespace
{

void Preencher(TNFSe &n)
{
    n.Numero = "2024000123";
    n.IdentificacaoRps.Numero = "123";
    n.IdentificacaoRps.Serie = "A";
    n.CodigoVerificacao = "X7K2-PQ9M";
    n.DataEmissao = EncodeDateTime(2024, 5, 2, 14, 30, 0, 0);
    n.Competencia = "05/2024";
    n.Producao = snNao;
    n.PrestadorServico.RazaoSocial = "OFICINA DE SISTEMAS LTDA";
    n.PrestadorServico.IdentificacaoPrestador.Cnpj = "11222333000181";
    n.PrestadorServico.Endereco.Endereco = "RUA DAS FLORES";
    n.PrestadorServico.Endereco.Numero = "10";
    n.PrestadorServico.Endereco.CEP = "01310100";
    n.PrestadorServico.Endereco.xMunicipio = "Sao Paulo/SP";
    n.Tomador.RazaoSocial = "EMPRESA COMPRADORA SA";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
    n.Servico.ItemListaServico = "107";
    n.Servico.xItemListaServico = CodigoToDesc("107");
    n.Servico.Discriminacao = "Suporte mensal|Atendimento remoto e presencial";
    n.Servico.CodigoMunicipio = "3550308";
    n.Servico.MunicipioIncidencia = 3550308;
    n.Servico.Valores.ValorServicos = Currency::fromDouble(5000);
    n.Servico.Valores.BaseCalculo = Currency::fromDouble(5000);
    n.Servico.Valores.Aliquota = 2;
    n.Servico.Valores.ValorIss = Currency::fromDouble(100);
    for (int i = 0; i < 5; ++i)
    {
        TItemServicoCollectionItem &it = n.Servico.ItemServico.New();
        it.Descricao = "HORA TECNICA " + std::to_string(i + 1);
        it.Quantidade = Currency::fromDouble(10);
        it.ValorUnitario = Currency::fromDouble(100);
        it.ValorTotal = Currency::fromDouble(1000);
        it.Aliquota = 2;
    }
}

QString gPastaMostra;

void BM_DANFSeUmaPagina(benchmark::State &state)
{
    QTemporaryDir dir;
    TConfiguracoesNFSe cfg;
    TListaNFSeDANFSe lista(cfg);
    TNFSe n;
    Preencher(n);
    lista.Notas = {&n};
    TZOVaNFSeDANFSeFR d;
    d.setZOVaNFSe(&lista);
    d.FastFile = ModeloDANFSe().toStdString();
    d.setPathPDF((gPastaMostra.isEmpty() ? dir.path() : gPastaMostra).toStdString());
    for (auto _ : state)
        d.ImprimirDANFSePDF(&n);
    if (d.frxReport().prepared().pages.size() != 1)
        state.SkipWithError("o DANFSe não coube numa página");
}
BENCHMARK(BM_DANFSeUmaPagina)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        gPastaMostra = QString::fromLocal8Bit(argv[1]);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
