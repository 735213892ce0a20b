// ZOVaBancoCitiBank.h - Citibank (745): nosso-número digit, barcode free field and the CNAB 240 remittance of
// segments P and Q. Returns go through the generic readers; the bank has no CNAB 400 layout here, so such a
// remittance is refused.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoCitiBank : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoCitiBank(TZOVaBanco &holder);

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    // Raises EZOVaBoletoException for an occurrence the layout has no movement code for, for a title without due
    // date or document date, and for a protest more than 99 days after the due date.
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    // The trailers are the base's FEBRABAN ones, counting two segments per title. CNAB 400 is refused.
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;

private:
    std::string NossoNumero(const TZOVaTitulo &t) const;
};
