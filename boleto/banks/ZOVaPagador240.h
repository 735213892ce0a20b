// ZOVaPagador240.h - the payer block of the CNAB 240 segment Q (FEBRABAN "Layout padrão CNAB 240", positions
// 018-153: inscription type and number, name, address, district, CEP, city and state), which most banks write as
// the standard gives it.
#pragma once

#include "boleto/ZOVaBoleto.h"
#include "boleto/ZOVaCnab.h"

// `tipo` is the inscription type at 018 for banks that code it otherwise than "2" company, "1" any other payer.
inline TZOVaRegistroCNAB &ZOVaPagadorSegmentoQ(TZOVaRegistroCNAB &q, const TZOVaSacado &s, std::string_view tipo = {})
{
    return q.Texto(!tipo.empty() ? tipo : (s.Pessoa == pJuridica ? "2" : "1"))
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .Brancos(s.NomeSacado, 40)
        .Brancos(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40)
        .Brancos(s.Bairro, 15)
        .Zeros(OnlyNumber(s.CEP), 8)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2);
}
