// ZOVaBancoUnicredES.h - Unicred ES (136): Unicred RS's class with the check digit over the nosso número alone,
// a CNAB 400 detail of its own without message record and a CNAB 400 return of its own.
#pragma once

#include "boleto/banks/ZOVaBancoUnicredRS.h"

class TZOVaBancoUnicredES : public TZOVaBancoUnicredRS
{
public:
    explicit TZOVaBancoUnicredES(TZOVaBanco &holder);

    std::string DefineNumeroDocumentoModulo(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;

    static std::string CodDescontoToStr(TZOVaCodigoDesconto codigo);
    static std::string CodJurosToStr(TZOVaCodigoJuros codigo, Currency valor);
    static std::string CodMultaToStr(TZOVaCodigoMulta codigo);
};
