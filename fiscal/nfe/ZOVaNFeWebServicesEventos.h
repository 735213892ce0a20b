// ZOVaNFeWebServicesEventos.h - the situation query, voiding, registry query and event batch services.
#pragma once

#include <memory>
#include <string>

#include "fiscal/nfe/ZOVaNFeWebServices.h"
#include "fiscal/nfe/pcnConsCad.h"
#include "fiscal/nfe/pcnEventoNFe.h"

class TNFeConsulta : public TNFeWebService
{
public:
    TNFeConsulta(TZOVaNFe *AOwner, TNotasFiscais &notas) : TNFeWebService(AOwner), fNotas(notas)
    {
        TNFeConsulta::Clear();
    }
    const char *ClassName() const override { return "TNFeConsulta"; }
    void Clear() override;

    const std::string &NFeChave() const { return fChave; }
    void setNFeChave(const std::string &chave); // only a valid key's digits
    bool ExtrairEventos = false;

    std::string Protocolo;
    TDateTime DhRecbto;
    std::string XMotivo;
    std::string versao;
    TpcnTipoAmbiente TpAmb = taHomologacao;
    std::string verAplic;
    int cStat = 0;
    int cUF = 0;
    std::string RetNFeDFe;
    TProcNFe protNFe;
    TRetCancNFe retCancNFe;
    TRetEventoNFeCollection procEventoNFe;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosIntegrador() override;
    void DefinirDadosMsg() override;
    std::string GerarUFSoap() override { return "<cUF>" + std::to_string(cUF) + "</cUF>"; }
    bool TratarResposta() override;
    std::string GerarPrefixoArquivo() override { return Trim(fChave); }
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception &) override;

private:
    void salvarEventos(const std::string &eventos, const std::string &versaoResposta);
    TNotasFiscais &fNotas;
    std::string fChave;
};

class TNFeInutilizacao : public TNFeWebService
{
public:
    explicit TNFeInutilizacao(TZOVaNFe *AOwner) : TNFeWebService(AOwner) { TNFeInutilizacao::Clear(); }
    const char *ClassName() const override { return "TNFeInutilizacao"; }
    void Clear() override;

    std::string CNPJ;
    int Modelo = 55;
    int Serie = 0;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    const std::string &Justificativa() const { return fJustificativa; }
    void setJustificativa(const std::string &j); // at least 15 characters

    std::string ID;
    std::string Protocolo;
    std::string versao;
    TpcnTipoAmbiente TpAmb = taHomologacao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    std::string XML_ProcInutNFe;
    std::string NomeArquivo;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosIntegrador() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarPrefixoArquivo() override { return OnlyNumber(Trim(ID)); }
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception &) override;

private:
    std::string fJustificativa;
};

class TNFeConsultaCadastro : public TNFeWebService
{
public:
    explicit TNFeConsultaCadastro(TZOVaNFe *AOwner) : TNFeWebService(AOwner) { TNFeConsultaCadastro::Clear(); }
    const char *ClassName() const override { return "TNFeConsultaCadastro"; }
    void Clear() override;

    std::string UF;
    const std::string &IE() const { return fIE; }
    const std::string &CNPJ() const { return fCNPJ; }
    const std::string &CPF() const { return fCPF; }
    void setIE(const std::string &v);
    void setCNPJ(const std::string &v);
    void setCPF(const std::string &v);

    std::string versao, verAplic, xMotivo;
    int cStat = 0, cUF = 0;
    TDateTime DhCons;
    TRetConsCad &RetConsCad() { return *fRetConsCad; }

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosIntegrador() override;
    void DefinirDadosMsg() override;
    std::string GerarUFSoap() override;
    bool TratarResposta() override;
    void FinalizarServico() override;
    std::string GerarMsgLog() override;

private:
    std::string fIE, fCNPJ, fCPF, fBodyOriginal;
    std::unique_ptr<TRetConsCad> fRetConsCad = std::make_unique<TRetConsCad>();
};

class TNFeEnvEvento : public TNFeWebService
{
public:
    TNFeEnvEvento(TZOVaNFe *AOwner, TEventoNFe &evento) : TNFeWebService(AOwner), fEvento(evento)
    {
        TNFeEnvEvento::Clear();
    }
    const char *ClassName() const override { return "TNFeEnvEvento"; }
    void Clear() override;

    int idLote = 0;
    int cStat = 0;
    std::string xMotivo;
    TpcnTipoAmbiente TpAmb = taHomologacao;
    TRetEventoNFe &EventoRetorno() { return *fRetorno; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosIntegrador() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarPrefixoArquivo() override { return std::to_string(idLote); }
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception &) override;

private:
    TEventoNFe &fEvento;
    std::unique_ptr<TRetEventoNFe> fRetorno = std::make_unique<TRetEventoNFe>();
    std::string fCNPJ, fIE;
};
