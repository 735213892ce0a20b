// uDadosBanco: the searches and unique checks of the bank and account registers.
#include "finance/uDadosBanco.h"

namespace DadosBanco
{
QString TextoBuscaBancos(const TFiltroBanco &f, TDBParams &params)
{
    // The WHERE is already open, so each filter only appends an AND and its parameter. The
    // caller's params are added to, not cleared.
    QString sql = QStringLiteral("SELECT b.id, b.ban_codigo, b.ban_descricao, b.ban_logo, b.bd FROM banco b WHERE "
                                 "b.id > 0 AND 0 = 0");
    // "Número:" of the search is the register's own code; the field takes digits only.
    if (!f.numero.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND b.id = :numero");
        // Text that is not a number converts to 0, which finds nothing because ids start above 0.
        params.append({QStringLiteral("numero"), f.numero.trimmed().toLongLong()});
    }
    if (!f.descricao.trimmed().isEmpty())
    {
        // Both sides lose their accents and ILIKE ignores case, so "itau" finds "Itaú".
        sql += QStringLiteral(" AND to_ascii(b.ban_descricao, 'latin1') ILIKE to_ascii(:descricao, 'latin1')");
        params.append({QStringLiteral("descricao"), QLatin1Char('%') + f.descricao.trimmed() + QLatin1Char('%')});
    }
    return sql;
}

bool BancoRepetido(TDBConnection &c, TUnicoBanco coluna, const QString &valor)
{
    // Only one of these two fixed names enters the SQL text; the typed value is bound.
    const QString nome = coluna == TUnicoBanco::Numero ? QStringLiteral("ban_codigo") : QStringLiteral("ban_descricao");
    return !c.exec(QStringLiteral("SELECT 1 FROM banco WHERE trim(%1) = :v LIMIT 1").arg(nome),
                   {{QStringLiteral("v"), valor.trimmed()}})
                .isEmpty();
}

QString TextoBuscaContas(const TFiltroContaBanco &f, TDBParams &params)
{
    // The left joins keep accounts without a bank or holder person; an account needs its company
    // to be listed.
    QString sql = QStringLiteral(
        "SELECT cb.*, e.emp_nome AS emp_fantasia, b.ban_descricao, p.pes_nome FROM conta_banco cb JOIN empresa e ON "
        "e.id = cb.id_empresa LEFT JOIN banco b ON b.id = cb.id_banco LEFT JOIN pessoa p ON p.id = cb.id_pessoa "
        "WHERE cb.id > 0 AND 0 = 0");
    if (!f.codigo.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND cb.id = :codigo");
        params.append({QStringLiteral("codigo"), f.codigo.trimmed().toInt()});
    }
    if (!f.banco.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND cb.id_banco = :banco");
        params.append({QStringLiteral("banco"), f.banco.trimmed().toInt()});
    }
    // Each pair ties a typed text to its fixed column, the only part of the pair placed in the SQL
    // text.
    const std::pair<const QString *, const char *> textos[] = {{&f.conta, "cb.con_ban_conta"},
                                                               {&f.agencia, "cb.con_ban_agencia"},
                                                               {&f.fantasia, "e.emp_fantasia"},
                                                               {&f.titular, "cb.con_ban_titular"}};
    int n = 0;
    for (const auto &[texto, coluna] : textos)
    {
        if (texto->trimmed().isEmpty())
            continue;
        // Numbers are spent only on filled fields: with just agencia and titular typed, the
        // parameters are t0 and t1. The same name goes into the SQL and into params.
        const QString nome = QStringLiteral("t%1").arg(n++);
        sql += QStringLiteral(" AND to_ascii(%1, 'latin1') ILIKE to_ascii(:%2, 'latin1')")
                   .arg(QString::fromLatin1(coluna), nome);
        params.append({nome, QLatin1Char('%') + texto->trimmed() + QLatin1Char('%')});
    }
    return sql;
}

bool BancoCadastrado(TDBConnection &c, int id)
{
    return !c.exec(QStringLiteral("SELECT 1 FROM banco WHERE id = :id"), {{QStringLiteral("id"), id}}).isEmpty();
}

int BancoDoNumero(TDBConnection &c, const QString &numero)
{
    // With zeros stripped from both sides, "001" and "1" are the same bank, while blank or
    // all-zero input matches none. Two rows are enough to tell a single match from an ambiguous
    // one.
    const TDBResult r = c.exec(QStringLiteral("SELECT id FROM banco WHERE ltrim(ban_codigo, '0') = ltrim(:n, '0') "
                                              "AND ltrim(:n, '0') <> '' LIMIT 2"),
                               {{QStringLiteral("n"), numero.trimmed()}});
    return r.rows.size() == 1 ? r.integer(0, QStringLiteral("id")) : 0;
}
} // namespace DadosBanco
