// BancoBrasilTest.cpp - Banco do Brasil: nosso número by agreement, barcodes, CNAB 240/400 remittances and returns.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "testing/CnabVerificador.h"
#include "testing/Ouro.h"
#include "ConferenciaBoleto.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoBrasil.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

// Banco do Brasil's nosso-número digit written from the bank's rule: weights 9 down to 2 from the right,
// the remainder modulo 11 is the digit and 10 is "X".
std::string DigitoBB(const std::string &numero)
{
    // Shares no code with the bank class, so a mistake there cannot cancel out in the tests.
    // Traced for 12340000001: 1x9 + 4x2 + 3x9 + 2x8 + 1x7 = 67, remainder 1. The input must hold
    // decimal digits only.
    int soma = 0, peso = 9;
    for (auto it = numero.rbegin(); it != numero.rend(); ++it)
    {
        soma += (*it - '0') * peso;
        // After 2 the weight starts again at 9, so the eighth digit from the right has weight 2
        // and the ninth 9.
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r == 10 ? "X" : std::to_string(r);
}

// Holds one boleto set up with a complete issuer and the helpers that make titles and files. The
// default agreement has seven digits; tests of the other forms replace it before they number a
// title, because the numbering rules depend on its length.
class BancoBrasilFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed clock. The remittances are compared with stored files, and a date or time taken
        // from the system would change the bytes on each run.
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 25, 8, 5, 9); };
        boleto.Banco().setTipoCobranca(cobBancoDoBrasil);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Agropecuária Boa Vista Ltda";
        c.TipoInscricao = pJuridica;
        // Given with punctuation here, while the return files below carry the same number as 14
        // bare digits.
        c.setCNPJCPF("11.222.333/0001-81");
        c.setAgencia("1234");
        c.AgenciaDigito = "3";
        c.setConta("56789");
        c.ContaDigito = "0";
        c.Convenio = "1207113";
        c.Modalidade = "019";
    }
    TZOVaTitulo &Titulo(const char *carteira, const char *nn, int dia, const char *valor)
    {
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        // The wallet goes before the number: setNossoNumero applies a limit that depends on wallet
        // and agreement, and it throws when either is missing.
        t.setCarteira(carteira);
        t.setNossoNumero(nn);
        // Document number and own number are derived from the same text with different prefixes,
        // so a field filled from the wrong one shows up.
        t.NumeroDocumento = std::string("DOC") + nn;
        t.SeuNumero = std::string("S") + nn;
        t.setVencimento(EncodeDate(2025, 4, dia));
        t.DataDocumento = EncodeDate(2025, 3, 21);
        t.setValorDocumento(Currency::fromText(valor));
        t.Sacado.Pessoa = pJuridica;
        t.Sacado.NomeSacado = "Cooperativa Agrícola Sul";
        t.Sacado.CNPJCPF = "11.444.777/0001-61";
        t.Sacado.Logradouro = "Av. Brasil";
        t.Sacado.Numero = "500";
        t.Sacado.Complemento = "Sala 2";
        t.Sacado.Bairro = "Industrial";
        t.Sacado.Cidade = "Londrina";
        t.Sacado.UF = "PR";
        t.Sacado.CEP = "86010-000";
        t.Sacado.Email = "financeiro@coop.example";
        return t;
    }
    // One plain title, one with fine and discount, one with protest and a message. The expected
    // record counts and indexes in the remittance tests depend on this order.
    void TresTitulos()
    {
        Titulo("18", "101", 10, "350.00");
        TZOVaTitulo &b = Titulo("18", "102", 15, "99.90");
        b.PercentualMulta = 2;
        // The fine starts the day after the due date, 16 April.
        b.DataMulta = IncDay(b.Vencimento(), 1);
        b.ValorDesconto = Currency(5);
        b.DataDesconto = EncodeDate(2025, 4, 5);
        TZOVaTitulo &c = Titulo("18", "103", 20, "1500.00");
        // Four days is a period with a protest code of its own in CNAB 400; the ten days used in
        // the six-digit test are not.
        c.setDataProtesto(IncDay(c.Vencimento(), 4));
        c.Mensagem.Add("Pedido 5521");
    }
    // Writes the listed titles as file number 12 and returns the bytes. The titles stay in the
    // list, so a test can call it again after changing a setting.
    std::string Remessa()
    {
        std::string bytes;
        boleto.GerarRemessaStream(12, bytes);
        return bytes;
    }
    // The factory supplies the bank object for the charging type set in SetUp; the casts to
    // TZOVaBancoBrasil below depend on that.
    DOZErUrozor boleto{ZOVaCriarBancoClass};
};

} // namespace

TEST_F(BancoBrasilFixture, PublishedBarcodes)
{
    struct Caso
    {
        const char *origem;
        const char *convenio, *carteira, *nossoNumero;
        int a, m, d;
        const char *valor, *codigo, *linha;
    } casos[] = {
        // A published Banco do Brasil example: 7-digit agreement, wallet 18.
        {"published BB example, agreement of 7", "1207113", "18", "9000206", 2008, 5, 2, "40.00",
         "00195386000000040000000001207113000900020618", "00190.00009 01207.113000 09000.206186 5 38600000004000"},
    };
    // Titles pile up in the list here, which does no harm because each check is made on the
    // reference just created.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.origem);
        boleto.Cedente().Convenio = c.convenio;
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        t.setCarteira(c.carteira);
        t.setNossoNumero(c.nossoNumero);
        t.setVencimento(EncodeDate(c.a, c.m, c.d));
        t.setValorDocumento(Currency::fromText(c.valor));
        // The expected code divides into 001, currency 9, check digit 5, factor 3860, amount
        // 0000004000, and the free field: six zeros, agreement 1207113, number 0009000206, wallet
        // 18. The factor is the days from 7 October 1997 to 2 May 2008.
        const std::string cb = boleto.Banco().MontarCodigoBarras(t);
        // The line is the same 44 digits in another order, with a check digit added to each of the
        // first three groups; the barcode's own digit 5 stands alone before factor and amount.
        const std::string linha = boleto.Banco().MontarLinhaDigitavel(cb, t);
        EXPECT_EQ(cb, c.codigo);
        EXPECT_EQ(linha, c.linha);
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{});
    }
}

TEST_F(BancoBrasilFixture, ScannedBarcodeAloneGivesItsLine)
{
    // A published boleto: a barcode read by a scanner has no title, and its line comes from the barcode alone.
    const std::string cb = "00195386000000040000000001207113000900020618";
    EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel(cb), "00190.00009 01207.113000 09000.206186 5 38600000004000");
    // With a title, the barcode must be that title's: another amount is refused.
    boleto.Cedente().Convenio = "1207113";
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setCarteira("18");
    t.setNossoNumero("9000206");
    t.setVencimento(EncodeDate(2008, 5, 2));
    // The barcode says 40.00, so one real is the only difference from the title it belongs to.
    t.setValorDocumento(Currency::fromText("41.00"));
    EXPECT_THROW(boleto.Banco().MontarLinhaDigitavel(cb, t), EZOVaCodigoBarrasInvalido);
    // The barcode's own form is still checked: a wrong check digit, another bank, too few digits.
    for (const std::string &ruim :
         std::vector<std::string>{"00194386000000040000000001207113000900020618",
                                  "34195386000000040000000001207113000900020618", cb.substr(1)})
    {
        SCOPED_TRACE(ruim);
        // No title is passed, so the refusal must come from the digits alone. The last of the
        // three strings lacks its first digit and has 43.
        EXPECT_THROW(boleto.Banco().MontarLinhaDigitavel(ruim), EZOVaCodigoBarrasInvalido);
    }
}

TEST_F(BancoBrasilFixture, NossoNumeroByAgreementAndWallet)
{
    struct Caso
    {
        const char *nome, *convenio, *carteira, *nossoNumero;
        int maximo;
        // A null impresso means the printed number is the composed one, a hyphen and the check
        // digit. The 17-digit forms are printed without a digit and so give their text in full.
        const char *composto, *impresso, *campoLivre;
    } casos[] = {
        {"4-digit agreement", "1234", "17", "1", 7, "12340000001", nullptr, "1234000000112340005678917"},
        {"6-digit agreement wallet 16, free number", "123456", "16", "12345678901", 17, "00000012345678901",
         "00000012345678901", "1234560000001234567890121"},
        {"6-digit agreement wallet 11", "123456", "11", "77", 11, "12345600077", nullptr, "1234560007712340005678911"},
        // A number of more than ten digits carries the agreement in front (the bank's 17-digit form).
        {"7-digit agreement wallet 18, long number", "1207113", "18", "12071132345678901", 17, "12071132345678901",
         "12071132345678901", "0000001207113234567890118"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Set before the title is numbered, since the agreement's length decides how the number is
        // composed.
        boleto.Cedente().Convenio = c.convenio;
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        t.setCarteira(c.carteira);
        // The limit depends on the number as well as the wallet: with seven digits of agreement
        // and wallet 18, a 17-digit number is allowed 17, while the short form has ten.
        EXPECT_EQ(boleto.Banco().CalcularTamMaximoNossoNumero(c.carteira, c.nossoNumero), c.maximo);
        t.setNossoNumero(c.nossoNumero);
        // A cast to a reference throws std::bad_cast if the bank object is of another class, so a
        // wrong setup fails here and not in a later comparison.
        auto &bb = dynamic_cast<TZOVaBancoBrasil &>(boleto.Banco().BancoClass());
        EXPECT_EQ(bb.FormataNossoNumero(t), c.composto);
        const std::string impresso = c.impresso ? c.impresso : std::string(c.composto) + "-" + DigitoBB(c.composto);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), impresso);
        t.setVencimento(EncodeDate(2025, 5, 5));
        t.setValorDocumento(Currency(10));
        std::string cb;
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        // The free field is 25 digits in two shapes. Short numbers give number, agency, account
        // and wallet: 12340000001 1234 00056789 17. The 17-digit number of wallet 16 leaves no
        // room for the account: 123456, the number, and 21 in place of the wallet.
        EXPECT_EQ(cb.substr(19), c.campoLivre);
    }
}

TEST_F(BancoBrasilFixture, SixDigitAgreementGivesEveryTitleItsOwnNumber)
{
    boleto.Cedente().Convenio = "123456";
    std::set<std::string> numeros;
    // The last number already has the agreement in front and stands for sequence 00003; it must
    // neither be given the agreement twice nor collide with the others.
    for (const char *nn : {"1", "2", "99999", "12345600003"})
    {
        TZOVaTitulo &t = Titulo("11", nn, 10, "10.00");
        std::string cb;
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        // Due date and amount are the same for all four titles, so the barcodes can differ only
        // through the number.
        numeros.insert(cb);
    }
    EXPECT_EQ(numeros.size(), 4u);
    TZOVaTitulo &t = Titulo("11", "1", 10, "10.00");
    // The setter accepts it, since wallet 11 allows up to eleven digits; the refusal comes when
    // the barcode is made.
    t.setNossoNumero("123456"); // six significant digits cannot follow a 6-digit agreement
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EZOVaBoletoException);
}

TEST_F(BancoBrasilFixture, CheckDigitMatchesTheBankRuleIncludingX)
{
    boleto.Cedente().Convenio = "1234";
    bool vistoX = false, vistoZero = false;
    // Forty sequences are enough to reach both special results: sequence 2 sums to 76, remainder
    // 10, written "X", and sequence 7 sums to 121, remainder 0.
    for (int i = 1; i <= 40; ++i)
    {
        TZOVaTitulo &t = Titulo("17", std::to_string(i).c_str(), 10, "1.00");
        auto &bb = dynamic_cast<TZOVaBancoBrasil &>(boleto.Banco().BancoClass());
        const std::string esperado = DigitoBB(bb.FormataNossoNumero(t));
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), esperado);
        vistoX |= esperado == "X";
        vistoZero |= esperado == "0";
    }
    // Without these two checks the loop could pass without having met either special digit.
    EXPECT_TRUE(vistoX);
    EXPECT_TRUE(vistoZero);
}

TEST_F(BancoBrasilFixture, MissingAgreementOrWallet)
{
    boleto.Cedente().Convenio.clear();
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setCarteira("18");
    try
    {
        // The refusal comes from the setter, before any barcode or file is asked for.
        t.setNossoNumero("1");
        // Reached only when nothing was thrown; it ends the test as failed.
        FAIL();
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "Banco do Brasil requer que o Convênio do Cedente seja informado.");
    }
    // Now the agreement is there and the wallet is not, the other half of the condition.
    boleto.Cedente().Convenio = "1234";
    TZOVaTitulo &u = boleto.CriarTituloNaLista();
    EXPECT_THROW(u.setNossoNumero("1"), EZOVaBoletoException);
}

TEST_F(BancoBrasilFixture, Cnab240Remittance)
{
    boleto.LayoutRemessa = c240;
    TresTitulos();
    // Sending by e-mail adds a segment S to this title alone, so it takes four records where the
    // others take three.
    boleto.ListadeBoletos[1].CarteiraEnvio = tceBancoEmail;
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    // The stored file guards all the bytes; the checks after it name the single fields that are
    // easy to break.
    EXPECT_TRUE(kivotest::IgualAoOuro("bancodobrasil/remessa240.rem", bytes));
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 14u); // 2 headers, 3 + 4 + 3 segments, 2 trailers
    EXPECT_EQ(l[0].substr(163, 3), "030");
    EXPECT_EQ(l[0].substr(222, 3), "CSP");
    EXPECT_EQ(l[1].substr(13, 3), "020");
    // The batch sequence runs on through the e-mail segment: no gap before the second title.
    EXPECT_EQ(l[5].substr(8, 6), "00004P");
    // Titles take sequences 1 to 3, 4 to 7 and 8 to 10, so the third starts at 8. The two headers
    // put its record at index 9.
    EXPECT_EQ(l[9].substr(8, 6), "00008P");
    EXPECT_EQ(l[8].substr(13, 1), "S");
    // The address is that of the payer, not of the issuer.
    EXPECT_EQ(l[8].substr(20, 23), "financeiro@coop.example");
    EXPECT_EQ(l[2].substr(37, 20), CnabBrancos("12071130000000101", 20)); // no digit with 7 digits
    // The titles keep their species and interest code; the file carries the codes.
    EXPECT_EQ(l[2].substr(106, 2), "02");
    EXPECT_EQ(l[2].substr(117, 1), "3");
    EXPECT_EQ(boleto.ListadeBoletos[0].EspecieDoc, "DM");
    EXPECT_EQ(boleto.ListadeBoletos[0].CodigoMora(), "");
}

TEST_F(BancoBrasilFixture, Cnab240TrailerCountsWithoutEmailSegments)
{
    boleto.LayoutRemessa = c240;
    TresTitulos();
    const auto l = LinhasCnab(Remessa());
    // Four headers and trailers and three segments for each title: 4 + 9.
    ASSERT_EQ(l.size(), 13u);
    // The batch trailer counts its own header and itself with the nine segments, 11; the file
    // trailer below counts all 13 records.
    EXPECT_EQ(l[11].substr(17, 6), "000011");
    EXPECT_EQ(l[12].substr(23, 6), "000013");
    // The file version governs three fields together: the version in the file header, the "CSP"
    // mark, which gives way to blanks, and the batch version, which goes from 020 to 043.
    boleto.Banco().setLayoutVersaoArquivo(84);
    const auto m = LinhasCnab(Remessa());
    EXPECT_EQ(m[0].substr(163, 3), "084");
    EXPECT_EQ(m[0].substr(222, 3), "   ");
    EXPECT_EQ(m[1].substr(13, 3), "043");
}

TEST_F(BancoBrasilFixture, Cnab400RemittanceSevenDigits)
{
    // No layout is chosen in this test, and the file comes out as CNAB 400.
    TresTitulos();
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    EXPECT_TRUE(kivotest::IgualAoOuro("bancodobrasil/remessa400_convenio7.rem", bytes));
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 8u); // header, (detail + fine record) x 3, trailer
    // Seven-digit agreements use detail type 7; the six-digit test below expects type 1.
    EXPECT_EQ(l[1][0], '7');
    // Agreement and the number in ten digits, 17 in all, with no check digit.
    EXPECT_EQ(l[1].substr(63, 17), "12071130000000101");
    // The fine record is written even for a title without a fine: code 9, then date and value in
    // zeros. The second title, with its 2 percent, has code 2 in the same place.
    EXPECT_EQ(l[2].substr(0, 22), "599"
                                  "9"
                                  "000000"
                                  "000000000000");
    EXPECT_EQ(l[4].substr(0, 4), "5992");
    // Protest four days after the due date with no instruction: code 04, days blank.
    EXPECT_EQ(l[5].substr(156, 4), "0400");
    EXPECT_EQ(l[5].substr(391, 2), "  ");
    // No protest: "07" is written, the title keeps its own instruction.
    EXPECT_EQ(l[1].substr(156, 4), "0700");
    EXPECT_EQ(boleto.ListadeBoletos[0].Instrucao1, "");
    // The second title's detail is at index 3, because a fine record follows each detail.
    EXPECT_EQ(l[3].substr(173, 6), "050425");
}

TEST_F(BancoBrasilFixture, Cnab400RemittanceSixDigits)
{
    boleto.Cedente().Convenio = "123456";
    Titulo("17", "42", 10, "80.00");
    // An empty number is accepted on wallet 11.
    TZOVaTitulo &b = Titulo("11", "", 11, "81.00");
    b.setDataProtesto(IncDay(b.Vencimento(), 10));
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    EXPECT_TRUE(kivotest::IgualAoOuro("bancodobrasil/remessa400_convenio6.rem", bytes));
    const auto l = LinhasCnab(bytes);
    EXPECT_EQ(l[1][0], '1');
    // Eleven digits and the check digit. For 12345600042 the weighted sum is 147 and the remainder
    // 4.
    EXPECT_EQ(l[1].substr(62, 12), "12345600042" + DigitoBB("12345600042"));
    EXPECT_EQ(l[3].substr(62, 12), "00000000000 "); // wallet 11: the bank numbers the title
    // Ten days have the general code 06 with the count in the last positions, unlike the four days
    // above, where the code 04 says it all.
    EXPECT_EQ(l[3].substr(156, 2), "06");
    EXPECT_EQ(l[3].substr(391, 2), "10");
}

TEST_F(BancoBrasilFixture, Cnab240ReturnIntoTitles)
{
    // The "2" at position 143 marks the file as a return, and the six digits from 158 are the file
    // number, 31.
    const std::string header = Registro(240, {{1, "00100000"},
                                              {18, "2"},
                                              {19, "11222333000181"},
                                              {33, "001207113"},
                                              {73, "AGROPECUARIA BOA VISTA"},
                                              {143, "2"},
                                              {144, "02042025"},
                                              {158, "000031"}});
    const std::string t1 = Registro(240, {{1, "0010001300001T 06"},
                                          {38, "12071130000000101"},
                                          {58, "7"},
                                          {59, "DOC101"},
                                          {74, "10042025"},
                                          {82, CnabZeros("35000", 15)},
                                          {106, "S101"},
                                          {199, CnabZeros("250", 15)}});
    // Two amounts that differ on purpose of the reader: 350.00 paid at 78 and 347.50 credited at
    // 93, the gap being the 2.50 of charge in segment T. The dates at 138 are occurrence and
    // credit, eight digits each.
    const std::string u1 = Registro(240, {{1, "0010001300002U 06"},
                                          {78, CnabZeros("35000", 15)},
                                          {93, CnabZeros("34750", 15)},
                                          {138, "1004202511042025"}});
    const std::string t2 = Registro(
        240,
        {{1, "0010001300003T 03"}, {38, "12071130000000102"}, {58, "7"}, {82, CnabZeros("9990", 15)}, {214, "0948"}});
    // A U with no T before it. Its 999.99 must not reach a title nor create one.
    const std::string uAntes = Registro(240, {{1, "0010001300000U 06"}, {78, CnabZeros("99999", 15)}});
    const std::string dados = header + "\r\n" + uAntes + "\r\n" + t1 + "\r\n" + u1 + "\r\n" + t2 + "\r\n" +
                              Registro(240, {{1, "00100015"}}) + "\r\n" + Registro(240, {{1, "00199999"}}) + "\r\n";
    boleto.LerRetorno(&dados);
    EXPECT_EQ(boleto.NumeroArquivo, 31);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    // The file has 17 digits; the agreement is taken off and the title keeps the ten that follow.
    EXPECT_EQ(a.NossoNumero(), "0000000101");
    EXPECT_EQ(a.SeuNumero, "S101");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.OcorrenciaOriginal.Descricao(), "06 – Liquidação");
    EXPECT_EQ(a.ValorPago, Currency(350));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("347.50"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 11));
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    // Code 03 means a refused registration in this layout, whereas the CNAB 400 return below reads
    // it as a refused command.
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // "0948" is read in pairs, giving the reasons 09 and 48; the blanks after it add none.
    ASSERT_EQ(b.DescricaoMotivoRejeicaoComando.Count(), 2u);
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "09-Nosso numero duplicado");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[1], "48-CEP invalido");
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 10);
}

TEST_F(BancoBrasilFixture, Cnab240ReturnOfAnotherBank)
{
    const std::string dados = Registro(240, {{1, "23700000"}, {143, "2"}}) + "\r\n" + Registro(240, {}) + "\r\n";
    boleto.LeCedenteRetorno = false;
    // The reader of the bank class is called directly with a list of lines, so it is this class
    // that has to notice the bank code 237.
    auto &bb = boleto.Banco().BancoClass();
    TStringList l;
    l.setText(dados);
    // The message begins with this name, so it must be set for the exact comparison below.
    boleto.NomeArqRetorno = "ret.txt";
    try
    {
        bb.LerRetorno240(l);
        FAIL();
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "ret.txtnão é um arquivo de retorno do Banco do Brasil");
    }
}

TEST_F(BancoBrasilFixture, Cnab400ReturnSixDigitAgreement)
{
    boleto.Cedente().Convenio = "123456";
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                              {27, "12343"},
                                              {32, "000567890"},
                                              {41, "123456"},
                                              {47, "AGROPECUARIA"},
                                              {77, "001BANCO DO BRASIL"},
                                              {95, "020425"},
                                              {101, "0000017"},
                                              {395, "000001"}});
    // Positions 176 and 182 are given as one text: credit date 040425 and then 0000150, a charge
    // of 1.50. The number at 63 has no check digit in this record.
    const std::string det = Registro(400, {{1, "1"},
                                           {38, "S42"},
                                           {63, "12345600042"},
                                           {81, "00"},
                                           {107, "17"},
                                           {109, "06"},
                                           {111, "030425"},
                                           {117, "DOC42"},
                                           {147, "100425"},
                                           {153, CnabZeros("8000", 13)},
                                           {176, "0404250000150"},
                                           {254, CnabZeros("8000", 13)},
                                           {395, "000002"}});
    const std::string dados = header + "\r\n" + det + "\r\n" + Registro(400, {{1, "9"}, {395, "000003"}}) + "\r\n";
    // The reader is told neither record length nor layout here.
    boleto.LerRetorno(&dados);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The code comes without its zero here, while the seven-digit return below keeps "06".
    EXPECT_EQ(t.CodigoLiquidacao, "6");
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(t.NossoNumero(), "00042"); // wallet 17 with a 6-digit agreement: five digits at 069-073
    EXPECT_EQ(t.ValorRecebido, Currency(80));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromText("1.50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 4));
    EXPECT_EQ(boleto.NumeroArquivo, 17);
}

TEST_F(BancoBrasilFixture, CodeTables)
{
    // A reference taken before the layout is set; the layout is looked up at each call, which is
    // what lets the test switch it halfway.
    const TZOVaBanco &b = boleto.Banco();
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(b.CodOcorrenciaToTipo(97), toRetornoProtestoSustado);
    // Code 97 is read above as another kind, so going from kind to code and back does not always
    // return the same kind.
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoDespesasSustacaoProtesto), "97");
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRegistroConfirmado), "02");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoRegistroConfirmado), "02-Confirmação de Entrada de Título");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoOutrasOcorrencias, 7), "07 - Outros Motivos");
    // In CNAB 400 a code outside the list gets a general text with its number; in CNAB 240 the
    // same code 70 gives an empty string, as checked below.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 70), "70 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 67), "66-Título/carne rejeitado");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(40), toRemessaAlterarModalidade);
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoOutrasOcorrencias, 7), "07 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 70), "");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 15), "15-Título Excluído");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoExclusaoNegativacao, 15),
              "09-Exclusão negativação recusada - motivos diversos");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado), "03 – Entrada Rejeitada");
}

TEST_F(BancoBrasilFixture, Cnab400ReturnSevenDigitAgreement)
{
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                              {27, "12343"},
                                              {32, "000567890"},
                                              {77, "001BANCO DO BRASIL"},
                                              {95, "020425"},
                                              {101, "0000018"},
                                              {150, "1207113"},
                                              {395, "000001"}});
    // Record type 7 has its own columns: own number at 39 and the 17-digit number at 64, one
    // position later than in the type 1 record above.
    const auto det = [](const char *tipo, const char *nn, const char *ocorrencia, const char *motivo) {
        return Registro(400, {{1, tipo},
                              {39, std::string("S") + nn},
                              {64, std::string("1207113") + nn},
                              {87, motivo},
                              {107, "18"},
                              {109, ocorrencia},
                              {147, "100425"},
                              {153, CnabZeros("35000", 13)},
                              {254, CnabZeros("35000", 13)},
                              {395, "000002"}});
    };
    // A settled title and a refused one, the second with reason 12; both go through the same
    // columns.
    const std::string dados = header + "\r\n" + det("7", "0000000101", "06", "00") + "\r\n" +
                              det("7", "0000000102", "03", "12") + "\r\n" + Registro(400, {{1, "9"}}) + "\r\n";
    boleto.LerRetorno(&dados);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "0000000101");
    EXPECT_EQ(a.SeuNumero, "S0000000101");
    EXPECT_EQ(a.CodigoLiquidacao, "06");
    EXPECT_EQ(a.ValorRecebido, Currency(350));
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    // The same occurrence 03 that CNAB 240 reads as a refused registration.
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    ASSERT_EQ(b.DescricaoMotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "12-O banco não tem agência na praça do sacado");
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 10);
}

// Each case goes through barcode, CNAB 240 and CNAB 400, as the three can differ: a number may fit
// one field and not another.
TEST_F(BancoBrasilFixture, TitlesTheBankCannotNumberGetNoBarcodeNorRecord)
{
    const char *kNumero7 = "Nosso Número recusado (Tamanho Máximo do Nosso Número é: 7)";
    const char *kAgencia = "Agência \"12345\" tem mais que os 4 dígitos do Banco do Brasil";
    const char *kSeis = "com convênio de 6 posições o Nosso Número tem até 5 dígitos além do convênio";
    const char *kNumero5 = "Nosso Número recusado (Tamanho Máximo do Nosso Número é: 5)";
    const char *kNumero10 = "Nosso Número recusado (Tamanho Máximo do Nosso Número é: 10)";
    // A 17-digit number must begin with the agreement. Here the first seven digits are 9999999 and
    // not 1207113, although the length is right.
    const char *kOutroConvenio = "Nosso Número 99999990000000001 não cabe nos 10 dígitos que seguem o convênio 1207113";
    const char *kOito =
        "Convênio \"12345678\" do Cedente não tem 4, 6 ou 7 dígitos, as formas que o Banco do Brasil define";
    struct Caso
    {
        const char *nome, *convenio, *carteira, *nossoNumero, *agencia;
        const char *codigo, *r240, *r400; // the refusal of each, nullptr when it is made
    } casos[] = {
        {"4-digit agreement", "1234", "17", "1", "1234", nullptr, nullptr, nullptr},
        {"4-digit agreement, number too long", "1234", "17", "12345678", "1234", kNumero7, kNumero7, kNumero7},
        {"4-digit agreement, 5-digit agency", "1234", "17", "1", "12345", kAgencia, kAgencia, kAgencia},
        {"6-digit agreement wallet 11", "123456", "11", "77", "1234", nullptr, nullptr, nullptr},
        {"6-digit agreement wallet 16, free number", "123456", "16", "12345678901", "1234", nullptr, nullptr, nullptr},
        // Seventeen significant digits have no place in the 11 positions of the 6-digit CNAB 400 record.
        {"6-digit agreement wallet 16, 17 significant digits", "123456", "16", "12345678901234567", "1234", nullptr,
         nullptr, "Nosso Número \"12345678901234567\" não cabe nas 11 posições do campo"},
        // On wallet 11 the CNAB 400 record leaves the number to the bank.
        {"6-digit agreement wallet 11, six significant digits", "123456", "11", "123456", "1234", kSeis, kSeis,
         nullptr},
        // Used to give a barcode whose sequence was "00000".
        {"6-digit agreement wallet 18, seven digits", "123456", "18", "1234567", "1234", kNumero5, kNumero5, kNumero5},
        {"7-digit agreement wallet 17", "1207113", "17", "9000206", "1234", nullptr, nullptr, nullptr},
        // Used to give a 34-digit barcode.
        {"7-digit agreement wallet 17, 17 digits", "1207113", "17", "12071130000000001", "1234", kNumero10, kNumero10,
         kNumero10},
        {"7-digit agreement wallet 18, another agreement in front", "1207113", "18", "99999990000000001", "1234",
         kOutroConvenio, kOutroConvenio, kOutroConvenio},
        // Used to give a 43-digit barcode.
        {"8-digit agreement", "12345678", "18", "1", "1234", kOito, kOito, kOito},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Leaves the new title as number 1, which the expected message counts on.
        boleto.ListadeBoletos.Clear();
        boleto.Cedente().Convenio = c.convenio;
        // Set for each case, or the five-digit agency of one would stay for the cases after it.
        boleto.Cedente().setAgencia(c.agencia);
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        t.NumeroDocumento = "DOC1";
        t.setCarteira(c.carteira);
        try
        {
            // A number that is too long throws here. The test goes on, because the refusal must
            // come again from each of the three outputs.
            t.setNossoNumero(c.nossoNumero);
        }
        catch (const EZOVaBoletoException &)
        {} // a refusal the title remembers
        // Due date and amount are valid in each case, so that a refusal can only concern number,
        // agreement or agency.
        t.setVencimento(EncodeDate(2025, 6, 2));
        t.setValorDocumento(Currency::fromText("75.10"));
        // The last argument is the text by which a refusal names its title, position in the list
        // and document number.
        ConferirEmissao(Emitir(boleto, t), c.codigo, c.r240, c.r400, "nº 1 (Documento DOC1");
    }
}
