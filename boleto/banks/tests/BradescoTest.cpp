// BradescoTest.cpp - Banco Bradesco: barcodes, nosso-número digits, CNAB 400/240 remittances and returns.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "testing/CnabVerificador.h"
#include "testing/Ouro.h"
#include "ConferenciaBoleto.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoBradesco.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

// GoogleTest builds a new fixture object for each test, so the list, layout and options of boleto
// do not carry over between tests. Within one test they do, and tests that loop over cases have to
// clear what they changed.
class BradescoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is frozen because the remittances are compared byte for byte with stored files
        // and with each other; a running clock would change the dates written in them.
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 25, 10, 30, 15); };
        boleto.Banco().setTipoCobranca(cobBradesco);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Padaria São José Ltda";
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF("11.222.333/0001-81");
        c.setAgencia("2949");
        c.AgenciaDigito = "1";
        c.setConta("6580");
        c.ContaDigito = "7";
        c.CodigoCedente = "4271";
    }
    // Makes a title in the list and returns a reference to it, so a test can adjust it before the
    // remittance is written. The due date falls in April 2025, so dia must be 1 to 30. The NF and
    // SN prefixes make the document number and the company's own number distinguishable in the
    // records.
    TZOVaTitulo &Titulo(const char *nn, int dia, const char *valor)
    {
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        t.setCarteira("9");
        t.setNossoNumero(nn);
        t.NumeroDocumento = std::string("NF") + nn;
        t.SeuNumero = std::string("SN") + nn;
        t.setVencimento(EncodeDate(2025, 4, dia));
        t.DataDocumento = EncodeDate(2025, 3, 20);
        t.setValorDocumento(Currency::fromText(valor));
        t.Sacado.NomeSacado = "José da Silva";
        t.Sacado.CNPJCPF = "111.444.777-35";
        t.Sacado.Logradouro = "Rua das Flores";
        t.Sacado.Numero = "10";
        t.Sacado.Bairro = "Centro";
        t.Sacado.Cidade = "Curitiba";
        t.Sacado.UF = "PR";
        t.Sacado.CEP = "80010-000";
        return t;
    }
    // The three titles cover different records: the first is plain, the second has a fine and
    // interest, the third has messages and a protest date. Their order matters, since the tests
    // address them by list index and by line number in the file.
    void TresTitulos()
    {
        Titulo("1", 10, "150.00");
        TZOVaTitulo &b = Titulo("2", 15, "200.00");
        // With MultaValorFixo set, PercentualMulta holds an amount in reais and not a rate.
        b.PercentualMulta = 5; // R$ 5,00 fixed
        b.MultaValorFixo = true;
        b.ValorMoraJuros = Currency::fromText("0.10");
        b.DataMoraJuros = IncDay(b.Vencimento(), 1);
        TZOVaTitulo &c = Titulo("3", 20, "1234.56");
        c.Mensagem.Add("Não receber após 30 dias");
        // The second message is what calls for a message record in CNAB 400; the first one travels
        // in the detail record.
        c.Mensagem.Add("Referente ao pedido 77");
        c.setDataProtesto(IncDay(c.Vencimento(), 5));
    }
    // The file number is 7 on each call, so two remittances of the same data can be compared byte
    // for byte.
    std::string Remessa()
    {
        std::string bytes;
        boleto.GerarRemessaStream(7, bytes);
        return bytes;
    }

    // The factory function is handed over at construction, and setTipoCobranca in SetUp then
    // selects Bradesco; the tests reach the bank's own class through Banco().BancoClass().
    DOZErUrozor boleto{ZOVaCriarBancoClass};
};

} // namespace

TEST_F(BradescoFixture, PublishedBarcodes)
{
    struct Caso
    {
        const char *origem;
        const char *agencia, *conta, *carteira, *nossoNumero;
        int a, m, d;
        const char *valor, *codigo, *linha;
    } casos[] = {
        // A published Bradesco example (agency 2949, account 6580, wallet 06).
        {"published Bradesco example", "2949", "6580", "6", "3", 2006, 6, 10, "1.00",
         "23796316800000001002949060000000000300065800", "23792.94909 60000.000004 03000.658009 6 31680000000100"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.origem);
        boleto.Cedente().setAgencia(c.agencia);
        boleto.Cedente().setConta(c.conta);
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        t.setCarteira(c.carteira);
        t.setNossoNumero(c.nossoNumero);
        t.setVencimento(EncodeDate(c.a, c.m, c.d));
        t.setValorDocumento(Currency::fromText(c.valor));
        const std::string cb = boleto.Banco().MontarCodigoBarras(t);
        const std::string linha = boleto.Banco().MontarLinhaDigitavel(cb, t);
        // 237, 9, check digit 6, factor 3168, amount 0000000100, then agency 2949, wallet 06,
        // nosso número 00000000003, account 0006580 and a closing 0. The factor is the number of
        // days from 7 October 1997 to 10 June 2006. Wallet, number and account are given short in
        // the case and filled with zeros on the left.
        EXPECT_EQ(cb, c.codigo);
        // The typed line carries the same data in another order: the 25 digits after the amount
        // are split into 5, 10 and 10, each group closed by its own check digit, here 9, 4 and 9.
        // The general digit 6, the factor and the amount come last.
        EXPECT_EQ(linha, c.linha);
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{});
    }
}

TEST_F(BradescoFixture, NossoNumeroDigitWithP)
{
    // Modulus 11 with weights 2 to 7 from the right, over the wallet and the eleven-digit number.
    // For 09/1 the sum is 1*2 + 9*7 = 65, which leaves 10, so the digit is 1. The two special
    // cases are a remainder of 0, as for 09/10 with sum 66, which gives 0, and a remainder of 1,
    // as for 09/2 with sum 67, which gives P.
    struct Caso
    {
        const char *carteira, *nossoNumero, *digito;
    } casos[] = {
        {"19", "2", "8"}, // manual example 19/00000000002-8
        {"09", "1", "1"}, {"09", "3", "8"}, {"09", "10", "0"}, {"09", "2", "P"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.nossoNumero);
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        t.setCarteira(c.carteira);
        t.setNossoNumero(c.nossoNumero);
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), c.digito);
    }
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setCarteira("9");
    t.setNossoNumero("2");
    // The printed form pads wallet and number, so "9" and "2" become 09 and eleven digits.
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/00000000002-P");
}

TEST_F(BradescoFixture, EveryBarcodeHasValidCheckDigits)
{
    for (int i = 1; i <= 60; ++i)
    {
        // The day runs from 1 to 28 and stays valid in April, moving the due-date factor. The
        // largest number, 60 * 104729 = 6283740, is well inside the eleven digits allowed.
        TZOVaTitulo &t = Titulo(std::to_string(i * 104729).c_str(), 1 + i % 28, "0.01");
        // Replaces the 0.01 given above, so that the amount differs from title to title and the
        // check digits are computed over changing input.
        t.setValorDocumento(Currency::fromRaw(int64_t(i) * 1234567));
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{});
    }
}

TEST_F(BradescoFixture, Cnab400Remittance)
{
    TresTitulos();
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    // The stored file guards every byte; the single fields checked after it say which rule was
    // broken when the comparison fails.
    EXPECT_TRUE(kivotest::IgualAoOuro("bradesco/remessa400.rem", bytes));
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 6u); // header, 3 details, message record of the third, trailer
    EXPECT_EQ(l[0].substr(76, 18), "237BRADESCO       ");
    EXPECT_EQ(l[0].substr(107, 3), " MX");
    // Fixed fine of R$ 5,00 on R$ 200,00 is 2.5 % in the rate field.
    EXPECT_EQ(l[2].substr(65, 5), "20250");
    EXPECT_EQ(l[2].substr(70, 12), "00000000002P");
    EXPECT_EQ(l[4][0], '2');
    EXPECT_EQ(l[4].substr(1, 22), "REFERENTE AO PEDIDO 77");
    // Protest code 06 and five days, from 20 to 25 April.
    EXPECT_EQ(l[3].substr(156, 4), "0605");
    // Nothing of the titles changes by writing them.
    EXPECT_EQ(boleto.ListadeBoletos[0].EspecieDoc, "DM");
}

TEST_F(BradescoFixture, Cnab400FileHoldsWhatTheListWritersHandOver)
{
    // The remittance writes the details straight into the file; the list slots of the same titles, converted as
    // the file is, give the same bytes: lower case, accents, a tab, the message record.
    TresTitulos();
    boleto.ListadeBoletos[0].Sacado.NomeSacado = "ana\tmaria";
    boleto.ListadeBoletos[1].Sacado.Logradouro = "Avenida São João";
    const std::string bytes = Remessa();
    TZOVaBancoClass &b = boleto.Banco().BancoClass();
    TStringList lista;
    // The number has to be the 7 that Remessa uses, and the calls must follow the order of the
    // file: header, titles, trailer.
    b.GerarRegistroHeader400(7, lista);
    for (size_t i = 0; i < boleto.ListadeBoletos.Count(); ++i)
        b.GerarRegistroTransacao400(boleto.ListadeBoletos[i], lista);
    b.GerarRegistroTrailler400(lista);
    // Five calls for six lines: the call for the third title adds its detail and its message
    // record.
    ASSERT_EQ(lista.Count(), 6u);
    std::string esperado;
    for (const std::string &linha : lista)
        esperado += CnabParaAnsi(linha) + "\r\n";
    EXPECT_EQ(bytes, esperado);
    EXPECT_NE(bytes.find("ANA\tMARIA"), std::string::npos);
    // Each accented letter is one Windows-1252 byte, C3 for Ã. The hexadecimal escape ends at the
    // letter O, which is not a hexadecimal digit; before a letter from A to F the literal would
    // have to be split.
    EXPECT_NE(bytes.find("AVENIDA S\xC3O JO\xC3O"), std::string::npos);
}

TEST_F(BradescoFixture, FixedFineBecomesTheRateRoundedDownAndIsLoggedWhenNotExact)
{
    // Bradesco CNAB 400 "Percentual de Multa" (067-070) has two decimals: the rate is rounded down so the bank
    // never charges more than the fixed amount agreed.
    struct Caso
    {
        const char *nome, *multa, *valor, *taxa;
        bool aviso;
    } casos[] = {
        {"R$ 5,00 on R$ 300,00: 1,66 %, R$ 4,98", "5.00", "300.00", "0166", true},
        {"R$ 6,00 on R$ 300,00: exactly 2 %", "6.00", "300.00", "0200", false},
        {"R$ 5,00 on R$ 200,00: exactly 2,5 %", "5.00", "200.00", "0250", false},
        {"R$ 0,01 on R$ 1.000,00: 0,00 %, nothing charged", "0.01", "1000.00", "0000", true},
    };
    // AvisosRemessa is reached through the Bradesco class, not the base class, hence the cast.
    // ASSERT stops the test here, since the pointer is dereferenced in the loop.
    auto *bradesco = dynamic_cast<TZOVaBancoBradesco *>(&boleto.Banco().BancoClass());
    ASSERT_NE(bradesco, nullptr);
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Without this, the titles of earlier cases would stay in the list, shifting the line
        // numbers and adding their own fines and notices.
        boleto.ListadeBoletos.Clear();
        Titulo("1", 10, "10.00");
        TZOVaTitulo &t = Titulo("2", 15, c.valor);
        // For 5.00 on 300.00 the rate is 1.666... %, cut to 1.66 %, which charges 4.98. For 0.01
        // on 1000.00 it is 0.001 %, which leaves 0.00 %.
        t.PercentualMulta = Currency::fromText(c.multa).toDouble();
        t.MultaValorFixo = true;
        const std::string bytes = Remessa();
        EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
        const auto l = LinhasCnab(bytes);
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(l[2].substr(65, 5), std::string("2") + c.taxa);
        EXPECT_EQ(l[1].substr(65, 5), "00000"); // the title without a fine
        // Expecting exactly one notice or none works across the cases because each remittance
        // begins a new log.
        ASSERT_EQ(bradesco->AvisosRemessa().Count(), c.aviso ? 1u : 0u);
        if (c.aviso)
        {
            EXPECT_NE(bradesco->AvisosRemessa()[0].find(t.Identificacao()), std::string::npos)
                << bradesco->AvisosRemessa()[0];
        }
    }
    // No remittance has been made since the last case, so the log still holds the notice for R$
    // 0,01.
    EXPECT_EQ(bradesco->AvisosRemessa()[0].substr(0, 20), "Multa de R$ 0,01 do ");
    // The next remittance starts with an empty log.
    boleto.ListadeBoletos.Delete(1);
    Remessa();
    EXPECT_EQ(bradesco->AvisosRemessa().Count(), 0u);
}

TEST_F(BradescoFixture, BankIssuedTitlesGoWithoutNossoNumeroInCnab400)
{
    boleto.Cedente().ResponEmissao = tbBancoEmite;
    Titulo("5", 10, "10.00");
    const auto l = LinhasCnab(Remessa());
    // When the bank issues the title, the number and its digit are sent as twelve zeros, although
    // the title itself has number 5.
    EXPECT_EQ(l[1].substr(70, 12), "000000000000");
    // The same title is written again in the other layout; only the layout changes between the two
    // calls.
    boleto.LayoutRemessa = c240;
    const auto p = LinhasCnab(Remessa());
    EXPECT_EQ(p[2].substr(45, 12), "000000000054"); // its own number and digit in segment P
}

TEST_F(BradescoFixture, Cnab240Remittance)
{
    boleto.LayoutRemessa = c240;
    TresTitulos();
    boleto.ListadeBoletos[0].SeuNumero.clear();
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    EXPECT_TRUE(kivotest::IgualAoOuro("bradesco/remessa240.rem", bytes));
    const auto l = LinhasCnab(bytes);
    // Two headers, nine segments for the three titles and two trailers. This fixes the indices
    // below: l[2] opens the first title and l[7] is the third segment of the second.
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(l[0].substr(163, 8), "08406250");
    EXPECT_EQ(l[1].substr(13, 3), "042");
    EXPECT_EQ(l[2].substr(195, 25), CnabBrancos("NF1", 25)); // no SeuNumero: the document number
    // Fixed fine: code 1 (amount) and R$ 5,00 in cents.
    EXPECT_EQ(l[7].substr(65, 1), "1");
    // Unlike CNAB 400, this layout takes the fine as an amount, so nothing is converted to a rate
    // or rounded.
    EXPECT_EQ(l[7].substr(74, 15), "000000000000500");
    // The batch trailer counts the batch alone: thirteen lines less the header and trailer of the
    // file. The file trailer counts all thirteen.
    EXPECT_EQ(l[11].substr(17, 6), "000011");
    EXPECT_EQ(l[12].substr(23, 6), "000013");
}

TEST_F(BradescoFixture, AbortedRemittanceLeavesNoCountersBehind)
{
    boleto.LayoutRemessa = c240;
    TresTitulos();
    boleto.ListadeBoletos[1].Sacado.NomeSacado = std::string(10, 'X');
    const std::string primeira = Remessa();
    // An empty issuer name makes the remittance fail. Any sequence or batch counter left over from
    // that attempt would show in the next file, which must equal the first one byte for byte.
    boleto.Cedente().Nome.clear();
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
    // Has to be the exact name from SetUp, since the comparison covers the header too.
    boleto.Cedente().Nome = "Padaria São José Ltda";
    EXPECT_EQ(Remessa(), primeira);
}

TEST_F(BradescoFixture, Cnab400ReturnSettlesTheTitles)
{
    // Builds one detail record. The text at 21 joins a 0, wallet 009, agency 02949 and account
    // 0006580, with the account digit at 37; these must match the issuer of the fixture. Amounts
    // are in cents and dates are ddmmyy. Both records made here carry sequence 000002, and the
    // file is read all the same.
    const auto detalhe = [](const char *nn, const char *ocorrencia, const char *valor, const char *pago,
                            const char *motivos) {
        return Registro(400, {{1, "1"},
                              {2, "02"},
                              {4, "11222333000181"},
                              {21, "0009029490006580"},
                              {37, "7"},
                              {38, std::string("SN") + nn},
                              {71, CnabZeros(nn, 11)},
                              {108, "9"},
                              {109, ocorrencia},
                              {111, "140425"},
                              {117, std::string("NF") + nn},
                              {147, "100425"},
                              {153, CnabZeros(valor, 13)},
                              {166, "237"},
                              {169, "1234"},
                              {176, "0000000000250"},
                              {254, CnabZeros(pago, 13)},
                              {296, "150425"},
                              {319, motivos},
                              {395, "000002"}});
    };
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                              {27, CnabZeros("4271", 20)},
                                              {47, "PADARIA SAO JOSE LTDA"},
                                              {77, "237BRADESCO"},
                                              {95, "150425"},
                                              {109, "00042"},
                                              {395, "000001"}});
    const std::string dados = header + "\r\n" + detalhe("1", "06", "15000", "15000", "00") + "\r\n" +
                              detalhe("2", "03", "20000", "0", "0204") + "\r\n" +
                              Registro(400, {{1, "9"}, {395, "000004"}}) + "\r\n";
    const std::string cedenteAntes = boleto.Cedente().Nome;
    boleto.LerRetorno(&dados);
    // The header brings the name in capitals without accents, and it must not overwrite the
    // issuer's unless LeCedenteRetorno is set.
    EXPECT_EQ(boleto.Cedente().Nome, cedenteAntes);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 15));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.SeuNumero, "SN1");
    EXPECT_EQ(a.NossoNumero(), "00000000001");
    EXPECT_EQ(a.Carteira(), "09");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
    EXPECT_EQ(a.ValorRecebido, Currency(150));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 15));
    // Reasons are read in pairs of digits and blank pairs are skipped: "00" gives one reason, and
    // "0204" in the next title gives 02 and 04.
    ASSERT_EQ(a.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "00-Titulo pago com dinheiro");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 2u);
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "02-Codigo do registro detalhe invalido");
    EXPECT_EQ(b.MotivoRejeicaoComando[1], "04");
}

TEST_F(BradescoFixture, Cnab400ReturnOfAnotherIssuerIsRefused)
{
    const std::string header =
        Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, CnabZeros("9999", 20)}, {77, "237BRADESCO"}, {395, "000001"}});
    // Agency and account are those of the fixture's issuer, so the refusal comes from company code
    // 9999 against 4271.
    const std::string det = Registro(400, {{1, "1"}, {21, "0009029490006580"}, {37, "7"}, {395, "000002"}});
    const std::string dados = header + "\r\n" + det + "\r\n" + Registro(400, {{1, "9"}}) + "\r\n";
    try
    {
        boleto.LerRetorno(&dados);
        // Reached only if the file was accepted; without it the test would pass when nothing is
        // thrown.
        FAIL();
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "Código da Empresa do arquivo inválido");
    }
}

TEST_F(BradescoFixture, Cnab240ReturnReadsTheRemittedTitlesBack)
{
    boleto.LayoutRemessa = c240;
    // These titles supply the data for the answer built below; no remittance is written in this
    // test.
    TresTitulos();
    // The bank's answer to the remittance above: one T and one U segment per title, payments in full.
    std::string dados = Registro(240, {{1, "23700000"},
                                       {18, "2"},
                                       {19, "11222333000181"},
                                       {73, "PADARIA SAO JOSE LTDA"},
                                       {143, "2"},
                                       {144, "15042025"},
                                       {158, "000009"}}) +
                        "\r\n" + Registro(240, {{1, "23700011"}}) + "\r\n";
    int seq = 0;
    for (const TZOVaTitulo &t : boleto.ListadeBoletos)
    {
        // One text serves as the title's amount in segment T and as the amount paid in segment U,
        // so the expected ValorRecebido equals ValorDocumento.
        const std::string valor = CnabZeros(CnabCentavos(t.ValorDocumento()), 15);
        dados += Registro(240, {{1, "23700013"},
                                {9, CnabZeros(++seq, 5)},
                                {14, "T"},
                                {16, "06"},
                                {39, "09"},
                                {46, t.NossoNumero()},
                                {58, "1"},
                                {59, t.NumeroDocumento},
                                {74, CnabData(t.Vencimento(), "ddmmyyyy")},
                                {82, valor},
                                {106, t.SeuNumero},
                                {199, "000000000000190"}}) +
                 "\r\n";
        dados += Registro(240, {{1, "23700013"},
                                {9, CnabZeros(++seq, 5)},
                                {14, "U"},
                                {16, "06"},
                                {78, valor},
                                {138, "1504202516042025"}}) +
                 "\r\n";
    }
    dados += Registro(240, {{1, "23700015"}}) + "\r\n" + Registro(240, {{1, "23799999"}}) + "\r\n";

    // Numbers and amounts are copied before the reading, because LerRetorno replaces the titles in
    // the list. That the count stays at three, and does not become six, shows this.
    std::vector<std::pair<std::string, Currency>> enviados;
    for (const TZOVaTitulo &t : boleto.ListadeBoletos)
        enviados.emplace_back(t.NossoNumero(), t.ValorDocumento());
    boleto.LerRetorno(&dados);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), enviados.size());
    for (size_t i = 0; i < enviados.size(); ++i)
    {
        const TZOVaTitulo &t = boleto.ListadeBoletos[i];
        SCOPED_TRACE(t.NossoNumero());
        EXPECT_EQ(t.NossoNumero(), enviados[i].first);
        EXPECT_EQ(t.ValorRecebido, enviados[i].second);
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
        // Segment U carries two dates in a row at 138, 15 April and 16 April; the second is the
        // credit date.
        EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 16));
        EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromText("1.90"));
    }
}

TEST_F(BradescoFixture, CodeTablesDependOnTheLayout)
{
    const TZOVaBanco &b = boleto.Banco();
    // The layout is set before each group of lookups because the answer depends on it: code 48 is
    // a wallet transfer in CNAB 240 and an unspecified occurrence in CNAB 400. The reference b
    // stays valid and follows the change.
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(48), toRemessaTransferenciaCarteira);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRemessaTransferenciaCarteira),
              "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança");
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), "46");
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaDispensarMulta), "15");
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(b.CodOcorrenciaToTipo(48), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), "20");
    // A type with no code of its own gives 02, the confirmed entry.
    EXPECT_EQ(b.TipoOCorrenciaToCod(toTipoOcorrenciaNenhum), "02");
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "19");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(22), toRemessaTransfCessaoCreditoIDProd10);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 7), "07 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 110), "110-Tarifa reg/pagto Bradesco Expresso");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 108), "10 - Outros Motivos");
    // The listed texts are matched character by character, including the equals sign where others
    // have a dash.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixadoViaArquivo, 10), "10=Baixa comandada pelo cliente");
}

TEST_F(BradescoFixture, ARecordOfTheWrongWidthFailsNamingTheTitle)
{
    TresTitulos();
    // The third title is the one with a message record, so the error must name NF3 although the
    // digit belongs to the issuer. One extra character makes 401 positions instead of 400.
    boleto.Cedente().ContaDigito = "12"; // one position too many in the message record
    try
    {
        Remessa();
        FAIL();
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_NE(std::string(e.what()).find("401 posições"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Documento NF3"), std::string::npos) << e.what();
    }
}

TEST_F(BradescoFixture, ALineBreakInsideAFieldFailsNamingTheTitle)
{
    // A record that would split into two lines of the file is refused, in either layout.
    TresTitulos();
    boleto.ListadeBoletos[1].Sacado.NomeSacado = "Maria\nSouza";
    for (const TZOVaLayoutRemessa layout : {c400, c240})
    {
        SCOPED_TRACE(layout == c400 ? "CNAB 400" : "CNAB 240");
        boleto.LayoutRemessa = layout;
        try
        {
            Remessa();
            // ADD_FAILURE lets the loop go on to the second layout; FAIL would leave the test
            // here.
            ADD_FAILURE() << "remittance made";
        }
        catch (const EZOVaBoletoException &e)
        {
            EXPECT_NE(std::string(e.what()).find("posições"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Documento NF2"), std::string::npos) << e.what();
        }
    }
}

TEST_F(BradescoFixture, AccentsRemovedOnRequest)
{
    Titulo("1", 10, "1.00");
    boleto.RemoveAcentosArqRemessa = true;
    const auto l = LinhasCnab(Remessa());
    // Letters are upper case with the option on or off; the option affects the accents alone.
    EXPECT_EQ(l[0].substr(46, 21), "PADARIA SAO JOSE LTDA");
    EXPECT_EQ(l[1].substr(234, 13), "JOSE DA SILVA");
    boleto.RemoveAcentosArqRemessa = false;
    // É takes one byte in Windows-1252, so the name fills the same 13 positions as without the
    // accent. In UTF-8 it would take 14 and push the later fields to the right.
    EXPECT_EQ(LinhasCnab(Remessa())[1].substr(234, 13), "JOS\xC9 DA SILVA"); // Windows-1252 É
}

TEST_F(BradescoFixture, ReturnMayReplaceTheIssuerOnlyOnRequest)
{
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                              {27, CnabZeros("777", 20)},
                                              {47, "OUTRA EMPRESA"},
                                              {77, "237BRADESCO"},
                                              {395, "000001"}});
    const std::string det = Registro(400, {{1, "1"},
                                           {2, "02"},
                                           {4, "11444777000161"},
                                           {21, "0009012340001234"},
                                           {37, "5"},
                                           {71, "00000000009"},
                                           {109, "02"},
                                           {395, "000002"}});
    const std::string dados = header + "\r\n" + det + "\r\n" + Registro(400, {{1, "9"}, {395, "000003"}}) + "\r\n";
    // The same bytes are read twice, first refused and then accepted, so LeCedenteRetorno alone
    // makes the difference. The refused reading must leave the issuer's name as it was.
    EXPECT_THROW(boleto.LerRetorno(&dados), EZOVaBoletoException);
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São José Ltda");
    boleto.LeCedenteRetorno = true;
    boleto.LerRetorno(&dados);
    EXPECT_EQ(boleto.Cedente().Nome, "OUTRA EMPRESA");
    // The code is kept with the zeros of its twenty positions, while agency 01234 from the detail
    // record loses its leading zero and the CNPJ gets its punctuation.
    EXPECT_EQ(boleto.Cedente().CodigoCedente, CnabZeros("777", 20));
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), "11.444.777/0001-61");
    EXPECT_EQ(boleto.Cedente().Agencia(), "1234");
    EXPECT_EQ(boleto.Cedente().ContaDigito, "5");
}

TEST_F(BradescoFixture, IdentifiersLongerThanTheirFieldsAreRefusedNotCut)
{
    struct Caso
    {
        const char *nome;
        // Changes the issuer or the title so that one identifier is too long. In the nosso número
        // case the setter throws at once and the title remembers the refusal, which must then come
        // up again when the barcode or a remittance is made.
        std::function<void(DOZErUrozor &, TZOVaTitulo &)> prepara;
        const char *codigo, *r400, *r240; // the refusal of each, nullptr when it is made
        bool doTitulo = true;             // a field of the title's records, not of the file header only
    } casos[] = {
        {"4-digit agency", [](DOZErUrozor &, TZOVaTitulo &) {}, nullptr, nullptr, nullptr},
        // Was written "01234" into the CNAB 400 record.
        {"5-digit agency", [](DOZErUrozor &b, TZOVaTitulo &) { b.Cedente().setAgencia("12345"); },
         "Agência \"12345\" tem mais que os 4 dígitos do BRADESCO",
         "Agência \"12345\" tem mais que os 4 dígitos do BRADESCO",
         "Agência \"12345\" tem mais que os 4 dígitos do BRADESCO"},
        {"8-digit account", [](DOZErUrozor &b, TZOVaTitulo &) { b.Cedente().setConta("12345678"); },
         "Conta \"12345678\" tem mais que os 7 dígitos do BRADESCO",
         "Conta \"12345678\" tem mais que os 7 dígitos do BRADESCO",
         "Conta \"12345678\" tem mais que os 7 dígitos do BRADESCO"},
        {"12-digit nosso número",
         [](DOZErUrozor &, TZOVaTitulo &t) { EXPECT_THROW(t.setNossoNumero("123456789012"), EZOVaBoletoException); },
         "Nosso Número recusado (Tamanho Máximo do Nosso Número é: 11)",
         "Nosso Número recusado (Tamanho Máximo do Nosso Número é: 11)",
         "Nosso Número recusado (Tamanho Máximo do Nosso Número é: 11)"},
        // Only the CNAB 400 header carries the company code (027-046).
        {"21-digit company code",
         [](DOZErUrozor &b, TZOVaTitulo &) { b.Cedente().CodigoCedente = std::string(21, '7'); }, nullptr,
         "Código do Cedente \"777777777777777777777\" não cabe nas 20 posições do campo", nullptr, false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Restores the agency, account and company code changed by the case before, which would
        // otherwise cause a refusal in this one.
        SetUp();
        // The refusal is expected to name title nº 1, so the list must hold this title alone.
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("1", 10, "150.00");
        c.prepara(boleto, t);
        // The CNAB 240 text is passed before the CNAB 400 text, the reverse of their order in the
        // struct. It matters for the company code case, where only CNAB 400 refuses.
        ConferirEmissao(Emitir(boleto, t), c.codigo, c.r240, c.r400, "nº 1 (Documento NF1", c.doTitulo);
    }
}

TEST_F(BradescoFixture, ReasonCodesWithLettersAreKeptAndTheFileReadOn)
{
    // Bradesco sends alphanumeric reasons at 319-328 (and 214-223 in CNAB 240) besides the numeric ones.
    const auto detalhe = [](const char *nn, const char *ocorrencia, const char *motivos, int seq) {
        return Registro(400, {{1, "102"},
                              {4, "11222333000181"},
                              {21, "0009029490006580"},
                              {37, "7"},
                              {71, CnabZeros(nn, 11)},
                              {108, "9"},
                              {109, ocorrencia},
                              {117, std::string("NF") + nn},
                              {153, CnabZeros("15000", 13)},
                              {319, motivos},
                              {395, CnabZeros(seq, 6)}});
    };
    const std::string header =
        Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, CnabZeros("4271", 20)}, {77, "237BRADESCO"}, {395, "000001"}});
    const std::string dados = header + "\r\n" + detalhe("1", "02", "00", 2) + "\r\n" + detalhe("2", "03", "P104", 3) +
                              "\r\n" + detalhe("3", "06", "00", 4) + "\r\n" +
                              Registro(400, {{1, "9"}, {395, "000005"}}) + "\r\n";
    boleto.LerRetorno(&dados);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 3u);
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.NossoNumero(), "00000000002");
    // "P104" is cut into P1 and 04. The unknown P1 gets a neutral description, 04 is still
    // translated, and the third title after it is read as usual.
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 2u);
    EXPECT_EQ(b.MotivoRejeicaoComando[0], "P1");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "Motivo não identificado");
    EXPECT_EQ(b.MotivoRejeicaoComando[1], "04");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[1], "04-Codigo de ocorrencia nao permitida para a carteira");
    EXPECT_EQ(boleto.ListadeBoletos[2].OcorrenciaOriginal.Tipo, toRetornoLiquidado);

    // CNAB 240: a letter code is not read as code 0.
    const std::string h240 = Registro(240, {{1, "23700000"}, {18, "2"}, {19, "11222333000181"}, {143, "2"}});
    const std::string t240 =
        Registro(240, {{1, "2370001300001T 03"}, {39, "09"}, {46, "00000000007"}, {58, "1"}, {214, "P100"}});
    const std::string d240 = h240 + "\r\n" + t240 + "\r\n" + Registro(240, {{1, "23799999"}}) + "\r\n";
    // The layout of the remittance was not changed to c240 in this test; the reading goes by the
    // file itself. The three titles of the previous reading are replaced by this single one.
    boleto.LerRetorno(&d240);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &u = boleto.ListadeBoletos[0];
    // "P100" gives only P1, since a 00 in the second place is not a reason.
    ASSERT_EQ(u.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(u.MotivoRejeicaoComando[0], "P1");
    EXPECT_EQ(u.DescricaoMotivoRejeicaoComando[0], "Motivo não identificado");
}
