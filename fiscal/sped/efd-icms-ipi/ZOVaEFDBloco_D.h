// ZOVaEFDBloco_D.h - block D of the EFD ICMS/IPI file: its opening and closing registers.
#pragma once

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

class TBloco_D : public TBlocoAbertura
{
public:
    TBloco_D() : TBlocoAbertura('D') {}
    TOpenBlocos &RegistroD001New() { return Abertura(); }
    TOpenBlocos &RegistroD001() { return Abertura(); }
    void WriteRegistroD001() { WriteAbertura(); }
    void WriteRegistroD990() { WriteEncerramento(); }
};

} // namespace efd_icms
