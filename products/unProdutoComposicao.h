// unProdutoComposicao: the recipe register ("Cadastro de Composição"): the list of products with a recipe and the
// new and edit pages of one recipe; the lines are kept here until "Salvar" writes them whole.
#pragma once

#include "products/uProdutoEstoque.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class TdfmProdutoComposicao : public QDialog
{
    Q_OBJECT
public:
    TdfmProdutoComposicao(int idEmpresa, int idLocal, QWidget *parent = nullptr);

    int localID_EMPRESA = 0;
    int localID_LOCAL = 0;
    bool editando = false; // the edit page (otherwise the new page) is shown

    QStackedWidget *paginas;
    QTableWidget *grdLista, *grdLinhas;
    QLabel *lblTitulo, *lblCabecalho;
    QLineEdit *edProduto, *edProdutoDescricao, *edItem, *edItemDescricao, *edQuantidade;
    QPushButton *btnNovo, *btnFechar, *btnAdicionar, *btnRemover, *btnSalvar, *btnCancelar;
    QPushButton *btnPesquisaProduto, *btnPesquisaItem; // the product picker of each code field
    // The product picker at the window's place and company; on OK it gives the chosen code.
    std::function<bool(QString &codigo)> escolheProduto;

    struct TLinha
    {
        TProdutoLocal componente;
        double quantidade = 0;
    };
    int idProduto = 0; // the product of the recipe being edited
    QVector<TLinha> linhas;

    void Lista();
    void Novo();
    void Editar(int idProduto);
    void Excluir(int idProduto);
    void btnAdicionarClick();
    void btnRemoverClick();
    void btnSalvarClick();
    // The picker for a code field (its search button, or F3): the chosen code goes in, the caret after it.
    void PesquisaProduto(QLineEdit *campo);
    // A product typed in a code field, found at the window's place.
    std::optional<TProdutoLocal> LocalizaProduto(const QString &texto);
    // Esc on the new or edit page returns to the list; on the list it closes.
    void reject() override;

private:
    void montaPaginaLista();
    void montaPaginaEdicao();
    void ligaSinais();
    void mostraLinhas();
    void trocaProduto();
    QVector<int> fLista;
    std::optional<TProdutoLocal> fProduto, fItem;
};
