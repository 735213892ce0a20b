// BancoBrasilSicoobTest.cpp - Banco do Brasil for SICOOB: nosso-número digit, barcode of bank 001, and the
// CNAB 240 remittance and return of the correspondent 756.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

// Adds to BancoFixture the issuer of this charging type and a short way to make a title; boleto
// itself comes from the base. GoogleTest builds a new fixture for each test, so an agreement or
// layout changed in one test does not reach the next.
class BrasilSicoobFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobBancoDoBrasilSICOOB);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("3069");
        c.AgenciaDigito = "0";
        // The account and its digit appear below in two widths: "00000123456" in the file header,
        // ten digits and the check digit, and "00012345-6" in the printed beneficiary code, eight
        // digits.
        c.setConta("12345");
        c.ContaDigito = "6";
        // Seven digits, but written as ten with zeros in front, "0003105021", both in the barcode
        // and in segment P.
        c.Convenio = "3105021";
        c.CodigoTransmissao = "1234567";
        boleto.LayoutRemessa = c240;
    }
    // Hides the base method of the same name and fixes due date and wallet, so a test states only
    // what varies. The title is already in boleto's list when this returns, which is why Remessa
    // is not handed one.
    TZOVaTitulo &Titulo(const char *nn, const char *valor = "150.00")
    {
        return BancoFixture::Titulo(nn, EncodeDate(2025, 3, 10), valor, "09");
    }
};

// A record of 240 positions with the given fields (1-based start, text) over blanks.
std::string Registro(std::initializer_list<std::pair<size_t, std::string_view>> campos)
{
    std::string r(240, ' ');
    // Each text replaces as many blanks as it is long, so the record keeps its 240 positions while
    // the text ends inside it; a text running past the end would lengthen it. Position 143 is
    // index 142, and a position of 0 would wrap around and make replace throw.
    for (const auto &[pos, texto] : campos)
        r.replace(pos - 1, texto.size(), texto);
    return r;
}

// Traced with the weights starting at 9 on the rightmost digit: 00031050210000071 sums to 137,
// remainder 5. With 74 the last digit adds 36 instead of 9, the sum is 164 and the remainder 10,
// which is the case written "0".
TEST_F(BrasilSicoobFixture, NossoNumeroDigitBarcodeAndFields)
{
    // Modulo 11, weights 9 down to 2 over agreement (10) and sequence (7); remainder 10 is written "0".
    struct
    {
        const char *nn, *digito;
    } casos[] = {{"71", "5"}, {"74", "0"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nn);
        TZOVaTitulo &t = Titulo(c.nn);
        EXPECT_EQ(t.NossoNumero(), CnabZeros(c.nn, 7));
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), c.digito);
        const std::string campo = "0003105021" + CnabZeros(c.nn, 7);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), campo); // printed without the digit
        std::string cb;
        // The findings come back as a list, so comparing it with an empty one shows each finding
        // when the test fails. The barcode checked is handed out through cb.
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        // An assertion that stops the test, since substr(19) below throws on a string shorter than
        // 19.
        ASSERT_EQ(cb.size(), 44u);
        // Bank 001 and currency 9. The five positions that follow, check digit and due-date
        // factor, are not compared with fixed text here.
        EXPECT_EQ(cb.substr(0, 4), "0019");
        // The amount in cents over ten digits: 150.00 becomes 15000.
        EXPECT_EQ(cb.substr(9, 10), "0000015000");
        // The free field has 25 positions: six zeros, the 17 digits of agreement and sequence, and
        // the wallet.
        EXPECT_EQ(cb.substr(19), "000000" + campo + "09");
    }
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(boleto.ListadeBoletos[0]), "3069-0/00012345-6");
}

TEST_F(BrasilSicoobFixture, ValuesThatDoNotFitAreRefused)
{
    // One title goes through all the refusals. Each bad value is put right before the next is set,
    // so a refusal can only come from the value under test.
    TZOVaTitulo &t = Titulo("71");
    // Eleven digits, one more than the ten the number field has for the agreement.
    boleto.Cedente().Convenio = "12345678901";
    EXPECT_NE(RecusaDe([&] { boleto.Banco().MontarCodigoBarras(t); }).find("Convênio"), std::string::npos);
    boleto.Cedente().Convenio = "3105021";
    // 120 days would reach the bank as 12.
    t.setDataProtesto(IncDay(t.Vencimento(), 120));
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("120 dias"), std::string::npos);
    // An empty date means no protest; the 120 days would otherwise still be there when the
    // document kind is tried.
    t.setDataProtesto(TDateTime());
    // Three letters for a field of two positions.
    t.EspecieDoc = "DMI";
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("DMI"), std::string::npos);
    t.EspecieDoc = "DM";
    boleto.LayoutRemessa = c400;
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("remessa CNAB400"), std::string::npos);
    // A CNAB 400 return is read by the generic reader (GenericReturnsTest).
}

TEST_F(BrasilSicoobFixture, Cnab240HeaderDetailsAndTrailer)
{
    boleto.Cedente().Nome = "Cobrança Ltda";
    TZOVaTitulo &a = Titulo("71", "100.00");
    a.EspecieDoc = "DM";
    // A percentage is written with two decimals, so 2 becomes 200, in the same 15 digits where
    // 5.00 of interest becomes 500. This title has both values and the other only interest, which
    // gives codes "3" and "2" below.
    a.PercentualMulta = 2;
    a.ValorMoraJuros = Currency::fromText("5.00");
    a.DataDesconto = EncodeDate(2025, 3, 1); // no discount value: no date either
    // Ten days after the due date give "110" in segment P: code 1 and the days 10. The other title
    // has no protest date and gets "000".
    a.setDataProtesto(IncDay(a.Vencimento(), 10));
    TZOVaTitulo &b = Titulo("74", "50.50");
    b.EspecieDoc = "dm";
    b.ValorMoraJuros = Currency::fromText("5.00");
    b.ValorDesconto = Currency::fromText("1.50");
    b.DataDesconto = EncodeDate(2025, 3, 5);
    b.Sacado.Complemento = "Sala 2";
    // The same titles are written twice. Only the file number in the header may differ, so
    // anything the first run changes in a title must not alter the second file.
    for (int remessa = 1; remessa <= 2; ++remessa)
    {
        SCOPED_TRACE(remessa);
        const auto l = LinhasCnab(Remessa(remessa));
        // File header, segments P and Q for each of the two titles, and the trailer. The indexes
        // below rely on this order.
        ASSERT_EQ(l.size(), 6u);
        for (const std::string &r : l)
            EXPECT_EQ(r.size(), 240u);
        EXPECT_EQ(l[0].substr(0, 18), "75600001R0000000  ");
        // Agency without its digit, transmission code, then account with its digit.
        EXPECT_EQ(l[0].substr(18, 22), "3069"
                                       "1234567"
                                       "00000123456");
        // The name loses its accent and goes to upper case, so each letter takes one position of
        // the field.
        EXPECT_EQ(l[0].substr(70, 30), CnabBrancos("COBRANCA LTDA", 30));
        EXPECT_EQ(l[0].substr(180, 16), CnabZeros(remessa, 8) + "25032025");
        EXPECT_EQ(l[1].substr(0, 17), "0000000300001P 01");
        // Agreement, sequence, check digit, a two-position "02" and "2 ". Sequence 71 carries the
        // digit 9 here, not the 5 of the bare calculation, because the field is compared as
        // written.
        EXPECT_EQ(l[1].substr(40, 22), "0003105021"
                                       "0000071"
                                       "9"
                                       "02"
                                       "2 ");
        // Padded with blanks on the left, so the text ends at the right edge of the field.
        EXPECT_EQ(l[1].substr(62, 15), CnabBrancosEsquerda("SN71", 15));
        EXPECT_EQ(l[1].substr(117, 16), "3" + CnabZeros(200, 15)); // the fine rules over interest
        EXPECT_EQ(l[1].substr(142, 8), "00000000");
        EXPECT_EQ(l[1].substr(220, 3), "110");
        EXPECT_EQ(a.EspecieDoc, "02"); // the title keeps the mapped kind, and a second file writes it again
        EXPECT_EQ(l[2].substr(0, 14), "0000000300002Q");
        // Type 01 goes with an 11-digit CPF, filled with zeros to the 14 positions that a CNPJ
        // needs.
        EXPECT_EQ(l[2].substr(17, 16), "01" + CnabZeros("11144477735", 14));
        EXPECT_EQ(l[2].substr(73, 40), CnabBrancosEsquerda("Rua das Flores, 10", 40));
        EXPECT_EQ(l[2].substr(128, 8), "80010000");
        EXPECT_EQ(l[3].substr(8, 6), "00003P");
        EXPECT_EQ(l[3].substr(58, 2), "dm"); // no mapping for lower case
        EXPECT_EQ(l[3].substr(117, 16), "2" + CnabZeros(500, 15));
        EXPECT_EQ(l[3].substr(142, 23), "05032025" + CnabZeros(150, 15));
        EXPECT_EQ(l[3].substr(220, 3), "000");
        EXPECT_EQ(l[4].substr(8, 6), "00004Q");
        // The complement joins the street and number after a comma; the first title has none and
        // shows no trailing comma.
        EXPECT_EQ(l[4].substr(73, 40), CnabBrancosEsquerda("Rua das Flores, 10, Sala 2", 40));
        // Six records in all, header and trailer included, and the sum of the titles: 100.00 +
        // 50.50 is 15050 cents.
        EXPECT_EQ(l[5].substr(0, 46), "00000005" + std::string(9, ' ') + "000006" + CnabZeros(15050, 17) + "000000");
    }
}

// The 16 positions are one code digit and 15 digits of value. With neither fine nor interest the
// code is 1 and the value zero.
TEST_F(BrasilSicoobFixture, ChargeCodeByFineAndInterest)
{
    struct
    {
        const char *nome;
        double multa;
        const char *juros, *esperado;
    } casos[] = {{"fine", 2, "0.00", "3000000000000200"},
                 {"interest", 0, "5.00", "2000000000000500"},
                 {"neither", 0, "0.00", "1000000000000000"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Without this the record at index 1 would still be the first case's title.
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("71");
        t.PercentualMulta = c.multa;
        t.ValorMoraJuros = Currency::fromText(c.juros);
        EXPECT_EQ(LinhasCnab(Remessa())[1].substr(117, 16), c.esperado);
    }
}

TEST_F(BrasilSicoobFixture, CodeTables)
{
    const TZOVaBanco &b = boleto.Banco();
    EXPECT_EQ(b.CodOcorrenciaToTipo(6), toRetornoLiquidado);
    EXPECT_EQ(b.CodOcorrenciaToTipo(20), toRetornoOutrasOcorrencias); // reported, never read as its own kind
    EXPECT_EQ(b.CodOcorrenciaToTipo(77), toRetornoOutrasOcorrencias);
    // The tables are not inverses: this kind gives code 20, while code 20 is read above as another
    // occurrence.
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoDebitoEmConta), "20");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoTipoCobrancaAlterado), "72-Alteração de tipo de cobrança");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoProtestado), "02-Confirmação de Entrada de Título");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(10), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    // The occurrence kind selects the list of reasons, so a reason code means nothing without it.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 90), "90-Baixa automática");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 14),
              "14 - Identificação da distribuição do bloqueto inválida");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 48), "48 – CEP inválido");
    // A code with no text gives an empty string, which the return test below also relies on for
    // reason 77.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 68), "");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 0), "");
}

TEST_F(BrasilSicoobFixture, ReturnReadsSegmentsTAndU)
{
    const std::string header =
        Registro({{1, "75600001R"}, {71, "PADARIA SAO JOSE LTDA"}, {143, "2"}, {158, "000042"}, {189, "25032025"}});
    // Builds a segment T where only the number, the occurrence and the reasons vary. The reasons
    // are ten positions read as five pairs: "  48    77" has 48 in the second pair and 77 in the
    // fifth.
    const auto t = [](const char *nn, const char *ocorrencia, const char *motivos) {
        return Registro({{1, "00000003"},
                         {14, "T"},
                         {16, ocorrencia},
                         {38, nn},
                         {58, "09"},
                         {60, "NF0000071"},
                         {75, "10032025"},
                         {83, "000000000015000"},
                         {106, "SN0000071"},
                         {134, "0211222333000181"},
                         {200, "000000000000250"},
                         {215, motivos}});
    };
    // FEBRABAN segment U, every amount in its own field: interest 018, discount 033, abatement 048, IOF 063,
    // paid 078, credited 093, other expenses 108, other credits 123.
    const std::string u = Registro({{1, "00000003"},
                                    {14, "U"},
                                    {18, "000000000000120"},
                                    {33, "000000000000300"},
                                    {48, "000000000000400"},
                                    {63, "000000000000050"},
                                    {78, "000000000014470"},
                                    {93, "000000000014220"},
                                    {108, "000000000000070"},
                                    {123, "000000000000080"},
                                    {138, "1103202512032025"}});
    boleto.LeCedenteRetorno = true;
    // The order matters: a U before any T, a T with its U, then a T followed by no U. A U line
    // belongs to the T before it.
    LerRetorno({header, u, t("00031050210000071   ", "03", "  48    77"), u,
                t("00031050210000074   ", "06", "          "), Registro({{1, "75699999"}})});
    // Stops the test before the list is indexed.
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOSE LTDA");
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    // The own number is kept with the blanks that fill its 25 positions.
    EXPECT_EQ(a.SeuNumero, CnabBrancos("SN0000071", 25));
    EXPECT_EQ(a.NossoNumero(), "00000031050210000071"); // all twenty positions
    EXPECT_EQ(a.Carteira(), "09");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    // Only the fields that are not blank: a known reason and one outside the table with an empty text.
    ASSERT_EQ(a.MotivoRejeicaoComando.Count(), 2u);
    EXPECT_EQ(a.MotivoRejeicaoComando[0], "48");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "48 – CEP inválido");
    EXPECT_EQ(a.MotivoRejeicaoComando[1], "77");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[1], "");
    // The U line after it fills it; the one before any T was passed over.
    EXPECT_EQ(a.ValorMoraJuros, Currency::fromText("1.20"));
    EXPECT_EQ(a.ValorDesconto, Currency::fromText("3.00"));
    EXPECT_EQ(a.ValorAbatimento, Currency::fromText("4.00"));
    EXPECT_EQ(a.ValorIOF, Currency::fromText("0.50"));
    // The amounts agree with each other: 150.00 + 1.20 + 0.50 - 3.00 - 4.00 = 144.70, and taking
    // off the 2.50 of charge gives the 142.20 credited.
    EXPECT_EQ(a.ValorPago, Currency::fromText("144.70"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("142.20"));
    EXPECT_EQ(a.ValorOutrasDespesas, Currency::fromText("0.70"));
    EXPECT_EQ(a.ValorOutrosCreditos, Currency::fromText("0.80"));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 3, 11));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 12));
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(b.MotivoRejeicaoComando.Count(), 0u);
    EXPECT_EQ(b.ValorRecebido, Currency()); // no U line of its own

    // The twenty positions were for reading only: a new title keeps the bank's seven digits.
    boleto.ListadeBoletos.Clear();
    EXPECT_EQ(Titulo("71").NossoNumero(), "0000071");

    // Not asked to read the issuer, the reader leaves it alone; asked, a file without titles keeps its CNPJ.
    const std::string cnpj = boleto.Cedente().CNPJCPF();
    // A name different from the one in the header, so that an overwrite would show.
    boleto.Cedente().Nome = "Nome da empresa";
    boleto.LeCedenteRetorno = false;
    LerRetorno({header, u, t("00031050210000071   ", "06", "          "), Registro({{1, "75699999"}})});
    EXPECT_EQ(boleto.Cedente().Nome, "Nome da empresa");
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), cnpj);
    boleto.LeCedenteRetorno = true;
    LerRetorno({header, Registro({{1, "75699999"}})});
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), cnpj);
    // Two empty strings would also be equal; this makes the two comparisons of the CNPJ count.
    EXPECT_FALSE(cnpj.empty());
}

TEST_F(BrasilSicoobFixture, ReturnOfAnotherBankIsRefused)
{
    // The records are marked as a return and differ in the bank code: 001, although the barcodes
    // of this type carry 001, is refused because its files come as 756.
    const std::string recusa = RecusaDe([&] {
        LerRetorno({Registro({{1, "00100001R"}, {143, "2"}}), Registro({{1, "00199999"}})});
    });
    EXPECT_NE(recusa.find("não é um arquivo de retorno do Banco do Brasil"), std::string::npos) << recusa;
}

} // namespace
