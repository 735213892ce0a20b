// uEtiquetaEpl2: the thermal price labels: each EPL2 label model and the PPLA price label a table of elements
// placed per column, the walk that cuts the label list into rows of the model's columns, and the print of one
// row through the label component.
#pragma once

#include <QString>
#include <QVector>

#include <functional>

class TZOVaETQ;

// One label's slots, as the label list gives them (texts already without accents).
struct TEtiquetaSlot
{
    QString d1, d2, fab, loc, bar, pre, cod;
};

// A row of the label list: its slots and how many labels it asks for.
struct TEtiquetaLinha
{
    TEtiquetaSlot slot;
    double quantidade = 0; // rounded to a whole number of labels
};

struct TOpcoesEpl2
{
    QString porta;             // the label printer's port text
    int temperatura = 15;      // darkness, from the workstation's parameter
    bool imprimeCodigo = true; // "Imprimir " = "Código"; false: "Preço"
    QString empresa;           // the company field's text
    QString loja;              // the store's name at the head of the PPLA label
};

// Cuts the list into rows of `colunas` labels, each row asked for a whole number of times (its quantity
// rounded), and hands each full row, then the row left partly filled, to `linha`. Returns the rows handed.
int CortaEmLinhas(const QVector<TEtiquetaLinha> &lista, int colunas,
                  const std::function<void(const QVector<TEtiquetaSlot> &)> &linha);

// Prints the list on the model `modelo` (eti_descricao) of `colunas` labels across: a row each time the columns
// fill, then the row left partly filled. A model with no layout prints its rows without elements. Errors of the
// component or its device propagate; rows printed before stay printed. Returns the number of rows sent.
int ImprimeEtiquetasEpl2(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QString &modelo, int colunas,
                         const QVector<TEtiquetaLinha> &lista);
// Prints the list as PPLA price labels two across ("Argox"): the component set up once for PPLA at 203 dpi with
// a feed of 126, each row its own activate-print-deactivate cycle; column 2 only when its D1 is filled.
int ImprimeEtiquetasArgox(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QVector<TEtiquetaLinha> &lista);
// Prints the list as PPLA price labels two across ("Argox"): the component set up once for PPLA at 203 dpi with
// a feed of 126, each row its own activate-print-deactivate cycle; column 2 only when its D1 is filled.
int ImprimeEtiquetasArgox(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QVector<TEtiquetaLinha> &lista);
// Whether `modelo` has an EPL2 layout of its own.
bool TemLayoutEpl2(const QString &modelo, int colunas);
