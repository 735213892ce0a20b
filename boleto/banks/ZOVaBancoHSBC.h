// ZOVaBancoHSBC.h - HSBC (399): the CSB wallet (nosso número of five digits after the agreement, digit with the
// weights 2 to 7) and the CNR wallet (thirteen digits, two check digits around a "4"), their free fields, the CSB
// CNAB 400 remittance, the CNAB 400 and CNAB 240 returns and the code tables. HSBC defines no CNAB 240
// remittance, so one is refused with a message.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoHSBC : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoHSBC(TZOVaBanco &holder);

    // Day of the year (three digits) and the year's last digit, "0000" for no date: the CNR free field's date.
    std::string DataToJuliano(TDateTime data) const;
    // "CSB" or "CNR" for the wallet as typed or stored ("1"/"001", "2"/"002"), any other text as it is.
    static std::string NomeCarteira(std::string_view carteira);

    // The CNR wallet's three characters: the digit of the nosso número, "4", and the digit of that number plus
    // the beneficiary code and the due date (DDMMYY).
    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    // Five digits for a CSB title, thirteen for any other; raises EZOVaBoletoException without a wallet.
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
    // Raises EZOVaBoletoException for a CNR title: its printed number does not fit the layout's eleven positions.
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

private:
    static bool EhCSB(std::string_view carteira) { return NomeCarteira(carteira) == "CSB"; }
    // The modulo 11 digit (weights 2 to 9, 0 for the remainders 0 and 1) of a text of digits.
    std::string CalcularDigito(std::string_view documento) const;
    // Field 206-218 of the detail: the abatement of an abatement order, else the fine the first instruction asks.
    std::string CampoMultaAbatimento(const TZOVaTitulo &t, std::string_view instrucao) const;
    // The nosso número of a return title, its significant digits at the width of the title's wallet.
    void LerNossoNumero(TZOVaTitulo &t, std::string_view campo) const;
};
