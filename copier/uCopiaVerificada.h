// uCopiaVerificada: one attempt of the update copier, free of windows.
//
// Linux keeps a running executable's inode alive, so the new file is never written into the installed one: the
// source goes through the verified install (written beside the target, flushed, mode 0755, its signature checked
// on that very file, then rename()d over the target, atomically): a crash leaves the old or the new program,
// never half of one.
#pragma once

#include <QString>

struct TConfigCopiador
{
    QString certificadoPublicador; // publisher certificate the signatures are verified against
    int intervaloMs = 2000;        // between two attempts
    int esperaAntesMs = 100;       // inside an attempt, before the copy
    int segundosAviso = 0;         // the final warning closes by itself after this many seconds (0: stays)
    int maximoTentativas = 10;
};

// Settings of section "Atualizacao" of kivozunt.ini in the copier's folder.
TConfigCopiador LeConfigCopiador();

enum TResultadoCopia
{
    rcCopiado,
    rcFalhouCopia,        // retried: target folder not writable, disk full, source missing...
    rcAssinaturaInvalida, // never retried: nothing copied, nothing started
};

// `origem` the new executable (its signature is origem + ".sig"), `destino` the installed one.
TResultadoCopia CopiaVerificada(const QString &origem, const QString &destino, const QString &certificado,
                                QString &erro);

// The target of a source: the copier's own folder followed by the source's file name.
QString DestinoDe(const QString &origem, const QString &pastaPropria);
