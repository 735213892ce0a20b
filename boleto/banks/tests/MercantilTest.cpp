// MercantilTest.cpp - Banco Mercantil (389): own-number block, barcode, CNAB 400 remittance, generic return.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoMercantil.h"
#include "testing/CnabVerificador.h"

namespace
{

// Checks the Banco Mercantil class through its own-number block, its barcode, a CNAB 400
// remittance and a return file. The block of agency, modality, wallet, number and digit is the
// common thread: it is tested alone first, then found again in the free field and in the detail
// record. SetUp uses an account and an issuer code that differ, so the expected strings show which
// of the two each field takes. Mercantil() gives the concrete class for the one method called
// directly on it, and its reference cast throws if another bank is configured.
class MercantilFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobBancoMercantil);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("0415");
        c.AgenciaDigito = "3";
        c.ContaDigito = "0";
        c.setConta("1234567");
        c.CodigoCedente = "123456789";
    }
    TZOVaBancoMercantil &Mercantil() { return dynamic_cast<TZOVaBancoMercantil &>(boleto.Banco().BancoClass()); }
};

TEST_F(MercantilFixture, OwnNumberBlockAndDigit)
{
    // Banco Mercantil example: agency 0415, modality 22, wallet 01, number 000458: sum 114, remainder 4, digit 7.
    struct
    {
        // Modality 15 changes two digits of the sum: 114 loses 2x2 + 2x3 = 10 and gains 5x2 + 1x3
        // = 13, giving 117, remainder 7 and digit 4. A modality that is not two characters long is
        // replaced by 22.
        const char *nome, *modalidade, *bloco;
    } casos[] = {
        {"blank modality is 22", "", "041522010004587"},
        {"one-character modality is 22", "3", "041522010004587"},
        {"two-character modality as stored", "15", "041515010004584"},
    };
    TZOVaTitulo &t = Titulo("458", EncodeDate(2025, 4, 10), "100.00", "01");
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.Cedente().Modalidade = c.modalidade;
        EXPECT_EQ(Mercantil().FormataNossoNumero(t), c.bloco);
        // The printed number is the block without its four agency digits.
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), std::string(c.bloco).substr(4));
    }
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0415-3/123456789");
}

// The free field is the 15-digit block, the 9-digit issuer code and a last digit that goes from 0
// to 2 once the title has a discount.
TEST_F(MercantilFixture, BarcodeFreeFieldMarksADiscount)
{
    TZOVaTitulo &t = Titulo("458", EncodeDate(2025, 4, 10), "100.00", "01");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    EXPECT_EQ(cb.substr(19), "0415220100045871234567890");
    t.ValorDesconto = Currency::fromText("5.00");
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    EXPECT_EQ(cb.back(), '2');
    // A wallet that is not two digits would shift the free field: refused.
    t.setCarteira("A");
    EXPECT_NE(RecusaDe([&] { boleto.Banco().MontarCodigoBarras(t); }), "");
}

// One title has a fine and the other is a write-off, so filled and zeroed fine columns appear in
// the same file. The 12 passed to Remessa is the file number that closes the header slice at
// offset 381.
TEST_F(MercantilFixture, Cnab400Remittance)
{
    TZOVaTitulo &a = Titulo("458", EncodeDate(2025, 12, 31), "100.00", "01");
    a.PercentualMulta = 2;
    a.SeuNumero = "ABC";
    a.Instrucao1 = "7";
    TZOVaTitulo &b = Titulo("459", EncodeDate(2025, 4, 10), "250.00", "01");
    b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    const std::string bytes = Remessa(12);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 4u);
    // Agency 0415, then the 14-digit CNPJ padded to 15 columns.
    EXPECT_EQ(l[0].substr(26, 19), "0415011222333000181");
    EXPECT_EQ(l[0].substr(76, 18), "389BANCO MERCANTIL");
    EXPECT_EQ(l[0].substr(381, 13), "01600   00012");
    // 09, fine code 2 and 2.00 as 13 digits; the title without a fine has zeros in all 16 columns.
    EXPECT_EQ(l[1].substr(1, 16), "0920000000000200");
    // No fine date is given here, so it comes from the due date, and this due date makes it cross
    // into the next year.
    EXPECT_EQ(l[1].substr(17, 6), "010126"); // the day after 31 December
    // The issuer's own number is aligned to the right and filled with zeros, even though it holds
    // letters.
    EXPECT_EQ(l[1].substr(37, 25), std::string(22, '0') + "ABC");
    EXPECT_EQ(l[1].substr(62, 15), "041522010004587");
    EXPECT_EQ(l[1].substr(108, 2), "01");
    EXPECT_EQ(l[1].substr(156, 4), "0700");
    EXPECT_EQ(l[1].substr(326, 8), "80010000");
    EXPECT_EQ(l[2].substr(1, 16), "0000000000000000");
    EXPECT_EQ(l[2].substr(108, 2), "02");
    EXPECT_EQ(l[1].substr(394, 6), "000002");
    EXPECT_EQ(l[2].substr(394, 6), "000003");
    EXPECT_EQ(l[3].substr(394, 6), "000004");
    // Layout refusal: this bank writes no CNAB 240 remittance, and the message must name the
    // layout.
    boleto.LayoutRemessa = c240;
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("CNAB240"), std::string::npos);
}

// Both 06 and the unknown 77 must come back as other occurrences. The remittance table is a
// separate one, where 9 means protest and an unknown code means registration, so using it for a
// return would turn 77 into a request to register.
TEST_F(MercantilFixture, ReturnCodesAreOccurrencesNeverRemittanceKinds)
{
    // The own number sits at column 71 in this bank's return, and the running number in the last
    // six columns must follow the line's place in the file.
    const auto detalhe = [](const char *nn, const char *ocorrencia, int seq) {
        return Registro(400, {{1, "1"},
                              {2, "02"},
                              {4, "11222333000181"},
                              {26, "0415"},
                              {30, "0001234567"},
                              {71, nn},
                              {109, ocorrencia},
                              {111, "100425"},
                              {153, "0000000010000"},
                              {254, "0000000010000"},
                              {395, CnabZeros(seq, 6)}});
    };
    LerRetorno(
        {Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, CnabZeros("123456789", 20)}, {77, "389"}, {395, "000001"}}),
         detalhe("000458", "06", 2), detalhe("000459", "77", 3), Registro(400, {{1, "9"}, {395, "000004"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    for (const TZOVaTitulo &t : boleto.ListadeBoletos)
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(boleto.ListadeBoletos[0].NossoNumero(), "000458");
    EXPECT_EQ(boleto.ListadeBoletos[0].ValorRecebido, Currency::fromText("100.00"));
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipoRemessa(9), toRemessaProtestar);
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipoRemessa(77), toRemessaRegistrar);
}

} // namespace
