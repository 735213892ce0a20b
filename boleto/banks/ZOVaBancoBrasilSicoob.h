// ZOVaBancoBrasilSicoob.h - titles of a SICOOB cooperative collected through Banco do Brasil: the boleto carries
// bank 001, the CNAB 240 remittance and return belong to the correspondent, SICOOB (756).
#pragma once

#include "boleto/banks/ZOVaBancoBrasil.h"

class TZOVaBancoBrasilSICOOB : public TZOVaBancoBrasil
{
public:
    explicit TZOVaBancoBrasilSICOOB(TZOVaBanco &holder);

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
    // The correspondent has no CNAB 400 layout: its remittance and return are refused with a message.
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    void GerarRegistroTrailler400(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    // Raises EZOVaBoletoException for a title without due date and for a protest term beyond two digits.
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno240(const TStringList &aRetorno) override;

    // The agreement in ten digits followed by the seven-digit sequence; values too long are refused, not cut.
    std::string FormataNossoNumero(const TZOVaTitulo &t) const;
};
