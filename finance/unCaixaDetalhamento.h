// unCaixaDetalhamento: the cashbox detail (global dfmDetalhamentoCaixa): seven lists of one cashbox's movements,
// its balance per payment type, its totals and its closing; the closing summary (global dfmCaixaFechamento) and
// the totals of open cashboxes (global dfmTotalizadorCaixas).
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

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QHBoxLayout *montaCabecalho();
    QTabWidget *montaAbas();
    QGroupBox *montaSituacao();
    QHBoxLayout *montaBotoes();
    void ligaSinais();
    void somaAbas();
    void somaSituacao();
};

class TdfmCaixaFechamento : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmCaixaFechamento(QWidget *parent = nullptr);
    int idCaixa = 0;
    TResumoFechamento resumo;
    QLabel *lblDataFechamento;
    QVector<QPair<QString, QLabel *>> valores; // caption, value label
    QPushButton *btnFecharCaixa, *btnFechar;
    void carrega(int id);
    void btnFecharCaixaClick();
};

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

protected:
    void showEvent(QShowEvent *e) override;
};

// Shows report 29 for a cashbox when its template exists.
void MostraRelatorioCaixa(int idCaixa);

extern QPointer<TdfmDetalhamentoCaixa> dfmDetalhamentoCaixa;
extern QPointer<TdfmCaixaFechamento> dfmCaixaFechamento;
extern QPointer<TdfmTotalizadorCaixas> dfmTotalizadorCaixas;
