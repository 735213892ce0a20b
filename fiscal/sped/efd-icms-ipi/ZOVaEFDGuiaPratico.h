// ZOVaEFDGuiaPratico.h - the field tables of the Guia Prático da EFD ICMS/IPI for the structural checker:
// the registers the program fills and the opening and closing registers of every block.
#pragma once

#include "fiscal/sped/ZOVaSPEDVerificador.h"

namespace efd_icms
{

const TLayoutGuia &LayoutGuiaEFDICMSIPI();

} // namespace efd_icms
