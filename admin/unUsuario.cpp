// unUsuario: users register.
#include "admin/unUsuario.h"

#include "admin/unUsuarioPermissao.h"
#include "core/catalogues/uConstantes.h"
#include "core/uJanelas.h"
#include "core/unDM.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

// Maintains the users register: one row of usuario, the database role of the same login, the
// ticked companies and accounts, and the permissions panel. Saving runs from gravaRegistro into
// pGravarRegistro, which handles the role first, then the marks, then the row, under one savepoint
// that is committed only on success. The marks live in the vectors empresas and contas and the two
// grids only mirror them: a click changes the vector, the grid is redrawn from it, and the save
// reads the vectors. pCarregaDadosEmpresa refills both vectors from the database, so ticks not yet
// written are lost whenever it runs. Grid rows are matched to vector entries by position.
QPointer<TdfmUsuario> dfmUsuario;

namespace
{
// Appended to the messages for a failed role statement, whose exception text is not shown to the
// user.
const QString falhaPermissoes = QStringLiteral("\n\rVerifique suas permissões.");
const QString loginExiste = QStringLiteral("Já existe um usuário com este login!\n\rAltere o login e tente novamente.");

// Builds a grid for pMostraMarcas, which expects a check mark in the first and the last column and
// the texts between them. With five titles the texts take columns 1 to 3 and the default mark
// column 4. The grid has no parent yet; the layout it is added to gives it one.
QTableWidget *gradeMarcas(const QStringList &titulos, const char *nome)
{
    auto *g = new QTableWidget(0, titulos.size());
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // Room for a few rows whatever the number of companies or accounts, so the page below does not move.
    g->setFixedHeight(g->horizontalHeader()->sizeHint().height() + 5 * g->verticalHeader()->defaultSectionSize() +
                      2 * g->frameWidth());
    return g;
}

// Two boxes Sim and Não: one ticked selects that value, both or neither select nothing.
std::optional<bool> simNao(const QCheckBox *sim, const QCheckBox *nao)
{
    // Equal states cover both ticked and both clear. Past this test exactly one box is ticked, so
    // Sim alone tells the answer: Sim off and Não on gives false.
    if (sim->isChecked() == nao->isChecked())
        return std::nullopt;
    return sim->isChecked();
}
} // namespace

// The widgets are built before ligaSinais connects them, so no handler runs on a control that does
// not exist yet. stDados comes last because it touches BitBtn1 and pnlPermissoes, which
// montaCampos and montaEmpresasEPermissoes create.
TdfmUsuario::TdfmUsuario(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro e Manutenção de Usuários"), QStringLiteral("Usuário"),
                    QStringLiteral("usuario"), QStringLiteral("seq_usuario_id"), QStringLiteral("u"),
                    PERM_CADASTROS_USUARIO_INCLUIR, PERM_CADASTROS_USUARIO_ALTERAR, PERM_CADASTROS_USUARIO_EXCLUIR},
                   parent)
{
    setObjectName(QStringLiteral("dfmUsuario"));
    dfmUsuario = this;
    // The hash never comes to the workstation; the insert stores the md5 of the password the row carries.
    qrDados->setSQLInsert(DadosUsuario::SqlInsere());
    qrDados->setSQLUpdate(DadosUsuario::SqlAltera());

    montaFiltros();
    montaCampos();
    montaEmpresasEPermissoes();
    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("usr_nome"), QStringLiteral("Nome do Usuário"), QString(), false},
                        {QStringLiteral("usr_login"), QStringLiteral("Login Usuário"), QString(), false},
                        {QStringLiteral("usr_ativo"), QStringLiteral("Ativo"), QString(), false},
                        {QStringLiteral("usr_master"), QStringLiteral("Master"), QString(), false}});
    ligaSinais();
    stDados();
}

void TdfmUsuario::montaFiltros()
{
    // Inside this method the lambda hides the free function simNao. The boxes are passed as
    // references to pointers, so the members themselves are set, and each pair shares one filter
    // row in columns 1 and 2.
    auto simNao = [this](const QString &rotulo, QCheckBox *&sim, QCheckBox *&nao, const QString &nome) {
        sim = new QCheckBox(QStringLiteral("Sim"));
        sim->setObjectName(nome + QStringLiteral("Sim"));
        nao = new QCheckBox(QStringLiteral("Não"));
        nao->setObjectName(nome + QStringLiteral("Nao"));
        const int linha = proximaLinhaFiltro(rotulo);
        pnlFiltros->addWidget(sim, linha, 1);
        pnlFiltros->addWidget(nao, linha, 2);
    };
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edNome = filtroTexto(QStringLiteral("Nome:"), QStringLiteral("edNome"));
    edLogin = filtroTexto(QStringLiteral("Login:"), QStringLiteral("edLogin"));
    simNao(QStringLiteral("Ativo?"), ckAtivoSim, ckAtivoNao, QStringLiteral("ckAtivo"));
    simNao(QStringLiteral("Master?"), ckMasterSim, ckMasterNao, QStringLiteral("ckMaster"));
}

void TdfmUsuario::montaCampos()
{
    auto *codigo = campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto);
    // The key is shown but cannot be typed.
    codigo->setEnabled(false);
    edUsrNome = campo(QStringLiteral("usr_nome"), QStringLiteral("Nome do Usuário:"), 60);
    edUsrLogin = campo(QStringLiteral("usr_login"), QStringLiteral("Login Usuário:"), 30, cxMinusculas);
    // Read once, so the note and the button quote the same password that criaRole and BitBtn1Click
    // apply.
    const QString senha = Instalacao::SenhaPadraoUsuario();
    lblObs = new QLabel(QStringLiteral("Obs.: Usuários novos possuem senha '%1'. Existe a opção de trocar a senha no "
                                       "menu CONFIGURAÇÕES.")
                            .arg(senha),
                        tsDados);
    BitBtn1 = new QPushButton(QStringLiteral("Voltar Senha para '%1'").arg(senha), tsDados);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto *obs = new QHBoxLayout;
    obs->addWidget(lblObs, 1);
    obs->addWidget(BitBtn1);
    pnlCampos->addRow(QString(), obs);
    ckAtivo = campoLogico(QStringLiteral("usr_ativo"), QStringLiteral("Ativo?"));
    ckMaster = campoLogico(QStringLiteral("usr_master"), QStringLiteral("Master?"));
    // Not tied to its field by a helper such as campo: pPreparaFiltros fills the list and selects
    // the row's employee, and the handler in ligaSinais writes the choice back to id_pessoa.
    cbFuncionario = new QComboBox(tsDados);
    cbFuncionario->setObjectName(QStringLiteral("cbFuncionario"));
    pnlCampos->addRow(QStringLiteral("Funcionário:"), cbFuncionario);
}

// The companies and accounts the user may use, side by side, and his permissions below.
void TdfmUsuario::montaEmpresasEPermissoes()
{
    pnlEmpresas = new QWidget(tsDados);
    pnlEmpresas->setObjectName(QStringLiteral("pnlEmpresas"));
    auto *emp = new QHBoxLayout(pnlEmpresas);
    gridEmpresa = gradeMarcas({QStringLiteral("Sel."), QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia"),
                               QStringLiteral("C.N.P.J."), QStringLiteral("Padrão?")},
                              "gridEmpresa");
    gridContaBanco = gradeMarcas({QStringLiteral("Sel."), QStringLiteral("Agência"), QStringLiteral("Conta"),
                                  QStringLiteral("Titular"), QStringLiteral("Padrão?")},
                                 "gridContaBanco");
    lblContas = new QLabel(QStringLiteral("Contas da Empresa selecionada"));
    auto *contasBox = new QWidget;
    auto *contasLayout = new QVBoxLayout(contasBox);
    contasLayout->setContentsMargins(0, 0, 0, 0);
    contasLayout->addWidget(lblContas);
    contasLayout->addWidget(gridContaBanco);
    // The accounts take half the width of the companies' area.
    emp->addWidget(gridEmpresa, 1);
    emp->addWidget(contasBox, 1);
    pnlCampos->addRow(pnlEmpresas);
    pnlPermissoes = new TPainelPermissoes(this, tsDados);
    pnlCampos->addRow(pnlPermissoes);
}

void TdfmUsuario::ligaSinais()
{
    connect(BitBtn1, &QPushButton::clicked, this, &TdfmUsuario::BitBtn1Click);
    connect(gridEmpresa, &QTableWidget::cellClicked, this, &TdfmUsuario::gridEmpresaCellClick);
    connect(gridContaBanco, &QTableWidget::cellClicked, this, &TdfmUsuario::gridContaBancoCellClick);
    // Follows the current row however it moves, by keyboard as well as by mouse. pMostraMarcas
    // blocks the grid's signals, so a refill does not come through here.
    connect(gridEmpresa, &QTableWidget::currentCellChanged, this, [this] { cdsEmpresaAfterScroll(); });
    // Writes only while editing. The first item carries a null value, so choosing the empty line
    // clears id_pessoa.
    connect(cbFuncionario, &QComboBox::currentIndexChanged, this, [this](int) {
        if (emEdicao())
            qrDados->setValue(QStringLiteral("id_pessoa"), cbFuncionario->currentData());
    });
    // Entering the data page loads its lists, because registroCarregado skips them while another
    // page is in front.
    connect(pcCadastro, &QTabWidget::currentChanged, this, [this] {
        if (pcCadastro->currentWidget() == tsDados)
            pPreparaFiltros();
    });
}

// Zero stands for no user: dataset closed, dataset empty, or an id still null.
// pCarregaDadosEmpresa and pGravarConfigEmpresaContaBanco test for it.
int TdfmUsuario::usuarioAtual() const
{
    return qrDados->active() && !qrDados->isEmpty() ? qrDados->value(QStringLiteral("id")).toInt() : 0;
}

QString TdfmUsuario::loginAtual() const
{
    return qrDados->active() && !qrDados->isEmpty() ? qrDados->value(QStringLiteral("usr_login")).toString().trimmed()
                                                    : QString();
}

// Row i of the grid is empresas[i], so the grid must keep the vector's order; sorting it on screen
// would return the wrong company. The range test also covers -1, the current row of a grid without
// a selection.
int TdfmUsuario::empresaAtual() const
{
    const int linha = gridEmpresa->currentRow();
    return linha >= 0 && linha < empresas.size() ? empresas[linha].id : 0;
}

// The base class runs first so that the settings made here have the last word, among them the
// delete button, which is hidden again after every state change.
void TdfmUsuario::stDados()
{
    TdfmCadastro::stDados();
    const bool edicao = emEdicao();
    pnlPermissoes->btnCopiaPermissoes->setEnabled(edicao);
    pnlPermissoes->btnGravaPermissoes->setEnabled(edicao);
    BitBtn1->setEnabled(edicao);
    btnExcluir->hide();
}

// Enter on a row opens it like a double click.
void TdfmUsuario::enterNaGrade()
{
    pcCadastro->setCurrentWidget(tsDados);
}

void TdfmUsuario::btnFecharClick()
{
    // Cancelling a new user also goes back to the search page.
    const bool novo = qrDados->state() == TDBQuery::dsInsert;
    TdfmCadastro::btnFecharClick();
    if (novo)
        pcCadastro->setCurrentWidget(tsPesquisa);
}

QString TdfmUsuario::textoBusca(TDBParams &params)
{
    // The values go by position: code, name, login, active, master. A pair of boxes that selects
    // nothing arrives as an empty optional.
    return DadosUsuario::TextoBusca({edCodigo->text(), edNome->text(), edLogin->text(), simNao(ckAtivoSim, ckAtivoNao),
                                     simNao(ckMasterSim, ckMasterNao)},
                                    params);
}

void TdfmUsuario::limpaFiltros()
{
    for (QLineEdit *e : {edCodigo, edNome, edLogin})
        e->clear();
    // With both boxes of a pair clear, simNao returns no value, so neither Ativo nor Master
    // narrows the next search.
    for (QCheckBox *c : {ckAtivoSim, ckAtivoNao, ckMasterSim, ckMasterNao})
        c->setChecked(false);
    edCodigo->setFocus();
}

// Stops at the first failed check, tells the user and puts the focus on the field to correct.
// Outside editing there is nothing to check and the answer is true. Blanks alone count as empty.
bool TdfmUsuario::validaGravacao()
{
    if (!emEdicao())
        return true;
    if (qrDados->fieldByName(QStringLiteral("usr_nome")).asString().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("É obrigatório informar o Nome do Usuário!"), MsgInformation);
        edUsrNome->setFocus();
        return false;
    }
    if (qrDados->fieldByName(QStringLiteral("usr_login")).asString().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("É obrigatório informar o Login do Usuário!"), MsgInformation);
        edUsrLogin->setFocus();
        return false;
    }
    // Nobody raises himself to master nor drops his own master status.
    const int id = qrDados->fieldByName(QStringLiteral("id")).asInteger();
    // Applies only to an existing row that belongs to the connected user; other users' master
    // status may be changed here.
    if (qrDados->state() == TDBQuery::dsEdit && id == DM->getUserID())
    {
        // The row already holds the edited value, so the earlier one has to come from the
        // database. Stored true against false in the row, or the reverse, refuses the save.
        const bool era = DadosUsuario::Gravado(*DM->unConn, id).master;
        if (era != qrDados->fieldByName(QStringLiteral("usr_master")).asBoolean())
        {
            Mensagem(QStringLiteral("Não é permitido alterar o status Master do próprio usuário!"), MsgInformation);
            ckMaster->setFocus();
            return false;
        }
    }
    return true;
}

bool TdfmUsuario::fRoleExiste(const QString &login)
{
    return DadosUsuario::RoleExiste(*DM->unConn, login);
}

// A failing role function arrives as an exception; each caller in this unit catches it and turns
// it into its own message.
void TdfmUsuario::fChamaRole(const char *funcao, const TDBParams &params)
{
    DadosUsuario::ChamaRole(*DM->unConn, funcao, params);
}

// A false from pGravarRegistro gets no further message here, as the steps report their own
// failures; only an exception is reported at this level.
bool TdfmUsuario::gravaRegistro()
{
    bool ok = false;
    try
    {
        TProgressoDM &p = DM->pgdProgresso;
        p.Caption = QStringLiteral("Aguarde... Processando...");
        p.Text = QStringLiteral("Salvando os dados do registro...");
        p.MinValue = 1;
        p.MaxValue = 100;
        // The guard is declared inside the try block, so it is destroyed, and the uncommitted work
        // undone, before the catch block runs. The refresh there therefore reads the state after
        // the undo. A false result also leaves without a commit.
        TDBTransaction tx(*DM->unConn, TDBTransaction::Savepoint);
        ok = p.Executa([this] { return pGravarRegistro(); });
        if (ok)
            tx.commit();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        // The row may have been applied before the failure: show what the database holds.
        if (!emEdicao())
            qrDados->refresh();
        return false;
    }
    if (ok)
    {
        // Reloads marks and permissions from what was just written. The panels are shown
        // explicitly because registroCarregado hides them for a new user, who has become an
        // existing one by now.
        pCarregaDadosEmpresa();
        pnlPermissoes->pCarregaPermissoesUsuario(usuarioAtual());
        pnlEmpresas->show();
        pnlPermissoes->show();
    }
    return ok;
}

// A new user's role, with the default password; false, with the user told, when the login is taken or the role
// cannot be made.
bool TdfmUsuario::criaRole(const QString &login)
{
    // The row and the role receive the same default password; the insert statement turns the row's
    // copy into its hash.
    qrDados->setValue(QStringLiteral("usr_senha"), Instalacao::SenhaPadraoUsuario());
    // Tested beforehand so that a taken login gets its own message instead of the general failure
    // text.
    if (fRoleExiste(login))
    {
        Mensagem(loginExiste, MsgInformation);
        return false;
    }
    try
    {
        fChamaRole("fn_usuario_role_cria",
                   {{QStringLiteral("login"), login}, {QStringLiteral("senha"), Instalacao::SenhaPadraoUsuario()}});
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao criar o usuário!") + falhaPermissoes, MsgError);
        return false;
    }
    return true;
}

// An existing user's role under its new login; `mudaAcesso` tells whether his login right changes. False, with
// the user told, when the role is gone, the new login is taken or the rename fails.
bool TdfmUsuario::renomeiaRole(const QString &login, bool ativo, bool &mudaAcesso)
{
    const TUsuarioGravado gravado =
        DadosUsuario::Gravado(*DM->unConn, qrDados->fieldByName(QStringLiteral("id")).asInteger());
    // The role still carries the stored login, while the row already holds the new one. Both sides
    // are trimmed before they are compared.
    const QString antigo = gravado.login.trimmed();
    // The role is altered only when its login right changes: a row edit alone leaves it alone.
    mudaAcesso = gravado.ativo != ativo;
    if (!fRoleExiste(antigo))
    {
        Mensagem(QStringLiteral("Não possível localizar um usuário com este login!\n\rVerifique se este usuário foi "
                                "alterado por outra pessoa."),
                 MsgInformation);
        return false;
    }
    // Must come before the test for a taken login: with an unchanged login that test would find
    // the user's own role and refuse the save.
    if (antigo == login)
        return true;
    if (fRoleExiste(login))
    {
        Mensagem(loginExiste, MsgInformation);
        return false;
    }
    try
    {
        fChamaRole("fn_usuario_role_renomeia", {{QStringLiteral("antigo"), antigo}, {QStringLiteral("novo"), login}});
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao alterar o usuário!") + falhaPermissoes, MsgError);
        return false;
    }
    return true;
}

// Role statements, the row and its companies, accounts and permission rows in one transaction of the main
// connection: either all of them stay or none does.
namespace
{
// Moves the bar and its text together: 15 shows as "... 15%", the second percent sign being
// literal.
void Progresso(int percentual)
{
    DM->pgdProgresso.Progresso(percentual, QStringLiteral("Salvando os dados do registro... %1%").arg(percentual));
}
} // namespace

bool TdfmUsuario::pGravarRegistro()
{
    Progresso(5);
    // Runs before the login is read, so the role functions and the row work with the same final
    // text. The trimmed login is then put back into the row for the same reason.
    pRemoveAcentos(qrDados);
    Progresso(10);
    const QString login = qrDados->fieldByName(QStringLiteral("usr_login")).asString().trimmed();
    qrDados->setValue(QStringLiteral("usr_login"), login);
    const bool novo = qrDados->state() == TDBQuery::dsInsert;
    const bool ativo = qrDados->fieldByName(QStringLiteral("usr_ativo")).asBoolean();
    // A new role always has its access set. For an existing user renomeiaRole replaces this value.
    bool mudaAcesso = novo;
    if (novo ? !criaRole(login) : !renomeiaRole(login, ativo, mudaAcesso))
        return false;
    try
    {
        // Comes after the creation or the rename, because it addresses the role by its new login.
        if (mudaAcesso)
            fChamaRole("fn_usuario_role_acesso", {{QStringLiteral("login"), login}, {QStringLiteral("ativo"), ativo}});
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao alterar o usuário!") + falhaPermissoes, MsgError);
        return false;
    }
    Progresso(15);
    // The ticked companies and accounts are written before the row: applying the row reloads the record, and
    // with it the marks from the database, which would drop the ticks not yet written.
    if (!novo && !pGravarConfigEmpresaContaBanco())
        return false;
    if (!Gravar(QStringLiteral("usuario"), QStringLiteral("seq_usuario_id"), QStringLiteral("id"), qrDados, false))
        return false;
    Progresso(20);
    // The initial links refer to the new user's id, so they follow the row. This is also why the
    // marks step above is skipped for a new user.
    if (novo)
        DadosUsuario::CriaLigacoesIniciais(*DM->unConn, qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                                           SqlValorInicialPermissao());
    Progresso(100);
    return true;
}

// Writes under its own nested savepoint. Only database errors are caught here; any other exception
// climbs to gravaRegistro, which undoes the whole save. Without a current user there is nothing to
// write and the answer is true.
bool TdfmUsuario::pGravarConfigEmpresaContaBanco()
{
    const int usuario = usuarioAtual();
    if (usuario == 0)
        return true;
    try
    {
        TDBTransaction tx(*DM->unConn, TDBTransaction::Savepoint);
        // Takes the complete vectors, not the grids, so ticks on accounts of companies other than
        // the one on screen are passed too.
        DadosUsuario::GravaMarcas(*DM->unConn, usuario, empresas, contas);
        tx.commit();
    }
    catch (const EDatabaseError &)
    {
        Mensagem(QStringLiteral("Falha ao gravar as alterações das configurações da Empresa/Conta Banco!"),
                 QStringLiteral("Atenção!!!"), MsgError, lSim);
        return false;
    }
    return true;
}

void TdfmUsuario::pCarregaDadosEmpresa()
{
    const int usuario = usuarioAtual();
    // Remembered before the refill so that the user stays on the same company; -1, no current row,
    // becomes 0.
    const int linhaEmpresa = qMax(0, gridEmpresa->currentRow());
    empresas.clear();
    contas.clear();
    if (usuario != 0 && DM)
    {
        empresas = DadosUsuario::Empresas(*DM->unConn, usuario);
        contas = DadosUsuario::Contas(*DM->unConn, usuario);
    }
    pMostraMarcas(gridEmpresa, empresas);
    // The remembered row is held to the new size: row 4 with three companies left gives min(4, 2)
    // = 2.
    if (!empresas.isEmpty())
        gridEmpresa->setCurrentCell(qMin(linhaEmpresa, int(empresas.size()) - 1), 1);
    // Called explicitly because the change signal does not come when the current cell stays where
    // it was or when the list is empty.
    pMostraContas();
}

// Redraws the grid from the vector: the tick in column 0, the texts from column 1, the default
// mark in the last column. The table owns its items and deletes those that are replaced.
void TdfmUsuario::pMostraMarcas(QTableWidget *grid, const QVector<TMarca> &marcas)
{
    // Without this, changes of the current cell during the refill would reach
    // cdsEmpresaAfterScroll with the grid half filled.
    const QSignalBlocker bloqueio(grid);
    grid->setRowCount(marcas.size());
    for (int i = 0; i < marcas.size(); ++i)
    {
        auto marca = [](bool v) {
            auto *item = new QTableWidgetItem;
            // The items are not user-checkable, so a click does not flip the box by itself. The
            // cell handlers change the vector and redraw, which keeps grid and vector in step.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(v ? Qt::Checked : Qt::Unchecked);
            return item;
        };
        grid->setItem(i, 0, marca(marcas[i].marcado));
        for (int c = 0; c < marcas[i].colunas.size(); ++c)
            grid->setItem(i, c + 1, new QTableWidgetItem(marcas[i].colunas[c]));
        grid->setItem(i, grid->columnCount() - 1, marca(marcas[i].padrao));
    }
    grid->resizeColumnsToContents();
}

// The accounts grid shows the accounts of the company chosen in the companies grid.
void TdfmUsuario::pMostraContas()
{
    const int empresa = empresaAtual();
    const int linha = gridEmpresa->currentRow();
    // A non-zero company means the row passed the range test in empresaAtual, so linha is a valid
    // index here. The first text column gives the name in the label.
    lblContas->setText(QStringLiteral("Contas da ") +
                       (empresa != 0 ? empresas[linha].colunas.value(0) : QStringLiteral("Empresa selecionada")));
    QVector<TMarca> daEmpresa;
    for (const TMarca &m : contas)
        if (m.idEmpresa == empresa)
            daEmpresa.append(m);
    pMostraMarcas(gridContaBanco, daEmpresa);
}

void TdfmUsuario::cdsEmpresaAfterScroll()
{
    pMostraContas();
}

void TdfmUsuario::pVerificaEmpresaPadrao(int linha)
{
    pVerificaPadrao(empresas, linha);
}

// Keeps at most one default account per company, not over all of them. With contas belonging to
// companies 1, 2, 1 and company 1 on screen, indices is 0, 2; making row 1 the default clears
// contas[0] and leaves contas[1], of company 2, untouched.
void TdfmUsuario::pVerificaContaBanco(int linha)
{
    const int empresa = empresaAtual();
    QVector<int> indices; // positions in contas of the rows shown
    for (int i = 0; i < contas.size(); ++i)
        if (contas[i].idEmpresa == empresa)
            indices.append(i);
    // An account that has just lost its default mark changes no other, so a company may have no
    // default account.
    if (linha < 0 || linha >= indices.size() || !contas[indices[linha]].padrao)
        return;
    for (int i : indices)
        if (i != indices[linha])
            contas[i].padrao = false;
}

// Keeps at most one default in the list, the one just set; clearing it leaves none. The row is not
// checked here, so the caller must pass a valid one, as gridEmpresaCellClick does.
void TdfmUsuario::pVerificaPadrao(QVector<TMarca> &marcas, int linha)
{
    if (!marcas[linha].padrao)
        return;
    for (int i = 0; i < marcas.size(); ++i)
        if (i != linha)
            marcas[i].padrao = false;
}

void TdfmUsuario::gridEmpresaCellClick(int linha, int coluna)
{
    // Outside editing a click only moves the selection.
    if (!emEdicao() || linha < 0 || linha >= empresas.size())
        return;
    // The tick and the default mark are switched independently of each other; a click on a text
    // column changes nothing.
    if (coluna == 0)
        empresas[linha].marcado = !empresas[linha].marcado;
    else if (coluna == gridEmpresa->columnCount() - 1)
        empresas[linha].padrao = !empresas[linha].padrao;
    else
        return;
    pVerificaEmpresaPadrao(linha);
    pMostraMarcas(gridEmpresa, empresas);
    // The accounts grid depends on the current row, so it is put back on the company clicked.
    gridEmpresa->setCurrentCell(linha, coluna);
}

void TdfmUsuario::gridContaBancoCellClick(int linha, int coluna)
{
    const int empresa = empresaAtual();
    // The grid shows only part of contas, so the clicked row has to be translated into a position
    // in the full vector.
    QVector<int> indices; // positions in contas of the rows shown
    for (int i = 0; i < contas.size(); ++i)
        if (contas[i].idEmpresa == empresa)
            indices.append(i);
    if (!emEdicao() || linha < 0 || linha >= indices.size())
        return;
    // A reference, so the change lands in contas itself. The calls below alter elements but never
    // resize the vector.
    TMarca &m = contas[indices[linha]];
    if (coluna == 0)
        m.marcado = !m.marcado;
    else if (coluna == gridContaBanco->columnCount() - 1)
        m.padrao = !m.padrao;
    else
        return;
    pVerificaContaBanco(linha);
    // The accounts grid holds a filtered list, so the filter has to be applied again rather than
    // passing contas whole.
    pMostraContas();
    gridContaBanco->setCurrentCell(linha, coluna);
}

void TdfmUsuario::pPreparaFiltros()
{
    {
        // The inner block limits this to the combo's refill. With signals on, clearing and
        // selecting during an edit would write id_pessoa into the row.
        const QSignalBlocker bloqueio(cbFuncionario);
        cbFuncionario->clear();
        cbFuncionario->addItem(QString(), QVariant());
        if (DM)
        {
            for (const auto &[id, nome] : DadosUsuario::Funcionarios(*DM->unConn))
                cbFuncionario->addItem(nome, id);
        }
        const QVariant pessoa =
            qrDados->active() && !qrDados->isEmpty() ? qrDados->value(QStringLiteral("id_pessoa")) : QVariant();
        // findData returns -1 for an employee who is not in the list; qMax turns that into the
        // empty first line. The row's id_pessoa keeps its value, as the signals are blocked.
        cbFuncionario->setCurrentIndex(pessoa.isNull() ? 0 : qMax(0, cbFuncionario->findData(pessoa.toInt())));
    }
    pCarregaDadosEmpresa();
    pnlPermissoes->pPreparaFiltros();
}

void TdfmUsuario::registroCarregado()
{
    const bool novo = qrDados->state() == TDBQuery::dsInsert;
    // Marks and permissions belong to a saved user, so both panels stay hidden until gravaRegistro
    // has stored the new one.
    pnlEmpresas->setVisible(!novo);
    pnlPermissoes->setVisible(!novo);
    BitBtn1->setEnabled(emEdicao());
    if (pcCadastro->currentWidget() == tsDados && !novo)
        pPreparaFiltros();
}

QWidget *TdfmUsuario::focoEdicao()
{
    // A new user starts active and not master. The values are set on the row, so they have to be
    // carried to the editors before the name receives the focus.
    if (qrDados->state() == TDBQuery::dsInsert)
    {
        qrDados->setValue(QStringLiteral("usr_ativo"), true);
        qrDados->setValue(QStringLiteral("usr_master"), false);
        registroParaEditores();
        return edUsrNome;
    }
    // With the data page in front this reads the lists and marks again, so an edit begins from
    // what the database holds.
    registroCarregado();
    pnlPermissoes->pFiltraPermissoes();
    return edUsrLogin;
}

bool TdfmUsuario::podeExcluir()
{
    // The role bears the user's login, so the connection's user name identifies the row of whoever
    // is logged in.
    if (loginAtual() == DM->unConn->username())
    {
        Mensagem(QStringLiteral("Não é permitido excluir usuário que esta logado!"), MsgInformation);
        return false;
    }
    return true;
}

// The role is dropped in the transaction that deletes the row: a user row never loses its role. Excluir commits
// that transaction; when the row stays, the guard undoes the drop.
bool TdfmUsuario::excluiRegistro()
{
    TDBTransaction tx(*DM->unConn, TDBTransaction::Savepoint);
    try
    {
        // The login is taken from the row, so the role goes while the row is still there.
        fChamaRole("fn_usuario_role_exclui", {{QStringLiteral("login"), loginAtual()}});
    }
    catch (const std::exception &)
    {
        // Undone before the message, so the transaction does not stay open while the user reads
        // it.
        tx.rollback();
        Mensagem(QStringLiteral("Ocorreu uma falha ao excluir o usuário!") + falhaPermissoes, MsgError);
        return false;
    }
    if (!TdfmCadastro::excluiRegistro())
        return false;
    tx.commit();
    return true;
}

// The password is set at once and does not wait for the record to be saved. A false result and an
// exception each have their own message and leave the window open; only success closes it.
void TdfmUsuario::BitBtn1Click()
{
    if (!emEdicao())
        return;
    try
    {
        if (!GravaSenhaUsuario(edUsrLogin->text().trimmed(), Instalacao::SenhaPadraoUsuario()))
        {
            Mensagem(QStringLiteral("Não foi possível definir senha padrão!"),
                     QStringLiteral("Falha ao definir a senha!"), MsgError, lSim);
            return;
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return;
    }
    Mensagem(QStringLiteral("Sua senha padrão definida com sucesso."), QStringLiteral("Senha padrão definida"),
             MsgInformation, lSim);
    FechaJanela(this);
}
