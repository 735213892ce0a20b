// unFinContasRecebias: the payments received in a period (global dfmFinContasRecebidas): live settlements grouped per
// person with the totals per kind of payment, and their printed report 56; nothing is written.
#pragma once

#include "finance/unDmFinTitulos.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TdfmFinContasRecebidas : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmFinContasRecebidas(QWidget *parent = nullptr);

    int id_pessoa = 0, id_empresa = 0;
    QLineEdit *edPessoa, *edEmpresa;
    QPushButton *btnPessoa, *btnEmpresa, *btnBuscar, *btnLimpar, *btnImprimir, *btnFechar;
    QCheckBox *chkPagamentoIni, *chkPagamentoFim;
    QDateEdit *dtPagamentoIni, *dtPagamentoFim;
    QRadioButton *optRecebimentos, *optTotal;
    QTreeWidget *grdRecebidas; // one group per person with its rows and sum
    QLabel *lblDinheiro, *lblCredito, *lblDebito, *lblCheque, *lblTotal, *lblRodape;
    TDBResult recebidas; // the last search

    TFiltroRecebidas filtro() const;
    void btnBuscarClick();
    void btnImprimirClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

extern QPointer<TdfmFinContasRecebidas> dfmFinContasRecebidas;
