// ZOVaEFDBloco_9.h - block 9 of the EFD ICMS/IPI file: the count of lines per register kind and of the file.
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

// Holds the records of block 9 and the class that owns them: one opening, a list of counters per
// register kind, the block total and the file total. The caller fills them through the accessors
// before calling the matching writers.
struct TRegistro9001 : TOpenBlocos
{};
struct TRegistro9900
{
    std::string fREG_BLC;
    int fQTD_REG_BLC = 0;
};
struct TRegistro9990
{
    int fQTD_LIN_9 = 0;
    int QTD_LIN_9() const { return fQTD_LIN_9; }
};
struct TRegistro9999
{
    int fQTD_LIN = 0;
    int QTD_LIN() const { return fQTD_LIN; }
};

class TBloco_9 : public TBlocoEFD
{
public:
    // Creating the records here lets the accessors dereference them from the start. A virtual call
    // in a constructor runs this class's own version, not one from a derived class.
    TBloco_9() { CriaRegistros(); }
    void CriaRegistros() override;
    void LiberaRegistros() override;

    TRegistro9001 &Registro9001() { return *fRegistro9001; }
    TRegistroSPEDList<TRegistro9900> &Registro9900() { return *fRegistro9900; }
    TRegistro9990 &Registro9990() { return *fRegistro9990; }
    TRegistro9999 &Registro9999() { return *fRegistro9999; }

    void WriteRegistro9001();
    void WriteRegistro9900();
    void WriteRegistro9990();
    void WriteRegistro9999();

private:
    std::unique_ptr<TRegistro9001> fRegistro9001;
    std::unique_ptr<TRegistroSPEDList<TRegistro9900>> fRegistro9900;
    std::unique_ptr<TRegistro9990> fRegistro9990;
    std::unique_ptr<TRegistro9999> fRegistro9999;
};

} // namespace efd_icms
