// ZOVaEPCBloco_P.h - EFD-Contribuições block P: social security contribution on gross revenue (CPRB).
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

struct TRegistroP110
{
    std::string FNUM_CAMPO, FCOD_DET;
    Currency FDET_VALOR;
    std::string FINF_COMPL;
};

struct TRegistroP199
{
    std::string FNUM_PROC, FIND_PROC; // the origin is a free text in this register
};

struct TRegistroP100
{
    TDateTime FDT_INI, FDT_FIM;
    Currency FVL_REC_TOT_EST;
    std::string FCOD_ATIV_ECON;
    Currency FVL_REC_ATIV_ESTAB, FVL_EXC, FVL_BC_CONT, FALIQ_CONT, FVL_CONT_APU;
    std::string FCOD_CTA, FINFO_COMPL;
    TRegistroList<TRegistroP110> RegistroP110;
    TRegistroList<TRegistroP199> RegistroP199;
};

struct TRegistroP010
{
    std::string FCNPJ;
    TRegistroList<TRegistroP100> RegistroP100;
};

struct TRegistroP210
{
    std::string FIND_AJ;
    Currency FVL_AJ;
    std::string FCOD_AJ, FNUM_DOC, FDESCR_AJ;
    TDateTime FDT_REF;
};

struct TRegistroP200
{
    std::string FPER_REF;
    Currency FVL_TOT_CONT_APU, FVL_TOT_AJ_REDUC, FVL_TOT_AJ_ACRES, FVL_TOT_CONT_DEV;
    std::string FCOD_REC;
    TRegistroList<TRegistroP210> RegistroP210;
};

struct TRegistroP001 : TOpenBlocos
{
    TRegistroList<TRegistroP010> RegistroP010;
    TRegistroList<TRegistroP200> RegistroP200;
};

class TBloco_P : public TZOVaEPCBloco
{
public:
    TBloco_P() : TZOVaEPCBloco("P") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroP001; }
    TRegistroP001 &RegistroP001() const { return *fRegistroP001; }

    TRegistroP001 &RegistroP001New() { return *fRegistroP001; }
    TRegistroP010 &RegistroP010New() { return fRegistroP001->RegistroP010.New(); }
    TRegistroP100 &RegistroP100New() { return fRegistroP001->RegistroP010.Ultimo().RegistroP100.New(); }
    TRegistroP110 &RegistroP110New() { return UltimoP100().RegistroP110.New(); }
    TRegistroP199 &RegistroP199New() { return UltimoP100().RegistroP199.New(); }
    TRegistroP200 &RegistroP200New() { return fRegistroP001->RegistroP200.New(); }
    TRegistroP210 &RegistroP210New() { return fRegistroP001->RegistroP200.Ultimo().RegistroP210.New(); }

    void WriteRegistroP001() { WriteAbertura(); }
    void WriteRegistroP990() { WriteEncerramento(); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroP001 = std::make_unique<TRegistroP001>(); }
    TRegistroP100 &UltimoP100() const { return fRegistroP001->RegistroP010.Ultimo().RegistroP100.Ultimo(); }

    std::unique_ptr<TRegistroP001> fRegistroP001;
};

} // namespace ZOVaEPC
