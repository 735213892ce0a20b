// uNumeracaoNota: the numbering series' reads and save.
#include "management/uNumeracaoNota.h"

#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"

QString NomeEmpresaNumeracao(TDBConnection &c, int idEmpresa)
{
    return c.exec(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = :id"), {P("id", idEmpresa)})
        .text(0, QStringLiteral("emp_nome"));
}

// Both names pass through the same to_ascii(), so an accent does not decide the match, though
// upper and lower case still do. When several companies match, the lowest id is taken.
int EmpresaPeloNome(TDBConnection &c, const QString &nome)
{
    return c
        .exec(QStringLiteral("SELECT id FROM empresa WHERE to_ascii(emp_nome, 'latin1') = to_ascii(CAST(:nome AS "
                             "text), 'latin1') ORDER BY id LIMIT 1"),
              {P("nome", nome)})
        .integer(0, QStringLiteral("id"));
}

void AbreNumeracao(TDBQuery &q, int idEmpresa, const QString &coluna, bool ascendente)
{
    // The order is one of the list's own columns: the grid's headers name them.
    static const QStringList colunas = {QStringLiteral("id_operacao"),
                                        QStringLiteral("id"),
                                        QStringLiteral("id_empresa"),
                                        QStringLiteral("tip_ope_descricao"),
                                        QStringLiteral("tip_ope_num_sequencia"),
                                        QStringLiteral("tip_ope_num_serie")};
    // A column name cannot be bound as a parameter, so it is joined into the text only when it is
    // in the list above; anything else sorts by description. A new sortable grid column has to be
    // added there too. The names are those of the output columns, so a missing counter sorts as 0.
    const QString ordem = colunas.contains(coluna) ? coluna : QStringLiteral("tip_ope_descricao");
    q.close();
    // The company is tested in the ON clause so that an operation type without a series for it
    // still appears, with a NULL id. In a WHERE those types would disappear, and their first
    // series could not be entered from the list.
    q.setSQL(QStringLiteral("SELECT t.id AS id_operacao, n.id, n.id_empresa, CAST(upper(t.tip_ope_descricao) AS "
                            "varchar(100)) AS tip_ope_descricao, COALESCE(n.tip_ope_num_sequencia, 0) AS "
                            "tip_ope_num_sequencia, n.tip_ope_num_serie FROM tipo_operacao t LEFT JOIN "
                            "tipo_operacao_numero n ON n.id_tipo_operacao = t.id AND n.id_empresa = :emp ORDER BY ") +
             ordem + (ascendente ? QString() : QStringLiteral(" DESC")));
    q.setParam(QStringLiteral("emp"), idEmpresa);
    q.open();
}

// Looks at the model of the operation type, not at the type itself, so two types with the same
// model get the same answer. No note, or a null type, gives 0.
int UltimoNumeroEmitido(TDBConnection &c, const QVariant &idTipoOperacao, int idEmpresa, int serie)
{
    return c
        .exec(QStringLiteral("SELECT coalesce(max(i.nnf), 0) AS nnf FROM nfe_ide i JOIN nfe n ON n.id = i.id_nfe JOIN "
                             "tipo_operacao t ON t.id = :tipo AND t.tip_ope_modelo_documento_fiscal = i.mod WHERE "
                             "n.id_empresa = :emp AND i.serie = :serie"),
              {P("tipo", idTipoOperacao), P("emp", idEmpresa), P("serie", serie)})
        .integer(0, QStringLiteral("nnf"));
}

// A null `id` means the series does not exist yet and is inserted under `novoId`. Otherwise only
// counter and series number are updated; type and company stay as stored.
bool GravaNumeracao(TDBConnection &c, const TNumeracao &n)
{
    TDBTransaction tx(c);
    const TDBResult r =
        n.id.isNull()
            ? c.exec(QStringLiteral("INSERT INTO tipo_operacao_numero (id, id_tipo_operacao, id_empresa, "
                                    "tip_ope_num_sequencia, tip_ope_num_serie) VALUES (:id, :tipo, :emp, :seq, :serie) "
                                    "RETURNING id"),
                     {P("id", n.novoId), P("tipo", n.idTipoOperacao), P("emp", n.idEmpresa), P("seq", n.sequencia),
                      P("serie", n.serie)})
            : c.exec(QStringLiteral("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = :seq, tip_ope_num_serie = "
                                    ":serie WHERE id = :id RETURNING id"),
                     {P("seq", n.sequencia), P("serie", n.serie), P("id", n.id)});
    // RETURNING makes the row count show whether something was written. An UPDATE on a row deleted
    // meanwhile raises no error and just returns no row, which is reported here as false.
    if (r.rows.size() != 1)
    {
        tx.rollback();
        return false;
    }
    tx.commit();
    return true;
}
