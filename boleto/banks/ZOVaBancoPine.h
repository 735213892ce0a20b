// ZOVaBancoPine.h - Banco Pine (643): modulo-10 nosso-número digit, the agency-operation free field, the CNAB 400
// remittance (detail, messages, guarantor and NF-e references) and return. Pine through Bradesco derives from it
// and replaces the nosso-número parts. There is no CNAB 240 layout: such a remittance or return is refused.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoPine : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoPine(TZOVaBanco &holder);

    std::string GetLocalPagamento() const override;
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
    // Raises EZOVaBoletoException for a title without due date or document date, a species or state of more than
    // two characters and a day count (fine, protest) beyond two digits.
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

    // The detail's nosso-número field (063-089), wallet code (108) and the return's nosso-número reading.
    virtual std::string CalcularNossoNumero(const TZOVaTitulo &t) const;
    virtual std::string CalcularCarteira(const TZOVaTitulo &t) const;
    virtual void LerNossoNumero(const std::string &linha, TZOVaTitulo &t) const;

    static std::string TipoOcorrenciaRemessaToCod(TZOVaTipoOcorrencia t);
    static std::string EspecieDocToCod(std::string_view especie);
    static std::string CodToEspecie(int codigo);

protected:
    bool fCorrespondente = false; // collected through Bradesco: its payment place, no guarantor record

private:
    std::string MontarPosicoesSacador(const TZOVaTitulo &t, bool mensagem) const;
    std::string MontarRegistroMensagens(const TZOVaTitulo &t, bool mensagem, size_t linhas) const;
    std::string MontarRegistroSacador(const TZOVaTitulo &t, size_t linhas) const;
    const char *Banco() const; // how a refusal names the bank
};
