// uDadosReceituario: what the prescription registers read and write: the searches of agronomists, ART blocks and
// templates (the typed text a bound value), and a template's product links.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <optional>
#include <utility>

// The searches of the three registers, every column of their table: the rows whose name, code or crop contains
// the typed text, ignoring case; a blank text takes every row. The values go to `params`.
QString TextoBuscaAgronomos(const QString &nome, TDBParams &params);
QString TextoBuscaArts(const QString &codigo, TDBParams &params);
QString TextoBuscaReceitas(const QString &cultura, TDBParams &params);

// A product as the template's grids show it.
struct TProdutoReceita
{
    int id = 0;
    QString codigo, descricao;
};
// The products linked to the template, or those not linked, by description.
QVector<TProdutoReceita> ProdutosDaReceita(int idReceita, bool vinculados);
// The columns of a template that its register writes, in the order of its fields.
QStringList ColunasReceita();
// Writes a template in a transaction of the auxiliary connection: the row `id` when above 0, else a new row with a
// new id; every column of ColunasReceita() from `valores` (text; a missing one empty), the recommendation and the
// volume empty. Returns the row's id; raises on a failure, with nothing written.
int GravaReceita(int id, const QVariantMap &valores);
// Links a product to a saved template, and removes every link of a product to a template, each in a transaction of
// the auxiliary connection (joining a caller's); raise on a failure, with nothing changed.
void VinculaProdutoReceita(int idReceita, int idProduto);
void DesvinculaProdutoReceita(int idReceita, int idProduto);

// The ART numbers a prescription takes, on the caller's connection and inside its transaction.
// The next number of the first active block of an agronomist that has numbers left (lowest id first), written as
// the block's current number; the block's row stays locked until the caller's transaction ends, so two
// workstations never share a number. (block id, number); nullopt when no block has numbers left.
std::optional<std::pair<int, int>> TomaNumeroArt(TDBConnection &c);
// Gives the number back after a print that failed, unless a later number of the block was taken meanwhile.
void DevolveNumeroArt(TDBConnection &c, int idArt, int numero);
