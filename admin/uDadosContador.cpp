// uDadosContador: the accountants register's search.
#include "admin/uDadosContador.h"

namespace DadosContador
{
// Builds the accountant search as SQL text plus its bound parameters, leaving execution to the
// caller, and answers two yes-or-no questions by running short queries. Each filter that is not
// blank adds one AND condition and one parameter of the same name, so text and list must grow
// together. The name and usage checks only ask whether a row exists.
QString TextoBusca(const TFiltroContador &f, TDBParams &params)
{
    // Left joins keep accountants without a city, state or country; the always-true condition lets
    // each filter start with AND.
    QString sql = QStringLiteral("SELECT ct.*, c.cid_nome, u.uf_sigla, p.pai_descricao FROM contador ct "
                                 "LEFT JOIN cidade c ON c.id = ct.id_cidade LEFT JOIN uf u ON u.id = c.id_uf "
                                 "LEFT JOIN pais p ON p.id = ct.id_pais WHERE 0 = 0");
    if (!f.codigo.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND ct.id = :codigo");
        // Text that is not a number converts to 0, so the search then looks for id 0.
        params.append({QStringLiteral("codigo"), f.codigo.trimmed().toInt()});
    }
    if (!f.nome.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND to_ascii(ct.con_nome, 'latin1') ILIKE to_ascii(:nome, 'latin1')");
        params.append({QStringLiteral("nome"), QLatin1Char('%') + f.nome.trimmed() + QLatin1Char('%')});
    }
    const std::pair<const QString *, const char *> textos[] = {
        {&f.crc, "con_crc"}, {&f.cpf, "con_cpf"}, {&f.cnpj, "con_cnpj"}};
    for (const auto &[texto, coluna] : textos)
    {
        if (texto->trimmed().isEmpty())
            continue;
        // Both markers take the column name, giving "AND ct.con_crc LIKE :con_crc". Names come
        // from the fixed table above; typed text is only bound.
        sql += QStringLiteral(" AND ct.%1 LIKE :%1").arg(QString::fromLatin1(coluna));
        params.append({QString::fromLatin1(coluna), QLatin1Char('%') + texto->trimmed() + QLatin1Char('%')});
    }
    return sql;
}

bool NomeRepetido(TDBConnection &c, const QString &nome, int id)
{
    if (id <= 0)
        return !c.exec(QStringLiteral("SELECT 1 FROM contador WHERE con_nome = :nome LIMIT 1"),
                       {{QStringLiteral("nome"), nome}})
                    .isEmpty();
    // An unchanged name is accepted without looking at other rows, so an accountant already
    // sharing a name can still be saved.
    const TDBResult atual =
        c.exec(QStringLiteral("SELECT con_nome FROM contador WHERE id = :id"), {{QStringLiteral("id"), id}});
    if (!atual.isEmpty() && atual.text(0, QStringLiteral("con_nome")) == nome)
        return false;
    return !c.exec(QStringLiteral("SELECT 1 FROM contador WHERE con_nome = :nome AND id <> :id LIMIT 1"),
                   {{QStringLiteral("nome"), nome.trimmed()}, {QStringLiteral("id"), id}})
                .isEmpty();
}

bool UsadoPorEmpresa(TDBConnection &c, int id)
{
    // One matching row settles the answer, hence LIMIT 1.
    return !c.exec(QStringLiteral("SELECT 1 FROM empresa WHERE id_contador = :id LIMIT 1"),
                   {{QStringLiteral("id"), id}})
                .isEmpty();
}
} // namespace DadosContador
