// ZOVaBancoBradesco.h - Banco Bradesco (237): nosso-número digit with "P", free field, CNAB 400 detail and
// CNAB 240 segments P, Q and R; headers, trailers and return reading are the generic ones of the base.
#pragma once

#include <span>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/ZOVaTabelaCodigos.h"

// The routines of Bradesco's boleto that the banks paid through Bradesco share. The nosso-número digit of a
// modulo-11 calculation just made: "P" for remainder 1, else the digit.
std::string ZOVaDigitoNossoNumeroBradesco(const TZOVaCalcDigito &modulo);
// The free field: agency (4), wallet, nosso número (11), account (7) and "0". Raises EZOVaBoletoException on a
// number that does not fit its field.
std::string ZOVaCampoLivreBradesco(const TZOVaCedente &c, std::string_view carteira, std::string_view nossoNumero);
// The text of a fee reason of occurrence 28 in Bradesco's manual; null for a code it does not list.
const char *ZOVaTarifaBradesco(int codigo);
// The return occurrences of Bradesco's manual by layout, and its remittance instructions (109-110) read back.
const TZOVaTabelasOcorrencia &ZOVaOcorrenciasRetornoBradesco();
std::span<const TZOVaCodigoTipo> ZOVaInstrucoesRemessaBradesco();
// The text of a return occurrence code in the layout's column of Bradesco's manual; null for a code it does not list.
const char *ZOVaTextoOcorrenciaBradesco(int codigo, bool e240);

class TZOVaBancoBradesco : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoBradesco(TZOVaBanco &holder);

    std::string ConverterDigitoModuloFinal() const override;
    std::string DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void EscreverTransacao400(TZOVaTitulo &t, TZOVaArquivoCnab &arquivo) override;
    void EscreverTrailler400(TZOVaArquivoCnab &arquivo) override;

    void IniciarRemessa() override;

    // The fine as a percentage of the document amount. A fixed fine becomes the rate of two decimals rounded
    // down, so the bank never charges more than agreed (R$ 5,00 on R$ 300,00 is 1,66 %, R$ 4,98).
    double ConverterMultaPercentual(const TZOVaTitulo &t) const;
    // Lines of the latest remittance about titles whose fixed fine the two-decimal rate cannot carry to the cent;
    // cleared when a remittance starts.
    const TStringList &AvisosRemessa() const { return fAvisosRemessa; }

private:
    // The CNAB 400 detail record (type 1) of a title numbered `sequencia`, and the nosso número and digit it
    // carries, which the message record (type 2) repeats.
    void RegistroTransacao400(TZOVaTitulo &t, int64_t sequencia, TZOVaRegistroCNAB &r, std::string &nn,
                              std::string &dv);

    TStringList fAvisosRemessa;
};
