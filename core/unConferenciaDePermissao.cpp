// unConferenciaDePermissao: supervisor authorisation.
#include "core/unConferenciaDePermissao.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/uDadosLogin.h"
#include "core/unDM.h"
#include "core/uRotinas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// In this dialog only modoVendedor writes these two; an ordinary authorisation leaves them as the
// last seller-mode attempt set them.
QString id_usuario_permissao;
bool usuario_master = false;

namespace
{
constexpr int permissaoVendedor = PERM_VENDAS_ACOMPANHAMENTO_DE_VENDAS_ABRIR;
} // namespace

TdfmConferenciaDePermissao::TdfmConferenciaDePermissao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmConferenciaDePermissao"));
    setWindowTitle(QStringLiteral("..::| Conferência de Permissão |::.."));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Created without a parent: once the form joins the dialog's layout they belong to the dialog,
    // which deletes them.
    edLogin = new QLineEdit;
    edLogin->setObjectName(QStringLiteral("edLogin"));
    edLogin->setMaxLength(25);
    edSenha = new QLineEdit;
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setMaxLength(25);
    edSenha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Login do Usuário:"), edLogin);
    form->addRow(QStringLiteral("Senha Atual:"), edSenha);
    layout->addLayout(form);
    auto *botoes = new QHBoxLayout;
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar (F5)"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("C&ancelar (ESC)"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnConfirmar, btnCancelar})
    {
        // Otherwise Enter could press a button by itself; here eventFilter decides what Enter
        // does.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    edLogin->installEventFilter(this);
    edSenha->installEventFilter(this);
    connect(btnConfirmar, &QPushButton::clicked, this, &TdfmConferenciaDePermissao::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TdfmConferenciaDePermissao::modoVendedor()
{
    // Cleared before the lookup, so a wrong password or a database error cannot leave the previous
    // seller's identity behind.
    id_usuario_permissao.clear();
    usuario_master = false;
    try
    {
        const std::optional<TUsuarioConferido> u =
            DadosLogin::ConfereSenha(*DM->unConnAux, edLogin->text().trimmed(), edSenha->text());
        if (u)
        {
            usuario_master = u->master;
            // A user linked to person 42 gives "42"; a master gives an empty text with
            // usuario_master true. Empty with usuario_master false means an unknown user or one
            // without a linked person.
            id_usuario_permissao = usuario_master || !u->idPessoa ? QString() : QString::number(*u->idPessoa);
        }
    }
    catch (const EDatabaseError &)
    {
        // seller mode closes silently whatever happened
    }
    // Closes as rejected even when the user was found. The answer of this mode lies in the two
    // globals, not in the dialog's result.
    reject();
}

void TdfmConferenciaDePermissao::btnConfirmarClick()
{
    if (edLogin->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("É necessário informar o login do usuário!"), MsgInformation);
        edLogin->setFocus();
        return;
    }
    // The login is trimmed but the password is taken exactly as typed, so spaces count as a
    // password here.
    if (edSenha->text().isEmpty())
    {
        Mensagem(QStringLiteral("É necessário informar a senha do usuário!"), MsgInformation);
        edSenha->setFocus();
        return;
    }
    // Seller mode ends here: it identifies a user and never reaches the permission check below.
    if (vpermissao == permissaoVendedor)
    {
        modoVendedor();
        return;
    }
    TDBConnection *aux = DM->unConnAux;
    try
    {
        // Points the auxiliary connection at the same database and account as the main one on each
        // attempt, so the check runs apart from whatever the main connection has open.
        aux->disconnect();
        aux->setServer(DM->unConn->server());
        aux->setPort(DM->unConn->port());
        aux->setDatabase(DM->unConn->database());
        aux->setUsername(DM->unConn->username());
        aux->setPassword(DM->unConn->password());
        aux->connect();
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao tentar conectar ao banco de dados para validar sua senha! Tente "
                                "novamente."),
                 MsgError);
        return;
    }
    try
    {
        TDBTransaction leitura(*aux);
        const std::optional<TUsuarioConferido> u =
            DadosLogin::ConfereSenha(*aux, edLogin->text().trimmed(), edSenha->text());
        // Committed before the result is looked at, so the read transaction is finished for a
        // refused login as well.
        leitura.commit();
        if (!u)
        {
            Mensagem(QStringLiteral("Usuário ou senha Inválidos!"), MsgInformation);
            // The dialog stays open for another try; only a valid user without the permission
            // closes it as rejected.
            return;
        }
        fUsuario = u->id;
    }
    catch (const std::exception &)
    {
        return;
    }
    // Only the typed user's rights count: who is logged in at the workstation changes nothing.
    if (PermissaoConcedidaAoUsuario(fUsuario, vpermissao, id_empresa, true, Alerta))
        accept();
    else
        reject();
}

void TdfmConferenciaDePermissao::keyPressEvent(QKeyEvent *e)
{
    // F5 and Escape reach the same handlers as the buttons, so the checks on empty fields apply to
    // the keyboard too.
    if (e->key() == Qt::Key_F5)
    {
        btnConfirmarClick();
        return;
    }
    if (e->key() == Qt::Key_Escape)
    {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TdfmConferenciaDePermissao::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Covers both the main and the keypad key. The filter sits on the two edits only, so the
        // else branch means the password field. Returning true consumes the key, and neither the
        // edit nor the dialog acts on it again.
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
        {
            if (o == edLogin)
                edSenha->setFocus();
            else
                btnConfirmarClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool ConfirmaPermissao(int permissao, int empresa, const QString &alerta, QWidget *parent)
{
    TdfmConferenciaDePermissao w(parent);
    // These three must be set before exec, because btnConfirmarClick reads them while the dialog
    // runs. With the seller permission the result is false in every case, so such a caller has to
    // read id_usuario_permissao and usuario_master instead.
    w.vpermissao = permissao;
    w.id_empresa = empresa;
    w.Alerta = alerta;
    return w.exec() == QDialog::Accepted;
}
