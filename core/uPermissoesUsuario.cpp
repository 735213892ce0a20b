// uPermissoesUsuario: the users' permission rows.
#include "core/uPermissoesUsuario.h"

#include "core/data/DBConnection.h"

namespace PermissoesUsuario
{
// Writes usuario_permissao rows in three ways: one value by row id, a copy of one user's values
// over another's, and the insertion of missing rows. The copy only updates, so the target rows
// must exist before it, and CriaFaltantes is the routine that inserts rows. All three work on the
// connection passed in, and only the copy opens a transaction scope of its own.
void GravaValor(TDBConnection &c, int idUsuarioPermissao, const QString &valor)
{
    c.exec(QStringLiteral("UPDATE usuario_permissao SET usu_per_valor = :valor WHERE id = :id"),
           {{QStringLiteral("valor"), valor}, {QStringLiteral("id"), idUsuarioPermissao}});
}

// With empresa = 2, a general permission is copied between the rows whose id_empresa is null and a
// per-company one between the rows of company 2; other companies' rows keep their values. IS NULL
// is needed because = never matches null in SQL.
void CopiaPermissoes(TDBConnection &c, int origem, int destino, int empresa, int protegida)
{
    TDBTransaction transacao(c, TDBTransaction::Savepoint);
    // Updates only: rows present on both sides.
    c.exec(QStringLiteral(
               "UPDATE usuario_permissao d SET usu_per_valor = o.usu_per_valor FROM usuario_permissao o "
               "JOIN permissao p ON p.id = o.id_permissao WHERE o.id_usuario = :origem AND d.id_usuario = :destino "
               "AND d.id_permissao = o.id_permissao AND d.id_permissao <> :protegida AND "
               "((p.per_geral AND o.id_empresa IS NULL AND d.id_empresa IS NULL) OR "
               "(NOT p.per_geral AND o.id_empresa = :empresa AND d.id_empresa = :empresa))"),
           {{QStringLiteral("origem"), origem},
            {QStringLiteral("destino"), destino},
            {QStringLiteral("empresa"), empresa},
            {QStringLiteral("protegida"), protegida}});
    transacao.commit();
}

void CriaFaltantes(TDBConnection &c, const QString &valorInicial)
{
    // valorInicial is pasted in as SQL, so "no value" must be spelled NULL; empty text would break
    // the coalesce.
    c.exec(QStringLiteral("INSERT INTO usuario_permissao (id, id_usuario, id_permissao, id_empresa, usu_per_valor) "
                          "SELECT gera_id('seq_usuario_permissao_id'), u.id, p.id, NULL, coalesce(%1, CASE WHEN "
                          "p.per_tipo = 'B' THEN 'FALSE' END) FROM usuario u CROSS JOIN permissao p WHERE "
                          "p.per_geral AND NOT EXISTS (SELECT 1 FROM usuario_permissao up WHERE up.id_usuario = "
                          "u.id AND up.id_permissao = p.id) ORDER BY u.id, p.id")
               .arg(valorInicial));
    // With two companies, a user without any row for a per-company permission gets two. A null
    // valorInicial stays null here, even for type B.
    c.exec(QStringLiteral("INSERT INTO usuario_permissao (id, id_usuario, id_permissao, id_empresa, usu_per_valor) "
                          "SELECT gera_id('seq_usuario_permissao_id'), u.id, p.id, e.id, %1 "
                          "FROM usuario u CROSS JOIN empresa e CROSS JOIN permissao p WHERE NOT p.per_geral AND "
                          "NOT EXISTS (SELECT 1 FROM usuario_permissao up WHERE up.id_usuario = u.id AND "
                          "up.id_permissao = p.id) ORDER BY u.id, e.id, p.id")
               .arg(valorInicial));
}
} // namespace PermissoesUsuario
