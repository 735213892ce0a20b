// ZOVaCaixaEconomicaSICOB.h - Caixa Econômica Federal (104), the older SICOB collection (wallets "SR", "CR" and
// "CS"): its nosso-número forms, issuer check digits, free field and CNAB 240 and 400 records and readers. The
// check-digit rule, payment place and customer-service text are Caixa's shared ones (ZOVaCaixaEconomica.h).
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaCaixaEconomicaSICOB : public TZOVaBancoClass
{
public:
    explicit TZOVaCaixaEconomicaSICOB(TZOVaBanco &holder);

    std::string GetLocalPagamento() const override;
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
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

    // "8" + 14 digits (SR of an electronic 870 agreement), "82" + 8 (SR), 10 digits (CS) or "9" + 9 (others).
    // Raises when the number's significant digits do not fit its form: cut, it would be another title's number.
    std::string FormataNossoNumero(const TZOVaTitulo &t) const;
    std::string CalcularDVCedente(const TZOVaTitulo &ZOVaTitulo, bool UsaAgencia) const;
    std::string CalcularDVAgCD(bool oito) const;
    static int RetornaCodCarteira(std::string_view carteira); // CS 11, CR 12, SR 14, DE 41, others 11

private:
    bool Convenio870(std::string_view convenio) const;
    std::string CodigoCedente8() const; // the last 8 characters of the issuer code
};
