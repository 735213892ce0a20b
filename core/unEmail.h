// unEmail: the e-mail window TdfmEmail, one message with attachments through the company's SMTP account
// (per-company parameters 86 to 93) over the mail component TZOVaMail.
//
// Callers fill the boxes, call RodaPe and either show the window or, for an unattended send, set btEnvia's
// Tag to 1 and press it; email_enviado then tells whether the send succeeded. A missing attachment stops the
// send and is named: a document sent without its file is worse than none. The password never reaches a
// message or a log line.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QAction;
class QLabel;
class QProgressBar;
class QFrame;

// True when the last send of the window succeeded.
extern bool email_enviado;

// The addresses of a ";"-separated list, in order, blanks trimmed, empty entries skipped.
QStringList ListaEnderecos(const QString &texto);

class TdfmEmail : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmEmail(QWidget *parent = nullptr);
    ~TdfmEmail() override;

    QLineEdit *edEmpresa;
    QPushButton *btnEmpresa;
    QLineEdit *edtFantasia;
    QLineEdit *edtEmail;
    QLineEdit *edtCopiaOculta;
    QLineEdit *edtAssunto;
    QListWidget *lbAnexo; // its tool tip holds the folder of names given without a folder
    QPushButton *btnNovoAnexo;
    QPushButton *btRemoveAnexo;
    QAction *mniMostrarLocal; // lbAnexo's context menu: opens the folder of the selected attachment
    QPlainTextEdit *mmTexto;
    QPlainTextEdit *mmRodaPe;
    QPushButton *btEnvia;
    QPushButton *btFechar;
    QFrame *pnStatus;
    QLabel *lblStatus;
    QProgressBar *pbStatus;

    // The company id of edEmpresa (0: none).
    int empresaTag() const { return fEmpresa; }
    void setEmpresa(int id, const QString &nome);
    // btEnvia's Tag: 1 marks an unattended send.
    int enviaTag = 0;
    // PEM bundle the server's certificate is checked against; empty: the system's bundle.
    QString arquivoCA;
    // Milliseconds each progress step waits, so that the user sees it.
    int esperaPasso = 500;

    void RodaPe(int id_empresa);
    // Opens the folder of the selected attachment: its own when the name is a file, else the list's folder.
    void MostrarLocalAnexo();
    // Opens the attachment that was double-clicked: the list's folder with the item's name.
    void AbreAnexo(const QString &item);
    // The message box text of the last failed send (empty after a success).
    QString ultimoErro() const { return fUltimoErro; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void escolheEmpresa();
    void novoAnexo();
    void enviar();
    QString anexo(const QString &item) const;
    int fEmpresa = 0;
    QString fUltimoErro;
};

extern QPointer<TdfmEmail> dfmEmail;
