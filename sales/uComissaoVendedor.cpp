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

double TLinhaComissao::pctlucro() const
{
    const double c = custototal.round(2).toDouble();
    const double t = doc_total.round(2).toDouble();
    return fRound(1 - c / (t == 0 ? 1 : t), 2) * 100;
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
    const QString produto = porProduto ? QStringLiteral(", x.id_produto, pr.pro_codigo, pr.pro_descricao, "
                                                        "COALESCE((SELECT max(c.pro_cus_comissao) FROM produto_custo c "
                                                        "WHERE c.id_produto = x.id_produto), 0)::float8")
                                       : QString();
    const QString grupo = porProduto ? QStringLiteral(", pr.pro_codigo, x.id_produto, pr.pro_descricao") : QString();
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
            "ra.rec_apl_data_quitacao::date BETWEEN :i AND :f) AS recebidas "
            "FROM documento d WHERE d.id_operacao = 1 AND NOT d.doc_cancelado AND EXISTS (SELECT 1 FROM "
            "documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id WHERE p.id_documento = d.id AND "
            "r.rec_exclusao IS NULL)), "
            "itens AS (SELECT v.*, dp.id_produto, dp.doc_pro_valor_total AS total_item, dp.doc_pro_custo_unitario * "
            "dp.doc_pro_quantidade AS custo_item FROM vendas v JOIN documento_produto dp ON dp.id_documento = v.id "
            "JOIN produto pr ON pr.id = dp.id_produto WHERE :g <= 0 OR pr.id_grupo_produto = :g) "
            "SELECT s.vendedor, pe.pes_nome, "
            "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.vista / x.doc_total, 2) END), "
            "0)::text, "
            "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.prazo / x.doc_total, 2) END), "
            "0)::text, "
            "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.recebidas / x.doc_total, 2) END), "
            "0)::text, round(COALESCE(sum(x.custo_item) FILTER (WHERE x.no_periodo), 0), 2)::text, "
            "round(COALESCE(sum(x.total_item) FILTER (WHERE x.no_periodo), 0), 2)::text %1 "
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
        if (porProduto)
        {
            l.id_produto = row[7].toInt();
            l.pro_codigo = row[8].toString();
            l.pro_descricao = row[9].toString();
            l.pro_cus_comissao = row[10].toDouble();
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
