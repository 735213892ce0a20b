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
} // namespace DadosLogin
