// uDadosDocumento: a document's attendant (`documento_atendimento`) as the document's row, which the document's
// writer writes.
#pragma once

#include "base/Currency.h"
#include "core/catalogues/uCodigos.h"
#include "products/uDocumento.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDBConnection;

// The buyer (attendance type kTipoAtendimentoVendedor) of document `idDocumento` (0: the writer's document).
TRegAtendimento RegistroAtendente(qint64 idDocumento, const QVariant &idPessoa);
