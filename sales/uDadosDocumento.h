// uDadosDocumento: the writes of a document's attendants (`documento_atendimento`), instalments
// (`documento_parcela`) and transport (`documento_transporte`) that the goods entry makes beside the sale. Each
// runs on the caller's connection, inside the caller's transaction guard, with its id from NovoId; failures raise
// EDatabaseError.
#pragma once

#include "base/Currency.h"
#include "sales/uVenda.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDBConnection;

// The instalment type of a document's freight (the document's own: TI_TIPO_PARCELA_DOCUMENTO).
constexpr int TI_TIPO_PARCELA_FRETE = 11002;

// The buyer (attendance type TI_TIPO_ATENDIMENTO_VENDEDOR) of document `idDocumento`; returns the row's id.
int GravaAtendenteDocumento(TDBConnection &c, qint64 idDocumento, const QVariant &idPessoa);

struct TParcelaDocumento
{
    qint64 idDocumento = 0;
    int tipoParcela = TI_TIPO_PARCELA_DOCUMENTO; // or TI_TIPO_PARCELA_FRETE
    int idTipoPagamento = 0;
    Currency valor; // written at two decimals
    QDate vencimento;
    int sequencia = 1;
};
int GravaParcelaDocumento(TDBConnection &c, const TParcelaDocumento &p);

struct TTransporteDocumento
{
    qint64 idDocumento = 0;
    QVariant idPessoaEndereco; // the carrier's address
    QDate emissao;             // invalid: NULL
    QString chave, cfop, cst;  // written as given
};
int GravaTransporteDocumento(TDBConnection &c, const TTransporteDocumento &t);
