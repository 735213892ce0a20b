// uEditNumero: the number and money input of every window. It reads and shows the Brazilian form whatever the
// machine's locale: comma decimals, dot thousands ("1.234,56").
#pragma once

#include <QDoubleSpinBox>
#include <QLocale>

// The locale every number of the program is read and shown in.
QLocale LocaleNumeros();

class TEditNumero : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit TEditNumero(QWidget *parent = nullptr);
};
