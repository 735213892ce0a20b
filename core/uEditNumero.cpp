// uEditNumero: the number and money input of every window.
#include "core/uEditNumero.h"

QLocale LocaleNumeros()
{
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(QLocale::DefaultNumberOptions);
    return br;
}

TEditNumero::TEditNumero(QWidget *parent) : QDoubleSpinBox(parent)
{
    // Set on the control itself: a window built before the program's regional settings, or on a machine in
    // another language, still reads "2,00" as two.
    setLocale(LocaleNumeros());
    setGroupSeparatorShown(true);
}
