// ZOVaPagador240.h - the payer block of the CNAB 240 segment Q (FEBRABAN "Layout padrão CNAB 240", positions
// 018-153: inscription type and number, name, address, district, CEP, city and state), which most banks write as
// the standard gives it.
#pragma once

#include "boleto/ZOVaBoleto.h"
#include "boleto/ZOVaCnab.h"

inline TZOVaRegistroCNAB &ZOVaPagadorSegmentoQ(TZOVaRegistroCNAB &q, const TZOVaSacado &s)
{
    return q.Texto(s.Pessoa == pJuridica ? "2" : "1")
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .Brancos(s.NomeSacado, 40)
        .Brancos(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40)
        .Brancos(s.Bairro, 15)
        .Zeros(OnlyNumber(s.CEP), 8)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2);
}
