// Barcode engine: what zint draws is decoded back by zxing-cpp, an independent reader.
#define ZX_USE_UTF8 1
#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include "devices/ZOVaBarCode.h"

namespace
{
// Grey image of the bars with a quiet zone of ten modules on each side.
std::string Decodificar(const TZOVaBarCodeRaster &R, ZXing::BarcodeFormat AFormato)
{
    const int margem = 40;
    const int w = R.Largura + 2 * margem, h = R.Altura + 2 * margem;
    // Every pixel starts white, so the loop below paints only the bars and the margin on all four
    // sides stays blank. The cast comes before the product, so the size is computed in size_t and
    // not in int.
    std::vector<uint8_t> lum(static_cast<size_t>(w) * h, 255);
    for (int y = 0; y < R.Altura; ++y)
        for (int x = 0; x < R.Largura; ++x)
            if (R.Bar(x, y))
                lum[static_cast<size_t>(y + margem) * w + x + margem] = 0;
    ZXing::DecodeHints dicas;
    // The reader may report this one symbology only. UPC-A, for one, is an EAN-13 with a leading
    // zero, and a free search could name it either way.
    dicas.setFormats(AFormato);
    dicas.setTryHarder(true);
    const auto r = ZXing::ReadBarcode({lum.data(), w, h, ZXing::ImageFormat::Lum}, dicas);
    // A symbol that cannot be read gives a text that no case expects, so the comparison fails and
    // shows it.
    return r.isValid() ? r.text() : std::string("(ilegível)");
}

}

TEST(TZOVaBarCodeEngine, DrawnSymbolsDecodeBack)
{
    struct Caso
    {
        const char *nome;
        TZOVaBarCodeTipo tipo;
        const char *texto;
        ZXing::BarcodeFormat formato;
        const char *lido;
    };
    // The text read back is kept apart from the text drawn because Codabar drops its start and
    // stop letters here: "A40156B" returns as "40156". For the first row, 20 + 3 * 15 = 65, so the
    // check digit is 5.
    const Caso casos[] = {
        {"EAN-13 (GS1 check digit 5)", btEAN13, "7891000012345", ZXing::BarcodeFormat::EAN13, "7891000012345"},
        {"EAN-8 (check digit 0)", btEAN8, "12345670", ZXing::BarcodeFormat::EAN8, "12345670"},
        {"UPC-A", btUPC_A, "036000291452", ZXing::BarcodeFormat::UPCA, "036000291452"},
        {"Code 128 B", btCode128B, "Kivo-128", ZXing::BarcodeFormat::Code128, "Kivo-128"},
        {"Code 39", btCode39, "ETIQUETA 39", ZXing::BarcodeFormat::Code39, "ETIQUETA 39"},
        {"Code 93", btCode93, "CODE93", ZXing::BarcodeFormat::Code93, "CODE93"},
        {"Interleaved 2 of 5", btInterleaved2of5, "12345678", ZXing::BarcodeFormat::ITF, "12345678"},
        {"Codabar", btCodabar, "A40156B", ZXing::BarcodeFormat::Codabar, "40156"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaBarCodeEngine e;
        e.setTyp(c.tipo);
        e.setModul(2);
        e.setText(c.texto);
        EXPECT_EQ(Decodificar(e.Desenhar(60), c.formato), c.lido);
    }
}

TEST(TZOVaBarCodeEngine, TextsTheSymbologyCannotEncodeAreRefused)
{
    struct Caso
    {
        const char *nome;
        TZOVaBarCodeTipo tipo;
        const char *texto;
    };
    const Caso casos[] = {
        {"EAN-13 with a wrong check digit", btEAN13, "7891000012346"},
        {"EAN-13 with 12 digits", btEAN13, "789100001234"},
        {"EAN-8 given 13 digits", btEAN8, "7891000012345"},
        {"letters in EAN-13", btEAN13, "78910000A2345"},
        {"Code 128 C with an odd count", btCode128C, "12345"},
        {"lower case in Code 39", btCode39, "abc"},
        {"empty text", btCode128B, ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaBarCodeEngine e;
        e.setTyp(c.tipo);
        e.setText(c.texto);
        // Only the drawing may throw. setText stands outside the check, so an exception raised
        // there would fail the test.
        EXPECT_THROW(e.Desenhar(), EZOVaBarCode);
    }
}
