// uLinhasFinanceiro: the one INSERT of a statement row (extrato) and of a receivable (receber), each composed from
// its table's column list (uLinhasFinanceiroColunas.inc); every new row of the two tables, of finance's windows or of
// another folder's transaction, is written here, on the caller's connection and inside its transaction.
#pragma once

#include "core/data/DBColunas.h"
#include "core/data/DBConnection.h"

#include <QVariant>

// The row types, one QVariant member per column the INSERT writes (see the list for what a null member stores).
struct TColunaFinanceiro;
using TTabelaFinanceiro = TTabelaColunas<TColunaFinanceiro>;
#define KIVO_FIN_TABELA(T, tabela) KIVO_COLUNAS_LINHA(T, TTabelaFinanceiro)
#define KIVO_FIN_COLUNA(T, membro, coluna, naFalta) QVariant membro;
#define KIVO_FIN_FIM(T) KIVO_COLUNAS_LINHA_FIM
#include "ledger/uLinhasFinanceiroColunas.inc"

// A column of the list: its row's member (none for a column the INSERT leaves out) and, for a member left null,
// what the server puts in its place.
struct TColunaFinanceiro
{
    const char *nome;
    const QVariant &(*membro)(const void *linha);
    const char *naFalta;
};

// Both tables of the list.
std::span<const TTabelaFinanceiro *const> TabelasFinanceiro();

// The new row's id.
int InsereExtrato(TDBConnection &c, const TLinhaExtrato &l);

// Holds cashbox `idCaixa` against its closing until the caller's transaction ends (a closing under way is waited
// for); whether it is closed, or is no cashbox, once held. Money goes into an open cashbox only.
bool CaixaFechado(TDBConnection &c, const QVariant &idCaixa);
extern const char *const MSG_CAIXA_FECHADO_LANCAMENTO;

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
