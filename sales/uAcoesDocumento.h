// uAcoesDocumento: what the conference and the document maintenance both do with a saved sale document: the
// print permission by emission day, its fiscal document, its boletos and its trade bill. Refusals are shown to
// the user here; the callers only pass the document and its window.
#pragma once

#include <QString>
#include <QVector>

class QWidget;

// The fiscal documents issued from a document: "number(first letter of the status)" per link, joined with ",";
// empty when there is none.
QString NotasDoDocumento(int idDocumento);

// Print permission by the document's emission day against the server's date: the same day needs permission 65,
// an earlier one 150, a later one none. A refusal shows "Você não possui permissão para imprimir o Documento".
// False without a document.
bool VerificaPermissaoImpressao(int idDocumento);

// The conferred state as stored now (not as a list row shows it), so that another workstation's undo counts.
bool DocumentoConferido(int idDocumento);

// Operations that may become a fiscal document from their sale document: the sale, the sale return and the return
// to a supplier. A quote never does: its items have left no stock.
bool OperacaoGeraNotaFiscal(int idOperacao);

struct TEmissaoFiscal
{
    int idDocumento = 0;
    int idEmpresa = 0;
    int idEndereco = 0;
    int operacao = 0; // the fiscal operation chosen for the fiscal document
    bool fila = true; // queued for the monitor
    QString rotulo;   // names the document in the question about fiscal documents already issued
};

// Distinct entry documents of the lots of the document's items, in order; lots without one are left out.
QVector<int> EntradasDosLotes(int idDocumento);

// The issue of a fiscal document: the company's parameter for the operation's model (56 for "55", 57 for "65"),
// the recipient check, the question when fiscal documents exist already, then the generation: operation 16 one
// unqueued call per entry document of the items' lots, any other one call grouped by entry when a lot has one. True
// when the caller may hide its panel: operation 16, or a generation that succeeded.
bool EmiteNotaFiscal(const TEmissaoFiscal &e);

// The boletos of the document's open receivables, in one transaction on the auxiliary connection: checked, written
// and printed; a failure drops what was written and tells why. Nothing happens for a document without receivables.
void BoletosDoDocumento(int idDocumento, QWidget *janela);

// The trade bill, report 50, with `id_documento` and `duas_vias` (parameter 96), previewed.
void ImprimeDuplicata(int idDocumento);
