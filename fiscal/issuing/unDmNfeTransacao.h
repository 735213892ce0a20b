// unDmNfeTransacao: the transaction guard of the issuing module's writes on the auxiliary connection.
#pragma once

#include "core/data/DBConnection.h"

// Left for the MDF-e module until it takes core/data's TDBTransaction: a transaction is started when none is
// open, and the one open is committed at the end whoever started it; a failure rolls it back before the error
// goes on.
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
        if (Unica() != &fConn)
            fConn.commit();
        fFeito = true;
    }
    TTransacaoAuxiliar(const TTransacaoAuxiliar &) = delete;
    TTransacaoAuxiliar &operator=(const TTransacaoAuxiliar &) = delete;

    // The connection whose guards leave their commit to an enclosing single write (TGravacaoUnica).
    static TDBConnection *&Unica()
    {
        thread_local TDBConnection *c = nullptr;
        return c;
    }

private:
    TDBConnection &fConn;
    bool fFeito = false;
};

// Several writes stored whole or not at all: the guards opened inside it on the same connection commit nothing,
// its own commit commits them together, and a failure or a stop before it leaves none of them.
class TGravacaoUnica
{
public:
    explicit TGravacaoUnica(TDBConnection &c) : fConn(c), fAnterior(TTransacaoAuxiliar::Unica())
    {
        if (!fConn.inTransaction())
            fConn.startTransaction();
        TTransacaoAuxiliar::Unica() = &fConn;
    }
    ~TGravacaoUnica()
    {
        TTransacaoAuxiliar::Unica() = fAnterior;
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
        TTransacaoAuxiliar::Unica() = fAnterior;
        if (fAnterior != &fConn)
            fConn.commit();
        fFeito = true;
    }
    TGravacaoUnica(const TGravacaoUnica &) = delete;
    TGravacaoUnica &operator=(const TGravacaoUnica &) = delete;

private:
    TDBConnection &fConn;
    TDBConnection *fAnterior;
    bool fFeito = false;
};
