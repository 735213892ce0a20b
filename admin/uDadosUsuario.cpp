// uDadosUsuario: the users register's reads and writes beside its row.
#include "admin/uDadosUsuario.h"

#include "core/data/DBNovoId.h"
#include "core/uPermissoesUsuario.h"

namespace
{
// Builds the search and the row statements of the users register, and reads and writes the links
// between a user and his companies and bank accounts. Empresas and Contas return each item with
// its marks twice, as shown and as stored. The window changes the shown pair, and GravaMarcas
// compares the two to choose an insert, update, delete or nothing per item. None of the functions
// opens or commits a transaction, so the caller's covers them. New users get their first links and
// permission rows from CriaLigacoesIniciais.
QString cnpjFormatado(const QString &cnpj)
{
    // A text of another length is shown as stored, since the fixed cuts below fit 14 characters
    // only: 12345678000199 becomes 12.345.678/0001-99.
    if (cnpj.size() != 14)
        return cnpj;
    return cnpj.left(2) + QLatin1Char('.') + cnpj.mid(2, 3) + QLatin1Char('.') + cnpj.mid(5, 3) + QLatin1Char('/') +
           cnpj.mid(8, 4) + QLatin1Char('-') + cnpj.mid(12);
}

// The shown and the stored marks start out equal, so an item the user leaves alone costs no
// statement on saving. The values follow the field order of TMarcaUsuario; a field moved there has
// to be moved here.
TMarcaUsuario marca(const TDBResult &r, int i, int idEmpresa, const QStringList &colunas)
{
    const bool liberada = r.boolean(i, QStringLiteral("liberada"));
    const bool padrao = r.boolean(i, QStringLiteral("padrao"));
    return {r.integer(i, QStringLiteral("id")), idEmpresa, colunas, liberada, padrao, liberada, padrao};
}

// One link table of the user: what it is keyed by and where its default mark and ids live.
struct TTabelaLigacao
{
    const char *tabela, *chave, *padrao, *sequencia;
};

// Brings one link table in line with the marks, one item at a time. Table and column names can't
// be bound as parameters, so they are put in the text; they come from the literals in GravaMarcas.
void gravaMarcas(TDBConnection &c, int usuario, const TTabelaLigacao &t, QVector<TMarcaUsuario> &marcas)
{
    const QString tabela = QString::fromLatin1(t.tabela);
    const QString chave = QString::fromLatin1(t.chave);
    const QString padrao = QString::fromLatin1(t.padrao);
    for (TMarcaUsuario &m : marcas)
    {
        // The default mark must stay last: the DELETE has no :padrao and takes just the first two
        // values.
        const TDBParams p{
            {QStringLiteral("usuario"), usuario}, {QStringLiteral("item"), m.id}, {QStringLiteral("padrao"), m.padrao}};
        // A link that stays is updated only when its default changed; one unticked is deleted,
        // whatever its default; one newly ticked is inserted. Stored and ticked with the same
        // default, or neither stored nor ticked, falls to the last branch and writes nothing.
        if (m.gravadoMarcado && m.marcado && m.padrao != m.gravadoPadrao)
            c.exec(QStringLiteral("UPDATE %1 SET %2 = :padrao WHERE id_usuario = :usuario AND %3 = :item")
                       .arg(tabela, padrao, chave),
                   p);
        else if (m.gravadoMarcado && !m.marcado)
            c.exec(QStringLiteral("DELETE FROM %1 WHERE id_usuario = :usuario AND %2 = :item").arg(tabela, chave),
                   p.mid(0, 2));
        else if (!m.gravadoMarcado && m.marcado)
            c.exec(QStringLiteral("INSERT INTO %1 (id, id_usuario, %2, %3) VALUES (:id, :usuario, :item, :padrao)")
                       .arg(tabela, chave, padrao),
                   TDBParams(p) << P("id", NovoId(c, tabela, QStringLiteral("id"), QString::fromLatin1(t.sequencia))));
        else
            continue;
        m.gravadoMarcado = m.marcado;
        // A removed link has no stored default even if padrao is still set on the item, so the
        // stored pair matches the table for the next comparison.
        m.gravadoPadrao = m.marcado && m.padrao;
    }
}
} // namespace

namespace DadosUsuario
{
QString TextoBusca(const TFiltroUsuario &f, TDBParams &params)
{
    // The condition that is always true lets every filter below start with AND, whichever of them
    // are used.
    QString sql =
        QStringLiteral("SELECT u.id, u.usr_nome, u.usr_login, CAST(NULL AS varchar) AS usr_senha, u.usr_ativo, "
                       "u.usr_master, u.id_pessoa, u.bd FROM usuario u WHERE 0 = 0");
    if (!f.codigo.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND u.id = :codigo");
        // toInt gives 0 for a text that is not a number, so such a code searches for id 0 and
        // doesn't lift the filter.
        params.append({QStringLiteral("codigo"), f.codigo.trimmed().toInt()});
    }
    // Each column name also serves as the parameter's name: arg() replaces both %1 marks, so
    // usr_nome gives u.usr_nome compared with :usr_nome.
    const std::pair<const QString *, const char *> textos[] = {{&f.nome, "usr_nome"}, {&f.login, "usr_login"}};
    for (const auto &[texto, coluna] : textos)
    {
        if (texto->trimmed().isEmpty())
            continue;
        sql += QStringLiteral(" AND to_ascii(u.%1, 'latin1') ILIKE to_ascii(:%1, 'latin1')")
                   .arg(QString::fromLatin1(coluna));
        params.append({QString::fromLatin1(coluna), QLatin1Char('%') + texto->trimmed() + QLatin1Char('%')});
    }
    const std::pair<const std::optional<bool> *, const char *> marcas[] = {{&f.ativo, "usr_ativo"},
                                                                           {&f.master, "usr_master"}};
    for (const auto &[marca, coluna] : marcas)
        if (marca->has_value())
        {
            // A null column counts as "no", so filtering for inactive users also finds rows where
            // usr_ativo was never filled in.
            sql += QStringLiteral(" AND COALESCE(u.%1, false) = :%1").arg(QString::fromLatin1(coluna));
            params.append({QString::fromLatin1(coluna), **marca});
        }
    return sql;
}

QString SqlInsere()
{
    return QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_ativo, usr_master, id_pessoa) "
                          "VALUES (:id, :usr_nome, :usr_login, md5(:usr_senha), :usr_ativo, :usr_master, :id_pessoa)");
}

// The row is found by OLD_id because :id may carry a new number: changing user 5 to 8 sets id = 8
// where id = 5.
QString SqlAltera()
{
    return QStringLiteral(
        "UPDATE usuario SET id = :id, usr_nome = :usr_nome, usr_login = :usr_login, usr_ativo = :usr_ativo, "
        "usr_master = :usr_master, id_pessoa = :id_pessoa WHERE id = :OLD_id");
}

TUsuarioGravado Gravado(TDBConnection &c, int usuario)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT usr_login, usr_ativo, usr_master FROM usuario WHERE id = :id"),
                               {{QStringLiteral("id"), usuario}});
    return {r.text(0, QStringLiteral("usr_login")), r.boolean(0, QStringLiteral("usr_ativo")),
            r.boolean(0, QStringLiteral("usr_master"))};
}

// The login is compared exactly, upper and lower case included, as pg_roles stores it.
bool RoleExiste(TDBConnection &c, const QString &login)
{
    return !c.exec(QStringLiteral("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = :login"),
                   {{QStringLiteral("login"), login}})
                .isEmpty();
}

// The order of the list is the order of the arguments; the names only tie each mark to its value.
// Parameters a and b give "SELECT funcao(:a, :b)". The function name goes into the text as it is,
// so it has to be a name from the program and not typed text.
void ChamaRole(TDBConnection &c, const char *funcao, const TDBParams &params)
{
    QStringList args;
    for (const TDBParam &p : params)
        args << QLatin1Char(':') + p.name;
    c.exec(QStringLiteral("SELECT %1(%2)").arg(QString::fromLatin1(funcao), args.join(QStringLiteral(", "))), params);
}

QVector<TMarcaUsuario> Empresas(TDBConnection &c, int usuario)
{
    // The user's condition belongs in the ON clause: in the WHERE it would drop the companies he
    // is not linked to, which must be listed unticked. "ue.id IS NULL" sorts false before true,
    // and so brings the linked ones to the top.
    const TDBResult e = c.exec(
        QStringLiteral("SELECT e.id, e.emp_nome, e.emp_fantasia, e.emp_cnpj, ue.id IS NOT NULL AS liberada, "
                       "COALESCE(ue.usu_emp_padrao, false) AS padrao FROM empresa e LEFT JOIN usuario_empresa ue ON "
                       "ue.id_empresa = e.id AND ue.id_usuario = :usuario WHERE e.emp_ativa "
                       "ORDER BY ue.id IS NULL, e.emp_nome"),
        {{QStringLiteral("usuario"), usuario}});
    QVector<TMarcaUsuario> out;
    for (int i = 0; i < e.rows.size(); ++i)
        out.append(marca(e, i, e.integer(i, QStringLiteral("id")),
                         {e.text(i, QStringLiteral("emp_nome")), e.text(i, QStringLiteral("emp_fantasia")),
                          cnpjFormatado(e.text(i, QStringLiteral("emp_cnpj")))}));
    return out;
}

QVector<TMarcaUsuario> Contas(TDBConnection &c, int usuario)
{
    // The same join as in Empresas, but with no filter on activity. The account's own company
    // travels along in idEmpresa, while id is the account, the key gravaMarcas writes by.
    const TDBResult r = c.exec(
        QStringLiteral(
            "SELECT cb.id, cb.id_empresa, cb.con_ban_agencia, cb.con_ban_conta, cb.con_ban_titular, "
            "uc.id IS NOT NULL AS liberada, COALESCE(uc.usu_con_ban_padrao, false) AS padrao FROM conta_banco cb "
            "LEFT JOIN usuario_conta_banco uc ON uc.id_conta_banco = cb.id AND uc.id_usuario = :usuario "
            "ORDER BY uc.id IS NULL, cb.con_ban_agencia, cb.con_ban_conta, cb.con_ban_titular"),
        {{QStringLiteral("usuario"), usuario}});
    QVector<TMarcaUsuario> out;
    for (int i = 0; i < r.rows.size(); ++i)
        out.append(marca(r, i, r.integer(i, QStringLiteral("id_empresa")),
                         {r.text(i, QStringLiteral("con_ban_agencia")), r.text(i, QStringLiteral("con_ban_conta")),
                          r.text(i, QStringLiteral("con_ban_titular"))}));
    return out;
}

void GravaMarcas(TDBConnection &c, int usuario, QVector<TMarcaUsuario> &empresas, QVector<TMarcaUsuario> &contas)
{
    gravaMarcas(c, usuario, {"usuario_empresa", "id_empresa", "usu_emp_padrao", "seq_usuario_empresa_id"}, empresas);
    gravaMarcas(c, usuario,
                {"usuario_conta_banco", "id_conta_banco", "usu_con_ban_padrao", "seq_usuario_conta_banco_id"}, contas);
}

// Relies on company 1 and account 1 being there, and makes both the user's defaults. The links are
// inserted before CriaFaltantes runs, so on this connection that call already finds the user with
// his company. It takes no user: it fills in for all of them.
void CriaLigacoesIniciais(TDBConnection &c, int usuario, const QString &valorInicial)
{
    const TDBParams p{{QStringLiteral("usuario"), usuario}};
    c.exec(QStringLiteral("INSERT INTO usuario_empresa (id, id_usuario, id_empresa, usu_emp_padrao) "
                          "VALUES (:id, :usuario, 1, true)"),
           TDBParams(p) << P("id", NovoId(c, QStringLiteral("usuario_empresa"))));
    c.exec(QStringLiteral("INSERT INTO usuario_conta_banco (id, id_usuario, id_conta_banco, usu_con_ban_padrao) "
                          "VALUES (:id, :usuario, 1, true)"),
           TDBParams(p) << P("id", NovoId(c, QStringLiteral("usuario_conta_banco"))));
    PermissoesUsuario::CriaFaltantes(c, valorInicial);
}

QVector<std::pair<int, QString>> Funcionarios(TDBConnection &c)
{
    // A null pes_funcionario doesn't satisfy the condition, so only persons marked as employees
    // are listed.
    const TDBResult r =
        c.exec(QStringLiteral("SELECT id, pes_nome FROM pessoa WHERE pes_funcionario ORDER BY pes_nome"));
    QVector<std::pair<int, QString>> out;
    for (int i = 0; i < r.rows.size(); ++i)
        out.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("pes_nome"))});
    return out;
}
} // namespace DadosUsuario
