// uSenhaCertificado: the certificate password encrypted with the installation's key file.
#include "core/uSenhaCertificado.h"

#include "core/uParametro.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace
{
// Marks a stored text as encrypted, and Cifrada tests nothing else. Rows already saved depend on
// it: with another prefix they would pass for plain text, and Decifra would hand back their base64
// as the password.
const QLatin1String prefixo("kivo1:");
// Sizes in bytes: an AES-256 key, GCM's default nonce length (so no call sets it) and a full tag.
// Both directions cut the stored bytes by these, so a change makes earlier texts unreadable.
constexpr int tamanhoChave = 32, tamanhoNonce = 12, tamanhoTag = 16;

std::runtime_error falha(const QString &texto)
{
    // Built here, thrown by the caller. The text travels as UTF-8, which Decifra's fromStdString
    // reads back, so accents survive.
    return std::runtime_error(texto.toStdString());
}

// The key of the installation; made (and written readable by its owner only) when `cria` and there is none yet.
QByteArray chave(bool cria)
{
    QFile f(SenhaCertificado::ArquivoChave());
    if (f.open(QIODevice::ReadOnly))
    {
        const QByteArray k = QByteArray::fromBase64(f.readAll().trimmed());
        // A damaged file raises whatever `cria` says. Replacing it with a new key would leave
        // every password encrypted with the old one impossible to open.
        if (k.size() != tamanhoChave)
            throw falha(
                QStringLiteral("O arquivo de chave da senha do certificado (%1) está danificado.").arg(f.fileName()));
        return k;
    }
    // Decifra comes this way: a fresh key could open nothing, so it gets an empty array, which it
    // takes as "no key here".
    if (!cria)
        return {};
    QByteArray k(tamanhoChave, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(k.data()), tamanhoChave) != 1)
        throw falha(QStringLiteral("Não foi possível gerar a chave da senha do certificado."));
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // partial key. The permissions are narrowed before the key is written, not after.
    QSaveFile novo(f.fileName());
    if (!novo.open(QIODevice::WriteOnly) || !novo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        novo.write(k.toBase64()) < 0 || !novo.commit())
        throw falha(QStringLiteral("Não foi possível gravar a chave da senha do certificado em %1: %2")
                        .arg(f.fileName(), novo.errorString()));
    // Reached only once the key is on disk, so no password gets encrypted with a key that was
    // lost.
    return k;
}

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
} // namespace

namespace SenhaCertificado
{
QString ArquivoChave()
{
    return QDir(PastaPrograma()).filePath(QStringLiteral("kivo-certificado.chave"));
}

bool Cifrada(const QString &guardada)
{
    return guardada.startsWith(prefixo);
}

QString Cifra(const QString &senha)
{
    // Returns before chave, so saving an empty password creates no key file.
    if (senha.isEmpty())
        return {};
    const QByteArray k = chave(true);
    const QByteArray claro = senha.toUtf8();
    QByteArray nonce(tamanhoNonce, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), tamanhoNonce);
    // GCM adds no padding: the encrypted bytes number exactly those of the UTF-8 text, and the tag
    // is kept apart.
    QByteArray cifrado(claro.size(), '\0');
    QByteArray tag(tamanhoTag, '\0');
    Contexto ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0;
    // The order matters: the tag exists only after the final step. The first failing call stops
    // the chain and raises, and the smart pointer frees the context on every way out.
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(k.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()), &n,
                          reinterpret_cast<const unsigned char *>(claro.constData()), int(claro.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()) + n, &n) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tamanhoTag, tag.data()) != 1)
        throw falha(QStringLiteral("Não foi possível cifrar a senha do certificado."));
    // Layout: nonce, tag, encrypted bytes. An 8-byte password gives 12 + 16 + 8 = 36 bytes, 48
    // base64 characters, 54 with the prefix.
    return prefixo + QString::fromLatin1((nonce + tag + cifrado).toBase64());
}

std::optional<QString> Decifra(const QString &guardada, QString *erro)
{
    if (!Cifrada(guardada))
        return guardada;
    const auto recusa = [erro](const QString &texto) -> std::optional<QString> {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    QByteArray k;
    try
    {
        k = chave(false);
    }
    catch (const std::exception &e)
    {
        // Turns a damaged key file into the same empty result as the other refusals, but with its
        // own message, so the caller handles no exception for it.
        return recusa(QString::fromStdString(e.what()));
    }
    const QString semChave =
        QStringLiteral("A senha do certificado digital foi gravada em outra instalação: copie o arquivo de chave "
                       "(%1) daquela instalação para esta pasta, ou informe a senha de novo no cadastro da empresa.")
            .arg(ArquivoChave());
    if (k.isEmpty())
        return recusa(semChave);
    const QByteArray bytes = QByteArray::fromBase64(guardada.mid(prefixo.size()).toLatin1());
    // Below 28 bytes the nonce and tag cannot both be there, and the cuts below would come out
    // short.
    if (bytes.size() < tamanhoNonce + tamanhoTag)
        return recusa(semChave);
    const QByteArray nonce = bytes.left(tamanhoNonce);
    QByteArray tag = bytes.mid(tamanhoNonce, tamanhoTag);
    const QByteArray cifrado = bytes.mid(tamanhoNonce + tamanhoTag);
    QByteArray claro(cifrado.size(), '\0');
    Contexto ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0;
    // The expected tag has to be set before the final step, which compares it. Until that step
    // returns 1, `claro` holds unverified bytes, so nothing reads it earlier.
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(k.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()), &n,
                          reinterpret_cast<const unsigned char *>(cifrado.constData()), int(cifrado.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tamanhoTag, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()) + n, &n) != 1)
        return recusa(semChave); // another installation's key: the tag does not match
    return QString::fromUtf8(claro);
}
} // namespace SenhaCertificado
