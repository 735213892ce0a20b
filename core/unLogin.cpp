// unLogin: the login window.
#include "core/unLogin.h"

#include "core/uDadosLogin.h"
#include "core/unConfigConexao.h"
#include "core/unDM.h"
#include "core/unSplash.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TdfmLogin> dfmLogin;

namespace
{
const QString tituloRecusa = QStringLiteral("Login não autorizado");
}

TdfmLogin::TdfmLogin(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("dfmLogin"));
    setWindowTitle(QStringLiteral("KivoZunt - Login"));
    QApplication::setApplicationDisplayName(NomeSistema());
    auto *layout = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("...:::| ") + Instalacao::NomeProduto() + QStringLiteral(" |:::..."), this);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitulo->setFont(f);
    lblTitulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblTitulo);
    auto *form = new QFormLayout;
    edUser = new QLineEdit(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    edUser->setMaxLength(25);
    edUser->setToolTip(QStringLiteral("Entre com o seu nome de login"));
    edSenha = new QLineEdit(this);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setEchoMode(QLineEdit::Password);
    // No limit of its own: the login opens the server's role, which may hold a password of any length.
    edSenha->setToolTip(QStringLiteral("Informe sua senha"));
    form->addRow(QStringLiteral("Usuário:"), edUser);
    form->addRow(QStringLiteral("Senha:"), edSenha);
    layout->addLayout(form);
    lblVersao = new QLabel(QStringLiteral("Versão: ") + GetBuildInfo(), this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    layout->addWidget(lblVersao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("&Entrar"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnOk, btnCancelar})
    {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &TdfmLogin::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TdfmLogin::btnCancelarClick);
    edUser->installEventFilter(this);
    edSenha->installEventFilter(this);

    if (SuporteKivo || KivoDesenvolvimento)
    {
        edUser->setText(QStringLiteral("admin"));
        edSenha->setText(Instalacao::SenhaPadraoAdministrador());
    }
    dfmLogin = this;
    LoginAberto() = [] { return !dfmLogin.isNull(); };
}

bool TdfmLogin::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
        {
            if (o == edSenha)
                btnOkClick();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TdfmLogin::recusa(const QString &texto)
{
    Mensagem(texto, tituloRecusa, MsgInformation, lSim);
    edSenha->clear();
    if (edUser->text().trimmed().isEmpty())
        edUser->setFocus();
    else
        edSenha->setFocus();
}

// Connects the main connection as the typed user; false, with the user told, when the server refuses.
bool TdfmLogin::conecta(const QString &login, const QString &senha)
{
    TDBConnection *conn = DM->unConn;
    conn->disconnect();
    conn->setUsername(login);
    conn->setPassword(senha);
    try
    {
        conn->connect();
    }
    catch (const EDatabaseError &)
    {
        recusa(QStringLiteral("Nome ou senha do usuário inválidos.\rSe você esqueceu sua senha, consulte o "
                              "administrador do sistema."));
        return false;
    }
    if (!conn->connected())
    {
        recusa(QStringLiteral("Não existe uma conexão ativa com o banco de dados.\n\rFeche a aplicação e tente "
                              "novamente."));
        return false;
    }
    return true;
}

// The user's row, left open in the login dataset; false, with the user told, when there is none or it is not
// active.
bool TdfmLogin::confereUsuario(const QString &login, const QString &senha)
{
    TDBQuery *q = DM->qrLogin;
    try
    {
        DadosLogin::AbreUsuario(*q, login, senha);
    }
    catch (const EDatabaseError &)
    {
        q->close();
    }
    if (!q->active() || q->recordCount() != 1)
    {
        q->close();
        recusa(QStringLiteral("Nome ou senha do usuário inválidos.\n\rSe você esqueceu sua senha, consulte o "
                              "administrador do sistema."));
        return false;
    }
    if (!q->fieldByName(QStringLiteral("usr_ativo")).asBoolean())
    {
        Mensagem(QStringLiteral("Você está cadastrado no sistema mas não possui autorização para usá-lo neste "
                                "momento.\r\rConsulte o administrador do sistema."),
                 tituloRecusa, MsgInformation, lSim);
        q->close();
        DM->unConn->disconnect();
        done(QDialog::Rejected);
        return false;
    }
    return true;
}

// The auxiliary connection with the same values; false when the server refuses this second one.
bool TdfmLogin::conectaAuxiliar()
{
    TDBConnection *conn = DM->unConn;
    DM->unConnAux->disconnect();
    DM->unConnAux->assignConnectionValues(*conn);
    try
    {
        DM->unConnAux->connect();
    }
    catch (const EDatabaseError &e)
    {
        // The server took the first connection and refused the second (a limit of connections, a server going
        // down): nobody is logged in, and the connection window tells why.
        DM->qrLogin->close();
        conn->disconnect();
        MostraFalhaDeConexao(e);
        done(QDialog::Rejected);
        return false;
    }
    return true;
}

void TdfmLogin::btnOkClick()
{
    const QString login = edUser->text().trimmed();
    const QString senha = edSenha->text().trimmed();
    if (!conecta(login, senha) || !confereUsuario(login, senha))
        return;
    TDBQuery *q = DM->qrLogin;
    const int id = q->fieldByName(QStringLiteral("id")).asInteger();
    if (!DadosLogin::TemEmpresaPadrao(*DM->unConn, id))
        Mensagem(QStringLiteral("Usuário não tem empresa padrão selecionada,\ralgumas telas não irão funcionar "
                                "corretamente!\rAvise o administrador do sistema!"),
                 MsgError);
    if (!conectaAuxiliar())
        return;
    DM->ConfiguraUser(id, q->fieldByName(QStringLiteral("usr_nome")).asString());
    done(QDialog::Accepted);
}

void TdfmLogin::btnCancelarClick()
{
    DM->unConn->disconnect();
    DM->unConnAux->disconnect();
    done(QDialog::Rejected);
}

void TdfmLogin::closeEvent(QCloseEvent *e)
{
    if (!DM->qrLogin->active())
        DM->unConn->disconnect();
    QDialog::closeEvent(e);
}
