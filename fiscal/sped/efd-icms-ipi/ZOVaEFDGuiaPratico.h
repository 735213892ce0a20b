// ZOVaEFDGuiaPratico.h - the field tables of the Guia Prático da EFD ICMS/IPI for the structural checker:
// every register of blocks 0, B, C, D, E, G, H, K, 1 and 9 that the writer can produce, with the layout
// versions that brought or dropped a field. Written from the Guia, never from the writer's descriptions.
#pragma once

#include "fiscal/sped/ZOVaSPEDVerificador.h"

namespace efd_icms
{

const TLayoutGuia &LayoutGuiaEFDICMSIPI();

} // namespace efd_icms
