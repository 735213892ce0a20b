// DBColunas: the one form of a column list. A folder's list is an .inc file of X-macros naming each table (its row
// type, its name, its parent) and then its columns in the table's order, closed by the table's end macro; the folder
// expands it into its row types, one member per column, and into a TTabelaColunas per table. Every INSERT of such a
// table is composed by ComponhaInsercao from that description: table and column names come only from the list,
// values are always bound parameters. A test of the folder compares the list with the installed schema.
//
// A list gives every macro it uses an empty meaning when the includer left it undefined and undefines them all at
// its end, so an expansion defines only the macros it needs: the routine of every table of a list defines the
// list's table macro as KIVO_COLUNAS_NA_LISTA.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>
#include <QStringList>

#include <list>
#include <span>
#include <vector>

// A table of a column list; `Coluna` is the folder's column (its `nome` and how it reaches the row's member).
template <class Coluna>
struct TTabelaColunas
{
    const char *nome;
    const char *pai;     // empty for a table without a parent
    const char *ligacao; // "id_" + pai, empty without a parent
    std::span<const Coluna> colunas;
};

// Adds column `c` after the columns of table `t`'s description, for every statement composed from it afterwards: a
// column of a program's own (a test's, say) that its database holds and the list does not. Done before any statement
// of the table is composed, never while another thread composes one.
template <class Coluna>
void AcrescentaColuna(const TTabelaColunas<Coluna> &t, const Coluna &c)
{
    // Every column list a description has pointed to stays alive: a span taken before may still be read.
    static std::list<std::vector<Coluna>> listas;
    std::vector<Coluna> &nova = listas.emplace_back(t.colunas.begin(), t.colunas.end());
    nova.push_back(c);
    // The descriptions are not const objects (KIVO_COLUNAS_DESCRICAO_FIM); only their readers see them as such.
    const_cast<TTabelaColunas<Coluna> &>(t).colunas = nova;
}

// The entry of a table in the routine of every table of a list: that routine defines the list's table macro as this.
#define KIVO_COLUNAS_NA_LISTA(T, ...) &T::Tabela(),

// The link column of a table of parent `pai` (a macro argument, possibly empty).
#define KIVO_COLUNAS_LIGACAO(pai) (sizeof(#pai) > 1 ? "id_" #pai : "")

// The expansions a folder's table and end macros are made of. A row type: KIVO_COLUNAS_LINHA opens struct T with
// its Tabela() (of the folder's table type D), the column macros give the members, KIVO_COLUNAS_LINHA_FIM closes
// it. A description: KIVO_COLUNAS_DESCRICAO opens the definition of T::Tabela() with `Linha` (the row type), the
// constants nomeTabela, nomePai and ligacao, and the array `colunas` of the folder's column type C, whose entries
// the column macros give; KIVO_COLUNAS_DESCRICAO_FIM closes it, the description made of its arguments (a
// description AcrescentaColuna may change).
#define KIVO_COLUNAS_LINHA(T, D)                                                                                       \
    struct T                                                                                                           \
    {                                                                                                                  \
        static const D &Tabela();
#define KIVO_COLUNAS_LINHA_FIM                                                                                         \
    }                                                                                                                  \
    ;
#define KIVO_COLUNAS_DESCRICAO(T, D, C, tabela, pai)                                                                   \
    const D &T::Tabela()                                                                                               \
    {                                                                                                                  \
        using Linha = T;                                                                                               \
        static constexpr const char *nomeTabela = #tabela;                                                             \
        static constexpr const char *nomePai = #pai;                                                                   \
        static constexpr const char *ligacao = KIVO_COLUNAS_LIGACAO(pai);                                              \
        static const C colunas[] = {
#define KIVO_COLUNAS_DESCRICAO_FIM(D, ...)                                                                             \
    }                                                                                                                  \
    ;                                                                                                                  \
    static D tabela{__VA_ARGS__};                                                                                      \
    return tabela;                                                                                                     \
    }

// The pieces of an INSERT of one or several rows: the columns named and each row's value texts under them.
struct TInsercao
{
    QStringList colunas;
    QList<QStringList> valores; // one per row, in the columns' order
    TDBParams parametros;

    // "INSERT INTO tabela (a, b) " with nothing after it (the caller's form: VALUES or SELECT).
    QString cabecalho(const QString &tabela) const;
    // "INSERT INTO tabela (a, b) VALUES (..), (..)".
    QString sql(const QString &tabela) const;
};

// Composes the INSERT of `linhas` rows of the columns `colunas`. `valor(coluna, k, parametro, p)` gives the text of
// row k's value for the column, binding in `p` what it uses under `parametro` (`prefixo` + the column's name, with
// "_" + k when there are several rows), or a null QString to leave the column out and so to its default; every row
// must leave out the same columns.
template <class Coluna, class Valor>
TInsercao ComponhaInsercao(std::span<const Coluna> colunas, std::size_t linhas, Valor &&valor,
                           const QString &prefixo = QString())
{
    TInsercao ins;
    ins.parametros.reserve(int(colunas.size() * linhas));
    for (std::size_t k = 0; k < linhas; ++k)
    {
        QStringList &valores = ins.valores.emplace_back();
        for (const Coluna &c : colunas)
        {
            const QLatin1String nome(c.nome);
            const QString parametro =
                linhas == 1 ? prefixo + nome : QStringLiteral("%1%2_%3").arg(prefixo, nome).arg(k);
            const QString texto = valor(c, k, parametro, ins.parametros);
            if (texto.isNull())
                continue;
            if (k == 0)
                ins.colunas << nome;
            valores << texto;
        }
        Q_ASSERT(valores.size() == ins.colunas.size());
    }
    return ins;
}
