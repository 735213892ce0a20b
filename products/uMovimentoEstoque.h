// uMovimentoEstoque: the writes of `produto_movimento`, the stock moves of every document (sales, entries, orders,
// returns and the stock documents). Each runs on the caller's connection, inside the caller's transaction guard.
// Failures raise EDatabaseError.
#pragma once

#include <QString>
#include <QVector>
#include <QVariant>

class TDBConnection;

// The quantity of the moves of a document line that are not reversals.
void AlteraQuantidadeMovimentos(TDBConnection &c, int idDocumentoProduto, double quantidade);

// Removes the moves of line `idDocumentoProduto` when the line belongs to `idDocumento` (nothing otherwise).
void ExcluiMovimentosDaLinha(TDBConnection &c, int idDocumentoProduto, int idDocumento);

// A fiscal move of a document to link, with its product and quantity.
struct TMovimentoNfe
{
    QVariant idMovimento, idProduto, quantidade;
};
// Links each move, in their order, to the first NF-e product line of document `idDocumento`'s NF-e with its
// product and quantity (taxable or commercial) that no move stands for yet; a move without one stays unlinked.
// One round trip for them all.
void LigaMovimentosNfe(TDBConnection &c, qint64 idDocumento, const QVector<TMovimentoNfe> &movimentos);

// Unlinks the fiscal moves of document `idDocumento` from the NF-e lines, when its operation is one of
// `operacaoA` / `operacaoB` (the document's NF-e is to be read again).
void DesligaMovimentosNfe(TDBConnection &c, int idDocumento, int operacaoA, int operacaoB);
