// uCodigoBarras: random barcodes for the store's own goods.
#pragma once

#include <QRandomGenerator>
#include <QString>

#include <functional>

// A random code of `digitos` digits (7, 11, 12 or 13) and its GS1 check digit, drawn again while `emUso` says
// another product holds it. The first digit is 2: GS1 keeps prefix 2 for restricted-circulation numbers used
// inside a store (GS1 General Specifications, 2.1.11), so the code never stands for a maker's GTIN.
QString CodigoBarrasAleatorio(int digitos, const std::function<bool(const QString &)> &emUso,
                              QRandomGenerator &gerador = *QRandomGenerator::global());
