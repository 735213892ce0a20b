// uDadosClassificacao: what the registers of brands, units of measure and product groups read: their searches,
// the test of a unique text and the references that block a delete. Each table's columns and references are a
// fixed list here; a name outside it raises std::invalid_argument, so no text from a screen reaches a statement.
#pragma once

#include "core/data/DBConnection.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <optional>

// The tables that classify a product.
enum class TTabelaClassificacao
{
    Marca,
    UnidadeMedida,
    GrupoProduto
};

// The search of the table, every column: the code when one was typed (a text that is no number matches no row),
// and each (column, text) typed, contained in the column, ignoring case and accents.
QString TextoBuscaClassificacao(TTabelaClassificacao t, const std::optional<int> &codigo,
                                const QVector<QPair<QString, QString>> &textos, TDBParams &params);
// Whether another row holds `texto` in `coluna`. For the row `idAtual` being changed, a text equal to the one it
// holds is no duplicate; empty `idAtual`: a new row. Raises on a failed query.
bool TextoDuplicado(TTabelaClassificacao t, const QString &coluna, const QString &texto,
                    const std::optional<int> &idAtual);
// Whether a row of `tabela` names the record `id` in `coluna`, one of the table's references. Raises on a failed
// query.
bool Referenciado(TTabelaClassificacao t, const QString &tabela, const QString &coluna, int id);
