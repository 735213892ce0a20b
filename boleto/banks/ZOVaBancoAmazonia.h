// ZOVaBancoAmazonia.h - Banco da Amazônia (003): nosso número and its digit, barcode, file names and its own
// CNAB 240 remittance. It reads returns with the Banco do Brasil readers and describes codes with the Banco do
// Brasil tables, both with the differences of its manual; it has no CNAB 400 remittance.
#pragma once

#include "boleto/banks/ZOVaBancoBrasil.h"

class TZOVaBancoAmazonia : public TZOVaBancoBrasil
{
public:
    explicit TZOVaBancoAmazonia(TZOVaBanco &holder);

    // The nosso número zero-filled to the maximum (blank-filled for wallet 001).
    std::string FormataNossoNumero(const TZOVaTitulo &t) const;

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                     std::string_view convenio) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    std::string MontarCampoCarteira(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void GerarRegistroTrailler400(TStringList &aRemessa) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;
    std::string CalcularNomeArquivoRemessa() const override;
    std::string NossoNumeroSemFormatacaoLerRetorno(std::string_view convenio, std::string_view carteira,
                                                   std::string_view linha) const override;
};

// The bank's modulo 11 of the nosso número's check digit.
std::string Modulo11BB(std::string_view texto, int);
