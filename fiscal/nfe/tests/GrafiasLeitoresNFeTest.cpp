// Every spelling of one tree through the NF-e readers of outside XML (the document list, the stored event, the
// situation answer): each reads what the document itself reads, or refuses; a DOCTYPE and a lone '&' are refused.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>

#include "NFeTesteSupport.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnEventoNFe.h"
#include "fiscal/nfe/pcnProcNFe.h"
#include "fiscal/nfe/pcnRetEnvNFe.h"
#include "testing/GrafiasXml.h"

namespace
{
// Reduces what a reader takes from an XML text to one line of fields joined by bars, so that two
// spellings can be compared as plain strings. LerLista, LerEvento and LerSituacao each build that
// line for one reader, and a refusal becomes a line starting with kRecusado. Processada signs a
// note and wraps it with its protocol, while kEvento and kSituacao are fixed texts. One test
// rewrites the processed note with a namespace prefix and signs it again; the other runs the three
// readers over every spelling the grafias helpers give, then tries joined documents, a batch and
// an oversized text.
const std::string kRecusado = "recusado";

// What a reader read, in one text; kRecusado and the reason when it refused.
using Leitura = std::function<std::string(const std::string &)>;

// The tests look for this exact "recusado: " at position 0, and count its two characters after the
// word, so the separator must not change alone.
std::string Recusa(const std::string &motivo)
{
    return kRecusado + ": " + motivo;
}

// The engine signing with the test certificate.
void Assinante(TZOVaNFe &motor)
{
    const auto &c = nfeteste::Certificado();
    motor.SSL().setSSLCryptLib(cryOpenSSL);
    motor.SSL().setSSLXmlSignLib(xsLibXml2);
    motor.SSL().setArquivoPFX(c.PFX);
    motor.SSL().setSenha(c.Senha);
}

// Signing has to come before the protocol is put together: XML_NFe takes the signed text, and
// digVal repeats the DigestValue that signing produced. The result is checked with EXPECT because
// a gtest ASSERT cannot be used in a function that returns a value.
std::string Processada()
{
    TZOVaNFe motor;
    Assinante(motor);
    motor.Configuracoes().Arquivos().Salvar = false;
    NotaFiscal &n = motor.NotasFiscais().Add();
    nfeteste::PreencherNFe(n.NFe());
    n.Assinar();
    TProcNFe p;
    p.XML_NFe = n.XMLAssinado();
    p.Versao = "4.00";
    p.XML_prot = "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
                 n.NumID() + "</chNFe><dhRecbto>2024-03-15T10:31:05-03:00</dhRecbto><nProt>135240000000001</nProt>" +
                 "<digVal>" + n.NFe().signature.DigestValue +
                 "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
    EXPECT_TRUE(p.GerarXML());
    return p.Gerador.ArquivoFormatoXML;
}

// A fresh engine for each call keeps notes of an earlier text out of the count. A refusal may come
// as false or as an exception, and both end as a Recusa line; the exception's message is kept as
// the reason.
std::string LerLista(const std::string &xml)
{
    TZOVaNFe motor;
    try
    {
        if (!motor.NotasFiscais().LoadFromString(xml))
            return Recusa("nenhuma NF-e");
    }
    catch (const std::exception &e)
    {
        return Recusa(e.what());
    }
    std::ostringstream o;
    o << motor.NotasFiscais().Count();
    for (size_t i = 0; i < motor.NotasFiscais().Count(); ++i)
    {
        const TNFe &n = motor.NotasFiscais()[i].NFe();
        o << "|" << n.infNFe.ID << "|" << n.Ide.nNF << "|" << n.Total.ICMSTot.vNF.toText() << "|" << n.Det.Count();
        for (size_t d = 0; d < n.Det.Count(); ++d)
            o << "|" << n.Det[d].Prod.nItem << ":" << n.Det[d].Prod.xProd << ":" << n.Det[d].Prod.vProd.toText();
        // The digest stays the last field: the prefix test cuts the line at its last bar to
        // compare everything else and then the digest by itself.
        o << "|" << n.procNFe.nProt << "|" << n.procNFe.cStat << "|" << n.signature.DigestValue;
    }
    return o.str();
}

std::string LerEvento(const std::string &xml)
{
    TEventoNFe lote;
    if (!lote.LerXMLFromString(xml))
    {
        EXPECT_EQ(lote.Evento.Count(), 0u) << "a refused event leaves nothing in the list";
        return Recusa("evento não lido");
    }
    // Reached only after a successful read, which is taken to leave at least one event in the
    // list.
    const auto &e = lote.Evento[0];
    std::ostringstream o;
    o << e.InfEvento.tpEvento << "|" << e.InfEvento.chNFe << "|" << e.InfEvento.nSeqEvento << "|"
      << e.InfEvento.detEvento.xCorrecao << "|" << e.signature.URI << "|" << e.RetInfEvento.cStat << "|"
      << e.RetInfEvento.nProt;
    return o.str();
}

// A document given here needs a retEvento in each procEventoNFe, since the first one is indexed
// directly.
std::string LerSituacao(const std::string &xml)
{
    TRetConsSitNFe r;
    r.Leitor.Arquivo = xml;
    if (!r.LerXml())
        return Recusa("resposta não lida");
    std::ostringstream o;
    o << r.cStat << "|" << r.xMotivo << "|" << r.chNfe << "|" << r.protNFe.nProt << "|" << r.protNFe.cStat << "|"
      << r.procEventoNFe.Count();
    for (size_t i = 0; i < r.procEventoNFe.Count(); ++i)
        o << "|" << r.procEventoNFe[i].RetEventoNFe.InfEvento.tpEvento << ":"
          << r.procEventoNFe[i].RetEventoNFe.retEvento[0].RetInfEvento.nProt;
    return o.str();
}

// Has to stand above kEvento and kSituacao: they join it into their text during initialization,
// which within one source file follows the order of definition.
const std::string kChave = "35240311222333000181550010000012341402137852";

// The event's Id is "ID", the type 110110, the key and the sequence 01, and the signature's
// Reference URI repeats it after '#'. The &amp; in xCorrecao puts an escaped character in a value
// that LerEvento compares.
const std::string kEvento =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
    "versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110110" +
    kChave + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + kChave +
    "</chNFe><dhEvento>2024-03-20T10:30:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
    "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
    "<xCorrecao>Rua &amp; numero 1 corrigidos</xCorrecao><xCondUso></xCondUso></detEvento></infEvento>"
    "<Signature><SignedInfo><Reference URI=\"#ID110110" +
    kChave +
    "01\"><DigestValue>dg=</DigestValue></Reference></SignedInfo><SignatureValue>sv=</SignatureValue></Signature>"
    "</evento><retEvento versao=\"1.00\"><infEvento Id=\"ID135240000000002\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
    "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>" +
    kChave +
    "</chNFe><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2024-03-20T10:31:00-03:00"
    "</dhRegEvento><nProt>135240000000002</nProt></infEvento></retEvento></procEventoNFe>";

// The same element names occur at several levels with different values: nProt ends in 001 in the
// protocol and in 003 in the event, and cStat is 100 outside but 135 in the event. A reader that
// took a value from the wrong level would show it in the compared line.
const std::string kSituacao =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
    "versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
    "</xMotivo><cUF>35</cUF><dhRecbto>2024-03-15T10:31:05-03:00</dhRecbto><chNFe>" +
    kChave + "</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + kChave +
    "</chNFe><nProt>135240000000001</nProt><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>"
    "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID1101110\"><tpEvento>110111</tpEvento>"
    "<nSeqEvento>1</nSeqEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat>"
    "<nProt>135240000000003</nProt></infEvento></retEvento></procEventoNFe></retConsSitNFe>";
} // namespace

// An NF-e written with a namespace prefix is read by its namespace: every value as the plain one has it, and,
// signed so, its signature and protocol stand.
TEST(GrafiasLeitoresNFe, NFeComPrefixoLidaPeloEspacoDeNomes)
{
    const std::string proc = Processada();
    // The search is case-sensitive, so "<NFe" passes over "<nfeProc"; the 6 is the length of
    // "</NFe>", which keeps the end tag in the cut.
    const size_t ini = proc.find("<NFe"), fim = proc.find("</NFe>") + 6;
    const std::string nfe = proc.substr(ini, fim - ini);
    // The old signature is cut off, as it covers the unprefixed names; the end tag lost with it is
    // put back.
    std::string prefixada = nfe.substr(0, nfe.find("<Signature")) + "</NFe>";
    // "<infNFe" becomes "<nfe:infNFe" and "</NFe>" becomes "</nfe:NFe>". Declarations and comments
    // are left alone, because '?' and '!' are not letters.
    prefixada = std::regex_replace(prefixada, std::regex("<(/?)([A-Za-z])"), "<$1nfe:$2");
    prefixada = StringReplace(prefixada, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"",
                              " xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\"");
    ASSERT_NE(prefixada.find("<nfe:NFe xmlns:nfe="), std::string::npos) << prefixada;
    TZOVaNFe motor;
    Assinante(motor);
    const std::string assinada = motor.SSL().Assinar(prefixada, "NFe", "infNFe");
    ASSERT_NE(assinada.find("<nfe:infNFe"), std::string::npos) << assinada;
    // 13 is the length of "<DigestValue>". The search relies on the signature's own elements
    // having no prefix.
    const size_t d = assinada.find("<DigestValue>") + 13;
    const std::string digest = assinada.substr(d, assinada.find("</DigestValue>") - d);
    // The envelope written with the same prefix, declared on it: the note signed alone is signed so in place.
    const std::string ns = " xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\"";
    // The marker holds the note's place while the envelope and protocol get their prefix. Running
    // the expression over the signed note would prefix it twice and rename the signature's
    // elements.
    std::string texto = std::regex_replace(proc.substr(0, ini) + "@NFe@" + proc.substr(fim),
                                           std::regex("<(/?)([A-Za-z])"), "<$1nfe:$2");
    texto = StringReplace(texto, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"", ns);
    // The declaration moves from the note to the envelope. Inclusive canonical form writes the
    // namespaces in scope on the signed element wherever they were declared, so the signed bytes
    // stay the same.
    texto = StringReplace(texto, "@NFe@", StringReplace(assinada, ns, ""));
    // The protocol still has the digest of the plain note; it must name the new one to belong to
    // this signature.
    texto = std::regex_replace(texto, std::regex("<nfe:digVal>[^<]*</nfe:digVal>"),
                               "<nfe:digVal>" + digest + "</nfe:digVal>");

    const std::string plano = LerLista(proc), lido = LerLista(texto);
    // The same note, protocol and status; only the digest of the new signature differs.
    EXPECT_EQ(lido.substr(0, lido.rfind('|')), plano.substr(0, plano.rfind('|'))) << lido;
    EXPECT_EQ(lido.substr(lido.rfind('|') + 1), digest);
    // This engine gets the libraries but no certificate file, so verification has to work from
    // what the document carries.
    TZOVaNFe outro;
    outro.SSL().setSSLCryptLib(cryOpenSSL);
    outro.SSL().setSSLXmlSignLib(xsLibXml2);
    ASSERT_TRUE(outro.NotasFiscais().LoadFromString(texto));
    EXPECT_TRUE(outro.NotasFiscais()[0].VerificarAssinatura()) << outro.NotasFiscais()[0].ErroValidacao();
    EXPECT_EQ(outro.NotasFiscais()[0].NFe().procNFe.cStat, 100);
    // Elements of another namespace are no NF-e's, whatever their prefix.
    const std::string outroEspaco =
        StringReplace(prefixada, "xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\"", "xmlns:nfe=\"urn:outro\"");
    // The bars make the number match as a whole field. A refusal passes as well as a note read
    // without its values.
    EXPECT_EQ(LerLista(outroEspaco).find("|" + std::to_string(outro.NotasFiscais()[0].NFe().Ide.nNF) + "|"),
              std::string::npos);
}

TEST(GrafiasLeitoresNFe, CadaGrafiaLeOQueODocumentoLe)
{
    const struct
    {
        const char *leitor;
        std::string documento;
        Leitura ler;
    } leitores[] = {
        {"lista de NF-e", Processada(), LerLista},
        {"evento guardado", kEvento, LerEvento},
        {"situação", kSituacao, LerSituacao},
    };
    for (const auto &l : leitores)
    {
        SCOPED_TRACE(l.leitor);
        const std::string esperado = l.ler(l.documento);
        // Without this check a reader that refused everything would give equal lines for all
        // spellings and pass.
        ASSERT_EQ(esperado.rfind(kRecusado, 0), std::string::npos) << esperado;
        for (const grafias::TGrafia &g : grafias::Iguais(l.documento))
        {
            SCOPED_TRACE(g.nome);
            EXPECT_EQ(l.ler(g.texto), esperado) << g.texto;
        }
        for (const grafias::TGrafia &g : grafias::Recusadas(l.documento))
        {
            SCOPED_TRACE(g.nome);
            std::string lido;
            // The time is bounded too, so a text that is refused only after long expansion or
            // scanning fails here.
            EXPECT_LT(grafias::Milissegundos([&] { lido = l.ler(g.texto); }), 100);
            EXPECT_EQ(lido.rfind(kRecusado + ": ", 0), 0u) << lido;
            // "recusado" has 8 letters and the separator 2, so a length over 10 means that a
            // reason follows.
            EXPECT_GT(lido.size(), kRecusado.size() + 2);
        }
    }
    // Two documents one after another, a plain one and a processed one, each with its declaration; a batch gives
    // its notes; a commented end tag of the envelope cuts nothing.
    const std::string proc = Processada();
    const std::string nfe = proc.substr(proc.find("<NFe"), proc.find("</NFe>") + 6 - proc.find("<NFe"));
    TZOVaNFe motor;
    motor.SSL().setSSLCryptLib(cryOpenSSL);
    motor.SSL().setSSLXmlSignLib(xsLibXml2);
    ASSERT_TRUE(motor.NotasFiscais().LoadFromString("<?xml version=\"1.0\"?>" + nfe + "\r\n" +
                                                    StringReplace(proc, "</protNFe>", "</protNFe><!--</nfeProc>-->")));
    ASSERT_EQ(motor.NotasFiscais().Count(), 2u);
    // The protocol of the second document must not reach the first, which has none.
    EXPECT_EQ(motor.NotasFiscais()[0].NFe().procNFe.nProt, "");
    EXPECT_EQ(motor.NotasFiscais()[1].NFe().procNFe.nProt, "135240000000001");
    EXPECT_EQ(motor.NotasFiscais()[1].NFe().Total.ICMSTot.vNF, motor.NotasFiscais()[0].NFe().Total.ICMSTot.vNF);
    // Emptied so that the count of two below comes from the batch alone.
    motor.NotasFiscais().Clear();
    // The first note loses its own namespace declaration and inherits the batch's, while the
    // second keeps its own; both signatures must still verify.
    ASSERT_TRUE(motor.NotasFiscais().LoadFromString(
        "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote><indSinc>1</indSinc>" +
        StringReplace(nfe, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "") + nfe + "</enviNFe>"));
    ASSERT_EQ(motor.NotasFiscais().Count(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(motor.NotasFiscais()[i].NFe().Ide.nNF, 1234);
        EXPECT_TRUE(motor.NotasFiscais()[i].VerificarAssinatura()) << motor.NotasFiscais()[i].ErroValidacao();
    }
    // A text past the readers' limit is refused before it is parsed.
    const std::string grande = LerLista("<NFe>" + std::string(kTamanhoMaximoXml, ' ') + "</NFe>");
    EXPECT_NE(grande.find("tamanho aceito"), std::string::npos) << grande;
}
