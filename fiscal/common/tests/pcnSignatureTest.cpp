// Tests of the Signature element writer against the XML-DSig schema shipped with the NF-e layout.
#include "fiscal/common/pcnSignature.h"

#include <gtest/gtest.h>

#include "testing/SchemaXml.h"

namespace
{
// The exact text GerarXML() must write for a TSignature with no values. The comparison is byte for
// byte, so the form of the tags counts: the Algorithm elements close themselves with a space
// before the slash, while the value elements stay as an open and close pair even when they hold
// nothing.
const std::string kSkeleton = "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
                              "<Reference URI=\"\"><Transforms>"
                              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
                              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                              "</Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
                              "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
                              "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>";

// The XML-DSig schema shipped with the NF-e package.
const std::string kSchemaAssinatura = "nfe/PL_009_V4/xmldsig-core-schema_v1.01.xsd";
} // namespace

// Missing values are not an error for this writer: GerarXML() still returns true and raises no
// alert, and the empty elements stay in place.
TEST(TSignature, EmptyValuesWriteTheWholeSkeleton)
{
    TSignature s;
    EXPECT_TRUE(s.GerarXML());
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML, kSkeleton);
    EXPECT_EQ(s.Gerador.ListaDeAlertas.Count(), 0u);
}

TEST(TSignature, FilledValuesFollowTheSchema)
{
    TSignature s;
    s.URI = "#NFe35080599999090910270550010000000015180051273";
    // 28 Base64 characters ending in one "=" decode to 20 bytes, the length of a SHA-1 digest.
    s.DigestValue = "7JYvjNK2Kg3IY4eCKLvf2lC5w+s=";
    // A 256-byte RSA signature takes 344 Base64 characters. The schema checks only the form of the
    // value, so repeated letters are enough here.
    s.SignatureValue = std::string(344, 'A');
    // A certificate of 1,500 Base64 characters, the size of a real one, is written whole.
    s.X509Certificate = std::string(1500, 'M');
    EXPECT_TRUE(s.GerarXML()) << s.Gerador.ListaDeAlertas.Text();
    const std::string &xml = s.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<X509Certificate>" + s.X509Certificate + "</X509Certificate>"), std::string::npos);
    EXPECT_NE(xml.find("<Reference URI=\"#NFe35080599999090910270550010000000015180051273\">"), std::string::npos);
    // ValidarSchema gives an empty string for a valid document, so a failure prints both the
    // complaint and the XML.
    EXPECT_EQ(kivotest::ValidarSchema(xml, kSchemaAssinatura), "") << xml;

    TSignature copia;
    copia.Assign(s);
    EXPECT_EQ(copia.X509Certificate, s.X509Certificate);
    EXPECT_EQ(copia.URI, s.URI);
    copia.Clear();
    // Joining the four fields lets one comparison prove that Clear() emptied each of them.
    EXPECT_EQ(copia.URI + copia.DigestValue + copia.SignatureValue + copia.X509Certificate, "");
}

TEST(TSignature, IndentedForm)
{
    TSignature s;
    s.URI = "#x1";
    s.Gerador.Opcoes.IdentarXML = true;
    EXPECT_TRUE(s.GerarXML());
    const std::string &xml = s.Gerador.ArquivoFormatoXML;
    // The opening tag is 54 characters, the line break 2 and the first indent 3, which makes the
    // 59 compared.
    EXPECT_EQ(xml.substr(0, 59), "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">\r\n   ");
    // The level returns to 0 only if each level opened while writing was closed again.
    EXPECT_EQ(s.Gerador.Opcoes.NivelIdentacao, 0);
    EXPECT_EQ(kivotest::ValidarSchema(xml, kSchemaAssinatura), "") << xml;
}
