// ZOVaBancoNordeste.h - Banco do Nordeste (004): nosso número of seven digits with a modulo 11 digit (weights 2 to
// 8), the wallet as the bank's operation type, the free field of agency, account, number and operation, the CNAB 400
// remittance and its return, whose rejection reasons are flags, one column each. The bank defines no CNAB 240
// remittance, which is refused with a message; a CNAB 240 return goes through the generic FEBRABAN reader.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoNordeste : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoNordeste(TZOVaBanco &holder);

    // The bank's two-digit operation type of a wallet ("01" and "04" are 21, "02" and "05" 41, "06" 31, "I" 51);
    // any other wallet as it is.
    static std::string CarteiraToTipoOperacao(std::string_view carteira);
    // The text of the reason a return flags in `coluna` (280 to 356); empty outside them.
    static std::string MotivoRejeicaoColuna(int coluna);

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    // Raises EZOVaBoletoException when the operation type is not two digits: the free field would move.
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    std::string MontarCampoCarteira(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    // Raises EZOVaBoletoException for a fine that is not a whole percentage below 100, a protest term past 99 days
    // or a field that does not fit: the layout has no room for them.
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno400(const TStringList &aRetorno) override;
};
