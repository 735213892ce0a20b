// UnicredTest.cpp - Unicred RS and the classes derived from it, Unicred ES and Unicred SC through Bradesco:
// check digits, barcodes, CNAB 400 and CNAB 240 remittances, the returns and the code tables.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "DigitosTeste.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

// The check digits of nosso número 123 with wallet 09, from each bank's rule: Unicred RS the wallet and the
// ten-digit number, weights 2 to 7; Unicred ES the number alone, weights 2 to 9; Unicred SC the wallet and the
// eleven-digit number, weights 2 to 7. Remainders 0 and 1 give 0.
const std::string kDigitoRS = OnzeMenos(SomaPesos("09" + std::string("0000000123"), 2, 7) % 11, "0", "0");
// For "0000000123" the sum is 3*2 + 2*3 + 1*4 = 16, remainder 5, so the digit is 6. The wallet
// takes no part here, and the literal "00000001236" in UnicredESDetail relies on that value.
const std::string kDigitoES = OnzeMenos(SomaPesos("0000000123", 2, 9) % 11, "0", "0");
// The extra zero moves the wallet's 9 from weight 6 to weight 7: 9*7 + 16 = 79, remainder 2, digit
// 9. The same title therefore ends in 7 for Unicred RS and in 9 for Unicred SC.
const std::string kDigitoSC = OnzeMenos(SomaPesos("09" + std::string("00000000123"), 2, 7) % 11, "0", "0");

// Holds the beneficiary shared by the tests below. The expected records repeat these values at
// fixed widths, so a change of agency, account or code here must be followed in the literals of
// the tests.
class UnicredFixture : public BancoFixture
{
protected:
    // Can be called again inside a test to change bank: it empties the title list first, so titles
    // made for the former bank do not enter the next remittance. References to those titles must
    // not be used afterwards.
    void Preparar(TZOVaTipoCobranca tipo, const char *conta = "0012345")
    {
        boleto.ListadeBoletos.Clear();
        Iniciar(tipo);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("0123");
        c.AgenciaDigito = "4";
        c.setConta(conta);
        c.ContaDigito = "6";
        c.CodigoCedente = "4567";
    }
    // GoogleTest runs SetUp before each test on a fresh fixture, so a test starts with Unicred RS
    // unless it calls Preparar itself.
    void SetUp() override { Preparar(cobUnicredRS); }
};

// Checks the printed nosso número and the barcode of the three banks, then the remainders at the
// edges of the digit rule, and last an account too wide for the barcode.
TEST_F(UnicredFixture, CheckDigitsPrintedFieldsAndBarcodes)
{
    // The free field must come to 25 digits in each row: 4 + 10 + 11 for RS and ES, 4 + 2 + 11 + 7
    // + 1 for SC. In the first two the account 0012345 and its digit 6 are joined and padded to
    // 0000123456.
    const struct
    {
        const char *nome;
        TZOVaTipoCobranca tipo;
        std::string campo, livre;
    } casos[] = {
        // Wallet 009 and nosso número 0000000123: digits 090000000123, sum 70, remainder 4, digit 7.
        {"Unicred RS", cobUnicredRS, "09/0000000123-" + kDigitoRS,
         "0123"
         "0000123456"
         "0000000123" +
             kDigitoRS},
        // The nosso número alone, weights 2 to 9.
        {"Unicred ES", cobUnicredES, "0000000123-" + kDigitoES,
         "0123"
         "0000123456"
         "0000000123" +
             kDigitoES},
        // Bradesco's free field: agency, wallet, nosso número, account and 0, no digit.
        {"Unicred SC", cobUnicredSC, "09/00000000123-" + kDigitoSC,
         "0123"
         "09"
         "00000000123"
         "0012345"
         "0"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Preparar(c.tipo);
        TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "9");
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.campo);
        std::string cb;
        // ConferirBoleto returns a list of differences, so an empty vector means that nothing was
        // found, and it hands the barcode back through the last argument.
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        // The first 19 of the 44 positions hold bank, currency, check digit, due-date factor and
        // amount; the bank's free field starts right after them.
        EXPECT_EQ(cb.substr(19), c.livre);
    }
    // Remainders 1 and 0 both give 0, 10 gives 1 (wallet 09).
    Preparar(cobUnicredRS);
    // The wallet alone adds 9*6 = 54. Number 1 gives 56, remainder 1; number 6 gives 66, remainder
    // 0; number 14 gives 54 + 4*2 + 1*3 = 65, remainder 10, hence 11 - 10 = 1.
    const struct
    {
        const char *nn, *digito;
    } restos[] = {{"1", "0"}, {"6", "0"}, {"14", "1"}};
    for (const auto &r : restos)
    {
        SCOPED_TRACE(r.nn);
        boleto.ListadeBoletos.Clear();
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo(r.nn, EncodeDate(2025, 3, 10), "1.00", "9")),
                  r.digito);
    }
    // Unicred ES: the account of ten digits and its digit do not fit the barcode's ten positions.
    Preparar(cobUnicredES, "1234567890");
    // The account 1234567890 with its digit 6 makes eleven digits for ten places. An exception is
    // expected, since a cut account would yield a well-formed barcode for another account.
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(Titulo("123", EncodeDate(2025, 3, 10), "1.00", "9")),
                 EZOVaBoletoException);
}

// The first title has three message lines and so takes two records, while the second has none and
// takes one. Offsets passed to substr count from 0, so substr(62, 20) reads positions 63 to 82 of
// the layout.
TEST_F(UnicredFixture, Cnab400RemittanceWithA400PositionMessageRecord)
{
    TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "9");
    t.ValorDesconto = Currency::fromText("5.00");
    t.Mensagem.Add("Primeira");
    t.Mensagem.Add("Segunda");
    t.Mensagem.Add("Terceira");
    Titulo("124", EncodeDate(2025, 3, 12), "50.50", "9").OcorrenciaOriginal.Tipo = toRemessaNaoProtestar;
    const std::string bytes = Remessa(3);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Header, detail, message, detail and trailer. ASSERT stops the test here when the count
    // differs, because the lines are indexed below.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].substr(76, 18), "091UNICRED        ");
    EXPECT_EQ(l[0].substr(107, 3), "113");
    const std::string &d = l[1];
    // The account appears twice at different widths: twelve digits at 8-19 followed by its digit,
    // then seven digits at 30-36 after the wallet and the five-digit agency.
    EXPECT_EQ(d.substr(0, 37), "1001234"
                               "000000012345"
                               "6"
                               "0"
                               "009"
                               "00123"
                               "0012345"
                               "6");
    // The ten-digit number is padded to fourteen places here, ahead of its check digit. The
    // padding does not change the digit, which is computed on wallet and ten digits.
    EXPECT_EQ(d.substr(62, 20), "09100"
                                "00000000000123" +
                                    kDigitoRS);
    EXPECT_EQ(d.substr(108, 2), "01");
    EXPECT_EQ(d.substr(139, 11), std::string(11, '0'));
    // Six zeros stand in the discount date, then R$ 5,00 as 500 cents in thirteen digits.
    // Positions 193-205 carry the nosso número again: ten digits, the check digit and "00".
    EXPECT_EQ(d.substr(173, 32), "000000"
                                 "0000000000500"
                                 "0000000123" +
                                     kDigitoRS + "00");
    EXPECT_EQ(d.substr(274, 82), CnabBrancos("RUA DAS FLORES 10", 40) + CnabBrancos("CENTRO", 12) + "80010-00" +
                                     CnabBrancos("CURITIBA", 20) + "PR");
    // The message record: lines 2 and 3, the company's numbers and the ten-digit nosso número in eleven.
    const std::string &m = l[2];
    EXPECT_EQ(m.substr(0, 9), "2SEGUNDA ");
    EXPECT_EQ(m.substr(81, 8), "TERCEIRA");
    // After 38 zeros and 7 blanks come wallet 009, agency 00123, account 0012345, digit 6, the
    // number and its check digit. The final 000003 is the place of this record in the file, so the
    // next detail is the fourth.
    EXPECT_EQ(m.substr(321, 79),
              std::string(38, '0') + std::string(7, ' ') + "009001230012345600000000123" + kDigitoRS + "000003");
    // The second title's occurrence, toRemessaNaoProtestar, is written as "10"; the first title
    // carries "01" in the same place.
    EXPECT_EQ(l[3].substr(108, 2), "10");
    EXPECT_EQ(l[4].substr(394, 6), "000005");
}

// Three titles, of which the middle one lacks a fine, show that the numbering inside the lot and
// the totals follow the records really written and not a fixed number per title.
TEST_F(UnicredFixture, Cnab240SegmentsAreNumberedAndCountedAsWritten)
{
    TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "9");
    t.PercentualMulta = 3;
    t.MultaValorFixo = true; // R$ 3,00
    t.setTipoDiasProtesto(diUteis);
    t.setDiasDeProtesto(5);
    Titulo("124", EncodeDate(2025, 3, 12), "50.50", "9"); // no fine: no segment R
    TZOVaTitulo &u = Titulo("125", EncodeDate(2025, 3, 14), "10.00", "9");
    u.PercentualMulta = 2;
    u.MultaValorFixo = false; // a rate
    boleto.LayoutRemessa = c240;
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // File header and lot header, then P, Q, R for the first title, P, Q for the second, P, Q, R
    // for the third, and the two trailers: twelve lines.
    ASSERT_EQ(l.size(), 2u + 3 + 2 + 3 + 2);
    // Positions 9-13 number the segments from 1 to 8 across the titles. The second title's P is
    // number 4, and the third's is number 6 because no R came between.
    for (size_t i = 2; i < 10; ++i)
        EXPECT_EQ(l[i].substr(8, 5), CnabZeros(int64_t(i - 1), 5)) << "registro " << i + 1;
    const std::string &p = l[2];
    EXPECT_EQ(p.substr(13, 24), "P 01"
                                "00123"
                                "4"
                                "000000012345"
                                "6"
                                "0");
    // The literal 7 is the Unicred RS digit of wallet 09 and number 0000000123, the same value as
    // kDigitoRS.
    EXPECT_EQ(p.substr(37, 11), "00000001237");
    EXPECT_EQ(p.substr(56, 2), "09");
    // The first three characters come from the protest settings: "2" for diUteis and "05" for the
    // five days.
    EXPECT_EQ(p.substr(220, 20), "205"
                                 "    "
                                 "09"
                                 "0000000000"
                                 " ");
    EXPECT_EQ(l[4].substr(13, 1), "R");
    // Position 66 tells how to read the fine: "1" makes the fifteen digits an amount, "2" a rate
    // with two decimals. The eight blanks between are the date field.
    EXPECT_EQ(l[4].substr(65, 24), "1" + std::string(8, ' ') + "000000000000300"); // R$ 3,00 in cents
    EXPECT_EQ(l[9].substr(65, 24), "2" + std::string(8, ' ') + "000000000000200"); // 2,00 %
    // The lot counts its own header and trailer: 8 segments + 2 = 10 records. Then come 3 titles
    // and the sum 150,00 + 50,50 + 10,00 = 210,50, written in cents.
    EXPECT_EQ(l[10].substr(17, 29), "000010"
                                    "000003"
                                    "00000000000021050");
    // The file trailer counts every line of the file, including both file records: 10 of the lot +
    // 2 = 12.
    EXPECT_EQ(l[11].substr(23, 6), "000012");
}

TEST_F(UnicredFixture, UnicredESDetail)
{
    // The ten-digit account that the barcode refuses is accepted here, since the detail has twelve
    // positions for it.
    Preparar(cobUnicredES, "1234567890");
    TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "9");
    t.PercentualMulta = 2.5;
    t.MultaValorFixo = false; // a rate
    // Ten days after the due date of 10 March; the 10 at the end of the "110" expected below is
    // that interval.
    t.setDataProtesto(EncodeDate(2025, 3, 20));
    t.ValorAbatimento = Currency::fromText("10.00");
    // The earliest date of the year 2000 must still be written, as "010100" in 174-179, and not be
    // replaced by zeros.
    t.DataDesconto = EncodeDate(2000, 1, 1);
    TZOVaTitulo &u = Titulo("124", EncodeDate(2025, 3, 12), "50.50", "9");
    // Both titles carry the same abatement of R$ 10,00 and differ in the occurrence, so the zeros
    // in the first record and the 1000 cents in the second come from the code "04" alone.
    u.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
    u.ValorAbatimento = Currency::fromText("10.00");
    u.ValorMoraJuros = Currency::fromText("0.10");
    u.CodigoMoraJuros = cjTaxaDiaria;
    u.Mensagem.Add("Um");
    u.Mensagem.Add("Dois");
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 4u); // no message record
    EXPECT_EQ(l[0].substr(76, 3), "136");
    EXPECT_EQ(l[0].substr(107, 3), "000");
    const std::string &d = l[1];
    EXPECT_EQ(d.substr(0, 24), "1001234"
                               "001234567890"
                               "6"
                               "0"
                               "009");
    // Unicred RS repeats agency, account and digit in these thirteen positions (25-37); Unicred ES
    // leaves zeros.
    EXPECT_EQ(d.substr(24, 13), std::string(13, '0'));
    // The "2" at position 94 marks a rate, and 2,5 % is written with two decimals as 0000000250.
    EXPECT_EQ(d.substr(92, 18), "0"
                                "2"
                                "0000000250"
                                "5"
                                "N"
                                "  "
                                "01");
    EXPECT_EQ(d.substr(110, 10), CnabBrancos("SN123", 10));
    EXPECT_EQ(d.substr(149, 11), "0"
                                 "200325"
                                 "0"
                                 "110");
    EXPECT_EQ(d.substr(173, 6), "010100");
    // The digit after the ten-digit number is 6, from the rule without the wallet; with the
    // Unicred RS rule it would be 7.
    EXPECT_EQ(d.substr(192, 26), "00000001236"
                                 "00" +
                                     std::string(13, '0')); // the abatement only with "04"
    const std::string &e = l[2];
    // Without a fine the code is "3" and the value zeros. Position 105 holds "4" for the daily
    // rate of interest set in this title, against "5" in the first.
    EXPECT_EQ(e.substr(93, 12), "3"
                                "0000000000"
                                "4");
    EXPECT_EQ(e.substr(108, 2), "04");
    EXPECT_EQ(e.substr(205, 13), "0000000001000");
}

// Unicred SC goes out as Bradesco's file, with bank 237 in the header and the detail in Bradesco's
// layout, but keeps Unicred's message record and its own check digit.
TEST_F(UnicredFixture, UnicredSCDetail)
{
    Preparar(cobUnicredSC);
    TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "9");
    t.PercentualMulta = 2;
    // The blanks around the species are there on purpose: " NP " must still be recognised and give
    // the code "02" at 148-149.
    t.EspecieDoc = " NP ";
    t.Mensagem.Add("Primeira linha longa");
    t.Mensagem.Add("Segunda");
    TZOVaTitulo &u = Titulo("124", EncodeDate(2025, 3, 12), "50.50", "9");
    u.EspecieDoc = "dm";
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].substr(76, 18), "237BRADESCO       ");
    EXPECT_EQ(l[0].substr(107, 3), " MX");
    const std::string &d = l[1];
    EXPECT_EQ(d.substr(0, 37), std::string(1, '1') + std::string(19, ' ') +
                                   "0"
                                   "009"
                                   "0"
                                   "0123"
                                   "0012345"
                                   "6");
    // A "2" and the rate with two decimals, 2 % as 0200, come before the eleven-digit number and
    // its digit.
    EXPECT_EQ(d.substr(62, 20), "000"
                                "2"
                                "0200"
                                "00000000123" +
                                    kDigitoSC);
    EXPECT_EQ(d.substr(92, 18), "2" + std::string(12, ' ') +
                                    "2"
                                    "  "
                                    "01");
    EXPECT_EQ(d.substr(139, 11), "00000000"
                                 "02"
                                 "N");
    // The first message line goes into the detail in twelve positions, so "Primeira linha longa"
    // is cut to "PRIMEIRA LIN". The second opens the message record.
    EXPECT_EQ(d.substr(314, 20), "PRIMEIRA LIN"
                                 "80010-00");
    EXPECT_EQ(d.substr(334, 60), CnabBrancos("CENTRO", 20) + CnabBrancos("CURITIBA", 38) + "PR");
    EXPECT_EQ(l[2].substr(321, 79),
              std::string(38, '0') + std::string(7, ' ') + "009001230012345600000000123" + kDigitoSC + "000003");
    EXPECT_EQ(l[3].substr(147, 2), "DM"); // lower case is not recognised, then upper-cased
    // Without a fine both the code at 66 and the four digits of the rate are zeros.
    EXPECT_EQ(l[3].substr(65, 5), "00000");
}

// The due date is present and the document date is the empty TDateTime, so the refusal comes from
// the document date. It is asked of both layouts.
TEST_F(UnicredFixture, TitlesWithoutDatesAreRefused)
{
    for (TZOVaLayoutRemessa layout : {c400, c240})
    {
        SCOPED_TRACE(layout == c400 ? "CNAB 400" : "CNAB 240");
        boleto.ListadeBoletos.Clear();
        Titulo("123", EncodeDate(2025, 3, 10), "150.00", "9").DataDocumento = TDateTime();
        boleto.LayoutRemessa = layout;
        EXPECT_THROW(Remessa(), EZOVaBoletoException);
    }
}

// The lookups depend on boleto.LayoutRemessa as well as on their arguments, so the layout has to
// be set before a lookup that differs between CNAB 400 and CNAB 240.
TEST_F(UnicredFixture, CodeTables)
{
    TZOVaBancoClass &k = boleto.Banco().BancoClass();
    EXPECT_EQ(k.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(k.CodOcorrenciaToTipo(32), toRetornoInstrucaoRejeitada);
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(69), toRemessaCancelarRateioCredito);
    const struct
    {
        TZOVaLayoutRemessa layout;
        TZOVaTipoOcorrencia tipo;
        int motivo;
        const char *texto;
    } motivos[] = {
        {c240, toRetornoRegistroRecusado, 1, "01 - Código do Banco Inválido"},
        {c240, toRetornoRegistroRecusado, 8, "08-Nosso numero invalido"},
        {c240, toRetornoRegistroRecusado, 44, "44 - Outros Motivos"},
        {c240, toRetornoLiquidado, 0, ""},
        {c240, toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {c400, toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
        {c400, toRetornoBaixaRejeitada, 77, "77-Transferencia para desconto nao permitida para a carteira do titulo"},
        {c400, toRetornoRegistroRecusado, 63, "63-Entrada para titulo ja cadastrado"},
        {c400, toRetornoDesagendamentoDebitoAutomatico, 5, "05 - Outros Motivos"},
        {c400, toRetornoLiquidado, 3, "03 - Outros Motivos"},
    };
    // The reason is looked up within its occurrence: in CNAB 240 reason 0 is empty for a payment
    // and "00-Ocorrencia aceita" for a confirmed entry. A reason outside the table gives its
    // two-digit number and " - Outros Motivos".
    for (const auto &m : motivos)
    {
        SCOPED_TRACE(m.texto);
        boleto.LayoutRemessa = m.layout;
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), m.texto);
    }
    boleto.LayoutRemessa = c400;
    // The same occurrence has two codes, "18" in CNAB 400 and "25" in CNAB 240. Sending one in the
    // other layout would give the bank a different instruction.
    EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtestoBaixa), "18");
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtestoBaixa), "25");
}

// Registro builds a record of the given width from pairs of position and text, with positions
// counted from 1 as in the layout.
TEST_F(UnicredFixture, Cnab400Returns)
{
    // Unicred RS through the generic reader: account at 30-36 as the detail writes it, nosso número at 71-80,
    // wallet at 22-24.
    const std::string header =
        Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, CnabZeros("4567", 20)}, {77, "091"}, {95, "110425"}});
    // The reason "15" at 319 is read together with the occurrence "06" at 109, a payment, and
    // therefore becomes "15-Titulo pago com cheque".
    const std::string detalhe = Registro(400, {{1, "1"},
                                               {26, "0123"},
                                               {30, "00123456"},
                                               {22, "009"},
                                               {71, "0000000123"},
                                               {109, "06"},
                                               {153, "0000000015000"},
                                               {319, "15"}});
    LerRetorno({header, detalhe, Registro(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "0000000123");
    EXPECT_EQ(t.Carteira(), "009");
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "15-Titulo pago com cheque");

    // Unicred ES: its own positions; the company code at 108-121.
    Preparar(cobUnicredES, "1234567890");
    const std::string headerES = Registro(
        400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA"}, {77, "136"}, {95, "110425"}, {108, CnabZeros("4567", 14)}});
    // The account field has eight places, so it holds the last eight digits, 34567890, of the
    // account 1234567890 given to Preparar.
    const std::string detalheES = Registro(400, {{1, "102"},
                                                 {4, "11222333000181"},
                                                 {18, "0123"},
                                                 {23, "34567890"},
                                                 {46, "0000000123"},
                                                 {109, "06"},
                                                 {111, "100425"},
                                                 {147, "100325"},
                                                 {153, "0000000015000"},
                                                 {176, "110425"},
                                                 {254, "0000000014700"},
                                                 {280, "SN123"},
                                                 {306, "0000000014800"}});
    LerRetorno({headerES, detalheES, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &e = boleto.ListadeBoletos[0];
    EXPECT_EQ(e.NossoNumero(), "0000000123");
    EXPECT_EQ(Trim(e.SeuNumero), "SN123");
    EXPECT_EQ(e.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(e.Vencimento(), EncodeDate(2025, 3, 10));
    // The two amounts differ on purpose, 147,00 at 254 and 148,00 at 306, so that reading one
    // field for the other would show.
    EXPECT_EQ(e.ValorPago, Currency::fromText("147.00"));
    EXPECT_EQ(e.ValorRecebido, Currency::fromText("148.00"));
    EXPECT_EQ(e.DataCredito, EncodeDate(2025, 4, 11));
    // The same file is read again after the beneficiary's code has changed. The header still says
    // 4567, so the reader must refuse it.
    boleto.Cedente().CodigoCedente = "99";
    EXPECT_THROW(LerRetorno({headerES, detalheES, Registro(400, {{1, "9"}})}), EZOVaBoletoException);
}

} // namespace

namespace
{

// Unicred SC's nosso-número digit as the bank gives it: the wallet's two digits and the eleven-digit number,
// weights 2 to 7 from the right, modulo 11; remainders 0 and 1 give 0, any other 11 minus it.
std::string DigitoUnicredSC(const std::string &carteiraENumero)
{
    // Written out by hand, apart from the helpers used for kDigitoSC, so the two check one
    // another. The input must hold digits alone. For "0900000000123" the sum is 3*2 + 2*3 + 1*4 +
    // 9*7 = 79.
    int soma = 0, peso = 2;
    for (auto i = carteiraENumero.rbegin(); i != carteiraENumero.rend(); ++i)
    {
        soma += (*i - '0') * peso;
        // The weights run 2, 3, 4, 5, 6, 7 and start again at 2, so the seventh digit from the
        // right has weight 2.
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // With r from 2 to 10 the difference lies between 9 and 1, so the result is one character in
    // each case. For the sum 79, r is 2 and the digit 9.
    return std::to_string(r < 2 ? 0 : 11 - r);
}

TEST_F(UnicredFixture, UnicredSCSegmentPCarriesTheDigitOfItsElevenDigitNumber)
{
    Preparar(cobUnicredSC);
    boleto.LayoutRemessa = c240;
    // The first number needs eight zeros on the left, the second fills the eleven places. The
    // second gives the sum 291, remainder 5 and digit 6.
    for (const char *nn : {"123", "98765432109"})
    {
        SCOPED_TRACE(nn);
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo(nn, EncodeDate(2025, 3, 10), "150.00", "9");
        const std::string numero = t.NossoNumero();
        // Guards the slices below, which take eleven digits and one check digit; a number left
        // unpadded would move the digit.
        ASSERT_EQ(numero.size(), 11u);
        const auto l = LinhasCnab(Remessa());
        // Two header lines come first, so the first P segment is l[2] and at least three lines
        // must exist.
        ASSERT_GE(l.size(), 3u);
        // 38 on: the eleven digits and their check digit, then blanks up to the wallet at 57.
        EXPECT_EQ(l[2].substr(37, 12), numero + DigitoUnicredSC("09" + numero));
        EXPECT_EQ(l[2].substr(49, 7), std::string(7, ' '));
        EXPECT_EQ(l[2].substr(56, 2), "09");
    }
}

} // namespace
