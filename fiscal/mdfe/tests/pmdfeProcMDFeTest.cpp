// pmdfeProcMDFeTest.cpp - the processed envelope built from files (the signed document with a receipt answer, a
// situation answer or its own fields) and its alerts; answers read through the parser: a comment or a CDATA
// section holding an end tag is no answer, and a protocol that does not parse is never joined.
#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/pmdfeConsSitMDFe.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "fiscal/mdfe/pmdfeProcMDFe.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"
#include "MDFeTesteSupport.h"
#include "testing/Arquivos.h"

using namespace pmdfe;

namespace
{
// Holds no blank at either end, so whoever joins it to a tag has to supply the separator.
const char *const kNs = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";

// Builds an authorised protocol for one key, without a namespace of its own: inside an answer it
// inherits the answer's. Tests compare its text exactly, so a change to its wording or element
// order reaches their expectations.
std::string Prot(const std::string &chave, const std::string &nProt)
{
    return "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><chMDFe>" + chave +
           "</chMDFe><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>" + nProt +
           "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>";
}

// A receipt answer holding the protocols given.
std::string Recibo(const std::string &protocolos)
{
    // The protocols are pasted in as given, so a test decides their number, their order and which
    // keys they belong to.
    return std::string("<retConsReciMDFe versao=\"3.00\" ") + kNs +
           "><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><nRec>351000000012345</nRec><cStat>104</cStat>"
           "<xMotivo>Lote processado</xMotivo><cUF>35</cUF>" +
           protocolos + "</retConsReciMDFe>";
}

// Every test starts from a freshly signed manifest, held three ways: as text, as its key and as
// mdfe.xml in a temporary folder. The tests then differ in the answer they add, or in how they
// respell the document.
class MDFeEnvelope : public ::testing::Test
{
protected:
    kivotest::TPastaTemp pasta;
    TZOVaMDFe mdfe;
    std::string chave;
    std::string assinado;

    // The order matters: the component is configured before the manifest is signed, and the signed
    // text is taken only after Assinar. The key comes from the manifest too, so answers built from
    // it belong to this document.
    MDFeEnvelope()
    {
        mdfeteste::Configurar(mdfe);
        Manifesto &m = mdfe.Manifestos().Add();
        mdfeteste::Preencher(m.MDFe(), moRodoviario);
        m.Assinar();
        assinado = m.XMLAssinado();
        chave = m.NumID();
        kivotest::GravarArquivo(pasta / "mdfe.xml", assinado);
    }

    // A file of the test's folder.
    std::string Arquivo(const std::string &nome, const std::string &texto) const
    {
        // Returns the path, so the call can stand as an argument of Envelope. Loops write the same
        // name again for each case, before the envelope that reads it.
        kivotest::GravarArquivo(pasta / nome, texto);
        return pasta / nome;
    }

    // The envelope of the signed file with the answer files given.
    TProcMDFe Envelope(const std::string &recibo, const std::string &situacao) const
    {
        // Only fills in the paths and the version; GerarXML is left to the test, which may change
        // fields first. An empty path means that there is no such answer.
        TProcMDFe p;
        p.PathMDFe = pasta / "mdfe.xml";
        p.PathRetConsReciMDFe = recibo;
        p.PathRetConsSitMDFe = situacao;
        p.Versao = "3.00";
        return p;
    }
};
} // namespace

TEST_F(MDFeEnvelope, ReciboComOProtocoloDoDocumentoPorUltimo)
{
    const std::string meu = Prot(chave, "941260000000003");
    // Another key of the same length, different in the last digit only: a final 1 becomes 2 and
    // anything else becomes 1, so it can never equal the document's key.
    const std::string outra = chave.substr(0, 43) + (chave[43] == '1' ? "2" : "1");
    // Two protocols of the other key stand before the right one, so taking the first, or any by
    // position, would give the wrong number.
    TProcMDFe p =
        Envelope(Arquivo("rec.xml", Recibo(Prot(outra, "941260000000001") + Prot(outra, "941260000000002") + meu)), "");
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
    // Protocols of other documents are passed over without an alert once the document's own is
    // found.
    EXPECT_EQ(p.Gerador.ListaDeAlertas.Count(), 0u);
    EXPECT_EQ(p.chMDFe, chave);
    EXPECT_EQ(p.nProt, "941260000000003");
    const std::string &xml = p.Gerador.ArquivoFormatoXML;
    // The protocol as the answer holds it, in its normal form: standing alone, it declares its namespace.
    std::string copiado = meu;
    // "<protMDFe " has ten characters, so the declaration goes in at index 10, before the versao
    // attribute.
    copiado.insert(std::string("<protMDFe ").size(), std::string(kNs) + " ");
    // The closing tag of the envelope is part of the text searched for, which proves that nothing
    // follows the protocol.
    EXPECT_NE(xml.find(copiado + "</mdfeProc>"), std::string::npos) << xml.substr(xml.size() - 600);
    EXPECT_EQ(mdfeteste::Validar(xml, "procMDFe_v3.00.xsd"), "");

    // A receipt answer written with a prefix gives the same protocol.
    TProcMDFe prefixado =
        Envelope(Arquivo("rec2.xml", mdfeteste::Prefixado(Recibo(Prot(outra, "941260000000001") + meu))), "");
    ASSERT_TRUE(prefixado.GerarXML()) << prefixado.Gerador.ListaDeAlertas.Text();
    // The prefixed answer also has a protocol of the other key first, so the choice by key is
    // checked in this spelling too.
    EXPECT_EQ(prefixado.nProt, "941260000000003");
    EXPECT_EQ(mdfeteste::Validar(prefixado.Gerador.ArquivoFormatoXML, "procMDFe_v3.00.xsd"), "");
}

TEST_F(MDFeEnvelope, ReciboSemODocumentoDaUmAlertaPorProtocolo)
{
    const std::string outra = chave.substr(0, 43) + (chave[43] == '1' ? "2" : "1");
    TProcMDFe p =
        Envelope(Arquivo("rec.xml", Recibo(Prot(outra, "941260000000001") + Prot(outra, "941260000000002"))), "");
    EXPECT_FALSE(p.GerarXML());
    // The count is asserted before the list is indexed: two protocols that belong to another key
    // give two alerts.
    ASSERT_EQ(p.Gerador.ListaDeAlertas.Count(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NE(p.Gerador.ListaDeAlertas[i].find("XR01/PROTOCOLO/MDFe(Numero do protocolo)"), std::string::npos)
            << p.Gerador.ListaDeAlertas[i];
    // No envelope is begun when no protocol matches.
    EXPECT_EQ(p.Gerador.ArquivoFormatoXML, "");
}

TEST_F(MDFeEnvelope, ProtocoloDaSituacao)
{
    struct Caso
    {
        const char *nome;
        std::string resposta;
        std::string protocolo; // what the envelope must hold
    };
    const std::string topo = "<tpAmb>2</tpAmb><verAplic>SVRS1</verAplic>";
    // The answer can carry the protocol in three shapes. A protMDFe group gives its values, digest
    // included; a cancelled answer takes key, status and reason from its own level and date and
    // number from infCanc, leaving digVal empty; and an infProt directly under the answer is used
    // the same way, with the authority's message going to infFisco.
    const Caso casos[] = {
        {"autorizado",
         "<retConsSitMDFe versao=\"3.00\" " + std::string(kNs) + ">" + topo +
             "<cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo><cUF>35</cUF><protMDFe "
             "versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><chMDFe>" +
             chave +
             "</chMDFe><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>941260000000007</nProt><digVal>"
             "AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>"
             "</retConsSitMDFe>",
         "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><chMDFe>" + chave +
             "</chMDFe><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>941260000000007</nProt><digVal>AAAA"
             "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>"},
        {"cancelado",
         "<retConsSitMDFe versao=\"3.00\" " + std::string(kNs) + ">" + topo +
             "<cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo>"
             "<chMDFe>" +
             chave +
             "</chMDFe><infCanc><dhRecbto>2026-03-11T10:00:00-03:00</dhRecbto><nProt>941260000000009</nProt>"
             "</infCanc></retConsSitMDFe>",
         "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><chMDFe>" + chave +
             "</chMDFe><dhRecbto>2026-03-11T10:00:00-03:00</dhRecbto><nProt>941260000000009</nProt><digVal>"
             "</digVal><cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo></infProt></protMDFe>"},
        {"com mensagem do fisco",
         "<retConsSitMDFe versao=\"3.00\" " + std::string(kNs) + ">" + topo +
             "<cStat>100</cStat><xMotivo>Autorizado</xMotivo><chMDFe>" + chave +
             "</chMDFe><infProt><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>941260000000008</nProt>"
             "</infProt><cMsg>100</cMsg><xMsg>Aviso</xMsg></retConsSitMDFe>",
         "<infFisco><cMsg>100</cMsg><xMsg>Aviso</xMsg></infFisco></protMDFe>"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TProcMDFe p = Envelope("", Arquivo("sit.xml", c.resposta));
        ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
        // The expected protocols carry no namespace declaration, unlike the one taken from a
        // receipt answer, where the declaration stands on the copied element.
        EXPECT_NE(p.Gerador.ArquivoFormatoXML.find(c.protocolo), std::string::npos) << p.Gerador.ArquivoFormatoXML;
        EXPECT_EQ(DFeResposta::ErroDeFormacao(p.Gerador.ArquivoFormatoXML), "");
    }
}

// The situation answer is read in its tree: a prefix, a comment inside a value or blanks inside the tags read as
// the plain answer does.
TEST_F(MDFeEnvelope, SituacaoEmOutraGrafiaDaOMesmoProtocolo)
{
    // All four spellings must give this one text; digVal is empty because the answer has no
    // digest.
    const std::string esperado =
        "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><chMDFe>" + chave +
        "</chMDFe><dhRecbto>2026-03-11T10:00:00-03:00</dhRecbto><nProt>941260000000009</nProt><digVal></digVal>"
        "<cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo></infProt></protMDFe>";
    const std::string prefixo = "<m:retConsSitMDFe xmlns:m=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                                "<m:tpAmb>2</m:tpAmb><m:verAplic>SVRS1</m:verAplic><m:cStat>101</m:cStat><m:xMotivo>"
                                "Cancelamento homologado</m:xMotivo><m:chMDFe>" +
                                chave +
                                "</m:chMDFe><m:infCanc><m:dhRecbto>2026-03-11T10:00:00-03:00</m:dhRecbto><m:nProt>"
                                "941260000000009</m:nProt></m:infCanc></m:retConsSitMDFe>";
    // Derives the plain answer from the prefixed one in two steps: every "m:" goes from the tags,
    // then the prefixed declaration becomes the default one. Both texts therefore hold the same
    // values.
    const std::string simples = StringReplace(StringReplace(prefixo, "m:", ""), "xmlns:m=", "xmlns=");
    struct Caso
    {
        const char *nome;
        std::string resposta;
    };
    // A comment that splits 10 and 1 must still read as 101, and the blanks around the number must
    // not reach the protocol. In the last case both groups are there, and for status 101 the
    // cancellation wins: the number ends in 9, not in 1.
    const Caso casos[] = {
        {"prefixo", prefixo},
        {"comentario no status", mdfeteste::Trocar(simples, "<cStat>101", "<cStat>10<!-- homologado -->1")},
        {"brancos nas marcas",
         mdfeteste::Trocar(mdfeteste::Trocar(simples, "<cStat>101</cStat>", "<cStat >101</cStat\n>"),
                           "<nProt>941260000000009</nProt>", "<nProt\t> 941260000000009 </nProt >")},
        {"infProt antes do infCanc",
         mdfeteste::Trocar(simples, "<infCanc>",
                           "<infProt><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>941260000000001</nProt>"
                           "</infProt><infCanc>")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TProcMDFe p = Envelope("", Arquivo("sit.xml", c.resposta));
        ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
        // With the envelope's end included, the protocol must be the last element and hold nothing
        // beyond the expected text.
        EXPECT_NE(p.Gerador.ArquivoFormatoXML.find(esperado + "</mdfeProc>"), std::string::npos)
            << p.Gerador.ArquivoFormatoXML;
        EXPECT_EQ(mdfeteste::Validar(p.Gerador.ArquivoFormatoXML, "procMDFe_v3.00.xsd"), "");
    }
    // The root is never closed here, so the status inside it must not be used even though it is
    // readable as text.
    TProcMDFe p = Envelope("", Arquivo("sit.xml", "<retConsSitMDFe><cStat>101</cStat>"));
    EXPECT_FALSE(p.GerarXML()) << "an answer that is no XML gives no protocol";
    EXPECT_NE(p.Gerador.ListaDeAlertas.Text().find("XR06"), std::string::npos) << p.Gerador.ListaDeAlertas.Text();
}

// The signed document is read in its tree too: its key is its infMDFe's Id, and it goes into the envelope whole
// whatever its spelling, its signature still verifying.
TEST_F(MDFeEnvelope, DocumentoEmOutraGrafiaDaAMesmaChave)
{
    const std::string situacao =
        std::string("<retConsSitMDFe versao=\"3.00\" ") + kNs +
        "><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>"
        "<cUF>35</cUF><protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><chMDFe>" +
        chave +
        "</chMDFe><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>941260000000007</nProt><cStat>100</cStat>"
        "<xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe></retConsSitMDFe>";
    // Differs from the document's key in the last digit only, and serves as a decoy inside a
    // comment.
    const std::string outra = chave.substr(0, 43) + (chave[43] == '1' ? "2" : "1");
    const std::string id = "Id=\"MDFe" + chave + "\"";
    // One case below replaces exactly this text; without it there the respelling would not take
    // place and the case would show nothing.
    ASSERT_NE(assinado.find(id), std::string::npos);
    struct Caso
    {
        const char *nome;
        std::string documento;
    };
    // The first case puts the decoy key before the real infMDFe, where a plain text search would
    // meet it first. The others change only a line break between name and attribute and the kind
    // of quotes, which mean nothing in XML.
    const Caso casos[] = {
        {"comentario com outra chave",
         mdfeteste::Trocar(assinado, "<infMDFe ", "<!-- <infMDFe Id=\"MDFe" + outra + "\"> --><infMDFe ")},
        {"quebra de linha na marca", mdfeteste::Trocar(assinado, "<MDFe xmlns", "<MDFe\n    xmlns")},
        {"aspas simples", mdfeteste::Trocar(assinado, id, "Id='MDFe" + chave + "'")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Replaces the file written by the constructor, since Envelope always points to that name.
        kivotest::GravarArquivo(pasta / "mdfe.xml", c.documento);
        TProcMDFe p = Envelope("", Arquivo("sit.xml", situacao));
        ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
        EXPECT_EQ(p.chMDFe, chave);
        const std::string &xml = p.Gerador.ArquivoFormatoXML;
        // The decoy stood only in the comment, so its absence shows that the comment is not
        // carried into the envelope.
        EXPECT_EQ(xml.find(outra), std::string::npos);
        EXPECT_NE(xml.find("<nProt>941260000000007</nProt>"), std::string::npos);
        EXPECT_EQ(mdfeteste::Validar(xml, "procMDFe_v3.00.xsd"), "");
        // The signature is checked on the document cut back out of the finished envelope.
        // Canonical XML evens out quotes and breaks inside tags, so these respellings leave the
        // digest as it was.
        EXPECT_EQ(mdfeteste::VerificarXmlsec(Manifesto::ExtrairMDFe(xml)), "");
    }
}

TEST_F(MDFeEnvelope, ProtocoloDosCamposEscapado)
{
    // With neither answer path set, the protocol is written from the fields filled in below.
    TProcMDFe p = Envelope("", "");
    p.nProt = "941260000000010";
    p.tpAmb = taHomologacao;
    p.verAplic = "SVRS1";
    // The date is given without a zone and is written without an offset, unlike the dates copied
    // from answers.
    p.dhRecbto = EncodeDateTime(2026, 3, 10, 9, 16, 30, 0);
    p.cStat = 100;
    // Holds the characters that would break the markup if written raw; they must come out as
    // entities.
    p.xMotivo = "Autorizado <uso> & guardado";
    p.xMsg = "aviso";
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
    const std::string &xml = p.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<xMotivo>Autorizado &lt;uso&gt; &amp; guardado</xMotivo>"), std::string::npos) << xml;
    // A message without a code still writes the group, with 0 as the code.
    EXPECT_NE(xml.find("<infFisco><cMsg>0</cMsg><xMsg>aviso</xMsg></infFisco>"), std::string::npos);
    EXPECT_NE(xml.find("<dhRecbto>2026-03-10T09:16:30</dhRecbto>"), std::string::npos);
    // The test never sets the key: it is read from the signed document.
    EXPECT_NE(xml.find("<chMDFe>" + chave + "</chMDFe>"), std::string::npos);
    EXPECT_EQ(DFeResposta::ErroDeFormacao(xml), "");
}

TEST_F(MDFeEnvelope, ArquivosQueFaltamSaoAlertas)
{
    struct Caso
    {
        const char *nome;
        bool semDocumento;
        std::string recibo, situacao;
        const char *alerta;
    };
    // The first three rows run the same situation, no document and no answer, and each looks for a
    // different one of its alerts. So GerarXML goes on after the first problem and reports all
    // three.
    const Caso casos[] = {
        {"documento", true, "", "", "XR04/MDFe(MDFe) - Arquivo não encontrado"},
        {"chave", true, "", "", "XR01/ID/MDFe(Numero da chave do MDFe) - Nenhum valor informado"},
        {"nenhuma resposta", true, "", "", "XR06/RECIBO/SITUAÇÃO(RECIBO/SITUAÇÃO) - Arquivo não encontrado"},
        {"recibo", false, "nao-existe-rec.xml", "", "XR06/PROTOCOLO(PROTOCOLO) - Arquivo não encontrado"},
        {"situacao", false, "", "nao-existe-sit.xml", "XR06/SITUAÇÃO(SITUAÇÃO) - Arquivo não encontrado"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Only a name that was given is joined to the folder. Joining an empty one would give the
        // folder's path in place of no answer.
        TProcMDFe p = Envelope(c.recibo.empty() ? "" : pasta / c.recibo, c.situacao.empty() ? "" : pasta / c.situacao);
        if (c.semDocumento)
            p.PathMDFe = pasta / "nao-existe.xml";
        // A marker text, to tell a result left alone from one that was cleared: a failed call must
        // keep what was there.
        p.Gerador.ArquivoFormatoXML = "anterior";
        EXPECT_FALSE(p.GerarXML());
        EXPECT_NE(p.Gerador.ListaDeAlertas.Text().find(c.alerta), std::string::npos) << p.Gerador.ListaDeAlertas.Text();
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, "anterior");
    }
}

TEST_F(MDFeEnvelope, ProtocoloQueNaoEXMLNaoEAnexado)
{
    const std::string bom = Prot(chave, "941260000000003");
    struct Caso
    {
        const char *nome;
        std::string protocolo;
    };
    // Each row spoils the same good protocol or replaces it. The third is well-formed but is
    // another element. In the last, byte E7 opens a three-byte sequence in UTF-8 and E3 is no
    // continuation byte, so the text cannot be decoded.
    const Caso casos[] = {
        {"comentario com o fim", mdfeteste::Trocar(bom, "<nProt>", "<!-- </protMDFe> --><nProt>")},
        {"sem fim", bom.substr(0, bom.size() - std::string("</protMDFe>").size())},
        {"outro elemento", "<retEventoMDFe versao=\"3.00\"/>"},
        {"bytes que nao sao UTF-8", mdfeteste::Trocar(bom, "Autorizado", "Autoriza\xE7\xE3o")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Document and protocol are handed over as texts here, so no file takes part.
        TProcMDFe p;
        p.XML_MDFe = assinado;
        p.XML_Prot = c.protocolo;
        p.Versao = "3.00";
        EXPECT_FALSE(p.GerarXML());
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, "");
        EXPECT_NE(p.Gerador.ListaDeAlertas.Text().find("XR02"), std::string::npos);
    }
    TProcMDFe p;
    p.XML_MDFe = assinado;
    p.Versao = "3.00";
    EXPECT_FALSE(p.GerarXML()) << "no protocol, no processed document";
    // The same object is used after its failure: once the protocol is there the next call
    // succeeds, so a refused call leaves nothing behind that blocks a later one.
    p.XML_Prot = bom;
    EXPECT_TRUE(p.GerarXML());
}

// An end tag inside a comment or a CDATA section ends nothing: the normal form is read, as the clean answer is.
TEST(MDFeRespostas, ComentarioOuCDATAComOFimDoGrupoLeOQueOLimpoLe)
{
    // The percent sign marks where each case inserts its text, here between two elements of the
    // protocol.
    const std::string prot = "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic>"
                             "<chMDFe>35260311222333000181580010000006041135724681</chMDFe><dhRecbto>2026-03-10T09:"
                             "16:30-03:00</dhRecbto><nProt>941260000000003</nProt>%<cStat>100</cStat><xMotivo>"
                             "Autorizado</xMotivo></infProt></protMDFe>";
    // The protocol stands inside a second protMDFe, and the reader still has to reach the values
    // of the inner one.
    const std::string situacao =
        std::string("<retConsSitMDFe versao=\"3.00\" ") + kNs +
        "><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><cStat>100</cStat><xMotivo>Autorizado</xMotivo><cUF>35</cUF>" +
        "<protMDFe versao=\"3.00\">" + prot + "</protMDFe></retConsSitMDFe>";
    // Here the mark is inside the text of xMotivo, so the insertion is tried within a value as
    // well as between elements.
    const std::string evento =
        std::string("<retEventoMDFe versao=\"3.00\" ") + kNs +
        "><infEvento Id=\"ID941260000000004\"><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><cOrgao>35</cOrgao>"
        "<cStat>135</cStat><xMotivo>Evento registrado%</xMotivo><chMDFe>35260311222333000181580010000006041135724681"
        "</chMDFe><tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-03-11T10:00:00-03:00"
        "</dhRegEvento><nProt>941260000000004</nProt></infEvento></retEventoMDFe>";
    struct Caso
    {
        const char *nome;
        std::string inserido;
    };
    // The inserted text names the end tags of both groups, so one insertion serves both answers. A
    // search for the first end tag would stop there, before the status in the protocol and before
    // the number in the event.
    const Caso casos[] = {
        {"nada", ""},
        {"comentario", "<!-- </protMDFe></infEvento> -->"},
        {"CDATA", "<![CDATA[</protMDFe></infEvento>]]>"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRetConsSitMDFe s;
        s.Leitor.Arquivo = StringReplace(situacao, "%", c.inserido);
        ASSERT_TRUE(s.LerXml());
        EXPECT_EQ(s.protMDFe.nProt, "941260000000003");
        EXPECT_EQ(s.protMDFe.cStat, 100);
        // The protocol kept as text must be whole by itself, which a cut at the inserted end tag
        // would not be.
        EXPECT_EQ(DFeResposta::ErroDeFormacao(s.XMLprotMDFe), "");
        TRetEventoMDFe e;
        e.Leitor.Arquivo = StringReplace(evento, "%", c.inserido);
        ASSERT_TRUE(e.LerXml());
        ASSERT_EQ(e.retEvento.Count(), 1u);
        EXPECT_EQ(e.retEvento[0].nProt, "941260000000004");
        EXPECT_EQ(e.retEvento[0].cStat, 135);
    }
}

TEST(MDFeRespostas, SemOProprioElementoELidoComoFalso)
{
    // A well-formed answer of another service. It has tpAmb and cStat like the expected ones, so
    // finding familiar elements must not be enough: each of the four readers looks for its own
    // root.
    const std::string outro = std::string("<retConsStatServMDFe versao=\"3.00\" ") + kNs +
                              "><tpAmb>2</tpAmb><cStat>107</cStat></retConsStatServMDFe>";
    TretEnvMDFe a;
    a.Leitor.Arquivo = outro;
    EXPECT_FALSE(a.LerXml());
    TRetConsSitMDFe b;
    b.Leitor.Arquivo = outro;
    EXPECT_FALSE(b.LerXml());
    TRetEventoMDFe c;
    c.Leitor.Arquivo = outro;
    EXPECT_FALSE(c.LerXml());
    TRetConsMDFeNaoEnc d;
    d.Leitor.Arquivo = outro;
    EXPECT_FALSE(d.LerXml());
}

// The not-closed answer lists each infMDFe's key and protocol; one without any is an empty list, and a text that
// is no whole document is false with nothing read.
TEST(MDFeRespostas, NaoEncerradosListaCadaChaveComSeuProtocolo)
{
    // The percent sign is replaced by the status of each case. The root stays open, and a case
    // closes it by adding the end.
    const std::string inicio = std::string("<retConsMDFeNaoEnc versao=\"3.00\" ") + kNs +
                               "><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><cStat>%</cStat><xMotivo>Consulta "
                               "realizada</xMotivo><cUF>43</cUF>";
    const std::string fim = "</retConsMDFeNaoEnc>";
    const std::string dois = "<infMDFe><chMDFe>43240311222333000181580010000000011000000015</chMDFe><nProt>"
                             "943240000000001</nProt></infMDFe><infMDFe><chMDFe>"
                             "43240311222333000181580010000000021000000020</chMDFe><nProt>943240000000002</nProt>"
                             "</infMDFe>";
    const struct
    {
        const char *nome;
        std::string texto;
        bool lido;
        int cStat;
        // Key and protocol of each item, in the order of the answer.
        std::vector<std::pair<std::string, std::string>> itens;
    } casos[] = {
        {"dois",
         StringReplace(inicio, "%", "111") + dois + fim,
         true,
         111,
         {{"43240311222333000181580010000000011000000015", "943240000000001"},
          {"43240311222333000181580010000000021000000020", "943240000000002"}}},
        {"nenhum", StringReplace(inicio, "%", "112") + fim, true, 112, {}},
        {"cortado", StringReplace(inicio, "%", "111") + dois, false, 0, {}},
    };
    // The cut case holds two complete items and lacks only the root's end. It must still give
    // false, status 0 and an empty list, so that a partial answer is not taken for a short one.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRetConsMDFeNaoEnc r;
        r.Leitor.Arquivo = c.texto;
        EXPECT_EQ(r.LerXml(), c.lido);
        EXPECT_EQ(r.cStat, c.cStat);
        // Asserted, because the loop below indexes the list by the expected size.
        ASSERT_EQ(r.InfMDFe.Count(), c.itens.size());
        for (size_t k = 0; k < c.itens.size(); ++k)
        {
            EXPECT_EQ(r.InfMDFe[k].chMDFe, c.itens[k].first);
            EXPECT_EQ(r.InfMDFe[k].nProt, c.itens[k].second);
        }
        // Checked only for answers that were read.
        if (c.lido)
        {
            EXPECT_EQ(r.cUF, 43);
            EXPECT_EQ(r.tpAmb, taHomologacao);
            EXPECT_EQ(r.xMotivo, "Consulta realizada");
        }
    }
}

// The situation answer keeps its protocol only for 100, 101 and 132, and every processed event of the answer as
// an item of its own, each holding its own group.
TEST(MDFeRespostas, SituacaoLeCadaEventoProcessadoNoSeuItem)
{
    const std::string chave = "35260311222333000181580010000006041135724681";
    // Builds one processed event around its protocol number, which also forms the Id; the key is
    // the same for each.
    const auto evento = [&](const std::string &tp, const std::string &nProt) {
        // In the answer's namespace, declared once on the answer.
        return std::string("<procEventoMDFe versao=\"3.00\"><retEventoMDFe versao=\"3.00\">") + "<infEvento Id=\"ID" +
               nProt + "\"><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><cOrgao>35</cOrgao>" +
               "<cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chMDFe>" + chave + "</chMDFe><tpEvento>" + tp +
               "</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-03-11T10:00:00-03:00</dhRegEvento>" + "<nProt>" +
               nProt + "</nProt></infEvento></retEventoMDFe></procEventoMDFe>";
    };
    // The event types are not in numeric order, so the list must follow the answer and not sort
    // them. The numbers end in 11, 12 and 13.
    const std::vector<std::string> tres = {evento("110114", "941260000000011"), evento("110116", "941260000000012"),
                                           evento("110112", "941260000000013")};
    // Puts the protocol, when asked for, before the events, whatever the status, so a case can
    // hold a protocol that the reader must pass over.
    const auto situacao = [&](int cStat, bool comProtocolo, const std::vector<std::string> &eventos) {
        std::string s = std::string("<retConsSitMDFe versao=\"3.00\" ") + kNs +
                        "><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><cStat>" + std::to_string(cStat) +
                        "</cStat><xMotivo>Situacao</xMotivo><cUF>35</cUF>";
        if (comProtocolo)
            s += Prot(chave, "941260000000003");
        for (const std::string &e : eventos)
            s += e;
        return s + "</retConsSitMDFe>";
    };
    // The last row has a protocol in its text but expects none, because of status 135; its event
    // is still listed.
    const struct
    {
        const char *nome;
        std::string texto;
        std::string nProt;
        std::vector<std::string> eventos;
    } casos[] = {
        {"nao encontrado", situacao(217, false, {}), "", {}},
        {"encerrado com tres eventos", situacao(132, true, tres), "941260000000003", tres},
        {"135 ignora o protocolo", situacao(135, true, {tres[0]}), "", {tres[0]}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRetConsSitMDFe r;
        r.Leitor.Arquivo = c.texto;
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.protMDFe.nProt, c.nProt);
        // The answer's key goes with the protocol: where the protocol is not kept, the key stays
        // empty too.
        EXPECT_EQ(r.chMDFe, c.nProt.empty() ? "" : chave);
        ASSERT_EQ(r.procEventoMDFe.Count(), c.eventos.size());
        for (size_t k = 0; k < c.eventos.size(); ++k)
        {
            const TRetEventoMDFe &ev = r.procEventoMDFe[k].RetEventoMDFe;
            // Each stands alone: the answer's namespace is declared on it.
            std::string sozinho = c.eventos[k];
            // "<procEventoMDFe " has sixteen characters, so the declaration goes in at index 16,
            // before versao.
            sozinho.insert(std::string("<procEventoMDFe ").size(), std::string(kNs) + " ");
            EXPECT_EQ(ev.XML, sozinho);
            ASSERT_EQ(ev.retEvento.Count(), 1u);
            // The index gives the last digit: k = 0 stands for 941260000000011 and k = 2 for the
            // one ending in 13. An item that held its neighbour's group would show here.
            EXPECT_EQ(ev.retEvento[0].nProt, "94126000000001" + std::to_string(k + 1));
        }
    }
}

// The two texts given: one declaration (the envelope's), the document re-cut from its signed text, the protocol
// as it came; a document without its protocol is no envelope.
TEST_F(MDFeEnvelope, EnvelopeDosTextos)
{
    // The signed text must bring a declaration of its own, or finding a single one in the envelope
    // would prove nothing.
    ASSERT_TRUE(assinado.starts_with("<?xml"));
    TProcMDFe p;
    p.XML_MDFe = assinado;
    p.XML_Prot = Prot(chave, "941260000000001");
    p.Versao = "3.00";
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.Text();
    const std::string &xml = p.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(xml.find("<?xml"), 0u);
    // The search starts at 1 to pass the envelope's declaration at 0; a second one inside the text
    // would make it malformed.
    EXPECT_EQ(xml.find("<?xml", 1), std::string::npos) << xml.substr(0, 200);
    EXPECT_NE(xml.find("<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><MDFe xmlns"),
              std::string::npos);
    // A protocol given as text is joined byte for byte, without the namespace declaration that one
    // cut from a receipt answer receives.
    EXPECT_TRUE(xml.ends_with("</MDFe>" + Prot(chave, "941260000000001") + "</mdfeProc>"));

    TProcMDFe semProtocolo;
    semProtocolo.XML_MDFe = assinado;
    // A marker again: the refused call must leave the earlier text untouched.
    semProtocolo.Gerador.ArquivoFormatoXML = "antes";
    EXPECT_FALSE(semProtocolo.GerarXML());
    EXPECT_EQ(semProtocolo.Gerador.ArquivoFormatoXML, "antes");
}

// The situation answer's protocol is read only for the codes that carry one (authorised, cancelled, closed).
TEST(MDFeRespostas, ProtocoloDaSituacaoSoNosCodigosQueOTem)
{
    const std::string chave = "35260311222333000181580010000006041135724681";
    // Holds a complete protocol whose own status is 100, whatever status the answer around it has,
    // so the outer status is what decides.
    const std::string prot = "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><chMDFe>" +
                             chave +
                             "</chMDFe><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>941260000000007</nProt>"
                             "<digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt>"
                             "</protMDFe>";
    struct Caso
    {
        int cStat;
        bool comProtocolo, lido;
    };
    // 132 carries a protocol and keeps it, 135 carries one that is ignored, and 217 has none.
    for (const Caso &c : {Caso{132, true, true}, Caso{135, true, false}, Caso{217, false, false}})
    {
        SCOPED_TRACE(c.cStat);
        TRetConsSitMDFe r;
        r.Leitor.Arquivo = std::string("<retConsSitMDFe versao=\"3.00\" ") + kNs +
                           "><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><cStat>" + std::to_string(c.cStat) +
                           "</cStat><xMotivo>x</xMotivo><cUF>35</cUF>" + (c.comProtocolo ? prot : "") +
                           "</retConsSitMDFe>";
        // True means that the answer itself was read, not that it had a protocol; the callers have
        // to look at the fields for that.
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.cStat, c.cStat);
        EXPECT_EQ(r.protMDFe.nProt, c.lido ? "941260000000007" : "");
        EXPECT_EQ(r.chMDFe, c.lido ? chave : "");
        // The protocol's text follows the same rule as its fields: kept together or left empty
        // together.
        EXPECT_EQ(r.XMLprotMDFe.empty(), !c.lido);
        EXPECT_EQ(r.procEventoMDFe.Count(), 0u);
    }
}

// A key of 43 digits: the size alert and the key's own, and false.
TEST(MDFeRespostas, ConsultaComChaveCurta)
{
    TConsSitMDFe c;
    c.tpAmb = taHomologacao;
    // Lacks the last of the 44 digits, so both the length and the key's own check have something
    // to report.
    c.chMDFe = "3526031122233300018158001000000604113572468";
    c.Versao = "3.00";
    EXPECT_FALSE(c.GerarXML());
    const std::string alertas = c.Gerador.ListaDeAlertas.Text();
    EXPECT_NE(alertas.find("Chave do MDFe inválida"), std::string::npos) << alertas;
    // At least two alerts, so the check of the key still runs after the length has been found
    // wrong.
    EXPECT_GE(c.Gerador.ListaDeAlertas.Count(), 2u) << alertas;
}
