// uRelatorioEstoque: the frame of the stock report windows (stock view, purchase suggestion, sales follow-up): a
// heading, the period, the filter list with its look-up fields, the result grid with its option boxes and the
// Buscar, Limpar and Fechar keys. A member states its fields, its query and its columns.
#pragma once

#include "products/uDadosRelatoriosEstoque.h"
#include "products/uFiltroRelatorio.h"
#include "products/uProdutosUi.h"

#include <QWidget>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QHBoxLayout;
class QTabWidget;
class QTableWidget;
class TOpcoesGrade;

class TdfmRelatorioEstoque : public QWidget
{
    Q_OBJECT
public:
    struct TDescricao
    {
        QString objeto, titulo, cabecalho;
        QVector<TColunaGrade> colunas;
        bool exigeEmpresa = true; // at least one company row; the user's company is added at creation
        TImpressaoGradeProduto impressao;
        QString periodo = QStringLiteral("Período Movimentado"), inicial = QStringLiteral("Emissão:");
    };
    TdfmRelatorioEstoque(const TDescricao &d, QWidget *parent);

    // Checks the dates and the company row, then runs the query into the grid; false after a refusal or failure.
    bool btnBuscarClick();
    // Clears the fields, the dates, the filter list and the result.
    virtual void btnLimparClick();
    // "Adiciona / no Filtro": the filled fields into the filter list.
    void btnAdicionaClick();
    TDBResult resultado;

    TFiltroRelatorio *filtro;
    QDateEdit *edInicial, *edFinal;
    QGroupBox *grpPeriodo;
    QLabel *lblInicial;
    QHBoxLayout *pnlOpcoes; // the member's own check boxes and lists
    QTabWidget *pcPaginas;
    QWidget *pgResultado; // the first page, holding the result grid
    QTableWidget *grdResultado;
    TOpcoesGrade *opcoes;
    QPushButton *btnBuscar, *btnLimpar, *btnFechar;
    QHBoxLayout *pnlBotoes; // the grid's buttons and the frame's, where a member adds its own

protected:
    // Before the search's checks (a member that first adds the fields still filled to the filter).
    virtual void antesDaBusca() {}
    virtual TDBResult consulta() = 0;
    // After the grid is filled from the result (the footer sums of a member).
    virtual void preenchido() {}
    // The ids of every type of the filter list and the period, as the queries take them.
    TFiltroRelatorioEstoque filtroEscolhido() const;
    void keyPressEvent(QKeyEvent *e) override;
    TDescricao fDescricao;
};
