// pcnSignature.h - TSignature, the four values of an enveloped XML-DSig signature and the Signature element.
//
// Offers: URI, DigestValue, SignatureValue, X509Certificate, Clear, Assign, GerarXML (writes the element into
// Gerador.ArquivoFormatoXML with RSA-SHA1, SHA-1 and inclusive C14N 1.0, as the fiscal layouts require) and the
// owned writer Gerador. The signing itself happens in the signing back-ends; this class only carries the values.
#pragma once

#include <string>

#include "fiscal/common/pcnGerador.h"

class TSignature
{
public:
    TSignature() = default;
    TSignature(const TSignature &o) { Assign(o); }
    TSignature &operator=(const TSignature &o)
    {
        Assign(o);
        return *this;
    }
    virtual ~TSignature() = default;

    TGerador Gerador;
    std::string URI;
    std::string DigestValue;
    std::string SignatureValue;
    std::string X509Certificate;

    void Clear();
    // Copies the four values, not the writer.
    void Assign(const TSignature &Source);
    // True when this writing raised no alert.
    bool GerarXML();
};
