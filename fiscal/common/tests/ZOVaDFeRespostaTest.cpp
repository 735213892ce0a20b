// ZOVaDFeRespostaTest.cpp - the authorities' answers through the XML parser: what the readers get, and the answers
// that count as none.
#include <functional>

#include <gtest/gtest.h>

#include "fiscal/common/ZOVaDFeResposta.h"
#include "testing/GrafiasXml.h"

namespace
{
// The answer cases compare against this text byte for byte, so it carries a default namespace and
// an empty element written as <xObs/>. A reader that rewrote the element as a start and end pair,
// or declared the namespace again, would fail them.
const std::string kStatus = "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2"
                            "</tpAmb><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><xObs/>"
                            "</retConsStatServ>";

// resultado is the opening tag's text and may hold a prefix and attributes. The end tag takes what
// comes before the first blank: "r:nfeResultMsg xmlns:r=..." closes as "r:nfeResultMsg". Without a
// blank, find gives npos and substr returns the whole name.
std::string Soap(const std::string &corpo, const std::string &resultado = "nfeResultMsg")
{
    // The declaration is exactly 38 characters long. The DOCTYPE cases cut it off with substr(38)
    // to put their own prologue before the envelope, so changing it means changing that number
    // too.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" +
           resultado + " xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">" + corpo + "</" +
           resultado.substr(0, resultado.find(' ')) + "></soap:Body></soap:Envelope>";
}

// The text with its markup escaped, as an answer sent as text inside the result element.
std::string Escapado(const std::string &xml)
{
    std::string r;
    // Each source character is replaced once in a single pass, so the & of a freshly written &lt;
    // is not escaped again.
    for (char c : xml)
        r += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
    return r;
}

// Runs f and returns the reason of its refusal, or an empty text when f returns normally. An
// exception of another type passes through and fails the test.
std::string Motivo(const std::function<void()> &f)
{
    try
    {
        f();
    }
    catch (const EZOVaDFeRespostaInvalida &e)
    {
        return e.what();
    }
    return {};
}
} // namespace

TEST(DFeResposta, TheAnswerElementComesBackAsItWasSent)
{
    // Names are tried in order. Most cases carry the second one, so the search has to go on past a
    // first name that is absent.
    const std::vector<std::string> nomes{"nfeStatusServicoNF2Result", "nfeResultMsg"};
    struct Caso
    {
        const char *nome;
        std::string soap;
        // Empty stands both for a result element that is absent and for one without content;
        // neither raises.
        std::string esperado;
    } casos[] = {
        {"plain", Soap(kStatus), kStatus},
        {"escaped inside the result", Soap(Escapado(kStatus)), kStatus},
        {"escaped with its declaration", Soap(Escapado("<?xml version=\"1.0\"?>" + kStatus)), kStatus},
        {"the first name that is present wins", Soap(kStatus, "nfeStatusServicoNF2Result"), kStatus},
        {"prefixed result element", Soap(kStatus, "r:nfeResultMsg xmlns:r=\"urn:r\""), kStatus},
        {"no result element", Soap(kStatus, "outroResult"), ""},
        {"empty result", Soap(""), ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Escaped content comes back unescaped and without its own XML declaration, equal to the
        // answer sent as real markup.
        EXPECT_EQ(DFeResposta::ConteudoDoResultado(c.soap, nomes), c.esperado);
    }
}

// CDATA cannot carry an end tag past a reader that cuts the text: it comes back as escaped text.
TEST(DFeResposta, CdataBecomesEscapedText)
{
    // The CDATA holds a literal </protNFe>. A reader that cuts up to the first end tag would stop
    // in the middle of xMotivo if the section were copied as it is.
    const std::string r = DFeResposta::ConteudoDoResultado(
        Soap("<protNFe versao=\"4.00\"><infProt><xMotivo><![CDATA[a </protNFe> & b]]></xMotivo></infProt></protNFe>"),
        {"nfeResultMsg"});
    EXPECT_EQ(r, "<protNFe versao=\"4.00\"><infProt><xMotivo>a &lt;/protNFe&gt; &amp; b</xMotivo></infProt></protNFe>");
}

TEST(DFeResposta, AnAnswerThatDoesNotParseOrHidesMarkupIsNoAnswer)
{
    // Left open on purpose: each case adds its own content and then the end tag.
    const std::string dentro = "<retConsStatServ versao=\"4.00\"><cStat>107</cStat>";
    struct Caso
    {
        const char *nome;
        std::string soap;
        // Cases that fail in the parser itself look for "linha", a word of the parse error; the
        // constructs refused by rule are looked for by their name.
        const char *motivo; // part of the reason
    } casos[] = {
        {"comment holding an end tag", Soap(dentro + "<!-- </retConsStatServ> --></retConsStatServ>"), "comentário"},
        {"processing instruction", Soap(dentro + "<?php x ?></retConsStatServ>"), "instrução de processamento"},
        {"unclosed tag", Soap(dentro + "<xObs></retConsStatServ>"), "linha"},
        {"NUL byte", Soap(dentro + std::string(1, '\0') + "</retConsStatServ>"), "linha"},
        {"Latin-1 in UTF-8", Soap(dentro + "<xObs>Opera\xE7\xE3o</xObs></retConsStatServ>"), "linha"},
        {"DOCTYPE with an outside entity",
         "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             Soap(dentro + "<xObs>&x;</xObs></retConsStatServ>").substr(38),
         "DOCTYPE"},
        {"DOCTYPE of nested entities",
         "<?xml version=\"1.0\"?>" + grafias::RisadasAninhadas("soap:Envelope") +
             Soap(dentro + "<xObs>&r9;</xObs></retConsStatServ>").substr(38),
         "DOCTYPE"},
        {"escaped answer that does not parse", Soap(Escapado(dentro + "<xObs></retConsStatServ>")), "linha"},
        {"escaped answer with a comment", Soap(Escapado(dentro + "<!-- x --></retConsStatServ>")), "comentário"},
        {"nothing", "", "linha"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::string m;
        // Nested entities multiply at each level when expanded, so the refusal must come before
        // any expansion. The 100 ms limit would catch a reader that expands first and complains
        // later. The inner lambda also stores the reason in m for the checks below.
        EXPECT_LT(grafias::Milissegundos(
                      [&] { m = Motivo([&] { DFeResposta::ConteudoDoResultado(c.soap, {"nfeResultMsg"}); }); }),
                  100);
        // rfind with position 0 can match just at the start, so this is a prefix test.
        EXPECT_EQ(m.rfind("Resposta do webservice inválida: ", 0), 0u) << m;
        EXPECT_NE(m.find(c.motivo), std::string::npos) << m;
    }
}

TEST(DFeResposta, AStoredPieceMustBeOneElementOfItsName)
{
    const std::string prot = "<protNFe versao=\"4.00\"><infProt><cStat>100</cStat></infProt></protNFe>";
    EXPECT_EQ(Motivo([&] { DFeResposta::ConferirElemento(prot, "protNFe"); }), "");
    // In order: another element's name, two elements in a row, a text lacking its last '>', an end
    // tag hidden in a comment, and nothing at all.
    for (const std::string &errado : {std::string("<retEvento/>"), prot + prot, prot.substr(0, prot.size() - 1),
                                      std::string("<protNFe><!-- </protNFe> --></protNFe>"), std::string()})
    {
        SCOPED_TRACE(errado);
        // Any reason will do here; what counts is that the piece is refused.
        EXPECT_NE(Motivo([&] { DFeResposta::ConferirElemento(errado, "protNFe"); }), "");
    }
}
