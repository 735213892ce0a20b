// uVerificaVersao: the self-update check of KivoZunt and KivoMonitor at start-up.
//
// The program compares its own version with the one the update store holds for its lower-case file name. On a
// difference it installs the stored executable, through the signature check, into a private folder (0700) of the
// user with its detached signature (row "<name>.sig") beside it, installs the stored copier beside the installed
// programs through the same check, starts it with the new executable's path and asks start-up to stop. A refused
// file leaves everything installed as it was, says why in a splash line naming the file, and the installed
// program starts as it is. The store version an update installed is noted beside the programs: a program that
// still reports another version after installing it warns once per start instead of updating again.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct TVerificaVersaoAmbiente
{
    QString nomePrograma;     // file name of the running executable ("KivoZunt")
    QString versaoPrograma;   // GetBuildInfo of the running program
    QString pastaProgramas;   // folder of the installed programs, where the copier lives
    QString pastaAtualizacao; // private folder for the new executable
    QString certificadoPublicador;
    // arq_versao and arq_arquivo of the store row of a lower-case name; nullopt when missing (or unreadable).
    std::function<std::optional<QString>(const QString &nome)> versao;
    std::function<std::optional<QByteArray>(const QString &nome)> arquivo;
    std::function<void(const QString &linha)> linha;
    std::function<void()> limpa;
    std::function<void(const QString &texto, const QString &titulo)> aviso;
    // Starts the copier (absolute path) with the new executable's path; false when it could not be started.
    std::function<bool(const QString &copiador, const QString &novo)> iniciaCopiador;
};

// The name of the copier's program file and of its store row.
QString NomeCopiador();

// True when start-up goes on. Raises std::runtime_error when a file cannot be written.
bool VerificaVersao(const TVerificaVersaoAmbiente &a);

// The private folder for the new executable: $XDG_RUNTIME_DIR/AtualizadorKivo, else ~/.cache/kivo/AtualizadorKivo,
// created 0700 (and made 0700 when it exists).
QString PastaAtualizacao();

// Registers the check as the start-up step of the main data module (splash lines, the store through the
// auxiliary connection, the copier started detached).
void RegistraVerificaVersao();
