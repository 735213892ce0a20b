// NFeTesteSupport.h - fixtures of the NF-e tests: complete documents, schema validation, test certificate.
#pragma once

#include <string>

#include "fiscal/nfe/pcnNFe.h"
#include "testing/Arquivos.h"

namespace nfeteste
{
// A complete NF-e (model 55) of layout 4.00: two items (ICMS 00 and 60), transport, billing, payment.
void PreencherNFe(TNFe &nfe);
// A complete NFC-e (model 65) of layout 4.00 for a final consumer identified by CPF.
void PreencherNFCe(TNFe &nfe);
// Two NF-e of layout 4.00 that, with PreencherNFe, give every record of the 4.00 TXT layout a value: the first in
// the normal regime (references of every kind, separate invoice, import and export, vehicle, medicine, weapon
// and fuel items, every ICMS group of the regime, IPI by rate, by unit and exempt, II, every PIS and COFINS form,
// a service item, returned goods, the three totals, full transport, billing, payment with card and change,
// additional information, export, purchase, sugar cane, technical manager), the second in the Simples Nacional
// regime (its ICMS groups, an issuer with CPF, a foreign recipient, pick-up and delivery places). Both hold only
// what the TXT layout carries: the card's integration type stays unset, since no TXT field holds it.
void PreencherNFeCompleta(TNFe &nfe);
void PreencherNFeSimples(TNFe &nfe);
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
using kivotest::LerArquivo;
// The text of the first element named tag in xml, its tags included ("" when absent).
std::string Elemento(const std::string &xml, const std::string &tag);
// A folder of this test program, removed when it ends.
std::string PastaTemp();
} // namespace nfeteste
