// unPDV: the keyboard point of sale TdfmPDV3, its product search TdfmPDVPesquisaProduto and its closing
// TdfmFechamentoPDV, over the rules of uPDV. The window holds one sale in memory; the closing saves it through
// the counter sale's save and then the window starts a new one.
#pragma once

#include "sales/uPDV.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QHBoxLayout;
class QLineEdit;
class QSpacerItem;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

class TdfmPDVPesquisaProduto : public QDialog
{
    Q_OBJECT
public:
    // The search starts with `texto` in its edit, over the column that parameter 30 names.
    explicit TdfmPDVPesquisaProduto(QWidget *parent = nullptr, const QString &texto = QString());

    void Pesquisar(const QString &texto);
    void grdProdutoTitleClick(int coluna);
    // The chosen product: the current row's id; 0 when there is none.
    int idProduto() const;

    QLabel *lblCampoBusca, *lblRegistro;
    QLineEdit *edPesquisar;
    QTableWidget *grdProduto;
    QPushButton *btnSelecionar, *btnFechar;
    TOpcoesPesquisaPDV opcoes;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Enter in the search edit lists every product; Enter in the grid chooses its row.
    void edPesquisarKeyPress();
    void grdProdutoKeyPress();
    void qrProdutoAfterScroll();
    void btnSelecionarClick();
    QVector<int> fIds;
};

class TdfmFechamentoPDV : public QDialog
{
    Q_OBJECT
public:
    TdfmFechamentoPDV(QWidget *parent, const TVendaPDV &venda, const TInicioPDV &inicio);

    TFechamentoPDV Valores() const;
    void Recalcula();
    void btnSalvarClick();
    int idDocumento() const { return fIdDocumento; }

    QGroupBox *grpFechamento;
    QLineEdit *txtCaixa, *txtCliente, *txtComprador, *txtTotal, *txtTroco;
    QDoubleSpinBox *txtDinheiro, *txtCheque, *txtDesconto, *txtDebito, *txtCredito;
    QGroupBox *grpCheque; // shown while there is a cheque amount
    QLineEdit *edChqBanco, *edChqAgencia, *edChqConta, *edChqNumero, *edChqTitular, *edChqTitularDoc;
    QDateEdit *edChqEmissao, *edChqDeposito;
    QTabWidget *pcPagamentos;
    QTableWidget *grdParcelas;
    QCheckBox *chkNFCe;
    QPushButton *btnVoltar, *btnSalvar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montaCabecalho();
    QWidget *montaPaginaVista();
    void montaCheque(QWidget *vista);
    QWidget *montaPaginaPrazo();
    QHBoxLayout *montaBotoes();

    const TVendaPDV &fVenda;
    TInicioPDV fInicio;
    int fIdDocumento = 0;
};

class TdfmPDV3 : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmPDV3(QWidget *parent = nullptr);
    ~TdfmPDV3() override;

    void Limpa();
    bool LocalizaProduto(const QString &produto, const QString &lote, const QString &local);
    void AdicionaProduto(int idProduto);
    bool PesquisarProduto();
    void FinalizaVenda();
    void btnCancelarClick();
    void btnFecharCancelamentoClick();
    void txtUsuarioCancelamentoButtonClick();
    // Enter in the code, the quantity, the product text, the cancel panel's grid, its user and its password.
    void txtCodigoKeyPress();
    void txtQuantidadeKeyPress();
    void txtProdutoKeyPress();
    void grdItensDBTableView1KeyPress();
    void txtUsuarioCancelamentoKeyPress();
    void txtSenhaKeyPress();
    // Price and totals are shown, never typed: entering them goes back to the code; Enter there moves on.
    void txtPrecoUnitarioEnter();
    void txtPrecoUnitarioKeyPress();
    void txtSubTotalEnter();
    void txtSubTotalKeyPress();
    // The spacers above and below the entry block share what the column's height leaves over it.
    void FormResize();
    int idEmpresa() const { return fInicio.idEmpresa; }

    // Opens the search dialog modally and hands back its result; tests replace it.
    std::function<int(TdfmPDVPesquisaProduto &)> exibePesquisa;
    // Opens the closing window modally; tests replace it.
    std::function<int(TdfmFechamentoPDV &)> exibeFechamento;

    TVendaPDV venda;
    QLabel *lbEmpresa, *lbVendedor, *lbCliente;
    QLineEdit *txtCodigo, *txtQuantidade, *txtPrecoUnitario, *txtSubTotal, *txtTotal, *txtProduto, *txtAvisos;
    QTableWidget *grdItens;
    QGroupBox *panelCancelaItem;
    QTableWidget *grdCancela;
    QLineEdit *txtUsuarioCancelamento, *txtSenha;
    QToolButton *btnUsuarioCancelamento;
    int idUsuarioCancelamento = 0; // the user edit's tag
    QPushButton *btnCancelar, *btnFecharCancelamento;

    QWidget *colunaCampos;
    QWidget *blocoCampos;
    QSpacerItem *espacoAcima, *espacoAbaixo;

    // The window's keys, seen before its controls; true when taken.
    bool FormKeyDown(int tecla);
    // Closing: the window stops seeing the program's keys and frees itself.
    void FormClose();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QHBoxLayout *montaTopo();
    void montaGradeItens();
    void montaCancelamento();
    QWidget *montaCampos();
    QGridLayout *montaLegenda();
    void ligaSinais();
    void txtProdutoExit();
    void mostraItens();
    TInicioPDV fInicio;
    bool fBalanca = false;
};

void RegistraJanelaPDV();
