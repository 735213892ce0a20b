// ZOVaEFDBloco_G.h - block G of the EFD ICMS/IPI file: its opening and closing registers.
#pragma once

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

class TBloco_G : public TBlocoAbertura
{
public:
    TBloco_G() : TBlocoAbertura('G') {}
    TOpenBlocos &RegistroG001New() { return Abertura(); }
    TOpenBlocos &RegistroG001() { return Abertura(); }
    void WriteRegistroG001() { WriteAbertura(); }
    void WriteRegistroG990() { WriteEncerramento(); }
};

} // namespace efd_icms
