// unTrocaSenha: the password change: a user's password in his login role and in his usuario row at once. An
// ordinary user changes only his own and gives the current one; a master user changes any without it.
#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

class TdfmTrocaSenha : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmTrocaSenha(QWidget *parent = nullptr);

    QLineEdit *edUser, *edSenha, *edSenhaNova, *edConfirmaSenha;
    QPushButton *btnConfirmar, *btnCancelar;

    void btnConfirmarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool master() const;
    bool recusa(const QString &texto, QLineEdit *foco);
};

extern QPointer<TdfmTrocaSenha> dfmTrocaSenha;
