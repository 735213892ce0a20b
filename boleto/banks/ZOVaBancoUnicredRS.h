// ZOVaBancoUnicredRS.h - Unicred RS (091): the generic records of the base with the bank's hooks (check digit
// over the wallet and nosso número, free field of agency, account and nosso número), its own CNAB 400 detail
// and CNAB 240 segments P, Q and R. Unicred ES and Unicred SC derive from it.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoUnicredRS : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoUnicredRS(TZOVaBanco &holder);

    std::string DefineNumeroDocumentoModulo(const TZOVaTitulo &t) const override;
    std::string ConverterDigitoModuloFinal() const override;
    std::string DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const override;
    std::string DefineCodigoMoraJuros(const TZOVaTitulo &t) const override;
    std::string DefineCodigoDesconto(const TZOVaTitulo &t) const override;
    std::string DefineCodigoMulta(const TZOVaTitulo &t) const override;
    std::string DefineCodBeneficiarioHeader() const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    // Raise EZOVaBoletoException for a title without due date or document date and for a number wider than
    // its field.
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    // Segments P, Q and, with a fine, R, numbered on from the segments already written; the batch trailer counts
    // the records written.
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;

protected:
    // The wallet's last two digits, as the check digit, the printed field and segment P carry it.
    std::string Carteira2(const TZOVaTitulo &t) const;
    // The message record after a detail, with the nosso número zero-filled to 11.
    void AdicionarMensagem400(const TZOVaTitulo &t, std::string_view nossoNumero, std::string_view digito,
                              TStringList &aRemessa) const;
    // A one-position value (an agency or account digit), refused when longer.
    static std::string UmDigito(std::string_view campo, std::string_view valor);
};
