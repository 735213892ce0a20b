// unDesconto: TdfmDesconto, the dialog that gives a discount to a whole commercial document (the counter sale and
// the goods entry): the caller sets the gross value and the current discount, shows it modally and reads the new
// discount.
#pragma once

#include <QDialog>

// After the Qt headers: moc cannot read <concepts> before them.
#include "base/Currency.h"

#include <optional>

// The document discount dialog's arithmetic: the new discount of the whole document for a typed value.
struct TCalculoDesconto
{
    Currency fValorTotal; // gross value of the document
    Currency fDescDocto;  // its current discount
    bool arredondamento = false;
    // From the money edit (`porcento` false) or the percent edit; empty when the value is negative.
    std::optional<Currency> desconto(double valor, bool porcento) const;
};

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TdfmDesconto : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmDesconto(QWidget *parent = nullptr);

    Currency fValorTotal; // in: the document's gross value
    Currency fDescDocto;  // in: its current discount
    Currency fDesconto;   // out: the new discount of the whole document; 0 after "Ca&ncelar"

    QCheckBox *chkArredondamento;
    QDoubleSpinBox *edDescontoValor;
    QDoubleSpinBox *edDescontoPorc;
    QLabel *lblValorTotal, *lblDesconto, *lblValorReceber;
    QLabel *lblTituloValorReceber; // the goods entry renames it "Valor à pagar R$"
    QPushButton *btnConfirmar, *btnCancelar;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void alterado(bool porcento);
    void mostra(Currency desconto);
};
