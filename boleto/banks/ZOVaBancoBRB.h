// ZOVaBancoBRB.h - BRB (070): the 25-digit ASBACE key as the barcode free field and, from its modality on, the
// printed nosso número; the bank's own header (its 39 positions blank-filled to 400), CNAB 400 detail and return
// reader. No CNAB 240 layout: such a remittance or return is refused.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoBRB : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoBRB(TZOVaBanco &holder);

    // "000", agency (3), account (6), account digit, modality, nosso número (6), "070" and the two ASBACE digits.
    // Raises EZOVaBoletoException without a modality or on a number that does not fit its field.
    std::string MontarChaveASBACE(const TZOVaTitulo &t) const;
    // The two ASBACE digits of the first 23 digits of a key.
    std::string CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito) const;

    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    size_t LarguraHeader400() const override { return 39; }
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;
};
