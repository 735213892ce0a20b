// EFD-Contribuições block C: fiscal-printer details with their before-write handlers, SAT consolidations.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

// Builds a fiscal printer with its daily reduction and item details, so the tests can compare the
// lines written with and without a before-write handler.
class EFDContribuicoesBlocoCEventos : public EFDContribuicoesFixture
{
protected:
    TBloco_C &C() { return Sped.Bloco_C(); }
    void Estabelecimento()
    {
        C().RegistroC001New().fIND_MOV = imComDados;
        C().RegistroC010New().fCNPJ = "11222333000181";
    }
    // Adds one C400 with one C405. The numbers are shorter than their fields, so the output shows
    // the padding: 12 gives "012", 7 gives "007" and 345 gives "000345". Calling it again starts a
    // new parent for the items that follow.
    void Impressora()
    {
        TRegistroC400 &p = C().RegistroC400New();
        p.fCOD_MOD = "2D";
        p.fECF_MOD = "MP-4000";
        p.fECF_FAB = "BE0123";
        p.fECF_CX = 12;
        TRegistroC405 &z = C().RegistroC405New();
        z.fDT_DOC = EncodeDate(2019, 6, 3);
        z.fCRO = 7;
        z.fCRZ = 345;
        z.fNUM_COO_FIN = 9876;
        z.fGT_FIN = Currency(100000);
        z.fVL_BRT = Currency(1500);
    }
    // Adds a C481 under the latest printer. Only base and rate vary; the other values are explicit
    // zeros, so an empty base or rate in the output comes from a null argument or from a handler
    // flag. Call Impressora first.
    TRegistroC481 &Item(TVariantSPED Base, TVariantSPED Aliquota)
    {
        TRegistroC481 &r = C().RegistroC481New();
        r.fCST_PIS = stpisValorAliquotaNormal;
        r.fVL_ITEM = Currency(1500);
        r.fVL_BC_PIS = Base;
        r.fALIQ_PIS = Aliquota;
        r.fQUANT_BC_PIS = 0.0;
        r.fALIQ_PIS_QUANT = 0.0;
        r.fVL_PIS = Currency(0);
        r.fCOD_ITEM = "A1";
        return r;
    }
};

// With no handler set, the value alone decides: the zero base prints "0,00" and the null rate
// leaves its field empty.
TEST_F(EFDContribuicoesBlocoCEventos, WithoutHandlerValuesAreVariants)
{
    Periodo(2019, 6);
    Estabelecimento();
    Impressora();
    Item(Currency(0), TVariantSPED());
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "C400"), std::vector<std::string>{"|C400|2D|MP-4000|BE0123|012|"});
    EXPECT_EQ(ComCodigo(linhas, "C405"),
              std::vector<std::string>{"|C405|03062019|007|000345|009876|100000,00|1500,00|"});
    EXPECT_EQ(ComCodigo(linhas, "C481"), std::vector<std::string>{"|C481|01|1500,00|0,00||0,000|0,0000|0,00|A1||"});
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// The flags start False for each list and keep what the handler left along it.
TEST_F(EFDContribuicoesBlocoCEventos, HandlerFlagsLiveAlongOneList)
{
    Periodo(2019, 6);
    std::vector<bool> vistos;
    int chamadas = 0;
    // The lambda holds vistos and chamadas by reference. Both are locals of the test and outlive
    // the writing in Grava, which is when the handler runs.
    Sped.EventsBloco_C().SetOnBeforeWriteRegistroC481(
        [&](const TRegistroC481 &, bool &base, bool &, bool &, bool &, bool &) {
            // Records the flag as it arrives, before this call may change it, so vistos shows what
            // the previous call left behind.
            vistos.push_back(base);
            // Only the first call raises the flag. If later items still see it raised, it was kept
            // by the list and not set again.
            if (chamadas++ == 0)
                base = true;
        });
    // A handler set through the events object must also show on the block itself.
    EXPECT_TRUE(bool(Sped.Bloco_C().OnBeforeWriteRegistroC481));
    Estabelecimento();
    Impressora();
    Item(Currency(0), Currency(0));
    Item(Currency(0), TVariantSPED()); // null: an empty field, the file goes on
    // A second printer brings a second C481 list. The item after it must find the flag lowered
    // again.
    Impressora();
    Item(Currency(0), Currency(0));
    auto linhas = Grava();
    EXPECT_EQ(vistos, (std::vector<bool>{false, true, false}));
    // First item: the zero base is blanked by the flag. Second: the base is blanked by the flag it
    // inherited, and the rate is empty because it is null. Third, in a new list: both zeros are
    // printed.
    EXPECT_EQ(ComCodigo(linhas, "C481"),
              (std::vector<std::string>{"|C481|01|1500,00||0,0000|0,000|0,0000|0,00|A1||",
                                        "|C481|01|1500,00|||0,000|0,0000|0,00|A1||",
                                        "|C481|01|1500,00|0,00|0,0000|0,000|0,0000|0,00|A1||"}));
}

// Checks the field order of the period details, where item, CST and CFOP come ahead of the
// amounts, and a C495 handler that blanks the two quantity fields.
TEST_F(EFDContribuicoesBlocoCEventos, PeriodDetailCarriesItemAndCfopFirst)
{
    Periodo(2019, 6);
    bool chamado = false;
    // The chained assignment notes the call and raises the flags for the quantity and its rate in
    // one step. The remaining flags keep their value.
    Sped.EventsBloco_C().SetOnBeforeWriteRegistroC495(
        [&](const TRegistroC495 &, bool &, bool &, bool &q, bool &a, bool &) { chamado = q = a = true; });
    Estabelecimento();
    TRegistroC490 &p = C().RegistroC490New();
    p.fDT_DOC_INI = EncodeDate(2019, 6, 1);
    p.fDT_DOC_FIN = EncodeDate(2019, 6, 30);
    p.fCOD_MOD = "2D";
    TRegistroC491 &pis = C().RegistroC491New();
    pis.fCOD_ITEM = "A1";
    pis.fCFOP = 5102;
    pis.fCST_PIS = stpisAliquotaZero;
    TRegistroC495 &cof = C().RegistroC495New();
    cof.fCOD_ITEM = "A1";
    cof.fCST_COFINS = stcofinsAliquotaZero;
    cof.fVL_BC_COFINS = Currency(10);
    // Explicit zeros, which would print without the handler. Their empty fields in C495 therefore
    // prove that the flags worked.
    cof.fQUANT_BC_COFINS = 0.0;
    cof.fALIQ_COFINS_QUANT = 0.0;
    cof.fVL_COFINS = Currency(0);
    auto linhas = Grava();
    EXPECT_TRUE(chamado);
    EXPECT_EQ(ComCodigo(linhas, "C491"), std::vector<std::string>{"|C491|A1|06|5102|0,00|||||||"});
    // The base keeps 10,00. Of the three empty fields after it, the first is the rate, left null,
    // and the other two are blanked by the handler. The unset CFOP prints "0000".
    EXPECT_EQ(ComCodigo(linhas, "C495"), std::vector<std::string>{"|C495|A1|06|0000|0,00|10,00||||0,00||"});
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// The same SAT consolidation is dropped in April 2015 and written in May 2015.
TEST_F(EFDContribuicoesBlocoCEventos, SatConsolidationFromMay2015)
{
    struct Caso
    {
        int Mes;
        size_t Linhas;
    } casos[] = {{4, 0}, {5, 1}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Mes);
        // The layout is the same in both rounds, so only the month can make the difference.
        Periodo(2015, c.Mes, vlVersao202);
        Estabelecimento();
        TRegistroC860 &s = C().RegistroC860New();
        s.fCOD_MOD = "59";
        s.fNR_SAT = 900001234;
        s.fDT_DOC = EncodeDate(2015, c.Mes, 2);
        // Both document numbers are padded to six digits: 1 gives "000001" and 50 gives "000050".
        s.fDOC_INI = 1;
        s.fDOC_FIM = 50;
        TRegistroC870 &i = C().RegistroC870New();
        i.fCOD_ITEM = "A1";
        i.fCFOP = "5405";
        i.fVL_ITEM = Currency(90);
        i.fCST_PIS = stpisValorAliquotaPorST;
        i.fALIQ_PIS = Currency(0);
        i.fCST_COFINS = stcofinsValorAliquotaNormal;
        i.fALIQ_COFINS = Currency(0); // VL_DESC, bases and values left null
        auto linhas = Grava();
        EXPECT_EQ(ComCodigo(linhas, "C860").size(), c.Linhas);
        EXPECT_EQ(ComCodigo(linhas, "C870").size(), c.Linhas);
        // In April both lists are empty and at(0) would throw, so the text is compared only when
        // lines are expected.
        if (c.Linhas)
        {
            EXPECT_EQ(ComCodigo(linhas, "C860").at(0), "|C860|59|900001234|02052015|000001|000050|");
            // Both rates are zero, but the CST decides: under 05 the PIS rate is left empty, under
            // 01 the COFINS rate prints "0,0000".
            EXPECT_EQ(ComCodigo(linhas, "C870").at(0), "|C870|A1|5405|90,00||05||||01||0,0000|||");
        }
        // Runs in both months, so the file must also pass the check when the SAT records are left
        // out.
        EXPECT_TRUE(Verifica(LeLinhas(NomeFinal())).empty());
    }
}

} // namespace
} // namespace EFDContribuicoesTeste
