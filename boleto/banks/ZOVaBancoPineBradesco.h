// ZOVaBancoPineBradesco.h - Banco Pine titles collected through Bradesco (237, correspondent 643): Bradesco's
// "P" digit, free field and printed fields over Pine's CNAB 400 records.
#pragma once

#include "boleto/banks/ZOVaBancoPine.h"

class TZOVaBancoPineBradesco : public TZOVaBancoPine
{
public:
    explicit TZOVaBancoPineBradesco(TZOVaBanco &holder);

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    std::string CalcularNossoNumero(const TZOVaTitulo &t) const override;
    std::string CalcularCarteira(const TZOVaTitulo &t) const override;
    void LerNossoNumero(const std::string &linha, TZOVaTitulo &t) const override;
};
