// ZOVaDFeReportTest.cpp - the document report base: PDF folder and name, setters, number texts, QR picture.
#include "printing/ZOVaDFeReport.h"

#include <QCoreApplication>
// Must stand before the ZXing header: with it, Result::text() gives a UTF-8 std::string, which
// DecodificarQR returns as it is, and not a wide string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace
{

TEST(TZOVaDFeReport, PathPDFWithFileNameSplitsFolderAndName)
{
    TZOVaDFeReport r;
    // The blanks at both ends are dropped, and "doc.pdf" counts as a file name because it has an
    // extension.
    r.setPathPDF("  /x/Notas/doc.pdf ");
    EXPECT_EQ(r.PathPDF(), "/x/Notas/");
    EXPECT_EQ(r.NomeDocumento(), "doc.pdf");
    // The last part has no extension, so all of it becomes the folder, gets its closing slash, and
    // leaves the name from the first call alone.
    r.setPathPDF("/x/Outra");
    EXPECT_EQ(r.PathPDF(), "/x/Outra/") << "a folder without extension is a folder";
    EXPECT_EQ(r.NomeDocumento(), "doc.pdf");
}

TEST(TZOVaDFeReport, NomeDocumentoRules)
{
    struct Caso
    {
        const char *nome, *valor, *pasta, *documento;
    } casos[] = {
        {"extension added", "nota", "", "nota.pdf"},
        {"own extension kept", "nota.txt", "", "nota.txt"},
        {"folder moves to PathPDF", "/y/nota", "/y/", "nota.pdf"},
        {"empty keeps the previous name", "", "", "anterior.pdf"},
        {"folder only keeps the previous name", "/z/", "/z/", "anterior.pdf"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaDFeReport r;
        // Stored as "anterior.pdf", the value the rows that keep the previous name expect to find
        // again.
        r.setNomeDocumento("anterior");
        r.setNomeDocumento(c.valor);
        EXPECT_EQ(r.NomeDocumento(), c.documento);
        // Rows with an empty folder skip this check: no folder was set there, so PathPDF() would
        // answer with its default.
        if (*c.pasta)
        {
            EXPECT_EQ(r.PathPDF(), c.pasta);
        }
    }
}

TEST(TZOVaDFeReport, PathPDFNeverSetIsThePdfFolderBesideTheProgram)
{
    TZOVaDFeReport r;
    EXPECT_EQ(r.PathPDF(), QCoreApplication::applicationDirPath().toStdString() + "/pdf/");
}

class ComSeparador : public TZOVaDFeReport
{
public:
    // Returns the base with the digits and no closing slash; the slash expected below is added by
    // PathPDF().
    std::string GetSeparadorPathPDF(const std::string &base) const override { return base + "12345678000195"; }
};

TEST(TZOVaDFeReport, SeparadorAppliesOnlyWhenAsked)
{
    ComSeparador r;
    r.setPathPDF("/x/");
    EXPECT_EQ(r.PathPDF(), "/x/");
    // The flag counts when PathPDF() is called, not when the folder is set: the same stored "/x/"
    // gives both results.
    r.UsaSeparadorPathPDF = true;
    EXPECT_EQ(r.PathPDF(), "/x/12345678000195/");
}

TEST(TZOVaDFeReport, SettersClampOrIgnore)
{
    TZOVaDFeReport r;
    r.setNumCopias(3);
    // A negative count is ignored and the 3 stays, while zero is a valid count and is stored.
    r.setNumCopias(-1);
    EXPECT_EQ(r.NumCopias(), 3);
    r.setNumCopias(0);
    EXPECT_EQ(r.NumCopias(), 0);
    // Out-of-range decimals are clamped, not ignored: quantity to 0..4 (7 becomes 4), unit price
    // to 0..10 (12 becomes 10).
    r.CasasDecimais.setqCom(7);
    r.CasasDecimais.setvUnCom(12);
    EXPECT_EQ(r.CasasDecimais.qCom(), 4);
    EXPECT_EQ(r.CasasDecimais.vUnCom(), 10);
    r.CasasDecimais.setqCom(-2);
    r.CasasDecimais.setvUnCom(-2);
    EXPECT_EQ(r.CasasDecimais.qCom(), 0);
    EXPECT_EQ(r.CasasDecimais.vUnCom(), 0);
}

TEST(TZOVaDFeReport, NumberTexts)
{
    struct Caso
    {
        const char *nome;
        TDetFormato formato;
        int casas;
        const char *mascara;
        double valor;
        // Goes to the quantity alone. Unforced, 3 prints as "3" but 2.5 still as "2,50"; the unit
        // price shows its decimals in both cases.
        bool forcar;
        const char *quantidade, *unitario;
    } casos[] = {
        {"whole without forcing is plain", tdetInteger, 2, "", 3, false, "3", "3,00"},
        {"whole forced", tdetInteger, 2, "", 3, true, "3,00", "3,00"},
        {"fraction is never plain", tdetInteger, 2, "", 2.5, false, "2,50", "2,50"},
        {"mask with thousands", tdetMascara, 2, ",0.00", 9876.5, true, "9.876,50", "9.876,50"},
        {"no decimals rounds half away", tdetInteger, 0, "", 2.5, true, "3", "3"},
        {"four decimals", tdetInteger, 4, "", 1.23456, true, "1,2346", "1,2346"},
        {"negative whole stays plain", tdetInteger, 2, "", -4, false, "-4", "-4,00"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaDFeReport r;
        r.CasasDecimais.Formato = c.formato;
        r.CasasDecimais.setqCom(c.casas);
        r.CasasDecimais.setvUnCom(c.casas);
        r.CasasDecimais.MaskqCom = r.CasasDecimais.MaskvUnCom = c.mascara;
        EXPECT_EQ(r.FormatarQuantidade(c.valor, c.forcar), c.quantidade);
        EXPECT_EQ(r.FormatarValorUnitario(c.valor), c.unitario);
    }
}

ZXing::Result LerQR(const QImage &img)
{
    // Eight pixels per module and a wide white margin, as a printed picture would give the reader.
    QImage grande(img.width() * 8 + 64, img.height() * 8 + 64, QImage::Format_Grayscale8);
    grande.fill(255);
    // Dividing by 8 maps an 8 by 8 block to one source pixel, and the offset of 32 centres it. A
    // 23-pixel picture becomes 23 * 8 + 64 = 248 pixels wide.
    for (int y = 0; y < img.height() * 8; ++y)
        for (int x = 0; x < img.width() * 8; ++x)
            grande.setPixel(x + 32, y + 32, qGray(img.pixel(x / 8, y / 8)) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    return ZXing::ReadBarcode(
        {grande.constBits(), grande.width(), grande.height(), ZXing::ImageFormat::Lum, int(grande.bytesPerLine())},
        hints);
}

std::string DecodificarQR(const QImage &img)
{
    const auto res = LerQR(img);
    // A failed read gives an empty string, so the caller's comparison fails instead of the read
    // throwing.
    return res.isValid() ? res.text() : std::string();
}

// The symbol's data bytes as the reader found them.
std::string BytesQR(const QImage &img)
{
    const auto res = LerQR(img);
    return res.isValid() ? std::string(res.bytes().begin(), res.bytes().end()) : std::string();
}

TEST(PintarQRCode, OnePixelPerModuleWithOneQuietModule)
{
    QImage img;
    PintarQRCode("NFC-e", img, QStringConverter::Utf8); // fits a 21-module symbol at level L
    // 21 modules plus one quiet module on either side make 23.
    ASSERT_EQ(img.width(), 23);
    ASSERT_EQ(img.height(), 23);
    for (int i = 0; i < 23; ++i)
    {
        EXPECT_EQ(img.pixel(i, 0), qRgb(255, 255, 255));
        EXPECT_EQ(img.pixel(0, i), qRgb(255, 255, 255));
        EXPECT_EQ(img.pixel(i, 22), qRgb(255, 255, 255));
    }
    // The finder pattern's corner module sits right inside the quiet module.
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(DecodificarQR(img), "NFC-e");
}

TEST(PintarQRCode, TextTravelsAsUtf8)
{
    QImage img;
    const std::string texto = "https://www.sefaz.rs.gov.br/NFCE?p=4324|2|1|1|ção";
    PintarQRCode(texto, img, QStringConverter::Utf8);
    EXPECT_EQ(DecodificarQR(img), texto);
    // The text alone could hide a wrong encoding, since the reader converts it; the raw bytes show
    // what was really put in the symbol.
    EXPECT_EQ(BytesQR(img), texto) << "UTF-8 bytes and no byte-order mark in front";
}

TEST(PintarQRCode, TextTravelsInTheEncodingAsked)
{
    QImage img;
    PintarQRCode("ção", img, QStringConverter::Latin1);
    // One byte each for ç, ã and o, where UTF-8 would need five in all. The escape ends at "o",
    // which is no hexadecimal digit.
    EXPECT_EQ(BytesQR(img), std::string("\xE7\xE3o"));
}

} // namespace
