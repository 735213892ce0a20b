// ZOVaBanrisul.h - Banrisul (041): the two-digit ASBACE key of the nosso número and of the free field, CNAB 400
// and CNAB 240 (segments P, Q and, for a fine, R) records with their readers and code tables.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBanrisul : public TZOVaBancoClass
{
public:
    explicit TZOVaBanrisul(TZOVaBanco &holder);

    void IniciarRemessa() override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, std::string_view motivo) const override;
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

    // The two ASBACE digits of a key of digits (CalcularDigitosAsbace).
    std::string CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito) const;

private:
    // Per remittance, restarted by IniciarRemessa: the amounts of the CNAB 400 file, and for CNAB 240 the
    // segments written (their sequence), the segments R among them and the amounts of the segments P.
    double aTotal = 0;
    int fSegmentos = 0;
    int FiQtdSegmentoR = 0;
    int64_t fTotalLote = 0; // cents
};
