// unMonitorKivo: the window of KivoMonitor.
#include "monitor/unMonitorKivo.h"
#include "core/catalogues/uParametros.h"

#include "core/catalogues/uConstantes.h"
#include "core/data/DBConnection.h"
#include "core/schema/unBancoDados.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/common/pcnConversao.h"
#include "issuing/unDmNFE.h"
#include "monitor/uDadosMonitor.h"
#include "monitor/uDisponibilidade.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

QPointer<TdfmMonitorKivo> dfmMonitorKivo;

QString MonitorUserName()
{
    const QString v =
        TParametro().lerChave(QStringLiteral("Connection"), QStringLiteral("Monitor User Name")).trimmed();
    return v.isEmpty() ? MonitorUsuario() : v;
}

QString MonitorPassword()
{
    const QString guardada = TParametro().lerChave(QStringLiteral("Connection"), QStringLiteral("Monitor Password"));
    // kept scrambled like the section's "Password"
    return guardada.isEmpty() ? MonitorSenha() : EnDeCrypt(UnescapeIniValue(guardada));
}

bool ConectaComoMonitor(TDBConnection &principal, TDBConnection &auxiliar, QString *motivo)
{
    principal.disconnect();
    principal.setUsername(MonitorUserName());
    principal.setPassword(MonitorPassword());
    try
    {
        principal.connect();
    }
    catch (const EDatabaseError &e)
    {
        if (motivo)
            *motivo =
                QStringLiteral("Sem conexão com o banco de dados %1 em %2 como %3: %4")
                    .arg(principal.database(), QStringLiteral("%1:%2").arg(principal.server()).arg(principal.port()),
                         principal.username(), e.message());
        return false;
    }
    auxiliar.disconnect();
    auxiliar.assignConnectionValues(principal);
    return true;
}

namespace
{
// Columns of the queue grid: the query's column and its caption.
const struct
{
    const char *coluna;
    const char *titulo;
} kColunasFila[] = {
    {"emp_nome", "Nome Empresa (Emitente)"},
    {"tpamb", "Ambiente"},
    {"nnf", "Número"},
    {"serie", "Série"},
    {"natop", "Natureza Operação"},
    {"pes_nome", "Nome Pessoa (Cliente)"},
    {"vnf", "Valor"},
    {"nfe_aut_env_cstat", "Aut E"},
    {"nfe_aut_proc_cstat", "Aut R"},
    {"nfe_can_proc_cstat", "Can"},
    {"nfe_car_proc_cstat", "Cce"},
    {"nfe_inu_proc_cstat", "Inu"},
    {"encerramento", "Encerra"},
};

QString texto(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QString();
}

QLabel *valor(QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setWordWrap(true);
    return l;
}

// The greyish panel of a service as it is before a check.
const QString kPainelInicial =
    QStringLiteral("QPushButton { background: rgb(206, 202, 193); color: black; font-weight: bold; border: none; }");
} // namespace

TdfmMonitorKivo::TdfmMonitorKivo(TEnviosMonitor &envios, QWidget *parent)
    : QWidget(parent), fEnvios(envios), fPassagem(envios)
{
    setObjectName(QStringLiteral("dfmMonitorKivo"));
    setWindowTitle(QStringLiteral("..::| KIVO - Monitor |::.."));
    resize(749, 491);
    dfmMonitorKivo = this;
    auto *raiz = new QVBoxLayout(this);
    btIniciar = new QPushButton(QStringLiteral("Iniciar Monitoramento"), this);
    raiz->addWidget(btIniciar, 0, Qt::AlignLeft);
    pgControl = new QTabWidget(this);
    abaFila = new QWidget(pgControl);
    abaConfiguracao = new QWidget(pgControl);
    abaDisponibilidade = new QWidget(pgControl);
    montaFila(abaFila);
    montaDesenvolvimento(abaConfiguracao);
    montaDisponibilidade(abaDisponibilidade);
    pgControl->addTab(abaFila, QStringLiteral("Monitor"));
    pgControl->addTab(abaConfiguracao, QStringLiteral("Testes Desenvolvimento"));
    pgControl->addTab(abaDisponibilidade, QStringLiteral("Disponibilidade"));
    raiz->addWidget(pgControl, 1);

    auto *rodape = new QWidget(this);
    rodape->setStyleSheet(QStringLiteral("background: black;"));
    auto *lr = new QVBoxLayout(rodape);
    auto *titulo = new QLabel(QStringLiteral("Situação do monitoramento"), rodape);
    titulo->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; background: silver;"));
    lblStatus = new QLabel(QStringLiteral("Parado"), rodape);
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    lblAviso = new QLabel(rodape);
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setWordWrap(true);
    lblAviso->setStyleSheet(QStringLiteral("color: rgb(255, 120, 120);"));
    lr->addWidget(titulo);
    lr->addWidget(lblStatus);
    lr->addWidget(lblAviso);
    raiz->addWidget(rodape);

    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &TdfmMonitorKivo::Timer1Timer);
    Timer1.start();
    TimerMonitor.setInterval(1000);
    connect(&TimerMonitor, &QTimer::timeout, this, &TdfmMonitorKivo::TimerMonitorTimer);
    connect(btIniciar, &QPushButton::clicked, this, &TdfmMonitorKivo::btIniciarClick);

    fPassagem.onLog = [this](const QString &l) { log(l); };
    fPassagem.onProcessa = [] { QCoreApplication::processEvents(); };
    fPassagem.onFila = [this](const QVector<TTarefaFila> &f) { mostraFila(f); };
    fPassagem.onStatus = [this](const TStatusSefaz &s) { MostraStatus(s); };
    buscaPagina = [](const QString &url) {
        TDFeSSL ssl;
        return QByteArray::fromStdString(ssl.HTTPGet(url.toStdString()));
    };
    abreNavegador = [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); };
    FormCreate();
}

TdfmMonitorKivo::~TdfmMonitorKivo() = default;

void TdfmMonitorKivo::montaFila(QWidget *aba)
{
    auto *v = new QVBoxLayout(aba);
    grdDados = new QTableWidget(0, int(std::size(kColunasFila)), aba);
    grdDados->setObjectName(QStringLiteral("grdDados"));
    QStringList titulos;
    for (const auto &c : kColunasFila)
        titulos << QString::fromUtf8(c.titulo);
    grdDados->setHorizontalHeaderLabels(titulos);
    grdDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDados->setAlternatingRowColors(true);
    grdDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDados->verticalHeader()->hide();
    grdDados->setFixedHeight(112);
    v->addWidget(grdDados);
    auto *h = new QHBoxLayout;
    auto *status = new QGroupBox(QStringLiteral("Status Sefaz"), aba);
    auto *f = new QFormLayout(status);
    edtAmbiente = valor(status);
    edtVersao = valor(status);
    edtStatus = valor(status);
    edtStatus->setMinimumHeight(3 * edtStatus->fontMetrics().height());
    edtStatus->setAutoFillBackground(true);
    edtUF = valor(status);
    edtDH = valor(status);
    edtTempo = valor(status);
    edtObs = valor(status);
    f->addRow(QStringLiteral("Ambiente"), edtAmbiente);
    f->addRow(QStringLiteral("Versão"), edtVersao);
    // The status and its reason take the panel's whole width, under their caption.
    f->addRow(new QLabel(QStringLiteral("Status Serviço"), status));
    f->addRow(edtStatus);
    f->addRow(QStringLiteral("UF"), edtUF);
    f->addRow(QStringLiteral("Data e Hora da Consulta"), edtDH);
    f->addRow(QStringLiteral("Tempo Médio"), edtTempo);
    f->addRow(QStringLiteral("Observação"), edtObs);
    status->setFixedWidth(260);
    h->addWidget(status);
    auto *log = new QVBoxLayout;
    log->addWidget(new QLabel(QStringLiteral("Log de Comunicação"), aba));
    mmLogGeral = new QPlainTextEdit(aba);
    mmLogGeral->setReadOnly(true);
    mmLogGeral->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->addWidget(mmLogGeral);
    h->addLayout(log, 1);
    v->addLayout(h, 1);
}

void TdfmMonitorKivo::montaDesenvolvimento(QWidget *aba)
{
    auto *v = new QVBoxLayout(aba);
    auto *paginas = new QTabWidget(aba);
    paginas->addTab(montaTestesNfe(paginas), QStringLiteral("Testes NFE"));
    mmLog = new QPlainTextEdit(paginas);
    mmLog->setReadOnly(true);
    paginas->addTab(mmLog, QStringLiteral("Log "));
    montaConsulta(paginas);
    montaMDFe(paginas);
    montaManifestacao(paginas);
    v->addWidget(paginas);
}

// The test documents' grid and the buttons that drive the issuing module on its current row.
QWidget *TdfmMonitorKivo::montaTestesNfe(QTabWidget *paginas)
{
    auto *testes = new QWidget(paginas);
    auto *lt = new QVBoxLayout(testes);
    grdNfeT = new QTableWidget(testes);
    grdNfeT->setObjectName(QStringLiteral("grdNfeT"));
    grdNfeT->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNfeT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lt->addWidget(grdNfeT, 1);
    auto *botoes = new QHBoxLayout;
    btPrepararNFeTeste = new QPushButton(QStringLiteral("Preparar NFE Teste"), testes);
    btReabreTabelas = new QPushButton(QStringLiteral("ReAbre Tabelas"), testes);
    connect(btPrepararNFeTeste, &QPushButton::clicked, this, &TdfmMonitorKivo::btPrepararNFeTesteClick);
    connect(btReabreTabelas, &QPushButton::clicked, this, &TdfmMonitorKivo::ReabreTabelas);
    botoes->addWidget(btPrepararNFeTeste);
    botoes->addWidget(btReabreTabelas);
    botoes->addStretch();
    lt->addLayout(botoes);
    montaAcoesNfe(testes, lt);
    montaOutrosTestes(testes, lt);
    return testes;
}

// The routines' own lines: the short ones to the log, the details to the development log.
void TdfmMonitorKivo::registraLinhas(const QStringList &l, const QStringList &d)
{
    for (const QString &x : l)
        log(x);
    for (const QString &x : d)
        mmLog->appendPlainText(x);
}

void TdfmMonitorKivo::montaAcoesNfe(QWidget *testes, QVBoxLayout *lt)
{
    // Each a thin call into the issuing module on the test grid's current row; the logs take the routines' lines.
    auto *nfe = new QGridLayout;
    const std::pair<const char *, std::function<void(TDmNfe &, int)>> acoes[] = {
        {"Gerar Autorização", [](TDmNfe &m, int id) { m.GerarAutorizacao(id, false); }},
        {"Envia Autorização",
         [this](TDmNfe &m, int id) {
             QStringList l, d;
             m.EnviarAutorizacao(m.ZOVaNFe1(), id, l, d);
             registraLinhas(l, d);
         }},
        {"Consulta Autorização",
         [this](TDmNfe &m, int id) {
             QStringList l, d;
             m.ConsultarAutorizacao(m.ZOVaNFe1(), id, l, d);
             registraLinhas(l, d);
         }},
        {"Gerar Cancelamento",
         [](TDmNfe &m, int id) { m.GerarCancelamento(id, QStringLiteral("teste de cancelamento")); }},
        {"Enviar Cancelamento", {}},
        {"Gerar Carta Correção",
         [](TDmNfe &m, int id) { m.GerarCartaCorrecao(id, QStringLiteral("Teste de carta de corracao")); }},
        {"Enviar Carta Correcao",
         [this](TDmNfe &m, int id) {
             QStringList l;
             m.EnviarCartaCorrecao(m.ZOVaNFe1(), id, l);
             registraLinhas(l, {});
         }},
        {"Gerar Inutilizacao", [](TDmNfe &m, int id) { m.GerarInutilizacao(id, 0, 0); }},
        {"Enviar Inutilizacao",
         [this](TDmNfe &m, int id) {
             QStringList l;
             m.EnviarInutilizacao(m.ZOVaNFe1(), id, l);
             registraLinhas(l, {});
         }},
    };
    for (const auto &[legenda, acao] : acoes)
    {
        auto *b = new QPushButton(QString::fromUtf8(legenda), testes);
        nfe->addWidget(b, int(botoesNFe.size()) / 5, int(botoesNFe.size()) % 5);
        botoesNFe << b;
        if (!acao)
            continue; // "Enviar Cancelamento" does nothing
        connect(b, &QPushButton::clicked, this, [this, acao = acao] {
            if (!DmNfe)
                return;
            try
            {
                acao(*DmNfe, idNfeTeste());
            }
            catch (const std::exception &e)
            {
                log(LinhaDeExcecao(TextoErro(e)));
            }
            ReabreTabelas();
        });
    }
    lt->addLayout(nfe);
}

// Print, status query, e-mail and the direct sending of the queue's XML.
void TdfmMonitorKivo::montaOutrosTestes(QWidget *testes, QVBoxLayout *lt)
{
    auto *outros = new QHBoxLayout;
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), testes);
    btConsultaStatus = new QPushButton(QStringLiteral("Consulta Status"), testes);
    btEnviarEmail = new QPushButton(QStringLiteral("Enviar E-mail"), testes);
    btEnviarAutorizacaoXml = new QPushButton(QStringLiteral("Enviar Autorizacao (XML)"), testes);
    connect(btEnviarAutorizacaoXml, &QPushButton::clicked, this, [this] {
        if (!DmNfe || idFila() <= 0)
            return;
        QStringList l, d;
        DmNfe->EnviarAutorizacaoDireta(DmNfe->ZOVaNFe1(), idFila(), l, d);
        registraLinhas(l, d);
        ReabreTabelas();
    });
    for (QPushButton *b : {btImprimir, btConsultaStatus, btEnviarEmail, btEnviarAutorizacaoXml})
        outros->addWidget(b);
    outros->addStretch();
    lt->addLayout(outros);
    connect(btConsultaStatus, &QPushButton::clicked, this, &TdfmMonitorKivo::btConsultaStatusClick);
    connect(btImprimir, &QPushButton::clicked, this, [this] {
        if (DmNfe && idNfeTeste() > 0)
            DmNfe->ImprimirDanfeFastCupom(idNfeTeste(), 1);
    });
    connect(btEnviarEmail, &QPushButton::clicked, this, [this] {
        const QString para = TParametro().lerChave(QStringLiteral("Desenvolvimento"), QStringLiteral("EmailTeste"));
        if (!DmNfe || idNfeTeste() <= 0 || para.trimmed().isEmpty())
            return;
        DmNfe->PreparaEmailNfe(idNfeTeste(), 1, false);
        log(DmNfe->EnviaEmailNfe(1, para.trimmed(), DmNfe->EmailAssunto, true) ? QStringLiteral(" E-mail enviado")
                                                                               : QStringLiteral(" Falha no envio do "
                                                                                                "e-mail"));
    });
}

void TdfmMonitorKivo::montaDisponibilidade(QWidget *aba)
{
    auto *v = new QVBoxLayout(aba);
    edtLink = new QLineEdit(aba);
    edtLink->setReadOnly(true);
    v->addWidget(edtLink);
    auto *h = new QHBoxLayout;
    auto *paineis = new QVBoxLayout;
    for (QPushButton **p : {&pnServico, &pnCadastro, &pnEvento, &pnProtocolo, &pnInutilizacao})
    {
        const int servico = sdStatus + int(paineis->count());
        *p = new QPushButton(LegendaServico(servico), aba);
        (*p)->setToolTip(LegendaServico(servico));
        (*p)->setStyleSheet(kPainelInicial);
        (*p)->setMinimumHeight(30);
        paineis->addWidget(*p);
    }
    connect(pnServico, &QPushButton::clicked, this, &TdfmMonitorKivo::pnServicoClick);
    connect(pnCadastro, &QPushButton::clicked, this, &TdfmMonitorKivo::pnCadastroClick);
    connect(pnEvento, &QPushButton::clicked, this, &TdfmMonitorKivo::pnEventoClick);
    connect(pnProtocolo, &QPushButton::clicked, this, &TdfmMonitorKivo::pnProtocoloClick);
    connect(pnInutilizacao, &QPushButton::clicked, this, &TdfmMonitorKivo::pnInutilizacaoClick);
    // Each group's hint carries the short form of its choice, which the panels' captions take.
    rgTpAmb = new QGroupBox(QStringLiteral("Tipo Ambiente"), aba);
    auto *la = new QHBoxLayout(rgTpAmb);
    rbProducao = new QRadioButton(QStringLiteral("Produção"), rgTpAmb);
    rbHomologacao = new QRadioButton(QStringLiteral("Homologação"), rgTpAmb);
    rbProducao->setToolTip(QStringLiteral("P"));
    rbHomologacao->setToolTip(QStringLiteral("H"));
    // The pages are looked at in production first, whatever the environment the company issues in.
    rbProducao->setChecked(true);
    la->addWidget(rbProducao);
    la->addWidget(rbHomologacao);
    rgTpMod = new QGroupBox(QStringLiteral("Tipo Modelo"), aba);
    auto *lm = new QHBoxLayout(rgTpMod);
    rbNFe = new QRadioButton(QStringLiteral("NFe"), rgTpMod);
    rbNFCe = new QRadioButton(QStringLiteral("NFCe"), rgTpMod);
    rbNFe->setToolTip(QStringLiteral("NFe"));
    rbNFCe->setToolTip(QStringLiteral("NFCe"));
    rbNFe->setChecked(true);
    lm->addWidget(rbNFe);
    lm->addWidget(rbNFCe);
    rgTpAmbClick();
    rgTpModClick();
    for (QRadioButton *r : {rbProducao, rbHomologacao})
        connect(r, &QRadioButton::toggled, this, &TdfmMonitorKivo::rgTpAmbClick);
    for (QRadioButton *r : {rbNFe, rbNFCe})
        connect(r, &QRadioButton::toggled, this, &TdfmMonitorKivo::rgTpModClick);
    paineis->addWidget(rgTpAmb);
    paineis->addWidget(rgTpMod);
    btConsultarTodos = new QPushButton(QStringLiteral("Consultar todos abaixo"), aba);
    JvBitBtn1 = new QPushButton(QStringLiteral("Disponibilidade SEFAZ (web)"), aba);
    connect(btConsultarTodos, &QPushButton::clicked, this, &TdfmMonitorKivo::btConsultarTodosClick);
    connect(JvBitBtn1, &QPushButton::clicked, this, &TdfmMonitorKivo::JvBitBtn1Click);
    paineis->addWidget(btConsultarTodos);
    paineis->addWidget(JvBitBtn1);
    paineis->addStretch();
    h->addLayout(paineis);
    auto *pagina = new QPlainTextEdit(aba);
    pagina->setObjectName(QStringLiteral("WebBrowser1"));
    pagina->setReadOnly(true);
    h->addWidget(pagina, 1);
    v->addLayout(h, 1);
    pbProgresso = new QProgressBar(aba);
    pbProgresso->setRange(0, 100);
    pbProgresso->hide();
    v->addWidget(pbProgresso);
}

void TdfmMonitorKivo::FormCreate()
{
    QApplication::setApplicationDisplayName(QStringLiteral("KIVO MONITOR"));
    pgControl->setTabVisible(pgControl->indexOf(abaConfiguracao), SuporteKivo);
    if (!DM || !DM->unConn || !DM->unConnAux)
        return;
    DM->avisaDesconexao = false;
    // A failed connection leaves the grid empty and says why: the first pass tries the same account again.
    QString motivo;
    if (!ConectaComoMonitor(*DM->unConn, *DM->unConnAux, &motivo))
    {
        lblAviso->setText(motivo);
        return;
    }
    try
    {
        mostraFila(LeFila(*DM->unConn));
    }
    catch (const EDatabaseError &e)
    {
        lblAviso->setText(e.message());
    }
}

void TdfmMonitorKivo::FormShow()
{
    setWindowTitle(QStringLiteral("..::| KIVO - Monitor - ") + GetBuildInfo() + QStringLiteral(" |::.."));
}

void TdfmMonitorKivo::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    FormShow();
}

void TdfmMonitorKivo::log(const QString &linha)
{
    mmLogGeral->appendPlainText(linha);
    mmLogGeral->verticalScrollBar()->setValue(mmLogGeral->verticalScrollBar()->maximum());
}

void TdfmMonitorKivo::GerarLog(const QString &linha)
{
    log(linha);
    QCoreApplication::processEvents();
}

void TdfmMonitorKivo::MostraStatusMotor(const QString &textoStatus)
{
    lblStatus->setText(textoStatus.isEmpty() ? QStringLiteral("Parado") : textoStatus);
    QCoreApplication::processEvents();
}

void TdfmMonitorKivo::mostraFila(const QVector<TTarefaFila> &fila)
{
    grdDados->setRowCount(int(fila.size()));
    for (int i = 0; i < fila.size(); ++i)
    {
        const TTarefaFila &t = fila[i];
        const QString celulas[] = {t.empNome,
                                   t.tpamb,
                                   QString::number(t.nnf),
                                   QString::number(t.serie),
                                   t.natop,
                                   t.pesNome,
                                   QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.vnf, 'f', 2),
                                   texto(t.autEnvCstat),
                                   texto(t.autProcCstat),
                                   texto(t.canProcCstat),
                                   texto(t.carProcCstat),
                                   texto(t.inuProcCstat),
                                   texto(t.encerramento)};
        for (int c = 0; c < int(std::size(celulas)); ++c)
            grdDados->setItem(i, c, new QTableWidgetItem(celulas[c]));
        grdDados->item(i, 0)->setData(Qt::UserRole, t.id);
    }
    grdDados->resizeColumnsToContents();
}

void TdfmMonitorKivo::MostraStatus(const TStatusSefaz &s)
{
    edtAmbiente->setText(s.tpAmb == 2   ? QStringLiteral("Homologação")
                         : s.tpAmb == 1 ? QStringLiteral("Produção")
                                        : QString());
    edtVersao->setText(s.versao.isEmpty() ? s.verAplic : s.versao);
    // A query the service never answered shows its reason and blinks as a stopped service does.
    const bool semResposta = !s.respondeu && s.cStat <= 0;
    const QString status = semResposta ? QStringLiteral("Sem resposta do serviço: ") +
                                             (s.erro.isEmpty() ? QStringLiteral("motivo não informado") : s.erro)
                                       : QString::number(s.cStat) + QStringLiteral(" : ") + s.xMotivo;
    // An address in the reason may break after its slashes, so the narrow panel wraps it instead of cutting it.
    edtStatus->setText(QString(status).replace(QLatin1Char('/'), QStringLiteral("/\u200B")));
    edtStatus->setToolTip(status);
    fStatusCodigo = semResposta ? -1 : s.cStat;
    edtUF->setText(s.cUF > 0 ? QString::fromStdString(CUFtoUF(s.cUF)) : QString());
    edtDH->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    edtTempo->setText(QString::number(s.tMed));
    edtObs->setText(s.xObs);
}

void TdfmMonitorKivo::btIniciarClick()
{
    fContagem.alterna();
    btIniciar->setText(fContagem.legendaBotao());
    if (fContagem.rodando)
        TimerMonitor.start();
    else
    {
        TimerMonitor.stop();
        lblStatus->setText(fContagem.status);
    }
}

bool TdfmMonitorKivo::ExecutarFila()
{
    return fPassagem.ExecutarFila(*DM->unConn) == TPassagemFila::prExecutada;
}

void TdfmMonitorKivo::TimerMonitorTimer()
{
    const bool passagem = fContagem.contagem == 0;
    if (passagem)
        TimerMonitor.stop();
    fContagem.tick([this] {
        btIniciar->setEnabled(false);
        lblStatus->setText(fContagem.status);
        QCoreApplication::processEvents();
        try
        {
            if (ExecutarFila())
                lblAviso->clear();
            else
                lblAviso->setText(QStringLiteral("Outro monitor em execução neste banco de dados"));
        }
        catch (const std::exception &e)
        {
            // a failed pass is never silent: one log line, and the window shows it until a pass succeeds
            const QString msg = TextoErro(e);
            log(LinhaDeExcecao(msg));
            lblAviso->setText(msg);
            grdDados->setRowCount(0);
        }
    });
    btIniciar->setEnabled(fContagem.botaoHabilitado);
    if (!passagem)
        lblStatus->setText(fContagem.status);
    if (passagem && fContagem.rodando)
        TimerMonitor.start();
    QCoreApplication::processEvents();
}

void TdfmMonitorKivo::Timer1Timer()
{
    QPalette p = edtStatus->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    if (fStatusCodigo == 0 || fStatusCodigo == 107)
        p.setColor(QPalette::Window, Qt::white);
    else
    {
        fPiscaVermelho = !fPiscaVermelho;
        p.setColor(QPalette::Window, fPiscaVermelho ? QColor(255, 0, 0) : QColor(255, 198, 198));
        if (fPiscaVermelho)
            p.setColor(QPalette::WindowText, Qt::white);
    }
    edtStatus->setPalette(p);
}

// ---- availability page ---------------------------------------------------------------------------------------

QPushButton *TdfmMonitorKivo::painelServico(int servico) const
{
    switch (servico)
    {
    case sdStatus: return pnServico;
    case sdCadastro: return pnCadastro;
    case sdEvento: return pnEvento;
    case sdProtocolo: return pnProtocolo;
    case sdInutilizacao: return pnInutilizacao;
    default: return nullptr;
    }
}

bool TdfmMonitorKivo::layout310() const
{
    const int empresa = DM ? DM->getEmpresa() : 1;
    return ParametroTexto(rbNFCe->isChecked() ? PAR_FISCAL_NFCE_VERSAO_NFCE_EMP : PAR_FISCAL_NFE_VERSAO_NFE_EMP,
                          empresa)
               .trimmed() == QLatin1String("3.10");
}

QString TdfmMonitorKivo::ufEmpresa() const
{
    if (!DM || !DM->unConnAux)
        return QString();
    try
    {
        if (!DM->unConnAux->connected())
            DM->unConnAux->connect();
        return DadosMonitor::UfEmpresa(*DM->unConnAux, DM->getEmpresa());
    }
    catch (const EDatabaseError &)
    {
        return QString();
    }
}

void TdfmMonitorKivo::coloreServico(int servico, bool ok)
{
    QPushButton *p = painelServico(servico);
    if (!p)
        return;
    p->setText(p->toolTip() + QStringLiteral("-") + rgTpAmb->toolTip() + QStringLiteral("-") + rgTpMod->toolTip());
    p->setStyleSheet(ok ? QStringLiteral("QPushButton { background: lime; color: black; font-weight: bold; border: "
                                         "2px outset gray; }")
                        : QStringLiteral("QPushButton { background: red; color: white; font-weight: bold; border: "
                                         "2px inset gray; }"));
    p->setProperty("disponivel", ok);
    QCoreApplication::processEvents();
}

void TdfmMonitorKivo::Navega(int vTag)
{
    // The chain of "Consultar todos abaixo" runs as a loop here: each page is fetched before the next starts.
    for (int servico = vTag; servico != sdNenhum;)
    {
        fServicoCarregando = servico;
        const bool v310 = layout310();
        const QString url = EnderecoWsdl(servico, rbNFCe->isChecked(), rbProducao->isChecked(), v310, ufEmpresa());
        edtLink->setText(url);
        QByteArray pagina;
        if (!url.isEmpty())
        {
            pbProgresso->show();
            pbProgresso->setValue(1);
            QCoreApplication::processEvents();
            try
            {
                pagina = buscaPagina(url);
            }
            catch (const std::exception &e)
            {
                log(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + TextoErro(e));
            }
            pbProgresso->hide();
        }
        if (auto *web = findChild<QPlainTextEdit *>(QStringLiteral("WebBrowser1")))
            web->setPlainText(QString::fromUtf8(pagina));
        const bool disponivel = WsdlDeclaraElemento(pagina, servico, v310);
        if (!disponivel)
            log(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') +
                painelServico(servico)->toolTip() + QStringLiteral(": ") +
                (url.isEmpty()      ? QStringLiteral("nenhum endereço do serviço para esta UF, modelo e ambiente.")
                 : pagina.isEmpty() ? QStringLiteral("sem resposta do servidor %1.").arg(url)
                                    : QStringLiteral("a resposta do servidor não descreve o serviço: ") +
                                          QString::fromUtf8(pagina.left(300)).simplified()));
        coloreServico(servico, disponivel);
        if (!fConsultandoTodos)
            break;
        servico = ProximoServico(servico, rbNFCe->isChecked());
        if (servico == sdNenhum)
            fConsultandoTodos = false;
    }
    fServicoCarregando = 0;
}

void TdfmMonitorKivo::rgTpAmbClick()
{
    rgTpAmb->setToolTip(rbHomologacao->isChecked() ? QStringLiteral("H") : QStringLiteral("P"));
}

void TdfmMonitorKivo::rgTpModClick()
{
    rgTpMod->setToolTip(rbNFCe->isChecked() ? QStringLiteral("NFCe") : QStringLiteral("NFe"));
}

void TdfmMonitorKivo::pnServicoClick()
{
    Navega(sdStatus);
}

void TdfmMonitorKivo::pnCadastroClick()
{
    Navega(sdCadastro);
}

void TdfmMonitorKivo::pnEventoClick()
{
    Navega(sdEvento);
}

void TdfmMonitorKivo::pnProtocoloClick()
{
    Navega(sdProtocolo);
}

void TdfmMonitorKivo::pnInutilizacaoClick()
{
    Navega(sdInutilizacao);
}

void TdfmMonitorKivo::btConsultarTodosClick()
{
    for (int s = sdStatus; s <= sdInutilizacao; ++s)
    {
        QPushButton *p = painelServico(s);
        p->setText(p->toolTip());
        p->setStyleSheet(kPainelInicial);
        p->setProperty("disponivel", QVariant());
    }
    fConsultandoTodos = true;
    Navega(sdStatus);
}

void TdfmMonitorKivo::JvBitBtn1Click()
{
    const QString url =
        rbNFCe->isChecked() ? EnderecoMonitoramentoNFCe() : EnderecoDisponibilidadeNFe(rbProducao->isChecked());
    edtLink->setText(url);
    if (!url.isEmpty())
        abreNavegador(url);
}

// ---- developer page ------------------------------------------------------------------------------------------

void TdfmMonitorKivo::naConexao(const std::function<void(TDBConnection &)> &f)
{
    if (!DM || !DM->unConn)
        return;
    try
    {
        TDBConnection &c = *DM->unConn;
        if (!c.connected())
            c.connect();
        f(c);
    }
    catch (const std::exception &e)
    {
        log(LinhaDeExcecao(TextoErro(e)));
    }
}

void TdfmMonitorKivo::ReabreTabelas()
{
    naConexao([this](TDBConnection &c) {
        mostraFila(LeFila(c));
        PreencheGrade(grdNfeT, DadosMonitor::NotasDeTeste(c));
    });
}

int TdfmMonitorKivo::idFila() const
{
    const int linha = grdDados->currentRow();
    return linha >= 0 && grdDados->item(linha, 0) ? grdDados->item(linha, 0)->data(Qt::UserRole).toInt() : 0;
}

int TdfmMonitorKivo::idNfeTeste() const
{
    const int linha = grdNfeT->currentRow();
    return linha >= 0 && grdNfeT->item(linha, 0) ? grdNfeT->item(linha, 0)->text().toInt() : 0;
}

void TdfmMonitorKivo::btPrepararNFeTesteClick()
{
    const int id = idNfeTeste();
    if (id <= 0 || !DM || !DM->unConn)
        return;
    try
    {
        TDBConnection &c = *DM->unConn;
        if (!c.connected())
            c.connect();
        const DadosMonitor::TPreparoTeste preparo = DadosMonitor::PreparaNFeTeste(c, id);
        if (preparo == DadosMonitor::TPreparoTeste::Ausente)
            return;
        if (preparo == DadosMonitor::TPreparoTeste::Liquidada)
        {
            Mensagem(QStringLiteral("A NF-e %1 já foi autorizada, cancelada, inutilizada ou denegada e não pode ser "
                                    "preparada para teste.")
                         .arg(id),
                     MsgInformation);
            return;
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    ReabreTabelas();
}
