// uDadosRelatorios: the report browser's reads.
#include "core/uDadosRelatorios.h"

#include "core/unDmRelatorios.h"

namespace DadosRelatorios
{
// Feeds a two-level report browser: first the groups with their subgroups, then the reports of one
// chosen group for one user. The group name leaves the first read trimmed and the second compares
// it trimmed, so it can be passed on unchanged. Groups are the same for all users; the user's
// permissions count only in the second read.
QVector<TGrupoRelatorios> Grupos(TDBConnection &conn)
{
    // The inner join and the visibility test drop groups that have no visible report.
    const TDBResult r = conn.exec(QStringLiteral(
        "SELECT trim(p.per_grupo) AS grupo, left(string_agg(DISTINCT p.per_subgrupo, '|'), 2000) AS subgrupos, "
        "count(*) AS relatorios FROM relatorio r JOIN permissao p ON p.id = r.id_permissao "
        " WHERE r.rel_visivel_tela_relatorio "
        " GROUP BY p.per_grupo ORDER BY p.per_grupo"));
    QVector<TGrupoRelatorios> grupos;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        TGrupoRelatorios g;
        g.grupo = r.text(i, QStringLiteral("grupo"));
        // string_agg skips NULLs and gives NULL when a group has no subgroup at all. Splitting
        // that as text would yield one blank entry instead of an empty list.
        if (!r.isNull(i, QStringLiteral("subgrupos")))
            g.subgrupos = r.text(i, QStringLiteral("subgrupos")).split(QLatin1Char('|'));
        grupos.append(g);
    }
    return grupos;
}

QVector<TEntradaRelatorio> Entradas(TDBConnection &conn, int usuario, const QString &grupo,
                                    const std::optional<QString> &subgrupo)
{
    QString sql =
        QStringLiteral("SELECT r.id AS id_relatorio, p.per_nome, p.per_descricao, up.usu_per_valor, u.usr_master "
                       "  FROM usuario_permissao up "
                       "  JOIN permissao p ON p.id = up.id_permissao "
                       "  JOIN relatorio r ON r.id_permissao = p.id AND COALESCE(r.rel_visivel_tela_relatorio, false) "
                       "  JOIN usuario u ON u.id = up.id_usuario "
                       " WHERE up.id_usuario = :usuario AND trim(p.per_grupo) = :grupo ");
    TDBParams params{{QStringLiteral("usuario"), usuario}, {QStringLiteral("grupo"), grupo}};
    // Without a subgroup only reports filed directly under the group are wanted, not the whole
    // group. It needs IS NULL, as "= NULL" is never true in SQL.
    if (subgrupo)
    {
        sql += QStringLiteral(" AND p.per_subgrupo = :subgrupo ");
        params.append({QStringLiteral("subgrupo"), *subgrupo});
    }
    else
    {
        sql += QStringLiteral(" AND p.per_subgrupo IS NULL ");
    }
    sql += QStringLiteral(" ORDER BY u.id, up.id_empresa, p.per_grupo, p.per_subgrupo, p.per_nome");
    const TDBResult r = conn.exec(sql, params);
    QVector<TEntradaRelatorio> entradas;
    // One entry per permission row, so a report repeats when the user has several rows for it.
    // Denied reports are listed too, with their flag false.
    for (int i = 0; i < r.rows.size(); ++i)
        // The stored value alone decides, for a master user too.
        entradas.append({r.integer(i, QStringLiteral("id_relatorio")), r.text(i, QStringLiteral("per_nome")),
                         r.text(i, QStringLiteral("per_descricao")),
                         TDmRelatorios::ValorPermiteRelatorio(r.value(i, QStringLiteral("usu_per_valor")))});
    return entradas;
}
} // namespace DadosRelatorios
