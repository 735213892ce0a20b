// uDadosListaPreco: what the price list windows read and write: the list's rows with their prices, the
// candidates from the company's principal list, the brand and group options. On the main connection, every value
// bound.
#include "products/uDadosListaPreco.h"

#include "core/data/DBNovoId.h"
#include "core/unDM.h"

// Builds the SQL of the price lists, their rows and their rules, and hands back plain structs or
// raw results. The search condition built first is shared: the query of a list's rows and the
// query of its candidates both add it to their own WHERE, so it can rely only on the alias p. Rows
// read for editing return through GravaPrecosLista, candidates through AdicionaNaLista. Rules are
// saved as a difference between the marks and what RegrasLista finds. Nothing is kept here between
// calls; only the database holds state.
QString CondicaoFiltroLista(const TFiltroLista &f, TDBParams &p)
{
    QString c;
    if (!f.codigo.trimmed().isEmpty())
    {
        c += QStringLiteral(" AND p.pro_codigo = :codigo");
        p.append({QStringLiteral("codigo"), f.codigo.trimmed()});
    }
    if (!f.descricao.trimmed().isEmpty())
    {
        // strpos looks for the text as plain characters, so a typed "%" or "_" is no wildcard.
        // Both sides go through upper, so "oleo" finds "FILTRO DE OLEO".
        c += QStringLiteral(" AND strpos(upper(p.pro_descricao), upper(:descricao)) > 0");
        p.append({QStringLiteral("descricao"), f.descricao.trimmed()});
    }
    // Any status other than 1 or 2 adds no condition, so active and inactive products both pass.
    if (f.status == 1)
        c += QStringLiteral(" AND p.pro_ativo");
    if (f.status == 2)
        c += QStringLiteral(" AND NOT p.pro_ativo");
    if (f.idMarca > 0)
    {
        c += QStringLiteral(" AND p.id_marca = :marca");
        p.append({QStringLiteral("marca"), f.idMarca});
    }
    if (f.idGrupo > 0)
    {
        c += QStringLiteral(" AND p.id_grupo_produto = :grupo");
        p.append({QStringLiteral("grupo"), f.idGrupo});
    }
    return c;
}

// Reads the list's rows in one query. The brand and group are LEFT JOINs, so a product without
// them still appears, with those texts empty. Null prices and margin arrive as 0, and the costs
// are rounded to two decimals, 10.456 giving 10.46.
QVector<TPrecoLista> ConsultaPrecosLista(int idLista, const TFiltroLista &f)
{
    // The parameter inicio serves the ORDER BY alone and is bound even when the description is
    // empty, because the SQL always names it. The filter then appends its own parameters to the
    // same p, which must happen before exec.
    TDBParams p{{QStringLiteral("lista"), idLista}, {QStringLiteral("inicio"), f.descricao}};
    const QString sql =
        QStringLiteral(
            "SELECT lp.id, lp.id_produto, p.pro_codigo, p.pro_descricao, g.gru_pro_descricao, "
            "m.mar_descricao, COALESCE(lp.lis_pro_preco, 0) AS preco, COALESCE(lp.lis_pro_preco_minimo, 0) AS "
            "minimo, COALESCE(lp.lis_pro_preco_prazo, 0) AS prazo, COALESCE(lp.lis_pro_margem, 0) AS "
            "margem, round(COALESCE(p.pro_custo_final, 0), 2) AS custo_final, "
            "round(COALESCE(p.pro_custo_medio, 0), 2) AS custo_medio "
            "FROM lista_produto lp JOIN lista l ON l.id = lp.id_lista JOIN produto p ON p.id = "
            "lp.id_produto LEFT JOIN grupo_produto g ON g.id = p.id_grupo_produto LEFT JOIN marca m ON "
            "m.id = p.id_marca WHERE lp.id_lista = :lista") +
        CondicaoFiltroLista(f, p) +
        QStringLiteral(" ORDER BY (:inicio <> '' AND strpos(upper(p.pro_descricao), upper(:inicio)) = 1) DESC, "
                       "p.pro_descricao, lp.id");
    // The query sorts a true comparison first: for "oleo", "OLEO 1L" comes before "FILTRO DE
    // OLEO". With an empty text the comparison is false for each row, which leaves plain
    // description order, and lp.id settles equal descriptions.
    QVector<TPrecoLista> linhas;
    const TDBResult res = DM->unConn->exec(sql, p);
    for (int i = 0; i < res.rows.size(); ++i)
    {
        auto r = [&res, i](const char *coluna) { return res.value(i, QLatin1String(coluna)); };
        TPrecoLista l;
        l.id = r("id").toInt();
        l.idProduto = r("id_produto").toInt();
        l.codigo = r("pro_codigo").toString();
        l.descricao = r("pro_descricao").toString();
        l.grupo = r("gru_pro_descricao").toString();
        l.marca = r("mar_descricao").toString();
        l.preco = res.currency(i, QStringLiteral("preco"));
        l.minimo = res.currency(i, QStringLiteral("minimo"));
        l.prazo = res.currency(i, QStringLiteral("prazo"));
        l.margem = r("margem").toDouble();
        l.custoFinal = res.currency(i, QStringLiteral("custo_final"));
        l.custoMedio = res.currency(i, QStringLiteral("custo_medio"));
        linhas << l;
    }
    return linhas;
}

// Writes only rows whose alterado is set, found again by the lista_produto id. The margin and the
// costs in the struct are not written. The rows are const here, so alterado stays set after the
// commit and clearing it is up to the caller.
void GravaPrecosLista(const QVector<TPrecoLista> &linhas)
{
    TDBTransaction tx(*DM->unConn);
    for (const TPrecoLista &l : linhas)
        if (l.alterado)
            DM->unConn->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = :preco, lis_pro_preco_prazo = "
                                            ":prazo, lis_pro_preco_minimo = :minimo WHERE id = :id"),
                             {P("preco", l.preco), P("prazo", l.prazo), P("minimo", l.minimo), P("id", l.id)});
    tx.commit();
}

// Starts from the products of the company's lists marked lis_principal and drops those that
// already have a row in idLista. The prices offered are the principal list's, not those of the
// list being filled.
QVector<TCandidatoLista> CandidatosLista(int idLista, int idEmpresa, const TFiltroLista &f)
{
    TDBParams p{{QStringLiteral("lista"), idLista},
                {QStringLiteral("empresa"), idEmpresa},
                {QStringLiteral("inicio"), f.descricao}};
    const QString c = CondicaoFiltroLista(f, p);
    // DISTINCT ON keeps one row per product, the one with the lowest lp.id: a product in principal
    // rows 10 and 25 takes the prices of row 10. PostgreSQL requires the ORDER BY to start with
    // the DISTINCT ON expressions, so the prefix test cannot lead the sort here and is returned as
    // a column instead.
    const QString sql =
        QStringLiteral("SELECT DISTINCT ON (p.pro_descricao, p.id) p.id, p.pro_codigo || ' - ' || p.pro_descricao AS "
                       "produto, g.gru_pro_descricao, m.mar_descricao, COALESCE(lp.lis_pro_preco, 0) AS preco, "
                       "COALESCE(lp.lis_pro_preco_minimo, 0) AS minimo, COALESCE(lp.lis_pro_preco_prazo, 0) AS prazo, "
                       "(:inicio <> '' AND strpos(upper(p.pro_descricao), upper(:inicio)) = 1) AS prefixo, "
                       "p.pro_descricao FROM produto p JOIN lista_produto lp ON lp.id_produto = p.id JOIN lista l ON "
                       "l.id = lp.id_lista AND l.lis_principal AND l.id_empresa = :empresa LEFT JOIN grupo_produto g "
                       "ON g.id = p.id_grupo_produto LEFT JOIN marca m ON m.id = p.id_marca WHERE NOT EXISTS (SELECT 1 "
                       "FROM lista_produto x WHERE x.id_lista = :lista AND x.id_produto = p.id)") +
        c + QStringLiteral(" ORDER BY p.pro_descricao, p.id, lp.id");
    QVector<TCandidatoLista> r;
    // Rows arrive by description and are dealt into two vectors by the prefixo column. Each keeps
    // its arrival order, so joining them puts the prefix matches first without another sort.
    QVector<TCandidatoLista> prefixo;
    const TDBResult res = DM->unConn->exec(sql, p);
    for (int i = 0; i < res.rows.size(); ++i)
    {
        auto l = [&res, i](const char *coluna) { return res.value(i, QLatin1String(coluna)); };
        TCandidatoLista k;
        k.idProduto = l("id").toInt();
        k.produto = l("produto").toString();
        k.grupo = l("gru_pro_descricao").toString();
        k.marca = l("mar_descricao").toString();
        k.preco = res.currency(i, QStringLiteral("preco"));
        k.minimo = res.currency(i, QStringLiteral("minimo"));
        k.prazo = res.currency(i, QStringLiteral("prazo"));
        (l("prefixo").toBool() ? prefixo : r) << k;
    }
    // The descriptions that begin with the text come first, each part by description.
    return prefixo + r;
}

// Inserts each candidate it is given; marcado is not consulted, so the caller passes only the
// chosen ones. No transaction is opened here: if a row raises, the loop stops and the rows before
// it are not undone by this function.
QSet<int> AdicionaNaLista(int lista, const QVector<TCandidatoLista> &candidatos, bool copiaPrecos,
                          const std::function<void()> &passo)
{
    QSet<int> presentes;
    for (const TCandidatoLista &k : candidatos)
    {
        // The existence test is part of the INSERT, so a product already in the list gives zero
        // affected rows instead of a second row. NovoId runs for each candidate before that is
        // known. Without copiaPrecos the three prices are written as a default Currency.
        const TDBResult r = DM->unConn->exec(
            QStringLiteral("INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, lis_pro_preco_minimo, "
                           "lis_pro_preco_prazo) SELECT :id, :lista, :produto, :preco, :minimo, :prazo WHERE NOT "
                           "EXISTS (SELECT 1 FROM lista_produto WHERE id_lista = :lista AND id_produto = :produto)"),
            {P("id", NovoId(*DM->unConn, QStringLiteral("lista_produto"))), P("lista", lista),
             P("produto", k.idProduto), P("preco", copiaPrecos ? k.preco : Currency()),
             P("minimo", copiaPrecos ? k.minimo : Currency()), P("prazo", copiaPrecos ? k.prazo : Currency())});
        // Zero rows means the list already had the product. This includes a repeat within
        // candidatos: if product 40 comes twice, the first adds it and the second puts 40 in the
        // returned set.
        if (r.rowsAffected == 0)
            presentes.insert(k.idProduto);
        // Runs for skipped candidates too, so the number of calls matches the number of candidates
        // handled. An empty function is allowed.
        if (passo)
            passo();
    }
    return presentes;
}

// Returns the prices as stored, without turning null into 0 as the editing query does. The order
// is by row id, not by description.
TDBResult LinhasDaLista(int idLista)
{
    return DM->unConn->exec(
        QStringLiteral("SELECT lp.id, lp.id_produto, p.pro_descricao, p.pro_codigo || ' - ' || p.pro_descricao AS "
                       "produto, lp.lis_pro_preco, lp.lis_pro_preco_minimo, lp.lis_pro_preco_prazo FROM "
                       "lista_produto lp JOIN produto p ON p.id = lp.id_produto WHERE lp.id_lista = :lista ORDER "
                       "BY lp.id"),
        {P("lista", idLista)});
}

// Takes the id of the lista_produto row, not the product's id. An id that matches nothing deletes
// nothing.
void ExcluiLinhaLista(int idLinha)
{
    DM->unConn->exec(QStringLiteral("DELETE FROM lista_produto WHERE id = :id"), {P("id", idLinha)});
}

void EsvaziaLista(int idLista)
{
    TDBTransaction tx(*DM->unConn);
    DM->unConn->exec(QStringLiteral("DELETE FROM lista_produto WHERE id_lista = :id_lista"), {P("id_lista", idLista)});
    tx.commit();
}

namespace
{
// Runs a query that must name its columns id and descricao, which is why the callers alias theirs.
// The order of the options is the query's own.
QVector<TItemLista> Opcoes(const QString &sql)
{
    const TDBResult r = DM->unConn->exec(sql);
    QVector<TItemLista> opcoes;
    for (int i = 0; i < r.rows.size(); ++i)
        opcoes.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("descricao"))});
    return opcoes;
}
} // namespace

QVector<TItemLista> MarcasProduto()
{
    return Opcoes(QStringLiteral("SELECT id, mar_descricao AS descricao FROM marca ORDER BY mar_descricao"));
}

QVector<TItemLista> GruposProduto()
{
    return Opcoes(
        QStringLiteral("SELECT id, gru_pro_descricao AS descricao FROM grupo_produto ORDER BY gru_pro_descricao"));
}

namespace
{
// Per kind of rule: its column of lista_regra and the entries' query (id first, then what the list shows).
constexpr const char *kColunasRegra[4] = {"id_cliente", "id_ti_regiao", "id_ti_segmento", "id_pessoa_vendedor"};
// Ends at FROM pessoa so that a WHERE or an ORDER BY can be appended. Each role adds its word with
// a leading space, so a supplier who also sells gives " Fornecedor Vendedor". A person type other
// than F or J leaves tipo and documento null.
constexpr const char *kPessoas =
    "SELECT id, pes_nome, pes_fantasia, CASE pes_tipo_pessoa WHEN 'F' THEN 'PES FISICA' WHEN 'J' THEN 'PES JURIDICA' "
    "END AS tipo, CASE pes_tipo_pessoa WHEN 'F' THEN pes_cpf WHEN 'J' THEN pes_cnpj END AS documento, "
    "CASE WHEN pes_funcionario THEN ' Funcionário' ELSE '' END || CASE WHEN pes_fornecedor THEN ' Fornecedor' ELSE '' "
    "END || CASE WHEN pes_vendedor THEN ' Vendedor' ELSE '' END || CASE WHEN pes_transportadora THEN ' "
    "Transportadora' ELSE '' END AS papeis FROM pessoa";
} // namespace

// The enum value is the index into kColunasRegra, so the two must keep the same order: trCliente
// is 0 and gives id_cliente, trVendedor is 3 and gives id_pessoa_vendedor.
QString ColunaRegra(TTipoRegra t)
{
    return QString::fromLatin1(kColunasRegra[t]);
}

// Each kind has its own column in lista_regra, and the test above 0 leaves out rows where that
// column is null or 0. DISTINCT and the set reduce repeated rules to one id.
QSet<int> RegrasLista(int idLista, TTipoRegra t)
{
    QSet<int> ids;
    // The column name comes from the fixed table above, never from input.
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT DISTINCT %1 AS id FROM lista_regra WHERE id_lista = :lista AND %1 > 0")
                             .arg(ColunaRegra(t)),
                         {{QStringLiteral("lista"), idLista}});
    for (int i = 0; i < r.rows.size(); ++i)
        ids.insert(r.value(i, QStringLiteral("id")).toInt());
    return ids;
}

// Compares marks with stored rules, kind by kind. With entries 3, 5 and 8, marks on 3 and 5, and
// rules for 5 and 8, it inserts 3, leaves 5 alone and deletes 8. A rule whose entry is not in
// entradas is never touched, so a mark alone has no effect.
void GravaRegrasLista(int idLista, int idEmpresa, const TMarcasRegra &m)
{
    TDBConnection &c = *DM->unConn;
    TDBTransaction tx(c);
    for (int k = trCliente; k <= trVendedor; ++k)
    {
        const auto t = static_cast<TTipoRegra>(k);
        // Read on the same connection as the writes, inside the transaction, and once per kind
        // before any entry of that kind is handled.
        const QSet<int> existentes = RegrasLista(idLista, t);
        for (int id : m.entradas[k])
        {
            // The INSERT works on a copy of p with the new id added. The DELETE takes only the
            // first two, list and entry, as its SQL has no :empresa; the order of this list
            // therefore matters.
            const TDBParams p{{QStringLiteral("lista"), idLista},
                              {QStringLiteral("entrada"), id},
                              {QStringLiteral("empresa"), idEmpresa}};
            if (m.marcadas[k].contains(id) && !existentes.contains(id))
                c.exec(QStringLiteral("INSERT INTO lista_regra (id, id_lista, %1, id_empresa) VALUES "
                                      "(:id, :lista, :entrada, :empresa)")
                           .arg(ColunaRegra(t)),
                       TDBParams(p) << P("id", NovoId(c, QStringLiteral("lista_regra"))));
            else if (!m.marcadas[k].contains(id) && existentes.contains(id))
                c.exec(QStringLiteral("DELETE FROM lista_regra WHERE id_lista = :lista AND %1 = :entrada")
                           .arg(ColunaRegra(t)),
                       {p[0], p[1]});
        }
    }
    tx.commit();
}

TDBResult EntradasRegra(TTipoRegra t)
{
    switch (t)
    {
    // The shared text has an accented letter, "Funcionário", so it must be read as UTF-8; Latin-1
    // would spoil it.
    case trCliente: return DM->unConn->exec(QString::fromUtf8(kPessoas) + QStringLiteral(" ORDER BY pes_nome"));
    case trVendedor:
        return DM->unConn->exec(QString::fromUtf8(kPessoas) + QStringLiteral(" WHERE pes_vendedor ORDER BY pes_nome"));
    case trRegiao:
        return DM->unConn->exec(
            QStringLiteral("SELECT id, tab_ite_nome FROM tabela_item WHERE id_tabela = 7 ORDER BY tab_ite_nome"));
    case trSegmento:
        return DM->unConn->exec(
            QStringLiteral("SELECT id, tab_ite_nome FROM tabela_item WHERE id_tabela = 5 ORDER BY tab_ite_nome"));
    }
    // Reached only with a value outside the four kinds; the result is then a default TDBResult.
    return {};
}

// An inactive list gives no row, just like an unknown id. A null start or end date comes back as
// null, since to_char passes it on.
TDBResult CabecalhoLista(int idLista)
{
    return DM->unConn->exec(
        QStringLiteral("SELECT l.id_empresa || ' - ' || e.emp_nome AS empresa, l.lis_nome_lista, CASE WHEN "
                       "l.lis_principal THEN '[ PRINCIPAL ]' ELSE '[ - ]' END AS tipo, to_char(l.lis_data_inicial, "
                       "'DD/MM/YYYY') AS inicio, to_char(l.lis_data_final, 'DD/MM/YYYY') AS fim FROM lista l JOIN "
                       "empresa e ON e.id = l.id_empresa WHERE l.id = :id AND l.lis_ativo"),
        {P("id", idLista)});
}

// Returns text only and runs nothing. The WHERE 0 = 0 is always true, so further conditions can be
// appended, each starting with AND.
QString TextoBuscaListas()
{
    return QStringLiteral("SELECT l.id, l.lis_ordem, l.id_empresa, l.id_empresa || ' - ' || e.emp_nome AS empresa, "
                          "l.lis_nome_lista, l.lis_principal, CASE WHEN l.lis_principal THEN '[Principal]' ELSE "
                          "'[ - ]' END AS principal, l.lis_ativo, l.lis_data_inicial, l.lis_data_final FROM lista l "
                          "JOIN empresa e ON e.id = l.id_empresa WHERE 0 = 0");
}

// Separates a missing list from one whose name is empty: only the missing one gives nullopt.
std::optional<QString> NomeLista(int idLista)
{
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT lis_nome_lista FROM lista WHERE id = :id"), {P("id", idLista)});
    if (r.isEmpty())
        return std::nullopt;
    return r.text(0, QStringLiteral("lis_nome_lista"));
}

QVector<TEmpresaLista> EmpresasPorNome()
{
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT id, emp_nome, emp_fantasia, emp_cnpj FROM empresa ORDER BY emp_nome"));
    QVector<TEmpresaLista> v;
    for (int i = 0; i < r.rows.size(); ++i)
        v.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("emp_nome")),
                  r.text(i, QStringLiteral("emp_fantasia")), r.text(i, QStringLiteral("emp_cnpj"))});
    return v;
}

// The aggregate returns one row even when the company has no lists, so reading row 0 is valid.
// Gaps are not filled: orders 1, 2 and 5 give 6.
int ProximaOrdemLista(int idEmpresa)
{
    return DM->unConn
        ->exec(QStringLiteral("SELECT COALESCE(max(lis_ordem), 0) + 1 AS ordem FROM lista WHERE id_empresa = :e"),
               {P("e", idEmpresa)})
        .integer(0, QStringLiteral("ordem"));
}

bool GravaListaTrocandoOrdem(const std::function<bool()> &gravaLinha, int idLista, int idEmpresa, int ordemAntiga,
                             int ordemNova)
{
    // The save and the exchange of orders are one unit: the list that held the new order takes the old one.
    TDBTransaction tx(*DM->unConn);
    // Leaving here skips the commit, so the exchange of orders is not tried when the row was
    // refused.
    if (!gravaLinha())
        return false;
    // If list 9 moves from order 2 to 5 and list 4 held 5, list 4 takes 2. The saved list is
    // excluded by id because it already holds the new order. Should several lists hold it, only
    // the lowest id moves; if none does, the subquery is null and nothing changes. An old order of
    // 0 or less skips the exchange.
    if (ordemAntiga > 0 && ordemAntiga != ordemNova)
        DM->unConn->exec(QStringLiteral("UPDATE lista SET lis_ordem = :antiga WHERE id = (SELECT min(id) FROM lista "
                                        "WHERE id_empresa = :empresa AND lis_ordem = :nova AND id <> :id)"),
                         {P("antiga", ordemAntiga), P("empresa", idEmpresa), P("nova", ordemNova), P("id", idLista)});
    tx.commit();
    return true;
}
