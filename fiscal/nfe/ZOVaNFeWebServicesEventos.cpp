// ZOVaNFeWebServicesEventos.cpp - situation query, voiding, registry query and event batch.
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"

#include <cstdio>
#include <filesystem>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/common/ZOVaIntegrador.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnNFe.h"

namespace
{
// Carries out four services on top of TNFeWebService: querying a document's situation, voiding a
// range of numbers, querying the taxpayer registry and sending a batch of events. In each,
// DefinirURL settles values such as the version, environment or state that the later steps use,
// DefinirDadosMsg writes the request, and TratarResposta refuses an unreadable answer before
// copying its fields. The situation query can also update the loaded document and store its
// events. The event batch signs its events one by one and afterwards joins each accepted one with
// its answer. Elements are cut out of the texts by plain string search, which keeps their
// characters exactly as sent or received.
const std::string kNs = std::string("xmlns=\"") + NAME_SPACE_NFE + "\"";
// Put in front of documents assembled here by joining strings, which have no generator to write
// it.
const char *const kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The n-th (from 1) element `tag`, whole, or "".
std::string Grupo(const std::string &texto, const std::string &tag, int n = 1)
{
    // p marks where the search for the next occurrence starts. Each pass finds one whole element,
    // and only the n-th is returned; if fewer exist the result is "", which callers use to end
    // their loops.
    size_t p = 0;
    for (int i = 0; i < n; ++i)
    {
        size_t a = std::string::npos;
        for (size_t q = texto.find("<" + tag, p); q != std::string::npos; q = texto.find("<" + tag, q + 1))
        {
            // The character after the name decides whether it is the whole name: searching for
            // "evento" accepts "<evento>" and "<evento versao" but passes over "<eventos>". At the
            // very end of the text '\0' stands in, which never matches.
            const char c = q + tag.size() + 1 < texto.size() ? texto[q + tag.size() + 1] : '\0';
            if (c == '>' || c == ' ' || c == '/')
            {
                a = q;
                break;
            }
        }
        if (a == std::string::npos)
            return {};
        // Takes the nearest closing tag without balancing, so an element must not contain another
        // of the same name.
        const size_t f = texto.find("</" + tag + ">", a);
        if (f == std::string::npos)
            return {};
        // The closing tag is the name plus 3 characters, "</" and ">". For "infEvento" that is 12,
        // so the piece ends at f + 12.
        if (i + 1 == n)
            return texto.substr(a, f + tag.size() + 3 - a);
        p = f + tag.size() + 3;
    }
    return {};
}

// The content of an element (between its opening and closing marks).
std::string Conteudo(const std::string &grupo)
{
    // Cuts from the first '>' to the last "</", so "<a x="1"><b>2</b></a>" gives "<b>2</b>". An
    // empty text, or one lacking either mark, gives "", which lets callers pass on the result of
    // Grupo unchecked.
    const size_t a = grupo.find('>');
    const size_t f = grupo.rfind("</");
    return a == std::string::npos || f == std::string::npos || f < a ? std::string() : grupo.substr(a + 1, f - a - 1);
}

} // namespace

using namespace nfews;

// ----- situation query ----------------------------------------------------------------------------------------------

void TNFeConsulta::Clear()
{
    // Drops the previous answer but not fChave, so the same key can be queried again.
    TNFeWebService::Clear();
    Identificar(stNFeConsulta, LayNfeConsulta, "ped-sit", "sit");
    Protocolo.clear();
    DhRecbto = TDateTime();
    XMotivo.clear();
    versao.clear();
    verAplic.clear();
    cStat = 0;
    RetNFeDFe.clear();
    protNFe = TProcNFe();
    retCancNFe = TRetCancNFe();
    procEventoNFe.Clear();
    // FPNFe may be null here, and the configuration is reached only when it is set. DefinirURL
    // chooses the environment again before the query.
    if (FPNFe)
        TpAmb = Conf().WebServices().Ambiente;
}

void TNFeConsulta::setNFeChave(const std::string &chave)
{
    // Setting the stored key again returns early, without validating it.
    if (chave == fChave)
        return;
    const std::string d = OnlyNumber(chave);
    // Validation runs on the digits alone, so a key written with separators is accepted and stored
    // without them. On a refusal the former key stays in place.
    if (!ValidarChave(d))
        throw EZOVaNFeException("Chave \"" + chave + "\" inválida.");
    fChave = d;
}

void TNFeConsulta::DefinirURL()
{
    // The state and the model come from the key, not from the configuration, so a document from
    // another state is asked of its own authority. A key beginning with "35" gives cUF = 35.
    const TpcnModeloDF modelo = ModeloDFe(fChave);
    cUF = StrToIntDef(fChave.substr(0, 2), 0);
    // A loaded document overrides the configured environment; the first one speaks for all.
    TpAmb = fNotas.Count() ? fNotas[0].NFe().Ide.tpAmb : Conf().WebServices().Ambiente;
    LerEndereco(modelo == moNFCe ? "NFCe" : "NFe", Autoridade(CodigoParaUF(cUF)), TpAmb, LayOutToServico(FLayout),
                VersaoDFToDbl(Conf().Geral().VersaoDF()));
    FVersaoUsada = Conf().Geral().VersaoDF();
}

void TNFeConsulta::DefinirServicoEAction()
{
    // Needs cUF and FVersaoUsada, so DefinirURL must have run. The older service name is used only
    // if all four conditions hold; a contingency form of emission, for instance, already leads to
    // NfeConsulta2.
    const bool bahia =
        cUF == 29 && ModeloDFe(fChave) == moNFe && FVersaoUsada == ve310 && Conf().Geral().FormaEmissao == teNormal;
    ServicoEAction("NFeConsultaProtocolo4", "nfeConsultaNF", bahia ? "NfeConsulta" : "NfeConsulta2");
}

void TNFeConsulta::DefinirDadosMsg()
{
    TConsSitNFe c;
    // The environment settled by DefinirURL, so that the message agrees with the address it is
    // sent to.
    c.tpAmb = TpAmb;
    c.chNFe = fChave;
    c.Versao = VersaoServico;
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

bool TNFeConsulta::TratarResposta()
{
    LerResultado({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    TRetConsSitNFe r;
    r.Leitor.Arquivo = RetWS;
    // Acting on the part read could take a document for authorised or cancelled on a guess.
    ExigirLido(r.LerXml(), "retConsSitNFe");
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    XMotivo = r.xMotivo;
    cUF = r.cUF;
    Msg = XMotivo;
    // Three sources can supply Protocolo, DhRecbto and Msg, and later ones overwrite earlier ones.
    // A cancellation event wins over everything; failing that, protNFe is used if it has a number;
    // the values set here last only when neither applies.
    if (r.retCancNFe.cStat > 0)
    {
        retCancNFe = r.retCancNFe;
        Protocolo = r.retCancNFe.nProt;
        DhRecbto = r.retCancNFe.dhRecbto;
        Msg = r.xMotivo;
    }
    protNFe = r.protNFe;
    bool cancelamento = false;
    if (r.procEventoNFe.Count())
    {
        procEventoNFe = r.procEventoNFe;
        for (size_t i = 0; i < r.procEventoNFe.Count(); ++i)
        {
            auto &ret = r.procEventoNFe[i].RetEventoNFe.retEvento;
            // All events are visited without stopping, so with several cancellations the last one
            // in the answer supplies the protocol.
            for (size_t j = 0; j < ret.Count(); ++j)
            {
                const TRetInfEvento &e = ret[j].RetInfEvento;
                if (e.tpEvento == teCancelamento || e.tpEvento == teCancSubst)
                {
                    Protocolo = e.nProt;
                    DhRecbto = e.dhRegEvento;
                    Msg = e.xMotivo;
                    cancelamento = true;
                }
            }
        }
    }
    // Skipped after a cancellation event: the authorisation's number would otherwise hide the
    // cancellation's.
    if (!cancelamento && !r.protNFe.nProt.empty())
    {
        Protocolo = r.protNFe.nProt;
        DhRecbto = r.protNFe.dhRecbto;
        Msg = r.protNFe.xMotivo;
    }

    // Success depends on the answer's overall status, not on the one inside protNFe.
    const bool resultado = TZOVaNFeMotor::CstatProcessado(cStat) || TZOVaNFeMotor::CstatCancelada(cStat);
    const size_t pEventos = RetWS.find("<procEventoNFe");
    const size_t fim = RetWS.find("</retConsSitNFe");
    // Takes the text from the first event up to the closing tag of the answer, or to the end when
    // that tag is not found. The raw characters are kept because stored events are built from
    // them.
    const std::string eventos = pEventos != std::string::npos
                                    ? RetWS.substr(pEventos, (fim == std::string::npos ? RetWS.size() : fim) - pEventos)
                                    : std::string();
    // Leaves before any loaded document is changed, though the status fields above are already
    // filled for the caller.
    if (!resultado)
        return false;

    NotaFiscal *nota = nullptr;
    for (size_t i = 0; i < fNotas.Count() && !nota; ++i)
        if (fNotas[i].NumID() == fChave)
            nota = &fNotas[i];
    // The query still succeeds without a matching document. Its events are stored here only when
    // no documents are loaded at all; if some are loaded and none has this key, nothing is
    // written.
    if (!nota)
    {
        if (fNotas.Count() == 0 && ExtrairEventos && Conf().Arquivos().Salvar && !eventos.empty())
            salvarEventos(eventos, r.versao);
        return true;
    }

    const bool cancelada = TZOVaNFeMotor::CstatCancelada(cStat);
    // The document is updated if the answer brought a protocol. A cancelled one is held back
    // unless AtualizarXMLCancelado is set, but a protNFe with a processed status turns the update
    // on again. So a cancelled document whose protNFe is processed is still updated with the
    // option off, through the second branch below.
    bool atualizar = !r.XMLprotNFe.empty();
    if (cancelada && !Conf().Geral().AtualizarXMLCancelado)
        atualizar = false;
    if (!atualizar && TZOVaNFeMotor::CstatProcessado(r.protNFe.cStat))
        atualizar = true;
    // Compared only when the answer carries a digest. The exception comes before procNFe is
    // touched, so a document that differs from the authority's keeps its former protocol.
    if (Conf().Geral().ValidarDigest && !r.protNFe.digVal.empty() &&
        LowerCase(nota->NFe().signature.DigestValue) != LowerCase(r.protNFe.digVal))
        throw EZOVaNFeException("DigestValue do documento " + nota->NumID() + " não confere.");
    TProcNFe &p = nota->NFe().procNFe;
    // The overall status is recorded even when nothing else is updated. In the protNFe branch it
    // is then replaced by the protocol's own status.
    p.cStat = cStat;
    if (atualizar)
    {
        // Here the document takes on the cancellation: date and number come from the values chosen
        // above, status and reason from the answer as a whole. The XML is then generated again.
        if (cancelada && Conf().Geral().AtualizarXMLCancelado)
        {
            p.tpAmb = r.tpAmb;
            p.verAplic = r.verAplic;
            p.chNFe = r.chNfe;
            p.dhRecbto = DhRecbto;
            p.nProt = Protocolo;
            p.digVal = r.protNFe.digVal;
            p.cStat = cStat;
            p.xMotivo = XMotivo;
            p.Versao = r.protNFe.Versao;
            nota->GerarXML();
        }
        else
        {
            // Here the document takes on protNFe unchanged, and the protocol's original text goes
            // to MontarNFeProcessada to be joined to it.
            p.tpAmb = r.protNFe.tpAmb;
            p.verAplic = r.protNFe.verAplic;
            p.chNFe = r.protNFe.chNFe;
            p.dhRecbto = r.protNFe.dhRecbto;
            p.nProt = r.protNFe.nProt;
            p.digVal = r.protNFe.digVal;
            p.cStat = r.protNFe.cStat;
            p.xMotivo = r.protNFe.xMotivo;
            p.Versao = r.protNFe.Versao;
            p.cMsg = r.protNFe.cMsg;
            p.xMsg = r.protNFe.xMsg;
            // A protocol without a version falls back on the service's.
            MontarNFeProcessada(*FPNFe, *nota, r.XMLprotNFe, p.Versao.empty() ? VersaoServico : p.Versao);
        }
    }
    // Emptied first, so that a query without events does not leave the text of an earlier one. It
    // is built after the update, from XMLOriginal as it stands by then; if that holds no nfeProc,
    // the procNFe part is left empty.
    RetNFeDFe.clear();
    if (!eventos.empty())
        RetNFeDFe = std::string(kDeclaracao) + "<NFeDFe><procNFe versao=\"" + r.versao + "\">" +
                    Conteudo(Grupo(nota->XMLOriginal(), "nfeProc")) + "</procNFe><procEventoNFe versao=\"" + r.versao +
                    "\">" + eventos + "</procEventoNFe></NFeDFe>";
    // Files are written only for a document that was updated, so its events are not stored either
    // when the update was held back.
    if (Conf().Arquivos().Salvar && atualizar)
    {
        TNFe &n = nota->NFe();
        // A null date is passed when folders do not follow the issue date, leaving that choice to
        // GetPathNFe.
        const std::string pasta = Conf().Arquivos().GetPathNFe(
            Conf().Arquivos().EmissaoPathNFe ? n.Ide.dEmi : TDateTime(), n.Emit.CNPJCPF, n.Emit.IE, n.Ide.modelo);
        if (!RetNFeDFe.empty())
            FPNFe->Gravar(fChave + "-NFeDFe.xml", RetNFeDFe, pasta);
        ArmazenarNFe(*FPNFe, *nota, true);
        if (ExtrairEventos && !eventos.empty())
            salvarEventos(eventos, r.versao);
    }
    return true;
}

void TNFeConsulta::salvarEventos(const std::string &eventos, const std::string &versaoResposta)
{
    // Has no count to go by: it asks for the 1st, 2nd, 3rd event and so on until Grupo returns "".
    for (int i = 1;; ++i)
    {
        const std::string peca = Grupo(eventos, "procEventoNFe", i);
        if (peca.empty())
            break;
        // The outer tag is written anew, since a piece cut from the answer may rely on a namespace
        // declared further out. The content itself is copied unchanged.
        const std::string xml =
            "<procEventoNFe versao=\"" + versaoResposta + "\" " + kNs + ">" + Conteudo(peca) + "</procEventoNFe>";
        // The event's id: its code, key and sequence, 52 digits; nothing else becomes part of a file name.
        std::string nome;
        const size_t id = peca.find("Id=\"ID");
        // The mark Id="ID is 6 characters long, so the digits start at id + 6.
        if (id != std::string::npos)
            nome = peca.substr(id + 6, 52);
        // A missing, cut short or non-numeric id is replaced by the current time, so the event is
        // still stored.
        if (nome.size() != 52 || !StrIsNumber(nome))
            nome = FormatDateTime("yyyymmddhhnnss", Now());
        bool ok = false;
        const size_t t = peca.find("<tpEvento>");
        // The opening tag takes 10 characters and the code the next 6. Without the tag the type is
        // teNaoMapeado; the ok flag is not consulted, so the returned type is used either way.
        const TpcnTpEvento tipo =
            t == std::string::npos ? teNaoMapeado : StrToTpEventoNFe(ok, Trim(peca.substr(t + 10, 6)));
        const size_t c = peca.find("<CNPJ>");
        // An event whose author has no CNPJ element gives "", and the folder is then chosen
        // without it.
        const std::string cnpj = c == std::string::npos ? std::string() : peca.substr(c + 6, 14);
        FPNFe->Gravar(nome + "-procEventoNFe.xml", xml, Conf().Arquivos().GetPathEvento(tipo, cnpj));
    }
}

std::string TNFeConsulta::GerarMsgLog()
{
    return LinhaLog("Versão Layout", versao) + LinhaLog("Identificador", fChave) +
           LinhaLog("Ambiente", TpAmbToStr(TpAmb)) + LinhaLog("Versão Aplicativo", verAplic) +
           LinhaLog("Status Código", std::to_string(cStat)) + LinhaLog("Status Descrição", XMotivo) +
           LinhaLog("UF", CodigoParaUF(cUF)) + LinhaLog("Chave Acesso", fChave) +
           LinhaLog("Recebimento", DataLog(DhRecbto)) + LinhaLog("Protocolo", Protocolo) +
           LinhaLog("Digest Value", protNFe.digVal);
}

std::string TNFeConsulta::GerarMsgErro(const std::exception &)
{
    return Inoperante("Consulta Situação");
}

// ----- voiding ------------------------------------------------------------------------------------------------------

void TNFeInutilizacao::Clear()
{
    // Clears the answer's fields; the stored justification is not reset here.
    TNFeWebService::Clear();
    Identificar(stNFeInutilizacao, LayNfeInutilizacao, "ped-inu", "inu");
    Protocolo.clear();
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    cStat = 0;
    dhRecbto = TDateTime();
    XML_ProcInutNFe.clear();
    NomeArquivo.clear();
    // The configuration is reached through FPNFe, hence the test before using it.
    if (FPNFe)
    {
        TpAmb = Conf().WebServices().Ambiente;
        cUF = Conf().WebServices().UFCodigo();
    }
}

void TNFeInutilizacao::setJustificativa(const std::string &j)
{
    // Surrounding blanks do not count towards the minimum. A refused text raises and leaves the
    // former justification in place.
    const std::string t = Trim(j);
    if (t.empty())
        throw EZOVaNFeException("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica");
    // CountChars is used rather than the size in bytes, because an accented letter takes two bytes
    // in UTF-8 and would count double: 14 letters with one accent are 15 bytes but still too
    // short.
    if (CountChars(t) < 15)
        throw EZOVaNFeException("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no "
                                "minimo 15 caracteres");
    fJustificativa = t;
}

void TNFeInutilizacao::DefinirURL()
{
    // Checked before the address is looked up, so an unknown model ends the call before a message
    // is built. Past this point, anything that is not 65 is 55.
    if (Modelo != 55 && Modelo != 65)
        throw EZOVaNFeException("Modelo Inválido: " + std::to_string(Modelo));
    FVersaoUsada = Conf().Geral().VersaoDF();
    LerEndereco(Modelo == 65 ? "NFCe" : "NFe", Conf().WebServices().UF(), Conf().WebServices().Ambiente,
                LayOutToServico(FLayout), VersaoDFToDbl(Conf().Geral().VersaoDF()));
}

void TNFeInutilizacao::DefinirServicoEAction()
{
    // Like the test in the situation query, but the state comes from the configuration, as there
    // is no key to read it from. FVersaoUsada must have been set by DefinirURL.
    const bool bahia = Conf().WebServices().UFCodigo() == 29 && Modelo == 55 && FVersaoUsada == ve310 &&
                       Conf().Geral().FormaEmissao == teNormal;
    if (bahia)
        ServicoEAction("", "", "NfeInutilizacao", "/NfeInutilizacao", true);
    else
        ServicoEAction("NFeInutilizacao4", "nfeInutilizacaoNF", "NfeInutilizacao2");
}

void TNFeInutilizacao::DefinirDadosMsg()
{
    TinutNFe i;
    i.tpAmb = Conf().WebServices().Ambiente;
    i.cUF = Conf().WebServices().UFCodigo();
    i.ano = Ano;
    i.CNPJ = CNPJ;
    i.modelo = Modelo;
    i.serie = Serie;
    i.nNFIni = NumeroInicial;
    i.nNFFin = NumeroFinal;
    i.xJust = fJustificativa;
    i.Versao = VersaoServico;
    AjustarOpcoes(i.Gerador.Opcoes);
    i.GerarXML();
    // Brought to UTF-8 before signing: the signature covers the exact content, so changing the
    // encoding of the text afterwards could invalidate it.
    const std::string texto =
        IsUTF8(i.Gerador.ArquivoFormatoXML) ? i.Gerador.ArquivoFormatoXML : CP1252ToUTF8(i.Gerador.ArquivoFormatoXML);
    AssinarXML(texto, "inutNFe", "infInut", "Falha ao assinar Inutilização Nota Fiscal Eletrônica ");
    ID = i.ID;
}

bool TNFeInutilizacao::TratarResposta()
{
    LerResultado({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    TRetInutNFe r;
    r.Leitor.Arquivo = RetWS;
    // Raises before any field is copied, so an unreadable answer does not mix with the values
    // Clear left.
    ExigirLido(r.LerXml(), "retInutNFe");
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.dhRecbto;
    Protocolo = r.nProt;
    Msg = xMotivo;
    // Both statuses produce the joined document, but only 102 returns true. With 563 the caller
    // gets false and can still find XML_ProcInutNFe filled.
    if (cStat == 102 || cStat == 563)
    {
        // Joins the request kept in DadosMsg with the answer in RetWS, so it depends on neither
        // having been altered since sending.
        XML_ProcInutNFe = std::string(kDeclaracao) + "<ProcInutNFe versao=\"" + VersaoServico + "\" " + kNs + ">" +
                          DadosMsg + RetWS + "</ProcInutNFe>";
        // The CNPJ takes part in the folder only when files are kept separately by CNPJ.
        const std::string pasta = Conf().Arquivos().GetPathInu(Conf().Arquivos().SepararPorCNPJ ? CNPJ : std::string());
        // Filled in even when Salvar is off, so a name here does not prove that the file exists.
        NomeArquivo = (std::filesystem::path(pasta) / (GerarPrefixoArquivo() + "-procInutNFe.xml")).string();
        if (Conf().Arquivos().Salvar)
            FPNFe->Gravar(GerarPrefixoArquivo() + "-procInutNFe.xml", XML_ProcInutNFe, pasta);
    }
    return cStat == 102;
}

std::string TNFeInutilizacao::GerarMsgLog()
{
    return LinhaLog("Versão Layout", versao) + LinhaLog("Ambiente", TpAmbToStr(TpAmb)) +
           LinhaLog("Versão Aplicativo", verAplic) + LinhaLog("Status Código", std::to_string(cStat)) +
           LinhaLog("Status Descrição", xMotivo) + LinhaLog("UF", CodigoParaUF(cUF)) +
           LinhaLog("Recebimento", DataLog(dhRecbto));
}

std::string TNFeInutilizacao::GerarMsgErro(const std::exception &)
{
    return Inoperante("Inutilização");
}

// ----- registry query -----------------------------------------------------------------------------------------------

void TNFeConsultaCadastro::Clear()
{
    // The state and the document to search for are kept; only the answer is renewed.
    TNFeWebService::Clear();
    Identificar(stNFeCadastro, LayNfeCadastro, "ped-cad", "cad");
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    cStat = cUF = 0;
    DhCons = TDateTime();
    fRetConsCad = std::make_unique<TRetConsCad>();
}

void TNFeConsultaCadastro::setIE(const std::string &v)
{
    // The registry is searched by one document at a time, so setting a non-empty IE drops the CNPJ
    // and CPF; the other two setters do likewise. An empty value clears just its own field, so
    // assigning all three in turn keeps the last one that was filled.
    fIE = v;
    if (!v.empty())
        fCNPJ.clear(), fCPF.clear();
}

void TNFeConsultaCadastro::setCNPJ(const std::string &v)
{
    fCNPJ = v;
    if (!v.empty())
        fIE.clear(), fCPF.clear();
}

void TNFeConsultaCadastro::setCPF(const std::string &v)
{
    fCPF = v;
    if (!v.empty())
        fIE.clear(), fCNPJ.clear();
}

void TNFeConsultaCadastro::InicializarServico()
{
    TNFeWebService::InicializarServico();
    // Kept so that FinalizarServico can undo the change made for MT; without that, a later query
    // for another state would go out with the wrong body element.
    fBodyOriginal = BodyElement;
    if (Conf().Geral().VersaoDF() == ve400 && UpperCase(UF) == "MT")
        BodyElement = "consultaCadastro";
}

void TNFeConsultaCadastro::DefinirURL()
{
    // The default is written back to UF because DefinirDadosMsg and GerarUFSoap read it later. It
    // also stays for later queries until the caller changes it.
    if (UF.empty())
        UF = Conf().WebServices().UF();
    FVersaoUsada = Conf().Geral().VersaoDF();
    LerEndereco(FPNFe->GetNomeModeloDFe(), UF, Conf().WebServices().Ambiente, LayOutToServico(FLayout),
                VersaoDFToDbl(Conf().Geral().VersaoDF()));
}

void TNFeConsultaCadastro::DefinirServicoEAction()
{
    ServicoEAction("CadConsultaCadastro4", "consultaCadastro", "CadConsultaCadastro2");
}

void TNFeConsultaCadastro::DefinirDadosMsg()
{
    TConsCad c;
    c.UF = UF;
    c.IE = fIE;
    c.CNPJ = fCNPJ;
    c.CPF = fCPF;
    // Fixed, unlike the other services here, which take VersaoServico.
    c.Versao = "2.00";
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
    // The same condition as in InicializarServico, which changes the body element for MT. The two
    // belong together: this wrapper is meant for that element, so change both or neither.
    if (Conf().Geral().VersaoDF() == ve400 && UpperCase(UF) == "MT")
        DadosMsg = "<nfeDadosMsg>" + DadosMsg + "</nfeDadosMsg>";
}

std::string TNFeConsultaCadastro::GerarUFSoap()
{
    // Gives the state being queried, which can differ from the configured one.
    return "<cUF>" + std::to_string(UFparaCodigo(UF)) + "</cUF>";
}

bool TNFeConsultaCadastro::TratarResposta()
{
    LerResultado({"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    TRetConsCad &r = *fRetConsCad;
    r.Leitor.Arquivo = RetWS;
    // The fields of the object are copied only after the reading has been accepted.
    ExigirLido(r.LerXML(), "retConsCad");
    versao = r.versao;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    DhCons = r.dhCons;
    cUF = r.cUF;
    Msg = xMotivo;
    return cStat == 111 || cStat == 112;
}

void TNFeConsultaCadastro::FinalizarServico()
{
    TNFeWebService::FinalizarServico();
    // The test covers a call that ends without InicializarServico having kept a name; BodyElement
    // is then left alone.
    if (!fBodyOriginal.empty())
        BodyElement = fBodyOriginal;
}

std::string TNFeConsultaCadastro::GerarMsgLog()
{
    return LinhaLog("Versão Layout", versao) + LinhaLog("Versão Aplicativo", verAplic) +
           LinhaLog("Status Código", std::to_string(cStat)) + LinhaLog("Status Descrição", xMotivo) +
           LinhaLog("UF", CodigoParaUF(cUF)) + LinhaLog("Consulta", DataLog(DhCons));
}

// ----- event batch --------------------------------------------------------------------------------------------------

void TNFeEnvEvento::Clear()
{
    // Neither fEvento nor idLote is cleared here, so a batch prepared beforehand is not lost.
    TNFeWebService::Clear();
    Identificar(stNFeEvento, LayNFeEvento, "ped-eve", "eve");
    cStat = 0;
    xMotivo.clear();
    if (FPNFe)
        TpAmb = Conf().WebServices().Ambiente;
    fRetorno = std::make_unique<TRetEventoNFe>();
}

void TNFeEnvEvento::DefinirURL()
{
    // Set again on each call, because the switch below may have left another layout from an
    // earlier batch.
    FLayout = LayNFeEvento;
    FVersaoUsada = Conf().Geral().VersaoDF();
    std::string autoridade = Conf().WebServices().UF();
    TpcnModeloDF modelo = Conf().Geral().ModeloDF();
    // The first event decides environment, model, authority and layout for the whole batch, so the
    // events should share them. An empty batch keeps the configured values.
    if (fEvento.Evento.Count())
    {
        const TInfEvento &e = fEvento.Evento[0].InfEvento;
        fCNPJ = e.CNPJ;
        fIE = e.detEvento.IE;
        TpAmb = e.tpAmb;
        modelo = ModeloDFe(e.chNFe);
        // The authority follows the first two digits of the key, not the configured state.
        autoridade = Autoridade(CodigoParaUF(StrToIntDef(OnlyNumber(e.chNFe).substr(0, 2), 0)));
        // The types listed first stay with the authority found from the key. teEPECNFe stays only
        // for NFC-e with state code 35, under its own layout; elsewhere it falls through to the
        // default, which sends it, like the types not listed, to "AN".
        switch (e.tpEvento)
        {
        case teCCe:
        case teCancelamento:
        case tePedProrrog1:
        case tePedProrrog2:
        case teCanPedProrrog1:
        case teCanPedProrrog2:
        case teCancSubst: break;
        case teEPECNFe:
            if (Conf().WebServices().UFCodigo() == 35 && Conf().Geral().ModeloDF() == moNFCe)
            {
                FLayout = LayNFCeEPEC;
                break;
            }
            [[fallthrough]];
        default:
            FLayout = LayNFeEventoAN;
            autoridade = "AN";
            break;
        }
    }
    LerEndereco(modelo == moNFCe ? "NFCe" : "NFe", autoridade, TpAmb, LayOutToServico(FLayout),
                VersaoDFToDbl(FVersaoUsada));
}

void TNFeEnvEvento::DefinirServicoEAction()
{
    ServicoEAction("NFeRecepcaoEvento4", "nfeRecepcaoEvento", "RecepcaoEvento");
}

void TNFeEnvEvento::DefinirDadosMsg()
{
    // The message is built from a copy that takes, for each type, just the details that type uses.
    // Leftover values in other fields of fEvento thus do not reach the XML.
    TEventoNFe lote;
    lote.idLote = idLote;
    lote.Versao = VersaoServico;
    // schErro means that no event had a known type; it is tested after the message is built. There
    // is one schema for the batch, so the later check of the details expects events of a single
    // type.
    TSchemaNFe schemaEvento = schErro;
    for (size_t i = 0; i < fEvento.Evento.Count(); ++i)
    {
        const TInfEvento &o = fEvento.Evento[i].InfEvento;
        TInfEvento &c = lote.Evento.New().InfEvento;
        // The environment chosen by DefinirURL applies to all events, whatever each one carries.
        c.tpAmb = TpAmb;
        c.CNPJ = o.CNPJ;
        c.setcOrgao(o.cOrgao());
        c.chNFe = o.chNFe;
        c.dhEvento = o.dhEvento;
        c.tpEvento = o.tpEvento;
        c.nSeqEvento = o.nSeqEvento;
        c.versaoEvento = o.versaoEvento;
        const TDetEvento &d = o.detEvento;
        TDetEvento &cd = c.detEvento;
        switch (o.tpEvento)
        {
        case teCCe:
            cd.xCorrecao = d.xCorrecao;
            cd.setxCondUso(d.xCondUso());
            schemaEvento = schEnvCCe;
            break;
        case teCancelamento:
            cd.nProt = d.nProt;
            cd.xJust = d.xJust;
            schemaEvento = schcancNFe;
            break;
        case teManifDestConfirmacao: schemaEvento = schManifDestConfirmacao; break;
        case teManifDestCiencia: schemaEvento = schManifDestCiencia; break;
        case teManifDestDesconhecimento: schemaEvento = schManifDestDesconhecimento; break;
        case teManifDestOperNaoRealizada:
            cd.xJust = d.xJust;
            schemaEvento = schManifDestOperNaoRealizada;
            break;
        case teEPECNFe:
            cd.cOrgaoAutor = d.cOrgaoAutor;
            cd.tpAutor = d.tpAutor;
            cd.verAplic = d.verAplic;
            cd.dhEmi = d.dhEmi;
            cd.tpNF = d.tpNF;
            cd.IE = d.IE;
            cd.dest = d.dest;
            cd.vNF = d.vNF;
            cd.vICMS = d.vICMS;
            cd.vST = d.vST;
            schemaEvento = schEnvEPEC;
            break;
        case tePedProrrog1:
        case tePedProrrog2:
            cd.nProt = d.nProt;
            cd.itemPedido = d.itemPedido;
            schemaEvento = o.tpEvento == tePedProrrog1 ? schPedProrrog1 : schPedProrrog2;
            break;
        case teCanPedProrrog1:
        case teCanPedProrrog2:
            cd.idPedidoCancelado = d.idPedidoCancelado;
            cd.nProt = d.nProt;
            schemaEvento = o.tpEvento == teCanPedProrrog1 ? schCanPedProrrog1 : schCanPedProrrog2;
            break;
        case teCancSubst:
            cd.cOrgaoAutor = d.cOrgaoAutor;
            cd.tpAutor = d.tpAutor;
            cd.verAplic = d.verAplic;
            cd.nProt = d.nProt;
            cd.xJust = d.xJust;
            cd.chNFeRef = d.chNFeRef;
            schemaEvento = schCancSubst;
            break;
        default: break;
        }
    }
    AjustarOpcoes(lote.Gerador.Opcoes);
    lote.GerarXML();
    // Kept as generated, before signing, because the details are validated from this text further
    // down.
    const std::string escrito = lote.Gerador.ArquivoFormatoXML;

    // Each event signed on its own.
    const size_t inicioEventos = escrito.find("<evento ");
    // Everything before the first event, that is the opening of envEvento and the batch id. If
    // there is no event, this is the whole text and nothing gets signed.
    const std::string cabeca = escrito.substr(0, inicioEventos);
    std::string eventos = inicioEventos == std::string::npos ? std::string() : escrito.substr(inicioEventos);
    eventos = IsUTF8(eventos) ? eventos : CP1252ToUTF8(eventos);
    std::string assinados;
    // Each pass takes the text up to and including the next "</evento>", 9 characters long. What
    // follows the last event, the closing envEvento tag, is never copied, which is why it is added
    // by hand below.
    for (size_t p = 0;;)
    {
        const size_t f = eventos.find("</evento>", p);
        if (f == std::string::npos)
            break;
        const std::string um = eventos.substr(p, f + 9 - p);
        try
        {
            assinados += FPNFe->SSL().Assinar(um, "evento", "infEvento", "", "", "", "");
        }
        catch (const std::exception &e)
        {
            GerarException(std::string("Falha ao assinar o Envio de Evento ") + e.what());
            // Stops here even if GerarException should return, so no partly signed batch is put
            // into DadosMsg.
            return;
        }
        p = f + 9;
    }
    // If signing put an XML declaration at the start, it must move ahead of the header, as XML
    // allows one only at the very beginning: "<?xml ...?>" + events becomes "<?xml ...?>" + cabeca
    // + events.
    const size_t decl = assinados.find("?>");
    if (decl != std::string::npos && assinados.rfind("<?xml", 0) == 0)
        DadosMsg = assinados.substr(0, decl + 2) + cabeca + assinados.substr(decl + 2) + "</envEvento>";
    else
        DadosMsg = cabeca + assinados + "</envEvento>";
    // Any declaration left inside the events is not part of the message.
    for (size_t d = DadosMsg.find("<?xml", 1); d != std::string::npos; d = DadosMsg.find("<?xml", 1))
        DadosMsg.erase(d, DadosMsg.find("?>", d) + 2 - d);

    std::string erro;
    const double v = ZOVaDFeUtil::LerDecimal(VersaoServico);
    // The checks go from the outside in: the whole signed message against the layout's schema,
    // then whether an event type was recognised, then each event's details against the schema of
    // that type.
    if (!FPNFe->SSL().Validar(DadosMsg, FPNFe->GerarNomeArqSchema(FLayout, v), erro))
        GerarException("Falha na validação da Mensagem do Evento: " + erro);
    if (schemaEvento == schErro)
        GerarException("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido");
    for (int i = 1;; ++i)
    {
        const std::string det = Grupo(escrito, "detEvento", i);
        if (det.empty())
            break;
        // Inside the message the detail inherits its namespace from the elements around it. Cut
        // out alone it would lose it, so the tag is rebuilt with the namespace before validation.
        const std::string xml =
            "<detEvento versao=\"" + VersaoServico + "\" " + kNs + ">" + Conteudo(det) + "</detEvento>";
        if (!FPNFe->SSL().Validar(xml, FPNFe->GerarNomeArqSchemaEvento(schemaEvento, v), erro))
            GerarException("Falha na validação dos dados do Evento: " + erro);
    }
    // The copies in lote have their ids once the XML is generated. They are handed back by
    // position, and TratarResposta needs them to name the stored files.
    for (size_t i = 0; i < fEvento.Evento.Count() && i < lote.Evento.Count(); ++i)
        fEvento.Evento[i].InfEvento.id = lote.Evento[i].InfEvento.id;
}

bool TNFeEnvEvento::TratarResposta()
{
    LerResultado({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
    fEvento.idLote = idLote;
    fRetorno->Leitor.Arquivo = RetWS;
    ExigirLido(fRetorno->LerXml(), "retEnvEvento");
    cStat = fRetorno->cStat;
    xMotivo = fRetorno->xMotivo;
    Msg = xMotivo;
    TpAmb = fRetorno->tpAmb;
    // With any other status the events are not matched, and their earlier results stay as they
    // were.
    if (cStat != 128)
        return false;
    // Read for LayNFeEvento even when the batch went out under another layout.
    const std::string versaoEvento = FPNFe->LerVersaoDeParams(LayNFeEvento);
    for (size_t i = 0; i < fEvento.Evento.Count(); ++i)
    {
        TInfEventoCollectionItem &ev = fEvento.Evento[i];
        for (size_t j = 0; j < fRetorno->retEvento.Count(); ++j)
        {
            TRetInfEvento &ret = fRetorno->retEvento[j].RetInfEvento;
            // Answers are paired by key, digits only, and not by position, so the authority may
            // list them in a different order.
            if (OnlyNumber(ret.chNFe) != OnlyNumber(ev.InfEvento.chNFe))
                continue;
            TRetInfEvento &meu = ev.RetInfEvento;
            meu.tpAmb = ret.tpAmb;
            meu.nProt = ret.nProt;
            meu.dhRegEvento = ret.dhRegEvento;
            meu.cStat = ret.cStat;
            meu.xMotivo = ret.xMotivo;
            std::string proc;
            // Only these statuses yield a joined document. For others proc stays "", and the event
            // keeps just the status and reason copied above.
            if (ret.cStat == 135 || ret.cStat == 136 || ret.cStat == 155)
            {
                // Grupo counts from 1, so the event at i = 1 uses the 2nd infEvento and the 2nd
                // signature parts of DadosMsg, while its answer is found through j in RetWS. This
                // holds because the events were signed and joined in their order in fEvento.
                const int n = int(i) + 1;
                // The Signature element is assembled again from its three parts, taken over
                // unchanged. Generating them anew could alter characters covered by the signature.
                proc = "<procEventoNFe versao=\"" + versaoEvento + "\" " + kNs + "><evento versao=\"" + versaoEvento +
                       "\">" + Grupo(DadosMsg, "infEvento", n) +
                       "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" + Grupo(DadosMsg, "SignedInfo", n) +
                       Grupo(DadosMsg, "SignatureValue", n) + Grupo(DadosMsg, "KeyInfo", n) +
                       "</Signature></evento><retEvento versao=\"" + versaoEvento + "\">" +
                       Grupo(RetWS, "infEvento", int(j) + 1) + "</retEvento></procEventoNFe>";
                // A document that does not parse is never stored: the event stays unanswered.
                DFeResposta::ConferirElemento(proc, "procEventoNFe");
                if (Conf().Arquivos().Salvar)
                {
                    const std::string pasta = Conf().Arquivos().GetPathEvento(
                        fEvento.Evento[0].InfEvento.tpEvento, ev.InfEvento.CNPJ, ev.InfEvento.detEvento.IE);
                    const std::string nome = OnlyNumber(ev.InfEvento.id) + "-procEventoNFe.xml";
                    FPNFe->Gravar(nome, proc, pasta);
                    // Filled in only when the file is written, unlike NomeArquivo in the voiding
                    // service.
                    ret.NomeArquivo = meu.NomeArquivo = (std::filesystem::path(pasta) / nome).string();
                }
            }
            // Also assigned when proc is empty, which wipes the XML of an earlier sending.
            ret.XML = meu.XML = proc;
            break;
        }
    }
    // True means that the batch was processed, not that its events were accepted. Callers must
    // look at cStat in the RetInfEvento of each.
    return true;
}

std::string TNFeEnvEvento::GerarMsgLog()
{
    std::string r = LinhaLog("Versão Layout", fRetorno->versao) + LinhaLog("Ambiente", TpAmbToStr(TpAmb)) +
                    LinhaLog("Versão Aplicativo", fRetorno->verAplic) +
                    LinhaLog("Status Código", std::to_string(cStat)) + LinhaLog("Status Descrição", xMotivo);
    // The batch has no date of its own in the log; the first answered event's is shown, and the
    // line is left out when there is none.
    if (fRetorno->retEvento.Count())
        r += LinhaLog("Recebimento", DataLog(fRetorno->retEvento[0].RetInfEvento.dhRegEvento));
    return r;
}

std::string TNFeEnvEvento::GerarMsgErro(const std::exception &)
{
    return Inoperante("Evento");
}

// ----- the integrator's methods -------------------------------------------------------------------------------------

namespace
{
// The layout version as configured, the one parameter of the queries.
void MetodoIntegrador(TZOVaIntegrador &i, TConfiguracoesNFe &conf, const char *metodo)
{
    i.Parametros = {"versaoDados=" + VersaoDFToStr(conf.Geral().VersaoDF())};
    // The flag is true for the test environment, so the integrator follows the configured one and
    // not that of a loaded document.
    i.SetNomeMetodo(metodo, conf.WebServices().Ambiente == taHomologacao);
}
} // namespace

void TNFeConsulta::DefinirDadosIntegrador()
{
    // The base goes first, as MetodoIntegrador replaces the whole parameter list and sets the
    // method name. The voiding and registry services keep the same order.
    TNFeWebService::DefinirDadosIntegrador();
    MetodoIntegrador(*FPNFe->Integrador(), Conf(), "NfeConsulta2Soap12");
}

void TNFeInutilizacao::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    MetodoIntegrador(*FPNFe->Integrador(), Conf(), "NfeInutilizacao2Soap12");
}

void TNFeConsultaCadastro::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    MetodoIntegrador(*FPNFe->Integrador(), Conf(), "CadConsultaCadastro2Soap12");
}

// A cancellation tells the integrator which document it cancels, as the batch does.
void TNFeEnvEvento::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    TZOVaIntegrador &i = *FPNFe->Integrador();
    MetodoIntegrador(i, Conf(), "RecepcaoEvento");
    // Must follow MetodoIntegrador, because this assignment replaces the version parameter set
    // there. Only the first event and the first loaded document are considered; without a document
    // the version alone is sent.
    if (fEvento.Evento.Count() && fEvento.Evento[0].InfEvento.tpEvento == teCancelamento &&
        FPNFe->NotasFiscais().Count())
        i.Parametros = ParametrosIntegradorDocumento(FPNFe->NotasFiscais()[0].NFe());
}
