// ZOVaNFeWebServices.cpp - NF-e web services: template specialisation, status, batch, result and receipt.
#include "fiscal/nfe/ZOVaNFeWebServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/ZOVaNFeWebServicesDistribuicao.h"
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/common/pcnDistDFeInt.h"
#include "fiscal/nfe/pcnProcNFe.h"

namespace
{
const std::string kNs = std::string("xmlns=\"") + NAME_SPACE_NFE + "\"";

// The element name replaced everywhere, ignoring case.
std::string TrocarNome(std::string texto, const std::string &de, const std::string &para)
{
    // The search runs on lower-case copies while the pieces are cut from texto itself, so only the
    // matched name changes and the case of everything else survives. Positions found in u are used
    // on texto, which relies on both having the same length. The name to look for must not be
    // empty, or the search would never advance.
    const std::string u = LowerCase(texto), d = LowerCase(de);
    std::string r;
    size_t ini = 0;
    for (size_t p = u.find(d); p != std::string::npos; p = u.find(d, p + d.size()))
    {
        r += texto.substr(ini, p - ini) + para;
        ini = p + d.size();
    }
    return r + texto.substr(ini);
}

} // namespace

namespace nfews
{
std::string Versao2(double v)
{
    // Two decimals, rounded: 4 gives "4.00" and 3.1 gives "3.10". The same format serves layout
    // versions and, in ParametrosIntegradorDocumento, the document total.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string LinhaLog(const char *rotulo, const std::string &valor)
{
    return std::string(rotulo) + ": " + valor + "\r\n";
}

std::string DataLog(TDateTime d)
{
    // A null date gives empty text, so the log line keeps its label with nothing after it.
    return d.isNull() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}
} // namespace nfews

using namespace nfews;

// ----- the NF-e call ------------------------------------------------------------------------------------------------

TNFeWebService::TNFeWebService(TZOVaNFe *AOwner) : TDFeWebService(AOwner), FPNFe(AOwner) {}

void TNFeWebService::Clear()
{
    // The base goes first, then the status returns to idle. Derived classes therefore set their
    // own status only after calling this method, otherwise it would be overwritten here.
    TDFeWebService::Clear();
    FStatus = stIdle;
    if (FPNFe)
        FPNFe->SSL().setUseCertificateHTTP(true);
}

void TNFeWebService::InicializarServico()
{
    TDFeWebService::InicializarServico();
    // The SSL type and the header element are saved before anything alters them, because
    // FinalizarServico puts these two values back. A derived class that changes HeaderElement must
    // do so after calling this method, or its own value would be saved as the old one.
    FOldSSLType = FPNFe->SSL().SSLType();
    FOldHeaderElement = HeaderElement;
    if (Conf().Geral().VersaoDF() == ve400)
        HeaderElement.clear(); // no SOAP header from layout 4.00
    // FStatus was chosen by the derived Clear; FinalizarServico sets the component back to idle.
    FPNFe->SetStatus(FStatus);
}

void TNFeWebService::DefinirURL()
{
    // The previous call's address is dropped first, so nothing of it remains if the table has no
    // entry for FLayout. The version sent comes from what the lookup leaves in v, not directly
    // from the configured layout.
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double v = 0;
    FPNFe->LerServicoDeParams(FLayout, v, URL, Servico, SoapAction);
    VersaoServico = Versao2(v);
}

void TNFeWebService::ServicoEAction(const std::string &v4, const std::string &metodo4, const std::string &antigo,
                                    const std::string &acaoAntiga, bool antigoSeVazio)
{
    // FVersaoUsada must already be set when this runs: the batch classes set it in
    // InicializarServico, the status query just before calling.
    const std::string w = FPNFe->GetNameSpaceURI() + "/wsdl/";
    // For 4.00 the values read from the address table win, and only empty ones are filled in. With
    // "NFeStatusServico4" and "nfeStatusServicoNF" the action ends in
    // /wsdl/NFeStatusServico4/nfeStatusServicoNF.
    if (FVersaoUsada == ve400)
    {
        if (Servico.empty())
            Servico = w + v4;
        if (SoapAction.empty())
            SoapAction = Servico + "/" + metodo4;
        return;
    }
    // Before 4.00 the service name is replaced unless antigoSeVazio asks to keep a filled one, and
    // the action is always rebuilt from the service. Without acaoAntiga the two are equal;
    // otherwise acaoAntiga is appended and has to bring its own slash.
    if (!antigoSeVazio || Servico.empty())
        Servico = w + antigo;
    SoapAction = acaoAntiga.empty() ? Servico : Servico + acaoAntiga;
}

void TNFeWebService::DefinirDadosIntegrador()
{
    TDFeWebService::DefinirDadosIntegrador();
    FPNFe->Integrador()->NomeComponente = UpperCase(FPNFe->GetNomeModeloDFe());
}

void TNFeWebService::EnviarDados()
{
    // NF-e calls go straight to the authority; only NFC-e ones pass through an attached integrator.
    TZOVaIntegrador *integrador = FPNFe->Integrador();
    // With no integrator, or with NFC-e configured, the base sends as it stands. The choice
    // follows the configured model, not the model of the loaded documents.
    if (!integrador || Conf().Geral().ModeloDF() == moNFCe)
    {
        TDFeWebService::EnviarDados();
        return;
    }
    // The integrator is detached only for the duration of this call. The guard below is built
    // right after, so its destructor reattaches the integrator on a normal return and also when
    // the send throws.
    FPNFe->setIntegrador(nullptr);
    struct Religar
    {
        TZOVaNFe *n;
        TZOVaIntegrador *i;
        ~Religar() { n->setIntegrador(i); }
    } religar{FPNFe, integrador};
    TDFeWebService::EnviarDados();
}

void TNFeWebService::FinalizarServico()
{
    // Undoes InicializarServico: both saved values go back, so a header element changed for one
    // call does not leak into the next.
    FPNFe->SSL().setSSLType(FOldSSLType);
    HeaderElement = FOldHeaderElement;
    FPNFe->SetStatus(stIdle);
}

std::string TNFeWebService::GerarVersaoDadosSoap()
{
    // The version is normally filled by DefinirURL. When it is still empty it is looked up for
    // FLayout and kept, so later uses of VersaoServico see the same value.
    if (VersaoServico.empty())
        VersaoServico = FPNFe->LerVersaoDeParams(FLayout);
    return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TNFeWebService::LerResultado(const std::vector<std::string> &elementos)
{
    // Emptied first, so that an exception in the next step cannot leave the previous answer in
    // RetWS to be taken for this one.
    RetWS.clear();
    // Read through the XML parser: what the readers cut from RetWS, and what goes into the stored documents, is
    // the parsed tree written out again. An answer that does not parse raises, as no answer.
    RetWS = DFeResposta::ConteudoDoResultado(RetornoWS, elementos);
    VerificarSemResposta();
}

TpcnModeloDF TNFeWebService::ModeloDFe(const std::string &chave) const
{
    // The model is the two digits after the first twenty of the access key: state (2), year and
    // month (4), CNPJ (14). A key whose digits 21 and 22 are "65" gives moNFCe. A shorter key, or
    // another model, falls back to the configured one.
    const std::string c = OnlyNumber(Trim(chave));
    if (c.size() >= 22)
    {
        const std::string m = c.substr(20, 2);
        if (m == "55")
            return moNFe;
        if (m == "65")
            return moNFCe;
    }
    return Conf().Geral().ModeloDF();
}

void TNFeWebService::LerEndereco(const std::string &modelo, const std::string &autoridade, TpcnTipoAmbiente ambiente,
                                 const std::string &servico, double versao)
{
    // Unlike DefinirURL, this lookup names the model, authority, environment and service
    // explicitly, so a batch can be addressed by its own documents rather than by the settings.
    // The qualified call picks the TZOVaDFe overload that takes these arguments.
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    FPNFe->TZOVaDFe::LerServicoDeParams(modelo, autoridade, ambiente, servico, versao, URL, Servico, SoapAction);
    VersaoServico = Versao2(versao);
}

void TNFeWebService::Identificar(TStatusZOVaNFe status, TLayOut layout, const char *arqEnv, const char *arqResp)
{
    FStatus = status;
    FLayout = layout;
    ArqEnv = arqEnv;
    ArqResp = arqResp;
}

std::string TNFeWebService::Inoperante(const std::string &servico)
{
    return "WebService " + servico + ":\r\n- Inativo ou Inoperante tente novamente.";
}

void TNFeWebService::ExigirLido(bool lido, const std::string &resposta)
{
    // Called with the reader's result before any field is copied, so an unreadable answer raises
    // and does not pass for a reply with status 0.
    if (!lido)
        throw EZOVaDFeRespostaInvalida("Resposta do webservice inválida: " + resposta + " ilegível");
}

std::string TNFeWebService::Autoridade(const std::string &uf) const
{
    // In the two SVC contingency modes the state's own authority is replaced by the virtual one;
    // in every other mode the state is used unchanged.
    const TpcnTipoEmissao forma = Conf().Geral().FormaEmissao;
    return forma == teSVCAN ? "SVC-AN" : forma == teSVCRS ? "SVC-RS" : uf;
}

TpcnVersaoDF TNFeWebService::VersaoDoLote(TNotasFiscais &notas) const
{
    bool ok = true;
    // The first document decides for the whole batch. An empty batch, or a version DblToVersaoDF
    // does not recognise, uses the configured layout.
    const TpcnVersaoDF v = notas.Count() ? DblToVersaoDF(ok, notas[0].NFe().infNFe.Versao) : Conf().Geral().VersaoDF();
    return ok ? v : Conf().Geral().VersaoDF();
}

// ----- status -------------------------------------------------------------------------------------------------------

void TNFeStatusServico::Clear()
{
    TNFeWebService::Clear();
    // Must follow the base Clear, which sets FStatus to idle.
    Identificar(stNFeStatusServico, LayNfeStatusServico, "ped-sta", "sta");
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    xObs.clear();
    cStat = TMed = 0;
    dhRecbto = dhRetorno = TDateTime();
    // The defaults from the settings are taken only when there is an owning component; without one
    // the fields are left alone.
    if (FPNFe)
    {
        tpAmb = Conf().WebServices().Ambiente;
        cUF = Conf().WebServices().UFCodigo();
    }
}

void TNFeStatusServico::DefinirServicoEAction()
{
    FVersaoUsada = Conf().Geral().VersaoDF();
    // State 29 with NF-e, layout 3.10 and normal emission uses an older service name and an action
    // with a suffix, ending in /NfeStatusServico/NfeStatusServicoNF. The 4.00 names can stay empty
    // because this case is never ve400.
    const bool bahia = Conf().WebServices().UFCodigo() == 29 && Conf().Geral().ModeloDF() == moNFe &&
                       FVersaoUsada == ve310 && Conf().Geral().FormaEmissao == teNormal;
    if (bahia)
        ServicoEAction("", "", "NfeStatusServico", "/NfeStatusServicoNF");
    else
        ServicoEAction("NFeStatusServico4", "nfeStatusServicoNF", "NfeStatusServico2");
}

void TNFeStatusServico::DefinirDadosMsg()
{
    // The request carries VersaoServico, so the address has to be resolved before the message is
    // built.
    TConsStatServ c(VersaoServico, kNs, "", true);
    c.tpAmb = Conf().WebServices().Ambiente;
    c.cUF = Conf().WebServices().UFCodigo();
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

void TNFeStatusServico::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    TZOVaIntegrador *i = FPNFe->Integrador();
    // The configured layout, whatever version of the service the table gave.
    i->Parametros = {"versaoDados=" + VersaoDFToStr(Conf().Geral().VersaoDF())};
    i->SetNomeMetodo("NfeStatusServico2Soap12", Conf().WebServices().Ambiente == taHomologacao);
}

bool TNFeStatusServico::TratarResposta()
{
    // The candidates are the result element names used by different versions of the service.
    LerResultado({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    TRetConsStatServ r("");
    r.Leitor.Arquivo = RetWS;
    ExigirLido(r.LerXml(), "retConsStatServ");
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    TMed = r.tMed;
    dhRetorno = r.dhRetorno;
    xObs = r.xObs;
    dhRecbto = r.dhRecbto;
    // The shared authoriser's clock has run an hour ahead outside daylight-saving time.
    const double minutos = std::fabs((r.dhRecbto.value() - FPNFe->Agora().value()) * 1440.0);
    if (!FPNFe->HostSVRS.empty() && LowerCase(URL).find(LowerCase(FPNFe->HostSVRS)) != std::string::npos &&
        std::floor(minutos) > 50 && !IsHorarioDeVerao(CodigoParaUF(r.cUF), r.dhRecbto))
        dhRecbto = TDateTime(r.dhRecbto.value() - 1.0 / 24);
    Msg = xMotivo + "\r\n" + xObs;
    // The average time the authority reports becomes the wait before the first result query in
    // TNFeRetRecepcao::Executar: 3 gives 3000, and a negative value counts as 0. This overwrites
    // the setting itself, so it affects later batches too.
    if (Conf().WebServices().AjustaAguardaConsultaRet)
        Conf().WebServices().AguardarConsultaRet = unsigned(std::max(0, TMed)) * 1000;
    // Any other status makes the query count as failed, although the fields above stay filled for
    // the caller to inspect.
    return cStat == 107;
}

std::string TNFeStatusServico::GerarMsgErro(const std::exception &)
{
    return Inoperante("Consulta Status serviço");
}

// ----- batch --------------------------------------------------------------------------------------------------------

void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    Identificar(stNFeRecepcao, LayNfeRecepcao, "env-lot", "rec");
    fRecibo.clear();
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    Protocolo.clear();
    cStat = TMed = 0;
    dhRecbto = TDateTime();
    if (FPNFe)
    {
        TpAmb = Conf().WebServices().Ambiente;
        cUF = Conf().WebServices().UFCodigo();
    }
    // New readers on each Clear keep the protocol of an earlier batch out of the log and out of
    // the next answer.
    fNFeRetornoSincrono = std::make_unique<TRetConsSitNFe>();
    fNFeRetorno = std::make_unique<TretEnvNFe>();
}

bool TNFeRecepcao::sincrono() const
{
    // The synchronous flag is ignored for NF-e below layout 3.10. Such a batch is read as an
    // asynchronous answer even if the caller asked for a synchronous one.
    return !(Conf().Geral().ModeloDF() == moNFe && FVersaoUsada < ve310) && Sincrono;
}

void TNFeRecepcao::InicializarServico()
{
    // The batch version is fixed first because DefinirURL, sincrono and the message all depend on
    // it. The header is set after the base call for two reasons: the base saves the old value, and
    // it decides by the configured layout, which may differ from that of the documents.
    FVersaoUsada = VersaoDoLote(fNotas);
    TNFeWebService::InicializarServico();
    HeaderElement = FVersaoUsada < ve400 ? "nfeCabecMsg" : "";
}

void TNFeRecepcao::DefinirURL()
{
    TpcnModeloDF modelo = Conf().Geral().ModeloDF();
    int uf = Conf().WebServices().UFCodigo();
    if (fNotas.Count())
    {
        // Model and state come from the first document, so the documents of a batch are expected
        // to share them. The environment is compared before anything is sent, which stops a test
        // document from going to production or the reverse.
        TNFe &n = fNotas[0].NFe();
        modelo = n.Ide.modelo == 65 ? moNFCe : moNFe;
        uf = n.Ide.cUF;
        if (n.Ide.tpAmb != Conf().WebServices().Ambiente)
            throw EZOVaNFeException("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                    "(Configuracoes.WebServices.Ambiente)");
    }
    TpAmb = Conf().WebServices().Ambiente;
    // FLayout picks the address here and is read again by DefinirServicoEAction and
    // DefinirDadosMsg, so this method has to run before both.
    FLayout = FPNFe->EhAutorizacao(FVersaoUsada, modelo, uf) ? LayNfeAutorizacao : LayNfeRecepcao;
    LerEndereco(modelo == moNFCe ? "NFCe" : "NFe", Autoridade(CodigoParaUF(uf)), TpAmb, LayOutToServico(FLayout),
                VersaoDFToDbl(FVersaoUsada));
}

void TNFeRecepcao::DefinirServicoEAction()
{
    if (FLayout == LayNfeAutorizacao)
        ServicoEAction("NFeAutorizacao4", "nfeAutorizacaoLote", "NfeAutorizacao");
    else
    {
        Servico = FPNFe->GetNameSpaceURI() + "/wsdl/NfeRecepcao2";
        SoapAction = Servico;
    }
    // The compressed variant is a different operation with its own body element. The suffix goes
    // on after ServicoEAction has settled the action; before 4.00, NfeAutorizacao becomes
    // NfeAutorizacaoLoteZip.
    if (Zipado)
        SoapAction += FVersaoUsada == ve400 ? "ZIP" : "LoteZip";
    BodyElement = Zipado ? "nfeDadosMsgZip" : "nfeDadosMsg";
}

void TNFeRecepcao::DefinirDadosMsg()
{
    std::string corpo = "<enviNFe " + kNs + " versao=\"" + VersaoServico + "\"><idLote>" + Lote() + "</idLote>";
    // The indicator is written only where the layout or the authorisation service has it; older
    // reception batches go without it.
    if (FLayout == LayNfeAutorizacao || Conf().Geral().ModeloDF() == moNFCe || FVersaoUsada >= ve310)
        corpo += std::string("<indSinc>") + (Sincrono ? "1" : "0") + "</indSinc>";
    for (size_t i = 0; i < fNotas.Count(); ++i)
    {
        const std::string &xml = fNotas[i].XMLAssinado();
        // Only the NFe element is copied, which leaves out an XML declaration or an enclosing
        // element that would not be valid inside the batch. The 6 is the length of the closing
        // tag. A document without both tags adds nothing.
        const size_t a = xml.find("<NFe"), b = xml.find("</NFe>");
        if (a != std::string::npos && b != std::string::npos && b > a)
            corpo += xml.substr(a, b + 6 - a);
    }
    corpo += "</enviNFe>";
    // The text is brought to UTF-8 before compression, since nothing can convert it afterwards,
    // and Base64 makes the compressed bytes fit in XML.
    DadosMsg = Zipado ? EncodeBase64(CompactarGZip(IsUTF8(corpo) ? corpo : CP1252ToUTF8(corpo))) : corpo;
    // The limit applies to what is actually sent: 512000 bytes are 500 Kbytes, so a larger batch
    // may still pass when compressed.
    if (DadosMsg.size() > 512000)
        GerarException("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " +
                       std::to_string(DadosMsg.size() / 1024) + " Kbytes");
    // The receipt of an earlier send is dropped here, so until the new answer is read
    // GerarPrefixoArquivo uses the batch number.
    fRecibo.clear();
}

// The first document of a batch (or of a cancellation) as the integrator takes it.
std::vector<std::string> nfews::ParametrosIntegradorDocumento(const TNFe &n)
{
    return {"versaoDados=" + Versao2(n.infNFe.Versao), "NumeroNFCe=" + OnlyNumber(n.infNFe.ID),
            "DataHoraNFCeGerado=" + FormatDateTime("yyyymmddhhnnss", n.Ide.dEmi),
            "ValorNFCe=" + Versao2(n.Total.ICMSTot.vNF.toDouble())};
}

void TNFeRecepcao::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    TZOVaIntegrador *i = FPNFe->Integrador();
    if (fNotas.Count())
        i->Parametros = ParametrosIntegradorDocumento(fNotas[0].NFe());
    i->SetNomeMetodo("NfeAutorizacaoLote12", Conf().WebServices().Ambiente == taHomologacao);
}

bool TNFeRecepcao::TratarResposta()
{
    LerResultado({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
                  "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
    // An asynchronous answer holds just a receipt. Success is 103, and the protocols come later
    // through TNFeRetRecepcao.
    if (!sincrono())
    {
        fNFeRetorno->Leitor.Arquivo = RetWS;
        ExigirLido(fNFeRetorno->LerXml(), "retEnviNFe");
        versao = fNFeRetorno->versao;
        TpAmb = fNFeRetorno->tpAmb;
        verAplic = fNFeRetorno->verAplic;
        cStat = fNFeRetorno->cStat;
        xMotivo = fNFeRetorno->xMotivo;
        dhRecbto = fNFeRetorno->infRec.dhRecbto;
        TMed = fNFeRetorno->infRec.tMed;
        cUF = fNFeRetorno->cUF;
        Msg = xMotivo;
        fRecibo = fNFeRetorno->infRec.nRec;
        return cStat == 103;
    }
    // The answer to a synchronous batch is read by the reader made for the single-document query.
    // Its root element is renamed first, whichever of the two names it came with, so that this
    // reader accepts it. The real name is kept for the error text.
    const std::string nome = LowerCase(RetWS).find("retenvinfe") != std::string::npos ? "retEnviNFe" : "retConsReciNFe";
    TRetConsSitNFe &r = *fNFeRetornoSincrono;
    r.Leitor.Arquivo = TrocarNome(RetWS, nome, "retConsSitNFe");
    ExigirLido(r.LerXml(), nome);
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    fRecibo = r.nRec;
    cUF = r.cUF;
    // The document's own status takes the place of the batch's when there is one: a batch with 104
    // and a protocol with 100 leaves cStat at 100.
    cStat = r.protNFe.cStat > 0 ? r.protNFe.cStat : r.cStat;
    xMotivo = !r.protNFe.xMotivo.empty() ? r.protNFe.xMotivo : r.xMotivo;
    Msg = xMotivo;
    ArqResp = Recibo().empty() ? "pro-lot" : "pro-rec";
    // Tests r.cStat because the member cStat may already hold the protocol's status. An answer of
    // 103 also ends here with false; Envia recognises that case by the status and the receipt.
    if (!(r.cStat == 104 && TZOVaNFeMotor::CstatProcessado(r.protNFe.cStat)))
        return false;
    Protocolo = r.protNFe.nProt;
    // The protocol is matched by access key, not by position. Its data is copied into the document
    // before AnexarProtocolo, because storing the file may depend on whether the document counts
    // as processed.
    for (size_t i = 0; i < fNotas.Count(); ++i)
        if (fNotas[i].NumID() == OnlyNumber(r.protNFe.chNFe))
        {
            TProcNFe &p = fNotas[i].NFe().procNFe;
            p.tpAmb = r.tpAmb;
            p.verAplic = r.verAplic;
            p.chNFe = r.protNFe.chNFe;
            p.dhRecbto = r.protNFe.dhRecbto;
            p.nProt = r.protNFe.nProt;
            p.digVal = r.protNFe.digVal;
            p.cStat = r.protNFe.cStat;
            p.xMotivo = r.protNFe.xMotivo;
            p.cMsg = r.protNFe.cMsg;
            p.xMsg = r.protNFe.xMsg;
            AnexarProtocolo(*FPNFe, fNotas[i], r.XMLprotNFe, VersaoServico);
            break;
        }
    return true;
}

std::string TNFeRecepcao::GerarPrefixoArquivo()
{
    // A synchronous answer that brought a receipt is filed under it; otherwise the batch number is
    // used.
    return sincrono() && !Recibo().empty() ? Recibo() : Lote();
}

std::string TNFeRecepcao::GerarMsgLog()
{
    std::string r = LinhaLog("Versão Layout", versao) + LinhaLog("Ambiente", TpAmbToStr(TpAmb)) +
                    LinhaLog("Versão Aplicativo", verAplic) + LinhaLog("Status Código", std::to_string(cStat)) +
                    LinhaLog("Status Descrição", xMotivo) + LinhaLog("UF", CodigoParaUF(cUF));
    if (sincrono())
    {
        const auto &prot = fNFeRetornoSincrono->protNFe;
        return r + LinhaLog("dhRecbto", DataLog(prot.dhRecbto)) + LinhaLog("chNFe", prot.chNFe);
    }
    return r + LinhaLog("Recibo", Recibo()) + LinhaLog("Recebimento", DataLog(dhRecbto)) +
           LinhaLog("Tempo Médio", std::to_string(TMed));
}

std::string TNFeRecepcao::GerarMsgErro(const std::exception &)
{
    return Inoperante("Retorno");
}

// ----- result and receipt queries -----------------------------------------------------------------------------------

void TNFeConsultaRecibo::Clear()
{
    TNFeWebService::Clear();
    // FStatus is left idle here; each derived class sets its own after this call and also creates
    // the answer object that TratarResposta needs.
    FLayout = LayNfeRetRecepcao;
    ArqEnv = "ped-rec";
    ArqResp = "pro-rec";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    xMsg.clear();
    cStat = cMsg = 0;
    if (FPNFe)
    {
        TpAmb = Conf().WebServices().Ambiente;
        cUF = Conf().WebServices().UFCodigo();
    }
}

void TNFeConsultaRecibo::InicializarServico()
{
    // Same order as in TNFeRecepcao: version first, then the base that saves the header, then the
    // header for this version.
    FVersaoUsada = VersaoDoLote(fNotas);
    TNFeWebService::InicializarServico();
    HeaderElement = FVersaoUsada < ve400 ? "nfeCabecMsg" : "";
}

// The result query of a batch and the receipt query call the integrator's one method.
void TNFeConsultaRecibo::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    TZOVaIntegrador *i = FPNFe->Integrador();
    i->Parametros = {"versaoDados=" + VersaoDFToStr(Conf().Geral().VersaoDF())};
    i->SetNomeMetodo("NfeRetAutorizacaoLote12", Conf().WebServices().Ambiente == taHomologacao);
}

void TNFeConsultaRecibo::DefinirURL()
{
    TpcnModeloDF modelo = Conf().Geral().ModeloDF();
    int uf = Conf().WebServices().UFCodigo();
    if (fNotas.Count())
    {
        modelo = fNotas[0].NFe().Ide.modelo == 65 ? moNFCe : moNFe;
        uf = fNotas[0].NFe().Ide.cUF;
    }
    TpAmb = Conf().WebServices().Ambiente;
    // Chosen with the same test as the send, so a batch sent to the authorisation service is
    // queried at its matching result service.
    FLayout = FPNFe->EhAutorizacao(FVersaoUsada, modelo, uf) ? LayNfeRetAutorizacao : LayNfeRetRecepcao;
    LerEndereco(modelo == moNFCe ? "NFCe" : "NFe", Autoridade(CodigoParaUF(uf)), TpAmb, LayOutToServico(FLayout),
                VersaoDFToDbl(FVersaoUsada));
}

void TNFeConsultaRecibo::DefinirServicoEAction()
{
    if (FLayout == LayNfeRetAutorizacao)
        ServicoEAction("NFeRetAutorizacao4", "nfeRetAutorizacaoLote", "NfeRetAutorizacao");
    else
    {
        Servico = FPNFe->GetNameSpaceURI() + "/wsdl/NfeRetRecepcao2";
        SoapAction = Servico;
    }
}

void TNFeConsultaRecibo::DefinirDadosMsg()
{
    TConsReciDFe c(VersaoServico, kNs, "NFe");
    c.tpAmb = TpAmb;
    // The receipt has to be set before the call; Envia passes on the one TNFeRecepcao received.
    c.nRec = Recibo();
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

bool TNFeConsultaRecibo::TratarResposta()
{
    LerResultado({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
    // fNFeRetorno must exist by now, which the Clear of the derived classes ensures.
    TRetConsReciDFe &r = *fNFeRetorno;
    r.Leitor.Arquivo = RetWS;
    ExigirLido(r.LerXML(), "retConsReciNFe");
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    cUF = r.cUF;
    xMotivo = r.xMotivo;
    Msg = xMotivo;
    cMsg = r.cMsg;
    xMsg = r.xMsg;
    // True means still processing, not success: TNFeRetRecepcao::Executar repeats the query while
    // this holds. TNFeRecibo gives the result another meaning.
    return cStat == 105;
}

std::string TNFeConsultaRecibo::GerarMsgErro(const std::exception &)
{
    return Inoperante("Retorno");
}

void TNFeRetRecepcao::Clear()
{
    // The documents of the previous answer lose the protocols it attached.
    if (fNFeRetorno)
        for (size_t k = 0; k < fNFeRetorno->ProtDFe.Count(); ++k)
            for (size_t i = 0; i < fNotas.Count(); ++i)
                if (fNotas[i].NumID() == OnlyNumber(fNFeRetorno->ProtDFe[k].chDFe))
                {
                    TProcNFe &p = fNotas[i].NFe().procNFe;
                    p.verAplic.clear();
                    p.chNFe.clear();
                    p.dhRecbto = TDateTime();
                    p.nProt.clear();
                    p.digVal.clear();
                    p.cStat = 0;
                    p.xMotivo.clear();
                    p.cMsg = 0;
                    p.xMsg.clear();
                }
    TNFeConsultaRecibo::Clear();
    FStatus = stNFeRetRecepcao;
    Protocolo.clear();
    ChaveNFe.clear();
    fNFeRetorno = std::make_unique<TRetConsReciDFe>("NFe");
}

bool TNFeRetRecepcao::Executar()
{
    FPNFe->SetStatus(stNFeRetRecepcao);
    // Puts the component back to idle on every way out, including an exception from the wait, the
    // query or the protocols.
    struct Ocioso
    {
        TZOVaNFe *n;
        ~Ocioso() { n->SetStatus(stIdle); }
    } ocioso{FPNFe};
    TWebServicesConf &ws = Conf().WebServices();
    FPNFe->Aguardar(ws.AguardarConsultaRet);
    bool processando = TNFeWebService::Executar();
    // The first query is outside the loop, so 5 attempts allow up to 6 queries. Each repetition
    // waits at least 1000, even with a smaller interval configured. When the attempts run out
    // cStat is still 105, which Envia tells apart from a refusal.
    for (int n = 0; processando && n < ws.Tentativas(); ++n)
    {
        FPNFe->Aguardar(std::max(1000u, ws.IntervaloTentativas()));
        processando = TNFeWebService::Executar();
    }
    // Each finished query sets the status to idle, so it is set again for the handling of the
    // protocols.
    FPNFe->SetStatus(stNFeRetRecepcao);
    if (cStat != 104)
        return false;
    return tratarProtocolos();
}

bool TNFeRetRecepcao::tratarProtocolos()
{
    TRetConsReciDFe &r = *fNFeRetorno;
    // Taken from the first protocol as the default text; the list of unconfirmed documents
    // replaces Msg further down, but not xMotivo.
    if (r.ProtDFe.Count())
        Msg = xMotivo = r.ProtDFe[0].xMotivo;
    for (size_t k = 0; k < r.ProtDFe.Count(); ++k)
    {
        const TProtDFeCollectionItem &prot = r.ProtDFe[k];
        for (size_t i = 0; i < fNotas.Count(); ++i)
        {
            NotaFiscal &nota = fNotas[i];
            if (nota.NumID() != OnlyNumber(prot.chDFe))
                continue;
            // With ValidarDigest on, a protocol whose digest differs from the signed document's is
            // rejected before any of its data is copied. A protocol without a digest is not
            // compared. The exception ends the loop, while documents handled earlier keep their
            // protocols.
            if (Conf().Geral().ValidarDigest && !prot.digVal.empty() && nota.NFe().signature.DigestValue != prot.digVal)
                throw EZOVaNFeException("DigestValue do documento " + nota.NumID() + " não confere.");
            TProcNFe &p = nota.NFe().procNFe;
            p.tpAmb = prot.tpAmb;
            p.verAplic = prot.verAplic;
            p.chNFe = prot.chDFe;
            p.dhRecbto = prot.dhRecbto;
            p.nProt = prot.nProt;
            p.digVal = prot.digVal;
            p.cStat = prot.cStat;
            p.xMotivo = prot.xMotivo;
            p.cMsg = prot.cMSg;
            p.xMsg = prot.xMsg;
            // The data is copied for refused documents too, so their status and reason can be
            // shown, but only a processed status builds the combined document.
            if (TZOVaNFeMotor::CstatProcessado(prot.cStat))
                AnexarProtocolo(*FPNFe, nota, prot.XMLprotDFe, VersaoServico);
            break;
        }
    }
    // A second pass over all documents, so those the answer did not mention are listed as well.
    // Each line has the form number->status-reason.
    bool algumaConfirmada = false;
    std::string naoConfirmadas;
    for (size_t i = 0; i < fNotas.Count(); ++i)
    {
        NotaFiscal &nota = fNotas[i];
        if (nota.Confirmada())
            algumaConfirmada = true;
        else
            naoConfirmadas +=
                std::to_string(nota.NFe().Ide.nNF) + "->" + std::to_string(nota.cStat()) + "-" + nota.Msg() + "\r\n";
    }
    if (!naoConfirmadas.empty())
        Msg = "Nota(s) não confirmadas:\r\n" + naoConfirmadas;
    // From here cStat is that of the first document and no longer the batch's 104, which is why
    // Executar tests the batch status before calling this method.
    if (r.ProtDFe.Count())
    {
        ChaveNFe = r.ProtDFe[0].chDFe;
        Protocolo = r.ProtDFe[0].nProt;
        cStat = r.ProtDFe[0].cStat;
    }
    // One confirmed document is enough: with one of three confirmed the result is true and Msg
    // lists the other two. Callers that need all of them must check each document.
    return algumaConfirmada;
}

std::string TNFeRetRecepcao::GerarMsgLog()
{
    return LinhaLog("Versão Layout", versao) + LinhaLog("Ambiente", TpAmbToStr(TpAmb)) +
           LinhaLog("Versão Aplicativo", verAplic) + LinhaLog("Recibo", Recibo()) +
           LinhaLog("Status Código", std::to_string(cStat)) + LinhaLog("Status Descrição", xMotivo) +
           LinhaLog("UF", CodigoParaUF(cUF)) + LinhaLog("cMsg", std::to_string(cMsg)) + LinhaLog("xMsg", xMsg);
}

void TNFeRecibo::Clear()
{
    TNFeConsultaRecibo::Clear();
    FStatus = stNFeRecibo;
    // Replaces the previous answer; the inherited TratarResposta reads into this object.
    fNFeRetorno = std::make_unique<TRetConsReciDFe>("NFe");
}

bool TNFeRecibo::TratarResposta()
{
    // The inherited result, which means still processing, is ignored on purpose; a receipt query
    // succeeds only when the batch has been processed. Protocols are not attached to documents
    // here.
    TNFeConsultaRecibo::TratarResposta();
    return cStat == 104;
}

std::string TNFeRecibo::GerarMsgLog()
{
    return LinhaLog("Versão Layout", versao) + LinhaLog("Ambiente", TpAmbToStr(TpAmb)) +
           LinhaLog("Versão Aplicativo", verAplic) + LinhaLog("Recibo", Recibo()) +
           LinhaLog("Status Código", std::to_string(cStat)) + LinhaLog("Status Descrição", xMotivo) +
           LinhaLog("UF", CodigoParaUF(cUF));
}

// ----- protocol attachment ------------------------------------------------------------------------------------------

void MontarNFeProcessada(TZOVaNFe &nfe, NotaFiscal &nota, const std::string &XMLprot, const std::string &versao)
{
    TProcNFe proc;
    // Works on a copy. The XML declaration is removed because the signed document is placed inside
    // another element, where a declaration is not allowed.
    std::string assinado = nota.XMLAssinado();
    if (assinado.rfind("<?xml", 0) == 0)
        assinado.erase(0, assinado.find("?>") + 2);
    proc.XML_NFe = assinado;
    proc.XML_prot = XMLprot;
    proc.Versao = versao;
    proc.Gerador.Opcoes.IdentarXML = nfe.Configuracoes().Geral().IdentarXML;
    // A protocol that does not make a processed document leaves the document as it was: unanswered.
    if (!proc.GerarXML())
        throw EZOVaDFeRespostaInvalida("Protocolo do documento " + nota.NumID() +
                                       " não pôde ser anexado: " + Trim(proc.Gerador.ListaDeAlertas.Text()));
    // Reached only when generation succeeded, so the document's XML is replaced in one step or not
    // at all.
    nota.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
}

void ArmazenarNFe(TZOVaNFe &nfe, NotaFiscal &nota, bool mesmoNaoProcessada)
{
    TArquivosConfNFe &a = nfe.Configuracoes().Arquivos();
    // Nothing is written when saving is off, or when only processed documents are kept and this
    // one is not; mesmoNaoProcessada lifts the second condition only.
    if (!a.Salvar || (!mesmoNaoProcessada && a.SalvarApenasNFeProcessadas && !nota.Processada()))
        return;
    // A file the document already has is rewritten under its own name and folder, so the copy the
    // user loaded also gains the protocol. If the configured name differs, the document is written
    // there as well.
    if (!nota.NomeArq.empty() && std::filesystem::exists(nota.NomeArq))
        nfe.Gravar(std::filesystem::path(nota.NomeArq).filename().string(), nota.XMLOriginal(),
                   std::filesystem::path(nota.NomeArq).parent_path().string());
    if (nota.CalcularNomeArquivoCompleto() != nota.NomeArq)
        nota.GravarXML();
}

void AnexarProtocolo(TZOVaNFe &nfe, NotaFiscal &nota, const std::string &XMLprot, const std::string &versao)
{
    // Storage comes second: if the protocol cannot be attached the exception leaves before any
    // file is touched.
    MontarNFeProcessada(nfe, nota, XMLprot, versao);
    ArmazenarNFe(nfe, nota, false);
}

// ----- the set ------------------------------------------------------------------------------------------------------

TWebServices::TWebServices(TZOVaNFe *AOwner, TNotasFiscais &notas, TEventoNFe &eventos)
    : fStatusServico(std::make_unique<TNFeStatusServico>(AOwner)),
      fEnviar(std::make_unique<TNFeRecepcao>(AOwner, notas)),
      fRetorno(std::make_unique<TNFeRetRecepcao>(AOwner, notas)), fRecibo(std::make_unique<TNFeRecibo>(AOwner, notas)),
      fConsulta(std::make_unique<TNFeConsulta>(AOwner, notas)),
      fInutilizacao(std::make_unique<TNFeInutilizacao>(AOwner)),
      fConsultaCadastro(std::make_unique<TNFeConsultaCadastro>(AOwner)),
      fEnvEvento(std::make_unique<TNFeEnvEvento>(AOwner, eventos)),
      fAdministrarCSCNFCe(std::make_unique<TAdministrarCSCNFCe>(AOwner)),
      fDistribuicaoDFe(std::make_unique<TDistribuicaoDFe>(AOwner)),
      fEnvioWebService(std::make_unique<TNFeEnvioWebService>(AOwner)), ZOVaNFe(AOwner), StatusServico(*fStatusServico),
      Enviar(*fEnviar), Retorno(*fRetorno), Recibo(*fRecibo), Consulta(*fConsulta), Inutilizacao(*fInutilizacao),
      ConsultaCadastro(*fConsultaCadastro), EnvEvento(*fEnvEvento), DistribuicaoDFe(*fDistribuicaoDFe),
      AdministrarCSCNFCe(*fAdministrarCSCNFCe), EnvioWebService(*fEnvioWebService)
{}

TWebServices::~TWebServices()
{
    // Releases the objects in this explicit order rather than in reverse order of declaration. The
    // public references such as Enviar and Retorno point into them and must not be used
    // afterwards.
    fStatusServico.reset();
    fEnviar.reset();
    fRetorno.reset();
    fRecibo.reset();
    fConsulta.reset();
    fInutilizacao.reset();
    fConsultaCadastro.reset();
    fEnvEvento.reset();
    fAdministrarCSCNFCe.reset();
    fDistribuicaoDFe.reset();
    fEnvioWebService.reset();
}

bool TWebServices::Inutiliza(const std::string &ACNPJ, const std::string &AJustificativa, int Ano, int Modelo,
                             int Serie, int NumeroInicial, int NumeroFinal)
{
    // Punctuation is dropped but letters are kept in upper case, so "12.345-a" becomes "12345A"
    // before the check.
    const std::string doc = UpperCase(OnlyAlphaNum(ACNPJ));
    if (!pcn::ValidarCNPJouCPF(doc))
        ZOVaNFe->GerarException("CNPJ: " + doc + ", inválido.");
    Inutilizacao.CNPJ = doc;
    Inutilizacao.Modelo = Modelo;
    Inutilizacao.Serie = Serie;
    Inutilizacao.Ano = Ano;
    Inutilizacao.NumeroInicial = NumeroInicial;
    Inutilizacao.NumeroFinal = NumeroFinal;
    Inutilizacao.setJustificativa(AJustificativa);
    if (!Inutilizacao.Executar())
        ZOVaNFe->GerarException(Inutilizacao.Msg);
    return true;
}

bool TWebServices::Envia(const std::string &ALote, bool ASincrono, bool AZipado)
{
    // Both objects are cleared before the new values are set. Clearing Retorno also takes the
    // protocols of its previous answer off the documents, so an old result cannot be mistaken for
    // that of this batch.
    Enviar.Clear();
    Retorno.Clear();
    Enviar.setLote(ALote);
    Enviar.Sincrono = ASincrono;
    Enviar.Zipado = AZipado;
    // A synchronous batch the authority took as asynchronous (103 with a receipt) was accepted: its result is
    // queried, never reported as a refusal.
    const bool aceitoAssincrono = [&] {
        const bool ok = Enviar.Executar();
        // Executar reports false for a synchronous batch answered with 103, so status and receipt
        // are checked here as well.
        return ok || (ASincrono && Enviar.cStat == 103 && !Enviar.Recibo().empty());
    }();
    if (!aceitoAssincrono)
        ZOVaNFe->GerarException(Enviar.Msg);
    // A synchronous answer that is already final ends here. A batch left with 103 and a receipt
    // goes on to the query, as does every asynchronous one.
    if (ASincrono && (Enviar.Recibo().empty() || Enviar.cStat != 103))
        return true;
    Retorno.setRecibo(Enviar.Recibo());
    if (!Retorno.Executar())
    {
        // 105 remains only when all attempts were used up. It gets its own exception type so that
        // a caller can keep the receipt and ask again instead of sending the batch a second time.
        if (Retorno.cStat == 105)
        {
            // Not refused: still in the authority's hands. The receipt stays for a later query.
            bool tratado = false;
            const std::string msg = "Lote ainda em processamento na SEFAZ. Recibo: " + Retorno.Recibo() +
                                    ". Consulte o recibo novamente mais tarde.";
            ZOVaNFe->FazerLog("ERRO: " + msg, tratado);
            throw EZOVaNFeLoteEmProcessamento(msg);
        }
        ZOVaNFe->GerarException(Retorno.Msg);
    }
    return true;
}
