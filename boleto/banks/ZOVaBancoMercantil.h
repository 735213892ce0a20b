// ZOVaBancoMercantil.h - Banco Mercantil (389): own-number block with its digit, barcode free field and the
// CNAB 400 remittance records. Returns go through the generic readers; the bank defines no CNAB 240 detail, so
// such a remittance is refused.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoMercantil : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoMercantil(TZOVaBanco &holder);

    // Agency (4), modality (2, "22" unless the issuer's has two characters), wallet (2), nosso número (6) and the
    // check digit: 15 characters. Raises EZOVaBoletoException when the agency or wallet do not fit.
    std::string FormataNossoNumero(const TZOVaTitulo &t) const;

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;

private:
    std::string BlocoSemDigito(const TZOVaTitulo &t) const;
};
