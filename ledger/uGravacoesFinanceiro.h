// uGravacoesFinanceiro: the writes of finance's tables that other folders make (the sale and its conference, the
// people register's credit): cards and cheques taken, receipts, the numbering of a sale's receivables and a credit
// received at the cashbox. Each runs on the caller's connection, inside the caller's transaction.
#pragma once

#include "core/data/DBConnection.h"
#include "base/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

// A cheque taken in payment. Fields left null are stored null.
struct TChequeRecebido
{
    QVariant idPessoaEndereco;
    QVariant emissao;
    bool emitidoHoje = false; // the server's date instead of `emissao`
    QVariant valor;
    QVariant vencimento;
    QVariant numero;
    QVariant agencia;
    QVariant banco;
    QVariant conta;
    QVariant titular;
    QVariant titularDocumento;
    QVariant terceiros;
};

// The new cheque's id.
int GravaChequeRecebido(TDBConnection &c, const TChequeRecebido &cheque);
// Corrects what the conference of a sale may change: value, due date, number, bank, branch, account, holder.
void CorrigeChequeRecebido(TDBConnection &c, int idCheque, const TChequeRecebido &cheque);
// A card receipt (authorisation, description, due date); its id.
QVariant GravaCartaoRecebido(TDBConnection &c, const QVariant &autorizacao, const QVariant &descricao,
                             const QVariant &vencimento);

// A receipt dated today with the series' number, or 0 as a placeholder that NumeraRecibo fills in later; its id.
int GravaRecibo(TDBConnection &c, int numero);
void NumeraRecibo(TDBConnection &c, int idRecibo, int numero);
// The receivables of sale document `documento` take its number: "<numero>/<installment>".
void NumeraReceberDocumento(TDBConnection &c, int documento, int numero);

// A credit ("haver") received in cash at a cashbox: its receipt, the settled receivable, the statement's credit
// entry and the settlement row.
struct THaverRecebido
{
    int idEmpresa = 0;
    int idPessoa = 0;
    int idContaBanco = 0;
    int idCaixa = 0;
    int regraContabil = 0;
    QDate data;
    Currency valor;
    QString observacao;
    int numeroRecibo = 0;
    int idUsuario = 0;
};
struct TIdsHaverRecebido
{
    int recibo = 0;
    int receber = 0;
    int extrato = 0;
    int aplicado = 0;
};
TIdsHaverRecebido GravaHaverRecebido(TDBConnection &c, const THaverRecebido &h);
