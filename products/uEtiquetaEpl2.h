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
    QString fabricacao, validade, temperatura; // free texts of the nutrition label
};

// A row of the label list: its slots and how many labels it asks for.
struct TEtiquetaLinha
{
    TEtiquetaSlot slot;
    double quantidade = 0; // rounded to a whole number of labels
    int idProduto = 0;     // 0 for a free label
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
// The nutrition facts of a product as produto_nutricao keeps them: each nutrient's value per portion and its
// share of the daily value, in the order of kNutrientes.
struct TNutricaoProduto
{
    QString tipo, ingredientes;
    QString porcao[11], vd[11];
};
// The nutrients of the label, top to bottom: produto_nutricao's column stem ("pro_nut_sodio" has _por and _vd) and
// the printed name.
struct TNutriente
{
    const char *coluna;
    const char *nome;
};
extern const TNutriente kNutrientes[11];

// The PPLA nutrition label of the model "1 Coluna  : 11cm X 7,5cm": one label per unit of each row's quantity,
// with the facts `nutricao` reads for the row's product (an empty record for a product without them). Each label
// goes at speed 1 and temperature 18; the component's own speed and temperature are back when the print ends,
// also after an error. Returns the labels sent.
int ImprimeEtiquetasNutricao(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QVector<TEtiquetaLinha> &lista,
                             const std::function<TNutricaoProduto(int idProduto)> &nutricao);
// The PPLA set-up of the "Argox" prints: 203 dpi, memory cleared, a feed of 126, the port of `opcoes`.
void Configura_Modelo_Argox(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes);
// The EPL2 set-up of every row: 203 dpi, memory cleared, no feed, back feed on, tenths of a millimetre, speed 1,
// the port and temperature of `opcoes`.
void Configura_Modelo(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes);
// One row of the EPL2 model `modelo` of `colunas` labels: the set-up, then activate, elements, print, deactivate.
void ImpEtiquetaZova(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QString &modelo, int colunas,
                     const QVector<TEtiquetaSlot> &linha);
// One row of the PPLA price label, two across: activate, elements, print with a feed of 126, deactivate.
void ImpEtiquetaArgox(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QVector<TEtiquetaSlot> &linha);
// Whether `modelo` has an EPL2 layout of its own.
bool TemLayoutEpl2(const QString &modelo, int colunas);
