// uBackupSuporte: what the backup service uses outside itself: its own settings file, the log writer, the zip
// archive, the FTP upload, the dump programs and the systemd unit.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// ---- settings --------------------------------------------------------------------------------------------------
//
// The service's own settings file "srvBackup.ini" beside the program, kept at mode 0600 (made so when found wider,
// created so when missing): the administrator login and password, the default FTP account, the waits and the
// platform paths. None of its secrets is ever logged.
struct TConfigBackup
{
    QString adminUsuario = QStringLiteral("admin");
    QString adminSenha; // default: the installation's default administrator password
    QString ftpHost;    // default FTP host ("host" or "host:port"); empty: no upload
    QString ftpUsuario;
    QString ftpSenha;
    int intervaloMs = 300000;      // between two checks
    int esperaDumpMs = 180000;     // after the dump programs
    int esperaArquivoMs = 30000;   // after each file added to the archive
    int esperaCopiaMs = 30000;     // after each copy
    int limiteDumpSegundos = 3600; // each dump program is killed past this
    QString pastaFerramentas;      // pg_dump and pg_dumpall; empty: /usr/lib/postgresql/<server major>/bin
    QString pastaTemporaria;       // where the archives stay; empty: the service's private cache folder
    QString pastaUnidades = QStringLiteral("/etc/systemd/system");
    QString systemctl = QStringLiteral("systemctl");
    QString useradd = QStringLiteral("useradd");            // creates the service's account when missing
    QString usuarioServico = QStringLiteral("kivo-backup"); // the account the service runs as

    // The refusal of each folder setting that is not an absolute, clean path (then the service does not run).
    QStringList erros;

    static QString Arquivo(); // full path of srvBackup.ini
    static TConfigBackup Le();
};

// Empty when `pasta` is an absolute, clean path (no "." or ".." part, no doubled separator, no control character:
// NUL included); otherwise the refusal, naming the setting `configuracao`. The folders of the backup are never
// taken relative to the working folder, which a service does not choose.
QString ConferePasta(const QString &pasta, const QString &configuracao);

// ---- log -------------------------------------------------------------------------------------------------------

// Text in Windows-1252 (the code page the main program's readers expect); a character it lacks becomes '?'.
QByteArray Windows1252(const QString &texto);

// Log_Backup.txt beside the program: each line the time stamp "dd/mm/yyyy hh:nn:ss" and the message, ended by
// CR LF, opened for appending line by line; every line also goes to standard output (journald keeps it). The
// writer never raises.
class TLogBackup
{
public:
    explicit TLogBackup(QString caminho, std::function<QDateTime()> relogio);
    static QString CaminhoPadrao();
    void Esvazia();
    void EscreveLog(const QString &linha); // an empty line writes an empty line
    QString caminho() const { return fCaminho; }

private:
    bool grava(const QByteArray &bytes);
    QString fCaminho;
    std::function<QDateTime()> fRelogio;
};

// ---- archive, FTP and dumps --------------------------------------------------------------------------------------

// The failure to add one file to an archive, naming that file.
class EArquivoZip : public std::runtime_error
{
public:
    EArquivoZip(const QString &arquivo, const std::string &texto) : std::runtime_error(texto), arquivo(arquivo) {}
    QString arquivo;
};

// Writes a zip archive (libzip) holding the files that exist, each deflated under its name without folder;
// `aoAdicionar` runs after each file is added. Raises std::runtime_error with libzip's text on failure, EArquivoZip
// when one file could not be added.
void CriaZip(const QString &arquivo, const QStringList &arquivos,
             const std::function<void(const QString &)> &aoAdicionar);

// FTP upload through libcurl: passive mode, binary, IPv4, the folder created when missing; the size is asked back
// from the server (SIZE). Raises std::runtime_error with curl's text.
struct TFtpBackup
{
    QString host; // "host" or "host:port"
    QString usuario;
    QString senha;
    QString pasta = QStringLiteral("backup");

    void Envia(const QString &arquivoLocal) const;
    qint64 Tamanho(const QString &nomeRemoto) const; // -1 when the server does not report one
};

// Runs a program with an argument list (no shell) and a time limit; gives the exit code (-1 when it did not end
// normally or in time) and its standard error.
int RodaPrograma(const QString &programa, const QStringList &argumentos, const QStringList &ambienteExtra,
                 int limiteSegundos, QString &erroPadrao);

// Copies `origem` to `destino` so that a power cut leaves either no file or the whole copy under that name: the
// copy is written beside it as `destino`.parcial, flushed to disk, renamed, and the folder flushed. Raises
// std::runtime_error naming the file on any failure, with the partial file removed.
void CopiaDuravel(const QString &origem, const QString &destino);

// Flushes a file that is already whole, and its folder, to disk. Raises std::runtime_error on failure.
void GravaNoDisco(const QString &arquivo);

// Removes the files of `pasta` whose names match one of the wildcard `padroes`, giving how many went.
int RemoveSobras(const QString &pasta, const QStringList &padroes);

// A private folder (0700), created when missing: the setting, else $CACHE_DIRECTORY (systemd CacheDirectory=),
// else ~/.cache/kivo-backup; always ending with '/'.
QString PastaTemporaria(const QString &configurada = QString());

// ---- unit ------------------------------------------------------------------------------------------------------

// The text of srvBackup.service for the database of the settings file, run as the account `usuario`. Raises
// std::runtime_error with a message naming the setting when a value cannot be written safely: a control character,
// a trailing backslash, a program path that is not absolute, an account name systemd would not take.
QString TextoUnidade(const QString &banco, const QString &executavel, const QString &usuario);

// Whether the machine is going down: systemd sends the same SIGTERM for a stop of the unit and for a shutdown,
// and only its own state ("stopping") tells them apart. False when it cannot be asked.
bool SistemaDesligando();
