// uAdministracao: registration of the administration windows.
#include "admin/uAdministracao.h"

#include "admin/unBackupManual.h"
#include "admin/unContador.h"
#include "admin/unEmpresa.h"
#include "admin/unParametros.h"
#include "admin/unParametrosLocal.h"
#include "admin/unRotinasProgramador.h"
#include "admin/unUsuario.h"
#include "core/catalogues/uConstantes.h"
#include "core/unTrocaSenha.h"
#include "core/unConferenciaDePermissao.h"
#include "core/uJanelas.h"

// Hands the window registry a name and a creation function for each administration window; a
// window is built only when its function runs. Those functions return a new window under the given
// parent, except for the password change, which runs its whole dialog inside the function. The
// programmer routines join through their own registration function at the end.
void RegistraJanelasAdministracao()
{
    RegistraJanela(QStringLiteral("TdfmContador"), [](QWidget *parent) { return new TdfmContador(parent); });
    RegistraJanela(QStringLiteral("TdfmEmpresa"), [](QWidget *parent) { return new TdfmEmpresa(parent); });
    // A supervisor holding permission 161 authorises the change first; both windows are modal.
    RegistraJanela(
        QStringLiteral("TdfmTrocaSenha"),
        [](QWidget *parent) -> QWidget * {
            if (ConfirmaPermissao(PERM_CONFIGURACOES_ALTERAR_SENHA_ABRIR, 0,
                                  QStringLiteral("Você não possui permissão para essa ação!"), parent))
            {
                // The dialog lives on the stack and exec() blocks until it closes, so it is
                // already destroyed when the function returns.
                TdfmTrocaSenha w(parent);
                w.exec();
            }
            // Null is returned whether permission was refused or the dialog has finished, because
            // no window is left for the caller to show or own.
            return nullptr;
        },
        false);
    RegistraJanela(QStringLiteral("TdfmUsuario"), [](QWidget *parent) { return new TdfmUsuario(parent); });
    RegistraJanela(QStringLiteral("TdfmParametros"), [](QWidget *parent) { return new TdfmParametros(parent); });
    RegistraJanela(QStringLiteral("TdfmParametrosLocal"),
                   [](QWidget *parent) { return new TdfmParametrosLocal(parent); });
    RegistraJanela(QStringLiteral("TdfmBackupManual"), [](QWidget *parent) { return new TdfmBackupManual(parent); });
    RegistraRotinasProgramador();
}
