// unGerencial: the management dashboard.
#include "dashboard/unGerencial.h"

#include "core/data/DatasetModel.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

// A QPointer turns null by itself when the window is destroyed, so code that reaches the window
// through it must test it first. The constructor sets it, so it refers to the window built last.
QPointer<TdfmGerencial> dfmGerencial;

namespace
{
// Formats an amount with two decimal places, a comma and a point, in the same style as the "0,00"
// that inicioCalculo puts in the money labels until the real values arrive.
QString mostraDinheiro(const Currency &c)
{
    return QString::fromStdString(c.toText(2, ',', '.'));
}
} // namespace

// ---- worker ----------------------------------------------------------------------------------------------------

TTrabalhoGerencial::TTrabalhoGerencial(QObject *parent) : QThread(parent), fOrigem(QStringLiteral("gerencialOrigem"))
{
    // The result travels in a queued signal from the worker thread to the window's thread. Qt
    // stores a copy of the argument for that trip, so the type has to be known to its meta-type
    // system.
    qRegisterMetaType<TResultadosGerencial>();
}

TTrabalhoGerencial::~TTrabalhoGerencial()
{
    // Destroying a QThread that is still running aborts the program. The wait also keeps fOrigem
    // and fConn alive until run() has stopped using them.
    wait();
}

// Runs in the caller's thread and writes fOrigem, which run() reads without a lock. It may
// therefore be called only while the worker is stopped; IniciaCalculo ensures this by waiting
// first.
void TTrabalhoGerencial::configura(const TDBConnection &origem)
{
    fOrigem.assignConnectionValues(origem);
    fOrigem.setApplicationName(origem.applicationName());
}

// The body of the worker thread. A run ends by emitting calculado with the figures or falhou with
// the error text, and the window relies on getting one of them to leave its calculating state. No
// widget is touched here, since widgets belong to the GUI thread.
void TTrabalhoGerencial::run()
{
    try
    {
        // The worker has a connection of its own, so its queries don't share the one the window's
        // lists use. It is made on the first run and kept for later ones, and the values of
        // fOrigem are copied into it at that moment only.
        if (!fConn)
        {
            fConn = std::make_unique<TDBConnection>(QStringLiteral("unConnGerencial"));
            fConn->assignConnectionValues(fOrigem);
            fConn->setApplicationName(fOrigem.applicationName());
        }
        // The connection is kept between runs, so it is opened on the first run and again only
        // when a later run finds it down.
        if (!fConn->connected())
            fConn->connect();
        const TResultadosGerencial r = getResultados(*fConn);
        emit calculado(r);
    }
    catch (const std::exception &e)
    {
        // An exception must not leave run(), as that would end the program. It becomes a text and
        // crosses to the window's thread as a signal, where it can be shown.
        emit falhou(TextoErro(e));
    }
}

// ---- window ----------------------------------------------------------------------------------------------------

namespace
{
QLabel *rotulo(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    return l;
}

// Builds a table view over a query. The model is a child of the view and goes away with it,
// because setModel does not take ownership. The query stays with the window and must outlive the
// view's use of it.
QTableView *grade(TDBQuery *q, const QVector<TGridColumn> &colunas, QWidget *pai)
{
    auto *v = new QTableView(pai);
    auto *m = new TDatasetModel(q, v);
    m->setColumns(colunas);
    v->setModel(m);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

// One row per figure: its caption(s) and its label.
QGridLayout *linhasFiguras(QWidget *w, const QVector<QPair<QString, QLabel *>> &figuras)
{
    // Giving the page to the constructor installs the grid as the page's layout, so a page can go
    // through this function only once. The grid is returned so that the caller can add rows below
    // the figures.
    auto *g = new QGridLayout(w);
    int i = 0;
    for (const auto &[legenda, label] : figuras)
    {
        g->addWidget(new QLabel(legenda, w), i, 0);
        g->addWidget(label, i, 1);
        ++i;
    }
    // After the loop i is one past the last figure. The empty row there takes the spare height, so
    // the figures stay together at the top instead of spreading over the page.
    g->setRowStretch(i, 1);
    return g;
}

QVector<TGridColumn> colunasProduto(const QString &legenda, const QString &formato)
{
    return {{QStringLiteral("pro_descricao"), QStringLiteral("Produto"), QString(), false},
            {QStringLiteral("pro_codigo"), QStringLiteral("Código"), QString(), false},
            {QStringLiteral("valor"), legenda, formato, true}};
}

// The seller queries don't share one set of fields. With porcentagem the figure is read from
// "valor" and a percentage column follows; without it the figure comes from "vendas" and there is
// no percentage. The flag must match the query given to the same grid.
QVector<TGridColumn> colunasVendedor(const QString &legenda, const QString &formato, bool porcentagem)
{
    QVector<TGridColumn> c{{QStringLiteral("pes_nome"), QStringLiteral("Vendedor"), QString(), false},
                           {porcentagem ? QStringLiteral("valor") : QStringLiteral("vendas"), legenda, formato, true}};
    if (porcentagem)
        c.append({QStringLiteral("porcentagem"), QStringLiteral("Porc. %"), QStringLiteral("0.00"), false});
    return c;
}

QTabWidget *abas(const QString &nome, QWidget *pai)
{
    auto *t = new QTabWidget(pai);
    t->setObjectName(nome);
    return t;
}
} // namespace

// The order of the steps matters. The pages need pc, the grids need the queries from
// criaConsultas, and inicioCalculo needs the labels of all the pages. No calculation starts here:
// the constructor only shows the placeholders, and the first showEvent starts the worker.
TdfmGerencial::TdfmGerencial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmGerencial"));
    dfmGerencial = this;
    setWindowTitle(QStringLiteral("Gerêncial"));

    auto *raiz = new QVBoxLayout(this);
    montaPeriodo(raiz);
    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    raiz->addWidget(pc);

    criaConsultas();
    montaFinanceiro();
    montaEstoque();
    montaPessoas();
    montaPainelTipo(pagina(QStringLiteral("Vendas")), lblTituloVendasTipo, QStringLiteral("lblTituloVendasTipo"),
                    pcVendas, QStringLiteral("pcVendas"), chVndPorTipo, qrVndPorTipo, qrVnd_MesMes);
    montaPainelTipo(pagina(QStringLiteral("Compras")), lblTituloComprasTipo, QStringLiteral("lblTituloComprasTipo"),
                    pcCompras, QStringLiteral("pcCompras"), chCmpPorTipo, qrCmpPorTipo, qrCmpMesMes);

    JvThread1 = new TTrabalhoGerencial(this);
    // The signals are emitted inside run(), in the worker thread. The queued connection makes the
    // slots run later in the window's thread, where labels may be changed and fCalculando is read
    // and written without a lock.
    connect(JvThread1, &TTrabalhoGerencial::calculado, this, &TdfmGerencial::fimCalculo, Qt::QueuedConnection);
    connect(JvThread1, &TTrabalhoGerencial::falhou, this, &TdfmGerencial::falhaCalculo, Qt::QueuedConnection);
    inicioCalculo();
}

QSize TdfmGerencial::sizeHint() const
{
    // The tab widget hints at the width of its scroll buttons only: the whole strip of page titles is asked for.
    const QTabBar *abas = pc->tabBar();
    int larguraAbas = 0;
    for (int i = 0; i < abas->count(); ++i)
        larguraAbas += abas->tabRect(i).width();
    const QMargins m = layout()->contentsMargins();
    const QSize s = QWidget::sizeHint();
    // The hint never goes below 1180 by 620. With titles adding up to 450 pixels the width stays
    // 1180; titles of 1300 pixels would raise it to 1300 plus the margins and 8 more.
    return QSize(std::max({s.width(), larguraAbas + m.left() + m.right() + 8, 1180}), std::max(s.height(), 620));
}

void TdfmGerencial::montaPeriodo(QVBoxLayout *raiz)
{
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("PERIODO"), this));
    edDateInicio = new QDateEdit(this);
    edDateFim = new QDateEdit(this);
    for (QDateEdit *d : {edDateInicio, edDateFim})
    {
        // The earliest date stands for an empty field.
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumDate(QDate(1899, 12, 30));
        // QDateEdit shows this text in place of the minimum date, so the field looks blank. It has
        // to be a space, because Qt takes an empty text to mean that no special value is set.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setDate(d->minimumDate());
    }
    edDateInicio->setObjectName(QStringLiteral("edDateInicio"));
    edDateFim->setObjectName(QStringLiteral("edDateFim"));
    // Only the start date is watched: eventFilter uses its loss of focus to fill in the end date.
    edDateInicio->installEventFilter(this);
    periodo->addWidget(edDateInicio);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(edDateFim);
    btBusca = new QPushButton(QStringLiteral("Buscar"), this);
    btBusca->setObjectName(QStringLiteral("btBusca"));
    periodo->addWidget(btBusca);
    periodo->addStretch();
    raiz->addLayout(periodo);
    connect(btBusca, &QPushButton::clicked, this, &TdfmGerencial::btBuscaClick);
}

QWidget *TdfmGerencial::pagina(const QString &titulo)
{
    auto *w = new QWidget(pc);
    pc->addTab(w, titulo);
    return w;
}

// Creates the ten period queries as children of the window, with their SQL but without parameters
// and still closed. btBuscaClick sets the period and opens them, so the lists stay empty until the
// first search.
void TdfmGerencial::criaConsultas()
{
    // Without the data module the queries are built with a null connection, so the window itself
    // can still be constructed.
    TDBConnection *conn = DM ? DM->unConn : nullptr;
    const auto consulta = [&](const QString &nome, const QString &sql) {
        auto *q = new TDBQuery(conn, this);
        q->setObjectName(nome);
        q->setSQL(sql);
        return q;
    };
    const TConsultasPeriodoGerencial c = ConsultasPeriodoGerencial();
    qrVndPorTipo = consulta(QStringLiteral("qrVndPorTipo"), c.vendasPorTipo);
    qrCmpPorTipo = consulta(QStringLiteral("qrCmpPorTipo"), c.comprasPorTipo);
    qrVnd_MesMes = consulta(QStringLiteral("qrVnd_MesMes"), c.vendasMes);
    qrCmpMesMes = consulta(QStringLiteral("qrCmpMesMes"), c.comprasMes);
    qrCrvProd_ValorVenda = consulta(QStringLiteral("qrCrvProd_ValorVenda"), c.produtoValor);
    qrCrvProd_Lucratividade = consulta(QStringLiteral("qrCrvProd_Lucratividade"), c.produtoLucro);
    qrCrvProd_Qtde = consulta(QStringLiteral("qrCrvProd_Qtde"), c.produtoQuantidade);
    qrCrvVnd_ValorVenda = consulta(QStringLiteral("qrCrvVnd_ValorVenda"), c.vendedorValor);
    qrCrvVnd_Lucratividade = consulta(QStringLiteral("qrCrvVnd_Lucratividade"), c.vendedorLucro);
    qrCrvVnd_QtdeVenda = consulta(QStringLiteral("qrCrvVnd_QtdeVenda"), c.vendedorQuantidade);
}

void TdfmGerencial::montaFinanceiro()
{
    QWidget *financeiro = pagina(QStringLiteral("Financeiro"));
    lblTotPag = rotulo(QStringLiteral("lblTotPag"), financeiro);
    lblTotRec = rotulo(QStringLiteral("lblTotRec"), financeiro);
    lblVlrVenda_Maior = rotulo(QStringLiteral("lblVlrVenda_Maior"), financeiro);
    lblVlrVenda_Menor = rotulo(QStringLiteral("lblVlrVenda_Menor"), financeiro);
    lblTotValorEstoque_CusFor = rotulo(QStringLiteral("lblTotValorEstoque_CusFor"), financeiro);
    lblTotValorEstoque_CusFim = rotulo(QStringLiteral("lblTotValorEstoque_CusFim"), financeiro);
    // This second caption line goes on the two totals and the two stock values, while the largest
    // and smallest sale go without it.
    const QString todas = QStringLiteral("\nTODAS AS EMPRESAS");
    linhasFiguras(financeiro,
                  {{QStringLiteral("TOTAL A PAGAR R$") + todas, lblTotPag},
                   {QStringLiteral("TOTAL A RECEBER R$") + todas, lblTotRec},
                   {QStringLiteral("MAIOR VENDA REALIZADA"), lblVlrVenda_Maior},
                   {QStringLiteral("MENOR VENDA REALIZADA R$"), lblVlrVenda_Menor},
                   {QStringLiteral("TOTAL EM ESTOQUE R$\nCUSTO FORNECEDOR") + todas, lblTotValorEstoque_CusFor},
                   {QStringLiteral("TOTAL EM ESTOQUE R$\nCUSTO FINAL") + todas, lblTotValorEstoque_CusFim}});
}

// The stock figures and, below them, the ABC curve of the period's products.
void TdfmGerencial::montaEstoque()
{
    QWidget *estoque = pagina(QStringLiteral("Estoque"));
    lblEstoque_ProdutoMaisVende = rotulo(QStringLiteral("lblEstoque_ProdutoMaisVende"), estoque);
    lblEstoque_ProdutoMenosVende = rotulo(QStringLiteral("lblEstoque_ProdutoMenosVende"), estoque);
    lblEstoque_ProdutoMaisCaro = rotulo(QStringLiteral("lblEstoque_ProdutoMaisCaro"), estoque);
    lblEstoque_ProdutoMaisBarato = rotulo(QStringLiteral("lblEstoque_ProdutoMaisBarato"), estoque);
    lblEstoque_ProdEstoqueMaior = rotulo(QStringLiteral("lblEstoque_ProdEstoqueMaior"), estoque);
    lblEstoque_ProdEstoqueMenor = rotulo(QStringLiteral("lblEstoque_ProdEstoqueMenor"), estoque);
    QGridLayout *gEstoque = linhasFiguras(
        estoque,
        {{QStringLiteral("PRODUTO QUE MAIS VENDE"), lblEstoque_ProdutoMaisVende},
         {QStringLiteral("PRODUTO QUE MENOS VENDE"), lblEstoque_ProdutoMenosVende},
         {QStringLiteral("PRODUTO MAIS CARO"), lblEstoque_ProdutoMaisCaro},
         {QStringLiteral("PRODUTO MAIS BARATO"), lblEstoque_ProdutoMaisBarato},
         {QStringLiteral("PRODUTO MAIOR QUANTIDADE EM ESTOQUE\n(todos os locais)"), lblEstoque_ProdEstoqueMaior},
         {QStringLiteral("PRODUTO MENOR QUANTIDADE EM ESTOQUE\n(todos os locais)"), lblEstoque_ProdEstoqueMenor}});

    lblTituloCurvaProdutos = rotulo(QStringLiteral("lblTituloCurvaProdutos"), estoque);
    pcCurvaProdutos = abas(QStringLiteral("pcCurvaProdutos"), estoque);
    pcCurvaProdutos->addTab(grade(qrCrvProd_ValorVenda,
                                  colunasProduto(QStringLiteral("Valor Tot R$"), QStringLiteral("#,##0.00")),
                                  pcCurvaProdutos),
                            QStringLiteral("Por valor de venda"));
    pcCurvaProdutos->addTab(grade(qrCrvProd_Lucratividade,
                                  colunasProduto(QStringLiteral("Lucro R$"), QStringLiteral("#,##0.00")),
                                  pcCurvaProdutos),
                            QStringLiteral("Por lucratividade"));
    pcCurvaProdutos->addTab(
        grade(qrCrvProd_Qtde, colunasProduto(QStringLiteral("Quantidade"), QString()), pcCurvaProdutos),
        QStringLiteral("Por quantidade"));
    // rowCount() gives the next free row. The six figures take rows 0 to 5 and the stretch row is
    // 6, so the title lands on row 7 and the tabs on row 8, each across both columns.
    gEstoque->addWidget(lblTituloCurvaProdutos, gEstoque->rowCount(), 0, 1, 2);
    gEstoque->addWidget(pcCurvaProdutos, gEstoque->rowCount(), 0, 1, 2);
}

// The people figures and, below them, the ABC curve of the period's sellers.
void TdfmGerencial::montaPessoas()
{
    QWidget *pessoas = pagina(QStringLiteral("Pessoas"));
    lblPessoa_VendedorMaisVende = rotulo(QStringLiteral("lblPessoa_VendedorMaisVende"), pessoas);
    lblPessoa_VendedorMenosVende = rotulo(QStringLiteral("lblPessoa_VendedorMenosVende"), pessoas);
    lblPessoa_CliPagaDias = rotulo(QStringLiteral("lblPessoa_CliPagaDias"), pessoas);
    lblPessoa_CliNaoPagaDias = rotulo(QStringLiteral("lblPessoa_CliNaoPagaDias"), pessoas);
    lblPessoa_CliMaisCompra = rotulo(QStringLiteral("lblPessoa_CliMaisCompra"), pessoas);
    lblPessoa_CliMenosCompra = rotulo(QStringLiteral("lblPessoa_CliMenosCompra"), pessoas);
    lblPessoa_ClienteMaisAntigo = rotulo(QStringLiteral("lblPessoa_ClienteMaisAntigo"), pessoas);
    lblPessoa_ClienteMaisNovo = rotulo(QStringLiteral("lblPessoa_ClienteMaisNovo"), pessoas);
    QGridLayout *gPessoas =
        linhasFiguras(pessoas, {{QStringLiteral("VENDEDOR QUE MAIS VENDE"), lblPessoa_VendedorMaisVende},
                                {QStringLiteral("VENDEDOR QUE MENOS VENDE"), lblPessoa_VendedorMenosVende},
                                {QStringLiteral("CLIENTE QUE SEMPRE PAGA EM DIAS"), lblPessoa_CliPagaDias},
                                {QStringLiteral("CLIENTE QUE MAIS PAGA ATRASADO"), lblPessoa_CliNaoPagaDias},
                                {QStringLiteral("CLIENTE QUE MAIS COMPROU"), lblPessoa_CliMaisCompra},
                                {QStringLiteral("CLIENTE QUE MENOS COMPROU"), lblPessoa_CliMenosCompra},
                                {QStringLiteral("CLIENTE MAIS ANTIGO"), lblPessoa_ClienteMaisAntigo},
                                {QStringLiteral("CLIENTE MAIS NOVO"), lblPessoa_ClienteMaisNovo}});

    lblTituloCurvaVendedores = rotulo(QStringLiteral("lblTituloCurvaVendedores"), pessoas);
    pcCurvaVendedores = abas(QStringLiteral("pcCurvaVendedores"), pessoas);
    pcCurvaVendedores->addTab(grade(qrCrvVnd_ValorVenda,
                                    colunasVendedor(QStringLiteral("Total R$"), QStringLiteral("#,##0.00"), true),
                                    pcCurvaVendedores),
                              QStringLiteral("Por valor de venda"));
    pcCurvaVendedores->addTab(grade(qrCrvVnd_Lucratividade,
                                    colunasVendedor(QStringLiteral("Lucro R$"), QStringLiteral("#,##0.00"), true),
                                    pcCurvaVendedores),
                              QStringLiteral("Por lucratividade"));
    // The quantity query is the one shown without a percentage, hence the false, which also makes
    // the column read "vendas".
    pcCurvaVendedores->addTab(
        grade(qrCrvVnd_QtdeVenda, colunasVendedor(QStringLiteral("Qtde Venda"), QString(), false), pcCurvaVendedores),
        QStringLiteral("Por quantidade"));
    // The same scheme as on the stock page: the eight figures take rows 0 to 7 and the stretch row
    // is 8, so the title goes to row 9 and the tabs to row 10.
    gPessoas->addWidget(lblTituloCurvaVendedores, gPessoas->rowCount(), 0, 1, 2);
    gPessoas->addWidget(pcCurvaVendedores, gPessoas->rowCount(), 0, 1, 2);
}

// A sales or purchases page: its title, and the totals by payment type as a list, a chart and month by month.
void TdfmGerencial::montaPainelTipo(QWidget *pagina, QLabel *&titulo, const QString &nomeTitulo, QTabWidget *&tabs,
                                    const QString &nomeTabs, QChartView *&grafico, TDBQuery *porTipo, TDBQuery *porMes)
{
    // The sales and purchases queries must both return these field names, since one set of columns
    // serves the two pages. atualizaGrafico reads tip_pag_descricao and valor by name as well.
    const QVector<TGridColumn> colunasTipo = {
        {QStringLiteral("tip_pag_descricao"), QStringLiteral("Forma de Pagamento"), QString(), false},
        {QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("#,##0.00"), true},
        {QStringLiteral("porcentagem"), QStringLiteral("Porc. %"), QStringLiteral("0.00"), false}};
    const QVector<TGridColumn> colunasMes = {
        {QStringLiteral("ano"), QStringLiteral("Ano"), QString(), false},
        {QStringLiteral("mes"), QStringLiteral("Mês"), QString(), false},
        {QStringLiteral("total"), QStringLiteral("Total Mensal R$"), QStringLiteral("#,##0.00"), true}};
    auto *l = new QVBoxLayout(pagina);
    // titulo, tabs and grafico are references to the window's own pointers, so these assignments
    // fill the members that btBuscaClick and showEvent use later.
    titulo = rotulo(nomeTitulo, pagina);
    l->addWidget(titulo);
    tabs = abas(nomeTabs, pagina);
    tabs->addTab(grade(porTipo, colunasTipo, tabs), QStringLiteral("Comum"));
    // The view takes ownership of the chart, which stays empty until atualizaGrafico fills it
    // after a successful search.
    grafico = new QChartView(new QChart, tabs);
    tabs->addTab(grafico, QStringLiteral("Gráfico"));
    tabs->addTab(grade(porMes, colunasMes, tabs), QStringLiteral("Mes a Mes"));
    l->addWidget(tabs);
}

TdfmGerencial::~TdfmGerencial()
{
    // The worker reads nothing of the window, but its signals must not outlive it.
    JvThread1->disconnect(this);
    // Closing the window during a calculation holds the GUI thread here until getResultados
    // returns. The thread object is a child of the window and is deleted after this body, by which
    // time it has to be stopped.
    JvThread1->wait();
}

// A date field has no empty state of its own, so the minimum date set in montaPeriodo plays that
// part. Changing that minimum needs no change here, because both sides read it from the widget.
bool TdfmGerencial::vazia(QDateEdit *d) const
{
    return d->date() == d->minimumDate();
}

// Puts the figures back to placeholders, so that values of an earlier run are not taken for those
// of the run in progress. The hints are cleared too, since fimCalculo skips empty figures and
// would leave an old hint in place.
void TdfmGerencial::inicioCalculo()
{
    for (QLabel *l : {lblTotPag, lblTotRec, lblVlrVenda_Maior, lblVlrVenda_Menor, lblTotValorEstoque_CusFor,
                      lblTotValorEstoque_CusFim})
        l->setText(QStringLiteral("0,00"));
    for (QLabel *l :
         {lblEstoque_ProdutoMaisVende, lblEstoque_ProdutoMenosVende, lblEstoque_ProdutoMaisCaro,
          lblEstoque_ProdutoMaisBarato, lblEstoque_ProdEstoqueMaior, lblEstoque_ProdEstoqueMenor,
          lblPessoa_VendedorMaisVende, lblPessoa_VendedorMenosVende, lblPessoa_CliPagaDias, lblPessoa_CliNaoPagaDias,
          lblPessoa_CliMaisCompra, lblPessoa_CliMenosCompra, lblPessoa_ClienteMaisAntigo, lblPessoa_ClienteMaisNovo})
    {
        l->setText(QStringLiteral("..."));
        l->setToolTip(QString());
    }
}

bool TdfmGerencial::IniciaCalculo()
{
    // Returns false and changes nothing when a run is in progress or there is no data module.
    // Repeated requests, such as F5 pressed twice, are dropped rather than queued.
    if (fCalculando || !DM)
        return false;
    fCalculando = true;
    ++fExecucoes;
    inicioCalculo();
    // The last run's figures may arrive before its worker has returned, and start() on a running thread does
    // nothing: this run would never end.
    JvThread1->wait();
    // The settings are copied afresh from the main connection, after the wait and before start(),
    // the only stretch in which the worker does not read them.
    JvThread1->configura(*DM->unConn);
    JvThread1->start();
    return true;
}

// Runs in the window's thread with the copy carried by the queued signal. The figures are kept in
// fResultados as well as shown.
void TdfmGerencial::fimCalculo(const TResultadosGerencial &r)
{
    fResultados = r;
    lblTotPag->setText(mostraDinheiro(r.totPag));
    lblTotRec->setText(mostraDinheiro(r.totRec));
    lblVlrVenda_Maior->setText(mostraDinheiro(r.vendaMaior));
    lblVlrVenda_Menor->setText(mostraDinheiro(r.vendaMenor));
    lblTotValorEstoque_CusFor->setText(mostraDinheiro(r.estoqueCustoFornecedor));
    lblTotValorEstoque_CusFim->setText(mostraDinheiro(r.estoqueCustoFinal));
    // The table holds pointers into r, which is enough because they are used only before this
    // method returns.
    const QVector<QPair<QLabel *, const TFiguraGerencial *>> figuras = {
        {lblEstoque_ProdutoMaisVende, &r.produtoMaisVende},    {lblEstoque_ProdutoMenosVende, &r.produtoMenosVende},
        {lblEstoque_ProdutoMaisCaro, &r.produtoMaisCaro},      {lblEstoque_ProdutoMaisBarato, &r.produtoMaisBarato},
        {lblEstoque_ProdEstoqueMaior, &r.produtoEstoqueMaior}, {lblEstoque_ProdEstoqueMenor, &r.produtoEstoqueMenor},
        {lblPessoa_VendedorMaisVende, &r.vendedorMaisVende},   {lblPessoa_VendedorMenosVende, &r.vendedorMenosVende},
        {lblPessoa_CliMaisCompra, &r.clienteMaisCompra},       {lblPessoa_CliMenosCompra, &r.clienteMenosCompra},
        {lblPessoa_ClienteMaisAntigo, &r.clienteMaisAntigo},   {lblPessoa_ClienteMaisNovo, &r.clienteMaisNovo}};
    for (const auto &[label, f] : figuras)
    {
        // An empty figure, for instance when there are no sales to rank, leaves the "..." of
        // inicioCalculo on its label.
        if (f->vazia())
            continue;
        label->setText(f->texto);
        label->setToolTip(f->dica);
    }
    // The flag is cleared before the signal goes out, so a slot connected to calculoTerminado can
    // start a new run at once.
    fCalculando = false;
    emit calculoTerminado();
}

void TdfmGerencial::falhaCalculo(const QString &texto)
{
    // A failed run must clear the flag too, or IniciaCalculo would refuse every later request.
    // This and the signal come before the message, so the end of the run does not depend on the
    // user closing it.
    fCalculando = false;
    emit calculoTerminado();
    Mensagem(texto, MsgError);
}

// Rebuilds the chart from the rows of an open query, one bar for each payment type. Everything
// from the previous search is removed first, otherwise old bars and axes would pile up beside the
// new ones.
void TdfmGerencial::atualizaGrafico(QChartView *grafico, TDBQuery *q)
{
    QChart *chart = grafico->chart();
    chart->removeAllSeries();
    // removeAllSeries deletes the series but leaves the axes. removeAxis hands each axis back to
    // the caller, which is why it is deleted here. axes() returns a list of its own, so removing
    // inside the loop is fine.
    for (QAbstractAxis *a : chart->axes())
    {
        chart->removeAxis(a);
        delete a;
    }
    auto *conjunto = new QBarSet(QStringLiteral("Valor R$"));
    QStringList categorias;
    double maior = 0;
    // The query gives them largest first.
    const int tipo = q->fieldIndex(QStringLiteral("tip_pag_descricao"));
    const int valor = q->fieldIndex(QStringLiteral("valor"));
    for (int i = 0; i < q->recordCount(); ++i)
    {
        categorias << q->value(i, tipo).toString();
        const double v = q->value(i, valor).toDouble();
        *conjunto << v;
        maior = qMax(maior, v);
    }
    auto *serie = new QBarSeries;
    serie->append(conjunto);
    chart->addSeries(serie);
    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(categorias);
    chart->addAxis(eixoX, Qt::AlignBottom);
    // An axis can be attached only when both it and the series already belong to the chart, so
    // addSeries and addAxis have to come first.
    serie->attachAxis(eixoX);
    auto *eixoY = new QValueAxis;
    // The tallest bar sets the top of the scale: values of 300 and 120 give 0 to 300. With no
    // rows, or only zeros, the range is 0 to 1, since 0 to 0 would leave the axis without any
    // height.
    eixoY->setRange(0, maior > 0 ? maior : 1);
    chart->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoY);
    chart->legend()->hide();
}

// Checks the period, reloads the ten lists for it, then refreshes the charts, the titles and the
// all-time figures. A rejected period returns before anything is closed, so the earlier lists stay
// on screen.
void TdfmGerencial::btBuscaClick()
{
    if (vazia(edDateInicio) || vazia(edDateFim))
    {
        Mensagem(QStringLiteral("Selecione um período de datas."), MsgInformation);
        edDateInicio->setFocus();
        return;
    }
    // Equal dates pass, so a period of a single day is allowed.
    if (edDateInicio->date() > edDateFim->date())
    {
        Mensagem(QStringLiteral("Data final é menor que data inicial."), MsgInformation);
        edDateFim->setFocus();
        return;
    }
    const QVector<TDBQuery *> ordem = {
        qrVndPorTipo, qrCmpPorTipo, qrCrvProd_ValorVenda, qrCrvProd_Lucratividade, qrCrvProd_Qtde,
        qrVnd_MesMes, qrCmpMesMes,  qrCrvVnd_ValorVenda,  qrCrvVnd_Lucratividade,  qrCrvVnd_QtdeVenda};
    // All the queries are closed before the first is opened, so that lists of the old period never
    // stand beside those of the new one, even when an opening fails halfway.
    for (TDBQuery *q : ordem)
        q->close();
    try
    {
        // The notice lives only inside the try block. If a query raises, it is destroyed before
        // the handler runs, so it is gone when the error message appears.
        TAguarde aguarde(this, QStringLiteral("Busca no banco de dados...aguarde"));
        for (TDBQuery *q : ordem)
        {
            // The names must stay exactly as spelled here, "dataemis" for the start and "dateemis"
            // for the end, because the period SQL uses the same two.
            q->setParam(QStringLiteral("dataemis_ini"), edDateInicio->date());
            q->setParam(QStringLiteral("dateemis_fim"), edDateFim->date());
            q->open();
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        // After a failure the lists opened so far keep their rows and the others stay closed.
        // Charts and titles are not updated, and the figures are not recalculated.
        return;
    }
    atualizaGrafico(chVndPorTipo, qrVndPorTipo);
    atualizaGrafico(chCmpPorTipo, qrCmpPorTipo);
    // The bracket added at the end closes the one opened in each of the four titles below.
    const QString periodo = edDateInicio->text() + QStringLiteral(" até ") + edDateFim->text() + QLatin1Char(')');
    lblTituloCurvaProdutos->setText(QStringLiteral("CURVA ABC PRODUTOS ( Data emissão de : ") + periodo);
    lblTituloVendasTipo->setText(QStringLiteral("VENDAS POR FORMAS DE PAGAMENTO ( Data emissão de : ") + periodo);
    lblTituloComprasTipo->setText(QStringLiteral("COMPRAS POR FORMAS DE PAGAMENTOS ( Data emissão de : ") + periodo);
    lblTituloCurvaVendedores->setText(QStringLiteral("CURVA ABC VENDEDORES ( Data emissão de : ") + periodo);
    // The figures don't depend on the period; a search just serves as an occasion to refresh them.
    // If a run is already going, this call does nothing.
    IniciaCalculo();
}

void TdfmGerencial::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window reappears. Only the first one selects the first
    // tabs and starts the calculation; later ones keep the tabs the user chose.
    if (fMostrada)
        return;
    fMostrada = true;
    pc->setCurrentIndex(0);
    pcCurvaProdutos->setCurrentIndex(0);
    pcCurvaVendedores->setCurrentIndex(0);
    pcVendas->setCurrentIndex(0);
    pcCompras->setCurrentIndex(0);
    edDateInicio->setFocus();
    IniciaCalculo();
}

bool TdfmGerencial::eventFilter(QObject *o, QEvent *e)
{
    // Leaving the start date with the end date empty fills the end with today.
    if (o == edDateInicio && e->type() == QEvent::FocusOut && vazia(edDateFim))
        edDateFim->setDate(QDate::currentDate());
    // The event is passed on in either case, so the date field still handles its own loss of
    // focus. An end date already chosen is left alone.
    return QWidget::eventFilter(o, e);
}

void TdfmGerencial::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
    {
        FechaJanela(this);
        return;
    }
    // Enter moves to the next field, as Tab does. Key events arrive here only when the focused
    // child has not consumed them.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TdfmGerencial::keyReleaseEvent(QKeyEvent *e)
{
    // F5 recalculates the figures only; the period lists change through btBuscaClick. Holding the
    // key down may produce several releases, and those that arrive during a run are ignored by
    // IniciaCalculo.
    if (e->key() == Qt::Key_F5)
    {
        IniciaCalculo();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void RegistraGerencial()
{
    // Registers a function that builds the window under its class name, so other code can open it
    // by that text without including this class. Nothing is created until the function is called.
    RegistraJanela(QStringLiteral("TdfmGerencial"), [](QWidget *parent) { return new TdfmGerencial(parent); });
}
