// Tests of the processed envelope writer: protocol from fields, from answers, and no success without a result.
#include <gtest/gtest.h>

#include "NFeTesteSupport.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/pcnProcNFe.h"

namespace
{
const char *kNFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                   "<infNFe versao=\"4.00\" Id=\"NFe35240311222333000181550010000012341123456789\"></infNFe></NFe>";
}

TEST(TProcNFe, BothTextsGivenWritesTheEnvelope)
{
    TProcNFe p;
    p.Versao = "4.00";
    p.XML_NFe = kNFe;
    p.XML_prot = "<protNFe versao=\"4.00\"><infProt/></protNFe>";
    EXPECT_TRUE(p.GerarXML());
    EXPECT_EQ(p.Gerador.ArquivoFormatoXML,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
              "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
              "<infNFe versao=\"4.00\" Id=\"NFe35240311222333000181550010000012341123456789\"></infNFe></NFe>"
              "<protNFe versao=\"4.00\"><infProt/></protNFe></nfeProc>");
}

// Only one of the two texts: nothing can be written, so the call must not report success.
TEST(TProcNFe, NeverReportsSuccessWithAnEmptyResult)
{
    struct Caso
    {
        const char *nome;
        const char *nfe;
        const char *prot;
    };
    const Caso casos[] = {{"no protocol", kNFe, ""},
                          {"no document", "", "<protNFe/>"},
                          {"document without NFe", "<outro/>", "<protNFe/>"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TProcNFe p;
        p.XML_NFe = c.nfe;
        p.XML_prot = c.prot;
        EXPECT_FALSE(p.GerarXML());
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, "");
        EXPECT_NE(p.Gerador.ListaDeAlertas.Count(), 0u);
    }
}

TEST(TProcNFe, ProtocolFromFieldsEscapesTheTexts)
{
    const std::string arquivo = nfeteste::PastaTemp() + "/nfe-proc.xml";
    {
        std::FILE *f = std::fopen(arquivo.c_str(), "wb");
        std::fputs(kNFe, f);
        std::fclose(f);
    }
    // The offset from the state table (not the machine's clock): a key of SP, since the application is SVRS.
    const TTimeZoneConf anterior = TimeZoneConf();
    TimeZoneConf().setModoDeteccao(tzPCN);
    TProcNFe p;
    p.PathNFe = arquivo;
    p.Versao = "4.00";
    p.nProt = "135240000000001";
    p.verAplic = "SV-RS";
    p.cStat = 100;
    p.xMotivo = "Autorizado </xMotivo><cStat>999</cStat> & cia";
    p.dhRecbto = EncodeDateTime(2024, 3, 1, 14, 5, 9);
    const bool ok = p.GerarXML();
    TimeZoneConf().Assign(anterior);
    ASSERT_TRUE(ok) << p.Gerador.ListaDeAlertas.Text();
    const std::string xml = p.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<infProt Id=\"ID135240000000001\">"), std::string::npos);
    EXPECT_NE(xml.find("<chNFe>35240311222333000181550010000012341123456789</chNFe>"), std::string::npos);
    EXPECT_NE(xml.find("<xMotivo>Autorizado &lt;/xMotivo&gt;&lt;cStat&gt;999&lt;/cStat&gt; &amp; cia</xMotivo>"),
              std::string::npos);
    EXPECT_NE(xml.find("<dhRecbto>2024-03-01T14:05:09-03:00</dhRecbto>"), std::string::npos);
    EXPECT_NE(xml.find("<cMsg>0</cMsg><xMsg></xMsg>"), std::string::npos);
}

TEST(TProcNFe, MissingFilesGiveAlerts)
{
    TProcNFe p;
    p.PathNFe = "/nao/existe.xml";
    EXPECT_FALSE(p.GerarXML());
    const std::string alertas = p.Gerador.ListaDeAlertas.Text();
    EXPECT_NE(alertas.find("XR04"), std::string::npos);
    EXPECT_NE(alertas.find("XR01"), std::string::npos);
    EXPECT_NE(alertas.find("XR06"), std::string::npos);
}

// The saved answer is read as the document says: a status inside a comment is none, and a file that is no XML is
// reported, not read.
TEST(TProcNFe, SituationAnswerFileReadInItsNormalForm)
{
    const std::string nfe = nfeteste::PastaTemp() + "/nfe-sit.xml";
    const std::string sit = nfeteste::PastaTemp() + "/sit.xml";
    auto gravar = [](const std::string &caminho, const std::string &texto) {
        std::FILE *f = std::fopen(caminho.c_str(), "wb");
        std::fputs(texto.c_str(), f);
        std::fclose(f);
    };
    gravar(nfe, kNFe);
    gravar(sit, "<retConsSitNFe versao=\"4.00\"><!-- <cStat>101</cStat> --><tpAmb>2</tpAmb><cStat>100</cStat>"
                "<xMotivo>Autorizado</xMotivo><protNFe versao=\"4.00\"><infProt ><dhRecbto>2024-03-01T14:05:09-03:00"
                "</dhRecbto><nProt>135240000000007</nProt></infProt></protNFe></retConsSitNFe>");
    TProcNFe p;
    p.PathNFe = nfe;
    p.PathRetConsSitNFe = sit;
    p.Versao = "4.00";
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
    EXPECT_NE(p.XML_prot.find("<infProt Id=\"ID135240000000007\"><tpAmb>2</tpAmb>"), std::string::npos) << p.XML_prot;
    EXPECT_NE(p.XML_prot.find("<nProt>135240000000007</nProt>"), std::string::npos) << p.XML_prot;
    EXPECT_NE(p.XML_prot.find("<cStat>100</cStat>"), std::string::npos) << p.XML_prot;

    gravar(sit, "<retConsSitNFe><cStat>100</cStat>");
    TProcNFe q;
    q.PathNFe = nfe;
    q.PathRetConsSitNFe = sit;
    EXPECT_FALSE(q.GerarXML());
    EXPECT_NE(q.Gerador.ListaDeAlertas.Text().find("XML inválido"), std::string::npos)
        << q.Gerador.ListaDeAlertas.Text();
    EXPECT_EQ(q.Gerador.ArquivoFormatoXML, "");
}
