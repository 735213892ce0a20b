// unListagemNfe_Nfce: the fiscal movement spreadsheet for the agriculture ministry: one line per item of the
// authorised NF-e and NFC-e of a period, from fn_movimento_fiscal, shown for export and print.
#pragma once

#include <QWidget>

class QDateEdit;
class QComboBox;
class QPushButton;
class QTableWidget;
class TOpcoesGrade;

class TdfmListagemNfe_Nfce : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmListagemNfe_Nfce(QWidget *parent = nullptr);
    // False after a failure.
    bool btnBuscarClick();

    QDateEdit *edInicial, *edFinal;
    QComboBox *cbCampos, *cbEntradaSaida;
    QTableWidget *grdMovimento;
    TOpcoesGrade *opcoes;
    QPushButton *btnBuscar, *btnFechar;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
};
