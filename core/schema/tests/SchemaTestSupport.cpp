// Helpers of the schema tests.
#include "SchemaTestSupport.h"

#include <QCoreApplication>

std::unique_ptr<TDBConnection> PreparedDatabase()
{
    RecreateTestDatabase();
    auto c = TestConnection();
    const TSchemaTable *usuario = TSchemaCatalogue::builtIn().table(QStringLiteral("usuario"));
    c->execScript(usuario->createStatement);
    c->execScript(QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_ativo, usr_master, bd) "
                                 "VALUES (1, 'Administrador', 'admin', md5('x'), true, true, 0)"));
    return c;
}

TInstalledDatabase InstallStructure(int bd)
{
    TInstalledDatabase db;
    db.conn = PreparedDatabase();
    db.installer = std::make_unique<TSchemaInstaller>(db.conn.get());
    db.installer->onPedeNumeroBase = [bd] { return std::optional<QString>(QString::number(bd)); };
    QStringList *messages = &db.messages;
    db.installer->onMensagem = [messages](const QString &m) { messages->append(m); };
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    return db;
}

QString TestRoleName(const QString &base)
{
    return base + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid());
}

void DropTestRole(TDBConnection &c, const QString &role)
{
    try
    {
        c.execScript(QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(QuoteIdentifier(role)));
    }
    catch (const EDatabaseError &)
    {
        // still owning objects in another test database: it stays until the cluster is removed
    }
}

QVariant Value(TDBConnection &c, const QString &sql)
{
    const TDBResult r = c.exec(sql);
    return r.isEmpty() ? QVariant() : r.rows[0][0];
}
