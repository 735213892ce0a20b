// unAutorizacaoVenda: the sales authorisation window.
#include "sales/unAutorizacaoVenda.h"

#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "sales/uItensSalvos.h"
#include "sales/unMovimentoLote.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace
{
QTableWidget *Grade(const QStringList &colunas, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(colunas.size()), pai);
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setAlternatingRowColors(true);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setVisible(false);
    return g;
}

QString Numero(double v, int decimais)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimais);
}

// Fills one row that must already exist, so set the row count first. Columns from
// `primeiraNumerica` on are aligned right; an index past the last column leaves them all at the
// left. The grid owns the items and deletes those it replaces.
void Celulas(QTableWidget *g, int linha, const QStringList &textos, int primeiraNumerica)
{
    for (int c = 0; c < textos.size(); ++c)
    {
        auto *it = new QTableWidgetItem(textos[c]);
        if (c >= primeiraNumerica)
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(linha, c, it);
    }
}
} // namespace

// Builds both pages, connects the signals and only then loads the list. The window deletes itself
// on closing, so it must be created with new, and no pointer to it may be used afterwards.
TdfmAutorizacaoVenda::TdfmAutorizacaoVenda(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAutorizacaoVenda"));
    setWindowTitle(QStringLiteral("..: Autorização de Vendas :.."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    pcPrincipal = new QTabWidget(this);
    raiz->addWidget(pcPrincipal);

    // Created without a parent: addTab hands the page to the tab widget, which then owns it.
    auto *pgLista = new QWidget;
    auto *vl = new QVBoxLayout(pgLista);
    auto *filtro = new QHBoxLayout;
    chkDataHora = new QCheckBox(QStringLiteral("Data Hora a partir de"), pgLista);
    chkDataHora->setChecked(true);
    edDataHora = new QDateEdit(SERVIDOR_DATA(), pgLista);
    edDataHora->setCalendarPopup(true);
    edDataHora->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtro->addWidget(chkDataHora);
    filtro->addWidget(edDataHora);
    filtro->addStretch();
    vl->addLayout(filtro);
    grdListaVendas = Grade({QStringLiteral("Código"), QStringLiteral("Tela"), QStringLiteral("Vendedor"),
                            QStringLiteral("Nome do Arquivo"), QStringLiteral("Data Hora")},
                           pgLista);
    grdListaVendas->setColumnWidth(1, 180);
    grdListaVendas->setColumnWidth(2, 220);
    grdListaVendas->setColumnWidth(3, 320);
    vl->addWidget(grdListaVendas, 1);
    pcPrincipal->addTab(pgLista, QStringLiteral("Lista de Vendas"));

    auto *pgProdutos = new QWidget;
    auto *vp = new QVBoxLayout(pgProdutos);
    grdProdutos =
        Grade({QStringLiteral("Cod. Produto"), QStringLiteral("Descrição do produto"), QStringLiteral("Unidade"),
               QStringLiteral("Lote"), QStringLiteral("Quantidade"), QStringLiteral("Valor unitário"),
               QStringLiteral("Custo Médio"), QStringLiteral("Desc.R$"), QStringLiteral("Desc.%"),
               QStringLiteral("Valor total"), QStringLiteral("Lucro"), QStringLiteral("Margem de Lucro (%)")},
              pgProdutos);
    // Eleven widths for twelve columns: the last one, the margin, is stretched by Grade to fill
    // the grid.
    const int larguras[] = {90, 280, 60, 60, 80, 90, 90, 80, 70, 90, 90};
    for (int c = 0; c < int(std::size(larguras)); ++c)
        grdProdutos->setColumnWidth(c, larguras[c]);
    vp->addWidget(grdProdutos, 1);
    auto *rodape = new QHBoxLayout;
    lblTotal = new QLabel(pgProdutos);
    lblLucro = new QLabel(pgProdutos);
    lblDesconto = new QLabel(pgProdutos);
    lblMargemTotal = new QLabel(pgProdutos);
    QFont negrito = lblMargemTotal->font();
    negrito.setBold(true);
    for (QLabel *l : {lblTotal, lblLucro, lblDesconto, lblMargemTotal})
        l->setFont(negrito);
    btnVoltar = new QPushButton(QStringLiteral("Voltar"), pgProdutos);
    rodape->addWidget(btnVoltar);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Desc.R$"), pgProdutos));
    rodape->addWidget(lblDesconto);
    rodape->addWidget(new QLabel(QStringLiteral("Valor total"), pgProdutos));
    rodape->addWidget(lblTotal);
    rodape->addWidget(new QLabel(QStringLiteral("Lucro"), pgProdutos));
    rodape->addWidget(lblLucro);
    rodape->addWidget(new QLabel(QStringLiteral("Porcentagem de Lucro Total:"), pgProdutos));
    rodape->addWidget(lblMargemTotal);
    vp->addLayout(rodape);
    pcPrincipal->addTab(pgProdutos, QStringLiteral("Produtos"));

    // Connected after the check box and the date have their first values, so setting these does
    // not load the list; the call at the end does it once.
    connect(chkDataHora, &QCheckBox::toggled, this, &TdfmAutorizacaoVenda::AbreLista);
    connect(edDataHora, &QDateEdit::dateChanged, this, &TdfmAutorizacaoVenda::AbreLista);
    connect(grdListaVendas, &QTableWidget::cellDoubleClicked, this,
            [this](int linha) { grdListaVendasDBTableView1DblClick(linha); });
    connect(btnVoltar, &QPushButton::clicked, this, &TdfmAutorizacaoVenda::btnVoltarClick);
    AbreLista();
}

// Runs at opening and at each change of the filter. It replaces `listas` and the grid together,
// since a row's number is also its index in `listas`; sorting the grid by itself would make a
// double click open another sale.
void TdfmAutorizacaoVenda::AbreLista()
{
    // With the box unchecked, a null date goes in place of the starting date.
    listas = ListasSalvas(chkDataHora->isChecked() ? edDataHora->date() : QDate());
    grdListaVendas->setRowCount(int(listas.size()));
    for (int k = 0; k < listas.size(); ++k)
    {
        const TListaSalva &l = listas[k];
        Celulas(grdListaVendas, k,
                {QString::number(l.id), l.arq_nome_tela, l.arq_nome_componente, l.arq_nome,
                 l.arq_data_hora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                99);
    }
}

// Loads the items of the chosen sale, fills the products grid, adds up the footer and shows the
// second page. It only displays: nothing here changes or saves the sale.
void TdfmAutorizacaoVenda::grdListaVendasDBTableView1DblClick(int linha)
{
    if (linha < 0 || linha >= listas.size())
        return;
    try
    {
        // The assignment happens only once the load has returned. When it throws, `itens` and the
        // products grid keep the previous sale, the message is shown and the user stays on the
        // list.
        itens = CarregaItensVenda(listas[linha].id);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return;
    }
    grdProdutos->setRowCount(int(itens.size()));
    Currency total, lucro, desconto;
    // The footer sums the same rows that the grid shows, with the discount and total stored in
    // each item; only the profit and the margin are calculated here, by LucroItem and MargemItem.
    for (int k = 0; k < itens.size(); ++k)
    {
        const TItemVenda &i = itens[k];
        Celulas(grdProdutos, k,
                {i.pro_codigo, i.pro_descricao, i.uni_sigla, QString::number(i.id_lote), Numero(i.quantidade, 3),
                 FormataUnitario(i.valor_unitario), QString::fromStdString(i.custo_produto.toText(4, ',', '.')),
                 FormataValor(i.desconto), Numero(i.desconto_porc, 2), FormataValor(i.valor_total),
                 FormataValor(LucroItem(i)), Numero(MargemItem(i), 2)},
                3);
        total += i.valor_total;
        lucro += LucroItem(i);
        desconto += i.desconto;
    }
    lblTotal->setText(FormataValor(total));
    lblLucro->setText(FormataValor(lucro));
    lblDesconto->setText(FormataValor(desconto));
    // The overall margin is taken from all the items together, because the percentages of single
    // rows cannot be added up.
    lblMargemTotal->setText(Numero(MargemTotal(itens), 2));
    // The page is turned last, when the grid and the footer already belong to the chosen sale.
    pcPrincipal->setCurrentIndex(1);
}

// Only turns the page: the loaded items stay in memory and in the grid until another sale is
// opened.
void TdfmAutorizacaoVenda::btnVoltarClick()
{
    pcPrincipal->setCurrentIndex(0);
}

void TdfmAutorizacaoVenda::keyPressEvent(QKeyEvent *e)
{
    // F3 does the same as the Voltar button, and on the list page it changes nothing. The key
    // arrives here when the focused control has not used it; other keys go on to QWidget.
    if (e->key() == Qt::Key_F3)
    {
        btnVoltarClick();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Registers how to create each window under its class name, without creating any: the list of
// sales is first read when the creating function runs. Call it before either window is asked for
// by name, and keep the names equal to those the callers use.
void RegistraJanelasConsultasVenda()
{
    RegistraJanela(QStringLiteral("TdfmAutorizacaoVenda"),
                   [](QWidget *parent) { return new TdfmAutorizacaoVenda(parent); });
    RegistraJanela(QStringLiteral("TdfmMovimentoLote"), [](QWidget *parent) { return new TdfmMovimentoLote(parent); });
}
