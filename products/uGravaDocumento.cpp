// uGravaDocumento: a document's fiscal-books date, a line's changes, the table order and the sale's marks.
#include "products/uGravaDocumento.h"

#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"

// Makes the single changes that sales and goods entries need in documento and documento_produto.
// Most functions run one statement with bound values on the caller's connection and leave the
// transaction to the caller; an id that matches no row changes nothing and is not reported.
// GravaDocumentoComanda instead fills a header record and passes it to GravaDocumento.
void DataSpedPelaEmissao(TDBConnection &c, qint64 idDocumento)
{
    // The IS NULL test keeps a date already set, so a second call changes nothing.
    c.exec(QStringLiteral("UPDATE documento SET doc_emissao_data_sped = doc_emissao_data_hora::date WHERE id = :d "
                          "AND doc_emissao_data_sped IS NULL"),
           {P("d", idDocumento)});
}

// ---- sales -----------------------------------------------------------------------------------------------------

void AlteraQuantidadeLinha(TDBConnection &c, int idLinha, double quantidade)
{
    // The total uses :q and not the quantity column, because the right side of an UPDATE still
    // reads the old row: 3 at 2.35 gives 7.05. The document's own totals are not touched.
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
    // Only the header is filled, so the order starts without item lines and with zero totals.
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

// Clears the flag and the cashbox period together, as ConfereDocumento sets them together.
void DesfazConferenciaDocumento(TDBConnection &c, int idDocumento)
{
    c.exec(QStringLiteral("UPDATE documento SET doc_conferido = false, id_caixa_conferido = NULL WHERE id = :d"),
           {P("d", idDocumento)});
}

void NotaPendenteFeita(TDBConnection &c, int idDocumento)
{
    c.exec(QStringLiteral("UPDATE documento SET doc_nota_pendente = NULL WHERE id = :id"), {P("id", idDocumento)});
}
