// ZOVaBancoBradescoSICOOB.h - SICOOB titles paid through Bradesco: Bradesco's boleto and free field with the
// eleven-digit nosso número of document year, agreement and title number; a CNAB 400 remittance with SICOOB's
// number 756 in its header and an optional message record; a CNAB 400 return reader that takes only files of 756.
// Bic's occurrence codes with their differences. No CNAB 240 layout: such a remittance or return is refused.
#pragma once

#include "boleto/banks/ZOVaBancoBic.h"

class TZOVaBancoBradescoSICOOB : public TZOVaBancoBic
{
public:
    explicit TZOVaBancoBradescoSICOOB(TZOVaBanco &holder);

    // Year of the document date ("yy"), agreement (3) and nosso número (6). Raises EZOVaBoletoException without a
    // document date or on an agreement or number that does not fit.
    std::string FormataNossoNumero(const TZOVaTitulo &t) const;

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void LerRetorno240(const TStringList &aRetorno) override;
    void LerRetorno400(const TStringList &aRetorno) override;
};
