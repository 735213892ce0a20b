// unRemessa: the boletos of one company that can go into the next CNAB remittance, their marks (kept in the
// database, so a mark outlives the window and is seen by every workstation) and the remittance run (global
// dfmRemessa).
#pragma once

#include <functional>

#include "core/data/DBConnection.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class TdfmRemessa : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmRemessa(QWidget *parent = nullptr);

    QComboBox *cboEmpresa;
    QPushButton *btnBuscar, *btnConfirma, *BtnSeleciona;
    QTableWidget *grdRemessa;
    QLabel *lblTotal;                  // the sum of "Valor" over the rows the filter row leaves
    class TFiltroGrade *filtroRemessa; // the grid's filter row
    TDBResult TbRemessa;               // the rows listed, in grid order

    void btnBuscarClick();
    void btnConfirmaClick();
    // Where an account's files go, asked with the account's name and the folder it used last (by default its own
    // folder under the user's data folder) offered; empty when cancelled. Tests replace it.
    static std::function<QString(QWidget *, const QString &, const QString &)> &EscolhePasta();
    void BtnSelecionaClick();

private:
    void marcaBoleto(QTableWidgetItem *item);
    void somaTotal();
};

extern QPointer<TdfmRemessa> dfmRemessa;
