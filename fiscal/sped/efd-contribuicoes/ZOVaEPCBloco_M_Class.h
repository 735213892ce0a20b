// ZOVaEPCBloco_M_Class.h - TBloco_M, the writer of EFD-Contribuições block M; its registers are in ZOVaEPCBloco_M.h.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_M.h"

namespace ZOVaEPC
{

class TBloco_M : public TZOVaEPCBloco
{
public:
    TBloco_M() : TZOVaEPCBloco("M") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroM001; }
    TRegistroM001 &RegistroM001() const { return *fRegistroM001; }

    TRegistroM001 &RegistroM001New() { return *fRegistroM001; }
    TRegistroM100 &RegistroM100New() { return fRegistroM001->RegistroM100.New(Arena()); }
    TRegistroM105 &RegistroM105New() { return fRegistroM001->RegistroM100.Ultimo().RegistroM105.New(Arena()); }
    TRegistroM110 &RegistroM110New() { return fRegistroM001->RegistroM100.Ultimo().RegistroM110.New(Arena()); }
    TRegistroM115 &RegistroM115New() { return UltimoM110().RegistroM115.New(Arena()); }
    TRegistroM200 &RegistroM200New() { return fRegistroM001->RegistroM200; }
    TRegistroM211 &RegistroM211New() { return UltimoM210().RegistroM211; }
    TRegistroM215 &RegistroM215New() { return UltimoM210().RegistroM215.New(Arena()); }
    TRegistroM220 &RegistroM220New() { return UltimoM210().RegistroM220.New(Arena()); }
    TRegistroM225 &RegistroM225New() { return UltimoM210().RegistroM220.Ultimo().RegistroM225.New(Arena()); }
    TRegistroM230 &RegistroM230New() { return UltimoM210().RegistroM230.New(Arena()); }
    TRegistroM300 &RegistroM300New() { return fRegistroM001->RegistroM300.New(Arena()); }
    TRegistroM350 &RegistroM350New() { return fRegistroM001->RegistroM350; }
    TRegistroM500 &RegistroM500New() { return fRegistroM001->RegistroM500.New(Arena()); }
    TRegistroM505 &RegistroM505New() { return fRegistroM001->RegistroM500.Ultimo().RegistroM505.New(Arena()); }
    TRegistroM510 &RegistroM510New() { return fRegistroM001->RegistroM500.Ultimo().RegistroM510.New(Arena()); }
    TRegistroM515 &RegistroM515New()
    {
        return fRegistroM001->RegistroM500.Ultimo().RegistroM510.Ultimo().RegistroM515.New(Arena());
    }
    TRegistroM611 &RegistroM611New() { return UltimoM610().RegistroM611; }
    TRegistroM615 &RegistroM615New() { return UltimoM610().RegistroM615.New(Arena()); }
    TRegistroM620 &RegistroM620New() { return UltimoM610().RegistroM620.New(Arena()); }
    TRegistroM625 &RegistroM625New() { return UltimoM610().RegistroM620.Ultimo().RegistroM625.New(Arena()); }
    TRegistroM630 &RegistroM630New() { return UltimoM610().RegistroM630.New(Arena()); }
    TRegistroM700 &RegistroM700New() { return fRegistroM001->RegistroM700.New(Arena()); }
    TRegistroM205 &RegistroM205New() { return fRegistroM001->RegistroM200.RegistroM205.New(Arena()); }
    TRegistroM210 &RegistroM210New() { return fRegistroM001->RegistroM200.RegistroM210.New(Arena()); }
    TRegistroM400 &RegistroM400New() { return fRegistroM001->RegistroM400.New(Arena()); }
    TRegistroM410 &RegistroM410New() { return fRegistroM001->RegistroM400.Ultimo().RegistroM410.New(Arena()); }
    TRegistroM600 &RegistroM600New() { return fRegistroM001->RegistroM600; }
    TRegistroM605 &RegistroM605New() { return fRegistroM001->RegistroM600.RegistroM605.New(Arena()); }
    TRegistroM610 &RegistroM610New() { return fRegistroM001->RegistroM600.RegistroM610.New(Arena()); }
    TRegistroM800 &RegistroM800New() { return fRegistroM001->RegistroM800.New(Arena()); }
    TRegistroM810 &RegistroM810New() { return fRegistroM001->RegistroM800.Ultimo().RegistroM810.New(Arena()); }

    void WriteRegistroM001() { WriteAbertura(); }
    void WriteRegistroM990() { WriteEncerramento(); }
    // QTD_LIN_M of M990: the lines of the block written so far.
    int QTD_LIN_M() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistroM990 RegistroM990() const { return {QTD_LIN()}; }

    // The lines written of each register.
    int RegistroM100Count() const { return RegistroCount("M100"); }
    int RegistroM105Count() const { return RegistroCount("M105"); }
    int RegistroM110Count() const { return RegistroCount("M110"); }
    int RegistroM115Count() const { return RegistroCount("M115"); }
    int RegistroM200Count() const { return RegistroCount("M200"); }
    int RegistroM205Count() const { return RegistroCount("M205"); }
    int RegistroM210Count() const { return RegistroCount("M210"); }
    int RegistroM211Count() const { return RegistroCount("M211"); }
    int RegistroM215Count() const { return RegistroCount("M215"); }
    int RegistroM220Count() const { return RegistroCount("M220"); }
    int RegistroM225Count() const { return RegistroCount("M225"); }
    int RegistroM230Count() const { return RegistroCount("M230"); }
    int RegistroM300Count() const { return RegistroCount("M300"); }
    int RegistroM350Count() const { return RegistroCount("M350"); }
    int RegistroM400Count() const { return RegistroCount("M400"); }
    int RegistroM410Count() const { return RegistroCount("M410"); }
    int RegistroM500Count() const { return RegistroCount("M500"); }
    int RegistroM505Count() const { return RegistroCount("M505"); }
    int RegistroM510Count() const { return RegistroCount("M510"); }
    int RegistroM515Count() const { return RegistroCount("M515"); }
    int RegistroM600Count() const { return RegistroCount("M600"); }
    int RegistroM605Count() const { return RegistroCount("M605"); }
    int RegistroM610Count() const { return RegistroCount("M610"); }
    int RegistroM611Count() const { return RegistroCount("M611"); }
    int RegistroM615Count() const { return RegistroCount("M615"); }
    int RegistroM620Count() const { return RegistroCount("M620"); }
    int RegistroM625Count() const { return RegistroCount("M625"); }
    int RegistroM630Count() const { return RegistroCount("M630"); }
    int RegistroM700Count() const { return RegistroCount("M700"); }
    int RegistroM800Count() const { return RegistroCount("M800"); }
    int RegistroM810Count() const { return RegistroCount("M810"); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroM001 = std::make_unique<TRegistroM001>(); }
    TRegistroM110 &UltimoM110() const { return fRegistroM001->RegistroM100.Ultimo().RegistroM110.Ultimo(); }
    TRegistroM210 &UltimoM210() const { return fRegistroM001->RegistroM200.RegistroM210.Ultimo(); }
    TRegistroM610 &UltimoM610() const { return fRegistroM001->RegistroM600.RegistroM610.Ultimo(); }
    bool Cooperativa() const;

    std::unique_ptr<TRegistroM001> fRegistroM001;
};

} // namespace ZOVaEPC
