// uRelatorioEstoque: frame of the stock report windows.
#include "products/uRelatorioEstoque.h"

#include <QLineEdit>

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "products/unDmProduto.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the common frame of the stock reports and runs their search. The description passed in
// supplies the titles, the grid columns, the print texts and whether a company is required. A
// search calls antesDaBusca, checks the dates and the company, stores what consulta returns in
// `resultado`, copies it into the grid and then calls preenchido. filtroEscolhido gathers the
// user's choices in one structure for a query. The minimum date of the two date fields stands for
// "empty" throughout.
TdfmRelatorioEstoque::TdfmRelatorioEstoque(const TDescricao &d, QWidget *parent) : QWidget(parent), fDescricao(d)
{
    setObjectName(d.objeto);
    setWindowTitle(d.titulo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(d.cabecalho, this));
    auto *topo = new QHBoxLayout;
    auto *periodo = grpPeriodo = new QGroupBox(d.periodo, this);
    auto *p = new QHBoxLayout(periodo);
    const QDate hoje = QDate::currentDate();
    edInicial = new QDateEdit(hoje, periodo);
    edFinal = new QDateEdit(hoje, periodo);
    for (QDateEdit *e : {edInicial, edFinal})
    {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // QDateEdit shows this text in place of its minimum date, so the field looks blank once
        // btnLimparClick sets that date.
        e->setSpecialValueText(QStringLiteral(" "));
    }
    lblInicial = new QLabel(d.inicial, periodo);
    p->addWidget(lblInicial);
    p->addWidget(edInicial);
    p->addWidget(new QLabel(QStringLiteral("Final:"), periodo));
    p->addWidget(edFinal);
    topo->addWidget(periodo);
    // Starts empty and sits beside the period, as a place for further options.
    pnlOpcoes = new QHBoxLayout;
    topo->addLayout(pnlOpcoes);
    topo->addStretch();
    layout->addLayout(topo);
    filtro = new TFiltroRelatorio(this);
    layout->addWidget(filtro);
    connect(filtro->btnAdiciona, &QPushButton::clicked, this, &TdfmRelatorioEstoque::btnAdicionaClick);
    pcPaginas = new QTabWidget(this);
    // The grid sits in a page of its own, so that a member can put a filter row above it.
    pgResultado = new QWidget(pcPaginas);
    auto *pr = new QVBoxLayout(pgResultado);
    pr->setContentsMargins(0, 0, 0, 0);
    grdResultado = NovaGrade(pgResultado, d.colunas);
    pr->addWidget(grdResultado);
    pcPaginas->addTab(pgResultado, QStringLiteral("Resultado da Busca"));
    layout->addWidget(pcPaginas, 1);
    // Has to exist before the footer, because its botoes call creates the export and print buttons
    // that read these boxes.
    opcoes = new TOpcoesGrade(this, {grdResultado});
    layout->addWidget(opcoes);
    // One layout under two names. It already holds the export and print buttons and a stretch, so
    // the three buttons added below end up at the right.
    auto *rodape = pnlBotoes = opcoes->botoes([this] { return grdResultado; }, d.impressao);
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    btnLimpar = new QPushButton(QStringLiteral("&Limpar (F6)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    rodape->addWidget(btnBuscar);
    rodape->addWidget(btnLimpar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(1200, 680);
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmRelatorioEstoque::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmRelatorioEstoque::btnLimparClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

bool TdfmRelatorioEstoque::btnBuscarClick()
{
    // Runs before the checks, so any date or filter it changes is still validated.
    antesDaBusca();
    // The minimum date is a valid date to Qt, so the empty field needs its own test.
    if (!edInicial->date().isValid() || edInicial->date() == edInicial->minimumDate())
        return Recusa(QStringLiteral("Data Inicial Inválida."), edInicial);
    if (!edFinal->date().isValid() || edFinal->date() == edFinal->minimumDate())
        return Recusa(QStringLiteral("Data Final Inválida."), edFinal);
    if (fDescricao.exigeEmpresa && !filtro->tem(QStringLiteral("EMPRESA")))
        return Recusa(QStringLiteral("Obrigatório seleção de empresa."), filtro->editor(QStringLiteral("EMPRESA")));
    // The notice lives until the function returns, so it covers the filling of the grid as well as
    // the query, and goes away on the failure path too.
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    try
    {
        // When consulta throws, the assignment doesn't take place: the previous result and the
        // rows in the grid stay as they were.
        resultado = consulta();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar os registros no formulário. Motivo... ") + TextoErro(e),
                 MsgError);
        return false;
    }
    PreencheGrade(grdResultado, resultado, fDescricao.colunas);
    // Called once the grid holds the new rows, so work that depends on them, such as a sum row,
    // belongs here.
    preenchido();
    // The page comes to the front before the focus moves, because a grid on a hidden page can't
    // take it.
    pcPaginas->setCurrentWidget(pgResultado);
    grdResultado->setFocus();
    return true;
}

TFiltroRelatorioEstoque TdfmRelatorioEstoque::filtroEscolhido() const
{
    TFiltroRelatorioEstoque f;
    // The keys have to match the names the filter uses for its entries. Nothing is validated here:
    // before the checks of btnBuscarClick, the dates may still be the minimum that means empty.
    f.empresas = filtro->ids(QStringLiteral("EMPRESA"));
    f.produtos = filtro->ids(QStringLiteral("PRODUTO"));
    f.fornecedores = filtro->ids(QStringLiteral("FORNECEDOR"));
    f.grupos = filtro->ids(QStringLiteral("GRUPO"));
    f.marcas = filtro->ids(QStringLiteral("MARCA"));
    f.inicio = edInicial->date();
    f.fim = edFinal->date();
    return f;
}

void TdfmRelatorioEstoque::btnAdicionaClick()
{
    filtro->Adiciona();
}

void TdfmRelatorioEstoque::btnLimparClick()
{
    filtro->limpa();
    // The stored result and the grid are emptied together, so later readers of `resultado` don't
    // find rows the grid no longer shows.
    resultado = {};
    grdResultado->setRowCount(0);
    // The dates are emptied too: the next search asks for them again.
    for (QDateEdit *e : {edInicial, edFinal})
        e->setDate(e->minimumDate());
}

void TdfmRelatorioEstoque::keyPressEvent(QKeyEvent *e)
{
    // A key arrives here only if the focused control didn't use it. The handled keys return
    // without the base class, which would pass them on to the parent widget.
    switch (e->key())
    {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F6: btnLimparClick(); return;
    case Qt::Key_F10: btnBuscarClick(); return;
    default: QWidget::keyPressEvent(e);
    }
}
