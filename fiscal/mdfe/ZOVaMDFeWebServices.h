// ZOVaMDFeWebServices.h - the MDF-e web services over the common SOAP 1.2 template: the family base, the status,
// the reception (batch or synchronous, gzip + Base64), the result polling, and TWebServices with Envia
// (reception followed by its polling). Answers are read through the common parser (no DTD, no entities, no
// network); a protocol whose digest differs from the signed document's raises "DigestValue do documento <key>
// não confere.".
#pragma once

#include <memory>
#include <string>

#include "fiscal/common/ZOVaDFeWebService.h"
#include "fiscal/common/pcnConsStatServ.h"
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"

namespace pmdfe
{

class TManifestos;
class Manifesto;

class TMDFeWebService : public TDFeWebService
{
public:
    explicit TMDFeWebService(TZOVaMDFe *AOwner);
    const char *ClassName() const override { return "TMDFeWebService"; }
    void Clear() override;
    TStatusZOVaMDFe Status() const { return FStatus; }
    TLayOutMDFe Layout() const { return FLayout; }

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void FinalizarServico() override;
    std::string GerarVersaoDadosSoap() override;
    // RetWS := the content of the first result element found; the readers get it decoded.
    void LerResultado(const std::vector<std::string> &elementos);
    // Raises EZOVaDFeRespostaInvalida naming the answer when its reader refused it.
    void ExigirLido(bool lido, const std::string &resposta);
    void Identificar(TStatusZOVaMDFe status, TLayOutMDFe layout, const char *arqEnv, const char *arqResp,
                     const char *nome, const char *acao);
    // The services-table entry of the layout for the state of cUF, at the configured version.
    void LerEndereco(int cUF);
    // The state of the first manifest (its environment must be the configured one), or the configured one.
    int UFDoLote(TManifestos &lista) const;
    // Attaches an answer's protocol to the manifest of its key (digest checked, envelope built and saved).
    // The situation query confers the digest only against a manifest that holds one (a manifest loaded unsigned takes
    // the authority's protocol as it stands).
    void AnexarProtocolo(TManifestos &lista, const TProcMDFe &prot, const std::string &xmlProt, bool envelope,
                         bool situacao = false);

    TZOVaMDFe *FPMDFe;
    TConfiguracoesMDFe &Conf() const { return FPMDFe->Configuracoes(); }
    TStatusZOVaMDFe FStatus = stMDFeIdle;
    TLayOutMDFe FLayout = LayMDFeStatusServico;
    std::string FNome, FAcao;
};

class TMDFeStatusServico : public TMDFeWebService
{
public:
    explicit TMDFeStatusServico(TZOVaMDFe *AOwner) : TMDFeWebService(AOwner) { TMDFeStatusServico::Clear(); }
    const char *ClassName() const override { return "TMDFeStatusServico"; }
    void Clear() override;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    int TMed = 0;
    TDateTime dhRetorno;
    std::string xObs;

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception &) override;
};

class TMDFeRecepcao : public TMDFeWebService
{
public:
    TMDFeRecepcao(TZOVaMDFe *AOwner, TManifestos &lista) : TMDFeWebService(AOwner), fLista(lista)
    {
        TMDFeRecepcao::Clear();
    }
    const char *ClassName() const override { return "TMDFeRecepcao"; }
    void Clear() override;
    std::string Lote() const { return Trim(fLote); }
    void setLote(const std::string &l) { fLote = l; }
    bool Sincrono = false;
    std::string Recibo() const { return Trim(fRecibo); }
    std::string versao;
    TpcnTipoAmbiente TpAmb = taHomologacao;
    std::string verAplic;
    int cStat = 0;
    int cUF = 0;
    std::string xMotivo;
    TDateTime dhRecbto;
    int TMed = 0;
    std::string Protocolo;
    std::string MsgUnZip;
    // The answer readers of the last send, made anew by Clear: the batch's and the synchronous one's.
    TretEnvMDFe &MDFeRetorno() { return *fRetorno; }
    TRetConsSitMDFe &MDFeRetornoSincrono() { return *fRetornoSincrono; }

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarPrefixoArquivo() override;

private:
    TManifestos &fLista;
    std::string fLote, fRecibo;
    std::unique_ptr<TretEnvMDFe> fRetorno;
    std::unique_ptr<TRetConsSitMDFe> fRetornoSincrono;
    // Of a synchronous answer's protocol, for the log.
    TDateTime fDhRecbtoProtocolo;
    std::string fChaveProtocolo;
};

class TMDFeRetRecepcao : public TMDFeWebService
{
public:
    TMDFeRetRecepcao(TZOVaMDFe *AOwner, TManifestos &lista) : TMDFeWebService(AOwner), fLista(lista)
    {
        TMDFeRetRecepcao::Clear();
    }
    const char *ClassName() const override { return "TMDFeRetRecepcao"; }
    void Clear() override;
    bool Executar() override;
    std::string Recibo() const { return Trim(fRecibo); }
    void setRecibo(const std::string &r) { fRecibo = r; }
    std::string versao;
    TpcnTipoAmbiente TpAmb = taHomologacao;
    std::string verAplic;
    int cStat = 0;
    int cUF = 0;
    std::string xMotivo;
    int cMsg = 0;
    std::string xMsg;
    std::string Protocolo, ChaveMDFe;
    TRetConsReciDFe &MDFeRetorno() { return *fRetorno; }

protected:
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    void FinalizarServico() override {}
    std::string GerarPrefixoArquivo() override { return Recibo(); }

private:
    bool TratarRespostaFinal();
    TManifestos &fLista;
    std::string fRecibo;
    std::unique_ptr<TRetConsReciDFe> fRetorno;
};

// The stand-alone receipt query: the batch's result by its receipt, true only for 104 (processed). It touches no
// manifest.
class TMDFeRecibo : public TMDFeWebService
{
public:
    TMDFeRecibo(TZOVaMDFe *AOwner, TManifestos &lista) : TMDFeWebService(AOwner), fLista(lista)
    {
        TMDFeRecibo::Clear();
    }
    const char *ClassName() const override { return "TMDFeRecibo"; }
    void Clear() override;
    std::string Recibo;
    std::string versao;
    TpcnTipoAmbiente TpAmb = taHomologacao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string xMsg;
    int cMsg = 0;
    TRetConsReciDFe &MDFeRetorno() { return *fRetorno; }

protected:
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;

private:
    TManifestos &fLista;
    std::unique_ptr<TRetConsReciDFe> fRetorno;
};

// A given XML sent as it stands to a given address: the service namespace is the SOAP action without its last
// part. RetWS is the answer's SOAP body; no file is written.
class TMDFeEnvioWebService : public TMDFeWebService
{
public:
    explicit TMDFeEnvioWebService(TZOVaMDFe *AOwner) : TMDFeWebService(AOwner) { TMDFeEnvioWebService::Clear(); }
    const char *ClassName() const override { return "TMDFeEnvioWebService"; }
    void Clear() override;
    std::string XMLEnvio, URLEnvio, SoapActionEnvio;
    const std::string &Versao() const { return fVersao; }

protected:
    void DefinirURL() override { URL = URLEnvio; }
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgErro(const std::exception &) override;
    std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + fVersao + "</versaoDados>"; }

private:
    std::string fVersao;
};

// One signed eventoMDFe, validated by the event schema and its detail schema; the answer becomes a processed
// event, saved when files are saved. Names come from the event's own Id in its schema form only.
class TMDFeEnvEvento : public TMDFeWebService
{
public:
    TMDFeEnvEvento(TZOVaMDFe *AOwner, TEventoMDFe &eventos) : TMDFeWebService(AOwner), fEventos(eventos)
    {
        TMDFeEnvEvento::Clear();
    }
    const char *ClassName() const override { return "TMDFeEnvEvento"; }
    void Clear() override;
    int idLote = 0;
    int cStat = 0;
    std::string xMotivo;
    TpcnTipoAmbiente TpAmb = taHomologacao;
    TRetEventoMDFe &EventoRetorno() { return *fRetorno; }
    std::string GerarPathEvento(const std::string &CNPJ = "", const std::string &IE = "");

protected:
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarPrefixoArquivo() override { return std::to_string(idLote); }

private:
    TEventoMDFe &fEventos;
    std::string fCNPJ;
    std::unique_ptr<TRetEventoMDFe> fRetorno;
};

// The situation of one key: the protocol and the events the authority holds; the loaded manifest of that key gets
// them (digest checked exactly). Processed events are saved only under Ids in their schema form.
class TMDFeConsulta : public TMDFeWebService
{
public:
    TMDFeConsulta(TZOVaMDFe *AOwner, TManifestos &lista) : TMDFeWebService(AOwner), fLista(lista)
    {
        TMDFeConsulta::Clear();
    }
    const char *ClassName() const override { return "TMDFeConsulta"; }
    void Clear() override;
    const std::string &MDFeChave() const { return fChave; }
    // Raises "Chave \"<valor>\" inválida." for a text that is no access key.
    void SetMDFeChave(const std::string &Value);
    bool ExtrairEventos = false;
    std::string Protocolo;
    TDateTime DhRecbto;
    std::string XMotivo, versao, verAplic;
    TpcnTipoAmbiente TpAmb = taHomologacao;
    int cStat = 0;
    int cUF = 0;
    TProcMDFe protMDFe;
    TRetEventoMDFeCollection procEventoMDFe;
    // The manifest, its protocol and the events the authority holds in one MDFeDFe document, when the answer
    // holds events and a protocol for a loaded manifest; saved beside it as <key>-MDFeDFe.xml.
    std::string RetMDFeDFe;

protected:
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarUFSoap() override { return "<cUF>" + std::to_string(cUF) + "</cUF>"; }
    std::string GerarPrefixoArquivo() override { return fChave; }

private:
    void SalvarEventos(const std::string &texto);
    void GuardarMDFeDFe(Manifesto &m, const std::string &eventos);
    TManifestos &fLista;
    std::string fChave;
};

// The manifests of a CNPJ/CPF not yet closed. Its own Msg holds the answer's reason; true for 111 and 112.
class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService
{
public:
    explicit TMDFeConsultaMDFeNaoEnc(TZOVaMDFe *AOwner) : TMDFeWebService(AOwner) { TMDFeConsultaMDFeNaoEnc::Clear(); }
    const char *ClassName() const override { return "TMDFeConsultaMDFeNaoEnc"; }
    void Clear() override;
    std::string CNPJCPF;
    std::string versao, verAplic, xMotivo;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0;
    TRetInfMDFeCollection InfMDFe;
    std::string Msg;

protected:
    void DefinirURL() override { LerEndereco(Conf().WebServices().UFCodigo()); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception &) override;
};

// One document of a distribution answer: its NSU, schema name and XML; NomeArq is the file it was given
// (the folder alone when its kind gets no name).
struct TMDFeDistItem
{
    std::string NSU, schema, XML, NomeArq;
};

// The distribution of MDF-e documents over distMDFe (version 3.00): the authoriser's package has no query by
// NSU or by key and no CNPJ/CPF in the request (the party is the certificate's), so the documents are asked from
// the last NSU known. A compressed lot inflates up to LimiteLote bytes. Files are named only by keys and event Ids
// in their schema form; true for 137 (nothing to distribute) and 138.
class TMDFeDistribuicaoDFe : public TMDFeWebService
{
public:
    explicit TMDFeDistribuicaoDFe(TZOVaMDFe *AOwner) : TMDFeWebService(AOwner) { TMDFeDistribuicaoDFe::Clear(); }
    const char *ClassName() const override { return "TDistribuicaoDFe"; }
    void Clear() override;
    // Inputs, kept by Clear. NSU and chMDFe given raise: the layout has no such query.
    std::string CNPJCPF, ultNSU, NSU, chMDFe;
    int indDFe = 0;     // 0: the documents authorised in the state (the layout's other codes: 1, 2, 3, 8, 9)
    int indCompRet = 1; // 1: the lot comes compressed
    static constexpr size_t LimiteLote = 32u << 20;
    // The answer.
    std::string versao, verAplic, xMotivo, ultNSURetorno, maxNSU;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0;
    TDateTime dhResp;
    std::vector<TMDFeDistItem> docs;
    std::string NomeArq;
    std::vector<std::string> ListaArqs;
    std::string GerarPathDistribuicao(const TMDFeDistItem &item);

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception &) override;
};

class TWebServices
{
public:
    TWebServices(TZOVaMDFe *AOwner, TManifestos &lista, TEventoMDFe &eventos);
    TZOVaMDFe &ZOVaMDFe() const { return *FZOVaMDFe; }
    TMDFeStatusServico StatusServico;
    TMDFeRecepcao Enviar;
    TMDFeRetRecepcao Retorno;
    TMDFeRecibo Recibo;
    TMDFeEnvEvento EnvEvento;
    TMDFeConsulta Consulta;
    TMDFeConsultaMDFeNaoEnc ConsMDFeNaoEnc;
    TMDFeEnvioWebService EnvioWebService;
    TMDFeDistribuicaoDFe DistribuicaoDFe;
    // The manifests of the CNPJ/CPF not yet closed; false raises the query's message.
    bool ConsultaMDFeNaoEnc(const std::string &ACNPJCPF);

    bool Envia(const std::string &ALote, bool ASincrono = false);
    bool Envia(int ALote, bool ASincrono = false) { return Envia(std::to_string(ALote), ASincrono); }

private:
    TZOVaMDFe *FZOVaMDFe;
};

} // namespace pmdfe
