// uEstadoNfe: a document's state changes and request rows asked by the console and the monitor.
#include "issuing/uEstadoNfe.h"
#include "core/catalogues/uCodigos.h"

#include "core/data/DBConnection.h"
#include "issuing/unDmNFE.h"
#include "issuing/unDmNfeTabelas.h"

namespace
{
// The document moved from state `de` to `para` in one statement that holds the condition; false when it was no
// longer in `de` (or there is no such document).
bool MudaStatus(TDBConnection &c, int idNfe, TStatusNfe de, TStatusNfe para)
{
    return !c.exec(QStringLiteral("UPDATE nfe SET id_status = :para WHERE id = :id AND id_status = :de RETURNING id"),
                   {P("para", int(para)), P("id", idNfe), P("de", int(de))})
                .isEmpty();
}
} // namespace

bool TemProtocoloAutorizacao(TDBConnection &c, int idNfe)
{
    return c.exec(QStringLiteral("SELECT 1 FROM nfe_autorizacao WHERE id_nfe = :id AND nfe_aut_proc_cstat IN (100, "
                                 "150) LIMIT 1"),
                  {P("id", idNfe)})
               .rows.size() > 0;
}

void PedeConsultaStatus(TDBConnection &c, int idNfe)
{
    TDBTransaction tx(c);
    TNfe_autorizacao a;
    a.id_nfe = idNfe;
    const TDBResult x = c.exec(QStringLiteral("SELECT id_xml FROM nfe WHERE id = :id FOR UPDATE"), {P("id", idNfe)});
    if (!x.isEmpty() && !x.isNull(0, QStringLiteral("id_xml")))
        a.id_xml = x.integer(0, QStringLiteral("id_xml"));
    a.nfe_aut_env_cstat = 103;
    a.nfe_aut_env_xmotivo = QStringLiteral("Consulta Status Nfe/NFce");
    InsereLinhaNfe(c, a);
    // A query is asked of a document in any state: the monitor answers it and puts the state the authority gives.
    c.exec(QStringLiteral("UPDATE nfe SET id_status = :fila WHERE id = :id"),
           {P("fila", int(stnFila)), P("id", idNfe)});
    tx.commit();
}

bool ReabreLoteNaoLocalizado(TDBConnection &c, int idNfe)
{
    TDBTransaction tx(c);
    if (TravaNfe(c, idNfe) != stnRejeitada)
        return false;
    // The newest request is the one the monitor answered last; an older one says nothing of the document now.
    const TDBResult r = c.exec(QStringLiteral("SELECT id, nfe_aut_env_cstat, nfe_aut_proc_cstat FROM nfe_autorizacao "
                                              "WHERE id_nfe = :id ORDER BY id DESC LIMIT 1 FOR UPDATE"),
                               {P("id", idNfe)});
    if (r.isEmpty() || r.integer(0, QStringLiteral("nfe_aut_env_cstat")) != 103 ||
        r.integer(0, QStringLiteral("nfe_aut_proc_cstat")) != 217)
        return false;
    c.exec(QStringLiteral("UPDATE nfe_autorizacao SET nfe_aut_proc_cstat = NULL WHERE id = :id"),
           {P("id", r.value(0, QStringLiteral("id")))});
    if (!MudaStatus(c, idNfe, stnRejeitada, stnFila))
        return false;
    tx.commit();
    return true;
}

TVoltaEdicao VoltaParaEdicao(TDBConnection &c, int idNfe)
{
    TDBTransaction tx(c);
    // The monitor marks a batch's departure under the same lock: either it is marked already and seen here, or
    // the document leaves the queue first and the monitor sends nothing.
    if (TravaNfe(c, idNfe) != stnFila)
        return veStatus;
    if (TemProtocoloAutorizacao(c, idNfe))
        return veProtocolo;
    // A batch that left with no answer yet may be authorised at this moment: the document is the authority's
    // until its answer or its situation is known.
    if (!c.exec(QStringLiteral("SELECT 1 FROM nfe_autorizacao WHERE id_nfe = :id AND nfe_aut_env_saida IS NOT NULL AND "
                               "nfe_aut_proc_cstat IS NULL AND (nfe_aut_env_cstat IS NULL OR nfe_aut_env_cstat IN "
                               "(103, 105, 999)) LIMIT 1"),
                {P("id", idNfe)})
             .isEmpty())
        return veLoteSemResposta;
    // The requests the monitor would still pick up: left in place, they would send the document after it has
    // been edited, or beside a voiding requested later. None of them has left.
    c.exec(QStringLiteral("DELETE FROM nfe_autorizacao WHERE id_nfe = :id AND nfe_aut_proc_cstat IS NULL AND "
                          "nfe_aut_env_saida IS NULL AND (nfe_aut_env_cstat IS NULL OR nfe_aut_env_cstat = 103)"),
           {P("id", idNfe)});
    if (!MudaStatus(c, idNfe, stnFila, stnEdicao))
        return veStatus;
    tx.commit();
    return veVoltou;
}

bool MudaParaDataAtual(TDBConnection &c, int idNfe)
{
    TDBTransaction tx(c);
    const qint64 n =
        c.exec(QStringLiteral("UPDATE nfe_ide i SET demi = current_date, dsaient = current_date, hsaient = "
                              "localtime(0) FROM nfe n WHERE n.id = i.id_nfe AND n.id = :id AND n.id_status IN "
                              "(:edicao, :rejeitada)"),
               {P("id", idNfe), P("edicao", int(stnEdicao)), P("rejeitada", int(stnRejeitada))})
            .rowsAffected;
    tx.commit();
    return n > 0;
}

bool EntraEmContingencia(TDBConnection &c, int idNfe, const QString &modelo)
{
    TDBTransaction tx(c);
    const std::optional<int> agora = TravaNfe(c, idNfe);
    if (agora != stnEdicao && agora != stnRejeitada)
        return false;
    c.exec(QStringLiteral("UPDATE nfe_ide SET tpemis = :tpemis, dhcont = localtimestamp(0), xjust = 'EMISSAO EM "
                          "CONTIGENCIA POR FALHA DE CONEXAO' WHERE id_nfe = :id"),
           {P("tpemis", modelo == QLatin1String("55") ? 7 : 9), P("id", idNfe)});
    if (!MudaStatus(c, idNfe, TStatusNfe(*agora), stnContingencia))
        return false;
    tx.commit();
    return true;
}

void DesfazContingencia(TDBConnection &c, int idNfe, const QString &texto)
{
    TDBTransaction tx(c);
    // The monitor may have sent it meanwhile: only a document still waiting in contingency is taken back.
    if (TravaNfe(c, idNfe) != stnContingencia)
        return;
    // Only the newest request: the older ones keep the answers the authority gave them.
    c.exec(QStringLiteral("UPDATE nfe_autorizacao SET nfe_aut_env_cstat = 999, nfe_aut_env_dhrecbto = "
                          "localtimestamp(0), nfe_aut_env_xmotivo = :texto WHERE id = (SELECT max(id) FROM "
                          "nfe_autorizacao WHERE id_nfe = :id)"),
           {P("texto", texto.left(254)), P("id", idNfe)});
    c.exec(QStringLiteral("UPDATE nfe_ide SET tpemis = 1, dhcont = NULL, xjust = NULL WHERE id_nfe = :id"),
           {P("id", idNfe)});
    if (!MudaStatus(c, idNfe, stnContingencia, stnRejeitada))
        return;
    tx.commit();
}

void LigaXmlNfe(TDBConnection &c, int idNfe, int idXml)
{
    c.exec(QStringLiteral("UPDATE nfe SET id_xml = :x WHERE id = :id"), {P("x", idXml), P("id", idNfe)});
}

void DescartaNfeAvulsa(TDBConnection &c, int idNfe)
{
    c.exec(QStringLiteral("DELETE FROM nfe WHERE id = :id AND id_status = :edicao"),
           {P("id", idNfe), P("edicao", stnEdicao)});
}

TPreparoTesteNfe PreparaNfeTeste(TDBConnection &c, int idNfe)
{
    TDBTransaction tx(c);
    // The state is tested by the statement that changes it: the monitor's own answer may settle it meanwhile.
    const bool preparada =
        !c.exec(QStringLiteral("UPDATE nfe SET id_status = :fila, id_chave = '' WHERE id = :id AND id_status NOT "
                               "BETWEEN :aprovada AND :denegada RETURNING id"),
                {P("id", idNfe), P("fila", stnFila), P("aprovada", stnAprovada), P("denegada", stnDenegada)})
             .isEmpty();
    if (!preparada)
        return TravaNfe(c, idNfe) ? TPreparoTesteNfe::Liquidada : TPreparoTesteNfe::Ausente;
    c.exec(QStringLiteral("UPDATE nfe_ide SET tpamb = 2, demi = CURRENT_DATE, dsaient = CURRENT_DATE WHERE "
                          "id_nfe = :id"),
           {P("id", idNfe)});
    tx.commit();
    return TPreparoTesteNfe::Preparada;
}
