// uNotasPendentes: the sales whose NFC-e or NF-e was asked for at the counter and not made. The sale marks the
// fiscal operation it asked for in its own transaction; the generation clears the mark in the transaction that
// makes the document, so that a sale the generation missed (a refusal, a server gone between the two) stays in
// view until someone generates its document, once.
#pragma once

#include <QString>
#include <QVector>

struct TNotaPendente
{
    int idDocumento = 0;
    int numero = 0;
    int idEmpresa = 0;
    int operacao = 0; // the fiscal operation asked for
};

// The sales waiting for their fiscal document, oldest first.
QVector<TNotaPendente> NotasPendentes();

enum class TGeracaoPendente
{
    Gerada,   // made and queued now
    JaGerada, // nothing was waiting: someone came first
    Falhou,   // the generation refused or failed and told why; the sale keeps waiting
};
// Generates the waiting fiscal document of sale `idDocumento` under the sale's lock, so that two workstations
// never make two; `idNfe` receives the new document. A database failure before the generation leaves as the
// exception, the sale still waiting.
TGeracaoPendente GeraNotaPendente(int idDocumento, int &idNfe);

// "NFC-e" for the NFC-e operation, "NF-e" otherwise.
QString NomeNota(int operacao);
// What the clerk reads when a sale is left waiting for its fiscal document.
QString AvisoNotaPendente(const QString &nota, const QString &numeroVenda, const QString &motivo = QString());

// Offers to generate the fiscal documents of the waiting sales: one question, then each in turn, with what became
// of them. Nothing when none waits.
void OfereceNotasPendentes();
