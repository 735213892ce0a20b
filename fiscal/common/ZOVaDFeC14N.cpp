// ZOVaDFeC14N.cpp
#include "fiscal/common/ZOVaDFeC14N.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <libxml/tree.h>

namespace
{
const char *Texto(const xmlChar *s)
{
    return s ? reinterpret_cast<const char *>(s) : "";
}

bool MesmoPrefixo(const xmlChar *a, const xmlChar *b)
{
    return (!a || !*a) ? (!b || !*b) : (b && std::strcmp(Texto(a), Texto(b)) == 0);
}

bool EhNamespaceXml(const xmlNs *ns)
{
    return ns && ns->prefix && std::strcmp(Texto(ns->prefix), "xml") == 0;
}

const char *Referencia(char c)
{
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
    if (ns && ns->prefix && *ns->prefix)
    {
        o += Texto(ns->prefix);
        o += ':';
    }
    o += Texto(nome);
}

struct TDeclaracao
{
    const xmlChar *prefixo; // null for the default namespace
    const xmlChar *uri;
};

bool AntesNs(const TDeclaracao &a, const TDeclaracao &b)
{
    return std::strcmp(Texto(a.prefixo), Texto(b.prefixo)) < 0;
}

bool AntesAtributo(const xmlAttr *a, const xmlAttr *b)
{
    const int c = std::strcmp(a->ns ? Texto(a->ns->href) : "", b->ns ? Texto(b->ns->href) : "");
    return c != 0 ? c < 0 : std::strcmp(Texto(a->name), Texto(b->name)) < 0;
}

class TCanonizador
{
public:
    TCanonizador(std::string &saida, xmlNode *excluido) : o(saida), fExcluido(excluido) {}

    bool Elemento(xmlNode *e, bool apice)
    {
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
                if (vazio ? (atual && *atual) : (!atual || std::strcmp(Texto(atual), Texto(ns->href)) != 0))
                    novas.push_back({ns->prefix, ns->href});
            }
        std::sort(novas.begin(), novas.end(), AntesNs);

        std::vector<xmlAttr *> atributos;
        for (xmlAttr *a = e->properties; a; a = a->next)
            atributos.push_back(a);
        if (apice)
            XmlHerdados(e, atributos);
        std::sort(atributos.begin(), atributos.end(), AntesAtributo);

        o += '<';
        NomeQualificado(o, e->ns, e->name);
        for (const TDeclaracao &d : novas)
        {
            o += d.prefixo && *d.prefixo ? " xmlns:" : " xmlns";
            if (d.prefixo && *d.prefixo)
                o += Texto(d.prefixo);
            o += "=\"";
            Escapar(o, Texto(d.uri), kEspeciaisAtributo);
            o += '"';
            fEscopo.push_back(d);
        }
        for (xmlAttr *a : atributos)
        {
            o += ' ';
            NomeQualificado(o, a->ns, a->name);
            o += "=\"";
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
            if (c == fExcluido)
                continue;
            switch (c->type)
            {
            case XML_ELEMENT_NODE:
                if (!Elemento(c, false))
                    return false;
                break;
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE: Escapar(o, Texto(c->content), kEspeciaisTexto); break;
            case XML_COMMENT_NODE: break;
            case XML_PI_NODE:
                o += "<?";
                o += Texto(c->name);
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
        o += "</";
        NomeQualificado(o, e->ns, e->name);
        o += '>';
        fEscopo.resize(marca);
        return true;
    }

private:
    const xmlChar *Atual(const xmlChar *prefixo) const
    {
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
                vistas.push_back({ns->prefix, ns->href});
                if (!EhNamespaceXml(ns) && ns->href && *ns->href)
                    novas.push_back({ns->prefix, ns->href});
            }
    }

    // The xml:* attributes of ancestors outside the subset go on the top element unless it has its own.
    static void XmlHerdados(xmlNode *e, std::vector<xmlAttr *> &atributos)
    {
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
    if (!apice || apice->type != XML_ELEMENT_NODE || apice == excluido)
        return std::nullopt;
    std::string saida;
    TCanonizador c(saida, excluido);
    if (!c.Elemento(apice, true))
        return std::nullopt;
    return saida;
}
