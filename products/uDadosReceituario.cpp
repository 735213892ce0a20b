// uDadosReceituario: the queries and links of the prescription registers.
#include "products/uDadosReceituario.h"

#include "core/data/DBNovoId.h"
#include "core/unDM.h"
#include "products/unDmProduto.h"

namespace
{
// The base query of a register's table and a "contains, ignoring case" condition on one of its columns.
QString busca(const char *tabela, const char *alias, const char *coluna, const QString &texto, TDBParams &params)
{
    // The alias fills both places of %1, and WHERE 0 = 0 lets conditions be appended with AND. A
    // blank text returns this base query and leaves params untouched.
    QString sql = QStringLiteral("SELECT %1.* FROM %2 %1 WHERE 0 = 0").arg(QLatin1String(alias), QLatin1String(tabela));
    if (texto.trimmed().isEmpty())
        return sql;
    // The parameter takes the column's own name, so for agr_nome the condition reads
    // strpos(upper(agr_nome), upper(:agr_nome)) > 0. The text is bound, while the table, alias and
    // column come from the fixed names of the three callers below.
    params.append(P(coluna, texto.trimmed()));
    return sql + QStringLiteral(" AND strpos(upper(%1), upper(:%1)) > 0").arg(QLatin1String(coluna));
}
} // namespace

// Only builds the text; the caller has to run it with the same params, which may have gained one
// entry.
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

// One query serves both sides: vinculados leaves the place before EXISTS empty, otherwise it
// becomes NOT EXISTS. The two results share no product and together cover the whole produto table.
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

// These names serve as keys of the values map, as columns and as parameter names, for both the
// UPDATE and the INSERT. A name added here must exist in the receita table.
QStringList ColunasReceita()
{
    return {QStringLiteral("rec_formulacao"),
            QStringLiteral("rec_concentracao"),
            QStringLiteral("rec_cultura"),
            QStringLiteral("rec_diagnostico"),
            QStringLiteral("rec_dosagem_aplicacao"),
            QStringLiteral("rec_numero"),
            QStringLiteral("rec_modo_aplicacao"),
            QStringLiteral("rec_intervalo_seguranca"),
            QStringLiteral("rec_epoca_aplicacao"),
            QStringLiteral("rec_classe_toxicologica"),
            QStringLiteral("rec_manejo")};
}

// An id above 0 updates that row; otherwise a new id is taken and inserted. Either way the id in
// use is returned. The work runs on the connection given by auxLivre, not on DM's main one.
int GravaReceita(int id, const QVariantMap &valores)
{
    TDBConnection &c = ModuloProduto().auxLivre();
    TDBTransaction tx(c);
    const QStringList colunas = ColunasReceita();
    TDBParams p;
    for (const QString &coluna : colunas)
    {
        // A key absent from the map yields an invalid QVariant, which counts as null. A partial
        // map therefore clears the columns it leaves out. Other values are bound as text.
        const QVariant v = valores.value(coluna);
        p.append(P(coluna.toUtf8().constData(), v.isNull() ? QVariant() : QVariant(v.toString())));
    }
    // The column names come from the fixed list above, never from input.
    if (id > 0)
    {
        QStringList atribuicoes;
        for (const QString &coluna : colunas)
            atribuicoes << coluna + QStringLiteral(" = :") + coluna;
        // Both paths set rec_recomendacao and rec_litros_volume to null, so each update discards
        // what they held.
        c.exec(QStringLiteral("UPDATE receita SET %1, rec_recomendacao = NULL, rec_litros_volume = NULL WHERE id = :id")
                   .arg(atribuicoes.join(QStringLiteral(", "))),
               p + TDBParams{P("id", id)});
    }
    else
    {
        id = NovoId(c, QStringLiteral("receita"));
        // The SQL supplies the first colon and the separator ", :" the others, giving
        // ":rec_formulacao, :rec_concentracao" and so on, in the same order as the column names.
        c.exec(
            QStringLiteral("INSERT INTO receita (id, %1, rec_recomendacao, rec_litros_volume) VALUES (:id, :%2, NULL, "
                           "NULL)")
                .arg(colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :"))),
            p + TDBParams{P("id", id)});
    }
    tx.commit();
    return id;
}

void VinculaProdutoReceita(int idReceita, int idProduto)
{
    TDBConnection &c = ModuloProduto().auxLivre();
    TDBTransaction tx(c);
    c.exec(QStringLiteral("INSERT INTO liga_receituario_produto (id, id_produto, id_receiturario) VALUES "
                          "(:id, :produto, :receita)"),
           {P("id", NovoId(c, QStringLiteral("liga_receituario_produto"))), P("produto", idProduto),
            P("receita", idReceita)});
    tx.commit();
}

// Deletes each link row of the pair, however many there are. Through COALESCE, a link with a null
// product is treated as product 0.
void DesvinculaProdutoReceita(int idReceita, int idProduto)
{
    TDBConnection &c = ModuloProduto().auxLivre();
    TDBTransaction tx(c);
    c.exec(QStringLiteral("DELETE FROM liga_receituario_produto WHERE COALESCE(id_produto, 0) = :produto AND "
                          "id_receiturario = :receita"),
           {P("produto", idProduto), P("receita", idReceita)});
    tx.commit();
}

// Takes the next number from the active block with the lowest id that still has room and an
// existing agronomist. With current 14 and limit 20 it stores and returns 15; a block at 20 of 20
// is passed over. FOR UPDATE OF a locks the art row but not the agronomist's, and only until the
// transaction ends. None is opened here, so the caller must have one on c for the read and the
// update to hold together.
std::optional<std::pair<int, int>> TomaNumeroArt(TDBConnection &c)
{
    const TDBResult bloco = c.exec(QStringLiteral(
        "SELECT a.id, a.art_numero_atual + 1 AS numero FROM art a JOIN agronomo g ON g.id = a.id_responsavel WHERE "
        "a.art_numero_atual < a.art_numero_limite AND a.art_ativo ORDER BY a.id LIMIT 1 FOR UPDATE OF a"));
    if (bloco.isEmpty())
        return std::nullopt;
    const int art = bloco.integer(0, QStringLiteral("id")), numero = bloco.integer(0, QStringLiteral("numero"));
    c.exec(QStringLiteral("UPDATE art SET art_numero_atual = :numero WHERE id = :art"),
           {P("numero", numero), P("art", art)});
    return std::make_pair(art, numero);
}

// Steps back only while the number is still the last one taken. Returning 15 with the block at 15
// sets it to 14; if another caller has taken 16, nothing changes and 15 stays used, so 16 cannot
// be handed out twice.
void DevolveNumeroArt(TDBConnection &c, int idArt, int numero)
{
    c.exec(QStringLiteral("UPDATE art SET art_numero_atual = art_numero_atual - 1 WHERE id = :art AND "
                          "art_numero_atual = :numero"),
           {P("numero", numero), P("art", idArt)});
}
