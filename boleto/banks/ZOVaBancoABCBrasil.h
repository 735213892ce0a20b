// ZOVaBancoABCBrasil.h - Banco ABC Brasil (246): modulo-10 nosso-número digit, the agency-modality-operation
// free field, the CNAB 400 remittance (on the correspondent's layout, bank 033) and the CNAB 240 remittance and
// return with counts and totals per wallet. The bank sends no CNAB 400 return: such a file is refused.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoABCBrasil : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoABCBrasil(TZOVaBanco &holder);

    void IniciarRemessa() override;
    std::string GetLocalPagamento() const override;
    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    // An occurrence without a code of its own gives an empty code (and an empty description).
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, std::string_view motivo) const override;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    // Both raise EZOVaBoletoException for a title without due date or document date, a number wider than its
    // field and instruction codes the layout does not have; the title and the beneficiary are left unchanged.
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void GerarRegistroTrailler400(TStringList &aRemessa) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

private:
    int64_t vTotalTitulos = 0; // CNAB 400 details since the header, in cents
    struct TCarteira240
    {
        int64_t Quantidade = 0, Total = 0; // titles and their amounts in cents
    } fSimples, fVinculada, fCaucionada, fDescontada;
};
