// unPesquisaRenegociacao: renegotiation search.
#include "finance/unPesquisaRenegociacao.h"

#include "core/data/DBQuery.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unRenegociacao.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Lists renegotiations by company and person and shows the old and new titles of the chosen one on
// a second tab. A search fills the list; opening the "Dados" tab takes the id of the current list
// row and runs both title queries with it. Printing a second copy reads its ids from that row and
// from the first new title, so it depends on the tab having loaded. The constructor builds in a
// fixed order: queries, grids over them, tabs around the grids, and signals last.
QPointer<TdfmPesquisaRenegociacao> dfmPesquisaRenegociacao;

TdfmPesquisaRenegociacao::TdfmPesquisaRenegociacao(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmPesquisaRenegociacao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..::| Pesquisa de Renegociação |::.."));
    // The global follows the newest window; FormDestroy clears it only if it still points to the
    // window being destroyed.
    dfmPesquisaRenegociacao = this;
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(montaFiltros());
    // The grids are built on these queries and the pages take in the grids, so these calls cannot
    // change places.
    montaConsultas();
    montaGrades();
    raiz->addWidget(montaPaginas(), 1);
    auto *barra = new QHBoxLayout;
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    barra->addStretch();
    barra->addWidget(btnFechar);
    raiz->addLayout(barra);

    // A failure while reading the company is shown but does not stop the window: it still opens
    // and gets its signals below.
    try
    {
        if (DM->getEmpresa() > 0)
        {
            id_empresa = DM->getEmpresa();
            edEmpresa->setText(NomeEmpresa(id_empresa));
        }
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao abrir o formulário, Motivo... "), e);
    }
    // Connected once the tabs exist, because adding the first tab to an empty QTabWidget emits
    // currentChanged and would already run pgCrtlChange.
    ligaSinais();
}

QGridLayout *TdfmPesquisaRenegociacao::montaFiltros()
{
    auto *filtro = new QGridLayout;
    // CampoBusca gives edEmpresa and btnEmpresa their widgets; the constructor writes to the first
    // and ligaSinais connects the second, so this has to run before both.
    CampoBusca(this, filtro, 0, QStringLiteral("Empresa:"), edEmpresa, btnEmpresa);
    CampoBusca(this, filtro, 1, QStringLiteral("Pessoa:"), edPessoa, btnPessoa);
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    filtro->addWidget(btnBuscar, 1, 3);
    filtro->setColumnStretch(1, 1);
    return filtro;
}

void TdfmPesquisaRenegociacao::montaConsultas()
{
    // The list and both title lists read through the auxiliary connection.
    TDBConnection *aux = DM->unConnAux;
    // The queries are children of the window and are freed with it. None is opened here: the list
    // waits for a search, the two title lists for an id.
    qrRenegociacao = new TDBQuery(aux, this);
    qrRenegociacao->setSQL(TdmFinTitulos::SqlRenegociacoes());
    qrOriginais = new TDBQuery(aux, this);
    qrOriginais->setSQL(TdmFinTitulos::SqlTitulosRenegociados());
    qrRenegociadas = new TDBQuery(aux, this);
    qrRenegociadas->setSQL(TdmFinTitulos::SqlTitulosNovos());
}

void TdfmPesquisaRenegociacao::montaGrades()
{
    const QString dinheiro = QStringLiteral(",0.00");
    // Each column names the query field, its heading and a display format; the money columns also
    // set the last flag.
    grid = GradeFinanceiro(
        this, qrRenegociacao,
        {{QStringLiteral("emp_nome"), QStringLiteral("Empresa"), QString()},
         {QStringLiteral("pes_nome"), QStringLiteral("Pessoa"), QString()},
         {QStringLiteral("ren_data_hora"), QStringLiteral("Emissão"), QStringLiteral("dd/MM/yyyy hh:mm")},
         {QStringLiteral("ren_valor_liquido"), QStringLiteral("Valor"), dinheiro, true},
         {QStringLiteral("ren_valor_juros"), QStringLiteral("Juros"), dinheiro, true},
         {QStringLiteral("ren_valor_taxa"), QStringLiteral("Taxa"), dinheiro, true},
         {QStringLiteral("ren_valor_bruto"), QStringLiteral("Total"), dinheiro, true}},
        QStringLiteral("grid"));
    gridOriginais =
        GradeFinanceiro(this, qrOriginais,
                        {{QStringLiteral("rec_numero"), QStringLiteral("Documento"), QString()},
                         {QStringLiteral("rec_emissao"), QStringLiteral("Emissão"), QStringLiteral("dd/MM/yyyy")},
                         {QStringLiteral("rec_vencimento"), QStringLiteral("Vencimento"), QStringLiteral("dd/MM/yyyy")},
                         {QStringLiteral("rec_valor"), QStringLiteral("Valor"), dinheiro, true},
                         {QStringLiteral("rec_apl_valor_juros"), QStringLiteral("Juros"), dinheiro, true},
                         {QStringLiteral("rec_apl_valor_multa"), QStringLiteral("Multa"), dinheiro, true},
                         {QStringLiteral("rec_apl_valor_capital"), QStringLiteral("Total"), dinheiro, true}},
                        QStringLiteral("gridOriginais"));
    gridRenegociadas =
        GradeFinanceiro(this, qrRenegociadas,
                        {{QStringLiteral("rec_numero"), QStringLiteral("Documento"), QString()},
                         {QStringLiteral("rec_emissao"), QStringLiteral("Emissão"), QStringLiteral("dd/MM/yyyy")},
                         {QStringLiteral("rec_vencimento"), QStringLiteral("Vencimento"), QStringLiteral("dd/MM/yyyy")},
                         {QStringLiteral("rec_valor"), QStringLiteral("Valor"), dinheiro, true}},
                        QStringLiteral("gridRenegociadas"));
}

QTabWidget *TdfmPesquisaRenegociacao::montaPaginas()
{
    pgCrtl = new QTabWidget(this);
    auto *pesquisa = new QWidget(this);
    auto *vp = new QVBoxLayout(pesquisa);
    vp->setContentsMargins(0, 0, 0, 0);
    // Adding the grid to the page's layout moves it from the window to the page, which owns it
    // from then on.
    vp->addWidget(grid, 1);
    vp->addWidget(RodapeGrade(grid));
    pgCrtl->addTab(pesquisa, QStringLiteral("Pesquisa"));
    auto *dados = new QWidget(this);
    auto *vd = new QVBoxLayout(dados);
    vd->addWidget(new QLabel(QStringLiteral("Parcelas Originais"), dados));
    vd->addWidget(gridOriginais, 1);
    vd->addWidget(RodapeGrade(gridOriginais));
    vd->addWidget(new QLabel(QStringLiteral("Parcelas Renegociadas"), dados));
    vd->addWidget(gridRenegociadas, 1);
    vd->addWidget(RodapeGrade(gridRenegociadas));
    btnBoleto = new QPushButton(QStringLiteral("  Gerar Impressão Segunda Via"), dados);
    vd->addWidget(btnBoleto, 0, Qt::AlignLeft);
    pgCrtl->addTab(dados, QStringLiteral("Dados"));
    return pgCrtl;
}

void TdfmPesquisaRenegociacao::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmPesquisaRenegociacao::btnBuscarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnBoleto, &QPushButton::clicked, this, &TdfmPesquisaRenegociacao::btnBoletoClick);
    connect(grid, &QTableView::doubleClicked, this, &TdfmPesquisaRenegociacao::gridDBTableView1DblClick);
    connect(pgCrtl, &QTabWidget::currentChanged, this, &TdfmPesquisaRenegociacao::pgCrtlChange);
    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmPesquisaRenegociacao::edEmpresaButtonClick);
    connect(btnPessoa, &QPushButton::clicked, this, &TdfmPesquisaRenegociacao::edPessoaButtonClick);
}

void TdfmPesquisaRenegociacao::edEmpresaButtonClick()
{
    EscolheEmpresaCampo(this, edEmpresa, id_empresa);
}

void TdfmPesquisaRenegociacao::edPessoaButtonClick()
{
    EscolhePessoaCampo(this, edPessoa, id_pessoa);
}

// The grid's current row is used directly as a row number of the query. With no row chosen, or one
// past the end, the first record stands in: with 3 records, a current row of -1 or 5 gives 0,
// while 2 stays 2.
int TdfmPesquisaRenegociacao::atual() const
{
    if (!qrRenegociacao->active() || qrRenegociacao->isEmpty())
        return -1;
    const int r = grid->currentIndex().row();
    return r >= 0 && r < qrRenegociacao->recordCount() ? r : 0;
}

void TdfmPesquisaRenegociacao::btnBuscarClick()
{
    // Stays alive until the method returns, so the notice covers the opening of the query as well.
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    try
    {
        qrRenegociacao->close();
        qrRenegociacao->setParam(QStringLiteral("empresa"), id_empresa);
        // The text decides whether the person counts: once the field is empty, 0 is sent even if
        // id_pessoa still holds an earlier choice.
        qrRenegociacao->setParam(QStringLiteral("pessoa"), edPessoa->text().isEmpty() ? 0 : id_pessoa);
        qrRenegociacao->open();
        // Makes the first record current, so the "Dados" tab and the second copy have a definite
        // row; an empty result leaves the grid without one.
        if (!qrRenegociacao->isEmpty())
            grid->setCurrentIndex(grid->model()->index(0, 0));
        // Enter opens the details only while the list has the focus, so the focus goes there after
        // a search.
        grid->setFocus();
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao filtrar os dados, Motivo... "), e);
    }
}

void TdfmPesquisaRenegociacao::mostraDados()
{
    // setCurrentIndex emits nothing when the tab is already the current one, so in that case the
    // titles are reloaded by a direct call; otherwise the change of tab triggers the load.
    if (pgCrtl->currentIndex() == 1)
        pgCrtlChange(1);
    else
        pgCrtl->setCurrentIndex(1);
}

void TdfmPesquisaRenegociacao::pgCrtlChange(int aba)
{
    try
    {
        // Both title lists are closed on every change of tab, before any check. Going back to the
        // first tab therefore leaves them closed, and btnBoletoClick then finds qrRenegociadas
        // inactive and does nothing.
        qrOriginais->close();
        qrRenegociadas->close();
        const int r = atual();
        if (aba != 1 || r < 0)
            return;
        const QVariant id = qrRenegociacao->value(r, qrRenegociacao->fieldIndex(QStringLiteral("id")));
        // The old and the new titles hang on the same renegotiation id, so one loop serves both
        // queries.
        for (TDBQuery *q : {qrOriginais, qrRenegociadas})
        {
            q->setParam(QStringLiteral("id"), id);
            q->open();
        }
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao mudar de aba no formulário, Motivo... "), e);
    }
}

void TdfmPesquisaRenegociacao::btnBoletoClick()
{
    const int r = atual();
    if (r < 0 || !qrRenegociadas->active() || qrRenegociadas->isEmpty())
        return;
    // Reads a number from the current row of the list, not from the title queries; a null value
    // becomes 0.
    const auto campo = [this, r](const char *nome) {
        return qrRenegociacao->value(r, qrRenegociacao->fieldIndex(QLatin1String(nome))).toInt();
    };
    try
    {
        // The first three ids come from the list row. The last comes from row 0 of the new titles,
        // which exists because an empty query was turned away above.
        ImprimeRenegociacao(
            campo("id_empresa"), campo("id_pessoa"), campo("id"),
            qrRenegociadas->value(0, qrRenegociadas->fieldIndex(QStringLiteral("id_renegociacao"))).toInt());
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao gerar a impressão de renegociação segunda via, Motivo... "),
                    e);
    }
}

void TdfmPesquisaRenegociacao::gridDBTableView1DblClick()
{
    mostraDados();
}

bool TdfmPesquisaRenegociacao::gridDBTableView1KeyDown(QKeyEvent *e)
{
    // Both the main Enter key and the one on the numeric keypad count. Returning false leaves the
    // key to the next handler in FormKeyDown.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || !grid->hasFocus())
        return false;
    mostraDados();
    return true;
}

void TdfmPesquisaRenegociacao::FormKeyDown(QKeyEvent *e)
{
    // The list gets the key first, then the search keys, which act through the two buttons; what
    // neither uses goes to QWidget, so normal key handling goes on.
    if (!gridDBTableView1KeyDown(e) && !TeclaPesquisa(e, btnBuscar, btnFechar))
        QWidget::keyPressEvent(e);
}

void TdfmPesquisaRenegociacao::keyPressEvent(QKeyEvent *e)
{
    FormKeyDown(e);
}

void TdfmPesquisaRenegociacao::closeEvent(QCloseEvent *e)
{
    // The base class settles whether the event is accepted; the queries are closed only if the
    // window really goes away, so a refused close keeps the data on screen.
    QWidget::closeEvent(e);
    if (e->isAccepted())
        FormClose();
}

// The tables go with the window, which frees itself once closed (delete on close).
void TdfmPesquisaRenegociacao::FormClose()
{
    qrRenegociacao->close();
    qrOriginais->close();
    qrRenegociadas->close();
}

TdfmPesquisaRenegociacao::~TdfmPesquisaRenegociacao()
{
    FormDestroy();
}

void TdfmPesquisaRenegociacao::FormDestroy()
{
    // When a second window has taken over the global, destroying the first must not clear the
    // pointer to the second.
    if (dfmPesquisaRenegociacao == this)
        dfmPesquisaRenegociacao = nullptr;
}
