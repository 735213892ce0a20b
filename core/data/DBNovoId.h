// DBNovoId: the new key of a row from its table's sequence, the one way the program side takes one.
#pragma once

#include "core/data/DBConnection.h"

// A sequence that gave no id, or only ids rows already hold: "Entre em contato com o suporte ou tente novamente!
// Problemas com chave da tabela <tabela>".
class ESemIdLivre : public EDatabaseError
{
public:
    explicit ESemIdLivre(const QString &tabela);
};

// A new id for a row of `tabela`: the next value of its sequence (gera_id('seq_<tabela>_id')) on `c`, skipping the
// ids that rows written without the sequence already took (checked on `c`, so the caller's own uncommitted rows
// count). Raises ESemIdLivre when the sequence gives no id or only taken ones; a server failure (no such sequence
// or table) raises EDatabaseError with the server's SQLSTATE.
int NovoId(TDBConnection &c, const QString &tabela);
// The same for a key column other than `id` or a sequence of another name.
int NovoId(TDBConnection &c, const QString &tabela, const QString &campo, const QString &sequencia);
// `quantos` new ids of `tabela` as NovoId gives them one by one, in the sequence's order, taken in one round trip
// (another only for the ids rows already hold).
QVector<int> NovosIds(TDBConnection &c, const QString &tabela, int quantos);
