// ZOVaEPCBloco_A_Class.h - TBloco_A, the writer of EFD-Contribuições block A; its registers are in ZOVaEPCBloco_A.h.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_A.h"

namespace ZOVaEPC
{

class TBloco_A : public TZOVaEPCBloco
{
public:
    TBloco_A() : TZOVaEPCBloco("A") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroA001; }
    TRegistroA001 &RegistroA001() const { return *fRegistroA001; }

    TRegistroA001 &RegistroA001New() { return *fRegistroA001; }
    TRegistroA010 &RegistroA010New() { return fRegistroA001->RegistroA010.New(Arena()); }
    TRegistroA100 &RegistroA100New() { return fRegistroA001->RegistroA010.Ultimo().RegistroA100.New(Arena()); }
    TRegistroA110 &RegistroA110New() { return UltimoA100().RegistroA110.New(Arena()); }
    TRegistroA111 &RegistroA111New() { return UltimoA100().RegistroA111.New(Arena()); }
    TRegistroA120 &RegistroA120New() { return UltimoA100().RegistroA120.New(Arena()); }
    TRegistroA170 &RegistroA170New() { return UltimoA100().RegistroA170.New(Arena()); }

    void WriteRegistroA001() { WriteAbertura(); }
    void WriteRegistroA990() { WriteEncerramento(); }
    // QTD_LIN_A of A990: the lines of the block written so far.
    int QTD_LIN_A() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistroA990 RegistroA990() const { return {QTD_LIN()}; }

    int RegistroA010Count() const { return RegistroCount("A010"); }
    int RegistroA100Count() const { return RegistroCount("A100"); }

    // The lines written of each register.
    int RegistroA110Count() const { return RegistroCount("A110"); }
    int RegistroA111Count() const { return RegistroCount("A111"); }
    int RegistroA120Count() const { return RegistroCount("A120"); }
    int RegistroA170Count() const { return RegistroCount("A170"); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroA001 = std::make_unique<TRegistroA001>(); }
    TRegistroA100 &UltimoA100() const { return fRegistroA001->RegistroA010.Ultimo().RegistroA100.Ultimo(); }
    void WriteRegistroA100(TRegistroA010 &Estabelecimento);

    std::unique_ptr<TRegistroA001> fRegistroA001;
};

} // namespace ZOVaEPC
