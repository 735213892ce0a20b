// uLotesProduto: the lots of a product with their balances.
#include "sales/uLotesProduto.h"

#include "core/unDM.h"

namespace LotesProduto
{
TDBResult MovidosNaEmpresa(int idProduto, int idEmpresa)
{
    return DM->unConn->exec(
        QStringLiteral("SELECT x.id_lote, pl.pro_lot_lote, pl.pro_lot_validade, x.id_local, l.loc_pro_nome_local, "
                       "fn_produto_estoque_fisico_por_lote(:p, x.id_local, x.id_lote) AS saldo FROM (SELECT DISTINCT "
                       "m.id_produto_lote AS id_lote, m.id_local_produto AS id_local FROM produto_movimento m WHERE "
                       "m.id_produto = :p) x JOIN produto_lote pl ON pl.id = x.id_lote JOIN local_produto l ON l.id = "
                       "x.id_local WHERE l.id_empresa = :e AND pl.pro_lot_ativo ORDER BY x.id_local, x.id_lote DESC"),
        {P("p", idProduto), P("e", idEmpresa)});
}

TDBResult AtivosPorLocal(int idProduto)
{
    return DM->unConn->exec(
        QStringLiteral(
            "SELECT pl.id, COALESCE((SELECT i.nnf FROM liga_documento_nfe g JOIN nfe_ide i ON i.id_nfe = g.id_nfe "
            "WHERE g.id_documento = pl.id_documento_entrada ORDER BY g.id_nfe LIMIT 1), 0) AS nfe_entrada, "
            "pl.pro_lot_cfop, pl.pro_lot_partida, pl.pro_lot_lote, pl.pro_lot_validade, pl.pro_lot_fabricante, "
            "pl.pro_lot_data_fabricacao, CASE WHEN pl.pro_lot_ativo THEN 'Sim' ELSE 'Não' END AS pro_lot_ativo, "
            "l.loc_pro_nome_local, e.emp_nome, fn_produto_estoque_fisico_por_lote(pl.id_produto, l.id, pl.id) AS "
            "saldo_fisico, l.id AS id_local FROM produto_lote pl CROSS JOIN local_produto l JOIN empresa e ON e.id = "
            "l.id_empresa "
            "WHERE pl.id_produto = :p AND pl.pro_lot_ativo ORDER BY pl.id DESC, l.id"),
        {P("p", idProduto)});
}
} // namespace LotesProduto
