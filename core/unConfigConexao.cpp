// unConfigConexao: test a connection with typed values; save them only after it succeeded.
#include "core/unConfigConexao.h"

#include "core/data/DBConnection.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TdfmConfigConexao::TdfmConfigConexao(const QString &erro, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmConfigConexao"));
    setWindowTitle(QStringLiteral("..::| Configuração para conexão com o banco de dados |::.."));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Parametros de conexão"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);

    auto *form = new QFormLayout;
    edtBanco = new QLineEdit(this);
    edtHost = new QLineEdit(this);
    // Only a starting value: showEvent replaces it with the stored port before the user sees the
    // dialog.
    edtPorta = new QLineEdit(QStringLiteral("5432"), this);
    // Keeps letters and signs out but accepts an empty text and any number of digits, which is why
    // btnTestarClick still checks the conversion.
    edtPorta->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtPorta));
    edtUsuario = new QLineEdit(this);
    edtSenha = new QLineEdit(this);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtBanco->setObjectName(QStringLiteral("edtBanco"));
    edtHost->setObjectName(QStringLiteral("edtHost"));
    edtPorta->setObjectName(QStringLiteral("edtPorta"));
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    form->addRow(QStringLiteral("Banco Dados"), edtBanco);
    form->addRow(QStringLiteral("Hostname/IP:"), edtHost);
    form->addRow(QStringLiteral("Porta"), edtPorta);
    form->addRow(QStringLiteral("Usuário"), edtUsuario);
    form->addRow(QStringLiteral("Senha"), edtSenha);
    layout->addLayout(form);
    // Lets Enter walk through the fields, as handled in eventFilter.
    for (QLineEdit *e : {edtBanco, edtHost, edtPorta, edtUsuario, edtSenha})
        e->installEventFilter(this);

    auto *bottom = new QHBoxLayout;
    mmErro = new QPlainTextEdit(this);
    mmErro->setObjectName(QStringLiteral("mmErro"));
    mmErro->setReadOnly(true);
    // Starts with the failure that led here; a failed test later replaces it with its own error.
    mmErro->setPlainText(erro);
    bottom->addWidget(mmErro, 1);
    btnTestar = new QPushButton(QStringLiteral("&Testar Conexão"), this);
    btnTestar->setObjectName(QStringLiteral("btnTestar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // Without this, Enter could trigger a button while the user is only moving between fields.
    for (QPushButton *b : {btnTestar, btnFechar})
        b->setAutoDefault(false);
    bottom->addWidget(btnTestar);
    bottom->addWidget(btnFechar);
    layout->addLayout(bottom);
    connect(btnTestar, &QPushButton::clicked, this, &TdfmConfigConexao::btnTestarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(560, 360);
}

void TdfmConfigConexao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    TParametro par;
    // The fields are loaded here and not in the constructor, so each showing reads the settings
    // afresh and overwrites what these fields held.
    edtHost->setText(par.CON_HOSTNAME());
    edtUsuario->setText(par.CON_USUARIO());
    edtSenha->setText(par.CON_SENHA());
    edtPorta->setText(QString::number(par.CON_PORTA()));
}

bool TdfmConfigConexao::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
    {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        {
            // Enter acts like Tab and never starts the test. Returning true keeps the key from
            // being handled a second time by the field or the dialog.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TdfmConfigConexao::btnTestarClick()
{
    bool ok = false;
    // Fails on an empty field and on a number too large for an int, such as 99999999999; both pass
    // the validator. Nothing has been connected or saved at that point.
    const int porta = edtPorta->text().trimmed().toInt(&ok);
    if (!ok)
    {
        Mensagem(QStringLiteral("'%1' não é um valor inteiro válido.").arg(edtPorta->text()), MsgError);
        return;
    }
    // A connection of its own, living only for this click, so trying out values does not disturb
    // the connections the program already holds.
    TDBConnection teste(QStringLiteral("teste"));
    teste.setServer(edtHost->text().trimmed());
    teste.setPort(porta);
    teste.setDatabase(edtBanco->text().trimmed());
    teste.setUsername(edtUsuario->text().trimmed());
    teste.setPassword(edtSenha->text());
    teste.setClientEncoding(QStringLiteral("LATIN1"));
    try
    {
        teste.connect();
    }
    catch (const EDatabaseError &e)
    {
        // The text goes to the box as well as the message, so it can still be read and copied
        // while the values are corrected. Returning here leaves the stored settings as they were.
        mmErro->setPlainText(TextoErroBanco(e));
        Mensagem(TextoErroBanco(e), MsgError);
        return;
    }
    teste.disconnect();
    Mensagem(QStringLiteral("Conexão estabelecida com sucesso!\n\rTente acessar o programa novamente."),
             MsgInformation);
    // Reached only after the connection succeeded, so values that failed never replace working
    // ones. The same trimming is applied as for the test, with the password again untouched, so
    // what is stored is what was tested. The dialog stays open and does not reconnect the program;
    // the new values serve its next start.
    TParametro par;
    par.setCON_BANCO(edtBanco->text().trimmed());
    par.setCON_HOSTNAME(edtHost->text().trimmed());
    par.setCON_USUARIO(edtUsuario->text().trimmed());
    par.setCON_SENHA(edtSenha->text());
    par.setCON_PORTA(porta);
}

void MostraFalhaDeConexao(const std::exception &e)
{
    // Runs modally and returns nothing: the caller resumes when the dialog closes and is not told
    // whether new settings were saved.
    TdfmConfigConexao config(TextoErro(e));
    config.exec();
}
