// ZOVaDFeXsLibXml2Test.cpp
//   libxml2 signing, verification and schema validation, checked with xmlsec1, xmllint and the published
//   NF-e 4.00 schemas.
#include "fiscal/common/ZOVaDFeXsLibXml2.h"

#include <gtest/gtest.h>

#include "testing/DFeTestSupport.h"
#include "testing/GrafiasXml.h"
#include "testing/SchemaXml.h"

#include "MensagemDeErro.h"

using namespace kivotest;

namespace
{
const std::string kSchemaNFe = std::string(KIVO_SCHEMAS_DIR) + "/nfe/PL_009_V4/nfe_v4.00.xsd";
const std::string kIdAttr = "--id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe";

class AssinaturaLibXml2 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto &c = TCertificadosTeste::Instancia();
        ssl = std::make_unique<TDFeSSL>();
        ssl->setSSLCryptLib(cryOpenSSL);
        ssl->setSSLXmlSignLib(xsLibXml2);
        ssl->setArquivoPFX(c.PFXLegado);
        ssl->setSenha(c.Senha);
        nfe = LerArquivo(std::string(KIVO_TEST_DATA_DIR) + "/nfe-teste.xml");
        while (!nfe.empty() && nfe.back() == '\n')
            nfe.pop_back();
    }

    // xmlsec1 is the independent verifier; the signer's certificate must chain to the test CA.
    bool XmlSecVerifica(const std::string &xml, std::string *saida = nullptr)
    {
        GravarArquivo(pasta / "v.xml", xml);
        return Executar("xmlsec1 --verify " + kIdAttr + " --trusted-pem " + Citar(TCertificadosTeste::Instancia().CA) +
                            " " + Citar(pasta / "v.xml"),
                        saida) == 0;
    }

    std::unique_ptr<TDFeSSL> ssl;
    std::string nfe;
    TPastaTemp pasta;
};
} // namespace

TEST_F(AssinaturaLibXml2, SignedNFeVerifiesWithXmlSecAndValidatesAgainstTheSchema)
{
    const std::string assinado = ssl->Assinar(nfe, "NFe", "infNFe");
    std::string saida;
    EXPECT_TRUE(XmlSecVerifica(assinado, &saida)) << saida;
    EXPECT_EQ(ValidarSchema(assinado, "nfe/PL_009_V4/nfe_v4.00.xsd"), "");
    std::string msg;
    EXPECT_TRUE(ssl->Validar(assinado, kSchemaNFe, msg)) << msg;
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, msg, "infNFe")) << msg;
    EXPECT_EQ(assinado.find("<?xml"), std::string::npos); // no declaration in, none out
    EXPECT_NE(assinado.find("<Reference URI=\"#NFe35240111222333000181550010000000011123456780\">"), std::string::npos);
}

// Validation may reuse the tree of the text just signed, but only for that very text: a copy of the same length
// with one character changed is parsed and judged on its own, and the signed text still validates after it,
// with or without the declaration in front.
TEST_F(AssinaturaLibXml2, ValidationJudgesTheTextGivenNotTheLastSignedOne)
{
    const std::string assinado = ssl->Assinar(nfe, "NFe", "infNFe");
    std::string alterado = assinado;
    const size_t p = alterado.find("<cUF>35</cUF>");
    ASSERT_NE(p, std::string::npos);
    alterado[p + 5] = 'X';
    ASSERT_EQ(alterado.size(), assinado.size());
    std::string msg;
    EXPECT_FALSE(ssl->Validar(alterado, kSchemaNFe, msg));
    EXPECT_NE(msg.find("cUF"), std::string::npos) << msg;
    EXPECT_TRUE(ssl->Validar(assinado, kSchemaNFe, msg)) << msg;
    EXPECT_TRUE(ssl->Validar(assinado, kSchemaNFe, msg)) << msg;
    EXPECT_TRUE(ssl->Validar("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + assinado, kSchemaNFe, msg)) << msg;

    // Signed again, the kept tree is the new one: the first signature's text is parsed again, the new one reused.
    const std::string outro = ssl->Assinar(alterado.substr(0, alterado.find("<Signature")) + "</NFe>", "NFe", "infNFe");
    EXPECT_FALSE(ssl->Validar(outro, kSchemaNFe, msg));
    EXPECT_NE(msg.find("cUF"), std::string::npos) << msg;
    EXPECT_TRUE(ssl->Validar(assinado, kSchemaNFe, msg)) << msg;
}

// A CDATA section among the children of an element of elements alone is character data there, even empty or
// blank: the document is refused, as a text in its place would be.
TEST_F(AssinaturaLibXml2, CdataAmongTheChildrenOfAnElementOfElementsIsRefused)
{
    const std::string assinado = ssl->Assinar(nfe, "NFe", "infNFe");
    std::string msg;
    ASSERT_TRUE(ssl->Validar(assinado, kSchemaNFe, msg)) << msg;
    for (const char *secao : {"<![CDATA[]]>", "<![CDATA[ ]]>", "<![CDATA[\n\t]]>", "<![CDATA[x]]>"})
    {
        SCOPED_TRACE(secao);
        std::string comCdata = assinado;
        const size_t p = comCdata.find("<ide>");
        ASSERT_NE(p, std::string::npos);
        comCdata.insert(p + 5, secao);
        msg.clear();
        EXPECT_FALSE(ssl->Validar(comCdata, kSchemaNFe, msg));
        EXPECT_NE(msg, "");
        EXPECT_EQ(ValidarSchema(comCdata, "nfe/PL_009_V4/nfe_v4.00.xsd").empty(), false);
    }
}

TEST_F(AssinaturaLibXml2, OneChangedCharacterBreaksTheSignature)
{
    std::string assinado = ssl->Assinar(nfe, "NFe", "infNFe");
    const size_t p = assinado.find("RACAO PARA CAES");
    ASSERT_NE(p, std::string::npos);
    assinado[p + 4] = 'X';
    EXPECT_FALSE(XmlSecVerifica(assinado));
    std::string msg;
    EXPECT_FALSE(ssl->VerificarAssinatura(assinado, msg, "infNFe"));
    EXPECT_EQ(msg, "DigestValue não confere. Conteúdo de \"infNFe\" foi alterado");
}

TEST_F(AssinaturaLibXml2, ChangedSignatureValueFailsWithAnEmptyMessage)
{
    std::string assinado = ssl->Assinar(nfe, "NFe", "infNFe");
    const size_t p = assinado.find("<SignatureValue>") + 16;
    assinado[p] = assinado[p] == 'A' ? 'B' : 'A';
    std::string msg = "x";
    EXPECT_FALSE(ssl->VerificarAssinatura(assinado, msg, "infNFe"));
    EXPECT_EQ(msg, "");
    EXPECT_FALSE(ssl->CertificadoLido()); // the signer's public certificate never stays loaded
}

TEST_F(AssinaturaLibXml2, DigestValueIsTheSHA1OfXmllintC14N)
{
    const std::string assinado = ssl->Assinar(nfe, "NFe", "infNFe");
    // The signed element alone, with the namespace it inherits, canonicalised by xmllint.
    const size_t a = nfe.find("<infNFe"), b = nfe.find("</infNFe>") + 9;
    std::string inf = nfe.substr(a, b - a);
    inf.insert(7, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    GravarArquivo(pasta / "inf.xml", inf);
    std::string esperado;
    ASSERT_EQ(
        Executar("xmllint --c14n " + Citar(pasta / "inf.xml") + " | openssl dgst -sha1 -binary | base64", &esperado),
        0);
    while (!esperado.empty() && esperado.back() == '\n')
        esperado.pop_back();
    const size_t d = assinado.find("<DigestValue>") + 13;
    EXPECT_EQ(assinado.substr(d, assinado.find("</DigestValue>") - d), esperado);
}

TEST_F(AssinaturaLibXml2, IndentedDocumentSignsAndVerifiesUnchanged)
{
    GravarArquivo(pasta / "in.xml", nfe);
    std::string indentado;
    ASSERT_EQ(Executar("xmllint --format " + Citar(pasta / "in.xml"), &indentado), 0);
    ASSERT_NE(indentado.find("\n  <infNFe"), std::string::npos);
    const std::string assinado = ssl->Assinar(indentado, "NFe", "infNFe");
    std::string saida;
    EXPECT_TRUE(XmlSecVerifica(assinado, &saida)) << saida;
    std::string msg;
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, msg, "infNFe")) << msg;
    // The signed text keeps the indentation it was signed with.
    EXPECT_NE(assinado.find("\n  <infNFe"), std::string::npos);
    EXPECT_EQ(assinado.find("<?xml"), std::string::npos); // xmllint's declaration names no UTF-8: dropped
}

TEST_F(AssinaturaLibXml2, DeclaredUTF8InputKeepsItsDeclaration)
{
    const std::string decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    const std::string assinado = ssl->Assinar(decl + "\n" + nfe, "NFe", "infNFe");
    EXPECT_EQ(assinado.rfind(decl + "<NFe", 0), 0u) << assinado.substr(0, 80);
    EXPECT_TRUE(XmlSecVerifica(assinado));
}

TEST_F(AssinaturaLibXml2, SigningTwiceKeepsOneSignature)
{
    const std::string duas = ssl->Assinar(ssl->Assinar(nfe, "NFe", "infNFe"), "NFe", "infNFe");
    size_t n = 0;
    for (size_t p = duas.find("<Signature "); p != std::string::npos; p = duas.find("<Signature ", p + 1))
        ++n;
    EXPECT_EQ(n, 1u);
    EXPECT_TRUE(XmlSecVerifica(duas));
}

TEST_F(AssinaturaLibXml2, TheSignatureGoesUnderTheDocumentElementByItsLocalName)
{
    const std::string doc = "<lote xmlns=\"urn:teste\"><evento Id=\"E1\"><dados>1</dados></evento></lote>";
    struct Caso
    {
        const char *docElement;
        const char *antesDaAssinatura; // the text the Signature element follows, as the last child of docElement
        bool irmaDoAssinado;           // the signature beside the signed element, where the check looks for it
    } casos[] = {{"lote", "</evento>", true}, {"t:lote", "</evento>", true}, {"evento", "<dados>1</dados>", false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.docElement);
        const std::string assinado = ssl->Assinar(doc, c.docElement, "evento");
        const size_t sig = assinado.find("<Signature ");
        ASSERT_NE(sig, std::string::npos);
        const std::string antes = c.antesDaAssinatura;
        EXPECT_EQ(assinado.compare(sig - antes.size(), antes.size(), antes), 0) << assinado;
        std::string msg;
        if (c.irmaDoAssinado)
        {
            EXPECT_TRUE(ssl->VerificarAssinatura(assinado, msg, "evento")) << msg;
        }
    }
    EXPECT_EQ(MensagemDeErro([&] { ssl->Assinar(doc, "inexistente", "evento"); }), "Nenhum elemento encontrado");
}

TEST_F(AssinaturaLibXml2, WithoutIdTheWholeDocumentIsSigned)
{
    const std::string doc = "<evento xmlns=\"urn:teste\"><dados>1</dados></evento>";
    const std::string assinado = ssl->Assinar(doc, "evento", "evento", "", "", "", "Chave");
    EXPECT_NE(assinado.find("<Reference URI=\"\">"), std::string::npos);
    GravarArquivo(pasta / "e.xml", assinado);
    std::string saida;
    EXPECT_EQ(Executar("xmlsec1 --verify --trusted-pem " + Citar(TCertificadosTeste::Instancia().CA) + " " +
                           Citar(pasta / "e.xml"),
                       &saida),
              0)
        << saida;
    std::string msg;
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, msg, "evento")) << msg;
}

TEST_F(AssinaturaLibXml2, Sha256SignatureVerifies)
{
    ssl->setSSLDgst(dgstSHA256);
    const std::string assinado = ssl->Assinar(nfe, "NFe", "infNFe");
    EXPECT_NE(assinado.find("xmldsig-more#rsa-sha256"), std::string::npos);
    EXPECT_TRUE(XmlSecVerifica(assinado));
    std::string msg;
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, msg, "infNFe")) << msg;
}

TEST_F(AssinaturaLibXml2, VerificationChecksTheElementTheReferenceNames)
{
    // A second element carrying the signed identifier (a wrapped copy) is refused, whatever its place.
    std::string assinado = ssl->Assinar(nfe, "NFe", "infNFe");
    const size_t a = assinado.find("<infNFe"), b = assinado.find("</infNFe>") + 9;
    std::string copia = assinado.substr(a, b - a);
    std::string forjado = copia;
    forjado.replace(forjado.find("RACAO"), 5, "OUTRO");
    std::string embrulhado = assinado;
    embrulhado.insert(b, forjado);
    std::string msg;
    EXPECT_FALSE(ssl->VerificarAssinatura(embrulhado, msg, "infNFe"));
    EXPECT_NE(msg.find("elemento referenciado"), std::string::npos) << msg;
}

// A DOCTYPE is refused before any of its declarations is read: an outside entity, or nested entities of 10^9
// expansions, each at once.
TEST_F(AssinaturaLibXml2, OutsideXmlWithDoctypeIsRefused)
{
    const std::string xxe = "<!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>";
    for (const auto &[dtd, ref] : {std::pair(xxe, "&x;"), std::pair(grafias::RisadasAninhadas("NFe"), "&r9;")})
    {
        const std::string xml = "<?xml version=\"1.0\"?>" + dtd +
                                "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"a\">" + ref +
                                "</infNFe></NFe>";
        SCOPED_TRACE(xml.substr(0, 80));
        std::string msg;
        EXPECT_LT(grafias::Milissegundos([&] { EXPECT_FALSE(ssl->Validar(xml, kSchemaNFe, msg)); }), 100);
        EXPECT_EQ(msg, "Erro: Documento XML com DOCTYPE não é aceito");
        EXPECT_LT(grafias::Milissegundos([&] { EXPECT_FALSE(ssl->VerificarAssinatura(xml, msg, "infNFe")); }), 100);
        EXPECT_EQ(msg, "Erro: Documento XML com DOCTYPE não é aceito");
        try
        {
            ssl->Assinar(xml, "NFe", "infNFe");
            ADD_FAILURE() << "assinou um documento com DOCTYPE";
        }
        catch (const EZOVaDFeException &e)
        {
            EXPECT_STREQ(e.what(), "Erro: Documento XML com DOCTYPE não é aceito");
        }
    }
}

TEST_F(AssinaturaLibXml2, ValidationReportsTheLibraryErrorsAndBadSchemas)
{
    std::string msg;
    // Unsigned: the schema asks for the Signature element.
    EXPECT_FALSE(ssl->Validar(nfe, kSchemaNFe, msg));
    EXPECT_NE(msg.find(" - "), std::string::npos);
    EXPECT_NE(msg.find("Signature"), std::string::npos) << msg;
    GravarArquivo(pasta / "ruim.xsd", "<nao-sou-schema/>");
    EXPECT_FALSE(ssl->Validar(nfe, pasta / "ruim.xsd", msg));
    EXPECT_EQ(msg, "Erro: Schema inválido");
    EXPECT_FALSE(ssl->Validar("<NFe", kSchemaNFe, msg));
    EXPECT_EQ(msg, "Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
    auto erro = [&](const std::string &arq) {
        try
        {
            ssl->Validar(nfe, arq, msg);
        }
        catch (const EZOVaDFeException &e)
        {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(erro(""), "Arquivo de Schema não especificado");
    EXPECT_EQ(erro(pasta / "falta.xsd"), "Arquivo \r\n" + pasta / "falta.xsd" + "\r\nNão encontrado");
}

TEST_F(AssinaturaLibXml2, AntesDeAssinarHookMaySignInstead)
{
    int chamadas = 0;
    ssl->AntesDeAssinar = [&](std::string &xml, const std::string &doc, const std::string &inf, const std::string &,
                              const std::string &, const std::string &) {
        ++chamadas;
        EXPECT_EQ(doc, "NFe");
        EXPECT_EQ(inf, "infNFe");
        if (chamadas == 2)
            xml = "<assinado-fora/>";
    };
    // Unchanged text: the back-end signs.
    EXPECT_TRUE(XmlSecVerifica(ssl->Assinar(nfe, "NFe", "infNFe")));
    // Changed text: that is the result, the back-end is not asked.
    EXPECT_EQ(ssl->Assinar(nfe, "NFe", "infNFe"), "<assinado-fora/>");
}

// Texts of every shape (a comment, a character reference, attributes out of order, an empty element, a
// redeclared namespace, a declaration, CR LF line ends, CDATA, a broken character) with both digests: each is
// signed into a document xmlsec1 verifies, or refused with a message.
TEST_F(AssinaturaLibXml2, TextsOfEveryShapeSignIntoWhatXmlsecVerifies)
{
    const auto trocar = [&](const std::string &de, const std::string &para) {
        std::string s = nfe;
        const size_t p = s.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        return p == std::string::npos ? s : s.replace(p, de.size(), para);
    };
    const std::string entradas[] = {
        nfe,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + nfe,
        "\n  " + nfe + "\n",
        trocar("<natOp>", "<natOp>A &amp; B &lt;&gt; \"x\" 'y' "),
        trocar("<natOp>", "<natOp>&quot;&#65;"),
        trocar("<ide>", "<ide><!-- nota -->"),
        trocar("versao=\"4.00\" Id=", "Id=\"NFe35240111222333000181550010000000011123456780\" versao=\"4.00\" x="),
        trocar("<ide>", "<vazio a=\"2\" b=\"1\"/><ide>"),
        trocar("<ide>", "<outro xmlns=\"urn:x\"><d xmlns=\"urn:x\">1</d><e xmlns=\"\">2</e></outro><ide>"),
        trocar("<ide>", "<ide>\r\n"),
        trocar("<natOp>VENDA", "<natOp>AÇÃO VENDA"),
        trocar("</NFe>", "</NFe><!-- fim -->"),
        trocar("<ide>", "<ide><![CDATA[x]]>"),
        trocar("<natOp>VENDA", "<natOp>\xc3("),
        trocar("</NFe>", ""),
    };
    for (TSSLDgst digest : {dgstSHA1, dgstSHA256})
    {
        ssl->setSSLDgst(digest);
        size_t assinados = 0;
        for (const std::string &entrada : entradas)
        {
            std::string assinado;
            try
            {
                assinado = ssl->Assinar(entrada, "NFe", "infNFe");
            }
            catch (const EZOVaDFeException &e)
            {
                EXPECT_NE(std::string(e.what()), "") << entrada.substr(0, 160);
                continue;
            }
            EXPECT_TRUE(XmlSecVerifica(assinado)) << entrada.substr(0, 160);
            ++assinados;
        }
        // Only the broken character and the missing end tag are refused.
        EXPECT_EQ(assinados, std::size(entradas) - 2);
    }
}
