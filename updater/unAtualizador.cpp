// unAtualizador: TdfmAtualizador, the updater window.
#include "updater/unAtualizador.h"

#include "core/uIniFile.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "reports/ReportStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
#include <QVBoxLayout>

namespace
{
const QString kSemInternet = QStringLiteral("Verifique sua conexão de internet!");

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
} // namespace

TConfigAtualizador TConfigAtualizador::Le()
{
    const TIniFile ini(TParametro::ArquivoIni());
    const QString a = QStringLiteral("Atualizador"), s = QStringLiteral("Suporte");
    TConfigAtualizador c;
    c.web.host = ini.readString(a, QStringLiteral("WebHost"), QString());
    c.web.endereco = ini.readString(a, QStringLiteral("WebEndereco"), c.web.host);
    c.web.banco = ini.readString(a, QStringLiteral("WebBanco"), QString());
    c.web.usuario = ini.readString(a, QStringLiteral("WebUsuario"), QString());
    c.web.senha = EnDeCrypt(UnescapeIniValue(ini.readString(a, QStringLiteral("WebSenha"), QString())));
    c.web.porta = ini.readInteger(a, QStringLiteral("WebPorta"), 5432);
    c.internetHost = ini.readString(a, QStringLiteral("InternetHost"), c.web.host);
    c.internetPorta = ini.readInteger(a, QStringLiteral("InternetPorta"), c.web.porta);
    c.internetTempoMs = ini.readInteger(a, QStringLiteral("InternetTempoMs"), c.internetTempoMs);
    c.suporteUsuario = ini.readString(s, QStringLiteral("SuporteUsuario"), QString());
    c.suporteSenha = EnDeCrypt(UnescapeIniValue(ini.readString(s, QStringLiteral("SuporteSenha"), QString())));
    return c;
}

QString TituloAtualizador()
{
    return QStringLiteral("..::| KIVO Sistemas - Atualizador | ") + GetBuildInfo() + QStringLiteral(" |::..");
}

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

    auto *abaAplicativos = new QWidget;
    auto *la = new QVBoxLayout(abaAplicativos);
    auto *btVersoes = new QPushButton(QStringLiteral("Verificar Versões"), abaAplicativos);
    connect(btVersoes, &QPushButton::clicked, this, &TdfmAtualizador::cxButton1Click);
    la->addWidget(btVersoes);
    cxGrid1 = new QTableWidget(0, 8, abaAplicativos);
    cxGrid1->setHorizontalHeaderLabels({QStringLiteral("Nome Arquivo"), QStringLiteral("Versão"),
                                        QStringLiteral("Data"), QStringLiteral("Status"), QStringLiteral("Versão"),
                                        QStringLiteral("Data"), QStringLiteral("Status"), QString()});
    cxGrid1->setColumnHidden(colServStatus, true);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->verticalHeader()->hide();
    la->addWidget(new QLabel(QStringLiteral("ARQUIVOS | INTERNET | SERVIDOR - LOCAL"), abaAplicativos));
    la->addWidget(cxGrid1);
    pgControl->addTab(abaAplicativos, QStringLiteral("Aplicativos"));

    auto *abaVideos = new QWidget;
    auto *lv = new QVBoxLayout(abaVideos);
    auto *btVideos = new QPushButton(QStringLiteral("Verificar Videos"), abaVideos);
    connect(btVideos, &QPushButton::clicked, this, &TdfmAtualizador::cxButton4Click);
    lv->addWidget(btVideos);
    gridVideos = new QTableWidget(0, 4, abaVideos);
    gridVideos->setHorizontalHeaderLabels(
        {QStringLiteral("Titulo"), QStringLiteral("Tela"), QStringLiteral("Tags"), QString()});
    gridVideos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->addWidget(gridVideos);
    pgControl->addTab(abaVideos, QStringLiteral("Videos"));

    abaKivo = new QWidget;
    auto *lk = new QVBoxLayout(abaKivo);
    auto *linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(new QLabel(QStringLiteral("Pasta dos arquivos"), abaKivo));
    edPastaSuporte = new QLineEdit(QDir::currentPath(), abaKivo);
    linhaPasta->addWidget(edPastaSuporte);
    linhaPasta->addWidget(new QLabel(QStringLiteral("Versão dos programas"), abaKivo));
    edVersao = new QLineEdit(GetBuildInfo(), abaKivo);
    linhaPasta->addWidget(edVersao);
    lk->addLayout(linhaPasta);
    auto *linhaVideos = new QHBoxLayout;
    auto *btAbrir = new QPushButton(QStringLiteral("Abrir"), abaKivo);
    connect(btAbrir, &QPushButton::clicked, this, &TdfmAtualizador::AbreCadastroVideos);
    auto *btVideosWeb = new QPushButton(QStringLiteral("Verificar Videos na web"), abaKivo);
    connect(btVideosWeb, &QPushButton::clicked, this, &TdfmAtualizador::cxButton2Click);
    linhaVideos->addWidget(new QLabel(QStringLiteral("Cadastro de Videos "), abaKivo));
    linhaVideos->addWidget(btAbrir);
    linhaVideos->addWidget(btVideosWeb);
    lk->addLayout(linhaVideos);
    gridCadastroVideos = new QTableWidget(0, 9, abaKivo);
    gridCadastroVideos->setHorizontalHeaderLabels(
        {QStringLiteral("Id"), QStringLiteral("Titulo"), QStringLiteral("Tela"), QStringLiteral("Tela Dfm"),
         QStringLiteral("Tags"), QStringLiteral("Status"), QStringLiteral("MD5"), QString(), QString()});
    gridCadastroVideos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lk->addWidget(gridCadastroVideos);
    auto *btRelatorios = new QPushButton(QStringLiteral("Enviar Relatórios"), abaKivo);
    connect(btRelatorios, &QPushButton::clicked, this, &TdfmAtualizador::EnviarRelatorios);
    lk->addWidget(btRelatorios);
    auto *btDropa = new QPushButton(QStringLiteral("Dropa Schema Atualizador"), abaKivo);
    connect(btDropa, &QPushButton::clicked, this, &TdfmAtualizador::Button2Click);
    lk->addWidget(btDropa);
    lk->addStretch();

    fMenuEnviar = new QMenu(this);
    fMenuEnviar->addAction(QStringLiteral("ENVIAR (Botão de uso exclusivo do suporte da KIVO)"), this,
                           [this] { EnviarArquivo(cxGrid1->currentRow()); });
    fMenuEnviar->addAction(QStringLiteral("Copia o arquivo ja salvo na base para a pasta local!"), this,
                           [this] { CopiaArquivoDaBase(cxGrid1->currentRow()); });
    cxGrid1->setContextMenuPolicy(Qt::NoContextMenu);
    connect(cxGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { fMenuEnviar->popup(cxGrid1->viewport()->mapToGlobal(p)); });

    progresso = new QProgressBar(this);
    progresso->setTextVisible(true);
    progresso->setVisible(false);
    layout->addWidget(progresso);

    CarregaArquivos();
}

TdfmAtualizador::~TdfmAtualizador() = default;

void TdfmAtualizador::showEvent(QShowEvent *e)
{
    setWindowTitle(TituloAtualizador());
    QCoreApplication::instance()->setProperty("titulo", TituloAtualizador());
    const int i = pgControl->indexOf(abaKivo);
    if (i >= 0)
        pgControl->removeTab(i);
    cxGrid1->setContextMenuPolicy(Qt::NoContextMenu);
    QWidget::showEvent(e);
}

bool TdfmAtualizador::suporteVisivel() const
{
    return pgControl->indexOf(abaKivo) >= 0;
}

void TdfmAtualizador::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_S && e->modifiers() == (Qt::ControlModifier | Qt::AltModifier))
    {
        alternaSuporte();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TdfmAtualizador::alternaSuporte()
{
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

bool TdfmAtualizador::VerificaInternet()
{
    TAguarde aguarde(this, QStringLiteral("Conectando internet..."));
    QTcpSocket s;
    s.connectToHost(fConfig.internetHost, static_cast<quint16>(fConfig.internetPorta));
    const bool ok = s.waitForConnected(fConfig.internetTempoMs);
    s.abort();
    return ok;
}

void TdfmAtualizador::CarregaArquivos()
{
    fTb = ArquivosDistribuidos();
    for (TArquivoAtualizador &a : fTb)
    {
        const TDBResult r = fLocal.exec(QStringLiteral("SELECT a.* FROM atualizador.arquivos a WHERE "
                                                       "lower(a.arq_nome_arquivo) = :n"),
                                        {{QStringLiteral("n"), a.nome()}});
        if (r.isEmpty())
            continue;
        a.ServData = r.value(0, QStringLiteral("arq_data_hora")).toDateTime();
        a.ServVersao = r.value(0, QStringLiteral("arq_versao")).toString();
        a.ServMD5 = r.value(0, QStringLiteral("arq_md5")).toString().left(20);
        a.ServIdArquivo = r.value(0, QStringLiteral("id")).toInt();
    }
    mostraLista();
}

void TdfmAtualizador::mostraLista()
{
    cxGrid1->setRowCount(int(fTb.size()));
    for (int i = 0; i < fTb.size(); ++i)
    {
        const TArquivoAtualizador &a = fTb[i];
        const QString valores[] = {
            a.Arquivo,     a.WebVersao,  a.WebData.date().toString(QStringLiteral("dd/MM/yyyy")),
            a.WebSituacao, a.ServVersao, a.ServData.date().toString(QStringLiteral("dd/MM/yyyy")),
            a.ServSituacao};
        for (int c = 0; c < 7; ++c)
            cxGrid1->setItem(i, c, new QTableWidgetItem(valores[c]));
        const bool desatualizado = a.ServSituacao == QLatin1String("Desatualizado");
        auto *bt = new QPushButton(desatualizado ? QStringLiteral("Atualizar") : QStringLiteral("Atualizado"));
        bt->setEnabled(desatualizado);
        connect(bt, &QPushButton::clicked, this, [this, i] { RecebeArquivo(i); });
        cxGrid1->setCellWidget(i, colBotao, bt);
    }
}

void TdfmAtualizador::mostraProgresso(int posicao, int maximo)
{
    progresso->setVisible(true);
    progresso->setMaximum(qMax(1, maximo));
    progresso->setValue(posicao);
    progresso->setFormat(QStringLiteral("%1 de %2").arg(posicao).arg(maximo));
    QCoreApplication::processEvents();
}

void TdfmAtualizador::escondeProgresso()
{
    progresso->setValue(0);
    progresso->setVisible(false);
}

TAtualizadorStore TdfmAtualizador::store(TDBConnection &web)
{
    return TAtualizadorStore(fLocal, web, fConfig.web);
}

bool TdfmAtualizador::internetOuAviso()
{
    if (VerificaInternet())
        return true;
    Mensagens(kSemInternet, false);
    return false;
}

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
        const TDBResult locais = fLocal.exec(QStringLiteral("SELECT a.* FROM atualizador.arquivos a WHERE "
                                                            "arq_video = false"));
        const TDBResult remotos = fWeb.exec(QStringLiteral("SELECT a.* FROM atualizador.arquivo a WHERE "
                                                           "arq_video = false"));
        for (int i = 0; i < fTb.size(); ++i)
        {
            TArquivoAtualizador &a = fTb[i];
            // Matched by the whole file name without regard to case; a side without a row keeps its fields.
            const auto copia = [&a](const TDBResult &r, int &id, QString &versao, QDateTime &data, QString &md5) {
                for (int k = 0; k < r.rows.size(); ++k)
                    if (r.value(k, QStringLiteral("arq_nome_arquivo")).toString().toLower() == a.nome())
                    {
                        data = r.value(k, QStringLiteral("arq_data_hora")).toDateTime();
                        versao = r.value(k, QStringLiteral("arq_versao")).toString();
                        md5 = r.value(k, QStringLiteral("arq_md5")).toString().left(20);
                        id = r.value(k, QStringLiteral("id")).toInt();
                        return true;
                    }
                return false;
            };
            if (copia(remotos, a.WebIdArquivo, a.WebVersao, a.WebData, a.WebMD5))
                a.WebSituacao = QStringLiteral("PRONTO");
            copia(locais, a.ServIdArquivo, a.ServVersao, a.ServData, a.ServMD5);
            a.ServSituacao = a.ServMD5.isEmpty() || a.ServMD5 != a.WebMD5 ? QStringLiteral("Desatualizado")
                                                                          : QStringLiteral("Atualizado");
            mostraProgresso(i + 1, int(fTb.size()));
        }
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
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
        const QVector<int> desatualizados = store(fWeb).VerificaVideos();
        const TDBResult r = fLocal.exec(QStringLiteral("SELECT av.* FROM atualizador.arquivo_video av ORDER BY av.id"));
        gridVideos->setRowCount(int(r.rows.size()));
        for (int i = 0; i < r.rows.size(); ++i)
        {
            gridVideos->setItem(i, 0, new QTableWidgetItem(r.value(i, QStringLiteral("arq_video_titulo")).toString()));
            gridVideos->setItem(i, 1, new QTableWidgetItem(r.value(i, QStringLiteral("arq_video_tela")).toString()));
            gridVideos->setItem(i, 2, new QTableWidgetItem(r.value(i, QStringLiteral("arq_video_tags")).toString()));
            const bool pendente = desatualizados.contains(r.value(i, QStringLiteral("id")).toInt());
            auto *bt = new QPushButton(pendente ? QStringLiteral("Atualizar Video") : QStringLiteral("Atualizado"));
            bt->setEnabled(pendente);
            const int idArquivo = r.value(i, QStringLiteral("id_arquivo")).toInt();
            connect(bt, &QPushButton::clicked, this, [this, idArquivo] { RecebeVideo(idArquivo); });
            gridVideos->setCellWidget(i, 3, bt);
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
    setEnabled(false);
    try
    {
        TAguarde aguarde(this, QStringLiteral("Aguarde! Verificando Arquivos Pendentes..."));
        conectaWeb();
        store(fWeb).RecebeArquivoComAssinatura(fTb[linha].WebIdArquivo,
                                               [this](int p, int m) { mostraProgresso(p, m); });
        setEnabled(true);
        escondeProgresso();
        cxButton1Click();
        Mensagens(QStringLiteral("Atualizado!"), false);
        return;
    }
    catch (const ERelatorioAusente &e)
    {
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

void TdfmAtualizador::RecebeVideo(int idArquivo)
{
    setEnabled(false);
    try
    {
        store(fWeb).RecebeArquivo(idArquivo, TAtualizadorStore::tpVideo,
                                  [this](int p, int m) { mostraProgresso(p, m); });
        Mensagens(QStringLiteral("Atualizado!"), false);
    }
    catch (const std::exception &e)
    {
        Mensagens(MensagemFalhaRecebimento(e), true);
    }
    setEnabled(true);
    escondeProgresso();
    cxButton4Click();
}

void TdfmAtualizador::EnviarArquivo(int linha)
{
    if (linha < 0 || linha >= fTb.size())
        return;
    const TArquivoAtualizador &a = fTb[linha];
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
        if (programa && !QFileInfo::exists(assinatura))
            throw EAtualizador(QStringLiteral("Não encontrou o arquivo ") + assinatura +
                               QStringLiteral(".\rEnvio interrompido!!!"));
        auto web = ConexaoSuporte();
        TAtualizadorStore s(fLocal, *web, fConfig.web);
        if (programa)
            s.EnviarArquivo(assinatura, kTamanhoFracao, QStringLiteral("0.0.0.0"),
                            TAtualizadorStore::RetornaMD5(fDesenv, assinatura));
        s.EnviarArquivo(caminho, kTamanhoFracao, programa ? edVersao->text() : QStringLiteral("0.0.0.0"),
                        TAtualizadorStore::RetornaMD5(fDesenv, caminho),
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

void TdfmAtualizador::EnviarRelatorios()
{
    try
    {
        const QString pasta = ReportsFolder(QDir::currentPath().toLower());
        const TDBResult r = fDesenv.exec(QStringLiteral("SELECT relatorio.id FROM relatorio JOIN permissao ON "
                                                        "permissao.id = relatorio.id_permissao ORDER BY relatorio.id"));
        QVector<QPair<int, QByteArray>> modelos;
        for (const auto &row : r.rows)
        {
            const QString arquivo = QDir(pasta).filePath(QString::number(row[0].toInt()) + QStringLiteral(".fr3"));
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw EAtualizador(QStringLiteral("Não encontrou o arquivo ") + arquivo +
                                   QStringLiteral(".\rEnvio interrompido!!!"));
            modelos.append({row[0].toInt(), ScrambleTemplate(f.readAll())});
        }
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
        const TDBResult r = fLocal.exec(QStringLiteral("SELECT arq_arquivo FROM atualizador.arquivos WHERE id = :id"),
                                        {{QStringLiteral("id"), a.WebIdArquivo}});
        if (r.isEmpty() || r.rows[0][0].isNull())
        {
            Mensagens(QStringLiteral("Arquivo da base não encontrado!"), false);
            return;
        }
        const QString caminho = QDir(edPastaSuporte->text()).filePath(a.Arquivo + a.Extensao);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(r.rows[0][0].toByteArray()) < 0)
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
    try
    {
        const TDBResult r = fDesenv.exec(QStringLiteral("SELECT id, titulo, tela, teladfm, tags, status, md5(arquivo) "
                                                        "AS md5 FROM atualizador.videos ORDER BY id"));
        gridCadastroVideos->setRowCount(int(r.rows.size()));
        for (int i = 0; i < r.rows.size(); ++i)
        {
            for (int c = 0; c < 7; ++c)
                gridCadastroVideos->setItem(i, c, new QTableWidgetItem(r.rows[i][c].toString()));
            const int id = r.rows[i][0].toInt();
            auto *descricao = new QPushButton(QStringLiteral("Enviar Descrição"));
            connect(descricao, &QPushButton::clicked, this, [this, id] { EnviarVideo(id, true); });
            gridCadastroVideos->setCellWidget(i, 7, descricao);
            auto *tudo = new QPushButton(QStringLiteral("Enviar Tudo"));
            connect(tudo, &QPushButton::clicked, this, [this, id] { EnviarVideo(id, false); });
            gridCadastroVideos->setCellWidget(i, 8, tudo);
        }
    }
    catch (const std::exception &e)
    {
        Mensagens(TextoErro(e), true);
    }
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
    AbreCadastroVideos();
}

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
    for (const QString &sql : {QStringLiteral("DROP SCHEMA atualizador CASCADE"),
                               QStringLiteral("DROP FUNCTION public.fn_arquivo_fracao_bi()")})
    {
        try
        {
            TDBTransaction tx(fLocal);
            fLocal.execScript(sql);
            tx.commit();
        }
        catch (const EDatabaseError &)
        {
            // Already gone: the store is made again at the next start.
        }
    }
    Mensagens(QStringLiteral("Schema dropado"), false);
}
