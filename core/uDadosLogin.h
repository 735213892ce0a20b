// uDadosLogin: what the login and the supervisor's authorisation read: the user row of a login and password (kept
// open in the data module's login dataset, which other windows read after the login), whether the user has a
// default company, and the user who authorises.
#pragma once

#include <QString>

#include <optional>

class TDBConnection;
class TDBQuery;

// The user whose login and password were typed to authorise a step.
struct TUsuarioConferido
{
    int id = 0;
    std::optional<int> idPessoa;
    bool master = false;
};

namespace DadosLogin
{
// Opens `q` on the row whose login and password (checked by the server's md5) match; raises EDatabaseError.
void AbreUsuario(TDBQuery &q, const QString &login, const QString &senha);
// A company marked as the user's default; false also when it cannot be read.
bool TemEmpresaPadrao(TDBConnection &c, int usuario);
// The user of that login and password (checked by the server's md5); none when they do not match. Raises
// EDatabaseError.
std::optional<TUsuarioConferido> ConfereSenha(TDBConnection &c, const QString &login, const QString &senha);
} // namespace DadosLogin

// The SCRAM-SHA-256 verifier of a password, so that CREATE or ALTER ROLE never carries the password itself.
QString ScramVerifier(const QString &password);
