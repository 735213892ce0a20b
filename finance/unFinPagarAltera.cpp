// unFinPagarAltera: payable editor.
#include "finance/unFinPagarAltera.h"

// Fixes the shared title editor to kind 'P' and registers the window in its global; the editing
// itself is inherited.
QPointer<TdfmFinPagarAltera> dfmFinPagarAltera;

TdfmFinPagarAltera::TdfmFinPagarAltera(QWidget *parent) : TdfmFinTituloAltera(parent, 'P')
{
    setObjectName(QStringLiteral("dfmFinPagarAltera"));
    setWindowTitle(QStringLiteral("..:: | Manutenção Financeiro à Pagar | ::.."));
    dfmFinPagarAltera = this;
}
