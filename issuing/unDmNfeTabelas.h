// unDmNfeTabelas: the row types of the relational mirror of the NF-e and the reading and writing of a whole
// document, all expanded from the one column list unDmNfeColunas.inc.
//
// Representation: one struct per table with one member per column, of the kind's C++ type:
//   Inteiro std::optional<int>, Grande std::optional<qint64>, Numero std::optional<TDecimal> (exact to ten
//   decimals, the widest scale of the mirror: read from the server's text and bound as its own text, so no amount
//   passes through a double), Logico std::optional<bool>: nullopt is SQL NULL;
//   Texto QString, Data QDate, DataHora QDateTime, Hora QTime, Bytes QByteArray: a null (not merely empty) value
//   is SQL NULL.
// Each row type has Tabela(), the description of its table in the shared form of the column lists
// (core/data/DBColunas.h: name, parent, link column, columns with a reader and a writer of the member as a QVariant),
// from which every statement is composed: table and column names come only from the column list, values are always
// bound parameters.
//
// A document (TDocumentoNfe) holds one vector of rows per table of the tree; rows refer to their parent by its
// id in the link column. GravaDocumentoNfe writes every row of it in one transaction; LeDocumentoNfe reads back
// the whole tree of one nfe.id. Database failures raise EDatabaseError (the transaction is then rolled back).
#pragma once

#include "base/Decimal.h"
#include "core/data/DBColunas.h"
#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>
#include <vector>

using TNfeInteiro = std::optional<int>;
using TNfeGrande = std::optional<qint64>;
using TNfeNumero = std::optional<TDecimal>;
using TNfeLogico = std::optional<bool>;
using TNfeTexto = QString;
using TNfeData = QDate;
using TNfeDataHora = QDateTime;
using TNfeHora = QTime;
using TNfeBytes = QByteArray;

enum class TTipoColunaNfe
{
    Inteiro,
    Grande,
    Numero,
    Texto,
    Data,
    DataHora,
    Hora,
    Logico,
    Bytes
};

struct TColunaNfe
{
    const char *nome;
    TTipoColunaNfe tipo;
    QVariant (*le)(const void *linha);                 // the member as a QVariant (null for SQL NULL)
    void (*grava)(void *linha, const QVariant &valor); // the member from a value read from the database
};

// A table of the mirror in the shared form of a column list, with whether it is part of the tree written and read
// with the document.
struct TTabelaNfe : TTabelaColunas<TColunaNfe>
{
    bool documento;
};

#define KIVO_NFE_TABELA(T, tabela, pai, doc)                                                                           \
    KIVO_COLUNAS_LINHA(T, TTabelaNfe)                                                                                  \
    static constexpr bool documento = doc;
#define KIVO_NFE_COLUNA(T, coluna, tipo) TNfe##tipo coluna{};
#define KIVO_NFE_FIM(T) KIVO_COLUNAS_LINHA_FIM
#include "issuing/unDmNfeColunas.inc"

// Every table of the column list in its order (parents before children).
std::span<const TTabelaNfe *const> TabelasNfe();

#define KIVO_NFE_MEMBRO_1(T, tabela) std::vector<T> tabela;
#define KIVO_NFE_MEMBRO_0(T, tabela)
#define KIVO_NFE_TABELA(T, tabela, pai, doc) KIVO_NFE_MEMBRO_##doc(T, tabela)
struct TDocumentoNfe
{
#include "issuing/unDmNfeColunas.inc"
};
#undef KIVO_NFE_MEMBRO_0
#undef KIVO_NFE_MEMBRO_1

// NovoId for the mirror table of a row type.
template <class T>
int NovoIdNfe(TDBConnection &conexao)
{
    return NovoId(conexao, QLatin1String(T::Tabela().nome));
}

// One row: INSERT of every column (an empty id is given by the table's trigger and read back) and UPDATE of every
// column by id. `linha` must be of the table's row type.
void InsereLinhaNfe(TDBConnection &conexao, const TTabelaNfe &tabela, void *linha);
void AtualizaLinhaNfe(TDBConnection &conexao, const TTabelaNfe &tabela, const void *linha);
template <class T>
void InsereLinhaNfe(TDBConnection &conexao, T &linha)
{
    InsereLinhaNfe(conexao, T::Tabela(), &linha);
}
// The rows of one table: when each has its id, in one INSERT of several rows; else row by row.
void InsereLinhasNfe(TDBConnection &conexao, const TTabelaNfe &tabela, const std::vector<void *> &linhas);
template <class T>
void InsereLinhasNfe(TDBConnection &conexao, std::vector<T> &linhas)
{
    std::vector<void *> l;
    l.reserve(linhas.size());
    for (T &linha : linhas)
        l.push_back(&linha);
    InsereLinhasNfe(conexao, T::Tabela(), l);
}
template <class T>
void AtualizaLinhaNfe(TDBConnection &conexao, const T &linha)
{
    AtualizaLinhaNfe(conexao, T::Tabela(), &linha);
}

// The rows of a table of the tree that belong to document `idNfe`, by id; for nfe itself its one row.
void LeLinhasNfe(TDBConnection &conexao, const TTabelaNfe &tabela, int idNfe,
                 const std::function<void(const TDBResult &, int)> &linha);
// The rows of a result of the table's columns, in their order.
template <class T>
std::vector<T> LinhasNfe(const TDBResult &r)
{
    std::vector<T> linhas;
    const TTabelaNfe &t = T::Tabela();
    for (int i = 0; i < r.rows.size(); ++i)
    {
        T &l = linhas.emplace_back();
        for (std::size_t c = 0; c < t.colunas.size(); ++c)
            t.colunas[c].grava(&l, r.rows[i][int(c)]);
    }
    return linhas;
}
template <class T>
std::vector<T> LeLinhasNfe(TDBConnection &conexao, int idNfe)
{
    std::vector<T> linhas;
    const TTabelaNfe &t = T::Tabela();
    LeLinhasNfe(conexao, t, idNfe, [&](const TDBResult &r, int i) {
        T &l = linhas.emplace_back();
        for (std::size_t c = 0; c < t.colunas.size(); ++c)
            t.colunas[c].grava(&l, r.rows[i][int(c)]);
    });
    return linhas;
}

// Writes every row of the document, parents first, in one transaction on `conexao` (joining the caller's when
// one is open). Ids left empty are taken from the sequences; the links must already name the parents' ids, so a
// builder takes the parents' ids with NovoIdNfe before it fills their children.
void GravaDocumentoNfe(TDBConnection &conexao, TDocumentoNfe &documento);
// The whole tree of nfe.id `idNfe`; nullopt when there is no such document.
std::optional<TDocumentoNfe> LeDocumentoNfe(TDBConnection &conexao, int idNfe);
