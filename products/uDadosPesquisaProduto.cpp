// uDadosPesquisaProduto: the queries of the counter sale's product search.
#include "products/uDadosPesquisaProduto.h"

#include "core/unDM.h"

#include <QStringList>

namespace
{
// The product query's expression of each searchable column; the search column only picks a row of this list.
struct TColunaSql
{
    TCampoPesquisaProduto campo;
    const char *sql;
};
constexpr TColunaSql kColunasSql[] = {
    {TCampoPesquisaProduto::Codigo, "p.pro_codigo"},
    {TCampoPesquisaProduto::Fabricante, "p.pro_codigo_fabricante"},
    {TCampoPesquisaProduto::Barras, "p.pro_cean"},
    {TCampoPesquisaProduto::Compatibilidade, "p.pro_compatibilidade"},
    {TCampoPesquisaProduto::Descricao, "p.pro_descricao"},
    {TCampoPesquisaProduto::Marca, "m.mar_descricao"},
    {TCampoPesquisaProduto::Unidade, "u.uni_sigla"},
};
const char *colunaSql(TCampoPesquisaProduto c)
{
    for (const auto &k : kColunasSql)
        if (k.campo == c)
            return k.sql;
    Q_ASSERT(false);
    return kColunasSql[0].sql;
}
} // namespace

TDBResult ConsultaProdutosPesquisa(const TFiltroPesquisaProduto &f)
{
    const QString col = QLatin1String(colunaSql(f.campo));
    const QString casamento =
        f.todosOsCampos ? QStringLiteral("COALESCE(p.pro_descricao, '') || COALESCE(p.pro_codigo, '') || "
                                         "COALESCE(p.pro_codigo_fabricante, '') || COALESCE(p.pro_cean, '') || "
                                         "COALESCE(p.pro_compatibilidade, '')")
                        : QStringLiteral("COALESCE(%1, '')").arg(col);
    QStringList lancados;
    for (int id : f.lancados)
        lancados << QString::number(id);
    // "%" and "_" typed by the cashier are plain characters of the LIKE pattern. The codes are kept in upper case
    // by the register, so the typed text in upper case is compared with them as they are. The price list row comes
    // per product from fn_lista with the product given, which is its row of fn_lista(0, 0, 0, 0, 1).
    const QString t = f.texto.trimmed().toUpper();
    QString padrao = t;
    padrao.replace(QLatin1Char('!'), QLatin1String("!!"))
        .replace(QLatin1Char('%'), QLatin1String("!%"))
        .replace(QLatin1Char('_'), QLatin1String("!_"));
    const QString sql =
        QStringLiteral(
            "SELECT p.id, p.pro_codigo, p.pro_descricao, p.pro_cean, p.pro_codigo_fabricante, u.uni_sigla, "
            "m.mar_descricao, p.id_ncm AS ncm, p.pro_custo_final, l.lis_pro_preco_minimo, l.lis_pro_preco, "
            "l.lis_pro_preco_prazo, p.pro_ativo, p.pro_compatibilidade, "
            "CASE WHEN :compativel THEN fn_produto_estoque_fisico_compativel(p.id, p.pro_compatibilidade) "
            "WHEN trim(COALESCE(p.pro_compatibilidade, '')) <> '' THEN 1.00 ELSE 0.00 END AS saldo_compativel, "
            "s.saldo_fisico, p.id = ANY (CAST(:lancados AS integer[])) AS produtolancado "
            "FROM produto p "
            "JOIN unidade_medida u ON u.id = p.id_unidade_medida "
            "LEFT JOIN marca m ON m.id = p.id_marca "
            "JOIN LATERAL fn_lista(0, 0, p.id, 0, 1) l ON true "
            "CROSS JOIN LATERAL (SELECT CASE WHEN :escopo > 0 THEN (SELECT COALESCE(sum("
            "fn_produto_estoque_fisico_por_local(p.id, lp.id)), 0) FROM local_produto lp WHERE lp.id_empresa = "
            ":escopo) ELSE fn_produto_estoque_fisico(p.id) END AS saldo_fisico) s "
            "WHERE p.id_tipo_produto <> 7 "
            "AND (:t = '' OR upper(%1) LIKE :contem ESCAPE '!' OR p.pro_codigo = :t OR p.pro_cean = :t "
            "OR p.pro_codigo_fabricante = :t) "
            "AND (NOT :ativos OR p.pro_ativo) "
            "AND (:semestoque OR round(s.saldo_fisico, 4) > 0) "
            "ORDER BY (:t <> '' AND strpos(upper(COALESCE(%2, '')), :t) = 1) DESC, %2, p.id")
            .arg(casamento, col);
    return DM->unConn->exec(sql, {P("compativel", f.saldoCompativel),
                                  P("lancados", QLatin1Char('{') + lancados.join(QLatin1Char(',')) + QLatin1Char('}')),
                                  P("escopo", f.escopo), P("t", t),
                                  P("contem", QLatin1Char('%') + padrao + QLatin1Char('%')),
                                  P("ativos", f.somenteAtivos), P("semestoque", f.semEstoque)});
}

TDBResult ConsultaLotesPesquisa(int idProduto, int escopo, bool semEstoque)
{
    return DM->unConn->exec(
        QStringLiteral(
            "SELECT x.* FROM (SELECT b.id, b.id_produto, b.pro_lot_cfop, b.pro_lot_partida, b.pro_lot_lote, "
            "b.pro_lot_validade, b.pro_lot_fabricante, b.pro_lot_data_fabricacao, l.id AS id_local, l.id_empresa, "
            "l.loc_pro_nome_local, e.emp_nome, "
            "COALESCE((SELECT CAST(ni.nnf AS bigint) FROM liga_documento_nfe g JOIN nfe_ide ni ON ni.id_nfe = "
            "g.id_nfe WHERE g.id_documento = b.id_documento_entrada ORDER BY g.id LIMIT 1), 0) AS nfe_entrada, "
            "fn_produto_estoque_fisico_por_lote(b.id_produto, l.id, b.id) AS saldo_fisico "
            "FROM produto_lote b CROSS JOIN local_produto l JOIN empresa e ON e.id = l.id_empresa "
            "WHERE b.id_produto = :produto AND b.pro_lot_ativo AND (:escopo <= 0 OR l.id_empresa = :escopo)) x "
            "CROSS JOIN LATERAL (SELECT CASE WHEN t.ok THEN substr(x.pro_lot_validade, 1, 2)::int END AS dia, "
            "CASE WHEN t.ok THEN substr(x.pro_lot_validade, 4, 2)::int END AS mes, CASE WHEN t.ok THEN "
            "substr(x.pro_lot_validade, 7, 4)::int END AS ano FROM (SELECT COALESCE(x.pro_lot_validade ~ "
            "'^\\d{2}/\\d{2}/\\d{4}$', false) AS ok) t) v "
            "WHERE :semestoque OR round(x.saldo_fisico, 4) > 0 "
            // Expiry is kept as dd/mm/yyyy text; an empty or unreadable one (31/02/2025 too) sorts last. Each
            // step is taken only when the one before holds, so that no cast or date can raise.
            "ORDER BY x.loc_pro_nome_local, CASE WHEN v.mes BETWEEN 1 AND 12 AND v.ano > 0 THEN CASE WHEN v.dia "
            "BETWEEN 1 AND extract(day FROM make_date(v.ano, v.mes, 1) + interval '1 month' - interval '1 day') "
            "THEN make_date(v.ano, v.mes, v.dia) END END NULLS LAST, x.saldo_fisico DESC, x.id"),
        {P("produto", idProduto), P("escopo", escopo), P("semestoque", semEstoque)});
}

bool ColunaPesquisaAgenda(const QString &coluna)
{
    static const QStringList c{QStringLiteral("pro_descricao"), QStringLiteral("pro_codigo"),
                               QStringLiteral("pro_cean"), QStringLiteral("pro_codigo_fabricante")};
    return c.contains(coluna);
}

TDBResult ConsultaProdutosAgenda(const QString &texto, const QString &coluna, bool origemAgenda, bool somenteComposto,
                                 int idEmpresa, int idLocal, int idUsuario)
{
    const QString c = ColunaPesquisaAgenda(coluna) ? coluna : QStringLiteral("pro_descricao");
    // A schedule package is a product with a periodicity, services included; the stock windows pick goods with a
    // batch. The place, when given, must belong to a company in scope (the given one, or the user's).
    const QString sql =
        QStringLiteral(
            "SELECT p.id, p.pro_codigo, p.pro_descricao, u.uni_sigla, fn_produto_estoque_fisico(p.id) AS estoque "
            "FROM produto p JOIN unidade_medida u ON u.id = p.id_unidade_medida "
            "LEFT JOIN produto_dado d ON d.id_produto = p.id "
            "WHERE (CASE WHEN :agenda THEN COALESCE(d.pro_dad_periodicidade_dias, 0) > 0 "
            "ELSE NOT COALESCE(p.pro_servico, false) AND EXISTS (SELECT 1 FROM produto_lote b WHERE b.id_produto = "
            "p.id) END) "
            "AND strpos(upper(COALESCE(p.%1, '')), upper(:texto)) > 0 "
            "AND (NOT :composto OR EXISTS (SELECT 1 FROM produto_composto pc WHERE pc.id_produto = p.id)) "
            "AND EXISTS (SELECT 1 FROM empresa e LEFT JOIN local_produto l ON l.id_empresa = e.id WHERE "
            "(CASE WHEN :empresa > 0 THEN e.id = :empresa ELSE e.id IN (SELECT ue.id_empresa FROM usuario_empresa ue "
            "WHERE ue.id_usuario = :usuario) END) AND (:local = 0 OR l.id = :local)) "
            "ORDER BY strpos(upper(COALESCE(p.pro_descricao, '')), upper(:texto)) = 1 DESC, p.%1 LIMIT 1000")
            .arg(c);
    return DM->unConn->exec(sql,
                            {P("agenda", origemAgenda), P("texto", texto.trimmed()), P("composto", somenteComposto),
                             P("empresa", idEmpresa), P("usuario", idUsuario), P("local", idLocal)});
}
