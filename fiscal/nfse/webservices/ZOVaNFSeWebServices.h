// ZOVaNFSeWebServices.h - the NFS-e web services: TNFSeWebService, the base of every operation over the common
// call template (address, SOAP action, namespaces, password block, envelope, reply extraction and the merging of
// returned NFS-e into the documents), one class per operation, and TWebServices, which chains them.
//
// The provider's differences come from its settings file; a provider whose file, or whose body generator, gives an
// operation no message or no envelope is refused before anything is sent ("A funcionalidade [...] não foi
// disponibilizada pelo provedor: "). Saved requests and answers never hold the issuer's web password.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"

#include "fiscal/common/ZOVaDFeWebService.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "fiscal/nfse/readers/pnfsRetornos.h"
#include "fiscal/nfse/webservices/pnfsNFSeG.h"

// The services, in the order of their rows (TNFSeWebService::kServicos).
enum class TServicoNFSe : int
{
    EnviarLote,
    EnviarSincrono,
    TesteEnvio,
    GerarLote,
    ConsultarSituacao,
    ConsultarLote,
    ConsultarNFSeRps,
    ConsultarNFSe,
    GerarNFSe,
    CancelarNFSe,
    SubstituirNFSe,
    AbrirSessao,
    FecharSessao,
    EnvioWebService,
};

class TNFSeWebService : public TDFeWebService
{
public:
    // What sets one service apart from the others.
    struct TLinhaServico
    {
        TStatusZOVaNFSe Status;
        TLayOutNFSe Layout;
        const char *ArqEnv, *ArqResp, *Servico;
        TParamEnvelope TConfigEnvelope::*Secao;
        // The SOAP action in the provider file; none where the caller names it.
        std::string TConfigSoapAction::*Acao;
    };
    static const TLinhaServico &LinhaDoServico(TServicoNFSe s);

    TNFSeWebService(TZOVaNFSe *AOwner, TNotasFiscais *ANotasFiscais);
    const char *ClassName() const override { return "TNFSeWebService"; }
    void Clear() override;
    // The provider's own rewrites of the environment in a SOAP action or a namespace (the city's hosts differ).
    static std::string AmbienteDoProvedor(TnfseProvedor p, bool homologacao, int cidade, std::string texto,
                                          bool namespaceDaMensagem);
    // The provider's own rewrites of the data and of the envelope.
    static std::string DadosDoProvedor(TnfseProvedor p, std::string dados);
    // The namespaces of the data part where the provider declares its own set; "" for the common form.
    static std::string NameSpaceDadosDoProvedor(TnfseProvedor p, const std::string &Prefixo3,
                                                const std::string &NameSpace, const std::string &Xsd = "");
    static std::string EnvelopeDoProvedor(TnfseProvedor p, bool homologacao, std::string envelope);
    // The provider's hosts in a SOAP action, by environment and city.
    std::string HostDaAcao(std::string acao, bool homologacao) const;

    TnfseProvedor Provedor = proNenhum;
    TStatusZOVaNFSe Status = stNFSeIdle;
    TLayOutNFSe Layout = LayNfseRecepcaoLote;
    // The provider's row: what its services ask and send, and the layout family of its requests.
    const TEscolhasServicos &Escolhas() const { return EscolhasDoProvedor(Provedor).Servicos; }
    TLayOutXML LayoutXML() const { return ProvedorToLayoutXML(Provedor); }
    bool DSF() const { return LayoutXML() == loISSDSF || LayoutXML() == loSiat; }
    std::string NameSpace, NameSpaceCab, NameSpaceDad, NameSpaceCan, Separador, DefTipos, Cabecalho, xsdServico;
    std::string VersaoXML;
    TVersaoNFSe VersaoNFSe = ve100;
    std::string Prefixo2, Prefixo3, Prefixo4;
    std::string TagGrupo, TagElemento, DocElemento, InfElemento, TagI, TagF, vNotas, URI;
    // The signature's own Id and the address its reference names, where a provider's request sets them.
    std::string URISig, URIRef;
    // The namespaces the provider file's section of the operation declares on its element; empty, the layout's.
    std::string NameSpaceDaSecao;
    std::string IDLote, HashIdent, DadosSenha, DadosEnvelope, aMsg;
    // The digest of what the generation or the query by RPS sent, where the provider asks for one.
    std::string Integridade;
    std::string xSignatureNode, xDSIGNSLote, xIdSignature;
    std::string Protocolo;
    TDateTime DataRecebimento;
    bool LoteNaoProc = false;
    std::unique_ptr<TRetornoNFSe> RetornoNFSe;
    // The last extracted answer before its CDATA became text: the invoices are checked on it.
    std::string RetWSComCData;
    // An NFS-e XML an operation keeps for the reply: IPM's answer gives its note this text where it is not blank.
    std::string XML_NFSe;
    // The request-body writer of the message being built; null outside DefinirDadosMsg.
    TNFSeG *GerarDadosMsg = nullptr;

    // Pieces of one message, public so that their rules can be checked on their own.
    void InicializarDadosMsg(bool IncluiEncodingCab);
    std::string GerarDadosSenha(const std::string &AModelo);
    void InicializarGerarDadosMsg(TNFSeG &G);
    void IncluirEncodingDados(bool IncluiEncodingDados);
    void DefinirTagsGrupo();
    void IncluirRPSAssinado(const std::string &AXML);
    void IncluirRPSNaoAssinado(const std::string &AXML);
    // Each RPS of the list (as included, in order, one after the other in DadosMsg) signed again where it is sent.
    void AssinarRpsNoLote(const std::vector<std::string> &Notas);
    std::string ElementoDaDeclaracao() const;
    // The ISSDSF list of the notes cancelled or replaced: one Nota per document of the list.
    std::string NotasCanceladasDSF(const std::string &Motivo) const;
    void DefinirSignatureNode(const std::string &AGrupo);
    void GruposAposAssinatura();
    std::string RemoverCaracteresRetorno(const std::string &Texto);
    std::string ExtrairRetorno(const std::string &GrupoMsg, const std::string &Grupo);
    bool ExtrairNotasRetorno();
    std::string GerarRetornoNFSe(const std::string &ANota);
    static void CopiarNotaRetornada(const TNFSe &Nota, TNFSe &Documento);
    // The provider file gives this service's operation an address and an envelope: it may be asked without a
    // refusal.
    bool Oferecido(TLayOutNFSe Operacao) const;
    // The national message as the provider names it (elemento: the operation's element); before signing, so that
    // the text signed is the text sent. envio: the batch send, which has rules of its own.
    std::string MensagemDoProvedor(std::string dados, const std::string &elemento, bool envio = false) const;
    // The message and its group element as the provider names them, before signing.
    void RenomearParaOProvedor(const std::string &elemento, bool envio = false);
    // The message checked against the operation's schema of the schema folder, when the settings ask for it.
    void ValidarDadosMsg(const std::string &Schema) const;
    // The element that carries the digest of a text, as the provider asks for it.
    std::string ElementoIntegridade(const std::string &texto);

protected:
    // The writer of one message build, known as GerarDadosMsg while it lives (also when the build fails).
    struct TGeradorDaMensagem
    {
        explicit TGeradorDaMensagem(TNFSeWebService &S) : Servico(S) { Servico.GerarDadosMsg = &G; }
        ~TGeradorDaMensagem() { Servico.GerarDadosMsg = nullptr; }
        TGeradorDaMensagem(const TGeradorDaMensagem &) = delete;
        TGeradorDaMensagem &operator=(const TGeradorDaMensagem &) = delete;
        TNFSeWebService &Servico;
        TNFSeG G;
    };

    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirEnvelopeSoap() override;
    void FinalizarServico() override;
    void SalvarEnvio() override;
    void SalvarResposta() override;
    std::string GerarCabecalhoSoap() override { return CabMsg; }
    std::string GerarVersaoDadosSoap() override;
    std::string GerarMsgLog() override { return aMsg; }
    std::string GerarPrefixoArquivo() override { return PrefixoArquivo(); }
    virtual std::string PrefixoArquivo() { return {}; }
    // The service's row, which the common routines read.
    virtual const TLinhaServico &LinhaServico() const = 0;
    // The operation's envelope section of the provider file; an empty envelope means the provider offers none.
    const TParamEnvelope &Secao() const;
    // The SOAP action of the provider file as the service sends it.
    virtual std::string Acao(const std::string &configurada) const { return configurada; }

    // The operation's envelope section and schema taken into the message fields; then the context prepared.
    void PrepararSecao(const TParamEnvelope &Secao, const std::string &Schema);
    // Refuses the operation: it is not offered by the provider (the caption of the layout unless given).
    void Recusar();
    // One five-line block per provider message, and the error text, as every operation reports them.
    // Success codes ("L000", "A0000") are no message to list, unless the operation lists every code.
    void AcrescentarMensagens(const std::vector<TMsgRetorno> &Lista, bool PularSucessos = true);
    std::string Senha() const;
    std::string Mascarar(const std::string &Texto) const;

    TZOVaNFSe *FPZOVaNFSe;
    TConfiguracoesNFSe *FPConfiguracoesNFSe;
    TNotasFiscais *FNotasFiscais;
    bool FCabecalhoStr = false;
    bool FDadosStr = false;

private:
    static const TLinhaServico kServicos[];
};

class TNFSeEnviarLoteRPS : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeEnviarLoteRPS"; }
    void Clear() override;
    std::string NumeroLote;
    int qMaxRps = 50;
    std::unique_ptr<TretEnvLote> RetEnvLote;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::EnviarLote); }
    // The schema the batch names in its namespace; validation always uses the send's.
    virtual std::string SchemaServico() const { return FPConfiguracoesNFSe->Geral().ConfigSchemas().ServicoEnviar; }
    // The body of the batch; the synchronous send has its own.
    virtual std::string Corpo(TNFSeG &G) { return G.Gera_DadosMsgEnviarLote(); }
    // The providers' own steps of the asynchronous send (its limited operation, its renaming, its refusals); the
    // synchronous and the test sends take none of them.
    virtual bool PassosDoProvedor() const { return true; }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string PrefixoArquivo() override { return NumeroLote; }
};

// The batch for synchronous processing: the answer carries the NFS-e, or a receipt.
class TNFSeEnviarSincrono : public TNFSeEnviarLoteRPS
{
public:
    using TNFSeEnviarLoteRPS::TNFSeEnviarLoteRPS;
    const char *ClassName() const override { return "TNFSeEnviarSincrono"; }
    void Clear() override;
    bool NotaRetornada = false;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::EnviarSincrono); }
    std::string SchemaServico() const override
    {
        return FPConfiguracoesNFSe->Geral().ConfigSchemas().ServicoEnviarSincrono;
    }
    std::string Corpo(TNFSeG &G) override { return G.Gera_DadosMsgEnviarSincrono(); }
    bool PassosDoProvedor() const override { return false; }
    bool TratarResposta() override;
};

// The same batch sent to the provider's test operation (a Teste section only SP and NotaBlu files have).
class TNFSeTesteEnvioLoteRPS : public TNFSeEnviarLoteRPS
{
public:
    using TNFSeEnviarLoteRPS::TNFSeEnviarLoteRPS;
    const char *ClassName() const override { return "TNFSeTesteEnvioLoteRPS"; }

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::TesteEnvio); }
    std::string SchemaServico() const override { return FPConfiguracoesNFSe->Geral().ConfigSchemas().ServicoTeste; }
    bool PassosDoProvedor() const override { return false; }
};

// Builds, signs, validates and saves the batch exactly as the send does, and sends nothing.
class TNFSeGerarLoteRPS : public TNFSeEnviarLoteRPS
{
public:
    using TNFSeEnviarLoteRPS::TNFSeEnviarLoteRPS;
    const char *ClassName() const override { return "TNFSeGerarLoteRPS"; }
    bool Executar() override;
    bool Sincrono = false;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::GerarLote); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

class TNFSeConsultarSituacaoLoteRPS : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeConsultarSituacaoLoteRPS"; }
    void Clear() override;
    // Asks again while the provider reports the batch as waiting, then hands the situation to the documents.
    bool Executar() override;
    bool TratarSituacaoLote();
    std::string NumeroLote;
    std::string Situacao;
    std::unique_ptr<TretSitLote> RetSitLote;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::ConsultarSituacao); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string PrefixoArquivo() override { return Protocolo; }
};

class TNFSeConsultarLoteRPS : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeConsultarLoteRPS"; }
    void Clear() override;
    std::string NumeroLote;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::ConsultarLote); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    // The protocol without the marks providers write in it.
    std::string PrefixoArquivo() override
    {
        std::string r;
        for (char c : Protocolo)
            if (std::string_view(" (),-./").find(c) == std::string_view::npos)
                r += c;
        return r;
    }
};

class TNFSeConsultarNFSeRPS : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeConsultarNFSeRPS"; }
    std::string NumeroRps, Serie, Tipo, NumeroLote;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::ConsultarNFSeRps); }
    void DefinirDadosMsg() override;
    std::string NotasDSF() const;
    bool TratarResposta() override;
    std::string PrefixoArquivo() override { return NumeroRps + Serie; }
};

class TNFSeConsultarNFSe : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeConsultarNFSe"; }
    TDateTime DataInicial, DataFinal;
    std::string NumeroNFSe, CNPJTomador, IMTomador, NomeInter, CNPJInter, IMInter, Serie;
    int Pagina = 1;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::ConsultarNFSe); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string PrefixoArquivo() override
    {
        return FormatDateTime("yyyymmdd", DataInicial) + FormatDateTime("yyyymmdd", DataFinal);
    }
};

class TNFSeGerarNFSe : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeGerarNFSe"; }
    void Clear() override;
    std::string NumeroRps, NumeroLote, Situacao;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::GerarNFSe); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string PrefixoArquivo() override { return NumeroRps; }
    // The action or envelope of the generation: Centi's homologation has an operation of its own.
    std::string OperacaoDeGeracao(const std::string &texto) const;
    std::string Acao(const std::string &configurada) const override { return OperacaoDeGeracao(configurada); }
    // The request as the provider reads it, rewritten from the national form.
    std::string GeracaoDoProvedor(std::string dados);
};

class TNFSeCancelarNFSe : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeCancelarNFSe"; }
    void Clear() override;
    std::string CodigoCancelamento, NumeroNFSe, MotivoCancelamento, NumeroLote;
    TDateTime DataHora;
    std::unique_ptr<TretCancNFSe> RetCancNFSe;
    // The answer judged: a cancellation moment, or the provider's own success flag; messages alone decide nothing.
    bool LerRetornoCancelamento(const std::string &Resposta);

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::CancelarNFSe); }
    void SalvarResposta() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string PrefixoArquivo() override { return NumeroNFSe; }
};

class TNFSeSubstituirNFSe : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeSubstituirNFSe"; }
    std::string CodigoCancelamento, NumeroNFSe, MotivoCancelamento, NumeroRps;
    // The reader of the last answer: the provider's messages and the replacing note.
    std::unique_ptr<TretSubsNFSe> NFSeRetorno;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::SubstituirNFSe); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string PrefixoArquivo() override { return NumeroNFSe; }
};

// Opens a session (EL): the hash later messages of the same batch carry.
class TNFSeAbrirSessao : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeAbrirSessao"; }
    void Clear() override;
    std::string NumeroLote;
    std::unique_ptr<TretAbrirSessao> RetAbrirSessao;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::AbrirSessao); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string PrefixoArquivo() override { return NumeroLote; }
};

// Closes the session whose hash the caller set; any answer the transport delivers closes it.
class TNFSeFecharSessao : public TNFSeWebService
{
public:
    using TNFSeWebService::TNFSeWebService;
    const char *ClassName() const override { return "TNFSeFecharSessao"; }
    void Clear() override;
    std::string NumeroLote;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::FecharSessao); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string PrefixoArquivo() override { return NumeroLote; }
};

// A message the caller made whole, sent to the address and SOAP action the caller names; RetWS is the content of
// the answer's SOAP body. Nothing is signed, validated or saved.
class TNFSeEnvioWebService : public TNFSeWebService
{
public:
    TNFSeEnvioWebService(TZOVaNFSe *AOwner) : TNFSeWebService(AOwner, nullptr) {}
    const char *ClassName() const override { return "TNFSeEnvioWebService"; }
    void Clear() override;
    std::string XMLEnvio, URLEnvio, SoapActionEnvio;

protected:
    const TLinhaServico &LinhaServico() const override { return LinhaDoServico(TServicoNFSe::EnvioWebService); }
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    bool TratarResposta() override;
    std::string GerarMsgErro(const std::exception &) override;
    std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + FVersaoDados + "</versaoDados>"; }

private:
    std::string FVersaoDados;
};

class TWebServices
{
public:
    explicit TWebServices(TZOVaNFSe *AOwner);

    TNFSeGerarLoteRPS GerarLoteRPS;
    TNFSeEnviarLoteRPS EnviarLoteRPS;
    TNFSeTesteEnvioLoteRPS TesteEnvioLoteRPS;
    TNFSeEnviarSincrono EnviarSincrono;
    TNFSeGerarNFSe GerarNFSe;
    TNFSeConsultarSituacaoLoteRPS ConsSitLoteRPS;
    TNFSeConsultarLoteRPS ConsLote;
    TNFSeConsultarNFSeRPS ConsNFSeRps;
    TNFSeConsultarNFSe ConsNFSe;
    TNFSeCancelarNFSe CancNFSe;
    TNFSeSubstituirNFSe SubNFSe;
    TNFSeAbrirSessao AbrirSessao;
    TNFSeFecharSessao FecharSessao;
    TNFSeEnvioWebService EnvioWebService;

    bool GeraLote(const std::string &ALote, int AqMaxRps, bool ASincrono);
    bool Envia(const std::string &ALote);
    bool TestaEnvio(const std::string &ALote);
    bool EnviaSincrono(const std::string &ALote);
    bool Gera(int ARps, int ALote);
    bool ConsultaSituacao(const std::string &AProtocolo, const std::string &ANumLote);
    bool ConsultaLoteRps(const std::string &ANumLote, const std::string &AProtocolo);
    bool ConsultaNFSeporRps(const std::string &ANumero, const std::string &ASerie, const std::string &ATipo,
                            const std::string &ANumLote);
    bool ConsultaNFSe(TDateTime ADataInicial, TDateTime ADataFinal, const std::string &NumeroNFSe, int APagina,
                      const std::string &ACNPJTomador, const std::string &AIMTomador, const std::string &ANomeInter,
                      const std::string &ACNPJInter, const std::string &AIMInter, const std::string &ASerie);
    bool CancelaNFSe(const std::string &ACodigoCancelamento, const std::string &ANumeroNFSe,
                     const std::string &AMotivoCancelamento, const std::string &ANumLote);
    bool SubstituiNFSe(const std::string &ACodigoCancelamento, const std::string &ANumeroNFSe,
                       const std::string &AMotivoCancelamento);
    // The message sent as given; the answer's SOAP body content.
    std::string EnviaWebService(const std::string &AXML, const std::string &AURL, const std::string &ASoapAction);

private:
    bool Rodar(TNFSeWebService &S);
    // The follow-up queries of a send run only where the provider offers them: an accepted batch stays accepted.
    bool OfereceSituacao(TnfseProvedor p) const;
    bool OfereceLote() const;
    // The query that tells the document's state after a cancellation, as the provider's row names it.
    bool ConsultaAposCancelamento(bool R);
    void Falhar(TNFSeWebService &S);
    void Aguardar(unsigned ms);
    TZOVaNFSe *FZOVaNFSe;
};

// Escapes the five XML special characters, the ampersand first.
std::string EscaparXML(const std::string &Texto);
// A file-name part kept to letters, digits, "-" and "_".
std::string NomeSeguro(const std::string &Texto);
// The first element of that name in the text, its start tag to its end tag: the name compared without regard to
// case, under a namespace prefix of the text's own or as given; "" when there is none or it is not closed.
std::string ElementoInteiro(const std::string &Texto, const std::string &Nome);
