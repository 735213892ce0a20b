// unRelatoriosGerenciais: sales follow-up and seller commission windows.
#include "sales/unRelatoriosGerenciais.h"

#include "core/uEditNumero.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unPesquisar.h"
#include "reports/ReportEngine.h"
#include "sales/uDadosVendaRapida.h"
#include "reports/ReportStore.h"
#include "sales/uAcompanhamentoVendas.h"
#include "sales/uComissaoVendedor.h"
#include "sales/unRelatoriosVenda.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QAction>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QScrollBar>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// A read-only field with its look-up button, and a clearing button when asked, on one form row.
QLineEdit *Filtro(const QString &rotulo, QPushButton *&botao, QFormLayout *f, QWidget *pai,
                  QPushButton **limpa = nullptr)
{
    auto *h = new QHBoxLayout;
    auto *e = new QLineEdit(pai);
    // The text can change only through code, which lets the windows keep it in step with the id
    // they store.
    e->setReadOnly(true);
    // `botao` and `limpa` hand the new buttons back to the caller, which has to connect them;
    // nothing is connected here.
    botao = new QPushButton(QStringLiteral("..."), pai);
    h->addWidget(e);
    h->addWidget(botao);
    // With the default null pointer the row gets no clearing button.
    if (limpa)
    {
        *limpa = new QPushButton(QStringLiteral("X"), pai);
        h->addWidget(*limpa);
    }
    f->addRow(rotulo, h);
    return e;
}

// An empty table whose column numbers are the positions in `colunas`. Hidden columns, footer lists
// and later cell updates refer to columns by those numbers, so inserting a title means revising
// them all.
QTableWidget *Grade(const QStringList &colunas, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(colunas.size()), pai);
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The cells of row `r`, which the grid holds already.
void PoeLinha(QTableWidget *g, int r, const QStringList &valores)
{
    // The table takes ownership of the new items and deletes any item a cell held before. A list
    // shorter than the table leaves the remaining cells without an item.
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(valores[c]));
}

void Linha(QTableWidget *g, const QStringList &valores)
{
    // The count is read before the insertion, because the old count is the index of the new last
    // row.
    const int r = g->rowCount();
    g->insertRow(r);
    PoeLinha(g, r, valores);
}

// The footer row: "Total" and the sum of each listed column, at its number of decimals.
void Rodape(QTableWidget *g, const QVector<QPair<int, int>> &colunas)
{
    // Taken before the footer is inserted, so the loop below stops short of the footer itself. The
    // rows must be complete by now: the sums come from the cell texts, not from the data behind
    // them.
    const int linhas = g->rowCount();
    g->insertRow(linhas);
    auto *titulo = new QTableWidgetItem(QStringLiteral("Total"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    g->setItem(linhas, 0, titulo);
    for (const auto &[coluna, casas] : colunas)
    {
        // Works on text in the form "1.234,50": the thousands points are removed and the comma is
        // read as the decimal mark. With "1.234,50" and "10,00" the total is 1.244,50. Cells
        // without an item are passed over, and text that does not convert adds zero.
        Currency soma;
        for (int r = 0; r < linhas; ++r)
            if (const QTableWidgetItem *it = g->item(r, coluna))
                soma +=
                    Currency::tryFromText(it->text().remove(QLatin1Char('.')).toStdString(), ',').value_or(Currency());
        auto *it = new QTableWidgetItem(QString::fromStdString(soma.toText(casas, ',', '.')));
        it->setFont(negrito);
        // Column 0 holds the "Total" caption, so a list that included 0 would replace it.
        g->setItem(linhas, coluna, it);
    }
}

} // namespace

// ---- TdfmAcompanhamentoVendas ----------------------------------------------------------------------------------

TdfmAcompanhamentoVendas::TdfmAcompanhamentoVendas(QWidget *parent, int idVendedorFixo)
    : QWidget(parent), fVendedorFixo(idVendedorFixo)
{
    // The constructor runs no search; the grid has only its titles until btnPesquisarVendaClick.
    setObjectName(QStringLiteral("dfmAcompanhamentoVendas"));
    setWindowTitle(QStringLiteral("..: Acompanhamento de Vendas :.."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edDataInicial = new QDateEdit(QDate::currentDate(), this);
    edDataFinal = new QDateEdit(QDate::currentDate(), this);
    f->addRow(QStringLiteral("Data Inicial:"), edDataInicial);
    f->addRow(QStringLiteral("Data Final:"), edDataFinal);
    edPessoa = Filtro(QStringLiteral("Vendedor:"), btnPessoa, f, this, &btnLimpaPessoa);
    v->addLayout(f);
    // btnPesquisarVendaClick lists its values in this same order, and the column constants used
    // for the footer have to match it too.
    grdVendas = Grade({QStringLiteral("Num. Documento"), QStringLiteral("Empresa"), QStringLiteral("Operação"),
                       QStringLiteral("Comprador"), QStringLiteral("Data de Emissão"), QStringLiteral("A Vista"),
                       QStringLiteral("Entrada"), QStringLiteral("A Prazo"), QStringLiteral("Qtd. Parcelas"),
                       QStringLiteral("Prazo Médio"), QStringLiteral("Sub Total"), QStringLiteral("Desconto"),
                       QStringLiteral("Total"), QStringLiteral("Total Recebido"), QStringLiteral("Custo Total"),
                       QStringLiteral("Lucro "), QStringLiteral("Margem de Lucro")},
                      this);
    // A right-button click on a cell: every seller's group opened or closed.
    popVendas = new QMenu(this);
    ExpandirTodas = popVendas->addAction(QStringLiteral("Expandir Todas"));
    RecolherTodas = popVendas->addAction(QStringLiteral("Recolher Todas"));
    connect(ExpandirTodas, &QAction::triggered, this, [this] { expandeGrupos(true); });
    connect(RecolherTodas, &QAction::triggered, this, [this] { expandeGrupos(false); });
    // With this policy a right click emits customContextMenuRequested, which opens the menu below.
    grdVendas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdVendas, &QWidget::customContextMenuRequested, this,
            &TdfmAcompanhamentoVendas::grdVendasDBTableView1CellClick);
    // A click on a seller's row opens or closes that group alone.
    connect(grdVendas, &QTableWidget::cellClicked, this, [this](int linha, int) {
        // Only seller rows are keys of fGrupos, so clicks on sales and on the footer do nothing. A
        // group has at least one sale, so the row after its heading belongs to it, and whether
        // that row is hidden tells if the group is closed.
        if (fGrupos.contains(linha))
            mostraGrupo(linha, grdVendas->isRowHidden(linha + 1));
    });
    v->addWidget(grdVendas, 1);
    auto *b = new QHBoxLayout;
    btnPesquisarVenda = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnImpressao = new QPushButton(QStringLiteral("Impressão"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    b->addWidget(btnPesquisarVenda);
    b->addWidget(btnImpressao);
    b->addWidget(btnFechar);
    v->addLayout(b);
    connect(btnPesquisarVenda, &QPushButton::clicked, this, &TdfmAcompanhamentoVendas::btnPesquisarVendaClick);
    connect(btnImpressao, &QPushButton::clicked, this, &TdfmAcompanhamentoVendas::btnImpressaoClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // Each column as wide as its title, and the window opens wide enough to show them all (within a 1366 x 768
    // screen's work area).
    grdVendas->resizeColumnsToContents();
    // Adds up everything that takes width besides the columns: the layout margins, the table's
    // frame on both sides, the row-number header and the vertical scroll bar.
    const QMargins m = v->contentsMargins();
    const int largura = m.left() + m.right() + 2 * grdVendas->frameWidth() +
                        grdVendas->verticalHeader()->sizeHint().width() + grdVendas->horizontalHeader()->length() +
                        grdVendas->verticalScrollBar()->sizeHint().width();
    resize(qMin(largura, 1346), 620);
    // One handler serves both buttons: 0 opens the look-up, 1 clears the filter.
    connect(btnPessoa, &QPushButton::clicked, this, [this] { edPessoaPropertiesButtonClick(0); });
    connect(btnLimpaPessoa, &QPushButton::clicked, this, [this] { edPessoaPropertiesButtonClick(1); });
    // A fixed seller is shown by name and cannot be changed. Its id stays in fVendedorFixo and
    // reaches the search through its own filter field, so id_vendedor is left as it was.
    if (fVendedorFixo > 0)
    {
        edPessoa->setText(DadosVendaRapida::NomePessoa(fVendedorFixo));
        edPessoa->setEnabled(false);
        btnPessoa->setEnabled(false);
        btnLimpaPessoa->setEnabled(false);
    }
}

// The first test repeats the constructor's lock, so a direct call cannot change the seller either.
void TdfmAcompanhamentoVendas::edPessoaPropertiesButtonClick(int botao)
{
    if (fVendedorFixo > 0)
        return;
    if (botao == 0)
    {
        PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Vendedor(QString()); }, id_vendedor, edPessoa, this);
        return;
    }
    // Id and text go together: the search uses the id, while the printed filter line uses the
    // text.
    id_vendedor = 0;
    edPessoa->clear();
}

// The position arrives in the viewport's coordinates, which is why the viewport, and not the
// table, converts it to the screen. A click outside the cells opens no menu.
void TdfmAcompanhamentoVendas::grdVendasDBTableView1CellClick(const QPoint &pos)
{
    if (grdVendas->indexAt(pos).isValid())
        popVendas->popup(grdVendas->viewport()->mapToGlobal(pos));
}

// Searches, groups the sales by seller and rebuilds the grid: first the refusal test, then
// clearing, filling and the footer. The footer comes last because it reads the finished cells, and
// it belongs to no group, so closing the groups leaves it visible.
void TdfmAcompanhamentoVendas::btnPesquisarVendaClick()
{
    TFiltroAcompanhamento f;
    f.inicial = edDataInicial->date();
    f.final = edDataFinal->date();
    f.idVendedor = id_vendedor;
    f.idVendedorFixo = fVendedorFixo;
    f.idEmpresa = id_empresa;
    // AcompanhamentoVendas reports a refusal by filling this text. The grid is cleared only after
    // the test, so a refused search leaves the previous list in place.
    QString recusa;
    const QVector<TLinhaAcompanhamento> linhas = AcompanhamentoVendas(f, &recusa);
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, MsgInformation);
        return;
    }
    // Spans, rows and fGrupos are emptied together because all three refer to row numbers of the
    // previous list. A key left in fGrupos would make an ordinary row act as a seller's heading.
    grdVendas->clearSpans();
    grdVendas->setRowCount(0);
    fGrupos.clear();
    // Grouped by seller, each group headed by its seller's row; the rows keep the query's order within a group.
    QMap<QString, QVector<const TLinhaAcompanhamento *>> porVendedor;
    // The map keeps pointers into `linhas`, so that vector must not change or go away before the
    // grid is filled. The key is the seller's name: groups come out sorted by name, and sellers
    // with equal names share a group.
    for (const TLinhaAcompanhamento &l : linhas)
        porVendedor[l.vendedor].push_back(&l);
    // Writes the profit margin with a decimal comma, in line with the money columns. The footer
    // leaves the margin out, along with the number of instalments and the average term, as sums of
    // those would mean nothing.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The grid's rows made at once, a seller's row before each group, and then filled, rather than inserted one by
    // one.
    grdVendas->setRowCount(int(porVendedor.size() + linhas.size()));
    // The next row to fill. With two sellers of 2 and 1 sales the grid has 5 rows: headings at 0
    // and 3, sales at 1, 2 and 4. fGrupos then holds 0 with 2 and 3 with 1, and the footer becomes
    // row 5.
    int proxima = 0;
    for (auto it = porVendedor.cbegin(); it != porVendedor.cend(); ++it)
    {
        const int cabeca = proxima++;
        auto *titulo = new QTableWidgetItem(QStringLiteral("Vendedor: %1 (%2)").arg(it.key()).arg(it->size()));
        QFont negrito = titulo->font();
        negrito.setBold(true);
        titulo->setFont(negrito);
        grdVendas->setItem(cabeca, 0, titulo);
        // The heading spans the whole row and has an item only in column 0, so Rodape finds
        // nothing to add in it.
        grdVendas->setSpan(cabeca, 0, 1, grdVendas->columnCount());
        // The heading's row and the number of sales under it are all that mostraGrupo needs to
        // find the group.
        fGrupos.insert(cabeca, int(it->size()));
        for (const TLinhaAcompanhamento *l : *it)
            PoeLinha(grdVendas, proxima++,
                     {QString::number(l->doc_numero), l->emp_nome, l->ope_descricao, l->comprador,
                      l->doc_emissao_data_hora.toString(QStringLiteral("dd/MM/yyyy hh:mm")), TextoValor(l->avista),
                      TextoValor(l->aentrada), TextoValor(l->aprazo), QString::number(l->qtdparcelas),
                      QString::number(l->prazomedio), TextoValor(l->doc_subtotal), TextoValor(l->doc_desconto),
                      TextoValor(l->doc_total), TextoValor(l->totalrecebido), TextoValor(l->custototal),
                      TextoValor(l->lucroTotal()), br.toString(l->margemlucro(), 'f', 2)});
    }
    // Footer: cash, down payment, term, subtotal, discount, total, received, cost and profit.
    Rodape(grdVendas, {{cAvista, 2},
                       {cEntrada, 2},
                       {cAPrazo, 2},
                       {cSubTotal, 2},
                       {cDesconto, 2},
                       {cTotal, 2},
                       {cTotalRecebido, 2},
                       {cCustoTotal, 2},
                       {cLucro, 2}});
}

// Shows or hides the rows after a heading, up to the count stored for it: heading 3 with 1 sale
// covers row 4 alone. A row that is not a heading has a count of 0, so nothing changes. The
// heading itself stays visible and can be clicked again.
void TdfmAcompanhamentoVendas::mostraGrupo(int cabeca, bool aberto)
{
    for (int r = cabeca + 1; r <= cabeca + fGrupos.value(cabeca); ++r)
        grdVendas->setRowHidden(r, !aberto);
}

// Before the first search fGrupos is empty and this does nothing.
void TdfmAcompanhamentoVendas::expandeGrupos(bool aberto)
{
    for (auto it = fGrupos.cbegin(); it != fGrupos.cend(); ++it)
        mostraGrupo(it.key(), aberto);
}

// Without a seller the line is empty, so the dates are left out as well. A fixed seller counts,
// since its name is in the field.
QString TdfmAcompanhamentoVendas::filtroImpressao() const
{
    if (edPessoa->text().isEmpty())
        return QString();
    return QStringLiteral("Filtro: Vendedor(a) ") + edPessoa->text() + QStringLiteral(", Data Inicial: ") +
           edDataInicial->text() + QStringLiteral(", Data Final: ") + edDataFinal->text();
}

// Prints the grid as it stands, without a new search. The filter line is read from the fields at
// the time of the click. Nothing happens while the reports module does not exist.
void TdfmAcompanhamentoVendas::btnImpressaoClick()
{
    if (DmRelatorios)
        DmRelatorios->Prepara_Impressao_CXGrid(QStringLiteral("Vendas emitidas por período"),
                                               QStringLiteral("Impressão personalizada da emissão de Vendas"),
                                               QStringLiteral("Acompanhamento_de_Vendas"),
                                               QStringLiteral("Vendas emitidas por período"), grdVendas, grdVendas,
                                               this, false, filtroImpressao(), false, true);
}

// ---- the commission windows ------------------------------------------------------------------------------------

TdfmComissaoFiltro::TdfmComissaoFiltro(const QString &objeto, const QString &titulo, QWidget *parent) : QWidget(parent)
{
    // Common base of the commission windows: filters, print and close actions are set up here. The
    // subclasses add their tabs through Aba(), their buttons through Botao(), and the search
    // itself.
    setObjectName(objeto);
    setWindowTitle(titulo);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edDataInicial = new QDateEdit(QDate::currentDate().addDays(-30), this);
    edDataFinal = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *d : {edDataInicial, edDataFinal})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Dt. Inicial"), edDataInicial);
    f->addRow(QStringLiteral("Dt. Final"), edDataFinal);
    edFuncionario = Filtro(QStringLiteral("Funcionário"), btnFuncionario, f, this, &btnLimpaFuncionario);
    edGrupo = Filtro(QStringLiteral("Grupo de Produto"), btnGrupo, f, this, &btnLimpaGrupo);
    edPorcentagem = new TEditNumero(this);
    // The field holds a percentage, so 5 means 5%; variaveis() turns it into a fraction for the
    // reports.
    edPorcentagem->setRange(0, 100);
    edPorcentagem->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    f->addRow(QStringLiteral("Porcentagem de Comissão"), edPorcentagem);
    v->addLayout(f);
    // Starts without pages. The first page a subclass adds is the one the navigator prints.
    pcComissao = new QTabWidget(this);
    v->addWidget(pcComissao, 1);
    // The grid's navigator: its layout and spreadsheet buttons carry no action here; the third prints.
    auto *nav = new QHBoxLayout;
    btnSalvarGrade = new QPushButton(QStringLiteral("Salvar layout"), this);
    btnSalvarGrade->setToolTip(QStringLiteral("Salvar configuração da grid"));
    btnExportarGrade = new QPushButton(QStringLiteral("Excel"), this);
    btnExportarGrade->setToolTip(QStringLiteral("Exportar para excel"));
    btnImprimirGrade = new QPushButton(QStringLiteral("Imprimir"), this);
    for (QPushButton *x : {btnSalvarGrade, btnExportarGrade, btnImprimirGrade})
        nav->addWidget(x);
    btnSalvarGrade->setEnabled(false);
    btnExportarGrade->setEnabled(false);
    nav->addStretch();
    v->addLayout(nav);
    connect(btnImprimirGrade, &QPushButton::clicked, this, [this] {
        // Looked up at click time, because the pages do not exist yet while this constructor runs.
        // The cast gives null when there is no page or the page is not a table, and then nothing
        // is printed.
        auto *geral = qobject_cast<QTableWidget *>(pcComissao->widget(0));
        if (DmRelatorios && geral)
            DmRelatorios->Prepara_Impressao_CXGrid(QStringLiteral("Comissões de Vendedor"),
                                                   QStringLiteral("Impressão personalizada das comissões"),
                                                   QStringLiteral("Comissoes"), QStringLiteral("Comissões"), geral,
                                                   geral, this, false, filtroImpressao(), false, true);
    });
    auto *b = new QHBoxLayout;
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    b->addWidget(btnBuscar);
    b->addWidget(btnFechar);
    v->addLayout(b);
    // Kept so that Botao() can add the subclasses' buttons to this row later.
    fBotoes = b;
    // The search belongs to the subclass. The call is made at click time, when the whole object is
    // built, so the subclass's method is the one that runs.
    connect(btnBuscar, &QPushButton::clicked, this, [this] { btnBuscarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, [this] { btnBuscarClick(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(btnFuncionario, &QPushButton::clicked, this, [this] {
        PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Vendedor(QString()); }, id_vendedor, edFuncionario, this);
    });
    connect(btnLimpaFuncionario, &QPushButton::clicked, this, [this] {
        // Both parts are cleared, because the search tests the id and the printed filter line
        // tests the id and the text.
        id_vendedor = 0;
        edFuncionario->clear();
    });
    connect(btnGrupo, &QPushButton::clicked, this, [this] {
        PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Grupo_Produto(QString()); }, id_grupo, edGrupo, this);
    });
    connect(btnLimpaGrupo, &QPushButton::clicked, this, [this] {
        id_grupo = 0;
        edGrupo->clear();
    });
}

// A window can get several show events, for instance when it is hidden and shown again. The flag
// keeps FormShow to the first, so later ones do not undo the user's filters; it is set before the
// call so that a nested event cannot repeat it.
void TdfmComissaoFiltro::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!fMostrada)
    {
        fMostrada = true;
        FormShow();
    }
}

void TdfmComissaoFiltro::FormShow()
{
    // No group chosen. Both this -1 and the 0 set by the clearing button mean no filter, which is
    // why the group is tested with "> 0" throughout.
    id_grupo = -1;
    edDataInicial->setDate(QDate::currentDate().addDays(-30));
    edDataFinal->setDate(QDate::currentDate());
}

// The base class decides first; the grids are emptied only if the close was accepted, so a refused
// close keeps the results on screen.
void TdfmComissaoFiltro::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        FormClose();
}

void TdfmComissaoFiltro::FormClose()
{
    // Pages that are not tables are skipped.
    for (int i = 0; i < pcComissao->count(); ++i)
        if (auto *g = qobject_cast<QTableWidget *>(pcComissao->widget(i)))
            g->setRowCount(0);
}

// The period and the group are always stated, the group as "Não Filtrado" when none applies; the
// seller is added only when one is chosen. A filter needs both a valid id and a text to be named.
QString TdfmComissaoFiltro::filtroImpressao() const
{
    QString f = QStringLiteral("De ") + edDataInicial->text() + QStringLiteral(" à ") + edDataFinal->text() +
                QStringLiteral(", Grupo do Produto: ") +
                (id_grupo > 0 && !edGrupo->text().isEmpty() ? edGrupo->text() : QStringLiteral("Não Filtrado"));
    if (id_vendedor > 0 && !edFuncionario->text().isEmpty())
        f += QStringLiteral(", Funcionário: ") + edFuncionario->text();
    return f;
}

QPushButton *TdfmComissaoFiltro::Botao(const QString &texto)
{
    auto *b = new QPushButton(texto, this);
    // Inserts before the close button, whose position is looked up each time because it moves with
    // every insertion. The new buttons thus stand between search and close in the order of the
    // calls.
    fBotoes->insertWidget(fBotoes->indexOf(btnFechar), b);
    return b;
}

// The names are the ones the commission reports' data provider reads. Each filter travels as a
// switch and an id, so a group id of -1 does no harm: its switch is false and the provider uses 0.
QVariantMap TdfmComissaoFiltro::variaveis(bool percentual) const
{
    QVariantMap v{
        {QStringLiteral("id_empresa"), DM->getEmpresa()}, {QStringLiteral("datai"), edDataInicial->date()},
        {QStringLiteral("dataf"), edDataFinal->date()},   {QStringLiteral("filtraPessoa"), id_vendedor > 0},
        {QStringLiteral("id_pessoa"), id_vendedor},       {QStringLiteral("filtraGrupoProduto"), id_grupo > 0},
        {QStringLiteral("id_grupo_produto"), id_grupo}};
    // Typed 5 is sent as 0.05, and the provider multiplies it by 100 again. The product reports go
    // without it, as they use each product's own rate.
    if (percentual)
        v.insert(QStringLiteral("pctComissao"), edPorcentagem->value() / 100);
    return v;
}

// Loads, fills and shows a report, in that order. If the report cannot be loaded, the method
// returns without showing anything.
void TdfmComissaoFiltro::Imprime(int relatorio, bool percentual)
{
    TReport report;
    if (!DmRelatorios || !DmRelatorios->PrepararRelatorio(relatorio, report))
        return;
    const QVariantMap v = variaveis(percentual);
    // The variables are set on the report for its layout, and the same map is handed to the
    // provider for its query, so both see the same filters. Data and variables have to be in place
    // before prepare(), which builds the pages from them.
    for (auto it = v.begin(); it != v.end(); ++it)
        report.setVariable(it.key(), it.value());
    DmRelatorios->store().provide(relatorio, report, v);
    report.prepare();
    ImpressaoVenda().mostra(report, false);
}

QTableWidget *TdfmComissaoFiltro::Aba(const QString &titulo, const QStringList &colunas)
{
    QTableWidget *g = Grade(colunas, pcComissao);
    // Has to come before the fixed width below, which it would otherwise overwrite.
    g->resizeColumnsToContents(); // every caption whole
    g->setColumnWidth(0, 220);
    pcComissao->addTab(g, titulo);
    return g;
}

TdfmComissaoVendedor::TdfmComissaoVendedor(QWidget *parent)
    : TdfmComissaoFiltro(QStringLiteral("dfmComissaoVendedor"), QStringLiteral("..:: | Comissão por Vendedor | ::.."),
                         parent)
{
    // The first tab, so it is the one the navigator prints. Columns 1 and 6, the percentage and
    // the commission, are filled in a second step after the rows exist.
    grdComissao = Aba(QStringLiteral("Geral"),
                      {QStringLiteral("Vendedor"), QStringLiteral("% Comissão"), QStringLiteral("Vendas Vista"),
                       QStringLiteral("Vendas Prazo"), QStringLiteral("Vendas Recebidas"),
                       QStringLiteral("Total (Vista + Recebimentos)"), QStringLiteral("Comissão (R$)"),
                       QStringLiteral("Margem de Lucro"), QStringLiteral("Total do Custo "),
                       QStringLiteral("Total dos Documentos")});
    // This grid has no percentage column, so its figures sit one place to the left of those in the
    // first: the commission is column 5 here and 6 there.
    grdComissaoProduto =
        Aba(QStringLiteral("Por Produto"),
            {QStringLiteral("Vendedor"), QStringLiteral("Vendas Vista"), QStringLiteral("Vendas Prazo"),
             QStringLiteral("Vendas Recebidas"), QStringLiteral("Total (Vista + Recebimentos)"),
             QStringLiteral("Comissão (R$)"), QStringLiteral("Margem de Lucro"), QStringLiteral("Total do Custo "),
             QStringLiteral("Total dos Documentos")});
    // The margin's cost and total stay with the row, out of sight.
    for (QTableWidget *g : {grdComissao, grdComissaoProduto})
        for (int c : {g->columnCount() - 2, g->columnCount() - 1})
            g->setColumnHidden(c, true);
    btnImprimirGeral = Botao(QStringLiteral("Imprimir Relação Geral"));
    btnImprimirGrupo = Botao(QStringLiteral("Imprimir Relação Por Grupo"));
    btnImprimirProduto = Botao(QStringLiteral("Impressão Vista+Recebidas (Por Produto)"));
    btnImprimirProdutoPrazo = Botao(QStringLiteral("Impressão Vista+Prazo (Por Produto)"));
    // Enabled by a search made with both a seller and a group.
    btnImprimirGrupo->setEnabled(false);
    connect(btnImprimirGeral, &QPushButton::clicked, this, [this] { imprime(79); });
    connect(btnImprimirGrupo, &QPushButton::clicked, this, [this] { imprime(40); });
    connect(btnImprimirProduto, &QPushButton::clicked, this, [this] { imprime(80); });
    connect(btnImprimirProdutoPrazo, &QPushButton::clicked, this, [this] { imprime(91); });
}

// Fills both grids from one query. The first grid's commission uses the typed percentage and the
// second's comes from the products' own rates.
void TdfmComissaoVendedor::btnBuscarClick()
{
    grdComissao->setRowCount(0);
    grdComissaoProduto->setRowCount(0);
    // Kept in a member because the two fill steps below read it again by row number: row r of the
    // first grid is linhas[r].
    linhas = ComissaoGeral(edDataInicial->date(), edDataFinal->date(), id_vendedor, id_grupo > 0 ? id_grupo : 0);
    for (const TLinhaComissao &l : linhas)
    {
        const QString margem = QString::number(l.pctlucro(), 'f', 0);
        // Cost and total go to the two hidden columns at the end of each grid.
        const QString custo = TextoValor(l.custototal.round(2)), total = TextoValor(l.doc_total.round(2));
        Linha(grdComissao, {l.pes_nome, QString(), TextoValor(l.valorv), TextoValor(l.valorp), TextoValor(l.valorr),
                            TextoValor(l.valorrt()), QString(), margem, custo, total});
        Linha(grdComissaoProduto,
              {l.pes_nome, TextoValor(l.valorv), TextoValor(l.valorp), TextoValor(l.valorr), TextoValor(l.valorrt()),
               QString::fromStdString(l.valorComissaoProduto.toText(4, ',', '.')), margem, custo, total});
    }
    // The rows must exist before these two steps, and the footer must come after them: it sums the
    // commission column, which is still empty at this point.
    qrComissaoGPRAfterOpen();
    qrComissaoGPRCalcFields();
    // The commission is totalled at 2 decimals in the first grid and at 4 in the second, matching
    // the cells. Percentage and margin are left out, since they cannot be added up.
    Rodape(grdComissao, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}});
    Rodape(grdComissaoProduto, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 4}});
    btnImprimirGrupo->setEnabled(id_vendedor > 0 && id_grupo > 0);
}

// Writes the typed percentage on each seller's row. The text has a decimal point, which Rodape
// would remove as a thousands mark, so 2.50 would count as 250: one more reason to keep column 1
// out of the footer.
void TdfmComissaoVendedor::qrComissaoGPRAfterOpen()
{
    const QString pct = QString::number(edPorcentagem->value(), 'f', 2);
    for (int r = 0; r < linhas.size() && r < grdComissao->rowCount(); ++r)
        grdComissao->setItem(r, 1, new QTableWidgetItem(pct));
}

// Works out each seller's commission from the stored row and the typed percentage. The figures
// hold for the percentage at the time of the search; a new one shows in the grid after searching
// again.
void TdfmComissaoVendedor::qrComissaoGPRCalcFields()
{
    const double pct = edPorcentagem->value();
    // Stops at the shorter of the two lists, so it cannot reach past the data or the grid.
    for (int r = 0; r < linhas.size() && r < grdComissao->rowCount(); ++r)
        grdComissao->setItem(r, 6, new QTableWidgetItem(TextoValor(linhas[r].comissao(pct))));
}

// Reports 79, 80 and 91 need a seller and at least one row for the chosen period and group;
// otherwise the message appears and nothing prints. Report 40 skips this test and relies on its
// button, which a search enables only with both filters set.
void TdfmComissaoVendedor::imprime(int relatorio)
{
    if (relatorio != 40)
    {
        const int grupo = id_grupo > 0 ? id_grupo : 0;
        // Without a seller the query is not run at all. With one, the rows are fetched only to see
        // whether there are any; the provider fetches them again for the report. Report 79 is
        // tested with the general query, the other two with the one by product, as the provider
        // does.
        const bool vazio =
            id_vendedor <= 0 ||
            (relatorio == 79 ? ComissaoGeral(edDataInicial->date(), edDataFinal->date(), id_vendedor, grupo)
                             : ComissaoPorProduto(edDataInicial->date(), edDataFinal->date(), id_vendedor, grupo))
                .isEmpty();
        if (vazio)
        {
            Mensagem(QStringLiteral("Filtro do vendedor obrigatório!"), MsgInformation);
            return;
        }
    }
    // Only the general and the group report use the typed percentage.
    Imprime(relatorio, relatorio == 79 || relatorio == 40);
}

TdfmComissaoVendedorMargemAVistaAPrazo::TdfmComissaoVendedorMargemAVistaAPrazo(QWidget *parent)
    : TdfmComissaoFiltro(QStringLiteral("dfmComissaoVendedorMargemAVistaAPrazo"),
                         QStringLiteral("..:: | Comissão por Vendedor com Margem de Lucro À Vista e À Prazo | ::.."),
                         parent)
{
    // Here on-account sales come before cash sales, the reverse of the other commission window,
    // and btnBuscarClick lists its values to match.
    grdComissao = Aba(QStringLiteral("À Vista"),
                      {QStringLiteral("Vendedor"), QStringLiteral("Grupo"), QStringLiteral("Vendas Prazo"),
                       QStringLiteral("Vendas Vista"), QStringLiteral("Vendas Recebidas"),
                       QStringLiteral("Total (Vlr. à Vista + Recebimentos)"), QStringLiteral("Comissão (R$)"),
                       QStringLiteral("Custo Total (Vista+Prazo)"), QStringLiteral("Total Vendido (Vista+Prazo)"),
                       QStringLiteral("Lucro (Vendas - Custo)")});
    // The split figures stay in the rows; the grid shows what the commission is paid on and the profit.
    for (int c : {2, 3, 4})
        grdComissao->setColumnHidden(c, true);
    // Set after Aba(), which sizes the columns by their titles.
    grdComissao->setColumnWidth(1, 160);
    btnImprimir = Botao(QStringLiteral("Imprimir Relação"));
    // Goes straight to the base class's print, without requiring a seller or a search.
    connect(btnImprimir, &QPushButton::clicked, this, [this] { Imprime(40, true); });
}

void TdfmComissaoVendedorMargemAVistaAPrazo::btnBuscarClick()
{
    // Kept for qrComissaoCalcFields, which matches these lines to the grid by row number.
    linhas = ComissaoMargem(edDataInicial->date(), edDataFinal->date(), id_vendedor, id_grupo > 0 ? id_grupo : 0);
    grdComissao->setRowCount(0);
    // Lines marked porGrupo leave cost, total sold and profit blank, so the footer adds those
    // three columns from the other lines only. The commission also starts blank and is filled
    // next.
    for (const TLinhaComissaoMargem &l : linhas)
        Linha(grdComissao, {l.pes_nome, l.grupo, TextoValor(l.valorp), TextoValor(l.valorv), TextoValor(l.valorr),
                            TextoValor(l.valorrt()), QString(), l.porGrupo ? QString() : TextoValor(l.custototalpv()),
                            l.porGrupo ? QString() : TextoValor(l.totalvendidopv()),
                            l.porGrupo ? QString() : TextoValor(l.lucro())});
    // Has to run between filling the rows and adding the footer: the footer reads the commission
    // from the cells, and it would otherwise total an empty column.
    qrComissaoCalcFields();
    Rodape(grdComissao, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}});
}

// The same percentage applies to every line. The loop is bounded by linhas as well as by the grid,
// so a footer row would not be overwritten if this ran after it was added.
void TdfmComissaoVendedorMargemAVistaAPrazo::qrComissaoCalcFields()
{
    const double pct = edPorcentagem->value();
    for (int r = 0; r < linhas.size() && r < grdComissao->rowCount(); ++r)
        grdComissao->setItem(r, 6, new QTableWidgetItem(TextoValor(linhas[r].comissao(pct))));
}

// Links each window's name to a function that creates it. The name is the key by which a window is
// asked for, so renaming one here means changing the places that request it. The windows are
// created with new and destroy themselves when closed.
void RegistraJanelasRelatoriosGerenciais()
{
    // The follow-up's seller identification runs in the main window before it asks for the window.
    RegistraJanela(QStringLiteral("TdfmAcompanhamentoVendas"),
                   [](QWidget *parent) { return new TdfmAcompanhamentoVendas(parent); });
    RegistraJanela(QStringLiteral("TdfmComissaoVendedor"),
                   [](QWidget *parent) { return new TdfmComissaoVendedor(parent); });
    RegistraJanela(QStringLiteral("TdfmComissaoVendedorMargemAVistaAPrazo"),
                   [](QWidget *parent) { return new TdfmComissaoVendedorMargemAVistaAPrazo(parent); });
}
