// uPDV: point-of-sale sale in memory.
#include "sales/uPDV.h"

#include "core/uRotinas.h"
#include "core/unDM.h"

Currency TItemPDV::total() const
{
    return Currency::fromDouble(fRound(quantidade * preco, 2));
}

Currency TVendaPDV::Total() const
{
    Currency t;
    for (const TItemPDV &i : fItens)
        t += i.total();
    return t;
}

std::optional<QString> TVendaPDV::CancelaItem(int linha, const QString &login, const QString &senha)
{
    // A matching login and password only tell who typed them: the cancel also needs that user to be active and
    // to hold the cancel right, or any registered user could authorise it.
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id FROM usuario WHERE usr_login = :l AND usr_senha = "
                                                        "md5(:s) AND COALESCE(usr_ativo, false)"),
                                         {{QStringLiteral("l"), login}, {QStringLiteral("s"), senha}});
    if (r.rows.isEmpty())
        return QStringLiteral("Usuário não encontrado.");
    if (PermissaoUsuario(r.rows[0][0].toInt(), 215, 0, false) != QLatin1String("TRUE"))
        return QStringLiteral("Usuário sem permissão para cancelar o produto.");
    if (linha >= 0 && linha < fItens.size())
        fItens.removeAt(linha);
    return std::nullopt;
}
