// uEnviosNFe: the monitor's NF-e routines over the issuing module.
#include "monitor/uEnviosNFe.h"

#include "base/DateTime.h"
#include "issuing/unDmNFE.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeWebServices.h"

QString TextoStatusNFe(int status)
{
    switch (status)
    {
    case stNFeStatusServico: return QStringLiteral("Verificando Status do serviço");
    case stNFeRecepcao: return QStringLiteral("Enviando dados da NFe");
    case stNFeRetRecepcao: return QStringLiteral("Recebendo dados da NFe");
    case stNFeConsulta: return QStringLiteral("Consultando NFe");
    case stNFeCancelamento: return QStringLiteral("Enviando cancelamento de NFe");
    case stNFeInutilizacao: return QStringLiteral("Enviando pedido de Inutilização");
    case stNFeRecibo: return QStringLiteral("Consultando Recibo de Lote");
    case stNFeCadastro: return QStringLiteral("Consultando Cadastro");
    case stNFeEmail: return QStringLiteral("Enviando Email");
    case stNFeCCe: return QStringLiteral("Enviando Carta de Correção");
    case stNFeEvento: return QStringLiteral("Enviando Evento");
    default: return QStringLiteral("Parado");
    }
}

namespace
{
// Runs a routine with the module's two logs and hands their lines on.
template <class F>
void comLogs(const std::function<void(const QString &)> &log, const std::function<void(const QString &)> &logDebug,
             F rotina)
{
    // The routine fills these two lists while it runs; nothing reaches the callbacks before it
    // ends.
    QStringList l, d;
    struct Entrega
    {
        QStringList &l, &d;
        const std::function<void(const QString &)> &log, &logDebug;
        // Delivery sits in a destructor so that the lines gathered before an exception are still
        // shown while that exception travels on to the pass. A destructor is noexcept by default,
        // so a callback that raises here ends the program.
        ~Entrega()
        {
            for (const QString &x : l)
                if (log)
                    log(x);
            for (const QString &x : d)
                if (logDebug)
                    logDebug(x);
        }
    } entrega{l, d, log, logDebug};
    rotina(l, d);
}
} // namespace

TStatusSefaz StatusServicoNFe(TDmNfe &dm, int idNfe, int empresa)
{
    TZOVaNFe &motor = dm.ZOVaNFe1();
    TStatusSefaz s;
    // Returning before `configurado` is set tells the pass to leave the status panel alone.
    if (!dm.ConfiguraZovaNfe(motor, idNfe, empresa))
        return s;
    s.configurado = true;
    TNFeStatusServico &st = motor.WebServices().StatusServico;
    // A failed query is kept as text instead of raised, so the fields below are still filled and
    // the caller gets one complete answer. `respondeu` stays false because the assignment is never
    // reached.
    try
    {
        s.respondeu = st.Executar();
    }
    catch (const std::exception &e)
    {
        s.erro = QString::fromUtf8(e.what());
    }
    // A null date becomes an empty string, so the panel shows nothing rather than a formatted zero
    // date.
    const auto data = [](TDateTime d) { return d.isNull() ? QString() : QString::fromStdString(DateTimeToStr(d)); };
    // Any environment other than taHomologacao is reported as 1.
    s.tpAmb = st.tpAmb == taHomologacao ? 2 : 1;
    s.verAplic = QString::fromStdString(st.verAplic);
    s.cStat = st.cStat;
    s.xMotivo = QString::fromStdString(st.xMotivo);
    s.cUF = st.cUF;
    s.tMed = st.TMed;
    s.dhRecbto = data(st.dhRecbto);
    s.dhRetorno = data(st.dhRetorno);
    s.xObs = QString::fromStdString(st.xObs);
    s.bruto = QString::fromUtf8(st.RetornoWS.c_str());
    return s;
}

// The lambdas keep references to `dm` and its engine, so both must outlive `envios`; the callbacks
// are copied and may be temporaries. Calling this again replaces the NF-e routines and leaves the
// MDF-e ones untouched.
void LigaEnviosNFe(TEnviosProgramados &envios, TDmNfe &dm, std::function<void(const QString &)> log,
                   std::function<void(const QString &)> logDebug, std::function<void(const QString &)> status)
{
    TZOVaNFe &motor = dm.ZOVaNFe1();
    LigaEventosMotor(dm, motor, log, status, TextoStatusNFe);
    dm.ConfiguraPastas(motor);
    // The row's own id configures the engine, and -1 leaves the company to the document, so the
    // answer belongs to that row's environment.
    envios.statusServico = [&dm](const TTarefaFila &linha) { return StatusServicoNFe(dm, linha.id, -1); };
    envios.enviarAutorizacao = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &d) { dm.EnviarAutorizacao(motor, id, l, d); });
    };
    envios.consultarAutorizacao = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &d) { dm.ConsultarAutorizacao(motor, id, l, d); });
    };
    envios.enviarCancelamento = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &d) { dm.EnviarCancelamento(motor, id, l, d); });
    };
    envios.enviarCartaCorrecao = [&dm, &motor, log, logDebug](int id) {
        // This routine takes only the communication log, so the second list stays empty and
        // logDebug gets no line; the voiding routine below works the same way.
        comLogs(log, logDebug, [&](QStringList &l, QStringList &) { dm.EnviarCartaCorrecao(motor, id, l); });
    };
    envios.enviarInutilizacao = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &) { dm.EnviarInutilizacao(motor, id, l); });
    };
}
