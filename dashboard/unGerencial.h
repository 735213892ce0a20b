// unGerencial: the management dashboard (global dfmGerencial): all-time figures of every company computed on a
// worker thread with a connection of its own, and the period lists, curves and charts queried on demand.
//
// The worker runs one computation at a time; a start while one runs is ignored. It only runs queries on its own
// connection and hands its results to the window by a queued signal; the window fills its labels from them on the
// user-interface thread. Money is kept as Currency (four decimals) until shown.
#pragma once

// moc cannot read the standard concepts header that the money type needs; it only has to see the names.
#ifndef Q_MOC_RUN
#include "dashboard/uGerencial.h"
#else
struct TResultadosGerencial;
#endif
#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"

#include <QPointer>
#include <QThread>
#include <QWidget>

#include <memory>

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QChartView;
class QVBoxLayout;

// The worker: a connection of its own, opened at its first run with the values given and kept for the next.
class TTrabalhoGerencial : public QThread
{
    Q_OBJECT
public:
    explicit TTrabalhoGerencial(QObject *parent = nullptr);
    ~TTrabalhoGerencial() override;
    // Called on the user-interface thread before a start.
    void configura(const TDBConnection &origem);

signals:
    void calculado(const TResultadosGerencial &resultados);
    void falhou(const QString &texto);

protected:
    void run() override;

private:
    TDBConnection fOrigem;
    std::unique_ptr<TDBConnection> fConn;
};

class TdfmGerencial : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmGerencial(QWidget *parent = nullptr);
    ~TdfmGerencial() override;

    QTabWidget *pc;
    QDateEdit *edDateInicio, *edDateFim;
    QPushButton *btBusca;
    QLabel *lblTotPag, *lblTotRec, *lblVlrVenda_Maior, *lblVlrVenda_Menor, *lblTotValorEstoque_CusFor,
        *lblTotValorEstoque_CusFim;
    QLabel *lblEstoque_ProdutoMaisVende, *lblEstoque_ProdutoMenosVende, *lblEstoque_ProdutoMaisCaro,
        *lblEstoque_ProdutoMaisBarato, *lblEstoque_ProdEstoqueMaior, *lblEstoque_ProdEstoqueMenor;
    QLabel *lblPessoa_VendedorMaisVende, *lblPessoa_VendedorMenosVende, *lblPessoa_CliPagaDias,
        *lblPessoa_CliNaoPagaDias, *lblPessoa_CliMaisCompra, *lblPessoa_CliMenosCompra, *lblPessoa_ClienteMaisAntigo,
        *lblPessoa_ClienteMaisNovo;
    QLabel *lblTituloCurvaProdutos, *lblTituloVendasTipo, *lblTituloComprasTipo, *lblTituloCurvaVendedores;
    QTabWidget *pcVendas, *pcCompras, *pcCurvaProdutos, *pcCurvaVendedores;
    QChartView *chVndPorTipo, *chCmpPorTipo;

    TDBQuery *qrVndPorTipo, *qrCmpPorTipo, *qrVnd_MesMes, *qrCmpMesMes, *qrCrvProd_ValorVenda, *qrCrvProd_Lucratividade,
        *qrCrvProd_Qtde, *qrCrvVnd_ValorVenda, *qrCrvVnd_Lucratividade, *qrCrvVnd_QtdeVenda;

    TTrabalhoGerencial *JvThread1;

    // Starts a run unless one is running (true when it started).
    bool IniciaCalculo();
    bool calculando() const { return fCalculando; }
    int execucoes() const { return fExecucoes; }
    void btBuscaClick();
    // The last results shown.
    const TResultadosGerencial &resultados() const { return fResultados; }

signals:
    // A run ended, its figures shown or its failure reported.
    void calculoTerminado();

protected:
    // Wide and tall enough for every tab and the charts on a 1366x768 screen; the main frame bounds it to its area.
    QSize sizeHint() const override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montaPeriodo(QVBoxLayout *raiz);
    QWidget *pagina(const QString &titulo); // a new tab of the dashboard
    void criaConsultas();
    void montaFinanceiro();
    void montaEstoque();
    void montaPessoas();
    void montaPainelTipo(QWidget *pagina, QLabel *&titulo, const QString &nomeTitulo, QTabWidget *&tabs,
                         const QString &nomeTabs, QChartView *&grafico, TDBQuery *porTipo, TDBQuery *porMes);
    void inicioCalculo();
    void fimCalculo(const TResultadosGerencial &r);
    void falhaCalculo(const QString &texto);
    void atualizaGrafico(QChartView *grafico, TDBQuery *q);
    bool vazia(QDateEdit *d) const;

    TResultadosGerencial fResultados;
    bool fCalculando = false;
    bool fMostrada = false;
    int fExecucoes = 0;
};

void RegistraGerencial();

extern QPointer<TdfmGerencial> dfmGerencial;
