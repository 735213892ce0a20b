// unListagemProdutosMonofasicos: single-phase products listing.
#include "products/unListagemProdutosMonofasicos.h"

#include "core/uMensagem.h"
#include "products/uMonofasico.h"
#include "products/uProdutosUi.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// Lists the items sold in a date range on two pages, one row per item and one row per group, with
// the same grand total under both. One query feeds everything: the items fill the first grid,
// AgrupaMonofasicos condenses the same items for the second, and their totals are added up for the
// labels. The global pointer gives access to the open window and turns null by itself when the
// window is destroyed. The constructor has to build both pages before the totals can be written.
QPointer<TdfmListagemProdutosMonofasicos> dfmListagemProdutosMonofasicos;

TdfmListagemProdutosMonofasicos::TdfmListagemProdutosMonofasicos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmListagemProdutosMonofasicos"));
    setWindowTitle(QStringLiteral("Listagem Produtos Monofásicos"));
    // Closing destroys the window instead of hiding it, so a later use needs a new object. Code
    // that keeps a reference should go through the QPointer set below, which is cleared on
    // destruction; a plain pointer would dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmListagemProdutosMonofasicos = this;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(QStringLiteral("Listagem Produtos Monofásicos"), this));
    auto *filtro = new QHBoxLayout;
    layout->addLayout(filtro);
    edInicio = new QDateEdit(QDate::currentDate(), this);
    edFim = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *d : {edInicio, edFim})
        d->setCalendarPopup(true);
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    filtro->addWidget(new QLabel(QStringLiteral("Emissão:"), this));
    filtro->addWidget(edInicio);
    filtro->addWidget(new QLabel(QStringLiteral("a"), this));
    filtro->addWidget(edFim);
    filtro->addWidget(btnBuscar);
    filtro->addStretch();
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmListagemProdutosMonofasicos::btnBuscarClick);
    auto *paginas = new QTabWidget(this);
    layout->addWidget(paginas, 1);
    // These thirteen titles are matched by position with the values btnBuscarClick passes to
    // AdicionaLinha. A column added or moved here needs the same change there, and the same holds
    // for the four columns of the grouped grid.
    grdDetalhados =
        NovaGrade(paginas, {QStringLiteral("Grupo NCM"), QStringLiteral("Código"), QStringLiteral("Produto"),
                            QStringLiteral("NCM"), QStringLiteral("Descrição NCM"), QStringLiteral("CFOP"),
                            QStringLiteral("Valor Unitário"), QStringLiteral("Valor Outro"),
                            QStringLiteral("Valor Frete"), QStringLiteral("Valor IPI"), QStringLiteral("Valor ICMS ST"),
                            QStringLiteral("Valor Desconto"), QStringLiteral("Valor Total")});
    grdAgrupados = NovaGrade(paginas, {QStringLiteral("Grupo NCM"), QStringLiteral("NCM"), QStringLiteral("CFOP"),
                                       QStringLiteral("Valor Total")});
    // Needs both grids to exist, and has to exist itself before the pages are built, because each
    // page asks it for a row of buttons.
    opcoes = new TOpcoesGrade(this, {grdDetalhados, grdAgrupados});
    // Shared by the two pages, so both exports carry the same titles and file name.
    const TImpressaoGradeProduto impressao{QStringLiteral("Listagem Saída de Produtos Monofásicos"),
                                           QStringLiteral("Impressão personalizada saída de produtos monofásicos"),
                                           QStringLiteral("Saida_Produtos_Monofasicos"),
                                           [] { return QStringLiteral("Documentos do tipo fiscal - Saída"); }};
    // Each page: its grid, the footer sum of "Valor Total" and the grid's export and print.
    const auto pagina = [&](QTableWidget *grade, QLabel *&total, const QString &titulo) {
        auto *w = new QWidget(paginas);
        auto *l = new QVBoxLayout(w);
        // The grid was created under the tab widget; it now belongs to its own page and is shown
        // and destroyed with it.
        grade->setParent(w);
        l->addWidget(grade, 1);
        // The parameter is a reference to the member pointer, so this assignment sets
        // lblTotalDetalhados or lblTotalAgrupados. Until the page is built, that member has no
        // usable value.
        total = new QLabel(w);
        total->setAlignment(Qt::AlignRight);
        l->addWidget(total);
        // The grid pointer is captured by value because the inner function can be called long
        // after this one has returned.
        l->addLayout(opcoes->botoes([grade] { return grade; }, impressao));
        paginas->addTab(w, titulo);
    };
    pagina(grdDetalhados, lblTotalDetalhados, QStringLiteral("Detalhados"));
    pagina(grdAgrupados, lblTotalAgrupados, QStringLiteral("Agrupados"));
    layout->addWidget(opcoes);
    // Shows a total before the first search. It has to follow both page calls, which create the
    // labels it writes to.
    mostraTotais(Currency());
    // Shortcuts work while any child of the window has the focus, even one that would consume the
    // key itself.
    new QShortcut(QKeySequence(Qt::Key_F10), this, [this] { btnBuscarClick(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
}

// Loads the items once and derives both grids and the total from them, so the two pages cannot
// show different data.
void TdfmListagemProdutosMonofasicos::btnBuscarClick()
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gerando Dados..."));
    // Declared outside the try block because the code after it still needs the items.
    QVector<TItemMonofasico> itens;
    try
    {
        itens = ItensMonofasicos(edInicio->date(), edFim->date());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao gerar a pesquisa dos dados ! Motivo... \r") + TextoErro(e),
                 MsgError);
        // Leaves before either grid is cleared, so after a failed query the rows and totals of the
        // previous search remain together.
        return;
    }
    const auto dinheiro = [](Currency v) { return TextoMoeda(v); };
    // AdicionaLinha adds to what is there, so old rows must go first. The unit price is rounded to
    // and shown with four decimals, while the other amounts use the default of TextoMoeda.
    grdDetalhados->setRowCount(0);
    for (const TItemMonofasico &i : itens)
        AdicionaLinha(grdDetalhados, {i.grupo, i.cprod, i.xprod, i.ncm, i.ncmDescricao, i.cfop,
                                      TextoMoeda(i.vuncom.arredonda(4), 4), dinheiro(i.voutro), dinheiro(i.vfrete),
                                      dinheiro(i.vipi), dinheiro(i.vicmsst), dinheiro(i.vdesc), dinheiro(i.total)});
    grdAgrupados->setRowCount(0);
    for (const TItemMonofasico &i : AgrupaMonofasicos(itens))
        AdicionaLinha(grdAgrupados, {i.grupo, i.ncm, i.cfop, dinheiro(i.total)});
    // Summed from the single items, not from the groups. With items of 10.00, 5.50 and 4.50 both
    // labels show 20.00, however they were grouped.
    Currency total;
    for (const TItemMonofasico &i : itens)
        total += i.total;
    mostraTotais(total);
}

// Puts the cursor on the start date once the base class has handled the event.
void TdfmListagemProdutosMonofasicos::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    edInicio->setFocus();
}

void TdfmListagemProdutosMonofasicos::mostraTotais(Currency total)
{
    // Both pages hold the same items: one sum.
    for (QLabel *l : {lblTotalDetalhados, lblTotalAgrupados})
        l->setText(QStringLiteral("Valor Total: ") + TextoMoeda(total));
}
