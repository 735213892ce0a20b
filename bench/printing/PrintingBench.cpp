// PrintingBench.cpp - a 10-item DANFCE on template 19 and a 100-item A4 DANFE on template 14, each loaded,
// prepared and written to a PDF in a temporary folder. Run the Release build on one quiet core:
// QT_QPA_PLATFORM=offscreen taskset -c 2 bench/printing/kivo_printing_bench
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "printing/ZOVaNFeDANFEFR.h"

namespace
{

std::string Template(const char *numero)
{
    QFile f(QStringLiteral(KIVO_RELATORIOS_DIR "/%1.xml").arg(QLatin1String(numero)));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

TNFe Nota(int modelo, int itens)
{
    TNFe n;
    n.infNFe.ID = "NFe35240512345678000195550010000000011000000010";
    n.infNFe.Versao = 4.00;
    n.Ide.modelo = modelo;
    n.Ide.cUF = 35;
    n.Ide.nNF = 1;
    n.Ide.dEmi = EncodeDateTime(2024, 5, 2, 10, 0, 0, 0);
    n.Emit.CNPJCPF = "12345678000195";
    n.Emit.xNome = "LOJA EXEMPLO LTDA";
    n.infNFeSupl.qrCode =
        "https://www.nfce.fazenda.sp.gov.br/qrcode?p=35240512345678000195550010000000011000000010|2|1|1|ABC";
    for (int i = 0; i < itens; ++i)
    {
        // A reference, so the fields land in the note's own item; a copy would leave that item
        // blank.
        TDetCollectionItem &d = n.Det.New();
        d.Prod.cProd = "P" + std::to_string(i + 1);
        d.Prod.xProd = "PRODUTO NUMERO " + std::to_string(i + 1);
        d.Prod.uCom = "UN";
        d.Prod.qCom = Currency(2);
        d.Prod.vUnCom = Currency(10);
        d.Prod.vProd = Currency(20);
    }
    // Matches the sum of the lines, each 2 x 10 = 20: 10 items give 200 and 100 items give 2000.
    // Changing the quantity or price above means changing the 20 here.
    n.Total.ICMSTot.vNF = Currency(20 * itens);
    n.procNFe.nProt = "135240000012345";
    n.procNFe.cStat = 100;
    return n;
}

// Works for any component offering FR(), setPathPDF() and ImprimirDANFEPDF(); the compiler checks
// this at each use, so the two need no common base here. The note is built once and every
// iteration prints the same object.
template <class Componente>
void Imprimir(benchmark::State &state, int modelo, int itens, const char *relatorio)
{
    QTemporaryDir dir;
    TNFe n = Nota(modelo, itens);
    Componente c;
    // FastFile receives the template's text, read once before the timed loop.
    c.FR().FastFile = Template(relatorio);
    c.setPathPDF(dir.path().toStdString());
    for (auto _ : state)
        c.ImprimirDANFEPDF(&n);
}

void BM_DANFCE10Itens(benchmark::State &state)
{
    Imprimir<TZOVaNFeDANFCEFR>(state, 65, 10, "19");
}
BENCHMARK(BM_DANFCE10Itens)->Unit(benchmark::kMillisecond);

void BM_DANFE100Itens(benchmark::State &state)
{
    // The model and the template number are passed separately and nothing here checks that they
    // agree, so change them together with the component type.
    Imprimir<TZOVaNFeDANFEFR>(state, 55, 100, "14");
}
BENCHMARK(BM_DANFE100Itens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Overrides any value from the environment, so a run never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
