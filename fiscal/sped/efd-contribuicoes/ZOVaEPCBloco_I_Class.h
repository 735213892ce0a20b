// ZOVaEPCBloco_I_Class.h - TBloco_I, the writer of EFD-Contribuições block I; its registers are in ZOVaEPCBloco_I.h.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_I.h"

namespace ZOVaEPC
{

class TBloco_I : public TZOVaEPCBloco
{
public:
    TBloco_I() : TZOVaEPCBloco("I") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroI001; }
    TRegistroI001 &RegistroI001() const { return *fRegistroI001; }

    TRegistroI001 &RegistroI001New() { return *fRegistroI001; }
    TRegistroI010 &RegistroI010New() { return fRegistroI001->RegistroI010.New(Arena()); }
    TRegistroI100 &RegistroI100New() { return fRegistroI001->RegistroI010.Ultimo().RegistroI100.New(Arena()); }
    TRegistroI199 &RegistroI199New() { return UltimoI100().RegistroI199.New(Arena()); }
    TRegistroI200 &RegistroI200New() { return UltimoI100().RegistroI200.New(Arena()); }
    TRegistroI299 &RegistroI299New() { return UltimoI200().RegistroI299.New(Arena()); }
    TRegistroI300 &RegistroI300New() { return UltimoI200().RegistroI300.New(Arena()); }
    TRegistroI399 &RegistroI399New() { return UltimoI200().RegistroI300.Ultimo().RegistroI399.New(Arena()); }

    void WriteRegistroI001() { WriteAbertura(); }
    void WriteRegistroI990() { WriteEncerramento(); }
    // QTD_LIN_I of I990: the lines of the block written so far.
    int QTD_LIN_I() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistroI990 RegistroI990() const { return {QTD_LIN()}; }

    // The lines written of each register.
    int RegistroI010Count() const { return RegistroCount("I010"); }
    int RegistroI100Count() const { return RegistroCount("I100"); }
    int RegistroI199Count() const { return RegistroCount("I199"); }
    int RegistroI200Count() const { return RegistroCount("I200"); }
    int RegistroI299Count() const { return RegistroCount("I299"); }
    int RegistroI300Count() const { return RegistroCount("I300"); }
    int RegistroI399Count() const { return RegistroCount("I399"); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroI001 = std::make_unique<TRegistroI001>(); }
    TRegistroI100 &UltimoI100() const { return fRegistroI001->RegistroI010.Ultimo().RegistroI100.Ultimo(); }
    TRegistroI200 &UltimoI200() const { return UltimoI100().RegistroI200.Ultimo(); }
    void WriteRegistroI100(TRegistroI010 &Estabelecimento);

    std::unique_ptr<TRegistroI001> fRegistroI001;
};

} // namespace ZOVaEPC
