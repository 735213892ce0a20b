// unBackupManual: the manual backup of the database's schema public with pg_dump, for master users.
//
// pg_dump runs by absolute path with an argument list (no shell) against the server, port and database of the
// settings file, as the account "admin"; its password reaches pg_dump only through a private password file
// (mode 0600) that is removed when pg_dump ends, never through an argument, the environment or a log line. The
// backup is reported done only when pg_dump exits 0 and its file exists; otherwise its own error text is shown.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TdfmBackupManual : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmBackupManual(QWidget *parent = nullptr);
    ~TdfmBackupManual() override;

    QLineEdit *txtCaminho;
    QToolButton *btnCaminho;
    QCheckBox *chkBackup; // ".backup (Recomendado)"
    QCheckBox *chkSql;    // ".sql"
    QPlainTextEdit *mmLog;
    QPushButton *btnSalvar;
    QPushButton *btnFechar;

    // pg_dump's folder: key PastaFerramentas of section "Backup" of the settings file, else Debian's folder of the
    // server's major version (/usr/lib/postgresql/<major>/bin).
    static QString PastaPgDump();
    // The pg_dump arguments naming the extensions installed into schema public (the trigram index of the person
    // search and the update store's dblink live there), without which a restore of the dump stops.
    static QStringList ExtensoesDoEsquema();
    // The arguments of pg_dump for an output file (exposed so that tests see that no secret is among them).
    static QStringList ArgumentosPgDump(const QString &arquivo, bool sql);

    // Takes the backup; the file written, or empty when it was refused or failed (the reason was shown).
    QString btnSalvarClick();
    // The folder chooser of "txtCaminho", and the first show's folder from parameter 46 (else the home folder).
    void txtCaminhoButtonClick();
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void log(const QString &linha);
    bool fCarregado = false;
};

extern QPointer<TdfmBackupManual> dfmBackupManual;
