// unFinReceber: the receivables list (global dfmFinReceber): titles found through fn_financeiro with their
// payment state and open amount, the inactivation of a title, its boletos printed again or e-mailed, the receipts
// of its settlements printed again and, for the first user, the monthly-fee message.
#pragma once

#include "finance/uFinTitulosLista.h"

class QAction;
class QMenu;

class TdfmFinReceber : public TdfmFinTitulosLista
{
    Q_OBJECT
public:
    explicit TdfmFinReceber(QWidget *parent = nullptr);

    QPushButton *btnSegundaVia, *btnEmail;
    QMenu *popReceber;
    QAction *ImprimirRecibo1, *Mensagem1;

    // "Segunda Via": the boletos of the title, or of every title of its sale, printed again.
    void btnSegundaViaClick();
    // "Por Email": the title's boleto in the e-mail window.
    void btnEmailClick();
    // Enables "Imprimir Recibo" for a title with any settlement, live or reversed.
    void popReceberPopup();
    // The receipt of each live settlement of the title, in turn.
    void ImprimirRecibo1Click();
    // The monthly-fee message text of the current title (shown by "Mensagem").
    QString textoMensagem() const;
    void Mensagem1Click();
};

extern QPointer<TdfmFinReceber> dfmFinReceber;
