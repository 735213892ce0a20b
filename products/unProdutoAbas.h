// unProdutoAbas: the product register's detail tabs beyond the basic data and prices: other information, the
// batches at a company's places, the supplier links, the schedule services, the compatible products and the
// nutrition facts.
//
// "Outras Informações" and "Informações Nutricional" edit the produto_dado and produto_nutricao rows that the
// register's save writes; the batch, supplier and compatibility tabs only show rows; the schedule-service links
// are written at once by their own buttons, each in a transaction of its own.
#pragma once

#include "products/unDmProduto.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TEditNumero;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TFiltroGrade;

class TAbasProduto : public QObject
{
    Q_OBJECT
public:
    // Adds the six tabs to `abas`, after the ones already there.
    explicit TAbasProduto(QTabWidget *abas);

    // The record's rows into the editors, and back; the shown lists follow `p.id`.
    void carrega(const TProduto &p);
    void preenche(TProduto &p) const;
    // The rows of the tables that the editors fill, read for a product (nothing read for 0).
    static void LeExtensoes(TProduto &p);

    // "Listas de Preços Ativas Para Este Produto", for the "Custo e Preço" tab: the product's rows in the active
    // lists, with editors of the selected row's three prices.
    QWidget *PainelListas(QWidget *pai);
    void AtualizaListas();
    // The save button of the list-price editors: the selected row's three prices, in a transaction of their own
    // on the main connection; false when nothing was written.
    bool GravaPrecoLista();

    // "Dados do Lote": the batches at the places of the chosen company.
    void AtualizaLotes();
    void AtualizaFornecedores();
    void AtualizaServicos();
    void AtualizaCompatibilidade();
    // "Adicionar" and "Remover" of the schedule services; false when nothing was written.
    bool AdicionaServico();
    int RemoveServicos();
    // The service chosen by the look-up (or by a test), forgotten by the clear button.
    void escolheServico(int id, const QString &descricao);

    // "Outras Informações"
    QLineEdit *edAplicacao, *edInfAdicional, *edPeriodicidade, *edNumeroUsos, *edRepeticoes, *edIntervalo;
    QCheckBox *chkExigeMarcacao;
    QComboBox *cbReservaTipo;
    // list prices
    QTableWidget *grdListas;
    TEditNumero *edListaVista, *edListaMinimo, *edListaPrazo;
    QPushButton *btnListaCancelar, *btnListaGravar;
    // "Dados do Lote"
    QComboBox *cbEmpresaLote;
    QTableWidget *grdLotes;
    TFiltroGrade *filtroLotes; // the filter row above the batches
    // "Vínculo Produto / Fornecedor"
    QTableWidget *grdFornecedores;
    TFiltroGrade *filtroFornecedores;
    // "Serviço Agenda"
    QCheckBox *chkDependente;
    QLineEdit *edServico;
    QPushButton *btnServico, *btnLimpaServico, *btnAdicionarServico, *btnRemoverServico;
    QTableWidget *grdServicos;
    // "Compatibilidade"
    QLabel *lblCompatibilidade;
    QTableWidget *grdCompatibilidade;
    // "Informações Nutricional"
    QLineEdit *edTipoNutricao, *edIngredientes;
    QLineEdit *edPorcao[11], *edVd[11];

private:
    void montaOutras(QTabWidget *abas);
    void montaLotes(QTabWidget *abas);
    void montaFornecedores(QTabWidget *abas);
    void montaServicos(QTabWidget *abas);
    void montaCompatibilidade(QTabWidget *abas);
    void montaNutricao(QTabWidget *abas);
    QTabWidget *fAbas;
    QWidget *fLotes, *fFornecedores, *fNutricao;
    int fProduto = 0;
    QString fCompatibilidade;
    int fServico = 0;
    QVector<int> fIdsServicos; // produto_servico_agenda id of each listed service
    struct TPrecoListaProduto
    {
        int id;
        Currency vista, minimo, prazo;
    };
    QVector<TPrecoListaProduto> fListas; // lista_produto row of each listed list
    void mostraPrecoLista();
};
