// uGravaDocumento: the writes of `documento` and `documento_produto` that the goods entry makes (sales, entries
// and stock documents share these tables; the stock documents' own are in uProdutoEstoque). Each runs on the
// caller's connection, inside the caller's transaction guard; failures raise EDatabaseError (a second entry of
// one supplier note: its unique violation on the entry key).
#pragma once

#include "base/Currency.h"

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
void GravaDocumentoEntrada(TDBConnection &c, const TDocumentoEntrada &d);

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
void GravaLinhaEntrada(TDBConnection &c, const TLinhaEntrada &l);

// Marks the document cancelled on the server's date with `motivo`, when it is not cancelled yet: false when it
// already was (another workstation cancelled it first), so that the caller reverses nothing.
bool CancelaDocumento(TDBConnection &c, qint64 idDocumento, const QString &motivo);

// The fiscal-books date of a document that has none: its issue date.
void DataSpedPelaEmissao(TDBConnection &c, qint64 idDocumento);
