// unDemonstrativoDiario: the daily and monthly statement (global dfmDemonstrativoFinanceiro), read-only.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
struct TDBResult;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TdfmDemonstrativoFinanceiro : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmDemonstrativoFinanceiro(QWidget *parent = nullptr);
    QLineEdit *edConta; // the hint holds the account id
    QPushButton *btnConta, *btnConta2, *btnBuscar, *btnLimpar, *btnFechar;
    QCheckBox *chkInicial, *chkFinal;
    QDateEdit *dtInicial, *dtFinal;
    // The daily grid groups its rows by day: a day row (click to fold or unfold it), the day's payment types and
    // the day's total; the grid's total sits below it.
    QTableWidget *grdDiario, *grdMensal;
    QLabel *lblTotalDiario;
    // Below the daily grid: "Salvar configuração da grid", "Exportar para excel", "Impressão de Resultados".
    QPushButton *btnSalvarGrade, *btnExportar, *btnImprimir;
    void btnBuscarClick();
    void edPessoaPropertiesButtonClick(); // the account look-up
    // The daily grid's extra buttons: saving its layout has no action.
    enum
    {
        botaoSalvarGrade,
        botaoExportar,
        botaoImprimir
    };
    void grdDiarioDBTableView1NavigatorButtonsButtonClick(int botao);
    // Folds or unfolds the day whose group row is `linha`.
    void AlternaDia(int linha);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void MostraDiario(const TDBResult &r);
};

extern QPointer<TdfmDemonstrativoFinanceiro> dfmDemonstrativoFinanceiro;
