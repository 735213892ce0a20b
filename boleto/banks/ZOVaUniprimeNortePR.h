// ZOVaUniprimeNortePR.h - Uniprime Norte PR (084): Uniprime's records with the payer's district, city and state
// in their own fields, no instructions, and the generic CNAB 240 return.
#pragma once

#include "boleto/banks/ZOVaUniprime.h"

class TZOVaUniprimeNortePR : public TZOVaUniprime
{
public:
    explicit TZOVaUniprimeNortePR(TZOVaBanco &holder);

protected:
    // The bank answers with the agreement where the remittance wrote the beneficiary code.
    std::string CodigoEmpresaRetorno400() const override;
};
