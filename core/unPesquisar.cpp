// unPesquisar: generic look-up window and its presets.
#include "core/unPesquisar.h"

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uConsultasPesquisa.h"
#include "core/unDM.h"
#include "core/uMensagem.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

// Runs a parameterised query, shows its rows in a modal grid with a filter cell above each column,
// and keeps the code of the chosen row. A preset sets any per-run state (layout name, value
// column, first column width) and then goes through executa to ExecutaSQL, which opens the query,
// builds the columns and blocks in exibe until the dialog closes. That state must therefore be set
// before the query runs: AjustarGrid_CXGrid and FormShow read it on the way to the screen. The
// grid sits on a sorting and filtering proxy, so its rows must be mapped back before qrDados is
// read.
QPointer<TdfmPesquisar> dfmPesquisar;
// ExecutaSQL ignores the returned int and PesquisaEscolhe looks at result(), so a replacement must
// close the dialog through SetCodigo or done() for a choice to count.
std::function<int(TdfmPesquisar *)> TdfmPesquisar::exibe = [](TdfmPesquisar *p) { return p->exec(); };

namespace
{
// The filter row: a cell matches when it begins with the typed text, ignoring case; "%" first finds it anywhere.
class TFiltroLinha : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Called by the filter cells on each text change; an empty text lifts the condition on that
    // column.
    void setFiltro(int coluna, const QString &texto)
    {
        // Grows on demand: a first text in column 3 makes four entries, of which 0 to 2 stay empty
        // and filter nothing.
        if (fFiltros.size() <= coluna)
            fFiltros.resize(coluna + 1);
        fFiltros[coluna] = texto;
        // Rows that appear or vanish here emit rowsInserted and rowsRemoved, which keep the "no
        // record" label up to date.
        invalidateFilter();
    }

protected:
    // The columns combine with AND: the first filled filter that fails rejects the row.
    bool filterAcceptsRow(int linha, const QModelIndex &pai) const override
    {
        for (int c = 0; c < fFiltros.size(); ++c)
        {
            // A copy, because the leading "%" is cut off below while the stored filter must keep
            // it.
            QString f = fFiltros[c];
            if (f.isEmpty())
                continue;
            const QVariant v = sourceModel()->index(linha, c, pai).data();
            // An empty cell fails any filled filter, so a lone "%" keeps just the rows that have a
            // value in this column.
            if (v.isNull() || v.toString().isEmpty())
                return false;
            const QString t = v.toString();
            // "sil" accepts "Silva" but not "Da Silva"; "%sil" accepts both.
            if (f.startsWith(QLatin1Char('%')))
            {
                f.remove(0, 1);
                if (!t.contains(f, Qt::CaseInsensitive))
                    return false;
            }
            else if (!t.startsWith(f, Qt::CaseInsensitive))
            {
                return false;
            }
        }
        return true;
    }

public:
    // Stays on for the life of the window once gridDBTableView1CustomDrawCell has set it.
    bool pintaInativos = false;

    // Overrides the two colour roles for inactive products; other roles and rows fall through to
    // the base proxy.
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (pintaInativos && (role == Qt::BackgroundRole || role == Qt::ForegroundRole))
        {
            // The cast relies on the constructor giving this proxy a TDatasetModel as its source;
            // another source model would make it undefined behaviour.
            const auto *m = static_cast<const TDatasetModel *>(sourceModel());
            const int coluna = m->query()->fieldIndex(QStringLiteral("pro_ativo"));
            // A result without pro_ativo keeps its normal colours. The row is mapped to the source
            // because sorting and filtering change the row numbers.
            if (coluna >= 0 && !m->query()->value(mapToSource(i).row(), coluna).toBool())
                return role == Qt::BackgroundRole ? QColor(255, 102, 102) : QColor(Qt::black);
        }
        return QSortFilterProxyModel::data(i, role);
    }

private:
    QVector<QString> fFiltros;
};

// Column layout of one preset, applied by AjustarGrid_CXGrid when fPreset equals its name.
struct TLayout
{
    const char *preset;
    QVector<int> larguras; // from the first column; 0 hides it
    QVector<int> ocultas;  // zero-based
    // Stretches the columns over the grid width, which overrides the widths in larguras.
    bool larguraAutomatica;
    int moeda = -1; // zero-based column shown as currency
};

// The names here must match, letter for letter, the fPreset strings set by the presets below; a
// preset without an entry gets evenly stretched columns.
const QVector<TLayout> &layouts()
{
    static const QVector<TLayout> l = {
        {"Pesquisar_Romaneio", {150, 100, 160, 250, 80, 200}, {6, 7, 8, 9}, false},
        {"Pesquisar_Romaneio_Estorno", {150, 100, 100, 200, 120, 120}, {6, 7, 8}, false, 5},
        {"Pesquisar_Entrada", {200, 100, 100, 120, 250, 120}, {6, 7, 8, 9}, false},
        {"Pesquisar_Municipio", {100, 600, 100}, {}, false},
        {"Pesquisar_Pessoa_Animal", {10, 600}, {3, 4}, true},
        {"Pesquisar_Pessoa", {75, 290, 290, 130}, {}, false},
        {"Pesquisar_produto_movimento", {0, 55, 65, 75, 75}, {0}, true},
    };
    return l;
}
} // namespace

TdfmPesquisar::TdfmPesquisar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmPesquisar"));
    setWindowTitle(QStringLiteral("Pesquisar"));
    // The global follows the window built last, and as a QPointer it turns null when that window
    // is destroyed.
    dfmPesquisar = this;
    // Without DM the query has no connection, a case ExecutaSQL tests before it takes a savepoint.
    qrDados = new TDBQuery(DM ? DM->unConnAux : nullptr, this);
    modelo = new TDatasetModel(qrDados, this);
    filtro = new TFiltroLinha(this);
    filtro->setSourceModel(modelo);

    auto *layout = new QVBoxLayout(this);
    auto *aviso =
        new QLabel(QStringLiteral("Utilize % antes do filtro se precisar pesquisar em qualquer parte dos dados!"));
    QFont f = aviso->font();
    f.setBold(true);
    aviso->setFont(f);
    layout->addWidget(aviso);
    auto *linhaFiltro = new QHBoxLayout;
    linhaFiltro->setObjectName(QStringLiteral("linhaFiltro"));
    layout->addLayout(linhaFiltro);
    grid = new QTableView;
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(filtro);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTextElideMode(Qt::ElideRight);
    grid->setAlternatingRowColors(true);
    grid->setSortingEnabled(true);
    grid->installEventFilter(this);
    layout->addWidget(grid, 1);
    // A child of the viewport, so that it lies over the row area and not over the headers.
    lblSemRegistros = new QLabel(QStringLiteral("<Nenhum registro encontrado...>"), grid->viewport());
    lblSemRegistros->setObjectName(QStringLiteral("lblSemRegistros"));
    lblSemRegistros->setTextFormat(Qt::PlainText);
    lblSemRegistros->setAlignment(Qt::AlignCenter);
    // Clicks pass through the label to the grid beneath.
    lblSemRegistros->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Installed after the label exists, because eventFilter resizes the label whenever the
    // viewport changes size.
    grid->viewport()->installEventFilter(this);
    // Counts the proxy's rows, so the label also appears when the query found rows but the typed
    // filters reject them all.
    const auto semRegistros = [this] { lblSemRegistros->setVisible(filtro->rowCount() == 0); };
    connect(filtro, &QAbstractItemModel::modelReset, this, semRegistros);
    connect(filtro, &QAbstractItemModel::layoutChanged, this, semRegistros);
    connect(filtro, &QAbstractItemModel::rowsInserted, this, semRegistros);
    connect(filtro, &QAbstractItemModel::rowsRemoved, this, semRegistros);
    mmoTexto = new QPlainTextEdit;
    mmoTexto->setObjectName(QStringLiteral("mmoTexto"));
    mmoTexto->setReadOnly(true);
    mmoTexto->setMaximumHeight(60);
    mmoTexto->setStyleSheet(QStringLiteral("background-color: #ffffe1"));
    layout->addWidget(mmoTexto);
    auto *botoes = new QHBoxLayout;
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"));
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setDefault(true);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addStretch();
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(900, 500);

    connect(btnSelecionar, &QPushButton::clicked, this, &TdfmPesquisar::SetCodigo);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableView::doubleClicked, this, &TdfmPesquisar::SetCodigo);
    // Clicking a cell, or sorting by a header, makes that column the value column shown in
    // mmoTexto.
    connect(grid, &QTableView::clicked, this, [this](const QModelIndex &i) { defineValor(i.column()); });
    connect(grid->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int c, Qt::SortOrder) { defineValor(c); });
}

// Returns after the user has closed the window. On false, codigo and nome keep what the caller had
// in them.
bool PesquisaEscolhe(const std::function<void(TdfmPesquisar &)> &preset, QString &codigo, QString &nome,
                     QWidget *parent)
{
    TdfmPesquisar p(parent);
    preset(p);
    // Also false when the preset never showed the dialog, as after a failed query or a blank
    // product in Pesquisar_partida, since the result of a new QDialog is Rejected.
    if (p.result() != QDialog::Accepted)
        return false;
    codigo = p.CodigoSelecionado;
    // SetCodigo left qrDados on the chosen row, so field(1) is that row's second column. It must
    // be read before p, which owns the query, goes out of scope.
    nome = p.qrDados->fieldCount() > 1 ? p.qrDados->field(1).asString() : QString();
    return true;
}

bool PesquisaPreenche(const std::function<void(TdfmPesquisar &)> &preset, int &id, QLineEdit *edit, QWidget *parent)
{
    QString codigo, nome;
    const bool escolheu = PesquisaEscolhe(preset, codigo, nome, parent);
    // toInt gives 0 for a code that is not an integer, so callers should tell a choice from a
    // cancel by the return value, not by id.
    id = escolheu ? codigo.toInt() : 0;
    edit->setText(escolheu ? nome : QString());
    return escolheu;
}

// Only sets a flag that the proxy's data() reads while painting. Call it before the preset, which
// blocks until the dialog is closed.
void TdfmPesquisar::gridDBTableView1CustomDrawCell()
{
    static_cast<TFiltroLinha *>(filtro)->pintaInativos = true;
}

// Remembers the value column and shows that cell of the current row in full below the grid, where
// long text is not elided. Without a current row the box is emptied.
void TdfmPesquisar::defineValor(int coluna)
{
    CampoValor = coluna;
    const QModelIndex atual = grid->currentIndex();
    mmoTexto->setPlainText(atual.isValid() ? filtro->index(atual.row(), CampoValor).data().toString() : QString());
}

void TdfmPesquisar::ExecutaSQL(const QString &sql, const QStringList &valores, const TDBParams &fixos)
{
    qrDados->setSQL(sql);
    qrDados->clearParams();
    QStringList nomes;
    // The lookbehind keeps casts out: in "x::date" the first colon is not followed by a name and
    // the second is preceded by a colon, so neither matches.
    static const QRegularExpression parametro(QStringLiteral("(?<!:):([A-Za-z_][A-Za-z0-9_]*)"));
    for (auto it = parametro.globalMatch(sql); it.hasNext();)
    {
        const QString nome = it.next().captured(1);
        // Distinct names in order of first appearance; a name used twice in the SQL takes one
        // value.
        if (!nomes.contains(nome))
            nomes << nome;
    }
    // Advances only on parameters that are not fixed. With :a, :emp, :b in the SQL, emp fixed and
    // the values x and y, a gets "%x%" and b gets "%y%".
    int i = 0;
    for (const QString &nome : nomes)
    {
        const auto fixo = std::find_if(fixos.begin(), fixos.end(), [&](const TDBParam &p) { return p.name == nome; });
        if (fixo != fixos.end())
        {
            qrDados->setParam(nome, fixo->value);
            continue;
        }
        // If there are fewer values than free parameters, value(i) returns an empty string and the
        // rest get "%%", which as a LIKE pattern matches any non-null text.
        qrDados->setParam(nome, valores.isEmpty() ? QStringLiteral("%")
                                                  : QLatin1Char('%') + valores.value(i) + QLatin1Char('%'));
        ++i;
    }
    // A failure must not discard a transaction the caller holds open on the connection.
    try
    {
        // Declared inside the try, so that stack unwinding destroys it before the handler opens
        // the message and waits for the user.
        std::optional<TDBSavepoint> protecao;
        if (qrDados->connection())
            protecao.emplace(*qrDados->connection());
        qrDados->open();
        if (protecao)
            protecao->release();
    }
    catch (const std::exception &e)
    {
        // FormShow normally clears the preset name, but it will not run now; a later preset
        // without a layout of its own would otherwise inherit this one.
        fPreset.clear();
        Mensagem(TextoErro(e), MsgInformation);
        // Clears an Accepted left by an earlier run of the same window, which would look like a
        // choice.
        setResult(0);
        return;
    }
    // Must come after open(), which supplies the columns, and before exibe, because FormShow
    // indexes filtros.
    AjustarGrid_CXGrid();
    exibe(this);
}

// Rebuilds the filter row for the columns of the new result and then applies the preset's layout.
void TdfmPesquisar::AjustarGrid_CXGrid()
{
    QLayout *linha = findChild<QHBoxLayout *>(QStringLiteral("linhaFiltro"));
    // Deleting a cell also takes it out of its layout; the list is then cleared so that it holds
    // no dangling pointers.
    qDeleteAll(filtros);
    filtros.clear();
    for (int c = 0; c < modelo->columnCount(); ++c)
    {
        auto *e = new QLineEdit;
        e->setObjectName(QStringLiteral("filtro%1").arg(c));
        e->setPlaceholderText(modelo->headerData(c, Qt::Horizontal).toString());
        e->setToolTip(QStringLiteral("Clique aqui para filtrar"));
        // Lets Enter in a filter cell choose the current row.
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this,
                [this, c](const QString &t) { static_cast<TFiltroLinha *>(filtro)->setFiltro(c, t); });
        linha->addWidget(e);
        filtros.append(e);
    }
    QHeaderView *h = grid->horizontalHeader();
    // Hidden columns belong to the previous run's layout, so all are shown again first.
    for (int c = 0; c < modelo->columnCount(); ++c)
        grid->setColumnHidden(c, false);
    const auto achado = std::find_if(layouts().begin(), layouts().end(),
                                     [this](const TLayout &l) { return fPreset == QLatin1String(l.preset); });
    if (achado == layouts().end())
    {
        h->setSectionResizeMode(QHeaderView::Stretch);
        return;
    }
    // Set before the widths, because sections in Stretch mode are sized by the header and ignore a
    // given width.
    h->setSectionResizeMode(QHeaderView::Interactive);
    // A width of 0 is merely skipped; the column disappears through ocultas, which is why
    // Pesquisar_produto_movimento names column 0 in both lists.
    for (int c = 0; c < achado->larguras.size() && c < modelo->columnCount(); ++c)
        if (achado->larguras[c] > 0)
            grid->setColumnWidth(c, achado->larguras[c]);
    for (int c : achado->ocultas)
        grid->setColumnHidden(c, true);
    if (achado->larguraAutomatica)
        h->setSectionResizeMode(QHeaderView::Stretch);
}

void TdfmPesquisar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TdfmPesquisar::FormShow()
{
    // Column 0 holds the code, so a preset that sets no value column opens on the second one.
    if (CampoValor == 0)
        CampoValor = 1;
    // The layout is already applied; clearing the name keeps it from reaching the next preset.
    fPreset.clear();
    if (TamanhoColuna0 > 0)
        grid->setColumnWidth(0, TamanhoColuna0);
    TamanhoColuna0 = 0;
    // Guards results with too few columns: one with a single column has no cell 1 to sort by.
    // Sorting by -1 puts the proxy back in the source order.
    if (CampoValor < filtros.size())
    {
        // The value column sorted descending, except for persons, which keep the query's order.
        if (modulo_pesquisa != QLatin1String("pessoa"))
            grid->sortByColumn(CampoValor, Qt::DescendingOrder);
        else
            filtro->sort(-1);
        filtros[CampoValor]->setFocus();
    }
    // Done after sorting, so the current row is the first one as displayed.
    if (filtro->rowCount() > 0)
        grid->setCurrentIndex(filtro->index(0, CampoValor));
    defineValor(CampoValor);
    // The last focus call wins: the keyboard starts in the grid, where the arrow keys move and
    // Enter chooses.
    grid->setFocus();
}

// Shared end of the button, the double click and Enter: places qrDados on the chosen row, stores
// its code and closes with Accepted.
void TdfmPesquisar::SetCodigo()
{
    // Without a current cell the first visible row is taken, for example after filtering has
    // removed the current one.
    const QModelIndex atual = grid->currentIndex().isValid() ? grid->currentIndex() : filtro->index(0, 0);
    // With no row to choose, the dialog stays open.
    if (filtro->rowCount() == 0 || !atual.isValid())
        return;
    // The view's row 0 may be row 12 of the query once sorted. Callers read the other columns from
    // qrDados afterwards, so it must be left on the mapped row.
    qrDados->setRecNo(filtro->mapToSource(atual).row());
    CodigoSelecionado = qrDados->fieldCount() > 0 ? qrDados->field(0).asString() : QString();
    done(QDialog::Accepted);
}

void TdfmPesquisar::keyPressEvent(QKeyEvent *e)
{
    // F3 is swallowed here and does not reach QDialog.
    if (e->key() == Qt::Key_F3)
        return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    {
        SetCodigo();
        return;
    }
    // Escape gets its usual handling here: QDialog rejects, and the look-up counts as cancelled.
    QDialog::keyPressEvent(e);
}

// Serves three kinds of object: the grid, its viewport and the filter cells.
bool TdfmPesquisar::eventFilter(QObject *o, QEvent *e)
{
    if (o == grid->viewport())
    {
        if (e->type() == QEvent::Resize)
            lblSemRegistros->setGeometry(grid->viewport()->rect());
        // Never consumes a viewport event, so painting and mouse handling go on as usual.
        return false;
    }
    if (e->type() == QEvent::KeyPress)
    {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        {
            SetCodigo();
            // Consumed, so the same key press does not travel on to keyPressEvent and choose a
            // second time.
            return true;
        }
    }
    // Coming back from a filter cell, the current row may have changed, so the text box is
    // refreshed.
    if (o == grid && e->type() == QEvent::FocusIn)
        defineValor(CampoValor);
    return QDialog::eventFilter(o, e);
}

// An empty text passes no values, so the free parameters become "%"; "ana" makes the first of them
// "%ana%". The fixed parameters come with the query.
void TdfmPesquisar::executa(const TConsultaPesquisa &consulta, const QString &texto)
{
    ExecutaSQL(consulta.sql, texto.isEmpty() ? QStringList() : QStringList{texto}, consulta.fixos);
}

// ---- presets ---------------------------------------------------------------------------------------------------

namespace Q = ConsultasPesquisa;

namespace
{
// 0 stands for no user when DM does not exist.
int usuarioLogado()
{
    return DM ? DM->getUserID() : 0;
}
} // namespace

void TdfmPesquisar::Pesquisar_Operacao_Documentos(const QString &texto)
{
    executa(Q::OperacaoDocumentos(), texto);
}

void TdfmPesquisar::Pesquisar_Operacao_Fiscal(const QString &texto)
{
    executa(Q::OperacaoFiscal(), texto);
}

void TdfmPesquisar::Pesquisar_Operacao(const QString &texto)
{
    Pesquisar_Operacao_Fiscal(texto);
}

void TdfmPesquisar::Pesquisar_Tipo_Operacao(const QString &texto)
{
    executa(Q::TipoOperacao(), texto);
}

void TdfmPesquisar::Pesquisar_Conta_Banco(const QString &texto)
{
    executa(Q::ContaBanco(usuarioLogado()), texto);
}

// The text is ignored, here and in the other presets with an unnamed parameter: the list opens
// without it and is narrowed in the filter row.
void TdfmPesquisar::Pesquisar_Caixa_Conta_Banco(const QString &)
{
    executa(Q::CaixaContaBanco(usuarioLogado()));
}

void TdfmPesquisar::Pesquisar_Documento(bool comProdutoAgenda)
{
    executa(Q::Documento(comProdutoAgenda));
}

void TdfmPesquisar::Pesquisar_Cidade(const QString &texto, const QString &uf)
{
    executa(Q::Cidade(uf), texto);
}

void TdfmPesquisar::Pesquisar_produto_movimento(const QString &texto)
{
    fPreset = QStringLiteral("Pesquisar_produto_movimento");
    // Opens on the fifth column; column 0 is hidden by this preset's layout.
    CampoValor = 4;
    executa(Q::ProdutoMovimento(), texto);
}

void TdfmPesquisar::Pesquisar_produto(const QString &texto)
{
    executa(Q::Produto(), texto);
}

void TdfmPesquisar::Pesquisar_partida(const QString &produto)
{
    // Returns before any query runs, so the window is not shown and its result stays as it was.
    if (produto.trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Produto, não informado."), MsgInformation);
        return;
    }
    // " 12 " becomes 12; text that is not an integer becomes 0.
    executa(Q::Partida(produto.trimmed().toInt()));
}

void TdfmPesquisar::Pesquisar_local_produto(const QString &)
{
    executa(Q::LocalProduto());
}

void TdfmPesquisar::Pesquisar_lote_produto(int produto)
{
    executa(Q::LoteProduto(produto));
}

void TdfmPesquisar::Pesquisar_Pessoa_Animal()
{
    // The layout hides columns 3 and 4 and stretches the others, so its widths of 10 and 600 do
    // not last.
    fPreset = QStringLiteral("Pesquisar_Pessoa_Animal");
    executa(Q::PessoaAnimal());
}

void TdfmPesquisar::Pesquisar_Pessoa_Endereco(const QString &texto)
{
    executa(Q::PessoaEndereco(), texto);
}

void TdfmPesquisar::Pesquisar_Contador(const QString &texto)
{
    executa(Q::Contador(), texto);
}

void TdfmPesquisar::Pesquisar_Banco(const QString &texto)
{
    executa(Q::Banco(), texto);
}

void TdfmPesquisar::Pesquisar_Servico_Agenda(int produto, bool filtraProduto)
{
    executa(Q::ServicoAgenda(produto, filtraProduto));
}

void TdfmPesquisar::Pesquisar_Empresa()
{
    executa(Q::Empresa(usuarioLogado()));
}

// The master test reads the logged-in user as in Pesquisar_Empresa.
void TdfmPesquisar::Pesquisar_Empresa_Monitor()
{
    Pesquisar_Empresa();
}

void TdfmPesquisar::Pesquisar_Conta_Boleto()
{
    executa(Q::ContaBoleto());
}

void TdfmPesquisar::Pesquisar_Veiculo()
{
    setWindowTitle(QStringLiteral("SELECIONE O VEICULO DE TRANSPORTE"));
    executa(Q::Veiculo());
}

void TdfmPesquisar::Pesquisar_Condutor()
{
    setWindowTitle(QStringLiteral("SELECIONE O CONDUTOR DO VEÍCULO"));
    executa(Q::Condutor());
}

void TdfmPesquisar::Pesquisar_Estado()
{
    executa(Q::Estado());
}

void TdfmPesquisar::Pesquisar_SubGrupoNCM(int grupo)
{
    executa(Q::SubGrupoNCM(grupo));
}

void TdfmPesquisar::Pesquisar_Genero(const QString &texto)
{
    executa(Q::Genero(), texto);
}

void TdfmPesquisar::Pesquisar_Status(const QString &texto)
{
    executa(Q::Status(), texto);
}

void TdfmPesquisar::Pesquisar_Marca(const QString &texto)
{
    executa(Q::Marca(), texto);
}

void TdfmPesquisar::Pesquisar_Grupo_Produto(const QString &texto)
{
    executa(Q::GrupoProduto(), texto);
}

void TdfmPesquisar::Pesquisar_Grupo_Produto_Com_Servico()
{
    executa(Q::GrupoProdutoComServico());
}

void TdfmPesquisar::Pesquisar_GRUPO_NCM(const QString &texto)
{
    executa(Q::GrupoNCM(), texto);
}

void TdfmPesquisar::Pesquisar_CFOP(const QString &texto)
{
    executa(Q::CFOP(), texto);
}

void TdfmPesquisar::Pesquisar_CEST(const QString &texto)
{
    TamanhoColuna0 = 1000;
    executa(Q::CEST(), texto);
}

void TdfmPesquisar::Pesquisar_NCM(const QString &texto)
{
    TamanhoColuna0 = 1000;
    executa(Q::NCM(), texto);
}

void TdfmPesquisar::Pesquisar_NCM_Regra(int grupo, int subgrupo)
{
    TamanhoColuna0 = 1000;
    executa(Q::NCMRegra(grupo, subgrupo));
}

void TdfmPesquisar::Pesquisar_Pais(const QString &texto)
{
    executa(Q::Pais(), texto);
}

void TdfmPesquisar::Pesquisar_TipoProduto(const QString &texto)
{
    executa(Q::TipoProduto(), texto);
}

void TdfmPesquisar::Pesquisar_Usuario()
{
    executa(Q::Usuario());
}

void TdfmPesquisar::Pesquisar_Pessoa_Extrato(const QString &texto)
{
    executa(Q::PessoaExtrato(), texto);
}

void TdfmPesquisar::Pesquisar_Funcionario(const QString &)
{
    executa(Q::Funcionario());
}

void TdfmPesquisar::Pesquisar_Funcionario_Vendedor()
{
    executa(Q::FuncionarioVendedor());
}

void TdfmPesquisar::Pesquisar_Vendedor(const QString &texto)
{
    executa(Q::Vendedor(), texto);
}

void TdfmPesquisar::Pesquisar_Municipio(const QString &uf)
{
    fPreset = QStringLiteral("Pesquisar_Municipio");
    executa(Q::Municipio(uf));
}

void TdfmPesquisar::Pesquisar_Pessoa(const QString &)
{
    fPreset = QStringLiteral("Pesquisar_Pessoa");
    // Makes FormShow keep the order of the query instead of sorting by the value column.
    modulo_pesquisa = QStringLiteral("pessoa");
    executa(Q::Pessoa());
}

void TdfmPesquisar::Pesquisar_Pessoa_Receber(const QString &)
{
    // The DM test comes first, so the connection is not dereferenced without it; the query is then
    // built as if the function did not exist.
    executa(Q::PessoaReceber(DM && Q::ExisteFuncaoFinanceiro(*DM->unConnAux)));
}

void TdfmPesquisar::Pesquisar_Agronomo(const QString &)
{
    executa(Q::Agronomo());
}

void TdfmPesquisar::Pesquisar_Pessoa_Fornecedor(const QString &)
{
    executa(Q::PessoaFornecedor());
}

void TdfmPesquisar::Pesquisar_Pessoa_Fornecedor_Transportadora(const QString &)
{
    executa(Q::PessoaFornecedorTransportadora());
}

// Without servico_empresa no service is linked to any company.
void TdfmPesquisar::Pesquisar_Servicos(const QString &empresa)
{
    // A missing DM counts as a missing table, and a blank or non-numeric company becomes 0.
    executa(Q::Servicos(empresa.trimmed().toInt(), DM && DM->ExisteTabelaFB(QStringLiteral("servico_empresa"))));
}

void TdfmPesquisar::Pesquisar_Itens_Salvo_Venda()
{
    executa(Q::ItensSalvoVenda());
}

void TdfmPesquisar::Pesquisar_Romaneio()
{
    fPreset = QStringLiteral("Pesquisar_Romaneio");
    executa(Q::Romaneio());
}

void TdfmPesquisar::Pesquisar_Entrada()
{
    fPreset = QStringLiteral("Pesquisar_Entrada");
    // Opens sorted by the third column, descending.
    CampoValor = 2;
    executa(Q::Entrada());
}

void TdfmPesquisar::Pesquisar_Romaneio_Storno()
{
    // The layout key is spelled "Estorno", unlike the method name; it must equal the entry in
    // layouts(), or the default stretched columns are used.
    fPreset = QStringLiteral("Pesquisar_Romaneio_Estorno");
    executa(Q::RomaneioEstorno());
}
