// unPesquisarProduto: the product search of the counter sale: products a price list prices for the sale, with
// their stock, the batches at each stock place, and the choice of product, batch and place handed back.
#pragma once

#include "core/data/DBConnection.h"
#include "products/uDadosPesquisaProduto.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// One row of the caller's chosen-items table.
struct TProdutoEscolhido
{
    int id_produto = 0;
    int id_lote = 0;
    int id_local = 0;
    QString pro_codigo;
    double pro_estoque = 0;
};

class TdfmPesquisarProduto : public QDialog
{
    Q_OBJECT
public:
    // `escolhidos` is the caller's table; it must outlive the dialog.
    TdfmPesquisarProduto(QWidget *owner, QVector<TProdutoEscolhido> *escolhidos);

    // The search's own query, which the benchmark times as the dialog runs it.
    static TDBResult ConsultaProdutos(const TFiltroPesquisaProduto &f) { return ConsultaProdutosPesquisa(f); }
    // The caption of a column and the column a parameter 30 value names (nullopt for other values).
    static QString Titulo(TCampoPesquisaProduto c);
    static std::optional<TCampoPesquisaProduto> CampoDoParametro(const QString &valor);

    // Given by the caller before showing (the search stays off while they are set).
    int escopo = 0;
    QVector<int> produtosLancados;
    QString *ultimaPesquisa = nullptr; // the counter sale's last search text, written on a choice
    bool incluiProduto = true;
    // Written when the include-product flag is clear.
    int loteRetornado = 0, localRetornado = 0;

    void setTextoPesquisa(const QString &texto);
    void setCampoPesquisa(TCampoPesquisaProduto c);
    TCampoPesquisaProduto campoPesquisa() const { return fCampo; }
    bool mostraPrecoVista() const { return fPrecoVista; }

    void Pesquisar();
    void Compativeis(); // the "=" button
    void Selecionar();  // "&Selecionar"
    // Enter on the product grid and on the batch grid; `ficaAberta` is Ctrl held.
    void EscolheProduto(bool ficaAberta);
    void EscolheLote();

    QLabel *lblCampo, *lblRegistro;
    QLineEdit *edPesquisa;
    QPushButton *btnCompativeis, *btnSelecionar, *btnFechar;
    QCheckBox *chkSemEstoque;
    QTableWidget *grdProdutos, *grdLotes;

    // Shows the dialog; replaceable so that the counter sale's tests answer it without a user.
    static std::function<int(TdfmPesquisarProduto *)> exibe;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montaTopo(QVBoxLayout *layout);   // the search field, "=" and the stock box
    void montaGrades(QVBoxLayout *layout); // products over batches
    void montaRodape(QVBoxLayout *layout); // the counter and the keys
    // Opening: the search column (parameter 30), the two code columns (141, 140) and the stock box (10); the
    // search stays off until the caller has set its values.
    void aplicaParametros();
    void ligaSinais();
    void carregaLotes();
    void atualizaContador();
    void pinta();
    void fecha(const TProdutoEscolhido &e);
    int linhaProduto() const;
    QVariant produto(const QString &campo) const;
    QVector<TProdutoEscolhido> *fEscolhidos;
    TCampoPesquisaProduto fCampo = TCampoPesquisaProduto::Codigo;
    bool fPesquisaAtiva = false;
    bool fPrecoVista = false;
    TDBResult fProdutos, fLotes;
};

// The settings of a counter-sale search and what it hands back.
struct TPesquisaProdutoVenda
{
    int escopo = 0;
    QVector<int> produtosLancados;
    QString texto;                              // the initial search text, upper case
    std::optional<TCampoPesquisaProduto> campo; // the counter sale's search column, when it chooses one
    QString ultimaPesquisa;                     // read when opening, written on a choice
    bool incluiProduto = true;
};

// Opens the search modally. The chosen rows (product, batch, place, code, stock), empty on Cancel; with the
// include-product flag clear, one row with the current product and the chosen batch and place.
QVector<TProdutoEscolhido> PesquisarProduto(QWidget *parent, TPesquisaProdutoVenda &pesquisa);
