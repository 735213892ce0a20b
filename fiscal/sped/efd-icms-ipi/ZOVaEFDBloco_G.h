// ZOVaEFDBloco_G.h - block G of the EFD ICMS/IPI file: the ICMS credit control of fixed assets (CIAP).
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

// The four applied amounts are doubles, unlike the Currency amounts of G125; the table kLayoutG140
// gives them two decimals on output and gives the quantity five.
struct TRegistroG140
{
    std::string fNUM_ITEM, fCOD_ITEM;
    double fQTDE = 0;
    std::string fUNID;
    double fVL_ICMS_OP_APLICADO = 0, fVL_ICMS_ST_APLICADO = 0, fVL_ICMS_FRT_APLICADO = 0, fVL_ICMS_DIF_APLICADO = 0;
};
// The document that supports the asset movement; its items hang below it in RegistroG140 and are
// written right after it.
struct TRegistroG130
{
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    std::string fCOD_PART, fCOD_MOD, fSERIE, fNUM_DOC, fCHV_NFE_CTE;
    TDateTime fDT_DOC;
    std::string fNUM_DA;
    TRegistroSPEDList<TRegistroG140> RegistroG140;
};
struct TRegistroG126
{
    TDateTime fDT_INI, fDT_FIN;
    int fNUM_PARC = 0;
    Currency fVL_PARC_PASS, fVL_TRIB_OC, fVL_TOTAL;
    double fIND_PER_SAI = 0;
    Currency fVL_PARC_APROP;
};
// The centre of the tree: both child lists belong to one asset movement. fVL_PARC_APROP reaches
// the file in layout "003" alone; for later layouts the value has to be put in the G126 records.
struct TRegistroG125
{
    std::string fCOD_IND_BEM;
    TDateTime fDT_MOV;
    TZOVaMovimentoBens fTIPO_MOV = mbcSI;
    Currency fVL_IMOB_ICMS_OP, fVL_IMOB_ICMS_ST, fVL_IMOB_ICMS_FRT, fVL_IMOB_ICMS_DIF;
    int fNUM_PARC = 0;
    Currency fVL_PARC_PASS, fVL_PARC_APROP;
    TRegistroSPEDList<TRegistroG126> RegistroG126;
    TRegistroSPEDList<TRegistroG130> RegistroG130;
};
// It has no dates, since DT_INI and DT_FIN are taken from the writing context.
struct TRegistroG110
{
    std::string fMODO_CIAP;
    Currency fSALDO_IN_ICMS, fSALDO_FN_ICMS, fSOM_PARC, fVL_TRIB_EXP, fVL_TOTAL;
    double fIND_PER_SAI = 0;
    Currency fICMS_APROP, fSOM_ICMS_OC;
    TRegistroSPEDList<TRegistroG125> RegistroG125;
};
struct TRegistroG001 : TOpenBlocos
{
    // The block starts as having no data, and RegistroG110New does not change that. The caller
    // must set fIND_MOV to imComDados, or WriteRegistroG001 stops after the opening line.
    TRegistroG001() { fIND_MOV = imSemDados; }
    TRegistroSPEDList<TRegistroG110> RegistroG110;
};
struct TRegistroG990
{
    // Stays at zero until WriteRegistroG990 stores the line count.
    int fQTD_LIN_G = 0;
    int QTD_LIN_G() const { return fQTD_LIN_G; }
};

class TBloco_G : public TBlocoEFDArvore<TRegistroG001, TRegistroG990>
{
public:
    TRegistroG001 &RegistroG001() { return *fAbertura; }
    TRegistroG990 &RegistroG990() { return *fEncerramento; }
    // Returns the one opening record that the block already owns; calling it again neither creates
    // another nor clears the G110 list.
    TRegistroG001 &RegistroG001New() { return *fAbertura; }
    TRegistroG110 &RegistroG110New() { return fAbertura->RegistroG110.New(Arena()); }
    TRegistroG125 &RegistroG125New();
    TRegistroG126 &RegistroG126New();
    TRegistroG130 &RegistroG130New();
    TRegistroG140 &RegistroG140New();

    void WriteRegistroG001();
    void WriteRegistroG990();

    // The lines written of each register.
    int RegistroG110Count() const { return ContaRegistro("G110"); }
    int RegistroG125Count() const { return ContaRegistro("G125"); }
    // Gives zero under layout "003" even when G126 records were created, because the writer skips
    // them there.
    int RegistroG126Count() const { return ContaRegistro("G126"); }
    int RegistroG130Count() const { return ContaRegistro("G130"); }
    int RegistroG140Count() const { return ContaRegistro("G140"); }
};

} // namespace efd_icms
