// ItauTest.cpp - Banco Itaú (341): DAC by wallet, free field, CNAB 400 records 1/2/5/61/62, mixed CNAB 240 files,
// the CNAB 400 and CNAB 240 return readers and the code tables.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoItau.h"
#include "testing/CnabVerificador.h"

namespace
{

// Drives the Itaú bank class from both ends: titles become barcodes and remittance text, and
// hand-built return lines become titles again. SetUp fixes one issuer whose agency, account and
// digit reappear inside the expected strings, so changing them breaks assertions in several tests.
// Remittances are split with LinhasCnab and sliced by zero-based offset, while return lines come
// from Registro, whose columns count from one. The layout field of the boleto object decides which
// file is written and how the code tables answer, so a test must set it before either.
class ItauFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobItau);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("0057");
        c.setConta("72403");
        c.ContaDigito = "3";
    }
};

// Modulo 10 by hand, weights 2 and 1 from the right with the digits of each product added. Wallet
// 109 over 0057 72403 109 00000008 sums to 46, so the digit is 4; wallet 112 over 112 00000008
// sums to 14, so the digit is 6.
TEST_F(ItauFixture, NossoNumeroDigitFreeFieldAndPrintedNumber)
{
    // Itaú "Nota 3 - DAC do nosso número": wallet 109 covers agency, account, wallet and number; wallet 112 only
    // wallet and number.
    struct
    {
        // campoLivre is the 25-digit free field: wallet (3), number (8), its digit, agency (4),
        // account (5), account digit, then 000.
        const char *carteira, *impresso, *campoLivre;
    } casos[] = {
        {"109", "109/00000008-4", "1090000000840057724033000"},
        {"112", "112/00000008-6", "1120000000860057724033000"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.carteira);
        TZOVaTitulo &t = Titulo("8", EncodeDate(2025, 3, 10), "150.00", c.carteira);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
        std::string cb;
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        // The free field starts at the 20th of the 44 barcode digits, hence offset 19.
        EXPECT_EQ(cb.substr(19), c.campoLivre);
    }
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(boleto.ListadeBoletos[0]), "0057/72403-3");
}

// One file mixes titles that need different optional records, so the line count is itself a check:
// only the second title, with a fine and a guarantor's e-mail, adds records 2 and 5 to its record
// 1.
TEST_F(ItauFixture, Cnab400RecordsFollowTheTitle)
{
    Titulo("1", EncodeDate(2025, 4, 10), "100.00", "109");
    TZOVaTitulo &b = Titulo("2", EncodeDate(2025, 4, 15), "200.00", "109");
    b.PercentualMulta = 2;
    b.DataMulta = EncodeDate(2025, 4, 16);
    b.Sacado.SacadoAvalista.Email = "avalista@example.com";
    b.Sacado.SacadoAvalista.CNPJCPF = "111.444.777-35";
    TZOVaTitulo &c = Titulo("3", EncodeDate(2025, 4, 20), "300.00", "109");
    c.setTipoDiasProtesto(diUteis);
    c.setDataProtesto(IncDay(c.Vencimento(), 3));
    // A message on a wallet 109 title must add no line. The total of 8 asserted below would become
    // 9 if it did.
    c.Mensagem.Add("Nunca num registro 62");
    TZOVaTitulo &d = Titulo("4", EncodeDate(2025, 4, 20), "300.00", "109");
    d.setDataProtesto(IncDay(d.Vencimento(), 3));
    // A first instruction already filled in must survive the protest date set just above; offset
    // 156 of this title's line shows 05, not a generated code.
    d.Instrucao1 = "05";
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 8u); // header, 1, 1+2+5, 1, 1, trailer
    // Agency 0057, two zeros, account 72403 and its digit 3 fill these 12 columns.
    EXPECT_EQ(l[0].substr(26, 12), "005700724033");
    EXPECT_EQ(l[0].substr(76, 18), "341BANCO ITAU SA  ");
    EXPECT_EQ(l[1][0], '1');
    EXPECT_EQ(l[1].substr(62, 8), "00000001");
    EXPECT_EQ(l[1].substr(83, 3), "109");
    EXPECT_EQ(l[1].substr(107, 3), "I01");
    // Record type 2, fine code 2, the date 16042025, then 2.00 as 13 digits with two implied
    // decimals.
    EXPECT_EQ(l[3].substr(0, 24), "22160420250000000000200 "); // percentage fine
    EXPECT_EQ(l[4].substr(0, 21), "5AVALISTA@EXAMPLE.COM");
    // The guarantor's 11-digit CPF is announced by type 01 and padded with zeros to the 14 columns
    // a CNPJ would take.
    EXPECT_EQ(l[4].substr(121, 16), "0100011144477735");
    // Protest in working days: instruction 35 where the title leaves the first free, and the days at 392-393.
    EXPECT_EQ(l[5].substr(156, 4), "3500");
    EXPECT_EQ(l[5].substr(391, 2), "03");
    EXPECT_EQ(c.Instrucao1, ""); // the writer leaves the title as it was
    EXPECT_EQ(l[6].substr(156, 4), "0500");
}

// Wallet 102 uses record 61 in place of record 1. Its message goes into a 62 line straight after,
// and a title without a message gets no 62, which makes 5 lines: header, 61, 62, 61, trailer.
TEST_F(ItauFixture, DirectMailWalletWritesItsMessageAsTheNextLine)
{
    TZOVaTitulo &a = Titulo("1", EncodeDate(2025, 4, 10), "100.00", "102");
    a.Mensagem.Add("Primeira linha");
    a.Mensagem.Add("Segunda linha");
    Titulo("2", EncodeDate(2025, 4, 10), "100.00", "102");
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[1].substr(0, 2), "61");
    // The digit covers agency and account here as well: 28 from those, 6 from wallet 102 and 2
    // from the number make 36, so it is 4.
    EXPECT_EQ(l[1].substr(14, 12), "102000000014"); // wallet, number and its digit
    EXPECT_EQ(l[2].substr(0, 16), "62PRIMEIRA LINHA");
    // Offset 71 is the 2 characters of the record type plus a 69-column slot for the first message
    // line, so both lines share one record.
    EXPECT_EQ(l[2].substr(71, 13), "SEGUNDA LINHA");
    EXPECT_EQ(l[3].substr(0, 2), "61");
}

// The protest term has two columns in both layouts, so 120 days must refuse the title instead of
// being cut to two digits. The message has to give the number of days and identify the title, so
// that the user can find it in a long file.
TEST_F(ItauFixture, ProtestDaysTooWideFailTheTitle)
{
    TZOVaTitulo &t = Titulo("1", EncodeDate(2025, 4, 10), "100.00", "109");
    t.setDataProtesto(IncDay(t.Vencimento(), 120));
    for (TZOVaLayoutRemessa layout : {c400, c240})
    {
        SCOPED_TRACE(layout == c240 ? "CNAB 240" : "CNAB 400");
        boleto.LayoutRemessa = layout;
        const std::string recusa = RecusaDe([&] { Remessa(); });
        EXPECT_NE(recusa.find("120 dias"), std::string::npos) << recusa;
        EXPECT_NE(recusa.find("no título " + t.Identificacao()), std::string::npos) << recusa;
    }
}

TEST_F(ItauFixture, MixedCnab240FileIsNumberedAndCountedAsWritten)
{
    boleto.LayoutRemessa = c240;
    Titulo("1", EncodeDate(2025, 4, 10), "100.00", "109");
    Titulo("2", EncodeDate(2025, 4, 10), "200.00", "109").OcorrenciaOriginal.Tipo = toRemessaBaixar;
    TZOVaTitulo &c = Titulo("3", EncodeDate(2025, 4, 10), "300.00", "109");
    c.PercentualMulta = 5;
    c.MultaValorFixo = true;
    c.DataMulta = EncodeDate(2025, 4, 11);
    Titulo("4", EncodeDate(2025, 4, 10), "400.00", "109").OcorrenciaOriginal.Tipo = toRemessaBaixar;
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 14u); // 2 headers, P Q R, P Q, P Q R, P Q, 2 trailers
    EXPECT_EQ(l[0].substr(163, 8), "04000000");
    // Segment letter, a blank and movement code 02, the write-off request of title 2.
    EXPECT_EQ(l[5].substr(13, 4), "P 02");
    EXPECT_EQ(l[9].substr(13, 1), "R");
    EXPECT_EQ(l[9].substr(65, 24), "111042025000000000000500"); // fixed fine: code 1 and the amount
    EXPECT_EQ(l[12].substr(17, 12), "000012000004");            // 10 segments + 2, four titles
    // 100 + 200 + 300 + 400 = 1000.00, in cents over 17 columns; the write-offs count in the total
    // too.
    EXPECT_EQ(l[12].substr(29, 17), "00000000000100000");
    // The next file starts again from the first segment.
    EXPECT_EQ(Remessa(), bytes);
}

// The writer keeps segment and title counts while it works, and a refusal halfway leaves before
// the normal end of the file. If those counts survived, the third call would number its segments
// from where the second stopped and differ from the first file.
TEST_F(ItauFixture, AbortedCnab240RemittanceLeavesNoCountersBehind)
{
    boleto.LayoutRemessa = c240;
    Titulo("1", EncodeDate(2025, 4, 10), "100.00", "109");
    TZOVaTitulo &b = Titulo("2", EncodeDate(2025, 4, 10), "200.00", "109");
    const std::string primeira = Remessa();
    b.setDataProtesto(IncDay(b.Vencimento(), 120)); // the second title fails after the first was written
    EXPECT_NE(RecusaDe([&] { Remessa(); }), "");
    // An empty date removes the protest, which brings the title back to its state at the first
    // call, so the two files can be compared byte for byte.
    b.setDataProtesto(TDateTime());
    EXPECT_EQ(Remessa(), primeira);
}

// Columns count from one, so column 27 here is offset 26 in the remittance checks. Dates are
// DDMMYY: 110425 is 11 April 2025.
std::string Header400()
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {27, "005700724033"},
                          {47, "PADARIA SAO JOSE"},
                          {77, "341BANCO ITAU SA"},
                          {95, "110425"},
                          {109, "00077"},
                          {395, "000001"}});
}

// Builds a settled title of 150.00 with 149.50 received. The number goes into three fields (bare,
// after SN and after NF), so titles in one file stay distinct.
std::string Detalhe400(const char *nn, const char *ocorrencia, const std::map<size_t, std::string> &extra)
{
    std::map<size_t, std::string> campos{{1, "1"},
                                         {2, "02"},
                                         {4, "11222333000181"},
                                         {38, std::string("SN") + nn},
                                         {63, nn},
                                         {83, "109"},
                                         {109, ocorrencia},
                                         {111, "100425"},
                                         {117, std::string("NF") + nn},
                                         {147, "100425"},
                                         {153, "0000000015000"},
                                         {174, "01"},
                                         {254, "0000000014950"},
                                         {296, "110425"},
                                         {325, "JOSE DA SILVA"},
                                         {393, "BF"}};
    // Assignment lets the caller's fields replace the defaults, as when a test puts 99 over the
    // species 01 at column 174; insert would keep the default.
    for (const auto &[pos, valor] : extra)
        campos[pos] = valor;
    return Registro(400, campos);
}

// The reasons at column 378 are four two-character codes, and a 00 pair means none: 00050000 gives
// just 05. Occurrence 25 takes a single four-digit code from column 302 instead and ignores column
// 378, which is why that detail fills both.
TEST_F(ItauFixture, Cnab400ReturnReadsReasonsAndSettlement)
{
    const std::string trailer = Registro(400, {{1, "9"}});
    LerRetorno({Header400(), Detalhe400("00000001", "06", {{378, "00050000"}}),
                Detalhe400("00000002", "25", {{302, "1313"}, {378, "11111111"}}),
                Detalhe400("00000003", "03", {{378, "11A1  00"}, {174, "99"}}), trailer});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 3u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "00000001");
    EXPECT_EQ(a.Carteira(), "109");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.MotivoRejeicaoComando.Text(), "05\r\n");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("149.50"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 11));
    EXPECT_EQ(a.CodigoLiquidacaoDescricao, "ITAÚ BANKFONE");
    EXPECT_EQ(a.EspecieDoc, "DM");
    EXPECT_EQ(a.Sacado.NomeSacado, "JOSE DA SILVA");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.MotivoRejeicaoComando.Text(), "1313\r\n");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA");
    const TZOVaTitulo &c = boleto.ListadeBoletos[2];
    // Pairs are kept as text: the letter code A1 and even a blank pair are stored, and just the
    // closing 00 is dropped. A pair the table does not know still gets a description, which keeps
    // the two lists aligned by index.
    EXPECT_EQ(c.MotivoRejeicaoComando.Text(), "11\r\nA1\r\n  \r\n");
    EXPECT_EQ(c.DescricaoMotivoRejeicaoComando[0], "CEP -CEP NÃO NUMÉRICO");
    EXPECT_EQ(c.DescricaoMotivoRejeicaoComando[1], "Motivo não identificado");
    EXPECT_EQ(c.EspecieDoc, "DV");
    EXPECT_EQ(boleto.NumeroArquivo, 77);
    // The issuer stays as it was unless asked otherwise.
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São José Ltda");
}

// Header and trailer with nothing between them are a valid return without titles. A file without
// its trailer, one cut inside a record, an empty one or one from another bank must be refused with
// a message.
TEST_F(ItauFixture, DamagedReturnFilesGiveAMessageOrAnEmptyList)
{
    const std::string trailer = Registro(400, {{1, "9"}});
    LerRetorno({Header400(), trailer});
    EXPECT_EQ(boleto.ListadeBoletos.Count(), 0u);
    const std::string detalhe = Detalhe400("00000001", "06", {});
    struct
    {
        // These cases pass raw bytes to the reader, not a list of lines, so that the test controls
        // where the file stops and how its lines end.
        const char *nome;
        std::string bytes;
    } casos[] = {
        {"header only", Header400() + "\r\n"},
        {"cut inside a detail", Header400() + "\r\n" + detalhe.substr(0, 200)},
        {"empty", ""},
        {"another bank", Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "237"}}) + "\r\n" + trailer + "\r\n"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_NE(RecusaDe([&] { boleto.LerRetorno(&c.bytes); }), "");
    }
    // Lines ended by CR alone are lines too.
    const std::string soCr = Header400() + "\r" + detalhe + "\r" + trailer + "\r";
    boleto.LerRetorno(&soCr);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.ListadeBoletos[0].NossoNumero(), "00000001");
}

// Segments T and U describe one title: T brings wallet, number, due date and reasons, U the amount
// received. Two detail lines must therefore give one title, not two.
TEST_F(ItauFixture, Cnab240ReturnThroughTheGenericReader)
{
    const std::string header = Registro(
        240, {{1, "34100000"}, {18, "2"}, {19, "11222333000181"}, {143, "2"}, {144, "11042025"}, {158, "000005"}});
    const std::string t = Registro(240, {{1, "34100013"},
                                         {9, "00001"},
                                         {14, "T"},
                                         {16, "06"},
                                         {38, "10900000008"},
                                         {58, "1"},
                                         {59, "NF8"},
                                         {74, "10042025"},
                                         {82, "000000000015000"},
                                         {214, "0500000000"}});
    const std::string u = Registro(240, {{1, "34100013"}, {9, "00002"}, {14, "U"}, {78, "000000000014950"}});
    LerRetorno({header, Registro(240, {{1, "34100011"}}), t, u, Registro(240, {{1, "34100015"}}),
                Registro(240, {{1, "34199999"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.Carteira(), "109");
    EXPECT_EQ(a.NossoNumero(), "00000008");
    EXPECT_EQ(a.NumeroDocumento, "NF8");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("149.50"));
    EXPECT_EQ(a.MotivoRejeicaoComando.Text(), "05\r\n");
}

// The same number means different things per layout: 7 is a partial settlement in CNAB 400 and
// falls to other occurrences in CNAB 240, while 94 does the reverse. The assertions above the
// layout change therefore belong to CNAB 400 and must stay above it.
TEST_F(ItauFixture, CodeTables)
{
    TZOVaBanco &b = boleto.Banco();
    EXPECT_EQ(b.CodOcorrenciaToTipo(7), toRetornoLiquidadoParcialmente);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente),
              "07-Liquidação Parcial – Cobrança Inteligente");
    EXPECT_EQ(b.CodOcorrenciaToTipo(94), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toTipoOcorrenciaNenhum), "02-Entrada Confirmada");
    // A four-digit reason without an entry falls back to its first two digits and a generic text:
    // 1399 becomes 13.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoAlegacaoDoSacado, 1399), "13 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 2), "02 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, 3),
              b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 3));
    // The lookup ignores case and surrounding blanks; an unknown code gives an empty text, not an
    // error.
    EXPECT_EQ(TZOVaBancoItau::CodigoLiquidacao_Descricao(" bf "), "ITAÚ BANKFONE");
    EXPECT_EQ(TZOVaBancoItau::CodigoLiquidacao_Descricao("ZZ"), "");
    EXPECT_EQ(TZOVaBancoItau::ConverteEspecieDoc(0), "99");
    EXPECT_EQ(TZOVaBancoItau::ConverteEspecieDoc(12), "DV");
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaNaoProtestar), "10");
    // Not a round trip: code 10 is written for "do not protest" but reads back as cancelling the
    // protest instruction.
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(10), toRemessaCancelarInstrucaoProtesto);
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.CodOcorrenciaToTipo(94), toRetornoConfirmaRecebimentoInstrucaoNaoNegativar);
    // Kinds without a CNAB 240 code fall back to 02 for returns and 01 for remittances.
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoLiquidadoParcialmente), "02");
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaNaoProtestar), "01");
}

} // namespace

// Each title carries both 30 protest days and 15 negativation days, so the result shows which of
// them the code selects: 130 is code 1 with 30 days, 715 is code 7 with 15. The two codes that ask
// for no action must write 00 although both terms are filled in.
TEST_F(ItauFixture, Cnab240ProtestTakesTheNegativationsDaysOrNone)
{
    struct Caso
    {
        const char *nome;
        TZOVaCodigoNegativacao codigo;
        const char *esperado; // segment P, positions 221-223: protest code and days
    } casos[] = {
        {"protest", cnProtestarCorrido, "130"},
        {"negativation: its own days", cnNegativar, "715"},
        {"no protest: no days", cnNaoProtestar, "300"},
        {"no negativation: no days", cnNaoNegativar, "800"},
    };
    boleto.LayoutRemessa = c240;
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("1", EncodeDate(2025, 4, 10), "100.00", "109");
        t.CodigoNegativacao = c.codigo;
        t.setDiasDeProtesto(30);
        t.setDiasDeNegativacao(15);
        const auto l = LinhasCnab(Remessa());
        // Stops the test before l[2], the first segment after the two headers, is read from a file
        // that is too short.
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l[2].substr(13, 1), "P");
        EXPECT_EQ(l[2].substr(220, 3), c.esperado);
    }
}
