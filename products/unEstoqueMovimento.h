// unEstoqueMovimento: the stock history of one product in one company since a date: its entries, its exits and the
// statement with the opening and running balance, physical or fiscal, from the stock functions.
#pragma once

#include "products/unDmProduto.h"

#include "core/data/DBConnection.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TFiltroGrade;
class QTableWidget;
class QVBoxLayout;
class TOpcoesGrade;

class TdfmMovimentoEstoque : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmMovimentoEstoque(QWidget *parent = nullptr);

    // The entries ("E") or the exits ("S") and the statement, on the auxiliary connection.
    static TDBResult Movimentos(const TFiltroMovimentoEstoque &f, const QString &tipo);
    static TDBResult Extrato(const TFiltroMovimentoEstoque &f);

    // Sets the product, the whole history (from 1899-12-30), searches and shows the window.
    void AbreForm(int id, const QString &descricao);
    // False after a refused check or a failure.
    virtual bool btnBuscarClick();
    void btnLimparClick();
    virtual TFiltroMovimentoEstoque filtro() const;

    int idProduto = 0, idPessoa = 0, idEmpresa = 0;
    QLineEdit *edProduto, *edPessoa, *edEmpresa;
    QPushButton *btnProduto, *btnPessoa, *btnEmpresa, *btnBuscar, *btnLimpar, *btnFechar;
    QDateEdit *edEmissao;
    QComboBox *cbTipo;
    QTabWidget *pcPaginas;
    QTableWidget *grdEntradas, *grdSaidas, *grdEntradasSaidas;
    TFiltroGrade *filtroExtrato; // the statement's filter row
    TOpcoesGrade *opcoes;
    // The grid of the page shown.
    QTableWidget *gradeAtual();

protected:
    // `cabecalho`: the header of the grid print.
    TdfmMovimentoEstoque(QWidget *parent, const QString &cabecalho);
    // The entries, exits and statement of filtro(), the statement's page shown; false after a failure.
    bool carregaMovimentos();
    // The text before the reason of a failed search.
    virtual QString textoFalhaBusca() const;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montaFiltros(QVBoxLayout *layout);
    void montaGrades(QVBoxLayout *layout, const QString &cabecalho);
    void montaRodape(QVBoxLayout *layout);
    void ligaSinais();
};

extern QPointer<TdfmMovimentoEstoque> dfmMovimentoEstoque;
// Opens the single window for one product (the register and the purchase suggestion), under permission 87.
void AbreMovimentoEstoque(int idProduto, const QString &descricao, QWidget *parent = nullptr);
