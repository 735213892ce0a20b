// uImpressaoMDFe: DAMDFE print and the monitor's MDF-e routines.
#include "manifests/uImpressaoMDFe.h"

#include "base/ZOVaUtil.h"
#include "core/unDM.h"
#include "issuing/unDmNfeConversao.h"
#include "monitor/uEnviosMonitor.h"

#include <QPrinter>

#undef emit
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/ZOVaMDFeWebServices.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "printing/ZOVaMDFeDAMDFEFR.h"

using namespace pmdfe;

// The engine must already hold the manifest; nothing is loaded here. The report component is a
// local that the engine merely points to, so it has to be filled in, attached and printed within
// this call.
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
    // The copies of the request count only when unattended; with windows, the component keeps its
    // own number and the set-up dialog is shown.
    if (pedido.semJanelas)
        d.setNumCopias(pedido.copias);
    d.Dispositivo = dispositivo;
    // Attached after its fields are set and before Imprimir, which prints through the attached
    // component.
    motor.SetDAMDFE(&d);
    motor.Manifestos().Imprimir(); // the component leaves the engine when it goes out of scope
}

namespace
{
// Bridges the module's routines, which fill lists, to the monitor's callbacks. The lines are
// delivered after f returns, the normal ones first and then the developer ones, so the two kinds
// are not interleaved in time. An exception from f delivers none of them. An empty callback drops
// its lines.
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

QString TextoStatusMDFe(int status)
{
    switch (status)
    {
    case stMDFeStatusServico: return QStringLiteral("Verificando Status do serviço");
    case stMDFeRecepcao: return QStringLiteral("Enviando dados da MDFe");
    case stMDFeRetRecepcao: return QStringLiteral("Recebendo dados da MDFe");
    case stMDFeConsulta: return QStringLiteral("Consultando MDFe");
    case stMDFeRecibo: return QStringLiteral("Consultando Recibo de Lote");
    case stMDFeEmail: return QStringLiteral("Enviando Email");
    case stMDFeEvento: return QStringLiteral("Enviando Evento");
    default: return QStringLiteral("Parado");
    }
}

namespace
{
// The result tells three outcomes apart: not configured, configured with no answer (the reason in
// erro), and answered. Both the monitor's status routine and the developer tests use it.
TStatusSefaz statusServico(TDmMDFE &dm, TZOVaMDFe &motor)
{
    TStatusSefaz r;
    r.configurado = dm.ConfiguraZovamdfe(motor, 0, 1);
    if (!r.configurado)
        return r;
    TMDFeStatusServico &s = motor.WebServices().StatusServico;
    // A failed call is kept as text and not passed on. The fields below are copied in either case,
    // so whatever part of the answer reached the service object is still shown.
    try
    {
        s.Executar();
        r.respondeu = true;
    }
    catch (const std::exception &e)
    {
        r.erro = QString::fromUtf8(e.what());
    }
    // Any environment other than production is reported as 2.
    r.tpAmb = s.tpAmb == taProducao ? 1 : 2;
    r.verAplic = QString::fromStdString(s.verAplic);
    r.versao = QString::fromStdString(s.versao);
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
}

QString q(const std::string &t)
{
    return QString::fromStdString(t);
}

// The developer page's MDF-e tests over the module and its engine. The manifest that "Carrega o XML" or
// "Consulta MDfe" loaded is the one "Enviar MDfe" sends and stores.
class TTestesDesenvolvimentoMDFe
{
public:
    // Keeps references, so the module and its engine must outlive this object and the closures
    // that share it.
    TTestesDesenvolvimentoMDFe(TDmMDFE &dm, TZOVaMDFe &motor) : fDm(dm), fMotor(motor) {}

    // Built from the tables and signed by CarregaMDFE, unlike the tests that read the stored XML
    // back.
    TResultadoTeste carregaXml(int id)
    {
        return executa([&](TResultadoTeste &r) {
            // False means that the manifest or its identification row does not exist. The ",
            // void()" lets a log line and the return of a lambda without result share one
            // statement.
            if (!fDm.CarregaMDFE(fMotor, id, r.log, r.logDebug, true))
                return r.log << naoEncontrado(id), void();
            // Set only after the load succeeded: it decides which XML row gravaPrimeiro
            // overwrites.
            fCarregado = id;
            r.log << QStringLiteral("MDF-e %1 carregado e assinado: %2")
                         .arg(id)
                         .arg(q(fMotor.Manifestos().Items(0).MDFe().infMDFe.Id));
        });
    }

    // The service is asked for its status first, so a service that is down is reported as such and
    // nothing is sent.
    TResultadoTeste enviar()
    {
        return executa([&](TResultadoTeste &r) {
            if (!statusRespondeu(r))
                return;
            if (fMotor.Manifestos().Count() == 0)
                return r.log << QStringLiteral("Nenhum MDF-e carregado: use \"Carrega o XML\" antes."), void();
            TMDFeRecepcao &e = fMotor.WebServices().Enviar;
            // executa turns an exception into a log line and knows nothing of the service used, so
            // the raw answer is saved here before the exception goes on. The event tests below do
            // the same.
            try
            {
                fMotor.Enviar(1, false, fDm.EnvioSincrono());
            }
            catch (...)
            {
                r.bruto = q(e.RetornoWS);
                throw;
            }
            // Stored as soon as the sending returns, whatever its code; the lines below only
            // report the answer.
            gravaPrimeiro();
            r.bruto = q(e.RetornoWS);
            // The enumeration counts from zero and the code from one: 0 is logged as 1 and 1 as 2.
            r.log << QStringLiteral("Envio MDFe") << QStringLiteral("tpAmb: %1").arg(int(e.TpAmb) + 1)
                  << QStringLiteral("verAplic: ") + q(e.verAplic) << QStringLiteral("cStat: %1").arg(e.cStat)
                  << QStringLiteral("cUF: %1").arg(e.cUF)
                  << QStringLiteral("xMotivo: ") + q(e.xMotivo)
                  // The authority's message to the taxpayer comes with the manifest's protocol.
                  << QStringLiteral("xMsg: ") + q(fMotor.Manifestos().Items(0).MDFe().procMDFe.xMsg)
                  << QStringLiteral("Recibo: ") + q(e.Recibo()) << QStringLiteral("Protocolo: ") + q(e.Protocolo);
        });
    }

    // Asks the authority about the manifest as stored, then overwrites its stored XML with the
    // engine's copy, which the query may have changed.
    TResultadoTeste consulta(int id)
    {
        return executa([&](TResultadoTeste &r) {
            if (!carregaGuardado(id, r))
                return;
            // The identifier is "MDFe" followed by 44 digits; keeping the digits leaves the key
            // the query takes.
            const std::string chave = OnlyNumber(fMotor.Manifestos().Items(0).MDFe().infMDFe.Id);
            if (!statusRespondeu(r))
                return;
            TMDFeConsulta &c = fMotor.WebServices().Consulta;
            c.SetMDFeChave(chave);
            c.Executar();
            gravaPrimeiro();
            const QString campo = QStringLiteral("DmMDFE.ZOVaMDFe1.WebServices.Consulta.");
            // Three empty lines between one field and the next.
            const QStringList separa{QString(), QString(), QString()};
            const auto dh = [](TDateTime t) { return q(DateTimeToStr(t)); };
            r.logDebug << QStringLiteral("ZOVaMDFe1.WebServices.Consulta.MDFeChave > ") + q(c.MDFeChave()) << separa
                       << campo + QStringLiteral("DhRecbto > ") + dh(c.DhRecbto) << separa
                       << campo + QStringLiteral("Protocolo > ") + q(c.Protocolo) << separa
                       << campo + QStringLiteral("cStat > ") + QString::number(c.cStat) << separa
                       << campo + QStringLiteral("XMotivo > ") + q(c.XMotivo) << separa
                       << campo + QStringLiteral("protMDFe.chMDFe > ") + q(c.protMDFe.chMDFe) << separa
                       << campo + QStringLiteral("protMDFe.dhRecbto > ") + dh(c.protMDFe.dhRecbto) << separa
                       << campo + QStringLiteral("protMDFe.nProt > ") + q(c.protMDFe.nProt) << separa
                       << campo + QStringLiteral("protMDFe.cStat > ") + QString::number(c.protMDFe.cStat) << separa
                       << campo + QStringLiteral("protMDFe.xMotivo > ") + q(c.protMDFe.xMotivo) << separa << q(c.RetWS)
                       << q(c.RetornoWS);
        });
    }

    // Prints the manifest already in the engine, so one of the loading tests must come first.
    TResultadoTeste imprimir()
    {
        return executa([&](TResultadoTeste &r) {
            if (fMotor.Manifestos().Count() == 0)
                return r.log << QStringLiteral("Nenhum MDF-e carregado: use \"Carrega o XML\" antes."), void();
            // Imprime is a function set from outside the module; calling it unset would throw.
            if (!fDm.Imprime)
                return r.log << QStringLiteral("Impressão do DAMDFE não configurada."), void();
            TImpressaoMdfe pedido;
            pedido.semJanelas = true;
            pedido.copias = 1;
            fDm.Imprime(fMotor, pedido);
            r.log << QStringLiteral("DAMDFE enviado à impressora.");
        });
    }

    // The raw answer is the result of this test: the manifest's status is not changed here.
    TResultadoTeste cancelamento(int id)
    {
        return executa([&](TResultadoTeste &r) {
            if (!carregaGuardado(id, r))
                return;
            TMDFeEnvEvento &ev = fMotor.WebServices().EnvEvento;
            try
            {
                fMotor.Cancelamento(std::string(), 1);
            }
            catch (...)
            {
                r.bruto = q(ev.RetornoWS);
                throw;
            }
            r.bruto = q(ev.RetornoWS);
        });
    }

    // Builds the same closing event as TDmMDFE::EnviarEncerramento, but from the current time and
    // with sequence 1, and records nothing in the tables.
    TResultadoTeste encerramento(int id)
    {
        return executa([&](TResultadoTeste &r) {
            if (!carregaGuardado(id, r))
                return;
            const TMDFe &d = fMotor.Manifestos().Items(0).MDFe();
            fMotor.EventoMDFe().Evento.Clear();
            TInfEvento &ev = fMotor.EventoMDFe().Evento.New().InfEvento;
            // Skips the four letters "MDFe" and takes the 44 digits. The size check comes first
            // because substr throws when the start lies beyond the end.
            ev.chMDFe = d.infMDFe.Id.size() > 4 ? d.infMDFe.Id.substr(4, 44) : std::string();
            ev.CNPJCPF = d.emit.CNPJCPF;
            ev.dhEvento = fMotor.Agora();
            ev.tpEvento = teEncerramento;
            ev.nSeqEvento = 1;
            ev.detEvento.nProt = d.procMDFe.nProt;
            ev.detEvento.dtEnc = Today();
            // The closing is declared in the first unloading municipality, and its state is the
            // first two of seven digits: 5103403 / 100000 = 51. With no municipality both are 0.
            const int mun = d.infDoc.infMunDescarga.Count() ? d.infDoc.infMunDescarga.Items(0).cMunDescarga : 0;
            ev.detEvento.cUF = mun / 100000;
            ev.detEvento.cMun = mun;
            TMDFeEnvEvento &ee = fMotor.WebServices().EnvEvento;
            try
            {
                fMotor.EnviarEvento(1);
            }
            catch (...)
            {
                r.bruto = q(ee.RetornoWS);
                throw;
            }
            r.bruto = q(ee.RetornoWS);
        });
    }

private:
    // Every test configures the engine with company 1 first; an exception is one line of the log.
    TResultadoTeste executa(const std::function<void(TResultadoTeste &)> &teste)
    {
        // Declared outside the try, so the lines and the raw answer gathered before an exception
        // are still returned.
        TResultadoTeste r;
        try
        {
            if (fDm.ConfiguraZovamdfe(fMotor, 0, 1))
                teste(r);
            else
                r.log << QStringLiteral("Configuração do MDF-e da empresa 1 não concluída.");
        }
        catch (const std::exception &e)
        {
            r.log << LinhaDeExcecao(QString::fromUtf8(e.what()));
        }
        return r;
    }

    static QString naoEncontrado(int id) { return QStringLiteral("MDF-e %1 não encontrado.").arg(id); }

    // 0 when the manifest does not exist, which carregaGuardado treats as not found.
    int idXml(int id) const
    {
        const TDBResult r =
            DM->unConnAux->exec(QStringLiteral("SELECT id_xml FROM mdfe WHERE id = :id"), {{QStringLiteral("id"), id}});
        return r.isEmpty() ? 0 : r.integer(0, QStringLiteral("id_xml"));
    }

    // The manifest's stored XML into the engine, its manifests and events cleared first.
    bool carregaGuardado(int id, TResultadoTeste &r)
    {
        fMotor.Manifestos().Clear();
        fMotor.EventoMDFe().Evento.Clear();
        const int xml = idXml(id);
        // Three cases end as not found: no manifest, no XML row and an empty XML. The engine stays
        // empty in all of them.
        const QByteArray texto = xml ? fDm.LerXML(xml) : QByteArray();
        if (texto.isEmpty())
        {
            r.log << naoEncontrado(id);
            return false;
        }
        fMotor.Manifestos().LoadFromString(texto.toStdString());
        // Set after the load, so that the id and the manifest in the engine belong together when
        // gravaPrimeiro writes.
        fCarregado = id;
        return true;
    }

    // Configures the engine for company 1 once more through statusServico; the manifests already
    // loaded are what the caller goes on with.
    bool statusRespondeu(TResultadoTeste &r)
    {
        const TStatusSefaz s = statusServico(fDm, fMotor);
        if (s.respondeu)
            return true;
        // A refused configuration leaves erro empty, hence the fixed text.
        r.log << LinhaDeExcecao(s.erro.isEmpty() ? QStringLiteral("Status do serviço do MDF-e sem resposta.") : s.erro);
        return false;
    }

    void gravaPrimeiro()
    {
        // Both conditions are needed: the id may be left from an earlier load while the engine has
        // been emptied since.
        if (fCarregado && fMotor.Manifestos().Count())
            fDm.GravarXML(QByteArray::fromStdString(fMotor.Manifestos().Items(0).XMLOriginal()), idXml(fCarregado));
    }

    TDmMDFE &fDm;
    TZOVaMDFe &fMotor;
    // The manifest the engine was last loaded with; 0 before the first load.
    int fCarregado = 0;
};
} // namespace

void LigaEnviosMDFe(TEnviosProgramados &envios, TDmMDFE &dm, std::function<void(const QString &)> log,
                    std::function<void(const QString &)> logDebug, std::function<void(const QString &)> status)
{
    // The closures below keep references to the module and to this engine, so envios must not call
    // them after dm is destroyed. The callbacks are copied into them.
    TZOVaMDFe &motor = dm.ZOVaMDFe1();
    LigaEventosMotor(dm, motor, log, status, TextoStatusMDFe);
    dm.ConfiguraPastasMDFe(motor);
    envios.statusServicoMDFe = [&dm, &motor] { return statusServico(dm, motor); };
    envios.enviarAutorizacaoMDFe = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &d) { dm.EnviarAutorizacao(motor, id, l, d); });
    };
    envios.consultarAutorizacaoMDFe = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &d) { dm.ConsultarAutorizacao(motor, id, l, d); });
    };
    // The closing writes no developer lines, so the second list stays empty.
    envios.enviarEncerramentoMDFe = [&dm, &motor, log, logDebug](int id) {
        comLogs(log, logDebug, [&](QStringList &l, QStringList &) { dm.EnviarEncerramento(motor, id, l); });
    };
    // One object shared by all the test closures: that is how the manifest loaded by one button is
    // still there for the next. It lives as long as one of the closures does.
    auto testes = std::make_shared<TTestesDesenvolvimentoMDFe>(dm, motor);
    TTestesMDFe &t = envios.testesMDFe;
    t.carregaXml = [testes](int id) { return testes->carregaXml(id); };
    t.enviar = [testes] { return testes->enviar(); };
    t.consulta = [testes](int id) { return testes->consulta(id); };
    t.imprimir = [testes] { return testes->imprimir(); };
    t.cancelamento = [testes](int id) { return testes->cancelamento(id); };
    t.encerramento = [testes](int id) { return testes->encerramento(id); };
}
