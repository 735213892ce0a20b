// uImpressaoMDFe: DAMDFE print and the monitor's MDF-e routines.
#include "fiscal/documents/uImpressaoMDFe.h"

#include "fiscal/issuing/unDmNfeConversao.h"
#include "monitor/uEnviosMonitor.h"

#include <QPrinter>

#undef emit
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/ZOVaMDFeWebServices.h"
#include "fiscal/printing/ZOVaMDFeDAMDFEFR.h"

using namespace pmdfe;

void ImprimeDAMDFe(TZOVaMDFe &motor, const TImpressaoMdfe &pedido, QPrinter *dispositivo)
{
    TZOVaMDFeDAMDFEFR d;
    d.FastFile = pedido.modelo.toStdString();
    d.Sistema = pedido.sistema.toStdString();
    d.Cancelada = pedido.cancelada;
    d.MargemInferior = 8;
    d.MargemSuperior = 8;
    d.MargemEsquerda = 6;
    d.MargemDireita = 5.1;
    d.MostraPreview = !pedido.semJanelas;
    d.MostraSetup = !pedido.semJanelas;
    if (pedido.semJanelas)
        d.setNumCopias(pedido.copias);
    d.Dispositivo = dispositivo;
    motor.SetDAMDFE(&d);
    motor.Manifestos().Imprimir(); // the component leaves the engine when it goes out of scope
}

namespace
{
void comLogs(const std::function<void(const QString &)> &log, const std::function<void(const QString &)> &logDebug,
             const std::function<void(QStringList &, QStringList &)> &f)
{
    QStringList l, d;
    f(l, d);
    for (const QString &s : l)
        if (log)
            log(s);
    for (const QString &s : d)
        if (logDebug)
            logDebug(s);
}
} // namespace

void LigaEnviosMDFe(TEnviosProgramados &envios, TDmMDFE &dm, std::function<void(const QString &)> log,
                    std::function<void(const QString &)> logDebug)
{
    TZOVaMDFe &motor = dm.ZOVaMDFe1();
    dm.ConfiguraPastasMDFe(motor);
    envios.statusServicoMDFe = [&dm, &motor] {
        TStatusSefaz r;
        r.configurado = dm.ConfiguraZovamdfe(motor, 0, 1);
        if (!r.configurado)
            return r;
        TMDFeStatusServico &s = motor.WebServices().StatusServico;
        try
        {
            s.Executar();
            r.respondeu = true;
        }
        catch (const std::exception &e)
        {
            r.erro = QString::fromUtf8(e.what());
        }
        r.tpAmb = s.tpAmb == taProducao ? 1 : 2;
        r.verAplic = QString::fromStdString(s.verAplic);
        r.cStat = s.cStat;
        r.xMotivo = QString::fromStdString(s.xMotivo);
        r.cUF = s.cUF;
        r.tMed = s.TMed;
        r.xObs = QString::fromStdString(s.xObs);
        const QString formato = QStringLiteral("dd/MM/yyyy hh:mm:ss");
        r.dhRecbto = DataHoraQt(s.dhRecbto).toString(formato);
        r.dhRetorno = DataHoraQt(s.dhRetorno).toString(formato);
        r.bruto = QString::fromStdString(s.RetornoWS);
        return r;
    };
    envios.enviarAutorizacaoMDFe = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &d) { dm.EnviarAutorizacao(motor, id, l, d); });
    };
    envios.consultarAutorizacaoMDFe = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &d) { dm.ConsultarAutorizacao(motor, id, l, d); });
    };
    envios.enviarEncerramentoMDFe = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &) { dm.EnviarEncerramento(motor, id, l); });
    };
}
