// uDocumentosVenda: the rules of a sale document after the counter, apart from their windows: the cancellation of
// a conferred outgoing document and the undo of a sale's conference.
//
// Each operation runs in one transaction on the auxiliary connection: a refusal writes nothing, and a database
// error rolls every change back and reaches the caller as EDatabaseError. Refusals come back as the message to
// show; the checks read the server's date.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

// The auxiliary connection, connected, with nothing left open on it.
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
