// ZOVaEFDBloco_D.h - block D of the EFD ICMS/IPI file: transport documents (D100 and its children).
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDRegistrosComuns.h"

namespace efd_icms
{

struct TRegistroD101 : TPartilhaICMSUF
{
};
struct TRegistroD120
{
    std::string fCOD_MUN_ORIG, fCOD_MUN_DEST, fVEIC_ID, fUF_ID;
};
struct TRegistroD110
{
    int fNUN_ITEM = 0;
    std::string fCOD_ITEM;
    Currency fVL_SERV, fVL_OUT;
    TRegistroSPEDList<TRegistroD120> RegistroD120;
};
struct TRegistroD190
{
    std::string fCST_ICMS;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ICMS, fVL_ICMS, fVL_RED_BC;
    std::string fCOD_OBS;
    const std::string &CFOP() const { return fCFOP; }
    // The CFOP is kept as digits only: "5.353" and "5353" are the same code.
    void setCFOP(const std::string &Value);

private:
    std::string fCFOP;
};
struct TRegistroD197 : TAjusteDocumentoICMS
{
};
struct TRegistroD195
{
    std::string fCOD_OBS, fTXT_COMPL;
    TRegistroSPEDList<TRegistroD197> RegistroD197;
};
struct TRegistroD100
{
    TZOVaIndOper fIND_OPER = tpEntradaAquisicao;
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fSER, fSUB, fNUM_DOC, fCHV_CTE;
    TDateTime fDT_DOC, fDT_A_P;
    std::string fTP_CT_e, fCHV_CTE_REF;
    Currency fVL_DOC, fVL_DESC;
    TZOVaIndFrt fIND_FRT = tfPorContaEmitente;
    Currency fVL_SERV, fVL_BC_ICMS, fVL_ICMS, fVL_NT;
    std::string fCOD_INF, fCOD_CTA, fCOD_MUN_ORIG, fCOD_MUN_DEST;
    TRegistroSPEDList<TRegistroD101> RegistroD101;
    TRegistroSPEDList<TRegistroD110> RegistroD110;
    TRegistroSPEDList<TRegistroD190> RegistroD190;
    TRegistroSPEDList<TRegistroD195> RegistroD195;
};
struct TRegistroD001 : TOpenBlocos
{
    TRegistroD001() { fIND_MOV = imSemDados; }
    TRegistroSPEDList<TRegistroD100> RegistroD100;
};
struct TRegistroD990
{
    int fQTD_LIN_D = 0;
};

struct TEventsBloco_D
{
    TWriteRegistroEvent OnBeforeWriteRegistroD100, OnBeforeWriteRegistroD110;
    TWriteRegistroEvent OnWriteRegistroD100, OnWriteRegistroD110;
    TWriteRegistroEvent OnAfterWriteRegistroD100, OnAfterWriteRegistroD110;
};

class TBloco_D : public TBlocoEFDArvore<TRegistroD001, TRegistroD990>
{
public:
    TRegistroD001 &RegistroD001() { return *fAbertura; }
    TRegistroD990 &RegistroD990() { return *fEncerramento; }
    TRegistroD001 &RegistroD001New() { return *fAbertura; }
    TRegistroD100 &RegistroD100New() { return fAbertura->RegistroD100.New(); }
    TRegistroD101 &RegistroD101New() { return fAbertura->RegistroD100.Ultimo().RegistroD101.New(); }
    TRegistroD110 &RegistroD110New();
    TRegistroD120 &RegistroD120New() { return fAbertura->RegistroD100.Ultimo().RegistroD110.Ultimo().RegistroD120.New(); }
    TRegistroD190 &RegistroD190New() { return fAbertura->RegistroD100.Ultimo().RegistroD190.New(); }
    TRegistroD195 &RegistroD195New() { return fAbertura->RegistroD100.Ultimo().RegistroD195.New(); }
    TRegistroD197 &RegistroD197New() { return fAbertura->RegistroD100.Ultimo().RegistroD195.Ultimo().RegistroD197.New(); }

    void WriteRegistroD001();
    void WriteRegistroD990();

    void SetEventos(const TEventsBloco_D *Value) { fEventos = Value; }

private:
    const TEventsBloco_D *fEventos = nullptr;
};

} // namespace efd_icms
