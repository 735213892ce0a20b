// unPesquisarProduto: product search of the counter sale.
#include "products/unPesquisarProduto.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "products/uProdutosUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

// Finds products for a sale and returns the chosen product, lot and location. PesquisarProduto
// sets up the dialog and shows it through this replaceable function, which by default runs it
// modally. Pesquisar fills the product grid, the current product decides which lots are loaded,
// and a choice needs both a product and a lot. fProdutos and fLotes hold the results behind the
// grids, and row numbers are shared between them, so result and grid must change together. Choices
// are appended to a list owned by the caller.
std::function<int(TdfmPesquisarProduto *)> TdfmPesquisarProduto::exibe = [](TdfmPesquisarProduto *d) {
    return d->exec();
};

namespace
{
// One row per searchable column: the column, its grid column and the value of parameter 30 that chooses it (empty
// when none does).
struct TColunaPesquisa
{
    // The field to search by, also used as the key when looking up an entry.
    TCampoPesquisaProduto campo;
    int coluna;
    const char *titulo;
    const char *parametro;
};
// The grid column numbers must agree with ColunaProduto and with the titles in montaGrades, since
// both the header click and the highlight of the searched column go through them.
constexpr TColunaPesquisa kColunas[] = {
    {TCampoPesquisaProduto::Codigo, 0, "Código", "Código"},
    {TCampoPesquisaProduto::Fabricante, 1, "C. Fábrica", "Fabricante"},
    {TCampoPesquisaProduto::Barras, 2, "C. Barras", "Barras"},
    {TCampoPesquisaProduto::Compatibilidade, 3, "C. Original", "Cód. Original"},
    {TCampoPesquisaProduto::Descricao, 4, "Produto", "Descrição"},
    {TCampoPesquisaProduto::Marca, 5, "Marca", ""},
    {TCampoPesquisaProduto::Unidade, 6, "UNI", ""},
};
// Expects each field to have an entry in the table. The assertion checks this in debug builds;
// elsewhere an unknown field falls back to the first entry, the product code.
const TColunaPesquisa &coluna(TCampoPesquisaProduto c)
{
    for (const auto &k : kColunas)
        if (k.campo == c)
            return k;
    Q_ASSERT(false);
    return kColunas[0];
}

// Product grid columns and the query fields they show; "Vlr. Unitário" shows the cash or the term price.
enum ColunaProduto
{
    // The order is the grid's column order and also the index into kCamposProduto. Columns from
    // cpValor on are treated as numbers, so a text column has to be placed before it.
    cpCodigo,
    cpFabricante,
    cpBarras,
    cpOriginal,
    cpProduto,
    cpMarca,
    cpUni,
    cpValor,
    cpEstoque,
    cpCompativel
};
// Indexed by ColunaProduto. The price entry is the term price; Pesquisar swaps in the cash price
// field when fPrecoVista is set.
const char *const kCamposProduto[] = {"pro_codigo",    "pro_codigo_fabricante", "pro_cean",  "pro_compatibilidade",
                                      "pro_descricao", "mar_descricao",         "uni_sigla", "lis_pro_preco_prazo",
                                      "saldo_fisico",  "saldo_compativel"};
// In the order of the lot grid's titles. The last one, index 9, is the only one carregaLotes
// formats as a number.
const char *const kCamposLote[] = {"emp_nome",           "loc_pro_nome_local",      "pro_lot_lote",
                                   "pro_lot_cfop",       "pro_lot_partida",         "pro_lot_validade",
                                   "pro_lot_fabricante", "pro_lot_data_fabricacao", "nfe_entrada",
                                   "saldo_fisico"};

QString texto(const QVariant &v, bool numero)
{
    if (numero)
        return TextoNumero(v.toDouble(), 2);
    return v.toString();
}

QString milhares(int n)
{
    // The locale is fixed so that the counter does not depend on the machine's settings: 1234
    // becomes "1.234".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

// Paints the selected row as the product grid asks: navy for an active product, light red for an inactive one.
class TPintaSelecao : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes only the palette and leaves the drawing to the base class, so text, alignment and
    // the backgrounds of unselected cells stay as the items define them.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option arrives as const, so the colours are changed on a copy that lasts for this
        // one cell.
        QStyleOptionViewItem o(option);
        if (o.state & QStyle::State_Selected)
        {
            // pinta stores this flag on each item, true for an inactive product. A cell without it
            // reads as false and gets the navy colour.
            const bool inativo = index.data(Qt::UserRole).toBool();
            o.palette.setColor(QPalette::Highlight, inativo ? QColor(255, 102, 102) : QColor(0, 0, 128));
            o.palette.setColor(QPalette::HighlightedText, Qt::white);
        }
        QStyledItemDelegate::paint(painter, o, index);
    }
};
} // namespace

QString TdfmPesquisarProduto::Titulo(TCampoPesquisaProduto c)
{
    return QString::fromUtf8(coluna(c).titulo);
}

// Translates the parameter's text into a field by exact comparison. Entries with an empty
// parameter text are skipped, otherwise an unset parameter would match Marca. "Barras" gives the
// bar code field, while "" or "barras" gives no value and leaves the default to the caller.
std::optional<TCampoPesquisaProduto> TdfmPesquisarProduto::CampoDoParametro(const QString &valor)
{
    for (const auto &k : kColunas)
        if (*k.parametro && valor == QString::fromUtf8(k.parametro))
            return k.campo;
    return std::nullopt;
}

// The list must not be null and has to outlive the dialog, which only keeps the pointer. The order
// of the steps matters: parameters are applied to widgets that already exist, and signals are
// connected last so that this initial setup triggers no search.
TdfmPesquisarProduto::TdfmPesquisarProduto(QWidget *owner, QVector<TProdutoEscolhido> *escolhidos)
    : QDialog(owner), fEscolhidos(escolhidos)
{
    Q_ASSERT(escolhidos);
    setObjectName(QStringLiteral("dfmPesquisarProduto"));
    setWindowTitle(QStringLiteral("Pesquisar Produto"));
    auto *layout = new QVBoxLayout(this);
    montaTopo(layout);
    montaGrades(layout);
    montaRodape(layout);
    resize(1100, 600);
    aplicaParametros();
    // Until this is set, Pesquisar returns at once.
    fPesquisaAtiva = true;
    ligaSinais();
}

void TdfmPesquisarProduto::montaTopo(QVBoxLayout *layout)
{
    auto *topo = new QHBoxLayout;
    lblCampo = new QLabel(QStringLiteral("Código:"), this);
    edPesquisa = new QLineEdit(this);
    btnCompativeis = new QPushButton(QStringLiteral("="), this);
    btnCompativeis->setToolTip(QStringLiteral("Pesquisa todos compatíveis com o produtos selecionado!"));
    btnCompativeis->setFixedWidth(32);
    chkSemEstoque = new QCheckBox(QStringLiteral("Permitir pesquisar produtos sem estoque"), this);
    topo->addWidget(lblCampo);
    topo->addWidget(edPesquisa, 1);
    topo->addWidget(btnCompativeis);
    topo->addWidget(chkSemEstoque);
    layout->addLayout(topo);
}

void TdfmPesquisarProduto::montaGrades(QVBoxLayout *layout)
{
    grdProdutos = NovaGrade(this, {QStringLiteral("Código"), QStringLiteral("C. Fábrica"), QStringLiteral("C. Barras"),
                                   QStringLiteral("C. Original"), QStringLiteral("Produto"), QStringLiteral("Marca"),
                                   QStringLiteral("UNI"), QStringLiteral("Vlr. Unitário"), QStringLiteral("Estoque"),
                                   QStringLiteral("=")});
    grdProdutos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The description takes the width left over by the columns that fit their contents.
    grdProdutos->horizontalHeader()->setSectionResizeMode(cpProduto, QHeaderView::Stretch);
    // Alternating colours would show through the cells that pinta leaves without a background.
    grdProdutos->setAlternatingRowColors(false);
    // The view does not take ownership of a delegate, so the grid is given as its parent to have
    // it destroyed along with it.
    grdProdutos->setItemDelegate(new TPintaSelecao(grdProdutos));
    layout->addWidget(grdProdutos, 3);
    grdLotes = NovaGrade(this, {QStringLiteral("Empresa"), QStringLiteral("Local"), QStringLiteral("Lote"),
                                QStringLiteral("CFOP"), QStringLiteral("Partida"), QStringLiteral("Validade"),
                                QStringLiteral("Fabricante"), QStringLiteral("Fabricação"),
                                QStringLiteral("Nfe Entrada"), QStringLiteral("Estoque")});
    layout->addWidget(grdLotes, 1);
}

void TdfmPesquisarProduto::montaRodape(QVBoxLayout *layout)
{
    auto *rodape = new QHBoxLayout;
    lblRegistro = new QLabel(QStringLiteral("Registro 0 de 0"), this);
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    rodape->addWidget(lblRegistro);
    rodape->addStretch();
    rodape->addWidget(btnSelecionar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
}

void TdfmPesquisarProduto::aplicaParametros()
{
    // An empty or unknown parameter text falls back to searching by product code.
    setCampoPesquisa(
        CampoDoParametro(ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_ORDENACAO_INICIAL_NA_PESQUISA_DE_PRODUTO, 0).trimmed())
            .value_or(TCampoPesquisaProduto::Codigo));
    // These three have always been on only for the text "True" exactly.
    const auto exatamenteTrue = [](int parametro) {
        return ParametroTexto(parametro, 0).trimmed() == QLatin1String("True");
    };
    grdProdutos->setColumnHidden(
        cpBarras, !exatamenteTrue(PAR_VENDAS_VENDA_RAPIDA_COLUNA_CODIGO_BARRAS_VISIVEL_NA_TELA_BUSCA_PRODUTO));
    grdProdutos->setColumnHidden(
        cpOriginal, !exatamenteTrue(PAR_VENDAS_VENDA_RAPIDA_COLUNA_CODIGO_ORIGINAL_VISIVEL_NA_TELA_BUSCA_PRODUTO));
    chkSemEstoque->setChecked(exatamenteTrue(PAR_VENDAS_VENDA_RAPIDA_PRODUTO_COM_LOTE_VAZIO));
}

void TdfmPesquisarProduto::ligaSinais()
{
    // All three widgets share one filter, which lets Enter, Down and F3 act differently depending
    // on where the focus is.
    edPesquisa->installEventFilter(this);
    grdProdutos->installEventFilter(this);
    grdLotes->installEventFilter(this);
    // textEdited is emitted for typing but not for setText, so rewriting the text in capitals does
    // not call this again.
    connect(edPesquisa, &QLineEdit::textEdited, this, [this](const QString &t) { edPesquisa->setText(t.toUpper()); });
    connect(btnCompativeis, &QPushButton::clicked, this, &TdfmPesquisarProduto::Compativeis);
    connect(chkSemEstoque, &QCheckBox::toggled, this, &TdfmPesquisarProduto::Pesquisar);
    connect(btnSelecionar, &QPushButton::clicked, this, &TdfmPesquisarProduto::Selecionar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Moving sideways within a row keeps the product, so the lots are queried again only when the
    // row changes.
    connect(grdProdutos, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha != anterior)
            carregaLotes();
        atualizaContador();
    });
    // Clicking a title searches by that column. Price, stock and "=" have no entry in kColunas, so
    // a click on them does nothing.
    connect(grdProdutos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        for (const auto &k : kColunas)
            if (k.coluna == secao)
            {
                setCampoPesquisa(k.campo);
                Pesquisar();
            }
    });
}

// Converts to capitals here because setText does not emit textEdited, the signal that does it for
// typed text.
void TdfmPesquisarProduto::setTextoPesquisa(const QString &texto)
{
    edPesquisa->setText(texto.toUpper());
}

// Changes the field, its label and the highlighted column without running a query; callers that
// want new results call Pesquisar afterwards.
void TdfmPesquisarProduto::setCampoPesquisa(TCampoPesquisaProduto c)
{
    fCampo = c;
    lblCampo->setText(Titulo(c) + QLatin1Char(':'));
    pinta();
}

void TdfmPesquisarProduto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    lblRegistro->clear();
    // A remembered search that is not empty replaces the text set before the dialog was shown. It
    // is only put in the box; the search waits for the user.
    if (ultimaPesquisa && !ultimaPesquisa->isEmpty())
        setTextoPesquisa(*ultimaPesquisa);
    edPesquisa->setFocus();
}

// Gives the current product row, or -1. The check against fProdutos matters because Pesquisar
// empties the result while the grid still holds its old rows.
int TdfmPesquisarProduto::linhaProduto() const
{
    const int l = grdProdutos->currentRow();
    return l >= 0 && l < fProdutos.rows.size() ? l : -1;
}

// Without a current product this gives a null QVariant, which callers read as 0, false or an empty
// text.
QVariant TdfmPesquisarProduto::produto(const QString &campo) const
{
    const int l = linhaProduto();
    return l < 0 ? QVariant() : fProdutos.value(l, campo);
}

// Collects the filter from the widgets and parameters, runs the query, refills the grid and
// selects the first product. Parameters are read on each search, so a changed setting takes effect
// at the next one.
void TdfmPesquisarProduto::Pesquisar()
{
    if (!fPesquisaAtiva)
        return;
    lblRegistro->clear();
    // Both results are emptied before the query, so a failure ends with no products and no lots
    // rather than with those of the previous search.
    fProdutos = {};
    fLotes = {};
    grdLotes->setRowCount(0);
    // The price column follows parameter 95 of the sale's company, which the caller may set only after opening.
    const QString preco = ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_PRECO_PADRAO_NA_TELA_DA_VENDA_EMP,
                                         escopo > 0 ? escopo : DM->getEmpresa())
                              .trimmed();
    // Only an empty parameter or "Prazo" selects the term price; any other text selects the cash
    // price.
    fPrecoVista = !preco.isEmpty() && preco != QLatin1String("Prazo");
    TFiltroPesquisaProduto f;
    f.texto = edPesquisa->text().trimmed();
    f.campo = fCampo;
    // All fields are searched unless the parameter says exactly "Campo ordenado", so an unset
    // parameter also means all fields.
    f.todosOsCampos =
        ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_TIPO_DA_PESQUISA_DO_PRODUTO, 0) != QLatin1String("Campo ordenado");
    f.semEstoque = chkSemEstoque->isChecked();
    f.somenteAtivos = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_OCULTAR_PRODUTOS_DESATIVADO_NA_TELA_DE_VENDA, 0);
    f.saldoCompativel = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_SALDO_COMPATIBILIDADE_NA_PESQUISA_DO_PRODUTO, 0);
    f.escopo = escopo;
    f.lancados = produtosLancados;
    try
    {
        fProdutos = ConsultaProdutosPesquisa(f);
    }
    catch (const std::exception &e)
    {
        // Does not return: the code below then runs with an empty result, clears the grid and sets
        // the counter to "Registro 0 de 0".
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
    }
    // Silences the grid until the method ends. Otherwise clearing it and selecting a row would
    // fire currentCellChanged and load lots while the grid is half filled; the explicit calls at
    // the end do that work once.
    const QSignalBlocker bloqueio(grdProdutos);
    grdProdutos->setRowCount(0);
    grdProdutos->setRowCount(fProdutos.rows.size());
    for (int l = 0; l < fProdutos.rows.size(); ++l)
        for (int c = 0; c <= cpCompativel; ++c)
        {
            QString campo = QString::fromLatin1(kCamposProduto[c]);
            if (c == cpValor && fPrecoVista)
                campo = QStringLiteral("lis_pro_preco");
            auto *item = new QTableWidgetItem(texto(fProdutos.value(l, campo), c >= cpValor));
            if (c >= cpValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdProdutos->setItem(l, c, item);
        }
    // Comes after the items are created, as it sets colours and the inactive flag on them.
    pinta();
    if (!fProdutos.isEmpty())
        grdProdutos->setCurrentCell(0, cpProduto);
    carregaLotes();
    atualizaContador();
}

// Colours each cell by the first rule that applies: inactive product, product already in the sale,
// searched column. An inactive product that is also in the sale is therefore light red, not green.
void TdfmPesquisarProduto::pinta()
{
    const int colBusca = coluna(fCampo).coluna;
    // Bounded by both the grid and the result, so it is harmless before the first search, when
    // setCampoPesquisa already calls it.
    for (int l = 0; l < grdProdutos->rowCount() && l < fProdutos.rows.size(); ++l)
    {
        const bool ativo = fProdutos.value(l, QStringLiteral("pro_ativo")).toBool();
        const bool lancado = fProdutos.value(l, QStringLiteral("produtolancado")).toBool();
        for (int c = 0; c < grdProdutos->columnCount(); ++c)
        {
            QTableWidgetItem *item = grdProdutos->item(l, c);
            if (!item)
                continue;
            // An empty brush is still written to the cell, which removes the highlight from the
            // column searched before.
            QBrush fundo;
            if (!ativo)
                fundo = QColor(255, 204, 204);
            else if (lancado)
                fundo = QColor(144, 238, 144);
            else if (c == colBusca)
                fundo = QColor(255, 250, 205);
            item->setBackground(fundo);
            // Read back by TPintaSelecao to choose the colour of the selected row.
            item->setData(Qt::UserRole, !ativo);
        }
    }
}

// Reloads the lots of the current product. With no product, or an id of 0, the lot grid stays
// empty, and an empty lot list prevents the product from being chosen.
void TdfmPesquisarProduto::carregaLotes()
{
    fLotes = {};
    grdLotes->setRowCount(0);
    const int id = produto(QStringLiteral("id")).toInt();
    if (id <= 0)
        return;
    try
    {
        fLotes = ConsultaLotesPesquisa(id, escopo, chkSemEstoque->isChecked());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
        return;
    }
    grdLotes->setRowCount(fLotes.rows.size());
    for (int l = 0; l < fLotes.rows.size(); ++l)
        for (int c = 0; c < 10; ++c)
        {
            auto *item = new QTableWidgetItem(texto(fLotes.value(l, QString::fromLatin1(kCamposLote[c])), c == 9));
            if (c == 9)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdLotes->setItem(l, c, item);
        }
    // Selects the first lot right away, so that Selecionar has a current lot without the user
    // entering the lot grid.
    if (!fLotes.isEmpty())
        grdLotes->setCurrentCell(0, 0);
}

void TdfmPesquisarProduto::atualizaContador()
{
    const int n = fProdutos.rows.size();
    const int l = linhaProduto();
    // Rows count from 0 but the text counts from 1: the first of 1234 products reads "Registro 1
    // de 1.234". Without a current row the position is 0.
    lblRegistro->setText(QStringLiteral("Registro ") + milhares(l < 0 ? 0 : l + 1) + QStringLiteral(" de ") +
                         milhares(n));
}

void TdfmPesquisarProduto::Compativeis()
{
    // Read first, because Pesquisar discards the result it comes from.
    const QString codigo = produto(QStringLiteral("pro_compatibilidade")).toString();
    setCampoPesquisa(TCampoPesquisaProduto::Compatibilidade);
    // Must follow setCampoPesquisa, which writes its own label.
    lblCampo->setText(QStringLiteral("Compatíveis:"));
    setTextoPesquisa(codigo);
    Pesquisar();
}

// Records the choice, hands the search text back if the caller supplied a place for it, and closes
// with acceptance.
void TdfmPesquisarProduto::fecha(const TProdutoEscolhido &e)
{
    fEscolhidos->append(e);
    if (ultimaPesquisa)
        *ultimaPesquisa = edPesquisa->text();
    accept();
}

// Enter on a product. With no lots nothing happens, with one lot the product is chosen at once,
// and with two or more the focus moves to the lot grid, where EscolheLote finishes the choice.
void TdfmPesquisarProduto::EscolheProduto(bool ficaAberta)
{
    if (linhaProduto() < 0 || fLotes.isEmpty())
        return;
    if (fLotes.rows.size() >= 2)
    {
        grdLotes->setFocus();
        return;
    }
    // The values go by position: product id, lot id, location id, product code and stock. The
    // stock is the product's, not the lot's.
    TProdutoEscolhido e{produto(QStringLiteral("id")).toInt(), fLotes.value(0, QStringLiteral("id")).toInt(),
                        fLotes.value(0, QStringLiteral("id_local")).toInt(),
                        produto(QStringLiteral("pro_codigo")).toString(),
                        produto(QStringLiteral("saldo_fisico")).toDouble()};
    // Staying open lets several products be gathered in the same list before the dialog closes.
    if (ficaAberta)
        fEscolhidos->append(e);
    else
        fecha(e);
}

// Enter on a lot. It ends the dialog with that lot, or leaves the work to Selecionar when
// incluiProduto is off, since that path also fills the returned lot and location.
void TdfmPesquisarProduto::EscolheLote()
{
    const int l = grdLotes->currentRow();
    if (linhaProduto() < 0 || l < 0 || l >= fLotes.rows.size())
        return;
    if (!incluiProduto)
    {
        Selecionar();
        return;
    }
    fecha({produto(QStringLiteral("id")).toInt(), fLotes.value(l, QStringLiteral("id")).toInt(),
           fLotes.value(l, QStringLiteral("id_local")).toInt(), produto(QStringLiteral("pro_codigo")).toString(),
           produto(QStringLiteral("saldo_fisico")).toDouble()});
}

void TdfmPesquisarProduto::Selecionar()
{
    const int l = grdLotes->currentRow();
    // Needs a current product and a current lot that exists in the result; otherwise the dialog
    // stays open unchanged.
    if (linhaProduto() < 0 || l < 0 || l >= fLotes.rows.size())
        return;
    const int lote = fLotes.value(l, QStringLiteral("id")).toInt();
    const int local = fLotes.value(l, QStringLiteral("id_local")).toInt();
    // With incluiProduto off, the lot and location are also left in public fields of the dialog,
    // and the product's active state is not examined.
    if (!incluiProduto)
    {
        loteRetornado = lote;
        localRetornado = local;
        fEscolhidos->append({produto(QStringLiteral("id")).toInt(), lote, local,
                             produto(QStringLiteral("pro_codigo")).toString(),
                             produto(QStringLiteral("saldo_fisico")).toDouble()});
        accept();
        return;
    }
    if (!produto(QStringLiteral("pro_ativo")).toBool())
    {
        Mensagem(QStringLiteral("Atenção...Produto Desativado! Consulte cadastro de produto."), MsgInformation);
        // An inactive product is refused and the dialog stays open for another choice.
        return;
    }
    fecha({produto(QStringLiteral("id")).toInt(), lote, local, produto(QStringLiteral("pro_codigo")).toString(),
           produto(QStringLiteral("saldo_fisico")).toDouble()});
}

// Returning true consumes the key. For Enter this matters: a key left unhandled would reach
// QDialog, which may click its default button.
bool TdfmPesquisarProduto::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_F3)
    {
        edPesquisa->setFocus();
        return true;
    }
    if (o == edPesquisa && enter)
    {
        Pesquisar();
        // The focus moves to the grid only if something was found, so after an empty search the
        // user can go on typing.
        if (!fProdutos.isEmpty())
            grdProdutos->setFocus();
        return true;
    }
    if (o == edPesquisa && k->key() == Qt::Key_Down && !fProdutos.isEmpty())
    {
        grdProdutos->setFocus();
        // Goes one row down but never past the last: from row 0 of 5 to row 1, with a single
        // product to row 0. With no current row, -1 + 1 also gives row 0.
        grdProdutos->setCurrentCell(qMin(linhaProduto() + 1, int(fProdutos.rows.size()) - 1), cpProduto);
        return true;
    }
    if (o == grdProdutos && enter)
    {
        // Ctrl+Enter adds the product and keeps the dialog open; Enter alone closes it.
        EscolheProduto(k->modifiers() & Qt::ControlModifier);
        return true;
    }
    if (o == grdLotes && enter)
    {
        EscolheLote();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

QVector<TProdutoEscolhido> PesquisarProduto(QWidget *parent, TPesquisaProdutoVenda &pesquisa)
{
    QVector<TProdutoEscolhido> escolhidos;
    // Declared after the list it points to, so the dialog is destroyed first and its pointer stays
    // valid throughout.
    TdfmPesquisarProduto d(parent, &escolhidos);
    d.escopo = pesquisa.escopo;
    d.produtosLancados = pesquisa.produtosLancados;
    d.incluiProduto = pesquisa.incluiProduto;
    // Points into the caller's structure, so the text written by fecha is there for the next
    // search.
    d.ultimaPesquisa = &pesquisa.ultimaPesquisa;
    // Applied after construction, so the caller's field overrides the one taken from the
    // parameters.
    if (pesquisa.campo)
        d.setCampoPesquisa(*pesquisa.campo);
    if (!pesquisa.texto.isEmpty())
        d.setTextoPesquisa(pesquisa.texto);
    // Choices count only when the dialog was accepted; closed in another way, it gives an empty
    // list.
    if (TdfmPesquisarProduto::exibe(&d) != QDialog::Accepted)
        return {};
    return escolhidos;
}
