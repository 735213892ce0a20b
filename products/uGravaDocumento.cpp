// uGravaDocumento: the entry's document and lines, its cancellation mark and fiscal-books date.
#include "products/uGravaDocumento.h"

#include "core/data/DBConnection.h"

void GravaDocumentoEntrada(TDBConnection &c, const TDocumentoEntrada &d)
{
    c.exec(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                          "doc_emissao_data_hora, doc_movimento_data_hora, doc_subtotal, doc_desconto, doc_total, "
                          "doc_observacao, doc_cancelado, doc_conferido, doc_calcula_custo, doc_reajusta_venda, "
                          "doc_emissao_data_sped, id_caixa_conferido, doc_chave_entrada) VALUES (:id, :emp, :op, "
                          ":end, :num, LOCALTIMESTAMP(0), LOCALTIMESTAMP(0), :sub, :desc, :tot, :obs, false, "
                          "true, :custo, :venda, :sped, :caixa, :chave)"),
           {P("id", d.id), P("emp", d.idEmpresa), P("op", d.idOperacao), P("end", d.idPessoaEndereco),
            P("num", d.numero), P("sub", d.subtotal), P("desc", d.desconto), P("tot", d.total),
            P("obs", d.observacao.left(200)), P("custo", d.calculaCusto), P("venda", d.reajustaVenda),
            P("sped", d.lancamentoSped.isValid() ? QVariant(d.lancamentoSped) : QVariant()), P("caixa", d.idCaixa),
            P("chave", d.chaveEntrada.isEmpty() ? QVariant() : QVariant(d.chaveEntrada))});
}

void GravaLinhaEntrada(TDBConnection &c, const TLinhaEntrada &l)
{
    c.exec(QStringLiteral("INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, "
                          "doc_pro_quantidade, doc_pro_custo_unitario, doc_pro_valor_unitario_bruto, doc_pro_desconto, "
                          "doc_pro_valor_total, doc_pro_compoe_total) VALUES (:id, :doc, :p, :l, :q, :cu, :vb, :de, "
                          ":vt, :ct)"),
           {P("id", l.id), P("doc", l.idDocumento), P("p", l.idProduto), P("l", l.idLote), P("q", l.quantidade),
            P("cu", l.custoUnitario), P("vb", l.valorUnitarioBruto), P("de", l.desconto), P("vt", l.valorTotal),
            P("ct", l.compoeTotal)});
}

bool CancelaDocumento(TDBConnection &c, qint64 idDocumento, const QString &motivo)
{
    return !c.exec(QStringLiteral("UPDATE documento SET doc_cancelado = true, doc_cancelado_data = CURRENT_DATE, "
                                  "doc_cancelado_motivo = :m WHERE id = :id AND NOT doc_cancelado RETURNING id"),
                   {P("m", motivo), P("id", idDocumento)})
                .isEmpty();
}

void DataSpedPelaEmissao(TDBConnection &c, qint64 idDocumento)
{
    c.exec(QStringLiteral("UPDATE documento SET doc_emissao_data_sped = doc_emissao_data_hora::date WHERE id = :d "
                          "AND doc_emissao_data_sped IS NULL"),
           {P("d", idDocumento)});
}
