// unComanda: the table-order window over the rules of uComanda: the tables page ("Mesas (F2)") with one panel per
// open order, 4 by 4, and the details page ("Detalhes (F3)") with the items of the order, their entry and the
// order's totals. The closing controls are laid out without behaviour: this window neither bills nor prints.
#pragma once

#include <QWidget>

#include "sales/uComanda.h"

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TdfmComanda : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmComanda(QWidget *parent = nullptr);

    QTabWidget *pcComanda;
    QWidget *tsMesas, *tsDetalhes;
    // The panel grid: one panel per open order, 4 columns, 4 rows in view.
    QScrollArea *sbMesas;
    QGridLayout *grdPaineis;
    QLabel *lblMesas, *lblMesasLivre, *lblMesasOcupada;
    QLabel *lblSemMesas; // shown while no table is registered: how tables come to be
    QLabel *lblTotalBruto, *lblTotRecebido, *lblTotalDesc, *lblTotal;
    QLineEdit *edMesa, *edProduto, *edAtendente;
    QPushButton *btnProduto, *btnAtendente;
    QLabel *lblProduto, *lblAtendente;
    QSpinBox *edQuantidade;
    QTableWidget *grdItens;
    QPushButton *btnAdicionar, *btnRemover, *btnAtualizar, *btnFechar;
    // Laid out without behaviour.
    QLineEdit *edDesconto, *edPorcentagem, *edAReceber, *edRecebido, *edTroco, *edComprador, *edObservacao;
    QComboBox *cbFormaPagamento;
    QPushButton *btnPagar, *btnImpComprovante, *btnVendaDetalhada, *btnBaixaParcial, *btnDadosCliente;

    void GoToMesas();
    void GoToDetalhes();
    void ShowMesas();
    void ShowItens();
    void ShowTotais();
    // The details page clears its entry fields and shows the current order's table; the tables page lists again.
    void pcChange();
    // The auxiliary connection back when it dropped.
    void ConectaAux();
    // Table code, product code and quantity typed, the quantity a whole number above 0.
    bool IsValido_Produto() const;
    void btnAdicionarClick();
    void btnRemoverClick();
    // The open order of the code typed into the table field becomes the current one.
    void edMesaExit();
    void edProdutoExit();
    void edAtendenteExit();
    void btnProdutoClick();
    void btnAtendenteClick();
    int documentoAtual() const { return fAtual; }
    // The open order shown in panel `i`, made current.
    void escolheMesa(int indice);
    const QVector<TMesaAberta> &mesas() const { return fMesas; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Produto_Adicionar of the held product to the current order; the product cleared and the tables shown again.
    bool adicionaItem();
    QWidget *montaMesas();
    QWidget *montaDetalhes();
    QFrame *painel(const TMesaAberta &m, int indice);
    void limpaProduto();
    // Why no order is held for the table code typed (empty: none typed), and how tables come to be.
    QString mesaDesconhecida(const QString &codigo) const;

    QVector<TMesaAberta> fMesas;
    int fAtual = 0;     // the current open order
    int fProduto = 0;   // the product located or chosen
    int fAtendente = 0; // the attendant's person
};

void RegistraJanelaComanda();
