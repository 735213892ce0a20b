// unLista_Precos: the prices of one price list: edited by hand, computed from a margin or adjusted by a percentage
// over every listed product, kept in the window until "Aplicar Alterações" writes them in one transaction.
#pragma once

#include "core/data/DBConnection.h"
#include "products/uDadosListaPreco.h"
#include "products/uPrecoProduto.h"

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class TdfmProduto;

// The start value of the percentage adjustment.
enum class TInicioAjuste
{
    CustoFinal,
    Minimo,
    Venda,
    CustoMedio
};

// Adjusts every row whose start value is above 0: the switched-on final fields in the order minimum, cash, term.
// Marks the rows changed; the others stay as they were.
void AjustaPrecosLista(QVector<TPrecoLista> &linhas, TInicioAjuste inicio, TOperacaoAjuste op, Currency percentual,
                       bool minimo, bool venda, bool prazo);

class TdfmLista_Precos : public QDialog
{
    Q_OBJECT
public:
    TdfmLista_Precos(int idLista, const QString &nomeLista, QWidget *parent = nullptr);
    ~TdfmLista_Precos() override;

    // The rows of the list matching the search, the descriptions that begin with the text first.
    static QVector<TPrecoLista> Consulta(int idLista, const TFiltroLista &f);
    // Writes the changed rows' three prices in one transaction of the main connection; raises on a failure, and
    // then nothing is written.
    static void GravaPrecos(const QVector<TPrecoLista> &linhas);

    TFiltroLista filtro() const;
    // The report variables of the print: the list and the search values, each as a quoted text.
    QVariantMap VariaveisImpressao() const;

    bool Pesquisar();
    void Calcular();
    bool ExecutarAjuste();
    bool AplicarAlteracoes();
    void Impressao();
    // "Detalhe..." of a row: the product register on the row's product, a window of this one kept on top (the
    // prices window is modal, so a register of the main frame could not be reached); the same register for
    // every row while it is open. Returns it.
    TdfmProduto *Detalhe(int linha);

    int idLista = 0;
    QVector<TPrecoLista> linhas;
    // False while the last search failed: the rows shown are not the list's.
    bool pesquisada = false;
    QLineEdit *edCodigo, *edDescricao, *edPreco, *edMinimo, *edPrazo, *edMargem, *edCustoFinal, *edPorcentagem;
    QComboBox *cbStatus, *cbMarca, *cbGrupo;
    QTableWidget *grdPrecos;
    QTabWidget *pcAjuste;
    QLabel *lblMargemVista, *lblMargemPrazo, *lblTotal;
    QRadioButton *rbCustoFinal, *rbMinimo, *rbVenda, *rbCustoMedio, *rbReduzir, *rbManter, *rbAcrescentar;
    QCheckBox *chkFinalMinimo, *chkFinalVenda, *chkFinalPrazo;
    QPushButton *btnPesquisar, *btnLimpar, *btnCalcular, *btnAjustar, *btnAplicar, *btnImpressao, *btnFechar;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montaFiltros(QVBoxLayout *layout, const QString &nomeLista);
    void montaAjustes(QVBoxLayout *layout);
    void montaAjusteTodos();
    void montaRodape(QVBoxLayout *layout);
    void ligaSinais();
    void mostraLinhas();
    void mostraAtual();
    void editorParaLinha();
    void atualizaMargens();
    TFiltroLista fUltimoFiltro;
    QPointer<TdfmProduto> fDetalhe;
};
