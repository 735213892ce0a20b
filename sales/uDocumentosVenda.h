// uDocumentosVenda: the rules of a sale document after the counter, apart from their windows: the cancellation of
// a conferred outgoing document and the undo of a sale's conference.
//
// Each operation runs in one transaction on the auxiliary connection: a refusal writes nothing, and a database
// error rolls every change back and reaches the caller as EDatabaseError. Refusals come back as the message to
// show; the checks read the server's date.
#pragma once

#include "base/Currency.h"
#include "core/catalogues/uCodigos.h"
#include "core/data/DBConnection.h"

#include <QDate>

#include <QString>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

class TDBQuery;

// The auxiliary connection, connected; a write takes its own guard there (or joins the caller's transaction).
TDBConnection &ConexaoDocumentos();

// A step that another unit runs inside the cancellation's transaction (the pet-care booking release), after the
// stock and finance reversals; an exception from it cancels everything.
using TEtapaCancelamento = std::function<void(TDBConnection &conexao, int idDocumento)>;
// Registers `etapa` under `nome`; registering a name again replaces its step.
void RegistraEtapaCancelamento(const QString &nome, TEtapaCancelamento etapa);
void RemoveEtapaCancelamento(const QString &nome);

struct TCaixaDestino
{
    int id = 0;
    QString descricao; // " Nº: 3 - / CONTA: agency - account - holder"
};

// The open cashboxes of the bank account of the cashbox that conferred `idDocumento`, highest id first.
QVector<TCaixaDestino> CaixasAbertasDaConta(int idDocumento);

// One installment row of the conference grid; `id_parcela` 0 for a row added there.
struct TParcelaConferencia
{
    int id_parcela = 0;
    int seq_parcela = 0;
    int id_tipo_pagamento = kPagamentoDinheiro;
    QString tipo_parcela; // payment type description
    Currency par_valor;
    QDate par_vencimento;
    int id_cheque = 0;
    int che_numero = 0;
    QString che_banco, che_agencia, che_conta, che_titular;
    QString cartao_comprovante;
    QDate cartao_vencimento;
};

// The open cashboxes that the logged-in user may confer sales of `idEmpresa` into: of his accounts marked for
// the conference, his default account first.
QVector<TCaixaDestino> CaixasConferencia(int idEmpresa);

// Conference of a sale saved unconferred: its installments as the cashier leaves them, then the two conference
// columns, which the finance triggers turn into receivables and settlements in the chosen cashbox.
class TConferenciaVenda
{
public:
    explicit TConferenciaVenda(int idDocumento) : fDocumento(idDocumento) {}

    // The stored installments by due date, then sequence.
    QVector<TParcelaConferencia> Parcelas();
    // Appends a cash row of what is still missing to the total, due today, and renumbers by due date.
    void Adiciona(QVector<TParcelaConferencia> &parcelas);
    // The refusal to delete a stored installment that a receivable ever referred to.
    static std::optional<QString> VerificaExclusao(int idParcela);
    // Deletes row `linha` (and its stored installment) unless a receivable ever referred to it; renumbers.
    std::optional<QString> Exclui(QVector<TParcelaConferencia> &parcelas, int linha);
    // Before anything is written: conferred meanwhile, the sum against the total (both to cents), rows that
    // cannot be written.
    std::optional<QString> VerificaParcelas(const QVector<TParcelaConferencia> &parcelas);
    // The installments as the cashier leaves them, committed on their own: they stay whatever the conference
    // decides next. An invalid cheque (parameter 31) writes none of them. Raises EDatabaseError.
    std::optional<QString> SalvaParcelas(QVector<TParcelaConferencia> &parcelas);
    // After the save: permission 114, the cashbox, consumer and limit; then the two conference columns.
    std::optional<QString> ConfirmaConferencia(const QVector<TParcelaConferencia> &parcelas, int idCaixa);
    // The three in order. The refusal message instead; an empty message stops without one.
    std::optional<QString> Confere(QVector<TParcelaConferencia> &parcelas, int idCaixa);

private:
    // The sale's row locked in `c`'s transaction; the refusal when it was conferred meanwhile.
    std::optional<QString> travaNaoConferido(TDBConnection &c);
    std::optional<QString> verificaCliente(const QVector<TParcelaConferencia> &parcelas);
    void gravaParcelas(TDBConnection &c, QVector<TParcelaConferencia> &parcelas);

    int fDocumento;
};

// Characters of a cancellation's justification: the length of documento.doc_cancelado_motivo.
constexpr int kTamanhoJustificativa = 100;

// Cancellation of a conferred sale (operation 1) or return to a supplier (operation 17).
class TCancelaDocumento
{
public:
    explicit TCancelaDocumento(int idDocumento) : fDocumento(idDocumento) {}

    // The checks before the justification is asked: conferred, the permission for the emission day, card
    // settlements not moved to another account (unless parameter 100), a destination cashbox of the list.
    std::optional<QString> Verifica(int idCaixaDestino);
    // Stock, finance and the registered steps in one transaction. Raises EDatabaseError on failure.
    void Cancela(const QString &justificativa, int idCaixaDestino);

private:
    int fDocumento;
};

// Undo of a sale's conference while the cashbox that conferred it is open.
class TCancelamentoConferencia
{
public:
    explicit TCancelamentoConferencia(int idDocumento) : fDocumento(idDocumento) {}

    // Excludes the sale's receivables with their settlements, reverses their statement rows into `idCaixa` and
    // leaves the sale unconferred; the refusal message instead when it may not. Raises EDatabaseError on failure.
    std::optional<QString> Desfaz(int idCaixa);

private:
    int fDocumento;
};

// ---- the lists of the windows -------------------------------------------------------------------------------

// The user's default company: its id and legal name; empty when he has none marked.
std::optional<std::pair<int, QString>> EmpresaPadraoUsuario(int idUsuario);

// What the cancellation window searches: conferred or not, the documents of a company that may be cancelled
// (sales and returns to suppliers, not cancelled yet) emitted between two days, of one address (0: any) and
// with that number (empty: any).
struct TFiltroCancelamento
{
    int idEmpresa = 0;
    QDate inicio, fim;
    int idEndereco = 0;
    QString numero;
};
// The documents with their company's and person's names, by number.
void AbreDocumentosCancelaveis(TDBQuery &q, const TFiltroCancelamento &f);
// The items of a document with code, description, unit and the place of their movement, in the sale's order.
void AbreItensDocumento(TDBQuery &q, int idDocumento);
// The installments of a document with their payment type, in sequence.
void AbreParcelasDocumento(TDBQuery &q, int idDocumento);

// The conferred sales whose conferring cashbox is still open, by id: those emitted on the server's day, or with
// `desde`/`ate`, those of the days between (either end open when empty).
struct TFiltroConferidas
{
    bool doDia = true;
    std::optional<QDate> desde, ate;
};
void AbreVendasConferidas(TDBQuery &q, const TFiltroConferidas &f);
// The live receivables of a sale's installments, in sequence.
void AbreReceberDaVenda(TDBQuery &q, int idDocumento);

// The sales saved unconferred and not cancelled, with company, buyer and seller, by id: of one day and one number
// when given.
struct TFiltroAConferir
{
    std::optional<QDate> data;
    int numero = 0;   // 0: any
    int idPessoa = 0; // the customer person; 0: any
    int idVendedor = 0;
};
void AbreVendasAConferir(TDBQuery &q, const TFiltroAConferir &f);
// Every payment type: id and description, by id.
QVector<std::pair<int, QString>> TiposPagamentoConferencia();
