// uDadosDocumento: a document's attendants (`documento_atendimento`), instalments (`documento_parcela`) and
// transport (`documento_transporte`) as the document's rows, which the document's writer writes.
#pragma once

#include "base/Currency.h"
#include "core/catalogues/uCodigos.h"
#include "products/uDocumento.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDBConnection;

// The instalment type of a document's freight (the document's own: kTipoParcelaDocumento).
constexpr int TI_TIPO_PARCELA_FRETE = kTipoParcelaFrete;

// The buyer (attendance type kTipoAtendimentoVendedor) of document `idDocumento` (0: the writer's document).
TRegAtendimento RegistroAtendente(qint64 idDocumento, const QVariant &idPessoa);

struct TParcelaDocumento
{
    qint64 idDocumento = 0;
    int tipoParcela = kTipoParcelaDocumento; // or TI_TIPO_PARCELA_FRETE
    int idTipoPagamento = 0;
    Currency valor; // written at two decimals
    QDate vencimento;
    int sequencia = 1;
};
TRegParcela RegistroParcela(const TParcelaDocumento &p);

struct TTransporteDocumento
{
    qint64 idDocumento = 0;
    QVariant idPessoaEndereco; // the carrier's address
    QDate emissao;             // invalid: NULL
    QString chave, cfop, cst;  // written as given
};
TRegTransporte RegistroTransporte(const TTransporteDocumento &t);
