// uDadosLogin: the login window's reads.
#include "core/uDadosLogin.h"

#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace DadosLogin
{
// Matches a login and password against the user table in two ways, and builds password verifiers
// for database roles. One read leaves the caller's dataset open on the row, the other copies a few
// fields into a value and keeps nothing open. In both, a wrong login and a wrong password look
// alike: no row.
void AbreUsuario(TDBQuery &q, const QString &login, const QString &senha)
{
    // The dataset may still be open from an earlier login, so it is closed before its statement is
    // replaced.
    q.close();
    q.setSQL(QStringLiteral("SELECT * FROM usuario WHERE usr_login = :login AND usr_senha = md5(:senha)"));
    q.setParam(QStringLiteral("login"), login);
    q.setParam(QStringLiteral("senha"), senha);
    q.open();
}

bool TemEmpresaPadrao(TDBConnection &c, int usuario)
{
    try
    {
        return !c.exec(QStringLiteral("SELECT id_empresa FROM usuario_empresa WHERE id_usuario = :id AND "
                                      "usu_emp_padrao = TRUE"),
                       {{QStringLiteral("id"), usuario}})
                    .isEmpty();
    }
    catch (const EDatabaseError &)
    {
        return false;
    }
}

std::optional<TUsuarioConferido> ConfereSenha(TDBConnection &c, const QString &login, const QString &senha)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT id, id_pessoa, COALESCE(usr_master, false) AS usr_master FROM "
                                              "usuario WHERE usr_login = :login AND usr_senha = md5(:senha)"),
                               {{QStringLiteral("login"), login}, {QStringLiteral("senha"), senha}});
    if (r.isEmpty())
        return std::nullopt;
    TUsuarioConferido u;
    u.id = r.integer(0, QStringLiteral("id"));
    // A user without a person keeps an empty optional, so no code 0 passes for a real one.
    if (!r.isNull(0, QStringLiteral("id_pessoa")))
        u.idPessoa = r.integer(0, QStringLiteral("id_pessoa"));
    u.master = r.boolean(0, QStringLiteral("usr_master"));
    return u;
}
} // namespace DadosLogin

QString ScramVerifier(const QString &password)
{
    // RFC 5802 / RFC 7677: SaltedPassword = PBKDF2-HMAC-SHA-256; StoredKey = H(HMAC(SP, "Client Key")).
    const QByteArray pwd = password.toUtf8();
    unsigned char salt[16];
    // A fresh salt on each call makes two verifiers of the same password differ.
    RAND_bytes(salt, sizeof salt);
    const int iterations = 4096;
    unsigned char salted[SHA256_DIGEST_LENGTH];
    PKCS5_PBKDF2_HMAC(pwd.constData(), pwd.size(), salt, sizeof salt, iterations, EVP_sha256(), sizeof salted, salted);
    unsigned char clientKey[SHA256_DIGEST_LENGTH], serverKey[SHA256_DIGEST_LENGTH], storedKey[SHA256_DIGEST_LENGTH];
    unsigned int len = 0;
    // 10 is the length of "Client Key", and of "Server Key" below, without the closing zero byte.
    HMAC(EVP_sha256(), salted, sizeof salted, reinterpret_cast<const unsigned char *>("Client Key"), 10, clientKey,
         &len);
    HMAC(EVP_sha256(), salted, sizeof salted, reinterpret_cast<const unsigned char *>("Server Key"), 10, serverKey,
         &len);
    // Only the hash of the client key goes into the verifier, while the server key goes in as it
    // is.
    SHA256(clientKey, sizeof clientKey, storedKey);
    auto b64 = [](const unsigned char *p, int n) {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(p), n).toBase64());
    };
    // Gives SCRAM-SHA-256$4096:salt$StoredKey:ServerKey, the layout PostgreSQL recognises as an
    // already hashed password. The 16-byte salt takes 24 base64 characters, each 32-byte key 44.
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(b64(salt, sizeof salt), b64(storedKey, sizeof storedKey), b64(serverKey, sizeof serverKey));
}
