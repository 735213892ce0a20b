// uGravaDocumento: the writes of `documento` and `documento_produto` that the sales and the goods entry make
// (sales, entries and stock documents share these tables; the stock documents' own are in uProdutoEstoque). Each
// runs on the caller's connection, inside the caller's transaction guard; new rows take their id from NovoId.
// Failures raise EDatabaseError (a second entry of one supplier note: its unique violation on the entry key).
#pragma once

#include "base/Currency.h"
#include "products/uDocumento.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDBConnection;

// The fiscal-books date of a document that has none: its issue date.
void DataSpedPelaEmissao(TDBConnection &c, qint64 idDocumento);

// ---- sales -----------------------------------------------------------------------------------------------------

// A new quantity of a line; its total follows at two decimals of quantity x gross unit value.
void AlteraQuantidadeLinha(TDBConnection &c, int idLinha, double quantidade);
// Removes line `idLinha` when it belongs to `idDocumento`.
void ExcluiLinhaDocumento(TDBConnection &c, int idLinha, int idDocumento);

// A table's open order: number `numero` of the company's series, no customer address but 1, nothing billed.
int GravaDocumentoComanda(TDBConnection &c, int idEmpresa, int idOperacao, int numero, const QVariant &idMesa);

// The number and series a document takes when its sale is committed.
void NumeraDocumento(TDBConnection &c, int idDocumento, int numero, int serie);
// The conference of a document by cashbox period `idCaixa`, and its undoing.
void ConfereDocumento(TDBConnection &c, int idDocumento, int idCaixa);
void DesfazConferenciaDocumento(TDBConnection &c, int idDocumento);
// The fiscal document a sale waited for was made.
void NotaPendenteFeita(TDBConnection &c, int idDocumento);
