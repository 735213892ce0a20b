// unFinContasRecebias: the payments received in a period (global dfmFinContasRecebidas): live settlements grouped per
// person with the totals per kind of payment, and their printed report 56; nothing is written.
#pragma once

#include "core/data/DBConnection.h"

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

// The filter of the receipts: ids 0 and invalid dates are not applied. `somenteReceber` keeps the payments of
// titles on account (payment type 2) and leaves out the immediate settlements of counter sales.
struct TFiltroRecebidas
{
    int idPessoa = 0, idEmpresa = 0;
    QDate de, ate; // compared with the statement row's date
    bool somenteReceber = true;
};

// One row per live settlement paid by a statement row that is neither a transfer's arrival nor a reversal, and has
// a settling user; by person name, then date received. Every filter value is bound.
TDBResult ContasRecebidas(TDBConnection &c, const TFiltroRecebidas &f);
// The same list as a query text and its parameters, for the report's data set.
QString SqlContasRecebidas();
TDBParams ParametrosContasRecebidas(const TFiltroRecebidas &f);

// The amounts received per payment type of the statement row: 1 cash, 3 credit card, 4 debit card, 5 cheque; the
// total is theirs alone (other types are listed but counted in none).
struct TTotaisRecebidas
{
    Currency dinheiro, credito, debito, cheque;
    Currency total() const { return dinheiro + credito + debito + cheque; }
};
TTotaisRecebidas TotaisRecebidas(const TDBResult &r);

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
