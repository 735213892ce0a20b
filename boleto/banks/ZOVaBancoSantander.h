// ZOVaBancoSantander.h - Banco Santander (033): nosso-número digit, free field, CNAB 240 (segment P alone for an
// instruction, P/Q/R/S for a registration) and CNAB 400 records with their readers and code tables.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoSantander : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoSantander(TZOVaBanco &holder);

    void IniciarRemessa() override;
    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void GerarRegistroTrailler400(TStringList &aRemessa) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

private:
    double FvTotalTitulos = 0; // the amounts of the CNAB 400 file being written
    int fSegmentos = 0;        // the segments of the CNAB 240 file written so far
};
