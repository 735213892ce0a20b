// uDadosMonitor: what the monitor window reads and writes beside its queue: the company's state and CNPJ, the
// lists of NF-e and MDF-e of the test tabs, the last authorised NF-e, and the preparation of one NF-e to be sent
// again in homologation.
#pragma once

#include "core/data/DBConnection.h"
#include "issuing/uEstadoNfe.h"

#include <QString>

namespace DadosMonitor
{
// The abbreviation of the state of the company's city; empty when the company has none.
QString UfEmpresa(TDBConnection &c, int empresa);
QString CnpjEmpresa(TDBConnection &c, int empresa);
// The last authorised NF-e of operation 9, whose number the status query of the service carries; 0 when none.
int UltimaNFeAutorizada(TDBConnection &c);
// Every MDF-e, the newest first, with all its columns: the grid of the test tab shows it as it comes.
TDBResult MDFes(TDBConnection &c);
// Every NF-e with its number, environment, dates and the answers of its authorisation, cancellation,
// inutilisation and correction letter, by id: the grid of the test tab shows it as it comes.
TDBResult NotasDeTeste(TDBConnection &c);

using TPreparoTeste = TPreparoTesteNfe;
// Marks the NF-e to be sent again in homologation, dated today, in one transaction (a caller's, when open).
TPreparoTeste PreparaNFeTeste(TDBConnection &c, int idNfe);
} // namespace DadosMonitor
