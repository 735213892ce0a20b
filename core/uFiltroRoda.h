// uFiltroRoda: the mouse wheel over a closed combo box or a spin box (dates and times too) scrolls the form it
// stands on and changes no value: a user scrolling a long form must not turn "Simples Nacional" into "Regime
// Normal" without a click. One filter for the whole program, installed on the application at start-up.
#pragma once

#include <QObject>

class TFiltroRoda : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *receptor, QEvent *evento) override;
};
