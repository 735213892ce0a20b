// uMovimentoEstoque: the stock moves' writes.
#include "products/uMovimentoEstoque.h"

#include "core/data/DBConnection.h"
#include "products/uDocumento.h"

// `quantidade` replaces the stored value and is not a difference; every move of the line that is
// not cancelled receives the same number.
void AlteraQuantidadeMovimentos(TDBConnection &c, int idDocumentoProduto, double quantidade)
{
    c.exec(QStringLiteral("UPDATE produto_movimento SET pro_mov_quantidade = :q WHERE id_documento_produto = :i AND "
                          "NOT pro_mov_cancelado"),
           {P("q", quantidade), P("i", idDocumentoProduto)});
}

void ExcluiMovimentosDaLinha(TDBConnection &c, int idDocumentoProduto, int idDocumento)
{
    // For a line of another document the subquery gives NULL, which equals nothing, so no move is
    // deleted.
    c.exec(QStringLiteral("DELETE FROM produto_movimento WHERE id_documento_produto = (SELECT id FROM "
                          "documento_produto WHERE id = :i AND id_documento = :d)"),
           {P("i", idDocumentoProduto), P("d", idDocumento)});
}

void LigaMovimentosNfe(TDBConnection &c, qint64 idDocumento, const QVector<TMovimentoNfe> &movimentos)
{
    // Each statement sees the links of the ones before it.
    const QString sql = QStringLiteral(
        "UPDATE produto_movimento m SET id_nfe_det_prod = linha.id FROM (SELECT p.id FROM nfe_det_prod p JOIN nfe_det "
        "d ON d.id = p.id_nfe_det JOIN liga_documento_nfe l ON l.id_nfe = d.id_nfe WHERE l.id_documento = :doc AND "
        "p.id_produto = :p AND (p.qtrib = :q OR p.qcom = :q) AND NOT EXISTS (SELECT 1 FROM produto_movimento o WHERE "
        "o.id_nfe_det_prod = p.id) ORDER BY p.id LIMIT 1) linha WHERE m.id = :id");
    QVector<QPair<QString, TDBParams>> comandos;
    for (const TMovimentoNfe &m : movimentos)
        comandos.append(
            {sql, {P("doc", idDocumento), P("p", m.idProduto), P("q", m.quantidade), P("id", m.idMovimento)}});
    if (!comandos.isEmpty())
        c.execAll(comandos);
}

void DesligaMovimentosNfe(TDBConnection &c, int idDocumento, int operacaoA, int operacaoB)
{
    // The operation test sits in the join, so a document of another operation yields no rows.
    // Clearing the link makes the NF-e lines free again for LigaMovimentosNfe, which skips lines
    // already linked.
    c.exec(QStringLiteral("UPDATE produto_movimento m SET id_nfe_det_prod = NULL FROM documento_produto dp JOIN "
                          "documento d ON d.id = dp.id_documento AND d.id_operacao IN (:a, :b) WHERE "
                          "m.id_documento_produto = dp.id AND dp.id_documento = :d AND m.pro_mov_movimentacao = 'F' "
                          "AND m.id_nfe_det_prod IS NOT NULL"),
           {P("d", idDocumento), P("a", operacaoA), P("b", operacaoB)});
}
