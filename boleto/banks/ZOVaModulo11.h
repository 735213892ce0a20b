// ZOVaModulo11.h - the check digit most banks put after their nosso número: modulo 11 with the weights 2 to 9
// from the right, 11 minus the remainder, and 0 for the remainders 0 and 1.
#pragma once

#include <string>
#include <string_view>

#include "base/ZOVaCalcDigito.h"

// The digit as one character, computed with the bank class's calculator (left at its standard settings).
inline std::string ZOVaDigitoModulo11(TZOVaCalcDigito &modulo, std::string_view documento)
{
    modulo.CalculoPadrao();
    modulo.setDocumento(std::string(documento));
    modulo.Calcular();
    const int resto = modulo.ModuloFinal();
    return std::to_string(resto < 2 ? 0 : 11 - resto);
}
