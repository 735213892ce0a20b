// uRotinas: the shared free routines that nearly every window calls.
#pragma once

#include "core/uMensagem.h"

#include <QString>

class TDBConnection;

// Runs a script on `Conexao` (the auxiliary connection when none) in a transaction of its own, after committing
// whatever the auxiliary connection held open and reconnecting it with the main connection's account.
// With TrataErro a failure rolls back and answers false; without it the failure reaches the caller.
bool AtualizaSQL(const QString &sql, bool TrataErro = false, TDBConnection *Conexao = nullptr);

// First row's value of a column or expression under a condition, as text: "S"/"N" for booleans, two decimals with
// the regional separator for floating values, empty when there is no row. The condition is SQL text built by the
// program from column names and its own values, never from typed text.
QString fRetornaValor(const QString &Tabela, const QString &Campo, const QString &Condicao,
                      TDBConnection *Conexao = nullptr);
