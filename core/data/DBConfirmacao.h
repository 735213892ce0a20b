// DBConfirmacao: settling a commit whose answer was lost with the connection.
#pragma once

#include "core/data/DBConnection.h"

// ---- a commit whose answer never came ----------------------------------------------------------------------------
//
// The server may commit and go away before its answer reaches us: the commit then raises although the work is
// saved, and a user told "failed" saves it again. A save that draws its row's id before the commit settles it here:
//
//     const int id = ... drawn from the sequence ...;
//     ... statements ...
//     CommitConfirmado(tx, conn, QStringLiteral("documento"), id);
//
// It commits the guard's transaction. When the connection is lost on the way, it connects again as soon as the
// server answers (trying for up to `esperaMs` milliseconds) and looks for row `id` of `tabela`: found, the commit
// stood and the call returns true; absent, EGravacaoPerdida says that nothing was saved; no server within the
// wait, EGravacaoIncerta says that it cannot be told yet. Any other failure leaves as it came. False: an ordinary
// commit.
class EGravacaoPerdida : public EDatabaseError
{
public:
    using EDatabaseError::EDatabaseError;
};
class EGravacaoIncerta : public EDatabaseError
{
public:
    using EDatabaseError::EDatabaseError;
};

bool CommitConfirmado(TDBTransaction &transacao, TDBConnection &conexao, const QString &tabela, qint64 id,
                      int esperaMs = 20000);
// The same for a save that only changes rows that were there before (an edit): the server is asked about the
// transaction itself, whose number is read just before the commit.
bool CommitConfirmado(TDBTransaction &transacao, TDBConnection &conexao, int esperaMs = 20000);
