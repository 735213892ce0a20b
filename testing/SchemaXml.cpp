// SchemaXml.cpp - validation of XML text against the published schemas, by xmllint.
#include "testing/SchemaXml.h"

#include "testing/Arquivos.h"

#include <filesystem>

namespace kivotest
{
// Writes the XML to a temporary file and lets xmllint judge it by exit status, with --nonet
// keeping it off the network.
std::string PastaSchemas()
{
    return KIVO_SCHEMAS_DIR;
}

std::string ValidarSchema(const std::string &xml, const std::string &schema)
{
    const std::string xsd = PastaSchemas() + "/" + schema;
    if (!std::filesystem::is_regular_file(xsd))
        return "schema ausente: " + xsd;
    TPastaTemp pasta;
    const std::string arquivo = pasta / "documento.xml";
    GravarArquivo(arquivo, xml);
    std::string saida;
    if (Executar("xmllint --noout --nonet --schema " + Citar(xsd) + " " + Citar(arquivo), &saida) == 0)
        return {};
    // An empty result means valid, so a failure without output still needs a text.
    return saida.empty() ? "xmllint falhou sem mensagem" : saida;
}
} // namespace kivotest
