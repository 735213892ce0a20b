// unNfeGerencial: the NF-e console window.
#include "management/unNfeGerencial.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uParametros.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uGridUtils.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unPesquisar.h"
#include "core/unPrincipal.h"
#include "issuing/unDmNFE.h"
#include "issuing/unDmNfeTabelas.h"
#include "core/data/DBConnection.h"
#include "management/uConsoleNfe.h"
#include "management/uGerenciaNfe.h"
#include "management/uNfeAvulsa.h"
#include "management/uXmlZip.h"
#include "management/unInutilizacao.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

// Lists fiscal documents by filter and runs the fiscal commands on them. One search opens two
// queries under the same filter, documents and items, and the item grid shows those of the focused
// document. Most commands go the same way: a list with rows, the permission, the status read
// afresh from the database, the work through DmNfe or a database routine, and often the search run
// again. The current record of qrNfe must follow the grid's current row, because idAtual and the
// labels read the record and not the grid. File dialogs, the opening of files and the manifest are
// static function objects that can be replaced.
QPointer<TdfmNfeGerencial> dfmNfeGerencial;

namespace
{
// Qt WebEngine shares its OpenGL contexts with the application's: the attribute must be set before the
// application object is made, which happens after the program's static objects.
const bool kContextosCompartilhados = [] {
    // The constant's value is of no interest: it exists so that this call runs during static
    // initialisation.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

const QString kAguardeRegistros = QStringLiteral("Aguarde... Preparando Registros...");
// The tail of a sentence. Callers put the operation in front, so "Autorização " gives "Autorização
// não permitida para o status atual do documento fiscal!".
const QString kNaoPermitidaStatus = QStringLiteral("não permitida para o status atual do documento fiscal!");

QPushButton *Botao(const QString &texto, QWidget *pai, QBoxLayout *layout)
{
    // The parent widget owns the button; the pointer handed back is for use, not for deletion.
    auto *b = new QPushButton(texto, pai);
    layout->addWidget(b);
    return b;
}

QTableView *Grade(QAbstractItemModel *model, QWidget *pai)
{
    auto *g = new QTableView(pai);
    // setModel gives the view a new selection model. Connections to selectionModel() therefore
    // have to be made after this call, and would fall silent if the model were set again later.
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
} // namespace

// Replaceable at run time, as are the three below. An empty string is the answer of a cancelled
// dialog, and the handlers end quietly on it.
std::function<QString(QWidget *, const QString &)> TdfmNfeGerencial::escolheArquivoSalvar =
    [](QWidget *pai, const QString &nome) { return QFileDialog::getSaveFileName(pai, QString(), nome); };
std::function<QString(QWidget *)> TdfmNfeGerencial::escolhePasta = [](QWidget *pai) {
    return QFileDialog::getExistingDirectory(pai, QStringLiteral("Selecione uma pasta"));
};
std::function<QString(QWidget *)> TdfmNfeGerencial::escolheArquivoXml = [](QWidget *pai) {
    return QFileDialog::getOpenFileName(pai, QStringLiteral("Selecione o XML"), PastaPrograma(),
                                        QStringLiteral("Arquivos XML (*.xml);;Todos os Arquivos (*.*)"));
};
std::function<void(const QString &)> TdfmNfeGerencial::abreArquivo = [](const QString &arquivo) {
    // The desktop's program is started and not waited for, so the file has to outlive this call.
    // That is why the temporary folder belongs to the window and not to the handler.
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
};

QString TdfmNfeGerencial::EnderecoValidador()
{
    // Read from the configuration at each call, so a changed address counts without reopening the
    // window. Blanks alone count as not configured.
    return TParametro().lerChave(QStringLiteral("NFe"), QStringLiteral("ValidadorXml")).trimmed();
}

TdfmNfeGerencial::TdfmNfeGerencial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmNfeGerencial"));
    setWindowTitle(QStringLiteral("..::| NFE Gerencial |::.."));
    setAttribute(Qt::WA_DeleteOnClose);
    dfmNfeGerencial = this;
    auto *raiz = new QVBoxLayout(this);
    paginas = new QStackedWidget(this);
    raiz->addWidget(paginas);
    abaPrincipal = new QWidget(paginas);
    abaNavegador = new QWidget(paginas);
    paginas->addWidget(abaPrincipal);
    paginas->addWidget(abaNavegador);

    auto *v = new QVBoxLayout(abaPrincipal);
    auto *titulo = new QLabel(QStringLiteral("Manutenção de Notas Fiscais"), abaPrincipal);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 3);
    titulo->setFont(ft);
    v->addWidget(titulo);

    // The order matters. The builders create the widgets, queries and actions that ligaSinais then
    // connects, so it has to follow them all; run earlier, it would use pointers that are not set
    // yet. FormCreate comes last and fills the status list made by montaFiltros.
    montaFiltros(v);
    montaAcoes(v);
    montaGrades(v);
    montaEvento(v);
    montaDocumentos(v);
    montaMenu();
    montaNavegador();
    ligaSinais();
    FormCreate();
}

void TdfmNfeGerencial::montaFiltros(QVBoxLayout *v)
{
    auto *filtros = new QGridLayout;
    edNumero = new QLineEdit(abaPrincipal);
    edChave = new QLineEdit(abaPrincipal);
    // Digits or nothing: typing or pasting a key with blanks or dots is refused by the field, so
    // the filter receives a bare number.
    edChave->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edChave));
    filtros->addWidget(new QLabel(QStringLiteral("Número:"), abaPrincipal), 0, 0);
    filtros->addWidget(edNumero, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Chave Acesso:"), abaPrincipal), 0, 2);
    filtros->addWidget(edChave, 0, 3, 1, 3);
    ckSpedInicial = new QCheckBox(abaPrincipal);
    ckSpedFinal = new QCheckBox(abaPrincipal);
    edSpedInicial = new QDateEdit(abaPrincipal);
    edSpedFinal = new QDateEdit(abaPrincipal);
    edDataInicial = new QDateEdit(abaPrincipal);
    edDataFinal = new QDateEdit(abaPrincipal);
    // The four dates start as today, so a search with untouched filters covers a single day. The
    // two SPED dates count only when their boxes are ticked.
    for (QDateEdit *d : {edSpedInicial, edSpedFinal, edDataInicial, edDataFinal})
    {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setDate(QDate::currentDate());
    }
    auto *linhaSped = new QHBoxLayout;
    linhaSped->addWidget(ckSpedInicial);
    linhaSped->addWidget(edSpedInicial);
    linhaSped->addWidget(new QLabel(QStringLiteral("á"), abaPrincipal));
    linhaSped->addWidget(ckSpedFinal);
    linhaSped->addWidget(edSpedFinal);
    filtros->addWidget(new QLabel(QStringLiteral("Per. SPED:"), abaPrincipal), 1, 0);
    filtros->addLayout(linhaSped, 1, 1);
    auto *linhaPeriodo = new QHBoxLayout;
    linhaPeriodo->addWidget(edDataInicial);
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("á"), abaPrincipal));
    linhaPeriodo->addWidget(edDataFinal);
    filtros->addWidget(new QLabel(QStringLiteral("Periodo:"), abaPrincipal), 1, 2);
    filtros->addLayout(linhaPeriodo, 1, 3);
    edEmpresa = new QLineEdit(abaPrincipal);
    // The field only displays the choice; the search goes by id_empresa. Typing here would let the
    // text and the id drift apart. The operation field below works the same way with id_operacao.
    edEmpresa->setReadOnly(true);
    btnEmpresa = new QPushButton(QStringLiteral("..."), abaPrincipal);
    auto *linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(edEmpresa);
    linhaEmpresa->addWidget(btnEmpresa);
    filtros->addWidget(new QLabel(QStringLiteral("Empresa:"), abaPrincipal), 2, 0);
    filtros->addLayout(linhaEmpresa, 2, 1);
    edOperacao = new QLineEdit(abaPrincipal);
    edOperacao->setReadOnly(true);
    btnOperacao = new QPushButton(QStringLiteral("..."), abaPrincipal);
    auto *linhaOperacao = new QHBoxLayout;
    linhaOperacao->addWidget(edOperacao);
    linhaOperacao->addWidget(btnOperacao);
    filtros->addWidget(new QLabel(QStringLiteral("Operação:"), abaPrincipal), 2, 2);
    filtros->addLayout(linhaOperacao, 2, 3);
    lstStatus = new QListWidget(abaPrincipal);
    lstStatus->setMaximumHeight(90);
    filtros->addWidget(new QLabel(QStringLiteral("Status:"), abaPrincipal), 0, 6);
    filtros->addWidget(lstStatus, 1, 6, 2, 1);
    ckCartaCorrecao = new QCheckBox(QStringLiteral("Carta Correção"), abaPrincipal);
    ckSaida = new QCheckBox(QStringLiteral("Saída"), abaPrincipal);
    filtros->addWidget(ckCartaCorrecao, 0, 7);
    filtros->addWidget(ckSaida, 1, 7);
    v->addLayout(filtros);
}

void TdfmNfeGerencial::montaAcoes(QVBoxLayout *v)
{
    auto *acoes = new QHBoxLayout;
    btnBuscar = Botao(QStringLiteral("&Buscar (F10)"), abaPrincipal, acoes);
    btnLimpar = Botao(QStringLiteral("&Limpar (F6)"), abaPrincipal, acoes);
    btnAlterar = Botao(QStringLiteral("Visualizar /\nAlterar (F3)"), abaPrincipal, acoes);
    btnNovo = Botao(QStringLiteral("&Novo (F4)"), abaPrincipal, acoes);
    // click() does nothing on a disabled button, which is why FormKeyDown calls btnNovoClick
    // directly for F4.
    btnNovo->setEnabled(false);
    btnAutorizacao = Botao(QStringLiteral("Autorizar"), abaPrincipal, acoes);
    btnConsultar = Botao(QStringLiteral("Consultar Lote Não Localizado"), abaPrincipal, acoes);
    btnContigencia = Botao(QStringLiteral("Contigência"), abaPrincipal, acoes);
    btnContigencia->setToolTip(QStringLiteral("Emitir Documento Fiscal em Contigência"));
    btnCancelamento = Botao(QStringLiteral("Cancelamento"), abaPrincipal, acoes);
    btnCorrecao = Botao(QStringLiteral("Carta Correção"), abaPrincipal, acoes);
    btnInutilazacao = Botao(QStringLiteral("Inutilização"), abaPrincipal, acoes);
    acoes->addStretch();
    v->addLayout(acoes);
}

// The list of documents, their items below and the recipient's key and e-mails.
void TdfmNfeGerencial::montaGrades(QVBoxLayout *v)
{
    qrNfe = new TDBQuery(DM->unConn, this);
    qrItens = new TDBQuery(DM->unConn, this);
    fModeloNfe = new TDatasetModel(qrNfe, this);
    // The position of a column counts: btnBuscarClick totals column 7, which is vnf when counted
    // from nnf as 0. A column inserted before it would make the footer add up something else, so
    // the index there has to move along.
    fModeloNfe->setColumns(
        {{QStringLiteral("nnf"), QStringLiteral("Número"), {}, false},
         {QStringLiteral("ope_descricao"), QStringLiteral("Operação"), {}, false},
         {QStringLiteral("emp_nome"), QStringLiteral("Empresa"), {}, false},
         {QStringLiteral("vendedor"), QStringLiteral("Vendedor"), {}, false},
         {QStringLiteral("pes_nome"), QStringLiteral("Pessoa"), {}, false},
         {QStringLiteral("status_descricao"), QStringLiteral("Status"), {}, false},
         {QStringLiteral("demi"), QStringLiteral("Data Emissão"), QStringLiteral("dd/MM/yyyy"), false},
         {QStringLiteral("vnf"), QStringLiteral("Vlr. Nota"), QStringLiteral(",0.00"), true},
         {QStringLiteral("natop"), QStringLiteral("Natureza Operação"), {}, false},
         {QStringLiteral("ecartacorrecao"), QStringLiteral("Carta de Correção"), {}, false},
         {QStringLiteral("nfe_car_xcorrecao"), QStringLiteral("Motivo da Carta de Correção"), {}, false},
         {QStringLiteral("receituario"), QStringLiteral("Receituario"), {}, false},
         {QStringLiteral("nfe_aut_proc_cstat"), QStringLiteral("Cod.Retorno"), {}, false},
         {QStringLiteral("nfe_aut_proc_xmotivo"), QStringLiteral("Retorno"), {}, false}});
    grdNfe = Grade(fModeloNfe, abaPrincipal);
    grdNfe->setObjectName(QStringLiteral("grdNfe")); // the stored layout goes by the grid's name
    // Several rows can be selected with Ctrl or Shift. The commands that work on a group read them
    // through selecionados, while the others look at the focused row alone.
    grdNfe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy the grid emits customContextMenuRequested, which ligaSinais answers with
    // pmNfe; the default policy would not send the signal.
    grdNfe->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(grdNfe, 3);
    lblTotal = new QLabel(abaPrincipal);
    lblTotal->setAlignment(Qt::AlignRight);
    v->addWidget(lblTotal);
    fModeloItens = new TDatasetModel(qrItens, this);
    // id_nfe has to stay the first column. The proxy below filters on column 0 and the grid hides
    // column 0, so another field in its place would be hidden and matched against the document's
    // id.
    fModeloItens->setColumns({{QStringLiteral("id_nfe"), QStringLiteral("id_nfe"), {}, false},
                              {QStringLiteral("nitem"), QStringLiteral("Seq"), {}, false},
                              {QStringLiteral("cprod"), QStringLiteral("Cod. Produto"), {}, false},
                              {QStringLiteral("cean"), QStringLiteral("Cean"), {}, false},
                              {QStringLiteral("pro_descricao"), QStringLiteral("Produto"), {}, false},
                              {QStringLiteral("ncm"), QStringLiteral("NCM"), {}, false},
                              {QStringLiteral("cst"), QStringLiteral("CST"), {}, false},
                              {QStringLiteral("cfop"), QStringLiteral("CFOP"), {}, false},
                              {QStringLiteral("ucom"), QStringLiteral("Unidade"), {}, false},
                              {QStringLiteral("qcom"), QStringLiteral("Quantidade"), QStringLiteral(",0.0000"), false},
                              {QStringLiteral("vprod"), QStringLiteral("Valor"), QStringLiteral(",0.00"), false},
                              {QStringLiteral("cofins"), QStringLiteral("Cofins"), {}, false},
                              {QStringLiteral("pis"), QStringLiteral("PIS"), {}, false}});
    // The items of the whole search are loaded once, and this proxy lets through those of the
    // focused document. Moving through the list therefore changes a filter and does not query the
    // items again. A hidden column can still be filtered on.
    auto *doDocumento = new QSortFilterProxyModel(this);
    doDocumento->setSourceModel(fModeloItens);
    doDocumento->setFilterKeyColumn(0);
    grdItens = Grade(doDocumento, abaPrincipal);
    grdItens->hideColumn(0);
    v->addWidget(grdItens, 1);
    auto *rodape = new QHBoxLayout;
    lblChave = new QLabel(abaPrincipal);
    // Lets the user mark the key with the mouse and copy it.
    lblChave->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblEmails = new QLabel(abaPrincipal);
    rodape->addWidget(new QLabel(QStringLiteral("Chave NFe"), abaPrincipal));
    rodape->addWidget(lblChave, 1);
    rodape->addWidget(new QLabel(QStringLiteral("E-Mail Destinatário"), abaPrincipal));
    rodape->addWidget(lblEmails, 1);
    v->addLayout(rodape);
}

// The justification of a cancellation or the text of a correction letter.
void TdfmNfeGerencial::montaEvento(QVBoxLayout *v)
{
    pEventoNFE = new QWidget(abaPrincipal);
    auto *pe = new QHBoxLayout(pEventoNFE);
    lblEvento = new QLabel(pEventoNFE);
    edJustificativa = new QPlainTextEdit(pEventoNFE);
    edJustificativa->setMaximumHeight(70);
    connect(edJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        // At most 255 characters, as the request's column holds.
        const QString t = edJustificativa->toPlainText();
        // setPlainText raises textChanged again, so this slot runs a second time inside itself; by
        // then the text has 255 characters and the test ends it. A pasted text of 300 characters
        // loses its last 45.
        if (t.size() > 255)
        {
            edJustificativa->setPlainText(t.left(255));
            // setPlainText puts the cursor back at the start. Without this move, the next typed
            // character would land in front of the text.
            edJustificativa->moveCursor(QTextCursor::End);
        }
    });
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), pEventoNFE);
    btnConfirmar->setToolTip(QStringLiteral("Confirma lançamento"));
    btnCancelar = new QPushButton(QStringLiteral("C&ancelar"), pEventoNFE);
    pe->addWidget(lblEvento);
    pe->addWidget(edJustificativa, 1);
    pe->addWidget(btnConfirmar);
    pe->addWidget(btnCancelar);
    // The panel stays out of sight until mostraEvento opens it for a particular document.
    pEventoNFE->hide();
    v->addWidget(pEventoNFE);
}

void TdfmNfeGerencial::montaDocumentos(QVBoxLayout *v)
{
    auto *documentos = new QHBoxLayout;
    BitBtn1 = Botao(QStringLiteral("NFe/NFCe (A4)"), abaPrincipal, documentos);
    BitBtn1->setToolTip(QStringLiteral("Impressão NFe / NFce"));
    BitBtn2 = Botao(QStringLiteral("&Carta Correção"), abaPrincipal, documentos);
    BitBtn2->setToolTip(QStringLiteral("Impressão Carta de Correção"));
    BitBtn3 = Botao(QStringLiteral("NFCe Cupom"), abaPrincipal, documentos);
    BitBtn3->setToolTip(QStringLiteral("Impressão NFce"));
    BtnInutilizacao = Botao(QStringLiteral("Incluir Faixa Inutilização"), abaPrincipal, documentos);
    BtnInutilizacao->setToolTip(QStringLiteral("Inutilização"));
    btnEmail = Botao(QStringLiteral("Preparar Email"), abaPrincipal, documentos);
    btnReceituario = Botao(QStringLiteral("Receituário"), abaPrincipal, documentos);
    BitBtn4 = Botao(QStringLiteral("Gerar Manifesto"), abaPrincipal, documentos);
    BitBtn4->setToolTip(QStringLiteral("Emitir Manifesto Fiscal referente a NF-e selecionada"));
    documentos->addStretch();
    btnFechar = Botao(QStringLiteral("&Fechar (ESC)"), abaPrincipal, documentos);
    v->addLayout(documentos);
}

// The list's context menu.
void TdfmNfeGerencial::montaMenu()
{
    pmNfe = new QMenu(this);
    VerificaStatusdaNota1 = pmNfe->addAction(QStringLiteral("Verifica Status da Nota"));
    VoltarNfeparaEdio1 = pmNfe->addAction(QStringLiteral("Voltar Nfe para Edição"));
    Mudarparaadataatual1 = pmNfe->addAction(QStringLiteral("Mudar para a data atual"));
    pmNfe->addSeparator();
    AbrirXMLnoBrowser1 = pmNfe->addAction(QStringLiteral("Abrir XML no Browser"));
    CapturarXMLdoArquivo1 = pmNfe->addAction(QStringLiteral("Importar XML do Arquivo"));
    AnalizarXML1 = pmNfe->addAction(QStringLiteral("Analizar XML"));
    SalvarXML1 = pmNfe->addAction(QStringLiteral("Salvar XML"));
    VisualizaodeNfe1 = pmNfe->addAction(QStringLiteral("Visualização de Nfe"));
    pmNfe->addSeparator();
    Selecionartodos1 = pmNfe->addAction(QStringLiteral("Selecionar todos"));
    auto *grade = new QMenu(QStringLiteral("Tabela"), pmNfe);
    pmNfe->addMenu(grade);
    const std::pair<const char *, TBotaoGrade> botoes[] = {
        {"Exportar para excel", bgExportar},
        {"Salvar configuração da tabela", bgSalvarLayout},
        {"Voltar configuração padrão da tabela", bgApagarLayout},
        {"Impressão", bgImprimir},
    };
    for (const auto &b : botoes)
    {
        // A copy for the lambda, which runs long after the loop: a reference to the loop's element
        // would then point at an array that is gone.
        const TBotaoGrade botao = b.second;
        connect(grade->addAction(QString::fromUtf8(b.first)), &QAction::triggered, this,
                [this, botao] { grdNfeDBTableView1NavigatorButtonsButtonClick(botao); });
    }
}

void TdfmNfeGerencial::grdNfeDBTableView1NavigatorButtonsButtonClick(TBotaoGrade botao)
{
    // Stored layouts are kept per user, so saving or restoring one here leaves the other users'
    // grids as they are.
    const int usuario = DM->getUserID();
    switch (botao)
    {
    case bgExportar: Exportar_Excell_CXGrid(grdNfe, grdNfe, this, true, true); break;
    case bgSalvarLayout: Salvar_Layout_CXGrid(usuario, this, grdNfe); break;
    case bgApagarLayout: Apagar_Layout_CXGrid(usuario, this, grdNfe); break;
    case bgImprimir:
        // The reports module may not exist, in which case the command does nothing.
        if (DmRelatorios)
            DmRelatorios->Prepara_Impressao_CXGrid(QStringLiteral("Manutenção de Notas Fiscais"),
                                                   QStringLiteral("Impressão personalizada de Notas Fiscais"),
                                                   QStringLiteral("Notas_Fiscais"),
                                                   QStringLiteral("Documentos emitios por tipo de operação"), grdNfe,
                                                   grdNfe, this, true, QString(), false, true);
        break;
    }
    // Handles the waiting events, such as repaints, before returning. Other slots can run inside
    // this call too.
    QCoreApplication::processEvents();
}

// The web view is not made here. AnalizarXML1Click creates it at its first use and inserts it at
// layout index 1, between the progress bar and the "Voltar" button; a widget added here in front
// of the button would shift that place.
void TdfmNfeGerencial::montaNavegador()
{
    auto *vb = new QVBoxLayout(abaNavegador);
    pbNavegador = new QProgressBar(abaNavegador);
    pbNavegador->hide();
    vb->addWidget(pbNavegador);
    btnSelecionar = new QPushButton(QStringLiteral("Voltar"), abaNavegador);
    vb->addWidget(btnSelecionar);
}

void TdfmNfeGerencial::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmNfeGerencial::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmNfeGerencial::btnLimparClick);
    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmNfeGerencial::edEmpresaButtonClick);
    connect(btnOperacao, &QPushButton::clicked, this, &TdfmNfeGerencial::edOperacaoButtonClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TdfmNfeGerencial::btnAlterarClick);
    connect(btnNovo, &QPushButton::clicked, this, &TdfmNfeGerencial::btnNovoClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        // A property that was never set reads as 0, so the window closes. While "Tag" holds
        // another number the button does nothing, and neither does Esc, which clicks this same
        // button.
        if (btnFechar->property("Tag").toInt() == 0)
            FechaJanela(this);
    });
    connect(btnAutorizacao, &QPushButton::clicked, this, &TdfmNfeGerencial::btnAutorizacaoClick);
    connect(btnConsultar, &QPushButton::clicked, this, &TdfmNfeGerencial::btnConsultarClick);
    connect(btnContigencia, &QPushButton::clicked, this, &TdfmNfeGerencial::btnContigenciaClick);
    connect(btnCancelamento, &QPushButton::clicked, this, &TdfmNfeGerencial::btnCancelamentoClick);
    connect(btnCorrecao, &QPushButton::clicked, this, &TdfmNfeGerencial::btnCorrecaoClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TdfmNfeGerencial::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TdfmNfeGerencial::btnCancelarClick);
    connect(btnInutilazacao, &QPushButton::clicked, this, &TdfmNfeGerencial::btnInutilazacaoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TdfmNfeGerencial::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TdfmNfeGerencial::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TdfmNfeGerencial::BitBtn3Click);
    connect(BtnInutilizacao, &QPushButton::clicked, this, &TdfmNfeGerencial::BtnInutilizacaoClick);
    connect(btnEmail, &QPushButton::clicked, this, &TdfmNfeGerencial::btnEmailClick);
    connect(btnReceituario, &QPushButton::clicked, this, &TdfmNfeGerencial::btnReceituarioClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TdfmNfeGerencial::BitBtn4Click);
    connect(btnSelecionar, &QPushButton::clicked, this, &TdfmNfeGerencial::btnSelecionarClick);
    connect(VerificaStatusdaNota1, &QAction::triggered, this, &TdfmNfeGerencial::VerificaStatusdaNota1Click);
    connect(VoltarNfeparaEdio1, &QAction::triggered, this, &TdfmNfeGerencial::VoltarNfeparaEdio1Click);
    connect(Mudarparaadataatual1, &QAction::triggered, this, &TdfmNfeGerencial::Mudarparaadataatual1Click);
    connect(AbrirXMLnoBrowser1, &QAction::triggered, this, &TdfmNfeGerencial::AbrirXMLnoBrowser1Click);
    connect(CapturarXMLdoArquivo1, &QAction::triggered, this, &TdfmNfeGerencial::CapturarXMLdoArquivo1Click);
    connect(AnalizarXML1, &QAction::triggered, this, &TdfmNfeGerencial::AnalizarXML1Click);
    connect(SalvarXML1, &QAction::triggered, this, &TdfmNfeGerencial::SalvarXML1Click);
    connect(VisualizaodeNfe1, &QAction::triggered, this, &TdfmNfeGerencial::VisualizaodeNfe1Click);
    connect(Selecionartodos1, &QAction::triggered, this, &TdfmNfeGerencial::Selecionartodos1Click);
    connect(grdNfe, &QTableView::doubleClicked, this, &TdfmNfeGerencial::grdNfeDBTableView1DblClick);
    connect(grdNfe, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmNfe->popup(grdNfe->viewport()->mapToGlobal(p)); });
    // Moves the query's record along with the grid's focus, which is what idAtual and the labels
    // rely on. A grid row can serve as a record number because grdNfe shows fModeloNfe directly; a
    // sorting proxy in between would make the commands act on the wrong document.
    connect(grdNfe->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
        // A reset model reports an invalid index. The record is then left alone, but the labels
        // and the items are still refreshed.
        if (atual.isValid() && atual.row() < qrNfe->recordCount())
            qrNfe->setRecNo(atual.row());
        linhaMudou();
    });
    for (QLineEdit *e : {edNumero, edChave})
        connect(e, &QLineEdit::returnPressed, this, &TdfmNfeGerencial::edNumeroKeyPress);
}

void TdfmNfeGerencial::edNumeroKeyPress()
{
    // Enter moves on to the next field, as Tab does, and does not start the search.
    focusNextChild();
}

void TdfmNfeGerencial::grdNfeDBTableView1DblClick()
{
    btnAlterarClick();
}

void TdfmNfeGerencial::FormCreate()
{
    paginas->setCurrentWidget(abaPrincipal);
    // The states by description, as the user ticks them.
    for (const QString &descricao : DescricoesStatus(*DM->unConn))
    {
        // The description is all that the entry carries; filtro turns it back into an id when the
        // search runs.
        auto *item = new QListWidgetItem(descricao, lstStatus);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item without a check state is drawn without a box, even with the checkable flag. With
        // nothing ticked, the filter's status list stays empty.
        item->setCheckState(Qt::Unchecked);
    }
}

TdfmNfeGerencial::~TdfmNfeGerencial()
{
    // QTemporaryDir is not a QObject, so no parent frees it. By default its destructor also
    // removes the folder and the XML written there. Deleting a null pointer does nothing, which
    // covers a window that never opened an XML.
    delete fTemporaria;
}

void TdfmNfeGerencial::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window appears again, for example after being minimised.
    // Without this flag FormShow would run again and close the list the user was working on.
    if (fMostrado)
        return;
    fMostrado = true;
    FormShow();
}

void TdfmNfeGerencial::FormShow()
{
    qrNfe->close();
    // The reset follows the close so that the view drops its rows along with the query; the search
    // and the clearing keep the same order.
    fModeloNfe->reset();
    // The user's stored layout, once the window exists.
    QTimer::singleShot(0, this, &TdfmNfeGerencial::Timer1Timer);
}

void TdfmNfeGerencial::Timer1Timer()
{
    // Runs from a zero timer, so after the pending show handling and not within it.
    Carregar_Layout_CXGrid(DM->getUserID(), this, grdNfe);
}

void TdfmNfeGerencial::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        FormClose();
}

void TdfmNfeGerencial::FormClose()
{
    // The window frees itself once closed (delete on close); the menu opens a new one after it.
    if (dfmNfeGerencial == this)
        dfmNfeGerencial = nullptr;
}

void TdfmNfeGerencial::keyPressEvent(QKeyEvent *e)
{
    FormKeyDown(e);
}

void TdfmNfeGerencial::FormKeyDown(QKeyEvent *e)
{
    // The keys choose a button and click() does the rest, so a disabled button ignores its key and
    // Esc goes through the check tied to btnFechar. Keys not handled here go on to the base class.
    QPushButton *b = nullptr;
    switch (e->key())
    {
    case Qt::Key_Escape: b = btnFechar; break;
    case Qt::Key_F3: b = btnAlterar; break;
    case Qt::Key_F6: b = btnLimpar; break;
    case Qt::Key_F10: b = btnBuscar; break;
    case Qt::Key_F4:
        // The button is disabled: only the key creates a document.
        btnNovoClick();
        return;
    default: QWidget::keyPressEvent(e); return;
    }
    b->click();
}

// ---- search and list ---------------------------------------------------------------------------------------

// The focused document a command acts on, once the list has rows and the user the command's permission; 0 when
// the command stops (said to the user).
int TdfmNfeGerencial::documentoDoComando(int permissao)
{
    // An empty list ends the command before the permission is asked for.
    if (listaVazia() || !permite(permissao))
        return 0;
    const int id = idAtual();
    // There is no return after the message: the id handed back is already 0 or less, and the
    // callers stop on id <= 0.
    if (id <= 0)
        Mensagem(QStringLiteral("Selecione o documento."), MsgInformation);
    return id;
}

int TdfmNfeGerencial::idAtual() const
{
    // Reads the query's current record, not the grid's selection. A closed or empty query gives 0,
    // which no command takes for a document.
    return qrNfe->active() && !qrNfe->isEmpty() ? qrNfe->value(QStringLiteral("id")).toInt() : 0;
}

bool TdfmNfeGerencial::listaVazia() const
{
    return !qrNfe->active() || qrNfe->isEmpty();
}

bool TdfmNfeGerencial::permite(int permissao)
{
    return PermissaoConcedida(permissao);
}

// Gathers the controls into one filter and has it checked as a whole. A refused filter is returned
// as well, so the caller has to look at ok before using it.
TFiltroNfe TdfmNfeGerencial::filtro(bool &ok)
{
    ok = true;
    TFiltroNfe f;
    f.inicial = edDataInicial->date();
    f.final = edDataFinal->date();
    f.idEmpresa = id_empresa;
    f.numeros = edNumero->text();
    f.chave = edChave->text();
    f.idOperacao = id_operacao;
    // An unticked box leaves the field as the structure initialises it, so the date shown beside
    // it has no effect on the search.
    if (ckSpedInicial->isChecked())
        f.spedInicial = edSpedInicial->date();
    if (ckSpedFinal->isChecked())
        f.spedFinal = edSpedFinal->date();
    for (int i = 0; i < lstStatus->count(); ++i)
    {
        QListWidgetItem *item = lstStatus->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // The state is looked up by its text. One that is not found is told to the user and left
        // out, and ok stays true: with three ticked and one unknown, the search goes on with two.
        if (const auto status = IdStatusPorDescricao(*DM->unConn, item->text()))
            f.status << *status;
        else
            Mensagem(QStringLiteral("Não encontrou a descrição ") + item->text() + QStringLiteral("!"),
                     QStringLiteral("Filtro inválido!"), MsgInformation, lSim);
    }
    f.cartaCorrecao = ckCartaCorrecao->isChecked();
    f.saida = ckSaida->isChecked();
    // Comes last because it judges the finished filter; it is also the one place that sets ok to
    // false.
    if (const auto recusa = VerificaFiltroNfe(f))
    {
        ok = false;
        Mensagem(*recusa, QStringLiteral("Filtro inválido!"), MsgInformation, lSim);
    }
    return f;
}

void TdfmNfeGerencial::btnBuscarClick()
{
    // Taken before the query is reopened, since afterwards the current record is another one. It
    // lets a reload come back to the document the user was on.
    const int lembrado = idAtual();
    bool ok = false;
    const TFiltroNfe f = filtro(ok);
    if (!ok)
        return;
    {
        // Lives in a block of its own, so the wait ends before the focus goes to the grid. On the
        // error path it is still active while the message is shown.
        TAguarde espera(this, QStringLiteral("Aguarde! Buscando registros..."));
        try
        {
            // Both queries take the same filter, so the items loaded are those of the listed
            // documents.
            AbreListaNfe(*qrNfe, f);
            AbreItensNfe(*qrItens, f);
        }
        catch (const std::exception &e)
        {
            // If either opening fails, both are closed: documents already read are not left on
            // screen with the items missing or belonging to an earlier search.
            qrNfe->close();
            qrItens->close();
            fModeloNfe->reset();
            fModeloItens->reset();
            Mensagem(TextoErro(e), MsgError);
            return;
        }
        fModeloNfe->reset();
        fModeloItens->reset();
        // Column 7 is vnf in the list set up by montaGrades, so the label shows the sum of the
        // note values.
        lblTotal->setText(QStringLiteral("Total: ") +
                          TDatasetModel::formatValue(fModeloNfe->footerSum(7), QStringLiteral(",0.00")));
        // Goes back to the remembered document. When there was none, or when it no longer matches
        // the filter, the first row takes the focus; an empty result skips both.
        if (!qrNfe->isEmpty() && !(lembrado > 0 && focaDocumento(lembrado)))
            grdNfe->setCurrentIndex(grdNfe->model()->index(0, 0));
        // Called outright because the selection signal cannot be counted on here: an empty result
        // has no row to move to, and the old document's key and e-mails have to go.
        linhaMudou();
    }
    if (!qrNfe->isEmpty())
        grdNfe->setFocus();
}

void TdfmNfeGerencial::releLista()
{
    // Searches with the filters as they stand on screen now, not as they were at the last search.
    // A document whose state has just changed can therefore drop out of the list when the states
    // are filtered.
    btnBuscarClick();
}

void TdfmNfeGerencial::btnLimparClick()
{
    TAguarde espera(this, QStringLiteral("Aguarde! Buscando registros..."));
    qrNfe->close();
    qrItens->close();
    fModeloNfe->reset();
    fModeloItens->reset();
    edNumero->clear();
    edChave->clear();
    edOperacao->clear();
    edEmpresa->clear();
    // The ids go together with the texts. Clearing the fields alone would leave the next search
    // limited to a company or operation that is no longer shown. The dates and the ticked boxes
    // are not touched.
    id_empresa = 0;
    id_operacao = 0;
    id_status = 0;
    linhaMudou();
    edNumero->setFocus();
}

void TdfmNfeGerencial::edEmpresaButtonClick()
{
    id_empresa = 0;
    PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, id_empresa, edEmpresa, this);
}

void TdfmNfeGerencial::edOperacaoButtonClick()
{
    id_operacao = 0;
    const QString texto = edOperacao->text();
    PesquisaPreenche([&](TdfmPesquisar &p) { p.Pesquisar_Operacao_Fiscal(texto); }, id_operacao, edOperacao, this);
}

void TdfmNfeGerencial::Selecionartodos1Click()
{
    grdNfe->selectAll();
}

// Finds the document by id among the loaded records and makes it current in both the grid and the
// query. Returns false, with the focus unchanged, when the list is closed or does not hold it;
// btnBuscarClick then falls back to the first row.
bool TdfmNfeGerencial::focaDocumento(int id, bool manterSelecao)
{
    if (!qrNfe->active())
        return false;
    const int campo = qrNfe->fieldIndex(QStringLiteral("id"));
    for (int r = 0; r < qrNfe->recordCount(); ++r)
        if (qrNfe->value(r, campo).toInt() == id)
        {
            // With manterSelecao the focus moves and the selected rows stay marked, which the
            // batch authorisation needs while it walks through them. Otherwise the whole row
            // becomes the single selection: the "|" binds tighter than "?:", so Rows belongs to
            // the second choice.
            grdNfe->selectionModel()->setCurrentIndex(grdNfe->model()->index(r, 0),
                                                      manterSelecao ? QItemSelectionModel::NoUpdate
                                                                    : QItemSelectionModel::ClearAndSelect |
                                                                          QItemSelectionModel::Rows);
            // Not left to the selection signal: when the row was already current, nothing is
            // emitted and the query would stay on its old record.
            qrNfe->setRecNo(r);
            linhaMudou();
            return true;
        }
    return false;
}

// Copies the ids of the selected rows. Ids, unlike row numbers, stay valid when the list is read
// again or the focus moves, so the loops over them can do both. The list is empty when nothing is
// selected, even though a row has the focus.
QVector<int> TdfmNfeGerencial::selecionados() const
{
    QVector<int> ids;
    if (listaVazia())
        return ids;
    const int campo = qrNfe->fieldIndex(QStringLiteral("id"));
    for (const QModelIndex &i : grdNfe->selectionModel()->selectedRows())
        if (i.row() < qrNfe->recordCount())
            ids << qrNfe->value(i.row(), campo).toInt();
    return ids;
}

// Brings everything that depends on the focused document up to date: the key, the items and the
// e-mails. With no document the id is 0, the labels go empty and the filter looks for items of
// document 0.
void TdfmNfeGerencial::linhaMudou()
{
    const int id = idAtual();
    lblChave->setText(id > 0 ? qrNfe->value(QStringLiteral("id_chave")).toString() : QString());
    // The cast holds because montaGrades gave this grid the filtering proxy; another kind of model
    // there would break it.
    auto *proxy = static_cast<QSortFilterProxyModel *>(grdItens->model());
    // The anchors make the match exact. For document 12 the pattern is ^12$; a bare 12 would also
    // let through the items of 112 and 120.
    proxy->setFilterRegularExpression(QRegularExpression(QStringLiteral("^%1$").arg(id)));
    QStringList emails;
    // Read from the database each time the focus changes, which is the cost of moving one row in
    // the list.
    if (id > 0)
        emails = EmailsDestinatario(*DM->unConn, qrNfe->value(QStringLiteral("id_pessoa_endereco")).toInt());
    lblEmails->setText(emails.join(QStringLiteral("; ")));
}

// ---- fiscal requests ------------------------------------------------------------------------------------------

void TdfmNfeGerencial::btnAutorizacaoClick()
{
    if (listaVazia() || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR))
        return;
    const QVector<int> ids = selecionados();
    // With one selected row or none, the command works on the focused document and explains a
    // refusal. With two or more it becomes a batch, which passes over unsuitable documents without
    // a word.
    if (ids.size() < 2)
    {
        const int id = idAtual();
        if (id <= 0)
        {
            Mensagem(QStringLiteral("Selecione o documento."), MsgInformation);
            return;
        }
        // Asked of the database and not of the list, because the document may have moved on since
        // the search filled the grid. The other commands that test a status do the same.
        const int status = StatusNfe(*DM->unConn, id);
        if (status != stnEdicao && status != stnRejeitada)
        {
            Mensagem(QStringLiteral("Autorização ") + kNaoPermitidaStatus, QStringLiteral("Autorização não permitida!"),
                     MsgInformation, lSim);
            return;
        }
        DmNfe->GerarAutorizacao(id, false);
        releLista();
        return;
    }
    bool falhou = false;
    {
        TAguarde espera(this, kAguardeRegistros);
        for (int id : ids)
        {
            // Shows the user which row is being worked on and keeps the selection marked.
            focaDocumento(id, true);
            try
            {
                // Documents in other states are skipped and do not count as failures, so the
                // success message can appear although some rows got no request.
                const int status = StatusNfe(*DM->unConn, id);
                if (status == stnEdicao || status == stnRejeitada)
                    DmNfe->GerarAutorizacao(id, false);
            }
            catch (const std::exception &e)
            {
                // Told at once; the other rows still go.
                falhou = true;
                Mensagem(QStringLiteral("NF-e %1: ").arg(numeroDaLista(id)) + TextoErro(e), MsgError);
            }
            // Keeps the window painting during a long batch. It also lets clicks through, and a
            // search started that way would replace the records; the loop goes by its own copy of
            // the ids.
            QCoreApplication::processEvents();
        }
    }
    if (!falhou)
        Mensagem(QStringLiteral("Processo conclído com sucesso."), MsgInformation);
    // Runs after failures too, since the rows that went through have to show their new state.
    releLista();
}

void TdfmNfeGerencial::VerificaStatusdaNota1Click()
{
    const int id = documentoDoComando(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR);
    if (id <= 0)
        return;
    if (!DmNfe->VerificaAmbiente(id))
        return;
    try
    {
        PedeConsultaStatus(DmNfe->aux(), id);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        // Leaves without the reload, so the list stays as the user had it.
        return;
    }
    releLista();
}

void TdfmNfeGerencial::btnConsultarClick()
{
    const int id = documentoDoComando(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR);
    if (id <= 0)
        return;
    // Only a rejected document can have a batch looked up again. Edition, which the authorisation
    // also accepts, is refused here.
    if (StatusNfe(*DM->unConn, id) != stnRejeitada)
    {
        Mensagem(QStringLiteral("Autorização ") + kNaoPermitidaStatus, QStringLiteral("Consulta não permitida!"),
                 MsgInformation, lSim);
        return;
    }
    try
    {
        // Nothing is said when the newest request is not a lost batch; a document moved meanwhile is told.
        if (!ReabreLoteNaoLocalizado(*DM->unConn, id) && StatusNfe(*DM->unConn, id) != stnRejeitada)
            Mensagem(MensagemStatusAtualNfe(*DM->unConn, id), QStringLiteral("Consulta não permitida!"), MsgInformation,
                     lSim);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmNfeGerencial::btnContigenciaClick()
{
    const int id = documentoDoComando(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR);
    if (id <= 0)
        return;
    try
    {
        // Brings the company, the model, the status and the last answer in one reading, so the
        // tests below judge the same sending. A document with no sending has nothing to decide on,
        // and the command ends quietly.
        const std::optional<TEnvioNfe> envio = UltimoEnvioNfe(*DM->unConn, id);
        if (!envio)
            return;
        const int empresa = envio->empresa;
        const int status = envio->status;
        const QString modelo = envio->modelo;
        // The permission is a parameter of the company that issued the document, not of the user
        // or the workstation.
        if (!ParametroBool(PAR_FISCAL_NFE_PERMITE_ENVIAR_EM_CONTIGENCIA_EMP, empresa))
        {
            Mensagem(QStringLiteral("Parametro não ativado!"), QStringLiteral("Emissão não permitida!"), MsgInformation,
                     lSim);
            return;
        }
        // Contingency is meant for a failed connection alone. Code and reason both have to match:
        // 999 with any other text is refused, and so is this text with another code. The
        // comparison is exact, so the wording has to stay the same as where the reason is stored.
        if (envio->cstat != 999 || envio->xmotivo != QLatin1String("PROBLEMAS DE CONEXAO AO SEFAZ") ||
            (status != stnEdicao && status != stnRejeitada))
        {
            Mensagem(QStringLiteral("Emissão em contigência ") + kNaoPermitidaStatus,
                     QStringLiteral("Emissão não permitida!"), MsgInformation, lSim);
            return;
        }
        // Two levels of handling. A failure from the moment the document enters contingency,
        // printing included, is undone by the inner catch. The outer one takes errors of the
        // checks before that, and an error of the undoing itself.
        try
        {
            // False means that the document was no longer in a state to enter contingency when the
            // change was tried; the user is told its present state and nothing is printed.
            if (!EntraEmContingencia(*DM->unConn, id, modelo))
            {
                Mensagem(MensagemStatusAtualNfe(*DM->unConn, id), QStringLiteral("Emissão não permitida!"),
                         MsgInformation, lSim);
                return;
            }
            // Receipts (65) and notes (55) have separate parameters for the number of copies. A
            // missing parameter counts as 0, which prints nothing but still leaves the document in
            // contingency.
            const int copias = ParametroInt(modelo == QLatin1String("65") ? PAR_FISCAL_NFCE_QUANTIDADE_DE_VIAS_NFCE_EMP
                                                                          : PAR_FISCAL_NFE_QUANTIDADE_VIAS_NFE_EMP,
                                            empresa)
                                   .value_or(0);
            if (copias > 0)
                DmNfe->ImprimirDanfeFastA4(id, copias);
            releLista();
        }
        catch (const std::exception &e)
        {
            // The engine's validation text of the document, when it holds one, says more than the exception.
            QString texto = TextoErro(e);
            TNotasFiscais &notas = DmNfe->ZOVaNFe1().NotasFiscais();
            // Count is tested first, so Items(0) is not asked for in an empty collection. An empty
            // validation text keeps the exception's own.
            if (notas.Count() > 0 && !notas.Items(0).ErroValidacaoCompleto().empty())
                texto = QString::fromStdString(notas.Items(0).ErroValidacaoCompleto());
            // The text passed on with the undoing and the one shown can differ: the first prefers
            // the validation text, the message gives the exception.
            DesfazContingencia(*DM->unConn, id, texto);
            Mensagem(QStringLiteral("Analisar a exceção: ") + TextoErro(e), MsgError);
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Analisar a exceção: ") + TextoErro(e), MsgError);
    }
}

// Opens the panel shared by cancellation and correction letter. The tag tells them apart, 1 for
// cancelling and any other value for the letter's wording, and btnConfirmarClick reads it back.
void TdfmNfeGerencial::mostraEvento(int tag, int id)
{
    tagEvento = tag;
    // The document is fixed here. The list stays usable while the panel is open, and confirming
    // has to reach the document it was opened for and not the row focused by then.
    idEvento = id;
    if (tag == 1)
    {
        lblEvento->setText(QStringLiteral("Justificativa\nde\nCancelamento:"));
        edJustificativa->setPlainText(QStringLiteral("JUSTIFICATIVA DE CANCELAMENTO DE NFE (MINIMO DE 15 CARACTERES)"));
    }
    else
    {
        lblEvento->setText(QStringLiteral("Texto\nda Carta de\nCorreção:"));
        edJustificativa->setPlainText(QStringLiteral("TEXTO DA CARTA CORRECAO"));
    }
    pEventoNFE->show();
    edJustificativa->setFocus();
    // With the sample text selected, the first key typed replaces it.
    edJustificativa->selectAll();
}

void TdfmNfeGerencial::btnCancelamentoClick()
{
    const int id = documentoDoComando(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_CANCELAMENTO);
    if (id <= 0)
        return;
    // Only an authorised document can be cancelled, and the same holds for the correction letter
    // below. The status is tested before the panel opens, so the user does not write a text for
    // nothing.
    if (StatusNfe(*DM->unConn, id) != stnAprovada)
    {
        Mensagem(QStringLiteral("Cancelamento permitido apenas para notas autorizadas!"),
                 QStringLiteral("Cancelamento não permitido!"), MsgInformation, lSim);
        return;
    }
    mostraEvento(1, id);
}

void TdfmNfeGerencial::btnCorrecaoClick()
{
    const int id = documentoDoComando(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_CORRECAO);
    if (id <= 0)
        return;
    if (StatusNfe(*DM->unConn, id) != stnAprovada)
    {
        Mensagem(QStringLiteral("Carta de Correção permitida apenas para notas autorizadas!"),
                 QStringLiteral("Carta de Correção não permitida!"), MsgInformation, lSim);
        return;
    }
    mostraEvento(2, id);
}

void TdfmNfeGerencial::btnConfirmarClick()
{
    // Blanks at either end do not count towards the minimum: ten letters followed by ten spaces
    // are measured, and sent, as 10 characters.
    const QString texto = edJustificativa->toPlainText().trimmed();
    // The message spells the limit out as 15, so it has to be changed together with the constant.
    if (texto.size() < TDmNfe::kTamanhoMinimoTexto)
    {
        Mensagem(QStringLiteral("Obrigatório o preenchimento mínimo de 15 caracteres. Texto atual tem ") +
                     QString::number(texto.size()),
                 MsgInformation);
        return;
    }
    try
    {
        if (tagEvento == 1)
            DmNfe->GerarCancelamento(idEvento, texto);
        else if (tagEvento == 2)
            DmNfe->GerarCartaCorrecao(idEvento, texto);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        // The panel stays open with its text, so the user can correct it or try again without
        // typing it anew.
        return;
    }
    pEventoNFE->hide();
}

void TdfmNfeGerencial::btnCancelarClick()
{
    // Only hides the panel. The tag and the id keep their values until mostraEvento sets them for
    // the next event.
    pEventoNFE->hide();
}

void TdfmNfeGerencial::btnInutilazacaoClick()
{
    const int id = documentoDoComando(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_INUTILIZACAO);
    if (id <= 0)
        return;
    const int status = StatusNfe(*DM->unConn, id);
    if (status != stnEdicao && status != stnRejeitada)
    {
        Mensagem(QStringLiteral("Inutilização ") + kNaoPermitidaStatus, QStringLiteral("Inutilização não permitida!"),
                 MsgInformation, lSim);
        return;
    }
    try
    {
        // Voids the number of an existing document, so the range goes in as 0 and 0; the range
        // window passes a first and a last number instead.
        DmNfe->GerarInutilizacao(id, 0, 0);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmNfeGerencial::VoltarNfeparaEdio1Click()
{
    const int id = documentoDoComando(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_VOLTAR_PARA_EDICAO);
    if (id <= 0)
        return;
    try
    {
        const QString titulo = QStringLiteral("Alteração de Status não permitida!");
        // The call both decides and acts: the document is already back in edition when veVoltou
        // arrives, and the other answers say why it was left alone. Success has no message of its
        // own, as the reload below shows the new state.
        switch (VoltaParaEdicao(*DM->unConn, id))
        {
        case veVoltou: break;
        case veStatus:
            // The list, read again below, shows the state it is in now.
            Mensagem(QStringLiteral("Alteração de Status ") + kNaoPermitidaStatus, titulo, MsgInformation, lSim);
            break;
        case veProtocolo:
            // The authority holds it as authorised: edited again, it would differ from the legal record.
            Mensagem(QStringLiteral("Alteração de Status não permitida: o documento fiscal possui protocolo de "
                                    "autorização!"),
                     titulo, MsgInformation, lSim);
            break;
        case veLoteSemResposta:
            Mensagem(QStringLiteral("Alteração de Status não permitida: o lote do documento fiscal foi enviado à "
                                    "SEFAZ e ainda não teve resposta. Aguarde o retorno do monitor."),
                     titulo, MsgInformation, lSim);
            break;
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    releLista();
}

// Returns false for an error already told to the user, so the caller only has to count it. The
// prefix names the note in a batch and is empty for a single document.
bool TdfmNfeGerencial::mudaDataDe(int id, const QString &prefixo)
{
    try
    {
        // A document in another state is left as it is, without a word.
        MudaParaDataAtual(*DM->unConn, id);
        return true;
    }
    catch (const std::exception &e)
    {
        Mensagem(prefixo + ErroComClasse(e), MsgError);
        Mensagem(QStringLiteral("Houve um erro ao realizar o procedimento."), MsgError);
        return false;
    }
}

// Gives the number the user knows from the list, for the messages of a batch. When the list is
// closed or no longer holds the document, the id takes its place so that the message still names
// something. Records are read by row, so the current one does not move.
QString TdfmNfeGerencial::numeroDaLista(int id) const
{
    const int campoId = qrNfe->fieldIndex(QStringLiteral("id"));
    const int campoNumero = qrNfe->fieldIndex(QStringLiteral("nnf"));
    for (int r = 0; qrNfe->active() && r < qrNfe->recordCount(); ++r)
        if (qrNfe->value(r, campoId).toInt() == id)
            return qrNfe->value(r, campoNumero).toString();
    return QString::number(id);
}

void TdfmNfeGerencial::Mudarparaadataatual1Click()
{
    if (listaVazia() || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_ALTERAR))
        return;
    if (Mensagem(QStringLiteral("Deseja alterar a data do(s) iten(s) selecionado(s) ?\n\rEdição Data Documento!"),
                 QStringLiteral(" Procedimento de Edição de Data"), MsgQuestion, lNao) != mrYes)
        return;
    const QVector<int> ids = selecionados();
    // The single path tests the status here and ends silently when it does not fit. The batch
    // hands each id straight to mudaDataDe, where MudaParaDataAtual leaves unsuitable documents
    // unchanged.
    if (ids.size() < 2)
    {
        const int id = idAtual();
        const int status = StatusNfe(*DM->unConn, id);
        if (status != stnEdicao && status != stnRejeitada)
            return;
        if (!mudaDataDe(id, QString()))
            return;
    }
    else
    {
        bool falhou = false;
        {
            TAguarde espera(this, kAguardeRegistros);
            // A failure is noted and the loop goes on, so one bad document does not hold back the
            // rest.
            for (int id : ids)
                if (!mudaDataDe(id, QStringLiteral("NF-e %1: ").arg(numeroDaLista(id))))
                    falhou = true;
        }
        // The success message further down is reached only when no document failed; the reload
        // happens either way.
        if (falhou)
        {
            releLista();
            return;
        }
    }
    Mensagem(QStringLiteral("Processo conclído com sucesso."), MsgInformation);
    releLista();
}

// ---- documents, files and derived documents ------------------------------------------------------------------

void TdfmNfeGerencial::btnAlterarClick()
{
    const int id = documentoDoComando(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR);
    if (id <= 0)
        return;
    // AbreEditorNfe gives a function object that can be empty when no editor is registered.
    // Calling an empty one would throw, hence the test first.
    if (!AbreEditorNfe())
    {
        Mensagem(QStringLiteral("O editor de NF-e não está disponível nesta versão."), MsgInformation);
        return;
    }
    // The editor goes under the console's own parent when there is one, so that it is not a child
    // of the console, which is destroyed on closing.
    AbreEditorNfe()(parentWidget() ? parentWidget() : this, id);
}

void TdfmNfeGerencial::btnNovoClick()
{
    if (!permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_NOVO))
        return;
    QString endereco, nome, empresa, nomeEmpresa;
    PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Endereco(QString()); }, endereco, nome, this);
    if (PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, empresa, nomeEmpresa, this))
    {
        try
        {
            TNfeAvulsa a;
            a.idEmpresa = empresa.toInt();
            a.idPessoaEndereco = endereco.toInt();
            a.idOperacao = kOperacaoNfe;
            a.modelo = QStringLiteral("55");
            a.tpamb = ParametroInt(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP, a.idEmpresa).value_or(0);
            // The new document counts only from the commit on; an exception in the writing skips
            // it and goes to the message below.
            TDBTransaction tx(*DM->unConn);
            GravaNfeAvulsa(*DM->unConn, a);
            tx.commit();
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgError);
        }
    }
    // Closing first makes idAtual return 0, so the search that follows remembers no document and
    // puts the focus on the first row, not on the one used before.
    qrNfe->close();
    releLista();
}

void TdfmNfeGerencial::BitBtn1Click()
{
    if (listaVazia() || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_IMPRIMIR))
        return;
    if (const int id = idAtual(); id > 0)
        DmNfe->ImprimirDanfeFastA4(id, 0);
    else
        Mensagem(QStringLiteral("Selecione o documento."), MsgInformation);
}

void TdfmNfeGerencial::BitBtn2Click()
{
    if (listaVazia() || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_IMPRIMIR))
        return;
    if (const int id = idAtual(); id > 0)
        DmNfe->ImprimirCCe(id);
    else
        Mensagem(QStringLiteral("Selecione o documento."), MsgInformation);
}

void TdfmNfeGerencial::BitBtn3Click()
{
    if (listaVazia() || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_IMPRIMIR))
        return;
    if (const int id = idAtual(); id > 0)
        DmNfe->ImprimirDanfeFastCupom(id, 0);
    else
        Mensagem(QStringLiteral("Selecione o documento."), MsgInformation);
}

void TdfmNfeGerencial::BtnInutilizacaoClick()
{
    if (!permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_INUTILIZACAO))
        return;
    if (TdfmInutilizacao *aberta = dfmInutilizacao.data())
    {
        // Inside the main window's area the form sits in a frame, and it is the frame that can be
        // minimised or covered. Showing the form alone would not bring it back, so the frame is
        // used whenever there is one.
        QWidget *moldura = qobject_cast<QMdiSubWindow *>(aberta->parentWidget()) ? aberta->parentWidget() : aberta;
        moldura->showNormal();
        moldura->raise();
        return;
    }
    // A child of the console's own frame would open hidden under the console: it gets a frame of its own in the
    // main window's area, or is a window of its own when there is none.
    auto *w = new TdfmInutilizacao(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (dfmPrincipal && dfmPrincipal->mdi)
    {
        QMdiSubWindow *sub = HospedaJanela(dfmPrincipal->mdi, w);
        // Takes the form's preferred size, cut to the visible area: a hint of 800 by 600 in an
        // area of 700 by 500 gives 700 by 500.
        sub->resize(sub->sizeHint().boundedTo(dfmPrincipal->mdi->viewport()->size()));
        sub->show();
    }
    else
    {
        // The Window flag keeps it a window of its own although the console becomes its parent,
        // and with that its owner. setParent hides a widget, so show has to come after.
        w->setParent(this, Qt::Window);
        w->show();
    }
}

// Makes sure there is an XML to show or save. A document in edition or rejected can have changed
// since its XML was made, so it is loaded again through the engine; in any other state the stored
// XML is left alone and the answer is true at once. False means stop.
bool TdfmNfeGerencial::preparaDocumento(int id)
{
    const int status = StatusNfe(*DM->unConn, id);
    if (status != stnEdicao && status != stnRejeitada)
        return true;
    // An engine of its own for this call, separate from the one DmNfe keeps, so that nothing
    // loaded here stays behind. Folders and configuration have to be set before the document is
    // loaded.
    TZOVaNFe engine;
    DmNfe->ConfiguraPastas(engine);
    if (!DmNfe->ConfiguraZovaNfe(engine, id, -1))
        return false;
    QStringList log, logDebug;
    if (!DmNfe->CarregaNFE(engine, id, log, logDebug, false))
    {
        // The document went to status 5 with the reason in its requests; the user reads it here.
        Mensagem(log.join(QLatin1Char('\n')), MsgError);
        return false;
    }
    return true;
}

void TdfmNfeGerencial::VisualizaodeNfe1Click()
{
    if (listaVazia() || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR))
        return;
    const int id = idAtual();
    try
    {
        if (!preparaDocumento(id))
            return;
        // The model decides the layout: 65 is shown as a receipt, anything else as the A4 page.
        if (ModeloNfe(*DM->unConn, id) == QLatin1String("65"))
            DmNfe->ImprimirDanfeFastCupom(id, 1);
        else
            DmNfe->ImprimirDanfeFastA4(id, 1);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmNfeGerencial::AbrirXMLnoBrowser1Click()
{
    if (listaVazia() || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR))
        return;
    const int id = idAtual();
    try
    {
        if (!preparaDocumento(id))
            return;
        // A folder of this user's own (mode 0700): a fixed name in the shared temporary folder could be a link
        // another user left there.
        if (!fTemporaria)
            fTemporaria = new QTemporaryDir;
        const QString arquivo = fTemporaria->filePath(QStringLiteral("KivoAquivoXml.xml"));
        // The same name is used each time. With the old file gone, the exists test below proves
        // that this call wrote one; otherwise the XML of the document opened before could be shown
        // as this one's.
        QFile::remove(arquivo);
        const int idXml = IdXmlNfe(*DM->unConn, id);
        if (!DmNfe->SalvaXML(idXml, arquivo) || !QFile::exists(arquivo))
            throw std::runtime_error("documento sem arquivo xml");
        abreArquivo(arquivo);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmNfeGerencial::SalvarXML1Click()
{
    if (listaVazia() || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR))
        return;
    const QVector<int> ids = selecionados();
    if (ids.size() < 2)
    {
        const int id = idAtual();
        try
        {
            // Done before the dialog, so the user is not asked for a name when the document cannot
            // be prepared.
            if (!preparaDocumento(id))
                return;
            const QString nome = escolheArquivoSalvar(this, QStringLiteral("Arquivo XML"));
            if (nome.isEmpty())
                return;
            const int idXml = IdXmlNfe(*DM->unConn, id);
            if (!DmNfe->SalvaXML(idXml, nome + QStringLiteral(".xml")))
                throw std::runtime_error("falha ao gravar o arquivo");
            Mensagem(QStringLiteral("Arquivo salvo com sucesso."), MsgInformation);
        }
        catch (const std::exception &e)
        {
            Mensagem(ErroComClasse(e), MsgError);
            Mensagem(QStringLiteral("Houve um erro aosalvar o arquivo xml."), MsgError);
        }
        return;
    }
    const QString pasta = escolhePasta(this);
    if (pasta.isEmpty())
        return;
    // The name is fixed and an existing archive is added to. Saving into the same folder again
    // keeps the earlier entries and replaces those with the same key.
    const QString zip = QDir(pasta).filePath(QStringLiteral("xmlzip.zip"));
    bool falhou = false;
    {
        TAguarde espera(this, kAguardeRegistros);
        for (int id : ids)
        {
            try
            {
                // The batch takes the XML as stored and does not call preparaDocumento, so a
                // document that has none yet ends in the message below.
                SalvaXMLZip(id, zip);
            }
            catch (const std::exception &e)
            {
                // Each row that cannot go is told at once; the others still go into the archive.
                falhou = true;
                Mensagem(QStringLiteral("NF-e %1: ").arg(numeroDaLista(id)) + ErroComClasse(e), MsgError);
                Mensagem(QStringLiteral("Houve um erro ao salvar o arquivo xml."), MsgError);
            }
            QCoreApplication::processEvents();
        }
    }
    if (!falhou)
        Mensagem(QStringLiteral("Arquivo salvo com sucesso."), MsgInformation);
}

void TdfmNfeGerencial::SalvaXMLZip(int id, const QString &zip)
{
    const std::optional<TXmlNfe> x = XmlNfe(*DM->unConn, id);
    // A missing record and an empty text are treated alike, before the archive is touched, so that
    // no empty entry gets into it.
    if (!x || x->xml.isEmpty())
        throw std::runtime_error("documento sem arquivo xml");
    // The access key names the entry, which gives each document its own file within the archive.
    AdicionaAoZip(zip, x->chave + QStringLiteral(".xml"), x->xml);
}

void TdfmNfeGerencial::CapturarXMLdoArquivo1Click()
{
    const int id = documentoDoComando(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_ALTERAR);
    if (id <= 0)
        return;
    const int status = StatusNfe(*DM->unConn, id);
    // A range over the status constants: whatever lies between stnAprovada and stnDenegada is
    // blocked. Renumbering them, or placing a new status in between, changes which documents can
    // be overwritten.
    if (status >= stnAprovada && status <= stnDenegada)
    {
        // Authorised, cancelled, voided or denied: the stored XML is the legal record of the document.
        Mensagem(QStringLiteral("Importação de XML ") + kNaoPermitidaStatus,
                 QStringLiteral("Importação não permitida!"), MsgInformation, lSim);
        return;
    }
    const QString arquivo = escolheArquivoXml(this);
    if (arquivo.isEmpty())
        return;
    QString erro;
    // The file is read and judged before the transaction opens; without a value, erro holds the
    // reason for the user.
    const std::optional<QByteArray> xml = LeXmlImportado(arquivo, erro);
    if (!xml)
    {
        Mensagem(erro, MsgError);
        return;
    }
    try
    {
        // Storing the XML and linking it to the document belong together: an error between the two
        // must not leave a stored text that no document points to.
        TDBTransaction tx(*DM->unConn);
        const int atual = IdXmlNfe(*DM->unConn, id, true);
        const int idXml = DmNfe->GravarXML(*xml, atual, DM->unConn);
        // The same id back means that the existing record was reused and the link is already
        // right. A different one is a new record, which has to be linked and makes the list worth
        // reading again.
        if (idXml != atual)
            LigaXmlNfe(*DM->unConn, id, idXml);
        tx.commit();
        if (idXml != atual)
            releLista();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmNfeGerencial::AnalizarXML1Click()
{
    if (listaVazia())
        return;
    const QString endereco = EnderecoValidador();
    if (endereco.isEmpty())
    {
        Mensagem(QStringLiteral("Endereço do validador de XML não configurado (seção [NFe], chave ValidadorXml "
                                "do arquivo kivozunt.ini)."),
                 MsgInformation);
        return;
    }
    // The page loads in the background and the user may move to another row meanwhile, so the
    // document is fixed now and read back when the page is ready.
    fIdValidador = idAtual();
    // Created at the first use and kept for the next ones. The connections are made here too, so
    // they exist once; repeated at each call, they would fill the page several times over.
    if (!WebBrowser1)
    {
        WebBrowser1 = new QWebEngineView(abaNavegador);
        static_cast<QVBoxLayout *>(abaNavegador->layout())->insertWidget(1, WebBrowser1, 1);
        connect(WebBrowser1, &QWebEngineView::loadFinished, this, &TdfmNfeGerencial::WebBrowser1DocumentComplete);
        connect(WebBrowser1, &QWebEngineView::loadProgress, this, [this](int p) {
            // Shown while the page is loading.
            pbNavegador->setVisible(p >= 1 && p < 100);
            pbNavegador->setValue(p);
        });
    }
    paginas->setCurrentWidget(abaNavegador);
    // Set before the load starts: it marks the next finished page as the one waiting for the XML.
    tagNavegador = 1;
    WebBrowser1->load(QUrl(endereco));
}

void TdfmNfeGerencial::WebBrowser1DocumentComplete(bool ok)
{
    // Pages finished later, such as the validator's answer, find the tag at 0 and are left alone.
    // A failed load leaves the tag set, so a later successful one is still filled in.
    if (tagNavegador != 1 || !ok)
        return;
    // Cleared before the script runs, because the button it clicks can load another page. With the
    // tag still at 1, that page would be filled and submitted in its turn.
    tagNavegador = 0;
    const std::optional<TXmlNfe> x = XmlNfe(*DM->unConn, fIdValidador);
    if (!x)
    {
        Mensagem(QStringLiteral("Não encontrou arquivo xml!"), MsgInformation);
        emit validadorPreenchido();
        return;
    }
    // The text goes in as a JSON string literal: whatever the XML holds, it stays one value of the page.
    const QString texto =
        QString::fromUtf8(QJsonDocument(QJsonArray{QString::fromUtf8(x->xml)}).toJson(QJsonDocument::Compact));
    // The literal is an array, since a JSON document is built from an array or an object, and [0]
    // takes the text out again: a"b travels as ["a\"b"]. Field and button are looked up by id,
    // then by name; without both, the script changes nothing.
    const QString script =
        QStringLiteral("(function(){var t=document.getElementById('txtxml')||"
                       "document.getElementsByName('txtxml')[0];var b=document.getElementById('btnvalidar')||"
                       "document.getElementsByName('btnvalidar')[0];if(!t||!b)return false;t.value=%1[0];"
                       "b.click();return true;})()")
            .arg(texto);
    // The script ends later, so the signal comes from its callback. It is sent whether or not the
    // page had the expected fields, as the result is not looked at.
    WebBrowser1->page()->runJavaScript(script, [this](const QVariant &) { emit validadorPreenchido(); });
}

void TdfmNfeGerencial::btnSelecionarClick()
{
    // Only the page of the window changes: the list, its focus and the web view stay as they were.
    paginas->setCurrentWidget(abaPrincipal);
}

void TdfmNfeGerencial::btnEmailClick()
{
    if (listaVazia() || !permite(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_EMAIL))
        return;
    const QVector<int> ids = selecionados();
    try
    {
        // A single document always goes with its PDF and its subject names the company, operation
        // and number. A group asks once about the PDF, for the whole lot, and its subject names
        // the period.
        if (ids.size() < 2)
        {
            const int id = idAtual();
            DmNfe->PreparaEmailNfe(id, 1, true);
            const QString assunto = qrNfe->value(QStringLiteral("emp_fantasia")).toString() + QStringLiteral(" - ") +
                                    qrNfe->value(QStringLiteral("ope_descricao")).toString() + QStringLiteral(" : ") +
                                    qrNfe->value(QStringLiteral("nnf")).toString();
            DmNfe->EnviaEmailNfe(1, QString(), assunto, false);
            return;
        }
        const bool comPdf =
            Mensagem(QStringLiteral("Deseja enviar o PDF junto?"),
                     QStringLiteral("Envio de documentos fiscal por Email"), MsgQuestion, lSim) == mrYes;
        {
            TAguarde espera(this, kAguardeRegistros);
            int k = 0;
            // The documents are numbered from 1 in the order of the selection: three of them are
            // prepared as 1, 2 and 3 before the message is opened.
            for (int id : ids)
                DmNfe->PreparaEmailNfe(id, ++k, comPdf);
        }
        // The company comes from the focused row and the period from the date fields as they stand
        // now, so neither is worked out from the selected documents.
        const QString assunto = qrNfe->value(QStringLiteral("emp_nome")).toString() +
                                QStringLiteral(" - XML do período de ") +
                                edDataInicial->date().toString(u"dd/MM/yyyy") + QStringLiteral(" à ") +
                                edDataFinal->date().toString(u"dd/MM/yyyy");
        DmNfe->EnviaEmailNfe(int(ids.size()) + 1, QString(), assunto, false);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmNfeGerencial::btnReceituarioClick()
{
    if (listaVazia())
        return;
    const int id = idAtual();
    const QString estado = qrNfe->value(QStringLiteral("receituario")).toString();
    try
    {
        // The state comes from the list as loaded. One already printed is printed again from its
        // stored prescriptions and one available is printed for the first time; with any other
        // text the button does nothing.
        if (estado == QStringLiteral("IMPRESSO"))
        {
            // The answer is the reason for a failure, and an empty one means that it was printed.
            if (const QString motivo = DmNfe->Reimprimir_Receituario(id, ReceituariosNfe(*DM->unConn, id));
                !motivo.isEmpty())
                Mensagem(QStringLiteral("Não foi possível reimprimir o receituário: ") + motivo, MsgError);
        }
        else if (estado == QStringLiteral("DISPONÍVEL"))
        {
            DmNfe->Imprimir_Receituario(id);
            // The first printing can change the state shown in the list, which decides what the
            // button does next; a reprint needs no reload.
            releLista();
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

// Fills ids with the selection, or with the focused document when fewer than two rows are
// selected, and accepts it only if every document is authorised. The first that is not refuses the
// whole group, so no manifest is made from part of it; ids is filled in that case too.
bool TdfmNfeGerencial::InsereLista(QVector<int> &ids)
{
    ids = selecionados();
    if (ids.size() < 2)
        ids = {idAtual()};
    TAguarde espera(this, kAguardeRegistros);
    for (int id : ids)
        if (StatusNfe(*DM->unConn, id) != stnAprovada)
        {
            // Ends the wait before the message, which the user has to answer.
            FimAguarde(this);
            Mensagem(QStringLiteral("Manifesto permitido somente para NF-e com status Autorizada!"),
                     QStringLiteral("NF-e com status inválido"), MsgInformation, lSim);
            return false;
        }
    return true;
}

void TdfmNfeGerencial::BitBtn4Click()
{
    if (listaVazia())
        return;
    QVector<int> ids;
    if (!InsereLista(ids))
        return;
    // Tested because calling an empty function object throws. The statuses are checked before it,
    // so a document that does not fit is told first.
    if (!gerarManifesto)
    {
        Mensagem(QStringLiteral("A geração do Manifesto (MDF-e) não está disponível nesta versão."), MsgInformation);
        return;
    }
    gerarManifesto(ids);
}

// Starts empty; until something assigns it, the manifest button only tells the user that the
// function is not available.
std::function<bool(const QVector<int> &ids)> TdfmNfeGerencial::gerarManifesto;

void RegistraJanelaNfeGerencial()
{
    // Ties the class name to a function that makes the window, so it can be opened by name.
    // Nothing has to free the result, as the window deletes itself on closing.
    RegistraJanela(QStringLiteral("TdfmNfeGerencial"), [](QWidget *parent) { return new TdfmNfeGerencial(parent); });
}
