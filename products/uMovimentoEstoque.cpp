// uMovimentoEstoque: the stock moves' writes.
#include "products/uMovimentoEstoque.h"

#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"

int GravaMovimentoEstoque(TDBConnection &c, const TMovimentoEstoque &m)
{
    const int id = NovoId(c, QStringLiteral("produto_movimento"));
    QString hora = QStringLiteral("DEFAULT");
    if (m.hora == TMovimentoEstoque::HoraServidorSegundos)
        hora = QStringLiteral("LOCALTIMESTAMP(0)");
    else if (m.hora == TMovimentoEstoque::HoraInformada)
        hora = QStringLiteral(":hora");
    TDBParams p{P("id", id),          P("p", m.idProduto),           P("l", m.idLote),
                P("loc", m.idLocal),  P("it", m.idDocumentoProduto), P("tm", m.tipo),
                P("q", m.quantidade), P("mov", m.movimentacao),      P("can", m.cancelado)};
    if (m.hora == TMovimentoEstoque::HoraInformada)
        p.append(P("hora", m.dataHora));
    c.exec(QStringLiteral("INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                          "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_data_hora, "
                          "pro_mov_movimentacao, pro_mov_cancelado) VALUES (:id, :p, :l, :loc, :it, :tm, :q, %1, "
                          ":mov, :can)")
               .arg(hora),
           p);
    return id;
}

void AlteraQuantidadeMovimentos(TDBConnection &c, int idDocumentoProduto, double quantidade)
{
    c.exec(QStringLiteral("UPDATE produto_movimento SET pro_mov_quantidade = :q WHERE id_documento_produto = :i AND "
                          "NOT pro_mov_cancelado"),
           {P("q", quantidade), P("i", idDocumentoProduto)});
}

void ExcluiMovimentosDaLinha(TDBConnection &c, int idDocumentoProduto, int idDocumento)
{
    c.exec(QStringLiteral("DELETE FROM produto_movimento WHERE id_documento_produto = (SELECT id FROM "
                          "documento_produto WHERE id = :i AND id_documento = :d)"),
           {P("i", idDocumentoProduto), P("d", idDocumento)});
}

void LigaMovimentoNfe(TDBConnection &c, int idMovimento, const QVariant &idNfeDetProd)
{
    c.exec(QStringLiteral("UPDATE produto_movimento SET id_nfe_det_prod = :l WHERE id = :id"),
           {P("l", idNfeDetProd), P("id", idMovimento)});
}

void DesligaMovimentosNfe(TDBConnection &c, int idDocumento, int operacaoA, int operacaoB)
{
    c.exec(QStringLiteral("UPDATE produto_movimento m SET id_nfe_det_prod = NULL FROM documento_produto dp JOIN "
                          "documento d ON d.id = dp.id_documento AND d.id_operacao IN (:a, :b) WHERE "
                          "m.id_documento_produto = dp.id AND dp.id_documento = :d AND m.pro_mov_movimentacao = 'F' "
                          "AND m.id_nfe_det_prod IS NOT NULL"),
           {P("d", idDocumento), P("a", operacaoA), P("b", operacaoB)});
}
