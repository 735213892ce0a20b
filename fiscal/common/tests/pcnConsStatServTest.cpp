// pcnConsStatServTest.cpp - service-status and batch-receipt messages of both engines, against the published
// schemas where they exist.
#include "fiscal/common/pcnConsStatServ.h"

#include <gtest/gtest.h>

#include "testing/SchemaXml.h"

namespace
{
// The constant holds the whole attribute, name and quotes included, because the request test
// expects it verbatim between the root name and the version.
const std::string kNsNFe = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
const std::string kNsMDFe = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";

// Restarts one character after each match, so overlapping matches count too: "aa" occurs twice in
// "aaa". The "</" it is used with cannot overlap itself.
size_t Ocorrencias(const std::string &texto, const std::string &parte)
{
    size_t n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1))
        ++n;
    return n;
}
} // namespace

TEST(ConsStatServ, RequestOfEachEngine)
{
    // The third argument is the suffix of the root name: an empty one gives consStatServ, "MDFe"
    // gives consStatServMDFe. The fourth goes with cUF: true here, where the element is expected,
    // and false below, where it must be absent.
    TConsStatServ nfe("4.00", kNsNFe, "", true);
    nfe.tpAmb = taHomologacao;
    nfe.cUF = 35;
    EXPECT_TRUE(nfe.GerarXML());
    EXPECT_EQ(nfe.Gerador.ArquivoFormatoXML, "<consStatServ " + kNsNFe +
                                                 " versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ>"
                                                 "</consStatServ>");
    EXPECT_EQ(kivotest::ValidarSchema(nfe.Gerador.ArquivoFormatoXML, "nfe/PL_009_V4/consStatServ_v4.00.xsd"), "");

    TConsStatServ mdfe("3.00", kNsMDFe, "MDFe", false);
    EXPECT_TRUE(mdfe.GerarXML());
    // A reference into the writer's own buffer, so it is good only while mdfe lives and another
    // GerarXML would change what it shows.
    const std::string &x = mdfe.Gerador.ArquivoFormatoXML;
    // Searching backwards from position 0 can match at 0 alone, which makes this a test of how the
    // text starts.
    EXPECT_EQ(x.rfind("<consStatServMDFe ", 0), 0u) << x;
    EXPECT_NE(x.find("</consStatServMDFe>"), std::string::npos);
    EXPECT_EQ(x.find("<cUF>"), std::string::npos); // two elements only
    // Three closing tags are the root's and those of its two children. A child in the short form
    // would hold no "</" and lower the count.
    EXPECT_EQ(Ocorrencias(x, "</"), 3u) << x;
    EXPECT_EQ(kivotest::ValidarSchema(x, "mdfe/PL_MDFe_300b_NT012025_1.03/consStatServMDFe_v3.00.xsd"), "");
    // Compares the length only, 14 digits plus the 12 characters of "-ped-sta.xml", so the test
    // does not depend on which digits the name carries.
    EXPECT_EQ(mdfe.ObterNomeArquivo().size(), std::string("20261227101010-ped-sta.xml").size());
}

TEST(ConsStatServ, AnswerReadAndRefused)
{
    TRetConsStatServ r("");
    r.Leitor.Arquivo =
        "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Servi&#231;o em Opera&#231;&#227;o"
        "</xMotivo><cUF>35</cUF><dhRecbto>2026-12-27T10:11:12-03:00</dhRecbto><tMed>1</tMed>"
        "</retConsStatServ>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, "4.00");
    EXPECT_EQ(r.tpAmb, taHomologacao);
    EXPECT_EQ(r.cStat, 107);
    // The answer spells the accents as numeric references; 231 and 227 must come out as ç and ã in
    // UTF-8.
    EXPECT_EQ(r.xMotivo, "Serviço em Operação");
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", r.dhRecbto), "27/12/2026 10:11:12"); // offset ignored
    EXPECT_EQ(r.tMed, 1);

    // The MDF-e answer read with the NF-e names, and an empty answer: false, nothing changed.
    TRetConsStatServ outro("");
    // 999 occurs in neither answer, so a failed read that still stored or reset the status would
    // show as 107 or 0 in the check after the second read.
    outro.cStat = 999;
    outro.Leitor.Arquivo = "<retConsStatServMDFe versao=\"3.00\"><cStat>107</cStat></retConsStatServMDFe>";
    EXPECT_FALSE(outro.LerXml());
    outro.Leitor.Arquivo.clear();
    EXPECT_FALSE(outro.LerXml());
    EXPECT_EQ(outro.cStat, 999);
    // A date whose digits are not numbers fails the read.
    outro.Leitor.Arquivo = "<retConsStatServ><cStat>107</cStat><dhRecbto>20xx-12-27T10:11:12</dhRecbto>"
                           "</retConsStatServ>";
    EXPECT_FALSE(outro.LerXml());

    // A code the answer's model cannot hold is refused, never read as another one.
    for (const char *corpo : {"<tpAmb>3</tpAmb><cStat>107</cStat>", "<tpAmb>2</tpAmb><cStat>4294967403</cStat>"})
    {
        // 4294967403 is 2^32 + 107: cut to 32 bits it would turn into 107, the code of a working
        // service. In the other row the status itself is valid, and the environment 3 alone must
        // refuse the answer without leaving 107 behind.
        SCOPED_TRACE(corpo);
        TRetConsStatServ recusada("");
        recusada.Leitor.Arquivo = std::string("<retConsStatServ versao=\"4.00\">") + corpo + "</retConsStatServ>";
        EXPECT_FALSE(recusada.LerXml());
        EXPECT_NE(recusada.cStat, 107);
    }
}

TEST(ConsReciDFe, RequestAndShortReceipt)
{
    TConsReciDFe c("4.00", kNsNFe, "NFe");
    c.tpAmb = taHomologacao;
    c.nRec = "351000012345678";
    EXPECT_TRUE(c.GerarXML());
    EXPECT_EQ(kivotest::ValidarSchema(c.Gerador.ArquivoFormatoXML, "nfe/PL_009_V4/consReciNFe_v4.00.xsd"), "");
    // The receipt number forms the file name, so nRec has to be set before the name is asked for.
    EXPECT_EQ(c.ObterNomeArquivo(), "351000012345678-ped-rec.xml");

    // One digit short of the 15 above. The field is still written and the shortfall shows as a
    // false result and one alert, so a caller must look at these and not at whether there is XML.
    c.nRec = "35100001234567"; // 14 digits
    EXPECT_FALSE(c.GerarXML());
    EXPECT_NE(c.Gerador.ArquivoFormatoXML.find("<nRec>35100001234567</nRec>"), std::string::npos);
    ASSERT_EQ(c.Gerador.ListaDeAlertas.Count(), 1u);
    EXPECT_NE(c.Gerador.ListaDeAlertas[0].find("Tamanho menor que o mínimo permitido"), std::string::npos);
}

TEST(ConsReciDFe, ProtocolsOnlyForAProcessedBatch)
{
    // Builds one protocol from a 44-digit key: the Id takes its first 15 digits and nProt is "1"
    // plus its first 14, so each protocol can be told from the others by its key alone.
    auto prot = [](const std::string &chave, int cStat) {
        return "<protNFe versao=\"4.00\"><infProt Id=\"ID" + chave.substr(0, 15) + "\"><tpAmb>2</tpAmb><verAplic>SP" +
               "</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>2026-12-27T10:00:00-03:00</dhRecbto><nProt>1" +
               chave.substr(0, 14) + "</nProt><digVal>abc=</digVal><cStat>" + std::to_string(cStat) +
               "</cStat><xMotivo>m</xMotivo></infProt></protNFe>";
    };
    const std::string k1(44, '1'), k2(44, '2'), k3(44, '3');
    const std::string corpo = prot(k1, 100) + prot(k2, 302) + prot(k3, 100);
    // Every answer carries the same three protocols and only the batch status varies. What the
    // reader does differently for 104 and 105 therefore comes from cStat, not from the content.
    auto resposta = [&](int cStat) {
        return "<retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><nRec>351000012345678</nRec>"
               "<cStat>" +
               std::to_string(cStat) + "</cStat><xMotivo>x</xMotivo><cUF>35</cUF>" + corpo + "</retConsReciNFe>";
    };

    TRetConsReciDFe r("NFe");
    r.Leitor.Arquivo = resposta(104);
    ASSERT_TRUE(r.LerXML());
    ASSERT_EQ(r.ProtDFe.Count(), 3u);
    EXPECT_EQ(r.ProtDFe[0].chDFe, k1);
    // A rejected document inside a processed batch keeps its own status, 302, apart from the
    // batch's 104.
    EXPECT_EQ(r.ProtDFe[1].cStat, 302);
    EXPECT_EQ(r.ProtDFe[2].chDFe, k3);
    EXPECT_EQ(r.ProtDFe[1].XMLprotDFe, prot(k2, 302)); // the element exactly as in the answer
    EXPECT_EQ(r.ProtDFe[0].Id, "ID" + k1.substr(0, 15));
    EXPECT_EQ(r.nRec, "351000012345678");

    TRetConsReciDFe emProcessamento("NFe");
    emProcessamento.Leitor.Arquivo = resposta(105);
    EXPECT_TRUE(emProcessamento.LerXML());
    // The three protocols are in the text, yet status 105 must leave the list empty while the read
    // itself succeeds.
    EXPECT_EQ(emProcessamento.ProtDFe.Count(), 0u);
    EXPECT_EQ(emProcessamento.cStat, 105);

    // A protocol group without infProt keeps only its text.
    TRetConsReciDFe semInf("NFe");
    semInf.Leitor.Arquivo = "<retConsReciNFe><cStat>104</cStat><protNFe versao=\"4.00\"></protNFe></retConsReciNFe>";
    ASSERT_TRUE(semInf.LerXML());
    ASSERT_EQ(semInf.ProtDFe.Count(), 1u);
    EXPECT_EQ(semInf.ProtDFe[0].XMLprotDFe, "<protNFe versao=\"4.00\"></protNFe>");
    // 0 is what the item holds when infProt is absent; the batch's 104 must not leak into it.
    EXPECT_EQ(semInf.ProtDFe[0].cStat, 0);
}
