// unExtrato: statement.
#include "finance/unExtrato.h"

#include "core/data/DBQuery.h"
#include "core/uGridUtils.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinanceiro.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Shows the statement rows of one bank account over a date range, optionally narrowed to one
// person, and lets the user reconcile a row, undo that or delete a manual entry. The constructor
// builds the widgets, connects them and presets the account; rows are loaded only by a search,
// which packs the inputs into a TFiltroExtrato for dmFinanceiro. The menu actions find their
// target through extratoAtual, which reads the id of the focused grid row out of the query, and
// then call dmFinanceiro to write. After a write the search runs again, so the grid shows what the
// server now holds.
QPointer<TdfmExtrato> dfmExtrato;

namespace
{
// Put before the failure text by the three handlers that write; a failed search passes no prefix.
const QString lead = QStringLiteral("Falhar ao realizar lançamento..: ");
}

TdfmExtrato::TdfmExtrato(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmExtrato"));
    // Closing destroys the window, so an instance has to be created with new; the QPointer
    // dfmExtrato then turns null by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Extrato Financeiro | ::.."));
    dfmExtrato = this;
    // The new module is not stored here, yet contaPadrao below already goes through dmFinanceiro,
    // so its constructor has to set that global. With DM as parent it outlives this window and can
    // serve others.
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(TituloJanela(this, QStringLiteral("Extrato Financeiro")));
    raiz->addLayout(montaFiltros());
    // The grid must exist before montaMenu, which attaches the context menu to it, and
    // BarraPesquisa must have made its buttons before ligaSinais connects them.
    montaGrade(raiz);
    montaMenu();
    raiz->addWidget(montaConciliacao());
    raiz->addLayout(BarraPesquisa(this, btnBuscar, &btnLimpar, btnFechar));
    ligaSinais();
    contaPadrao();
    // Runs last, when the two filter dates and the reconciliation date all exist as children of
    // the window.
    FormataDatas(this);
}

void TdfmExtrato::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again, for instance after being hidden.
    // The flag keeps the layout load to the first one, so columns the user has since rearranged
    // are not reset.
    if (fMostrado)
        return;
    fMostrado = true;
    FormShow();
}

void TdfmExtrato::FormShow()
{
    Carregar_Layout_CXGrid(DM->getUserID(), this, grdExtrato);
}

QGridLayout *TdfmExtrato::montaFiltros()
{
    auto *g = new QGridLayout;
    edConta = new QLineEdit(this);
    edConta->setObjectName(QStringLiteral("edConta"));
    edConta->setReadOnly(true);
    btnConta = new QPushButton(QStringLiteral("..."), this);
    edPessoa = new QLineEdit(this);
    edPessoa->setReadOnly(true);
    btnPessoa = new QPushButton(QStringLiteral("..."), this);
    // Both ends start at today, so a search with untouched dates covers a single day.
    dtInicial = new QDateEdit(QDate::currentDate(), this);
    dtFinal = new QDateEdit(QDate::currentDate(), this);
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    for (QDateEdit *d : {dtInicial, dtFinal})
        d->setCalendarPopup(true);
    chkNaoConciliado = new QCheckBox(QStringLiteral("Não Conciliado"), this);
    chkConciliado = new QCheckBox(QStringLiteral("Conciliado"), this);
    chkRenegociacao = new QCheckBox(QStringLiteral("Renegociação"), this);
    // Both boxes ticked list reconciled and unreconciled rows alike; clearing one leaves only the
    // other kind.
    chkNaoConciliado->setChecked(true);
    chkConciliado->setChecked(true);
    g->addWidget(new QLabel(QStringLiteral("Conta:"), this), 0, 0);
    g->addWidget(edConta, 0, 1);
    g->addWidget(btnConta, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Pessoa:"), this), 1, 0);
    g->addWidget(edPessoa, 1, 1);
    g->addWidget(btnPessoa, 1, 2);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Emissão:"), this));
    h->addWidget(dtInicial);
    h->addWidget(new QLabel(QStringLiteral("à"), this));
    h->addWidget(dtFinal);
    h->addWidget(chkNaoConciliado);
    h->addWidget(chkConciliado);
    h->addWidget(chkRenegociacao);
    h->addStretch();
    g->addLayout(h, 2, 1, 1, 2);
    return g;
}

void TdfmExtrato::montaGrade(QVBoxLayout *raiz)
{
    qrExtrato = new TDBQuery(DM->unConn, this);
    grdExtrato =
        GradeFinanceiro(this, qrExtrato,
                        {{QStringLiteral("ext_emissao"), QStringLiteral("Data"), QString(), false},
                         {QStringLiteral("ext_conciliado"), QStringLiteral("Conciliado"), QString(), false},
                         {QStringLiteral("pessoa"), QStringLiteral("Pessoa"), QString(), false},
                         {QStringLiteral("observacao"), QStringLiteral("Observação"), QString(), false},
                         {QStringLiteral("tip_pag_pagamento"), QStringLiteral("Tipo"), QString(), false},
                         {QStringLiteral("ext_tipo_movimento"), QStringLiteral("Tipo Movimento"), QString(), false},
                         {QStringLiteral("anterior"), QStringLiteral("Anterior"), QString(), false},
                         {QStringLiteral("seguinte"), QStringLiteral("Seguinte"), QString(), false},
                         {QStringLiteral("ext_valor"), QStringLiteral("Valor"), QStringLiteral("0.00"), true},
                         {QStringLiteral("valor_acumulado"), QStringLiteral("Saldo"), QStringLiteral("0.00"), false}},
                        QStringLiteral("grdExtrato"));
    raiz->addWidget(grdExtrato, 1);
    // The lambda reads the account text when it is called, not when the grid is built, so it
    // follows later changes of account.
    TImpressaoGrade impressao{QStringLiteral("Extrato Financeiro"),
                              QStringLiteral("Impressão personalizada do extrato"),
                              QStringLiteral("Registros filtrados de acordo com a conta "),
                              QStringLiteral("Extrato_Financeiro"), [this] { return edConta->text(); }};
    impressao.dicas = {QStringLiteral("Exportar para excel"), QStringLiteral("Salvar configuração da grid"),
                       QStringLiteral("Carregar configuração padrão da tabela"), QStringLiteral("Impressão")};
    auto *botoesGrade = BotoesGrade(this, grdExtrato, impressao);
    raiz->addLayout(botoesGrade);
}

void TdfmExtrato::montaMenu()
{
    JvPopupMenu1 = new QMenu(this);
    JvPopupMenu1->addAction(QStringLiteral("Conciliar para Data"), this, &TdfmExtrato::btnConciliarClick);
    JvPopupMenu1->addAction(QStringLiteral("Informações do Cartão"))->setEnabled(false);
    JvPopupMenu1->addAction(QStringLiteral("Informações do Cheque"))->setEnabled(false);
    JvPopupMenu1->addAction(QStringLiteral("Retirar Conciliação do Extrato"), this,
                            &TdfmExtrato::RetirarConciliao1Click);
    JvPopupMenu1->addAction(QStringLiteral("Exclusão de Lançamento Avulso"), this,
                            &TdfmExtrato::Estornodepagamento1Click);
    // The handlers act on the focused row, so the menu is the grid's context menu.
    grdExtrato->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport; mapping from the grid itself would shift the menu by the header and frame.
    connect(grdExtrato, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { JvPopupMenu1->popup(grdExtrato->viewport()->mapToGlobal(p)); });
}

// The date asked for a reconciliation, hidden until "Conciliar para Data".
QGroupBox *TdfmExtrato::montaConciliacao()
{
    grpConciliacao = new QGroupBox(QStringLiteral("Qual a data para conciliação?"), this);
    auto *gc = new QHBoxLayout(grpConciliacao);
    dtConciliacao = new QDateEdit(QDate::currentDate(), grpConciliacao);
    Button1 = new QPushButton(QStringLiteral("&Confirmar"), grpConciliacao);
    Button2 = new QPushButton(QStringLiteral("C&ancelar"), grpConciliacao);
    gc->addWidget(dtConciliacao);
    gc->addWidget(Button1);
    gc->addWidget(Button2);
    grpConciliacao->hide();
    return grpConciliacao;
}

void TdfmExtrato::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmExtrato::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmExtrato::btnLimparClick);
    connect(Button1, &QPushButton::clicked, this, &TdfmExtrato::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TdfmExtrato::Button2Click);
    connect(btnConta, &QPushButton::clicked, this, &TdfmExtrato::edContaButtonClick);
    connect(btnPessoa, &QPushButton::clicked, this, &TdfmExtrato::edPessoaButtonClick);
}

void TdfmExtrato::edContaButtonClick()
{
    QString texto;
    // When EscolheConta returns false the filter goes back to the default account rather than
    // keeping the one chosen earlier.
    if (EscolheConta(this, id_conta_banco, texto))
        edConta->setText(texto);
    else
        contaPadrao();
}

void TdfmExtrato::edPessoaButtonClick()
{
    PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Extrato(QString()); }, id_pessoa, edPessoa, this);
}

void TdfmExtrato::Button2Click()
{
    grpConciliacao->hide();
}

// Sets id and text together, since the search uses only id_conta_banco while the user sees only
// edConta. A company without accounts gives id 0.
void TdfmExtrato::contaPadrao()
{
    QString texto;
    id_conta_banco = dmFinanceiro->PrimeiraConta(DM->getEmpresa(), texto);
    edConta->setText(texto);
}

// Returns 0 when the query is closed or no row is focused. The grid's row number is used directly
// as the query's row number, so the two must stay in the same order; a sorting proxy between them
// would make the menu act on the wrong record.
int TdfmExtrato::extratoAtual() const
{
    const QModelIndex i = grdExtrato->currentIndex();
    if (!qrExtrato->active() || !i.isValid())
        return 0;
    return qrExtrato->value(i.row(), qrExtrato->fieldIndex(QStringLiteral("id"))).toInt();
}

void TdfmExtrato::btnBuscarClick()
{
    TFiltroExtrato f;
    f.idConta = id_conta_banco;
    f.idPessoa = id_pessoa;
    f.de = dtInicial->date();
    f.ate = dtFinal->date();
    f.naoConciliado = chkNaoConciliado->isChecked();
    f.conciliado = chkConciliado->isChecked();
    f.renegociado = chkRenegociacao->isChecked();
    try
    {
        dmFinanceiro->AbreExtrato(qrExtrato, f);
        qrExtrato->last();
        // Rows come by date, so the focus goes to the latest one: with 40 rows, index 39. An empty
        // result has no row to focus, and the check avoids asking for index -1.
        if (auto *m = grdExtrato->model(); m && m->rowCount() > 0)
            grdExtrato->setCurrentIndex(m->index(m->rowCount() - 1, 0));
        grdExtrato->setFocus();
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
    }
}

// Resets only account and person; the dates, the boxes and the rows already listed stay until the
// next search.
void TdfmExtrato::btnLimparClick()
{
    contaPadrao();
    id_pessoa = 0;
    edPessoa->clear();
}

void TdfmExtrato::btnConciliarClick()
{
    // Each opening proposes today again, dropping a date typed earlier. Nothing is written until
    // Button1Click.
    dtConciliacao->setDate(QDate::currentDate());
    grpConciliacao->show();
}

void TdfmExtrato::Button1Click()
{
    try
    {
        // The row is looked up at confirmation, so the one focused now is reconciled, even if the
        // menu was opened on another. It must be read before the search below, which moves the
        // focus to the last row.
        dmFinanceiro->Concilia(extratoAtual(), dtConciliacao->date());
    }
    catch (const std::exception &e)
    {
        MostraFalha(lead, e);
    }
    // Reached after a failure too: the message is shown, then the list is read again and the date
    // box closes.
    btnBuscarClick();
    grpConciliacao->hide();
}

void TdfmExtrato::RetirarConciliao1Click()
{
    // Anything but an explicit yes leaves the row reconciled.
    if (Mensagem(QStringLiteral("Deseja realmente retirar a conciliação?"), QStringLiteral("Atenção!"), MsgQuestion,
                 lNao) != mrYes)
        return;
    try
    {
        dmFinanceiro->RetiraConciliacao(extratoAtual());
    }
    catch (const std::exception &e)
    {
        MostraFalha(lead, e);
    }
    btnBuscarClick();
}

void TdfmExtrato::Estornodepagamento1Click()
{
    if (Mensagem(QStringLiteral("Deseja realmente excluir esse lançamento avulso?"),
                 QStringLiteral("Exlusão de lançamento avulso!"), MsgQuestion, lNao) != mrYes)
        return;
    try
    {
        // Failure arrives in two ways: a broken rule comes back as a message in r, with nothing
        // written, while a server fault is thrown and lands in the catch.
        const TRecusaFinanceiro r = dmFinanceiro->ExcluiAvulso(extratoAtual());
        Mensagem(r.recusado() ? r.mensagem : QStringLiteral("Exclusão realizada com sucesso!"), MsgInformation);
        // A refusal changes nothing, so the grid and its focused row are left as they are.
        if (!r.recusado())
            btnBuscarClick();
    }
    catch (const std::exception &e)
    {
        MostraFalha(lead, e);
    }
}

// Receives only keys that the focused child did not consume. Escape may close from here because
// deletion on close is deferred to the event loop; other keys go to QWidget so that they can still
// reach the parent.
void TdfmExtrato::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F6: btnLimparClick(); return;
    case Qt::Key_F10: btnBuscarClick(); return;
    default: QWidget::keyPressEvent(e);
    }
}
