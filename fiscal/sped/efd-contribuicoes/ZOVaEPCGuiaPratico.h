// ZOVaEPCGuiaPratico.h - register tables of the Guia Prático da EFD-Contribuições for the structural checker
// (fiscal/sped/ZOVaSPEDVerificador.h): the registers this writer produces, with their level, parent and fields.
#pragma once

#include "fiscal/sped/ZOVaSPEDVerificador.h"

namespace ZOVaEPC
{

const TLayoutGuia &GuiaEFDContribuicoes();

} // namespace ZOVaEPC
