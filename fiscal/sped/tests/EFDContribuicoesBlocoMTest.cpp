// EFD-Contribuições block M: the contributions by layout and the revenues without contribution.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

using EFDContribuicoesBlocoM = EFDContribuicoesFixture;

TEST_F(EFDContribuicoesBlocoM, EmptyBlockWithDataHoldsM200AndM600)
{
    Periodo(2019, 6);
    Sped.Bloco_M().RegistroM001New().fIND_MOV = imComDados;
    auto linhas = Grava();
    const std::string zeros = "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|";
    EXPECT_EQ(ComCodigo(linhas, "M200"), std::vector<std::string>{"|M200|" + zeros});
    EXPECT_EQ(ComCodigo(linhas, "M600"), std::vector<std::string>{"|M600|" + zeros});
    EXPECT_EQ(ComCodigo(linhas, "M990"), std::vector<std::string>{"|M990|4|"});
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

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
        Periodo(2019, 6, c.Versao);
        TBloco_M &m = Sped.Bloco_M();
        m.RegistroM001New().fIND_MOV = imComDados;
        TRegistroM210 &p = m.RegistroM210New();
        p.fCOD_CONT = ccAcumAliqBasica;
        p.fVL_REC_BRT = p.fVL_BC_CONT = Currency(1000);
        p.fALIQ_PIS = Currency::fromText("0.65");
        p.fVL_CONT_APUR = p.fVL_CONT_PER = Currency::fromText("6.5");
        m.RegistroM610New().fCOD_CONT = ccAcumAliqBasica;
        auto linhas = Grava();
        auto m210 = ComCodigo(linhas, "M210");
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
    TRegistroM410 &n = m.RegistroM410New();
    n.fNAT_REC = "201";
    n.fVL_REC = Currency(300);
    TRegistroM800 &k = m.RegistroM800New();
    k.fCST_COFINS = stcofinsMonofaticaAliquotaZero;
    k.fVL_TOT_REC = Currency(300);
    m.RegistroM810New().fNAT_REC = "201";

    EXPECT_EQ(m.RegistroM001().LocalizaRegistroM400(stpisMonofaticaAliquotaZero, "3.1.1", ""), &r);
    EXPECT_EQ(m.RegistroM001().LocalizaRegistroM400(stpisMonofaticaAliquotaZero, "3.1.1", "x"), nullptr);
    EXPECT_EQ(m.RegistroM001().LocalizaRegistroM800(stcofinsMonofaticaAliquotaZero, "", ""), &k);
    EXPECT_EQ(r.LocalizaRegistroM410("201", "", ""), &n);
    EXPECT_EQ(r.LocalizaRegistroM410("202", "", ""), nullptr);

    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "M400"), std::vector<std::string>{"|M400|04|300,00|3.1.1||"});
    EXPECT_EQ(ComCodigo(linhas, "M410"), std::vector<std::string>{"|M410|201|300,00|||"});
    EXPECT_EQ(ComCodigo(linhas, "M800"), std::vector<std::string>{"|M800|04|300,00|||"});
    EXPECT_EQ(ComCodigo(linhas, "M810"), std::vector<std::string>{"|M810|201|0,00|||"});
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

TEST_F(EFDContribuicoesBlocoM, CooperativeBaseAndPayrollOnlyWhenTheyApply)
{
    struct Caso
    {
        const char *Nome;
        TZOVaIndNatPJ Natureza;
        int Folha;
        size_t M211, M611, M350;
    } casos[] = {
        {"cooperativa com folha", indNatPJSocCooperativa, 5000, 1, 1, 1},
        {"empresa sem folha", indNatPJSocEmpresariaGeral, 0, 0, 0, 0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Nome);
        Periodo(2019, 6);
        Sped.Bloco_0().Registro0000New().fIND_NAT_PJ = c.Natureza;
        TBloco_M &m = Sped.Bloco_M();
        m.RegistroM001New().fIND_MOV = imComDados;
        m.RegistroM210New();
        m.RegistroM211New().fIND_TIP_COOP = itcOutras;
        m.RegistroM610New();
        m.RegistroM350New().fVL_TOT_FOL = Currency(c.Folha);
        auto linhas = Grava();
        EXPECT_EQ(ComCodigo(linhas, "M211").size(), c.M211);
        EXPECT_EQ(ComCodigo(linhas, "M611").size(), c.M611);
        EXPECT_EQ(ComCodigo(linhas, "M350").size(), c.M350);
        if (c.M211)
        {
            EXPECT_EQ(ComCodigo(linhas, "M211").at(0), "|M211|99|0,00|0,00|0,00|0,00|");
        }
    }
}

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
    m.RegistroM100New().fCOD_CRED = "102";
    m.RegistroM210New();
    m.RegistroM220New().fVL_AJ = Currency(3);
    m.RegistroM225New().fCST_PIS = stpisOutrasOperacoes;
    m.RegistroM300New().fNAT_CRED_DESC = ncdPresAgroindustria;
    auto linhas = Grava();
    std::string ordem;
    for (const auto &l : linhas)
        if (l.rfind("|M", 0) == 0)
            ordem += l.substr(1, 4) + " ";
    EXPECT_EQ(ordem, "M001 M100 M105 M110 M115 M100 M200 M210 M220 M225 M300 M600 M990 ");
    EXPECT_EQ(ComCodigo(linhas, "M110").at(0), "|M110|1|0,00|06||||");
    EXPECT_EQ(Campos(ComCodigo(linhas, "M105").at(0)).at(1), "01");
    EXPECT_EQ(Campos(ComCodigo(linhas, "M225").at(0)).at(2), "99");
    EXPECT_EQ(Campos(ComCodigo(linhas, "M300").at(0)).at(3), "04");
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(EFDContribuicoesBlocoM, WithoutDataTheTreeIsIgnored)
{
    Periodo(2019, 6);
    Sped.Bloco_M().RegistroM400New().fVL_TOT_REC = Currency(1);
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "M001"), std::vector<std::string>{"|M001|1|"});
    EXPECT_TRUE(ComCodigo(linhas, "M400").empty());
}

TEST_F(EFDContribuicoesBlocoM, ListCreatorsNeedTheirParent)
{
    EXPECT_THROW(Sped.Bloco_M().RegistroM410New(), std::out_of_range);
    EXPECT_THROW(Sped.Bloco_M().RegistroM810New(), std::out_of_range);
}

} // namespace
} // namespace EFDContribuicoesTeste
