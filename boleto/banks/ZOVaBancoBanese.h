// ZOVaBancoBanese.h - Banese (047): an ASBACE bank over the Banestes records. Nosso número with one modulo-11
// digit, the 25-digit ASBACE key as the barcode free field, the CNAB 400 records and return of Banestes with the
// Banese account block, nosso-número field, interest flag, reasons and received amount, and the bank's own code
// tables.
#pragma once

#include "boleto/banks/ZOVaBancoBanestes.h"

class TZOVaBancoBanese : public TZOVaBancoBanestes
{
public:
    explicit TZOVaBancoBanese(TZOVaBanco &holder);

    // Agency (2), account (8) and its digit, the nosso-número field (9), "047" and the two ASBACE digits. Raises
    // EZOVaBoletoException when the key is not 23 digits before its check digits (an agency of another width, an
    // account without digit, anything but digits).
    std::string CalcularCampoASBACE(const TZOVaTitulo &t) const override;
    // The liquidation channel of a CNAB 240 return (segment T 214-215); empty for a code the bank does not list.
    static std::string CodigoLiquidacao_Descricao(int codigo);

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    using TZOVaBancoBanestes::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    // CNAB 240: the FEBRABAN headers and trailers, Banese's segments P, Q and R and its reader of segments T, U, W.
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    // Raises EZOVaBoletoException for a title whose occurrence is not a registration: the layout has only
    // movement "01".
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno240(const TStringList &aRetorno) override;
    std::string DefinePosicaoUsoExclusivo() const override;

protected:
    std::string BlocoConta() const override;
    std::string CampoNossoNumeroRemessa(const TZOVaTitulo &t) const override;
    const char *IndicadorJuros(const TZOVaTitulo &t) const override;
    void LerContaRetorno(std::string_view bloco) const override;
    void LerMotivosRetorno(TZOVaTitulo &t, const std::string &linha) const override;
    void LerPagoRecebido(TZOVaTitulo &t) const override;

private:
    // The last eight significant digits of the nosso número; more raise EZOVaBoletoException.
    std::string NossoNumero8(const TZOVaTitulo &t) const;
};
