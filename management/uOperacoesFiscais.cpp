// uOperacoesFiscais: the fiscal operation and operation nature writes.
#include "management/uOperacoesFiscais.h"
#include "core/data/DBNovoId.h"

#include "core/data/DBConnection.h"
#include "core/uRotinas.h"

// Builds the SQL text and runs the writes for operation natures, NF-e operations and the company
// operations that link the two. TabelaCadastroFiscal gives the fixed table names, and the search
// text takes its alias and description column from there. A new operation is written in dependency
// order: the nature, the operation, then one company operation per company carrying both ids.
// Writes of several statements hold a TDBTransaction and take effect at its commit; those of one
// statement go straight to the connection. The search and company lists are returned as text for
// the caller to run with its parameters.
const TTabelaCadastroFiscal &TabelaCadastroFiscal(TCadastroFiscal cadastro)
{
    // Static, so the reference returned stays valid after the call and the strings are built once.
    static const TTabelaCadastroFiscal natureza{QStringLiteral("natureza_operacao"),
                                                QStringLiteral("seq_natureza_operacao_id"), QStringLiteral("n"),
                                                QStringLiteral("nat_ope_descricao")};
    static const TTabelaCadastroFiscal operacao{QStringLiteral("operacao"), QStringLiteral("seq_operacao_id"),
                                                QStringLiteral("o"), QStringLiteral("ope_descricao")};
    return cadastro == TCadastroFiscal::OperacaoNfe ? operacao : natureza;
}

QString TextoBuscaCadastroFiscal(TCadastroFiscal cadastro, const QString &codigo, const QString &descricao,
                                 TDBParams &params)
{
    const TTabelaCadastroFiscal &t = TabelaCadastroFiscal(cadastro);
    const QString &a = t.alias;
    QString sql;
    if (cadastro == TCadastroFiscal::OperacaoNfe)
    {
        // Both branches end in "0 = 0" so that each filter below can be appended with a leading
        // AND, whether or not another came before it.
        sql = QStringLiteral("SELECT o.id, o.id_tipo_operacao, o.ope_descricao, o.ope_tipo_movimento, "
                             "o.ope_movimentacao, o.bd FROM operacao o WHERE o.id_tipo_operacao = :tipo_operacao "
                             "AND 0 = 0");
        params.append(P("tipo_operacao", kTipoOperacaoNfe));
    }
    else
        sql = QStringLiteral("SELECT n.id, n.nat_ope_descricao, n.bd FROM natureza_operacao n WHERE 0 = 0");
    if (!codigo.trimmed().isEmpty())
    {
        // Only the alias is put into the text; the code itself is bound. Blank input adds no
        // condition, and " 12 " searches for id 12.
        sql += QStringLiteral(" AND %1.id = :codigo").arg(a);
        params.append(P("codigo", codigo.trimmed().toInt()));
    }
    if (!descricao.trimmed().isEmpty())
    {
        // Both sides go through to_ascii and ILIKE, so accents and case do not matter. The percent
        // signs are part of the bound value: "venda" is bound as "%venda%" and matches anywhere in
        // the description.
        sql += QStringLiteral(" AND to_ascii(%1.%2, 'latin1') ILIKE to_ascii(:descricao, 'latin1')")
                   .arg(a, t.colunaDescricao);
        params.append(P("descricao", QLatin1Char('%') + descricao.trimmed() + QLatin1Char('%')));
    }
    return sql;
}

QString SqlOperacoesEmpresa()
{
    // LEFT JOIN keeps a company operation that has no nature, with a null description. The caller
    // must bind :id_operacao.
    return QStringLiteral(
        "SELECT oe.*, e.emp_nome, n.nat_ope_descricao FROM operacao_empresa oe JOIN empresa e ON e.id = "
        "oe.id_empresa LEFT JOIN natureza_operacao n ON n.id = oe.id_natureza_operacao WHERE oe.id_operacao = "
        ":id_operacao ORDER BY oe.id_empresa, oe.id");
}

int GravaOperacaoNfe(TDBConnection &c, const TOperacaoNfe &o)
{
    TDBTransaction tx(c);
    // These three parameters serve both the update and the insert, so their names must match the
    // placeholders in both statements.
    TDBParams p{P("d", o.descricao), P("tm", o.tipoMovimento), P("m", o.movimentacao)};
    // An edit touches the operation row alone: the natureza text is ignored and the company
    // operations stay as they are.
    if (!o.nova)
    {
        p.append(P("id", o.id));
        c.exec(QStringLiteral("UPDATE operacao SET ope_descricao = :d, ope_tipo_movimento = :tm, ope_movimentacao = "
                              ":m WHERE id = :id"),
               p);
        tx.commit();
        return o.id;
    }
    // The nature comes first because its id goes into every company operation inserted below.
    const int natureza = NovoId(c, QStringLiteral("natureza_operacao"));
    c.exec(QStringLiteral("INSERT INTO natureza_operacao (id, nat_ope_descricao) VALUES (:id, :d)"),
           {P("id", natureza), P("d", o.natureza)});
    const int id = NovoId(c, QStringLiteral("operacao"));
    p.append(P("id", id));
    p.append(P("tipo", kTipoOperacaoNfe));
    // COALESCE supplies 'S' and 'N' for null movement columns on insert; the update above stores
    // the values as given.
    c.exec(QStringLiteral("INSERT INTO operacao (id, id_tipo_operacao, ope_descricao, ope_tipo_movimento, "
                          "ope_movimentacao) VALUES (:id, :tipo, :d, COALESCE(:tm, 'S'), COALESCE(:m, 'N'))"),
           p);
    // With three companies this makes three rows, each with its own new id, all sharing the one
    // operation and the one nature, and all switches false.
    const TDBResult empresas = c.exec(QStringLiteral("SELECT id FROM empresa ORDER BY id"));
    for (int i = 0; i < empresas.rows.size(); ++i)
        c.exec(QStringLiteral("INSERT INTO operacao_empresa (id, id_operacao, id_empresa, id_natureza_operacao, "
                              "ope_emp_calcula_icms, ope_emp_calcula_ipi, ope_emp_calcula_pis, ope_emp_calcula_cofins, "
                              "ope_emp_sped) VALUES (:id, :op, :emp, :nat, false, false, false, false, false)"),
               {P("id", NovoId(c, QStringLiteral("operacao_empresa"))), P("op", id),
                P("emp", empresas.integer(i, QStringLiteral("id"))), P("nat", natureza)});
    tx.commit();
    return id;
}

void ExcluiOperacaoNfe(TDBConnection &c, int id)
{
    TDBTransaction tx(c);
    // The operation's id is what these rows are found by, so they go while it still exists; the
    // shared transaction keeps a failure from leaving half the deletion done.
    c.exec(QStringLiteral("DELETE FROM operacao_empresa WHERE id_operacao = :id"), {P("id", id)});
    c.exec(QStringLiteral("DELETE FROM operacao WHERE id = :id"), {P("id", id)});
    tx.commit();
}

void GravaOperacaoEmpresa(TDBConnection &c, const QVariant &id, const QVariant &natureza,
                          const std::optional<TChavesOperacaoEmpresa> &chaves)
{
    const auto &colunas = kColunasChavesOperacaoEmpresa;
    TDBParams p{P("id", id), P("nat", natureza)};
    QString sql = QStringLiteral("UPDATE operacao_empresa SET id_natureza_operacao = :nat");
    // Without `chaves` the switch columns are not named in the UPDATE and keep their stored
    // values. With it, index 0 adds ", ope_emp_calcula_icms = :c0" and binds c0 to the first
    // switch, so the array and the column list must stay in the same order.
    if (chaves)
        for (std::size_t i = 0; i < std::size(colunas); ++i)
        {
            sql += QStringLiteral(", %1 = :c%2").arg(QLatin1String(colunas[i])).arg(i);
            p.append({QStringLiteral("c%1").arg(i), (*chaves)[i]});
        }
    c.exec(sql + QStringLiteral(" WHERE id = :id"), p);
}

QVector<std::pair<int, QString>> NaturezasOperacao(TDBConnection &c)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT id, nat_ope_descricao FROM natureza_operacao ORDER BY nat_ope_descricao, id"));
    QVector<std::pair<int, QString>> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("nat_ope_descricao"))});
    return l;
}

void GravaNaturezaOperacao(TDBConnection &c, int id, bool nova, const QString &descricao)
{
    // Both statements use the same two placeholders, so one parameter list fits either.
    c.exec(nova ? QStringLiteral("INSERT INTO natureza_operacao (id, nat_ope_descricao) VALUES (:id, :d)")
                : QStringLiteral("UPDATE natureza_operacao SET nat_ope_descricao = :d WHERE id = :id"),
           {P("id", id), P("d", descricao)});
}

void ExcluiNaturezaOperacao(TDBConnection &c, int id)
{
    c.exec(QStringLiteral("DELETE FROM natureza_operacao WHERE id = :id"), {P("id", id)});
}
