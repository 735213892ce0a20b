// DBConfirmacao: settling a commit whose answer was lost with the connection.
#include "core/data/DBConfirmacao.h"

#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace
{
// Commits; on a lost connection, connects again and asks `gravado` on the fresh one.
bool Confirma(TDBTransaction &transacao, TDBConnection &conexao, int esperaMs,
              const std::function<bool(TDBConnection &)> &gravado)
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
        if (gravado(conexao))
            return true;
        throw EGravacaoPerdida(
            QStringLiteral("A conexão com o banco de dados caiu durante a gravação e nada foi gravado.\n%1")
                .arg(e.message()),
            e.sqlState());
    }
}
} // namespace

bool CommitConfirmado(TDBTransaction &transacao, TDBConnection &conexao, const QString &tabela, qint64 id, int esperaMs)
{
    return Confirma(transacao, conexao, esperaMs, [&](TDBConnection &c) {
        return !c.exec(QStringLiteral("SELECT 1 FROM %1 WHERE id = :id").arg(QuoteIdentifier(tabela)),
                       {{QStringLiteral("id"), id}})
                    .isEmpty();
    });
}

bool CommitConfirmado(TDBTransaction &transacao, TDBConnection &conexao, int esperaMs)
{
    // Only the guard's own transaction is committed here; a joined one is its caller's to settle.
    if (!transacao.started() || !conexao.inTransaction() || conexao.transactionFailed())
    {
        transacao.commit();
        return false;
    }
    const QString xid =
        conexao.exec(QStringLiteral("SELECT CAST(txid_current() AS text) AS x")).text(0, QStringLiteral("x"));
    return Confirma(transacao, conexao, esperaMs, [&](TDBConnection &c) {
        return c.exec(QStringLiteral("SELECT txid_status(CAST(:x AS bigint)) AS s"), {{QStringLiteral("x"), xid}})
                   .text(0, QStringLiteral("s")) == QLatin1String("committed");
    });
}
