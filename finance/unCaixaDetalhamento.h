// unCaixaDetalhamento: the cashbox detail (global dfmDetalhamentoCaixa): seven lists of one cashbox's movements,
// its balance per payment type, its totals and its closing.
#pragma once

#include "finance/unDmFinanceiro.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class TDBQuery;

class TdfmDetalhamentoCaixa : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmDetalhamentoCaixa(QWidget *parent = nullptr);
    ~TdfmDetalhamentoCaixa() override;

    int idCaixa = 0;
    QLineEdit *edNumero, *edAbertura, *edConta;
    QTabWidget *pcAbas;
    // One list per tab, in the order of TdmFinanceiro::TListaCaixa.
    QVector<TDBQuery *> listas;
    QVector<QTableView *> grades;
    QLabel *lblTotalAVista, *lblCanceladoAVista, *lblTotalPrazo, *lblCanceladoPrazo, *lblTotalRecebidos,
        *lblCanceladoRecebidos, *lblTotalPago, *lblCanceladoPago, *lblTotalMovimento, *lblCanceladoMovimento;
    QTableWidget *grdEntradas, *grdSaidas; // "(+) Todas as Entradas", "(-) Todas as Saídas"
    QLabel *lblTotalEntradas, *lblSaldoInicial, *lblTotalSaidas, *lblSaldoFinal;
    QPushButton *btnAtualizarRegistros, *btnFechamentoCaixa, *btnRelatorio, *btnFechar;
    TTotaisCaixa totais;

    // Fills the header and opens every list for the cashbox.
    void carrega(int id, const QString &numero, const QString &abertura, const QString &conta);
    void btnAtualizarRegistrosClick();
    void btnFechamentoCaixaClick();
    void btnRelatorioClick();
    // The lists are open: each tab's totals.
    void AfterOpen();
    // The totals and "SALDO FINAL:" again.
    void qrSomatoriaAfterScroll();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QHBoxLayout *montaCabecalho();
    QTabWidget *montaAbas();
    QGroupBox *montaSituacao();
    QHBoxLayout *montaBotoes();
    void ligaSinais();
    void somaSituacao();
};

// Shows report 29 for a cashbox when its template exists.
void MostraRelatorioCaixa(int idCaixa);
// The closing write, then report 29 (only after the commit) and the window closes; a refusal or a failure is
// shown and the window stays.
void FechaEImprimeCaixa(QWidget *janela, int idCaixa, bool verificaDocumentos);
// A bold, right-aligned amount label of the cashbox windows, "0,00" at first.
QLabel *ValorCaixa(QWidget *pai, const char *nome);

extern QPointer<TdfmDetalhamentoCaixa> dfmDetalhamentoCaixa;
