// uRotinas: scripts and single-value look-ups over the connections of TDM.
#include "core/uRotinas.h"

#include "core/data/DBScript.h"
#include "core/unDM.h"

#include <QCoreApplication>

bool AtualizaSQL(const QString &sql, bool TrataErro, TDBConnection *Conexao)
{
    TDBConnection *aux = DM->unConnAux;
    if (aux->inTransaction()) {
        try {
            aux->commit();
        } catch (const EDatabaseError &) {
            // what the auxiliary connection held is lost either way; the script runs on its own
        }
    }
    aux->disconnect();
    aux->assignConnectionValues(*DM->unConn);
    aux->connect();

    TDBConnection *target = Conexao ? Conexao : aux;
    if (!target->inTransaction())
        target->startTransaction();
    QCoreApplication::processEvents();
    if (TrataErro) {
        try {
            target->execScript(sql);
            target->commit();
            return true;
        } catch (const std::exception &) {
            try {
                target->rollback();
            } catch (const std::exception &) {
            }
            return false;
        }
    }
    target->execScript(sql);
    target->commit();
    return true;
}

QString fRetornaValor(const QString &Tabela, const QString &Campo, const QString &Condicao, TDBConnection *Conexao)
{
    TDBConnection *c = Conexao ? Conexao : DM->unConnAux;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(Campo, Tabela);
    if (!Condicao.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Condicao;
    sql += QStringLiteral(" LIMIT 1");
    const TDBResult r = c->exec(sql);
    if (r.isEmpty())
        return QString();
    const QVariant v = r.rows[0][0];
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    if (v.metaType().id() == QMetaType::Double) {
        QString s = QString::number(v.toDouble(), 'f', 2);
        s.replace(QLatin1Char('.'), FormatSettings().decimalSeparator);
        return s;
    }
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray());
    return v.toString();
}
