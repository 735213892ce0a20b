// ZOVaCaixaEconomica.h - Caixa Econômica Federal (104), SIGCB collection (wallets "RG" and "SR"): modality,
// nosso número and issuer check digits, free field, CNAB 240 segments P/Q/R/S and CNAB 400 records and readers.
// The rules Caixa's two collections share (check digit, payment place, customer-service text) are the free
// functions below, which the SICOB class uses as well.
#pragma once

#include <functional>

#include "boleto/ZOVaBancoClass.h"

// Caixa's modulo 11 check digit: weights 9 down to 2 from the rightmost digit, the remainder is the digit and a
// remainder of 10 gives 0 ("Manual de Leiaute de Arquivo Eletrônico Padrão CNAB 240 - SIGCB", cálculo do DV).
std::string ZOVaDigitoCaixa(TZOVaCalcDigito &modulo, std::string_view digitos);
// The customer-service lines Caixa asks to be printed on the boleto; `enderecoNaOuvidoria` puts the web address at
// the end of the third line (SIGCB) instead of a fourth line (SICOB).
std::string ZOVaOrientacoesCaixa(bool enderecoNaOuvidoria);
// The species code of the CNAB 240 segment P (G069), "99" for another species. SIGCB compares without regard to
// case and knows NF, DD and CPR; SICOB compares exactly and stops at PC.
std::string ZOVaEspecieCaixa240(std::string_view especie, bool sicob);
// Pieces both Caixa CNAB 400 layouts write alike: the fine in cents (a fixed fine as its amount, a rate applied to
// the document amount) and the payer block 219-351 (CEP zero-filled, or blank-filled on the left for SICOB).
int64_t ZOVaMultaCentavosCaixa(const TZOVaTitulo &t);
TZOVaRegistroCNAB &ZOVaPagador400Caixa(TZOVaRegistroCNAB &r, const TZOVaSacado &s, bool cepComZeros);
// The header of a CNAB 400 return of either collection, read and checked: the bank at 077-079, the file's date
// (095-100) and number (at `numeroArquivo`, its first position and width), and the agency (027-030) with the field
// at `conta` (the SIGCB beneficiary code, the SICOB account) checked against the beneficiary by
// ValidarDadosRetorno, as numbers when `comCodigo`. When the component takes the beneficiary from the file, its
// name (047-076) and agency are taken and `tomar` sets the rest from the header and that field. Returns the
// header (an empty line when the file has none).
struct TZOVaCampoCaixa
{
    size_t Posicao, Largura;
};
const std::string &
ZOVaHeaderRetornoCaixa400(TZOVaBancoClass &banco, const TStringList &aRetorno, TZOVaCampoCaixa numeroArquivo,
                          TZOVaCampoCaixa conta, bool comCodigo,
                          const std::function<void(TZOVaCedente &, const std::string &, const std::string &)> &tomar);
// Line i of a return, an empty line past its end.
const std::string &ZOVaLinhaCaixa(const TStringList &l, size_t i);
inline constexpr const char *kLocalPagamentoCaixa = "Preferencialmente nas Casas Lotéricas até o valor limite";
inline constexpr const char *kEnderecoCaixa = "www.caixa.gov.br";

class TZOVaCaixaEconomica : public TZOVaBancoClass
{
public:
    explicit TZOVaCaixaEconomica(TZOVaBanco &holder);

    void IniciarRemessa() override;
    std::string GetLocalPagamento() const override;
    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

    // "11", "14", "21" or "24": wallet (RG 1, SR 2) and who sends the boleto (bank 1, issuer 4); another wallet
    // raises the wallet message.
    std::string RetornaModalidade(const TZOVaTitulo &t) const;
    int RetornaCodCarteira(std::string_view carteira, const TZOVaTitulo &t) const;
    std::string FormataNossoNumero(const TZOVaTitulo &t) const;   // modality + 15 digits
    std::string DefineCodigoCedente(const TZOVaCedente &c) const; // 6 digits, 7 with the layouts 107/67 and 7
    std::string CalcularDVCedente(const TZOVaTitulo &t) const;
    static std::string CodigoLiquidacao_Descricao(int codigo);

private:
    double fValorTotalDocs = 0; // the amounts of the CNAB 240 batch being written
    int fQtRegLote = 0;         // its segments
};
