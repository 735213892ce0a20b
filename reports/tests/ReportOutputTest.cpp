// Output paths: page breaks, printing through a printer, direct print errors and the preview window.
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportOutput.h"

#include "testing/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace
{
// Each change of Grupo starts a page holding a 6 mm header, 5 mm rows and a footer at the bottom.
// Rows alone would never fill an A4 page here, so the page count depends on the group breaks. The
// footer's [TotalPages] can only be right on page 1 once the whole report has been laid out.
const char kGroupsPerPage[] = R"(<report name="g"><page paper="A4">
  <band type="groupHeader" name="GH" height="6" condition="D.Grupo" startNewPage="1">
    <text name="G" left="0" top="0" width="50" height="5">Grupo [D.Grupo]</text></band>
  <band type="masterData" name="M" dataset="D" height="5">
    <text name="N" left="0" top="0" width="50" height="5">[D.Nome]</text></band>
  <band type="pageFooter" name="PF" height="5">
    <text name="P" left="0" top="0" width="50" height="5">Pág. [Page]/[TotalPages]</text></band>
</page></report>)";

// Five rows in three runs of equal Grupo values: A holds n1 and n2, B holds n3, C holds n4 and n5.
// Equal values stand next to each other, so there are three groups and three pages. Many tests
// below rely on that count and on which name falls on which page.
std::unique_ptr<TReportMemDataSet> Groups()
{
    auto ds = std::make_unique<TReportMemDataSet>(QStringLiteral("D"));
    ds->addField(QStringLiteral("Grupo"), TReportFieldType::ftString, 10);
    ds->addField(QStringLiteral("Nome"), TReportFieldType::ftString, 10);
    for (const char *g : {"A", "A", "B", "C", "C"})
    {
        ds->append();
        ds->setValue(QStringLiteral("Grupo"), QLatin1String(g));
        // rowCount() is read after append(), so it already counts the new row and the names run
        // from n1 to n5.
        ds->setValue(QStringLiteral("Nome"), QStringLiteral("n%1").arg(ds->rowCount()));
    }
    return ds;
}

// Loads the grouped template, binds the rows and lays out the pages, in that order. The data set
// is passed by address, so callers declare it before the report: locals are destroyed in reverse
// order, and the rows outlive the report that points to them.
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
    // Three pages also means that the first group does not push out an empty page ahead of itself.
    // The assertion stops the test here on another count, before pages are read by index.
    ASSERT_EQ(report.prepared().pages.size(), 3);
    EXPECT_EQ(report.prepared().pageText(0), (QStringList{QStringLiteral("Grupo A"), QStringLiteral("n1"),
                                                          QStringLiteral("n2"), QStringLiteral("Pág. 1/3")}));
    EXPECT_EQ(report.prepared().pageText(2), (QStringList{QStringLiteral("Grupo C"), QStringLiteral("n4"),
                                                          QStringLiteral("n5"), QStringLiteral("Pág. 3/3")}));
    // The footer sits at the bottom of the printable area (297 - 10 - 10 - 5).
    const TPreparedItem &footer = report.prepared().pages.at(0).items.last();
    // Item positions are measured from the top of the printable area, not from the paper's edge:
    // 297 - 20 leaves 277 mm, and a 5 mm footer starts at 272. The footer is the page's last item
    // because it is emitted after the rows.
    EXPECT_NEAR(footer.rect.top(), 272, 1e-9);
}

TEST(ReportOutput, DetailRowsFollowTheirMaster)
{
    TReportMemDataSet notas(QStringLiteral("Notas"));
    notas.addField(QStringLiteral("id"), TReportFieldType::ftInteger);
    TReportMemDataSet itens(QStringLiteral("Itens"));
    itens.addField(QStringLiteral("id_nota"), TReportFieldType::ftInteger);
    itens.addField(QStringLiteral("xProd"), TReportFieldType::ftString, 20);
    for (int n : {1, 2})
    {
        notas.append();
        notas.setValue(QStringLiteral("id"), n);
    }
    // The details are deliberately out of master order. Nota 1 must pick only a1, Nota 2 must pick
    // b1 and b2 in the order they were added, and the row for 3, which has no master, must not be
    // printed at all.
    const std::pair<int, const char *> rows[] = {{2, "b1"}, {1, "a1"}, {2, "b2"}, {3, "órfão"}};
    for (const auto &[nota, prod] : rows)
    {
        itens.append();
        itens.setValue(QStringLiteral("id_nota"), nota);
        // The orphan's name has accented letters, so the bytes are decoded as UTF-8, unlike the
        // plain ASCII values in Groups().
        itens.setValue(QStringLiteral("xProd"), QString::fromUtf8(prod));
    }
    TReport report;
    report.loadFromXml(R"(<report><page>
      <band type="masterData" name="M" dataset="Notas" height="5">
        <text name="N" left="0" top="0" width="50" height="5">Nota [Notas.id]</text></band>
      <band type="detailData" name="D" dataset="Itens" height="5" masterField="id" detailField="id_nota" child="C">
        <text name="P" left="5" top="0" width="50" height="5">[Itens.xProd]</text></band>
      <band type="child" name="C" height="3"/>
    </page></report>)");
    report.addDataSet(&notas);
    report.addDataSet(&itens);
    report.prepare();
    EXPECT_EQ(report.prepared().pageText(0),
              (QStringList{QStringLiteral("Nota 1"), QStringLiteral("a1"), QStringLiteral("Nota 2"),
                           QStringLiteral("b1"), QStringLiteral("b2")}));
    // Each detail row is followed by its 3 mm child band: Nota 2 starts at 5 + 5 + 3.
    const auto &items = report.prepared().pages.at(0).items;
    // Five items for two masters and three details: the child band has a height but no objects, so
    // it moves what follows without adding an item. The index below needs this count to hold.
    ASSERT_EQ(items.size(), 5);
    // Item 2 is "Nota 2", after "Nota 1" and "a1". Without the child band it would start at 10 mm
    // instead of 13.
    EXPECT_NEAR(items.at(2).rect.top(), 13, 1e-9);
}

namespace
{
// The text of each page the grouped report prints through a PDF printer set to `copies` copies.
QStringList PaginasImpressas(int copies)
{
    QTemporaryDir dir;
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString out = dir.filePath(QStringLiteral("impresso.pdf"));
    printer.setOutputFileName(out);
    printer.setCopyCount(copies);
    // The PDF printer reports that it cannot repeat pages itself, so the copy count set above has
    // an effect only if PrintPrepared draws the pages again for each copy.
    EXPECT_FALSE(printer.supportsMultipleCopies());
    PrintPrepared(report.prepared(), printer);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    // Also fails when pdftotext cannot be started, so these tests need the command-line PDF tools
    // on the path.
    EXPECT_TRUE(p.waitForFinished(30000));
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. The next line drops it along with any page without text, which makes the result a list
    // of the pages that hold text.
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    paginas.removeIf([](const QString &t) { return t.trimmed().isEmpty(); });
    return paginas;
}
} // namespace

TEST(ReportOutput, PrintsThroughAPrinter)
{
    const QString text = PaginasImpressas(1).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Grupo B")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pág. 3/3")));
}

TEST(ReportOutput, AFilePrinterGetsEveryCopyAskedFor)
{
    // A file makes no copies of its own: two copies of the three pages are six pages, each copy in order.
    const QStringList paginas = PaginasImpressas(2);
    // The loop reads six entries by index, so another count has to end the test here.
    ASSERT_EQ(paginas.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Pág. %1/3").arg(i % 3 + 1))) << i << paginas[i].toStdString();
}

TEST(ReportOutput, PdfWithAPasswordOpensOnlyWithItAndOnlyPrints)
{
    QTemporaryDir dir;
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    // Runs a tool and returns its exit code with its standard output. The exit code matters here
    // because a refused password shows up there, while the text may simply be empty.
    const auto rodar = [](const QString &programa, const QStringList &args) {
        QProcess p;
        p.start(programa, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    };
    const QString aberto = dir.filePath(QStringLiteral("aberto.pdf"));
    const QString fechado = dir.filePath(QStringLiteral("fechado.pdf"));
    // Exported with default settings as the counterpart: it shows that encryption comes from the
    // password and is not applied to every PDF.
    ExportPdf(report.prepared(), aberto, {});
    TReportPdfInfo info;
    info.title = QStringLiteral("Boleto");
    // The password includes a non-ASCII letter, so the test also covers its encoding: what
    // ExportPdf stores must match what the tool receives on its command line.
    info.userPassword = QStringLiteral("São#1234");
    ExportPdf(report.prepared(), fechado, info);

    EXPECT_TRUE(rodar(QStringLiteral("pdfinfo"), {aberto}).second.contains(QRegularExpression("Encrypted:\\s+no")));
    // Without the password the file does not open; with it, it does, and permits printing alone.
    EXPECT_NE(rodar(QStringLiteral("pdfinfo"), {fechado}).first, 0);
    const auto [rc, infoTexto] = rodar(QStringLiteral("pdfinfo"), {QStringLiteral("-upw"), info.userPassword, fechado});
    EXPECT_EQ(rc, 0);
    // The pattern stops after addNotes:no, so the cipher that pdfinfo names later on the same line
    // is not tied down by the test.
    EXPECT_TRUE(infoTexto.contains(QRegularExpression("Encrypted:\\s+yes \\(print:yes copy:no change:no addNotes:no")))
        << infoTexto.toStdString();
    EXPECT_TRUE(infoTexto.contains(QRegularExpression("Title:\\s+Boleto"))) << infoTexto.toStdString();
    const auto [rcTexto, texto] =
        rodar(QStringLiteral("pdftotext"), {QStringLiteral("-upw"), info.userPassword, fechado, QStringLiteral("-")});
    EXPECT_EQ(rcTexto, 0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Grupo B")));
    // A wrong password must be refused just as a missing one is, which the earlier call without
    // -upw does not show.
    EXPECT_NE(rodar(QStringLiteral("pdftotext"),
                    {QStringLiteral("-upw"), QStringLiteral("errada"), fechado, QStringLiteral("-")})
                  .first,
              0);
}

// A PDF whose password cannot be applied is not left open at its path: it is removed and the error says why.
// The export's three switches: fonts, background fills and print-quality pictures each go into the file only when
// asked for.
TEST(ReportOutput, PdfSwitchesLeaveOutFontsFillsAndFullPictures)
{
    QTemporaryDir dir;
    // The prepared report is built by hand, without template or data, so each exported object is
    // known exactly: one filled text box and one picture.
    TPreparedReport report;
    TPreparedPage page;
    TPreparedItem texto;
    texto.kind = TPreparedItem::ikText;
    // The box is 40 mm high while its single line of text takes 6 mm, which leaves a wide area of
    // plain fill to sample a colour from.
    texto.rect = QRectF(10, 10, 100, 40);
    texto.fill = QColor(Qt::red);
    texto.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    texto.color = Qt::black;
    texto.lines = {QStringLiteral("Nota Fiscal")};
    texto.lineHeight = 6;
    page.items << texto;
    TPreparedItem figura;
    figura.kind = TPreparedItem::ikImage;
    figura.rect = QRectF(10, 100, 20, 20);
    // 1600 pixels over 20 mm is about 2032 dpi, far above screen resolution, so a reduced picture
    // is easily told from a full one. It is blue and lies below the text box, so it cannot be
    // mistaken for the red fill.
    figura.image = QImage(1600, 1600, QImage::Format_RGB32);
    figura.image.fill(Qt::blue);
    page.items << figura;
    report.pages << page;
    const auto rodar = [](const QString &programa, const QStringList &args) {
        QProcess p;
        p.start(programa, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    struct Caso
    {
        // The case name labels failures and also names the case's PDF and PNG, so it must be
        // unique in the table. Spaces in it are harmless because the tools get their arguments as
        // a list, not through a shell.
        const char *nome;
        // Each case after the first turns off one switch and leaves the others on, so a failed
        // check points to the switch responsible.
        bool fontes, fundo, impressao;
    } casos[] = {{"tudo", true, true, true},
                 {"sem fontes", false, true, true},
                 {"sem fundo", true, false, true},
                 {"para a tela", true, true, false}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A fresh object for each case, so no setting carries over from the one before.
        TReportPdfInfo info;
        info.embedFonts = c.fontes;
        info.background = c.fundo;
        info.printOptimized = c.impressao;
        const QString pdf = dir.filePath(QString::fromUtf8(c.nome) + QStringLiteral(".pdf"));
        ExportPdf(report, pdf, info);
        // pdffonts: two heading lines, then one line per font of the file.
        const QStringList fontes =
            rodar(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // More than two lines means at least one font is listed. With embedding off the file must
        // list none at all, not merely a font that is referenced without being embedded.
        EXPECT_EQ(fontes.size() > 2, c.fontes) << fontes.join(QLatin1Char('|')).toStdString();
        // With no font in the file the words are not stored as text either, so they cannot be
        // extracted. That is why the expected value is the same flag as for the font list.
        EXPECT_EQ(
            rodar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Nota Fiscal")),
            c.fontes);
        const QString png = dir.filePath(QString::fromUtf8(c.nome));
        // With -singlefile the tool adds .png to the given name and no page number, which is the
        // name opened below.
        rodar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("25"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), pdf, png});
        const QImage imagem(png + QStringLiteral(".png"));
        ASSERT_FALSE(imagem.isNull());
        // 25 dpi: the point 100 mm from the page's left edge and 45 from its top lies in the filled box, off its
        // text.
        const QColor ponto = imagem.pixelColor(int(100 / 25.4 * 25), int(45 / 25.4 * 25));
        // White paper is high in red as well, so green must also be low for the pixel to count as
        // filled. The limits leave room for small colour differences in rendering.
        EXPECT_EQ(ponto.red() > 200 && ponto.green() < 80, c.fundo) << ponto.name().toStdString();
        // pdfimages -list: two heading lines, then the picture with its width in the fourth column.
        const QStringList figuras = rodar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Exactly one picture in every case: neither the fill nor the text may be turned into an
        // image when a switch is off.
        ASSERT_EQ(figuras.size(), 3) << figuras.join(QLatin1Char('|')).toStdString();
        // simplified() collapses the padding between columns so that the split gives one entry per
        // column. value(3) yields an empty string if the column is absent, which becomes 0 and
        // fails the check instead of reading out of range.
        const int largura = figuras[2].simplified().split(QLatin1Char(' ')).value(3).toInt();
        // Screen quality brings the picture down to 96 dpi at its printed size: 20 / 25.4 * 96 is
        // 75.6, so 74 to 77 pixels pass.
        if (c.impressao)
            EXPECT_EQ(largura, 1600);
        else
            EXPECT_NEAR(largura, 20 / 25.4 * 96, 2);
    }
}

TEST(ReportOutput, PdfThatCannotBeEncryptedIsRemovedAndTheErrorTold)
{
    QTemporaryDir dir;
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    const QString fechado = dir.filePath(QStringLiteral("fechado.pdf"));
    // The encrypted copy is written beside the file first; a folder in its place makes the encryption fail.
    ASSERT_TRUE(QDir().mkpath(fechado + QStringLiteral(".senha")));
    TReportPdfInfo info;
    info.userPassword = QStringLiteral("São#1234");
    try
    {
        ExportPdf(report.prepared(), fechado, info);
        FAIL() << "an unprotected PDF was reported as written";
    }
    catch (const EReportError &e)
    {
        // Only part of the message is compared, which leaves room for a cause added after it.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("A senha do PDF não pôde ser aplicada.")))
            << e.what();
    }
    // The plain PDF is written before it is encrypted, so leaving it behind would put an
    // unprotected report where the caller asked for a protected one.
    EXPECT_FALSE(QFileInfo::exists(fechado));
}

TEST(ReportOutput, OnePictureFilePerPage)
{
    QTemporaryDir dir;
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    // The img folder does not exist beforehand, so the export has to create it. The last two
    // arguments ask for 50 dpi and shades of grey.
    const QStringList files =
        ExportPageImages(report.prepared(), dir.filePath(QStringLiteral("img/boleto.jpg")), "JPEG", 50, true);
    ASSERT_EQ(files.size(), 3);
    // The first page keeps the name asked for, and later pages get their number before the
    // extension, so page 3 becomes boleto_3.jpg.
    EXPECT_EQ(files.at(0), dir.filePath(QStringLiteral("img/boleto.jpg")));
    EXPECT_EQ(files.at(2), dir.filePath(QStringLiteral("img/boleto_3.jpg")));
    const QImage first(files.at(0));
    // 210 / 25.4 * 50 is 413.4 and 297 / 25.4 * 50 is 584.6. Rounding up keeps the page's last
    // fraction of a pixel inside the picture.
    EXPECT_EQ(first.size(), QSize(414, 585)); // A4 at 50 dpi, rounded up
    EXPECT_TRUE(first.isGrayscale());
}

TEST(ReportOutput, HtmlHoldsEveryPageAndLandscapeKeepsItsSize)
{
    QTemporaryDir dir;
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    const QString html = dir.filePath(QStringLiteral("boleto.html"));
    // The title has angle brackets to check that it is escaped before it goes into the page's
    // markup.
    ExportHtml(report.prepared(), html, QStringLiteral("Boleto <1>"), 30);
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text.count("<img "), 3);
    EXPECT_TRUE(text.contains("<title>Boleto &lt;1&gt;</title>"));
    // Skips the 7 characters of "base64,"; the data then runs to the quote that closes the
    // attribute. Decoding it shows that the pictures are embedded in the HTML itself and are not
    // links to other files.
    const int at = text.indexOf("base64,") + 7;
    const QImage first = QImage::fromData(QByteArray::fromBase64(text.mid(at, text.indexOf('"', at) - at)), "PNG");
    EXPECT_EQ(first.size(), QSize(249, 351)); // A4 at 30 dpi

    // The change is made on the template, so it reaches the pages only through another prepare(),
    // which reads the rows again and replaces the earlier result.
    report.reportTemplate().pages.at(0)->landscape = true;
    report.prepare();
    const QString pdf = dir.filePath(QStringLiteral("paisagem.pdf"));
    ExportPdf(report.prepared(), pdf, {});
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(p.waitForFinished(30000));
    // 297 mm is 841.9 points and 210 mm is 595.3. Width comes first, so a page left in portrait
    // would read 595 x 842 and fail.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("842 x 595 pts (A4)")));
}

TEST(ReportOutput, UnknownPrinterIsRefused)
{
    TPreparedReport prepared;
    // One blank page, so that the refusal comes from the printer's name and not from the report
    // being empty, which is an error of its own, as the last check shows.
    prepared.pages.resize(1);
    try
    {
        PrintPrepared(prepared, QStringLiteral("Impressora Que Nao Existe"), 2, QStringLiteral("doc"));
        ADD_FAILURE() << "printed";
    }
    catch (const EReportError &e)
    {
        // The whole message is compared, including the quoted name, so the user can see which
        // printer was not found.
        EXPECT_EQ(e.message(), QStringLiteral("Impressora \"Impressora Que Nao Existe\" não encontrada."));
    }
    EXPECT_THROW(ExportPdf(TPreparedReport(), QStringLiteral("/tmp/nada.pdf"), {}), EReportError);
}

TEST(ReportOutput, PreviewShowsEveryPageWithoutPageSetup)
{
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    // Only the window title is given; the other options keep their defaults. The report is
    // declared first and so outlives the preview built from its pages.
    TReportPreview preview(report.prepared(), {QStringLiteral("Grupos"), {}, {}, {}, {}, {}, {}, {}});
    preview.show();
    // Lets Qt handle the events queued by show(), so the window is laid out before its pages and
    // actions are examined.
    QApplication::processEvents();
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Grupos"));
    ASSERT_NE(preview.exportAction(), nullptr);
    EXPECT_TRUE(preview.exportAction()->isVisible());
    // Looks at the actions of all nested children and strips the mnemonic marker before comparing.
    // An action with that text may exist as long as it is hidden.
    for (QAction *a : preview.findChildren<QAction *>())
        EXPECT_FALSE(a->isVisible() && a->text().remove(QLatin1Char('&')) == QLatin1String("Page setup"));
    preview.close();
}

TEST(ReportOutput, PreviewFindsTheNextSheetHoldingTheText)
{
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    TReportPreview preview(report.prepared(), {QStringLiteral("Grupos"), {}, {}, {}, {}, {}, {}, {}});
    preview.show();
    QApplication::processEvents();
    ASSERT_NE(preview.findAction(), nullptr);
    EXPECT_TRUE(preview.findAction()->isVisible());
    // The same text again goes on from the current sheet; the last one holding it ends the search.
    for (int folha : {1, 2, 3})
    {
        EXPECT_TRUE(preview.findText(QStringLiteral("grupo")));
        EXPECT_EQ(preview.currentSheet(), folha);
    }
    // The search does not wrap round to sheet 1 after the last match.
    EXPECT_FALSE(preview.findText(QStringLiteral("grupo")));
    EXPECT_EQ(preview.currentSheet(), 3) << "a failed search stays where it was";
    // Another text starts from the first sheet.
    EXPECT_TRUE(preview.findText(QStringLiteral("Grupo B")));
    EXPECT_EQ(preview.currentSheet(), 2);
    EXPECT_TRUE(preview.findText(QStringLiteral("N1")));
    EXPECT_EQ(preview.currentSheet(), 1);
    EXPECT_FALSE(preview.findText(QStringLiteral("não está")));
    EXPECT_EQ(preview.currentSheet(), 1);
    preview.close();
}
} // namespace

namespace
{
// Makes pages with a size in millimetres and no items, which is enough to test the layout. Tests
// that need content add it afterwards.
TPreparedReport PaginasDe(const QVector<QSizeF> &tamanhos)
{
    TPreparedReport r;
    for (const QSizeF &t : tamanhos)
    {
        TPreparedPage p;
        p.width = t.width();
        p.height = t.height();
        r.pages << p;
    }
    return r;
}
} // namespace

// Print modes over A4 (paper 9): how many sheets, of which size, and where each page lands.
TEST(ReportOutput, PrintModesLayThePagesOnTheSheets)
{
    using M = TReportPrintMode;
    const QSizeF a4(210, 297);
    // Sheets and pages are in millimetres. The first two cases keep an 80 x 100 page on a sheet of
    // its own size: pmDefault ignores the chosen paper, and paper 0 means none was chosen, even
    // when joining is asked for.
    struct Caso
    {
        const char *nome;
        QVector<QSizeF> paginas;
        // In the scaling cases 105 x 148.5 doubles to fill A4, while the wide 420 x 297 page turns
        // the sheet to 297 x 210 and shrinks by 297 / 420, about 0.71.
        TReportSheet folha;
        // Each expected sheet has its size and its parts: page index from 0, offset and scale. A
        // 594 mm page splits into two sheets, the second drawing the same page at -297 so that its
        // lower half comes into view. When joining, two 100 mm pages stack at 0 and 100; a third
        // would end at 300, past 297, so it opens a new sheet.
        QVector<TPrintSheet> esperado;
    } casos[] = {
        {"own size", {{80, 100}}, {M::pmDefault, 9}, {{{80, 100}, {{0, {}, 1}}}}},
        {"no paper", {{80, 100}}, {M::pmJoin, 0}, {{{80, 100}, {{0, {}, 1}}}}},
        {"scale up", {{105, 148.5}}, {M::pmScale, 9}, {{a4, {{0, {}, 2}}}}},
        {"scale turns the sheet", {{420, 297}}, {M::pmScale, 9}, {{{297, 210}, {{0, {}, 297.0 / 420}}}}},
        {"split", {{210, 594}}, {M::pmSplit, 9}, {{a4, {{0, {}, 1}}}, {a4, {{0, {0, -297}, 1}}}}},
        {"join while they fit",
         {{80, 100}, {80, 100}, {80, 100}},
         {M::pmJoin, 9},
         {{a4, {{0, {}, 1}, {1, {0, 100}, 1}}}, {a4, {{2, {}, 1}}}}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const QVector<TPrintSheet> folhas = LayoutSheets(PaginasDe(c.paginas), c.folha);
        // The counts of sheets and, below, of parts are asserted before indexing, because the
        // loops read both lists at the same positions.
        ASSERT_EQ(folhas.size(), c.esperado.size());
        for (int f = 0; f < folhas.size(); ++f)
        {
            // Half a millimetre absorbs rounding when paper sizes are converted between units.
            EXPECT_NEAR(folhas[f].size.width(), c.esperado[f].size.width(), 0.5) << f;
            EXPECT_NEAR(folhas[f].size.height(), c.esperado[f].size.height(), 0.5) << f;
            ASSERT_EQ(folhas[f].parts.size(), c.esperado[f].parts.size()) << f;
            for (int k = 0; k < folhas[f].parts.size(); ++k)
            {
                EXPECT_EQ(folhas[f].parts[k].page, c.esperado[f].parts[k].page);
                EXPECT_NEAR(folhas[f].parts[k].offset.x(), c.esperado[f].parts[k].offset.x(), 0.5);
                EXPECT_NEAR(folhas[f].parts[k].offset.y(), c.esperado[f].parts[k].offset.y(), 0.5);
                EXPECT_NEAR(folhas[f].parts[k].scale, c.esperado[f].parts[k].scale, 0.01);
            }
        }
    }
}

// Three pages of 80 x 90 mm joined on A4 sheets by a PDF printer: the first two on one sheet, the third on the next.
TEST(ReportOutput, APrinterPrintsTheJoinedSheets)
{
    QTemporaryDir dir;
    // The first two pages take 180 mm. The third is 200 mm high and would end at 380, past A4's
    // 297, so it goes to a second sheet; another 90 mm page would still have fitted at 270.
    TPreparedReport report = PaginasDe({{80, 90}, {80, 90}, {80, 200}});
    const char *textos[] = {"Primeira", "Segunda", "Terceira"};
    for (int i = 0; i < 3; ++i)
    {
        TPreparedItem t;
        t.kind = TPreparedItem::ikText;
        t.rect = QRectF(5, 5, 60, 10);
        t.font = QFont(QStringLiteral("DejaVu Sans"), 10);
        t.color = Qt::black;
        t.lines = {QString::fromLatin1(textos[i])};
        t.lineHeight = 5;
        report.pages[i].items << t;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString out = dir.filePath(QStringLiteral("junto.pdf"));
    printer.setOutputFileName(out);
    PrintPrepared(report, printer, {TReportPrintMode::pmJoin, 9});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    QStringList folhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    folhas.removeIf([](const QString &t) { return t.trimmed().isEmpty(); });
    // Two pages with text, not three, shows that PrintPrepared applied the join layout to the real
    // output and not just to computed sheets.
    ASSERT_EQ(folhas.size(), 2) << folhas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(folhas[0].contains(QStringLiteral("Primeira")) && folhas[0].contains(QStringLiteral("Segunda")));
    EXPECT_TRUE(folhas[1].contains(QStringLiteral("Terceira")));
}

TEST(ReportOutput, PreviewTakesItsZoomCaptionsAndBorderIcons)
{
    auto ds = Groups();
    TReport report;
    Prepare(report, *ds);
    TReportPreview preview(report.prepared(), {QStringLiteral("Grupos"), {}, {}, {}, {}, {}, {}, {}});
    // The checks read Qt's own preview widget inside the window, so they see the effect of each
    // setting and not just a stored value.
    auto *w = preview.findChild<QPrintPreviewWidget *>();
    ASSERT_NE(w, nullptr);
    preview.setZoomMode(TReportZoomMode::zmWholePage);
    EXPECT_EQ(w->zoomMode(), QPrintPreviewWidget::FitInView);
    preview.setZoomMode(TReportZoomMode::zmPageWidth);
    EXPECT_EQ(w->zoomMode(), QPrintPreviewWidget::FitToWidth);
    preview.setZoomMode(TReportZoomMode::zmManyPages);
    // Many pages is a view mode in Qt, not a zoom mode, hence the different getter.
    EXPECT_EQ(w->viewMode(), QPrintPreviewWidget::AllPagesView);
    preview.setButtonCaptions(true);
    for (QToolBar *bar : preview.findChildren<QToolBar *>())
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    preview.setButtonCaptions(false);
    for (QToolBar *bar : preview.findChildren<QToolBar *>())
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The arguments stand for system menu, minimize, maximize and help, in that order. Alternating
    // values here, and the reverse pattern in the last call, show that each one drives its own
    // flag.
    preview.setBorderIcons(true, false, true, false);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(preview.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(preview.windowFlags() & Qt::WindowContextHelpButtonHint);
    // All off after some were on: the call has to clear flags set earlier, not only add new ones.
    preview.setBorderIcons(false, false, false, false);
    EXPECT_FALSE(preview.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
    preview.setBorderIcons(false, true, false, true);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowContextHelpButtonHint);
}
