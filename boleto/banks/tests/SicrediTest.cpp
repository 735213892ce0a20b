// SicrediTest.cpp - Sicredi (748): own number, free field, file names, CNAB 400 and CNAB 240 remittances and
// returns, code tables.
#include <gtest/gtest.h>

#include <functional>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoSicredi.h"
#include "testing/Arquivos.h"
#include "testing/CnabVerificador.h"

namespace
{

// Issuer data and example title shared by the Sicredi tests. GoogleTest builds a new fixture
// object for each test, so a test may change the issuer code, the modality, the clock or the
// layout without affecting the others.
class SicrediFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobSicred);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("0710");
        c.AgenciaDigito = "05";
        c.setConta("12345");
        c.ContaDigito = "6";
        c.CodigoCedente = "62817";
    }
    // The published example: document of 2019, generation 2, sequence 00458.
    TZOVaTitulo &Exemplo(const char *nn = "00458")
    {
        // The title is created in the boleto's own list and returned by reference, so a test can
        // go on editing it and a later Remessa() picks up the changes. Tests hold this reference
        // while they add further titles, so they rely on the list keeping its elements in place.
        TZOVaTitulo &t = Titulo(nn, EncodeDate(2025, 3, 10), "150.00", "1");
        // Replaces the 2025 date set by Titulo(). The two-digit year opens the own number: 2019,
        // generation 2 and sequence 00458 give 19/200458 before the check digit.
        t.DataDocumento = EncodeDate(2019, 7, 1);
        t.setCodigoGeracao("2");
        return t;
    }
};

TEST_F(SicrediFixture, OwnNumberFreeFieldBarcodeAndLine)
{
    // Sicredi "Composição do nosso número" and "Campo livre" examples.
    TZOVaTitulo &t = Exemplo();
    // The digit is a modulus 11 with weights 2 to 9 from the right over agency, agency digit,
    // issuer code and number. 0710 05 62817 19200458 sums to 295, remainder 9, and 11 - 9 = 2.
    // With sequence 00003 the sum is 254, remainder 1, and since 10 is not a single digit the
    // result is 0.
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "19/200458-2");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0710.05.62817");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // Reads as bank 748, currency 9, general digit 6, due factor 1016, value 0000015000, then the
    // free field: 11 (collection type and wallet), 192004582, 0710, 05, 62817 and the closing 102.
    // The factor restarted at 1000 on 22 February 2025, so 10 March is 1016.
    EXPECT_EQ(cb, "74896101600000150001119200458207100562817102");
    // The typed line holds the same data in another order: the free field is split 5 + 10 + 10,
    // with a modulus 10 digit closing each of the first three groups, and the general digit,
    // factor and value move to the end.
    EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel(cb, t), "74891.11927 00458.207107 05628.171026 6 10160000015000");
    // Remainder 1 gives digit 0.
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(Exemplo("00003")), "19/200003-0");
    // The modality is the collection type of the free field.
    boleto.Cedente().Modalidade = "3";
    // The title is unchanged. Only the issuer's modality differs, so the free field now opens with
    // 31 instead of 11: type 3, still wallet 1.
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    EXPECT_EQ(cb.substr(19, 2), "31");
    EXPECT_EQ(boleto.Banco().BancoClass().GetLocalPagamento(),
              "Pagável preferencialmente nas cooperativas de crédito do Sicredi");
}

TEST_F(SicrediFixture, TenFileNamesADayThenAMessage)
{
    kivotest::TPastaTemp pasta;
    boleto.DirArqRemessa = pasta.Caminho();
    // The name carries the issuer code, a month sign and the day. October has two digits, so a
    // letter stands for it: 62817, O, 25.
    boleto.Agora = [] { return EncodeDateTime(2025, 10, 25, 9, 0, 0); };
    const char *esperados[] = {"62817O25.crm", "62817O25.rm2", "62817O25.rm3", "62817O25.rm4", "62817O25.rm5",
                               "62817O25.rm6", "62817O25.rm7", "62817O25.rm8", "62817O25.rm9", "62817O25.rm0"};
    // The extension counts the day's files: crm for the first, rm2 to rm9 for the next ones and
    // rm0 for the tenth.
    for (const char *nome : esperados)
    {
        SCOPED_TRACE(nome);
        const std::string caminho = boleto.Banco().CalcularNomeArquivoRemessa();
        EXPECT_EQ(caminho, pasta / nome);
        // The file must exist before the next call, because the name is chosen by what is already
        // in the folder. Without this write nothing would change between two calls and the first
        // name would come back.
        kivotest::GravarArquivo(caminho, "x");
    }
    EXPECT_EQ(RecusaDe([&] { boleto.Banco().CalcularNomeArquivoRemessa(); }),
              "Número máximo de 10 arquivos de remessa alcançado");
    // Another day starts again at crm although the folder still holds the ten October files. March
    // is written as the single digit 3.
    boleto.Agora = [] { return EncodeDateTime(2025, 3, 5, 9, 0, 0); };
    EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), pasta / "62817305.crm");
}

TEST_F(SicrediFixture, Cnab400Remittance)
{
    // The two titles differ on purpose: the first gets a single record, while the second carries
    // what calls for the extra records, namely messages, a guarantor and a second discount.
    TZOVaTitulo &a = Exemplo();
    a.EspecieDoc = "DR";
    a.setDataProtesto(IncDay(a.Vencimento(), 2)); // too soon for the CNAB 400 instruction
    TZOVaTitulo &b = Exemplo("00459");
    // Five days is enough for the instruction: the second title's record shows 0605, code 06
    // followed by two digits of days.
    b.setDataProtesto(IncDay(b.Vencimento(), 5));
    for (int i = 1; i <= 5; ++i)
        b.Informativo.Add("Linha " + std::to_string(i));
    b.Sacado.SacadoAvalista.NomeAvalista = "Maria Souza";
    b.Sacado.SacadoAvalista.CNPJCPF = "111.444.777-35";
    b.Sacado.SacadoAvalista.Logradouro = "Rua B";
    b.Sacado.SacadoAvalista.CEP = "80010-000";
    b.Sacado.SacadoAvalista.UF = "PR";
    b.Sacado.SacadoAvalista.Cidade = "Curitiba";
    b.ValorDesconto2 = Currency::fromText("3.00");
    b.DataDesconto2 = EncodeDate(2025, 3, 5);
    const std::string bytes = Remessa(7);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 8u); // header, 1, 1 + 5E + 5E + 6 + 7, trailer
    // substr counts from 0 while CNAB positions count from 1, so offset 26 is position 27. The 19
    // characters are the issuer code 62817 followed by the 14 digits of the CNPJ.
    EXPECT_EQ(l[0].substr(26, 19), "6281711222333000181");
    // The recording date comes from the fixture's clock, not from the system, and is written year
    // first.
    EXPECT_EQ(l[0].substr(94, 8), "20250325");
    EXPECT_EQ(l[0].substr(110, 7), "0000007");
    EXPECT_EQ(l[0].substr(390, 4), "2.00");
    EXPECT_EQ(l[1].substr(0, 4), "1AAA");
    // The own number goes out without its punctuation: 19/200458-2 becomes 192004582.
    EXPECT_EQ(l[1].substr(47, 9), "192004582");
    EXPECT_EQ(l[1][148], 'B');              // "DR" is species B
    EXPECT_EQ(a.EspecieDoc, "DR");          // and the title keeps its own
    EXPECT_EQ(l[1].substr(156, 4), "0000"); // two days: no protest instruction
    EXPECT_EQ(l[2].substr(156, 4), "0605");
    EXPECT_EQ(l[3].substr(0, 2), "5E");
    EXPECT_EQ(l[3].substr(19, 10), "01LINHA 1 ");
    // The second 5E record opens with message 05, so the first one took four. The numbering runs
    // on across records, and the next slot, 82 characters further on, is numbered 06.
    EXPECT_EQ(l[4].substr(18, 3), "A05");
    EXPECT_EQ(l[4].substr(101, 2), "06");
    EXPECT_EQ(l[5][0], '6');
    EXPECT_EQ(l[6][0], '7');
    // Day, month and two-digit year of the second discount, then its value in cents over 13
    // digits: 050325 and 0000000000300 for 3.00.
    EXPECT_EQ(l[6].substr(54, 19), "0503250000000000300");
    EXPECT_EQ(l[7].substr(0, 10), "9174862817");
    // Collection type C for another modality.
    boleto.Cedente().Modalidade = "3";
    // The same titles are written again, as generating a remittance does not empty the list. With
    // this modality the protest positions are blank, not zero.
    const auto c = LinhasCnab(Remessa(8));
    EXPECT_EQ(c[1].substr(0, 4), "1C A");
    EXPECT_EQ(c[1].substr(156, 4), "    ");
}

TEST_F(SicrediFixture, ProtestDaysTooWideFailTheTitle)
{
    TZOVaTitulo &t = Exemplo();
    t.setDataProtesto(IncDay(t.Vencimento(), 120));
    // Both layouts give the days two digits, so 120 cannot be written without losing one. The
    // generation has to stop and name both the days and the title, since a truncated number would
    // order a protest on another date.
    for (TZOVaLayoutRemessa layout : {c400, c240})
    {
        SCOPED_TRACE(layout == c240 ? "CNAB 240" : "CNAB 400");
        boleto.LayoutRemessa = layout;
        const std::string recusa = RecusaDe([&] { Remessa(); });
        EXPECT_NE(recusa.find("120 dias"), std::string::npos) << recusa;
        EXPECT_NE(recusa.find("no título " + t.Identificacao()), std::string::npos) << recusa;
    }
}

TEST_F(SicrediFixture, Cnab240Remittance)
{
    boleto.LayoutRemessa = c240;
    TZOVaTitulo &a = Exemplo();
    a.ValorDesconto = Currency::fromText("2.00");
    a.DataDesconto = EncodeDate(2025, 3, 1);
    a.setDataProtesto(IncDay(a.Vencimento(), 2));
    // No discount date is set here, which makes this title the case for the fallback to the due
    // date.
    TZOVaTitulo &b = Titulo("00459", EncodeDate(2025, 3, 10), "200.00", "1");
    b.PercentualMulta = 5; // R$ 5,00 fixed
    b.MultaValorFixo = true;
    b.DataMulta = EncodeDate(2025, 3, 11);
    b.ValorDesconto = Currency::fromText("1.00");
    const std::string bytes = Remessa(3);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // File header, lot header, three detail records for each of the two titles, lot trailer and
    // file trailer: 2 + 3 + 3 + 2.
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l[0].substr(163, 8), "08101600");
    EXPECT_EQ(l[2].substr(8, 9), "00001P 01");
    // The own number is aligned left and filled with zeros on the right up to 20 characters, so
    // its nine digits are followed by eleven zeros.
    EXPECT_EQ(l[2].substr(37, 20), "19200458200000000000");
    EXPECT_EQ(l[2].substr(142, 8), "01032025"); // the discount's own date
    // Code 1 followed by two digits of days. The same two-day term gives no instruction in CNAB
    // 400.
    EXPECT_EQ(l[2].substr(220, 3), "102");      // protest any day after the due date
    EXPECT_EQ(l[5].substr(142, 8), "10032025"); // no discount date: the due date
    EXPECT_EQ(l[7].substr(8, 6), "00006R");
    // Code 1, the fine's date as day, month and year, then 15 digits in cents. The 5 in
    // PercentualMulta is money here because MultaValorFixo is set.
    EXPECT_EQ(l[7].substr(65, 24), "111032025000000000000500"); // fixed fine: code 1 and 500 cents
    // The lot trailer counts its lot with both ends included, 1 + 6 + 1 = 8. The file trailer
    // counts all ten records.
    EXPECT_EQ(l[8].substr(17, 6), "000008");
    EXPECT_EQ(l[9].substr(23, 6), "000010");
}

TEST_F(SicrediFixture, Cnab400ReturnReadsThePositionTable)
{
    // Registro takes pairs of a position, counted from 1, and the text placed there.
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                              {27, "62817"},
                                              {32, "11222333000181"},
                                              {77, "748SICREDI"},
                                              {95, "20190731"},
                                              {111, "0000009"}});
    const auto detalhe = [](const char *carteira, const char *nn, const char *ocorrencia, const char *motivos) {
        return Registro(400, {{1, "1"},
                              {14, carteira},
                              {48, nn},
                              {109, ocorrencia},
                              {111, "100325"},
                              {117, "NF1"},
                              {147, "100325"},
                              {153, "0000000015000"},
                              {175, "B"},
                              {176, "0000000000180"},
                              {254, "0000000014820"},
                              {295, "A"},
                              {319, motivos},
                              {329, "20250311"}});
    };
    // The reasons are read in pairs of characters. For wallet 1, "00H5  00X0" keeps 00, H5 and X0:
    // the blank pair and the 00 after the first pair are dropped. The own numbers come both with
    // and without leading zeros.
    LerRetorno({header, detalhe("1", "000000192004582", "06", "00H5  00X0"), detalhe("3", "192004590", "32", "ZZ"),
                detalhe("1", "000000192004604", "19", "00"), Registro(400, {{1, "9"}})});
    // Nine digits had to be accepted while reading, although the bank's own width is five. The
    // width must be back at five afterwards, or titles created later would be measured against the
    // reader's width.
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 5);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2019, 7, 31));
    EXPECT_EQ(boleto.NumeroArquivo, 9);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 3u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "192004582");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The reverse of the remittance's conversion: species B in the file is "DR" on the title.
    EXPECT_EQ(a.EspecieDoc, "DR");
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("148.20"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("1.80"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 11));
    EXPECT_EQ(a.MotivoRejeicaoComando.Text(), "00\r\nH5\r\nX0\r\n");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "00-Ocorrência aceita, liquidação normal");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[2], "X0-Pago com cheque");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.NossoNumero(), "192004590");
    EXPECT_EQ(b.MotivoRejeicaoComando.Text(), "ZZ\r\n"); // one reason for other wallets, kept as read
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "ZZ - Motivos não identificados");
    // For occurrence 19 the description follows the letter at position 295, not the reason 00.
    EXPECT_EQ(boleto.ListadeBoletos[2].DescricaoMotivoRejeicaoComando[0], "A - Aceito");
    // The issuer is not emptied by reading.
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São José Ltda");
    EXPECT_EQ(boleto.Cedente().Agencia(), "0710");
}

TEST_F(SicrediFixture, ReadersRestoreTheNossoNumeroWidthAlsoOnFailure)
{
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, "62817"}, {77, "748"}});
    // Ten digits do not fit even the reader's nine.
    const std::string detalhe = Registro(400, {{1, "1"}, {14, "1"}, {48, "000001920045821"}, {109, "06"}});
    // The refusal comes in the middle of reading, after the width was raised, so the check that
    // follows proves that the error path restores it too.
    EXPECT_NE(RecusaDe([&] { LerRetorno({header, detalhe, Registro(400, {{1, "9"}})}); }), "");
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 5);
    // The header still says 62817, so a different issuer code makes the reader refuse the file as
    // belonging to another account.
    boleto.Cedente().CodigoCedente = "11111";
    EXPECT_EQ(RecusaDe([&] { LerRetorno({header, Registro(400, {{1, "9"}})}); }), "Agencia\\Conta do arquivo inválido");
}

TEST_F(SicrediFixture, Cnab240ReturnReadsSegmentsTAndU)
{
    const std::string header = Registro(240, {{1, "74800000"},
                                              {19, "11222333000181"},
                                              {33, "62817"},
                                              {54, "0710"},
                                              {73, "PADARIA"},
                                              {143, "2"},
                                              {144, "11032025"},
                                              {158, "000004"}});
    // A title's data is spread over two consecutive records, T with the title, payer and reasons,
    // and U with the amounts and dates, so the pair must yield one title in the list.
    const std::string t = Registro(240, {{1, "74800013"},
                                         {14, "T"},
                                         {16, "06"},
                                         {38, "192004582"},
                                         {58, "1"},
                                         {59, "NF1"},
                                         {74, "10032025"},
                                         {82, "000000000015000"},
                                         {133, "1"},
                                         {138, "11144477735"},
                                         {149, "JOSE DA SILVA"},
                                         {214, "04    12"}});
    const std::string u = Registro(
        240, {{1, "74800013"}, {14, "U"}, {78, "000000000015000"}, {93, "000000000014820"}, {138, "11032025"}});
    LerRetorno({header, Registro(240, {{1, "74800011"}}), t, u, Registro(240, {{1, "74800015"}}),
                Registro(240, {{1, "74899999"}})});
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 5);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "019200458"); // eight characters without the digit, zero-filled by the setter
    EXPECT_EQ(a.Sacado.CNPJCPF, "11144477735");
    EXPECT_EQ(a.ValorPago, Currency::fromText("150.00"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("148.20"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 11)); // blank credit date: the occurrence's
    // Positions 214 onwards hold "04    12": the two blank pairs in between are skipped and do not
    // end the list.
    EXPECT_EQ(a.MotivoRejeicaoComando.Text(), "04\r\n12\r\n");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "04 - Compensação eletrônica");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[1], "12 - Outros motivos");
    boleto.Cedente().CodigoCedente = "11111";
    EXPECT_NE(RecusaDe([&] {
                  LerRetorno({header, Registro(240, {{1, "74800011"}}), Registro(240, {{1, "74899999"}})});
              }),
              "");
}

// A reason code its kind reads as a number, when it is none, ends the reading naming its line and positions; the
// kinds that read letters keep such a code with the default text.
TEST_F(SicrediFixture, ReasonThatIsNoNumberEndsTheReading)
{
    const std::string header400 = Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, "62817"}, {77, "748"}});
    const auto ler400 = [&](const char *carteira, const char *ocorrencia, const char *motivos) {
        return RecusaDe([&] {
            LerRetorno({header400,
                        Registro(400, {{1, "1"},
                                       {14, carteira},
                                       {48, "000000192004582"},
                                       {109, ocorrencia},
                                       {111, "100325"},
                                       {147, "100325"},
                                       {319, motivos}}),
                        Registro(400, {{1, "9"}})});
        });
    };
    const std::string header240 =
        Registro(240, {{1, "74800000"}, {33, "62817"}, {54, "0710"}, {143, "2"}, {144, "11032025"}, {158, "000004"}});
    const auto ler240 = [&](const char *ocorrencia, const char *motivos) {
        const std::string t = Registro(
            240, {{1, "74800013"}, {14, "T"}, {16, ocorrencia}, {38, "192004582"}, {74, "10032025"}, {214, motivos}});
        const std::string u = Registro(240, {{1, "74800013"}, {14, "U"}, {138, "11032025"}});
        return RecusaDe([&] {
            LerRetorno({header240, Registro(240, {{1, "74800011"}}), t, u, Registro(240, {{1, "74800015"}}),
                        Registro(240, {{1, "74899999"}})});
        });
    };
    struct Caso
    {
        const char *nome;
        // Kept as a function so that the reading runs inside the loop, after the trace name and
        // the layout are set, and not while the table is built.
        std::function<std::string()> ler;
        const char *recusa; // "" when the file is read
    };
    const Caso casos[] = {
        {"400 settled, a letter its list lacks", [&] { return ler400("1", "06", "ZZ"); },
         "linha 2: Número ilegível nas posições 319-320: \"ZZ\""},
        {"400 settled, the third reason", [&] { return ler400("1", "06", "00H5ZZ"); },
         "linha 2: Número ilegível nas posições 323-324: \"ZZ\""},
        {"400 confirmed, a blank first reason is none", [&] { return ler400("3", "02", "  "); }, ""},
        {"400 refused entry, a letter its list lacks", [&] { return ler400("3", "03", "Z9"); },
         "linha 2: Número ilegível nas posições 319-320: \"Z9\""},
        {"400 settled, letters of its list", [&] { return ler400("1", "06", "00H5X0"); }, ""},
        {"400 rejected instruction reads letters", [&] { return ler400("3", "32", "ZZ"); }, ""},
        {"240 settled, a letter", [&] { return ler240("06", "04A4"); },
         "linha 3: Número ilegível nas posições 216-217: \"A4\""},
        {"240 settled, blanks skipped", [&] { return ler240("06", "04    12"); }, ""},
        {"240 refused entry reads letters", [&] { return ler240("03", "A4"); }, ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Gives each case the same starting layout, so the result does not depend on the order of
        // the table. The CNAB 240 cases start from c400 as well.
        boleto.LayoutRemessa = c400;
        const std::string recusa = c.ler();
        // The empty text needs its own branch: find("") succeeds on whatever it searches, so a
        // file wrongly refused would pass.
        if (*c.recusa)
            EXPECT_NE(recusa.find(c.recusa), std::string::npos) << recusa;
        else
            EXPECT_EQ(recusa, "");
        EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 5);
    }
}

TEST_F(SicrediFixture, CodeTables)
{
    TZOVaBancoClass &b = boleto.Banco().BancoClass();
    // The tables depend on the layout in force. Occurrence 24 is an entry refused for its postal
    // code here and a withdrawal from the notary's office once c240 is set below.
    EXPECT_EQ(b.CodOcorrenciaToTipo(24), toRetornoEntradaRejeitaCEPIrregular);
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRegistroConfirmado), "02");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoRejeicaoSacado), "29-Rejeição do Pagador");
    // The same reason number means different things by occurrence kind: 7 has no text for a
    // rejected instruction but names the agency and account for a rejected write-off.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 7), "07 - Motivos não identificados");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 7), "07-Agência\\Conta\\dígito inválidos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, std::string_view("ZZ")),
              "ZZ - Motivos não identificados");
    // A one-character code is filled with a zero on the left, so "Z" is reported as "0Z".
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, std::string_view("Z")), "0Z - Outros Motivos");
    // The reasons of a settlement are read as numbers unless its list has the letters, so "ZZ"
    // throws instead of getting a default text.
    EXPECT_THROW(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, std::string_view("ZZ")), EZOVaBoletoException);
    EXPECT_EQ(b.CompOcorrenciaOutrosDadosToCodigo(TCompCarteiraCobranca), "F");
    EXPECT_EQ(b.CompOcorrenciaOutrosDadosToDescricao(TCompDescontoDiasAntecipacao), "Desconto por dia de antecipação ");
    EXPECT_EQ(b.TipoDescontoToString(tdPercentualAteDataInformada), "B");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(24), toRetornoRetiradoDeCartorio);
    EXPECT_EQ(b.TipoDescontoToString(tdPercentualAteDataInformada), "2");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 12), "12 - Decurso prazo - cliente");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 12), "12 - Outros motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, std::string_view("A5")),
              "A5 - Registro Rejeitado – Título já Liquidado");
    // An unknown code has no single default in CNAB 240: a rejected instruction gives an empty
    // text, the debit of fees a generic one, and a write-off, which reads numbers, throws.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, std::string_view("ZZ")), "");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, std::string_view("ZZ")), "ZZ - Outros motivos");
    EXPECT_THROW(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, std::string_view("ZZ")), EZOVaBoletoException);
}

} // namespace
