// ZOVaEFDBloco_B.h - block B of the EFD ICMS/IPI file: the ISS of taxpayers of the Federal District.
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

// B025 and B035: the values per rate of a document or series.
struct TValoresAliquotaB
{
    // fALIQ_ISS is a rate, not an amount, but shares the Currency type and the two-decimal format
    // of its neighbours.
    Currency fVL_CONT_P, fVL_BC_ISS_P, fALIQ_ISS, fVL_ISS_P, fVL_ISNT_ISS_P;
    std::string fCOD_SERV;
};
// Adds nothing to its base; the separate type keeps the B025 and B035 lists and layouts from being
// mixed up.
struct TRegistroB025 : TValoresAliquotaB
{};
struct TRegistroB035 : TValoresAliquotaB
{};
// One service document with its own B025 list, so the details are released together with the
// document once it is written.
struct TRegistroB020
{
    // The indicators start at valid values, not at an unset state, so a caller that forgets them
    // gets an acquisition issued by the taxpayer.
    TZOVaIndOper fIND_OPER = tpEntradaAquisicao;
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fSER, fNUM_DOC, fCHV_NFE;
    TDateTime fDT_DOC;
    std::string fCOD_MUN_SERV;
    Currency fVL_CONT, fVL_MAT_TERC, fVL_SUB, fVL_ISNT_ISS, fVL_DED_BC, fVL_BC_ISS, fVL_BC_ISS_RT, fVL_ISS_RT, fVL_ISS;
    std::string fCOD_INF_OBS;
    TRegistroSPEDList<TRegistroB025> RegistroB025;
};
// Covers a range of document numbers, from fNUM_DOC_INI to fNUM_DOC_FIN, in one record.
struct TRegistroB030
{
    std::string fCOD_MOD, fSER, fNUM_DOC_INI, fNUM_DOC_FIN;
    TDateTime fDT_DOC;
    // fQTD_CANC is a quantity in a Currency; the layout writes it without decimals.
    Currency fQTD_CANC, fVL_CONT, fVL_ISNT_ISS, fVL_BC_ISS, fVL_ISS;
    std::string fCOD_INF_OBS;
    TRegistroSPEDList<TRegistroB035> RegistroB035;
};
struct TRegistroB350
{
    std::string fCOD_CTD, fCTA_ISS, fCTA_COSIF;
    Currency fQTD_OCOR;
    std::string fCOD_SERV;
    Currency fVL_CONT, fVL_BC_ISS, fALIQ_ISS, fVL_ISS;
    std::string fCOD_INF_OBS;
};
struct TRegistroB420
{
    Currency fVL_CONT, fVL_BC_ISS, fALIQ_ISS, fVL_ISNT_ISS, fVL_ISS;
    std::string fCOD_SERV;
};
struct TRegistroB440
{
    TZOVaIndOper fIND_OPER = tpEntradaAquisicao;
    std::string fCOD_PART;
    Currency fVL_CONT_RT, fVL_BC_ISS_RT, fVL_ISS_RT;
};
struct TRegistroB460
{
    // All three indicators of this record have a default, so none can be recognised later as not
    // filled in.
    TZOVaIndicadorDeducao fIND_DED = tidCompensacaoISS;
    Currency fVL_DED;
    std::string fNUM_PROC;
    TZOVaIndicadorProcesso fIND_PROC = tipSefin;
    std::string fPROC, fCOD_INF_OBS;
    TZOVaIndicadorObrigacao fIND_OBR = tioISSProprio;
};
struct TRegistroB470
{
    Currency fVL_CONT, fVL_MAT_TERC, fVL_MAT_PROP, fVL_SUB, fVL_ISNT, fVL_DED_BC, fVL_BC_ISS, fVL_BC_ISS_RT, fVL_ISS,
        fVL_ISS_RT, fVL_DED, fVL_ISS_REC, fVL_ISS_ST, fVL_ISS_REC_UNI;
};
struct TRegistroB510
{
    std::string fIND_PROF, fIND_ESC, fIND_SOC, fCPF, fNOME;
};
struct TRegistroB500
{
    // fQTD_PROF counts the professionals, and each of them can be detailed in RegistroB510.
    // Nothing here compares the two.
    Currency fVL_REC, fQTD_PROF, fVL_OR;
    TRegistroSPEDList<TRegistroB510> RegistroB510;
};
struct TRegistroB001 : TOpenBlocos
{
    // The block starts as having no data. Creating records does not change that: the caller must
    // set fIND_MOV to imComDados or WriteRegistroB001 stops after the opening line.
    TRegistroB001() { fIND_MOV = imSemDados; }
    TRegistroSPEDList<TRegistroB020> RegistroB020;
    TRegistroSPEDList<TRegistroB030> RegistroB030;
    TRegistroSPEDList<TRegistroB350> RegistroB350;
    TRegistroSPEDList<TRegistroB420> RegistroB420;
    TRegistroSPEDList<TRegistroB440> RegistroB440;
    TRegistroSPEDList<TRegistroB460> RegistroB460;
    TRegistroSPEDList<TRegistroB470> RegistroB470;
    TRegistroSPEDList<TRegistroB500> RegistroB500;
};
// Filled by WriteRegistroB990; until then the total is 0.
struct TRegistroB990
{
    int fQTD_LIN_B = 0;
    int QTD_LIN_B() const { return fQTD_LIN_B; }
};

// Block B has no register with write events; its holder stands beside the others on the component.
struct TEventsBloco_B
{};

// Owns block B from building to writing. Records are added with the New methods, parents before
// children, and then written by WriteRegistroB001 and closed by WriteRegistroB990.
class TBloco_B : public TBlocoEFDArvore<TRegistroB001, TRegistroB990>
{
public:
    TRegistroB001 &RegistroB001() { return *fAbertura; }
    TRegistroB990 &RegistroB990() { return *fEncerramento; }
    // Returns the existing opening record, the same one as RegistroB001().
    TRegistroB001 &RegistroB001New() { return *fAbertura; }
    TRegistroB020 &RegistroB020New() { return fAbertura->RegistroB020.New(Arena()); }
    // Attaches to the B020 added last, so all details of one document must be added before the
    // next document. There is no check here: a B020 must be in the list, and one already written
    // is no longer there.
    TRegistroB025 &RegistroB025New() { return fAbertura->RegistroB020.Ultimo().RegistroB025.New(Arena()); }
    TRegistroB030 &RegistroB030New() { return fAbertura->RegistroB030.New(Arena()); }
    // The same rule as for B025, with the last B030 as parent.
    TRegistroB035 &RegistroB035New() { return fAbertura->RegistroB030.Ultimo().RegistroB035.New(Arena()); }
    TRegistroB350 &RegistroB350New() { return fAbertura->RegistroB350.New(Arena()); }
    TRegistroB420 &RegistroB420New() { return fAbertura->RegistroB420.New(Arena()); }
    TRegistroB440 &RegistroB440New() { return fAbertura->RegistroB440.New(Arena()); }
    TRegistroB460 &RegistroB460New() { return fAbertura->RegistroB460.New(Arena()); }
    TRegistroB470 &RegistroB470New() { return fAbertura->RegistroB470.New(Arena()); }
    TRegistroB500 &RegistroB500New() { return fAbertura->RegistroB500.New(Arena()); }
    // Goes under the B500 added last; create that one first.
    TRegistroB510 &RegistroB510New() { return fAbertura->RegistroB500.Ultimo().RegistroB510.New(Arena()); }

    // Does nothing beyond the opening line unless the block is marked as having data and the state
    // is DF.
    void WriteRegistroB001();
    void WriteRegistroB990();

    // The lines written of each register.
    int RegistroB020Count() const { return ContaRegistro("B020"); }
    // Counts lines, not records, so it stays at zero until the register has been written.
    int RegistroB025Count() const { return ContaRegistro("B025"); }
    int RegistroB030Count() const { return ContaRegistro("B030"); }
    int RegistroB035Count() const { return ContaRegistro("B035"); }
    int RegistroB350Count() const { return ContaRegistro("B350"); }
    int RegistroB420Count() const { return ContaRegistro("B420"); }
    int RegistroB440Count() const { return ContaRegistro("B440"); }
    int RegistroB460Count() const { return ContaRegistro("B460"); }
    int RegistroB470Count() const { return ContaRegistro("B470"); }
    int RegistroB500Count() const { return ContaRegistro("B500"); }
    int RegistroB510Count() const { return ContaRegistro("B510"); }

private:
    // Each writes the child list of the register it takes; B020 and B030 are dropped once written.
    void WriteRegistroB020(TRegistroB001 &Pai);
    void WriteRegistroB030(TRegistroB001 &Pai);
    void WriteRegistroB025(const TRegistroB020 &Pai);
    void WriteRegistroB035(const TRegistroB030 &Pai);
    void WriteRegistroB350(const TRegistroB001 &Pai);
    void WriteRegistroB420(const TRegistroB001 &Pai);
    void WriteRegistroB440(const TRegistroB001 &Pai);
    void WriteRegistroB460(const TRegistroB001 &Pai);
    void WriteRegistroB470(const TRegistroB001 &Pai);
    void WriteRegistroB500(const TRegistroB001 &Pai);
    void WriteRegistroB510(const TRegistroB500 &Pai);
};

} // namespace efd_icms
