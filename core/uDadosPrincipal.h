// uDadosPrincipal: what the main window asks the database: whether the window in front has videos, whether the
// installation is there, the server's version text and the auxiliary connection's encoding.
#pragma once

#include <QString>

class TDBConnection;

namespace DadosPrincipal
{
// A video filed under the window's component name (case ignored). The table is asked for first, so that a missing
// one raises no error inside a transaction a window keeps open.
bool TemVideo(TDBConnection &c, const QString &tela);
// The parameter table exists: the schema is installed.
bool EsquemaInstalado(TDBConnection &c);
QString VersaoServidor(TDBConnection &c);
// The encoding the programs talk in.
void UsaLatin1(TDBConnection &c);
} // namespace DadosPrincipal
