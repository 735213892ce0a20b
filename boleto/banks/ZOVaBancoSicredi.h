// ZOVaBancoSicredi.h - Sicredi (748): nine-digit own number (year, generation, sequence, digit), free field with
// its own digit, remittance file names, CNAB 400 and CNAB 240 remittances and returns, code tables.
//
// The writers leave the titles as they are: the CNAB 400 species letter and interest code are worked out for the
// record only. The readers widen the nosso-número maximum to nine digits while they read and always restore it.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoSicredi : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoSicredi(TZOVaBanco &holder);

    void IniciarRemessa() override;
    std::string GetLocalPagamento() const override;
    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string TipoDescontoToString(TZOVaTipoDesconto td) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, std::string_view motivo) const override;
    std::string
    CompOcorrenciaOutrosDadosToDescricao(TZOVaComplementoOcorrenciaOutrosDados CompOcorrencia) const override;
    std::string CompOcorrenciaOutrosDadosToCodigo(TZOVaComplementoOcorrenciaOutrosDados CompOcorrencia) const override;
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
    std::string CalcularNomeArquivoRemessa() const override;

private:
    // A reason code of a return line at its positions, refused when its kind reads it as a number and it is none.
    void LerMotivo(TZOVaTitulo &t, const std::string &linha, size_t pos) const;
    std::string NossoNumeroCompleto(const TZOVaTitulo &t) const; // the nine digits
    std::string fDataGravacao; // the CNAB 400 file's date, "yyyymmdd", set by its header
};
