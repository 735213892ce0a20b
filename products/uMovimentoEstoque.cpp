// uMovimentoEstoque: the stock moves' writes.
#include "products/uMovimentoEstoque.h"

#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"
#include "products/uDocumento.h"

TRegMovimento RegistroMovimento(const TMovimentoEstoque &m)
{
    TRegMovimento r;
    r.id_produto = m.idProduto;
    r.id_produto_lote = m.idLote;
    r.id_local_produto = m.idLocal;
    r.id_documento_produto = m.idDocumentoProduto;
    r.pro_mov_tipo_movimento = m.tipo;
    r.pro_mov_quantidade = m.quantidade;
    r.pro_mov_movimentacao = m.movimentacao;
    r.pro_mov_cancelado = m.cancelado;
    if (m.hora == TMovimentoEstoque::HoraServidorSegundos)
        r.pro_mov_data_hora = TCampoDocumento::Agora();
    else if (m.hora == TMovimentoEstoque::HoraInformada)
        r.pro_mov_data_hora = m.dataHora;
    return r;
}

int GravaMovimentoEstoque(TDBConnection &c, const TMovimentoEstoque &m)
{
    TRegMovimento r = RegistroMovimento(m);
    const int id = NovoId(c, QStringLiteral("produto_movimento"));
    r.id = id;
    GravaRegistro(c, r);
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
