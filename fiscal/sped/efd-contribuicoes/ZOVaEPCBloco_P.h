// ZOVaEPCBloco_P.h - EFD-Contribuições block P: social security contribution on gross revenue (CPRB).
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

struct TRegistroP110
{
    std::string fNUM_CAMPO, fCOD_DET;
    Currency fDET_VALOR;
    std::string fINF_COMPL;
};

struct TRegistroP199
{
    std::string fNUM_PROC, fIND_PROC; // the origin is a free text in this register
};

struct TRegistroP100
{
    TDateTime fDT_INI, fDT_FIM;
    Currency fVL_REC_TOT_EST;
    std::string fCOD_ATIV_ECON;
    Currency fVL_REC_ATIV_ESTAB, fVL_EXC, fVL_BC_CONT, fALIQ_CONT, fVL_CONT_APU;
    std::string fCOD_CTA, fINFO_COMPL;
    TRegistroList<TRegistroP110> RegistroP110;
    TRegistroList<TRegistroP199> RegistroP199;
};

struct TRegistroP010
{
    std::string fCNPJ;
    TRegistroList<TRegistroP100> RegistroP100;
};

struct TRegistroP210
{
    std::string fIND_AJ;
    Currency fVL_AJ;
    std::string fCOD_AJ, fNUM_DOC, fDESCR_AJ;
    TDateTime fDT_REF;
};

struct TRegistroP200
{
    std::string fPER_REF;
    Currency fVL_TOT_CONT_APU, fVL_TOT_AJ_REDUC, fVL_TOT_AJ_ACRES, fVL_TOT_CONT_DEV;
    std::string fCOD_REC;
    TRegistroList<TRegistroP210> RegistroP210;
};

struct TRegistroP001 : TOpenBlocos
{
    TRegistroList<TRegistroP010> RegistroP010;
    TRegistroList<TRegistroP200> RegistroP200;
};

struct TRegistroP990
{
    int fQTD_LIN_P = 0;
};

class TBloco_P : public TZOVaEPCBloco
{
public:
    TBloco_P() : TZOVaEPCBloco("P") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroP001; }
    TRegistroP001 &RegistroP001() const { return *fRegistroP001; }

    TRegistroP001 &RegistroP001New() { return *fRegistroP001; }
    TRegistroP010 &RegistroP010New() { return fRegistroP001->RegistroP010.New(Arena()); }
    TRegistroP100 &RegistroP100New() { return fRegistroP001->RegistroP010.Ultimo().RegistroP100.New(Arena()); }
    TRegistroP110 &RegistroP110New() { return UltimoP100().RegistroP110.New(Arena()); }
    TRegistroP199 &RegistroP199New() { return UltimoP100().RegistroP199.New(Arena()); }
    TRegistroP200 &RegistroP200New() { return fRegistroP001->RegistroP200.New(Arena()); }
    TRegistroP210 &RegistroP210New() { return fRegistroP001->RegistroP200.Ultimo().RegistroP210.New(Arena()); }

    void WriteRegistroP001() { WriteAbertura(); }
    void WriteRegistroP990() { WriteEncerramento(); }
    // QTD_LIN_P of P990: the lines of the block written so far.
    int QTD_LIN_P() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistroP990 RegistroP990() const { return {QTD_LIN()}; }

    // The lines written of each register.
    int RegistroP010Count() const { return RegistroCount("P010"); }
    int RegistroP100Count() const { return RegistroCount("P100"); }
    int RegistroP110Count() const { return RegistroCount("P110"); }
    int RegistroP199Count() const { return RegistroCount("P199"); }
    int RegistroP200Count() const { return RegistroCount("P200"); }
    int RegistroP210Count() const { return RegistroCount("P210"); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroP001 = std::make_unique<TRegistroP001>(); }
    TRegistroP100 &UltimoP100() const { return fRegistroP001->RegistroP010.Ultimo().RegistroP100.Ultimo(); }

    std::unique_ptr<TRegistroP001> fRegistroP001;
};

} // namespace ZOVaEPC
