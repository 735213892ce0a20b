// EFD-Contribuições block F: other operations, the regime and date rules, and the process registers held.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

// Shares the block shortcut and the opening rows among the tests. What a test adds afterwards is
// listed under the F010 made last, and Grava turns the whole tree into lines.
class EFDContribuicoesBlocoF : public EFDContribuicoesFixture
{
protected:
    TBloco_F &F() { return Sped.Bloco_F(); }
    // Opens the block as having data and adds one establishment whose CNPJ passes the check, so
    // that tests expecting no failures are not disturbed by it.
    void Estabelecimento()
    {
        F().RegistroF001New().fIND_MOV = imComDados;
        F().RegistroF010New().fCNPJ = "11222333000181";
    }
};

TEST_F(EFDContribuicoesBlocoF, OtherOperationsLine)
{
    Periodo(2019, 6);
    Estabelecimento();
    TRegistroF100 &o = F().RegistroF100New();
    o.fIND_OPER = indRepReceitaAuferida;
    o.fDT_OPER = EncodeDate(2019, 6, 20);
    o.fVL_OPER = Currency(1000);
    o.fVL_BC_PIS = Currency(1000);
    // The text is read with a dot, and the file writes a comma and four decimals: "1,6500".
    o.fALIQ_PIS = Currency::fromText("1.65");
    o.fNAT_BC_CRED = bccAluguelPredios;
    o.fIND_ORIG_CRED = opcVazio;
    TRegistroF150 &e = F().RegistroF150New();
    e.fEST_IMP = Currency::fromText("5.37"); // the part without credit keeps its cents
    TRegistroF600 &w = F().RegistroF600New();
    w.fIND_NAT_RET = indOutrasRetencoes;
    // 9 comes out as an empty field at index 6 and raises no failure.
    w.fIND_NAT_REC = 9;
    auto linhas = Grava();
    // Bases and rates have four decimals, the other amounts two. The PIS amount is written as
    // held: 0,00, not the 16,50 that 1000 at 1.65% would give. An unset tax situation comes out as
    // 01.
    EXPECT_EQ(
        ComCodigo(linhas, "F100"),
        std::vector<std::string>{"|F100|1|||20062019|1000,00|01|1000,0000|1,6500|0,00|01|0,0000|0,0000|0,00|05|||||"});
    EXPECT_EQ(Campos(ComCodigo(linhas, "F150").at(0)).at(3), "5,37");
    EXPECT_EQ(Campos(ComCodigo(linhas, "F600").at(0)).at(1), "99");
    EXPECT_EQ(Campos(ComCodigo(linhas, "F600").at(0)).at(6), "");
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(EFDContribuicoesBlocoF, RealEstateCostsOnlyOutsideThePurelyCumulativeRegime)
{
    // F205 is the number of lines expected: none under the purely cumulative regime, one when both
    // regimes apply.
    struct Caso
    {
        const char *Nome;
        TZOVaCodIncTrib Regime;
        size_t F205;
    } casos[] = {{"cumulativo", codEscrOpIncCumulativo, 0}, {"ambos", codEscrOpIncAmbos, 1}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Nome);
        Periodo(2019, 6);
        // The regime is held in block 0, so a register there decides what block F writes.
        Sped.Bloco_0().Registro0110New().fCOD_INC_TRIB = c.Regime;
        Estabelecimento();
        F().RegistroF200New().fIND_OPER = "01";
        F().RegistroF205New().fVL_BC_CUS_INC = Currency(10);
        F().RegistroF210New();
        auto linhas = Grava();
        EXPECT_EQ(ComCodigo(linhas, "F205").size(), c.F205);
        // F210 does not follow the regime: it is written even when F205 is left out.
        EXPECT_EQ(ComCodigo(linhas, "F210").size(), 1u);
        const auto erros = Falhas();
        // Leaving F205 out is silent, although the test did fill one.
        EXPECT_TRUE(erros.empty()) << erros.front();
    }
}

TEST_F(EFDContribuicoesBlocoF, PresumedProfitRevenuesFrom2012)
{
    // January 2011 and January 2012 stand on either side of the limit. F500 and F510 appear only
    // in the second, F560 in both.
    struct Caso
    {
        int Ano;
        size_t F500;
    } casos[] = {{2011, 0}, {2012, 1}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Ano);
        Periodo(c.Ano, 1, c.Ano == 2011 ? vlVersao101 : vlVersao200);
        Estabelecimento();
        F().RegistroF500New().fVL_REC_CAIXA = Currency(100);
        F().RegistroF510New();
        F().RegistroF560New();
        auto linhas = Grava();
        EXPECT_EQ(ComCodigo(linhas, "F500").size(), c.F500);
        EXPECT_EQ(ComCodigo(linhas, "F510").size(), c.F500);
        EXPECT_EQ(ComCodigo(linhas, "F560").size(), 1u);
        // There is no F500 or F510 line in 2011, and at(0) on an empty list would throw.
        if (c.F500)
        {
            // The same unset field is written differently by register: "0000" in F510, empty in
            // F500 and F560.
            EXPECT_EQ(Campos(ComCodigo(linhas, "F510").at(0)).at(13), "0000");
            EXPECT_EQ(Campos(ComCodigo(linhas, "F500").at(0)).at(13), "");
        }
        EXPECT_EQ(Campos(ComCodigo(linhas, "F560").at(0)).at(13), "");
    }
}

// F509 and F569 are accepted into the tree but only reported, not written; F559 is written
// normally.
TEST_F(EFDContribuicoesBlocoF, ProcessReferencesNotProducedAreReported)
{
    Periodo(2019, 6);
    Estabelecimento();
    F().RegistroF500New();
    F().RegistroF509New().fNUM_PROC = "123";
    F().RegistroF560New();
    F().RegistroF569New().fNUM_PROC = "456";
    F().RegistroF550New();
    F().RegistroF559New().fNUM_PROC = "789";
    auto linhas = Grava();
    EXPECT_TRUE(Reportado("F509"));
    EXPECT_TRUE(Reportado("F569"));
    // No F519 was made, so none may be reported: the notice depends on a register being held.
    EXPECT_FALSE(Reportado("F519"));
    EXPECT_TRUE(ComCodigo(linhas, "F509").empty());
    // The process number is padded to twenty digits, and the origin, left unset, comes out as 1.
    EXPECT_EQ(ComCodigo(linhas, "F559"), std::vector<std::string>{"|F559|00000000000000000789|1|"});
    const auto erros = Falhas();
    // Holding back a reference is reported without counting as a failure.
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(EFDContribuicoesBlocoF, EstablishmentListsInOrder)
{
    Periodo(2019, 6);
    F().RegistroF001New().fIND_MOV = imComDados;
    // Fails the CNPJ check but is still written, padded with zeros to fourteen digits.
    F().RegistroF010New().fCNPJ = "123";
    F().RegistroF100New().fNAT_BC_CRED = bccAqBensRevenda;
    // Must come before the second F100: it goes under the F100 made last, which gives the order
    // F100, F111, F100 below.
    F().RegistroF111New() = {"987", opJusticaFederal};
    F().RegistroF100New();
    TRegistroF120 &dep = F().RegistroF120New();
    dep.fALIQ_PIS = Currency::fromText("1.65");
    F().RegistroF129New();
    F().RegistroF130New();
    F().RegistroF139New();
    F().RegistroF150New();
    F().RegistroF200New();
    F().RegistroF211New();
    F().RegistroF525New();
    F().RegistroF600New();
    F().RegistroF700New();
    F().RegistroF800New().fCOD_CRED = ccREOutros;
    auto linhas = Grava();
    EXPECT_TRUE(Reportado("(F-010) ESTABELECIMENTO: O CNPJ \"123\" digitado é inválido!"));
    std::vector<std::string> ordem;
    // Looks only at the start of the line, so the 9900 totals that mention F registers are left
    // out.
    for (const auto &l : linhas)
        if (l.rfind("|F", 0) == 0)
            ordem.push_back(Campos(l)[0]);
    // F205 is in the list although the test makes none: F200 brings its own.
    EXPECT_EQ(ordem,
              (std::vector<std::string>{"F001", "F010", "F100", "F111", "F100", "F120", "F129", "F130", "F139", "F150",
                                        "F200", "F205", "F211", "F525", "F600", "F700", "F800", "F990"}));
    EXPECT_EQ(ComCodigo(linhas, "F010"), std::vector<std::string>{"|F010|00000000000123|"});
    EXPECT_EQ(ComCodigo(linhas, "F111"), std::vector<std::string>{"|F111|987|1|"});
    auto f100 = ComCodigo(linhas, "F100");
    ASSERT_EQ(f100.size(), 2u);
    EXPECT_EQ(Campos(f100[0]).at(14), "01");
    EXPECT_EQ(Campos(f100[1]).at(14), "");
    EXPECT_EQ(Campos(ComCodigo(linhas, "F120").at(0)).at(9), "1,6500");
    EXPECT_EQ(Campos(ComCodigo(linhas, "F800").at(0)).at(5), "399");
    // Counts F001 and F990 too, and so equals the eighteen codes listed above.
    EXPECT_EQ(ComCodigo(linhas, "F990"), std::vector<std::string>{"|F990|18|"});
}

} // namespace
} // namespace EFDContribuicoesTeste
