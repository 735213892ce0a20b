// DamdfeBench.cpp - a one-page road DAMDFE listing 10 NF-e on template 88, loaded, prepared and written to a PDF
// in a temporary folder. Run the Release build on one quiet core:
// QT_QPA_PLATFORM=offscreen taskset -c 2 bench/printing/kivo_damdfe_bench
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "printing/ZOVaMDFeDAMDFEFR.h"

using namespace pmdfe;

namespace
{

// Only the number varies at run time: the folder is a macro joined to the literal at compile time,
// so "88" gives 88.xml in it. Returns the file's text, not its path.
std::string Template(const char *numero)
{
    QFile f(QStringLiteral(KIVO_RELATORIOS_DIR "/%1.xml").arg(QLatin1String(numero)));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

void Preencher(TMDFe &m, int notas)
{
    // The 44 digits after MDFe repeat fields set below: 35, 2603 for March 2026, the issuer's
    // CNPJ, 58, 001 and 000000604. If one changes, this key and the one in qrCodMDFe must follow.
    m.infMDFe.Id = "MDFe35260311222333000181580010000006041135724681";
    m.infMDFe.versao = 3.0;
    m.Ide.cUF = 35;
    m.Ide.modelo = "58";
    m.Ide.serie = 1;
    m.Ide.nMDF = 604;
    m.Ide.modal = moRodoviario;
    m.Ide.tpEmit = teTranspCargaPropria;
    m.Ide.dhEmi = EncodeDateTime(2026, 3, 10, 9, 15, 0, 0);
    m.Ide.UFIni = "SP";
    m.Ide.UFFim = "PR";
    m.Ide.infMunCarrega.New().xMunCarrega = "SAO PAULO";
    m.emit.CNPJCPF = "11222333000181";
    m.emit.xNome = "EMPRESA TESTE LTDA";
    m.emit.enderEmit.xMun = "SAO PAULO";
    m.rodo.infANTT.RNTRC = "12345678";
    m.rodo.veicTracao.placa = "ABC1D23";
    m.rodo.veicTracao.UF = "PR";
    auto &c = m.rodo.veicTracao.condutor.New();
    c.xNome = "JOAO DA SILVA";
    c.CPF = "11144477735";
    auto &mun = m.infDoc.infMunDescarga.New();
    mun.cMunDescarga = 4106902;
    mun.xMunDescarga = "CURITIBA";
    // Each key has 44 digits: 30 fixed, four from 1000 + i, 10 fixed. Ten notes give 1000 to 1009;
    // beyond 9000 notes the keys would be a digit too long.
    for (int i = 0; i < notas; ++i)
        mun.infNFe.New().chNFe = "351901055704400001065500100000" + std::to_string(1000 + i) + "1000001230";
    m.tot.qNFe = notas;
    m.tot.vCarga = 15234.5;
    m.tot.qCarga = 1234.5;
    m.infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe="
                              "35260311222333000181580010000006041135724681&tpAmb=2";
    m.procMDFe.nProt = "141260000012345";
    m.procMDFe.cStat = 100;
}

void BM_DAMDFE10NFe(benchmark::State &state)
{
    // Removed with its PDFs when the function returns. All set-up stays ahead of the loop, so
    // reading the template from disk is not timed.
    QTemporaryDir dir;
    TMDFe m;
    Preencher(m, 10);
    TZOVaMDFeDAMDFEFR c;
    c.FastFile = Template("88");
    c.setPathPDF(dir.path().toStdString());
    for (auto _ : state)
        c.ImprimirDAMDFePDF(&m);
}
BENCHMARK(BM_DAMDFE10NFe)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede QGuiApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
