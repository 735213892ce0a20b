// ZOVaEPCBloco_D.h - EFD-Contribuições block D: transport and communication services per establishment.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// Process references of block D (D111, D209, D309, D359, D509, D609).
using TRegistroD111 = TRegistroProcesso;
using TRegistroD209 = TRegistroD111;
using TRegistroD309 = TRegistroD111;
using TRegistroD359 = TRegistroD111;
using TRegistroD509 = TRegistroD111;
using TRegistroD609 = TRegistroD111;

struct TRegistroD101
{
    TZOVaNaturezaFrtContratado FIND_NAT_FRT = nfcVendaOnusEstVendedor;
    Currency FVL_ITEM;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    std::string FCOD_CTA;
};
struct TRegistroD105
{
    TZOVaNaturezaFrtContratado FIND_NAT_FRT = nfcVendaOnusEstVendedor;
    Currency FVL_ITEM;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroD100
{
    std::string FIND_OPER;
    TZOVaIndEmit FIND_EMIT = iedfProprio;
    std::string FCOD_PART, FCOD_MOD;
    TZOVaCodSit FCOD_SIT = sdfRegular;
    std::string FSER, FSUB, FNUM_DOC, FCHV_CTE;
    TDateTime FDT_DOC, FDT_A_P;
    std::string FTP_CT_e, FCHV_CTE_REF;
    Currency FVL_DOC, FVL_DESC;
    TZOVaIndFrt FIND_FRT = tfPorContaEmitente;
    Currency FVL_SERV, FVL_BC_ICMS, FVL_ICMS, FVL_NT;
    std::string FCOD_INF, FCOD_CTA;
    TRegistroList<TRegistroD101> RegistroD101;
    TRegistroList<TRegistroD105> RegistroD105;
    TRegistroList<TRegistroD111> RegistroD111;
};

struct TRegistroD201
{
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_ITEM, FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    std::string FCOD_CTA;
};
struct TRegistroD205
{
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_ITEM, FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroD200
{
    std::string FCOD_MOD;
    TZOVaCodSit FCOD_SIT = sdfRegular;
    std::string FSER, FSUB;
    int FNUM_DOC_INI = 0, FNUM_DOC_FIN = 0, FCFOP = 0;
    TDateTime FDT_REF;
    Currency FVL_DOC, FVL_DESC;
    TRegistroList<TRegistroD201> RegistroD201;
    TRegistroList<TRegistroD205> RegistroD205;
    TRegistroList<TRegistroD209> RegistroD209;
};

struct TRegistroD300
{
    std::string FCOD_MOD, FSER;
    int FSUB = 0, FNUM_DOC_INI = 0, FNUM_DOC_FIN = 0, FCFOP = 0;
    TDateTime FDT_REF;
    Currency FVL_DOC, FVL_DESC;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA;
    TRegistroList<TRegistroD309> RegistroD309;
};

struct TRegistroD350
{
    std::string FCOD_MOD, FECF_MOD, FECF_FAB;
    TDateTime FDT_DOC;
    int FCRO = 0, FCRZ = 0, FNUM_COO_FIN = 0;
    Currency FGT_FIN, FVL_BRT;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT, FVL_COFINS;
    std::string FCOD_CTA;
    TRegistroList<TRegistroD359> RegistroD359;
};

struct TRegistroD501
{
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_ITEM;
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    std::string FCOD_CTA;
};
struct TRegistroD505
{
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_ITEM;
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroD500
{
    TZOVaIndOper FIND_OPER = itoContratado;
    TZOVaIndEmit FIND_EMIT = iedfProprio;
    std::string FCOD_PART, FCOD_MOD;
    TZOVaCodSit FCOD_SIT = sdfRegular;
    std::string FSER;
    int FSUB = 0, FNUM_DOC = 0;
    TDateTime FDT_DOC, FDT_A_P;
    Currency FVL_DOC, FVL_DESC, FVL_SERV, FVL_SERV_NT, FVL_TERC, FVL_DA, FVL_BC_ICMS, FVL_ICMS;
    std::string FCOD_INF;
    Currency FVL_PIS, FVL_COFINS;
    TRegistroList<TRegistroD501> RegistroD501;
    TRegistroList<TRegistroD505> RegistroD505;
    TRegistroList<TRegistroD509> RegistroD509;
};

struct TRegistroD601
{
    int FCOD_CLASS = 0;
    TVariantSPED FVL_ITEM, FVL_DESC;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    std::string FCOD_CTA;
};
struct TRegistroD605
{
    int FCOD_CLASS = 0;
    TVariantSPED FVL_ITEM, FVL_DESC;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroD600
{
    std::string FCOD_MOD;
    int FCOD_MUN = 0;
    std::string FSER;
    int FSUB = 0;
    TZOVaIndRec FIND_REC = irPropServPrestados;
    int FQTD_CONS = 0;
    TDateTime FDT_DOC_INI, FDT_DOC_FIN;
    Currency FVL_DOC, FVL_DESC, FVL_SERV, FVL_SERV_NT, FVL_TERC, FVL_DA, FVL_BC_ICMS, FVL_ICMS, FVL_PIS, FVL_COFINS;
    TRegistroList<TRegistroD601> RegistroD601;
    TRegistroList<TRegistroD605> RegistroD605;
    TRegistroList<TRegistroD609> RegistroD609;
};

struct TRegistroD010
{
    std::string FCNPJ;
    TRegistroList<TRegistroD100> RegistroD100;
    TRegistroList<TRegistroD200> RegistroD200;
    TRegistroList<TRegistroD300> RegistroD300;
    TRegistroList<TRegistroD350> RegistroD350;
    TRegistroList<TRegistroD500> RegistroD500;
    TRegistroList<TRegistroD600> RegistroD600;
};

struct TRegistroD001 : TOpenBlocos
{
    TRegistroList<TRegistroD010> RegistroD010;
};

class TBloco_D : public TZOVaEPCBloco
{
public:
    TBloco_D() : TZOVaEPCBloco("D") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroD001; }
    TRegistroD001 &RegistroD001() const { return *fRegistroD001; }

    TRegistroD001 &RegistroD001New() { return *fRegistroD001; }
    TRegistroD010 &RegistroD010New() { return fRegistroD001->RegistroD010.New(); }
    TRegistroD100 &RegistroD100New() { return Ultimo().RegistroD100.New(); }
    TRegistroD101 &RegistroD101New() { return Ultimo().RegistroD100.Ultimo().RegistroD101.New(); }
    TRegistroD105 &RegistroD105New() { return Ultimo().RegistroD100.Ultimo().RegistroD105.New(); }
    TRegistroD111 &RegistroD111New() { return Ultimo().RegistroD100.Ultimo().RegistroD111.New(); }
    TRegistroD200 &RegistroD200New() { return Ultimo().RegistroD200.New(); }
    TRegistroD201 &RegistroD201New() { return Ultimo().RegistroD200.Ultimo().RegistroD201.New(); }
    TRegistroD205 &RegistroD205New() { return Ultimo().RegistroD200.Ultimo().RegistroD205.New(); }
    TRegistroD209 &RegistroD209New() { return Ultimo().RegistroD200.Ultimo().RegistroD209.New(); }
    TRegistroD300 &RegistroD300New() { return Ultimo().RegistroD300.New(); }
    TRegistroD309 &RegistroD309New() { return Ultimo().RegistroD300.Ultimo().RegistroD309.New(); }
    TRegistroD350 &RegistroD350New() { return Ultimo().RegistroD350.New(); }
    TRegistroD359 &RegistroD359New() { return Ultimo().RegistroD350.Ultimo().RegistroD359.New(); }
    TRegistroD500 &RegistroD500New() { return Ultimo().RegistroD500.New(); }
    TRegistroD501 &RegistroD501New() { return Ultimo().RegistroD500.Ultimo().RegistroD501.New(); }
    TRegistroD505 &RegistroD505New() { return Ultimo().RegistroD500.Ultimo().RegistroD505.New(); }
    TRegistroD509 &RegistroD509New() { return Ultimo().RegistroD500.Ultimo().RegistroD509.New(); }
    TRegistroD600 &RegistroD600New() { return Ultimo().RegistroD600.New(); }
    TRegistroD601 &RegistroD601New() { return Ultimo().RegistroD600.Ultimo().RegistroD601.New(); }
    TRegistroD605 &RegistroD605New() { return Ultimo().RegistroD600.Ultimo().RegistroD605.New(); }
    TRegistroD609 &RegistroD609New() { return Ultimo().RegistroD600.Ultimo().RegistroD609.New(); }

    void WriteRegistroD001() { WriteAbertura(); }
    void WriteRegistroD990() { WriteEncerramento(); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroD001 = std::make_unique<TRegistroD001>(); }
    TRegistroD010 &Ultimo() const { return fRegistroD001->RegistroD010.Ultimo(); }
    void ChecaModelo(const std::string &COD_MOD, std::string_view Permitidos, std::string_view Reg);

    std::unique_ptr<TRegistroD001> fRegistroD001;
};

} // namespace ZOVaEPC
