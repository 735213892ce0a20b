// ZOVaBancoItau.h - Banco Itaú (341): modulo-10 nosso-número digit by wallet, free field, the CNAB 400 records
// ("1", "2", "5", and "61"/"62" for the wallets of the direct-mail service) and return reader, and the CNAB 240
// segments P, Q and R; the CNAB 240 headers, trailers and return reader are the generic ones, steered by hooks.
//
// A CNAB 240 file may mix registrations (P, Q, R) with instructions (P, Q): the segments are numbered one after
// another and the trailers count the segments and titles written, kept in the object and cleared by
// IniciarRemessa.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoItau : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoItau(TZOVaBanco &holder);

    void IniciarRemessa() override;
    std::string DefineNumeroDocumentoModulo(const TZOVaTitulo &t) const override;
    std::string DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontaInstrucoesCNAB400(const TZOVaTitulo &t, int nrRegistro) const override;
    std::string DefineEspecieDoc(const TZOVaTitulo &t) const override;
    std::string DefineTipoSacado(const TZOVaTitulo &t) const override;
    std::string InstrucoesProtesto(const TZOVaTitulo &t) const override;
    int DefinePosicaoNossoNumeroRetorno() const override;
    int DefinePosicaoCarteiraRetorno() const override;
    std::string DefineCampoConvenio(int largura) const override;
    std::string DefineCampoDigitoAgencia() const override;
    std::string DefineCampoDigitoConta() const override;
    std::string DefineCampoDigitoAgenciaConta() const override;
    std::string DefinePosicaoUsoExclusivo() const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno400(const TStringList &aRetorno) override;

    // The return file's document kind as text ("DV" for codes it does not know).
    static std::string ConverteEspecieDoc(int ACodigoEspecie);
    // The settlement channel of a CNAB 400 return (393-394), trimmed and in any case; empty when unknown.
    static std::string CodigoLiquidacao_Descricao(std::string_view codigo);

private:
    // The protest date and days of a CNAB 240 title: the negativation's for code "7", none for "3" and "8".
    void DefineDataProtestoNegativacao(const TZOVaTitulo &t);
    std::string fTipoOcorrenciaRemessa = "01"; // remittance code of the latest CNAB 240 title
    TDateTime fDataProtestoNegativacao;
    int fDiasProtestoNegativacao = 0;
};
