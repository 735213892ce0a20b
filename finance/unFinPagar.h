// unFinPagar: the payables list (global dfmFinPagar): titles found through fn_financeiro with their payment
// state and open amount, the cancellation of a manual payable and the inactivation of a title.
#pragma once

#include "finance/uFinTitulosLista.h"

class TdfmFinPagar : public TdfmFinTitulosLista
{
    Q_OBJECT
public:
    explicit TdfmFinPagar(QWidget *parent = nullptr);
};

extern QPointer<TdfmFinPagar> dfmFinPagar;
