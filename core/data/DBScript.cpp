// DBScript: scripts in their own transaction.
#include "core/data/DBScript.h"

void TDBScript::execute()
{
    if (!fConnection)
        throw EDatabaseError(QStringLiteral("Script sem conexão."));
    fConnection->commit();
    TDBTransaction tx(*fConnection);
    fConnection->execScript(fSql);
    tx.commit();
}
