// unComanda: table-order window.
#include "sales/unComanda.h"

#include "base/Currency.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "people/uPessoasUi.h"
#include "products/uProdutosUi.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Shows the open table orders as panels on one page and adds or removes items of the chosen order
// on the other. Opening the window has TComanda generate the orders of the tables, then ShowMesas
// loads fMesas and draws a panel per entry. fAtual, the document id of the chosen order, links the
// pages: escolheMesa sets it, ShowItens and ShowTotais read it. fProduto and fAtendente hold the
// ids found for the typed codes, with 0 for none, until adicionaItem uses them. Database errors
// arrive as exceptions, and the handlers call ConectaAux before they show the message.
constexpr int kColunasPaineis = 4;
// Both the least number of rows laid out and the number that fills the visible area, so it sets
// the height of a panel.
constexpr int kLinhasPaineis = 4;
// Shared by the first display and limpaProduto, so the label returns to its opening text.
const QString kSemProduto = QStringLiteral("DESCRIÇÃO DO PRODUTO");
// No window registers the tables: a new installation has none until they are written into its database.
const QString kComoMesas = QStringLiteral(
    "As mesas não são cadastradas nas janelas do programa: o suporte as grava no banco de dados (tabela \"mesa\": "
    "código, código de barras e descrição de cada mesa), e cada mesa gravada recebe sua comanda quando a janela "
    "\"Comanda de Mesa\" é aberta.");

// "caption [ n ]", as the counts read.
QString Contagem(const QString &rotulo, int n)
{
    return QStringLiteral("%1 [ %2 ]").arg(rotulo).arg(n);
}

QLabel *Total(QFormLayout *f, const QString &rotulo, QWidget *pai)
{
    auto *l = new QLabel(QStringLiteral("0,00"), pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->addRow(rotulo, l);
    return l;
}
} // namespace

TdfmComanda::TdfmComanda(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmComanda"));
    setWindowTitle(QStringLiteral("..:: Comanda de Mesa ::.."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    pcComanda = new QTabWidget(this);
    // Both pages are built before the tabs, because code that runs on a page change touches
    // widgets of either one.
    tsMesas = montaMesas();
    tsDetalhes = montaDetalhes();
    pcComanda->addTab(tsMesas, QStringLiteral("Mesas (F2)"));
    pcComanda->addTab(tsDetalhes, QStringLiteral("Detalhes (F3)"));
    v->addWidget(pcComanda, 1);
    auto *totais = new QHBoxLayout;
    auto *f = new QFormLayout;
    lblTotalBruto = Total(f, QStringLiteral("Total Bruto R$"), this);
    lblTotRecebido = Total(f, QStringLiteral("Tot. Recebido R$"), this);
    auto *f2 = new QFormLayout;
    lblTotalDesc = Total(f2, QStringLiteral("Total Desc. R$"), this);
    lblTotal = Total(f2, QStringLiteral("Total Receber R$"), this);
    totais->addLayout(f);
    totais->addLayout(f2);
    totais->addStretch();
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    totais->addWidget(btnFechar, 0, Qt::AlignBottom);
    v->addLayout(totais);

    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &TdfmComanda::GoToMesas);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &TdfmComanda::GoToDetalhes);
    // The spin box would handle Enter itself; the filter lets eventFilter add the item first.
    edQuantidade->installEventFilter(this);
    // Connected after the tabs are added and the total labels exist. Adding the first tab already
    // emits currentChanged, and an earlier connection would run pcChange on a half-built window.
    connect(pcComanda, &QTabWidget::currentChanged, this, &TdfmComanda::pcChange);
    // The focused control in light orange, except the grids, the pages and the boxes to tick.
    RealcaFoco(this, [this](QWidget *w) {
        return qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QTabWidget *>(w) ||
               qobject_cast<QTabBar *>(w) || qobject_cast<QAbstractScrollArea *>(w) || w == grdItens;
    });
    {
        // The inner block ends the life of the waiting notice before the tables are loaded and
        // drawn.
        TAguarde aguarde(this, QStringLiteral("Aguarde... Sincronizando Mesas..."));
        try
        {
            // A failure here does not stop the window: after the message it goes on to list the
            // orders that can be read.
            TComanda::Mesa_Gerar();
        }
        catch (const std::exception &e)
        {
            ConectaAux();
            Mensagem(TextoErro(e), MsgInformation);
        }
    }
    GoToMesas();
    // The tables page is already current at this point, so GoToMesas emits no page change and the
    // list has to be loaded explicitly.
    ShowMesas();
}

QWidget *TdfmComanda::montaMesas()
{
    auto *pagina = new QWidget(this);
    auto *v = new QVBoxLayout(pagina);
    auto *cab = new QHBoxLayout;
    lblMesas = new QLabel(QStringLiteral("Mesas [  ]"), pagina);
    lblMesasLivre = new QLabel(QStringLiteral("Mesas Livre [  ]"), pagina);
    lblMesasOcupada = new QLabel(QStringLiteral("Mesas Ocupada [  ]"), pagina);
    btnAtualizar = new QPushButton(QStringLiteral("A&tualizar"), pagina);
    for (QLabel *l : {lblMesas, lblMesasLivre, lblMesasOcupada})
        cab->addWidget(l);
    cab->addStretch();
    cab->addWidget(btnAtualizar);
    v->addLayout(cab);
    sbMesas = new QScrollArea(pagina);
    // Lets the content widget follow the size of the viewport; the minimum height set in ShowMesas
    // then decides when scrolling starts.
    sbMesas->setWidgetResizable(true);
    auto *conteudo = new QWidget(sbMesas);
    grdPaineis = new QGridLayout(conteudo);
    sbMesas->setWidget(conteudo);
    lblSemMesas = new QLabel(QStringLiteral("Nenhuma mesa cadastrada.\n") + kComoMesas, pagina);
    lblSemMesas->setObjectName(QStringLiteral("lblSemMesas"));
    lblSemMesas->setWordWrap(true);
    lblSemMesas->hide();
    v->addWidget(lblSemMesas);
    v->addWidget(sbMesas, 1);
    connect(btnAtualizar, &QPushButton::clicked, this, &TdfmComanda::ShowMesas);
    return pagina;
}

QWidget *TdfmComanda::montaDetalhes()
{
    auto *pagina = new QWidget(this);
    auto *v = new QVBoxLayout(pagina);
    // The three codes move on with Enter; the quantity's Enter adds the item.
    auto *campos = new QWidget(pagina);
    auto *f = new QGridLayout(campos);
    f->setContentsMargins(0, 0, 0, 0);
    edMesa = new QLineEdit(campos);
    edAtendente = new QLineEdit(campos);
    SomenteDigitos(edAtendente);
    // Called while edProduto does not exist yet. That field has its own Enter handling, connected
    // below, which goes to the quantity and skips the buttons.
    EnterComoTab(campos);
    // The product's Enter looks it up and hands the focus to the quantity.
    edProduto = new QLineEdit(campos);
    btnProduto = new QPushButton(QStringLiteral("..."), campos);
    btnAtendente = new QPushButton(QStringLiteral("..."), campos);
    // Tab passes over the two search buttons, and a click on one leaves the focus in the field.
    for (QPushButton *b : {btnProduto, btnAtendente})
        b->setFocusPolicy(Qt::NoFocus);
    lblProduto = new QLabel(kSemProduto, campos);
    lblAtendente = new QLabel(QStringLiteral("Nome do Atendente"), campos);
    f->addWidget(new QLabel(QStringLiteral("Mesa"), campos), 0, 0);
    f->addWidget(edMesa, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Atendente"), campos), 1, 0);
    f->addWidget(edAtendente, 1, 1);
    f->addWidget(btnAtendente, 1, 2);
    f->addWidget(lblAtendente, 1, 3);
    f->addWidget(new QLabel(QStringLiteral("Produto"), campos), 2, 0);
    f->addWidget(edProduto, 2, 1);
    f->addWidget(btnProduto, 2, 2);
    f->addWidget(lblProduto, 2, 3);
    f->setColumnStretch(3, 1);
    v->addWidget(campos);
    auto *linha = new QHBoxLayout;
    edQuantidade = new QSpinBox(pagina);
    // The range rules out zero and negative quantities before any handler sees them.
    edQuantidade->setRange(1, 9999);
    btnAdicionar = new QPushButton(QStringLiteral("&Adicionar"), pagina);
    btnRemover = new QPushButton(QStringLiteral("&Remover"), pagina);
    linha->addWidget(new QLabel(QStringLiteral("Quantidade"), pagina));
    linha->addWidget(edQuantidade);
    linha->addWidget(btnAdicionar);
    linha->addWidget(btnRemover);
    linha->addStretch();
    v->addLayout(linha);
    grdItens = new QTableWidget(0, 5, pagina);
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                         QStringLiteral("Quantidade"), QStringLiteral("Total"),
                                         QStringLiteral("Atendente")});
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdItens, 1);

    // The closing of the order, laid out only.
    auto *fecha = new QGridLayout;
    // Puts the caption in column c and its field in c + 1, so the calls use columns 0, 2 and 4. A
    // call with an odd column would cover a neighbouring field.
    const auto campo = [&](const QString &rotulo, int l, int c) {
        auto *e = new QLineEdit(pagina);
        e->setEnabled(false);
        fecha->addWidget(new QLabel(rotulo, pagina), l, c);
        fecha->addWidget(e, l, c + 1);
        return e;
    };
    edDesconto = campo(QStringLiteral("Desconto R$"), 0, 0);
    edPorcentagem = campo(QStringLiteral("Desconto %"), 0, 2);
    edAReceber = campo(QStringLiteral("A Receber R$"), 0, 4);
    edRecebido = campo(QStringLiteral("Recebido R$"), 1, 0);
    edTroco = campo(QStringLiteral("Troco R$"), 1, 2);
    cbFormaPagamento = new QComboBox(pagina);
    cbFormaPagamento->setEnabled(false);
    fecha->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), pagina), 1, 4);
    fecha->addWidget(cbFormaPagamento, 1, 5);
    edComprador = campo(QStringLiteral("Comprador"), 2, 0);
    edObservacao = campo(QStringLiteral("Observação"), 2, 2);
    v->addLayout(fecha);
    auto *botoes = new QHBoxLayout;
    btnPagar = new QPushButton(QStringLiteral("(F10) Pagar / Fechar Mesa"), pagina);
    btnImpComprovante = new QPushButton(QStringLiteral("(F5) Imp. Comprovante"), pagina);
    btnVendaDetalhada = new QPushButton(QStringLiteral("F12 - Venda Detalhada"), pagina);
    btnBaixaParcial = new QPushButton(QStringLiteral("F8 - Baixa Parcial"), pagina);
    btnDadosCliente = new QPushButton(QStringLiteral("Dados do Clien&te"), pagina);
    for (QPushButton *b : {btnPagar, btnImpComprovante, btnVendaDetalhada, btnBaixaParcial, btnDadosCliente})
    {
        b->setEnabled(false);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);

    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmComanda::btnAdicionarClick);
    connect(btnRemover, &QPushButton::clicked, this, &TdfmComanda::btnRemoverClick);
    connect(btnProduto, &QPushButton::clicked, this, &TdfmComanda::btnProdutoClick);
    connect(btnAtendente, &QPushButton::clicked, this, &TdfmComanda::btnAtendenteClick);
    // editingFinished comes on Enter as well as on leaving the field, so the three exit handlers
    // must cope with the same text being looked up more than once.
    connect(edMesa, &QLineEdit::editingFinished, this, &TdfmComanda::edMesaExit);
    connect(edProduto, &QLineEdit::editingFinished, this, &TdfmComanda::edProdutoExit);
    connect(edProduto, &QLineEdit::returnPressed, this, [this] {
        edQuantidade->setFocus();
        edQuantidade->selectAll();
    });
    connect(edAtendente, &QLineEdit::editingFinished, this, &TdfmComanda::edAtendenteExit);
    return pagina;
}

// The order's customer, table code and description, number and status image; the image and "Detalhes" open it.
QFrame *TdfmComanda::painel(const TMesaAberta &m, int indice)
{
    // Created without a parent: ShowMesas puts it into the grid, whose widget then owns it, and
    // deletes it at the next reload.
    auto *p = new QFrame;
    p->setObjectName(QStringLiteral("pnlMesa_") + m.codigo);
    p->setFrameShape(QFrame::StyledPanel);
    p->setMinimumSize(160, 110);
    auto *v = new QVBoxLayout(p);
    auto *cliente = new QLabel(QStringLiteral("Cliente: ") + m.cliente, p);
    auto *mesa = new QLabel(m.codigo + QStringLiteral(" - ") + m.descricao, p);
    QFont negrito = mesa->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    mesa->setFont(negrito);
    auto *numero = new QLabel(QStringLiteral("Cód.Venda: ") + m.numero, p);
    auto *h = new QHBoxLayout;
    auto *imagem = new QPushButton(p);
    imagem->setObjectName(QStringLiteral("btnImagem"));
    imagem->setFlat(true);
    // With items the first image, without the second.
    imagem->setIcon(style()->standardIcon(m.itens > 0 ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton));
    // Keeps the state readable from the widget itself, without comparing icons.
    imagem->setProperty("ocupada", m.itens > 0);
    auto *detalhes = new QPushButton(QStringLiteral("Detalhes"), p);
    h->addWidget(imagem);
    h->addStretch();
    h->addWidget(detalhes);
    v->addWidget(mesa);
    v->addWidget(cliente);
    v->addWidget(numero);
    v->addLayout(h);
    for (QPushButton *b : {imagem, detalhes})
        connect(b, &QPushButton::clicked, this, [this, indice] {
            // The index is a position in fMesas. It stays valid because ShowMesas rebuilds the
            // panels whenever it replaces that list. The table is chosen first, since the page
            // change runs pcChange, which reads fAtual. Nothing on this path may call ShowMesas,
            // which would delete the panel whose button is still emitting.
            escolheMesa(indice);
            GoToDetalhes();
        });
    return p;
}

// Entering the details page starts a new entry for the chosen order: attendant and product are
// dropped, fAtual is kept. Going back to the tables reloads them.
void TdfmComanda::pcChange()
{
    if (pcComanda->currentWidget() == tsDetalhes)
    {
        for (QLineEdit *e : {edDesconto, edPorcentagem, edRecebido, edTroco, edAtendente})
            e->clear();
        lblAtendente->setText(QStringLiteral("Nome do Atendente"));
        fAtendente = 0;
        limpaProduto();
        const auto m = std::find_if(fMesas.cbegin(), fMesas.cend(),
                                    [this](const TMesaAberta &x) { return x.idDocumento == fAtual; });
        // The code is found through fAtual, and the field is left empty when no listed order
        // matches. setText does not emit editingFinished, so edMesaExit is not triggered by this.
        edMesa->setText(m != fMesas.cend() ? m->codigo : QString());
        ShowItens();
        // Must follow ShowItens, which ends in ShowTotais and so brings lblTotal up to date.
        edAReceber->setText(lblTotal->text());
    }
    else
        ShowMesas();
}

// Reopens the auxiliary connection when it is down. The error handlers call it so that the next
// action does not meet the same closed connection.
void TdfmComanda::ConectaAux()
{
    if (!DM->unConnAux->connected())
        Reabre_Conexao_Auxliar();
}

// Tests the texts, not the ids: a typed product code may name no product, so btnAdicionarClick
// tests fProduto as well.
bool TdfmComanda::IsValido_Produto() const
{
    return !edMesa->text().trimmed().isEmpty() && !edProduto->text().trimmed().isEmpty() && edQuantidade->value() > 0;
}

void TdfmComanda::escolheMesa(int indice)
{
    // Also takes the -1 that ShowMesas passes for an empty list; the order held before is then
    // left for ShowMesas to clear.
    if (indice < 0 || indice >= fMesas.size())
        return;
    fAtual = fMesas[indice].idDocumento;
    // Works because ShowMesas adds the panels in the order of fMesas, so layout position i belongs
    // to entry i.
    for (int i = 0; i < grdPaineis->count(); ++i)
        if (auto *f = qobject_cast<QFrame *>(grdPaineis->itemAt(i)->widget()))
            f->setFrameShadow(i == indice ? QFrame::Sunken : QFrame::Raised);
    ShowItens();
}

void TdfmComanda::GoToMesas()
{
    pcComanda->setCurrentWidget(tsMesas);
    sbMesas->setFocus();
}

// When the details page is already current no page change is emitted, so F3 just moves the focus
// and what was typed stays.
void TdfmComanda::GoToDetalhes()
{
    pcComanda->setCurrentWidget(tsDetalhes);
    edMesa->setFocus();
    edMesa->selectAll();
}

void TdfmComanda::keyPressEvent(QKeyEvent *e)
{
    // Also when a key reaches the window without its shortcut.
    if (e->key() == Qt::Key_F2)
        GoToMesas();
    else if (e->key() == Qt::Key_F3)
        GoToDetalhes();
    else
        QWidget::keyPressEvent(e);
}

bool TdfmComanda::eventFilter(QObject *o, QEvent *e)
{
    // Enter in the quantity adds the item once the table, the attendant and the product are known.
    if (o == edQuantidade && e->type() == QEvent::KeyPress)
    {
        // Return and the keypad's Enter are two different key codes, and both count.
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        {
            // adicionaItem stands last in the condition, so it runs once order, product and
            // attendant are known to be set. After success the focus goes to the attendant, ready
            // for another entry.
            if (fAtual > 0 && fProduto > 0 && fAtendente > 0 && adicionaItem())
                edAtendente->setFocus();
            // Enter is consumed even when nothing was added, so neither the spin box nor the
            // window acts on it.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TdfmComanda::ShowMesas()
{
    try
    {
        // Loaded before the old panels are removed. If reading fails, the return leaves the panels
        // already on screen.
        fMesas = TComanda::MesasAbertas();
    }
    catch (const std::exception &e)
    {
        ConectaAux();
        Mensagem(TextoErro(e), MsgInformation);
        return;
    }
    while (QLayoutItem *i = grdPaineis->takeAt(0))
    {
        // takeAt hands over the layout item but deletes nothing, so the panel and its item are
        // freed separately.
        delete i->widget();
        delete i;
    }
    for (int i = 0; i < fMesas.size(); ++i)
    {
        QFrame *p = painel(fMesas[i], i);
        grdPaineis->addWidget(p, i / kColunasPaineis, i % kColunasPaineis);
        p->show(); // a panel added to the page already shown is hidden until told
    }
    // Four to a row and four rows in view, however few tables there are; more rows scroll.
    const int linhas = std::max(kLinhasPaineis, int(fMesas.size() + kColunasPaineis - 1) / kColunasPaineis);
    for (int c = 0; c < kColunasPaineis; ++c)
        grdPaineis->setColumnStretch(c, 1);
    // Rows without tables get the same stretch, so a few panels keep the size they would have in a
    // full view.
    for (int l = 0; l < linhas; ++l)
        grdPaineis->setRowStretch(l, 1);
    // Five rows in a viewport 400 pixels high ask for 5 * 400 / 4 = 500 pixels, so the area
    // scrolls; four rows ask for 400 and fit. Eighteen tables make (18 + 3) / 4 = 5 rows.
    grdPaineis->parentWidget()->setMinimumHeight(linhas * sbMesas->viewport()->height() / kLinhasPaineis);
    const auto atual =
        std::find_if(fMesas.cbegin(), fMesas.cend(), [this](const TMesaAberta &m) { return m.idDocumento == fAtual; });
    // Keeps the chosen order across a reload, by id and not by position. With ids 7, 9 and 12 and
    // fAtual 9 the index is 1; if 9 is gone, the first entry is chosen. escolheMesa also reloads
    // items and totals.
    escolheMesa(atual != fMesas.cend() ? int(atual - fMesas.cbegin()) : (fMesas.isEmpty() ? -1 : 0));
    lblSemMesas->setVisible(fMesas.isEmpty());
    // escolheMesa ignored the -1, so the order has to be dropped here and the items cleared.
    if (fMesas.isEmpty())
    {
        fAtual = 0;
        ShowItens();
    }
}

// Picks the explanation from the narrowest case to the widest. A typed code is checked in the
// database even when fMesas is empty, since the table may have been recorded after the window
// opened. That lookup can throw, so the callers wrap this method in a try block.
QString TdfmComanda::mesaDesconhecida(const QString &codigo) const
{
    if (fMesas.isEmpty() && codigo.isEmpty())
        return QStringLiteral("Nenhuma mesa está cadastrada.\n") + kComoMesas;
    if (codigo.isEmpty())
        return QStringLiteral("Informe o código da mesa em \"Mesa\" ou escolha a mesa na página \"Mesas (F2)\".");
    if (TComanda::MesaCadastrada(codigo))
        return QStringLiteral("A mesa \"%1\" não tem comanda aberta: as comandas das mesas gravadas depois de aberta "
                              "a janela são abertas quando a janela \"Comanda de Mesa\" é aberta de novo.")
            .arg(codigo);
    return QStringLiteral("A mesa \"%1\" não está cadastrada.\n").arg(codigo) + kComoMesas;
}

void TdfmComanda::ShowItens()
{
    // Emptied before reading, so a failure cannot leave the items of another order under the
    // current one.
    grdItens->setRowCount(0);
    QVector<TItemComanda> itens;
    try
    {
        if (fAtual > 0)
            itens = TComanda(fAtual).Itens();
    }
    catch (const std::exception &e)
    {
        ConectaAux();
        Mensagem(TextoErro(e), MsgInformation);
    }
    for (const TItemComanda &i : itens)
    {
        const int n = grdItens->rowCount();
        grdItens->insertRow(n);
        auto *codigo = new QTableWidgetItem(i.codigo);
        // The item's id travels hidden in the first column; btnRemoverClick takes it from there to
        // know what to remove.
        codigo->setData(Qt::UserRole, i.id);
        grdItens->setItem(n, 0, codigo);
        grdItens->setItem(n, 1, new QTableWidgetItem(i.descricao));
        grdItens->setItem(n, 2, new QTableWidgetItem(QString::number(i.quantidade, 'f', 3)));
        grdItens->setItem(n, 3, new QTableWidgetItem(QString::fromStdString(i.total.round(2).toText(2, ','))));
        grdItens->setItem(n, 4, new QTableWidgetItem(i.atendentes));
    }
    // Runs after a failed read too, and with no order chosen, because the table counts do not
    // depend on the items.
    ShowTotais();
}

void TdfmComanda::ShowTotais()
{
    // Counts and amounts go back to their blank form first, so a failed read does not pass off old
    // figures as current.
    lblMesas->setText(QStringLiteral("Mesas [  ]"));
    lblMesasLivre->setText(QStringLiteral("Mesas Livre [  ]"));
    lblMesasOcupada->setText(QStringLiteral("Mesas Ocupada [  ]"));
    for (QLabel *l : {lblTotalBruto, lblTotRecebido, lblTotalDesc, lblTotal})
        l->setText(QStringLiteral("0,00"));
    try
    {
        const TContagemMesas c = TComanda::Contagem();
        lblMesas->setText(Contagem(QStringLiteral("Mesas"), c.total));
        lblMesasLivre->setText(Contagem(QStringLiteral("Mesas Livre"), c.livres()));
        lblMesasOcupada->setText(Contagem(QStringLiteral("Mesas Ocupada"), c.ocupadas));
        // The counts concern the whole room and are already written at this point; just the
        // amounts need an order.
        if (fAtual <= 0)
            return;
        const TTotaisComanda t = TComanda(fAtual).Totais();
        lblTotalBruto->setText(TextoValor(t.bruto));
        lblTotalDesc->setText(TextoValor(t.desconto));
        lblTotal->setText(TextoValor(t.receber()));
    }
    catch (const std::exception &e)
    {
        ConectaAux();
        Mensagem(TextoErro(e), MsgInformation);
    }
}

// Text, id and label are cleared together: an id left behind would let adicionaItem add a product
// no longer on screen.
void TdfmComanda::limpaProduto()
{
    edProduto->clear();
    fProduto = 0;
    lblProduto->setText(kSemProduto);
}

void TdfmComanda::edMesaExit()
{
    const QString codigo = edMesa->text().trimmed();
    if (codigo.isEmpty())
        return;
    // The codes are compared as exact text, so "1" does not find a table whose code is "01".
    const auto m =
        std::find_if(fMesas.cbegin(), fMesas.cend(), [&](const TMesaAberta &x) { return x.codigo == codigo; });
    if (m != fMesas.cend())
    {
        escolheMesa(int(m - fMesas.cbegin()));
        return;
    }
    // An unknown table holds no order: nothing is added to the one held before.
    fAtual = 0;
    ShowItens();
    // Left for "Adicionar", the button tells it.
    if (QApplication::focusWidget() == btnAdicionar)
        return;
    // The explanation may itself need the database, hence a second handler around a mere message.
    try
    {
        Mensagem(mesaDesconhecida(codigo), MsgInformation);
    }
    catch (const std::exception &e)
    {
        ConectaAux();
        Mensagem(TextoErro(e), MsgInformation);
    }
}

void TdfmComanda::edProdutoExit()
{
    const QString codigo = edProduto->text().trimmed();
    if (codigo.isEmpty())
        return;
    try
    {
        // Only a code that names one product is taken; any other leaves the one held as it was.
        const int produto = TComanda::ProdutoPorCodigo(codigo);
        if (produto <= 0)
            return;
        // Id and description are replaced together, after the code has been resolved.
        fProduto = produto;
        lblProduto->setText(TComanda::RotuloProduto(produto));
        edQuantidade->setFocus();
        edQuantidade->selectAll();
    }
    catch (const std::exception &e)
    {
        ConectaAux();
        Mensagem(TextoErro(e), MsgInformation);
    }
}

void TdfmComanda::edAtendenteExit()
{
    bool ok = false;
    const int id = edAtendente->text().trimmed().toInt(&ok);
    // toInt fails on an empty field and on letters or numbers too large for an int; the attendant
    // already held is then kept.
    if (!ok)
        return;
    try
    {
        const QString nome = TComanda::NomeAtendente(id);
        // An id without a name is not accepted, so fAtendente changes when an attendant was really
        // found.
        if (nome.isEmpty())
            return;
        fAtendente = id;
        lblAtendente->setText(nome);
    }
    catch (const std::exception &e)
    {
        ConectaAux();
        Mensagem(TextoErro(e), MsgInformation);
    }
}

void TdfmComanda::btnProdutoClick()
{
    TdfmPesquisar p(this);
    p.Pesquisar_produto_movimento(QString());
    // Dismissing the search clears the product, unlike an unknown typed code, which keeps the one
    // held.
    if (p.result() != QDialog::Accepted || p.qrDados->isEmpty())
    {
        limpaProduto();
        return;
    }
    // The fields are read by the column names of the search result, so renaming a column there
    // breaks this. The id comes straight from the chosen row and needs no lookup by code.
    fProduto = p.qrDados->fieldByName(QStringLiteral("ID")).asInteger();
    edProduto->setText(p.qrDados->fieldByName(QStringLiteral("Barras")).asString());
    lblProduto->setText(p.qrDados->fieldByName(QStringLiteral("Descrição")).asString());
}

void TdfmComanda::btnAtendenteClick()
{
    QString codigo, nome;
    // Without a choice the id, the text and the label are reset together, as with the product.
    if (!PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Vendedor(QString()); }, codigo, nome, this))
    {
        edAtendente->clear();
        fAtendente = 0;
        lblAtendente->setText(QStringLiteral("Nome do Atendente"));
        return;
    }
    fAtendente = codigo.toInt();
    edAtendente->setText(codigo);
    lblAtendente->setText(nome);
}

// True means the item was stored. A refusal returns false without a message here, while an
// exception is reported first; in both cases product and quantity stay as entered for another
// attempt.
bool TdfmComanda::adicionaItem()
{
    try
    {
        if (!TComanda(fAtual).Produto_Adicionar(fProduto, fAtendente, edQuantidade->value()))
            return false;
    }
    catch (const std::exception &e)
    {
        ConectaAux();
        Mensagem(QStringLiteral("Ocorreu uma falha ao inserir o produto!\n") + QString::fromUtf8(e.what()),
                 QStringLiteral("Falha ao gravar o produto"), MsgError, lSim);
        return false;
    }
    limpaProduto();
    // Redraws the panels, since a first item turns a free table into an occupied one, and
    // refreshes items and totals through escolheMesa.
    ShowMesas();
    return true;
}

void TdfmComanda::btnAdicionarClick()
{
    // Gives a typed code that has not been resolved one more lookup before the checks below.
    if (fProduto <= 0)
        edProdutoExit();
    if (fAtual <= 0)
    {
        try
        {
            // edMesaExit stays silent when the focus went to this button, so the user gets the
            // explanation once, from here.
            Mensagem(mesaDesconhecida(edMesa->text().trimmed()), MsgInformation);
        }
        catch (const std::exception &e)
        {
            ConectaAux();
            Mensagem(TextoErro(e), MsgInformation);
        }
        edMesa->setFocus();
        edMesa->selectAll();
        return;
    }
    if (!IsValido_Produto() || fProduto <= 0)
    {
        edProduto->setFocus();
        edProduto->selectAll();
        return;
    }
    if (!adicionaItem())
        return;
    // Back to 1 so that the last quantity is not carried over to the next product. The attendant
    // stays, which is why the focus goes to the product and not to the attendant as after Enter.
    edQuantidade->setValue(1);
    edProduto->setFocus();
}

void TdfmComanda::btnRemoverClick()
{
    const int linha = grdItens->currentRow();
    // Covers an empty grid as well as one with rows but no current row, for which currentRow()
    // gives -1.
    if (grdItens->rowCount() == 0 || linha < 0)
    {
        Mensagem(QStringLiteral("Não existe itens lançados !"), MsgInformation);
        return;
    }
    if (Mensagem(QStringLiteral("Deseja remover o item selecionado ?\n\rComanda de Mesa"),
                 QStringLiteral(" Procedimento de remoção do item na comanda"), MsgQuestion, lNao) != mrYes)
        return;
    try
    {
        TComanda(documentoAtual()).Produto_Remover(grdItens->item(linha, 0)->data(Qt::UserRole).toInt());
    }
    catch (const std::exception &e)
    {
        ConectaAux();
        Mensagem(TextoErro(e), MsgInformation);
    }
    // Runs after a failure too, so the window returns to what the database holds.
    ShowMesas();
}

void RegistraJanelaComanda()
{
    // The text is the key under which the window is registered, so it must stay the same as the
    // name used to open it. The window is made with new and deletes itself on closing, through
    // WA_DeleteOnClose.
    RegistraJanela(QStringLiteral("TdfmComanda"), [](QWidget *parent) { return new TdfmComanda(parent); });
}
