// uEntradaNfe: the supplier entry's fiscal writes beside the mirror's groups.
#include "issuing/uEntradaNfe.h"

#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"

// Runs the SQL with which a supplier entry clears, unlinks and completes a mirror and records a
// tax rule. The functions work directly on the caller's connection and none opens a transaction,
// so a caller that needs several of them to stand or fall together must hold one. The id returned
// by OperacaoEmpresaEntrada is the one a TRegraEntrada carries into InsereRegraEntrada.
void ApagaGruposEntradaNfe(TDBConnection &c, int idNfe)
{
    // A table name cannot be a bound parameter, so it is put into the text from this fixed list.
    // Each table listed must have its own id_nfe column; nested ones such as nfe_transp_vol,
    // linked by id_nfe_transp, do not fit this statement.
    static const char *const grupos[] = {"nfe_transp",   "nfe_total_rettrib", "nfe_total_issqntot", "nfe_total_icmstot",
                                         "nfe_retirada", "nfe_inutilizacao",  "nfe_infadic",        "nfe_ide",
                                         "nfe_exporta",  "nfe_entrega",       "nfe_emit",           "nfe_dest",
                                         "nfe_compra",   "nfe_cobr_fat",      "nfe_carta_correcao", "nfe_cancelamento",
                                         "nfe_avulsa",   "nfe_autxml",        "nfe_autorizacao"};
    for (const char *t : grupos)
        c.exec(QStringLiteral("DELETE FROM %1 WHERE id_nfe = :n").arg(QLatin1String(t)), {P("n", idNfe)});
}

void DesligaDocumentoNfe(TDBConnection &c, int idNfe, qint64 idDocumento)
{
    // Both ids are matched, so links of the mirror to other documents stay.
    c.exec(QStringLiteral("DELETE FROM liga_documento_nfe WHERE id_nfe = :n AND id_documento = :d"),
           {P("n", idNfe), P("d", idDocumento)});
}

void GravaCfopConvertidoNfe(TDBConnection &c, int idNfe, int idProduto, const QVariant &idCfop)
{
    c.exec(QStringLiteral("UPDATE nfe_det_prod SET id_cfop_convertido = :cf WHERE id = (SELECT p.id FROM "
                          "nfe_det_prod p JOIN nfe_det d ON d.id = p.id_nfe_det WHERE d.id_nfe = :n AND "
                          "p.id_produto = :p ORDER BY p.id LIMIT 1)"),
           {P("cf", idCfop), P("n", idNfe), P("p", idProduto)});
}

int OperacaoEmpresaEntrada(TDBConnection &c, int idOperacao, int idEmpresa)
{
    const TDBResult oe = c.exec(QStringLiteral("SELECT id FROM operacao_empresa WHERE id_operacao = :o AND id_empresa "
                                               "= :e ORDER BY id LIMIT 1"),
                                {P("o", idOperacao), P("e", idEmpresa)});
    // Zero stands for no registration and leads to the insert below.
    const int id = oe.isEmpty() ? 0 : oe.value(0, QStringLiteral("id")).toInt();
    if (id > 0)
        return id;
    const int novo = NovoId(c, QStringLiteral("operacao_empresa"));
    c.exec(QStringLiteral("INSERT INTO operacao_empresa (id, id_operacao, id_empresa) VALUES (:id, :o, :e)"),
           {P("id", novo), P("o", idOperacao), P("e", idEmpresa)});
    return novo;
}

void InsereRegraEntrada(TDBConnection &c, const TRegraEntrada &r)
{
    const QString &ncm = r.ncm;
    // Group and subgroup are the leading digits: "84713012" gives 84 and 8471. Zeros on the left
    // must be present before the cut: "01012100" gives 1 and 101, but "1012100" would give 10 and
    // 1012.
    c.exec(QStringLiteral("INSERT INTO operacao_empresa_regra (id, id_operacao_empresa, id_produto, id_ncm, "
                          "id_ncm_grupo, id_ncm_subgrupo, id_cfop_origem, id_cfop, id_icms_csosn, id_icms_cst, "
                          "ope_reg_icms_picms, ope_reg_icms_predbc, ope_reg_icms_orig, id_uf, ope_reg_indfinal, "
                          "ope_reg_indiedest, ope_reg_tipo_tributo, ope_reg_vigencia_inicial, ope_reg_vigencia_final) "
                          "VALUES (:id, :oe, :p, :n, :g, :sg, :co, :cf, :csosn, :cst, :picms, :predbc, :orig, :uf, -1, "
                          "-1, -1, DATE '2000-01-01', DATE '2099-12-31')"),
           {P("id", NovoId(c, QStringLiteral("operacao_empresa_regra"))), P("oe", r.idOperacaoEmpresa),
            P("p", r.idProduto), P("n", ncm.toInt()), P("g", ncm.left(2).toInt()), P("sg", ncm.left(4).toInt()),
            P("co", r.cfopOrigem), P("cf", r.cfop), P("csosn", r.csosn), P("cst", r.cst), P("picms", r.picms),
            P("predbc", r.predbc), P("orig", r.origem), P("uf", r.uf)});
}
