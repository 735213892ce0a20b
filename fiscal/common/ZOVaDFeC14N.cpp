// ZOVaDFeC14N.cpp
#include "fiscal/common/ZOVaDFeC14N.h"
#include "fiscal/common/ZOVaXmlTexto.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <libxml/tree.h>

namespace
{
const char *Texto(const xmlChar *s)
{
    // Null becomes the empty string here, so the strcmp calls below can take a missing prefix,
    // name or content straight from the tree.
    return s ? reinterpret_cast<const char *>(s) : "";
}

bool MesmoPrefixo(const xmlChar *a, const xmlChar *b)
{
    // A default namespace may come with a null or an empty prefix, and both count as the same one.
    // Null against "" is true, "a" against null is false.
    return (!a || !*a) ? (!b || !*b) : (b && std::strcmp(Texto(a), Texto(b)) == 0);
}

bool EhNamespaceXml(const xmlNs *ns)
{
    // The prefix xml is bound by the XML standard itself, so its declaration is left out of the
    // output, while attributes that carry it are inherited by the top element.
    return ns && ns->prefix && std::strcmp(Texto(ns->prefix), "xml") == 0;
}

const char *Referencia(char c)
{
    // Precondition: c is one of the characters in the sets handed to Escapar. The default branch
    // stands for the carriage return, so a character added to a set needs a case here first.
    switch (c)
    {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\t': return "&#x9;";
    case '\n': return "&#xA;";
    default: return "&#xD;";
    }
}

// Writes the text with each character of the set as its reference: & < > and carriage return in text nodes;
// & < " and the three white-space characters a parser would otherwise normalise in attribute values.
void Escapar(std::string &o, const char *p, const char *especiais)
{
    while (*p)
    {
        // Copies the run up to the next special character in one go. For "a<b" it appends "a",
        // then "&lt;", then "b" and stops at the terminator.
        const size_t n = std::strcspn(p, especiais);
        o.append(p, n);
        p += n;
        if (!*p)
            return;
        o += Referencia(*p++);
    }
}

constexpr const char *kEspeciaisTexto = "&<>\r";
constexpr const char *kEspeciaisAtributo = "&<\"\t\n\r";

void NomeQualificado(std::string &o, const xmlNs *ns, const xmlChar *nome)
{
    // Uses the prefix as the document wrote it, since canonical XML keeps prefixes; a node in a
    // default namespace gets its bare name.
    if (ns && ns->prefix && *ns->prefix)
    {
        o += Texto(ns->prefix);
        o += ':';
    }
    o += Texto(nome);
}

struct TDeclaracao
{
    // Both pointers belong to the libxml2 tree, so the tree must stay unchanged while a
    // TCanonizador works on it.
    const xmlChar *prefixo; // null for the default namespace
    const xmlChar *uri;
};

bool AntesNs(const TDeclaracao &a, const TDeclaracao &b)
{
    // The default namespace compares as "" and so comes before every prefixed one. strcmp on UTF-8
    // bytes gives the code point order that canonical XML asks for.
    return std::strcmp(Texto(a.prefixo), Texto(b.prefixo)) < 0;
}

bool AntesAtributo(const xmlAttr *a, const xmlAttr *b)
{
    // Namespace address first, local name second; the prefix plays no part. Attributes without a
    // namespace compare as "" and so come first, whatever their names are.
    const int c = std::strcmp(a->ns ? Texto(a->ns->href) : "", b->ns ? Texto(b->ns->href) : "");
    return c != 0 ? c < 0 : std::strcmp(Texto(a->name), Texto(b->name)) < 0;
}

// Writes one subtree by recursion, appending to a string owned by the caller. fEscopo is the state
// shared by the levels: Elemento pushes the declarations it has rendered, its descendants consult
// them through Atual to decide whether their own are redundant, and the element cuts the stack
// back when it closes.
class TCanonizador
{
public:
    TCanonizador(std::string &saida, xmlNode *excluido) : o(saida), fExcluido(excluido) {}

    // Returns false at the first node it cannot render and leaves the output half written, so the
    // caller must discard the string. Recursion goes as deep as the elements are nested.
    bool Elemento(xmlNode *e, bool apice)
    {
        // Remembers the height of the scope stack, so that this element's declarations can be
        // dropped at its end tag without touching those of its ancestors.
        const size_t marca = fEscopo.size();
        std::vector<TDeclaracao> novas;
        if (apice)
            NamespacesDoApice(e, novas);
        else
            for (const xmlNs *ns = e->nsDef; ns; ns = ns->next)
            {
                if (EhNamespaceXml(ns))
                    continue;
                const xmlChar *atual = Atual(ns->prefix);
                const bool vazio = !ns->href || !*ns->href;
                // An empty address is rendered only to cancel a non-empty default in scope;
                // another address only when it differs from the one in scope. Under xmlns="a", a
                // child with xmlns="a" renders nothing and a child with xmlns="" renders xmlns="".
                if (vazio ? (atual && *atual) : (!atual || std::strcmp(Texto(atual), Texto(ns->href)) != 0))
                    novas.push_back({ns->prefix, ns->href});
            }
        std::sort(novas.begin(), novas.end(), AntesNs);

        std::vector<xmlAttr *> atributos;
        for (xmlAttr *a = e->properties; a; a = a->next)
            atributos.push_back(a);
        // Has to run before the sort, as the inherited attributes take their place among the
        // element's own.
        if (apice)
            XmlHerdados(e, atributos);
        std::sort(atributos.begin(), atributos.end(), AntesAtributo);

        o += '<';
        // The start tag follows the canonical order: name, namespace declarations, then
        // attributes.
        NomeQualificado(o, e->ns, e->name);
        for (const TDeclaracao &d : novas)
        {
            o += d.prefixo && *d.prefixo ? " xmlns:" : " xmlns";
            if (d.prefixo && *d.prefixo)
                o += Texto(d.prefixo);
            o += "=\"";
            Escapar(o, Texto(d.uri), kEspeciaisAtributo);
            o += '"';
            // Pushed before the children are visited, which compare their own declarations with
            // these.
            fEscopo.push_back(d);
        }
        for (xmlAttr *a : atributos)
        {
            o += ' ';
            NomeQualificado(o, a->ns, a->name);
            o += "=\"";
            // libxml2 keeps an attribute value as a list of child nodes. An unexpanded entity
            // reference in it is not a text node and ends the attempt.
            for (xmlNode *v = a->children; v; v = v->next)
            {
                if (v->type != XML_TEXT_NODE)
                    return false;
                Escapar(o, Texto(v->content), kEspeciaisAtributo);
            }
            o += '"';
        }
        o += '>';
        for (xmlNode *c = e->children; c; c = c->next)
        {
            // Compared by node identity, so just this one subtree is left out; the white space
            // around it belongs to sibling text nodes and is still written.
            if (c == fExcluido)
                continue;
            switch (c->type)
            {
            case XML_ELEMENT_NODE:
                if (!Elemento(c, false))
                    return false;
                break;
            case XML_TEXT_NODE:
            // Canonical XML has no CDATA sections: their content is written as ordinary text, with
            // its special characters escaped.
            case XML_CDATA_SECTION_NODE: Escapar(o, Texto(c->content), kEspeciaisTexto); break;
            case XML_COMMENT_NODE: break;
            case XML_PI_NODE:
                o += "<?";
                o += Texto(c->name);
                // The separating space is written only when the instruction has content.
                if (c->content && *c->content)
                {
                    o += ' ';
                    o += Texto(c->content);
                }
                o += "?>";
                break;
            default: return false;
            }
        }
        // An element without children also gets an end tag, since canonical XML has no "/>" form.
        o += "</";
        NomeQualificado(o, e->ns, e->name);
        o += '>';
        // Back to the parent's scope, so the next sibling does not take this element's
        // declarations as already rendered.
        fEscopo.resize(marca);
        return true;
    }

private:
    const xmlChar *Atual(const xmlChar *prefixo) const
    {
        // Searched from the innermost outwards, so that a redeclared prefix yields its nearest
        // address. Null means that no open element has rendered this prefix.
        for (auto it = fEscopo.rbegin(); it != fEscopo.rend(); ++it)
            if (MesmoPrefixo(it->prefixo, prefixo))
                return it->uri;
        return nullptr;
    }

    // Every namespace in scope at the top element, the nearest declaration of each prefix; an empty default
    // namespace is not rendered there, since no rendered ancestor has another.
    static void NamespacesDoApice(xmlNode *e, std::vector<TDeclaracao> &novas)
    {
        std::vector<TDeclaracao> vistas;
        for (xmlNode *n = e; n && n->type == XML_ELEMENT_NODE; n = n->parent)
            for (const xmlNs *ns = n->nsDef; ns; ns = ns->next)
            {
                if (std::any_of(vistas.begin(), vistas.end(),
                                [&](const TDeclaracao &d) { return MesmoPrefixo(d.prefixo, ns->prefix); }))
                    continue;
                // Recorded even when it is not rendered: an empty default declared on the element
                // must still hide a non-empty one declared by an ancestor.
                vistas.push_back({ns->prefix, ns->href});
                if (!EhNamespaceXml(ns) && ns->href && *ns->href)
                    novas.push_back({ns->prefix, ns->href});
            }
    }

    // The xml:* attributes of ancestors outside the subset go on the top element unless it has its own.
    static void XmlHerdados(xmlNode *e, std::vector<xmlAttr *> &atributos)
    {
        // Goes from the parent outwards and checks against everything gathered so far, so with
        // xml:lang on two ancestors the nearer one wins.
        for (xmlNode *n = e->parent; n && n->type == XML_ELEMENT_NODE; n = n->parent)
            for (xmlAttr *a = n->properties; a; a = a->next)
            {
                if (!EhNamespaceXml(a->ns))
                    continue;
                const bool presente = std::any_of(atributos.begin(), atributos.end(), [&](const xmlAttr *b) {
                    return EhNamespaceXml(b->ns) && std::strcmp(Texto(a->name), Texto(b->name)) == 0;
                });
                if (!presente)
                    atributos.push_back(a);
            }
    }

    std::string &o;
    xmlNode *fExcluido;
    std::vector<TDeclaracao> fEscopo; // namespaces rendered by the open elements, innermost last
};
} // namespace

std::optional<std::string> CanonizarSubarvoreC14N(_xmlNode *apice, _xmlNode *excluido)
{
    // An excluded top element would leave nothing to render, so it counts as a failure like a null
    // or non-element node.
    if (!apice || apice->type != XML_ELEMENT_NODE || apice == excluido)
        return std::nullopt;
    std::string saida;
    TCanonizador c(saida, excluido);
    if (!c.Elemento(apice, true))
        return std::nullopt;
    return saida;
}

namespace
{

struct TAtributo
{
    // Views into the text being read; nothing is copied until the canonical form is appended.
    std::string_view nome, valor;
};

struct TNivel
{
    std::string_view nome, ns; // the element and the default namespace in scope inside it
};
} // namespace

// Reads the text once from left to right, with a stack of open elements in place of a tree. Text
// and attribute values are copied as they stand, which is right only because every spelling that
// canonical XML would change is refused on the way. The result's raiz is a view into t, so it is
// valid only as long as the caller's text.
std::optional<TCanonicoDoTexto> CanonizarTextoC14N(std::string_view t, std::string_view atributoId, std::string_view id)
{
    TCanonicoDoTexto r;
    std::vector<TNivel> pilha;
    std::vector<TAtributo> atributos;
    size_t profundidadeDoApice = 0; // depth of the referenced element plus one while inside it, else 0
    bool achado = false, fechada = false;
    size_t p = 0;
    const auto nome = [&] { return LerNomeXml(t, p); };
    // Shared by real end tags and "/>". The end tag is written before the depth test, because the
    // referenced element's own end tag belongs to its canonical form.
    const auto fechar = [&](std::string_view n) {
        if (profundidadeDoApice)
        {
            r.canonico.append("</").append(n).append(">");
            if (pilha.size() == profundidadeDoApice)
                profundidadeDoApice = 0;
        }
        pilha.pop_back();
    };
    while (p < t.size())
    {
        if (t[p] != '<')
        {
            const size_t i = p;
            while (p < t.size() && t[p] != '<')
            {
                const char c = t[p];
                // Canonical text spells this character "&gt;", so a bare one would make the
                // verbatim copy differ.
                if (c == '>')
                    return std::nullopt;
                if (c == '&')
                {
                    const std::string_view resto = t.substr(p);
                    // n is the length of the accepted reference, 5 for "&amp;" and 4 for the other
                    // two; 0 refuses the text.
                    const size_t n = resto.starts_with("&amp;")                               ? 5
                                     : resto.starts_with("&lt;") || resto.starts_with("&gt;") ? 4
                                                                                              : 0;
                    if (n == 0)
                        return std::nullopt;
                    p += n;
                    continue;
                }
                const size_t n = CaractereXml(t, p);
                if (n == 0)
                    return std::nullopt;
                p += n;
            }
            const std::string_view texto = t.substr(i, p - i);
            if (pilha.empty() && texto.find_first_not_of(" \t\n") != std::string_view::npos)
                return std::nullopt; // text outside the top element
            if (profundidadeDoApice)
                r.canonico.append(texto);
            continue;
        }
        ++p;
        if (p < t.size() && t[p] == '/')
        {
            ++p;
            const std::string_view n = nome();
            // The name must match the innermost open element and be followed at once by '>', so
            // "</a >" is refused too.
            if (n.empty() || pilha.empty() || n != pilha.back().nome || p >= t.size() || t[p] != '>')
                return std::nullopt;
            ++p;
            fechar(n);
            if (pilha.empty())
            {
                // p stands just after '>', and "</" plus '>' make the 3. In "<a>x</a>" p is 8 and
                // the name has 1 character, which gives 4, the offset of "</a>".
                r.fimDaRaiz = p - n.size() - 3;
                fechada = true;
                if (t.substr(p).find_first_not_of(" \t\n") != std::string_view::npos)
                    return std::nullopt;
                break;
            }
            continue;
        }
        const std::string_view elemento = nome();
        if (elemento.empty() || elemento == "Signature" || p >= t.size() || (t[p] != ' ' && t[p] != '>' && t[p] != '/'))
            return std::nullopt;
        if (pilha.empty() && !r.raiz.empty())
            return std::nullopt; // a second top element
        atributos.clear();
        std::string_view ns = pilha.empty() ? std::string_view() : pilha.back().ns;
        const std::string_view nsDoPai = ns;
        bool declaraNs = false, ehApice = false;
        // Takes exactly one space before each attribute. A second space, or one before "/>",
        // leaves an empty name and refuses the text.
        while (p < t.size() && t[p] == ' ')
        {
            ++p;
            const std::string_view a = nome();
            if (a.empty() || t.substr(p, 2) != "=\"")
                return std::nullopt;
            p += 2;
            const size_t i = p;
            while (p < t.size() && t[p] != '"')
            {
                const char c = t[p];
                if (c == '<' || c == '&' || c == '\t' || c == '\n')
                    return std::nullopt; // references and white space a parser would rewrite
                const size_t n = CaractereXml(t, p);
                if (n == 0)
                    return std::nullopt;
                p += n;
            }
            if (p >= t.size())
                return std::nullopt;
            const std::string_view v = t.substr(i, p - i);
            ++p;
            // A repeated attribute is not well formed. The default namespace declaration is not
            // kept in this list, hence its own check below.
            for (const TAtributo &outro : atributos)
                if (outro.nome == a)
                    return std::nullopt;
            if (a == "xmlns")
            {
                if (declaraNs)
                    return std::nullopt;
                declaraNs = true;
                ns = v;
                continue;
            }
            // Name and value must both match. A second match anywhere in the text refuses it, as
            // the reference would be ambiguous.
            if (a == atributoId && v == id)
            {
                if (achado)
                    return std::nullopt;
                achado = ehApice = true;
            }
            atributos.push_back({a, v});
        }
        bool vazio = false;
        if (t.substr(p, 2) == "/>")
        {
            vazio = true;
            p += 2;
        }
        else if (p < t.size() && t[p] == '>')
            ++p;
        else
            return std::nullopt;
        if (pilha.empty())
            r.raiz = elemento;
        // The height the stack will have once this element is pushed. For the child of the top
        // element that is 2, and fechar resets it to 0 when it closes an element at height 2.
        if (ehApice)
            profundidadeDoApice = pilha.size() + 1;
        if (profundidadeDoApice)
        {
            // Namespace declaration first, then the attributes by name; the top of the subset renders the
            // default namespace it inherits, the others only one that changes it.
            std::sort(atributos.begin(), atributos.end(),
                      [](const TAtributo &a, const TAtributo &b) { return a.nome < b.nome; });
            r.canonico.append("<").append(elemento);
            // With xmlns="a" declared on the parent, the referenced element itself renders
            // xmlns="a", while a child inside it that repeats the same address renders nothing.
            if (ehApice ? !ns.empty() : ns != nsDoPai)
                r.canonico.append(" xmlns=\"").append(ns).append("\"");
            for (const TAtributo &a : atributos)
                r.canonico.append(" ").append(a.nome).append("=\"").append(a.valor).append("\"");
            r.canonico.append(">");
        }
        pilha.push_back({elemento, ns});
        if (vazio)
        {
            fechar(elemento); // closed at once, as its end tag would be
            if (pilha.empty())
                return std::nullopt; // an empty top element has no end tag to sign in front of
        }
    }
    // Refuses text that ends with elements still open, and text in which the identifier was not
    // found.
    if (!fechada || !achado)
        return std::nullopt;
    return r;
}
