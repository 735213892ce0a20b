// uDadosReceituario: the queries and links of the prescription registers.
#include "products/uDadosReceituario.h"

#include "core/unDM.h"
#include "products/unDmProduto.h"

namespace
{
// The base query of a register's table and a "contains, ignoring case" condition on one of its columns.
QString busca(const char *tabela, const char *alias, const char *coluna, const QString &texto, TDBParams &params)
{
    QString sql = QStringLiteral("SELECT %1.* FROM %2 %1 WHERE 0 = 0").arg(QLatin1String(alias), QLatin1String(tabela));
    if (texto.trimmed().isEmpty())
        return sql;
    params.append(P(coluna, texto.trimmed()));
    return sql + QStringLiteral(" AND strpos(upper(%1), upper(:%1)) > 0").arg(QLatin1String(coluna));
}
} // namespace

QString TextoBuscaAgronomos(const QString &nome, TDBParams &params)
{
    return busca("agronomo", "ag", "agr_nome", nome, params);
}

QString TextoBuscaArts(const QString &codigo, TDBParams &params)
{
    return busca("art", "a", "art_codigo", codigo, params);
}

QString TextoBuscaReceitas(const QString &cultura, TDBParams &params)
{
    return busca("receita", "r", "rec_cultura", cultura, params);
}

QVector<TProdutoReceita> ProdutosDaReceita(int idReceita, bool vinculados)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT p.id, p.pro_codigo, p.pro_descricao FROM produto p WHERE %1 EXISTS (SELECT 1 FROM "
                       "liga_receituario_produto l WHERE COALESCE(l.id_produto, 0) = p.id AND l.id_receiturario = "
                       ":receita) ORDER BY p.pro_descricao")
            .arg(vinculados ? QString() : QStringLiteral("NOT")),
        {P("receita", idReceita)});
    QVector<TProdutoReceita> v;
    for (int i = 0; i < r.rows.size(); ++i)
        v.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("pro_codigo")),
                  r.text(i, QStringLiteral("pro_descricao"))});
    return v;
}

void VinculaProdutoReceita(int idReceita, int idProduto)
{
    TDBConnection &c = ModuloProduto().auxLivre();
    TDBTransaction tx(c);
    c.exec(QStringLiteral("INSERT INTO liga_receituario_produto (id, id_produto, id_receiturario) VALUES "
                          "(gera_id('seq_liga_receituario_produto_id'), :produto, :receita)"),
           {P("produto", idProduto), P("receita", idReceita)});
    tx.commit();
}

void DesvinculaProdutoReceita(int idReceita, int idProduto)
{
    TDBConnection &c = ModuloProduto().auxLivre();
    TDBTransaction tx(c);
    c.exec(QStringLiteral("DELETE FROM liga_receituario_produto WHERE COALESCE(id_produto, 0) = :produto AND "
                          "id_receiturario = :receita"),
           {P("produto", idProduto), P("receita", idReceita)});
    tx.commit();
}
