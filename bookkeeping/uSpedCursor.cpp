// uSpedCursor: DECLARE once, FETCH a page when the one in hand is read, CLOSE at the end.
#include "bookkeeping/uSpedCursor.h"

TCursorSped::TCursorSped(TDBConnection &conn, const QString &nome, const QString &sql, const TDBParams &params,
                         int pagina)
    : fConn(conn), fNome(nome), fPagina(pagina)
{
    // Every row is read: planned for the whole result, not for the first rows as a cursor is by default.
    fConn.exec(QStringLiteral("SET LOCAL cursor_tuple_fraction = 1.0"));
    fConn.exec(QStringLiteral("DECLARE ") + fNome + QStringLiteral(" NO SCROLL CURSOR FOR ") + sql, params);
}

TCursorSped::~TCursorSped()
{
    try
    {
        if (fConn.inTransaction() && !fConn.transactionFailed())
            fConn.exec(QStringLiteral("CLOSE ") + fNome);
    }
    catch (...)
    {
        // the transaction that holds it ends with the run
    }
}

bool TCursorSped::Atual()
{
    if (fPos < fLinhas.rows.size())
        return true;
    if (fFim)
        return false;
    TDBResult r = fConn.exec(QStringLiteral("FETCH %1 FROM ").arg(fPagina) + fNome);
    fPos = 0;
    if (r.rows.isEmpty())
    {
        fFim = true;
        fLinhas.rows.clear();
        return false;
    }
    if (fLinhas.columns.isEmpty())
        fLinhas.columns = r.columns;
    fLinhas.rows = std::move(r.rows);
    return true;
}

QVariant TCursorSped::Valor(const char *coluna) const
{
    auto it = fColunas.find(coluna);
    if (it == fColunas.end())
    {
        const int i = fLinhas.columnIndex(QString::fromLatin1(coluna));
        if (i < 0)
            throw std::logic_error(std::string("coluna ausente: ") + coluna);
        it = fColunas.emplace(coluna, i).first;
    }
    return fLinhas.rows[fPos][it->second];
}
