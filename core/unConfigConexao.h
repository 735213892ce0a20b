// unConfigConexao: connection settings window, shown when start-up cannot reach the database.
#pragma once

#include <exception>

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

// A connection that could not be made: the connection settings window, modal, with the error's text.
void MostraFalhaDeConexao(const std::exception &e);
