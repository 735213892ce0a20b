// ZOVaDFeWebService.h
//   TDFeWebService, the template of one call of a tax authority's SOAP 1.2 web service: address and action from
//   the services table, message, envelope, saving, send (facade, OnTransmit or the integrator), answer, log and
//   the engine's error path. Services derive from it and override the steps they need.
//
// Two departures from a plain run of the steps, both to keep a failed step from sending something wrong:
// an error of the start or of the message that the log handler marks handled ends Executar with false (no send
// with an empty address or an unsigned message), and OnTransmitError may ask for at most
// WebServices.Tentativas sends in all.
#pragma once

#include <string>

#include "fiscal/common/ZOVaDFe.h"

class TDFeWebService
{
public:
    explicit TDFeWebService(TZOVaDFe *AOwner);
    virtual ~TDFeWebService() = default;
    virtual const char *ClassName() const { return "TDFeWebService"; }

    // Runs the call; true when TratarResposta judged the answer a success.
    virtual bool Executar();
    virtual void Clear();

    std::string SoapVersion;
    std::string SoapEnvelopeAtributtes;
    std::string HeaderElement;
    std::string BodyElement;
    std::string Servico;
    std::string SoapAction;
    std::string MimeType;
    std::string URL;
    std::string VersaoServico;
    std::string CabMsg;
    std::string DadosMsg;
    std::string EnvelopeSoap;
    std::string RetornoWS;
    std::string RetWS;
    std::string Msg;
    std::string ArqEnv;
    std::string ArqResp;

    bool TemIntegrador() const { return FPZOVaDFe && FPZOVaDFe->Integrador(); }
    // Copies the engine's writer settings into a writer's options object.
    template <class TOpcoes>
    void AjustarOpcoes(TOpcoes &Opcoes) const
    {
        Opcoes.FormatoAlerta = FPConfiguracoes->Geral().FormatoAlerta();
        Opcoes.RetirarAcentos = FPConfiguracoes->Geral().RetirarAcentos;
        Opcoes.RetirarEspacos = FPConfiguracoes->Geral().RetirarEspacos;
        Opcoes.IdentarXML = FPConfiguracoes->Geral().IdentarXML;
        Opcoes.QuebraLinha = FPConfiguracoes->WebServices().QuebradeLinha;
        // Process-wide: every date-time written afterwards, by any engine, takes this time zone.
        ::TimeZoneConf().Assign(FPConfiguracoes->WebServices().TimeZoneConf);
    }

protected:
    virtual void FazerLog(const std::string &AMsg, bool Exibir);
    virtual void GerarException(const std::string &AMsg, const std::exception *E = nullptr);
    virtual void InicializarServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirDadosIntegrador();
    virtual void DefinirEnvelopeSoap();
    virtual void SalvarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void FinalizarServico() {}
    virtual void VerificarSemResposta();
    virtual std::string GetUrlWsd();
    virtual void AssinarXML(const std::string &AXML, const std::string &docElement, const std::string &infElement,
                            const std::string &MsgErro, const std::string &SignatureNode = "",
                            const std::string &SelectionNamespaces = "", const std::string &IdSignature = "");
    virtual std::string GerarMsgLog() { return {}; }
    virtual std::string GerarMsgErro(const std::exception &) { return {}; }
    virtual std::string GerarCabecalhoSoap();
    virtual std::string GerarVersaoDadosSoap();
    virtual std::string GerarUFSoap();
    virtual std::string GerarPrefixoArquivo();

    TZOVaDFe *FPZOVaDFe;
    TConfiguracoes *FPConfiguracoes;

private:
    bool FErroTratado = false; // an error of the current call was marked handled by the log handler
};
