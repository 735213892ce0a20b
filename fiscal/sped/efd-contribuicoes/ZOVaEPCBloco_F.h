// ZOVaEPCBloco_F.h - EFD-Contribuições block F: other operations that bear or give PIS/COFINS credit, per
// establishment (other operations, fixed assets, opening stock, real estate, presumed-profit revenues,
// withholdings, deductions and credits taken over in a succession).
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// Process references of block F (F111, F129, F139, F211, F509, F519, F559, F569).
using TRegistroF111 = TRegistroProcesso;
using TRegistroF129 = TRegistroF111;
using TRegistroF139 = TRegistroF111;
using TRegistroF211 = TRegistroF111;
using TRegistroF509 = TRegistroF111;
using TRegistroF519 = TRegistroF111;
using TRegistroF559 = TRegistroF111;
using TRegistroF569 = TRegistroF111;

struct TRegistroF100
{
    TZOVaIndTpOperacaoReceita FIND_OPER = indRepCustosDespesasEncargos;
    std::string FCOD_PART, FCOD_ITEM;
    TDateTime FDT_OPER;
    Currency FVL_OPER;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    TZOVaIndOrigCred FIND_ORIG_CRED = opcMercadoInterno;
    std::string FCOD_CTA, FCOD_CCUS, FDESC_DOC_OPER;
    TRegistroList<TRegistroF111> RegistroF111;
};

// Depreciation of fixed assets (F120) and their acquisition (F130).
struct TRegistroF120
{
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    std::string FIDENT_BEM_IMOB, FIND_ORIG_CRED, FIND_UTIL_BEM_IMOB;
    Currency FVL_OPER_DEP, FPARC_OPER_NAO_BC_CRED;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA, FCOD_CCUS, FDESC_BEM_IMOB;
    TRegistroList<TRegistroF129> RegistroF129;
};

struct TRegistroF130
{
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    std::string FIDENT_BEM_IMOB, FIND_ORIG_CRED, FIND_UTIL_BEM_IMOB, FMES_OPER_AQUIS;
    Currency FVL_OPER_AQUIS, FPARC_OPER_NAO_BC_CRED, FVL_BC_CRED;
    int FIND_NR_PARC = 0;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA, FCOD_CCUS, FDESC_BEM_IMOB;
    TRegistroList<TRegistroF139> RegistroF139;
};

// Opening stock; the part without credit is an amount (with cents), as the layout declares it.
struct TRegistroF150
{
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    Currency FVL_TOT_EST, FEST_IMP, FVL_BC_EST, FVL_BC_MEN_EST;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FALIQ_PIS, FVL_CRED_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FALIQ_COFINS, FVL_CRED_COFINS;
    std::string FDESC_EST, FCOD_CTA;
};

struct TRegistroF205
{
    Currency FVL_CUS_INC_ACUM_ANT, FVL_CUS_INC_PER_ESC, FVL_CUS_INC_ACUM, FVL_EXC_BC_CUS_INC_ACUM, FVL_BC_CUS_INC;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FALIQ_PIS, FVL_CRED_PIS_ACUM, FVL_CRED_PIS_DESC_ANT, FVL_CRED_PIS_DESC, FVL_CRED_PIS_DESC_FUT;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FALIQ_COFINS, FVL_CRED_COFINS_ACUM, FVL_CRED_COFINS_DESC_ANT, FVL_CRED_COFINS_DESC,
        FVL_CRED_COFINS_DESC_FUT;
};

struct TRegistroF210
{
    Currency FVL_CUS_ORC, FVL_EXC, FVL_CUS_ORC_AJU, FVL_BC_CRED;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FALIQ_PIS, FVL_CRED_PIS_UTIL;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FALIQ_COFINS, FVL_CRED_COFINS_UTIL;
};

struct TRegistroF200
{
    std::string FIND_OPER, FUNID_IMOB, FIDENT_EMP, FDESC_UNID_IMOB, FNUM_CONT, FCPF_CNPJ_ADQU;
    TDateTime FDT_OPER;
    Currency FVL_TOT_VEND, FVL_REC_ACUM, FVL_TOT_REC;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS, FPERC_REC_RECEB;
    std::string FIND_NAT_EMP, FINF_COMP;
    TRegistroF205 RegistroF205;
    TRegistroList<TRegistroF210> RegistroF210;
    TRegistroList<TRegistroF211> RegistroF211;
};

// Presumed profit, revenue by rate (F500 cash basis, F550 accrual basis) and by unit (F510, F560).
struct TRegistroF500
{
    Currency FVL_REC_CAIXA;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_DESC_PIS, FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_DESC_COFINS, FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_MOD;
    int FCFOP = 0;
    std::string FCOD_CTA, FINFO_COMPL;
    TRegistroList<TRegistroF509> RegistroF509;
};

struct TRegistroF550
{
    Currency FVL_REC_COMP;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_DESC_PIS, FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_DESC_COFINS, FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_MOD;
    int FCFOP = 0;
    std::string FCOD_CTA, FINFO_COMPL;
    TRegistroList<TRegistroF559> RegistroF559;
};

struct TRegistroF510
{
    Currency FVL_REC_CAIXA;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_DESC_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_DESC_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT, FVL_COFINS;
    std::string FCOD_MOD;
    int FCFOP = 0;
    std::string FCOD_CTA, FINFO_COMPL;
    TRegistroList<TRegistroF519> RegistroF519;
};

struct TRegistroF560
{
    Currency FVL_REC_COMP;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_DESC_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_DESC_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT, FVL_COFINS;
    std::string FCOD_MOD;
    int FCFOP = 0;
    std::string FCOD_CTA, FINFO_COMPL;
    TRegistroList<TRegistroF569> RegistroF569;
};

struct TRegistroF525
{
    Currency FVL_REC;
    TZOVaInd_Rec FIND_REC = crCliente;
    std::string FCNPJ_CPF, FNUM_DOC, FCOD_ITEM;
    Currency FVL_REC_DET;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    std::string FINFO_COMPL, FCOD_CTA;
};

struct TRegistroF600
{
    TZOVaIndNatRetFonte FIND_NAT_RET = indRetOrgAutarquiasFundFederais;
    TDateTime FDT_RET;
    Currency FVL_BC_RET, FVL_RET;
    std::string FCOD_REC;
    int FIND_NAT_REC = 0; // 0 non-cumulative, 1 cumulative, 9 none
    std::string FCNPJ;
    Currency FVL_RET_PIS, FVL_RET_COFINS;
    std::string FIND_DEC;
};

struct TRegistroF700
{
    TZOVaIndOrigemDiversas FIND_ORI_DED = indCredPreMed;
    TZOVaIndNatDeducao FIND_NAT_DED = indNaoAcumulativa;
    Currency FVL_DED_PIS, FVL_DED_COFINS, FVL_BC_OPER;
    std::string FCNPJ, FINF_COMP;
};

struct TRegistroF800
{
    std::string FIND_NAT_EVEN;
    TDateTime FDT_EVEN;
    std::string FCNPJ_SUCED, FPA_CONT_CRED;
    TZOVaCodCred FCOD_CRED = ccRTMIAliqBasica;
    Currency FVL_CRED_PIS, FVL_CRED_COFINS, FPER_CRED_CIS;
};

struct TRegistroF010
{
    std::string FCNPJ;
    TRegistroList<TRegistroF100> RegistroF100;
    TRegistroList<TRegistroF120> RegistroF120;
    TRegistroList<TRegistroF130> RegistroF130;
    TRegistroList<TRegistroF150> RegistroF150;
    TRegistroList<TRegistroF200> RegistroF200;
    TRegistroList<TRegistroF500> RegistroF500;
    TRegistroList<TRegistroF510> RegistroF510;
    TRegistroList<TRegistroF525> RegistroF525;
    TRegistroList<TRegistroF550> RegistroF550;
    TRegistroList<TRegistroF560> RegistroF560;
    TRegistroList<TRegistroF600> RegistroF600;
    TRegistroList<TRegistroF700> RegistroF700;
    TRegistroList<TRegistroF800> RegistroF800;
};

struct TRegistroF001 : TOpenBlocos
{
    TRegistroList<TRegistroF010> RegistroF010;
};

class TBloco_F : public TZOVaEPCBloco
{
public:
    TBloco_F() : TZOVaEPCBloco("F") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroF001; }
    TRegistroF001 &RegistroF001() const { return *fRegistroF001; }

    TRegistroF001 &RegistroF001New() { return *fRegistroF001; }
    TRegistroF010 &RegistroF010New() { return fRegistroF001->RegistroF010.New(); }
    TRegistroF100 &RegistroF100New() { return Ultimo().RegistroF100.New(); }
    TRegistroF111 &RegistroF111New() { return Ultimo().RegistroF100.Ultimo().RegistroF111.New(); }
    TRegistroF120 &RegistroF120New() { return Ultimo().RegistroF120.New(); }
    TRegistroF129 &RegistroF129New() { return Ultimo().RegistroF120.Ultimo().RegistroF129.New(); }
    TRegistroF130 &RegistroF130New() { return Ultimo().RegistroF130.New(); }
    TRegistroF139 &RegistroF139New() { return Ultimo().RegistroF130.Ultimo().RegistroF139.New(); }
    TRegistroF150 &RegistroF150New() { return Ultimo().RegistroF150.New(); }
    TRegistroF200 &RegistroF200New() { return Ultimo().RegistroF200.New(); }
    TRegistroF205 &RegistroF205New() { return Ultimo().RegistroF200.Ultimo().RegistroF205; }
    TRegistroF210 &RegistroF210New() { return Ultimo().RegistroF200.Ultimo().RegistroF210.New(); }
    TRegistroF211 &RegistroF211New() { return Ultimo().RegistroF200.Ultimo().RegistroF211.New(); }
    TRegistroF500 &RegistroF500New() { return Ultimo().RegistroF500.New(); }
    TRegistroF509 &RegistroF509New() { return Ultimo().RegistroF500.Ultimo().RegistroF509.New(); }
    TRegistroF510 &RegistroF510New() { return Ultimo().RegistroF510.New(); }
    TRegistroF519 &RegistroF519New() { return Ultimo().RegistroF510.Ultimo().RegistroF519.New(); }
    TRegistroF525 &RegistroF525New() { return Ultimo().RegistroF525.New(); }
    TRegistroF550 &RegistroF550New() { return Ultimo().RegistroF550.New(); }
    TRegistroF559 &RegistroF559New() { return Ultimo().RegistroF550.Ultimo().RegistroF559.New(); }
    TRegistroF560 &RegistroF560New() { return Ultimo().RegistroF560.New(); }
    TRegistroF569 &RegistroF569New() { return Ultimo().RegistroF560.Ultimo().RegistroF569.New(); }
    TRegistroF600 &RegistroF600New() { return Ultimo().RegistroF600.New(); }
    TRegistroF700 &RegistroF700New() { return Ultimo().RegistroF700.New(); }
    TRegistroF800 &RegistroF800New() { return Ultimo().RegistroF800.New(); }

    void WriteRegistroF001() { WriteAbertura(); }
    void WriteRegistroF990() { WriteEncerramento(); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroF001 = std::make_unique<TRegistroF001>(); }
    TRegistroF010 &Ultimo() const { return fRegistroF001->RegistroF010.Ultimo(); }
    // Process references this writer holds but does not produce: reported, never dropped in silence.
    template <class L>
    void ReportaProcessos(const L &Lista, std::string_view Reg);

    std::unique_ptr<TRegistroF001> fRegistroF001;
};

} // namespace ZOVaEPC
