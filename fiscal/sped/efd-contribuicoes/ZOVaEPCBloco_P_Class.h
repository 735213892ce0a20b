// ZOVaEPCBloco_P_Class.h - TBloco_P, the writer of EFD-Contribuições block P; its registers are in ZOVaEPCBloco_P.h.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_P.h"

namespace ZOVaEPC
{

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
