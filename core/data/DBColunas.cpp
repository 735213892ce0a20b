// DBColunas: the text of an INSERT composed from a column list.
#include "core/data/DBColunas.h"

QString TInsercao::cabecalho(const QString &tabela) const
{
    return QStringLiteral("INSERT INTO %1 (%2) ").arg(tabela, colunas.join(QStringLiteral(", ")));
}

QString TInsercao::sql(const QString &tabela) const
{
    QStringList tuplas;
    tuplas.reserve(valores.size());
    for (const QStringList &v : valores)
        tuplas << QLatin1Char('(') + v.join(QStringLiteral(", ")) + QLatin1Char(')');
    return cabecalho(tabela) + QStringLiteral("VALUES ") + tuplas.join(QStringLiteral(", "));
}
