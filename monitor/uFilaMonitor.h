// uFilaMonitor: the fiscal queue of KivoMonitor apart from its window: the queue query, its rows, the pass that
// hands each row to the sending routine of its kind, and the one-second countdown between passes.
//
// The sending routines are those of the NF-e and MDF-e data modules; the pass reaches them through
// TEnviosMonitor, so that tests count the calls of fake senders and the program plugs in the data modules.
//
// A queued document whose last batch left without an answer stored (a monitor stopped while the authority worked
// on it) stays in the queue: each pass its routine asks the authority's situation and sends nothing until the key
// is known or the batch's processing time has passed (TDmNfe::TempoProcessamentoLote, 30 s); the pass never waits
// on it. Only the authority's answer or a fault of the document itself takes it to status 5.
//
// The queue read at the start of a pass may be old by the time a row's turn comes: the console may have taken the
// document back to edition meanwhile. The sending routine marks a batch's departure under the document's row
// lock, the lock the console's state changes take, and sends nothing when the document is no longer queued.
//
// No two monitors take the same row: a pass runs only while its monitor holds the database's advisory lock of the
// queue, taken at its start and released at its end. A monitor that cannot take it skips the pass. The
// connection is kept between passes with the queue query prepared on it; a pass whose connection, lock or query
// fails closes it, which releases the lock, and the next pass opens it again.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class TDBConnection;

// One queue row: the twenty columns of the queue query. The request columns are empty when null.
struct TTarefaFila
{
    int id = 0;
    int idStatus = 0;
    QString mod;
    int nnf = 0;
    int serie = 0;
    QString natop;
    QString empNome;
    QString pesNome;
    double vnf = 0;
    int idEmpresa = 0;
    int idPessoaEndereco = 0;
    int tentativa = 0;
    QString tpamb;
    std::optional<int> autEnvCstat;
    std::optional<int> autProcCstat;
    std::optional<int> canProcCstat;
    std::optional<int> carProcCstat;
    std::optional<int> inuProcCstat;
    int idMdfe = 0;
    std::optional<int> encerramento;
};

// The queue query: seven SELECTs, each after the comment line of its kind, in one UNION ordered by id, status,
// model, number and series.
QString SqlFilaMonitor();

// Reads the queue on `c`. Raises EDatabaseError.
QVector<TTarefaFila> LeFila(TDBConnection &c);
// The rows of a result of the queue query.
QVector<TTarefaFila> LeFila(const struct TDBResult &r);

// The answer of a status service, as the panel shows it.
struct TStatusSefaz
{
    bool configurado = false; // false: the engine could not be configured; the panel stays as it was
    bool respondeu = false;   // the service answered
    int tpAmb = 0;            // 1 production, 2 homologation
    QString verAplic;
    QString versao; // the answer's layout version: the MDF-e panel shows it under "Versão"
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    double tMed = 0;
    QString xObs;
    QString dhRecbto, dhRetorno; // "dd/mm/yyyy hh:nn:ss", empty when not given
    QString bruto;               // the authority's answer as it came
    QString erro;                // the message of a failed query
};

// What a developer test of the MDF-e page leaves in the window: `bruto`, when set, replaces the text of both
// logs; then `log` is appended to the communication log and `logDebug` to the developer log.
struct TResultadoTeste
{
    std::optional<QString> bruto;
    QStringList log, logDebug;
};

// The MDF-e page's developer tests, set by the MDF-e wiring; each configures the engine with company 1 first.
struct TTestesMDFe
{
    std::function<TResultadoTeste(int idMdfe)> carregaXml, consulta, cancelamento, encerramento;
    std::function<TResultadoTeste()> enviar, imprimir;
};

// The sending routines of the data modules, as the pass calls them, each with the row's document id. A routine
// that fails raises; the pass logs it and goes on with the next row.
class TEnviosMonitor
{
public:
    virtual ~TEnviosMonitor() = default;
    // NF-e status service for the company and environment of the row.
    virtual TStatusSefaz StatusServico(const TTarefaFila &linha) = 0;
    // MDF-e status service with company 1's settings.
    virtual TStatusSefaz StatusServicoMDFe() = 0;
    virtual void EnviarAutorizacao(int idNfe) = 0;
    virtual void ConsultarAutorizacao(int idNfe) = 0;
    virtual void EnviarCancelamento(int idNfe) = 0;
    virtual void EnviarCartaCorrecao(int idNfe) = 0;
    virtual void EnviarInutilizacao(int idNfe) = 0;
    virtual void EnviarAutorizacaoMDFe(int idMdfe) = 0;
    virtual void ConsultarAutorizacaoMDFe(int idMdfe) = 0;
    virtual void EnviarEncerramento(int idMdfe) = 0;
    // The developer page's MDF-e tests (not used by the queue).
    TTestesMDFe testesMDFe;
};

// A log line as the sending routines write them: "hh:mm:ss E: Exception : ==> " and the message.
QString LinhaDeExcecao(const QString &mensagem);

class TPassagemFila
{
public:
    explicit TPassagemFila(TEnviosMonitor &envios);

    // Every log line of the pass (the failures of rows and of the status services).
    std::function<void(const QString &)> onLog;
    // Called after the queue is read, after the status query and after every row (the window repaints).
    std::function<void()> onProcessa;
    // Called with the queue read, before the rows are sent (the window's grid).
    std::function<void(const QVector<TTarefaFila> &)> onFila;
    // Called with the status answer once per pass that had work.
    std::function<void(const TStatusSefaz &)> onStatus;

    enum TResultado
    {
        prExecutada,
        prOutroMonitor, // another monitor holds the queue
    };
    // One pass on the connection `c` (connected when it is not, and kept). A failed connection, lock or queue
    // query closes it, raises and ends the pass; a failing row is logged and the pass goes on.
    TResultado ExecutarFila(TDBConnection &c);

    // The last status query's result; false at start, kept by a pass with an empty queue.
    bool Status_Sefaz = false;

    // Hands one row to the routines of its kind (as the pass does for each row).
    void Despacha(const TTarefaFila &t);

private:
    void chama(const char *rotina, const std::function<void()> &f);
    TEnviosMonitor &fEnvios;
};

// The countdown between passes, as the one-second timer drives it: a pass on the tick that finds the countdown at
// 0, then 2 again; the button is enabled only while counting.
class TContagemMonitor
{
public:
    bool rodando = false; // "Parar Monitoramento" shown
    int contagem = 0;     // seconds to the next pass
    bool botaoHabilitado = true;
    QString status = QStringLiteral("Parado");

    // Start or stop; a restart resumes the countdown where it was.
    void alterna();
    QString legendaBotao() const
    {
        return rodando ? QStringLiteral("Parar Monitoramento") : QStringLiteral("Iniciar Monitoramento");
    }
    // One tick; `passagem` runs the pass (its exceptions are the caller's to report, never raised here).
    void tick(const std::function<void()> &passagem);
};
