// unLogin: the login window. The typed login and password open the main connection as the user's own role, and
// exactly one usuario row must carry that login and the md5 of that password.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

class TdfmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmLogin(QWidget *parent = nullptr);

    QLineEdit *edUser;
    QLineEdit *edSenha;
    QLabel *lblVersao;
    QLabel *lblTitulo;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

    void btnOkClick();
    void btnCancelarClick();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool conecta(const QString &login, const QString &senha);
    bool confereUsuario(const QString &login, const QString &senha);
    bool conectaAuxiliar();
    void recusa(const QString &texto);
};

extern QPointer<TdfmLogin> dfmLogin;
