// uDadosRelatoriosEstoque: the queries of the stock report windows.
#include "products/uDadosRelatoriosEstoque.h"
#include "core/catalogues/uCodigos.h"

#include "core/unDM.h"
#include "products/unDmProduto.h"

#include <QStringList>

namespace
{
// An IN condition over `ids` on `coluna` (one of this unit's own columns), nothing for an empty list.
QString condicaoIds(const QVector<int> &ids, const char *coluna, const char *nome, TDBParams &p)
{
    // No id chosen adds neither text nor parameter, so the statement and its parameter list stay
    // in step and the filter restricts nothing.
    if (ids.isEmpty())
        return QString();
    QStringList v;
    for (int id : ids)
        v << QString::number(id);
    // The ids travel as one array literal in one parameter, however many there are. Ids 3 and 7 on
    // p.id under the name ids_produto bind "{3,7}" and give " AND p.id = ANY (CAST(:ids_produto AS
    // integer[]))".
    p.append(P(nome, QLatin1Char('{') + v.join(QLatin1Char(',')) + QLatin1Char('}')));
    // The text starts with AND, so the caller's statement must already have a WHERE condition
    // before it. A name may serve only one list within a statement, as each call appends its own
    // parameter.
    return QStringLiteral(" AND %1 = ANY (CAST(:%2 AS integer[]))").arg(QLatin1String(coluna), QLatin1String(nome));
}

// Starts the parameter list of a report by period; the callers append their lists to it. The dates
// go in unchanged, and each statement makes its final day count whole.
TDBParams periodo(const TFiltroRelatorioEstoque &f)
{
    return {P("ini", f.inicio), P("fim", f.fim)};
}
} // namespace

// Each movement enters its balance with a sign: type E adds, anything else subtracts, and
// pro_mov_movimentacao picks the physical (E) or the fiscal (F) sum. A physical entry of 10, a
// physical exit of 3 and a fiscal entry of 4 give est_fisico 7 and est_fiscal 4.
TDBResult SaldosEstoque(const QVector<int> &produtos)
{
    TDBParams p;
    // WHERE 0 = 0 is there for the optional AND to attach to. The condition fills `p` while the
    // text is being built, so the text must be complete before the statement runs.
    const QString sql =
        QStringLiteral(
            "SELECT p.id, p.pro_codigo, p.pro_descricao, sum(CASE WHEN m.pro_mov_movimentacao = 'E' THEN "
            "CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade "
            "END ELSE 0 END) AS est_fisico, sum(CASE WHEN m.pro_mov_movimentacao = 'F' THEN CASE WHEN "
            "m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade END ELSE 0 "
            "END) AS est_fiscal FROM produto p JOIN produto_movimento m ON m.id_produto = p.id WHERE 0 = 0") +
        condicaoIds(produtos, "p.id", "ids_produto", p) +
        QStringLiteral(" GROUP BY p.id, p.pro_codigo, p.pro_descricao ORDER BY p.pro_descricao");
    return DM->unConn->exec(sql, p);
}

// Several movements of the product under the same document number, time and customer become one
// summed row. The LEFT JOINs keep a sale without a customer, its pes_nome null, while a movement
// not tied to a document line drops out. The emission time is cast to a date, so a sale at 18:30
// on the final day still counts.
QString SqlSaidasFisicas()
{
    return QStringLiteral(
        "SELECT d.doc_emissao_data_hora, d.doc_numero, pe.pes_nome, sum(m.pro_mov_quantidade) "
        "AS qtd FROM produto_movimento m JOIN produto p ON p.id = m.id_produto JOIN "
        "documento_produto dp ON dp.id = m.id_documento_produto JOIN documento d ON d.id = "
        "dp.id_documento LEFT JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco LEFT JOIN "
        "pessoa pe ON pe.id = en.id_pessoa WHERE m.id_produto = :pro AND (:lote <= 0 OR "
        "m.id_produto_lote = :lote) AND m.pro_mov_movimentacao = 'E' AND m.pro_mov_tipo_movimento = 'S' AND "
        "CAST(d.doc_emissao_data_hora AS date) BETWEEN :ini AND :fim GROUP BY "
        "d.doc_emissao_data_hora, d.doc_numero, p.pro_descricao, pe.pes_nome ORDER BY "
        "pe.pes_nome, p.pro_descricao");
}

// Reaches the note from the movement through its NF-e item. The number is renamed doc_numero to
// match the physical query, but the date column stays demi, so code that reads both results by
// name must tell them apart there.
QString SqlSaidasFiscais()
{
    return QStringLiteral("SELECT ni.demi, ni.nnf AS doc_numero, pe.pes_nome, sum(m.pro_mov_quantidade) AS qtd "
                          "FROM produto_movimento m JOIN produto p ON p.id = m.id_produto JOIN nfe_det_prod ndp ON "
                          "ndp.id = m.id_nfe_det_prod JOIN nfe_det nd ON nd.id = ndp.id_nfe_det JOIN nfe n ON "
                          "n.id = nd.id_nfe JOIN nfe_ide ni ON ni.id_nfe = n.id LEFT JOIN pessoa_endereco en ON "
                          "en.id = n.id_pessoa_endereco LEFT JOIN pessoa pe ON pe.id = en.id_pessoa WHERE "
                          "m.id_produto = :pro AND (:lote <= 0 OR m.id_produto_lote = :lote) AND "
                          "m.pro_mov_movimentacao = 'F' AND m.pro_mov_tipo_movimento = "
                          "'S' AND ni.demi BETWEEN :ini AND :fim GROUP BY ni.demi, ni.nnf, p.pro_descricao, "
                          "pe.pes_nome ORDER BY pe.pes_nome, p.pro_descricao");
}

namespace
{
// These names must match the placeholders of both exit statements. A batch of 0 or less makes the
// :lote condition true for every movement.
TDBParams saidas(int idProduto, int idLote, const QDate &inicio, const QDate &fim)
{
    return {P("pro", idProduto), P("lote", idLote), P("ini", inicio), P("fim", fim)};
}
} // namespace

TDBResult SaidasFisicas(int idProduto, int idLote, const QDate &inicio, const QDate &fim)
{
    return DM->unConn->exec(SqlSaidasFisicas(), saidas(idProduto, idLote, inicio, fim));
}

TDBResult SaidasFiscais(int idProduto, int idLote, const QDate &inicio, const QDate &fim)
{
    return DM->unConn->exec(SqlSaidasFiscais(), saidas(idProduto, idLote, inicio, fim));
}

// Grouping by place gives a product moved in two places two rows. The period limits the quantities
// bought and sold, but the balance function receives no date. A product without movements in the
// period has no row; one with only fiscal movements appears with both quantities 0.
TDBResult SugestaoCompras(const TFiltroRelatorioEstoque &f, bool abaixoMinimo, bool somenteAtivos)
{
    TDBParams p = periodo(f);
    // Each list needs its own parameter name, since all four can be present at once. A condition
    // on e, pes or g also drops the movements whose LEFT JOIN found no row, because a null id
    // matches nothing.
    QString c = condicaoIds(f.empresas, "e.id", "ids_empresa", p) + condicaoIds(f.produtos, "p.id", "ids_produto", p) +
                condicaoIds(f.fornecedores, "pes.id", "ids_fornecedor", p) +
                condicaoIds(f.grupos, "g.id", "ids_grupo", p);
    // The balance is asked for by product, not by place, so all the place rows of a product pass
    // or fail together. A balance equal to the minimum is left out, and a missing minimum counts
    // as 0, which only a negative balance is below.
    if (abaixoMinimo)
        c += QStringLiteral(" AND COALESCE(fn_produto_estoque_fisico(m.id_produto), 0) < "
                            "COALESCE(pd.pro_dad_estoque_minimo, 0)");
    // A null pro_ativo counts as inactive.
    if (somenteAtivos)
        c += QStringLiteral(" AND COALESCE(p.pro_ativo, false)");
    // The final date counts whole: movements up to its last moment are in the period.
    const QString sql =
        QStringLiteral(
            "SELECT e.emp_nome, p.id AS id_produto, p.pro_codigo, p.pro_descricao, p.pro_cean, "
            "p.pro_codigo_fabricante, u.uni_sigla, p.pro_ativo, COALESCE(p.pro_custo_medio, 0) AS pro_custo_medio, "
            "COALESCE(fn_produto_estoque_fisico_por_local(p.id, l.id), 0) AS estoque, "
            "sum(CASE WHEN m.pro_mov_tipo_movimento = 'S' AND m.pro_mov_movimentacao = 'E' THEN m.pro_mov_quantidade "
            "ELSE 0 END) AS quantidade_vendida, "
            "sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' AND m.pro_mov_movimentacao = 'E' THEN m.pro_mov_quantidade "
            "ELSE 0 END) AS quantidade_comprada "
            "FROM produto p LEFT JOIN unidade_medida u ON u.id = p.id_unidade_medida LEFT JOIN grupo_produto g ON "
            "g.id = p.id_grupo_produto LEFT JOIN produto_dado pd ON pd.id_produto = p.id JOIN produto_movimento m ON "
            "m.id_produto = p.id LEFT JOIN documento_produto dp ON dp.id = m.id_documento_produto LEFT JOIN "
            "documento d ON d.id = dp.id_documento LEFT JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco LEFT "
            "JOIN pessoa pes ON pes.id = en.id_pessoa LEFT JOIN local_produto l ON l.id = m.id_local_produto LEFT "
            "JOIN empresa e ON e.id = l.id_empresa WHERE m.pro_mov_data_hora >= :ini AND m.pro_mov_data_hora < "
            "CAST(:fim AS date) + 1") +
        c +
        QStringLiteral(" GROUP BY e.emp_nome, p.id, p.pro_codigo, p.pro_descricao, p.pro_cean, "
                       "p.pro_codigo_fabricante, u.uni_sigla, p.pro_ativo, p.pro_custo_medio, l.id ORDER BY "
                       "p.pro_descricao, e.emp_nome, l.id");
    return ModuloProduto().auxLivre().exec(sql, p);
}

// The inner query sums per group and the outer one rounds. An exact cost of 10.005 against a sale
// of 20.00 shows cost 10.01 and profit 9.99, while the margin uses 10.005 and gives 49.975.
// Products without a brand, or without a group, share one row with a null id.
TDBResult AcompanhamentoVendas(const TFiltroRelatorioEstoque &f, TAgrupamentoVendas agrupamento, bool somenteServicos)
{
    // The key and the description of each grouping; the choice only picks a row.
    static const char *const grupos[][2] = {
        {"pro.id", "pro.pro_descricao"}, {"marc.id", "marc.mar_descricao"}, {"gpro.id", "gpro.gru_pro_descricao"}};
    // The rows of `grupos` must keep the order of TAgrupamentoVendas. A value outside it is
    // clamped to the nearest row, so 7 would group by product group and -1 by product.
    const auto &g = grupos[qBound(0, int(agrupamento), 2)];
    TDBParams p = periodo(f);
    p << P("romaneio", kOperacaoRomaneio);
    // These conditions join the inner WHERE, so they decide which sale lines are summed, not which
    // finished groups are shown.
    QString c = condicaoIds(f.empresas, "doc.id_empresa", "ids_empresa", p) +
                condicaoIds(f.produtos, "pro.id", "ids_produto", p) +
                condicaoIds(f.marcas, "pro.id_marca", "ids_marca", p) +
                condicaoIds(f.grupos, "pro.id_grupo_produto", "ids_grupo", p);
    if (somenteServicos)
        c += QStringLiteral(" AND pro.pro_servico");
    // The margin of a sale value of 0 is 0: there is no sale to take a share of. The money comes to the cent once,
    // half away from zero, so that cost and profit add up to the sale; the margin keeps the exact sums.
    const QString sql =
        QStringLiteral("SELECT id, descricao, qtdvendida, round(valorcusto, 2) AS valorcusto, round(valorvenda, 2) AS "
                       "valorvenda, round(valorvenda, 2) - round(valorcusto, 2) AS valorlucro, CASE WHEN valorvenda > "
                       "0 THEN (1 - valorcusto / valorvenda) * 100 ELSE 0 END AS margem FROM (SELECT %1 AS id, %2 AS "
                       "descricao, sum(dp.doc_pro_quantidade) AS qtdvendida, "
                       "COALESCE(sum(dp.doc_pro_custo_unitario * COALESCE(dp.doc_pro_quantidade, 1)), 0) AS "
                       "valorcusto, COALESCE(sum(dp.doc_pro_valor_total), 0) AS valorvenda FROM documento_produto dp "
                       "JOIN documento doc ON doc.id = dp.id_documento JOIN produto pro ON pro.id = dp.id_produto "
                       "LEFT JOIN grupo_produto gpro ON gpro.id = pro.id_grupo_produto LEFT JOIN marca marc ON "
                       "marc.id = pro.id_marca WHERE NOT COALESCE(doc.doc_cancelado, false) AND doc.id_operacao = "
                       ":romaneio AND CAST(doc.doc_emissao_data_hora AS date) BETWEEN :ini AND :fim")
            .arg(QLatin1String(g[0]), QLatin1String(g[1])) +
        c + QStringLiteral(" GROUP BY 1, 2) x ORDER BY descricao");
    return ModuloProduto().auxLivre().exec(sql, p);
}

// The statement names no columns, so a change to the function's result reaches the caller
// directly, and how the two dates bound the period is up to the function.
TDBResult MovimentoFiscal(const QDate &inicio, const QDate &fim)
{
    return ModuloProduto().auxLivre().exec(QStringLiteral("SELECT * FROM fn_movimento_fiscal(:dt1, :dt2)"),
                                           {P("dt1", inicio), P("dt2", fim)});
}
