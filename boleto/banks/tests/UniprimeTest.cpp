// UniprimeTest.cpp - Uniprime and its variants Cresol through Bradesco and Uniprime Norte PR: Bradesco's "P"
// digit and free field, the CNAB 400 remittance with its message record, the returns and the code tables.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "DigitosTeste.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

// Bradesco's digit: wallet 09 and the eleven-digit number, weights 2 to 7; remainder 1 is "P", 0 gives 0.
std::string DigitoBradesco(const std::string &nn)
{
    // The wallet adds 9*7 = 63. Number 2 gives 67, remainder 1, "P"; number 7 gives 77, remainder
    // 0, "0"; number 8 gives 79, remainder 2, "9".
    return OnzeMenos(SomaPesos("09" + CnabZeros(nn, 11), 2, 7) % 11, "0", "P");
}

// Shares one beneficiary among Uniprime, Cresol and Uniprime Norte PR. The beneficiary code 4567
// and the agreement 98765 differ so that a header shows which of the two a bank writes.
class UniprimeFixture : public BancoFixture
{
protected:
    // The agency is a parameter because Cresol is tested with five digits. The title list is
    // emptied first, which allows a change of bank within a test but ends the use of earlier title
    // references.
    void Preparar(TZOVaTipoCobranca tipo, const char *agencia = "0123")
    {
        boleto.ListadeBoletos.Clear();
        Iniciar(tipo);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia(agencia);
        c.AgenciaDigito = "4";
        c.setConta("0012345");
        c.ContaDigito = "6";
        c.CodigoCedente = "4567";
        c.Convenio = "98765";
    }
    void SetUp() override { Preparar(cobUniprime); }
};

TEST_F(UniprimeFixture, CheckDigitWithPAndTheBarcodeOfEachMember)
{
    // Weights 2 to 7 over wallet and nosso número (Bradesco's manual): remainder 1 is "P", 0 gives 0, 10 gives 1.
    const struct
    {
        const char *nn;
        int resto; // the remainder each number was chosen for
    } digitos[] = {{"2", 1}, {"7", 0}, {"1", 10}, {"16", 1}, {"8", 2}};
    for (const auto &d : digitos)
    {
        SCOPED_TRACE(d.nn);
        // Tests the sample before the bank: if a number no longer gave the remainder it was chosen
        // for, the comparison below could pass without reaching the "P", "0" or "1" case.
        ASSERT_EQ(SomaPesos("09" + CnabZeros(d.nn, 11), 2, 7) % 11, d.resto);
        boleto.ListadeBoletos.Clear();
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo(d.nn, EncodeDate(2025, 3, 10), "1.00", "9")),
                  DigitoBradesco(d.nn));
    }
    // The column banco holds the first four digits of the barcode, the bank number and the
    // currency digit 9: Cresol shows Bradesco's 237 and Norte PR 084.
    const struct
    {
        const char *nome;
        TZOVaTipoCobranca tipo;
        const char *agencia, *banco, *cedente;
    } casos[] = {
        {"Uniprime", cobUniprime, "0123", "0999", "0123-4/0012345-6"},
        {"Cresol", cobBancoCresolSCRS, "04567", "2379", "4567-4/0012345-6"},
        {"Norte PR", cobUniprimeNortePR, "0123", "0849", "0123-4/0012345-6"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Prepares bank and agency anew for each row. Without it the titles and the account data
        // of the row before would remain.
        Preparar(c.tipo, c.agencia);
        TZOVaTitulo &t = Titulo("2", EncodeDate(2025, 3, 10), "150.00", "9");
        std::string cb;
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        // Factor 1016 and the amount; Bradesco's free field: agency (4), wallet, number (11), account (7) and "0".
        EXPECT_EQ(cb.substr(0, 4), c.banco);
        // Starts at index 5 because index 4 is the barcode's check digit, which depends on the
        // other 43. Factor 1000 belongs to 22 February 2025, and 10 March is 16 days later: 1016.
        EXPECT_EQ(cb.substr(5), std::string("1016") + "0000015000" +
                                    CnabZeros(std::to_string(std::stoi(c.agencia)), 4) + "09" + "00000000002" +
                                    "0012345" + "0");
        // Number 2 was chosen for its remainder 1, so the printed field ends in the letter:
        // 09/00000000002-P. The barcode above carries no digit of the nosso número and stays
        // numeric.
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/00000000002-" + DigitoBradesco("2"));
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), c.cedente);
    }
    // Bradesco's four agency positions: five significant digits are refused, not cut.
    Preparar(cobBancoCresolSCRS, "54321");
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(Titulo("2", EncodeDate(2025, 3, 10), "1.00", "9")),
                 EZOVaBoletoException);
}

// The first title fills the message record and the second has one line, which fits in its own
// detail. The file thus has one message record for two titles.
TEST_F(UniprimeFixture, Cnab400RemittanceWithMessageRecord)
{
    TZOVaTitulo &t = Titulo("2", EncodeDate(2025, 3, 10), "150.00", "9");
    t.PercentualMulta = 2;
    t.setDataProtesto(EncodeDate(2025, 4, 24)); // 45 days
    t.EspecieDoc = "DM";
    t.ValorDescontoAntDia = Currency::fromText("0.10");
    // The last day before 2000, so that the discount date falls just outside the range the record
    // accepts.
    t.DataDesconto = EncodeDate(1999, 12, 31);
    t.Mensagem.Add("Primeira linha");
    // The line break must not reach the file, where it would split the record. CR and LF each
    // become a blank, hence the two blanks in "SEGUNDA  LINHA".
    t.Mensagem.Add("Segunda\r\nlinha");
    // Brings the message to six lines. The detail takes the first and the message record the next
    // four, which leaves one line too many.
    for (int i = 3; i <= 6; ++i)
        t.Mensagem.Add("Linha " + std::to_string(i));
    TZOVaTitulo &u = Titulo("7", EncodeDate(2025, 3, 12), "50.50", "9");
    u.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
    u.EspecieDoc = "dm";
    // Set to show that occurrence "31" wins over it: the instruction field at 157-160 holds "9999"
    // and not this "01".
    u.Instrucao1 = "01";
    u.Mensagem.Add("Só uma");

    const std::string bytes = Remessa(12);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 5u); // header, detail and message, detail, trailer
    // Positions 27-46 hold the company code in twenty digits. Uniprime writes the beneficiary code
    // 4567 there, not the agreement.
    EXPECT_EQ(l[0].substr(0, 46), "01REMESSA01COBRANCA       " + std::string(16, '0') + "4567");
    // The expected name is converted to ANSI, where an accented letter is one byte. In UTF-8 "Ã"
    // and "É" take two bytes each, and the fields after the name would no longer stand in their
    // positions.
    EXPECT_EQ(l[0].substr(46, 30), CnabBrancos(CnabParaAnsi("PADARIA SÃO JOSÉ LTDA"), 30));
    // Bank and name, the file date 25/03/25, eight blanks, "MX" at 109-110 and the file number 12
    // passed to Remessa, in seven digits.
    EXPECT_EQ(l[0].substr(76, 41), "099UNIPRIME       250325        MX0000012");
    const std::string &d = l[1];
    // From position 21 on: a zero, wallet 009, agency 00123, account 0012345 and its digit 6.
    EXPECT_EQ(d.substr(0, 37), "1" + std::string(19, ' ') + "0009001230012345" + "6");
    EXPECT_EQ(d.substr(37, 25), CnabBrancos("SN2", 25));
    // Three zeros, "2" for the fine, 2 % as 0200, then the eleven-digit number and its "P".
    EXPECT_EQ(d.substr(62, 20), "0002020000000000002" + DigitoBradesco("2"));
    // The daily early-payment discount of R$ 0,10 is ten cents in ten digits, 0000000010; the "2"
    // after it is the next field, at position 93.
    EXPECT_EQ(d.substr(82, 28), "00000000102" + std::string(12, ' ') + "2  01");
    // Document number, due date 100325, amount 0000000015000, eight zeros, species "01" for DM,
    // "N", the document date 200325, and "06" followed by the 45 days to the protest.
    EXPECT_EQ(d.substr(110, 50), CnabBrancos("NF2", 10) + "10032500000000150000000000001N2003250645");
    EXPECT_EQ(d.substr(173, 6), "000000"); // a discount date before 2000
    EXPECT_EQ(d.substr(218, 16), "0100011144477735");
    // Street, district, city and state share the forty positions of the address, because the place
    // where other variants write district and city, 335-394, holds the first message line here.
    EXPECT_EQ(d.substr(274, 40), CnabBrancos("RUA DAS FLORES 10 CENTRO CURITIBA PR", 40));
    EXPECT_EQ(d.substr(314, 20), std::string(12, ' ') + "80010-00");
    EXPECT_EQ(d.substr(334, 66), CnabBrancos("PRIMEIRA LINHA", 60) + "000002");
    const std::string &m = l[2];
    EXPECT_EQ(m.substr(0, 81), "2" + CnabBrancos("SEGUNDA  LINHA", 80));
    EXPECT_EQ(m.substr(241, 80), CnabBrancos("LINHA 5", 80)); // the sixth line goes nowhere
    // Uniprime leaves 322-366 blank; Cresol writes 38 zeros and 7 blanks in the same 45 positions.
    EXPECT_EQ(m.substr(321, 79), std::string(45, ' ') + "009001230012345600000000002" + DigitoBradesco("2") + "000003");
    const std::string &e = l[3];
    // Without a fine its code and rate are zeros. Number 7 has remainder 0, so its digit is "0"
    // and not "P".
    EXPECT_EQ(e.substr(62, 20), "0000000000000000007" + DigitoBradesco("7"));
    EXPECT_EQ(e.substr(108, 2), "31");
    EXPECT_EQ(e.substr(147, 13), "DMN2003259999"); // lower-case species is not recognised; code 31 is "9999"
    EXPECT_EQ(e.substr(334, 66), CnabBrancos(CnabParaAnsi("SÓ UMA"), 60) + "000004");
    // One character, 393 blanks and the six-digit sequence number make the 400 positions.
    EXPECT_EQ(l[4], "9" + std::string(393, ' ') + "000005");
}

// Covers what Cresol and Norte PR write differently from Uniprime in the header, the detail and
// the message record.
TEST_F(UniprimeFixture, VariantsWriteTheirOwnFields)
{
    Preparar(cobBancoCresolSCRS, "04567");
    TZOVaTitulo &t = Titulo("2", EncodeDate(2025, 3, 10), "200.00", "9");
    t.MultaValorFixo = true;
    t.PercentualMulta = 5; // R$ 5,00 of R$ 200,00
    t.EspecieDoc = "DM";
    t.Instrucao1 = "01";
    t.Mensagem.Add("Primeira");
    t.Mensagem.Add("Segunda");
    std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 4u);
    // Cresol identifies the company by the agreement 98765 and aligns the name to the right of its
    // thirty positions, with the blanks on the left.
    EXPECT_EQ(l[0].substr(26, 50),
              std::string(15, '0') + "98765" + CnabBrancosEsquerda(CnabParaAnsi("PADARIA SÃO JOSÉ LTDA"), 30));
    EXPECT_EQ(l[0].substr(76, 41), "237BRADESCO       250325          0000001");
    const std::string &d = l[1];
    // The agency keeps its five digits here, 04567, although the barcode carries four.
    EXPECT_EQ(d.substr(20, 17), "00090456700123456");
    // The field holds a rate, so a fixed fine is converted: R$ 5,00 of R$ 200,00 is 2,5 %, written
    // 0250. Cresol leaves blanks before it where Uniprime writes zeros.
    EXPECT_EQ(d.substr(62, 8), "   20250");
    EXPECT_EQ(d.substr(82, 10), std::string(10, ' '));
    // DM is "02" for Cresol and "01" for Uniprime. The instruction field stays blank although
    // Instrucao1 holds "01".
    EXPECT_EQ(d.substr(139, 21), std::string(8, ' ') + "02 200325    ");
    // The first message line is not written here as it is in Uniprime's detail.
    EXPECT_EQ(d.substr(334, 60), std::string(60, ' '));
    EXPECT_EQ(l[2].substr(321, 45), std::string(38, '0') + std::string(7, ' '));

    // Preparar empties the title list, so t is no longer usable, and d ends with the new value of
    // l below.
    Preparar(cobUniprimeNortePR);
    TZOVaTitulo &n = Titulo("2", EncodeDate(2025, 3, 10), "150.00", "9");
    n.Instrucao1 = "01";
    n.setDataProtesto(EncodeDate(2025, 4, 24));
    n.ValorIOF = Currency::fromText("1.00");
    n.Sacado.Complemento = "ap 3";
    bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    l = LinhasCnab(bytes);
    // Header, one detail and trailer; a title without message lines brings no message record.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].substr(76, 18), "084UNIPRIME       ");
    EXPECT_EQ(l[1].substr(62, 3), "084");
    EXPECT_EQ(l[1].substr(92, 16), "2" + std::string(15, ' ')); // issued by the beneficiary, no "2" at 106
    // Neither Instrucao1 nor the protest date 45 days after the due date reaches 157-160, which
    // stay "0000".
    EXPECT_EQ(l[1].substr(139, 21), std::string(8, ' ') + "01N2003250000");
    // The IOF of R$ 1,00 set above is not written: its thirteen positions are blank.
    EXPECT_EQ(l[1].substr(192, 13), std::string(13, ' '));
    // The complement follows street and number, upper-cased. District, city and state have their
    // own places at 335-394, unlike in Uniprime's detail.
    EXPECT_EQ(l[1].substr(274, 40), CnabBrancos("RUA DAS FLORES 10 AP 3", 40));
    EXPECT_EQ(l[1].substr(334, 60), CnabBrancos("CENTRO", 20) + CnabBrancos("CURITIBA", 38) + "PR");
}

// Each case takes a title that would be accepted and spoils one date. The lambdas capture nothing,
// so they convert to the plain function pointer in the table.
TEST_F(UniprimeFixture, TitlesTheRecordsCannotCarryAreRefused)
{
    const struct
    {
        const char *nome;
        void (*mudar)(TZOVaTitulo &);
    } casos[] = {
        {"no due date", [](TZOVaTitulo &t) { t.setVencimento(TDateTime()); }},
        {"no document date", [](TZOVaTitulo &t) { t.DataDocumento = TDateTime(); }},
        {"protest in 120 days", [](TZOVaTitulo &t) { t.setDataProtesto(IncDay(t.Vencimento(), 120)); }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        // The title is created and changed outside EXPECT_THROW, so an exception from the setters
        // cannot pass for the refusal expected of Remessa.
        c.mudar(Titulo("2", EncodeDate(2025, 3, 10), "150.00", "9"));
        EXPECT_THROW(Remessa(), EZOVaBoletoException);
    }
    boleto.ListadeBoletos.Clear();
    Titulo("2", EncodeDate(2025, 3, 10), "150.00", "9");
    // The title is now a good one and the layout is the single reason for the refusal: Uniprime
    // does not write CNAB 240 remittances, though it reads CNAB 240 returns.
    boleto.LayoutRemessa = c240;
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
}

// One code can mean different things in the two layouts: 15 is a payment at the notary's office in
// CNAB 400 and toRetornoBaixadoFrancoPagamento in CNAB 240. The same reference k answers for both,
// reading the layout at the time of the call.
TEST_F(UniprimeFixture, CodeTablesFollowTheLayout)
{
    TZOVaBancoClass &k = boleto.Banco().BancoClass();
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(k.CodOcorrenciaToTipo(4), toRetornoOutrasOcorrencias);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(k.CodOcorrenciaToTipo(15), toRetornoLiquidadoEmCartorio);
    EXPECT_EQ(k.TipoOCorrenciaToCod(toRetornoBaixadoInstAgencia), "10");
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(k.CodOcorrenciaToTipo(4), toRetornoTransferenciaCarteiraEntrada);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoTransferenciaCarteiraEntrada),
              "04-Transferência de Carteira/Entrada");
    // Going from code to type to text does not lead back to the same number: code 20 gives a type
    // whose text starts with 46.
    EXPECT_EQ(k.CodOcorrenciaToTipo(20), toRetornoRecebimentoInstrucaoSustarProtesto);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              "46-Instrução para Cancelar Protesto Confirmada");
    EXPECT_EQ(k.CodOcorrenciaToTipo(15), toRetornoBaixadoFrancoPagamento);
    EXPECT_EQ(k.TipoOCorrenciaToCod(toRetornoBaixadoInstAgencia), "02");
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 13), "13-Tarifa titulo pago no Uniprime");
    Preparar(cobBancoCresolSCRS, "04567");
    // The bank has changed, so the class is fetched again instead of using k. Cresol reads
    // remittance code 18 as a registration, where Uniprime reads a cancelled protest instruction.
    TZOVaBancoClass &cresol = boleto.Banco().BancoClass();
    EXPECT_EQ(cresol.CodOcorrenciaToTipoRemessa(18), toRemessaRegistrar);
    EXPECT_EQ(cresol.CodOcorrenciaToTipoRemessa(11), toRemessaCancelarInstrucaoProtesto);
    EXPECT_NE(cresol.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 13), "13-Tarifa titulo pago no Uniprime");
    Preparar(cobUniprimeNortePR);
    EXPECT_EQ(boleto.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 27),
              "27-Valor/taxa de juros mora inválido");
}

// Builds the header of a return with the bank number as its variable part. The company code is
// 4567 in twenty digits, and the file number at 109 is read back as 42.
std::string Header400(const char *banco)
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {27, std::string(16, '0') + "4567"},
                          {47, "PADARIA"},
                          {77, banco},
                          {95, "110425"},
                          {109, "00042"}});
}

TEST_F(UniprimeFixture, Cnab400ReturnWithBlankReasons)
{
    // The due date is six zeros and the reason field is left blank, two cases the reader has to
    // turn into an empty date and the reason "00".
    const std::string pago = Registro(400, {{1, "102"},
                                            {4, "11222333000181"},
                                            {21, "0009001230012345"},
                                            {37, "6"},
                                            {38, "SN2"},
                                            {71, "00000000002"},
                                            {109, "06"},
                                            {111, "100425"},
                                            {117, "NF2"},
                                            {147, "000000"},
                                            {153, "0000000015000"},
                                            {254, "0000000014700"}});
    const std::string recusado = Registro(400, {{1, "1"}, {21, "0009001230012345"}, {71, "00000000007"}, {109, "03"}});
    LerRetorno({Header400("099"), pago, recusado, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "00000000002");
    // The file holds the wallet as 009 at 22-24; the title gets it in two digits.
    EXPECT_EQ(a.Carteira(), "09");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.Vencimento(), TDateTime());
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    ASSERT_EQ(a.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(a.MotivoRejeicaoComando[0], "00");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 1u);
    // For the refused title, blank reasons give one entry with its own text, so the list of
    // descriptions is not empty.
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "Sem Motivo");

    // Cresol: its own agency place (25-29), and Bradesco's number in the header.
    Preparar(cobBancoCresolSCRS, "04567");
    // With five digits the agency fills 25-29: zero, wallet 009, agency 04567, account 0012345.
    const std::string cresol = Registro(400, {{1, "1"}, {21, "0009045670012345"}, {71, "00000000002"}, {109, "02"}});
    LerRetorno({Header400("237"), cresol, Registro(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.ListadeBoletos[0].OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    // The correspondent's number passes the engine's check of the file, not the reader's.
    try
    {
        LerRetorno({Header400("133"), cresol, Registro(400, {{1, "9"}})});
        // Reached when LerRetorno throws nothing; without it the test would pass in silence. The
        // catch is used instead of EXPECT_THROW because the message shows which of the two checks
        // refused the file.
        ADD_FAILURE() << "no exception";
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_NE(std::string(e.what()).find("não é um arquivo de retorno do Bradesco"), std::string::npos) << e.what();
    }
}

// The company code of the CNAB 400 return's header: Uniprime answers with the beneficiary code, Uniprime Norte PR
// with the agreement (twenty zeros when there is none).
TEST_F(UniprimeFixture, Cnab400ReturnCompanyCodeOfEachMember)
{
    // Beneficiary code and agreement are tried against both banks, so a bank that accepted either
    // of them would fail one of its rows.
    const struct
    {
        const char *nome;
        TZOVaTipoCobranca tipo;
        const char *banco, *convenio, *codigoArquivo;
        bool aceito;
    } casos[] = {
        {"Uniprime, beneficiary code", cobUniprime, "099", "98765", "4567", true},
        {"Uniprime, agreement", cobUniprime, "099", "98765", "98765", false},
        {"Norte PR, agreement", cobUniprimeNortePR, "084", "98765", "98765", true},
        {"Norte PR, beneficiary code", cobUniprimeNortePR, "084", "98765", "4567", false},
        {"Norte PR, no agreement, zeros", cobUniprimeNortePR, "084", "", "0", true},
        {"Norte PR, no agreement, a code", cobUniprimeNortePR, "084", "", "4567", false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Preparar(c.tipo);
        // Must come after Preparar, which sets the agreement to 98765 again.
        boleto.Cedente().Convenio = c.convenio;
        const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                                  {27, CnabZeros(c.codigoArquivo, 20)},
                                                  {47, "PADARIA"},
                                                  {77, c.banco},
                                                  {95, "110425"},
                                                  {109, "00042"}});
        const std::string detalhe =
            Registro(400, {{1, "1"}, {21, "0009001230012345"}, {71, "00000000002"}, {109, "02"}});
        // RecusaDe gives the text of the refusal, and an empty string when the file was read.
        const std::string recusa = RecusaDe([&] { LerRetorno({header, detalhe, Registro(400, {{1, "9"}})}); });
        if (c.aceito)
        {
            EXPECT_EQ(recusa, "");
            EXPECT_EQ(boleto.ListadeBoletos.Count(), 1u);
        }
        else
        {
            EXPECT_EQ(recusa, "Código da Empresa do arquivo inválido");
        }
    }
}

TEST_F(UniprimeFixture, Cnab240ReturnReadsItsNossoNumeroAt38)
{
    const std::string header = Registro(240, {{1, "099"},
                                              {8, "0"},
                                              {18, "2"},
                                              {19, "11222333000181"},
                                              {73, "PADARIA"},
                                              {143, "2"},
                                              {144, "11042025"},
                                              {158, "000042"}});
    // A U segment with no T before it, worth R$ 999,00. It must neither create a title nor lend
    // its amount to the one that follows.
    const std::string u0 = Registro(240, {{1, "099"}, {8, "3"}, {14, "U"}, {78, "000000000099900"}});
    // The movement code "20" stands at 16 and the reasons, two digits each, start at 214: "0800"
    // is 08 and 00.
    const std::string tSeg = Registro(240, {{1, "099"},
                                            {8, "3"},
                                            {14, "T"},
                                            {16, "20"},
                                            {38, "00000000002"},
                                            {58, "1"},
                                            {59, "NF2"},
                                            {74, "10032025"},
                                            {82, "000000000015000"},
                                            {106, "SN2"},
                                            {214, "0800"}});
    // The occurrence date at 138 and the credit date at 146 differ by a day, so that reading one
    // for the other would show in DataCredito.
    const std::string u =
        Registro(240, {{1, "099"}, {8, "3"}, {14, "U"}, {78, "000000000014700"}, {138, "10042025"}, {146, "11042025"}});
    LerRetorno({header, u0, tSeg, u, Registro(240, {{1, "099"}, {8, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    // One title from one T and U pair; the U segment before the T left nothing behind.
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "00000000002");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRecebimentoInstrucaoSustarProtesto);
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(t.ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 11));
    ASSERT_EQ(t.MotivoRejeicaoComando.Count(), 2u); // "00" is read, blanks are not
    EXPECT_EQ(t.MotivoRejeicaoComando[0], "08");
    EXPECT_EQ(t.MotivoRejeicaoComando[1], "00");
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 11); // the width stays the bank's

    // The header keeps the former CNPJ, so the same file no longer belongs to this beneficiary and
    // must be refused before its titles count.
    boleto.Cedente().setCNPJCPF("11.444.777/0001-61");
    try
    {
        LerRetorno({header, tSeg, Registro(240, {{1, "099"}, {8, "9"}})});
        ADD_FAILURE() << "no exception";
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "CNPJ\\CPF do arquivo inválido");
    }
}

} // namespace
