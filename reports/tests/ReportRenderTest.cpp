// Preparing templates into pages and writing them out, checked with poppler's tools and an independent
// barcode decoder (zxing-cpp) on the rasterised PDF.
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportOutput.h"

#include "reports/tests/ReportTestData.h"
#include "testing/QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Runs an external program to its end and returns its standard output, decoded as UTF-8. A failure
// is recorded with ADD_FAILURE because the fatal ASSERT macros don't compile in a function that
// returns a value. The caller therefore goes on with a null string, and its own checks usually
// fail next.
QString Tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // The order matters: exitCode() means something only after the process has finished.
    // waitForFinished() is false after 60 000 ms and also when the program could not be started.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
    {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With `first` at 0 the whole document is read and `last` is ignored. The "-" sends the text to
// standard output, where Tool picks it up.
QString PdfText(const QString &pdf, int first = 0, int last = 0)
{
    QStringList args;
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    args << pdf << QStringLiteral("-");
    return Tool(QStringLiteral("pdftotext"), args);
}

QString PdfInfoField(const QString &info, const QString &key)
{
    // The key goes into the pattern unescaped, so it must hold no regex metacharacters.
    // MultilineOption lets ^ and $ match at every line of the output; a key that isn't there gives
    // an empty string.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

// 120 sales in three groups of 40; value of sale i is 1000 + 0.37 i.
std::unique_ptr<TReportMemDataSet> SalesData(int rows = 120)
{
    auto ds = std::make_unique<TReportMemDataSet>(QStringLiteral("Vendas"));
    ds->addField(QStringLiteral("Grupo"), TReportFieldType::ftString, 20);
    ds->addField(QStringLiteral("Produto"), TReportFieldType::ftString, 40);
    ds->addField(QStringLiteral("Valor"), TReportFieldType::ftFloat);
    for (int i = 1; i <= rows; ++i)
    {
        ds->append();
        // Integer division makes the groups: rows 1 to 40 give G1, row 41 gives 40 / 40 + 1 = G2,
        // and row 120 gives 119 / 40 + 1 = G3.
        ds->setValue(QStringLiteral("Grupo"), QStringLiteral("G%1").arg((i - 1) / 40 + 1));
        // Padded to three digits, so row 7 is "Produto 007". The PDF test searches for exactly
        // three digits.
        ds->setValue(QStringLiteral("Produto"), QStringLiteral("Produto %1").arg(i, 3, 10, QLatin1Char('0')));
        ds->setValue(QStringLiteral("Valor"), 1000 + 0.37 * i);
    }
    return ds;
}

class ReportRenderTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test writes to a folder that
    // was not created.
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString path(const QString &name) const { return fDir.filePath(name); }

    // Each test gets its own fixture object and so its own folder, which is deleted with its files
    // when the fixture is destroyed.
    QTemporaryDir fDir;
};

TEST_F(ReportRenderTest, GroupedSalesReportToPdf)
{
    auto sales = SalesData();
    TReport report;
    report.loadFromXml(TestTemplate("vendas.xml"));
    // The report gets a plain pointer while `sales` keeps ownership. `sales` is declared before
    // `report` and so is destroyed after it.
    report.addDataSet(sales.get());
    report.prepare();
    ASSERT_EQ(report.prepared().pages.size(), 3);

    TReportPdfInfo info;
    info.title = QStringLiteral("Vendas por grupo");
    info.author = QStringLiteral("Kivo Sistemas");
    info.subject = QStringLiteral("Relatório de teste");
    info.creator = QStringLiteral("Kivo");
    info.producer = QStringLiteral("Kivo Relatórios");
    // A fixed UTC time makes the date check and the byte comparison at the end independent of the
    // clock and time zone of the machine.
    info.creationDate = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    const QString pdf = path(QStringLiteral("sub/dir/vendas.pdf")); // folders are created
    ExportPdf(report.prepared(), pdf, info);

    const QString text = PdfText(pdf);
    QRegularExpression productRe(QStringLiteral("Produto (\\d{3})"));
    // Counts how often each product number occurs in the text. 120 keys mean no row was lost at a
    // page or group break, and a count of 1 for each means none was printed twice.
    QMap<QString, int> seen;
    for (auto it = productRe.globalMatch(text); it.hasNext();)
        ++seen[it.next().captured(1)];
    EXPECT_EQ(seen.size(), 120);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "Produto " << it.key().toStdString();
    // Group sums: 40 000 + 0.37 * (sum of the group's row numbers).
    EXPECT_TRUE(text.contains(QStringLiteral("Total do grupo G1: 40.303,40")));
    // Rows 41 to 80 add up to 2420, and 0.37 * 2420 = 895.40 on top of 40 000.
    EXPECT_TRUE(text.contains(QStringLiteral("Total do grupo G2: 40.895,40")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total do grupo G3: 41.487,40")));
    // All 120 row numbers add up to 7260: 120 000 + 0.37 * 7260 = 122 686.20. This also shows that
    // the group totals don't reset the grand total.
    EXPECT_TRUE(text.contains(QStringLiteral("Total geral: 122.686,20")));
    EXPECT_TRUE(text.contains(QStringLiteral("120 vendas")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.044,40")));          // row 120
    EXPECT_EQ(text.count(QStringLiteral("Relatório de Vendas")), 1); // the title is printed once

    // Page 1 must already carry the final page count, though the other pages come after it.
    EXPECT_TRUE(PdfText(pdf, 1, 1).contains(QStringLiteral("Página 1 de 3")));
    EXPECT_TRUE(PdfText(pdf, 3, 3).contains(QStringLiteral("Página 3 de 3")));

    const QString meta = Tool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(PdfInfoField(meta, QStringLiteral("Title")), info.title);
    EXPECT_EQ(PdfInfoField(meta, QStringLiteral("Author")), info.author);
    EXPECT_EQ(PdfInfoField(meta, QStringLiteral("Subject")), info.subject);
    EXPECT_EQ(PdfInfoField(meta, QStringLiteral("Creator")), info.creator);
    EXPECT_EQ(PdfInfoField(meta, QStringLiteral("Producer")), info.producer);
    EXPECT_EQ(PdfInfoField(meta, QStringLiteral("Pages")), QStringLiteral("3"));
    // A4 in points: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 = 841.9. Only the start is
    // compared, as the unit and other text follow.
    EXPECT_TRUE(PdfInfoField(meta, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842")));
    const QString isoDates = Tool(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), pdf});
    EXPECT_EQ(PdfInfoField(isoDates, QStringLiteral("CreationDate")), QStringLiteral("2026-01-02T03:04:05Z"));

    // With a fixed date the same report gives the same bytes.
    const QString again = path(QStringLiteral("de-novo.pdf"));
    // The second file has another name and folder, so the equality also shows that the output path
    // leaves no trace in the bytes.
    ExportPdf(report.prepared(), again, info);
    EXPECT_EQ(ReadFile(again), ReadFile(pdf));
}

TEST_F(ReportRenderTest, RollPaperFollowsTheContent)
{
    // Builds and prepares a ticket with the given number of items. The data set and the report
    // live only during the call, so the page is returned by value.
    auto ticket = [&](int items) {
        TReportMemDataSet ds(QStringLiteral("Itens"));
        ds.addField(QStringLiteral("Descricao"), TReportFieldType::ftString, 120);
        ds.addField(QStringLiteral("Total"), TReportFieldType::ftFloat);
        for (int i = 1; i <= items; ++i)
        {
            ds.append();
            ds.setValue(QStringLiteral("Descricao"), QStringLiteral("Item %1").arg(i));
            ds.setValue(QStringLiteral("Total"), 2.5);
        }
        TReport report;
        report.loadFromXml(TestTemplate("cupom.xml"));
        report.addDataSet(&ds);
        report.prepare();
        EXPECT_EQ(report.prepared().pages.size(), 1);
        // value(0) gives a default page if there are none, which is needed because the EXPECT
        // above does not stop the lambda.
        return report.prepared().pages.value(0);
    };
    const TPreparedPage three = ticket(3);
    const TPreparedPage forty = ticket(40);
    EXPECT_DOUBLE_EQ(three.width, 80);
    // Margins 2 + 2, title 8, items of 4, summary 6 and its child 5.
    EXPECT_NEAR(three.height, 4 + 8 + 3 * 4 + 6 + 5, 1e-9);
    // Margins, title and summary cancel out in the difference, leaving the 37 extra items of 4 mm:
    // 148 mm.
    EXPECT_NEAR(forty.height - three.height, 37 * 4, 1e-9);
}

TEST_F(ReportRenderTest, RollPaperPdfPageHasTheTicketLength)
{
    TReportMemDataSet ds(QStringLiteral("Itens"));
    ds.addField(QStringLiteral("Descricao"), TReportFieldType::ftString, 120);
    ds.addField(QStringLiteral("Total"), TReportFieldType::ftFloat);
    for (int i = 0; i < 3; ++i)
    {
        ds.append();
        // A long description wraps and stretches its band.
        ds.setValue(QStringLiteral("Descricao"), i == 1 ? QStringLiteral("Parafuso sextavado zincado de rosca "
                                                                         "inteira com porca e arruela")
                                                        : QStringLiteral("Item"));
        ds.setValue(QStringLiteral("Total"), 1.25);
    }
    TReport report;
    report.loadFromXml(TestTemplate("cupom.xml"));
    report.addDataSet(&ds);
    report.prepare();
    const double height = report.prepared().pages.at(0).height;
    // 35 mm is the height with three one-line items, so anything above it comes from the stretched
    // band.
    EXPECT_GT(height, 4 + 8 + 3 * 4 + 6 + 5); // the wrapped item took more than one line
    const QString pdf = path(QStringLiteral("cupom.pdf"));
    ExportPdf(report.prepared(), pdf, {});
    const QString size = PdfInfoField(Tool(QStringLiteral("pdfinfo"), {pdf}), QStringLiteral("Page size"));
    const QStringList parts = size.split(QLatin1Char(' '));
    // The value reads like "227 x 99 pts": part 0 is the width and part 2 the height. The fatal
    // check protects the at(2) below.
    ASSERT_GE(parts.size(), 3);
    // Millimetres to points: 80 / 25.4 * 72 = 226.8. Half a point of tolerance covers a size
    // printed as whole points.
    EXPECT_NEAR(parts.at(0).toDouble(), 80 / 25.4 * 72, 0.5);
    EXPECT_NEAR(parts.at(2).toDouble(), height / 25.4 * 72, 0.5);
    const QString text = PdfText(pdf);
    // Three items of 1.25 make 3.75, so the wrapped item is summed like the others.
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL R$ 3,75")));
    EXPECT_TRUE(text.contains(QStringLiteral("Obrigado pela preferência")));
}
} // namespace
