// uCadastro: the shared register window.
#include "core/uCadastro.h"
#include "core/catalogues/uPermissao.h"

#include "core/uJanelas.h"
#include "core/unDM.h"
#include "core/uRotinas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Builds and runs a register window with a search page and a data page over one dataset, qrDados,
// which the grid, the form and the buttons share. The field builders create a box and note it with
// its column in a list; registroParaEditores and editoresParaRegistro walk those lists to carry a
// row to the boxes and back. A search opens qrDados, whose scroll signal fills the boxes. Novo and
// Alterar put a row in edition, Salvar copies, checks and writes it, and Cancelar gives it up.
// stDados sets the controls from that state, so it has to run after every change of it.
QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    // Inside a dialog an auto-default button would be pressed by Enter, which here moves between
    // the boxes.
    b->setAutoDefault(false);
    // A click does not move the focus to the button, so the box being typed in does not finish its
    // editing by itself; btnSalvarClick takes the focus away for that reason.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Zero stands for an action that needs no permission, and nothing is asked then.
bool permitido(int permissao)
{
    return permissao == 0 || PermissaoConcedida(permissao, 0, true);
}

// The kinds whose punctuation is only for show. Their values are stripped by SemMarcas both when
// shown and when stored, so a new kind of this sort belongs here, and in mascara too if its layout
// is fixed.
bool mascarada(TdfmCadastro::TCaixa caixa)
{
    return caixa == TdfmCadastro::cxCPF || caixa == TdfmCadastro::cxCNPJ || caixa == TdfmCadastro::cxCEP ||
           caixa == TdfmCadastro::cxFone;
}

// Optional places (0, n) let a half-typed number leave the box, where its check says what is wrong.
QString mascara(TdfmCadastro::TCaixa caixa)
{
    switch (caixa)
    {
    // The part after the semicolon is the character shown in empty places. In the CNPJ mask the
    // leading > turns letters into capitals as they are typed.
    case TdfmCadastro::cxCPF: return QStringLiteral("000.000.000-00;_");
    // The alphanumeric CNPJ (Receita Federal, IN RFB 2.229/2024): upper-case letters or digits in the root and
    // the branch, two check digits.
    case TdfmCadastro::cxCNPJ: return QStringLiteral(">nn.nnn.nnn/nnnn-00;_");
    case TdfmCadastro::cxCEP: return QStringLiteral("00000-000;_");
    // A phone has no mask, because its length varies; mudaCaixa gives it a validator instead.
    default: return QString();
    }
}

// Formats by the number of digits: 33210000 becomes 3321-0000 and 6733210000 becomes (67)
// 3321-0000. Any other length comes back as it is, so an incomplete number is not lost.
QString formataFone(const QString &digitos)
{
    switch (digitos.size())
    {
    case 8: return digitos.left(4) + QLatin1Char('-') + digitos.mid(4);
    case 9: return digitos.left(5) + QLatin1Char('-') + digitos.mid(5);
    case 10: return QStringLiteral("(%1) %2-%3").arg(digitos.left(2), digitos.mid(2, 4), digitos.mid(6));
    case 11: return QStringLiteral("(%1) %2-%3").arg(digitos.left(2), digitos.mid(2, 5), digitos.mid(7));
    default: return digitos;
    }
}

// A box with a mask gets the bare characters and the mask adds the marks, so a value stored with
// or without punctuation looks the same. A phone has no mask and is formatted here.
void mostraNaCaixa(QLineEdit *e, TdfmCadastro::TCaixa caixa, const QString &valor)
{
    if (caixa == TdfmCadastro::cxFone)
        e->setText(formataFone(TdfmCadastro::SemMarcas(valor)));
    else if (mascarada(caixa))
        e->setText(TdfmCadastro::SemMarcas(valor));
    else
        e->setText(valor);
}
} // namespace

TdfmCadastro::TdfmCadastro(const TConfiguracao &cfg, QWidget *parent) : QWidget(parent), fCfg(cfg)
{
    setWindowTitle(QStringLiteral("..::| ") + cfg.titulo + QStringLiteral(" |:.."));
    // Without a data module the query simply has no connection, and the window can still be built.
    qrDados = new TDBQuery(DM ? DM->unConn : nullptr, this);
    qrDados->setUpdatingTable(cfg.tabela);
    qrDados->setKeyFields(QStringLiteral("id"));
    // The model reads the same query as the form, so the grid and the boxes share one current row.
    modelo = new TDatasetModel(qrDados, this);

    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(cfg.titulo, this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    layout->addWidget(titulo);

    pcCadastro = new QTabWidget(this);
    pcCadastro->setObjectName(QStringLiteral("pcCadastro"));
    tsPesquisa = new QWidget;
    tsDados = new QWidget;
    pcCadastro->addTab(tsPesquisa, QStringLiteral("&Pesquisa"));
    pcCadastro->addTab(tsDados, QStringLiteral("&Dados"));
    layout->addWidget(pcCadastro, 1);

    montaPesquisa();
    montaDados();
    layout->addLayout(montaBotoes());
    // Comes after the pages and buttons are built, because it connects widgets they create.
    ligaSinaisCadastro();
    // The clerk's own page changes (a click, a mnemonic, Ctrl+Tab) ask pcCadastroChanging first.
    pcCadastro->tabBar()->installEventFilter(this);
    // Mouse presses reach the tab bar, while Ctrl+Tab reaches the tab widget, so both are watched.
    pcCadastro->installEventFilter(this);
    pcCadastro->setCurrentWidget(tsPesquisa);
}

// The search page: the filters a register adds, the search buttons, the grid and the record count.
void TdfmCadastro::montaPesquisa()
{
    auto *pesquisa = new QVBoxLayout(tsPesquisa);
    // Starts empty; proximaLinhaFiltro hands out its rows.
    pnlFiltros = new QGridLayout;
    pesquisa->addLayout(pnlFiltros);
    auto *botoesBusca = new QHBoxLayout;
    btnBuscar = botao(this, QStringLiteral("btnBuscar"), QStringLiteral("&Buscar (F10)"), QString());
    btnLimpar = botao(this, QStringLiteral("btnLimpar"), QStringLiteral("&Limpar (F6)"), QString());
    botoesBusca->addStretch();
    botoesBusca->addWidget(btnBuscar);
    botoesBusca->addWidget(btnLimpar);
    pesquisa->addLayout(botoesBusca);
    grdDados = new QTableView(tsPesquisa);
    grdDados->setObjectName(QStringLiteral("grdDados"));
    // Has to happen before the signals are connected: setModel gives the view a new selection
    // model, and a connection to the old one would be lost.
    grdDados->setModel(modelo);
    grdDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDados->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDados->horizontalHeader()->setSectionsClickable(true);
    grdDados->horizontalHeader()->setStretchLastSection(true);
    // Lets grdDadosKeyDown take Ctrl+L and Enter before the view handles them.
    grdDados->installEventFilter(this);
    pesquisa->addWidget(grdDados, 1);
    auto *rodape = new QHBoxLayout;
    lblRegistro = new QLabel(this);
    lblRegistro->setObjectName(QStringLiteral("lblRegistro"));
    lblRegistro->setFixedWidth(340);
    lblLocalizar = new QLabel(QStringLiteral(" Utilize Ctrl+L para localizar um registro"), this);
    rodape->addWidget(lblRegistro);
    rodape->addWidget(lblLocalizar, 1);
    pesquisa->addLayout(rodape);
}

// The data page: the fields a register adds, in a scrolling form.
void TdfmCadastro::montaDados()
{
    auto *dadosLayout = new QVBoxLayout(tsDados);
    auto *scroll = new QScrollArea(tsDados);
    // Kept because tituloDados changes the widget inside and sizeHint measures it.
    fRolagemCampos = scroll;
    scroll->setWidgetResizable(true);
    auto *campos = new QWidget;
    pnlCampos = new QFormLayout(campos);
    scroll->setWidget(campos);
    dadosLayout->addWidget(scroll);
}

QHBoxLayout *TdfmCadastro::montaBotoes()
{
    // Created without a parent; the constructor's addLayout takes it over. The stretch keeps the
    // navigation buttons on the left and the actions on the right.
    auto *botoes = new QHBoxLayout;
    btnNovo =
        botao(this, QStringLiteral("btnNovo"), QStringLiteral("&Novo (F2)"), QStringLiteral("Criar novo registro"));
    btnAlterar = botao(this, QStringLiteral("btnAlterar"), QStringLiteral("&Alterar (F3)"),
                       QStringLiteral("Alterar os dados do registro selecionado"));
    btnSalvar = botao(this, QStringLiteral("btnSalvar"), QStringLiteral("&Salvar (F4)"),
                      QStringLiteral("Gravar as alterações realizadas no registro"));
    btnExcluir = botao(this, QStringLiteral("btnExcluir"), QStringLiteral("&Excluir (F8)"),
                       QStringLiteral("Excluir o registro selecionado"));
    btnFechar = botao(this, QStringLiteral("btnFechar"), QStringLiteral("&Fechar"),
                      QStringLiteral("Fecha este formulário (ESC)"));
    btnPrimeiro = botao(this, QStringLiteral("btnPrimeiro"), QStringLiteral("|<"), QStringLiteral("Primeiro registro"));
    btnAnterior = botao(this, QStringLiteral("btnAnterior"), QStringLiteral("<"), QStringLiteral("Registro anterior"));
    btnProximo = botao(this, QStringLiteral("btnProximo"), QStringLiteral(">"), QStringLiteral("Próximo registro"));
    btnUltimo = botao(this, QStringLiteral("btnUltimo"), QStringLiteral(">|"), QStringLiteral("Último registro"));
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton *b : {btnNovo, btnAlterar, btnSalvar, btnExcluir, btnFechar})
        botoes->addWidget(b);
    return botoes;
}

void TdfmCadastro::ligaSinaisCadastro()
{
    connect(btnNovo, &QPushButton::clicked, this, &TdfmCadastro::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TdfmCadastro::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmCadastro::btnSalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TdfmCadastro::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TdfmCadastro::btnFecharClick);
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmCadastro::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmCadastro::btnLimparClick);
    // All four share one slot, which tells them apart by the pointer passed on.
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        connect(b, &QPushButton::clicked, this, [this, b] { btnPrimeiroClick(b); });
    connect(grdDados->horizontalHeader(), &QHeaderView::sectionClicked, this, &TdfmCadastro::grdDadosTitleClick);
    // The row the clerk clicks or reaches with the keys is the record shown, edited and deleted.
    connect(grdDados->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // Setting the record fires afterScroll, and stDados then sets the grid's row
                // again; comparing the rows first ends that circle. While a row is in edition the
                // record must not move, or the typed text would meet another row.
                if (atual.isValid() && !emEdicao() && qrDados->active() && atual.row() != qrDados->recNo())
                    qrDados->setRecNo(atual.row());
            });
    connect(grdDados, &QTableView::doubleClicked, this, [this] { pcCadastro->setCurrentWidget(tsDados); });
    connect(qrDados, &TDBQuery::afterScroll, this, [this] {
        // While the boxes are being filled, a scroll must not start filling them again.
        if (!fCarregando)
            registroParaEditores();
        stDados();
    });
    connect(qrDados, &TDBQuery::afterClose, this, &TdfmCadastro::stDados);
    connect(pcCadastro, &QTabWidget::currentChanged, this, [this](int) {
        stDados();
        // The boxes are refilled on entering the data page, but not in edition, where they hold
        // text that the row does not have yet.
        if (pcCadastro->currentWidget() == tsDados && !emEdicao() && qrDados->active() && !qrDados->isEmpty())
            registroParaEditores();
    });
}

QLineEdit *TdfmCadastro::campo(const QString &coluna, const QString &rotulo, int largura, TCaixa caixa)
{
    auto *e = new QLineEdit(tsDados);
    e->setObjectName(QStringLiteral("ed_") + coluna);
    // The limit is in characters of the box.
    e->setMaxLength(largura);
    pnlCampos->addRow(rotulo, e);
    nomeiaCampo(coluna, rotulo);
    // Has to come before mudaCaixa, which looks the editor up in this list.
    fVinculos.append({e, coluna, caixa});
    // textEdited fires only for the user's typing, so the setText below does not call the handler
    // again and a loaded value keeps its stored case. The cursor is put back because setText moves
    // it to the end.
    if (caixa == cxMaiusculas || caixa == cxMinusculas)
        connect(e, &QLineEdit::textEdited, e, [e, caixa](const QString &t) {
            const int pos = e->cursorPosition();
            e->setText(caixa == cxMaiusculas ? t.toUpper() : t.toLower());
            e->setCursorPosition(pos);
        });
    e->installEventFilter(this);
    if (mascarada(caixa))
    {
        mudaCaixa(e, caixa);
        // The kind is looked up when the editing ends, not captured, because mudaCaixa may have
        // changed it since.
        connect(e, &QLineEdit::editingFinished, e, [this, e] {
            for (const TVinculo &v : fVinculos)
                if (v.editor == e && v.caixa == cxFone)
                    e->setText(formataFone(TdfmCadastro::SemMarcas(e->text())));
        });
    }
    return e;
}

// A refusal of the server names the field by the caption the form shows, without its colon.
void TdfmCadastro::nomeiaCampo(const QString &coluna, const QString &rotulo)
{
    // A caption such as "Nome  fantasia :" ends as "Nome fantasia". One with nothing left sets no
    // label.
    QString nome = rotulo.simplified();
    while (nome.endsWith(QLatin1Char(':')))
        nome.chop(1);
    nome = nome.trimmed();
    if (!nome.isEmpty())
        qrDados->setDisplayLabel(coluna, nome);
}

QDateEdit *TdfmCadastro::campoData(const QString &coluna, const QString &rotulo)
{
    auto *d = new QDateEdit(tsDados);
    d->setObjectName(QStringLiteral("dt_") + coluna);
    d->setCalendarPopup(true);
    d->setDisplayFormat(FormatSettings().shortDateFormat);
    // The least date stands for none and shows blank.
    d->setMinimumDate(QDate(1900, 1, 1));
    // A blank and not an empty text, because an empty one switches the special display off.
    d->setSpecialValueText(QStringLiteral(" "));
    // A new box starts without a date. As a result, 1 January 1900 cannot be stored:
    // editoresParaRegistro reads it as no date.
    d->setDate(d->minimumDate());
    pnlCampos->addRow(rotulo, d);
    nomeiaCampo(coluna, rotulo);
    fDatas.append({d, coluna});
    d->installEventFilter(this);
    return d;
}

// Moves fields already in the form into a titled box, which takes the row of the first field
// found. With fields in rows 4 and 6 the box goes to row 4; list them in form order, since the row
// is noted before the others are taken out.
QGroupBox *TdfmCadastro::grupoCampos(const QString &titulo, const QList<QWidget *> &campos)
{
    auto *grupo = new QGroupBox(titulo, tsDados);
    auto *form = new QFormLayout(grupo);
    int linha = -1;
    for (QWidget *w : campos)
    {
        int r = -1;
        QFormLayout::ItemRole papel;
        // Asked again for each field, as every row taken out moves the later ones up. A widget
        // that is not in the form leaves r at -1 and is skipped.
        pnlCampos->getWidgetPosition(w, &r, &papel);
        if (r < 0)
            continue;
        if (linha < 0)
            linha = r;
        // takeRow removes the row without deleting its widgets and hands over the layout items.
        // The widgets are read from the items first, and then the items are deleted here.
        const QFormLayout::TakeRowResult tirada = pnlCampos->takeRow(r);
        QWidget *rotulo = tirada.labelItem ? tirada.labelItem->widget() : nullptr;
        QWidget *campo = tirada.fieldItem ? tirada.fieldItem->widget() : nullptr;
        delete tirada.labelItem;
        delete tirada.fieldItem;
        if (rotulo)
            form->addRow(rotulo, campo);
        else
            form->addRow(campo);
    }
    // When none of the fields was in the form, the empty box goes to the top.
    pnlCampos->insertRow(qMax(0, linha), grupo);
    return grupo;
}

// Keeps ASCII letters and digits and turns letters into capitals: "12.abc.345/01de-35" becomes
// "12ABC34501DE35". The limit of 128 drops accented letters and digits of other scripts, which
// isLetterOrNumber would let through.
QString TdfmCadastro::SemMarcas(const QString &texto)
{
    QString s;
    for (const QChar c : texto)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            s += c.toUpper();
    return s;
}

// Changes the kind of a box already registered by campo, for instance from CPF to CNPJ; an editor
// not in the list is left alone.
void TdfmCadastro::mudaCaixa(QLineEdit *editor, TCaixa caixa)
{
    for (TVinculo &v : fVinculos)
    {
        if (v.editor != editor)
            continue;
        // Taken before the mask changes, because setting a mask rewrites or drops the text of the
        // box.
        const QString valor = TdfmCadastro::SemMarcas(editor->text());
        v.caixa = caixa;
        editor->setInputMask(mascara(caixa));
        // Allows the characters formataFone writes, up to twenty, and also an empty box.
        if (caixa == cxFone)
            editor->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9() -]{0,20}")), editor));
        if (mascarada(caixa))
            mostraNaCaixa(editor, caixa, valor);
    }
}

// Writes the label in column 0 and returns the row, so the caller can put its control beside it.
// The counter only grows, which keeps filters in the order they are added.
int TdfmCadastro::proximaLinhaFiltro(const QString &rotulo)
{
    const int linha = fLinhasFiltro++;
    pnlFiltros->addWidget(new QLabel(rotulo), linha, 0);
    return linha;
}

QLineEdit *TdfmCadastro::filtroTexto(const QString &rotulo, const QString &nome, bool digitos)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    if (digitos)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    // The span of -1 stretches the box to the right edge of the grid.
    pnlFiltros->addWidget(e, proximaLinhaFiltro(rotulo), 1, 1, -1);
    return e;
}

QCheckBox *TdfmCadastro::campoLogico(const QString &coluna, const QString &rotulo)
{
    auto *c = new QCheckBox(rotulo, tsDados);
    c->setObjectName(QStringLiteral("ck_") + coluna);
    // The check box carries its own caption, so the label column stays empty.
    pnlCampos->addRow(QString(), c);
    nomeiaCampo(coluna, rotulo);
    fLogicos.append({c, coluna});
    c->installEventFilter(this);
    return c;
}

QComboBox *TdfmCadastro::campoLista(const QString &coluna, const QString &rotulo,
                                    const QVector<QPair<QString, QVariant>> &opcoes)
{
    auto *c = new QComboBox(tsDados);
    c->setObjectName(QStringLiteral("cb_") + coluna);
    for (const auto &[texto, valor] : opcoes)
        c->addItem(texto, valor);
    pnlCampos->addRow(rotulo, c);
    nomeiaCampo(coluna, rotulo);
    fListas.append({c, coluna});
    c->installEventFilter(this);
    return c;
}

QSpinBox *TdfmCadastro::campoInteiro(const QString &coluna, const QString &rotulo, int minimo, int maximo)
{
    auto *s = new QSpinBox(tsDados);
    s->setObjectName(QStringLiteral("sp_") + coluna);
    s->setRange(minimo, maximo);
    pnlCampos->addRow(rotulo, s);
    nomeiaCampo(coluna, rotulo);
    fInteiros.append({s, coluna});
    // Enter reaches the spin's own line box: both pass it on as the other boxes do.
    s->installEventFilter(this);
    s->findChild<QLineEdit *>()->installEventFilter(this);
    return s;
}

QPlainTextEdit *TdfmCadastro::campoMemo(const QString &coluna, const QString &rotulo)
{
    auto *m = new QPlainTextEdit(tsDados);
    m->setObjectName(QStringLiteral("mm_") + coluna);
    // Tab leaves the box instead of being typed into it.
    m->setTabChangesFocus(true);
    // Room for four lines plus the frame and a small margin: a line spacing of 16 and a frame of 1
    // give 64 + 2 + 8 = 74 pixels.
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 4 + 2 * m->frameWidth() + 8);
    pnlCampos->addRow(rotulo, m);
    nomeiaCampo(coluna, rotulo);
    fMemos.append({m, coluna});
    // Brings the function keys here too. Enter still starts a new line, because edCodigoKeyPress
    // acts on line edits only.
    m->installEventFilter(this);
    return m;
}

// Fills every registered box from the current row. A closed dataset or a column missing from the
// query gives index -1, which shows as blank, unchecked, unselected or the minimum.
void TdfmCadastro::registroParaEditores()
{
    // The afterScroll handler reads this flag, so a scroll caused by filling the boxes does not
    // come back in here.
    fCarregando = true;
    for (const TVinculo &v : fVinculos)
    {
        const int i = qrDados->active() ? qrDados->fieldIndex(v.coluna) : -1;
        mostraNaCaixa(v.editor, v.caixa, i >= 0 ? qrDados->field(i).asString() : QString());
    }
    for (const auto &[caixa, coluna] : fLogicos)
    {
        const int i = qrDados->active() && !qrDados->isEmpty() ? qrDados->fieldIndex(coluna) : -1;
        caixa->setChecked(i >= 0 && qrDados->field(i).asBoolean());
    }
    for (const auto &[lista, coluna] : fListas)
    {
        const int i = qrDados->active() && !qrDados->isEmpty() ? qrDados->fieldIndex(coluna) : -1;
        // A value that is not among the options gives -1, so the list shows nothing selected.
        lista->setCurrentIndex(i >= 0 ? lista->findData(qrDados->field(i).asString()) : -1);
    }
    for (const auto &[numero, coluna] : fInteiros)
    {
        const int i = qrDados->active() && !qrDados->isEmpty() ? qrDados->fieldIndex(coluna) : -1;
        // Null shows as the minimum, so the two look alike on the form.
        numero->setValue(i >= 0 && !qrDados->field(i).isNull() ? qrDados->field(i).asInteger() : numero->minimum());
    }
    for (const auto &[memo, coluna] : fMemos)
    {
        const int i = qrDados->active() ? qrDados->fieldIndex(coluna) : -1;
        memo->setPlainText(i >= 0 ? qrDados->field(i).asString() : QString());
    }
    for (const auto &[data, coluna] : fDatas)
    {
        const int i = qrDados->active() && !qrDados->isEmpty() ? qrDados->fieldIndex(coluna) : -1;
        const QDate d = i >= 0 && !qrDados->field(i).isNull() ? qrDados->field(i).asDate() : QDate();
        data->setDate(d.isValid() ? d : data->minimumDate());
    }
    // Lowered before the hook, so a scroll made by the register's own code fills the boxes
    // normally.
    fCarregando = false;
    registroCarregado();
}

// Copies back only what differs from the row, so columns the user did not touch are not marked as
// changed. Outside edition it does nothing.
void TdfmCadastro::editoresParaRegistro()
{
    if (!emEdicao())
        return;
    for (const TVinculo &v : fVinculos)
    {
        const int i = qrDados->fieldIndex(v.coluna);
        if (i < 0)
            continue;
        TDBField f = qrDados->field(i);
        const QString texto = mascarada(v.caixa) ? TdfmCadastro::SemMarcas(v.editor->text()) : v.editor->text();
        // An empty box over a null column is no change; the column stays null instead of becoming
        // an empty text.
        if (texto.isEmpty() && f.isNull())
            continue;
        // For masked kinds the bare text is compared, so a value stored with punctuation counts as
        // changed and is rewritten without it.
        if (texto == f.asString())
            continue;
        // A box that was emptied stores null, and a number box is read in the regional form:
        // "1.234,50" is stored as 1234.5.
        if (texto.isEmpty())
            f.setValue(QVariant());
        else if (v.caixa == cxNumero)
            f.setValue(fStrToFloat(texto));
        else
            f.setValue(texto);
    }
    for (const auto &[lista, coluna] : fListas)
    {
        const int i = qrDados->fieldIndex(coluna);
        // With nothing selected the column is left alone, so a stored value that is not among the
        // options survives a save.
        if (i >= 0 && lista->currentIndex() >= 0 && lista->currentData().toString() != qrDados->field(i).asString())
            qrDados->field(i).setValue(lista->currentData());
    }
    for (const auto &[caixa, coluna] : fLogicos)
    {
        const int i = qrDados->fieldIndex(coluna);
        // A check box cannot show null, so a null column takes the state shown, false when
        // unchecked.
        if (i >= 0 && (qrDados->field(i).isNull() || qrDados->field(i).asBoolean() != caixa->isChecked()))
            qrDados->field(i).setValue(caixa->isChecked());
    }
    for (const auto &[numero, coluna] : fInteiros)
    {
        const int i = qrDados->fieldIndex(coluna);
        // In the same way a null column takes the number shown, even the minimum the user did not
        // type.
        if (i >= 0 && (qrDados->field(i).isNull() || qrDados->field(i).asInteger() != numero->value()))
            qrDados->field(i).setValue(numero->value());
    }
    for (const auto &[memo, coluna] : fMemos)
    {
        const int i = qrDados->fieldIndex(coluna);
        const QString texto = memo->toPlainText();
        if (i >= 0 && texto != qrDados->field(i).asString())
            qrDados->field(i).setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
    }
    for (const auto &[data, coluna] : fDatas)
    {
        const int i = qrDados->fieldIndex(coluna);
        // Turns the blank date back into none. Two invalid dates compare equal, so a null column
        // with a blank box is not written.
        const QDate d = data->date() == data->minimumDate() ? QDate() : data->date();
        const QDate atual = i >= 0 && !qrDados->field(i).isNull() ? qrDados->field(i).asDate() : QDate();
        if (i >= 0 && d != atual)
            qrDados->field(i).setValue(d.isValid() ? QVariant(d) : QVariant());
    }
}

void TdfmCadastro::descreveCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela,
                                  const QString &colunaNome, std::function<void()> mudou)
{
    // A register that passes its own function replaces the look-up of the name; otherwise the
    // default captures its arguments by value, as it runs long after this call ends.
    if (!mudou)
        mudou = [this, codigo, descricao, tabela, colunaNome] {
            mostraNomeDoCodigo(codigo, descricao, tabela, colunaNome);
        };
    // textChanged also fires when code sets the text, so a code chosen in the search updates its
    // description too.
    connect(codigo, &QLineEdit::textChanged, this, std::move(mudou));
}

void TdfmCadastro::mostraNomeDoCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela,
                                      const QString &colunaNome)
{
    // Loading a record changes the code box as well; without this test each scroll would query the
    // database for a name.
    if (!emEdicao())
        return;
    const QString c = codigo->text().trimmed();
    // IsNumeric accepts "1.234,5", so commas and dots are ruled out apart: a code is a whole
    // number. "12" is looked up, while "1,5", a name or an empty box clears the description.
    descricao->setText(!c.isEmpty() && IsNumeric(c) && !c.contains(QLatin1Char(',')) && !c.contains(QLatin1Char('.'))
                           ? DadosCadastro::NomeDoCodigo(tabela, colunaNome, c.toInt())
                           : QString());
}

void TdfmCadastro::pesquisaCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela,
                                  const QString &colunaNome, const TPesquisa *pesquisa)
{
    // The search is reached through a pointer and tested at each click, so it may be set after the
    // button is built. The pointer itself must not be null.
    if (!emEdicao() || !*pesquisa)
        return;
    QString texto = codigo->text().trimmed();
    // A typed code is turned into its name, which is what the search window starts from.
    if (!texto.isEmpty() && IsNumeric(texto))
        texto = DadosCadastro::NomeDoCodigo(tabela, colunaNome, texto.toInt());
    QString escolhido, nome;
    // A search that is given up clears both the code and the name.
    if (!(*pesquisa)(texto, escolhido, nome))
        escolhido.clear();
    // This fires textChanged, which may write the description; the name from the search is
    // therefore written after it.
    codigo->setText(escolhido);
    descricao->setText(escolhido.isEmpty() ? QString() : nome);
}

// Takes Enter from both the main keys and the keypad, and reports it as handled so that the box
// does not see it too.
bool TdfmCadastro::teclaNoCodigo(QLineEdit *codigo, QKeyEvent *k)
{
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    enterNoEditor(codigo);
    return true;
}

void TdfmCadastro::enterNoEditor(QLineEdit *editor)
{
    // A code box holding a name acts as its look-up button.
    const QString t = editor->text().trimmed();
    // A box without a look-up button gives null here, and Enter just goes to the next control, as
    // it does for an empty box or a number.
    if (QPushButton *b = fPesquisas.value(editor); b && !t.isEmpty() && !IsNumeric(t))
        b->click();
    else
        focusNextChild();
}

QPushButton *TdfmCadastro::ligaPesquisa(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela,
                                        const QString &colunaNome, const TPesquisa *pesquisa,
                                        std::function<void()> clique, std::function<bool(QKeyEvent *)> tecla)
{
    auto *b = botao(tsDados, QStringLiteral("btn_") + codigo->objectName(), QStringLiteral("..."), codigo->toolTip());
    // One row: the code, its look-up button and the name the code stands for.
    const auto tiraLinha = [this](QWidget *campo) {
        // Takes the row of a field out of the form and returns its position and its label. The
        // fields themselves live on; a position of -1 means the widget was not in the form.
        int linha = -1;
        QFormLayout::ItemRole papel;
        pnlCampos->getWidgetPosition(campo, &linha, &papel);
        QWidget *rotulo = nullptr;
        if (linha >= 0)
        {
            const QFormLayout::TakeRowResult r = pnlCampos->takeRow(linha);
            if (r.labelItem)
                rotulo = r.labelItem->widget();
            delete r.labelItem;
            delete r.fieldItem;
        }
        return std::pair{linha, rotulo};
    };
    // The description goes first, so that the position read for the code below is still right when
    // the joint row is inserted. Its label is deleted, since the joint row keeps only the code's.
    if (auto [linha, rotulo] = tiraLinha(descricao); linha >= 0)
        delete rotulo;
    const auto [linha, rotulo] = tiraLinha(codigo);
    auto *caixa = new QWidget(tsDados);
    auto *h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    // Wide enough for ten digits; the description takes the rest of the row.
    codigo->setMaximumWidth(codigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    h->addWidget(codigo);
    h->addWidget(b);
    h->addWidget(descricao, 1);
    if (rotulo)
        pnlCampos->insertRow(linha, rotulo, caixa);
    else
        pnlCampos->insertRow(linha, caixa);
    // enterNoEditor finds the button to press through this map.
    fPesquisas.insert(codigo, b);
    // A key handler given here replaces teclaNoCodigo for this box.
    if (tecla)
        fTeclasCodigo.insert(codigo, std::move(tecla));
    if (!clique)
        clique = [this, codigo, descricao, tabela, colunaNome, pesquisa] {
            pesquisaCodigo(codigo, descricao, tabela, colunaNome, pesquisa);
        };
    connect(b, &QPushButton::clicked, this, std::move(clique));
    return b;
}

// Checks a typed code and shows its name. Returns false, with a message and the focus on the box,
// when the code is malformed or unknown. An empty box passes, so a required code needs its own
// check.
bool TdfmCadastro::validaCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela,
                                const QString &colunaNome, const QString &colunaRegistro, const QString &nomeCampo,
                                const QString &titulo)
{
    const QString c = codigo->text().trimmed();
    if (c.isEmpty())
        return true;
    if (!IsNumeric(c) || c.contains(QLatin1Char(',')) || c.contains(QLatin1Char('.')))
    {
        // A malformed text stays in the box to be corrected, unlike an unknown code, which is
        // cleared below.
        Mensagem(QStringLiteral("Valor inválido para o campo %1!").arg(nomeCampo), titulo, MsgInformation, lSim);
        codigo->setFocus();
        return false;
    }
    const QString nome = DadosCadastro::NomeDoCodigo(tabela, colunaNome, c.toInt());
    descricao->setText(nome);
    if (nome.isEmpty())
    {
        Mensagem(QStringLiteral("Nenhum registro de %1 com o código informado foi encontrado!").arg(nomeCampo), titulo,
                 MsgInformation, lSim);
        codigo->clear();
        // btnSalvarClick copies the boxes to the row before it validates, so the row may already
        // hold the unknown code and has to be cleared with the box.
        qrDados->setValue(colunaRegistro, QVariant());
        codigo->setFocus();
        return false;
    }
    return true;
}

// Takes the check as a function pointer, so one routine serves every kind of document. A refused
// number is replaced by the one the row holds.
void TdfmCadastro::validaDocumento(QLineEdit *editor, const QString &coluna, bool (*valido)(const QString &),
                                   const QString &msg)
{
    if (!emEdicao())
        return;
    // Letters stay: the alphanumeric CNPJ carries them in its root and branch.
    const QString digitos = SemMarcas(editor->text());
    if (valido(digitos))
    {
        // The bare characters are enough, as the mask puts the marks back.
        editor->setText(digitos);
        return;
    }
    Mensagem(msg, QStringLiteral("Atenção!!!"), MsgInformation, lSim);
    editor->setText(qrDados->fieldByName(coluna).asString());
}

void TdfmCadastro::carregaCampos(QComboBox *cbCampo, const QStringList &excluidas)
{
    cbCampo->clear();
    // The blank first entry means no field is chosen; fFiltroCampos recognises it by its data,
    // which does not have two parts.
    cbCampo->addItem(QString(), QString());
    // Each entry carries the column and its type together, in the order fFiltroCampos reads them.
    for (const TCampoComentado &c : DadosCadastro::CamposComentados(*DM->unConn, fCfg.tabela, excluidas))
        cbCampo->addItem(c.descricao, QStringList{c.coluna, c.tipo});
}

// Returns the condition for the chosen field, with its values added to params, or an empty text
// when no field is chosen.
QString TdfmCadastro::fFiltroCampos(QComboBox *cbCampo, QLineEdit *edValor,
                                    const QVector<TCampoReferencia> &referencias, TDBParams &params)
{
    const QStringList campo = cbCampo->currentData().toStringList();
    if (campo.size() < 2)
        return QString();
    std::optional<QString> data;
    const QString condicao =
        DadosCadastro::CondicaoCampo(fCfg.alias, {campo[0], campo[1], {}}, edValor->text(), referencias, params, &data);
    // Filled when the typed text was read as a date; the box then shows the date as it was
    // understood.
    if (data)
        edValor->setText(*data);
    return condicao;
}

void TdfmCadastro::stDados()
{
    const bool edicao = emEdicao();
    const bool temLinha = qrDados->active() && !qrDados->isEmpty();
    btnNovo->setEnabled(!edicao);
    btnAlterar->setEnabled(temLinha && !edicao);
    btnExcluir->setEnabled(temLinha && !edicao);
    btnSalvar->setEnabled(edicao);
    // A disabled grid keeps the user on the row being edited.
    grdDados->setEnabled(!edicao);
    btnBuscar->setEnabled(!edicao);
    btnLimpar->setEnabled(!edicao);
    // Text boxes become read-only and not disabled, so their text can still be selected and
    // copied. Check boxes and lists have no such mode and are disabled.
    for (const TVinculo &v : fVinculos)
        v.editor->setReadOnly(!edicao);
    for (const auto &l : fLogicos)
        l.first->setEnabled(edicao);
    for (const auto &l : fListas)
        l.first->setEnabled(edicao);
    for (const auto &l : fInteiros)
        l.first->setReadOnly(!edicao);
    for (const auto &l : fMemos)
        l.first->setReadOnly(!edicao);
    for (const auto &l : fDatas)
        l.first->setReadOnly(!edicao);
    // All four start off, and only those with somewhere to go are turned on again below.
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(false);
    if (qrDados->active() && !edicao && temLinha)
    {
        // recNo counts from zero: on the last of three records it is 2, so atual is 3 and neither
        // Próximo nor Último is enabled.
        const int atual = qrDados->recNo() + 1;
        const int total = qrDados->recordCount();
        btnProximo->setEnabled(atual < total);
        btnUltimo->setEnabled(atual < total);
        btnPrimeiro->setEnabled(atual > 1);
        btnAnterior->setEnabled(atual > 1);
    }
    // One button has both roles, and btnFecharClick chooses between them by the same state.
    if (edicao)
    {
        btnFechar->setText(QStringLiteral("&Cancelar"));
        btnFechar->setToolTip(QStringLiteral("Cancelar as alterações realizadas no registro (ESC)"));
    }
    else
    {
        btnFechar->setText(QStringLiteral("&Fechar"));
        btnFechar->setToolTip(QStringLiteral("Fecha este formulário (ESC)"));
    }
    if (!qrDados->active())
        lblRegistro->clear();
    else if (qrDados->isEmpty())
        lblRegistro->setText(QStringLiteral(" Nenhum registro encontrado!"));
    else
        lblRegistro->setText(QStringLiteral(" Registro %1/%2").arg(qrDados->recNo() + 1).arg(qrDados->recordCount()));
    if (temLinha && !edicao)
    {
        const QModelIndex idx = modelo->index(qrDados->recNo(), 0);
        // Only the rows are compared, so the user's current column is kept while the row is the
        // same.
        if (grdDados->currentIndex().row() != idx.row())
            grdDados->setCurrentIndex(idx);
    }
}

void TdfmCadastro::btnNovoClick()
{
    // The permission is asked before the new row is opened, so a refusal leaves the dataset as it
    // was.
    if (!permitido(fCfg.permissaoIncluir) || !Inserir(qrDados))
        return;
    // The boxes still show the former record and have to take the new row's values.
    registroParaEditores();
    stDados();
    // A page change made by code does not pass through the event filter, so it works with the row
    // already in edition.
    pcCadastro->setCurrentWidget(tsDados);
    if (QWidget *w = focoEdicao())
        w->setFocus();
}

void TdfmCadastro::btnAlterarClick()
{
    // Some registers ask for the permission before looking at the selection, others after it. The
    // flag makes sure it is asked once.
    const bool permissaoPrimeiro = alterarPedePermissaoPrimeiro();
    if (permissaoPrimeiro && !permitido(fCfg.permissaoAlterar))
        return;
    if (!qrDados->active() || qrDados->isEmpty())
    {
        Mensagem(QStringLiteral("Selecione o registro que deverá ser alterado!"), MsgInformation);
        return;
    }
    // The order matters: the register's own rule, then the permission if it is still due, and
    // Alterar last, as it starts the edition.
    if (!podeAlterar() || (!permissaoPrimeiro && !permitido(fCfg.permissaoAlterar)) || !Alterar(qrDados))
        return;
    stDados();
    pcCadastro->setCurrentWidget(tsDados);
    if (QWidget *w = focoEdicao())
        w->setFocus();
}

void TdfmCadastro::btnSalvarClick()
{
    setFocus(); // the edit being typed in hands its text over
    editoresParaRegistro();
    // Runs on the row and not on the boxes, so the copy above has to come first. When it fails,
    // the edition goes on.
    if (!validaGravacao())
        return;
    // Lives until the function returns, so the notice covers both the writing and the reopening of
    // the search.
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando dados..."));
    if (!gravaRegistro())
        return;
    stDados();
    // Read after the write, when a new row has its code.
    const QString id = qrDados->fieldByName(QStringLiteral("id")).asString();
    const QString sql = qrDados->sql();
    // The row just written may not match the search on screen. The changed statement brings it
    // into the result, so that locate can find it.
    if (const QString comLinha = DadosCadastro::ComLinhaGravada(sql, fCfg.alias, id.toLongLong()); comLinha != sql)
    {
        // Copied before the statement changes and set again afterwards, as the search still uses
        // them.
        const TDBParams params = qrDados->params();
        qrDados->setSQL(comLinha);
        for (const TDBParam &p : params)
            qrDados->setParam(p.name, p.value);
    }
    qrDados->open();
    // Reopening starts from the first row; this goes back to the one saved.
    qrDados->locate(QStringLiteral("id"), id.toInt());
    btnNovo->setFocus();
    AvisoGravado(textoGravado(id));
}

QString TdfmCadastro::textoGravado(const QString &id) const
{
    return QStringLiteral("Cadastro de %1 gravado: código %2.").arg(fCfg.entidade, id);
}

void TdfmCadastro::btnExcluirClick()
{
    if (!qrDados->active() || qrDados->isEmpty())
    {
        Mensagem(textoSemSelecao(), MsgInformation);
        return;
    }
    // The permission and the register's own rule come before the question, so nobody confirms a
    // removal that is then refused.
    if (!permitido(fCfg.permissaoExcluir) || !podeExcluir())
        return;
    // A register whose question is empty removes without asking.
    if (const QString pergunta = perguntaExcluir(); !pergunta.isEmpty() && Mensagem(pergunta, MsgQuestion) != mrYes)
        return;
    if (!excluiRegistro())
        return;
    stDados();
    // Brings the rows again, so that the removed one leaves the grid.
    qrDados->refresh();
}

QString TdfmCadastro::perguntaLocalizar(const QString &rotulo) const
{
    // With the caption Nome and the entity Cliente it reads "Entre com o Nome do Cliente: ".
    return QStringLiteral("Entre com o ") + rotulo + QStringLiteral(" do ") + fCfg.entidade + QStringLiteral(": ");
}

void TdfmCadastro::tituloDados(const QString &titulo)
{
    // takeWidget gives the form up without deleting it, whereas setWidget would delete the widget
    // it replaces. pnlCampos still belongs to that form, so fields may be added before or after
    // this call.
    QWidget *campos = fRolagemCampos->takeWidget();
    auto *grupo = new QGroupBox(titulo);
    grupo->setObjectName(QStringLiteral("grpDados"));
    auto *v = new QVBoxLayout(grupo);
    v->addWidget(campos);
    fRolagemCampos->setWidget(grupo);
}

QString TdfmCadastro::textoAguardeBusca() const
{
    return QStringLiteral("Aguarde! Buscando registros...");
}

QString TdfmCadastro::textoSemSelecao() const
{
    return QStringLiteral("Selecione o registro que deverá ser excluído!");
}

QString TdfmCadastro::perguntaExcluir() const
{
    return QStringLiteral("Confirma a exclusão deste Registro?\n\rDeseja realmente excluir este registro?");
}

bool TdfmCadastro::gravaRegistro()
{
    // Done on the row just before writing, so the boxes keep what the user typed until they are
    // filled again.
    if (tiraAcentos())
        pRemoveAcentos(qrDados);
    return Gravar(fCfg.tabela, fCfg.sequencia, QStringLiteral("id"), qrDados, true);
}

bool TdfmCadastro::excluiRegistro()
{
    return Excluir(qrDados, true, QStringLiteral("id"), fCfg.tabela.toUpper());
}

// Also called by the search, the clearing and the closing, so it has to work when no row is in
// edition.
void TdfmCadastro::pCancelaEdicao()
{
    try
    {
        if (emEdicao())
            qrDados->cancel();
        qrDados->cancelUpdates();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    // Runs even after an error, so the boxes show what the row holds and not the abandoned text.
    registroParaEditores();
}

void TdfmCadastro::btnFecharClick()
{
    // The first Esc cancels the edition and keeps the window; the next one closes it.
    if (emEdicao())
    {
        pCancelaEdicao();
        stDados();
        return;
    }
    FechaJanela(this);
}

void TdfmCadastro::btnBuscarClick()
{
    try
    {
        TAguarde aguarde(this, textoAguardeBusca());
        // Comes before close, while the row in edition can still be cancelled.
        pCancelaEdicao();
        qrDados->close();
        TDBParams params;
        QString sql = textoBusca(params);
        // Set on the first search only; an order chosen later by a column title is kept by the
        // following searches.
        if (fOrdem.isEmpty())
            fOrdem = ordemInicial();
        // Gives, for instance, " ORDER BY pes_nome DESC". A direction turned by clicking the same
        // title takes effect here.
        sql += QStringLiteral(" ORDER BY ") + fOrdem + (fOrdemAscendente ? QString() : QStringLiteral(" DESC"));
        qrDados->setSQL(sql);
        // The last search may have used other filters, and its parameters must not reach this
        // statement.
        qrDados->clearParams();
        for (const TDBParam &p : params)
            qrDados->setParam(p.name, p.value);
        qrDados->open();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        // The statement did not run, so the grid and the focus are left as they are.
        return;
    }
    grdDados->resizeColumnsToContents();
    stDados();
    // Puts the arrows, Enter and Ctrl+L to work on the result at once; with no rows the focus
    // stays where it was.
    if (!qrDados->isEmpty())
        grdDados->setFocus();
}

QString TdfmCadastro::ordemInicial() const
{
    return modelo->columns().isEmpty() ? QStringLiteral("id") : modelo->columns().value(1).field;
}

void TdfmCadastro::btnLimparClick()
{
    {
        // The inner block ends the waiting notice before the controls are set.
        TAguarde aguarde(this, textoAguardeBusca());
        pCancelaEdicao();
        qrDados->close();
        limpaFiltros();
    }
    stDados();
}

void TdfmCadastro::btnPrimeiroClick(QPushButton *b)
{
    // With the dataset closed there is no row to move to.
    if (!qrDados->active())
        return;
    if (b == btnPrimeiro)
        qrDados->first();
    else if (b == btnAnterior)
        qrDados->prior();
    else if (b == btnProximo)
        qrDados->next();
    else if (b == btnUltimo)
        qrDados->last();
    stDados();
}

void TdfmCadastro::ordenaPor(int coluna)
{
    // An index outside the columns gives an empty column, and the click is ignored.
    const QString campo = modelo->columns().value(coluna).field;
    if (campo.isEmpty())
        return;
    if (campo == fOrdem)
    {
        // Only the marker turns; the rows stay where they are.
        fOrdemAscendente = !fOrdemAscendente;
        grdDados->horizontalHeader()->setSortIndicator(coluna,
                                                       fOrdemAscendente ? Qt::AscendingOrder : Qt::DescendingOrder);
        stDados();
        return;
    }
    // A new column starts in ascending order, whatever the last one had.
    fOrdem = campo;
    fOrdemAscendente = true;
    grdDados->horizontalHeader()->setSortIndicatorShown(true);
    grdDados->horizontalHeader()->setSortIndicator(coluna, Qt::AscendingOrder);
    if (qrDados->active())
    {
        QString sql = qrDados->sql();
        // Cuts from the last ORDER BY, so one inside an earlier subquery stays. "... ORDER BY
        // pes_nome DESC" loses its whole ending, direction included, before the new order is
        // added.
        const int o = sql.lastIndexOf(QLatin1String(" ORDER BY "), -1, Qt::CaseInsensitive);
        if (o >= 0)
            sql = sql.left(o);
        // Kept so that the same search runs again with the values it had, even if the filter boxes
        // have changed since.
        const TDBParams params = qrDados->params();
        qrDados->setSQL(sql + QStringLiteral(" ORDER BY ") + fOrdem);
        for (const TDBParam &p : params)
            qrDados->setParam(p.name, p.value);
        qrDados->open();
    }
    stDados();
}

void TdfmCadastro::localiza(const QString &texto)
{
    if (texto.isEmpty() || !qrDados->active())
        return;
    const QString nome = modelo->columns().value(1).field;
    // When the rows are ordered by the name, a register may let the database find it; the id found
    // then places the cursor. With no id the current row stays.
    if (fOrdem == nome && localizaNomeNoBanco())
    {
        if (const std::optional<int> id = DadosCadastro::IdPeloNome(fCfg.tabela, nome, texto))
            qrDados->locate(QStringLiteral("id"), *id);
    }
    else
    {
        qrDados->locate(fOrdem, texto, true, true);
    }
    stDados();
}

void TdfmCadastro::keyPressEvent(QKeyEvent *e)
{
    FormKeyDown(e);
}

void TdfmCadastro::FormKeyDown(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_Escape: btnFecharClick(); return;
    case Qt::Key_F2: btnNovoClick(); return;
    case Qt::Key_F3: btnAlterarClick(); return;
    case Qt::Key_F4:
        // Alt+F4 is left to the window system, which uses it to close the window, and must not
        // save.
        if (e->modifiers() & Qt::AltModifier)
            break;
        btnSalvarClick();
        return;
    case Qt::Key_F6: btnLimparClick(); return;
    case Qt::Key_F8: btnExcluirClick(); return;
    case Qt::Key_F10: btnBuscarClick(); return;
    default: break;
    }
    // Keys not used here go on to the usual handling, and from there to the parent.
    QWidget::keyPressEvent(e);
}

bool TdfmCadastro::grdDadosKeyDown(QKeyEvent *k)
{
    if (k->key() == Qt::Key_L && k->modifiers() == Qt::ControlModifier)
    {
        // Ctrl+L is still consumed for a column that cannot be searched, so the view does not act
        // on it.
        if (!localizavel(fOrdem))
            return true;
        QString rotulo;
        // The question names the column the rows are ordered by, since that is the one searched.
        for (const TGridColumn &c : modelo->columns())
            if (c.field == fOrdem)
                rotulo = c.caption;
        bool ok = false;
        const QString texto = QInputDialog::getText(this, QStringLiteral("Localizar ") + fCfg.entidade,
                                                    perguntaLocalizar(rotulo), QLineEdit::Normal, QString(), &ok);
        if (ok)
            localiza(texto);
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
    {
        // The register decides what Enter does on a row; the view's own handling is skipped.
        enterNaGrade();
        return true;
    }
    return false;
}

void TdfmCadastro::grdDadosTitleClick(int coluna)
{
    ordenaPor(coluna);
}

bool TdfmCadastro::pcCadastroChanging() const
{
    return !emEdicao();
}

// Gives Enter in a line edit to the handler registered for that box, or else to teclaNoCodigo.
// Other widgets, such as the memo and the grid, fall through.
bool TdfmCadastro::edCodigoKeyPress(QObject *o, QKeyEvent *k)
{
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    auto *editor = qobject_cast<QLineEdit *>(o);
    if (!editor)
        return false;
    if (auto tecla = fTeclasCodigo.value(editor))
        return tecla(k);
    return teclaNoCodigo(editor, k);
}

bool TdfmCadastro::eventFilter(QObject *o, QEvent *e)
{
    // The clerk's page change while a row is in edition: refused, the page stays.
    const bool abas = o == pcCadastro->tabBar() || o == pcCadastro;
    // Returning true swallows the event, so a click, a mnemonic or the wheel does nothing in
    // edition. Outside edition the tabs work as usual.
    if (abas && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Shortcut || e->type() == QEvent::Wheel))
        return !pcCadastroChanging();
    if (e->type() == QEvent::KeyPress)
    {
        auto *k = static_cast<QKeyEvent *>(e);
        // Arrows change the page only when the tab bar itself has the focus; elsewhere in the tab
        // widget these keys count only with Ctrl.
        if (abas &&
            (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageUp ||
             k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) &&
            (k->modifiers() & Qt::ControlModifier || o == pcCadastro->tabBar()))
            if (!pcCadastroChanging())
                return true;
        // The grid comes before the general cases, because Enter means something else there.
        if (o == grdDados && grdDadosKeyDown(k))
            return true;
        if (edCodigoKeyPress(o, k))
            return true;
        // The function keys act from any control of the window.
        switch (k->key())
        {
        case Qt::Key_Escape:
        case Qt::Key_F2:
        case Qt::Key_F3:
        case Qt::Key_F4:
        case Qt::Key_F6:
        case Qt::Key_F8:
        // Taken here because a control may use the key itself: F4, for instance, opens the list of
        // a QComboBox, and the record would not be saved.
        case Qt::Key_F10: keyPressEvent(k); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(o, e);
}

QSize TdfmCadastro::sizeHint() const
{
    // A scroll area hints at a bounded size whatever it holds; the fields' own size decides here.
    QSize s = QWidget::sizeHint();
    const QSize rolagem = fRolagemCampos->sizeHint();
    const int moldura = 2 * fRolagemCampos->frameWidth();
    // Adds the frame and the width of a scroll bar, so that showing the bar does not cover the
    // fields.
    const QSize campos = fRolagemCampos->widget()->sizeHint() +
                         QSize(moldura + style()->pixelMetric(QStyle::PM_ScrollBarExtent), moldura);
    // Only the shortfall is added: fields that need 720 where the area hints at 500 widen the
    // window by 220, and smaller ones change nothing.
    s.rwidth() += qMax(0, campos.width() - rolagem.width());
    s.rheight() += qMax(0, campos.height() - rolagem.height());
    return s;
}

void TdfmCadastro::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    FormShow();
}

void TdfmCadastro::FormShow()
{
    // Column titles are never cut, also before the first search.
    grdDados->resizeColumnsToContents();
    // The first showing runs the search. A window shown again with its dataset open keeps its rows
    // and its place.
    if (!qrDados->active())
        btnBuscarClick();
}

void TdfmCadastro::closeEvent(QCloseEvent *e)
{
    FormClose(e);
}

bool TdfmCadastro::FormCloseQuery()
{
    // Closes without asking unless a row is in edition and the register wants the question;
    // otherwise only a yes lets the window close.
    return !(edicaoAoFechar() && perguntaAoFechar()) ||
           Mensagem(QStringLiteral("Existe um registro em edição! Deseja cancelar a edição e fechar este formulário?"),
                    QStringLiteral("Registro em Edição!"), MsgQuestion, fecharPadraoSim() ? lSim : lNao) == mrYes;
}

void TdfmCadastro::FormClose(QCloseEvent *e)
{
    // A refused close leaves the edition untouched, so this test comes before anything is
    // cancelled.
    if (!FormCloseQuery())
    {
        e->ignore();
        return;
    }
    // Cancels first and closes after, since the pending changes belong to the open dataset.
    pCancelaEdicao();
    qrDados->close();
    e->accept();
}
