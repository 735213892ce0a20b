// unFinPagar: payables list.
#include "finance/unFinPagar.h"

QPointer<TdfmFinPagar> dfmFinPagar;

TdfmFinPagar::TdfmFinPagar(QWidget *parent) : TdfmFinTitulosLista(parent, 'P')
{
    setObjectName(QStringLiteral("dfmFinPagar"));
    setWindowTitle(QStringLiteral("..:: | Contas á Pagar | ::.."));
    dfmFinPagar = this;
}
