// NFeTesteSupport.h - fixtures of the NF-e tests: complete documents, schema validation, test certificate.
#pragma once

#include <string>

#include "fiscal/nfe/pcnNFe.h"

namespace nfeteste
{
// A complete NF-e (model 55) of layout 4.00: two items (ICMS 00 and 60), transport, billing, payment.
void PreencherNFe(TNFe &nfe);
// A complete NFC-e (model 65) of layout 4.00 for a final consumer identified by CPF.
void PreencherNFCe(TNFe &nfe);
// Validates a whole document against nfe_v4.00.xsd (or procNFe_v4.00.xsd) with xmllint; "" when valid, else the
// validator's output.
std::string ValidarSchema(const std::string &xml, const std::string &schema = "nfe_v4.00.xsd");
// Runs xmlsec1 --verify on the document with the test certificate's CA; "" when the signature verifies.
std::string VerificarXmlsec(const std::string &xml);
// A PKCS#12 test certificate for the issuer's CNPJ (made once per run with the openssl command).
struct TCertificado
{
    std::string PFX;
    std::string Senha = "teste123";
    std::string CertPEM;
};
const TCertificado &Certificado();
std::string LerArquivo(const std::string &caminho);
std::string PastaTemp();
} // namespace nfeteste
