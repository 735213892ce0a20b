// unBackupManual: the manual backup of the database's schema public with pg_dump.
#include "admin/unBackupManual.h"
#include "core/catalogues/uConstantes.h"

#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/data/DBConnection.h"
#include "core/unDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

// A QPointer turns null by itself when the widget is destroyed, so a reader of this global must
// test it before use. The constructor sets it, which means a second window would take the place of
// the first here.
QPointer<TdfmBackupManual> dfmBackupManual;

namespace
{
// A field of a libpq password file: backslash and colon are escaped (PostgreSQL manual, "The Password File").
QString campoPgpass(QString v)
{
    // The backslash has to be doubled first: in the other order, the backslashes put before colons
    // would be doubled too. For example, a:b\c becomes a\:b\\c.
    return v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(':'), QStringLiteral("\\:"));
}
} // namespace

TdfmBackupManual::TdfmBackupManual(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmBackupManual"));
    setWindowTitle(QStringLiteral("..:: | Backup Manual de Segurança | ::.."));
    dfmBackupManual = this;

    auto *titulo = new QLabel(QStringLiteral("KIVO Backup"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);
    txtCaminho = new QLineEdit(this);
    txtCaminho->setPlaceholderText(QStringLiteral("Informa o caminho onde deseja salvar o arquivo"));
    txtCaminho->setToolTip(QStringLiteral("Informa o caminho onde deseja salvar o arquivo"));
    btnCaminho = new QToolButton(this);
    btnCaminho->setText(QStringLiteral("..."));
    chkBackup = new QCheckBox(QStringLiteral(".backup (Recomendado)"), this);
    chkBackup->setChecked(true);
    chkSql = new QCheckBox(QStringLiteral(".sql"), this);
    mmLog = new QPlainTextEdit(this);
    mmLog->setReadOnly(true);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);

    // The two boxes exclude each other. Switching one off emits toggled(false), which the other
    // handler ignores, so the pair does not loop. Both can still be off, and btnSalvarClick then
    // writes the .backup format.
    connect(chkBackup, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkSql->setChecked(false);
    });
    connect(chkSql, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkBackup->setChecked(false);
    });
    connect(btnCaminho, &QToolButton::clicked, this, &TdfmBackupManual::txtCaminhoButtonClick);
    // The lambda drops the returned path, which serves only callers that run the backup directly.
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);

    auto *caminho = new QHBoxLayout;
    caminho->addWidget(txtCaminho);
    caminho->addWidget(btnCaminho);
    auto *formatos = new QHBoxLayout;
    formatos->addWidget(chkBackup);
    formatos->addWidget(chkSql);
    formatos->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(titulo);
    raiz->addLayout(caminho);
    raiz->addLayout(formatos);
    raiz->addWidget(mmLog, 1);
    raiz->addLayout(botoes);
    setMinimumWidth(560);
    resize(600, 420);
}

TdfmBackupManual::~TdfmBackupManual() = default;

void TdfmBackupManual::txtCaminhoButtonClick()
{
    txtCaminho->setText(QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o caminho")));
}

void TdfmBackupManual::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again, so the flag keeps FormShow from
    // overwriting a folder the user has already chosen.
    if (fCarregado)
        return;
    fCarregado = true;
    FormShow();
}

void TdfmBackupManual::FormShow()
{
    QString pasta;
    try
    {
        pasta = fRetornaValor(QStringLiteral("parametro"), QStringLiteral("par_valor"),
                              QStringLiteral("id = %1").arg(PAR_CONFIGURACOES_BACKUP_ARMAZENAMENTO_LOCAL_DE_ARQUIVO_1));
    }
    catch (const std::exception &)
    {
        // A failed read counts as no configured folder, so the window still opens, on the home
        // folder.
        pasta.clear();
    }
    // The delivered value is a Windows drive ("C:\\"); a folder that does not exist here starts at the home folder.
    txtCaminho->setText(!pasta.isEmpty() && QFileInfo(pasta).isDir() ? pasta : QDir::homePath());
}

void TdfmBackupManual::log(const QString &linha)
{
    mmLog->appendPlainText(linha);
    // Handling pending events here paints the line before the next blocking step. It also lets
    // other user events run in the middle of the caller.
    QApplication::processEvents();
}

// Returns the folder that holds pg_dump: the configured one when it is not blank, otherwise one
// derived from the connected server's version.
QString TdfmBackupManual::PastaPgDump()
{
    const QString configurada =
        TParametro().lerChave(QStringLiteral("Backup"), QStringLiteral("PastaFerramentas")).trimmed();
    if (!configurada.isEmpty())
        return configurada;
    // Debian keeps each server version's client programs apart; pg_dump must be at least the server's version.
    const int versao = fRetornaValor(QStringLiteral("pg_settings"), QStringLiteral("setting"),
                                     QStringLiteral("name = 'server_version_num'"))
                           .toInt();
    // server_version_num holds the major version times 10000 plus the minor, so 150004 / 10000
    // gives 15 and the folder /usr/lib/postgresql/15/bin.
    return QStringLiteral("/usr/lib/postgresql/%1/bin").arg(versao / 10000);
}

// Reads through DM->unConnAux, so DM must exist; btnSalvarClick tests that before it gets here.
QStringList TdfmBackupManual::ExtensoesDoEsquema()
{
    return ArgumentosExtensoesPgDump(*DM->unConnAux);
}

// Builds the pg_dump command line, with the database name last. With -w pg_dump fails instead of
// waiting for a password nobody could type, and -b is needed because -n alone leaves large objects
// out. The user and database given here must match the line btnSalvarClick writes to the password
// file, or no password is found.
QStringList TdfmBackupManual::ArgumentosPgDump(const QString &arquivo, bool sql)
{
    TParametro par;
    return QStringList{QStringLiteral("-h"),
                       par.CON_HOSTNAME(),
                       QStringLiteral("-p"),
                       QString::number(par.CON_PORTA()),
                       QStringLiteral("-U"),
                       QStringLiteral("admin"),
                       QStringLiteral("-w"),
                       QStringLiteral("-b"),
                       sql ? QStringLiteral("-Fp") : QStringLiteral("-Fc"),
                       QStringLiteral("-n"),
                       QStringLiteral("public"),
                       QStringLiteral("-Z"),
                       QStringLiteral("9"),
                       QStringLiteral("-f"),
                       arquivo} +
           ExtensoesDoEsquema() + QStringList{par.CON_BANCO()};
}

// Runs the whole backup and returns the path of the file written, or an empty string when it was
// refused or failed; the user has been told by message in each case.
QString TdfmBackupManual::btnSalvarClick()
{
    mmLog->clear();
    if (!DM || !DM->qrLogin->active() || !DM->qrLogin->fieldByName(QStringLiteral("usr_master")).asBoolean())
    {
        Mensagem(QStringLiteral("Somente usuários master podem realizar o backup manual."), MsgInformation);
        return {};
    }
    const QString destino = txtCaminho->text().trimmed();
    if (destino.isEmpty() || !QFileInfo(destino).isDir())
    {
        const QString m = QStringLiteral("Diretório de destino inválido, backup não efetuado!");
        log(m);
        Mensagem(m, MsgInformation);
        return {};
    }
    QString arquivo;
    // Declared outside the try block because its exit state and error output are read after it.
    QProcess pg;
    try
    {
        const QString pasta = PastaPgDump();
        log(QStringLiteral("Pasta do pg_dump: ") + pasta);
        const QString cnpj = fRetornaValor(QStringLiteral("empresa"), QStringLiteral("emp_cnpj"),
                                           QStringLiteral("emp_ativa = true ORDER BY id"));
        const QDate hoje = QDate::currentDate();
        // Day and month are not padded: 5 March 2024 at 14:07:09 gives the CNPJ followed by
        // _5-3-2024_14-07-09. The time comes from SERVIDOR_HORA, the date from this machine.
        const QString nome = cnpj + QStringLiteral("_%1-%2-%3_").arg(hoje.day()).arg(hoje.month()).arg(hoje.year()) +
                             SERVIDOR_HORA().toString(QStringLiteral("hh-mm-ss"));
        log(QStringLiteral("Arquivo: ") + nome);
        const bool sql = chkSql->isChecked() && !chkBackup->isChecked();
        arquivo = QDir(destino).filePath(nome + (sql ? QStringLiteral(".sql") : QStringLiteral(".backup")));

        TParametro par;
        // The temporary file is deleted when this object goes out of scope, so it must stay in the
        // block that waits for pg_dump to end.
        QTemporaryFile senha(QDir(QDir::tempPath()).filePath(QStringLiteral("kivo-pgpass-XXXXXX")));
        if (!senha.open())
            throw std::runtime_error("Não foi possível criar o arquivo de senha do backup.");
        // On Unix libpq ignores a password file that group or others can access.
        senha.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Host and port are wildcards, so only the database and the user admin select this line.
        senha.write((QStringLiteral("*:*:") + campoPgpass(par.CON_BANCO()) + QStringLiteral(":admin:") +
                     campoPgpass(Instalacao::SenhaPadraoAdministrador()) + QLatin1Char('\n'))
                        .toUtf8());
        // Without the flush the line could still sit in this process's buffer when pg_dump opens
        // the file.
        senha.flush();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // PGPASSWORD takes precedence over a password file, so an inherited value would win over
        // the one written above.
        env.remove(QStringLiteral("PGPASSWORD"));
        env.insert(QStringLiteral("PGPASSFILE"), senha.fileName());
        pg.setProcessEnvironment(env);
        log(QStringLiteral("Aguarde, realizando o backup do Banco de Dados"));
        // The arguments go as a list without a shell, so spaces in the path need no quoting.
        pg.start(QDir(pasta).filePath(QStringLiteral("pg_dump")), ArgumentosPgDump(arquivo, sql));
        if (!pg.waitForStarted(10000))
            throw std::runtime_error(
                (QStringLiteral("Não foi possível iniciar o pg_dump: ") + pg.errorString()).toStdString());
        // The screen keeps answering while pg_dump runs; the end is heard as the process's signal, so that an end
        // noticed while other events were handled is never missed.
        QEventLoop espera;
        connect(&pg, &QProcess::finished, &espera, &QEventLoop::quit);
        // Only an error that leaves the process stopped ends the wait; after any other, pg_dump is
        // still running and finished will follow.
        connect(&pg, &QProcess::errorOccurred, &espera, [&espera, &pg] {
            if (pg.state() == QProcess::NotRunning)
                espera.quit();
        });
        // pg_dump may already have ended during waitForStarted, before the signals were connected;
        // entering the loop then would wait for a signal that has already passed.
        if (pg.state() != QProcess::NotRunning)
            espera.exec();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreram erros ao realizar o backup. Backup NÃO realizado!\n") +
                     QString::fromUtf8(e.what()),
                 MsgError);
        return {};
    }
    const QString erro = QString::fromLocal8Bit(pg.readAllStandardError()).trimmed();
    // Success needs a normal exit, code 0 and the file on disk. Text on standard error alone does
    // not fail the backup, since pg_dump writes warnings there too.
    if (pg.exitStatus() != QProcess::NormalExit || pg.exitCode() != 0 || !QFileInfo(arquivo).isFile())
    {
        log(erro);
        Mensagem(QStringLiteral("Ocorreram erros ao realizar o backup. Backup NÃO realizado!\n") + erro, MsgError);
        return {};
    }
    log(QStringLiteral("Backup gravado em ") + arquivo);
    Mensagem(QStringLiteral("Backup realizado com sucesso!"), MsgInformation);
    return arquivo;
}
