// EFD-Contribuições block M: the contributions by layout and the revenues without contribution.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

using EFDContribuicoesBlocoM = EFDContribuicoesFixture;

// M200 and M600 are written even when nobody fills them, as long as the block is declared to have
// data. With M001 and M990 that gives the four lines M990 counts.
TEST_F(EFDContribuicoesBlocoM, EmptyBlockWithDataHoldsM200AndM600)
{
    Periodo(2019, 6);
    Sped.Bloco_M().RegistroM001New().fIND_MOV = imComDados;
    auto linhas = Grava();
    // Twelve amounts, shared by both registers because their lines differ only in the code.
    const std::string zeros = "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|";
    EXPECT_EQ(ComCodigo(linhas, "M200"), std::vector<std::string>{"|M200|" + zeros});
    EXPECT_EQ(ComCodigo(linhas, "M600"), std::vector<std::string>{"|M600|" + zeros});
    EXPECT_EQ(ComCodigo(linhas, "M990"), std::vector<std::string>{"|M990|4|"});
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

// M210 and M610 grow from 13 to 16 fields between layouts 202 and 310. The number of fields
// depends on the layout alone, so M610 is given only its contribution code.
TEST_F(EFDContribuicoesBlocoM, ContributionFieldsFollowTheLayout)
{
    struct Caso
    {
        TZOVaCodVer Versao;
        size_t Campos;
    } casos[] = {{vlVersao202, 13}, {vlVersao310, 16}, {vlVersao320, 16}}; // REG included
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(CodVerToStr(c.Versao));
        // The period is June 2019 in every case, which leaves the layout as the only thing that
        // varies.
        Periodo(2019, 6, c.Versao);
        TBloco_M &m = Sped.Bloco_M();
        m.RegistroM001New().fIND_MOV = imComDados;
        TRegistroM210 &p = m.RegistroM210New();
        p.fCOD_CONT = ccAcumAliqBasica;
        p.fVL_REC_BRT = p.fVL_BC_CONT = Currency(1000);
        p.fALIQ_PIS = Currency::fromText("0.65");
        // 1000 at 0.65% is 6.5. The test supplies the result itself.
        p.fVL_CONT_APUR = p.fVL_CONT_PER = Currency::fromText("6.5");
        m.RegistroM610New().fCOD_CONT = ccAcumAliqBasica;
        auto linhas = Grava();
        auto m210 = ComCodigo(linhas, "M210");
        // The lines below read m210[0], so a missing or repeated M210 ends the test here.
        ASSERT_EQ(m210.size(), 1u);
        EXPECT_EQ(Campos(m210[0]).size(), c.Campos);
        EXPECT_EQ(Campos(m210[0]).at(1), "51");
        EXPECT_EQ(Campos(ComCodigo(linhas, "M610").at(0)).size(), c.Campos);
        const auto erros = Falhas();
        EXPECT_TRUE(erros.empty()) << erros.front();
    }
}

TEST_F(EFDContribuicoesBlocoM, RevenuesWithoutContributionAndTheirLookups)
{
    Periodo(2019, 6);
    TBloco_M &m = Sped.Bloco_M();
    m.RegistroM001New().fIND_MOV = imComDados;
    TRegistroM400 &r = m.RegistroM400New();
    r.fCST_PIS = stpisMonofaticaAliquotaZero;
    r.fVL_TOT_REC = Currency(300);
    r.fCOD_CTA = "3.1.1";
    // Goes under the M400 just made, which is why the lookup further down is asked of r and not of
    // the block.
    TRegistroM410 &n = m.RegistroM410New();
    n.fNAT_REC = "201";
    n.fVL_REC = Currency(300);
    TRegistroM800 &k = m.RegistroM800New();
    k.fCST_COFINS = stcofinsMonofaticaAliquotaZero;
    k.fVL_TOT_REC = Currency(300);
    m.RegistroM810New().fNAT_REC = "201";

    // The lookups return the address of the row held in the tree, not a copy, so a caller can go
    // on adding to it.
    EXPECT_EQ(m.RegistroM001().LocalizaRegistroM400(stpisMonofaticaAliquotaZero, "3.1.1", ""), &r);
    // All the keys must match: the situation and the account are right here, but "x" differs from
    // the empty third key, and the answer is null.
    EXPECT_EQ(m.RegistroM001().LocalizaRegistroM400(stpisMonofaticaAliquotaZero, "3.1.1", "x"), nullptr);
    // An account that was left unset is found with an empty text.
    EXPECT_EQ(m.RegistroM001().LocalizaRegistroM800(stcofinsMonofaticaAliquotaZero, "", ""), &k);
    EXPECT_EQ(r.LocalizaRegistroM410("201", "", ""), &n);
    EXPECT_EQ(r.LocalizaRegistroM410("202", "", ""), nullptr);

    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "M400"), std::vector<std::string>{"|M400|04|300,00|3.1.1||"});
    EXPECT_EQ(ComCodigo(linhas, "M410"), std::vector<std::string>{"|M410|201|300,00|||"});
    EXPECT_EQ(ComCodigo(linhas, "M800"), std::vector<std::string>{"|M800|04|300,00|||"});
    // The amount was not set in M810 and is written as 0,00, not as an empty field.
    EXPECT_EQ(ComCodigo(linhas, "M810"), std::vector<std::string>{"|M810|201|0,00|||"});
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

// M211 and M611 depend on the legal nature of the company, M350 on the payroll not being zero. The
// two cases change both at once.
TEST_F(EFDContribuicoesBlocoM, CooperativeBaseAndPayrollOnlyWhenTheyApply)
{
    struct Caso
    {
        const char *Nome;
        TZOVaIndNatPJ Natureza;
        int Folha;
        // The number of lines expected for each register.
        size_t M211, M611, M350;
    } casos[] = {
        {"cooperativa com folha", indNatPJSocCooperativa, 5000, 1, 1, 1},
        {"empresa sem folha", indNatPJSocEmpresariaGeral, 0, 0, 0, 0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Nome);
        Periodo(2019, 6);
        // The legal nature is read from block 0, so it has to be set there before the file is
        // written.
        Sped.Bloco_0().Registro0000New().fIND_NAT_PJ = c.Natureza;
        TBloco_M &m = Sped.Bloco_M();
        m.RegistroM001New().fIND_MOV = imComDados;
        m.RegistroM210New();
        // Filled in both cases, but for the ordinary company it must not reach the file.
        m.RegistroM211New().fIND_TIP_COOP = itcOutras;
        // No M611 is made here, yet the cooperative gets one: M610 brings it along.
        m.RegistroM610New();
        // With a payroll of zero the register exists in the tree and is left out of the file.
        m.RegistroM350New().fVL_TOT_FOL = Currency(c.Folha);
        auto linhas = Grava();
        EXPECT_EQ(ComCodigo(linhas, "M211").size(), c.M211);
        EXPECT_EQ(ComCodigo(linhas, "M611").size(), c.M611);
        EXPECT_EQ(ComCodigo(linhas, "M350").size(), c.M350);
        // For the ordinary company the list is empty and at(0) would throw.
        if (c.M211)
        {
            EXPECT_EQ(ComCodigo(linhas, "M211").at(0), "|M211|99|0,00|0,00|0,00|0,00|");
        }
    }
}

// Each row is followed by everything under it before its next sibling, so the first M100 shows its
// M105, M110 and M115 before the second M100 begins.
TEST_F(EFDContribuicoesBlocoM, CreditTreeIsWrittenDepthFirst)
{
    Periodo(2019, 6);
    TBloco_M &m = Sped.Bloco_M();
    m.RegistroM001New().fIND_MOV = imComDados;
    m.RegistroM100New().fCOD_CRED = "101";
    m.RegistroM105New().fNAT_BC_CRED = bccAqBensRevenda;
    TRegistroM110 &aj = m.RegistroM110New();
    aj.fIND_AJ = indAjAcressimo;
    aj.fCOD_AJ = codAjEstorno;
    m.RegistroM115New().fDET_VALOR_AJ = Currency(10);
    // From here on new children would go to this M100. It receives none, which shows that the
    // earlier ones stayed with the first.
    m.RegistroM100New().fCOD_CRED = "102";
    m.RegistroM210New();
    m.RegistroM220New().fVL_AJ = Currency(3);
    m.RegistroM225New().fCST_PIS = stpisOutrasOperacoes;
    m.RegistroM300New().fNAT_CRED_DESC = ncdPresAgroindustria;
    auto linhas = Grava();
    std::string ordem;
    // Collects the four letters of each code after the leading bar, in file order, as one text
    // that is easy to compare.
    for (const auto &l : linhas)
        if (l.rfind("|M", 0) == 0)
            ordem += l.substr(1, 4) + " ";
    // M200 and M600 appear without being made by the test: M200 comes just before M210, M600 after
    // M300.
    EXPECT_EQ(ordem, "M001 M100 M105 M110 M115 M100 M200 M210 M220 M225 M300 M600 M990 ");
    // The adjustment keeps its own amount, 0,00: the 10 in the M115 detail is not added up into
    // it.
    EXPECT_EQ(ComCodigo(linhas, "M110").at(0), "|M110|1|0,00|06||||");
    EXPECT_EQ(Campos(ComCodigo(linhas, "M105").at(0)).at(1), "01");
    EXPECT_EQ(Campos(ComCodigo(linhas, "M225").at(0)).at(2), "99");
    EXPECT_EQ(Campos(ComCodigo(linhas, "M300").at(0)).at(3), "04");
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// M001 is not opened with data here, so it is written with indicator 1 and the M400 already filled
// is dropped.
TEST_F(EFDContribuicoesBlocoM, WithoutDataTheTreeIsIgnored)
{
    Periodo(2019, 6);
    Sped.Bloco_M().RegistroM400New().fVL_TOT_REC = Currency(1);
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "M001"), std::vector<std::string>{"|M001|1|"});
    EXPECT_TRUE(ComCodigo(linhas, "M400").empty());
}

// An M400 can be made before M001, as the test above does, but M410 and M810 do not create a
// missing parent: they throw.
TEST_F(EFDContribuicoesBlocoM, ListCreatorsNeedTheirParent)
{
    EXPECT_THROW(Sped.Bloco_M().RegistroM410New(), std::out_of_range);
    EXPECT_THROW(Sped.Bloco_M().RegistroM810New(), std::out_of_range);
}

TEST_F(EFDContribuicoesBlocoM, EachRegisterCountsTheLinesItWrote)
{
    Periodo(2019, 6);
    // Begins the generation by hand, as WriteBloco_M is called directly and the counters have to
    // be read before Grava.
    Sped.IniciaGeracao();
    Sped.Bloco_0().Registro0000New().fIND_NAT_PJ = indNatPJSocCooperativa; // M211 and M611 are written
    TBloco_M &m = Sped.Bloco_M();
    m.RegistroM001New().fIND_MOV = imComDados;
    // Two M100 with two M105 each; one of every other register.
    for (int i = 0; i < 2; ++i)
    {
        // Different credit codes keep the two rows distinct. Each gets two M105, hence 2 and 4
        // expected below.
        m.RegistroM100New().fCOD_CRED = i == 0 ? "101" : "102";
        m.RegistroM105New().fNAT_BC_CRED = bccAqBensRevenda;
        m.RegistroM105New().fNAT_BC_CRED = bccAqBensRevenda;
    }
    // Hangs under the second M100, the last one made in the loop.
    m.RegistroM110New().fCOD_AJ = codAjEstorno;
    m.RegistroM115New().fDET_VALOR_AJ = Currency(1);
    m.RegistroM205New().fNUM_CAMPO = "12";
    m.RegistroM210New();
    m.RegistroM211New().fIND_TIP_COOP = itcOutras;
    m.RegistroM215New();
    m.RegistroM220New().fVL_AJ = Currency(3);
    m.RegistroM225New().fCST_PIS = stpisOutrasOperacoes;
    m.RegistroM230New();
    m.RegistroM300New().fNAT_CRED_DESC = ncdPresAgroindustria;
    m.RegistroM350New().fVL_TOT_FOL = Currency(100);
    m.RegistroM400New().fCST_PIS = stpisMonofaticaAliquotaZero;
    m.RegistroM410New().fNAT_REC = "201";
    // From here the COFINS registers repeat the shape of the PIS ones above: M500 stands for M100,
    // M610 for M210, M800 for M400.
    m.RegistroM500New().fCOD_CRED = "101";
    m.RegistroM505New().fNAT_BC_CRED = bccAqBensRevenda;
    m.RegistroM510New().fCOD_AJ = codAjEstorno;
    m.RegistroM515New().fDET_VALOR_AJ = Currency(1);
    m.RegistroM605New().fNUM_CAMPO = "12";
    m.RegistroM610New();
    m.RegistroM611New().fIND_TIP_COOP = itcOutras;
    m.RegistroM615New();
    m.RegistroM620New().fVL_AJ = Currency(3);
    m.RegistroM625New().fCST_COFINS = stcofinsOutrasOperacoes;
    m.RegistroM630New();
    m.RegistroM700New();
    m.RegistroM800New().fCST_COFINS = stcofinsMonofaticaAliquotaZero;
    m.RegistroM810New().fNAT_REC = "201";
    // Writes the block and leaves the counters filled for the checks that follow.
    Sped.WriteBloco_M();
    using Contador = int (TBloco_M::*)() const;
    // Pairs each code with its counter so that one loop checks them all. M200 and M600 are listed
    // although no line above makes them directly.
    const std::pair<const char *, Contador> contadores[] = {
        {"M100", &TBloco_M::RegistroM100Count}, {"M105", &TBloco_M::RegistroM105Count},
        {"M110", &TBloco_M::RegistroM110Count}, {"M115", &TBloco_M::RegistroM115Count},
        {"M200", &TBloco_M::RegistroM200Count}, {"M205", &TBloco_M::RegistroM205Count},
        {"M210", &TBloco_M::RegistroM210Count}, {"M211", &TBloco_M::RegistroM211Count},
        {"M215", &TBloco_M::RegistroM215Count}, {"M220", &TBloco_M::RegistroM220Count},
        {"M225", &TBloco_M::RegistroM225Count}, {"M230", &TBloco_M::RegistroM230Count},
        {"M300", &TBloco_M::RegistroM300Count}, {"M350", &TBloco_M::RegistroM350Count},
        {"M400", &TBloco_M::RegistroM400Count}, {"M410", &TBloco_M::RegistroM410Count},
        {"M500", &TBloco_M::RegistroM500Count}, {"M505", &TBloco_M::RegistroM505Count},
        {"M510", &TBloco_M::RegistroM510Count}, {"M515", &TBloco_M::RegistroM515Count},
        {"M600", &TBloco_M::RegistroM600Count}, {"M605", &TBloco_M::RegistroM605Count},
        {"M610", &TBloco_M::RegistroM610Count}, {"M611", &TBloco_M::RegistroM611Count},
        {"M615", &TBloco_M::RegistroM615Count}, {"M620", &TBloco_M::RegistroM620Count},
        {"M625", &TBloco_M::RegistroM625Count}, {"M630", &TBloco_M::RegistroM630Count},
        {"M700", &TBloco_M::RegistroM700Count}, {"M800", &TBloco_M::RegistroM800Count},
        {"M810", &TBloco_M::RegistroM810Count},
    };
    // Takes a string_view so that == compares the text of the code and not the address of the
    // literal.
    const auto esperado = [](std::string_view r) { return r == "M100" ? 2 : r == "M105" ? 4 : 1; };
    for (const auto &[registro, contador] : contadores)
        EXPECT_EQ((m.*contador)(), esperado(registro)) << registro;
    // Kept in a variable before Grava, since the block's counters restart once the file is done.
    const int qtdLinM = m.QTD_LIN_M();
    // The file holds the lines counted, once, and M990 counts every line of the block, itself included.
    const auto linhas = Grava();
    // Counted from the lines themselves, apart from the block's own total. The table gives 35
    // lines (2 M100, 4 M105, 29 others), and M001 and M990 make 37.
    int doBloco = 0;
    for (const auto &l : linhas)
        doBloco += l.rfind("|M", 0) == 0;
    // Repeated on the finished file: a block written twice would double every number here while
    // the counters read earlier stayed right.
    for (const auto &[registro, contador] : contadores)
        EXPECT_EQ(int(ComCodigo(linhas, registro).size()), esperado(registro)) << registro;
    EXPECT_EQ(qtdLinM, doBloco);
    EXPECT_EQ(ComCodigo(linhas, "M990"), std::vector<std::string>{"|M990|" + std::to_string(doBloco) + "|"});
}

} // namespace
} // namespace EFDContribuicoesTeste
