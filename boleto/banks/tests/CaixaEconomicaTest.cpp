// CaixaEconomicaTest.cpp - Caixa SIGCB (104): check digits, free field and barcode, CNAB 240 and 400 remittances
// and the returns written from the bank's position tables.
#include <gtest/gtest.h>

#include "testing/CnabVerificador.h"
#include "ConferenciaBoleto.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"
#include "boleto/banks/ZOVaCaixaEconomica.h"

namespace
{

// Pins Caixa SIGCB results as literal text: check digits, barcodes, remittances written and
// returns read. SetUp() fixes the clock, selects the bank and fills in one issuer. A test then
// adds titles with Titulo(), adjusts issuer or layout, and either cuts the lines of Remessa() with
// substr or passes a hand-built file to LerRetorno(). Both directions work on the title list in
// boleto, and detail lines follow the order in which titles were added. Offsets in substr count
// from 0, while positions given to Registro() count from 1.
class CaixaFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With a fixed time, two calls of Remessa() can be compared byte for byte, as the CNAB 240
        // count test does. With the real clock, the moment of the run could change the files.
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 1, 9, 15, 0); };
        boleto.Banco().setTipoCobranca(cobCaixaEconomica);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Padaria São José Ltda";
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF("11.222.333/0001-81");
        c.setAgencia("1234");
        c.AgenciaDigito = "5";
        c.setConta("6580");
        c.ContaDigito = "1";
        c.CodigoCedente = "246810";
    }
    // Adds the title to the list in boleto and returns a reference into it, so later assignments
    // change what Remessa() writes. The expected values rest on a due date of 10/03/2025: it gives
    // factor 1016 in the barcode and 11/03/2025 as the fine date.
    TZOVaTitulo &Titulo(const char *nn, const char *valor, const char *carteira = "RG")
    {
        return TituloDeTeste(boleto, carteira, nn, valor);
    }
    // Each call generates a complete file from the current list into a fresh string. A title that
    // is refused makes the call throw, which the tests with EXPECT_THROW and RecusaDe() depend on.
    std::string Remessa()
    {
        std::string bytes;
        boleto.GerarRemessaStream(3, bytes);
        return bytes;
    }
    // The cast to a reference throws std::bad_cast if the selected bank has another class, so a
    // wrong result from the factory fails the test at once. It needs the setTipoCobranca() call of
    // SetUp() first.
    TZOVaCaixaEconomica &Caixa() { return dynamic_cast<TZOVaCaixaEconomica &>(boleto.Banco().BancoClass()); }

    // GoogleTest builds a new fixture for each test, so titles, issuer changes and LayoutRemessa
    // do not carry over. A test that sets no layout writes CNAB 400, as
    // Cnab400DetailAndMessageRecord shows.
    DOZErUrozor boleto{ZOVaCriarBancoClass};
};

} // namespace

TEST_F(CaixaFixture, CheckDigitsAndFreeField)
{
    TZOVaTitulo &t = Titulo("42", "150.00");
    // Weights 2 to 7 from the right over 246810 give 0+3+32+30+24+14 = 103. 103 mod 11 is 4, and
    // 11 minus 4 is 7.
    EXPECT_EQ(Caixa().CalcularDVCedente(t), "7");
    // RG puts 14 before the number, which is filled with zeros to 15 digits, and the check digit
    // covers all 17. For 42 the sum is 4+12+36+2 = 54, the remainder 10 and the digit 1.
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "14000000000000042-1");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234/246810-7");
    // The weighted sum is 56, and 56 mod 11 leaves 1. 11 minus 1 is 10, which does not fit one
    // position, so the digit becomes 0.
    EXPECT_EQ(ZOVaDigitoCaixa(boleto.Banco().BancoClass().Modulo(), "24000000000000123"), "0"); // remainder 10
    const std::string cb = boleto.Banco().MontarCodigoBarras(t);
    // Before the free field come bank 104, currency 9, general digit 4, due factor 1016 and the
    // amount 0000015000. The factor restarted at 1000 on 22/02/2025, and 10/03/2025 is 16 days
    // later.
    EXPECT_EQ(cb, "10494101600000150002468107000100040000000428");
    // The free field splits the number: 246810, its digit 7, then 000, 1, 000, 4, 000000042 and a
    // digit 8 over the 24 before it. The 1 and the 4 are the two halves of prefix 14, set between
    // the pieces of the number.
    EXPECT_EQ(cb.substr(19), "2468107000100040000000428");
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{});
}

TEST_F(CaixaFixture, PublishedBarcode)
{
    // A published Caixa SIGCB example: beneficiary 290274, nosso número 24 900000000000132, R$ 80,00.
    boleto.Cedente().CodigoCedente = "290274";
    // SR changes the prefix to 24. This number uses all 15 digits, so its leading 900 shows up in
    // the free field: 290274, 5, 900, 2, 000, 4, 000000132, 2.
    TZOVaTitulo &t = Titulo("900000000000132", "80.00", "SR");
    // Has to replace the helper's due date before the barcode is built. This date lies before the
    // restart of the factor and is counted from 07/10/1997, which gives 5446.
    t.setVencimento(EncodeDate(2012, 9, 4));
    const std::string cb = boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(cb, "10499544600000080002902745900200040000001322");
    // The typed line carries the barcode's digits in another order: 1049 with the free field in
    // groups of 5, 10 and 10, each group closed by its own digit (1, 4 and 7), then the general
    // digit 9, the factor and the amount.
    EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel(cb, t), "10492.90271 45900.200044 00000.013227 9 54460000008000");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "24900000000000132-3");
}

TEST_F(CaixaFixture, SevenDigitIssuerCodeGoesWithoutItsDigit)
{
    boleto.Banco().setLayoutVersaoArquivo(107);
    boleto.Banco().setLayoutVersaoLote(67);
    boleto.Cedente().CodigoCedente = "1234567";
    TZOVaTitulo &t = Titulo("42", "150.00");
    // The first seven positions of the free field hold either six code digits and their check
    // digit, or seven code digits. Here the 7 belongs to the code, so adding a digit would push
    // the rest out of place.
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19, 7), "1234567");
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{});
    boleto.LayoutRemessa = c240;
    const auto l = LinhasCnab(Remessa());
    // The batch header leaves positions 60 to 65 at zero for a seven-digit code, while the file
    // header carries the whole code in positions 59 to 65.
    EXPECT_EQ(l[1].substr(59, 6), "000000");
    EXPECT_EQ(l[0].substr(58, 7), "1234567");
}

TEST_F(CaixaFixture, OnlyWalletsRgAndSrAreAccepted)
{
    const char *mensagem = "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"";
    // The three values cover different near misses: "rg" shows that case matters, "CR" is a wallet
    // of SICOB and not of SIGCB, and "R" shows that part of a name is not enough.
    for (const char *carteira : {"rg", "CR", "R"})
    {
        SCOPED_TRACE(carteira);
        TZOVaTitulo &t = Titulo("42", "150.00", carteira);
        EXPECT_NE(RecusaDe([&] { boleto.Banco().MontarCampoNossoNumero(t); }).find(mensagem), std::string::npos);
        const TEmissao e = Emitir(boleto, t);
        ConferirEmissao(e, mensagem, mensagem, mensagem, "nº " + std::to_string(boleto.ListadeBoletos.Count()));
        // Without this, the refused title of one round would still be in the list when the next
        // wallet is tried and could be the one that fails.
        boleto.ListadeBoletos.Clear();
    }
}

TEST_F(CaixaFixture, Cnab240CountsRestartWithEveryFile)
{
    boleto.LayoutRemessa = c240;
    Titulo("1", "150.00");
    Titulo("2", "200.00", "SR");
    const std::string primeira = Remessa();
    EXPECT_EQ(VerificarRemessa(primeira), std::vector<std::string>{});
    const auto l = LinhasCnab(primeira);
    // Ten lines are the file header, the batch header, three segments for each of two titles, the
    // batch trailer and the file trailer.
    ASSERT_EQ(l.size(), 10u);
    // The batch trailer counts from the batch header to itself, 1+6+1 = 8. The file trailer adds
    // the two file lines and gives 10.
    EXPECT_EQ(l[8].substr(17, 6), "000008");
    EXPECT_EQ(l[8].substr(23, 6), "000002");
    // The total is in cents without a separator: 15000 + 20000 = 35000.
    EXPECT_EQ(l[8].substr(29, 17), "00000000000035000");
    EXPECT_EQ(l[9].substr(23, 6), "000010");
    EXPECT_EQ(l[2].substr(40, 17), "14000000000000001"); // modality and nosso número
    EXPECT_EQ(l[5].substr(40, 17), "24000000000000002");
    // The sequence runs on through the batch and does not restart with a title. The first title
    // took 1 to 3, so the second begins at 4.
    EXPECT_EQ(l[5].substr(8, 5), "00004");
    // Counts and totals must go back to zero for each file. If they were kept, this trailer would
    // show four titles and R$ 700,00.
    EXPECT_EQ(Remessa(), primeira);
    // A file stopped between header and trailer leaves nothing for the next one.
    boleto.ListadeBoletos[1].setCarteira("XX");
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
    boleto.ListadeBoletos[1].setCarteira("SR");
    EXPECT_EQ(Remessa(), primeira);
}

TEST_F(CaixaFixture, Cnab240SegmentsOfTheTitle)
{
    boleto.LayoutRemessa = c240;
    TZOVaTitulo &a = Titulo("1", "150.00");
    a.PercentualMulta = 2;
    TZOVaTitulo &b = Titulo("2", "200.00");
    b.PercentualMulta = 5;
    // This flag changes how PercentualMulta is read: the same 5 is now R$ 5,00 and not 5 %.
    b.MultaValorFixo = true;
    b.Mensagem.Add("Linha um");
    b.Mensagem.Add("Linha dois");
    TZOVaTitulo &c = Titulo("3", "10.00");
    for (int i = 1; i <= 8; ++i)
        c.Mensagem.Add("Mensagem " + std::to_string(i));
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Four header and trailer lines, three segments for each of three titles, and one S segment
    // for each of the two titles with messages: 4+9+2 = 15.
    ASSERT_EQ(l.size(), 15u);
    // Rate fine: code 2, dated the day after the due date, 2.00 %.
    EXPECT_EQ(l[4].substr(65, 24), "211032025000000000000200");
    // Fixed fine of R$ 5,00: code 1 and the amount in cents.
    EXPECT_EQ(l[7].substr(65, 24), "111032025000000000000500");
    EXPECT_EQ(l[8].substr(13, 1), "S");
    EXPECT_EQ(l[8].substr(17, 1), "2");
    // Two messages share one text with " / " between them, and the form code before it is 2.
    EXPECT_EQ(l[8].substr(20, 21), "Linha um / Linha dois");
    EXPECT_EQ(l[12].substr(17, 1), "3");
    EXPECT_EQ(l[12].substr(18, 10), "Mensagem 3");
    // With eight messages the form code is 3 and the S segment holds slots of 40 characters,
    // beginning with the third message at offset 18. Four slots further on, 18+160 = 178, stands
    // the seventh.
    EXPECT_EQ(l[12].substr(178, 10), "Mensagem 7");
    EXPECT_EQ(l[13].substr(17, 6), "000013");
}

TEST_F(CaixaFixture, ProtestDaysTooWideFailTheTitle)
{
    TZOVaTitulo &t = Titulo("1", "150.00");
    // The files carry the distance in days between due date and protest date. 120 has three
    // digits, and the CNAB 400 field read at the end of this test has two.
    t.setDataProtesto(IncDay(t.Vencimento(), 120));
    for (const TZOVaLayoutRemessa layout : {c240, c400})
    {
        SCOPED_TRACE(layout == c240 ? "CNAB 240" : "CNAB 400");
        boleto.LayoutRemessa = layout;
        const std::string recusa = RecusaDe([&] { Remessa(); });
        EXPECT_NE(recusa.find("Prazo de protesto (120 dias)"), std::string::npos) << recusa;
        EXPECT_NE(recusa.find("Documento NF1"), std::string::npos) << recusa;
    }
    // The same title passes once the distance is 30 days, so the two refusals came from the date
    // alone.
    t.setDataProtesto(IncDay(t.Vencimento(), 30));
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(LinhasCnab(Remessa())[1].substr(391, 2), "30");
}

TEST_F(CaixaFixture, Cnab400DetailAndMessageRecord)
{
    TZOVaTitulo &a = Titulo("1", "150.00", "SR");
    a.PercentualMulta = 2;
    a.ValorMoraJuros = Currency::fromText("0.05");
    a.DataMoraJuros = IncDay(a.Vencimento(), 1);
    a.SeuNumero = "A-77";
    TZOVaTitulo &b = Titulo("2", "200.00");
    b.PercentualMulta = 5;
    b.MultaValorFixo = true;
    b.Mensagem.Add("Nao receber apos 30 dias");
    b.Mensagem.Add("Pedido 77");
    b.ValorDesconto = Currency(10);
    b.EspecieDoc = "dm";
    b.CarteiraEnvio = tceBanco;
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Header, two details, one message record and trailer. Only the second title has messages, so
    // the first gets no type 2 line.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].substr(0, 46), "01REMESSA01COBRANCA       12342468100         ");
    EXPECT_EQ(l[1].substr(17, 10), "1234246810");
    // Only the 77 of "A-77" goes out, set at the right of its 25 positions.
    EXPECT_EQ(l[1].substr(31, 25), CnabBrancosEsquerda("77", 25));
    EXPECT_EQ(l[1].substr(56, 17), "24000000000000001");
    EXPECT_EQ(l[1].substr(77, 6), "110325"); // interest date, and the fine takes it
    EXPECT_EQ(l[1].substr(351, 6), "110325");
    // 2 % of R$ 150,00 is R$ 3,00; a fixed R$ 5,00 is R$ 5,00.
    EXPECT_EQ(l[1].substr(357, 10), "0000000300");
    EXPECT_EQ(l[2].substr(357, 10), "0000000500");
    // The bank sends the RG boleto: no nosso número; no protest or write-off date gives 99 and instruction 02.
    EXPECT_EQ(l[2].substr(58, 15), std::string(15, '0'));
    EXPECT_EQ(l[2].substr(391, 2), "99");
    EXPECT_EQ(l[2].substr(156, 4), "0200");
    // The default instruction goes into the line and not into the title. If it were stored, a
    // protest date given later could still go out with the write-off instruction.
    EXPECT_EQ(boleto.ListadeBoletos[1].Instrucao1, ""); // the title keeps its own
    EXPECT_EQ(l[2].substr(147, 2), "00");               // "dm" has no species code
    EXPECT_EQ(l[2].substr(173, 6), "777777");
    EXPECT_EQ(l[3][0], '2');
    EXPECT_EQ(l[3].substr(142, 40), CnabBrancos("NAO RECEBER APOS 30 DIAS", 40));
    // The second message starts 40 positions after the first. Text is turned to capitals in this
    // layout, while the CNAB 240 test finds it as typed.
    EXPECT_EQ(l[3].substr(182, 9), "PEDIDO 77");
    EXPECT_EQ(l[3].substr(394, 6), "000004");
}

TEST_F(CaixaFixture, Cnab400RecordTypeSevenForLongAgreements)
{
    boleto.Cedente().Convenio = "1234567";
    Titulo("1", "150.00").Mensagem.Add("Aviso");
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // A seven-digit agreement changes the type of the title's own record, while the message record
    // keeps type 2. The return reader accepts type 7 as a title too.
    EXPECT_EQ(l[1][0], '7');
    EXPECT_EQ(l[2][0], '2');
}

namespace
{

// Wraps the details in file header, batch header and both trailers, and ends each line with CRLF,
// so the details must come without a line end. The code from position 59 is 246810 filled to seven
// with a 0; it has to agree with the fixture's issuer or LerRetorno() refuses the file.
std::string Retorno240(const std::vector<std::string> &detalhes)
{
    std::string dados =
        Registro(240, {{1, "10400000"},
                       {18, "2"},
                       {53, "01234"},
                       {59, "2468100"},
                       {73, "PADARIA SAO JOSE LTDA"},
                       {143, "2"},
                       {158, "000042"}}) +
        "\r\n" +
        Registro(240,
                 {{1, "10400011R0100030"}, {18, "2"}, {19, "011222333000181"}, {192, "15042025"}, {200, "16042025"}}) +
        "\r\n";
    for (const std::string &d : detalhes)
        dados += d + "\r\n";
    return dados + Registro(240, {{1, "10400015"}}) + "\r\n" + Registro(240, {{1, "10499999"}}) + "\r\n";
}

// nn must have 15 digits, since it follows modality 14 and fills positions 42 to 56. Amounts are
// cents: 000000000015000 is R$ 150,00. motivo is a run of two-character codes, so "0301" is 03 and
// then 01, and their meaning depends on the occurrence.
std::string SegmentoT(const char *ocorrencia, const char *nn, const char *banco, const char *motivo)
{
    return Registro(240, {{1, "10400013"},
                          {14, "T"},
                          {16, ocorrencia},
                          {40, "14"},
                          {42, nn},
                          {59, "NF1"},
                          {74, "10032025"},
                          {82, "000000000015000"},
                          {97, banco},
                          {100, "01234"},
                          {106, "SN1"},
                          {133, "1"},
                          {134, "000011144477735"},
                          {149, "JOSE DA SILVA"},
                          {199, "000000000000250"},
                          {214, motivo}});
}

} // namespace

TEST_F(CaixaFixture, Cnab240ReturnReadsSegmentsTAndU)
{
    boleto.LayoutRemessa = c240;
    // The U and W segments carry no nosso número; each completes the title of the T segment before
    // it. Order therefore matters, and five details give three titles.
    const std::string dados =
        Retorno240({SegmentoT("06", "000000000000042", "000", "0301"),
                    Registro(240, {{1, "10400013"},
                                   {14, "U"},
                                   {16, "06"},
                                   {78, "000000000015000"},
                                   {93, "000000000014750"},
                                   {138, "1404202515042025"}}),
                    SegmentoT("03", "000000000000043", "104", "05"), SegmentoT("03", "000000000000044", "104", "00"),
                    Registro(240, {{1, "10400013"}, {14, "W"}, {16, "03"}, {29, "09"}})});
    boleto.LerRetorno(&dados);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    // This date comes from position 192 of the batch header, since Retorno240() puts none in the
    // file header.
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 15));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 4, 16));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 3u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero(), "000000000000042");
    EXPECT_EQ(a.Carteira(), "14");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(a.Liquidacao.Banco, 104); // "000" is Caixa itself
    EXPECT_EQ(a.CodigoLiquidacao, "03");
    EXPECT_EQ(a.CodigoLiquidacaoDescricao, "Agências CAIXA");
    EXPECT_EQ(a.Liquidacao.FormaPagto, "Dinheiro");
    EXPECT_EQ(a.ValorPago, Currency(150));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.50"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 15));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 1u);
    // A reason from the T segment is listed without its leading zero, though its description keeps
    // it. The 09 of the W segment below keeps both digits, so code that compares reasons meets
    // both forms.
    EXPECT_EQ(b.MotivoRejeicaoComando[0], "5");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "05-Código do Movimento Inválido");
    const TZOVaTitulo &c = boleto.ListadeBoletos[2];
    ASSERT_EQ(c.MotivoRejeicaoComando.Count(), 1u); // "00" adds nothing, the W segment one reason
    EXPECT_EQ(c.MotivoRejeicaoComando[0], "09");
    EXPECT_EQ(c.DescricaoMotivoRejeicaoComando[0], "09-Nosso Número Duplicado");
}

TEST_F(CaixaFixture, Cnab240ReturnOfAnotherIssuerOrBankIsRefused)
{
    std::string dados = Retorno240({SegmentoT("06", "000000000000042", "104", "00")});
    boleto.Cedente().CodigoCedente = "135790";
    EXPECT_NE(RecusaDe([&] { boleto.LerRetorno(&dados); }).find("não correspondem aos dados do Cedente"),
              std::string::npos);
    // The issuer is still wrong here, so getting the bank message shows that the bank is checked
    // before the issuer.
    dados.replace(0, 3, "237");
    const std::string recusa = RecusaDe([&] { boleto.LerRetorno(&dados); });
    EXPECT_EQ(recusa, "Arquivo de retorno de banco diferente do Cedente");
}

TEST_F(CaixaFixture, Cnab400ReturnReadsTheDetails)
{
    const auto detalhe = [](const char *tipo, const char *ocorrencia, const char *motivo) {
        return Registro(400, {{1, tipo},
                              {32, "SN1"},
                              {57, "14"},
                              {59, "000000000000042"},
                              {80, motivo},
                              {109, ocorrencia},
                              {111, "140425"},
                              {117, "NF1"},
                              {147, "100325"},
                              {153, "0000000015000"},
                              {176, "0000000000250"},
                              {254, "0000000015000"},
                              {267, "0000000000120"},
                              {294, "150425"}});
    };
    // Position 390 joins two fields, file number 00042 and line sequence 000001, which end at
    // column 400. Position 27 joins agency 1234 and the code filled to seven digits, 0246810.
    const std::string dados = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                             {27, "12340246810"},
                                             {47, "PADARIA SAO JOSE LTDA"},
                                             {77, "104C ECON FEDERAL"},
                                             {95, "150425"},
                                             {390, "00042000001"}}) +
                              "\r\n" + detalhe("1", "21", "03") + "\r\n" + detalhe("7", "99", "25") + "\r\n" +
                              detalhe("2", "21", "") + "\r\n" + Registro(400, {{1, "9"}}) + "\r\n";
    boleto.LerRetorno(&dados);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 15));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u); // the type-2 line is not a title
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.OcorrenciaOriginal.Descricao(), "21-Liquidação");
    EXPECT_EQ(a.ValorRecebido, Currency(150));
    EXPECT_EQ(a.ValorMoraJuros, Currency::fromText("1.20"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 15));
    // The 03 of a settlement is no rejection and stays out of this list. Occurrence 99 on the
    // second title makes its 25 a reason.
    EXPECT_EQ(a.MotivoRejeicaoComando.Count(), 0u);
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(b.MotivoRejeicaoComando[0], "25");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "Dígito do Nosso Número não confere");
}

TEST_F(CaixaFixture, ShortFilesGiveAMessageOrNoTitles)
{
    struct Caso
    {
        const char *nome;
        std::string dados;
    } casos[] = {
        {"CNAB 240 header only",
         Registro(240, {{1, "10400000"}, {18, "2"}, {53, "01234"}, {59, "2468100"}, {143, "2"}}) + "\r\n"},
        {"CNAB 240 truncated header", "10400000\r\n"},
        {"CNAB 400 header only", Registro(400, {{1, "02RETORNO"}, {27, "12340246810"}, {77, "104"}}) + "\r\n"},
        {"CR only", "\r"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Puts a title in the list first, so that a count of zero proves that reading cleared it.
        boleto.CriarTituloNaLista();
        // Two outcomes are accepted: an empty list, or an EZOVaBoletoException with a text.
        // Another exception type would escape and fail the test.
        try
        {
            boleto.LerRetorno(&c.dados);
            EXPECT_EQ(boleto.ListadeBoletos.Count(), 0u);
        }
        catch (const EZOVaBoletoException &e)
        {
            EXPECT_STRNE(e.what(), "");
        }
    }
}

TEST_F(CaixaFixture, CodeTablesDependOnTheLayout)
{
    const TZOVaBanco &b = boleto.Banco();
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(17), toRetornoLiquidadoAposBaixaOuNaoRegistro);
    // The table is not symmetrical: code 17 gives this type, but the type gives no code back.
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoLiquidadoAposBaixaOuNaoRegistro), "");
    EXPECT_EQ(b.CodOcorrenciaToTipo(98), toTipoOcorrenciaNenhum);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoBaixado), "09-Baixa");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 77), "77 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 45),
              "45-Emissão de 2ª via de Bloqueto Cobrança Registrada");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 1), "");
    // b is a reference to the bank inside boleto, and its tables follow the layout at the time of
    // each call. The same type that read "09-Baixa" above now has no description.
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), toRetornoRegistroRecusado);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoBaixado), "");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 7), "07-Correspondente CAIXAqui");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 72), "");
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaDispensarJuros), "13");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(31), toRemessaAlterarNomeEnderecoSacado);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
}
