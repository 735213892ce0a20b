/*
 * Connects the NFS-e module to the desktop: one call registers the module, sends its notices to
 * message boxes and registers its windows by name with a function that creates each under the
 * given parent.
 */
#include "services/uJanelasNfse.h"

#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "services/unDMNFSe.h"
#include "services/unNFSeGerencial.h"
#include "services/unNfSeGerencialAltera.h"
#include "services/unServicoEmpresa.h"

void RegistraJanelasNfse()
{
    RegistraModuloNfse();
    AvisoNfsePadrao() = [](const QString &texto, const QString &titulo, bool erro) {
        // Without a title the shorter call is used, leaving the caption to Mensagem; erro chooses
        // the message kind in both.
        if (titulo.isEmpty())
            Mensagem(texto, erro ? MsgError : MsgInformation);
        else
            Mensagem(texto, titulo, erro ? MsgError : MsgInformation, lSim);
    };
    RegistraJanela(QStringLiteral("TdfmServicosEmpresa"),
                   [](QWidget *parent) { return new TdfmServicosEmpresa(parent); });
    RegistraJanela(QStringLiteral("TdfmNFSeGerencial"), [](QWidget *parent) { return new TdfmNFSeGerencial(parent); });
    RegistraJanela(QStringLiteral("TdfmNFSeGerencialAltera"),
                   [](QWidget *parent) { return new TdfmNFSeGerencialAltera(parent); });
}
