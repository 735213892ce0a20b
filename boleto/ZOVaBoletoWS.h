// ZOVaBoletoWS.h - online registration of titles: settings, OAuth client credentials, reply records and the
// Banco do Brasil "registrarBoleto" service.
//
// Every exchange goes through TZOVaTransporteHTTP, so the component can use the suite's HTTPS transport
// (TZOVaTransporteDFeSSL over TDFeSSL, certificate and server verification included) and tests a loopback one.
// Each title gets its own reply record with its own result: an HTTP error, a connection failure or a business
// rejection inside an HTTP 200 answer marks that title as not registered and the next title is still sent.
// Client secrets, user keys and tokens are settings of the issuer or of the service; they never appear in logs.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "boleto/DORaRuzoreRetorno.h"
#include "boleto/ZOVaBoleto.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/common/pcnLeitor.h"

class EDORaRuzoreWSException : public EZOVaBoletoException
{
public:
    using EZOVaBoletoException::EZOVaBoletoException;
};

// ----- transport -----------------------------------------------------------------------------------------------

struct TZOVaRequisicaoHTTP
{
    std::string Metodo = "POST";
    std::string URL;
    std::vector<std::string> Cabecalhos; // whole header lines, "Name: value"
    std::string Corpo;                   // bytes as sent
};

struct TZOVaRespostaHTTP
{
    int Status = 0;        // HTTP status
    int CodigoInterno = 0; // the transport's own error code
    std::string Corpo;
};

class TZOVaTransporteHTTP
{
public:
    virtual ~TZOVaTransporteHTTP() = default;
    // Raises on a connection failure; an HTTP error status is an answer, not an exception.
    virtual TZOVaRespostaHTTP Enviar(const TZOVaRequisicaoHTTP &req) = 0;
};

// The suite's HTTPS transport of the fiscal layer.
class TZOVaTransporteDFeSSL : public TZOVaTransporteHTTP
{
public:
    explicit TZOVaTransporteDFeSSL(TDFeSSL &ssl) : fSSL(ssl) {}
    TZOVaRespostaHTTP Enviar(const TZOVaRequisicaoHTTP &req) override;

private:
    TDFeSSL &fSSL;
};

// ----- settings ------------------------------------------------------------------------------------------------

// Web-service settings of the boleto component; the transport, certificate, proxy and time-out come from TDFeSSL.
class TZOVaWebService : public TDFeSSL
{
public:
    TZOVaWebService();
    TpcnTipoAmbiente Ambiente = taHomologacao;
    TOperacao Operacao = tpInclui;
    std::string VersaoDF = "1.2";
    // Banco do Brasil endpoints (the bank publishes the hosts; the paths and port are the service's).
    std::string URLRegistroBBProducao = "https://cobranca.bbmobile.com.br:7101/registrarBoleto";
    std::string URLRegistroBBHomologacao = "https://cobranca.homologa.bb.com.br:7101/registrarBoleto";
    std::string URLTokenBBProducao = "https://oauth.bb.com.br/oauth/token";
    std::string URLTokenBBHomologacao = "https://oauth.hm.bb.com.br/oauth/token";
    // The user key sent when the issuer has none of its own: the bank's published default, kept as a setting.
    std::string ChaveUsuarioPadraoBB = "K7093158";
    // Caixa's service bus (the bank publishes the host; the paths are the service's).
    std::string URLCaixa = "https://barramento.caixa.gov.br";
    // The service user sent when the issuer's ClientID is empty: Caixa's published default, kept as a setting.
    std::string UsuarioServicoPadraoCaixa = "IZZMU88G";
    [[noreturn]] void Enviar();
};

struct TZOVaArquivos
{
    bool LogRegistro = false;       // write request and reply files (secrets masked)
    std::string PathGravarRegistro; // their folder; empty: the current folder
};

// The component's own settings (named apart from the fiscal engines' TConfiguracoes, which the suite also links).
struct TConfiguracoesBoleto
{
    TZOVaArquivos Arquivos;
    TZOVaWebService WebService;
};

// ----- OAuth 2.0 client credentials (RFC 6749 section 4.4) ----------------------------------------------------

class TOAuth
{
public:
    TOAuth(TZOVaTransporteHTTP *transporte, TpcnTipoAmbiente ambiente, std::string clientID, std::string clientSecret,
           std::string scope);
    std::string URL;
    std::string ContentType;
    std::string GrantType;
    TpcnTipoAmbiente Ambiente;
    std::string Token;
    TDateTime Expire;
    std::string ErroComunicacao;
    std::function<TDateTime()> Agora = [] { return Now(); };

    // Reuses a held token until it expires; otherwise asks the endpoint. False when the endpoint refused.
    bool GerarToken();
    bool Executar(const std::string &authorization);
    void ProcessarRespostaOAuth(int status, const std::string &resposta);

private:
    std::string Exigir(const std::string &v, const char *mensagem) const;
    TZOVaTransporteHTTP *fTransporte;
    std::string fClientID, fClientSecret, fScope;
};

// ----- text codes ----------------------------------------------------------------------------------------------

TOperacao StrToTipoOperacao(bool &Ok, std::string_view s);
std::string TipoOperacaoToStr(TOperacao t);
TZOVaCodigoJuros StrToTipoJuros(bool &Ok, std::string_view s);
std::string TipoJurosToStr(TZOVaCodigoJuros t);
TZOVaCodigoNegativacao StrToTipoNegativacao(bool &Ok, std::string_view s);
TTipo_Pagamento StrToTipoPagamento(bool &Ok, std::string_view s);
std::string TipoPagamentoToStr(TTipo_Pagamento t);
TZOVaAceiteTitulo StrToAceite(bool &Ok, std::string_view s);
std::string AceiteToStr(TZOVaAceiteTitulo t);

// ----- registration services ----------------------------------------------------------------------------------

// The not-implemented error: the class name followed by "Metodo <label> nao Implementado ".
[[noreturn]] void ZOVaNaoImplementado(const char *classe, const char *rotulo);

// One bank's service: builds a title's request, sends it and reads the answer into a reply record. This generic
// builder, given to a bank without a service, fails at every step with the not-implemented error.
class TBoletoWSClass
{
public:
    TBoletoWSClass(DOZErUrozor &boleto, TZOVaTransporteHTTP &transporte) : fBoleto(boleto), fTransporte(transporte) {}
    virtual ~TBoletoWSClass() = default;
    virtual std::string ObterNomeArquivo();
    virtual std::string GerarRemessa(const TZOVaTitulo &t);
    // Sends one title and returns the bank's answer; raises on token or connection failures.
    virtual TZOVaRespostaHTTP Enviar(const TZOVaTitulo &t, std::string &envelope);
    // False when the answer is not a readable SOAP reply.
    virtual bool LerRetorno(const std::string &resposta, TRetEnvio &r) const;
    // A readable answer registered the title only when the bank's return code says so.
    virtual bool Aceito(const TRetEnvio &r) const;

protected:
    virtual const char *NomeClasse() const { return "TBoletoWSClass"; }
    DOZErUrozor &fBoleto;
    TZOVaTransporteHTTP &fTransporte;
};

// A SOAP request builder: GerarRemessa writes the root element, GerarHeader and GerarDados; Enviar defines the
// URL and the envelope and sends it (Executar). The banks fill in the steps.
class TBoletoWSSOAP : public TBoletoWSClass
{
public:
    TBoletoWSSOAP(DOZErUrozor &boleto, TZOVaTransporteHTTP &transporte);
    std::string GerarRemessa(const TZOVaTitulo &t) override;
    TZOVaRespostaHTTP Enviar(const TZOVaTitulo &t, std::string &envelope) override;
    // Sends EnvelopeSoap to URL: with Authorization set its line and ContentType go as headers, otherwise the
    // MIME type and the SOAP action.
    TZOVaRespostaHTTP Executar();

    std::string HeaderElement;
    std::string SoapVersion = "soapenv";
    std::string SoapEnvelopeAtributtes;
    std::string EnvelopeSoap, URL, VersaoServico, Servico;
    std::string SoapAction = "INCLUI_BOLETO";
    std::string ContentType = "text/xml; charset=utf-8";
    std::string MimeType = "text/xml";
    std::string RootElement, CloseRootElement;
    std::string Authorization;            // a whole header line when set
    std::string DadosMsg;                 // the request body
    const TZOVaTitulo *Titulos = nullptr; // the title being sent

protected:
    const char *NomeClasse() const override { return "TBoletoWSSOAP"; }
    virtual void DefinirEnvelopeSoap();
    virtual void DefinirURL();
    virtual void DefinirServicoEAction();
    virtual void DefinirContentType();
    virtual void DefinirMimeType();
    virtual void DefinirRootElement();
    virtual void DefinirAuthorization();
    virtual void GerarHeader();
    virtual void GerarDados();
    // The steps the banks share: the envelope around DadosMsg (with `cabecalho`, the SOAP header's markup, before
    // the body), the URL of the service that DefinirServicoEAction names with the layout's version, and the
    // content written inside nested groups, closed in the reverse order.
    std::string MontarEnvelope(const std::string &cabecalho) const;
    void DefinirURLDoServico();
    void EmGrupos(std::initializer_list<std::string> grupos, const std::function<void()> &conteudo);
    TGerador Gerador;
};

// Base of the reply readers: the reply text and the XML reader.
class TRetornoEnvioClass
{
public:
    virtual ~TRetornoEnvioClass() = default;
    std::string RetWS;
    int CodRetorno = 0; // the transport's internal code of the last exchange
    std::string Msg;    // "HTTP_Code=" and the status of the last exchange
    TLeitor Leitor;
    virtual bool LerRetorno(TRetEnvio &r);
    virtual bool RetornoEnvio(TRetEnvio &r);

protected:
    virtual const char *NomeClasse() const { return "TRetornoEnvioClass"; }
};

// A SOAP reply: the reader gets the content of the body of the whole answer in its normal form (the canonical
// one), then LerRetorno; false when the answer is no SOAP document.
class TRetornoEnvioSOAP : public TRetornoEnvioClass
{
public:
    bool RetornoEnvio(TRetEnvio &r) override;
    // A bank's answer read by a reader of its own (the builders' LerRetorno).
    static bool LerResposta(TRetornoEnvioSOAP &&leitor, const std::string &resposta, TRetEnvio &r);

protected:
    const char *NomeClasse() const override { return "TRetornoEnvioSOAP"; }
};

// Caixa's reply: header, business control, receipt, the boleto's identification and a consulted title. A value
// that cannot be read stops the reading: false, the record keeping what was read until then.
class TRetornoEnvio_Caixa : public TRetornoEnvioSOAP
{
public:
    bool LerRetorno(TRetEnvio &r) override;
    bool RetornoEnvio(TRetEnvio &r) override;

protected:
    const char *NomeClasse() const override { return "TRetornoEnvio_Caixa"; }
};

// Banco do Brasil "registrarBoleto": SOAP with an OAuth bearer token; inclusion only.
class TBoletoW_BancoBrasil : public TBoletoWSSOAP
{
public:
    TBoletoW_BancoBrasil(DOZErUrozor &boleto, TZOVaTransporteHTTP &transporte);
    bool LerRetorno(const std::string &resposta, TRetEnvio &r) const override;
    TOAuth &OAuth() { return fOAuth; }
    // "sch:" and the trimmed name.
    static std::string PrefixTag(std::string_view nome);
    // The access token (a held one while it has not expired); raises when the token endpoint refused.
    std::string GerarTokenAutenticacao();

protected:
    const char *NomeClasse() const override { return "TBoletoW_BancoBrasil"; }
    void DefinirEnvelopeSoap() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirRootElement() override;
    void DefinirAuthorization() override;
    void GerarHeader() override;
    void GerarDados() override;
    void GerarRequisicao();

private:
    void ExigirInclusao() const;
    TOAuth fOAuth;
};

// Banco do Brasil's reply: the group "resposta" of the body.
class TRetornoEnvio_BancoBrasil : public TRetornoEnvioSOAP
{
public:
    bool LerRetorno(TRetEnvio &r) override;
    bool RetornoEnvio(TRetEnvio &r) override;

protected:
    const char *NomeClasse() const override { return "TRetornoEnvio_BancoBrasil"; }
};

// Caixa SIGCB on the "sibar" service bus: SOAP with a SHA-1 authentication code; four operations.
class TBoletoW_Caixa : public TBoletoWSSOAP
{
public:
    using TBoletoWSSOAP::TBoletoWSSOAP;
    bool LerRetorno(const std::string &resposta, TRetEnvio &r) const override;
    bool Aceito(const TRetEnvio &r) const override;
    // The text whose SHA-1 is the authentication code, and the code (40 upper-case hex digits).
    std::string TextoAutenticacao(const TZOVaTitulo &t) const;
    std::string GerarAutenticacao(const TZOVaTitulo &t) const;

protected:
    const char *NomeClasse() const override { return "TBoletoW_Caixa"; }
    void DefinirEnvelopeSoap() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirRootElement() override;
    void GerarHeader() override;
    void GerarDados() override;
    void GerarTitulo();
    void GerarJuros();
    void GerarPos_Vencimento();
    void GerarPagador();
    void GerarAvalista();
    void GerarMulta();
    void GerarDescontos();
    void GerarFicha_Compensacao();
    void GerarRecibo_Pagador();
    void GerarPagamento();

private:
    // A group of MENSAGEM lines (empty ones left out).
    void GerarMensagens(const char *grupo, const std::vector<std::string> &mensagens);
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorre, const TValor &v);
    void Documento(const std::string &doc);
    void DataEValor(TDateTime data, bool valorFixo, const TValor &v);
};

// An amount in its shortest form, with the decimal comma: 150,5 and 100.
std::string ZOVaTextoCurto(Currency v);

// The content of a SOAP answer's body, whatever the envelope's prefix; nullopt when there is none.
std::optional<std::string> ZOVaCorpoSoap(const std::string &resposta);

// The dispatcher of one send: the request builder and the reply reader of the bank set in Banco (Banco do Brasil
// and Caixa have their own; any other bank gets the generic ones).
class TBoletoWS
{
public:
    TBoletoWS(DOZErUrozor &boleto, TZOVaTransporteHTTP &transporte);
    DOZErUrozor &Boleto() const { return fBoleto; }
    TZOVaTipoCobranca Banco() const { return fBanco; }
    void SetBanco(TZOVaTipoCobranca Value);
    // Back to the generic builder and reader, the pair of no bank.
    void Clear();
    // Where the request of the current title is logged: PathGravarRegistro (the program's folder when empty)
    // and the title's document number, or "Rem" and the time when there are no titles.
    std::string ObterNomeArquivo() const;
    // Builds every title's request without sending; with LogRegistro each goes to its file, and the result is
    // those file names, each after a line break (empty without the log).
    std::string GerarRemessa();
    // Sends every title of the bank of the component; each title's outcome is its record in ListaRetornoWeb,
    // and the result is true only when every title was registered.
    bool Enviar();
    TBoletoWSClass &BoletoWSClass() { return *fBoletoWSClass; }
    TRetornoEnvioClass &RetornoBanco() { return *fRetornoBanco; }
    std::string RetornoWS; // the text of the last reply

private:
    DOZErUrozor &fBoleto;
    TZOVaTransporteHTTP &fTransporte;
    TZOVaTipoCobranca fBanco = cobNenhum;
    std::unique_ptr<TBoletoWSClass> fBoletoWSClass;
    std::unique_ptr<TRetornoEnvioClass> fRetornoBanco;
    const TZOVaTitulo *fTitulo = nullptr; // the title being built or sent
};
