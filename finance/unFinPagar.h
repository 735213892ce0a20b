// unFinPagar: the payables list (global dfmFinPagar): titles found through fn_financeiro with their payment
// state and open amount, the cancellation of a manual payable, the inactivation of a title and the receipts of
// its settlements printed again.
#pragma once

#include "finance/uFinTitulosLista.h"

class QAction;
class QMenu;

class TdfmFinPagar : public TdfmFinTitulosLista
{
    Q_OBJECT
public:
    explicit TdfmFinPagar(QWidget *parent = nullptr);

    QMenu *popPagar;
    QAction *ImprimirRecibo1;

    // Enables "Imprimir Recibo" for a payable with any settlement, live or reversed.
    void popPagarPopup();
    // Report 61 for the receipt of each live settlement of the payable, in turn.
    void ImprimirRecibo1Click();
};

extern QPointer<TdfmFinPagar> dfmFinPagar;
