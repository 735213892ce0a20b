// pcnConsCadTest.cpp - registry query and CSC administration messages.
#include "fiscal/nfe/pcnConsCad.h"

#include <gtest/gtest.h>

#include "testing/SchemaXml.h"

// Fills request objects and parses literal XML answers, all in memory, then compares the generated
// text and the fields read. A request gets its fields first, then GerarXML, after which the text
// is in Gerador.ArquivoFormatoXML and the alerts are in Gerador.ListaDeAlertas. An answer's text
// goes into Leitor.Arquivo before LerXML or LerXml, and the fields are compared after that call.
// Each scenario has its own object, so no field value carries over.
TEST(ConsCad, OneIdentificationInOrder)
{
    TConsCad c;
    c.Versao = "2.00";
    c.UF = "SP";
    // All three identifications are filled at once: IE must win, with CNPJ and CPF left out rather
    // than written beside it.
    c.IE = "110042490114";
    c.CNPJ = "11222333000181";
    c.CPF = "52998224725";
    EXPECT_TRUE(c.GerarXML());
    const std::string &x = c.Gerador.ArquivoFormatoXML;
    EXPECT_NE(x.find("<IE>110042490114</IE>"), std::string::npos);
    EXPECT_EQ(x.find("<CNPJ>"), std::string::npos);
    EXPECT_EQ(x.find("<CPF>"), std::string::npos);
    // The searches above say nothing about element order or structure; validating the whole text
    // does.
    EXPECT_EQ(kivotest::ValidarSchema(x, "nfe/PL_009_V4/consCad_v2.00.xsd"), "");

    TConsCad treze;
    treze.Versao = "2.00";
    treze.UF = "SP";
    treze.CNPJ = "1222333000181"; // 13 digits: one zero in front, and those digits fail their check
    EXPECT_FALSE(treze.GerarXML());
    // A false result does not mean there is no text: the 13 digits are padded to 14 and written,
    // and the problem is also listed as an alert.
    EXPECT_NE(treze.Gerador.ArquivoFormatoXML.find("<CNPJ>01222333000181</CNPJ>"), std::string::npos);
    EXPECT_NE(treze.Gerador.ListaDeAlertas.Text().find("Conteúdo inválido"), std::string::npos);
}

TEST(ConsCad, AnswerRecords)
{
    TRetConsCad r;
    r.Leitor.Arquivo = "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>259</cStat>"
                       "<xMotivo>Rejeicao: CNPJ da consulta nao cadastrado</xMotivo><UF>SP</UF><CNPJ>1222333000181"
                       "</CNPJ><dhCons>2026-12-27T09:00:00-03:00</dhCons><cUF>35</cUF></infCons></retConsCad>";
    // True means the answer could be read, not that the query succeeded: status 259 is a
    // rejection.
    ASSERT_TRUE(r.LerXML());
    EXPECT_EQ(r.versao, "2.00");
    EXPECT_EQ(r.cStat, 259);
    EXPECT_EQ(r.CNPJ, "01222333000181");
    // The answer has no infCad, so a count of 1 does not prove that a taxpayer was found.
    ASSERT_EQ(r.InfCad.Count(), 1u); // one empty record
    EXPECT_EQ(r.InfCad[0].xNome, "");

    TRetConsCad dois;
    dois.Leitor.Arquivo =
        "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><UF>SP</UF><infCad><IE>110042490114</IE>"
        "<CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit><xNome>LOJA &amp; CIA</xNome><CNAE>4711302</CNAE>"
        "<dIniAtiv>2001-03-15</dIniAtiv><ender><xLgr>RUA A</xLgr><nro>10</nro><cMun>3550308</cMun><CEP>1310100</CEP>"
        "</ender></infCad><infCad><IE>110042490115</IE><CNPJ>4252011000110</CNPJ><cSit>0</cSit></infCad></infCons>"
        "</retConsCad>";
    ASSERT_TRUE(dois.LerXML());
    ASSERT_EQ(dois.InfCad.Count(), 2u);
    EXPECT_EQ(dois.InfCad[0].CNPJ, "11222333000181");
    EXPECT_EQ(dois.InfCad[0].xNome, "LOJA & CIA");
    EXPECT_EQ(dois.InfCad[0].CNAE, 4711302);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", dois.InfCad[0].dIniAtiv), "15/03/2001");
    EXPECT_EQ(dois.InfCad[0].cMun, 3550308);
    EXPECT_EQ(dois.InfCad[1].CNPJ, "04252011000110");
    // This answer has no CNPJ directly under infCons; the outer field takes the value from the
    // infCad records, the later one replacing the earlier.
    EXPECT_EQ(dois.CNPJ, "04252011000110"); // the last record's

    TRetConsCad semGrupo;
    semGrupo.Leitor.Arquivo = "<retConsCad versao=\"2.00\"></retConsCad>";
    EXPECT_FALSE(semGrupo.LerXML());

    // Read as the document says: a status in a comment is none, a blank in a tag changes nothing; an answer that
    // is no XML is refused.
    TRetConsCad grafia;
    grafia.Leitor.Arquivo = "<retConsCad versao='2.00'><infCons ><!-- <cStat>259</cStat> --><cStat >111</cStat >"
                            "<UF>SP</UF></infCons></retConsCad>";
    ASSERT_TRUE(grafia.LerXML());
    EXPECT_EQ(grafia.versao, "2.00");
    EXPECT_EQ(grafia.cStat, 111);
    TRetConsCad quebrada;
    // The root element is never closed. cStat must stay 0 although 111 comes before the break, so
    // a refused answer leaves no partial status.
    quebrada.Leitor.Arquivo = "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat></infCons>";
    EXPECT_FALSE(quebrada.LerXML());
    EXPECT_EQ(quebrada.cStat, 0);
}

TEST(AdmCSCNFCe, RequestsAndAnswers)
{
    for (TpcnIndOperacao op : {ioConsultaCSC, ioNovoCSC, ioRevogaCSC})
    {
        SCOPED_TRACE(int(op));
        TAdmCSCNFCe a;
        a.Versao = "1.00";
        a.tpAmb = taHomologacao;
        a.indOP = op;
        a.raizCNPJ = "11222333";
        // The id and code are set for every operation, so a missing dadosCsc group follows from
        // indOP and not from empty fields.
        a.idCsc = 1;
        a.codigoCsc = "0123456789ABCDEF";
        EXPECT_TRUE(a.GerarXML());
        const std::string &x = a.Gerador.ArquivoFormatoXML;
        // Comparing two booleans checks both directions: present for ioRevogaCSC, absent for the
        // other two.
        EXPECT_EQ(x.find("<dadosCsc>") != std::string::npos, op == ioRevogaCSC) << x;
        if (op == ioRevogaCSC)
        {
            EXPECT_NE(x.find("<idCsc>000001</idCsc>"), std::string::npos);
        }
        EXPECT_NE(x.find("<indOp>" + IndOperacaoToStr(op) + "</indOp>"), std::string::npos);
    }

    TRetAdmCSCNFCe r;
    r.Leitor.Arquivo = "<retAdmCscNFCe versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp><cStat>150</cStat>"
                       "<xMotivo>Consulta realizada</xMotivo><dadosCsc><idCsc>000001</idCsc><codigoCsc>AAAA"
                       "</codigoCsc></dadosCsc><dadosCsc><idCsc>000002</idCsc><codigoCsc>BBBB</codigoCsc></dadosCsc>"
                       "</retAdmCscNFCe>";
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.dadosCsc.Count(), 2u);
    // The id is held as a number: "000002" is read as 2, and the request side pads 1 back to
    // "000001".
    EXPECT_EQ(r.dadosCsc[1].idCsc, 2);
    EXPECT_EQ(r.dadosCsc[1].codigoCsc, "BBBB");

    TRetAdmCSCNFCe recusa;
    recusa.Leitor.Arquivo = "<retAdmCscNFCe versao=\"1.00\"><indOp>9</indOp><cStat>463</cStat></retAdmCscNFCe>";
    ASSERT_TRUE(recusa.LerXml());
    // The unknown code 9 falls back to ioConsultaCSC while LerXml still returns true.
    EXPECT_EQ(recusa.indOP, ioConsultaCSC);
    // With no dadosCsc in the answer there is still one record, recognisable here by its id of 0.
    ASSERT_EQ(recusa.dadosCsc.Count(), 1u);
    EXPECT_EQ(recusa.dadosCsc[0].idCsc, 0);
}
