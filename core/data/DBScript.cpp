// DBScript: scripts as one unit.
#include "core/data/DBScript.h"

// Runs the whole script under one guard, so a throw before commit undoes it.
void TDBScript::execute()
{
    if (!fConnection)
        throw EDatabaseError(QStringLiteral("Script sem conexão."));
    TDBTransaction tx(*fConnection, TDBTransaction::Savepoint);
    fConnection->execScript(fSql);
    tx.commit();
}
