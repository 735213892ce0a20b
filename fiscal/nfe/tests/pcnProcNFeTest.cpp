// Tests of the processed envelope writer: protocol from fields, from answers, and no success without a result.
#include <gtest/gtest.h>

#include "NFeTesteSupport.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/pcnProcNFe.h"

namespace
{
// Holds an XML declaration followed by one NFe element. The Id is the text NFe plus a 44-digit
// access key, and later tests expect those 44 digits alone, without the prefix, as chNFe. Several
// tests depend on the exact text, its declaration length included.
const char *kNFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                   "<infNFe versao=\"4.00\" Id=\"NFe35240311222333000181550010000012341123456789\"></infNFe></NFe>";
}

// Neither a path nor a protocol field is set, so the envelope comes purely from the two texts. The
// comparison is exact: XML_NFe brings its own declaration, yet the result has a single one, in
// front of nfeProc, and the NFe follows without it.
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
    // Each row breaks one input and keeps the other usable, so a failure points to one cause. The
    // last row has a document text that is not empty but contains no NFe element, which must count
    // the same as having no document.
    const Caso casos[] = {{"no protocol", kNFe, ""},
                          {"no document", "", "<protNFe/>"},
                          {"document without NFe", "<outro/>", "<protNFe/>"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new object per row keeps the alert count below tied to this row; alerts left by an
        // earlier row would satisfy it wrongly.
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
    // With no protocol text and no answer path, the protocol is built from the fields below. chNFe
    // is left unset on purpose of the check further down: the key has to come from the Id in the
    // file at PathNFe.
    TProcNFe p;
    p.PathNFe = arquivo;
    p.Versao = "4.00";
    p.nProt = "135240000000001";
    p.verAplic = "SV-RS";
    p.cStat = 100;
    // The text tries to close its own element and add a second cStat. Written unescaped, it would
    // change the structure of the protocol; escaped, it stays plain content of xMotivo.
    p.xMotivo = "Autorizado </xMotivo><cStat>999</cStat> & cia";
    p.dhRecbto = EncodeDateTime(2024, 3, 1, 14, 5, 9);
    const bool ok = p.GerarXML();
    // The shared settings go back before the assertion, because ASSERT_TRUE returns from the test
    // on failure and would leave the changed mode to the tests that run after it.
    TimeZoneConf().Assign(anterior);
    ASSERT_TRUE(ok) << p.Gerador.ListaDeAlertas.Text();
    const std::string xml = p.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<infProt Id=\"ID135240000000001\">"), std::string::npos);
    EXPECT_NE(xml.find("<chNFe>35240311222333000181550010000012341123456789</chNFe>"), std::string::npos);
    EXPECT_NE(xml.find("<xMotivo>Autorizado &lt;/xMotivo&gt;&lt;cStat&gt;999&lt;/cStat&gt; &amp; cia</xMotivo>"),
              std::string::npos);
    // The field holds a date and time with no offset; the writer appends -03:00, so 14:05:09 stays
    // 14:05:09 and is not converted.
    EXPECT_NE(xml.find("<dhRecbto>2024-03-01T14:05:09-03:00</dhRecbto>"), std::string::npos);
    // The two message elements are written even though the caller never set them: the number as 0,
    // the text as an empty element.
    EXPECT_NE(xml.find("<cMsg>0</cMsg><xMsg></xMsg>"), std::string::npos);
}

TEST(TProcNFe, MissingFilesGiveAlerts)
{
    // One call has to gather all three alerts, so the writer may not stop at the first problem it
    // meets. The checks look for codes and leave the order and wording free.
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
    // Two traps for a plain text search: the commented 101 comes before the real 100 and would
    // select the cancelled case, and the space in "<infProt >" defeats a search for the exact tag.
    gravar(sit, "<retConsSitNFe versao=\"4.00\"><!-- <cStat>101</cStat> --><tpAmb>2</tpAmb><cStat>100</cStat>"
                "<xMotivo>Autorizado</xMotivo><protNFe versao=\"4.00\"><infProt ><dhRecbto>2024-03-01T14:05:09-03:00"
                "</dhRecbto><nProt>135240000000007</nProt></infProt></protNFe></retConsSitNFe>");
    TProcNFe p;
    p.PathNFe = nfe;
    p.PathRetConsSitNFe = sit;
    p.Versao = "4.00";
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
    // The protocol is rebuilt, not copied: the saved infProt has no Id and no tpAmb. The Id is
    // made from ID plus nProt, and tpAmb comes from the outer level of the answer.
    EXPECT_NE(p.XML_prot.find("<infProt Id=\"ID135240000000007\"><tpAmb>2</tpAmb>"), std::string::npos) << p.XML_prot;
    EXPECT_NE(p.XML_prot.find("<nProt>135240000000007</nProt>"), std::string::npos) << p.XML_prot;
    EXPECT_NE(p.XML_prot.find("<cStat>100</cStat>"), std::string::npos) << p.XML_prot;

    // The root is never closed, while the cStat inside it is complete. Reading the status by text
    // search would still find 100, so this proves the file is rejected as a whole.
    gravar(sit, "<retConsSitNFe><cStat>100</cStat>");
    TProcNFe q;
    q.PathNFe = nfe;
    q.PathRetConsSitNFe = sit;
    EXPECT_FALSE(q.GerarXML());
    EXPECT_NE(q.Gerador.ListaDeAlertas.Text().find("XML inválido"), std::string::npos)
        << q.Gerador.ListaDeAlertas.Text();
    EXPECT_EQ(q.Gerador.ArquivoFormatoXML, "");
}

namespace
{
// Mode "wb" truncates, so a test can write the same path again with a new answer, and it keeps the
// bytes free of newline translation.
void gravarArquivo(const std::string &caminho, const std::string &texto)
{
    std::FILE *f = std::fopen(caminho.c_str(), "wb");
    std::fputs(texto.c_str(), f);
    std::fclose(f);
}
} // namespace

// Only the first NFe element of the document text enters the envelope, whatever encloses it.
TEST(TProcNFe, OnlyTheFirstNFeOfTheDocumentTextIsKept)
{
    TProcNFe p;
    p.Versao = "4.00";
    // The declaration in kNFe is 38 characters long, so kNFe + 38 points at "<NFe". An XML
    // declaration is not allowed inside an element; changing the declaration in kNFe means
    // changing this number.
    p.XML_NFe = std::string("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + (kNFe + 38) +
                "<protNFe versao=\"4.00\"><infProt><nProt>VELHO</nProt></infProt></protNFe></nfeProc>";
    p.XML_prot = "<protNFe versao=\"4.00\"><infProt><nProt>1</nProt></infProt></protNFe>";
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
    const std::string &xml = p.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(xml.find("VELHO"), std::string::npos) << xml;
    // First and last position being equal means there is no second opening tag, so the old
    // envelope was not nested in the new one.
    EXPECT_EQ(xml.find("<nfeProc"), xml.rfind("<nfeProc")) << xml;
    EXPECT_NE(xml.find("</NFe><protNFe versao=\"4.00\"><infProt><nProt>1</nProt></infProt></protNFe></nfeProc>"),
              std::string::npos)
        << xml;
}

// The protocol of the fields: the identifier not doubled, the offset from layout 3.10 on only.
TEST(TProcNFe, ProtocolFromFieldsByVersionAndIdentifier)
{
    const std::string arquivo = nfeteste::PastaTemp() + "/nfe-proc-versao.xml";
    gravarArquivo(arquivo, kNFe);
    const TTimeZoneConf anterior = TimeZoneConf();
    TimeZoneConf().setModoDeteccao(tzPCN);
    struct Caso
    {
        const char *versao, *nProt, *id, *dhRecbto;
    };
    // The first row gives a bare number and expects the ID prefix to be added; the second already
    // carries the prefix and must not become IDID135240000000001. The same local time gains -03:00
    // in the second row alone.
    const Caso casos[] = {
        {"2.00", "135240000000001", "ID135240000000001", "<dhRecbto>2024-03-01T14:05:09</dhRecbto>"},
        {"3.10", "ID135240000000001", "ID135240000000001", "<dhRecbto>2024-03-01T14:05:09-03:00</dhRecbto>"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.versao);
        TProcNFe p;
        p.PathNFe = arquivo;
        p.Versao = c.versao;
        p.nProt = c.nProt;
        p.verAplic = "SP_NFE_PL_008i2";
        p.dhRecbto = EncodeDateTime(2024, 3, 1, 14, 5, 9);
        // EXPECT and not ASSERT: the loop must run to its end so that the shared time zone
        // settings are restored after it.
        EXPECT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
        EXPECT_NE(p.XML_prot.find(std::string("<infProt Id=\"") + c.id + "\">"), std::string::npos) << p.XML_prot;
        EXPECT_NE(p.XML_prot.find(c.dhRecbto), std::string::npos) << p.XML_prot;
    }
    TimeZoneConf().Assign(anterior);
}

// The receipt answer: the protNFe of the document's key; the ones before it leave alerts that the match clears. A
// protocol number the caller set takes the first element.
TEST(TProcNFe, ReceiptAnswerTakesTheProtocolOfTheKey)
{
    const std::string nfe = nfeteste::PastaTemp() + "/nfe-reci.xml";
    const std::string reci = nfeteste::PastaTemp() + "/reci.xml";
    gravarArquivo(nfe, kNFe);
    const std::string outro = "<protNFe versao=\"4.00\"><infProt><chNFe>35240311222333000181550010000099991123456780"
                              "</chNFe><nProt>135000000000001</nProt></infProt></protNFe>";
    const std::string deste = "<protNFe versao=\"4.00\"><infProt><chNFe>35240311222333000181550010000012341123456789"
                              "</chNFe><nProt>135000000000002</nProt></infProt></protNFe>";
    // The element with the other key comes first, so taking the first protNFe blindly would give
    // 135000000000001 and fail the checks below.
    gravarArquivo(reci, "<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>104"
                        "</cStat>" +
                            outro + deste + "</retConsReciNFe>");
    TProcNFe p;
    p.PathNFe = nfe;
    p.PathRetConsReciNFe = reci;
    p.Versao = "4.00";
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
    // The matching number is also stored back in the object, so nProt is no longer empty after the
    // call. As a number already set changes how the answer is read, the next cases use new
    // objects.
    EXPECT_EQ(p.nProt, "135000000000002");
    EXPECT_NE(p.XML_prot.find("<nProt>135000000000002</nProt>"), std::string::npos) << p.XML_prot;
    EXPECT_EQ(p.XML_prot.find("135000000000001"), std::string::npos) << p.XML_prot;
    EXPECT_EQ(p.Gerador.ListaDeAlertas.Count(), 0u);

    TProcNFe q;
    q.PathNFe = nfe;
    q.PathRetConsReciNFe = reci;
    q.nProt = "DO CHAMADOR";
    ASSERT_TRUE(q.GerarXML()) << q.Gerador.ListaDeAlertas.Text();
    // With nProt set, the key is not compared: the first element is used although its chNFe
    // belongs to another document.
    EXPECT_NE(q.XML_prot.find("135000000000001"), std::string::npos) << q.XML_prot;

    // No element of the key: one alert per element, and no envelope.
    gravarArquivo(reci, "<retConsReciNFe versao=\"4.00\"><cStat>104</cStat>" + outro + outro + "</retConsReciNFe>");
    TProcNFe r;
    r.PathNFe = nfe;
    r.PathRetConsReciNFe = reci;
    EXPECT_FALSE(r.GerarXML());
    const std::string alertas = r.Gerador.ListaDeAlertas.Text();
    const std::string xr01 = "ID:XR01/PROTOCOLO/NFe(Numero do protocolo) - Nenhum valor informado";
    const size_t primeiro = alertas.find(xr01);
    ASSERT_NE(primeiro, std::string::npos) << alertas;
    // Searching again from one past the first hit demands a second XR01, one for each of the two
    // elements that do not match.
    EXPECT_NE(alertas.find(xr01, primeiro + 1), std::string::npos) << alertas;
    EXPECT_EQ(r.Gerador.ArquivoFormatoXML, "");
}

// A cancelled document's situation: identifier, receipt time and number of the cancellation, status and text of
// the answer; both answer paths set read neither and write nothing.
TEST(TProcNFe, SituationOfACancelledDocumentAndBothAnswersSet)
{
    const std::string nfe = nfeteste::PastaTemp() + "/nfe-canc.xml";
    const std::string sit = nfeteste::PastaTemp() + "/sit-canc.xml";
    gravarArquivo(nfe, kNFe);
    for (const char *status : {"101", "151", "155"})
    {
        SCOPED_TRACE(status);
        // The answer carries competing values: protocol 111 with status 100, and cancellation 222
        // with a later time. For 101 the result must have ID222, the time of 2024-03-02 and cStat
        // 101, with nothing taken from protocol 111.
        gravarArquivo(
            sit, std::string("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>") + status +
                     "</cStat><xMotivo>Cancelamento homologado</xMotivo><protNFe versao=\"4.00\"><infProt>"
                     "<dhRecbto>2024-03-01T10:00:00-03:00</dhRecbto><nProt>111</nProt><cStat>100</cStat>"
                     "</infProt></protNFe><retCancNFe versao=\"4.00\"><infCanc><dhRecbto>"
                     "2024-03-02T11:00:00-03:00</dhRecbto><nProt>222</nProt></infCanc></retCancNFe>"
                     "</retConsSitNFe>");
        TProcNFe p;
        p.PathNFe = nfe;
        p.PathRetConsSitNFe = sit;
        p.Versao = "4.00";
        ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
        // The full comparison also fixes the empty elements: chNFe is not filled from the
        // document's key here, and cMsg is empty, not the 0 seen when the protocol comes from
        // fields.
        EXPECT_EQ(p.XML_prot, std::string("<protNFe versao=\"4.00\"><infProt Id=\"ID222\"><tpAmb>2</tpAmb>"
                                          "<verAplic>SP</verAplic><chNFe></chNFe><dhRecbto>2024-03-02T11:00:00-03:00"
                                          "</dhRecbto><nProt>222</nProt><digVal></digVal><cStat>") +
                                  status +
                                  "</cStat><xMotivo>Cancelamento homologado</xMotivo><cMsg></cMsg><xMsg></xMsg>"
                                  "</infProt></protNFe>");
    }

    TProcNFe ambos;
    ambos.PathNFe = nfe;
    ambos.PathRetConsSitNFe = sit;
    // The file still holds the valid answer of the last round and nProt is filled, so the refusal
    // can come from neither a bad file nor a missing number.
    ambos.PathRetConsReciNFe = sit;
    ambos.nProt = "333";
    EXPECT_FALSE(ambos.GerarXML());
    EXPECT_EQ(ambos.XML_prot, "");
    EXPECT_EQ(ambos.Gerador.ArquivoFormatoXML, "");
}

TEST(TProcNFe, AssignCopiesEveryFieldButTheWriter)
{
    TProcNFe a;
    a.PathNFe = "a";
    a.PathRetConsReciNFe = "b";
    a.PathRetConsSitNFe = "c";
    a.tpAmb = taHomologacao;
    a.verAplic = "d";
    a.chNFe = "e";
    a.dhRecbto = EncodeDateTime(2024, 1, 2, 3, 4, 5);
    a.nProt = "f";
    a.digVal = "g";
    a.cStat = 100;
    a.xMotivo = "h";
    a.Versao = "4.00";
    a.cMsg = 7;
    a.xMsg = "i";
    a.XML_NFe = "j";
    a.XML_prot = "k";
    // Gives the source's writer some text, so that the empty result in b at the end shows it was
    // left out of the copy.
    a.Gerador.ArquivoFormatoXML = "do gerador";
    TProcNFe b;
    b.Assign(a);
    // Each text field has its own value and place in the sum, so a field that is skipped or
    // swapped with another changes the joined string.
    EXPECT_EQ(b.PathNFe + b.PathRetConsReciNFe + b.PathRetConsSitNFe + b.verAplic + b.chNFe + b.nProt + b.digVal +
                  b.xMotivo + b.Versao + b.xMsg + b.XML_NFe + b.XML_prot,
              "abcdefgh4.00ijk");
    EXPECT_EQ(b.tpAmb, taHomologacao);
    EXPECT_EQ(b.dhRecbto, a.dhRecbto);
    EXPECT_EQ(b.cStat, 100);
    EXPECT_EQ(b.cMsg, 7);
    EXPECT_EQ(b.Gerador.ArquivoFormatoXML, "");
}
