// NordesteTest.cpp - Banco do Nordeste (004): nosso-número digit, operation types, barcode and line, CNAB 400
// remittance, the return with its reason columns, and code tables.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "DigitosTeste.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoNordeste.h"
#include "testing/CnabVerificador.h"

namespace
{

// Exercises the Banco do Nordeste class on digits, operation types, barcode, CNAB 400 files both
// ways and code tables. SetUp gives a short agency and account, 12 and 7654, so their padding to
// 0012 and 0007654 is checked wherever they appear. Remittance checks slice written lines by
// zero-based offset; return tests build lines with Header and Detalhe, whose columns count from
// one. Static helpers are called on the bank's own class, while Nordeste() returns the base class.
class NordesteFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobBancoDoNordeste);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("12");
        c.AgenciaDigito = "0"; // the engine asks for one, the bank's layouts have none
        c.setConta("7654");
        c.ContaDigito = "3";
    }
    TZOVaBancoClass &Nordeste() { return boleto.Banco().BancoClass(); }
};

TEST_F(NordesteFixture, CheckDigitAndOperationTypes)
{
    // Modulo 11, weights 2 to 8 from the right; remainders 0 and 1 give 0.
    struct
    {
        // Worked sums: 123 gives 3x2 + 2x3 + 1x4 = 16, remainder 5, digit 6; 14 gives 11,
        // remainder 0; 6 gives 12, remainder 1; 1234567 gives 112, remainder 2, digit 9.
        const char *nome, *nn, *digito;
    } digitos[] = {
        {"remainder 5", "123", "6"},
        {"remainder 0", "14", "0"},
        {"remainder 1", "6", "0"},
        {"seven digits", "1234567", "9"},
    };
    for (const auto &c : digitos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Nordeste().CalcularDigitoVerificador(Titulo(c.nn, EncodeDate(2025, 3, 10), "1.00", "04")), c.digito);
    }
    struct
    {
        // Several wallets share one operation type, so the wallet cannot be recovered from it.
        // Wallet 03 has no entry and comes back unchanged.
        const char *carteira, *tipo;
    } operacoes[] = {{"01", "21"}, {"02", "41"}, {"04", "21"}, {"05", "41"}, {"06", "31"}, {"I", "51"}, {"03", "03"}};
    for (const auto &o : operacoes)
    {
        SCOPED_TRACE(o.carteira);
        EXPECT_EQ(TZOVaBancoNordeste::CarteiraToTipoOperacao(o.carteira), o.tipo);
    }
    // A wallet typed "1" is stored "01".
    EXPECT_EQ(Nordeste().MontarCampoCarteira(Titulo("1", EncodeDate(2025, 3, 10), "1.00", "1")), "21");
}

TEST_F(NordesteFixture, BarcodeLineAndPrintedFields)
{
    TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "04");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // Factor 1016 (16 days after 22/02/2025, factor 1000) and the amount; then agency, account and digit,
    // nosso número and its digit (weights 2 to 8, remainders 0 and 1 give 0), operation 21 and "000".
    const std::string digito = OnzeMenos(SomaPesos("0000123", 2, 8) % 11, "0", "0");
    // Bank 004 and currency 9. The next position, offset 4, is the digit of the whole barcode, so
    // the comparison below resumes at offset 5.
    EXPECT_EQ(cb.substr(0, 4), "0049");
    EXPECT_EQ(cb.substr(5),
              std::string("1016") + "0000015000" + "0012" + "0007654" + "3" + "0000123" + digito + "21" + "000");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "0000123-" + digito);
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0012 / 0007654-3");
    // Three letters do not fit the two columns of the operation type and would move the digits
    // after it, so the barcode is refused.
    TZOVaTitulo &longa = Titulo("124", EncodeDate(2025, 3, 10), "150.00", "ABC");
    EXPECT_NE(RecusaDe([&] { boleto.Banco().MontarCodigoBarras(longa); }).find("Tipo de Operação"), std::string::npos);
}

// The three titles cover a percentage fine with protest, a fixed fine under another occurrence,
// and instructions typed as single digits. Each gives one record, so the file has five lines with
// the header and the trailer.
TEST_F(NordesteFixture, Cnab400RemittanceRecords)
{
    TZOVaTitulo &a = Titulo("123", EncodeDate(2025, 4, 10), "150.00", "04");
    a.EspecieDoc = "DM";
    a.Aceite = atSim;
    a.PercentualMulta = 2;
    a.setDataProtesto(EncodeDate(2025, 4, 15));
    a.setDiasDeProtesto(5);
    // The line break typed into the message must not reach the file, where it would split the
    // record in two.
    a.Mensagem.Add("Não receber após o vencimento\r\n");
    a.Sacado.Complemento = "Sala 2";
    TZOVaTitulo &b = Titulo("124", EncodeDate(2025, 4, 10), "200.00", "04");
    b.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
    b.MultaValorFixo = true;
    b.PercentualMulta = 6; // 6,00 of 200,00: 3 %
    b.setDiasDeProtesto(0);
    TZOVaTitulo &c = Titulo("125", EncodeDate(2025, 4, 10), "10.00", "04");
    c.Instrucao1 = "1";
    c.Instrucao2 = "7";
    boleto.Cedente().ResponEmissao = tbBancoEmite;

    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].substr(0, 46), "01REMESSA01COBRANCA       00120000076543      ");
    EXPECT_EQ(l[0].substr(76, 24), "004B. DO NORDESTE 250325");
    EXPECT_EQ(l[0].substr(394, 6), "000001");

    const std::string &d = l[1];
    // The fine is the 02 before the four blanks: two whole digits with no decimals, which is why
    // fractional fines are refused in the next test.
    EXPECT_EQ(d.substr(0, 37), "1                0012000007654302    ");
    EXPECT_EQ(d.substr(37, 25), CnabBrancos("SN123", 25));
    // Number 0000123 and its digit 6, with the 16 and 13 columns after them zeroed because nothing
    // in the test fills them.
    EXPECT_EQ(d.substr(62, 45), "00001236" + std::string(16, '0') + std::string(13, '0') + std::string(8, ' '));
    EXPECT_EQ(d.substr(107, 32), "101NF123     1004250000000015000");
    // The last four columns are the instruction pair 06 and 05; the 5 days also appear at offset
    // 391 of the same line.
    EXPECT_EQ(d.substr(139, 21), "0000000 01S2003250605"); // protest 5 days after the due date
    EXPECT_EQ(d.substr(218, 16), "0100011144477735");
    EXPECT_EQ(d.substr(274, 60), CnabBrancos("RUA DAS FLORES 10", 40) + CnabBrancos("SALA 2", 12) + "80010000");
    // The text is padded while still UTF-8 and then converted, so each accented letter ends as one
    // byte. With two-byte letters the slice would no longer line up with the columns after it.
    EXPECT_EQ(d.substr(351, 49), CnabParaAnsi(CnabBrancos("NÃO RECEBER APÓS O VENCIMENTO", 40)) + "050000002");

    // 6.00 of 200.00 is 3 %, so the record receives 03 and not the amount.
    EXPECT_EQ(l[2].substr(31, 2), "03");    // a fixed fine as a percentage of the title
    EXPECT_EQ(l[2].substr(156, 4), "9999"); // instruction 31 without protest
    EXPECT_EQ(l[2].substr(391, 2), "99");   // no protest days
    EXPECT_EQ(l[3].substr(156, 4), "0107");
    EXPECT_EQ(l[4], "9" + std::string(393, ' ') + "000005");
}

// Each case alters one property of an otherwise valid title and looks for the part of the message
// that names the problem. The fine field holds two whole digits, so both 2.75 and a fixed 5.00 of
// 200.00, which is 2.5 %, must be refused rather than rounded.
TEST_F(NordesteFixture, RefusalsOfTheRemittance)
{
    struct
    {
        const char *nome;
        std::function<void(TZOVaTitulo &)> muda;
        const char *mensagem;
    } casos[] = {
        {"fractional fine", [](TZOVaTitulo &t) { t.PercentualMulta = 2.75; }, "duas posições inteiras"},
        {"fixed fine of 2.5 %",
         [](TZOVaTitulo &t) {
             t.MultaValorFixo = true;
             t.PercentualMulta = 5;
         },
         "duas posições inteiras"},
        {"protest of 100 days", [](TZOVaTitulo &t) { t.setDataProtesto(IncDay(t.Vencimento(), 100)); }, "100 dias"},
        {"no due date", [](TZOVaTitulo &t) { t.setVencimento(TDateTime()); }, "Data de vencimento"},
        {"long species", [](TZOVaTitulo &t) { t.EspecieDoc = "DMI"; }, "Espécie de documento"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // An earlier case's bad title would be refused first and hide the result of this one.
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("1", EncodeDate(2025, 4, 10), "200.00", "04");
        c.muda(t);
        const std::string recusa = RecusaDe([&] { Remessa(); });
        EXPECT_NE(recusa.find(c.mensagem), std::string::npos) << recusa;
    }
    // The title with the long species is still in the list, so this also shows that the layout is
    // refused before the titles are looked at.
    boleto.LayoutRemessa = c240;
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("O Banco do Nordeste não tem layout de remessa CNAB240"),
              std::string::npos);
}

// The credit date at column 120 is all zeros, which must read as no date. The bank number is a
// parameter so that a test can imitate another bank's file.
std::string Header(const char *banco = "004")
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {27, "0012"},
                          {33, "0007654"},
                          {40, "3"},
                          {47, "PADARIA SAO JOSE LTDA"},
                          {77, banco},
                          {95, "110425"},
                          {109, "00007"},
                          {120, "000000"}});
}

// emplace does not replace a key already present, so the caller's fields win over these defaults.
// That is how a later test supplies a different CNPJ at column 4.
std::string Detalhe(std::map<size_t, std::string> campos)
{
    campos.emplace(1, "1");
    campos.emplace(2, "02");
    campos.emplace(4, "11222333000181");
    return Registro(400, campos);
}

// A refused title marks its reasons with a 1 in fixed columns, and the reason number is the column
// less 279: 280 is 01, 297 is 18 and 356 is 77. The credit date of a paid title lies in columns
// 296 to 301, inside that range, so the occurrence must decide how they are read.
TEST_F(NordesteFixture, Cnab400ReturnReadsTheReasonColumns)
{
    const std::string pago = Detalhe({{38, "SN123"},
                                      {63, "0000123"},
                                      {108, "4"},
                                      {109, "06"},
                                      {111, "100425"},
                                      {117, "NF123"},
                                      {147, "100425"},
                                      {153, "0000000015000"},
                                      {176, "0000000000250"},
                                      {189, "0000000000020"},
                                      {215, "0000000000010"},
                                      {228, "0000000000100"},
                                      {241, "0000000000200"},
                                      {254, "0000000014700"},
                                      {267, "0000000000050"},
                                      {296, "110425"}}); // the credit date's "1" at 297 is no reason
    const std::string recusado =
        Detalhe({{63, "0000124"}, {109, "03"}, {111, "000000"}, {280, "1"}, {297, "1"}, {356, "1"}});
    const std::string carne = Detalhe({{63, "0000125"}, {109, "51"}});
    LerRetorno({Header(), pago, recusado, carne, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    EXPECT_EQ(boleto.DataCreditoLanc, TDateTime());
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 3u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero(), "0000123");
    // The return carries a single character, 4, and the title keeps the two-digit wallet 04.
    EXPECT_EQ(a.Carteira(), "04");
    EXPECT_EQ(Trim(a.SeuNumero), "SN123");
    EXPECT_EQ(Trim(a.NumeroDocumento), "NF123");
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    EXPECT_EQ(a.ValorOutrasDespesas, Currency::fromText("0.20"));
    EXPECT_EQ(a.ValorIOF, Currency::fromText("0.10"));
    EXPECT_EQ(a.ValorAbatimento, Currency::fromText("1.00"));
    EXPECT_EQ(a.ValorDesconto, Currency::fromText("2.00"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(a.ValorMoraJuros, Currency::fromText("0.50"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 11));
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando.Count(), 0u);

    const TZOVaTitulo &r = boleto.ListadeBoletos[1];
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(r.DataOcorrencia, TDateTime());
    ASSERT_EQ(r.DescricaoMotivoRejeicaoComando.Count(), 3u);
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[0], "01-Falta valor do IOC.");
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[1], "18-Vencimento Inválido.");
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[2], "77-Dias vencidos superior ao prazo de devolução.");
    ASSERT_EQ(r.MotivoRejeicaoComando.Count(), 3u);
    EXPECT_EQ(r.MotivoRejeicaoComando[1], "18");
    // The mark at column 297 lies inside the credit date's columns and must not be taken for part
    // of a date.
    EXPECT_EQ(r.DataCredito, TDateTime());

    const TZOVaTitulo &k = boleto.ListadeBoletos[2];
    EXPECT_EQ(k.OcorrenciaOriginal.Tipo, toRetornoEntradaRejeitadaCarne);
    EXPECT_EQ(Nordeste().TipoOcorrenciaToDescricao(k.OcorrenciaOriginal.Tipo), "02-Entrada Confirmada");
    // The configured beneficiary is checked, not replaced.
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São José Ltda");
}

// By default, the file's beneficiary must match the configured one: a different CNPJ in a detail
// and a different agency in the header are each refused, with their own message. With
// LeCedenteRetorno on, name, registration and account are taken from the file.
TEST_F(NordesteFixture, Cnab400ReturnChecksAndTakesTheBeneficiary)
{
    const std::string trailer = Registro(400, {{1, "9"}});
    EXPECT_NE(RecusaDe([&] {
                  LerRetorno({Header(), Detalhe({{4, "99888777000100"}}), trailer});
              }).find("do arquivo não corresponde aos dados do Cedente"),
              std::string::npos);
    EXPECT_NE(RecusaDe([&] {
                  // Offset 26 is column 27, so 0012 becomes 0013 and nothing else moves.
                  LerRetorno({Header().replace(26, 4, "0013"), Detalhe({}), trailer});
              }).find("do arquivo não correspondem aos dados do Cedente"),
              std::string::npos);
    TStringList outroBanco;
    outroBanco.Add(Header("237"));
    outroBanco.Add(trailer);
    EXPECT_NE(RecusaDe([&] {
                  // Calls the bank's own reader directly, so the refusal tested is the one it
                  // makes itself from the header.
                  Nordeste().LerRetorno400(outroBanco);
              }).find("não é um arquivo de retorno do Banco do Nordeste"),
              std::string::npos);
    // Header and trailer alone: an empty list.
    Titulo("1", EncodeDate(2025, 4, 10), "1.00", "04");
    LerRetorno({Header(), trailer});
    EXPECT_EQ(boleto.ListadeBoletos.Count(), 0u);

    boleto.LeCedenteRetorno = true;
    std::string pessoa = Detalhe({{63, "0000001"}, {109, "02"}});
    pessoa.replace(1, 2, "11");
    // Writes the CPF over the last 11 of the 14 registration columns. The first three keep 112
    // from the default CNPJ, so the expected CPF shows that they are ignored for a person.
    pessoa.replace(6, 11, "11144477735");
    LerRetorno({Header(), pessoa, trailer});
    const TZOVaCedente &c = boleto.Cedente();
    EXPECT_EQ(c.Nome, "PADARIA SAO JOSE LTDA");
    EXPECT_EQ(c.TipoInscricao, pFisica);
    EXPECT_EQ(OnlyNumber(c.CNPJCPF()), "11144477735");
    EXPECT_EQ(c.Conta(), "0007654");
}

// Codes 31 and 38 read as other occurrences and 99 as a refusal. Kinds for which the bank has no
// code of its own are written as 02.
TEST_F(NordesteFixture, CodeTables)
{
    EXPECT_EQ(Nordeste().CodOcorrenciaToTipo(31), toRetornoOutrasOcorrencias);
    EXPECT_EQ(Nordeste().CodOcorrenciaToTipo(38), toRetornoOutrasOcorrencias);
    EXPECT_EQ(Nordeste().TipoOCorrenciaToCod(toRetornoLiquidadoPorConta), "02");
    EXPECT_EQ(Nordeste().TipoOCorrenciaToCod(toRetornoEntradaRejeitadaCarne), "02");
    EXPECT_EQ(Nordeste().CodOcorrenciaToTipo(99), toRetornoRegistroRecusado);
    EXPECT_EQ(Nordeste().TipoOcorrenciaToDescricao(toRetornoTituloPagoEmCheque),
              "16-Titulo Pago em Cheque - Vinculado");
    EXPECT_EQ(Nordeste().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 15), "15-Titulo pago com cheque");
    EXPECT_EQ(Nordeste().CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
    // Columns 279 and 357 lie just outside the reason range of 280 to 356 and must give an empty
    // text.
    EXPECT_EQ(TZOVaBancoNordeste::MotivoRejeicaoColuna(279), "");
    EXPECT_EQ(TZOVaBancoNordeste::MotivoRejeicaoColuna(357), "");
}

} // namespace
