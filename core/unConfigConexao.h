// unConfigConexao: connection settings window, shown when start-up cannot reach the database.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TdfmConfigConexao : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmConfigConexao(const QString &erro = QString(), QWidget *parent = nullptr);

    QLineEdit *edtBanco;
    QLineEdit *edtHost;
    QLineEdit *edtPorta;
    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QPlainTextEdit *mmErro;
    QPushButton *btnTestar;
    QPushButton *btnFechar;

    void btnTestarClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
