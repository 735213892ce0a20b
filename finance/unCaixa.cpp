// unCaixa: cashboxes.
#include "finance/unCaixa.h"

#include "core/uEditNumero.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/data/DBQuery.h"
#include "core/uGridUtils.h"
#include "core/uRotinas.h"
#include "core/unConferenciaDePermissao.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unCaixaDetalhamento.h"
#include "finance/unCaixaFechamento.h"
#include "finance/unTotalizadorCaixas.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Lists the cashboxes of a company and leads from there to opening, reopening, detail, closing and
// totals. The database work goes through the shared dmFinanceiro: the window gathers a filter or
// an opening record, calls it and shows the refusal or failure it reports. id_empresa and
// id_conta_banco hold the filter, and caixaAtual gives the row the actions work on. In the opening
// panel the choices run as a chain: the operator loads the accounts, and the account decides
// whether the initial balance can be typed. A cashbox closed elsewhere comes back through the
// caixaFechado signal, which repeats the search.
QPointer<TdfmCaixa> dfmCaixa;

namespace
{
QPushButton *Botao(const QString &texto, const char *nome, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
} // namespace

// The order matters: the data module must exist before ligaSinais connects to its signal and
// before the first company is read, and the grid must exist before its saved layout is loaded.
TdfmCaixa::TdfmCaixa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmCaixa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Caixas | ::.."));
    dfmCaixa = this;
    // The new module is not kept here; the code below reaches it through the global dmFinanceiro,
    // which has to be set once this constructor returns. DM is passed as its parent.
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);

    auto *raiz = new QVBoxLayout(this);
    montaFiltros(raiz);
    montaGrade(raiz);
    raiz->addWidget(montaAbertura());
    raiz->addLayout(montaBotoes());
    ligaSinais();

    // Without a first company id_empresa stays 0, and btnAbrirCaixaClick then asks for one before
    // it shows the panel.
    int empresa = 0;
    QString nome;
    if (dmFinanceiro->PrimeiraEmpresa(empresa, nome))
        escolheEmpresa(empresa, nome);
    Carregar_Layout_CXGrid(DM->getUserID(), this, grdCaixa);
    FormataDatas(this);
}

void TdfmCaixa::montaFiltros(QVBoxLayout *raiz)
{
    auto *titulo = new QLabel(QStringLiteral("Controle de Caixas"), this);
    QFont ft = titulo->font();
    ft.setPointSize(ft.pointSize() + 4);
    ft.setBold(true);
    titulo->setFont(ft);
    raiz->addWidget(titulo);

    auto *filtros = new QGridLayout;
    edEmpresa = new QLineEdit(this);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setReadOnly(true);
    btnEmpresa = Botao(QStringLiteral("..."), "btnEmpresa", this);
    txtContaBanco = new QLineEdit(this);
    txtContaBanco->setObjectName(QStringLiteral("txtContaBanco"));
    txtContaBanco->setReadOnly(true);
    btnContaBanco = Botao(QStringLiteral("..."), "btnContaBanco", this);
    chkDataAbertura = new QCheckBox(QStringLiteral("Dt. Abertura:"), this);
    dtAbertura = new QDateEdit(QDate::currentDate(), this);
    dtAbertura->setCalendarPopup(true);
    // A new window searches for open cashboxes only, until the user ticks the closed ones as well.
    chkAbertos = new QCheckBox(QStringLiteral("Caixas Abertos"), this);
    chkAbertos->setChecked(true);
    chkFechados = new QCheckBox(QStringLiteral("Caixas Fechados"), this);
    filtros->addWidget(new QLabel(QStringLiteral("Empresa:"), this), 0, 0);
    filtros->addWidget(edEmpresa, 0, 1);
    filtros->addWidget(btnEmpresa, 0, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Conta:"), this), 1, 0);
    filtros->addWidget(txtContaBanco, 1, 1);
    filtros->addWidget(btnContaBanco, 1, 2);
    auto *datas = new QHBoxLayout;
    datas->addWidget(chkDataAbertura);
    datas->addWidget(dtAbertura);
    datas->addWidget(chkAbertos);
    datas->addWidget(chkFechados);
    datas->addStretch();
    filtros->addLayout(datas, 2, 1, 1, 2);
    raiz->addLayout(filtros);
}

void TdfmCaixa::montaGrade(QVBoxLayout *raiz)
{
    // The query is a child of the window and lives as long as it does. It stays closed until the
    // first search, which is why caixaAtual and caixaFechado test active().
    qrCaixa = new TDBQuery(DM->unConn, this);
    grdCaixa = GradeFinanceiro(
        this, qrCaixa,
        {{QStringLiteral("cai_numero"), QStringLiteral("Numero"), QString(), false},
         {QStringLiteral("cai_abertura_data_hora"), QStringLiteral("Abertura"), QString(), false},
         {QStringLiteral("cai_fechamento_data_hora"), QStringLiteral("Fechamento"), QString(), false},
         {QStringLiteral("conta"), QStringLiteral("Conta"), QString(), false},
         {QStringLiteral("cai_saldo_inicial"), QStringLiteral("Vlr. Inicial"), QStringLiteral("0.00"), false},
         {QStringLiteral("cai_saldo_final"), QStringLiteral("Vlr. Final"), QStringLiteral("0.00"), false},
         {QStringLiteral("usr_nome"), QStringLiteral("Operador"), QString(), false},
         {QStringLiteral("emp_nome"), QStringLiteral("Empresa"), QString(), false},
         {QStringLiteral("cai_observacao"), QStringLiteral("Observação"), QString(), false}},
        QStringLiteral("grdCaixa"));
    raiz->addWidget(grdCaixa, 1);
    raiz->addLayout(BotoesGrade(this, grdCaixa,
                                {QStringLiteral("Controle de Caixas"), QStringLiteral("Impressão dos caixas"),
                                 QStringLiteral("Situação atual dos caixas"), QStringLiteral("Caixas")}));
}

// The opening panel, hidden until "&Abrir Caixa".
QGroupBox *TdfmCaixa::montaAbertura()
{
    pnlAbertura = new QGroupBox(QStringLiteral("Abertura de Caixa"), this);
    pnlAbertura->setObjectName(QStringLiteral("pnlAbertura"));
    auto *fa = new QFormLayout(pnlAbertura);
    dtDataAbertura = new QDateEdit(pnlAbertura);
    // Never typed by the user: resetaAbertura fills in the server's date, and btnAbrirClick sends
    // that date.
    dtDataAbertura->setEnabled(false);
    cmbUsuario = new QComboBox(pnlAbertura);
    cmbUsuario->setObjectName(QStringLiteral("cmbUsuario"));
    cmbConta = new QComboBox(pnlAbertura);
    cmbConta->setObjectName(QStringLiteral("cmbConta"));
    edSaldoInicial = new TEditNumero(pnlAbertura);
    edSaldoInicial->setObjectName(QStringLiteral("edSaldoInicial"));
    // Negative values are allowed, so a cashbox can start with a debt, down to -99999999.99.
    edSaldoInicial->setRange(-99999999.99, 99999999.99);
    edSaldoInicial->setDecimals(2);
    lblSaldoAutomatico = new QLabel(QStringLiteral("SALDO AUTOMÁTICO (CAIXA CONTINUO)"), pnlAbertura);
    edObservacao = new QLineEdit(pnlAbertura);
    btnAbrir = Botao(QStringLiteral("Abrir"), "btnAbrir", pnlAbertura);
    btnCancelar = Botao(QStringLiteral("&Cancelar"), "btnCancelar", pnlAbertura);
    fa->addRow(QStringLiteral("Data Abertura:"), dtDataAbertura);
    fa->addRow(QStringLiteral("Operador:"), cmbUsuario);
    fa->addRow(QStringLiteral("Conta:"), cmbConta);
    fa->addRow(QStringLiteral("Saldo Inicial:"), edSaldoInicial);
    fa->addRow(QString(), lblSaldoAutomatico);
    fa->addRow(QStringLiteral("Observação:"), edObservacao);
    auto *ba = new QHBoxLayout;
    ba->addWidget(btnAbrir);
    ba->addWidget(btnCancelar);
    fa->addRow(ba);
    pnlAbertura->hide();
    return pnlAbertura;
}

QHBoxLayout *TdfmCaixa::montaBotoes()
{
    auto *botoes = new QHBoxLayout;
    btnBuscar = Botao(QStringLiteral("&Buscar (F10)"), "btnBuscar", this);
    btnLimpar = Botao(QStringLiteral("&Limpar (F6)"), "btnLimpar", this);
    btnAbrirCaixa = Botao(QStringLiteral("&Abrir Caixa"), "btnAbrirCaixa", this);
    btnReabrirCaixa = Botao(QStringLiteral("&Reabrir Caixa"), "btnReabrirCaixa", this);
    btnDetalhamentoCaixa = Botao(QStringLiteral("&Detalhamento"), "btnDetalhamentoCaixa", this);
    btnFechamentoCaixa = Botao(QStringLiteral("&Fechamento"), "btnFechamentoCaixa", this);
    // Hidden, yet still placed in the layout and connected, so its handler works for code that
    // calls it.
    btnFechamentoCaixa->hide(); // not visible in the form
    btnTotalizador = Botao(QStringLiteral("&Totalizador"), "btnTotalizador", this);
    btnFechar = Botao(QStringLiteral("&Fechar (ESC)"), "btnFechar", this);
    for (QPushButton *b : {btnBuscar, btnLimpar, btnAbrirCaixa, btnReabrirCaixa, btnDetalhamentoCaixa,
                           btnFechamentoCaixa, btnTotalizador})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    return botoes;
}

// Runs after the builders because it needs their widgets. The two combo box signals carry the
// opening chain, so code that fills those boxes blocks them while it works.
void TdfmCaixa::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmCaixa::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmCaixa::btnLimparClick);
    connect(btnAbrirCaixa, &QPushButton::clicked, this, &TdfmCaixa::btnAbrirCaixaClick);
    connect(btnAbrir, &QPushButton::clicked, this, &TdfmCaixa::btnAbrirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TdfmCaixa::btnCancelarClick);
    connect(btnReabrirCaixa, &QPushButton::clicked, this, &TdfmCaixa::btnReabrirCaixaClick);
    connect(btnDetalhamentoCaixa, &QPushButton::clicked, this, &TdfmCaixa::btnDetalhamentoCaixaClick);
    connect(grdCaixa, &QTableView::doubleClicked, this, &TdfmCaixa::btnDetalhamentoCaixaClick);
    connect(btnFechamentoCaixa, &QPushButton::clicked, this, &TdfmCaixa::btnFechamentoCaixaClick);
    connect(btnTotalizador, &QPushButton::clicked, this, &TdfmCaixa::btnTotalizadorClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmCaixa::edEmpresaButtonClick);
    connect(btnContaBanco, &QPushButton::clicked, this, &TdfmCaixa::txtContaBancoButtonClick);
    connect(cmbUsuario, &QComboBox::currentIndexChanged, this, &TdfmCaixa::cmbUsuarioChange);
    connect(cmbConta, &QComboBox::currentIndexChanged, this, &TdfmCaixa::cmbContaChange);
    // The sender outlives this window; Qt drops the connection when the window is destroyed.
    connect(dmFinanceiro, &TdmFinanceiro::caixaFechado, this, &TdfmCaixa::caixaFechado);
}

// A cashbox closed in its detail or closing window leaves the list searched as it stands, on the same row.
void TdfmCaixa::caixaFechado()
{
    // A list that was never searched, or was cleared, stays empty.
    if (!qrCaixa->active())
        return;
    // The id has to be read before the search, which replaces the rows. If the cashbox no longer
    // fits the filter, for example one just closed while only open ones are listed, there is no
    // row to return to.
    const int atual = caixaAtual();
    btnBuscarClick();
    if (atual > 0)
        qrCaixa->locate(QStringLiteral("id"), atual);
}

TdfmCaixa::~TdfmCaixa() = default;

bool TdfmCaixa::master() const
{
    return dmFinanceiro->master();
}

void TdfmCaixa::escolheEmpresa(int id, const QString &nome)
{
    id_empresa = id;
    edEmpresa->setText(nome);
}

// A closed query and an empty list both give 0, so the handlers need only test the id before they
// act on a row.
int TdfmCaixa::caixaAtual() const
{
    return qrCaixa->active() && !qrCaixa->isEmpty() ? qrCaixa->fieldByName(QStringLiteral("id")).asInteger() : 0;
}

void TdfmCaixa::btnBuscarClick()
{
    TFiltroCaixas f;
    f.idEmpresa = id_empresa;
    f.idContaBanco = id_conta_banco;
    // Unticked, the date keeps the filter's default value and dtAbertura has no effect on the
    // search.
    if (chkDataAbertura->isChecked())
        f.abertura = dtAbertura->date();
    f.abertos = chkAbertos->isChecked();
    f.fechados = chkFechados->isChecked();
    try
    {
        dmFinanceiro->AbreCaixas(qrCaixa, f);
    }
    catch (const std::exception &ex)
    {
        // The failure is shown and goes no further, so callers such as caixaFechado and
        // btnAbrirClick carry on after a failed search.
        MostraFalha(QString(), ex);
    }
}

void TdfmCaixa::btnLimparClick()
{
    qrCaixa->close();
}

// Brings the panel back to a fresh state, including the lock and label that cmbContaChange sets
// for a continuous cashbox. It leaves the combo boxes alone; btnAbrirCaixaClick refills those.
void TdfmCaixa::resetaAbertura()
{
    // The date comes from the server, so a wrong clock on the workstation does not date the
    // cashbox.
    dtDataAbertura->setDate(SERVIDOR_DATA());
    edSaldoInicial->setValue(0);
    edSaldoInicial->setReadOnly(false);
    edObservacao->clear();
    lblSaldoAutomatico->hide();
}

void TdfmCaixa::btnAbrirCaixaClick()
{
    if (!PermissaoConcedida(PERM_FINANCEIRO_CAIXA_ABRIR, 0))
        return;
    if (id_empresa <= 0)
    {
        Mensagem(QStringLiteral("Selecione uma empresa."), MsgInformation);
        return;
    }
    resetaAbertura();
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged.
    // Unblocked, that would load the accounts of an operator nobody chose.
    cmbUsuario->blockSignals(true);
    cmbUsuario->clear();
    const TDBResult operadores = dmFinanceiro->Operadores();
    for (int i = 0; i < operadores.rows.size(); ++i)
        cmbUsuario->addItem(operadores.text(i, QStringLiteral("usr_login")),
                            operadores.integer(i, QStringLiteral("id")));
    // Back to no selection while still blocked, so that choosing the first operator later is a
    // real change and loads his accounts.
    cmbUsuario->setCurrentIndex(-1);
    cmbUsuario->blockSignals(false);
    cmbConta->clear();
    pnlAbertura->show();
    if (!master())
    {
        // The user works on his own accounts of his default company.
        const int eu = cmbUsuario->findData(DM->getUserID());
        cmbUsuario->setCurrentIndex(eu);
    }
    else if (cmbUsuario->count() == 1)
        cmbUsuario->setCurrentIndex(0); // the only operator there is: his accounts are listed at once
    // The panel is never crushed: a window too low for it grows (its frame in the main window too).
    const int falta = minimumSizeHint().height() - height();
    if (falta > 0)
    {
        // An embedded window is held by its parent, so the parent is resized; a top-level window
        // resizes itself.
        QWidget *moldura = parentWidget() && !isWindow() ? parentWidget() : this;
        moldura->resize(moldura->width(), moldura->height() + falta);
    }
}

// Loads the accounts of the chosen operator and settles the first one. A master sees the accounts
// of the company in the filter, other users those of their own company.
void TdfmCaixa::cmbUsuarioChange()
{
    if (cmbUsuario->currentIndex() < 0)
        return;
    // Blocked so that clearing and filling do not ask for a balance at each step; the direct call
    // to cmbContaChange at the end does it once, also when the list came out empty.
    cmbConta->blockSignals(true);
    cmbConta->clear();
    const TDBResult contas =
        dmFinanceiro->ContasDoOperador(master() ? id_empresa : DM->getEmpresa(), cmbUsuario->currentText());
    for (int i = 0; i < contas.rows.size(); ++i)
    {
        // The account's own text is followed by two spaces and caixa_padrao when that is filled.
        // The item data carries the account id, which the balance lookup and the opening both use.
        const QString padrao = contas.text(i, QStringLiteral("caixa_padrao"));
        cmbConta->addItem(contas.text(i, QStringLiteral("conta")) +
                              (padrao.isEmpty() ? QString() : QStringLiteral("  ") + padrao),
                          contas.integer(i, QStringLiteral("id")));
    }
    cmbConta->setCurrentIndex(cmbConta->count() ? 0 : -1);
    cmbConta->blockSignals(false);
    cmbContaChange();
}

void TdfmCaixa::cmbContaChange()
{
    // An empty result means the account has no continuous balance, or that no account is selected.
    // With one, the amount is shown, locked and labelled as automatic; without one, the field can
    // be typed in.
    const std::optional<Currency> continuo =
        cmbConta->currentIndex() >= 0 ? dmFinanceiro->SaldoContinuo(cmbConta->currentData().toInt()) : std::nullopt;
    edSaldoInicial->setReadOnly(continuo.has_value());
    lblSaldoAutomatico->setVisible(continuo.has_value());
    if (continuo)
        MostraValor(edSaldoInicial, *continuo);
}

void TdfmCaixa::btnAbrirClick()
{
    TAberturaCaixa a;
    // With nothing selected currentData is invalid and converts to 0, so an opening without
    // operator or account reaches AbreCaixa with id 0.
    a.idUsuario = cmbUsuario->currentData().toInt();
    a.idContaBanco = cmbConta->currentData().toInt();
    a.abertura = dtDataAbertura->date();
    a.saldoInicial = ValorCampo(edSaldoInicial);
    a.observacao = edObservacao->text();
    try
    {
        const TRecusaFinanceiro r = dmFinanceiro->AbreCaixa(a);
        // A refusal is an expected answer, not an exception: returning here keeps what was typed,
        // so the user can correct it and try again.
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgInformation);
            return; // the panel stays
        }
        Mensagem(QStringLiteral("Caixa aberto com sucesso."), MsgInformation);
        // The cash just opened shows in the list, searched before or not.
        btnBuscarClick();
    }
    catch (const std::exception &ex)
    {
        MostraFalha(QString(), ex);
    }
    pnlAbertura->hide();
    resetaAbertura();
}

void TdfmCaixa::btnCancelarClick()
{
    pnlAbertura->hide();
    resetaAbertura();
}

void TdfmCaixa::btnReabrirCaixaClick()
{
    const int id = caixaAtual();
    if (id <= 0)
        return;
    // A master skips the question; for others ConfirmaPermissao decides, with the user's own
    // company rather than the one in the filter.
    if (!master() && !ConfirmaPermissao(PERM_FINANCEIRO_CAIXA_REABRIR, DM->getEmpresa(),
                                        QStringLiteral("Você não possui permissão para essa ação!"), this))
        return;
    try
    {
        const TRecusaFinanceiro r = dmFinanceiro->ReabreCaixa(id);
        // One message box serves both outcomes, but the list is searched again only when the
        // cashbox was really reopened.
        Mensagem(r.recusado() ? r.mensagem : QStringLiteral("Caixa reaberto com sucesso!"), MsgInformation);
        if (!r.recusado())
            btnBuscarClick();
    }
    catch (const std::exception &ex)
    {
        MostraFalha(QString(), ex);
    }
}

void TdfmCaixa::btnDetalhamentoCaixaClick()
{
    const int id = caixaAtual();
    if (id <= 0 || !PermissaoConcedida(PERM_FINANCEIRO_CAIXA_DETALHAR, 0))
        return;
    // One detail window at a time: while it exists it keeps its cashbox, and a second request is
    // ignored. The pointer clears itself when that window is destroyed.
    if (dfmDetalhamentoCaixa)
        return;
    // The window is opened by class name, so the cast also covers the case where none came back.
    // It is empty until carrega hands over the id and the header texts of the focused row.
    auto *d = qobject_cast<TdfmDetalhamentoCaixa *>(AbreJanelaFinanceiro(QStringLiteral("TdfmDetalhamentoCaixa")));
    if (!d)
        return;
    d->carrega(id, qrCaixa->fieldByName(QStringLiteral("cai_numero")).asString(),
               qrCaixa->fieldByName(QStringLiteral("cai_abertura_data_hora")).asString(),
               qrCaixa->fieldByName(QStringLiteral("conta")).asString());
}

void TdfmCaixa::btnFechamentoCaixaClick()
{
    const int id = caixaAtual();
    if (id <= 0 || !PermissaoConcedida(PERM_FINANCEIRO_CAIXA_FECHAMENTO_DE_CAIXA, 0))
        return;
    if (auto *f = qobject_cast<TdfmCaixaFechamento *>(AbreJanelaFinanceiro(QStringLiteral("TdfmCaixaFechamento"))))
        f->carrega(id);
}

void TdfmCaixa::btnTotalizadorClick()
{
    if (!PermissaoConcedida(PERM_FINANCEIRO_CAIXA_TOTALIZADOR, 0))
        return;
    AbreJanelaFinanceiro(QStringLiteral("TdfmTotalizadorCaixas"));
}

void TdfmCaixa::edEmpresaButtonClick()
{
    // Reset before the search, so leaving it without a choice removes the company: the id is 0 and
    // the field is cleared to match.
    id_empresa = 0;
    QString codigo, nome;
    if (PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, codigo, nome, this))
        escolheEmpresa(codigo.toInt(), nome);
    else
        edEmpresa->clear();
}

void TdfmCaixa::txtContaBancoButtonClick()
{
    int conta = 0, empresa = 0;
    QString texto;
    // Unlike the company search, leaving this one without a choice keeps the earlier account
    // filter.
    if (!EscolheConta(this, conta, texto, &empresa))
        return;
    id_conta_banco = conta;
    txtContaBanco->setText(texto);
    // An account belongs to one company, so the company filter follows it; otherwise the two could
    // exclude each other. With company 1 in the filter and an account of company 3 chosen, the
    // filter becomes 3 and the name is read with "id = 3".
    if (empresa != id_empresa)
        escolheEmpresa(empresa, fRetornaValor(QStringLiteral("empresa"), QStringLiteral("emp_nome"),
                                              QStringLiteral("id = %1").arg(empresa)));
}

void TdfmCaixa::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    // The handled keys return at once and are not passed on. Escape goes through close(), so
    // closeEvent runs just as with the button.
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F6: btnLimparClick(); return;
    case Qt::Key_F10: btnBuscarClick(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void TdfmCaixa::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // A close that was not accepted leaves the window in use, so its query and the global pointer
    // must stay.
    if (e->isAccepted())
        FormClose();
}

// Delete on close frees the window only when control is back in the event loop, so the QPointer
// would still point to it for a while; clearing it by hand makes the window count as gone at once.
// The comparison keeps the pointer of another window that has registered since.
void TdfmCaixa::FormClose()
{
    qrCaixa->close();
    // The window frees itself once closed (delete on close); the menu opens a new one after it.
    if (dfmCaixa == this)
        dfmCaixa = nullptr;
}
