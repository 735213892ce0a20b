// unProduto: the product register: search with its filters, the record with its basic data, cost and price
// panels, new, change, save through the product data module, delete and the copy of a product.
#pragma once

#include "core/data/DBConnection.h"
#include "products/unDmProduto.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TEditNumero;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class TAbasProduto;
class TOpcoesGrade;
class TdfmPesquisar;
class TdfmProdutoExportaMovimento;

class TdfmProduto : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmProduto(QWidget *parent = nullptr);
    ~TdfmProduto() override;

    // The search: products with their produto_dado row and a price in list 1; every typed value a parameter.
    // Descriptions that begin with the typed text come first, then by description.
    static QString TextoBusca(const TFiltroProduto &f, TDBParams &params);
    // The genre of an NCM: its chapter, the first two digits of the eight-digit code.
    static int GeneroDoNCM(qlonglong ncm);
    // A product as the register edits it, read from its rows (nullopt when it has no produto_dado or list-1 row).
    static std::optional<TProduto> LeProduto(int id);
    // Copies a product (not its prices, costs, batches or links) in a transaction of the auxiliary connection:
    // the description with " DUPLICADO", the next free code from 1, no barcode. The new id, 0 when the source
    // was not found; raises on a failed write, with nothing kept.
    static int DuplicaProduto(int idOrigem);

    TFiltroProduto filtro() const;
    int produtoAtual() const; // id of the grid's current row, 0 without one
    bool emEdicao() const { return fEditando; }

    // search page
    QLineEdit *edCodigoBusca, *edDescricaoBusca, *edNCMBusca, *edCeanBusca, *edFabricanteBusca, *edMarcaBusca,
        *edGrupoBusca;
    QCheckBox *chkProduto, *chkServico, *chkAtivo, *chkInativo;
    QComboBox *cbCampo;      // the free field: each commented column by its comment
    QLineEdit *edCampoValor; // and the value looked for in it
    QTableWidget *grdProdutos;
    QTabWidget *pcPrincipal, *pcDados;
    // record: description panel
    QLineEdit *edCodigo, *edFabricante, *edCompatibilidade, *edCean, *edDescricao;
    QCheckBox *chkServicoDado, *chkAtivoDado, *chkReajuste;
    // A look-up field of the record: its button opens the look-up with the typed code's description (or the typed
    // text); the choice fills code and description, a cancel clears both; Enter with a text that is no number
    // opens it; a number typed in edition is described from its table.
    void BuscaCampo(QLineEdit *codigo);
    // "Dados Básicos"
    QLineEdit *edNCM, *edNCMDescricao, *edGenero, *edTipoProduto, *edMarca, *edGrupo, *edCest, *edLocalizacao;
    TEditNumero *edEstoque, *edEstoqueMinimo;
    QLineEdit *edCestDescricao, *edGeneroDescricao, *edTipoProdutoDescricao, *edMarcaDescricao, *edGrupoDescricao;
    TEditNumero *edPesoBruto, *edPesoLiquido, *edQtdeConversao, *edQtdeCaixa;
    QPushButton *btnNCM, *btnCest, *btnGenero, *btnTipoProduto, *btnMarca, *btnGrupo;
    QComboBox *cbUnidade, *cbTipoTributo, *cbUnidadeConversao;
    QCheckBox *chkVendaSemEstoque, *chkSemGtin;
    QTableWidget *grdEstoqueEmpresa; // "Estoque Empresa": the physical stock at each active company's places
    // "Custo e Preço"
    TEditNumero *edCustoFornecedor, *edCustoMedio, *edIpi, *edIcms, *edIcmsSt, *edFrete, *edDespesas, *edSimples,
        *edPis, *edCofins, *edCustoFinal, *edMargem, *edPreco, *edPrecoPrazo, *edPrecoMinimo;
    TEditNumero *edIcmsSaida, *edComissao; // kept with the costs, entering no cost
    QLabel *lblMargemVista, *lblMargemPrazo, *lblSemPermissao, *lblSemPremissao;
    QPushButton *btnCustoFornecedor, *btnCustoMedio, *btnPrecoMargem;
    QPushButton *btnNovo, *btnAlterar, *btnSalvar, *btnExcluir, *btnBuscar, *btnLimpar, *btnFechar;
    // The result's navigation: first, prior, next and last row, only while browsing.
    QPushButton *btnPrimeiro, *btnAnterior, *btnProximo, *btnUltimo;

    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    // Leaves the edition: the record's editors take the stored product back.
    void pCancelaEdicao();
    // "&Cancelar" while a record is in edition (cancels it), "&Fechar" otherwise (closes the window).
    void btnFecharClick();
    void btnExcluirClick();
    void btnBuscarClick();
    void btnLimparClick();
    void DuplicaInformacao();
    // A product brought up from another window: its code in the code filter, the search, and the data page when
    // a product was found.
    void MostraCodigo(const QString &codigo);
    // "Exporta Movimento (Estoque, Vendas, Entradas) ": the merge window with the current product as the source,
    // then the search again on the same row.
    void ExportaMovimento();
    // Shows the merge window modally; tests replace it.
    static std::function<void(TdfmProdutoExportaMovimento &)> &ExibeExportaMovimento();
    // The tabs "Outras Informações" to "Informações Nutricional".
    TAbasProduto *abas;
    // The two cost buttons: from the last supplier cost or from the average cost.
    void CalculaCustoFinal(bool peloFornecedor);
    // A cost or price computation that could not be done (a value beyond the money range).
    static void FalhaCalculoCusto(const std::exception &e);
    void CalculaPrecoPelaMargem();
    void AtualizaMargemVenda();

    // Ctrl+L on the result grid: "Localizar Produto" asks for a text and this moves to the first product whose
    // description holds it, accents and case aside; false when none does.
    bool LocalizaProduto(const QString &texto);
    // The result grid's options and buttons (print, export) and the user's layout of it.
    TOpcoesGrade *opcoes;
    QPushButton *btnSalvarLayout, *btnLayoutPadrao;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The window's parts, in the order they are built.
    QWidget *montaPesquisa();
    void montaFiltros(QWidget *tsPesquisa, QVBoxLayout *lp);
    void montaGrade(QWidget *tsPesquisa, QVBoxLayout *lp);
    void ligaGrade();
    QWidget *montaDados();
    void montaCabecalho(QWidget *tsDados, QVBoxLayout *ld);
    QWidget *montaDadosBasicos();
    void carregaListas(); // units and tax types
    void montaBuscas();
    QWidget *montaCustos();
    QWidget *montaImpostos(QWidget *custos);
    QWidget *montaPrecos(QWidget *custos);
    void montaBotoes(QVBoxLayout *layout);
    void stDados();
    void carregaRegistro();
    void carregaCampos();             // the free field's list from the catalogue
    int linhaDoProduto(int id) const; // the grid row of a product, -1 when it shows none
    // Row `linha` of the result grid from row `i` of the main query: its columns in order after the product id,
    // which the grid keeps aside; zero or less in stock shows red.
    void mostraLinha(int linha, const TDBResult &r, int i);
    // A barcode of more than eight characters that is no GTIN: the message and the focus back; false then.
    bool verificaCodigoBarras(QLineEdit *campo, const QString &mensagem);
    bool fAvisandoCodigo = false;
    // The field of the record that shows a column the save refused (null for one without a field here).
    QWidget *campoDaColuna(const QString &coluna) const;
    void produtoParaEditores(const TProduto &p);
    void editoresParaProduto(TProduto &p) const;
    void aplicaPermissoes();
    bool permitido(int permissao);
    // The record's look-up fields: the code, its button and description, the table and the description's
    // expression (constants of this unit), the look-up preset, the name of the preset's description column and what
    // follows a choice.
    struct TBusca
    {
        QLineEdit *codigo;
        QPushButton *botao;
        QLineEdit *descricao;
        const char *tabela, *expressao;
        std::function<void(TdfmPesquisar &, const QString &)> preset;
        QString colunaDescricao;
        std::function<void()> aposEscolha;
    };
    QVector<TBusca> fBuscas;
    QWidget *fPainelListas = nullptr; // the "Custo e Preço" tab, which ends with the list prices
    void ligaBusca(int i);
    void descreve(const TBusca &b);
    TProduto fProduto;
    bool fEditando = false;
    // The brand and group chosen in the search look-ups; typing in their fields forgets them.
    int fIdMarcaBusca = 0, fIdGrupoBusca = 0;
    void ligaBuscaFiltro(QLineEdit *campo, bool grupo);
    bool fBuscou = false; // a search ran since the window opened or was cleared
};

extern QPointer<TdfmProduto> dfmProduto;
