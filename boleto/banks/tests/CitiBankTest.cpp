// CitiBankTest.cpp - Citibank (745): nosso-número digit, barcode free field and the CNAB 240 remittance.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

// Checks the Citibank nosso-número digit, the free field of the barcode and the CNAB 240 file, and
// that what the layout cannot hold is refused with a message. SetUp gives the Cosmos account and
// its digit apart and selects c240, because CNAB 400 is refused for this bank. The tests run on
// tables of cases: a title is made, then either its barcode and records are compared by column or
// RecusaDe catches the exception and its text is searched.
class CitiBankFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobCitiBank);
        boleto.Cedente().setAgencia("00019");
        // The bank's example: Cosmos account 030508044, check digit 6.
        boleto.Cedente().setConta("030508044");
        boleto.Cedente().ContaDigito = "6";
        boleto.Cedente().CodigoCedente = "123456789012";
        boleto.LayoutRemessa = c240;
    }
};

TEST_F(CitiBankFixture, NossoNumeroDigitAndBarcode)
{
    // Modulo 11, weights 2 to 9, over the eleven digits.
    struct
    {
        // From the right, 6071 gives 1x2 + 7x3 + 0x4 + 6x5 = 53, remainder 9, digit 11 - 9 = 2.
        // 6073 gives 57, remainder 2, digit 9.
        const char *nn, *digito;
    } casos[] = {{"00000006071", "2"}, {"00000006073", "9"}, {"00000000001", "9"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nn);
        TZOVaTitulo &t = Titulo(c.nn, EncodeDate(2025, 3, 10), "150.00", "100");
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), std::string(c.nn) + "-" + c.digito);
        std::string cb;
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        // "3", the wallet, positions 2-10 of the Cosmos account 0305080446, the nosso número and its digit.
        EXPECT_EQ(cb.substr(19), std::string("3100") + "305080446" + c.nn + c.digito);
    }
    // Here the account is filled with zeros to twelve places and the check digit stands apart
    // after a hyphen.
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(boleto.ListadeBoletos[0]), "00019/000030508044-6");
}

TEST_F(CitiBankFixture, CosmosAccountTypedWholeOrWithItsDigit)
{
    struct
    {
        // Account and digit are joined before they are measured, and leading zeros do not count:
        // 000305080446 is accepted. The two refused rows both come to eleven significant digits,
        // the last one only once its digit 1 is added.
        const char *conta, *digito;
        bool aceita;
    } casos[] = {{"030508044", "6", true},
                 {"0305080446", "", true},
                 {"000305080446", "", true},
                 {"12345678901", "", false},
                 {"9123456789", "1", false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.conta);
        // Without this the titles of earlier cases would go into the remittance too and break the
        // count of six records.
        boleto.ListadeBoletos.Clear();
        boleto.Cedente().setConta(c.conta);
        boleto.Cedente().ContaDigito = c.digito;
        TZOVaTitulo &t = Titulo("00000006071", EncodeDate(2025, 3, 10), "150.00", "100");
        if (!c.aceita)
        {
            // RecusaDe returns an empty text when nothing is raised, so an account wrongly
            // accepted fails here as well.
            EXPECT_NE(RecusaDe([&] { boleto.Banco().MontarCodigoBarras(t); }).find("conta Cosmos"), std::string::npos);
            continue;
        }
        // The free field starts at 19; after the 3 and the three digits of the wallet the account
        // begins at 23.
        EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(23, 9), "305080446");
        const auto l = LinhasCnab(Remessa(1));
        ASSERT_EQ(l.size(), 6u);
        EXPECT_EQ(l[0].substr(58, 12), "000305080446"); // the twelve positions: account and digit, zero-filled
        EXPECT_EQ(l[1].substr(59, 12), "000305080446");
        EXPECT_EQ(l[2].substr(23, 12), "000305080446");
    }
}

TEST_F(CitiBankFixture, Cnab240TwoTitlesCountTheirSegments)
{
    TZOVaTitulo &a = Titulo("00000006071", EncodeDate(2025, 4, 10), "100.00", "100");
    // Written in lower case on purpose: the species must still be found and give 03.
    a.EspecieDoc = "dmi";
    a.setDataProtesto(IncDay(a.Vencimento(), 5));
    a.ValorDesconto = Currency::fromText("5.00");
    a.DataDesconto = EncodeDate(2025, 4, 1);
    TZOVaTitulo &b = Titulo("00000006073", EncodeDate(2025, 4, 15), "50.50", "100");
    b.EspecieDoc = "NP";
    b.ValorDesconto = Currency::fromText("1.00");
    b.Sacado.CEP = "49000-123";
    // The second pass sends the same titles under another number, and its counts must equal those
    // of the first.
    for (int remessa = 1; remessa <= 2; ++remessa)
    {
        SCOPED_TRACE(remessa);
        const std::string bytes = Remessa(remessa);
        EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
        const auto l = LinhasCnab(bytes);
        ASSERT_EQ(l.size(), 8u);
        EXPECT_EQ(l[0].substr(32, 20), CnabBrancos("123456789012", 20));
        EXPECT_EQ(l[0].substr(163, 8), "04001600");
        EXPECT_EQ(l[2].substr(8, 6), "00001P");
        // The eleven digits and the check digit 2, with no separator.
        EXPECT_EQ(l[2].substr(37, 12), "000000060712");
        EXPECT_EQ(l[2].substr(106, 2), "03");
        EXPECT_EQ(l[2].substr(142, 8), "01042025"); // the discount's own date
        // One digit of code and two of days: 1 and 05 for a protest five days after the due date.
        // A title without protest gives 3 and 00.
        EXPECT_EQ(l[2].substr(220, 3), "105");
        EXPECT_EQ(l[3].substr(8, 6), "00002Q");
        EXPECT_EQ(l[3].substr(73, 40), CnabBrancos("Rua das Flores, 10", 40));
        EXPECT_EQ(l[4].substr(8, 6), "00003P");
        EXPECT_EQ(l[4].substr(106, 2), "99");
        EXPECT_EQ(l[4].substr(142, 8), "15042025"); // no date of its own: the due date
        EXPECT_EQ(l[4].substr(220, 3), "300");
        EXPECT_EQ(l[5].substr(128, 8), "49000123");
        EXPECT_EQ(l[5].substr(153, 16), "0" + std::string(15, '0')); // no guarantor
        // The batch has its header, four segments and trailer, so 6 records for 2 titles. The file
        // adds its own two, which makes the 8 in the next check.
        EXPECT_EQ(l[6].substr(17, 29), "000006000002" + CnabZeros(15050, 17));
        EXPECT_EQ(l[7].substr(17, 12), "000001000008");
    }
}

TEST_F(CitiBankFixture, WhatTheLayoutCannotCarryIsRefused)
{
    struct
    {
        const char *nome;
        TZOVaLayoutRemessa layout;
        // Changes one thing in an otherwise good title, so the refusal can be put down to that
        // change.
        std::function<void(TZOVaTitulo &)> preparar;
        const char *texto;
    } casos[] = {
        // Sending a cancellation as "01" would register the title again.
        {"occurrence without code", c240,
         [](TZOVaTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaCancelarAbatimento; }, "código de movimento"},
        {"protest too far", c240, [](TZOVaTitulo &t) { t.setDataProtesto(IncDay(t.Vencimento(), 120)); }, "120 dias"},
        {"CNAB 400", c400, [](TZOVaTitulo &) {}, "CNAB400"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        boleto.LayoutRemessa = c.layout;
        TZOVaTitulo &t = Titulo("00000006071", EncodeDate(2025, 4, 10), "100.00", "100");
        c.preparar(t);
        const std::string recusa = RecusaDe([&] { Remessa(); });
        // The days field has two digits, so a protest 120 days away does not fit. The text is
        // searched to make sure the title was refused for the expected reason and not for another.
        EXPECT_NE(recusa.find(c.texto), std::string::npos) << recusa;
    }
}

} // namespace
