// PublicadorTeste.h - a publisher of this installation for the tests of the update store: a CA with a signing
// certificate, a second CA that publishes nothing here, and detached DER signatures made by openssl, as the
// publisher's build signs its files.
#pragma once

#include <string>

namespace kivotest
{
class TPublicadorTeste
{
public:
    TPublicadorTeste();
    ~TPublicadorTeste();
    TPublicadorTeste(const TPublicadorTeste &) = delete;
    TPublicadorTeste &operator=(const TPublicadorTeste &) = delete;

    // The installation's publisher certificate (PEM).
    std::string certificado() const;
    // Signs `arquivo` into `arquivo` + ".sig"; `ca` "ca" (this publisher) or "outra" (another one).
    void assina(const std::string &arquivo, const char *ca = "ca") const;
    // The detached signature of `bytes`, as the bytes of the ".sig" row.
    std::string assinatura(const std::string &bytes, const char *ca = "ca") const;

private:
    std::string fPasta;
};

// One publisher for the whole test program (making the keys takes a while).
const TPublicadorTeste &PublicadorTeste();
} // namespace kivotest
