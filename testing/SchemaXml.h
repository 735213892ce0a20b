// SchemaXml.h - validation of XML text against the published schemas, by xmllint (an outside validator, so
// that a test does not judge the suite's own validator by itself).
#pragma once

#include <string>

namespace kivotest
{
// The folder of the published schemas (the build's KIVO_SCHEMAS_DIR).
std::string PastaSchemas();

// "" when xml is valid against schema, a file under PastaSchemas() ("nfe/PL_009_V4/nfe_v4.00.xsd"); otherwise
// xmllint's report. A schema file that is not there is a failure with its own message.
std::string ValidarSchema(const std::string &xml, const std::string &schema);
} // namespace kivotest
