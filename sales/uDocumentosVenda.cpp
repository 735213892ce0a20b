// uDocumentosVenda: cancellation of a conferred document and undo of a sale's conference.
#include "sales/uDocumentosVenda.h"

#include "core/uRotinas.h"
#include "core/unDM.h"

#include <QDate>
#include <QMap>

namespace
{

TDBParam P(const char *name, const QVariant &v)
{
    return {QString::fromLatin1(name), v};
}

QMap<QString, TEtapaCancelamento> &EtapasCancelamento()
{
    static QMap<QString, TEtapaCancelamento> etapas;
    return etapas;
}

// The cashbox columns `c` and `b` that DescricaoCaixa reads, from its position on.
const char *const kColunasCaixa = "c.cai_numero, b.con_ban_agencia, b.con_ban_conta, b.con_ban_titular";

// " Nº: " + number + " - " + "/ CONTA: " + agency + " - " + account + " - " + holder, 150 characters at most.
QString DescricaoCaixa(const QVector<QVariant> &row, int de)
{
    return QStringLiteral(" Nº: %1 - / CONTA: %2 - %3 - %4")
        .arg(row[de].toString(), row[de + 1].toString(), row[de + 2].toString(), row[de + 3].toString())
        .left(150);
}

} // namespace

TDBConnection &ConexaoDocumentos()
{
    TDBConnection *c = DM->unConnAux;
    if (!c->connected())
        Reabre_Conexao_Auxliar();
    if (c->inTransaction())
        c->commit();
    return *c;
}

void RegistraEtapaCancelamento(const QString &nome, TEtapaCancelamento etapa)
{
    EtapasCancelamento().insert(nome, std::move(etapa));
}

void RemoveEtapaCancelamento(const QString &nome)
{
    EtapasCancelamento().remove(nome);
}

QVector<TCaixaDestino> CaixasAbertasDaConta(int idDocumento)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT c.id, %1 FROM caixa c JOIN conta_banco b ON b.id = c.id_conta_banco WHERE "
                       "c.cai_fechamento_data_hora IS NULL AND c.id_conta_banco = (SELECT x.id_conta_banco FROM "
                       "documento d JOIN caixa x ON x.id = d.id_caixa_conferido WHERE d.id = :d) ORDER BY c.id DESC")
            .arg(QLatin1String(kColunasCaixa)),
        {P("d", idDocumento)});
    QVector<TCaixaDestino> caixas;
    for (const auto &row : r.rows)
        caixas.push_back({row[0].toInt(), DescricaoCaixa(row, 1)});
    return caixas;
}

// ---- cancellation ----------------------------------------------------------------------------------------------

std::optional<QString> TCancelaDocumento::Verifica(int idCaixaDestino)
{
    TDBConnection *c = DM->unConn;
    const TDBResult d = c->exec(QStringLiteral("SELECT doc_conferido, doc_emissao_data_hora::date, id_empresa, "
                                               "doc_cancelado, id_operacao FROM documento WHERE id = :d"),
                                {P("d", fDocumento)});
    if (d.rows.isEmpty() || d.rows[0][3].toBool() || (d.rows[0][4].toInt() != 1 && d.rows[0][4].toInt() != 17))
        return QStringLiteral("Documento não encontrado.");
    if (!d.rows[0][0].toBool())
        return QStringLiteral("Documento não foi conferido, cancelamento não autorizado. ");
    const QDate emissao = d.rows[0][1].toDate();
    const int empresa = d.rows[0][2].toInt();
    const QDate hoje = SERVIDOR_DATA();
    const int permissao = emissao == hoje ? 99 : (emissao < hoje ? 149 : 0);
    if (permissao > 0 && Permissao(permissao, empresa, false) != QLatin1String("TRUE"))
        return QStringLiteral("Você não possui permissão para cancelar o Documento");

    const QVector<TCaixaDestino> caixas = CaixasAbertasDaConta(fDocumento);
    const auto destino =
        std::find_if(caixas.begin(), caixas.end(), [&](const TCaixaDestino &x) { return x.id == idCaixaDestino; });
    if (LeParametro(100, 0).trimmed().toUpper() != QLatin1String("TRUE") && destino != caixas.end())
    {
        // A card settlement moved on by a transfer now sits in another account; reversing it into the
        // destination account would leave the account it went to with money it never lost.
        const TDBResult t =
            c->exec(QStringLiteral(
                        "SELECT p.seq_parcela, %1 FROM documento_parcela p JOIN receber r ON r.id_documento_parcela "
                        "= p.id JOIN receber_aplicado a ON a.id_receber = r.id JOIN extrato e ON e.id = a.id_extrato "
                        "JOIN extrato u ON u.id = busca_ultimo_extrato(e.id) JOIN caixa c ON c.id = u.id_caixa JOIN "
                        "conta_banco b ON b.id = c.id_conta_banco WHERE p.id_documento = :d AND e.id_tipo_pagamento "
                        "IN (3, 4) AND c.id_conta_banco <> (SELECT id_conta_banco FROM caixa WHERE id = :cx) ORDER "
                        "BY p.seq_parcela")
                        .arg(QLatin1String(kColunasCaixa)),
                    {P("d", fDocumento), P("cx", idCaixaDestino)});
        QString texto;
        for (const auto &row : t.rows)
            texto += QStringLiteral("\rA %1 parcela deste documento foi transferida para uma conta de destino "
                                    "diferente da que esta sendo realizado o cancelamento. Última transferência para "
                                    "caixa %2")
                         .arg(row[0].toString(), DescricaoCaixa(row, 1));
        if (!texto.isEmpty())
            return texto;
    }
    if (destino == caixas.end())
        return QStringLiteral("Informe um caixa antes do cancelamento.");
    return std::nullopt;
}

void TCancelaDocumento::Cancela(const QString &justificativa, int idCaixaDestino)
{
    TDBConnection &c = ConexaoDocumentos();
    TDBTransaction t(c);
    c.exec(QStringLiteral("SELECT fn_can_estoque(:d, true, false, false)"), {P("d", fDocumento)});
    c.exec(QStringLiteral("SELECT fn_can_financeiro(:d, :m, false, :cx)"),
           {P("d", fDocumento), P("m", justificativa.left(255)), P("cx", idCaixaDestino)});
    for (const TEtapaCancelamento &etapa : EtapasCancelamento())
        etapa(c, fDocumento);
    t.commit();
}

// ---- undo of a conference --------------------------------------------------------------------------------------

std::optional<QString> TCancelamentoConferencia::Desfaz(int idCaixa)
{
    if (idCaixa <= 0)
        return QStringLiteral("Informe um caixa.");
    TDBConnection &c = ConexaoDocumentos();
    TDBTransaction t(c);
    // The sale row is locked first, so a conference or cancellation on another workstation waits for this one.
    const TDBResult d =
        c.exec(QStringLiteral("SELECT d.doc_conferido, x.cai_fechamento_data_hora IS NULL, x.id_conta_banco FROM "
                              "documento d LEFT JOIN caixa x ON x.id = d.id_caixa_conferido WHERE d.id = :d FOR UPDATE "
                              "OF d"),
               {P("d", fDocumento)});
    if (d.rows.isEmpty() || !d.rows[0][0].toBool())
        return QStringLiteral("Conferência já cancelado, selecione um novo documento");
    // Once the cashbox that took the sale's money is closed its totals are final: an undo would change them.
    if (!d.rows[0][1].toBool())
        return QStringLiteral("O caixa que conferiu esta venda já foi fechado, cancelamento de conferência não "
                              "autorizado.");
    const TDBResult cx = c.exec(QStringLiteral("SELECT 1 FROM caixa WHERE id = :c AND cai_fechamento_data_hora IS NULL "
                                               "AND id_conta_banco = :b"),
                                {P("c", idCaixa), P("b", d.rows[0][2])});
    if (cx.rows.isEmpty())
        return QStringLiteral("Informe um caixa.");
    const TDBResult transferido =
        c.exec(QStringLiteral("SELECT 1 FROM documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id JOIN "
                              "receber_aplicado a ON a.id_receber = r.id JOIN extrato e ON e.id = a.id_extrato WHERE "
                              "p.id_documento = :d AND e.id_extrato_seguinte IS NOT NULL LIMIT 1"),
               {P("d", fDocumento)});
    if (!transferido.rows.isEmpty())
        return QStringLiteral("Lançamento financeiro transferido, cancelamento de conferência não autorizada.");
    const TDBResult carteira = c.exec(
        QStringLiteral("SELECT 1 FROM documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id JOIN "
                       "receber_aplicado a ON a.id_receber = r.id WHERE p.id_documento = :d AND r.id_tipo_pagamento "
                       "= 2 AND a.rec_apl_data_exclusao IS NULL LIMIT 1"),
        {P("d", fDocumento)});
    if (!carteira.rows.isEmpty())
        return QStringLiteral("Este documento foi lançado como carteira e baixado pela tela de quitação. O "
                              "cancelamento de conferência não é permitida nestes casos.");
    const TDBResult parcelas =
        c.exec(QStringLiteral("SELECT p.id, (SELECT min(r.id) FROM receber r WHERE r.id_documento_parcela = p.id AND "
                              "r.rec_exclusao IS NULL) FROM documento_parcela p WHERE p.id_documento = :d ORDER BY "
                              "p.seq_parcela, p.id"),
               {P("d", fDocumento)});
    for (const auto &row : parcelas.rows)
    {
        if (row[1].isNull())
        {
            t.rollback();
            return QStringLiteral("Conferência já cancelado, selecione um novo documento");
        }
        c.exec(QStringLiteral("SELECT fn_can_financeiro_conferencia(:r, :c, false)"),
               {P("r", row[1]), P("c", idCaixa)});
    }
    c.exec(QStringLiteral("UPDATE documento SET doc_conferido = false, id_caixa_conferido = NULL WHERE id = :d"),
           {P("d", fDocumento)});
    t.commit();
    return std::nullopt;
}
