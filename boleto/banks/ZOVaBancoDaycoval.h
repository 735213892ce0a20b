// ZOVaBancoDaycoval.h - Banco Daycoval (707): modulo-10 nosso-número digit, the agency-operation free field, the
// CNAB 400 remittance with its NF-e reference records and the CNAB 400 return. The bank has no CNAB 240 layout
// here, so such a remittance is refused.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoDaycoval : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoDaycoval(TZOVaBanco &holder);

    // The title's NF-e references, up to three to a record "4", appended after its detail.
    void GerarRegistrosNFe(const TZOVaTitulo &t, TStringList &aRemessa) const;

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    // Raises EZOVaBoletoException for a nosso número of more than eight significant digits (the detail's field)
    // and for a title without due date or document date.
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno400(const TStringList &aRetorno) override;

private:
    std::string NossoNumero10(const TZOVaTitulo &t) const;
};
