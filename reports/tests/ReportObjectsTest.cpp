// Report objects on the page: barcodes and QR codes decoded back from the rasterised PDF, pictures, text
// wrapping and stretching, the before-print hook, the value callback and appended preparations.
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportOutput.h"

#include "reports/tests/ReportTestData.h"
#include "testing/QtPrinters.h"

#include <QBuffer>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

// Must stand before the ZXing header. It makes the result's text() a UTF-8 std::string, which
// Decode returns and the tests compare with plain literals.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace
{
// The page area of a rectangle given in mm from the paper's corner.
QImage Crop(const QImage &page, double dpi, const QRectF &mm)
{
    // An inch has 25.4 mm, so at 300 dpi one mm is about 11.8 pixels. toAlignedRect() then rounds
    // outwards, so no partly covered pixel is lost at the edge.
    const double s = dpi / 25.4;
    return page.copy(QRectF(mm.left() * s, mm.top() * s, mm.width() * s, mm.height() * s).toAlignedRect());
}

std::string Decode(const QImage &image, ZXing::BarcodeFormat format)
{
    // ZXing gets only a pointer to these pixels, so the image has to live until the read is done.
    // Grayscale8 has one byte per pixel, as Lum expects.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    // Only the asked symbology counts; a symbol of another kind is reported as not read.
    hints.setFormats(format);
    hints.setTryHarder(true);
    // QImage pads each row to a multiple of four bytes, so the row length is passed separately.
    // Without it, widths not divisible by four would be read skewed.
    const auto result = ZXing::ReadBarcode(
        {gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum, int(gray.bytesPerLine())}, hints);
    // The fallback text equals none of the expected values, so an unread symbol shows up plainly
    // in the failed comparison.
    return result.isValid() ? result.text() : std::string("<não lido>");
}

// The PDF page rasterised by poppler, independent of our own painter.
QImage Rasterise(const QString &pdf, const QString &prefix, int dpi)
{
    QProcess p;
    // Needs pdftoppm on the path. Only page 1 is drawn, and -singlefile keeps the page number out
    // of the file name, so with -gray the output is exactly prefix.pgm.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefix});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The checks above do not stop the function. If the tool failed, the image is null, and the
    // caller must test for that before cropping.
    return QImage(prefix + QStringLiteral(".pgm"));
}

// The length has to be even, because interleaved 2 of 5 encodes digits in pairs.
const char kBoleto[] = "23791234000000150003381260000123456700000000"; // 44 digits
const char kChave[] = "35240114200166000187550010000000071123456789";  // 44 digits
// The last digit is the check digit. The first twelve, weighted 1 and 3 in turn, sum to 36 + 99 =
// 135, and 5 more reaches the next multiple of ten.
const char kEan[] = "7891234567895";
const char kUrl[] = "https://www.fazenda.sp.gov.br/nfce/qrcode?p=35240114200166000187650010000000071123456789|2|1|1|"
                    "ABCDEF0123456789";

// The caller owns the data set, while the report is given a bare pointer, so the result must be
// kept until the report has been prepared. The single appended row stays current, so a later
// setValue() overwrites that row.
std::unique_ptr<TReportMemDataSet> CodesData()
{
    auto ds = std::make_unique<TReportMemDataSet>(QStringLiteral("Codigos"));
    for (const char *f : {"Barras", "Chave", "Ean", "Url"})
        ds->addField(QLatin1String(f), TReportFieldType::ftString, 1000);
    ds->append();
    ds->setValue(QStringLiteral("Barras"), QLatin1String(kBoleto));
    ds->setValue(QStringLiteral("Chave"), QLatin1String(kChave));
    ds->setValue(QStringLiteral("Ean"), QLatin1String(kEan));
    ds->setValue(QStringLiteral("Url"), QLatin1String(kUrl));
    return ds;
}

TEST(ReportObjects, BarcodesAndQrCodesDecodeFromThePdf)
{
    QTemporaryDir dir;
    auto codes = CodesData();
    TReport report;
    report.loadFromXml(TestTemplate("codigos.xml"));
    report.addDataSet(codes.get());
    // The program paints the second QR code as a one-pixel-per-module picture, as document prints do.
    report.OnBeforePrint = [](TReportComponent &c) {
        // The cast is unchecked and relies on the template using this name for a picture object.
        // Once image is set, it is what gets printed.
        if (c.name == QLatin1String("ImgQrCode"))
            static_cast<TReportPicture &>(c).image = QRCodeImage(QStringLiteral("Olá, NFC-e"));
    };
    report.prepare();
    const QString pdf = dir.filePath(QStringLiteral("codigos.pdf"));
    ExportPdf(report.prepared(), pdf, {});
    const int dpi = 300;
    const QImage page = Rasterise(pdf, dir.filePath(QStringLiteral("codigos")), dpi);
    // Has to stop the test here, because crops of a null image would only add five misleading
    // failures.
    ASSERT_FALSE(page.isNull());
    // Objects sit 10 mm in from the margins; crops leave a white quiet zone around each symbol.
    EXPECT_EQ(Decode(Crop(page, dpi, {15, 12, 113, 23}), ZXing::BarcodeFormat::ITF), kBoleto);
    // The crop boxes do not overlap, so each holds one symbol: the one above ends at 12 + 23 = 35
    // mm, and this one starts at 37.
    EXPECT_EQ(Decode(Crop(page, dpi, {15, 37, 120, 22}), ZXing::BarcodeFormat::Code128), kChave);
    EXPECT_EQ(Decode(Crop(page, dpi, {135, 37, 50, 30}), ZXing::BarcodeFormat::EAN13), kEan);
    EXPECT_EQ(Decode(Crop(page, dpi, {15, 62, 50, 50}), ZXing::BarcodeFormat::QRCode), kUrl);
    // The accented letter also checks that text goes into the symbol and comes back out as UTF-8.
    EXPECT_EQ(Decode(Crop(page, dpi, {85, 62, 50, 50}), ZXing::BarcodeFormat::QRCode), "Olá, NFC-e");
}

// The counts leave out the quiet zones. Code 128 gives 24 * 11 + 13 = 277. An interleaved digit
// has five elements, two of them wide, so 3 + 2 * 3 = 9 modules, and 44 digits with start and stop
// give 405. EAN-13 is 3 + 42 + 5 + 42 + 3 = 95.
TEST(ReportObjects, SymbolWidthsFollowTheSymbologies)
{
    // Code 128 (ISO/IEC 15417): 11 modules per symbol, 13 for the stop. A 44-digit key in code set C is
    // 22 data symbols + start + check; in set B it would take 44 data symbols (519 modules).
    EXPECT_EQ(BuildBarcode(TReportBarcodeType::bcCode128C, QLatin1String(kChave)).modules, 24 * 11 + 13);
    // Interleaved 2 of 5 with wide = 3 narrow: 9 modules per digit, start 4, stop 5.
    EXPECT_EQ(BuildBarcode(TReportBarcodeType::bcITF, QLatin1String(kBoleto)).modules, 44 * 9 + 4 + 5);
    // EAN-13: 95 modules.
    EXPECT_EQ(BuildBarcode(TReportBarcodeType::bcEAN13, QLatin1String(kEan)).modules, 95);
}

TEST(ReportObjects, QrCodePictureHasOnePixelPerModule)
{
    // A short text fits a version 1 symbol: 21 modules plus one quiet module on each side.
    const QImage img = QRCodeImage(QStringLiteral("abc"));
    EXPECT_EQ(img.size(), QSize(23, 23));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255)); // quiet zone
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 0));       // finder pattern corner
    // Scaling 23 pixels to 230 makes each module 10 by 10 pixels, since one pixel per module is
    // very little for a reader to work with.
    EXPECT_EQ(Decode(img.scaled(230, 230).copy(-20, -20, 270, 270), ZXing::BarcodeFormat::QRCode), "abc");
}

TEST(ReportObjects, BadBarcodeDataIsAPortugueseErrorNamingTheObject)
{
    auto codes = CodesData();
    // Replaces the good value in the one row that CodesData() appended. The last of three digits
    // would have no partner to interleave with.
    codes->setValue(QStringLiteral("Barras"), QStringLiteral("123")); // odd length
    TReport report;
    report.loadFromXml(TestTemplate("codigos.xml"));
    report.addDataSet(codes.get());
    try
    {
        report.prepare();
        ADD_FAILURE() << "no error";
    }
    catch (const EReportError &e)
    {
        // Only the start of the message is fixed: the object's name from the template, then the
        // kind of error. The detail after it may change.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro em \"Boleto\": Código de barras inválido")))
            << e.message().toStdString();
    }
    // A failed prepare must not leave a half-built page behind.
    EXPECT_TRUE(report.prepared().pages.isEmpty());
}

// A one-band template built in code for the smaller cases.
QByteArray OneBand(const QString &objects, const QString &bandAttrs = QString(), const QString &pageAttrs = QString())
{
    // The three-argument arg() fills all places in one pass, so a percent sign inside the objects
    // is not taken for a place to fill. The summary band serves as a marker: the top of its text
    // "fim" shows where the band under test ended.
    return QStringLiteral("<report><page paper=\"A4\" %3><band type=\"title\" name=\"B\" height=\"10\" %2>%1</band>"
                          "<band type=\"summary\" name=\"Depois\" height=\"5\"><text name=\"Fim\" left=\"0\" top=\"0\" "
                          "width=\"50\" height=\"5\">fim</text></band></page></report>")
        .arg(objects, bandAttrs, pageAttrs)
        .toUtf8();
}

// Matches the beginning of the first printed line only and returns the first hit, or null. The
// pointer leads into the page's own item list, so it must not be used after the report is prepared
// again.
const TPreparedItem *FindText(const TPreparedPage &page, const QString &firstLine)
{
    for (const TPreparedItem &i : page.items)
        if (i.kind == TPreparedItem::ikText && !i.lines.isEmpty() && i.lines.first().startsWith(firstLine))
            return &i;
    return nullptr;
}

TEST(ReportObjects, LineBreaksWrapAndStretchTheBand)
{
    TReport report;
    report.loadFromXml(OneBand(QStringLiteral("<text name=\"T\" left=\"0\" top=\"0\" width=\"60\" height=\"5\" "
                                              "stretch=\"1\">[Texto]</text>"),
                               QStringLiteral("stretch=\"1\"")));
    // Each of the three kinds of line break counts once. Reading \r\n as two breaks would put an
    // empty line between um and dois.
    report.setVariable(QStringLiteral("Texto"), QStringLiteral("um\r\ndois\rtrês\nquatro"));
    report.prepare();
    const TPreparedPage &page = report.prepared().pages.at(0);
    const TPreparedItem *t = FindText(page, QStringLiteral("um"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->lines, (QStringList{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três"),
                                     QStringLiteral("quatro")}));
    // The summary follows the band, stretched or not.
    const TPreparedItem *fim = FindText(page, QStringLiteral("fim"));
    ASSERT_NE(fim, nullptr);
    // The band never gets lower than its set 10 mm; it grows only if the text's bottom lies beyond
    // that.
    EXPECT_NEAR(fim->rect.top(), qMax(10.0, t->rect.bottom()), 1e-9);

    // Sixty words of seven letters with single spaces make 479 characters, far more than fits in a
    // width of 60 mm.
    const QString longText = QStringLiteral("palavra ").repeated(60).trimmed();
    report.setVariable(QStringLiteral("Texto"), longText);
    report.prepare();
    // Page and item are fetched again because the second prepare() replaced the pages the earlier
    // references pointed into.
    const TPreparedPage &page2 = report.prepared().pages.at(0);
    const TPreparedItem *t2 = FindText(page2, QStringLiteral("palavra"));
    ASSERT_NE(t2, nullptr) << report.prepared().pageText(0).join(QLatin1Char('|')).toStdString();
    EXPECT_GT(t2->lines.size(), 5);
    // Wrapping drops the space at each break, so joining the lines with one space must give back
    // the whole text.
    EXPECT_EQ(t2->lines.join(QLatin1Char(' ')), longText); // every word once, none lost
    // The text is now taller than the band's 10 mm, so the next check can compare with its bottom
    // directly, without qMax.
    EXPECT_GT(t2->rect.height(), 10);
    EXPECT_NEAR(FindText(page2, QStringLiteral("fim"))->rect.top(), t2->rect.bottom(), 1e-9);
}

TEST(ReportObjects, BeforePrintHookAndValueCallback)
{
    TReport report;
    report.loadFromXml(OneBand(QStringLiteral(
        "<text name=\"Segredo\" left=\"0\" top=\"0\" width=\"50\" height=\"5\">segredo</text>"
        "<text name=\"Oculto\" left=\"0\" top=\"5\" width=\"50\" height=\"5\" visible=\"0\">mostrado</text>"
        "<text name=\"Status\" left=\"60\" top=\"0\" width=\"50\" height=\"5\">[IIF(CANCELADO, 'CANCELADA', "
        "'OK')]</text>")));
    // Oculto starts with visible="0" in the template, so the hook must also be called for hidden
    // objects, or it could never switch them on.
    report.OnBeforePrint = [](TReportComponent &c) {
        if (c.name == QLatin1String("Segredo"))
            c.visible = false;
        if (c.name == QLatin1String("Oculto"))
            c.visible = true;
    };
    QStringList asked;
    report.OnGetValue = [&](const QString &name, QVariant &value) {
        asked << name;
        // Returning false tells the engine that the callback does not supply this name.
        if (name != QLatin1String("CANCELADO"))
            return false;
        value = true;
        return true;
    };
    report.prepare();
    const QStringList text = report.prepared().pageText(0);
    EXPECT_FALSE(text.contains(QStringLiteral("segredo")));
    EXPECT_TRUE(text.contains(QStringLiteral("mostrado")));
    EXPECT_TRUE(text.contains(QStringLiteral("CANCELADA")));
    // Exactly one question is expected: the IIF is evaluated once, and its quoted texts are not
    // asked for as names.
    EXPECT_EQ(asked, QStringList{QStringLiteral("CANCELADO")});

    // A band can be hidden too; without the callback the name is unknown.
    report.OnBeforePrint = [](TReportComponent &c) {
        if (c.name == QLatin1String("B"))
            c.visible = false;
    };
    report.prepare();
    // Hiding the band removes all its objects, leaving just the summary text.
    EXPECT_EQ(report.prepared().pageText(0), QStringList{QStringLiteral("fim")});
    report.OnGetValue = nullptr;
    // Band B has to print again, or its CANCELADO expression would not be reached and nothing
    // would throw.
    report.reportTemplate().findBand(QStringLiteral("B"))->visible = true;
    report.OnBeforePrint = nullptr;
    EXPECT_THROW(report.prepare(), EReportError);
}

TEST(ReportObjects, PictureFromBlobFieldVariableAndFile)
{
    QTemporaryDir dir;
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    // QBuffer writes straight into png, so the array holds the encoded image as soon as save()
    // returns.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString bmp = dir.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(blue.save(bmp, "BMP"));
    QImage green(10, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString jpg = dir.filePath(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(green.save(jpg, "JPEG", 100));

    TReportMemDataSet ds(QStringLiteral("Parametros"));
    ds.addField(QStringLiteral("LogoCarregado"), TReportFieldType::ftBlob);
    ds.addField(QStringLiteral("Imagem"), TReportFieldType::ftString, 256);
    ds.append();
    ds.setValue(QStringLiteral("LogoCarregado"), png);
    ds.setValue(QStringLiteral("Imagem"), jpg);
    TReport report;
    // The three sources differ in what value holds: A names a blob field, B a variable containing
    // a file path, and C an expression that yields a path. The zero margins make template
    // millimetres equal paper millimetres.
    report.loadFromXml(OneBand(
        QStringLiteral(
            "<picture name=\"A\" left=\"0\" top=\"0\" width=\"20\" height=\"10\" source=\"field\" "
            "value=\"Parametros.LogoCarregado\" mode=\"stretch\"/>"
            "<picture name=\"B\" left=\"30\" top=\"0\" width=\"10\" height=\"10\" source=\"variable\" value=\"Logo\"/>"
            "<picture name=\"C\" left=\"50\" top=\"0\" width=\"10\" height=\"10\" source=\"file\" "
            "value=\"[Parametros.Imagem]\"/>"),
        QString(), QStringLiteral("marginLeft=\"0\" marginTop=\"0\"")));
    report.addDataSet(&ds);
    report.setVariable(QStringLiteral("Logo"), bmp);
    report.prepare();
    // 254 / 25.4 = 10, so pixel positions are ten times the millimetres.
    const double dpi = 254; // 10 pixels per mm
    const QImage page = RenderPageImage(report.prepared().pages.at(0), dpi);
    // Each probe is the centre of its picture. A spans 0 to 20 mm, so x = 100 is its middle at 10
    // mm; B's is 35 mm and C's is 55 mm.
    EXPECT_EQ(QColor(page.pixel(100, 50)), QColor(Qt::red));
    EXPECT_EQ(QColor(page.pixel(350, 50)), QColor(Qt::blue));
    const QColor g(page.pixel(550, 50));
    // JPEG is lossy, so green is checked within limits, while the PNG and BMP pictures above must
    // match exactly.
    EXPECT_TRUE(g.green() > 200 && g.red() < 40 && g.blue() < 40) << g.name().toStdString();
}

TEST(ReportObjects, AppendedPreparationsAndMarginOverride)
{
    TReport report;
    report.loadFromXml(OneBand(QStringLiteral("<text name=\"P\" left=\"0\" top=\"0\" width=\"80\" height=\"5\">"
                                              "[Doc] - Página [Page] de [TotalPages]</text>")));
    report.setVariable(QStringLiteral("Doc"), QStringLiteral("Nota 1"));
    report.prepare();
    report.setVariable(QStringLiteral("Doc"), QStringLiteral("Nota 2"));
    // With false, the pages already prepared are kept and the new ones go after them.
    report.prepare(false);
    ASSERT_EQ(report.prepared().pages.size(), 2);
    EXPECT_TRUE(report.prepared().pageText(0).contains(QStringLiteral("Nota 1 - Página 1 de 1")));
    // Page numbers and totals belong to one preparation: the second document reads 1 de 1,
    // although it is the second page of the whole.
    EXPECT_TRUE(report.prepared().pageText(1).contains(QStringLiteral("Nota 2 - Página 1 de 1")));

    // The order is top, bottom, left, right, in mm, and it applies to the appended page as well as
    // the first.
    report.prepared().setMargins(8, 0, 6, 5.1);
    for (const TPreparedPage &p : report.prepared().pages)
    {
        EXPECT_DOUBLE_EQ(p.marginTop, 8);
        EXPECT_DOUBLE_EQ(p.marginBottom, 10); // 0 keeps the template's margin
        EXPECT_DOUBLE_EQ(p.marginLeft, 6);
        EXPECT_DOUBLE_EQ(p.marginRight, 5.1);
    }
    // Without the argument, prepare() starts afresh and drops the two earlier pages.
    report.prepare();
    EXPECT_EQ(report.prepared().pages.size(), 1);
}
} // namespace
