// ZOVaNFSe.h - TZOVaNFSe, the NFS-e engine's component: the NFS-e settings, the document list, the web-service
// set and the link to a DANFSe printer; one method per municipal operation with its preconditions.
//
// Failures go through TZOVaDFe::GerarException ("ERRO: " logged, EZOVaDFeException raised unless the log handler
// marks it handled). The pauses between batch queries go through Aguardar, which tests replace.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fiscal/common/ZOVaDFe.h"
#include "fiscal/common/ZOVaDFeException.h"
#include "fiscal/nfse/component/ZOVaNFSeNotasFiscais.h"
#include "fiscal/nfse/model/ZOVaNFSeConfiguracoes.h"

class TWebServices;
class TZOVaNFSe;

enum TStatusZOVaNFSe : int
{
    stNFSeIdle,
    stNFSeRecepcao,
    stNFSeConsulta,
    stNFSeConsultaSituacao,
    stNFSeCancelamento,
    stNFSeEmail,
    stNFSeAguardaProcesso,
    stNFSeSubstituicao,
    stNFSeAbrirSessao,
    stNFSeFecharSessao,
    stNFSeEnvioWebService
};

class EZOVaNFSeException : public EZOVaDFeException
{
public:
    using EZOVaDFeException::EZOVaDFeException;
};

// A DANFSe printer as the component knows it (the printers live above the engine, over the report engine): the
// component prints through it, and tells it when it takes it, lets go of it or goes away.
class TDANFSeNFSe
{
public:
    // The mirror steps of the component's SetDANFSE: the printer keeps or forgets the component, and calls back
    // only to let go of another component it served.
    virtual void ComponenteLigado(TZOVaNFSe &Componente) = 0;
    virtual void ComponenteDesligado(TZOVaNFSe &Componente) = 0;
    // One document, or with none every document of the list, printed or written as PDF; the PDF's path (empty on
    // paper).
    virtual std::string ImprimirPeloComponente(const TNFSe *NFSe, bool PDF) = 0;

protected:
    ~TDANFSeNFSe() = default;
};

class TZOVaNFSe : public TZOVaDFe
{
public:
    TZOVaNFSe();
    ~TZOVaNFSe() override;

    TConfiguracoesNFSe &Configuracoes() const { return static_cast<TConfiguracoesNFSe &>(TZOVaDFe::Configuracoes()); }
    TNotasFiscais &NotasFiscais() { return FNotasFiscais; }
    TWebServices &WebServices() { return *FWebServices; }
    TStatusZOVaNFSe Status() const { return FStatus; }
    void SetStatus(TStatusZOVaNFSe stNewStatus);

    TDANFSeNFSe *DANFSE() const { return FDANFSE; }
    // Links both ways: the printer before is let go, the new one told that it serves this component. A component
    // freed lets go of its printer the same way.
    void SetDANFSE(TDANFSeNFSe *Value);

    // The blocking pause of the batch queries, in milliseconds.
    std::function<void(unsigned)> Aguardar;

    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;
    std::string GetNomeModeloDFe() override { return "NFSe"; }
    std::string GetNameSpaceURI() override { return {}; }
    // The base mail, with the status stNFSeEmail while it runs (idle again also when it fails).
    void EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                     const std::vector<std::string> *sMensagem = nullptr, const std::vector<std::string> *sCC = nullptr,
                     const std::vector<std::string> *Anexos = nullptr, std::istream *StreamNFSe = nullptr,
                     const std::string &NomeArq = "", const std::vector<std::string> *sReplyTo = nullptr) override;
    std::string NomeServicoToNomeSchema(const std::string &NomeServico) override;

    bool Enviar(int ALote, bool Imprimir = true) { return Enviar(std::to_string(ALote), Imprimir); }
    bool Enviar(const std::string &ALote, bool Imprimir = true);
    bool EnviarSincrono(int ALote, bool Imprimir = true) { return EnviarSincrono(std::to_string(ALote), Imprimir); }
    bool EnviarSincrono(const std::string &ALote, bool Imprimir = true);
    bool TesteEnviar(int ALote) { return TesteEnviar(std::to_string(ALote)); }
    bool TesteEnviar(const std::string &ALote);
    // One RPS (three for WebISS and BHISS) turned into an NFS-e at once.
    bool Gerar(int ARps, int ALote = 1, bool Imprimir = true);
    // The signed and validated batch, saved and not sent.
    bool GerarLote(int ALote, int AqMaxRps = 50, bool ASincrono = false)
    {
        return GerarLote(std::to_string(ALote), AqMaxRps, ASincrono);
    }
    bool GerarLote(const std::string &ALote, int AqMaxRps = 50, bool ASincrono = false);
    bool ConsultarSituacao(const std::string &AProtocolo, const std::string &ANumLote = "");
    bool ConsultarLoteRps(const std::string &ANumLote, const std::string &AProtocolo);
    bool ConsultarNFSeporRps(const std::string &ANumero, const std::string &ASerie, const std::string &ATipo,
                             const std::string &ANumLote = "");
    bool ConsultarNFSe(TDateTime ADataInicial, TDateTime ADataFinal, const std::string &ANumeroNFSe = "",
                       int APagina = 1, const std::string &ACNPJTomador = "", const std::string &AIMTomador = "",
                       const std::string &ANomeInter = "", const std::string &ACNPJInter = "",
                       const std::string &AIMInter = "", const std::string &ASerie = "");
    bool CancelarNFSe(const std::string &ACodigoCancelamento, const std::string &ANumeroNFSe = "",
                      const std::string &AMotivoCancelamento = "", const std::string &ANumLote = "");
    bool SubstituirNFSe(const std::string &ACodigoCancelamento, const std::string &ANumeroNFSe,
                        const std::string &AMotivoCancelamento = "");

    // The operation's address in the configured environment.
    void LerServicoDeParams(TLayOutNFSe LayOutServico, double &Versao, std::string &URL);
    // The operation's version in the services table of the configured state and environment, from 1.00 on, as
    // "1.00".
    using TZOVaDFe::LerVersaoDeParams;
    std::string LerVersaoDeParams(TLayOutNFSe LayOutServico);
    std::string GerarNomeArqSchema(TLayOutNFSe ALayOut, double VersaoServico);
    static bool cStatConfirmada(int AValue) { return AValue == 100 || AValue == 150; }
    static bool cStatProcessado(int AValue)
    {
        return AValue == 100 || AValue == 110 || AValue == 150 || AValue == 301 || AValue == 302;
    }
    // The document's identifier for file names: number (or RPS number) and RPS series, or the long name.
    std::string GetNumID(const TNFSe *ANFSe);
    // schCancNFSe for a text with "<infCanc" and without "<infNFSe", schNFSe for any other.
    static TSchemaNFSe IdentificaSchema(const std::string &AXML);
    // The lower-case SHA-512 of the request's printable characters followed by the issuer's access key.
    std::string GerarIntegridade(const std::string &AXML);
    // The public address of an NFS-e from the provider file's link template of the environment.
    std::string LinkNFSe(int ANumeroNFSe, const std::string &ACodVerificacao, const std::string &AChaveAcesso = "");

private:
    void ImprimirConfirmadas(bool Imprimir);
    // The count check (1 to Maximo RPS) and the writing and signing of every RPS.
    void PrepararLote(const std::string &ALote, int Maximo);

    TNotasFiscais FNotasFiscais{*this};
    std::unique_ptr<TWebServices> FWebServices;
    TDANFSeNFSe *FDANFSE = nullptr;
    TStatusZOVaNFSe FStatus = stNFSeIdle;
};
