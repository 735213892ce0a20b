// uFinTituloAltera: the editor of one receivable or payable: its title data, the cheque or boleto it carries and
// its settlements, which it reverses into a cashbox. TdfmFinReceberAltera and TdfmFinPagarAltera state only their
// side; the rules of reversal, undo and boleto reprocessing are TdmFinTitulos's.
//
// The title moves one way at a time (uTituloEditado): LeTitulo fills a TTituloEditado, the window shows it, and the
// window's fields fill it back for ValidaTitulo and SalvaTitulo.
#pragma once

#include "finance/uTituloEditado.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TdfmFinTituloAltera : public QWidget
{
    Q_OBJECT
public:
    TdfmFinTituloAltera(QWidget *parent, char tipo);

    const char tipo;
    // Loads the title `id` (0: an empty new one) into the fields.
    void abreTitulo(int id);
    // The fields back into `titulo`.
    void leCampos();

    TTituloEditado titulo;
    int id_empresa = 0, id_pessoa = 0, id_conta_boleto = 0, id_pessoa_endereco = 0;

    QLineEdit *edEmpresa, *edPessoa, *edNumero, *edParcela, *edRegra, *edExclusao;
    QPushButton *btnEmpresa, *btnPessoa;
    QDateEdit *dtEmissao, *dtVencimento;
    QDoubleSpinBox *edValor;
    QComboBox *cmbTipoPagamento;
    QPlainTextEdit *edObservacao;
    QCheckBox *chkInativo;
    QTabWidget *pagina;
    QWidget *tabQuitacao, *tabEndereco, *tabCheque, *tabBoleto, *tabContabil;
    // Settlements
    QTableWidget *grdQuitacao;
    TDBResult quitacoes;
    QPushButton *btnEstornar, *btnConfirma, *btnDesfazer;
    QFrame *pnlCaixa;
    QComboBox *cmbCaixa;
    // Address (receivables)
    QLineEdit *edEndereco;
    QPushButton *btnEndereco;
    QLabel *lblEndereco;
    // Cheque
    QLineEdit *edDono, *edChNumero, *edChAgencia, *edChBanco, *edChConta, *edChTitular, *edChDocumento;
    QDateEdit *dtChEmissao, *dtChVencimento;
    QDoubleSpinBox *edChValor;
    QCheckBox *chkChTerceiros, *chkChCompensado;
    QPushButton *btnDono;
    // Boleto (receivables)
    QLineEdit *edConta, *edBolNumero, *edDias, *edRemessa, *edNossoNumero, *edLinha;
    QDoubleSpinBox *edBolValor, *edMulta, *edJuros;
    QLineEdit *edInstrucao[4];
    QPushButton *btnConta, *btnReprocessar;

    QPushButton *btnSalvar, *btnFechar;

    void btnSalvarClick();
    void btnEstornarClick();
    void btnConfirmaClick();
    void btnDesfazerClick();
    void btnReprocessarClick();
    // Shows the pages the payment type `descricao` calls for ("CHEQUE", "CARTEIRA").
    void mudaTipoPagamento(const QString &descricao);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QGridLayout *montaCampos();
    QWidget *montaQuitacoes();
    QWidget *montaEndereco();
    QWidget *montaCheque();
    QWidget *montaBoleto();
    QHBoxLayout *montaBotoes();
    void ligaSinais();
    void ligaAlteracoes();
    void mostraTitulo();
    void mostraEndereco();
    void abreQuitacoes();
    QVector<int> marcadas() const;
};
