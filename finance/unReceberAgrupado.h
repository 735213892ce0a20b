// unReceberAgrupado: the open amount of one company's receivables on account, totalled per person and ordered from
// the largest debtor down (global dfmReceberAgrupado); nothing is written.
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class TDBQuery;
class TFiltroGrade;

class TdfmReceberAgrupado : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmReceberAgrupado(QWidget *parent = nullptr);

    int id_empresa = 0;
    QLineEdit *edEmpresa;
    QPushButton *btnEmpresa, *btnBuscar, *btnLimpar, *btnFechar;
    TDBQuery *qrAgrupado;
    QTableView *grdAgrupado;
    TFiltroGrade *filtroAgrupado; // the grid's filter row

    void btnBuscarClick();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

extern QPointer<TdfmReceberAgrupado> dfmReceberAgrupado;
