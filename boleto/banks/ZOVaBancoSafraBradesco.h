// ZOVaBancoSafraBradesco.h - Banco Safra titles collected through Bradesco: Bradesco's boleto and free field with
// the eleven-digit nosso número of the document year and the nine-digit title number, and Safra's CNAB 400 files
// (bank 422 in the records). There is no CNAB 240 layout: such a remittance or return is refused.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoSafraBradesco : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoSafraBradesco(TZOVaBanco &holder);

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
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

private:
    // The year of the document date ("yy"), so a reprint keeps its number; the current year without one.
    std::string Ano(const TZOVaTitulo &t) const;

    int fNumeroRemessa = 0;
    int64_t fQuantidade400 = 0; // details since the last header
    int64_t fTotal400 = 0;      // their amounts, in cents
};
