// CodigoBarrasSimboloTest.cpp - the 44 digits of real boletos drawn as interleaved 2 of 5 and decoded back.
//
// The symbol is drawn with zint (the suite's barcode renderer) and read with zxing-cpp, an independent decoder,
// so a barcode the engine assembles is one a bank's reader takes digit for digit.
#define ZX_USE_UTF8 1
#include <gtest/gtest.h>

#include <memory>

#include <ZXing/ReadBarcode.h>
#include <zint.h>

#include "ConferenciaBoleto.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

std::string DesenharELer(const std::string &digitos)
{
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
    s->symbology = BARCODE_C25INTER; // ITF as FEBRABAN prescribes for the boleto
    s->height = 50;
    s->scale = 2;
    s->show_hrt = 0;
    if (ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char *>(digitos.data()),
                                   int(digitos.size()), 0) >= ZINT_ERROR)
        return "zint: " + std::string(s->errtxt);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::ITF);
    hints.setTryHarder(true);
    const ZXing::Result r = ZXing::ReadBarcode(
        ZXing::ImageView(s->bitmap, s->bitmap_width, s->bitmap_height, ZXing::ImageFormat::RGB), hints);
    return r.isValid() ? r.text() : "nada lido";
}

} // namespace

TEST(CodigoBarrasSimbolo, DrawnBarcodesDecodeToTheirDigits)
{
    DOZErUrozor boleto{ZOVaCriarBancoClass};
    struct Caso
    {
        TZOVaTipoCobranca banco;
        const char *convenio, *carteira, *nossoNumero, *valor;
        const char *agencia = "2949", *conta = "6580";
        const char *codigoCedente = "";
    } casos[] = {{cobBradesco, "", "9", "2", "150.00"},
                 {cobBancoDoBrasil, "1207113", "18", "9000206", "40.00"},
                 {cobCaixaEconomica, "", "RG", "42", "150.00", "2949", "6580", "246810"},
                 {cobCaixaSicob, "", "SR", "123", "150.00", "2949", "6580", "87000789012"},
                 {cobSantander, "", "101", "123", "150.00", "2949", "6580", "5260965"},
                 {cobBancoob, "", "1", "3", "150.00", "2949", "6580", "987650"},
                 {cobBanrisul, "", "1", "25", "150.00", "2949", "6580", "9000150"},
                 // Banestes: the ASBACE key as free field.
                 {cobBanestes, "", "2", "00000012", "150.00", "123", "87654300"},
                 {cobItau, "", "109", "8", "150.00", "0057", "72403"},
                 {cobSicred, "", "1", "458", "150.00", "0710", "12345"},
                 {cobBancoMercantil, "", "01", "458", "150.00", "0415", "1234567"},
                 // Banco da Amazônia, both compositions.
                 {cobBancoDaAmazonia, "1234", "2", "123", "150.00", "123", "1234567"},
                 {cobBancoDaAmazonia, "1234", "1", "9876543", "150.00", "123", "1234567"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(int(c.banco));
        boleto.Banco().setTipoCobranca(c.banco);
        boleto.Cedente().Convenio = c.convenio;
        boleto.Cedente().CodigoCedente = c.codigoCedente;
        boleto.Cedente().setAgencia(c.agencia);
        boleto.Cedente().setConta(c.conta);
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        t.setCarteira(c.carteira);
        t.setNossoNumero(c.nossoNumero);
        t.setVencimento(EncodeDate(2025, 6, 30));
        t.setValorDocumento(Currency::fromText(c.valor));
        std::string cb;
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        ASSERT_EQ(cb.size(), 44u);
        EXPECT_EQ(DesenharELer(cb), cb);
    }
}
