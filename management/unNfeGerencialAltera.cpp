// unNfeGerencialAltera: the editor window, its bindings, the header and party pages, the status lock and closing.
#include "management/unNfeGerencialAltera.h"

#include "core/data/DatasetModel.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "core/unPrincipal.h"
#include "core/uMensagem.h"
#include "core/uJanelas.h"
#include "core/uRotinas.h"
#include "issuing/unDmNFE.h"
#include "management/uGerenciaNfe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The one open editor window. A QPointer turns null by itself when the window is destroyed, so
// Abre can test it without a reset on closing.
QPointer<TdfmNfeGerencialAltera> dfmNfeGerencialAltera;

namespace
{
// Installs a form layout on `pagina` and returns it for the field builders below, such as texto,
// numero and lista, which append a row to the layout they are handed.
QFormLayout *Formulario(QWidget *pagina)
{
    auto *f = new QFormLayout(pagina);
    // Fields take the full width whatever the platform style; some styles would otherwise keep
    // them at their size hint.
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return f;
}

// A page that scrolls when the window is smaller than its fields.
QWidget *PaginaRolante(QTabWidget *abas, const QString &titulo, QWidget **conteudo)
{
    // The scroll area becomes the tab's page, while the caller lays its fields on `*conteudo`, the
    // widget inside it.
    auto *rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    *conteudo = new QWidget;
    rolagem->setWidget(*conteudo);
    abas->addTab(rolagem, titulo);
    return rolagem;
}

// A number as its control shows it, from the column's exact digits (a unit value with all ten decimals); what is no
// number shows as its double did.
QString NumeroExibido(TDBQuery *q, const QString &campo, const QVariant &v, int casas)
{
    // The result has a decimal comma and no thousands separator, a form valorDoControle can read
    // back: 1234.5 with `casas` 2 shows as 1234,50.
    QString t;
    try
    {
        t = QString::fromStdString(q->fieldByName(campo).asDecimal().toText(casas));
    }
    catch (const EDatabaseError &)
    {
        t = QString::number(v.toDouble(), 'f', casas);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The row holds `valor` already: an exact value is compared with the column's exact digits, any other by its text.
bool MesmoValor(TDBQuery *q, const QString &campo, const QVariant &atual, const QVariant &valor)
{
    // Comparing by value matters for numbers: a typed 1,50 and a stored 1.5 are the same number
    // but not the same text, and a text comparison would put the row in edit without a change.
    const bool moeda = valor.metaType() == QMetaType::fromType<Currency>();
    if (!moeda && valor.metaType() != QMetaType::fromType<TDecimal>())
        return atual.toString() == valor.toString();
    try
    {
        const TDecimal novo = moeda ? TDecimal(valor.value<Currency>()) : valor.value<TDecimal>();
        return q->fieldByName(campo).asDecimal() == novo;
    }
    catch (const EDatabaseError &)
    {
        // A column that cannot be read as an exact number counts as different, so poe goes on and
        // writes the new value.
        return false;
    }
}
} // namespace

// ---- opening ---------------------------------------------------------------------------------------------------

TdfmNfeGerencialAltera *TdfmNfeGerencialAltera::Abre(QWidget *parent, qint64 idNfe)
{
    // One editor at a time: a window already open comes to the front with the document it holds,
    // and `idNfe` is not used.
    if (TdfmNfeGerencialAltera *aberta = dfmNfeGerencialAltera.data())
    {
        // Inside the MDI area the window sits in a QMdiSubWindow. The frame is what must be
        // restored and raised; raising the inner widget would not bring it forward.
        QWidget *moldura = qobject_cast<QMdiSubWindow *>(aberta->parentWidget()) ? aberta->parentWidget() : aberta;
        moldura->showNormal();
        moldura->raise();
        moldura->activateWindow();
        return aberta;
    }
    auto *w = new TdfmNfeGerencialAltera(idNfe, nullptr);
    // Closing destroys the window, which empties dfmNfeGerencialAltera and lets the next call
    // build a new editor.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Hosted in the main window's MDI area, the editor ignores `parent`, which counts in the other
    // branch alone.
    if (dfmPrincipal && dfmPrincipal->mdi)
    {
        QMdiSubWindow *sub = HospedaJanela(dfmPrincipal->mdi, w);
        // The whole free area of the frame: the pages hold more than a 1366 x 768 screen shows and scroll within
        // it, the buttons stay in sight.
        sub->resize(dfmPrincipal->mdi->viewport()->size());
        sub->move(0, 0);
        sub->show();
    }
    else
    {
        // Without Qt::Window the editor would become a plain child drawn inside `parent`. It comes
        // before show, because changing the parent hides a widget.
        if (parent)
            w->setParent(parent, Qt::Window);
        w->show();
    }
    return w;
}

void RegistraEditorNfe()
{
    // Fills the opener that AbreEditorNfe returns, so callers can open this editor without
    // including its class.
    AbreEditorNfe() = [](QWidget *parent, qint64 idNfe) { TdfmNfeGerencialAltera::Abre(parent, idNfe); };
}

// The order of the steps is fixed: connection and transaction, the data module on top of them, the
// pages, whose fields bind to the module's queries, the module's signals, which touch page
// controls, and last the opening, which fills what was bound.
TdfmNfeGerencialAltera::TdfmNfeGerencialAltera(qint64 idNfe, QWidget *parent) : QWidget(parent), fIdNfe(idNfe)
{
    setObjectName(QStringLiteral("dfmNfeGerencialAltera"));
    setWindowTitle(QStringLiteral("..::| NF-e Gerencial |::.."));
    dfmNfeGerencialAltera = this;

    // The editor's own connection and its one transaction.
    fConexao = std::make_unique<TDBConnection>(QStringLiteral("unConnNfeGerencial"));
    // The settings are those of the program's main connection, but the connection is a separate
    // one, so what is pending here can be dropped as a whole without touching the main one.
    fConexao->assignConnectionValues(*DM->unConn);
    fConexao->connect();
    fTransacao.emplace(*fConexao);
    fDm = std::make_unique<TdmNfeGerencial>(fConexao.get());

    auto *raiz = new QVBoxLayout(this);
    lblSomenteLeitura = new QLabel;
    lblSomenteLeitura->setObjectName(QStringLiteral("lblSomenteLeitura"));
    lblSomenteLeitura->setWordWrap(true);
    lblSomenteLeitura->setStyleSheet(QStringLiteral("QLabel { background: #fff3cd; color: #664d03; padding: 4px; }"));
    lblSomenteLeitura->hide();
    raiz->addWidget(lblSomenteLeitura);
    montaPaginas(raiz);
    montaRodape(raiz);
    ligaModulo();

    // The first tabs are chosen before the page signal is connected, so that paginaMudou, which
    // reads the queries, does not run ahead of abreTudo.
    for (QTabWidget *abas : findChildren<QTabWidget *>())
        abas->setCurrentIndex(0);
    connect(pcPrincipal, &QTabWidget::currentChanged, this, [this](int i) { passo([this, i] { paginaMudou(i); }); });

    abreTudo();
    // Needed although the combo's signal calls this rule too: a null value leaves the combo at -1,
    // no change is signalled, and the panel, visible by default, would stay on screen.
    regraContingencia();
}

void TdfmNfeGerencialAltera::montaPaginas(QVBoxLayout *raiz)
{
    pcPrincipal = new QTabWidget;
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    // The item and tax pages are taller than a 1366 x 768 screen leaves: they scroll, the buttons stay in sight.
    auto *rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(pcPrincipal);
    raiz->addWidget(rolagem, 1);

    auto *dadosNfe = new QWidget;
    // The tab titles are also keys: paginaMudou recognises a page by its text. A title changed
    // here must change there as well, or that page loses the work done on entering it.
    pcPrincipal->addTab(dadosNfe, QStringLiteral("Dados NFe"));
    criaDadosNfe(dadosNfe);
    // One pointer serves the scrolling pages in turn: PaginaRolante sets it to the new page's
    // inner widget just before the fields are created on it.
    QWidget *conteudo = nullptr;
    PaginaRolante(pcPrincipal, QStringLiteral("Emitente"), &conteudo);
    criaEmitente(conteudo);
    PaginaRolante(pcPrincipal, QStringLiteral("Destinatário/Remetente"), &conteudo);
    criaDestinatario(conteudo);
    auto *produtos = new QWidget;
    pcPrincipal->addTab(produtos, QStringLiteral("Produtos e Serviços"));
    criaProdutos(produtos);
    auto *totais = new QWidget;
    pcPrincipal->addTab(totais, QStringLiteral("Totais"));
    criaTotais(totais);
    auto *transporte = new QWidget;
    pcPrincipal->addTab(transporte, QStringLiteral("Transporte"));
    criaTransporte(transporte);
    auto *cobranca = new QWidget;
    pcPrincipal->addTab(cobranca, QStringLiteral("Cobrança"));
    criaCobranca(cobranca);
    auto *inf = new QWidget;
    pcPrincipal->addTab(inf, QStringLiteral("Informações Adicionais"));
    criaInfAdicionais(inf);
}

void TdfmNfeGerencialAltera::montaRodape(QVBoxLayout *raiz)
{
    pnlRodape = new QWidget;
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    raiz->addWidget(pnlRodape);
    auto *rodape = new QHBoxLayout(pnlRodape);
    btnFechar = botao(rodape, QStringLiteral("&Fechar (ESC)"), QStringLiteral("btnFechar"));
    // botao has put the button among the controls the status lock disables; closing must stay
    // possible for a read-only document.
    fTravaveis.removeAll(btnFechar);
    btnSalvar = botao(rodape, QStringLiteral("&Salvar (F4)"), QStringLiteral("btnSalvar"));
    rodape->addStretch();
    // Placed by hand whenever the panel is resized (eventFilter), outside the row's layout.
    btnSalvarFechar = botao(rodape, QStringLiteral("Salvar e Fechar"), QStringLiteral("btnSalvarFechar"));
    // botao needs a layout to add to, so the button enters the row and is taken out again. Left
    // in, the layout would undo the geometry that eventFilter gives it.
    rodape->removeWidget(btnSalvarFechar);
    btnSalvarFechar->setParent(pnlRodape);
    pnlRodape->setMinimumWidth(btnFechar->sizeHint().width() + btnSalvar->sizeHint().width() +
                               btnSalvarFechar->sizeHint().width() * 2);
    pnlRodape->installEventFilter(this);
    btnSalvar->installEventFilter(this);
    connect(btnFechar, &QPushButton::clicked, this, &TdfmNfeGerencialAltera::btnFecharClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmNfeGerencialAltera::btnSalvarClick);
    connect(btnSalvarFechar, &QPushButton::clicked, this, &TdfmNfeGerencialAltera::btnSalvarFecharClick);

    // A key combination with no button in this footer; liberaChaves says what it opens.
    auto *chaves = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), this);
    connect(chaves, &QShortcut::activated, this, &TdfmNfeGerencialAltera::liberaChaves);
}

// What the data module shows in the window.
void TdfmNfeGerencialAltera::ligaModulo()
{
    // The five flags come in a fixed order: authorisation sent, authorisation answered,
    // cancellation, correction letter, invalidation of numbers. All are bool, so two of them
    // swapped would still compile and show the wrong panels.
    connect(fDm.get(), &TdmNfeGerencial::qrNfeAfterOpen, this,
            [this](bool env, bool ret, bool can, bool car, bool inu) {
                pAutorizacaoEnvio->setVisible(env);
                pAutorizacaoRetorno->setVisible(ret);
                pCancelamento->setVisible(can);
                pCartaCorrecao->setVisible(car);
                pInutilizacao->setVisible(inu);
            });
    // The lock follows the status of the document's row, so it is worked out again whenever that
    // row changes. lblID has no binding and is filled here too.
    connect(fDm.get(), &TdmNfeGerencial::qrNfeAfterScroll, this, [this](qint64 id) {
        pInativaCampos(false);
        lblID->setText(QString::number(id));
    });
    // findText gives -1 for a text the list does not have, which leaves the combo without a
    // choice.
    connect(fDm.get(), &TdmNfeGerencial::qrEmitenteAfterScroll, this,
            [this](const QString &regime) { cmbRegimeICMS->setCurrentIndex(cmbRegimeICMS->findText(regime)); });
    connect(fDm.get(), &TdmNfeGerencial::qrDadosAfterScroll, this, [this](const QString &ncm) { edNCM->setText(ncm); });
    // Four taxes handled alike, each signal beside the combo it fills. The table holds the address
    // of the member pointer, and the handler reads the combo through it when the signal comes.
    const std::pair<void (TdmNfeGerencial::*)(const QString &), QComboBox **> tipos[] = {
        {&TdmNfeGerencial::qrPISAfterOpen, &cmbTipoCalculoPIS},
        {&TdmNfeGerencial::qrPISSTAfterOpen, &cmbTipoCalculoPISST},
        {&TdmNfeGerencial::qrCOFINSAfterOpen, &cmbTipoCalculoCOFINS},
        {&TdmNfeGerencial::qrCOFINSSTAfterOpen, &cmbTipoCalculoCOFINSST}};
    for (const auto &t : tipos)
        connect(fDm.get(), t.first, this, [combo = t.second](const QString &tipo) {
            // Showing the stored kind is not a choice by the user, so the combo's own change
            // signal is held back while the index is set.
            const QSignalBlocker b(*combo);
            (*combo)->setCurrentIndex((*combo)->findText(tipo));
        });
    connect(fDm.get(), &TdmNfeGerencial::qrNotasReferenciadasAfterScroll, this,
            &TdfmNfeGerencialAltera::tipoReferencia);
}

TdfmNfeGerencialAltera::~TdfmNfeGerencialAltera()
{
    // Whatever was not saved goes with the transaction.
    fDm.reset();
    // Ended after the module, whose queries run on this connection, and while the connection is
    // still there.
    fTransacao.reset();
    if (fConexao && fConexao->connected())
    {
        // An exception leaving a destructor would end the program, so a failing disconnect is
        // absorbed here.
        try
        {
            fConexao->disconnect();
        }
        catch (const EDatabaseError &)
        {
            // The connection is gone; nothing of it was committed.
        }
    }
}

// Loads the document in stages. While fCarregando is on, the queries open and signal without
// filling controls; next the lookup lists get their entries; then the bound queries fill their
// controls. Filled earlier, the combos would stay blank, as a combo can select only a code its
// list already contains.
void TdfmNfeGerencialAltera::abreTudo()
{
    fCarregando = true;
    TdmNfeGerencial &d = *fDm;
    d.AbreNfe(fIdNfe);
    for (TDBQuery *q : {d.qrNFEIDE,
                        d.qrPagamentoCombo,
                        d.qrNfe_pag,
                        d.qrPIS,
                        d.qrPISST,
                        d.qrDados,
                        d.qrNfeDet,
                        d.qrIPIDevolvido,
                        d.qrCFOP,
                        d.qrMunicipio,
                        d.qrEstado,
                        d.qrPais,
                        d.qrIPI,
                        d.qrIPICombo,
                        d.qrICMS,
                        d.qrICMSCombo,
                        d.qrCSOSNCombo,
                        d.qrDestinatario,
                        d.qrRetirada,
                        d.qrEntrega,
                        d.qrNotasReferenciadas,
                        d.qrUnidadeMedida,
                        d.qrNCMCOMBO,
                        d.qrCESTCOMBO,
                        d.qrNfe_transp,
                        d.qrNfe_Transporta,
                        d.qrNfe_transp_reboque,
                        d.qrNfe_transp_rettransp,
                        d.qrNfe_transp_veictransp,
                        d.qrNfe_transp_vol,
                        d.qrNfe_transp_vol_lacres,
                        d.qrEmitente,
                        d.qrDadosProduto,
                        d.qrProdutos,
                        d.qrCOFINS,
                        d.qrCOFINSST,
                        d.qrPISCombo,
                        d.qrCOFINSCombo,
                        d.qrNfe_nfe_det_prod_icmsufdest,
                        d.qrImpostoICMS,
                        d.qrRetencaoImposto,
                        d.qrInformacaoAdicional,
                        d.qrCobranca,
                        d.qrCobrancaDuplicata})
        q->open();
    preencheListasConsulta();
    fCarregando = false;
    // Runs with the flag off again, because carrega returns at once while it is on.
    for (TDBQuery *q : fLigadas)
        carrega(q);
    // The lock comes last, when the row that carries the status is loaded.
    pInativaCampos(false);
}

// ---- bindings --------------------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::liga(QWidget *w, TDBQuery *q, const QString &campo, TTipoLiga tipo, int casas)
{
    // Binds a control to a column. Towards the control, the query's signals reload it through
    // carrega; towards the row, the control's change signal leads to escreve. A QLabel matches
    // none of the casts below and is therefore display only.
    fLigas.append({q, campo, w, tipo, casas});
    // The handler keeps the position and not a reference: fLigas grows with further fields and may
    // move its elements in memory.
    const int i = fLigas.size() - 1;
    // A query's signals are connected with its first field, and carrega then serves all its
    // fields. Connected once per field, one change would reload the whole set as many times as
    // there are fields.
    if (!fLigadas.contains(q))
    {
        fLigadas.insert(q);
        for (auto sinal : {&TDBQuery::afterOpen, &TDBQuery::afterScroll, &TDBQuery::afterClose, &TDBQuery::dataChanged,
                           &TDBQuery::afterPost})
            connect(q, sinal, this, [this, q] { carrega(q); });
    }
    // QComboBox and QPlainTextEdit also signal changes made by the program, so without this test
    // filling a control would write its value back and could put the row in edit. QLineEdit's
    // textEdited comes from the user alone.
    auto escreveLiga = [this, i] {
        if (!fCarregando)
            escreve(fLigas[i]);
    };
    if (auto *e = qobject_cast<QLineEdit *>(w))
        connect(e, &QLineEdit::textEdited, this, escreveLiga);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        connect(c, &QComboBox::currentIndexChanged, this, escreveLiga);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        connect(m, &QPlainTextEdit::textChanged, this, escreveLiga);
}

void TdfmNfeGerencialAltera::carrega(TDBQuery *q)
{
    // Besides stopping nested loads, this keeps a control untouched while its own text is being
    // written: escreve raises the flag, and the query's dataChanged ends here.
    if (fCarregando)
        return;
    fCarregando = true;
    for (const TLiga &l : fLigas)
        if (l.q == q)
            carregaLiga(l);
    fCarregando = false;
}

void TdfmNfeGerencialAltera::carregaLiga(const TLiga &l)
{
    // A closed or empty query gives a null value, which clears the control.
    const QVariant v = l.q->active() && !l.q->isEmpty() ? l.q->value(l.campo) : QVariant();
    QString t;
    switch (l.tipo)
    {
    // A null number stays blank and is not shown as 0.
    case tlNumero:
        if (!v.isNull())
            t = NumeroExibido(l.q, l.campo, v, l.casas);
        break;
    case tlData: t = v.toDate().toString(QStringLiteral("dd/MM/yyyy")); break;
    case tlHora: t = v.toTime().toString(QStringLiteral("hh:mm:ss")); break;
    case tlDataHora: t = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); break;
    default: t = v.toString();
    }
    if (auto *e = qobject_cast<QLineEdit *>(l.w))
    {
        // setText moves the cursor to the end and drops the undo history, so an equal text is left
        // alone.
        if (e->text() != t)
            e->setText(t);
    }
    else if (auto *c = qobject_cast<QComboBox *>(l.w))
    {
        // -1 means no entry chosen. It stays for a null and for a code the list does not have. If
        // two entries carried the same code the last would win, as the loop runs to the end.
        int indice = -1;
        for (int i = 0; i < c->count() && !v.isNull(); ++i)
            if (c->itemData(i).toString() == t)
                indice = i;
        c->setCurrentIndex(indice);
    }
    else if (auto *m = qobject_cast<QPlainTextEdit *>(l.w))
    {
        if (m->toPlainText() != t)
            m->setPlainText(t);
    }
    else if (auto *r = qobject_cast<QLabel *>(l.w))
    {
        r->setText(t);
    }
}

// Reads a control in the type of its binding. For a number three outcomes are told apart: the
// value, a null for an empty field, and a variant of type QString for text that is no number,
// which escreve takes as unfinished typing.
QVariant TdfmNfeGerencialAltera::valorDoControle(const TLiga &l) const
{
    if (auto *c = qobject_cast<QComboBox *>(l.w))
    {
        const QVariant v = c->currentData();
        // An option with an empty code stands for no value and becomes null, just like a combo
        // with nothing chosen.
        return v.toString().isEmpty() ? QVariant() : v;
    }
    if (auto *m = qobject_cast<QPlainTextEdit *>(l.w))
        return m->toPlainText();
    // The cast holds because liga connects combos, memos and line edits alone to escreve, and the
    // first two have been dealt with above.
    const QString t = qobject_cast<QLineEdit *>(l.w)->text().trimmed();
    if (t.isEmpty())
        return QVariant();
    switch (l.tipo)
    {
    case tlNumero:
    {
        // Exact to the ten decimals of the unit values; the server rounds to the column's own once.
        const std::optional<TDecimal> d = TDecimal::tryFromText(
            QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
        // Points are dropped as thousands separators and the comma becomes the decimal point:
        // 1.234,56 is read as 1234.56, and 1.5 as 15.
        return d ? QVariant::fromValue(*d) : QVariant(QMetaType::fromType<QString>()); // an invalid marker
    }
    case tlData: return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    case tlHora:
    {
        // Seconds may be left out: 14:30 fails the first format, matches the second and gives
        // 14:30:00.
        QTime h = QTime::fromString(t, QStringLiteral("hh:mm:ss"));
        if (!h.isValid())
            h = QTime::fromString(t, QStringLiteral("hh:mm"));
        return h;
    }
    case tlDataHora: return QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default: return t;
    }
}

// Carries the user's change from the control to the query's current row. The row is put in edit
// where needed but not posted here.
void TdfmNfeGerencialAltera::escreve(const TLiga &l)
{
    if (!l.q->active())
        return;
    if (fSemAutoEdicao.contains(l.q) && !l.q->modified())
    {
        // Rows of these groups change only through their buttons: the control shows the row again.
        fCarregando = true;
        // The flag is on because refilling a combo or a memo signals a change, which would lead
        // straight back into this method.
        carregaLiga(l);
        fCarregando = false;
        return;
    }
    const QVariant v = valorDoControle(l);
    // A number not yet readable (a sign, a lone separator) waits for the rest of the typing.
    if (l.tipo == tlNumero && v.metaType().id() == QMetaType::QString)
        return;
    // With the flag on, the query's dataChanged does not refill the control being typed in. After
    // the user types 1,5 a refill with two places would turn the text into 1,50 and throw the
    // cursor to the end.
    fCarregando = true;
    try
    {
        poe(l.q, l.campo, v);
    }
    catch (...)
    {
        // Left on, the flag would make later loads and writes in this window return without doing
        // anything.
        fCarregando = false;
        throw;
    }
    fCarregando = false;
}

void TdfmNfeGerencialAltera::editaOuInsere(TDBQuery *q)
{
    // A row with changes under way is kept as it is. Otherwise an empty query gets a first row,
    // and one with rows has its current row opened for editing.
    if (q->modified())
        return;
    if (q->isEmpty())
        q->append();
    else
        q->edit();
}

void TdfmNfeGerencialAltera::poe(TDBQuery *q, const QString &campo, const QVariant &valor)
{
    // Writes one column, skipping a value the row holds already, so that retyping it does not mark
    // the document as changed. An empty query takes no such shortcut: there even a null starts a
    // row.
    const QVariant atual = q->isEmpty() ? QVariant() : q->value(campo);
    // The null states are compared first: two nulls are equal, a null and a value differ, and
    // MesmoValor is asked about two real values only.
    if (!q->isEmpty() && atual.isNull() == valor.isNull() && (valor.isNull() || MesmoValor(q, campo, atual, valor)))
        return;
    editaOuInsere(q);
    q->setValue(campo, valor);
}

Currency TdfmNfeGerencialAltera::moeda(TDBQuery *q, const QString &campo)
{
    // A closed or empty query and a column it does not have give a default Currency instead of an
    // exception, so a calculation can read amounts without testing first.
    if (!q->active() || q->isEmpty() || q->fieldIndex(campo) < 0)
        return Currency();
    return q->fieldByName(campo).asCurrency();
}

void TdfmNfeGerencialAltera::limpa(TDBQuery *q, const QString &campo)
{
    // The isEmpty test matters: poe would append a row to an empty query merely to hold a null.
    if (q->active() && !q->isEmpty() && !q->value(campo).isNull())
        poe(q, campo, QVariant());
}

QLineEdit *TdfmNfeGerencialAltera::texto(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo,
                                         const QString &nome)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    f->addRow(rotulo, e);
    liga(e, q, campo, tlTexto);
    // Listed for the status lock: pInativaCampos enables or disables what is in fTravaveis.
    fTravaveis << e;
    return e;
}

QLineEdit *TdfmNfeGerencialAltera::numero(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo,
                                          const QString &nome, int casas)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignRight);
    f->addRow(rotulo, e);
    liga(e, q, campo, tlNumero, casas);
    // Files the control under the query's object name, a point and the column, so that it can be
    // found again by the field it edits.
    fCampos.insert(q->objectName() + QLatin1Char('.') + campo, e);
    return e;
}

QLineEdit *TdfmNfeGerencialAltera::dataHora(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo,
                                            const QString &nome, TTipoLiga tipo)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    e->setPlaceholderText(tipo == tlHora ? QStringLiteral("hh:mm:ss") : QStringLiteral("dd/mm/aaaa"));
    f->addRow(rotulo, e);
    liga(e, q, campo, tipo);
    return e;
}

QComboBox *TdfmNfeGerencialAltera::lista(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo,
                                         const QString &nome, std::span<const TOpcaoNfe> opcoes)
{
    auto *c = new QComboBox;
    c->setObjectName(nome);
    for (const TOpcaoNfe &o : opcoes)
        c->addItem(QString::fromUtf8(o.texto), QString::fromUtf8(o.codigo));
    // Adding the first entry to an empty combo selects it; this takes the choice back. It is done
    // before the binding, so nothing is written to the row.
    c->setCurrentIndex(-1);
    // A null `f` leaves placing the combo to the caller, and a null `q` leaves it unbound, as with
    // cmbTipoDocumento.
    if (f)
        f->addRow(rotulo, c);
    if (q)
        liga(c, q, campo, tlLista);
    fTravaveis << c;
    return c;
}

QComboBox *TdfmNfeGerencialAltera::listaConsulta(QFormLayout *f, const QString &rotulo, TDBQuery *q,
                                                 const QString &campo, const QString &nome, TDBQuery *consulta,
                                                 const QString &codigo, const QString &textoCampo)
{
    // Created without entries and without a binding: the entries come from `consulta` once it is
    // open, by way of preencheListasConsulta.
    QComboBox *c = lista(f, rotulo, nullptr, QString(), nome, {});
    // Kept as the combo, its lookup query, then the code column and the text column. The code
    // becomes the item data that is stored, the text is what the user sees; exchanging the two
    // would store the text.
    fListasConsulta.append({c, {consulta, {codigo, textoCampo}}});
    if (q)
        liga(c, q, campo, tlLista);
    return c;
}

void TdfmNfeGerencialAltera::preencheListasConsulta()
{
    // The former state is put back at the end, and not simply false, because abreTudo calls this
    // in the middle of its own loading.
    const bool carregando = fCarregando;
    fCarregando = true;
    for (const auto &l : fListasConsulta)
    {
        QComboBox *c = l.first;
        TDBQuery *q = l.second.first;
        // Cleared before the test, so that a closed lookup query leaves an empty list and not the
        // former entries.
        c->clear();
        if (!q->active())
            continue;
        for (int r = 0; r < q->recordCount(); ++r)
            c->addItem(q->value(r, q->fieldIndex(l.second.second.second)).toString(),
                       q->value(r, q->fieldIndex(l.second.second.first)).toString());
        // The combos end with no choice, so their bound queries must be loaded again afterwards,
        // as abreTudo does through carrega.
        c->setCurrentIndex(-1);
    }
    fCarregando = carregando;
}

QPlainTextEdit *TdfmNfeGerencialAltera::memo(QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo,
                                             const QString &nome)
{
    auto *m = new QPlainTextEdit;
    m->setObjectName(nome);
    f->addRow(rotulo, m);
    liga(m, q, campo, tlMemo);
    fTravaveis << m;
    return m;
}

QLabel *TdfmNfeGerencialAltera::rotulo(QFormLayout *f, const QString &texto, TDBQuery *q, const QString &campo,
                                       const QString &nome)
{
    auto *r = new QLabel;
    r->setObjectName(nome);
    f->addRow(texto, r);
    liga(r, q, campo, tlRotulo);
    return r;
}

QPushButton *TdfmNfeGerencialAltera::botao(QLayout *l, const QString &texto, const QString &nome, const QString &dica)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    l->addWidget(b);
    // Buttons follow the status lock too. One that must work on a read-only document has to be
    // taken out of fTravaveis again, as montaRodape does with btnFechar.
    fTravaveis << b;
    return b;
}

// A city field: a read-only name with a search button beside it. The row may hold a code, a name
// or both, and an empty column name leaves that one out. `uf` is the combo whose text is handed to
// the search as the state; it may be null.
QLineEdit *TdfmNfeGerencialAltera::cidade(QFormLayout *f, const QString &rotulo, TDBQuery *q,
                                          const QString &campoCodigo, const QString &campoNome, const QString &nome,
                                          QComboBox *uf)
{
    auto *linha = new QWidget;
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    auto *b = new QToolButton;
    b->setObjectName(nome + QStringLiteral("Pesquisa"));
    b->setText(QStringLiteral("..."));
    h->addWidget(e, 1);
    h->addWidget(b);
    f->addRow(rotulo, linha);
    // With a code column the name shown comes from the row's cid_nome; without one, from the name
    // column itself.
    liga(e, q, campoCodigo.isEmpty() ? campoNome : QStringLiteral("cid_nome"), tlTexto);
    connect(b, &QToolButton::clicked, this, [this, e, q, campoCodigo, campoNome, uf] {
        QString codigo, nomeCidade;
        // The text and not the data: the document's UF list stores an id and the parties' lists
        // store the abbreviation, but both display uf_sigla.
        const QString sigla = uf ? uf->currentText() : QString();
        if (!PesquisaEscolhe([&sigla](TdfmPesquisar &p) { p.Pesquisar_Municipio(sigla); }, codigo, nomeCidade, this))
        {
            e->clear();
            return;
        }
        e->setProperty("Tag", codigo.toInt());
        if (!campoCodigo.isEmpty())
            poe(q, campoCodigo, codigo.toInt());
        if (!campoNome.isEmpty())
            poe(q, campoNome, nomeCidade);
        // Set last and by hand: the writes above may refill this field from cid_nome, a column the
        // pick does not write when it writes a code.
        e->setText(nomeCidade);
    });
    return e;
}

// ---- pages of the header and the parties -----------------------------------------------------------------------

void TdfmNfeGerencialAltera::criaDadosNfe(QWidget *pagina)
{
    auto *v = new QVBoxLayout(pagina);
    pcDadosNfe = new QTabWidget;
    pcDadosNfe->setObjectName(QStringLiteral("pcDadosNfe"));
    v->addWidget(pcDadosNfe);
    QWidget *nfe = nullptr;
    PaginaRolante(pcDadosNfe, QStringLiteral("NFe"), &nfe);
    auto *h = new QHBoxLayout(nfe);
    auto *esquerda = new QWidget;
    auto *direita = new QWidget;
    h->addWidget(esquerda, 1);
    h->addWidget(direita, 1);
    criaIdentificacao(esquerda);
    criaNumeracao(direita);

    // The argument is the kind of reference, 0 to 2, in the order of the tabs; the handler below
    // relies on that order.
    pcDadosNfe->addTab(criaReferencias(0), QStringLiteral("Notas e Conhecimentos Fiscais Referenciados"));
    pcDadosNfe->addTab(criaReferencias(1), QStringLiteral("Notas Fiscais Referenciados de Produtor"));
    pcDadosNfe->addTab(criaReferencias(2), QStringLiteral("Cupons Fiscais Vinculados à NF-e"));
    connect(pcDadosNfe, &QTabWidget::currentChanged, this, [this](int i) {
        // Tab 0 is the NFe page, so the kind is the tab's index less one: tab 2, the producer
        // notes, calls mostraReferencia(1).
        if (i > 0)
            passo([this, i] { mostraReferencia(i - 1); });
    });
}

// Dates, environment, kinds and purpose of the document, its nature, place and the contingency panel.
void TdfmNfeGerencialAltera::criaIdentificacao(QWidget *esquerda)
{
    TdmNfeGerencial &d = *fDm;
    QFormLayout *f = Formulario(esquerda);
    dataHora(f, QStringLiteral("Data Emissão:"), d.qrNFEIDE, QStringLiteral("demi"), QStringLiteral("edDemi"), tlData);
    dataHora(f, QStringLiteral("DH Saída:"), d.qrNFEIDE, QStringLiteral("dsaient"), QStringLiteral("edDSaiEnt"),
             tlData);
    edHSaida = dataHora(f, QString(), d.qrNFEIDE, QStringLiteral("hsaient"), QStringLiteral("edHSaiEnt"), tlHora);
    // The exit time is shown but cannot be typed until liberaChaves lifts this.
    edHSaida->setReadOnly(true);
    texto(f, QStringLiteral("Versão:"), d.qrNfe, QStringLiteral("versao"), QStringLiteral("edVersao"));
    lista(f, QStringLiteral("Tipo Ambiente :"), d.qrNFEIDE, QStringLiteral("tpamb"), QStringLiteral("cmbTpAmb"),
          kOpcoesTpAmb);
    lista(f, QStringLiteral("Tipo Documento:"), d.qrNFEIDE, QStringLiteral("tpnf"), QStringLiteral("cmbTpNF"),
          kOpcoesTpNF);
    lista(f, QStringLiteral("Forma Pagamento:"), d.qrNFEIDE, QStringLiteral("indpag"), QStringLiteral("cmbIndPag"),
          kOpcoesIndPag);
    // Kept in a member because regraContingencia reads its index. The order of kOpcoesTpEmis
    // therefore counts: its first option is the one that hides the contingency panel.
    cmbTpEmis = lista(f, QStringLiteral("Forma Emissão:"), d.qrNFEIDE, QStringLiteral("tpemis"),
                      QStringLiteral("cmbTpEmis"), kOpcoesTpEmis);
    lista(f, QStringLiteral("Finalidade Emissão:"), d.qrNFEIDE, QStringLiteral("finnfe"), QStringLiteral("cmbFinNFe"),
          kOpcoesFinNFe);
    lista(f, QStringLiteral("Tipo Impressão:"), d.qrNFEIDE, QStringLiteral("tpimp"), QStringLiteral("cmbTpImp"),
          kOpcoesTpImp);
    lista(f, QStringLiteral("Consumidor Final:"), d.qrNFEIDE, QStringLiteral("indfinal"), QStringLiteral("cmbIndFinal"),
          kOpcoesIndFinal);
    QComboBox *destino = lista(f, QStringLiteral("Destino Operação:"), d.qrNFEIDE, QStringLiteral("iddest"),
                               QStringLiteral("cmbIdDest"), kOpcoesIdDest);
    // The NF-e layout allows 60 characters for natOp, and the field stops the typing there.
    texto(f, QStringLiteral("Natureza Operação:"), d.qrNFEIDE, QStringLiteral("natop"), QStringLiteral("edNatOp"))
        ->setMaxLength(60);
    lista(f, QStringLiteral("Tipo Atendimento:"), d.qrNFEIDE, QStringLiteral("indpres"), QStringLiteral("cmbIndPres"),
          kOpcoesIndPres);
    // Here the state's id is stored in cuf, unlike the parties' lists, which store the
    // abbreviation.
    QComboBox *uf = listaConsulta(f, QStringLiteral("UF:"), d.qrNFEIDE, QStringLiteral("cuf"), QStringLiteral("cmbCUF"),
                                  d.qrEstado, QStringLiteral("id"), QStringLiteral("uf_sigla"));
    // With an empty name column a pick writes the city's code alone.
    cidade(f, QStringLiteral("Municipio Ocorrência:"), d.qrNFEIDE, QStringLiteral("cmunfg"), QString(),
           QStringLiteral("edMunicipioFG"), uf);
    connect(cmbTpEmis, &QComboBox::currentIndexChanged, this, &TdfmNfeGerencialAltera::regraContingencia);
    connect(destino, &QComboBox::currentIndexChanged, this, &TdfmNfeGerencialAltera::regraContingencia);

    pnlContingencia = new QWidget;
    pnlContingencia->setObjectName(QStringLiteral("pnlContingencia"));
    QFormLayout *fc = Formulario(pnlContingencia);
    dataHora(fc, QStringLiteral("Data e Hora Contigência:"), d.qrNFEIDE, QStringLiteral("dhcont"),
             QStringLiteral("edDhCont"), tlDataHora);
    texto(fc, QStringLiteral("Justificativa Contigência:"), d.qrNFEIDE, QStringLiteral("xjust"),
          QStringLiteral("edXJust"));
    // The panel is a single row of the form, so hiding it takes both its fields and their captions
    // away together.
    f->addRow(pnlContingencia);
}

// Key, id, series and numbers, then the authority's last answers.
void TdfmNfeGerencialAltera::criaNumeracao(QWidget *direita)
{
    TdmNfeGerencial &d = *fDm;
    QFormLayout *g = Formulario(direita);
    edChave = texto(g, QStringLiteral("ID Chave:"), d.qrNfe, QStringLiteral("id_chave"), QStringLiteral("edChave"));
    // Shown, not typed, like the CNF below; liberaChaves opens both.
    edChave->setReadOnly(true);
    // Has no binding: the qrNfeAfterScroll handler in ligaModulo fills it.
    lblID = new QLabel;
    lblID->setObjectName(QStringLiteral("lblID"));
    g->addRow(QStringLiteral("Id:"), lblID);
    // Series and number are whole numbers, hence 0 places. pInativaCampos enables these two only
    // while the document has no id.
    edSerie = numero(g, QStringLiteral("Série:"), d.qrNFEIDE, QStringLiteral("serie"), QStringLiteral("edSerie"), 0);
    edNumero = numero(g, QStringLiteral("Número:"), d.qrNFEIDE, QStringLiteral("nnf"), QStringLiteral("edNumero"), 0);
    edCNF = numero(g, QStringLiteral("CNF:"), d.qrNFEIDE, QStringLiteral("cnf"), QStringLiteral("edCNF"), 0);
    edCNF->setReadOnly(true);

    // The second text of a pair is a column of qrNfe, bound by name. The compiler does not check
    // it, so it must match the query's column exactly.
    pAutorizacaoEnvio = painelRetorno(
        g, QStringLiteral("pAutorizacaoEnvio"), QStringLiteral("Envio da Autorização"),
        {{"Data/Hora:", "nfe_aut_env_dhrecbto"}, {"Status:", "nfe_aut_env_cstat"}, {"Motivo:", "nfe_aut_env_xmotivo"}});
    pAutorizacaoRetorno =
        painelRetorno(g, QStringLiteral("pAutorizacaoRetorno"), QStringLiteral("Retorno da Autorização"),
                      {{"Data/Hora:", "nfe_aut_proc_dhrecbto"},
                       {"Status:", "nfe_aut_proc_cstat"},
                       {"Motivo:", "nfe_aut_proc_xmotivo"}});
    pCancelamento = painelRetorno(g, QStringLiteral("pCancelamento"), QStringLiteral("Cancelamento"),
                                  {{"Data/Hora:", "nfe_can_proc_dhrecbto"},
                                   {"Status:", "nfe_can_proc_cstat"},
                                   {"Motivo:", "nfe_can_proc_xmotivo"},
                                   {"Justificativa:", "nfe_can_xjust"}});
    pCartaCorrecao = painelRetorno(g, QStringLiteral("pCartaCorrecao"), QStringLiteral("Carta de Correção"),
                                   {{"Data/Hora:", "nfe_car_proc_dhregevento"},
                                    {"Status:", "nfe_car_proc_cstat"},
                                    {"Motivo:", "nfe_car_proc_xmotivo"},
                                    {"Correção:", "nfe_car_xcorrecao"}});
    pInutilizacao = painelRetorno(g, QStringLiteral("pInutilizacao"), QStringLiteral("Inutilização"),
                                  {{"Data/Hora:", "nfe_inu_proc_dhrecbto"},
                                   {"Status:", "nfe_inu_proc_cstat"},
                                   {"Motivo:", "nfe_inu_proc_xmotivo"}});
}

// A hidden panel of the authority's answer to one request: a caption per column of the document's row.
QGroupBox *TdfmNfeGerencialAltera::painelRetorno(QFormLayout *g, const QString &nome, const QString &titulo,
                                                 std::initializer_list<std::pair<const char *, const char *>> campos)
{
    // Captions are read as UTF-8 because they carry accents, column names as Latin-1. A label's
    // object name is lbl_ plus its column, for example lbl_nfe_aut_env_cstat.
    auto *gb = new QGroupBox(titulo);
    gb->setObjectName(nome);
    QFormLayout *fp = Formulario(gb);
    for (const auto &c : campos)
        rotulo(fp, QString::fromUtf8(c.first), fDm->qrNfe, QString::fromLatin1(c.second),
               QStringLiteral("lbl_") + QString::fromLatin1(c.second));
    g->addRow(gb);
    // Stays hidden until the module's qrNfeAfterOpen turns it on for the document.
    gb->setVisible(false);
    return gb;
}

void TdfmNfeGerencialAltera::criaEmitente(QWidget *pagina)
{
    TdmNfeGerencial &d = *fDm;
    QFormLayout *f = Formulario(pagina);
    // The blank caption places the CPF under the CNPJ/CPF caption of the row above.
    const std::pair<const char *, const char *> campos[] = {{"Razão Social:", "xnome"},
                                                            {"CNPJ/CPF:", "cnpj"},
                                                            {"", "cpf"},
                                                            {"Fantasia:", "xfant"},
                                                            {"Insc. Est. do Subst. Tributário", "iest"},
                                                            {"Inscrição Estadual:", "ie"},
                                                            {"Inscrição Municipal:", "im"},
                                                            {"CNAE:", "cnae"},
                                                            {"Número:", "nro"},
                                                            {"Logradouro:", "xlgr"},
                                                            {"CEP:", "cep"},
                                                            {"Complemento:", "xcpl"},
                                                            {"UF:", "uf"},
                                                            {"País:", "xpais"},
                                                            {"Município:", "cid_nome"}};
    QVector<QWidget *> controles;
    for (const auto &c : campos)
        controles << texto(f, QString::fromUtf8(c.first), d.qrEmitente, QString::fromLatin1(c.second),
                           QStringLiteral("edEmit_") + QString::fromLatin1(c.second));
    controles << lista(f, QStringLiteral("Regime Tributário:"), d.qrEmitente, QStringLiteral("crt"),
                       QStringLiteral("cmbEmitCRT"), kOpcoesCRT);
    // Nothing of the issuer is changed here.
    for (QWidget *w : controles)
    {
        // Taken out of the list first: pInativaCampos would otherwise enable the control again for
        // an editable document.
        fTravaveis.removeAll(w);
        w->setEnabled(false);
    }
}

// A pick-up or delivery place other than the parties' own: a box that shows and enables its group.
void TdfmNfeGerencialAltera::grupoLocal(QFormLayout *f, QCheckBox *&caixa, QGroupBox *&gb, const QString &titulo,
                                        TDBQuery *q, const QString &nome)
{
    // `caixa` and `gb` refer to members of the window. Both must be created before the handler at
    // the end is connected, because it copies the pointers as they are at that moment.
    caixa = new QCheckBox(titulo);
    caixa->setObjectName(QStringLiteral("chk") + nome);
    fTravaveis << caixa;
    f->addRow(caixa);
    gb = new QGroupBox;
    gb->setObjectName(QStringLiteral("gb") + nome);
    QFormLayout *fg = Formulario(gb);
    const std::pair<const char *, const char *> campos[] = {{"CNPJ:", "cnpj"},        {"CPF:", "cpf"},
                                                            {"Logradouro:", "xlgr"},  {"Número:", "nro"},
                                                            {"Complemento:", "xcpl"}, {"Bairro:", "xbairro"}};
    for (const auto &c : campos)
        texto(fg, QString::fromUtf8(c.first), q, QString::fromLatin1(c.second),
              QStringLiteral("ed") + nome + QLatin1Char('_') + QString::fromLatin1(c.second));
    // Code and text are the same column: the abbreviation is both what is shown and what is
    // stored.
    QComboBox *ufg = listaConsulta(fg, QStringLiteral("UF:"), q, QStringLiteral("uf"),
                                   QStringLiteral("cmb") + nome + QStringLiteral("UF"), fDm->qrEstado,
                                   QStringLiteral("uf_sigla"), QStringLiteral("uf_sigla"));
    // Both columns are named, so one pick writes the code and the name together.
    cidade(fg, QStringLiteral("Município:"), q, QStringLiteral("cmun"), QStringLiteral("xmun"),
           QStringLiteral("ed") + nome + QStringLiteral("Municipio"), ufg);
    f->addRow(gb);
    // Closed until the box is ticked, by the user or by paginaMudou when the place already has a
    // row.
    gb->setVisible(false);
    gb->setEnabled(false);
    connect(caixa, &QCheckBox::toggled, this, [this, caixa, gb, q](bool marcada) {
        // Goes through passo because ticking may append a row, and an error there must reach the
        // user as a message.
        passo([this, caixa, gb, q, marcada] { retiradaEntrega(caixa, gb, q, marcada); });
    });
}

void TdfmNfeGerencialAltera::criaDestinatario(QWidget *pagina)
{
    TdmNfeGerencial &d = *fDm;
    QFormLayout *f = Formulario(pagina);
    cmbTipoDocumento = lista(f, QStringLiteral("Documento:"), nullptr, QString(), QStringLiteral("cmbTipoDocumento"),
                             kOpcoesTipoDocumento);
    lblDocDest = new QLabel(QStringLiteral("  CNPJ: "));
    auto *docs = new QWidget;
    auto *hd = new QHBoxLayout(docs);
    hd->setContentsMargins(0, 0, 0, 0);
    // texto needs a form to add a row to, but these two fields share one row. The temporary layout
    // takes them first and `hd` then takes them over; a layout that is destroyed does not delete
    // its widgets.
    QFormLayout tmp;
    edCNPJDest = texto(&tmp, QString(), d.qrDestinatario, QStringLiteral("cnpj"), QStringLiteral("edDestCNPJ"));
    edCPFDest = texto(&tmp, QString(), d.qrDestinatario, QStringLiteral("cpf"), QStringLiteral("edDestCPF"));
    hd->addWidget(edCNPJDest);
    hd->addWidget(edCPFDest);
    f->addRow(lblDocDest, docs);
    // Index 1 is the CPF; both 0 and -1, nothing chosen, show the CNPJ field.
    connect(cmbTipoDocumento, &QComboBox::currentIndexChanged, this, [this](int i) { mostraTipoDocumento(i != 1); });
    // textEdited comes from typing alone, so loading a row into these fields does not switch the
    // kind shown.
    connect(edCNPJDest, &QLineEdit::textEdited, this, [this] { mostraTipoDocumento(true); });
    connect(edCPFDest, &QLineEdit::textEdited, this, [this] { mostraTipoDocumento(false); });

    auto *nome = new QWidget;
    auto *hn = new QHBoxLayout(nome);
    hn->setContentsMargins(0, 0, 0, 0);
    // Has no binding: paginaMudou fills it from xnome, and pesquisaDestinatario from the person
    // chosen.
    edNomeDestinatario = new QLineEdit;
    edNomeDestinatario->setObjectName(QStringLiteral("edNomeDestinatario"));
    edNomeDestinatario->setReadOnly(true);
    auto *pesquisa = new QToolButton;
    pesquisa->setObjectName(QStringLiteral("btnPesquisaDestinatario"));
    pesquisa->setText(QStringLiteral("..."));
    pesquisa->setToolTip(QStringLiteral("Clique no botão para localizar um destinatário..."));
    hn->addWidget(edNomeDestinatario, 1);
    hn->addWidget(pesquisa);
    f->addRow(QStringLiteral("Nome:"), nome);
    connect(pesquisa, &QToolButton::clicked, this, [this] { passo([this] { pesquisaDestinatario(); }); });

    texto(f, QStringLiteral("Inscrição Estadual:"), d.qrDestinatario, QStringLiteral("ie"), QStringLiteral("edDestIE"));
    lista(f, QStringLiteral("Tipo Contribuinte:"), d.qrDestinatario, QStringLiteral("indiedest"),
          QStringLiteral("cmbIndIEDest"), kOpcoesIndIEDest);
    const std::pair<const char *, const char *> campos[] = {
        {"Inscrição Municipal:", "im"}, {"E-mail:", "email"}, {"Fone:", "fone"},
        {"Inscrição Suframa:", "isuf"}, {"Número:", "nro"},   {"Logradouro:", "xlgr"},
        {"Bairro:", "xbairro"},         {"CEP:", "cep"},      {"Complemento:", "xcpl"}};
    for (const auto &c : campos)
        texto(f, QString::fromUtf8(c.first), d.qrDestinatario, QString::fromLatin1(c.second),
              QStringLiteral("edDest_") + QString::fromLatin1(c.second));
    QComboBox *uf =
        listaConsulta(f, QStringLiteral("UF:"), d.qrDestinatario, QStringLiteral("uf"), QStringLiteral("cmbDestUF"),
                      d.qrEstado, QStringLiteral("uf_sigla"), QStringLiteral("uf_sigla"));
    // The country is stored by its description, so the same column serves as code and text.
    cmbPaisDest = listaConsulta(f, QStringLiteral("País:"), d.qrDestinatario, QStringLiteral("xpais"),
                                QStringLiteral("cmbDestPais"), d.qrPais, QStringLiteral("pai_descricao"),
                                QStringLiteral("pai_descricao"));
    cidade(f, QStringLiteral("Município:"), d.qrDestinatario, QStringLiteral("cmun"), QStringLiteral("xmun"),
           QStringLiteral("edDestMunicipio"), uf);

    grupoLocal(f, chkRetirada, gbRetirada, QStringLiteral("Local de retirada diferente do emitente"), d.qrRetirada,
               QStringLiteral("Retirada"));
    grupoLocal(f, chkEntrega, gbEntrega, QStringLiteral("Local de entrega diferente do destinatário"), d.qrEntrega,
               QStringLiteral("Entrega"));
}

void TdfmNfeGerencialAltera::criaInfAdicionais(QWidget *pagina)
{
    QFormLayout *f = Formulario(pagina);
    memo(f, QStringLiteral("Informações complementares de interesse do contribuinte"), fDm->qrInformacaoAdicional,
         QStringLiteral("infcpl"), QStringLiteral("mmoInfCpl"));
    memo(f, QStringLiteral("Informações adicionais de interesse do fisco"), fDm->qrInformacaoAdicional,
         QStringLiteral("infadfisco"), QStringLiteral("mmoInfAdFisco"));
}

// ---- rules of the header -------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::regraContingencia()
{
    // Index 0, the first form of emission, and -1, none chosen, both hide the panel; the later
    // entries show it.
    pnlContingencia->setVisible(cmbTpEmis->currentIndex() > 0);
}

// Applies the status lock. The argument is not read: the decision comes from id_status in the
// document's row, taken as 0 when there is no row. It may be called again at any moment, since it
// works everything out anew.
void TdfmNfeGerencialAltera::pInativaCampos(bool)
{
    const TDBQuery *q = fDm->qrNfe;
    const int s = q->active() && !q->isEmpty() ? q->value(QStringLiteral("id_status")).toInt() : 0;
    fEditavel = StatusEditavelNfe(s);
    for (QWidget *w : fTravaveis)
        w->setEnabled(fEditavel);
    // Why nothing can be typed: the fields alone do not say it.
    lblSomenteLeitura->setVisible(!fEditavel);
    if (!fEditavel)
        lblSomenteLeitura->setText(QStringLiteral("Somente leitura: o documento fiscal está com o status %1. Só um "
                                                  "documento em edição ou rejeitado pode ser alterado.")
                                       .arg(DescricaoStatusNfe(*fConexao, s)));
    // The loop above has enabled the fields inside, but a disabled group keeps its children
    // disabled, so a place whose box is not ticked stays closed on an editable document.
    if (!chkRetirada->isChecked())
        gbRetirada->setEnabled(false);
    if (!chkEntrega->isChecked())
        gbEntrega->setEnabled(false);
    // Series and number can be typed only while the row has no id above 0; after that they are
    // fixed.
    const bool temId = q->active() && !q->isEmpty() && q->value(QStringLiteral("id")).toLongLong() > 0;
    edSerie->setEnabled(!temId);
    edNumero->setEnabled(!temId);
}

void TdfmNfeGerencialAltera::liberaChaves()
{
    // Lifts the read-only state, not the status lock: the lock is applied again below, and
    // edChave, being in fTravaveis, stays disabled when the status does not allow changes.
    for (QLineEdit *e : {edChave, edCNF, edHSaida})
        e->setReadOnly(false);
    pInativaCampos(false);
}

// The work done on entering a page, chosen by the tab's title: queries found closed are opened and
// controls without a binding are filled. The constructor connects it through passo, so an error is
// told to the user.
void TdfmNfeGerencialAltera::paginaMudou(int indice)
{
    TdmNfeGerencial &d = *fDm;
    if (!d.qrEmitente->active())
        d.qrEmitente->open();
    const QString aba = pcPrincipal->tabText(indice);
    if (aba == QStringLiteral("Destinatário/Remetente"))
    {
        edNomeDestinatario->setText(d.qrDestinatario->value(QStringLiteral("xnome")).toString());
        // An empty cnpj shows the CPF field, also when the row has neither number.
        mostraTipoDocumento(!d.qrDestinatario->value(QStringLiteral("cnpj")).toString().isEmpty());
        // Ticking the box fires grupoLocal's handler, which shows the group. The place has a row
        // here, so that handler appends none.
        if (!d.qrRetirada->isEmpty())
            chkRetirada->setChecked(true);
        if (!d.qrEntrega->isEmpty())
            chkEntrega->setChecked(true);
    }
    else if (aba == QStringLiteral("Emitente"))
    {
        if (d.qrEmitente->isEmpty())
            d.qrEmitente->append();
    }
    else if (aba == QStringLiteral("Produtos e Serviços"))
    {
        // Arriving at this page counts as entering its current inner tab, which signals no change
        // of its own.
        subPaginaProdutoMudou(pcProdutos->currentIndex());
    }
    else if (aba == QStringLiteral("Totais"))
    {
        for (TDBQuery *q : {d.qrImpostoICMS, d.qrRetencaoImposto})
            if (!q->active())
                q->open();
    }
    else if (aba == QStringLiteral("Informações Adicionais"))
    {
        if (!d.qrInformacaoAdicional->active())
            d.qrInformacaoAdicional->open();
    }
    else if (aba == QStringLiteral("Cobrança"))
    {
        for (TDBQuery *q : {d.qrCobranca, d.qrCobrancaDuplicata, d.qrNfe_pag})
            if (!q->active())
                q->open();
    }
}

void TdfmNfeGerencialAltera::mostraTipoDocumento(bool cnpj)
{
    {
        // Without the blocker, setting the index would call this method again through the combo's
        // signal. It ends with the inner block.
        const QSignalBlocker b(cmbTipoDocumento);
        cmbTipoDocumento->setCurrentIndex(cnpj ? 0 : 1);
    }
    // Display only: the column of the field that is hidden keeps its content.
    edCNPJDest->setVisible(cnpj);
    edCPFDest->setVisible(!cnpj);
    lblDocDest->setText(cnpj ? QStringLiteral("  CNPJ: ") : QStringLiteral("  CPF: "));
}

void TdfmNfeGerencialAltera::pesquisaDestinatario()
{
    QString codigo, nome;
    if (!PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Endereco(QString()); }, codigo, nome, this))
    {
        edNomeDestinatario->clear();
        return;
    }
    edNomeDestinatario->setText(nome);
    // The code chosen is used as the key of an address. A text that is no number converts to 0 and
    // ends the method with the recipient's row unchanged.
    const int endereco = codigo.toInt();
    if (endereco <= 0)
        return;
    TdmNfeGerencial &d = *fDm;
    TDBQuery *p = d.qrDestinatarioPESQUISA;
    // Closed before the parameter changes, so that the opening below reads with the new id.
    p->close();
    p->setParam(QStringLiteral("id"), endereco);
    p->open();
    if (p->isEmpty())
        return;
    TDBQuery *q = d.qrDestinatario;
    editaOuInsere(q);
    const QString cnpj = p->value(QStringLiteral("cnpj")).toString();
    // One identification at a time: the CNPJ has priority, and the other column is set to null so
    // that the former recipient's number does not stay beside the new one.
    if (!cnpj.isEmpty())
    {
        q->setValue(QStringLiteral("cnpj"), cnpj);
        q->setValue(QStringLiteral("cpf"), QVariant());
    }
    else
    {
        q->setValue(QStringLiteral("cpf"), p->value(QStringLiteral("cpf")));
        q->setValue(QStringLiteral("cnpj"), QVariant());
    }
    mostraTipoDocumento(!cnpj.isEmpty());
    // Target column first, source column second: xlgr receives endereco and nro receives numero. A
    // column with the same name on both sides must be listed too, as the loop copies nothing else.
    const std::pair<const char *, const char *> copia[] = {{"im", "im"},         {"ie", "ie"},
                                                           {"email", "email"},   {"xlgr", "endereco"},
                                                           {"nro", "numero"},    {"xcpl", "complemento"},
                                                           {"cep", "cep"},       {"cmun", "cod_cidade"},
                                                           {"xmun", "cid_nome"}, {"xnome", "nome"}};
    for (const auto &c : copia)
        q->setValue(QString::fromLatin1(c.first), p->value(QString::fromLatin1(c.second)));
    aplica(q);
}

void TdfmNfeGerencialAltera::retiradaEntrega(QCheckBox *, QGroupBox *grupo, TDBQuery *q, bool marcada)
{
    grupo->setVisible(marcada);
    // The status lock holds here as well: on a read-only document the group shows its row but
    // stays disabled.
    grupo->setEnabled(marcada && fEditavel);
    if (marcada)
    {
        // Starts a row at once when there is none, so that the group's fields have one to write
        // to; an existing row is left as it is.
        if (q->active() && q->isEmpty())
            q->append();
    }
    else if (q->active() && q->modified())
    {
        // Unticking drops the changes still under way in the row.
        q->cancel();
    }
}

// ---- keys and closing ------------------------------------------------------------------------------------------

bool TdfmNfeGerencialAltera::eventFilter(QObject *o, QEvent *e)
{
    // The panel's own resize comes before its layout moves "&Salvar (F4)": both are followed.
    if ((o == pnlRodape || o == btnSalvar) && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
    {
        // Centred by the button's own hint: in a panel 900 wide, a button of 120 starts at 390.
        // Height and vertical position are copied from btnSalvar. The button itself has no filter,
        // so moving it does not lead back here.
        const int largura = btnSalvarFechar->sizeHint().width();
        btnSalvarFechar->setGeometry((pnlRodape->width() - largura) / 2, btnSalvar->y(), largura, btnSalvar->height());
    }
    return QWidget::eventFilter(o, e);
}

void TdfmNfeGerencialAltera::keyPressEvent(QKeyEvent *e)
{
    // A key arrives here when the focused control has not used it: a memo, for one, keeps Enter
    // for a new line, while in a line edit Enter moves to the next control.
    switch (e->key())
    {
    case Qt::Key_Escape: btnFecharClick(); return;
    case Qt::Key_F4:
        // F4 respects the lock: with the button disabled nothing is saved, and the key is used up
        // either way.
        if (btnSalvar->isEnabled())
            btnSalvarClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void TdfmNfeGerencialAltera::passo(const std::function<void()> &acao)
{
    try
    {
        // The savepoint is released only once the action has returned; an exception skips the
        // release. It also ends in this method, because an exception must not pass from a slot
        // into Qt's event loop.
        TDBSavepoint ponto(*fConexao);
        acao();
        ponto.release();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
    }
}

bool TdfmNfeGerencialAltera::perguntaFechar()
{
    // Steps that applied at once wait in the transaction too: closing loses them as well.
    bool pendente = fAplicado;
    // Any open query with changes not yet applied is enough to ask; closed ones are not consulted.
    for (TDBQuery *q : fDm->consultas())
        pendente = pendente || (q->active() && q->updatesPending());
    if (!pendente)
        return true;
    // An answer other than yes keeps the window open.
    return Mensagem(QStringLiteral("Deseja fechar sem salvar alterações?"), QString(), MsgQuestion, lNao) == mrYes;
}

void TdfmNfeGerencialAltera::btnFecharClick()
{
    // The question about unsaved changes is left to closeEvent, so that it is not asked twice.
    FechaJanela(this);
}

void TdfmNfeGerencialAltera::closeEvent(QCloseEvent *e)
{
    // Once closing has been agreed, fFechando keeps a further close event from asking again. A
    // refusal ignores the event and leaves rows and transaction as they were.
    if (!fFechando && !perguntaFechar())
    {
        e->ignore();
        return;
    }
    fFechando = true;
    // Rows still being edited are cancelled while the transaction exists; it ends right after,
    // ahead of the destructor, whose own reset then finds nothing to do.
    for (TDBQuery *q : fDm->consultas())
        if (q->active() && q->modified())
            q->cancel();
    // Nothing unsaved survives the window.
    fTransacao.reset();
    e->accept();
}
