// uCertificadoA1: PKCS#12 reading through OpenSSL.
#include "admin/uCertificadoA1.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

namespace
{
// Opens a PKCS#12 file held in memory with its password and extracts the certificate's serial
// number and expiry date. Each OpenSSL object is handed to a TDono, a unique_ptr whose deleter
// calls the matching free function, so every early return releases what was already obtained. The
// steps run in order: decode the container, unlock it, then read the certificate's fields. A
// failing step puts its message in `erro` and returns false.
template <typename T, void (*Libera)(T *)>
using TDono = std::unique_ptr<T, decltype([](T *p) { Libera(p); })>;

QString ultimoErro()
{
    // ERR_get_error takes the oldest queued error; clearing the rest keeps leftovers out of a
    // later message.
    char texto[256] = {};
    ERR_error_string_n(ERR_get_error(), texto, sizeof texto);
    ERR_clear_error();
    return QString::fromLatin1(texto);
}

// Frees the stack and the certificates in it; being a real function, it can serve as TDono's
// template argument.
void liberaCadeia(STACK_OF(X509) * c)
{
    sk_X509_pop_free(c, X509_free);
}
} // namespace

bool LeCertificadoA1(const QByteArray &pfx, const QString &senha, TDadosCertificado &dados, QString &erro)
{
    // Errors left on this thread by earlier OpenSSL calls would otherwise be reported as this
    // file's.
    ERR_clear_error();
    // The BIO reads the buffer of `pfx` in place, without copying it.
    TDono<BIO, BIO_free_all> bio(BIO_new_mem_buf(pfx.constData(), int(pfx.size())));
    TDono<PKCS12, PKCS12_free> p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr);
    if (!p12)
    {
        erro = QStringLiteral("O arquivo não é um certificado A1 (PFX) válido. ") + ultimoErro();
        return false;
    }
    EVP_PKEY *chave = nullptr;
    X509 *certificado = nullptr;
    STACK_OF(X509) *cadeia = nullptr;
    const QByteArray s = senha.toUtf8();
    if (!PKCS12_parse(p12.get(), s.constData(), &chave, &certificado, &cadeia))
    {
        erro = QStringLiteral("Senha do certificado inválida. ") + ultimoErro();
        return false;
    }
    // Ownership is taken before any further check; key and chain are held only to be freed.
    TDono<EVP_PKEY, EVP_PKEY_free> donoChave(chave);
    TDono<X509, X509_free> donoCertificado(certificado);
    TDono<STACK_OF(X509), liberaCadeia> donoCadeia(cadeia);
    if (!certificado)
    {
        erro = QStringLiteral("O arquivo não contém um certificado.");
        return false;
    }
    TDono<BIGNUM, BN_free> serie(ASN1_INTEGER_to_BN(X509_get0_serialNumber(certificado), nullptr));
    char *hex = serie ? BN_bn2hex(serie.get()) : nullptr;
    if (!hex)
    {
        erro = QStringLiteral("Número de série do certificado ilegível.");
        return false;
    }
    // The text is copied before OpenSSL's buffer is freed. Digits come in whole bytes: serial 2748
    // gives "0ABC".
    dados.numeroSerie = QString::fromLatin1(hex).toUpper();
    OPENSSL_free(hex);
    struct tm fim = {};
    if (!ASN1_TIME_to_tm(X509_get0_notAfter(certificado), &fim))
    {
        erro = QStringLiteral("Validade do certificado ilegível.");
        return false;
    }
    // tm counts years from 1900 and months from 0: 126, 2, 15 becomes 15 March 2026.
    dados.vencimento = QDate(fim.tm_year + 1900, fim.tm_mon + 1, fim.tm_mday);
    return true;
}
