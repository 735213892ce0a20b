// unRegrasFiscais: tax-rule register and the copy of rules between companies.
#include "management/unRegrasFiscais.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/uJanelas.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "management/uRegrasFiscais.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Edits tax rules one row at a time and copies selected rules to another company.
// registroCarregado spreads the current row over the boxes and the ids ending in ADD; look-ups and
// typed codes change both, and editoresParaRegra writes them back before the validation, the
// duplicate check and the save. The ids, not the texts, carry the conditions. The company decides
// whether CST or CSOSN is shown, and the chosen code decides which ICMS fields are enabled. The
// copy tab reads the rows of the search list and writes through a second query inside one
// transaction.
QPointer<TdfmRegrasFiscais> dfmRegrasFiscais;

using namespace HabilitaIcms;

namespace
{
// The table name serves three places that must agree: the base class settings, the updating table
// of the copy query and the id generation in the save and in the copy.
const QString tabelaRegra = QStringLiteral("operacao_empresa_regra");
const QString sequenciaRegra = QStringLiteral("seq_operacao_empresa_regra_id");
// Doubles as the minimum of the date boxes and as the mark for "empty", so caixaData, dataDe and
// poeData must keep using this same value. A real 01/01/1900 cannot be told from no date.
const QDate semData(1900, 1, 1); // a date box at its minimum shows nothing: no date chosen

using TOpcoes = QVector<QPair<QString, QVariant>>;

// The -1 of "Ambos" is a stored value like the others, not a missing choice; a box with nothing
// chosen has index -1 and yields a null instead. The same holds for the two lists below.
const TOpcoes opcoesContribuinte = {{QStringLiteral("-1 - Ambos"), -1},
                                    {QStringLiteral("1 - Contribuinte"), 1},
                                    {QStringLiteral("2 - Isento"), 2},
                                    {QStringLiteral("9 - Não Contribuinte"), 9}};
const TOpcoes opcoesConsumidorFinal = {
    {QStringLiteral("-1 - Ambos"), -1}, {QStringLiteral("0 - Normal"), 0}, {QStringLiteral("1 - Consumidor Final"), 1}};
const TOpcoes opcoesTipoTributo = {{QStringLiteral("-1 - Ambos"), -1},
                                   {QStringLiteral("1 -Tributado"), 1},
                                   {QStringLiteral("2 - Substituição Tributária"), 2},
                                   {QStringLiteral("3 - Isento"), 3},
                                   {QStringLiteral("4 - Reduzido"), 4}};
const TOpcoes opcoesOrigem = {
    {QStringLiteral("0 - Nacional, exceto as indicadas nos códigos 3,4,5 E 8"), 0},
    {QStringLiteral("1 - Estrangeira - Importação Direta, excea indicada no código 6"), 1},
    {QStringLiteral("2 - Estrangeira - Adquirida no Mercado Interno - Adquirida no mercado interno, exceto indicada no "
                    "código 7"),
     2},
    {QStringLiteral("3 - Nacional, mercadoria ou bem com conteúdo de importação a 40% e inferior ou igual a 70%"), 3},
    {QStringLiteral("4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos "
                    "de que tratam as legilações citadas no ajuste"),
     4},
    {QStringLiteral("5 - Nacional, mercadoria ou bem com conteúdo de importação inferior ou igual a 40%"), 5},
    {QStringLiteral("6 - Estrangeira - Importação direta, sem similar nacional, constante em lista de CAMEX e gás "
                    "natural"),
     6},
    {QStringLiteral("7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX "
                    "e gás natural"),
     7},
    {QStringLiteral("8 - Naciona, mercadoria ou bem com conteúdo de importação superior a 70%"), 8}};
// The last item has neither text nor value, so the user can go back to "no modality"; escolhido
// returns a null for it and the column is emptied on save.
const TOpcoes opcoesModBC = {{QStringLiteral("0 - Margem Valor Agregado (%)"), 0},
                             {QStringLiteral("1 - Pauta (valor)"), 1},
                             {QStringLiteral("2 - Preço Tabelado Máximo (valor)"), 2},
                             {QStringLiteral("3 - Valor da Operação"), 3},
                             {QString(), QVariant()}};
const TOpcoes opcoesModBCST = {{QStringLiteral("0 - Preço Tabelado ou Máximo Sugerido"), 0},
                               {QStringLiteral("1 - Lista Negativa (valor)"), 1},
                               {QStringLiteral("2 - Lista Positiva (valor)"), 2},
                               {QStringLiteral("3 - Lista Neutra (valor)"), 3},
                               {QStringLiteral("4 - Margem Valor Agregado (%)"), 4},
                               {QStringLiteral("5 - Pauta (valor)"), 5},
                               {QString(), QVariant()}};

bool permitido(int permissao)
{
    return PermissaoConcedida(permissao, 0, true);
}

QComboBox *lista(QWidget *pai, const QString &nome, const TOpcoes &opcoes)
{
    // QComboBox selects its first item by itself once items arrive, which would look like a choice
    // of the user. The index is therefore put back to -1 at the end, and the search and the
    // validation rely on -1 meaning "nothing chosen".
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    for (const auto &[texto, valor] : opcoes)
        c->addItem(texto, valor);
    c->setCurrentIndex(-1);
    return c;
}

// The item holding the value; an empty value chooses the item without one, or none.
void escolhe(QComboBox *c, const QVariant &valor)
{
    for (int i = 0; i < c->count(); ++i)
    {
        // The null test comes first because a null turned into a number gives 0, which is a real
        // code in several lists. With a null value opcoesModBC stops at its blank last item, while
        // opcoesOrigem has no such item and ends with index -1; a stored 0 picks "0 - ..." in
        // both.
        const QVariant d = c->itemData(i);
        if (valor.isNull() ? d.isNull() : (!d.isNull() && d.toInt() == valor.toInt()))
        {
            c->setCurrentIndex(i);
            return;
        }
    }
    c->setCurrentIndex(-1);
}

QVariant escolhido(const QComboBox *c)
{
    // Nothing chosen and the blank item both come out as a null QVariant, so callers that must
    // tell them apart look at currentIndex.
    return c->currentIndex() < 0 ? QVariant() : c->currentData();
}

QDateEdit *caixaData(QWidget *pai, const QString &nome)
{
    // Builds a date box that can look empty, which QDateEdit does not offer by itself: at the
    // minimum date it shows the special text instead of a date. The text is one blank because Qt
    // turns the feature off for an empty string, and the box would then show 01/01/1900.
    auto *d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(semData);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(semData);
    return d;
}

QDate dataDe(const QDateEdit *d)
{
    // Gives an invalid QDate for an empty box, which callers test with isValid before they store
    // or require the date.
    return d->date() == semData ? QDate() : d->date();
}

void poeData(QDateEdit *d, const QDate &data)
{
    // The inverse of dataDe: an invalid date, such as one read from a null column, empties the
    // box.
    d->setDate(data.isValid() ? data : semData);
}

QLineEdit *caixaNumero(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    // Up to three digits, then optionally a comma or a point with up to two decimals: "12,5" and
    // "100.00" can be typed, "1000", "1,234" and a minus sign cannot. The empty text is accepted
    // too and means no value.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}([.,][0-9]{0,2})?")), e));
    return e;
}

QVariant numeroDe(const QLineEdit *e)
{
    // An empty box gives a null and not 0, so that a rate left out stays distinct from a rate of
    // 0,00 in the row.
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(fStrToFloat(t));
}

bool vazio(const QVariant &v)
{
    // The string test is needed besides isNull: in Qt 6 a QVariant holding an empty QString is not
    // null, yet an empty text column has to count as empty here.
    return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

// An id column: empty and 0 both mean "any".
int idDe(const QVariant &v)
{
    return vazio(v) ? 0 : v.toInt();
}

// One look-up row of a condition grid: caption, code, button and description.
void linhaPesquisa(QGridLayout *g, int &l, const QString &rotulo, const TdfmRegrasFiscais::TCampoPesquisa &c)
{
    // The label takes its parent from the grid, so the grid must already be set on a widget. The
    // row counter belongs to the caller and is moved on by one, which lets successive calls stack
    // their rows.
    g->addWidget(new QLabel(rotulo, g->parentWidget()), l, 0);
    g->addWidget(c.codigo, l, 1);
    g->addWidget(c.botao, l, 2);
    g->addWidget(c.descricao, l, 3);
    ++l;
}

// A copy stopped at a rule; the message says why (empty when the routine that refused has shown its own).
struct TCopiaParada
{
    QString mensagem;
};
} // namespace

// ---- construction ----------------------------------------------------------------------------------------------

TdfmRegrasFiscais::TCampoPesquisa TdfmRegrasFiscais::campoPesquisa(QWidget *pai, const QString &nome, bool digitavel)
{
    // Makes the three widgets of one look-up and names them from one stem: "UF" gives edUF, btnUF
    // and edDescUF. The caller places them. With digitavel false the code can be filled through
    // the button alone; ligaCondicao reads that read-only flag later to decide whether leaving the
    // field needs a check.
    TCampoPesquisa c;
    c.codigo = new QLineEdit(pai);
    c.codigo->setObjectName(QStringLiteral("ed") + nome);
    c.codigo->setReadOnly(!digitavel);
    c.codigo->setMaximumWidth(c.codigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    // The filter brings the Delete key to eventFilter, which clears the whole condition. It is
    // also the way to empty a read-only code box from the keyboard.
    c.codigo->installEventFilter(this);
    c.botao = new QPushButton(QStringLiteral("..."), pai);
    c.botao->setObjectName(QStringLiteral("btn") + nome);
    c.botao->setAutoDefault(false);
    c.botao->setFixedWidth(c.botao->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    c.descricao = new QLineEdit(pai);
    c.descricao->setObjectName(QStringLiteral("edDesc") + nome);
    c.descricao->setReadOnly(true);
    c.descricao->setFocusPolicy(Qt::NoFocus);
    return c;
}

void TdfmRegrasFiscais::ligaBusca(QLineEdit *edit, QPushButton *botao, int *id, TPesquisa *pesquisa)
{
    // The connection keeps the addresses of the id and of the look-up, so both must live as long
    // as the form. The look-up is read at the click, not copied here. A cancelled look-up clears
    // the filter: the id becomes 0 and the text empty, so id and text stay in step.
    connect(botao, &QPushButton::clicked, this, [edit, id, pesquisa] {
        QString codigo, nome;
        const bool ok = (*pesquisa)(QString(), codigo, nome);
        *id = ok ? codigo.toInt() : 0;
        edit->setText(ok ? nome : QString());
    });
}

TdfmRegrasFiscais::TdfmRegrasFiscais(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro e Manutenção de Regras Fiscais"), QStringLiteral("Regra"), tabelaRegra,
                    sequenciaRegra, QStringLiteral("r"), PERM_DOCUMENTOS_FISCAIS_REGRAS_FISCAIS_NOVO,
                    PERM_DOCUMENTOS_FISCAIS_REGRAS_FISCAIS_ALTERAR, PERM_DOCUMENTOS_FISCAIS_REGRAS_FISCAIS_EXCLUIR},
                   parent)
{
    setObjectName(QStringLiteral("dfmRegrasFiscais"));
    // A second name for the base class query; it must be set before montaCopia, which builds the
    // source list of the copy on it.
    qrRegras = qrDados;
    qrRegras->setObjectName(QStringLiteral("qrRegras"));
    setWindowTitle(QStringLiteral("..:: Manutenção de Regras Fiscais ::.."));
    dfmRegrasFiscais = this;

    // The order of the building steps matters. montaCopia creates the two models that montaColunas
    // gives columns to; montaCondicoes and the three tabs create the editors that ligaEditores
    // connects, and ligaEditores also reads their read-only flags. travaPaineis and stDados come
    // last because they touch widgets of every step, and travaPaineis sets the locked flag that
    // stDados compares.
    montaPesquisas();
    montaFiltros();
    montaCopia();
    auto *editor = new QWidget(tsDados);
    auto *ev = new QVBoxLayout(editor);
    ev->setContentsMargins(0, 0, 0, 0);
    montaCondicoes(editor, ev);
    pcSaidas = new QTabWidget(editor);
    pcSaidas->setObjectName(QStringLiteral("pcSaidas"));
    pcSaidas->addTab(montaIcms(), QStringLiteral("ICMS"));
    pcSaidas->addTab(montaPisCofinsIpi(), QStringLiteral("Pis/Cofins/IPI"));
    pcSaidas->addTab(montaInformacao(), QStringLiteral("Informação Complementar"));
    ev->addWidget(pcSaidas, 1);
    pnlCampos->addRow(editor);
    ligaEditores();
    montaColunas();
    travaPaineis(true);
    stDados();
}

void TdfmRegrasFiscais::montaPesquisas()
{
    // Turns a preset of the search window into a look-up of the form (text, code, name) that
    // returns whether a row was chosen. The outer lambda keeps the preset by value, since it runs
    // long after this method has ended.
    const auto preset = [this](std::function<void(TdfmPesquisar &, const QString &)> p) {
        return [this, p](const QString &t, QString &c, QString &n) {
            return PesquisaEscolhe([&](TdfmPesquisar &w) { p(w, t); }, c, n, this);
        };
    };
    // The company look-up ignores the typed text, as do those for state, NCM sub-group and rule
    // NCM; the others hand the text on to their preset.
    pesquisaEmpresa = preset([](TdfmPesquisar &p, const QString &) { p.Pesquisar_Empresa(); });
    pesquisaOperacao = preset([](TdfmPesquisar &p, const QString &t) { p.Pesquisar_Operacao_Fiscal(t); });
    pesquisaCFOP = preset([](TdfmPesquisar &p, const QString &t) { p.Pesquisar_CFOP(t); });
    pesquisaUF = preset([](TdfmPesquisar &p, const QString &) { p.Pesquisar_Estado(); });
    pesquisaNCM = preset([](TdfmPesquisar &p, const QString &t) { p.Pesquisar_NCM(t); });
    pesquisaGrupoNCM = preset([](TdfmPesquisar &p, const QString &t) { p.Pesquisar_GRUPO_NCM(t); });
    // Through the captured form the group id is read when the window opens, so the list follows
    // the group chosen at that moment. The NCM look-up below reads group and sub-group in the same
    // way.
    pesquisaSubGrupoNCM = preset([this](TdfmPesquisar &p, const QString &) { p.Pesquisar_SubGrupoNCM(NcmGRUPOADD); });
    pesquisaNCMRegra =
        preset([this](TdfmPesquisar &p, const QString &) { p.Pesquisar_NCM_Regra(NcmGRUPOADD, NcmSUBGRUPOADD); });
    // The product preset lists id, code and description: the id (its first column) and the description are taken.
    pesquisaProduto = [this](const QString &t, QString &c, QString &n) {
        // Runs its own search window instead of using the preset helper, because the description
        // has to be read from the window's query after it was accepted and while the window still
        // exists.
        TdfmPesquisar p(this);
        p.Pesquisar_produto(t);
        if (p.result() != QDialog::Accepted)
            return false;
        c = p.CodigoSelecionado;
        n = p.qrDados->fieldByName(QStringLiteral("Descrição")).asString();
        return true;
    };
}

void TdfmRegrasFiscais::montaFiltros()
{
    // Creates one read-only filter box with its button and hands both back through the reference
    // parameters. The button's name comes from the box's name without its first two letters:
    // edBuscaUF becomes btnBuscaUF.
    const auto filtroPesquisa = [this](const QString &rotulo, const QString &nome, QLineEdit *&edit,
                                       QPushButton *&botao) {
        const int linha = proximaLinhaFiltro(rotulo);
        edit = new QLineEdit;
        edit->setObjectName(nome);
        edit->setReadOnly(true);
        botao = new QPushButton(QStringLiteral("..."));
        botao->setObjectName(QStringLiteral("btn") + nome.mid(2));
        botao->setAutoDefault(false);
        pnlFiltros->addWidget(edit, linha, 1);
        pnlFiltros->addWidget(botao, linha, 2);
    };
    filtroPesquisa(QStringLiteral("Empresa:"), QStringLiteral("edBuscaEmpresa"), edBuscaEmpresa, btnBuscaEmpresa);
    filtroPesquisa(QStringLiteral("Produto:"), QStringLiteral("edBuscaProduto"), edBuscaProduto, btnBuscaProduto);
    filtroPesquisa(QStringLiteral("CFOP Origem:"), QStringLiteral("edBuscaCfopOrigem"), edBuscaCfopOrigem,
                   btnBuscaCfopOrigem);
    filtroPesquisa(QStringLiteral("UF:"), QStringLiteral("edBuscaUF"), edBuscaUF, btnBuscaUF);
    filtroPesquisa(QStringLiteral("NCM:"), QStringLiteral("edBuscaNCM"), edBuscaNCM, btnBuscaNCM);
    filtroPesquisa(QStringLiteral("Operação:"), QStringLiteral("edBuscaOperacao"), edBuscaOperacao, btnBuscaOperacao);
    // Has to follow the creation of the boxes above, since the pointers are copied into the
    // connection. The filter ids are separate from the ids of the edited rule, so searching does
    // not touch a rule.
    ligaBusca(edBuscaEmpresa, btnBuscaEmpresa, &EmpresaBUSCA, &pesquisaEmpresa);
    ligaBusca(edBuscaProduto, btnBuscaProduto, &iProduto, &pesquisaProduto);
    ligaBusca(edBuscaCfopOrigem, btnBuscaCfopOrigem, &iCFOPOrigem, &pesquisaCFOP);
    ligaBusca(edBuscaUF, btnBuscaUF, &iUF, &pesquisaUF);
    ligaBusca(edBuscaNCM, btnBuscaNCM, &iNCM, &pesquisaNCM);
    ligaBusca(edBuscaOperacao, btnBuscaOperacao, &OperacaoBUSCA, &pesquisaOperacao);
    int linha = proximaLinhaFiltro(QStringLiteral("Vigê. Inicial :"));
    edBuscaVigInicial = caixaData(this, QStringLiteral("edBuscaVigInicial"));
    pnlFiltros->addWidget(edBuscaVigInicial, linha, 1);
    linha = proximaLinhaFiltro(QStringLiteral("Vigê. Final :"));
    edBuscaVigFinal = caixaData(this, QStringLiteral("edBuscaVigFinal"));
    pnlFiltros->addWidget(edBuscaVigFinal, linha, 1);
    linha = proximaLinhaFiltro(QStringLiteral("Contribuinte:"));
    // Left with no choice by lista, which textoBusca takes as "do not filter"; choosing "Ambos" is
    // a filter on the value -1.
    cbBuscaContribuinte = lista(this, QStringLiteral("cbBuscaContribuinte"), opcoesContribuinte);
    pnlFiltros->addWidget(cbBuscaContribuinte, linha, 1);
    linha = proximaLinhaFiltro(QStringLiteral("Tipo Tributo:"));
    cbBuscaTipoTributo = lista(this, QStringLiteral("cbBuscaTipoTributo"), opcoesTipoTributo);
    pnlFiltros->addWidget(cbBuscaTipoTributo, linha, 1);
}

// "Busca Regra" and "Copiar Regra": the list moves into the first tab.
void TdfmRegrasFiscais::montaCopia()
{
    auto *pesquisa = static_cast<QVBoxLayout *>(tsPesquisa->layout());
    // The position must be taken before the list is removed, as the layout no longer knows it
    // afterwards. The tabs then go in at the same place, so whatever stands above and below the
    // list keeps its order.
    const int posGrade = pesquisa->indexOf(grdDados);
    pesquisa->removeWidget(grdDados);
    pcPesquisa = new QTabWidget(tsPesquisa);
    pcPesquisa->setObjectName(QStringLiteral("pcPesquisa"));
    tsBusca = new QWidget;
    tsCopia = new QWidget;
    pcPesquisa->addTab(tsBusca, QStringLiteral("Busca Regra"));
    pcPesquisa->addTab(tsCopia, QStringLiteral("Copiar Regra"));
    auto *busca = new QVBoxLayout(tsBusca);
    busca->setContentsMargins(0, 0, 0, 0);
    grdDados->setParent(tsBusca);
    busca->addWidget(grdDados);
    pesquisa->insertWidget(posGrade, pcPesquisa, 1);

    auto *copia = new QGridLayout(tsCopia);
    grdCopiaOrigem = new QTableView(tsCopia);
    grdCopiaOrigem->setObjectName(QStringLiteral("grdCopiaOrigem"));
    // The source list is a second view on the query of the search, not a query of its own: it
    // shows the rows last searched, and a row number in it is a row number in qrRegras.
    // btnCopiaRegrasClick depends on that.
    mdCopiaOrigem = new TDatasetModel(qrRegras, this);
    grdCopiaOrigem->setModel(mdCopiaOrigem);
    // Whole rows must be selected because selectedRows reports a row when its full width is
    // selected; the extended mode lets several rules be copied in one go.
    grdCopiaOrigem->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCopiaOrigem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdCopiaOrigem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    copia->addWidget(grdCopiaOrigem, 0, 0, 3, 1);
    auto *novaEmpresa = new QHBoxLayout;
    novaEmpresa->addWidget(new QLabel(QStringLiteral("Nova Empresa:"), tsCopia));
    edNovaEmpresa = new QLineEdit(tsCopia);
    edNovaEmpresa->setObjectName(QStringLiteral("edNovaEmpresa"));
    edNovaEmpresa->setReadOnly(true);
    novaEmpresa->addWidget(edNovaEmpresa, 1);
    btnNovaEmpresa = new QPushButton(QStringLiteral("..."), tsCopia);
    btnNovaEmpresa->setObjectName(QStringLiteral("btnNovaEmpresa"));
    btnNovaEmpresa->setAutoDefault(false);
    novaEmpresa->addWidget(btnNovaEmpresa);
    copia->addLayout(novaEmpresa, 0, 1, 1, 2);
    btnCopiaRegras = new QPushButton(QStringLiteral(">>\n\nCOPIAR/EDITAR\nREGRA(S)"), tsCopia);
    btnCopiaRegras->setObjectName(QStringLiteral("btnCopiaRegras"));
    btnCopiaRegras->setAutoDefault(false);
    copia->addWidget(btnCopiaRegras, 1, 1);
    // Holds the rules of the destination company and writes the copies. It names its updating
    // table and key because its list also carries a column from elsewhere, the description of the
    // operation.
    qrRegraDuplica = new TDBQuery(DM ? DM->unConn : nullptr, this);
    qrRegraDuplica->setUpdatingTable(tabelaRegra);
    qrRegraDuplica->setKeyFields(QStringLiteral("id"));
    mdCopiaDestino = new TDatasetModel(qrRegraDuplica, this);
    grdCopiaDestino = new QTableView(tsCopia);
    grdCopiaDestino->setObjectName(QStringLiteral("grdCopiaDestino"));
    grdCopiaDestino->setModel(mdCopiaDestino);
    grdCopiaDestino->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCopiaDestino->setEditTriggers(QAbstractItemView::NoEditTriggers);
    copia->addWidget(grdCopiaDestino, 1, 2, 2, 1);
    copia->setColumnStretch(0, 1);
    copia->setColumnStretch(2, 1);
    connect(btnNovaEmpresa, &QPushButton::clicked, this, &TdfmRegrasFiscais::btnNovaEmpresaClick);
    connect(btnCopiaRegras, &QPushButton::clicked, this, &TdfmRegrasFiscais::btnCopiaRegrasClick);
}

// The conditions of the rule and its output CFOP.
void TdfmRegrasFiscais::montaCondicoes(QWidget *editor, QVBoxLayout *ev)
{
    // Starts hidden; registroCarregado shows it for a default rule, and locking the panels or
    // leaving the edition hides it again.
    lblRegraPadrao = new QLabel(QStringLiteral("Regra padrão!"), editor);
    lblRegraPadrao->setObjectName(QStringLiteral("lblRegraPadrao"));
    lblRegraPadrao->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    lblRegraPadrao->hide();
    ev->addWidget(lblRegraPadrao);
    pnlCondicoes = new QWidget(editor);
    pnlCondicoes->setObjectName(QStringLiteral("pnlCondicoes"));
    auto *cond = new QGridLayout(pnlCondicoes);
    int lc = 0;
    // Company and operation cannot be typed, since together they name the company operation the
    // rule belongs to; the remaining conditions accept a typed code that saiDoCampo checks.
    edEmpresa = campoPesquisa(pnlCondicoes, QStringLiteral("Empresa"), false);
    edOperacao = campoPesquisa(pnlCondicoes, QStringLiteral("Operacao"), false);
    edGrupoNCM = campoPesquisa(pnlCondicoes, QStringLiteral("GrupoNCM"), true);
    edSubGrupoNCM = campoPesquisa(pnlCondicoes, QStringLiteral("SubGrupoNCM"), true);
    edNCM = campoPesquisa(pnlCondicoes, QStringLiteral("NCM"), true);
    edProduto = campoPesquisa(pnlCondicoes, QStringLiteral("Produto"), true);
    edUF = campoPesquisa(pnlCondicoes, QStringLiteral("UF"), true);
    edCfopOrigem = campoPesquisa(pnlCondicoes, QStringLiteral("CfopOrigem"), true);
    linhaPesquisa(cond, lc, QStringLiteral("Empresa:"), edEmpresa);
    linhaPesquisa(cond, lc, QStringLiteral("Operação:"), edOperacao);
    linhaPesquisa(cond, lc, QStringLiteral("Grupo NCM:"), edGrupoNCM);
    linhaPesquisa(cond, lc, QStringLiteral("Sub-Grupo NCM:"), edSubGrupoNCM);
    linhaPesquisa(cond, lc, QStringLiteral("NCM:"), edNCM);
    linhaPesquisa(cond, lc, QStringLiteral("Produto:"), edProduto);
    linhaPesquisa(cond, lc, QStringLiteral("UF:"), edUF);
    linhaPesquisa(cond, lc, QStringLiteral("CFOP Origem:"), edCfopOrigem);
    cbContribuinte = lista(pnlCondicoes, QStringLiteral("cbContribuinte"), opcoesContribuinte);
    cbConsumidorFinal = lista(pnlCondicoes, QStringLiteral("cbConsumidorFinal"), opcoesConsumidorFinal);
    cbTipoTributo = lista(pnlCondicoes, QStringLiteral("cbTipoTributo"), opcoesTipoTributo);
    edVigInicial = caixaData(pnlCondicoes, QStringLiteral("edVigInicial"));
    edVigFinal = caixaData(pnlCondicoes, QStringLiteral("edVigFinal"));
    const std::pair<const char *, QWidget *> simples[] = {{"Contribuinte:", cbContribuinte},
                                                          {"Consu. Final :", cbConsumidorFinal},
                                                          {"Tipo Tributo:", cbTipoTributo},
                                                          {"Vigê. Ini. :", edVigInicial},
                                                          {"Vigê. Fi. :", edVigFinal}};
    for (const auto &[rotulo, w] : simples)
    {
        cond->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlCondicoes), lc, 0);
        // The row counter moves on here, after the label above has used it, so caption and box
        // share a row. The box spans the three columns that code, button and description take in
        // the look-up rows.
        cond->addWidget(w, lc++, 1, 1, 3);
    }
    cond->setColumnStretch(3, 1);
    ev->addWidget(pnlCondicoes);
    auto *saida = new QWidget(editor);
    auto *sg = new QGridLayout(saida);
    int ls = 0;
    // The output CFOP sits outside pnlCondicoes because it is a result of the rule and not a
    // condition. Disabling that panel therefore does not reach it, and travaPaineis names its code
    // box and button one by one.
    edCfop = campoPesquisa(saida, QStringLiteral("Cfop"), true);
    linhaPesquisa(sg, ls, QStringLiteral("CFOP:"), edCfop);
    sg->setColumnStretch(3, 1);
    ev->addWidget(saida);
}

QWidget *TdfmRegrasFiscais::montaIcms()
{
    auto *tsICMS = new QWidget;
    auto *ig = new QGridLayout(tsICMS);
    cbOrigem = lista(tsICMS, QStringLiteral("cbOrigem"), opcoesOrigem);
    // Created empty; carregaListas fills it from the database when the form is shown, as it does
    // for CSOSN, PIS, COFINS and IPI.
    cbCST = lista(tsICMS, QStringLiteral("cbCST"), {});
    cbCSOSN = lista(tsICMS, QStringLiteral("cbCSOSN"), {});
    cbModBC = lista(tsICMS, QStringLiteral("cbModBC"), opcoesModBC);
    cbModBCST = lista(tsICMS, QStringLiteral("cbModBCST"), opcoesModBCST);
    lblCST = new QLabel(QStringLiteral("CST:"), tsICMS);
    lblCSOSN = new QLabel(QStringLiteral("CSOSN:"), tsICMS);
    edPICMS = caixaNumero(tsICMS, QStringLiteral("edPICMS"));
    edMotDesICMS = new QLineEdit(tsICMS);
    edMotDesICMS->setObjectName(QStringLiteral("edMotDesICMS"));
    // Accepts up to two digits; an empty box is stored as a null and the rest as a whole number.
    // It is not among the rates of taxas, so loading and storing treat it on its own.
    edMotDesICMS->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this));
    edPRedBC = caixaNumero(tsICMS, QStringLiteral("edPRedBC"));
    edUFST = new QLineEdit(tsICMS);
    edUFST->setObjectName(QStringLiteral("edUFST"));
    // Lower case can be typed; editoresParaRegra puts the text in upper case when it goes into the
    // row.
    edUFST->setMaxLength(2);
    edPMVAST = caixaNumero(tsICMS, QStringLiteral("edPMVAST"));
    edPBCOp = caixaNumero(tsICMS, QStringLiteral("edPBCOp"));
    edPRedBCST = caixaNumero(tsICMS, QStringLiteral("edPRedBCST"));
    edPCredSN = caixaNumero(tsICMS, QStringLiteral("edPCredSN"));
    edPICMSST = caixaNumero(tsICMS, QStringLiteral("edPICMSST"));
    edPDif = caixaNumero(tsICMS, QStringLiteral("edPDif"));
    edPICMSSTRet = caixaNumero(tsICMS, QStringLiteral("edPICMSSTRet"));
    ig->addWidget(new QLabel(QStringLiteral("Origem:"), tsICMS), 0, 0);
    ig->addWidget(cbOrigem, 0, 1, 1, 3);
    ig->addWidget(lblCST, 1, 0);
    ig->addWidget(cbCST, 1, 1, 1, 3);
    ig->addWidget(lblCSOSN, 2, 0);
    ig->addWidget(cbCSOSN, 2, 1, 1, 3);
    const std::pair<const char *, QWidget *> icms[] = {
        {"Modalidade BC:", cbModBC},          {"Modalidade BC ST:", cbModBCST}, {" % ICMS:", edPICMS},
        {"Motivo Deso. ICMS:", edMotDesICMS}, {"% Redução BC:", edPRedBC},      {"UF ST:", edUFST},
        {"% Adc. ICMS ST:", edPMVAST},        {"% Operacao BC:", edPBCOp},      {"% Red. ICMS ST:", edPRedBCST},
        {"% Calculo Credito:", edPCredSN},    {"% ICMS ST:", edPICMSST},        {"% Diferimento:", edPDif},
        {"% ICMS RET:", edPICMSSTRet}};
    // Lays the fields out two to a row from row 3 down, below origin, CST and CSOSN. The column is
    // ci * 2 for the label and ci * 2 + 1 for the field: the fourth entry has li = 4 and ci = 1
    // and lands in columns 2 and 3. With 13 entries the last one stands alone in row 9.
    int li = 3, ci = 0;
    for (const auto &[rotulo, w] : icms)
    {
        ig->addWidget(new QLabel(QString::fromUtf8(rotulo), tsICMS), li, ci * 2);
        ig->addWidget(w, li, ci * 2 + 1);
        if (++ci == 2)
        {
            ci = 0;
            ++li;
        }
    }
    return tsICMS;
}

QWidget *TdfmRegrasFiscais::montaPisCofinsIpi()
{
    auto *tsPis = new QWidget;
    auto *pg = new QGridLayout(tsPis);
    cbPIS = lista(tsPis, QStringLiteral("cbPIS"), {});
    cbCOFINS = lista(tsPis, QStringLiteral("cbCOFINS"), {});
    cbIPI = lista(tsPis, QStringLiteral("cbIPI"), {});
    edPPIS = caixaNumero(tsPis, QStringLiteral("edPPIS"));
    edPPISST = caixaNumero(tsPis, QStringLiteral("edPPISST"));
    edPCOFINS = caixaNumero(tsPis, QStringLiteral("edPCOFINS"));
    edPCOFINSST = caixaNumero(tsPis, QStringLiteral("edPCOFINSST"));
    edPIPI = caixaNumero(tsPis, QStringLiteral("edPIPI"));
    // One entry per tax: its code list and its rates. A tax takes two grid rows, the list above
    // and the rates below, so PIS uses rows 0 and 1, COFINS 2 and 3, IPI 4 and 5.
    const std::tuple<const char *, QComboBox *, QVector<std::pair<const char *, QLineEdit *>>> tributos[] = {
        {"PIS:", cbPIS, {{"% PIS:", edPPIS}, {" % PIS ST:", edPPISST}}},
        {"COFINS:", cbCOFINS, {{"% COFINS:", edPCOFINS}, {" % COFINS ST:", edPCOFINSST}}},
        {"IPI:", cbIPI, {{"% IPI:", edPIPI}}}};
    int lp = 0;
    for (const auto &[rotulo, cb, taxas] : tributos)
    {
        pg->addWidget(new QLabel(QString::fromUtf8(rotulo), tsPis), lp, 0);
        pg->addWidget(cb, lp++, 1, 1, 3);
        int c = 0;
        for (const auto &[r, e] : taxas)
        {
            // The column counter runs over label and field alike, so a second rate falls into
            // columns 2 and 3.
            pg->addWidget(new QLabel(QString::fromUtf8(r), tsPis), lp, c++);
            pg->addWidget(e, lp, c++);
        }
        ++lp;
    }
    return tsPis;
}

QWidget *TdfmRegrasFiscais::montaInformacao()
{
    auto *tsInf = new QWidget;
    auto *fi = new QFormLayout(tsInf);
    // The rate and the text are stored as typed: the mark &RESERVADO stays in the saved text, and
    // this form does not compute the amount.
    edAliqComplementar = caixaNumero(tsInf, QStringLiteral("edAliqComplementar"));
    fi->addRow(QStringLiteral("Alíquota"), edAliqComplementar);
    mmInformacaoComplementar = new QPlainTextEdit(tsInf);
    mmInformacaoComplementar->setObjectName(QStringLiteral("mmInformacaoComplementar"));
    fi->addRow(mmInformacaoComplementar);
    auto *nota = new QPlainTextEdit(tsInf);
    nota->setReadOnly(true);
    nota->setPlainText(QStringLiteral(
        "A alíquota informada é aplicada sobre o valor total do produto e o resultado é colocado no lugar de "
        "&RESERVADO no texto da informação complementar.\nExemplo: \"ICMS diferido no valor de R$ &RESERVADO\" com "
        "alíquota 12,00 num produto de R$ 100,00 fica \"ICMS diferido no valor de R$ 12,00\"."));
    fi->addRow(nota);
    return tsInf;
}

// A condition's button opens its look-up while the rule is edited; a typed code is checked on leaving the field.
void TdfmRegrasFiscais::ligaCondicao(TCampoPesquisa &c, TPesquisa *p, std::function<bool()> antes)
{
    // The look-up field is captured by reference and later identified by its address, so it must
    // be one of the form's own members and not a copy. The optional check runs after the edition
    // test, so its message does not appear while browsing.
    connect(c.botao, &QPushButton::clicked, this, [this, &c, p, antes] {
        if (!emEdicao() || (antes && !antes()))
            return;
        QString codigo, nome;
        if (!(*p)(QString(), codigo, nome))
        {
            // Cancelling the look-up counts as removing the condition: code, description and id
            // are cleared together.
            limpaCondicao(c);
            return;
        }
        c.codigo->setText(codigo);
        // setText does not raise editingFinished, so the check is called directly; it is what puts
        // the new id into its variable.
        saiDoCampo(c);
        if (c.descricao->text().isEmpty())
            c.descricao->setText(nome);
    });
    if (!c.codigo->isReadOnly())
        connect(c.codigo, &QLineEdit::editingFinished, this, [this, &c] {
            if (emEdicao())
                saiDoCampo(c);
        });
}

void TdfmRegrasFiscais::ligaEditores()
{
    ligaCondicao(edEmpresa, &pesquisaEmpresa);
    ligaCondicao(edOperacao, &pesquisaOperacao);
    ligaCondicao(edGrupoNCM, &pesquisaGrupoNCM);
    ligaCondicao(edSubGrupoNCM, &pesquisaSubGrupoNCM);
    // The NCM list is narrowed by group and sub-group, hence the demand that both are chosen
    // before it opens. The demand concerns the button; a typed NCM goes through saiDoCampo without
    // it.
    ligaCondicao(edNCM, &pesquisaNCMRegra, [this] {
        if (NcmGRUPOADD != 0 && NcmSUBGRUPOADD != 0)
            return true;
        Mensagem(QStringLiteral("Grupo de NCM e Sub-Grupo de NCM são obrigatórios antes de pesquisar o NCM!"),
                 MsgInformation);
        return false;
    });
    ligaCondicao(edUF, &pesquisaUF);
    ligaCondicao(edCfopOrigem, &pesquisaCFOP);
    ligaCondicao(edCfop, &pesquisaCFOP);
    // The product look-up answers with the id; the field shows the code.
    connect(edProduto.botao, &QPushButton::clicked, this, [this] {
        if (!emEdicao())
            return;
        QString codigo, nome;
        // Unlike the condition buttons, this one passes the text already in the box, so the search
        // can begin from what the user typed.
        if (!pesquisaProduto(edProduto.codigo->text().trimmed(), codigo, nome))
        {
            limpaCondicao(edProduto);
            return;
        }
        // The id is taken straight from the look-up. Going through saiDoCampo, as the other
        // conditions do, would treat this number as a product code and could find a different
        // product.
        ProdutoADD = codigo.toInt();
        try
        {
            edProduto.codigo->setText(CodigoDoProduto(*DM->unConn, ProdutoADD));
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgInformation);
            edProduto.codigo->clear();
        }
        edProduto.descricao->setText(nome);
    });
    connect(edProduto.codigo, &QLineEdit::editingFinished, this, [this] {
        if (emEdicao())
            saiDoCampo(edProduto);
    });
    // Choosing another code changes which ICMS fields apply. Both lists lead to the same method,
    // which looks for itself at the one that is not hidden.
    connect(cbCST, &QComboBox::currentIndexChanged, this, &TdfmRegrasFiscais::habilitaCamposIcms);
    connect(cbCSOSN, &QComboBox::currentIndexChanged, this, &TdfmRegrasFiscais::habilitaCamposIcms);
}

void TdfmRegrasFiscais::montaColunas()
{
    // The second place must stay with ope_descricao: localizavel takes the field at index 1 for
    // the one the shared locate already covers. The fields listed here are also the ones
    // localizavel accepts for Ctrl+L, so adding or removing a column changes that search.
    modelo->setColumns(
        {{QStringLiteral("emp_fantasia"), QStringLiteral("Empresa"), QString(), false},
         {QStringLiteral("ope_descricao"), QStringLiteral("Operação"), QString(), false},
         {QStringLiteral("uf_nome"), QStringLiteral("Estado"), QString(), false},
         {QStringLiteral("id_ncm_grupo"), QStringLiteral("Grupo NCM"), QString(), false},
         {QStringLiteral("id_ncm_subgrupo"), QStringLiteral("SubGr NCM"), QString(), false},
         {QStringLiteral("id_ncm"), QStringLiteral("NCM"), QString(), false},
         {QStringLiteral("pro_descricao"), QStringLiteral("Produto"), QString(), false},
         {QStringLiteral("cfop_origem"), QStringLiteral("CFOP Origem"), QString(), false},
         {QStringLiteral("xIndIeDest"), QStringLiteral("Contribuinte"), QString(), false},
         {QStringLiteral("xIndFinal"), QStringLiteral("Cons.Final"), QString(), false},
         {QStringLiteral("cfop_saida"), QStringLiteral("CFOP Saida"), QString(), false},
         {QStringLiteral("cst_codigo"), QStringLiteral("CST"), QString(), false},
         {QStringLiteral("csosn_codigo"), QStringLiteral("CSOSN"), QString(), false},
         {QStringLiteral("ope_reg_icms_picms"), QStringLiteral("% ICMS"), QStringLiteral("0.00"), false},
         {QStringLiteral("pis_codigo"), QStringLiteral("PIS"), QString(), false},
         {QStringLiteral("ope_reg_pis_ppis"), QStringLiteral("% PIS"), QStringLiteral("0.00"), false},
         {QStringLiteral("cofins_codigo"), QStringLiteral("COFINS"), QString(), false},
         {QStringLiteral("ope_reg_cofins_pcofins"), QStringLiteral("% COFINS"), QStringLiteral("0.00"), false},
         {QStringLiteral("ope_reg_vigencia_inicial"), QStringLiteral("Vigê. Inicial"), QStringLiteral("dd/MM/yyyy"),
          false},
         {QStringLiteral("ope_reg_vigencia_final"), QStringLiteral("Vigê. Final"), QStringLiteral("dd/MM/yyyy"), false},
         {QStringLiteral("Tipo_Tributo"), QStringLiteral("Tipo Tributo"), QString(), false}});
    mdCopiaOrigem->setColumns(
        {{QStringLiteral("emp_fantasia"), QStringLiteral("Empresa"), QString(), false},
         {QStringLiteral("pro_descricao"), QStringLiteral("Produto"), QString(), false},
         {QStringLiteral("ope_descricao"), QStringLiteral("Operação"), QString(), false},
         {QStringLiteral("id_ncm"), QStringLiteral("NCM"), QString(), false},
         {QStringLiteral("uf_nome"), QStringLiteral("Estado"), QString(), false},
         {QStringLiteral("cfop_origem"), QStringLiteral("CFOP Origem"), QString(), false},
         {QStringLiteral("cst_codigo"), QStringLiteral("CST"), QString(), false},
         {QStringLiteral("csosn_codigo"), QStringLiteral("CSOSN"), QString(), false},
         {QStringLiteral("ope_reg_icms_picms"), QStringLiteral("% ICMS"), QStringLiteral("0.00"), false},
         {QStringLiteral("pis_codigo"), QStringLiteral("PIS"), QString(), false},
         {QStringLiteral("ope_reg_pis_ppis"), QStringLiteral("% PIS"), QStringLiteral("0.00"), false},
         {QStringLiteral("cofins_codigo"), QStringLiteral("COFINS"), QString(), false},
         {QStringLiteral("ope_reg_cofins_pcofins"), QStringLiteral("% COFINS"), QStringLiteral("0.00"), false},
         {QStringLiteral("cfop_saida"), QStringLiteral("CFOP Saída"), QString(), false}});
    // The destination shows plain ids for state, product, NCM, CFOP and tax codes, apart from the
    // operation, which appears with its description.
    mdCopiaDestino->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                                {QStringLiteral("ope_descricao"), QStringLiteral("Operação"), QString(), false},
                                {QStringLiteral("id_uf"), QStringLiteral("Estado"), QString(), false},
                                {QStringLiteral("id_produto"), QStringLiteral("Produto"), QString(), false},
                                {QStringLiteral("id_ncm"), QStringLiteral("NCM"), QString(), false},
                                {QStringLiteral("id_cfop_origem"), QStringLiteral("CFOP Origem"), QString(), false},
                                {QStringLiteral("id_cfop"), QStringLiteral("CFOP Saída"), QString(), false},
                                {QStringLiteral("id_icms_cst"), QStringLiteral("CST"), QString(), false},
                                {QStringLiteral("id_icms_csosn"), QStringLiteral("CSOSN"), QString(), false}});
}

QWidget *TdfmRegrasFiscais::campoIcms(TCampoIcms campo) const
{
    // Maps a flag of the enabling table to its widget. habilitaCamposIcms uses the result without
    // a null test, so a new flag within ciTodos needs a case here before it is used.
    switch (campo)
    {
    case ciBC: return cbModBC;
    case ciICMS: return edPICMS;
    case ciRedBC: return edPRedBC;
    case ciMVA: return edPMVAST;
    case ciRedST: return edPRedBCST;
    case ciICMSST: return edPICMSST;
    case ciRET: return edPICMSSTRet;
    case ciBCST: return cbModBCST;
    case ciDeso: return edMotDesICMS;
    case ciUFST: return edUFST;
    case ciOpBC: return edPBCOp;
    case ciCred: return edPCredSN;
    case ciDif: return edPDif;
    default: return nullptr;
    }
}

void TdfmRegrasFiscais::showEvent(QShowEvent *e)
{
    // The code lists are filled before the base class handles the show. Qt sends this event on
    // later shows as well, so the lists are read again then; carregaListas is written to keep what
    // was chosen.
    carregaListas();
    TdfmCadastro::showEvent(e);
}

// The code lists: each row's id with its code and description joined by " - ".
void TdfmRegrasFiscais::carregaListas()
{
    const std::pair<QComboBox *, TListaCodigos> listas[] = {{cbCST, TListaCodigos::CstIcms},
                                                            {cbCSOSN, TListaCodigos::CsosnIcms},
                                                            {cbIPI, TListaCodigos::CstIpi},
                                                            {cbPIS, TListaCodigos::CstPis},
                                                            {cbCOFINS, TListaCodigos::CstCofins}};
    for (const auto &[caixa, tipo] : listas)
    {
        // The chosen id is kept over the refill and searched again afterwards; an id no longer in
        // the list leaves the box without a choice. Signals stay blocked meanwhile, since clear
        // and the first addItem both move the index and would run habilitaCamposIcms on
        // half-filled lists.
        const QVariant atual = escolhido(caixa);
        QSignalBlocker bloqueio(caixa);
        caixa->clear();
        try
        {
            for (const auto &[id, descricao] : ListaCodigos(*DM->unConn, tipo))
                caixa->addItem(descricao, id);
        }
        catch (const std::exception &e)
        {
            // A failing list is reported and the loop goes on with the next one, so one error does
            // not leave the remaining boxes unfilled.
            Mensagem(TextoErro(e), MsgError);
        }
        escolhe(caixa, atual);
    }
}

// ---- search ----------------------------------------------------------------------------------------------------

QString TdfmRegrasFiscais::ordemInicial() const
{
    return QStringLiteral("emp_codigo, ope_codigo, ope_reg_tipo_tributo, id_cfop_origem, id_ncm");
}

// Ctrl+L moves by a listed column's value; the operation's description is not a column of the rule table, which the
// shared locate by the second column searches.
bool TdfmRegrasFiscais::localizavel(const QString &coluna) const
{
    // With the order set in montaColunas the excluded field is ope_descricao. An empty name,
    // meaning no column, is refused as well.
    if (coluna.isEmpty() || coluna == modelo->columns().value(1).field)
        return false;
    for (const TGridColumn &c : modelo->columns())
        if (c.field == coluna)
            return true;
    return false;
}

QString TdfmRegrasFiscais::textoBusca(TDBParams &params)
{
    // Gathers the filters from the ids behind the look-up boxes, not from their texts. An id of 0
    // is what clearing a filter or cancelling its look-up leaves behind, and an empty date box
    // goes in as an invalid date.
    TFiltroRegras f;
    f.produto = iProduto;
    f.ncm = iNCM;
    f.cfopOrigem = iCFOPOrigem;
    f.uf = iUF;
    f.empresa = EmpresaBUSCA;
    f.operacao = OperacaoBUSCA;
    f.vigenciaInicial = dataDe(edBuscaVigInicial);
    f.vigenciaFinal = dataDe(edBuscaVigFinal);
    // With no item chosen the filter keeps its own initial value. Testing the data instead of the
    // index would not do, as "Ambos" carries -1 and is a choice in its own right.
    if (cbBuscaContribuinte->currentIndex() >= 0)
        f.contribuinte = cbBuscaContribuinte->currentData().toInt();
    if (cbBuscaTipoTributo->currentIndex() >= 0)
        f.tipoTributo = cbBuscaTipoTributo->currentData().toInt();
    f.usuario = DM->getUserID();
    return TextoBuscaRegras(f, params);
}

void TdfmRegrasFiscais::limpaFiltros()
{
    for (QLineEdit *e : {edBuscaEmpresa, edBuscaProduto, edBuscaCfopOrigem, edBuscaUF, edBuscaNCM, edBuscaOperacao})
        e->clear();
    // The ids must go together with the texts: the search reads the ids, so a box cleared alone
    // would look empty and still filter.
    iProduto = iNCM = iCFOPOrigem = iUF = EmpresaBUSCA = OperacaoBUSCA = 0;
    poeData(edBuscaVigInicial, QDate());
    poeData(edBuscaVigFinal, QDate());
    cbBuscaContribuinte->setCurrentIndex(-1);
    cbBuscaTipoTributo->setCurrentIndex(-1);
}

// ---- the row and the editors -------------------------------------------------------------------------------------

bool TdfmRegrasFiscais::nativo() const
{
    if (!qrRegras->active() || qrRegras->isEmpty())
        return false;
    // A rule counts as native when bd holds 0. The empty test has to come first because a null
    // also converts to 0: bd = 0 gives true, bd = 5 and a null bd give false.
    const QVariant bd = qrRegras->value(QStringLiteral("bd"));
    return !vazio(bd) && bd.toInt() == 0;
}

bool TdfmRegrasFiscais::RegraPadrao() const
{
    if (!qrRegras->active() || qrRegras->isEmpty())
        return false;
    // A default rule restricts nothing: the five ids are null or 0 and both indicators are -1. A
    // product id of 7, or a final-consumer indicator of 0, already makes it an ordinary rule.
    // State and tax type are not looked at here; for the label registroCarregado adds the test on
    // the tax type.
    for (const char *c : {"id_produto", "id_ncm_grupo", "id_ncm_subgrupo", "id_ncm", "id_cfop_origem"})
        if (idDe(qrRegras->value(QString::fromLatin1(c))) != 0)
            return false;
    return qrRegras->value(QStringLiteral("ope_reg_indiedest")).toInt() == -1 &&
           qrRegras->value(QStringLiteral("ope_reg_indfinal")).toInt() == -1;
}

QVector<std::pair<QLineEdit *, const char *>> TdfmRegrasFiscais::taxas() const
{
    // The one list that pairs rate boxes with columns, used both to load and to store. A new rate
    // box needs its entry here, or it will neither show nor save its value.
    return {{edPICMS, "ope_reg_icms_picms"},
            {edPRedBC, "ope_reg_icms_predbc"},
            {edPMVAST, "ope_reg_icms_pmvast"},
            {edPBCOp, "ope_reg_icms_pbcop"},
            {edPRedBCST, "ope_reg_icms_predbcst"},
            {edPCredSN, "ope_reg_icms_pcredsn"},
            {edPICMSST, "ope_reg_icms_picmsst"},
            {edPDif, "ope_reg_icms_pdif"},
            {edPICMSSTRet, "ope_reg_icms_picmsstret"},
            {edPPIS, "ope_reg_pis_ppis"},
            {edPPISST, "ope_reg_pis_ppisst"},
            {edPCOFINS, "ope_reg_cofins_pcofins"},
            {edPCOFINSST, "ope_reg_cofins_pcofinsst"},
            {edPIPI, "ope_reg_ipi_pipi"},
            {edAliqComplementar, "ope_reg_aliq_complementar"}};
}

void TdfmRegrasFiscais::registroCarregado()
{
    // Without a row the reader v returns nulls, so the code below empties the boxes and sets the
    // ids to 0 instead of leaving the values of the previous rule.
    const bool temLinha = qrRegras->active() && !qrRegras->isEmpty();
    const auto v = [this, temLinha](const char *c) {
        return temLinha ? qrRegras->value(QString::fromLatin1(c)) : QVariant();
    };
    // A new row starts with the defaults before the user types anything.
    if (temLinha && qrRegras->state() == TDBQuery::dsInsert && vazio(v("ope_reg_icms_orig")))
    {
        // The origin column tells whether the defaults were already given: it is empty on a fresh
        // row and set to 0 here, which does not count as empty. When the method runs again on the
        // same row, the user's values are therefore not replaced by the defaults. The validity
        // runs from today to 31/12/2099.
        qrRegras->setValue(QStringLiteral("ope_reg_indiedest"), -1);
        qrRegras->setValue(QStringLiteral("ope_reg_indfinal"), -1);
        qrRegras->setValue(QStringLiteral("ope_reg_tipo_tributo"), -1);
        qrRegras->setValue(QStringLiteral("ope_reg_icms_orig"), 0);
        qrRegras->setValue(QStringLiteral("id_pis_cst"), 8);
        qrRegras->setValue(QStringLiteral("id_cofins_cst"), 8);
        qrRegras->setValue(QStringLiteral("ope_reg_vigencia_inicial"), QDate::currentDate());
        qrRegras->setValue(QStringLiteral("ope_reg_vigencia_final"), QDate(2099, 12, 31));
    }
    const auto texto = [](const QVariant &x) { return vazio(x) ? QString() : x.toString(); };
    const auto numero = [this, temLinha](const char *c) {
        return temLinha && !qrRegras->fieldByName(QString::fromLatin1(c)).isNull()
                   ? qrRegras->fieldByName(QString::fromLatin1(c)).asString()
                   : QString();
    };
    // These ids must be set before mostraCstOuCsosn at the end, which asks for the tax regime of
    // EmpresaADD. Null columns become 0, the value for "no condition".
    EmpresaADD = idDe(v("emp_codigo"));
    OperacaoADD = idDe(v("ope_codigo"));
    NcmGRUPOADD = idDe(v("id_ncm_grupo"));
    NcmSUBGRUPOADD = idDe(v("id_ncm_subgrupo"));
    NcmADD = idDe(v("id_ncm"));
    ProdutoADD = idDe(v("id_produto"));
    UFADD = idDe(v("id_uf"));
    CfopOrigemADD = idDe(v("id_cfop_origem"));
    CfopADD = idDe(v("id_cfop"));
    // For product and CFOP the box shows the code, while the id kept above comes from a different
    // column. The texts must not be read back as ids.
    const std::tuple<TCampoPesquisa *, QVariant, QVariant> campos[] = {
        {&edEmpresa, v("emp_codigo"), v("emp_fantasia")},
        {&edOperacao, v("ope_codigo"), v("ope_descricao")},
        {&edGrupoNCM, v("id_ncm_grupo"), v("ncm_grupo_descricao")},
        {&edSubGrupoNCM, v("id_ncm_subgrupo"), v("ncm_subgrupo_descricao")},
        {&edNCM, v("id_ncm"), v("ncm_descricao")},
        {&edProduto, v("pro_codigo"), v("pro_descricao")},
        {&edUF, v("id_uf"), v("uf_nome")},
        {&edCfopOrigem, v("cfoo_codigo"), v("cfoo_descricao")},
        {&edCfop, v("cfos_codigo"), v("cfos_descricao")}};
    for (const auto &[c, codigo, descricao] : campos)
    {
        c->codigo->setText(texto(codigo));
        c->descricao->setText(texto(descricao));
    }
    escolhe(cbContribuinte, v("ope_reg_indiedest"));
    escolhe(cbConsumidorFinal, v("ope_reg_indfinal"));
    escolhe(cbTipoTributo, v("ope_reg_tipo_tributo"));
    poeData(edVigInicial, v("ope_reg_vigencia_inicial").toDate());
    poeData(edVigFinal, v("ope_reg_vigencia_final").toDate());
    escolhe(cbOrigem, v("ope_reg_icms_orig"));
    // Each change of index here can run habilitaCamposIcms while the lists still have the
    // visibility of the previous rule. The call to mostraCstOuCsosn below settles visibility and
    // enabling once the lists hold the new values.
    escolhe(cbCST, v("id_icms_cst"));
    escolhe(cbCSOSN, v("id_icms_csosn"));
    escolhe(cbModBC, v("ope_reg_icms_modbc"));
    escolhe(cbModBCST, v("ope_reg_icms_modbcst"));
    escolhe(cbPIS, v("id_pis_cst"));
    escolhe(cbCOFINS, v("id_cofins_cst"));
    escolhe(cbIPI, v("id_ipi_cst"));
    for (const auto &[e, c] : taxas())
        e->setText(numero(c));
    edMotDesICMS->setText(texto(v("ope_reg_icms_motdesicms")));
    edUFST->setText(texto(v("ope_reg_icms_ufst")));
    mmInformacaoComplementar->setPlainText(texto(v("ope_reg_informacao_complementar")));
    mostraCstOuCsosn();
    // A stricter test than RegraPadrao alone: the tax type must also be -1 for the label to
    // appear.
    lblRegraPadrao->setVisible(RegraPadrao() && v("ope_reg_tipo_tributo").toInt() == -1);
}

void TdfmRegrasFiscais::editoresParaRegra()
{
    // Does nothing outside the edition. Company and operation are missing from the list below
    // because the rule stores them as one id, id_operacao_empresa, which gravaRegistro works out.
    if (!emEdicao())
        return;
    // Assigns a column when its content really differs, so that passing through the editors does
    // not rewrite untouched fields. Empty strings are stored as nulls, and an empty value on a
    // column that is already null causes no write.
    const auto poe = [this](const char *c, const QVariant &valor) {
        TDBField f = qrRegras->fieldByName(QString::fromLatin1(c));
        if (vazio(valor) ? !f.isNull() : (f.isNull() || f.value() != valor))
            f.setValue(vazio(valor) ? QVariant() : valor);
    };
    poe("id_ncm_grupo", IdOuNulo(NcmGRUPOADD));
    poe("id_ncm_subgrupo", IdOuNulo(NcmSUBGRUPOADD));
    poe("id_ncm", IdOuNulo(NcmADD));
    poe("id_produto", IdOuNulo(ProdutoADD));
    poe("id_uf", IdOuNulo(UFADD));
    poe("id_cfop_origem", IdOuNulo(CfopOrigemADD));
    poe("id_cfop", IdOuNulo(CfopADD));
    poe("ope_reg_indiedest", escolhido(cbContribuinte));
    poe("ope_reg_indfinal", escolhido(cbConsumidorFinal));
    poe("ope_reg_tipo_tributo", escolhido(cbTipoTributo));
    // An empty date box has to reach the row as a null; the date standing for "empty" must not be
    // stored.
    const QDate ini = dataDe(edVigInicial), fim = dataDe(edVigFinal);
    poe("ope_reg_vigencia_inicial", ini.isValid() ? QVariant(ini) : QVariant());
    poe("ope_reg_vigencia_final", fim.isValid() ? QVariant(fim) : QVariant());
    poe("ope_reg_icms_orig", escolhido(cbOrigem));
    poe("id_icms_cst", escolhido(cbCST));
    poe("id_icms_csosn", escolhido(cbCSOSN));
    poe("ope_reg_icms_modbc", escolhido(cbModBC));
    poe("ope_reg_icms_modbcst", escolhido(cbModBCST));
    poe("id_pis_cst", escolhido(cbPIS));
    poe("id_cofins_cst", escolhido(cbCOFINS));
    poe("id_ipi_cst", escolhido(cbIPI));
    for (const auto &[e, c] : taxas())
    {
        const QVariant n = numeroDe(e);
        TDBField f = qrRegras->fieldByName(QString::fromLatin1(c));
        // Rates are compared with a tolerance instead of exactly, because they pass through text
        // and floating point. A stored 18 against a typed "18,00" differs by 0 and is left alone;
        // "18,01" differs by 0.01, above 0.0001, and is written. A null against a typed 0 counts
        // as a change.
        if (n.isNull() ? !f.isNull() : (f.isNull() || qAbs(f.asFloat() - n.toDouble()) > 0.0001))
            f.setValue(n);
    }
    const QString motivo = edMotDesICMS->text().trimmed();
    poe("ope_reg_icms_motdesicms", motivo.isEmpty() ? QVariant() : QVariant(motivo.toInt()));
    poe("ope_reg_icms_ufst", edUFST->text().trimmed().toUpper());
    poe("ope_reg_informacao_complementar", mmInformacaoComplementar->toPlainText());
}

// Leaving a condition field looks its code up and shows its description.
void TdfmRegrasFiscais::saiDoCampo(TCampoPesquisa &c)
{
    const QString t = c.codigo->text().trimmed();
    if (t.isEmpty())
    {
        limpaCondicao(c);
        return;
    }
    // Ids are whole numbers, so a text with a comma or a point is refused even though it is
    // numeric: "12" gives id 12, while "12.5" and "abc" give 0. A number too large for an int also
    // gives 0, as toInt does on failure. Product and CFOP below search by the text itself and do
    // not use this id.
    const bool numero = IsNumeric(t) && !t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.'));
    const int id = numero ? t.toInt() : 0;
    TDBConnection &conn = *DM->unConn;
    try
    {
        // The branch is chosen by the address of the field, so the argument has to be the member
        // itself.
        if (&c == &edEmpresa || &c == &edOperacao)
        {
            const bool empresa = &c == &edEmpresa;
            const QString nome =
                DescricaoCondicao(conn, empresa ? TCondicaoRegra::Empresa : TCondicaoRegra::Operacao, id);
            (empresa ? EmpresaADD : OperacaoADD) = nome.isEmpty() ? 0 : id;
            c.descricao->setText(nome);
            // Another company may have another tax regime, so the choice between CST and CSOSN is
            // made again as soon as the id has changed.
            mostraCstOuCsosn();
        }
        else if (&c == &edGrupoNCM)
        {
            // A group that does not exist only loses its description.
            NcmGRUPOADD = id;
            c.descricao->setText(DescricaoCondicao(conn, TCondicaoRegra::GrupoNcm, id));
        }
        else if (&c == &edSubGrupoNCM || &c == &edNCM || &c == &edUF)
        {
            const bool sub = &c == &edSubGrupoNCM, uf = &c == &edUF;
            const QString nome = DescricaoCondicao(conn,
                                                   sub  ? TCondicaoRegra::SubgrupoNcm
                                                   : uf ? TCondicaoRegra::Uf
                                                        : TCondicaoRegra::Ncm,
                                                   id);
            const int achado = nome.isEmpty() ? 0 : id;
            (sub ? NcmSUBGRUPOADD : uf ? UFADD : NcmADD) = achado;
            // The code box is rewritten from the id found, so box and variable agree: an unknown
            // "999" leaves 0 in the variable, "0" in the box and no description.
            c.codigo->setText(QString::number(achado));
            c.descricao->setText(nome);
        }
        else if (&c == &edProduto)
        {
            const std::optional<TCodigoRegra> p = ProdutoPeloCodigo(conn, t);
            // A code that is not found sets the id to 0, so the rule has no product condition,
            // while the typed code stays in the box with an empty description. The CFOP branch
            // behaves the same way.
            ProdutoADD = p ? p->id : 0;
            c.descricao->setText(p ? p->descricao : QString());
        }
        else if (&c == &edCfopOrigem || &c == &edCfop)
        {
            const std::optional<TCodigoRegra> cfop = CfopPeloCodigo(conn, t);
            (&c == &edCfop ? CfopADD : CfopOrigemADD) = cfop ? cfop->id : 0;
            c.descricao->setText(cfop ? cfop->descricao : QString());
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        // A failed look-up leaves no half state behind: the old id would otherwise stay under the
        // new text and be saved with it.
        limpaCondicao(c);
    }
}

void TdfmRegrasFiscais::limpaCondicao(TCampoPesquisa &c)
{
    c.codigo->clear();
    c.descricao->clear();
    // Pairs each look-up field with the variable that carries its id. A new look-up field needs an
    // entry here, or clearing it would empty the box while the old id is still saved.
    const std::pair<TCampoPesquisa *, int *> alvos[] = {{&edEmpresa, &EmpresaADD},
                                                        {&edOperacao, &OperacaoADD},
                                                        {&edGrupoNCM, &NcmGRUPOADD},
                                                        {&edSubGrupoNCM, &NcmSUBGRUPOADD},
                                                        {&edNCM, &NcmADD},
                                                        {&edProduto, &ProdutoADD},
                                                        {&edUF, &UFADD},
                                                        {&edCfopOrigem, &CfopOrigemADD},
                                                        {&edCfop, &CfopADD}};
    for (const auto &[campo, id] : alvos)
        if (campo == &c)
            *id = 0;
    // With the company gone regimeCST returns false, so the form falls back to CSOSN.
    if (&c == &edEmpresa || &c == &edOperacao)
        mostraCstOuCsosn();
}

bool TdfmRegrasFiscais::eventFilter(QObject *o, QEvent *e)
{
    // Delete in a code box removes the whole condition, not one character, and does so for the
    // read-only boxes too. Returning true keeps the key from the line edit. Outside the edition,
    // and for other widgets, the event goes on to the base class.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete && emEdicao())
    {
        for (TCampoPesquisa *c :
             {&edEmpresa, &edOperacao, &edGrupoNCM, &edSubGrupoNCM, &edNCM, &edProduto, &edUF, &edCfopOrigem, &edCfop})
            if (o == c->codigo)
            {
                limpaCondicao(*c);
                return true;
            }
    }
    return TdfmCadastro::eventFilter(o, e);
}

bool TdfmRegrasFiscais::regimeCST() const
{
    // True means the company uses CST, false CSOSN. Without a company, or when the query fails,
    // the answer is false, after a message in the second case.
    if (EmpresaADD == 0)
        return false;
    try
    {
        return RegimeNormal(*DM->unConn, EmpresaADD);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return false;
    }
}

void TdfmRegrasFiscais::mostraCstOuCsosn()
{
    const bool cst = regimeCST();
    // The hidden flag set here is also state for other methods: habilitaCamposIcms and
    // ValidaCampos ask isHidden to learn which list applies. isVisible would not serve, as it is
    // false for both lists while their tab or page is not on screen.
    lblCST->setHidden(!cst);
    cbCST->setHidden(!cst);
    lblCSOSN->setHidden(cst);
    cbCSOSN->setHidden(cst);
    habilitaCamposIcms();
}

void TdfmRegrasFiscais::habilitaCamposIcms()
{
    const bool cst = !cbCST->isHidden();
    const QComboBox *c = cst ? cbCST : cbCSOSN;
    // With no code chosen, or a code the table does not know, the fields keep the enabling they
    // have; they are not all switched off.
    if (c->currentIndex() < 0)
        return;
    const std::optional<std::uint16_t> campos = CamposHabilitados(cst ? tcCST : tcCSOSN, c->currentData().toInt());
    if (!campos)
        return;
    // Walks the flags bit by bit up to ciTodos and enables the widgets whose bit is set. For a
    // code whose entry is ciBC and ciICMS, cbModBC and edPICMS are enabled and the other fields
    // disabled. Values in disabled fields are not cleared, and editoresParaRegra still reads them.
    for (int bit = 0; (1 << bit) <= ciTodos; ++bit)
        campoIcms(TCampoIcms(1 << bit))->setEnabled((*campos & (1 << bit)) != 0);
}

// ---- states ------------------------------------------------------------------------------------------------------

void TdfmRegrasFiscais::travaPaineis(bool travar)
{
    // Remembers the state for stDados. The conditions are locked through their panel, whereas the
    // output CFOP, the origin and the two ICMS code lists lie outside it and are handled singly.
    // Unlocking does not bring the default-rule label back; registroCarregado decides on that.
    fPaineisTravados = travar;
    pnlCondicoes->setEnabled(!travar);
    for (QWidget *w :
         {static_cast<QWidget *>(edCfop.codigo), static_cast<QWidget *>(edCfop.botao), static_cast<QWidget *>(cbOrigem),
          static_cast<QWidget *>(cbCST), static_cast<QWidget *>(cbCSOSN)})
        w->setEnabled(!travar);
    if (travar)
        lblRegraPadrao->hide();
}

void TdfmRegrasFiscais::stDados()
{
    TdfmCadastro::stDados();
    const bool edicao = emEdicao();
    // Equality here means that lock and state disagree: editing while locked, or browsing while
    // unlocked. Only then are the panels switched, so repeated calls in the same state change
    // nothing in them.
    if (edicao == fPaineisTravados)
        travaPaineis(!edicao);
    // Catches the moment the edition ends, by comparing with the state of the previous call; the
    // flag must therefore be updated after this test.
    if (fEmEdicaoAntes && !edicao)
        lblRegraPadrao->hide();
    fEmEdicaoAntes = edicao;
    // The outputs follow the edition; inside it the ICMS fields keep what the enabling table gave them.
    pcSaidas->setEnabled(edicao);
    // While a rule is edited the search page is closed and the copy disabled, because both work on
    // qrRegras, the query that holds the unsaved row.
    pcCadastro->setTabEnabled(pcCadastro->indexOf(tsPesquisa), !edicao);
    btnCopiaRegras->setEnabled(!edicao);
}

QWidget *TdfmRegrasFiscais::focoEdicao()
{
    return edEmpresa.codigo;
}

bool TdfmRegrasFiscais::podeAlterar()
{
    // Refuses native rules, with a message; returning false is what stops the change.
    if (!nativo())
        return true;
    Mensagem(QStringLiteral("Este Registro não pode ser alterado por ser nativo do sistema!"), MsgInformation);
    return false;
}

bool TdfmRegrasFiscais::podeExcluir()
{
    // The default-rule test comes first, so a rule that is both default and native gets the
    // message about the default rule.
    if (RegraPadrao())
    {
        Mensagem(QStringLiteral("Não é permitido excluir regra padrão!"), MsgInformation);
        return false;
    }
    if (nativo())
    {
        Mensagem(QStringLiteral("Não é permitido remover este registro!"), MsgInformation);
        return false;
    }
    return true;
}

// ---- save --------------------------------------------------------------------------------------------------------

bool TdfmRegrasFiscais::validaGravacao()
{
    if (!emEdicao())
        return false;
    // The row is filled before the checks because the later duplicate test in gravaRegistro reads
    // its key from the row, not from the boxes.
    editoresParaRegra();
    return ValidaCampos();
}

bool TdfmRegrasFiscais::ValidaCampos()
{
    // All tests are evaluated before any message, so the user sees every failure at once: without
    // an output CFOP and a final date the message has two lines. Of CST and CSOSN just the list
    // that is not hidden is demanded. Company and operation are judged by their description, which
    // saiDoCampo empties when the id is not found.
    const std::pair<bool, const char *> testes[] = {
        {edEmpresa.descricao->text().trimmed().isEmpty(), "Empresa inválida!"},
        {edOperacao.descricao->text().trimmed().isEmpty(), "Operação inválida!"},
        {CfopADD == 0, "CFOP de saída inválido!"},
        {cbOrigem->currentIndex() < 0, "A Origem não foi informada"},
        {!cbCST->isHidden() && cbCST->currentIndex() < 0, "CST não foi informada"},
        {!cbCSOSN->isHidden() && cbCSOSN->currentIndex() < 0, "CSOSN não foi informada"},
        {!dataDe(edVigInicial).isValid(), "Data vigência inicial não foi informada"},
        {!dataDe(edVigFinal).isValid(), "Data vigência final não foi informada"}};
    QString falhas;
    for (const auto &[falhou, texto] : testes)
        if (falhou)
            falhas += QString::fromUtf8(texto) + QLatin1Char('\r');
    if (falhas.isEmpty())
        return true;
    Mensagem(QStringLiteral("Falha na validação favor verificar: \r") + falhas, MsgInformation);
    return false;
}

int TdfmRegrasFiscais::operacaoEmpresa(int empresa, int operacao) const
{
    // Finds the id that joins one company with one operation. The copy treats 0 as "not found" and
    // stops there.
    return OperacaoEmpresa(*DM->unConn, empresa, operacao);
}

bool TdfmRegrasFiscais::ValidaRegra()
{
    const auto valor = [this](const QString &c) { return qrRegras->value(c); };
    try
    {
        // A result of 0 means no stored rule has the same key. The key uses the company operation
        // worked out from the boxes, since the row receives its id_operacao_empresa later, in
        // gravaRegistro. The regime is passed along with it, and the remaining columns are read
        // from the row through valor.
        if (RegraDeMesmaChave(*DM->unConn, operacaoEmpresa(EmpresaADD, OperacaoADD), regimeCST(), valor) == 0)
            return true;
    }
    catch (const std::exception &e)
    {
        // Unchecked, the rule is not stored: a second rule of the same key would make the choice ambiguous.
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    Mensagem(QStringLiteral("Já existe uma regra cadastrada com essas entradas."), MsgInformation);
    return false;
}

bool TdfmRegrasFiscais::gravaRegistro()
{
    // A row whose earlier save failed stays new, though it is back in edition.
    const bool novo = qrRegras->state() == TDBQuery::dsInsert || qrRegras->rowState() == TDBQuery::rsInserted;
    if (novo && !ValidaRegra())
        return false;
    TDBConnection *conn = DM->unConn;
    try
    {
        // Changes are undone when tx is left without commit, which covers both the early return
        // below and an exception.
        TDBTransaction tx(*conn, TDBTransaction::Savepoint);
        // A row kept from a failed save already has its id, so a second attempt uses it again
        // instead of drawing another number. An id of 0 means none could be generated, and the
        // save stops.
        if (novo && qrRegras->fieldByName(QStringLiteral("id")).isNull())
        {
            const int id = fGeraID(tabelaRegra, QStringLiteral("id"), sequenciaRegra);
            if (id == 0)
                return false;
            qrRegras->setValue(QStringLiteral("id"), id);
        }
        // The company and operation chosen name the company operation, also when an edition changed them.
        const int opEmpresa = operacaoEmpresa(EmpresaADD, OperacaoADD);
        // idDe makes null and 0 equal, so the column is assigned when the company operation truly
        // changed.
        if (opEmpresa != idDe(qrRegras->value(QStringLiteral("id_operacao_empresa"))))
            qrRegras->setValue(QStringLiteral("id_operacao_empresa"), IdOuNulo(opEmpresa));
        qrRegras->post();
        // The order matters: the update is sent, the transaction committed, and only then are the
        // query's pending changes marked as done. If the commit fails they are still pending, and
        // the next attempt recognises the row as inserted.
        qrRegras->applyUpdates();
        tx.commit();
        qrRegras->commitUpdates();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Falha ao salvar as informações da regra.\n") + TextoErro(e), MsgError);
        // The typed rule stays in edition, to be mended or cancelled.
        if (!qrRegras->modified())
            qrRegras->edit();
        stDados();
        return false;
    }
    ProdutoADD = 0;
    // The panels are locked at once after a successful save, which also hides the default-rule
    // label.
    travaPaineis(true);
    return true;
}

// ---- copy between companies ---------------------------------------------------------------------------------------

void TdfmRegrasFiscais::AbreRegraDuplica()
{
    // Errors pass through to the caller, and the callers here have their own way of handling them:
    // a message, or closing the list.
    AbreRegrasDaEmpresa(*qrRegraDuplica, EmpresaNOVA);
}

void TdfmRegrasFiscais::btnNovaEmpresaClick()
{
    QString codigo, nome;
    if (pesquisaEmpresa(QString(), codigo, nome))
    {
        EmpresaNOVA = codigo.toInt();
        edNovaEmpresa->setText(nome);
        try
        {
            // If the list cannot be opened, the company stays chosen; the copy opens the list
            // again by itself before writing.
            AbreRegraDuplica();
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgError);
        }
        return;
    }
    // Cancelling takes the destination away, and with EmpresaNOVA at 0 the copy refuses to start.
    EmpresaNOVA = 0;
    edNovaEmpresa->clear();
    qrRegraDuplica->close();
}

// Each selected rule lands on the destination company's rule of the same operation and condition, or on a new
// one. The copy is one unit: a stop at any rule takes back the rules copied before it.
void TdfmRegrasFiscais::btnCopiaRegrasClick()
{
    // Both permissions are required because it is not known beforehand whether a selected rule
    // will create a new one or overwrite an existing one.
    if (!permitido(PERM_DOCUMENTOS_FISCAIS_REGRAS_FISCAIS_NOVO) ||
        !permitido(PERM_DOCUMENTOS_FISCAIS_REGRAS_FISCAIS_ALTERAR))
        return;
    if (EmpresaNOVA == 0)
    {
        Mensagem(QStringLiteral("Seleciona uma empresa de destino antes."), MsgInformation);
        return;
    }
    // The indexes point into qrRegras. They stay valid through the copy because the method reopens
    // and changes the destination query alone.
    const QModelIndexList selecionadas =
        grdCopiaOrigem->selectionModel() ? grdCopiaOrigem->selectionModel()->selectedRows() : QModelIndexList();
    if (selecionadas.isEmpty() || !qrRegras->active())
    {
        Mensagem(QStringLiteral("Nenhum registro selecionado."), MsgInformation);
        return;
    }
    TDBConnection *conn = DM->unConn;
    // After a stop the destination list shows again what the database holds.
    const auto reabre = [this] {
        try
        {
            AbreRegraDuplica();
        }
        catch (const std::exception &)
        {
            qrRegraDuplica->close();
        }
    };
    try
    {
        // The destination is read afresh before the copy, so that locate below works on the
        // current rules and not on the list as it stood when the company was chosen.
        AbreRegraDuplica();
        const QStringList colunas = ColunasCopiadas(*conn);
        TDBTransaction tx(*conn, TDBTransaction::Savepoint);
        for (const QModelIndex &i : selecionadas)
        {
            const auto origem = [this, &i](const QString &c) {
                // Reads by row number without moving the current row of the search list.
                return qrRegras->value(i.row(), qrRegras->fieldIndex(c));
            };
            // The operation code is taken from the source, but the company operation is that of
            // the new company; a company without this operation stops the whole copy.
            const int opEmpresa = operacaoEmpresa(EmpresaNOVA, origem(QStringLiteral("ope_codigo")).toInt());
            if (opEmpresa == 0)
                throw TCopiaParada{QStringLiteral("Não encontrou o id do destino")};
            // Among several, the rule the copy leaves with the same indicators, tax type and validity keeps its key.
            const int Id_Regra_Destino =
                DestinoDaCopia(*conn, opEmpresa, [&origem](const QString &c) { return origem(c); });
            if (Id_Regra_Destino != 0)
            {
                if (!qrRegraDuplica->locate(QStringLiteral("id"), Id_Regra_Destino))
                    throw TCopiaParada{QStringLiteral("Não encontrou o id do destino")};
                const QVariant bd = qrRegraDuplica->value(QStringLiteral("bd"));
                // The same native test as in nativo, here on the destination row: a bd of 0 stops
                // the copy, a null does not.
                if (!vazio(bd) && bd.toInt() == 0)
                    throw TCopiaParada{
                        QStringLiteral("Este Registro não pode ser alterado por ser nativo do sistema!")};
                qrRegraDuplica->edit();
            }
            else
            {
                const int id = fGeraID(tabelaRegra, QStringLiteral("id"), sequenciaRegra);
                if (id == 0)
                    throw TCopiaParada{};
                qrRegraDuplica->append();
                qrRegraDuplica->setValue(QStringLiteral("id"), id);
                // The append branch sets the two columns that tie the new rule to its company; the
                // condition and tax columns follow in the shared loop below.
                qrRegraDuplica->setValue(QStringLiteral("id_operacao_empresa"), opEmpresa);
            }
            // What the source leaves empty the destination keeps.
            for (const QString &c : colunas)
                if (const QVariant valor = origem(c); !vazio(valor))
                    qrRegraDuplica->setValue(c, valor);
            qrRegraDuplica->post();
            // Every rule is sent to the database before the next one is handled, so when two
            // selected rules share a destination, DestinoDaCopia can see the first on the same
            // connection. Here commitUpdates runs before the transaction ends, so after a rollback
            // the list may show rows the database has dropped; reabre puts that right.
            qrRegraDuplica->applyUpdates();
            qrRegraDuplica->commitUpdates();
        }
        // Reached when every selected rule went through. If the third of three rules stops, the
        // first two are undone as well.
        tx.commit();
    }
    catch (const TCopiaParada &parada)
    {
        if (!parada.mensagem.isEmpty())
            Mensagem(parada.mensagem, MsgInformation);
        reabre();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        reabre();
    }
}

void RegistraJanelaRegrasFiscais()
{
    // Registers the form under its class name with a function that creates it, so the window can
    // be opened by name without its callers including this class.
    RegistraJanela(QStringLiteral("TdfmRegrasFiscais"), [](QWidget *parent) { return new TdfmRegrasFiscais(parent); });
}

QString TdfmRegrasFiscais::textoAguardeBusca() const
{
    return QStringLiteral("Aguarde... Buscando Dados...");
}
