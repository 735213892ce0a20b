// ZOVaNFeWebServicesDistribuicao.h - the DFe distribution, the NFC-e CSC administration and the generic send.
//
// Distributed documents are named only from their own digits (a key of 44, an event id of 52): nothing an answer
// carries can place a file outside its folder. The CSC values are masked in every saved copy and never logged.
#pragma once

#include <memory>
#include <string>

#include "fiscal/common/pcnDistDFeInt.h"
#include "fiscal/nfe/ZOVaNFeWebServices.h"
#include "fiscal/nfe/pcnConsCad.h"

class TDistribuicaoDFe : public TNFeWebService
{
public:
    explicit TDistribuicaoDFe(TZOVaNFe *AOwner) : TNFeWebService(AOwner) { TDistribuicaoDFe::Clear(); }
    const char *ClassName() const override { return "TDistribuicaoDFe"; }
    void Clear() override;

    int cUFAutor = 0;
    std::string CNPJCPF, ultNSU, NSU, chNFe;

    const std::string &NomeArq() const { return fNomeArq; }
    const TStringList &ListaArqs() const { return fListaArqs; }
    TRetDistDFeInt &retDistDFeInt() { return *fRet; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception &) override;

private:
    // Reads RetWS into a fresh answer; a refused reading raises EZOVaDFeRespostaInvalida and leaves it empty.
    void lerResposta();
    std::string pasta(const TdocZipCollectionItem &item);
    std::string fNomeArq;
    TStringList fListaArqs;
    std::unique_ptr<TRetDistDFeInt> fRet = std::make_unique<TRetDistDFeInt>("NFe");
};

class TAdministrarCSCNFCe : public TNFeWebService
{
public:
    explicit TAdministrarCSCNFCe(TZOVaNFe *AOwner) : TNFeWebService(AOwner) { TAdministrarCSCNFCe::Clear(); }
    const char *ClassName() const override { return "TAdministrarCSCNFCe"; }
    void Clear() override;

    std::string RaizCNPJ;
    TpcnIndOperacao indOP = ioConsultaCSC;
    int idCsc = 0;
    std::string codigoCsc;
    TRetAdmCSCNFCe &retAdmCSCNFCe() { return *fRet; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void SalvarEnvio() override;
    void SalvarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception &) override;

private:
    std::unique_ptr<TRetAdmCSCNFCe> fRet = std::make_unique<TRetAdmCSCNFCe>();
};

class TNFeEnvioWebService : public TNFeWebService
{
public:
    explicit TNFeEnvioWebService(TZOVaNFe *AOwner) : TNFeWebService(AOwner) { TNFeEnvioWebService::Clear(); }
    const char *ClassName() const override { return "TNFeEnvioWebService"; }
    void Clear() override;

    std::string XMLEnvio, URLEnvio, SoapActionEnvio;
    const std::string &Versao() const { return fVersao; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + fVersao + "</versaoDados>"; }
    bool TratarResposta() override;
    std::string GerarMsgErro(const std::exception &) override;

private:
    std::string fVersao;
};

// Every codigoCsc value of an XML text with its characters replaced by asterisks.
std::string MascararCSC(const std::string &xml);
