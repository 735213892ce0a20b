// uLinhasFinanceiro: the one INSERT of a statement row (extrato) and of a receivable (receber), each composed from
// its table's column list below; every new row of the two tables, of finance's windows or of another folder's
// transaction, is written here, on the caller's connection and inside its transaction.
#pragma once

#include "core/data/DBConnection.h"

#include <QVariant>

// A statement row. A null member is stored NULL, but for the three that the server fills in.
struct TLinhaExtrato
{
    QVariant id;           // null: the next of the table's sequence
    QVariant idContaBanco; // null: the account of the cashbox `idCaixa`
    QVariant idTipoPagamento;
    QVariant idCaixa;
    QVariant idExtratoExclusao;
    QVariant idExtratoAnterior;
    QVariant idRecibo;
    QVariant idPessoa;
    QVariant idCheque;
    QVariant idCartao;
    QVariant tipoMovimento; // "C" credit, "D" debit
    QVariant emissao;       // null: the server's date
    QVariant valor;
    QVariant conciliado;
};
// The new row's id.
int InsereExtrato(TDBConnection &c, const TLinhaExtrato &l);

// Holds cashbox `idCaixa` against its closing until the caller's transaction ends (a closing under way is waited
// for); whether it is closed, or is no cashbox, once held. Money goes into an open cashbox only.
bool CaixaFechado(TDBConnection &c, const QVariant &idCaixa);
extern const char *const MSG_CAIXA_FECHADO_LANCAMENTO;

// A receivable. A null member is stored NULL, but for the two that the server fills in.
struct TLinhaReceber
{
    QVariant id; // null: the next of the table's sequence
    QVariant idEmpresa;
    QVariant idPessoa;
    QVariant idRegraContabil;
    QVariant idTipoPagamento;
    QVariant idPessoaEndereco;
    QVariant numero;
    QVariant emissao; // null: the server's date
    QVariant valor;
    QVariant vencimento;
    QVariant observacao;
    QVariant seqParcela;
    QVariant inativo; // null: false
};
// The new row's id.
int InsereReceber(TDBConnection &c, const TLinhaReceber &l);

// The changes of a row already written, each named by what it changes.
// The transfer chain: `de` was moved on to row `para`.
void EncadeiaExtrato(TDBConnection &c, int de, int para);
// The reconciliation date of a row; a null date takes it back.
void ConciliaExtrato(TDBConnection &c, int idExtrato, const QVariant &data);
// The row takes the person of the title `idTitulo` of `tabelaTitulo` ("receber" or "pagar") it settles.
void PessoaDoTituloNoExtrato(TDBConnection &c, int idExtrato, const QString &tabelaTitulo, int idTitulo);
// The receivable's boleto, and with a new due date when the boleto moved it.
void BoletoDoReceber(TDBConnection &c, int idReceber, const QVariant &idBoleto);
void VencimentoEBoletoDoReceber(TDBConnection &c, int idReceber, const QVariant &vencimento, const QVariant &idBoleto);
// The address the receivable's boleto is sent to.
void EnderecoDoReceber(TDBConnection &c, int idReceber, const QVariant &idPessoaEndereco);
