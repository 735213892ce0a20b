// ZOVaEFDGuiaPratico.h - the field tables of the Guia Prático da EFD ICMS/IPI for the structural checker:
// the registers the program fills, the consumer, utility and special-arrangement registers of block C, every
// register of block D except D600, D610 and D690, and the opening and closing registers of every block.
#pragma once

#include "fiscal/sped/ZOVaSPEDVerificador.h"

namespace efd_icms
{

const TLayoutGuia &LayoutGuiaEFDICMSIPI();

} // namespace efd_icms
