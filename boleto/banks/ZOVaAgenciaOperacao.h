// ZOVaAgenciaOperacao.h - the barcode free field of the banks that identify a title by agency, modality (or
// wallet), credit operation and nosso número (Banco ABC Brasil, Daycoval, Pine).
#pragma once

#include <string>
#include <string_view>

#include "boleto/ZOVaCnab.h"

// Agency (4), modality or wallet (3), operation (7), nosso número (10) and its check digit: 25 digits. Each part
// is zero-filled to its width; one with anything but digits or too many significant digits raises
// EZOVaBoletoException naming it, so the barcode never carries another title's numbers.
inline std::string ZOVaCampoLivreAgenciaOperacao(std::string_view agencia, std::string_view modalidade,
                                                 std::string_view operacao, std::string_view nossoNumero,
                                                 std::string_view digito)
{
    return CnabIdentificador("Agência", agencia, 4) + CnabIdentificador("Modalidade", modalidade, 3) +
           CnabIdentificador("Operação", operacao, 7) + CnabIdentificador("Nosso Número", nossoNumero, 10) +
           CnabIdentificador("Dígito do Nosso Número", digito, 1);
}
