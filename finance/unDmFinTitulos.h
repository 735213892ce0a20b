// unDmFinTitulos: the data module of the titles side of finance (global dmFinTitulos): the receivables and
// payables listing through fn_financeiro with a filter composed from program-formatted values only, and the save
// of a settlement with its receipt, cheques, card receipts, statement rows, settlement rows and customer credit.
//
// Writes run in one TDBTransaction on the auxiliary connection as the cash side's do: whole or nothing, a server
// fault leaving as EDatabaseError, a refused rule returned as the message to show. Amounts are bound rounded to
// cents. The receipt is numbered from the series of operation type 35 of the titles' company inside the
// transaction; a company without that series writes no receipt and its rows carry none.
#pragma once

#include "finance/unDmFinanceiro.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <optional>

struct TTaxasBoleto;
class TDBQuery;

// The filter of the receivables or payables list. Ids and dates become program-formatted SQL text; typed text
// (the title number) is never spliced: it is bound on the outer query (see SqlListaTitulos).
struct TFiltroTitulos
{
    int idEmpresa = 0;                                        // 0: all
    int idPessoa = 0;                                         // 0: all
    QDate emissaoDe, emissaoAte, vencimentoDe, vencimentoAte; // an invalid date is not applied
    QDate pagamentoDe, pagamentoAte;                          // a live settlement paid in the range
    QVector<int> tiposPagamento;                              // ticked payment types; empty: all
    QVector<int> status;                                      // ticked states (1..5); empty: all
    QString numero; // typed: part of the number of a receivable, the whole number of a payable
    bool somenteBoleto = false;
    enum TTipoPessoa
    {
        tpTodos,
        tpFornecedor, // suppliers only
        tpAvulsos,    // manual titles, not made from a document (payables)
    };
    TTipoPessoa tipoPessoa = tpTodos;
};

// The search of the settlement window; every typed value is bound.
struct TFiltroQuitacao
{
    bool pagar = false;
    double juros = 0; // % a month
    int carencia = 0;
    int idEmpresa = 0, idPessoa = 0;
    QDate emissaoDe, emissaoAte, vencimentoDe, vencimentoAte;
    QString numero;              // the whole title number
    QString boleto;              // the whole nosso número
    QVector<int> tiposPagamento; // none ticked: no title
    bool fornecedor = false;     // only suppliers
};

// The future interest list: open receivables charged at `juros` % a month up to `data`; an invalid date and a 0
// id are not applied.
struct TFiltroJurosFuturos
{
    double juros = 0;
    int carencia = 0;
    QDate data;
    int idEmpresa = 0, idPessoa = 0;
    QDate emissaoDe, emissaoAte, vencimentoDe, vencimentoAte;
};

// One ticked title of the settlement window.
struct TTituloQuitacao
{
    int id = 0;
    int idPessoa = 0;
    Currency valor; // open capital
    Currency juros;
    Currency total; // valor + juros
};

// One payment added in the settlement window.
struct TPagamentoQuitacao
{
    int idTipoPagamento = 1; // 1 cash, 3 credit card, 4 debit card, 5 cheque, 8 customer credit ...
    Currency valor;
    QDate data;
    int idCaixa = 0;
    int idPessoa = 0;
    // Cheque (type 5)
    int idPessoaEndereco = 0;
    QString chequeNumero, chequeAgencia, chequeBanco, chequeConta, chequeTitular, chequeDocumento;
    bool chequeTerceiros = false, chequeCompensado = false;
    QDate chequeEmissao, chequeVencimento; // an invalid issue date: the payment's date
    // Card (types 3 and 4)
    QString cartaoNumero;
    QDate cartaoVencimento;
};

// A customer credit spent on the settlement (receivables only).
struct TCreditoQuitacao
{
    int idPessoa = 0;
    int idDocumento = 0;
    Currency valor;
};

struct TQuitacao
{
    bool pagar = false;               // payables; receivables otherwise
    QVector<TTituloQuitacao> titulos; // in list order (person name, then due date)
    QVector<TPagamentoQuitacao> pagamentos;
    Currency jurosInformado; // "Juros R$:"
    Currency desconto;       // "Desconto R$:"
    double taxaJuros = 0;    // the window's monthly rate, in percent
    QVector<TCreditoQuitacao> creditos;
    // "Valor Pago R$:": payments minus (titles + interest - discount); below 0 the payments exceed the titles.
    Currency valorPago() const;
};

// One old title of a renegotiation, with the charges the renegotiation window computed for it.
struct TTituloRenegociado
{
    int id = 0;
    int idRegraContabil = 101;
    Currency valor; // open capital
    Currency juros;
    Currency taxa;
    Currency total() const { return valor + juros + taxa; }
};

struct TParcelaRenegociada
{
    QDate vencimento;
    Currency valor;
};

struct TRenegociacao
{
    int idEmpresa = 0, idPessoa = 0, idPessoaEndereco = 0, idCaixa = 0;
    QVector<TTituloRenegociado> titulos;
    QVector<TParcelaRenegociada> parcelas;
    Currency desconto;
    QString observacao; // the confirmation memo
};

// ---- receipts by period --------------------------------------------------------------------------------------
// The filter of the receipts: ids 0 and invalid dates are not applied. `somenteReceber` keeps the payments of
// titles on account (payment type 2) and leaves out the immediate settlements of counter sales.
struct TFiltroRecebidas
{
    int idPessoa = 0, idEmpresa = 0;
    QDate de, ate; // compared with the statement row's date
    bool somenteReceber = true;
};

// One row per live settlement paid by a statement row that is neither a transfer's arrival nor a reversal, and has
// a settling user; by person name, then date received. Every filter value is bound.
TDBResult ContasRecebidas(TDBConnection &c, const TFiltroRecebidas &f);
// The same list as a query text and its parameters, for the report's data set.
QString SqlContasRecebidas();
TDBParams ParametrosContasRecebidas(const TFiltroRecebidas &f);

// The amounts received per payment type of the statement row: 1 cash, 3 credit card, 4 debit card, 5 cheque; the
// total is theirs alone (other types are listed but counted in none).
struct TTotaisRecebidas
{
    Currency dinheiro, credito, debito, cheque;
    Currency total() const { return dinheiro + credito + debito + cheque; }
};
TTotaisRecebidas TotaisRecebidas(const TDBResult &r);

class TdmFinTitulos : public QObject
{
    Q_OBJECT
public:
    explicit TdmFinTitulos(QObject *parent = nullptr);
    ~TdmFinTitulos() override;

    // The condition text handed to fn_financeiro ("" or "WHERE ..."), made of the filter's ids and ISO dates.
    static QString FiltroFinanceiro(char tipo, const TFiltroTitulos &f);
    // The list query over fn_financeiro for 'R' or 'P' with :filtro, :pag_ini, :pag_fim and, when a number is
    // typed, :numero bound on the outer query; states filter the function's result.
    static QString SqlListaTitulos(char tipo, const TFiltroTitulos &f);
    static TDBParams ParametrosListaTitulos(char tipo, const TFiltroTitulos &f);
    // The refusals told before the user is asked to confirm an inactivation (`cancelamento` false) or a payable's
    // cancellation: no right to it and, for the cancellation, a payable of a document.
    static TRecusaFinanceiro RecusaPrevia(char tipo, int id, bool cancelamento);
    // Sets a title aside (receivables or payables): refused without permission, for a cancelled title or one
    // with live settlements.
    TRecusaFinanceiro Inativa(char tipo, int id);
    // Cancels a manual payable by stamping it: refused without permission, for a payable of a document (cancelled
    // with its document), a cancelled one or one with live settlements.
    TRecusaFinanceiro CancelaPagar(int id);
    TDBResult ListaTitulos(char tipo, const TFiltroTitulos &f);

    // Open titles with their late interest (fn_fin_quitacao), by person name and due date.
    TDBResult TitulosQuitacao(const TFiltroQuitacao &f);
    // The payment types the settlement offers (those of screens 3 and 4): id, tip_pag_descricao, by id.
    TDBResult FormasQuitacao();
    // The opening day of cashbox `idCaixa`; invalid for no such cashbox.
    QDate AberturaCaixa(int idCaixa);
    // The sale document of installment `idParcela`; 0 for no such installment.
    int DocumentoDaParcela(int idParcela);
    // Every payment type id: a renegotiation takes the open titles of any kind.
    QVector<int> TiposPagamento();
    // The monthly interest and fine of boleto `idBoleto` (NULL as 0); none for no such boleto.
    std::optional<TTaxasBoleto> TaxasBoleto(int idBoleto);
    // The active addresses of person `idPessoa`, by id.
    QVector<int> EnderecosAtivos(int idPessoa);
    // fn_fin_juros_futuro filtered, by person name and due date; opened into `query` on the main connection.
    TDBResult JurosFuturos(const TFiltroJurosFuturos &f);
    void AbreJurosFuturos(TDBQuery *query, const TFiltroJurosFuturos &f);
    // The renegotiations search, on the auxiliary connection: those still holding an old title (:empresa and
    // :pessoa, 0 for all), latest first; the old titles of renegotiation :id with their settlement, by due date;
    // its new titles by installment.
    static QString SqlRenegociacoes();
    static QString SqlTitulosRenegociados();
    static QString SqlTitulosNovos();
    // The settlement save; `idRecibo` gets the receipt written (0 without receipt series).
    TRecusaFinanceiro SalvaQuitacao(const TQuitacao &q, int *idRecibo = nullptr);

    // The confirmation of a renegotiation: the old titles settled against one statement credit of payment type 6
    // (the gross total), the renegotiation and its links, and the new on-account receivables numbered
    // "REN<n>-<ii>" from the company's series of operation type 36. It runs as the logged-in user; each old
    // title's settlement pays its open capital as capital, its interest as interest and its fee as fine.
    TRecusaFinanceiro SalvaRenegociacao(const TRenegociacao &r, int *idRenegociacao = nullptr);

    // ---- the title editors ------------------------------------------------------------------------------------
    // Reverses the settlements of title `idTitulo` ('R' or 'P') paid by statement row `idExtrato` into the open
    // cashbox `idCaixa` of the title's company: the settlements are stamped excluded and an opposite statement
    // row of the same value, dated today, is written there. Refused for a cash sale's receivable (the sale is
    // cancelled instead), a settlement already reversed, and without a fitting cashbox. The title is open again.
    TRecusaFinanceiro EstornaQuitacao(char tipo, int idTitulo, int idExtrato, int idCaixa);
    // The cashbox of statement row `idExtrato` (0 when none): a reversal into another one is asked first.
    int CaixaDoExtrato(int idExtrato);
    // Undoes the reversals of statement row `idExtrato`: its settlements live again and the reversal rows go.
    // Refused while its account has no open cashbox, for a reversal written in a cashbox already closed (decided
    // under the lock of that cashbox's row, which its closing takes too), and when no reversal is left to undo
    // (another workstation undid it).
    TRecusaFinanceiro DesfazEstorno(char tipo, int idExtrato);
    // Puts a sent boleto back into the queue of the next remittance, recording the file it leaves as withdrawn
    // today; a boleto in no file records none.
    TRecusaFinanceiro ReprocessaBoleto(int idBoleto);
    // Moves a manual title ('R' or 'P') to another company; a title of a sale installment or of a statement row
    // belongs to its origin's company and is refused.
    TRecusaFinanceiro TrocaEmpresa(char tipo, int idTitulo, int idEmpresa);

    // ---- reads of the title windows, without an instance --------------------------------------------------------
    // Receivable `idReceber`: the sale document it comes from (0 for a manual title), its boleto (0 for none),
    // whether any settlement was written for it, and the receipts of its live settlements by settlement.
    static int DocumentoDoReceber(int idReceber);
    static int BoletoDoReceber(int idReceber);
    // A payable's with `pagar`.
    static bool TemQuitacao(int idReceber, bool pagar = false);
    static QVector<int> RecibosDoReceber(int idReceber, bool pagar = false);
    // The monthly-fee message's data of receivable `idReceber`: rec_valor, rec_vencimento, the person's first
    // e-mail (email) and the server's day (hoje); no row for no such receivable.
    static TDBResult MensagemDoReceber(int idReceber);
    // Open amounts of on-account receivables of company :empresa per person name (pessoa, total), largest first.
    static QString SqlReceberAgrupado();
    // The boletos a remittance of company `idEmpresa` may send (never sent, or a write-off not sent yet), of accounts
    // that send remittances, by person, issue and installment.
    static TDBResult BoletosRemessa(const QVariant &idEmpresa);
    // The tick of a boleto for the next remittance, committed at once so that it stays for the next run.
    static void MarcaRemessa(const QVariant &idBoleto, bool marca);
    // Return files, on connection `c`: the bank account of boleto setting `idContaBoleto`; the open cashboxes of
    // account `idContaBanco` linked to the logged-in user (id, descricao), by number; receivable `idReceber` with
    // its person and state ("BAIXADA" when nothing is open, else "ABERTA").
    static int ContaDoBoleto(TDBConnection &c, int idContaBoleto);
    static TDBResult CaixasDoRetorno(TDBConnection &c, int idContaBanco);
    // Agency, account and holder of a bank account, as the cashboxes name it.
    static QString DescricaoConta(TDBConnection &c, int idContaBanco);
    static TDBResult ParcelaDoRetorno(TDBConnection &c, int idReceber);
    // The address as the renegotiation shows it: street, number, district, city and state.
    static QString TextoEndereco(int idEndereco);
    // The stored report logo of company `idEmpresa`; empty without one.
    static QByteArray LogoRelatorios(int idEmpresa);
    // The items of lookup table `tabela` (id, text), by id.
    static QVector<QPair<int, QString>> ItensTabela(int tabela);

    static const QString MSG_SEM_PAGAMENTO;
    static const QString MSG_PAGAMENTO_MAIOR;
    static const QString MSG_SEM_TITULO;

private:
    TDBConnection &aux();
};

// The next receipt of a company's series (operation type 35), taken inside the caller's transaction on `c`:
// the new recibo row's id, or a null value when the company has no such series.
QVariant NovoRecibo(TDBConnection &c, int idEmpresa);

extern QPointer<TdmFinTitulos> dmFinTitulos;
