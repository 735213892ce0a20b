// ZOVaBancoBradesco.h - Banco Bradesco (237): nosso-número digit with "P", free field, CNAB 400 detail and
// CNAB 240 segments P, Q and R; headers, trailers and return reading are the generic ones of the base.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoBradesco : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoBradesco(TZOVaBanco &holder);

    std::string ConverterDigitoModuloFinal() const override;
    std::string DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;

    // The fine as a percentage of the document amount (a fixed fine is converted).
    double ConverterMultaPercentual(const TZOVaTitulo &t) const;
};
