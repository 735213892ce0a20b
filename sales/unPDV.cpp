// unPDV: point-of-sale window, its product search and its closing.
#include "sales/unPDV.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uEditNumero.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace
{
// Runs a till: the window gathers the items in `venda`, and the closing dialog takes the payment
// and has the sale stored. An item enters by its code or from the search dialog; either way
// AdicionaProduto resolves it, adds it to `venda` and redraws the grids, which only mirror that
// object. Finishing hands the sale to the closing dialog, and only an accepted dialog with a
// document id clears the till for the next one. The window reads its keys through an event filter
// on the whole application, which has to come off when the window closes.
const QLocale BR(QLocale::Portuguese, QLocale::Brazil);

// Brazilian format whatever the machine's locale: Numero(1234.5, 3) gives "1.234,500".
QString Numero(double v, int casas)
{
    return BR.toString(v, 'f', casas);
}

// The cell comes without an owner; the grid takes it over in setItem and deletes it when the row
// goes or the cell is replaced.
QTableWidgetItem *Celula(const QString &texto, bool direita = false)
{
    auto *c = new QTableWidgetItem(texto);
    if (direita)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// A read-only grid selected by whole rows. The last column takes the spare width, so a caller that
// stretches another column has to turn that off again, as the search and the item grid do.
QTableWidget *Grade(const QStringList &titulos, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Qt reports the main Enter key and the one on the numeric keypad under different codes, and both
// have to count here.
bool Enter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// Starts from a copy of the widget's own font, so the family stays and only size and weight
// change; the caller still has to set the result.
QFont Fonte(QWidget *w, int pontos, bool negrito = true)
{
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}
} // namespace

// ==== product search ============================================================================================

TdfmPDVPesquisaProduto::TdfmPDVPesquisaProduto(QWidget *parent, const QString &texto) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmPDVPesquisaProduto"));
    setWindowTitle(QStringLiteral("..:: | Pesquisa Produto PDV | ::.."));
    resize(1000, 560);
    auto *v = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    lblCampoBusca = new QLabel(QStringLiteral("Código:"), this);
    edPesquisar = new QLineEdit(texto, this);
    lblRegistro = new QLabel(QStringLiteral("Registro 0 de 0"), this);
    linha->addWidget(lblCampoBusca);
    linha->addWidget(edPesquisar, 1);
    linha->addWidget(lblRegistro);
    v->addLayout(linha);
    QStringList titulos;
    // A column's index in the grid is its index in COLUNAS_PESQUISA_PDV, and grdProdutoTitleClick
    // depends on it. The fixed column numbers below and in Pesquisar follow the same order, so a
    // change to the table has to be carried through to them.
    for (const TColunaPesquisaPDV &c : COLUNAS_PESQUISA_PDV)
        titulos << QString::fromUtf8(c.titulo);
    grdProduto = Grade(titulos, this);
    // Codes and figures as wide as they are; the description takes the rest.
    grdProduto->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdProduto->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grdProduto->horizontalHeader()->setStretchLastSection(false);
    v->addWidget(grdProduto, 1);
    auto *botoes = new QHBoxLayout;
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // A push button in a QDialog is auto-default and could answer an Enter pressed elsewhere; here
    // Enter belongs to the search field and the grid, through the event filter.
    for (QPushButton *b : {btnSelecionar, btnFechar})
        b->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnFechar);
    v->addLayout(botoes);

    edPesquisar->installEventFilter(this);
    grdProduto->installEventFilter(this);
    connect(btnSelecionar, &QPushButton::clicked, this, &TdfmPDVPesquisaProduto::btnSelecionarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdProduto->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TdfmPDVPesquisaProduto::grdProdutoTitleClick);
    connect(grdProduto, &QTableWidget::currentCellChanged, this, [this] { qrProdutoAfterScroll(); });

    // The dialog prices and counts for the open till's company.
    int empresa = 0;
    // The open till is looked for first and the parent is the fallback. With neither, or with a
    // negative id, the company is 0.
    if (auto *pdv = qobject_cast<TdfmPDV3 *>(JanelaAberta(QStringLiteral("TdfmPDV3"))))
        empresa = qMax(pdv->idEmpresa(), 0);
    else if (auto *pdv = qobject_cast<TdfmPDV3 *>(parent))
        empresa = qMax(pdv->idEmpresa(), 0);
    opcoes = OpcoesPesquisaPDV(empresa);
    grdProduto->setColumnHidden(2, !opcoes.mostraBarras);
    // The field preset in the options is turned into its column and sent through the title click,
    // so the label, the search field and the first list are set up in one way before the dialog is
    // shown.
    const auto coluna =
        std::find_if(std::begin(COLUNAS_PESQUISA_PDV), std::end(COLUNAS_PESQUISA_PDV),
                     [&](const TColunaPesquisaPDV &c) { return opcoes.campo == QLatin1String(c.campo); });
    grdProdutoTitleClick(int(std::distance(std::begin(COLUNAS_PESQUISA_PDV), coluna)));
}

// Chooses the column to search by and searches again at once with the text already typed.
void TdfmPDVPesquisaProduto::grdProdutoTitleClick(int coluna)
{
    const QString campo = QString::fromLatin1(COLUNAS_PESQUISA_PDV[coluna].campo);
    // The stock is no search column.
    if (campo == QLatin1String("saldo_fisico"))
        return;
    opcoes.campo = campo;
    lblCampoBusca->setText(QString::fromUtf8(COLUNAS_PESQUISA_PDV[coluna].titulo) + QLatin1Char(':'));
    lblCampoBusca->setToolTip(campo);
    // Painted now, because the search below runs in the same call and the event loop would show
    // the new title only after it.
    lblCampoBusca->repaint();
    Pesquisar(edPesquisar->text());
    // The constructor also comes through here, before the dialog is shown; the focus moves only
    // for a click on a title.
    if (isVisible())
        edPesquisar->setFocus();
}

// Fills the grid and fIds in step: row i of the grid is product fIds[i], which idProduto() relies
// on, so the grid must not be sorted on its own. The earlier rows are dropped before the query
// runs, so a failure, which is shown, leaves none of them behind.
void TdfmPDVPesquisaProduto::Pesquisar(const QString &texto)
{
    lblRegistro->clear();
    // With the grid's signals blocked, clearing and refilling it do not run qrProdutoAfterScroll;
    // the one call at the end does.
    const QSignalBlocker bloqueio(grdProduto);
    grdProduto->setRowCount(0);
    fIds.clear();
    try
    {
        const TDBResult r = PesquisaProdutoPDV(opcoes, texto);
        grdProduto->setRowCount(int(r.rows.size()));
        for (int i = 0; i < r.rows.size(); ++i)
        {
            auto l = [&](const char *coluna) { return r.value(i, QString::fromLatin1(coluna)); };
            // Columns 0 to 5 in grid order. The price and the stock follow in 6 and 7 with formats
            // of their own.
            static const char *const textos[] = {"pro_codigo",    "pro_codigo_fabricante", "pro_cean",
                                                 "pro_descricao", "mar_descricao",         "uni_sigla"};
            for (int c = 0; c < 6; ++c)
                grdProduto->setItem(i, c, Celula(l(textos[c]).toString()));
            grdProduto->setItem(i, 6, Celula(FormataValor(r.currency(i, QStringLiteral("preco"))), true));
            grdProduto->setItem(i, 7, Celula(Numero(l("saldo_fisico").toDouble(), 3), true));
            fIds << l("id").toInt();
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    // The current column is kept when there is one; otherwise the description, column 3, becomes
    // current.
    if (grdProduto->rowCount() > 0)
        grdProduto->setCurrentCell(0, grdProduto->currentColumn() < 0 ? 3 : grdProduto->currentColumn());
    qrProdutoAfterScroll();
}

// Rows are counted from 1 for the operator: current row 4 of 20 shows "Registro 5 de 20", and an
// empty list shows "Registro 0 de 0".
void TdfmPDVPesquisaProduto::qrProdutoAfterScroll()
{
    const int n = grdProduto->rowCount();
    const int atual = n == 0 ? 0 : grdProduto->currentRow() + 1;
    lblRegistro->setText(QStringLiteral("Registro ") + BR.toString(atual) + QStringLiteral(" de ") + BR.toString(n));
}

// The result 0 stands for no product chosen, and callers test for it before they use the id.
int TdfmPDVPesquisaProduto::idProduto() const
{
    const int r = grdProduto->currentRow();
    return r >= 0 && r < fIds.size() ? fIds[r] : 0;
}

// Without a current product the dialog stays open.
void TdfmPDVPesquisaProduto::btnSelecionarClick()
{
    if (idProduto() > 0)
        accept();
}

void TdfmPDVPesquisaProduto::edPesquisarKeyPress()
{
    // Whatever is typed, Enter lists every product; a click on a title searches the text.
    Pesquisar(QStringLiteral("%"));
    // The focus goes to the list, so that a second Enter selects the current product.
    grdProduto->setFocus();
}

void TdfmPDVPesquisaProduto::grdProdutoKeyPress()
{
    btnSelecionarClick();
}

// Enter is taken here before the field, the grid or the dialog can handle it; returning true ends
// the event.
bool TdfmPDVPesquisaProduto::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && Enter(static_cast<QKeyEvent *>(e)))
    {
        if (o == edPesquisar)
        {
            edPesquisarKeyPress();
            return true;
        }
        if (o == grdProduto)
        {
            grdProdutoKeyPress();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ==== closing ===================================================================================================

TdfmFechamentoPDV::TdfmFechamentoPDV(QWidget *parent, const TVendaPDV &venda, const TInicioPDV &inicio)
    : QDialog(parent), fVenda(venda), fInicio(inicio)
{
    setObjectName(QStringLiteral("dfmFechamentoPDV"));
    setWindowTitle(QStringLiteral("..:: | Fechamento PDV | ::.."));
    setMinimumSize(480, 520);
    auto *v = new QVBoxLayout(this);
    montaCabecalho();
    v->addWidget(grpFechamento);
    pcPagamentos = new QTabWidget(this);
    pcPagamentos->addTab(montaPaginaVista(), QStringLiteral("Pagamentos a Vista"));
    // The till sells to the consumer at sight: the page of installments stays hidden.
    pcPagamentos->setTabVisible(pcPagamentos->addTab(montaPaginaPrazo(), QStringLiteral("Pagamento a Prazo")), false);
    v->addWidget(pcPagamentos, 1);
    // montaBotoes also creates chkNFCe, so it has to run before that box is placed above the
    // buttons.
    QHBoxLayout *botoes = montaBotoes();
    v->addWidget(chkNFCe);
    v->addLayout(botoes);

    txtCaixa->setText(NumeroCaixaPDV(fInicio.idEmpresa));
    // NFC-e only where the company issues it.
    chkNFCe->setEnabled(ParametroBool(PAR_FISCAL_NFCE_EMITE_NFCE_EMP, fInicio.idEmpresa));
    // Recalcula reads the buyer, the amounts and the cheque's data, so the first call waits until
    // all of them are built. It also hides the cheque group, whose amount is still zero.
    Recalcula();
    txtDinheiro->setFocus();
}

void TdfmFechamentoPDV::montaCabecalho()
{
    grpFechamento = new QGroupBox(QStringLiteral("FECHAMENTO DE COMPRA"), this);
    auto *cab = new QFormLayout(grpFechamento);
    txtCaixa = new QLineEdit(grpFechamento);
    txtCaixa->setEnabled(false);
    txtCliente = new QLineEdit(QStringLiteral("CONSUMIDOR"), grpFechamento);
    txtCliente->setReadOnly(true);
    cab->addRow(QStringLiteral("Caixa:"), txtCaixa);
    cab->addRow(QStringLiteral("Cliente:"), txtCliente);
    txtComprador = new QLineEdit(grpFechamento);
    txtComprador->setMaxLength(100);
    txtComprador->installEventFilter(this);
    cab->addRow(QStringLiteral("Comprador:"), txtComprador);
}

// Cash, cheque, discount and cards, with the cheque's data below.
QWidget *TdfmFechamentoPDV::montaPaginaVista()
{
    auto *vista = new QWidget(pcPagamentos);
    auto *f = new QFormLayout(vista);
    // These fields take no focus, so Enter and Tab pass from one amount to the next without
    // stopping at a figure that cannot be typed.
    auto somenteLeitura = [&](const QString &rotulo) {
        auto *e = new QLineEdit(QStringLiteral("0,00"), vista);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setFont(Fonte(e, 16));
        f->addRow(rotulo, e);
        return e;
    };
    // An amount from 0 to 99999999.99, so neither a payment nor a discount can be negative. The
    // signal is connected after the range is set, and it has to stay so: Recalcula reads all the
    // fields, and the later ones do not exist while the first is being set up.
    auto valor = [&](const QString &rotulo) {
        auto *e = new TEditNumero(vista);
        e->setLocale(BR);
        e->setDecimals(2);
        e->setRange(0, 99999999.99);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e->setAlignment(Qt::AlignRight);
        e->setFont(Fonte(e, 14, false));
        e->installEventFilter(this);
        connect(e, &QDoubleSpinBox::valueChanged, this, &TdfmFechamentoPDV::Recalcula);
        f->addRow(rotulo, e);
        return e;
    };
    txtTotal = somenteLeitura(QStringLiteral("Total R$"));
    txtTroco = somenteLeitura(QStringLiteral("Troco R$"));
    txtDinheiro = valor(QStringLiteral("Dinheiro R$"));
    txtCheque = valor(QStringLiteral("Cheque R$"));
    txtDesconto = valor(QStringLiteral("Desconto R$"));
    txtDebito = valor(QStringLiteral("Cartão de Débito"));
    txtCredito = valor(QStringLiteral("Cartão de Crédito R$"));
    montaCheque(vista);
    f->addRow(grpCheque);
    return vista;
}

// The group is built with the page but shows only while a cheque amount is entered; Recalcula
// decides that.
void TdfmFechamentoPDV::montaCheque(QWidget *vista)
{
    grpCheque = new QGroupBox(QStringLiteral("Cheque"), vista);
    // Two fields a row, so that the closing stays within a 768-pixel screen.
    auto *gc = new QGridLayout(grpCheque);
    // Each field adds two items to the layout, its label and its editor, so count() / 2 is the
    // number of fields already placed. For the fourth field count() is 6 and k is 3: the row is 3
    // / 2 = 1, the label goes to column 2 and the editor to column 3.
    auto poe = [&](const QString &rotulo, QWidget *e) {
        const int k = gc->count() / 2;
        gc->addWidget(new QLabel(rotulo, grpCheque), k / 2, (k % 2) * 2);
        gc->addWidget(e, k / 2, (k % 2) * 2 + 1);
        e->installEventFilter(this);
    };
    auto texto = [&](const QString &rotulo, int tamanho) {
        auto *e = new QLineEdit(grpCheque);
        e->setMaxLength(tamanho);
        poe(rotulo, e);
        return e;
    };
    auto data = [&](const QString &rotulo) {
        auto *e = new QDateEdit(SERVIDOR_DATA(), grpCheque);
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        poe(rotulo, e);
        return e;
    };
    edChqBanco = texto(QStringLiteral("Banco"), 3);
    edChqAgencia = texto(QStringLiteral("Agência"), 20);
    edChqConta = texto(QStringLiteral("Conta corrente"), 20);
    edChqNumero = texto(QStringLiteral("Nº do cheque"), 20);
    edChqEmissao = data(QStringLiteral("Data emissão"));
    edChqDeposito = data(QStringLiteral("Data depósito"));
    edChqTitular = texto(QStringLiteral("Titular do cheque"), 100);
    edChqTitularDoc = texto(QStringLiteral("C.P.F./C.N.P.J. do titular"), 14);
}

// The page is made without a parent; addTab passes it to the tab widget, which then owns it.
QWidget *TdfmFechamentoPDV::montaPaginaPrazo()
{
    auto *prazo = new QWidget;
    auto *pv = new QVBoxLayout(prazo);
    grdParcelas = Grade({QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Valor")}, prazo);
    pv->addWidget(grdParcelas);
    pv->addWidget(new QLabel(QStringLiteral("Qtde:"), prazo));
    pv->addWidget(new QLabel(QStringLiteral("Dias parcela:"), prazo));
    pv->addWidget(new QCheckBox(QStringLiteral("Com entrada?"), prazo));
    return prazo;
}

QHBoxLayout *TdfmFechamentoPDV::montaBotoes()
{
    chkNFCe = new QCheckBox(QStringLiteral("NFC-e"), this);
    auto *botoes = new QHBoxLayout;
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    for (QPushButton *b : {btnVoltar, btnSalvar})
    {
        // An Enter that the event filter does not catch must not press Voltar or Salvar.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmFechamentoPDV::btnSalvarClick);
    return botoes;
}

// Reads the form into one value that serves both the running totals and the save, so that what is
// shown and what is stored come from the same figures. The amounts are doubles in the spin boxes,
// and ValorMoeda converts each one before any sum is made. The cheque's data is filled in even
// when the cheque amount is zero.
TFechamentoPDV TdfmFechamentoPDV::Valores() const
{
    TFechamentoPDV f;
    f.dinheiro = ValorMoeda(txtDinheiro->value());
    f.cheque = ValorMoeda(txtCheque->value());
    f.desconto = ValorMoeda(txtDesconto->value());
    f.debito = ValorMoeda(txtDebito->value());
    f.credito = ValorMoeda(txtCredito->value());
    f.comprador = txtComprador->text().trimmed();
    TParcelaVenda &c = f.dadosCheque;
    c.chq_banco = edChqBanco->text().trimmed();
    c.chq_agencia = edChqAgencia->text().trimmed();
    c.chq_conta = edChqConta->text().trimmed();
    c.chq_numero = edChqNumero->text().trimmed();
    c.chq_emissao = edChqEmissao->date();
    c.chq_data_dep = edChqDeposito->date();
    c.chq_titular = edChqTitular->text().trimmed();
    c.chq_titular_doc = edChqTitularDoc->text().trimmed();
    return f;
}

// With items of 100,00 and a discount of 10,00 the total shows 90,00. If recebido() gives 100,00
// the change is 10,00; if it gives 60,00 the difference is -30,00 and the field shows zero, so a
// shortfall never appears as change.
void TdfmFechamentoPDV::Recalcula()
{
    const TFechamentoPDV f = Valores();
    const Currency aPagar = fVenda.Total() - f.desconto;
    txtTotal->setText(FormataValor(aPagar));
    const Currency troco = f.recebido() - aPagar;
    txtTroco->setText(FormataValor(troco > Currency(0) ? troco : Currency()));
    grpCheque->setVisible(f.cheque > Currency(0));
}

// Stores the sale with the figures now on the form. A refusal or an exception is reported and
// leaves the dialog open with what was typed, so that the operator can correct it and save again.
void TdfmFechamentoPDV::btnSalvarClick()
{
    // While a save or its message box is still running, the button is disabled and a second call
    // ends here.
    if (!btnSalvar->isEnabled())
        return;
    btnSalvar->setEnabled(false);
    // Enables the button again on each way out: the return after a refusal, the accepted save and
    // a caught exception. As a local of the whole method it is destroyed after any message box
    // shown from here has been closed.
    struct THabilita
    {
        QPushButton *b;
        ~THabilita() { b->setEnabled(true); }
    } habilita{btnSalvar};
    try
    {
        const TResultadoPDV r = GravaVendaPDV(fVenda, fInicio, Valores(), chkNFCe->isChecked());
        if (r.recusa)
        {
            // A sale without items gets its own text and other refusals bring theirs. A refusal
            // with an empty text shows no box and only returns the focus to the cash amount.
            if (r.recusa->semItens)
                Mensagem(QStringLiteral("Não existe produto incluído na venda!"), MsgInformation);
            else if (!r.recusa->mensagem.isEmpty())
                Mensagem(r.recusa->mensagem, MsgInformation);
            txtDinheiro->setFocus();
            return;
        }
        // Set before accept(), because FinalizaVenda asks for the document id as soon as the
        // dialog has closed.
        fIdDocumento = r.idDocumento;
        accept();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e),
                 MsgInformation);
    }
}

// Only the fields given installEventFilter(this) come through here. The dates and the amounts are
// both QAbstractSpinBox, so one cast covers them, and returning true keeps Enter from reaching the
// dialog.
bool TdfmFechamentoPDV::eventFilter(QObject *o, QEvent *e)
{
    // Enter walks the amounts and the cheque's data, as Tab does; the save is a button of its own.
    if (e->type() == QEvent::KeyPress && Enter(static_cast<QKeyEvent *>(e)) &&
        (qobject_cast<QAbstractSpinBox *>(o) || qobject_cast<QLineEdit *>(o)))
    {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ==== point of sale =============================================================================================

TdfmPDV3::TdfmPDV3(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmPDV3"));
    setWindowTitle(QStringLiteral("..:: | Ponto De Venda | ::.."));
    setAttribute(Qt::WA_DeleteOnClose);
    // The dialogs run through these two callables instead of exec() at the place of use. A
    // replacement has to return a QDialog result, since the callers compare it with Accepted.
    exibePesquisa = [](TdfmPDVPesquisaProduto &d) { return d.exec(); };
    exibeFechamento = [](TdfmFechamentoPDV &d) { return d.exec(); };

    // The order of the steps counts: ligaSinais connects controls that the earlier steps create,
    // and Limpa writes into them and, through mostraItens, into the grids. The event filter goes
    // on after the controls exist, because it compares receivers with them.
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(montaTopo());
    txtProduto = new QLineEdit(this);
    txtProduto->setFont(Fonte(txtProduto, 20));
    raiz->addWidget(txtProduto);
    auto *corpo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    montaGradeItens();
    esquerda->addWidget(grdItens, 1);
    montaCancelamento();
    esquerda->addWidget(panelCancelaItem, 1);
    corpo->addLayout(esquerda, 3);
    corpo->addWidget(montaCampos());
    raiz->addLayout(corpo, 1);
    raiz->addLayout(montaLegenda());
    ligaSinais();
    // The window's keys come before its controls' own, whichever of them has the focus.
    qApp->installEventFilter(this);

    // Read once for the life of the window; LocalizaProduto passes it on with each look-up.
    fBalanca = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_UTILIZA_IMPRESSAO_BALANCA, 0);
    Limpa();
    txtCodigo->setFocus();
}

// The labels stay blank until Limpa fills them.
QHBoxLayout *TdfmPDV3::montaTopo()
{
    auto *topo = new QHBoxLayout;
    lbEmpresa = new QLabel(this);
    lbVendedor = new QLabel(this);
    lbCliente = new QLabel(this);
    for (QLabel *l : {lbEmpresa, lbVendedor, lbCliente})
    {
        l->setFont(Fonte(l, 12));
        topo->addWidget(l, 1);
    }
    return topo;
}

// The grid takes no focus, so a click on a line does not pull the keyboard away from the code
// field. The product's name, column 2, takes the spare width in place of the last column.
void TdfmPDV3::montaGradeItens()
{
    grdItens = Grade({QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Produto"),
                      QStringLiteral("Quantidade"), QStringLiteral("Unitário"), QStringLiteral("Total")},
                     this);
    grdItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdItens->horizontalHeader()->setStretchLastSection(false);
    grdItens->setFocusPolicy(Qt::NoFocus);
}

// The item cancel panel: the items, and the login and password of who allows it.
void TdfmPDV3::montaCancelamento()
{
    panelCancelaItem = new QGroupBox(QStringLiteral("CANCELAMENTO DE ITEM"), this);
    auto *pc = new QVBoxLayout(panelCancelaItem);
    grdCancela =
        Grade({QStringLiteral("Código"), QStringLiteral("Qtd"), QStringLiteral("Descrição")}, panelCancelaItem);
    pc->addWidget(grdCancela, 1);
    auto *credenciais = new QHBoxLayout;
    credenciais->addWidget(new QLabel(QStringLiteral("Usúario:"), panelCancelaItem));
    txtUsuarioCancelamento = new QLineEdit(panelCancelaItem);
    btnUsuarioCancelamento = new QToolButton(panelCancelaItem);
    btnUsuarioCancelamento->setText(QStringLiteral("..."));
    btnUsuarioCancelamento->setFocusPolicy(Qt::NoFocus);
    credenciais->addWidget(txtUsuarioCancelamento, 1);
    credenciais->addWidget(btnUsuarioCancelamento);
    credenciais->addWidget(new QLabel(QStringLiteral("Senha:"), panelCancelaItem));
    txtSenha = new QLineEdit(panelCancelaItem);
    txtSenha->setEchoMode(QLineEdit::Password);
    credenciais->addWidget(txtSenha, 1);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), panelCancelaItem);
    btnFecharCancelamento = new QPushButton(QStringLiteral("&Fechar (ESC)"), panelCancelaItem);
    credenciais->addWidget(btnCancelar);
    credenciais->addWidget(btnFecharCancelamento);
    pc->addLayout(credenciais);
    // Hidden until F5 opens it; the fields inside then take no part in the Tab order.
    panelCancelaItem->hide();
}

// Code, quantity, prices, total and notices, in a column of fixed width.
QWidget *TdfmPDV3::montaCampos()
{
    auto *direita = new QFormLayout;
    direita->setLabelAlignment(Qt::AlignLeft);
    direita->setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto campo = [&](const QString &rotulo, int pontos) {
        auto *e = new QLineEdit(this);
        e->setFont(Fonte(e, pontos));
        e->setAlignment(Qt::AlignRight);
        direita->addRow(rotulo, e);
        return e;
    };
    txtCodigo = campo(QStringLiteral("Código"), 18);
    txtQuantidade = campo(QStringLiteral("Quantidade"), 18);
    txtPrecoUnitario = campo(QStringLiteral("Preço Unitário"), 18);
    // Names and labels cross here: txtSubTotal, under "Preço Total", holds the total of the line
    // last added, while txtTotal, under "SubTotal", holds the total of the whole sale.
    txtSubTotal = campo(QStringLiteral("Preço Total"), 18);
    txtTotal = campo(QStringLiteral("SubTotal"), 26);
    txtAvisos = campo(QStringLiteral("Avisos"), 10);
    txtAvisos->setAlignment(Qt::AlignLeft);
    txtAvisos->setReadOnly(true);
    txtAvisos->setFocusPolicy(Qt::NoFocus);
    // The pattern also accepts an empty text, so Enter in an empty field still emits
    // returnPressed. One validator serves both fields and belongs to the window.
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    txtCodigo->setValidator(digitos);
    txtQuantidade->setValidator(digitos);
    // Price and totals are shown, never typed: the focus never stops in them.
    for (QLineEdit *e : {txtPrecoUnitario, txtSubTotal, txtTotal})
    {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // The fields form a block inside a column of its own, between two spacers that start with no
    // height. FormResize needs the column, the block and both spacers later to centre the block,
    // which is why they are members.
    blocoCampos = new QWidget(this);
    blocoCampos->setLayout(direita);
    colunaCampos = new QWidget(this);
    auto *v = new QVBoxLayout(colunaCampos);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    espacoAcima = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    espacoAbaixo = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    v->addItem(espacoAcima);
    v->addWidget(blocoCampos);
    v->addItem(espacoAbaixo);
    v->addStretch();
    colunaCampos->setFixedWidth(360);
    return colunaCampos;
}

QGridLayout *TdfmPDV3::montaLegenda()
{
    auto *legenda = new QGridLayout;
    const char *teclas[] = {"(F1) Alterar Quantidade", "(ESC) Sair da Tela",    "(F7) Pesquisar Descrição",
                            "(F3) Consulta Preços",    "(F12) Finalizar Venda", "(F4) Selecionar Pessoa",
                            "(F5) Cancelar Item",      "(F6) Cancela Venda"};
    // Four labels to a row: index 6, the one for F5, falls in row 6 / 4 = 1 and column 6 % 4 = 2.
    // These are texts only; what a key does is decided in FormKeyDown.
    for (int i = 0; i < int(std::size(teclas)); ++i)
        legenda->addWidget(new QLabel(QString::fromUtf8(teclas[i]), this), i / 4, i % 4);
    return legenda;
}

void TdfmPDV3::ligaSinais()
{
    // Digits only in the code and the quantity: their validators drop any other character.
    connect(txtCodigo, &QLineEdit::returnPressed, this, &TdfmPDV3::txtCodigoKeyPress);
    connect(txtQuantidade, &QLineEdit::returnPressed, this, &TdfmPDV3::txtQuantidadeKeyPress);
    connect(txtProduto, &QLineEdit::returnPressed, this, &TdfmPDV3::txtProdutoKeyPress);
    connect(txtPrecoUnitario, &QLineEdit::returnPressed, this, &TdfmPDV3::txtPrecoUnitarioKeyPress);
    connect(txtSubTotal, &QLineEdit::returnPressed, this, &TdfmPDV3::txtSubTotalKeyPress);
    connect(txtTotal, &QLineEdit::returnPressed, this, &TdfmPDV3::txtSubTotalKeyPress);
    connect(btnCancelar, &QPushButton::clicked, this, &TdfmPDV3::btnCancelarClick);
    connect(btnFecharCancelamento, &QPushButton::clicked, this, &TdfmPDV3::btnFecharCancelamentoClick);
    connect(btnUsuarioCancelamento, &QToolButton::clicked, this, &TdfmPDV3::txtUsuarioCancelamentoButtonClick);
    connect(txtUsuarioCancelamento, &QLineEdit::returnPressed, this, &TdfmPDV3::txtUsuarioCancelamentoKeyPress);
    connect(txtSenha, &QLineEdit::returnPressed, this, &TdfmPDV3::txtSenhaKeyPress);
}

// Enter in the code field is what adds an item. The id 0 says that no product was chosen
// beforehand, so the typed code has to identify it. The code stays in the field, selected, and the
// next typing replaces it.
void TdfmPDV3::txtCodigoKeyPress()
{
    AdicionaProduto(0);
    txtCodigo->setFocus();
    txtCodigo->selectAll();
}

// The quantity is given before the code: 3 and Enter, then a code and Enter, add one line of 3
// units, after which the quantity is back at 1.
void TdfmPDV3::txtQuantidadeKeyPress()
{
    txtCodigo->setFocus();
}

// Moving on takes the focus out of the field, and the FocusOut caught in eventFilter is what
// starts the look-up in txtProdutoExit.
void TdfmPDV3::txtProdutoKeyPress()
{
    focusNextChild();
}

// Called for Enter in grdCancela, not in grdItens: once the line is chosen, the user who allows
// the cancel comes next.
void TdfmPDV3::grdItensDBTableView1KeyPress()
{
    txtUsuarioCancelamento->setFocus();
}

// Enter in the password only moves to the button; the cancel itself takes a further action there.
void TdfmPDV3::txtSenhaKeyPress()
{
    btnCancelar->setFocus();
}

// The field's focus policy keeps out Tab and the mouse, but setFocus() from code would still reach
// it. eventFilter then calls this, which sends the focus on to the code.
void TdfmPDV3::txtPrecoUnitarioEnter()
{
    txtCodigo->setFocus();
}

void TdfmPDV3::txtPrecoUnitarioKeyPress()
{
    focusNextChild();
}

void TdfmPDV3::txtSubTotalEnter()
{
    txtCodigo->setFocus();
}

void TdfmPDV3::txtSubTotalKeyPress()
{
    focusNextChild();
}

// Shares the free height of the column between the spacers above and below the fields: a column of
// 800 around a block of 600 leaves 200, so 100 each. A block taller than the column gives zero and
// not a negative height.
void TdfmPDV3::FormResize()
{
    const int livre = std::max(0, colunaCampos->height() - blocoCampos->sizeHint().height());
    // Shrinkable, so that the window can still be made smaller than the column it had.
    espacoAcima->changeSize(0, livre / 2, QSizePolicy::Minimum, QSizePolicy::Preferred);
    espacoAbaixo->changeSize(0, livre / 2, QSizePolicy::Minimum, QSizePolicy::Preferred);
    // A layout does not notice changeSize on a spacer it already holds; without this call it would
    // go on using the old heights.
    colunaCampos->layout()->invalidate();
}

void TdfmPDV3::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

// Covers a window destroyed without having been closed. After FormClose the second removal has no
// effect.
TdfmPDV3::~TdfmPDV3()
{
    qApp->removeEventFilter(this);
}

// Prepares a new sale, at construction and after each stored one. InicioPDV is asked again each
// time, so the company and the seller are those of the sale about to start. If it fails, the error
// goes on to the caller with a prefix, after the sale and the fields have already been cleared.
void TdfmPDV3::Limpa()
{
    venda.Limpa();
    mostraItens();
    txtProduto->clear();
    txtCodigo->clear();
    txtAvisos->clear();
    txtQuantidade->setText(QStringLiteral("1"));
    for (QLineEdit *e : {txtPrecoUnitario, txtSubTotal, txtTotal})
        e->setText(QStringLiteral("0,00"));
    try
    {
        fInicio = InicioPDV();
    }
    catch (const std::exception &e)
    {
        throw std::runtime_error("Mensagem de erro: " + std::string(e.what()));
    }
    lbEmpresa->setText(fInicio.empresa);
    lbVendedor->setText(fInicio.vendedor);
    lbCliente->setText(QStringLiteral("CONSUMIDOR"));
}

// Redraws from `venda`, so a caller changes the sale first and calls this afterwards. Rows follow
// the order of Itens(), which makes a row's index the item's index; btnCancelarClick depends on
// that.
void TdfmPDV3::mostraItens()
{
    const QVector<TItemPDV> &itens = venda.Itens();
    grdItens->setRowCount(int(itens.size()));
    for (int i = 0; i < itens.size(); ++i)
    {
        const TItemPDV &t = itens[i];
        grdItens->setItem(i, 0, Celula(QString::number(i + 1), true));
        grdItens->setItem(i, 1, Celula(t.codigo));
        grdItens->setItem(i, 2, Celula(t.descricao));
        grdItens->setItem(i, 3, Celula(Numero(t.quantidade, 3), true));
        // Four decimals keep fractions of a cent visible in a unit price, such as 0.0125.
        grdItens->setItem(i, 4, Celula(QString::fromStdString(t.preco.toText(4, ',', '.')), true));
        grdItens->setItem(i, 5, Celula(FormataValor(t.total()), true));
    }
    if (!itens.isEmpty())
        grdItens->scrollToBottom();
    txtTotal->setText(FormataValor(venda.Total()));
    if (panelCancelaItem->isVisible())
    {
        grdCancela->setRowCount(int(itens.size()));
        for (int i = 0; i < itens.size(); ++i)
        {
            grdCancela->setItem(i, 0, Celula(QString::number(itens[i].id_produto)));
            grdCancela->setItem(i, 1, Celula(Numero(itens[i].quantidade, 3), true));
            grdCancela->setItem(i, 2, Celula(itens[i].descricao));
        }
    }
}

// Takes the id of a product chosen in the search, or 0 to go by the text of the code field. A
// product not found is reported and leaves the sale and the typed quantity as they were. An empty
// or zero quantity counts as 1, and so does a number too large for an int, because toInt() then
// gives 0.
void TdfmPDV3::AdicionaProduto(int idProduto)
{
    const std::optional<TProdutoPDV> p =
        ProdutoPDV(fInicio.idEmpresa, fInicio.idVendedor, idProduto, txtCodigo->text().trimmed());
    if (!p)
    {
        Mensagem(QStringLiteral("Produto não encontrado."), MsgInformation);
        return;
    }
    // A whole quantity of at least one.
    const double quantidade = qMax(1, txtQuantidade->text().trimmed().toInt());
    TItemPDV item;
    item.id_produto = p->id;
    item.codigo = p->codigo;
    item.descricao = p->descricao;
    item.quantidade = quantidade;
    item.preco = p->preco;
    item.id_lista = p->idLista;
    item.id_lote = p->idLote;
    txtProduto->setText(p->descricao);
    txtPrecoUnitario->setText(FormataValor(p->preco));
    txtSubTotal->setText(FormataValor(item.total()));
    venda.Adiciona(item);
    mostraItens();
    // Back to 1, so that the next code does not inherit this quantity.
    txtQuantidade->setText(QStringLiteral("1"));
}

// Tells the caller whether to go on to the quantity. One active match is accepted, and one
// inactive match is reported with the text selected for retyping. Several matches open the search
// dialog, whose acceptance is then the answer, and no match returns false without a message. Empty
// lot and place texts convert to 0.
bool TdfmPDV3::LocalizaProduto(const QString &produto, const QString &lote, const QString &local)
{
    QVector<TLocalizadoPDV> linhas;
    try
    {
        linhas = LocalizaProdutoPDV(produto, fInicio.idEmpresa, fBalanca, lote.toInt(), local.toInt());
    }
    catch (const std::exception &e)
    {
        throw std::runtime_error("Mensagem de erro: " + std::string(e.what()));
    }
    if (linhas.size() == 1)
    {
        if (!linhas[0].ativo)
        {
            Mensagem(QStringLiteral("Atenção...Produto Desativado! Consulte cadastro de produto."), MsgInformation);
            txtProduto->selectAll();
            txtProduto->setFocus();
            return false;
        }
        txtQuantidade->setFocus();
        return true;
    }
    if (linhas.size() > 1)
        return PesquisarProduto();
    return false;
}

// Reports only whether the dialog was accepted. F7, which adds the chosen product to the sale,
// runs the dialog itself so that it can read idProduto().
bool TdfmPDV3::PesquisarProduto()
{
    TdfmPDVPesquisaProduto d(this, txtProduto->text().trimmed());
    return exibePesquisa(d) == QDialog::Accepted;
}

// Runs when the field loses the focus; an empty field is passed over, so crossing it with Tab
// starts no look-up.
void TdfmPDV3::txtProdutoExit()
{
    const QString t = txtProduto->text().trimmed();
    if (!t.isEmpty() && LocalizaProduto(t, QString(), QString()))
    {
        txtQuantidade->setFocus();
        txtQuantidade->selectAll();
    }
}

// A sale without items opens the closing too and is refused there, on saving. A dialog left
// through Voltar clears nothing, so the operator can go on adding items.
void TdfmPDV3::FinalizaVenda()
{
    TdfmFechamentoPDV f(this, venda, fInicio);
    if (exibeFechamento(f) == QDialog::Accepted && f.idDocumento() > 0)
    {
        // The sale is saved: the till starts the next one.
        Limpa();
        txtCodigo->setFocus();
    }
}

// ---- item cancel ------------------------------------------------------------------------------------------------

void TdfmPDV3::txtUsuarioCancelamentoKeyPress()
{
    // Enter expects the user's numeric id and swaps it for the login: typing 7 looks up the user
    // with id 7 and puts that login in the field. Text that is not a number and an id without a
    // login end in the same message, with the field left as typed.
    bool ok = false;
    const int id = txtUsuarioCancelamento->text().trimmed().toInt(&ok);
    const QString login =
        ok ? fRetornaValor(QStringLiteral("usuario"), QStringLiteral("usr_login"), QStringLiteral("id = :id"),
                           QString(), DM->unConn, {{QStringLiteral("id"), id}})
           : QString();
    if (login.isEmpty())
    {
        Mensagem(QStringLiteral("Usuário não encontrado."), MsgInformation);
        return;
    }
    idUsuarioCancelamento = id;
    // btnCancelarClick passes on the text of this field, so from here on it carries the login and
    // not the number typed.
    txtUsuarioCancelamento->setText(login);
    txtSenha->setFocus();
}

// Dismissing the look-up also clears the user, so an earlier choice does not stay behind for the
// next cancel.
void TdfmPDV3::txtUsuarioCancelamentoButtonClick()
{
    TdfmPesquisar p(this);
    p.Pesquisar_Usuario();
    if (p.result() == QDialog::Accepted && !p.CodigoSelecionado.isEmpty())
    {
        idUsuarioCancelamento = p.CodigoSelecionado.toInt();
        txtUsuarioCancelamento->setText(fRetornaValor(QStringLiteral("usuario"), QStringLiteral("usr_login"),
                                                      QStringLiteral("id = :id"), QString(), DM->unConn,
                                                      {{QStringLiteral("id"), idUsuarioCancelamento}}));
    }
    else
    {
        idUsuarioCancelamento = 0;
        txtUsuarioCancelamento->clear();
    }
}

// The current row is the item's index in the sale, or -1 when no row is chosen, and CancelaItem
// judges it together with the user and the password. A returned text is a refusal and leaves the
// grids alone; no text means success, and they are redrawn. The panel stays open with the user and
// password filled in, so another item can follow.
void TdfmPDV3::btnCancelarClick()
{
    const int linha = grdCancela->currentRow();
    if (const std::optional<QString> recusa =
            venda.CancelaItem(linha, txtUsuarioCancelamento->text().trimmed(), txtSenha->text()))
    {
        Mensagem(*recusa, MsgInformation);
        return;
    }
    mostraItens();
}

// The user and the password are wiped along with the panel, so they have to be entered again after
// the next F5.
void TdfmPDV3::btnFecharCancelamentoClick()
{
    panelCancelaItem->hide();
    txtUsuarioCancelamento->clear();
    idUsuarioCancelamento = 0;
    txtSenha->clear();
    txtCodigo->setFocus();
}

// ---- keys -------------------------------------------------------------------------------------------------------

bool TdfmPDV3::FormKeyDown(int tecla)
{
    // True says that the key was dealt with and eventFilter must stop it; false lets it go on to
    // the control that has the focus.
    switch (tecla)
    {
    case Qt::Key_Escape:
        // Esc backs out one step at a time: the cancel panel closes first, and the window only
        // when that panel is hidden.
        if (panelCancelaItem->isVisible())
            btnFecharCancelamentoClick();
        else
            FechaJanela(this);
        return true;
    case Qt::Key_F1:
        txtQuantidade->setFocus();
        txtQuantidade->selectAll();
        return true;
    // The result of the search is not used, so F3 leaves the sale unchanged whichever way the
    // dialog ends.
    case Qt::Key_F3: PesquisarProduto(); return true;
    case Qt::Key_F5:
        // Without the permission the panel stays as it is, but the key is still consumed.
        if (PermissaoConcedida(PERM_PDV_VENDA_CANCELA_PRODUTO, 0))
        {
            // The panel has to be shown before mostraItens, which fills the cancel grid only while
            // the panel is visible. The first row can be made current only after that.
            panelCancelaItem->show();
            mostraItens();
            grdCancela->setFocus();
            if (grdCancela->rowCount() > 0)
                grdCancela->setCurrentCell(0, 0);
        }
        return true;
    case Qt::Key_F7:
    {
        TdfmPDVPesquisaProduto d(this, txtProduto->text().trimmed());
        // An accepted dialog and a product id above 0 are both required, because 0 would make
        // AdicionaProduto fall back on the code field.
        if (exibePesquisa(d) == QDialog::Accepted && d.idProduto() > 0)
            AdicionaProduto(d.idProduto());
        return true;
    }
    // F11 finishes the sale as well, though the key legend names F12 alone.
    case Qt::Key_F11:
    case Qt::Key_F12: FinalizaVenda(); return true;
    default: return false;
    }
}

// Sits on the application object, so it sees the events of the program's other windows too and has
// to pick out its own before acting.
bool TdfmPDV3::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
    {
        auto *w = qobject_cast<QWidget *>(o);
        // The cast drops receivers that are not widgets, such as the window object that Qt hands a
        // key to first. The other tests leave out the search and closing dialogs, which are
        // windows of their own; without them F12 pressed in the closing dialog would open a second
        // one, and Esc would act on the till.
        if (w && (w == this || isAncestorOf(w)) && w->window() == window())
        {
            auto *k = static_cast<QKeyEvent *>(e);
            if (o == grdCancela && Enter(k))
            {
                grdItensDBTableView1KeyPress();
                return true;
            }
            if (FormKeyDown(k->key()))
                return true;
        }
    }
    else if (e->type() == QEvent::FocusIn && o == txtPrecoUnitario)
        txtPrecoUnitarioEnter();
    else if (e->type() == QEvent::FocusIn && (o == txtSubTotal || o == txtTotal))
        txtSubTotalEnter();
    else if (e->type() == QEvent::FocusOut && o == txtProduto)
    {
        // Leaving for another control, not for a dialog or another window.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        // Without this test, opening the search while the field holds a text would start the
        // look-up of txtProdutoExit at the same moment.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            txtProdutoExit();
    }
    // Focus events still go on to their control after the calls above; only the keys handled here
    // are stopped.
    return QWidget::eventFilter(o, e);
}

// The filter comes off only once the close has been accepted; after a refused one the window still
// needs its keys.
void TdfmPDV3::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        FormClose();
}

// The deletion asked for by WA_DeleteOnClose comes later, from the event loop. With the filter
// removed here, the closed window reacts to no key in the meantime.
void TdfmPDV3::FormClose()
{
    qApp->removeEventFilter(this);
}

// The search dialog finds the open till through JanelaAberta under this same name, so the two
// strings have to stay equal.
void RegistraJanelaPDV()
{
    RegistraJanela(QStringLiteral("TdfmPDV3"), [](QWidget *parent) { return new TdfmPDV3(parent); });
}
