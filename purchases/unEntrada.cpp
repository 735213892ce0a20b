// unEntrada: the goods-entry window (see the header).
#include "purchases/unEntrada.h"

#include "core/catalogues/uConstantes.h"
#include "core/uEditNumero.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unPesquisar.h"
#include "issuing/unDmNFE.h"
#include "people/uPessoasUi.h"
#include "purchases/unImportacaoXMLSaida.h"
#include "purchases/uRelatoriosEntrada.h"
#include "reports/ReportEngine.h"
#include "products/unDesconto.h"
#include "core/unRelatorios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Builds an empty grid with one column per title. NoEditTriggers is more than a setting here:
// FormShortCut recognises a read-only grid by it, so a grid whose triggers are changed later also
// gets its function keys back.
QTableWidget *grade(const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Runs `acao` when the focus leaves `controle` for another control (not when its own list opens).
class TAoSair : public QObject
{
public:
    // The filter is made a child of `dono`, so it is destroyed with that object and its action
    // cannot run after the control is gone.
    TAoSair(QObject *dono, std::function<void()> acao) : QObject(dono), fAcao(std::move(acao)) {}

protected:
    // The action runs before the control itself sees the focus loss. The event is then handed to
    // the base class and not swallowed, so the control still does its own work on leaving.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Two tests are needed for popups: the reason covers the control's own list opening, and
        // activePopupWidget covers a focus loss that arrives while some popup is still on the
        // screen. The cast to QFocusEvent is valid because the type is tested first.
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason &&
            !QApplication::activePopupWidget())
            fAcao();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> fAcao;
};

// The control is both the watched object and the filter's owner. Filters add up: a second call for
// the same control would run both actions.
void AoSair(QWidget *controle, std::function<void()> acao)
{
    controle->installEventFilter(new TAoSair(controle, std::move(acao)));
}

// Fills row `r` from column 0; the row must already exist, so callers set the row count first.
// setItem replaces the old cell together with its flags and its user data, which is why callers
// set those afterwards. It also fires cellChanged, so a grid with a handler on that signal must be
// blocked around this call.
void linha(QTableWidget *g, int r, const QStringList &valores)
{
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(valores[c]));
}

// Money for display with two decimals. The passage through double serves the text alone; stored
// amounts stay in Currency.
QString n2(Currency v)
{
    return TextoDecimal(v.toDouble(), 2);
}
// Four decimals for quantities, conversion factors and unit values, which two decimals would show
// rounded, as 0.1250 would become 0.13.
QString n4(double v)
{
    return TextoDecimal(v, 4);
}

// The button is made without a parent; the layout it is added to gives it one.
QPushButton *botao(const QString &texto, const QString &dica = QString())
{
    auto *b = new QPushButton(texto);
    b->setToolTip(dica);
    return b;
}

// What the connection holds is rolled back, and it is closed.
void encerra(TDBConnection &c)
{
    // The rollback comes before the disconnect and is skipped when no transaction is open, so a
    // connection that was never used can be passed as well.
    if (c.connected() && c.inTransaction())
        c.rollback();
    c.disconnect();
}

// A control that takes Enter itself: a grid (or an editor inside one) or one given its own Enter action.
bool TrataEnter(const QWidget *w, const QWidget *janela)
{
    // Climbs from the focused control to the window, because the editor of a grid cell is a
    // descendant of the grid and not the grid itself. The window is excluded, and a null `w` ends
    // the loop at once with false.
    for (; w && w != janela; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w) || w->property("enterProprio").toBool())
            return true;
    return false;
}
} // namespace

// Writes with the same LocaleNumeros that LeDecimal tries first, so a number shown by one can be
// read back by the other.
QString TextoDecimal(double v, int casas)
{
    QLocale br = LocaleNumeros();
    return br.toString(v, 'f', casas);
}

// Reads the text by LocaleNumeros first and by the C locale only when that fails, so a text both
// would accept takes the first reading. Unreadable or empty text returns 0; a caller that must
// tell this from a typed 0 has to pass `ok`.
double LeDecimal(const QString &texto, bool *ok)
{
    const QString t = texto.trimmed();
    bool lido = false;
    double v = LocaleNumeros().toDouble(t, &lido);
    if (!lido) // "2.5" typed with a dot decimal
        v = QLocale::c().toDouble(t, &lido);
    if (ok)
        *ok = lido;
    return lido ? v : 0;
}

// The window is built in a fixed order: panels, mode buttons, signals, then FormCreate, which
// fills the lists and resets the fields. Each stage uses controls made by the one before it.
TdfmEntrada::TdfmEntrada(QWidget *parent) : QWidget(parent), fDm(std::make_unique<TDmEntrada>())
{
    setObjectName(QStringLiteral("dfmEntrada"));
    setWindowTitle(QStringLiteral("..::| Cadastro entrada de mercadoria |::.."));
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QHBoxLayout;
    btnLimpaDoc = botao(QStringLiteral("Recomeçar (F3)"), QStringLiteral("Limpa todos os campos da tela."));
    titulo->addWidget(btnLimpaDoc);
    titulo->addWidget(new QLabel(QStringLiteral("Entrada de mercadorias")), 1);
    btnRefresh = botao(QStringLiteral("Atualizar"), QStringLiteral("Reabre todas as tabelas utilizadas na tela."));
    titulo->addWidget(btnRefresh);
    lbData = new QLabel;
    titulo->addWidget(lbData);
    raiz->addLayout(titulo);

    paineis = new QStackedWidget;
    raiz->addWidget(paineis, 1);

    // Every panel is built before ligaSinais and FormCreate run, since those connect and clear
    // controls from several panels at once. A new panel must also join the loop below, or
    // setCurrentWidget could not show it.
    montaPainelItens();
    montaPainelXml();
    montaPainelBuscaProduto();
    montaPainelFechamento();
    montaPainelBusca();
    montaPainelCancelamento();
    for (QWidget *p : {pnlDados, pnItens_XML, PnBuscaProd, pnFecha, pnBuscaDoc, pnCancela})
        paineis->addWidget(p);

    montaModos(raiz);
    ligaSinais();
    FormCreate();
}

// The lists are loaded before Limpa, which selects rows in them by id. cboEmpresaChange is called
// directly so that the switches are set even when the company list is empty and no selection
// signal came; the company id is then 0.
void TdfmEntrada::FormCreate()
{
    // qApp reports focus changes of the whole application and outlives this window. The connection
    // is kept in fFoco so that FormClose can cut it before the controls start to go.
    fFoco = connect(qApp, &QApplication::focusChanged, this,
                    [this](QWidget *antes, QWidget *agora) { Foco_Alterado(antes, agora); });
    Abrir_Query();
    carregaCombosItem();
    cboEmpresaChange();
    Limpa();
    Tamanho_Campos();
    // The read-only grids swallow the function keys and the Ctrl and Alt combinations (FormShortCut).
    for (QTableWidget *g : findChildren<QTableWidget *>())
        g->installEventFilter(this);
}

// The row count of cboOperacao stands for all the lists: at zero they are loaded, otherwise
// nothing is read. btnRefreshClick empties the lists to force a new reading through here.
void TdfmEntrada::Abrir_Query()
{
    if (cboOperacao->count() == 0)
        carregaCombos();
}

// Shares the height between two grids of the XML panel. `naRedimensao` tells a call from a resize,
// whose failure is not shown.
void TdfmEntrada::Tamanho_Campos(bool naRedimensao)
{
    try
    {
        // The linking strip and the supplier items strip take half each of what the panel leaves them.
        auto *l = qobject_cast<QBoxLayout *>(pnItens_XML->layout());
        // setStretchFactor returns false when the grid is not placed directly in this layout, and
        // that is turned into the exception below. Moving either grid into a nested layout would
        // therefore break this step.
        if (!l || !l->setStretchFactor(Grid_Prod_Vinculacao, 1) || !l->setStretchFactor(Grid_ITENS_XML, 1))
            throw std::runtime_error("painel dos itens do XML sem as suas grades");
    }
    catch (const std::exception &e)
    {
        // Dragging the window's edge sends many resize events; a message for each would bury the
        // user, so a resize fails silently and the other calls report.
        if (!naRedimensao)
            Mensagem(QStringLiteral("Ocorreu uma falha ao limpar abrir. ") + TextoErro(e), MsgError, 0);
    }
}

// Runs for each focus change in the application, including other windows and a focus that goes
// nowhere, when `agora` is null.
void TdfmEntrada::Foco_Alterado(QWidget *antes, QWidget *agora)
{
    // The focused control is painted, but for the marks, the pages and the grids.
    RealcaTrocaFoco(this, antes, agora, [](QWidget *w) {
        return qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QTabWidget *>(w) ||
               qobject_cast<QTabBar *>(w) || qobject_cast<QAbstractScrollArea *>(w);
    });
    // Only a focus inside this window changes how Enter behaves. It moves to the next field,
    // except on a control that TrataEnter says uses Enter itself.
    if (agora && isAncestorOf(agora))
        TrataEnter(agora, this) ? Desativa_TAB() : Ativa_TAB();
}

void TdfmEntrada::closeEvent(QCloseEvent *e)
{
    FormClose();
    QWidget::closeEvent(e);
}

// Nothing of an unfinished entry survives the closing.
void TdfmEntrada::FormClose()
{
    // Both closeEvent and the destructor come here. The second pass must do nothing, because the
    // connection belongs to DM and may by then be serving someone else, whose transaction it would
    // roll back.
    if (fFechada)
        return;
    fFechada = true;
    disconnect(fFoco);
    try
    {
        encerra(*DM->unConnEntrada);
    }
    catch (const std::exception &)
    {
        // the server is gone already: nothing is left to roll back
    }
}

// Removes the file named by fXmlAberto; an empty name means there is none. This happens at
// destruction and not in FormClose, so a window that was merely closed leaves the file in place.
void TdfmEntrada::FormDestroy()
{
    if (!fXmlAberto.isEmpty())
        QFile::remove(fXmlAberto);
}

void TdfmEntrada::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TdfmEntrada::FormResize()
{
    Tamanho_Campos(true);
}

// Both event types have to be caught. A widget that accepts ShortcutOverride receives the key as
// an ordinary KeyPress instead of a shortcut, and that KeyPress must then be stopped too. The type
// test comes first because it makes the cast to QKeyEvent valid.
bool TdfmEntrada::eventFilter(QObject *o, QEvent *e)
{
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) &&
        FormShortCut(static_cast<QKeyEvent *>(e)))
    {
        // Returning true is not enough for a key: an event left unaccepted would be offered to the
        // parent widgets and reach FormKeyDown. So F2 pressed in a read-only grid does not change
        // the panel.
        e->accept();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

bool TdfmEntrada::FormShortCut(const QKeyEvent *e) const
{
    // Looks at the focused widget, not at the one that got the event. While a cell editor has the
    // focus the cast gives null and the key passes. Plain keys, Shift and Enter pass too; what is
    // held back is F1 to F12 and any key combined with Ctrl or Alt.
    const auto *g = qobject_cast<QTableWidget *>(focusWidget());
    return g && g->editTriggers() == QAbstractItemView::NoEditTriggers &&
           ((e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) ||
            (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
}

// The items of the entry typed or brought from the XML, with the item editor below.
void TdfmEntrada::montaPainelItens()
{
    pnlDados = new QWidget;
    auto *l = new QVBoxLayout(pnlDados);
    auto *f = new QFormLayout;
    cboEmpresa = new QComboBox;
    f->addRow(QStringLiteral("Empresa"), cboEmpresa);
    // Code "0" stands for no supplier chosen; mostraFornecedor and Limpa write it back, and
    // edForCodigoExit treats anything at or below it as empty.
    edForCodigo = new QLineEdit(QStringLiteral("0"));
    edForCNPJ = new QLineEdit;
    CboForFantasia = new QLineEdit;
    CboForFantasia->setReadOnly(true);
    cboForNome = new QLineEdit;
    btnPesquisaFornecedor = botao(QStringLiteral("..."), QStringLiteral("Pesquisa o fornecedor."));
    auto *nome = new QHBoxLayout;
    nome->addWidget(cboForNome, 1);
    nome->addWidget(btnPesquisaFornecedor);
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(edForCodigo);
    codigo->addWidget(new QLabel(QStringLiteral("Cnpj")));
    codigo->addWidget(edForCNPJ);
    codigo->addWidget(new QLabel(QStringLiteral("Fantasia")));
    codigo->addWidget(CboForFantasia, 1);
    f->addRow(QStringLiteral("Código"), codigo);
    f->addRow(QStringLiteral("Fornecedor - razão social"), nome);
    cboOperacao = new QComboBox;
    f->addRow(QStringLiteral("Operação"), cboOperacao);
    ChkRegra = new QCheckBox(QStringLiteral("Utiliza regra entrada"));
    ChkRegra->setToolTip(QStringLiteral("Permite criar regra fiscal nos itens do xml."));
    ChkLote = new QCheckBox(QStringLiteral("Controle por lote"));
    ChkLote->setToolTip(QStringLiteral("Permite criar lote por produto."));
    f->addRow(ChkRegra, ChkLote);
    l->addLayout(f);
    // The column order is a contract: mostraItens fills the cells in this order and BtnAvancaClick
    // points at columns 2 to 6 by number to show a missing value.
    Grid_Produtos =
        grade({QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Unidade"), QStringLiteral("CST"),
               QStringLiteral("CFOP"), QStringLiteral("Quantidade"), QStringLiteral("Unitário"),
               QStringLiteral("Desconto"), QStringLiteral("Total"), QStringLiteral("<>")});
    l->addWidget(Grid_Produtos, 1);
    l->addWidget(criaEditorItem());
    // Two rows of totals: the goods and ICMS, then the other values and the entry total.
    const auto total = [](QDoubleSpinBox *&campo, const char *rotulo, QGridLayout *g, int linha, int coluna) {
        // `campo` is a reference to the member pointer, so one call both creates the field and
        // stores it. The caption takes row `linha` and the field the row below, which is why the
        // second band of totals starts at row 2.
        campo = new TEditNumero;
        // QDoubleSpinBox stops at 99.99 by default and clamps what is above its maximum, so the
        // wide range must be set before any total is shown. The fields only display; the amounts
        // used in the work are those of fDm->totais.
        campo->setRange(0, 999999999.99);
        campo->setDecimals(2);
        campo->setButtonSymbols(QAbstractSpinBox::NoButtons);
        campo->setReadOnly(true);
        campo->setFocusPolicy(Qt::NoFocus);
        g->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, coluna);
        g->addWidget(campo, linha + 1, coluna);
    };
    auto *totais = new QGridLayout;
    total(edTotalProdutos, "Valor mercadorias", totais, 0, 0);
    total(edTotalBCICMS, "Bc icms", totais, 0, 1);
    total(edTotalVLICMS, "Valor icms", totais, 0, 2);
    total(edTotalBCICMSST, "Bc icms st", totais, 0, 3);
    total(edTotalVLICMSST, "Valor icms st", totais, 0, 4);
    total(edTotalFrete, "Valor frete", totais, 2, 0);
    total(edTotalSeguro, "Valor seguro", totais, 2, 1);
    total(edTotalDesconto, "Valor desconto", totais, 2, 2);
    total(edTotalIPI, "Valor ipi", totais, 2, 3);
    total(edTotalOutro, "Valor outro", totais, 2, 4);
    total(edTotalNF, "Valor total", totais, 2, 5);
    l->addLayout(totais);
    auto *b = new QHBoxLayout;
    btnCaclDesconto = botao(QStringLiteral("Valor desconto"));
    btnItensXML = botao(QStringLiteral("Voltar  F8"), QStringLiteral("Ativa tela itens carregados pelo xml."));
    BtnAvanca = botao(QStringLiteral("&Avançar"), QStringLiteral("Avança Para Tela 2"));
    b->addWidget(btnCaclDesconto);
    b->addStretch();
    b->addWidget(btnItensXML);
    b->addWidget(BtnAvanca);
    l->addLayout(b);
}

// The supplier XML's items and their link to the shop's products.
void TdfmEntrada::montaPainelXml()
{
    pnItens_XML = new QWidget;
    auto *l = new QVBoxLayout(pnItens_XML);
    l->addWidget(new QLabel(QStringLiteral("Carregando xml fornecedor")));
    auto *f = new QFormLayout;
    edChaveXML = new QLineEdit;
    edFornecedorXML = new QLineEdit;
    edNumeroXML = new QLineEdit;
    // These three are filled by btnXMLClick from the loaded note and are not typed in.
    for (QLineEdit *e : {edChaveXML, edFornecedorXML, edNumeroXML})
        e->setReadOnly(true);
    f->addRow(QStringLiteral("Chave de acesso"), edChaveXML);
    f->addRow(QStringLiteral("Fornecedor"), edFornecedorXML);
    f->addRow(QStringLiteral("Número nfe"), edNumeroXML);
    l->addLayout(f);
    l->addWidget(new QLabel(QStringLiteral("Produtos")));
    // The order of these titles must match the list of values in mostraItensXml, which fills the
    // rows by position.
    Grid_Prod_Vinculacao = grade(
        {QStringLiteral("< >"), QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("UNI"),
         QStringLiteral("NCM"), QStringLiteral("CST"), QStringLiteral("CFOP"), QStringLiteral("Conversão"),
         QStringLiteral("Quantidade"), QStringLiteral("Unitário"), QStringLiteral("Total"), QStringLiteral(" Lote ?"),
         QStringLiteral(" Regra ?"), QStringLiteral("Consumo ?"), QStringLiteral("Totaliza ?")});
    l->addWidget(Grid_Prod_Vinculacao, 1);
    // Receives the panel's own layout because Tamanho_Campos looks for Grid_ITENS_XML directly in
    // it, beside Grid_Prod_Vinculacao.
    criaGradesXml(l);
    auto *b = new QHBoxLayout;
    BtnProdutoXML = botao(QStringLiteral("Locali&zar Produtos (F9)"));
    b->addWidget(BtnProdutoXML);
    b->addStretch();
    BtnCarregaXML = botao(QStringLiteral("&Avançar"));
    b->addWidget(BtnCarregaXML);
    l->addLayout(b);
}

// The search of recorded entries, with the supplier XML's tools on its menu.
void TdfmEntrada::montaPainelBusca()
{
    pnBuscaDoc = new QWidget;
    auto *l = new QVBoxLayout(pnBuscaDoc);
    l->addWidget(new QLabel(QStringLiteral("Busca de documentos")));
    auto *filtros = new QHBoxLayout;
    Edit4 = new QLineEdit;
    btnPesquisaFornecedorBusca = botao(QStringLiteral("..."), QStringLiteral("Pesquisa o fornecedor."));
    JvDateEdit4 = new QDateEdit;
    JvDateEdit5 = new QDateEdit;
    for (QDateEdit *d : {JvDateEdit4, JvDateEdit5})
    {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setSpecialValueText(QStringLiteral(" ")); // the minimum shows empty: no date
        // QDateEdit has no empty state, so the minimum date plays that part: 01/01/1900 shows as a
        // blank and btnBuscarClick takes only later dates as filters. The minimum has to be set
        // before the date that is copied from it.
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setDate(d->minimumDate());
    }
    JvDBLookupCombo1 = new QComboBox;
    JvDBLookupCombo2 = new QComboBox;
    filtros->addWidget(new QLabel(QStringLiteral("Fornecedor:")));
    filtros->addWidget(Edit4, 1);
    filtros->addWidget(btnPesquisaFornecedorBusca);
    filtros->addWidget(new QLabel(QStringLiteral("Data Inicial: ")));
    filtros->addWidget(JvDateEdit4);
    filtros->addWidget(new QLabel(QStringLiteral("Data Final: ")));
    filtros->addWidget(JvDateEdit5);
    filtros->addWidget(new QLabel(QStringLiteral("Empresa:")));
    filtros->addWidget(JvDBLookupCombo1);
    filtros->addWidget(new QLabel(QStringLiteral("Comprador:")));
    filtros->addWidget(JvDBLookupCombo2);
    l->addLayout(filtros);
    auto *f = new QHBoxLayout;
    Edit5 = new QSpinBox;
    Edit6 = new QSpinBox;
    // The default maximum of QSpinBox is 99, too low for document numbers. Zero, the starting
    // value, means that the number does not filter.
    for (QSpinBox *s : {Edit5, Edit6})
        s->setRange(0, 999999999);
    f->addWidget(new QLabel(QStringLiteral("Nro Entrada:")));
    f->addWidget(Edit5);
    f->addWidget(new QLabel(QStringLiteral("Nota Fiscal:")));
    f->addWidget(Edit6);
    btnImprimir = botao(QStringLiteral("&Imprimir"));
    btnLimpar = botao(QStringLiteral("Li&mpar"));
    btnBuscar = botao(QStringLiteral("B&uscar"));
    f->addWidget(btnImprimir);
    f->addWidget(btnLimpar);
    f->addWidget(btnBuscar);
    BitBtn2 = botao(QStringLiteral("S&elecionar"));
    f->addWidget(BitBtn2);
    BitBtn5 = botao(QStringLiteral("Abrir Etiquetas"));
    f->addWidget(BitBtn5);
    l->addLayout(f);
    // The columns follow TextosEntrada, which fills them, and TDmEntrada::ColunasPesquisa, which
    // Grid_Busca_DocTitleClick indexes by column number. A column added or moved here has to
    // change in both.
    Grid_Busca_Doc = grade({QStringLiteral("Data / Hora"), QStringLiteral("Número"), QStringLiteral("Nota Fiscal"),
                            QStringLiteral("Cancelado"), QStringLiteral("Fornecedor"), QStringLiteral("Valor"),
                            QStringLiteral("Empresa"), QStringLiteral("Comprador")});
    l->addWidget(Grid_Busca_Doc, 1);
    lbRegistroDoc = new QLabel;
    l->addWidget(lbRegistroDoc);
    // popReprocessa_SPED: the supplier XML of the entry and the two repair tools.
    Grid_Busca_Doc->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is a local object: exec blocks until it closes, and the chosen action runs before
    // the menu is destroyed. The point arrives in viewport coordinates, so it is mapped from the
    // viewport and not from the grid, whose header would shift it.
    connect(Grid_Busca_Doc, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu;
        menu.addAction(QStringLiteral("Abrir XML do Fornecedor"), this, [this] { AbrirXMLdoFornecedor1Click(); });
        menu.addAction(QStringLiteral("Imprimir Danfe Fornecedor"), this, [this] { ImprimirDanfeFornecedor1Click(); });
        menu.addAction(QStringLiteral("Salvar XML do Fornecedor"), this, [this] {
            // A cancelled dialog returns an empty name, and then nothing is written.
            const QString nome = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("Arquivo XML"));
            if (!nome.isEmpty())
                SalvarXML1Click(nome + QStringLiteral(".xml"));
        });
        menu.addAction(QStringLiteral("Reprocessa (Informações Sped)"), this,
                       [this] { ReprocessaInformaesSped1Click(); });
        menu.addAction(QStringLiteral("Reprocessa CFOP Original NFe"), this,
                       [this] { ReprocessaCFOPOriginalNFe1Click(); });
        menu.exec(Grid_Busca_Doc->viewport()->mapToGlobal(p));
    });
}

// The cancellation of an entry, with its reason.
void TdfmEntrada::montaPainelCancelamento()
{
    pnCancela = new QWidget;
    auto *l = new QVBoxLayout(pnCancela);
    l->addWidget(new QLabel(QStringLiteral("Cancelamento de documentos")));
    auto *f = new QFormLayout;
    edNumeroCancela = new QSpinBox;
    edNumeroCancela->setRange(0, 999999999);
    EdtMotivo_Cancela = new QLineEdit;
    f->addRow(QStringLiteral("Número"), edNumeroCancela);
    f->addRow(QStringLiteral("Motivo cancelamento (preenchimento obrigatório)"), EdtMotivo_Cancela);
    l->addLayout(f);
    // Same column order as the search grid, because both are filled by TextosEntrada.
    Grid_Cancela = grade({QStringLiteral("Data / Hora"), QStringLiteral("Número Entrada"),
                          QStringLiteral("Nota Fiscal"), QStringLiteral("Cancelado"), QStringLiteral("Fornecedor"),
                          QStringLiteral("Valor"), QStringLiteral("Empresa"), QStringLiteral("Comprador")});
    l->addWidget(Grid_Cancela, 1);
    btnCancela = botao(QStringLiteral("Ca&ncela"));
    l->addWidget(btnCancela, 0, Qt::AlignRight);
}

// The mode buttons sit in the window's root layout, below the stacked panels and outside them, so
// they stay reachable whichever panel is showing.
void TdfmEntrada::montaModos(QVBoxLayout *raiz)
{
    auto *modos = new QHBoxLayout;
    btnProdutos = botao(QStringLiteral("Produtos (F2)"), QStringLiteral("Ativa tela busca de produtos."));
    btnXML = botao(QStringLiteral("Ler Arquivo Xml (F7)"), QStringLiteral("Ativa tela entrada por xml do fornecedor."));
    btnCancelaDoc = botao(QStringLiteral("Cancela doc. (F6)"), QStringLiteral("Ativa tela cancelamento de entrada."));
    btnBuscaDoc = botao(QStringLiteral("Busca doc. (F4)"), QStringLiteral("Ativa tela busca de entradas."));
    for (QPushButton *b : {btnProdutos, btnXML, btnCancelaDoc, btnBuscaDoc})
        modos->addWidget(b);
    raiz->addLayout(modos);
}

// Connected before the lists are filled, so handlers also run for changes made by code; the
// handlers of lists must therefore cope with an empty selection, whose id reads as 0.
void TdfmEntrada::ligaSinais()
{
    connect(btnLimpaDoc, &QPushButton::clicked, this, [this] { Recomeca(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
    // Adding the first row to an empty combo box selects it and clearing the box deselects it, so
    // this handler also runs while the list is loaded or renewed. Selecting the row that is
    // already current gives no signal, and callers that need the switches set again call
    // cboEmpresaChange themselves.
    connect(cboEmpresa, &QComboBox::currentIndexChanged, this, [this] { cboEmpresaChange(); });
    // QComboBox has no signal for the end of editing, so leaving it is caught through its focus
    // events.
    AoSair(cboEmpresa, [this] { cboEmpresaExit(); });
    // editingFinished comes on Enter as well as on leaving the field, so a look-up may run more
    // than once for the same text. Text set by code does not fire it.
    connect(edForCodigo, &QLineEdit::editingFinished, this, [this] { edForCodigoExit(); });
    connect(edForCNPJ, &QLineEdit::editingFinished, this, [this] { edForCNPJExit(); });
    connect(btnPesquisaFornecedor, &QPushButton::clicked, this, [this] { cboForNomeButtonClick(); });
    connect(cboForNome, &QLineEdit::editingFinished, this, [this] { cboForNomeExit(); });
    connect(ChkLote, &QCheckBox::clicked, this, [this] { ChkLoteClick(); });
    connect(ChkRegra, &QCheckBox::clicked, this, [this] { ChkRegraClick(); });
    // cellChanged is fired by setItem as well as by the user's typing; mostraParcelas blocks the
    // grid's signals while it paints, or each painted cell would come back here as an edit.
    connect(Grid_Parcelas, &QTableWidget::cellChanged, this, [this](int r, int c) { Grid_ParcelasEdita(r, c); });
    connect(btnPesquisaFornecedorBusca, &QPushButton::clicked, this, [this] { Edit4ButtonClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnProdutos, &QPushButton::clicked, this, [this] { BtnProdutosClick(); });
    connect(btnXML, &QPushButton::clicked, this, [this] { btnXMLClick(); });
    connect(btnCancelaDoc, &QPushButton::clicked, this, [this] { AbreCancelamento(); });
    connect(btnBuscaDoc, &QPushButton::clicked, this, [this] { AbreBuscaDocumento(); });
    connect(btnItensXML, &QPushButton::clicked, this, [this] {
        avisaFalha(QStringLiteral("Ocorreu uma falha ao abrir formulário itens xml. "), [this] {
            fItensXml = true;
            paineis->setCurrentWidget(pnItens_XML);
        });
    });
    connect(BtnCarregaXML, &QPushButton::clicked, this, [this] { BtnCarregaXMLClick(); });
    connect(BtnAvanca, &QPushButton::clicked, this, [this] { BtnAvancaClick(); });
    connect(btnCaclDesconto, &QPushButton::clicked, this, [this] { btnCaclDescontoClick(); });
    connect(btnFinaliza, &QPushButton::clicked, this, [this] { btnFinalizaClick(); });
    connect(btnVoltaFecha, &QPushButton::clicked, this, [this] { Volta(); });
    connect(btnBuscar, &QPushButton::clicked, this, [this] { btnBuscarClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BtnProdutoXML, &QPushButton::clicked, this, [this] { BtnProdutoXMLClick(); });
    connect(edNumeroCancela, &QSpinBox::editingFinished, this, [this] { edNumeroCancelaExit(); });
    connect(Grid_Busca_Doc, &QTableWidget::currentCellChanged, this, [this] { QrDocumentoAfterScroll(); });
    connect(Grid_Busca_Doc, &QTableWidget::cellDoubleClicked, this, [this] { Grid_Busca_DocDblClick(); });
    connect(Grid_Busca_Doc->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { Grid_Busca_DocTitleClick(coluna); });
    AoEnter(Grid_Busca_Doc, [this] { Grid_Busca_DocKeyPress(); });
    AoEnter(Edit4, [this] { Edit4KeyPress(); });
    AoTecla(Edit4, {Qt::Key_Escape, Qt::Key_Delete}, [this] { Edit4KeyDown(); });
    AoTecla(JvDBLookupCombo1, {Qt::Key_Escape, Qt::Key_Delete}, [this] { JvDBLookupCombo1KeyDown(); });
    AoTecla(JvDBLookupCombo2, {Qt::Key_Escape, Qt::Key_Delete}, [this] { JvDBLookupCombo2KeyDown(); });
    AoTecla(BitBtn2, {Qt::Key_Tab}, [this] { BitBtn2KeyUp(); });
    AoEnter(edNumeroCancela, [this] { edNumeroCancelaKeyPress(); });
    AoEnter(EdtMotivo_Cancela, [this] { EdtMotivo_CancelaKeyPress(); });
    connect(btnCancela, &QPushButton::clicked, this, [this] { btnCancelaClick(); });
}

// FormClose has usually run already from closeEvent, and fFechada then makes the call below do
// nothing. It comes first because it cuts the focus signal while the members still exist.
TdfmEntrada::~TdfmEntrada()
{
    FormClose(); // a window inside a frame is not closed itself
    FormDestroy();
}

// documentoSelecionado gives 0 when no row is selected, and then no label window opens.
void TdfmEntrada::BitBtn5Click()
{
    if (documentoSelecionado() > 0)
        PreparaEtiqueta(documentoSelecionado());
}

void TdfmEntrada::Edit4ButtonClick()
{
    Pesquisa_Fornecedor(Edit4);
}

// Appends without clearing, so the lists must be empty on entry. The two filter lists begin with a
// blank row of id 0, which the search reads as no filter; the entry's own lists have no such row,
// so their first real one is selected at once.
void TdfmEntrada::carregaCombos()
{
    JvDBLookupCombo1->addItem(QString(), 0);
    JvDBLookupCombo2->addItem(QString(), 0);
    for (const auto &[id, nome] : DadosEntrada::EmpresasDoUsuario(DM->getUserID()))
    {
        cboEmpresa->addItem(nome, id);
        JvDBLookupCombo1->addItem(nome, id);
    }
    for (const auto &[id, descricao] : DadosEntrada::Operacoes())
        cboOperacao->addItem(descricao, id);
    for (const auto &[id, nome] : DadosEntrada::Compradores())
    {
        CboComprador->addItem(nome, id);
        JvDBLookupCombo2->addItem(nome, id);
    }
}

// Brings the window back to a new entry. The data module is cleared first because the grids are
// then painted from its tables; the user's defaults come last, since they write into the header
// just cleared.
void TdfmEntrada::Limpa()
{
    try
    {
        fDm->Limpa();
        lbData->setText(SERVIDOR_DATA().toString(QStringLiteral("dd/MM/yyyy")));
        edForCodigo->setText(QStringLiteral("0"));
        // The "xml" mark makes the code, CNPJ and name look-ups leave a supplier from a file
        // alone. If it stayed on after a reset, a supplier typed by hand would not be looked up.
        edForCodigo->setProperty("xml", false);
        edForCNPJ->clear();
        cboForNome->clear();
        cboForNome->setToolTip(QString());
        CboForFantasia->clear();
        for (QLineEdit *e : {edtChaveNota, edtObservacao, edChaveFrete, edtFreteCFOP, edtFreteCST,
                             EdtFreteTransportadora, edtFreteNumero, edtNumeroNota})
            e->clear();
        // leFechamento reads the carrier from this property and not from the text, so clearing the
        // text alone would carry the former carrier into the next entry.
        EdtFreteTransportadora->setProperty("id", 0);
        for (QDoubleSpinBox *v : {edtFreteValor, edParcelaVlr, edtValorLancamento, edtTotalParcelas, edtTotalNota})
            v->setValue(0);
        for (QDateEdit *d : {EdFreteVencimento, edtFreteEmissao, edParcelavcto})
            d->setDate(SERVIDOR_DATA());
        QtdParcela->setValue(1);
        chkValidaParcelas->setChecked(false);
        pgFechamento->setCurrentIndex(0);
        // findData returns -1 when the operation is not on offer; qMax turns that into the first
        // row, so the list is not left without a choice.
        cboOperacao->setCurrentIndex(qMax(0, cboOperacao->findData(kOperacaoEntradaNfe)));
        Limpa_Produtos();
        mostraItensXml();
        mostraItens();
        mostraParcelas();
        paineis->setCurrentWidget(pnlDados);
        PgProdutos->setCurrentIndex(0);
        // The defaults are read only for a logged-in user; otherwise Usuario_Logado has already
        // asked the window to close.
        if (Usuario_Logado())
            Dados_Padrao_Usuario();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao limpar o formulário. ") + TextoErro(e), MsgError, 0);
    }
}

// An entry is always someone's: without a logged-in user the window closes.
bool TdfmEntrada::Usuario_Logado()
{
    // A failure to read the user is treated as having none: both ways show their message and fall
    // through to the closing below.
    try
    {
        if (DM->getUserID() != 0)
            return true;
        Mensagem(QStringLiteral("Usuário Logado Inválido. ID_USUARIO = ") + QString::number(DM->getUserID()), MsgError);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao Verificar Usuário Logado ") + TextoErro(e), MsgError);
    }
    fecha();
    return false;
}

void TdfmEntrada::fecha()
{
    // The closing waits for the event loop, because this can be called from the constructor,
    // through Limpa, while the caller still uses the window. The parent is looked up when the
    // timer fires, so a frame that adopted the window meanwhile is closed with it. With `this` as
    // context, nothing runs if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
}

// Each new entry starts from the user's company, cashbox and buyer, whatever the last one used.
void TdfmEntrada::Dados_Padrao_Usuario()
{
    try
    {
        const TPadraoUsuario p = fDm->PadraoDoUsuario();
        const int empresa = cboEmpresa->findData(p.idEmpresa);
        if (empresa >= 0)
            cboEmpresa->setCurrentIndex(empresa); // its switches follow through cboEmpresaChange
        // The header takes what the list really shows. If the user's default company is not among
        // the rows, the selection stays where it was and that company is the one used, so the
        // screen and the header agree.
        fDm->cab.idEmpresa = cboEmpresa->currentData().toInt();
        // The default cashbox is kept even when CboBanco does not list it yet; BtnAvancaClick
        // loads the cashboxes and looks for this id again.
        fDm->cab.idCaixa = p.idCaixa;
        if (const int caixa = CboBanco->findData(p.idCaixa); caixa >= 0)
            CboBanco->setCurrentIndex(caixa);
        if (const int comprador = CboComprador->findData(p.idComprador); comprador >= 0)
            CboComprador->setCurrentIndex(comprador);
        // As with the company, a default buyer who is not in the list leaves the current choice in
        // force, and its id is what goes into the header.
        fDm->cab.idComprador = CboComprador->currentData().toInt();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao Verificar Usuário Padrão. ") + TextoErro(e), MsgError);
        fecha();
    }
}

void TdfmEntrada::keyPressEvent(QKeyEvent *e)
{
    FormKeyDown(e);
}

// Receives the keys the focused control did not take. Cases that end in break count as handled,
// because a key event starts out accepted; the others go to the base class.
void TdfmEntrada::FormKeyDown(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_F2: BtnProdutosClick(); break;
    case Qt::Key_F3: Recomeca(); break;
    case Qt::Key_Escape:
        if (confirmaFechar())
            close();
        break;
    case Qt::Key_F4: AbreBuscaDocumento(); break;
    case Qt::Key_F5: btnLimparClick(); break;
    case Qt::Key_F10: btnBuscarClick(); break;
    case Qt::Key_F6: AbreCancelamento(); break;
    case Qt::Key_F7: btnXMLClick(); break;
    // Goes through the button's click(), so the key does nothing while the button is disabled.
    case Qt::Key_F8: btnItensXML->click(); break;
    case Qt::Key_F9: BtnProdutoXMLClick(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts as Tab only when it comes alone. The numeric keypad's Enter carries
        // KeypadModifier, so that bit is masked out, while Shift+Enter or Ctrl+Enter goes to the
        // base class.
        if (!fEnterComoTab || e->modifiers() & ~Qt::KeypadModifier)
        {
            QWidget::keyPressEvent(e);
            return;
        }
        focusNextChild();
        break;
    default: QWidget::keyPressEvent(e); return;
    }
}

// Loads a supplier's file as a new entry: reset, choice of file, checks and proposal in the data
// module, then the result is copied to the fields and the linking panel opens.
void TdfmEntrada::btnXMLClick()
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Prepando Formulário..."));
    // A new file starts a new entry: what was typed goes before the file is asked for.
    Limpa();
    Tipo_Operacao(0);
    // A path left in Caminho_Temp is used without asking; btnLimparClick empties it, and then the
    // dialog opens again.
    QString caminho = Caminho_Temp;
    if (caminho.isEmpty())
        caminho = QFileDialog::getOpenFileName(this, QString(), QDir::homePath() + QStringLiteral("/Documents"),
                                               QStringLiteral("Arquivos XML (*.xml)"));
    // Cancelling the dialog leaves the cleared form, since the reset has already been done.
    if (caminho.isEmpty())
        return;
    Aguarde(this, QStringLiteral("Aguarde... Carregando Dados do XML..."));
    fDm->cab.idEmpresa = cboEmpresa->currentData().toInt();
    // The order of the two calls matters: the search for an earlier entry of the note needs the
    // header the load has filled, and it is skipped when the load failed. After either refusal the
    // XML grids are repainted from what the tables now hold and the panel does not change.
    if (!fDm->CarregaXML(caminho) || fDm->RecusaNotaLancada())
    {
        mostraItensXml();
        return;
    }
    // The load may have put another company in the header than the one chosen before, so the list
    // is brought in line with it. A company that is not listed leaves the selection alone.
    const int i = cboEmpresa->findData(fDm->cab.idEmpresa);
    if (i >= 0)
        cboEmpresa->setCurrentIndex(i);
    cboOperacao->setCurrentIndex(qMax(0, cboOperacao->findData(5)));
    if (fDm->TbFornecedor)
    {
        edForCodigo->setText(QString::number(fDm->TbFornecedor->idPessoa));
        // The two numbers are joined so that whichever is filled appears in the single field.
        edForCNPJ->setText(fDm->TbFornecedor->CNPJ + fDm->TbFornecedor->CPF);
        cboForNome->setText(fDm->TbFornecedor->RAZAO);
        edFornecedorXML->setText(fDm->TbFornecedor->RAZAO);
    }
    edChaveXML->setText(fDm->cab.chave);
    edNumeroXML->setText(QString::number(fDm->cab.numeroNfe));
    edForCodigo->setProperty("xml", true); // the supplier comes from the file: the look-ups leave it alone
    cboEmpresaChange();                    // the note's company may differ from the one chosen
    // Runs after cboEmpresaChange, which sets both ticks from the company's parameters. LOTE can
    // only be taken away here: an item keeps it when the load set it and the company controls
    // batches. REGRA is simply replaced by the tick.
    for (TItemXml &x : fDm->TbItens_XML)
    {
        x.LOTE = x.LOTE && ChkLote->isChecked();
        x.REGRA = ChkRegra->isChecked();
    }
    mostraItensXml();
    mostraParcelas();
    paineis->setCurrentWidget(pnItens_XML);
}

// The argument is not used. With no operation selected the id reads as 0, and the one already in
// the header is kept.
void TdfmEntrada::Tipo_Operacao(int)
{
    const int escolhida = cboOperacao->currentData().toInt();
    if (escolhida > 0)
        fDm->cab.idOperacao = escolhida;
}

// Paints both grids of the XML panel from the same table, so row `r` is the same item in each.
void TdfmEntrada::mostraItensXml()
{
    // Writing the cells would fire the change signals as if the user had edited them; the blocker
    // keeps them quiet until the method ends.
    const QSignalBlocker bloqueio(Grid_Prod_Vinculacao);
    const auto &itens = fDm->TbItens_XML;
    Grid_Prod_Vinculacao->setRowCount(int(itens.size()));
    const auto marca = [](bool b) { return b ? QStringLiteral("X") : QString(); };
    for (int r = 0; r < itens.size(); ++r)
    {
        const TItemXml &x = itens[r];
        // The values go in by position and must follow the titles given in montaPainelXml.
        linha(Grid_Prod_Vinculacao, r,
              {marca(x.CADASTROAUTO), x.CODIGO_PRODUTO, x.DESCRICAO_PRODUTO, x.DESCRICAO_UNIDADE,
               QString::number(x.ID_NCM), x.CST_PRODUTO, x.ID_CFOP, n4(x.QUANTIDADE_CONVERTIDA),
               n4(x.QUANTIDADE_PRODUTO), n4(x.UNITARIO_PRODUTO.toDouble()), n2(x.TOTAL_UNITARIO), marca(x.LOTE),
               marca(x.REGRA), marca(x.CONSUMO), marca(x.TOTALIZA)});
    }
    {
        const QSignalBlocker lidos(Grid_ITENS_XML);
        Grid_ITENS_XML->setRowCount(int(itens.size()));
        for (int r = 0; r < itens.size(); ++r)
        {
            const TItemXml &x = itens[r];
            linha(Grid_ITENS_XML, r,
                  {QString::number(x.ORDEM), x.CODIGO_FABRICANTE, x.PRODUTO, x.UNIDADE, x.NCM_PRODUTO, x.CST, x.CFOP,
                   n4(x.QUANTIDADE), n4(x.VALOR_UNITARIO.toDouble()), n2(x.VPROD)});
        }
        // Moves the supplier's grid to the row selected in the linking grid. It is done while that
        // grid's signals are still blocked, so the move does not set off its handlers.
        if (Grid_Prod_Vinculacao->currentRow() >= 0)
            Grid_ITENS_XML->setCurrentCell(Grid_Prod_Vinculacao->currentRow(), 0);
    }
    mostraRegistro(lbRegistroItensXml, Grid_Prod_Vinculacao);
    mostraGradesXml();
}

// Shows the items and the totals as they stand in the data module; nothing is summed here, so
// totals that should reflect a change have to be recomputed before the call.
void TdfmEntrada::mostraItens()
{
    const auto &itens = fDm->TbItens;
    Grid_Produtos->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r)
    {
        const TItemEntrada &i = itens[r];
        linha(Grid_Produtos, r,
              {i.CODIGO, i.PRODUTO, i.UNIDADE, i.CST, i.CFOP, n4(i.QUANTIDADE), n4(i.VALOR_UNITARIO.toDouble()),
               n2(i.DESCONTO_RS), n2(i.VPROD), i.TOTALIZA ? QStringLiteral("X") : QString()});
        // New cells are editable by default, and linha has just replaced them all, so the flag
        // must be taken off on each painting. Grid_ProdutosCanEditCell decides which cells keep
        // it.
        for (int c = 0; c < Grid_Produtos->columnCount(); ++c)
            if (QTableWidgetItem *celula = Grid_Produtos->item(r, c); celula && !Grid_ProdutosCanEditCell(r, c))
                celula->setFlags(celula->flags() & ~Qt::ItemIsEditable);
    }
    const TTotaisEntrada &t = fDm->totais;
    const std::pair<QDoubleSpinBox *, Currency> campos[] = {
        {edTotalProdutos, t.produtos}, {edTotalBCICMS, t.bcIcms},     {edTotalVLICMS, t.icms},
        {edTotalBCICMSST, t.bcIcmsSt}, {edTotalVLICMSST, t.icmsSt},   {edTotalFrete, t.frete},
        {edTotalSeguro, t.seguro},     {edTotalDesconto, t.desconto}, {edTotalIPI, t.ipi},
        {edTotalOutro, t.outro},       {edTotalNF, t.total}};
    for (const auto &c : campos)
        c.first->setValue(c.second.toDouble());
    // With no rows the closing panel's total stays as it was.
    if (!itens.isEmpty())
        edtTotalNota->setValue(t.total.toDouble());
}

// Repaints the instalments and their sum from the data module.
void TdfmEntrada::mostraParcelas()
{
    // Without the block, each cell written would call Grid_ParcelasEdita, which ends by calling
    // this method again.
    const QSignalBlocker bloqueio(Grid_Parcelas);
    const auto &p = fDm->TbParcela;
    edtTotalParcelas->setValue(fDm->SomaParcelas().toDouble());
    Grid_Parcelas->setRowCount(int(p.size()));
    for (int r = 0; r < p.size(); ++r)
    {
        linha(Grid_Parcelas, r,
              {QString::number(p[r].ORDEM), p[r].TIPO_PAGAMENTO, p[r].CONTA_DESTINO,
               p[r].VENCIMENTO.toString(QStringLiteral("dd/MM/yyyy")), n2(p[r].VALOR)});
        for (int c = 0; c < 3; ++c) // only the due date and the value are typed over
            Grid_Parcelas->item(r, c)->setFlags(Grid_Parcelas->item(r, c)->flags() & ~Qt::ItemIsEditable);
    }
}

// Stores an edited cell in the instalment, then repaints. Column 3 is the due date and column 4
// the value; the other columns are not editable, and a change there would store nothing.
void TdfmEntrada::Grid_ParcelasEdita(int linha, int coluna)
{
    // The grid and the table may differ in size, and a cell may have no item, so both are tested
    // before the row is used as an index.
    if (linha < 0 || linha >= fDm->TbParcela.size() || !Grid_Parcelas->item(linha, coluna))
        return;
    TParcelaEntrada &p = fDm->TbParcela[linha];
    const QString texto = Grid_Parcelas->item(linha, coluna)->text().trimmed();
    if (coluna == 3)
    {
        // Typed with or without the slashes, as the date fields take it.
        QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        // A date typed as 05032024 fails the first format and is read here as 05/03/2024.
        if (!d.isValid())
            d = QDate::fromString(texto, QStringLiteral("ddMMyyyy"));
        if (d.isValid())
            p.VENCIMENTO = d;
        else
            Mensagem(QStringLiteral("Vencimento da parcela %1 inválido: \"%2\". Informe a data como dd/mm/aaaa.")
                         .arg(p.ORDEM)
                         .arg(texto),
                     MsgInformation);
    }
    else if (coluna == 4)
    {
        bool ok = false;
        // The number is turned into text with two decimals before it becomes Currency, so 99.9 is
        // stored as 99.90 and no binary fraction of the double gets in. Unreadable text leaves the
        // stored value as it was.
        const double v = LeDecimal(texto, &ok);
        if (ok)
            p.VALOR = Currency::fromText(QString::number(v, 'f', 2).toStdString());
    }
    mostraParcelas(); // a text that is no date or number gives the stored value back
}

void TdfmEntrada::BtnCarregaXMLClick()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao carregar totods os itens xml no formulário. "), [this] {
        // While an item lacks a required value the XML panel stays open and the gap is pointed
        // out; the items panel is shown only when all were copied.
        if (!fDm->CopiaItensXML())
        {
            mostraLacunaXml();
            return;
        }
        mostraItens();
        paineis->setCurrentWidget(pnlDados);
        // The page is made current first, because a control on a hidden page cannot take the
        // focus.
        BtnAvanca->setFocus();
    });
}

void TdfmEntrada::preencheFechamento()
{
    const TCabecalhoEntrada &c = fDm->cab;
    edtChaveNota->setText(c.chave);
    // QDateEdit ignores an invalid date, so without the fallbacks the date of the previous entry
    // would remain on the screen. A missing issue date becomes this machine's date, and a missing
    // receipt date the server's.
    edEmissaoNFE->setDate(c.emissao.isValid() ? c.emissao : QDate::currentDate());
    edRecNFE->setDate(c.lancamento.isValid() ? c.lancamento : SERVIDOR_DATA());
    edNumNFE->setValue(c.numeroNfe);
    edSerieNFE->setValue(c.serie);
    edModeloNFE->setValue(c.modelo);
    // tipoNota may be -1 for none; the first choice is shown then.
    grpModelo->setCurrentIndex(qMax(0, c.tipoNota));
    mostraItens();
    mostraParcelas();
}

// Passes from the items to the closing panel: items present and complete, totals, company and
// operation, cashboxes, entry number, then the fields and a proposed instalment.
void TdfmEntrada::BtnAvancaClick()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao avançar formulário. "), [&] {
        if (fDm->TbItens.isEmpty())
        {
            Mensagem(QStringLiteral("Nenhum produto foi lançado."), QStringLiteral("Informar o Produto."),
                     MsgInformation, lSim);
            return;
        }
        // Valida_Produto leaves in LacunaItens the row and the value where it stopped, and the
        // grid is moved to that cell so the user can correct it.
        if (!fDm->Valida_Produto())
        {
            using C = TDmEntrada::TCampoXml;
            const auto &l = fDm->LacunaItens;
            // The items grid's columns: code, product, unit, CST, CFOP, quantity, unit value (no NCM column).
            const int coluna = l.campo == C::Unidade      ? 2
                               : l.campo == C::Cst        ? 3
                               : l.campo == C::Cfop       ? 4
                               : l.campo == C::Quantidade ? 5
                               : l.campo == C::Unitario   ? 6
                                                          : 0;
            // The row is -1 when no gap was recorded, so the range is tested before the cell is
            // selected.
            if (l.linha >= 0 && l.linha < Grid_Produtos->rowCount())
                Grid_Produtos->setCurrentCell(l.linha, coluna);
            Grid_Produtos->setFocus();
            return;
        }
        // The totals are renewed before PreparaFechamento, which behaves differently for an entry
        // total of zero, and before the missing instalment value is worked out below.
        fDm->Soma();
        fDm->cab.idEmpresa = cboEmpresa->currentData().toInt();
        Tipo_Operacao(0);
        carregaCaixas();
        // The cashbox in the header is selected again now that the list has been loaded; if it is
        // not listed, the list's own choice stays.
        if (fDm->cab.idCaixa > 0 && CboBanco->findData(fDm->cab.idCaixa) >= 0)
            CboBanco->setCurrentIndex(CboBanco->findData(fDm->cab.idCaixa));
        edtNumeroNota->setText(QString::number(fDm->PreparaFechamento(caixaEscolhido())));
        preencheFechamento();
        pgFechamento->setCurrentIndex(0);
        pgFechamentoChange();
        Limpa_Parcela();
        // Proposes what the instalments do not cover yet: with a total of 1000.00 and instalments
        // of 400.00 the field shows 600.00. When they cover or exceed the total it shows 0, never
        // a negative value.
        const Currency falta = (fDm->totais.total - fDm->SomaParcelas()).round(2);
        edParcelaVlr->setValue(falta > Currency(0) ? falta.toDouble() : 0);
        // A note typed by hand has neither number nor series, and gets series 1 with model 55 for
        // the NF-e operation or model 1 for another. A loaded note has its number, so its own
        // series is left alone even when it is 0.
        if (edSerieNFE->value() <= 0 && fDm->cab.numeroNfe <= 0)
        {
            edSerieNFE->setValue(1);
            edModeloNFE->setValue(fDm->cab.idOperacao == kOperacaoEntradaNfe ? 55 : 1);
        }
        paineis->setCurrentWidget(pnFecha);
        cboTipoPag->setFocus();
    });
}

void TdfmEntrada::btnCaclDescontoClick()
{
    TdfmDesconto d(this);
    const TTotaisEntrada &t = fDm->totais;
    // A purchase: the note's whole value is what is paid.
    d.fValorTotal = (t.produtos + t.icmsSt + t.frete + t.seguro + t.ipi + t.outro).round(2);
    d.fDescDocto = t.desconto.round(2);
    QPalette vermelho = d.lblTituloValorReceber->palette();
    vermelho.setColor(QPalette::WindowText, Qt::darkRed);
    d.lblTituloValorReceber->setText(QStringLiteral("Valor à pagar R$"));
    d.lblTituloValorReceber->setPalette(vermelho);
    // The label is found by its caption, so if the dialog's wording changes it simply keeps its
    // normal colour.
    for (QLabel *l : d.findChildren<QLabel *>())
        if (l->text() == QLatin1String("Valor total R$"))
            l->setPalette(vermelho);
    // Painting the text in the window's background colour hides the value while the label keeps
    // its place in the layout.
    QPalette apagado = d.lblValorReceber->palette();
    apagado.setColor(QPalette::WindowText, apagado.color(QPalette::Window));
    d.lblValorReceber->setPalette(apagado);
    // Closing the dialog any other way leaves the discounts as they were.
    if (d.exec() == QDialog::Accepted)
        AplicarDesconto(d.fDesconto);
}

void TdfmEntrada::AplicarDesconto(Currency valor)
{
    // The grid is painted once, after every row and the walk of the cents.
    Grid_Produtos->setUpdatesEnabled(false);
    // The guard turns painting on again on each way out, including the early return below and an
    // exception; otherwise the grid would stay frozen.
    const auto restaura = qScopeGuard([this] { Grid_Produtos->setUpdatesEnabled(true); });
    // False means that the rows have no value to share the discount over, and no row was changed.
    if (!fDm->AplicarDesconto(valor))
    {
        Mensagem(QStringLiteral("Não há valor nos itens para ratear o desconto."), MsgInformation, 0);
        return;
    }
    Soma();
    Grid_Produtos->viewport()->update();
}

// Copies the closing panel into the header just before the save, which reads the header and not
// the controls. A new field that must be saved has to be copied here.
void TdfmEntrada::leFechamento()
{
    TCabecalhoEntrada &c = fDm->cab;
    c.idEmpresa = cboEmpresa->currentData().toInt();
    Tipo_Operacao(0);
    c.idComprador = CboComprador->currentData().toInt();
    // With a supplier taken from the XML, TbFornecedor carries who it is, so the code field counts
    // only for one chosen by hand.
    if (!fDm->TbFornecedor)
        c.idFornecedor = edForCodigo->text().toInt();
    c.chave = edtChaveNota->text().trimmed();
    c.emissao = edEmissaoNFE->date();
    c.lancamento = edRecNFE->date();
    c.numeroNfe = edNumNFE->value();
    c.serie = edSerieNFE->value();
    c.modelo = edModeloNFE->value();
    c.tipoNota = grpModelo->currentIndex();
    c.observacao = edtObservacao->text();
    c.atualizaCusto = ChkCusto->isChecked();
    c.atualizaVenda = ChkVenda->isChecked();
    c.naoValidarParcelas = chkValidaParcelas->isChecked();
    // With no cashbox selected, the one already in the header stays.
    if (CboBanco->currentIndex() >= 0)
        c.idCaixa = CboBanco->currentData().toInt();
    // The freight bill outside the NF-e.
    c.freteValor = Currency::fromText(QString::number(edtFreteValor->value(), 'f', 2).toStdString());
    // The id comes from the property, not from the typed text; 0 means no carrier.
    c.idTransportadora = EdtFreteTransportadora->property("id").toInt();
    c.freteVencimento = EdFreteVencimento->date();
    c.freteEmissao = edtFreteEmissao->date();
    c.freteChave = edChaveFrete->text();
    c.freteCfop = edtFreteCFOP->text();
    c.freteCst = edtFreteCST->text();
}

void TdfmEntrada::btnFinalizaClick()
{
    leFechamento();
    // The buyer is copied now because Limpa resets the header before the printing question is
    // asked.
    const int comprador = fDm->cab.idComprador;
    bool gravado = false;
    {
        // The inner block ends the waiting notice before any question or notice of the result
        // appears.
        TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando Dados..."));
        gravado = fDm->Finaliza();
    }
    // After a failed save nothing is cleared, so the user can correct what was typed and try
    // again.
    if (!gravado)
        return;
    // Both numbers are taken before Limpa, which clears the data module that holds them.
    const qint64 documento = fDm->id_documento;
    const qint64 numero = fDm->numero_documento;
    Limpa();
    // The form is cleared at once: the notice tells the save went through and names the document.
    AvisoGravado(QStringLiteral("Entrada gravada: documento nº %1.").arg(numero), true);
    if (Mensagem(QStringLiteral("Confirma Impressão ?"), QStringLiteral("Impressão de Documento!"), MsgQuestion,
                 lNao) == mrYes)
        imprime(documento, comprador);
}

// Prints the saved entry with report 12. It serves both the question after a save and the print
// button of the search.
void TdfmEntrada::imprime(qint64 idDocumento, int idComprador)
{
    // A missing template or a failure of the print shows nothing: the entry is saved.
    try
    {
        TReport report;
        if (!DmRelatorios || !DmRelatorios->PrepararRelatorio(12, report))
            return;
        // The report receives its parameters as quoted text: document 15 goes in as '15', with the
        // quotes. PID_USUARIO carries the buyer's id.
        const QVariantMap v{{QStringLiteral("PID_DOCUMENTO"), QStringLiteral("'%1'").arg(idDocumento)},
                            {QStringLiteral("PID_USUARIO"), QStringLiteral("'%1'").arg(idComprador)}};
        for (auto it = v.begin(); it != v.end(); ++it)
            report.setVariable(it.key(), it.value());
        // The variables are set before the data is provided, and the report is prepared only after
        // that, since preparing works on the data it has been given.
        DmRelatorios->store().provide(12, report, v);
        report.prepare();
        TdfmRelatorios::MostraRelatorio()(report);
    }
    catch (const std::exception &)
    {}
}

namespace
{
// The cells of an entry in the search and cancellation grids.
QStringList TextosEntrada(const TDBResult &r, int i)
{
    // One row of cells for two grids; the order must match the titles in montaPainelBusca and
    // montaPainelCancelamento.
    return {r.value(i, QStringLiteral("data_hora")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
            r.text(i, QStringLiteral("numero")),
            r.text(i, QStringLiteral("numero_nota")),
            r.boolean(i, QStringLiteral("cancelado")) ? QStringLiteral("Sim") : QStringLiteral("Não"),
            r.text(i, QStringLiteral("fornecedor")),
            n2(r.currency(i, QStringLiteral("valor"))),
            r.text(i, QStringLiteral("empresa")),
            r.text(i, QStringLiteral("comprador"))};
}
} // namespace

void TdfmEntrada::btnBuscarClick()
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    TFiltroEntrada f;
    // The supplier filter is the id kept by the look-up, not the text in the field; 0 means any
    // supplier.
    f.idFornecedor = Edit4->property("id").toInt();
    // The minimum date is the blank one, so it leaves the filter's date invalid, which stands for
    // no limit. The same holds for the final date below.
    if (JvDateEdit4->date() > JvDateEdit4->minimumDate())
        f.inicio = JvDateEdit4->date();
    if (JvDateEdit5->date() > JvDateEdit5->minimumDate())
        f.fim = JvDateEdit5->date();
    f.idEmpresa = JvDBLookupCombo1->currentData().toInt();
    f.idComprador = JvDBLookupCombo2->currentData().toInt();
    f.numero = Edit5->value();
    f.notaFiscal = Edit6->value();
    f.ordem = fOrdemBusca;
    try
    {
        const TDBResult r = fDm->Pesquisa(f);
        Grid_Busca_Doc->setRowCount(int(r.rows.size()));
        for (int i = 0; i < r.rows.size(); ++i)
            linha(Grid_Busca_Doc, i, TextosEntrada(r, i));
        for (int i = 0; i < r.rows.size(); ++i)
        {
            // Column 0 carries the row's ids, set after linha because that call creates the cell.
            // UserRole holds the entry, +1 the stored XML that SalvarXML1Click reads, and +2 the
            // person id that btnImprimirClick passes to the print.
            Grid_Busca_Doc->item(i, 0)->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
            Grid_Busca_Doc->item(i, 0)->setData(Qt::UserRole + 1, r.value(i, QStringLiteral("id_2")));
            Grid_Busca_Doc->item(i, 0)->setData(Qt::UserRole + 2, r.value(i, QStringLiteral("id_1")));
        }
        if (!r.rows.isEmpty())
            Grid_Busca_Doc->selectRow(0);
        // Called directly because currentCellChanged does not come when the current cell stays the
        // same, while the number of rows may have changed.
        QrDocumentoAfterScroll();
        // With nothing found the focus returns to the first filter for another try; otherwise it
        // goes to the grid, where Enter opens the selected entry.
        if (r.rows.isEmpty())
            Edit4->setFocus();
        else
            Grid_Busca_Doc->setFocus();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao Carregar o Documento no formulário. ") + TextoErro(e), MsgError,
                 0);
    }
}

void TdfmEntrada::QrDocumentoAfterScroll()
{
    mostraRegistro(lbRegistroDoc, Grid_Busca_Doc);
}

void TdfmEntrada::Grid_Busca_DocDblClick()
{
    BitBtn2Click();
}

void TdfmEntrada::Grid_Busca_DocTitleClick(int coluna)
{
    const QStringList &campos = TDmEntrada::ColunasPesquisa();
    // The clicked column is translated into a name from the module's fixed list; a column beyond
    // that list does not sort.
    if (coluna < 0 || coluna >= campos.size())
        return;
    fOrdemBusca = campos[coluna];
    fMarcadorBusca = fMarcadorBusca == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    Grid_Busca_Doc->horizontalHeader()->setSortIndicatorShown(true);
    Grid_Busca_Doc->horizontalHeader()->setSortIndicator(coluna, fMarcadorBusca);
    btnBuscarClick();
}

void TdfmEntrada::Grid_Busca_DocKeyPress()
{
    BitBtn2Click();
}

void TdfmEntrada::Edit4KeyPress()
{
    // Enter on an empty field means any supplier and moves on to the dates; with text it opens the
    // look-up for it.
    if (Edit4->text().trimmed().isEmpty())
        JvDateEdit4->setFocus();
    else
        Pesquisa_Fornecedor(Edit4);
}

void TdfmEntrada::Edit4KeyDown()
{
    Edit4->clear();
    // The id has to go together with the text, because the search filters by the id.
    Edit4->setProperty("id", 0);
}

void TdfmEntrada::JvDBLookupCombo1KeyDown()
{
    // Row 0 is the blank one with id 0, so selecting it removes the filter.
    JvDBLookupCombo1->setCurrentIndex(0);
}

void TdfmEntrada::JvDBLookupCombo2KeyDown()
{
    JvDBLookupCombo2->setCurrentIndex(0);
}

void TdfmEntrada::BitBtn2KeyUp()
{
    // Closes the ring of the search panel: Tab on this button returns to the first filter.
    Edit4->setFocus();
}

void TdfmEntrada::edNumeroCancelaKeyPress()
{
    EdtMotivo_Cancela->setFocus();
}

void TdfmEntrada::EdtMotivo_CancelaKeyPress()
{
    btnCancela->setFocus();
}

// Lists the entries with the typed number. btnCancelaClick also calls it, before the cancellation
// and after it.
void TdfmEntrada::edNumeroCancelaExit()
{
    // Declared outside the try so that a failed search leaves it empty: the grid is then emptied
    // as well, and no row of an earlier search remains to be cancelled.
    TDBResult r;
    try
    {
        r = fDm->ListaCancelamento(edNumeroCancela->value());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao buscar os documentos: ") + QString::fromUtf8(e.what()), MsgError,
                 0);
    }
    Grid_Cancela->setRowCount(int(r.rows.size()));
    for (int i = 0; i < r.rows.size(); ++i)
    {
        linha(Grid_Cancela, i, TextosEntrada(r, i));
        Grid_Cancela->item(i, 0)->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
    }
    if (r.rows.size() > 0)
        Grid_Cancela->selectRow(0);
}

void TdfmEntrada::btnCancelaClick()
{
    if (edNumeroCancela->value() <= 0)
    {
        Mensagem(QStringLiteral("Preenchimento do número da entrada obrigatório"),
                 QStringLiteral("Informar a entrada."), MsgInformation, lSim);
        return;
    }
    if (EdtMotivo_Cancela->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Preenchimento do motivo cancelamento obrigatório"),
                 QStringLiteral("Informar o motivo."), MsgInformation, lSim);
        return;
    }
    // The list is read again because the button can be reached with an old one; the cancellation
    // then works on rows that match the number now in the field.
    edNumeroCancelaExit();
    const int linhaAtual = qMax(0, Grid_Cancela->currentRow());
    // This test must come before the id is read: with no rows there is no cell to read it from.
    if (Grid_Cancela->rowCount() == 0)
    {
        Mensagem(QStringLiteral("Não foi encontrado o documento da entrada. Informação obrigatória"),
                 QStringLiteral("Informar a entrada."), MsgInformation, lSim);
        return;
    }
    const qint64 id = Grid_Cancela->item(linhaAtual, 0)->data(Qt::UserRole).toLongLong();
    {
        TAguarde aguarde(this, QStringLiteral("Aguarde... Cancelando documento..."));
        fDm->Cancela(id, EdtMotivo_Cancela->text());
    }
    // Read once more whatever the outcome, so that the cancelled column shows the state as stored.
    edNumeroCancelaExit();
}

// The id of the entry in the current row, or 0 when there is no row or no cell; callers take 0 or
// less as nothing selected.
qint64 TdfmEntrada::documentoSelecionado() const
{
    const int r = Grid_Busca_Doc->currentRow();
    return r < 0 || !Grid_Busca_Doc->item(r, 0) ? 0 : Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole).toLongLong();
}

void TdfmEntrada::BitBtn2Click()
{
    const qint64 id = documentoSelecionado();
    // With no entry selected the button simply returns to the items panel.
    if (id <= 0)
    {
        paineis->setCurrentWidget(pnlDados);
        return;
    }
    TAguarde aguarde(this, QStringLiteral("Aguarde... Prepando Formulário..."));
    if (!fDm->AbreEntrada(id))
        return;
    // The company is selected before the loop below, because changing it makes cboEmpresaChange
    // set the batch and rule ticks that the loop copies. A company or operation that is not listed
    // leaves the selection as it was.
    const int e = cboEmpresa->findData(fDm->cab.idEmpresa);
    if (e >= 0)
        cboEmpresa->setCurrentIndex(e);
    const int o = cboOperacao->findData(fDm->cab.idOperacao);
    if (o >= 0)
        cboOperacao->setCurrentIndex(o);
    // The opened items take the batch and rule ticks as the company leaves them.
    for (TItemEntrada &i : fDm->TbItens)
    {
        i.LOTE = ChkLote->isChecked();
        i.REGRA = ChkRegra->isChecked();
    }
    edForCodigo->setText(QString::number(fDm->cab.idFornecedor));
    edtObservacao->setText(fDm->cab.observacao);
    // Fills the closing fields and repaints the items and instalments in one call, although the
    // panel shown afterwards is the items one.
    preencheFechamento();
    paineis->setCurrentWidget(pnlDados);
}

void TdfmEntrada::ReprocessaInformaesSped1Click()
{
    const qint64 id = documentoSelecionado();
    if (id <= 0)
        return;
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando Dados..."));
    fDm->ReprocessaSped(id);
    paineis->setCurrentWidget(pnBuscaDoc);
}

void TdfmEntrada::ReprocessaCFOPOriginalNFe1Click()
{
    Reprocessa_CFOP_Original();
}

void TdfmEntrada::Reprocessa_CFOP_Original()
{
    QVector<qint64> documentos;
    // Takes the selected row and all those after it: with ten rows and the fourth selected, seven
    // entries are processed. With no selection it starts at the first row.
    for (int r = qMax(0, Grid_Busca_Doc->currentRow()); r < Grid_Busca_Doc->rowCount(); ++r)
        documentos << Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole).toLongLong();
    if (documentos.isEmpty())
        return;
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando Dados..."));
    fDm->ReprocessaCFOPOriginal(documentos);
    paineis->setCurrentWidget(pnBuscaDoc);
}

void TdfmEntrada::SalvarXML1Click(const QString &destino)
{
    const int r = Grid_Busca_Doc->currentRow();
    if (r < 0)
        return;
    const int idXml = Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole + 1).toInt();
    // The shared module is used when it exists. Otherwise one is made for this call and freed on
    // leaving, also when an exception is thrown.
    std::unique_ptr<TDmNfe> proprio;
    TDmNfe *nfe = DmNfe;
    if (!nfe)
    {
        proprio = std::make_unique<TDmNfe>();
        nfe = proprio.get();
    }
    try
    {
        // Both failures are thrown so that they end in the same catch, which shows the reason and
        // then a general message.
        if (idXml <= 0)
            throw std::runtime_error("A entrada não guarda o XML do fornecedor.");
        if (!nfe->SalvaXML(idXml, destino))
            throw std::runtime_error(
                QStringLiteral("Não foi possível gravar o XML do fornecedor em %1.").arg(destino).toStdString());
        Mensagem(QStringLiteral("Arquivo salvo com sucesso."), MsgInformation, 0);
    }
    catch (const std::exception &e)
    {
        Mensagem(ErroComClasse(e), MsgInformation, 0);
        Mensagem(QStringLiteral("Houve um erro aosalvar o arquivo xml."), MsgInformation, 0);
    }
}

// Ties the window's name to the function that creates it; each call of that function makes a new
// window under the given parent.
void RegistraJanelasEntrada()
{
    RegistraJanela(QStringLiteral("TdfmEntrada"), [](QWidget *parent) { return new TdfmEntrada(parent); });
    RegistraJanelaImportacaoXMLSaida();
    RegistraRelatoriosEntrada();
}

void TdfmEntrada::cboForNomeButtonClick()
{
    Pesquisa_Fornecedor(cboForNome);
}

void TdfmEntrada::cboForNomeExit()
{
    // A name typed with no supplier chosen opens the look-up with it.
    if (!edForCodigo->property("xml").toBool() && edForCodigo->text().trimmed().toInt() <= 0 &&
        !cboForNome->text().trimmed().isEmpty())
        Pesquisa_Fornecedor(cboForNome);
    Ativa_TAB();
}

void TdfmEntrada::cboEmpresaExit()
{
    if (cboEmpresa->view()->isVisible())
    {
        // When the list is still open on leaving, the highlighted row becomes the choice. It is
        // read before the popup is hidden, while the view still shows it.
        const int destacada = cboEmpresa->view()->currentIndex().row();
        cboEmpresa->hidePopup();
        if (destacada >= 0)
            cboEmpresa->setCurrentIndex(destacada);
        cboOperacao->setFocus();
    }
    Ativa_TAB();
}

void TdfmEntrada::ChkLoteClick()
{
    // The parameter is read again at each click: the tick is disabled if the company does not use
    // batch control.
    ChkLote->setEnabled(TDmEntrada::ChavesEmpresa(cboEmpresa->currentData().toInt()).controleLote);
}

void TdfmEntrada::ChkRegraClick()
{
    ChkRegra->setEnabled(TDmEntrada::ChavesEmpresa(cboEmpresa->currentData().toInt()).regraFiscal);
}

void TdfmEntrada::chkTotalizaClick()
{
    // Goes on only when the tick itself has the focus. The item total is then selected whole, so
    // what the user types replaces it.
    if (!chkTotaliza->hasFocus())
        return;
    edItemTotal->setFocus();
    edItemTotal->selectAll();
}

// Applies the company's parameters to the switches. Batch and rule ticks are overwritten by the
// parameters, so a choice made by hand is lost when the company changes.
void TdfmEntrada::cboEmpresaChange()
{
    const TChavesEmpresa c = TDmEntrada::ChavesEmpresa(cboEmpresa->currentData().toInt());
    btnCaclDesconto->setVisible(c.descontoArredondamento);
    btnCaclDesconto->setEnabled(c.descontoArredondamento);
    ChkLote->setChecked(c.controleLote);
    ChkLote->setEnabled(c.controleLote);
    ChkRegra->setChecked(c.regraFiscal);
    ChkRegra->setEnabled(c.regraFiscal);
    ChkVenda->setEnabled(c.mudaVenda);
    // The sale-price tick is removed when the company does not allow it, but it is not set when
    // allowed; that remains the user's choice.
    if (!c.mudaVenda)
        ChkVenda->setChecked(false);
    Grid_lote->setVisible(c.loteVisivel);
    ChkCusto->setChecked(true);
    Tamanho_Campos(); // the batch strip shown or not changes what the linking strips get
}

namespace
{
// Shows a found supplier or, with an empty optional, clears the fields and puts code 0. The
// tooltip also serves as a mark: edForCNPJExit reads it to know whether a supplier has been
// chosen.
void mostraFornecedor(TdfmEntrada &j, const std::optional<TFornecedorBusca> &f)
{
    j.edForCodigo->setText(QString::number(f ? f->id : 0));
    j.cboForNome->setText(f ? f->nome : QString());
    j.cboForNome->setToolTip(f ? QString::number(f->id) : QString());
    j.CboForFantasia->setText(f ? f->fantasia : QString());
    j.edForCNPJ->setText(f ? f->cnpj : QString());
}
} // namespace

void TdfmEntrada::edForCodigoExit()
{
    if (edForCodigo->property("xml").toBool())
        return;
    // Text that is not a number becomes 0 and clears the supplier, just like an empty field.
    const int codigo = edForCodigo->text().trimmed().toInt();
    if (codigo <= 0)
    {
        mostraFornecedor(*this, std::nullopt);
        return;
    }
    const auto f = fDm->FornecedorPorCodigo(codigo);
    mostraFornecedor(*this, f);
    // The focus goes back for another try. The fields have already been cleared to code 0, so
    // leaving again without typing does not repeat the search.
    if (!f)
        edForCodigo->setFocus();
}

void TdfmEntrada::edForCNPJExit()
{
    if (edForCodigo->property("xml").toBool())
        return;
    const QString cnpj = edForCNPJ->text().trimmed();
    if (cnpj.isEmpty())
    {
        // An empty CNPJ clears the supplier only if none was chosen. One found by code or name who
        // has no CNPJ stays on the screen when the user passes through this field.
        if (cboForNome->toolTip().isEmpty())
            mostraFornecedor(*this, std::nullopt);
        return;
    }
    const auto f = fDm->FornecedorPorCnpj(cnpj);
    mostraFornecedor(*this, f);
    if (!f)
        edForCNPJ->setFocus();
}

// One look-up for two fields: the search panel's filter keeps the name and its id, while the
// entry's supplier fills the whole group of fields. Cancelling it clears whichever field asked.
void TdfmEntrada::Pesquisa_Fornecedor(QLineEdit *edit)
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao carregar o fornecedor ao formulário. "), [&] {
        QString codigo, nome;
        const QString texto = edit->text().trimmed().toUpper();
        const bool escolhido =
            PesquisaEscolhe([texto](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Fornecedor(texto); }, codigo, nome, this);
        if (edit == Edit4)
        {
            Edit4->setText(escolhido ? nome : QString());
            Edit4->setProperty("id", escolhido ? codigo.toInt() : 0);
            Ativa_TAB();
            return;
        }
        // The look-up lists suppliers only; the code goes through the same check as one typed.
        mostraFornecedor(*this, escolhido ? fDm->FornecedorPorCodigo(codigo.toInt()) : std::nullopt);
        Ativa_TAB();
    });
}

// Clears the filters and shows the search panel, so F5 also works as a way to it from another
// panel. The rows of the last search stay in the grid.
void TdfmEntrada::btnLimparClick()
{
    Edit4->clear();
    Edit4->setProperty("id", 0);
    JvDateEdit4->setDate(JvDateEdit4->minimumDate());
    JvDateEdit5->setDate(JvDateEdit5->minimumDate());
    Edit5->setValue(0);
    Edit6->setValue(0);
    JvDBLookupCombo1->setCurrentIndex(0);
    JvDBLookupCombo2->setCurrentIndex(0);
    paineis->setCurrentWidget(pnBuscaDoc);
    Caminho_Temp.clear();
}

void TdfmEntrada::btnImprimirClick()
{
    const int r = Grid_Busca_Doc->currentRow();
    if (r < 0 || !Grid_Busca_Doc->item(r, 0))
        return;
    // Two values of the permission allow the print, IMPRIMIR and TRUE; anything else, including an
    // empty answer, refuses it with a message.
    const QString valor = Permissao(PERM_ENTRADAS_ENTRADAS_DOCUMENTO_DE_ENTRADA, 0, false);
    if (valor != QLatin1String("IMPRIMIR") && valor != QLatin1String("TRUE"))
    {
        Mensagem(QStringLiteral("Usuário sem permissão! Permissão para reimpressão documento entrada de mercadoria"),
                 MsgInformation, 0);
        return;
    }
    imprime(Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole).toLongLong(),
            Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole + 2).toInt());
}

void TdfmEntrada::btnRefreshClick()
{
    // Nothing is kept open between actions: a broken connection is made again, and the lists are read anew.
    TDBConnection &c = *DM->unConnEntrada;
    try
    {
        // Whatever was pending is rolled back before the connection takes the main connection's
        // settings again and is reopened. A failure is reported, and the lists are still renewed
        // below.
        encerra(c);
        c.assignConnectionValues(*DM->unConn);
        c.connect();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao reabrir as tabelas. ") + QString::fromUtf8(e.what()), MsgError,
                 0);
    }
    // The choices are remembered as ids and not as row numbers, because the renewed lists may have
    // gained or lost rows. They must be read before the lists are cleared.
    const int empresa = cboEmpresa->currentData().toInt(), comprador = CboComprador->currentData().toInt();
    for (QComboBox *b : {cboEmpresa, cboOperacao, CboComprador, JvDBLookupCombo1, JvDBLookupCombo2})
        b->clear();
    // Loads the lists only because cboOperacao has just been emptied; without the clearing above
    // this call would do nothing.
    Abrir_Query();
    if (cboEmpresa->findData(empresa) >= 0)
        cboEmpresa->setCurrentIndex(cboEmpresa->findData(empresa));
    if (CboComprador->findData(comprador) >= 0)
        CboComprador->setCurrentIndex(CboComprador->findData(comprador));
    carregaCaixas();
}

bool TdfmEntrada::confirmaFechar()
{
    // The suggested answer is no, and only an explicit yes counts, so dismissing the question
    // keeps the window open.
    return Mensagem(QStringLiteral("Deseja realmente fechar a tela de entrada de mercadoria?"),
                    QStringLiteral("Fechando Entrada de Mercadoria!"), MsgQuestion, lNao) == mrYes;
}
