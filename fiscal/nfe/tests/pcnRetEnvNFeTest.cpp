// pcnRetEnvNFeTest.cpp - the batch answer, the situation query and the voiding messages.
#include "fiscal/nfe/pcnRetEnvNFe.h"

#include <gtest/gtest.h>

#include "testing/SchemaXml.h"

namespace
{
// Builds a request that passes every check, voiding numbers 10 to 12 of series 1; each test takes
// a fresh copy and changes only what it is about. The CNPJ keeps its punctuation and the year its
// four digits, so every use also goes through the clean-up that GerarXML applies to both.
TinutNFe Inutilizacao()
{
    TinutNFe i;
    i.Versao = "4.00";
    i.tpAmb = taHomologacao;
    i.cUF = 35;
    i.ano = 2019;
    i.CNPJ = "11.222.333/0001-81";
    i.modelo = 55;
    i.serie = 1;
    i.nNFIni = 10;
    i.nNFFin = 12;
    i.xJust = "Numeracao pulada por falha no sistema";
    return i;
}

// The alerts of the last generation as one text, both searched for expected messages and printed
// when an expectation fails.
std::string Alertas(const TGerador &g)
{
    return g.ListaDeAlertas.Text();
}
} // namespace

TEST(InutNFe, IdentifierSchemaAndAlerts)
{
    TinutNFe i = Inutilizacao();
    i.signature.URI = "#ID"; // a read signature is reproduced, which the schema requires
    i.signature.DigestValue = i.signature.SignatureValue = i.signature.X509Certificate = "AAAA";
    EXPECT_TRUE(i.GerarXML()) << Alertas(i.Gerador);
    // Taken apart: "ID", state 35, year 19, CNPJ 11222333000181, model 55, series 001, first
    // number 000000010, last number 000000012. That is 2+2+2+14+2+3+9+9 = 43 characters.
    EXPECT_EQ(i.ID, "ID35191122233300018155001000000010000000012");
    EXPECT_EQ(i.ID.size(), 43u);
    // GerarXML writes the shortened year back into the object: 2019 went in and 19 is left.
    EXPECT_EQ(i.ano, 19);
    // The file name is the identifier without its leading "ID", followed by the suffix of the
    // request.
    EXPECT_EQ(i.ObterNomeArquivo(), "35191122233300018155001000000010000000012-ped-inu.xml");
    EXPECT_EQ(kivotest::ValidarSchema(i.Gerador.ArquivoFormatoXML, "nfe/PL_009_V4/inutNFe_v4.00.xsd"), "");

    // Each row spoils one field of a valid request: a last number of 9 under a first of 10, a text
    // of 14 characters, a CNPJ ending in 82 where 81 is right, and a state code of 10. One change
    // per row ties the alert to its cause.
    struct Caso
    {
        const char *nome;
        void (*mudar)(TinutNFe &);
        const char *alerta;
    } casos[] = {
        {"final abaixo do inicial", [](TinutNFe &x) { x.nNFFin = 9; },
         "O numero final não pode ser menor que o inicial"},
        {"justificativa de 14", [](TinutNFe &x) { x.xJust = "Quatorze chars"; },
         "Tamanho menor que o mínimo permitido"},
        {"CNPJ com dígitos errados", [](TinutNFe &x) { x.CNPJ = "11222333000182"; }, "Conteúdo inválido"},
        {"estado inexistente", [](TinutNFe &x) { x.cUF = 10; }, "Conteúdo inválido"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TinutNFe x = Inutilizacao();
        c.mudar(x);
        EXPECT_FALSE(x.GerarXML());
        EXPECT_NE(Alertas(x.Gerador).find(c.alerta), std::string::npos) << Alertas(x.Gerador);
        // An alert does not cut the generation short: the XML is still written to its closing tag,
        // and only the return value tells that it was refused.
        EXPECT_NE(x.Gerador.ArquivoFormatoXML.find("</inutNFe>"), std::string::npos);
    }
}

// Reads one answer through both classes, alone and wrapped together with its request, to pin down
// which side each field comes from.
TEST(InutNFe, AnswerAloneAndWithItsRequest)
{
    const std::string resposta =
        "<retInutNFe versao=\"4.00\"><infInut Id=\"ID352190000000001\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
        "<cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>35</cUF><ano>19</ano>"
        "<CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
        "<dhRecbto>2019-05-01T10:00:00-03:00</dhRecbto><nProt>135190000000001</nProt></infInut></retInutNFe>";
    TRetInutNFe so;
    so.Leitor.Arquivo = resposta;
    ASSERT_TRUE(so.LerXml());
    // The answer carries an Id of its own, but TRetInutNFe does not take it: Id stays empty until
    // a request is there to supply it, as the processed document below shows.
    EXPECT_EQ(so.Id, "");
    EXPECT_EQ(so.cStat, 102);
    EXPECT_EQ(so.nNFFin, 12);
    EXPECT_EQ(so.versao, "4.00");

    TinutNFe pedido = Inutilizacao();
    pedido.GerarXML();
    // The request stands before the answer in the wrapper. It is unsigned here, which is enough
    // for reading, since no schema check follows.
    const std::string processado =
        "<ProcInutNFe versao=\"4.00\">" + pedido.Gerador.ArquivoFormatoXML + resposta + "</ProcInutNFe>";
    TRetInutNFe junto;
    junto.Leitor.Arquivo = processado;
    ASSERT_TRUE(junto.LerXml());
    EXPECT_EQ(junto.Id, "ID35191122233300018155001000000010000000012");
    // The justification exists only in the request and nProt only in the answer, so the two
    // together prove that both halves were read.
    EXPECT_EQ(junto.xJust, "Numeracao pulada por falha no sistema");
    EXPECT_EQ(junto.nProt, "135190000000001");

    TinutNFe lido;
    ASSERT_TRUE(lido.LerXMLFromString(processado));
    EXPECT_EQ(lido.ID, "ID35191122233300018155001000000010000000012");
    EXPECT_EQ(lido.nNFIni, 10);
    EXPECT_EQ(lido.RetInutNFe.cStat, 102);
    // The text is kept exactly as loaded, wrapper included.
    EXPECT_EQ(lido.XML, processado);

    // Only the answer: the request's fields are those of its infInut group.
    TinutNFe soResposta;
    ASSERT_TRUE(soResposta.LerXMLFromString(resposta));
    EXPECT_EQ(soResposta.ID, "ID352190000000001");
    EXPECT_EQ(soResposta.nNFFin, 12);

    // A processed voiding read as the document says: a range in a comment is none; one that is no XML is refused.
    TinutNFe comentado;
    ASSERT_TRUE(comentado.LerXMLFromString(
        StringReplace(resposta, "<nNFIni>10</nNFIni>", "<!-- <nNFIni>90</nNFIni> --><nNFIni>10</nNFIni>")));
    EXPECT_EQ(comentado.nNFIni, 10);
    EXPECT_EQ(comentado.RetInutNFe.nNFIni, 10);
    TinutNFe quebrado;
    // Cutting three characters leaves the end tag as "</retInutN". Such text raises an exception
    // instead of returning false.
    EXPECT_THROW(quebrado.LerXMLFromString(resposta.substr(0, resposta.size() - 3)), EZOVaLeitorException);
}

TEST(ConsSitNFe, RequestAndAnswers)
{
    TConsSitNFe c;
    c.Versao = "4.00";
    c.tpAmb = taHomologacao;
    c.chNFe = "35240111222333000181550010000001231123456781";
    EXPECT_TRUE(c.GerarXML());
    EXPECT_EQ(kivotest::ValidarSchema(c.Gerador.ArquivoFormatoXML, "nfe/PL_009_V4/consSitNFe_v4.00.xsd"), "");
    EXPECT_EQ(c.ObterNomeArquivo(), c.chNFe + "-ped-sit.xml");

    const std::string evento = "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID1101110\">"
                               "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento></infEvento></evento>"
                               "<retEvento versao=\"1.00\"><infEvento><cStat>135</cStat></infEvento></retEvento>"
                               "</procEventoNFe>";
    TRetConsSitNFe r;
    // Values planted before the read: "anterior" must survive an answer that brings no usable
    // protocol, while the 7 must be reset to 0.
    r.protNFe.nProt = "anterior";
    r.retCancNFe.cStat = 7;
    r.Leitor.Arquivo = "<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>217</cStat><xMotivo>NF-e nao consta"
                       "</xMotivo><protNFe><infProt><nProt>1</nProt></infProt></protNFe>" +
                       evento + evento + "</retConsSitNFe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.protNFe.nProt, "anterior"); // 217 reads no protocol
    EXPECT_EQ(r.retCancNFe.cStat, 0);
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(r.procEventoNFe.Count(), 2u);
    EXPECT_EQ(r.procEventoNFe[1].RetEventoNFe.InfEvento.tpEvento, teCancelamento);
    EXPECT_EQ(r.procEventoNFe[0].RetEventoNFe.retEvento[0].RetInfEvento.cStat, 135);

    // An event that cannot be read refuses the answer, never stands in it with a status of 0.
    TRetConsSitNFe quebrada;
    quebrada.Leitor.Arquivo = "<retConsSitNFe versao=\"4.00\"><cStat>100</cStat>" + evento +
                              StringReplace(evento, "<cStat>135</cStat>", "<cStat>13x</cStat>") + "</retConsSitNFe>";
    EXPECT_FALSE(quebrada.LerXml());

    // 100 without protNFe: nothing of the protocol changes; a later read starts a new event list.
    r.Leitor.Arquivo = "<retConsSitNFe versao=\"4.00\"><cStat>100</cStat></retConsSitNFe>";
    // The same reader is used again on purpose: the two events of the first read must be gone, and
    // XMLprotNFe must be empty although nProt keeps its old value.
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.protNFe.nProt, "anterior");
    EXPECT_EQ(r.XMLprotNFe, "");
    EXPECT_EQ(r.procEventoNFe.Count(), 0u);

    // A cancelled document: protocol and cancellation data.
    const std::string prot = "<protNFe versao=\"4.00\"><infProt><chNFe>" + c.chNFe +
                             "</chNFe><nProt>135240000000009</nProt><cStat>100</cStat></infProt></protNFe>";
    r.Leitor.Arquivo = "<retConsSitNFe versao=\"4.00\"><cStat>101</cStat>" + prot +
                       "<retCancNFe><infCanc><cStat>101</cStat><chNFe>" + c.chNFe +
                       "</chNFe><nProt>135240000000010</nProt></infCanc></retCancNFe></retConsSitNFe>";
    ASSERT_TRUE(r.LerXml());
    // The protocol group is kept character for character, attribute and tags included.
    EXPECT_EQ(r.XMLprotNFe, prot);
    EXPECT_EQ(r.protNFe.nProt, "135240000000009");
    EXPECT_EQ(r.retCancNFe.cStat, 101);
    // The two protocol numbers end in 09 and 10, so a reader that mixed up authorization and
    // cancellation would fail here.
    EXPECT_EQ(r.retCancNFe.nProt, "135240000000010");
}

TEST(RetEnvNFe, BatchAnswer)
{
    TretEnvNFe r;
    r.Leitor.Arquivo = "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>103</cStat><xMotivo>Lote recebido com "
                       "sucesso</xMotivo><cUF>35</cUF><infRec><nRec>351000012345678</nRec><tMed>1</tMed></infRec>"
                       "</retEnviNFe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 103);
    EXPECT_EQ(r.infRec.nRec, "351000012345678");
    EXPECT_EQ(r.infRec.tMed, 1);
    TretEnvNFe vazio;
    // A reader given no text returns false; it does not throw.
    EXPECT_FALSE(vazio.LerXml());
}
