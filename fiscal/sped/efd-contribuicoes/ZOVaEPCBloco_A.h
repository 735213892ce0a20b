// ZOVaEPCBloco_A.h - EFD-Contribuições block A: service documents per establishment, written in passes.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

struct TRegistroA110
{
    std::string FCOD_INF, FTXT_COMPL;
};

using TRegistroA111 = TRegistroProcesso;

struct TRegistroA120
{
    TVariantSPED FVL_TOT_SERV, FVL_BC_PIS, FVL_PIS_IMP;
    TDateTime FDT_PAG_PIS;
    TVariantSPED FVL_BC_COFINS, FVL_COFINS_IMP;
    TDateTime FDT_PAG_COFINS;
    TZOVaLocalExecServico FLOC_EXE_SERV = lesExecutPais;
};

struct TRegistroA170
{
    int FNUM_ITEM = 0;
    std::string FCOD_ITEM, FDESCR_COMPL;
    TVariantSPED FVL_ITEM, FVL_DESC;
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    TZOVaIndOrigCred FIND_ORIG_CRED = opcMercadoInterno;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA, FCOD_CCUS;
};

struct TRegistroA100
{
    TZOVaIndOper FIND_OPER = itoContratado;
    TZOVaIndEmit FIND_EMIT = iedfProprio;
    std::string FCOD_PART;
    TZOVaCodSit FCOD_SIT = sdfRegular;
    std::string FSER, FSUB, FNUM_DOC, FCHV_NFSE;
    TDateTime FDT_DOC, FDT_EXE_SERV;
    TVariantSPED FVL_DOC;
    TZOVaIndPgto FIND_PGTO = tpVista;
    TVariantSPED FVL_DESC, FVL_BC_PIS, FVL_PIS, FVL_BC_COFINS, FVL_COFINS, FVL_PIS_RET, FVL_COFINS_RET, FVL_ISS;
    TRegistroList<TRegistroA110> RegistroA110;
    TRegistroList<TRegistroA111> RegistroA111;
    TRegistroList<TRegistroA120> RegistroA120;
    TRegistroList<TRegistroA170> RegistroA170;
};

struct TRegistroA010
{
    std::string FCNPJ;
    TRegistroList<TRegistroA100> RegistroA100;
};

struct TRegistroA001 : TOpenBlocos
{
    TRegistroList<TRegistroA010> RegistroA010;
};

class TBloco_A : public TZOVaEPCBloco
{
public:
    TBloco_A() : TZOVaEPCBloco("A") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroA001; }
    TRegistroA001 &RegistroA001() const { return *fRegistroA001; }

    TRegistroA001 &RegistroA001New() { return *fRegistroA001; }
    TRegistroA010 &RegistroA010New() { return fRegistroA001->RegistroA010.New(); }
    TRegistroA100 &RegistroA100New() { return fRegistroA001->RegistroA010.Ultimo().RegistroA100.New(); }
    TRegistroA110 &RegistroA110New() { return UltimoA100().RegistroA110.New(); }
    TRegistroA111 &RegistroA111New() { return UltimoA100().RegistroA111.New(); }
    TRegistroA120 &RegistroA120New() { return UltimoA100().RegistroA120.New(); }
    TRegistroA170 &RegistroA170New() { return UltimoA100().RegistroA170.New(); }

    void WriteRegistroA001() { WriteAbertura(); }
    void WriteRegistroA990() { WriteEncerramento(); }

    int RegistroA010Count() const { return RegistroCount("A010"); }
    int RegistroA100Count() const { return RegistroCount("A100"); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroA001 = std::make_unique<TRegistroA001>(); }
    TRegistroA100 &UltimoA100() const { return fRegistroA001->RegistroA010.Ultimo().RegistroA100.Ultimo(); }
    void WriteRegistroA100(TRegistroA010 &Estabelecimento);

    std::unique_ptr<TRegistroA001> fRegistroA001;
};

} // namespace ZOVaEPC
