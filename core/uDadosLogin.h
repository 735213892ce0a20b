// uDadosLogin: what the login window reads: the user row of a login and password (kept open in the data module's
// login dataset, which other windows read after the login) and whether the user has a default company.
#pragma once

#include <QString>

class TDBConnection;
class TDBQuery;

namespace DadosLogin
{
// Opens `q` on the row whose login and password (checked by the server's md5) match; raises EDatabaseError.
void AbreUsuario(TDBQuery &q, const QString &login, const QString &senha);
// A company marked as the user's default; false also when it cannot be read.
bool TemEmpresaPadrao(TDBConnection &c, int usuario);
} // namespace DadosLogin
