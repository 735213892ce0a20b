// Item tax groups: ICMS, ST, PIS, COFINS, IPI, ICMSUFDest and the NCM chapter and position of the tax rules.
#include "issuing/unDmNfeImpostos.h"
#include "issuing/tests/DecimalTeste.h"

#include <gtest/gtest.h>

namespace
{

// Checks the NF-e item tax calculations against small amounts worked out by hand. The tax group
// tests pass a value, a discount where the function takes one, and a TTotaisNfe to a Calcula
// function, then compare both the group it fills and the totals it adds to. Totals build up over
// calls, so a test that keeps one TTotaisNfe expects the sum of its calls so far. The interstate
// rate and NCM tests pass plain numbers and need no rule or totals.
Currency C(const char *t)
{
    return Currency::fromText(t);
}

// Sets only the code, the base mode and the own rate. Reductions, margin and ST rate keep their
// defaults until a test assigns them, so a rule straight from here asks for no substitution.
TRegraImpostoNfe regraIcms(const char *cst, const char *picms)
{
    TRegraImpostoNfe r;
    r.codigoIcms = QString::fromLatin1(cst);
    r.modbc = 3;
    r.picms = C(picms);
    return r;
}

} // namespace

TEST(ImpostosNfe, ReducedBaseKeepsTheShareLeftAfterTheReduction)
{
    // CST 20, 60 % reduction, 18 % on 100.00: the base is the 40 % left (Convênio ICMS reductions "em 60 %").
    TRegraImpostoNfe r = regraIcms("20", "18");
    r.predbc = 60;
    TNfe_det_prod_icms icms;
    TTotaisNfe t;
    CalculaIcmsNfe(r, C("100.00"), 0, icms, t);
    EXPECT_EQ(icms.cst, QStringLiteral("20"));
    EXPECT_EQ(icms.vbc.value(), TDecimal::fromText("40.00"));
    EXPECT_EQ(icms.vicms.value(), TDecimal::fromText("7.20"));
    EXPECT_EQ(icms.predbc.value(), TDecimal::fromText("60"));
    // The total takes the reduced base, not the 100.00 of the item.
    EXPECT_EQ(t.vBC, C("40.00"));
    EXPECT_EQ(t.vICMS, C("7.20"));
}

TEST(ImpostosNfe, SubstitutionValueIsLessTheOwnIcms)
{
    // CST 10, 18 %, margin 40 %, ST rate 18 % on 100.00: base 140.00, 25.20 - 18.00 = 7.20.
    TRegraImpostoNfe r = regraIcms("10", "18");
    r.modbcst = 4;
    r.pmvast = 40;
    r.picmsst = 18;
    TNfe_det_prod_icms icms;
    TTotaisNfe t;
    CalculaIcmsNfe(r, C("100.00"), 0, icms, t);
    EXPECT_EQ(icms.vicms.value(), TDecimal::fromText("18.00"));
    EXPECT_EQ(icms.vbcst.value(), TDecimal::fromText("140.00"));
    EXPECT_EQ(icms.vicmsst.value(), TDecimal::fromText("7.20"));
    // vST adds up the net 7.20, not the 25.20 before the own ICMS is taken off.
    EXPECT_EQ(t.vST, C("7.20"));
}

TEST(ImpostosNfe, BasesTakeTheDiscountAndTheStReduction)
{
    // The two reductions are independent: the ST base starts from the 100.00 left after the
    // discount, not from the own base of 90.00 that predbc gives.
    TRegraImpostoNfe r = regraIcms("70", "12");
    r.predbc = 10;
    r.modbcst = 4;
    r.pmvast = 50;
    r.predbcst = 20;
    r.picmsst = 18;
    TNfe_det_prod_icms icms;
    TTotaisNfe t;
    CalculaIcmsNfe(r, C("110.00"), C("10.00"), icms, t);
    // Own: 100 x 0.9 = 90.00, 12 % = 10.80. ST: 100 x 1.5 x 0.8 = 120.00, 18 % = 21.60 - 10.80 = 10.80.
    EXPECT_EQ(icms.vbc.value(), TDecimal::fromText("90.00"));
    EXPECT_EQ(icms.vicms.value(), TDecimal::fromText("10.80"));
    EXPECT_EQ(icms.vbcst.value(), TDecimal::fromText("120.00"));
    EXPECT_EQ(icms.vicmsst.value(), TDecimal::fromText("10.80"));
}

TEST(ImpostosNfe, TotalsAreTheSumOfTheRoundedItemValues)
{
    // 5.58 x 18 % = 1.0044 per item: three items give 1.00 each and a total of 3.00, not 3.01.
    TRegraImpostoNfe r = regraIcms("00", "18");
    // Declared outside the loop so that the three items add to the same totals, while each item
    // gets a fresh group. Rounding only at the end would give 3 x 1.0044 = 3.0132, hence 3.01.
    TTotaisNfe t;
    Currency soma;
    for (int i = 0; i < 3; ++i)
    {
        TNfe_det_prod_icms icms;
        CalculaIcmsNfe(r, C("5.58"), 0, icms, t);
        EXPECT_EQ(icms.vicms.value(), TDecimal::fromText("1.00"));
        soma += icms.vicms.value().arredonda(4);
    }
    EXPECT_EQ(t.vICMS, C("3.00"));
    EXPECT_EQ(t.vICMS, soma);
}

TEST(ImpostosNfe, CodesThatWriteOnlyTheirOwnColumns)
{
    // normal picks the regime, and with it whether the code is expected in cst or in csosn;
    // temBase tells whether the own base must be present, even as zero.
    struct Caso
    {
        const char *nome;
        bool normal;
        const char *codigo;
        const char *picms;
        bool temBase;
    };
    const Caso casos[] = {
        {"CST 00 without rate: base and value 0", true, "00", "0", true},
        {"CST 40 (exempt): no base", true, "40", "18", false},
        {"CSOSN 102: only origin and code", false, "102", "18", false},
        {"CSOSN 900 with modBC: own ICMS", false, "900", "18", true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRegraImpostoNfe r = regraIcms(c.codigo, c.picms);
        r.regimeNormal = c.normal;
        r.orig = 2;
        // These two codes run without a base mode, whereas 900 keeps the 3 from regraIcms and is
        // expected to carry its own base.
        if (QLatin1String(c.codigo) == QLatin1String("102") || QLatin1String(c.codigo) == QLatin1String("40"))
            r.modbc.reset();
        TNfe_det_prod_icms icms;
        TTotaisNfe t;
        CalculaIcmsNfe(r, C("50.00"), 0, icms, t);
        EXPECT_EQ(icms.orig, 2);
        EXPECT_EQ(c.normal ? icms.cst : icms.csosn, QLatin1String(c.codigo));
        // isNull is stricter than isEmpty: the code of the other regime must stay unassigned, and
        // an empty but assigned string would fail.
        EXPECT_TRUE(c.normal ? icms.csosn.isNull() : icms.cst.isNull());
        EXPECT_EQ(icms.vbc.has_value(), c.temBase);
        EXPECT_FALSE(icms.vbcst.has_value());
    }
    // The loop only sees that a base is present. This repeats CST 00 with rate 0 to check the
    // figure: the base is 0, not the 50.00 of the item.
    TRegraImpostoNfe r = regraIcms("00", "0");
    TNfe_det_prod_icms icms;
    TTotaisNfe t;
    CalculaIcmsNfe(r, C("50.00"), 0, icms, t);
    EXPECT_EQ(icms.vbc.value(), TDecimal::fromText("0"));
    EXPECT_EQ(icms.vicms.value(), TDecimal::fromText("0"));
}

TEST(ImpostosNfe, ComplementaryIcmsIsRoundedAfterEachItem)
{
    TRegraImpostoNfe r = regraIcms("00", "18");
    // 2 % of 100.20 is 2.004, rounded to 2.00 per item. Two items give 4.00, while rounding the
    // sum 4.008 would give 4.01.
    r.aliqComplementar = 2;
    TTotaisNfe t;
    TNfe_det_prod_icms a, b;
    CalculaIcmsNfe(r, C("100.20"), 0, a, t);
    EXPECT_EQ(t.vICMSCompl, C("2.00"));
    CalculaIcmsNfe(r, C("100.20"), 0, b, t);
    EXPECT_EQ(t.vICMSCompl, C("4.00"));
    // The rate is carried as it is, not summed: it is still 2 after two items.
    EXPECT_EQ(t.pAliqCompl, C("2"));
}

TEST(ImpostosNfe, PisAndCofinsByTheirCode)
{
    // temValor expects a rate in the ordinary group, temST expects the separate ST groups, and
    // total is the PIS total as text.
    struct Caso
    {
        const char *nome;
        const char *cst;
        bool temValor;
        bool temST;
        const char *total;
    };
    const Caso casos[] = {
        {"01 taxed: rate and value", "01", true, false, "1.65"},
        {"03 by quantity: zeros", "03", false, false, "0"},
        {"05 substitution: figures in the ST group, no total", "05", false, true, "0"},
        {"06 zero rate: only the code", "06", false, false, "0"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRegraImpostoNfe r;
        r.cstPis = r.cstCofins = QLatin1String(c.cst);
        // The two rates differ, so a figure taken from the wrong tax shows up at once on a base of
        // 100.00.
        r.ppis = C("1.65");
        r.pcofins = C("7.60");
        TTotaisNfe t;
        TNfe_det_prod_pis pis;
        std::optional<TNfe_det_prod_pisst> pisst;
        CalculaPisNfe(r, C("100.00"), 0, pis, pisst, t);
        TNfe_det_prod_cofins cofins;
        std::optional<TNfe_det_prod_cofinsst> cofinsst;
        CalculaCofinsNfe(r, C("100.00"), 0, cofins, cofinsst, t);
        EXPECT_EQ(pis.cst, QLatin1String(c.cst));
        // Without temValor the rate must be absent, not zero.
        EXPECT_EQ(pis.ppis.has_value(), c.temValor);
        EXPECT_EQ(pisst.has_value(), c.temST);
        EXPECT_EQ(cofinsst.has_value(), c.temST);
        // For 05 the 1.65 stands in pisst alone and the total stays 0.
        EXPECT_EQ(t.vPIS, C(c.total));
        if (c.temValor)
        {
            EXPECT_EQ(cofins.vcofins.value(), TDecimal::fromText("7.60"));
        }
        if (c.temST)
        {
            EXPECT_EQ(pisst->vpis.value(), TDecimal::fromText("1.65"));
            EXPECT_EQ(cofinsst->vcofins.value(), TDecimal::fromText("7.60"));
        }
    }
}

TEST(ImpostosNfe, IpiOnlyWithItsCodeAndFrameworkForSuspension)
{
    TRegraImpostoNfe r;
    TTotaisNfe t;
    // A rule without an IPI code gives no group at all.
    EXPECT_FALSE(CalculaIpiNfe(r, C("100.00"), 0, t).has_value());
    r.cstIpi = QStringLiteral("54");
    r.pipi = C("10");
    const auto suspenso = CalculaIpiNfe(r, C("100.00"), 0, t);
    ASSERT_TRUE(suspenso.has_value());
    // The rule sets no framework code, so 001 comes from the calculation. The rate of 10 is
    // ignored for this code and no base is written.
    EXPECT_EQ(suspenso->cenq, QStringLiteral("001"));
    EXPECT_FALSE(suspenso->vbc.has_value());
    r.cstIpi = QStringLiteral("50");
    // The discount comes off first: 100.00 - 20.00 = 80.00, and 10 % of it is 8.00.
    const auto tributado = CalculaIpiNfe(r, C("100.00"), C("20.00"), t);
    EXPECT_EQ(tributado->vipi.value(), TDecimal::fromText("8.00"));
    // The same totals went through the two earlier calls, so 8.00 also shows that those added
    // nothing.
    EXPECT_EQ(t.vIPI, C("8.00"));
    EXPECT_EQ(t.vNF(), C("8.00")) << "vNF carries the IPI";
}

TEST(ImpostosNfe, InterstateRateBySenateResolutions)
{
    // origem and destino are the numeric state codes, orig is the origin of the goods, and
    // aliquota is the expected percentage.
    struct Caso
    {
        const char *nome;
        int origem, destino, orig;
        int aliquota;
    };
    const Caso casos[] = {
        {"SP to BA: South/Southeast to Northeast", 35, 29, 0, 7},
        {"PR to ES: Espirito Santo takes 7 %", 41, 32, 0, 7},
        {"ES to BA: Espirito Santo as origin takes 12 %", 32, 29, 0, 12},
        {"SP to RJ: within the Southeast", 35, 33, 0, 12},
        {"GO to SP", 52, 35, 0, 12},
        {"SP to BA, imported goods (origin 1)", 35, 29, 1, 4},
        {"MT to SP, imported with more than 40 % content (origin 8)", 51, 35, 8, 4},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The origin of the goods outranks the route: SP to BA gives 7 with orig 0 but 4 with orig
        // 1.
        EXPECT_EQ(AliquotaInterestadualNfe(c.origem, c.destino, c.orig), Currency(c.aliquota));
    }
}

TEST(ImpostosNfe, DestinationGroupOnlyForInterstateSalesToNonContributors)
{
    // Shared by all calls below. The two refused ones must leave it untouched, or the 6.00
    // expected after the third would not match.
    TTotaisNfe t;
    EXPECT_FALSE(CalculaIcmsUfDestNfe(1, 9, 35, 35, 0, 100, 18, 0, 100, t).has_value()) << "internal sale";
    EXPECT_FALSE(CalculaIcmsUfDestNfe(2, 1, 35, 29, 0, 100, 18, 0, 100, t).has_value()) << "contributor";
    // From PR (12 %) to SC: 18 - 12 = 6 % of 100.00, all to the destination from 2019 on; poverty fund 2 %.
    const auto g = CalculaIcmsUfDestNfe(2, 9, 41, 42, 0, C("100.00"), 18, 2, 100, t);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->pICMSInter.value(), TDecimal::fromText("12"));
    EXPECT_EQ(g->vICMSUFDest.value(), TDecimal::fromText("6.00"));
    // With the whole share at the destination, the origin's part is written as 0 rather than left
    // out.
    EXPECT_EQ(g->vICMSUFRemet.value(), TDecimal::fromText("0"));
    EXPECT_EQ(g->vFCPUFDest.value(), TDecimal::fromText("2.00"));
    EXPECT_EQ(t.vICMSUFDest, C("6.00"));
    // SP to BA at 7 %: 18 - 7 = 11 %.
    const auto n = CalculaIcmsUfDestNfe(2, 9, 35, 29, 0, C("100.00"), 18, 0, 100, t);
    EXPECT_EQ(n->vICMSUFDest.value(), TDecimal::fromText("11.00"));
}

TEST(ImpostosNfe, NcmChapterAndPositionOfTheRules)
{
    EXPECT_EQ(CapituloNcm(84713012), 84);
    // The position is the number without its last four digits: 84713012 gives 8471.
    EXPECT_EQ(PosicaoNcm(84713012), 8471);
    EXPECT_EQ(CapituloNcm(1012100), 1) << "chapter 01 has seven digits as a number";
    // The lost leading zero does not shift the result, since digits are dropped from the right:
    // 1012100 gives 101, which stands for 0101.
    EXPECT_EQ(PosicaoNcm(1012100), 101);
}
