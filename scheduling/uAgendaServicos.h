// uAgendaServicos: the register of the services offered at check-in (`servico_agenda`), apart from its window.
// Each write runs in one transaction on the connection given and commits it (inside a transaction of the caller,
// the caller commits); a failure rolls back what it began and leaves as EDatabaseError.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>
#include <QVector>

#include <optional>

struct TServicoAgenda
{
    int id = 0; // 0: a new service
    QString descricao;
    bool individual = false; // "Única Marcação?"
    int ordem = 0;
    bool tosa = false;
    bool banho = false;
};

// Every service, by id.
QVector<TServicoAgenda> ListaServicosAgenda(TDBConnection &c);
// The refusal of a save, in the checks' order, or nothing.
std::optional<QString> VerificaServicoAgenda(const TServicoAgenda &s);
// Inserts (id 0: a new id is taken and put into `s`) or updates the service and commits; clipping and bath are
// written false unless the service is individual. The checks are not repeated here.
void GravaServicoAgenda(TDBConnection &c, TServicoAgenda &s);
// Deletes the service and commits; a service still linked to a product fails on the foreign key.
void ExcluiServicoAgenda(TDBConnection &c, int id);
