// ZOVaBancoCresol.h - Cresol titles through Bradesco (237, correspondent 133): Uniprime's records with
// Bradesco's species codes, the agreement as company code, and the generic CNAB 240 return.
#pragma once

#include "boleto/banks/ZOVaUniprime.h"

class TZOVaBancoCresol : public TZOVaUniprime
{
public:
    explicit TZOVaBancoCresol(TZOVaBanco &holder);
    // The generic reader, with the agency of the first detail taken at 25-29, where Cresol writes its five
    // digits (the generic place, 26, would take the account's first digit).
    void LerRetorno400(const TStringList &aRetorno) override;
    bool ValidarDadosRetorno(std::string_view aAgencia, std::string_view aContaCedente, std::string_view aCNPJCPF,
                             bool aValidaCodCedente) const override;

protected:
    std::string Agencia4() const override;

private:
    std::string fAgenciaRetorno; // the agency of the file being read
};
