// uEtiquetaLorvan: the raw EPL2 price labels of the older label window: fixed command text written straight to
// the printer's path, two or three labels across, each row a file of its own. The text and bar-code commands come
// from the devices layer's EPL2 writer, which quotes and escapes the values.
#pragma once

#include "products/uEtiquetaEpl2.h"

#include <QByteArray>

// Where a row's text goes; the window's is GravaNoCaminho.
using TEnvioEtiqueta = std::function<void(const QByteArray &)>;
// Creates or replaces the file at `caminho` with the row; raises std::runtime_error with the file error when the
// path cannot be opened or written.
TEnvioEtiqueta GravaNoCaminho(const QString &caminho);

// The store's logo of the two-column labels: 34 bytes by 32 rows in the EPL2 raw graphic form (a bit 0 prints).
// The default is blank.
QByteArray LogotipoEtiquetaPadrao();

// Writes the list in rows of `colunas` (1, 2 or 3; with 1 nothing is written), each line ended by CR LF; the
// three-column label prints "Cod:" + the code when `imprimeCodigo`, else "R$ " + the price. Returns the rows written.
// Raises std::runtime_error naming the value when one holds a control character (nothing of that row is sent).
// One row of `colunas` (2 or 3) labels sent as its own file.
void ImpEtiqueta(const TEnvioEtiqueta &envia, int colunas, bool imprimeCodigo, const QVector<TEtiquetaSlot> &linha,
                 const QByteArray &logotipo = LogotipoEtiquetaPadrao());
int EscreveEtiquetasLorvan(const TEnvioEtiqueta &envia, int colunas, bool imprimeCodigo,
                           const QVector<TEtiquetaLinha> &lista, const QByteArray &logotipo = LogotipoEtiquetaPadrao());
