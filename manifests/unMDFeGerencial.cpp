// unMDFeGerencial: the MDF-e console.
#include "manifests/unMDFeGerencial.h"

#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/uFiltroGrade.h"
#include "core/uGridUtils.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unPrincipal.h"
#include "manifests/unDmMDFE.h"
#include "manifests/unDmMdfeGerencial.h"
#include "manifests/unMdfeGerencialAltera.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#undef emit
#include "fiscal/mdfe/ZOVaMDFe.h"

#include <memory>

// Shows the MDF-e list in a grid and runs the commands on the focused one: authorise, consult,
// close, print, import, save and view its XML. buscar fills the grid through TDmMdfeGerencial and
// hides each record's id, key and authority answer in the first cell, where idAtual and
// mostraAtual read them back. Commands that go to DmMDFE first pass documento, which checks focus,
// module and permission. Viewing the XML or the printed form goes through preparaXml, which
// rebuilds the XML only while the MDF-e can still change. The global pointer clears itself when
// the window is destroyed, so test it before use.
QPointer<TdfmMDFeGerencial> dfmMDFeGerencial;

// The dialogs and the viewer are assignable functions, so the commands can run without a real
// window. An empty answer means the user cancelled, and the calling command then stops without a
// message.
std::function<QString(QWidget *)> TdfmMDFeGerencial::escolheXmlImportar = [](QWidget *w) {
    return QFileDialog::getOpenFileName(w, QStringLiteral("Selecione o XML"), PastaPrograma(),
                                        QStringLiteral("Arquivos XML (*.xml);;Todos os Arquivos (*.*)"));
};
// The third argument is the starting path, not a filter, so "Arquivo XML" is proposed as the file
// name. The extension is added later, by btnSalvarXmlClick.
std::function<QString(QWidget *)> TdfmMDFeGerencial::escolheXmlSalvar = [](QWidget *w) {
    return QFileDialog::getSaveFileName(w, QStringLiteral("Salvar XML"), QStringLiteral("Arquivo XML"));
};
std::function<void(const QString &)> TdfmMDFeGerencial::abreArquivo = [](const QString &arquivo) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
};

namespace
{
// Each pair is a column name of Lista's result and the header shown for it. The order here is the
// column order of the grid, and montaGrade and buscar both size themselves from this table, so a
// new column needs only a new pair and a query that returns it.
const char *const kColunas[][2] = {{"nmdf", "Número"},
                                   {"emp_nome", "Empresa"},
                                   {"pes_nome", "Destinatário"},
                                   {"dhemi", "Data"},
                                   {"status_descricao", "Status"},
                                   {"tpamb", "Ambiente"},
                                   {"tpemit", "Tipo Emitente"},
                                   {"mod", "mod"},
                                   {"serie", "serie"},
                                   {"ufini", "UF Ini"},
                                   {"uffim", "UF Fin"}};

// The engine of "Abrir XML no Browser", apart from the module's, kept until the program ends.
pmdfe::TZOVaMDFe &MotorNavegador()
{
    // Built on the first call and owned here; callers get a reference and must not delete it.
    static const std::unique_ptr<pmdfe::TZOVaMDFe> motor = std::make_unique<pmdfe::TZOVaMDFe>();
    return *motor;
}

// A folder of this user's own (mode 0700) for the file opened in the viewer: a fixed name in the shared temporary
// folder could be a link another user left there.
QString PastaTemporaria()
{
    // The folder is created on the first call and removed with its contents when the static is
    // destroyed at program end, so a file handed to the viewer stays in place while the program
    // runs.
    static QTemporaryDir pasta;
    return pasta.path();
}
// A read for a command: a database failure is shown and the command sees no MDF-e (state -1, no XML).
int statusDe(int id)
{
    try
    {
        return TDmMdfeGerencial().Status(id);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return -1;
    }
}

// Zero is also what IdXml gives for an MDF-e without stored XML, so after the message callers
// handle both cases alike.
int idXmlDe(int id)
{
    try
    {
        return TDmMdfeGerencial().IdXml(id);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return 0;
    }
}
} // namespace

// Each step appends to the same vertical layout, so the call order is the order on screen from top
// to bottom. montaMenu must follow montaBotoes and montaGrade, because it reads the buttons' texts
// and attaches itself to the grid.
TdfmMDFeGerencial::TdfmMDFeGerencial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmMDFeGerencial"));
    setWindowTitle(QStringLiteral("Manutenção de Manifesto de NFe"));
    dfmMDFeGerencial = this;
    // Closing destroys the window, and dfmMDFeGerencial then reads as null; a later opening builds
    // a new console.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    montaBotoes(raiz);
    montaGrade(raiz);
    montaNavegador(raiz);
    montaMenu();
    montaRodape(raiz);
    // The user's layout once the window is up.
    QTimer::singleShot(1000, this, [this] {
        // Runs one second after construction. The window is the timer's context, so if it is
        // destroyed sooner this never runs.
        if (DM)
            Carregar_Layout_CXGrid(DM->getUserID(), this, grdDados);
    });
}

void TdfmMDFeGerencial::montaBotoes(QVBoxLayout *raiz)
{
    // Two rows of buttons: in one, the console would be wider than a 1366-pixel screen.
    auto *botoes = new QGridLayout;
    // Counts the buttons placed so far, nine to a row: the tenth has posicao 9 and goes to row 1,
    // column 0, and the last, with posicao 16, to row 1, column 7. The order of creation below is
    // therefore the order on screen.
    int posicao = 0;
    auto poe = [&](QPushButton *b) {
        botoes->addWidget(b, posicao / 9, posicao % 9);
        ++posicao;
    };
    auto botao = [&](const QString &texto, void (TdfmMDFeGerencial::*acao)()) {
        auto *b = new QPushButton(texto, this);
        connect(b, &QPushButton::clicked, this, acao);
        poe(b);
        return b;
    };
    btnBuscar = botao(QStringLiteral("&Buscar (F10)"), &TdfmMDFeGerencial::btnBuscarClick);
    btnAlterar = botao(QStringLiteral("Visualizar /\nAlterar (F3)"), &TdfmMDFeGerencial::btnAlterarClick);
    btnAutorizar = botao(QStringLiteral("Autorizar"), &TdfmMDFeGerencial::btnAutorizarClick);
    btnConsultar = botao(QStringLiteral("Consultar"), &TdfmMDFeGerencial::btnConsultarClick);
    btnEncerramento = botao(QStringLiteral("Encerramento"), &TdfmMDFeGerencial::btnEncerramentoClick);
    btnImprimir = botao(QStringLiteral("Impressão (A4)"), &TdfmMDFeGerencial::btnImprimirClick);
    btnVoltarEdicao = botao(QStringLiteral("Voltar Nfe para Edição"), &TdfmMDFeGerencial::btnVoltarEdicaoClick);
    btnVerificaStatus = botao(QStringLiteral("Verifica Status da Nota"), &TdfmMDFeGerencial::btnVerificaStatusClick);
    btnImportarXml = botao(QStringLiteral("Importar XML do Arquivo"), &TdfmMDFeGerencial::btnImportarXmlClick);
    btnSalvarXml = botao(QStringLiteral("Salvar XML"), &TdfmMDFeGerencial::btnSalvarXmlClick);
    btnVisualizar = botao(QStringLiteral("Visualização de Nfe"), &TdfmMDFeGerencial::btnVisualizarClick);
    btnAbrirXml = botao(QStringLiteral("Abrir XML no Browser"), &TdfmMDFeGerencial::btnAbrirXmlClick);
    btnSelecionarTodos = botao(QStringLiteral("Selecionar todos"), &TdfmMDFeGerencial::btnSelecionarTodosClick);
    // "Limpar" has no search field to clear (the list is every MDF-e); an MDF-e has no cancellation here and no
    // recipient address to mail.
    btnLimpar = botao(QStringLiteral("&Limpar (F6)"), &TdfmMDFeGerencial::btnLimparClick);
    // Made without the botao helper because it has no slot to connect; it still goes through poe
    // to take its place in the grid.
    btnCancelamento = new QPushButton(QStringLiteral("Cancelamento"), this);
    btnCancelamento->setEnabled(false);
    poe(btnCancelamento);
    btnPreparaEmail = new QPushButton(QStringLiteral("Preparar Email"), this);
    btnPreparaEmail->setEnabled(false);
    poe(btnPreparaEmail);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    poe(btnFechar);
    raiz->addLayout(botoes);
}

void TdfmMDFeGerencial::montaGrade(QVBoxLayout *raiz)
{
    grdDados = new QTableWidget(0, int(std::size(kColunas)), this);
    QStringList titulos;
    for (const auto &c : kColunas)
        titulos << QString::fromUtf8(c[1]);
    grdDados->setHorizontalHeaderLabels(titulos);
    grdDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDados->setObjectName(QStringLiteral("grdDados")); // the stored layout's key
    // Several rows may be selected, but the document commands act on the current row alone,
    // through idAtual.
    grdDados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With sorting on, setItem could move a row while buscar is still filling its cells, and the
    // remaining values would land in another record's row.
    grdDados->setSortingEnabled(false);
    // Keeps the key and answer fields in step with the focused row, whether it changes by mouse,
    // by keyboard or by buscar.
    connect(grdDados, &QTableWidget::currentCellChanged, this, [this] { mostraAtual(); });
    connect(grdDados, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    raiz->addWidget(grdDados);
    fFiltro = new TFiltroGrade(grdDados, raiz);
}

// The grid's own buttons: export, stored layout and print.
void TdfmMDFeGerencial::montaNavegador(QVBoxLayout *raiz)
{
    auto *navegador = new QHBoxLayout;
    auto botaoGrade = [&](const QString &dica, void (TdfmMDFeGerencial::*acao)()) {
        auto *b = new QPushButton(dica, this);
        b->setToolTip(dica);
        connect(b, &QPushButton::clicked, this, acao);
        navegador->addWidget(b);
        return b;
    };
    btnExportar = botaoGrade(QStringLiteral("Exportar para excel"), &TdfmMDFeGerencial::btnExportarClick);
    btnSalvarLayout =
        botaoGrade(QStringLiteral("Salvar configuração da tabela"), &TdfmMDFeGerencial::btnSalvarLayoutClick);
    btnLayoutPadrao =
        botaoGrade(QStringLiteral("Carregar configuração padrão da tabela"), &TdfmMDFeGerencial::btnLayoutPadraoClick);
    btnImprimirGrade = botaoGrade(QStringLiteral("Impressão"), &TdfmMDFeGerencial::btnImprimirGradeClick);
    navegador->addStretch();
    raiz->addLayout(navegador);
}

void TdfmMDFeGerencial::montaMenu()
{
    // The list's pop-up menu: the same actions as the buttons.
    pmMDFe = new QMenu(this);
    // Each entry clicks its button instead of calling the slot, so the same permission checks
    // apply and a disabled button stays without effect from the menu too. The text is copied once,
    // here; a later change of a button's text would not reach the menu.
    for (QPushButton *b : {btnAutorizar, btnConsultar, btnEncerramento, btnImprimir, btnVerificaStatus, btnVoltarEdicao,
                           btnAbrirXml, btnImportarXml, btnSalvarXml, btnVisualizar, btnSelecionarTodos})
        connect(pmMDFe->addAction(b->text()), &QAction::triggered, b, &QPushButton::click);
    grdDados->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the coordinates of the viewport, not of the whole table; mapping it
    // from the table itself would shift the menu by the size of the headers.
    connect(grdDados, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmMDFe->popup(grdDados->viewport()->mapToGlobal(p)); });
}

// The key and the authority's answer of the focused MDF-e.
void TdfmMDFeGerencial::montaRodape(QVBoxLayout *raiz)
{
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Chave NFe"), this));
    edChave = new QLineEdit(this);
    edChave->setReadOnly(true);
    linha->addWidget(edChave);
    raiz->addLayout(linha);
    mmMotivo = new QPlainTextEdit(this);
    mmMotivo->setReadOnly(true);
    mmMotivo->setMaximumHeight(60);
    raiz->addWidget(mmMotivo);
}

// Gives the id that buscar stored in the first cell of the current row, or 0 when there is none.
// Callers rely on 0 meaning "no MDF-e".
int TdfmMDFeGerencial::idAtual() const
{
    const int r = grdDados->currentRow();
    // A row the filter hides is not the one the user sees focused.
    if (r < 0 || !grdDados->item(r, 0) || grdDados->isRowHidden(r))
        return 0;
    return grdDados->item(r, 0)->data(Qt::UserRole).toInt();
}

// The gate in front of the document commands: returns the focused id, or 0 when the command must
// not go on. A permissao of 0 asks for no permission, and avisa governs only the message about a
// missing selection. A nonzero result also guarantees that DmMDFE exists, which is why callers use
// it without testing.
int TdfmMDFeGerencial::documento(int permissao, bool avisa)
{
    const int id = idAtual();
    if (id == 0)
    {
        if (avisa)
            Mensagem(QStringLiteral("Selecione o documento."), MsgInformation);
        return 0;
    }
    if (!DmMDFE || (permissao != 0 && !permite(permissao)))
        return 0;
    return id;
}

// Reads only what buscar stored in the first cell, so moving through the list costs no query.
// Without a current row both fields are emptied.
void TdfmMDFeGerencial::mostraAtual()
{
    const int r = grdDados->currentRow();
    edChave->setText(r >= 0 && grdDados->item(r, 0) ? grdDados->item(r, 0)->data(Qt::UserRole + 1).toString()
                                                    : QString());
    mmMotivo->setPlainText(r >= 0 && grdDados->item(r, 0) ? grdDados->item(r, 0)->data(Qt::UserRole + 2).toString()
                                                          : QString());
}

bool TdfmMDFeGerencial::permite(int permissao)
{
    return PermissaoConcedida(permissao);
}

void TdfmMDFeGerencial::btnBuscarClick()
{
    buscar(false);
}

// Reloads the whole list. With primeiraLinha the focus goes to the first row; otherwise it returns
// to the MDF-e that had it, wherever it now stands.
void TdfmMDFeGerencial::buscar(bool primeiraLinha)
{
    // Must be read before the grid is refilled, since the id lives in the cells about to be
    // replaced.
    const int anterior = primeiraLinha ? 0 : idAtual();
    TAguarde aguarde(this, QStringLiteral("Aguarde! Buscando registros..."));
    // The query runs before the grid is touched, so if it raises, the rows on screen stay as they
    // were.
    const TDBResult r = TDmMdfeGerencial().Lista();
    grdDados->setRowCount(int(r.rows.size()));
    int posicao = -1;
    for (int l = 0; l < int(r.rows.size()); ++l)
    {
        for (int c = 0; c < int(std::size(kColunas)); ++c)
            grdDados->setItem(l, c, new QTableWidgetItem(r.value(l, QString::fromLatin1(kColunas[c][0])).toString()));
        QTableWidgetItem *i = grdDados->item(l, 0);
        // The hidden values sit on the item of column 0 only: the id, then the key at UserRole + 1
        // and the authority's answer at UserRole + 2. idAtual and mostraAtual depend on these
        // roles.
        i->setData(Qt::UserRole, r.value(l, QStringLiteral("id")));
        i->setData(Qt::UserRole + 1, r.value(l, QStringLiteral("id_chave")));
        i->setData(Qt::UserRole + 2, r.value(l, QStringLiteral("mdfe_aut_env_xmotivo")));
        if (r.value(l, QStringLiteral("id")).toInt() == anterior)
            posicao = l;
    }
    // If MDF-e 57 was focused and is now in row 2, posicao is 2 and the focus goes there; if it
    // has left the list, posicao stays -1 and row 0 is taken. An empty list has no cell to focus.
    if (!r.rows.isEmpty())
        grdDados->setCurrentCell(posicao >= 0 ? posicao : 0, 0);
    // Needed even after setCurrentCell: when the current cell keeps its position no change is
    // signalled, yet the row may now hold another MDF-e.
    mostraAtual();
    grdDados->setFocus();
}

// Does not pass through documento: it needs no DmMDFE and says nothing when no row is focused.
void TdfmMDFeGerencial::btnAlterarClick()
{
    const int id = idAtual();
    if (id == 0 || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR))
        return;
    // Only one editor is kept open. If there is one it is brought to the front with the MDF-e it
    // already shows, even when another row is focused now.
    if (TdfmMdfeGerencialAltera *aberta = dfmMdfeGerencialAltera.data())
    {
        // Inside the main frame the editor sits in a QMdiSubWindow, and it is that frame which
        // must be restored and raised; standing alone, the editor is its own window.
        QWidget *moldura = qobject_cast<QMdiSubWindow *>(aberta->parentWidget()) ? aberta->parentWidget() : aberta;
        moldura->showNormal();
        moldura->raise();
        moldura->activateWindow();
        return;
    }
    auto *w = new TdfmMdfeGerencialAltera(id);
    // A child window of the main frame, like every other working window; alone (tests) it stands by itself.
    if (dfmPrincipal && dfmPrincipal->mdi)
        HospedaJanela(dfmPrincipal->mdi, w)->show();
    else
        w->show();
}

void TdfmMDFeGerencial::btnAutorizarClick()
{
    if (const int id = documento(PERM_DOCUMENTOS_FISCAIS_MDFE_GERENCIAL_AUTORIZAR, false))
    {
        // The list is reloaded afterwards with the focus kept, so the row shows the new state.
        DmMDFE->GerarAutorizacao(id, false);
        btnBuscarClick();
    }
}

void TdfmMDFeGerencial::btnConsultarClick()
{
    if (const int id = documento(PERM_DOCUMENTOS_FISCAIS_MDFE_GERENCIAL_AUTORIZAR, false))
        DmMDFE->ReconsultarAutorizacao(id);
}

void TdfmMDFeGerencial::btnEncerramentoClick()
{
    const int id = documento(PERM_DOCUMENTOS_FISCAIS_MDFE_GERENCIAL_AUTORIZAR, false);
    if (id == 0)
        return;
    // The state is read again from the database, not from the grid, whose text may date from an
    // earlier search. A failed read gives -1 and ends in the refusal below.
    const int status = statusDe(id);
    if (status != stmAutorizado)
    {
        Mensagem(QStringLiteral("Encerramento permitido apenas para manifestos autorizados!"),
                 QStringLiteral("Encerramento não permitido!"), MsgInformation, lSim);
        return;
    }
    DmMDFE->GerarEncerramento(id);
}

void TdfmMDFeGerencial::btnImprimirClick()
{
    if (const int id = documento(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_IMPRIMIR, false))
        DmMDFE->ImprimirDAMDfeFastA4(id, 0);
}

void TdfmMDFeGerencial::btnVoltarEdicaoClick()
{
    if (const int id = documento(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_VOLTAR_PARA_EDICAO, true))
    {
        DmMDFE->VoltarParaEdicao(id);
        // Unlike btnAutorizarClick, this moves the focus to the first row after the reload.
        buscar(true);
    }
}

void TdfmMDFeGerencial::btnVerificaStatusClick()
{
    if (const int id = documento(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR, true))
    {
        DmMDFE->VerificaStatus(id);
        buscar(true);
    }
}

void TdfmMDFeGerencial::btnImportarXmlClick()
{
    // The stored XML is what is printed and closed from: importing one is an authorising act.
    const int id = documento(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR, true);
    if (id == 0)
        return;
    // Asked only once a document and the permission are confirmed, so nobody picks a file in vain.
    const QString arquivo = escolheXmlImportar(this);
    if (arquivo.isEmpty())
        return;
    DmMDFE->ImportarXML(id, arquivo);
    buscar(true);
}

void TdfmMDFeGerencial::btnSalvarXmlClick()
{
    // Permission 0: saving the stored XML asks only for a focused MDF-e and the module.
    const int id = documento(0, true);
    if (id == 0)
        return;
    const QString arquivo = escolheXmlSalvar(this);
    if (arquivo.isEmpty())
        return;
    const int xml = idXmlDe(id);
    // Nothing stored is nothing saved: the user is not told the file was written.
    bool semXml = true;
    try
    {
        // The XML is read once before writing, to tell "nothing stored" from "could not be
        // written", which get different messages.
        semXml = DmMDFE->LerXML(xml).isEmpty();
    }
    catch (const std::exception &e)
    {
        Mensagem(ErroComClasse(e), MsgError);
        Mensagem(QStringLiteral("Houve um erro aosalvar o arquivo xml."), MsgInformation);
        return;
    }
    if (semXml)
    {
        Mensagem(QStringLiteral("Não encontrou arquivo xml!"), MsgInformation);
        return;
    }
    // The extension is appended to the name as chosen: "nota" is written as "nota.xml".
    if (DmMDFE->SalvaXML(xml, arquivo + QStringLiteral(".xml")))
        Mensagem(QStringLiteral("Arquivo salvo com sucesso."), MsgInformation);
    else
        Mensagem(QStringLiteral("Houve um erro aosalvar o arquivo xml."), MsgInformation);
}

// Readies the given engine and the stored XML for viewing; false means the caller must stop. The
// engine is a parameter because btnVisualizarClick uses the module's own and btnAbrirXmlClick a
// separate one.
bool TdfmMDFeGerencial::preparaXml(pmdfe::TZOVaMDFe &motor, int id)
{
    DmMDFE->ConfiguraPastas(motor);
    // The result is kept rather than tested at once, because it matters only if the XML has to be
    // built again; an MDF-e past that stage can be viewed even when the set-up failed.
    const bool configurado = DmMDFE->ConfiguraZovamdfe(motor, id, -1);
    const int status = statusDe(id);
    // Only an MDF-e in edition or rejected is generated anew. For the other states a rebuild could
    // replace the stored XML with one that differs from what the authority received.
    if (status != stmEdicao && status != stmRejeitado)
        return true; // what is stored is what was sent
    // Signing with an engine whose set-up failed (no certificate, environment refused) would store a broken XML.
    if (!configurado)
        return false;
    // An empty text means nothing is missing; otherwise it is the message for the user.
    if (const QString falta = DmMDFE->FaltaCertificado(motor); !falta.isEmpty())
    {
        Mensagem(falta, MsgError);
        return false;
    }
    try
    {
        QStringList log, debug;
        // Both a false result and an exception stop the caller. The two lists are required by the
        // call and are dropped here.
        return DmMDFE->CarregaMDFE(motor, id, log, debug, false);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
}

void TdfmMDFeGerencial::btnVisualizarClick()
{
    const int id = documento(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR, true);
    // The id is tested first: with 0 the module may be null, and the engine must not be asked of
    // it.
    if (id == 0 || !preparaXml(DmMDFE->ZOVaMDFe1(), id))
        return;
    DmMDFE->ImprimirDAMDfeFastA4(id, 1);
    // Preparing the view may have generated the XML again, so the list is reloaded.
    btnBuscarClick();
}

void TdfmMDFeGerencial::btnAbrirXmlClick()
{
    const int id = documento(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR, true);
    if (id == 0 || !preparaXml(MotorNavegador(), id))
        return;
    const QString arquivo = PastaTemporaria() + QStringLiteral("/KivoAquivoXml.xml");
    // The name is the same each time, so the previous file goes first; otherwise a save that wrote
    // nothing could open the XML of the MDF-e viewed before.
    QFile::remove(arquivo);
    const int xml = idXmlDe(id);
    if (DmMDFE->SalvaXML(xml, arquivo) && QFile::exists(arquivo))
        abreArquivo(arquivo);
    else
        Mensagem(QStringLiteral("Não encontrou arquivo xml!"), MsgInformation);
    btnBuscarClick();
}

void TdfmMDFeGerencial::btnLimparClick() {}

void TdfmMDFeGerencial::btnSelecionarTodosClick()
{
    // Changes the selection only; the document commands still follow the current row.
    grdDados->selectAll();
}

void TdfmMDFeGerencial::btnExportarClick()
{
    Exportar_Excell_CXGrid(grdDados, grdDados, this, true, true);
}

void TdfmMDFeGerencial::btnSalvarLayoutClick()
{
    Salvar_Layout_CXGrid(DM->getUserID(), this, grdDados);
}

void TdfmMDFeGerencial::btnLayoutPadraoClick()
{
    Apagar_Layout_CXGrid(DM->getUserID(), this, grdDados);
}

void TdfmMDFeGerencial::btnImprimirGradeClick()
{
    if (DmRelatorios)
        DmRelatorios->Prepara_Impressao_CXGrid(
            QStringLiteral("Manutenção de Notas Fiscais"), QStringLiteral("Impressão personalizada de Notas Fiscais"),
            QStringLiteral("Notas_Fiscais"), QStringLiteral("Documentos emitios por tipo de operação"), grdDados,
            grdDados, this, true, QString(), false, true);
}

// Receives the keys that the focused child did not consume. The shortcuts call the buttons' slots
// directly, so the same checks apply; the other keys go to the base class, which lets them travel
// on to the parent.
void TdfmMDFeGerencial::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F10: btnBuscarClick(); return;
    case Qt::Key_F3: btnAlterarClick(); return;
    case Qt::Key_F6: btnLimparClick(); return;
    default: QWidget::keyPressEvent(e);
    }
}

// Registers, under each class name, the function that builds the window. It must run before either
// window is asked for by name.
void RegistraJanelaMDFeGerencial()
{
    RegistraJanela(QStringLiteral("TdfmMDFeGerencial"), [](QWidget *parent) { return new TdfmMDFeGerencial(parent); });
    // The editor shows the MDF-e focused on the console; with none there is nothing to open.
    RegistraJanela(QStringLiteral("TdfmMdfeGerencialAltera"), [](QWidget *parent) -> QWidget * {
        // The console may never have been opened or may be closed already, and the pointer is then
        // null. Id 0, from no console or no focused row, makes the function return no window.
        const int id = dfmMDFeGerencial ? dfmMDFeGerencial->idAtual() : 0;
        return id ? new TdfmMdfeGerencialAltera(id, parent) : nullptr;
    });
}
