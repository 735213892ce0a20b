// unBancoDados: the database maintenance window.
#include "core/schema/unBancoDados.h"

#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/unDM.h"
#include "core/unPrincipal.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TdfmBancoDados> dfmBancoDados;

namespace
{
const QString kSecao = QStringLiteral("BancoDados");

QString leIni(const QString &chave, const QString &padrao)
{
    TParametro p;
    return p.getArquivoIni()->readString(kSecao, chave, padrao);
}
} // namespace

QString MonitorUsuario()
{
    return leIni(QStringLiteral("MonitorUsuario"), QStringLiteral("monitorkivo"));
}

QString MonitorSenha()
{
    return leIni(QStringLiteral("MonitorSenha"), QStringLiteral("gulpadrenvoxhiqwaby"));
}

// Two installations on one server keep their users apart with two names.
QString GrupoUsuarios()
{
    return leIni(QStringLiteral("GrupoUsuarios"), QStringLiteral("kivo_usuarios"));
}

void RegistraManutencaoBancoDados()
{
    TEtapasInicio &e = EtapasInicio();
    e.abreManutencaoPrimeiraInstalacao = [] { TdfmBancoDados::AbrePrimeiraInstalacao(dfmPrincipal.data()); };
    e.manutencaoAberta = [] { return !dfmBancoDados.isNull(); };
    // The menu's "&Banco Dados" opens the same window as a child window of the main frame.
    RegistraJanela(QStringLiteral("TdfmBancoDados"), [](QWidget *parent) -> QWidget * {
        // The first installation's window is a window of its own: brought back, not moved into the frame.
        if (!dfmBancoDados.isNull())
        {
            dfmBancoDados->raise();
            dfmBancoDados->activateWindow();
            return nullptr;
        }
        dfmBancoDados = new TdfmBancoDados(parent);
        return dfmBancoDados.data();
    });
}

std::function<void()> &TdfmBancoDados::EncerraPrimeiraInstalacao()
{
    static std::function<void()> encerra = [] { QCoreApplication::exit(0); };
    return encerra;
}

std::function<void()> &TdfmBancoDados::RodaPermissaoCatalogo()
{
    static std::function<void()> hook;
    return hook;
}

void TdfmBancoDados::AbrePrimeiraInstalacao(QWidget *parent)
{
    if (dfmBancoDados.isNull())
    {
        dfmBancoDados = new TdfmBancoDados(parent);
        // A window of its own over the frame, not a piece of the frame's client area.
        dfmBancoDados->setWindowFlag(Qt::Window);
    }
    dfmBancoDados->setTag(10);
    dfmBancoDados->show();
}

TdfmBancoDados::TdfmBancoDados(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Manutenção do Banco de Dados"));
    fPaginas = new QTabWidget(this);
    auto *pagina = new QWidget;
    mmRetorno = new QPlainTextEdit;
    mmRetorno->setReadOnly(true);
    mmRetorno->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmRetorno->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmRetorno->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btEstrutura = new QPushButton(QStringLiteral("Estrutura (Tabelas e Campos)"));
    btInsereDadosLinha = new QPushButton(QStringLiteral("Inserção de Dados"));
    btInsereDadosScript = new QPushButton(QStringLiteral("Recarga dos Dados de Referência"));
    btEstrutura->setProperty("Tag", int(TSchemaInstaller::jbEstrutura));
    btInsereDadosLinha->setProperty("Tag", int(TSchemaInstaller::jbInsereDados));
    btInsereDadosScript->setProperty("Tag", int(TSchemaInstaller::jbRecarga));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btEstrutura, btInsereDadosLinha, btInsereDadosScript})
    {
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, &TdfmBancoDados::btEstruturaClick);
    }
    auto *v = new QVBoxLayout(pagina);
    v->addWidget(mmRetorno);
    v->addLayout(botoes);
    fPaginas->addTab(pagina, QStringLiteral("Atualização"));
    lblOrientacao = new QLabel;
    lblOrientacao->setObjectName(QStringLiteral("lblOrientacao"));
    lblOrientacao->setStyleSheet(QStringLiteral("color: darkblue; font-weight: bold;"));
    lblOrientacao->hide();
    auto *l = new QVBoxLayout(this);
    l->addWidget(lblOrientacao);
    l->addWidget(fPaginas);
    setMinimumSize(640, 400);
    resize(sizeHint());

    // FormCreate: the main connection stays closed while the installer works.
    if (!DM.isNull() && DM->unConn->connected())
        DM->unConn->disconnect();
    configuraConexao();
}

TdfmBancoDados::~TdfmBancoDados()
{
    FormDestroy();
}

// The window's own connection closed and the program's main one opened again when it is not.
void TdfmBancoDados::FormDestroy()
{
    fInstalador.reset();
    if (fConDB)
        fConDB->disconnect();
    if (!DM.isNull() && !DM->unConn->connected())
    {
        try
        {
            DM->unConn->connect();
        }
        catch (const EDatabaseError &e)
        {
            Mensagem(TextoErroBanco(e), MsgError);
        }
    }
}

void TdfmBancoDados::closeEvent(QCloseEvent *event)
{
    FormClose(event);
}

void TdfmBancoDados::FormClose(QCloseEvent *event)
{
    event->accept();
    // Without the structure nobody can log in: the empty frame behind this window has nothing to offer.
    if (fTag == 10 && EncerraPrimeiraInstalacao())
        EncerraPrimeiraInstalacao()();
}

void TdfmBancoDados::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    {
        FechaJanela(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TdfmBancoDados::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!isWindow())
        return;
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    resize(qMin(width(), area.width()), qMin(height(), area.height()));
    move(area.center() - rect().center());
}

void TdfmBancoDados::setTag(int tag)
{
    fTag = tag;
    if (fInstalador)
        fInstalador->setFirstInstallation(tag == 10);
    if (tag == 10)
    {
        btInsereDadosLinha->setEnabled(false);
        btInsereDadosScript->setEnabled(false);
        lblOrientacao->setText(QStringLiteral("Banco de dados novo: pressione \"%1\" para criar as tabelas e carregar "
                                              "os dados iniciais.")
                                   .arg(btEstrutura->text()));
        lblOrientacao->show();
    }
}

void TdfmBancoDados::configuraConexao()
{
    TParametro p;
    fConDB = std::make_unique<TDBConnection>(QStringLiteral("unConDB"));
    fConDB->setServer(p.CON_HOSTNAME());
    fConDB->setDatabase(p.CON_BANCO());
    fConDB->setUsername(p.CON_USUARIO());
    fConDB->setPassword(p.CON_SENHA());
    fConDB->setPort(p.CON_PORTA());
    fConDB->setAutoCommit(false);
    fConDB->setClientEncoding(QStringLiteral("LATIN1"));
    fConDB->setApplicationName(QStringLiteral("KIVOZunt"));
    try
    {
        fConDB->connect();
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(TextoErroBanco(e), MsgError);
    }
    fInstalador = std::make_unique<TSchemaInstaller>(fConDB.get());
    fInstalador->setMonitorRole(MonitorUsuario(), MonitorSenha());
    fInstalador->setGrupoUsuarios(GrupoUsuarios());
    fInstalador->setDataFolder(PastaDadosReferencia());
    fInstalador->onMensagem = [](const QString &m) {
        if (m == QStringLiteral("Número inválido"))
            QMessageBox::critical(nullptr, QStringLiteral("INFORMAÇÃO DA BASE DE DADOS"), m);
        else
            Mensagem(m, MsgError);
    };
    fInstalador->onPedeNumeroBase = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Entre com um numero de 1 a 99"),
                                                QStringLiteral("INFORMAÇÃO DA BASE DE DADOS"), QLineEdit::Normal,
                                                QStringLiteral("1"), &ok);
        if (!ok)
            return std::nullopt;
        return t;
    };
    fInstalador->RodaPermissao = [] {
        if (RodaPermissaoCatalogo())
            RodaPermissaoCatalogo()();
    };
    connect(fInstalador.get(), &TSchemaInstaller::logged, mmRetorno, &QPlainTextEdit::appendPlainText);
    connect(fInstalador.get(), &TSchemaInstaller::statementRun, this, [](const QString &s) {
        if (QGuiApplication::clipboard())
            QGuiApplication::clipboard()->setText(s);
    });
}

void TdfmBancoDados::btEstruturaClick()
{
    auto *b = qobject_cast<QPushButton *>(sender());
    executa(b ? b->property("Tag").toInt() : int(TSchemaInstaller::jbEstrutura));
}

void TdfmBancoDados::executa(int job)
{
    if (!fConDB->connected())
    {
        try
        {
            fConDB->connect();
        }
        catch (const EDatabaseError &e)
        {
            Mensagem(TextoErroBanco(e), MsgError);
            return;
        }
    }
    if (!DM.isNull())
        DM->unConnAux->setAutoCommit(true);
    QString caption;
    for (QPushButton *b : {btEstrutura, btInsereDadosLinha, btInsereDadosScript})
        if (b->property("Tag").toInt() == job)
            caption = b->text();
    QProgressDialog dlg(QStringLiteral("Atualizando ") + caption, QString(), 0, 100, this);
    dlg.setWindowTitle(QStringLiteral("Atualizando ") + caption);
    dlg.setWindowModality(Qt::WindowModal);
    dlg.setMinimumDuration(0);
    auto c =
        connect(fInstalador.get(), &TSchemaInstaller::progress, &dlg, [&dlg](int pos, int max, const QString &text) {
            if (max > 0)
                dlg.setMaximum(max);
            dlg.setValue(qMin(pos, dlg.maximum()));
            if (!text.isEmpty())
                dlg.setLabelText(text);
        });
    dlg.show();
    fInstalador->setFirstInstallation(fTag == 10);
    fInstalador->btEstruturaClick(job);
    disconnect(c);
    dlg.hide();
    if (fTag == 10)
        concluiPrimeiraInstalacao();
}

void TdfmBancoDados::concluiPrimeiraInstalacao()
{
    // The login needs the permission tables the structure run creates; without them the window stays for another
    // run.
    if (!fInstalador->ExisteTabelaFB(QStringLiteral("permissao")) ||
        !fInstalador->ExisteTabelaFB(QStringLiteral("usuario_permissao")))
    {
        lblOrientacao->setText(QStringLiteral("A estrutura não foi concluída: veja as mensagens acima e pressione "
                                              "\"%1\" novamente.")
                                   .arg(btEstrutura->text()));
        return;
    }
    const QString fim = QStringLiteral("Estrutura do banco de dados criada. O programa será encerrado: inicie-o "
                                       "novamente para entrar no sistema com o usuário admin.");
    lblOrientacao->setText(fim);
    Mensagem(fim, MsgInformation);
    if (EncerraPrimeiraInstalacao())
        EncerraPrimeiraInstalacao()();
}
