// unDmNfeEnvio: the authorisation request of a queued document performed for the monitor: situation query by
// key, batch, answers into nfe_autorizacao, nfe and xml, the document's status, and the connection failure
// with its contingency.
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uParametros.h"
#include "issuing/unDmNFE.h"
#include "issuing/unDmNfeConversao.h"
#include "core/data/DBConnection.h"

#include "core/uRotinas.h"
#include "core/unDM.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/ZOVaNFeWebServices.h"
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"
#include "fiscal/nfe/pcnNFe.h"

#include <QTime>

#include <stdexcept>

namespace
{

// Answer codes of the authority (Manual de Orientação do Contribuinte, NF-e 4.00, annex "Tabela de códigos").
bool autorizada(int c)
{
    return c == 100 || c == 150;
}
bool denegada(int c)
{
    return c == 110 || c == 205 || c == 233 || c == 234 || c == 301 || c == 302 || c == 303;
}
bool cancelada(int c)
{
    return c == 101 || c == 151 || c == 155;
}
// Service paralysed: the request waits for the next pass.
bool paralisado(int c)
{
    return c == 108 || c == 109;
}

void registra(QStringList &l, const QString &t)
{
    l << QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + t;
}

// A fault of the document itself: a stored code, number or date the layout has no place for raises a logic
// error while the mirror becomes a document, and sending it again would fail the same way. Anything else (the
// database, the network, the certificate store) may pass by the next pass.
bool falhaDoDocumento(const std::exception &e)
{
    return dynamic_cast<const std::logic_error *>(&e) != nullptr;
}

// The transport's codes of a connection never made (proxy or host not found, refused, the TLS handshake or the
// certificates failed): nothing of the batch reached the authority. Any other failure of a send may have left
// the batch with it.
bool nadaSaiu(int codigoTransporte)
{
    switch (codigoTransporte)
    {
    case 5:  // proxy not resolved
    case 6:  // host not resolved
    case 7:  // connection refused
    case 35: // TLS handshake failed
    case 58: // client certificate refused
    case 60: // server certificate not trusted
    case 77: // CA file unreadable
        return true;
    default: return false;
    }
}

// The key a 539 names in its reason ("[chNFe:...]"), the one the authority holds the number under; empty when
// the reason names none.
QString chaveDoMotivo(const QString &motivo)
{
    const qsizetype p = motivo.indexOf(QStringLiteral("chNFe"));
    QString digitos;
    for (qsizetype i = p < 0 ? motivo.size() : p; i < motivo.size() && digitos.size() < 44; ++i)
        if (motivo.at(i).isDigit())
            digitos += motivo.at(i);
        else if (!digitos.isEmpty())
            break;
    return digitos.size() == 44 ? digitos : QString();
}

// The authority's duplicate answers: 204 the same key; 539 the same number under the other key it names.
bool duplicidade(int c, const QString &motivo)
{
    return c == 204 || (c == 539 && !chaveDoMotivo(motivo).isEmpty());
}

const QString kSemConexao = QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ");

// Some address of the document's customer takes its XML by e-mail: else nothing is prepared for one.
bool TemDestinatarioEmail(TDBConnection &c, int id_nfe)
{
    return c
        .exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM nfe n JOIN pessoa_email e ON e.id_pessoa_endereco = "
                             "n.id_pessoa_endereco WHERE n.id = :id AND e.pes_ema_envia_xml AND "
                             "COALESCE(trim(e.pes_ema_email), '') <> '')"),
              {{QStringLiteral("id"), id_nfe}})
        .rows[0][0]
        .toBool();
}
} // namespace

int TDmNfe::TempoProcessamentoLote(const TZOVaNFe &engine)
{
    const int ms = engine.Configuracoes().WebServices().TimeOut();
    return 2 * (ms > 0 ? ms : 15000) / 1000;
}

bool TDmNfe::MarcaSaidaLote(TNfe_autorizacao &a, bool saiu)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    if (saiu)
    {
        // Under the document's lock, as the console takes a document back to edition: whichever comes first, the
        // other sees it (a batch out, or the document no longer queued and its request gone).
        const std::optional<int> agora = TravaNfe(c, a.id_nfe.value_or(0));
        if (agora != stnFila && agora != stnContingencia)
            return false;
    }
    // The server's clock, read when the statement runs: a monitor on another workstation reads the same one.
    const TDBResult r = c.exec(QStringLiteral("UPDATE nfe_autorizacao SET nfe_aut_env_saida = CASE WHEN :s THEN "
                                              "CAST(clock_timestamp() AS timestamp) END WHERE id = :id RETURNING "
                                              "nfe_aut_env_saida"),
                               {{QStringLiteral("s"), saiu}, {QStringLiteral("id"), a.id.value_or(0)}});
    if (saiu && a.id && r.isEmpty())
        return false;
    tx.commit();
    a.nfe_aut_env_saida = r.isEmpty() ? QDateTime() : r.value(0, QStringLiteral("nfe_aut_env_saida")).toDateTime();
    return true;
}

std::optional<double> TDmNfe::LoteSemResposta(int id_nfe)
{
    const TDBResult r = aux().exec(
        QStringLiteral(
            "SELECT EXTRACT(EPOCH FROM CAST(clock_timestamp() AS timestamp) - a.nfe_aut_env_saida) AS segundos FROM "
            "(SELECT * FROM nfe_autorizacao WHERE id_nfe = :id ORDER BY id DESC LIMIT 1) a WHERE "
            "a.nfe_aut_env_saida IS NOT NULL AND COALESCE(a.nfe_aut_env_cstat, 999) = 999 AND "
            "a.nfe_aut_proc_cstat IS NULL"),
        {{QStringLiteral("id"), id_nfe}});
    if (r.isEmpty())
        return std::nullopt;
    return r.value(0, QStringLiteral("segundos")).toDouble();
}

void TDmNfe::RegistraExcecao(QStringList &Log, const QString &rotina, const std::exception &e, TZOVaNFe *engine)
{
    registra(Log, rotina);
    // No document loaded yet: the line goes with no alerts.
    if (engine)
        registra(Log,
                 QStringLiteral("Alertas pZovaNfe.NotasFiscais.Items[0] : ==> ") +
                     (engine->NotasFiscais().Count() > 0 ? TextoQt(engine->NotasFiscais()[0].Alertas()) : QString()));
    registra(Log, QStringLiteral("E: Exception : ==> ") + QString::fromUtf8(e.what()));
}

bool TDmNfe::MudaStatus(int id_nfe, int status, QStringList &Log)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    auto muda = [&](int de, int ou) { return MudaStatusNfe(c, id_nfe, de, ou, status); };
    bool mudou = muda(stnFila, stnContingencia);
    // What the authority answered has happened whatever the console did meanwhile: a console that took the
    // document back finds it settled when it comes for it.
    if (!mudou && (status == stnAprovada || status == stnDenegada || status == stnCancelada))
    {
        mudou = muda(stnEdicao, stnRejeitada) || (status == stnCancelada && muda(stnAprovada, stnAprovada));
        if (mudou)
            registra(Log, QStringLiteral("O documento saiu da fila durante o envio, mas a SEFAZ já respondeu por ele: "
                                         "gravado como ") +
                              DescricaoStatusNfe(c, status));
    }
    if (!mudou)
    {
        registra(Log, MensagemStatusAtualNfe(c, id_nfe) + QStringLiteral(" Nada foi alterado."));
        return false;
    }
    tx.commit();
    return true;
}

TNfe_autorizacao TDmNfe::AutorizacaoAtual(int id_nfe)
{
    std::vector<TNfe_autorizacao> v = LeLinhasNfe<TNfe_autorizacao>(aux(), id_nfe);
    if (v.empty())
    {
        TNfe_autorizacao a;
        a.id_nfe = id_nfe;
        return a;
    }
    return v.back();
}

void TDmNfe::GravaAutorizacao(TNfe_autorizacao &a)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    if (a.id)
        AtualizaLinhaNfe(c, a);
    else
        InsereLinhaNfe(c, a);
    tx.commit();
}

QString TDmNfe::ChaveAuxiliar(const QString &chave) const
{
    return !fChaveAnterior.isEmpty() && fChaveAnterior != chave ? fChaveAnterior : chave;
}

void TDmNfe::GravaAutorizacaoEnvio(TZOVaNFe &engine, TNfe_autorizacao &a, int idXml)
{
    const TWebServices &ws = engine.WebServices();
    const QString chave = TextoQt(engine.NotasFiscais()[0].NumID());
    a.nfe_aut_chave_auxiliar = ChaveAuxiliar(chave);
    const TNFeRecepcao &e = ws.Enviar;
    if (e.Sincrono || ws.Retorno.cStat == 0)
    {
        a.nfe_aut_env_recibo = TextoQt(e.Recibo());
        a.nfe_aut_env_versao_layout = TextoQt(e.versao).left(10);
        a.nfe_aut_env_versao_aplic = TextoQt(e.verAplic).left(10);
        a.nfe_aut_env_cstat = e.cStat ? std::optional<int>(e.cStat) : std::nullopt;
        a.nfe_aut_env_xmotivo = TextoQt(e.xMotivo).left(255);
        a.nfe_aut_env_dhrecbto = DataHoraQt(e.dhRecbto);
        a.nfe_aut_env_tmed = e.TMed;
    }
    else
    {
        const TNFeRetRecepcao &r = ws.Retorno;
        a.nfe_aut_env_recibo = TextoQt(r.Recibo());
        a.nfe_aut_env_versao_layout = TextoQt(r.versao).left(10);
        a.nfe_aut_env_versao_aplic = TextoQt(r.verAplic).left(10);
        a.nfe_aut_env_cstat = r.cStat;
        a.nfe_aut_env_xmotivo = TextoQt(r.xMotivo).left(255);
    }
    if (idXml > 0)
        a.id_xml = idXml;
    GravaAutorizacao(a);
}

void TDmNfe::GravaAutorizacaoProc(TZOVaNFe &engine, TNfe_autorizacao &a)
{
    const TProcNFe &p = engine.NotasFiscais()[0].NFe().procNFe;
    const QString chave = TextoQt(engine.NotasFiscais()[0].NumID());
    {
        TDBConnection &c = aux();
        TDBTransaction tx(c);
        c.exec(QStringLiteral("UPDATE nfe SET id_chave = :k WHERE id = :id"),
               {{QStringLiteral("k"), chave}, {QStringLiteral("id"), a.id_nfe.value_or(0)}});
        tx.commit();
    }
    a.nfe_aut_chave_auxiliar = ChaveAuxiliar(chave);
    a.nfe_aut_proc_chnfe = TextoQt(p.chNFe).isEmpty() ? chave : TextoQt(p.chNFe);
    a.nfe_aut_proc_dhrecbto = DataHoraQt(p.dhRecbto);
    if (a.nfe_aut_proc_dhrecbto.isValid())
        a.nfe_aut_env_dhrecbto = a.nfe_aut_proc_dhrecbto;
    a.nfe_aut_proc_nprot = TextoQt(p.nProt).left(15);
    a.nfe_aut_proc_digval = TextoQt(p.digVal).left(28);
    a.nfe_aut_proc_cstat = p.cStat ? std::optional<int>(p.cStat) : std::nullopt;
    a.nfe_aut_proc_xmotivo =
        p.cStat == 217 ? QStringLiteral("NF-e não consta na base de dados da SEFAZ") : TextoQt(p.xMotivo).left(255);
    GravaAutorizacao(a);
}

void TDmNfe::GravaAutorizada(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    NotaFiscal &nota = engine.NotasFiscais()[0];
    registra(LogDebug, QStringLiteral("Atualizando status"));
    TDBConnection &c = aux();
    {
        TDBTransaction tx(c);
        c.exec(QStringLiteral("UPDATE nfe SET id_chave = :k, data_autorizacao = LOCALTIMESTAMP(0) WHERE id = :id"),
               {{QStringLiteral("k"), TextoQt(nota.NumID())}, {QStringLiteral("id"), id_nfe}});
        MudaStatus(id_nfe, stnAprovada, Log);
        tx.commit();
    }
    registra(LogDebug, QStringLiteral("Gravando XML"));
    GuardaProcessado(engine, id_nfe);
}

bool TDmNfe::GravaAutorizadaOuDenegada(TZOVaNFe &engine, int id_nfe, int codigo, QStringList &Log,
                                       QStringList &LogDebug)
{
    if (autorizada(codigo))
        GravaAutorizada(engine, id_nfe, Log, LogDebug);
    else if (denegada(codigo))
    {
        MudaStatus(id_nfe, stnDenegada, Log);
        GuardaProcessado(engine, id_nfe);
    }
    else
        return false;
    return true;
}

void TDmNfe::Autorizada(int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    ImprimeDanfeEnvio(id_nfe, Log, LogDebug);
    const std::optional<TNfe> n = leNfe(aux(), id_nfe);
    // The e-mail goes once; a document found authorised by the situation of its key has not had it, since the
    // answer it follows was lost.
    if (n && !n->nfe_email_enviado.value_or(false) &&
        ParametroBool(PAR_FISCAL_NFE_ENVIO_AUTOMATICO_DE_EMAIL_EMP, n->id_empresa.value_or(0)))
        EnviaEmailAutorizada(id_nfe, Log, LogDebug);
}

void TDmNfe::ImprimeDanfeEnvio(int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    registra(LogDebug, QStringLiteral("Verificando se NFE ou NFCE para impressão"));
    const TDBResult r =
        aux().exec(QStringLiteral("SELECT n.id_empresa, i.mod, COALESCE(i.impresso, '') AS impresso FROM nfe n JOIN "
                                  "nfe_ide i ON i.id_nfe = n.id WHERE n.id = :id"),
                   {{QStringLiteral("id"), id_nfe}});
    if (r.isEmpty())
        return;
    const bool nfce = r.text(0, QStringLiteral("mod")).trimmed() == QLatin1String("65");
    registra(LogDebug, QStringLiteral("Lendo quantidade de vias para impressão nfce"));
    // Copies of the NFC-e receipt or of the A4 DANFE; a text that is no whole number prints nothing.
    const int vias =
        ParametroInt(nfce ? PAR_FISCAL_NFCE_QUANTIDADE_DE_VIAS_NFCE_EMP : PAR_FISCAL_NFE_QUANTIDADE_VIAS_NFE_EMP,
                     r.integer(0, QStringLiteral("id_empresa")))
            .value_or(0);
    if (vias <= 0 || r.text(0, QStringLiteral("impresso")).trimmed() == QLatin1String("S"))
        return;
    const QString rotina = nfce ? QStringLiteral("ImprimirDanfeFastCupom") : QStringLiteral("ImprimirDanfeFastA4");
    registra(LogDebug, rotina + QStringLiteral(" (%1,%2);").arg(id_nfe).arg(vias));
    try
    {
        if (nfce)
            ImprimirDanfeFastCupom(id_nfe, vias);
        else
            ImprimirDanfeFastA4(id_nfe, vias);
    }
    catch (const std::exception &e)
    {
        // A print that failed leaves the document unprinted ("impresso" unchanged) and the rest of the
        // routine goes on: the authorisation is already stored.
        RegistraExcecao(Log, rotina, e);
    }
}

void TDmNfe::EnviaEmailAutorizada(int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    try
    {
        registra(LogDebug, QStringLiteral("Query Email qrAux.Open qrAux.First"));
        if (!TemDestinatarioEmail(*DM->unConn, id_nfe))
            return;
        registra(LogDebug, QStringLiteral("DmNfe.PreparaEmailNfe(id_nfe, 1, True);"));
        PreparaEmailNfe(id_nfe, 1, fImpressao != nullptr);
        if (EmailDestinatario.isEmpty())
            return;
        registra(Log, QStringLiteral(" Preparando envio e-mail: ") + EmailDestinatario);
        registra(Log, QStringLiteral(" Enviando e-mail"));
        registra(LogDebug, QStringLiteral("DmNfe.EnviaEmailNfe(1, EmailDestinatario, EmailAssunto, true);"));
        if (EnviaEmailNfe(1, EmailDestinatario, EmailAssunto, true))
        {
            TDBConnection &c = aux();
            TDBTransaction tx(c);
            c.exec(QStringLiteral("UPDATE nfe SET nfe_email_enviado = true, nfe_email_enviado_data_hora = "
                                  "LOCALTIMESTAMP(0) WHERE id = :id"),
                   {{QStringLiteral("id"), id_nfe}});
            tx.commit();
            registra(Log, QStringLiteral(" E-mail enviado"));
        }
        else
            registra(Log, QStringLiteral(" Falha no envio do e-mail"));
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("Erro ao enviar e-mail"), e);
    }
}

void TDmNfe::GuardaProcessado(TZOVaNFe &engine, int id_nfe)
{
    NotaFiscal &nota = engine.NotasFiscais()[0];
    const int idXml = aux()
                          .exec(QStringLiteral("SELECT COALESCE(id_xml, 0) AS id_xml FROM nfe WHERE id = :id"),
                                {{QStringLiteral("id"), id_nfe}})
                          .integer(0, QStringLiteral("id_xml"));
    // On the auxiliary connection, with the answer's other writes.
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    const int novo = GravarXML(BytesDe(nota.XMLOriginal()), idXml, &c);
    if (novo != idXml)
        c.exec(QStringLiteral("UPDATE nfe SET id_xml = :x WHERE id = :id"),
               {{QStringLiteral("x"), novo}, {QStringLiteral("id"), id_nfe}});
    tx.commit();
}

bool TDmNfe::PreparaDocumento(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    // Sign once: a document already signed for this request travels with its stored bytes, so its digest is
    // the one its printed QR code and its protocol carry.
    const std::optional<TNfe> n = leNfe(aux(), id_nfe);
    const int idXml = n ? n->id_xml.value_or(0) : 0;
    if (n && idXml > 0 && n->id_chave.trimmed() != QLatin1String("0"))
    {
        const QByteArray xml = LerXML(idXml);
        if (!xml.isEmpty() && !xml.contains("<protNFe"))
        {
            fChaveAnterior = n->id_chave;
            engine.NotasFiscais().Clear();
            engine.NotasFiscais().LoadFromString(std::string(xml.constData(), std::size_t(xml.size())));
            return true;
        }
    }
    registra(LogDebug, QStringLiteral("CarregaNFE"));
    return CarregaNFE(engine, id_nfe, Log, LogDebug, false, true);
}

void TDmNfe::FalhaConexao(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    TNfe_autorizacao a = AutorizacaoAtual(id_nfe);
    const std::optional<TNfe> n = leNfe(aux(), id_nfe);
    if (!n || n->id_status != stnFila || a.nfe_aut_env_cstat.value_or(0) != 0 || a.nfe_aut_proc_cstat.value_or(0) != 0)
        return;
    a.nfe_aut_env_xmotivo = kSemConexao;
    a.nfe_aut_env_dhrecbto = SERVIDOR_DATA_HORA();
    const int empresa = n->id_empresa.value_or(0);
    // The authority may hold a batch that left unanswered under the document's own key: a contingency key
    // would issue the same number twice.
    if (!ParametroBool(PAR_FISCAL_NFE_ENVIO_AUTOMATICO_EM_CONTIGENCIA_EMP, empresa) || LoteSemResposta(id_nfe))
    {
        // No send code: the request stays queued with the reason shown, and the next pass tries again.
        GravaAutorizacao(a);
        registra(Log, QStringLiteral("Sem conexão com a SEFAZ: o documento continua na fila"));
        return;
    }
    a.nfe_aut_env_cstat = 999;
    TDBConnection &c = aux();
    {
        TDBTransaction tx(c);
        // Only from the queue: a document the console took back meanwhile stays as it set it.
        if (!MudaStatusNfe(c, id_nfe, stnFila, stnFila, stnContingencia))
        {
            registra(Log, MensagemStatusAtualNfe(c, id_nfe) + QStringLiteral(" Nada foi alterado."));
            return;
        }
        GravaAutorizacao(a);
        // Offline contingency (tpEmis 9) exists for the NFC-e only; an NF-e waits in status 7 as it is.
        c.exec(QStringLiteral("UPDATE nfe_ide SET tpemis = 9, dhcont = LOCALTIMESTAMP(0), xjust = 'EMISSAO EM "
                              "CONTIGENCIA POR FALHA DE CONEXAO' WHERE id_nfe = :id AND mod = '65'"),
               {{QStringLiteral("id"), id_nfe}});
        tx.commit();
    }
    // The new emission form changes the key: the document is built and signed again, and an NFC-e's receipt
    // goes with the customer now, carrying the contingency key and QR code.
    if (ConfiguraZovaNfe(engine, id_nfe, -2) && CarregaNFE(engine, id_nfe, Log, LogDebug, false, true) &&
        engine.Configuracoes().Geral().ModeloDF() == moNFCe)
        ImprimeDanfeEnvio(id_nfe, Log, LogDebug);
}

bool TDmNfe::GravaCancelamentoProc(TZOVaNFe &engine, int id_nfe, QStringList &Log)
{
    // A registered cancellation among the events settles the document; any other event (a correction letter)
    // leaves it to its protocol.
    const TNFeConsulta &sit = engine.WebServices().Consulta;
    for (size_t i = 0; i < sit.procEventoNFe.Count(); ++i)
    {
        const TRetEventoNFe &ev = sit.procEventoNFe[i].RetEventoNFe;
        for (size_t j = 0; j < ev.retEvento.Count(); ++j)
        {
            const TRetInfEvento &r = ev.retEvento[j].RetInfEvento;
            if ((r.tpEvento == teCancelamento || r.tpEvento == teCancSubst) && (r.cStat == 135 || r.cStat == 155))
            {
                GravaCancelamentoSituacao(engine, id_nfe, r.nProt, DataHoraQt(r.dhRegEvento), r.cStat, Log);
                return true;
            }
        }
    }
    return false;
}

void TDmNfe::LiquidaPelaSituacao(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    const TNFeConsulta &sit = engine.WebServices().Consulta;
    const int codigo = sit.cStat;
    TNfe_autorizacao a = AutorizacaoAtual(id_nfe);
    a.nfe_aut_chave_auxiliar = ChaveAuxiliar(TextoQt(engine.NotasFiscais()[0].NumID()));
    if (a.nfe_aut_env_versao_layout.isEmpty())
        a.nfe_aut_env_versao_layout = TextoQt(sit.versao).left(10);
    a.nfe_aut_env_versao_aplic = TextoQt(sit.verAplic).left(10);
    a.nfe_aut_env_cstat = codigo;
    a.nfe_aut_env_xmotivo = TextoQt(sit.XMotivo).left(255);
    a.nfe_aut_env_dhrecbto = DataHoraQt(sit.DhRecbto);
    {
        TDBTransaction g(aux());
        GravaAutorizacaoProc(engine, a);
        // Already authorised at the authority (an earlier answer was lost).
        if (!GravaAutorizadaOuDenegada(engine, id_nfe, codigo, Log, LogDebug))
        {
            if (cancelada(codigo))
                MudaStatus(id_nfe, stnCancelada, Log);
            else if (!paralisado(codigo))
                MudaStatus(id_nfe, stnRejeitada, Log);
        }
        g.commit();
    }
    if (autorizada(codigo))
        Autorizada(id_nfe, Log, LogDebug);
}

void TDmNfe::EnviarAutorizacao(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    try
    {
        registra(LogDebug, QStringLiteral("ConfiguraZovaNfe"));
        if (!ConfiguraZovaNfe(engine, id_nfe, -1) || !PreparaDocumento(engine, id_nfe, Log, LogDebug))
            return;
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e, &engine);
        try
        {
            if (falhaDoDocumento(e))
                MarcaFalhaAutorizacao(id_nfe, QString::fromUtf8(e.what()), Log);
            else
                registra(Log, QStringLiteral("O documento continua na fila: nova tentativa na próxima passagem"));
        }
        catch (const std::exception &e2)
        {
            RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e2);
        }
        return;
    }
    TNFeConsulta &sit = engine.WebServices().Consulta;
    try
    {
        engine.Consultar();
    }
    catch (const EZOVaDFeRespostaInvalida &e)
    {
        // An answer that did not parse is no answer: queued as it is, the next pass asks again.
        RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e);
        return;
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e);
        if (sit.cStat == 0)
        {
            try
            {
                FalhaConexao(engine, id_nfe, Log, LogDebug);
            }
            catch (const std::exception &e2)
            {
                RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e2);
            }
            return;
        }
    }
    try
    {
        if (GravaCancelamentoProc(engine, id_nfe, Log))
            return;
        const int codigo = sit.cStat;
        if (codigo != 217 && codigo != 0)
        {
            LiquidaPelaSituacao(engine, id_nfe, Log, LogDebug);
            return;
        }
        // Not at the authority yet: a batch that left a moment ago may still be in its processing.
        if (const std::optional<double> s = LoteSemResposta(id_nfe); s && *s < TempoProcessamentoLote(engine))
        {
            registra(Log, QStringLiteral("Lote enviado há %1 s ainda sem resposta: a SEFAZ o processa; nova consulta "
                                         "na próxima passagem")
                              .arg(*s, 0, 'f', 1));
            return;
        }
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e, &engine);
        return;
    }
    Envia(engine, id_nfe, Log, LogDebug);
}

bool TDmNfe::LiquidaDuplicidade(TZOVaNFe &engine, int id_nfe, int codigo, const QString &motivo, QStringList &Log,
                                QStringList &LogDebug)
{
    const std::string propria = engine.NotasFiscais()[0].NumID();
    std::string outra = codigo == 539 ? chaveDoMotivo(motivo).toStdString() : std::string();
    if (outra == propria)
        outra.clear();
    registra(Log, QStringLiteral("Duplicidade (%1): consultando a situação na SEFAZ").arg(codigo));
    engine.Consultar(outra);
    TNFeConsulta &sit = engine.WebServices().Consulta;
    if (outra.empty())
    {
        if (GravaCancelamentoProc(engine, id_nfe, Log))
            return true;
        if (sit.cStat == 217 || sit.cStat == 0)
            return false;
        LiquidaPelaSituacao(engine, id_nfe, Log, LogDebug);
        return true;
    }
    // The number is the authority's under another key: its protocol is recorded and the request answered,
    // and the document waits, neither rejected nor authorised under a key it does not carry.
    if (!autorizada(sit.cStat) && !denegada(sit.cStat))
        return false;
    TNfe_autorizacao a = AutorizacaoAtual(id_nfe);
    const TProcNFe &p = sit.protNFe;
    a.nfe_aut_env_cstat = codigo;
    a.nfe_aut_env_xmotivo = motivo.left(255);
    a.nfe_aut_proc_chnfe = TextoQt(outra);
    a.nfe_aut_proc_nprot = TextoQt(p.nProt.empty() ? sit.Protocolo : p.nProt).left(15);
    a.nfe_aut_proc_digval = TextoQt(p.digVal).left(28);
    a.nfe_aut_proc_dhrecbto = DataHoraQt(p.dhRecbto.value() ? p.dhRecbto : sit.DhRecbto);
    a.nfe_aut_proc_cstat = sit.cStat;
    a.nfe_aut_proc_xmotivo = TextoQt(sit.XMotivo).left(255);
    GravaAutorizacao(a);
    registra(Log, QStringLiteral("A SEFAZ tem este número sob a chave ") + TextoQt(outra) +
                      QStringLiteral(" (protocolo ") + a.nfe_aut_proc_nprot + QStringLiteral(")"));
    return true;
}

void TDmNfe::EnviarAutorizacaoDireta(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    try
    {
        if (!ConfiguraZovaNfe(engine, id_nfe, -1))
            return;
        engine.WebServices().StatusServico.Executar();
        if (!CarregaNFE(engine, id_nfe, Log, LogDebug, false, true))
            return;
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e, &engine);
        return;
    }
    Envia(engine, id_nfe, Log, LogDebug);
}

void TDmNfe::Envia(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    TWebServices &ws = engine.WebServices();
    TNfe_autorizacao a = AutorizacaoAtual(id_nfe);
    const int idXml = leNfe(aux(), id_nfe)->id_xml.value_or(0);
    try
    {
        // Marked before it leaves: a monitor stopped while the batch is out leaves the mark, and the next pass
        // waits for the authority instead of sending the document again.
        if (!MarcaSaidaLote(a, true))
        {
            registra(Log, QStringLiteral("O documento saiu da fila antes do envio: nada foi enviado"));
            return;
        }
        engine.Enviar(1, false, fSincrono, false);
    }
    catch (const EZOVaNFeLoteEmProcessamento &e)
    {
        // Accepted and still in processing after the tries: 103 with its receipt waits for the result query.
        RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e);
        GravaAutorizacaoEnvio(engine, a, idXml);
        a.nfe_aut_env_cstat = 103;
        GravaAutorizacao(a);
        return;
    }
    catch (const EZOVaDFeRespostaInvalida &e)
    {
        // Nothing of an answer that did not parse is stored: the next pass asks the situation of the key.
        RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e);
        return;
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e);
        if (ws.Enviar.cStat == 0 && ws.Retorno.cStat == 0)
        {
            try
            {
                if (nadaSaiu(engine.SSL().InternalErrorCode()))
                {
                    MarcaSaidaLote(a, false);
                    FalhaConexao(engine, id_nfe, Log, LogDebug);
                }
                else
                    // A time-out or a broken answer: the batch may be at the authority, whose situation decides.
                    registra(Log, QStringLiteral("Lote sem resposta: a situação será consultada na próxima passagem"));
            }
            catch (const std::exception &e2)
            {
                RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e2);
            }
            return;
        }
    }
    try
    {
        const int envio = ws.Enviar.cStat;
        const int protocolo = engine.NotasFiscais()[0].NFe().procNFe.cStat;
        // The authority holds the document already: its situation, never a rejection, settles it.
        const QString motivoProtocolo = TextoQt(engine.NotasFiscais()[0].NFe().procNFe.xMotivo);
        const QString motivoEnvio = TextoQt(ws.Enviar.xMotivo);
        if (duplicidade(protocolo, motivoProtocolo) || duplicidade(envio, motivoEnvio))
        {
            const bool doProtocolo = duplicidade(protocolo, motivoProtocolo);
            if (!LiquidaDuplicidade(engine, id_nfe, doProtocolo ? protocolo : envio,
                                    doProtocolo ? motivoProtocolo : motivoEnvio, Log, LogDebug))
                registra(Log, QStringLiteral("Duplicidade sem situação na SEFAZ: nova consulta na próxima passagem"));
            return;
        }
        {
            // The answer is stored whole or not at all: a monitor stopped half-way leaves the request queued,
            // and the next pass learns the outcome from the situation of the key.
            TDBTransaction g(aux());
            GravaAutorizacaoEnvio(engine, a, idXml);
            if (protocolo != 0)
                GravaAutorizacaoProc(engine, a);
            if (!EnviadoSicrono(engine, Log, LogDebug, id_nfe))
            {
                if (paralisado(envio) || paralisado(ws.Retorno.cStat))
                {
                    // The service is paralysed: the request stays pending for the next pass.
                    a.nfe_aut_env_cstat.reset();
                    GravaAutorizacao(a);
                }
                else
                    MudaStatus(id_nfe, stnRejeitada, Log);
            }
            g.commit();
        }
        if (autorizada(protocolo))
            Autorizada(id_nfe, Log, LogDebug);
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("EnviarAutorizacao"), e, &engine);
    }
}

bool TDmNfe::EnviadoSicrono(TZOVaNFe &engine, QStringList &Log, QStringList &LogDebug, int id_nfe)
{
    return GravaAutorizadaOuDenegada(engine, id_nfe, engine.NotasFiscais()[0].NFe().procNFe.cStat, Log, LogDebug);
}

void TDmNfe::ConsultarAutorizacao(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    try
    {
        registra(LogDebug, QStringLiteral("ConsultarAutorizacao"));
        if (!ConfiguraZovaNfe(engine, id_nfe, -1))
            return;
        if (LeLinhasNfe<TNfe_autorizacao>(aux(), id_nfe).empty() || !PreparaDocumento(engine, id_nfe, Log, LogDebug))
            return;
        engine.Consultar();
        TNFeConsulta &sit = engine.WebServices().Consulta;
        TNfe_autorizacao a = AutorizacaoAtual(id_nfe);
        const int codigo = sit.cStat;
        if (codigo == 217 || codigo == 0)
        {
            // The accepted batch is not in the authority's base yet: still in processing, asked again next pass.
            // Past its processing time it is taken for lost, and the request goes back to a first send (whose
            // situation query comes first).
            const double idade =
                aux()
                    .exec(QStringLiteral("SELECT COALESCE(EXTRACT(EPOCH FROM CAST(clock_timestamp() AS timestamp) - "
                                         "nfe_aut_env_saida), 1e9) AS idade FROM nfe_autorizacao WHERE id = :a"),
                          {{QStringLiteral("a"), a.id.value_or(0)}})
                    .value(0, QStringLiteral("idade"))
                    .toDouble();
            if (idade >= TempoProcessamentoLote(engine))
            {
                // A contingency document goes back to its re-send (999), the others to a first send.
                const std::optional<TNfe> n = leNfe(aux(), id_nfe);
                if (n && n->id_status == stnContingencia)
                    a.nfe_aut_env_cstat = 999;
                else
                    a.nfe_aut_env_cstat.reset();
                GravaAutorizacao(a);
                registra(Log,
                         QStringLiteral("Lote aceito e não processado pela SEFAZ: o documento será enviado de novo"));
            }
            else
                registra(Log, QStringLiteral("Lote aceito ainda em processamento na SEFAZ: nova consulta na próxima "
                                             "passagem"));
            return;
        }
        {
            TDBTransaction g(aux());
            GravaAutorizacaoProc(engine, a);
            if (!GravaAutorizadaOuDenegada(engine, id_nfe, codigo, Log, LogDebug))
            {
                if (cancelada(codigo) || codigo == 135)
                    MudaStatus(id_nfe, stnCancelada, Log);
                else if (codigo != 105 && !paralisado(codigo))
                    MudaStatus(id_nfe, stnRejeitada, Log);
            }
            // 105 or a service down leaves it: still in processing, the batch keeps its 103.
            g.commit();
        }
        if (autorizada(codigo))
            Autorizada(id_nfe, Log, LogDebug);
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("ConsultarAutorizacao"), e);
    }
}

void TDmNfe::GravaCancelamentoSituacao(TZOVaNFe &engine, int id_nfe, const std::string &nProt, const QDateTime &quando,
                                       int cStat, QStringList &Log)
{
    TDBConnection &c = aux();
    std::vector<TNfe_cancelamento> v = LeLinhasNfe<TNfe_cancelamento>(c, id_nfe);
    TNfe_cancelamento l = v.empty() ? TNfe_cancelamento{} : v.back();
    const TNFeConsulta &sit = engine.WebServices().Consulta;
    l.id_nfe = id_nfe;
    l.nfe_can_tpamb = engine.Configuracoes().WebServices().AmbienteCodigo();
    l.nfe_can_nprot = TextoQt(sit.Protocolo).left(15);
    l.nfe_can_chnfe = TextoQt(engine.NotasFiscais()[0].NumID());
    l.nfe_can_dhevento = l.nfe_can_proc_dhrecbto = quando;
    if (l.nfe_can_xjust.isEmpty())
        l.nfe_can_xjust = QStringLiteral("CANCELAMENTO REGISTRADO NA SEFAZ");
    l.nfe_can_proc_nprot = TextoQt(nProt).left(15);
    l.nfe_can_proc_cstat = cStat;
    l.nfe_can_proc_xmotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    l.id_xml = GravarXML(BytesDe(sit.RetNFeDFe.empty() ? sit.RetWS : sit.RetNFeDFe), 0);
    TDBTransaction tx(c);
    if (l.id)
        AtualizaLinhaNfe(c, l);
    else
        InsereLinhaNfe(c, l);
    tx.commit();
    MudaStatus(id_nfe, stnCancelada, Log);
}
