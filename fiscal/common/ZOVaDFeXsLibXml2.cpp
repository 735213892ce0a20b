// ZOVaDFeXsLibXml2.cpp
//   libxml2 XML signature and schema-validation back-end of the SSL facade.
#include "fiscal/common/ZOVaDFeXsLibXml2.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnLeitor.h"

using namespace DFeSSLUtil;

namespace
{
constexpr const char *kDSigNs = "http://www.w3.org/2000/09/xmldsig#";
const std::string kMsgParse = "Erro: Falha ao interpretar o XML \"xmlParseDoc\"";
const std::string kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

struct DocFree
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// No DTD loading, no entity substitution, no network, the parser's expansion limits kept (never XML_PARSE_HUGE);
// DOCTYPE refused by the caller.
constexpr int kOpcoesParse = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

struct CtxtFree
{
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};
using CtxtPtr = std::unique_ptr<xmlParserCtxt, CtxtFree>;

// A DOCTYPE stops the parser as soon as its name is read, before any of its declarations: no entity is ever
// declared, so none is expanded, whatever the text's encoding.
void PararNoSubconjunto(void *ud, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxt *>(ud);
    ctxt->wellFormed = 0;
    xmlStopParser(ctxt);
}

// The text parsed with the context; null when it is not well-formed or holds a DOCTYPE (ParouNoDoctype).
DocPtr LerComContexto(xmlParserCtxt *ctxt, std::string_view xml, const char *cod, int opcoes)
{
    PararNoDoctype(ctxt);
    DocPtr doc(xmlCtxtReadMemory(ctxt, xml.data(), static_cast<int>(xml.size()), nullptr, cod, opcoes));
    if (doc && !ctxt->wellFormed)
        doc.reset();
    return doc;
}

struct Parsed
{
    DocPtr doc;
    bool temDoctype = false;
};

Parsed Parse(std::string_view xml, int opcoes = kOpcoesParse, const char *cod = nullptr)
{
    Parsed r;
    CtxtPtr ctxt(xmlNewParserCtxt());
    if (!ctxt)
        return r;
    r.doc = LerComContexto(ctxt.get(), xml, cod, opcoes);
    r.temDoctype = ParouNoDoctype(ctxt.get()) || (r.doc && xmlGetIntSubset(r.doc.get()));
    if (r.temDoctype)
        r.doc.reset();
    return r;
}

const std::string kMsgDoctype = "Erro: Documento XML com DOCTYPE não é aceito";

std::string NomeLocal(const std::string &nome)
{
    size_t p = nome.find(':');
    return p == std::string::npos ? nome : nome.substr(p + 1);
}

bool LibXmlNodeWasFound(xmlNode *n, const std::string &nome, const char *ns)
{
    if (!n || n->type != XML_ELEMENT_NODE || nome != reinterpret_cast<const char *>(n->name))
        return false;
    if (ns && *ns)
        return n->ns && n->ns->href && std::strcmp(reinterpret_cast<const char *>(n->ns->href), ns) == 0;
    return true;
}

// Depth-first, document-order search below (and including) the node.
xmlNode *LibXmlLookUpNode(xmlNode *n, const std::string &nome, const char *ns = nullptr)
{
    if (!n || Trim(nome).empty() || LibXmlNodeWasFound(n, nome, ns))
        return n;
    for (xmlNode *c = n->children; c; c = c->next)
    {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (xmlNode *r = LibXmlLookUpNode(c, nome, ns); r && LibXmlNodeWasFound(r, nome, ns))
            return r;
    }
    return nullptr;
}

xmlNode *LibXmlFindSignatureNode(xmlDoc *doc, const std::string &infElement)
{
    xmlNode *raiz = xmlDocGetRootElement(doc);
    if (!raiz)
        return nullptr;
    const std::string inf = NomeLocal(infElement);
    xmlNode *infNode = inf.empty() ? nullptr : LibXmlLookUpNode(raiz, inf);
    if (infNode && !LibXmlNodeWasFound(infNode, inf, nullptr))
        infNode = nullptr;
    if (infNode && infNode->parent && infNode->parent->type == XML_ELEMENT_NODE)
    {
        for (xmlNode *c = infNode->parent->last; c && c != infNode; c = c->prev)
            if (LibXmlNodeWasFound(c, "Signature", kDSigNs))
                return c;
    }
    if (infNode)
        for (xmlNode *c = infNode->next; c; c = c->next)
            if (LibXmlNodeWasFound(c, "Signature", kDSigNs))
                return c;
    if (LibXmlNodeWasFound(raiz->last, "Signature", kDSigNs))
        return raiz->last;
    for (xmlNode *c = raiz->next; c; c = c->next)
        if (LibXmlNodeWasFound(c, "Signature", kDSigNs))
            return c;
    return nullptr;
}

// Parses the template apart, wrapped in one element, and appends what it holds as the last children of docElement
// (the top element when none is named); returns the last node appended, the Signature element.
xmlNode *AdicionarNode(xmlDoc *doc, const std::string &modelo, const std::string &docElement)
{
    xmlNode *raiz = xmlDocGetRootElement(doc);
    xmlNode *destino = docElement.empty() ? raiz : LibXmlLookUpNode(raiz, docElement);
    if (!LibXmlNodeWasFound(destino, docElement, nullptr) && !docElement.empty())
        destino = nullptr;
    if (!destino)
        throw EZOVaDFeException("Nenhum elemento encontrado");
    const std::string embrulhado = "<a>" + modelo + "</a>";
    DocPtr tmp = Parse(embrulhado).doc;
    if (!tmp || !xmlDocGetRootElement(tmp.get()))
        throw EZOVaDFeException("Erro ao selecionar os elementos do XML.");
    xmlNode *copia = xmlDocCopyNode(xmlDocGetRootElement(tmp.get()), doc, 1);
    if (!copia || !copia->children)
    {
        xmlFreeNode(copia);
        throw EZOVaDFeException("Erro ao selecionar os elementos do XML.");
    }
    xmlNode *filhos = copia->children;
    for (xmlNode *c = filhos; c; c = c->next)
        c->parent = nullptr;
    copia->children = copia->last = nullptr;
    xmlFreeNode(copia);
    return xmlAddChildList(destino, filhos);
}

// The element whose identifier attribute holds the value; null when none or more than one (a wrapped copy).
xmlNode *ElementoPorId(xmlNode *n, const std::string &attr, const std::string &valor, int &achados)
{
    xmlNode *r = nullptr;
    for (; n; n = n->next)
    {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>(attr.c_str())))
        {
            if (valor == reinterpret_cast<const char *>(v))
            {
                ++achados;
                r = n;
            }
            xmlFree(v);
        }
        if (xmlNode *f = ElementoPorId(n->children, attr, valor, achados))
            r = f;
    }
    return r;
}

xmlNode *Referenciado(xmlDoc *doc, const std::string &uri, const std::string &IdAttr)
{
    int achados = 0;
    xmlNode *r = ElementoPorId(xmlDocGetRootElement(doc), IdAttr.empty() ? "Id" : IdAttr, uri, achados);
    return achados == 1 ? r : nullptr;
}

struct Visibilidade
{
    xmlNode *alvo;     // apex of the subset, null for the whole document
    xmlNode *excluido; // enveloped signature, left out
};

int Visivel(void *ud, xmlNodePtr node, xmlNodePtr parent)
{
    auto *v = static_cast<Visibilidade *>(ud);
    xmlNode *n = (!node || node->type == XML_NAMESPACE_DECL) ? parent : node;
    for (xmlNode *p = n; p; p = p->parent)
    {
        if (v->excluido && p == v->excluido)
            return 0;
        if (v->alvo && p == v->alvo)
            return 1;
    }
    return v->alvo ? 0 : 1;
}

// Inclusive C14N 1.0 without comments of the subtree at the node (the whole document when null), leaving out
// the excluded subtree (the enveloped-signature transform). Namespaces in scope at the apex are rendered on it.
std::string CanonC14n(xmlDoc *doc, xmlNode *alvo, xmlNode *excluido)
{
    Visibilidade v{alvo, excluido};
    xmlOutputBuffer *buf = xmlAllocOutputBuffer(nullptr);
    if (!buf)
        throw EZOVaDFeException("Erro ao aplicar transformação C14N");
    int r = xmlC14NExecute(doc, Visivel, &v, XML_C14N_1_0, nullptr, 0, buf);
    std::string out;
    if (r >= 0)
    {
        const xmlChar *c = xmlOutputBufferGetContent(buf);
        out.assign(reinterpret_cast<const char *>(c), xmlOutputBufferGetSize(buf));
    }
    xmlOutputBufferClose(buf);
    if (r < 0 || out.empty())
        throw EZOVaDFeException("Erro ao aplicar transformação C14N");
    return out;
}

std::string Conteudo(xmlNode *n)
{
    xmlChar *c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char *>(c) : "";
    xmlFree(c);
    return s;
}

xmlNode *Filho(xmlNode *assinatura, const char *nome)
{
    xmlNode *n = LibXmlLookUpNode(assinatura, nome, kDSigNs);
    return LibXmlNodeWasFound(n, nome, kDSigNs) ? n : nullptr;
}

// Serialises the tree as it is, without a declaration (added by the caller where wanted).
std::string Serializar(xmlDoc *doc)
{
    xmlBuffer *buf = xmlBufferCreate();
    xmlSaveCtxt *ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL);
    xmlSaveDoc(ctx, doc);
    xmlSaveClose(ctx);
    std::string s(reinterpret_cast<const char *>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    // Only the line break the serialiser puts after the top element goes; text inside stays byte for byte.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// The element as the serialiser writes it inside its document.
std::string SerializarNo(xmlDoc *doc, xmlNode *no)
{
    xmlBuffer *buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, no, 0, 0);
    std::string s(reinterpret_cast<const char *>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return s;
}

// Where the end tag of the top element begins, when nothing but white space follows it; npos otherwise.
size_t FechamentoDaRaiz(const std::string &xml, xmlNode *raiz)
{
    std::string nome;
    if (raiz->ns && raiz->ns->prefix && *raiz->ns->prefix)
        nome = std::string(reinterpret_cast<const char *>(raiz->ns->prefix)) + ":";
    nome += reinterpret_cast<const char *>(raiz->name);
    const size_t p = xml.rfind("</");
    if (p == std::string::npos || xml.compare(p + 2, nome.size(), nome) != 0)
        return std::string::npos;
    size_t q = xml.find_first_not_of(" \t\r\n", p + 2 + nome.size());
    if (q == std::string::npos || xml[q] != '>' || xml.find_first_not_of(" \t\r\n", q + 1) != std::string::npos)
        return std::string::npos;
    return p;
}

// Whether the text, past its leading blanks (any control character or space), opens with a complete XML
// declaration: exactly when RemoverDeclaracaoXML changes it.
bool TemDeclaracao(std::string_view xml)
{
    size_t inicio = 0;
    while (inicio < xml.size() && static_cast<unsigned char>(xml[inicio]) <= ' ')
        ++inicio;
    return xml.compare(inicio, 5, "<?xml") == 0 && xml.find("?>", inicio) != std::string_view::npos;
}

// The text without a leading XML declaration.
size_t InicioDoCorpo(std::string_view xml)
{
    if (xml.rfind("<?xml", 0) != 0)
        return 0;
    const size_t fim = xml.find("?>");
    return fim == std::string_view::npos ? 0 : fim + 2;
}

} // namespace

void PararNoDoctype(xmlParserCtxt *ctxt)
{
    ctxt->sax->internalSubset = PararNoSubconjunto;
}

bool ParouNoDoctype(const xmlParserCtxt *ctxt)
{
    return ctxt->errNo == XML_ERR_USER_STOP;
}

std::optional<std::string> FormaCanonica(const std::string &Xml)
{
    // Bytes that are UTF-8 are read as such whatever the declaration says: the readers load other code pages as
    // UTF-8 without touching the declaration.
    DocPtr doc = Parse(Xml, kOpcoesParse, IsUTF8(Xml) ? "UTF-8" : nullptr).doc;
    if (!doc || !xmlDocGetRootElement(doc.get()))
        return std::nullopt;
    try
    {
        return CanonC14n(doc.get(), nullptr, nullptr);
    }
    catch (const EZOVaDFeException &)
    {
        return std::nullopt;
    }
}

namespace
{
// UTF-16 is told by its byte-order mark or by the NUL beside the first '<'; such a text is left to the parser's own
// detection, and holds one document only.
bool EmUTF16(std::string_view xml)
{
    if (xml.size() < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(xml[0]), b1 = static_cast<unsigned char>(xml[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || (b0 == '<' && b1 == 0) || (b0 == 0 && b1 == '<');
}

[[noreturn]] void RecusarForma(const std::string &motivo)
{
    throw EZOVaLeitorException("XML inválido: " + motivo);
}

// The text as ASCII, one character per code unit of UTF-16 (any unit past ASCII read as 'x'), so that the look
// at the markup below sees it in either byte order.
std::string Projecao(std::string_view xml)
{
    size_t i = 0;
    bool maior = static_cast<unsigned char>(xml[0]) == 0; // big-endian: the NUL comes first
    if ((static_cast<unsigned char>(xml[0]) == 0xFF || static_cast<unsigned char>(xml[0]) == 0xFE))
    {
        maior = static_cast<unsigned char>(xml[0]) == 0xFE;
        i = 2;
    }
    std::string r;
    r.reserve(xml.size() / 2);
    for (; i + 1 < xml.size(); i += 2)
    {
        const unsigned u = maior ? (static_cast<unsigned char>(xml[i]) << 8) | static_cast<unsigned char>(xml[i + 1])
                                 : (static_cast<unsigned char>(xml[i + 1]) << 8) | static_cast<unsigned char>(xml[i]);
        r += u < 0x80 ? static_cast<char>(u) : 'x';
    }
    return r;
}

bool Branco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool Abre(std::string_view t, size_t p, std::string_view marca)
{
    return t.compare(p, marca.size(), marca) == 0;
}

// Where each document of a text of several ends, taken from the markup in one pass before anything is parsed:
// past the top element's end tag and the comments and processing instructions after it, up to what cannot follow
// a document (another top element, another declaration). A DOCTYPE anywhere outside a comment or CDATA is refused
// here, so no parser ever reads its declarations. What is not well-formed ends the look: the rest is one document,
// whose parse then says why. Each document is then parsed whole on its own.
std::vector<size_t> FinsDosDocumentos(std::string_view t)
{
    std::vector<size_t> fins;
    int profundidade = 0;
    bool raizFechada = false;
    size_t fim = 0, i = 0;
    const auto apos = [&](size_t de, std::string_view marca) {
        const size_t f = t.find(marca, de);
        return f == std::string_view::npos ? f : f + marca.size();
    };
    while (i < t.size())
    {
        if (raizFechada)
        {
            size_t j = i;
            while (j < t.size() && Branco(t[j]))
                ++j;
            if (j == t.size())
            {
                fins.push_back(fim);
                return fins;
            }
            const bool comentario = Abre(t, j, "<!--");
            const bool instrucao = Abre(t, j, "<?") && !(Abre(t, j, "<?xml") && j + 5 < t.size() && Branco(t[j + 5]));
            if (!comentario && !instrucao)
            {
                fins.push_back(fim);
                raizFechada = false;
                profundidade = 0;
                i = j;
                if (t[j] != '<')
                    break; // text after a document: what is left is one more, which its parse refuses
                continue;
            }
            i = apos(j, comentario ? "-->" : "?>");
            if (i == std::string_view::npos)
                break;
            fim = i;
            continue;
        }
        const size_t j = t.find('<', i);
        if (j == std::string_view::npos)
            break;
        if (Abre(t, j, "<!DOCTYPE"))
            RecusarForma("documento com DOCTYPE não é aceito");
        if (Abre(t, j, "<!--"))
            i = apos(j + 4, "-->");
        else if (Abre(t, j, "<![CDATA["))
            i = apos(j + 9, "]]>");
        else if (Abre(t, j, "<?"))
            i = apos(j + 2, "?>");
        else if (Abre(t, j, "</"))
        {
            i = apos(j + 2, ">");
            if (i != std::string_view::npos && --profundidade <= 0)
            {
                raizFechada = profundidade == 0;
                if (!raizFechada)
                    break;
            }
        }
        else
        {
            // A start tag: its end is the first '>' outside a quoted attribute value.
            char aspa = 0;
            size_t k = j + 1;
            for (; k < t.size() && (aspa || t[k] != '>'); ++k)
                if (aspa ? t[k] == aspa : t[k] == '"' || t[k] == '\'')
                    aspa = aspa ? 0 : t[k];
            if (k == t.size())
                break;
            i = k + 1;
            if (t[k - 1] != '/')
                ++profundidade;
            else if (profundidade == 0)
                raizFechada = true;
        }
        if (i == std::string_view::npos)
            break;
        if (raizFechada)
            fim = i;
    }
    fins.push_back(t.size());
    return fins;
}

constexpr int kOpcoesNormal = kOpcoesParse | XML_PARSE_NOCDATA;

// The document parsed whole: a text that is not one well-formed document, or holds a DOCTYPE, is refused.
DocPtr LerNormal(std::string_view xml, int opcoes = kOpcoesNormal)
{
    CtxtPtr ctxt(xmlNewParserCtxt());
    if (!ctxt)
        RecusarForma("sem memória para o leitor de XML");
    // Bytes that are UTF-8 are read as such whatever the declaration says: the readers load other code pages as
    // UTF-8 without touching the declaration.
    const bool utf16 = EmUTF16(xml);
    FinsDosDocumentos(utf16 ? Projecao(xml) : xml);
    const char *cod = !utf16 && IsUTF8(xml) ? "UTF-8" : nullptr;
    DocPtr doc = LerComContexto(ctxt.get(), xml, cod, opcoes);
    if (ParouNoDoctype(ctxt.get()))
        RecusarForma("documento com DOCTYPE não é aceito");
    if (!doc)
    {
        // Where, not the parser's English.
        const int linha = ctxt->lastError.line, coluna = ctxt->lastError.int2;
        RecusarForma("o texto não é um documento XML bem formado" +
                     (linha > 0 ? " (linha " + std::to_string(linha) + ", coluna " + std::to_string(coluna) + ")"
                                : std::string()));
    }
    if (xmlGetIntSubset(doc.get()))
        RecusarForma("documento com DOCTYPE não é aceito");
    if (!xmlDocGetRootElement(doc.get()))
        RecusarForma("o documento não tem elemento raiz");
    return doc;
}

// A namespace declared again with the binding already in scope goes, its users bound to the one in scope: a
// reader searching "<det nItem=" finds it however often the namespace was declared.
void Religar(xmlNode *n, xmlNs *de, xmlNs *para)
{
    for (; n; n = n->next)
    {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (n->ns == de)
            n->ns = para;
        for (xmlAttr *a = n->properties; a; a = a->next)
            if (a->ns == de)
                a->ns = para;
        Religar(n->children, de, para);
    }
}

void SemDeclaracoesRepetidas(xmlDoc *doc, xmlNode *e)
{
    xmlNs **elo = &e->nsDef;
    while (xmlNs *d = *elo)
    {
        xmlNs *fora =
            e->parent && e->parent->type == XML_ELEMENT_NODE ? xmlSearchNs(doc, e->parent, d->prefix) : nullptr;
        if (!fora || !xmlStrEqual(fora->href, d->href))
        {
            elo = &d->next;
            continue;
        }
        *elo = d->next;
        d->next = nullptr;
        if (e->ns == d)
            e->ns = fora;
        for (xmlAttr *a = e->properties; a; a = a->next)
            if (a->ns == d)
                a->ns = fora;
        Religar(e->children, d, fora);
        xmlFreeNs(d);
    }
}

// Comments and processing instructions go, in the whole tree, and namespaces declared again.
void Normalizar(xmlNode *n)
{
    while (n)
    {
        xmlNode *prox = n->next;
        if (n->type == XML_COMMENT_NODE || n->type == XML_PI_NODE)
        {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        }
        else if (n->type == XML_ELEMENT_NODE)
        {
            SemDeclaracoesRepetidas(n->doc, n);
            Normalizar(n->children);
        }
        n = prox;
    }
}

std::string Texto(const xmlChar *c)
{
    return c ? reinterpret_cast<const char *>(c) : "";
}

// The element written by libxml2: UTF-8, no declaration, empty elements with their end tag.
std::string EscreverNormal(xmlNode *e)
{
    std::unique_ptr<xmlBuffer, void (*)(xmlBuffer *)> buf(xmlBufferCreate(), xmlBufferFree);
    xmlSaveCtxt *ctx = buf ? xmlSaveToBuffer(buf.get(), "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY) : nullptr;
    if (!ctx)
        RecusarForma("sem memória para escrever o XML");
    const long r = xmlSaveTree(ctx, e);
    xmlSaveClose(ctx);
    if (r < 0)
        RecusarForma("o documento não pôde ser escrito");
    return std::string(reinterpret_cast<const char *>(xmlBufferContent(buf.get())),
                       static_cast<size_t>(xmlBufferLength(buf.get())));
}

} // namespace

bool TemDoctype(std::string_view Xml)
{
    try
    {
        FinsDosDocumentos(EmUTF16(Xml) ? Projecao(Xml) : Xml); // refuses a DOCTYPE only
        return false;
    }
    catch (const EZOVaLeitorException &)
    {
        return true;
    }
}

std::string FormaNormal(const std::string &Xml)
{
    DocPtr doc = LerNormal(Xml);
    Normalizar(doc->children);
    return EscreverNormal(xmlDocGetRootElement(doc.get()));
}

namespace
{
// The default namespace in scope: none, the one asked for (its declaration), or another.
struct TPadrao
{
    xmlNs *alvo = nullptr;
    bool outro = false;
};

// Each element of the namespace with a prefix is bound to it as the default namespace instead, declared where
// none is in scope; where another default namespace is in scope it keeps its prefix.
void SemPrefixo(xmlNode *n, const xmlChar *espaco, TPadrao padrao)
{
    for (; n; n = n->next)
    {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        TPadrao aqui = padrao;
        for (xmlNs *d = n->nsDef; d; d = d->next)
            if (!d->prefix)
                aqui = xmlStrEqual(d->href, espaco) ? TPadrao{d, false} : TPadrao{nullptr, d->href && *d->href};
        if (n->ns && n->ns->prefix && xmlStrEqual(n->ns->href, espaco) && !aqui.outro)
        {
            if (!aqui.alvo)
                aqui.alvo = xmlNewNs(n, espaco, nullptr);
            if (aqui.alvo)
                n->ns = aqui.alvo;
        }
        SemPrefixo(n->children, espaco, aqui);
    }
}

void Usados(xmlNode *n, std::set<xmlNs *> &usados)
{
    for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
        {
            usados.insert(n->ns);
            for (xmlAttr *a = n->properties; a; a = a->next)
                usados.insert(a->ns);
            Usados(n->children, usados);
        }
}

// The prefixed declarations of the namespace that no element or attribute uses any more go.
void SemDeclaracoesSemUso(xmlNode *n, const xmlChar *espaco, const std::set<xmlNs *> &usados)
{
    for (; n; n = n->next)
    {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        for (xmlNs **elo = &n->nsDef; *elo;)
        {
            xmlNs *d = *elo;
            if (d->prefix && xmlStrEqual(d->href, espaco) && !usados.contains(d))
            {
                *elo = d->next;
                d->next = nullptr;
                xmlFreeNs(d);
            }
            else
                elo = &d->next;
        }
        SemDeclaracoesSemUso(n->children, espaco, usados);
    }
}
} // namespace

std::string FormaNormalSemPrefixo(const std::string &Xml, const std::string &Espaco)
{
    DocPtr doc = LerNormal(Xml);
    Normalizar(doc->children);
    const auto *espaco = reinterpret_cast<const xmlChar *>(Espaco.c_str());
    SemPrefixo(doc->children, espaco, {});
    std::set<xmlNs *> usados;
    Usados(doc->children, usados);
    SemDeclaracoesSemUso(doc->children, espaco, usados);
    return EscreverNormal(xmlDocGetRootElement(doc.get()));
}

namespace
{
// What is done to each document's tree before it is brought to its normal form, and the parse options it needs.
struct TTratamento
{
    std::function<void(xmlNode *)> tratar;
    int opcoes = kOpcoesNormal;
};

std::vector<TElementoNormal> Elementos(const std::string &Xml, const std::vector<std::string> &nomes,
                                       const TTratamento &t = {});

// Each CDATA section below the node that holds XML on its own (elements, each with its declaration) becomes those
// elements, in its place; any other becomes the text it is. Only a whole section is read, so what it holds can
// never close or open an element around it.
void AbrirCData(xmlNode *n)
{
    while (n)
    {
        xmlNode *prox = n->next;
        if (n->type == XML_ELEMENT_NODE)
            AbrirCData(n->children);
        else if (n->type == XML_CDATA_SECTION_NODE)
        {
            const std::string conteudo = Texto(n->content);
            std::vector<TElementoNormal> dentro;
            if (Trim(conteudo).rfind('<', 0) == 0)
                try
                {
                    dentro = Elementos(conteudo, {}, {AbrirCData, kOpcoesParse});
                }
                catch (const EZOVaLeitorException &)
                {
                    dentro.clear();
                }
            if (dentro.empty())
                xmlAddPrevSibling(n, xmlNewDocText(n->doc, n->content));
            for (const TElementoNormal &e : dentro)
            {
                DocPtr so = LerNormal(e.Normal);
                xmlNode *copia = xmlDocCopyNode(xmlDocGetRootElement(so.get()), n->doc, 1);
                if (!copia)
                    RecusarForma("sem memória para copiar o elemento");
                xmlAddPrevSibling(n, copia);
            }
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        }
        n = prox;
    }
}

// Each text node below the node changed by the function.
void TrocarTextos(xmlNode *n, const std::function<std::string(const std::string &)> &f)
{
    for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            TrocarTextos(n->children, f);
        else if (n->type == XML_TEXT_NODE)
        {
            const std::string novo = f(Texto(n->content));
            xmlNodeSetContentLen(n, reinterpret_cast<const xmlChar *>(novo.data()), static_cast<int>(novo.size()));
        }
}

std::vector<TElementoNormal> Elementos(const std::string &Xml, const std::vector<std::string> &nomes,
                                       const TTratamento &t)
{
    if (Xml.size() > kTamanhoMaximoXml)
        RecusarForma("o texto passa do tamanho aceito (" + std::to_string(kTamanhoMaximoXml) + " bytes)");
    std::vector<TElementoNormal> r;
    const std::string_view texto(Xml);
    // UTF-16 is left to the parser's own detection, and holds one document only.
    const std::vector<size_t> fins = EmUTF16(texto) ? std::vector<size_t>{texto.size()} : FinsDosDocumentos(texto);
    for (size_t inicio = 0, d = 0; d < fins.size(); inicio = fins[d++])
    {
        while (d > 0 && inicio < fins[d] && Branco(texto[inicio]))
            ++inicio;
        const std::string_view resto = texto.substr(inicio, fins[d] - inicio);
        DocPtr doc = LerNormal(resto, t.opcoes);
        if (t.tratar)
            t.tratar(doc->children);
        Normalizar(doc->children);
        // The outermost elements of those names, in document order; a copy of one keeps the namespaces in scope.
        std::vector<xmlNode *> achados;
        std::function<void(xmlNode *)> andar = [&](xmlNode *e) {
            for (; e; e = e->next)
            {
                if (e->type != XML_ELEMENT_NODE)
                    continue;
                if (nomes.empty() || std::find(nomes.begin(), nomes.end(), Texto(e->name)) != nomes.end())
                    achados.push_back(e);
                else
                    andar(e->children);
            }
        };
        andar(xmlDocGetRootElement(doc.get()));
        for (xmlNode *e : achados)
        {
            if (e == xmlDocGetRootElement(doc.get()))
            {
                r.push_back({EscreverNormal(e), std::string(resto)});
                continue;
            }
            DocPtr so(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")));
            xmlNode *copia = so ? xmlDocCopyNode(e, so.get(), 1) : nullptr;
            if (!copia)
                RecusarForma("sem memória para copiar o elemento");
            xmlDocSetRootElement(so.get(), copia);
            r.push_back({EscreverNormal(copia), {}});
        }
    }
    return r;
}

std::string LadoALado(const std::vector<TElementoNormal> &elementos)
{
    std::string r;
    for (const TElementoNormal &e : elementos)
        r += e.Normal;
    return r;
}
} // namespace

std::string XmlCanonico(const std::string &Xml)
{
    return FormaNormal(Xml);
}

std::vector<TElementoNormal> ElementosNormais(const std::string &Xml, const std::vector<std::string> &nomes)
{
    return Elementos(Xml, nomes);
}

std::string ElementosLadoALado(const std::string &Xml, bool CDataComoXml)
{
    return LadoALado(CDataComoXml ? Elementos(Xml, {}, {AbrirCData, kOpcoesParse}) : Elementos(Xml, {}));
}

std::string TextosTrocados(const std::string &Xml, const std::function<std::string(const std::string &)> &f)
{
    return LadoALado(Elementos(Xml, {}, {[&](xmlNode *n) { TrocarTextos(n, f); }}));
}

namespace
{
bool MesmoNome(const std::string &a, const std::string &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

bool NomeConfere(xmlNode *e, const std::string &nome)
{
    const std::string local = Texto(e->name);
    const std::string prefixo = e->ns && e->ns->prefix ? Texto(e->ns->prefix) : "";
    return MesmoNome(local, nome) || (!prefixo.empty() && MesmoNome(prefixo + ":" + local, nome));
}

xmlNode *PrimeiroChamado(xmlNode *e, const std::string &nome)
{
    for (; e; e = e->next)
    {
        if (e->type != XML_ELEMENT_NODE)
            continue;
        if (NomeConfere(e, nome))
            return e;
        if (xmlNode *f = PrimeiroChamado(e->children, nome))
            return f;
    }
    return nullptr;
}

// What an element holds, in the normal form: its elements (each with the namespaces in scope) and text; when it
// holds text only, the text itself, read as XML when it is some (an answer sent escaped).
std::string ConteudoDe(xmlNode *e)
{
    bool elementos = false;
    for (xmlNode *c = e->children; c; c = c->next)
        elementos = elementos || c->type == XML_ELEMENT_NODE;
    if (!elementos)
    {
        std::unique_ptr<xmlChar, void (*)(void *)> t(xmlNodeGetContent(e), xmlFree);
        const std::string texto = Trim(Texto(t.get()));
        return texto.rfind('<', 0) == 0 ? ElementosLadoALado(texto) : texto;
    }
    std::string r;
    for (xmlNode *c = e->children; c; c = c->next)
    {
        if (c->type == XML_ELEMENT_NODE)
        {
            DocPtr so(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")));
            xmlNode *copia = so ? xmlDocCopyNode(c, so.get(), 1) : nullptr;
            if (!copia)
                RecusarForma("sem memória para copiar o elemento");
            xmlDocSetRootElement(so.get(), copia);
            r += EscreverNormal(copia);
        }
        else if (c->type == XML_TEXT_NODE && !Trim(Texto(c->content)).empty())
        {
            std::unique_ptr<xmlChar, void (*)(void *)> t(xmlEncodeSpecialChars(nullptr, c->content), xmlFree);
            r += Texto(t.get());
        }
    }
    return r;
}
} // namespace

std::optional<std::string> ConteudoNormal(const std::string &Xml, const std::vector<std::string> &nomes)
{
    DocPtr doc = LerNormal(Xml);
    Normalizar(doc->children);
    bool achou = false;
    for (const std::string &nome : nomes)
        if (xmlNode *e = PrimeiroChamado(xmlDocGetRootElement(doc.get()), nome))
        {
            achou = true;
            if (std::string c = ConteudoDe(e); !c.empty())
                return c;
        }
    return achou ? std::optional<std::string>(std::string()) : std::nullopt;
}

namespace
{
// Compiled schemas, kept by the full path of the schema file. A compiled schema is only read while validating,
// so one is shared by every thread, each with a validation context of its own. An entry holds while none of
// the files it was built from (the schema and those it includes, imports or redefines) has a new modification
// time or size; otherwise it is compiled again. Entries go when the program ends.
namespace fs = std::filesystem;
using SchemaPtr = std::shared_ptr<xmlSchema>;

struct Marca
{
    std::int64_t segundos = 0, nanos = 0;
    std::uintmax_t tamanho = 0;
    bool operator==(const Marca &) const = default;
};

// One status call per file: it runs for every file of the schema at every validation.
std::optional<Marca> MarcaDe(const fs::path &arq)
{
    struct stat st
    {};
    if (::stat(arq.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Marca{st.st_mtim.tv_sec, st.st_mtim.tv_nsec, static_cast<std::uintmax_t>(st.st_size)};
}

using Fontes = std::vector<std::pair<fs::path, Marca>>;

// The schema file and, transitively, the local files named by its include, import and redefine elements,
// each with its mark taken before it is read. Null when the schema file itself cannot be examined.
std::optional<Fontes> FontesDoSchema(const fs::path &principal)
{
    constexpr const char *kXsNs = "http://www.w3.org/2001/XMLSchema";
    Fontes fontes;
    std::set<fs::path> vistos{principal};
    std::vector<fs::path> pendentes{principal};
    while (!pendentes.empty())
    {
        const fs::path arq = pendentes.back();
        pendentes.pop_back();
        const std::optional<Marca> m = MarcaDe(arq);
        if (!m)
        {
            if (arq == principal)
                return std::nullopt;
            continue; // a missing included file fails the compilation, which is not kept
        }
        fontes.emplace_back(arq, *m);
        DocPtr doc(xmlReadFile(arq.c_str(), nullptr, kOpcoesParse));
        xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        for (xmlNode *c = raiz ? raiz->children : nullptr; c; c = c->next)
        {
            if (!LibXmlNodeWasFound(c, "include", kXsNs) && !LibXmlNodeWasFound(c, "import", kXsNs) &&
                !LibXmlNodeWasFound(c, "redefine", kXsNs))
                continue;
            xmlChar *loc = xmlGetProp(c, reinterpret_cast<const xmlChar *>("schemaLocation"));
            if (!loc)
                continue;
            const std::string local = reinterpret_cast<const char *>(loc);
            xmlFree(loc);
            if (local.empty() || local.find("://") != std::string::npos)
                continue;
            const fs::path parte = (arq.parent_path() / local).lexically_normal();
            if (vistos.insert(parte).second)
                pendentes.push_back(parte);
        }
    }
    return fontes;
}

bool Atual(const Fontes &fontes)
{
    for (const auto &[arq, marca] : fontes)
        if (MarcaDe(arq) != marca)
            return false;
    return true;
}

class TCacheSchemas
{
public:
    static TCacheSchemas &Instancia()
    {
        static TCacheSchemas cache;
        return cache;
    }

    // The compiled schema of the file, from the cache while its sources are unchanged. Null with the message
    // when it cannot be compiled; a failure is not kept, so a corrected file is tried again.
    SchemaPtr Obter(const std::string &ArqSchema, std::string &MsgErro)
    {
        std::error_code ec;
        fs::path chave = fs::absolute(ArqSchema, ec);
        if (!ec)
            chave = chave.lexically_normal();
        {
            std::lock_guard<std::mutex> trava(fMutex);
            if (auto it = fEntradas.find(chave); !ec && it != fEntradas.end() && Atual(it->second.fontes))
                return it->second.schema;
        }
        std::optional<Fontes> fontes;
        if (!ec)
            fontes = FontesDoSchema(chave);
        SchemaPtr schema = Compilar(ArqSchema, MsgErro);
        std::lock_guard<std::mutex> trava(fMutex);
        if (schema && fontes)
            fEntradas[chave] = Entrada{std::move(*fontes), schema};
        else
            fEntradas.erase(chave);
        return schema;
    }

private:
    struct Entrada
    {
        Fontes fontes;
        SchemaPtr schema;
    };

    static SchemaPtr Compilar(const std::string &ArqSchema, std::string &MsgErro)
    {
        std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> pctx(
            xmlSchemaNewParserCtxt(ArqSchema.c_str()), &xmlSchemaFreeParserCtxt);
        if (!pctx)
        {
            MsgErro = "Error: não foi possivel criar um contexto de validação para o Schema";
            return nullptr;
        }
        xmlSchemaSetParserStructuredErrors(
            pctx.get(), [](void *, xmlErrorPtr) {}, nullptr);
        SchemaPtr schema(xmlSchemaParse(pctx.get()), &xmlSchemaFree);
        if (!schema)
        {
            MsgErro = "Erro: Schema inválido";
            return nullptr;
        }
        return schema;
    }

    std::mutex fMutex;
    std::map<fs::path, Entrada> fEntradas;
};
} // namespace

TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2(TDFeSSL *ADFeSSL) : TDFeSSLXmlSignClass(ADFeSSL) {}

void TDFeSSLXmlSignLibXml2::InitLibXML2()
{
    if (FLibXml2Inicializada)
        return;
    static std::once_flag once;
    // The built-in schema types are set up lazily by the first schema parse, and not under a lock: two threads
    // parsing their first schemas at once both build the tables and one set is lost. Set them up here, once.
    std::call_once(once, [] {
        xmlInitParser();
        xmlSchemaInitTypes();
    });
    FLibXml2Inicializada = true;
}

void TDFeSSLXmlSignLibXml2::VerificarValoresPadrao(std::string &SignatureNode, std::string &SelectionNamespaces)
{
    SignatureNode = "Signature";
    SelectionNamespaces = kDSigNs;
}

std::string TDFeSSLXmlSignLibXml2::Assinar(const std::string &ConteudoXML, const std::string &docElement,
                                           const std::string &infElement, const std::string &SignatureNode,
                                           const std::string &SelectionNamespaces, const std::string &IdSignature,
                                           const std::string &IdAttr)
{
    InitLibXML2();
    std::string sigNode = SignatureNode, selNs = SelectionNamespaces;
    VerificarValoresPadrao(sigNode, selNs);
    const bool declarado = DeclaraUTF8(ConteudoXML);
    // Only a declaration other than UTF-8 is taken off; a text with none is used as it is, without a copy.
    std::string semDeclaracao;
    const bool outraDeclaracao = !declarado && TemDeclaracao(ConteudoXML);
    if (outraDeclaracao)
        semDeclaracao = RemoverDeclaracaoXML(ConteudoXML);
    const std::string &xml = outraDeclaracao ? semDeclaracao : ConteudoXML;
    const std::string doc = NomeLocal(docElement);
    const std::string uri = EncontrarURI(xml, doc, IdAttr);

    // No text node of the parsed tree is changed afterwards (the signature is a new subtree and an old one is
    // only taken out), so short texts may be kept inside their nodes.
    Parsed p = Parse(xml, kOpcoesParse | XML_PARSE_COMPACT);
    if (p.temDoctype)
        throw EZOVaDFeException(kMsgDoctype);
    if (!p.doc)
        throw EZOVaDFeException(kMsgParse);

    xmlNode *antiga = LibXmlFindSignatureNode(p.doc.get(), infElement);
    if (antiga)
    {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }

    xmlNode *raiz = xmlDocGetRootElement(p.doc.get());
    xmlNode *assinatura =
        AdicionarNode(p.doc.get(), SignatureElement(uri, true, IdSignature, FpDFeSSL->SSLDgst()), doc);
    xmlNode *destino = assinatura->parent;

    xmlNode *alvo = nullptr;
    if (!uri.empty())
    {
        alvo = Referenciado(p.doc.get(), uri, IdAttr);
        if (!alvo)
            throw EZOVaDFeException("Erro: Falha ao localizar o nó de Assinatura");
    }

    const std::string canon = CanonC14n(p.doc.get(), alvo, assinatura);
    xmlNode *digest = Filho(assinatura, "DigestValue");
    if (!digest)
        throw EZOVaDFeException("Node DigestValue não encontrado");
    const std::string dv = FpDFeSSL->CalcHash(canon, FpDFeSSL->SSLDgst(), outBase64, false);
    xmlNodeSetContent(digest, reinterpret_cast<const xmlChar *>(dv.c_str()));

    xmlNode *signedInfo = Filho(assinatura, "SignedInfo");
    if (!signedInfo)
        throw EZOVaDFeException("Node SignedInfo não encontrado");
    const std::string sv =
        FpDFeSSL->CalcHash(CanonC14n(p.doc.get(), signedInfo, nullptr), FpDFeSSL->SSLDgst(), outBase64, true);
    xmlNode *sigValue = Filho(assinatura, "SignatureValue");
    if (!sigValue)
        throw EZOVaDFeException("Node SignatureValue não encontrado");
    xmlNodeSetContent(sigValue, reinterpret_cast<const xmlChar *>(sv.c_str()));

    xmlNode *x509 = Filho(assinatura, "X509Certificate");
    if (!x509)
        throw EZOVaDFeException("Node X509Certificate não encontrado");
    xmlNodeSetContent(x509, reinterpret_cast<const xmlChar *>(FpDFeSSL->DadosCertificado().DER64base.c_str()));

    // The signature goes into the text just before the top element's end tag, so every other byte stays as it
    // came; a replaced signature, or anything after the top element, takes the serialised tree instead.
    std::string corpo;
    const size_t fim = antiga || destino != raiz ? std::string::npos : FechamentoDaRaiz(xml, raiz);
    if (fim != std::string::npos)
    {
        const size_t inicio = xml.find_first_not_of(" \t\r\n", declarado ? InicioDoCorpo(xml) : 0);
        const std::string texto = SerializarNo(p.doc.get(), assinatura);
        corpo.reserve(xml.size() - inicio + texto.size());
        corpo.append(xml, inicio, fim - inicio).append(texto).append(xml, fim, std::string::npos);
    }
    else
        corpo = Serializar(p.doc.get());
    std::string saida = declarado ? kDeclaracaoUTF8 + corpo : corpo;
    std::lock_guard<std::mutex> trava(FMutexUltimo);
    FUltimoCorpo = std::move(corpo);
    FUltimoDoc.reset(p.doc.release());
    return saida;
}

void TDFeSSLXmlSignLibXml2::TLiberarDoc::operator()(_xmlDoc *d) const
{
    xmlFreeDoc(d);
}

TDFeSSLXmlSignLibXml2::TDocAssinado TDFeSSLXmlSignLibXml2::TomarUltimoAssinado(const std::string &ConteudoXML)
{
    std::lock_guard<std::mutex> trava(FMutexUltimo);
    if (!FUltimoDoc || ConteudoXML.size() < FUltimoCorpo.size())
        return nullptr;
    // Only the declaration in front may differ (the facade puts the caller's own back).
    const std::string_view texto(ConteudoXML);
    const std::string_view prefixo = texto.substr(0, texto.size() - FUltimoCorpo.size());
    if ((!prefixo.empty() && (InicioDoCorpo(prefixo) != prefixo.size() || !DeclaraUTF8(std::string(prefixo)))) ||
        texto.substr(prefixo.size()) != FUltimoCorpo)
        return nullptr;
    FUltimoCorpo.clear();
    return std::move(FUltimoDoc);
}

// The validation context of a compiled schema for the calling thread: made at its first validation there and
// kept with the schema while the thread lives (a context is not shared between threads).
xmlSchemaValidCtxt *TDFeSSLXmlSignLibXml2::ContextoDaThread(const std::shared_ptr<_xmlSchema> &Schema)
{
    struct TContexto
    {
        std::shared_ptr<_xmlSchema> schema;
        std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> ctx{nullptr, &xmlSchemaFreeValidCtxt};
    };
    thread_local std::map<const _xmlSchema *, TContexto> contextos;
    TContexto &c = contextos[Schema.get()];
    if (!c.ctx)
    {
        c.ctx.reset(xmlSchemaNewValidCtxt(Schema.get()));
        c.schema = c.ctx ? Schema : nullptr;
    }
    return c.ctx.get();
}

bool TDFeSSLXmlSignLibXml2::Validar(const std::string &ConteudoXML, const std::string &ArqSchema, std::string &MsgErro)
{
    InitLibXML2();
    MsgErro.clear();
    Parsed p;
    if (TDocAssinado assinado = TomarUltimoAssinado(ConteudoXML))
        p.doc.reset(assinado.release());
    else
        p = Parse(ConteudoXML);
    if (p.temDoctype)
    {
        MsgErro = kMsgDoctype;
        return false;
    }
    if (!p.doc || !xmlDocGetRootElement(p.doc.get()))
    {
        MsgErro = kMsgParse;
        return false;
    }
    const SchemaPtr schema = TCacheSchemas::Instancia().Obter(ArqSchema, MsgErro);
    if (!schema)
        return false;
    xmlSchemaValidCtxt *vctx = ContextoDaThread(schema);
    if (!vctx)
    {
        MsgErro = "Erro: Não foi possivel criar um contexto para o Schema";
        return false;
    }
    struct Ultimo
    {
        bool tem = false;
        int code = 0;
        std::string msg;
    } ultimo;
    xmlSchemaSetValidStructuredErrors(
        vctx,
        [](void *ud, xmlErrorPtr e) {
            auto *u = static_cast<Ultimo *>(ud);
            u->tem = true;
            u->code = e->code;
            u->msg = Trim(e->message ? e->message : "");
        },
        &ultimo);
    const int r = xmlSchemaValidateDoc(vctx, p.doc.get());
    xmlSchemaSetValidStructuredErrors(vctx, nullptr, nullptr);
    if (r == 0)
        return true;
    MsgErro = ultimo.tem ? std::to_string(ultimo.code) + " - " + ultimo.msg
                         : "Erro indefinido, ao validar o Documento com o Schema";
    return false;
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const std::string &ConteudoXML, std::string &MsgErro,
                                                const std::string &infElement, const std::string &SignatureNode,
                                                const std::string &SelectionNamespaces, const std::string &,
                                                const std::string &IdAttr)
{
    InitLibXML2();
    std::string sigNode = SignatureNode, selNs = SelectionNamespaces;
    VerificarValoresPadrao(sigNode, selNs);
    struct Descarregar
    {
        TDFeSSL *ssl;
        ~Descarregar() { ssl->DescarregarCertificado(); }
    } descarregar{FpDFeSSL};

    Parsed p = Parse(ConteudoXML);
    if (p.temDoctype)
    {
        MsgErro = kMsgDoctype;
        return false;
    }
    if (!p.doc)
    {
        MsgErro = kMsgParse;
        return false;
    }
    if (!xmlDocGetRootElement(p.doc.get()))
    {
        MsgErro = "Erro: Falha ao localizar o nó Raiz";
        return false;
    }
    xmlNode *assinatura = LibXmlFindSignatureNode(p.doc.get(), infElement);
    if (!assinatura)
    {
        MsgErro = "Erro: Falha ao localizar o nó de Assinatura";
        return false;
    }
    xmlNode *reference = Filho(assinatura, "Reference");
    xmlNode *signedInfo = Filho(assinatura, "SignedInfo");
    xmlNode *digest = Filho(assinatura, "DigestValue");
    xmlNode *sigValue = Filho(assinatura, "SignatureValue");
    xmlNode *x509 = Filho(assinatura, "X509Certificate");
    xmlNode *metodo = Filho(assinatura, "SignatureMethod");
    if (!reference || !signedInfo || !digest || !sigValue || !x509 || !metodo)
    {
        MsgErro = "Erro: Falha ao localizar o nó de Assinatura";
        return false;
    }
    std::string uri;
    if (xmlChar *u = xmlGetProp(reference, reinterpret_cast<const xmlChar *>("URI")))
    {
        uri = reinterpret_cast<const char *>(u);
        xmlFree(u);
    }
    std::string algoritmo;
    if (xmlChar *a = xmlGetProp(metodo, reinterpret_cast<const xmlChar *>("Algorithm")))
    {
        algoritmo = reinterpret_cast<const char *>(a);
        xmlFree(a);
    }
    const TSSLDgst dgst = GetSignDigestAlgorithm("<SignatureMethod Algorithm=\"" + algoritmo + "\"");

    xmlNode *alvo = nullptr;
    if (!uri.empty())
    {
        if (uri[0] != '#' || !(alvo = Referenciado(p.doc.get(), uri.substr(1), IdAttr)))
        {
            MsgErro = "Erro: Falha ao localizar o elemento referenciado pela assinatura: " + uri;
            return false;
        }
    }
    const std::string canon = CanonC14n(p.doc.get(), alvo, assinatura);
    if (!FpDFeSSL->ValidarHash(canon, dgst, DecodeBase64(Trim(Conteudo(digest))).value_or(""), false))
    {
        MsgErro = "DigestValue não confere. Conteúdo de \"" + infElement + "\" foi alterado";
        return false;
    }
    if (!FpDFeSSL->CarregarCertificadoPublico(Trim(Conteudo(x509))))
    {
        MsgErro = "Erro: Certificado da assinatura inválido";
        return false;
    }
    return FpDFeSSL->ValidarHash(CanonC14n(p.doc.get(), signedInfo, nullptr), dgst,
                                 DecodeBase64(Trim(Conteudo(sigValue))).value_or(""), true);
}
