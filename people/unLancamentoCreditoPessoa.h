// unLancamentoCreditoPessoa: the customer credit entry (global dfmLancamentoCreditoPessoaa): a credit of the chosen
// person into the chosen cashbox period, written by the data module, with its receipt printed on request.
#pragma once

#include "people/unDmPessoaCompleto.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

class TdfmLancamentoCreditoPessoaa : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmLancamentoCreditoPessoaa(QWidget *parent = nullptr);
    ~TdfmLancamentoCreditoPessoaa() override;

    QComboBox *txtMovimento;
    QComboBox *txtRegra; // the one accounting rule of an entry, hidden
    QDateEdit *txtData;
    QDoubleSpinBox *txtValor;
    QLineEdit *edConta, *edPessoa, *txtObservacao;
    QPushButton *btnConta, *btnPessoa, *btnSalvar, *btnFechar;
    QCheckBox *chkRecibo;

    int id_pessoa = 0;
    int id_caixa = 0;
    int id_conta = 0; // the account of the cashbox period, read by the last save
    bool bValida = false;

    // The look-ups (the generic look-up window); on a choice they give the id and the text to show.
    using TEscolha = std::function<bool(int &id, QString &texto)>;
    TEscolha escolhePessoa, escolheCaixa;

    // The required fields: a person, a cashbox period and an amount above 0; the result goes to bValida.
    void Verifica();
    void btnSalvarClick();
    void edPessoaButtonClick();
    void edContaButtonClick();
    // The person named by a parameter: 41 when the window opens and after a save; on a change of the selector,
    // 41 for "1. Débito" and 40 otherwise.
    void presetPessoa(int parametro);
    void txtMovimentoChange();
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    TdmPessoaCompleto::TLancamentoCredito lancamento() const;
    void imprimeRecibo(int idRecibo);
};

extern QPointer<TdfmLancamentoCreditoPessoaa> dfmLancamentoCreditoPessoaa;
