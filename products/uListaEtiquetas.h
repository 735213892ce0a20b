// uListaEtiquetas: the label list the raw label window keeps between sessions, in a plain text file of our own:
// a header line with the field names, then one line per row with the fields separated by tabs (UTF-8).
#pragma once

#include "products/uEtiquetaLorvan.h"

// The list's file in the current folder.
inline constexpr char kArquivoListaEtiquetas[] = "ETIQUETA2.txt";

// The rows of the file; an absent file is an empty list. Fields are cut to the list's sizes (TEXTO1 and TEXTO2
// 25, BARRAS 13, PRECO 20); a line with fewer fields keeps the missing ones empty. Raises std::runtime_error when
// the file exists but cannot be read.
QVector<TEtiquetaLinha> LeListaEtiquetas(const QString &arquivo);
// Replaces the file with the rows; a tab inside a value becomes a blank. Raises std::runtime_error naming the field
// and the row when a value holds a line break or another control character, and with the file error when it cannot
// be written; the former file then stays as it was.
void GravaListaEtiquetas(const QString &arquivo, const QVector<TEtiquetaLinha> &linhas);
