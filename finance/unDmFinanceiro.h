// unDmFinanceiro: the data module of the cash side of finance (global dmFinanceiro): cashbox opening, reopening
// and closing, the movement lists and balances of a cashbox, the totals of open cashboxes, manual entries,
// transfers, the statement's reconciliation and deletion, the daily statement and the cheque query.
//
// Every operation that writes runs in one TDBTransaction on the auxiliary connection (connected with the main
// connection's database and user when it is not): it commits whole or leaves nothing, and a server fault leaves
// as EDatabaseError with the server's SQLSTATE and text. A refusal of a rule is not an exception: the operation
// returns the message to show (empty when accepted) and writes nothing. Amounts are Currency, rounded half away from
// zero to cents before they are bound; sums come back from the server as exact numerics.
//
// Statement rows that count in a cashbox's balance are those of payment types 1 cash, 3 credit card, 4 debit card
// and 5 cheque. A reversal row (id_extrato_exclusao set) never counts itself; the row it reverses counts 0 when
// both lie in one cashbox, and when the reversal lies in a later cashbox the row counts in full in its own and
// negated in the later one.
#pragma once

#include "core/catalogues/uCodigos.h"
#include "core/data/DBConnection.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <optional>

class TDBQuery;

struct TRecusaFinanceiro
{
    QString mensagem;
    // The titles or the cashbox changed since they were read (paid by another user, the cashbox closed): what was
    // typed for them cannot be saved as it is.
    bool desatualizado = false;
    bool recusado() const { return !mensagem.isEmpty(); }
};

// One line of the balance per payment type of a cashbox.
struct TSaldoPagamento
{
    int idTipoPagamento = 0;
    QString tipo;
    Currency entradas;
    Currency saidas;
};

struct TTotaisCaixa
{
    Currency saldoInicial;
    Currency entradas;
    Currency saidas;
    Currency saldoFinal() const;
};

// The compact closing summary of one cashbox.
struct TResumoFechamento
{
    Currency saldoInicial;
    Currency entDinheiro, entCredito, entDebito, entCheque, entOutros;
    Currency saiDinheiro, saiCheque, saiOutros;
    Currency totalEntradas() const;
    Currency totalSaidas() const;
    Currency saldoDinheiro() const { return entDinheiro - saiDinheiro; }
    Currency saldoFinal() const;
};

struct TAberturaCaixa
{
    int idUsuario = 0;
    int idContaBanco = 0;
    QDate abertura;
    Currency saldoInicial;
    QString observacao;
};

// A manual entry: a withdrawal ("1. Débito") or a supplement ("2. Crédito") of an open cashbox.
struct TLancamentoAvulso
{
    enum TMovimento
    {
        lmDebito,
        lmCredito
    };
    enum TQuitacao
    {
        tqDinheiro = kPagamentoDinheiro,
        tqCartaoCredito = kPagamentoCartaoCredito,
        tqCartaoDebito = kPagamentoCartaoDebito,
        tqCheque = kPagamentoCheque
    };
    TMovimento movimento = lmDebito;
    TQuitacao quitacao = tqDinheiro;
    Currency valor;
    int idPessoa = 0;
    int idCaixa = 0;
    QString observacao;
    QDate data;
    QDate vencimento; // cheque or card
    QString numero;   // cheque number or card authorisation
};

struct TTransferencia
{
    int idCaixaOrigem = 0;
    int idCaixaDestino = 0;
    QDate lancamento;
    Currency dinheiro;
    QVector<int> itens; // statement rows of the cheques and card receipts to move, in list order
};

// Filters of the cheque query; an empty date is not applied.
// One account of the chart of accounts (`plano_conta`); `codigo` holds digits only, without separators.
struct TContaPlano
{
    int id = 0; // 0: a new account
    int idEmpresa = 0;
    int idPai = 0; // 0: a top-level account
    int grau = 1;
    QString codigo;
    QString descricao;
    bool ativo = true;
};

// The per-company mask of the chart ("X.X.X.XX.XXX"): one run of X per level, its length the level's digits.
struct TMascaraPlano
{
    QVector<int> digitos; // per level, from level 1
    explicit TMascaraPlano(const QString &mascara);
    // Digits of a level; a level deeper than the mask has the last level's.
    int digitosDoGrau(int grau) const;
    // The mask with every X as 9, the edit mask of a code.
    static QString comNoves(const QString &mascara);
};

// One boleto setting of an account (`conta_banco_boleto`); each boleto copies these values when it is created.
struct TContaBancoBoleto
{
    int id = 0; // 0: a new setting
    int idContaBanco = 0;
    QString descricao, cedente, cedenteDigito, agencia, agenciaDigito, conta, contaDigito, carteira, modalidade,
        convenio, localPagamento, instrucao1, instrucao2, instrucao3, instrucao4;
    double multa = 0, juros = 0; // percent
    int diasProtesto = 0;
    bool geraRemessa = false;
    QString bancoNumero;
    QString layout;       // a member name of TZOVaLayoutRemessa ("c240", "c400")
    QString tipoCobranca; // a member name of TZOVaTipoCobranca ("cobBradesco", ...)
    qint64 numeroBoleto = 0, numeroRemessa = 0;
    QString tipoCarteira;    // "Com Registro", "Sem Registro"
    QString layoutImpressao; // "Carne", "Fatura", "Padrao"
    QString codigoTransmissao;
};

// The option lists of a boleto setting, sorted as the window shows them.
QStringList OpcoesLayoutRemessa();
QStringList OpcoesTipoCobranca();
// What the user reads for a stored layout or bank kind ("CNAB 240", "Bradesco"); an unknown name as it stands.
QString LegendaLayoutRemessa(const QString &nome);
QString LegendaTipoCobranca(const QString &nome);
// The TZOVaTipoCobranca member a setting names, as an int; -1 for a name no member has.
int TipoCobrancaDoNome(const QString &nome);
QStringList OpcoesTipoCarteira();
QStringList OpcoesLayoutImpressao();

// The number of active companies: with only one the windows preset it.
int EmpresasAtivas();
// The name of company `idEmpresa`; empty for no such company.
QString NomeEmpresa(int idEmpresa);
// The logged-in user's default company (id, emp_nome); no row without one.
TDBResult EmpresaPadraoDoUsuario();
// Every payment type (id, tip_pag_descricao), by id.
TDBResult TiposDePagamento();
// The open cashboxes of company `idEmpresa`'s accounts linked to the connected database user, the user's default
// account first (id, descricao " Nº: " number " - / CONTA: " agency " - " account " - " holder, " (PADRÃO)").
TDBResult CaixasAbertasDaEmpresa(int idEmpresa);
// The companies linked to the logged-in user (id, emp_nome), by name.
TDBResult EmpresasDoUsuario();
// The active companies (id, emp_nome) the logged-in user may work with, every one when `todas`, by id.
TDBResult EmpresasAtivasDoUsuario(bool todas);
// The chart of accounts of company `idEmpresa` (id, id_plano_conta 0 for a top-level account, pla_con_grau,
// pla_con_codigo, pla_con_descricao, pla_con_ativo), by code.
TDBResult ContasPlano(int idEmpresa);

// The cashbox list: `abertos` and `fechados` both or neither ticked list both; an invalid date is not applied.
struct TFiltroCaixas
{
    int idEmpresa = 0;
    int idContaBanco = 0; // 0: every account
    QDate abertura;
    bool abertos = true, fechados = false;
};

// The statement list: both reconciliation boxes or neither list every row.
struct TFiltroExtrato
{
    int idConta = 0, idPessoa = 0;
    QDate de, ate;
    bool naoConciliado = true, conciliado = true;
    bool renegociado = false;
};

struct TFiltroCheque
{
    QDate emissaoDe, emissaoAte, vencimentoDe, vencimentoAte;
    bool conciliado = false;
};

class TdmFinanceiro : public QObject
{
    Q_OBJECT
public:
    explicit TdmFinanceiro(QObject *parent = nullptr);
    ~TdmFinanceiro() override;

    // ---- cashboxes -------------------------------------------------------------------------------------------
    // The initial balance a continuous account imposes: the final balance of its closed cashbox of highest id
    // (0 without one); nothing for an account whose balance is typed.
    std::optional<Currency> SaldoContinuo(int idContaBanco);
    // Opens a cashbox numbered in the account's company; the number and the one-open-per-account test run under a
    // lock of the company row in the same transaction. A continuous account takes SaldoContinuo, not the typed one.
    TRecusaFinanceiro AbreCaixa(const TAberturaCaixa &abertura, int *idCaixa = nullptr);
    // Reopens a closed cashbox whose account has no other open one.
    TRecusaFinanceiro ReabreCaixa(int idCaixa);
    // Sale documents not conferred that were emitted since the cashbox opened (any company and cashbox).
    int DocumentosNaoConferidos(int idCaixa);
    // Closes an open cashbox with the server's date and initial + entries - exits as its final balance; tells
    // caixaFechado.
    TRecusaFinanceiro FechaCaixa(int idCaixa, bool verificaDocumentos = true);

    // The cashboxes of a company (only of the user's accounts for a non-master user), latest opening first:
    // the cashbox row with marca, usr_nome, emp_nome and conta.
    static QString SqlCaixas(const TFiltroCaixas &f);
    TDBParams ParametrosCaixas(const TFiltroCaixas &f);
    TDBResult Caixas(const TFiltroCaixas &f);
    void AbreCaixas(TDBQuery *query, const TFiltroCaixas &f);
    // The operators a cashbox may be opened for (id, usr_login) and the accounts of operator `login` in company
    // `idEmpresa` (id, conta, caixa_padrao "PADRÃO" for his default, non-default ones first).
    TDBResult Operadores();
    TDBResult ContasDoOperador(int idEmpresa, const QString &login);
    // The first company, by id, the user may work with (any for a master user); false when none.
    bool PrimeiraEmpresa(int &id, QString &nome);

    // ---- what a cashbox holds --------------------------------------------------------------------------------
    // Entries and exits per payment type (id_tipo_pagamento, tip_pag_descricao, entradas, saidas) of cashbox :id.
    static QString SqlSomatoria();
    QVector<TSaldoPagamento> Somatoria(int idCaixa);
    TTotaisCaixa Totais(int idCaixa);
    TResumoFechamento ResumoFechamento(int idCaixa);
    // The seven lists of the detail window, each with the cashbox as parameter :id.
    enum TListaCaixa
    {
        lcAVista,      // sale payments settled at once
        lcPrazo,       // on-account payments of the sales it conferred
        lcRecebidos,   // receipts of on-account receivables
        lcPago,        // payments of payables
        lcMovimento,   // transfer rows
        lcLancamentos, // manual entries
        lcOutros       // change given back
    };
    static QString SqlLista(TListaCaixa lista);
    TDBResult Lista(TListaCaixa lista, int idCaixa);
    // Opens a grid's query on the main connection.
    void AbreLista(TDBQuery *query, TListaCaixa lista, int idCaixa);
    TDBResult AVista(int idCaixa) { return Lista(lcAVista, idCaixa); }
    TDBResult Prazo(int idCaixa) { return Lista(lcPrazo, idCaixa); }
    TDBResult Recebidos(int idCaixa) { return Lista(lcRecebidos, idCaixa); }
    TDBResult Pago(int idCaixa) { return Lista(lcPago, idCaixa); }
    TDBResult Movimento(int idCaixa) { return Lista(lcMovimento, idCaixa); }
    TDBResult Lancamentos(int idCaixa) { return Lista(lcLancamentos, idCaixa); }
    TDBResult Outros(int idCaixa) { return Lista(lcOutros, idCaixa); }
    // Open cashboxes of the companies the user may work with (all for a master user): titular, initial value and
    // the net amount of cash, credit card, debit card and cheque.
    TDBResult TotaisCaixasAbertos();

    // ---- manual entries, transfers and the statement ----------------------------------------------------------
    TRecusaFinanceiro LancaAvulso(const TLancamentoAvulso &l, int *idRecibo = nullptr);
    // The cheques (or card receipts) still lying in the account: rows without a next row, neither reversal rows
    // nor reversed; an invalid date is not applied.
    TDBResult ItensTransferiveis(int idConta, bool cheques, const QDate &de, const QDate &ate);
    // Moves cash and the chosen items; nothing to move is refused.
    TRecusaFinanceiro Transfere(const TTransferencia &t);
    // The due date of the cheque of statement row `idExtrato`, as read from it.
    QDate VencimentoCheque(int idExtrato);
    // Moves that cheque's due date from `atual` to `novo`; refused when someone changed it since it was read.
    TRecusaFinanceiro MudaVencimentoCheque(int idExtrato, const QDate &atual, const QDate &novo);
    void Concilia(int idExtrato, const QDate &data);
    void RetiraConciliacao(int idExtrato);
    // Deletes a manual entry of an open cashbox: its settlement, title and statement row.
    TRecusaFinanceiro ExcluiAvulso(int idExtrato);
    TDBResult Extrato(int idConta, int idPessoa, const QDate &de, const QDate &ate, bool conciliado, bool renegociado);

    // fn_fin_extrato with the reconciliation boxes: the unreconciled rows, the reconciled ones or both, by date.
    static QString SqlExtrato(const TFiltroExtrato &f);
    TDBResult Extrato(const TFiltroExtrato &f);
    void AbreExtrato(TDBQuery *query, const TFiltroExtrato &f);
    // The first account, by id, of company `idEmpresa` and its text ("AG: ... CC: ... TT: ..."); 0 without one.
    int PrimeiraConta(int idEmpresa, QString &texto);

    // ---- boleto settings of an account --------------------------------------------------------------------------
    // A new setting preset with the account's branch and number and the usual place of payment.
    TContaBancoBoleto NovoBoleto(int idContaBanco);
    QVector<TContaBancoBoleto> Boletos(int idContaBanco);
    // Checks the required fields in the window's order (`campo` names the first one missing) and writes.
    TRecusaFinanceiro GravaBoleto(TContaBancoBoleto &b, QString *campo = nullptr);
    // Refused while boletos refer to the setting.
    TRecusaFinanceiro ExcluiBoleto(int id);

    // ---- chart of accounts ------------------------------------------------------------------------------------
    // The mask (parameter 24) and the deepest level (parameter 25) of a company.
    QString MascaraPlano(int idEmpresa);
    int GrauMaximoPlano(int idEmpresa);
    // The account to append below `idPai` (0: the first account of a company without any); refused below the
    // deepest level or, for the first account, without a company.
    TRecusaFinanceiro NovaSubConta(int idEmpresa, int idPai, TContaPlano &conta);
    // The next top-level account of a company.
    TContaPlano NovaContaTopo(int idEmpresa);
    // Writes a new or changed account after the duplicate checks of its code and of its description in its level.
    // The refusal of an account whose code, or whose description at its level, the company already has.
    TRecusaFinanceiro verifica_existe_conta(const TContaPlano &conta);
    TRecusaFinanceiro GravaConta(TContaPlano &conta);

    // ---- read-only queries ------------------------------------------------------------------------------------
    TDBResult Diario(int idConta, const QDate &de, const QDate &ate);
    TDBResult Mensal(int idConta, const QDate &de, const QDate &ate);
    TDBResult Cheques(const TFiltroCheque &f);
    // The open cashboxes of the accounts linked to the user, default account first (id, account, text).
    TDBResult CaixasAbertosUsuario();

    // The logged-in user is a master user, who passes every permission and sees every company.
    bool master();

    static const QString MSG_CAIXA_ABERTO;
    static const QString MSG_CAIXA_FECHADO;
    // A cheque or card of the transfer that another clerk moved first.
    static const QString MSG_JA_TRANSFERIDO;

signals:
    // A cashbox this module closed: the lists that show it read again.
    void caixaFechado(int idCaixa);

private:
    TDBConnection &aux();
    TDBConnection &conn() const;
};

extern QPointer<TdmFinanceiro> dmFinanceiro;
