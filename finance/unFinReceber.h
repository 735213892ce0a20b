// unFinReceber: the receivables list (global dfmFinReceber): titles found through fn_financeiro with their
// payment state and open amount, and the inactivation of a title.
#pragma once

#include "finance/uFinTitulosLista.h"

class TdfmFinReceber : public TdfmFinTitulosLista
{
    Q_OBJECT
public:
    explicit TdfmFinReceber(QWidget *parent = nullptr);
};

extern QPointer<TdfmFinReceber> dfmFinReceber;
