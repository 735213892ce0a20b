// unFinPagarAltera: the payable editor (global dfmFinPagarAltera): a manual payable with its cheque, and the
// reversal of its settlements into an open cashbox of the user's accounts.
#pragma once

#include "finance/uFinTituloAltera.h"

class TdfmFinPagarAltera : public TdfmFinTituloAltera
{
    Q_OBJECT
public:
    explicit TdfmFinPagarAltera(QWidget *parent = nullptr);
};

extern QPointer<TdfmFinPagarAltera> dfmFinPagarAltera;
