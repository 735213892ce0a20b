// ZOVaAssinaturaCodigo: detached CMS verification of an executable against the publisher certificate.
#include "fiscal/common/ZOVaAssinaturaCodigo.h"

#include <memory>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

namespace
{
// Checks a detached CMS signature over a file, with one publisher certificate as trust anchor.
// VerificaAssinaturaCodigo loads certificate, signature and content in that order, then hands them
// to OpenSSL; a step that fails returns through falha, which adds OpenSSL's own error text. The
// Libera deleters let unique_ptr release the OpenSSL objects on every return path.
struct LiberaBIO
{
    void operator()(BIO *b) const { BIO_free(b); }
};
struct LiberaCMS
{
    void operator()(CMS_ContentInfo *c) const { CMS_ContentInfo_free(c); }
};
struct LiberaX509
{
    void operator()(X509 *x) const { X509_free(x); }
};
struct LiberaStore
{
    void operator()(X509_STORE *s) const { X509_STORE_free(s); }
};

std::string ultimoErroOpenSSL()
{
    // Takes the oldest queued error, usually nearest the cause, and drops the rest so they cannot
    // surface in a later message.
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0)
        return std::string();
    char texto[256];
    ERR_error_string_n(e, texto, sizeof texto);
    return texto;
}

TResultadoAssinatura falha(const std::string &motivo)
{
    const std::string detalhe = ultimoErroOpenSSL();
    return {false, detalhe.empty() ? motivo : motivo + " (" + detalhe + ")"};
}

std::unique_ptr<X509, LiberaX509> leCertificado(const std::string &caminho)
{
    std::unique_ptr<BIO, LiberaBIO> bio(BIO_new_file(caminho.c_str(), "rb"));
    if (!bio)
        return nullptr;
    X509 *x = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
    if (!x)
    {
        // A DER certificate fails the PEM attempt first, so its error is discarded and the file
        // rewound before the second read. If DER fails too, null is returned and that error stays
        // queued for falha.
        ERR_clear_error();
        BIO_reset(bio.get());
        x = d2i_X509_bio(bio.get(), nullptr);
    }
    return std::unique_ptr<X509, LiberaX509>(x);
}
} // namespace

TResultadoAssinatura VerificaAssinaturaCodigo(const std::string &arquivo, const std::string &assinatura,
                                              const std::string &certificadoPublicador)
{
    // Errors left on this thread by earlier OpenSSL calls would otherwise be reported as this
    // verification's reason.
    ERR_clear_error();
    auto publicador = leCertificado(certificadoPublicador);
    if (!publicador)
        return falha("Não foi possível ler o certificado do publicador " + certificadoPublicador);
    std::unique_ptr<BIO, LiberaBIO> bioAssinatura(BIO_new_file(assinatura.c_str(), "rb"));
    if (!bioAssinatura)
        return falha("Assinatura não encontrada: " + assinatura);
    std::unique_ptr<CMS_ContentInfo, LiberaCMS> cms(d2i_CMS_bio(bioAssinatura.get(), nullptr));
    if (!cms)
        return falha("Assinatura ilegível: " + assinatura);
    std::unique_ptr<BIO, LiberaBIO> conteudo(BIO_new_file(arquivo.c_str(), "rb"));
    if (!conteudo)
        return falha("Arquivo não encontrado: " + arquivo);
    // The store takes its own reference to the certificate, so both owners may free it.
    std::unique_ptr<X509_STORE, LiberaStore> confiaveis(X509_STORE_new());
    if (!confiaveis || X509_STORE_add_cert(confiaveis.get(), publicador.get()) != 1)
        return falha("Não foi possível preparar a verificação da assinatura");
    // CMS_BINARY: the bytes are compared as they are, no MIME canonical form (RFC 5751 3.1).
    if (CMS_verify(cms.get(), nullptr, confiaveis.get(), conteudo.get(), nullptr, CMS_BINARY) != 1)
        return falha("A assinatura do arquivo " + arquivo + " não confere com o certificado do publicador");
    return {true, std::string()};
}
