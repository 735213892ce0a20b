// ZOVaBancoCredisis.h - CrediSIS (097): the 20-position nosso-número field of bank, digit, agency, agreement and
// sequence; the CNAB 400 remittance and return in two forms chosen by the agreement's length (details "1" up to
// six characters, "7" beyond), each detail with its fine record "5"; the CNAB 240 remittance and return.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoCredisis : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoCredisis(TZOVaBanco &holder);

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    std::string MontarCampoCarteira(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    // Both raise EZOVaBoletoException for a title without due date or document date, a wallet that is not a
    // number, a protest beyond 99 days and a number wider than its field.
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

    // The nosso número of the CNAB 400 detail, composed by the agreement's length.
    std::string FormataNossoNumero(const TZOVaTitulo &t) const;
    // The two forms of the CNAB 400 return; the nosso-número width is the bank's again however the reading ends.
    void LerRetorno400Pos6(const TStringList &aRetorno);
    void LerRetorno400Pos7(const TStringList &aRetorno);

private:
    bool ConvenioLongo() const; // seven characters or more: the "7" form
    void LerRetorno400Forma(const TStringList &aRetorno, bool longo);
};
