// unRelatoriosEstoque: stock view, purchase suggestion and product sales follow-up.
#include "products/unRelatoriosEstoque.h"

#include "core/uFiltroGrade.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unPesquisar.h"
#include "core/unRelatorios.h"
#include "products/unDmProduto.h"
#include "products/unEstoqueMovimento.h"
#include "reports/ReportEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Builds three stock reports on one common base form: stock balances with the customer deliveries
// behind them, a purchase suggestion, and sales figures by product, brand or group. Each
// constructor passes its titles and result columns to the base, then adds its filter fields,
// options and buttons. Each form supplies its rows in consulta and completes the filled grid in
// preenchido, with sums or a button column. Clicks on the grid go back to resultado by row number,
// so grid rows and result rows must keep the same order.
void empresaDoUsuario(TFiltroRelatorio *f)
{
    const int id = DM->getEmpresa();
    // A company without a name adds no line, so the filter does not get a blank entry.
    if (const QString nome = ModuloProduto().NomeEmpresa(id); !nome.isEmpty())
        f->adiciona(QStringLiteral("EMPRESA"), nome, id);
}
// Shared by the forms below: each opens the search window on one subject, and filtro->campo takes
// them as the search of a field.
const auto presetEmpresa = [](TdfmPesquisar &p) { p.Pesquisar_Empresa(); };
const auto presetProduto = [](TdfmPesquisar &p) { p.Pesquisar_produto(QString()); };
} // namespace

// ---- stock view ------------------------------------------------------------------------------------------------

TdfmVisualizacaoEstoque::TdfmVisualizacaoEstoque(QWidget *parent)
    : TdfmRelatorioEstoque({QStringLiteral("dfmVisualizacaoEstoque"),
                            QStringLiteral("..:: | Visualização de Estoques | ::.."),
                            QStringLiteral("Visualização de Estoque"),
                            {{"pro_codigo", "Código"},
                             {"pro_descricao", "Produto"},
                             {"est_fisico", "Estoque Fisico", 4},
                             {"est_fiscal", "Estoque Fiscal", 4}},
                            false,
                            {QStringLiteral("Visualização de Estoque"),
                             QStringLiteral("Visualização de Estoque"),
                             QStringLiteral("Visualizacao_Estoque"),
                             {}}},
                           parent)
{
    // The key PRODUTO ties three places together: this field, the ids read in consulta and the
    // lines picked in btnImprimirClick. A change to one must be made in all.
    filtro->campo(QStringLiteral("PRODUTO"), QStringLiteral("Produto:"), QStringLiteral("Descrição"), presetProduto);
    edPartida = filtro->campo(QStringLiteral("PARTIDA"), QStringLiteral("Partida:"), QStringLiteral("Descrição"),
                              [](TdfmPesquisar &) {});
    // The field is shown but cannot be used, and its search does nothing.
    filtro->desabilita(edPartida);
    pcPaginas->setTabText(0, QStringLiteral("Produtos"));
    auto *saidas = new QWidget(pcPaginas);
    auto *h = new QHBoxLayout(saidas);
    grdFisicos = NovaGrade(saidas, {QStringLiteral("Data"), QStringLiteral("Documento"), QStringLiteral("Pessoa"),
                                    QStringLiteral("Quantidade")});
    grdFiscais = NovaGrade(saidas, {QStringLiteral("Data"), QStringLiteral("NFe"), QStringLiteral("Pessoa"),
                                    QStringLiteral("Quantidade")});
    // The first pair fixes the element type, which is why the second can be written with bare
    // braces. The titles are plain character strings with accents, hence fromUtf8 in the loop.
    for (auto [titulo, g] : {std::pair{" DOCUMENTOS FÍSICOS ", grdFisicos}, {" DOCUMENTOS FÍSCAL ", grdFiscais}})
    {
        auto *v = new QVBoxLayout;
        v->addWidget(Negrito(QString::fromUtf8(titulo), saidas));
        v->addWidget(g);
        h->addLayout(v);
        // Only the fiscal grid gets a filter row, placed in the same column layout as its grid.
        if (g == grdFiscais)
            filtroFiscais = FiltroLinhas(g, v);
        // The way back: a double click on any delivery returns to the products page, as one on a
        // product leads here.
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { pcPaginas->setCurrentIndex(0); });
    }
    pcPaginas->addTab(saidas, QStringLiteral("Saídas Clientes"));
    chkDocumentosVendas = new QCheckBox(QStringLiteral("Imprimir Documentos com Vendas"), this);
    // Ticked from the start, so the printout lists the documents unless the user decides
    // otherwise. The box also picks the report number and the variables sent to it.
    chkDocumentosVendas->setChecked(true);
    pnlOpcoes->addWidget(chkDocumentosVendas);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    // Placed at the position of the close button, which moves one step on and stays after it.
    pnlBotoes->insertWidget(pnlBotoes->indexOf(btnFechar), btnImprimir);
    try
    {
        // Both ends of the period start at the server's today. If that read fails, the form still
        // opens with the dates it already had.
        const QDate hoje = SERVIDOR_DATA();
        edInicial->setDate(hoje);
        edFinal->setDate(hoje);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    // preenchido appends a row of sums that has no counterpart in resultado. With 3 products the
    // rows are 0 to 2, so a double click on row 3 fails the test and does nothing.
    connect(grdResultado, &QTableWidget::cellDoubleClicked, this, [this](int l) {
        if (l < resultado.rows.size()) // not the sum row
            Saidas(resultado.value(l, QStringLiteral("id")).toInt());
    });
    connect(btnImprimir, &QPushButton::clicked, this, &TdfmVisualizacaoEstoque::btnImprimirClick);
}

// Only the chosen products go to the query. The period plays no part in these balances; it bounds
// the deliveries in Saidas and the printout.
TDBResult TdfmVisualizacaoEstoque::consulta()
{
    return SaldosEstoque(filtro->ids(QStringLiteral("PRODUTO")));
}

void TdfmVisualizacaoEstoque::preenchido()
{
    // Counted from 0, columns 2 and 3 are the physical and the fiscal balance.
    LinhaDeSomas(grdResultado, {{2}, {3}});
}

// Fills both delivery grids for one product over the period on the form and turns to their page
// only when both queries worked. On a failure the page in front stays, though the physical grid
// may already hold the new product's rows.
void TdfmVisualizacaoEstoque::Saidas(int idProduto)
{
    try
    {
        PreencheGrade(grdFisicos, SaidasFisicas(idProduto, 0, edInicial->date(), edFinal->date()), 4);
        // Added once the grid is filled, on column 3, the quantity. The fiscal grid is treated
        // alike.
        LinhaDeSomas(grdFisicos, {{3}});
        PreencheGrade(grdFiscais, SaidasFiscais(idProduto, 0, edInicial->date(), edFinal->date()), 4);
        LinhaDeSomas(grdFiscais, {{3}});
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return;
    }
    pcPaginas->setCurrentIndex(1);
}

QVariantMap TdfmVisualizacaoEstoque::VariaveisImpressao(int idProduto, const QString &descricao) const
{
    // The dates and the description travel as quoted literals, the product id as a bare number.
    QVariantMap v{
        {QStringLiteral("pID_PRODUTO"), idProduto},
        {QStringLiteral("pDT_INICIAL"), QuoteLiteral(edInicial->date().toString(QStringLiteral("dd/MM/yyyy")))},
        {QStringLiteral("pDT_FINAL"), QuoteLiteral(edFinal->date().toString(QStringLiteral("dd/MM/yyyy")))},
        {QStringLiteral("pPRODUTO"), QuoteLiteral(descricao)}};
    // Goes with the choice of report in btnImprimirClick. Box ticked: report 58 with the four
    // variables above. Box unticked: report 57 with pID_PARTIDA as a fifth.
    if (!chkDocumentosVendas->isChecked())
        v.insert(QStringLiteral("pID_PARTIDA"), 0);
    return v;
}

void TdfmVisualizacaoEstoque::btnImprimirClick()
{
    // Without the report module there is nothing to print with, and the click ends without a
    // message.
    if (!DmRelatorios)
        return;
    const int id = chkDocumentosVendas->isChecked() ? 58 : 57;
    // One report is made per product in the filter, one after the other. With no product chosen
    // the loop prints nothing.
    for (const TFiltroRelatorio::TLinha &l : filtro->linhas())
    {
        // A line without an id names no single product to report on, so it is passed over along
        // with the other kinds of line.
        if (l.tipo != QLatin1String("PRODUTO") || l.id <= 0)
            continue;
        // The same report object serves every product, so it is set up again on each turn before
        // its variables are given.
        TReport &report = DmRelatorios->frxReport1();
        if (!DmRelatorios->PrepararRelatorio(id, report))
            continue;
        const QVariantMap v = VariaveisImpressao(l.id, l.valor);
        for (auto it = v.begin(); it != v.end(); ++it)
            report.setVariable(it.key(), it.value());
        try
        {
            // The order counts: the data must be in place before prepare builds the pages, and the
            // pages must exist before they are shown.
            DmRelatorios->store().provide(id, report, v);
            report.prepare();
            TdfmRelatorios::MostraRelatorio()(report);
        }
        catch (const std::exception &e)
        {
            // Caught inside the loop, so a product that fails is reported and the next one still
            // gets its turn.
            Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e),
                     MsgError);
        }
    }
}

// ---- purchase suggestion ---------------------------------------------------------------------------------------

TdfmSugestaoCompras::TdfmSugestaoCompras(QWidget *parent)
    : TdfmRelatorioEstoque(
          {QStringLiteral("dfmSugestaoCompras"),
           QStringLiteral("...:: Sugestão de Compras ::..."),
           QStringLiteral("Sugestão de Compras"),
           {{"emp_nome", "Empresa"},
            {"pro_codigo", "Código"},
            {"pro_codigo_fabricante", "Código Fabricante"},
            {"pro_descricao", "Produto"},
            {"uni_sigla", "Uni"},
            {"pro_custo_medio", "Custo Médio", 2},
            {"estoque", "Estoque", 4},
            {"quantidade_comprada", "Qtd Comprada", 4},
            {"quantidade_vendida", "Qtd Vendida", 4}},
           true,
           {QStringLiteral("Sugestão de Compras"), QStringLiteral("Impressão personalizada sugestão de compras"),
            QStringLiteral("Sugestao_Compras"),
            [] { return QStringLiteral("Resultado Personalizado Recebido por Filtro Sugestão de Compras"); }}},
          parent)
{
    filtro->campo(QStringLiteral("EMPRESA"), QStringLiteral("Empresa:"), QStringLiteral("Razão Social"), presetEmpresa);
    filtro->campo(QStringLiteral("PRODUTO"), QStringLiteral("Produto:"), QStringLiteral("Descrição"), presetProduto);
    filtro->campo(QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor:"), QStringLiteral("Razão Social"),
                  [](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); });
    filtro->campo(QStringLiteral("GRUPO"), QStringLiteral("Grupo Produto:"), QStringLiteral("Descrição do Produto"),
                  [](TdfmPesquisar &p) { p.Pesquisar_Grupo_Produto(QString()); });
    chkAbaixoMinimo = new QCheckBox(QStringLiteral("Atual < Mínimo"), this);
    chkMovimentados = new QCheckBox(QStringLiteral("Movimentados"), this);
    chkSomenteAtivos = new QCheckBox(QStringLiteral("Somente Ativos"), this);
    for (QCheckBox *c : {chkAbaixoMinimo, chkMovimentados, chkSomenteAtivos})
        pnlOpcoes->addWidget(c);
    // The last column is a button on each row: the row's stock movement statement.
    grdResultado->insertColumn(kColunaMovimento);
    // The added column has no field behind it and therefore an empty heading.
    grdResultado->setHorizontalHeaderItem(kColunaMovimento, new QTableWidgetItem(QString()));
    // Made after the column is inserted, so that the filter row covers it and the next line finds
    // an entry at kColunaMovimento.
    filtroResultado = FiltroLinhas(grdResultado);
    filtroResultado->filtros[kColunaMovimento]->setEnabled(false); // a button has no text to filter
    // The same print as the grid's own button.
    btnImprimir = new QPushButton(QStringLiteral(" &Imprimir (F7)"), this);
    pnlBotoes->insertWidget(pnlBotoes->indexOf(btnFechar), btnImprimir);
    // Looks up the grid's print button by object name when clicked. If no child bears that name
    // the click does nothing, so renaming that button would silence this one and F7 with it.
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (auto *b = findChild<QPushButton *>(QStringLiteral("btnImprimirGrade")))
            b->click();
    });
    try
    {
        // Starts the filter with the user's own company. A failed lookup is reported, and the form
        // opens without that line.
        empresaDoUsuario(filtro);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    // Only a click in the button column counts, and only on a row backed by resultado. The product
    // id comes from the result, as the grid has no column for it.
    connect(grdResultado, &QTableWidget::cellClicked, this, [this](int l, int coluna) {
        if (coluna == kColunaMovimento && l >= 0 && l < resultado.rows.size())
            AbreMovimentoEstoque(resultado.value(l, QStringLiteral("id_produto")).toInt(),
                                 resultado.value(l, QStringLiteral("pro_descricao")).toString());
    });
}

void TdfmSugestaoCompras::preenchido()
{
    // The query brings no value for this column, so its cells are put in after the rows are there.
    for (int l = 0; l < grdResultado->rowCount(); ++l)
    {
        // A plain table item, not a real button: the click arrives through the grid's cellClicked,
        // and the grid owns the item once it is set.
        auto *botao = new QTableWidgetItem(QStringLiteral("..."));
        botao->setTextAlignment(Qt::AlignCenter);
        botao->setToolTip(QStringLiteral("Movimento de Estoque"));
        // The palette's link colour marks the cell as something to click, under light and dark
        // themes alike.
        botao->setForeground(palette().color(QPalette::Link));
        grdResultado->setItem(l, kColunaMovimento, botao);
    }
}

TDBResult TdfmSugestaoCompras::consulta()
{
    return SugestaoCompras(filtroEscolhido(), chkAbaixoMinimo->isChecked(), chkSomenteAtivos->isChecked());
}

void TdfmSugestaoCompras::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F7)
    {
        // Goes through the button, so the key and the mouse take the same path. The return keeps
        // F7 from the base form, which gets the remaining keys.
        btnImprimir->click();
        return;
    }
    TdfmRelatorioEstoque::keyPressEvent(e);
}

// ---- sales follow-up -------------------------------------------------------------------------------------------

TdfmAcompanhamentoProdutos::TdfmAcompanhamentoProdutos(QWidget *parent)
    : TdfmRelatorioEstoque({QStringLiteral("dfmAcompanhamentoProdutos"),
                            QStringLiteral("..:: | Acompanhamento de Produtos | ::.."),
                            QStringLiteral("Acompanhamento de Produtos"),
                            {{"id", "Cod"},
                             {"descricao", "Descrição"},
                             {"qtdvendida", "Qtd Vendida", 4},
                             {"valorcusto", "Custo", 2},
                             {"valorvenda", "Venda", 2},
                             {"valorlucro", "Lucro", 2},
                             {"margem", "Margem", 2}},
                            true,
                            {QStringLiteral("Acompanhamento de Produtos"),
                             QStringLiteral("Impressão personalizada acompanhamento de produtos"),
                             QStringLiteral("Acompanhamento_Produtos"),
                             [] { return QStringLiteral("Produtos por seleção de filtro "); }},
                            QStringLiteral("Período Emissão"),
                            QStringLiteral("Inicial:")},
                           parent)
{
    filtro->btnAdiciona->setText(QStringLiteral("Adicionar \nno Filtro"));
    // Of the grid's options this list offers the taller rows and the larger print only.
    opcoes->chkAltura->setText(QStringLiteral("Expandir Altura das Linhas"));
    opcoes->chkColunas->hide();
    opcoes->chkZebrar->hide();
    filtro->campo(QStringLiteral("EMPRESA"), QStringLiteral("Empresa:"), QStringLiteral("Razão Social"), presetEmpresa);
    filtro->campo(QStringLiteral("PRODUTO"), QStringLiteral("Produto:"), QStringLiteral("Descrição"), presetProduto);
    filtro->campo(QStringLiteral("MARCA"), QStringLiteral("Marca:"), QStringLiteral("Nome da Marca"),
                  [](TdfmPesquisar &p) { p.Pesquisar_Marca(QString()); });
    filtro->campo(QStringLiteral("GRUPO"), QStringLiteral("Grupo Produto:"), QStringLiteral("Descrição do Produto"),
                  [](TdfmPesquisar &p) { p.Pesquisar_Grupo_Produto(QString()); });
    cbAgrupar = new QComboBox(this);
    // The position in this list becomes the TAgrupamentoVendas value in consulta, so the entries
    // must keep the order of that type.
    cbAgrupar->addItems({QStringLiteral("Produtos"), QStringLiteral("Marca"), QStringLiteral("Grupo")});
    chkSomenteServicos = new QCheckBox(QStringLiteral("Somente Serviços"), this);
    pnlOpcoes->addWidget(new QLabel(QStringLiteral("Agrupar por :"), this));
    pnlOpcoes->addWidget(cbAgrupar);
    pnlOpcoes->addWidget(chkSomenteServicos);
    try
    {
        // The user's company is put in the filter in advance. If its lookup throws, the user gets
        // the message and has to choose one.
        empresaDoUsuario(filtro);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

// Works by column position, counted from 0 in the order given to the constructor: 2 is the
// quantity, 3 to 5 are the money columns, and 6, the margin, is left out. Moving a column there
// means changing the numbers here.
void TdfmAcompanhamentoProdutos::preenchido()
{
    // Quantity, cost, sale and profit summed; a sum of margins means nothing.
    LinhaDeSomas(grdResultado, {{2}, {3, 2}, {4, 2}, {5, 2}});
}

void TdfmAcompanhamentoProdutos::antesDaBusca()
{
    // The fields still filled go to the filter first, so that a company typed counts for the check.
    filtro->Adiciona();
}

TDBResult TdfmAcompanhamentoProdutos::consulta()
{
    // With nothing selected the combo gives -1, which qBound raises to 0, so the cast stays within
    // the three groupings offered.
    return AcompanhamentoVendas(filtroEscolhido(), TAgrupamentoVendas(qBound(0, cbAgrupar->currentIndex(), 2)),
                                chkSomenteServicos->isChecked());
}
