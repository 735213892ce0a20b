// pcnSignature.cpp - writing the XML-DSig Signature element of a fiscal document.
#include "fiscal/common/pcnSignature.h"

#include "fiscal/common/pcnAuxiliar.h"

namespace
{
// Identifiers of W3C XML Signature Syntax and Processing (2002), sections 6.1-6.6, and Canonical XML 1.0.
constexpr const char *kDSig = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char *kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr const char *kRSASHA1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr const char *kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr const char *kSHA1 = "http://www.w3.org/2000/09/xmldsig#sha1";

// A Base64 certificate of a 2048- or 4096-bit key runs to 1,500-2,500 characters, so the values are bounded only
// by what a field can hold.
constexpr int16_t kTamanhoMaximo = INT16_MAX;

std::string atributo(const char *nome, const std::string &valor)
{
    return std::string(nome) + "=\"" + valor + "\"";
}
} // namespace

void TSignature::Clear()
{
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}

void TSignature::Assign(const TSignature &Source)
{
    if (&Source == this)
        return;
    URI = Source.URI;
    DigestValue = Source.DigestValue;
    SignatureValue = Source.SignatureValue;
    X509Certificate = Source.X509Certificate;
}

bool TSignature::GerarXML()
{
    TGerador &g = Gerador;
    g.ArquivoFormatoXML.clear();
    // Each writing is judged on its own alerts.
    g.ListaDeAlertas.Clear();
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    // Self-closing and attribute-bearing groups step the indentation back (the C14N Transform is matched up to the
    // "TR" segment of its identifier, which tells it from the enveloped one).
    g.IgnorarTagIdentacao =
        "|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR|/Transforms|/Reference|";

    g.wGrupo("Signature " + atributo("xmlns", kDSig), "XS01");
    g.wGrupo("SignedInfo", "XS02");
    g.wGrupo("CanonicalizationMethod " + atributo("Algorithm", kC14N) + " /", "XS03");
    g.wGrupo("SignatureMethod " + atributo("Algorithm", kRSASHA1) + " /", "XS05");
    g.wGrupo("Reference " + atributo("URI", URI), "XS07");
    g.wGrupo("Transforms", "XS10");
    g.wGrupo("Transform " + atributo("Algorithm", kEnveloped) + " /", "SX12");
    g.wGrupo("Transform " + atributo("Algorithm", kC14N) + " /", "SX12");
    g.wGrupo("/Transforms");
    g.wGrupo("DigestMethod " + atributo("Algorithm", kSHA1) + " /", "XS15");
    g.wCampo(tcStr, "XS17", "DigestValue", 0, kTamanhoMaximo, 1, EscaparTextoXML(DigestValue), "Digest Value", false);
    g.wGrupo("/Reference");
    g.wGrupo("/SignedInfo");
    g.wCampo(tcStr, "XS18", "SignatureValue", 0, kTamanhoMaximo, 1, EscaparTextoXML(SignatureValue), "Signature Value",
             false);
    g.wGrupo("KeyInfo", "XS19");
    g.wGrupo("X509Data", "XS20");
    g.wCampo(tcStr, "XS21", "X509Certificate", 0, kTamanhoMaximo, 1, EscaparTextoXML(X509Certificate),
             "X509 Certificate", false);
    g.wGrupo("/X509Data");
    g.wGrupo("/KeyInfo");
    g.wGrupo("/Signature");
    return g.ListaDeAlertas.Count() == 0;
}
