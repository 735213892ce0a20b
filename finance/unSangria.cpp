// unSangria: withdrawals and supplements.
#include "finance/unSangria.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uEditNumero.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinanceiro.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Collects one manual cash movement and hands it to dmFinanceiro->LancaAvulso, which accepts or
// refuses it. The pickers and the default-person look-up keep id_pessoa and id_caixa in step with
// the read-only texts, and btnSalvarClick sends those ids, not the texts. The first show fills in
// the default person. A refusal or an exception leaves the form as typed, while a success empties
// the cashbox, amount and note for the next entry.
QPointer<TdfmSangria> dfmSangria;

namespace
{
// Parameters whose text is the id of the default person, 40 for a credit and 41 for a debit;
// pessoaPadrao turns that text into id_pessoa.
constexpr int PAR_LANCAMENTO_AVULSO_CREDITO = 40;
constexpr int PAR_LANCAMENTO_AVULSO_DEBITO = 41;

// The layout moves both widgets under the returned one, so they are freed with it; the edit takes
// all the spare width.
QWidget *ComBotao(QLineEdit *ed, QPushButton *b, QWidget *pai)
{
    auto *w = new QWidget(pai);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(ed, 1);
    h->addWidget(b);
    return w;
}
} // namespace

TdfmSangria::TdfmSangria(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmSangria"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Lançamento Avulso (Sangria/Suplementação) de Caixa | ::.."));
    dfmSangria = this;
    // The new object is not kept here: later calls go through the dmFinanceiro global, so this
    // relies on the module registering itself there.
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    auto *raiz = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("| Dados do Lançamento  |"), this);
    auto *f = new QFormLayout(grupo);
    txtMovimento = new QComboBox(grupo);
    txtMovimento->addItems({QStringLiteral("1. Débito"), QStringLiteral("2. Crédito")});
    f->addRow(QStringLiteral("Movimento;"), txtMovimento);
    edValor = new TEditNumero(grupo);
    edValor->setObjectName(QStringLiteral("edValor"));
    // No negative amounts: the direction comes from txtMovimento, not from a sign.
    edValor->setRange(0, 99999999.99);
    edValor->setDecimals(2);
    f->addRow(QStringLiteral("Valor (R$):"), edValor);
    edPessoa = new QLineEdit(grupo);
    edPessoa->setReadOnly(true);
    btnPessoa = new QPushButton(QStringLiteral("..."), grupo);
    f->addRow(QStringLiteral("Pessoa:"), ComBotao(edPessoa, btnPessoa, grupo));
    edConta = new QLineEdit(grupo);
    edConta->setReadOnly(true);
    btnConta = new QPushButton(QStringLiteral("..."), grupo);
    f->addRow(QStringLiteral("Caixa:"), ComBotao(edConta, btnConta, grupo));
    edRegra = new QLineEdit(QStringLiteral("101. Regra Contábil Padrão"), grupo);
    edRegra->setEnabled(false);
    f->addRow(QStringLiteral("Regra:"), edRegra);
    edObservacao = new QLineEdit(grupo);
    edObservacao->setMaxLength(100);
    f->addRow(QStringLiteral("Observação:"), edObservacao);
    edData = new QDateEdit(QDate::currentDate(), grupo);
    edData->setCalendarPopup(true);
    f->addRow(QStringLiteral("Data:"), edData);
    chkImprimirRecibo = new QCheckBox(QStringLiteral("Imprimir Recibo"), grupo);
    f->addRow(chkImprimirRecibo);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo Quitação"), grupo);
    auto *th = new QHBoxLayout(tipo);
    rbDinheiro = new QRadioButton(QStringLiteral("Dinheiro"), tipo);
    rbCartaoDebito = new QRadioButton(QStringLiteral("Cartão Débito"), tipo);
    rbCartaoCredito = new QRadioButton(QStringLiteral("Cartão Crédito"), tipo);
    rbCheque = new QRadioButton(QStringLiteral("Cheque"), tipo);
    // Ticked before the signals are connected: rbTipoQuitacaoClick uses pnlDetalhe, which is not
    // built yet at this point.
    rbDinheiro->setChecked(true);
    for (QRadioButton *r : {rbDinheiro, rbCartaoDebito, rbCartaoCredito, rbCheque})
    {
        th->addWidget(r);
        connect(r, &QRadioButton::toggled, this, &TdfmSangria::rbTipoQuitacaoClick);
    }
    f->addRow(tipo);
    pnlDetalhe = new QWidget(grupo);
    auto *dh = new QFormLayout(pnlDetalhe);
    edVencimento = new QDateEdit(QDate::currentDate(), pnlDetalhe);
    edVencimento->setCalendarPopup(true);
    edNumero = new QLineEdit(pnlDetalhe);
    dh->addRow(QStringLiteral("Dt Vencimento:"), edVencimento);
    dh->addRow(QStringLiteral("Nº :"), edNumero);
    pnlDetalhe->hide();
    f->addRow(pnlDetalhe);
    raiz->addWidget(grupo);
    auto *b = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    b->addStretch();
    b->addWidget(btnSalvar);
    b->addWidget(btnFechar);
    raiz->addLayout(b);
    raiz->addStretch();

    // Connected after the items were added, since adding them moves the index from -1 to 0 and
    // would already start a person look-up.
    connect(txtMovimento, &QComboBox::currentIndexChanged, this, &TdfmSangria::txtMovimentoChange);
    connect(btnPessoa, &QPushButton::clicked, this, &TdfmSangria::edPessoaButtonClick);
    connect(btnConta, &QPushButton::clicked, this, &TdfmSangria::edContaButtonClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmSangria::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    FormataDatas(this);
}

// A text that is not a whole number gives 0, which FormShow treats as no person. Because the
// filter is built from the converted number, "12" becomes "id = 12" and no other text can enter
// the condition.
void TdfmSangria::pessoaPadrao(const QString &id)
{
    id_pessoa = id.toInt();
    edPessoa->setText(
        fRetornaValor(QStringLiteral("pessoa"), QStringLiteral("pes_nome"), QStringLiteral("id = %1").arg(id_pessoa)));
}

void TdfmSangria::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TdfmSangria::FormShow()
{
    sCredito = ParametroTexto(PAR_LANCAMENTO_AVULSO_CREDITO, DM->getEmpresa());
    sDebito = ParametroTexto(PAR_LANCAMENTO_AVULSO_DEBITO, DM->getEmpresa());
    // A window can be shown more than once, for instance after being minimised; a person already
    // chosen is kept then.
    if (id_pessoa == 0)
        pessoaPadrao(sDebito);
}

void TdfmSangria::txtMovimentoChange()
{
    const bool credito = txtMovimento->currentIndex() == 1;
    pessoaPadrao(
        ParametroTexto(credito ? PAR_LANCAMENTO_AVULSO_CREDITO : PAR_LANCAMENTO_AVULSO_DEBITO, DM->getEmpresa()));
}

// A change of payment type arrives twice, from the button switched off and from the one switched
// on; reading the state instead of the sender gives the same result both times.
void TdfmSangria::rbTipoQuitacaoClick()
{
    pnlDetalhe->setVisible(!rbDinheiro->isChecked());
}

// Cancelling the picker drops the earlier cashbox too, so the id and the text are either both set
// or both empty.
void TdfmSangria::edContaButtonClick()
{
    id_caixa = 0;
    int conta = 0;
    QString texto;
    if (EscolheCaixa(this, id_caixa, conta, texto))
        edConta->setText(texto);
    else
    {
        id_caixa = 0;
        edConta->clear();
    }
}

void TdfmSangria::edPessoaButtonClick()
{
    QString nome;
    if (EscolhePessoa(this, id_pessoa, nome))
        edPessoa->setText(nome);
    else
    {
        id_pessoa = 0;
        edPessoa->clear();
    }
}

void TdfmSangria::btnSalvarClick()
{
    TLancamentoAvulso l;
    l.movimento = txtMovimento->currentIndex() == 1 ? TLancamentoAvulso::lmCredito : TLancamentoAvulso::lmDebito;
    // The chain ends in cash, so a new payment type needs its own branch here or it would be
    // posted as cash.
    l.quitacao = rbCheque->isChecked()          ? TLancamentoAvulso::tqCheque
                 : rbCartaoCredito->isChecked() ? TLancamentoAvulso::tqCartaoCredito
                 : rbCartaoDebito->isChecked()  ? TLancamentoAvulso::tqCartaoDebito
                                                : TLancamentoAvulso::tqDinheiro;
    l.valor = ValorCampo(edValor);
    l.idPessoa = id_pessoa;
    l.idCaixa = id_caixa;
    l.observacao = edObservacao->text();
    l.data = edData->date();
    l.vencimento = edVencimento->date();
    l.numero = edNumero->text();
    int recibo = 0;
    try
    {
        // A refusal comes back as a value and a failure as an exception; both return before the
        // reset below, so the user can correct the entry and save again.
        const TRecusaFinanceiro r = dmFinanceiro->LancaAvulso(l, &recibo);
        if (r.recusado())
        {
            // The icon depends on the wording: a refusal starting with "Informa", such as
            // "Informar o valor", gets MsgErrorQuestion. Rewording the data module's messages can
            // change it.
            Mensagem(r.mensagem, r.mensagem.startsWith(QLatin1String("Informa")) ? MsgErrorQuestion : MsgInformation);
            return;
        }
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Falhar ao realizar lançamento..: "), e);
        return;
    }
    Mensagem(QStringLiteral("Lançamento realizado com sucesso."), MsgInformation);
    // The cashbox must be picked again for the next entry; movement, payment type, due date and
    // number stay as they were.
    id_caixa = 0;
    edConta->clear();
    edValor->setValue(0);
    edObservacao->clear();
    edData->setDate(SERVIDOR_DATA());
    sCredito = ParametroTexto(PAR_LANCAMENTO_AVULSO_CREDITO, DM->getEmpresa());
    sDebito = ParametroTexto(PAR_LANCAMENTO_AVULSO_DEBITO, DM->getEmpresa());
    pessoaPadrao(sDebito);
    // The receipt number lives in a local variable, so resetting the form first does not lose it.
    if (chkImprimirRecibo->isChecked())
        ImprimeRecibo(recibo);
}

void TdfmSangria::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else if (e->key() == Qt::Key_F4)
        btnSalvarClick();
    else
        QWidget::keyPressEvent(e);
}

void TdfmSangria::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // A refused close leaves the window in use, so the global must keep pointing at it.
    if (e->isAccepted())
        FormClose();
}

// Deletion on close is deferred, so the QPointer would still look valid for a moment. The
// comparison protects a newer window that has already taken over the global.
void TdfmSangria::FormClose()
{
    // The window frees itself once closed (delete on close); the menu opens a new one after it.
    if (dfmSangria == this)
        dfmSangria = nullptr;
}
