// MDFeTesteSupport.h - fixtures of the MDF-e tests: a filled manifest of each modal, an engine set up with the
// test certificate and the published schemas, and the outside checks (xmllint, xmlsec1, openssl).
#pragma once

#include <string>

#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/pmdfeMDFe.h"

namespace mdfeteste
{
using namespace pmdfe;

inline const char *const kPacoteB = "mdfe/PL_MDFe_300b_NT012025_1.03/";
inline const char *const kPacoteA = "mdfe/PL_MDFe_300a/";

// A complete 3.00 manifest of the test certificate's company (CNPJ 11222333000181, SP) for the modal, carrying
// one NF-e, insurance, predominant product, seals, technical manager and authorised download party.
void Preencher(TMDFe &m, TModalMDFe modal);
// The engine signs with the test certificate and validates against the revision "b" package.
void Configurar(TZOVaMDFe &e);
// "" when xml is valid against the schema of the package, else xmllint's report.
std::string Validar(const std::string &xml, const std::string &schema, const char *pacote = kPacoteB);
// "" when xmlsec1 verifies the infMDFe signature against the test CA, else its report.
std::string VerificarXmlsec(const std::string &xml);
// The document's canonical form by xmllint --c14n (comments dropped).
std::string Canonico(const std::string &xml);
// The modal element of a document as its own document in the MDF-e namespace (its schema validates it apart).
std::string Modal(const std::string &xml, const std::string &nome);
// The text with its one occurrence of `de` replaced; a fixture that no longer holds it exactly once fails there.
std::string Trocar(const std::string &texto, const std::string &de, const std::string &para);
// Every element of the text under the prefix ns2, the default namespace declared for that prefix instead: the
// spelling an authority may answer in.
std::string Prefixado(const std::string &xml);
// Modulo-11 check digit of 43 characters (letters count as their code minus 48), weights 2..9 from the right.
int DigitoMod11(const std::string &chave43);
} // namespace mdfeteste
