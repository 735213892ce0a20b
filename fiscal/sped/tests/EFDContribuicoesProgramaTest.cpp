// A file filled the way the program's EFD-Contribuições window fills it: block 0 with one establishment, its
// notes in block C written in batches, the revenues without contribution in block M and an empty block 1.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

using EFDContribuicoesPrograma = EFDContribuicoesFixture;

// Children are created through the block without naming a parent, so the order of the calls is
// what places them: C010 first, then each C100 followed at once by its C175 or C170.
TEST_F(EFDContribuicoesPrograma, ProgramShapedFilePassesTheChecker)
{
    Sped.SetPath(Pasta.string());
    Sped.SetArquivo("EFD-Contribuicoes.txt");
    Sped.SetDT_INI(EncodeDate(2019, 6, 1));
    Sped.SetDT_FIN(EncodeDate(2019, 6, 30));
    // The start is called again after the registers are cleared, so the test also covers a second
    // start on the same component before anything is filled in.
    Sped.IniciaGeracao();
    Sped.LimpaRegistros();
    Sped.IniciaGeracao();

    TBloco_0 &b0 = Sped.Bloco_0();
    Periodo(2019, 6, vlVersao310);
    b0.Registro0001New().fIND_MOV = imComDados;
    TRegistro0100 &cont = b0.Registro0100New();
    cont.fNOME = "JOSE CONTADOR";
    cont.fCPF = "52998224725";
    cont.fCRC = "1SP123456";
    cont.fCEP = "01310100";
    cont.fEND = "AV PAULISTA";
    cont.fNUM = "1000";
    cont.fBAIRRO = "BELA VISTA";
    cont.fEMAIL = "contador@example.com";
    cont.fCOD_MUN = 3550308;
    TRegistro0110 &reg = b0.Registro0110New();
    reg.fCOD_INC_TRIB = codEscrOpIncCumulativo;
    reg.fCOD_TIPO_CONT = codIndTipoConExclAliqBasica;
    reg.fIND_REG_CUM = codRegimeCompetEscritDetalhada;
    TRegistro0140 &est = b0.Registro0140New();
    est.fCOD_EST = "1";
    est.fNOME = "EMPRESA TESTE";
    est.fCNPJ = "11222333000181";
    est.fUF = "SP";
    est.fIE = "110042490114";
    est.fCOD_MUN = 3550308;
    for (const char *cpf : {"52998224725", "11144477735"})
    {
        // Looks the participant up by code in the list under the establishment and skips one
        // already there, so a customer with several notes gets one 0150. The two codes here
        // differ, hence the two lines expected at the end.
        if (est.Registro0150.LocalizaRegistro(cpf))
            continue;
        TRegistro0150 &p = b0.Registro0150New();
        p.fCOD_PART = cpf;
        p.fNOME = "CLIENTE";
        p.fCOD_PAIS = "01058";
        p.fCPF = cpf;
        p.fCOD_MUN = 3550308;
    }
    // Filled by position: the values must follow the order of the members.
    b0.Registro0190New() = {"UN", "UNIDADE"};
    TRegistro0200 &item = b0.Registro0200New();
    item.fCOD_ITEM = "A1";
    item.fDESCR_ITEM = "RACAO PARA CAES 15KG";
    item.fUNID_INV = "UN";
    item.fCOD_NCM = "23091000";
    item.fCOD_GEN = "23";
    item.fALIQ_ICMS = Currency(18);
    b0.Registro0400New() = {"5102", "VENDA DE MERCADORIA"};
    TRegistro0500 &conta = b0.Registro0500New();
    conta.fDT_ALT = EncodeDate(2019, 1, 1);
    conta.fCOD_NAT_CC = ncgResultado;
    conta.fIND_CTA = indCTAnalitica;
    conta.fNIVEL = "5";
    conta.fCOD_CTA = "3.1.1.01";
    conta.fNOME_CTA = "VENDAS";
    // Block 0 is written before the notes are created, because the batches of block C go out
    // inside the loop and have to follow it.
    Sped.WriteBloco_0();

    TBloco_C &c = Sped.Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    TRegistroC010 &c010 = c.RegistroC010New();
    c010.fCNPJ = "11222333000181";
    c010.fIND_ESCRI = IndEscriIndividualizado;
    for (int n = 1; n <= 250; ++n)
    {
        TRegistroC100 &d = c.RegistroC100New();
        d.fIND_OPER = tpSaidaPrestacao;
        // Odd notes go to the first participant, even ones to the second, so both 0150 registers
        // are referred to.
        d.fCOD_PART = n % 2 ? "52998224725" : "11144477735";
        d.fCOD_MOD = "55";
        // Note 7 is the single cancelled one. It is not a multiple of 3, so it gets neither C175
        // nor C170 below.
        d.fCOD_SIT = n == 7 ? sdfCancelado : sdfRegular;
        d.fSER = "1";
        d.fNUM_DOC = std::to_string(n);
        // The access key has 44 digits: 25 in front, the note number padded to 9, and 10 behind.
        // For note 7 the middle part is "000000007".
        d.fCHV_NFE = "3519061122233300018155001" + std::string(9 - std::to_string(n).size(), '0') + std::to_string(n) +
                     "1000000010";
        // n % 28 runs from 0 to 27, so the days stay between 1 and 28 and inside June.
        d.fDT_DOC = d.fDT_E_S = EncodeDate(2019, 6, 1 + n % 28);
        d.fVL_DOC = d.fVL_MERC = Currency(80);
        d.fIND_FRT = tfSemCobrancaFrete;
        // 83 of the 250 notes are multiples of 3 and take the summary C175. Of the other 167, all
        // but the cancelled one take an item C170, which leaves 166.
        if (n % 3 == 0)
        {
            TRegistroC175 &r = c.RegistroC175New();
            r.fCFOP = "5102";
            r.fVL_OPR = Currency(80);
            r.fCST_PIS = stpisValorAliquotaNormal;
            r.fVL_BC_PIS = Currency(80);
            // Read from text, so the decimal value does not pass through a double. 0.65% of 80 is
            // the 0.52 below, and 3% of 80 is the 2.40 of COFINS.
            r.fALIQ_PIS = Currency::fromText("0.65");
            r.fVL_PIS = Currency::fromText("0.52");
            r.fCST_COFINS = stcofinsValorAliquotaNormal;
            r.fVL_BC_COFINS = Currency(80);
            r.fALIQ_COFINS = Currency(3);
            r.fVL_COFINS = Currency::fromText("2.4");
        }
        else if (d.fCOD_SIT == sdfRegular)
        {
            TRegistroC170 &i = c.RegistroC170New();
            i.fNUM_ITEM = "1";
            i.fCOD_ITEM = "A1";
            i.fQTD = 2.0;
            i.fUNID = "UN";
            i.fVL_ITEM = Currency(80);
            i.fCST_ICMS = sticmsCobradoAnteriormentePorST;
            i.fCFOP = "5405";
            i.fCOD_NAT = "5102";
            i.fCST_IPI = stipiOutrasSaidas;
            i.fCST_PIS = stpisMonofaticaAliquotaZero;
            i.fVL_BC_PIS = Currency(0);
            i.fVL_PIS = Currency(0);
            i.fCST_COFINS = stcofinsMonofaticaAliquotaZero;
            i.fVL_BC_COFINS = Currency(0);
            i.fVL_COFINS = Currency(0);
            i.fCOD_CTA = "3.1.1.01";
        }
        // Notes 100 and 200 each close a batch with the block left open. The last 50 go out with
        // the call after the loop, which also ends the block, so the counts must add up over three
        // writes.
        if (n % 100 == 0)
            Sped.WriteBloco_C(false);
    }
    Sped.WriteBloco_C(true);

    Sped.Bloco_D().RegistroD001New().fIND_MOV = imSemDados;
    Sped.Bloco_F().RegistroF001New().fIND_MOV = imSemDados;
    TBloco_M &m = Sped.Bloco_M();
    m.RegistroM001New().fIND_MOV = imComDados;
    TRegistroM400 &m400 = m.RegistroM400New();
    m400.fCST_PIS = stpisMonofaticaAliquotaZero;
    // The 166 items at zero rate, 80 each: 13280. The C175 notes are taxed and stay out of this
    // total.
    m400.fVL_TOT_REC = Currency(80 * 166);
    TRegistroM410 &m410 = m.RegistroM410New();
    m410.fNAT_REC = "201";
    m410.fVL_REC = m400.fVL_TOT_REC;
    TRegistroM800 &m800 = m.RegistroM800New();
    m800.fCST_COFINS = stcofinsMonofaticaAliquotaZero;
    m800.fVL_TOT_REC = m400.fVL_TOT_REC;
    // Copies the detail of M410, so PIS and COFINS show the same nature and amount.
    m.RegistroM810New() = m410;
    Sped.Bloco_1().Registro1001New().fIND_MOV = imSemDados;

    auto linhas = Grava();
    // Reads the file again from disk, so it has to come after Grava.
    const auto erros = Falhas();
    for (const auto &e : erros)
        ADD_FAILURE() << e;
    // The message on the right is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Erros.empty()) << Erros.front();
    EXPECT_EQ(ComCodigo(linhas, "C100").size(), 250u);
    EXPECT_EQ(ComCodigo(linhas, "C010").size(), 1u);
    EXPECT_EQ(ComCodigo(linhas, "0150").size(), 2u);
    // The last 9900 line must be the one that counts 9999 itself.
    EXPECT_EQ(ComCodigo(linhas, "9900").back(), "|9900|9999|1|");
}

} // namespace
} // namespace EFDContribuicoesTeste
