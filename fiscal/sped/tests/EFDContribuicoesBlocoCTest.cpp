// EFD-Contribuições block C: documents written in passes, cancelled numbers, item lines and their nulls.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

// Supplies an establishment, a complete note with one item, and a filter for the lines of block C.
// Tests either let Grava write everything at once or call WriteBloco_C themselves to write in
// passes, and then compare lines.
class EFDContribuicoesBlocoC : public EFDContribuicoesFixture
{
protected:
    TBloco_C &C() { return Sped.Bloco_C(); }
    // Opens the block and adds an establishment. Notes created afterwards go under the latest one,
    // so a further call moves the following notes to a new parent.
    void Estabelecimento(const char *CNPJ)
    {
        C().RegistroC001New().fIND_MOV = imComDados;
        TRegistroC010 &e = C().RegistroC010New();
        e.fCNPJ = CNPJ;
        e.fIND_ESCRI = IndEscriIndividualizado;
    }
    // Adds a regular outgoing note with one item and returns the note, not the item, so a caller
    // can change the header or clear the item list. An establishment must exist already. The key
    // is the same whatever the number.
    TRegistroC100 &Nota(const std::string &Numero)
    {
        TRegistroC100 &d = C().RegistroC100New();
        d.fIND_OPER = tpSaidaPrestacao;
        d.fIND_EMIT = edEmissaoPropria;
        d.fCOD_PART = "CLI1";
        d.fCOD_MOD = "55";
        d.fSER = "1";
        d.fNUM_DOC = Numero;
        d.fCHV_NFE = "35190611222333000181550010000000011000000019";
        d.fDT_DOC = d.fDT_E_S = EncodeDate(2019, 6, 10);
        d.fVL_DOC = d.fVL_MERC = Currency(100);
        d.fIND_PGTO = tpVista;
        d.fIND_FRT = tfSemCobrancaFrete;
        TRegistroC170 &i = C().RegistroC170New();
        i.fNUM_ITEM = "1";
        i.fCOD_ITEM = "A1";
        i.fQTD = 1.5;
        i.fUNID = "UN";
        i.fVL_ITEM = Currency(100);
        i.fCST_ICMS = sticmsTributadaIntegralmente;
        i.fCFOP = "5102";
        i.fCST_IPI = stipiOutrasSaidas;
        i.fCST_PIS = stpisValorAliquotaNormal;
        i.fVL_BC_PIS = Currency(100);
        i.fALIQ_PIS_PERC = Currency::fromText("1.65");
        i.fVL_PIS = Currency::fromText("1.65");
        i.fCST_COFINS = stcofinsValorAliquotaNormal;
        i.fVL_BC_COFINS = Currency(100);
        i.fALIQ_COFINS_PERC = Currency(Currency::fromText("7.6"));
        i.fVL_COFINS = Currency::fromText("7.6");
        return d;
    }
    // Matches on "|C", which leaves out the 9900 totals: they mention block C codes but start with
    // "|9900".
    static std::vector<std::string> BlocoC(const std::vector<std::string> &Linhas)
    {
        std::vector<std::string> r;
        for (const auto &l : Linhas)
            if (l.rfind("|C", 0) == 0)
                r.push_back(l);
        return r;
    }
};

// Writes five notes in two passes, then closes the block, and expects each line once and in order
// even though Grava runs afterwards.
TEST_F(EFDContribuicoesBlocoC, DocumentsOfTwoPassesAreWrittenOnce)
{
    Periodo(2019, 6);
    // Generation is started by hand because WriteBloco_C is called before Grava.
    Sped.IniciaGeracao();
    Estabelecimento("11222333000181");
    Nota("1");
    Nota("2");
    // Passing false writes the notes gathered so far and leaves the block open for more, so
    // Gravado must still be false.
    Sped.WriteBloco_C(false);
    EXPECT_FALSE(C().Gravado());
    Nota("3");
    Nota("4");
    Nota("5");
    Sped.WriteBloco_C(false);
    // Passing true closes the block. No notes are waiting at this point, so an empty last pass
    // must add none.
    Sped.WriteBloco_C(true);
    EXPECT_EQ(C().RegistroC010Count(), 1);
    // The counters cover the whole period: the two notes of the first pass are still counted with
    // the three of the second.
    EXPECT_EQ(C().RegistroC100Count(), 5);
    auto linhas = Grava();
    auto c = BlocoC(linhas);
    EXPECT_EQ(ComCodigo(c, "C001").size(), 1u);
    EXPECT_EQ(ComCodigo(c, "C010").size(), 1u);
    auto notas = ComCodigo(c, "C100");
    ASSERT_EQ(notas.size(), 5u);
    for (size_t i = 0; i < notas.size(); ++i)
        EXPECT_EQ(Campos(notas[i]).at(7), std::to_string(i + 1));
    // C990 counts every line of the block, itself included: C001, C010, five C100, five C170 and
    // C990 make 13.
    EXPECT_EQ(c.back(), "|C990|" + std::to_string(c.size()) + "|");
    EXPECT_TRUE(ComCodigo(linhas, "9900").size() > 0);
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// A long period written in passes holds one pass of documents: each pass reuses what the last one freed, and
// the file written gives all of it back.
TEST_F(EFDContribuicoesBlocoC, PassesReuseTheMemoryOfTheDocumentsTheyFreed)
{
    Periodo(2019, 6);
    Sped.IniciaGeracao();
    Estabelecimento("11222333000181");
    std::vector<size_t> reservados;
    for (int passo = 0; passo < 5; ++passo)
    {
        for (int i = 1; i <= 100; ++i)
            Nota(std::to_string(passo * 100 + i));
        Sped.WriteBloco_C(false);
        // Measured after the write, when the notes of this pass have been given back. The first
        // reading is the reference for the others, so a pass that needed more memory would show as
        // a larger number.
        reservados.push_back(C().Arena().BytesReservados());
    }
    // Freeing the notes must not lower the count, which stays at five passes of 100.
    EXPECT_EQ(C().RegistroC100Count(), 500);
    for (size_t i = 1; i < reservados.size(); ++i)
        EXPECT_EQ(reservados[i], reservados[0]) << "passo " << i;
    // This call must come before the two arena checks below, because the arena is expected to be
    // empty only once the whole file is written. Each note has one item, hence 500 lines.
    EXPECT_EQ(ComCodigo(Grava(), "C170").size(), 500u);
    EXPECT_EQ(C().Arena().Vivos(), 0u);
    EXPECT_EQ(C().Arena().BytesReservados(), 0u);
}

// The second note arrives after its establishment has already been written. It must continue under
// that one without a second C010 and stay ahead of the new establishment.
TEST_F(EFDContribuicoesBlocoC, NewEstablishmentBetweenPassesKeepsTheEarlierDocuments)
{
    Periodo(2019, 6);
    Sped.IniciaGeracao();
    Estabelecimento("11222333000181");
    Nota("1");
    Sped.WriteBloco_C(false);
    Nota("2"); // still under the first establishment
    Estabelecimento("11444777000161");
    Nota("3");
    auto linhas = Grava();
    std::vector<std::string> ordem;
    for (const auto &l : BlocoC(linhas))
    {
        auto f = Campos(l);
        if (f[0] == "C010")
            ordem.push_back(f[1]);
        // The "NF" prefix keeps a note number apart from the CNPJ of an establishment in the same
        // list.
        if (f[0] == "C100")
            ordem.push_back("NF" + f[7]);
    }
    EXPECT_EQ(ordem, (std::vector<std::string>{"11222333000181", "NF1", "NF2", "11444777000161", "NF3"}));
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

// Builds the same full note for each situation and compares the whole line, so a field that should
// have been blanked cannot slip through.
TEST_F(EFDContribuicoesBlocoC, CancelledNumbersKeepOnlyTheirIdentification)
{
    struct Caso
    {
        const char *Nome;
        TZOVaCodSit Situacao;
        // A cancelled note keeps model, situation, series, number and key. An unused number loses
        // the key as well. Both drop the participant, the dates and the amounts that the regular
        // note carries.
        const char *Linha;
    } casos[] = {
        {"cancelada", sdfCancelado,
         "|C100|1|0||55|02|1|9|35190611222333000181550010000000011000000019|||||||||||||||||||||"},
        {"inutilizada", sdfInutilizado, "|C100|1|0||55|05|1|9||||||||||||||||||||||"},
        {"regular", sdfRegular,
         "|C100|1|0|CLI1|55|00|1|9|35190611222333000181550010000000011000000019|10062019|10062019|100,00|0|0,00|0,00|"
         "100,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Nome);
        Periodo(2019, 6);
        Estabelecimento("11222333000181");
        TRegistroC100 &d = Nota("9");
        d.fCOD_SIT = c.Situacao;
        // The note comes with an item. The two situations that keep only the identification are
        // written without it.
        if (c.Situacao != sdfRegular)
            d.RegistroC170.Clear();
        auto linhas = Grava();
        EXPECT_EQ(ComCodigo(linhas, "C100"), std::vector<std::string>{c.Linha});
        EXPECT_TRUE(Falhas().empty()) << Falhas().front();
    }
}

// Compares a complete item with one that has little more than its CSTs, to show which unset fields
// print as zero and which stay empty.
TEST_F(EFDContribuicoesBlocoC, ItemLine)
{
    Periodo(2019, 6);
    Estabelecimento("11222333000181");
    Nota("1");
    // Goes under the same note, after the item that Nota created.
    TRegistroC170 &i = C().RegistroC170New();
    i.fNUM_ITEM = "2";
    i.fCST_PIS = stpisOperAquiSemDirCredito;
    i.fCST_COFINS = stcofinsOperAquiSemDirCredito; // VL_PIS, VL_COFINS, bases and rates left null
    auto itens = ComCodigo(Grava(), "C170");
    ASSERT_EQ(itens.size(), 2u);
    // Decimals depend on the field: the quantity 1.5 has five, the rate 1.65 has four and the tax
    // value 1.65 has two.
    EXPECT_EQ(itens[0], "|C170|1|A1||1,50000|UN|100,00|0,00|0|000|5102||0,00|0,00|0,00|0,00|0,00|0,00|0|99||||"
                        "|01|100,00|1,6500|||1,65|01|100,00|7,6000|||7,60||");
    // Unset ICMS and IPI amounts print "0,00", but the quantity and the null PIS and COFINS values
    // stay empty. The unset IPI CST prints "00".
    EXPECT_EQ(itens[1], "|C170|2|||||0,00|0,00|0||||0,00|0,00|0,00|0,00|0,00|0,00|0|00||||"
                        "|70||||||70|||||||");
    EXPECT_TRUE(Erros.empty());
}

// IND_APUR of C170: the period's ordinal ("0" monthly, "1" by ten days), empty for none, on every item alike.
TEST_F(EFDContribuicoesBlocoC, ItemIpiPeriodCodes)
{
    // Each code appears twice and in a different order, so a value carried over from the item
    // before would be noticed.
    const std::pair<TZOVaApuracaoIPI, const char *> casos[] = {{iaMensal, "0"},    {iaDecendial, "1"}, {iaVazio, ""},
                                                               {iaDecendial, "1"}, {iaMensal, "0"},    {iaVazio, ""}};
    Periodo(2019, 6);
    Estabelecimento("11222333000181");
    // Removes the item that Nota adds, so that line i belongs to case i.
    Nota("1").RegistroC170.Clear();
    for (const auto &[apur, codigo] : casos)
        C().RegistroC170New().fIND_APUR = apur;
    const auto itens = ComCodigo(Grava(), "C170");
    ASSERT_EQ(itens.size(), std::size(casos));
    for (size_t i = 0; i < itens.size(); ++i)
        EXPECT_EQ(Campos(itens[i]).at(18), casos[i].second) << itens[i];
}

// A zero prints "0,00" whether it was given as Currency or as a double, while rates and values
// left null stay empty.
TEST_F(EFDContribuicoesBlocoC, ConsolidatedLine)
{
    Periodo(2019, 6);
    Estabelecimento("11222333000181");
    Nota("1").RegistroC170.Clear();
    TRegistroC175 &r = C().RegistroC175New();
    r.fCFOP = "5102";
    r.fVL_OPR = Currency(250);
    r.fCST_PIS = stpisAliquotaZero;
    r.fVL_BC_PIS = Currency(0);
    r.fCST_COFINS = stcofinsAliquotaZero;
    r.fVL_COFINS = 0.0;
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "C175"), std::vector<std::string>{"|C175|5102|250,00||06|0,00|||||06|||||0,00|||"});
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

// SAT coupons can be created in memory but are not written in this period. Their loss must be
// reported and must not count as a failure of the file.
TEST_F(EFDContribuicoesBlocoC, SatCouponsAreReportedNotDropped)
{
    Periodo(2019, 6);
    Estabelecimento("11222333000181");
    C().RegistroC800New().fNUM_CFE = 123;
    C().RegistroC810New().fCFOP = "5102";
    C().RegistroC820New().fCFOP = "5405";
    C().RegistroC830New().fNUM_PROC = "P1";
    auto linhas = Grava();
    // The message counts the coupon at the top of the chain, one C800.
    EXPECT_TRUE(Reportado("1 registro(s) C800"));
    for (const char *reg : {"C800", "C810", "C820", "C830"})
    {
        EXPECT_TRUE(ComCodigo(linhas, reg).empty()) << reg;
        // The totals must not name a record that has no line in the file.
        EXPECT_TRUE(ComCodigo(linhas, std::string("9900|") + reg).empty()) << reg;
    }
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

// A record can only be created under an existing parent. Without one, the lookup of the last
// parent gives index -1 and throws.
TEST_F(EFDContribuicoesBlocoC, CreatingWithoutParentRaisesTheListError)
{
    try
    {
        C().RegistroC100New();
        // Reached only when New did not throw, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "sem exceção";
    }
    catch (const std::out_of_range &e)
    {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
    Estabelecimento("11222333000181");
    try
    {
        // An establishment exists now, but no C800 does, so the same error must come from the next
        // level down.
        C().RegistroC810New();
        ADD_FAILURE() << "sem exceção";
    }
    catch (const std::out_of_range &e)
    {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
}

// The same enum value is written as "9" in June 2012 and as "2" from July. The layout is fixed, so
// the code depends on the period alone.
TEST_F(EFDContribuicoesBlocoC, PaymentWithoutPaymentCodeChangedInJuly2012)
{
    struct Caso
    {
        int Mes;
        const char *Codigo;
    } casos[] = {{6, "9"}, {7, "2"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Mes);
        Periodo(2012, c.Mes, vlVersao200);
        Estabelecimento("11222333000181");
        Nota("1").fIND_PGTO = tpSemPagamento;
        auto notas = ComCodigo(Grava(), "C100");
        ASSERT_EQ(notas.size(), 1u);
        // Field 12 of C100 is the payment indicator, counted with the record code as field 0.
        EXPECT_EQ(Campos(notas[0]).at(12), c.Codigo);
    }
}

// Nota creates the C170 before the complements, yet in the file the complements come first and
// C175 follows the item.
TEST_F(EFDContribuicoesBlocoC, DocumentComplementsInOrder)
{
    Periodo(2019, 6);
    Estabelecimento("11222333000181");
    Nota("1");
    TRegistroC110 &inf = C().RegistroC110New();
    inf.fCOD_INF = "INF1";
    inf.fTXT_COMPL = "texto";
    C().RegistroC111New() = {"PROC1", opOutros};
    TRegistroC120 &imp = C().RegistroC120New();
    imp.fCOD_DOC_IMP = diSimplificadaImport;
    imp.fNUM_DOC__IMP = "DI1";
    imp.fPIS_IMP = Currency(3);
    // Has 25 digits and must be cut to the first 20, as the expected C120 shows.
    imp.fNUM_ACDRAW = "1234567890123456789012345";
    // No drawback number is set here. The document type gives "0", and both import amounts left
    // unset print as 0,00.
    C().RegistroC120New().fCOD_DOC_IMP = diImportacao;
    C().RegistroC175New().fCFOP = "5102";
    auto linhas = Grava();
    std::vector<std::string> ordem;
    for (const auto &l : BlocoC(linhas))
        ordem.push_back(Campos(l)[0]);
    EXPECT_EQ(ordem, (std::vector<std::string>{"C001", "C010", "C100", "C110", "C111", "C120", "C120", "C170", "C175",
                                               "C990"}));
    EXPECT_EQ(ComCodigo(linhas, "C110"), std::vector<std::string>{"|C110|INF1|texto|"});
    EXPECT_EQ(ComCodigo(linhas, "C111"), std::vector<std::string>{"|C111|PROC1|9|"});
    // An empty drawback act stays empty: twenty zeros would name an act that does not exist.
    EXPECT_EQ(ComCodigo(linhas, "C120"),
              (std::vector<std::string>{"|C120|1|DI1|3,00|0,00|12345678901234567890|", "|C120|0||0,00|0,00||"}));
    // Both C120 lines count, including the nearly empty one.
    EXPECT_EQ(ComCodigo(linhas, "9900|C120"), std::vector<std::string>{"|9900|C120|2|"});
}

} // namespace
} // namespace EFDContribuicoesTeste
