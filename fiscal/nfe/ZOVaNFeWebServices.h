// ZOVaNFeWebServices.h - the NF-e web services: the NF-e specialisation of the call template, the status, batch,
// batch-result and receipt services, and TWebServices with the batch followed by its result query (Envia).
//
// A layout-4.00 call sends no SOAP header; NF-e calls never go through the fiscal integrator (only NFC-e calls
// do); what a call changes of the transport is restored when it ends, also after an error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fiscal/common/ZOVaDFeWebService.h"
#include "fiscal/common/pcnConsStatServ.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/pcnRetEnvNFe.h"

class TNotasFiscais;
class NotaFiscal;

// A batch whose result query still found it in processing after its tries: accepted, not refused.
class EZOVaNFeLoteEmProcessamento : public EZOVaNFeException
{
public:
    using EZOVaNFeException::EZOVaNFeException;
};

class TNFeWebService : public TDFeWebService
{
public:
    explicit TNFeWebService(TZOVaNFe *AOwner);
    const char *ClassName() const override { return "TNFeWebService"; }
    void Clear() override;

    TStatusZOVaNFe Status() const { return FStatus; }
    TLayOut Layout() const { return FLayout; }

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirDadosIntegrador() override;
    void EnviarDados() override;
    void FinalizarServico() override;
    std::string GerarVersaoDadosSoap() override;
    // RetWS := the first of the result elements found in the answer, as XML text.
    void LerResultado(const std::vector<std::string> &elementos);
    TpcnModeloDF ModeloDFe(const std::string &chave) const;
    // The services-table entry for that model text, authority, layout and environment, at `versao` (or the
    // version the table has below it); fills URL, Servico, SoapAction and VersaoServico.
    void LerEndereco(const std::string &modelo, const std::string &autoridade, TpcnTipoAmbiente ambiente,
                     const std::string &servico, double versao);
    // The state abbreviation, or "SVC-AN"/"SVC-RS" in those emission forms.
    std::string Autoridade(const std::string &uf) const;
    // What each service announces, where it looks in the table and the stems of its saved files.
    void Identificar(TStatusZOVaNFe status, TLayOut layout, const char *arqEnv, const char *arqResp);
    // "WebService <servico>:" and the advice for a failed exchange.
    static std::string Inoperante(const std::string &servico);
    // An answer its reader could not read whole is refused as an invalid answer, never acted on half read.
    static void ExigirLido(bool lido, const std::string &resposta);
    // The layout version of the first document of the list, or the configured one.
    TpcnVersaoDF VersaoDoLote(TNotasFiscais &notas) const;
    // The service name and action of 4.00 when the table gave none; the older layouts' always, or, with
    // `antigoSeVazio`, the older service name only when the table gave none.
    void ServicoEAction(const std::string &v4, const std::string &metodo4, const std::string &antigo,
                        const std::string &acaoAntiga = "", bool antigoSeVazio = false);

    TZOVaNFe *FPNFe;
    TConfiguracoesNFe &Conf() const { return FPNFe->Configuracoes(); }
    TStatusZOVaNFe FStatus = stIdle;
    TLayOut FLayout = LayNfeStatusServico;
    TpcnVersaoDF FVersaoUsada = ve400;

private:
    TSSLType FOldSSLType = LT_all;
    std::string FOldHeaderElement;
};

class TNFeStatusServico : public TNFeWebService
{
public:
    explicit TNFeStatusServico(TZOVaNFe *AOwner) : TNFeWebService(AOwner) { TNFeStatusServico::Clear(); }
    const char *ClassName() const override { return "TNFeStatusServico"; }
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
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    std::string GerarMsgErro(const std::exception &) override;
};

class TNFeRecepcao : public TNFeWebService
{
public:
    TNFeRecepcao(TZOVaNFe *AOwner, TNotasFiscais &notas) : TNFeWebService(AOwner), fNotas(notas)
    {
        TNFeRecepcao::Clear();
    }
    const char *ClassName() const override { return "TNFeRecepcao"; }
    void Clear() override;

    std::string Lote() const { return Trim(fLote); }
    void setLote(const std::string &l) { fLote = l; }
    bool Sincrono = false;
    bool Zipado = false;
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
    // The answer as read, synchronous or not, until the next call.
    const TRetConsSitNFe &NFeRetornoSincrono() const { return *fNFeRetornoSincrono; }
    const TretEnvNFe &NFeRetorno() const { return *fNFeRetorno; }

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    std::string GerarPrefixoArquivo() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception &) override;

private:
    bool sincrono() const;
    TNotasFiscais &fNotas;
    std::string fLote, fRecibo;
    std::unique_ptr<TRetConsSitNFe> fNFeRetornoSincrono;
    std::unique_ptr<TretEnvNFe> fNFeRetorno;
};

// The batch result query (with its retry loop) and the one-shot receipt query share their call.
class TNFeConsultaRecibo : public TNFeWebService
{
public:
    TNFeConsultaRecibo(TZOVaNFe *AOwner, TNotasFiscais &notas) : TNFeWebService(AOwner), fNotas(notas) {}
    void Clear() override;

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
    TRetConsReciDFe &NFeRetorno() { return *fNFeRetorno; }

protected:
    void InicializarServico() override;
    void DefinirDadosIntegrador() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarPrefixoArquivo() override { return Recibo(); }
    std::string GerarMsgErro(const std::exception &) override;

    TNotasFiscais &fNotas;
    std::string fRecibo;
    std::unique_ptr<TRetConsReciDFe> fNFeRetorno = std::make_unique<TRetConsReciDFe>("NFe");
};

class TNFeRetRecepcao : public TNFeConsultaRecibo
{
public:
    TNFeRetRecepcao(TZOVaNFe *AOwner, TNotasFiscais &notas) : TNFeConsultaRecibo(AOwner, notas)
    {
        TNFeRetRecepcao::Clear();
    }
    const char *ClassName() const override { return "TNFeRetRecepcao"; }
    void Clear() override;
    // Waits, then queries while the batch is being processed (105), at most Tentativas + 1 times.
    bool Executar() override;

    std::string Protocolo;
    std::string ChaveNFe;

protected:
    std::string GerarMsgLog() override;

private:
    bool tratarProtocolos();
};

class TNFeRecibo : public TNFeConsultaRecibo
{
public:
    TNFeRecibo(TZOVaNFe *AOwner, TNotasFiscais &notas) : TNFeConsultaRecibo(AOwner, notas) { TNFeRecibo::Clear(); }
    const char *ClassName() const override { return "TNFeRecibo"; }
    void Clear() override;

protected:
    bool TratarResposta() override;
    std::string GerarPrefixoArquivo() override { return TDFeWebService::GerarPrefixoArquivo(); }
    std::string GerarMsgLog() override;
};

class TNFeConsulta;
class TNFeInutilizacao;
class TNFeConsultaCadastro;
class TNFeEnvEvento;
class TDistribuicaoDFe;
class TAdministrarCSCNFCe;
class TNFeEnvioWebService;
class TEventoNFe;

class TWebServices
{
    // Created before the references below bind to them, in this order; the destructor frees them in the same one.
    std::unique_ptr<TNFeStatusServico> fStatusServico;
    std::unique_ptr<TNFeRecepcao> fEnviar;
    std::unique_ptr<TNFeRetRecepcao> fRetorno;
    std::unique_ptr<TNFeRecibo> fRecibo;
    std::unique_ptr<TNFeConsulta> fConsulta;
    std::unique_ptr<TNFeInutilizacao> fInutilizacao;
    std::unique_ptr<TNFeConsultaCadastro> fConsultaCadastro;
    std::unique_ptr<TNFeEnvEvento> fEnvEvento;
    std::unique_ptr<TAdministrarCSCNFCe> fAdministrarCSCNFCe;
    std::unique_ptr<TDistribuicaoDFe> fDistribuicaoDFe;
    std::unique_ptr<TNFeEnvioWebService> fEnvioWebService;

public:
    TWebServices(TZOVaNFe *AOwner, TNotasFiscais &notas, TEventoNFe &eventos);
    ~TWebServices();

    TZOVaNFe *ZOVaNFe;
    TNFeStatusServico &StatusServico;
    TNFeRecepcao &Enviar;
    TNFeRetRecepcao &Retorno;
    TNFeRecibo &Recibo;
    TNFeConsulta &Consulta;
    TNFeInutilizacao &Inutilizacao;
    TNFeConsultaCadastro &ConsultaCadastro;
    TNFeEnvEvento &EnvEvento;
    TDistribuicaoDFe &DistribuicaoDFe;
    TAdministrarCSCNFCe &AdministrarCSCNFCe;
    TNFeEnvioWebService &EnvioWebService;

    bool Envia(const std::string &ALote, bool ASincrono = false, bool AZipado = false);
    bool Envia(int ALote, bool ASincrono = false, bool AZipado = false)
    {
        return Envia(std::to_string(ALote), ASincrono, AZipado);
    }
    // Voids a range of numbers; the CNPJ or CPF is checked before any call.
    bool Inutiliza(const std::string &ACNPJ, const std::string &AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);
};

namespace nfews
{
std::string Versao2(double v);                                      // "4.00"
std::string LinhaLog(const char *rotulo, const std::string &valor); // "rótulo: valor" CR LF
std::string DataLog(TDateTime d);                                   // "" for a null date
// "versaoDados", "NumeroNFCe", "DataHoraNFCeGerado" and "ValorNFCe" of a document, for the integrator.
std::vector<std::string> ParametrosIntegradorDocumento(const TNFe &n);
} // namespace nfews

// The processed document built from the signed XML and the authority's protocol element.
void MontarNFeProcessada(TZOVaNFe &nfe, NotaFiscal &nota, const std::string &XMLprot, const std::string &versao);
// Stored by the file settings (only when processed, unless `mesmoNaoProcessada`).
void ArmazenarNFe(TZOVaNFe &nfe, NotaFiscal &nota, bool mesmoNaoProcessada);
// Both, as the batch and result services attach a protocol.
void AnexarProtocolo(TZOVaNFe &nfe, NotaFiscal &nota, const std::string &XMLprot, const std::string &versao);
