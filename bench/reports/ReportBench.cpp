// Preparing and exporting a 50-page grouped report (the sales template of the engine's tests).
#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
QByteArray SalesTemplate()
{
    // KIVO_BENCH_DATA has to be a string literal set by the build, since it is joined to the file
    // name at compile time.
    QFile f(QStringLiteral(KIVO_BENCH_DATA "/vendas.xml"));
    // qFatal ends the program, so a missing template never gets timed as an empty report.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("modelo de teste ausente");
    return f.readAll();
}

std::unique_ptr<TReportMemDataSet> Sales(int rows)
{
    auto ds = std::make_unique<TReportMemDataSet>(QStringLiteral("Vendas"));
    ds->addField(QStringLiteral("Grupo"), TReportFieldType::ftString, 20);
    ds->addField(QStringLiteral("Produto"), TReportFieldType::ftString, 40);
    ds->addField(QStringLiteral("Valor"), TReportFieldType::ftFloat);
    for (int i = 1; i <= rows; ++i)
    {
        ds->append();
        // Integer division starts a new group every 100 rows: rows 1 to 100 are G1, row 101 is G2,
        // and 2550 rows end in G26 with 50 rows.
        ds->setValue(QStringLiteral("Grupo"), QStringLiteral("G%1").arg((i - 1) / 100 + 1));
        ds->setValue(QStringLiteral("Produto"), QStringLiteral("Produto %1").arg(i));
        ds->setValue(QStringLiteral("Valor"), 1000 + 0.37 * i);
    }
    return ds;
}

// About 51 rows a page: 2 550 rows give 50 pages.
constexpr int kRows = 2550;

void BM_Prepare50Pages(benchmark::State &state)
{
    // Declared before the report, which is given only a raw pointer to it, so the data set is
    // destroyed after the report.
    auto ds = Sales(kRows);
    TReport report;
    report.loadFromXml(SalesTemplate());
    report.addDataSet(ds.get());
    for (auto _ : state)
    {
        report.prepare();
        benchmark::DoNotOptimize(report.prepared().pages.size());
    }
    state.counters["pages"] = double(report.prepared().pages.size());
}
BENCHMARK(BM_Prepare50Pages)->Unit(benchmark::kMillisecond);

void BM_PrepareAndExportPdf50Pages(benchmark::State &state)
{
    auto ds = Sales(kRows);
    TReport report;
    report.loadFromXml(SalesTemplate());
    report.addDataSet(ds.get());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
    // Each pass prepares again and rewrites the same PDF, so the export's own cost is this time
    // less that of BM_Prepare50Pages.
    for (auto _ : state)
    {
        report.prepare();
        ExportPdf(report.prepared(), pdf, {QStringLiteral("Vendas"), {}, {}, QStringLiteral("Kivo"), {}, {}, {}, {}});
    }
    state.counters["pages"] = double(report.prepared().pages.size());
}
BENCHMARK(BM_PrepareAndExportPdf50Pages)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while constructing the application, so this must come first for
    // the run to need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
