// unVendaRapida: the counter-sale window.
#include "sales/unVendaRapida.h"
#include "core/catalogues/uParametros.h"

#include "core/uEditNumero.h"
#include "core/catalogues/uConstantes.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unConferenciaDePermissao.h"
#include "core/unDM.h"
#include "core/unPrincipal.h"
#include "core/unPesquisar.h"
#include "core/data/DBQuery.h"
#include "people/unPessoaCompletoProp.h"
#include "people/unPesquisarPessoa.h"
#include "sales/uDadosVendaRapida.h"
#include "sales/uItensSalvos.h"
#include "sales/uServicosVenda.h"
#include "sales/unEscolheLote.h"
#include "sales/unAutorizacaoVenda.h"
#include "products/unDesconto.h"
#include "sales/unPDV.h"
#include "sales/unRelatoriosVenda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Shown as the placeholder of both the customer name and the product description. The key it names
// works through keyPressEvent, which looks at the focused field to decide between the customer
// search and the product search.
const QString PESQUISAR = QStringLiteral("[F3] Pesquisar...");
// The focus colour: $6BB5FE in the blue-green-red order of the original palette.
const QColor COR_FOCO(0xFE, 0xB5, 0x6B);

QDoubleSpinBox *Numero(QWidget *pai, int decimais, bool somenteLeitura = false)
{
    auto *e = new TEditNumero(pai);
    e->setDecimals(decimais);
    e->setRange(-999999999, 999999999);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setGroupSeparatorShown(true);
    e->setReadOnly(somenteLeitura);
    return e;
}

} // namespace

// The unit price field. It carries as many decimals as TDecimal holds, and pairs three methods:
// textFromValue writes the price, decimal() reads that same text back, setDecimal goes in through
// the spin box's double. A change in the written format must be matched in decimal().
TEditValorUnitario::TEditValorUnitario(QWidget *parent) : TEditNumero(parent)
{
    setDecimals(TDecimal::kDecimals);
    setRange(-999999999, 999999999);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
}

// Reads the price from the displayed text instead of from value(), so the decimals seen in the
// field are the ones used in the sums, without a detour through a binary double. The thousands
// dots go first: "1.234,5678" becomes "1234,5678", which is parsed with a comma as the decimal
// sign.
TDecimal TEditValorUnitario::decimal() const
{
    QString t = cleanText();
    t.remove(QLatin1Char('.'));
    if (const auto d = TDecimal::tryFromText(t.toStdString(), ','))
        return *d;
    // Text that does not parse as a decimal, such as an emptied field, falls back to the spin
    // box's own value, so callers get a number in every case.
    return TDecimal::fromDouble(value());
}

void TEditValorUnitario::setDecimal(const TDecimal &valor)
{
    setValue(valor.toDouble());
}

// The spin box calls this to write its text, which is also what cleanText() hands to decimal().
// The price is written by FormataUnitario, the formatter the item grid uses for the same figure,
// so field and grid agree.
QString TEditValorUnitario::textFromValue(double valor) const
{
    return FormataUnitario(TDecimal::fromDouble(valor));
}

namespace
{
QLabel *Valor(QWidget *pai)
{
    auto *l = new QLabel(QStringLiteral("0,00"), pai);
    // The width is reserved for a nine-digit amount with cents, plus 8 pixels, so the totals row
    // does not shift each time a total grows by a digit. It is measured before the font turns
    // bold.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")) + 8);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The small close button in the top right corner of a panel of the customer row.
QToolButton *BotaoFechar(QLabel *painel)
{
    auto *b = new QToolButton(painel);
    b->setText(QStringLiteral("x"));
    b->setAutoRaise(true);
    b->setToolTip(QStringLiteral("Fechar"));
    b->resize(b->sizeHint());
    // The text keeps clear of the button, which the panel's resizing keeps in its corner.
    painel->setContentsMargins(2, 2, b->width() + 2, 2);
    // Wide enough for the "À Vencer" line with a six-digit amount beside the button. The notices
    // are multi-line labels in a row whose name field stretches, so without a minimum they could
    // be squeezed until the amounts are cut.
    painel->setMinimumWidth(painel->fontMetrics().horizontalAdvance(QStringLiteral("À Vencer :000.000,00")) +
                            b->width() + 8);
    return b;
}

void Placeholder(QLineEdit *e)
{
    e->setPlaceholderText(PESQUISAR);
}

// A CNPJ grouped 2.3.3/4-2; any other text as it is.
QString FormataDocumento(const QString &d)
{
    // The length alone decides. "11222333000181" has 14 characters and becomes
    // "11.222.333/0001-81"; an 11-digit number, an empty text or one already punctuated comes back
    // unchanged.
    if (d.size() != 14)
        return d;
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

// A stock figure with two to four decimals (",0.00##").
QString QuantidadeEstoque(double v)
{
    // Four decimals are written first, then at most two closing zeros are dropped: 12.5 gives
    // "12,5000" and then "12,50"; 1.234 gives "1,2340" and then "1,234"; 1.2345 stays whole. The
    // limit of two keeps at least two decimals in view.
    QString s = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4);
    for (int k = 0; k < 2 && s.endsWith(QLatin1Char('0')); ++k)
        s.chop(1);
    return s;
}

QString Quantidade(double v)
{
    QString s = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
    return s;
}
} // namespace

// ---- creation --------------------------------------------------------------------------------------------------

TdfmVendaRapida::TdfmVendaRapida(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmVendaRapida"));
    setWindowTitle(QStringLiteral("..::| Venda Rápida |::.."));
    setMinimumSize(982, 622);
    // Closing the window deletes the object. Code that closes it from inside one of its own
    // methods must let that method end first, as btnEncerrarClick does with a zero timer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The widgets must exist before the lines below: the focus handler reads pcEncerrar, and the
    // parameters that follow show or hide boxes built here.
    montaTela();
    fFoco = connect(qApp, &QApplication::focusChanged, this,
                    [this](QWidget *antigo, QWidget *novo) { Foco_Alterado(antigo, novo); });

    // These general settings, read with company 0, are taken once when the window opens, so a
    // change to them counts from the next opening. The settings read in AjustarLayout, NovaVenda
    // and habilitaFiscal are asked again during the window's life.
    bSemEstoque = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_PRODUTO_COM_LOTE_VAZIO, 0);
    bHabilitaDesconto = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_HABILITAR_O_CAMPO_DESCONTO, 0);
    bAlteraValor = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_ALTERAR_O_VALOR_UNITARIO, 0);
    bAgruparItens = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_AGRUPAR_PRODUTOS, 0);
    sTipoDesconto = ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_TIPO_DO_DESCONTO, 0).trimmed().toUpper();
    const int empresa = DM->getEmpresa();
    // With the sale check parameter on for the company the boleto box is hidden. A hidden box does
    // not count at the save either, because cabecalho() asks for both ticked and visible.
    chkBoleto->setVisible(!ParametroBool(PAR_VENDAS_VENDA_RAPIDA_CONFERE_VENDA_EMP, empresa));
    chkFicha->setVisible(
        ParametroBool(PAR_VENDAS_VENDA_RAPIDA_IMPRESSAO_DE_FICHA_PARA_RETIRADA_DE_PRODUTO_EMP, empresa));

    // The blank first entry stands for "no company chosen", which is why the rest of the class
    // tests currentIndex() > 0. Each further entry carries two numbers: the place under the
    // default role, used to look up products, and its company under Qt::UserRole + 1, used for
    // parameters, prices and payments.
    cboLocalEmpresa->addItem(QString(), 0);
    for (const TLocalEmpresaVenda &l : DadosVendaRapida::LocaisDoUsuario(DM->getUserID()))
    {
        cboLocalEmpresa->addItem(l.nome, l.idLocal);
        cboLocalEmpresa->setItemData(cboLocalEmpresa->count() - 1, l.idEmpresa, Qt::UserRole + 1);
    }
}

TdfmVendaRapida::~TdfmVendaRapida()
{
    // The signal comes from the application object, which outlives the window. Deleting the child
    // widgets can still move the focus, and by then this class's members are gone, so
    // Foco_Alterado has to be cut off here, before the base class destroys the children.
    disconnect(fFoco);
}

// Builds the window from top to bottom and connects it last. The order matters: the liga...
// methods connect and filter widgets through member pointers that the monta... methods fill, and
// the company totals panel is placed over the closing pages, so it is created after them and
// belongs to no layout.
void TdfmVendaRapida::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);
    raiz->addLayout(montaCabecalho());
    raiz->addLayout(montaCliente());
    raiz->addLayout(montaLinhaDeEntrada());
    raiz->addWidget(montaGradeProdutos(), 1);
    raiz->addLayout(montaTotais());
    auto *fim = new QHBoxLayout;
    pcEncerrar = new QTabWidget(this);
    // The page order is relied on elsewhere by number: focaRecusa, NovaVenda and eventFilter turn
    // to page 0 for the payments, and focaRecusa to page 1 for the buyer's name. A page inserted
    // in between means changing those numbers.
    pcEncerrar->addTab(montaPaginaFechamento(), QStringLiteral("Fechamento"));
    pcEncerrar->addTab(montaPaginaInformacao(), QStringLiteral("Informação adicional"));
    pcEncerrar->addTab(montaPaginaCredito(), QStringLiteral("Crédito de Estorno"));
    pcEncerrar->addTab(montaPaginaAnimal(), QStringLiteral("Animal"));
    fim->addWidget(pcEncerrar, 1);
    fim->addLayout(montaLateral());
    raiz->addLayout(fim);
    montaAvisoEstoque();
    montaTotalEmpresa();
    ligaCabecalhoEItens();
    ligaFechamento();
    ligaGradesECredito();
}

QHBoxLayout *TdfmVendaRapida::montaCabecalho()
{
    auto *cab = new QHBoxLayout;
    btnNovaVenda = new QPushButton(QStringLiteral("Nova [F10]"), this);
    lblEmpresa = new QLabel(QStringLiteral("Empresa"), this);
    cboLocalEmpresa = new QComboBox(this);
    cboLocalEmpresa->setMinimumWidth(222);
    cboOperacao = new QComboBox(this);
    edEdicaoOrcamento = new QLabel(QStringLiteral("EDIÇÃO DE ORÇAMENTO"), this);
    edEdicaoOrcamento->setVisible(false);
    cboVendedor = new QComboBox(this);
    auto *lblOp = new QLabel(QStringLiteral("&Operação"), this);
    lblOp->setBuddy(cboOperacao);
    auto *lblVend = new QLabel(QStringLiteral("&Vendedor"), this);
    lblVend->setBuddy(cboVendedor);
    cab->addWidget(btnNovaVenda);
    cab->addWidget(lblEmpresa);
    cab->addWidget(cboLocalEmpresa, 1);
    cab->addWidget(lblOp);
    cab->addWidget(cboOperacao, 1);
    cab->addWidget(edEdicaoOrcamento);
    cab->addWidget(lblVend);
    cab->addWidget(cboVendedor, 1);
    return cab;
}

QHBoxLayout *TdfmVendaRapida::montaCliente()
{
    auto *cli = new QHBoxLayout;
    btnPesquisarCliente = new QPushButton(QStringLiteral("[F4]"), this);
    edCodCli = new QLineEdit(this);
    edCodCli->setMaximumWidth(80);
    edNomeCliente = new QLineEdit(this);
    Placeholder(edNomeCliente);
    btnIncluirCliente = new QPushButton(QStringLiteral("+"), this);
    btnIncluirCliente->setToolTip(QStringLiteral("Incluir Cliente..."));
    lblHaver = new QLabel(this);
    lblHaver->setVisible(false);
    pnlAtraso = new QLabel(this);
    pnlAtraso->setAutoFillBackground(true);
    pnlAtraso->setVisible(false);
    btnFechaHaver = BotaoFechar(lblHaver);
    connect(btnFechaHaver, &QToolButton::clicked, lblHaver, &QLabel::hide);
    btnFechaAtraso = BotaoFechar(pnlAtraso);
    tmrAtraso = new QTimer(this);
    tmrAtraso->setInterval(650);
    connect(tmrAtraso, &QTimer::timeout, this, [this] {
        // The colour shown is remembered in a property of the panel, so each tick turns it over:
        // red, white, red, every 650 ms, with a beep each time. The timer runs until the clerk
        // closes the notice or mostraAtraso runs for another customer.
        const bool vermelho = !pnlAtraso->property("vermelho").toBool();
        pnlAtraso->setProperty("vermelho", vermelho);
        QPalette pal = pnlAtraso->palette();
        pal.setColor(QPalette::Window, vermelho ? Qt::red : Qt::white);
        pnlAtraso->setPalette(pal);
        QApplication::beep();
    });
    connect(btnFechaAtraso, &QToolButton::clicked, this, [this] {
        // Hiding the panel is not enough: the timer would go on beeping for a notice nobody sees.
        tmrAtraso->stop();
        pnlAtraso->hide();
    });
    edDocCli = new QLineEdit(this);
    edDocCli->setMaximumWidth(160);
    btnStatusCliente = new QPushButton(this);
    btnStatusCliente->setToolTip(QStringLiteral("Status do Cliente"));
    btnStatusCliente->setEnabled(false);
    cli->addWidget(new QLabel(QStringLiteral("Cliente :"), this));
    cli->addWidget(btnPesquisarCliente);
    cli->addWidget(edCodCli);
    cli->addWidget(edNomeCliente, 1);
    cli->addWidget(btnIncluirCliente);
    cli->addWidget(lblHaver);
    cli->addWidget(pnlAtraso);
    cli->addWidget(new QLabel(QStringLiteral("C.P.F./C.N.P.J:"), this));
    cli->addWidget(edDocCli);
    cli->addWidget(btnStatusCliente);
    return cli;
}

QGridLayout *TdfmVendaRapida::montaLinhaDeEntrada()
{
    auto *ent = new QGridLayout;
    btnPesquisarProduto = new QPushButton(QStringLiteral("[F5]"), this);
    edProduto = new QLineEdit(this);
    edDescProduto = new QLineEdit(this);
    Placeholder(edDescProduto);
    edQtde = Numero(this, 3);
    edQtdeEstoque = Numero(this, 3, true);
    // Up to ten decimals, as documento_produto keeps a unit price.
    edValorUnit = new TEditValorUnitario(this);
    edDesconto = Numero(this, 2);
    btnDescValor = new QPushButton(QStringLiteral("R$"), this);
    btnDescPorc = new QPushButton(QStringLiteral("%"), this);
    btnDescValor->setCheckable(true);
    btnDescPorc->setCheckable(true);
    // The two buttons share this window as parent, so Qt treats them as one exclusive pair:
    // checking one releases the other. Code can therefore test either of them, and listening to
    // one button's toggled signal catches both directions of the switch.
    btnDescValor->setAutoExclusive(true);
    btnDescPorc->setAutoExclusive(true);
    edTotal = new QLineEdit(QStringLiteral("0,00"), this);
    edTotal->setReadOnly(true);
    edTotal->setAlignment(Qt::AlignRight);
    btnIncluir = new QPushButton(QStringLiteral("Incluir [F6]"), this);
    btnExcluir = new QPushButton(QStringLiteral("Excluir [F7]"), this);
    const QStringList rotulos = {QStringLiteral("Produto"),
                                 QString(),
                                 QStringLiteral("Descrição do produto"),
                                 QStringLiteral("Qtde"),
                                 QStringLiteral("Estoque"),
                                 QStringLiteral("Vlr unitário R$"),
                                 QStringLiteral("Desc."),
                                 QString(),
                                 QString(),
                                 QStringLiteral("Vlr total R$")};
    for (int k = 0; k < rotulos.size(); ++k)
        if (!rotulos[k].isEmpty())
            ent->addWidget(new QLabel(rotulos[k], this), 0, k);
    ent->addWidget(edProduto, 1, 0);
    ent->addWidget(btnPesquisarProduto, 1, 1);
    ent->addWidget(edDescProduto, 1, 2);
    ent->addWidget(edQtde, 1, 3);
    ent->addWidget(edQtdeEstoque, 1, 4);
    // The unit price with the menu of the product's price lists beside it.
    btppListaPreco = new QToolButton(this);
    btppListaPreco->setText(QStringLiteral("▾"));
    btppListaPreco->setToolTip(QStringLiteral("Listas de preço do produto"));
    mnListaPreco = new QMenu(btppListaPreco);
    btppListaPreco->setMenu(mnListaPreco);
    btppListaPreco->setPopupMode(QToolButton::InstantPopup);
    auto *preco = new QHBoxLayout;
    preco->setSpacing(0);
    preco->addWidget(edValorUnit, 1);
    preco->addWidget(btppListaPreco);
    ent->addLayout(preco, 1, 5);
    ent->addWidget(edDesconto, 1, 6);
    ent->addWidget(btnDescValor, 1, 7);
    ent->addWidget(btnDescPorc, 1, 8);
    ent->addWidget(edTotal, 1, 9);
    ent->addWidget(btnIncluir, 1, 10);
    ent->addWidget(btnExcluir, 1, 11);
    ent->setColumnStretch(2, 1);
    return ent;
}

QTableWidget *TdfmVendaRapida::montaGradeProdutos()
{
    // The twelve column numbers are shared with mostraItens, which fills them, and with the sort
    // on the header in ligaFechamento. Column 4, the original price, is shown or hidden by
    // AjustarLayout; column 11 stays hidden and holds the code as zeros() writes it.
    grdProdutos = new QTableWidget(0, 12, this);
    grdProdutos->setHorizontalHeaderLabels(
        {QStringLiteral("Cod. Produto"), QStringLiteral("Descrição do produto"), QStringLiteral("Unidade"),
         QStringLiteral("Quantidade"), QStringLiteral("Valor Original"), QStringLiteral("Valor unitário"),
         QStringLiteral("Desc.R$"), QStringLiteral("Desc.%"), QStringLiteral("Valor total"), QStringLiteral("Lote"),
         QStringLiteral("Local do produto"), QStringLiteral("codigo")});
    const int larguras[] = {96, 375, 60, 81, 90, 100, 65, 59, 88, 102, 200, 0};
    for (int k = 0; k < 12; ++k)
        grdProdutos->setColumnWidth(k, larguras[k]);
    grdProdutos->setColumnHidden(11, true);
    grdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProdutos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutos->setAlternatingRowColors(true);
    // Row k of the grid must stay item k of venda.itens, since deleting, editing and marking an
    // animal use the row as an index. Sorting by the widget would break that, so a click on the
    // header sorts the items themselves and redraws.
    grdProdutos->setSortingEnabled(false);
    grdProdutos->horizontalHeader()->setSectionsClickable(true);
    grdProdutos->horizontalHeader()->setStretchLastSection(true);
    grdProdutos->setContextMenuPolicy(Qt::CustomContextMenu);
    return grdProdutos;
}

QHBoxLayout *TdfmVendaRapida::montaTotais()
{
    auto *tot = new QHBoxLayout;
    lblQtdItens = Valor(this);
    lblQtdItens->setText(QStringLiteral("0"));
    lblSubtotalBruto = Valor(this);
    lblValorTotal = Valor(this);
    lblDesconto = Valor(this);
    lblValorReceber = Valor(this);
    pnlSubtotalBruto = new QWidget(this);
    auto *sub = new QHBoxLayout(pnlSubtotalBruto);
    sub->setContentsMargins(0, 0, 0, 0);
    sub->addWidget(new QLabel(QStringLiteral("Subtotal Bruto R$"), pnlSubtotalBruto));
    sub->addWidget(lblSubtotalBruto);
    btnDesconto = new QPushButton(QStringLiteral("Aplicar desconto [F8]"), this);
    btnPr1 = new QPushButton(QStringLiteral("Pr1"), this);
    btnPr2 = new QPushButton(QStringLiteral("Pr2"), this);
    tot->addWidget(new QLabel(QStringLiteral("Quantidade itens"), this));
    tot->addWidget(lblQtdItens);
    tot->addWidget(pnlSubtotalBruto);
    tot->addWidget(new QLabel(QStringLiteral("Valor total R$"), this));
    tot->addWidget(lblValorTotal);
    tot->addWidget(new QLabel(QStringLiteral("Desconto R$"), this));
    tot->addWidget(lblDesconto);
    tot->addWidget(btnDesconto);
    tot->addWidget(btnPr1);
    tot->addWidget(btnPr2);
    tot->addStretch();
    tot->addWidget(new QLabel(QStringLiteral("Valor à receber R$"), this));
    tot->addWidget(lblValorReceber);
    return tot;
}

void TdfmVendaRapida::montaTotalEmpresa()
{
    pnlEmpresaPagto = new QGroupBox(QStringLiteral("..::| Total por empresa |::.."), this);
    pnlEmpresaPagto->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(pnlEmpresaPagto);
    grdTotalEmp = new QTableWidget(0, 2, pnlEmpresaPagto);
    grdTotalEmp->setHorizontalHeaderLabels({QStringLiteral("Nome da empresa"), QStringLiteral("Valor total R$")});
    grdTotalEmp->verticalHeader()->hide();
    grdTotalEmp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTotalEmp->setFocusPolicy(Qt::NoFocus);
    grdTotalEmp->setColumnWidth(0, 330);
    grdTotalEmp->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdTotalEmp);
    pnlEmpresaPagto->resize(480, 130);
    pnlEmpresaPagto->hide();
}

// In the lower right corner of the closing pages, as tall as its rows: the items above stay in view, and the
// installments fill the pages from their top.
void TdfmVendaRapida::posicionaTotalEmpresa()
{
    // An empty grid is measured as one row, so the panel keeps a sensible height. The needed
    // height is the header, the rows and the frame, to which the title and margins are added
    // below.
    const int linhas = std::max(1, grdTotalEmp->rowCount());
    const int grade = grdTotalEmp->horizontalHeader()->sizeHint().height() +
                      linhas * grdTotalEmp->verticalHeader()->defaultSectionSize() + 2 * grdTotalEmp->frameWidth();
    const QMargins m = pnlEmpresaPagto->layout()->contentsMargins();
    const int titulo = pnlEmpresaPagto->fontMetrics().height();
    // The height is what the rows need, but at most half the pages plus 40 pixels: over pages 200
    // high the panel stops at 140 and the grid scrolls. The width stays 480.
    pnlEmpresaPagto->resize(480, std::min(titulo + m.top() + m.bottom() + grade + 4, pcEncerrar->height() / 2 + 40));
    const QRect paginas(pcEncerrar->mapTo(this, QPoint(0, 0)), pcEncerrar->size());
    // The panel is a child of the window and not of the tabs, hence the mapping of the pages'
    // corner into window coordinates. It sits 24 pixels in from their right and bottom edges, and
    // the lower bound of 0 keeps it inside a small window.
    pnlEmpresaPagto->move(std::max(0, paginas.right() - pnlEmpresaPagto->width() - 24),
                          std::max(0, paginas.bottom() - pnlEmpresaPagto->height() - 24));
}

// Refills the totals per company after each count of the sale. It hides or re-places the panel but
// does not show it: showing belongs to pcEncerrarEnter, when the focus reaches the closing pages.
void TdfmVendaRapida::mostraTotalEmpresa()
{
    grdTotalEmp->setRowCount(venda.empresas.size());
    for (int r = 0; r < venda.empresas.size(); ++r)
    {
        const TEmpresaVenda &e = venda.empresas[r];
        grdTotalEmp->setItem(r, 0, new QTableWidgetItem(e.emp_nome));
        auto *valor = new QTableWidgetItem(FormataValor(e.total_doc));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdTotalEmp->setItem(r, 1, valor);
    }
    // An empty sale has no company to total.
    if (venda.empresas.isEmpty())
        pnlEmpresaPagto->hide();
    else
        posicionaTotalEmpresa();
}

void TdfmVendaRapida::resizeEvent(QResizeEvent *e)
{
    // The base class goes first; the floating panel has no layout to move it, so it is put back in
    // its corner by hand at each new size.
    QWidget::resizeEvent(e);
    posicionaTotalEmpresa();
}

QWidget *TdfmVendaRapida::montaPaginaFechamento()
{
    auto *pgFechamento = new QWidget;
    auto *lf = new QGridLayout(pgFechamento);
    cboEmpresa = new QComboBox(pgFechamento);
    edParcelas = new QSpinBox(pgFechamento);
    edParcelas->setRange(0, 999);
    edDiasParc = new QSpinBox(pgFechamento);
    edDiasParc->setRange(0, 9999);
    chkEntrada = new QCheckBox(QStringLiteral("Com entrada?"), pgFechamento);
    lf->addWidget(new QLabel(QStringLiteral("Empresa"), pgFechamento), 0, 0);
    lf->addWidget(cboEmpresa, 0, 1);
    lf->addWidget(new QLabel(QStringLiteral("Qtde:"), pgFechamento), 0, 2);
    lf->addWidget(edParcelas, 0, 3);
    lf->addWidget(chkEntrada, 0, 4);
    lf->addWidget(new QLabel(QStringLiteral("Dias parcela:"), pgFechamento), 0, 5);
    lf->addWidget(edDiasParc, 0, 6);
    // The fifteen column numbers are a contract between mostraParcelas, which writes them,
    // leParcelas, which reads them back, and grdParcelasEnter, which walks them with Enter: 0 to 3
    // the installment, 4 the card authorisation, 5 to 14 the cheque.
    grdParcelas = new QTableWidget(0, 15, pgFechamento);
    grdParcelas->setHorizontalHeaderLabels(
        {QStringLiteral("Parcela"), QStringLiteral("Tipo do pagamento"), QStringLiteral("Vencimento"),
         QStringLiteral("Valor R$"), QStringLiteral("Car. Autorização"), QStringLiteral("Agência"),
         QStringLiteral("Banco"), QStringLiteral("Conta corrente"), QStringLiteral("Nº do cheque"),
         QStringLiteral("Valor do cheque"), QStringLiteral("Data emissão"), QStringLiteral("Data depósito"),
         QStringLiteral("Titular do cheque"), QStringLiteral("C.P.F./C.N.P.J. do titular"),
         QStringLiteral("Terceiro?")});
    grdParcelas->setColumnWidth(1, 150);
    grdParcelas->setColumnWidth(4, 120);
    lf->addWidget(grdParcelas, 1, 0, 1, 7);
    pnValorEntrada = new QGroupBox(QStringLiteral("Valor da Entrada"), pgFechamento);
    auto *le = new QHBoxLayout(pnValorEntrada);
    edValorEntrada = Numero(pnValorEntrada, 2);
    edValorEntrada->setPrefix(QStringLiteral("R$ "));
    btnConfirmarEntrada = new QPushButton(QStringLiteral("Confirmar"), pnValorEntrada);
    le->addWidget(edValorEntrada);
    le->addWidget(btnConfirmarEntrada);
    // Both panels under the grid start hidden. This one appears when Enter on the days field finds
    // a down payment to ask for; the default payment type panel appears from gerarParcelas.
    pnValorEntrada->setVisible(false);
    lf->addWidget(pnValorEntrada, 2, 0, 1, 7);
    pEntradaTipoPagamento = new QGroupBox(QStringLiteral("Parcela Padrão"), pgFechamento);
    auto *lpp = new QHBoxLayout(pEntradaTipoPagamento);
    cmbTipo = new QComboBox(pEntradaTipoPagamento);
    // Editable, so a clerk can type just the number. btnLancarParcelaClick reads the first two
    // characters, which is why the entries begin with a two-digit code; a new entry has to begin
    // the same way.
    cmbTipo->setEditable(true);
    cmbTipo->addItems({QStringLiteral("01. Dinheiro"), QStringLiteral("02. Cateira"),
                       QStringLiteral("03. Cartão de Crédito"), QStringLiteral("04. Cartão de Débito"),
                       QStringLiteral("05. Cheque")});
    btnLancarParcela = new QPushButton(QStringLiteral("Confirmar"), pEntradaTipoPagamento);
    btnCancelarParcela = new QPushButton(QStringLiteral("Cancelar"), pEntradaTipoPagamento);
    lpp->addWidget(cmbTipo, 1);
    lpp->addWidget(btnLancarParcela);
    lpp->addWidget(btnCancelarParcela);
    pEntradaTipoPagamento->setVisible(false);
    lf->addWidget(pEntradaTipoPagamento, 3, 0, 1, 7);
    return pgFechamento;
}

QWidget *TdfmVendaRapida::montaPaginaInformacao()
{
    auto *pgInf = new QWidget;
    auto *li = new QGridLayout(pgInf);
    edComprador = new QLineEdit(pgInf);
    edComprador->setMaxLength(100);
    mmoInfAdicionais = new QPlainTextEdit(pgInf);
    cboTransportadora = new QComboBox(pgInf);
    edPlaca = new QLineEdit(pgInf);
    edPlaca->setMaxLength(7);
    cboFrete = new QComboBox(pgInf);
    // The first character of each entry is the code stored with the sale: cabecalho() turns "9 -
    // Sem Frete" into 9. The position is not the code: no freight is index 3, the value a new sale
    // starts with.
    cboFrete->addItems({QStringLiteral("0 - Emitente"), QStringLiteral("1 - Destinatário"),
                        QStringLiteral("2 - Terceiros"), QStringLiteral("9 - Sem Frete")});
    li->addWidget(new QLabel(QStringLiteral("Comprador:"), pgInf), 0, 0);
    li->addWidget(edComprador, 0, 1, 1, 3);
    li->addWidget(new QLabel(QStringLiteral("Informações adicionais:"), pgInf), 1, 0);
    li->addWidget(mmoInfAdicionais, 1, 1, 1, 3);
    li->addWidget(new QLabel(QStringLiteral("Transportadora:"), pgInf), 2, 0);
    li->addWidget(cboTransportadora, 2, 1);
    li->addWidget(new QLabel(QStringLiteral("Placa:"), pgInf), 2, 2);
    li->addWidget(edPlaca, 2, 3);
    li->addWidget(new QLabel(QStringLiteral("Tipo frete:"), pgInf), 3, 0);
    li->addWidget(cboFrete, 3, 1);
    auto *vol = new QGroupBox(QStringLiteral("Volumes"), pgInf);
    auto *lv = new QGridLayout(vol);
    edVolQuantidade = new QSpinBox(vol);
    edVolQuantidade->setRange(0, 999999);
    edVolEspecie = new QLineEdit(vol);
    edVolMarca = new QLineEdit(vol);
    edVolNumeracao = new QLineEdit(vol);
    edPesoLiquido = Numero(vol, 3);
    edPesoBruto = Numero(vol, 3);
    lv->addWidget(new QLabel(QStringLiteral("Quantidade"), vol), 0, 0);
    lv->addWidget(edVolQuantidade, 0, 1);
    lv->addWidget(new QLabel(QStringLiteral("Espécie"), vol), 0, 2);
    lv->addWidget(edVolEspecie, 0, 3);
    lv->addWidget(new QLabel(QStringLiteral("Marca"), vol), 0, 4);
    lv->addWidget(edVolMarca, 0, 5);
    lv->addWidget(new QLabel(QStringLiteral("Numeração"), vol), 1, 0);
    lv->addWidget(edVolNumeracao, 1, 1);
    lv->addWidget(new QLabel(QStringLiteral("Peso Líquido"), vol), 1, 2);
    lv->addWidget(edPesoLiquido, 1, 3);
    lv->addWidget(new QLabel(QStringLiteral("Peso Bruto"), vol), 1, 4);
    lv->addWidget(edPesoBruto, 1, 5);
    li->addWidget(vol, 4, 0, 1, 4);
    return pgInf;
}

QWidget *TdfmVendaRapida::montaPaginaCredito()
{
    auto *pgCred = new QWidget;
    auto *lc = new QVBoxLayout(pgCred);
    grid_credito = new QTableWidget(0, 5, pgCred);
    grid_credito->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Pessoa"),
                                             QStringLiteral("Documento"), QStringLiteral("Emissão"),
                                             QStringLiteral("Valor")});
    grid_credito->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *lcb = new QHBoxLayout;
    edDestinatario = new QLineEdit(pgCred);
    edDestinatario->setReadOnly(true);
    btnDestinatario = new QPushButton(QStringLiteral("..."), pgCred);
    btnDestinatario->setToolTip(QStringLiteral("Clique no botão para localizar uma pessoa"));
    BtnIncluiCredito = new QPushButton(QStringLiteral("Incluir"), pgCred);
    BtnIncluiCredito->setToolTip(QStringLiteral("Inclui um crédito selecionado"));
    btnExcluiCredito = new QPushButton(QStringLiteral("Excluir"), pgCred);
    btnExcluiCredito->setToolTip(QStringLiteral("Exclui um crédito selecionado"));
    lcb->addWidget(edDestinatario, 1);
    lcb->addWidget(btnDestinatario);
    lcb->addWidget(BtnIncluiCredito);
    lcb->addWidget(btnExcluiCredito);
    lc->addLayout(lcb);
    lc->addWidget(grid_credito);
    return pgCred;
}

QWidget *TdfmVendaRapida::montaPaginaAnimal()
{
    auto *pgAnimal = new QWidget;
    auto *la = new QHBoxLayout(pgAnimal);
    cboAnimal = new QComboBox(pgAnimal);
    la->addWidget(new QLabel(QStringLiteral("Animal:"), pgAnimal));
    la->addWidget(cboAnimal, 1);
    btnIncluirAnimal = new QPushButton(QStringLiteral("+"), pgAnimal);
    btnIncluirAnimal->setToolTip(QStringLiteral("Incluir Cliente..."));
    la->addWidget(btnIncluirAnimal);
    la->addStretch();
    return pgAnimal;
}

// The fiscal and boleto choices, the change still due, the save button and the quick change panel.
QVBoxLayout *TdfmVendaRapida::montaLateral()
{
    auto *dir = new QVBoxLayout;
    chkBoleto = new QCheckBox(QStringLiteral("Boleto bancário"), this);
    chkNFCe = new QCheckBox(QStringLiteral("NFC-e"), this);
    chkNFe = new QCheckBox(QStringLiteral("NF-e"), this);
    chkFicha = new QCheckBox(QStringLiteral("Ficha Retirada"), this);
    lblTipoTrocoRestante = new QLabel(QStringLiteral("Valor Restante"), this);
    lblTrocoRestante = Valor(this);
    lblTrocoRestante->setAutoFillBackground(true);
    grpTroco = new QGroupBox(QStringLiteral("Troco Rápido"), this);
    auto *lt = new QFormLayout(grpTroco);
    txtTotalTroco = Numero(grpTroco, 2, true);
    txtTotalRecebido = Numero(grpTroco, 2);
    txtTotalDinheiro = Numero(grpTroco, 2, true);
    txtTotalDinheiro->setEnabled(false);
    txtTotalGeral = Numero(grpTroco, 2, true);
    txtTotalGeral->setEnabled(false);
    lt->addRow(QStringLiteral("Troco (R$):"), txtTotalTroco);
    lt->addRow(QStringLiteral("Recebido (R$):"), txtTotalRecebido);
    lt->addRow(QStringLiteral("Total Dinheiro:"), txtTotalDinheiro);
    lt->addRow(QStringLiteral("Total Geral:"), txtTotalGeral);
    grpTroco->setVisible(false);
    btnEncerrar = new QPushButton(QStringLiteral("Gravar  [F12]"), this);
    btnEncerrar->setMinimumHeight(40);
    for (QWidget *w : std::initializer_list<QWidget *>{chkBoleto, chkNFCe, chkNFe, chkFicha, lblTipoTrocoRestante,
                                                       lblTrocoRestante, btnEncerrar, grpTroco})
        dir->addWidget(w);
    dir->addStretch();
    return dir;
}

// The stock field blinks red while the quantity typed is above the stock.
void TdfmVendaRapida::montaAvisoEstoque()
{
    tmrEstoque = new QTimer(this);
    tmrEstoque->setInterval(400);
    // Each tick compares the two fields anew, so no other code has to report a change of quantity.
    // Red is painted on one tick and removed on the next; once the quantity is within the stock,
    // the next tick clears the colour. LocalizaProduto starts the timer and LimpaCampos stops it.
    connect(tmrEstoque, &QTimer::timeout, this, [this] {
        const bool abaixo = edQtdeEstoque->value() < edQtde->value();
        const bool vermelho = edQtdeEstoque->property("vermelho").toBool();
        const bool pinta = abaixo && !vermelho;
        edQtdeEstoque->setProperty("vermelho", pinta);
        edQtdeEstoque->setStyleSheet(pinta ? QStringLiteral("background: red") : QString());
    });
}

void TdfmVendaRapida::ligaCabecalhoEItens()
{
    connect(btnNovaVenda, &QPushButton::clicked, this, [this] {
        // The question is asked just when there are items to lose, and its default button is No.
        // An empty sale is cleared at once.
        if (!venda.itens.isEmpty() &&
            Mensagem(QStringLiteral("Deseja eliminar os dados desta venda e Começar uma nova Venda?"),
                     QStringLiteral("Limpar formulário e vendas?"), MsgQuestion, lNao) != mrYes)
            return;
        NovaVenda();
    });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnDesconto, &QPushButton::clicked, this, [this] { btnDescontoClick(); });
    connect(btnEncerrar, &QPushButton::clicked, this, [this] { btnEncerrarClick(); });
    connect(btnPesquisarProduto, &QPushButton::clicked, this, [this] { PesquisarProduto(); });
    connect(btnPesquisarCliente, &QPushButton::clicked, this, [this] { PesquisarCliente(); });
    connect(btnPr1, &QPushButton::clicked, this, [this] { setPreco(false); });
    connect(btnPr2, &QPushButton::clicked, this, [this] { setPreco(true); });
    connect(btnIncluirCliente, &QPushButton::clicked, this, [this] {
        TdfmIncluirCliente d(this);
        // An accepted dialog without an address is treated like a cancelled one, because a sale
        // points to an address of the person and not to the person alone.
        if (d.exec() == QDialog::Accepted && d.id_pessoa_endereco > 0)
        {
            edCodCli->setText(QString::number(d.id_pessoa));
            if (LocalizaCliente(d.id_pessoa_endereco))
                edProduto->setFocus();
        }
        else
            edCodCli->setFocus();
    });
    // editingFinished comes both with Enter and with the loss of focus, so one typed code can
    // arrive here twice. Comparing it with the product already loaded stops the second look-up,
    // which would set quantity, price and discount back to their starting values.
    connect(edProduto, &QLineEdit::editingFinished, this, [this] {
        if (edProduto->text().trimmed().isEmpty())
        {
            // No code: no product's price lists to offer.
            mnListaPreco->clear();
            fListasPreco.clear();
            return;
        }
        if (!fProduto || fProduto->codigo != edProduto->text().trimmed())
            if (LocalizaProduto(edProduto->text().trimmed()))
            {
                // The quantity is selected whole, so typing replaces the 1 that setPrecoByLista
                // put there.
                edQtde->setFocus();
                edQtde->selectAll();
                // A scale label was added at once: the next label goes to the code.
                if (edProduto->text().trimmed().isEmpty() &&
                    ParametroBool(PAR_VENDAS_VENDA_RAPIDA_UTILIZA_IMPRESSAO_BALANCA, 0))
                    edProduto->setFocus();
            }
    });
    connect(edDescProduto, &QLineEdit::editingFinished, this, [this] { edDescProdutoExit(); });
    connect(edQtde, &QDoubleSpinBox::valueChanged, this, [this] { totalLinha(); });
    connect(edValorUnit, &QDoubleSpinBox::valueChanged, this, [this] { totalLinha(); });
    connect(edDesconto, &QDoubleSpinBox::valueChanged, this, [this] { totalLinha(); });
    // One button is enough here, since the exclusive pair makes this signal fire on a switch in
    // either direction.
    connect(btnDescValor, &QPushButton::toggled, this, [this] { totalLinha(); });
    // Switching the discount between money and percent starts over from a sound discount.
    for (QPushButton *modo : {btnDescValor, btnDescPorc})
        connect(modo, &QPushButton::clicked, this, [this] {
            if (edDesconto->cleanText().trimmed().isEmpty() || edDesconto->value() < 0)
                edDesconto->setValue(0);
            totalLinha();
            edDesconto->setFocus();
        });
    connect(edCodCli, &QLineEdit::editingFinished, this, [this] { edCodCliExit(); });
    // Toggled: a click, a key released on the box, or a tick set by the program.
    connect(chkNFCe, &QCheckBox::toggled, this, [this] { chkNFCeClick(); });
    connect(chkNFe, &QCheckBox::toggled, this, [this] { chkNFeClick(); });
    // The window title follows the operation, whose name is kept under Qt::UserRole + 1; without
    // one the title uses "ROMANEIO".
    connect(cboOperacao, &QComboBox::currentIndexChanged, this, [this] {
        const QString d = cboOperacao->currentData(Qt::UserRole + 1).toString();
        setWindowTitle(QStringLiteral("..::| ") + Capitalize(d.isEmpty() ? QStringLiteral("ROMANEIO") : d) +
                       QStringLiteral(" Rápido |::.."));
    });
}

void TdfmVendaRapida::ligaFechamento()
{
    connect(btnConfirmarEntrada, &QPushButton::clicked, this, [this] {
        // The down payment may equal the amount to receive but not pass it: of 100,00 to receive,
        // 100,00 is accepted and 100,01 refused. Both sides are in cents before the comparison. On
        // a refusal the panel stays open with the figure typed.
        const Currency E = ValorMoeda(edValorEntrada->value());
        const Currency A = totais.aReceber().round(2);
        if (E > A)
            Mensagem(QStringLiteral("Entrada nao pode ser maior que o total da compra"), MsgInformation);
        else if (E < Currency(0))
            Mensagem(QStringLiteral("Entrada nao pode ser negativa."), MsgInformation);
        else
        {
            gerarParcelas();
            pnValorEntrada->setVisible(false);
        }
    });
    connect(grdParcelas, &QTableWidget::currentCellChanged, this,
            [this](int linha, int coluna) { grdParcelasColEnter(linha, coluna); });
    // Writing the cells from code fires this signal as well. The flag fMostrandoParcelas, set by
    // mostraParcelas, separates the two cases; without it each cell written would start
    // leParcelas, which calls mostraParcelas again.
    connect(grdParcelas, &QTableWidget::cellChanged, this, [this] {
        if (!fMostrandoParcelas)
        {
            leParcelas();
            TotalRecebido();
        }
    });
    connect(grdProdutos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        static const char *const campos[] = {
            "codigo",        "pro_descricao", "uni_sigla", "quantidade",   "", "valor_unitario", "desconto",
            "desconto_porc", "valor_total",   "id_lote",   "local_produto"};
        // The list doubles as a switch: an empty name, as for column 4, and columns outside 0 to
        // 10 do not sort.
        if (coluna < 0 || coluna > 10 || !*campos[coluna])
            return;
        // The property "ordem" keeps the last sort as column plus one, negative for descending, so
        // that 0 can mean none. For column 3 the first click stores 4 and sorts upwards, the
        // second finds 4, stores -4 and sorts downwards, and the third starts upwards again.
        const bool descendente = property("ordem").toInt() == coluna + 1;
        setProperty("ordem", descendente ? -(coluna + 1) : coluna + 1);
        // The sort key is the item's own value rather than the cell's text, so quantities and
        // amounts compare as numbers: 9 comes before 10, which as text would be the other way
        // round. The product code goes through zeros() with 20 places for its comparison.
        auto chave = [coluna](const TItemVenda &i) -> QVariant {
            switch (coluna)
            {
            case 0: return zeros(i.pro_codigo, 20);
            case 1: return i.pro_descricao;
            case 2: return i.uni_sigla;
            case 3: return i.quantidade;
            case 5: return i.valor_unitario.toDouble();
            case 6: return double(i.desconto.toDouble());
            case 7: return i.desconto_porc;
            case 8: return double(i.valor_total.toDouble());
            case 9: return i.id_lote;
            default: return i.local_produto;
            }
        };
        // A stable sort leaves equal items in the order they had, so sorting by description and
        // then by lot gives each lot's items by description.
        std::stable_sort(venda.itens.begin(), venda.itens.end(), [&](const TItemVenda &a, const TItemVenda &b) {
            const int c = QVariant::compare(chave(a), chave(b)) == QPartialOrdering::Less      ? -1
                          : QVariant::compare(chave(a), chave(b)) == QPartialOrdering::Greater ? 1
                                                                                               : 0;
            return descendente ? c > 0 : c < 0;
        });
        // The item list now has a new order: the sale is told to bring its order values in line,
        // and the grid is redrawn so that rows and items match again.
        Muda_Valor_Ordenacao();
    });
    connect(grdProdutos, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Salvar Itens"), this, [this] { SalvarItens(); });
        m.addAction(QStringLiteral("Carregar Itens"), this, [this] {
            TdfmPesquisar pesq(this);
            pesq.Pesquisar_Itens_Salvo_Venda();
            // A cancelled search passes 0, which CarregarItens answers with its "not found"
            // message without touching the sale.
            CarregarItens(pesq.result() == QDialog::Accepted ? pesq.CodigoSelecionado.toInt() : 0);
        });
        m.exec(grdProdutos->viewport()->mapToGlobal(p));
    });
}

// Opens the editor by itself in the two columns a clerk fills most directly: the list of payment
// types in column 1 and the due date in column 2. Moves made while the grid is being filled are
// ignored.
void TdfmVendaRapida::grdParcelasColEnter(int linha, int coluna)
{
    if (fMostrandoParcelas || linha < 0 || (coluna != 1 && coluna != 2))
        return;
    // The opening waits until the events in progress are done, because the grid may still be
    // changing its current cell or rebuilding its combo boxes. By then the clerk may have moved
    // on, so cell and focus are checked again before anything pops up.
    QTimer::singleShot(0, this, [this, linha, coluna] {
        QWidget *foco = QApplication::focusWidget();
        if (grdParcelas->currentRow() != linha || grdParcelas->currentColumn() != coluna ||
            !(foco == grdParcelas || grdParcelas->isAncestorOf(foco)))
            return;
        if (coluna == 1)
        {
            if (auto *tipo = qobject_cast<QComboBox *>(grdParcelas->cellWidget(linha, 1)))
                tipo->showPopup();
        }
        else if (QTableWidgetItem *vencimento = grdParcelas->item(linha, 2))
            grdParcelas->editItem(vencimento);
    });
}

void TdfmVendaRapida::txtTotalRecebidoChange()
{
    // Change is the cash received less the cash installments: 100,00 received for 73,50 gives
    // 26,50. With less received than due the figure is negative, and it is shown as such.
    txtTotalTroco->setValue(txtTotalRecebido->value() - txtTotalDinheiro->value());
}

// A sale asks for one fiscal document at most, so each box clears the other. Clearing fires the
// other box's toggled signal, whose handler finds its box unticked and stops, so the two do not
// call each other endlessly.
void TdfmVendaRapida::chkNFCeClick()
{
    if (chkNFCe->isChecked())
        chkNFe->setChecked(false);
}

void TdfmVendaRapida::chkNFeClick()
{
    if (chkNFe->isChecked())
        chkNFCe->setChecked(false);
}

void TdfmVendaRapida::chkNFCeKeyUp()
{
    chkNFCeClick();
}

void TdfmVendaRapida::chkNFeKeyUp()
{
    chkNFeClick();
}

// A printable key other than space moves to the next field and is consumed. Space is left to the
// check box, which toggles with it, and keys without printable text, such as Enter, go on to the
// normal handling.
bool TdfmVendaRapida::chkNFCeKeyPress(const QString &texto)
{
    if (texto.isEmpty() || texto == QLatin1String(" ") || !texto.at(0).isPrint())
        return false;
    focusNextChild();
    return true;
}

void TdfmVendaRapida::pcEncerrarEnter()
{
    // With no company to total there is nothing to show, so entering the pages acts like leaving
    // them.
    if (venda.empresas.isEmpty())
        return pcEncerrarExit();
    posicionaTotalEmpresa();
    pnlEmpresaPagto->show();
    pnlEmpresaPagto->raise();
}

void TdfmVendaRapida::pcEncerrarExit()
{
    pnlEmpresaPagto->hide();
    pnlEmpresaPagto->lower();
}

void TdfmVendaRapida::ligaGradesECredito()
{
    connect(txtTotalRecebido, &QDoubleSpinBox::valueChanged, this, [this] { txtTotalRecebidoChange(); });
    // Choosing another payment company changes both what the fiscal boxes may offer and which
    // installments the grid shows. TotalizaVenda refills this combo with its signals blocked and
    // makes the fiscal update itself when the company differs.
    connect(cboEmpresa, &QComboBox::currentIndexChanged, this, [this] {
        habilitaFiscal(cboEmpresa->currentData().toInt());
        mostraParcelas();
    });
    connect(btnLancarParcela, &QPushButton::clicked, this, [this] { btnLancarParcelaClick(); });
    connect(btnCancelarParcela, &QPushButton::clicked, this, [this] {
        pEntradaTipoPagamento->setVisible(false);
        cmbTipo->setCurrentText(QString());
    });
    connect(edDocCli, &QLineEdit::editingFinished, this, [this] { edDocCliExit(); });
    connect(grdProdutos, &QTableWidget::cellDoubleClicked, this, [this](int linha) { EditaItem(linha); });
    connect(edNomeCliente, &QLineEdit::editingFinished, this, [this] { edNomeCliExit(); });
    // Uses activated, which comes from the user's choice alone. LocalizaCliente refills this list
    // by code, and with currentIndexChanged that would mark the current item without anyone
    // asking.
    connect(cboAnimal, &QComboBox::activated, this, [this] { MarcaAnimal(cboAnimal->currentData().toInt()); });
    connect(btnIncluirAnimal, &QPushButton::clicked, this, [this] { btnIncluirAnimalClick(); });
    connect(btnDestinatario, &QPushButton::clicked, this, [this] { edDestinatarioButtonClick(); });
    connect(BtnIncluiCredito, &QPushButton::clicked, this, [this] { BtnIncluiCreditoClick(); });
    connect(btnExcluiCredito, &QPushButton::clicked, this, [this] { btnExcluiCreditoClick(); });
    // The filter sees the keys before these widgets do, so Enter can have its own meaning in each
    // of them; see eventFilter for the pairing of widget and handler.
    for (QWidget *w : std::initializer_list<QWidget *>{edDiasParc, grdParcelas, edParcelas, chkEntrada, edValorEntrada,
                                                       cmbTipo, chkBoleto, chkNFCe, chkNFe})
        w->installEventFilter(this);
    lblHaver->installEventFilter(this);
    pnlAtraso->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(edQtde), static_cast<QWidget *>(edQtdeEstoque),
                       static_cast<QWidget *>(edValorUnit), static_cast<QWidget *>(edDesconto)})
        w->installEventFilter(this);
    cboLocalEmpresa->installEventFilter(this);
    cboVendedor->installEventFilter(this);
    connect(cboLocalEmpresa, &QComboBox::currentIndexChanged, this, [this] {
        if (cboLocalEmpresa->currentIndex() > 0)
            habilitaFiscal(cboLocalEmpresa->currentData(Qt::UserRole + 1).toInt());
    });
}

void TdfmVendaRapida::habilitaFiscal(int empresa)
{
    // Without a company the boxes keep the state they had, and just the customer's restrictions
    // below are applied. With one, each box is enabled as that company's parameter says, and its
    // tooltip explains a greyed box.
    if (empresa > 0)
    {
        // Greyed, each box says which parameter of the company offers it.
        const auto habilita = [empresa](QCheckBox *caixa, int parametro, const QString &documento,
                                        const QString &caminho) {
            const bool emite = ParametroBool(parametro, empresa);
            caixa->setEnabled(emite);
            caixa->setToolTip(emite ? QStringLiteral("Emitir a %1 desta venda").arg(documento)
                                    : QStringLiteral("A %1 não é emitida por esta empresa: marque o parâmetro %2 (%3) "
                                                     "da empresa em Configurações > Parâmetros do Sistema.")
                                          .arg(documento)
                                          .arg(parametro)
                                          .arg(caminho));
        };
        habilita(chkNFCe, PAR_FISCAL_NFCE_EMITE_NFCE_EMP, QStringLiteral("NFC-e"),
                 QStringLiteral("FISCAL / NFCE / EMITE NFCE"));
        habilita(chkNFe, PAR_FISCAL_NFE_EMITE_NFE_EMP, QStringLiteral("NF-e"),
                 QStringLiteral("FISCAL / NFE / EMITE NFE"));
    }
    // A kind the customer may not ask for stays unticked and disabled, whatever the company.
    const std::pair<QCheckBox *, bool> caixas[] = {{chkNFe, fNFeCliente}, {chkNFCe, fNFCeCliente}};
    for (const auto &[caixa, cliente] : caixas)
        if (!cliente)
        {
            caixa->setChecked(false);
            caixa->setEnabled(false);
        }
}

// ---- customer credits and quick change -------------------------------------------------------------------------

void TdfmVendaRapida::mostraCreditos()
{
    grid_credito->setRowCount(int(venda.creditos.size()));
    for (int k = 0; k < venda.creditos.size(); ++k)
    {
        const TCreditoVenda &c = venda.creditos[k];
        const QStringList t = {c.empresa, c.pessoa, QString::number(c.numero),
                               c.emissao.toString(QStringLiteral("dd/MM/yyyy")), FormataValor(c.valor)};
        for (int col = 0; col < t.size(); ++col)
            grid_credito->setItem(k, col, new QTableWidgetItem(t[col]));
    }
}

void TdfmVendaRapida::edDestinatarioButtonClick()
{
    try
    {
        TdfmPesquisar pesq(this);
        pesq.Pesquisar_Romaneio_Storno();
        // Accepting the search with no row behind it is treated as a cancellation.
        if (pesq.result() != QDialog::Accepted || pesq.qrDados->isEmpty())
            return;
        incluiLinhaCredito(CreditoDaPesquisa(*pesq.qrDados));
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar o crédito ao formulário, Motivo... ") + TextoErro(e),
                 MsgError);
        Reabre_Conexao_Auxliar();
    }
}

TCreditoVenda TdfmVendaRapida::CreditoDaPesquisa(TDBQuery &linha)
{
    const auto campo = [&linha](const char *nome) { return linha.fieldByName(QString::fromLatin1(nome)); };
    TCreditoVenda c;
    c.empresa = campo("Empresa").asString();
    c.emissao = campo("Emissao").asDateTime();
    c.numero = campo("Numero").asInteger();
    c.pessoa = campo("Pessoa").asString();
    // The open balance is stored twice: valor may be lowered for this sale, while valor_original
    // stays as the ceiling that cdsCreditoBeforePost checks.
    c.valor = c.valor_original = campo("Saldo").asCurrency();
    c.id_empresa = campo("id_empresa").asInteger();
    c.id_pessoa = campo("id_pessoa").asInteger();
    c.id_documento = campo("id_documento").asInteger();
    return c;
}

// The credit is taken by value because it is changed before it enters the sale. Adding the row
// does not yet lower the amount to receive; that happens in BtnIncluiCreditoClick.
void TdfmVendaRapida::incluiLinhaCredito(TCreditoVenda c)
{
    // The field shows the whole name; the credit grid keeps twenty letters of it.
    edDestinatario->setText(c.pessoa);
    c.pessoa = c.pessoa.left(20);
    c.valor_original = c.valor;
    venda.creditos << c;
    mostraCreditos();
}

// Changes the amount of a credit used in the sale, up to its original balance. For a balance of
// 80,00, a request of 50,00 is stored and one of 100,00 is refused, with the credit left as it
// was. False tells the caller to stop.
bool TdfmVendaRapida::cdsCreditoBeforePost(TCreditoVenda &c, Currency valor)
{
    try
    {
        if (valor > c.valor_original)
        {
            Mensagem(QStringLiteral("Valor digitado superior ao crédito selecionado: R$ ") +
                         FormataValor(c.valor_original),
                     MsgInformation);
            return false;
        }
        c.valor = valor;
        return true;
    }
    catch (const std::exception &e)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao verificar o valor de crédito no formulário, Motivo... ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
        return false;
    }
}

void TdfmVendaRapida::BtnIncluiCreditoClick()
{
    if (venda.creditos.isEmpty())
        return;
    // Credits together may not exceed the items' total. When the clerk agrees, the last one is cut
    // to what is still to receive: on a sale of 100,00 with 30,00 already applied, 70,00 is open,
    // so a new credit of 90,00 becomes 70,00. If he declines, nothing is applied.
    if (venda.Totaliza_Credito() > totais.valorTotal)
    {
        if (Mensagem(QStringLiteral("Valor de crédito superior ao da venda, deseja ajustar valores ?"),
                     QStringLiteral("Crédito Estorno de Romaneio"), MsgQuestion, lNao) != mrYes)
        {
            btnEncerrar->setEnabled(true);
            return;
        }
        if (!cdsCreditoBeforePost(venda.creditos.last(), totais.aReceber()))
            return;
    }
    // The discount is taken back to zero and then set to the sum of the credits, so the credits
    // replace the discount the sale had instead of being added to it. The installments are rebuilt
    // afterwards, since the amount to receive has changed.
    AplicarDesconto(Currency());
    AplicarDesconto(venda.Totaliza_Credito());
    mostraCreditos();
    regeraParcelas();
}

void TdfmVendaRapida::btnExcluiCreditoClick()
{
    if (venda.creditos.isEmpty())
        return;
    // A credit has to be picked by a cell after the first column; the grid row is the index in
    // venda.creditos, as mostraCreditos fills it in that order.
    if (grid_credito->currentColumn() <= 0 || grid_credito->currentRow() < 0)
    {
        Mensagem(QStringLiteral("Selecione o crédito que deseja excluir!"), QStringLiteral("Selecionar um crédito!"),
                 MsgInformation, lSim);
        return;
    }
    if (Mensagem(QStringLiteral("Deseja remover o crédito selecionado?"),
                 QStringLiteral("Excluir o crédito selecionado?"), MsgQuestion, lSim) != mrYes)
        return;
    venda.creditos.removeAt(grid_credito->currentRow());
    AplicarDesconto(venda.Totaliza_Credito());
    mostraCreditos();
}

void TdfmVendaRapida::MarcaAnimal(int idPropriedade)
{
    const int linha = grdProdutos->currentRow();
    if (linha < 0 || linha >= venda.itens.size())
        return;
    TItemVenda &i = venda.itens[linha];
    // The description is built from the product's registered one and not from the line's text.
    // Marking a second animal therefore replaces the first name, giving "animal - product" once,
    // and the blank entry, number 0, brings back the bare product.
    const QString produto = DadosVendaRapida::DescricaoProduto(i.id_produto);
    i.id_pessoa_propriedade = idPropriedade;
    i.pro_descricao = idPropriedade > 0 ? cboAnimal->currentText() + QStringLiteral(" - ") + produto : produto;
    mostraItens();
    grdProdutos->setCurrentCell(linha, 0);
}

// Shows or hides the quick change panel. Each opening starts from zero and adds up the
// installments again, so amounts changed while it was closed are taken in.
void TdfmVendaRapida::AlternaTrocoRapido()
{
    if (grpTroco->isVisible())
    {
        grpTroco->setVisible(false);
        return;
    }
    grpTroco->setVisible(true);
    txtTotalRecebido->setFocus();
    for (QDoubleSpinBox *e : {txtTotalTroco, txtTotalRecebido, txtTotalDinheiro, txtTotalGeral})
        e->setValue(0);
    for (const TParcelaVenda &p : venda.parcelas)
    {
        // Cash installments add to one total and the other kinds to the second: 50,00 in cash and
        // 30,00 by card give 50,00 and 30,00. The change is worked out from the cash total alone.
        QDoubleSpinBox *alvo = p.id_tipo_pagamento == TIPO_PAGAMENTO_DINHEIRO ? txtTotalDinheiro : txtTotalGeral;
        alvo->setValue(alvo->value() + p.Valor.toDouble());
    }
}

// ---- showing and clearing ------------------------------------------------------------------------------------

void TdfmVendaRapida::showEvent(QShowEvent *e)
{
    // Qt sends a show event also when a minimised window comes back. The property makes sure that
    // just the first one starts a new sale, so a sale being typed survives; event() uses the same
    // mark to know that the window is in use.
    if (!property("mostrada").toBool())
    {
        setProperty("mostrada", true);
        NovaVenda();
    }
    QWidget::showEvent(e);
}

// The salespeople: persons ticked "Vendedor?" and "Funcionário?". A new sale picks the user's own, or the only
// one; a refresh (the window coming back to the front, a person just registered) keeps the one chosen.
void TdfmVendaRapida::carregaVendedores(bool novaVenda)
{
    // The choice is remembered by the person's number, because positions may shift when the list
    // is read again. Signals stay blocked until the method ends, so nobody sees the empty list in
    // between.
    const QVariant escolhido = cboVendedor->currentData();
    const QSignalBlocker bloqueio(cboVendedor);
    cboVendedor->clear();
    for (const TOpcaoVenda &v : DadosVendaRapida::Vendedores())
        cboVendedor->addItem(v.nome, v.id);
    cboVendedor->setCurrentIndex(-1);
    if (!novaVenda)
    {
        // If the person chosen is no longer in the list, findData gives -1 and the field ends up
        // empty rather than on someone else.
        cboVendedor->setCurrentIndex(escolhido.isValid() ? cboVendedor->findData(escolhido) : -1);
        return;
    }
    if (cboVendedor->count() > 0)
    {
        const int proprio = DadosVendaRapida::PessoaDoUsuario(DM->getUserID());
        cboVendedor->setCurrentIndex(cboVendedor->findData(proprio));
        if (cboVendedor->currentIndex() < 0 && cboVendedor->count() == 1)
            cboVendedor->setCurrentIndex(0);
        // With the selection parameter off, the picks just made are undone and a new sale starts
        // with the field empty.
        if (!ParametroBool(PAR_VENDAS_VENDA_RAPIDA_SELECAO_DE_VENDEDOR, 0))
            cboVendedor->setCurrentIndex(-1);
    }
}

void TdfmVendaRapida::AjustarLayout()
{
    bObrigatorioSelecaoEmpresa = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_SELECAO_DE_EMPRESA, 0);
    lblEmpresa->setVisible(bObrigatorioSelecaoEmpresa);
    cboLocalEmpresa->setVisible(bObrigatorioSelecaoEmpresa);
    const bool subtotal = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_SUBTOTAL_BRUTO_VALOR_LISTA_PRECO, 0);
    pnlSubtotalBruto->setVisible(subtotal);
    // The original price column goes with the gross subtotal, and the description column gives up
    // 35 pixels to make room for it.
    grdProdutos->setColumnHidden(4, !subtotal);
    grdProdutos->setColumnWidth(1, subtotal ? 340 : 375);
}

// With false, clears the entry line after an item or a failed look-up; with true, the whole sale
// as well. The full clearing empties the sale's data first and then redraws grids and totals from
// it, so a new piece of state belongs above the redraw calls.
void TdfmVendaRapida::LimpaCampos(bool Tudo)
{
    edProduto->clear();
    edDescProduto->clear();
    edQtde->setValue(1);
    edQtdeEstoque->setValue(0);
    edValorUnit->setValue(0);
    edDesconto->setValue(0);
    edTotal->setText(QStringLiteral("0,00"));
    // The product goes first, because CarregaListaDePreco then finds none and leaves the price
    // list menu empty. From here on no reference to *fProduto may be used.
    fProduto.reset();
    CarregaListaDePreco();
    // Forgets the old position of an item taken back for editing, so the next product added goes
    // to the end.
    fLinhaEditada = -1;
    tmrEstoque->stop();
    if (!Tudo)
        return;
    edEdicaoOrcamento->setVisible(false);
    idOrcamento = 0;
    cboOperacao->setVisible(true);
    cboOperacao->setCurrentIndex(-1);
    cboVendedor->setCurrentIndex(-1);
    edCodCli->clear();
    idEnderecoCliente = 0;
    edNomeCliente->clear();
    edDocCli->clear();
    edComprador->clear();
    Deleta_Indice_Grid();
    venda = TVenda();
    totais = TTotaisVenda();
    HaverDisponivel = HaverSolicitado = TotalCarteira = Currency();
    // Starting terms of a sale: one installment, with down payment, 30 days. NovaVenda then
    // replaces the days by the company's own setting where there is one.
    edParcelas->setValue(1);
    chkEntrada->setChecked(true);
    edDiasParc->setValue(30);
    cboFrete->setCurrentIndex(3);
    cboTransportadora->setCurrentIndex(-1);
    edPlaca->clear();
    mmoInfAdicionais->clear();
    for (QCheckBox *c : {chkFicha, chkBoleto, chkNFCe, chkNFe})
        c->setChecked(false);
    edVolQuantidade->setValue(0);
    edVolEspecie->clear();
    edVolMarca->clear();
    edVolNumeracao->clear();
    edPesoBruto->setValue(0);
    edPesoLiquido->setValue(0);
    lblHaver->setVisible(false);
    edDestinatario->clear();
    grpTroco->setVisible(false);
    mostraCreditos();
    mostraItens();
    mostraParcelas();
    TotalRecebido();
}

void TdfmVendaRapida::NovaVenda()
{
    // The last sale's notice goes when the next one starts.
    FechaAvisoGravado();
    // Everything is cleared before the lists are read, and the customer is loaded after the
    // salespeople, since LocalizaCliente may choose one of them for the customer. The totals come
    // last, over a sale that has its customer but no items yet.
    LimpaCampos(true);
    pnlEmpresaPagto->hide();
    const int empresa = DM->getEmpresa();
    edDiasParc->setValue(ParametroInt(PAR_VENDAS_VENDA_RAPIDA_DIAS_DE_VENCIMENTO_PADRAO_EMP, empresa).value_or(30));
    AjustarLayout();
    cboLocalEmpresa->setEnabled(true);
    cboLocalEmpresa->setCurrentIndex(0);
    // Parameter text "VALOR" starts the discount in money and anything else in percent. Qt ignores
    // unchecking the checked button of an exclusive pair, so it is the button being checked that
    // releases the other.
    btnDescValor->setChecked(sTipoDesconto == QLatin1String("VALOR"));
    btnDescPorc->setChecked(sTipoDesconto != QLatin1String("VALOR"));

    cboOperacao->clear();
    for (const TOpcaoVenda &o : DadosVendaRapida::Operacoes())
    {
        cboOperacao->addItem(o.nome, o.id);
        cboOperacao->setItemData(cboOperacao->count() - 1, o.nome, Qt::UserRole + 1);
    }
    cboOperacao->setCurrentIndex(cboOperacao->count() > 0 ? 0 : -1);

    carregaVendedores(true);
    cboTransportadora->clear();
    cboTransportadora->addItem(QString(), 0);
    for (const TOpcaoVenda &t : DadosVendaRapida::Transportadoras())
        cboTransportadora->addItem(t.nome, t.id);
    cboTransportadora->setCurrentIndex(0);
    LocalizaCliente(ID_ENDERECO_CONSUMIDOR);
    // The fiscal parameters are read again for each sale: ticked meanwhile, they count from the next one. Before
    // the sale has a payment company, the user's company's count, for the consumer just loaded.
    habilitaFiscal(cboEmpresa->count() > 0 ? cboEmpresa->currentData().toInt() : empresa);
    cboFrete->setCurrentIndex(3);
    pcEncerrar->setCurrentIndex(0);
    TotalizaVenda();
    // The parameter bAlteraValor opens the unit price. The one for the discount works the other
    // way round in this class: when bHabilitaDesconto is true, the discount field and its two
    // buttons are closed, and keyPressEvent skips them on Enter.
    edValorUnit->setReadOnly(!bAlteraValor);
    edValorUnit->setEnabled(bAlteraValor);
    edDesconto->setReadOnly(bHabilitaDesconto);
    edDesconto->setEnabled(!bHabilitaDesconto);
    btnDescValor->setEnabled(!bHabilitaDesconto);
    btnDescPorc->setEnabled(!bHabilitaDesconto);
    if (isVisible())
        edProduto->setFocus();
}

void TdfmVendaRapida::Foco_Alterado(QWidget *antigo, QWidget *novo)
{
    Q_UNUSED(antigo);
    // The totals per company follow the focus: shown while it is inside the closing pages and
    // hidden as soon as it goes elsewhere, including when no widget of the program has it.
    if (novo && pcEncerrar->isAncestorOf(novo))
        pcEncerrarEnter();
    else
        pcEncerrarExit();
    // The last coloured widget gets its default palette back before the next one is chosen, so one
    // field at a time is lit. Check boxes, the tab bar, the item grid and widgets outside this
    // window are left uncoloured.
    if (Componente)
        Componente->setPalette(QPalette());
    Componente = nullptr;
    if (!novo || !isAncestorOf(novo) || qobject_cast<QCheckBox *>(novo) || qobject_cast<QTabWidget *>(novo) ||
        novo == grdProdutos)
        return;
    QPalette p = novo->palette();
    p.setColor(QPalette::Base, COR_FOCO);
    novo->setPalette(p);
    Componente = novo;
}

// ---- customer ------------------------------------------------------------------------------------------------

void TdfmVendaRapida::edCodCliExit()
{
    const QString texto = edCodCli->text().trimmed();
    if (texto.isEmpty())
        return;
    bool ok = false;
    const int pessoa = texto.toInt(&ok);
    // Starts from the address already remembered, which need not be the person's main one. If the
    // code typed is still that person's, the same address is loaded again, so leaving the field
    // does not undo an address picked in the search.
    int endereco = idEnderecoCliente;
    // A code typed over the remembered customer's names another person: his main address.
    if (ok && pessoa > 0 && pessoa != DadosVendaRapida::PessoaDoEndereco(idEnderecoCliente))
        endereco = Endereco_principal(pessoa);
    else if (endereco <= 0)
        return;
    if (LocalizaCliente(endereco))
        edProduto->setFocus();
}

// Loads a customer by address and updates what depends on him: credit, overdue notice, fiscal
// boxes, salesperson and animals. Returns false, with the customer fields emptied, when the
// address is not found. Callers move the focus on just after a true.
bool TdfmVendaRapida::LocalizaCliente(int idEndereco)
{
    btnStatusCliente->setIcon(QIcon());
    btnStatusCliente->setEnabled(false);
    if (idEndereco < 1)
        Mensagem(QStringLiteral("ERRO ENCONTRADO PESSOA ENDERECO LIGAR PARA O SUPORTE ") +
                     TParametro().lerChave(QStringLiteral("Suporte"), QStringLiteral("Telefone")),
                 MsgError);
    const std::optional<TClienteVenda> c = DadosVendaRapida::Cliente(idEndereco);
    if (!c)
    {
        edCodCli->clear();
        idEnderecoCliente = 0;
        edNomeCliente->clear();
        edDocCli->clear();
        Mensagem(QStringLiteral("Não existe um cliente cadastrado com o Código do endereço: ") +
                     QString::number(idEndereco) + QStringLiteral(".\nTente outro código!"),
                 QStringLiteral("Cliente não localizado!"), MsgInformation, lSim);
        return false;
    }
    edCodCli->setText(QString::number(c->idPessoa));
    idEnderecoCliente = idEndereco;
    edNomeCliente->setText(c->nome);
    btnStatusCliente->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnStatusCliente->setEnabled(true);
    // For the consumer the document field is left alone, so a number typed there for the receipt
    // is not wiped by loading him.
    if (idEndereco != ID_ENDERECO_CONSUMIDOR)
        edDocCli->setText(FormataDocumento(c->documento));
    const Currency haver = DadosVendaRapida::Haver(c->idPessoa);
    // The credit offered needs a positive balance and an identified customer. HaverDisponivel is
    // handed to the save later, so it is set back to zero here for anyone else.
    HaverDisponivel = haver > Currency(0) && idEndereco != ID_ENDERECO_CONSUMIDOR ? haver : Currency();
    lblHaver->setVisible(HaverDisponivel > Currency(0));
    mostraAtraso(idEndereco == ID_ENDERECO_CONSUMIDOR ? 0 : c->idPessoa);
    // The fiscal documents this customer may ask for: no NF-e for the consumer, an NFC-e only for a main address in
    // the state of the user's company.
    const bool consumidor = edCodCli->text().trimmed() == QLatin1String("1");
    fNFeCliente = !consumidor;
    fNFCeCliente = c->ufEnderecoPrincipal == DadosVendaRapida::UfEmpresa(DM->getEmpresa());
    // The company picked in the header wins over the payment company, as it decides the sale
    // before any item exists. Its number is then used for the fiscal boxes and for the salesperson
    // parameter.
    int empresa = cboEmpresa->currentData().toInt();
    if (cboLocalEmpresa->currentIndex() > 0)
        empresa = cboLocalEmpresa->currentData(Qt::UserRole + 1).toInt();
    if (empresa < 1)
    {
        chkNFe->setEnabled(false);
        chkNFCe->setEnabled(false);
    }
    habilitaFiscal(empresa);
    if (!consumidor && !edCodCli->text().trimmed().isEmpty() &&
        ParametroBool(PAR_VENDAS_VENDA_RAPIDA_VENDEDOR_ESPECIFICO_POR_PESSOA_CLIENTE_EMP, empresa))
    {
        // The list is read again before the search, so a salesperson registered meanwhile can be
        // found. A customer without one leaves the field empty, for the clerk to choose.
        const int vendedor = DadosVendaRapida::VendedorDoCliente(c->idPessoa);
        carregaVendedores(false);
        cboVendedor->setCurrentIndex(vendedor > 0 ? cboVendedor->findData(vendedor) : -1);
    }
    cboAnimal->clear();
    cboAnimal->addItem(QString(), 0);
    for (const TOpcaoVenda &a : DadosVendaRapida::Animais(c->idPessoa))
        cboAnimal->addItem(a.nome, a.id);
    lblHaver->setText(QStringLiteral("Haver\nR$ ") + FormataValor(HaverDisponivel));
    return true;
}

void TdfmVendaRapida::mostraAtraso(int idPessoa)
{
    // The notice of the previous customer is taken down first, so every way out below, including a
    // customer who owes nothing, leaves neither panel nor beep behind.
    tmrAtraso->stop();
    pnlAtraso->setVisible(false);
    if (idPessoa <= 0)
        return;
    const TAtrasoCliente atraso = DadosVendaRapida::Atraso(idPessoa);
    const Currency vencido = atraso.vencido;
    const Currency aVencer = atraso.aVencer;
    QPalette pal = pnlAtraso->palette();
    // An overdue amount wins over one still to come: 50,00 overdue and 200,00 to come give the
    // blinking notice with both figures. With nothing overdue the panel is plain green, and with
    // neither it stays hidden.
    if (vencido > Currency(0))
    {
        pnlAtraso->setText(QStringLiteral("Cliente atrasado!\nVencido :") + FormataValor(vencido) +
                           QStringLiteral("\nÀ Vencer :") + FormataValor(aVencer));
        pal.setColor(QPalette::Window, Qt::white);
        tmrAtraso->start();
    }
    else if (aVencer > Currency(0))
    {
        pnlAtraso->setText(QStringLiteral("Cliente em dia!\nÀ Vencer :") + FormataValor(aVencer));
        pal.setColor(QPalette::Window, QColor(0x80, 0xFF, 0x80));
    }
    else
        return;
    pnlAtraso->setPalette(pal);
    pnlAtraso->setVisible(true);
}

void TdfmVendaRapida::PesquisarCliente()
{
    TdfmPesquisarPessoa p(this);
    // The name in the field starts the search, except when it is the consumer's, which the program
    // fills in itself on each new sale.
    if (!edNomeCliente->text().trimmed().isEmpty() && idEnderecoCliente != ID_ENDERECO_CONSUMIDOR)
        p.edPesquisar->setText(edNomeCliente->text().trimmed());
    if (p.exec() != QDialog::Accepted)
    {
        // Given up: the sale has no customer until one is chosen.
        edCodCli->clear();
        idEnderecoCliente = 0;
        edNomeCliente->clear();
        return;
    }
    if (p.CodigoEndereco > 0 && LocalizaCliente(p.CodigoEndereco))
        edProduto->setFocus();
}

QString TdfmVendaRapida::CPF_Comprador() const
{
    return ::CPF_Comprador(idEnderecoCliente, edCodCli->text(), edDocCli->text());
}

// The company whose prices and parameters count: the one picked in the header if the shop requires
// that choice and it has been made, otherwise the user's own.
int TdfmVendaRapida::empresaEscolhida() const
{
    if (bObrigatorioSelecaoEmpresa && cboLocalEmpresa->currentIndex() > 0)
        return cboLocalEmpresa->currentData(Qt::UserRole + 1).toInt();
    return DM->getEmpresa();
}

// ---- items ---------------------------------------------------------------------------------------------------

bool TdfmVendaRapida::precoPrazo() const
{
    const QString p95 =
        ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_PRECO_PADRAO_NA_TELA_DA_VENDA_EMP, empresaEscolhida()).trimmed();
    // An empty parameter means term prices, as "Prazo" does; any other text means cash prices.
    return p95.isEmpty() || p95 == QLatin1String("Prazo");
}

void TdfmVendaRapida::CarregaListaDePreco()
{
    mnListaPreco->clear();
    fListasPreco.clear();
    // Menu and list are emptied before this test, so a product that is gone does not leave its
    // prices on offer.
    if (!fProduto)
        return;
    for (const TListaPrecoVenda &l : DadosVendaRapida::ListasDoProduto(
             empresaEscolhida(), edCodCli->text().trimmed().toInt(), fProduto->id, cboVendedor->currentData().toInt()))
    {
        const TListaPrecoProduto lista{l.id, l.nome, l.vista, l.prazo};
        fListasPreco << lista;
        // The menu entry keeps the list's number by value, because fListasPreco is rebuilt with
        // each product. SetListaPreco looks the number up again when the entry is chosen.
        mnListaPreco->addAction(lista.nome + QStringLiteral("   Vista R$ ") + FormataValor(lista.vista) +
                                    QStringLiteral("  |  Prazo R$ ") + FormataValor(lista.prazo),
                                this, [this, id = lista.id] { SetListaPreco(id); });
    }
}

// Puts the loaded product on the entry line: quantity 1, its stock, its cash or term price and no
// discount. The price list's number travels as a property of the price field, from which
// preencheItem copies it into the item.
void TdfmVendaRapida::setPrecoByLista()
{
    if (!fProduto)
        return;
    const TProdutoEncontrado &p = *fProduto;
    edQtde->setValue(1);
    edQtdeEstoque->setValue(p.estoque);
    edValorUnit->setDecimal(precoPrazo() ? p.precoPrazo : p.preco);
    edValorUnit->setProperty("lista", p.idLista);
    edDesconto->setValue(0);
    totalLinha();
}

void TdfmVendaRapida::SetListaPreco(int idLista)
{
    edValorUnit->setProperty("lista", idLista);
    for (const TListaPrecoProduto &l : std::as_const(fListasPreco))
        if (l.id == idLista)
        {
            edValorUnit->setDecimal(precoPrazo() ? l.prazo : l.vista);
            // The price is set through a double and may equal the one shown, in which case the
            // field sends no signal, so the line is totalled explicitly.
            totalLinha();
        }
    edValorUnit->setFocus();
    edValorUnit->selectAll();
}

// Finds a product and puts it on the entry line; a scale label is even added to the sale at once.
// True means that the product was found, not that an item was added. idLote and idLocal narrow the
// look-up when the caller already knows which stock is meant.
bool TdfmVendaRapida::LocalizaProduto(const QString &codigo, int idLote, int idLocal)
{
    if (bObrigatorioSelecaoEmpresa && cboLocalEmpresa->currentIndex() <= 0)
    {
        Mensagem(QStringLiteral("Selecione uma empresa antes de pesquisar produtos"), MsgInformation);
        cboLocalEmpresa->setFocus();
        return false;
    }
    const int localEscolhido = bObrigatorioSelecaoEmpresa ? cboLocalEmpresa->currentData().toInt() : 0;
    // Parameter 78: the shop prints scale labels, 13 digits beginning with 2 that carry the product's code in
    // characters 2 to 5 and the amount in 8 to 12; the manufacturer's code then finds no product.
    const bool balanca = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_UTILIZA_IMPRESSAO_BALANCA, 0);
    const bool etiqueta = balanca && codigo.size() == 13 && codigo.startsWith(QLatin1Char('2'));
    // In label "2012300015000" characters 2 to 5 are "0123"; going through a number drops the
    // leading zero, so product "123" is looked up. Any other code is used as typed.
    const QString procurado = etiqueta ? QString::number(codigo.mid(1, 4).toInt()) : codigo;
    TBuscaProdutoVenda busca;
    busca.codigo = procurado;
    // A label can match by product code alone. In a shop with scale labels other codes may be
    // product or EAN codes, and elsewhere every kind of code counts.
    busca.modo = etiqueta ? TModoBuscaProduto::Codigo
                          : (balanca ? TModoBuscaProduto::CodigoOuEan : TModoBuscaProduto::QualquerCodigo);
    busca.idUsuario = DM->getUserID();
    busca.idLote = idLote;
    busca.idLocal = idLocal;
    busca.idLocalEscolhido = localEscolhido;
    const std::optional<TProdutoEncontrado> achado = DadosVendaRapida::Produto(busca);
    if (!achado)
    {
        LimpaCampos(false);
        return false;
    }
    fIncluiProduto = true;
    // A pick of the search is taken as it is: asking again would reopen the search for ever.
    if (achado->produtosLotes > 1 && !fPesquisando)
    {
        Mensagem(QStringLiteral("Exite mais de um produto/lote com este código!"),
                 QStringLiteral("Selecionar somente um produto/lote!"), MsgInformation, lSim);
        // The search starts from the code.
        edDescProduto->setText(codigo);
        return PesquisarProduto();
    }
    if (!achado->ativo)
    {
        Mensagem(QStringLiteral("Atenção...Produto Desativado! Consulte cadastro de produto."), MsgInformation);
        fIncluiProduto = false;
        edProduto->setFocus();
        return false;
    }
    const TProdutoEncontrado &p = *achado;
    fProduto = p;
    CarregaListaDePreco();
    edProduto->setText(p.codigo);
    edDescProduto->setText(p.descricao);
    setPrecoByLista();
    tmrEstoque->start();
    // This is just an early warning, and the product stays on the line. The refusal itself is in
    // podeIncluir, where the same two conditions must both allow a sale below stock.
    if (!(bSemEstoque && p.vendeSemEstoque) && !balanca && p.estoque <= 0)
        Mensagem(QStringLiteral("Produto sem estoque, não será possível efetuar a venda deste produto!"),
                 QStringLiteral("Produto sem estoque!"), MsgInformation, lSim);
    if (etiqueta)
    {
        // The label's amount at the product's first applicable term price gives the quantity weighed.
        const int empresa = bObrigatorioSelecaoEmpresa && cboLocalEmpresa->currentIndex() > 0 ? p.idEmpresa : 1;
        const double precoLista = Valor_Produto_Lista(empresa, edCodCli->text().trimmed().toInt(), p.id,
                                                      cboVendedor->currentData().toInt(), 1);
        // Characters 8 to 12 are the amount in cents: "01500" is 15,00. At a list price of 12,00
        // the quantity is 1,250. Without a price the quantity becomes 0, and btnIncluirClick then
        // refuses the line instead of a division by zero taking place.
        const double valorEtiqueta = codigo.mid(7, 5).toDouble() / 100;
        edValorUnit->setDecimal(p.precoPrazo);
        edQtde->setValue(precoLista > 0 ? fRound(valorEtiqueta / precoLista, 3) : 0);
        edDesconto->setValue(0);
        totalLinha();
        btnIncluirClick();
    }
    return true;
}

bool TdfmVendaRapida::PesquisarProduto()
{
    fIncluiProduto = true;
    // The description has priority over the code as the text to search for; LocalizaProduto relies
    // on this when it puts an ambiguous code into the description field.
    const QString texto =
        !edDescProduto->text().trimmed().isEmpty() ? edDescProduto->text().trimmed() : edProduto->text().trimmed();
    const std::optional<TProdutoPesquisado> p = ServicosVenda().PesquisarProduto(this, texto);
    if (!p)
        return false;
    // LocalizaProduto opens this search when a code is ambiguous, and this search ends in
    // LocalizaProduto. The flag tells the inner call that the lot has been picked, which breaks
    // the circle, and it must be dropped again right after the call.
    fPesquisando = true;
    const bool achou = LocalizaProduto(p->codigo, p->idLote, p->idLocal);
    fPesquisando = false;
    if (!achou)
        return false;
    edQtde->setFocus();
    edQtde->selectAll();
    return true;
}

// A typed description finds its product; any other text goes to the search. Only what the clerk typed counts: the
// description a look-up shows is left alone.
void TdfmVendaRapida::edDescProdutoExit()
{
    if (!edDescProduto->isModified())
        return;
    // The mark is cleared before any look-up, because a message or search window takes the focus
    // and can send editingFinished again; the second call then finds nothing typed and leaves.
    edDescProduto->setModified(false);
    const QString texto = edDescProduto->text().trimmed();
    if (!texto.isEmpty())
    {
        const QString codigo = DadosVendaRapida::CodigoPelaDescricao(texto);
        if (!codigo.isEmpty())
        {
            edProduto->setText(codigo);
            if (LocalizaProduto(codigo))
            {
                edQtde->setFocus();
                edQtde->selectAll();
            }
        }
        else
            PesquisarProduto();
    }
    if (edDescProduto->text().trimmed().isEmpty())
    {
        edDescProduto->clear();
        edProduto->clear();
        edValorUnit->setValue(0);
    }
}

void TdfmVendaRapida::totalLinha()
{
    // Recalculates the line on every change of quantity, price or discount. For 2 at 50,00, a
    // discount of 10 percent takes 90 percent of the line and a discount of 10,00 in money is
    // subtracted from 100,00; both show 90,00.
    const double q = edQtde->value();
    const TDecimal unitario = edValorUnit->decimal();
    const double d = edDesconto->value();
    // The discount has two decimals: fRound(G - d, 2) is G to the cent less d.
    const Currency total =
        btnDescPorc->isChecked() ? ValorLinhaPercentual(q, 100 - d, unitario) : ValorLinha(q, unitario) - ValorMoeda(d);
    // This text is more than display: btnIncluirClick reads it back as the new item's total, so
    // the sale stores exactly the amount the clerk saw.
    edTotal->setText(FormataValor(total));
}

// A quantity, unit price or discount below zero is told and sent back; an empty discount is no discount.
bool TdfmVendaRapida::SaiCampoValor(QDoubleSpinBox *campo)
{
    // Called from eventFilter when a number field loses the focus, and from btnIncluirClick for a
    // negative figure. An emptied quantity or price is let through here with a total of 0,00; a
    // negative one gets a message and the focus back, and false is returned.
    const bool vazio = campo->cleanText().trimmed().isEmpty();
    if (campo == edDesconto && vazio)
        campo->setValue(0);
    if (!vazio && campo->value() < 0)
    {
        const QString nome = campo == edQtde       ? QStringLiteral("quantidade")
                             : campo == edDesconto ? QStringLiteral("Desconto")
                                                   : QStringLiteral("Valor unitário");
        Mensagem(QStringLiteral("Atenção! Não é permitido utilizar valor negativo para o campo ") + nome +
                     QStringLiteral("."),
                 MsgInformation);
        if (campo == edDesconto)
        {
            campo->setValue(0);
            totalLinha();
        }
        else
            edTotal->setText(QStringLiteral("0,00"));
        campo->setFocus();
        return false;
    }
    if (vazio && campo != edDesconto)
        edTotal->setText(QStringLiteral("0,00"));
    else
        totalLinha();
    return true;
}

void TdfmVendaRapida::btnIncluirClick()
{
    // F6 adds without leaving the field: a negative figure is refused as on leaving it.
    for (QDoubleSpinBox *campo : {edQtde, static_cast<QDoubleSpinBox *>(edValorUnit), edDesconto})
        if (!campo->cleanText().trimmed().isEmpty() && campo->value() < 0)
        {
            SaiCampoValor(campo);
            return;
        }
    // The checks run from cheap to costly: the fields' own figures, then whether a product is
    // loaded, then stock and price rules in podeIncluir. Nothing of the sale changes until all of
    // them have passed.
    if (edQtde->value() == 0)
    {
        Mensagem(QStringLiteral("Quantidade zero não permitido!"), QStringLiteral("Quantidade igual a zero!"),
                 MsgInformation, lSim);
        edQtde->setFocus();
        return;
    }
    if (!fProduto)
    {
        LimpaCampos(false);
        edProduto->setFocus();
        return;
    }
    // A reference into fProduto, not a copy. LimpaCampos resets fProduto, so it must be called
    // after the last use of p, which is preencheItem below.
    const TProdutoEncontrado &p = *fProduto;
    const double q = edQtde->value();
    if (!podeIncluir(p, q))
        return;
    TItemVenda *linha = nullptr;
    // The position of an edited item is taken and cleared just here, after the checks, so a
    // refused line keeps its place for the next try.
    const int editada = fLinhaEditada;
    fLinhaEditada = -1;
    // Grouping needs the same product, lot and place. An item taken back for editing is not merged
    // but returns as a line of its own.
    if (bAgruparItens && editada < 0)
        for (TItemVenda &i : venda.itens)
            if (i.id_produto == p.id && i.id_lote == p.idLote && i.id_local == p.idLocal)
            {
                linha = &i;
                break;
            }
    const TDecimal unitario = edValorUnit->decimal();
    if (linha)
    {
        // A grouped line takes the latest unit price for its whole quantity: 2 already there and 3
        // more at 10,00 make 5 and a total of 50,00, whatever the first 2 cost.
        linha->quantidade += q;
        linha->valor_unitario = unitario;
        linha->valor_total = ValorLinha(linha->quantidade, unitario);
    }
    else
    {
        // An item taken back by a double click returns to its old position.
        const int posicao = editada >= 0 ? qMin(editada, int(venda.itens.size())) : int(venda.itens.size());
        venda.itens.insert(posicao, TItemVenda());
        // The pointer is taken after the insertion, which may move the list's contents. It holds
        // until the list changes again.
        linha = &venda.itens[posicao];
        linha->quantidade = q;
        linha->valor_unitario = unitario;
        // The dots are thousands separators and go first: "1.234,50" becomes "1234,50", read with
        // a comma as the decimal sign.
        linha->valor_total = Currency::fromText(edTotal->text().remove(QLatin1Char('.')).toStdString(), ',');
        linha->ordem = int(venda.itens.size());
    }
    preencheItem(*linha, p, unitario);
    FechaAvisoGravado();
    idListaFocus = 0;
    // Clearing the line comes before the totals and the installments, which work from the sale's
    // data alone. The installments are rebuilt just if the payment company already had some.
    LimpaCampos(false);
    TotalizaVenda();
    regeraParcelas();
    edProduto->setFocus();
}

// The stock, the animal's mark and the list's minimum price allow the line; each refusal is told.
bool TdfmVendaRapida::podeIncluir(const TProdutoEncontrado &p, double q)
{
    // The counter's parameter lets a sale go below stock only for a product that allows it itself.
    if (!(bSemEstoque && p.vendeSemEstoque))
    {
        if (p.estoque <= 0)
        {
            Mensagem(QStringLiteral("Produto sem estoque, não será possível efetuar a venda deste produto!"),
                     QStringLiteral("Produto sem estoque!"), MsgInformation, lSim);
            return false;
        }
        // Counts what the sale already holds of the same product, lot and place. With a stock of
        // 10 and 8 in the sale, 3 more make 11 and are refused, and the message offers the 2 that
        // are left.
        const double naVenda = venda.CalculaEstoque(p.id, p.idLote, p.idLocal);
        if (q + naVenda > p.estoque)
        {
            Mensagem(QStringLiteral("Produto sem estoque disponível, este produto possui ") +
                         QuantidadeEstoque(p.estoque - naVenda) + QStringLiteral(" no estoque!"),
                     QStringLiteral("Produto sem estoque!"), MsgInformation, lSim);
            return false;
        }
    }
    // Each line carries one animal's mark, so a product that needs the mark goes in one unit at a
    // time.
    if (p.exigeMarcacao && q > 1)
    {
        Mensagem(QStringLiteral("Quantidade máxima para produtos que exigem marcação de animal é 1 (uma) unidade"),
                 MsgInformation);
        return false;
    }
    // Below the list's minimum only a master user sells alone; anyone else needs a supervisor holding the
    // cashbox reopening right to type his login and password.
    if (edValorUnit->decimal().arredonda(2) < p.precoMinimo.round(2) &&
        !DadosVendaRapida::UsuarioMaster(DM->getUserID()) &&
        !ConfirmaPermissao(PERM_FINANCEIRO_CAIXA_REABRIR, DM->getEmpresa(),
                           QStringLiteral("Você não possui permissão para essa ação!"), this))
    {
        Mensagem(QStringLiteral("Preço unitário de venda menor que o valor mínimo permitido para esse produto!"),
                 MsgInformation);
        return false;
    }
    return true;
}

// The product's data and the discount typed in, over a line whose quantity, price and total are set.
void TdfmVendaRapida::preencheItem(TItemVenda &item, const TProdutoEncontrado &p, const TDecimal &unitario)
{
    item.id_produto = p.id;
    item.pro_codigo = p.codigo;
    item.pro_descricao = p.descricao;
    item.uni_sigla = p.unidade;
    item.id_lote = p.idLote;
    item.custo_produto = p.custoMedio;
    item.periocidade = p.periocidade;
    item.exigemarcacao = p.exigeMarcacao;
    // The list price kept for comparison is the term price, or the cash price when the product has
    // no term price. It does not follow a price typed by the clerk.
    item.valor_original_lista = !p.precoPrazo.isZero() ? p.precoPrazo : p.preco;
    item.desconto = Currency();
    item.desconto_porc = 0;
    const double d = edDesconto->value();
    if (d > 0)
    {
        if (btnDescValor->isChecked())
        {
            item.desconto = ValorMoeda(d);
            item.desconto_porc = item.valor_total > Currency(0) ? fRound(d * 100 / item.valor_total.toDouble(), 5) : 0;
        }
        else
        {
            item.desconto_porc = d;
            // In percent mode the percentage is kept as typed and the money follows from it: 10
            // percent on 2 at 50,00 is 10,00.
            item.desconto = ValorLinhaPercentual(item.quantidade, d, unitario);
        }
    }
    item.id_local = p.idLocal;
    item.local_produto = p.local;
    item.id_empresa = p.idEmpresa;
    item.id_lista = edValorUnit->property("lista").toInt();
}

// Takes an item back to the entry line for correction. It leaves the sale at once, so podeIncluir
// does not count its quantity twice against the stock, and btnIncluirClick puts it back at the
// remembered position.
void TdfmVendaRapida::EditaItem(int linha)
{
    if (linha < 0 || linha >= venda.itens.size())
        return;
    // A copy, because the item is removed from the list further down while its values are still
    // needed.
    const TItemVenda item = venda.itens[linha];
    // Keeps the code field silent until the method ends, so that moving the focus does not start a
    // look-up by code alone, without the item's lot and place.
    const QSignalBlocker b(edProduto);
    edProduto->setText(item.pro_codigo);
    // The look-up asks for the item's own lot and place and resets the line to the list's values,
    // so the item's quantity, price and discount are written after it. If it fails, the item stays
    // in the sale.
    if (!LocalizaProduto(item.pro_codigo, item.id_lote, item.id_local))
        return;
    fLinhaEditada = linha;
    edDescProduto->setText(item.pro_descricao);
    edQtde->setValue(item.quantidade);
    edValorUnit->setDecimal(item.valor_unitario);
    edValorUnit->setProperty("lista", item.id_lista);
    // Shows the discount in the mode now selected, which may differ from the one it was typed in;
    // the item keeps both figures.
    edDesconto->setValue(btnDescValor->isChecked() ? item.desconto.toDouble() : item.desconto_porc);
    idListaFocus = item.id_lista;
    venda.itens.removeAt(linha);
    TotalizaVenda();
    edQtde->setFocus();
}

void TdfmVendaRapida::btnExcluirClick()
{
    if (venda.itens.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione o item que deseja excluir!"), QStringLiteral("Selecionar um item!"),
                 MsgInformation, lSim);
        return;
    }
    const int linha = grdProdutos->currentRow();
    // An index check against the items as well as the grid: without a selected row currentRow() is
    // -1.
    if (linha < 0 || linha >= venda.itens.size())
        return;
    if (Mensagem(QStringLiteral("Deseja remover o item selecionado?"), QStringLiteral("Excluir o item selecionado?"),
                 MsgQuestion, lSim) != mrYes)
        return;
    venda.itens.removeAt(linha);
    TotalizaVenda();
    regeraParcelas();
    edProduto->setFocus();
}

// Moves all items to the cash price (Pr1) or the term price (Pr2) of the list each was sold from.
// An item whose list gives no price for its product keeps the one it has.
void TdfmVendaRapida::setPreco(bool prazo)
{
    for (TItemVenda &i : venda.itens)
    {
        const std::optional<std::pair<Currency, Currency>> precos =
            DadosVendaRapida::PrecosNaLista(i.id_lista, i.id_produto);
        if (!precos)
            continue;
        i.valor_unitario = prazo ? precos->second : precos->first;
        i.valor_total = ValorLinha(i.quantidade, i.valor_unitario);
    }
    TotalizaVenda();
    regeraParcelas();
}

void TdfmVendaRapida::Deleta_Indice_Grid()
{
    setProperty("ordem", 0);
}

void TdfmVendaRapida::Muda_Valor_Ordenacao()
{
    venda.Muda_Valor_Ordenacao();
    mostraItens();
}

// Redraws the grid from the sale, one row per item in the same order. The other methods depend on
// that match when they take the current row as an index, so whoever changes venda.itens has to
// come back here, usually through TotalizaVenda.
void TdfmVendaRapida::mostraItens()
{
    grdProdutos->setRowCount(int(venda.itens.size()));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int k = 0; k < venda.itens.size(); ++k)
    {
        const TItemVenda &i = venda.itens[k];
        const QStringList textos = {i.pro_codigo,
                                    i.pro_descricao,
                                    i.uni_sigla,
                                    Quantidade(i.quantidade),
                                    FormataValor(i.valor_original_lista),
                                    FormataUnitario(i.valor_unitario),
                                    FormataValor(i.desconto),
                                    br.toString(i.desconto_porc, 'f', 2),
                                    FormataValor(i.valor_total),
                                    QString::number(i.id_lote),
                                    i.local_produto,
                                    zeros(i.pro_codigo, 20)};
        for (int c = 0; c < textos.size(); ++c)
        {
            auto *it = new QTableWidgetItem(textos[c]);
            if (c >= 3 && c <= 8)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdProdutos->setItem(k, c, it);
        }
    }
}

// ---- totals, discount, installments ----------------------------------------------------------------------------

void TdfmVendaRapida::TotalizaVenda()
{
    // The single place where the sale is counted and shown again; call it after any change to
    // items or discount. The payment company is remembered first, because its list is rebuilt
    // below and the clerk's choice should survive that.
    const int atual = cboEmpresa->currentData().toInt();
    totais = venda.TotalizaVenda([](int id) {
        TEmpresaVenda e;
        if (const auto nomes = DadosVendaRapida::NomesEmpresa(id))
        {
            e.emp_nome = nomes->first;
            e.emp_fantasia = nomes->second;
        }
        return e;
    });
    // Weights and volumes are proposed just while both weights are zero, so figures already there,
    // such as typed ones, are not overwritten. A product without weight data adds nothing.
    if (totais.quantidadeItens > 0 && edPesoBruto->value() == 0 && edPesoLiquido->value() == 0)
    {
        double caixas = 0, bruto = 0, liquido = 0;
        for (const TItemVenda &i : venda.itens)
        {
            const std::optional<TPesoProdutoVenda> peso = DadosVendaRapida::Peso(i.id_produto);
            if (!peso)
                continue;
            // Boxes are rounded up item by item: 25 units at 12 per box need 3 boxes. A product
            // without units per box counts none, which also avoids dividing by zero.
            caixas += peso->porCaixa > 0 ? std::ceil(i.quantidade / peso->porCaixa) : 0;
            bruto += i.quantidade * peso->bruto;
            liquido += i.quantidade * peso->liquido;
        }
        edVolQuantidade->setValue(int(caixas));
        edPesoBruto->setValue(bruto);
        edPesoLiquido->setValue(liquido);
    }
    // With its signals on, the combo would report each step of the refilling and make the
    // installment grid redraw for companies that are only passing by.
    cboEmpresa->blockSignals(true);
    cboEmpresa->clear();
    for (const TEmpresaVenda &e : venda.empresas)
        cboEmpresa->addItem(e.emp_fantasia, e.id_empresa);
    const int i = cboEmpresa->findData(atual);
    // Falls back to the first company when the former one has no more items, and to no selection
    // when the sale is empty.
    cboEmpresa->setCurrentIndex(i >= 0 ? i : (cboEmpresa->count() > 0 ? 0 : -1));
    cboEmpresa->blockSignals(false);
    // The blocked signal would have updated the fiscal boxes, so it is done here when the company
    // really changed.
    if (cboEmpresa->currentData().toInt() != atual)
        habilitaFiscal(cboEmpresa->currentData().toInt());
    mostraItens();
    mostraTotalEmpresa();
    lblValorTotal->setText(FormataValor(totais.valorTotal));
    lblQtdItens->setText(QString::number(totais.quantidadeItens));
    lblDesconto->setText(FormataValor(totais.desconto));
    lblValorReceber->setText(FormataValor(totais.aReceber()));
    lblSubtotalBruto->setText(FormataValor(totais.subtotalBruto));
    TotalRecebido();
}

void TdfmVendaRapida::AplicarDesconto(Currency desconto)
{
    // The discount is for the whole sale and replaces the previous one; rounding to cents comes
    // before the sale spreads it. TotalizaVenda then shows the result.
    venda.AplicarDesconto(desconto.round(2));
    TotalizaVenda();
}

void TdfmVendaRapida::btnDescontoClick()
{
    TdfmDesconto d(this);
    d.fValorTotal = totais.valorTotal;
    d.fDescDocto = totais.desconto;
    if (d.exec() == QDialog::Accepted)
    {
        // The credits in use are part of the sale's discount, so they are added again to the one
        // typed: 30,00 in credits and 5,00 typed give 35,00. Without them the new discount would
        // drop the credits.
        AplicarDesconto(venda.Totaliza_Credito() + d.fDesconto);
        regeraParcelas();
    }
}

void TdfmVendaRapida::regeraParcelas()
{
    // No installments yet means that the clerk has not reached the payment, so none are created.
    // Otherwise the old ones are cleared first, and gerarParcelas then finds none and does not ask
    // whether to delete them.
    if (venda.parcelasDaEmpresa(cboEmpresa->currentData().toInt()).isEmpty())
        return;
    venda.parcelas.clear();
    gerarParcelas();
}

// Creates the installments for the amount to receive from the terms on the closing page. It needs
// a company and at least one installment; each missing value is told and nothing changes. Existing
// installments are replaced just after a question whose default is No.
void TdfmVendaRapida::gerarParcelas()
{
    const int empresa = cboEmpresa->currentData().toInt();
    if (cboEmpresa->currentIndex() < 0 || empresa <= 0)
    {
        Mensagem(QStringLiteral("Selecione a empresa para gerar as parcelas!"), QStringLiteral("Campo obrigatório!"),
                 MsgInformation, lSim);
        return;
    }
    if (edParcelas->value() <= 0)
    {
        Mensagem(QStringLiteral("Informe a quantidade de parcelas!"), QStringLiteral("Campo obrigatório!"),
                 MsgInformation, lSim);
        return;
    }
    if (!venda.parcelasDaEmpresa(empresa).isEmpty())
    {
        if (Mensagem(QStringLiteral("Deseja excluir as parcelas atuais?"),
                     QStringLiteral("Já existem parcelas geradas!"), MsgQuestion, lNao) != mrYes)
            return;
        venda.parcelas.clear();
    }
    TGeracaoParcelas g;
    g.id_empresa = empresa;
    g.total = totais.aReceber().round(2);
    g.quantidade = edParcelas->value();
    g.comEntrada = chkEntrada->isChecked();
    g.entrada = ValorMoeda(edValorEntrada->value());
    g.diasParcela = edDiasParc->value();
    g.parametro110 =
        ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_DIAS_VENCIMENTO_PADRAO_APOS_PRIMEIRA_PARCELA_EMP, DM->getEmpresa());
    // Due dates count from the server's date, so a wrong clock on the counter's machine does not
    // shift them.
    g.inicio = SERVIDOR_DATA();
    venda.parcelas << GeraParcelas(g);
    mostraParcelas();
    TotalRecebido();
    // The clerk goes on in the new installments, on their first column.
    if (grdParcelas->isVisible() && grdParcelas->isEnabled() && grdParcelas->rowCount() > 0)
    {
        grdParcelas->setCurrentCell(0, 0);
        grdParcelas->setFocus();
    }
    // Offers one payment type for all installments at once, where the parameter asks for it. With
    // a single installment the grid's own list does the same job.
    if (ParametroBool(PAR_VENDAS_VENDA_RAPIDA_LANCAMENTO_DE_PARCELAS, 0) && g.quantidade > 1)
    {
        pEntradaTipoPagamento->setVisible(true);
        cmbTipo->setFocus();
    }
}

void TdfmVendaRapida::btnLancarParcelaClick()
{
    bool ok = false;
    // The first two characters must be the number: "03. Cartão de Crédito" and a bare "3" both
    // give 3, while other text is refused with a message. PagamentoDeBalcao then decides whether
    // the type is allowed at the counter.
    const int tipo = cmbTipo->currentText().left(2).toInt(&ok);
    if (!ok || !PagamentoDeBalcao(tipo))
    {
        Mensagem(QStringLiteral("'%1' não é um tipo de pagamento válido.").arg(cmbTipo->currentText().left(2)),
                 MsgError);
        return;
    }
    for (TParcelaVenda *p : venda.parcelasDaEmpresa(cboEmpresa->currentData().toInt()))
        p->id_tipo_pagamento = tipo;
    mostraParcelas();
    pEntradaTipoPagamento->setVisible(false);
}

void TdfmVendaRapida::edNomeCliExit()
{
    const QString nome = edNomeCliente->text().trimmed();
    // Emptying the name takes the customer out of the sale, code and address included, so the
    // three do not contradict each other.
    if (nome.isEmpty())
    {
        edCodCli->clear();
        idEnderecoCliente = 0;
        return;
    }
    // The name still belongs to the customer loaded, so nothing was changed. Searching anyway
    // could bring another address of the same person, or another person of the same name.
    if (nome == DadosVendaRapida::NomePessoa(edCodCli->text().trimmed().toInt()))
        return;
    // The exact name first, then the exact trade name; an address of the person found is the customer's.
    const int endereco = DadosVendaRapida::EnderecoPorNome(nome);
    if (endereco <= 0)
        PesquisarCliente();
    else if (LocalizaCliente(endereco))
        edProduto->setFocus();
}

void TdfmVendaRapida::edDocCliExit()
{
    const QString digitos = fRemoveChar(edDocCli->text().trimmed());
    if (digitos.isEmpty())
        return;
    // All refusals end the same way: message, text selected, focus back in the field, so that
    // typing replaces the wrong number.
    auto recusa = [this](const QString &texto, const QString &titulo) {
        Mensagem(texto, titulo, MsgInformation, lSim);
        edDocCli->selectAll();
        edDocCli->setFocus();
    };
    // An 11-digit number is checked and kept for the sale but does not look for a customer; 14
    // digits look one up and load him. Any other length is refused.
    if (digitos.size() == 11)
    {
        if (!fValidarCPF(digitos))
            return recusa(QStringLiteral("C.P.F. Inválido!!!"), QStringLiteral("Dígitos incorretos!"));
        edProduto->setFocus();
        return;
    }
    if (digitos.size() != 14)
        return recusa(QStringLiteral("Quantidade de dígitos incorreto. CPF/CNPJ inválido!"),
                      QStringLiteral("Atenção!!!"));
    if (!fValidarCNPJ(digitos))
        return recusa(QStringLiteral("C.N.P.J. Inválido!!!"), QStringLiteral("Dígitos incorretos!"));
    edDocCli->setText(FormataDocumento(digitos));
    const int endereco = DadosVendaRapida::EnderecoPorCnpj(digitos);
    if (endereco <= 0)
    {
        Mensagem(QStringLiteral("Registro não Encontrato! ") +
                     QStringLiteral("Cliente não localizado com o C.N.P.J. informado!"),
                 MsgInformation);
        edProduto->setFocus();
        return;
    }
    if (LocalizaCliente(endereco))
        edProduto->setFocus();
}

// Shows the installments of the payment company alone; row k is entry k of parcelasDaEmpresa, the
// same order leParcelas reads back. All cells are made anew, so pointers to earlier items or combo
// boxes must not be kept across this call.
void TdfmVendaRapida::mostraParcelas()
{
    // Marks the writing as the program's own until the end of the method, so neither cellChanged
    // nor the automatic opening of editors reacts to it.
    fMostrandoParcelas = true;
    const int empresa = cboEmpresa->currentData().toInt();
    const QVector<TParcelaVenda *> linhas = venda.parcelasDaEmpresa(empresa);
    grdParcelas->setRowCount(int(linhas.size()));
    const QVector<TOpcaoVenda> tipos = DadosVendaRapida::TiposPagamento();
    for (int k = 0; k < linhas.size(); ++k)
    {
        const TParcelaVenda &p = *linhas[k];
        auto *parcela = new QTableWidgetItem(QString::number(p.parcela));
        parcela->setFlags(parcela->flags() & ~Qt::ItemIsEditable);
        grdParcelas->setItem(k, 0, parcela);
        auto *tipo = new QComboBox(grdParcelas);
        for (const auto &t : tipos)
            tipo->addItem(t.nome, t.id);
        // The type is selected before the signal is connected, so filling in the row does not
        // start leParcelas while later rows are still missing.
        tipo->setCurrentIndex(tipo->findData(p.id_tipo_pagamento));
        connect(tipo, &QComboBox::currentIndexChanged, this, [this] {
            leParcelas();
            TotalRecebido();
        });
        grdParcelas->setCellWidget(k, 1, tipo);
        grdParcelas->setItem(k, 2, new QTableWidgetItem(p.Vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        grdParcelas->setItem(k, 3, new QTableWidgetItem(FormataValor(p.Valor)));
        grdParcelas->setItem(k, 4, new QTableWidgetItem(p.nr_autorizacao));
        // The cheque columns, 5 to 14, in the grid's order.
        const QString data = QStringLiteral("dd/MM/yyyy");
        const QStringList cheque = {p.chq_agencia,
                                    p.chq_banco,
                                    p.chq_conta,
                                    p.chq_numero,
                                    p.chq_valor.isZero() ? QString() : FormataValor(p.chq_valor),
                                    p.chq_emissao.toString(data),
                                    p.chq_data_dep.toString(data),
                                    p.chq_titular,
                                    p.chq_titular_doc};
        for (int c = 0; c < cheque.size(); ++c)
            grdParcelas->setItem(k, 5 + c, new QTableWidgetItem(cheque[c]));
        auto *terceiro = new QTableWidgetItem;
        // The flags leave out editing: the cell can be ticked but no text typed into it.
        terceiro->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        terceiro->setCheckState(p.chq_terceiro ? Qt::Checked : Qt::Unchecked);
        grdParcelas->setItem(k, 14, terceiro);
    }
    fMostrandoParcelas = false;
}

namespace
{
// An amount typed in the grid ("1.234,50"); nothing when it is no amount.
std::optional<Currency> ValorDigitado(const QString &texto)
{
    return Currency::tryFromText(texto.trimmed().remove(QLatin1Char('.')).toStdString(), ',');
}

// The typed date, or nothing for an empty field (also the mask left blank, "  /  /    "); false when it is no date.
bool DataDigitada(const QString &texto, QDate &data)
{
    // Trimming turns the blank mask "  /  /    " into "/  /", which counts as empty. An empty
    // field is a valid answer with a null date, so callers must test the date as well as the
    // result.
    const QString t = texto.trimmed();
    data = QDate();
    if (t.isEmpty() || t == QLatin1String("/  /"))
        return true;
    data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (data.isValid())
        return true;
    Mensagem(QStringLiteral("Data inválida!"), MsgInformation);
    return false;
}

// A negative amount is told by `aviso` and becomes 0.
Currency NaoNegativo(Currency valor, const QString &aviso)
{
    if (!(valor < Currency(0)))
        return valor;
    Mensagem(aviso, MsgInformation);
    return Currency();
}
} // namespace

// A past due date is told and moved to today by the server's date; an empty field clears it. Text
// that is no date returns false and leaves the old one, which the next redraw shows again.
bool TdfmVendaRapida::cdsParcelasVencimentoSetText(TParcelaVenda &p, const QString &texto)
{
    QDate d;
    if (!DataDigitada(texto, d))
        return false;
    if (d.isValid())
    {
        const QDate hoje = SERVIDOR_DATA();
        if (d < hoje)
        {
            Mensagem(QStringLiteral("Atenção! Não é permitido utilizar vencimento retroativo."), MsgInformation);
            d = hoje;
        }
    }
    p.Vencimento = d;
    return true;
}

bool TdfmVendaRapida::cdsParcelaschq_emissaoSetText(QDate &campo, const QString &texto)
{
    // Cheque dates have no rule against the past.
    QDate d;
    if (!DataDigitada(texto, d))
        return false;
    campo = d;
    return true;
}

void TdfmVendaRapida::cdsParcelasValorValidate(TParcelaVenda &p, Currency valor)
{
    p.Valor =
        NaoNegativo(valor, QStringLiteral("Atenção! Não é permitido utilizar valor negativo para o campo Valor."));
}

void TdfmVendaRapida::cdsParcelaschq_valorValidate(TParcelaVenda &p, Currency valor)
{
    p.chq_valor = NaoNegativo(
        valor, QStringLiteral("Atenção! Não é permitido utilizar valor negativo para o campo Valor do cheque."));
}

// Copies the grid into the sale's installments, then redraws so that corrected values, such as a
// negative amount set to 0, appear at once. It has to run before anything that counts or saves the
// installments.
void TdfmVendaRapida::leParcelas()
{
    const QVector<TParcelaVenda *> linhas = venda.parcelasDaEmpresa(cboEmpresa->currentData().toInt());
    // Bounded by the sale and by the grid, since the two can differ in length until the next
    // redraw.
    for (int k = 0; k < linhas.size() && k < grdParcelas->rowCount(); ++k)
    {
        TParcelaVenda &p = *linhas[k];
        if (auto *tipo = qobject_cast<QComboBox *>(grdParcelas->cellWidget(k, 1)))
            p.id_tipo_pagamento = tipo->currentData().toInt();
        if (QTableWidgetItem *it = grdParcelas->item(k, 2))
            cdsParcelasVencimentoSetText(p, it->text());
        if (QTableWidgetItem *it = grdParcelas->item(k, 3))
        {
            // Text that is no amount leaves the installment's value as it was. The cheque's amount
            // below is treated differently: there such text, or an empty cell, becomes zero.
            if (const std::optional<Currency> v = ValorDigitado(it->text()))
                cdsParcelasValorValidate(p, *v);
        }
        if (QTableWidgetItem *it = grdParcelas->item(k, 4))
            p.nr_autorizacao = it->text().left(20);
        // Reads a cheque column trimmed and cut to the length given; a missing cell counts as
        // empty.
        auto texto = [&](int coluna, int tamanho) {
            const QTableWidgetItem *it = grdParcelas->item(k, coluna);
            return it ? it->text().trimmed().left(tamanho) : QString();
        };
        p.chq_agencia = texto(5, 20);
        p.chq_banco = texto(6, 3);
        p.chq_conta = texto(7, 20);
        p.chq_numero = texto(8, 20);
        cdsParcelaschq_valorValidate(p, ValorDigitado(texto(9, 30)).value_or(Currency()));
        cdsParcelaschq_emissaoSetText(p.chq_emissao, texto(10, 10));
        cdsParcelaschq_emissaoSetText(p.chq_data_dep, texto(11, 10));
        p.chq_titular = texto(12, 100);
        p.chq_titular_doc = texto(13, 14);
        if (const QTableWidgetItem *it = grdParcelas->item(k, 14))
            p.chq_terceiro = it->checkState() == Qt::Checked;
    }
    mostraParcelas();
}

// Compares the installments with the amount to receive and shows the difference. Too much in
// installments gives a negative rest, shown without its sign in red: 120,00 against 100,00 reads
// "Valor Divergente" 20,00. A rest of zero or more is written in white on the dark background.
Currency TdfmVendaRapida::TotalRecebido()
{
    const Currency restante = venda.TotalRecebido(totais.aReceber());
    QPalette pal = lblTrocoRestante->palette();
    if (restante < Currency(0))
    {
        lblTipoTrocoRestante->setText(QStringLiteral("Valor Divergente"));
        lblTrocoRestante->setText(FormataValor(-restante));
        pal.setColor(QPalette::WindowText, Qt::red);
    }
    else
    {
        lblTipoTrocoRestante->setText(QStringLiteral("Valor Restante"));
        lblTrocoRestante->setText(FormataValor(restante));
        pal.setColor(QPalette::WindowText, Qt::white);
    }
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    lblTrocoRestante->setPalette(pal);
    return restante;
}

// ---- saved item lists ----------------------------------------------------------------------------------------

void TdfmVendaRapida::SalvarItens()
{
    if (venda.itens.isEmpty())
    {
        Mensagem(QStringLiteral("Não há nenhum produto inserido para o salvamento !"), MsgInformation);
        return;
    }
    try
    {
        SalvaItensVenda(venda.itens, cboVendedor->currentText());
        Mensagem(QStringLiteral("Venda Salva com sucesso!"), MsgInformation);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Exception error raised, with message : ") + TextoErro(e), MsgError);
        Mensagem(QStringLiteral("Houve uma inconsistência ao salvar a tela!"), MsgError);
    }
}

void TdfmVendaRapida::CarregarItens(int idArquivo)
{
    if (idArquivo <= 0)
    {
        Mensagem(QStringLiteral("Dados não encontrados."), MsgInformation);
        return;
    }
    try
    {
        // The items are read before the current sale is cleared, so a failed reading leaves the
        // clerk's sale as it was. After NovaVenda they are put in place and the totals are counted
        // from them.
        const QVector<TItemVenda> itens = CarregaItensVenda(idArquivo);
        NovaVenda();
        venda.itens = itens;
        TotalizaVenda();
        Mensagem(QStringLiteral("Itens carregado com sucesso!"), MsgInformation);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Exception error raised, with message : ") + TextoErro(e), MsgError);
        Mensagem(QStringLiteral("Erro ao carregar os itens!"), MsgError);
    }
}

// ---- the save --------------------------------------------------------------------------------------------------

TCabecalhoVenda TdfmVendaRapida::cabecalho() const
{
    // Gathers the form into the header used for checking and saving. It just reads the widgets, so
    // call it after the last change to them. A list without a choice gives 0.
    TCabecalhoVenda c;
    c.codigoCliente = edCodCli->text();
    c.idEndereco = idEnderecoCliente;
    c.documentoCliente = edDocCli->text();
    c.idOperacao = cboOperacao->currentIndex() >= 0 ? cboOperacao->currentData().toInt() : 0;
    c.idVendedor = cboVendedor->currentIndex() >= 0 ? cboVendedor->currentData().toInt() : 0;
    c.comprador = edComprador->text().toUpper();
    c.infAdicionais = mmoInfAdicionais->toPlainText();
    c.idTransportadora = cboTransportadora->currentData().toInt();
    c.placa = edPlaca->text();
    c.modFrete = cboFrete->currentText().left(1).toInt();
    c.volQuantidade = edVolQuantidade->value();
    c.volEspecie = edVolEspecie->text();
    c.volMarca = edVolMarca->text();
    c.volNumeracao = edVolNumeracao->text();
    c.pesoBruto = edPesoBruto->value();
    c.pesoLiquido = edPesoLiquido->value();
    c.nfe = chkNFe->isChecked();
    c.nfce = chkNFCe->isChecked();
    // The visibility counts as well, so a boleto is not asked for where the company's parameter
    // hides the box.
    c.boleto = chkBoleto->isChecked() && chkBoleto->isVisible();
    c.ficha = chkFicha->isChecked();
    c.idEmpresaSelecionada = bObrigatorioSelecaoEmpresa ? cboLocalEmpresa->currentData(Qt::UserRole + 1).toInt() : 0;
    // Editing a quotation needs both signs, the label in view and its number; LimpaCampos(true)
    // takes both back.
    c.edicaoOrcamento = edEdicaoOrcamento->isVisible() && idOrcamento > 0;
    c.idOrcamento = idOrcamento;
    return c;
}

void TdfmVendaRapida::focaRecusa(TFocoVenda foco)
{
    switch (foco)
    {
    case TFocoVenda::Produto: edProduto->setFocus(); break;
    case TFocoVenda::Cliente: edCodCli->setFocus(); break;
    case TFocoVenda::Operacao: cboOperacao->setFocus(); break;
    case TFocoVenda::Vendedor:
        cboVendedor->setFocus();
        cboVendedor->showPopup();
        break;
    case TFocoVenda::EmpresaPagamento: cboEmpresa->setFocus(); break;
    case TFocoVenda::Comprador:
        // The page is turned first, because a field on a hidden page cannot take the focus.
        pcEncerrar->setCurrentIndex(1);
        edComprador->setFocus();
        break;
    case TFocoVenda::Parcelas: grdParcelas->setFocus(); break;
    case TFocoVenda::Fechamento:
        pcEncerrar->setCurrentIndex(0);
        cboEmpresa->setFocus();
        break;
    case TFocoVenda::Nenhum: break;
    }
}

void TdfmVendaRapida::btnEncerrarClick()
{
    // F12 comes here without passing through the button, so a disabled button has to be respected
    // by hand. This keeps a second press from starting another save while one is running.
    if (!btnEncerrar->isEnabled())
        return;
    // Brings the grid's last figures into the sale before they are checked.
    leParcelas();
    btnEncerrar->setEnabled(false);
    TAguarde aguarde(this, QStringLiteral("Aguarde... Finalizando a venda!"));
    // Enables the button again when the method ends, by any return or exception, so no way out has
    // to remember it.
    struct THabilita
    {
        QPushButton *b;
        ~THabilita() { b->setEnabled(true); }
    } habilita{btnEncerrar};

    TCabecalhoVenda cab = cabecalho();
    TGravaVenda g(venda, cab);
    g.bSemEstoque = bSemEstoque;
    g.bObrigatorioSelecaoEmpresa = bObrigatorioSelecaoEmpresa;
    g.HaverDisponivel = HaverDisponivel;
    // Called when an item needs its lot chosen: the window asks the clerk and the answer comes
    // back through the two references. The checking code thus needs no knowledge of this window.
    g.escolheLote = [this](const TItemVenda &item, int &lote, int &local) {
        return EscolheLoteLocal(this, item.id_produto, item.id_empresa, item.pro_descricao, lote, local);
    };
    const std::optional<TRecusaVenda> r = g.Verifica();
    // Taken over before the refusal is looked at, so the window has these two figures whether or
    // not the sale may go on.
    HaverSolicitado = g.HaverSolicitado;
    TotalCarteira = g.TotalCarteira;
    if (r)
    {
        if (r->semItens)
        {
            if (Mensagem(r->mensagem, r->titulo, MsgQuestion, lSim) == mrYes)
                QTimer::singleShot(0, this, [this] { FechaJanela(this); });
            else
                edProduto->setFocus();
            return;
        }
        if (r->longa)
            MensagemMemo(r->mensagem);
        else if (!r->mensagem.isEmpty())
        {
            if (r->titulo.isEmpty())
                Mensagem(r->mensagem, MsgInformation);
            else
                Mensagem(r->mensagem, r->titulo, MsgInformation, lSim);
        }
        focaRecusa(r->foco);
        mostraItens();
        return;
    }
    mmoInfAdicionais->setPlainText(cab.infAdicionais);
    try
    {
        g.Grava();
        iDocumentoBoleto = g.iDocumentoBoleto;
        // A false here ends the work with the form as it is: no notice, no printing and no new
        // sale.
        if (!g.AposGravar())
            return;
        // The form clears for the next sale; the notice keeps the saved sale's number in view.
        QStringList numeros;
        // The document numbers are collected now, because NovaVenda empties venda.empresas.
        for (const auto &e : venda.empresas)
            if (e.id_documento > 0)
                numeros << DadosVendaRapida::NumeroDocumento(e.id_documento);
        QString aviso = numeros.isEmpty()
                            ? QStringLiteral("Venda gravada.")
                            : QStringLiteral("Venda gravada: documento nº %1.").arg(numeros.join(QStringLiteral(", ")));
        for (const QString &situacao : g.situacaoNotas)
            if (!situacao.isEmpty())
                aviso += QLatin1Char(' ') + situacao + QLatin1Char('.');
        for (const QString &pendente : g.notasPendentes)
            Mensagem(pendente, QStringLiteral("Documento fiscal pendente"), MsgInformation, lSim);
        // The sale is already stored, so a printing failure is told on its own and does not stop
        // the form from clearing; otherwise the saved sale would stay on screen as if still open.
        try
        {
            if (!venda.empresas.isEmpty())
                ImprimeVenda(venda.empresas.first().id_documento, venda.empresas.first().id_empresa,
                             venda.empresas.last().id_documento, cab.ficha);
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgInformation);
        }
        // NovaVenda closes the notice of the last saved sale, so the new notice must come after
        // it.
        NovaVenda();
        AvisoGravado(aviso, true);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
}

// ---- keys ------------------------------------------------------------------------------------------------------

void TdfmVendaRapida::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_F3:
        // F3 follows the focused field, customer or product, and does nothing elsewhere. F4 and F5
        // reach the same two searches from anywhere in the window.
        if (focusWidget() == edCodCli || focusWidget() == edNomeCliente)
            PesquisarCliente();
        else if (focusWidget() == edProduto || focusWidget() == edDescProduto)
            PesquisarProduto();
        return;
    case Qt::Key_F4: PesquisarCliente(); return;
    case Qt::Key_F5: PesquisarProduto(); return;
    case Qt::Key_F6: btnIncluirClick(); return;
    case Qt::Key_F7: btnExcluirClick(); return;
    case Qt::Key_F8: btnDescontoClick(); return;
    case Qt::Key_F9: AlternaTrocoRapido(); return;
    case Qt::Key_F10: NovaVenda(); return;
    case Qt::Key_F12: btnEncerrarClick(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter walks the entry line and skips closed fields: quantity, price if it may be
        // changed, discount if it is open, and then the item is added. With price and discount
        // both closed, Enter on the quantity adds the item directly.
        if (focusWidget() == edQtde)
        {
            if (bAlteraValor)
                edValorUnit->setFocus();
            else if (bHabilitaDesconto)
                btnIncluirClick();
            else
                edDesconto->setFocus();
            return;
        }
        if (focusWidget() == edValorUnit)
        {
            if (bHabilitaDesconto)
                btnIncluirClick();
            else
                edDesconto->setFocus();
            return;
        }
        if (focusWidget() == edDesconto)
        {
            btnIncluirClick();
            return;
        }
        // In the other input fields Enter acts like Tab. Widgets whose Enter was handled in
        // eventFilter do not get this far.
        if (qobject_cast<QLineEdit *>(focusWidget()) || qobject_cast<QComboBox *>(focusWidget()) ||
            qobject_cast<QAbstractSpinBox *>(focusWidget()) || qobject_cast<QCheckBox *>(focusWidget()))
        {
            focusNextChild();
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(e);
}

namespace
{
bool Enter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}
} // namespace

bool TdfmVendaRapida::edDiasParcKeyPress(int tecla)
{
    if (!Enter(tecla))
        return false;
    edValorEntrada->setValue(0);
    // A down payment is asked for just when the box is ticked and there are at least two
    // installments. Otherwise the installments are created at once, with the down payment set to
    // zero above.
    if (!chkEntrada->isChecked() || edParcelas->value() <= 1)
        gerarParcelas();
    else
    {
        pnValorEntrada->setVisible(true);
        edValorEntrada->setFocus();
    }
    return true;
}

bool TdfmVendaRapida::edParcelasKeyPress(int tecla)
{
    if (!Enter(tecla))
        return false;
    // Moves on and returns true, which consumes the key; otherwise the window's own Enter handling
    // would move the focus a second time.
    focusNextChild();
    return true;
}

bool TdfmVendaRapida::edValorEntradaKeyPress(int tecla)
{
    return edParcelasKeyPress(tecla);
}

bool TdfmVendaRapida::grdParcelasKeyPress(int tecla)
{
    if (!Enter(tecla))
        return false;
    grdParcelasEnter();
    return true;
}

// Enter in the installment grid goes to the next cell that matters for the payment type: 1, 2, 3,
// and from the amount to 4 for a card, to 5 for a cheque, or straight to the end of the row. After
// column 4 or 14 the row is done.
void TdfmVendaRapida::grdParcelasEnter()
{
    const int linha = grdParcelas->currentRow(), coluna = grdParcelas->currentColumn();
    if (linha < 0)
        return;
    auto vai = [this](int l, int c) {
        grdParcelas->setCurrentCell(l, c);
        grdParcelas->setFocus();
    };
    // Ends a row: the typed data is read in, then the next row starts at its payment type. After
    // the last row the focus goes to a company still without installments, and if there is none,
    // to the first of the fiscal boxes and the save button that can be used.
    auto termina = [&] {
        leParcelas();
        if (linha + 1 < grdParcelas->rowCount())
            return vai(linha + 1, 1);
        TotalRecebido();
        // The first company of the sale still without payments is the next to receive them.
        for (const TEmpresaVenda &e : venda.empresas)
            if (venda.parcelasDaEmpresa(e.id_empresa).isEmpty())
            {
                cboEmpresa->setCurrentIndex(cboEmpresa->findData(e.id_empresa));
                cboEmpresa->setFocus();
                return;
            }
        for (QWidget *w : std::initializer_list<QWidget *>{chkNFCe, chkNFe, btnEncerrar})
            if (w->isVisible() && w->isEnabled())
                return w->setFocus();
    };
    if (coluna == 3)
    {
        const auto *tipo = qobject_cast<QComboBox *>(grdParcelas->cellWidget(linha, 1));
        // Compares the first six letters without accents and in capitals, so "Cartão de Crédito"
        // and "Cartão de Débito" both become "CARTAO". A payment type whose name begins otherwise
        // gets neither the authorisation nor the cheque columns.
        const QString d = fRemoveAcento(tipo ? tipo->currentText() : QString()).toUpper().left(6);
        if (d == QLatin1String("CARTAO"))
            return vai(linha, 4);
        if (d == QLatin1String("CHEQUE"))
            return vai(linha, 5);
        return termina();
    }
    if (coluna == 4 || coluna == 14)
        return termina();
    vai(linha, qMin(coluna + 1, grdParcelas->columnCount() - 1));
}

bool TdfmVendaRapida::event(QEvent *e)
{
    // Back from registering a salesperson in another window: the list shows him without closing the sale.
    if (e->type() == QEvent::WindowActivate && property("mostrada").toBool())
        carregaVendedores(false);
    return QWidget::event(e);
}

bool TdfmVendaRapida::eventFilter(QObject *o, QEvent *e)
{
    // The list is refreshed before it opens, so a salesperson registered meanwhile can be chosen;
    // the present choice is kept.
    if (o == cboVendedor && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress))
        carregaVendedores(false);
    // The company of a sale is fixed by its first item: another company means a new sale. The wheel would turn
    // the entry without entering the selection, so it is only swallowed.
    if (o == cboLocalEmpresa && !venda.itens.isEmpty() && e->type() == QEvent::Wheel)
        return true;
    if (o == cboLocalEmpresa && !venda.itens.isEmpty() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress || e->type() == QEvent::FocusIn))
    {
        // The message and the move to the product field replace the event, so the list does not
        // open and the company stays. NovaVenda empties the items and with them lifts this lock.
        Mensagem(QStringLiteral("Inicie uma nova venda(F10) para trocar de empresa!"), MsgInformation);
        edProduto->setFocus();
        return true;
    }
    if (o == cboLocalEmpresa && e->type() == QEvent::FocusOut && cboLocalEmpresa->currentIndex() > 0)
    {
        // The chosen entry's company receives the payments; the totals rebuild their rows at the next count.
        venda.empresas.clear();
        // Prepares a payment company before the first item, so the closing page has one to show.
        // The full name is left out here and comes with TotalizaVenda.
        TEmpresaVenda linha;
        linha.id_empresa = cboLocalEmpresa->currentData(Qt::UserRole + 1).toInt();
        if (const auto nomes = DadosVendaRapida::NomesEmpresa(linha.id_empresa))
            linha.emp_fantasia = nomes->second;
        venda.empresas << linha;
        cboEmpresa->clear();
        cboEmpresa->addItem(linha.emp_fantasia, linha.id_empresa);
    }
    if ((o == lblHaver || o == pnlAtraso) && e->type() == QEvent::Resize)
    {
        QToolButton *b = o == lblHaver ? btnFechaHaver : btnFechaAtraso;
        // The close button belongs to no layout, so it is moved to the right edge whenever its
        // panel changes size.
        b->move(static_cast<QWidget *>(o)->width() - b->width(), 0);
    }
    // Reaching the quantity with nothing on the line means the items are done: on to the payment company.
    if ((o == edQtde || o == edQtdeEstoque) && e->type() == QEvent::FocusIn && !venda.empresas.isEmpty() &&
        (!fProduto || (edProduto->text().trimmed().isEmpty() && edDescProduto->text().trimmed().isEmpty())))
    {
        pcEncerrar->setCurrentIndex(0);
        if (cboEmpresa->currentIndex() < 0 && cboEmpresa->count() > 0)
            cboEmpresa->setCurrentIndex(0);
        cboEmpresa->setFocus();
        // False lets the field finish its own focus handling, although the focus has already been
        // sent on.
        return false;
    }
    // Checks a number as its field is left. The event itself is not consumed, so the field still
    // gets it.
    if ((o == edQtde || o == edValorUnit || o == edDesconto) && e->type() == QEvent::FocusOut)
        SaiCampoValor(static_cast<QDoubleSpinBox *>(o));
    if (e->type() == QEvent::KeyPress)
    {
        const auto *k = static_cast<QKeyEvent *>(e);
        // The results go straight back to Qt: true stops the key here, false lets the widget
        // handle it as usual. The buyer's and other plain fields are not listed and use
        // keyPressEvent.
        if (o == grdParcelas)
            return grdParcelasKeyPress(k->key());
        if (o == edDiasParc)
            return edDiasParcKeyPress(k->key());
        if (o == edParcelas || o == chkEntrada)
            return edParcelasKeyPress(k->key());
        if (o == edValorEntrada || o == cmbTipo)
            return edValorEntradaKeyPress(k->key());
        if (o == chkBoleto || o == chkNFCe || o == chkNFe)
            return chkNFCeKeyPress(k->text());
    }
    if (e->type() == QEvent::KeyRelease && (o == chkNFCe || o == chkNFe))
        o == chkNFCe ? chkNFCeKeyUp() : chkNFeKeyUp();
    return QWidget::eventFilter(o, e);
}

// ---- the company selection, the animals' register and closing -------------------------------------------------

bool TdfmVendaRapida::SelecionaLocalEmpresa(int idEmpresa)
{
    // Starts at 1 to pass over the blank entry. A match selects the company and locks the list
    // until the next new sale enables it; without one the user is told that he lacks the
    // permission, the form starts over and false is returned.
    for (int k = 1; k < cboLocalEmpresa->count(); ++k)
        if (cboLocalEmpresa->itemData(k, Qt::UserRole + 1).toInt() == idEmpresa)
        {
            cboLocalEmpresa->setCurrentIndex(k);
            cboLocalEmpresa->setEnabled(false);
            return true;
        }
    Mensagem(QStringLiteral("Usuário: ") + DM->getUserName() + QStringLiteral(" sem permissão na empresa: ") +
                 DadosVendaRapida::NomesEmpresa(idEmpresa).value_or(std::pair<QString, QString>()).first,
             MsgInformation);
    NovaVenda();
    return false;
}

void TdfmVendaRapida::btnIncluirAnimalClick()
{
    // One register per program run, shown again without blocking the sale.
    if (dfmPrincipal)
    {
        dfmPrincipal->abreJanela(QStringLiteral("TdfmPessoaCompleto_Prop"), true);
        return;
    }
    if (!dfmPessoaCompleto_Prop)
        new TdfmPessoaCompleto_Prop;
    dfmPessoaCompleto_Prop->show();
    dfmPessoaCompleto_Prop->raise();
}

void TdfmVendaRapida::closeEvent(QCloseEvent *e)
{
    // A sale being typed is never thrown away without the clerk's word.
    if (!venda.itens.isEmpty() &&
        Mensagem(QStringLiteral("A venda em digitação tem %1 item(ns) e não foi gravada.\n\rDeseja fechar a tela e "
                                "descartar a venda?")
                     .arg(venda.itens.size()),
                 MsgQuestion) != mrYes)
    {
        // Ignoring the event keeps the window open, and with it the sale, since an accepted close
        // would delete both.
        e->ignore();
        return;
    }
    // The timers stop and the sale is emptied before the event is accepted, so neither the
    // blinking nor the beep goes on while the window is being taken down.
    tmrEstoque->stop();
    tmrAtraso->stop();
    venda = TVenda();
    totais = TTotaisVenda();
    fProduto.reset();
    e->accept();
}

void RegistraJanelasVendas()
{
    RegistraModuloVendas();
    RegistraJanelasConsultasVenda();
    // The window is registered with a function that builds it, so it can be opened by name, and
    // nothing is created until someone asks for it. The name has to match the one used by whoever
    // opens it.
    RegistraJanela(QStringLiteral("TdfmVendaRapida"), [](QWidget *parent) { return new TdfmVendaRapida(parent); });
    RegistraJanelaPDV();
}
