// uDadosEtiquetas: what the label windows read and write.
#include "products/uDadosEtiquetas.h"

#include "core/uRotinas.h"
#include "core/unDM.h"

// Runs one statement per call and hands back plain values, keeping nothing in between. The label's
// product and the models are read on DM->unConn, the other lookups on DM->unConnAux. The only
// write is GravaBarrasProduto, which does not look for duplicates itself; BarrasEmUso and
// ProdutoTemBarras answer those questions beforehand.
TDBResult ProdutoEtiqueta(int idProduto)
{
    // The price is an inner join and the brand a LEFT JOIN, so a product without a brand still
    // gives a row.
    return DM->unConn->exec(
        QStringLiteral("SELECT pr.id, pr.pro_codigo, pr.pro_cean, pr.pro_descricao, pr.pro_codigo_fabricante, "
                       "m.mar_descricao, lp.lis_pro_preco, lp.lis_pro_preco_prazo, "
                       "fn_produto_estoque_fisico(pr.id) AS estoque_fisico FROM produto pr "
                       "JOIN lista_produto lp ON lp.id_produto = pr.id AND lp.id_lista = 1 "
                       "LEFT JOIN marca m ON m.id = pr.id_marca WHERE pr.id = :id"),
        {P("id", idProduto)});
}

int IdProdutoPorCodigo(const QString &codigo)
{
    return DM->unConnAux->exec(QStringLiteral("SELECT id FROM produto WHERE pro_codigo = :c"), {P("c", codigo)})
        .integer(0, QStringLiteral("id"));
}

bool BarrasEmUso(const QString &codigo)
{
    // One row is enough to answer, hence LIMIT 1.
    return !DM->unConnAux->exec(QStringLiteral("SELECT 1 FROM produto WHERE pro_cean = :c LIMIT 1"), {P("c", codigo)})
                .isEmpty();
}

bool ProdutoTemBarras(int idProduto)
{
    // COALESCE makes NULL and the empty text count alike as no barcode. An unknown id also gives
    // false.
    return !DM->unConnAux
                ->exec(QStringLiteral("SELECT 1 FROM produto WHERE id = :id AND COALESCE(pro_cean, '') <> ''"),
                       {P("id", idProduto)})
                .isEmpty();
}

void GravaBarrasProduto(int idProduto, const QString &codigo)
{
    // Replaces whatever barcode the product had.
    AtualizaSQL(QStringLiteral("UPDATE produto SET pro_cean = :c WHERE id = :id"), false, nullptr,
                {P("c", codigo), P("id", idProduto)});
}

std::optional<TFabricanteLocal> FabricanteLocalizacao(int idProduto)
{
    // The LEFT JOIN keeps a product without a produto_dado row, with an empty location; nullopt
    // means that the product itself does not exist.
    const TDBResult r =
        DM->unConnAux->exec(QStringLiteral("SELECT p.pro_codigo_fabricante, d.pro_dad_localizacao FROM produto p LEFT "
                                           "JOIN produto_dado d ON d.id_produto = p.id WHERE p.id = :id"),
                            {P("id", idProduto)});
    if (r.isEmpty())
        return std::nullopt;
    return TFabricanteLocal{r.value(0, QStringLiteral("pro_codigo_fabricante")).toString(),
                            r.value(0, QStringLiteral("pro_dad_localizacao")).toString()};
}

QString NomeEmpresaEtiqueta(int idEmpresa)
{
    const TDBResult e =
        DM->unConnAux->exec(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = :id"), {P("id", idEmpresa)});
    // An unknown company gives an empty name, not an error.
    return e.isEmpty() ? QString() : e.value(0, QStringLiteral("emp_nome")).toString();
}

QString FantasiaEmpresaPrincipal()
{
    const TDBResult r = DM->unConnAux->exec(QStringLiteral("SELECT emp_fantasia FROM empresa WHERE id = 1"));
    return r.isEmpty() ? QString() : r.value(0, QStringLiteral("emp_fantasia")).toString();
}

TNutricaoProduto NutricaoProduto(int idProduto)
{
    TNutricaoProduto n;
    const TDBResult r =
        DM->unConnAux->exec(QStringLiteral("SELECT * FROM produto_nutricao WHERE id_produto = :id ORDER BY id LIMIT 1"),
                            {P("id", idProduto)});
    if (r.isEmpty())
        return n;
    n.tipo = r.text(0, QStringLiteral("pro_nut_tipo_produto"));
    n.ingredientes = r.text(0, QStringLiteral("pro_nut_ingredientes"));
    // Each kNutrientes entry gives the stem of two columns, its "_por" and its "_vd". The bound
    // must match that table and both arrays, and the entry order decides the index in porcao and
    // vd.
    for (int i = 0; i < 11; ++i)
    {
        const QString c = QString::fromLatin1(kNutrientes[i].coluna);
        n.porcao[i] = r.text(0, c + QStringLiteral("_por"));
        n.vd[i] = r.text(0, c + QStringLiteral("_vd"));
    }
    return n;
}

QVector<TModeloEtiqueta> ModelosEtiquetaAtivos()
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT id, eti_descricao, eti_colunas FROM etiqueta WHERE eti_ativo ORDER BY id"));
    QVector<TModeloEtiqueta> v;
    // The values follow the field order of TModeloEtiqueta, not that of the SELECT; id and colunas
    // are both int, so a swap would compile unnoticed.
    for (int i = 0; i < r.rows.size(); ++i)
        v.append({r.integer(i, QStringLiteral("id")), r.integer(i, QStringLiteral("eti_colunas")),
                  r.text(i, QStringLiteral("eti_descricao"))});
    return v;
}
