// unEntrada: the product search panel of the goods-entry window, for the item editor and for the XML items.
#include "purchases/unEntrada.h"

#include "core/uMensagem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the product search panel, runs its searches and hands the chosen product back to
// whichever screen opened it. AbreBuscaProduto records the caller in fItensXml, a column title
// sets Campo_Busca, and a search fills the product grid, whose current row in turn fills the lot
// grid. selecionaProduto and volta both read fItensXml to decide where the result or the user
// goes, so it has to be set before the panel shows. Handlers run their work through avisaFalha,
// which turns an exception into a message; the search itself reports its own failures.
void TdfmEntrada::mostraRegistro(QLabel *rodape, const QTableWidget *g)
{
    const int total = g->rowCount();
    // The grid counts rows from 0 and the footer from 1: row index 2 of 10 reads as record 3 of
    // 10. With no current row, currentRow() is -1 and the sum gives 0; an empty grid also shows 0
    // of 0.
    rodape->setText(QStringLiteral("Registro %1 de %2")
                        .arg(TextoDecimal(total ? g->currentRow() + 1 : 0, 0), TextoDecimal(total, 0)));
}

// Creates the widgets first and wires them at the end, since the connections need the grids and
// buttons to exist. The layouts give the widgets a parent, which then owns them; PnBuscaProd
// itself gets its place in the window elsewhere.
void TdfmEntrada::montaPainelBuscaProduto()
{
    PnBuscaProd = new QWidget;
    auto *l = new QVBoxLayout(PnBuscaProd);
    l->addWidget(new QLabel(QStringLiteral("Digite a busca (use o * no início para buscar em qualquer parte do "
                                           "produto)  |  (use a coluna para definir o campo de busca)")));
    auto *b = new QHBoxLayout;
    lbCampoBusca = new QLabel(QStringLiteral("Descrição"));
    EdtBuscaProduto = new QLineEdit;
    EdtBuscaProduto->setMaxLength(100);
    b->addWidget(lbCampoBusca);
    b->addWidget(EdtBuscaProduto, 1);
    l->addLayout(b);
    pnProdOriginal = new QWidget;
    auto *o = new QHBoxLayout(pnProdOriginal);
    o->setContentsMargins(0, 0, 0, 0);
    edProd_Original = new QLineEdit;
    edProd_Original->setReadOnly(true);
    o->addWidget(new QLabel(QStringLiteral("Nome original produto")));
    o->addWidget(edProd_Original, 1);
    l->addWidget(pnProdOriginal);
    QStringList titulos;
    // The searchable columns come first, in the order of BuscaColunas, so a clicked section number
    // can be used directly as an index into that list. The titles appended after them can be
    // clicked too, but select no search field.
    for (const auto &[campo, titulo] : TDmEntrada::BuscaColunas())
        titulos << titulo;
    titulos << QStringLiteral("UNI") << QStringLiteral("Marca") << QStringLiteral("NCM") << QStringLiteral("Custo")
            << QStringLiteral("Venda à Vista") << QStringLiteral("Venda à Prazo") << QStringLiteral("Estoque");
    Grid_Busca_Prod = new QTableWidget(0, int(titulos.size()));
    Grid_Busca_Prod->setHorizontalHeaderLabels(titulos);
    Grid_Busca_Prod->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Busca_Prod->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Busca_Prod->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(Grid_Busca_Prod, 2);
    lbRegistroProduto = new QLabel;
    l->addWidget(lbRegistroProduto);
    Grid_Busca_Lote = new QTableWidget(0, 6);
    Grid_Busca_Lote->setHorizontalHeaderLabels({QStringLiteral("Partida"), QStringLiteral("Validade"),
                                                QStringLiteral("Fabricante"), QStringLiteral("Local"),
                                                QStringLiteral("Empresa"), QStringLiteral("Estoque")});
    Grid_Busca_Lote->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Busca_Lote->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Busca_Lote->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(Grid_Busca_Lote, 1);
    lbRegistroLote = new QLabel;
    l->addWidget(lbRegistroLote);
    auto *bt = new QHBoxLayout;
    BtnVoltaBusca = new QPushButton(QStringLiteral("Vo&ltar"));
    BtnSelecionaProduto = new QPushButton(QStringLiteral("&Selecionar"));
    bt->addStretch();
    bt->addWidget(BtnVoltaBusca);
    bt->addWidget(BtnSelecionaProduto);
    l->addLayout(bt);

    AoEnter(EdtBuscaProduto, [this] { EdtBuscaProdutoKeyPress(); });
    AoEnter(Grid_Busca_Prod, [this] { Grid_Busca_ProdKeyPress(); });
    // Double click, Enter on the grid and the select button all end in BtnSelecionaProdutoClick,
    // so a change to the selection belongs there or in selecionaProduto.
    connect(Grid_Busca_Prod, &QTableWidget::cellDoubleClicked, this, [this] { Grid_Busca_ProdDblClick(); });
    connect(Grid_Busca_Prod->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { Grid_Busca_ProdTitleClick(c); });
    // Keeps the lots in step with the product under the cursor, whether it moves by mouse, by
    // keyboard or by code such as selectRow. Each move to another cell runs the lot query again,
    // also within the same row.
    connect(Grid_Busca_Prod, &QTableWidget::currentCellChanged, this, [this] { qrProdutoAfterScroll(); });
    connect(Grid_Busca_Lote, &QTableWidget::currentCellChanged, this,
            [this] { mostraRegistro(lbRegistroLote, Grid_Busca_Lote); });
    connect(BtnVoltaBusca, &QPushButton::clicked, this, [this] { Volta(); });
    connect(BtnSelecionaProduto, &QPushButton::clicked, this, [this] { BtnSelecionaProdutoClick(); });
    // Closes the tab cycle: Tab on the last button leads back to the search text.
    AoTecla(BtnSelecionaProduto, {Qt::Key_Tab}, [this] { BtnSelecionaProdutoKeyUp(); });
}

void TdfmEntrada::BtnSelecionaProdutoKeyUp()
{
    EdtBuscaProduto->setFocus();
}

void TdfmEntrada::AbreBuscaProduto(bool modoXml)
{
    // Decides for the whole visit whether a selection links an XML item or fills the item editor,
    // and which panel the user returns to.
    fItensXml = modoXml;
    const int linhaXml = Grid_Prod_Vinculacao->currentRow();
    // The row of Grid_Prod_Vinculacao doubles as the index into TbItens_XML, so both bounds are
    // checked before it is used. Without a valid row the original name is hidden and emptied,
    // leaving no name from an earlier visit.
    const bool comOriginal = modoXml && linhaXml >= 0 && linhaXml < fDm->TbItens_XML.size();
    pnProdOriginal->setVisible(comOriginal);
    edProd_Original->setText(comOriginal ? fDm->TbItens_XML[linhaXml].PRODUTO : QString());
    // A code typed in the item editor is searched by code; the grid starts empty otherwise.
    Grid_Busca_Prod->setRowCount(0);
    Grid_Busca_Lote->setRowCount(0);
    // The footers are cleared after the grids, because emptying a grid can change its current cell
    // and make the connected handlers write a record position into them.
    lbRegistroProduto->clear();
    lbRegistroLote->clear();
    paineis->setCurrentWidget(PnBuscaProd);
    if (!modoXml && !edItemCod->text().trimmed().isEmpty())
    {
        // Selects the code as search field before the search runs, since the query reads
        // Campo_Busca. The 1 relies on the code being the second entry of BuscaColunas, as it is
        // the second value of each grid row.
        Grid_Busca_ProdTitleClick(1); // "Código"
        EdtBuscaProduto->setText(edItemCod->text().trimmed());
        EdtBuscaProdutoKeyPress();
        return;
    }
    EdtBuscaProduto->clear();
    EdtBuscaProduto->setFocus();
}

// Runs `move` and shows whatever std::exception it throws, with `lead` as the start of the
// message. Nothing is returned, so the caller can't tell failure from success, and steps that
// `move` completed before the exception stay done.
void TdfmEntrada::avisaFalha(const QString &lead, const std::function<void()> &move)
{
    try
    {
        move();
    }
    catch (const std::exception &e)
    {
        Mensagem(lead + TextoErro(e), MsgError, 0);
    }
}

void TdfmEntrada::BtnProdutoXMLClick()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao abrir formulário busca produtos. "),
               [this] { AbreBuscaProduto(true); });
}

void TdfmEntrada::BtnProdutosClick()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao abrir formulário busca produtos. "),
               [this] { AbreBuscaProduto(false); });
}

void TdfmEntrada::AbreBuscaDocumento()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao abrir formulário de busca: "),
               [this] { paineis->setCurrentWidget(pnBuscaDoc); });
}

void TdfmEntrada::AbreCancelamento()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao abrir formulário de cancelamento: "), [this] {
        paineis->setCurrentWidget(pnCancela);
        edNumeroCancela->setFocus();
    });
}

void TdfmEntrada::Recomeca()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao limpar formulário. "), [this] {
        Limpa();
        cboEmpresa->setFocus();
    });
}

// Searches the chosen company by the current field and text. A failed query returns before the
// grid is touched, so the previous results remain; a query without matches empties the grid and
// leaves the text selected, ready to be typed over.
void TdfmEntrada::EdtBuscaProdutoKeyPress()
{
    TDBResult r;
    try
    {
        r = fDm->BuscaProdutos(cboEmpresa->currentData().toInt(), Campo_Busca, EdtBuscaProduto->text());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao buscar os produtos. ") + QString::fromUtf8(e.what()), MsgError,
                 0);
        return;
    }
    Grid_Busca_Prod->setRowCount(int(r.rows.size()));
    for (int i = 0; i < r.rows.size(); ++i)
    {
        // The order must match the headers built in montaPainelBuscaProduto: four searchable
        // values, then the seven added there. A column inserted in only one of the two places
        // shifts the values under the wrong titles.
        const QStringList v{r.text(i, QStringLiteral("pro_descricao")),
                            r.text(i, QStringLiteral("pro_codigo")),
                            r.text(i, QStringLiteral("pro_cean")),
                            r.text(i, QStringLiteral("pro_codigo_fabricante")),
                            r.text(i, QStringLiteral("uni_sigla")),
                            r.text(i, QStringLiteral("mar_descricao")),
                            r.text(i, QStringLiteral("ncm")),
                            TextoDecimal(r.currency(i, QStringLiteral("pro_custo_final")).toDouble(), 2),
                            TextoDecimal(r.currency(i, QStringLiteral("lis_pro_preco")).toDouble(), 2),
                            TextoDecimal(r.currency(i, QStringLiteral("lis_pro_preco_prazo")).toDouble(), 2),
                            TextoDecimal(r.value(i, QStringLiteral("saldo_fisico")).toDouble(), 3)};
        for (int c = 0; c < v.size(); ++c)
            Grid_Busca_Prod->setItem(i, c, new QTableWidgetItem(v[c]));
        // The product id travels hidden in the first cell. qrProdutoAfterScroll and
        // selecionaProduto read it from there, so column 0 must keep it even if its text changes.
        Grid_Busca_Prod->item(i, 0)->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
    }
    if (!r.rows.isEmpty())
    {
        Grid_Busca_Prod->selectRow(0);
        Grid_Busca_Prod->setFocus();
    }
    else
    {
        EdtBuscaProduto->selectAll();
        EdtBuscaProduto->setFocus();
    }
    // Called directly because selectRow(0) signals nothing when row 0 was already current, and the
    // lots of the previous search would stay.
    qrProdutoAfterScroll();
    // After a search the footers count what was found; moving in the grid shows the row again.
    lbRegistroProduto->setText(QStringLiteral("Quantiade Itens: ") + TextoDecimal(Grid_Busca_Prod->rowCount(), 0));
    lbRegistroLote->setText(QStringLiteral("Quantiade Lotes: ") + TextoDecimal(Grid_Busca_Lote->rowCount(), 0));
}

// Reloads the lots for the current product. Without a usable row `r` stays empty, and the same
// code below then clears the lot grid.
void TdfmEntrada::qrProdutoAfterScroll()
{
    const int linha = Grid_Busca_Prod->currentRow();
    TDBResult r;
    // A row made by setRowCount has no items until they are set, so the cell pointer is tested as
    // well as the row number.
    if (linha >= 0 && Grid_Busca_Prod->item(linha, 0))
        r = fDm->LotesDoProduto(Grid_Busca_Prod->item(linha, 0)->data(Qt::UserRole).toInt());
    Grid_Busca_Lote->setRowCount(int(r.rows.size()));
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const QStringList v{r.text(i, QStringLiteral("pro_lot_partida")),
                            r.text(i, QStringLiteral("pro_lot_validade")),
                            r.text(i, QStringLiteral("pro_lot_fabricante")),
                            r.text(i, QStringLiteral("local")),
                            r.text(i, QStringLiteral("empresa")),
                            TextoDecimal(r.value(i, QStringLiteral("saldo_fisico")).toDouble(), 3)};
        for (int c = 0; c < v.size(); ++c)
            Grid_Busca_Lote->setItem(i, c, new QTableWidgetItem(v[c]));
    }
    if (r.rows.size())
        Grid_Busca_Lote->setCurrentCell(0, 0);
    // Both footers are written here too, since the signals don't fire when the current cell is
    // unchanged or the grid has no rows.
    mostraRegistro(lbRegistroProduto, Grid_Busca_Prod);
    mostraRegistro(lbRegistroLote, Grid_Busca_Lote);
}

void TdfmEntrada::Grid_Busca_ProdTitleClick(int coluna)
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao Ordenar os produtos. "), [&] {
        const auto &colunas = TDmEntrada::BuscaColunas();
        if (coluna < 0 || coluna >= colunas.size())
            return; // only the product's own columns are searched
        // The field is stored before the search below, which reads it. With text already typed,
        // clicking another title therefore repeats the search at once on the new column.
        Campo_Busca = colunas[coluna].first;
        lbCampoBusca->setText(colunas[coluna].second);
        if (!EdtBuscaProduto->text().trimmed().isEmpty())
            EdtBuscaProdutoKeyPress();
        EdtBuscaProduto->selectAll();
        EdtBuscaProduto->setFocus();
    });
}

void TdfmEntrada::BtnSelecionaProdutoClick()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao Selecionar Produto ao formulário. "),
               [this] { selecionaProduto(); });
}

void TdfmEntrada::Grid_Busca_ProdDblClick()
{
    BtnSelecionaProdutoClick();
}

void TdfmEntrada::Grid_Busca_ProdKeyPress()
{
    BtnSelecionaProdutoClick();
}

// Uses the product in one of two ways: an XML item is linked by product id, while the item editor
// receives the product's code. Without a current row it does nothing and the panel stays open.
void TdfmEntrada::selecionaProduto()
{
    const int linha = Grid_Busca_Prod->currentRow();
    if (linha < 0 || !Grid_Busca_Prod->item(linha, 0))
        return;
    const int idProduto = Grid_Busca_Prod->item(linha, 0)->data(Qt::UserRole).toInt();
    if (fItensXml)
    {
        const int linhaXml = Grid_Prod_Vinculacao->currentRow();
        if (linhaXml < 0 || linhaXml >= fDm->TbItens_XML.size())
            return;
        // Links the product with the converted quantity the item already carries. If the link is
        // refused, fItensXml stays true and the panel stays open, so another product can be picked
        // for the same item.
        if (!fDm->VinculaProduto(linhaXml, idProduto, fDm->TbItens_XML[linhaXml].QUANTIDADE_CONVERTIDA))
            return;
        mostraItensXml();
        fItensXml = false;
        paineis->setCurrentWidget(pnItens_XML);
        // The row is set again from the saved index after mostraItensXml has redrawn the grid, so
        // the user continues at the item just linked.
        Grid_Prod_Vinculacao->setCurrentCell(linhaXml, 4);
        Grid_Prod_Vinculacao->setFocus();
        return;
    }
    edItemCod->setText(Grid_Busca_Prod->item(linha, 1)->text());
    // Setting the text by code doesn't move the focus out of the field, so the exit handler is
    // called by hand, before the panel changes.
    edItemCodExit();
    paineis->setCurrentWidget(pnlDados);
    PgProdutos->setCurrentIndex(0);
    EdtNCM->setFocus();
}

void TdfmEntrada::Volta()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao voltar formulário. "), [this] { volta(); });
}

void TdfmEntrada::volta()
{
    // Returns to the XML items only if the search came from there and items are still loaded;
    // otherwise to the entry data. The flag is tested before it is reset at the end.
    if (fItensXml && !fDm->TbItens_XML.isEmpty())
    {
        paineis->setCurrentWidget(pnItens_XML);
        // With no current row, -1 becomes 0 and the cursor lands on the first item.
        Grid_Prod_Vinculacao->setCurrentCell(qMax(0, Grid_Prod_Vinculacao->currentRow()), 4);
        Grid_Prod_Vinculacao->setFocus();
    }
    else
    {
        paineis->setCurrentWidget(pnlDados);
        PgProdutos->setCurrentIndex(0);
    }
    fItensXml = false;
}
