// ZOVaBancoBanestes.h - Banestes (021): nosso número with two modulo-11 digits, the ASBACE key as the whole
// barcode free field, its own CNAB 400 header, detail, trailer and return reader. CNAB 240 returns go through
// the generic reader; the bank defines no CNAB 240 detail of its own, so such a remittance is refused.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoBanestes : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoBanestes(TZOVaBanco &holder);

    // The 25-digit ASBACE key of the title: nosso número (8), account (11), modality ("4" when empty), bank
    // number (3) and the two ASBACE digits. Stores nothing; raises EZOVaBoletoException on a key with anything
    // but digits.
    virtual std::string CalcularCampoASBACE(const TZOVaTitulo &t) const;
    // The key of the latest barcode in groups of four ("0000 0012 0008 7654 3004 0219 8"), six blanks before one.
    std::string GetASBACE() const;
    void setASBACE(std::string_view v) { fASBACE = std::string(v); }

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno400(const TStringList &aRetorno) override;

protected:
    // Raises EZOVaBoletoException for a title without due date or document date.
    static void ConferirDatas(const TZOVaTitulo &t);
    // What another ASBACE bank writes differently in the same CNAB 400 records.
    // The account block of the header (27-37) and of the detail (18-28).
    virtual std::string BlocoConta() const;
    // The nosso número with its digits, detail 63-72.
    virtual std::string CampoNossoNumeroRemessa(const TZOVaTitulo &t) const;
    // The interest flag, detail 161.
    virtual const char *IndicadorJuros(const TZOVaTitulo &t) const;
    // The issuer's account and digit taken from the return header's account block, when the file names the issuer.
    virtual void LerContaRetorno(std::string_view bloco) const;
    // The reasons of a return detail, each with its text.
    virtual void LerMotivosRetorno(TZOVaTitulo &t, const std::string &linha) const;
    // The amounts paid and received of a return detail, once 254-266 is in ValorRecebido and the tariff read.
    virtual void LerPagoRecebido(TZOVaTitulo &t) const;

private:
    mutable std::string fASBACE;
};
