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
    // E111, E220 and E311 inherit this shape, and one layout template reads it through pointers to
    // these members, so a renamed or retyped field here changes three registers at once.
    std::string fCOD_AJ_APUR, fDESCR_COMPL_AJ;
    Currency fVL_AJ_APUR;
};
struct TProcessoE // E112, E230, E312
{
    std::string fNUM_DA, fNUM_PROC;
    // An untouched record declares opSefaz. TObrigacaoE starts from opNenhum instead, because its
    // column may stay empty while this one always carries a number.
    TZOVaOrigemProcesso fIND_PROC = opSefaz;
    std::string fPROC, fTXT_COMPL;
};
struct TDocumentoAjusteE // E113, E240, E313, E531
{
    std::string fCOD_PART, fCOD_MOD, fSER, fSUB, fNUM_DOC;
    TDateTime fDT_DOC;
    // The key is stored once even though its column moves: the layout lists it at three positions,
    // and the presence rules of the register decide which one is written.
    std::string fCHV_NFE, fCOD_ITEM;
    Currency fVL_AJ_ITEM;
};
struct TObrigacaoE // E116, E250, E316
{
    std::string fCOD_OR;
    Currency fVL_OR;
    TDateTime fDT_VCTO;
    std::string fCOD_REC, fNUM_PROC;
    // Starts as "not informed", which the layout turns into an empty column, so a caller sets it
    // only when there is a process to declare.
    TZOVaOrigemProcesso fIND_PROC = opNenhum;
    // fMES_REF can be filled under every layout version, but E116 and E250 write it only from
    // vlVersao103 on, while E316 always does.
    std::string fPROC, fTXT_COMPL, fMES_REF;
};

// Adds no fields; the separate type gives the register its own list and its own layout constant. A
// field added here would also need a line in the layout before it reached the file.
struct TRegistroE112 : TProcessoE
{};
using TRegistroE112List = TRegistroSPEDList<TRegistroE112>;
struct TRegistroE113 : TDocumentoAjusteE
{};
using TRegistroE113List = TRegistroSPEDList<TRegistroE113>;
struct TRegistroE111 : TAjusteApuracaoE
{
    // Both lists belong to this one adjustment. All its E112 lines are written before its E113
    // lines, whatever order the caller created them in.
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
    // The writer copies these amounts as they stand and derives none from another, so totals and
    // balances must be filled in by the caller.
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
    // Held by value, not in a list: a period has exactly one E110, and it is written even if
    // nobody touched it.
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
    // Written as the plain integer of the enumerator, so the numeric values of the enum are the
    // codes in the file and must not be renumbered.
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
    // E200 and E300 have no common base; their shared layout template finds fUF, fDT_INI and
    // fDT_FIN by name, so the names must stay equal in both structs.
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
    // Holds the fields of both E310 layouts. fVL_RECOL and fVL_SLD_CRED_TRANSPORTAR are written
    // only up to 2016, and fVL_RECOL_DIFAL only from 2017. fVL_TOT_DEB_FCP and fVL_TOT_CRED_FCP
    // serve both, at different positions. A value put in a field of the other period does not
    // reach the file.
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
    // odOutros is the one value that is not written as its own number: the layout turns it into 9.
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
    // The two lists are siblings under the period: its E510 lines all precede its first E520.
    TRegistroE510List RegistroE510;
    TRegistroE520List RegistroE520;
};
using TRegistroE500List = TRegistroSPEDList<TRegistroE500>;

struct TRegistroE001 : TOpenBlocos
{
    // The block starts as having no data, and WriteRegistroE001 stops after the opening line
    // unless the flag is imComDados. The creation methods contain no step that sets it, so whoever
    // fills the lists must see to the flag too.
    TRegistroE001() { fIND_MOV = imSemDados; }
    TRegistroE100List RegistroE100;
    TRegistroE200List RegistroE200;
    TRegistroE300List RegistroE300;
    TRegistroE500List RegistroE500;
};

struct TRegistroE990
{
    // Filled by WriteRegistroE990 after the closing line has been written; until then it stays 0.
    int fQTD_LIN_E = 0;
    int QTD_LIN_E() const { return fQTD_LIN_E; }
};

struct TEventsBloco_E
{
    TWriteRegistroEvent OnBeforeWriteRegistroE990, OnWriteRegistroE990, OnAfterWriteRegistroE990;
};

} // namespace efd_icms
