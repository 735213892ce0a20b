// BanrisulTest.cpp - Banrisul (041): ASBACE keys, barcodes, CNAB 240 and 400 remittances and the returns written
// from the bank's position tables.
#include <gtest/gtest.h>

#include "testing/CnabVerificador.h"
#include "ConferenciaBoleto.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

// Every test gets its own boleto object with a fixed clock and one issuer, adds titles through a
// helper and then builds or reads files in memory. The issuer's agency and code are part of the
// expected barcodes, headers and return files, so they have to change together. Several tests run
// two operations in a row on one object, to prove that counters and number rules do not carry over
// from the first to the second.
class BanrisulFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed time makes generated files repeatable, which the byte-for-byte comparison of two
        // remittances relies on.
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 1, 9, 15, 0); };
        boleto.Banco().setTipoCobranca(cobBanrisul);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Padaria Sao Jose";
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF("11.222.333/0001-81");
        c.setAgencia("1102");
        c.AgenciaDigito = "3";
        c.setConta("9000150");
        c.ContaDigito = "4";
        c.CodigoCedente = "9000150";
        c.Convenio = "1102900015046";
    }
    // Titles made here fall due on 10 March 2025 unless a test moves the date; the fine date
    // checked below, 11 March, is one day later.
    TZOVaTitulo &Titulo(const char *nn, const char *valor = "150.00") { return TituloDeTeste(boleto, "1", nn, valor); }
    std::string Remessa()
    {
        std::string bytes;
        boleto.GerarRemessaStream(6, bytes);
        return bytes;
    }

    DOZErUrozor boleto{ZOVaCriarBancoClass};
};

} // namespace

// For number 25, modulo 10 sums 5*2 = 10, counted as 1, plus 2, which is 3 and gives 7. Modulo 11
// over the number and that 7 sums 7*2 + 5*3 + 2*4 = 37, remainder 4, and gives 7, hence "77". For
// 16 the first digit 6 would make the second sum 34, remainder 1, so it is raised to 7; 36 leaves
// 3 and gives 8, hence "78".
TEST_F(BanrisulFixture, PrintedNossoNumeroCarriesTheAsbaceKey)
{
    struct Caso
    {
        const char *nossoNumero, *campo;
    } casos[] = {
        {"1", "00000001.83"},    {"16", "00000016.78"}, // remainder 1 raises the first digit: 6 becomes 7
        {"10", "00000010.90"},   {"25", "00000025.77"}, {"9274", "00009274.22"}, // a published Banrisul example
        {"9194", "00009194.38"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nossoNumero);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(Titulo(c.nossoNumero)), c.campo);
    }
    // The seven-digit code 9000150 prints as 900015, a dot, 0 and a closing dot with nothing after
    // it.
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo("1")), "1102-3/900015.0.");
}

// The first example splits into 0419, check digit 1, due factor 6471, amount 0000127890 and the
// free field: 21, agency 1102, code 9000150, number 22832563, 40 and check digits 59.
TEST_F(BanrisulFixture, PublishedBarcodes)
{
    struct Caso
    {
        const char *origem, *agencia, *codigo, *nossoNumero, *valor;
        int a, m, d;
        const char *barras;
    } casos[] = {
        {"published Banrisul example", "1102", "9000150", "22832563", "1278.90", 2015, 6, 26,
         "04191647100001278902111029000150228325634059"},
        {"published Banrisul example, second issuer", "0016", "0164640", "03408099", "1216.00", 2017, 1, 12,
         "04192703700001216002100160164640034080994027"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.origem);
        // Agency and code sit inside the free field, so they have to be replaced before the
        // barcode of each row is built.
        boleto.Cedente().setAgencia(c.agencia);
        boleto.Cedente().CodigoCedente = c.codigo;
        TZOVaTitulo &t = Titulo(c.nossoNumero, c.valor);
        // The due factor comes from this date: 26 June 2015 is 5471 days after 3 July 2000, the
        // day numbered 1000, which gives 6471.
        t.setVencimento(EncodeDate(c.a, c.m, c.d));
        std::string cb;
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        EXPECT_EQ(cb, c.barras);
    }
}

// Segment numbers run through the lot without restarting for each title, and the first title alone
// writes a segment R because it alone has a fine. That makes nine lines: two headers, P, Q, R, P,
// Q and two trailers.
TEST_F(BanrisulFixture, Cnab240SegmentsNumberedAsWritten)
{
    boleto.LayoutRemessa = c240;
    TZOVaTitulo &a = Titulo("1", "200.00");
    a.PercentualMulta = 5; // R$ 5,00
    a.MultaValorFixo = true;
    a.DataMulta = IncDay(a.Vencimento(), 1);
    Titulo("2", "100.00");
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 9u);
    const char *segmentos[] = {"00001P", "00002Q", "00003R", "00004P", "00005Q"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(l[2 + i].substr(8, 6), segmentos[i]);
    // The field reads as type 1, date 11032025 and 500 cents in fifteen digits.
    EXPECT_EQ(l[4].substr(65, 24), "111032025000000000000500"); // the fixed fine as its amount
    EXPECT_EQ(l[2].substr(37, 10), "0000000183");
    // The lot trailer counts seven records, the five segments plus the lot's own header and
    // trailer, then two titles and a total of 300.00. The file trailer after it counts all nine
    // lines.
    EXPECT_EQ(l[7].substr(17, 29), "00000700000200000000000030000");
    EXPECT_EQ(l[8].substr(23, 6), "000009");
    // The next file counts from one again, also after one stopped by a refused title.
    boleto.ListadeBoletos[1].Instrucao2 = "7";
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("Código de Baixa/Devolução informado incorretamente!"),
              std::string::npos);
    boleto.ListadeBoletos[1].Instrucao2.clear();
    EXPECT_EQ(Remessa(), bytes);
}

// Both layouts start from the same title but express the fine differently. CNAB 240 wants an
// amount: 2 % of 200.00 is 400 cents. CNAB 400 wants a rate with one decimal: 5.00 on 200.00 is
// 2.5 %, written "025".
TEST_F(BanrisulFixture, FinesAndProtestTerms)
{
    struct Caso
    {
        const char *nome;
        double multa;
        bool fixa;
        const char *segmentoR, *cnab400;
    } casos[] = {
        {"rate of 2 % on R$ 200,00", 2, false, "000000000000400", "020"},
        {"fixed R$ 5,00 on R$ 200,00", 5, true, "000000000000500", "025"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("1", "200.00");
        t.PercentualMulta = c.multa;
        t.MultaValorFixo = c.fixa;
        boleto.LayoutRemessa = c240;
        EXPECT_EQ(LinhasCnab(Remessa())[4].substr(74, 15), c.segmentoR);
        boleto.LayoutRemessa = c400;
        EXPECT_EQ(LinhasCnab(Remessa())[1].substr(321, 3), c.cnab400);
    }
    TZOVaTitulo &t = Titulo("2");
    t.setDataProtesto(IncDay(t.Vencimento(), 150));
    // The limit on protest days has to hold in both writers, so the same title is refused under
    // each layout.
    for (const TZOVaLayoutRemessa layout : {c240, c400})
    {
        boleto.LayoutRemessa = layout;
        EXPECT_NE(RecusaDe([&] { Remessa(); }).find("Prazo de protesto (150 dias)"), std::string::npos);
    }
}

TEST_F(BanrisulFixture, Cnab400Remittance)
{
    TZOVaTitulo &a = Titulo("1");
    a.Instrucao1 = "15";
    // A five-digit postal code is filled with zeros on the right, giving 80010000; filling on the
    // left would turn it into another code.
    a.Sacado.CEP = "80010";
    TZOVaTitulo &b = Titulo("25", "200.00");
    // Five days after the due date, which the file repeats as "05" near the end of the detail.
    b.setDataProtesto(IncDay(b.Vencimento(), 5));
    b.PercentualMulta = 2;
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 4u);
    // Two zeros, the four-digit agency and the seven-digit code.
    EXPECT_EQ(l[0].substr(26, 13), "0011029000150");
    EXPECT_EQ(l[1].substr(62, 10), "0000000183");
    EXPECT_EQ(l[1].substr(156, 4), "23  "); // no protest date: instruction 23 over the title's own
    EXPECT_EQ(l[1].substr(326, 8), "80010000");
    EXPECT_EQ(l[2].substr(62, 10), "0000002577");
    // With a protest date and a fine, the detail carries instructions 09 and 18 although the
    // title's own instruction fields were left empty.
    EXPECT_EQ(l[2].substr(156, 5), "09180");
    EXPECT_EQ(l[2].substr(369, 2), "05");
    // Building the file must not write the substituted instructions back into the titles, or a
    // second remittance would start from changed data. Reading these references also requires that
    // they outlive the adding of later titles.
    EXPECT_EQ(a.Instrucao1, "15");
    EXPECT_EQ(b.Instrucao2, "");
    EXPECT_EQ(b.CodigoMora(), "");
    EXPECT_EQ(l[3].substr(27, 13), "0000000035000");
}

TEST_F(BanrisulFixture, Cnab400ReturnKeepsTheKeysOfLaterTitles)
{
    // Builds a whole file of header, one detail and trailer, so the agency and code in the header
    // are the one thing that varies between the two reads.
    const auto arquivo = [](const char *agenciaCodigo) {
        return Registro(400, {{1, "02RETORNO01COBRANCA"},
                              {27, agenciaCodigo},
                              {47, "PADARIA SAO JOSE"},
                              {77, "041BANRISUL"},
                              {95, "150425"},
                              {386, "000000042"}}) +
               "\r\n" +
               Registro(400, {{1, "1"},
                              {38, "SN1"},
                              {63, "0000000183"},
                              {109, "03"},
                              {111, "140425"},
                              {117, "NF1"},
                              {147, "100325"},
                              {153, "0000000015000"},
                              {383, "01AA  08"}}) +
               "\r\n" + Registro(400, {{1, "9"}}) + "\r\n";
    };
    const std::string outro = arquivo("1102900099");
    EXPECT_EQ(RecusaDe([&] { boleto.LerRetorno(&outro); }), "Agência\\Conta do arquivo inválido");
    const std::string dados = arquivo("11029000150");
    boleto.LerRetorno(&dados);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    // The file spells the name in capitals; the issuer's own spelling has to survive the read.
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria Sao Jose");
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "0000000183");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The detail ends in the pairs 01, AA, blank and 08, yet three reasons remain, the middle one
    // described under 00.
    ASSERT_EQ(t.MotivoRejeicaoComando.Count(), 3u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "01-Código do Banco inválido");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "00 - Outros Motivos");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[2], "08-Nosso Número inválido");
    // The file's number has ten digits, check digits included, and is stored as read. The limit of
    // eight must stay as it was, or the next title's key would be computed over the wrong digits.
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(Titulo("25")), "00000025.77");
}

TEST_F(BanrisulFixture, Cnab240ReturnReadsPairsOfSegments)
{
    // One segment T per title; the occurrence may be letters, and the U record that follows
    // supplies the amount paid and the credit date. Both pairs share the same U.
    const auto t = [](const char *ocorrencia, const char *nn) {
        return Registro(240, {{1, "04100013"},
                              {14, "T"},
                              {16, ocorrencia},
                              {38, nn},
                              {58, "1"},
                              {59, "NF1"},
                              {74, "10032025"},
                              {82, "000000000015000"},
                              {133, "2"},
                              {135, "11222333000181"},
                              {149, "CLIENTE LTDA"},
                              {214, "A4"}});
    };
    const std::string u = Registro(240, {{1, "04100013"}, {14, "U"}, {78, "000000000015000"}, {146, "15042025"}});
    const std::string dados =
        Registro(
            240,
            {{1, "04100000"}, {18, "2"}, {73, "PADARIA SAO JOSE"}, {143, "2"}, {144, "15042025"}, {158, "000042"}}) +
        "\r\n" +
        Registro(240,
                 {{1, "0410001"}, {20, "11222333000181"}, {54, "01102"}, {60, "000009000150"}, {200, "16042025"}}) +
        "\r\n" + t("02", "0000000183") + "\r\n" + u + "\r\n" + t("AB", "0000002577") + "\r\n" + u + "\r\n" +
        Registro(240, {{1, "04100015"}}) + "\r\n" + Registro(240, {{1, "04199999"}}) + "\r\n";
    boleto.LerRetorno(&dados);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    // This date comes from the lot header, while each title's credit date, one day earlier, comes
    // from its segment U.
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 4, 16));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "Sacado DDA");
    EXPECT_EQ(a.SeuNumero, "NF1");
    EXPECT_EQ(a.ValorPago, Currency(150));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 15));
    EXPECT_EQ(boleto.ListadeBoletos[1].OcorrenciaOriginal.Tipo, toRetornoEmTransito);
    EXPECT_EQ(boleto.ListadeBoletos[1].OcorrenciaOriginal.Descricao(), "AB – Cobrança a Creditar (em trânsito)*");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(Titulo("1")), "00000001.83");

    // Another issuer's file ends with the reader's own message, not the check's.
    std::string outro = dados;
    // The find call returns the first match, which is the issuer in the lot header. The same CNPJ
    // appears again as the payer in each segment T and stays unchanged there.
    outro.replace(outro.find("11222333000181"), 14, "99888777000166");
    const std::string recusa = RecusaDe([&] { boleto.LerRetorno(&outro); });
    // A rfind limited to position 0 tests whether the message begins with this text; the file name
    // stands between the two quoted parts.
    EXPECT_EQ(recusa.rfind("Não foi possível realizar a leitura do arquivo de retorno \"", 0), 0u) << recusa;
    EXPECT_NE(recusa.find("\" do(a) BANRISUL"), std::string::npos) << recusa;
}

// The layout is read on each call, so one bank object gives code 40 for a protest write-off under
// CNAB 400 and 25 under CNAB 240.
TEST_F(BanrisulFixture, CodeTablesDependOnTheLayout)
{
    const TZOVaBanco &b = boleto.Banco();
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoEmTransito), "Outras ocorrências");
    EXPECT_EQ(b.CodOcorrenciaToTipo(40), toRetornoBaixaPorProtesto);
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoBaixaPorProtesto), "40");
    // Reasons here can be letters, which need the text overload; a numeric one could not carry
    // "AA".
    EXPECT_EQ(b.BancoClass().CodMotivoRejeicaoToDescricao(toRetornoBaixado, std::string_view("AA")),
              "Baixa por pagamento");
    EXPECT_EQ(b.BancoClass().CodMotivoRejeicaoToDescricao(toRetornoBaixado, std::string_view("00")),
              "00 - Outros Motivos");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(16), toRemessaAlterarNumeroDiasProtesto);
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoBaixaPorProtesto), "25");
    // An unknown code is not an error; it maps to the general type.
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
}
