// unTrocaSenha: password change.
#include "core/unTrocaSenha.h"

#include "core/unDM.h"
#include "core/uRotinas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Changes a user's password from a dialog of four fields. btnConfirmarClick, reached by the
// button, F5 or Enter in the last field, runs its checks in order and stops at the first refusal,
// leaving the dialog open with the focus on the field to correct. An ordinary user must give their
// own login and current password; a master user skips both checks and may name another login.
// After the change is stored, the open connections take the new password if it belongs to their
// own user, and the dialog is accepted.
QPointer<TdfmTrocaSenha> dfmTrocaSenha;

TdfmTrocaSenha::TdfmTrocaSenha(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmTrocaSenha"));
    setWindowTitle(QStringLiteral("..::| Alterar a minha senha |::.."));
    dfmTrocaSenha = this;
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto edit = [form](const QString &rotulo, const QString &nome, int tamanho, bool senha) {
        auto *e = new QLineEdit;
        e->setObjectName(nome);
        // Zero means no limit is set here, leaving QLineEdit's own default.
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        if (senha)
            e->setEchoMode(QLineEdit::Password);
        form->addRow(rotulo, e);
        return e;
    };
    edUser = edit(QStringLiteral("Login do Usuário:"), QStringLiteral("edUser"), 25, false);
    edSenha = edit(QStringLiteral("Senha Atual:"), QStringLiteral("edSenha"), 0, true); // the role's, of any length
    edSenhaNova = edit(QStringLiteral("Nova Senha:"), QStringLiteral("edSenhaNova"), 15, true);
    edConfirmaSenha = edit(QStringLiteral("Repita a Nova Senha:"), QStringLiteral("edConfirmaSenha"), 15, true);
    layout->addLayout(form);
    auto *botoes = new QHBoxLayout;
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar (F5)"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("C&ancelar (ESC)"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnConfirmar, btnCancelar})
    {
        // Without this QDialog could let Enter press a button, while here Enter belongs to
        // eventFilter.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    for (QLineEdit *e : {edUser, edSenha, edSenhaNova, edConfirmaSenha})
        e->installEventFilter(this);
    connect(btnConfirmar, &QPushButton::clicked, this, &TdfmTrocaSenha::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A master user is not asked for the current password, so the field is disabled, which also
    // makes Enter skip it when moving the focus.
    edSenha->setEnabled(!master());
}

bool TdfmTrocaSenha::master() const
{
    // Without DM the answer is false, so the user is treated as an ordinary one.
    return DM && fExisteRegistro(QStringLiteral("usuario"),
                                 QStringLiteral("usr_master = TRUE AND id = %1").arg(DM->getUserID()));
}

// The result is always false; the callers here ignore it and return on their own.
bool TdfmTrocaSenha::recusa(const QString &texto, QLineEdit *foco)
{
    Mensagem(texto, MsgInformation);
    foco->setFocus();
    return false;
}

void TdfmTrocaSenha::btnConfirmarClick()
{
    // Only the login is trimmed; spaces in the passwords count as typed.
    const QString login = edUser->text().trimmed();
    const bool ehMaster = master();
    if (login.isEmpty())
    {
        recusa(QStringLiteral("O Campo [Login] é obrigatório!"), edUser);
        return;
    }
    if (!ehMaster && edSenha->text().isEmpty())
    {
        recusa(QStringLiteral("O Campo [Senha Atual] é obrigatório!"), edSenha);
        return;
    }
    if (edSenhaNova->text().isEmpty())
    {
        recusa(QStringLiteral("O Campo [Nova Senha] é obrigatório!"), edSenhaNova);
        return;
    }
    if (edConfirmaSenha->text().isEmpty())
    {
        recusa(QStringLiteral("O Campo [Repita a Nova Senha] é obrigatório!"), edConfirmaSenha);
        return;
    }
    const TDBParams porLogin{{QStringLiteral("login"), login}};
    if (!ehMaster)
    {
        const QString id =
            fRetornaValor(QStringLiteral("usuario"), QStringLiteral("id"), QStringLiteral("usr_login = :login"),
                          QStringLiteral("Não Existe um Usuário com o Login informado"), DM->unConn, porLogin);
        // The refusal text was already passed to fRetornaValor, so only the focus is moved here.
        if (id.isEmpty())
        {
            edUser->setFocus();
            return;
        }
        // Compares the id found for the typed login with the logged-in user's, so an existing
        // login of somebody else is refused.
        if (id.toInt() != DM->getUserID())
        {
            recusa(
                QStringLiteral("Somente é possível alterar a senha do usuário logado!\r\nVerifique o Login digitado."),
                edUser);
            return;
        }
        // The database computes the md5 of the typed password and matches it together with the
        // login, so the stored value is not read into the program.
        if (!fExisteRegistro(QStringLiteral("usuario"),
                             QStringLiteral("usr_login = :login AND usr_senha = md5(:senha)"), QString(),
                             {{QStringLiteral("login"), login}, {QStringLiteral("senha"), edSenha->text()}}))
        {
            recusa(QStringLiteral("A senha atual não confere!"), edSenha);
            return;
        }
    }
    if (edSenhaNova->text() != edConfirmaSenha->text())
    {
        recusa(QStringLiteral("A Nova Senha não confere com o valor digitado no campo [Repita a Nova Senha]!"),
               edConfirmaSenha);
        return;
    }
    // The role's password and the row's md5 change together; the password travels only as a bound value.
    try
    {
        // A false answer and an exception both return before the connections are touched, so they
        // keep the password they had.
        if (!GravaSenhaUsuario(login, edSenhaNova->text()))
        {
            Mensagem(QStringLiteral("Verique os dados! Não foi possível alterar a senha!"),
                     QStringLiteral("Falha ao alterar a senha!"), MsgError, lSim);
            return;
        }
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao tentar alterar a sua senha! Tente novamente."), MsgError);
        return;
    }
    TDBConnection *con = DM->unConn;
    // A changed own password is the one the connections must use from now on.
    if (login == con->username())
    {
        // Both connections are updated, the main and the auxiliary one. When a master user changes
        // somebody else's password the logins differ and neither is touched.
        con->setPassword(edSenhaNova->text());
        DM->unConnAux->setPassword(edSenhaNova->text());
    }
    Mensagem(QStringLiteral("Parabéns! Sua senha foi alterada com sucesso."), QStringLiteral("Senha Alterada"),
             MsgInformation, lSim);
    accept();
}

void TdfmTrocaSenha::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5)
    {
        btnConfirmarClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TdfmTrocaSenha::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
        {
            // Enter walks through the fields and confirms only from the last one.
            if (o == edConfirmaSenha)
                btnConfirmarClick();
            else
                focusNextChild();
            // Consumed so that Enter does not also reach the field and the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
