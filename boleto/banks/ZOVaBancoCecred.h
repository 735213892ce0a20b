// ZOVaBancoCecred.h - Cecred (085): the 17-digit nosso número of account and sequence with its modulo-11 digit,
// the agreement free field, the CNAB 400 remittance (details "7" with a fine record "5") and return, and the
// CNAB 240 remittance and return.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoCecred : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoCecred(TZOVaBanco &holder);

    void IniciarRemessa() override;
    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    // Raises EZOVaBoletoException when the beneficiary has no account: the nosso número begins with it.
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
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    // Both raise EZOVaBoletoException for a title without due date or document date, a wallet that is not a
    // number, a protest beyond 99 days and a number wider than its field.
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

    // Account with its digit (8) and the title's sequence (9); raises EZOVaBoletoException when either has more
    // significant digits than its part.
    std::string FormataNossoNumero(const TZOVaTitulo &t) const;

private:
    int fCountRegR = 0;          // segments R of the CNAB 240 file being written
    int fSegmentos = 0;          // all its segments, which number on consecutively
    int64_t fValorTotalDocs = 0; // its titles' amounts, in cents
};
