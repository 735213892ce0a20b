// unDemonstrativoDiario: the daily and monthly statement (global dfmDemonstrativoFinanceiro) and the cheque query
// (global dfmChequeConsulta), both read-only.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TdfmDemonstrativoFinanceiro : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmDemonstrativoFinanceiro(QWidget *parent = nullptr);
    QLineEdit *edConta; // the hint holds the account id
    QPushButton *btnConta, *btnBuscar, *btnLimpar, *btnFechar;
    QCheckBox *chkInicial, *chkFinal;
    QDateEdit *dtInicial, *dtFinal;
    QTableWidget *grdDiario, *grdMensal;
    // Below the daily grid: "Salvar configuração da grid", "Exportar para excel", "Impressão de Resultados".
    QPushButton *btnSalvarGrade, *btnExportar, *btnImprimir;
    void btnBuscarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class TdfmChequeConsulta : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmChequeConsulta(QWidget *parent = nullptr);
    QCheckBox *chkEmissaoDe, *chkEmissaoAte, *chkVencimentoDe, *chkVencimentoAte, *chkConciliado;
    QDateEdit *dtEmissaoDe, *dtEmissaoAte, *dtVencimentoDe, *dtVencimentoAte;
    QPushButton *btnBuscar, *btnFechar;
    QTableWidget *grdCheque;
    void btnBuscarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

extern QPointer<TdfmDemonstrativoFinanceiro> dfmDemonstrativoFinanceiro;
extern QPointer<TdfmChequeConsulta> dfmChequeConsulta;
