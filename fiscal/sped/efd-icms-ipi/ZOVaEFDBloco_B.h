// ZOVaEFDBloco_B.h - block B of the EFD ICMS/IPI file: its opening and closing registers.
#pragma once

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

class TBloco_B : public TBlocoAbertura
{
public:
    TBloco_B() : TBlocoAbertura('B') {}
    TOpenBlocos &RegistroB001New() { return Abertura(); }
    TOpenBlocos &RegistroB001() { return Abertura(); }
    void WriteRegistroB001() { WriteAbertura(); }
    void WriteRegistroB990() { WriteEncerramento(); }
};

} // namespace efd_icms
