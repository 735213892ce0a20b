// uAdministracao: registration of the administration windows.
#include "admin/uAdministracao.h"

#include "admin/unContador.h"
#include "admin/unEmpresa.h"
#include "admin/unUsuario.h"
#include "core/uJanelas.h"

void RegistraJanelasAdministracao()
{
    RegistraJanela(QStringLiteral("TdfmContador"), [](QWidget *parent) { return new TdfmContador(parent); });
    RegistraJanela(QStringLiteral("TdfmEmpresa"), [](QWidget *parent) { return new TdfmEmpresa(parent); });
    RegistraJanela(QStringLiteral("TdfmUsuario"), [](QWidget *parent) { return new TdfmUsuario(parent); });
}
