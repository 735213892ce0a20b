// Output paths: page breaks, printing through a printer, direct print errors and the preview window.
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportOutput.h"

#include "testing/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
const char kGroupsPerPage[] = R"(<report name="g"><page paper="A4">
  <band type="groupHeader" name="GH" height="6" condition="D.Grupo" startNewPage="1">
    <text name="G" left="0" top="0" width="50" height="5">Grupo [D.Grupo]</text></band>
  <band type="masterData" name="M" dataset="D" height="5">
    <text name="N" left="0" top="0" width="50" height="5">[D.Nome]</text></band>
  <band type="pageFooter" name="PF" height="5">
    <text name="P" left="0" top="0" width="50" height="5">Pág. [Page]/[TotalPages]</text></band>
</page></report>)";

std::unique_ptr<TReportMemDataSet> Groups()
{
    auto ds = std::make_unique<TReportMemDataSet>(QStringLiteral("D"));
    ds->addField(QStringLiteral("Grupo"), TReportFieldType::ftString, 10);
    ds->addField(QStringLiteral("Nome"), TReportFieldType::ftString, 10);
    for (const char *g : {"A", "A", "B", "C", "C"})
    {
        ds->append();
        ds->setValue(QStringLiteral("Grupo"), QLatin1String(g));
        ds->setValue(QStringLiteral("Nome"), QStringLiteral("n%1").arg(ds->rowCount()));
    }
    return ds;
}

void Prepare(TReport &report, const TReportMemDataSet &data)
{
    report.loadFromXml(kGroupsPerPage);
    report.addDataSet(&data);
    report.prepare();
}

TEST(ReportOutput, GroupStartingANewPage)
{
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    ASSERT_EQ(report.prepared().pages.size(), 3);
    EXPECT_EQ(report.prepared().pageText(0),
              (QStringList{QStringLiteral("Grupo A"), QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("Pág. 1/3")}));
    EXPECT_EQ(report.prepared().pageText(2),
              (QStringList{QStringLiteral("Grupo C"), QStringLiteral("n4"), QStringLiteral("n5"), QStringLiteral("Pág. 3/3")}));
    // The footer sits at the bottom of the printable area (297 - 10 - 10 - 5).
    const TPreparedItem &footer = report.prepared().pages.at(0).items.last();
    EXPECT_NEAR(footer.rect.top(), 272, 1e-9);
}

TEST(ReportOutput, PrintsThroughAPrinter)
{
    QTemporaryDir dir;
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString out = dir.filePath(QStringLiteral("impresso.pdf"));
    printer.setOutputFileName(out);
    PrintPrepared(report.prepared(), printer);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Grupo B")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pág. 3/3")));
}

TEST(ReportOutput, UnknownPrinterIsRefused)
{
    TPreparedReport prepared;
    prepared.pages.resize(1);
    try
    {
        PrintPrepared(prepared, QStringLiteral("Impressora Que Nao Existe"), 2, QStringLiteral("doc"));
        ADD_FAILURE() << "printed";
    }
    catch (const EReportError &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("Impressora \"Impressora Que Nao Existe\" não encontrada."));
    }
    EXPECT_THROW(ExportPdf(TPreparedReport(), QStringLiteral("/tmp/nada.pdf"), {}), EReportError);
}

TEST(ReportOutput, PreviewShowsEveryPageWithoutPageSetup)
{
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    TReportPreview preview(report.prepared(), {QStringLiteral("Grupos"), {}, {}, {}, {}, {}, {}});
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Grupos"));
    ASSERT_NE(preview.exportAction(), nullptr);
    EXPECT_TRUE(preview.exportAction()->isVisible());
    for (QAction *a : preview.findChildren<QAction *>())
        EXPECT_FALSE(a->isVisible() && a->text().remove(QLatin1Char('&')) == QLatin1String("Page setup"));
    preview.close();
}
} // namespace
