// BancoobTest.cpp - Sicoob (756): nosso-número digit, barcode, CNAB 240 and 400 remittances and the returns
// written from the bank's position tables.
#include <gtest/gtest.h>

#include "testing/CnabVerificador.h"
#include "ConferenciaBoleto.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

// Issuer shared by all the tests. GoogleTest builds a new fixture for each one, so titles and
// layout changes never carry over, but titles added within one test pile up in the same list.
class BancoobFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed clock keeps generated files reproducible: Cnab240CountsPerFile compares two of
        // them byte for byte.
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 1, 9, 15, 0); };
        boleto.Banco().setTipoCobranca(cobBancoob);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Padaria Sao Jose";
        c.TipoInscricao = pJuridica;
        // The returns are matched against this document: 11222333000181 is accepted and
        // 99888777000166 refused.
        c.setCNPJCPF("11.222.333/0001-81");
        c.setAgencia("3069");
        c.AgenciaDigito = "0";
        // Account and digit, zero-filled to 13 positions, make the 0000000123456 that a CNAB 240
        // return must carry at 59.
        c.setConta("12345");
        c.ContaDigito = "6";
        // The last figure is the client number's own digit: printed as 98765-0, and written as
        // 0987650 in the barcode.
        c.CodigoCedente = "987650";
        c.Modalidade = "01";
    }
    // Adds a title to the boleto's list and returns a reference to it, so each call also puts one
    // more title in the next remittance.
    TZOVaTitulo &Titulo(const char *nn, const char *valor = "150.00", const char *carteira = "1")
    {
        return TituloDeTeste(boleto, carteira, nn, valor);
    }
    // Writes every title now in the list, as file number 4, in the layout then set. Tests that
    // leave LayoutRemessa alone get CNAB 400.
    std::string Remessa()
    {
        std::string bytes;
        boleto.GerarRemessaStream(4, bytes);
        return bytes;
    }

    DOZErUrozor boleto{ZOVaCriarBancoClass};
};

} // namespace

TEST_F(BancoobFixture, NossoNumeroDigit)
{
    // The digit covers agency 3069, the client number filled to ten (0000987650) and the number
    // filled to seven. Weights 3, 1, 9, 7 repeated from the left give 281 before the number's last
    // figure, which weighs 3: for "3", 281 + 9 = 290, and 11 - 4 = 7. The other two cases reach
    // the results 10 and 11, which have no single digit.
    struct Caso
    {
        const char *nossoNumero, *digito;
    } casos[] = {
        {"3", "7"}, // 306900009876500000003: sum 290, remainder 4
        {"2", "0"}, // sum 287, remainder 1: 10 gives 0
        {"9", "0"}, // sum 308, remainder 0: 11 gives 0
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nossoNumero);
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo(c.nossoNumero)), c.digito);
    }
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(Titulo("3")), "0000003-7");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo("3")), "3069/98765-0");
}

TEST_F(BancoobFixture, BarcodeCarriesWalletAgencyModalityClientNumberAndParcel)
{
    TZOVaTitulo &t = Titulo("3");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // The free field starts at position 20 and fills the last 25 of the 44: wallet, agency,
    // modality, client number, number with its digit (0000003 and 7), and parcel.
    EXPECT_EQ(cb.substr(19), "1"
                             "3069"
                             "01"
                             "0987650"
                             "00000037"
                             "001");
    t.setParcela(12);
    // The parcel takes the last three positions, so only these change from 001.
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(41), "012");
    TZOVaTitulo &outra = Titulo("4", "1.00", "2");
    // RecusaDe gives the refusal's message, or an empty text when nothing is refused; the search
    // then finds nothing and the check fails.
    EXPECT_NE(RecusaDe([&] {
                  boleto.Banco().MontarCodigoBarras(outra);
              }).find("Carteira Inválida.\r\nUtilize \"1\" ou \"3\"."),
              std::string::npos);
}

TEST_F(BancoobFixture, Cnab240CountsPerFile)
{
    boleto.LayoutRemessa = c240;
    Titulo("1");
    const auto uma = LinhasCnab(Remessa());
    // Two headers, segments P, Q, R and S of the one title, and two trailers.
    ASSERT_EQ(uma.size(), 8u);
    // The batch trailer counts its own record and the batch header: 4 segments + 2 = 6, followed
    // by 1 title. The file trailer below counts all 8 lines.
    EXPECT_EQ(uma[6].substr(17, 12), "000006000001");
    EXPECT_EQ(uma[7].substr(23, 6), "000008");
    EXPECT_EQ(uma[5].substr(8, 6), "00004S");
    Titulo("2", "200.00");
    Titulo("3", "10.00");
    // The first title goes out again, so counters kept from the earlier file would show here as
    // larger totals.
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto tres = LinhasCnab(bytes);
    ASSERT_EQ(tres.size(), 16u);
    // 12 segments + 2 = 14 records, 3 titles, and 150.00 + 200.00 + 10.00 = 360.00 written as
    // 36000 cents in 17 positions.
    EXPECT_EQ(tres[14].substr(17, 29), "00001400000300000000000036000");
    EXPECT_EQ(tres[15].substr(23, 6), "000016");
    // A file stopped by a refused title leaves nothing behind.
    boleto.ListadeBoletos[1].setDiasDeProtesto(120);
    // The second title is the one refused, so the headers and the first title have already been
    // through the writer when it stops.
    boleto.ListadeBoletos[1].setDataProtesto(IncDay(boleto.ListadeBoletos[1].Vencimento(), 120));
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("Prazo de protesto (120 dias)"), std::string::npos);
    boleto.ListadeBoletos[1].setDiasDeProtesto(0);
    // Both the day count and the date go back to their empty values; otherwise the next file could
    // not equal the earlier one.
    boleto.ListadeBoletos[1].setDataProtesto(TDateTime());
    EXPECT_EQ(Remessa(), bytes);
}

TEST_F(BancoobFixture, Cnab240SegmentsLeaveTheTitleAsItWas)
{
    boleto.LayoutRemessa = c240;
    TZOVaTitulo &a = Titulo("0");
    // The file writes zeros for the interest code, date and amount, yet the title must still hold
    // "1" afterwards: the writer may adapt values for the file but not store them back.
    a.setCodigoMora("1");
    a.Sacado.Pessoa = pJuridica; // an 11-digit document: written as a natural person
    a.Mensagem.Add("Pagamento");
    a.Mensagem.Add("apos vencimento");
    a.PercentualMulta = 5;
    // Makes the 5 an amount, not a rate: code 1 at position 66 of segment R, and 500 cents at 75.
    a.MultaValorFixo = true;
    const auto l = LinhasCnab(Remessa());
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[2].substr(37, 10), "0000000000"); // a number of zeros goes without its digit
    EXPECT_EQ(l[2].substr(117, 24), "0" + std::string(23, '0'));
    EXPECT_EQ(a.CodigoMora(), "1");
    EXPECT_EQ(l[3].substr(17, 1), "1");
    EXPECT_EQ(a.Sacado.Pessoa, pJuridica);
    EXPECT_EQ(l[4].substr(65, 1), "1");
    EXPECT_EQ(l[4].substr(74, 15), "000000000000500");
    // Segment R gives each message line its own 40 positions, while segment S below joins them
    // with no space between.
    EXPECT_EQ(l[4].substr(99, 40), CnabBrancos("Pagamento", 40));
    EXPECT_EQ(l[4].substr(139, 40), CnabBrancos("apos vencimento", 40));
    EXPECT_EQ(l[5].substr(18, 40), CnabBrancos("Pagamentoapos vencimento", 40));
}

TEST_F(BancoobFixture, Cnab400Remittance)
{
    boleto.Cedente().TipoInscricao = pFisica;
    // A CPF has 11 digits in a field of 14, so the detail record shows three blanks before it.
    boleto.Cedente().setCNPJCPF("111.444.777-35");
    TZOVaTitulo &t = Titulo("3");
    t.Mensagem.Add("AB");
    t.Mensagem.Add(" CD ");
    t.Mensagem.Add("EF");
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].substr(46, 30), CnabBrancosEsquerda("PADARIA SAO JOSE", 30));
    EXPECT_EQ(l[0].substr(100, 7), "0000004");
    EXPECT_EQ(l[1].substr(3, 14), "   11144477735");
    EXPECT_EQ(l[1].substr(62, 14), "00000000003701"); // number, digit and parcel 1
    // Each line is trimmed before joining: "AB", " CD " and "EF" become "ABCDEF".
    EXPECT_EQ(l[1].substr(351, 40), CnabBrancos("ABCDEF", 40));
    EXPECT_EQ(l[1].substr(326, 8), "80010000");
}

TEST_F(BancoobFixture, Cnab400ReturnOfAnotherIssuerIsRefused)
{
    // Builds a whole return of header, one detail and trailer, each text placed at its 1-based
    // position. Only the issuer's document varies, so a refusal can come from nothing else.
    const auto arquivo = [](const char *cnpj) {
        return Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "756BANCOOBCED"}, {95, "150425"}, {101, "0000042"}}) +
               "\r\n" +
               Registro(400, {{1, "102"},
                              {4, cnpj},
                              {18, "30690"},
                              {23, "00012345"},
                              {31, "6"},
                              {63, "00000000037"},
                              {86, "001"},
                              {109, "06"},
                              {111, "140425"},
                              {117, "NF3"},
                              {147, "100325"},
                              {153, "0000000015000"},
                              {176, "160425"},
                              {254, "0000000015000"}}) +
               "\r\n" + Registro(400, {{1, "9"}}) + "\r\n";
    };
    const std::string outro = arquivo("99888777000166");
    EXPECT_NE(RecusaDe([&] { boleto.LerRetorno(&outro); }).find("do arquivo não corresponde"), std::string::npos);
    const std::string nosso = arquivo("11222333000181");
    boleto.LerRetorno(&nosso);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    // Header, occurrence and credit dates are the 15th, 14th and 16th, so each check tells which
    // field was read: this one takes the occurrence date at 111, and the title's DataCredito below
    // takes the date at 176.
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 4, 14));
    // The refused file read just before leaves no title in the list.
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "0000037"); // the last seven positions of 063-073
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-LIQUIDAÇÃO NORMAL");
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 16));
    EXPECT_EQ(t.ValorRecebido, Currency(150));
}

TEST_F(BancoobFixture, Cnab240ReturnReadsReasonsAndRefusesAnotherAccount)
{
    // Same idea for CNAB 240, varying the account at 59. Segments T and W describe one title, and
    // W only adds reasons to it.
    const auto arquivo = [](const char *conta) {
        return Registro(240, {{1, "75600000"},
                              {18, "2"},
                              {53, "03069"},
                              {59, conta},
                              {73, "PADARIA SAO JOSE"},
                              {143, "2"},
                              {144, "15042025"},
                              {158, "000042"}}) +
               "\r\n" + Registro(240, {{1, "75600011"}, {18, "2"}, {19, "011222333000181"}, {200, "16042025"}}) +
               "\r\n" +
               Registro(240, {{1, "75600013"},
                              {14, "T"},
                              {16, "03"},
                              {40, "0000003"},
                              {58, "1"},
                              {59, "NF3"},
                              {74, "10032025"},
                              {82, "000000000015000"},
                              {133, "1"},
                              {138, "11144477735"},
                              {214, "00A103"}}) +
               "\r\n" + Registro(240, {{1, "75600013"}, {14, "W"}, {16, "03"}, {29, "09"}}) + "\r\n" +
               Registro(240, {{1, "75600015"}}) + "\r\n" + Registro(240, {{1, "75699999"}}) + "\r\n";
    };
    const std::string outra = arquivo("0000000999996");
    EXPECT_EQ(RecusaDe([&] { boleto.LerRetorno(&outra); }),
              "Conta do arquivo 000000099999 inválida, config 0000000123456");
    const std::string dados = arquivo("0000000123456");
    boleto.LerRetorno(&dados);
    // Taken from the batch header at position 200, not from the file header, which says the 15th.
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 4, 16));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "0000003");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(t.Sacado.CNPJCPF, "11144477735");
    ASSERT_EQ(t.MotivoRejeicaoComando.Count(), 2u); // 00 and A1 are no reasons; W adds its own
    EXPECT_EQ(t.MotivoRejeicaoComando[0], "03");
    EXPECT_EQ(t.MotivoRejeicaoComando[1], "09");
    // Codes and descriptions run in parallel by index. The text depends on the occurrence too,
    // here 03, a refused entry.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "Nosso Número Duplicado");
}

TEST_F(BancoobFixture, CodeTables)
{
    const TZOVaBanco &b = boleto.Banco();
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoRegistroConfirmado), "02-CONFIRMAÇÃO ENTRADA TÍTULO");
    // An occurrence without a text of its own gives an empty description, not an error.
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoBaixaTransferenciaParaDesconto), "");
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoDebitoCustasAntecipadas), "98");
    // The two lookups are not inverses: 98 is written for one occurrence and read back as another.
    EXPECT_EQ(b.CodOcorrenciaToTipo(98), toRetornoProtestado);
    // A code outside the table falls into the general occurrence.
    EXPECT_EQ(b.CodOcorrenciaToTipo(77), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 90), "90 - Outros Motivos");
    // The fallback text keeps two characters of the code, so 150 shows as 15.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 150), "15 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 33), "Liquidação na Internet (Home banking)");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 1), "");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(34), toRemessaBaixaporPagtoDiretoCedente);
}
