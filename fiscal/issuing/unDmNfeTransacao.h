// unDmNfeTransacao: the transaction guard of the issuing module's writes on the auxiliary connection.
#pragma once

#include "core/data/DBConnection.h"

// The auxiliary connection's contract, which the sale windows share: a transaction is started when none is
// open, and the one open is committed at the end whoever started it (TDM leaves one open after start-up); a
// failure rolls it back before the error goes on.
class TTransacaoAuxiliar
{
public:
    explicit TTransacaoAuxiliar(TDBConnection &c) : fConn(c)
    {
        if (!fConn.inTransaction())
            fConn.startTransaction();
    }
    ~TTransacaoAuxiliar()
    {
        if (!fFeito && fConn.inTransaction())
        {
            try
            {
                fConn.rollback();
            }
            catch (const std::exception &)
            {
                // The connection is lost: nothing of the transaction remains to undo.
            }
        }
    }
    void commit()
    {
        fConn.commit();
        fFeito = true;
    }
    TTransacaoAuxiliar(const TTransacaoAuxiliar &) = delete;
    TTransacaoAuxiliar &operator=(const TTransacaoAuxiliar &) = delete;

private:
    TDBConnection &fConn;
    bool fFeito = false;
};
