// unAutorizacaoVenda: TdfmAutorizacaoVenda, the saved item lists of the counter sale with the profit and margin
// of one of them. It reads only; approving happens elsewhere.
#pragma once

// moc cannot read the standard concepts header that the money type needs; it only has to see the class.
#ifndef Q_MOC_RUN
#include "sales/uAutorizacaoVenda.h"
#endif

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TdfmAutorizacaoVenda : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAutorizacaoVenda(QWidget *parent = nullptr);

    QTabWidget *pcPrincipal; // "Lista de Vendas", "Produtos"
    QCheckBox *chkDataHora;  // the list's filter on "Data Hora", on at opening
    QDateEdit *edDataHora;
    QTableWidget *grdListaVendas, *grdProdutos;
    QLabel *lblTotal, *lblLucro, *lblDesconto, *lblMargemTotal;
    QPushButton *btnVoltar;

    QVector<TListaSalva> listas;
    QVector<TItemVenda> itens;

    void AbreLista();
    // The "Produtos" page with the items of list row `linha`.
    void grdListaVendasDBTableView1DblClick(int linha);
    void btnVoltarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// Registers the sales authorisation and the lot movement windows under their menu classes.
void RegistraJanelasConsultasVenda();
