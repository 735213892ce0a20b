// unKivoBackup: TsrvBackup, the backup service: lifecycle, daily check and backup run.
#include "backup/unKivoBackup.h"
#include "core/data/DBNovoId.h"

#include "backup/CRC32.h"
#include "core/catalogues/uConstantes.h"
#include "core/uIniFile.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Write end of the signal pipe, or -1 while no object listens. It is global because a signal
// handler gets the signal number and nothing of the object; InstalaSinais sets it and the
// destructor takes it back.
int gPipeSinal = -1;

// Runs in signal context, where few calls are allowed: write() is one, while logging, Qt or memory
// allocation are not. So it passes one byte through the pipe and the real work happens later in
// the event loop, in the notifier of InstalaSinais.
void aoSinal(int sinal)
{
    // The byte is the signal number itself; Linux numbers its signals up to 64, so it fits a char
    // and compares equal to SIGUSR1 and the others when read back.
    const char c = static_cast<char>(sinal);
    if (gPipeSinal >= 0)
        (void)!::write(gPipeSinal, &c, 1);
}

// Text of an exception for the log. A database error carries its message as a QString, taken
// directly; the others are read as UTF-8, which is what toStdString() produces where this code
// throws its own messages.
QString textoErro(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const EDatabaseError *>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

// Base name of the unit: Instala and Desinstala add ".service" to it both for the path and for
// systemctl, so the two must keep using the same constant.
const QString kServico = QStringLiteral("srvBackup");
} // namespace

// ---- lifecycle ---------------------------------------------------------------------------------------------------

TsrvBackup::TsrvBackup(QObject *parent)
    : QObject(parent), fRelogio([] { return QDateTime::currentDateTime(); }), fDesligando(SistemaDesligando),
      fLog(TLogBackup::CaminhoPadrao(), [this] { return fRelogio(); }), fConfig(TConfigBackup::Le())
{
    fLog.Esvazia();
    // The timer is created stopped; ServiceStart, ServiceExecute or ServiceContinue set it going,
    // and VerificaBases stops it for the length of a check.
    Timer1 = new QTimer(this);
    Timer1->setInterval(fConfig.intervaloMs);
    connect(Timer1, &QTimer::timeout, this, &TsrvBackup::Timer1Timer);
    // Two connections with separate roles: unCon moves from base to base during a check, while
    // unConAux stays on the database of the settings file and lists the bases of the server.
    unCon = new TDBConnection(QStringLiteral("unCon"), this);
    unConAux = new TDBConnection(QStringLiteral("unConAux"), this);
    for (TDBConnection *c : {unCon, unConAux})
    {
        c->setClientEncoding(QStringLiteral("LATIN1"));
        c->setApplicationName(QStringLiteral("KivoBackup"));
    }
}

// The last log lines are written first, while the timer, the connections and the log still exist.
// The global is cleared before the pipe is closed, so that a late signal does not write to a
// closed descriptor, or to one the system has since given to something else.
TsrvBackup::~TsrvBackup()
{
    ServiceDestroy();
    if (gPipeSinal == fPipe[1])
        gPipeSinal = -1;
    // An end that was not opened is negative and is skipped.
    for (int fd : fPipe)
        if (fd >= 0)
            ::close(fd);
}

// Replaces the settings after construction. The timer holds its own copy of the interval, so it
// must be told; the waits, folders and accounts are read from fConfig when they are used.
void TsrvBackup::setConfig(const TConfigBackup &c)
{
    fConfig = c;
    Timer1->setInterval(c.intervaloMs);
}

// Turns signals into calls of Pede on the event loop: handler, pipe, notifier, request. SIGUSR1
// pauses, SIGUSR2 continues, SIGTERM stops or shuts down, SIGINT stops.
void TsrvBackup::InstalaSinais()
{
    // Without a pipe no handler is installed, so the signals keep their default action and SIGTERM
    // still ends the process. O_NONBLOCK matters at both ends: the handler must not block on a
    // full pipe, and the read loop below must end once the pipe is empty.
    if (::pipe2(fPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before sigaction below, so that the first signal handled already finds a pipe to write
    // to.
    gPipeSinal = fPipe[1];
    fNotificador = new QSocketNotifier(fPipe[0], QSocketNotifier::Read, this);
    connect(fNotificador, &QSocketNotifier::activated, this, [this] {
        char c;
        // Drains all the waiting bytes, as several signals may arrive before one activation.
        // fDesligando is asked for SIGTERM alone, since that signal means both a stop of the unit
        // and a shutdown of the machine.
        while (::read(fPipe[0], &c, 1) == 1)
            Pede(c == SIGUSR1                    ? pdPausar
                 : c == SIGUSR2                  ? pdContinuar
                 : c == SIGTERM && fDesligando() ? pdDesligar
                                                 : pdParar);
    });
    struct sigaction sa = {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets interrupted system calls resume, so that a signal in the middle of a file or
    // network operation does not surface there as an EINTR failure.
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGUSR1, SIGUSR2})
        sigaction(s, &sa, nullptr);
}

// Takes a control request. Outside a check it is served at once; during a check it is kept in
// fPedido, since closing the connections under a running query or dump would break it. The loops
// and waits of the run look at it and end early, and Timer1Timer serves it afterwards. There is
// room for one request: a later one replaces an earlier one still waiting.
void TsrvBackup::Pede(TPedido pedido)
{
    fPedido = pedido;
    if (!fEmChecagem)
        atendePedido();
}

void TsrvBackup::atendePedido()
{
    const TPedido p = fPedido;
    // Cleared before the request is served, so that a new one made while serving it is not wiped
    // out.
    fPedido = pdNenhum;
    switch (p)
    {
    case pdParar: ServiceStop(); break;
    case pdDesligar: ServiceShutdown(); break;
    case pdPausar: ServicePause(); break;
    case pdContinuar: ServiceContinue(); break;
    case pdNenhum: break;
    }
}

// Can be called in whatever state the connections are: one that is already closed is left alone.
// abreConexoes opens them again at the next check.
void TsrvBackup::fechaConexoes()
{
    for (TDBConnection *c : {unCon, unConAux})
        if (c && c->connected())
            c->disconnect();
}

// Writes the unit, in an order that leaves the system untouched when the settings are bad: first
// the text with its checks, then the account, then the file, then systemctl. It enables the
// service but does not start it. Gives saiNormal, or saiErro with the reason logged.
int TsrvBackup::Instala(const QString &executavel)
{
    const QString unidade = QDir(fConfig.pastaUnidades).filePath(kServico + QStringLiteral(".service"));
    QString texto;
    try
    {
        // One refused folder setting is enough to give up, and the first refusal is the one
        // reported.
        if (!fConfig.erros.isEmpty())
            throw std::runtime_error(fConfig.erros.first().toStdString());
        const TIniFile ini(TParametro::ArquivoIni());
        const QString banco = ini.readString(QStringLiteral("Connection"), QStringLiteral("DataBaseName"), QString());
        texto = TextoUnidade(banco, QFileInfo(executavel).absoluteFilePath(), fConfig.usuarioServico);
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Não foi possível criar o registro do serviço"));
        erro(QString::fromStdString(e.what()));
        return saiErro;
    }
    // Collects the reason of a failure, from preparaConta or from the standard error of systemctl,
    // for the log line that follows.
    QString saida;
    if (!preparaConta(saida))
    {
        log(QStringLiteral(" -> Não foi possível criar a conta do serviço"));
        erro(saida.trimmed());
        return saiErro;
    }
    QFile f(unidade);
    // The flush is part of the test because a full disk may show only when the buffered text is
    // really written; without it a cut unit file would count as installed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0 || !f.flush())
    {
        log(QStringLiteral(" -> Não foi possível criar o registro do serviço"));
        erro(f.errorString());
        return saiErro;
    }
    f.close();
    // The order matters: systemd must reread its unit files before it is asked to enable the new
    // one. The first command that fails ends the installation, with the unit file left in its
    // folder.
    for (const QStringList &args : {QStringList{QStringLiteral("daemon-reload")},
                                    QStringList{QStringLiteral("enable"), kServico + QStringLiteral(".service")}})
        if (RodaPrograma(fConfig.systemctl, args, {}, 120, saida) != 0)
        {
            log(QStringLiteral(" -> Não foi possível criar o registro do serviço"));
            erro(saida.trimmed());
            return saiErro;
        }
    return saiNormal;
}

// The service's own system account, without a home or a shell: it owns the service's settings file (the
// administrator's password stays readable by it alone) and its log, and reads the connection settings through its
// group; the rest of the machine stays root's.
bool TsrvBackup::preparaConta(QString &mensagem)
{
    const QByteArray nome = fConfig.usuarioServico.toUtf8();
    // useradd runs only when the account is missing, so a second installation keeps the existing
    // one. The name goes as a separate argument without a shell, so nothing in it is interpreted.
    if (!::getpwnam(nome.constData()) &&
        RodaPrograma(fConfig.useradd,
                     {QStringLiteral("--system"), QStringLiteral("--user-group"), QStringLiteral("--no-create-home"),
                      QStringLiteral("--home-dir"), QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
                      QStringLiteral("/usr/sbin/nologin"), fConfig.usuarioServico},
                     {}, 120, mensagem) != 0)
        return false;
    // Looked up again, since the account may have just been created; this also catches a useradd
    // that reports success without the account being there.
    const passwd *conta = ::getpwnam(nome.constData());
    if (!conta)
    {
        mensagem = QStringLiteral("A conta %1 não existe e não pôde ser criada.").arg(fConfig.usuarioServico);
        return false;
    }
    // getpwnam answers in a static buffer that a later lookup may overwrite, so both ids are
    // copied out before anything else is called.
    const uid_t uid = conta->pw_uid;
    const gid_t gid = conta->pw_gid;
    const QString logBackup = fLog.caminho();
    // The log is created here, empty, when it does not exist, so that the loop below has a file to
    // hand over to the service's account.
    if (!QFileInfo::exists(logBackup))
    {
        QFile vazio(logBackup);
        if (vazio.open(QIODevice::WriteOnly))
            vazio.close();
    }
    struct Direito
    {
        QString arquivo;
        uid_t dono;
        mode_t modo;
    };
    // The two files of the service become its own, at 0600. The connection settings keep their
    // owner, because an id of -1 tells chown to leave it as it is; they change group, and 0640
    // lets that group read but not write.
    for (const Direito &d : {Direito{TConfigBackup::Arquivo(), uid, 0600}, Direito{logBackup, uid, 0600},
                             Direito{TParametro::ArquivoIni(), uid_t(-1), 0640}})
    {
        const QByteArray c = QFile::encodeName(d.arquivo);
        // A settings file that does not exist yet is no error; it is passed over.
        if (!QFileInfo::exists(d.arquivo))
            continue;
        // Owner first, then mode: the new mode does not apply to the file unless the change of
        // owner went through. The first failure ends the preparation and names the file.
        if (::chown(c.constData(), d.dono, gid) != 0 || ::chmod(c.constData(), d.modo) != 0)
        {
            mensagem = QStringLiteral("Não foi possível dar à conta %1 o acesso a %2: %3")
                           .arg(fConfig.usuarioServico, d.arquivo, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    return true;
}

// Takes the unit away in the reverse order of Instala: stopped and disabled while its file still
// exists, then the file deleted, then systemd told to reread. The account, the settings and the
// log stay.
int TsrvBackup::Desinstala()
{
    QString saida;
    // A unit that is not enabled or not running is no error for its removal.
    RodaPrograma(fConfig.systemctl,
                 {QStringLiteral("disable"), QStringLiteral("--now"), kServico + QStringLiteral(".service")}, {}, 120,
                 saida);
    const QString unidade = QDir(fConfig.pastaUnidades).filePath(kServico + QStringLiteral(".service"));
    // A unit file that is already gone is fine, so an uninstall can be repeated; one that exists
    // and cannot be deleted is an error.
    if (QFileInfo::exists(unidade) && !QFile::remove(unidade))
    {
        log(QStringLiteral(" -> Não foi possível remover o registro do serviço"));
        erro(QStringLiteral("Não foi possível apagar ") + unidade);
        return saiErro;
    }
    if (RodaPrograma(fConfig.systemctl, {QStringLiteral("daemon-reload")}, {}, 120, saida) != 0)
    {
        log(QStringLiteral(" -> Não foi possível remover o registro do serviço"));
        erro(saida.trimmed());
        return saiErro;
    }
    return saiNormal;
}

// Brings the service to its starting state: the BACKUP folder made, no connection open, the timer
// running. A failure is logged and does not end the process.
void TsrvBackup::ServiceStart()
{
    try
    {
        QDir().mkpath(QDir(PastaPrograma()).filePath(QStringLiteral("BACKUP")));
        bRealizado = false;
        fechaConexoes();
        Timer1->start();
        log(QStringLiteral(" -> Serviço iniciado"));
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Erro ao iniciar o Serviço"));
        erro(textoErro(e));
    }
}

// The end of a service whose settings cannot work. It gives its own exit code, saiConfiguracao,
// apart from the saiErro of a failure at run time, and returns false so that ServiceExecute can
// pass the result straight on.
bool TsrvBackup::encerraPorConfiguracao()
{
    log(QStringLiteral(" -> O Serviço será encerrado. Faço o backup manualmente!"));
    Timer1->stop();
    fechaConexoes();
    log(QStringLiteral(" -> Serviço desligado"));
    emit Encerrar(saiConfiguracao);
    return false;
}

// Checks the settings, opens both connections and starts the timer. True means that checks will
// follow; false means that the end of the service was already asked for, with saiConfiguracao for
// missing settings or through ServiceStop(true) for a failure.
bool TsrvBackup::ServiceExecute()
{
    bRealizado = false;
    sPath_pg.clear();
    // Must be set before the first check: leParametrosBase uses it as the folder of a base that
    // has no parameter row for one.
    pastaPadrao = QDir(PastaPrograma()).filePath(QStringLiteral("BACKUP"));
    log(QStringLiteral(" -> Executando o serviço de backup..."));
    log(QStringLiteral(" -> Verificando todas as bases..."));
    if (!fConfig.erros.isEmpty())
    {
        // A folder of the service's own settings it may not use: no restart mends it.
        for (const QString &e : fConfig.erros)
            log(QStringLiteral(" -> Atenção! ") + e + QStringLiteral(" Corrija-a em ") + TConfigBackup::Arquivo());
        return encerraPorConfiguracao();
    }
    try
    {
        const TIniFile ini(TParametro::ArquivoIni());
        struct Chave
        {
            const char *nome;
            QString *destino;
            const char *aviso;
        };
        // Each row ties a key of section "Connection" to the field that receives it and to the
        // advice logged when it is empty. The loop stops at the first empty value, so one missing
        // key is reported at a time.
        const Chave chaves[] = {
            {"DataBaseName", &sDataBase, "favor informato o nome da base de dados"},
            {"HostName", &sHost, "favor informato o nome do Hostname/IP do servidor"},
            {"User Name", &sUsuario, "favor informato o nome do Usuário do banco de dados"},
            {"Password", &sPassword, "favor informato a senha do Usuário do banco de dados"},
            {"Porta", &sPorta, "favor informato a Porta de acesso ao banco de dados"},
        };
        for (const Chave &c : chaves)
        {
            *c.destino = ini.readString(QStringLiteral("Connection"), QString::fromUtf8(c.nome), QString()).trimmed();
            if (c.destino->isEmpty())
            {
                log(QStringLiteral(" -> Atenção! Configuração incompletas, ") + QString::fromUtf8(c.aviso));
                return encerraPorConfiguracao();
            }
        }
        bool ok = false;
        const int porta = sPorta.toInt(&ok);
        // The port needs to be a number for the connection, yet sPorta is kept as text too because
        // geraDumps hands it to the dump programs as an argument.
        if (!ok)
            throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(sPorta).toStdString());
        unCon->setDatabase(sDataBase);
        unCon->setServer(sHost);
        unCon->setUsername(sUsuario);
        // sPassword keeps the value as it stands in the settings file; it is unescaped and then
        // decoded here, in that order, and the result goes to the connection alone.
        unCon->setPassword(EnDeCrypt(UnescapeIniValue(sPassword)));
        unCon->setPort(porta);
        unCon->connect();
        log(QStringLiteral(" -> Conecção principal conectada a base de dados"));
        // unConAux takes its values from unCon now, while unCon still has the account and database
        // of the settings file; verificaBase later gives unCon the administrator's account and
        // another database.
        unConAux->assignConnectionValues(*unCon);
        unConAux->connect();
        log(QStringLiteral(" -> Conecção secundária conectada a base de dados"));
        quantidadeBases = 0;
        numeroChecagem = 0;
        Timer1->start();
        log(QStringLiteral(" -> Aguardando checagem dos parâmetros em 5 (cinco) minutos"));
        return true;
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Erro ao executar o Serviço"));
        erro(textoErro(e));
        ServiceStop(true);
        return false;
    }
}

// The timer off and both connections closed, then `linha`; an error is logged after `linhaErro` and the service
// goes on.
void TsrvBackup::desligaRegistrando(const QString &linha, const QString &linhaErro)
{
    // Shared by pause, stop, shutdown and destruction, which differ in their log lines. Closing a
    // connection may raise, and none of these callers may pass that on.
    try
    {
        Timer1->stop();
        fechaConexoes();
        log(linha);
    }
    catch (const std::exception &e)
    {
        log(linhaErro);
        erro(textoErro(e));
    }
}

void TsrvBackup::ServicePause()
{
    desligaRegistrando(QStringLiteral(" -> Serviço pausado"), QStringLiteral(" -> Erro ao pausar o Serviço"));
}

// The end of the object: the last line of the log. Never raises, it runs from the destructor.
void TsrvBackup::ServiceDestroy()
{
    desligaRegistrando(QStringLiteral(" -> Serviço finalizado da memória com êxito"),
                       QStringLiteral(" -> Falha ao fechar arquivo de log!"));
}

// Starting the timer is enough: the connections closed by the pause are opened by abreConexoes
// when the next check begins.
void TsrvBackup::ServiceContinue()
{
    Timer1->start();
    log(QStringLiteral(" -> Serviço iniciado"));
}

// Full stop: the timer and connections first, then the signal that ends the process. porErro
// chooses the exit code, saiErro or saiNormal.
void TsrvBackup::ServiceStop(bool porErro)
{
    desligaSemEncerrar();
    encerra(porErro);
}

// The stop without the signal Encerrar, for queries that fail in the middle of a check: the
// connections close, but the process goes on and the check decides what follows.
void TsrvBackup::desligaSemEncerrar()
{
    desligaRegistrando(QStringLiteral(" -> Serviço desligado"), QStringLiteral(" -> Erro ao parar o Serviço"));
}

void TsrvBackup::ServiceShutdown()
{
    desligaRegistrando(QStringLiteral(" -> Serviço desligado"), QStringLiteral(" -> Erro ao desligar o Serviço"));
    encerra(false);
}

// Emits Encerrar once for the object however often it is called. A check that fails calls
// ServiceStop(true), and a stop request waiting at that moment leads here again; the exit code of
// the first call stands.
void TsrvBackup::encerra(bool porErro)
{
    if (!fEncerrando)
    {
        fEncerrando = true;
        emit Encerrar(porErro ? saiErro : saiNormal);
    }
}

void TsrvBackup::Timer1Timer()
{
    // Does nothing once a pause or stop has turned the timer off.
    if (!Timer1->isActive())
        return;
    log(QStringLiteral(" -> Validando Base. Evento onTimer - intervalo de consulta: 5 (cinco) minutos"));
    ++numeroChecagem;
    log(QStringLiteral(" -> Checagem Número: %1").arg(numeroChecagem));
    VerificaBases();
    log(QStringLiteral(" -> Checagem concluída Número: %1").arg(numeroChecagem));
    log(QString());
    // Requests that came during the check were held back by Pede; this is where they are served,
    // once VerificaBases has finished with the connections.
    if (fPedido != pdNenhum)
        atendePedido();
}

// A wait of the run that lets control requests in; a stop or pause cuts it short.
void TsrvBackup::espera(int ms)
{
    // A wait of zero or less is skipped, which lets the settings turn a wait off; so is one that
    // begins with a request already pending.
    if (ms <= 0 || pedidoPendente())
        return;
    // A nested event loop instead of a sleep: the signal notifier keeps working during the wait.
    // It also means that other events run in the middle of a backup, which is why VerificaBases
    // stops the timer and sets fEmChecagem.
    QEventLoop loop;
    QTimer t;
    t.setSingleShot(true);
    connect(&t, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Looks for a request every 100 ms, so a wait of three minutes ends about a tenth of a second
    // after a stop is asked for.
    QTimer vigia;
    connect(&vigia, &QTimer::timeout, &loop, [&] {
        if (pedidoPendente())
            loop.quit();
    });
    vigia.start(100);
    t.start(ms);
    loop.exec();
}

// ---- id helpers -------------------------------------------------------------------------------------------------

qint64 TsrvBackup::ProximaSequencia(const QString &sequencia)
{
    // Asks the database function gera_id for the next number. No row gives 1; a failure gives 0,
    // which callers must not take as an id.
    try
    {
        const TDBResult r = unCon->exec(QStringLiteral("SELECT gera_id(:s) AS id"), {{QStringLiteral("s"), sequencia}});
        return r.isEmpty() ? 1 : r.integer(0, QStringLiteral("id"));
    }
    catch (const std::exception &)
    {
        return 0;
    }
}

qint64 TsrvBackup::ProximoIdLivre(const QString &tabela, const QString &campo, const QString &sequencia)
{
    // 0 is never a free id: a failing gera_id gives 0, and a row 0 would pass for a real run.
    try
    {
        return NovoId(*unCon, tabela, campo, sequencia);
    }
    catch (const std::exception &)
    {
        return 0;
    }
}

// ---- daily check -----------------------------------------------------------------------------------------------

QString TsrvBackup::parametro(int id, const QString &padrao, bool minimoDois, bool *achou)
{
    // Value of one row of table parametro in the base unCon is on. A missing row or a failed query
    // gives padrao. With minimoDois, a null or a value under two characters gives it too: "-" as
    // FTP host falls back to the service's setting, "ab" is kept. Without it an existing value is
    // returned as it stands, even empty.
    try
    {
        const TDBResult r = unCon->exec(QStringLiteral("SELECT par.par_valor FROM parametro par WHERE par.id = :id"),
                                        {{QStringLiteral("id"), id}});
        if (achou)
            *achou = !r.isEmpty();
        if (r.isEmpty())
            return padrao;
        const QVariant v = r.value(0, QStringLiteral("par_valor"));
        if (minimoDois && (v.isNull() || v.toString().size() < 2))
            return padrao;
        return v.toString();
    }
    catch (const std::exception &)
    {
        return padrao;
    }
}

QString TsrvBackup::pastaFerramentas()
{
    // The folder of the settings file wins, and then the server is not asked for its version.
    if (!fConfig.pastaFerramentas.isEmpty())
        return fConfig.pastaFerramentas;
    // Debian keeps each server version's client programs in /usr/lib/postgresql/<major>/bin; pg_dump must be at
    // least as new as the server.
    const int versao = unCon->exec(QStringLiteral("SELECT current_setting('server_version_num')::integer AS versao"))
                           .integer(0, QStringLiteral("versao"));
    // server_version_num holds the major version times 10000 plus the minor: 150004 / 10000 is 15,
    // giving /usr/lib/postgresql/15/bin.
    return QStringLiteral("/usr/lib/postgresql/%1/bin").arg(versao / 10000);
}

// Opens whichever connection is closed. A failure here raises and, through VerificaBases, ends the
// service with saiErro.
void TsrvBackup::abreConexoes()
{
    if (!unCon->connected())
        unCon->connect();
    if (!unConAux->connected())
    {
        // The list of bases is read from the database of the settings file, so the name is set
        // again before connecting.
        unConAux->setDatabase(sDataBase);
        unConAux->connect();
    }
}

// The server's databases other than templates and "postgres", by name; none when they cannot be counted or listed
// (the failure logged, the timer off and the connections closed: the check then ends normally).
QStringList TsrvBackup::listaBases()
{
    // Shared by the count and the list so that both speak of the same databases. The coalesce
    // calls turn nulls into false and '', which keeps the comparison from yielding null and
    // dropping the row.
    const QString filtro = QStringLiteral("coalesce(datistemplate, false) = false and coalesce(datname, '') <> "
                                          "'postgres'");
    QStringList bases;
    const QString contagem = QStringLiteral("select count(datname) as qtd from pg_database where ") + filtro;
    try
    {
        const TDBResult r = unConAux->exec(contagem);
        quantidadeBases = r.integer(0, QStringLiteral("qtd"));
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Erro ao executar a Consulta de Quantidade de Bases"));
        erro(textoErro(e));
        erro(contagem);
        desligaSemEncerrar();
    }
    // Also the way out after a failed count: VerificaBases set quantidadeBases to 0 beforehand, so
    // the failure arrives here as no base.
    if (quantidadeBases < 1)
    {
        log(QStringLiteral(" -> Não foi encontrado base"));
        return bases;
    }
    log(QStringLiteral(" -> Quantidade total de bases %1").arg(quantidadeBases));
    const QString nomes =
        QStringLiteral("select datname from pg_database where ") + filtro + QStringLiteral(" order by datname");
    try
    {
        const TDBResult r = unConAux->exec(nomes);
        for (int i = 0; i < r.rows.size(); ++i)
            bases << r.text(i, QStringLiteral("datname")).trimmed();
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Erro ao executar a Consulta dos Nomes das Bases"));
        erro(textoErro(e));
        erro(nomes);
        desligaSemEncerrar();
        // Names read before the failure are dropped, so the check does not go on with part of the
        // list on closed connections.
        bases.clear();
    }
    return bases;
}

// The base's backup settings, its number and its first company's CNPJ; false, with each missing item logged,
// when the base cannot be backed up.
bool TsrvBackup::leParametrosBase(const QString &base)
{
    log(QStringLiteral(" -> Validando parâmetros da base"));
    // "16:30:00" and "16:30" are both accepted. Other text, such as "4pm", gives 16:30, so a bad
    // parameter moves the run to the default hour instead of cancelling it.
    const QString textoHora =
        parametro(PAR_CONFIGURACOES_BACKUP_HORARIO_DO_BACKUP, QStringLiteral("16:30:00"), false).trimmed();
    hora = QTime::fromString(textoHora, QStringLiteral("HH:mm:ss"));
    if (!hora.isValid())
        hora = QTime::fromString(textoHora, QStringLiteral("HH:mm"));
    if (!hora.isValid())
        hora = QTime(16, 30);
    // The folders accept an empty value, unlike the FTP items below: a row left empty means no
    // copy to that folder, while a missing row means the default BACKUP folder.
    pasta1 = parametro(PAR_CONFIGURACOES_BACKUP_ARMAZENAMENTO_LOCAL_DE_ARQUIVO_1, pastaPadrao, false);
    pasta2 = parametro(PAR_CONFIGURACOES_BACKUP_ARMAZENAMENTO_LOCAL_DE_ARQUIVO_2, pastaPadrao, false);
    ftpHost = parametro(PAR_CONFIGURACOES_BACKUP_CAMINHO_FTP, fConfig.ftpHost, true);
    ftpSenha = parametro(PAR_CONFIGURACOES_BACKUP_SENHA_FTP, fConfig.ftpSenha, true);
    ftpUsuario = parametro(PAR_CONFIGURACOES_BACKUP_USUARIO_FTP, fConfig.ftpUsuario, true);
    sPath_pg = pastaFerramentas();
    try
    {
        const TDBResult r = unCon->exec(QStringLiteral("SELECT pega_bd() AS bd"));
        // Padded to two digits: 7 becomes "07" and 12 stays "12". The text becomes part of the
        // file names and of the patterns that find them again.
        sBD = QStringLiteral("%1").arg(r.integer(0, QStringLiteral("bd")), 2, 10, QLatin1Char('0'));
    }
    catch (const std::exception &)
    {
        sBD = QStringLiteral("01");
    }
    try
    {
        const TDBResult r = unCon->exec(
            QStringLiteral("SELECT COALESCE(emp_cnpj, 'SEMCNPJ') AS cnpj FROM empresa ORDER BY id ASC LIMIT 1"));
        sCNPJ = r.text(0, QStringLiteral("cnpj"));
    }
    catch (const std::exception &)
    {
        // Reached when the table cannot be read; a null CNPJ gets the same word from the COALESCE
        // in the query.
        sCNPJ = QStringLiteral("SEMCNPJ");
    }

    // Ready as the values stand; a missing item is one whose trimmed value is empty.
    if (!pasta1.isEmpty() && !sPath_pg.isEmpty() && !sBD.isEmpty() && !sCNPJ.isEmpty())
        return true;
    // Reached when one of the four required values is empty. The second folder is not required,
    // but is reported here along with the others if it is empty as well.
    const QPair<QString, QString> itens[] = {
        {pasta1, QStringLiteral(" -> Parâmetro \"CAMINHO DIRETÓRIO 1\" não validado Base - ")},
        {pasta2, QStringLiteral(" -> Parâmetro \"CAMINHO DIRETÓRIO 2\" não validado Base - ")},
        {sPath_pg, QStringLiteral(" -> Parâmetro \"CAMINHO DIRETÓRIO BASE POSTGRESQL\" não validado Base - ")},
        {sBD, QStringLiteral(" -> Parâmetro \"BD\" não validado Base - ")},
        {sCNPJ, QStringLiteral(" -> Parâmetro \"CNPJ\" não validado Base - ")},
    };
    for (const auto &[valor, linha] : itens)
        if (valor.trimmed().isEmpty())
            log(linha + base.trimmed());
    return false;
}

// A run of the day at or after the scheduled hour. When it cannot be read the base counts as not done, so that the
// day's run is not lost to it.
bool TsrvBackup::realizadoHoje(const QDate &hoje)
{
    const QString sql = QStringLiteral("SELECT cast(bac_realizado as time) as hora_backup FROM backup WHERE "
                                       "cast(bac_realizado as date) = :hoje and cast(bac_realizado as time) >= :hora");
    try
    {
        // The hour is compared as well as the day: with the schedule at 16:30, a run recorded at
        // 10:00 does not count and one at 16:35 does.
        const TDBResult r = unCon->exec(sql, {{QStringLiteral("hoje"), hoje}, {QStringLiteral("hora"), hora}});
        return !r.isEmpty();
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Erro ao Verificando se já foi realizado"));
        erro(textoErro(e));
        erro(sql);
        // Closes both connections, so whatever follows in this check must reconnect before it
        // queries; execucoesNaData does.
        desligaSemEncerrar();
        return false;
    }
}

// The runs recorded on the day, counted up to five; 0 when they cannot be read.
int TsrvBackup::execucoesNaData(const QDate &hoje)
{
    const QString sql =
        QStringLiteral("SELECT count(id) AS quantos FROM backup WHERE cast(bac_realizado as date) = :hoje");
    try
    {
        // A failed query of whether the day's run was made closed the connection; the limit of five still holds.
        if (!unCon->connected())
            unCon->connect();
        const TDBResult r = unCon->exec(sql, {{QStringLiteral("hoje"), hoje}});
        // The ceiling of 5 matches the limit tested in verificaBase, where any higher count would
        // mean the same.
        return qMin(5, r.integer(0, QStringLiteral("quantos")));
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Erro ao Verificando se já foi realizado"));
        erro(textoErro(e));
        erro(sql);
        desligaSemEncerrar();
        return 0;
    }
}

// One base: its settings, then the backup when the hour has come and fewer than five ran today.
void TsrvBackup::verificaBase(const QString &base)
{
    bRealizado = false;
    baseAtual = base;
    // The connection is closed and opened again because the database of an open PostgreSQL session
    // cannot be changed. The administrator's account is used from here on, and geraDumps and
    // gravaArquivoSenhas take the user and password from this same connection.
    unCon->disconnect();
    unCon->setUsername(fConfig.adminUsuario);
    unCon->setPassword(fConfig.adminSenha);
    unCon->setDatabase(base);
    unCon->connect();
    log(QString());
    log(QString());
    const QString banner =
        QStringLiteral(" -> *********************** Base - ") + base + QStringLiteral(" ***********************");
    log(banner);
    if (!leParametrosBase(base))
        return;

    log(QStringLiteral(" -> Checagem concluída dos parâmetros"));
    log(QStringLiteral(" -> Serviço de backup iniciado com sucesso"));
    log(QStringLiteral(" -> Executando o onTimer..."));
    // The clock is read once, so that the hour, the day and the queries below agree even when the
    // check crosses midnight.
    const QDateTime agora = fRelogio();
    log(QStringLiteral(" -> Hora atual ") + agora.time().toString(QStringLiteral("HH:mm:ss")) +
        QStringLiteral(" ### Hora Agendada ") + hora.toString(QStringLiteral("HH:mm:ss")));
    log(QStringLiteral(" -> Verificando se já foi realizado"));
    bRealizado = realizadoHoje(agora.date());
    log(bRealizado ? QStringLiteral(" -> ==>> REALIZADO <<==") : QStringLiteral(" -> ==>> NÃO REALIZADO <<=="));
    // The day's run exists, but its upload may have failed; the resend is tried at each check of
    // the day until the row is marked. An error in it is logged and does not stop the other bases.
    if (bRealizado && !ftpHost.trimmed().isEmpty() && !pedidoPendente())
    {
        try
        {
            reenviaFtp(agora.date());
        }
        catch (const std::exception &e)
        {
            log(QStringLiteral(" -> Erro ao enviar arquivo para o FTP"));
            erro(textoErro(e));
        }
    }
    if (agora.time() < hora && !bRealizado)
        log(QStringLiteral(" -> Aguardando atingir o horário agendado"));
    else if (!bRealizado)
    {
        execucoesHoje = 0;
        execucoesHoje = execucoesNaData(agora.date());
        // A count of five with the base still not done arises when the recorded runs are earlier
        // than the scheduled hour, for example after the hour was moved later several times, or
        // when realizadoHoje could not read the table.
        if (execucoesHoje >= 5)
        {
            log(QStringLiteral(" -> *** ATENÇÃO ***"));
            log(QStringLiteral(" -> Backup já executado 5 (cinco) vezes na data atual: ") +
                agora.date().toString(QStringLiteral("dd/MM/yyyy")));
            log(QStringLiteral(" -> Verificar motivo duplicidade diária, backup não sera realizado novamente"));
        }
        else
        {
            log(QStringLiteral(" -> Executando procedimento..."));
            ExecutaBackup();
            log(QStringLiteral(" -> Procedimento realizado..."));
            // registraBackup closes the connections when it cannot record the run. Raising here
            // ends the whole check through the handler of VerificaBases, and the process leaves
            // with saiErro.
            if (!unCon->connected())
                throw std::runtime_error("A conexão com a base foi encerrada.");
        }
        bRealizado = true;
    }
    log(banner);
}

void TsrvBackup::VerificaBases()
{
    // From here until it is cleared, Pede only stores requests. It is cleared on both ways out,
    // before the timer is restarted or the service stopped.
    fEmChecagem = true;
    try
    {
        abreConexoes();
        baseAtual.clear();
        // Reset before listaBases, which relies on 0 meaning that no count was obtained.
        quantidadeBases = 0;
        // The default waits of one base add up to 180 s after the dumps, 2 x 30 s in the archive
        // and 2 x 30 s in the copies: 300 s, as long as the interval itself. A running timer would
        // fire inside one of those nested loops and begin a second check on the same connections.
        Timer1->stop();
        log(QStringLiteral(" -> Verificando quantidade de bases"));
        for (const QString &base : listaBases())
        {
            // Looked at between bases, so a stop does not begin another backup.
            if (pedidoPendente())
                break;
            verificaBase(base);
        }
        fechaConexoes();
        fEmChecagem = false;
        // Starts the timer again even if a failed query had stopped it, so the next check takes
        // place. With a request pending it stays off, and Timer1Timer serves the request right
        // after.
        if (fPedido == pdNenhum)
            Timer1->start();
    }
    catch (const std::exception &e)
    {
        fEmChecagem = false;
        log(QStringLiteral(" -> Erro ao executar o Serviço"));
        erro(textoErro(e));
        // The process ends and systemd starts it again, instead of staying up with no check ever again.
        ServiceStop(true);
    }
}

// ---- backup run ------------------------------------------------------------------------------------------------

bool TsrvBackup::enviaFtp(const QString &zip)
{
    // The last four characters are ".zip", so the CRC file has the archive's name with another
    // extension; the caller must pass a name that ends that way.
    const QString crc = zip.left(zip.size() - 4) + QStringLiteral(".crc");
    try
    {
        const TFtpBackup ftp{ftpHost.trimmed(), ftpUsuario, ftpSenha, QStringLiteral("backup")};
        log(QStringLiteral(" -> Logado ao FTP"));
        log(QStringLiteral(" -> Mudando diretório FTP"));
        log(QStringLiteral(" -> Enviando o Backup ao FTP"));
        ftp.Envia(zip);
        // The size is asked for right after the archive is sent. A server that does not report one
        // gives -1, which does not match an existing file, so the upload counts as not confirmed.
        const qint64 remoto = ftp.Tamanho(QFileInfo(zip).fileName());
        GravaArquivoCRC(QFile::encodeName(crc).toStdString(), QFile::encodeName(zip).toStdString());
        // The CRC file goes after the archive it describes, so its presence on the server follows
        // an archive already sent.
        ftp.Envia(crc);
        const qint64 local = TamanhoDoArquivo(QFile::encodeName(zip).toStdString());
        log(QStringLiteral(" -> Tamanho do arquivo no disco: %1").arg(local));
        log(QStringLiteral(" -> Tamanho do arquivo no FTP: %1").arg(remoto));
        // The size of the archive alone decides the result, which is stored in bac_ftp; a false
        // one makes a later check send it again.
        const bool confere = local == remoto;
        log(confere ? QStringLiteral(" -> Backup enviado ao FTP!")
                    : QStringLiteral(" -> Backup envaido ao FTP mas o tamanho do arquivo é diferente!"));
        return confere;
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Erro ao enviar arquivo para o FTP"));
        erro(textoErro(e));
        return false;
    }
}

void TsrvBackup::reenviaFtp(const QDate &hoje)
{
    // The day's last recorded run whose upload did not match in size: its archive is sent again, and the row
    // is marked when the server now holds it whole.
    const TDBResult r = unCon->exec(QStringLiteral("SELECT id, COALESCE(bac_ftp, false) AS bac_ftp FROM backup WHERE "
                                                   "cast(bac_realizado as date) = :hoje ORDER BY bac_realizado DESC, "
                                                   "id DESC LIMIT 1"),
                                    {{QStringLiteral("hoje"), hoje}});
    // No run today or one already marked as sent: nothing to do. A null bac_ftp is read as not
    // sent.
    if (r.isEmpty() || r.boolean(0, QStringLiteral("bac_ftp")))
        return;
    // Archives stay in the temporary folder after a run, which makes this possible. The pattern
    // takes those of this CNPJ and BD number, and QDir::Time puts the most recent first.
    const QFileInfoList zips =
        QDir(PastaTemporaria(fConfig.pastaTemporaria))
            .entryInfoList({QStringLiteral("backup_%1-%2_*.zip").arg(sCNPJ, sBD)}, QDir::Files, QDir::Time);
    log(QStringLiteral(" -> Backup da data atual não enviado ao FTP, enviando novamente"));
    if (zips.isEmpty())
    {
        log(QStringLiteral(" -> Arquivo do backup não encontrado para o novo envio ao FTP"));
        return;
    }
    // The row is left as it is after a failed upload, so the next check finds it and tries again.
    if (!enviaFtp(zips.first().absoluteFilePath()))
        return;
    TDBTransaction tx(*unCon);
    unCon->exec(QStringLiteral("UPDATE backup SET bac_ftp = true WHERE id = :id"),
                {{QStringLiteral("id"), r.value(0, QStringLiteral("id"))}});
    tx.commit();
    log(QStringLiteral(" -> Backup concluído com sucesso!"));
}

// Builds names such as backup_<CNPJ>-<BD>_<ddMMyyyyHHmm>.zip; a run at 16:30 ends its stamp in
// 1630. The clock is read at each call, so a copy made after the waits carries a later minute than
// its archive. The patterns of removeSobras and reenviaFtp depend on this layout. pasta must end
// with '/'.
QString TsrvBackup::nomeArquivo(const QString &prefixo, const QString &extensao, const QString &pasta) const
{
    return pasta + QStringLiteral("%1_%2-%3_%4%5")
                       .arg(prefixo, sCNPJ, sBD, fRelogio().toString(QStringLiteral("ddMMyyyyHHmm")), extensao);
}

void TsrvBackup::copiaParaPasta(int numero, const QString &pasta, const QString &arquivo, const QString &dumpDados,
                                bool &copiado)
{
    const QString n = QString::number(numero);
    // Stays false on each way out except a finished copy; ExecutaBackup records the run when at
    // least one of the two folders reports true.
    copiado = false;
    log(QStringLiteral(" -> Validando Parâmetro Diretório ") + n);
    if (pasta.trimmed().isEmpty())
    {
        log(QStringLiteral(" -> Parâmetro \"Diretório ") + n + QStringLiteral("\" não validado"));
        log(QStringLiteral(" -> \"ATENÇÃO\" - Arquivo não copiado ao diretório ") + n);
        log(QStringLiteral(" -> Cópia do arquivo de Backup não efetuado"));
        return;
    }
    // The folder comes from the base's own parameters, not from the service's settings, so it is
    // checked here, and the refusal names the parameter number to correct.
    const QString recusa =
        ConferePasta(pasta, QStringLiteral("\"ARMAZENAMENTO LOCAL DE ARQUIVO %1\" (parâmetro %2)")
                                .arg(n)
                                .arg(numero == 1 ? PAR_CONFIGURACOES_BACKUP_ARMAZENAMENTO_LOCAL_DE_ARQUIVO_1
                                                 : PAR_CONFIGURACOES_BACKUP_ARMAZENAMENTO_LOCAL_DE_ARQUIVO_2));
    if (!recusa.isEmpty())
    {
        log(QStringLiteral(" -> ") + recusa);
        log(QStringLiteral(" -> \"ATENÇÃO\" - Arquivo não copiado ao diretório ") + n);
        return;
    }
    // A new installation's folders (under the data folder) exist only once something makes them.
    if (!QFileInfo(pasta).isDir())
    {
        if (!QDir().mkpath(pasta))
        {
            log(QStringLiteral(" -> Não foi possível criar a pasta ") + pasta);
            log(QStringLiteral(" -> \"ATENÇÃO\" - Arquivo não copiado ao diretório ") + n);
            return;
        }
        log(QStringLiteral(" -> Pasta criada: ") + pasta);
    }
    try
    {
        // The data dump stands in when the archive is missing or too small; a copy counts only when it went whole.
        for (const QString &origem : {arquivo, dumpDados})
        {
            // Tested before each source: the data dump is not tried after the archive was copied,
            // nor after a stop was asked for.
            if (copiado || pedidoPendente())
                break;
            log(QStringLiteral(" -> Preparando a cópia do arquivo ") + origem);
            try
            {
                // An empty name, which ExecutaBackup passes when there is no archive, does not
                // exist as a file and leads on to the data dump. So does a file of ten bytes or
                // fewer.
                if (!QFileInfo::exists(origem) || TamanhoDoArquivo(QFile::encodeName(origem).toStdString()) <= 10)
                    continue;
                log(QStringLiteral(" -> Caminho de origem informado ") + origem);
                const QString destinoPasta = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
                // The fallback keeps the dump's own extension: it is no zip archive.
                const QString extensao = origem == arquivo ? QStringLiteral(".zip") : QStringLiteral(".backup");
                const QString destino = nomeArquivo(QStringLiteral("backup"), extensao, destinoPasta);
                log(QStringLiteral(" -> Caminho de destino informado ") + pasta);
                log(QStringLiteral(" -> Copiando arquivo para diretório ") + n);
                // An existing copy is not overwritten: the error is logged and the loop goes on to
                // the next source.
                if (QFileInfo::exists(destino))
                    throw std::runtime_error(("O arquivo " + destino + " já existe.").toStdString());
                CopiaDuravel(origem, destino);
                log(QStringLiteral(" -> Aguardando recurso a ser liberado da memória 30 segundos"));
                espera(fConfig.esperaCopiaMs);
                // Set after the wait; a request that cuts the wait short does not undo it, because
                // the copy was already on disk when CopiaDuravel returned.
                copiado = true;
                log(QStringLiteral(" -> Arquivo copiado com sucesso"));
            }
            catch (const std::exception &e)
            {
                log(QStringLiteral(" -> Erro ao copiar arquivo"));
                log(QStringLiteral(" - > ") + textoErro(e));
            }
        }
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Erro na cópia do arquivo para o diretório ") + n);
        log(QStringLiteral(" - > ") + textoErro(e));
    }
}

// The administrator's password reaches the dump programs only through a 0600 password file (libpq "The Password
// File"); nothing of it is on a command line or in the environment.
void TsrvBackup::gravaArquivoSenhas(const QString &senhas)
{
    QFile f(senhas);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("Não foi possível criar " + senhas).toStdString());
    // The rights are narrowed before the password is written, so the text is not in the file while
    // others could still open it. libpq also ignores a password file that the group or others can
    // access.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString s = unCon->password();
    // In this format ':' separates the fields and '\' escapes, so both are escaped within the
    // password. The backslash must go first, or the ones added for the colons would be doubled:
    // a:b\c becomes a\:b\\c.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(':'), QStringLiteral("\\:"));
    // The four asterisks match any host, port, database and user, so the one line serves both
    // programs.
    f.write(QStringLiteral("*:*:*:*:%1\n").arg(s).toUtf8());
}

// The extensions of schema public go with its dump (ArgumentosExtensoesPgDump), read on the service's connection.
QStringList TsrvBackup::extensoesDoEsquema()
{
    // The connection may have been closed since the check of this base began; its values are kept,
    // so it reconnects to the same base.
    if (!unCon->connected())
        unCon->connect();
    return ArgumentosExtensoesPgDump(*unCon);
}

// The roles and the data of the current base; the reason of the first failure, empty when both were written.
QString TsrvBackup::geraDumps(const QString &roles, const QString &dados, const QString &senhas)
{
    log(QStringLiteral(" -> Criando processo"));
    log(QStringLiteral(" -> Executando..."));
    // Roles are global: pg_dumpall reads them through the database being backed up (-l), not "postgres".
    const QStringList comum{
        QStringLiteral("-h"), sHost, QStringLiteral("-p"), sPorta, QStringLiteral("-U"), unCon->username(),
        QStringLiteral("-w")};
    const QStringList ambiente{QStringLiteral("PGPASSFILE=") + senhas};
    QString erroPadrao;
    int rc = RodaPrograma(
        sPath_pg + QStringLiteral("/pg_dumpall"),
        comum + QStringList{QStringLiteral("-r"), QStringLiteral("-f"), roles, QStringLiteral("-l"), baseAtual},
        ambiente, fConfig.limiteDumpSegundos, erroPadrao);
    // Exit code 0 is not enough: an empty or missing file is also a failure. The reason is the
    // program's standard error when there is any, otherwise a line with the code.
    if (rc != 0 || !QFileInfo(roles).size())
        return erroPadrao.trimmed().isEmpty() ? QStringLiteral("pg_dumpall terminou com o código %1").arg(rc)
                                              : erroPadrao.trimmed();
    QStringList extensoes;
    try
    {
        extensoes = extensoesDoEsquema();
    }
    catch (const std::exception &e)
    {
        return textoErro(e);
    }
    // -Fc is the custom format that pg_restore reads, -b includes the large objects, which -n
    // would otherwise leave out, and -n public limits the dump to that schema. The base comes
    // last, after the options for the extensions.
    rc = RodaPrograma(sPath_pg + QStringLiteral("/pg_dump"),
                      comum +
                          QStringList{QStringLiteral("-b"), QStringLiteral("-Fc"), QStringLiteral("-f"), dados,
                                      QStringLiteral("-n"), QStringLiteral("public")} +
                          extensoes + QStringList{baseAtual},
                      ambiente, fConfig.limiteDumpSegundos, erroPadrao);
    if (rc != 0 || !QFileInfo(dados).size())
        return erroPadrao.trimmed().isEmpty() ? QStringLiteral("pg_dump terminou com o código %1").arg(rc)
                                              : erroPadrao.trimmed();
    return QString();
}

// The two dumps into the archive; false, with the archive removed, when it could not be made.
bool TsrvBackup::compacta(const QString &zip, const QString &roles, const QString &dados)
{
    try
    {
        log(QStringLiteral(" -> Criando processo de compactação"));
        log(QStringLiteral(" -> Processo criado"));
        log(QStringLiteral(" -> Iniciando compactação ") + roles);
        // Called after each file. The wait sits inside the building of the archive, and the
        // comparison with roles announces the second file once the first has gone in.
        CriaZip(zip, {roles, dados}, [&](const QString &f) {
            log(QStringLiteral(" -> Compactando arquivo: ") + f);
            log(QStringLiteral(" -> Aguardando recurso a ser liberado da memória 30 segundos"));
            espera(fConfig.esperaArquivoMs);
            if (f == roles)
                log(QStringLiteral(" -> Iniciando compactação ") + dados);
        });
        // After CriaZip has finished the archive: the copies and the upload then start from a file
        // that is already on disk.
        GravaNoDisco(zip);
        log(QStringLiteral(" -> Backup compactado"));
        log(QStringLiteral(" -> Finalizando o processo da memória (zBackupFile)"));
        log(QStringLiteral(" -> Processo \"zBackupFile\" finalizado"));
        return true;
    }
    catch (const EArquivoZip &e)
    {
        // An archive short of one dump would pass for a backup: it is dropped and the copies take the data dump.
        QFile::remove(zip);
        log(QStringLiteral(" -> Erro na compressão do arquivo ") + e.arquivo);
        log(QStringLiteral(" - > ") + textoErro(e));
        return false;
    }
    catch (const std::exception &e)
    {
        // Covers the failures that are not tied to one file, including that of GravaNoDisco; what
        // was written so far is not kept.
        QFile::remove(zip);
        log(QStringLiteral(" -> Erro ao compactar arquivo"));
        log(QStringLiteral(" - > ") + textoErro(e));
        return false;
    }
}

// The run in table backup, with whether the FTP copy matched; a failure is logged and closes the connections.
void TsrvBackup::registraBackup(bool enviadoFtp)
{
    try
    {
        // The connection sat idle through the dumps, the waits and the upload, so it may need
        // opening again.
        if (!unCon->connected())
            unCon->connect();
        const qint64 id =
            ProximoIdLivre(QStringLiteral("backup"), QStringLiteral("id"), QStringLiteral("seq_backup_id"));
        log(QStringLiteral(" -> Gravando informações do Backup no banco de dados"));
        // ProximoIdLivre answers 0 on failure; raising here leaves through the handler below,
        // before the transaction begins.
        if (id <= 0)
            throw std::runtime_error("Não foi possível obter um id livre para a tabela backup.");
        TDBTransaction tx(*unCon);
        // The time is the server's NOW(). realizadoHoje later compares this column with the day
        // and the scheduled hour, so this row is what keeps the base from being backed up again at
        // the next check.
        unCon->exec(QStringLiteral("INSERT INTO backup (id, bac_realizado, bac_ftp) VALUES (:id, NOW(), :ftp)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("ftp"), enviadoFtp}});
        tx.commit();
        log(enviadoFtp ? QStringLiteral(" -> Backup concluído com sucesso!")
                       : QStringLiteral(" -> Backup não foi enviado ao FTP!"));
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Não foi possível gravar a informação no banco de dados que o backup foi "
                           "concluído!"));
        erro(textoErro(e));
        // verificaBase sees the closed connection and ends the check with an error.
        fechaConexoes();
    }
}

// What a run of this base killed halfway left behind: its dumps, libzip's temporary beside the archive, the
// password file and the partial copies. Archives and their CRC files are never among them.
void TsrvBackup::removeSobras(const QString &pasta)
{
    // Limits the patterns to this CNPJ and BD number, so the files of other bases that share the
    // folder are left alone.
    const QString base = QStringLiteral("_%1-%2_*").arg(sCNPJ, sBD);
    int removidos =
        RemoveSobras(pasta, {QStringLiteral("roles") + base + QStringLiteral(".sql"),
                             QStringLiteral("dados") + base + QStringLiteral(".backup"),
                             QStringLiteral("backup") + base + QStringLiteral(".zip.*"), QStringLiteral("pgpass")});
    // Folders that are empty or refused are skipped, as copiaParaPasta does not write there
    // either. The name of the setting is left empty because the text of the refusal is not used.
    for (const QString &copias : {pasta1, pasta2})
        if (!copias.trimmed().isEmpty() && ConferePasta(copias, QString()).isEmpty())
            removidos += RemoveSobras(copias, {QStringLiteral("backup") + base + QStringLiteral(".parcial")});
    if (removidos > 0)
        log(QStringLiteral(" -> Removidos %1 arquivos deixados por um backup interrompido").arg(removidos));
}

// The whole run for the current base: leftovers removed, password file, dumps, archive, copies,
// upload, record. It gives whether the FTP copy matched in size, so false does not mean that the
// backup failed; without an FTP host the result is false too.
bool TsrvBackup::ExecutaBackup()
{
    bool tamanhoConfere = false;
    log(QStringLiteral(" -> Executando o Backup"));
    const QString pasta = PastaTemporaria(fConfig.pastaTemporaria);
    log(QStringLiteral(" -> Diretorio de destino ") + pasta);
    const QString roles = nomeArquivo(QStringLiteral("roles"), QStringLiteral(".sql"), pasta);
    const QString dados = nomeArquivo(QStringLiteral("dados"), QStringLiteral(".backup"), pasta);
    const QString zip = nomeArquivo(QStringLiteral("backup"), QStringLiteral(".zip"), pasta);
    const QString crc = zip.left(zip.size() - 4) + QStringLiteral(".crc");
    const QString senhas = pasta + QStringLiteral("pgpass");
    // Removes the dumps and the password file, on success and on failure. The archive and its CRC
    // file are left out on purpose, since reenviaFtp may need them at a later check.
    const auto limpa = [&] {
        for (const QString &f : {dados, roles, senhas})
            QFile::remove(f);
    };
    // Must come before the new files are written: its patterns would match the dumps and the
    // password file of this run as well.
    removeSobras(pasta);
    try
    {
        gravaArquivoSenhas(senhas);
        const QString falha = geraDumps(roles, dados, senhas);
        // Removed as soon as the dumps end, so the password does not stay on disk through the
        // minutes of waiting that follow.
        QFile::remove(senhas);
        if (!falha.isEmpty())
        {
            // A failed dump ends the run: an archive without it would pass for a backup.
            log(QStringLiteral(" -> Erro na criação do processo"));
            log(QStringLiteral(" - > ") + falha);
            log(QStringLiteral(" -> Execução do arquivo BAT retornou erro"));
            limpa();
            return false;
        }
        log(QStringLiteral(" -> Aguardando recurso a ser liberado da memória 3 (três) minutos"));
        espera(fConfig.esperaDumpMs);
        log(QStringLiteral(" -> Processo executado com sucesso"));
        log(QStringLiteral(" -> Finalizando o processo da memória (ProcessInfo)"));

        const bool compactou = compacta(zip, roles, dados);
        // An empty name tells copiaParaPasta that there is no archive and that the data dump must
        // be copied in its place.
        const QString arquivo = compactou ? zip : QString();
        bool copiado1 = false, copiado2 = false;
        if (!pedidoPendente())
            copiaParaPasta(1, pasta1, arquivo, dados, copiado1);
        if (!pedidoPendente())
            copiaParaPasta(2, pasta2, arquivo, dados, copiado2);

        // enviaFtp writes the CRC file itself between its two uploads. The other branch writes it
        // when nothing is sent, for want of a host or because of a pending request, so the local
        // archive has one there too.
        if (compactou && !ftpHost.trimmed().isEmpty() && !pedidoPendente())
            tamanhoConfere = enviaFtp(zip);
        else if (compactou)
            GravaArquivoCRC(QFile::encodeName(crc).toStdString(), QFile::encodeName(zip).toStdString());

        // The record depends on the local copies and not on the upload. With neither folder
        // written there is no row, the base stays not done, and the next check tries again.
        if (copiado1 || copiado2)
            registraBackup(tamanhoConfere);
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral(" -> Erro na criação do processo"));
        log(QStringLiteral(" - > ") + textoErro(e));
    }
    // Reached after an exception as well, since the handler above does not leave the method; the
    // early return for a failed dump calls limpa on its own.
    limpa();
    return tamanhoConfere;
}
