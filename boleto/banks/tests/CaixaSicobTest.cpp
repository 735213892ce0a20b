// CaixaSicobTest.cpp - Caixa SICOB (104): nosso-número forms, issuer digits, free field, CNAB 240 and 400
// remittances and the returns written from the bank's position tables.
#include <gtest/gtest.h>

#include "testing/CnabVerificador.h"
#include "ConferenciaBoleto.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"
#include "boleto/banks/ZOVaCaixaEconomicaSICOB.h"

namespace
{

// Checks Caixa SICOB, where the form of the nosso número depends on wallet, agreement and
// TipoCarteira, and that form in turn decides the free field. SetUp() gives an issuer whose code
// is 870 followed by account 00789012. Tests change the issuer before asking for a number, because
// results are worked out from its current data. Files are written through Remessa() and read back
// through LerRetorno() from records built in the test. DigitoCaixa() works out a check digit apart
// from the library, for comparison.
class SicobFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 1, 9, 15, 0); };
        boleto.Banco().setTipoCobranca(cobCaixaSicob);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Padaria São José Ltda";
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF("11.222.333/0001-81");
        c.setAgencia("0456");
        c.AgenciaDigito = "1";
        c.setConta("00789012");
        c.ContaDigito = "3";
        c.CodigoCedente = "87000789012";
    }
    // The wallet comes first here, while CaixaFixture::Titulo() takes the number first. All these
    // parameters are const char *, so swapped arguments would still compile.
    TZOVaTitulo &Titulo(const char *carteira, const char *nn, const char *valor = "150.00")
    {
        return TituloDeTeste(boleto, carteira, nn, valor);
    }
    std::string Remessa()
    {
        std::string bytes;
        boleto.GerarRemessaStream(5, bytes);
        return bytes;
    }
    // Gives access to FormataNossoNumero(), which the tests call on the bank class itself. The
    // cast throws std::bad_cast if SetUp() selected a bank of another class.
    TZOVaCaixaEconomicaSICOB &Sicob() { return dynamic_cast<TZOVaCaixaEconomicaSICOB &>(boleto.Banco().BancoClass()); }

    DOZErUrozor boleto{ZOVaCriarBancoClass};
};

} // namespace

TEST_F(SicobFixture, NossoNumeroForms)
{
    // Ten digits is the usual length: SR is 82 and eight digits, CR is 9 and nine digits, CS is
    // the number filled with zeros. An electronic 870 agreement gives SR a longer form, 8 and
    // fourteen digits.
    struct Caso
    {
        const char *nome, *carteira, *nossoNumero, *convenio;
        TZOVaTipoCarteira tipo;
        const char *formatado;
    } casos[] = {
        {"SR", "SR", "123", "", tctSimples, "8200000123"},
        {"SR of an electronic 870 agreement", "SR", "123", "870123", tctEletronica, "800000000000123"},
        {"CS", "CS", "45", "", tctSimples, "0000000045"},
        {"CR", "CR", "7", "", tctSimples, "9000000007"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Both fields are set in every round, so the electronic row leaves nothing behind for the
        // CS and CR rows.
        boleto.Cedente().Convenio = c.convenio;
        boleto.Cedente().TipoCarteira = c.tipo;
        TZOVaTitulo &t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(Sicob().FormataNossoNumero(t), c.formatado);
        // The printed field is the formatted number, prefix included, followed by its digit.
        // Without the prefix the digit would be taken over another number.
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t),
                  std::string(c.formatado) + "-" + boleto.Banco().CalcularDigitoVerificador(t));
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{});
    }
    boleto.Cedente().Convenio.clear();
    // For 8200000123 the weighted sum is 6+6+4+4+24 = 44. The remainder is 0, 11 minus 0 is 11,
    // and that is written as 0.
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo("SR", "123")), "0");
}

TEST_F(SicobFixture, NumbersTooLongForTheirFormAreRefused)
{
    TZOVaTitulo &t = Titulo("CR", "1");
    // The length limit acts in the setter, before anything is formatted. The nine digits of the SR
    // title below pass it and are refused when the title is issued.
    EXPECT_EQ(RecusaDe([&] { t.setNossoNumero("12345678901"); }), "Tamanho Máximo do Nosso Número é: 10");
    boleto.ListadeBoletos.Clear();
    // Wallet SR keeps eight digits after "82": a ninth significant digit would give another title's number.
    TZOVaTitulo &sr = Titulo("SR", "123456789");
    const TEmissao e = Emitir(boleto, sr);
    ConferirEmissao(e, "Nosso Número", "Nosso Número", "Nosso Número", "nº 1");
}

// Caixa's own-number digit as the bank writes it: weights 2 to 9 from the right, modulo 11, 11 minus the
// remainder, 10 and 11 giving 0.
std::string DigitoCaixa(const std::string &numero)
{
    // For 8219525086 the products from the right are 12+24+0+25+12+35+72+9+4+24 = 217. 217 mod 11
    // is 8, and 11 minus 8 gives 3.
    int soma = 0, peso = 2;
    for (auto i = numero.rbegin(); i != numero.rend(); ++i)
    {
        // Subtracting '0' needs pure digits: a hyphen or blank in numero would add a wrong value
        // without any error.
        soma += (*i - '0') * peso;
        // After 9 the weight goes back to 2, so the ninth and tenth digits from the right are
        // weighted 2 and 3 again.
        peso = peso == 9 ? 2 : peso + 1;
    }
    // d runs from 1 to 11. An empty number has sum 0 and d 11, and so gives "0".
    const int d = 11 - soma % 11;
    return std::to_string(d > 9 ? 0 : d);
}

TEST_F(SicobFixture, TheBanksWholeSrNumberIsAccepted)
{
    // The bank hands out the SR number with its "82": agency 1565, issuer code 87000000414, number 8219525086.
    boleto.Cedente().setAgencia("1565");
    boleto.Cedente().CodigoCedente = "87000000414";
    struct Caso
    {
        const char *digitado;
    } casos[] = {{"8219525086"}, {"19525086"}};
    // Both spellings must lead to the same title: eight digits get the 82 added, and ten digits
    // that already begin with 82 must not get it twice.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.digitado);
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("SR", c.digitado);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "8219525086-" + DigitoCaixa("8219525086"));
        EXPECT_EQ(DigitoCaixa("8219525086"), "3"); // the bank's printed 8219525086-3
        // The free field is filled exactly: ten digits of number, four of agency and eleven of
        // issuer code make 25.
        EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19), "8219525086"
                                                                   "1565"
                                                                   "87000000414");
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{});
    }
    // Ten digits that are not the bank's "82" form would lose two of them: still refused.
    boleto.ListadeBoletos.Clear();
    // The length is right here, so only the leading 73 in place of 82 can cause the refusal.
    const TEmissao e = Emitir(boleto, Titulo("SR", "7319525086"));
    ConferirEmissao(e, "Nosso Número", "Nosso Número", "Nosso Número", "nº 1");
}

TEST_F(SicobFixture, IssuerFieldAndFreeField)
{
    TZOVaTitulo &t = Titulo("SR", "123");
    // The issuer code is split for print into 870 and 00789012, with the agency before them and a
    // check digit after them.
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0456.870.00789012-7");
    // The 10-character form: number, agency, issuer code.
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19), "8200000123"
                                                               "0456"
                                                               "87000789012");
    // Agreement and type are changed together, as in the electronic row of NossoNumeroForms, and
    // before the new title is built. This moves SR to its 15-digit form.
    boleto.Cedente().Convenio = "870123";
    boleto.Cedente().TipoCarteira = tctEletronica;
    TZOVaTitulo &e = Titulo("SR", "123");
    // The longer number leaves less room, so only the last five digits of the issuer code fit.
    // With agency, 87 and the fourteen digits after the number's leading 8, that is 5+4+2+14 = 25.
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(e).substr(19), "89012"
                                                               "0456"
                                                               "87"
                                                               "00000000000123");
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), e), std::vector<std::string>{});
}

TEST_F(SicobFixture, Cnab240Remittance)
{
    boleto.LayoutRemessa = c240;
    TZOVaTitulo &a = Titulo("SR", "123");
    a.PercentualMulta = 2;
    TZOVaTitulo &b = Titulo("CR", "7", "200.00");
    // A payer who is neither person nor company has type 9, which is looked for in both type
    // fields of the second title's second segment.
    b.Sacado.Pessoa = pOutras;
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 10u);
    // The header joins agency, the whole issuer code and the digit 7 that the printed issuer field
    // also shows.
    EXPECT_EQ(l[0].substr(32, 16), "0456"
                                   "87000789012"
                                   "7");
    // The number goes out with its prefix and, directly after it, its check digit: 8200000123 and
    // 0.
    EXPECT_EQ(l[2].substr(46, 11), "82000001230");
    EXPECT_EQ(l[4].substr(65, 24), "211032025000000000000200"); // fine dated the day after the due date
    EXPECT_EQ(l[5].substr(8, 5), "00004");
    EXPECT_EQ(l[6].substr(17, 1), "9");
    EXPECT_EQ(l[6].substr(153, 1), "9");
    // The batch trailer counts eight lines, both batch lines included, and the file trailer counts
    // all ten.
    EXPECT_EQ(l[8].substr(17, 6), "000008");
    EXPECT_EQ(l[9].substr(23, 6), "000010");
}

TEST_F(SicobFixture, Cnab400Remittance)
{
    Titulo("CS", "45");
    TZOVaTitulo &b = Titulo("SR", "123");
    b.PercentualMulta = 2;
    b.EspecieDoc = "DMI";
    TZOVaTitulo &c = Titulo("SR", "124", "200.00");
    c.PercentualMulta = 5;
    c.MultaValorFixo = true;
    c.setDataProtesto(IncDay(c.Vencimento(), 5));
    c.Mensagem.Add("Apos o vencimento, multa");
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Three titles, header and trailer. The message of the third title does not add a record,
    // unlike in SIGCB, because it goes into the title's own line.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].substr(26, 16), "0456870007890127");
    // The CS title sends zeros and a blank digit, although its number 45 is set and would format
    // as 0000000045.
    EXPECT_EQ(l[1].substr(62, 11), "0000000000 ");
    EXPECT_EQ(l[1].substr(147, 2), "01");
    EXPECT_EQ(l[2].substr(62, 11), "82000001230");
    // "DMI" has no species code in this table and gives 00, while the first title, whose species
    // the test leaves alone, gets 01.
    EXPECT_EQ(l[2].substr(147, 2), "00");
    EXPECT_EQ(l[2].substr(357, 10), "0000000300"); // 2 % of R$ 150,00
    EXPECT_EQ(l[3].substr(357, 10), "0000000500"); // a fixed R$ 5,00
    // The field holds days after the due date, here 5, filled to two digits. With a protest date
    // the instruction below stays 00.
    EXPECT_EQ(l[3].substr(391, 2), "05");
    EXPECT_EQ(l[2].substr(156, 2), "07"); // no protest: instruction 07
    EXPECT_EQ(l[3].substr(156, 2), "00");
    EXPECT_EQ(boleto.ListadeBoletos[1].Instrucao1, ""); // the title keeps its own
    // The message field is 30 positions wide, and the text is turned to capitals before it is
    // filled with blanks.
    EXPECT_EQ(l[3].substr(76, 30), CnabBrancos("APOS O VENCIMENTO, MULTA", 30));
}

TEST_F(SicobFixture, Cnab240ReturnFillsTheNossoNumero)
{
    // No layout is set here, although the fixture writes CNAB 400 unless told otherwise, so the
    // reader has to go by the file itself. The U segment again completes the T segment before it.
    const std::string dados =
        Registro(240, {{1, "10400000"},
                       {53, "00456"},
                       {63, "00789012"},
                       {72, "3"},
                       {73, "PADARIA SAO JOSE LTDA"},
                       {143, "2"},
                       {144, "15042025"},
                       {158, "000042"}}) +
        "\r\n" + Registro(240, {{1, "10400011R0100020"}, {18, "2"}, {19, "011222333000181"}, {200, "16042025"}}) +
        "\r\n" +
        Registro(240, {{1, "10400013"},
                       {14, "T"},
                       {16, "06"},
                       {47, "8200000123"},
                       {59, "NF123"},
                       {74, "10032025"},
                       {82, "000000000015000"},
                       {106, "SN123"},
                       {199, "000000000000250"},
                       {214, "02"}}) +
        "\r\n" + Registro(240, {{1, "10400013"}, {14, "U"}, {78, "000000000015000"}, {138, "0000000016042025"}}) +
        "\r\n" + Registro(240, {{1, "10400013"}, {14, "T"}, {16, "03"}, {47, "9000000007"}}) + "\r\n" +
        Registro(240, {{1, "10400015"}}) + "\r\n" + Registro(240, {{1, "10499999"}}) + "\r\n";
    boleto.LerRetorno(&dados);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 4, 16));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "8200000123");
    // The document number keeps the blanks of its 11 positions, so a comparison with plain "NF123"
    // would fail.
    EXPECT_EQ(a.NumeroDocumento, CnabBrancos("NF123", 11));
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.ValorRecebido, Currency(150));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 16));
    // The first eight digits at position 138 are zeros, which leave the date empty and raise no
    // error. The next eight give the credit date.
    EXPECT_EQ(a.DataOcorrencia, TDateTime());
    ASSERT_EQ(a.MotivoRejeicaoComando.Count(), 1u);
    // A settlement's code is listed as a reason here, whereas SIGCB keeps it in CodigoLiquidacao.
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "02-Casas Lotéricas.");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.NossoNumero(), "9000000007");
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 1u); // blanks are a reason without a text
    EXPECT_EQ(b.MotivoRejeicaoComando[0], "  ");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "");
}

TEST_F(SicobFixture, Cnab400ReturnKeepsTheIssuerAndReadsTheTitles)
{
    // Position 63 holds the ten digits of the number and then its check digit. The two parameters
    // are all that differs between the details, so differing results come from them.
    const auto detalhe = [](const char *ocorrencia, const char *motivo) {
        return Registro(400, {{1, "1"},
                              {39, "SN123"},
                              {63, "82000001230"},
                              {87, motivo},
                              {107, "14"},
                              {109, ocorrencia},
                              {111, "140425"},
                              {117, "NF123"},
                              {147, "100325"},
                              {153, "0000000015000"},
                              {176, "150425"},
                              {182, "0000250"},
                              {254, "0000000015000"},
                              {294, "160425"}});
    };
    const std::string dados = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                             {27, "04561007890123"},
                                             {47, "OUTRO NOME"},
                                             {77, "104C ECON FEDERAL"},
                                             {95, "150425"},
                                             {101, "0000042"},
                                             {150, "9999999"}}) +
                              "\r\n" + detalhe("21", "00") + "\r\n" + detalhe("06", "00") + "\r\n" +
                              Registro(400, {{1, "9"}}) + "\r\n";
    boleto.LerRetorno(&dados);
    // The file brings another name at position 47, and the issuer's own data must survive it,
    // since later titles are worked out from them.
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São José Ltda");
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "87000789012");
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    // The eleventh character, the check digit, is cut off when reading.
    EXPECT_EQ(a.NossoNumero(), "8200000123");
    EXPECT_EQ(a.Carteira(), "SR"); // the name of wallet code 14
    EXPECT_EQ(a.OcorrenciaOriginal.Descricao(), "21-Liquidação");
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    // The line has two later dates, 15/04 at position 176 and 16/04 at 294. The credit date is the
    // one at 294.
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 16));
    EXPECT_EQ(a.MotivoRejeicaoComando.Count(), 0u);
    ASSERT_EQ(boleto.ListadeBoletos[1].MotivoRejeicaoComando.Count(), 1u);
    // Both lines bring reason 00. The settlement drops it and occurrence 06 keeps it, so the
    // occurrence decides whether a code is listed.
    EXPECT_EQ(boleto.ListadeBoletos[1].MotivoRejeicaoComando[0], "00");
}

TEST_F(SicobFixture, CodeTables)
{
    const TZOVaBanco &b = boleto.Banco();
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidadoAposBaixaOuNaoRegistro),
              "17-Liquidação Após Baixa ou Liquidação Título Não Registrado");
    // A code that the table does not know gives the "none" type and no exception.
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), toTipoOcorrenciaNenhum);
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(b.CodOcorrenciaToTipo(24), toRetornoBaixadoFrancoPagamento);
    // The type that had a description under CNAB 240 has no code once the layout is c400.
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoLiquidadoAposBaixaOuNaoRegistro), "");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(32), toRemessaCancelarDesconto);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(1), toRemessaRegistrar);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 98),
              "98-Quantidade de registros no arquivo divergente.");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 1), "");
}
