// unListagemProdutosMonofasicos: the goods that left through authorised NF-e and NFC-e in a period, split into
// the single-phase PIS/COFINS items and the others, item by item and summed by NCM and CFOP.
#pragma once

// moc cannot read the standard concepts header that the money type needs; it only has to see the name.
#ifndef Q_MOC_RUN
#include "products/uMonofasico.h"
#else
class Currency;
#endif

#include <QDate>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QDateEdit;
class QLabel;
class TOpcoesGrade;
class QPushButton;
class QTableWidget;

class TdfmListagemProdutosMonofasicos : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmListagemProdutosMonofasicos(QWidget *parent = nullptr);

    QDateEdit *edInicio, *edFim;
    QTableWidget *grdDetalhados, *grdAgrupados;
    QLabel *lblTotalDetalhados, *lblTotalAgrupados; // the footer sums of "Valor Total"
    TOpcoesGrade *opcoes;                           // the grids' options, export and print
    QPushButton *btnBuscar;
    void btnBuscarClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mostraTotais(Currency total);
};

extern QPointer<TdfmListagemProdutosMonofasicos> dfmListagemProdutosMonofasicos;
