// BaneseTest.cpp - Banese (047): nosso-número digit, ASBACE key and barcode, CNAB 400 remittance and return.
#include <gtest/gtest.h>

#include <map>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoBanese.h"
#include "testing/CnabVerificador.h"

namespace
{

// Pins one bank's rules from both sides: what is computed or written for a title, and what is
// refused. SetUp selects the bank and then agency 31 and account 7050213-4, from which the
// expected keys and record fields follow. Titulo puts titles into the shared
// boleto.ListadeBoletos, which tests hand to the bank one by one or write out through Remessa.
// Return tests go the other way: Header, Detalhe and Segmento build records by column, LerRetorno
// reads them, and the resulting titles are checked in that same list. The layout is CNAB 400
// unless a test sets LayoutRemessa to c240.
class BaneseFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobBanese);
        boleto.Cedente().setAgencia("31");
        boleto.Cedente().setConta("7050213");
        boleto.Cedente().ContaDigito = "4";
    }
    // The cast is to a reference, so if another bank class were selected it would throw
    // std::bad_cast instead of yielding a null that a test could go on to use.
    TZOVaBancoBanese &Banese() { return dynamic_cast<TZOVaBancoBanese &>(boleto.Banco().BancoClass()); }
};

TEST_F(BaneseFixture, NossoNumeroDigitAndAsbaceKey)
{
    // Banese "Chave ASBACE" examples for agency 31, account 7050213-4: a plain key, a first digit raised past 9
    // (second remainder 1) and a second digit of 1 from remainder 10.
    struct
    {
        // The key is agency 31, account 070502134, nosso número with its digit, bank 047 and two
        // check digits. Row one: the modulo 10 sum is 60, so the first digit is 0; the modulo 11
        // sum is then 200, remainder 2, so the second is 9. Row two: first digit 9 gives 188,
        // remainder 1; raising 9 to 10 wraps it to 0, the sum drops to 170, remainder 5, and the
        // digits are 06. Row three: 274 leaves 10, so 11 - 10 gives 1.
        const char *nome, *nn, *digito, *campo, *chave;
    } casos[] = {
        {"key", "000006071", "2", "000060712", "3107050213400006071204709"},
        {"first digit wraps", "000006100", "0", "000061000", "3107050213400006100004706"},
        {"remainder 10", "000006073", "9", "000060739", "3107050213400006073904791"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaTitulo &t = Titulo(c.nn, EncodeDate(2025, 3, 10), "150.00");
        // The expected digits fit a modulo 11 with weights rising from 2 at the right. For 6071
        // the sum is 2 + 21 + 0 + 30 = 53, remainder 9, digit 2. For 6100 it is 34, remainder 1,
        // and the resulting 10 is written as 0.
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.campo);
        EXPECT_EQ(Banese().CalcularCampoASBACE(t), c.chave);
    }
    // The loop never clears the list, so index 0 is still the first row's title. The account is
    // padded to eight digits before its own digit 4 is appended.
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(boleto.ListadeBoletos[0]), "31/070502134");
}

TEST_F(BaneseFixture, BarcodeCarriesTheKey)
{
    TZOVaTitulo &t = Titulo("000006071", EncodeDate(2025, 3, 10), "150.00");
    std::string cb;
    // ConferirBoleto returns its findings as a list, so comparing with an empty one makes a
    // failure print what was wrong. It also hands back the barcode in cb.
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // Read as 047, currency 9, check digit 4, due factor 1016, value 0000015000 and the 25-digit
    // key, 44 positions in all. The factor restarted at 1000 on 22 February 2025, and 10 March is
    // 16 days later.
    EXPECT_EQ(cb, "04794101600000150003107050213400006071204709");
    // GetASBACE takes no title, so it has to be read after the barcode above has been built; it
    // shows that title's key in groups of four.
    EXPECT_EQ(Banese().GetASBACE(), "3107 0502 1340 0006 0712 0470 9");
}

TEST_F(BaneseFixture, KeysThatWouldNotBeTheBanksAreRefused)
{
    // A nosso número of nine significant digits has no room for its digit in the nine-digit field; an agency
    // or account digit that moves the key off its 23 digits would make a key of another issuer.
    struct
    {
        // Without the account digit the base has 2 + 8 + 9 + 3 = 22 digits and fails on length.
        // With X the length is still 23, so only the check for digits can catch it, which is why
        // the two rows expect different texts.
        const char *nome, *nn, *agencia, *digitoConta, *texto;
    } casos[] = {
        {"nosso número of nine digits", "123456789", "31", "4", "Nosso Número"},
        {"account without digit", "000006071", "31", "", "23 dígitos"},
        {"letter in the account digit", "000006071", "31", "X", "apenas dígitos"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Both fields are set on every pass, so a bad account digit from one row cannot be what
        // makes the next row fail.
        boleto.Cedente().setAgencia(c.agencia);
        boleto.Cedente().ContaDigito = c.digitoConta;
        TZOVaTitulo &t = Titulo(c.nn, EncodeDate(2025, 3, 10), "150.00");
        const std::string recusa = RecusaDe([&] { Banese().CalcularCampoASBACE(t); });
        EXPECT_NE(recusa.find(c.texto), std::string::npos) << recusa;
    }
}

TEST_F(BaneseFixture, Cnab400Remittance)
{
    TZOVaTitulo &a = Titulo("000006071", EncodeDate(2025, 4, 10), "150.00", "2");
    a.ValorMoraJuros = Currency::fromText("0.50");
    TZOVaTitulo &b = Titulo("000006100", EncodeDate(2025, 4, 15), "200.00", "2");
    b.setDataProtesto(IncDay(b.Vencimento(), 5));
    // A discount date of 1999 must come out as six zeros in positions 174 to 179, checked below.
    b.DataDesconto = EncodeDate(1999, 12, 31);
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // File header, one record per title, trailer.
    ASSERT_EQ(l.size(), 4u);
    // substr counts from 0 and the layout from 1, so offset 26 is position 27. The field holds the
    // account alone, without agency or check digit.
    EXPECT_EQ(l[0].substr(26, 11), "00007050213");
    EXPECT_EQ(l[0].substr(76, 11), "047BANESE  ");
    EXPECT_EQ(l[1].substr(17, 11), "00007050213");
    EXPECT_EQ(l[1].substr(62, 10), "0000607120"); // eight digits and the check digit from 63
    // Interest of 0.50 in centavos, padded to 13 digits.
    EXPECT_EQ(l[1].substr(160, 13), "0000000000050");
    EXPECT_EQ(l[2].substr(62, 10), "0000610000");
    // The last two digits are the 5 days between the due date and the protest date set above.
    EXPECT_EQ(l[2].substr(156, 4), "P605");
    EXPECT_EQ(l[2].substr(160, 1), "9"); // no interest
    EXPECT_EQ(l[2].substr(173, 6), "000000");
    EXPECT_EQ(l[3].substr(394, 6), "000004");
}

TEST_F(BaneseFixture, TitleWithoutDatesIsRefusedNamingIt)
{
    struct
    {
        const char *nome;
        // Each row wipes one date from a title that is otherwise complete, so the refusal can only
        // come from that date. A default TDateTime stands for no date.
        std::function<void(TZOVaTitulo &)> apagar;
        const char *texto;
    } casos[] = {
        {"due date", [](TZOVaTitulo &t) { t.setVencimento(TDateTime()); }, "sem data de vencimento"},
        {"document date", [](TZOVaTitulo &t) { t.DataDocumento = TDateTime(); }, "sem data do documento"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Remessa works on the whole list. Without this, the title without a due date from the
        // first row would still be there and could be the one refused in the second.
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("000006071", EncodeDate(2025, 4, 10), "150.00", "2");
        c.apagar(t);
        const std::string recusa = RecusaDe([&] { Remessa(); });
        EXPECT_NE(recusa.find(c.texto), std::string::npos) << recusa;
        EXPECT_NE(recusa.find("no título " + t.Identificacao()), std::string::npos) << recusa;
    }
}

std::string Header()
{
    // Keys are 1-based positions in the record. The account at 27 is the one the reader compares
    // with the cedente's, and 110425 is a date as day, month and two-digit year.
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {27, "00007050213"},
                          {47, "PADARIA SAO JOSE"},
                          {77, "047"},
                          {95, "110425"},
                          {395, "000001"}});
}

std::string Detalhe(const char *nn, const char *ocorrencia, const char *motivos, int seq)
{
    // The nosso número goes in bare at 63 and behind SN and NF at 38 and 117, so a value read from
    // the wrong column shows. The amount 0000015000 is in centavos and ends at position 165.
    // motivos holds up to four two-digit reasons side by side; seq is the record's place in the
    // file, so the first detail is 2.
    return Registro(400, {{1, "1"},
                          {2, "02"},
                          {4, "11222333000181"},
                          {38, std::string("SN") + nn},
                          {63, nn},
                          {83, "03"},
                          {108, "2"},
                          {109, ocorrencia},
                          {111, "100425"},
                          {117, std::string("NF") + nn},
                          {147, "100425"},
                          {156, "0000015000"},
                          {174, "01"},
                          {254, "0000000010000"},
                          {378, motivos},
                          {395, CnabZeros(seq, 6)}});
}

TEST_F(BaneseFixture, Cnab400ReturnReadsFourReasonsBlankAsZero)
{
    LerRetorno({Header(), Detalhe("00006071", "03", "08  63", 2), Detalhe("00006100", "06", "", 3),
                Registro(400, {{1, "9"}, {395, "000004"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "000006071"); // 63-70, at the bank's width
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The field is cut in pairs: 08, blank, 63, blank. Blank pairs are kept as 00, so a reason's
    // index stays its position in the record, and 63 is found at index 2 below.
    EXPECT_EQ(a.MotivoRejeicaoComando.Text(), "08\r\n00\r\n63\r\n00\r\n");
    ASSERT_EQ(a.DescricaoMotivoRejeicaoComando.Count(), 4u);
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "NOSSO NUMERO INVALIDO");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[2], "ENTRADA TITULO JA CADASTRADO");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(b.EspecieDoc, "DM");
    EXPECT_EQ(b.ValorDocumento(), Currency::fromText("150.00"));
    // Even a wholly blank field gives four entries.
    EXPECT_EQ(b.MotivoRejeicaoComando.Count(), 4u);
}

TEST_F(BaneseFixture, Cnab400ReturnOfAnotherIssuerIsRefusedUnlessAsked)
{
    const std::string trailer = Registro(400, {{1, "9"}, {395, "000003"}});
    // One off from the account in the header record, so the file belongs to another issuer.
    boleto.Cedente().setConta("7050214");
    EXPECT_EQ(RecusaDe([&] {
                  LerRetorno({Header(), Detalhe("00006071", "06", "", 2), trailer});
              }),
              "Agencia\\Conta do arquivo inválido");
    // With this set, the reader takes the account from the file instead of comparing it, and the
    // same records are accepted.
    boleto.LeCedenteRetorno = true;
    LerRetorno({Header(), Detalhe("00006071", "06", "", 2), trailer});
    EXPECT_EQ(boleto.Cedente().Conta(), "007050213"); // the header's block without its zeros, at the bank's width
}

TEST_F(BaneseFixture, CodeTables)
{
    TZOVaBanco &b = boleto.Banco();
    EXPECT_EQ(b.CodOcorrenciaToTipo(29), toRetornoOutrasOcorrencias); // CNAB 240 only
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 3), "NO PROPRIO BANCO");
    // A reason missing from the occurrence's table keeps its number in the text, whereas an
    // occurrence with no reason table, such as toRetornoProtestado below, gives an empty string.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 12), "12 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 63), "ENTRADA TITULO JA CADASTRADO");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, 3), "CODIGO DE SEGMENTO INVALIDO");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 3), "CODIGO DE SEGMENTO INVALIDO");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoProtestado, 1), "");
    EXPECT_EQ(TZOVaBancoBanese::CodigoLiquidacao_Descricao(6), "Internet Banking");
    EXPECT_EQ(TZOVaBancoBanese::CodigoLiquidacao_Descricao(9), "");
    // The same code depends on the layout: 29 fell to other occurrences above and has a type of
    // its own once the layout is c240.
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(29), toRetornoOcorrenciasDoSacado);
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

TEST_F(BaneseFixture, Cnab240RemittanceCountsItsRecordsAndStartsAgain)
{
    boleto.LayoutRemessa = c240;
    TZOVaTitulo &a = Titulo("000006071", EncodeDate(2025, 4, 10), "100.00", "2");
    // Lower case on purpose: dm must still be written as species 02, while BOL, which has no code,
    // falls back to 99.
    a.EspecieDoc = "dm";
    a.PercentualMulta = 2;
    TZOVaTitulo &b = Titulo("000006100", EncodeDate(2025, 4, 15), "50.50", "2");
    b.EspecieDoc = "BOL";
    b.ValorDesconto = Currency::fromText("1.00");
    b.DataBaixa = IncDay(b.Vencimento(), 30);
    // The file is written twice from the same bank object. Record and lot counters or totals left
    // over from the first pass would show as wrong numbers in the second.
    for (int remessa = 1; remessa <= 2; ++remessa)
    {
        SCOPED_TRACE(remessa);
        const std::string bytes = Remessa(remessa);
        EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
        const auto l = LinhasCnab(bytes);
        // File header, lot header, three segments for each of the two titles, lot trailer and file
        // trailer. The second title's first segment is therefore l[5], with sequence 00004.
        ASSERT_EQ(l.size(), 10u);
        EXPECT_EQ(l[0].substr(163, 3), "101");
        EXPECT_EQ(l[0].substr(191, 20), CnabBrancosEsquerda("REMESSA-PRODUCAO", 20));
        EXPECT_EQ(l[2].substr(8, 6), "00001P");
        EXPECT_EQ(l[2].substr(37, 20), std::string(13, '0') + "0006071"); // from the third digit on
        EXPECT_EQ(l[2].substr(106, 2), "02");
        EXPECT_EQ(l[4].substr(65, 24), "211042025" + CnabZeros(200, 15)); // fine the day after the due date
        EXPECT_EQ(l[5].substr(8, 6), "00004P");
        EXPECT_EQ(l[5].substr(106, 2), "99");
        EXPECT_EQ(l[5].substr(141, 9), "100000000"); // discount without a date
        EXPECT_EQ(l[5].substr(223, 4), "1030");      // written off 30 days after the due date
        // The lot counts 8 records, its own header and trailer included, and 2 titles worth 100.00
        // + 50.50 = 150.50. The file trailer below counts 1 lot and all 10 records.
        EXPECT_EQ(l[8].substr(17, 29), "000008000002" + CnabZeros(15050, 17));
        EXPECT_EQ(l[9].substr(17, 12), "000001000010");
    }
}

TEST_F(BaneseFixture, Cnab240RefusesWhatItCannotSend)
{
    // The layout has only movement "01", and its nosso-número field starts at the number's third digit.
    struct
    {
        // Starting at the third digit, 012345678 would be sent as 2345678 and lose its 1, so it
        // has to be refused rather than cut.
        const char *nome, *nn;
        TZOVaTipoOcorrencia ocorrencia;
        const char *texto;
    } casos[] = {
        {"write-off", "000006071", toRemessaBaixar, "só registra títulos"},
        {"nosso número beyond seven digits", "012345678", toRemessaRegistrar, "Nosso Número"},
    };
    boleto.LayoutRemessa = c240;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo(c.nn, EncodeDate(2025, 4, 10), "100.00", "2");
        // Set after Titulo so that the row's movement is the one Remessa sees.
        t.OcorrenciaOriginal.Tipo = c.ocorrencia;
        const std::string recusa = RecusaDe([&] { Remessa(); });
        EXPECT_NE(recusa.find(c.texto), std::string::npos) << recusa;
        EXPECT_NE(recusa.find("no título " + t.Identificacao()), std::string::npos) << recusa;
    }
}

// campos is taken by value, so the common columns can be added without touching the caller's map:
// bank 047, lot 0001 and record type 3 at position 1, the segment letter at 14. Entries a caller
// gives for 1 or 14 are overwritten.
std::string Segmento(const char *segmento, std::map<size_t, std::string> campos)
{
    campos[1] = "04700013";
    campos[14] = segmento;
    return Registro(240, campos);
}

TEST_F(BaneseFixture, Cnab240ReturnReadsSegmentsTUAndW)
{
    const std::string header = Registro(240, {{1, "04700000"},
                                              {18, "2"},
                                              {19, "11222333000181"},
                                              {53, "00031"},
                                              {59, "000007050213"},
                                              {71, "4"},
                                              {73, "PADARIA SAO JOSE"},
                                              {143, "2"},
                                              {158, "000042"}});
    // The date at 192 is the only one in the two header records, and it is what DataArquivo is
    // checked against.
    const std::string lote = Registro(240, {{1, "04700011R"}, {18, "2"}, {19, "011222333000181"}, {192, "11042025"}});
    // The first U has no T before it. Its 9.99 must neither create a title nor reach one: two
    // titles are expected, and the first takes its amounts from the U that follows its own T.
    LerRetorno({header, lote, Segmento("U", {{78, CnabZeros(999, 15)}}),
                Segmento("T", {{16, "06"},
                               {40, "02"},
                               {42, "000000000006071"},
                               {59, "NF6071"},
                               {74, "10042025"},
                               {82, CnabZeros(15000, 15)},
                               {97, "000"},
                               {106, "0000000000"},
                               {214, "0602"}}),
                Segmento("U", {{78, CnabZeros(15000, 15)}, {93, CnabZeros(14750, 15)}, {146, "11042025"}}),
                Segmento("T", {{16, "03"}, {42, "000000000006100"}, {97, "ABC"}, {106, "SN6100"}, {214, "08"}}),
                Segmento("W", {{16, "03"}, {29, "09"}}), Registro(240, {{1, "04700015"}}),
                Registro(240, {{1, "04799999"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "000006071");
    EXPECT_EQ(a.SeuNumero, "000006071"); // a number of zeros only takes the nosso número
    EXPECT_EQ(a.NumeroDocumento, "000006071");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // A bank field of 000 is read as this bank, 47; the letters ABC in the second title give -1
    // instead of failing the whole file.
    EXPECT_EQ(a.Liquidacao.Banco, 47);
    // Position 214 carries 0602 for this title: 06 is the settlement channel, Internet Banking,
    // and 02 the form of payment, Cheque.
    EXPECT_EQ(a.Liquidacao.FormaPagto, "Cheque");
    EXPECT_EQ(a.CodigoLiquidacaoDescricao, "Internet Banking");
    EXPECT_EQ(a.ValorPago, Currency::fromText("150.00"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.50"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 11));
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.Liquidacao.Banco, -1);
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The two reasons come from different records: 8 from the T segment, stored without its
    // leading zero, and 09 from the W segment that follows it, stored as written. Both still find
    // their descriptions.
    EXPECT_EQ(b.MotivoRejeicaoComando.Text(), "8\r\n09\r\n");
    ASSERT_EQ(b.DescricaoMotivoRejeicaoComando.Count(), 2u);
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "NOSSO NUMERO INVALIDO");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[1], "NOSSO NUMERO DUPLICADO");
}

} // namespace
