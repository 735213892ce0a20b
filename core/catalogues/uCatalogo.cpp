// uCatalogo: one transaction per catalogue registration.
#include "core/catalogues/uCatalogo.h"

#include "core/data/DBConnection.h"
#include "core/unDM.h"

void RegistraCatalogo(const std::function<void(TDBConnection *)> &escreve)
{
    TDBConnection *aux = DM->unConnAux;
    if (aux->inTransaction()) {
        try {
            aux->commit();
        } catch (const EDatabaseError &) {
        }
    }
    aux->disconnect();
    aux->assignConnectionValues(*DM->unConn);
    aux->connect();
    TDBTransaction tx(*aux);
    escreve(aux);
    tx.commit();
}
