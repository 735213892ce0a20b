// unKivoBackup: the backup service TsrvBackup (systemd unit srvBackup): every interval it checks each database
// of the server and takes its daily backup: roles and data dumps, zip archive with its CRC file, copies to two
// folders, FTP upload with a size check, and a row of table backup.
//
// One event loop runs everything: the timer, the checks and the control requests, which arrive as signals
// (SIGTERM stop, SIGUSR1 pause, SIGUSR2 continue) through a self-pipe. A request that comes during a check waits
// for the current step of it; the check then ends and the request is served. Where a fault makes the service stop
// itself, the process exits non-zero so that systemd restarts it (78 for incomplete settings, which no restart
// can mend).
#pragma once

#include "backup/uBackupSuporte.h"
#include "core/data/DBConnection.h"

#include <QObject>
#include <QTime>
#include <QTimer>

#include <functional>
#include <memory>

class QSocketNotifier;

class TsrvBackup : public QObject
{
    Q_OBJECT
public:
    enum : int
    {
        saiNormal = 0,
        saiErro = 1,
        saiConfiguracao = 78
    };
    enum TPedido
    {
        pdNenhum,
        pdParar,
        pdPausar,
        pdContinuar,
        pdDesligar
    };

    // ServiceCreate: empties the log.
    explicit TsrvBackup(QObject *parent = nullptr);
    ~TsrvBackup() override;

    // The clock of the log, the schedule and the file names; tests inject theirs.
    void setRelogio(std::function<QDateTime()> relogio) { fRelogio = std::move(relogio); }
    QDateTime agora() const { return fRelogio(); }
    // Whether a SIGTERM comes from the machine going down rather than from a stop of the service.
    void setDesligamento(std::function<bool()> desligando) { fDesligando = std::move(desligando); }

    // "/install" and "/uninstall": write (or remove) the unit, reload and enable (or disable). 0 on success. The
    // install refuses a settings value the unit cannot hold (nothing written) and creates the service's account.
    int Instala(const QString &executavel);
    int Desinstala();

    // Service run: start and execution; returns false when the service stopped itself during execution.
    void ServiceStart();
    bool ServiceExecute();
    void ServicePause();
    void ServiceContinue();
    void ServiceStop(bool porErro = false);
    // The machine going down: the stop's work, under its own error line.
    void ServiceShutdown();
    // Called by the destructor.
    void ServiceDestroy();
    // A control request (from the signal handlers, or a test).
    void Pede(TPedido pedido);
    // Installs the SIGTERM/SIGUSR1/SIGUSR2 handlers that deliver requests to this loop.
    void InstalaSinais();

    void Timer1Timer();
    void VerificaBases();
    bool ExecutaBackup();

    // Helpers of the id of a new row; every value is bound.
    qint64 ProximaSequencia(const QString &sequencia);
    qint64 ProximoIdLivre(const QString &tabela, const QString &campo, const QString &sequencia);

    TLogBackup &log() { return fLog; }
    const TConfigBackup &config() const { return fConfig; }
    void setConfig(const TConfigBackup &c);
    QTimer *Timer1 = nullptr;
    TDBConnection *unCon = nullptr;
    TDBConnection *unConAux = nullptr;

    // State of the current database, as the check sets it for the run.
    QTime hora;
    bool bRealizado = false;
    QString sPath_pg, sUsuario, sPassword, sHost, sPorta, sDataBase, sCNPJ, sBD;
    QString baseAtual, pasta1, pasta2, ftpHost, ftpUsuario, ftpSenha, pastaPadrao;
    int quantidadeBases = 0;
    int numeroChecagem = 0;
    int execucoesHoje = 0;

signals:
    // The service ended by itself or on request, with the process's exit code.
    void Encerrar(int codigo);

private:
    // The service account, created when missing, and its rights on the service's files; false with the reason.
    bool preparaConta(QString &mensagem);
    void log(const QString &l) { fLog.EscreveLog(l); }
    void erro(const QString &l) { fLog.EscreveLog(QStringLiteral(" -> ") + l); }
    void fechaConexoes();
    // The stop's work (timer off, connections closed, its line) without ending the process: a query of the check
    // that failed, after which the check goes on.
    void desligaSemEncerrar();
    // Settings no restart can mend: the service ends with saiConfiguracao; false.
    bool encerraPorConfiguracao();
    // Emits Encerrar once, with the exit code of a normal end or of an error.
    void encerra(bool porErro);
    void desligaRegistrando(const QString &linha, const QString &linhaErro);
    void abreConexoes();
    void espera(int ms);
    bool pedidoPendente() const { return fPedido == pdParar || fPedido == pdPausar || fPedido == pdDesligar; }
    void atendePedido();
    QString parametro(int id, const QString &padrao, bool minimoDois, bool *achou = nullptr);
    QString pastaFerramentas();
    void removeSobras(const QString &pasta);
    void copiaParaPasta(int numero, const QString &pasta, const QString &arquivo, const QString &dumpDados,
                        bool &copiado);
    QString nomeArquivo(const QString &prefixo, const QString &extensao, const QString &pasta) const;
    QStringList listaBases();
    bool leParametrosBase(const QString &base);
    bool realizadoHoje(const QDate &hoje);
    int execucoesNaData(const QDate &hoje);
    void verificaBase(const QString &base);
    void gravaArquivoSenhas(const QString &senhas);
    // The pg_dump arguments naming the extensions installed into schema public; raises when they cannot be read.
    QStringList extensoesDoEsquema();
    QString geraDumps(const QString &roles, const QString &dados, const QString &senhas);
    bool compacta(const QString &zip, const QString &roles, const QString &dados);
    void registraBackup(bool enviadoFtp);
    // The archive and its CRC file to the FTP folder "backup"; true when the server's size of the archive is
    // the local one. Failures are logged.
    bool enviaFtp(const QString &zip);
    // The day's last run recorded with an upload that did not match: its archive again, the row marked on a match.
    void reenviaFtp(const QDate &hoje);

    std::function<QDateTime()> fRelogio;
    std::function<bool()> fDesligando;
    TLogBackup fLog;
    TConfigBackup fConfig;
    bool fEmChecagem = false;
    TPedido fPedido = pdNenhum;
    bool fEncerrando = false;
    int fPipe[2] = {-1, -1};
    QSocketNotifier *fNotificador = nullptr;
};
