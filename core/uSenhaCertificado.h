// uSenhaCertificado: the A1 certificate's password as the company row keeps it. Whoever reads the row must not be
// able to sign as the company: the password is kept encrypted (AES-256-GCM) with a key of the installation, made
// at random on first use and kept in a file beside the settings file, readable by its owner only, never in the
// database. A workstation or monitor that signs needs that file (a copy of it) beside its own settings.
// A password stored in plain text by an earlier version is still read as it is; the structure run encrypts it.
#pragma once

#include <QString>

#include <optional>

namespace SenhaCertificado
{
// The key file of this installation.
QString ArquivoChave();
// The text stored for `senha` ("kivo1:" and the encrypted bytes in base64); an empty password stays empty. Raises
// std::runtime_error (in Portuguese) when the key can be neither read nor made.
QString Cifra(const QString &senha);
// Whether a stored text is an encrypted one.
bool Cifrada(const QString &guardada);
// The password of a stored text: an encrypted one opened with this installation's key, a plain one of an earlier
// version as it is. None, with the reason in `erro`, when this installation's key does not open it.
std::optional<QString> Decifra(const QString &guardada, QString *erro = nullptr);
} // namespace SenhaCertificado
