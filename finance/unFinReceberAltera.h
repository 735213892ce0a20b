// unFinReceberAltera: the receivable editor (global dfmFinReceberAltera): a title with its cheque, boleto and
// address, the reversal of its settlements and their undoing, and its boleto back to the remittance queue.
#pragma once

#include "finance/uFinTituloAltera.h"

class TdfmFinReceberAltera : public TdfmFinTituloAltera
{
    Q_OBJECT
public:
    explicit TdfmFinReceberAltera(QWidget *parent = nullptr);
};

extern QPointer<TdfmFinReceberAltera> dfmFinReceberAltera;
