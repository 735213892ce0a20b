// unDmNfeEventos: cancellation, correction-letter and number-voiding requests performed for the monitor: the
// event or voiding request built from the request row and the stored XML, sent, and its answer stored.
#include "issuing/unDmNFE.h"
#include "core/catalogues/uCodigos.h"
#include "issuing/unDmNfeConversao.h"
#include "core/data/DBConnection.h"

#include "core/uRotinas.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/ZOVaNFeWebServices.h"
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"
#include "fiscal/nfe/pcnEventoNFe.h"
#include "fiscal/nfe/pcnNFe.h"

#include <QTime>

namespace
{

// Each request method configures the engine for the note, reads its rows through aux(), talks to
// the authority and copies status, reason, date, protocol and XML id into the request row. The
// exchange ends before the TDBTransaction opens, so that transaction does not wait on the network.
// The request row and any change of the note's status are committed together. Cancellation and
// correction letter share CarregaXmlGuardado and EnviaEvento, which clear the engine's lists
// because one engine serves many requests. A std::exception ends in the Log and does not reach the
// caller.
std::string s(const QString &t)
{
    return t.trimmed().toStdString();
}
// Voiding granted (102), a number of the range already voided (256), the same range already requested (563).
bool inutilizado(int c)
{
    return c == 102 || c == 256 || c == 563;
}

} // namespace

// Clears the engine's notes before looking at the XML, so a note left by an earlier request cannot
// lend its issuer to this one. With no stored XML the list stays empty, which is why the callers
// test NotasFiscais().Count() before they read the issuer's CNPJ.
bool TDmNfe::CarregaXmlGuardado(TZOVaNFe &engine, int id_xml)
{
    const QByteArray xml = LerXML(id_xml);
    engine.NotasFiscais().Clear();
    if (xml.isEmpty())
        return false;
    engine.NotasFiscais().LoadFromString(std::string(xml.constData(), std::size_t(xml.size())));
    return true;
}

// Sends one event and returns a copy of the answer to it, which outlives the next Clear. No value
// means that the reply held no event result; the callers then leave the request row as it was.
std::optional<TRetInfEvento> TDmNfe::EnviaEvento(TZOVaNFe &engine, const TInfEvento &evento)
{
    // New adds to the list, so without this Clear the batch would carry the previous event as
    // well.
    engine.EventoNFe().Evento.Clear();
    TInfEvento &e = engine.EventoNFe().Evento.New().InfEvento;
    e = evento;
    engine.EnviarEvento(1);
    const TRetEventoNFe &r = engine.WebServices().EnvEvento.EventoRetorno();
    if (r.retEvento.Count() == 0)
        return std::nullopt;
    return r.retEvento[0].RetInfEvento;
}

// Asks the authority for the note's situation before sending anything. A note already cancelled
// there is settled from that answer, so a request whose reply was lost earlier is not sent again.
// Both roads update the last cancellation row and move the note from stnAprovada to stnCancelada.
void TDmNfe::EnviarCancelamento(TZOVaNFe &engine, int id_nfe, QStringList &Log, QStringList &LogDebug)
{
    try
    {
        LogDebug << QStringLiteral("ConfiguraZovaNfe");
        if (!ConfiguraZovaNfe(engine, id_nfe, -1))
            return;
        TDBConnection &c = aux();
        LogDebug << QStringLiteral("Abrindo DmNfe.qrNfe");
        const std::optional<TNfe> n = leNfe(c, id_nfe);
        LogDebug << QStringLiteral("mNfe.qrNfe aberto");
        const std::vector<TNfe_autorizacao> aut = LeLinhasNfe<TNfe_autorizacao>(c, id_nfe);
        std::vector<TNfe_cancelamento> canc = LeLinhasNfe<TNfe_cancelamento>(c, id_nfe);
        LogDebug << QStringLiteral("qrNfe_Autorizacao qrNfe_Cancelamento aberto");
        if (aut.empty() || canc.empty())
            return;
        // Works on a copy: the stored row changes when AtualizaLinhaNfe writes it inside the
        // transaction.
        TNfe_cancelamento l = canc.back();
        LogDebug << QStringLiteral(
            "pZovaNfe.NotasFiscais.LoadFromString(DmNfe.LerXML(DmNfe.qrNfe_Autorizacaoid_xml.Value))");
        CarregaXmlGuardado(engine, n->id_xml.value_or(aut.back().id_xml.value_or(0)));
        TNFeConsulta &sit = engine.WebServices().Consulta;
        LogDebug << QStringLiteral("DmNfe.qrNfe_Autorizacaonfe_aut_proc_chnfe.Value = ") +
                        aut.back().nfe_aut_proc_chnfe;
        sit.setNFeChave(s(aut.back().nfe_aut_proc_chnfe.isEmpty() ? l.nfe_can_chnfe : aut.back().nfe_aut_proc_chnfe));
        LogDebug << QStringLiteral("pZovaNfe.WebServices.Consulta.executar");
        sit.Executar();
        LogDebug << QStringLiteral("pZovaNfe.WebServices.Consulta.executado pZovaNfe.WebServices.Consulta.cStat = %1")
                        .arg(sit.cStat);
        const QString linhaStatus =
            QStringLiteral("update nfe set id_status = %1 where id = %2").arg(int(stnCancelada)).arg(id_nfe);
        if (sit.cStat == 101 || sit.cStat == 151 || sit.cStat == 155)
        {
            // Already cancelled at the authority: answered from the situation, no event is sent.
            LogDebug << QStringLiteral("pZovaNfe.WebServices.Consulta.cStat = %1").arg(sit.cStat);
            l.nfe_can_proc_cstat = sit.cStat;
            l.nfe_can_proc_xmotivo = TextoQt(sit.XMotivo).left(255);
            l.nfe_can_proc_dhrecbto = DataHoraQt(sit.DhRecbto);
            l.nfe_can_proc_nprot = TextoQt(sit.Protocolo).left(15);
            // The XML is stored before the row is written because the row needs its id.
            l.id_xml = GravarXML(BytesDe(sit.RetWS), 0);
            TDBTransaction tx(c);
            AtualizaLinhaNfe(c, l);
            // A note found in another status is reported in the Log, yet the row is still
            // committed, since the authority's answer stands whatever happened to the note here.
            if (!MudaStatusNfe(c, id_nfe, stnAprovada, stnAprovada, stnCancelada))
                Log << MensagemStatusAtualNfe(c, id_nfe);
            tx.commit();
            LogDebug << linhaStatus;
            return;
        }
        LogDebug << QStringLiteral("with pZovaNfe.EventoNFe.Evento.Add do");
        TInfEvento e;
        NotaFiscal *nota = engine.NotasFiscais().Count() ? &engine.NotasFiscais()[0] : nullptr;
        e.CNPJ = nota ? nota->NFe().Emit.CNPJCPF : std::string();
        e.chNFe = s(l.nfe_can_chnfe);
        // The first two digits of an access key are the issuer's UF code: a key beginning with 35
        // gives 35.
        e.setcOrgao(QString::fromStdString(e.chNFe).left(2).toInt());
        e.dhEvento = DataHoraDFe(l.nfe_can_dhevento);
        e.tpEvento = teCancelamento;
        e.nSeqEvento = 1;
        e.detEvento.nProt = s(l.nfe_can_nprot);
        e.detEvento.xJust = s(l.nfe_can_xjust);
        LogDebug << QStringLiteral("pZovaNfe.EnviarEvento(1);");
        const std::optional<TRetInfEvento> r = EnviaEvento(engine, e);
        if (!r)
            return;
        l.nfe_can_proc_cstat = r->cStat;
        l.nfe_can_proc_xmotivo = TextoQt(r->xMotivo).left(255);
        l.nfe_can_proc_dhrecbto = DataHoraQt(r->dhRegEvento);
        l.nfe_can_proc_nprot = TextoQt(r->nProt).left(15);
        // The event's own XML is preferred; the whole reply is kept when the event brought none.
        l.id_xml = GravarXML(BytesDe(r->XML.empty() ? engine.WebServices().EnvEvento.RetWS : r->XML), 0);
        TDBTransaction tx(c);
        LogDebug << QStringLiteral("DmNfe.qrNfe_Cancelamento.Post;");
        AtualizaLinhaNfe(c, l);
        // 135 is an event registered and linked to the note, 155 a cancellation accepted after the
        // deadline. With another code the answer is stored in the row and the note keeps its
        // status.
        if ((r->cStat == 135 || r->cStat == 155) && !MudaStatusNfe(c, id_nfe, stnAprovada, stnAprovada, stnCancelada))
            Log << MensagemStatusAtualNfe(c, id_nfe);
        LogDebug << QStringLiteral("DmNfe.qrNfe_Cancelamento.Connection.Commit;");
        tx.commit();
        if (r->cStat == 135 || r->cStat == 155)
            LogDebug << linhaStatus;
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("EnviarCancelamento"), e);
    }
}

// Sends the last correction letter of the note. No situation is asked for first and the note's
// status is not touched: the letter's own row takes the answer.
void TDmNfe::EnviarCartaCorrecao(TZOVaNFe &engine, int id_nfe, QStringList &Log)
{
    try
    {
        if (!ConfiguraZovaNfe(engine, id_nfe, -1))
            return;
        TDBConnection &c = aux();
        std::vector<TNfe_carta_correcao> cartas = LeLinhasNfe<TNfe_carta_correcao>(c, id_nfe);
        const std::optional<TNfe> n = leNfe(c, id_nfe);
        if (cartas.empty() || !n)
            return;
        TNfe_carta_correcao l = cartas.back();
        CarregaXmlGuardado(engine, n->id_xml.value_or(0));
        TInfEvento e;
        e.CNPJ = engine.NotasFiscais().Count() ? engine.NotasFiscais()[0].NFe().Emit.CNPJCPF : std::string();
        e.chNFe = s(l.nfe_car_chnfe);
        e.setcOrgao(QString::fromStdString(e.chNFe).left(2).toInt());
        e.dhEvento = DataHoraDFe(l.nfe_car_dhevento);
        e.tpEvento = teCCe;
        // A note can have several correction letters, told apart by this sequence; a row without
        // one goes as 1.
        e.nSeqEvento = l.nfe_car_nseqevento.value_or(1);
        e.detEvento.xCorrecao = s(l.nfe_car_xcorrecao);
        const std::optional<TRetInfEvento> r = EnviaEvento(engine, e);
        if (!r)
            return;
        l.nfe_car_proc_cstat = r->cStat;
        l.nfe_car_proc_xmotivo = TextoQt(r->xMotivo).left(255);
        l.nfe_car_proc_dhregevento = DataHoraQt(r->dhRegEvento);
        l.nfe_car_proc_nprot = TextoQt(r->nProt).left(15);
        l.id_xml = GravarXML(BytesDe(r->XML.empty() ? engine.WebServices().EnvEvento.RetWS : r->XML), 0);
        TDBTransaction tx(c);
        AtualizaLinhaNfe(c, l);
        tx.commit();
    }
    catch (const std::exception &e)
    {
        // The request stays pending; the monitor's pass goes on with the next one.
        RegistraExcecao(Log, QStringLiteral("EnviarCartaCorrecao"), e);
    }
}

// Asks for the number range of the first request row to be voided and moves the note according to
// the answer: to stnInutilizada when the numbers count as voided, to stnRejeitada when refused.
void TDmNfe::EnviarInutilizacao(TZOVaNFe &engine, int id_nfe, QStringList &Log)
{
    try
    {
        if (!ConfiguraZovaNfe(engine, id_nfe, -1))
            return;
        TDBConnection &c = aux();
        std::vector<TNfe_inutilizacao> v = LeLinhasNfe<TNfe_inutilizacao>(c, id_nfe);
        if (v.empty())
            return;
        TNfe_inutilizacao l = v.front();
        // The model is part of the engine's configuration, so it has to be set before the call. 65
        // is the NFC-e, and another value is handled as an NF-e.
        engine.Configuracoes().Geral().setModeloDF(l.nfe_inu_mod == 65 ? moNFCe : moNFe);
        TNFeInutilizacao &inu = engine.WebServices().Inutilizacao;
        try
        {
            engine.Inutilizar(s(l.nfe_inu_cnpj), s(l.nfe_inu_xjust), l.nfe_inu_ano.value_or(0),
                              l.nfe_inu_serie.value_or(0), l.nfe_inu_nnfini.value_or(0), l.nfe_inu_nnffin.value_or(0));
        }
        catch (const std::exception &e)
        {
            // A refusal is an answer; only a failure before one leaves the request pending.
            if (inu.cStat == 0)
                throw;
            RegistraExcecao(Log, QStringLiteral("EnviarInutilizacao"), e);
        }
        // 108 and 109 say that the authority's service is stopped. That is no answer to the
        // request, so the method leaves before writing and the request stays pending.
        if (inu.cStat == 108 || inu.cStat == 109)
            return;
        l.nfe_inu_proc_cstat = inu.cStat;
        l.nfe_inu_proc_xmotivo = TextoQt(inu.xMotivo).left(255);
        l.nfe_inu_proc_nprot = TextoQt(inu.Protocolo).left(15);
        l.nfe_inu_proc_dhrecbto = DataHoraQt(inu.dhRecbto);
        l.id_xml = GravarXML(BytesDe(inu.XML_ProcInutNFe.empty() ? inu.RetWS : inu.XML_ProcInutNFe), 0);
        TDBTransaction tx(c);
        AtualizaLinhaNfe(c, l);
        // A voided number is the authority's answer, kept over a document taken back meanwhile; a refusal
        // leaves it as the other actor set it.
        const bool mudou = inutilizado(inu.cStat)
                               ? MudaStatusNfe(c, id_nfe, stnFila, stnFila, stnInutilizada) ||
                                     MudaStatusNfe(c, id_nfe, stnEdicao, stnRejeitada, stnInutilizada)
                               : MudaStatusNfe(c, id_nfe, stnFila, stnFila, stnRejeitada);
        // The second change above is tried when the first finds the note outside the queue. If
        // none applies, the current status is logged and the answer is committed all the same.
        if (!mudou)
            Log << MensagemStatusAtualNfe(c, id_nfe);
        tx.commit();
    }
    catch (const std::exception &e)
    {
        RegistraExcecao(Log, QStringLiteral("EnviarInutilizacao"), e);
    }
}
