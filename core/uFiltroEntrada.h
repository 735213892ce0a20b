// uFiltroEntrada: the program's filter of the mouse over the fields, installed on the application at start-up.
// - The wheel over a closed combo box or a spin box (dates and times too) scrolls the form it stands on and changes
//   no value: a user scrolling a long form must not turn "Simples Nacional" into "Regime Normal" without a click.
// - A click in the empty part of a masked field (CNPJ, CEP) puts the cursor at the mask's first free position,
//   where typing starts; typed past the blanks the digits would be lost.
#pragma once

#include <QObject>

class QLineEdit;

class TFiltroEntrada : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *receptor, QEvent *evento) override;
};

// The first position of a masked field's text that waits for a character (the length when it is full).
int PrimeiraPosicaoLivre(const QLineEdit *campo);
