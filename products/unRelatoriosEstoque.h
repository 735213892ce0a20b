// unRelatoriosEstoque: the stock report windows over one frame: the stock view (TdfmVisualizacaoEstoque), the
// purchase suggestion (TdfmSugestaoCompras) and the product sales follow-up (TdfmAcompanhamentoProdutos).
#pragma once

#include "products/uRelatorioEstoque.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TFiltroGrade;

class TdfmVisualizacaoEstoque : public TdfmRelatorioEstoque
{
    Q_OBJECT
public:
    explicit TdfmVisualizacaoEstoque(QWidget *parent = nullptr);
    // The physical and fiscal exits of a product to customers in the period (double click on a product).
    void Saidas(int idProduto);
    // Reports 58 (with the sales) or 57 for each product of the filter; the variables of one product.
    void btnImprimirClick();
    QVariantMap VariaveisImpressao(int idProduto, const QString &descricao) const;
    // The stock view's Limpar clears nothing: its filter rows go one by one ("Excluir Filtro Selecionado").
    void btnLimparClick() override {}
    QCheckBox *chkDocumentosVendas;
    QTableWidget *grdFisicos, *grdFiscais;
    TFiltroGrade *filtroFiscais; // the fiscal exits' filter row
    QLineEdit *edPartida;        // shown, closed to the user
    QPushButton *btnImprimir;

protected:
    TDBResult consulta() override;
    void preenchido() override;
};

class TdfmSugestaoCompras : public TdfmRelatorioEstoque
{
    Q_OBJECT
public:
    explicit TdfmSugestaoCompras(QWidget *parent = nullptr);
    QCheckBox *chkAbaixoMinimo, *chkMovimentados, *chkSomenteAtivos;
    QPushButton *btnImprimir;
    TFiltroGrade *filtroResultado;             // the result's filter row
    static constexpr int kColunaMovimento = 9; // after "Qtd Vendida"

protected:
    TDBResult consulta() override;
    void preenchido() override;
    void keyPressEvent(QKeyEvent *e) override;
};

class TdfmAcompanhamentoProdutos : public TdfmRelatorioEstoque
{
    Q_OBJECT
public:
    explicit TdfmAcompanhamentoProdutos(QWidget *parent = nullptr);
    QComboBox *cbAgrupar;
    QCheckBox *chkSomenteServicos;

protected:
    TDBResult consulta() override;
    void preenchido() override;
    void antesDaBusca() override;
};
