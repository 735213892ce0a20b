// ZOVaXsdValidadorTest.cpp - the quick schema check must never pass a document libxml2's validator refuses, and
// must pass the documents our writers make. Judged on the published NF-e 4.00 schema, against libxml2 itself.
#include "fiscal/common/ZOVaXsdValidador.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "fiscal/common/ZOVaDFeSSL.h"
#include "testing/DFeTestSupport.h"

using namespace kivotest;

namespace
{
const std::string kSchemaNFe = std::string(KIVO_SCHEMAS_DIR) + "/nfe/PL_009_V4/nfe_v4.00.xsd";

// Holds one signed NF-e and the same schema compiled twice, by the quick check and by libxml2, so
// that a text can be put to both. The three are built once for the whole suite; tests take copies
// of the signed text before changing it, because a change to the shared one would reach the tests
// after it.
class ChecagemRapida : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto &c = TCertificadosTeste::Instancia();
        TDFeSSL ssl;
        ssl.setSSLCryptLib(cryOpenSSL);
        ssl.setSSLXmlSignLib(xsLibXml2);
        ssl.setArquivoPFX(c.PFXLegado);
        ssl.setSenha(c.Senha);
        std::string nfe = LerArquivo(std::string(KIVO_TEST_DATA_DIR) + "/nfe-teste.xml");
        // The test for empty must come first, as back() on an empty string is undefined.
        while (!nfe.empty() && nfe.back() == '\n')
            nfe.pop_back();
        // Schema validation looks at the form of the signature and does not recompute the digest,
        // so the tests can edit this text without signing it again.
        assinado = new std::string(ssl.Assinar(nfe, "NFe", "infNFe"));
        // The pointer stays null when the schema gives no result, which the first test asserts
        // before it calls the helpers that dereference it.
        esquema = CompilarEsquemaXsd(kSchemaNFe).get()
                      ? new std::shared_ptr<const TEsquemaXsd>(CompilarEsquemaXsd(kSchemaNFe))
                      : nullptr;
        xmlSchemaParserCtxt *pc = xmlSchemaNewParserCtxt(kSchemaNFe.c_str());
        referencia = xmlSchemaParse(pc);
        // The parser context is needed only while parsing; the schema it produced lives on until
        // the suite ends.
        xmlSchemaFreeParserCtxt(pc);
    }
    static void TearDownTestSuite()
    {
        delete assinado;
        delete esquema;
        xmlSchemaFree(referencia);
    }

    // libxml2's verdict on the text.
    static bool Libxml2Valida(const std::string &xml)
    {
        xmlDoc *d = xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        // A text that is not well-formed XML counts as refused, the same as one that breaks the
        // schema.
        if (!d)
            return false;
        xmlSchemaValidCtxt *v = xmlSchemaNewValidCtxt(referencia);
        // The empty handler swallows the messages, since most calls here expect a refusal and
        // would otherwise flood the output.
        xmlSchemaSetValidStructuredErrors(
            v, [](void *, xmlErrorPtr) {}, nullptr);
        // Zero means valid; a positive result is a validation error and a negative one an internal
        // failure, so both count as refused.
        const bool ok = xmlSchemaValidateDoc(v, d) == 0;
        xmlSchemaFreeValidCtxt(v);
        xmlFreeDoc(d);
        return ok;
    }
    static bool ArvoreConforme(const std::string &xml)
    {
        xmlDoc *d = xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        // A failed parse gives a null document and the answer false without calling the check;
        // xmlFreeDoc accepts null.
        const bool ok = d && ArvoreConformeXsd(**esquema, d);
        xmlFreeDoc(d);
        return ok;
    }
    static bool TextoConforme(const std::string &xml) { return TextoConformeXsd(**esquema, xml); }

    // Replaces the first occurrence of de in a copy of the text. A missing de fails the test,
    // because the case would otherwise run on the unchanged document. It must be EXPECT here:
    // ASSERT returns without a value and does not compile in a function that returns a string.
    static std::string Trocar(std::string s, const std::string &de, const std::string &para)
    {
        const size_t p = s.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        if (p != std::string::npos)
            s.replace(p, de.size(), para);
        return s;
    }

    static std::string *assinado;
    static std::shared_ptr<const TEsquemaXsd> *esquema;
    static xmlSchema *referencia;
};
std::string *ChecagemRapida::assinado = nullptr;
std::shared_ptr<const TEsquemaXsd> *ChecagemRapida::esquema = nullptr;
xmlSchema *ChecagemRapida::referencia = nullptr;
} // namespace

TEST_F(ChecagemRapida, PassesTheSignedDocumentInBothForms)
{
    ASSERT_NE(esquema, nullptr);
    // The reference must take the document first; otherwise the passes expected below would
    // themselves be wrong.
    ASSERT_TRUE(Libxml2Valida(*assinado));
    EXPECT_TRUE(TextoConforme(*assinado));
    EXPECT_TRUE(ArvoreConforme(*assinado));
    EXPECT_TRUE(TextoConforme("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + *assinado));
}

// Each change makes the document invalid; the quick check must not pass it in either form.
TEST_F(ChecagemRapida, RefusesWhatTheSchemaRefuses)
{
    const std::string &a = *assinado;
    // The 6 is the length of "</det>", which puts fimDet one past the end of the first item.
    const size_t det = a.find("<det nItem=\"1\">"), fimDet = a.find("</det>") + 6;
    const std::string umDet = a.substr(det, fimDet - det);
    // The edits leave the XML well formed, so it is the schema that refuses it. Repeating umDet
    // gives two items with nItem 1 and breaks uniqueness; one more letter in DigestValue makes its
    // length no multiple of four; the last case closes NFe again after cutting the signature off.
    const struct
    {
        const char *nome;
        std::string xml;
    } casos[] = {
        {"missing required element", Trocar(a, "<cUF>35</cUF>", "")},
        {"element out of order", Trocar(a, "<cUF>35</cUF><cNF>12345678</cNF>", "<cNF>12345678</cNF><cUF>35</cUF>")},
        {"element repeated", Trocar(a, "<cUF>35</cUF>", "<cUF>35</cUF><cUF>35</cUF>")},
        {"unknown element", Trocar(a, "<cUF>35</cUF>", "<cUF>35</cUF><xyz>1</xyz>")},
        {"enumeration", Trocar(a, "<cUF>35</cUF>", "<cUF>99</cUF>")},
        {"pattern", Trocar(a, "<CNPJ>11222333000181</CNPJ>", "<CNPJ>1122233300018</CNPJ>")},
        {"length", Trocar(a, "<natOp>VENDA DE MERCADORIA</natOp>", "<natOp>" + std::string(61, 'A') + "</natOp>")},
        {"preserved white space", Trocar(a, "<natOp>VENDA DE MERCADORIA</natOp>", "<natOp> VENDA</natOp>")},
        {"digit outside ASCII", Trocar(a, "<cNF>12345678</cNF>", "<cNF>1234567\xd9\xa3</cNF>")},
        {"text in element content", Trocar(a, "<ide>", "<ide>x")},
        {"child in simple element", Trocar(a, "<cUF>35</cUF>", "<cUF>35<b/></cUF>")},
        {"attribute pattern", Trocar(a, "versao=\"4.00\"", "versao=\"4.0\"")},
        {"attribute undeclared", Trocar(a, "versao=\"4.00\"", "versao=\"4.00\" outro=\"1\"")},
        {"attribute missing", Trocar(a, " versao=\"4.00\"", "")},
        {"identifier pattern", Trocar(a, "Id=\"NFe3524", "Id=\"NF3524")},
        {"unique item number", Trocar(a, umDet, umDet + umDet)},
        {"fixed attribute", Trocar(a, "xmldsig#rsa-sha1", "xmldsig#rsa-sha256")},
        {"enumerated attribute", Trocar(a, "xmldsig#enveloped-signature", "xmldsig#outra")},
        {"transform count", Trocar(a, "</Transforms>",
                                   "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                                   "</Transforms>")},
        {"base64", Trocar(a, "<DigestValue>", "<DigestValue>A")},
        {"relative reference with a colon", Trocar(a, "URI=\"#NFe", "URI=\"2024-13-01T10:00:00-03:00#NFe")},
        {"wrong namespace",
         Trocar(a, "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"", "<Signature xmlns=\"urn:outro\"")},
        {"no signature", a.substr(0, a.find("<Signature")) + "</NFe>"},
    };
    for (const auto &c : casos)
    {
        // Proves that the edit really breaks the schema. If a new schema came to allow it, the
        // case would stop here instead of blaming the quick check.
        ASSERT_FALSE(Libxml2Valida(c.xml)) << c.nome;
        EXPECT_FALSE(TextoConforme(c.xml)) << c.nome;
        EXPECT_FALSE(ArvoreConforme(c.xml)) << c.nome;
    }
}

// Texts outside what the reader takes go to libxml2 whole; the tree form still judges them.
TEST_F(ChecagemRapida, TextReaderLeavesOtherFormsToTheTree)
{
    const std::string &a = *assinado;
    // A comment, a CDATA section, a character reference and a carriage return: the parser resolves
    // them all, so the tree holds an ordinary document, while the text form has to decline.
    const std::string casos[] = {
        Trocar(a, "<ide>", "<ide><!-- nota -->"),
        Trocar(a, "<natOp>VENDA DE MERCADORIA</natOp>", "<natOp><![CDATA[VENDA DE MERCADORIA]]></natOp>"),
        Trocar(a, "<natOp>VENDA DE MERCADORIA</natOp>", "<natOp>VENDA DE MERCADORI&#65;</natOp>"),
        Trocar(a, "<ide>", "<ide>\r\n"),
    };
    for (const std::string &x : casos)
    {
        ASSERT_TRUE(Libxml2Valida(x)) << x.substr(0, 200);
        EXPECT_FALSE(TextoConforme(x));
        EXPECT_TRUE(ArvoreConforme(x));
    }
    // A DOCTYPE is declined in both forms, even a bare one without entities that the parser reads
    // without trouble.
    EXPECT_FALSE(TextoConforme("<!DOCTYPE NFe [<!ENTITY a \"b\">]>" + a));
    EXPECT_FALSE(ArvoreConforme("<!DOCTYPE NFe>" + a));
}

// Random edits of elements, texts and attributes: whatever the quick check passes, libxml2 passes too.
TEST_F(ChecagemRapida, NeverPassesWhatLibxml2Refuses)
{
    const std::string &a = *assinado;
    std::mt19937 gerador(7);
    const std::vector<std::string> valores = {"",
                                              "0",
                                              "00",
                                              "0.00",
                                              "1.000",
                                              "A",
                                              "ÿ",
                                              "á",
                                              "9999",
                                              "-1",
                                              " x",
                                              "x ",
                                              "SP",
                                              "XX",
                                              "NFe1",
                                              " ",
                                              "\xd9\xa3",
                                              "2024-13-01T10:00:00-03:00",
                                              "2024-01-15T10:00:00-03:00"};
    std::vector<size_t> aberturas;
    // Writing p + 1 < size, not p < size - 1, keeps the bound right for an empty text, where the
    // subtraction would wrap around.
    for (size_t p = 0; p + 1 < a.size(); ++p)
        if (a[p] == '<' && a[p + 1] != '/')
            aberturas.push_back(p);
    int validos = 0, passados = 0;
    for (int k = 0; k < 1500; ++k)
    {
        // Each round starts from the signed text, so edits do not pile up and the offsets taken
        // from a still hold in x.
        std::string x = a;
        const size_t inicio = aberturas[gerador() % aberturas.size()];
        // For <det nItem="1"> the name ends at the blank and the tag at the >, which gives "det".
        const size_t fimNome = x.find_first_of(" >/", inicio + 1), fimTag = x.find('>', inicio);
        const std::string nome = x.substr(inicio + 1, fimNome - inicio - 1);
        const size_t fecha = x.find("</" + nome + ">", fimTag);
        // An opening with no closing tag after it, such as an empty-element tag, leaves nothing to
        // cut or copy, so the round is skipped.
        if (fecha == std::string::npos)
            continue;
        // The 3 counts the characters </ and > around the name: "</cUF>" is 3 + 3 = 6 long.
        const size_t fimElemento = fecha + nome.size() + 3;
        switch (gerador() % 4)
        {
        case 0: x.erase(inicio, fimElemento - inicio); break;
        case 1: x.insert(inicio, x.substr(inicio, fimElemento - inicio)); break;
        case 2:
            // Only an element without children gets a new text: the next < must be its own closing
            // tag. Otherwise the document stays as it was and the round tests the valid original.
            if (x.find('<', fimTag + 1) == fecha)
                x.replace(fimTag + 1, fecha - fimTag - 1, valores[gerador() % valores.size()]);
            break;
        default:
            // Changes the first attribute, which may be a namespace declaration. With no quote
            // left, find gives npos, the largest value, so the comparison fails and nothing is
            // replaced.
            if (const size_t aspas = x.find('"', inicio); aspas < fimTag)
                x.replace(aspas + 1, x.find('"', aspas + 1) - aspas - 1, valores[gerador() % valores.size()]);
        }
        const bool referencia = Libxml2Valida(x);
        const bool texto = TextoConforme(x), arvore = ArvoreConforme(x);
        // The rule runs one way. A valid document the quick check declines is no failure, since
        // libxml2 then decides.
        if (texto || arvore)
        {
            EXPECT_TRUE(referencia) << "passed an invalid document: " << x;
        }
        validos += referencia;
        passados += referencia && texto;
    }
    // Most edits that keep the document valid change a value within its type; those are passed.
    EXPECT_GT(validos, 0);
    // A check that declined everything would never break the rule above, so more than half of the
    // valid documents must pass as text: of 5 valid ones, 5 / 2 is 2 and at least 3 must pass.
    EXPECT_GT(passados, validos / 2);
}
