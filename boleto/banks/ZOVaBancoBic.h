// ZOVaBancoBic.h - Bic (320), paid through Bradesco: Bradesco's boleto and free field with the eleven-digit nosso
// número of modality, beneficiary code and title number, and Bic's own CNAB 400 remittance of two details per
// title. Returns go through the generic CNAB 400 reader with Bic's occurrence codes and the shared reason table;
// Bic defines no CNAB 240 layout, so such a remittance or return is refused.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoBic : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoBic(TZOVaBanco &holder);

    // The digit written with the nosso número in the remittance: modulo 11 up to weight 9 over the whole
    // modality and the nosso número; remainders 0 and 10 give "1", remainder 1 gives "0".
    std::string CalcularDigitoVerificadorArquivo(const TZOVaTitulo &t) const;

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
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno240(const TStringList &aRetorno) override;

protected:
    // The instruction code (109-110) of the title's remittance occurrence, "01" for a registration.
    std::string CodigoInstrucao(const TZOVaTitulo &t) const;
    // The species code (145-146 of Bradesco's layout); "OU" is "99" only when `outros`; an unknown species as it
    // is.
    std::string CodigoEspecie(const TZOVaTitulo &t, bool outros) const;
    // Days from the due date to a later protest date, 0 without one; raises EZOVaBoletoException past 99.
    int DiasProtesto(const TZOVaTitulo &t) const;
    // The four instruction positions of a title without protest: "9999" for instruction 31, else the two
    // instruction codes.
    std::string InstrucoesSemProtesto(const TZOVaTitulo &t, std::string_view instrucao) const;

private:
    // Characters 2-3 of the modality, the beneficiary code (3) and the nosso número (6), each checked to fit.
    std::string NossoNumeroBradesco(const TZOVaTitulo &t) const;
};
