// ZOVaEFDBloco_1.h - block 1 of the EFD ICMS/IPI file: other information (the 1010 answers, card payments).
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

struct TRegistro1010
{
    std::string fIND_EXP, fIND_CCRF, fIND_COMB, fIND_USINA, fIND_VA, fIND_EE, fIND_CART, fIND_FORM, fIND_AER,
        fIND_GIAF1, fIND_GIAF3, fIND_GIAF4, fIND_REST_RESSARC_COMPL_ICMS;
};
struct TRegistro1110
{
    std::string fCOD_PART, fCOD_MOD, fSER, fNUM_DOC;
    TDateTime fDT_DOC;
    std::string fCHV_NFE, fNR_MEMO;
    double fQTD = 0;
    std::string fUNID;
};
struct TRegistro1105
{
    std::string fCOD_MOD, fSERIE, fNUM_DOC, fCHV_NFE;
    TDateTime fDT_DOC;
    std::string fCOD_ITEM;
    TRegistroSPEDList<TRegistro1110> Registro1110;
};
struct TRegistro1100
{
    TZOVaTipoDocto fIND_DOC = docDeclaracaoExportacao;
    std::string fNRO_DE;
    TDateTime fDT_DE;
    TZOVaExportacao fNAT_EXP = exDireta;
    std::string fNRO_RE;
    TDateTime fDT_RE;
    std::string fCHC_EMB;
    TDateTime fDT_CHC, fDT_AVB;
    TZOVaConhecEmbarque fTP_CHC = ceAWB;
    std::string fPAIS;
    TRegistroSPEDList<TRegistro1105> Registro1105;
};
struct TRegistro1210
{
    std::string fTIPO_UTIL, fNR_DOC;
    Currency fVL_CRED_UTIL;
    std::string fCHV_DOCe;
};
struct TRegistro1200
{
    std::string fCOD_AJ_APUR;
    Currency fSLD_CRED, fCRED_APR, fCRED_RECEB, fCRED_UTIL, fSLD_CRED_FIM;
    TRegistroSPEDList<TRegistro1210> Registro1210;
};
struct TRegistro1255
{
    std::string fCOD_MOT_REST_COMPL;
    Currency fVL_CREDITO_ICMS_OP_MOT, fVL_ICMS_ST_REST_MOT, fVL_FCP_ST_REST_MOT, fVL_ICMS_ST_COMPL_MOT,
        fVL_FCP_ST_COMPL_MOT;
};
struct TRegistro1250
{
    Currency fVL_CREDITO_ICMS_OP, fVL_ICMS_ST_REST, fVL_FCP_ST_REST, fVL_ICMS_ST_COMPL, fVL_FCP_ST_COMPL;
    TRegistroSPEDList<TRegistro1255> Registro1255;
};
struct TRegistro1400
{
    std::string fCOD_ITEM, fMUN;
    Currency fVALOR;
};
struct TRegistro1710
{
    std::string fNUM_DOC_INI, fNUM_DOC_FIN;
};
struct TRegistro1700
{
    TZOVaDispositivo fCOD_DISP = cdaFormSeguranca;
    std::string fCOD_MOD, fSER, fSUB, fNUM_DOC_INI, fNUM_DOC_FIN, fNUM_AUT;
    TRegistroSPEDList<TRegistro1710> Registro1710;
};
struct TRegistro1800
{
    Currency fVL_CARGA, fVL_PASS, fVL_FAT, fIND_RAT, fVL_ICMS_ANT, fVL_BC_ICMS, fVL_ICMS_APUR, fVL_BC_ICMS_APUR,
        fVL_DIF;
};
struct TRegistro1600
{
    std::string fCOD_PART;
    Currency fTOT_CREDITO, fTOT_DEBITO;
};
struct TRegistro1001 : TOpenBlocos
{
    TRegistro1001() { fIND_MOV = imSemDados; }
    TRegistroSPEDList<TRegistro1010> Registro1010;
    TRegistroSPEDList<TRegistro1100> Registro1100;
    TRegistroSPEDList<TRegistro1200> Registro1200;
    TRegistroSPEDList<TRegistro1250> Registro1250;
    TRegistroSPEDList<TRegistro1400> Registro1400;
    TRegistroSPEDList<TRegistro1600> Registro1600;
    TRegistroSPEDList<TRegistro1700> Registro1700;
    TRegistroSPEDList<TRegistro1800> Registro1800;
};
struct TRegistro1990
{
    int fQTD_LIN_1 = 0;
};

class TBloco_1 : public TBlocoEFDArvore<TRegistro1001, TRegistro1990>
{
public:

    TRegistro1001 &Registro1001() { return *fAbertura; }
    TRegistro1990 &Registro1990() { return *fEncerramento; }
    TRegistro1001 &Registro1001New() { return *fAbertura; }
    TRegistro1010 &Registro1010New() { return fAbertura->Registro1010.New(); }
    TRegistro1100 &Registro1100New() { return fAbertura->Registro1100.New(); }
    TRegistro1105 &Registro1105New();
    TRegistro1110 &Registro1110New();
    TRegistro1200 &Registro1200New() { return fAbertura->Registro1200.New(); }
    TRegistro1210 &Registro1210New();
    TRegistro1250 &Registro1250New() { return fAbertura->Registro1250.New(); }
    TRegistro1255 &Registro1255New();
    TRegistro1400 &Registro1400New() { return fAbertura->Registro1400.New(); }
    TRegistro1600 &Registro1600New() { return fAbertura->Registro1600.New(); }
    TRegistro1700 &Registro1700New() { return fAbertura->Registro1700.New(); }
    TRegistro1710 &Registro1710New();
    TRegistro1800 &Registro1800New() { return fAbertura->Registro1800.New(); }

    void WriteRegistro1001();
    void WriteRegistro1990();

    int Registro1010Count() const { return ContaRegistro("1010"); }
    int Registro1600Count() const { return ContaRegistro("1600"); }

private:
    // 1700 and 1710: form numbers must be digits only.
    void ChecaNumeracao(const std::string &Valor, const std::string &Mensagem);
};

} // namespace efd_icms
