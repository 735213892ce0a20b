// unSangria: manual cash entries (global dfmSangria): a withdrawal or a supplement of an open cashbox, with an
// optional receipt print.
#pragma once

#include <QPointer>
#include <QWidget>

// Declares the window for one manual cash entry, whose ids are held apart from the texts that
// display them.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class TdfmSangria : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmSangria(QWidget *parent = nullptr);

    // Zero means nothing chosen; the pickers write here and btnSalvarClick reads from here.
    int id_pessoa = 0, id_caixa = 0;
    // Default person ids as text, read from the parameters by FormShow and again after a save.
    QString sCredito, sDebito;
    QComboBox *txtMovimento; // "1. Débito", "2. Crédito"
    QDoubleSpinBox *edValor;
    QLineEdit *edPessoa, *edConta, *edRegra, *edObservacao, *edNumero;
    QPushButton *btnPessoa, *btnConta, *btnSalvar, *btnFechar;
    QDateEdit *edData, *edVencimento;
    QCheckBox *chkImprimirRecibo;
    QRadioButton *rbDinheiro, *rbCartaoDebito, *rbCartaoCredito, *rbCheque;
    // Due date and number, visible while the payment type is not cash.
    QWidget *pnlDetalhe;

    void txtMovimentoChange();
    void rbTipoQuitacaoClick();
    void edContaButtonClick();
    void edPessoaButtonClick();
    void btnSalvarClick();
    void FormShow();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Sets id_pessoa and the displayed name together from an id in text form.
    void pessoaPadrao(const QString &id);
};

extern QPointer<TdfmSangria> dfmSangria;
