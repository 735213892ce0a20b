// ZOVaDFeWebService.cpp
//   The web-service call template.
#include "fiscal/common/ZOVaDFeWebService.h"

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"

namespace
{
// Runs one SOAP call as a fixed sequence of overridable steps. Executar prepares address and
// action, has the derived class build DadosMsg, wraps it in EnvelopeSoap, saves and sends it, then
// lets TratarResposta judge the raw answer in RetornoWS. The steps pass data through the object's
// public fields, so their order matters. Errors reported through GerarException either leave as
// exceptions or, when the handler takes them, set FErroTratado, which Executar tests before
// anything is sent.
bool EstaAssinado(const std::string &xml)
{
    return LowerCase(xml).find("<signature") != std::string::npos;
}

// Standard Base64 of the integrator's answer: length a multiple of 4, the alphabet only, at most two "=".
bool PareceBase64(const std::string &s)
{
    if (s.empty() || s.size() % 4 != 0)
        return false;
    size_t iguais = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        char c = s[i];
        if (c == '=')
        {
            ++iguais;
            continue;
        }
        // Once a "=" has been seen any other character fails, so padding can stand only at the
        // end: "QQ==" passes, "Q=Q=" does not.
        if (iguais > 0 || !(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'))
            return false;
    }
    return iguais <= 2;
}
} // namespace

// A null owner is accepted here, but the steps of Executar use the engine and its settings without
// testing them, so running a call needs an owner.
TDFeWebService::TDFeWebService(TZOVaDFe *AOwner)
    : SoapVersion("soap12"), SoapEnvelopeAtributtes("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                                    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                                    "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\""),
      HeaderElement("nfeCabecMsg"), BodyElement("nfeDadosMsg"), FPZOVaDFe(AOwner),
      FPConfiguracoes(AOwner ? &AOwner->Configuracoes() : nullptr)
{
    // Named with its class because virtual dispatch does not reach a derived override during
    // construction; a derived class has to set up its own fields.
    TDFeWebService::Clear();
}

// Only the message, the answers and the integrator are reset. Address, action and file suffixes
// stay until a step sets them again.
void TDFeWebService::Clear()
{
    DadosMsg.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
    if (TemIntegrador())
        FPZOVaDFe->Integrador()->Clear();
}

// Empty texts are dropped, so a service that leaves GerarMsgLog at its default adds no line for
// the answer.
void TDFeWebService::FazerLog(const std::string &AMsg, bool)
{
    // The engine's log handler is the host's notification; engines show no windows of their own.
    if (AMsg.empty())
        return;
    bool tratado = false;
    FPZOVaDFe->FazerLog(AMsg, tratado);
}

// When the engine throws, the flag is not set and the exception ends the step. When it returns,
// the caller goes on running, so steps must cope with continuing after this call.
void TDFeWebService::GerarException(const std::string &AMsg, const std::exception *E)
{
    FPZOVaDFe->GerarException(AMsg, E);
    FErroTratado = true; // returned normally: the handler took it
}

// A handled error does not stop this method; the later checks still run and may report more.
// Executar looks at the flag once it has finished.
void TDFeWebService::InicializarServico()
{
    Clear();
    DefinirURL();
    if (URL.empty())
        GerarException(std::string("URL não definida para: ") + ClassName());
    DefinirServicoEAction();
    if (Servico.empty())
        GerarException(std::string("Servico não definido para: ") + ClassName());
    if (SoapAction.empty())
        GerarException(std::string("SoapAction não definido para: ") + ClassName());
    // "*" is how a service asks for an empty action. It is replaced after the emptiness test,
    // which would otherwise report it as missing.
    if (SoapAction == "*")
        SoapAction.clear();
}

// The base versions of this step, DefinirURL, DefinirDadosMsg, TratarResposta and
// GerarVersaoDadosSoap only report an error, so a service has to override those it reaches.
void TDFeWebService::DefinirServicoEAction()
{
    Servico.clear();
    SoapAction.clear();
    GerarException(std::string("DefinirServicoEAction não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirURL()
{
    GerarException(std::string("DefinirURL não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirDadosMsg()
{
    DadosMsg.clear();
    GerarException(std::string("DefinirDadosMsg não implementado para: ") + ClassName());
}

// Starts a fresh parameter list; EnviarDados later appends the envelope to it as "dados".
void TDFeWebService::DefinirDadosIntegrador()
{
    if (!TemIntegrador())
        return;
    TZOVaIntegrador *i = FPZOVaDFe->Integrador();
    i->Clear();
    i->Parametros.push_back("versaoDados=" + VersaoServico);
    i->Parametros.push_back("cUF=" + std::to_string(FPConfiguracoes->WebServices().UFCodigo()));
}

// SoapVersion serves as the element prefix, so it must match the prefix declared in
// SoapEnvelopeAtributtes. DadosMsg is inserted as markup, unescaped, and must not carry an XML
// declaration. An empty HeaderElement leaves out the header, and GerarCabecalhoSoap is then not
// called.
void TDFeWebService::DefinirEnvelopeSoap()
{
    const std::string &V = SoapVersion;
    std::string t = "<" + V + ":Envelope " + SoapEnvelopeAtributtes + ">";
    if (!HeaderElement.empty())
        t += "<" + V + ":Header><" + HeaderElement + " xmlns=\"" + Servico + "\">" + GerarCabecalhoSoap() + "</" +
             HeaderElement + "></" + V + ":Header>";
    t += "<" + V + ":Body><" + BodyElement + " xmlns=\"" + Servico + "\">" + DadosMsg + "</" + BodyElement + "></" + V +
         ":Body>";
    t += "</" + V + ":Envelope>";
    EnvelopeSoap = t;
}

void TDFeWebService::SalvarEnvio()
{
    if (ArqEnv.empty())
        return;
    // Taken once so that the message and its envelope share a prefix even if the clock moves on
    // between the two writes.
    const std::string prefixo = GerarPrefixoArquivo();
    if (FPConfiguracoes->Geral().Salvar)
        FPZOVaDFe->Gravar(prefixo + "-" + ArqEnv + ".xml", DadosMsg, "", EstaAssinado(DadosMsg));
    if (FPConfiguracoes->WebServices().Salvar)
        FPZOVaDFe->Gravar(prefixo + "-" + ArqEnv + "-soap.xml", EnvelopeSoap, "", EstaAssinado(EnvelopeSoap));
}

// The prefix is generated again here, so by default it shows when the answer was saved, not when
// the request was.
void TDFeWebService::SalvarResposta()
{
    if (ArqResp.empty())
        return;
    const std::string prefixo = GerarPrefixoArquivo();
    if (FPConfiguracoes->Geral().Salvar)
        FPZOVaDFe->Gravar(prefixo + "-" + ArqResp + ".xml", RetWS, "", true);
    if (FPConfiguracoes->WebServices().Salvar)
        FPZOVaDFe->Gravar(prefixo + "-" + ArqResp + "-soap.xml", RetornoWS, "", true);
}

void TDFeWebService::EnviarDados()
{
    RetWS.clear();
    RetornoWS.clear();
    TCertificadosConf &cert = FPConfiguracoes->Certificados();
    // The expiry date is read only when a certificate is configured and the check is on; an
    // expired one fails before any transmission.
    if ((!cert.NumeroSerie().empty() || !cert.DadosPFX().empty() || !cert.ArquivoPFX().empty()) &&
        cert.VerificarValidade)
    {
        const TDateTime venc = FPZOVaDFe->SSL().CertDataVenc();
        if (Now() > venc)
            throw EZOVaDFeException("Data de Validade do Certificado já expirou: " +
                                    FormatDateTime("dd/mm/yyyy", venc));
    }
    std::string envio = EnvelopeSoap;
    // An empty MimeType counts as XML. Signed text is left untouched, and other text is converted
    // to UTF-8 where needed so that the added declaration is true of its bytes.
    if ((MimeType.empty() || LowerCase(MimeType).find("xml") != std::string::npos) && !EstaAssinado(envio) &&
        !DFeSSLUtil::DeclaraUTF8(envio))
        envio = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + (IsUTF8(envio) ? envio : CP1252ToUTF8(envio));

    TDFeSSL &ssl = FPZOVaDFe->SSL();
    const int tentativas = FPConfiguracoes->WebServices().Tentativas();
    for (int envios = 1;; ++envios)
    {
        bool retentar = false, tratado = false;
        int httpCode = 0, internalCode = 0;
        RetWS.clear();
        RetornoWS.clear();
        try
        {
            // The host's own transmitter comes first, then the integrator, then the SSL facade.
            // From OnTransmit only a nonzero internalCode or an exception means failure; httpCode
            // is not judged here.
            if (FPZOVaDFe->OnTransmit)
            {
                FPZOVaDFe->OnTransmit(envio, URL, SoapAction, MimeType, RetornoWS, httpCode, internalCode);
                if (internalCode != 0)
                    throw EZOVaDFeException("Erro ao Transmitir");
            }
            else if (TemIntegrador())
            {
                TZOVaIntegrador *i = FPZOVaDFe->Integrador();
                i->Parametros.push_back("dados=" + EncodeBase64(envio));
                i->Enviar(true);
                // Fewer than six items is a failure, with its text taken from item 2, or item 1
                // when there are just two.
                if (i->Respostas.size() < 6)
                    throw EZOVaDFeException(i->Respostas.size() < 2 ? "Resposta do Integrador inválida"
                                                                    : i->Respostas[2 < i->Respostas.size() ? 2 : 1]);
                // Counting from 0, the answer is item 6 when there are seven or more, and item 5
                // when there are exactly six.
                const std::string resposta = i->Respostas[6 < i->Respostas.size() ? 6 : 5];
                RetornoWS = PareceBase64(resposta) ? DecodeBase64(resposta).value_or(resposta) : resposta;
            }
            else
            {
                try
                {
                    RetornoWS = ssl.Enviar(envio, URL, SoapAction, MimeType);
                }
                catch (...)
                {
                    // The codes are fetched before rethrowing because the outer handler passes
                    // them to OnTransmitError.
                    httpCode = ssl.HTTPResultCode();
                    internalCode = ssl.InternalErrorCode();
                    throw;
                }
                httpCode = ssl.HTTPResultCode();
                internalCode = ssl.InternalErrorCode();
            }
            return;
        }
        catch (const std::exception &)
        {
            // Both flags start false on each try, so without a handler the error simply
            // propagates. With Tentativas at 3, the first and second failures may be retried and
            // the third may not.
            if (FPZOVaDFe->OnTransmitError)
                FPZOVaDFe->OnTransmitError(httpCode, internalCode, URL, envio, SoapAction, retentar, tratado);
            // A retry asked of a failure that keeps failing must end: at most the configured tries in all.
            if (retentar && envios < tentativas)
                continue;
            // A handled failure returns normally and Executar goes on to TratarResposta, which
            // must therefore accept an empty RetornoWS.
            if (tratado)
                return;
            throw;
        }
    }
}

bool TDFeWebService::TratarResposta()
{
    GerarException(std::string("TratarResposta não implementado para: ") + ClassName());
    return false;
}

// Throws directly instead of using GerarException. Called inside TratarResposta, it still lets
// Executar log and save the answer before the error is reported.
void TDFeWebService::VerificarSemResposta()
{
    if (RetWS.empty())
        throw EZOVaDFeException("Erro ao obter resposta do webservice." +
                                (RetornoWS.empty() ? std::string() : "\r\n" + RetornoWS));
}

std::string TDFeWebService::GetUrlWsd()
{
    return FPZOVaDFe->GetNameSpaceURI() + "/wsdl/";
}

void TDFeWebService::AssinarXML(const std::string &AXML, const std::string &docElement, const std::string &infElement,
                                const std::string &MsgErro, const std::string &SignatureNode,
                                const std::string &SelectionNamespaces, const std::string &IdSignature)
{
    try
    {
        // DadosMsg changes only if signing succeeds. If the failure is handled and this runs
        // within DefinirDadosMsg, the flag makes Executar stop before sending.
        DadosMsg =
            FPZOVaDFe->SSL().Assinar(AXML, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature, "");
    }
    catch (const std::exception &e)
    {
        GerarException(MsgErro.empty() ? std::string(e.what()) : MsgErro + "\r\n" + e.what());
    }
}

std::string TDFeWebService::GerarCabecalhoSoap()
{
    return GerarUFSoap() + GerarVersaoDadosSoap();
}

std::string TDFeWebService::GerarVersaoDadosSoap()
{
    GerarException(std::string("GerarVersaoDadosSoap não implementado para: ") + ClassName());
    return {};
}

std::string TDFeWebService::GerarUFSoap()
{
    return "<cUF>" + std::to_string(FPConfiguracoes->WebServices().UFCodigo()) + "</cUF>";
}

std::string TDFeWebService::GerarPrefixoArquivo()
{
    return FormatDateTime("yyyymmddhhnnss", Now());
}

bool TDFeWebService::Executar()
{
    FazerLog(std::string("Inicio ") + ClassName(), false);
    // Reset on each run, or an error handled in an earlier call would end this one.
    FErroTratado = false;
    InicializarServico();
    // Runs FinalizarServico on every exit from here on, early returns and exceptions included. An
    // override must not throw, since an exception leaving a destructor terminates the program. If
    // InicializarServico throws, this guard does not exist yet.
    struct Finalizar
    {
        TDFeWebService *s;
        ~Finalizar() { s->FinalizarServico(); }
    } finalizar{this};
    if (FErroTratado)
        return false; // no address, namespace or action: nothing is sent

    DefinirDadosMsg();
    if (FErroTratado)
        return false; // a message that failed to build (or to sign) is never sent
    if (TemIntegrador())
        DefinirDadosIntegrador();
    DefinirEnvelopeSoap();
    SalvarEnvio();

    bool resultado = false;
    try
    {
        EnviarDados();
        std::exception_ptr erroTratar;
        try
        {
            resultado = TratarResposta();
        }
        catch (...)
        {
            // Held back so that the log line and the saved answer are still produced when the
            // treatment fails; it is then rethrown into the outer handler.
            erroTratar = std::current_exception();
        }
        FazerLog(GerarMsgLog(), true);
        SalvarResposta();
        if (erroTratar)
            std::rethrow_exception(erroTratar);
    }
    catch (const std::exception &e)
    {
        // Reached for failures in sending, treating, logging or saving the answer. If the handler
        // takes the error the call returns false; otherwise the exception goes to the caller.
        resultado = false;
        GerarException(GerarMsgErro(e), &e);
    }
    return resultado;
}
