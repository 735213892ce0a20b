// uComissaoVendedor: seller commissions.
#include "sales/uComissaoVendedor.h"
#include "core/catalogues/uCodigos.h"

#include "base/Decimal.h"
#include "core/uRotinas.h"
#include "core/unDM.h"

#include <algorithm>

namespace
{

// Computes seller commissions in two steps: one SQL statement sums sales, receivables and
// settlements per seller, then a loop turns each result row into a struct whose methods derive
// margins and commissions on demand. ComissaoGeral and ComissaoPorProduto share the query in
// Comissao, while ComissaoMargem chooses between two queries that return the same column names.
// The SQL casts amounts to text and Moeda parses that text into Currency, so that money does not
// pass through a double on the way; a null becomes zero. The code only reads from the database and
// keeps no state between calls.
Currency Moeda(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromText(v.toString().toStdString());
}

} // namespace

// The ratio is rounded to two decimals before it is multiplied, so the result moves in steps of
// one point: cost 60 over total 80 gives 1 - 0.75 = 0.25, hence 25, and cost 2 over total 3 gives
// 0.33, hence 33. Replacing a zero total by 1 avoids the division by zero but yields a figure that
// is no real margin: cost 0 gives 100, and cost 50 gives 1 - 50 = -49, hence -4900.
double MargemComissao(Currency custo, Currency total)
{
    const double c = custo.round(2).toDouble();
    const double t = total.round(2).toDouble();
    return fRound(1 - c / (t == 0 ? 1 : t), 2) * 100;
}

// Cost and total are filled only from sales emitted in the period. A row that exists just because
// an older sale was settled in the period has 0 in both, and so shows a margin of 100.
double TLinhaComissao::pctlucro() const
{
    return MargemComissao(custototal, doc_total);
}

Currency ComissaoSobre(Currency valor, double percentual, int casas)
{
    // A rate of up to eight decimals over 100 stays within ten decimals and a double's fifteen digits.
    return TDecimal::fromDouble(percentual / 100).vezes(TDecimal(valor), casas);
}

// The base is valorv plus valorr, whose meaning depends on the query that filled the row: without
// a group valorv is the face value of cash receivables, settled or not, and with a group it is the
// capital paid on them.
Currency TLinhaComissaoMargem::comissao(double percentual) const
{
    return ComissaoSobre(valorrt(), percentual, 2);
}

// On-account value (valorp) stays out of the base and earns only once it is settled: with 100
// issued on account in the period and 40 of it paid there, a rate of 5 pays 2.00, not 5.00.
Currency TLinhaComissao::comissao(double percentual) const
{
    return ComissaoSobre(valorrt(), percentual, 2);
}

namespace
{
// The rows of one seller, or of one seller and product with `porProduto`.
QVector<TLinhaComissao> Comissao(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo, bool porProduto)
{
    // Extra SELECT columns for the by-product view. The fragment starts with a comma because it
    // follows the last fixed column, so an empty string leaves the statement valid.
    const QString produto =
        porProduto ? QStringLiteral(", x.id_produto, pr.pro_codigo, pr.pro_descricao, x.taxa::float8 AS taxa_comissao")
                   : QString();
    // The same fragment serves GROUP BY and ORDER BY, which is why it is separate from the SELECT
    // one with its alias and cast. The product code stands first so that it decides the order
    // within a seller's name; the rate must be listed because the SELECT shows it outside an
    // aggregate.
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
            "ra.id_extrato WHERE p.id_documento = d.id AND r.rec_exclusao IS NULL AND r.id_tipo_pagamento <> "
            ":pg_carteira AND "
            "ra.rec_apl_data_quitacao::date BETWEEN :i AND :f) AS vista, "
            "(SELECT sum(r.rec_valor) FROM documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id WHERE "
            "p.id_documento = d.id AND r.rec_exclusao IS NULL AND r.id_tipo_pagamento = :pg_carteira AND r.rec_emissao "
            "BETWEEN "
            ":i AND :f) AS prazo, "
            "(SELECT sum(ra.rec_apl_valor_capital_pago) FROM documento_parcela p JOIN receber r ON "
            "r.id_documento_parcela = p.id JOIN receber_aplicado ra ON ra.id_receber = r.id JOIN extrato e ON e.id = "
            "ra.id_extrato WHERE p.id_documento = d.id AND r.rec_exclusao IS NULL AND r.id_tipo_pagamento = "
            ":pg_carteira AND "
            "ra.rec_apl_data_quitacao::date BETWEEN :i AND :f) AS recebidas, "
            "(SELECT sum(ra.rec_apl_valor_capital_pago) FROM documento_parcela p JOIN receber r ON "
            "r.id_documento_parcela = p.id JOIN receber_aplicado ra ON ra.id_receber = r.id JOIN extrato e ON e.id = "
            "ra.id_extrato WHERE p.id_documento = d.id AND r.rec_exclusao IS NULL AND ra.rec_apl_data_quitacao::date "
            "BETWEEN :i AND :f) AS pago "
            "FROM documento d WHERE d.id_operacao = :romaneio AND NOT d.doc_cancelado AND EXISTS (SELECT 1 FROM "
            "documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id WHERE p.id_documento = d.id AND "
            "r.rec_exclusao IS NULL)), "
            "itens AS (SELECT v.*, dp.id_produto, dp.doc_pro_valor_total AS total_item, dp.doc_pro_custo_unitario * "
            "dp.doc_pro_quantidade AS custo_item, COALESCE((SELECT c.pro_cus_comissao FROM produto_custo c WHERE "
            "c.id_produto = dp.id_produto ORDER BY c.id LIMIT 1), 0) AS taxa FROM vendas v JOIN documento_produto dp "
            "ON dp.id_documento = v.id "
            "JOIN produto pr ON pr.id = dp.id_produto WHERE :g <= 0 OR pr.id_grupo_produto = :g) "
            "SELECT s.vendedor, pe.pes_nome, "
            "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.vista / x.doc_total, 2) END), "
            "0)::text AS valor_vista, "
            "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.prazo / x.doc_total, 2) END), "
            "0)::text AS valor_prazo, "
            "COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.recebidas / x.doc_total, 2) END), "
            "0)::text AS valor_recebido, round(COALESCE(sum(x.custo_item) FILTER (WHERE x.no_periodo), 0), "
            "2)::text AS custo_total, round(COALESCE(sum(x.total_item) FILTER (WHERE x.no_periodo), 0), 2)::text AS "
            "total_vendido, round(COALESCE(sum(CASE WHEN x.doc_total > 0 THEN round(x.total_item * x.pago / "
            "x.doc_total, 2) * x.taxa / 100 END), 0), 4)::text AS comissao %1 "
            "FROM itens x JOIN vendedores s ON s.id_documento = x.id JOIN pessoa pe ON pe.id = s.vendedor JOIN "
            "produto pr ON pr.id = x.id_produto WHERE x.no_periodo OR x.vista IS NOT NULL OR x.recebidas IS NOT NULL "
            "GROUP BY s.vendedor, pe.pes_nome %2 ORDER BY pe.pes_nome %2")
            .arg(produto, grupo),
        {{QStringLiteral("i"), inicial},
         {QStringLiteral("f"), final},
         {QStringLiteral("v"), idVendedor},
         {QStringLiteral("g"), idGrupo},
         P("romaneio", kOperacaoRomaneio),
         P("pg_carteira", kPagamentoCarteira)});
    QVector<TLinhaComissao> linhas;
    for (int k = 0; k < r.rows.size(); ++k)
    {
        TLinhaComissao l;
        l.id_pessoa = r.value(k, QStringLiteral("vendedor")).toInt();
        l.pes_nome = r.value(k, QStringLiteral("pes_nome")).toString();
        // Each item's share is rounded before the sum: an item of 30 in a sale of 100 with 50 paid
        // takes 30 × 50 / 100 = 15.00. Shares may therefore miss the payment by cents: three items
        // of 10 in a sale of 30 with 10 paid give 3 × 3.33 = 9.99. A sale whose total is not above
        // 0 adds nothing here.
        l.valorv = Moeda(r.value(k, QStringLiteral("valor_vista")));
        // This value follows the receivable's issue date, but it does not bring a sale into the
        // result: a sale emitted outside the period counts here only if it also has cash or
        // on-account capital settled inside it.
        l.valorp = Moeda(r.value(k, QStringLiteral("valor_prazo")));
        l.valorr = Moeda(r.value(k, QStringLiteral("valor_recebido")));
        // Cost and total skip sales that entered the query only through a settlement, so in one
        // row they can cover fewer sales than valorv and valorr do.
        l.custototal = Moeda(r.value(k, QStringLiteral("custo_total")));
        l.doc_total = Moeda(r.value(k, QStringLiteral("total_vendido")));
        // The rate is applied item by item inside the SQL, because a seller's row can mix products
        // with different rates. It comes from the product's `produto_custo` row with the lowest
        // id.
        l.valorComissaoProduto = Moeda(r.value(k, QStringLiteral("comissao")));
        // These columns exist in the result only when the by-product fragments were inserted;
        // otherwise the fields keep their defaults.
        if (porProduto)
        {
            l.id_produto = r.value(k, QStringLiteral("id_produto")).toInt();
            l.pro_codigo = r.value(k, QStringLiteral("pro_codigo")).toString();
            l.pro_descricao = r.value(k, QStringLiteral("pro_descricao")).toString();
            l.pro_cus_comissao = r.value(k, QStringLiteral("taxa_comissao")).toDouble();
        }
        linhas.push_back(l);
    }
    // Sorts ascending, lowest valorv first. The query already ordered the rows by name, and the
    // stable sort keeps that order among sellers with equal values. The by-product rows keep the
    // order of the SQL.
    if (!porProduto)
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const TLinhaComissao &a, const TLinhaComissao &b) { return a.valorv < b.valorv; });
    return linhas;
}
} // namespace

// A group filter limits the items, not the sales: each remaining item still takes its share
// against the whole sale's total, so the sums are the group's part only.
QVector<TLinhaComissao> ComissaoGeral(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo)
{
    return Comissao(inicial, final, idVendedor, idGrupo, false);
}

QVector<TLinhaComissao> ComissaoPorProduto(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo)
{
    return Comissao(inicial, final, idVendedor, idGrupo, true);
}

// Can differ slightly from valorComissaoProduto, which shares all settled capital in one rounding.
// For an item of 10 in a sale of 30 with 5 paid in cash and 5 on account, valorrt is 1.67 + 1.67 =
// 3.34, while the single share of 10 is 3.33; at a rate of 10 that is 0.3340 against 0.3330. Rows
// of ComissaoGeral have no product rate, so this gives 0 there.
Currency TLinhaComissao::comissaoProduto() const
{
    return ComissaoSobre(valorrt(), pro_cus_comissao, 4);
}

QVector<TLinhaComissaoMargem> ComissaoMargem(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo)
{
    const TDBParams params = {P("romaneio", kOperacaoRomaneio),  P("pg_carteira", kPagamentoCarteira),
                              {QStringLiteral("i"), inicial},    {QStringLiteral("f"), final},
                              {QStringLiteral("v"), idVendedor}, {QStringLiteral("g"), idGrupo}};
    // The receivables of a sale, and the settlements of each.
    const QString comum = QStringLiteral(
        "WITH vendedores AS (SELECT DISTINCT a.id_documento, a.id_pessoa_atendimento AS vendedor FROM "
        "documento_atendimento a WHERE :v = 0 OR a.id_pessoa_atendimento = :v), "
        "rec AS (SELECT p.id_documento, r.id, r.rec_valor, r.id_tipo_pagamento = :pg_carteira AS prazo, r.rec_exclusao "
        "IS "
        "NULL "
        "AS viva FROM documento_parcela p JOIN receber r ON r.id_documento_parcela = p.id), "
        "quit AS (SELECT rec.*, ra.rec_apl_valor_capital_pago AS pago, ra.rec_apl_data_quitacao::date AS quitacao, "
        "e.id_tipo_pagamento AS tipo_extrato FROM rec JOIN receber_aplicado ra ON ra.id_receber = rec.id LEFT JOIN "
        "extrato e ON e.id = ra.id_extrato), ");
    // Both branches continue the shared WITH clause, which ends in a comma and so must be followed
    // by another named query. Its `rec` keeps excluded receivables and flags the live ones as
    // `viva`, leaving the choice to each sum. Its `quit` keeps settlements without a statement
    // row, with a null `tipo_extrato`.
    QString sql;
    // Without a group the amounts come straight from the sale, with no sharing among items.
    // Settlements are tested with EXISTS, so a receivable paid in three parts still counts its
    // sale's cost and total once; a sale with both kinds settled enters the cash and the term
    // columns in full. With a group, joining the items requires the shares: an item of 40 in a
    // sale of 100 with 50 paid in cash takes 20.00.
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
                  "FROM documento d WHERE d.id_operacao = :romaneio AND NOT d.doc_cancelado) "
                  "SELECT s.vendedor, pe.pes_nome, 'SEM FILTRO' AS grupo, "
                  "COALESCE(sum(x.prazo) FILTER (WHERE x.no_periodo), 0)::text AS valor_prazo, "
                  "COALESCE(sum(x.vista) FILTER (WHERE x.no_periodo), 0)::text AS valor_vista, "
                  "COALESCE(sum(x.recebidas), 0)::text AS valor_recebido, "
                  "round(COALESCE(sum(x.custo) FILTER (WHERE x.no_periodo AND x.vista_quitada), 0), 2)::text AS "
                  "custo_vista, "
                  "round(COALESCE(sum(x.doc_total) FILTER (WHERE x.no_periodo AND x.vista_quitada), 0), 2)::text AS "
                  "total_vista, "
                  "round(COALESCE(sum(x.custo) FILTER (WHERE x.no_periodo AND x.prazo_quitada), 0), 2)::text AS "
                  "custo_prazo, "
                  "round(COALESCE(sum(x.doc_total) FILTER (WHERE x.no_periodo AND x.prazo_quitada), 0), 2)::text AS "
                  "total_prazo "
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
                  "FROM documento d WHERE d.id_operacao = :romaneio AND NOT d.doc_cancelado AND "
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
                  "SELECT vendedor, pes_nome, gru_pro_descricao AS grupo, valorp::text AS valor_prazo, valorv::text AS "
                  "valor_vista, valorr::text AS valor_recebido, cv::text AS custo_vista, tv::text AS total_vista, "
                  "cp::text AS custo_prazo, tp::text AS total_prazo FROM linhas ORDER BY gru_pro_descricao, valorv, "
                  "pes_nome");
    // The loop below serves both queries, so a column renamed or added in one must be changed in
    // the other too.
    const TDBResult r = DM->unConn->exec(sql, params);
    QVector<TLinhaComissaoMargem> linhas;
    for (int k = 0; k < r.rows.size(); ++k)
    {
        TLinhaComissaoMargem l;
        l.id_pessoa = r.value(k, QStringLiteral("vendedor")).toInt();
        l.pes_nome = r.value(k, QStringLiteral("pes_nome")).toString();
        l.grupo = r.value(k, QStringLiteral("grupo")).toString();
        l.valorp = Moeda(r.value(k, QStringLiteral("valor_prazo")));
        l.valorv = Moeda(r.value(k, QStringLiteral("valor_vista")));
        l.valorr = Moeda(r.value(k, QStringLiteral("valor_recebido")));
        l.custototalv = Moeda(r.value(k, QStringLiteral("custo_vista")));
        l.doc_totalv = Moeda(r.value(k, QStringLiteral("total_vista")));
        l.custototalp = Moeda(r.value(k, QStringLiteral("custo_prazo")));
        l.doc_totalp = Moeda(r.value(k, QStringLiteral("total_prazo")));
        // Must use the same test as the choice of query above, since it tells the reader of the
        // row which set of rules its values follow.
        l.porGrupo = idGrupo > 0;
        linhas.push_back(l);
    }
    return linhas;
}
