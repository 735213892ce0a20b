// ZOVaEPCBloco_0_Class.h - TBloco_0, the writer of EFD-Contribuições block 0; its registers are in ZOVaEPCBloco_0.h.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_0.h"

namespace ZOVaEPC
{

// Holds the records of EFD-Contribuições block 0 and hands them out for filling before the writers
// turn them into lines. The tree hangs from two owned roots, 0000 and 0001, with most top-level
// lists sitting inside 0001. The New methods give back references into that tree, so a caller
// fills a record in place and has nothing to hand back. The counters and the 0990 record report on
// writing, so they mean something only after the Write methods have run.
class TBloco_0 : public TZOVaEPCBloco
{
public:
    TBloco_0();

    TOpenBlocos &Abertura() override { return *fRegistro0001; }

    // Constness stops at the pointer: even through a const TBloco_0 the caller gets a register it
    // can modify.
    TRegistro0000 &Registro0000() const { return *fRegistro0000; }
    TRegistro0001 &Registro0001() const { return *fRegistro0001; }

    // Creates nothing despite its name: 0000 and 0001 exist once per block, so a second call
    // returns the same record and its values are overwritten.
    TRegistro0000 &Registro0000New() { return *fRegistro0000; }
    TRegistro0001 &Registro0001New() { return *fRegistro0001; }
    TRegistro0035 &Registro0035New() { return fRegistro0001->Registro0035.New(Arena()); }
    TRegistro0100 &Registro0100New() { return fRegistro0001->Registro0100.New(Arena()); }
    // 0110 is a plain member of 0001 and 0111 a member of 0110, so neither uses the arena and
    // repeated calls return the same object.
    TRegistro0110 &Registro0110New() { return fRegistro0001->Registro0110; }
    TRegistro0111 &Registro0111New() { return fRegistro0001->Registro0110.Registro0111; }
    TRegistro0120 &Registro0120New() { return fRegistro0001->Registro0120.New(Arena()); }
    TRegistro0140 &Registro0140New() { return fRegistro0001->Registro0140.New(Arena()); }
    TRegistro0145 &Registro0145New();
    TRegistro0150 &Registro0150New();
    TRegistro0190 &Registro0190New();
    TRegistro0200 &Registro0200New();
    TRegistro0205 &Registro0205New();
    TRegistro0206 &Registro0206New();
    TRegistro0208 &Registro0208New();
    TRegistro0400 &Registro0400New();
    TRegistro0450 &Registro0450New();
    TRegistro0500 &Registro0500New() { return fRegistro0001->Registro0500.New(Arena()); }
    TRegistro0600 &Registro0600New() { return fRegistro0001->Registro0600.New(Arena()); }
    TRegistro0900 &Registro0900New();

    void WriteRegistro0000();
    void WriteRegistro0001() { WriteAbertura(); }
    void WriteRegistro0990() { WriteEncerramento(); }
    // QTD_LIN_0 of 0990: the lines of the block written so far.
    int QTD_LIN_0() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistro0990 Registro0990() const { return {QTD_LIN()}; }
    void WriteAbertura() override;

    // The counters look registers up by code text, so a mistyped code still compiles.
    int Registro0145Count() const { return RegistroCount("0145"); }
    int Registro0150Count() const { return RegistroCount("0150"); }

    // The lines written of each register.
    int Registro0035Count() const { return RegistroCount("0035"); }
    int Registro0100Count() const { return RegistroCount("0100"); }
    int Registro0110Count() const { return RegistroCount("0110"); }
    int Registro0111Count() const { return RegistroCount("0111"); }
    int Registro0120Count() const { return RegistroCount("0120"); }
    int Registro0140Count() const { return RegistroCount("0140"); }
    int Registro0190Count() const { return RegistroCount("0190"); }
    int Registro0200Count() const { return RegistroCount("0200"); }
    int Registro0205Count() const { return RegistroCount("0205"); }
    int Registro0206Count() const { return RegistroCount("0206"); }
    int Registro0208Count() const { return RegistroCount("0208"); }
    int Registro0400Count() const { return RegistroCount("0400"); }
    int Registro0450Count() const { return RegistroCount("0450"); }
    int Registro0500Count() const { return RegistroCount("0500"); }
    int Registro0600Count() const { return RegistroCount("0600"); }
    int Registro0900Count() const { return RegistroCount("0900"); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override;
    TRegistro0140 &Ultimo0140(std::string_view Filho) const;
    void WriteRegistro0140(const TRegistro0140 &r);

    // Sole owners of the two roots: references given out by the accessors die with the block or
    // when these pointers are reset.
    std::unique_ptr<TRegistro0000> fRegistro0000;
    std::unique_ptr<TRegistro0001> fRegistro0001;
};

} // namespace ZOVaEPC
