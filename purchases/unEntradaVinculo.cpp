// unEntradaVinculo: the grids of the XML items panel the user corrects before the items join the entry: the
// typed cells and the mark columns of the linking grid, the batch grid and the taxes, margin and prices grid.
#include "core/uMensagem.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/uRotinas.h"
#include "purchases/unEntrada.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>
#include <array>

namespace
{
// Columns of the linking grid.
enum ColunaVinculo
{
    // The numbers are positions in the grid, so a column that moves there must be renumbered here.
    // Columns 0, 1 and 10 have no name because no handler below treats them apart.
    cvProduto = 2,
    cvUnidade = 3,
    cvNcm = 4,
    cvCst = 5,
    cvCfop = 6,
    cvConversao = 7,
    cvQuantidade = 8,
    cvUnitario = 9,
    cvLote = 11,
    cvRegra = 12,
    cvConsumo = 13,
    cvTotaliza = 14
};
// Columns of the taxes grid after the nine percentages.
enum ColunaImposto
{
    // The percentages fill columns 0 to 8, so ciMargem must equal the size of the array that
    // percentuais returns: Grid_ImpostoEdita takes any column below it as an index into that
    // array.
    ciMargem = 9,
    ciVista = 10,
    ciPrazo = 11,
    ciGrupo = 12,
    ciMarca = 13
};

// A missing cell counts as unreadable: the result is 0 with ok set to false, so a caller that must
// tell it from a typed zero has to pass ok. A null ok is accepted.
double numero(const QTableWidgetItem *i, bool *ok)
{
    if (!i)
    {
        if (ok)
            *ok = false;
        return 0;
    }
    return LeDecimal(i->text(), ok);
}

// The number of titles sets the number of columns. The grid starts without rows; mostraGradesXml
// gives it one per item.
QTableWidget *gradeEditavel(const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->setMaximumHeight(120);
    return g;
}

// Only the editable flag goes, so the cell can still be selected and become current, which the
// walk with Enter relies on. Grid_ImpostoKeyPress also reads this flag back from the margin cell.
void somenteLeitura(QTableWidgetItem *i)
{
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
}

// The nine cost percentages of an item, in the taxes grid's order.
std::array<double *, 9> percentuais(TItemXml &x)
{
    // The pointers lead into x itself, so writing through them changes the item; they must not be
    // kept once the item list may change. The order has to match the titles of Grid_Imposto: index
    // 0 is IPI, index 8 is COFINS.
    return {&x.IMPOSTO_IPI,        &x.IMPOSTO_ICMS,    &x.IMPOSTO_ICMS_ST, &x.IMPOSTO_FRETE, &x.IMPOSTO_DESPESA,
            &x.IMPOSTO_IMCS_SAIDA, &x.IMPOSTO_SIMPLES, &x.IMPOSTO_PIS,     &x.IMPOSTO_COFINS};
}
} // namespace

// Grid_Prod_Vinculacao must exist before this runs, as it is only configured here, while the other
// three grids are created and placed in the layout.
void TdfmEntrada::criaGradesXml(QBoxLayout *l)
{
    Grid_Prod_Vinculacao->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed);
    Grid_lote = gradeEditavel({QStringLiteral("Partida"), QStringLiteral("Data Fabricação"), QStringLiteral("Validade"),
                               QStringLiteral("Fabricante")});
    Grid_Imposto = gradeEditavel({QStringLiteral("IPI"), QStringLiteral("ICMS"), QStringLiteral("ICMS ST"),
                                  QStringLiteral("Frete"), QStringLiteral("Despesa"), QStringLiteral("ICMS Saída"),
                                  QStringLiteral("Simples"), QStringLiteral("PIS"), QStringLiteral("COFINS"),
                                  QStringLiteral("Margem"), QStringLiteral("Venda à Vista"),
                                  QStringLiteral("Venda à Prazo"), QStringLiteral("Grupo"), QStringLiteral("Marca")});
    Grid_ITENS_XML = new QTableWidget(0, 10);
    Grid_ITENS_XML->setObjectName(QStringLiteral("Grid_ITENS_XML"));
    Grid_ITENS_XML->setHorizontalHeaderLabels(
        {QStringLiteral("Ordem"), QStringLiteral("Código fabricante"), QStringLiteral("Produto"), QStringLiteral("UNI"),
         QStringLiteral("NCM"), QStringLiteral("CST origem"), QStringLiteral("CFOP origem"),
         QStringLiteral("Quantidade"), QStringLiteral("Valor unitário"), QStringLiteral("Total")});
    Grid_ITENS_XML->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_ITENS_XML->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_ITENS_XML->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid_ITENS_XML->setMaximumHeight(160);
    lbRegistroItensXml = new QLabel;
    lbRegistroItensXml->setObjectName(QStringLiteral("lbRegistroItensXml"));
    l->addWidget(new QLabel(QStringLiteral("Itens XML")));
    l->addWidget(Grid_ITENS_XML);
    l->addWidget(lbRegistroItensXml);
    // One item is current in the four grids, as all show the same items.
    for (QTableWidget *g : {Grid_Prod_Vinculacao, Grid_ITENS_XML, Grid_lote, Grid_Imposto})
        connect(g, &QTableWidget::currentCellChanged, this, [this](int r) { mostraItemXml(r); });
    AoEnterNaGrade(Grid_Prod_Vinculacao, [this] { Grid_Prod_VinculacaoKeyPress(); });
    AoEnterNaGrade(Grid_lote, [this] { Grid_loteKeyPress(); });
    AoEnterNaGrade(Grid_Imposto, [this] { Grid_ImpostoKeyPress(); });

    auto *grades = new QHBoxLayout;
    auto *lote = new QVBoxLayout;
    lote->addWidget(new QLabel(QStringLiteral("Lote")));
    lote->addWidget(Grid_lote);
    auto *imposto = new QVBoxLayout;
    imposto->addWidget(
        new QLabel(QStringLiteral("Impostos / Margem Lucro / Valor de Venda / Grupo de Produto / Marca")));
    imposto->addWidget(Grid_Imposto);
    grades->addLayout(lote, 1);
    grades->addLayout(imposto, 3);
    l->addLayout(grades);

    connect(Grid_Prod_Vinculacao, &QTableWidget::cellChanged, this,
            [this](int r, int c) { Grid_Prod_VinculacaoEdita(r, c); });
    // The mark columns are not editable cells; a single click toggles them.
    connect(Grid_Prod_Vinculacao, &QTableWidget::cellClicked, this,
            [this](int r, int c) { Grid_Prod_VinculacaoCellClick(r, c); });
    // cellChanged also fires when the program sets a cell, so code that fills these two grids must
    // block their signals first, as mostraGradesXml does.
    connect(Grid_lote, &QTableWidget::cellChanged, this, [this](int r, int c) { Grid_loteEdita(r, c); });
    connect(Grid_Imposto, &QTableWidget::cellChanged, this, [this](int r, int c) { Grid_ImpostoEdita(r, c); });
    // popItens: the consumption marks of every item.
    Grid_Prod_Vinculacao->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew at each request and lives only until exec returns.
    connect(Grid_Prod_Vinculacao, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu;
        menu.addAction(QStringLiteral("Insere Novo Item"))->setVisible(false); // no action of its own
        menu.addAction(QStringLiteral("Todos itens como consumo"), this, [this] { odostodoConsumo1Click(); });
        menu.addAction(QStringLiteral("Desmarcar todos itens como consumo"), this,
                       [this] { DesmarcartodoscomoConsumo1Click(); });
        // The other marks of every item, each with its own pair.
        const auto todos = [this](bool TItemXml::*campo, bool valor) {
            // The member pointer lets one loop serve TOTALIZA and LOTE. The items are changed
            // first and the grids are filled once at the end, not once per item.
            for (TItemXml &x : fDm->TbItens_XML)
            {
                x.*campo = valor;
                // Pending events run between two items, so the window goes on painting while a
                // long list is marked.
                QCoreApplication::processEvents();
            }
            mostraItensXml();
        };
        menu.addAction(QStringLiteral("Todos itens totalizam valor da nota"), this,
                       [todos] { todos(&TItemXml::TOTALIZA, true); });
        menu.addAction(QStringLiteral("Desmarcar todos itens totalizam valor da nota"), this,
                       [todos] { todos(&TItemXml::TOTALIZA, false); });
        menu.addAction(QStringLiteral("Todos itens com lote"), this, [todos] { todos(&TItemXml::LOTE, true); });
        menu.addAction(QStringLiteral("Desmarcar todos itens do lote"), this,
                       [todos] { todos(&TItemXml::LOTE, false); });
        // A table reports the menu position in the coordinates of its viewport, so the viewport,
        // not the grid, has to map it to the screen.
        menu.exec(Grid_Prod_Vinculacao->viewport()->mapToGlobal(p));
    });
}

// Row r of each grid is item r of TbItens_XML; the edit handlers use the row number directly as
// the item index, so the rows must never be sorted or filtered apart from the list.
void TdfmEntrada::mostraGradesXml()
{
    // Without the blockers each setItem would reach Grid_loteEdita or Grid_ImpostoEdita, which
    // would store the rounded cell text back into the item and, for the taxes grid, call this
    // method again.
    const QSignalBlocker b1(Grid_lote), b2(Grid_Imposto);
    // The linking grid is not blocked here. A changed flag also emits its cellChanged, but only
    // for columns that Grid_Prod_VinculacaoEdita ignores, as its switch handles the same five
    // columns that Grid_Prod_VinculacaoCanEditCell allows.
    auto &itens = fDm->TbItens_XML;
    // Only the typed columns stay editable in the linking grid.
    for (int r = 0; r < Grid_Prod_Vinculacao->rowCount(); ++r)
        for (int c = 0; c < Grid_Prod_Vinculacao->columnCount(); ++c)
            if (!Grid_Prod_VinculacaoCanEditCell(r, c))
                if (QTableWidgetItem *i = Grid_Prod_Vinculacao->item(r, c))
                    somenteLeitura(i);
    // The batch strip follows parameter 32, the editable prices parameter 27, of the entry's company.
    Grid_lote->setVisible(ParametroBool(PAR_ENTRADAS_CONFIGURACAO_CAMPOS_DO_LOTE_VISIVEL_EMP, fDm->cab.idEmpresa));
    // The result ends up in the flags of the margin and price cells, where Grid_ImpostoKeyPress
    // finds it again.
    const bool mudaVenda = ParametroBool(PAR_ENTRADAS_CONFIGURACAO_MUDA_VALOR_DE_VENDA_EMP, fDm->cab.idEmpresa);
    Grid_lote->setRowCount(int(itens.size()));
    Grid_Imposto->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r)
    {
        TItemXml &x = itens[r];
        // This order must match the titles of Grid_lote and the cases of Grid_loteEdita.
        const QString lote[] = {x.PARTIDA, x.DATA_FABRICACAO, x.VALIDADE, x.FABRICANTE};
        for (int c = 0; c < 4; ++c)
            Grid_lote->setItem(r, c, new QTableWidgetItem(lote[c]));
        // One counter runs through the three loops: it is 9 (ciMargem) after the percentages, 12
        // (ciGrupo) after margin and prices, and 14 at the end.
        int c = 0;
        for (double *v : percentuais(x))
            Grid_Imposto->setItem(r, c++, new QTableWidgetItem(TextoDecimal(*v, 2)));
        for (const double v : {x.MARGEM_LUCRO, x.VENDA_VISTA.toDouble(), x.VENDA_PRAZO.toDouble()})
        {
            auto *i = new QTableWidgetItem(TextoDecimal(v, 2));
            if (!mudaVenda)
                somenteLeitura(i);
            Grid_Imposto->setItem(r, c++, i);
        }
        // findData gives -1 for an id that is not in the combo box; qMax turns that into 0, so the
        // first entry's text is shown.
        for (const QString &t : {CboGrupo->itemText(qMax(0, CboGrupo->findData(x.ID_GRUPO))),
                                 CboMarca->itemText(qMax(0, CboMarca->findData(x.ID_MARCA)))})
        {
            auto *i = new QTableWidgetItem(t);
            somenteLeitura(i);
            Grid_Imposto->setItem(r, c++, i);
        }
    }
}

// The typed cell goes into the item, then all grids are filled again from the items, so the cell
// ends up showing what was stored and not what was typed.
void TdfmEntrada::Grid_Prod_VinculacaoEdita(int linha, int coluna)
{
    if (linha < 0 || linha >= fDm->TbItens_XML.size())
        return;
    TItemXml &x = fDm->TbItens_XML[linha];
    const QTableWidgetItem *i = Grid_Prod_Vinculacao->item(linha, coluna);
    bool ok = true;
    switch (coluna)
    {
    // The text is trimmed before it is cut, so outer spaces do not use up the 120 characters.
    case cvProduto: x.DESCRICAO_PRODUTO = i ? i->text().trimmed().left(120) : QString(); break;
    case cvCst: x.CST_PRODUTO = i ? i->text().trimmed().left(4) : QString(); break;
    case cvConversao:
    {
        // Text that is not a number is passed on as a factor of 0; the quantity below is treated
        // alike.
        const double v = numero(i, &ok);
        TbItens_XMLQUANTIDADE_CONVERTIDAChange(linha, ok ? v : 0);
        break;
    }
    case cvQuantidade:
    {
        const double v = numero(i, &ok);
        TbItens_XMLQUANTIDADE_PRODUTOChange(linha, ok ? v : 0);
        break;
    }
    case cvUnitario:
    {
        // Read from the typed text itself, so that its decimals reach the cost as typed.
        const QString t = i ? QString(i->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed() : QString();
        // Text that cannot be read leaves the cost as it was, and the refill below puts the old
        // value back in the cell. A typed "12,3456" is parsed as "12.3456" with its four decimals.
        if (const std::optional<TDecimal> v = TDecimal::tryFromText(t.toStdString()))
            fDm->AlteraUnitario(linha, *v);
        break;
    }
    // The other columns hold nothing typed, so they return without the refill.
    default: return;
    }
    mostraItensXml();
}

// The row plays no part. A column added here also needs a case in Grid_Prod_VinculacaoEdita, or
// its typed text would never reach the item.
bool TdfmEntrada::Grid_Prod_VinculacaoCanEditCell(int, int coluna) const
{
    return coluna == cvProduto || coluna == cvCst || coluna == cvConversao || coluna == cvQuantidade ||
           coluna == cvUnitario;
}

// The recomputation changes the other field too; the grid is filled again with its signals blocked, so that one
// change does not run the other.
void TdfmEntrada::TbItens_XMLQUANTIDADE_CONVERTIDAChange(int linha, double fator)
{
    fDm->AlteraConversao(linha, fator);
}

void TdfmEntrada::TbItens_XMLQUANTIDADE_PRODUTOChange(int linha, double quantidade)
{
    fDm->AlteraQuantidadeProduto(linha, quantidade);
}

// Moving the other grids fires their currentCellChanged, which calls this method again. The test
// on currentRow ends that: a grid already on the row is left alone, so the nested calls find less
// and less to move. A row of -1 moves nothing.
void TdfmEntrada::mostraItemXml(int linha)
{
    for (QTableWidget *g : {Grid_Prod_Vinculacao, Grid_ITENS_XML, Grid_lote, Grid_Imposto})
        if (linha >= 0 && linha < g->rowCount() && g->currentRow() != linha)
            g->setCurrentCell(linha, std::max(g->currentColumn(), 0));
    TbItens_XMLAfterScroll();
}

void TdfmEntrada::TbItens_XMLAfterScroll()
{
    mostraRegistro(lbRegistroItensXml, Grid_Prod_Vinculacao);
}

namespace
{
// Grid_lote fails this test while mostraGradesXml keeps it hidden, and the walk with Enter then
// skips it.
bool podeFocar(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

void focaColuna(QTableWidget *g, int linha, int coluna)
{
    g->setCurrentCell(linha, coluna);
    g->setFocus();
}
} // namespace

// From the last item the focus leaves the grids: with three rows, linha 2 gives 3 < 3, which is
// false, and BtnCarregaXML takes it.
void TdfmEntrada::proximoItemXml(int linha)
{
    if (linha + 1 < Grid_Prod_Vinculacao->rowCount())
        focaColuna(Grid_Prod_Vinculacao, linha + 1, 0);
    else
        BtnCarregaXML->setFocus();
}

// Enter walks one item through the linking grid, the batch grid and the taxes grid, then goes to
// the next item. A grid that cannot take the focus is passed over.
void TdfmEntrada::Grid_Prod_VinculacaoKeyPress()
{
    if (fDm->TbItens_XML.isEmpty())
        return;
    // Without a current cell the row is -1 and the first item is taken.
    const int linha = std::max(Grid_Prod_Vinculacao->currentRow(), 0);
    const int coluna = Grid_Prod_Vinculacao->currentColumn();
    if (coluna >= cvTotaliza)
    {
        if (podeFocar(Grid_lote))
            focaColuna(Grid_lote, linha, 0);
        else if (podeFocar(Grid_Imposto))
            focaColuna(Grid_Imposto, linha, 0);
        else
            proximoItemXml(linha);
        return;
    }
    // A factor or own quantity typed is posted as its cell is left, so Enter finds no difference there; the
    // cells show them rounded, and reading them back would change them.
    if (coluna == cvUnitario)
    {
        // The cost comes from the item and not from the cell, so the recomputation works on the
        // stored decimals.
        fDm->AlteraUnitario(linha, fDm->TbItens_XML[linha].UNITARIO_PRODUTO);
        mostraItensXml();
    }
    else if (coluna == cvConsumo && fDm->TbItens_XML[linha].CONSUMO)
    {
        // A mark already set is applied again; an unmarked item is left as it is.
        fDm->MarcaConsumo(linha, true);
        mostraItensXml();
    }
    // Row and column were read before the refill, so the position survives it. With no current
    // cell coluna is -1 and this lands on column 0.
    Grid_Prod_Vinculacao->setCurrentCell(linha, coluna + 1);
}

void TdfmEntrada::Grid_loteKeyPress()
{
    if (fDm->TbItens_XML.isEmpty())
        return;
    const int linha = std::max(Grid_lote->currentRow(), 0);
    const int coluna = Grid_lote->currentColumn();
    if (coluna < Grid_lote->columnCount() - 1)
    {
        Grid_lote->setCurrentCell(linha, coluna + 1);
        return;
    }
    // The batch grid goes back to its first column before it is left, so that mostraItemXml, which
    // keeps the column of each grid, shows the next item from there.
    Grid_lote->setCurrentCell(linha, 0);
    if (podeFocar(Grid_Imposto))
        focaColuna(Grid_Imposto, linha, 0);
    else
        proximoItemXml(linha);
}

void TdfmEntrada::Grid_ImpostoKeyPress()
{
    if (fDm->TbItens_XML.isEmpty())
        return;
    const int linha = std::max(Grid_Imposto->currentRow(), 0);
    const int coluna = Grid_Imposto->currentColumn();
    if (coluna >= ciMarca)
    {
        // Rewinds this grid for the next item, as Grid_loteKeyPress does with its own.
        Grid_Imposto->setCurrentCell(linha, 0);
        proximoItemXml(linha);
        return;
    }
    // The prices from the margin, when the company lets the entry set them (they are typed otherwise).
    const QTableWidgetItem *margem = Grid_Imposto->item(linha, ciMargem);
    // The editable flag stands for parameter 27 here, because mostraGradesXml sets it from there;
    // the parameter is not read a second time.
    if (coluna == ciMargem && margem && (margem->flags() & Qt::ItemIsEditable))
    {
        fDm->CalculaVenda(linha);
        // The refill replaces the cells, so margem must not be used after this call.
        mostraGradesXml();
    }
    Grid_Imposto->setCurrentCell(linha, coluna + 1);
}

// A click on a mark column inverts the mark in the item and the refill shows it. Clicks on the
// other columns end in the default case, without a refill.
void TdfmEntrada::Grid_Prod_VinculacaoCellClick(int linha, int coluna)
{
    if (linha < 0 || linha >= fDm->TbItens_XML.size())
        return;
    TItemXml &x = fDm->TbItens_XML[linha];
    switch (coluna)
    {
    // Batch and rule marks only while the company allows them (the check boxes enabled).
    case cvLote:
        if (ChkLote->isEnabled())
            x.LOTE = !x.LOTE;
        break;
    case cvRegra:
        if (ChkRegra->isEnabled())
            x.REGRA = !x.REGRA;
        break;
    // This mark goes through fDm, the same route as the menu and Enter, while the other three are
    // plain flags of the item.
    case cvConsumo: fDm->MarcaConsumo(linha, !x.CONSUMO); break;
    case cvTotaliza: x.TOTALIZA = !x.TOTALIZA; break;
    default: return;
    }
    mostraItensXml();
}

// The grid is not filled again here: the cell keeps the text as typed until the next
// mostraGradesXml, while the item holds it trimmed and cut to its limit.
void TdfmEntrada::Grid_loteEdita(int linha, int coluna)
{
    if (linha < 0 || linha >= fDm->TbItens_XML.size() || !Grid_lote->item(linha, coluna))
        return;
    TItemXml &x = fDm->TbItens_XML[linha];
    const QString t = Grid_lote->item(linha, coluna)->text().trimmed();
    switch (coluna)
    {
    case 0: x.PARTIDA = t.left(100); break;
    case 1: x.DATA_FABRICACAO = t.left(20); break;
    case 2: x.VALIDADE = t.left(20); break;
    case 3: x.FABRICANTE = t.left(100); break;
    default: break;
    }
}

// Group and brand, from ciGrupo on, only display the item's ids and are never read back.
void TdfmEntrada::Grid_ImpostoEdita(int linha, int coluna)
{
    if (linha < 0 || linha >= fDm->TbItens_XML.size() || coluna >= ciGrupo)
        return;
    TItemXml &x = fDm->TbItens_XML[linha];
    bool ok = true;
    const double v = numero(Grid_Imposto->item(linha, coluna), &ok);
    // Unreadable or negative input stores nothing; the refill restores the cell from the item.
    if (!ok || v < 0)
    {
        Mensagem(QStringLiteral("Valor inválido no item %1 (%2).").arg(x.ORDEM).arg(x.PRODUTO), MsgInformation, 0);
        mostraGradesXml();
        return;
    }
    // Percentages are stored unrounded although the cell shows two decimals; margin and prices are
    // rounded to two before they are stored.
    if (coluna < ciMargem)
        *percentuais(x)[size_t(coluna)] = v;
    else if (coluna == ciMargem)
    {
        x.MARGEM_LUCRO = fRound(v, 2);
        fDm->CalculaVenda(linha); // the prices follow the margin when parameter 53 asks for it
    }
    else if (coluna == ciVista)
        x.VENDA_VISTA = Currency::fromDouble(fRound(v, 2));
    else if (coluna == ciPrazo)
        x.VENDA_PRAZO = Currency::fromDouble(fRound(v, 2));
    // This may run from within cellChanged because mostraGradesXml blocks the grid's signals;
    // otherwise the refill would start this handler again.
    mostraGradesXml();
}

void TdfmEntrada::mostraLacunaXml()
{
    using C = TDmEntrada::TCampoXml;
    const auto &l = fDm->LacunaXml;
    // A negative row means there is no gap to show.
    if (l.linha < 0 || l.linha >= Grid_Prod_Vinculacao->rowCount())
        return;
    // Any field not listed here leads to the unit cost column.
    const int coluna = l.campo == C::Unidade      ? cvUnidade
                       : l.campo == C::Ncm        ? cvNcm
                       : l.campo == C::Cst        ? cvCst
                       : l.campo == C::Cfop       ? cvCfop
                       : l.campo == C::Quantidade ? cvQuantidade
                                                  : cvUnitario;
    // The panel has to come first, since a grid on a hidden page cannot take the focus.
    paineis->setCurrentWidget(pnItens_XML);
    Grid_Prod_Vinculacao->setCurrentCell(l.linha, coluna);
    Grid_Prod_Vinculacao->setFocus();
}

void TdfmEntrada::odostodoConsumo1Click()
{
    // The row -1 stands for every item.
    fDm->MarcaConsumo(-1, true);
    mostraItensXml();
}

void TdfmEntrada::DesmarcartodoscomoConsumo1Click()
{
    fDm->MarcaConsumo(-1, false);
    mostraItensXml();
}
