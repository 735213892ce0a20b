// ZOVaEFDBloco_E.h - block E of the EFD ICMS/IPI file: the assessment of the ICMS of own operations.
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

struct TRegistroE112
{
    std::string fNUM_DA, fNUM_PROC;
    TZOVaOrigemProcesso fIND_PROC = opSefaz;
    std::string fPROC, fTXT_COMPL;
};
struct TRegistroE113
{
    std::string fCOD_PART, fCOD_MOD, fSER, fSUB, fNUM_DOC;
    TDateTime fDT_DOC;
    std::string fCHV_NFE, fCOD_ITEM;
    Currency fVL_AJ_ITEM;
};
struct TRegistroE111
{
    std::string fCOD_AJ_APUR, fDESCR_COMPL_AJ;
    Currency fVL_AJ_APUR;
    TRegistroSPEDList<TRegistroE112> RegistroE112;
    TRegistroSPEDList<TRegistroE113> RegistroE113;
};
struct TRegistroE115
{
    std::string fCOD_INF_ADIC;
    Currency fVL_INF_ADIC;
    std::string fDESCR_COMPL_AJ;
};
struct TRegistroE116
{
    std::string fCOD_OR;
    Currency fVL_OR;
    TDateTime fDT_VCTO;
    std::string fCOD_REC, fNUM_PROC;
    TZOVaOrigemProcesso fIND_PROC = opNenhum;
    std::string fPROC, fTXT_COMPL, fMES_REF;
};
struct TRegistroE110
{
    Currency fVL_TOT_DEBITOS, fVL_AJ_DEBITOS, fVL_TOT_AJ_DEBITOS, fVL_ESTORNOS_CRED, fVL_TOT_CREDITOS,
        fVL_AJ_CREDITOS, fVL_TOT_AJ_CREDITOS, fVL_ESTORNOS_DEB, fVL_SLD_CREDOR_ANT, fVL_SLD_APURADO, fVL_TOT_DED,
        fVL_ICMS_RECOLHER, fVL_SLD_CREDOR_TRANSPORTAR, fDEB_ESP;
    TRegistroSPEDList<TRegistroE111> RegistroE111;
    TRegistroSPEDList<TRegistroE115> RegistroE115;
    TRegistroSPEDList<TRegistroE116> RegistroE116;
};
struct TRegistroE100
{
    TDateTime fDT_INI, fDT_FIN;
    TRegistroE110 RegistroE110;
};

struct TRegistroE001 : TOpenBlocos
{
    TRegistroE001() { fIND_MOV = imSemDados; }
    TRegistroSPEDList<TRegistroE100> RegistroE100;
};

struct TRegistroE990
{
    int fQTD_LIN_E = 0;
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
    TRegistroE100 &RegistroE100New() { return fAbertura->RegistroE100.New(); }
    TRegistroE110 &RegistroE110New() { return fAbertura->RegistroE100.Ultimo().RegistroE110; }
    TRegistroE111 &RegistroE111New() { return E110Pai("E111").RegistroE111.New(); }
    TRegistroE112 &RegistroE112New();
    TRegistroE113 &RegistroE113New();
    TRegistroE115 &RegistroE115New() { return E110Pai("E115").RegistroE115.New(); }
    TRegistroE116 &RegistroE116New() { return E110Pai("E116").RegistroE116.New(); }

    void WriteRegistroE001();
    void WriteRegistroE990();

    int RegistroE100Count() const { return ContaRegistro("E100"); }
    int RegistroE110Count() const { return ContaRegistro("E110"); }
    int RegistroE116Count() const { return ContaRegistro("E116"); }

    void SetEventos(const TEventsBloco_E *Value) { fEventos = Value; }

private:
    TRegistroE110 &E110Pai(const char *Filho);
    void WriteRegistroE100();
    void WriteRegistroE110(const TRegistroE110 &E110);

    const TEventsBloco_E *fEventos = nullptr;
};

} // namespace efd_icms
