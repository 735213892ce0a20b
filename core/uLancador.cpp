// uLancador: starts outside programs detached, by path and argument list, never through a shell.
#include "core/uLancador.h"

#include <QDir>
#include <QProcess>

TLancador &Lancador()
{
    static TLancador lancador = [](const QString &programa, const QStringList &argumentos) {
        return QProcess::startDetached(programa, argumentos);
    };
    return lancador;
}

bool AbrePasta(const QString &pasta)
{
    return Lancador()(QStringLiteral("xdg-open"), {QDir(pasta).absolutePath()});
}
