// ZOVaEPCBloco_9_Class.h - TBloco_9, the writer of EFD-Contribuições block 9; its registers are in ZOVaEPCBloco_9.h.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_9.h"

namespace ZOVaEPC
{

class TBloco_9 : public TZOVaEPCBloco
{
public:
    TBloco_9() : TZOVaEPCBloco("9") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return fRegistro9001; }

    TRegistro9001 &Registro9001() { return fRegistro9001; }
    TRegistro9900List &Registro9900() { return fRegistro9900; }
    TRegistro9990 &Registro9990() { return fRegistro9990; }
    TRegistro9999 &Registro9999() { return fRegistro9999; }

    void WriteRegistro9001() { TZOVaEPCBloco::WriteAbertura(); }
    // The 9900 lines; QTD_LIN_9 then also counts the 9990 and 9999 lines still to come.
    void WriteRegistro9900();
    void WriteRegistro9990();
    void WriteRegistro9999();

protected:
    void WriteRegistros() override {}

private:
    void CriaRegistros() override;

    TRegistro9001 fRegistro9001;
    TRegistro9900List fRegistro9900;
    TRegistro9990 fRegistro9990;
    TRegistro9999 fRegistro9999;
};

} // namespace ZOVaEPC
