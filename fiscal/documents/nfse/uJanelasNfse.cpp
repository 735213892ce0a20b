/*
 * Registers the NFS-e module and then its two windows by class name, each with a factory that
 * builds the window on the parent it receives.
 */
#include "fiscal/documents/nfse/uJanelasNfse.h"

#include "core/uJanelas.h"
#include "fiscal/documents/nfse/unDMNFSe.h"
#include "fiscal/documents/nfse/unNFSeGerencial.h"
#include "fiscal/documents/nfse/unServicoEmpresa.h"

void RegistraJanelasNfse()
{
    RegistraModuloNfse();
    RegistraJanela(QStringLiteral("TdfmServicosEmpresa"),
                   [](QWidget *parent) { return new TdfmServicosEmpresa(parent); });
    RegistraJanela(QStringLiteral("TdfmNFSeGerencial"), [](QWidget *parent) { return new TdfmNFSeGerencial(parent); });
}
