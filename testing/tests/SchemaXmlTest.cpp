// SchemaXmlTest.cpp - validation against the published schemas: a valid message passes, a faulty one is reported.
#include "testing/SchemaXml.h"

#include <gtest/gtest.h>

namespace
{
// The status request of the NF-e web services (consStatServ, layout 4.00).
std::string Pedido(const std::string &tpAmb)
{
    // tpAmb goes into the text unescaped, so callers pass plain digits. Pedido("2") gives the
    // valid message; Pedido("3") differs from it in that value alone.
    return "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>" + tpAmb +
           "</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
}
const std::string kSchema = "nfe/PL_009_V4/consStatServ_v4.00.xsd";
} // namespace

TEST(ValidarSchema, ValidMessagePasses)
{
    EXPECT_EQ(kivotest::ValidarSchema(Pedido("2"), kSchema), "");
}

TEST(ValidarSchema, FaultsAreReportedByTheValidator)
{
    struct Caso
    {
        const char *nome;
        std::string xml;
        const char *trecho; // in xmllint's report
    };
    const Caso casos[] = {
        {"value outside the enumeration", Pedido("3"), "tpAmb"},
        {"element out of order",
         "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><cUF>35</cUF><tpAmb>2</tpAmb>"
         "<xServ>STATUS</xServ></consStatServ>",
         "cUF"},
        {"not well formed", "<consStatServ", "consStatServ"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::string r = kivotest::ValidarSchema(c.xml, kSchema);
        // An empty result means the message is valid, so a fault has to give some text, and that
        // text has to hold the element's name. The full report is printed when the name is not in
        // it.
        EXPECT_NE(r, "");
        EXPECT_NE(r.find(c.trecho), std::string::npos) << r;
    }
}

TEST(ValidarSchema, MissingSchemaIsAFailure)
{
    // The message is the valid one from the first test, so the failure can come only from the
    // schema path. The expected text also fixes how that path is joined to PastaSchemas().
    const std::string r = kivotest::ValidarSchema(Pedido("2"), "nfe/PL_009_V4/naoExiste_v4.00.xsd");
    EXPECT_EQ(r, "schema ausente: " + kivotest::PastaSchemas() + "/nfe/PL_009_V4/naoExiste_v4.00.xsd");
}
