// ZOVaAssinaturaCodigo: the code signature of a distributed executable, checked before it is put in place or
// started.
//
// An executable travels with a detached CMS signature (RFC 5652 SignedData, DER, as `openssl cms -sign -binary
// -outform DER` writes it) of its exact bytes. It verifies when the signature is intact over those bytes and the
// signer's certificate is the installation's publisher certificate or chains up to it (the publisher certificate
// is the only trust anchor: the system's CA store is not consulted). Nothing raises; the result says why a
// signature did not verify, in Portuguese.
#pragma once

#include <string>

struct TResultadoAssinatura
{
    bool valida = false;
    std::string motivo; // empty when valid
};

// `arquivo` the executable, `assinatura` its detached signature (DER), `certificadoPublicador` the publisher
// certificate (PEM or DER).
TResultadoAssinatura VerificaAssinaturaCodigo(const std::string &arquivo, const std::string &assinatura,
                                              const std::string &certificadoPublicador);

// The signature file of an executable: the same path with ".sig" appended.
inline std::string ArquivoAssinatura(const std::string &arquivo)
{
    return arquivo + ".sig";
}
