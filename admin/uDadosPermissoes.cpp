// uDadosPermissoes: the permission panel's reads and writes.
#include "admin/uDadosPermissoes.h"

#include "core/data/DBConnection.h"

namespace
{
// Reads the permission rows of users joined to their catalogue entries, and the short lists that
// go with them: groups, subgroups of a group and the companies of a user. Each function is one
// query on the connection it is given, copied row by row into plain values, and nothing is kept
// between calls. The two lists of names share a helper that takes a single column out of a result.
QStringList textos(const TDBResult &r, const QString &coluna)
{
    QStringList out;
    for (int i = 0; i < r.rows.size(); ++i)
        out << r.text(i, coluna);
    return out;
}
} // namespace

namespace DadosPermissoes
{
QVector<TPermissaoUsuario> Permissoes(TDBConnection &c, int usuario)
{
    // The report comes from a sub-select with min() because several reports may point at one
    // permission: joined directly, two reports would list the same user permission twice. Without
    // a report the column is null. The inner JOIN gives a row per stored usuario_permissao, so a
    // catalogue entry a user lacks is absent from his list.
    QString sql = QStringLiteral(
        "SELECT p.id, p.per_grupo, p.per_subgrupo, p.per_nome, p.per_descricao, p.per_tipo, p.per_lista, "
        "p.per_geral, up.id AS id_usuario_permissao, up.usu_per_valor, up.id_empresa, up.id_usuario, "
        "(SELECT min(r.id) FROM relatorio r WHERE r.id_permissao = p.id) AS id_relatorio "
        "FROM permissao p JOIN usuario_permissao up ON up.id_permissao = p.id");
    TDBParams params;
    // User 0 adds neither the condition nor its parameter, so that text and parameters stay
    // matched in both cases.
    if (usuario != 0)
    {
        sql += QStringLiteral(" WHERE up.id_usuario = :usuario");
        params.append({QStringLiteral("usuario"), usuario});
    }
    // PostgreSQL puts nulls last in ascending order, so NULLS FIRST is what brings the rows
    // without a company ahead of the company ones. It stands after id_usuario, which keeps each
    // user's rows together.
    sql +=
        QStringLiteral(" ORDER BY up.id_usuario, up.id_empresa NULLS FIRST, p.per_grupo, p.per_subgrupo, p.per_nome");
    const TDBResult r = c.exec(sql, params);
    QVector<TPermissaoUsuario> out;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        TPermissaoUsuario l;
        l.idPermissao = r.integer(i, QStringLiteral("id"));
        l.grupo = r.text(i, QStringLiteral("per_grupo"));
        l.subgrupo = r.text(i, QStringLiteral("per_subgrupo"));
        l.nome = r.text(i, QStringLiteral("per_nome"));
        l.descricao = r.text(i, QStringLiteral("per_descricao"));
        l.tipo = r.text(i, QStringLiteral("per_tipo"));
        l.lista = r.text(i, QStringLiteral("per_lista"));
        l.geral = r.boolean(i, QStringLiteral("per_geral"));
        l.idPerUsr = r.integer(i, QStringLiteral("id_usuario_permissao"));
        l.valor = r.text(i, QStringLiteral("usu_per_valor"));
        l.idEmpresa = r.integer(i, QStringLiteral("id_empresa"));
        l.idUsuario = r.integer(i, QStringLiteral("id_usuario"));
        l.idRelatorio = r.integer(i, QStringLiteral("id_relatorio"));
        out.append(l);
    }
    return out;
}

QStringList Grupos(TDBConnection &c)
{
    return textos(c.exec(QStringLiteral("SELECT DISTINCT per_grupo FROM permissao ORDER BY 1")),
                  QStringLiteral("per_grupo"));
}

QStringList Subgrupos(TDBConnection &c, const QString &grupo)
{
    // The group is compared exactly, so it should be passed as Grupos returned it.
    return textos(c.exec(QStringLiteral("SELECT DISTINCT per_subgrupo FROM permissao WHERE per_grupo = :g ORDER BY 1"),
                         {{QStringLiteral("g"), grupo}}),
                  QStringLiteral("per_subgrupo"));
}

QVector<std::pair<int, QString>> EmpresasDoUsuario(TDBConnection &c, int usuario)
{
    // Starts from the links, so a user with no usuario_empresa row gets an empty list.
    const TDBResult r =
        c.exec(QStringLiteral("SELECT e.id, e.emp_nome FROM usuario_empresa ue JOIN empresa e ON e.id = ue.id_empresa "
                              "WHERE ue.id_usuario = :u ORDER BY e.emp_nome"),
               {{QStringLiteral("u"), usuario}});
    QVector<std::pair<int, QString>> out;
    for (int i = 0; i < r.rows.size(); ++i)
        out.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("emp_nome"))});
    return out;
}

} // namespace DadosPermissoes
