// ZOVaEFDBloco_K.h - block K of the EFD ICMS/IPI file: its opening and closing registers.
#pragma once

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

class TBloco_K : public TBlocoAbertura
{
public:
    TBloco_K() : TBlocoAbertura('K') {}
    TOpenBlocos &RegistroK001New() { return Abertura(); }
    TOpenBlocos &RegistroK001() { return Abertura(); }
    void WriteRegistroK001() { WriteAbertura(); }
    void WriteRegistroK990() { WriteEncerramento(); }
};

} // namespace efd_icms
