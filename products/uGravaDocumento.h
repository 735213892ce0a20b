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

// An entry's document, issued and moved at the server's second, conferred and not cancelled.
struct TDocumentoEntrada
{
    qint64 id = 0; // taken by the caller with NovoId
    int idEmpresa = 0, idOperacao = 0, idCaixa = 0;
    qint64 idPessoaEndereco = 0, numero = 0;
    Currency subtotal, desconto, total;
    QString observacao; // the first 200 characters are written
    bool calculaCusto = true, reajustaVenda = false;
    QDate lancamentoSped; // invalid: NULL
    QString chaveEntrada; // empty: NULL
};
// The entry's header as the document's row.
TRegDocumento CabecalhoEntrada(const TDocumentoEntrada &d);

// A line of an entry's document; the gross unit value is a decimal text (it keeps more places than a Currency).
struct TLinhaEntrada
{
    qint64 id = 0; // taken by the caller with NovoId
    qint64 idDocumento = 0;
    int idProduto = 0, idLote = 0;
    double quantidade = 0;
    Currency custoUnitario, desconto, valorTotal;
    QString valorUnitarioBruto;
    bool compoeTotal = true;
};
// The entry's line as the document's row (an id or document of 0 left to the writer).
TRegProduto RegistroLinhaEntrada(const TLinhaEntrada &l);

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
