// uRegrasFiscais: the tax-rule register's reads.
#include "management/uRegrasFiscais.h"

#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"

namespace
{
// Reads tax rules and the registers they refer to, and finds the rule that matches a given key.
// Most single-value lookups go through Le, which wraps the query in a savepoint. RegraDeMesmaChave
// and DestinoDaCopia both start from CondicaoDaChave, then differ: the first adds conditions for
// the rest of the key, the second only ranks the candidates by it. Rule values arrive through a
// callback by column name, so the matching does not depend on where the rule is held.
// TextoBuscaRegras only builds text and parameters, which the caller runs.
const QString kTabela = QStringLiteral("operacao_empresa_regra");

// An empty string counts as empty, as fields left blank may give one instead of a null. A 0 does
// not: it is a real value for an indicator, and IdDe handles it separately for ids.
bool Vazio(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

// An id column: empty and 0 both mean "any".
int IdDe(const QVariant &v)
{
    return Vazio(v) ? 0 : v.toInt();
}

// The condition columns of a key, compared with 0 standing for "any".
QString CondicaoDaChave(const TValorRegra &valor, TDBParams &p)
{
    // The caller must bind :oe itself; the other parameters are appended here.
    QString sql = QStringLiteral("id_operacao_empresa = :oe");
    for (const char *c : {"id_produto", "id_cfop_origem", "id_ncm_grupo", "id_ncm_subgrupo", "id_ncm", "id_uf"})
    {
        const QString col = QString::fromLatin1(c);
        // The column name doubles as the placeholder name. For an empty id_uf this gives
        // "COALESCE(id_uf, 0) = :id_uf" bound to 0, which finds rules stored with null or 0. It is
        // an equality of keys, not a test of whether a rule applies: a rule for any state does not
        // match a key that names state 5.
        sql += QStringLiteral(" AND COALESCE(%1, 0) = :%1").arg(col);
        p.append({col, IdDe(valor(col))});
    }
    return sql;
}

// A read that, inside the caller's transaction, cannot abort it when it fails.
TDBResult Le(TDBConnection &c, const QString &sql, const TDBParams &p = {})
{
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, at least to a savepoint. The release is reached only when the query succeeded; an
    // exception leaves the scope before it.
    TDBSavepoint protecao(c);
    TDBResult r = c.exec(sql, p);
    protecao.release();
    return r;
}

// `condicao` is joined into the text as it is, so it must hold fixed SQL with its values in `p`.
// It may carry its own ORDER BY and LIMIT; without them, which of several matching rows comes
// first is up to the database.
int PrimeiroId(TDBConnection &c, const QString &condicao, const TDBParams &p)
{
    return Le(c, QStringLiteral("SELECT id FROM operacao_empresa_regra WHERE ") + condicao, p)
        .integer(0, QStringLiteral("id"));
}

// The query must bind :v and name its columns id and descricao. Only the first row is used, and an
// id of 0 counts as not found because 0 means "any" in a rule's condition.
std::optional<TCodigoRegra> PeloCodigo(TDBConnection &c, const QString &sql, const QString &codigo)
{
    const TDBResult r = Le(c, sql, {P("v", codigo)});
    if (r.isEmpty() || r.integer(0, QStringLiteral("id")) == 0)
        return std::nullopt;
    return TCodigoRegra{r.integer(0, QStringLiteral("id")), r.text(0, QStringLiteral("descricao"))};
}
} // namespace

QString DescricaoCondicao(TDBConnection &c, TCondicaoRegra condicao, int id)
{
    // Indexed by the enum's value, so the order must follow TCondicaoRegra: GrupoNcm is 2 and
    // takes the third query. A new condition needs its query at the same position. The shared
    // alias descricao lets one line read all of them.
    static const char *const sql[] = {"SELECT emp_nome AS descricao FROM empresa WHERE id = :id",
                                      "SELECT ope_descricao AS descricao FROM operacao WHERE id = :id",
                                      "SELECT ncm_grupo_descricao AS descricao FROM ncm_grupo WHERE id = :id",
                                      "SELECT ncm_subgrupo_descricao AS descricao FROM ncm_subgrupo WHERE id = :id",
                                      "SELECT ncm_descricao AS descricao FROM ncm WHERE id = :id",
                                      "SELECT uf_nome AS descricao FROM uf WHERE id = :id"};
    return Le(c, QString::fromLatin1(sql[int(condicao)]), {P("id", id)}).text(0, QStringLiteral("descricao"));
}

std::optional<TCodigoRegra> ProdutoPeloCodigo(TDBConnection &c, const QString &codigo)
{
    return PeloCodigo(c, QStringLiteral("SELECT id, pro_descricao AS descricao FROM produto WHERE pro_codigo = :v"),
                      codigo);
}

std::optional<TCodigoRegra> CfopPeloCodigo(TDBConnection &c, const QString &codigo)
{
    return PeloCodigo(c, QStringLiteral("SELECT id, cfop_descricao AS descricao FROM cfop WHERE cfop_codigo = :v"),
                      codigo);
}

QString CodigoDoProduto(TDBConnection &c, int id)
{
    return Le(c, QStringLiteral("SELECT pro_codigo FROM produto WHERE id = :id"), {P("id", id)})
        .text(0, QStringLiteral("pro_codigo"));
}

int OperacaoEmpresa(TDBConnection &c, int idEmpresa, int idOperacao)
{
    return Le(c,
              QStringLiteral("SELECT id FROM operacao_empresa WHERE id_operacao = :operacao AND id_empresa = :empresa "
                             "ORDER BY id LIMIT 1"),
              {P("operacao", idOperacao), P("empresa", idEmpresa)})
        .integer(0, QStringLiteral("id"));
}

bool RegimeNormal(TDBConnection &c, int idEmpresa)
{
    // The code is compared as text after trimming, so "3 " counts as 3. A company that is not
    // found gives empty text and therefore false.
    return Le(c, QStringLiteral("SELECT emp_crt FROM empresa WHERE id = :id"), {P("id", idEmpresa)})
               .text(0, QStringLiteral("emp_crt"))
               .trimmed() == QLatin1String("3");
}

QVector<std::pair<int, QString>> ListaCodigos(TDBConnection &c, TListaCodigos lista)
{
    // Indexed by TListaCodigos, so both orders must change together: CstPis is 3 and takes the
    // fourth query. In SQL, joining with || gives null when either the code or the description is
    // null.
    static const char *const sql[] = {
        "SELECT id, cst_icms_codigo || ' - ' || cst_icms_descricao AS descricao FROM cst_icms ORDER BY id",
        "SELECT id, csosn_icms_codigo || ' - ' || csosn_icms_descricao AS descricao FROM csosn_icms ORDER BY id",
        "SELECT id, cst_ipi_codigo || ' - ' || cst_ipi_descricao AS descricao FROM cst_ipi ORDER BY id",
        "SELECT id, cst_pis_codigo || ' - ' || cst_pis_descricao AS descricao FROM cst_pis ORDER BY id",
        "SELECT id, cst_cof_codigo || ' - ' || cst_cof_descricao AS descricao FROM cst_cofins ORDER BY id"};
    // Run directly, without the savepoint of Le, so a failure here does affect a transaction the
    // caller has open.
    const TDBResult r = c.exec(QString::fromLatin1(sql[int(lista)]));
    QVector<std::pair<int, QString>> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("descricao")).left(190)});
    return l;
}

QStringList ColunasCopiadas(TDBConnection &c)
{
    // The columns come from the PostgreSQL catalogue, so a column added to the table is copied
    // without a change here. Positive attnum leaves out the system columns, and attisdropped those
    // already removed. When the table is not found, to_regclass gives null, no row matches and the
    // list is empty.
    const TDBResult r = c.exec(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(:t) AND "
                                              "attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                               {P("t", kTabela)});
    QStringList colunas;
    for (int i = 0; i < r.rows.size(); ++i)
        colunas << r.text(i, QStringLiteral("attname"));
    // The destination rule keeps its own id and company operation; copying them would collide with
    // the source rule or move the copy back to the source's company.
    colunas.removeAll(QStringLiteral("id"));
    colunas.removeAll(QStringLiteral("id_operacao_empresa"));
    return colunas;
}

void AbreRegrasDaEmpresa(TDBQuery &q, int idEmpresa)
{
    // Closed first so that a query still open on another company can be reused. It is left open
    // for the caller to read.
    q.close();
    q.setSQL(QStringLiteral(
        "SELECT r.*, o.ope_descricao FROM operacao_empresa_regra r "
        "JOIN operacao_empresa oe ON oe.id = r.id_operacao_empresa JOIN operacao o ON o.id = oe.id_operacao "
        "WHERE oe.id_empresa = :empresa ORDER BY oe.id_empresa, oe.id_operacao, r.id_cfop_origem, r.id_ncm"));
    q.setParam(QStringLiteral("empresa"), idEmpresa);
    q.open();
}

int RegraDeMesmaChave(TDBConnection &c, int operacaoEmpresa, bool regimeNormal, const TValorRegra &valor)
{
    TDBParams p{P("oe", operacaoEmpresa)};
    // CondicaoDaChave appends its parameters to the same list that already holds :oe. No rule is
    // left out by id, so a stored rule is also found by its own key; a caller checking for
    // duplicates has to compare the id returned.
    QString sql = CondicaoDaChave(valor, p);
    // An indicator of -1 matches any stored value; a specific one only itself.
    for (const char *c : {"ope_reg_indiedest", "ope_reg_indfinal", "ope_reg_tipo_tributo"})
    {
        const QString col = QString::fromLatin1(c);
        // An empty indicator becomes -1 and adds no condition. With indfinal 1 the text gains
        // "ope_reg_indfinal = :ope_reg_indfinal", and a rule stored with -1 is then not a match.
        const int v = Vazio(valor(col)) ? -1 : valor(col).toInt();
        if (v == -1)
            continue;
        sql += QStringLiteral(" AND %1 = :%1").arg(col);
        p.append({col, v});
    }
    // Only the code column of the company's regime is part of the key; the other one is neither
    // read nor compared.
    const QString codigo = regimeNormal ? QStringLiteral("id_icms_cst") : QStringLiteral("id_icms_csosn");
    sql += QStringLiteral(" AND %1 = :codigo AND ope_reg_vigencia_inicial = :inicio AND ope_reg_vigencia_final = :fim")
               .arg(codigo);
    p.append({QStringLiteral("codigo"), valor(codigo)});
    p.append({QStringLiteral("inicio"), valor(QStringLiteral("ope_reg_vigencia_inicial"))});
    p.append({QStringLiteral("fim"), valor(QStringLiteral("ope_reg_vigencia_final"))});
    return PrimeiroId(c, sql, p);
}

int DestinoDaCopia(TDBConnection &c, int operacaoEmpresa, const TValorRegra &valor)
{
    TDBParams p{P("oe", operacaoEmpresa)};
    QString sql = CondicaoDaChave(valor, p);
    // The s_ prefix marks the source rule's values, bound for the ranking below.
    for (const char *c : {"ope_reg_indiedest", "ope_reg_indfinal", "ope_reg_tipo_tributo", "ope_reg_vigencia_inicial",
                          "ope_reg_vigencia_final"})
        p.append({QStringLiteral("s_") + QString::fromLatin1(c), valor(QString::fromLatin1(c))});
    // The bracket yields a boolean, and DESC puts true before false, so a full match wins and the
    // lowest id decides the rest. If rules 4 and 9 share the condition and only 9 agrees on the
    // rest, 9 is chosen; if neither agrees, 4 is. COALESCE replaces an empty source tax type or
    // date with the row's own value, so it never counts as a difference. CST and CSOSN play no
    // part, so a rule with another code can be chosen.
    sql +=
        QStringLiteral(" ORDER BY (ope_reg_indiedest = :s_ope_reg_indiedest AND ope_reg_indfinal = :s_ope_reg_indfinal "
                       "AND ope_reg_tipo_tributo IS NOT DISTINCT FROM COALESCE(:s_ope_reg_tipo_tributo, "
                       "ope_reg_tipo_tributo) AND ope_reg_vigencia_inicial IS NOT DISTINCT FROM "
                       "COALESCE(CAST(:s_ope_reg_vigencia_inicial AS date), ope_reg_vigencia_inicial) AND "
                       "ope_reg_vigencia_final IS NOT DISTINCT FROM COALESCE(CAST(:s_ope_reg_vigencia_final AS date), "
                       "ope_reg_vigencia_final)) DESC, id LIMIT 1");
    return PrimeiroId(c, sql, p);
}

QString TextoBuscaRegras(const TFiltroRegras &f, TDBParams &params)
{
    // Company operation, company and operation are inner joins because a rule is listed through
    // them. The rest are LEFT JOINs, since a condition meaning "any" has no row to join and must
    // not hide the rule. Subgroup and NCM must also agree with the levels above them stored in the
    // rule, otherwise their names come out null. An indicator value outside its CASE list also
    // shows as null.
    QString sql = QStringLiteral(
        "SELECT r.*, e.id AS emp_codigo, e.emp_nome AS emp_fantasia, o.id AS ope_codigo, o.ope_descricao, "
        "p.pro_codigo, p.pro_descricao, g.id AS ncm_grupo_codigo, g.ncm_grupo_descricao, "
        "sg.id AS ncm_sbgrupo_codigo, sg.ncm_subgrupo_descricao, n.id AS ncm_codigo, n.ncm_descricao, "
        "u.id AS uf_codigo, u.uf_nome, co.cfop_codigo AS cfoo_codigo, co.cfop_descricao AS cfoo_descricao, "
        "co.cfop_codigo || '-' || co.cfop_descricao AS cfop_origem, cs.cfop_codigo AS cfos_codigo, "
        "cs.cfop_descricao AS cfos_descricao, cs.cfop_codigo || '-' || cs.cfop_descricao AS cfop_saida, "
        "ci.cst_icms_codigo AS cst_codigo, cn.csosn_icms_codigo AS csosn_codigo, cp.cst_pis_codigo AS pis_codigo, "
        "cc.cst_cof_codigo AS cofins_codigo, "
        "CASE r.ope_reg_indiedest WHEN -1 THEN 'Ambos' WHEN 1 THEN 'Contribuinte' WHEN 2 THEN 'Isento' "
        "WHEN 9 THEN 'Não Contribuinte' END AS \"xIndIeDest\", "
        "CASE r.ope_reg_indfinal WHEN -1 THEN 'Ambos' WHEN 0 THEN 'Normal' WHEN 1 THEN 'Consumidor Final' END "
        "AS \"xIndFinal\", "
        "CASE r.ope_reg_tipo_tributo WHEN -1 THEN 'Ambos' WHEN 1 THEN 'Tributado' WHEN 2 THEN "
        "'Substituição Tributária' WHEN 3 THEN 'Isento' WHEN 4 THEN 'Reduzido' END AS \"Tipo_Tributo\" "
        "FROM operacao_empresa_regra r "
        "JOIN operacao_empresa oe ON oe.id = r.id_operacao_empresa "
        "JOIN empresa e ON e.id = oe.id_empresa "
        "JOIN operacao o ON o.id = oe.id_operacao "
        "LEFT JOIN produto p ON p.id = r.id_produto "
        "LEFT JOIN ncm_grupo g ON g.id = r.id_ncm_grupo "
        "LEFT JOIN ncm_subgrupo sg ON sg.id = r.id_ncm_subgrupo AND sg.id_ncm_grupo = r.id_ncm_grupo "
        "LEFT JOIN ncm n ON n.id = r.id_ncm AND n.id_ncm_grupo = r.id_ncm_grupo "
        "AND n.id_ncm_subgrupo = r.id_ncm_subgrupo "
        "LEFT JOIN uf u ON u.id = r.id_uf "
        "LEFT JOIN cfop co ON co.id = r.id_cfop_origem "
        "LEFT JOIN cfop cs ON cs.id = r.id_cfop "
        "LEFT JOIN cst_icms ci ON ci.id = r.id_icms_cst "
        "LEFT JOIN csosn_icms cn ON cn.id = r.id_icms_csosn "
        "LEFT JOIN cst_pis cp ON cp.id = r.id_pis_cst "
        "LEFT JOIN cst_cofins cc ON cc.id = r.id_cofins_cst "
        "WHERE 0 = 0");
    // Each entry ties a filter id to its condition and placeholder name; the name must equal the
    // one written in the condition. The last two filter on the company operation, as a rule holds
    // neither company nor operation itself.
    const struct
    {
        int id;
        const char *condicao;
        const char *nome;
    } ids[] = {{f.produto, " AND r.id_produto = :produto", "produto"},
               {f.ncm, " AND r.id_ncm = :ncm", "ncm"},
               {f.cfopOrigem, " AND r.id_cfop_origem = :cfop_origem", "cfop_origem"},
               {f.uf, " AND r.id_uf = :uf", "uf"},
               {f.empresa, " AND oe.id_empresa = :empresa", "empresa"},
               {f.operacao, " AND oe.id_operacao = :operacao", "operacao"}};
    for (const auto &c : ids)
    {
        if (c.id == 0)
            continue;
        sql += QString::fromLatin1(c.condicao);
        params.append({QString::fromLatin1(c.nome), c.id});
    }
    // Together the two bounds ask for rules whose validity lies wholly inside them: with January
    // to June chosen, a rule valid from January to December is left out. A null validity date
    // fails the comparison, so such a rule drops out once that bound is set.
    if (f.vigenciaInicial.isValid())
    {
        sql += QStringLiteral(" AND r.ope_reg_vigencia_inicial >= :vig_inicial");
        params.append({QStringLiteral("vig_inicial"), f.vigenciaInicial});
    }
    if (f.vigenciaFinal.isValid())
    {
        sql += QStringLiteral(" AND r.ope_reg_vigencia_final <= :vig_final");
        params.append({QStringLiteral("vig_final"), f.vigenciaFinal});
    }
    // Presence is tested, not the value, because 0 and -1 are values that can be searched for.
    // Picking -1 lists the rules stored with -1; it does not lift the filter as it does in
    // RegraDeMesmaChave.
    if (f.contribuinte)
    {
        sql += QStringLiteral(" AND r.ope_reg_indiedest = :indiedest");
        params.append({QStringLiteral("indiedest"), *f.contribuinte});
    }
    if (f.tipoTributo)
    {
        sql += QStringLiteral(" AND r.ope_reg_tipo_tributo = :tipo_tributo");
        params.append({QStringLiteral("tipo_tributo"), *f.tipoTributo});
    }
    // Master users too see only the rules of their own companies.
    sql += QStringLiteral(" AND oe.id_empresa IN (SELECT id_empresa FROM usuario_empresa WHERE id_usuario = :usuario)");
    // Bound unconditionally, unlike the filters above: a `usuario` left at 0 means user 0, not
    // every user.
    params.append({QStringLiteral("usuario"), f.usuario});
    return sql;
}
