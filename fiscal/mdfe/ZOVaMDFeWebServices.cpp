// ZOVaMDFeWebServices.cpp - MDF-e web services: family base, status, reception, result polling, Envia.
#include "fiscal/mdfe/ZOVaMDFeWebServices.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnDistDFeInt.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/pmdfeConsSitMDFe.h"
#include "fiscal/mdfe/pmdfeLeitura.h"

namespace pmdfe
{

namespace
{
const char *const kCRLF = "\r\n";
// The limit is 1024 x 1024 bytes and is compared with DadosMsg as it will be sent, so in
// synchronous mode it measures the Base64 text and not the XML. A message of exactly this size
// still passes.
const size_t kMaximoDadosMsg = 1048576;

// Gives a version the two decimals that message attributes and addresses use: 3 becomes "3.00".
std::string Versao2(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

std::string XmlnsMDFe()
{
    return std::string("xmlns=\"") + NAME_SPACE_MDFE + "\"";
}

// One line of a service's log: the model's "%s" takes the value.
std::string Log(std::string_view modelo, const std::string &valor)
{
    std::string r(modelo);
    // Only the first "%s" of the model is replaced, so a "%s" inside the value stays as text. The
    // model must hold one: without it find gives npos and replace throws std::out_of_range.
    r.replace(r.find("%s"), 2, valor);
    return r + kCRLF;
}

std::string DataLog(TDateTime d)
{
    // In this pattern "nn" stands for the minutes, since "mm" is already the month.
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}

// A date that may be missing: nothing for none.
std::string DataLogOpcional(TDateTime d)
{
    return d.isNull() ? std::string() : DataLog(d);
}

// The lines every answer's log begins with.
std::string LogResposta(const std::string &versao, TpcnTipoAmbiente tpAmb, const std::string &verAplic, int cStat,
                        const std::string &xMotivo)
{
    return Log("Versão Layout: %s ", versao) + Log("Ambiente: %s ", TpAmbToStr(tpAmb)) +
           Log("Versão Aplicativo: %s ", verAplic) + Log("Status Código: %s ", std::to_string(cStat)) +
           Log("Status Descrição: %s ", xMotivo);
}

// The signed MDFe element of a manifest, without declaration.
std::string ElementoMDFe(Manifesto &m)
{
    // XMLAssinado signs the manifest when it holds no signed text yet, so asking for the element
    // can change the manifest. An empty result raises here, which keeps an envelope or a batch
    // from being built around nothing.
    const std::string documento = Manifesto::ElementoMDFe(m.XMLAssinado());
    if (documento.empty())
        throw EZOVaMDFeException("MDFe não encontrado no XML assinado");
    return documento;
}
} // namespace

// ----- family base ----------------------------------------------------------------------------------------------

TMDFeWebService::TMDFeWebService(TZOVaMDFe *AOwner) : TDFeWebService(AOwner), FPMDFe(AOwner)
{
    HeaderElement = "mdfeCabecMsg";
    BodyElement = "mdfeDadosMsg";
}

// Each service's own Clear calls this first and sets its identity afterwards; in the other order
// the idle status set here would overwrite the service's.
void TMDFeWebService::Clear()
{
    TDFeWebService::Clear();
    FStatus = stMDFeIdle;
    if (FPMDFe)
        FPMDFe->SSL().setUseCertificateHTTP(true);
}

// Records what tells one service from another: the status shown while it runs, the layout that
// selects address and version, the two file labels, and the name and action from which
// DefinirServicoEAction builds the SOAP names.
void TMDFeWebService::Identificar(TStatusZOVaMDFe status, TLayOutMDFe layout, const char *arqEnv, const char *arqResp,
                                  const char *nome, const char *acao)
{
    FStatus = status;
    FLayout = layout;
    ArqEnv = arqEnv;
    ArqResp = arqResp;
    FNome = nome;
    FAcao = acao;
}

void TMDFeWebService::InicializarServico()
{
    // The status is kept across the base call and put back after it, so the engine is told this
    // service's status whatever the base call leaves in FStatus.
    const TStatusZOVaMDFe status = FStatus;
    TDFeWebService::InicializarServico();
    FStatus = status;
    FPMDFe->SetStatus(FStatus);
}

void TMDFeWebService::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    // The lookup by layout fills both versao and URL; the version it gives back, not the
    // configured one, is what the message will carry.
    double versao = 0;
    FPMDFe->LerServicoDeParams(FLayout, versao, URL);
    VersaoServico = Versao2(versao);
}

// Looks the address up for a given state instead of the configured one. The configured layout
// version goes in, and VersaoServico is taken from versao after the call, so the lookup has the
// last word on it. The qualified call picks the base class form, which takes model, state and
// environment one by one.
void TMDFeWebService::LerEndereco(int cUF)
{
    VersaoServico.clear();
    URL.clear();
    double versao = VersaoMDFeToDbl(Conf().Geral().VersaoDF());
    FPMDFe->TZOVaDFe::LerServicoDeParams(FPMDFe->GetNomeModeloDFe(), CodigoParaUF(cUF), Conf().WebServices().Ambiente,
                                         LayOutToServico(FLayout), versao, URL);
    VersaoServico = Versao2(versao);
}

void TMDFeWebService::DefinirServicoEAction()
{
    // Servico is the namespace, "/wsdl/" and FNome; SoapAction adds FAcao, which brings its own
    // slash. For the status service they end in "/wsdl/MDFeStatusServico" and
    // "/wsdl/MDFeStatusServico/mdfeStatusServicoMDF".
    Servico = FPMDFe->GetNameSpaceURI() + "/wsdl/" + FNome;
    SoapAction = Servico + FAcao;
}

void TMDFeWebService::FinalizarServico()
{
    FPMDFe->SetStatus(stMDFeIdle);
}

std::string TMDFeWebService::GerarVersaoDadosSoap()
{
    // DefinirURL normally fills the version; this covers a call made before it, taking the version
    // from the parameters of the service's layout.
    if (VersaoServico.empty())
        VersaoServico = FPMDFe->LerVersaoDeParams(FLayout);
    return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TMDFeWebService::ExigirLido(bool lido, const std::string &resposta)
{
    // What the reader read before it refused is never acted on: the caller asks again.
    if (!lido)
        throw EZOVaDFeRespostaInvalida("Resposta do webservice inválida: " + resposta + " ilegível");
}

// Cuts the service's result out of the SOAP answer into RetWS, from which the TratarResposta
// methods read. More than one name may be given, as reception does, because its answer element
// depends on the mode.
void TMDFeWebService::LerResultado(const std::vector<std::string> &elementos)
{
    RetWS = DFeResposta::ConteudoDoResultado(RetornoWS, elementos);
    VerificarSemResposta();
}

// The first manifest speaks for the whole list: its state picks the server and its environment
// must equal the configured one, or nothing is sent. An empty list falls back to the configured
// state. A caller should therefore keep manifests of one state and environment in a list.
int TMDFeWebService::UFDoLote(TManifestos &lista) const
{
    if (lista.Count() == 0)
        return Conf().WebServices().UFCodigo();
    const TMDFe &m = lista[0].MDFe();
    if (m.Ide.tpAmb != Conf().WebServices().Ambiente)
        throw EZOVaMDFeException("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                 "(Configuracoes.WebServices.Ambiente)");
    return m.Ide.cUF;
}

// Gives a protocol to the manifest it belongs to: finds it by key, compares digests, builds the
// processed document when envelope is set, copies the protocol's fields and saves the file. Both
// checks that can raise come before the first write to the manifest. When no manifest has the key
// nothing happens and nothing is raised.
void TMDFeWebService::AnexarProtocolo(TManifestos &lista, const TProcMDFe &prot, const std::string &xmlProt,
                                      bool envelope, bool situacao)
{
    // Brought to the form NumID returns, letters in capitals and no punctuation, since the two are
    // compared as plain text.
    const std::string chave = UpperCase(OnlyAlphaNum(prot.chMDFe));
    for (size_t i = 0; i < lista.Count(); ++i)
    {
        Manifesto &m = lista[i];
        if (m.NumID() != chave)
            continue;
        // The signed document's digest, compared as the exact text (Base64 tells the cases apart).
        const std::string &digest = m.MDFe().signature.DigestValue;
        // The comparison is skipped when it is switched off, when the protocol brings no digest,
        // or when a situation query meets a manifest that has none. After a send, an empty digest
        // in the manifest does not excuse it: a protocol that brings one is then refused.
        if (Conf().Geral().ValidarDigest && !prot.digVal.empty() && !(situacao && digest.empty()) &&
            prot.digVal != digest)
            throw EZOVaMDFeException("DigestValue do documento " + m.NumID() + " não confere.");
        std::string processado;
        if (envelope)
        {
            TProcMDFe proc;
            AjustarOpcoes(proc.Gerador.Opcoes);
            // The signed element goes into the envelope as it stands; generating it again could
            // change bytes that the signature covers.
            proc.XML_MDFe = ElementoMDFe(m);
            proc.XML_Prot = xmlProt;
            proc.Versao = VersaoServico;
            // A protocol that makes no processed document leaves the manifest as it was: unanswered.
            if (!proc.GerarXML())
                throw EZOVaDFeRespostaInvalida("Protocolo do documento " + m.NumID() +
                                               " não pôde ser anexado: " + Trim(proc.Gerador.ListaDeAlertas.Text()));
            processado = proc.Gerador.ArquivoFormatoXML;
        }
        // Copied field by field, not as a whole, so the manifest's procMDFe keeps its other
        // members, such as XML_MDFe and Versao, which prot does not carry for it.
        TProcMDFe &p = m.MDFe().procMDFe;
        p.tpAmb = prot.tpAmb;
        p.verAplic = prot.verAplic;
        p.chMDFe = prot.chMDFe;
        p.dhRecbto = prot.dhRecbto;
        p.dhRecbtoUTC = prot.dhRecbtoUTC;
        p.nProt = prot.nProt;
        p.digVal = prot.digVal;
        p.cStat = prot.cStat;
        p.Id = prot.Id;
        p.xMotivo = prot.xMotivo;
        if (envelope)
        {
            // A copy, because XMLAssinado returns a reference to the manifest's own string. It is
            // put back after SetXMLOriginal so that the signed text remains the one held, whatever
            // loading the processed document does to it.
            const std::string assinado = m.XMLAssinado();
            m.SetXMLOriginal(processado);
            m.setXMLAssinado(assinado);
        }
        const TArquivosConfMDFe &a = Conf().Arquivos();
        // This must come after the copy above: Processado reads the cStat just stored. With
        // SalvarApenasMDFeProcessados set, a manifest whose new status is not a processed one
        // leaves no file.
        if (a.Salvar && (!a.SalvarApenasMDFeProcessados || m.Processado()))
        {
            std::string gravado;
            // A manifest that came from a file has that file brought up to date first. If the
            // calculated name is another, GravarXML writes there as well: loaded from "a.xml" with
            // "b.xml" calculated, both are written; with equal names there is one write.
            if (!m.NomeArq.empty() && std::filesystem::exists(m.NomeArq))
            {
                FPMDFe->Gravar(m.NomeArq, m.XMLOriginal());
                gravado = m.NomeArq;
            }
            if (m.CalcularNomeArquivoCompleto() != gravado)
                m.GravarXML();
        }
        // The first manifest with the key takes the protocol and ends the search.
        return;
    }
}

// ----- status ---------------------------------------------------------------------------------------------------

void TMDFeStatusServico::Clear()
{
    TMDFeWebService::Clear();
    Identificar(stMDFeStatusServico, LayMDFeStatusServico, "ped-sta", "sta", "MDFeStatusServico",
                "/mdfeStatusServicoMDF");
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    xObs.clear();
    cStat = TMed = 0;
    dhRecbto = dhRetorno = TDateTime();
    // Environment and state start from the configuration; TratarResposta later replaces them with
    // those of the answer.
    if (FPConfiguracoes)
    {
        tpAmb = FPConfiguracoes->WebServices().Ambiente;
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
}

void TMDFeStatusServico::DefinirDadosMsg()
{
    // VersaoServico must already be set, so DefinirURL has to run before this.
    TConsStatServ c(VersaoServico, XmlnsMDFe(), "MDFe", false);
    c.tpAmb = Conf().WebServices().Ambiente;
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

bool TMDFeStatusServico::TratarResposta()
{
    LerResultado({"mdfeStatusServicoMDFResult"});
    TRetConsStatServ r("MDFe");
    r.Leitor.Arquivo = RetWS;
    // The check stands before the copies below, so an answer that cannot be read leaves the fields
    // as Clear set them.
    ExigirLido(LerRetConsStatServMDFe(r), "retConsStatServMDFe");
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.dhRecbto;
    TMed = r.tMed;
    dhRetorno = r.dhRetorno;
    xObs = r.xObs;
    Msg = xMotivo + kCRLF + xObs;
    // TMed is multiplied into the unit of the pauses: 5 becomes 5000, the wait
    // TMDFeRetRecepcao::Executar makes before its first query. The value is written into the
    // configuration itself and so outlasts this call.
    if (Conf().WebServices().AjustaAguardaConsultaRet)
        Conf().WebServices().AguardarConsultaRet = unsigned(TMed) * 1000u;
    // Any other status counts as failure, though its fields and Msg are already filled for the
    // caller to report.
    return cStat == 107;
}

std::string TMDFeStatusServico::GerarMsgLog()
{
    return Log("Versão Layout: %s ", versao) + Log("Ambiente: %s", TpAmbToStr(tpAmb)) +
           Log("Versão Aplicativo: %s ", verAplic) + Log("Status Código: %s", std::to_string(cStat)) +
           Log("Status Descrição: %s", xMotivo) + Log("UF: %s", CodigoParaUF(cUF)) +
           Log("Recebimento: %s", DataLogOpcional(dhRecbto)) + Log("Tempo Médio: %s", std::to_string(TMed)) +
           Log("Retorno: %s", DataLogOpcional(dhRetorno)) + Log("Observação: %s", xObs);
}

// The exception's own text is left out; the user gets this fixed message.
std::string TMDFeStatusServico::GerarMsgErro(const std::exception &)
{
    return std::string("WebService Consulta Status serviço:") + kCRLF + "- Inativo ou Inoperante tente novamente.";
}

// ----- reception ------------------------------------------------------------------------------------------------

void TMDFeRecepcao::Clear()
{
    TMDFeWebService::Clear();
    Identificar(stMDFeRecepcao, Sincrono ? LayMDFeRecepcaoSinc : LayMDFeRecepcao, "env-lot", "rec",
                Sincrono ? "MDFeRecepcaoSinc" : "MDFeRecepcao", Sincrono ? "/mdfeRecepcao" : "/mdfeRecepcaoLote");
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    fRecibo.clear();
    Protocolo.clear();
    MsgUnZip.clear();
    // New result objects, so that nothing of an earlier answer, its protocol included, can be read
    // after Clear.
    fRetorno = std::make_unique<TretEnvMDFe>();
    fRetornoSincrono = std::make_unique<TRetConsSitMDFe>();
    cStat = TMed = 0;
    dhRecbto = fDhRecbtoProtocolo = TDateTime();
    fChaveProtocolo.clear();
    if (FPConfiguracoes)
    {
        TpAmb = FPConfiguracoes->WebServices().Ambiente;
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
}

void TMDFeRecepcao::InicializarServico()
{
    // The mode chosen after Clear decides service, action and answer names.
    Identificar(stMDFeRecepcao, Sincrono ? LayMDFeRecepcaoSinc : LayMDFeRecepcao, "env-lot", "rec",
                Sincrono ? "MDFeRecepcaoSinc" : "MDFeRecepcao", Sincrono ? "/mdfeRecepcao" : "/mdfeRecepcaoLote");
    // Called after Identificar because it hands FStatus to the engine.
    TMDFeWebService::InicializarServico();
}

// The state comes from the manifests, not the configuration. UFDoLote has by then refused a first
// manifest of another environment, so the configured environment is also that manifest's.
void TMDFeRecepcao::DefinirURL()
{
    cUF = UFDoLote(fLista);
    TpAmb = Conf().WebServices().Ambiente;
    LerEndereco(cUF);
}

// Builds one of two messages. Synchronous: the single signed element, compressed, with no batch
// envelope and no batch number. Otherwise: an enviMDFe with the batch number and the signed
// elements one after another. VersaoServico must be set before.
void TMDFeRecepcao::DefinirDadosMsg()
{
    if (Sincrono)
    {
        if (fLista.Count() > 1)
            GerarException("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
                           std::to_string(fLista.Count()));
        if (fLista.Count() == 0)
            return;
        // MsgUnZip keeps the readable XML, because DadosMsg holds only its compressed form.
        MsgUnZip = ElementoMDFe(fLista[0]);
        // The order matters: gzip gives raw bytes, which cannot stand in an XML body, and Base64
        // then turns them into text.
        DadosMsg = EncodeBase64(CompactarGZip(MsgUnZip));
    }
    else
    {
        // The batch is joined as text instead of being generated, so each signed element enters it
        // unchanged and its signature still matches.
        std::string corpo =
            "<enviMDFe " + XmlnsMDFe() + " versao=\"" + VersaoServico + "\"><idLote>" + fLote + "</idLote>";
        for (size_t i = 0; i < fLista.Count(); ++i)
            corpo += ElementoMDFe(fLista[i]);
        DadosMsg = corpo + "</enviMDFe>";
    }
    // Measured on the finished message, after compression and encoding or after joining. The size
    // in the text is cut to whole Kbytes, so a message of 1048577 bytes is refused with "Tamanho
    // atual: 1024 Kbytes".
    if (DadosMsg.size() > kMaximoDadosMsg)
        GerarException("Tamanho do XML de Dados superior a 1024 Kbytes. Tamanho atual: " +
                       std::to_string(DadosMsg.size() / 1024) + " Kbytes");
    // The receipt of an earlier send must not survive: GerarPrefixoArquivo and Envia both decide
    // by whether one is present.
    fRecibo.clear();
}

// Reads the answer for the mode in use. A batch answer brings a receipt, and the protocols are
// fetched later by TMDFeRetRecepcao; a synchronous answer brings the protocol itself, which is
// attached here.
bool TMDFeRecepcao::TratarResposta()
{
    LerResultado({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
    if (!Sincrono)
    {
        fRetorno = std::make_unique<TretEnvMDFe>();
        TretEnvMDFe &r = *fRetorno;
        r.Leitor.Arquivo = RetWS;
        ExigirLido(r.LerXml(), "retEnviMDFe");
        versao = r.versao;
        TpAmb = r.tpAmb;
        verAplic = r.verAplic;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
        cUF = r.cUF;
        dhRecbto = r.infRec.dhRecbto;
        TMed = r.infRec.tMed;
        Msg = xMotivo;
        // Envia passes this number on to the polling service.
        fRecibo = r.infRec.nRec;
        return cStat == 103;
    }
    fRetornoSincrono = std::make_unique<TRetConsSitMDFe>();
    TRetConsSitMDFe &r = *fRetornoSincrono;
    // The situation query's reader is used here with another root name.
    r.Raiz = "retMDFe";
    r.Leitor.Arquivo = RetWS;
    ExigirLido(r.LerXml(), "retMDFe");
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cUF = r.cUF;
    // The protocol's status and text, when present, take the place of the outer ones, since they
    // speak of the document itself: outer 100 with a protocol of 204 shows 204; without a protocol
    // the outer value stays.
    cStat = r.protMDFe.cStat > 0 ? r.protMDFe.cStat : r.cStat;
    xMotivo = !r.protMDFe.xMotivo.empty() ? r.protMDFe.xMotivo : r.xMotivo;
    Msg = xMotivo;
    fDhRecbtoProtocolo = r.protMDFe.dhRecbto;
    fChaveProtocolo = r.protMDFe.chMDFe;
    // The outer status is tested through r.cStat, because the member cStat may by now hold the
    // protocol's. Both must agree before anything is attached; otherwise the fields above tell the
    // caller why it failed.
    if (!(r.cStat == 100 && TZOVaMDFe::cStatProcessado(r.protMDFe.cStat)))
        return false;
    Protocolo = r.protMDFe.nProt;
    // The protocol is completed with the environment and application version of the answer around
    // it, as AnexarProtocolo copies both into the manifest.
    TProcMDFe prot = r.protMDFe;
    prot.tpAmb = r.tpAmb;
    prot.verAplic = r.verAplic;
    AnexarProtocolo(fLista, prot, r.XMLprotMDFe, true);
    return true;
}

std::string TMDFeRecepcao::GerarMsgLog()
{
    const std::string comum = LogResposta(versao, TpAmb, verAplic, cStat, xMotivo) + Log("UF: %s ", CodigoParaUF(cUF));
    if (Sincrono)
        return comum + Log("dhRecbto: %s ", DataLog(fDhRecbtoProtocolo)) + Log("chMDFe: %s ", fChaveProtocolo);
    return comum + Log("Recibo: %s ", Recibo()) + Log("Recebimento: %s ", DataLogOpcional(dhRecbto)) +
           Log("Tempo Médio: %s ", std::to_string(TMed));
}

// Besides returning the prefix, this sets ArqResp in synchronous mode: "pro-rec" with the receipt
// number when there is one, "pro-lot" with the batch number when not. A change here thus alters
// both parts of the file name.
std::string TMDFeRecepcao::GerarPrefixoArquivo()
{
    if (!Sincrono)
        return Lote();
    ArqResp = Recibo().empty() ? "pro-lot" : "pro-rec";
    return Recibo().empty() ? Lote() : Recibo();
}

// ----- result polling -------------------------------------------------------------------------------------------

void TMDFeRetRecepcao::Clear()
{
    TMDFeWebService::Clear();
    Identificar(stMDFeRetRecepcao, LayMDFeRetRecepcao, "ped-rec", "pro-rec", "MDFeRetRecepcao", "/mdfeRetRecepcao");
    verAplic.clear();
    xMotivo.clear();
    versao.clear();
    xMsg.clear();
    cStat = cMsg = 0;
    if (FPConfiguracoes)
    {
        TpAmb = FPConfiguracoes->WebServices().Ambiente;
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
    // The processing data the previous answer gave the manifests goes with it.
    if (fRetorno)
        for (size_t i = 0; i < fRetorno->ProtDFe.Count(); ++i)
        {
            // The same normal form as in AnexarProtocolo, so the manifests found here are those
            // the earlier answer was attached to.
            const std::string chave = UpperCase(OnlyAlphaNum(fRetorno->ProtDFe[i].chDFe));
            for (size_t j = 0; j < fLista.Count(); ++j)
                if (fLista[j].NumID() == chave)
                {
                    // Without this, a manifest that the next answer does not mention would still
                    // show the earlier protocol and status.
                    TProcMDFe &p = fLista[j].MDFe().procMDFe;
                    p.verAplic.clear();
                    p.chMDFe.clear();
                    p.dhRecbto = TDateTime();
                    p.dhRecbtoUTC.clear();
                    p.nProt.clear();
                    p.digVal.clear();
                    p.xMotivo.clear();
                    p.cStat = 0;
                }
        }
    // Replaced last, because the loop above still needs the protocols of the previous answer.
    fRetorno = std::make_unique<TRetConsReciDFe>("MDFe");
}

void TMDFeRetRecepcao::DefinirURL()
{
    cUF = UFDoLote(fLista);
    LerEndereco(cUF);
}

void TMDFeRetRecepcao::DefinirDadosMsg()
{
    TConsReciDFe c(VersaoServico, XmlnsMDFe(), "MDFe");
    c.tpAmb = Conf().WebServices().Ambiente;
    // The receipt is the one set through setRecibo, as Envia does before it calls Executar.
    c.nRec = Recibo();
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

// The result does not mean success: true says the batch is still being processed, and Executar
// goes on asking while it gets it. The protocols are only read here; TratarRespostaFinal attaches
// them.
bool TMDFeRetRecepcao::TratarResposta()
{
    LerResultado({"mdfeRetRecepcaoResult"});
    fRetorno = std::make_unique<TRetConsReciDFe>("MDFe");
    fRetorno->Leitor.Arquivo = RetWS;
    ExigirLido(LerRetConsReciMDFe(*fRetorno), "retConsReciMDFe");
    versao = fRetorno->versao;
    TpAmb = fRetorno->tpAmb;
    verAplic = fRetorno->verAplic;
    cStat = fRetorno->cStat;
    cUF = fRetorno->cUF;
    xMotivo = fRetorno->xMotivo;
    Msg = xMotivo;
    cMsg = fRetorno->cMsg;
    xMsg = fRetorno->xMsg;
    return cStat == 105;
}

namespace
{
// The polling's log lines; the receipt query's are the first seven of them.
std::string LogConsultaRecibo(const TRetConsReciDFe *r, int cUF, bool completo)
{
    // No answer object exists before the first Clear or TratarResposta; the log is then empty.
    if (!r)
        return {};
    std::string t = Log("Versão Layout: %s ", r->versao) + Log("Ambiente: %s ", TpAmbToStr(r->tpAmb)) +
                    Log("Versão Aplicativo: %s ", r->verAplic) + Log("Recibo: %s ", r->nRec) +
                    Log("Status Código: %s ", std::to_string(r->cStat)) + Log("Status Descrição: %s ", r->xMotivo) +
                    Log("UF: %s ", CodigoParaUF(cUF));
    if (completo)
        t += Log("cMsg: %s ", std::to_string(r->cMsg)) + Log("xMsg: %s ", r->xMsg);
    return t;
}
} // namespace

std::string TMDFeRetRecepcao::GerarMsgLog()
{
    return LogConsultaRecibo(fRetorno.get(), cUF, true);
}

// ----- receipt query ---------------------------------------------------------------------------------------------

std::string TMDFeRecibo::GerarMsgLog()
{
    return LogConsultaRecibo(fRetorno.get(), cUF, false);
}

// Uses the same service and layout as the polling, but works as a single query: it leaves the
// manifests alone, here and in TratarResposta, and the protocols read stay in fRetorno.
void TMDFeRecibo::Clear()
{
    TMDFeWebService::Clear();
    Identificar(stMDFeRecibo, LayMDFeRetRecepcao, "ped-rec", "pro-rec", "MDFeRetRecepcao", "/mdfeRetRecepcao");
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    xMsg.clear();
    cStat = cMsg = 0;
    if (FPConfiguracoes)
    {
        TpAmb = FPConfiguracoes->WebServices().Ambiente;
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
    fRetorno = std::make_unique<TRetConsReciDFe>("MDFe");
}

void TMDFeRecibo::DefinirURL()
{
    cUF = UFDoLote(fLista);
    TpAmb = Conf().WebServices().Ambiente;
    LerEndereco(cUF);
}

void TMDFeRecibo::DefinirDadosMsg()
{
    TConsReciDFe c(VersaoServico, XmlnsMDFe(), "MDFe");
    c.tpAmb = TpAmb;
    // Here the receipt is a member the caller fills, so blanks around it are dropped.
    c.nRec = Trim(Recibo);
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

bool TMDFeRecibo::TratarResposta()
{
    LerResultado({"mdfeRetRecepcaoResult"});
    fRetorno = std::make_unique<TRetConsReciDFe>("MDFe");
    fRetorno->Leitor.Arquivo = RetWS;
    ExigirLido(LerRetConsReciMDFe(*fRetorno), "retConsReciMDFe");
    versao = fRetorno->versao;
    TpAmb = fRetorno->tpAmb;
    verAplic = fRetorno->verAplic;
    cStat = fRetorno->cStat;
    xMotivo = fRetorno->xMotivo;
    cUF = fRetorno->cUF;
    xMsg = fRetorno->xMsg;
    cMsg = fRetorno->cMsg;
    Msg = xMotivo;
    // In contrast to the polling class, true here does mean the wanted outcome, a status of 104.
    return cStat == 104;
}

// ----- generic send ----------------------------------------------------------------------------------------------

void TMDFeEnvioWebService::Clear()
{
    TMDFeWebService::Clear();
    // Only the status is set, without Identificar: the SOAP names come from SoapActionEnvio, and
    // with both file labels empty no fixed service name is left over.
    FStatus = stMDFeEnvioWebService;
    ArqEnv.clear();
    ArqResp.clear();
    fVersao.clear();
}

void TMDFeEnvioWebService::DefinirServicoEAction()
{
    // The service is the action without its last part: "a/b/c" gives Servico "a/b" and SoapAction
    // "a/b/c". An action without a slash serves as both.
    const size_t barra = SoapActionEnvio.rfind('/');
    Servico = barra == std::string::npos ? SoapActionEnvio : SoapActionEnvio.substr(0, barra);
    SoapAction = SoapActionEnvio;
}

void TMDFeEnvioWebService::DefinirDadosMsg()
{
    // The version of the message is the versao attribute of its first element.
    size_t inicio = XMLEnvio.find('<');
    // Steps over the declaration and any other processing instruction until a '<' that opens
    // something else.
    while (inicio != std::string::npos && XMLEnvio.compare(inicio, 2, "<?") == 0)
        inicio = XMLEnvio.find('<', inicio + 1);
    // A text with no '<', or with no '>' after it, ends up as an empty tag text, so substr is
    // never called with npos as its start.
    const size_t fim = inicio == std::string::npos ? inicio : XMLEnvio.find('>', inicio);
    const std::string primeiro = fim == std::string::npos ? std::string() : XMLEnvio.substr(inicio, fim - inicio);
    // The search is kept to the first tag, so the versao of an inner element is not mistaken for
    // the message's.
    fVersao = RetornarConteudoEntre(primeiro, "versao=\"", "\"");
    // A declaration inside the SOAP body would leave the envelope ill-formed: the envelope has its own.
    DadosMsg = RemoverDeclaracaoXML(XMLEnvio);
}

bool TMDFeEnvioWebService::TratarResposta()
{
    // The service called is not known beforehand, so the whole content of the SOAP Body is taken.
    // No status is read from it: once there is an answer the call succeeds, and judging it is left
    // to the caller.
    LerResultado({"Body"});
    return true;
}

std::string TMDFeEnvioWebService::GerarMsgErro(const std::exception &)
{
    return "WebService: " + Servico + kCRLF + "- Inativo ou Inoperante tente novamente.";
}

// Waits, asks, and asks again while TratarResposta reports the batch as still in process; a final
// status of 104 then leads to the protocols. The base Executar is called by its qualified name,
// since a plain call would enter this method again.
bool TMDFeRetRecepcao::Executar()
{
    FPMDFe->SetStatus(stMDFeRetRecepcao);
    // Its destructor sets the engine back to idle on every way out, also when a query or a
    // protocol raises.
    struct Ocioso
    {
        TZOVaMDFe *m;
        ~Ocioso() { m->SetStatus(stMDFeIdle); }
    } ocioso{FPMDFe};
    const auto &ws = Conf().WebServices();
    FPMDFe->Aguardar(ws.AguardarConsultaRet);
    // The pause between queries is never below 1000: a configured 200 becomes 1000, while 5000
    // stays.
    const unsigned intervalo = ws.IntervaloTentativas() > 1000 ? ws.IntervaloTentativas() : 1000;
    bool processando = TDFeWebService::Executar();
    // The first query is not counted, so with Tentativas at 5 at most 6 are made.
    for (int vezes = 0; processando && vezes < ws.Tentativas(); ++vezes)
    {
        FPMDFe->Aguardar(intervalo);
        processando = TDFeWebService::Executar();
    }
    // If the attempts run out while the batch is still in process, cStat is not 104, no protocol
    // is attached and the result is false.
    return cStat == 104 && TratarRespostaFinal();
}

// Attaches each protocol of the final answer, then judges the list as a whole. True needs only one
// confirmed manifest; Msg names those that are not.
bool TMDFeRetRecepcao::TratarRespostaFinal()
{
    const TProtDFeCollection &prots = fRetorno->ProtDFe;
    if (prots.Count() > 0)
        Msg = xMotivo = prots[0].xMotivo;
    for (size_t i = 0; i < prots.Count(); ++i)
    {
        const TProtDFeCollectionItem &pi = prots[i];
        TProcMDFe prot;
        prot.tpAmb = pi.tpAmb;
        prot.verAplic = pi.verAplic;
        prot.chMDFe = pi.chDFe;
        prot.dhRecbto = pi.dhRecbto;
        prot.nProt = pi.nProt;
        prot.digVal = pi.digVal;
        prot.cStat = pi.cStat;
        prot.xMotivo = pi.xMotivo;
        const std::string dh = RetornarConteudoEntre(pi.XMLprotDFe, "<dhRecbto>", "</dhRecbto>");
        // The offset is cut from the raw text: a value like AAAA-MM-DDThh:mm:ss-03:00 has 25
        // characters, and the 6 from position 19 are "-03:00". A shorter text carries no such
        // offset and gives an empty string.
        prot.dhRecbtoUTC = dh.size() >= 25 ? dh.substr(19, 6) : std::string();
        // Only a protocol with status 100 gets the processed envelope; any other just leaves its
        // status and text in the manifest.
        AnexarProtocolo(fLista, prot, pi.XMLprotDFe, pi.cStat == 100);
    }
    // Counted over the manifests, not over the protocols, so one the answer skipped also counts as
    // not confirmed. With an empty list algum stays false and so does the result.
    bool algum = false, todos = true;
    for (size_t i = 0; i < fLista.Count(); ++i)
    {
        if (fLista[i].Confirmado())
            algum = true;
        else
            todos = false;
    }
    if (!todos)
    {
        // Replaces the message with one line per manifest not confirmed, made of number, status
        // and text, such as "15->204-" followed by the reason. It is set even when other manifests
        // were confirmed and the method returns true.
        Msg = std::string("Manifesto(s) não confirmado(s):") + kCRLF;
        for (size_t i = 0; i < fLista.Count(); ++i)
            if (!fLista[i].Confirmado())
                Msg += std::to_string(fLista[i].MDFe().Ide.nMDF) + "->" + std::to_string(fLista[i].cStat()) + "-" +
                       fLista[i].Msg() + kCRLF;
    }
    // From here cStat is the first protocol's status and no longer the batch's 104. This has to
    // follow everything that relies on the batch status, including the test in Executar.
    if (prots.Count() > 0)
    {
        ChaveMDFe = prots[0].chDFe;
        Protocolo = prots[0].nProt;
        cStat = prots[0].cStat;
    }
    return algum;
}

// ----- events ---------------------------------------------------------------------------------------------------

namespace
{
// An access key in its schema form: digits, with capital letters only in the issuer's CNPJ root and branch.
bool ChaveNoSchema(std::string_view chave)
{
    // Positions count from 0: the first 6 must be digits, the next 12 (6 to 17) may also be
    // capital letters, and the last 26 must be digits. A letter at 17 passes, at 18 it does not.
    // As slashes, dots and blanks fail, a key accepted here can also serve as a file name.
    if (chave.size() != 44)
        return false;
    for (size_t i = 0; i < chave.size(); ++i)
    {
        const char c = chave[i];
        const bool letraPermitida = i >= 6 && i < 18 && c >= 'A' && c <= 'Z';
        if (!(c >= '0' && c <= '9') && !letraPermitida)
            return false;
    }
    return true;
}

// An event Id in its schema form: "ID", the event code, the access key and the sequence.
bool IdDeEventoValido(const std::string &id)
{
    // The lengths add up to 54: 2 for "ID", 6 for the event code, 44 for the key from position 8,
    // and 2 for the sequence from 52. The size is tested first, so the cuts after it stay within
    // the text.
    return id.size() == 54 && id.compare(0, 2, "ID") == 0 && StrIsNumber(id.substr(2, 6)) &&
           StrIsNumber(id.substr(52)) && ChaveNoSchema(std::string_view(id).substr(8, 44));
}

// The detail element of the event text, as a document of its own in the MDF-e namespace.
std::string Detalhe(const std::string &xml)
{
    // An opening tag counts only when it has no attributes. It is written anew with the namespace,
    // which inside the event it merely inherits and would lose once cut out. With none of the five
    // names present the result is empty, which DefinirDadosMsg treats as a failed validation.
    for (const char *nome : {"evCancMDFe", "evEncMDFe", "evIncCondutorMDFe", "evIncDFeMDFe", "evPagtoOperMDFe"})
    {
        const std::string a = std::string("<") + nome + ">", f = std::string("</") + nome + ">";
        if (xml.find(a) != std::string::npos)
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + std::string(nome) + " " + XmlnsMDFe() + ">" +
                   Trim(RetornarConteudoEntre(xml, a, f)) + f;
    }
    return {};
}
} // namespace

// The events in fEventos are the caller's input and are not cleared here.
void TMDFeEnvEvento::Clear()
{
    TMDFeWebService::Clear();
    Identificar(stMDFeEvento, LayMDFeEvento, "ped-eve", "eve", "MDFeRecepcaoEvento", "/mdfeRecepcaoEvento");
    cStat = 0;
    xMotivo.clear();
    fCNPJ.clear();
    if (FPConfiguracoes)
        TpAmb = FPConfiguracoes->WebServices().Ambiente;
    fRetorno = std::make_unique<TRetEventoMDFe>();
}

std::string TMDFeEnvEvento::GerarPathEvento(const std::string &CNPJ, const std::string &IE)
{
    // The first event's type picks the folder for all of them, so the list must not be empty.
    return Conf().Arquivos().GetPathEvento(fEventos.Evento[0].InfEvento.tpEvento, CNPJ, IE);
}

// Everything about the address comes from the first event, which must exist: its environment
// instead of the configured one, and its state from the first two characters of the key, so
// "31..." asks the server of state 31. A key too short or not numeric there gives state 0.
void TMDFeEnvEvento::DefinirURL()
{
    const TInfEvento &e = fEventos.Evento.Items(0).InfEvento;
    fCNPJ = e.CNPJCPF;
    TpAmb = e.tpAmb;
    FLayout = LayMDFeEvento;
    const std::string uf = e.chMDFe.substr(0, std::min<size_t>(2, e.chMDFe.size()));
    VersaoServico.clear();
    URL.clear();
    double versao = VersaoMDFeToDbl(Conf().Geral().VersaoDF());
    FPMDFe->TZOVaDFe::LerServicoDeParams(FPMDFe->GetNomeModeloDFe(), CodigoParaUF(StrToIntDef(uf, 0)), TpAmb,
                                         LayOutToServico(FLayout), versao, URL);
    VersaoServico = Versao2(versao);
}

// The order is fixed: number, version and environment go in before generating, the signature
// covers the generated text, and the schemas are checked on the signed text. A failure at any step
// raises before DadosMsg can be sent.
void TMDFeEnvEvento::DefinirDadosMsg()
{
    fEventos.idLote = idLote;
    fEventos.Versao = VersaoServico;
    AjustarOpcoes(fEventos.Gerador.Opcoes);
    for (size_t i = 0; i < fEventos.Evento.Count(); ++i)
        fEventos.Evento[i].InfEvento.tpAmb = TpAmb;
    fEventos.GerarXML();
    AssinarXML(fEventos.Gerador.ArquivoFormatoXML, "eventoMDFe", "infEvento", "Falha ao assinar o Envio de Evento ");
    const double versao = ZOVaDFeUtil::LerDecimal(VersaoServico);
    std::string erro;
    // Two validations: the whole event against the layout's schema, then, only if that passes, its
    // detail alone against the schema of its own event type.
    bool ok = FPMDFe->SSL().Validar(DadosMsg, FPMDFe->GerarNomeArqSchema(LayMDFeEvento, versao), erro);
    if (ok)
    {
        erro.clear();
        const std::string detalhe = Detalhe(DadosMsg);
        // A detail of unknown type counts as failure without calling the validator; the exception
        // then carries no reason after its fixed text.
        ok = !detalhe.empty() &&
             FPMDFe->SSL().Validar(
                 detalhe, FPMDFe->GerarNomeArqSchemaEvento(TZOVaMDFe::IdentificaSchema(DadosMsg), versao), erro);
    }
    if (!ok)
        throw EZOVaMDFeException("Falha na validação dos dados do Evento: " + erro);
}

bool TMDFeEnvEvento::TratarResposta()
{
    LerResultado({"mdfeRecepcaoEventoResult"});
    fRetorno = std::make_unique<TRetEventoMDFe>();
    fRetorno->Leitor.Arquivo = RetWS;
    ExigirLido(fRetorno->LerXml(), "retEventoMDFe");
    fEventos.idLote = idLote;
    cStat = fRetorno->cStat;
    xMotivo = Msg = fRetorno->xMotivo;
    TpAmb = fRetorno->tpAmb;
    // Only these two statuses let the answer be matched to the events; for any other the events
    // keep no result and the caller sees cStat and Msg.
    if (cStat != 135 && cStat != 136)
        return false;
    for (size_t i = 0; i < fEventos.Evento.Count(); ++i)
    {
        TInfEventoCollectionItem &ev = fEventos.Evento[i];
        for (size_t j = 0; j < fRetorno->retEvento.Count(); ++j)
        {
            TRetInfEvento &r = fRetorno->retEvento[j];
            // Events and answers are paired by access key, and the first answer with the key is
            // taken.
            if (r.chMDFe != ev.InfEvento.chMDFe)
                continue;
            ev.RetInfEvento.tpAmb = r.tpAmb;
            ev.RetInfEvento.nProt = r.nProt;
            ev.RetInfEvento.dhRegEvento = r.dhRegEvento;
            ev.RetInfEvento.cStat = r.cStat;
            ev.RetInfEvento.xMotivo = r.xMotivo;
            // Joins the signed event as sent with the answer's element. If no document comes out
            // of it, the protocol fields above stay filled but nothing is saved and XML is left
            // empty.
            const std::string proc = MontarProcEventoMDFe(DadosMsg, r.XML, FPMDFe->LerVersaoDeParams(LayMDFeEvento));
            // A document that does not parse is never stored: the event stays unanswered.
            if (!proc.empty())
                DFeResposta::ConferirElemento(proc, "procEventoMDFe");
            // The file is named by the event's Id, and only in its schema form: no answer text chooses a path.
            if (Conf().Arquivos().Salvar && !proc.empty() && IdDeEventoValido(ev.InfEvento.Id))
            {
                std::string pasta = GerarPathEvento(ev.InfEvento.CNPJCPF);
                if (!pasta.empty() && pasta.back() != '/')
                    pasta += '/';
                // substr(2) drops the "ID", so the file name begins with the 52 digits and letters
                // that follow.
                const std::string nome = pasta + ev.InfEvento.Id.substr(2) + "-procEventoMDFe.xml";
                FPMDFe->Gravar(nome, proc);
                r.NomeArquivo = ev.RetInfEvento.NomeArquivo = nome;
            }
            // Done last, because r.XML is the source the processed document was made from.
            r.XML = ev.RetInfEvento.XML = proc;
            break;
        }
    }
    return true;
}

std::string TMDFeEnvEvento::GerarMsgLog()
{
    if (!fRetorno)
        return {};
    const TRetEventoMDFe &r = *fRetorno;
    std::string t = LogResposta(r.versao, r.tpAmb, r.verAplic, r.cStat, r.xMotivo);
    if (r.retEvento.Count() > 0)
        t += Log("Recebimento: %s ", DataLogOpcional(r.retEvento[0].dhRegEvento));
    return t;
}

// ----- situation query -----------------------------------------------------------------------------------------

void TMDFeConsulta::Clear()
{
    // The key in fChave is left as it is, so it may be set before Clear.
    TMDFeWebService::Clear();
    Identificar(stMDFeConsulta, LayMDFeConsulta, "ped-sit", "sit", "MDFeConsulta", "/mdfeConsultaMDF");
    verAplic.clear();
    XMotivo.clear();
    Protocolo.clear();
    versao.clear();
    RetMDFeDFe.clear();
    cStat = 0;
    DhRecbto = TDateTime();
    if (FPConfiguracoes)
    {
        TpAmb = FPConfiguracoes->WebServices().Ambiente;
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
    protMDFe = TProcMDFe();
    procEventoMDFe.Clear();
}

void TMDFeConsulta::SetMDFeChave(const std::string &Value)
{
    // Setting the same key again is a no-op. Otherwise the value is stripped of punctuation, put
    // in capitals and checked before it is stored, so a refused key leaves the former one in
    // place.
    if (Value == fChave)
        return;
    const std::string chave = UpperCase(OnlyAlphaNum(Value));
    if (!ValidarChave(chave))
        throw EZOVaMDFeException("Chave \"" + Value + "\" inválida.");
    fChave = chave;
}

void TMDFeConsulta::DefinirURL()
{
    // The server is that of the state in the key's first two characters, since the key may belong
    // to no manifest of the list. The environment is the first manifest's, or the configured one
    // for an empty list.
    cUF = StrToIntDef(fChave.substr(0, std::min<size_t>(2, fChave.size())), 0);
    TpAmb = fLista.Count() == 0 ? Conf().WebServices().Ambiente : fLista[0].MDFe().Ide.tpAmb;
    VersaoServico.clear();
    URL.clear();
    double versao = VersaoMDFeToDbl(Conf().Geral().VersaoDF());
    FPMDFe->TZOVaDFe::LerServicoDeParams(FPMDFe->GetNomeModeloDFe(), CodigoParaUF(cUF), TpAmb, LayOutToServico(FLayout),
                                         versao, URL);
    VersaoServico = Versao2(versao);
}

void TMDFeConsulta::DefinirDadosMsg()
{
    TConsSitMDFe c;
    c.tpAmb = TpAmb;
    c.chMDFe = fChave;
    c.Versao = VersaoServico;
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

// Reads the answer, picks the protocol to show, and brings the manifest with the queried key, if
// the list has one, up to date. Without such a manifest the query still succeeds, and only the
// events may be saved.
bool TMDFeConsulta::TratarResposta()
{
    LerResultado({"mdfeConsultaMDFResult"});
    TRetConsSitMDFe r;
    r.Leitor.Arquivo = RetWS;
    ExigirLido(r.LerXml(), "retConsSitMDFe");
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    XMotivo = Msg = r.xMotivo;
    cUF = r.cUF;
    protMDFe = r.protMDFe;
    bool eventoFinal = false;
    // Moved, not copied: from here on the events are read from the member, and their text from
    // r.Leitor.Arquivo.
    procEventoMDFe = std::move(r.procEventoMDFe);
    for (size_t k = 0; k < procEventoMDFe.Count(); ++k)
    {
        const TRetEventoMDFe &ev = procEventoMDFe[k].RetEventoMDFe;
        for (size_t i = 0; i < ev.retEvento.Count(); ++i)
            if (ev.retEvento[i].tpEvento == teCancelamento || ev.retEvento[i].tpEvento == teEncerramento)
            {
                // Each cancellation or closing overwrites the one before, so the last in the
                // answer provides number, date and message. They take precedence over the
                // authorisation protocol, which is used only when there is no such event.
                Protocolo = ev.retEvento[i].nProt;
                DhRecbto = ev.retEvento[i].dhRegEvento;
                Msg = ev.retEvento[i].xMotivo;
                eventoFinal = true;
            }
    }
    if (!eventoFinal && !protMDFe.nProt.empty())
    {
        Protocolo = protMDFe.nProt;
        DhRecbto = protMDFe.dhRecbto;
        Msg = protMDFe.xMotivo;
    }
    const bool ok = TZOVaMDFe::cStatProcessado(cStat) || TZOVaMDFe::cStatCancelado(cStat) || cStat == 132;
    if (!ok)
        return false;
    // The answer's processed events, each as the answer wraps it, in the normal form the reader read them from.
    const std::string eventos = ElementosExternos(r.Leitor.Arquivo, "procEventoMDFe");
    Manifesto *m = nullptr;
    for (size_t i = 0; i < fLista.Count() && !m; ++i)
        if (fLista[i].NumID() == fChave)
            m = &fLista[i];
    if (!m)
    {
        if (ExtrairEventos && Conf().Arquivos().Salvar)
            SalvarEventos(eventos);
        return true;
    }
    // A cancelled manifest gets only the new status: its protocol data and its text stay as they
    // were.
    const bool atualizar = !r.XMLprotMDFe.empty() && !TZOVaMDFe::cStatCancelado(cStat);
    m->MDFe().procMDFe.cStat = cStat;
    if (atualizar)
    {
        TProcMDFe prot = protMDFe;
        prot.tpAmb = r.tpAmb;
        prot.verAplic = r.verAplic;
        // The status and text of the whole answer replace the protocol's own, so the manifest
        // shows its present situation and not just that of its authorisation.
        prot.cStat = cStat;
        prot.xMotivo = r.xMotivo;
        // The last argument marks a situation query, which lets a manifest without a digest
        // through the digest comparison.
        AnexarProtocolo(fLista, prot, r.XMLprotMDFe, true, true);
        // Set after AnexarProtocolo, which has just written the authorisation's number; when the
        // manifest was closed, Protocolo is the number of that event and is the one to remain.
        m->MDFe().procMDFe.nProt = Protocolo;
        if (!eventos.empty())
            GuardarMDFeDFe(*m, eventos);
        if (ExtrairEventos && Conf().Arquivos().Salvar)
            SalvarEventos(eventos);
    }
    return true;
}

// The manifest, its protocol and the answer's events as one document, saved beside the manifest.
void TMDFeConsulta::GuardarMDFeDFe(Manifesto &m, const std::string &eventos)
{
    // Only a manifest whose text is already a processed document can be combined with its events,
    // which is why this is called after AnexarProtocolo.
    const std::optional<std::string> proc = ConteudoNormal(m.XMLOriginal(), {"mdfeProc"});
    if (!proc)
        return;
    // The version comes from the answer and is escaped, so that it cannot end the attribute early.
    const std::string v = "versao=\"" + EscaparTextoXML(versao) + "\"";
    const std::string texto = "<MDFeDFe><procMDFe " + v + ">" + *proc + "</procMDFe><procEventoMDFe " + v + ">" +
                              eventos + "</procEventoMDFe></MDFeDFe>";
    DFeResposta::ConferirElemento(texto, "MDFeDFe");
    // Kept in memory only after the text has passed the check, and also when the settings write no
    // file.
    RetMDFeDFe = texto;
    const TArquivosConfMDFe &a = Conf().Arquivos();
    if (a.Salvar && (!a.SalvarApenasMDFeProcessados || m.Processado()))
        FPMDFe->Gravar(m.CalcularPathArquivo() + fChave + "-MDFeDFe.xml", RetMDFeDFe);
}

std::string TMDFeConsulta::GerarMsgLog()
{
    return Log("Versão Layout: %s ", versao) + Log("Identificador: %s ", fChave) +
           Log("Ambiente: %s ", TpAmbToStr(TpAmb)) + Log("Versão Aplicativo: %s ", verAplic) +
           Log("Status Código: %s ", std::to_string(cStat)) + Log("Status Descrição: %s ", XMotivo) +
           Log("UF: %s ", CodigoParaUF(cUF)) + Log("Chave Acesso: %s ", fChave) +
           Log("Recebimento: %s ", DataLog(DhRecbto)) + Log("Protocolo: %s ", Protocolo) +
           Log("Digest Value: %s ", protMDFe.digVal);
}

// Writes each event of the answer to a file of its own, wrapped anew with version and namespace.
// Events without infEvento or with an Id out of form are passed over, and the rest still go on.
void TMDFeConsulta::SalvarEventos(const std::string &texto)
{
    for (const std::string &cortado : ElementosInternos(texto, "procEventoMDFe"))
    {
        const std::string evento = "<procEventoMDFe versao=\"" + EscaparTextoXML(versao) + "\" " + XmlnsMDFe() + ">" +
                                   ConteudoNormal(cortado, {"procEventoMDFe"}).value_or("") + "</procEventoMDFe>";
        // The Id, the type and the author are the event's own (eventoMDFe/infEvento), read in its tree: never an
        // attribute or element of the same name elsewhere (the answer's infEvento, a CNPJ of the detail).
        DFeResposta::ConferirElemento(evento, "procEventoMDFe");
        const TNoMDFe proc = ArvoreNormal(evento);
        const TNoMDFe *inf = proc.Filho("eventoMDFe") ? proc.Filho("eventoMDFe")->Filho("infEvento") : nullptr;
        if (!inf)
            continue;
        // The answer's own Id names the file only in its schema form; any other text names nothing.
        const std::string id = inf->Atributo("Id");
        if (!IdDeEventoValido(id))
            continue;
        bool ok = false;
        const TpcnTpEvento tipo = StrToTpEventoMDFe(ok, inf->Valor("tpEvento"));
        // Cutting the CNPJ down to letters and digits keeps separators out of the folder name.
        std::string pasta = Conf().Arquivos().GetPathEvento(tipo, UpperCase(OnlyAlphaNum(inf->Valor("CNPJ"))));
        if (!pasta.empty() && pasta.back() != '/')
            pasta += '/';
        // The same name as TMDFeEnvEvento gives, so in the same folder an event sent here and
        // later queried uses one file.
        FPMDFe->Gravar(pasta + id.substr(2) + "-procEventoMDFe.xml", evento);
    }
}

// ----- manifests not closed ------------------------------------------------------------------------------------

void TMDFeConsultaMDFeNaoEnc::Clear()
{
    TMDFeWebService::Clear();
    Identificar(stMDFeConsulta, LayMDFeConsNaoEnc, "ped-cons", "cons", "MDFeConsNaoEnc", "/mdfeConsNaoEnc");
    if (FPConfiguracoes)
    {
        tpAmb = FPConfiguracoes->WebServices().Ambiente;
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
    InfMDFe.Clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg()
{
    TConsMDFeNaoEnc c;
    c.tpAmb = Conf().WebServices().Ambiente;
    c.CNPJCPF = UpperCase(OnlyAlphaNum(CNPJCPF));
    c.Versao = VersaoServico;
    AjustarOpcoes(c.Gerador.Opcoes);
    c.Gerador.Opcoes.RetirarAcentos = false; // the service's own text carries "Ã"
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta()
{
    LerResultado({"mdfeConsNaoEncResult"});
    TRetConsMDFeNaoEnc r;
    r.Leitor.Arquivo = RetWS;
    // Emptied before the reading check, so an unreadable answer leaves an empty list and not the
    // previous one's.
    InfMDFe.Clear();
    ExigirLido(r.LerXml(), "retConsMDFeNaoEnc");
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = Msg = r.xMotivo;
    cUF = r.cUF;
    for (size_t k = 0; k < r.InfMDFe.Count(); ++k)
        InfMDFe.New() = r.InfMDFe[k];
    // Two statuses count as success, so true does not by itself say that InfMDFe holds anything;
    // callers should look at its count.
    return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::GerarMsgLog()
{
    return LogResposta(versao, tpAmb, verAplic, cStat, xMotivo) + Log("UF: %s ", CodigoParaUF(cUF));
}

std::string TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception &)
{
    return std::string("WebService Consulta MDF-e nao Encerradas:") + kCRLF +
           "- Inativo ou Inoperante tente novamente.";
}

bool TWebServices::ConsultaMDFeNaoEnc(const std::string &ACNPJCPF)
{
    ConsMDFeNaoEnc.CNPJCPF = ACNPJCPF;
    if (!ConsMDFeNaoEnc.Executar())
    {
        FZOVaMDFe->GerarException(ConsMDFeNaoEnc.Msg);
        return false;
    }
    return true;
}

// ----- the set --------------------------------------------------------------------------------------------------

TWebServices::TWebServices(TZOVaMDFe *AOwner, TManifestos &lista, TEventoMDFe &eventos)
    : StatusServico(AOwner), Enviar(AOwner, lista), Retorno(AOwner, lista), Recibo(AOwner, lista),
      EnvEvento(AOwner, eventos), Consulta(AOwner, lista), ConsMDFeNaoEnc(AOwner), EnvioWebService(AOwner),
      DistribuicaoDFe(AOwner), FZOVaMDFe(AOwner)
{}

// Sends the manifests and, when the answer is a receipt, polls for the protocols. Enviar and
// Retorno were built on the same list, so what either attaches shows in the caller's manifests.
bool TWebServices::Envia(const std::string &ALote, bool ASincrono)
{
    Enviar.Clear();
    // Cleared before the send, since this also takes the data of the previous answer out of the
    // manifests.
    Retorno.Clear();
    Enviar.setLote(ALote);
    // Set after Clear; the service names itself by the mode again in InicializarServico, so this
    // order works.
    Enviar.Sincrono = ASincrono;
    if (!Enviar.Executar())
    {
        FZOVaMDFe->GerarException(Enviar.Msg);
        return false;
    }
    // In synchronous mode the protocol was already attached while the answer was read. Polling
    // follows only if there is a receipt and the status is 103.
    if (ASincrono && (Enviar.Recibo().empty() || Enviar.cStat != 103))
        return true;
    Retorno.setRecibo(Enviar.Recibo());
    if (!Retorno.Executar())
    {
        FZOVaMDFe->GerarException(Retorno.Msg);
        return false;
    }
    return true;
}

// ----- distribution ----------------------------------------------------------------------------------------------

void TMDFeDistribuicaoDFe::Clear()
{
    TMDFeWebService::Clear();
    Identificar(stMDFeDistDFeInt, LayMDFeDistDFeInt, "con-dist-dfe", "dist-dfe", "MDFeDistribuicaoDFe",
                "/mdfeDistDFeInteresse");
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    ultNSURetorno.clear();
    maxNSU.clear();
    dhResp = TDateTime();
    cStat = 0;
    // TratarResposta appends to docs and ListaArqs, so without this the documents of one query
    // would pile up on those of the last.
    docs.clear();
    ListaArqs.clear();
}

void TMDFeDistribuicaoDFe::DefinirDadosMsg()
{
    if (!Trim(NSU).empty() || !Trim(chMDFe).empty())
        throw EZOVaMDFeException("A distribuição de MDF-e consulta só a partir do último NSU: o leiaute distMDFe "
                                 "não tem consulta por NSU nem por chave.");
    const std::string ult = Trim(ultNSU).empty() ? "0" : Trim(ultNSU);
    // The length limit also protects the padding below, where 15 minus a greater size would wrap
    // round to a huge count.
    if (!StrIsNumber(ult) || ult.size() > 15)
        throw EZOVaMDFeException("Último NSU inválido: \"" + ultNSU + "\"");
    // The number is filled with zeros on the left to 15 digits: "123" goes out as
    // "000000000000123", and a blank one as 15 zeros.
    DadosMsg = "<distMDFe " + XmlnsMDFe() + " versao=\"" + VersaoServico + "\"><tpAmb>" +
               TpAmbToStr(Conf().WebServices().Ambiente) + "</tpAmb><verAplic>ZOVaMDFe</verAplic><indDFe>" +
               std::to_string(indDFe) + "</indDFe><indCompRet>" + std::to_string(indCompRet) + "</indCompRet><ultNSU>" +
               std::string(15 - ult.size(), '0') + ult + "</ultNSU></distMDFe>";
}

namespace
{
// A date of the distributed document; none when it has none or it cannot be read.
std::optional<TDateTime> DataDoDocumento(const std::string &texto)
{
    return Trim(texto).empty() ? std::nullopt : TryISOToDateTime(Trim(texto));
}
} // namespace

std::string TMDFeDistribuicaoDFe::GerarPathDistribuicao(const TMDFeDistItem &item)
{
    auto &arq = Conf().Arquivos();
    // rfind with position 0 tests the start only, so the version that follows the name in the
    // schema does not matter. Anything that is neither an event nor a manifest gets an empty
    // folder.
    const bool evento = item.schema.rfind("procEventoMDFe", 0) == 0;
    if (!evento && item.schema.rfind("procMDFe", 0) != 0)
        return {};
    // The values that name the folder are the document's own, read in its tree.
    const TNoMDFe doc = ArvoreNormal(item.XML);
    // The present time is the fallback: the document's own date is used only when EmissaoPathMDFe
    // is set and that date can be read.
    TDateTime data = Now();
    if (evento)
    {
        const TNoMDFe *inf = doc.Filho("eventoMDFe") ? doc.Filho("eventoMDFe")->Filho("infEvento") : nullptr;
        if (arq.EmissaoPathMDFe && inf)
            data = DataDoDocumento(inf->Valor("dhEvento")).value_or(data);
        bool ok = false;
        const TpcnTpEvento tipo = StrToTpEventoMDFe(ok, inf ? inf->Valor("tpEvento") : std::string());
        return arq.GetPathDownloadEvento(tipo, "", UpperCase(OnlyAlphaNum(inf ? inf->Valor("CNPJ") : std::string())),
                                         "", data);
    }
    const TNoMDFe *inf = doc.Filho("MDFe") ? doc.Filho("MDFe")->Filho("infMDFe") : nullptr;
    const TNoMDFe *emit = inf ? inf->Filho("emit") : nullptr;
    if (arq.EmissaoPathMDFe && inf)
        data = DataDoDocumento(inf->Valor("ide/dhEmi")).value_or(data);
    return arq.GetPathDownload(emit ? emit->Valor("xNome") : std::string(),
                               UpperCase(OnlyAlphaNum(emit ? emit->Valor("CNPJ") : std::string())),
                               OnlyAlphaNum(emit ? emit->Valor("IE") : std::string()), data);
}

// Works in three steps: checks and copies the answer's header, collects the documents into docs,
// then names and saves them. Collecting ends before saving starts, so a document that cannot be
// read raises before any file is written.
bool TMDFeDistribuicaoDFe::TratarResposta()
{
    LerResultado({"mdfeDistDFeInteresseResult"});
    // The answer is read in the tree of its normal form; a value that cannot be read refuses it whole.
    TNoMDFe ret;
    try
    {
        // A reader failure is turned into the exception the other services raise for an unreadable
        // answer, so callers handle one kind.
        ret = ArvoreNormal(RetWS);
    }
    catch (const EZOVaLeitorException &e)
    {
        throw EZOVaDFeRespostaInvalida(std::string("Resposta do webservice inválida: ") + e.what());
    }
    const std::string codigo = ret.Valor("cStat");
    // At most three digits are let through, so std::stoi below can neither fail nor overflow.
    ExigirLido(ret.nome == "retDistMDFe" && !codigo.empty() && StrIsNumber(codigo) && codigo.size() <= 3,
               "retDistMDFe");
    versao = ret.Atributo("versao");
    bool ok = true;
    tpAmb = StrToTpAmb(ok, ret.Valor("tpAmb"));
    ExigirLido(ok, "retDistMDFe");
    verAplic = ret.Valor("verAplic");
    cStat = std::stoi(codigo);
    xMotivo = ret.Valor("xMotivo");
    ultNSURetorno = ret.Valor("ultNSU");
    maxNSU = ret.Valor("maxNSU");
    const std::string resp = ret.Valor("dhResp");
    const std::optional<TDateTime> quando = DataDoDocumento(resp);
    // A missing date is accepted and stays null; one that is present but unreadable refuses the
    // answer.
    ExigirLido(resp.empty() || quando, "retDistMDFe");
    dhResp = quando.value_or(TDateTime());
    Msg = xMotivo;

    std::string lote;
    // The documents come either as one Base64 and gzip lot or directly in the answer; both end up
    // in lote, so the loop below need not tell them apart.
    if (ret.Filho("loteDistMDFeComp"))
    {
        std::string texto;
        try
        {
            const auto bytes = DecodeBase64(ret.Valor("loteDistMDFeComp"));
            // Thrown as a runtime_error so that the handler below gives bad Base64 and bad gzip
            // the same message.
            if (!bytes)
                throw std::runtime_error("Base64 inválido");
            texto = DescompactarGZip(*bytes, LimiteLote);
        }
        catch (const std::runtime_error &e)
        {
            throw EZOVaMDFeException(std::string("Lote da distribuição recusado: ") + e.what());
        }
        // The inflated lot is read as the answers are: no DTD, no entity, no network.
        DFeResposta::ConferirElemento(texto, "loteDistMDFe");
        lote = texto;
    }
    else
        lote = RetWS;
    // Each proc in order: its attributes, and the one document it holds in its normal form.
    for (const TElementoNormal &p : ElementosNormais(lote, {"proc"}))
    {
        const TNoMDFe proc = ArvoreNormal(p.Normal);
        TMDFeDistItem item;
        item.schema = proc.Atributo("schema");
        item.NSU = proc.Atributo("NSU");
        // A proc without a readable document gets an empty text; it stays in docs but is skipped
        // when files are named.
        item.XML = ConteudoNormal(p.Normal, {"proc"}).value_or("");
        docs.push_back(item);
    }

    for (TMDFeDistItem &item : docs)
    {
        if (item.XML.empty())
            continue;
        std::string nome;
        const TNoMDFe doc = ArvoreNormal(item.XML);
        if (item.schema.rfind("procEventoMDFe", 0) == 0)
        {
            const TNoMDFe *inf = doc.Filho("eventoMDFe") ? doc.Filho("eventoMDFe")->Filho("infEvento") : nullptr;
            const std::string id = inf ? inf->Atributo("Id") : std::string();
            if (IdDeEventoValido(id))
                nome = id.substr(2) + "-procEventoMDFe.xml";
        }
        else if (item.schema.rfind("procMDFe", 0) == 0)
        {
            const TNoMDFe *prot = doc.Filho("protMDFe");
            const std::string chave = prot ? prot->Valor("infProt/chMDFe") : std::string();
            if (ChaveNoSchema(chave))
                nome = chave + "-mdfe.xml";
        }
        std::string pasta = GerarPathDistribuicao(item);
        if (!pasta.empty() && pasta.back() != '/')
            pasta += '/';
        // With no valid name this is just the folder; such an item is neither listed nor written,
        // but its XML remains in docs.
        item.NomeArq = pasta + nome;
        if (nome.empty())
            continue;
        ListaArqs.push_back(nome);
        // Overwritten on each round, so it ends as the path of the last document named. Path and
        // list are filled even when saving is off.
        NomeArq = item.NomeArq;
        if (Conf().Arquivos().Salvar)
            FPMDFe->Gravar(item.NomeArq, item.XML);
    }
    // Both statuses are successes, so the caller must look at docs, or compare ultNSURetorno with
    // maxNSU, to learn what came.
    return cStat == 137 || cStat == 138;
}

std::string TMDFeDistribuicaoDFe::GerarMsgLog()
{
    return LogResposta(versao, tpAmb, verAplic, cStat, xMotivo) + Log("Resposta: %s ", DataLogOpcional(dhResp)) +
           Log("Último NSU: %s ", ultNSURetorno) + Log("Máximo NSU: %s ", maxNSU);
}

std::string TMDFeDistribuicaoDFe::GerarMsgErro(const std::exception &)
{
    return std::string("WebService Distribuição de DFe:") + kCRLF + "- Inativo ou Inoperante tente novamente.";
}

} // namespace pmdfe
