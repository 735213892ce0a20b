// HSBCTest.cpp - HSBC (399): CSB and CNR numbers, barcodes and lines, CNAB 400 remittance, CNAB 400 and 240 returns
// and code tables.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoHSBC.h"
#include "testing/CnabVerificador.h"

namespace
{

// GoogleTest builds a new fixture object for each TEST_F, so a test may change the beneficiary,
// the layout or the title list without putting them back for the next one. The values set here
// come back inside the expected texts below, so a change to one of them shifts barcodes, record
// slices and the beneficiary checks of the return tests together.
class HSBCFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobHSBC);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("1234");
        c.AgenciaDigito = "0"; // the engine asks for one, HSBC's layouts have none
        c.setConta("12345");
        c.ContaDigito = "6";
        c.CodigoCedente = "1122334";
        // The agreement has the same digits as the account, so a 12345 in an expected text is told
        // apart by its place only. In the CSB barcode the first one opens the bank number,
        // 12345001237, and the second is the account with its digit, 1234506.
        c.Convenio = "12345";
    }
    // The cast is unchecked and holds only while the selected bank is the one SetUp chose with
    // cobHSBC. A test that switched the bank and then called this would have undefined behaviour.
    TZOVaBancoHSBC &HSBC() { return static_cast<TZOVaBancoHSBC &>(boleto.Banco().BancoClass()); }
};

// The first case can be followed by hand. Weights 9 down to 2 from the right over 12345678 give
// 240, and 240 mod 11 is 9, the first digit. Then 1234567894 + 1122334 + 090700 (the due date) =
// 1235780928, whose weighted sum is 266, and 266 mod 11 is 2. With the fixed 4 between them that
// makes 942.
TEST_F(HSBCFixture, CnrCheckDigitsAndBarcodeOfPublishedExamples)
{
    // HSBC's CNR manual examples: the first digit over the 13-digit number, "4", the second over the sum with the
    // beneficiary code and the due date.
    struct
    {
        // The second and third cases differ in the due date alone, so their last digits, 0 and 6,
        // show that the date takes part in the second check digit while the first one stays 3.
        const char *nome, *cedente, *nn;
        TDateTime vencimento;
        const char *campo;
    } casos[] = {
        {"manual, 09/07/2000", "1122334", "12345678", EncodeDate(2000, 7, 9), "0000012345678-942"},
        {"manual, 04/07/2000", "351202", "39104766", EncodeDate(2000, 7, 4), "0000039104766-340"},
        {"manual, 03/04/2009", "351202", "39104766", EncodeDate(2009, 4, 3), "0000039104766-346"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The beneficiary code enters the second check digit, so each case sets its own before the
        // field is built. The loop leaves 351202 behind, which is why the code is set back to
        // 1122334 before the barcode below.
        boleto.Cedente().CodigoCedente = c.cedente;
        TZOVaTitulo &t = Titulo(c.nn, c.vencimento, "10.00", "CNR");
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.campo);
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), c.cedente);
    }
    boleto.Cedente().CodigoCedente = "1122334";
    TZOVaTitulo &t = Titulo("12345678", EncodeDate(2009, 4, 8), "2952.95", "CNR");
    // In order: bank 399, currency 9, check digit 8, due factor 4201 (days from 7 October 1997 to
    // 8 April 2009), 0000295295 cents, beneficiary 1122334, the 13-digit number, 0989 for the due
    // date and a closing 2. The number goes in without its three check digits.
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), "39998420100002952951122334000001234567809892");
    // Three digits for the day of the year, then the last digit of the year. 31 December 2024 is
    // day 366 of a leap year, so 366 and 4; 5 February 2025 is day 36, so 036 and 5. An empty date
    // gives four zeros instead of a day count.
    EXPECT_EQ(HSBC().DataToJuliano(EncodeDate(2024, 12, 31)), "3664");
    EXPECT_EQ(HSBC().DataToJuliano(EncodeDate(2025, 2, 5)), "0365");
    EXPECT_EQ(HSBC().DataToJuliano(TDateTime()), "0000");
}

TEST_F(HSBCFixture, CsbNumberBarcodeAndLine)
{
    TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "CSB");
    EXPECT_EQ(t.NossoNumero(), "00123");
    // Agreement and number with their digit (weights 2 to 7), agency, account, its digit, "00" and "1".
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "12345001237");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234-1122334");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // After 399, currency 9 and check digit 1 come the factor 1016 and 0000015000 cents. The
    // factor is that low because the four-digit count restarted at 1000 on 22 February 2025, 16
    // days before this due date. The account digit 6 takes two places, 06, which brings the free
    // field to 25 digits and the whole code to 44.
    EXPECT_EQ(cb, "39991101600000150001234500123712341234506001");
    EXPECT_EQ(VerificarCodigoBarras(cb, boleto.Banco().MontarLinhaDigitavel(cb, t)), std::vector<std::string>{});
}

TEST_F(HSBCFixture, WalletsKeepTheirOwnWidths)
{
    // A wallet typed "1" is stored "001" and is still CSB; each wallet sizes its own number, in any order.
    TZOVaTitulo &csb = Titulo("42", EncodeDate(2025, 3, 10), "1.00", "1");
    EXPECT_EQ(csb.Carteira(), "001");
    EXPECT_EQ(csb.NossoNumero(), "00042");
    // Five digits of agreement, five of number and one check digit make 11, so the wallet stored
    // as "001" is built by the CSB rule and not by the 13-digit one.
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(csb).size(), 11u);
    TZOVaTitulo &cnr = Titulo("1234567890123", EncodeDate(2025, 3, 10), "1.00", "2");
    EXPECT_EQ(cnr.NossoNumero(), "1234567890123");
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), cnr), std::vector<std::string>{});
    // CSB has room for five digits in its number. A sixth is refused when the title is filled in,
    // not cut, since a shortened number would point to another title.
    EXPECT_THROW(Titulo("123456", EncodeDate(2025, 3, 10), "1.00", "CSB"), EZOVaBoletoException);

    // The title is created directly here because the order of the setters is what is tested: the
    // wallet decides the width of the number, so a wallet of blanks counts as missing and the
    // number is refused.
    TZOVaTitulo &semCarteira = boleto.CriarTituloNaLista();
    semCarteira.setCarteira("   ");
    EXPECT_EQ(RecusaDe([&] { semCarteira.setNossoNumero("1"); }),
              "Banco HSBC requer que a carteira seja informada antes do Nosso Número.");
    // The setters accept an unknown wallet, and the refusal comes only when the barcode is built.
    // The title therefore needs a due date and an amount first, so that the wallet is what stops
    // it.
    TZOVaTitulo &outra = boleto.CriarTituloNaLista();
    outra.setCarteira("XYZ");
    outra.setNossoNumero("1");
    outra.setVencimento(EncodeDate(2025, 3, 10));
    outra.setValorDocumento(Currency::fromText("1.00"));
    EXPECT_NE(RecusaDe([&] {
                  boleto.Banco().MontarCodigoBarras(outra);
              }).find("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""),
              std::string::npos);
}

// Title a is a plain registration with instruction 22, a protest date and a discount that must not
// be sent; title b is an abatement order with a valid discount and no protest date. Each expected
// slice is a zero-based offset and a length, so offset 108 is column 109 of the layout. Header,
// two details and trailer give the four lines, numbered 000001 to 000004.
TEST_F(HSBCFixture, Cnab400RemittanceRecords)
{
    TZOVaTitulo &a = Titulo("123", EncodeDate(2025, 4, 10), "150.00", "CSB");
    a.EspecieDoc = "DP";
    a.Instrucao1 = "22";
    a.PercentualMulta = 2;
    a.DataMoraJuros = EncodeDate(2025, 4, 15);
    a.DataDesconto = EncodeDate(1999, 12, 31); // before 2000: not sent
    a.setDataProtesto(EncodeDate(2025, 4, 20));
    // The line break inside the name would split a 400-character record in two. CR and LF each
    // become one blank, which is why MARIA and SOUZA are two blanks apart in the expected field.
    a.Sacado.NomeSacado = "Maria\r\nSouza";
    a.Sacado.SacadoAvalista.NomeAvalista = "Avalista";
    TZOVaTitulo &b = Titulo("124", EncodeDate(2025, 4, 10), "10.00", "CSB");
    b.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
    b.ValorAbatimento = Currency::fromText("0.50");
    b.Instrucao1 = "15";
    b.PercentualMulta = 2.5;
    b.DataMoraJuros = EncodeDate(2025, 4, 11);
    b.DataDesconto = EncodeDate(2025, 4, 5);
    b.ValorDesconto = Currency::fromText("1.00");
    boleto.Cedente().ResponEmissao = tbBancoEmite;

    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 4u);
    // After the 15-character service name come 0, agency 1234, 55, agency 1234 again, the account
    // in six digits as 012345 and its digit 6. The same run is repeated in the detail after the
    // CNPJ.
    EXPECT_EQ(l[0].substr(0, 46), "01REMESSA01COBRANCA       012345512340123456  ");
    EXPECT_EQ(l[0].substr(76, 41), "399HSBC           25032501600BPI  LANCV08");
    EXPECT_EQ(l[0].substr(394, 6), "000001");

    const std::string &d = l[1];
    EXPECT_EQ(d.substr(0, 37), "10211222333000181012345512340123456  ");
    EXPECT_EQ(d.substr(62, 11), "12345001237");
    // Two pairs of a six-digit date and an eleven-digit amount. They are zeros and not blanks,
    // because title a's only discount is dated before 2000.
    EXPECT_EQ(d.substr(73, 34), "000000"
                                "00000000000"
                                "000000"
                                "00000000000");
    // Wallet 1, occurrence 01, the document number in ten characters, due date 100425, 150,00 as
    // 0000000015000 cents, bank 399, then 00000 and 01.
    EXPECT_EQ(d.substr(107, 42), "101NF123     10042500000000150003990000001");
    // The acceptance letter, the document date 200325, then the two instructions: 22 as set on the
    // title and 00 for the one left unset.
    EXPECT_EQ(d.substr(149, 11), "N2003252200");
    // Instruction 22: 2 % of 150,00 as 300 cents in ten digits, then the 5 days from the due date.
    EXPECT_EQ(d.substr(205, 13), "0000000300005");
    // 01 marks a person, and the CPF's 11 digits are filled with zeros on the left to the 14 a
    // CNPJ needs.
    EXPECT_EQ(d.substr(218, 16), "0100011144477735");
    EXPECT_EQ(d.substr(234, 40), CnabBrancos("MARIA  SOUZA", 40));
    EXPECT_EQ(d.substr(274, 38), CnabBrancos("RUA DAS FLORES10", 38));
    EXPECT_EQ(d.substr(326, 8), "80010000");
    // The guarantor takes 39 characters. In the tail, 10 is the number of days from the due date,
    // 10 April, to the protest date, 20 April; it is followed by 9 and the record number 000002.
    EXPECT_EQ(d.substr(351, 49), CnabBrancos("AVALISTA", 39) + "S109000002");

    // An abatement order carries its abatement, whatever the fine asks; the discount dates from 2000 are sent.
    EXPECT_EQ(l[2].substr(108, 2), "04");
    // The discount date 050425 and 1,00 as 100 cents in eleven digits, in the same columns where
    // title a has zeros.
    EXPECT_EQ(l[2].substr(73, 17), "05042500000000100");
    // 0,50 as 50 cents over the full 13 digits. Title b also has instruction 15 and a fine of 2.5
    // %, and neither reaches the field.
    EXPECT_EQ(l[2].substr(205, 13), "0000000000050");
    EXPECT_EQ(l[2].substr(391, 2), "  "); // no protest date
    EXPECT_EQ(l[3], "9" + std::string(393, ' ') + "000004");
}

// The same 13 columns are split in a different way for each instruction. On 150,00, 2 % is 3,00
// and is sent as 0000000300 cents, while 2.5 % is sent as 0250 with two decimals. The fine date,
// 11 April, goes out as 110425 or as 001, one day after the due date. A zero percentage or an
// instruction outside the four gives 13 zeros, so the columns after the field never move.
TEST_F(HSBCFixture, FineField)
{
    struct
    {
        const char *nome, *instrucao;
        double percentual;
        const char *campo;
    } casos[] = {
        {"15: date and percentage", "15", 2.5,
         "110425"
         "0250"
         "   "},
        {"22: amount and days", "22", 2,
         "0000000300"
         "001"},
        {"24: amount", "24", 2,
         "0000000300"
         "000"},
        {"73: percentage and days", "73", 2.5,
         "      "
         "0250"
         "001"},
        {"no fine", "22", 0, "0000000000000"},
        {"another instruction", "01", 2, "0000000000000"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The slice is taken from record 1, the first detail, so the title of the previous case
        // has to be gone before the new one is added.
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("1", EncodeDate(2025, 4, 10), "150.00", "CSB");
        t.Instrucao1 = c.instrucao;
        t.PercentualMulta = c.percentual;
        t.DataMoraJuros = EncodeDate(2025, 4, 11);
        EXPECT_EQ(LinhasCnab(Remessa())[1].substr(205, 13), c.campo);
    }
}

// Each step breaks one thing and puts it right before the next, so the message found belongs to
// that step and not to an earlier fault.
TEST_F(HSBCFixture, RefusalsOfTheRemittance)
{
    Titulo("1234567890123", EncodeDate(2025, 4, 10), "1.00", "CNR");
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("carteira CSB"), std::string::npos);
    boleto.ListadeBoletos.Clear();
    TZOVaTitulo &t = Titulo("1", EncodeDate(2025, 4, 10), "1.00", "CSB");
    // The record keeps the protest days in two columns, so 99 is the most it can carry, and 100 is
    // refused instead of being cut to 10 or 00.
    t.setDataProtesto(IncDay(t.Vencimento(), 100));
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("100 dias"), std::string::npos);
    t.setDataProtesto(TDateTime());
    t.DataDocumento = TDateTime();
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("Data do documento"), std::string::npos);
    t.DataDocumento = EncodeDate(2025, 3, 20);
    boleto.LayoutRemessa = c240;
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("O HSBC não tem layout de remessa CNAB240"), std::string::npos);
}

// Keys are one-based columns, while std::string::replace counts from zero: the code at column 109
// is changed with replace(108, ...). The defaults match the fixture's beneficiary, so a test
// alters only the field it wants refused. The dates are day, month and two-digit year.
std::string Header400(const char *servico = "COBRANCA", const char *banco = "399")
{
    return Registro(400, {{1, "02RETORNO01"},
                          {12, servico},
                          {28, "1234"},
                          {38, "12345"},
                          {43, "6"},
                          {47, "PADARIA SAO JOSE LTDA"},
                          {77, banco},
                          {95, "110425"},
                          {109, "00001122334"},
                          {120, "120425"},
                          {389, "00007"}});
}

// The map is taken by value and emplace does not overwrite a key that is already there. A caller
// can thus pass its own document at column 4 and keep the defaults for the rest.
std::string Detalhe400(std::map<size_t, std::string> campos)
{
    campos.emplace(1, "1");
    campos.emplace(2, "14");
    campos.emplace(4, "11222333000181");
    return Registro(400, campos);
}

// The two kinds of file keep the same data in different columns. CSB has the bank number at column
// 127 with agreement and check digit around it, so 12345001237 is read as 00123, and the title's
// own number at column 38. CNR has the bare 13-digit number at column 63, the credit date at 83
// and the title's own number at 117.
TEST_F(HSBCFixture, Cnab400ReturnReadsCsbAndCnrFiles)
{
    const std::string pago = Detalhe400({{38, "SN123"},
                                         {108, "1"},
                                         {109, "06"},
                                         {111, "100425"},
                                         {117, "NF123"},
                                         {127, "12345001237"},
                                         {147, "100425"},
                                         {153, "0000000015000"},
                                         {176, "0000000000250"},
                                         {228, "0000000000100"},
                                         {241, "0000000000200"},
                                         {254, "0000000014700"},
                                         {267, "0000000000050"}});
    const std::string protesto = Detalhe400({{108, "1"}, {109, "19"}, {127, "12345001245"}, {295, "A"}});
    const std::string tarifa = Detalhe400({{108, "1"}, {109, "28"}, {127, "12345001253"}, {321, "03"}});
    LerRetorno({Header400(), pago, protesto, tarifa, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 4, 12));
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 3u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(Trim(a.SeuNumero), "SN123");
    EXPECT_EQ(a.NossoNumero(), "00123");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 4, 10));
    // Amounts are cents without a separator: 0000000015000 is 150,00 and 0000000000250 is 2,50.
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    EXPECT_EQ(a.ValorAbatimento, Currency::fromText("1.00"));
    EXPECT_EQ(a.ValorDesconto, Currency::fromText("2.00"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(a.ValorMoraJuros, Currency::fromText("0.50"));
    // A liquidation records its first reason even when blank.
    ASSERT_EQ(a.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(a.MotivoRejeicaoComando[0], "00");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "00-Titulo pago com dinheiro");
    // For occurrence 19 the reason is the single letter at column 295, not a numeric code.
    const TZOVaTitulo &p = boleto.ListadeBoletos[1];
    ASSERT_EQ(p.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(p.MotivoRejeicaoComando[0], "A");
    EXPECT_EQ(p.DescricaoMotivoRejeicaoComando[0], "A - Aceito");
    const TZOVaTitulo &f = boleto.ListadeBoletos[2];
    // The blank first reason is kept as an entry of its own, so the 03 from column 321 lands at
    // index 1. Codes and descriptions are parallel lists and must grow together.
    ASSERT_EQ(f.MotivoRejeicaoComando.Count(), 2u);
    EXPECT_EQ(f.DescricaoMotivoRejeicaoComando[0], "Sem Motivo");
    EXPECT_EQ(f.MotivoRejeicaoComando[1], "03");

    const std::string cnr =
        Detalhe400({{63, "1234567890123"}, {83, "110425"}, {108, "2"}, {109, "02"}, {117, "SEU123NF"}});
    LerRetorno({Header400("COBRANCA CNR"), cnr, Registro(400, {{1, "9"}})});
    // A new read replaces the list: the three titles of the CSB file are gone and only the CNR one
    // is left.
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &c = boleto.ListadeBoletos[0];
    EXPECT_EQ(c.NossoNumero(), "1234567890123");
    // Six characters are taken from column 117, so the NF that follows SEU123 is dropped.
    EXPECT_EQ(Trim(c.SeuNumero), "SEU123");
    EXPECT_EQ(c.DataCredito, EncodeDate(2025, 4, 11));
}

// Each case changes one field and leaves the others matching. Leading zeros do not make a
// difference: the default header's 00001122334 is accepted for 1122334 in the test above, although
// the refusal quotes the code with its zeros and the account 04321 without.
TEST_F(HSBCFixture, Cnab400ReturnChecksTheBeneficiary)
{
    const std::string trailer = Registro(400, {{1, "9"}});
    struct
    {
        const char *nome;
        std::string header, detalhe;
        const char *mensagem;
    } casos[] = {
        {"another company", Header400(), Detalhe400({{4, "99888777000100"}}), "CNPJ\\CPF do arquivo inválido"},
        // The beneficiary's own value after "Informado", the file's after "Esperado".
        {"another code", Header400().replace(108, 11, "00001122335"), Detalhe400({}),
         "Cedente do arquivo inválido\r\rInformado = 1122334\rEsperado = 00001122335"},
        {"another agency", Header400().replace(27, 4, "4321"), Detalhe400({}),
         "Agencia do arquivo inválido\r\rInformado = 1234\rEsperado = 4321"},
        {"another account", Header400().replace(37, 5, "04321"), Detalhe400({}),
         "Conta do arquivo inválido\r\rInformado = 12345\rEsperado = 4321"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::string recusa = RecusaDe([&] { LerRetorno({c.header, c.detalhe, trailer}); });
        EXPECT_NE(recusa.find(c.mensagem), std::string::npos) << recusa;
    }
    // Header and trailer alone: an empty list.
    Titulo("1", EncodeDate(2025, 4, 10), "1.00", "CSB");
    // The title added just before shows that reading clears the list even when the file has no
    // detail to put in it.
    LerRetorno({Header400(), trailer});
    EXPECT_EQ(boleto.ListadeBoletos.Count(), 0u);
    TStringList outroBanco;
    outroBanco.Add(Header400("COBRANCA", "237"));
    outroBanco.Add(trailer);
    EXPECT_NE(RecusaDe([&] { HSBC().LerRetorno400(outroBanco); }).find("não é um arquivo de retorno do HSBC"),
              std::string::npos);
}

// Segment T opens a title and the U that follows completes it, so the order of the lines carries
// meaning. The list holds a U before the first T, and its 999,99 must neither create a title nor
// end up in one. The CNR title has a T alone and is still read.
TEST_F(HSBCFixture, Cnab240ReturnReadsSegmentsTAndU)
{
    const std::string header = Registro(240, {{1, "39900000"},
                                              {53, "01234"},
                                              {59, "000000112233"},
                                              {71, "4"},
                                              {73, "PADARIA SAO JOSE LTDA"},
                                              {143, "2"},
                                              {144, "11042025"},
                                              {158, "000007"}});
    const std::string lote = Registro(240, {{1, "39900011"}, {18, "2"}, {19, "011222333000181"}, {200, "12042025"}});
    const auto detalhe = [](const char *segmento, std::map<size_t, std::string> campos) {
        campos.emplace(1, "39900013");
        campos.emplace(14, segmento);
        return Registro(240, campos);
    };
    boleto.Cedente().CodigoCedente = "1122334";
    const std::string csb = detalhe("T", {{16, "06"},
                                          {38, "0000000000123"},
                                          {58, "1"},
                                          {59, "NF123"},
                                          {74, "10042025"},
                                          {82, "000000000015000"},
                                          {97, "000"},
                                          {100, "12345"},
                                          {199, "000000000000250"},
                                          {214, "03  "}});
    const std::string u = detalhe("U", {{78, "000000000014850"}, {93, "000000000014700"}, {146, "11042025"}});
    const std::string cnr = detalhe("T", {{16, "02"}, {38, "1234567890123"}, {58, "2"}, {97, "237"}});
    LerRetorno({header, lote, detalhe("U", {{78, "000000000099999"}}), csb, u, cnr, Registro(240, {{1, "39900015"}}),
                Registro(240, {{1, "39999999"}})});
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 4, 12));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "00123");
    EXPECT_EQ(a.SeuNumero, "NF123");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // Bank 000 in the file stands for the bank itself and is read as 399. The other title's 237 is
    // kept as it comes.
    EXPECT_EQ(a.Liquidacao.Banco, 399);
    EXPECT_EQ(a.Liquidacao.Agencia, "12345");
    EXPECT_EQ(a.ValorPago, Currency::fromText("148.50"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 11));
    // The reason field is four characters, 03 and two blanks. The blank pair adds no entry here,
    // unlike the first reason of the CNAB 400 liquidation.
    ASSERT_EQ(a.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(a.MotivoRejeicaoComando[0], "03");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.NossoNumero(), "1234567890123");
    EXPECT_EQ(b.Liquidacao.Banco, 237);
}

// With LeCedenteRetorno on, an agency that differs from the beneficiary's is taken over instead of
// refused: the 4321 that stops the read in the test above becomes the agency here.
TEST_F(HSBCFixture, ReturnsTakeTheBeneficiaryWhenAsked)
{
    boleto.LeCedenteRetorno = true;
    // CNAB 400: the kind and the document of the first detail.
    std::string pessoa = Detalhe400({{108, "1"}, {109, "02"}, {127, "12345000019"}});
    pessoa.replace(1, 2, "11");
    // The document field covers columns 4 to 17 and the CPF is written from column 7, so 112 from
    // the old CNPJ stays in front of it. The test passes only if a person's document is read from
    // its last 11 digits.
    pessoa.replace(6, 11, "11144477735");
    LerRetorno({Header400().replace(27, 4, "4321"), pessoa, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.Cedente().TipoInscricao, pFisica);
    EXPECT_EQ(OnlyNumber(boleto.Cedente().CNPJCPF()), "11144477735");
    EXPECT_EQ(boleto.Cedente().Agencia(), "4321");
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOSE LTDA");
    // CNAB 240: the batch header's kind says how long the document is.
    boleto.Cedente().TipoInscricao = pJuridica;
    LerRetorno({Registro(240, {{1, "39900000"}, {53, "01234"}, {59, "000000112233"}, {71, "4"}, {143, "2"}}),
                Registro(240, {{1, "39900011"}, {18, "1"}, {19, "000011144477735"}}),
                Registro(240, {{1, "39999999"}})});
    EXPECT_EQ(boleto.Cedente().TipoInscricao, pFisica);
    EXPECT_EQ(OnlyNumber(boleto.Cedente().CNPJCPF()), "11144477735");
    // The code is the 12-digit account field with its digit behind it, 000000112233 and 4, and the
    // leading zeros are kept.
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "0000001122334");
}

// Reading and writing codes are not inverse. Code 16 reads as a plain liquidation, yet the cheque
// type writes 16 and the liquidation writes 06; code 33 reads as changed data, which writes 22.
// Both directions need checking when a code is added.
TEST_F(HSBCFixture, CodeTables)
{
    struct
    {
        const char *nome;
        int codigo;
        TZOVaTipoOcorrencia tipo;
    } lidos[] = {
        {"confirmed", 2, toRetornoRegistroConfirmado},
        {"cheque reads as paid", 16, toRetornoLiquidado},
        {"33 reads as changed data", 33, toRetornoRecebimentoInstrucaoAlterarDados},
        {"99 reads as refused", 99, toRetornoRegistroRecusado},
        {"31 is HSBC's", 31, toRetornoLiquidadoPorConta},
        {"38 is HSBC's", 38, toRetornoLiquidadoSemRegistro},
        {"unknown", 77, toRetornoOutrasOcorrencias},
    };
    for (const auto &c : lidos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(HSBC().CodOcorrenciaToTipo(c.codigo), c.tipo);
    }
    EXPECT_EQ(HSBC().TipoOCorrenciaToCod(toRetornoTituloPagoEmCheque), "16");
    EXPECT_EQ(HSBC().TipoOCorrenciaToCod(toRetornoLiquidado), "06");
    EXPECT_EQ(HSBC().TipoOCorrenciaToCod(toRetornoRecebimentoInstrucaoAlterarDados), "22");
    EXPECT_EQ(HSBC().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(HSBC().TipoOcorrenciaToDescricao(toRetornoLiquidadoSemRegistro),
              "38-Liquidação de título não registrado - em dinheiro");
    EXPECT_EQ(HSBC().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 15), "15-Titulo pago com cheque");
    EXPECT_EQ(HSBC().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 123), "12 - Outros Motivos");
    EXPECT_EQ(HSBC().CodOcorrenciaToTipoRemessa(19), toRemessaCancelarInstrucaoProtesto);
    EXPECT_EQ(HSBC().CodOcorrenciaToTipoRemessa(7), toRemessaRegistrar);
}

} // namespace
