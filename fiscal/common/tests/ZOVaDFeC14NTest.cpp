// ZOVaDFeC14NTest.cpp - the subtree canonicaliser against libxml2's own canonicaliser, on trees chosen for the
// rules that differ between a subtree and a whole document: namespaces and xml:* attributes in scope at the
// top, redeclarations below it, the empty default namespace, attribute order, escapes, a left-out subtree.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fiscal/common/ZOVaDFeC14N.h"

namespace
{
struct LiberarDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberarDoc>;

Doc Ler(const std::string &xml)
{
    return Doc(xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET));
}

xmlNode *Achar(xmlNode *n, const char *nome)
{
    for (; n; n = n->next)
    {
        if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(n->name), nome) == 0)
            return n;
        if (xmlNode *f = Achar(n->children, nome))
            return f;
    }
    return nullptr;
}

struct Subconjunto
{
    xmlNode *apice, *fora;
};

int Visivel(void *ud, xmlNodePtr node, xmlNodePtr parent)
{
    const auto *s = static_cast<Subconjunto *>(ud);
    for (xmlNode *p = (!node || node->type == XML_NAMESPACE_DECL) ? parent : node; p; p = p->parent)
    {
        if (p == s->fora)
            return 0;
        if (p == s->apice)
            return 1;
    }
    return 0;
}

// libxml2's C14N 1.0 without comments of the same subset.
std::string Referencia(xmlDoc *doc, xmlNode *apice, xmlNode *fora)
{
    Subconjunto s{apice, fora};
    xmlOutputBuffer *buf = xmlAllocOutputBuffer(nullptr);
    const int r = xmlC14NExecute(doc, Visivel, &s, XML_C14N_1_0, nullptr, 0, buf);
    std::string texto;
    if (r >= 0)
        texto.assign(reinterpret_cast<const char *>(xmlOutputBufferGetContent(buf)), xmlOutputBufferGetSize(buf));
    xmlOutputBufferClose(buf);
    return texto;
}

struct Caso
{
    const char *nome, *xml, *apice, *fora;
};

const Caso kCasos[] = {
    {"namespaces-dos-ancestrais",
     "<r xmlns=\"urn:a\" xmlns:b=\"urn:b\" xmlns:z=\"urn:z\"><x:m xmlns:x=\"urn:x\" b:at=\"1\" at=\"2\" x:at=\"3\">"
     "<c xmlns=\"urn:a\" xmlns:b=\"urn:b2\" xmlns:x=\"urn:x\"><d xmlns=\"\"><e xmlns=\"\"/></d></c></x:m></r>",
     "m", nullptr},
    {"default-vazio-no-apice", "<r xmlns=\"urn:a\"><s xmlns=\"\"><t xmlns=\"urn:t\"><u xmlns=\"\"/></t></s></r>", "s",
     nullptr},
    {"xml-herdados", "<r xml:lang=\"pt\" xml:space=\"preserve\"><s xml:lang=\"en\"><t a=\"1\"/></s></r>", "t", nullptr},
    {"escapes",
     "<r><a z=\"&quot;&amp;&lt;&#9;&#10;&#13;&gt;'\" a=\"b\">x &amp; &lt; &gt; &#13; \"'<![CDATA[<&>]]>"
     "<?pi  dados ?><?vazio?><!-- fora --> \xC3\xA7\xE2\x82\xAC</a></r>",
     "a", nullptr},
    {"assinatura-envelopada",
     "<NFe xmlns=\"urn:nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\"><ide><cUF>35</cUF></ide>\n  <x/></infNFe>"
     "<Signature xmlns=\"urn:ds\"><SignedInfo><Reference URI=\"#NFe1\"/></SignedInfo></Signature></NFe>",
     "NFe", "Signature"},
    {"signedinfo",
     "<NFe xmlns=\"urn:nfe\" xmlns:q=\"urn:q\"><infNFe/><Signature xmlns=\"urn:ds\"><SignedInfo>"
     "<CanonicalizationMethod Algorithm=\"urn:c\"/></SignedInfo></Signature></NFe>",
     "SignedInfo", nullptr},
    {"atributos-mesmo-nome", "<r xmlns:b=\"urn:b\" xmlns:a=\"urn:z\"><e b:n=\"1\" a:n=\"2\" n=\"3\" m=\"4\"/></r>", "e",
     nullptr},
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

class CanonicalizadorSubarvore : public ::testing::TestWithParam<Caso>
{};

TEST_P(CanonicalizadorSubarvore, GivesWhatLibxml2GivesForTheSubset)
{
    const Caso &c = GetParam();
    Doc doc = Ler(c.xml);
    ASSERT_TRUE(doc) << c.xml;
    xmlNode *apice = Achar(xmlDocGetRootElement(doc.get()), c.apice);
    xmlNode *fora = c.fora ? Achar(xmlDocGetRootElement(doc.get()), c.fora) : nullptr;
    ASSERT_TRUE(apice);
    const std::string esperado = Referencia(doc.get(), apice, fora);
    ASSERT_FALSE(esperado.empty());
    const std::optional<std::string> obtido = CanonizarSubarvoreC14N(apice, fora);
    ASSERT_TRUE(obtido.has_value());
    EXPECT_EQ(*obtido, esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, CanonicalizadorSubarvore, ::testing::ValuesIn(kCasos), [](const auto &info) {
    std::string n = info.param.nome;
    for (char &ch : n)
        if (ch == '-')
            ch = '_';
    return n;
});

TEST(CanonicalizadorSubarvoreLimites, EntityReferenceLeavesItToLibxml2)
{
    // Without entity substitution an internal entity stays a reference node, which the walk does not render.
    Doc doc = Ler("<!DOCTYPE r [<!ENTITY e \"texto\">]><r><a>&e;</a></r>");
    ASSERT_TRUE(doc);
    EXPECT_FALSE(CanonizarSubarvoreC14N(Achar(xmlDocGetRootElement(doc.get()), "a")).has_value());
}

TEST(CanonicalizadorSubarvoreLimites, TopElementLeftOutOrMissingGivesNothing)
{
    Doc doc = Ler("<r><a/></r>");
    xmlNode *a = Achar(xmlDocGetRootElement(doc.get()), "a");
    EXPECT_FALSE(CanonizarSubarvoreC14N(a, a).has_value());
    EXPECT_FALSE(CanonizarSubarvoreC14N(nullptr).has_value());
    EXPECT_EQ(CanonizarSubarvoreC14N(a).value_or(""), "<a></a>");
}
} // namespace
