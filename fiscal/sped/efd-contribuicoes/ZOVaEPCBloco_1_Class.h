// ZOVaEPCBloco_1_Class.h - TBloco_1, the writer of EFD-Contribuições block 1; its registers are in ZOVaEPCBloco_1.h.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_1.h"

namespace ZOVaEPC
{

// Owns the block 1 tree and gives callers one method per register to fill it, then writes it
// through WriteRegistros. Parents must be added before their children: a child's New method
// attaches to the parent added last, found with Ultimo(), and there is no way to name an earlier
// one. Records of the lists are created with the block's Arena(). The count methods report lines
// written, so they say nothing about records added but not yet written.
class TBloco_1 : public TZOVaEPCBloco
{
public:
    // CriaRegistros is called here because a virtual call made in the base constructor would not
    // reach this class's override. It must run before anything else, since the other methods
    // dereference fRegistro1001.
    TBloco_1() : TZOVaEPCBloco("1") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistro1001; }
    // Const, yet it returns a modifiable record: constness of the block does not pass through the
    // unique_ptr.
    TRegistro1001 &Registro1001() const { return *fRegistro1001; }

    // Creates nothing: the single 1001 exists from construction, and repeated calls return the
    // same record with its data.
    TRegistro1001 &Registro1001New() { return *fRegistro1001; }
    TRegistro1010 &Registro1010New() { return fRegistro1001->Registro1010.New(Arena()); }
    // Needs a 1010 added first. Calling 1010, 1011, 1011, 1010, 1011 gives the first lawsuit two
    // documents and the second one.
    TRegistro1011 &Registro1011New() { return fRegistro1001->Registro1010.Ultimo().Registro1011.New(Arena()); }
    TRegistro1020 &Registro1020New() { return fRegistro1001->Registro1020.New(Arena()); }
    TRegistro1050 &Registro1050New() { return fRegistro1001->Registro1050.New(Arena()); }
    TRegistro1100 &Registro1100New() { return fRegistro1001->Registro1100.New(Arena()); }
    TRegistro1101 &Registro1101New() { return fRegistro1001->Registro1100.Ultimo().Registro1101.New(Arena()); }
    // Returns the 1102 embedded in the last 1101 and adds no record, so a second call returns the
    // same one, still filled.
    TRegistro1102 &Registro1102New() { return fRegistro1001->Registro1100.Ultimo().Registro1101.Ultimo().Registro1102; }
    TRegistro1200 &Registro1200New() { return fRegistro1001->Registro1200.New(Arena()); }
    TRegistro1210 &Registro1210New() { return fRegistro1001->Registro1200.Ultimo().Registro1210.New(Arena()); }
    // Goes to the same 1200 as Registro1210New but into a separate list, so the two kinds may be
    // added in any order.
    TRegistro1220 &Registro1220New() { return fRegistro1001->Registro1200.Ultimo().Registro1220.New(Arena()); }
    TRegistro1300 &Registro1300New() { return fRegistro1001->Registro1300.New(Arena()); }
    TRegistro1500 &Registro1500New() { return fRegistro1001->Registro1500.New(Arena()); }
    TRegistro1501 &Registro1501New() { return fRegistro1001->Registro1500.Ultimo().Registro1501.New(Arena()); }
    TRegistro1502 &Registro1502New() { return fRegistro1001->Registro1500.Ultimo().Registro1501.Ultimo().Registro1502; }
    TRegistro1600 &Registro1600New() { return fRegistro1001->Registro1600.New(Arena()); }
    TRegistro1610 &Registro1610New() { return fRegistro1001->Registro1600.Ultimo().Registro1610.New(Arena()); }
    TRegistro1620 &Registro1620New() { return fRegistro1001->Registro1600.Ultimo().Registro1620.New(Arena()); }
    TRegistro1700 &Registro1700New() { return fRegistro1001->Registro1700.New(Arena()); }
    TRegistro1800 &Registro1800New() { return fRegistro1001->Registro1800.New(Arena()); }
    TRegistro1809 &Registro1809New() { return fRegistro1001->Registro1800.Ultimo().Registro1809.New(Arena()); }
    TRegistro1900 &Registro1900New() { return fRegistro1001->Registro1900.New(Arena()); }

    void WriteRegistro1001() { WriteAbertura(); }
    void WriteRegistro1990() { WriteEncerramento(); }
    // QTD_LIN_1 of 1990: the lines of the block written so far.
    int QTD_LIN_1() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistro1990 Registro1990() const { return {QTD_LIN()}; }

    // The lines written of each register.
    int Registro1010Count() const { return RegistroCount("1010"); }
    int Registro1011Count() const { return RegistroCount("1011"); }
    int Registro1020Count() const { return RegistroCount("1020"); }
    int Registro1050Count() const { return RegistroCount("1050"); }
    int Registro1100Count() const { return RegistroCount("1100"); }
    int Registro1101Count() const { return RegistroCount("1101"); }
    int Registro1102Count() const { return RegistroCount("1102"); }
    int Registro1200Count() const { return RegistroCount("1200"); }
    int Registro1210Count() const { return RegistroCount("1210"); }
    int Registro1220Count() const { return RegistroCount("1220"); }
    int Registro1300Count() const { return RegistroCount("1300"); }
    int Registro1500Count() const { return RegistroCount("1500"); }
    int Registro1501Count() const { return RegistroCount("1501"); }
    int Registro1502Count() const { return RegistroCount("1502"); }
    int Registro1600Count() const { return RegistroCount("1600"); }
    int Registro1610Count() const { return RegistroCount("1610"); }
    int Registro1620Count() const { return RegistroCount("1620"); }
    int Registro1700Count() const { return RegistroCount("1700"); }
    int Registro1800Count() const { return RegistroCount("1800"); }
    int Registro1809Count() const { return RegistroCount("1809"); }
    int Registro1900Count() const { return RegistroCount("1900"); }

protected:
    void WriteRegistros() override;

private:
    // Replaces the whole tree; a reference to the former 1001 dangles afterwards.
    void CriaRegistros() override { fRegistro1001 = std::make_unique<TRegistro1001>(); }

    std::unique_ptr<TRegistro1001> fRegistro1001;
};

} // namespace ZOVaEPC
