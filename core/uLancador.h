// uLancador: starts outside programs detached, by path and argument list, never through a shell.
//
// Every program the windows start (the file manager on a folder, the video player, the update copier) goes
// through the one launcher below, so that tests replace it and see the exact arguments.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// False when the program could not be started.
using TLancador = std::function<bool(const QString &programa, const QStringList &argumentos)>;

// The launcher in use; QProcess::startDetached until a test or a unit replaces it.
TLancador &Lancador();

// Opens a folder in the desktop's file manager ("xdg-open" with the folder as its only argument).
bool AbrePasta(const QString &pasta);
