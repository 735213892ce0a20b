// uDadosEmpresa: the company register's reads beside its row, and the installation's company taken over.
#include "admin/uDadosEmpresa.h"

namespace DadosEmpresa
{
// Builds the company search, checks whether a company's name or CNPJ is taken, finds what still
// refers to a company, and fills in the installation's default company from an issuer's data. The
// search only produces SQL and parameters for the caller to run; the other functions query the
// connection they receive. Values are always bound, while the column and table names inserted into
// the text come from constants in the code.
QString TextoBusca(const TFiltroEmpresa &f, TDBParams &params)
{
    // Joining text with NULL gives NULL in SQL, so the CASE keeps the city name alone when there
    // is no state; otherwise it yields, for example, "Campinas - SP".
    QString sql = QStringLiteral(
        "SELECT em.*, substr(CASE WHEN u.uf_sigla IS NULL THEN c.cid_nome ELSE c.cid_nome || ' - ' || u.uf_sigla END, "
        "1, 110) AS cid_nome, substr(ct.con_nome, 1, 60) AS con_nome FROM empresa em LEFT JOIN cidade c ON c.id = "
        "em.id_cidade LEFT JOIN uf u ON u.id = c.id_uf LEFT JOIN contador ct ON ct.id = em.id_contador WHERE 0 = 0");
    if (!f.codigo.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND em.id = :codigo");
        params.append({QStringLiteral("codigo"), f.codigo.trimmed().toInt()});
    }
    // Each entry ties a typed value to its condition and parameter name, and the name must match
    // the placeholder in the condition. The values are references into `f`, so nothing is copied.
    const struct
    {
        const QString &valor;
        const char *condicao, *nome;
    } textos[] = {
        {f.razao, "to_ascii(em.emp_nome, 'latin1') ILIKE to_ascii(:razao, 'latin1')", "razao"},
        {f.fantasia, "to_ascii(em.emp_fantasia, 'latin1') ILIKE to_ascii(:fantasia, 'latin1')", "fantasia"},
        {f.cnpj, "em.emp_cnpj LIKE :cnpj", "cnpj"},
        {f.cidade,
         "em.id_cidade IN (SELECT id FROM cidade WHERE to_ascii(cid_nome, 'latin1') ILIKE to_ascii(:cidade, "
         "'latin1'))",
         "cidade"},
    };
    for (const auto &t : textos)
    {
        const QString v = t.valor.trimmed();
        if (v.isEmpty())
            continue;
        sql += QStringLiteral(" AND ") + QString::fromLatin1(t.condicao);
        // Wrapping in percent signs matches the text anywhere: "silva" is bound as "%silva%".
        params.append({QString::fromLatin1(t.nome), QLatin1Char('%') + v + QLatin1Char('%')});
    }
    return sql;
}

bool Repetido(TDBConnection &c, TUnicoEmpresa coluna, const QString &valor, int id)
{
    // A column name cannot be a bound parameter, so the enum selects one of two fixed names. Any
    // value other than CNPJ means the company name.
    const QString nome = coluna == TUnicoEmpresa::CNPJ ? QStringLiteral("emp_cnpj") : QStringLiteral("emp_nome");
    // A new company has no row of its own to exclude, so any row with the value counts as a
    // repetition.
    if (id <= 0)
        return !c.exec(QStringLiteral("SELECT 1 FROM empresa WHERE %1 = :valor LIMIT 1").arg(nome),
                       {{QStringLiteral("valor"), valor}})
                    .isEmpty();
    // A stored company that keeps its own value is not checked again.
    const TDBResult atual = c.exec(QStringLiteral("SELECT %1 AS valor FROM empresa WHERE id = :id").arg(nome),
                                   {{QStringLiteral("id"), id}});
    if (!atual.isEmpty() && atual.text(0, QStringLiteral("valor")) == valor)
        return false;
    return !c.exec(QStringLiteral("SELECT 1 FROM empresa WHERE %1 = :valor AND id <> :id LIMIT 1").arg(nome),
                   {{QStringLiteral("valor"), valor.trimmed()}, {QStringLiteral("id"), id}})
                .isEmpty();
}

// Looks through the tables in the order listed and returns the label of the first holding a row
// for this company; later ones are not queried. An empty result means neither table refers to it.
QString ReferenciaQueImpede(TDBConnection &c, int id)
{
    const struct
    {
        const char *tabela, *nome;
    } referencias[] = {{"empresa_parametro", "Parametro"}, {"operacao_empresa", "Operacao"}};
    for (const auto &r : referencias)
        if (!c.exec(
                  QStringLiteral("SELECT 1 FROM %1 WHERE id_empresa = :id LIMIT 1").arg(QString::fromLatin1(r.tabela)),
                  {{QStringLiteral("id"), id}})
                 .isEmpty())
            return QString::fromLatin1(r.nome);
    return QString();
}
int AssumeEmpresaPadrao(TDBConnection &c, const TEmpresaEmitente &e, int idUsuario)
{
    // Empty optional fields are stored as NULL, and longer text is cut to the length given for
    // each column.
    const auto texto = [](const QString &t, int n) { return t.isEmpty() ? QVariant() : QVariant(t.left(n)); };
    // Cut once here, so the value stored is the same one compared with the other companies.
    const QString cnpj = e.cnpj.left(14);
    // The conditions and the write share one statement, so no separate read can go stale before
    // the update. Company 1 must still have its default name and no CNPJ, the user must be linked
    // to it, and no other company may hold this CNPJ. Others are reduced to digits first, so
    // "12.345.678/0001-95" equals "12345678000195"; the incoming CNPJ is compared as given and
    // must be digits only.
    const TDBResult r = c.exec(
        QStringLiteral(
            "UPDATE empresa SET emp_nome = :nome, emp_fantasia = :fantasia, emp_cnpj = :cnpj, emp_ie = :ie, emp_im = "
            ":im, emp_endereco = :endereco, emp_endereco_numero = :numero, emp_complemento = :complemento, "
            "emp_bairro = :bairro, emp_cep = :cep, id_cidade = :cidade, emp_fone = :fone, emp_cnae = :cnae, emp_crt "
            "= :crt WHERE id = 1 AND emp_nome = 'EMPRESA PADRAO' AND coalesce(emp_cnpj, '') = '' AND EXISTS (SELECT "
            "1 FROM usuario_empresa WHERE id_usuario = :u AND id_empresa = 1) AND NOT EXISTS (SELECT 1 FROM empresa "
            "o WHERE o.id <> 1 AND regexp_replace(coalesce(o.emp_cnpj, ''), '[^0-9]', '', 'g') = :cnpj) RETURNING "
            "id"),
        {P("nome", e.nome.left(100)), P("fantasia", texto(e.fantasia, 100)), P("cnpj", cnpj), P("ie", texto(e.ie, 14)),
         P("im", texto(e.im, 15)), P("endereco", texto(e.endereco, 100)), P("numero", texto(e.numero, 20)),
         P("complemento", texto(e.complemento, 100)), P("bairro", texto(e.bairro, 100)), P("cep", texto(e.cep, 8)),
         P("cidade", e.idCidade > 0 ? QVariant(e.idCidade) : QVariant()), P("fone", texto(e.fone, 20)),
         P("cnae", texto(e.cnae, 7)), P("crt", e.crt), P("u", idUsuario)});
    // RETURNING yields a row only if the update happened: 1 is the id of the company taken over, 0
    // means a condition failed and nothing changed.
    return r.isEmpty() ? 0 : 1;
}
} // namespace DadosEmpresa
