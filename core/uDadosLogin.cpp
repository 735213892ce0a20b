// uDadosLogin: the login window's reads.
#include "core/uDadosLogin.h"

#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"

namespace DadosLogin
{
void AbreUsuario(TDBQuery &q, const QString &login, const QString &senha)
{
    q.close();
    q.setSQL(QStringLiteral("SELECT * FROM usuario WHERE usr_login = :login AND usr_senha = md5(:senha)"));
    q.setParam(QStringLiteral("login"), login);
    q.setParam(QStringLiteral("senha"), senha);
    q.open();
}

bool TemEmpresaPadrao(TDBConnection &c, int usuario)
{
    try
    {
        return !c.exec(QStringLiteral("SELECT id_empresa FROM usuario_empresa WHERE id_usuario = :id AND "
                                      "usu_emp_padrao = TRUE"),
                       {{QStringLiteral("id"), usuario}})
                    .isEmpty();
    }
    catch (const EDatabaseError &)
    {
        return false;
    }
}

std::optional<TUsuarioConferido> ConfereSenha(TDBConnection &c, const QString &login, const QString &senha)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT id, id_pessoa, COALESCE(usr_master, false) AS usr_master FROM "
                                              "usuario WHERE usr_login = :login AND usr_senha = md5(:senha)"),
                               {{QStringLiteral("login"), login}, {QStringLiteral("senha"), senha}});
    if (r.isEmpty())
        return std::nullopt;
    TUsuarioConferido u;
    u.id = r.integer(0, QStringLiteral("id"));
    if (!r.isNull(0, QStringLiteral("id_pessoa")))
        u.idPessoa = r.integer(0, QStringLiteral("id_pessoa"));
    u.master = r.boolean(0, QStringLiteral("usr_master"));
    return u;
}
} // namespace DadosLogin
