// uInstalaVerificado: the only way a file from the update store reaches the disk as something run or loaded.
//
// The stored bytes are written under a temporary name beside the target (flushed, with the final mode), their
// detached CMS signature (the store row "<name>.sig") is checked on that very file against the installation's
// publisher certificate, and only then is the file renamed over the target: a refusal or a crash leaves the
// installed file as it was, and a kill in the middle leaves the old or the new file, whole.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

struct TInstalacaoVerificada
{
    bool instalado = false;
    bool recusado = false; // the file itself was refused (signature, empty row): trying again changes nothing
    QString motivo; // why the file was refused or not written, in Portuguese, naming the file; empty when installed
};

// `nome` the store row's name (for the messages), `bytes` and `assinatura` its rows (nullopt when missing).
TInstalacaoVerificada InstalaVerificado(const QString &nome, const std::optional<QByteArray> &bytes,
                                        const std::optional<QByteArray> &assinatura, const QString &certificado,
                                        const QString &destino, mode_t modo = 0755);

// The same check for bytes that are loaded rather than installed (a report template): empty when the signature
// verifies, otherwise the reason naming `nome`.
QString VerificaBytesAssinados(const QString &nome, const QByteArray &bytes,
                               const std::optional<QByteArray> &assinatura, const QString &certificado);

// The installation's publisher certificate: key CertificadoPublicador of section "Atualizacao" of the settings.
QString CertificadoPublicador();

// The store row of the detached signature of a row.
inline QString LinhaAssinatura(const QString &nome)
{
    return nome + QStringLiteral(".sig");
}
