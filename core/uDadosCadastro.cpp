// uDadosCadastro: the catalogue read and the "Campo:" condition of the register base window.
#include "core/uDadosCadastro.h"

#include "core/uRotinas.h"

#include <QDate>
#include <QRegularExpression>

namespace DadosCadastro
{
// Turns a choice on a register's filter into SQL and looks rows up by code or by name. The columns
// read from the PostgreSQL catalogue carry a shortened type text, and that text later decides how
// a typed value is compared. Conditions come back as text while the typed value travels beside
// them in the parameter list, so both must reach the same query. Table names, column names and
// aliases are pasted into the SQL and therefore have to come from the program.
QVector<TCampoComentado> CamposComentados(TDBConnection &c, const QString &tabela, const QStringList &excluidas)
{
    QVector<TCampoComentado> campos;
    try
    {
        // to_regclass gives NULL for an unknown table, so the query then returns no rows instead
        // of failing. Positive attnum leaves out system columns, and dropped columns keep a
        // catalogue row that must be skipped. Cutting the type to seven characters removes
        // lengths: "character varying(60)" becomes "charact", "numeric(15,2)" becomes "numeric".
        const TDBResult r = c.exec(
            QStringLiteral("SELECT a.attname, substr(format_type(a.atttypid, a.atttypmod), 1, 7) AS tipo, "
                           "col_description(a.attrelid, a.attnum) AS descricao FROM pg_attribute a WHERE a.attrelid = "
                           "to_regclass(:tabela) AND a.attnum > 0 AND NOT a.attisdropped AND "
                           "coalesce(col_description(a.attrelid, a.attnum), '') <> '' AND NOT (a.attname = ANY "
                           "(string_to_array(:excluidas, ','))) ORDER BY 3"),
            {{QStringLiteral("tabela"), tabela}, {QStringLiteral("excluidas"), excluidas.join(QLatin1Char(','))}});
        for (int i = 0; i < r.rows.size(); ++i)
            campos.append({r.text(i, QStringLiteral("attname")), r.text(i, QStringLiteral("tipo")),
                           r.text(i, QStringLiteral("descricao"))});
    }
    catch (const EDatabaseError &)
    {
        // without the catalogue the list stays empty
    }
    return campos;
}

// Appends to `params` only when it returns a condition, so an empty result leaves the list as it
// was.
QString CondicaoCampo(const QString &alias, const TCampoComentado &campo, const QString &valor,
                      const QVector<TCampoReferencia> &referencias, TDBParams &params,
                      std::optional<QString> *dataMostrada)
{
    const QString v = valor.trimmed();
    if (v.isEmpty() || campo.coluna.isEmpty())
        return QString();
    const QString &tipo = campo.tipo;
    // The column name comes from the catalogue list, never from typed text.
    const QString col = alias + QLatin1Char('.') + QuoteIdentifier(campo.coluna);
    // References go before the type tests: id_cidade is a code, and by type "paulo" would be
    // compared as a number. With alias c it gives c.id_cidade IN (the ids of cidade whose cid_nome
    // contains "paulo").
    for (const TCampoReferencia &r : referencias)
    {
        if (r.coluna != campo.coluna)
            continue;
        params.append({QStringLiteral("valor_campo"), QLatin1Char('%') + v + QLatin1Char('%')});
        return QStringLiteral("(%1 IN (SELECT id FROM %2 WHERE to_ascii(%3, 'latin1') ILIKE to_ascii(:valor_campo, "
                              "'latin1')))")
            .arg(col, r.tabela, r.colunaNome);
    }
    if (tipo.startsWith(QLatin1String("charact")) || tipo.startsWith(QLatin1String("text")))
    {
        params.append({QStringLiteral("valor_campo"), QLatin1Char('%') + v + QLatin1Char('%')});
        return QStringLiteral("(%1 LIKE :valor_campo)").arg(col);
    }
    if (tipo.startsWith(QLatin1String("integer")) || tipo.startsWith(QLatin1String("numeric")))
    {
        params.append({QStringLiteral("valor_campo"), fStrToFloat(v)});
        return QStringLiteral("(%1 = :valor_campo)").arg(col);
    }
    if (tipo.startsWith(QLatin1String("date")))
    {
        const QString data = fFormataData(v);
        // Written before the empty check, so the caller can tell a rejected date (empty text) from
        // a column of another type (left untouched).
        if (dataMostrada)
            *dataMostrada = data;
        if (data.isEmpty())
            return QString();
        params.append({QStringLiteral("valor_campo"), QDate::fromString(data, QStringLiteral("dd/MM/yyyy"))});
        return QStringLiteral("(%1 = :valor_campo)").arg(col);
    }
    if (tipo.startsWith(QLatin1String("boolean")))
    {
        params.append({QStringLiteral("valor_campo"), v == QLatin1String("S")});
        return QStringLiteral("(%1 = :valor_campo)").arg(col);
    }
    // Types without a branch end here, such as "bigint" or a timestamp, cut to "timesta".
    params.append({QStringLiteral("valor_campo"), v});
    return QStringLiteral("(CAST(%1 AS text) = :valor_campo)").arg(col);
}

QString ComLinhaGravada(const QString &sql, const QString &alias, qlonglong id)
{
    const QString condicao = alias + QStringLiteral(".id = ") + QString::number(id);
    // The whole number: a row 1 is not the row 12 added before it.
    const QRegularExpression feita(QStringLiteral("\\b") + QRegularExpression::escape(condicao) +
                                       QStringLiteral("(?!\\d)"),
                                   QRegularExpression::CaseInsensitiveOption);
    if (feita.match(sql).hasMatch())
        return sql;
    return fAdicionaFiltro(sql, condicao, QStringLiteral("OR"));
}

QString NomeDoCodigo(const QString &tabela, const QString &colunaNome, int id)
{
    return fRetornaValor(tabela, colunaNome, QStringLiteral("id = :id"), QString(), nullptr,
                         {{QStringLiteral("id"), id}});
}

std::optional<int> IdPeloNome(const QString &tabela, const QString &colunaNome, const QString &texto)
{
    // A blank `texto` gives the pattern "%%", which matches every row with a name. No order is
    // asked for, so several matches have no defined first one.
    const QString id =
        fRetornaValor(tabela, QStringLiteral("id"),
                      QStringLiteral("to_ascii(%1, 'latin1') ILIKE to_ascii(:texto, 'latin1')").arg(colunaNome),
                      QString(), nullptr, {{QStringLiteral("texto"), QLatin1Char('%') + texto + QLatin1Char('%')}});
    if (id.isEmpty())
        return std::nullopt;
    return id.toInt();
}
} // namespace DadosCadastro
