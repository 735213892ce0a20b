// uCatalogo: one transaction per catalogue registration.
#include "core/catalogues/uCatalogo.h"

#include "core/data/DBConnection.h"
#include "core/uRotinas.h"
#include "core/unDM.h"

// The connection pointer is read only after the renewal; an exception from escreve skips the
// commit.
void RegistraCatalogo(const std::function<void(TDBConnection *)> &escreve)
{
    RenovaConexaoAuxiliar();
    TDBConnection *aux = DM->unConnAux;
    TDBTransaction tx(*aux);
    escreve(aux);
    tx.commit();
}
