// uGravaDocumento: the entry's document and lines, its cancellation mark and fiscal-books date.
#include "products/uGravaDocumento.h"

#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"
#include "products/uMovimentoEstoque.h"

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

// ---- sales -----------------------------------------------------------------------------------------------------

namespace
{
TDBParams parametrosLinha(const TLinhaDocumento &l, int id)
{
    return {P("id", id),
            P("d", l.idDocumento),
            P("p", l.idProduto),
            P("l", l.idLote),
            P("q", l.quantidade),
            P("cu", l.custoUnitario),
            P("vu", l.valorUnitarioBruto),
            P("desc", l.desconto),
            P("t", l.valorTotal),
            P("qn", l.quantidadeNfe),
            P("un", l.valorUnitarioBrutoNfe),
            P("o", l.ordem),
            P("lista", l.idLista),
            P("prop", l.idPessoaPropriedade),
            P("vl", l.valorUnitarioLista)};
}

// A column's value, or the column's default when none is given.
QString ouPadrao(const QVariant &v, const char *parametro)
{
    return v.isNull() ? QStringLiteral("DEFAULT") : QLatin1Char(':') + QLatin1String(parametro);
}
} // namespace

// The columns a line write fills after its id, in the order of their values.
const char *const kColunasLinha =
    "id_documento, id_produto, id_produto_lote, doc_pro_quantidade, doc_pro_custo_unitario, "
    "doc_pro_valor_unitario_bruto, doc_pro_desconto, doc_pro_valor_total, doc_pro_quantidade_nfe, "
    "doc_pro_valor_unitario_bruto_nfe, doc_pro_order, id_lista, id_pessoa_propriedade, doc_pro_valor_unitario_lista";

int GravaLinhaDocumento(TDBConnection &c, const TLinhaDocumento &l)
{
    const int id = NovoId(c, QStringLiteral("documento_produto"));
    c.exec(QStringLiteral("INSERT INTO documento_produto (id, %1) VALUES (:id, :d, :p, :l, :q, :cu, :vu, :desc, :t, "
                          ":qn, :un, :o, :lista, :prop, :vl)")
               .arg(QLatin1String(kColunasLinha)),
           parametrosLinha(l, id));
    return id;
}

int GravaLinhaDocumentoPeloCusto(TDBConnection &c, const TLinhaDocumento &l, const TMovimentoEstoque *saida)
{
    // One statement for the line and its exit, the ids from the tables' defaults: the counter's save writes one
    // per item and must stay one round trip.
    QString sql = QStringLiteral("WITH dp AS (INSERT INTO documento_produto (%1) SELECT :d, p.id, :l, :q, "
                                 "COALESCE(p.pro_custo_medio, 0), :vu, :desc, :t, :qn, :un, :o, :lista, :prop, :vl "
                                 "FROM produto p WHERE p.id = :p RETURNING id) ")
                      .arg(QLatin1String(kColunasLinha));
    TDBParams p = parametrosLinha(l, 0);
    if (saida)
    {
        sql += QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                              "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao, "
                              "pro_mov_cancelado) SELECT :sp, :sl, :sloc, dp.id, :stm, :sq, :smov, :scan FROM dp "
                              "RETURNING id_documento_produto AS id");
        p << P("sp", saida->idProduto) << P("sl", saida->idLote) << P("sloc", saida->idLocal) << P("stm", saida->tipo)
          << P("sq", saida->quantidade) << P("smov", saida->movimentacao) << P("scan", saida->cancelado);
    }
    else
        sql += QStringLiteral("SELECT id FROM dp");
    const TDBResult r = c.exec(sql, p);
    return r.isEmpty() ? 0 : r.integer(0, QStringLiteral("id"));
}

void AlteraQuantidadeLinha(TDBConnection &c, int idLinha, double quantidade)
{
    c.exec(QStringLiteral("UPDATE documento_produto SET doc_pro_quantidade = :q, doc_pro_valor_total = "
                          "round(:q * doc_pro_valor_unitario_bruto, 2) WHERE id = :i"),
           {P("q", quantidade), P("i", idLinha)});
}

void ExcluiLinhaDocumento(TDBConnection &c, int idLinha, int idDocumento)
{
    c.exec(QStringLiteral("DELETE FROM documento_produto WHERE id = :i AND id_documento = :d"),
           {P("i", idLinha), P("d", idDocumento)});
}

void ExcluiLinhasDocumento(TDBConnection &c, int idDocumento)
{
    c.exec(QStringLiteral("DELETE FROM documento_produto WHERE id_documento = :id"), {P("id", idDocumento)});
}

int GravaDocumentoComanda(TDBConnection &c, int idEmpresa, int idOperacao, int numero, const QVariant &idMesa)
{
    const int id = NovoId(c, QStringLiteral("documento"));
    c.exec(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                          "doc_serie, doc_subtotal, doc_desconto, doc_total, doc_cancelado, doc_conferido, "
                          "doc_calcula_custo, doc_reajusta_venda, doc_faturado, id_mesa) VALUES (:id, :e, :comanda, 1, "
                          ":n, 1, 0, 0, 0, false, false, false, false, false, :m)"),
           {P("id", id), P("e", idEmpresa), P("n", numero), P("m", idMesa), P("comanda", idOperacao)});
    return id;
}

int GravaDocumentoVenda(TDBConnection &c, const TDocumentoVenda &d)
{
    const int id = d.id > 0 ? d.id : NovoId(c, QStringLiteral("documento"));
    c.exec(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                          "doc_serie, doc_nome_comprador, doc_subtotal, doc_desconto, doc_total, doc_observacao, "
                          "doc_cancelado, doc_conferido, doc_cpf_comprador, id_caixa_conferido, doc_nota_pendente, "
                          "doc_emissao_data_hora, doc_movimento_data_hora, id_documento_referenciado) VALUES (:id, :e, "
                          ":o, :pe, :n, %1, :comp, :s, :d, :t, :obs, false, :conf, :cpf, :cx, :nota, %2, %2, :ref)")
               .arg(ouPadrao(d.serie, "serie"), ouPadrao(d.emissao, "h")),
           {P("id", id), P("e", d.idEmpresa), P("o", d.idOperacao), P("pe", d.idPessoaEndereco),
            P("n", d.numero.isNull() ? QVariant(0) : d.numero), P("serie", d.serie), P("comp", d.nomeComprador),
            P("s", d.subtotal), P("d", d.desconto), P("t", d.total), P("obs", d.observacao), P("conf", d.conferido),
            P("cpf", d.cpfComprador), P("cx", d.idCaixaConferido), P("nota", d.notaPendente), P("h", d.emissao),
            P("ref", d.idDocumentoOrigem)});
    return id;
}

void AlteraOrcamento(TDBConnection &c, const TDocumentoVenda &d)
{
    c.exec(QStringLiteral("UPDATE documento SET id_empresa = :e, id_pessoa_endereco = :pe, doc_nome_comprador = :n, "
                          "doc_subtotal = :s, doc_desconto = :d, doc_total = :t, doc_observacao = :o WHERE id = :id"),
           {P("e", d.idEmpresa), P("pe", d.idPessoaEndereco), P("n", d.nomeComprador), P("s", d.subtotal),
            P("d", d.desconto), P("t", d.total), P("o", d.observacao), P("id", d.id)});
}

void NumeraDocumento(TDBConnection &c, int idDocumento, int numero, int serie)
{
    c.exec(QStringLiteral("UPDATE documento SET doc_numero = :n, doc_serie = :serie WHERE id = :id"),
           {P("n", numero), P("serie", serie), P("id", idDocumento)});
}

void ConfereDocumento(TDBConnection &c, int idDocumento, int idCaixa)
{
    c.exec(QStringLiteral("UPDATE documento SET id_caixa_conferido = :c, doc_conferido = true WHERE id = :d"),
           {P("c", idCaixa), P("d", idDocumento)});
}

void DesfazConferenciaDocumento(TDBConnection &c, int idDocumento)
{
    c.exec(QStringLiteral("UPDATE documento SET doc_conferido = false, id_caixa_conferido = NULL WHERE id = :d"),
           {P("d", idDocumento)});
}

void NotaPendenteFeita(TDBConnection &c, int idDocumento)
{
    c.exec(QStringLiteral("UPDATE documento SET doc_nota_pendente = NULL WHERE id = :id"), {P("id", idDocumento)});
}
