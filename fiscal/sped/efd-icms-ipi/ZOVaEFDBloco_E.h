// ZOVaEFDBloco_E.h - block E of the EFD ICMS/IPI file: the assessments of ICMS (own operations, tax
// substitution per state, DIFAL/FCP per state) and of IPI.
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

// Shapes shared by several registers of the block.
struct TAjusteApuracaoE // E111, E220, E311
{
    std::string fCOD_AJ_APUR, fDESCR_COMPL_AJ;
    Currency fVL_AJ_APUR;
};
struct TProcessoE // E112, E230, E312
{
    std::string fNUM_DA, fNUM_PROC;
    TZOVaOrigemProcesso fIND_PROC = opSefaz;
    std::string fPROC, fTXT_COMPL;
};
struct TDocumentoAjusteE // E113, E240, E313, E531
{
    std::string fCOD_PART, fCOD_MOD, fSER, fSUB, fNUM_DOC;
    TDateTime fDT_DOC;
    std::string fCHV_NFE, fCOD_ITEM;
    Currency fVL_AJ_ITEM;
};
struct TObrigacaoE // E116, E250, E316
{
    std::string fCOD_OR;
    Currency fVL_OR;
    TDateTime fDT_VCTO;
    std::string fCOD_REC, fNUM_PROC;
    TZOVaOrigemProcesso fIND_PROC = opNenhum;
    std::string fPROC, fTXT_COMPL, fMES_REF;
};

struct TRegistroE112 : TProcessoE
{};
using TRegistroE112List = TRegistroSPEDList<TRegistroE112>;
struct TRegistroE113 : TDocumentoAjusteE
{};
using TRegistroE113List = TRegistroSPEDList<TRegistroE113>;
struct TRegistroE111 : TAjusteApuracaoE
{
    TRegistroE112List RegistroE112;
    TRegistroE113List RegistroE113;
};
using TRegistroE111List = TRegistroSPEDList<TRegistroE111>;
struct TRegistroE115
{
    std::string fCOD_INF_ADIC;
    Currency fVL_INF_ADIC;
    std::string fDESCR_COMPL_AJ;
};
using TRegistroE115List = TRegistroSPEDList<TRegistroE115>;
struct TRegistroE116 : TObrigacaoE
{};
using TRegistroE116List = TRegistroSPEDList<TRegistroE116>;
struct TRegistroE110
{
    Currency fVL_TOT_DEBITOS, fVL_AJ_DEBITOS, fVL_TOT_AJ_DEBITOS, fVL_ESTORNOS_CRED, fVL_TOT_CREDITOS, fVL_AJ_CREDITOS,
        fVL_TOT_AJ_CREDITOS, fVL_ESTORNOS_DEB, fVL_SLD_CREDOR_ANT, fVL_SLD_APURADO, fVL_TOT_DED, fVL_ICMS_RECOLHER,
        fVL_SLD_CREDOR_TRANSPORTAR, fDEB_ESP;
    TRegistroE111List RegistroE111;
    TRegistroE115List RegistroE115;
    TRegistroE116List RegistroE116;
};
struct TRegistroE100
{
    TDateTime fDT_INI, fDT_FIN;
    TRegistroE110 RegistroE110;
};
using TRegistroE100List = TRegistroSPEDList<TRegistroE100>;

// ICMS under tax substitution.
struct TRegistroE230 : TProcessoE
{};
using TRegistroE230List = TRegistroSPEDList<TRegistroE230>;
struct TRegistroE240 : TDocumentoAjusteE
{};
using TRegistroE240List = TRegistroSPEDList<TRegistroE240>;
struct TRegistroE220 : TAjusteApuracaoE
{
    TRegistroE230List RegistroE230;
    TRegistroE240List RegistroE240;
};
using TRegistroE220List = TRegistroSPEDList<TRegistroE220>;
struct TRegistroE250 : TObrigacaoE
{};
using TRegistroE250List = TRegistroSPEDList<TRegistroE250>;
struct TRegistroE210
{
    TZOVaMovimentoST fIND_MOV_ST = mstSemOperacaoST;
    Currency fVL_SLD_CRED_ANT_ST, fVL_DEVOL_ST, fVL_RESSARC_ST, fVL_OUT_CRED_ST, fVL_AJ_CREDITOS_ST, fVL_RETENCAO_ST,
        fVL_OUT_DEB_ST, fVL_AJ_DEBITOS_ST, fVL_SLD_DEV_ANT_ST, fVL_DEDUCOES_ST, fVL_ICMS_RECOL_ST,
        fVL_SLD_CRED_ST_TRANSPORTAR, fDEB_ESP_ST;
    TRegistroE220List RegistroE220;
    TRegistroE250List RegistroE250;
};
using TRegistroE210List = TRegistroSPEDList<TRegistroE210>;
struct TRegistroE200
{
    std::string fUF;
    TDateTime fDT_INI, fDT_FIN;
    TRegistroE210List RegistroE210;
};
using TRegistroE200List = TRegistroSPEDList<TRegistroE200>;

// DIFAL and poverty fund.
struct TRegistroE312 : TProcessoE
{};
using TRegistroE312List = TRegistroSPEDList<TRegistroE312>;
struct TRegistroE313 : TDocumentoAjusteE
{};
using TRegistroE313List = TRegistroSPEDList<TRegistroE313>;
struct TRegistroE311 : TAjusteApuracaoE
{
    TRegistroE312List RegistroE312;
    TRegistroE313List RegistroE313;
};
using TRegistroE311List = TRegistroSPEDList<TRegistroE311>;
struct TRegistroE316 : TObrigacaoE
{};
using TRegistroE316List = TRegistroSPEDList<TRegistroE316>;
struct TRegistroE310
{
    TZOVaMovimentoDIFAL fIND_MOV_DIFAL = mDifalSemOperacaoICMS;
    Currency fVL_SLD_CRED_ANT_DIF, fVL_TOT_DEBITOS_DIFAL, fVL_OUT_DEB_DIFAL, fVL_TOT_CREDITOS_DIFAL, fVL_OUT_CRED_DIFAL,
        fVL_SLD_DEV_ANT_DIFAL, fVL_DEDUCOES_DIFAL, fDEB_ESP_DIFAL, fVL_RECOL_DIFAL, fVL_SLD_CRED_TRANSPORTAR_DIFAL,
        fVL_SLD_CRED_ANT_FCP, fVL_TOT_DEB_FCP, fVL_OUT_DEB_FCP, fVL_TOT_CRED_FCP, fVL_OUT_CRED_FCP, fVL_SLD_DEV_ANT_FCP,
        fVL_DEDUCOES_FCP, fVL_RECOL_FCP, fVL_SLD_CRED_TRANSPORTAR_FCP, fDEB_ESP_FCP, fVL_RECOL,
        fVL_SLD_CRED_TRANSPORTAR;
    TRegistroE311List RegistroE311;
    TRegistroE316List RegistroE316;
};
using TRegistroE310List = TRegistroSPEDList<TRegistroE310>;
struct TRegistroE300
{
    std::string fUF;
    TDateTime fDT_INI, fDT_FIN;
    TRegistroE310List RegistroE310;
};
using TRegistroE300List = TRegistroSPEDList<TRegistroE300>;

// IPI.
struct TRegistroE531 : TDocumentoAjusteE
{};
using TRegistroE531List = TRegistroSPEDList<TRegistroE531>;
struct TRegistroE530
{
    TZOVaTipoAjuste fIND_AJ = ajDebito;
    Currency fVL_AJ;
    std::string fCOD_AJ;
    TZOVaOrigemDocto fIND_DOC = odPorcessoJudicial;
    std::string fNUM_DOC, fDESCR_AJ;
    TRegistroE531List RegistroE531;
};
using TRegistroE530List = TRegistroSPEDList<TRegistroE530>;
struct TRegistroE520
{
    Currency fVL_SD_ANT_IPI, fVL_DEB_IPI, fVL_CRED_IPI, fVL_OD_IPI, fVL_OC_IPI, fVL_SC_IPI, fVL_SD_IPI;
    TRegistroE530List RegistroE530;
};
using TRegistroE520List = TRegistroSPEDList<TRegistroE520>;
struct TRegistroE510
{
    std::string fCFOP, fCST_IPI;
    Currency fVL_CONT_IPI, fVL_BC_IPI, fVL_IPI;
};
using TRegistroE510List = TRegistroSPEDList<TRegistroE510>;
struct TRegistroE500
{
    TZOVaApuracaoIPI fIND_APUR = iaMensal;
    TDateTime fDT_INI, fDT_FIN;
    TRegistroE510List RegistroE510;
    TRegistroE520List RegistroE520;
};
using TRegistroE500List = TRegistroSPEDList<TRegistroE500>;

struct TRegistroE001 : TOpenBlocos
{
    TRegistroE001() { fIND_MOV = imSemDados; }
    TRegistroE100List RegistroE100;
    TRegistroE200List RegistroE200;
    TRegistroE300List RegistroE300;
    TRegistroE500List RegistroE500;
};

struct TRegistroE990
{
    int fQTD_LIN_E = 0;
    int QTD_LIN_E() const { return fQTD_LIN_E; }
};

struct TEventsBloco_E
{
    TWriteRegistroEvent OnBeforeWriteRegistroE990, OnWriteRegistroE990, OnAfterWriteRegistroE990;
};

class TBloco_E : public TBlocoEFDArvore<TRegistroE001, TRegistroE990>
{
public:
    TRegistroE001 &RegistroE001() { return *fAbertura; }
    TRegistroE990 &RegistroE990() { return *fEncerramento; }

    TRegistroE001 &RegistroE001New() { return *fAbertura; }
    TRegistroE100 &RegistroE100New() { return fAbertura->RegistroE100.New(Arena()); }
    TRegistroE110 &RegistroE110New() { return fAbertura->RegistroE100.Ultimo().RegistroE110; }
    TRegistroE111 &RegistroE111New() { return E110Pai("E111").RegistroE111.New(Arena()); }
    TRegistroE112 &RegistroE112New();
    TRegistroE113 &RegistroE113New();
    TRegistroE115 &RegistroE115New() { return E110Pai("E115").RegistroE115.New(Arena()); }
    TRegistroE116 &RegistroE116New() { return E110Pai("E116").RegistroE116.New(Arena()); }

    TRegistroE200 &RegistroE200New() { return fAbertura->RegistroE200.New(Arena()); }
    TRegistroE210 &RegistroE210New();
    TRegistroE220 &RegistroE220New();
    TRegistroE230 &RegistroE230New();
    TRegistroE240 &RegistroE240New();
    TRegistroE250 &RegistroE250New();
    TRegistroE300 &RegistroE300New() { return fAbertura->RegistroE300.New(Arena()); }
    TRegistroE310 &RegistroE310New();
    TRegistroE311 &RegistroE311New();
    TRegistroE312 &RegistroE312New();
    TRegistroE313 &RegistroE313New();
    TRegistroE316 &RegistroE316New();
    TRegistroE500 &RegistroE500New() { return fAbertura->RegistroE500.New(Arena()); }
    TRegistroE510 &RegistroE510New();
    TRegistroE520 &RegistroE520New();
    TRegistroE530 &RegistroE530New();
    TRegistroE531 &RegistroE531New();

    void WriteRegistroE001();
    void WriteRegistroE990();
    // QTD_LIN_E of E990: the lines of the block written so far (the E990 line counts itself when written).
    int QTD_LIN_E() const { return LinhasEscritas(); }

    void SetEventos(const TEventsBloco_E *Value) { fEventos = Value; }

    // The lines written of each register.
    int RegistroE100Count() const { return ContaRegistro("E100"); }
    int RegistroE110Count() const { return ContaRegistro("E110"); }
    int RegistroE111Count() const { return ContaRegistro("E111"); }
    int RegistroE112Count() const { return ContaRegistro("E112"); }
    int RegistroE113Count() const { return ContaRegistro("E113"); }
    int RegistroE115Count() const { return ContaRegistro("E115"); }
    int RegistroE116Count() const { return ContaRegistro("E116"); }
    int RegistroE200Count() const { return ContaRegistro("E200"); }
    int RegistroE210Count() const { return ContaRegistro("E210"); }
    int RegistroE220Count() const { return ContaRegistro("E220"); }
    int RegistroE230Count() const { return ContaRegistro("E230"); }
    int RegistroE240Count() const { return ContaRegistro("E240"); }
    int RegistroE250Count() const { return ContaRegistro("E250"); }
    int RegistroE300Count() const { return ContaRegistro("E300"); }
    int RegistroE310Count() const { return ContaRegistro("E310"); }
    int RegistroE311Count() const { return ContaRegistro("E311"); }
    int RegistroE312Count() const { return ContaRegistro("E312"); }
    int RegistroE313Count() const { return ContaRegistro("E313"); }
    int RegistroE316Count() const { return ContaRegistro("E316"); }
    int RegistroE500Count() const { return ContaRegistro("E500"); }
    int RegistroE510Count() const { return ContaRegistro("E510"); }
    int RegistroE520Count() const { return ContaRegistro("E520"); }
    int RegistroE530Count() const { return ContaRegistro("E530"); }
    int RegistroE531Count() const { return ContaRegistro("E531"); }

private:
    TRegistroE110 &E110Pai(const char *Filho);
    // Each writes the child list of the register it takes.
    void WriteRegistroE100(const TRegistroE001 &E001);
    void WriteRegistroE110(const TRegistroE100 &E100);
    void WriteRegistroE111(const TRegistroE110 &E110);
    void WriteRegistroE112(const TRegistroE111 &E111);
    void WriteRegistroE113(const TRegistroE111 &E111);
    void WriteRegistroE115(const TRegistroE110 &E110);
    void WriteRegistroE116(const TRegistroE110 &E110);
    void WriteRegistroE200(const TRegistroE001 &E001);
    void WriteRegistroE210(const TRegistroE200 &E200);
    void WriteRegistroE220(const TRegistroE210 &E210);
    void WriteRegistroE230(const TRegistroE220 &E220);
    void WriteRegistroE240(const TRegistroE220 &E220);
    void WriteRegistroE250(const TRegistroE210 &E210);
    void WriteRegistroE300(const TRegistroE001 &E001);
    void WriteRegistroE310(const TRegistroE300 &E300);
    void WriteRegistroE311(const TRegistroE310 &E310);
    void WriteRegistroE312(const TRegistroE311 &E311);
    void WriteRegistroE313(const TRegistroE311 &E311);
    void WriteRegistroE316(const TRegistroE310 &E310);
    void WriteRegistroE500(const TRegistroE001 &E001);
    void WriteRegistroE510(const TRegistroE500 &E500);
    void WriteRegistroE520(const TRegistroE500 &E500);
    void WriteRegistroE530(const TRegistroE520 &E520);
    void WriteRegistroE531(const TRegistroE530 &E530);

    const TEventsBloco_E *fEventos = nullptr;
};

} // namespace efd_icms
