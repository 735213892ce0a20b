// unConferenciaDePermissao: the supervisor authorisation: the login and password of some user who holds a
// permission; in seller mode (permission 137) it identifies the seller linked to the typed user instead.
#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

// Written in seller mode, read by the sales views: the typed user's person (empty for a master or an unknown
// user) and whether he is a master user.
extern QString id_usuario_permissao;
extern bool usuario_master;

class TdfmConferenciaDePermissao : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmConferenciaDePermissao(QWidget *parent = nullptr);

    int vpermissao = 0;
    int id_empresa = 0;
    QString Alerta; // the refusal text; empty: the fading alert

    QLineEdit *edLogin, *edSenha;
    QPushButton *btnConfirmar, *btnCancelar;

    void btnConfirmarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void modoVendedor();
    int fUsuario = 0; // the typed user found
};

// Asks for a supervisor holding `permissao`; true when authorised.
bool ConfirmaPermissao(int permissao, int empresa, const QString &alerta, QWidget *parent = nullptr);
