// Answers the supervisor authorisation that a routine under test opens: a login and password typed and
// confirmed, or the check cancelled; records what the window asked.
#pragma once

#include "core/unConferenciaDePermissao.h"
#include "testing/RespostaAutomatica.h"

#include <QLineEdit>

class TRespostaSupervisor
{
public:
    // A null login cancels the check.
    TRespostaSupervisor(const char *login, const char *senha)
        : fModal([this, login, senha](TdfmConferenciaDePermissao *d) {
              permissao = d->vpermissao;
              alerta = d->Alerta;
              if (!login)
                  return d->reject();
              d->edLogin->setText(QString::fromLatin1(login));
              d->edSenha->setText(QString::fromLatin1(senha));
              d->btnConfirmarClick();
          })
    {}
    int vistas() const { return fModal.vistas; }

    int permissao = 0; // the permission asked
    QString alerta;    // the refusal text given

private:
    TRespostaModal<TdfmConferenciaDePermissao> fModal;
};
