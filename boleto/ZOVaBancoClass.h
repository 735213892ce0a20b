// ZOVaBancoClass.h - TZOVaBancoClass, the base of every bank layout.
//
// The base holds what all banks share: the FEBRABAN barcode and digitable line, the due-date factor, the
// check-digit rules, the generic CNAB 400 header/trailer and CNAB 240 file/batch headers and trailers, the generic
// return readers and the issuer check. A bank class sets its constants in its constructor and overrides only the
// operations of its own layout.
//
// Per-file state (the CNAB 240 batch counters and any counter a bank adds) lives in the object and is reset by
// IniciarRemessa before every remittance, so an aborted file never leaks into the next one.
// Return readers take the file as Windows-1252 lines; they raise EZOVaBoletoException on a file of another bank,
// another issuer or a line that cannot be read, and never read past the lines the file has.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "boleto/ZOVaBoleto.h"
#include "boleto/ZOVaCnab.h"
#include "base/ZOVaCalcDigito.h"

class TZOVaBancoClass
{
public:
    explicit TZOVaBancoClass(TZOVaBanco &holder);
    virtual ~TZOVaBancoClass() = default;
    TZOVaBancoClass(const TZOVaBancoClass &) = delete;
    TZOVaBancoClass &operator=(const TZOVaBancoClass &) = delete;

    TZOVaBanco &ZOVaBanco() const { return fpAOwner; }
    DOZErUrozor &Boleto() const { return fpAOwner.DORaRuzore(); }
    TZOVaCedente &Cedente() const { return Boleto().Cedente(); }

    // ----- constants -------------------------------------------------------------------------------------------
    int Numero() const { return fpNumero; }
    int Digito() const { return fpDigito; }
    const std::string &Nome() const { return fpNome; }
    TZOVaCalcDigito &Modulo() const { return fpModulo; }
    int TamanhoMaximoNossoNum() const { return fpTamanhoMaximoNossoNum; }
    void setTamanhoMaximoNossoNum(int v) { fpTamanhoMaximoNossoNum = v; }
    int TamanhoAgencia() const { return fpTamanhoAgencia; }
    int TamanhoConta() const { return fpTamanhoConta; }
    int TamanhoCarteira() const { return fpTamanhoCarteira; }
    int TamanhoNumeroDocumento() const { return fpTamanhoNumeroDocumento; }
    TStringList &OrientacoesBanco() { return fpOrientacoesBanco; }
    const TStringList &OrientacoesBanco() const { return fpOrientacoesBanco; }
    const std::string &CodigosMoraAceitos() const { return fpCodigosMoraAceitos; }
    const std::string &CodigosGeracaoAceitos() const { return fpCodigosGeracaoAceitos; }
    int NumeroCorrespondente() const { return fpNumeroCorrespondente; }
    int LayoutVersaoArquivo() const { return fpLayoutVersaoArquivo; }
    void setLayoutVersaoArquivo(int v) { fpLayoutVersaoArquivo = v; }
    int LayoutVersaoLote() const { return fpLayoutVersaoLote; }
    void setLayoutVersaoLote(int v) { fpLayoutVersaoLote = v; }
    int CasasDecimaisMoraJuros() const { return fpCasasDecimaisMoraJuros; }
    // The weights the nosso-número check digit starts, ends and resumes at (0: the module's standard).
    int ModuloMultiplicadorInicial() const { return fpModuloMultiplicadorInicial; }
    int ModuloMultiplicadorFinal() const { return fpModuloMultiplicadorFinal; }
    int ModuloMultiplicadorAtual() const { return fpModuloMultiplicadorAtual; }
    void setCasasDecimaisMoraJuros(int v) { fpCasasDecimaisMoraJuros = v; }
    const std::string &DensidadeGravacao() const { return fpDensidadeGravacao; }
    void setDensidadeGravacao(std::string_view v) { fpDensidadeGravacao = std::string(v); }
    const std::string &CodParametroMovimento() const { return fpCodParametroMovimento; }
    int QtdRegsLote() const { return fpQtdRegsLote; }
    int QtdRegsCobranca() const { return fpQtdRegsCobranca; }
    double VlrRegsCobranca() const { return fpVlrRegsCobranca; }

    // Called by the driver before the header of every remittance: clears the per-file counters.
    virtual void IniciarRemessa();

    // ----- what leaves the engine is checked (not slots) -------------------------------------------------------
    // Raises EZOVaBoletoException, without naming the title (the caller does, ZOVaNoTitulo), when the title cannot
    // be issued: a refused nosso número (RecusaNossoNumero), one longer than the maximum for its wallet and the
    // issuer's agreement, an issuer agency or account with more digits than the bank's width or with anything but
    // digits. For a barcode (`paraCodigoBarras`) also no bank chosen, no nosso número, or an amount beyond the
    // barcode's ten digits of cents. The holder runs it before every barcode and digitable line; the driver runs
    // it with the first title and the title's own part (ConferirNumeroTitulo) with every title, before any record.
    void ConferirTitulo(const TZOVaTitulo &t, bool paraCodigoBarras) const;
    // The part of ConferirTitulo that is the title's own (its nosso número, amount), for a caller that checked
    // the issuer's numbers once with the first title (ConferirCedente).
    void ConferirNumeroTitulo(const TZOVaTitulo &t, bool paraCodigoBarras) const;
    void ConferirCedente() const;
    // Raises EZOVaCodigoBarrasInvalido unless the barcode has 44 digits, this bank's number, currency 9 and the
    // FEBRABAN check digit at position 5; with a title (then named in the error), also its due-date factor and
    // its amount.
    void ConferirCodigoBarras(std::string_view codigo, const TZOVaTitulo *t) const;

    // Raises the "not this bank" error of the readers when the number read differs from Numero.
    void ValidarBancoRetorno(int numeroLido) const;

    // ----- the 64 operations (slot order) ----------------------------------------------------------------------
    virtual std::string GetLocalPagamento() const;                                         // 0
    virtual std::string CalcularFatorVencimento(TDateTime data) const;                     // 1
    virtual std::string CalcularDigitoCodigoBarras(std::string_view codigo43) const;       // 2
    virtual std::string FormatarMoraJurosRemessa(int largura, const TZOVaTitulo &t) const; // 3
    virtual std::string DefineNumeroDocumentoModulo(const TZOVaTitulo &t) const;           // 4
    virtual std::string ConverterDigitoModuloFinal() const;                                // 5
    virtual std::string DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const;          // 6
    virtual void ValidaNossoNumeroResponsavel(std::string &nossoNumero, std::string &digito,
                                              const TZOVaTitulo &t) const;                  // 7
    virtual std::string MontaInstrucoesCNAB400(const TZOVaTitulo &t, int nrRegistro) const; // 8
    virtual std::string DefineEspecieDoc(const TZOVaTitulo &t) const;                       // 9
    virtual std::string DefineTipoSacado(const TZOVaTitulo &t) const;                       // 10
    virtual std::string DefineTipoSacadoAvalista(const TZOVaTitulo &t) const;               // 11
    virtual std::string DefineTipoBoleto(const TZOVaTitulo &t) const;                       // 12
    virtual std::string InstrucoesProtesto(const TZOVaTitulo &t) const;                     // 13
    // The generic instructions with the title's remittance occurrence code (TipoOcorrenciaToCodRemessa) a writer
    // already holds, so a detail record asks the bank for it once.
    std::string InstrucoesProtesto(const TZOVaTitulo &t, std::string_view codRemessa) const;
    virtual std::string DefineCaracTitulo(const TZOVaTitulo &t) const;                         // 14
    virtual std::string DefineCodigoProtesto(const TZOVaTitulo &t) const;                      // 15
    virtual std::string DefineTipoDiasProtesto(const TZOVaTitulo &t) const;                    // 16
    virtual std::string DefineAceite(const TZOVaTitulo &t) const;                              // 17
    virtual std::string DefineCodigoMoraJuros(const TZOVaTitulo &t) const;                     // 18
    virtual std::string DefineDataMoraJuros(const TZOVaTitulo &t, std::string_view fmt) const; // 19
    virtual std::string DefineCodigoDesconto(const TZOVaTitulo &t) const;                      // 20
    virtual std::string DefineDataDesconto(const TZOVaTitulo &t, std::string_view fmt) const;  // 21
    virtual std::string DefineCodigoMulta(const TZOVaTitulo &t) const;                         // 22
    virtual std::string DefineDataMulta(const TZOVaTitulo &t, std::string_view fmt) const;     // 23
    virtual std::string DefineNossoNumeroRetorno(std::string_view linha) const;                // 24
    virtual int DefineTamanhoContaRemessa() const;                                             // 25
    virtual int DefinePosicaoNossoNumeroRetorno() const;                                       // 26
    virtual int DefineTamanhoNossoNumeroRetorno() const;                                       // 27
    virtual int DefinePosicaoCarteiraRetorno() const;                                          // 28
    virtual std::string DefineTipoInscricao() const;                                           // 29
    virtual std::string DefineResponsEmissao() const;                                          // 30
    virtual std::string DefineCampoConvenio(int largura) const;                                // 31
    virtual std::string DefineCampoDigitoAgencia() const;                                      // 32
    virtual std::string DefineCampoDigitoConta() const;                                        // 33
    virtual std::string DefineCampoDigitoAgenciaConta() const;                                 // 34
    virtual std::string DefinePosicaoUsoExclusivo() const;                                     // 35
    virtual std::string DefineCodBeneficiarioHeader() const;                                   // 36
    virtual std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const;                 // 37
    virtual int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                             std::string_view convenio) const;  // 38
    virtual std::string TipoDescontoToString(TZOVaTipoDesconto td) const;       // 39
    virtual std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const; // 40
    virtual TZOVaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) const;   // 41
    // A return file's occurrence code read into a title: its kind by this bank's table, and the code itself.
    void LerOcorrencia(TZOVaOcorrencia &o, int codigo) const { o.Ler(CodOcorrenciaToTipo(codigo), codigo); }
    virtual std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const;                                      // 42
    virtual std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int CodMotivo) const;              // 43
    virtual std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, std::string_view CodMotivo) const; // 44
    virtual std::string
    CompOcorrenciaOutrosDadosToDescricao(TZOVaComplementoOcorrenciaOutrosDados CompOcorrencia) const; // 45
    virtual std::string
    CompOcorrenciaOutrosDadosToCodigo(TZOVaComplementoOcorrenciaOutrosDados CompOcorrencia) const;       // 46
    virtual TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) const;                     // 47
    virtual std::string TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const;                         // 48
    virtual std::string MontarCodigoBarras(const TZOVaTitulo &t) const;                                  // 49
    virtual std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const;                              // 50
    virtual std::string MontarLinhaDigitavel(std::string_view codigoBarras, const TZOVaTitulo &t) const; // 51
    virtual std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const;                            // 52
    virtual std::string MontarCampoCarteira(const TZOVaTitulo &t) const;                                 // 53
    virtual void GerarRegistroHeader400(int numeroRemessa, TStringList &ARemessa);                       // 54
    virtual std::string GerarRegistroHeader240(int numeroRemessa);                                       // 55
    virtual void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &ARemessa);                       // 56
    virtual std::string GerarRegistroTransacao240(TZOVaTitulo &t);                                       // 57
    virtual void GerarRegistroTrailler400(TStringList &ARemessa);                                        // 58
    virtual std::string GerarRegistroTrailler240(TStringList &ARemessa);                                 // 59
    virtual void LerRetorno400(const TStringList &ARetorno);                                             // 60
    virtual void LerRetorno240(const TStringList &ARetorno);                                             // 61
    virtual std::string CalcularNomeArquivoRemessa() const;                                              // 62
    virtual bool ValidarDadosRetorno(std::string_view aAgencia, std::string_view aContaCedente,
                                     std::string_view aCNPJCPF, bool aValidaCodCedente) const; // 63

    // ----- records written straight into the file (not slots) ----------------------------------------------------
    // The CNAB 400 detail records of a title appended to the file. The base hands over what slot 56 adds to the
    // file's list; a bank whose writer formats into the file itself overrides this with the same records.
    virtual void EscreverTransacao400(TZOVaTitulo &t, TZOVaArquivoCnab &arquivo);
    // The trailer the same way, by slot 58 in the base: a bank writing its details into the file overrides it too,
    // so the list never has to count its records.
    virtual void EscreverTrailler400(TZOVaArquivoCnab &arquivo);
    // The width of the CNAB 400 header: 400, unless the bank's own header is narrower.
    virtual size_t LarguraHeader400() const { return 400; }

protected:
    // The company code the header of a CNAB 400 return (027-046) must carry, before it is zero-filled to 20: the
    // beneficiary code, unless the bank answers with another of the beneficiary's numbers.
    virtual std::string CodigoEmpresaRetorno400() const;
    // Shared steps of the bank classes.
    // Slot 8 with the nosso número and digit of ValidaNossoNumeroResponsavel a writer already holds, so a title's
    // digit is worked out once per record pair.
    std::string InstrucoesCNAB400(const TZOVaTitulo &t, int nrRegistro, std::string_view nossoNumero,
                                  std::string_view digito) const;
    // The generic CNAB 400 trailer (slot 58) numbered `sequencia`.
    static void RegistroTrailler400(TZOVaRegistroCNAB &r, int64_t sequencia);
    TDateTime Hoje() const;
    // Barcode from the bank number, factor, amount and a free field: the check digit goes to position 5.
    std::string MontarCodigoBarrasComCampoLivre(const TZOVaTitulo &t, std::string_view campoLivre) const;
    // The CNAB 240 return's file header: checks the bank (001-003) and reads the file date and number.
    const std::string &LerHeaderRetorno240(const TStringList &ARetorno) const;
    // Adds one reason code as read and its text to the title, keeping both lists parallel. A code of digits (or
    // blanks, code 0) takes the text of the integer table (slot 43); banks also send letters ("P1"), which take
    // the text table (slot 44) or, when it does not know them, "Motivo não identificado". Never raises.
    void AdicionarMotivo(TZOVaTitulo &t, std::string_view codigo) const;
    // The reasons of a CNAB 400 return detail: for occurrence 19 the acceptance at 295, otherwise the five codes
    // at 319-328 (the first one always, "00" as "Sem Motivo" unless the occurrence is a confirmation, payment or
    // write-off; the others when not zero).
    void LerMotivosRetorno400(TZOVaTitulo &t, const std::string &linha, int codOcorrencia) const;
    // The dates and amounts every CNAB 400 return detail carries at the same places (111-292).
    static void LerValoresRetorno400(TZOVaTitulo &t, const std::string &linha);
    // The amounts and dates of a CNAB 240 return segment U (FEBRABAN positions 018-153) but the paid and
    // received amounts, which banks place differently.
    static void LerValoresSegmentoU(TZOVaTitulo &t, const std::string &linha);
    // A segment U as FEBRABAN places it all: LerValoresSegmentoU and the paid (078-092) and received (093-107)
    // amounts.
    static void LerSegmentoUFebraban(TZOVaTitulo &t, const std::string &linha);
    // Line `i` of a return, or an empty line past its end: a reference into the list, so that a field refused in
    // it names its line.
    static const std::string &LinhaRetorno(const TStringList &aRetorno, size_t i);
    // The walk over the details of a CNAB 240 return: the title list emptied, each segment T a new title and each
    // U after it filling that title (a U before the first T is skipped); `lerOutro`, when given, takes the other
    // segments of a title. Lines 2 to n-1 are walked, only those of record type 3 (position 8) unless
    // `soDetalhes` is off. While reading, the nosso número may take `tamanhoLeitura` positions (0: the bank's
    // width) and then `tamanhoAposLeitura`, however the reading ends.
    using TLerSegmento = std::function<void(TZOVaTitulo &, const std::string &)>;
    struct TLeituraSegmentos
    {
        bool soDetalhes = true;
        int tamanhoLeitura = 0;
        int tamanhoAposLeitura = 0;
    };
    void LerSegmentosTU(const TStringList &aRetorno, const TLerSegmento &lerT, const TLerSegmento &lerU,
                        const TLeituraSegmentos &leitura, const TLerSegmento &lerOutro = {});
    // The FEBRABAN CNAB 240 file trailer of one batch and `registros` records in the file; `contas` fills the count
    // of accounts (blanks where the bank leaves it out).
    void TrailerArquivo240(TZOVaRegistroCNAB &arq, int64_t registros, std::string_view contas = "000000") const;
    // The FEBRABAN trailer of batch 0001 with `registros` records: the simple collection's count and amount in cents,
    // the other collection kinds zero.
    void TrailerLote240(TZOVaRegistroCNAB &lote, int64_t registros, int64_t titulos = 0, int64_t centavos = 0) const;
    // The title's position in the component's list (from 0).
    int IndiceTitulo(const TZOVaTitulo &t) const;
    static int ValorInteiro(std::string_view s, int def = 0); // trimmed text as a number

    TZOVaBanco &fpAOwner;
    int fpNumero = 0;
    int fpDigito = 0;
    std::string fpNome = "Não definido";
    mutable TZOVaCalcDigito fpModulo;
    int fpTamanhoMaximoNossoNum = 10;
    int fpTamanhoAgencia = 4;
    int fpTamanhoConta = 10;
    int fpTamanhoCarteira = 0;
    int fpTamanhoNumeroDocumento = 15;
    TStringList fpOrientacoesBanco;
    std::string fpCodigosMoraAceitos = "12";
    std::string fpCodigosGeracaoAceitos = "0123456789";
    int fpNumeroCorrespondente = 0;
    int fpLayoutVersaoArquivo = 0;
    int fpLayoutVersaoLote = 0;
    int fpCasasDecimaisMoraJuros = 2;
    int fpModuloMultiplicadorInicial = 0;
    int fpModuloMultiplicadorFinal = 0;
    int fpModuloMultiplicadorAtual = 0;
    std::string fpCodParametroMovimento;
    std::string fpDensidadeGravacao;
    int fpQtdRegsLote = 0;
    int fpQtdRegsCobranca = 0;
    double fpVlrRegsCobranca = 0;

private:
    mutable int fUltimoIndice = -1; // IndiceTitulo's last answer
};

// A protest day count for a field of two positions; more than 99 days would reach the bank as another day (99, or
// the first two digits), so such a title is refused naming the bank.
int ZOVaDiasProtesto(int dias, const std::string &banco);

// The title's fine, whose kind MultaValorFixo alone decides (PercentualMulta an amount, or a rate in percent).
// As a rate, for a layout that carries only one: a fixed fine is its share of ValorDocumento (0 without one).
double ZOVaMultaPercentual(const TZOVaTitulo &t);
// As an amount in cents, for a layout that carries only one: a rate is taken of ValorDocumento, rounded.
int64_t ZOVaMultaCentavos(const TZOVaTitulo &t);
