// unAtualizador: TdfmAtualizador, the updater window.
#include "updater/unAtualizador.h"

#include "core/uIniFile.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "reports/ReportStore.h"
#include "updater/uDadosAtualizador.h"

#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const QString kSemInternet = QStringLiteral("Verifique sua conexão de internet!");

// Column numbers of cxGrid1. The order must match the header labels in montaAplicativos and, for
// the first seven, the array `valores` in mostraLista; the button column comes right after them.
enum TColuna
{
    colNome,
    colWebVersao,
    colWebData,
    colWebStatus,
    colServVersao,
    colServData,
    colServStatus,
    colBotao
};

// Columns of the "Videos" grid.
enum TColunaVideo
{
    colVideoTitulo,
    colVideoTela,
    colVideoTags,
    colVideoMD5,
    colVideoSituacao,
    // Has to stay last: the grid is made with colVideoBotao + 1 columns.
    colVideoBotao
};

// Columns of the video register grid.
enum TColunaRegistro
{
    regId,
    regTitulo,
    regTela,
    regTelaDfm,
    regVideo,
    regTags,
    regStatus,
    regMD5,
    regEnviarDescricao,
    // Has to stay last, because the grid's column count is regEnviarTudo + 1.
    regEnviarTudo
};

// Typed text keeps its case rule as it is typed, the cursor where it was.
void ForcaCaixa(QLineEdit *ed, bool maiusculas)
{
    // textEdited comes from the user's editing and not from setText, so the correction below does
    // not call this handler again. Text set by the program therefore passes unchanged.
    QObject::connect(ed, &QLineEdit::textEdited, ed, [ed, maiusculas](const QString &t) {
        const QString certo = maiusculas ? t.toUpper() : t.toLower();
        if (certo == t)
            return;
        // setText moves the cursor to the end; without the saved position, a letter typed in the
        // middle of a word would throw the user to its end.
        const int cursor = ed->cursorPosition();
        ed->setText(certo);
        ed->setCursorPosition(cursor);
    });
}

// Replaces the choices without losing what the field shows. clear() empties the text of an
// editable combo and adding items to an empty one selects the first, so the text is saved before
// and put back after, even when it is not among the choices.
void PreencheEscolhas(QComboBox *cb, const QStringList &escolhas)
{
    const QString atual = cb->currentText();
    cb->clear();
    cb->addItems(escolhas);
    cb->setCurrentText(atual);
}
} // namespace

// The order of reading matters, since values read earlier are the defaults of later ones. With
// only WebHost set, `endereco` and `internetHost` take the same host, `porta` is 5432 and
// `internetPorta` follows it.
TConfigAtualizador TConfigAtualizador::Le()
{
    const TIniFile ini(TParametro::ArquivoIni());
    const QString a = QStringLiteral("Atualizador"), s = QStringLiteral("Suporte");
    TConfigAtualizador c;
    c.web.host = ini.readString(a, QStringLiteral("WebHost"), QString());
    c.web.endereco = ini.readString(a, QStringLiteral("WebEndereco"), c.web.host);
    c.web.banco = ini.readString(a, QStringLiteral("WebBanco"), QString());
    c.web.usuario = ini.readString(a, QStringLiteral("WebUsuario"), QString());
    // The ini text is unescaped before it goes to EnDeCrypt, which must get the characters
    // themselves and not their escapes.
    c.web.senha = EnDeCrypt(UnescapeIniValue(ini.readString(a, QStringLiteral("WebSenha"), QString())));
    c.web.porta = ini.readInteger(a, QStringLiteral("WebPorta"), 5432);
    c.internetHost = ini.readString(a, QStringLiteral("InternetHost"), c.web.host);
    c.internetPorta = ini.readInteger(a, QStringLiteral("InternetPorta"), c.web.porta);
    // The default is the value the structure already holds, so a missing key changes nothing.
    c.internetTempoMs = ini.readInteger(a, QStringLiteral("InternetTempoMs"), c.internetTempoMs);
    c.suporteUsuario = ini.readString(s, QStringLiteral("SuporteUsuario"), QString());
    c.suporteSenha = EnDeCrypt(UnescapeIniValue(ini.readString(s, QStringLiteral("SuporteSenha"), QString())));
    c.arquivoMD5 = ini.readString(s, QStringLiteral("ArquivoMD5"),
                                  QDir::home().filePath(QStringLiteral("kivo/executavel/kivozunt")));
    return c;
}

QString TituloAtualizador()
{
    return QStringLiteral("..::| KIVO Sistemas - Atualizador | ") + GetBuildInfo() + QStringLiteral(" |::..");
}

// An empty extension means more than a name: EnviarArquivo takes such an entry for a program and
// demands a signature and an embedded version. The position in this list is the row number the
// grid's buttons and menu use.
QVector<TArquivoAtualizador> TdfmAtualizador::ArquivosDistribuidos()
{
    // In the order of the update store's file table; programs carry no extension on Linux.
    const std::pair<const char *, const char *> arquivos[] = {
        {"kivozunt", ""},           {"kivomonitor", ""},         {"kivobackup", ""},     {"kivomigracao", ""},
        {"relatorioskivo", ".txt"}, {"kivoconsultacredito", ""}, {"kivoimportacao", ""}, {"kivoexecutavel", ""},
        {"kivoconsulta", ""},       {"traducaodev", ".ini"},     {"player", ".zip"},
    };
    QVector<TArquivoAtualizador> out;
    for (const auto &[nome, extensao] : arquivos)
    {
        TArquivoAtualizador a;
        a.Arquivo = QString::fromLatin1(nome);
        a.Extensao = QString::fromLatin1(extensao);
        out << a;
    }
    return out;
}

TdfmAtualizador::TdfmAtualizador(TDBConnection &local, TDBConnection &desenv, TDBConnection &web,
                                 TConfigAtualizador config, QWidget *parent)
    : QWidget(parent), fLocal(local), fDesenv(desenv), fWeb(web), fConfig(std::move(config))
{
    setWindowTitle(QStringLiteral("..::| KIVO - Atualizador de Versões |::.."));
    Mensagens = [](const QString &texto, bool erro) { Mensagem(texto, erro ? MsgError : MsgInformation); };
    // Gives a new connection at each call, under the support's user instead of the one fWeb uses.
    // The caller owns it, so it lasts as long as that one operation.
    ConexaoSuporte = [this]() {
        auto c = std::make_unique<TDBConnection>(QStringLiteral("unConnWebSuporte"));
        c->setServer(fConfig.web.host);
        c->setPort(fConfig.web.porta);
        c->setDatabase(fConfig.web.banco);
        c->setUsername(fConfig.suporteUsuario);
        c->setPassword(fConfig.suporteSenha);
        c->connect();
        return c;
    };

    auto *layout = new QVBoxLayout(this);
    pgControl = new QTabWidget(this);
    layout->addWidget(pgControl);

    // The order counts: montaMenuEnviar attaches itself to cxGrid1, which montaAplicativos
    // creates, and all of them need pgControl.
    montaAplicativos();
    montaVideos();
    montaSuporte();
    montaMenuEnviar();

    progresso = new QProgressBar(this);
    progresso->setTextVisible(true);
    progresso->setVisible(false);
    layout->addWidget(progresso);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TdfmAtualizador::Timer1Timer);
    Timer1->start();

    // Reads the local store, so its tables must exist by now; a database fault here leaves the
    // constructor as an exception.
    CarregaArquivos();
}

void TdfmAtualizador::montaAplicativos()
{
    auto *abaAplicativos = new QWidget;
    auto *la = new QVBoxLayout(abaAplicativos);
    auto *btVersoes = new QPushButton(QStringLiteral("Verificar Versões"), abaAplicativos);
    connect(btVersoes, &QPushButton::clicked, this, &TdfmAtualizador::cxButton1Click);
    la->addWidget(btVersoes);
    cxGrid1 = new QTableWidget(0, 8, abaAplicativos);
    cxGrid1->setHorizontalHeaderLabels({QStringLiteral("Nome Arquivo"), QStringLiteral("Versão"),
                                        QStringLiteral("Data"), QStringLiteral("Status"), QStringLiteral("Versão"),
                                        QStringLiteral("Data"), QStringLiteral("Status"), QString()});
    // The local status is still written to this hidden column, but the user sees it through the
    // row's button, whose look comes from the same value.
    cxGrid1->setColumnHidden(colServStatus, true);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->verticalHeader()->hide();
    la->addWidget(new QLabel(QStringLiteral("ARQUIVOS | INTERNET | SERVIDOR - LOCAL"), abaAplicativos));
    la->addWidget(cxGrid1);
    pgControl->addTab(abaAplicativos, QStringLiteral("Aplicativos"));
}

void TdfmAtualizador::montaVideos()
{
    auto *abaVideos = new QWidget;
    auto *lv = new QVBoxLayout(abaVideos);
    auto *btVideos = new QPushButton(QStringLiteral("Verificar Videos"), abaVideos);
    connect(btVideos, &QPushButton::clicked, this, &TdfmAtualizador::cxButton4Click);
    lv->addWidget(btVideos);
    gridVideos = new QTableWidget(0, colVideoBotao + 1, abaVideos);
    gridVideos->setHorizontalHeaderLabels({QStringLiteral("Titulo"), QStringLiteral("Tela"), QStringLiteral("Tags"),
                                           QStringLiteral("arq_md5"), QStringLiteral("Situação"), QString()});
    // the checksum and the situation only serve the list itself
    gridVideos->setColumnHidden(colVideoMD5, true);
    gridVideos->setColumnHidden(colVideoSituacao, true);
    gridVideos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->addWidget(gridVideos);
    auto *btMD5 = new QPushButton(QStringLiteral("Button3"), abaVideos);
    connect(btMD5, &QPushButton::clicked, this, &TdfmAtualizador::Button3Click);
    lv->addWidget(btMD5);
    pgControl->addTab(abaVideos, QStringLiteral("Videos"));
}

// The support's tab, shown only behind Ctrl+Alt+S: the video register and the uploads of the support folder.
void TdfmAtualizador::montaSuporte()
{
    // The page is built once and not added to pgControl here. alternaSuporte adds and removes it,
    // and since removeTab does not delete a page, the fields and lists in it survive being hidden.
    abaKivo = new QWidget;
    auto *lkivo = new QVBoxLayout(abaKivo);
    pgControlKivo = new QTabWidget(abaKivo);
    pgControlKivo->setDocumentMode(true);
    lkivo->addWidget(pgControlKivo);
    auto *cadastro = new QWidget;
    auto *diversos = new QWidget;
    auto *ld = new QVBoxLayout(diversos);
    auto *linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(new QLabel(QStringLiteral("Pasta dos arquivos"), abaKivo));
    // The folder starts as the current directory and is read again at each use by EnviarArquivo
    // and CopiaArquivoDaBase. EnviarRelatorios does not use it; it finds its own folder.
    edPastaSuporte = new QLineEdit(QDir::currentPath(), abaKivo);
    linhaPasta->addWidget(edPastaSuporte);
    ld->addLayout(linhaPasta);
    montaCadastroVideos(cadastro);
    pgControlKivo->addTab(cadastro, QStringLiteral("Cadastro de Videos "));
    auto *btRelatorios = new QPushButton(QStringLiteral("Enviar Relatórios"), diversos);
    connect(btRelatorios, &QPushButton::clicked, this, &TdfmAtualizador::EnviarRelatorios);
    ld->addWidget(btRelatorios);
    auto *btDropa = new QPushButton(QStringLiteral("Dropa Schema Atualizador"), diversos);
    connect(btDropa, &QPushButton::clicked, this, &TdfmAtualizador::Button2Click);
    ld->addWidget(btDropa);
    auto *btAbreTb = new QPushButton(QStringLiteral("Abre Tabela Tb"), diversos);
    connect(btAbreTb, &QPushButton::clicked, this, &TdfmAtualizador::Button1Click);
    ld->addWidget(btAbreTb);
    ld->addStretch();
    pgControlKivo->addTab(diversos, QStringLiteral("Diversos"));
}

// The widgets start as children of abaKivo, which must therefore exist; adding them to the layout
// of `cadastro` moves them to that page.
void TdfmAtualizador::montaCadastroVideos(QWidget *cadastro)
{
    auto *lk = new QVBoxLayout(cadastro);
    auto *linhaVideos = new QHBoxLayout;
    auto *btAbrir = new QPushButton(QStringLiteral("Abrir"), abaKivo);
    connect(btAbrir, &QPushButton::clicked, this, &TdfmAtualizador::cxButton3Click);
    auto *btVideosWeb = new QPushButton(QStringLiteral("Verificar Videos na web"), abaKivo);
    connect(btVideosWeb, &QPushButton::clicked, this, &TdfmAtualizador::cxButton2Click);
    linhaVideos->addWidget(btAbrir);
    linhaVideos->addWidget(btVideosWeb);
    lk->addLayout(linhaVideos);
    auto *navegador = new QHBoxLayout;
    // These labels go through fromLatin1, so they have to stay plain ASCII: the two UTF-8 bytes of
    // an accented letter would show as two characters.
    const std::pair<const char *, void (TdfmAtualizador::*)()> botoes[] = {
        {"Incluir", &TdfmAtualizador::NavegadorIncluir},
        {"Gravar", &TdfmAtualizador::NavegadorGravar},
        {"Cancelar", &TdfmAtualizador::NavegadorCancelar},
        {"Atualizar", &TdfmAtualizador::NavegadorAtualizar}};
    for (const auto &[texto, acao] : botoes)
    {
        auto *bt = new QPushButton(QString::fromLatin1(texto), abaKivo);
        connect(bt, &QPushButton::clicked, this, acao);
        navegador->addWidget(bt);
    }
    navegador->addStretch();
    lk->addLayout(navegador);
    auto *campos = new QHBoxLayout;
    edTitulo = new QLineEdit(abaKivo);
    edTitulo->setMaxLength(100);
    ForcaCaixa(edTitulo, true);
    cbTela = new QComboBox(abaKivo);
    cbTela->setEditable(true);
    // lineEdit() is null until the combo is editable, so setEditable has to come first.
    ForcaCaixa(cbTela->lineEdit(), true);
    cbTelaDfm = new QComboBox(abaKivo);
    cbTelaDfm->setEditable(true);
    ForcaCaixa(cbTelaDfm->lineEdit(), false);
    edTags = new QLineEdit(abaKivo);
    edTags->setMaxLength(100);
    ForcaCaixa(edTags, true);
    lbVideo = new QLabel(abaKivo);
    auto *btVideo = new QPushButton(QStringLiteral("..."), abaKivo);
    connect(btVideo, &QPushButton::clicked, this, &TdfmAtualizador::cxDBBlobEdit1PropertiesButtonClick);
    const std::pair<const char *, QWidget *> rotulos[] = {
        {"Titulo", edTitulo}, {"Tela", cbTela}, {"TelaDfm", cbTelaDfm}, {"Video", lbVideo}};
    for (const auto &[rotulo, campo] : rotulos)
    {
        campos->addWidget(new QLabel(QString::fromLatin1(rotulo), abaKivo));
        campos->addWidget(campo);
    }
    campos->addWidget(btVideo);
    campos->addWidget(new QLabel(QStringLiteral("Tags"), abaKivo));
    campos->addWidget(edTags);
    lk->addLayout(campos);
    // A replaceable function, so the choice of a file does not depend on the dialog. An empty path
    // means the user cancelled.
    EscolheArquivo = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("Video")); };
    gridCadastroVideos = new QTableWidget(0, regEnviarTudo + 1, abaKivo);
    gridCadastroVideos->setHorizontalHeaderLabels(
        {QStringLiteral("Id"), QStringLiteral("Titulo"), QStringLiteral("Tela"), QStringLiteral("Tela Dfm"),
         QStringLiteral("Video"), QStringLiteral("Tags"), QStringLiteral("Status"), QStringLiteral("MD5"), QString(),
         QString()});
    gridCadastroVideos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridCadastroVideos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridCadastroVideos->setSelectionMode(QAbstractItemView::SingleSelection);
    // The signal also comes when only the column changes. Without the row test, a step sideways
    // would refill the fields and discard typed text and a chosen video.
    connect(gridCadastroVideos, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha == anterior)
            return;
        // Moving to another row gives up a record being added; otherwise the next save would
        // insert that row's data as a new one.
        fIncluindo = false;
        mostraRegistro(linha);
    });
    lk->addWidget(gridCadastroVideos);
}

void TdfmAtualizador::montaMenuEnviar()
{
    fMenuEnviar = new QMenu(this);
    fMenuEnviar->addAction(QStringLiteral("ENVIAR (Botão de uso exclusivo do suporte da KIVO)"), this,
                           &TdfmAtualizador::MenuItem1Click);
    fMenuEnviar->addAction(QStringLiteral("Copia o arquivo ja salvo na base para a pasta local!"), this,
                           &TdfmAtualizador::Copiaoarquivojasalvonabaseparaapastalocal1Click);
    // customContextMenuRequested is sent only under the CustomContextMenu policy, so the
    // connection below is made once and stays silent until alternaSuporte changes the policy.
    cxGrid1->setContextMenuPolicy(Qt::NoContextMenu);
    // The position arrives in the coordinates of the viewport, not of the table with its header,
    // hence the mapping through viewport().
    connect(cxGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { fMenuEnviar->popup(cxGrid1->viewport()->mapToGlobal(p)); });
}

TdfmAtualizador::~TdfmAtualizador() = default;

void TdfmAtualizador::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

// Runs at each show event and puts the window back into its plain state: the support page and the
// grid's menu are taken away together.
void TdfmAtualizador::FormShow()
{
    setWindowTitle(TituloAtualizador());
    QCoreApplication::instance()->setProperty("titulo", TituloAtualizador());
    // The index is -1 when the page is not in the tabs, as at the first show.
    const int i = pgControl->indexOf(abaKivo);
    if (i >= 0)
        pgControl->removeTab(i);
    cxGrid1->setContextMenuPolicy(Qt::NoContextMenu);
}

// The page's presence in the tabs is the state itself; no separate flag has to be kept in step
// with it.
bool TdfmAtualizador::suporteVisivel() const
{
    return pgControl->indexOf(abaKivo) >= 0;
}

void TdfmAtualizador::keyPressEvent(QKeyEvent *e)
{
    // A key that is not taken goes on to the base class, which keeps its normal handling.
    if (!FormKeyDown(e))
        QWidget::keyPressEvent(e);
}

// Ctrl+Alt+S, exactly these modifiers, toggles the support functions; true when the key was taken.
bool TdfmAtualizador::FormKeyDown(QKeyEvent *e)
{
    if (e->key() != Qt::Key_S || e->modifiers() != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    alternaSuporte();
    return true;
}

void TdfmAtualizador::MenuItem1Click()
{
    // currentRow is -1 when no row is current; the range test in EnviarArquivo turns that into no
    // action.
    EnviarArquivo(cxGrid1->currentRow());
}

void TdfmAtualizador::Copiaoarquivojasalvonabaseparaapastalocal1Click()
{
    CopiaArquivoDaBase(cxGrid1->currentRow());
}

void TdfmAtualizador::cxButton3Click()
{
    AbreCadastroVideos();
}

void TdfmAtualizador::BotaoEnviarDescricaoPropertiesButtonClick(int idVideo)
{
    EnviarVideo(idVideo, true);
}

void TdfmAtualizador::BotaoEnviarVideoPropertiesButtonClick(int idVideo)
{
    EnviarVideo(idVideo, false);
}

void TdfmAtualizador::alternaSuporte()
{
    // The tab and the menu policy change together in both branches. Changing one alone would leave
    // the upload menu reachable with the page hidden, or the reverse.
    if (suporteVisivel())
    {
        pgControl->removeTab(pgControl->indexOf(abaKivo));
        cxGrid1->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    pgControl->addTab(abaKivo, QStringLiteral("Exclusivo Kivo"));
    cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    showMaximized();
}

// The test is a TCP connection to the configured host and port, with no data sent. It blocks the
// window for up to internetTempoMs, and abort() drops the socket at once whether or not it
// connected.
bool TdfmAtualizador::VerificaInternet()
{
    TAguarde aguarde(this, QStringLiteral("Conectando internet..."));
    QTcpSocket s;
    s.connectToHost(fConfig.internetHost, static_cast<quint16>(fConfig.internetPorta));
    const bool ok = s.waitForConnected(fConfig.internetTempoMs);
    s.abort();
    return ok;
}

// Starts again from a fresh list, so what an earlier check brought from the update database is
// gone until the next "Verificar Versões". No network is needed; a file without a local row keeps
// the blank fields.
void TdfmAtualizador::CarregaArquivos()
{
    fTb = ArquivosDistribuidos();
    for (TArquivoAtualizador &a : fTb)
    {
        const std::optional<TVersaoArquivo> v = DadosAtualizador::ArquivoLocal(fLocal, a.nome());
        if (!v)
            continue;
        a.ServData = v->data;
        a.ServVersao = v->versao;
        // Only the first 20 of the 32 digits are kept. cxButton1Click cuts both sides to the same
        // length; if one side kept more, equal files would count as different.
        a.ServMD5 = v->md5.left(20);
        a.ServIdArquivo = v->id;
    }
    mostraLista();
}

const TBotaoLinha BotaoAtivado{QStringLiteral("Atualizar"), true};
const TBotaoLinha BotaoDesativado{QStringLiteral("Atualizado"), false};
const TBotaoLinha BotaoReceberVideo{QStringLiteral("Atualizar Video"), true};

// Only the exact text "Desatualizado", as cxButton1Click writes it, enables the button. A status
// not yet determined gives the disabled one.
TBotaoLinha TdfmAtualizador::cxGrid1DBBandedTableView1Column1GetProperties(const QString &servSituacao)
{
    return servSituacao == QLatin1String("Desatualizado") ? BotaoAtivado : BotaoDesativado;
}

TBotaoLinha TdfmAtualizador::cxGridDBTableView1BotaoGetProperties(bool desatualizado)
{
    return desatualizado ? BotaoReceberVideo : BotaoDesativado;
}

void TdfmAtualizador::BotaoAtivadoPropertiesButtonClick(int linha)
{
    RecebeArquivo(linha);
}

// Takes the id of the video's file row, not the id of the video.
void TdfmAtualizador::BotaoReceberVideoPropertiesButtonClick(int idArquivo)
{
    RecebeVideo(idArquivo);
}

// Redraws the whole grid from fTb, which is the data; the cells are only its picture. Methods that
// change fTb call this afterwards.
void TdfmAtualizador::mostraLista()
{
    cxGrid1->setRowCount(int(fTb.size()));
    for (int i = 0; i < fTb.size(); ++i)
    {
        const TArquivoAtualizador &a = fTb[i];
        // In the order of TColuna. The date of a side without a row is invalid and toString gives
        // an empty text for it, so the cell stays blank.
        const QString valores[] = {
            a.Arquivo,     a.WebVersao,  a.WebData.date().toString(QStringLiteral("dd/MM/yyyy")),
            a.WebSituacao, a.ServVersao, a.ServData.date().toString(QStringLiteral("dd/MM/yyyy")),
            a.ServSituacao};
        for (int c = 0; c < 7; ++c)
            cxGrid1->setItem(i, c, new QTableWidgetItem(valores[c]));
        const TBotaoLinha aparencia = cxGrid1DBBandedTableView1Column1GetProperties(a.ServSituacao);
        auto *bt = new QPushButton(aparencia.texto);
        bt->setEnabled(aparencia.ativo);
        // The captured row number stays right because fTb is refilled in the same fixed order, and
        // when it is cleared the rows go with it.
        connect(bt, &QPushButton::clicked, this, [this, i] { BotaoAtivadoPropertiesButtonClick(i); });
        cxGrid1->setCellWidget(i, colBotao, bt);
    }
}

void TdfmAtualizador::mostraProgresso(int posicao, int maximo)
{
    progresso->setVisible(true);
    // A maximum of 0 would turn the bar into a busy indicator, hence at least 1; the text still
    // shows the real figures, such as "0 de 0". The maximum is set before the value because
    // QProgressBar ignores a value outside its range.
    progresso->setMaximum(qMax(1, maximo));
    progresso->setValue(posicao);
    progresso->setFormat(QStringLiteral("%1 de %2").arg(posicao).arg(maximo));
    // Lets the window repaint during a long operation. It also delivers clicks, which is why the
    // receipts disable the window first.
    QCoreApplication::processEvents();
}

void TdfmAtualizador::escondeProgresso()
{
    progresso->setValue(0);
    progresso->setVisible(false);
}

// The store keeps references to both connections, so `web` must live longer than the object
// returned. Nothing is kept between operations; a new store is made for each.
TAtualizadorStore TdfmAtualizador::store(TDBConnection &web)
{
    return TAtualizadorStore(fLocal, web, fConfig.web);
}

// The step callback holds a reference to the caller's `aguarde`, so that pointer must be declared
// before the store and outlive it.
TAtualizadorStore TdfmAtualizador::storeComEtapas(TDBConnection &web, std::unique_ptr<TAguarde> &aguarde)
{
    TAtualizadorStore s = store(web);
    s.setEtapa([this, &aguarde](const QString &texto) {
        // The old panel is closed first; the assignment alone would create the new one while the
        // old was still open.
        aguarde.reset();
        aguarde = std::make_unique<TAguarde>(this, texto);
    });
    return s;
}

bool TdfmAtualizador::internetOuAviso()
{
    if (VerificaInternet())
        return true;
    Mensagens(kSemInternet, false);
    return false;
}

// fWeb stays open between operations and is connected only when it is not already.
void TdfmAtualizador::conectaWeb()
{
    if (!fWeb.connected())
        fWeb.connect();
}

void TdfmAtualizador::cxButton1Click()
{
    if (!internetOuAviso())
        return;
    try
    {
        conectaWeb();
        mostraProgresso(0, int(fTb.size()));
        // Both lists are read once before the loop, so the files are matched in memory and not by
        // a query for each.
        const QVector<TVersaoArquivo> locais = DadosAtualizador::ArquivosLocais(fLocal);
        const QVector<TVersaoArquivo> remotos = DadosAtualizador::ArquivosWeb(fWeb);
        for (int i = 0; i < fTb.size(); ++i)
        {
            TArquivoAtualizador &a = fTb[i];
            // Matched by the whole file name without regard to case; a side without a row keeps its fields.
            const auto copia = [&a](const QVector<TVersaoArquivo> &lado, int &id, QString &versao, QDateTime &data,
                                    QString &md5) {
                for (const TVersaoArquivo &v : lado)
                    if (v.nome.toLower() == a.nome())
                    {
                        // Returning at the first match means that of two rows whose names differ
                        // only in case, the earlier one in the result counts.
                        data = v.data;
                        versao = v.versao;
                        md5 = v.md5.left(20);
                        id = v.id;
                        return true;
                    }
                return false;
            };
            // "PRONTO" is set only when the update database has a row for the file; the local copy
            // on the next line runs either way.
            if (copia(remotos, a.WebIdArquivo, a.WebVersao, a.WebData, a.WebMD5))
                a.WebSituacao = QStringLiteral("PRONTO");
            copia(locais, a.ServIdArquivo, a.ServVersao, a.ServData, a.ServMD5);
            // The conditional covers both tests. An empty local checksum is "Desatualizado" even
            // if the other is empty too; a local "ab12" against an empty or different one is also
            // "Desatualizado"; only equal, non-empty values give "Atualizado".
            a.ServSituacao = a.ServMD5.isEmpty() || a.ServMD5 != a.WebMD5 ? QStringLiteral("Desatualizado")
                                                                          : QStringLiteral("Atualizado");
            mostraProgresso(i + 1, int(fTb.size()));
        }
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
    // Reached after success and after a fault. Files compared before a fault keep their new
    // values, and the list shows them.
    escondeProgresso();
    mostraLista();
}

void TdfmAtualizador::cxButton4Click()
{
    if (!internetOuAviso())
        return;
    try
    {
        conectaWeb();
        QVector<int> atualizados;
        // Has to run before VideosLocais: it creates and refreshes the local video rows which that
        // query then lists.
        const QVector<int> desatualizados = store(fWeb).VerificaVideos(&atualizados);
        const QVector<TVideoLocal> videos = DadosAtualizador::VideosLocais(fLocal);
        gridVideos->setRowCount(int(videos.size()));
        for (int i = 0; i < videos.size(); ++i)
        {
            const TVideoLocal &v = videos[i];
            gridVideos->setItem(i, colVideoTitulo, new QTableWidgetItem(v.titulo));
            gridVideos->setItem(i, colVideoTela, new QTableWidgetItem(v.tela));
            gridVideos->setItem(i, colVideoTags, new QTableWidgetItem(v.tags));
            gridVideos->setItem(i, colVideoMD5, new QTableWidgetItem(v.md5));
            // A video can be in one list or in neither. With `atualizados` {1} and
            // `desatualizados` {2}, video 1 gets the disabled button, video 2 the enabled
            // "Atualizar Video", and video 3, in neither, the hidden "Desatualizado" with a
            // disabled button.
            const bool pendente = desatualizados.contains(v.id);
            // a video the update database no longer lists stays "Desatualizado"
            const bool atualizado = atualizados.contains(v.id);
            gridVideos->setItem(
                i, colVideoSituacao,
                new QTableWidgetItem(atualizado ? QStringLiteral("Atualizado") : QStringLiteral("Desatualizado")));
            const TBotaoLinha aparencia = cxGridDBTableView1BotaoGetProperties(pendente);
            auto *bt = new QPushButton(aparencia.texto);
            bt->setEnabled(aparencia.ativo);
            // Copied because the button outlives `videos`; capturing `v` by reference would leave
            // it pointing at a destroyed row.
            const int idArquivo = v.idArquivo;
            connect(bt, &QPushButton::clicked, this,
                    [this, idArquivo] { BotaoReceberVideoPropertiesButtonClick(idArquivo); });
            gridVideos->setCellWidget(i, colVideoBotao, bt);
        }
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
}

void TdfmAtualizador::RecebeArquivo(int linha)
{
    if (linha < 0 || linha >= fTb.size())
        return;
    if (!internetOuAviso())
        return;
    // The progress steps process events, so with the window enabled a second click could start
    // another receipt inside this one.
    setEnabled(false);
    try
    {
        // Declared before the store, whose step callback writes to it, and local to the try block,
        // so a panel still open is closed before a handler shows its message.
        std::unique_ptr<TAguarde> aguarde;
        conectaWeb();
        // WebIdArquivo gets its value in cxButton1Click, so the versions have to be checked before
        // a file can be received.
        storeComEtapas(fWeb, aguarde).RecebeArquivoComAssinatura(fTb[linha].WebIdArquivo, [this](int p, int m) {
            mostraProgresso(p, m);
        });
        aguarde.reset();
        setEnabled(true);
        escondeProgresso();
        // Compares the versions again so the row shows its new state. It handles the faults of
        // that comparison itself, so they are not reported as a failed receipt.
        cxButton1Click();
        Mensagens(QStringLiteral("Atualizado!"), false);
        return;
    }
    catch (const ERelatorioAusente &e)
    {
        // This handler must stay ahead of the std::exception one, which would also match. Its
        // message is shown as it is, while other faults are worded by MensagemFalhaRecebimento.
        setEnabled(true);
        escondeProgresso();
        Mensagens(e.mensagem(), true);
        return;
    }
    catch (const std::exception &e)
    {
        setEnabled(true);
        escondeProgresso();
        Mensagens(MensagemFalhaRecebimento(e), true);
    }
}

// Relies on the connection cxButton4Click opened: that method builds the buttons that lead here,
// after conectaWeb.
void TdfmAtualizador::RecebeVideo(int idArquivo)
{
    setEnabled(false);
    try
    {
        std::unique_ptr<TAguarde> aguarde;
        storeComEtapas(fWeb, aguarde).RecebeArquivo(idArquivo, TAtualizadorStore::tpVideo, [this](int p, int m) {
            mostraProgresso(p, m);
        });
        aguarde.reset();
        Mensagens(QStringLiteral("Atualizado!"), false);
    }
    catch (const std::exception &e)
    {
        Mensagens(MensagemFalhaRecebimento(e), true);
    }
    setEnabled(true);
    escondeProgresso();
    // The list is checked again after a failure too, which also gives the rows new buttons.
    cxButton4Click();
}

void TdfmAtualizador::EnviarArquivo(int linha)
{
    if (linha < 0 || linha >= fTb.size())
        return;
    const TArquivoAtualizador &a = fTb[linha];
    // The report entry is not a single file to send; it is assembled from the templates by
    // EnviarRelatorios.
    if (a.Arquivo.startsWith(QLatin1String("relatorios")))
    {
        EnviarRelatorios();
        return;
    }
    try
    {
        // Uploaded as built and signed: nothing packs it after its signature was made.
        const QString caminho = QDir(edPastaSuporte->text()).filePath(a.Arquivo + a.Extensao);
        const bool programa = a.Extensao.isEmpty();
        const QString assinatura = caminho + QStringLiteral(".sig");
        // Tested before the support connection is opened, so a program without its signature sends
        // nothing.
        if (programa && !QFileInfo::exists(assinatura))
            throw EAtualizador(QStringLiteral("Não encontrou o arquivo ") + assinatura +
                               QStringLiteral(".\rEnvio interrompido!!!"));
        // A program's version is the one its build wrote into it: the store's record must be what it reports.
        QString versao = QStringLiteral("0.0.0.0");
        if (programa)
        {
            QFile f(caminho);
            // A file that cannot be opened gives an empty version, as does a program with none
            // readable in it, so both end in the refusal below.
            versao = f.open(QIODevice::ReadOnly) ? VersaoGravadaNoPrograma(f.readAll()) : QString();
            if (versao.isEmpty())
                throw EAtualizador(QStringLiteral("Não foi possível ler a versão gravada no programa ") + caminho +
                                   QStringLiteral(".\rEnvio interrompido!!!"));
        }
        // Declared before the store, which refers to it, so it is destroyed after the store.
        auto web = ConexaoSuporte();
        TAtualizadorStore s(fLocal, *web, fConfig.web);
        // The signature goes first, so that once the new program version can be seen its signature
        // is already there.
        if (programa)
            s.EnviarArquivo(assinatura, kTamanhoFracao, QStringLiteral("0.0.0.0"),
                            TAtualizadorStore::RetornaMD5(fDesenv, assinatura));
        s.EnviarArquivo(caminho, kTamanhoFracao, versao, TAtualizadorStore::RetornaMD5(fDesenv, caminho),
                        [this](int p, int m) { mostraProgresso(p, m); });
        escondeProgresso();
        Mensagens(QStringLiteral("Enviado"), false);
    }
    catch (const std::exception &e)
    {
        escondeProgresso();
        Mensagens(TextoErro(e), true);
    }
}

// The package is gathered completely before the support connection is opened: one missing template
// or signature stops the upload with nothing sent.
void TdfmAtualizador::EnviarRelatorios()
{
    try
    {
        const QString pasta = ReportsFolder(QDir::currentPath().toLower());
        QVector<TModeloPacote> modelos;
        const auto naoEncontrou = [](const QString &arquivo) {
            return EAtualizador(QStringLiteral("Não encontrou o arquivo ") + arquivo +
                                QStringLiteral(".\rEnvio interrompido!!!"));
        };
        const auto le = [&](const QString &arquivo) {
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw naoEncontrou(arquivo);
            return f.readAll();
        };
        for (const int idModelo : DadosAtualizador::RelatoriosDoPacote(fDesenv))
        {
            // Signed like the programs: the publisher's build leaves "<id>.fr3.sig" beside each template.
            const QString modelo = QString::number(idModelo) + QStringLiteral(".fr3");
            const QString arquivo = QDir(pasta).filePath(modelo);
            // Checked here so the message names the template itself; otherwise reading the copy
            // would fail and name a file under "encriptados".
            if (!QFileInfo::exists(arquivo))
                throw naoEncontrou(arquivo);
            const QString copia = QDir(pasta).filePath(QStringLiteral("encriptados/") + modelo);
            EncriptaArquivo(arquivo, copia, kReportTemplateKey);
            // For report 12 the content is read back from encriptados/12.fr3, the scrambled copy,
            // while 12.fr3.sig belongs to the plain 12.fr3. Scrambling the plain file again or
            // signing the copy would break that pairing.
            modelos.append({idModelo, le(copia), le(arquivo + QStringLiteral(".sig"))});
        }
        // The time is taken once because the package's date and its checksum must describe the
        // same moment. The checksum is that of the ISO text, to the second, and so does not depend
        // on the templates' content.
        const QDateTime momento = QDateTime::currentDateTime();
        auto web = ConexaoSuporte();
        TAtualizadorStore(fLocal, *web, fConfig.web)
            .EnviarPacoteRelatorios(modelos, momento,
                                    TAtualizadorStore::RetornaMD5Texto(fDesenv, momento.toString(Qt::ISODate)));
        Mensagens(QStringLiteral("Enviado"), false);
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
}

void TdfmAtualizador::CopiaArquivoDaBase(int linha)
{
    if (linha < 0 || linha >= fTb.size())
        return;
    try
    {
        const TArquivoAtualizador &a = fTb[linha];
        // The id used is WebIdArquivo, which cxButton1Click fills, so the versions are checked
        // before the copy is made.
        const std::optional<QByteArray> conteudo = DadosAtualizador::ConteudoLocal(fLocal, a.WebIdArquivo);
        if (!conteudo)
        {
            Mensagens(QStringLiteral("Arquivo da base não encontrado!"), false);
            return;
        }
        const QString caminho = QDir(edPastaSuporte->text()).filePath(a.Arquivo + a.Extensao);
        QFile f(caminho);
        // Truncate replaces an older copy entirely, so no tail of a longer file remains. The write
        // is tried only if the open succeeded, and errorString describes whichever failed.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(*conteudo) < 0)
            throw EAtualizador(QStringLiteral("Não foi possível gravar ") + caminho + QStringLiteral(": ") +
                               f.errorString());
        Mensagens(QStringLiteral("Arquivo salvo em ") + caminho, false);
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
}

void TdfmAtualizador::AbreCadastroVideos()
{
    // The current id is read before the reload, so the same record is selected again even if its
    // row number has changed.
    abreCadastro(idRegistroAtual());
}

void TdfmAtualizador::abreCadastro(int idSelecionado)
{
    try
    {
        const QVector<TRegistroVideo> registros = DadosAtualizador::RegistrosVideo(fDesenv);
        fIncluindo = false;
        // Filling the grid and choosing its row would send currentCellChanged and refill the
        // fields halfway. With signals blocked, the single mostraRegistro call below does it once
        // the rows are complete.
        const QSignalBlocker bloqueio(gridCadastroVideos);
        gridCadastroVideos->setRowCount(int(registros.size()));
        // The first row is the fallback, -1 that of an empty register. With ids 3, 5 and 9,
        // selecting 5 gives row 1, and 0 or an unknown id gives row 0.
        int selecionada = registros.isEmpty() ? -1 : 0;
        for (int i = 0; i < registros.size(); ++i)
        {
            const TRegistroVideo &v = registros[i];
            const std::pair<int, QString> celulas[] = {
                {regId, QString::number(v.id)}, {regTitulo, v.titulo}, {regTela, v.tela},
                {regTelaDfm, v.teladfm},        {regVideo, v.video},   {regTags, v.tags},
                {regStatus, v.status},          {regMD5, v.md5}};
            for (const auto &[coluna, texto] : celulas)
                gridCadastroVideos->setItem(i, coluna, new QTableWidgetItem(texto));
            const int id = v.id;
            if (id == idSelecionado)
                selecionada = i;
            auto *descricao = new QPushButton(QStringLiteral("Enviar Descrição"));
            connect(descricao, &QPushButton::clicked, this,
                    [this, id] { BotaoEnviarDescricaoPropertiesButtonClick(id); });
            gridCadastroVideos->setCellWidget(i, regEnviarDescricao, descricao);
            auto *tudo = new QPushButton(QStringLiteral("Enviar Tudo"));
            connect(tudo, &QPushButton::clicked, this, [this, id] { BotaoEnviarVideoPropertiesButtonClick(id); });
            gridCadastroVideos->setCellWidget(i, regEnviarTudo, tudo);
        }
        gridCadastroVideos->setCurrentCell(selecionada, selecionada < 0 ? -1 : regTitulo);
        mostraRegistro(selecionada);
        // Comes after the fields are filled, because refreshing the choices keeps the text shown
        // at that moment.
        CarregaTelas();
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
}

void TdfmAtualizador::CarregaTelas()
{
    PreencheEscolhas(cbTela, DadosAtualizador::Telas(fDesenv));
    PreencheEscolhas(cbTelaDfm, DadosAtualizador::TelasDfm(fDesenv));
}

// 0 stands for no stored record: none selected, or one being added. GravaRegistroVideo reads the
// same 0 as a request to insert.
int TdfmAtualizador::idRegistroAtual() const
{
    const int linha = gridCadastroVideos->currentRow();
    if (fIncluindo || linha < 0 || !gridCadastroVideos->item(linha, regId))
        return 0;
    return gridCadastroVideos->item(linha, regId)->text().toInt();
}

// A negative row blanks the fields, which NavegadorIncluir uses for a new record.
void TdfmAtualizador::mostraRegistro(int linha)
{
    const auto texto = [this, linha](int coluna) {
        const QTableWidgetItem *item = linha < 0 ? nullptr : gridCadastroVideos->item(linha, coluna);
        return item ? item->text() : QString();
    };
    edTitulo->setText(texto(regTitulo));
    cbTela->setCurrentText(texto(regTela));
    cbTelaDfm->setCurrentText(texto(regTelaDfm));
    edTags->setText(texto(regTags));
    lbVideo->setText(texto(regMD5));
    // The chosen file belongs to the record that was shown; kept on, it would be saved into the
    // next one. The flag is separate from the bytes because an empty file is also a choice.
    fVideoEscolhido.clear();
    fTemVideoEscolhido = false;
}

void TdfmAtualizador::NavegadorIncluir()
{
    // Only the fields are emptied: the grid keeps its current row, which is where
    // NavegadorCancelar returns.
    mostraRegistro(-1);
    fIncluindo = true;
    edTitulo->setFocus();
}

void TdfmAtualizador::NavegadorGravar()
{
    const int id = idRegistroAtual();
    // Neither a new record nor a selected one, so there is nothing to save.
    if (!fIncluindo && id == 0)
        return;
    // The case rule is applied again here because text put into a field by the program, or picked
    // from a combo's list, does not pass through ForcaCaixa.
    const QString titulo = edTitulo->text().trimmed().toUpper();
    if (titulo.isEmpty())
    {
        Mensagens(QStringLiteral("Informe o Titulo do video!"), true);
        return;
    }
    const TDadosVideo dados{titulo, cbTela->currentText().toUpper(), cbTelaDfm->currentText().toLower(),
                            edTags->text().toUpper()};
    try
    {
        // Without a newly chosen file nullopt is passed and the stored video stays; a save of the
        // description does not erase it.
        const int gravado = DadosAtualizador::GravaRegistroVideo(
            fDesenv, fIncluindo ? 0 : id, dados,
            fTemVideoEscolhido ? std::optional<QByteArray>(fVideoEscolhido) : std::nullopt);
        // Reloads and selects by the returned id, so a new record is found as well. After a fault
        // this is skipped and the typed fields remain for another try.
        abreCadastro(gravado);
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
}

void TdfmAtualizador::NavegadorCancelar()
{
    fIncluindo = false;
    mostraRegistro(gridCadastroVideos->currentRow());
}

void TdfmAtualizador::NavegadorAtualizar()
{
    AbreCadastroVideos();
}

void TdfmAtualizador::cxDBBlobEdit1PropertiesButtonClick()
{
    const QString caminho = EscolheArquivo();
    if (caminho.isEmpty())
        return;
    QFile f(caminho);
    // A file that cannot be opened leaves an earlier choice in place.
    if (!f.open(QIODevice::ReadOnly))
    {
        Mensagens(QStringLiteral("Não foi possível abrir ") + caminho + QStringLiteral(": ") + f.errorString(), true);
        return;
    }
    // Without a current row the chosen file starts a new one.
    if (!fIncluindo && idRegistroAtual() == 0)
        NavegadorIncluir();
    // Has to follow NavegadorIncluir, which clears the chosen file through mostraRegistro. The
    // bytes stay in memory until the record is saved or left.
    fVideoEscolhido = f.readAll();
    fTemVideoEscolhido = true;
    lbVideo->setText(QFileInfo(caminho).fileName() + QStringLiteral(" (%1 bytes)").arg(fVideoEscolhido.size()));
}

void TdfmAtualizador::cxButton2Click()
{
    if (!internetOuAviso())
        return;
    try
    {
        auto web = ConexaoSuporte();
        TAtualizadorStore(fLocal, *web, fConfig.web).VerificaVideosNaWeb(fDesenv);
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
    // The check writes the status into the register itself, so the list is read again, also after
    // a fault, to show what was written.
    AbreCadastroVideos();
}

// Sends the register row as stored under this id; changes in the fields that were not saved do not
// go along.
void TdfmAtualizador::EnviarVideo(int idVideo, bool somenteDescricao)
{
    try
    {
        auto web = ConexaoSuporte();
        TAtualizadorStore(fLocal, *web, fConfig.web).EnviarVideo(fDesenv, idVideo, somenteDescricao);
        Mensagens(QStringLiteral("Enviado"), false);
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
}

void TdfmAtualizador::Button2Click()
{
    // The file list on screen is not touched by this; Button1Click reads it again.
    DadosAtualizador::RemoveStore(fLocal);
    Mensagens(QStringLiteral("Schema dropado"), false);
}

void TdfmAtualizador::Button1Click()
{
    try
    {
        CarregaArquivos();
    }
    catch (const std::exception &)
    {
        // The store cannot be read (dropped, say): an empty list until it exists again.
        fTb.clear();
        // A fault can come when part of the list is already filled, so it was emptied first and
        // this redraw leaves no rows.
        mostraLista();
    }
}

void TdfmAtualizador::Button3Click()
{
    try
    {
        // Computed in the same way as for an upload in EnviarArquivo, so the figure shown can be
        // compared with a stored checksum.
        Mensagens(TAtualizadorStore::RetornaMD5(fDesenv, fConfig.arquivoMD5), false);
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
}

// Delivered only while events are being processed, so it can also run inside the processEvents
// call of mostraProgresso.
void TdfmAtualizador::Timer1Timer()
{
    QCoreApplication::processEvents();
}
