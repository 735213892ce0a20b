// ZOVaNFeWebServicesDistribuicao.cpp - distribution, CSC administration and generic send.
#include "fiscal/nfe/ZOVaNFeWebServicesDistribuicao.h"

#include <cstdio>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnProcNFe.h"

namespace
{
// Runs three SOAP services on top of TNFeWebService: the download of distributed documents, the
// upkeep of the NFC-e CSC codes and the sending of a caller's own XML. The classes fill in hooks
// that build the request in DadosMsg and then cut RetWS out of the raw answer and interpret it.
// The hooks talk to each other through members of the base, so a later step relies on what an
// earlier one left there. Distribution also names and files the documents it receives, while the
// CSC service swaps masked text into those shared members for as long as a copy is being saved.
const std::string kNs = std::string("xmlns=\"") + NAME_SPACE_NFE + "\"";

// Exactly `n` digits, or nothing.
std::string SoDigitos(const std::string &s, size_t n)
{
    // The length is tested after the other characters are dropped, so "ID" followed by 52 digits
    // passes for n = 52, while a key of 43 digits gives "". Callers read "" as "leave this
    // document unnamed".
    const std::string d = OnlyNumber(s);
    return d.size() == n ? d : std::string();
}
} // namespace

using namespace nfews;

std::string MascararCSC(const std::string &xml)
{
    // Works on a copy, so the caller's text keeps its real codes.
    std::string r = xml;
    // The search resumes at p + 1, just past the start of the tag handled. That position stays
    // valid even when the replacement below changes the length of the text.
    for (size_t p = r.find("<codigoCsc>"); p != std::string::npos; p = r.find("<codigoCsc>", p + 1))
    {
        // The opening tag is 11 characters long, so ini is the first character of the value and
        // fim the one after its last.
        const size_t ini = p + 11, fim = r.find("</codigoCsc>", ini);
        if (fim == std::string::npos)
            break;
        // One asterisk per character as CountChars counts them, not per byte: the mask can be
        // shorter than the bytes it replaces.
        r.replace(ini, fim - ini, std::string(CountChars(r.substr(ini, fim - ini)), '*'));
    }
    return r;
}

// ----- distribution -------------------------------------------------------------------------------------------------

void TDistribuicaoDFe::Clear()
{
    // Resets the results but not the request fields (cUFAutor, CNPJCPF, ultNSU, NSU, chNFe), which
    // keep their values from one call to the next. The element names are set after the base calls
    // so that these values are the ones that stand.
    TNFeWebService::Clear();
    Identificar(stDistDFeInt, LayDistDFeInt, "con-dist-dfe", "dist-dfe");
    BodyElement = "nfeDistDFeInteresse";
    HeaderElement.clear();
    fRet = std::make_unique<TRetDistDFeInt>("NFe");
    fListaArqs.Clear();
    fNomeArq.clear();
}

void TDistribuicaoDFe::DefinirURL()
{
    // Always the national environment, whatever the state and emission form.
    LerEndereco(ModeloDFe(chNFe) == moNFCe ? "NFCe" : "NFe", "AN", Conf().WebServices().Ambiente, "NFeDistribuicaoDFe",
                VersaoDFToDbl(Conf().Geral().VersaoDF()));
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    // SoapAction is built from Servico, so the two assignments must stay in this order.
    Servico = FPNFe->GetNameSpaceURI() + "/wsdl/NFeDistribuicaoDFe";
    SoapAction = Servico + "/nfeDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    // ultNSU, NSU and chNFe are all handed over as the caller left them, apart from trimming; no
    // choice between the three kinds of query is made here. The generator's options are adjusted
    // before GerarXML because they shape the text it writes.
    TDistDFeInt d(VersaoServico, kNs, "nfeDadosMsg", "consChNFe", "chNFe", true);
    d.tpAmb = Conf().WebServices().Ambiente;
    d.cUFAutor = cUFAutor;
    d.CNPJCPF = CNPJCPF;
    d.ultNSU = Trim(ultNSU);
    d.NSU = Trim(NSU);
    d.Chave = Trim(chNFe);
    AjustarOpcoes(d.Gerador.Opcoes);
    d.GerarXML();
    DadosMsg = d.Gerador.ArquivoFormatoXML;
}

// Chooses the folder by the kind of document. The date is the current one unless EmissaoPathNFe
// asks for the document's own; then the first non-null of the issue date, the summary event's date
// and the full event's date is used, and the last is taken even when null. An unknown schema gives
// "", but TratarResposta skips such items before calling this.
std::string TDistribuicaoDFe::pasta(const TdocZipCollectionItem &item)
{
    TArquivosConfNFe &a = Conf().Arquivos();
    TDateTime data = FPNFe->Agora();
    if (a.EmissaoPathNFe)
        data = !item.resDFe.dhEmi.isNull()         ? item.resDFe.dhEmi
               : !item.resEvento.dhEvento.isNull() ? item.resEvento.dhEvento
                                                   : item.procEvento.dhEvento;
    switch (item.schema)
    {
    case schresNFe:
    case schprocNFe: return a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
    case schresEvento:
        return a.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                       item.resDFe.IE, data);
    case schprocEventoNFe:
        return a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                       item.resDFe.IE, data);
    default: return {};
    }
}

// The reader raises on a document or value it cannot read; either way the answer is refused whole, before any
// document is named or stored, and the caller is left no half-read list.
void TDistribuicaoDFe::lerResposta()
{
    // Relies on fRet being new, as Clear and TratarResposta leave it, since nothing is emptied
    // here before reading.
    fRet->Leitor.Arquivo = RetWS;
    bool lido = false;
    try
    {
        lido = fRet->LerXml();
    }
    catch (const std::exception &e)
    {
        // The half-filled object is replaced before the throw, so whoever catches the exception
        // finds an empty answer. The plain false result below is handled in the same order:
        // replace first, then let ExigirLido raise.
        fRet = std::make_unique<TRetDistDFeInt>("NFe");
        throw EZOVaDFeRespostaInvalida(e.what());
    }
    if (!lido)
        fRet = std::make_unique<TRetDistDFeInt>("NFe");
    ExigirLido(lido, "retDistDFeInt");
}

bool TDistribuicaoDFe::TratarResposta()
{
    // The names are the alternative elements that may wrap the result. This must come first,
    // because lerResposta reads from RetWS.
    LerResultado({"nfeDistDFeInteresseResult", "nfeResultMsg"});
    lerResposta();
    for (size_t i = 0; i < fRet->docZip.Count(); ++i)
    {
        TdocZipCollectionItem &item = fRet->docZip[i];
        // Cleared for each item so that a name never carries over to the next document. After the
        // loop NomeArq() therefore speaks of the last item alone, while ListaArqs() gathers the
        // names until Clear.
        fNomeArq.clear();
        if (item.XML.empty())
            continue;
        switch (item.schema)
        {
        case schresNFe:
            if (const std::string k = SoDigitos(item.resDFe.chDFe, 44); !k.empty())
                fNomeArq = k + "-resNFe.xml";
            break;
        case schresEvento:
        {
            const std::string seq = IntToStrZero(item.resEvento.nSeqEvento, 2);
            const std::string id =
                SoDigitos(TpEventoToStr(item.resEvento.tpEvento), 6) + SoDigitos(item.resEvento.chDFe, 44) + seq;
            // 6 digits of type, 44 of key and 2 of sequence make 52. If the key is malformed its
            // part is empty and the length falls to 8, so the event gets no name.
            if (id.size() == 52)
                fNomeArq = id + "-resEventoNFe.xml";
            break;
        }
        case schprocNFe:
            if (const std::string k = SoDigitos(item.resDFe.chDFe, 44); !k.empty())
                fNomeArq = k + "-nfe.xml";
            break;
        case schprocEventoNFe:
            if (const std::string id = SoDigitos(item.procEvento.Id, 52); !id.empty())
                fNomeArq = id + "-procEventoNFe.xml";
            break;
        default: break;
        }
        // An item without a name is neither listed nor stored, but it does not stop the others.
        if (fNomeArq.empty())
            continue;
        item.NomeArq = fNomeArq;
        fListaArqs.Add(fNomeArq);
        const std::string dir = pasta(item);
        const bool evento = item.schema == schresEvento || item.schema == schprocEventoNFe;
        // Salvar governs all kinds; events need SalvarEvento as well. The name has already been
        // listed, so ListaArqs() can hold names of documents that were not written.
        if (Conf().Arquivos().Salvar && (!evento || Conf().Arquivos().SalvarEvento))
            FPNFe->Gravar(fNomeArq, item.XML, dir);
    }
    // lerResposta needs a fresh object, so the old one is dropped here. References into the
    // earlier answer die with it: take retDistDFeInt() after processing, not before.
    fRet = std::make_unique<TRetDistDFeInt>("NFe");
    lerResposta();
    Msg = fRet->xMotivo;
    // Any other status reports failure, although documents found in the answer have been stored by
    // then.
    return fRet->cStat == 137 || fRet->cStat == 138;
}

std::string TDistribuicaoDFe::GerarMsgLog()
{
    const TRetDistDFeInt &r = *fRet;
    return LinhaLog("Versão Layout", r.versao) + LinhaLog("Ambiente", TpAmbToStr(r.tpAmb)) +
           LinhaLog("Versão Aplicativo", r.verAplic) + LinhaLog("Status Código", std::to_string(r.cStat)) +
           LinhaLog("Status Descrição", r.xMotivo) + LinhaLog("Resposta", DataLog(r.dhResp)) +
           LinhaLog("Último NSU", r.ultNSU) + LinhaLog("Máximo NSU", r.maxNSU);
}

std::string TDistribuicaoDFe::GerarMsgErro(const std::exception &)
{
    return Inoperante("Distribuição de DFe");
}

// ----- CSC administration -------------------------------------------------------------------------------------------

void TAdministrarCSCNFCe::Clear()
{
    // The request fields RaizCNPJ, indOP, idCsc and codigoCsc survive this. The class has no
    // DefinirURL of its own, so the address comes from the base.
    TNFeWebService::Clear();
    Identificar(stAdmCSCNFCe, LayAdministrarCSCNFCe, "ped-csc", "csc");
    fRet = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::DefinirServicoEAction()
{
    Servico = FPNFe->GetNameSpaceURI() + "/wsdl/CscNFCe";
    SoapAction = Servico + "/admCscNFCe";
}

void TAdministrarCSCNFCe::DefinirDadosMsg()
{
    TAdmCSCNFCe a;
    // The code and its id are passed on for every operation; indOP is not examined here.
    a.tpAmb = Conf().WebServices().Ambiente;
    a.raizCNPJ = RaizCNPJ;
    a.indOP = indOP;
    a.idCsc = idCsc;
    a.codigoCsc = codigoCsc;
    a.Versao = VersaoServico;
    AjustarOpcoes(a.Gerador.Opcoes);
    a.GerarXML();
    DadosMsg = a.Gerador.ArquivoFormatoXML;
}

bool TAdministrarCSCNFCe::TratarResposta()
{
    LerResultado({"cscNFCeResult", "nfeResultMsg"});
    fRet->Leitor.Arquivo = RetWS;
    // No code read before the failure is left for the caller to take as in force.
    const bool lido = fRet->LerXml();
    // ExigirLido raises on a failed reading, so the empty object has to be in place before it
    // runs.
    if (!lido)
        fRet = std::make_unique<TRetAdmCSCNFCe>();
    ExigirLido(lido, "retAdmCscNFCe");
    Msg = fRet->xMotivo;
    // Both ends count: 150 and 153 succeed, 149 and 154 do not.
    return fRet->cStat >= 150 && fRet->cStat <= 153;
}

void TAdministrarCSCNFCe::SalvarEnvio()
{
    // The true texts are kept aside, the members are masked for the base to save, and the true
    // ones are put back afterwards. Without that last step the rest of the call would work with
    // asterisks in place of the code.
    const std::string dados = DadosMsg, envelope = EnvelopeSoap;
    DadosMsg = MascararCSC(dados);
    EnvelopeSoap = MascararCSC(envelope);
    // The destructor restores the members when the method ends, also when the base's saving
    // throws. The guard must therefore be declared before the base call.
    struct Restaurar
    {
        TAdministrarCSCNFCe *s;
        std::string d, e;
        ~Restaurar()
        {
            s->DadosMsg = d;
            s->EnvelopeSoap = e;
        }
    } restaurar{this, dados, envelope};
    TNFeWebService::SalvarEnvio();
}

void TAdministrarCSCNFCe::SalvarResposta()
{
    // Same exchange as in SalvarEnvio, for both forms of the answer: the extracted RetWS and the
    // raw RetornoWS. Once it returns, the caller can still read the real codes.
    const std::string ret = RetWS, retorno = RetornoWS;
    RetWS = MascararCSC(ret);
    RetornoWS = MascararCSC(retorno);
    struct Restaurar
    {
        TAdministrarCSCNFCe *s;
        std::string r, w;
        ~Restaurar()
        {
            s->RetWS = r;
            s->RetornoWS = w;
        }
    } restaurar{this, ret, retorno};
    TNFeWebService::SalvarResposta();
}

std::string TAdministrarCSCNFCe::GerarMsgLog()
{
    return LinhaLog("Versão Layout", fRet->versao) + LinhaLog("Ambiente", TpAmbToStr(fRet->tpAmb)) +
           LinhaLog("Status Código", std::to_string(fRet->cStat)) + LinhaLog("Status Descrição", fRet->xMotivo);
}

std::string TAdministrarCSCNFCe::GerarMsgErro(const std::exception &)
{
    return Inoperante("Administrar CSC da NFC-e");
}

// ----- generic send -------------------------------------------------------------------------------------------------

void TNFeEnvioWebService::Clear()
{
    // XMLEnvio, URLEnvio and SoapActionEnvio belong to the caller and are left untouched.
    TNFeWebService::Clear();
    FStatus = stEnvioWebService;
    ArqEnv.clear();
    ArqResp.clear();
    fVersao.clear();
}

void TNFeEnvioWebService::DefinirURL()
{
    URL = URLEnvio;
}

void TNFeEnvioWebService::DefinirServicoEAction()
{
    // The caller's action serves as the service name too, and so it is what GerarMsgErro shows.
    SoapAction = SoapActionEnvio;
    Servico = SoapActionEnvio;
}

void TNFeEnvioWebService::DefinirDadosMsg()
{
    // The version is read from the XML itself, because GerarVersaoDadosSoap writes it into the
    // SOAP text. The message goes out exactly as given: it is neither signed nor validated here.
    TLeitor l;
    l.Grupo = XMLEnvio;
    fVersao = l.rAtributo("versao").texto();
    DadosMsg = XMLEnvio;
}

bool TNFeEnvioWebService::TratarResposta()
{
    // The body's element as the parsed tree writes it; an answer that does not parse raises, as no answer.
    RetWS = DFeResposta::ConteudoDoResultado(RetornoWS, {"Body"});
    VerificarSemResposta();
    // The status inside the answer is not looked at, so true means only that something came back.
    // The caller must judge RetWS.
    return true;
}

std::string TNFeEnvioWebService::GerarMsgErro(const std::exception &)
{
    return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}
