// unLancamentoCreditoPessoa: customer credit entry.
#include "people/unLancamentoCreditoPessoa.h"
#include "core/catalogues/uParametros.h"

#include "core/uEditNumero.h"
#include "core/catalogues/uConstantes.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "people/unRelatoriosPessoa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TdfmLancamentoCreditoPessoaa> dfmLancamentoCreditoPessoaa;

namespace
{
// Receipt templates: the ticket layout for the fiscal-coupon printer, or the page layout.
constexpr int RELATORIO_RECIBO_TICKET = 42;
constexpr int RELATORIO_RECIBO = 61;

bool escolhe(const std::function<void(TdfmPesquisar &)> &preset, int coluna, int &id, QString &texto, QWidget *pai)
{
    TdfmPesquisar p(pai);
    preset(p);
    if (p.result() != QDialog::Accepted)
        return false;
    id = p.CodigoSelecionado.toInt();
    texto = p.qrDados->fieldCount() > coluna ? p.qrDados->field(coluna).asString() : QString();
    return true;
}
} // namespace

TdfmLancamentoCreditoPessoaa::TdfmLancamentoCreditoPessoaa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmLancamentoCreditoPessoaa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Lançamento de Crédito para Clientes | ::.."));
    dfmLancamentoCreditoPessoaa = this;
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("| Dados do Lançamento do Crédito |"), this);
    auto *form = new QFormLayout(grupo);
    txtMovimento = new QComboBox(grupo);
    txtMovimento->addItems({QStringLiteral("1. Débito"), QStringLiteral("2. Crédito")});
    txtMovimento->setCurrentIndex(1);
    txtMovimento->hide(); // the window only ever records credits
    txtRegra = new QComboBox(grupo);
    txtRegra->addItem(QStringLiteral("101. Regra Contábil Padrão"));
    txtRegra->setEnabled(false);
    txtRegra->hide();
    txtData = new QDateEdit(QDate::currentDate(), grupo);
    txtData->setCalendarPopup(true);
    form->addRow(QStringLiteral("Data:"), txtData);
    txtValor = new TEditNumero(grupo);
    txtValor->setDecimals(2);
    txtValor->setMaximum(1e9);
    form->addRow(QStringLiteral("Valor:"), txtValor);
    auto linhaBusca = [this, grupo, form](const QString &rotulo, const QString &dica, QLineEdit *&edit,
                                          QPushButton *&botao) {
        auto *l = new QHBoxLayout;
        edit = new QLineEdit(grupo);
        edit->setReadOnly(true);
        botao = new QPushButton(QStringLiteral("..."), grupo);
        botao->setToolTip(dica);
        l->addWidget(edit);
        l->addWidget(botao);
        form->addRow(rotulo, l);
    };
    linhaBusca(QStringLiteral("Caixa:"), QStringLiteral("Clique no botão para localizar um Conta"), edConta, btnConta);
    linhaBusca(QStringLiteral("Pessoa:"), QStringLiteral("Clique no botão para localizar um Pessoa"), edPessoa,
               btnPessoa);
    txtObservacao = new QLineEdit(grupo);
    form->addRow(QStringLiteral("Observação:"), txtObservacao);
    chkRecibo = new QCheckBox(QStringLiteral("Imprimir Recibo"), grupo);
    form->addRow(chkRecibo);
    layout->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);

    escolhePessoa = [this](int &id, QString &texto) {
        return escolhe([](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); }, 1, id, texto, this);
    };
    escolheCaixa = [this](int &id, QString &texto) {
        return escolhe([](TdfmPesquisar &p) { p.Pesquisar_Caixa_Conta_Banco(QString()); }, 2, id, texto, this);
    };
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmLancamentoCreditoPessoaa::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnPessoa, &QPushButton::clicked, this, &TdfmLancamentoCreditoPessoaa::edPessoaButtonClick);
    connect(btnConta, &QPushButton::clicked, this, &TdfmLancamentoCreditoPessoaa::edContaButtonClick);
    connect(txtMovimento, &QComboBox::currentTextChanged, this, &TdfmLancamentoCreditoPessoaa::txtMovimentoChange);
}

TdfmLancamentoCreditoPessoaa::~TdfmLancamentoCreditoPessoaa() = default;

void TdfmLancamentoCreditoPessoaa::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TdfmLancamentoCreditoPessoaa::FormShow()
{
    presetPessoa(PAR_FINANCEIRO_LANCAMENTO_AVULSO_DEBITO_EMP);
}

void TdfmLancamentoCreditoPessoaa::txtMovimentoChange()
{
    presetPessoa(txtMovimento->currentText() == QStringLiteral("1. Débito")
                     ? PAR_FINANCEIRO_LANCAMENTO_AVULSO_DEBITO_EMP
                     : PAR_FINANCEIRO_LANCAMENTO_AVULSO_CREDITO_EMP);
}

void TdfmLancamentoCreditoPessoaa::presetPessoa(int parametro)
{
    id_pessoa = ParametroInt(parametro, DM->getEmpresa()).value_or(0);
    edPessoa->setText(id_pessoa > 0 ? fRetornaValor(QStringLiteral("pessoa"), QStringLiteral("pes_nome"),
                                                    QStringLiteral("id = %1").arg(id_pessoa))
                                    : QString());
}

void TdfmLancamentoCreditoPessoaa::edPessoaButtonClick()
{
    id_pessoa = 0;
    QString texto;
    int id = 0;
    if (escolhePessoa && escolhePessoa(id, texto))
        id_pessoa = id;
    edPessoa->setText(id_pessoa > 0 ? texto : QString());
}

void TdfmLancamentoCreditoPessoaa::edContaButtonClick()
{
    id_caixa = 0;
    QString texto;
    int id = 0;
    if (escolheCaixa && escolheCaixa(id, texto))
        id_caixa = id;
    edConta->setText(id_caixa > 0 ? texto : QString());
}

TdmPessoaCompleto::TLancamentoCredito TdfmLancamentoCreditoPessoaa::lancamento() const
{
    TdmPessoaCompleto::TLancamentoCredito l;
    l.idPessoa = id_pessoa;
    l.idCaixa = id_caixa;
    l.valor = Currency::fromDouble(txtValor->value());
    l.data = txtData->date();
    l.observacao = txtObservacao->text();
    return l;
}

void TdfmLancamentoCreditoPessoaa::Verifica()
{
    bValida = TdmPessoaCompleto::LancamentoCompleto(lancamento());
}

void TdfmLancamentoCreditoPessoaa::btnSalvarClick()
{
    Verifica();
    TdmPessoaCompleto::TLancamentoCredito l = lancamento();
    try
    {
        const TRecusa r = dmPessoaCompleto->LancaCredito(l);
        id_conta = l.idConta;
        if (r.recusado())
        {
            Mensagem(r.mensagem, r.mensagem.startsWith(QLatin1String("Data")) ? MsgInformation : MsgErrorQuestion);
            return;
        }
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Falhar ao realizar lançamento..: ") + e.message(), MsgError);
        return;
    }
    Mensagem(QStringLiteral("Lançamento realizado com sucesso."), MsgInformation);
    id_caixa = 0;
    edConta->clear();
    txtObservacao->clear();
    txtValor->setValue(0);
    txtData->setDate(SERVIDOR_DATA());
    presetPessoa(PAR_FINANCEIRO_LANCAMENTO_AVULSO_DEBITO_EMP);
    if (chkRecibo->isChecked())
        imprimeRecibo(l.idRecibo);
}

void TdfmLancamentoCreditoPessoaa::imprimeRecibo(int idRecibo)
{
    if (ParametroBool(PAR_FINANCEIRO_QUITACAO_IMPRESSAO_DE_RECIBO_EM_FORMATO_DE_TICKET, 0))
        MostraRelatorioPessoa(RELATORIO_RECIBO_TICKET, {{QStringLiteral("pID_DOC"), idRecibo}});
    else
        MostraRelatorioPessoa(RELATORIO_RECIBO, {{QStringLiteral("id_recibo"), idRecibo}});
}

void TdfmLancamentoCreditoPessoaa::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4)
        btnSalvarClick();
    else if (e->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(e);
}
