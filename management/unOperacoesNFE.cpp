// unOperacoesNFE: fiscal operations register.
#include "management/unOperacoesNFE.h"

#include "management/uOperacoesFiscais.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Maintains the fiscal operations and, below each one, its company operations with their nature
// and tax switches. TdfmCadastroFiscal drives the main record in qrDados and calls back through
// podeAlterar, controles, gravaRegistro, excluiRegistro and registroCarregado; loading a record
// reopens qrOpeEmpresa for its id. Two edits exist side by side: the main record's, asked through
// emEdicao, and the company operation's, held in fEditandoOpe. fDadosDoNativo is a third state, in
// which the data page is open although the operation itself may not be changed. Writes go through
// GravaNaTransacao, and the screen leaves the edit only when it succeeds.
QPointer<TdfmOperacoesNFE> dfmOperacoesNFE;

namespace
{
// The type gravaRegistro puts into id_tipo_operacao of the saved record.
constexpr int kTipoNfe = kTipoOperacaoNfe;
// The five tax switches of a company operation, in the order of the grid.
const auto &kChaves = kColunasChavesOperacaoEmpresa;
} // namespace

TdfmOperacoesNFE::TdfmOperacoesNFE(QWidget *parent)
    : TdfmCadastroFiscal({QStringLiteral("Operações para NFE"), QStringLiteral("Operação"),
                          TCadastroFiscal::OperacaoNfe, QStringLiteral("Operação:"),
                          QStringLiteral("Não é permitido gravar uma operação com a descrição vazia!")},
                         parent)
{
    setObjectName(QStringLiteral("dfmOperacoesNFE"));
    setWindowTitle(QStringLiteral("..: Operação para NFE"));
    dfmOperacoesNFE = this;
    pcCadastro->setTabText(0, QStringLiteral("Lista de Operações Cadastradas"));
    pcCadastro->setTabText(1, QStringLiteral("Dados"));
    // Another name for the base form's description field, not a second widget.
    edOpeDescricao = edDescricaoRegistro;
    // The fields and the company panel must exist before ligaSinais connects them and
    // OpeEmprControles shows or hides their buttons.
    montaCampos();
    montaOperacoesEmpresa();
    ligaSinais();
    OpeEmprControles(true);
    stDados();
}

void TdfmOperacoesNFE::montaCampos()
{
    // Each pair is the text shown and the letter stored. Letters have a meaning only within their
    // column: "E" is an entry here and physical stock in ope_movimentacao, "A" is both directions
    // here and both stocks there.
    cbTipoMovimento = campoLista(QStringLiteral("ope_tipo_movimento"), QStringLiteral("Tipo de Movimento:"),
                                 {{QStringLiteral("Entrada"), QStringLiteral("E")},
                                  {QStringLiteral("Saída"), QStringLiteral("S")},
                                  {QStringLiteral("Entrada e Saída"), QStringLiteral("A")}});
    cbMovimentacao = campoLista(QStringLiteral("ope_movimentacao"), QStringLiteral("Movimentação"),
                                {{QStringLiteral("Estoque Físico"), QStringLiteral("E")},
                                 {QStringLiteral("Estoque Fiscal"), QStringLiteral("F")},
                                 {QStringLiteral("Não Movimenta Estoque"), QStringLiteral("N")},
                                 {QStringLiteral("Ambos (Físico e Fiscal)"), QStringLiteral("A")}});
    modelo->setColumns(
        {{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
         {QStringLiteral("ope_descricao"), QStringLiteral("Operação"), QString(), false},
         {QStringLiteral("ope_tipo_movimento"), QStringLiteral("Tipo de Movimentação"), QString(), false},
         {QStringLiteral("ope_movimentacao"), QStringLiteral("Movimentação"), QString(), false}});
}

// The company operations of the current operation, edited below their grid.
void TdfmOperacoesNFE::montaOperacoesEmpresa()
{
    gbOpeEmpresa = new QGroupBox(QStringLiteral("Operações da Empresa"), tsDados);
    auto *grupo = new QVBoxLayout(gbOpeEmpresa);
    // Uses the connection of the main query, so both read from the same database session.
    qrOpeEmpresa = new TDBQuery(qrDados->connection(), this);
    qrOpeEmpresa->setSQL(SqlOperacoesEmpresa());
    modeloOpeEmpresa = new TDatasetModel(qrOpeEmpresa, this);
    modeloOpeEmpresa->setColumns(
        {{QStringLiteral("emp_nome"), QStringLiteral("Empresa"), QString(), false},
         {QStringLiteral("nat_ope_descricao"), QStringLiteral("Natureza da Operação"), QString(), false},
         {QStringLiteral("ope_emp_calcula_icms"), QStringLiteral("Calc ICMS"), QString(), false},
         {QStringLiteral("ope_emp_calcula_ipi"), QStringLiteral("Calc IPI"), QString(), false},
         {QStringLiteral("ope_emp_calcula_pis"), QStringLiteral("Calc PIS"), QString(), false},
         {QStringLiteral("ope_emp_calcula_cofins"), QStringLiteral("Calc COFINS"), QString(), false},
         {QStringLiteral("ope_emp_sped"), QStringLiteral("Sped?"), QString(), false}});
    grdOpeEmpresa = new QTableView(gbOpeEmpresa);
    grdOpeEmpresa->setObjectName(QStringLiteral("grdOpeEmpresa"));
    grdOpeEmpresa->setModel(modeloOpeEmpresa);
    grdOpeEmpresa->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOpeEmpresa->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOpeEmpresa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grupo->addWidget(grdOpeEmpresa, 1);
    auto *editores = new QHBoxLayout;
    cbNatureza = new QComboBox(gbOpeEmpresa);
    cbNatureza->setObjectName(QStringLiteral("cbNatureza"));
    editores->addWidget(cbNatureza, 1);
    ckIcms = new QCheckBox(QStringLiteral("Calc ICMS"), gbOpeEmpresa);
    ckIpi = new QCheckBox(QStringLiteral("Calc IPI"), gbOpeEmpresa);
    ckPis = new QCheckBox(QStringLiteral("Calc PIS"), gbOpeEmpresa);
    ckCofins = new QCheckBox(QStringLiteral("Calc COFINS"), gbOpeEmpresa);
    ckSped = new QCheckBox(QStringLiteral("Sped?"), gbOpeEmpresa);
    // chaves returns the member pointers, so the five boxes have to be created before this loop.
    for (QCheckBox *c : chaves())
        editores->addWidget(c);
    grupo->addLayout(editores);
    auto *botoes = new QHBoxLayout;
    btnEditar = new QPushButton(QStringLiteral("Editar"), gbOpeEmpresa);
    btnSalvarOpe = new QPushButton(QStringLiteral("Salvar"), gbOpeEmpresa);
    btnCancelarOpe = new QPushButton(QStringLiteral("Cancelar"), gbOpeEmpresa);
    botoes->addStretch();
    for (QPushButton *b : {btnEditar, btnSalvarOpe, btnCancelarOpe})
    {
        // Keeps Enter from pressing these buttons if the form is shown inside a dialog.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    grupo->addLayout(botoes);
    pnlCampos->addRow(gbOpeEmpresa);
}

void TdfmOperacoesNFE::ligaSinais()
{
    connect(btnEditar, &QPushButton::clicked, this, &TdfmOperacoesNFE::btnEditarClick);
    connect(btnSalvarOpe, &QPushButton::clicked, this, &TdfmOperacoesNFE::btnSalvarOpeClick);
    connect(btnCancelarOpe, &QPushButton::clicked, this, &TdfmOperacoesNFE::btnCancelarOpeClick);
    connect(qrOpeEmpresa, &TDBQuery::afterScroll, this, &TdfmOperacoesNFE::mostraOperacaoEmpresa);
    // Another operation closes the data page that "Alterar" opened on a delivered one.
    connect(qrDados, &TDBQuery::afterScroll, this, [this] {
        if (!fDadosDoNativo)
            return;
        // Cleared before controles, which would otherwise keep the data page enabled.
        fDadosDoNativo = false;
        controles(!emEdicao());
    });
    // A click selects the company operation to show. During an edit it is ignored, since the
    // values on the screen belong to the current record.
    connect(grdOpeEmpresa, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (!fEditandoOpe && qrOpeEmpresa->active() && i.isValid())
            qrOpeEmpresa->setRecNo(i.row());
    });
}

// The order must match kChaves, because boxes and columns are paired by index, both when a row is
// shown and when it is saved: ckIcms is index 0 and ckSped index 4. Swapping two boxes here would
// store each one's mark in the other's column.
QVector<QCheckBox *> TdfmOperacoesNFE::chaves() const
{
    return {ckIcms, ckIpi, ckPis, ckCofins, ckSped};
}

// Still answers false for an operation the base refuses, so the main record does not enter
// edition, but opens the data page to make its company operations reachable. The flag keeps that
// page enabled through later calls of controles, until another record is reached or a real edit
// begins.
bool TdfmOperacoesNFE::podeAlterar()
{
    if (TdfmCadastroFiscal::podeAlterar())
        return true;
    // Its company operations can still get another nature.
    fDadosDoNativo = true;
    pcCadastro->setTabEnabled(pcCadastro->indexOf(tsDados), true);
    pcCadastro->setCurrentWidget(tsDados);
    return false;
}

// While browsing, the search page is open and the data page is closed unless fDadosDoNativo is
// set; during an edit it is the other way round, and the flag is dropped.
void TdfmOperacoesNFE::controles(bool navegacao)
{
    TdfmCadastroFiscal::controles(navegacao);
    pcCadastro->setTabEnabled(pcCadastro->indexOf(tsPesquisa), navegacao);
    if (!navegacao)
        fDadosDoNativo = false;
    pcCadastro->setTabEnabled(pcCadastro->indexOf(tsDados), !navegacao || fDadosDoNativo);
    // Only the step from edit to browsing resets the company panel. A repeated call while browsing
    // leaves a company operation being edited alone. The test of btnEditar skips the reset while
    // the panel has not been built.
    if (navegacao && !fNavegacao && btnEditar)
        OpeEmprControles(true);
    fNavegacao = navegacao;
}

// A new operation: its nature, the operation and one company operation per company, in one transaction; each
// company operation's insert has the database write its default rules. An edited one: its three columns.
bool TdfmOperacoesNFE::gravaRegistro()
{
    if (!emEdicao())
        return false;
    // Read before the write, while the record still shows whether it is an insert or a change.
    const bool novo = qrDados->state() == TDBQuery::dsInsert;
    const QString descricao = qrDados->value(QStringLiteral("ope_descricao")).toString().trimmed();
    TOperacaoNfe o;
    o.nova = novo;
    o.id = qrDados->value(QStringLiteral("id")).toInt();
    o.descricao = descricao;
    o.tipoMovimento = qrDados->value(QStringLiteral("ope_tipo_movimento"));
    o.movimentacao = qrDados->value(QStringLiteral("ope_movimentacao"));
    // The nature takes its name from the text in the field, trimmed like the description.
    o.natureza = edOpeDescricao->text().trimmed();
    int id = 0;
    // The lambda hands the id out by reference, so id means something only when gravou is true.
    const bool gravou = GravaNaTransacao([&](TDBConnection &c) { id = GravaOperacaoNfe(c, o); });
    if (!gravou)
        return false;
    // Done after the write succeeded and before confirmaGravacao; after a failure the record is
    // left in edition as it was.
    qrDados->setValue(QStringLiteral("id_tipo_operacao"), kTipoNfe);
    confirmaGravacao(id);
    return true;
}

// The company operations go first; the nature made with the operation stays.
bool TdfmOperacoesNFE::excluiRegistro()
{
    // Copied into the lambda, so the deletion does not depend on the query's position.
    const int id = qrDados->value(QStringLiteral("id")).toInt();
    return GravaNaTransacao([id](TDBConnection &c) { ExcluiOperacaoNfe(c, id); });
}

void TdfmOperacoesNFE::registroCarregado()
{
    // Reloading ends in OpeEmprControles(true), which would throw away a company operation being
    // edited.
    if (!fEditandoOpe)
        abreOperacoesEmpresa();
}

// Loads the natures and then the rows. The list has to be filled first, because
// mostraOperacaoEmpresa looks the row's nature up in it.
void TdfmOperacoesNFE::abreOperacoesEmpresa()
{
    try
    {
        // Filled again for each record, so a nature created together with a new operation appears
        // in the list.
        cbNatureza->clear();
        for (const auto &[id, descricao] : NaturezasOperacao(*qrDados->connection()))
            cbNatureza->addItem(descricao, id);
        qrOpeEmpresa->close();
        // With no current record, or one still being inserted, there is no saved id to search by,
        // and the parameter becomes 0.
        const bool linha = qrDados->active() && !qrDados->isEmpty() && qrDados->state() != TDBQuery::dsInsert;
        qrOpeEmpresa->setParam(QStringLiteral("id_operacao"), linha ? qrDados->value(QStringLiteral("id")).toInt() : 0);
        qrOpeEmpresa->open();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    // Runs after an error too, so the panel shows the query's actual state and goes back to
    // browsing.
    mostraOperacaoEmpresa();
    OpeEmprControles(true);
}

void TdfmOperacoesNFE::mostraOperacaoEmpresa()
{
    const bool linha = qrOpeEmpresa->active() && !qrOpeEmpresa->isEmpty();
    // findData gives -1 for a nature that is not in the list, which leaves the combo without a
    // choice, the same as when there is no row.
    cbNatureza->setCurrentIndex(
        linha ? cbNatureza->findData(qrOpeEmpresa->value(QStringLiteral("id_natureza_operacao"))) : -1);
    const QVector<QCheckBox *> c = chaves();
    for (int i = 0; i < c.size(); ++i)
        c[i]->setChecked(linha && qrOpeEmpresa->value(QLatin1String(kChaves[i])).toBool());
}

// Sets the flag and the widgets together, so fEditandoOpe always agrees with the buttons on the
// screen. Browsing shows Editar and the grid; editing shows Salvar and Cancelar and locks the grid
// on its row.
void TdfmOperacoesNFE::OpeEmprControles(bool navegando)
{
    fEditandoOpe = !navegando;
    btnEditar->setVisible(navegando);
    btnSalvarOpe->setVisible(!navegando);
    btnCancelarOpe->setVisible(!navegando);
    grdOpeEmpresa->setEnabled(navegando);
    cbNatureza->setEnabled(!navegando);
    // A delivered company operation changes only its nature.
    const bool chavesLivres = !navegando && !RegistroNativo(qrOpeEmpresa);
    for (QCheckBox *c : chaves())
        c->setEnabled(chavesLivres);
}

void TdfmOperacoesNFE::btnEditarClick()
{
    // Without a row there would be no id to save to.
    if (!qrOpeEmpresa->active() || qrOpeEmpresa->isEmpty() || fEditandoOpe)
        return;
    OpeEmprControles(false);
}

void TdfmOperacoesNFE::btnSalvarOpeClick()
{
    if (!fEditandoOpe)
        return;
    const bool nativo = RegistroNativo(qrOpeEmpresa);
    // Left empty for a delivered company operation, so GravaOperacaoEmpresa gets no switches at
    // all rather than five false ones. For the others it holds one value per box, in the order of
    // chaves.
    std::optional<TChavesOperacaoEmpresa> marcadas;
    if (!nativo)
    {
        const QVector<QCheckBox *> c = chaves();
        marcadas.emplace();
        for (std::size_t i = 0; i < marcadas->size(); ++i)
            (*marcadas)[i] = c[int(i)]->isChecked();
    }
    // A failure keeps what was chosen on the screen, with the database's reason.
    if (!GravaNaTransacao([&](TDBConnection &c) {
            // currentData is the nature's id, attached to the item in abreOperacoesEmpresa. With
            // nothing chosen it is an invalid QVariant.
            GravaOperacaoEmpresa(c, qrOpeEmpresa->value(QStringLiteral("id")), cbNatureza->currentData(), marcadas);
        }))
        return;
    // Read before the refresh, so that locate can return to the same company.
    const QVariant id = qrOpeEmpresa->value(QStringLiteral("id"));
    OpeEmprControles(true);
    qrOpeEmpresa->refresh();
    qrOpeEmpresa->locate(QStringLiteral("id"), id);
    mostraOperacaoEmpresa();
}

// Leaves the edit first, then rereads the rows and shows the current one, which overwrites the
// unsaved nature and marks.
void TdfmOperacoesNFE::btnCancelarOpeClick()
{
    OpeEmprControles(true);
    qrOpeEmpresa->refresh();
    mostraOperacaoEmpresa();
}
