// unRelatoriosGerenciais: the sales follow-up and the seller commission windows over their rules
// (uAcompanhamentoVendas, uComissaoVendedor).
#pragma once

#include <QVariantMap>
// moc cannot read the standard concepts header that the money type needs; it only has to see the classes.
#ifndef Q_MOC_RUN
#include "sales/uComissaoVendedor.h"
#endif

#include <QMap>
#include <QWidget>

class QAction;
class QDateEdit;
class QHBoxLayout;
class QDoubleSpinBox;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TdfmAcompanhamentoVendas : public QWidget
{
    Q_OBJECT
public:
    // `idVendedorFixo` above 0 locks the window to that seller (the identification at opening).
    explicit TdfmAcompanhamentoVendas(QWidget *parent = nullptr, int idVendedorFixo = 0);

    QDateEdit *edDataInicial, *edDataFinal;
    QLineEdit *edPessoa;
    QPushButton *btnPessoa, *btnLimpaPessoa, *btnPesquisarVenda, *btnImpressao, *btnFechar;
    // One row per seller heading his sales, then the sales, then the footer "Total".
    QTableWidget *grdVendas;
    QMenu *popVendas;
    QAction *ExpandirTodas, *RecolherTodas;
    int id_vendedor = 0;
    int id_empresa = 0;

    // Columns of the sales grid.
    enum
    {
        cNumero,
        cEmpresa,
        cOperacao,
        cComprador,
        cEmissao,
        cAvista,
        cEntrada,
        cAPrazo,
        cQtdParcelas,
        cPrazoMedio,
        cSubTotal,
        cDesconto,
        cTotal,
        cTotalRecebido,
        cCustoTotal,
        cLucro,
        cMargem
    };

    void btnPesquisarVendaClick();
    // The seller's buttons: 0 the look-up (cleared on cancel), 1 clears the seller.
    void edPessoaPropertiesButtonClick(int botao);
    // A right-button click on a cell: the menu to open or close every seller's group, at the mouse.
    void grdVendasDBTableView1CellClick(const QPoint &pos);
    // The grid print of the rows shown, with the seller's filter line when one is chosen.
    void btnImpressaoClick();
    QString filtroImpressao() const;
    void expandeGrupos(bool aberto);

private:
    void mostraGrupo(int cabeca, bool aberto);
    int fVendedorFixo;
    QMap<int, int> fGrupos; // the row heading each seller's group and its number of sales
};

// The filters both commission windows share: period, seller, product group and the typed percentage.
class TdfmComissaoFiltro : public QWidget
{
    Q_OBJECT
public:
    QDateEdit *edDataInicial, *edDataFinal;
    QLineEdit *edFuncionario, *edGrupo;
    QPushButton *btnFuncionario, *btnLimpaFuncionario, *btnGrupo, *btnLimpaGrupo, *btnBuscar, *btnFechar;
    QDoubleSpinBox *edPorcentagem;
    QTabWidget *pcComissao;
    // The grid's navigator; its print takes the first tab's grid.
    QPushButton *btnSalvarGrade, *btnExportarGrade, *btnImprimirGrade;
    int id_vendedor = 0;
    int id_grupo = -1; // -1 when the window shows, 0 after clearing

    virtual void btnBuscarClick() = 0;
    // The first show: no group filter, the last thirty days.
    void FormShow();
    // Closing: the results go (the window frees itself).
    void FormClose();
    // The report variables of the window's filters.
    QVariantMap variaveis(bool percentual) const;
    // The grid print's filter line: the period, the group (or "Não Filtrado") and the seller when chosen.
    QString filtroImpressao() const;

protected:
    TdfmComissaoFiltro(const QString &objeto, const QString &titulo, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // A results tab holding one grid of these columns.
    QTableWidget *Aba(const QString &titulo, const QStringList &colunas);
    // A button of the window's own, before "&Fechar (ESC)".
    QPushButton *Botao(const QString &texto);
    // Report `relatorio` in preview with the filters' variables (and the percentage with `percentual`).
    void Imprime(int relatorio, bool percentual);

private:
    QHBoxLayout *fBotoes = nullptr;
    bool fMostrada = false;
};

class TdfmComissaoVendedor : public TdfmComissaoFiltro
{
    Q_OBJECT
public:
    explicit TdfmComissaoVendedor(QWidget *parent = nullptr);

    QTableWidget *grdComissao;        // "Geral": the typed percentage of cash plus received
    QTableWidget *grdComissaoProduto; // "Por Produto": each product's own rate
    // Reports 79, 40, 80 and 91.
    QPushButton *btnImprimirGeral, *btnImprimirGrupo, *btnImprimirProduto, *btnImprimirProdutoPrazo;
    QVector<TLinhaComissao> linhas; // the general rows, in the grids' order

    void btnBuscarClick() override;
    // The typed percentage into "% Comissão" of every general row.
    void qrComissaoGPRAfterOpen();
    // "Comissão (R$)" of every general row at the percentage typed now.
    void qrComissaoGPRCalcFields();
    // Report `relatorio` with the window's variables; 79, 80 and 91 need a seller with rows.
    void imprime(int relatorio);
};

class TdfmComissaoVendedorMargemAVistaAPrazo : public TdfmComissaoFiltro
{
    Q_OBJECT
public:
    explicit TdfmComissaoVendedorMargemAVistaAPrazo(QWidget *parent = nullptr);

    QTableWidget *grdComissao; // "À Vista"
    QPushButton *btnImprimir;  // report 40
    QVector<TLinhaComissaoMargem> linhas;

    void btnBuscarClick() override;
    // "Comissão (R$)" of every row at the percentage typed now.
    void qrComissaoCalcFields();
};

void RegistraJanelasRelatoriosGerenciais();
