// unTransferenciaBancaria: transfers between open cashboxes (global dfmTransferenciaBancaria): an amount of cash
// and the ticked cheques and card receipts still lying in the origin account.
#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QAction;
class QFormLayout;
class QGroupBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
struct TRecusaFinanceiro;
struct TTransferencia;

class TdfmTransferenciaBancaria : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmTransferenciaBancaria(QWidget *parent = nullptr);

    int id_caixa_origem = 0, id_conta_banco_origem = 0, id_caixa_destino = 0;
    QLineEdit *edContaOrigem, *edContaDestino;
    QPushButton *btnOrigem, *btnDestino, *btnBuscar, *btnLimpar, *btnTransferir, *btnFechar;
    QCheckBox *chkDe, *chkAte, *chkSelCheque, *chkSelCartao;
    QDateEdit *dtDe, *dtAte, *dtLancamento;
    QDoubleSpinBox *edValor;
    QTableWidget *grdCheque, *grdCartao; // first column: the tick, id of the row in its UserRole
    QLabel *lblTotalCheque, *lblTotalCartao;
    QLabel *lblSomaCartao; // the card grid's footer: the sum of every listed card row
    // First, prior, next, last: move the cheque list, then the card list; enabled by the card list's position.
    QPushButton *btnPrimeiro, *btnAnterior, *btnProximo, *btnUltimo;
    QLabel *lblTitulo; // "Transferência Bancaria"
    // The grids' pop-ups: "Mudar Vencimento Cheque" opens "Alteração de Vencimento" for the focused cheque;
    // "Mudar Vencimento Cartão" has no action.
    QMenu *popCheque, *popCartao;
    QAction *btnVencimentoDocumento, *btnVencimentoCartao;
    QGroupBox *grpVencimento;
    QDateEdit *dtVencimentoAtual, *dtNovoVencimento;
    QPushButton *btnFecharVencimento, *btnSalvarVencimento;

    void btnBuscarClick();
    void btnLimparClick();
    void btnTransferirClick();
    // The transfer's rows, in one transaction: the cash amount, then each ticked cheque and card.
    TRecusaFinanceiro pLancaDEBITOS(const TTransferencia &t);
    void edContaOrigemButtonClick();
    void edContaDestinoButtonClick();
    void btnVencimentoDocumentoClick();
    void btnFecharVencimentoClick();
    void btnSalvarVencimentoClick();
    enum TMovimento
    {
        mvPrimeiro,
        mvAnterior,
        mvProximo,
        mvUltimo
    };
    void navega(TMovimento m);
    void btnPrimeiroClick();
    void btnAnteriorClick();
    void btnProximoClick();
    void btnUltimoClick();
    // A cheque's or a card's tick changed: the ticked total again.
    void JvDBUltimGrid1CellClick();
    void grdCaixaDBTableView1MarcaPropertiesChange();
    // "Seleciona Todos Cheques" / "Seleciona Todos Cartões".
    void chkSelCheClick(bool marca);
    void chkSelCarClick(bool marca);
    void FormShow();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QFormLayout *montaCaixas(QWidget *transf);
    QTabWidget *montaItens(QWidget *transf);
    void ligaSinais();
    void preenche(QTableWidget *grade, bool cheques);
    void soma(QTableWidget *grade, QLabel *total);
    void marcaTodos(QTableWidget *grade, bool marca);
    QGroupBox *montaVencimento(QWidget *pai);
    int fExtratoVencimento = 0; // the statement row of the cheque whose due date is being changed
    QDate fVencimentoLido;      // its due date when read, the condition of the change
    void estadoNavegacao();
    void fechaListas();
    bool fIniciado = false;
    bool fListasAbertas = false; // the lists were filled by a search since the last clear
};

extern QPointer<TdfmTransferenciaBancaria> dfmTransferenciaBancaria;
