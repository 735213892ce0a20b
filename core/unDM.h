// unDM: the main data module TDM (global DM) of KivoZunt and KivoMonitor: the three connections, the shared
// queries, the login state and the bootstrap that makes an empty database usable.
#pragma once

#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>

// What the start-up shows while the data module starts, handed in as callbacks so that the module holds no window:
// the splash's lines (the version check's progress, or why it is not available). Any of them may be empty.
struct TAvisoInicio
{
    // Adds a line to the splash.
    std::function<void(const QString &)> linha;
    // Widens the splash to the size that shows its lines.
    std::function<void()> amplia;
    // Clears the splash's lines.
    std::function<void()> limpa;
    // Stops the start-up after the data module's (the version check handed over to the copier, or failed).
    std::function<void()> para;
};

// TDM's shared progress dialog. The module holds no window: the windowed start-up hands it the dialog as the three
// callbacks (ProgressoEmJanela); without them a task runs and nothing is shown.
struct TProgressoDM
{
    QString Caption = QStringLiteral("Aguarde... Processando...");
    QString Text = QStringLiteral("Gravando...");
    int MinValue = 1;
    int MaxValue = 100;
    std::function<void(const TProgressoDM &)> mostra;  // opens the dialog with the caption, text and limits
    std::function<void(int, const QString &)> posicao; // moves its bar and replaces its text
    std::function<void()> fecha;

    // Shows the dialog while `tarefa` runs and closes it on every way out, an exception too.
    bool Executa(const std::function<bool()> &tarefa);
    void Progresso(int valor, const QString &texto);
};

// True while the login window is open: a lost main connection is then the login's to report. The login window
// sets it; without one, no login is open.
std::function<bool()> &LoginAberto();

// Steps of start-up that belong to later parts of the program. Each is empty until its unit registers itself;
// an empty step says plainly that it is not available, and nothing pretends to be done.
struct TEtapasInicio
{
    // Version check against the update store; false stops start-up (the copier took over or the store is broken).
    std::function<bool(const TAvisoInicio &)> verificaVersao;
    // Creates the main window when it does not exist.
    std::function<void()> criaPrincipal;
    // Opens the database maintenance window in first-installation mode.
    std::function<void()> abreManutencaoPrimeiraInstalacao;
    // True while the maintenance window exists (first-installation mode is on).
    std::function<bool()> manutencaoAberta;
    // Shows the login window modally; true when the user logged in.
    std::function<bool()> login;
    // Creates the data modules that live from login to shutdown.
    std::function<void()> criaModulosPosLogin;
};
TEtapasInicio &EtapasInicio();

class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // Steps 1 to 12 of the creation; any failure leaves as an exception for the caller to show.
    void bootstrap(const TAvisoInicio &aviso = {});

    int getUserID() const { return UserID; }
    QString getUserName() const { return UserName; }
    int getEmpresa();
    void ConfiguraUser(int iCodigo, const QString &sNome);

    bool ExisteSchema(const QString &schema);
    bool ExisteTabelaFB(const QString &tabela);
    void ConfiguraBD();
    void RodaPermissao();

    TDBConnection *unConn;
    TDBConnection *unConnAux;
    TDBConnection *unConnEntrada;

    TDBQuery *qrAux;
    TDBQuery *qrAux2;
    TDBQuery *qrAux3;
    TDBQuery *sqlProc;
    TDBQuery *qrLogin;
    TDBQuery *qrStream; // its single blob column is always named cstream
    TDBQuery *qrLayout;

    TProgressoDM pgdProgresso;

    // The user-interface translation read from row 1 of table arquivo (empty: built-in texts).
    QByteArray traducao;

    int UserID = 0;
    QString UserName;
    int EmpresaID = 1;
    // The permission tables were missing at start-up: first-installation mode.
    bool primeiraInstalacao = false;
    // A lost main connection says "Desconectado" and reconnects once; an unattended program (the monitor) turns
    // it off: nothing of it may wait on a dialog, and its next pass connects again.
    bool avisaDesconexao = true;

private slots:
    void unConnError(const EDatabaseError &e);

private:
    void configuraConexoes();
    void carregaTraducao();
    bool fReconectando = false;
    bool fIniciado = false; // the reconnect rule holds once the bootstrap is over
};

// One data module per thread: the program's is its interface thread's; a thread that saves on connections of
// its own (the concurrency tests and benchmarks) makes its own module.
extern thread_local QPointer<TDM> DM;
extern bool SuporteKivo;
extern bool KivoDesenvolvimento;
