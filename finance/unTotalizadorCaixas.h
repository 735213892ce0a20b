// unTotalizadorCaixas: the totals of open cashboxes (global dfmTotalizadorCaixas).
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QShowEvent;
class QTableWidget;
class QTableWidgetItem;

class TdfmTotalizadorCaixas : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmTotalizadorCaixas(QWidget *parent = nullptr);
    QTableWidget *grdTotalizador; // first column: the tick
    QLabel *lblInicial, *lblDinheiro, *lblCredito, *lblDebito, *lblCheque, *lblTotal;
    QPushButton *btnFechar;
    void carrega();
    void somaMarcados();
    // A tick changed: the ticked cashboxes' sums again.
    void grdTotalizadorDBTableView1marcaPropertiesChange(QTableWidgetItem *item);
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TdfmTotalizadorCaixas> dfmTotalizadorCaixas;
