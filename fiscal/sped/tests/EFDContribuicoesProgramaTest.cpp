// A file filled the way the program's EFD-Contribuições window fills it: block 0 with one establishment, its
// notes in block C written in batches, the revenues without contribution in block M and an empty block 1.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

using EFDContribuicoesPrograma = EFDContribuicoesFixture;

TEST_F(EFDContribuicoesPrograma, ProgramShapedFilePassesTheChecker)
{
    Sped.SetPath(Pasta.string());
    Sped.SetArquivo("EFD-Contribuicoes.txt");
    Sped.SetDT_INI(EncodeDate(2019, 6, 1));
    Sped.SetDT_FIN(EncodeDate(2019, 6, 30));
    Sped.IniciaGeracao();
    Sped.LimpaRegistros();
    Sped.IniciaGeracao();

    TBloco_0 &b0 = Sped.Bloco_0();
    Periodo(2019, 6, vlVersao310);
    b0.Registro0001New().FIND_MOV = imComDados;
    TRegistro0100 &cont = b0.Registro0100New();
    cont.FNOME = "JOSE CONTADOR";
    cont.FCPF = "52998224725";
    cont.FCRC = "1SP123456";
    cont.FCEP = "01310100";
    cont.FEND = "AV PAULISTA";
    cont.FNUM = "1000";
    cont.FBAIRRO = "BELA VISTA";
    cont.FEMAIL = "contador@example.com";
    cont.FCOD_MUN = 3550308;
    TRegistro0110 &reg = b0.Registro0110New();
    reg.FCOD_INC_TRIB = codEscrOpIncCumulativo;
    reg.FCOD_TIPO_CONT = codIndTipoConExclAliqBasica;
    reg.FIND_REG_CUM = codRegimeCompetEscritDetalhada;
    TRegistro0140 &est = b0.Registro0140New();
    est.FCOD_EST = "1";
    est.FNOME = "EMPRESA TESTE";
    est.FCNPJ = "11222333000181";
    est.FUF = "SP";
    est.FIE = "110042490114";
    est.FCOD_MUN = 3550308;
    for (const char *cpf : {"52998224725", "11144477735"})
    {
        if (est.Registro0150.LocalizaRegistro(cpf))
            continue;
        TRegistro0150 &p = b0.Registro0150New();
        p.FCOD_PART = cpf;
        p.FNOME = "CLIENTE";
        p.FCOD_PAIS = "01058";
        p.FCPF = cpf;
        p.FCOD_MUN = 3550308;
    }
    b0.Registro0190New() = {"UN", "UNIDADE"};
    TRegistro0200 &item = b0.Registro0200New();
    item.FCOD_ITEM = "A1";
    item.FDESCR_ITEM = "RACAO PARA CAES 15KG";
    item.FUNID_INV = "UN";
    item.FCOD_NCM = "23091000";
    item.FCOD_GEN = "23";
    item.FALIQ_ICMS = Currency(18);
    b0.Registro0400New() = {"5102", "VENDA DE MERCADORIA"};
    TRegistro0500 &conta = b0.Registro0500New();
    conta.FDT_ALT = EncodeDate(2019, 1, 1);
    conta.FCOD_NAT_CC = ncgResultado;
    conta.FIND_CTA = indCTAnalitica;
    conta.FNIVEL = "5";
    conta.FCOD_CTA = "3.1.1.01";
    conta.FNOME_CTA = "VENDAS";
    Sped.WriteBloco_0();

    TBloco_C &c = Sped.Bloco_C();
    c.RegistroC001New().FIND_MOV = imComDados;
    TRegistroC010 &c010 = c.RegistroC010New();
    c010.FCNPJ = "11222333000181";
    c010.FIND_ESCRI = IndEscriIndividualizado;
    for (int n = 1; n <= 250; ++n)
    {
        TRegistroC100 &d = c.RegistroC100New();
        d.FIND_OPER = tpSaidaPrestacao;
        d.FCOD_PART = n % 2 ? "52998224725" : "11144477735";
        d.FCOD_MOD = "55";
        d.FCOD_SIT = n == 7 ? sdfCancelado : sdfRegular;
        d.FSER = "1";
        d.FNUM_DOC = std::to_string(n);
        d.FCHV_NFE = "3519061122233300018155001" + std::string(9 - std::to_string(n).size(), '0') + std::to_string(n) +
                     "1000000010";
        d.FDT_DOC = d.FDT_E_S = EncodeDate(2019, 6, 1 + n % 28);
        d.FVL_DOC = d.FVL_MERC = Currency(80);
        d.FIND_FRT = tfSemCobrancaFrete;
        if (n % 3 == 0)
        {
            TRegistroC175 &r = c.RegistroC175New();
            r.FCFOP = "5102";
            r.FVL_OPR = Currency(80);
            r.FCST_PIS = stpisValorAliquotaNormal;
            r.FVL_BC_PIS = Currency(80);
            r.FALIQ_PIS = Currency::fromText("0.65");
            r.FVL_PIS = Currency::fromText("0.52");
            r.FCST_COFINS = stcofinsValorAliquotaNormal;
            r.FVL_BC_COFINS = Currency(80);
            r.FALIQ_COFINS = Currency(3);
            r.FVL_COFINS = Currency::fromText("2.4");
        }
        else if (d.FCOD_SIT == sdfRegular)
        {
            TRegistroC170 &i = c.RegistroC170New();
            i.FNUM_ITEM = "1";
            i.FCOD_ITEM = "A1";
            i.FQTD = 2.0;
            i.FUNID = "UN";
            i.FVL_ITEM = Currency(80);
            i.FCST_ICMS = sticmsCobradoAnteriormentePorST;
            i.FCFOP = "5405";
            i.FCOD_NAT = "5102";
            i.FCST_IPI = stipiOutrasSaidas;
            i.FCST_PIS = stpisMonofaticaAliquotaZero;
            i.FVL_BC_PIS = Currency(0);
            i.FVL_PIS = Currency(0);
            i.FCST_COFINS = stcofinsMonofaticaAliquotaZero;
            i.FVL_BC_COFINS = Currency(0);
            i.FVL_COFINS = Currency(0);
            i.FCOD_CTA = "3.1.1.01";
        }
        if (n % 100 == 0)
            Sped.WriteBloco_C(false);
    }
    Sped.WriteBloco_C(true);

    Sped.Bloco_D().RegistroD001New().FIND_MOV = imSemDados;
    Sped.Bloco_F().RegistroF001New().FIND_MOV = imSemDados;
    TBloco_M &m = Sped.Bloco_M();
    m.RegistroM001New().FIND_MOV = imComDados;
    TRegistroM400 &m400 = m.RegistroM400New();
    m400.FCST_PIS = stpisMonofaticaAliquotaZero;
    m400.FVL_TOT_REC = Currency(80 * 166);
    TRegistroM410 &m410 = m.RegistroM410New();
    m410.FNAT_REC = "201";
    m410.FVL_REC = m400.FVL_TOT_REC;
    TRegistroM800 &m800 = m.RegistroM800New();
    m800.FCST_COFINS = stcofinsMonofaticaAliquotaZero;
    m800.FVL_TOT_REC = m400.FVL_TOT_REC;
    m.RegistroM810New() = m410;
    Sped.Bloco_1().Registro1001New().FIND_MOV = imSemDados;

    auto linhas = Grava();
    const auto erros = Falhas();
    for (const auto &e : erros)
        ADD_FAILURE() << e;
    EXPECT_TRUE(Erros.empty()) << Erros.front();
    EXPECT_EQ(ComCodigo(linhas, "C100").size(), 250u);
    EXPECT_EQ(ComCodigo(linhas, "C010").size(), 1u);
    EXPECT_EQ(ComCodigo(linhas, "0150").size(), 2u);
    EXPECT_EQ(ComCodigo(linhas, "9900").back(), "|9900|9999|1|");
}

} // namespace
} // namespace EFDContribuicoesTeste
