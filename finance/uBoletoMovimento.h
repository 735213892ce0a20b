// uBoletoMovimento: the changes of a registered boleto that the next remittance sends to the bank (a new due date,
// a write-off of a title paid to the business directly) and the monthly batch of receivables with their boletos.
//
// A change runs in one transaction of the main connection and the batch in one of the auxiliary connection: whole
// or nothing. A refused rule is returned as the message to show; a server fault leaves as EDatabaseError and a
// boleto fault as EBoletoBancario, with nothing of the change or the batch kept.
#pragma once

#include "finance/unDmFinTitulos.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

// The movement and instruction codes of a boleto change: the last two digits of their lookup items (tables 14 and
// 15 hold 14000 + movement and 15000 + instruction).
constexpr int MOV_ALTERACAO = 5;
constexpr int INS_ALTERA_VENCIMENTO = 19;
constexpr int INS_BAIXAR = 23;
constexpr int CodigoMovimento(int idItem)
{
    return idItem % 100;
}

// The registered boletos that may be changed: those of open or partly paid receivables, sent in a remittance, whose
// first live settlement (if any) is not a renegotiation; `filtro` narrows them as the receivables list's does.
QString SqlBoletosAlteraveis(const TFiltroTitulos &filtro);
TDBParams ParametrosBoletosAlteraveis(const TFiltroTitulos &filtro);

// A new due date: a copy of the receivable's boleto with the same nosso número, movement 5 and instruction 19, not
// marked for remittance, becomes the receivable's boleto; the old one is marked changed.
TRecusaFinanceiro AlteraVencimentoBoleto(int idReceber, const QDate &vencimento);

// A write-off (movement 5, instruction 23) of the receivable's boleto, whose open capital is settled in cash in the
// first open cashbox of the receivable's company that the logged-in user may use.
TRecusaFinanceiro BaixaBoleto(int idReceber);
extern const char *const MSG_SEM_CAIXA_BAIXA;

// One ticked customer of the monthly batch.
struct TClienteLote
{
    int idPessoa = 0;
    int idEndereco = 0;     // 0: none
    QVariant diaVencimento; // null: not registered
    Currency valor;         // the monthly value
};

// The customers the monthly batch may bill, not blocked, one row per address (a customer with two addresses is billed
// once for each one ticked): marca, id, cnpj, id_endereco, pes_nome, pes_fantasia, pes_dia_vencimento, pes_valor.
QString SqlClientesLote();

// The monthly batch: one on-account receivable per customer of company `idEmpresa` for the reference month
// "MM/YYYY", due on the customer's day of that month, numbered by the reference text; with `gerarBoletos`, each
// receivable whose payer data are complete gets its boleto (the account asked by Gerar_Boleto) and its nosso número.
// `aviso` receives the progress texts. Refused, with nothing kept, for a customer without due day; a day the month
// has not raises.
TRecusaFinanceiro GeraBoletosMensais(int idEmpresa, const QString &referencia, const QVector<TClienteLote> &clientes,
                                     bool gerarBoletos, const std::function<void(const QString &)> &aviso = {});
