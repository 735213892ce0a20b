// ZOVaXsdValidador.cpp
#include "fiscal/common/ZOVaXsdValidador.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fiscal/common/ZOVaXmlTexto.h"
#include "fiscal/common/ZOVaXsdRegex.h"

namespace
{
// Turns a set of XML Schema files into linked declarations and then tests documents against them.
// The compiling half loads the schema with the files it includes or imports, indexes their named
// nodes, and then builds declarations from the global elements downwards into one schema object.
// The checking half brings a document, given as text or as a libxml2 tree, into the same flat node
// list and walks it from the root, pairing each element with its declaration. Only a true answer
// is conclusive: whatever the code cannot judge ends in false, so false means "not shown to
// conform" rather than "invalid".
constexpr const char *kXs = "http://www.w3.org/2001/XMLSchema";

enum class TPrimitivo
{
    Texto,
    Base64,
    Uri,
    Id,
    Inteiro,
    Desconhecido, // a type this does not check: every value of it is "not known"
};

// How white space is prepared before a value is checked: kept as it is, each tab and line break
// turned into a space, or runs also joined into one space and the ends trimmed.
enum class TEspaco
{
    Preservar,
    Substituir,
    Colapsar,
};

// One restriction step: patterns and enumerations of one step are alternatives, steps all apply.
struct TPasso
{
    std::vector<const TXsdRegex *> padroes;
    std::vector<std::string> enumeracao;
    bool temEnumeracao = false;
    // -1 means the facet is absent, because 0 is a real limit: a maximum of 0 admits only the
    // empty value.
    int64_t comprimento = -1, minimo = -1, maximo = -1;
    // Filled only for integer types; Valor compares them with a number that stays 0 for every
    // other kind.
    std::optional<int64_t> minIncl, maxIncl;
};

// A simple type flattened along its derivation: a derived type starts as a copy of its base and
// appends its own step, so checking needs no link back to the base.
struct TTipoSimples
{
    // The default refuses every value, so a freshly created type counts as unknown until something
    // sets its kind.
    TPrimitivo primitivo = TPrimitivo::Desconhecido;
    TEspaco espaco = TEspaco::Preservar;
    int64_t limiteInteiro = 0; // largest value of the unsigned kinds
    std::vector<TPasso> passos;
};

struct TTipoComplexo;

// Unless desconhecido is set, at least one of simples and complexo is non-null. Elemento relies on
// this when it dereferences complexo after finding no simples.
struct TElementoDecl
{
    std::string ns, nome;
    const TTipoSimples *simples = nullptr;
    const TTipoComplexo *complexo = nullptr;
    std::vector<std::string> unicos; // attributes unique among the children
    bool desconhecido = false;
};

// A node of a content model. The occurrence bounds belong to the node itself, so Casar handles
// repetition the same way for elements, sequences, choices and wildcards.
struct TParticula
{
    enum TTipo
    {
        Elemento,
        Sequencia,
        Escolha,
        Qualquer,
    } tipo = Sequencia;
    int64_t minimo = 1, maximo = 1; // -1 unbounded
    // Set for the Elemento kind only, and never null there: ParticulaDe supplies an unknown
    // declaration when a reference cannot be resolved.
    const TElementoDecl *elemento = nullptr;
    std::vector<TParticula> filhos;
};

struct TAtributoDecl
{
    std::string nome;
    const TTipoSimples *tipo = nullptr;
    bool obrigatorio = false;
    std::optional<std::string> fixo;
};

// When desconhecido is set, Elemento refuses each element of this type, whatever the other fields
// hold. Simple content is looked at before the model, so a type with both would be checked as
// simple content.
struct TTipoComplexo
{
    bool desconhecido = false;
    const TTipoSimples *conteudoSimples = nullptr; // simple content
    std::optional<TParticula> modelo;              // element content; none: empty
    std::vector<TAtributoDecl> atributos;
    bool qualquerAtributo = false;
};
} // namespace

// Owns every declaration of a compiled schema. The declarations point at one another with raw
// pointers, so they live in deques, where adding at the end leaves existing elements in place; a
// vector would move them and break the links. A copy of this object would still point into the
// original. No pointer to an XML node is kept, which lets the schema outlive the files it was read
// from.
class TEsquemaXsd
{
public:
    std::map<std::pair<std::string, std::string>, const TElementoDecl *> globais;
    std::deque<TTipoSimples> simples;
    std::deque<TTipoComplexo> complexos;
    std::deque<TElementoDecl> elementos;
    std::deque<TXsdRegex> padroes;
};

namespace
{
// A null libxml2 string becomes an empty one, so callers can compare the result without a test of
// their own.
std::string Texto(const xmlChar *s)
{
    return s ? reinterpret_cast<const char *>(s) : "";
}

// Keeps an absent attribute (nullopt) apart from an empty one. xmlGetProp returns memory the
// caller owns, so the value is copied before xmlFree releases it.
std::optional<std::string> Atributo(xmlNode *n, const char *nome)
{
    xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>(nome));
    if (!v)
        return std::nullopt;
    std::string s = Texto(v);
    xmlFree(v);
    return s;
}

// Compares the namespace address and not the prefix, so a schema may bind any prefix to XML
// Schema. Null and non-element nodes give false, which lets callers pass any child node.
bool EhXs(xmlNode *n, const char *nome)
{
    return n && n->type == XML_ELEMENT_NODE && n->ns && Texto(n->ns->href) == kXs &&
           std::strcmp(reinterpret_cast<const char *>(n->name), nome) == 0;
}

struct TLiberarDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

using TNome = std::pair<std::string, std::string>; // namespace, local name

// Reads the schema documents and builds the declarations on demand.
class TCompilador
{
public:
    // Only a reference to the schema is kept, so the schema has to outlive the compiler. Carregar
    // must have succeeded before Compilar is called.
    explicit TCompilador(TEsquemaXsd &e) : e(e) {}

    // Reads one schema file and, through recursion, the files it includes or imports, and only
    // records where the named declarations are. Nothing is built yet, because a type may refer to
    // one that stands later or in another file. On false the indexes may be half filled, and the
    // caller drops the whole compiler.
    bool Carregar(const std::filesystem::path &arquivo)
    {
        const std::filesystem::path arq = std::filesystem::absolute(arquivo).lexically_normal();
        // The path is recorded before the file is parsed, so two schemas that import each other
        // end the recursion here. The absolute, normalized form makes "a/../b.xsd" and "b.xsd" one
        // entry.
        if (!lidos.insert(arq).second)
            return true;
        std::unique_ptr<xmlDoc, TLiberarDoc> doc(
            xmlReadFile(arq.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR));
        if (!doc)
            return false;
        xmlNode *raiz = xmlDocGetRootElement(doc.get());
        if (!EhXs(raiz, "schema"))
            return false;
        TDocEsquema d;
        d.alvo = Atributo(raiz, "targetNamespace").value_or("");
        d.qualificado = Atributo(raiz, "elementFormDefault").value_or("unqualified") == "qualified";
        // The parsed document is kept because the indexes hold pointers to its nodes. Moving the
        // unique_ptr does not move the document, so raiz stays valid.
        docs.push_back(std::move(doc));
        // Taken before the loop, since nested calls of Carregar append more documents. docs and
        // infos grow together, so one index serves both.
        const size_t indice = docs.size() - 1;
        infos.push_back(d);
        for (xmlNode *c = raiz->children; c; c = c->next)
        {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            const std::string nome = Atributo(c, "name").value_or("");
            if (EhXs(c, "include") || EhXs(c, "import"))
            {
                const std::optional<std::string> local = Atributo(c, "schemaLocation");
                // An import without a location, or with one that names a scheme, fails the whole
                // load instead of leaving names unresolved. Relative locations are resolved
                // against the directory of the file that contains them.
                if (!local || local->find("://") != std::string::npos || !Carregar(arq.parent_path() / *local))
                    return false;
            }
            else if (EhXs(c, "element"))
                elementosGlobais[{d.alvo, nome}] = {c, indice};
            else if (EhXs(c, "complexType"))
                complexosNomeados[{d.alvo, nome}] = {c, indice};
            else if (EhXs(c, "simpleType"))
                simplesNomeados[{d.alvo, nome}] = {c, indice};
            // Groups and attribute groups are not read: a particle naming one matches nothing.
        }
        return true;
    }

    // Starts from the global elements, the only ones a document root can match; named types are
    // built when an element or another type first reaches them.
    void Compilar()
    {
        for (const auto &[nome, no] : elementosGlobais)
            e.globais[nome] = ElementoGlobal(nome);
    }

private:
    struct TDocEsquema
    {
        // The target namespace, empty when the schema has none.
        std::string alvo;
        // Whether local elements belong to the target namespace when they carry no form attribute
        // of their own.
        bool qualificado = false;
    };
    struct TLocal
    {
        xmlNode *no = nullptr;
        // Index into infos, carried with the node because a local element takes its namespace from
        // the file it is written in, not from the file that refers to it.
        size_t doc = 0;
    };

    TEsquemaXsd &e;
    std::set<std::filesystem::path> lidos;
    std::vector<std::unique_ptr<xmlDoc, TLiberarDoc>> docs;
    std::vector<TDocEsquema> infos;
    std::map<TNome, TLocal> elementosGlobais, complexosNomeados, simplesNomeados;
    // Declarations already built, by name. Elements and complex types are entered before their
    // content is read, which is what ends the recursion for types that contain themselves.
    std::map<TNome, const TElementoDecl *> elementosFeitos;
    std::map<TNome, const TTipoComplexo *> complexosFeitos;
    std::map<TNome, const TTipoSimples *> simplesFeitos;

    // A new type with the default kind, which Valor refuses. It stands in for constructs that are
    // not checked, so callers get a usable pointer and not null.
    const TTipoSimples *Desconhecido()
    {
        e.simples.emplace_back();
        return &e.simples.back();
    }

    // Splits a qualified name and looks its prefix up from the node where it is written: with the
    // usual binding "xs:string" gives the XML Schema namespace and "string". A name without a
    // prefix takes the default namespace in scope, or none. A prefix with no declaration gives
    // nullopt.
    std::optional<TNome> Resolver(xmlNode *no, const std::string &qnome)
    {
        const size_t p = qnome.find(':');
        const std::string prefixo = p == std::string::npos ? "" : qnome.substr(0, p);
        const std::string local = p == std::string::npos ? qnome : qnome.substr(p + 1);
        // The search climbs from this node to its ancestors, so the node passed must be the one
        // that carries the attribute; a null prefix asks for the default namespace.
        xmlNs *ns =
            xmlSearchNs(no->doc, no, prefixo.empty() ? nullptr : reinterpret_cast<const xmlChar *>(prefixo.c_str()));
        if (!ns && !prefixo.empty())
            return std::nullopt;
        return TNome{ns ? Texto(ns->href) : "", local};
    }

    // Builds a built-in type on first use. A name missing from the table, such as "decimal", still
    // gives a type, but one that refuses every value, so the result is never null.
    const TTipoSimples *Embutido(const std::string &nome)
    {
        static const std::map<std::string, std::pair<TPrimitivo, int64_t>> kTipos = {
            {"string", {TPrimitivo::Texto, 0}},
            {"normalizedString", {TPrimitivo::Texto, 0}},
            {"token", {TPrimitivo::Texto, 0}},
            {"base64Binary", {TPrimitivo::Base64, 0}},
            {"anyURI", {TPrimitivo::Uri, 0}},
            {"ID", {TPrimitivo::Id, 0}},
            {"unsignedByte", {TPrimitivo::Inteiro, 255}},
            {"unsignedShort", {TPrimitivo::Inteiro, 65535}},
            {"unsignedInt", {TPrimitivo::Inteiro, 4294967295LL}},
        };
        const TNome chave{kXs, nome};
        if (auto it = simplesFeitos.find(chave); it != simplesFeitos.end())
            return it->second;
        TTipoSimples t;
        if (auto it = kTipos.find(nome); it != kTipos.end())
        {
            t.primitivo = it->second.first;
            t.limiteInteiro = it->second.second;
            // Only these two names keep or replace white space; the other types of the table
            // collapse it before their value is checked.
            t.espaco = nome == "string"             ? TEspaco::Preservar
                       : nome == "normalizedString" ? TEspaco::Substituir
                                                    : TEspaco::Colapsar;
        }
        e.simples.push_back(std::move(t));
        return simplesFeitos[chave] = &e.simples.back();
    }

    // Null means that no simple type has this name, which TipoPorNome takes as the cue to look
    // among the complex types. Names in the XML Schema namespace never give null.
    const TTipoSimples *SimplesPorNome(const TNome &nome)
    {
        if (nome.first == kXs)
            return Embutido(nome.second);
        if (auto it = simplesFeitos.find(nome); it != simplesFeitos.end())
            return it->second;
        auto it = simplesNomeados.find(nome);
        if (it == simplesNomeados.end())
            return nullptr;
        simplesFeitos[nome] = Desconhecido(); // a type derived from itself stays unknown
        // Overwrites the placeholder once the real type is complete. Types that picked the
        // placeholder up in the meantime keep it and stay unknown.
        return simplesFeitos[nome] = SimplesDe(it->second.no);
    }

    // Accepts plain digits only, so a sign or a fraction gives nullopt. Eighteen digits always fit
    // in 64 bits, so stoll cannot overflow here.
    static std::optional<int64_t> Inteiro(const std::string &s)
    {
        if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoll(s);
    }

    // Builds a type from a simpleType node, named or anonymous. The base is resolved first, then
    // the facets of this restriction form one more step. The result is never null: what is not
    // understood comes back as an unknown type.
    const TTipoSimples *SimplesDe(xmlNode *no)
    {
        xmlNode *restricao = nullptr;
        for (xmlNode *c = no->children; c; c = c->next)
        {
            if (EhXs(c, "restriction"))
                restricao = c;
            else if (c->type == XML_ELEMENT_NODE && !EhXs(c, "annotation"))
                return Desconhecido(); // list, union
        }
        if (!restricao)
            return Desconhecido();
        const TTipoSimples *base = nullptr;
        // The base is either named in the attribute or written inside the restriction as an
        // anonymous type, which the other branch builds by recursion.
        if (const std::optional<std::string> b = Atributo(restricao, "base"))
        {
            const std::optional<TNome> nome = Resolver(restricao, *b);
            base = nome ? SimplesPorNome(*nome) : nullptr;
        }
        else
            for (xmlNode *c = restricao->children; c; c = c->next)
                if (EhXs(c, "simpleType"))
                    base = SimplesDe(c);
        if (!base)
            return Desconhecido();
        // Copying brings the kind, the white space rule, the integer limit and the steps of the
        // base. If the base is unknown, the derived type is unknown as well, since no facet below
        // gives it a kind again.
        TTipoSimples t = *base;
        TPasso passo;
        for (xmlNode *c = restricao->children; c; c = c->next)
        {
            if (c->type != XML_ELEMENT_NODE || EhXs(c, "annotation") || EhXs(c, "simpleType"))
                continue;
            const std::string valor = Atributo(c, "value").value_or("");
            // Length and range facets are taken only when their value parses as a number, and
            // ranges only on integer types. Any other case falls through to the last branch, which
            // makes the type unknown: ignoring a facet could let an invalid value pass.
            const std::optional<int64_t> n = Inteiro(valor);
            if (EhXs(c, "enumeration"))
            {
                passo.temEnumeracao = true;
                // Stored as written in the schema and later compared as text, so on an integer
                // type "01" does not match an enumerated "1".
                passo.enumeracao.push_back(valor);
            }
            else if (EhXs(c, "pattern"))
            {
                e.padroes.emplace_back();
                // One pattern that fails to compile makes the whole type unknown, even when the
                // same step has other patterns that do compile.
                if (!e.padroes.back().Compilar(valor))
                    t.primitivo = TPrimitivo::Desconhecido;
                passo.padroes.push_back(&e.padroes.back());
            }
            else if (EhXs(c, "whiteSpace"))
                t.espaco = valor == "collapse"  ? TEspaco::Colapsar
                           : valor == "replace" ? TEspaco::Substituir
                                                : TEspaco::Preservar;
            else if (EhXs(c, "length") && n)
                passo.comprimento = *n;
            else if (EhXs(c, "minLength") && n)
                passo.minimo = *n;
            else if (EhXs(c, "maxLength") && n)
                passo.maximo = *n;
            else if (EhXs(c, "minInclusive") && n && t.primitivo == TPrimitivo::Inteiro)
                passo.minIncl = *n;
            else if (EhXs(c, "maxInclusive") && n && t.primitivo == TPrimitivo::Inteiro)
                passo.maxIncl = *n;
            else
                t.primitivo = TPrimitivo::Desconhecido;
        }
        // Lengths of binary values count octets, not characters.
        if (t.primitivo == TPrimitivo::Base64 && (passo.comprimento >= 0 || passo.minimo >= 0 || passo.maximo >= 0))
            t.primitivo = TPrimitivo::Desconhecido;
        // The step goes after those of the base and is added even when it is empty, in which case
        // it restricts nothing.
        t.passos.push_back(std::move(passo));
        e.simples.push_back(std::move(t));
        return &e.simples.back();
    }

    // At most one of the pair is set, and both are null for an unknown name. Simple types come
    // first, so names in the XML Schema namespace, "anyType" included, end as simple types.
    std::pair<const TTipoSimples *, const TTipoComplexo *> TipoPorNome(const TNome &nome)
    {
        if (const TTipoSimples *s = SimplesPorNome(nome))
            return {s, nullptr};
        if (auto it = complexosFeitos.find(nome); it != complexosFeitos.end())
            return {nullptr, it->second};
        auto it = complexosNomeados.find(nome);
        if (it == complexosNomeados.end())
            return {nullptr, nullptr};
        // The pointer is registered before ComplexoDe fills the type. During compilation others
        // may therefore hold a pointer to a half-built type; it is complete by the time Compilar
        // returns, before a document is checked.
        e.complexos.emplace_back();
        TTipoComplexo *t = &e.complexos.back();
        complexosFeitos[nome] = t; // a recursive type finds itself
        ComplexoDe(it->second.no, it->second.doc, *t);
        return {nullptr, t};
    }

    // Adds one attribute to the type. References, an explicit form and prohibited uses are not
    // modelled and make the whole type unknown, because a single attribute left out could change
    // the verdict.
    void AtributoDe(xmlNode *c, TTipoComplexo &t)
    {
        TAtributoDecl a;
        const std::optional<std::string> nome = Atributo(c, "name");
        if (!nome || Atributo(c, "ref") || Atributo(c, "form"))
        {
            t.desconhecido = true;
            return;
        }
        a.nome = *nome;
        const std::string uso = Atributo(c, "use").value_or("optional");
        if (uso == "prohibited")
        {
            t.desconhecido = true;
            return;
        }
        a.obrigatorio = uso == "required";
        a.fixo = Atributo(c, "fixed");
        if (const std::optional<std::string> tipo = Atributo(c, "type"))
        {
            const std::optional<TNome> n = Resolver(c, *tipo);
            a.tipo = n ? SimplesPorNome(*n) : nullptr;
        }
        else
            for (xmlNode *s = c->children; s; s = s->next)
                if (EhXs(s, "simpleType"))
                    a.tipo = SimplesDe(s);
        // With no usable type the attribute is still declared, under a type that refuses every
        // value. Documents that omit it can then pass if it is optional.
        if (!a.tipo)
            a.tipo = Embutido("anySimpleType"); // unknown
        t.atributos.push_back(std::move(a));
    }

    // Fills a type that already has its final address. Both parts of a simple content extension,
    // the base type and the added attributes, end up in the same fields that a plain complex type
    // uses.
    void ComplexoDe(xmlNode *no, size_t doc, TTipoComplexo &t)
    {
        if (Atributo(no, "mixed").value_or("false") == "true" || Atributo(no, "abstract"))
            t.desconhecido = true;
        for (xmlNode *c = no->children; c; c = c->next)
        {
            if (c->type != XML_ELEMENT_NODE || EhXs(c, "annotation"))
                continue;
            // The model replaces an earlier one; doc goes along because the local elements inside
            // need the namespace rules of their file.
            if (EhXs(c, "sequence") || EhXs(c, "choice"))
                t.modelo = ParticulaDe(c, doc);
            else if (EhXs(c, "attribute"))
                AtributoDe(c, t);
            else if (EhXs(c, "anyAttribute"))
                t.qualquerAtributo = true;
            else if (EhXs(c, "simpleContent"))
            {
                xmlNode *ext = nullptr;
                for (xmlNode *s = c->children; s; s = s->next)
                    if (EhXs(s, "extension"))
                        ext = s;
                    else if (s->type == XML_ELEMENT_NODE && !EhXs(s, "annotation"))
                        t.desconhecido = true;
                const std::optional<std::string> base = ext ? Atributo(ext, "base") : std::nullopt;
                const std::optional<TNome> nome = base ? Resolver(ext, *base) : std::nullopt;
                // Only a simple type is accepted as base. When the base is itself a complex type
                // the lookup gives null, and the type becomes unknown.
                t.conteudoSimples = nome ? SimplesPorNome(*nome) : nullptr;
                if (!t.conteudoSimples)
                {
                    t.desconhecido = true;
                    // Must skip the loop below, since ext is null when the simple content has no
                    // extension.
                    continue;
                }
                for (xmlNode *s = ext->children; s; s = s->next)
                    if (EhXs(s, "attribute"))
                        AtributoDe(s, t);
                    else if (EhXs(s, "anyAttribute"))
                        t.qualquerAtributo = true;
                    else if (s->type == XML_ELEMENT_NODE && !EhXs(s, "annotation"))
                        t.desconhecido = true;
            }
            else
                t.desconhecido = true; // complex content, groups, all
        }
    }

    // An absent attribute means 1, as in XML Schema, and "unbounded" becomes -1, which Casar reads
    // as no upper limit. For minOccurs="0" maxOccurs="unbounded" the particle gets 0 and -1.
    static int64_t Ocorrencia(xmlNode *no, const char *nome)
    {
        const std::optional<std::string> v = Atributo(no, nome);
        if (!v)
            return 1;
        if (*v == "unbounded")
            return -1;
        return Inteiro(*v).value_or(1);
    }

    // Turns a schema node into a particle, calling itself for nested sequences and choices.
    // Occurrence bounds are read first, as they apply to every kind of node.
    TParticula ParticulaDe(xmlNode *no, size_t doc)
    {
        TParticula p;
        p.minimo = Ocorrencia(no, "minOccurs");
        p.maximo = Ocorrencia(no, "maxOccurs");
        if (EhXs(no, "element"))
        {
            p.tipo = TParticula::Elemento;
            if (const std::optional<std::string> ref = Atributo(no, "ref"))
            {
                const std::optional<TNome> nome = Resolver(no, *ref);
                p.elemento = nome ? ElementoGlobal(*nome) : nullptr;
            }
            else
                p.elemento = ElementoDe(no, doc, false);
            // A reference to nothing gets a declaration with an empty name, which no document
            // element can match. The particle keeps its bounds, so with minOccurs="0" the rest of
            // the model can still be satisfied.
            if (!p.elemento)
            {
                e.elementos.emplace_back();
                e.elementos.back().desconhecido = true;
                p.elemento = &e.elementos.back();
            }
            return p;
        }
        if (EhXs(no, "any"))
        {
            // UmaVez never matches a wildcard. A model can get past it only when its minOccurs is
            // 0 or another branch of a choice applies.
            p.tipo = TParticula::Qualquer;
            return p;
        }
        p.tipo = EhXs(no, "choice") ? TParticula::Escolha : TParticula::Sequencia;
        for (xmlNode *c = no->children; c; c = c->next)
        {
            if (c->type != XML_ELEMENT_NODE || EhXs(c, "annotation"))
                continue;
            if (EhXs(c, "element") || EhXs(c, "sequence") || EhXs(c, "choice") || EhXs(c, "any"))
                p.filhos.push_back(ParticulaDe(c, doc));
            else
            {
                // a group reference: a particle no element can match
                TParticula q;
                // Keeps the default bounds of exactly one, so a sequence holding it always fails,
                // whereas a choice can still succeed through its other branches.
                q.tipo = TParticula::Qualquer;
                p.filhos.push_back(std::move(q));
            }
        }
        return p;
    }

    // Returns the one shared declaration of a global element, building it on first use; null if no
    // schema file that was read declares the name.
    const TElementoDecl *ElementoGlobal(const TNome &nome)
    {
        if (auto it = elementosFeitos.find(nome); it != elementosFeitos.end())
            return it->second;
        auto it = elementosGlobais.find(nome);
        if (it == elementosGlobais.end())
            return nullptr;
        return ElementoDe(it->second.no, it->second.doc, true);
    }

    // Builds a declaration from a global or local element node. The pointer d stays valid while
    // nested types append more elements, because the deque does not move its contents.
    const TElementoDecl *ElementoDe(xmlNode *no, size_t doc, bool global)
    {
        e.elementos.emplace_back();
        TElementoDecl *d = &e.elementos.back();
        d->nome = Atributo(no, "name").value_or("");
        const std::string form = Atributo(no, "form").value_or("");
        // Global elements are always in the target namespace. For local ones their own form
        // decides, and the default of the file applies only when form is absent.
        const bool qualificado = global || form == "qualified" || (form.empty() && infos[doc].qualificado);
        d->ns = qualificado ? infos[doc].alvo : "";
        // Entered before the type is read, so an element that refers to itself somewhere in its
        // content finds this declaration instead of starting over.
        if (global)
            elementosFeitos[{d->ns, d->nome}] = d;
        // The mere presence of one of these attributes is enough, so nillable="false" also makes
        // the element unknown.
        if (Atributo(no, "nillable") || Atributo(no, "abstract") || Atributo(no, "substitutionGroup") ||
            Atributo(no, "fixed") || Atributo(no, "default"))
            d->desconhecido = true;
        if (const std::optional<std::string> tipo = Atributo(no, "type"))
        {
            const std::optional<TNome> n = Resolver(no, *tipo);
            // If the prefix or the name cannot be resolved, both pointers stay null and the test
            // at the end marks the element unknown.
            if (n)
                std::tie(d->simples, d->complexo) = TipoPorNome(*n);
        }
        for (xmlNode *c = no->children; c; c = c->next)
        {
            if (EhXs(c, "simpleType"))
                d->simples = SimplesDe(c);
            else if (EhXs(c, "complexType"))
            {
                TTipoComplexo *t = &e.complexos.emplace_back();
                ComplexoDe(c, doc, *t);
                d->complexo = t;
            }
            else if (EhXs(c, "unique"))
            {
                std::string seletor, campo;
                int campos = 0;
                for (xmlNode *s = c->children; s; s = s->next)
                    if (EhXs(s, "selector"))
                        seletor = Atributo(s, "xpath").value_or("");
                    else if (EhXs(s, "field"))
                    {
                        campo = Atributo(s, "xpath").value_or("");
                        ++campos;
                    }
                if (seletor == "./*" && campos == 1 && campo.size() > 1 && campo[0] == '@' &&
                    campo.find_first_of(":/[") == std::string::npos)
                    d->unicos.push_back(campo.substr(1));
                else
                    d->desconhecido = true;
            }
            else if (EhXs(c, "key") || EhXs(c, "keyref"))
                d->desconhecido = true;
        }
        if (!d->simples && !d->complexo)
            d->desconhecido = true; // any type
        return d;
    }
};

// ---------------------------------------------------------------------------------------------------------------
// The document as the check reads it: elements with their namespace, attributes and the text directly inside.

struct TNo
{
    // Views, not copies: they point into the caller's text, into the libxml2 document or into
    // TArvore::textos, and these must outlive the node.
    std::string_view ns, nome, texto;
    // A start and a count within TArvore::atributos. This works because a node's attributes are
    // all appended before its first child is read, which keeps them contiguous.
    uint32_t primeiroAtributo = 0, atributos = 0;
    // Indexes into TArvore::nos, with -1 for none; the children form a linked list through
    // proximo. ultimoFilho makes appending a child a constant-time step.
    int32_t primeiroFilho = -1, ultimoFilho = -1, proximo = -1;
    bool textoNaoBranco = false;
};

// The document as flat arrays, filled by either of the two readers. Moving it is fine, but the
// views in a copy would still point into the strings of the original.
struct TArvore
{
    std::vector<TNo> nos;
    std::vector<std::pair<std::string_view, std::string_view>> atributos;
    // A deque because views point into these strings. Short strings hold their characters inside
    // the object, so a container that moves its elements would leave those views dangling.
    std::deque<std::string> textos; // decoded or joined texts

    // Appends a node and links it as the last child of pai, or leaves it unlinked when pai is -1.
    // Callers keep the returned index and not a reference, since the next call may reallocate nos.
    int32_t Novo(int32_t pai)
    {
        nos.emplace_back();
        const auto n = static_cast<int32_t>(nos.size() - 1);
        if (pai >= 0)
        {
            if (nos[size_t(pai)].ultimoFilho >= 0)
                nos[size_t(nos[size_t(pai)].ultimoFilho)].proximo = n;
            else
                nos[size_t(pai)].primeiroFilho = n;
            nos[size_t(pai)].ultimoFilho = n;
        }
        return n;
    }
    void AcrescentarTexto(int32_t no, std::string_view t)
    {
        TNo &n = nos[size_t(no)];
        // Noted piece by piece, so content between children can be judged later without scanning
        // the joined text again.
        if (t.find_first_not_of(" \t\n\r") != std::string_view::npos)
            n.textoNaoBranco = true;
        if (n.texto.empty())
            n.texto = t;
        else
        {
            // A second piece of text, for example after a child element, needs a joined copy: "ab"
            // followed by "cd" becomes "abcd". The usual single piece stays a view and costs no
            // allocation.
            textos.emplace_back(n.texto);
            textos.back().append(t);
            n.texto = textos.back();
        }
    }
};

// Text up to the delimiter, with the five predefined references decoded; false for anything else.
bool LerTexto(std::string_view t, size_t &p, char fim, std::string_view &valor, TArvore &a)
{
    const size_t inicio = p;
    std::string *decodificado = nullptr;
    // Start of the stretch not yet copied. In "A&amp;B" the reference copies "A" and adds "&",
    // this moves to the "B", and the end of the loop's work appends it, giving "A&B". Without
    // references nothing is copied.
    size_t copiado = inicio;
    // Running out of text also ends the loop with success, so a caller that needs the delimiter
    // has to test p afterwards.
    while (p < t.size() && t[p] != fim)
    {
        const char c = t[p];
        // A '>' in element text is refused altogether, which covers the forbidden "]]>". Tabs and
        // line breaks in attribute values are refused because an XML parser would turn them into
        // spaces, and the raw view would then differ.
        if (c == '<' || (c == '>' && fim == '<') || (fim == '"' && (c == '\t' || c == '\n')))
            return false;
        if (c == '&')
        {
            static constexpr std::pair<std::string_view, char> kRefs[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            const std::string_view resto = t.substr(p);
            bool achou = false;
            for (const auto &[ref, ch] : kRefs)
                if (resto.starts_with(ref))
                {
                    if (!decodificado)
                    {
                        a.textos.emplace_back();
                        decodificado = &a.textos.back();
                    }
                    decodificado->append(t.substr(copiado, p - copiado)).push_back(ch);
                    p += ref.size();
                    copiado = p;
                    achou = true;
                    break;
                }
            // Numeric references such as "&#10;" and entities of a DTD end here.
            if (!achou)
                return false;
            continue;
        }
        const size_t n = CaractereXml(t, p);
        if (n == 0)
            return false;
        p += n;
    }
    if (decodificado)
    {
        decodificado->append(t.substr(copiado, p - copiado));
        // The view is taken after the last append, since appending can move the characters of the
        // string.
        valor = *decodificado;
    }
    else
        valor = t.substr(inicio, p - inicio);
    return true;
}

// Reads a deliberately narrow form of XML in one pass, with a stack in place of recursion. nullopt
// means that the text is not in this form; it may still be well-formed XML. The resulting nodes
// hold views into t.
std::optional<TArvore> LerTextoSimples(std::string_view t)
{
    TArvore a;
    size_t p = 0;
    constexpr std::string_view kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // Only this exact spelling of the declaration is skipped.
    if (t.starts_with(kDecl))
        p = kDecl.size();
    // Each open element remembers the default namespace in force inside it, so closing a child
    // brings back the parent's namespace without further work.
    struct TAberto
    {
        int32_t no;
        std::string_view ns;
    };
    std::vector<TAberto> pilha;
    bool terminou = false;
    const auto nome = [&] { return LerNomeXml(t, p); };
    while (p < t.size())
    {
        if (t[p] != '<')
        {
            std::string_view texto;
            if (!LerTexto(t, p, '<', texto, a))
                return std::nullopt;
            // Outside the root only blanks are allowed; inside, the text is added to the innermost
            // open element.
            if (pilha.empty())
            {
                if (texto.find_first_not_of(" \t\n") != std::string_view::npos)
                    return std::nullopt;
            }
            else
                a.AcrescentarTexto(pilha.back().no, texto);
            continue;
        }
        // Once the root is closed no further markup is accepted; trailing blanks have already been
        // handled above.
        if (terminou)
            return std::nullopt;
        ++p;
        if (p < t.size() && t[p] == '/')
        {
            ++p;
            const std::string_view n = nome();
            // The closing name must equal that of the innermost open element, and '>' must follow
            // at once: "</a >" is not accepted here.
            if (n.empty() || pilha.empty() || n != a.nos[size_t(pilha.back().no)].nome || p >= t.size() || t[p] != '>')
                return std::nullopt;
            ++p;
            pilha.pop_back();
            terminou = pilha.empty();
            continue;
        }
        if (pilha.empty() && !a.nos.empty())
            return std::nullopt;
        const std::string_view elemento = nome();
        if (elemento.empty() || p >= t.size() || (t[p] != ' ' && t[p] != '>' && t[p] != '/'))
            return std::nullopt;
        const int32_t no = a.Novo(pilha.empty() ? -1 : pilha.back().no);
        a.nos[size_t(no)].nome = elemento;
        a.nos[size_t(no)].primeiroAtributo = static_cast<uint32_t>(a.atributos.size());
        // Starts with the inherited namespace and is stored only after the attribute loop, because
        // xmlns may stand after other attributes of the same tag.
        std::string_view ns = pilha.empty() ? std::string_view() : pilha.back().ns;
        bool declarou = false;
        // Exactly one space is expected before each attribute. A second space, or one before '>',
        // leaves an empty name and refuses the text.
        while (p < t.size() && t[p] == ' ')
        {
            ++p;
            const std::string_view at = nome();
            if (at.empty() || t.substr(p, 2) != "=\"")
                return std::nullopt;
            p += 2;
            std::string_view valor;
            // LerTexto also succeeds at the end of the text, so the closing quote has to be
            // confirmed here.
            if (!LerTexto(t, p, '"', valor, a) || p >= t.size())
                return std::nullopt;
            ++p;
            if (at == "xmlns")
            {
                if (declarou)
                    return std::nullopt;
                declarou = true;
                ns = valor;
                continue;
            }
            // Repeated attribute names are refused here. Atributos depends on it, because it
            // counts required attributes and would count a repeated one twice.
            for (uint32_t k = a.nos[size_t(no)].primeiroAtributo; k < a.atributos.size(); ++k)
                if (a.atributos[k].first == at)
                    return std::nullopt;
            a.atributos.emplace_back(at, valor);
        }
        a.nos[size_t(no)].atributos = static_cast<uint32_t>(a.atributos.size()) - a.nos[size_t(no)].primeiroAtributo;
        a.nos[size_t(no)].ns = ns;
        // An empty element is never pushed, so a root written this way finishes the document at
        // once.
        if (t.substr(p, 2) == "/>")
        {
            p += 2;
            terminou = pilha.empty();
            continue;
        }
        if (p >= t.size() || t[p] != '>')
            return std::nullopt;
        ++p;
        pilha.push_back({no, ns});
    }
    // Catches elements left open at the end, as well as a text with no element at all.
    if (!terminou)
        return std::nullopt;
    return a;
}

// Copies a libxml2 element and its descendants into the flat form. Names and values remain views
// into the document, so it must stay alive and unchanged while the tree is in use. False means it
// holds something this check does not handle.
bool CopiarNo(xmlNode *n, int32_t pai, TArvore &a)
{
    const int32_t no = a.Novo(pai);
    a.nos[size_t(no)].nome = reinterpret_cast<const char *>(n->name);
    if (n->ns && n->ns->href)
        a.nos[size_t(no)].ns = reinterpret_cast<const char *>(n->ns->href);
    a.nos[size_t(no)].primeiroAtributo = static_cast<uint32_t>(a.atributos.size());
    // libxml2 keeps namespace declarations apart from the properties, so xmlns does not show up
    // here as an undeclared attribute.
    for (xmlAttr *at = n->properties; at; at = at->next)
    {
        if (at->ns || !at->children || at->children->next || at->children->type != XML_TEXT_NODE)
            return false; // qualified attributes (xsi:*, xml:*) and entity references are left to libxml2
        a.atributos.emplace_back(reinterpret_cast<const char *>(at->name),
                                 reinterpret_cast<const char *>(at->children->content));
    }
    // Closed before the children are visited, since they append their own attributes to the same
    // array.
    a.nos[size_t(no)].atributos = static_cast<uint32_t>(a.atributos.size()) - a.nos[size_t(no)].primeiroAtributo;
    for (xmlNode *c = n->children; c; c = c->next)
        switch (c->type)
        {
        case XML_ELEMENT_NODE:
            if (!CopiarNo(c, no, a))
                return false;
            break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            // CDATA counts as ordinary text, and pieces separated by a comment are joined, so
            // "a<!-- x -->b" is checked as "ab".
            a.AcrescentarTexto(no, c->content ? reinterpret_cast<const char *>(c->content) : "");
            break;
        case XML_COMMENT_NODE:
        case XML_PI_NODE: break;
        default: return false;
        }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------

class TVerificacao
{
public:
    // One instance serves one document: the identifiers found are collected in it and not cleared.
    // Both arguments are kept as references.
    TVerificacao(const TEsquemaXsd &e, const TArvore &a) : e(e), a(a) {}

    // The root is node 0, as both readers create it first. A root that the schema does not declare
    // globally gives false.
    bool Documento()
    {
        if (a.nos.empty())
            return false;
        const TNo &raiz = a.nos[0];
        auto it = e.globais.find({std::string(raiz.ns), std::string(raiz.nome)});
        return it != e.globais.end() && Elemento(0, *it->second);
    }

private:
    const TEsquemaXsd &e;
    const TArvore &a;
    // Every ID value seen so far; one set for the whole document, because IDs must be unique
    // across all elements.
    std::unordered_set<std::string> ids;
    // Working buffer for normalized values. A view returned by Normalizar may point into it and is
    // lost at the next use, so no view is held across calls that share it.
    std::string tmp;

    // Returns v itself when nothing needs to change, which avoids a copy, and otherwise a view
    // into tmp. v must not point into tmp, as the buffer is cleared first. With collapsing, "  a
    // \t b " first has its tab replaced and then becomes "a b".
    static std::string_view Normalizar(std::string_view v, TEspaco espaco, std::string &tmp)
    {
        if (espaco == TEspaco::Preservar || v.find_first_of("\t\n\r") == std::string_view::npos)
        {
            if (espaco != TEspaco::Colapsar)
                return v;
            if (v.find("  ") == std::string_view::npos && (v.empty() || (v.front() != ' ' && v.back() != ' ')))
                return v;
        }
        tmp.clear();
        for (char c : v)
            tmp.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
        if (espaco == TEspaco::Colapsar)
        {
            std::string r;
            // A space is kept only after a character that is not a space, which drops leading
            // spaces and shortens runs. At most one can remain at the end, and the loop below
            // removes it.
            for (char c : tmp)
                if (c != ' ' || (!r.empty() && r.back() != ' '))
                    r.push_back(c);
            while (!r.empty() && r.back() == ' ')
                r.pop_back();
            tmp = std::move(r);
        }
        return tmp;
    }

    // Counts the bytes that do not continue a UTF-8 sequence, because length facets count
    // characters: "ção" has five bytes and counts as 3.
    static int64_t Caracteres(std::string_view v)
    {
        int64_t n = 0;
        for (char c : v)
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    }

    // Checks the form without decoding. The length must be a multiple of four and '=' may stand
    // only at the end, at most twice. The empty value passes, and a space inside does not.
    static bool Base64(std::string_view v)
    {
        if (v.size() % 4 != 0)
            return false;
        size_t iguais = 0;
        for (size_t i = 0; i < v.size(); ++i)
        {
            const char c = v[i];
            const bool letra =
                (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
            if (c == '=')
                ++iguais;
            else if (!letra || iguais)
                return false;
        }
        if (iguais > 2)
            return false;
        // The bits a short last group leaves must be zero.
        if (iguais == 2)
            return std::string_view("AQgw").find(v[v.size() - 3]) != std::string_view::npos;
        // Here two bits are spare, which leaves the letters whose value is a multiple of four.
        if (iguais == 1)
            return std::string_view("AEIMQUYcgkosw048").find(v[v.size() - 2]) != std::string_view::npos;
        return true;
    }

    // Only the references plainly valid are passed: a fragment alone, or a scheme with an optional host of
    // plain characters and a path; anything else (a port, a user, a query, a second '#', a colon in a
    // relative reference) is left to libxml2.
    static bool Uri(std::string_view v)
    {
        const auto simples = [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                   c == '_' || c == '~';
        };
        // Accepts plain characters, those listed in outros and complete percent escapes such as
        // "%2F"; the jump of two plus the loop's own step passes over all three characters of an
        // escape.
        const auto trecho = [&](std::string_view t, const char *outros) {
            for (size_t i = 0; i < t.size(); ++i)
            {
                if (simples(t[i]) || std::strchr(outros, t[i]))
                    continue;
                if (t[i] == '%' && i + 2 < t.size() && std::isxdigit(static_cast<unsigned char>(t[i + 1])) &&
                    std::isxdigit(static_cast<unsigned char>(t[i + 2])))
                {
                    i += 2;
                    continue;
                }
                return false;
            }
            return true;
        };
        // Splits at the first '#'. A second one would be inside the fragment, where trecho does
        // not accept it.
        const size_t cerquilha = v.find('#');
        const std::string_view fragmento = cerquilha == std::string_view::npos ? "" : v.substr(cerquilha + 1);
        std::string_view resto = v.substr(0, cerquilha);
        if (!trecho(fragmento, ":/"))
            return false;
        // Covers a bare fragment such as "#a1", and the empty reference too.
        if (resto.empty())
            return true;
        const size_t doisPontos = resto.find(':');
        // Without a scheme the value may still be a valid relative reference, but it is not judged
        // here and is refused.
        if (doisPontos == std::string_view::npos || doisPontos == 0 ||
            !(std::isalpha(static_cast<unsigned char>(resto[0]))))
            return false;
        for (char c : resto.substr(0, doisPontos))
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
                return false;
        resto.remove_prefix(doisPontos + 1);
        if (resto.starts_with("//"))
        {
            resto.remove_prefix(2);
            const size_t barra = resto.find('/');
            // The host ends at the first slash or at the end of the value. No extra characters are
            // allowed in it, so a port or a user name fails on its ':' or '@'.
            const std::string_view host = resto.substr(0, barra);
            if (host.empty() || !trecho(host, ""))
                return false;
            resto = barra == std::string_view::npos ? std::string_view() : resto.substr(barra);
        }
        // The rest may hold colons and slashes, so "urn:a:b" passes with "a:b" as its path.
        return trecho(resto, ":/");
    }

    static bool NomeSimples(std::string_view v)
    {
        if (v.empty() || !InicioDeNomeXml(static_cast<unsigned char>(v[0])))
            return false;
        for (char c : v)
            if (!ParteDeNomeXml(static_cast<unsigned char>(c)))
                return false;
        return true;
    }

    // Checks one value in three stages: white space, the form its kind requires, then the steps of
    // the derivation, all of which must hold. v may point into area, so area must stay untouched
    // until the end.
    bool Valor(const TTipoSimples &t, std::string_view bruto, std::string &area)
    {
        const std::string_view v = Normalizar(bruto, t.espaco, area);
        int64_t inteiro = 0;
        switch (t.primitivo)
        {
        case TPrimitivo::Texto: break;
        case TPrimitivo::Base64:
            if (!Base64(v))
                return false;
            break;
        case TPrimitivo::Uri:
            if (!Uri(v))
                return false;
            break;
        case TPrimitivo::Id:
            // Inserting is also the duplicate test. The value stays in the set even if a facet
            // refuses it afterwards, which does no harm because that refusal already ends the
            // whole check.
            if (!NomeSimples(v) || !ids.insert(std::string(v)).second)
                return false;
            break;
        case TPrimitivo::Inteiro:
            // Twelve digits cover the largest limit, 4294967295, with room to spare and keep stoll
            // within range. Signs and longer runs of leading zeros are refused.
            if (v.empty() || v.size() > 12 || v.find_first_not_of("0123456789") != std::string_view::npos)
                return false;
            inteiro = std::stoll(std::string(v));
            if (inteiro > t.limiteInteiro)
                return false;
            break;
        case TPrimitivo::Desconhecido: return false;
        }
        for (const TPasso &p : t.passos)
        {
            if (p.comprimento >= 0 || p.minimo >= 0 || p.maximo >= 0)
            {
                // Counted on the normalized value, and only when a length facet exists.
                const int64_t n = Caracteres(v);
                if ((p.comprimento >= 0 && n != p.comprimento) || (p.minimo >= 0 && n < p.minimo) ||
                    (p.maximo >= 0 && n > p.maximo))
                    return false;
            }
            if (p.temEnumeracao && std::find(p.enumeracao.begin(), p.enumeracao.end(), v) == p.enumeracao.end())
                return false;
            // One accepting pattern is enough for the step. Desconhecido counts as no match, so an
            // undecided pattern can never let a value through.
            if (!p.padroes.empty() && std::none_of(p.padroes.begin(), p.padroes.end(), [&](const TXsdRegex *r) {
                    return r->Casa(v) == TResultadoXsd::Aceito;
                }))
                return false;
            if ((p.minIncl && inteiro < *p.minIncl) || (p.maxIncl && inteiro > *p.maxIncl))
                return false;
        }
        return true;
    }

    // Checks the attributes of an element that has at least one; Elemento handles the case of none
    // by itself.
    bool Atributos(const TNo &n, const TTipoComplexo &t)
    {
        size_t obrigatorios = 0;
        for (uint32_t k = 0; k < n.atributos; ++k)
        {
            const auto &[nome, valor] = a.atributos[n.primeiroAtributo + k];
            const TAtributoDecl *d = nullptr;
            for (const TAtributoDecl &x : t.atributos)
                if (x.nome == nome)
                    d = &x;
            // An attribute without a declaration refuses the element, also when its type has an
            // attribute wildcard.
            if (!d || !Valor(*d->tipo, valor, tmp))
                return false;
            // Both sides are normalized by the attribute's own type before comparison. Two buffers
            // are needed because both views are alive at the same time.
            if (d->fixo && Normalizar(valor, d->tipo->espaco, tmp) != Normalizar(*d->fixo, d->tipo->espaco, tmp2))
                return false;
            obrigatorios += d->obrigatorio;
        }
        // Attribute names within an element are distinct, so equal counts mean that every required
        // attribute is present: with two required and one found, 1 differs from 2.
        return obrigatorios == size_t(std::count_if(t.atributos.begin(), t.atributos.end(),
                                                    [](const TAtributoDecl &x) { return x.obrigatorio; }));
    }
    std::string tmp2;

    // Greedy match of the children against the particle; every match found is a derivation the content model
    // allows, so a document it accepts conforms (one it refuses may still conform, and goes to libxml2).
    bool UmaVez(const TParticula &p, const std::vector<int32_t> &filhos, size_t &i,
                std::vector<const TElementoDecl *> &decl)
    {
        switch (p.tipo)
        {
        case TParticula::Elemento:
        {
            if (i >= filhos.size())
                return false;
            const TNo &n = a.nos[size_t(filhos[i])];
            if (n.nome != p.elemento->nome || n.ns != p.elemento->ns)
                return false;
            // Records which declaration the child was matched with; Elemento uses it for the
            // descent. Entries left by an abandoned branch are overwritten when the position is
            // matched again.
            decl[i++] = p.elemento;
            return true;
        }
        case TParticula::Sequencia:
        {
            const size_t antes = i;
            for (const TParticula &f : p.filhos)
                if (!Casar(f, filhos, i, decl))
                {
                    // Gives back the children that the first members had taken, so a choice can
                    // try its next branch from the same place.
                    i = antes;
                    return false;
                }
            return true;
        }
        case TParticula::Escolha:
        {
            // The first branch that consumes a child wins. A branch that matches without consuming
            // is only remembered, so an optional branch listed early does not hide a later one
            // that fits the next child.
            bool vazia = false;
            for (const TParticula &f : p.filhos)
            {
                const size_t antes = i;
                if (Casar(f, filhos, i, decl))
                {
                    if (i > antes)
                        return true;
                    vazia = true;
                }
                i = antes;
            }
            return vazia;
        }
        case TParticula::Qualquer: return false;
        }
        return false;
    }

    // Repeats a particle as often as it matches, up to its maximum, and leaves i after the last
    // repetition. It takes as many as it can and never returns some of them to a later particle.
    bool Casar(const TParticula &p, const std::vector<int32_t> &filhos, size_t &i,
               std::vector<const TElementoDecl *> &decl)
    {
        int64_t vezes = 0;
        bool semAvanco = false;
        while (p.maximo < 0 || vezes < p.maximo)
        {
            const size_t antes = i;
            if (!UmaVez(p, filhos, i, decl))
            {
                i = antes;
                break;
            }
            ++vezes;
            // A repetition that consumes nothing could go on for ever when there is no maximum, so
            // the loop stops here.
            if (i == antes)
            {
                semAvanco = true;
                break;
            }
        }
        // An empty match can be repeated at will, so it satisfies any minimum: with a minimum of 3
        // and optional content, zero children are enough.
        return vezes >= p.minimo || semAvanco;
    }

    // Checks one element and then everything below it. Its attributes and text come first, then
    // the sequence of its children, then uniqueness, and only at the end the children themselves,
    // using the declarations that the match assigned to them.
    bool Elemento(int32_t indice, const TElementoDecl &d)
    {
        const TNo &n = a.nos[size_t(indice)];
        if (d.desconhecido)
            return false;
        // A simple type allows neither attributes nor child elements.
        if (d.simples)
            return n.atributos == 0 && n.primeiroFilho < 0 && Valor(*d.simples, n.texto, tmp);
        const TTipoComplexo &t = *d.complexo;
        if (t.desconhecido || (n.atributos && !Atributos(n, t)) ||
            (!n.atributos &&
             std::any_of(t.atributos.begin(), t.atributos.end(), [](const TAtributoDecl &x) { return x.obrigatorio; })))
            return false;
        if (t.conteudoSimples)
            return n.primeiroFilho < 0 && Valor(*t.conteudoSimples, n.texto, tmp);
        // Blanks between children are accepted where the type has a content model; a type without
        // one must have no text at all, not even a space.
        if (n.textoNaoBranco || (!t.modelo && !n.texto.empty()))
            return false;
        std::vector<int32_t> filhos;
        for (int32_t c = n.primeiroFilho; c >= 0; c = a.nos[size_t(c)].proximo)
            filhos.push_back(c);
        std::vector<const TElementoDecl *> decl(filhos.size(), nullptr);
        size_t i = 0;
        // The match must also use up every child; one left over means content that the model does
        // not allow. Reaching the end also guarantees that each entry of decl is set.
        if (t.modelo ? !Casar(*t.modelo, filhos, i, decl) || i != filhos.size() : !filhos.empty())
            return false;
        for (const std::string &u : d.unicos)
        {
            // A new set for each constraint, so two constraints on different attributes do not
            // interfere. A child without the attribute is passed over and does not count as a
            // duplicate.
            std::set<std::string> vistos;
            for (int32_t c : filhos)
            {
                const TNo &f = a.nos[size_t(c)];
                // Compared collapsed: two values a type would take as one are never both let through.
                for (uint32_t k = 0; k < f.atributos; ++k)
                    if (a.atributos[f.primeiroAtributo + k].first == u &&
                        !vistos
                             .insert(std::string(
                                 Normalizar(a.atributos[f.primeiroAtributo + k].second, TEspaco::Colapsar, tmp)))
                             .second)
                        return false;
            }
        }
        // Runs after the loops above have finished with tmp, since the recursion reuses the same
        // buffer.
        for (size_t k = 0; k < filhos.size(); ++k)
            if (!Elemento(filhos[k], *decl[k]))
                return false;
        return true;
    }
};
} // namespace

// Loads and then compiles; null when the schema or one of the files it refers to cannot be read.
// The compiler and the parsed files are released on return, which is possible because the schema
// holds its own copies of every name and value.
std::shared_ptr<const TEsquemaXsd> CompilarEsquemaXsd(const std::string &arquivo)
{
    auto e = std::make_shared<TEsquemaXsd>();
    TCompilador c(*e);
    if (!c.Carregar(arquivo))
        return nullptr;
    c.Compilar();
    return e;
}

// Checks a document straight from its text, without building a libxml2 tree. False also covers
// text that the narrow reader does not take, so it does not prove a violation.
bool TextoConformeXsd(const TEsquemaXsd &esquema, std::string_view texto)
{
    std::optional<TArvore> a = LerTextoSimples(texto);
    return a && TVerificacao(esquema, *a).Documento();
}

// Checks a document already parsed by libxml2, which stays the caller's. A null document or one
// without a root gives false.
bool ArvoreConformeXsd(const TEsquemaXsd &esquema, _xmlDoc *doc)
{
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    // A document with an internal DTD subset is not judged, since such a subset can declare
    // entities and default attribute values.
    if (!raiz || xmlGetIntSubset(doc))
        return false;
    TArvore a;
    return CopiarNo(raiz, -1, a) && TVerificacao(esquema, a).Documento();
}
