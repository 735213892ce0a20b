// unFinReceber: receivables list.
#include "finance/unFinReceber.h"

QPointer<TdfmFinReceber> dfmFinReceber;

TdfmFinReceber::TdfmFinReceber(QWidget *parent) : TdfmFinTitulosLista(parent, 'R')
{
    setObjectName(QStringLiteral("dfmFinReceber"));
    setWindowTitle(QStringLiteral("..:: | Manutenção de Contas a Receber | ::.."));
    dfmFinReceber = this;
}
