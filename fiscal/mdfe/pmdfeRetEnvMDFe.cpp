// pmdfeRetEnvMDFe.cpp - MDF-e answer readers.
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnLeitor.h"

namespace pmdfe
{

namespace
{
// Every libxml2 string passes through here because the library hands back null for a missing one,
// such as the value of an empty attribute, and a std::string built from null is undefined.
std::string TextoLibXml(const xmlChar *c)
{
    return c ? reinterpret_cast<const char *>(c) : "";
}

// The element written out on its own, declaring the namespaces in scope.
std::string ElementoEscrito(xmlNode *e)
{
    // The element is copied into a document of its own, so writing it never touches the tree NoDe
    // is still walking, and both document and copy are freed on every way out.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc *)> so(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")), xmlFreeDoc);
    xmlNode *copia = so ? xmlDocCopyNode(e, so.get(), 1) : nullptr;
    if (!copia)
        throw EZOVaLeitorException("XML inválido: sem memória para copiar o elemento");
    // From here the new document owns the copy; the copy must not be freed on its own as well.
    xmlDocSetRootElement(so.get(), copia);
    std::unique_ptr<xmlBuffer, void (*)(xmlBuffer *)> buf(xmlBufferCreate(), xmlBufferFree);
    // Without the declaration the text can be embedded in another document, and an empty element
    // is written as an opening and a closing tag, not as one self-closed tag.
    xmlSaveCtxt *ctx = buf ? xmlSaveToBuffer(buf.get(), "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY) : nullptr;
    if (!ctx)
        throw EZOVaLeitorException("XML inválido: sem memória para escrever o elemento");
    const long r = xmlSaveTree(ctx, copia);
    // Closing flushes what is still pending into the buffer, so it comes before the buffer is
    // read, and before the test of r so that a failed write also releases the context.
    xmlSaveClose(ctx);
    if (r < 0)
        throw EZOVaLeitorException("XML inválido: o elemento não pôde ser escrito");
    return std::string(reinterpret_cast<const char *>(xmlBufferContent(buf.get())),
                       static_cast<size_t>(xmlBufferLength(buf.get())));
}

// Copies a libxml2 element and everything below it into plain values, one call per level. Nothing
// in the result points back into the libxml2 document. A name in comXml keeps its written form at
// every depth where it occurs, so a protMDFe inside a protMDFe has its own xml too.
TNoMDFe NoDe(xmlNode *e, const std::vector<std::string> &comXml)
{
    TNoMDFe n;
    n.nome = TextoLibXml(e->name);
    n.ns = e->ns ? TextoLibXml(e->ns->href) : std::string();
    if (std::find(comXml.begin(), comXml.end(), n.nome) != comXml.end())
        n.xml = ElementoEscrito(e);
    // An attribute of another namespace is not the element's own (x:Id is no Id).
    for (xmlAttr *a = e->properties; a; a = a->next)
        if (!a->ns)
        {
            // libxml2 allocates the attribute's value and leaves it to the caller, hence the
            // xmlFree deleter.
            std::unique_ptr<xmlChar, void (*)(void *)> v(xmlNodeListGetString(e->doc, a->children, 1), xmlFree);
            n.atributos.emplace_back(TextoLibXml(a->name), TextoLibXml(v.get()));
        }
    for (xmlNode *c = e->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            n.filhos.push_back(NoDe(c, comXml));
        else if (c->type == XML_TEXT_NODE)
            n.texto += TextoLibXml(c->content);
    // Trimmed once, after the pieces are joined: text split by a child element is put together
    // first, so "<a> 1<b/>2 </a>" gives "12" for a.
    n.texto = Trim(n.texto);
    return n;
}
} // namespace

// Matches the local name in whatever namespace; Elemento is the variant that also asks for the
// MDF-e's.
const TNoMDFe *TNoMDFe::Filho(std::string_view n) const
{
    for (const TNoMDFe &f : filhos)
        if (f.nome == n)
            return &f;
    return nullptr;
}

// A child is tested before its own children, and these before its next sibling: with x inside a
// first child and another x after that child, the inner one is returned. The namespace is not
// looked at.
const TNoMDFe *TNoMDFe::Descendente(std::string_view n) const
{
    for (const TNoMDFe &f : filhos)
    {
        if (f.nome == n)
            return &f;
        if (const TNoMDFe *d = f.Descendente(n))
            return d;
    }
    return nullptr;
}

// Follows one step per turn: "infEvento/CNPJ" goes to the first child infEvento, leaves "CNPJ",
// then goes to that child and leaves an empty path, which ends the loop. A step not found makes
// the node null and ends it too. An empty path gives this element's own text.
std::string TNoMDFe::Valor(std::string_view caminho) const
{
    const TNoMDFe *no = this;
    while (no && !caminho.empty())
    {
        const size_t barra = caminho.find('/');
        no = no->Filho(caminho.substr(0, barra));
        caminho = barra == std::string_view::npos ? std::string_view() : caminho.substr(barra + 1);
    }
    return no ? no->texto : std::string();
}

// An absent attribute and an empty one both read as "".
std::string TNoMDFe::Atributo(std::string_view n) const
{
    for (const auto &a : atributos)
        if (a.first == n)
            return a.second;
    return {};
}

bool TNoMDFe::DoMDFe(std::string_view n) const
{
    return nome == n && ns == NAME_SPACE_MDFE;
}

const TNoMDFe *TNoMDFe::Elemento(std::string_view n) const
{
    for (const TNoMDFe &f : filhos)
        if (f.DoMDFe(n))
            return &f;
    return nullptr;
}

// The pointers lead into this node's own children, so they hold only while the tree lives and its
// vectors are not changed.
std::vector<const TNoMDFe *> TNoMDFe::Elementos(std::string_view n) const
{
    std::vector<const TNoMDFe *> r;
    for (const TNoMDFe &f : filhos)
        if (f.DoMDFe(n))
            r.push_back(&f);
    return r;
}

// Tests this element before going down, so where an element is nested in one of the same name the
// outer one is returned.
const TNoMDFe *TNoMDFe::EsteOuAbaixo(std::string_view n) const
{
    if (DoMDFe(n))
        return this;
    for (const TNoMDFe &f : filhos)
        if (const TNoMDFe *d = f.EsteOuAbaixo(n))
            return d;
    return nullptr;
}

std::vector<const TNoMDFe *> TNoMDFe::Abaixo(std::string_view n) const
{
    std::vector<const TNoMDFe *> r;
    for (const TNoMDFe &f : filhos)
        if (f.DoMDFe(n))
            r.push_back(&f);
        else
        {
            // Only a child that does not match is searched further, so an element wrapped in one
            // of its own name is not listed a second time.
            const std::vector<const TNoMDFe *> dentro = f.Abaixo(n);
            r.insert(r.end(), dentro.begin(), dentro.end());
        }
    return r;
}

TNoMDFe ArvoreNormal(const std::string &xml, const std::vector<std::string> &comXml)
{
    // The normal form has no DTD, entity, CDATA or comment left: what is parsed here is that text only.
    const std::string normal = FormaNormal(xml);
    // NONET keeps the parser from fetching anything over the network. A text that cannot be parsed
    // gives a null document, which becomes the exception below.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc *)> doc(
        xmlReadMemory(normal.data(), static_cast<int>(normal.size()), nullptr, "UTF-8", XML_PARSE_NONET), xmlFreeDoc);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        throw EZOVaLeitorException("XML inválido: o documento não pôde ser lido");
    // The libxml2 document is freed on return; the tree can outlive it because NoDe copied every
    // string.
    return NoDe(raiz, comXml);
}

bool LerRespostaRelida(TLeitor &l)
{
    try
    {
        // FormaNormal raises before the assignment takes place, so when the result is false
        // Arquivo and Grupo still hold what they held.
        l.Arquivo = FormaNormal(l.Arquivo);
        l.Grupo = l.Arquivo;
        return true;
    }
    catch (const EZOVaLeitorException &)
    {
        return false;
    }
}

std::vector<std::string> ElementosInternos(const std::string &xml, const std::string &nome)
{
    // Read in the tree of the normal form: a prefix, another spelling of the tags or a comment changes nothing.
    std::vector<std::string> r;
    for (const TElementoNormal &e : ElementosNormais(xml, {nome}))
    {
        // The content is searched only when it starts with a tag; an element holding plain text
        // has nothing to look into and counts as innermost.
        const std::optional<std::string> conteudo = ConteudoNormal(e.Normal, {nome});
        const std::vector<std::string> dentro = conteudo && !conteudo->empty() && conteudo->front() == '<'
                                                    ? ElementosInternos(*conteudo, nome)
                                                    : std::vector<std::string>();
        // An element with none of its name inside is kept itself; otherwise the inner ones take
        // its place. For a protMDFe wrapping another, only the wrapped one is returned.
        if (dentro.empty())
            r.push_back(e.Normal);
        else
            r.insert(r.end(), dentro.begin(), dentro.end());
    }
    return r;
}

// Unlike ElementosInternos it does not look inside a match. With several matches the result has
// several top elements and so is no document by itself; with none it is empty.
std::string ElementosExternos(const std::string &xml, const std::string &nome)
{
    std::string r;
    for (const TElementoNormal &e : ElementosNormais(xml, {nome}))
        r += e.Normal;
    return r;
}

// Accepting null lets calls be chained down a path, as LerAssinatura does, with one missing step
// making the whole chain null.
const TNoMDFe *DaAssinatura(const TNoMDFe *no, std::string_view nome)
{
    if (!no)
        return nullptr;
    for (const TNoMDFe &f : no->filhos)
        if (f.nome == nome && f.ns == "http://www.w3.org/2000/09/xmldsig#")
            return &f;
    return nullptr;
}

// All four values are assigned whether found or not, so nothing of an earlier signature stays in
// s. Only the first Reference is read.
void LerAssinatura(const TNoMDFe &assinatura, TSignature &s)
{
    const TNoMDFe *ref = DaAssinatura(DaAssinatura(&assinatura, "SignedInfo"), "Reference");
    const TNoMDFe *digest = DaAssinatura(ref, "DigestValue");
    const TNoMDFe *valor = DaAssinatura(&assinatura, "SignatureValue");
    const TNoMDFe *cert =
        DaAssinatura(DaAssinatura(DaAssinatura(&assinatura, "KeyInfo"), "X509Data"), "X509Certificate");
    s.URI = ref ? Trim(ref->Atributo("URI")) : std::string();
    s.DigestValue = digest ? digest->texto : std::string();
    s.SignatureValue = valor ? valor->texto : std::string();
    s.X509Certificate = cert ? cert->texto : std::string();
}

std::string TValoresMDFe::Texto(std::string_view tag) const
{
    const TNoMDFe *e = fNo.Elemento(tag);
    return e ? e->texto : std::string();
}

void TValoresMDFe::Recusar(std::string_view tag, const std::string &texto) const
{
    // The message carries the full path and the text refused, for instance protMDFe/infProt/cStat
    // with "1a".
    throw EZOVaLeitorException("Conteúdo inválido em " + fCaminho + "/" + std::string(tag) + ": \"" + texto + "\"");
}

int TValoresMDFe::Inteiro(std::string_view tag) const
{
    const std::string t = Texto(tag);
    if (t.empty())
        return 0;
    int v = 0;
    const auto lido = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops quietly at the first character that is no digit: "10a" gives 10 with no
    // error, so the end position is compared too. A number too large for int, such as 99999999999,
    // is reported only through ec.
    if (!StrIsNumber(t) || lido.ec != std::errc() || lido.ptr != t.data() + t.size())
        Recusar(tag, t);
    return v;
}

TDateTime TValoresMDFe::DataHora(std::string_view tag) const
{
    const std::string t = Texto(tag);
    if (t.empty())
        return TDateTime();
    const std::optional<TDateTime> d = TryISOToDateTime(t);
    if (!d)
        Recusar(tag, t);
    return *d;
}

std::string TValoresMDFe::Fuso(std::string_view tag) const
{
    const std::string dh = Texto(tag);
    // In "2024-05-10T14:30:00-03:00" the date and time fill positions 0 to 18, the sign stands at
    // 19 and the offset is the six characters from there, 25 in all. A "Z" or a fraction of a
    // second at position 19 gives "".
    return dh.size() >= 25 && (dh[19] == '-' || dh[19] == '+') ? dh.substr(19, 6) : std::string();
}

TpcnTipoAmbiente TValoresMDFe::Ambiente(std::string_view tag) const
{
    const std::string t = Texto(tag);
    if (t.empty())
        return taProducao;
    bool ok = false;
    const TpcnTipoAmbiente a = StrToTpAmb(ok, t);
    if (!ok)
        Recusar(tag, t);
    return a;
}

// Without infProt the record is left untouched. Values are stored as they are read, so one that is
// refused leaves those before it already set.
void LerInfProt(const TNoMDFe &protMDFe, TProcMDFe &p)
{
    const TNoMDFe *inf = protMDFe.Elemento("infProt");
    if (!inf)
        return;
    const TValoresMDFe v(*inf, "protMDFe/infProt");
    p.Id = Trim(inf->Atributo("Id"));
    p.tpAmb = v.Ambiente();
    p.verAplic = v.Texto("verAplic");
    p.chMDFe = v.Texto("chMDFe");
    p.dhRecbto = v.DataHora("dhRecbto");
    p.dhRecbtoUTC = v.Fuso("dhRecbto");
    p.nProt = v.Texto("nProt");
    p.digVal = v.Texto("digVal");
    p.cStat = v.Inteiro("cStat");
    p.xMotivo = v.Texto("xMotivo");
    // The authority's message to the taxpayer stands in its own group beside infProt.
    const TNoMDFe *fisco = inf->Elemento("cMsg") || inf->Elemento("xMsg") ? inf : protMDFe.Elemento("infFisco");
    // Both values come from one group, never one from each. With no message anywhere, infProt is
    // read instead and gives 0 and "".
    const TValoresMDFe m(fisco ? *fisco : *inf, fisco == inf ? "protMDFe/infProt" : "protMDFe/infFisco");
    p.cMsg = m.Inteiro("cMsg");
    p.xMsg = m.Texto("xMsg");
}

namespace
{
// The answer's own element (this one or the first below it, by the MDF-e's namespace) in the tree of the reader's
// text; null when the text holds none. The reader's text becomes its normal form.
const TNoMDFe *RaizDaResposta(TLeitor &l, TNoMDFe &arvore, std::string_view raiz,
                              const std::vector<std::string> &comXml = {})
{
    l.Arquivo = FormaNormal(l.Arquivo);
    l.Grupo = l.Arquivo;
    arvore = ArvoreNormal(l.Arquivo, comXml);
    // The result points into the caller's arvore, which must therefore outlive every use of it.
    return arvore.EsteOuAbaixo(raiz);
}

// What every answer opens with: its version, environment, application, status and reason.
template <class T>
void LerCabecalho(const TNoMDFe &raiz, const TValoresMDFe &v, T &alvo)
{
    // The target needs only members of these names, which lets unrelated answer types share this.
    // The values must be those of the same root.
    alvo.versao = Trim(raiz.Atributo("versao"));
    alvo.tpAmb = v.Ambiente();
    alvo.verAplic = v.Texto("verAplic");
    alvo.cStat = v.Inteiro("cStat");
    alvo.xMotivo = v.Texto("xMotivo");
    alvo.cUF = v.Inteiro("cUF");
}

// The innermost element of that name under (or being) this one: the situation answer wraps its protocol and each
// processed event in an element of their own name.
const TNoMDFe &Interno(const TNoMDFe &e, std::string_view nome)
{
    // Follows direct children only: protMDFe/protMDFe/infProt ends at the second protMDFe, and an
    // element that wraps none of its name is returned itself.
    const TNoMDFe *dentro = e.Elemento(nome);
    return dentro ? Interno(*dentro, nome) : e;
}
} // namespace

bool TretEnvMDFe::LerXml()
{
    try
    {
        TNoMDFe arvore;
        const TNoMDFe *raiz = RaizDaResposta(Leitor, arvore, "retEnviMDFe");
        if (!raiz)
            return false;
        const TValoresMDFe v(*raiz, raiz->nome);
        LerCabecalho(*raiz, v, *this);
        // The receipt's fields stand in infRec; an answer that leaves them beside it is read as well.
        const TNoMDFe *rec = raiz->Elemento("infRec");
        // The path passed along follows the element really read, so a refused value is reported
        // where it stood.
        const TValoresMDFe r(rec ? *rec : *raiz, rec ? raiz->nome + "/infRec" : raiz->nome);
        infRec.nRec = r.Texto("nRec");
        infRec.dhRecbto = r.DataHora("dhRecbto");
        infRec.tMed = r.Inteiro("tMed");
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool TRetConsSitMDFe::LerXml()
{
    try
    {
        TNoMDFe arvore;
        // These two names are kept in written form because XMLprotMDFe and the text given to each
        // event reader come from them.
        const TNoMDFe *raiz = RaizDaResposta(Leitor, arvore, Raiz, {"protMDFe", "procEventoMDFe"});
        if (!raiz)
            return false;
        const TValoresMDFe v(*raiz, raiz->nome);
        LerCabecalho(*raiz, v, *this);
        // For other status codes, or without a protMDFe, the protocol fields and chMDFe keep the
        // values they had before the call.
        if (cStat == 100 || cStat == 101 || cStat == 132)
            if (const TNoMDFe *prot = raiz->Elemento("protMDFe"))
            {
                const TNoMDFe &interno = Interno(*prot, "protMDFe");
                XMLprotMDFe = interno.xml;
                LerInfProt(interno, protMDFe);
                // LerInfProt leaves the record alone when infProt is missing, so copying the key
                // then would take one from an earlier read.
                if (interno.Elemento("infProt"))
                    chMDFe = protMDFe.chMDFe;
            }
        // Cleared only once the header and protocol have been read: a call that fails earlier
        // leaves the previous events in place.
        procEventoMDFe.Clear();
        for (const TNoMDFe *proc : raiz->Elementos("procEventoMDFe"))
        {
            const std::string &grupo = Interno(*proc, "procEventoMDFe").xml;
            TRetEventoMDFe &ev = procEventoMDFe.New().RetEventoMDFe;
            ev.Leitor.Arquivo = grupo;
            ev.XML = grupo;
            // One event that cannot be read makes the whole answer false; it and the events before
            // it stay in the list.
            if (!ev.LerXml())
                return false;
        }
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool LerRetConsReciMDFe(TRetConsReciDFe &r)
{
    try
    {
        TNoMDFe arvore;
        const TNoMDFe *raiz = RaizDaResposta(r.Leitor, arvore, "retConsReciMDFe", {"protMDFe"});
        if (!raiz)
            return false;
        const TValoresMDFe v(*raiz, raiz->nome);
        LerCabecalho(*raiz, v, r);
        r.nRec = v.Texto("nRec");
        const std::vector<const TNoMDFe *> protocolos = raiz->Elementos("protMDFe");
        // The authority's message stands in the first protocol's infFisco; an answer carrying it at its top wins.
        const TNoMDFe *fisco = protocolos.empty() ? nullptr : protocolos.front()->Elemento("infFisco");
        // The last condition also keeps the next line from using a null fisco: with no message
        // group at all the top is read and gives 0 and "".
        const bool noTopo = raiz->Elemento("cMsg") || raiz->Elemento("xMsg") || !fisco;
        const TValoresMDFe m(noTopo ? *raiz : *fisco, noTopo ? raiz->nome : raiz->nome + "/protMDFe/infFisco");
        r.cMsg = m.Inteiro("cMsg");
        r.xMsg = m.Texto("xMsg");
        if (r.cStat != 104)
            return true;
        for (const TNoMDFe *prot : protocolos)
        {
            // A fresh record for each protocol, so one without some value cannot inherit it from
            // the one before.
            TProcMDFe lido;
            // Read before the item is made: a refused value leaves no half-filled item, though the
            // items of earlier protocols stay.
            LerInfProt(*prot, lido);
            auto &item = r.ProtDFe.New();
            item.XMLprotDFe = prot->xml;
            // A protMDFe without infProt still gets its item, holding the XML alone and its
            // default values.
            if (!prot->Elemento("infProt"))
                continue;
            item.Id = lido.Id;
            item.tpAmb = lido.tpAmb;
            item.verAplic = lido.verAplic;
            item.chDFe = lido.chMDFe;
            item.dhRecbto = lido.dhRecbto;
            item.nProt = lido.nProt;
            item.digVal = lido.digVal;
            item.cStat = lido.cStat;
            item.xMotivo = lido.xMotivo;
            item.cMSg = lido.cMsg;
            item.xMsg = lido.xMsg;
        }
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool LerRetConsStatServMDFe(TRetConsStatServ &r)
{
    try
    {
        TNoMDFe arvore;
        const TNoMDFe *raiz = RaizDaResposta(r.Leitor, arvore, "retConsStatServMDFe");
        if (!raiz)
            return false;
        const TValoresMDFe v(*raiz, raiz->nome);
        LerCabecalho(*raiz, v, r);
        // These are read after the header, so a date or number refused here returns false with the
        // status and reason already stored.
        r.dhRecbto = v.DataHora("dhRecbto");
        r.tMed = v.Inteiro("tMed");
        r.dhRetorno = v.DataHora("dhRetorno");
        r.xObs = v.Texto("xObs");
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool TRetConsMDFeNaoEnc::LerXml()
{
    try
    {
        // Emptied before anything is parsed, so a failed read never shows the manifests of an
        // earlier answer.
        InfMDFe.Clear();
        TNoMDFe arvore;
        const TNoMDFe *raiz = RaizDaResposta(Leitor, arvore, "retConsMDFeNaoEnc");
        if (!raiz)
            return false;
        const TValoresMDFe v(*raiz, raiz->nome);
        LerCabecalho(*raiz, v, *this);
        // An answer with no infMDFe is still a successful read, with an empty list. Both values
        // are plain text, so no item can be refused.
        for (const TNoMDFe *inf : raiz->Elementos("infMDFe"))
        {
            const TValoresMDFe i(*inf, raiz->nome + "/infMDFe");
            auto &item = InfMDFe.New();
            item.chMDFe = i.Texto("chMDFe");
            item.nProt = i.Texto("nProt");
        }
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

} // namespace pmdfe
