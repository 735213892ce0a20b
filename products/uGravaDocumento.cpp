// uGravaDocumento: the entry's document and lines, its cancellation mark and fiscal-books date.
#include "products/uGravaDocumento.h"

#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"

namespace
{
// The columns of an entry's line (a document of 0 left to the writer).
template <class L>
TRegProduto registroLinha(const L &l)
{
    TRegProduto r;
    if (l.idDocumento > 0)
        r.id_documento = l.idDocumento;
    r.id_produto = l.idProduto;
    r.id_produto_lote = l.idLote;
    r.doc_pro_quantidade = l.quantidade;
    r.doc_pro_custo_unitario = l.custoUnitario;
    r.doc_pro_valor_unitario_bruto = l.valorUnitarioBruto;
    r.doc_pro_desconto = l.desconto;
    r.doc_pro_valor_total = l.valorTotal;
    return r;
}
} // namespace

TRegDocumento CabecalhoEntrada(const TDocumentoEntrada &d)
{
    TRegDocumento r;
    r.id = d.id;
    r.id_empresa = d.idEmpresa;
    r.id_operacao = d.idOperacao;
    r.id_pessoa_endereco = d.idPessoaEndereco;
    r.doc_numero = d.numero;
    r.doc_emissao_data_hora = r.doc_movimento_data_hora = TCampoDocumento::Agora();
    r.doc_subtotal = d.subtotal;
    r.doc_desconto = d.desconto;
    r.doc_total = d.total;
    r.doc_observacao = d.observacao.left(200);
    r.doc_cancelado = false;
    r.doc_conferido = true;
    r.doc_calcula_custo = d.calculaCusto;
    r.doc_reajusta_venda = d.reajustaVenda;
    r.doc_emissao_data_sped = d.lancamentoSped.isValid() ? QVariant(d.lancamentoSped) : QVariant();
    r.id_caixa_conferido = d.idCaixa;
    r.doc_chave_entrada = d.chaveEntrada.isEmpty() ? QVariant() : QVariant(d.chaveEntrada);
    return r;
}

TRegProduto RegistroLinhaEntrada(const TLinhaEntrada &l)
{
    TRegProduto r = registroLinha(l);
    if (l.id > 0)
        r.id = l.id;
    r.doc_pro_compoe_total = l.compoeTotal;
    return r;
}

void DataSpedPelaEmissao(TDBConnection &c, qint64 idDocumento)
{
    c.exec(QStringLiteral("UPDATE documento SET doc_emissao_data_sped = doc_emissao_data_hora::date WHERE id = :d "
                          "AND doc_emissao_data_sped IS NULL"),
           {P("d", idDocumento)});
}

// ---- sales -----------------------------------------------------------------------------------------------------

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

int GravaDocumentoComanda(TDBConnection &c, int idEmpresa, int idOperacao, int numero, const QVariant &idMesa)
{
    TDocumento d;
    TRegDocumento &r = d.cabecalho;
    r.id_empresa = idEmpresa;
    r.id_operacao = idOperacao;
    r.id_pessoa_endereco = 1;
    r.doc_numero = numero;
    r.doc_serie = 1;
    r.doc_subtotal = r.doc_desconto = r.doc_total = 0;
    r.doc_cancelado = r.doc_conferido = r.doc_calcula_custo = r.doc_reajusta_venda = r.doc_faturado = false;
    r.id_mesa = idMesa;
    return int(GravaDocumento(c, d));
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
