// uSpedCursor: a server cursor read a page at a time, for the SPED runs' document lists. It lives inside the
// transaction the run holds open and is closed when it goes.
#pragma once

#include "core/data/DBConnection.h"

#include <unordered_map>

class TCursorSped
{
public:
    TCursorSped(TDBConnection &conn, const QString &nome, const QString &sql, const TDBParams &params,
                int pagina = 500);
    ~TCursorSped();
    TCursorSped(const TCursorSped &) = delete;
    TCursorSped &operator=(const TCursorSped &) = delete;

    // False once every row was read. Columns are named by literals: their places are kept by address.
    bool Atual();
    void Proximo() { ++fPos; }
    QVariant Valor(const char *coluna) const;
    int Inteiro(const char *coluna) const { return Valor(coluna).toInt(); }

private:
    TDBConnection &fConn;
    QString fNome;
    int fPagina;
    TDBResult fLinhas;
    int fPos = 0;
    bool fFim = false;
    mutable std::unordered_map<const char *, int> fColunas;
};
