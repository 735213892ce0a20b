// uDadosCadastro: what the register base window reads besides a register's own rows: the commented columns its
// "Campo:" filter offers and the condition on the column chosen there.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// A column the schema describes: its name, the first seven characters of its type as the catalogue writes it
// ("charact", "integer", "numeric", "date", "boolean", ...) and its comment, which the filter shows.
struct TCampoComentado
{
    QString coluna, tipo, descricao;
};

// A code column that names a row of another table: the filter matches that row's name.
struct TCampoReferencia
{
    QString coluna;     // id_cidade
    QString tabela;     // cidade
    QString colunaNome; // cid_nome
};

namespace DadosCadastro
{
// The commented columns of `tabela` but `excluidas`, by comment; empty when the catalogue cannot be read.
QVector<TCampoComentado> CamposComentados(TDBConnection &c, const QString &tabela, const QStringList &excluidas);

// The condition on the chosen column of the register's table (under `alias`) for the typed value, its value bound
// as :valor_campo; empty for a blank value or a date that is no date. A referencing column matches the named
// row's name anywhere without accents; text anywhere as typed; numbers, dates (dd/mm/yyyy, also typed without
// marks) and booleans ("S" for true) exactly; any other type compares its text. `dataMostrada` receives, for a date
// column, the date as the filter shows it (empty when it is no date).
QString CondicaoCampo(const QString &alias, const TCampoComentado &campo, const QString &valor,
                      const QVector<TCampoReferencia> &referencias, TDBParams &params,
                      std::optional<QString> *dataMostrada = nullptr);

// The search `sql` with the saved row `id` of the register's table (under `alias`) added with OR, so a row saved
// outside the filters stays listed; the same text when that row is already added. The id is the row's own
// number, never typed text.
QString ComLinhaGravada(const QString &sql, const QString &alias, qlonglong id);

// The name column of row `id` of a register's code table (through the auxiliary connection, a failure shown as
// fRetornaValor shows it); empty for no row.
QString NomeDoCodigo(const QString &tabela, const QString &colunaNome, int id);
// The id of a row of `tabela` whose `colunaNome` holds `texto` anywhere, accents and case aside.
std::optional<int> IdPeloNome(const QString &tabela, const QString &colunaNome, const QString &texto);
} // namespace DadosCadastro
