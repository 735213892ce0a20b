// uDadosMonitor: what the monitor window reads and writes beside its queue: the company's state, the list of
// NF-e of the test tab, and the preparation of one NF-e to be sent again in homologation.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>

namespace DadosMonitor
{
// The abbreviation of the state of the company's city; empty when the company has none.
QString UfEmpresa(TDBConnection &c, int empresa);
// Every NF-e with its number, environment, dates and the answers of its authorisation, cancellation,
// inutilisation and correction letter, by id: the grid of the test tab shows it as it comes.
TDBResult NotasDeTeste(TDBConnection &c);

enum class TPreparoTeste
{
    Preparada,
    Ausente,
    Liquidada, // authorised, cancelled, inutilised or denied: never sent again
};
// Marks the NF-e to be sent again in homologation, dated today, in one transaction (a caller's, when open).
TPreparoTeste PreparaNFeTeste(TDBConnection &c, int idNfe);
} // namespace DadosMonitor
