// SantanderTest.cpp - Banco Santander (033): nosso-número digit, barcodes, CNAB 240 and 400 remittances (mixed
// registrations and instructions among them) and the returns written from the bank's position tables.
#include <gtest/gtest.h>

#include "testing/CnabVerificador.h"
#include "ConferenciaBoleto.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

// Checks the Santander bank class through whole files: titles are added to one boleto object,
// written in the CNAB 240 or 400 layout, and the records compared by offset, or return text is
// built and read back. LayoutRemessa chooses the writer and also the code tables, so tests set it
// before the calls that depend on it. The test framework builds a new fixture for each test, so
// titles and layout do not carry over, but loops inside a test must clear what they add. Offsets
// in substr count from 0, positions given to Registro from 1.
class SantanderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed clock keeps dates and times in the records constant. The test that writes the
        // same remittance twice and compares the bytes relies on it.
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 1, 9, 15, 0); };
        boleto.Banco().setTipoCobranca(cobSantander);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Padaria São José Ltda";
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF("11.222.333/0001-81");
        c.setAgencia("3333");
        c.AgenciaDigito = "1";
        c.setConta("13000123");
        c.ContaDigito = "4";
        c.CodigoCedente = "5260965";
        c.Modalidade = "101";
        c.CodigoTransmissao = "333300005260965";
    }
    // The wallet comes second to last here but first after the boleto in TituloDeTeste. The
    // returned reference lets a test adjust the title before the file is written.
    TZOVaTitulo &Titulo(const char *nn, const char *valor = "150.00", const char *carteira = "101")
    {
        return TituloDeTeste(boleto, carteira, nn, valor);
    }
    std::string Remessa()
    {
        std::string bytes;
        boleto.GerarRemessaStream(9, bytes);
        return bytes;
    }

    DOZErUrozor boleto{ZOVaCriarBancoClass};
};

} // namespace

// Weights 2 to 9 from the right, modulo 11. 123 gives 3x2 + 2x3 + 1x4 = 16, remainder 5, digit 6;
// 6 gives remainder 1 and digit 0; 5 gives remainder 10 and digit 1. The long number passes eight
// digits, so its weights start again at 2: sum 205, remainder 7, digit 4.
TEST_F(SantanderFixture, NossoNumeroDigit)
{
    struct Caso
    {
        const char *nossoNumero, *digito;
    } casos[] = {
        {"123", "6"}, {"6", "0"}, {"5", "1"}, {"105613749501", "4"}}; // the last: a published Santander example
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nossoNumero);
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo(c.nossoNumero)), c.digito);
    }
    TZOVaTitulo &t = Titulo("123", "1.00", "5");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "000000000123 6");
    EXPECT_EQ(t.Carteira(), "005"); // printing changes nothing of the title
}

// After the bank and currency, the check digit and factor 5692 for 08/05/2013, the code holds the
// amount, a 9, the seven-digit beneficiary code, the number with its digit in 13, a 0 and the
// wallet 102.
TEST_F(SantanderFixture, PublishedBarcodes)
{
    struct Caso
    {
        const char *origem, *codigo, *nossoNumero, *barras;
    } casos[] = {
        {"published Santander example", "5260965", "105613749501", "03392569200000219509526096510561374950140102"},
        {"published Santander example, second issuer", "3903125", "382713000472",
         "03391569200000219509390312538271300047220102"},
    };
    boleto.Cedente().Modalidade = "102";
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.origem);
        boleto.Cedente().CodigoCedente = c.codigo;
        TZOVaTitulo &t = Titulo(c.nossoNumero, "219.50", "102");
        t.setVencimento(EncodeDate(2013, 5, 8));
        EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), c.barras);
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{});
    }
}

// Each registration writes four segments, so five titles give 20. The batch trailer counts 22 with
// its header and itself, the file trailer 24.
TEST_F(SantanderFixture, Cnab240FiveRegistrations)
{
    boleto.LayoutRemessa = c240;
    for (const char *nn : {"1", "2", "3", "4", "5"})
        Titulo(nn);
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 24u);
    EXPECT_EQ(l[22].substr(17, 6), "000022");
    EXPECT_EQ(l[23].substr(23, 6), "000024");
    EXPECT_EQ(l[10].substr(8, 6), "00009P");                     // third title: segments 9 to 12
    EXPECT_EQ(l[2].substr(17, 25), "3333101300012340130001234"); // agency, account and digit twice
    EXPECT_EQ(l[2].substr(44, 13), "0000000000019");
    EXPECT_EQ(l[4].substr(65, 24), "200000000000000000000000"); // no fine: code 2 and zeros
    // Writing must not use up or alter the titles or keep a running count: a second call has to
    // give the same bytes.
    EXPECT_EQ(Remessa(), bytes);
}

// Write-off and protest orders have one segment, registrations four. The sequence must run on
// across them: title 1 takes 1 to 4, the write-off 5, title 3 takes 6 to 9 and the protest 10.
TEST_F(SantanderFixture, Cnab240MixedFileIsNumberedConsecutively)
{
    boleto.LayoutRemessa = c240;
    Titulo("1");
    Titulo("2").OcorrenciaOriginal.Tipo = toRemessaBaixar;
    Titulo("3");
    Titulo("4").OcorrenciaOriginal.Tipo = toRemessaProtestar;
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 14u); // headers, 4 + 1 + 4 + 1 segments, trailers
    EXPECT_EQ(l[6].substr(8, 9), "00005P 02");
    EXPECT_EQ(l[12].substr(17, 6), "000012");
    EXPECT_EQ(l[13].substr(23, 6), "000014");
}

TEST_F(SantanderFixture, Cnab240SpeciesAndInstructions)
{
    boleto.LayoutRemessa = c240;
    struct Caso
    {
        // In recusa a null pointer means the file must be written, and codigo is then the species
        // expected in segment P.
        const char *nome, *especie, *instrucao1, *recusa, *codigo;
    } casos[] = {
        {"sigla with blanks", " DM ", "7", nullptr, "02"},
        {"code as it is", "17", "9", nullptr, "17"},
        {"lower case is not a species", "dm", "", "Espécie de documento informada incorretamente!", nullptr},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("1");
        t.EspecieDoc = c.especie;
        t.Instrucao1 = c.instrucao1;
        // The protest date lies seven days after the due date while the day count is set to 5. The
        // record must show 05, the count and not the distance between the dates.
        t.setDataProtesto(IncDay(t.Vencimento(), 7));
        t.setDiasDeProtesto(5);
        t.setTipoDiasProtesto(diUteis);
        std::string bytes;
        const std::string recusa = RecusaDe([&] { bytes = Remessa(); });
        if (c.recusa)
        {
            EXPECT_NE(recusa.find(c.recusa), std::string::npos) << recusa;
            continue;
        }
        ASSERT_EQ(recusa, "");
        const auto l = LinhasCnab(bytes);
        EXPECT_EQ(l[2].substr(106, 2), c.codigo);
        // An instruction of 9 is kept as the protest code; with 7 the code is 2, from the
        // working-day setting. Wrapping "9" in std::string compares the text, not the pointers.
        EXPECT_EQ(l[2].substr(220, 3), std::string(c.instrucao1 == std::string("9") ? "9" : "2") + "05");
        EXPECT_EQ(t.Instrucao1, c.instrucao1); // the title keeps its own
    }
}

// Three titles and three message lines give eight records, since each message line takes a record
// of its own after its title. The trailer therefore says 8 records, with 360.00 from 150, 200 and
// 10.
TEST_F(SantanderFixture, Cnab400Remittance)
{
    Titulo("1");
    TZOVaTitulo &b = Titulo("2", "200.00", "102");
    b.PercentualMulta = 2.5;
    b.Instrucao1 = "02";
    b.setDataProtesto(IncDay(b.Vencimento(), 5));
    TZOVaTitulo &c = Titulo("3", "10.00");
    c.Mensagem.Add("Linha 1");
    c.Mensagem.Add("Linha 2");
    c.Mensagem.Add("Linha 3");
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[1].substr(107, 1), "5");
    EXPECT_EQ(l[1].substr(142, 5), "33331");
    EXPECT_EQ(l[2].substr(107, 1), "4");
    EXPECT_EQ(l[2].substr(142, 5), "00000");
    EXPECT_EQ(l[2].substr(77, 5), "40250");
    // The second instruction 06 is added by the writer for the protest date, and the 05 days at
    // offset 391 are counted from the due date. Instrucao2 is checked below to make sure the title
    // itself was not changed.
    EXPECT_EQ(l[2].substr(156, 4), "0206");
    EXPECT_EQ(l[2].substr(391, 2), "05");
    EXPECT_EQ(b.Instrucao2, "");
    EXPECT_EQ(l[3].substr(394, 6), "000004");
    EXPECT_EQ(l[6].substr(49, 7), "LINHA 3");
    EXPECT_EQ(l[6].substr(394, 6), "000007");
    EXPECT_EQ(l[7].substr(1, 19), "0000080000000036000");
    EXPECT_EQ(l[7].substr(394, 6), "000008");
}

// Eight digits, where the CNAB 400 number has seven. Cutting it would bill under another number,
// so the title is refused with a message that names the field and the title.
TEST_F(SantanderFixture, Cnab400RefusesANumberItCannotHold)
{
    TZOVaTitulo &t = Titulo("12345678");
    const TEmissao e = Emitir(boleto, t);
    ConferirEmissao(e, nullptr, nullptr, "Nosso Número", "nº 1");
}

// Interest arrives in two fields, 10.00 at position 202 and 2.50 at 267, and ValorMoraJuros must
// hold their sum. Reasons are three slots of three digits after a two-digit prefix; the blank
// middle slot is skipped, so 01001   030 gives 001 and 030.
TEST_F(SantanderFixture, Cnab400ReturnSumsInterestAndReadsReasons)
{
    const auto detalhe = [](const char *ocorrencia, const char *motivos) {
        return Registro(400, {{1, "102"},
                              {4, "11222333000181"},
                              {18, "3333"},
                              {22, "1300012"},
                              {38, "SN1"},
                              {63, "0000001"},
                              {108, "5"},
                              {109, ocorrencia},
                              {111, "140425"},
                              {117, "NF1"},
                              {135, motivos},
                              {147, "100325"},
                              {153, "0000000015000"},
                              {174, "07"},
                              {202, "0000000001000"},
                              {254, "0000000015000"},
                              {267, "0000000000250"},
                              {294, "N"},
                              {296, "150425"},
                              {302, "JOSE DA SILVA"},
                              {384, "34"}});
    };
    for (const char *banco : {"033", "353"})
    {
        SCOPED_TRACE(banco);
        const std::string dados =
            Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, banco}, {95, "150425"}, {392, "042"}}) + "\r\n" +
            detalhe("06", "00001   030") + "\r\n" + detalhe("03", "01001   030") + "\r\n" + Registro(400, {{1, "9"}}) +
            "\r\n";
        if (banco == std::string("033"))
            boleto.LerRetorno(&dados);
        else
        {
            // The former Banco Real's number: the driver knows only 033, the reader takes both.
            TStringList linhas;
            linhas.setText(dados);
            boleto.LayoutRemessa = c400;
            boleto.Banco().BancoClass().LerRetorno400(linhas);
        }
        EXPECT_EQ(boleto.NumeroArquivo, 42);
        // On the second pass the list still holds the two titles of the first, so a reader that
        // did not empty it would give four.
        ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
        const TZOVaTitulo &a = boleto.ListadeBoletos[0];
        EXPECT_EQ(a.ValorMoraJuros, Currency::fromText("12.50"));
        EXPECT_EQ(a.NossoNumero(), "000000000001");
        EXPECT_EQ(a.Carteira(), "005");
        EXPECT_EQ(a.EspecieDoc, "LS");
        EXPECT_EQ(a.OcorrenciaOriginal.Descricao(), "06-Liquidação");
        EXPECT_EQ(a.MotivoRejeicaoComando.Count(), 0u); // 00 at 135-136: no reasons
        const TZOVaTitulo &b = boleto.ListadeBoletos[1];
        ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 2u);
        EXPECT_EQ(b.MotivoRejeicaoComando[0], "001");
        EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[1], "030-DT VENC MENOR DE 15 DIAS DA DT PROCES");
    }
}

// The first title has a T and a U, the other two a T alone, and all three must be kept. Reasons
// are read in pairs: 0300 gives 03, and the 00 is dropped.
TEST_F(SantanderFixture, Cnab240ReturnReadsEveryCode)
{
    const auto t = [](const char *ocorrencia, const char *nn, const char *motivos) {
        return Registro(240, {{1, "03300013"},
                              {14, "T"},
                              {16, ocorrencia},
                              {41, nn},
                              {54, "5"},
                              {55, "NF1"},
                              {70, "10032025"},
                              {78, "000000000015000"},
                              {101, "SN1"},
                              {128, "1"},
                              {133, "11144477735"},
                              {144, "JOSE DA SILVA"},
                              {209, motivos}});
    };
    const std::string dados =
        Registro(240, {{1, "03300000"},
                       {17, "2"},
                       {19, "11222333000181"},
                       {33, "333310130001234"},
                       {143, "2"},
                       {144, "15042025"},
                       {158, "000042"}}) +
        "\r\n" + Registro(240, {{1, "03300011"}}) + "\r\n" + t("06", "0000000000014", "0300") + "\r\n" +
        Registro(240, {{1, "03300013"}, {14, "U"}, {78, "000000000014000"}, {93, "000000000014000"}}) + "\r\n" +
        t("77", "0000000000022", "") + "\r\n" + t("01", "0000000000030", "") + "\r\n" +
        Registro(240, {{1, "03300015"}}) + "\r\n" + Registro(240, {{1, "03399999"}}) + "\r\n";
    boleto.LerRetorno(&dados);
    // The titles read here hold 13 characters, the number and its digit. The limit must still be
    // 12 afterwards, or numbers entered later would be padded to the wrong length.
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 12);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 3u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "0000000000014");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.ValorDocumento(), Currency(150)); // paid less: the document value stays
    EXPECT_EQ(a.ValorPago, Currency(140));
    ASSERT_EQ(a.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "03-No próprio banco");
    EXPECT_EQ(a.Sacado.CNPJCPF, "11144477735");
    EXPECT_EQ(boleto.ListadeBoletos[1].OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(boleto.ListadeBoletos[2].OcorrenciaOriginal.Tipo, toRetornoTituloNaoExiste);
}

// The table is chosen at each call from the current layout, so the same reference b gives other
// codes once LayoutRemessa changes: a title withdrawn from the notary's office is 24 in CNAB 240
// and 22 in CNAB 400.
TEST_F(SantanderFixture, CodeTablesDependOnTheLayout)
{
    const TZOVaBanco &b = boleto.Banco();
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoTituloDDAReconhecidoPagador),
              "51-Título DDA Reconhecido Pelo Sacado");
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRetiradoDeCartorio), "24");
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRecebimentoInstrucaoProtestar), "19");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 7), "07 - Outros Motivos");
    // CNAB 240 reasons have two characters: 7 is padded to 07, and 123 is cut to its first two
    // digits, 12. In CNAB 400 they have three, so 23 becomes 023.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 123), "12 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 1), "Codigo do banco invalido");
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoTituloDDAReconhecidoPagador),
              "35-Título DDA Reconhecido Pelo Sacado");
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRetiradoDeCartorio), "22");
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRecebimentoInstrucaoProtestar), "25");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Tít.Confirmada");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 23), "023 - Outros Motivos");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(98), toRemessaNaoProtestar);
}
