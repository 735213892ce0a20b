// ZOVaDFeResposta.cpp - the authorities' answers through libxml2.
#include "fiscal/common/ZOVaDFeResposta.h"

#include <cstring>
#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include "fiscal/common/ZOVaDFeXsLibXml2.h"
#include "fiscal/common/pcnLeitor.h"

namespace
{
// These deleters let unique_ptr hold libxml2 objects, so tree and parser context are freed on the
// paths where recusar throws as well as on a normal return.
struct LiberarDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct LiberarCtxt
{
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};
using Doc = std::unique_ptr<xmlDoc, LiberarDoc>;

// ErroDeFormacao cuts this same prefix off again to give the bare reason, so both must go on using
// the one constant.
const std::string kPrefixo = "Resposta do webservice inválida: ";

[[noreturn]] void recusar(const std::string &motivo)
{
    throw EZOVaDFeRespostaInvalida(kPrefixo + motivo);
}

// No DTD loading or entity substitution, no network; CDATA sections become text so that a serialised tree never
// holds markup-like text unescaped.
Doc ler(const std::string &xml, int opcoesExtra = XML_PARSE_NOCDATA)
{
    // A DOCTYPE is looked for three times: in the raw text before parsing, through the parser
    // context after the read, and as an internal subset of the finished tree.
    if (TemDoctype(xml))
        recusar("documento com DOCTYPE");
    std::unique_ptr<xmlParserCtxt, LiberarCtxt> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        recusar("sem memória para o leitor de XML");
    PararNoDoctype(ctxt.get());
    Doc doc(xmlCtxtReadMemory(ctxt.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | opcoesExtra));
    if (ParouNoDoctype(ctxt.get()))
        recusar("documento com DOCTYPE");
    if (!doc || !ctxt->wellFormed)
    {
        // The parser's message ends in a line break, which is trimmed so that the line number can
        // follow it on the same line.
        std::string m = ctxt->lastError.message ? ctxt->lastError.message : "XML mal formado";
        while (!m.empty() && (m.back() == '\n' || m.back() == ' '))
            m.pop_back();
        recusar(m + " (linha " + std::to_string(ctxt->lastError.line) + ")");
    }
    if (xmlGetIntSubset(doc.get()))
        recusar("documento com DOCTYPE");
    return doc;
}

// libxml2 keeps the prefix apart from the node's name, so "Body" matches <soap:Body> as well as
// <Body>.
bool nomeLocal(const xmlNode *n, const std::string &nome)
{
    return n && n->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char *>(n->name);
}

// Depth-first search over the node, its following siblings and their descendants, so the hit is
// the first in document order. A null start gives null.
const xmlNode *procurar(const xmlNode *n, const std::string &nome)
{
    for (; n; n = n->next)
    {
        if (nomeLocal(n, nome))
            return n;
        if (n->type == XML_ELEMENT_NODE)
            if (const xmlNode *r = procurar(n->children, nome))
                return r;
    }
    return nullptr;
}

// An authority's answer is elements, attributes and text; a comment could hide an end tag from a reader that
// cuts the text, and neither belongs in a legal document.
void conferirConteudo(const xmlNode *n)
{
    for (; n; n = n->next)
    {
        if (n->type == XML_COMMENT_NODE)
            recusar("comentário dentro da resposta");
        if (n->type == XML_PI_NODE)
            recusar("instrução de processamento dentro da resposta");
        if (n->type == XML_CDATA_SECTION_NODE)
            recusar("seção CDATA dentro da resposta");
        if (n->type == XML_ELEMENT_NODE)
            conferirConteudo(n->children);
    }
}

// An element counts as filled by an attribute, a child element or one non-blank character.
// <a><b/></a> is filled although <b/> itself is not; <a> </a> is not.
bool preenchido(const xmlNode *n)
{
    // Namespace declarations are held in another list of the node (nsDef), so an element with only
    // an xmlns is still empty here.
    if (n->properties)
        return true;
    for (const xmlNode *c = n->children; c; c = c->next)
    {
        if (c->type == XML_ELEMENT_NODE)
            return true;
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            for (const xmlChar *p = c->content; *p; ++p)
                if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
                    return true;
    }
    return false;
}

// For <ide><cUF>35</cUF><x/></ide> with an empty parent path this appends "ide" and "ide/cUF";
// <x/> is skipped. An element's own path comes first, then its attributes, then its children.
void caminhos(const xmlNode *n, const std::string &pai, std::vector<std::string> &r)
{
    for (; n; n = n->next)
    {
        if (n->type != XML_ELEMENT_NODE || !preenchido(n))
            continue;
        const std::string aqui = (pai.empty() ? "" : pai + "/") + reinterpret_cast<const char *>(n->name);
        r.push_back(aqui);
        for (const xmlAttr *a = n->properties; a; a = a->next)
            r.push_back(aqui + "@" + reinterpret_cast<const char *>(a->name));
        caminhos(n->children, aqui, r);
    }
}

std::string escrever(xmlNode *no)
{
    conferirConteudo(no);
    std::unique_ptr<xmlBuffer, void (*)(xmlBuffer *)> buf(xmlBufferCreate(), xmlBufferFree);
    xmlSaveCtxt *ctx = xmlSaveToBuffer(buf.get(), "UTF-8", XML_SAVE_NO_DECL);
    if (!ctx)
        recusar("sem memória para escrever o XML");
    xmlSaveTree(ctx, no);
    // Closing the save context flushes it into the buffer, so the buffer may only be read after
    // this call.
    xmlSaveClose(ctx);
    return std::string(reinterpret_cast<const char *>(xmlBufferContent(buf.get())),
                       static_cast<size_t>(xmlBufferLength(buf.get())));
}

// The only element of a text.
std::string raiz(const std::string &xml, const std::string *nome)
{
    Doc doc = ler(xml);
    // The check starts at the document's children, so a comment before or after the root element
    // is refused too.
    conferirConteudo(doc->children);
    xmlNode *r = xmlDocGetRootElement(doc.get());
    if (!r || (nome && !nomeLocal(r, *nome)))
        recusar("o elemento " + (nome ? *nome : std::string("raiz")) + " não foi encontrado");
    return escrever(r);
}
} // namespace

namespace DFeResposta
{
std::string ConteudoDoResultado(const std::string &soap, const std::vector<std::string> &nomes)
{
    Doc doc = ler(soap);
    const xmlNode *raizSoap = xmlDocGetRootElement(doc.get());
    for (const std::string &nome : nomes)
    {
        // The names are tried in the order of the list. The first one found decides, even when its
        // element turns out blank and the result is "".
        const xmlNode *resultado = procurar(raizSoap, nome);
        if (!resultado)
            continue;
        conferirConteudo(resultado->children);
        for (xmlNode *c = resultado->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                return escrever(c);
        // Only text: the answer sent escaped inside the result element.
        std::unique_ptr<xmlChar, void (*)(void *)> texto(xmlNodeGetContent(resultado), xmlFree);
        std::string t = texto ? reinterpret_cast<const char *>(texto.get()) : "";
        // Leading blanks go because an XML declaration is only allowed at the very first character
        // of a text.
        const size_t a = t.find_first_not_of(" \t\r\n");
        if (a == std::string::npos)
            return {};
        return raiz(t.substr(a), nullptr);
    }
    return {};
}

// Runs the same parse and checks as an answer does and drops the rewritten text; only the
// exception matters.
void ConferirElemento(const std::string &xml, const std::string &nome)
{
    raiz(xml, &nome);
}

std::string Relido(const std::string &xml)
{
    // Without XML_PARSE_NOCDATA the CDATA sections stay nodes of their own, which is what lets
    // conferirConteudo see and refuse them.
    Doc doc = ler(xml, 0);
    conferirConteudo(doc->children);
    xmlNode *r = xmlDocGetRootElement(doc.get());
    if (!r)
        recusar("o elemento raiz não foi encontrado");
    return escrever(r);
}

std::vector<std::string> CaminhosPreenchidos(const std::string &xml)
{
    Doc doc = ler(xml);
    std::vector<std::string> r;
    const xmlNode *raiz = xmlDocGetRootElement(doc.get());
    if (raiz)
    {
        // The root's name is left out of the paths, so its attributes appear as "@versao" and its
        // children start a path.
        for (const xmlAttr *a = raiz->properties; a; a = a->next)
            r.push_back(std::string("@") + reinterpret_cast<const char *>(a->name));
        caminhos(raiz->children, "", r);
    }
    return r;
}

std::string ErroDeFormacao(const std::string &xml)
{
    try
    {
        // The tree is thrown away at once. conferirConteudo is not called, which is why comments
        // pass here.
        ler(xml);
        return {};
    }
    catch (const EZOVaDFeRespostaInvalida &e)
    {
        const std::string m = e.what();
        return m.rfind(kPrefixo, 0) == 0 ? m.substr(kPrefixo.size()) : m;
    }
}
} // namespace DFeResposta
