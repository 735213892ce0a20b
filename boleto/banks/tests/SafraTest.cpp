// SafraTest.cpp - Banco Safra (422): nosso-número digit, barcode and line, CNAB 400 remittance, return and tables.
#include <gtest/gtest.h>

#include <functional>

#include "ConferenciaBoleto.h"
#include "DigitosTeste.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoSafra.h"
#include "testing/CnabVerificador.h"

namespace
{

// Checks the Safra bank class by writing remittances and reading returns through one boleto
// object, then comparing fixed slices of the records with hand-worked strings. SetUp loads the
// same beneficiary before each test, and a test adds titles with Titulo, which Remessa then writes
// or LerRetorno replaces with those it read. Offsets in substr and replace count from 0, while the
// keys given to Registro count from 1, so position 206 of a layout is substr(205). Most slices
// depend on the beneficiary values, so changing one of them means reworking the expected strings.
class SafraFixture : public BancoFixture
{
protected:
    // Agency, account and their digits run 1234, 5, 00123456, 7, so a field written in the wrong
    // place or with a digit dropped changes the expected text instead of matching by chance.
    void SetUp() override
    {
        // Comes before the assignments below, so that the beneficiary the tests see holds the
        // Safra values whatever this call sets up.
        Iniciar(cobBancoSafra);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("01234");
        c.AgenciaDigito = "5";
        c.setConta("00123456");
        c.ContaDigito = "7";
        // Eleven digits, shorter than the fields it goes to: the CNAB 400 header pads it with
        // zeros to 14 and the CNAB 240 header to 20.
        c.CodigoCedente = "12345678901";
    }
    // Gives the bank's own class, for calls that must reach its methods directly instead of going
    // through boleto.Banco() or the file-level readers and writers.
    TZOVaBancoClass &Safra() { return boleto.Banco().BancoClass(); }
};

// Each number has zeros except at its right end, so the sum is easy to redo. 14 gives 4x2 + 1x3 =
// 11, remainder 0, digit 1; 6 gives 12, remainder 1, digit 0; 5 gives 10, remainder 10, digit 1; 8
// gives 16, remainder 5, digit 11 - 5 = 6.
TEST_F(SafraFixture, NossoNumeroCheckDigit)
{
    // Modulo 11, weights 2 to 9 from the right: remainder 0 gives 1, remainder 1 gives 0, 10 gives 1.
    struct
    {
        const char *nome, *nn;
        int resto; // the remainder each number was chosen for
    } casos[] = {
        {"sum a multiple of 11", "000000014", 0},
        {"remainder 1", "000000006", 1},
        {"remainder 10", "000000005", 10},
        {"remainder 5", "000000008", 5},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const int resto = SomaPesos(c.nn, 2, 9) % 11;
        // Guards the table itself: a number edited to another remainder would still pass the digit
        // check below while no longer covering the special case it is named for.
        ASSERT_EQ(resto, c.resto);
        EXPECT_EQ(Safra().CalcularDigitoVerificador(Titulo(c.nn, EncodeDate(2025, 3, 10), "1.00")),
                  OnzeMenos(resto, "1", "0"));
    }
}

// The barcode is built once by ConferirBoleto, handed back through cb, and then used for the typed
// line, so both are checked against the same 44 digits.
TEST_F(SafraFixture, BarcodeLineAndPrintedFields)
{
    TZOVaTitulo &t = Titulo("123456789", EncodeDate(2025, 3, 10), "150.00", "1");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // "7", the agency's last four and its digit, the account (8) and its digit, the nosso número (9) and "2".
    EXPECT_EQ(cb.substr(0, 4), "4229");
    // Starts at 5 to leave out the overall check digit at index 4. 1016 is the due-date factor:
    // the count restarted at 1000 on 22/02/2025 and 10/03/2025 is 16 days later. The amount 150.00
    // follows as ten digits of cents.
    EXPECT_EQ(cb.substr(5),
              std::string("1016") + "0000015000" + "7" + "1234" + "5" + "00123456" + "7" + "123456789" + "2");
    EXPECT_EQ(VerificarCodigoBarras(cb, boleto.Banco().MontarLinhaDigitavel(cb, t)), std::vector<std::string>{});
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "123456789");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "12345 / 001234567");
    // A number shorter than nine digits has to print with leading zeros, as it does in the barcode
    // and the files.
    TZOVaTitulo &curto = Titulo("42", EncodeDate(2025, 3, 10), "150.00", "1");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(curto), "000000042");
}

// Three titles, each taking a different path: a carries a third instruction, b a percentage fine,
// c a protest order. The amounts 10.00, 20.50 and 0.01 add up to 30.51, a total that shows a lost
// title or a lost cent.
TEST_F(SafraFixture, Cnab400RemittanceRecordsAndTotals)
{
    TZOVaTitulo &a = Titulo("1", EncodeDate(2025, 4, 10), "10.00", "1");
    // The blanks around the code must be trimmed before the species is looked up; the record then
    // shows 01 at positions 148 and 149.
    a.EspecieDoc = " DM ";
    a.Instrucao3 = "5";
    a.Instrucao1 = "01";
    a.Aceite = atSim;
    a.Sacado.NomeSacado = "Maria\r\nSouza"; // a line break may not split the record
    TZOVaTitulo &b = Titulo("2", EncodeDate(2025, 4, 15), "20.50", "1");
    b.EspecieDoc = "XX";
    b.Instrucao2 = " 3";
    // The fine reaches the record through instruction 16 together with a percentage and a fine
    // date, so all three are set on this title.
    b.PercentualMulta = 2;
    b.Instrucao1 = "00";
    b.Instrucao2 = "16";
    b.DataMulta = EncodeDate(2025, 4, 16);
    TZOVaTitulo &c = Titulo("3", EncodeDate(2025, 4, 20), "0.01", "1");
    c.OcorrenciaOriginal.Tipo = toRemessaProtestar;
    // Percentage and instruction 16 as on b, but no fine date. A registration would be refused for
    // that; this title is a protest order, whose field holds the abatement, so the date is not
    // needed.
    c.PercentualMulta = 2;
    c.Instrucao2 = "16";
    c.ValorAbatimento = Currency::fromText("0.05");
    c.ValorDesconto = Currency::fromText("1.00");
    c.DataDesconto = EncodeDate(2025, 4, 18);

    const std::string bytes = Remessa(7);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Header, three details and trailer. It is an ASSERT because the indexes below would run past
    // the end of a shorter file.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].substr(0, 46), "01REMESSA01COBRANCA       00012345678901      ");
    // The accented letters take two bytes in UTF-8 and one in ANSI. The file is measured in bytes,
    // so the expected name has to be converted as well to fill exactly 30.
    EXPECT_EQ(l[0].substr(46, 30), CnabParaAnsi(CnabBrancos("PADARIA SÃO JOSÉ LTDA", 30)));
    EXPECT_EQ(l[0].substr(76, 24), "422BANCO SAFRA    250325");
    // The remittance number 7 passed to Remessa, in three digits, then the record's sequence
    // number in six. The details and the trailer end with the same pair.
    EXPECT_EQ(l[0].substr(391, 9), "007000001");

    const std::string &d = l[1];
    // Record type 1, registration type 02 and the 14-digit CNPJ, then the agency without its
    // leading zero, the account and their digits. Six blanks complete the 37 characters.
    EXPECT_EQ(d.substr(0, 37), "10211222333000181"
                               "1234"
                               "5"
                               "00123456"
                               "7"
                               "      ");
    EXPECT_EQ(d.substr(37, 25), CnabBrancos("SN1", 25));
    EXPECT_EQ(d.substr(62, 9), "000000001");
    EXPECT_EQ(d.substr(101, 19), "000 05101NF1       "); // third instruction, wallet, registration, document
    EXPECT_EQ(d.substr(120, 29), "100425"
                                 "0000000001000"
                                 "422"
                                 "00000"
                                 "01");
    // Acceptance A, the document date 20/03/2025, first instruction 01 and second instruction 10.
    // The 10 goes with the third instruction set on this title; compare the next record, which has
    // none.
    EXPECT_EQ(d.substr(149, 11), "A2003250110");
    // No discount date was given, so the field is zeros, not blanks and not an error.
    EXPECT_EQ(d.substr(173, 6), "000000");
    EXPECT_EQ(d.substr(234, 40), CnabBrancos("Maria  Souza", 40)); // the detail is not upper-cased
    EXPECT_EQ(d.substr(388, 12), "422007000002");

    EXPECT_EQ(l[2].substr(147, 2), "XX");             // an unknown species as held
    EXPECT_EQ(l[2].substr(156, 4), "0016");           // no third instruction: the second one as held
    EXPECT_EQ(l[2].substr(205, 13), "1604250200000"); // fine date, 2 % as 0200 and "000"

    EXPECT_EQ(l[3].substr(108, 2), "09");
    EXPECT_EQ(l[3].substr(173, 6), "180425");
    EXPECT_EQ(l[3].substr(205, 13), "0000000000005"); // a protest order carries the abatement, not the fine

    EXPECT_EQ(l[4].substr(0, 1), "9");
    EXPECT_EQ(l[4].substr(1, 367), std::string(367, ' '));
    // Title count in 8 digits, total in 15 (3051 cents), remittance number in 3 and sequence
    // number in 6. With the type and the 367 blanks this makes 400 characters.
    EXPECT_EQ(l[4].substr(368, 32), "00000003000000000003051007000005");
}

// The calls are interleaved on purpose: header and detail of the first file, header of the second,
// then both trailers. Counters shared between bank objects would give the first trailer a zero
// count or the second one a title it never had.
TEST_F(SafraFixture, TotalsBelongToEachRemittance)
{
    // A second remittance started while the first is open must not reset or add to the first one's trailer.
    TZOVaTitulo &t = Titulo("1", EncodeDate(2025, 4, 10), "10.00", "1");
    DOZErUrozor outro{ZOVaCriarBancoClass};
    // The second object needs the test clock too, since its header carries the current date.
    outro.Agora = boleto.Agora;
    outro.Banco().setTipoCobranca(cobBancoSafra);
    TStringList primeira, segunda;
    Safra().GerarRegistroHeader400(1, primeira);
    Safra().GerarRegistroTransacao400(t, primeira);
    outro.Banco().BancoClass().GerarRegistroHeader400(2, segunda);
    Safra().GerarRegistroTrailler400(primeira);
    outro.Banco().BancoClass().GerarRegistroTrailler400(segunda);
    ASSERT_EQ(primeira.Count(), 3u);
    // One title, 1000 cents, remittance 1. The slice stops before the sequence number, so it
    // covers the totals and the file number alone.
    EXPECT_EQ(primeira[2].substr(368, 26), "00000001000000000001000001");
    EXPECT_EQ(segunda[1].substr(368, 26), std::string(23, '0') + "002");
}

// One title goes through three states, each repairing the cause of the previous refusal, so the
// last call shows that nothing else was wrong with it.
TEST_F(SafraFixture, TitleWithoutDatesOrFineDateIsRefused)
{
    TZOVaTitulo &t = Titulo("1", EncodeDate(2025, 4, 10), "10.00", "1");
    t.DataDocumento = TDateTime();
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
    // Put back before the fine is set: otherwise the missing document date would raise the
    // exception and the second check would pass for the wrong reason.
    t.DataDocumento = EncodeDate(2025, 3, 20);
    t.PercentualMulta = 2;
    t.Instrucao1 = "16";
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
    t.DataMulta = EncodeDate(2025, 4, 11);
    EXPECT_NO_THROW(Remessa());
}

// Title a fills the optional fields of segments P, Q and R, b leaves them out, and c is a
// write-off that writes P alone. This gives 2 headers, 3 + 3 + 1 segments and 2 trailers: the 11
// records asserted below.
TEST_F(SafraFixture, Cnab240RemittanceSegmentsAndCounts)
{
    boleto.LayoutRemessa = c240;
    TZOVaTitulo &a = Titulo("35791", EncodeDate(2025, 4, 10), "150.00", "1");
    a.EspecieDoc = "DM";
    a.setDiasDeProtesto(5);
    a.setTipoDiasProtesto(diUteis);
    a.DataBaixa = EncodeDate(2025, 4, 20);
    a.Instrucao2 = " 1";
    a.ValorMoraJuros = Currency::fromText("1.50");
    a.DataMoraJuros = EncodeDate(2025, 4, 11);
    a.PercentualMulta = 2.5;
    a.DataMulta = EncodeDate(2025, 4, 11);
    // 48 characters against a message field of 40. The expected text keeps the first 40, and the
    // rest is not carried into the second message.
    a.Mensagem.Add(std::string(45, 'M') + "FIM");
    a.Sacado.NomeSacado = "Maria\r\nSouza";
    TZOVaTitulo &b = Titulo("35792", EncodeDate(2025, 4, 15), "20.50", "1");
    b.EspecieDoc = "17";
    TZOVaTitulo &c = Titulo("35793", EncodeDate(2025, 4, 20), "0.01", "1");
    c.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    c.EspecieDoc = "DM";

    const std::string bytes = Remessa(7);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 11u);
    // Batch 0000 and type 0 mark the file header. After the CNPJ come the beneficiary code in 20
    // digits, the agency in 5, its digit, the account in 12 and its digit.
    EXPECT_EQ(l[0].substr(0, 72), "42200000         211222333000181000000000123456789010123450000001234567 ");
    EXPECT_EQ(l[0].substr(102, 30), CnabBrancos("BANCO SAFRA S/A", 30));
    // Code 1 for a remittance, the clock's date 25/03/2025 and time 10:30:15, the file number in
    // six digits, layout 087 and density 01600.
    EXPECT_EQ(l[0].substr(142, 29), "125032025103015000007087"
                                    "01600");
    EXPECT_EQ(l[1].substr(0, 17), "42200011R01  045 ");
    EXPECT_EQ(l[1].substr(183, 24), "000000072503202500000000");

    // The registration: P, Q and R numbered one after the other.
    const std::string &p = l[2];
    EXPECT_EQ(p.substr(0, 17), "4220001300001P 01");
    EXPECT_EQ(p.substr(17, 20), "0123450000001234567 ");
    // The replace overwrites the first nine characters of a 20-character blank-filled field, so
    // the expected value is the nine-digit number followed by eleven blanks.
    EXPECT_EQ(p.substr(37, 20), CnabBrancos("035791", 20).replace(0, 9, "000035791"));
    EXPECT_EQ(p.substr(57, 5), "12112"); // wallet, not registered, document kind 1, simple collection
    EXPECT_EQ(p.substr(77, 23), "10042025000000000015000");
    EXPECT_EQ(p.substr(106, 3), "02N");                       // DM, not accepted
    EXPECT_EQ(p.substr(117, 24), "111042025000000000000150"); // interest code 1, date and 150 cents
    // The write-off days are the distance from the due date 10/04 to DataBaixa 20/04, written as
    // 010. The protest days come straight from setDiasDeProtesto, as 05.
    EXPECT_EQ(p.substr(220, 20), "2051010090000000000 ");     // protest on working days, 5 days; write-off 10 days
    EXPECT_EQ(a.Instrucao1, "");                              // the title keeps its own instruction
    EXPECT_EQ(l[3].substr(0, 18), "4220001300002Q 011");
    EXPECT_EQ(l[3].substr(33, 40), CnabBrancos("Maria  Souza", 40));
    EXPECT_EQ(l[4].substr(0, 17), "4220001300003R 01");
    EXPECT_EQ(l[4].substr(65, 24), "211042025000000000000250"); // a 2.5 % fine from 11/04
    EXPECT_EQ(l[4].substr(99, 80), std::string(40, 'M') + std::string(40, ' '));

    EXPECT_EQ(l[5].substr(106, 2), "17"); // a numeric species as held
    // Without a protest the code and days are zeros; without a write-off its code is blank and its
    // days are 000.
    EXPECT_EQ(l[5].substr(220, 7), "000 000");
    // The write-off: segment P alone, still counted in its collection kind.
    EXPECT_EQ(l[8].substr(0, 17), "4220001300007P 02");
    // 9 records in the batch; three simple titles of 10,00 + 20,50 + 0,01 and none of the other kinds.
    EXPECT_EQ(l[9].substr(0, 115), "42200015         000009000003"
                                   "00000000000017051" +
                                       std::string(3 * 23, '0'));
    // One batch and 11 records, this time counting the file header and this trailer too.
    EXPECT_EQ(l[10].substr(0, 35), "42299999         000001000011000000");
}

// Each case starts from a title that could be written and spoils one thing through muda. The last
// two numeric limits follow from the field widths: two digits for protest days, so 100 is too
// many, and three for write-off days, so 1000 is.
TEST_F(SafraFixture, Cnab240RefusesWhatItCannotWrite)
{
    boleto.LayoutRemessa = c240;
    struct
    {
        const char *nome;
        std::function<void(TZOVaTitulo &, TZOVaCedente &)> muda;
        // A fragment of the expected message, not the whole text. It ties the refusal to its
        // cause, so a case cannot pass because some other check failed first.
        const char *mensagem;
    } casos[] = {
        {"species 03", [](TZOVaTitulo &t, TZOVaCedente &) { t.EspecieDoc = "03"; },
         "Espécie de documento informada incorretamente!"},
        {"vendor collection", [](TZOVaTitulo &, TZOVaCedente &c) { c.CaracTitulo = tcVendor; },
         "modalidade de cobrança"},
        {"discount per day", [](TZOVaTitulo &t, TZOVaCedente &) { t.TipoDesconto = tdValorAntecipacaoDiaCorrido; },
         "Tipo de desconto"},
        {"long interest code", [](TZOVaTitulo &t, TZOVaCedente &) { t.setCodigoMora("12"); }, "Código de mora"},
        {"fine without date", [](TZOVaTitulo &t, TZOVaCedente &) { t.PercentualMulta = 2; }, "sem data da multa"},
        {"protest of 100 days", [](TZOVaTitulo &t, TZOVaCedente &) { t.setDiasDeProtesto(100); }, "100 dias"},
        {"write-off 1000 days later",
         [](TZOVaTitulo &t, TZOVaCedente &) { t.DataBaixa = IncDay(t.Vencimento(), 1000); }, "1000 dias"},
        {"no document date", [](TZOVaTitulo &t, TZOVaCedente &) { t.DataDocumento = TDateTime(); },
         "Data do documento"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        // Reset in each round because the vendor case changes the beneficiary, which clearing the
        // title list does not touch; later cases would be refused for the collection kind.
        boleto.Cedente().CaracTitulo = tcSimples;
        TZOVaTitulo &t = Titulo("1", EncodeDate(2025, 4, 10), "10.00", "1");
        t.EspecieDoc = "DM";
        c.muda(t, boleto.Cedente());
        const std::string recusa = RecusaDe([&] { Remessa(); });
        EXPECT_NE(recusa.find(c.mensagem), std::string::npos) << recusa;
    }
}

// Return header that agrees with the fixture's beneficiary; tests change one field of it to
// provoke a refusal. The agreement number and the account are zero-filled here and lose the
// surplus zeros when read: 000004567 becomes 4567 and 000000123456 becomes 00123456.
std::string Header240(const char *banco = "422")
{
    return Registro(240, {{1, banco},
                          {4, "0000"},
                          {8, "0"},
                          {18, "2"},
                          {19, "11222333000181"},
                          {33, "000004567"},
                          {53, "01234"},
                          {58, "5"},
                          {59, "000000123456"},
                          {71, "7"},
                          {73, "PADARIA SAO JOSE LTDA"},
                          {143, "2"},
                          {144, "11042025"},
                          {158, "000007"}});
}

// A title is made by segment T and completed by the U after it. The file has a U with no T before
// it, a full pair, and a T with no U, so two titles are expected.
TEST_F(SafraFixture, Cnab240ReturnReadsSegmentsTAndU)
{
    // Takes the map by value and fills it with emplace, which leaves a key alone if it is there
    // already: the caller's own fields win over these defaults.
    const auto detalhe = [](const char *segmento, std::map<size_t, std::string> campos) {
        campos.emplace(1, "42200013");
        campos.emplace(14, segmento);
        return Registro(240, campos);
    };
    const std::string lote = Registro(240, {{1, "42200011"}});
    // Its paid amount of 999.99 appears in no expected value; if it were attached to a title, the
    // count or ValorPago would show it.
    const std::string uSolto = detalhe("U", {{78, "000000000099999"}});
    const std::string t1 = detalhe("T", {{16, "06"},
                                         {38, "000035791"},
                                         {58, "1"},
                                         {59, "NF35791"},
                                         {74, "10042025"},
                                         {82, "000000000015000"},
                                         {106, "SN35791"},
                                         {199, "000000000000250"}});
    const std::string u1 = detalhe("U", {{18, "000000000000050"},
                                         {33, "000000000000200"},
                                         {63, "000000000000010"},
                                         {78, "000000000014850"},
                                         {93, "000000000014700"},
                                         {138, "10042025"},
                                         {146, "11042025"}});
    // A due date of zeros must read as no date. The reason is two digits in a wider field, kept as
    // 16 and described under 016.
    const std::string t2 = detalhe("T", {{16, "03"}, {38, "000000170"}, {74, "00000000"}, {214, "16  "}});
    LerRetorno(
        {Header240(), lote, uSolto, t1, u1, t2, Registro(240, {{1, "42200015"}}), Registro(240, {{1, "42299999"}})});
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero(), "000035791");
    EXPECT_EQ(a.Carteira(), "1");
    EXPECT_EQ(Trim(a.NumeroDocumento), "NF35791");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(Trim(a.SeuNumero), "SN35791");
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    EXPECT_EQ(a.ValorMoraJuros, Currency::fromText("0.50"));
    EXPECT_EQ(a.ValorDesconto, Currency::fromText("2.00"));
    EXPECT_EQ(a.ValorIOF, Currency::fromText("0.10"));
    EXPECT_EQ(a.ValorPago, Currency::fromText("148.50"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 11));
    EXPECT_EQ(a.MotivoRejeicaoComando.Count(), 0u);

    const TZOVaTitulo &r = boleto.ListadeBoletos[1];
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(r.Vencimento(), TDateTime());
    ASSERT_EQ(r.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(r.MotivoRejeicaoComando[0], "16");
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[0], "016 - CEP NÃO CONSTA NA TABELA SAFRA");
}

// The bank number is checked at two levels: LerRetorno refuses a foreign file with one message,
// and the Safra reader, called directly, refuses it with its own.
TEST_F(SafraFixture, Cnab240ReturnChecksAndTakesTheBeneficiary)
{
    const std::string trailer = Registro(240, {{1, "42299999"}});
    EXPECT_NE(RecusaDe([&] { LerRetorno({Header240("237"), trailer}); }).find("banco diferente"), std::string::npos);
    TStringList outroBanco;
    outroBanco.Add(Header240("237"));
    outroBanco.Add(trailer);
    EXPECT_NE(RecusaDe([&] { Safra().LerRetorno240(outroBanco); }).find("não é um arquivo de retorno do Banco Safra"),
              std::string::npos);
    std::string outro = Header240();
    // Offset 18 is position 19, the CNPJ; the same length goes in, so the later fields do not
    // move.
    outro.replace(18, 14, "99888777000100");
    EXPECT_NE(RecusaDe([&] {
                  LerRetorno({outro, trailer});
              }).find("não corresponde aos dados do Cedente"),
              std::string::npos);
    // Header and trailer only: no title, and the file's date read.
    LerRetorno({Header240(), trailer});
    EXPECT_EQ(boleto.ListadeBoletos.Count(), 0u);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));

    // From here the header overwrites the beneficiary instead of being compared with it. The name
    // is cleared first, so finding it afterwards proves it came from the file.
    boleto.LeCedenteRetorno = true;
    boleto.Cedente().Nome.clear();
    LerRetorno({Header240(), trailer});
    const TZOVaCedente &c = boleto.Cedente();
    EXPECT_EQ(c.Nome, "PADARIA SAO JOSE LTDA");
    EXPECT_EQ(c.Convenio, "4567");
    EXPECT_EQ(c.Agencia(), "01234");
    EXPECT_EQ(c.AgenciaDigito, "5");
    EXPECT_EQ(c.Conta(), "00123456");
    EXPECT_EQ(c.ContaDigito, "7");
    EXPECT_EQ(c.TipoInscricao, pJuridica);
}

std::string Header(const char *banco = "422")
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {27, "00012345678901"},
                          {47, "PADARIA SAO JOSE LTDA"},
                          {77, banco},
                          {95, "110425"},
                          {392, "007"}});
}

// Defaults go in with emplace, so a field passed by the caller is kept even where a default exists
// for the same position.
std::string Detalhe(std::map<size_t, std::string> campos)
{
    campos.emplace(1, "1");
    campos.emplace(2, "02");
    campos.emplace(4, "11222333000181");
    campos.emplace(18, "01234");
    campos.emplace(23, "00123456");
    campos.emplace(31, "7");
    return Registro(400, campos);
}

// Amounts differ from field to field, so two positions read the wrong way round cannot go
// unnoticed. A record of type 5 sits between the details and must be skipped without ending the
// read or adding a title.
TEST_F(SafraFixture, Cnab400ReturnReadsThePositionTable)
{
    const std::string pago = Detalhe({{38, "SN35791"},
                                      {63, "000035791"},
                                      {105, "016"}, // a liquidation records no reason
                                      {108, "1"},
                                      {109, "06"},
                                      {111, "100425"},
                                      {117, "NF35791"},
                                      {147, "100425"},
                                      {153, "0000000015000"},
                                      {174, "01"},
                                      {176, "0000000000250"},
                                      {189, "0000000000020"},
                                      {215, "0000000000010"},
                                      {228, "0000000000100"},
                                      {241, "0000000000200"},
                                      {254, "0000000014700"},
                                      {267, "0000000000050"},
                                      {280, "0000000000030"},
                                      {296, "110425"}});
    const std::string recusado = Detalhe({{63, "000000170"}, {105, "016"}, {109, "03"}, {147, "000000"}});
    // Occurrence 99 comes out as the other-occurrences type. It also carries reason 115, which
    // must not be recorded, because the title was not rejected.
    const std::string outros = Detalhe({{63, "000000171"}, {105, "115"}, {109, "99"}});
    LerRetorno({Header(), pago, Registro(400, {{1, "5"}}), recusado, outros, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.Cedente().TipoInscricao, pJuridica);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 3u);

    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(Trim(a.SeuNumero), "SN35791");
    EXPECT_EQ(a.NossoNumero(), "000035791");
    EXPECT_EQ(a.Carteira(), "1");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.MotivoRejeicaoComando.Count(), 0u);
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 4, 10));
    EXPECT_EQ(Trim(a.NumeroDocumento), "NF35791");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(a.EspecieDoc, "01");
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    EXPECT_EQ(a.ValorOutrasDespesas, Currency::fromText("0.20"));
    EXPECT_EQ(a.ValorIOF, Currency::fromText("0.10"));
    EXPECT_EQ(a.ValorAbatimento, Currency::fromText("1.00"));
    EXPECT_EQ(a.ValorDesconto, Currency::fromText("2.00"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(a.ValorMoraJuros, Currency::fromText("0.50"));
    EXPECT_EQ(a.ValorOutrosCreditos, Currency::fromText("0.30"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 11));

    const TZOVaTitulo &r = boleto.ListadeBoletos[1];
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(r.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(r.MotivoRejeicaoComando[0], "016");
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[0], "016 - CEP NÃO CONSTA NA TABELA SAFRA");
    EXPECT_EQ(r.Vencimento(), TDateTime()); // "00" at 147-148 leaves the due date unset
    EXPECT_EQ(r.DataCredito, TDateTime());

    const TZOVaTitulo &o = boleto.ListadeBoletos[2];
    EXPECT_EQ(o.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    // The description is looked up from the type, not from the 99 in the file, and for this type
    // it gives the text of code 02.
    EXPECT_EQ(Safra().TipoOcorrenciaToDescricao(o.OcorrenciaOriginal.Tipo), "02-ENTRADA CONFIRMADA");
    EXPECT_EQ(o.MotivoRejeicaoComando.Count(), 0u);
}

// Each case is refused with a message of its own. The file with the header alone marks the lower
// limit: one record is incomplete, while header plus trailer is accepted, as the next test shows.
TEST_F(SafraFixture, Cnab400ReturnFailures)
{
    struct
    {
        const char *nome;
        std::vector<std::string> linhas;
        bool leCedente;
        const char *mensagem;
    } casos[] = {
        {"another bank", {Header("237"), Detalhe({}), Registro(400, {{1, "9"}})}, false, "banco diferente"},
        {"another company code",
         {Registro(400, {{1, "02RETORNO"}, {27, "00000000000001"}, {77, "422"}}), Detalhe({}),
          Registro(400, {{1, "9"}})},
         false,
         "Código da Empresa do arquivo inválido"},
        {"header only", {Header()}, false, "incompleto"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.LeCedenteRetorno = c.leCedente;
        try
        {
            LerRetorno(c.linhas);
            // Reached when LerRetorno accepts the file; without it a missing refusal would pass
            // silently.
            ADD_FAILURE() << "no exception";
        }
        catch (const EZOVaBoletoException &e)
        {
            EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
        }
    }
}

TEST_F(SafraFixture, HeaderAndTrailerOnlyGiveAnEmptyList)
{
    // A title left from before the read: the list must come back empty, so the reader has to drop
    // it even though the file brings none to replace it.
    Titulo("1", EncodeDate(2025, 4, 10), "10.00", "1");
    LerRetorno({Header(), Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.ListadeBoletos.Count(), 0u);
}

// With LeCedenteRetorno on, the code is taken as the file holds it, with all 14 digits and its
// leading zeros.
TEST_F(SafraFixture, ReturnTakesTheBeneficiaryWhenAsked)
{
    boleto.LeCedenteRetorno = true;
    boleto.Cedente().CodigoCedente = "";
    std::string detalhe = Detalhe({{63, "000000001"}, {109, "02"}});
    // Positions 2 and 3 hold the registration type; 01 turns the beneficiary into an individual,
    // unlike the fixture's company, so the value must have come from the detail.
    detalhe.replace(1, 2, "01");
    LerRetorno({Header(), detalhe, Registro(400, {{1, "9"}})});
    const TZOVaCedente &c = boleto.Cedente();
    EXPECT_EQ(c.CodigoCedente, "00012345678901");
    EXPECT_EQ(c.Nome, "PADARIA SAO JOSE LTDA");
    EXPECT_EQ(c.TipoInscricao, pFisica);
    EXPECT_EQ(c.Conta(), "00123456");
    EXPECT_EQ(c.ContaDigito, "7");
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.ListadeBoletos[0].OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
}

// Reason texts come in two formats, with and without blanks around the dash, and are compared
// exactly. A reason without an entry gets its three-digit number and a general text, and for a
// liquidation the same codes give an empty string.
TEST_F(SafraFixture, CodeTables)
{
    struct
    {
        const char *nome;
        int motivo;
        const char *texto;
    } motivos[] = {
        {"first format", 1, "001-MOEDA INVÁLIDA"},
        {"second format", 16, "016 - CEP NÃO CONSTA NA TABELA SAFRA"},
        {"code 115", 115, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
        {"code 100 is not listed", 100, "100 - Outros Motivos"},
    };
    for (const auto &m : motivos)
    {
        SCOPED_TRACE(m.nome);
        EXPECT_EQ(Safra().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, m.motivo), m.texto);
        EXPECT_EQ(Safra().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, m.motivo), "");
    }
    EXPECT_EQ(Safra().CodOcorrenciaToTipo(77), toRetornoRecebimentoInstrucaoAlterarJuros);
    EXPECT_EQ(Safra().TipoOCorrenciaToCod(toRetornoBaixaPorProtesto), "40");
    EXPECT_EQ(Safra().TipoOcorrenciaToDescricao(toRetornoLiquidadoEmCartorio), "15-LIQUIDAÇÃO EM CARTÓRIO");
    EXPECT_EQ(Safra().CodOcorrenciaToTipoRemessa(31), toRemessaAlterarValorTitulo);
    EXPECT_EQ(Safra().CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
}

} // namespace
