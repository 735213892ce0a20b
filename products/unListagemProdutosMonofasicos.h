// unListagemProdutosMonofasicos: the goods that left through authorised NF-e and NFC-e in a period, split into
// the single-phase PIS/COFINS items and the others, item by item and summed by NCM and CFOP.
#pragma once

#include <QDate>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QDateEdit;
class QLabel;
class TOpcoesGrade;
class QPushButton;
class QTableWidget;

struct TItemMonofasico
{
    QString grupo, cprod, xprod, ncm, ncmDescricao, cfop;
    double vuncom = 0, voutro = 0, vfrete = 0, vipi = 0, vicmsst = 0, vdesc = 0, total = 0;
};

class TdfmListagemProdutosMonofasicos : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmListagemProdutosMonofasicos(QWidget *parent = nullptr);

    // The items of authorised documents issued in the period (entries of operations 5 and 6 left out), identical
    // items merged with their totals summed, "MONOFASICO" before "GERAL". Raises on a failed query.
    static QVector<TItemMonofasico> Detalhados(const QDate &inicio, const QDate &fim);
    // The same items summed by group, NCM and CFOP, in the order of their first appearance.
    static QVector<TItemMonofasico> Agrupados(const QVector<TItemMonofasico> &itens);

    QDateEdit *edInicio, *edFim;
    QTableWidget *grdDetalhados, *grdAgrupados;
    QLabel *lblTotalDetalhados, *lblTotalAgrupados; // the footer sums of "Valor Total"
    TOpcoesGrade *opcoes;                           // the grids' options, export and print
    QPushButton *btnBuscar;
    void btnBuscarClick();

private:
    void mostraTotais(double total);
};

extern QPointer<TdfmListagemProdutosMonofasicos> dfmListagemProdutosMonofasicos;
