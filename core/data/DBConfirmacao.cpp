// DBConfirmacao: settling a commit whose answer was lost with the connection.
#include "core/data/DBConfirmacao.h"

#include <QElapsedTimer>
#include <QThread>

bool CommitConfirmado(TDBTransaction &transacao, TDBConnection &conexao, const QString &tabela, qint64 id, int esperaMs)
{
    try
    {
        transacao.commit();
        return false;
    }
    catch (const EDatabaseError &e)
    {
        // A connection still open got the server's answer: the failure is what it says.
        if (conexao.connected())
            throw;
        QElapsedTimer relogio;
        relogio.start();
        for (;;)
        {
            try
            {
                conexao.connect();
                break;
            }
            catch (const EDatabaseError &)
            {
                if (relogio.elapsed() >= esperaMs)
                    throw EGravacaoIncerta(
                        QStringLiteral("A conexão com o banco de dados caiu durante a gravação e o servidor não "
                                       "respondeu mais: não foi possível confirmar se ela foi concluída. Confira "
                                       "antes de gravar de novo.\n%1")
                            .arg(e.message()),
                        e.sqlState());
                QThread::msleep(250);
            }
        }
        const TDBResult r = conexao.exec(QStringLiteral("SELECT 1 FROM %1 WHERE id = :id").arg(QuoteIdentifier(tabela)),
                                         {{QStringLiteral("id"), id}});
        if (!r.isEmpty())
            return true;
        throw EGravacaoPerdida(
            QStringLiteral("A conexão com o banco de dados caiu durante a gravação e nada foi gravado.\n%1")
                .arg(e.message()),
            e.sqlState());
    }
}
