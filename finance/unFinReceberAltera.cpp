// unFinReceberAltera: receivable editor.
#include "finance/unFinReceberAltera.h"

// Opens the shared title editor in mode 'R' and registers it in the global pointer;
// TdfmFinTituloAltera supplies the editing itself.
QPointer<TdfmFinReceberAltera> dfmFinReceberAltera;

TdfmFinReceberAltera::TdfmFinReceberAltera(QWidget *parent) : TdfmFinTituloAltera(parent, 'R')
{
    setObjectName(QStringLiteral("dfmFinReceberAltera"));
    setWindowTitle(QStringLiteral("..:: | Manutenção Financeiro à Receber | ::.."));
    dfmFinReceberAltera = this;
}
