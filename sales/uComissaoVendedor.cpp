// uComissaoVendedor: seller commissions.
#include "sales/uComissaoVendedor.h"

#include "core/uRotinas.h"
#include "core/unDM.h"

#include <algorithm>

namespace
{

Currency Moeda(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromText(v.toString().toStdString());
}

} // namespace

double MargemComissao(Currency custo, Currency total)
{
    const double c = custo.round(2).toDouble();
    const double t = total.round(2).toDouble();
    return fRound(1 - c / (t == 0 ? 1 : t), 2) * 100;
}

double TLinhaComissao::pctlucro() const
{
    return MargemComissao(custototal, doc_total);
}

Currency TLinhaComissaoMargem::comissao(double percentual) const
{
    return Currency::fromDouble(fRound(percentual / 100 * valorrt().toDouble(), 2));
}

Currency TLinhaComissao::comissao(double percentual) const
{
    return Currency::fromDouble(fRound(percentual / 100 * valorrt().toDouble(), 2));
}

namespace
{
// The rows of one seller, or of one seller and product with `porProduto`.
QVector<TLinhaComissao> Comissao(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo, bool porProduto)
{
    const QString produto =
        porProduto ? QStringLiteral(", x.id_produto, pr.pro_codigo, pr.pro_descricao, x.taxa::float8") : QString();
    const QString grupo =
        porProduto ? QStringLiteral(", pr.pro_codigo, x.id_produto, pr.pro_descricao, x.taxa") : QString();
    // One row per (sale, seller): a sale attended by two sellers gives each of them the whole sale.
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "WITH vendedores AS (SELECT DISTINCT a.id_documento, a.id_pessoa_atendimento AS vendedor FROM "
            "documento_atendimento a WHERE :v = 0 OR a.id_pessoa_atendimento = :v), "
            "vendas AS (SELECT d.id, d.doc_total, d.doc_emissao_data_hora::date BETWEEN :i AND :f AS no_periodo, "
            "(SELECT sum(ra.rec_apl_valor_capital_pago) FROM documento_parcela p JOIN receber r ON "
            "r.id_documento_parcela = p.id JOIN receber_aplicado ra ON ra.id_receber = r.id JOIN extrato e ON e.id = "
            "ra.id_extrato WHERE p.id_documento = d.id AND r.rec_exclusao IS NULL AND r.id_tipo_pagamento <> 2 AND "
            "ra.rec_apl_data_quitacao::date BETWEEN :i AND :f) AS vista, "
            "(SELECT sum(r.rec_valor) FROM documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id WHERE "
            "p.id_documento = d.id AND r.rec_exclusao IS NULL AND r.id_tipo_pagamento = 2 AND r.rec_emissao BETWEEN "
            ":i AND :f) AS prazo, "
            "(SELECT sum(ra.rec_apl_valor_capital_pago) FROM documento_parcela p JOIN receber r ON "
            "r.id_documento_parcela = p.id JOIN receber_aplicado ra ON ra.id_receber = r.id JOIN extrato e ON e.id = "
            "ra.id_extrato WHERE p.id_documento = d.id AND r.rec_exclusao IS NULL AND r.id_tipo_pagamento = 2 AND "
            "ra.rec_apl_data_quitacao::date BETWEEN :i AND :f) AS recebidas, "
            "(SELECT sum(ra.rec_apl_valor_capital_pago) FROM documento_parcela p JOIN receber r ON "
            "r.id_documento_parcela = p.id JOIN receber_aplicado ra ON ra.id_receber = r.id JOIN extrato e ON e.id = "
            "ra.id_extrato WHERE p.id_documento = d.id AND r.rec_exclusao IS NULL AND ra.rec_apl_data_quitacao::date "
            "BETWEEN :i AND :f) AS pago "
            "FROM documento d WHERE d.id_operacao = 1 AND NOT d.doc_cancelado AND EXISTS (SELECT 1 FROM "
            "documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id WHERE p.id_documento = d.id AND "
            "r.rec_exclusao IS NULL)), "
            "itens AS (SELECT v.*, dp.id_produto, dp.doc_pro_valor_total AS total_item, dp.doc_pro_custo_unitario * "
            "dp.doc_pro_quantidade AS custo_item, COALESCE((SELECT c.pro_cus_comissao FROM produto_custo c WHERE "
            "c.id_produto = dp.id_produto ORDER BY c.id LIMIT 1), 0) AS taxa FROM vendas v JOIN documento_produto dp "
            "ON dp.id_documento = v.id "
            "JOIN produto pr ON pr.id = dp.id_produto WHERE :g <= 0 OR pr.id_grupo_produto = :g) "
            "SELECT s.vendedor, pe.pes_nome, "
            "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.vista / x.doc_total, 2) END), "
            "0)::text, "
            "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.prazo / x.doc_total, 2) END), "
            "0)::text, "
            "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.recebidas / x.doc_total, 2) END), "
            "0)::text, round(COALESCE(sum(x.custo_item) FILTER (WHERE x.no_periodo), 0), 2)::text, "
            "round(COALESCE(sum(x.total_item) FILTER (WHERE x.no_periodo), 0), 2)::text, "
            "round(COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.pago / x.doc_total, 2) * x.taxa "
            "/ 100 END), 0), 4)::text %1 "
            "FROM itens x JOIN vendedores s ON s.id_documento = x.id JOIN pessoa pe ON pe.id = s.vendedor JOIN "
            "produto pr ON pr.id = x.id_produto WHERE x.no_periodo OR x.vista IS NOT NULL OR x.recebidas IS NOT NULL "
            "GROUP BY s.vendedor, pe.pes_nome %2 ORDER BY pe.pes_nome %2")
            .arg(produto, grupo),
        {{QStringLiteral("i"), inicial},
         {QStringLiteral("f"), final},
         {QStringLiteral("v"), idVendedor},
         {QStringLiteral("g"), idGrupo}});
    QVector<TLinhaComissao> linhas;
    for (const auto &row : r.rows)
    {
        TLinhaComissao l;
        l.id_pessoa = row[0].toInt();
        l.pes_nome = row[1].toString();
        l.valorv = Moeda(row[2]);
        l.valorp = Moeda(row[3]);
        l.valorr = Moeda(row[4]);
        l.custototal = Moeda(row[5]);
        l.doc_total = Moeda(row[6]);
        l.valorComissaoProduto = Moeda(row[7]);
        if (porProduto)
        {
            l.id_produto = row[8].toInt();
            l.pro_codigo = row[9].toString();
            l.pro_descricao = row[10].toString();
            l.pro_cus_comissao = row[11].toDouble();
        }
        linhas.push_back(l);
    }
    if (!porProduto)
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const TLinhaComissao &a, const TLinhaComissao &b) { return a.valorv < b.valorv; });
    return linhas;
}
} // namespace

QVector<TLinhaComissao> ComissaoGeral(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo)
{
    return Comissao(inicial, final, idVendedor, idGrupo, false);
}

QVector<TLinhaComissao> ComissaoPorProduto(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo)
{
    return Comissao(inicial, final, idVendedor, idGrupo, true);
}

Currency TLinhaComissao::comissaoProduto() const
{
    return Currency::fromDouble(fRound(valorrt().toDouble() * pro_cus_comissao / 100, 4));
}

QVector<TLinhaComissaoMargem> ComissaoMargem(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo)
{
    const TDBParams params = {{QStringLiteral("i"), inicial},
                              {QStringLiteral("f"), final},
                              {QStringLiteral("v"), idVendedor},
                              {QStringLiteral("g"), idGrupo}};
    // The receivables of a sale, and the settlements of each.
    const QString comum = QStringLiteral(
        "WITH vendedores AS (SELECT DISTINCT a.id_documento, a.id_pessoa_atendimento AS vendedor FROM "
        "documento_atendimento a WHERE :v = 0 OR a.id_pessoa_atendimento = :v), "
        "rec AS (SELECT p.id_documento, r.id, r.rec_valor, r.id_tipo_pagamento = 2 AS prazo, r.rec_exclusao IS "
        "NULL "
        "AS viva FROM documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id), "
        "quit AS (SELECT rec.*, ra.rec_apl_valor_capital_pago AS pago, ra.rec_apl_data_quitacao::date AS quitacao, "
        "e.id_tipo_pagamento AS tipo_extrato FROM rec JOIN receber_aplicado ra ON ra.id_receber = rec.id LEFT JOIN "
        "extrato e ON e.id = ra.id_extrato), ");
    QString sql;
    if (idGrupo <= 0)
        sql = comum +
              QStringLiteral(
                  "vendas AS (SELECT d.id, d.doc_total, d.doc_emissao_data_hora::date BETWEEN :i AND :f AS "
                  "no_periodo, "
                  "(SELECT COALESCE(sum(dp.doc_pro_custo_unitario * dp.doc_pro_quantidade), 0) FROM "
                  "documento_produto dp WHERE dp.id_documento = d.id) AS custo, "
                  "(SELECT sum(rec_valor) FROM rec WHERE rec.id_documento = d.id AND prazo) AS prazo, "
                  "(SELECT sum(rec_valor) FROM rec WHERE rec.id_documento = d.id AND NOT prazo AND viva) AS vista, "
                  "(SELECT sum(pago) FROM quit WHERE quit.id_documento = d.id AND prazo AND quitacao BETWEEN :i AND "
                  ":f) AS recebidas, "
                  "EXISTS (SELECT 1 FROM quit WHERE quit.id_documento = d.id AND NOT prazo AND viva) AS "
                  "vista_quitada, "
                  "EXISTS (SELECT 1 FROM quit WHERE quit.id_documento = d.id AND prazo) AS prazo_quitada "
                  "FROM documento d WHERE d.id_operacao = 1 AND NOT d.doc_cancelado) "
                  "SELECT s.vendedor, pe.pes_nome, 'SEM FILTRO', "
                  "COALESCE(sum(x.prazo) FILTER (WHERE x.no_periodo), 0)::text, "
                  "COALESCE(sum(x.vista) FILTER (WHERE x.no_periodo), 0)::text, COALESCE(sum(x.recebidas), 0)::text, "
                  "round(COALESCE(sum(x.custo) FILTER (WHERE x.no_periodo AND x.vista_quitada), 0), 2)::text, "
                  "round(COALESCE(sum(x.doc_total) FILTER (WHERE x.no_periodo AND x.vista_quitada), 0), 2)::text, "
                  "round(COALESCE(sum(x.custo) FILTER (WHERE x.no_periodo AND x.prazo_quitada), 0), 2)::text, "
                  "round(COALESCE(sum(x.doc_total) FILTER (WHERE x.no_periodo AND x.prazo_quitada), 0), 2)::text "
                  "FROM vendas x JOIN vendedores s ON s.id_documento = x.id JOIN pessoa pe ON pe.id = s.vendedor "
                  "WHERE x.no_periodo OR x.recebidas IS NOT NULL GROUP BY s.vendedor, pe.pes_nome "
                  "ORDER BY COALESCE(sum(x.vista) FILTER (WHERE x.no_periodo), 0), pe.pes_nome");
    else
        sql = comum +
              QStringLiteral(
                  "vendas AS (SELECT d.id, d.doc_total, "
                  "(SELECT sum(pago) FROM quit WHERE quit.id_documento = d.id AND prazo AND viva AND tipo_extrato IN "
                  "(3, 4)) AS prazo, "
                  "(SELECT sum(pago) FROM quit WHERE quit.id_documento = d.id AND NOT prazo AND viva) AS vista, "
                  "(SELECT sum(pago) FROM quit WHERE quit.id_documento = d.id AND prazo AND viva AND tipo_extrato IS "
                  "NOT NULL) AS recebidas, "
                  "EXISTS (SELECT 1 FROM rec WHERE rec.id_documento = d.id AND NOT prazo AND viva) AS tem_vista, "
                  "EXISTS (SELECT 1 FROM rec WHERE rec.id_documento = d.id AND prazo AND viva) AS tem_prazo "
                  "FROM documento d WHERE d.id_operacao = 1 AND NOT d.doc_cancelado AND "
                  "d.doc_emissao_data_hora::date BETWEEN :i AND :f), "
                  "itens AS (SELECT v.*, dp.doc_pro_valor_total AS total_item, dp.doc_pro_custo_unitario * "
                  "dp.doc_pro_quantidade AS custo_item, g.gru_pro_descricao FROM vendas v JOIN documento_produto dp "
                  "ON dp.id_documento = v.id JOIN produto pr ON pr.id = dp.id_produto JOIN grupo_produto g ON g.id = "
                  "pr.id_grupo_produto WHERE g.id = :g), "
                  "linhas AS (SELECT s.vendedor, pe.pes_nome, x.gru_pro_descricao, "
                  "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.prazo / x.doc_total, 2) END), "
                  "0) AS valorp, "
                  "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.vista / x.doc_total, 2) END), "
                  "0) AS valorv, "
                  "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.recebidas / x.doc_total, 2) "
                  "END), 0) AS valorr, "
                  "round(COALESCE(sum(x.custo_item) FILTER (WHERE x.tem_vista), 0), 2) AS cv, "
                  "round(COALESCE(sum(x.total_item) FILTER (WHERE x.tem_vista), 0), 2) AS tv, "
                  "round(COALESCE(sum(x.custo_item) FILTER (WHERE x.tem_prazo), 0), 2) AS cp, "
                  "round(COALESCE(sum(x.total_item) FILTER (WHERE x.tem_prazo), 0), 2) AS tp "
                  "FROM itens x JOIN vendedores s ON s.id_documento = x.id JOIN pessoa pe ON pe.id = s.vendedor "
                  "GROUP BY s.vendedor, pe.pes_nome, x.gru_pro_descricao) "
                  "SELECT vendedor, pes_nome, gru_pro_descricao, valorp::text, valorv::text, valorr::text, cv::text, "
                  "tv::text, cp::text, tp::text FROM linhas ORDER BY gru_pro_descricao, valorv, pes_nome");
    const TDBResult r = DM->unConn->exec(sql, params);
    QVector<TLinhaComissaoMargem> linhas;
    for (const auto &row : r.rows)
    {
        TLinhaComissaoMargem l;
        l.id_pessoa = row[0].toInt();
        l.pes_nome = row[1].toString();
        l.grupo = row[2].toString();
        l.valorp = Moeda(row[3]);
        l.valorv = Moeda(row[4]);
        l.valorr = Moeda(row[5]);
        l.custototalv = Moeda(row[6]);
        l.doc_totalv = Moeda(row[7]);
        l.custototalp = Moeda(row[8]);
        l.doc_totalp = Moeda(row[9]);
        l.porGrupo = idGrupo > 0;
        linhas.push_back(l);
    }
    return linhas;
}
