// unFinQuitacao: the settlement window (global dfmFinQuitacao): open titles with their late interest, ticked
// titles of one company, their totals, the payments into an open cashbox (cheques through their own panel),
// customer credit taken as discount, the save of the settlement and its receipt, and the title's pop-up menu.
#pragma once

#include "core/data/DBConnection.h"
#include "finance/unDmFinTitulos.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QPoint;

// A customer credit chosen to be spent as discount: a return's balance.
struct TCreditoEscolhido
{
    int idEmpresa = 0, idPessoa = 0, idDocumento = 0;
    QString empresa, pessoa, numero;
    Currency valor, valorOriginal; // what is spent, and the balance found
    QDateTime emissao;
};

class TdfmFinQuitacao : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmFinQuitacao(QWidget *parent = nullptr);

    int id_empresa = 0, id_pessoa = 0;
    // The ticked titles' totals, and the monthly rate (percent) the search charged.
    Currency dTotal, dTotalCorrigido, dAtrasado, dJurosMultas, dDescontos;
    double dJuros = 0;
    int caixaLembrado = 0;
    int id_pessoa_endereco = 0;      // the cheque's address
    Currency dTotalCreditoUtilizado; // customer credit applied as discount

    QLineEdit *edPessoa, *edEmpresa, *edNumero, *edBoleto;
    QPushButton *btnPessoa, *btnLimparPessoa, *btnEmpresa;
    QComboBox *cmbTipoPessoa, *cmbFormaPagamento;
    QRadioButton *optReceber, *optPagar;
    QCheckBox *chkVencimentoIni, *chkVencimentoFim, *chkEmissaoIni, *chkEmissaoFim;
    QDateEdit *dtVencimentoIni, *dtVencimentoFim, *dtEmissaoIni, *dtEmissaoFim;
    QDoubleSpinBox *edJuros;
    QTabWidget *pageQuitacao;
    QTableWidget *grdQuitacao, *grdPagamentos;
    class TFiltroGrade *filtroQuitacao; // the titles' filter row
    QLabel *lblRodapeGrade;             // the money columns' sums over the titles the filter row leaves
    // Quitação tab
    QComboBox *cmbCaixa, *cmbFormaPagamentoQuitacao;
    QDateEdit *dtQuitacao, *dtVencimentoCartao;
    QLineEdit *edNumeroCartao;
    QDoubleSpinBox *txtValor, *txtJurosPagar, *txtDesconto, *txtTotal, *txtValorPago;
    QPushButton *btnAdiciona;
    QCheckBox *chkSelecionar, *chkVisualizaRecibo;
    QLabel *lblSelecionados, *lblTotalReceber, *lblJurosMultas, *lblAtrasados, *lblTotalCorrigido, *lblDesconto,
        *lblTotal;
    QPushButton *btnBuscar, *btnLimpar, *btnSalvar, *btnExcluir, *btnFechar, *BitBtn2;
    QPushButton *btnCredito, *btnDeletarCreditos;
    QPushButton *btnPrimeiro, *btnAnterior, *btnProximo, *btnUltimo; // the titles' record navigation
    // Cheque panel
    QGroupBox *pnlCheque;
    QLineEdit *edPessoaEndereco, *edNumeroCheque, *edAgencia, *edBanco, *edContaCheque, *edTitular, *edTitularDocumento;
    QPushButton *btnPessoaEndereco, *btnConfirma, *btnCancelar;
    QDateEdit *dtEmissaoCheque, *dtVencimentoCheque;
    QDoubleSpinBox *txtValorCheque;
    QCheckBox *chkTerceiros, *chkCompensado;
    // Pop-up menu of the titles and the payments
    QMenu *popQuitacao;
    QAction *VisualizarImpressoRomaneio1, *trocarempresa, *ReimprimirRecibo1, *RemoverQuitacao1;

    QVector<TPagamentoQuitacao> pagamentos;
    QVector<TCreditoEscolhido> creditos;
    TDBResult titulos; // the last search

    void btnBuscarClick();
    void btnLimparClick();
    void AtualizarSoma();
    void entraQuitacao();
    void calculaValorPago();
    void btnAdicionaClick();
    void btnSalvarClick();
    void marcaTodos(bool marca);
    void chkSelecionarClick(bool marca);
    void pageQuitacaoChange(int pagina);
    void cmbFormaPagamentoQuitacaoChange();
    void txtJurosPagarExit();
    void optReceberClick();
    void optPagarClick();
    void chkTerceirosClick(bool terceiros);
    void edEmpresaChange();
    void edPessoaPropertiesButtonClick(int botao);
    void edPessoaEnderecoButtonClick();
    void grdQuitacaoDBTableView1marcaPropertiesChange(QTableWidgetItem *item);
    void grdQuitacaoDBTableView1CellClick(QTableWidget *grade, const QPoint &pos);
    void txtValorPagoEnter();
    void btnExcluirClick();
    void FormKeyDown(QKeyEvent *e);
    QVector<int> marcados() const;
    void btnConfirmaClick(); // the cheque
    void btnCancelarClick();
    void btnCreditoClick();
    void btnDeletarCreditosClick();
    // Enables the menu's items for the current title and payment.
    void popQuitacaoPopup();
    void VisualizarImpressoRomaneio1Click();
    void trocarempresaClick();
    void RemoverQuitacao1Click();
    // "Movimentação Financeira": report 93 of the person filter's movements.
    void BitBtn2Click();
    // Makes title `linha` current (nothing outside the list) and enables the navigation buttons.
    void vaiPara(int linha);
    void atualizaNavegacao();
    void FormShow();
    void edEmpresaButtonClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    bool fMostrado = false;
    QGridLayout *montaFiltros();
    QWidget *montaGrade();
    void somaRodapeGrade();
    QWidget *montaQuitacao();
    QGroupBox *montaCheque(QWidget *quitacao);
    QGridLayout *montaTotais();
    QHBoxLayout *montaBotoes();
    void montaMenu();
    void carregaListas();
    void ligaSinais();
    void ligaCheque();
    void ligaFiltros();
    Currency campo(int linha, const char *nome) const; // a money column of the search, in cents
    void carregaCaixas(int idEmpresa);
    void mostraPagamentos();
    void limpaCheque();
    void descartaPagamentos();
    void aplicaCreditos();
    void descartaCreditos();
    int tituloAtual() const; // row of the current title, -1 when none
};

extern QPointer<TdfmFinQuitacao> dfmFinQuitacao;
