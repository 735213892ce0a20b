// ZOVaEPCBloco_1.h - EFD-Contribuições block 1: complements (lawsuits, credit and withholding controls,
// contributions of earlier periods, real-estate withholdings and the consolidation of receipts).
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

struct TRegistro1011
{
    std::string FREG_REF, FCHAVE_DOC, FCOD_PART, FCOD_ITEM;
    TDateTime FDT_OPER;
    Currency FVL_OPER;
    int FCST_PIS = 0;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    int FCST_COFINS = 0;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    int FCST_PIS_SUSP = 0;
    TVariantSPED FVL_BC_PIS_SUSP, FALIQ_PIS_SUSP, FVL_PIS_SUSP;
    int FCST_COFINS_SUSP = 0;
    TVariantSPED FVL_BC_COFINS_SUSP, FALIQ_COFINS_SUSP, FVL_COFINS_SUSP;
    std::string FCOD_CTA, FCOD_CCUS, FDESC_DOC_OPER;
};

struct TRegistro1010
{
    std::string FNUM_PROC, FID_SEC_JUD, FID_VARA;
    int FIND_NAT_ACAO = 0;
    std::string FDESC_DEC_JUD;
    TDateTime FDT_SENT_JUD;
    TRegistroList<TRegistro1011> Registro1011;
};

struct TRegistro1020
{
    std::string FNUM_PROC;
    int FIND_NAT_ACAO = 0;
    TDateTime FDT_DEC_ADM;
};

struct TRegistro1050
{
    TDateTime FDT_REF;
    TZOVaTabCodAjBaseCalcContrib FIND_AJ_BC = tcaVendasCanceladas;
    std::string FCNPJ;
    Currency FVL_AJ_TOT, FVL_AJ_CST01, FVL_AJ_CST02, FVL_AJ_CST03, FVL_AJ_CST04, FVL_AJ_CST05, FVL_AJ_CST06,
        FVL_AJ_CST07, FVL_AJ_CST08, FVL_AJ_CST09, FVL_AJ_CST49, FVL_AJ_CST99;
    TZOVaIndicadorApropAjuste FIND_APROP = iaaRefPisCofins;
    std::string FNUM_REC, FINFO_COMPL;
};

// Credit balances of PIS (1100) and COFINS (1500): the same fields.
struct TRegistroCredito1100
{
    int FPER_APU_CRED = 0, FORIG_CRED = 0;
    std::string FCNPJ_SUC;
    int FCOD_CRED = 0;
    Currency FVL_CRED_APU, FVL_CRED_EXT_APU, FVL_TOT_CRED_APU, FVL_CRED_DESC_PA_ANT, FVL_CRED_PER_PA_ANT,
        FVL_CRED_DCOMP_PA_ANT, FSD_CRED_DISP_EFD, FVL_CRED_DESC_EFD, FVL_CRED_PER_EFD, FVL_CRED_DCOMP_EFD,
        FVL_CRED_TRANS, FVL_CRED_OUT, FSLD_CRED_FIM;
};

struct TRegistro1102
{
    TVariantSPED FVL_CRED_PIS_TRIB_MI, FVL_CRED_PIS_NT_MI, FVL_CRED_PIS_EXP;
};
struct TRegistro1502
{
    TVariantSPED FVL_CRED_COFINS_TRIB_MI, FVL_CRED_COFINS_NT_MI, FVL_CRED_COFINS_EXP;
};

// The documents behind an extemporaneous credit (1101 for PIS, 1501 for COFINS).
struct TRegistro1101
{
    std::string FCOD_PART, FCOD_ITEM, FCOD_MOD, FSER, FSUB_SER;
    int FNUM_DOC = 0;
    TDateTime FDT_OPER;
    std::string FCHV_NFE;
    Currency FVL_OPER;
    int FCFOP = 0;
    std::string FNAT_BC_CRED;
    int FIND_ORIG_CRED = 0;
    int FCST_PIS = 0;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    std::string FCOD_CTA, FCOD_CCUS, FDESC_COMPL;
    int FPER_ESCRIT = 0;
    std::string FCNPJ;
    TRegistro1102 Registro1102;
};
struct TRegistro1501
{
    std::string FCOD_PART, FCOD_ITEM, FCOD_MOD, FSER, FSUB_SER;
    int FNUM_DOC = 0;
    TDateTime FDT_OPER;
    std::string FCHV_NFE;
    Currency FVL_OPER;
    int FCFOP = 0;
    std::string FNAT_BC_CRED;
    int FIND_ORIG_CRED = 0;
    int FCST_COFINS = 0;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA, FCOD_CCUS, FDESC_COMPL;
    int FPER_ESCRIT = 0;
    std::string FCNPJ;
    TRegistro1502 Registro1502;
};

struct TRegistro1100 : TRegistroCredito1100
{
    TRegistroList<TRegistro1101> Registro1101;
};
struct TRegistro1500 : TRegistroCredito1100
{
    TRegistroList<TRegistro1501> Registro1501;
};

struct TRegistro1210
{
    std::string FCNPJ;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    std::string FCOD_PART;
    TDateTime FDT_OPER;
    Currency FVL_OPER, FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    std::string FCOD_CTA, FDESC_COMPL;
};
struct TRegistro1610
{
    std::string FCNPJ;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    std::string FCOD_PART;
    TDateTime FDT_OPER;
    Currency FVL_OPER, FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA, FDESC_COMPL;
};

struct TRegistro1220
{
    int FPER_APU_CRED = 0, FORIG_CRED = 0, FCOD_CRED = 0;
    Currency FVL_CRED;
};
using TRegistro1620 = TRegistro1220;

struct TRegistro1200
{
    int FPER_APUR_ANT = 0;
    std::string FNAT_CONT_REC;
    Currency FVL_CONT_APUR, FVL_CRED_PIS_DESC, FVL_CONT_DEV, FVL_OUT_DED, FVL_CONT_EXT, FVL_MUL, FVL_JUR;
    TDateTime FDT_RECOL;
    TRegistroList<TRegistro1210> Registro1210;
    TRegistroList<TRegistro1220> Registro1220;
};
struct TRegistro1600
{
    int FPER_APUR_ANT = 0;
    std::string FNAT_CONT_REC;
    Currency FVL_CONT_APUR, FVL_CRED_COFINS_DESC, FVL_CONT_DEV, FVL_OUT_DED, FVL_CONT_EXT, FVL_MUL, FVL_JUR;
    TDateTime FDT_RECOL;
    TRegistroList<TRegistro1610> Registro1610;
    TRegistroList<TRegistro1620> Registro1620;
};

struct TRegistro1300
{
    int FIND_NAT_RET = 0, FPR_REC_RET = 0;
    Currency FVL_RET_APU, FVL_RET_DED, FVL_RET_PER, FVL_RET_DCOMP, FSLD_RET;
};
using TRegistro1700 = TRegistro1300;

using TRegistro1809 = TRegistroProcesso;

struct TRegistro1800
{
    std::string FINC_IMOB;
    Currency FREC_RECEB_RET, FREC_FIN_RET, FBC_RET, FALIQ_RET, FVL_REC_UNI;
    TDateTime FDT_REC_UNI;
    std::string FCOD_REC;
    TRegistroList<TRegistro1809> Registro1809;
};

struct TRegistro1900
{
    std::string FCNPJ, FCOD_MOD, FSER, FSUB_SER;
    TZOVaCodSitF FCOD_SIT = csffRegular;
    Currency FVL_TOT_REC;
    int FQUANT_DOC = 0;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    int FCFOP = 0;
    std::string FINF_COMPL, FCOD_CTA;
};

struct TRegistro1001 : TOpenBlocos
{
    TRegistroList<TRegistro1010> Registro1010;
    TRegistroList<TRegistro1020> Registro1020;
    TRegistroList<TRegistro1050> Registro1050;
    TRegistroList<TRegistro1100> Registro1100;
    TRegistroList<TRegistro1200> Registro1200;
    TRegistroList<TRegistro1300> Registro1300;
    TRegistroList<TRegistro1500> Registro1500;
    TRegistroList<TRegistro1600> Registro1600;
    TRegistroList<TRegistro1700> Registro1700;
    TRegistroList<TRegistro1800> Registro1800;
    TRegistroList<TRegistro1900> Registro1900;
};

class TBloco_1 : public TZOVaEPCBloco
{
public:
    TBloco_1() : TZOVaEPCBloco("1") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistro1001; }
    TRegistro1001 &Registro1001() const { return *fRegistro1001; }

    TRegistro1001 &Registro1001New() { return *fRegistro1001; }
    TRegistro1010 &Registro1010New() { return fRegistro1001->Registro1010.New(); }
    TRegistro1011 &Registro1011New() { return fRegistro1001->Registro1010.Ultimo().Registro1011.New(); }
    TRegistro1020 &Registro1020New() { return fRegistro1001->Registro1020.New(); }
    TRegistro1050 &Registro1050New() { return fRegistro1001->Registro1050.New(); }
    TRegistro1100 &Registro1100New() { return fRegistro1001->Registro1100.New(); }
    TRegistro1101 &Registro1101New() { return fRegistro1001->Registro1100.Ultimo().Registro1101.New(); }
    TRegistro1102 &Registro1102New() { return fRegistro1001->Registro1100.Ultimo().Registro1101.Ultimo().Registro1102; }
    TRegistro1200 &Registro1200New() { return fRegistro1001->Registro1200.New(); }
    TRegistro1210 &Registro1210New() { return fRegistro1001->Registro1200.Ultimo().Registro1210.New(); }
    TRegistro1220 &Registro1220New() { return fRegistro1001->Registro1200.Ultimo().Registro1220.New(); }
    TRegistro1300 &Registro1300New() { return fRegistro1001->Registro1300.New(); }
    TRegistro1500 &Registro1500New() { return fRegistro1001->Registro1500.New(); }
    TRegistro1501 &Registro1501New() { return fRegistro1001->Registro1500.Ultimo().Registro1501.New(); }
    TRegistro1502 &Registro1502New() { return fRegistro1001->Registro1500.Ultimo().Registro1501.Ultimo().Registro1502; }
    TRegistro1600 &Registro1600New() { return fRegistro1001->Registro1600.New(); }
    TRegistro1610 &Registro1610New() { return fRegistro1001->Registro1600.Ultimo().Registro1610.New(); }
    TRegistro1620 &Registro1620New() { return fRegistro1001->Registro1600.Ultimo().Registro1620.New(); }
    TRegistro1700 &Registro1700New() { return fRegistro1001->Registro1700.New(); }
    TRegistro1800 &Registro1800New() { return fRegistro1001->Registro1800.New(); }
    TRegistro1809 &Registro1809New() { return fRegistro1001->Registro1800.Ultimo().Registro1809.New(); }
    TRegistro1900 &Registro1900New() { return fRegistro1001->Registro1900.New(); }

    void WriteRegistro1001() { WriteAbertura(); }
    void WriteRegistro1990() { WriteEncerramento(); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistro1001 = std::make_unique<TRegistro1001>(); }

    std::unique_ptr<TRegistro1001> fRegistro1001;
};

} // namespace ZOVaEPC
