// ZOVaBoleto.h - the boleto component DOZErUrozor, its issuer, titles and payers, and the bank holder.
//
// Ownership: the component owns its bank holder, issuer and title list; the holder owns exactly one bank-class
// object, replaced whole when TipoCobranca changes; a title owns its payer, occurrence and lists.
// Values: amounts are Currency (four decimals; files carry cents), dates TDateTime (0 = no date).
// Setters with rules raise EZOVaBoletoException with the Portuguese message and keep the previous value.
// Plain properties without rules are public fields named as the properties.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boleto/ZOVaBoletoTipos.h"
#include "boleto/ZOVaCnab.h"
#include "base/Currency.h"
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"

class DOZErUrozor;
class TZOVaBanco;
class TZOVaBancoClass;
class TZOVaTitulo;
struct TConfiguracoesBoleto;
struct TRetEnvio;
class TZOVaTransporteHTTP;
class TZOVaMail;

enum class DOZErUrozorFCFiltro
{
    fiNenhum,
    fiPDF,
    fiHTML,
    fiJPG
};
using enum DOZErUrozorFCFiltro;

// What a linked component is told when another one comes or goes.
enum class TOperation
{
    opInsert,
    opRemove
};
using enum TOperation;

// The base of the boleto printers: settings every printer shares, the output and logo file-name rules and the
// export wrappers; a printer overrides Imprimir and renders by Filtro. "The program's folder" of the rules is
// DirPrograma (default: the current folder), since an installed program's own folder is not writable here.
class DOZErUrozorFCClass
{
public:
    DOZErUrozorFCClass() = default;
    virtual ~DOZErUrozorFCClass();
    DOZErUrozorFCClass(const DOZErUrozorFCClass &) = delete;
    DOZErUrozorFCClass &operator=(const DOZErUrozorFCClass &) = delete;

    DOZErUrozor *DORaRuzore() const { return fBoleto; }
    void setDORaRuzore(DOZErUrozor *b); // links both sides
    void SedOZErUrozor(DOZErUrozor *Value) { setDORaRuzore(Value); }
    // A boleto component going away clears the link; any boleto component, as the link is watched by class.
    void Notification(const DOZErUrozor *AComponent, TOperation Operation);
    // There is no visual designer here: the defaults are always computed.
    bool ComponentStateDesigning() const { return false; }

    TZOVaBolLayOut LayOut = lPadrao;
    bool MostrarPreview = true;
    bool MostrarSetup = true;
    bool MostrarProgresso = true;
    DOZErUrozorFCFiltro Filtro = fiNenhum;
    std::string SoftwareHouse;
    std::string PrinterName;
    std::string PdfSenha; // a setting of the caller
    std::string TituloPreview;
    std::string DirPrograma;
    bool AlterarEscalaPadrao = false; // for printers that rescale; the report printer does not
    int NovaEscala = 96;
    // Supplies a bank logo (file bytes) instead of the logo file.
    using DOZErUrozorFCOnObterLogo = std::function<void(std::string &PictureLogo, int NumeroBanco)>;
    DOZErUrozorFCOnObterLogo OnObterLogo;

    int NumCopias() const { return fNumCopias; }
    void setNumCopias(int v) { fNumCopias = v < 1 ? 1 : v; }
    std::string DirLogo();
    void setDirLogo(std::string_view v);
    std::string ArquivoLogo();
    // The logo into PictureLogo: from OnObterLogo when set, else from the current bank's logo file when it
    // exists; otherwise PictureLogo is left as it was.
    void CarregaLogo(std::string &PictureLogo, int NumeroBanco);
    // The logo of the current bank, or empty when there is none.
    std::string CarregaLogo(int numeroBanco);
    std::string NomeArquivo();
    void setNomeArquivo(std::string_view v);
    std::string NomeArquivoPdfIndividual(const std::string &base, int indice) const;
    int IndiceImprimirIndividual() const { return fIndice; }
    void setIndiceImprimirIndividual(int v) { fIndice = v; }

    // The accessors by their component names.
    std::string GetDirLogo() { return DirLogo(); }
    void SetDirLogo(std::string_view Value) { setDirLogo(Value); }
    std::string GetArquivoLogo() { return ArquivoLogo(); }
    std::string GetNomeArquivo() { return NomeArquivo(); }
    void SetNomeArquivo(std::string_view Value) { setNomeArquivo(Value); }
    std::string GetNomeArquivoPdfIndividual(const std::string &base, int indice) const
    {
        return NomeArquivoPdfIndividual(base, indice);
    }
    void SetNumCopias(int Value) { setNumCopias(Value); }
    void SetPdfSenha(std::string_view Value) { PdfSenha = std::string(Value); }
    void SetTituloPreview(std::string_view Value) { TituloPreview = std::string(Value); }
    int GetIndiceImprimirIndividual() const { return IndiceImprimirIndividual(); }
    void SetIndiceImprimirIndividual(int Value) { setIndiceImprimirIndividual(Value); }

    virtual void Imprimir(); // the base checks
    virtual void GerarPDF();
    virtual void GerarHTML();
    virtual void GerarJPG();

private:
    std::string PastaPrograma() const;
    void Exportar(DOZErUrozorFCFiltro filtro, const char *extensao);

    DOZErUrozor *fBoleto = nullptr;
    int fNumCopias = 1;
    std::string fDirLogo;
    std::string fNomeArquivo;
    std::string fNomeCompleto; // cache of NomeArquivo()
    int fIndice = -1;
};

struct TZOVaSacadoAvalista
{
    TZOVaPessoa Pessoa = pFisica;
    std::string NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone,
        InscricaoNr;
};

struct TZOVaSacado
{
    TZOVaPessoa Pessoa = pFisica;
    std::string NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone;
    TZOVaSacadoAvalista SacadoAvalista;

    const std::string &Avalista() const { return SacadoAvalista.NomeAvalista; }
    void setAvalista(std::string_view v) { SacadoAvalista.NomeAvalista = std::string(v); }
};

struct TZOVaTituloLiquidacao
{
    int Banco = 0; // paying bank; -1 when the return field is not a number
    std::string Agencia, Origem, FormaPagto;
};

struct TZOVaDadosNFe
{
    std::string ChaveNFe, NumNFe;
    TDateTime EmissaoNFe;
    Currency ValorNFe;
};
// The NF-e references of a title; the list owns its items.
using TZOVaListadeNFes = TZOVaObjectList<TZOVaDadosNFe>;

// The instruction to send, or the occurrence read from a return; code and text come from the current bank class.
class TZOVaOcorrencia
{
public:
    explicit TZOVaOcorrencia(TZOVaTitulo &owner) : fOwner(owner) {}
    TZOVaTipoOcorrencia Tipo = toRemessaRegistrar;
    TZOVaComplementoOcorrenciaOutrosDados ComplementoOutrosDados = TCompDesconto;
    // The code a return file gave, -1 when none was read. An occurrence the bank's table does not know reads as
    // toRetornoOutrasOcorrencias and keeps its code here, so the caller still sees what the bank sent.
    int CodigoLido = -1;
    // Sets both from a return file's code.
    void Ler(TZOVaTipoOcorrencia tipo, int codigo)
    {
        Tipo = tipo;
        CodigoLido = codigo;
    }
    // The bank's code of Tipo; for an occurrence the table does not know, the code read.
    std::string CodigoBanco() const;
    std::string Descricao() const;

private:
    TZOVaTitulo &fOwner;
};

class TZOVaTitulo
{
public:
    explicit TZOVaTitulo(DOZErUrozor &owner);
    TZOVaTitulo(const TZOVaTitulo &) = delete;
    TZOVaTitulo &operator=(const TZOVaTitulo &) = delete;

    DOZErUrozor &DORaRuzore() const { return fOwner; }

private:
    // Protest and negativation: a date and a day count kept in step, counted in calendar or working days.
    struct TPrazo
    {
        TDateTime Data;
        int Dias = 0;
        TZOVaTipoDiasIntrucao Tipo = diCorridos;
    };

    // The members come in the order a remittance reads them: the numbers checked for every title before the
    // first record, then the fields the record writers read, the payer and the few that some writers read last.
    // Ten thousand titles do not stay in the caches, and so a title's record reads adjacent cache lines (those
    // before EspecieMod, CamposDeRemessa) instead of lines spread over the whole object.
    DOZErUrozor &fOwner;
    TDateTime fVencimento;
    std::string fNossoNumero;
    std::string fRecusaNossoNumero;
    std::string fCarteira;
    std::string fCodigoMora;
    std::string fCodigoGeracao = "2";
    Currency fValorDocumento;
    int fParcela = 0, fTotalParcelas = 0;
    TPrazo fProtesto, fNegativacao;

public:
    TDateTime DataDocumento;
    std::string NumeroDocumento;
    std::string EspecieDoc = "DM";
    TZOVaAceiteTitulo Aceite = atNao;
    TZOVaCarteiraEnvio CarteiraEnvio = tceCedente;
    TZOVaCaracTitulo CaracTitulo = tcSimples;
    Currency ValorAbatimento;
    TDateTime DataAbatimento;
    Currency ValorDesconto, ValorDesconto2;
    TDateTime DataDesconto, DataDesconto2;
    TZOVaTipoDesconto TipoDesconto = tdNaoConcederDesconto, TipoDesconto2 = tdNaoConcederDesconto;
    Currency ValorDescontoAntDia;
    TZOVaCodigoDesconto CodigoDesconto = cdSemDesconto;
    Currency ValorMoraJuros;
    TDateTime DataMoraJuros;
    TZOVaCodigoJuros CodigoMoraJuros = cjValorDia;
    double PercentualMulta = 0;  // a percentage, or an amount when MultaValorFixo
    bool MultaValorFixo = false; // the one flag of the fine's kind: every bank reads it
    TDateTime DataMulta;
    TZOVaCodigoNegativacao CodigoNegativacao = cnNenhum;
    TDateTime DataBaixa;
    TDateTime DataLimitePagto;
    Currency ValorIOF;
    TZOVaOcorrencia OcorrenciaOriginal{*this};
    std::string Instrucao1, Instrucao2, Instrucao3;
    TStringList Mensagem;
    std::string SeuNumero;
    TZOVaSacado Sacado;
    std::string LocalPagamento;
    TDateTime DataProcessamento;
    std::string NossoNumeroCorrespondente;
    TStringList Informativo;
    TZOVaTipoImpressao TipoImpressao = tipNormal;
    TZOVaListadeNFes ListaDadosNFe;

    std::string EspecieMod;
    std::string UsoBanco;
    TStringList Detalhamento, Instrucoes;
    bool Verso = false;
    std::string ArquivoLogoEmp, Competencia, Referencia, Versao, TextoLivre;
    TStringList MotivoRejeicaoComando, DescricaoMotivoRejeicaoComando;
    TDateTime DataOcorrencia, DataCredito;
    Currency ValorRecebido, ValorPago, ValorDespesaCobranca, ValorOutrasDespesas, ValorOutrosCreditos;
    std::string CodigoLiquidacao, CodigoLiquidacaoDescricao;
    TZOVaTituloLiquidacao Liquidacao;
    TTipo_Pagamento TipoPagamento = tpAceita_Qualquer_Valor;
    int QtdePagamentoParcial = 0, QtdeParcelas = 0;
    Currency ValorMinPagamento, ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;

    // The bytes of the title from its start to the end of the fields the record writers read.
    size_t CamposDeRemessa() const
    {
        return size_t(reinterpret_cast<const char *>(&EspecieMod) - reinterpret_cast<const char *>(this));
    }

    TZOVaDadosNFe &CriarNFeNaLista();
    // How messages name the title: "nº 3 (Documento NF3, Nosso Número 00000000003)", its place in the list
    // and whichever of its numbers it has.
    std::string Identificacao() const;
    // Print, PDF or e-mail of this title alone.
    void Imprimir();
    void GerarPDF();
    void EnviarEmail(const std::string &sPara, const std::string &sAssunto, const TStringList *sMensagem = nullptr,
                     bool EnviaPDF = true, const TStringList *sCC = nullptr, const TStringList *Anexos = nullptr);
    // The issuer's logo file ArquivoLogoEmp into PictureLogo when the file exists; otherwise PictureLogo is left
    // as it was.
    void CarregaLogoEmp(std::string &PictureLogo) const;

    // Setters with the rules of the bank class current when they run.
    TDateTime Vencimento() const { return fVencimento; }
    void setVencimento(TDateTime v);
    const std::string &NossoNumero() const { return fNossoNumero; }
    // A refused number leaves the stored one as it was and is remembered (RecusaNossoNumero holds the message)
    // until a later number is accepted: meanwhile the barcode, digitable line, remittance record and printout
    // of the title raise that message, so nothing is issued from what was left.
    void setNossoNumero(std::string_view v);
    const std::string &RecusaNossoNumero() const { return fRecusaNossoNumero; }
    const std::string &Carteira() const { return fCarteira; }
    void setCarteira(std::string_view v);
    const std::string &CodigoMora() const { return fCodigoMora; }
    void setCodigoMora(std::string_view v);
    const std::string &CodigoGeracao() const { return fCodigoGeracao; }
    void setCodigoGeracao(std::string_view v);
    Currency ValorDocumento() const { return fValorDocumento; }
    void setValorDocumento(Currency v);
    int Parcela() const { return fParcela; }
    void setParcela(int v);
    int TotalParcelas() const { return fTotalParcelas; }
    void setTotalParcelas(int v);

    TDateTime DataProtesto() const { return fProtesto.Data; }
    void setDataProtesto(TDateTime v) { SetData(fProtesto, v); }
    int DiasDeProtesto() const { return fProtesto.Dias; }
    void setDiasDeProtesto(int v) { SetDias(fProtesto, v); }
    TZOVaTipoDiasIntrucao TipoDiasProtesto() const { return fProtesto.Tipo; }
    void setTipoDiasProtesto(TZOVaTipoDiasIntrucao v) { SetTipo(fProtesto, v); }
    TDateTime DataNegativacao() const { return fNegativacao.Data; }
    void setDataNegativacao(TDateTime v) { SetData(fNegativacao, v); }
    int DiasDeNegativacao() const { return fNegativacao.Dias; }
    void setDiasDeNegativacao(int v) { SetDias(fNegativacao, v); }
    TZOVaTipoDiasIntrucao TipoDiasNegativacao() const { return fNegativacao.Tipo; }
    void setTipoDiasNegativacao(TZOVaTipoDiasIntrucao v) { SetTipo(fNegativacao, v); }
    // The date and the days of the protest (of the negativation) made to agree with each other and the due date.
    void AtualizaDadosProtesto() { Atualiza(fProtesto); }
    void AtualizaDadosNegativacao() { Atualiza(fNegativacao); }

private:
    void Atualiza(TPrazo &p) const;
    void SetData(TPrazo &p, TDateTime v);
    void SetDias(TPrazo &p, int v);
    void SetTipo(TPrazo &p, TZOVaTipoDiasIntrucao v);
};

using TListadeBoletos = TZOVaObjectList<TZOVaTitulo>;

// Runs f; an EZOVaBoletoException it raises comes back with the title named (" no título " + Identificacao()),
// so the caller can find and mend the title.
template <class F>
auto ZOVaNoTitulo(const TZOVaTitulo &t, F &&f) -> decltype(f())
{
    try
    {
        return f();
    }
    catch (const EZOVaBoletoException &e)
    {
        throw EZOVaBoletoException(std::string(e.what()) + " no título " + t.Identificacao());
    }
}

struct TZOVaCedenteWS
{
    // Secrets of the issuer: settings supplied by the caller, never constants, never logged.
    std::string ClientID, ClientSecret, KeyUser, Scope;
};

class TZOVaCedente
{
public:
    explicit TZOVaCedente(DOZErUrozor &owner) : fOwner(owner) {}
    DOZErUrozor &DORaRuzore() const { return fOwner; }

    std::string Nome, FantasiaCedente, CodigoCedente, CodigoTransmissao, Convenio, Modalidade;
    std::string AgenciaDigito, ContaDigito, DigitoVerificadorAgenciaConta;
    TZOVaTipoCarteira TipoCarteira = tctSimples;
    TZOVaResponEmissao ResponEmissao = tbCliEmite;
    TZOVaCaracTitulo CaracTitulo = tcSimples;
    TZOVaIdentDistribuicao IdentDistribuicao = tbBancoDistribui;
    std::string Operacao;
    std::string Logradouro, NumeroRes, Complemento, Bairro, Cidade, UF, CEP, Telefone;
    TZOVaPessoaCedente TipoInscricao = pJuridica;
    uint8_t TipoDocumento = 0;
    TZOVaCedenteWS CedenteWS;

    const std::string &CNPJCPF() const { return fCNPJCPF; }
    // Validates the CPF or CNPJ (by TipoInscricao) and stores it formatted.
    void setCNPJCPF(std::string_view v);
    // A number is zero-filled to the bank's width; a value with more digits than the width, or with anything but
    // digits, is kept as given (never cut) and refused where a barcode or a file would carry it.
    const std::string &Agencia() const { return fAgencia; }
    void setAgencia(std::string_view v);
    const std::string &Conta() const { return fConta; }
    void setConta(std::string_view v);

private:
    DOZErUrozor &fOwner;
    std::string fCNPJCPF, fAgencia, fConta;
};

// Creates the bank class of a TipoCobranca member for a holder. The engine knows no bank: its own factory gives
// the plain TZOVaBancoClass for every member, and kivo_boleto_banks supplies the one that knows every bank
// (boleto/banks/ZOVaBancoFactory.h). A factory may return nothing for a member it does not know; the holder then
// takes the plain base class.
using TZOVaFabricaBanco = std::function<std::unique_ptr<TZOVaBancoClass>(TZOVaTipoCobranca, TZOVaBanco &)>;

// The engine's own factory: the plain base class whatever the member.
std::unique_ptr<TZOVaBancoClass> ZOVaCriarBancoBase(TZOVaTipoCobranca tipo, TZOVaBanco &holder);

// The holder of the current bank class: creates it from TipoCobranca through its factory and forwards to it.
class TZOVaBanco
{
public:
    // An empty factory stands for ZOVaCriarBancoBase.
    explicit TZOVaBanco(DOZErUrozor &owner, TZOVaFabricaBanco fabrica = {});
    ~TZOVaBanco();

    DOZErUrozor &DORaRuzore() const { return fOwner; }
    TZOVaTipoCobranca TipoCobranca() const { return fTipoCobranca; }
    void setTipoCobranca(TZOVaTipoCobranca v);
    void SetTipoCobranca(TZOVaTipoCobranca v) { setTipoCobranca(v); }
    // Replacing the factory creates the current member's bank class again through the new one, as a change of
    // TipoCobranca would: values written through the holder before are lost.
    void setFabricaBanco(TZOVaFabricaBanco f);
    TZOVaBancoClass &BancoClass() const { return *fBancoClass; }

    int Numero() const;
    int Digito() const;
    std::string Nome() const;
    int NumeroCorrespondente() const;
    int TamanhoMaximoNossoNum() const;
    void setTamanhoMaximoNossoNum(int v);
    int LayoutVersaoArquivo() const;
    void setLayoutVersaoArquivo(int v);
    int LayoutVersaoLote() const;
    void setLayoutVersaoLote(int v);
    int CasasDecimaisMoraJuros() const;
    void setCasasDecimaisMoraJuros(int v);
    std::string DensidadeGravacao() const;
    void setDensidadeGravacao(std::string_view v);
    int TamanhoAgencia() const;
    int TamanhoConta() const;
    int TamanhoCarteira() const;
    int TamanhoNumeroDocumento() const;
    std::string CodigosMoraAceitos() const;
    std::string CodigosGeracaoAceitos() const;
    const TStringList &OrientacoesBanco() const;
    void setOrientacoesBanco(const TStringList &v);
    // The holder's own text; when empty, the bank class's default is stored and returned.
    std::string LocalPagamento();
    void setLocalPagamento(std::string_view v);

    // Forwarders to the current bank class.
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const;
    std::string TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const;
    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const;
    int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                     std::string_view convenio = {}) const;
    std::string MontarCampoCarteira(const TZOVaTitulo &t) const;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const;
    // The barcode and digitable line leave only for a title that can be issued (TZOVaBancoClass::ConferirTitulo)
    // and only when the barcode passes the FEBRABAN check (TZOVaBancoClass::ConferirCodigoBarras): a title's
    // fault raises EZOVaBoletoException naming the title and the field, a malformed barcode
    // EZOVaCodigoBarrasInvalido.
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const;
    std::string MontarLinhaDigitavel(std::string_view codigoBarras, const TZOVaTitulo &t) const;
    // The line of a barcode alone (read by a scanner): the barcode's own form is checked, no title's.
    std::string MontarLinhaDigitavel(std::string_view codigoBarras) const;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const;
    std::string CalcularNomeArquivoRemessa() const;

private:
    void CriarBancoClass(TZOVaTipoCobranca v);

    DOZErUrozor &fOwner;
    TZOVaFabricaBanco fFabrica;
    TZOVaTipoCobranca fTipoCobranca = cobNenhum;
    std::unique_ptr<TZOVaBancoClass> fBancoClass;
    std::string fLocalPagamento;
};

struct TZOVaOcorrenciaRemessa
{
    TZOVaTipoOcorrencia Tipo;
    std::string Descricao;
};
using TZOVaOcorrenciasRemessa = std::vector<TZOVaOcorrenciaRemessa>;

// The boleto component: issuer, titles, bank and file settings of one issuer's boletos.
class DOZErUrozor
{
public:
    // The factory of the bank holder (TZOVaBanco); without one, every member is the plain base class.
    explicit DOZErUrozor(TZOVaFabricaBanco fabricaBanco = {});
    ~DOZErUrozor();
    DOZErUrozor(const DOZErUrozor &) = delete;
    DOZErUrozor &operator=(const DOZErUrozor &) = delete;

    TListadeBoletos ListadeBoletos;
    TZOVaLayoutRemessa LayoutRemessa = c400;
    std::string DirArqRemessa, NomeArqRemessa, DirArqRetorno, NomeArqRetorno;
    int NumeroArquivo = 0;
    TDateTime DataArquivo, DataCreditoLanc;
    bool LeCedenteRetorno = false;
    bool LerNossoNumeroCompleto = false;
    bool RemoveAcentosArqRemessa = false;
    bool ImprimirMensagemPadrao = true;
    bool Homologacao = false;
    // What the last remittance's layout could not carry, one line per title that went without it.
    TStringList AvisosRemessa;
    // The clock of headers, file names and processing dates; tests set a fixed moment.
    std::function<TDateTime()> Agora = [] { return Now(); };

    TZOVaBanco &Banco() { return *fBanco; }
    const TZOVaBanco &Banco() const { return *fBanco; }
    TZOVaCedente &Cedente() { return *fCedente; }
    const TZOVaCedente &Cedente() const { return *fCedente; }

    DOZErUrozorFCClass *DORaRuzoreFC() const { return fFC; }
    void setDORaRuzoreFC(DOZErUrozorFCClass *fc);

    // The mail component used by EnviarEmail (a link; the caller owns it and tells Notification when it goes).
    TZOVaMail *MAIL = nullptr;
    // A linked component going away: a printer clears the printer link, a mail component the mail link, whichever
    // printer or mail component it is (the links are watched by class).
    void Notification(const DOZErUrozorFCClass *AComponent, TOperation Operation);
    void Notification(const TZOVaMail *AComponent, TOperation Operation);
    // Mails the boletos: as a PDF (EnviaPDF) or an HTML file, inline, to the recipients of sPara (split on ";"
    // when it holds one, else on ","), with copies and further attachments.
    void EnviarEmail(const std::string &sPara, const std::string &sAssunto, const TStringList *sMensagem = nullptr,
                     bool EnviaPDF = true, const TStringList *sCC = nullptr, const TStringList *Anexos = nullptr);
    // The recipients of a "To" text, as EnviarEmail splits them.
    static std::vector<std::string> DividirDestinatarios(const std::string &sPara);

    // Printing through the linked printer.
    void Imprimir();
    void GerarPDF();
    void GerarHTML();
    void GerarJPG();

    TZOVaTitulo &CriarTituloNaLista();

    // Remittance and return driver. A remittance is made for all titles or none: every title is checked first
    // (TZOVaBancoClass::ConferirTitulo), and a title that cannot be issued stops it with a message naming the
    // title and the field.
    std::string GerarRemessa(int NumeroRemessa);
    // The remittance file's bytes (Windows-1252, CR LF) into `Stream` (emptied when the remittance fails); returns
    // the path it is meant for.
    std::string GerarRemessaStream(int NumeroRemessa, std::string &Stream);
    // Reads the return file named by NomeArqRetorno/DirArqRetorno, or the given bytes when not null. Lines may end
    // in CR LF, LF or CR; a record short of the layout is padded with blanks and a surplus of blanks dropped, any
    // other width is refused naming the line, and so is a file that does not end with its trailer or whose
    // amount, date or number fields hold anything but a value or blanks.
    void LerRetorno(const std::string *AStream = nullptr);
    void ChecarDadosObrigatorios() const;
    static TZOVaTipoCobranca GetTipoCobranca(int NumeroBanco, std::string_view Carteira = {});
    static TZOVaOcorrenciasRemessa GetOcorrenciasRemessa();
    void AdicionarMensagensPadroes(const TZOVaTitulo &Titulo, TStringList &AStringList) const;

    // INI exchange: reads issuer, bank, account and titles from an INI text or file name; true when a section
    // was read. Writes the issuer, bank and the titles read from a return into DirIniRetorno/NomeArquivo
    // ("Retorno.ini" by default), keeping keys of an existing file that are not written again.
    bool LerArqIni(const std::string &AIniBoletos);
    void GravarArqIni(const std::string &DirIniRetorno, const std::string &NomeArquivo);

    // Online registration (ZOVaBoletoWS.h): sends every title; true only when every title was registered.
    // Each title's outcome is its record in ListaRetornoWeb.
    TConfiguracoesBoleto &Configuracoes();
    TZOVaObjectList<TRetEnvio> &ListaRetornoWeb();
    // The transport of the registration services; by default the HTTPS transport of Configuracoes.WebService.
    std::shared_ptr<TZOVaTransporteHTTP> TransporteWS;
    bool EnviarBoleto();
    TRetEnvio &CriarRetornoWebNaLista();
    void GravarIniRetornoWeb(const std::string &DirRetorno, const std::string &NomeArquivo);

private:
    void MontarRemessa(int NumeroRemessa, std::string &arquivo);

    std::unique_ptr<TZOVaBanco> fBanco;
    std::unique_ptr<TZOVaCedente> fCedente;
    std::unique_ptr<TConfiguracoesBoleto> fConfiguracoes;
    std::unique_ptr<TZOVaObjectList<TRetEnvio>> fListaRetornoWeb;
    DOZErUrozorFCClass *fFC = nullptr;
};
