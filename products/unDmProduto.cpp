// unDmProduto: data module of the product register.
#include "products/unDmProduto.h"
#include "products/uDocumento.h"
#include "core/data/DBNovoId.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/data/DBConnection.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "products/uProdutosUi.h"
#include "base/ZOVaValidador.h"

#include <QRegularExpression>

// Reads and writes products for the register and for the goods entry: search, load, checks, save,
// copy, deletion, merge of two products and stock recount. A load fills a TProduto, the screen
// changes it, and GravaProduto checks it, writes its rows in one transaction and reads back what
// the database decided. Ordinary work runs on the main connection from conn(), while copy,
// deletion, merge and recount use a second one from aux(), whose commits stand apart from the main
// one. Methods that receive a connection work on the caller's, and those of the goods entry leave
// the commit to that caller. Refusals come back as a TRecusaProduto, where an empty one means
// success, and other messages and questions pass through Avisa and Pergunta.
QPointer<TdmProduto> dmProduto;

namespace
{
// Unit the save gives a service typed without one (the delivered "SERVIÇO" unit).
constexpr int UNIDADE_SERVICO = 15;
// Id in produto_tipo_tributo given to a product whose NCM matches no prefix in ncm_tributo.
constexpr int TRIBUTO_TRIBUTADO = 1;
// Id in produto_tipo_tributo given when some ncm_tributo prefix begins the product's NCM.
constexpr int TRIBUTO_SUBSTITUICAO = 2;

// Builds a refusal for the screen: campo is the column whose edit is at fault and stays empty when
// the refusal belongs to no single field. A check that passes returns a default TRecusaProduto
// instead.
TRecusaProduto recusa(const QString &mensagem, const QString &campo = QString(), const QString &titulo = QString())
{
    TRecusaProduto r;
    r.mensagem = mensagem;
    r.campo = campo;
    r.titulo = titulo;
    return r;
}

// Blank text is stored as NULL and the rest is stored trimmed, so "  " gives NULL and " 789 "
// gives "789".
QVariant nuloSeVazio(const QString &s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed());
}
// In TProduto an id of 0 means "none chosen". Written as it stands it would point to a row 0, so
// zero and negatives become NULL; CarregaProduto's toInt turns that NULL back into 0.
QVariant nuloSeZero(int v)
{
    return v > 0 ? QVariant(v) : QVariant();
}
// Reads a quantity typed with a decimal comma, so "2,5" gives 2.5. The default stands in for a
// missing or blank value; text that cannot be parsed gives 0 and not the default.
double numero(const QVariant &v, double padrao = 0)
{
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return padrao;
    return v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}
// Zero and false do not count as empty, since their text is "0" and "false". gravaExtensao relies
// on this to store a typed zero as zero and a blank as NULL.
bool vazio(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}
} // namespace

// The result of new is not kept because the constructor itself registers the object in dmProduto.
// DM is the parent and destroys it, after which the QPointer reads null and the next call builds
// another one.
TdmProduto &ModuloProduto()
{
    if (!dmProduto)
        new TdmProduto(DM.data());
    return *dmProduto;
}

// An NCM is kept as a number, which loses its leading zeros; they are put back to reach eight
// digits, so 1012100 gives "01012100". Zero or less means no NCM and gives empty text.
QString TextoNCM(qlonglong ncm)
{
    return ncm > 0 ? QStringLiteral("%1").arg(ncm, 8, 10, QLatin1Char('0')) : QString();
}

TdmProduto::TdmProduto(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmProduto"));
    // ModuloProduto dereferences this pointer right after building the object, so it has to be set
    // here. A later instance takes the place of an earlier one.
    dmProduto = this;
    Avisa = [](const QString &texto, const QString &titulo, TMsg tipo) {
        if (titulo.isEmpty())
            Mensagem(texto, tipo);
        else
            Mensagem(texto, titulo, tipo, lSim);
    };
    // An answer other than mrYes counts as a refusal, so the action asked about does not go ahead.
    Pergunta = [](const QString &texto) { return Mensagem(texto, MsgQuestion) == mrYes; };
}

TdmProduto::~TdmProduto() = default;

// The connection belongs to DM, which must exist before a method of this class runs. The assertion
// is checked in debug builds and vanishes where QT_NO_DEBUG is set.
TDBConnection &TdmProduto::conn() const
{
    Q_ASSERT(DM && DM->unConn);
    return *DM->unConn;
}

// The second connection is opened at its first use with the main one's settings, which must
// therefore be filled in by then. Autocommit is switched off before connecting, so a write here
// has to be committed. Being another session, it does not see rows that the main connection has
// written and not yet committed.
TDBConnection &TdmProduto::aux() const
{
    Q_ASSERT(DM && DM->unConnAux);
    TDBConnection &a = *DM->unConnAux;
    if (!a.connected())
    {
        a.assignConnectionValues(*DM->unConn);
        a.setAutoCommit(false);
        a.connect();
    }
    return a;
}

// This is the same connection as aux(), so a transaction opened through one name also covers
// statements sent through the other, as in ExcluiProduto.
TDBConnection &TdmProduto::auxLivre() const
{
    return aux();
}

// ValidarGTIN returns the reason for a refusal, so empty text from it means a good code.
bool CodigoBarrasValido(const QString &codigo)
{
    return ValidarGTIN(codigo.trimmed().toStdString()).empty();
}

// A blank date passes, because a batch may have no expiry date. Otherwise the text must follow the
// pattern and be a real day: "31/02/2025" is refused.
bool ValidadeLoteValida(const QString &validade)
{
    const QString v = validade.trimmed();
    return v.isEmpty() || QDate::fromString(v, QStringLiteral("dd/MM/yyyy")).isValid();
}

// ---- search ----------------------------------------------------------------------------------------------------

namespace
{
// The joined descriptions of the register's main query; produto_dado and the list-1 price are inner joins, so a
// product missing either is never listed.
const char *const kSelectProduto =
    "SELECT p.id, p.pro_codigo, p.pro_codigo_fabricante, p.pro_compatibilidade, p.pro_cean, p.pro_descricao, "
    "u.uni_sigla, p.id_ncm, fn_produto_estoque_fisico(p.id) AS estoque_fisico, p.pro_custo_final, "
    "lp.lis_pro_preco_prazo, lp.lis_pro_preco, g.gru_pro_descricao, m.mar_descricao, p.pro_ativo, p.pro_servico, "
    "pd.pro_dad_localizacao, tt.pro_tip_tributo FROM produto p JOIN produto_dado pd ON pd.id_produto = p.id JOIN "
    "lista_produto lp ON lp.id_produto = p.id AND lp.id_lista = 1 LEFT JOIN unidade_medida u ON u.id = "
    "p.id_unidade_medida LEFT JOIN marca m ON m.id = p.id_marca LEFT JOIN grupo_produto g ON g.id = "
    "p.id_grupo_produto LEFT JOIN produto_tipo_tributo tt ON tt.id = p.id_tipo_tributo WHERE 0 = 0";

// A yes/no pair of check boxes: only the first ticked gives `seSim`, only the second `seNao`, both or none nothing.
QString condicaoPar(bool sim, bool nao, const char *seSim, const char *seNao)
{
    if (sim == nao)
        return QString();
    return QLatin1String(" AND ") + QLatin1String(sim ? seSim : seNao);
}

// The free field's condition: the products with a row of the chosen table whose column matches the value. Only
// the product's data, batches and price lists give one; table and column come from the catalogue, never typed.
QString condicaoCampoLivre(const TFiltroProduto &f, TDBParams &params)
{
    // This list decides which tables can be searched, and the name put into the SQL is taken from
    // it and not from the filter. Another table, or a missing column or value, yields no condition
    // at all, so the search then runs as if the free field were blank.
    static const QStringList tabelas{QStringLiteral("produto_dado"), QStringLiteral("produto_lote"),
                                     QStringLiteral("lista_produto")};
    const int t = tabelas.indexOf(f.campoTabela);
    if (t < 0 || f.campoColuna.isEmpty() || f.campoValor.isEmpty())
        return QString();
    const QString col = QStringLiteral("t.") + QuoteIdentifier(f.campoColuna);
    // A branch binds :campo exactly once and only when it also writes the placeholder; the date
    // branch returns before binding for that reason. Text and parameters must stay in step.
    const auto par = [&params](const QVariant &v) { params.append({QStringLiteral("campo"), v}); };
    const auto contem = [&] { par(QLatin1Char('%') + f.campoValor + QLatin1Char('%')); };
    QString cmp;
    // Columns with this prefix hold the id of a tabela_item row, while the user types the item's
    // name, so the name is looked up and compared. The test comes before those on the type, since
    // by its type the id itself would be compared.
    if (f.campoColuna.startsWith(QLatin1String("id_ti")))
    {
        cmp = QStringLiteral("(SELECT ti.tab_ite_nome FROM tabela_item ti WHERE ti.id = %1) LIKE :campo").arg(col);
        contem();
    }
    else if (f.campoTipo == QLatin1String("charact"))
    {
        cmp = col + QStringLiteral(" LIKE :campo");
        contem();
    }
    else if (f.campoTipo == QLatin1String("numeric") || f.campoTipo == QLatin1String("integer"))
    {
        cmp = col + QStringLiteral(" = :campo");
        par(Numero(f.campoValor));
    }
    else if (f.campoTipo == QLatin1String("date"))
    {
        const QDate d = QDate::fromString(f.campoValor, QStringLiteral("dd/MM/yyyy"));
        // A date that cannot be read drops the condition instead of emptying the result: the
        // search goes on without the free field.
        if (!d.isValid())
            return QString();
        cmp = col + QStringLiteral(" = :campo");
        par(d);
    }
    else if (f.campoTipo == QLatin1String("boolean"))
    {
        cmp = col + QStringLiteral(" = :campo");
        // A yes/no field arrives as "S" for true; other text is taken as false.
        par(f.campoValor == QLatin1String("S"));
    }
    else
    {
        // The remaining types are compared as whole text, without wildcards: a bigint column
        // holding 12 matches "12" but not "012".
        cmp = QStringLiteral("CAST(%1 AS text) = :campo").arg(col);
        par(f.campoValor);
    }
    // A subquery and not a join, so a product with three matching batches is still listed once.
    return QStringLiteral(" AND p.id IN (SELECT t.id_produto FROM %1 t WHERE %2)").arg(tabelas[t], cmp);
}
} // namespace

// Adds a condition and its parameter together for each filter that is filled in. The base query
// ends in "WHERE 0 = 0", so a condition can begin with AND whether or not another came before it.
// The caller must pass the same params on to exec along with the returned text.
QString TdmProduto::TextoBusca(const TFiltroProduto &f, TDBParams &params)
{
    QString sql = QLatin1String(kSelectProduto);
    const auto par = [&](const char *nome, const QVariant &v) { params.append({QLatin1String(nome), v}); };
    if (!f.codigo.isEmpty())
    {
        sql += QStringLiteral(" AND p.pro_codigo = :codigo");
        par("codigo", f.codigo);
    }
    if (!f.descricao.isEmpty())
    {
        // Both sides lose their accents and ILIKE ignores case, so "cafe" finds "CAFÉ". A % or _
        // typed by the user does act as a wildcard in this condition, unlike in the ordering
        // below.
        sql += QStringLiteral(" AND to_ascii(p.pro_descricao, 'latin1') ILIKE to_ascii(:descricao, 'latin1')");
        par("descricao", QLatin1Char('%') + f.descricao + QLatin1Char('%'));
    }
    sql += condicaoPar(f.produto, f.servico, "p.pro_servico = false", "p.pro_servico = true");
    if (!f.ncm.isEmpty())
    {
        sql += QStringLiteral(" AND p.id_ncm = :ncm");
        // id_ncm is numeric, so the typed NCM is compared as a number and its leading zeros do not
        // matter: "01012100" looks for 1012100. Text that is no number becomes 0.
        par("ncm", f.ncm.toLongLong());
    }
    if (!f.cean.isEmpty())
    {
        sql += QStringLiteral(" AND p.pro_cean LIKE :cean");
        par("cean", QLatin1Char('%') + f.cean + QLatin1Char('%'));
    }
    if (!f.fabricante.isEmpty())
    {
        sql += QStringLiteral(" AND p.pro_codigo_fabricante LIKE :fabricante");
        par("fabricante", QLatin1Char('%') + f.fabricante + QLatin1Char('%'));
    }
    sql += condicaoPar(f.ativo, f.inativo, "p.pro_ativo = true", "p.pro_ativo = false");
    if (f.idMarca > 0)
    {
        sql += QStringLiteral(" AND p.id_marca = :id_marca");
        par("id_marca", f.idMarca);
    }
    if (!f.marca.isEmpty())
    {
        sql += QStringLiteral(" AND m.mar_descricao ILIKE :marca");
        par("marca", QLatin1Char('%') + f.marca + QLatin1Char('%'));
    }
    // A chosen group id makes the typed group text irrelevant. For the brand above, id and text
    // are independent conditions, and with both filled in a product must meet both.
    if (f.idGrupo > 0)
    {
        sql += QStringLiteral(" AND p.id_grupo_produto = :id_grupo");
        par("id_grupo", f.idGrupo);
    }
    else if (!f.grupo.isEmpty())
    {
        sql += QStringLiteral(" AND g.gru_pro_descricao ILIKE :grupo");
        par("grupo", QLatin1Char('%') + f.grupo + QLatin1Char('%'));
    }
    sql += condicaoCampoLivre(f, params);
    // The typed description's prefix is matched as plain text: its % and _ are no wildcards here.
    sql += QStringLiteral(" ORDER BY (left(upper(p.pro_descricao), length(:prefixo)) = upper(:prefixo)) DESC, "
                          "p.pro_descricao, p.id");
    // Products whose description begins with the typed text come first: for "ARROZ", "ARROZ
    // BRANCO" precedes "FARINHA DE ARROZ". With no description typed the prefix has length 0 and
    // matches them alike, leaving plain alphabetical order. The parameter is therefore bound even
    // when it is empty.
    par("prefixo", f.descricao);
    return sql;
}

// The text has to be built before the call to exec, because building it is what fills params.
TDBResult TdmProduto::BuscaProdutos(const TFiltroProduto &f)
{
    TDBParams params;
    const QString sql = TextoBusca(f, params);
    return conn().exec(sql, params);
}

// Returns one product with the same columns as BuscaProdutos, so a listed row can be replaced by
// it. The inner joins hold here too: without its produto_dado row or its list 1 price the result
// is empty.
TDBResult TdmProduto::LinhaDaBusca(int idProduto)
{
    return conn().exec(QLatin1String(kSelectProduto) + QStringLiteral(" AND p.id = :id"), {P("id", idProduto)});
}

// Offers the searchable columns for the free field, with the database comment on a column serving
// as its label; a column without a comment is not offered. The type is cut to seven characters, so
// "character varying(60)" gives "charact" and "numeric(15,4)" gives "numeric". condicaoCampoLivre
// compares with these shortened names, and changing the length here would break its branches.
QVector<TdmProduto::TCampoLivre> TdmProduto::CamposLivres()
{
    // Every commented column of lista_produto and of the tables named "produto" and more, but the movements.
    const TDBResult r = conn().exec(QStringLiteral(
        "SELECT t.relname, a.attname, substr(format_type(a.atttypid, a.atttypmod), 1, 7) AS tipo, "
        "col_description(a.attrelid, a.attnum) AS comentario FROM pg_attribute a JOIN pg_stat_user_tables t ON "
        "t.relid = a.attrelid WHERE t.schemaname = current_schema() AND a.attnum > 0 AND NOT a.attisdropped AND "
        "(t.relname = 'lista_produto' OR (t.relname LIKE 'produto_%' AND t.relname <> 'produto_movimento')) AND "
        "COALESCE(col_description(a.attrelid, a.attnum), '') <> '' AND a.attname NOT IN ('bd', 'id', "
        "'pro_codigo', 'pro_descricao', 'pro_cean', 'id_ncm', 'id_marca', 'pro_servico', 'pro_lot_ativo', "
        "'id_produto') ORDER BY 4, 1, 2"));
    QVector<TCampoLivre> campos;
    for (int i = 0; i < r.rows.size(); ++i)
        campos.append({r.text(i, QStringLiteral("comentario")), r.text(i, QStringLiteral("relname")),
                       r.text(i, QStringLiteral("attname")), r.text(i, QStringLiteral("tipo"))});
    return campos;
}

double TdmProduto::EstoqueFisico(int idProduto)
{
    return conn()
        .exec(QStringLiteral("SELECT fn_produto_estoque_fisico(:id) AS estoque"), {P("id", idProduto)})
        .value(0, QStringLiteral("estoque"))
        .toDouble();
}

// The sum over a company's places is a subquery, so an active company without a place, or without
// stock, is still listed, with 0.
TDBResult TdmProduto::EstoquePorEmpresa(int idProduto)
{
    return conn().exec(QStringLiteral("SELECT e.emp_fantasia, COALESCE((SELECT "
                                      "sum(fn_produto_estoque_fisico_por_local(:id, l.id)) FROM local_produto l "
                                      "WHERE l.id_empresa = e.id), 0) AS estoque FROM empresa e WHERE e.emp_ativa "
                                      "ORDER BY e.id"),
                       {P("id", idProduto)});
}

// Finds the row whose column begins with the typed text, ignoring case; among several the lowest
// id wins, not the first in the alphabet. Blank text returns 0 before asking, since an empty
// prefix would match the whole table. 0 also means that nothing was found.
int TdmProduto::IdPorPrefixo(const QString &tabela, const QString &coluna, const QString &prefixo)
{
    const QString valor = prefixo.trimmed().toUpper();
    if (valor.isEmpty())
        return 0;
    // The prefix is matched as plain text: its % and _ are no wildcards here.
    const TDBResult r =
        conn().exec(QStringLiteral("SELECT id FROM %1 WHERE upper(%2) LIKE replace(replace(:v, '%', '\\%'), '_', "
                                   "'\\_') || '%' ORDER BY id LIMIT 1")
                        .arg(QuoteIdentifier(tabela), QuoteIdentifier(coluna)),
                    {P("v", valor)});
    return r.isEmpty() ? 0 : r.integer(0, QStringLiteral("id"));
}

// expressao goes into the SELECT as it stands, which allows several columns to be joined into one
// description; callers must pass constants. An id without a row gives empty text.
QString TdmProduto::DescricaoDoCodigo(const QString &tabela, const QString &expressao, qlonglong id)
{
    // Table and expression are the register's constants; only the id comes from the user.
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT %1 AS descricao FROM %2 WHERE id = :id").arg(expressao, tabela), {P("id", id)});
    return r.isEmpty() ? QString() : r.value(0, QStringLiteral("descricao")).toString();
}

// ---- read ------------------------------------------------------------------------------------------------------

std::optional<TProduto> TdmProduto::CarregaProduto(int id)
{
    // Reads the product with its data, list 1 prices and costs in a single row. A missing
    // produto_dado or list 1 row gives no product at all, while a missing cost row is tolerated by
    // the left join. Should there be several data or cost rows, the ordering picks the ones with
    // the lowest id, and their ids are kept so that the save updates those same rows.
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT p.*, pd.id AS id_dado, pd.pro_dad_localizacao, pd.pro_dad_estoque_minimo, "
                       "pd.pro_dad_venda_sem_estoque, lp.lis_pro_preco, lp.lis_pro_preco_prazo, "
                       "lp.lis_pro_preco_minimo, lp.lis_pro_margem, lp.lis_pro_reajuste_automatico, pc.id AS id_custo, "
                       "pc.pro_cus_ipi, pc.pro_cus_icms, pc.pro_cus_icms_st, pc.pro_cus_frete, pc.pro_cus_despesa, "
                       "pc.pro_cus_simples, pc.pro_cus_pis, pc.pro_cus_cofins, pc.pro_cus_saida, pc.pro_cus_comissao, "
                       "g.gru_pro_descricao, "
                       // The last supplier cost: the newest entry item (the two entry operations) counted in its
                       // document's total whose stock movement stands.
                       "COALESCE((SELECT COALESCE(dp.doc_pro_custo_unitario, 0) FROM documento_produto dp JOIN "
                       "documento d ON d.id = dp.id_documento WHERE dp.id_produto = p.id AND d.id_operacao IN "
                       "(:entrada_nfe, :entrada_manual) AND dp.doc_pro_compoe_total AND EXISTS (SELECT 1 FROM "
                       "produto_movimento m WHERE "
                       "m.id_documento_produto = dp.id AND NOT COALESCE(m.pro_mov_cancelado, false)) ORDER BY dp.id "
                       "DESC LIMIT 1), 0) AS custo_fornecedor FROM produto p "
                       "JOIN produto_dado pd ON pd.id_produto = p.id JOIN lista_produto lp ON lp.id_produto = p.id AND "
                       "lp.id_lista = 1 LEFT JOIN produto_custo pc ON pc.id_produto = p.id LEFT JOIN grupo_produto g "
                       "ON g.id = p.id_grupo_produto WHERE p.id = :id ORDER BY pd.id, pc.id LIMIT 1"),
        {P("id", id), P("entrada_nfe", kOperacaoEntradaNfe), P("entrada_manual", kOperacaoEntradaManual)});
    if (r.isEmpty())
        return std::nullopt;
    const auto v = [&r](const char *c) { return r.value(0, QLatin1String(c)); };
    const auto texto = [&v](const char *c) { return v(c).isNull() ? QString() : v(c).toString(); };
    TProduto p;
    p.id = id;
    p.codigo = texto("pro_codigo");
    p.descricao = texto("pro_descricao");
    p.cean = texto("pro_cean");
    p.codigoFabricante = texto("pro_codigo_fabricante");
    p.compatibilidade = texto("pro_compatibilidade");
    p.genero = texto("id_genero_produto");
    p.tipoProduto = texto("id_tipo_produto");
    p.marca = texto("id_marca");
    p.ncm = texto("id_ncm");
    // NULL becomes 0 here, the value that stands for "none" in TProduto.
    p.idUnidade = v("id_unidade_medida").toInt();
    p.idTipoTributo = v("id_tipo_tributo").toInt();
    p.idGrupo = v("id_grupo_produto").toInt();
    p.grupoDescricao = texto("gru_pro_descricao");
    p.idCest = v("id_cest").toInt();
    p.exTipi = v("pro_ex_tipi").toInt();
    p.servico = v("pro_servico").toBool();
    p.ativo = v("pro_ativo").toBool();
    p.dependente = v("pro_dependente").toBool();
    p.custoMedio = r.currency(0, QStringLiteral("pro_custo_medio"));
    p.custoFinal = r.currency(0, QStringLiteral("pro_custo_final"));
    // These two ids later tell gravaExtensao whether to update or insert. A product without a cost
    // row has idCusto 0, so its next save creates one.
    p.idDado = v("id_dado").toInt();
    p.idCusto = v("id_custo").toInt();
    // The values stay QVariant, so a NULL remains distinguishable from 0 or an empty text on the
    // way back to the table.
    for (const char *c : {"pro_dad_localizacao", "pro_dad_estoque_minimo", "pro_dad_venda_sem_estoque"})
        p.dado.insert(QLatin1String(c), v(c));
    // Costs are turned into numbers, unlike the data above, so a NULL cost is read as 0 and will
    // be stored as 0 by the next save.
    for (const char *c : {"pro_cus_ipi", "pro_cus_icms", "pro_cus_icms_st", "pro_cus_frete", "pro_cus_despesa",
                          "pro_cus_simples", "pro_cus_pis", "pro_cus_cofins", "pro_cus_saida", "pro_cus_comissao"})
        p.custo.insert(QLatin1String(c), v(c).toDouble());
    p.custoFornecedor = r.currency(0, QStringLiteral("custo_fornecedor"));
    p.preco = r.currency(0, QStringLiteral("lis_pro_preco"));
    p.precoPrazo = r.currency(0, QStringLiteral("lis_pro_preco_prazo"));
    p.precoMinimo = r.currency(0, QStringLiteral("lis_pro_preco_minimo"));
    p.margem = v("lis_pro_margem").toDouble();
    p.reajusteAutomatico = v("lis_pro_reajuste_automatico").toBool();
    // The price as loaded. GravaProduto compares it with the price at saving time to learn whether
    // the minimum price has to follow.
    p.precoAoEditar = p.preco;
    return p;
}

// Copies a product under a newly proposed code, with " DUPLICADO" after its description and an
// empty barcode. Its product data is copied as well, but its prices are not. Returns the new id,
// or 0 when the source lacks its data row or list 1 price; database errors are thrown to the
// caller.
int TdmProduto::DuplicaProduto(int idOrigem)
{
    // The proposal is asked for on the main connection before the transaction on the second one
    // begins. 0 means that none could be made, and a copy without a code is not attempted.
    const qlonglong codigo = ProximoCodigoDisponivel(1);
    if (codigo == 0)
        throw EDatabaseError(QStringLiteral("Não foi possível propor o código do novo produto."));
    TDBConnection &aux = auxLivre();
    TDBTransaction t(aux);
    const TDBParams origem{{QStringLiteral("origem"), idOrigem}};
    // Checked first and in the same transaction, because an INSERT ... SELECT from a missing
    // source would insert nothing without raising an error.
    if (aux.exec(QStringLiteral("SELECT 1 FROM produto p JOIN produto_dado pd ON pd.id_produto = p.id JOIN "
                                "lista_produto lp ON lp.id_produto = p.id AND lp.id_lista = 1 WHERE p.id = :origem"),
                 origem)
            .isEmpty())
        return 0;
    const int id = NovoId(aux, QStringLiteral("produto"));
    const int idDado = NovoId(aux, QStringLiteral("produto_dado"));
    // The creation trigger gives the copy its default batch, zero recounts and zero prices in the principal lists.
    aux.exec(
        QStringLiteral("INSERT INTO produto (id, pro_codigo, pro_descricao, pro_cean, pro_codigo_fabricante, "
                       "id_genero_produto, id_tipo_produto, id_unidade_medida, id_ncm, pro_custo_medio, "
                       "pro_servico, pro_compatibilidade, id_grupo_produto, id_marca, pro_ex_tipi, "
                       "pro_custo_final, pro_ativo, id_cest, pro_dependente, id_tipo_tributo) SELECT :id, :codigo, "
                       "pro_descricao || ' DUPLICADO', '', pro_codigo_fabricante, id_genero_produto, "
                       "id_tipo_produto, id_unidade_medida, id_ncm, round(pro_custo_medio, 4), pro_servico, "
                       "pro_compatibilidade, id_grupo_produto, id_marca, pro_ex_tipi, round(pro_custo_final, 4), "
                       "pro_ativo, id_cest, pro_dependente, id_tipo_tributo FROM produto WHERE id = :origem"),
        {{QStringLiteral("id"), id}, {QStringLiteral("codigo"), QString::number(codigo)}, origem.first()});
    // Every other column of the source's produto_dado row, named from the catalogue.
    const TDBResult colunas = aux.exec(
        QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() AND "
                       "table_name = 'produto_dado' AND column_name NOT IN ('id', 'id_produto') ORDER BY "
                       "ordinal_position"));
    // The column names are read from the database, so a column added to produto_dado later is
    // copied without a change here. The names are quoted because they are joined into the SQL
    // text.
    QStringList nomes;
    for (int i = 0; i < colunas.rows.size(); ++i)
        nomes << QuoteIdentifier(colunas.text(i, QStringLiteral("column_name")));
    const QString lista = nomes.join(QStringLiteral(", "));
    // The same list fills both the columns and the SELECT, which keeps them in matching order. The
    // comma is added only when the list has names, and with several source rows the one with the
    // lowest id is copied.
    aux.exec(QStringLiteral("INSERT INTO produto_dado (id, id_produto%1) SELECT :id_dado, :id%1 FROM produto_dado "
                            "WHERE id_produto = :origem ORDER BY id LIMIT 1")
                 .arg(lista.isEmpty() ? QString() : QStringLiteral(", ") + lista),
             {{QStringLiteral("id_dado"), idDado}, {QStringLiteral("id"), id}, origem.first()});
    t.commit();
    return id;
}

// ---- save ------------------------------------------------------------------------------------------------------

namespace
{
// A typed code of a look-up table: blank, not a number, or naming no row.
enum TCodigo
{
    cBranco,
    cInvalido,
    cInexistente,
    cValido
};

bool Existe(TDBConnection &c, const QString &sql, const TDBParams &params)
{
    return !c.exec(sql, params).isEmpty();
}

// Another product: any product for a new record, any other id for a stored one.
bool OutroCom(TDBConnection &c, const TProduto &p, const QString &coluna, const QString &valor)
{
    // A new product still has id 0 here, so "id <> 0" leaves the stored products in the search.
    // coluna enters the SQL unquoted and must be a constant.
    return Existe(c, QStringLiteral("SELECT 1 FROM produto WHERE %1 = :valor AND id <> :id LIMIT 1").arg(coluna),
                  {{QStringLiteral("valor"), valor}, {QStringLiteral("id"), p.id}});
}

// Sorts a typed code into four cases so that the caller can word its refusal: "" is cBranco, "12a"
// is cInvalido, a number without a row is cInexistente, and the rest is cValido. The table is
// asked only once the text has proved to be a number.
TCodigo CodigoDe(TDBConnection &c, const QString &texto, const QString &tabela)
{
    if (texto.trimmed().isEmpty())
        return cBranco;
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return cInvalido;
    return Existe(c, QStringLiteral("SELECT 1 FROM %1 WHERE id = :id").arg(QuoteIdentifier(tabela)),
                  {{QStringLiteral("id"), v}})
               ? cValido
               : cInexistente;
}

// Marks a refusal whose field should be emptied. The checks use it for a code that is a number but
// names no row, and leave text that is no number in place for the user to correct.
TRecusaProduto LimpandoCampo(TRecusaProduto r)
{
    r.limpaCampo = true;
    return r;
}

// 1. Required group: the only one is taken, among several one must be chosen.
TRecusaProduto VerificaGrupo(TDBConnection &c, TProduto &p)
{
    // With the parameter off, a product without a group passes and p is left as it is.
    if (!ParametroBool(PAR_CADASTROS_PRODUTOS_GRUPO_OBRIGATORIO, 0))
        return {};
    // Two rows are enough to tell "none", "one" and "several" apart without reading the whole
    // table.
    const TDBResult g = c.exec(QStringLiteral("SELECT id, gru_pro_descricao FROM grupo_produto WHERE id > 0 "
                                              "ORDER BY id LIMIT 2"));
    if (g.isEmpty())
        return recusa(QStringLiteral("Selecionado o parâmetro grupo de produtos obrigatório, favor cadastrar um "
                                     "grupod e produto ou desmarcar esse parâmetro!"));
    // A sole group is written into p even over one already chosen. With several groups, either an
    // id or a typed description is enough to pass.
    if (g.rows.size() == 1)
    {
        p.idGrupo = g.integer(0, QStringLiteral("id"));
        p.grupoDescricao = g.text(0, QStringLiteral("gru_pro_descricao"));
    }
    else if (p.idGrupo == 0 && p.grupoDescricao.trimmed().isEmpty())
        return recusa(QStringLiteral("Grupo de produtos não informado, favor informá-lo"),
                      QStringLiteral("id_grupo_produto"));
    return {};
}

// 2. to 4. Uniqueness of code, description and barcode; the description as it will be written, so that "CAFÉ"
// meets a stored "CAFE".
TRecusaProduto VerificaUnicos(TDBConnection &c, TProduto &p)
{
    // The result is written back to p because gravaLinhas strips accents but does not change the
    // case: the text compared here must be the text stored later.
    p.descricao = fRemoveAcento(p.descricao.trimmed()).toUpper();
    if (OutroCom(c, p, QStringLiteral("pro_codigo"), p.codigo))
        return recusa(QStringLiteral("Já existe um Produto cadastrado com este código!"), QStringLiteral("pro_codigo"));
    if (!ParametroBool(PAR_CADASTROS_PRODUTOS_MESMA_DESCRICAO, 0) &&
        OutroCom(c, p, QStringLiteral("pro_descricao"), p.descricao))
        return recusa(QStringLiteral("Já existe um Produto cadastrado com esta Descrição!"),
                      QStringLiteral("pro_descricao"));
    // The barcode goes to the NF-e: one of more than eight characters must be a GTIN; a shorter one that is not
    // is the shop's own code, and the product then goes as "SEM GTIN".
    p.cean = p.cean.trimmed();
    if (!p.cean.isEmpty() && !CodigoBarrasValido(p.cean))
    {
        if (p.cean.size() > 8)
            return recusa(QStringLiteral("Código de Barras inválido!"), QStringLiteral("pro_cean"));
        // Puts the mark into the product data, so gravaExtensao stores it with the other
        // produto_dado columns. "12345" gets it, while "123456789" has already been refused above.
        p.dado[QStringLiteral("pro_dad_codigo_barras_sem_gtin")] = true;
    }
    // std::as_const keeps the loop from detaching the shared list. The refusal names no field,
    // since the date stands in a row of the batch table and not in an edit of its own.
    for (const QVariantMap &l : std::as_const(p.lotes))
        if (!ValidadeLoteValida(l.value(QStringLiteral("pro_lot_validade")).toString()))
            return recusa(QStringLiteral("Validade do lote inválida! Informe a data no formato dd/mm/aaaa."));
    // This parameter is read for the current company, unlike the one for equal descriptions, which
    // is read with 0. Blank barcodes may repeat, since many products have none.
    if (!ParametroBool(PAR_CADASTROS_PRODUTOS_CODIGO_DE_BARRAS_IGUAIS_EMP, DM->getEmpresa()) &&
        !p.cean.trimmed().isEmpty() && OutroCom(c, p, QStringLiteral("pro_cean"), p.cean))
        return recusa(QStringLiteral("Código de Barras já cadastrado!"), QStringLiteral("pro_cean"),
                      QStringLiteral("Código de Barras Repetido!"));
    return {};
}

// 5. to 7. Genre, code and item type, all three required.
TRecusaProduto VerificaGeneroCodigoTipo(TDBConnection &c, TProduto &p)
{
    const QString genero = QStringLiteral("id_genero_produto");
    switch (CodigoDe(c, p.genero, QStringLiteral("genero_produto")))
    {
    case cBranco: return recusa(QStringLiteral("É obrigatório informar o Gênero do Produto!"), genero);
    case cInvalido:
        return recusa(QStringLiteral("Valor inválido para o campo Gênero!"), genero,
                      QStringLiteral("Código do Gênero do Produto é inválido!"));
    case cInexistente:
        return LimpandoCampo(
            recusa(QStringLiteral("Nenhum registro de Gênero de Produto com o código informado foi encontrado!"),
                   genero, QStringLiteral("Código do Gênero do Produto é inválido!")));
    case cValido: break;
    }
    if (p.codigo.trimmed().isEmpty())
        return recusa(QStringLiteral("É obrigatório informar o Código do Produto!"), QStringLiteral("pro_codigo"));
    const QString tipo = QStringLiteral("id_tipo_produto");
    switch (CodigoDe(c, p.tipoProduto, QStringLiteral("tipo_produto")))
    {
    case cBranco:
    {
        // A blank type also asks the screen to open the look-up, which the other refusals of this
        // function do not do.
        TRecusaProduto r = recusa(QStringLiteral("É obrigatório informar o Tipo do Produto!"), tipo);
        r.abrePesquisa = true;
        return r;
    }
    case cInvalido:
        return recusa(QStringLiteral("Valor inválido para o campo Tipo do Produto"), tipo,
                      QStringLiteral("Código do Tipo do Produto é inválido!"));
    case cInexistente:
        return LimpandoCampo(
            recusa(QStringLiteral("Nenhum registro de Tipo de Produto com o código informado foi encontrado!"), tipo,
                   QStringLiteral("Código do Tipo do Produto é inválido!")));
    case cValido: break;
    }
    return {};
}

// 8. and 9. Brand and NCM, when typed.
TRecusaProduto VerificaMarcaNcm(TDBConnection &c, TProduto &p)
{
    // The two optional codes go through the same checks with their own texts. texto refers into p,
    // so the table must not outlive this call.
    const struct
    {
        const QString &texto;
        const char *tabela, *coluna, *invalido, *tituloInvalido, *inexistente, *tituloInexistente;
    } opcionais[] = {
        {p.marca, "marca", "id_marca", "Valor inválido para o campo Marca!", "Código da Marca do Produto é inválido!",
         "Nenhum registro de Marca de Produto com o código informado foi encontrado!",
         "Código da Marca do Produto é inválido!"},
        {p.ncm, "ncm", "id_ncm", "Valor inválido para o campo NCM!", "Código do NCM é inválido!",
         "Nenhum registro de NCM com o código informado foi encontrado!", "Código da NCM é inválido!"},
    };
    for (const auto &o : opcionais)
    {
        // A blank code passes through both tests below, which is what makes brand and NCM
        // optional.
        const TCodigo codigo = CodigoDe(c, o.texto, QString::fromLatin1(o.tabela));
        if (codigo == cInvalido)
            return recusa(QString::fromUtf8(o.invalido), QString::fromLatin1(o.coluna),
                          QString::fromUtf8(o.tituloInvalido));
        if (codigo == cInexistente)
            return LimpandoCampo(recusa(QString::fromUtf8(o.inexistente), QString::fromLatin1(o.coluna),
                                        QString::fromUtf8(o.tituloInexistente)));
    }
    return {};
}

// 10. and 11. Unit (a service without one takes the service unit) and the tax type typed by hand.
TRecusaProduto VerificaUnidadeTributo(TDBConnection &, TProduto &p)
{
    if (p.idUnidade <= 0)
    {
        if (!p.servico)
            return recusa(QStringLiteral("É obrigatório informar a Unidade de Medida do Produto!"),
                          QStringLiteral("id_unidade_medida"));
        // Written into p, so the screen also shows the unit that the service received.
        p.idUnidade = UNIDADE_SERVICO;
    }
    // With the parameter on, the type may stay blank here because GravaProduto has
    // Atualiza_Tributo derive it from the NCM once the product is stored.
    if (!ParametroBool(PAR_CADASTROS_PRODUTOS_ATUALIZA_TIPO_TRIBUTO, 0) && p.idTipoTributo <= 0)
        return recusa(QStringLiteral("É obrigatório informar o Tipo de Tributo do Produto!"),
                      QStringLiteral("id_tipo_tributo"));
    return {};
}

// 12. to 15. Description and the quantities of the product data.
TRecusaProduto VerificaDescricaoQuantidades(TDBConnection &, TProduto &p)
{
    if (p.descricao.trimmed().isEmpty())
        return recusa(QStringLiteral("É obrigatório informar a Descrição do Produto!"),
                      QStringLiteral("pro_descricao"));
    // A blank box quantity counts as 1, the value that GravaProduto fills in for it; 0 is
    // accepted, a negative one is not.
    if (numero(p.dado.value(QStringLiteral("pro_dad_quantidade_caixa")), 1) < 0)
        return recusa(QStringLiteral("É proibido definir uma quantidade negativa para a caixa do produto!"),
                      QStringLiteral("pro_dad_quantidade_caixa"));
    if (numero(p.dado.value(QStringLiteral("pro_dad_estoque_minimo"))) < 0)
        return recusa(QStringLiteral("É proibido definir o estoque mínimo com uma quantidade negativa!"),
                      QStringLiteral("pro_dad_estoque_minimo"));
    // A periodicity of 30 days with a blank or zero number of uses is refused. When both are blank
    // they read as 0, the first test fails and the product passes.
    if (numero(p.dado.value(QStringLiteral("pro_dad_periodicidade_dias"))) >= 1 &&
        numero(p.dado.value(QStringLiteral("pro_dad_numero_usos"))) <= 0)
        return recusa(QStringLiteral("Para Produtos com periodicidade é necessário definir a quantidade de usos do "
                                     "produto!"),
                      QStringLiteral("pro_dad_numero_usos"));
    return {};
}
} // namespace

// Runs the checks in their order and returns the first refusal, so the user is told one problem at
// a time. The steps also complete p: they set a sole group, rewrite the description, trim the
// barcode and fill in the service unit. These changes remain in p even when a later step refuses
// it.
TRecusaProduto TdmProduto::VerificaProduto(TProduto &p)
{
    using TPasso = TRecusaProduto (*)(TDBConnection &, TProduto &);
    for (const TPasso passo : {VerificaGrupo, VerificaUnicos, VerificaGeneroCodigoTipo, VerificaMarcaNcm,
                               VerificaUnidadeTributo, VerificaDescricaoQuantidades})
    {
        TRecusaProduto r = passo(conn(), p);
        if (r.recusado())
            return r;
    }
    return {};
}

// Writes one row of a table that hangs on the product, with the columns given by the map's keys.
// An id above 0 updates that row; otherwise a row is inserted and its new id is returned through
// the reference. Columns missing from the map are not mentioned in the statement. The caller holds
// the transaction.
void TdmProduto::gravaExtensao(const QString &tabela, const QString &sequencia, int &id, int idProduto,
                               const QVariantMap &colunas)
{
    TDBParams params{{QStringLiteral("id_produto"), idProduto}};
    QStringList nomes, valores, pares;
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
    {
        // Both keys are supplied by the arguments. A row map may carry its own id, as the batches
        // do, and repeating the column would make the statement invalid.
        if (it.key() == QLatin1String("id") || it.key() == QLatin1String("id_produto"))
            continue;
        // Parameters are numbered by position and not named after the column. The list starts with
        // id_produto in it, so the first column becomes :c1, as in "pro_dad_localizacao = :c1".
        const QString parametro = QStringLiteral("c%1").arg(params.size());
        nomes << QuoteIdentifier(it.key());
        valores << QLatin1Char(':') + parametro;
        pares << QuoteIdentifier(it.key()) + QStringLiteral(" = :") + parametro;
        params.append({parametro, vazio(it.value()) ? QVariant() : it.value()});
    }
    if (id > 0)
    {
        params.append({QStringLiteral("id"), id});
        // With no columns there is nothing to set, and an UPDATE with an empty SET would be a
        // syntax error.
        if (!pares.isEmpty())
            conn().exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = :id").arg(tabela, pares.join(QStringLiteral(", "))),
                        params);
        return;
    }
    // Assigned before the insert so that the caller's object holds the id for its next save. If
    // the transaction fails, GravaProduto puts the old value back.
    id = NovoId(conn(), tabela, QStringLiteral("id"), sequencia);
    params.append({QStringLiteral("id"), id});
    nomes.prepend(QStringLiteral("id, id_produto"));
    valores.prepend(QStringLiteral(":id, :id_produto"));
    conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                params);
}

// Writes the product and its dependent rows inside the transaction that GravaProduto opened, with
// p.id already set. The produto row goes first because the others refer to it; costs, data,
// nutrition, batches, suppliers and prices follow, and the CEST is settled last. New ids are
// stored in p on the way.
void TdmProduto::gravaLinhas(TProduto &p, bool novo)
{
    // One parameter list serves both statements, so a column added to one needs its value here and
    // its place in the other. Genre and type are written as numbers even when they are 0, since 0
    // is a code in use there and VerificaGeneroCodigoTipo has already refused blanks.
    const TDBParams params{
        {QStringLiteral("id"), p.id},
        {QStringLiteral("codigo"), p.codigo.trimmed()},
        {QStringLiteral("descricao"), fRemoveAcento(p.descricao.trimmed())},
        {QStringLiteral("cean"), nuloSeVazio(p.cean)},
        {QStringLiteral("ncm"), p.ncm.trimmed().isEmpty() ? QVariant() : QVariant(p.ncm.toInt())},
        {QStringLiteral("ex_tipi"), nuloSeZero(p.exTipi)},
        {QStringLiteral("unidade"), p.idUnidade},
        {QStringLiteral("marca"), p.marca.trimmed().isEmpty() ? QVariant() : QVariant(p.marca.toInt())},
        {QStringLiteral("servico"), p.servico},
        {QStringLiteral("fabricante"), nuloSeVazio(fRemoveAcento(p.codigoFabricante))},
        {QStringLiteral("compat"), nuloSeVazio(fRemoveAcento(p.compatibilidade))},
        P("medio", p.custoMedio),
        P("final", p.custoFinal),
        {QStringLiteral("cest"), nuloSeZero(p.idCest)},
        {QStringLiteral("grupo"), nuloSeZero(p.idGrupo)},
        {QStringLiteral("ativo"), p.ativo},
        {QStringLiteral("dependente"), p.dependente},
        {QStringLiteral("genero"), p.genero.toInt()},
        {QStringLiteral("tipo"), p.tipoProduto.toInt()},
        {QStringLiteral("tributo"), nuloSeZero(p.idTipoTributo)}};
    if (novo)
        conn().exec(QStringLiteral(
                        "INSERT INTO produto (id, pro_codigo, pro_descricao, pro_cean, id_ncm, pro_ex_tipi, "
                        "id_unidade_medida, id_marca, pro_servico, pro_codigo_fabricante, "
                        "pro_compatibilidade, pro_custo_medio, pro_custo_final, id_cest, id_grupo_produto, "
                        "pro_ativo, id_genero_produto, id_tipo_produto, id_tipo_tributo, pro_dependente) VALUES (:id, "
                        ":codigo, :descricao, :cean, :ncm, :ex_tipi, :unidade, :marca, :servico, "
                        ":fabricante, :compat, :medio, :final, :cest, :grupo, :ativo, :genero, :tipo, "
                        ":tributo, :dependente)"),
                    params);
    else
        conn().exec(QStringLiteral("UPDATE produto SET pro_codigo = :codigo, pro_descricao = :descricao, pro_cean = "
                                   ":cean, id_ncm = :ncm, pro_ex_tipi = :ex_tipi, id_unidade_medida = :unidade, "
                                   "id_marca = :marca, pro_servico = :servico, pro_codigo_fabricante = :fabricante, "
                                   "pro_compatibilidade = :compat, pro_custo_medio = :medio, pro_custo_final = "
                                   ":final, id_cest = :cest, id_grupo_produto = :grupo, pro_ativo = :ativo, "
                                   "id_genero_produto = :genero, id_tipo_produto = :tipo, id_tipo_tributo = :tributo, "
                                   "pro_dependente = :dependente WHERE id = :id"),
                    params);

    gravaExtensao(QStringLiteral("produto_custo"), QStringLiteral("seq_produto_custo_id"), p.idCusto, p.id, p.custo);
    gravaExtensao(QStringLiteral("produto_dado"), QStringLiteral("seq_produto_dado_id"), p.idDado, p.id, p.dado);
    // A product without nutrition data gets no row, but one that already has a row is still passed
    // on when the map is empty.
    if (!p.nutricao.isEmpty() || p.idNutricao > 0)
        gravaExtensao(QStringLiteral("produto_nutricao"), QStringLiteral("seq_produto_nutricao_id"), p.idNutricao, p.id,
                      p.nutricao);
    // The pairs hold pointers into p, so the ids given below reach the caller's own rows and not
    // copies of them.
    for (const auto &[tabela, linhas] : {std::pair{QStringLiteral("produto_lote"), &p.lotes},
                                         std::pair{QStringLiteral("produto_pessoa"), &p.fornecedores}})
        for (QVariantMap &linha : *linhas)
        {
            // gravaExtensao needs an int it can change, while the row keeps its id as a QVariant,
            // so the id is taken out here and put back afterwards. Without that, a second save
            // would insert the row again.
            int id = linha.value(QStringLiteral("id")).toInt();
            gravaExtensao(tabela, QStringLiteral("seq_%1_id").arg(tabela), id, p.id, linha);
            linha[QStringLiteral("id")] = id;
        }

    // Every principal list carries the prices shown, which are those of list 1.
    const TDBParams precos{P("id", p.id),
                           P("preco", p.preco.round(2)),
                           P("prazo", p.precoPrazo.round(2)),
                           P("minimo", p.precoMinimo.round(2)),
                           P("margem", fRound(p.margem, 2)),
                           P("reajuste", p.reajusteAutomatico)};
    // A new product normally has price rows already from the creation trigger, so the update is
    // its usual path too. The insert serves a product that has no price row in any list.
    if (!conn()
             .exec(QStringLiteral("SELECT 1 FROM lista_produto WHERE id_produto = :id LIMIT 1"),
                   {{QStringLiteral("id"), p.id}})
             .isEmpty())
        conn().exec(QStringLiteral("UPDATE lista_produto lp SET lis_pro_preco = :preco, lis_pro_preco_prazo = :prazo, "
                                   "lis_pro_preco_minimo = :minimo, lis_pro_margem = :margem, "
                                   "lis_pro_reajuste_automatico = :reajuste FROM lista l WHERE l.id = lp.id_lista "
                                   "AND l.lis_principal AND lp.id_produto = :id"),
                    precos);
    else
        conn().exec(QStringLiteral("INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco, "
                                   "lis_pro_preco_prazo, lis_pro_preco_minimo, lis_pro_margem, "
                                   "lis_pro_reajuste_automatico) SELECT l.id, :id, :preco, :prazo, :minimo, :margem, "
                                   ":reajuste FROM lista l WHERE l.lis_principal ORDER BY l.id"),
                    precos);

    // CEST of the longest ces_ncm that begins the product's eight-digit NCM.
    conn().exec(QStringLiteral("UPDATE produto p SET id_cest = (SELECT c.id FROM cest c WHERE c.ces_ncm <> '' AND "
                               "c.ces_ncm = left(lpad(p.id_ncm::text, 8, '0'), length(c.ces_ncm)) ORDER BY "
                               "length(c.ces_ncm) DESC, c.id LIMIT 1) WHERE p.id = :id AND p.id_cest IS NULL AND "
                               "p.id_ncm IS NOT NULL"),
                {{QStringLiteral("id"), p.id}});
    // Read back because the statement above may have filled it in. That happens only when the CEST
    // was NULL and an NCM is present, so a CEST chosen by the user is kept. For NCM 22021000, a
    // ces_ncm of "220210" is preferred to "2202".
    const TDBResult cest =
        conn().exec(QStringLiteral("SELECT id_cest FROM produto WHERE id = :id"), {{QStringLiteral("id"), p.id}});
    p.idCest = cest.isEmpty() ? 0 : cest.value(0, QStringLiteral("id_cest")).toInt();
}

// Checks the product, writes it in one transaction and brings p up to date with what was stored. A
// refusal or a database error comes back as a TRecusaProduto instead of being thrown. The tax type
// is derived after the commit, so a failure there does not undo the saved product.
TRecusaProduto TdmProduto::GravaProduto(TProduto &p)
{
    TRecusaProduto r = VerificaProduto(p);
    if (r.recusado())
        return r;
    // Taken after the checks and before the first write. If the save fails, the ids handed out
    // meanwhile are dropped with the rest, so a new product returns to id 0 and can be saved again
    // as new.
    const TProduto antes = p;
    // Must be decided before p.id receives its number further down.
    const bool novo = p.id == 0;
    try
    {
        // gravaExtensao would store a blank as NULL; the periodicity is stored as 0 and the box
        // quantity as 1 instead.
        if (vazio(p.dado.value(QStringLiteral("pro_dad_periodicidade_dias"))))
            p.dado[QStringLiteral("pro_dad_periodicidade_dias")] = 0;
        if (vazio(p.dado.value(QStringLiteral("pro_dad_quantidade_caixa"))))
            p.dado[QStringLiteral("pro_dad_quantidade_caixa")] = 1;
        // The minimum price follows a changed cash price, or fills an empty one.
        if (ParametroBool(PAR_CADASTROS_PRODUTOS_PRECOS_EMP, DM->getEmpresa()) &&
            (p.preco != p.precoAoEditar || p.precoMinimo.isZero()))
            p.precoMinimo = p.preco;

        // Opened inside the try block, so on an exception the transaction ends before the catch
        // below restores p.
        TDBTransaction tx(conn());
        if (novo)
        {
            p.id = NovoId(conn(), QStringLiteral("produto"));
            if (p.codigo.trimmed().isEmpty())
                p.codigo = QString::number(p.id);
        }
        gravaLinhas(p, novo);
        tx.commit();
    }
    catch (const std::exception &e)
    {
        p = antes;
        return recusa(TextoErro(e));
    }
    // The stored price is the new point of comparison. Left at the old value, a second save from
    // the same screen would treat the price as changed again.
    p.precoAoEditar = p.preco;
    if (ParametroBool(PAR_CADASTROS_PRODUTOS_ATUALIZA_TIPO_TRIBUTO, 0))
    {
        Atualiza_Tributo(p.id);
        // The UPDATE chose the type in the database, so p has to fetch it for the screen to show
        // it.
        const TDBResult t = conn().exec(QStringLiteral("SELECT id_tipo_tributo FROM produto WHERE id = :id"),
                                        {{QStringLiteral("id"), p.id}});
        if (!t.isEmpty())
            p.idTipoTributo = t.value(0, QStringLiteral("id_tipo_tributo")).toInt();
    }
    return {};
}

// Sets the tax type from the product's NCM; a product without an NCM keeps the type it has. A
// failure is told to the user and returned as false, and no exception reaches the caller.
bool TdmProduto::Atualiza_Tributo(int idProduto)
{
    try
    {
        // On the product save's connection: from another one the update would wait for the row that a caller's
        // transaction holds; inside one, a failure undoes the update alone.
        TDBTransaction tx(conn(), TDBTransaction::Savepoint);
        // The NCM is padded to eight digits before its beginning is compared: 1012100 becomes
        // "01012100" and meets the prefix "0101". Empty prefixes are left out because they would
        // match every NCM. It is enough that one prefix matches, so their lengths are not ranked.
        conn().exec(
            QStringLiteral("UPDATE produto p SET id_tipo_tributo = CASE WHEN EXISTS (SELECT 1 FROM ncm_tributo t "
                           "WHERE t.ncm_tri_ncm <> '' AND t.ncm_tri_ncm = left(lpad(p.id_ncm::text, 8, '0'), "
                           "length(t.ncm_tri_ncm))) THEN CAST(:st AS integer) ELSE CAST(:tributado AS integer) END "
                           "WHERE p.id = :id AND "
                           "p.id_ncm IS NOT NULL"),
            {{QStringLiteral("st"), TRIBUTO_SUBSTITUICAO},
             {QStringLiteral("tributado"), TRIBUTO_TRIBUTADO},
             {QStringLiteral("id"), idProduto}});
        tx.commit();
        return true;
    }
    catch (const std::exception &e)
    {
        Avisa(QStringLiteral("Ocorreu uma falha ao Atualizar Tipo de Tributo no Produto. ") + TextoErro(e), QString(),
              MsgError);
        return false;
    }
}

// ---- code proposal ---------------------------------------------------------------------------------------------

qlonglong TdmProduto::ProximoCodigoDisponivel(int inicio)
{
    try
    {
        TDBResult r;
        // With the parameter on, the database function proposes a code starting from inicio.
        // Otherwise inicio is not used, and the result is the highest purely numeric code plus
        // one: "7", "15" and "A99" give 16, and a register without numeric codes gives 1. The
        // limit of 18 digits keeps the cast and the added one within bigint.
        if (ParametroBool(PAR_CADASTROS_PRODUTOS_SUGERIR_MENOR_CODIGO_DISPONIVEL_NA_INCLUSAO, 0))
            r = conn().exec(QStringLiteral("SELECT fn_proximo_codigo_produto(:inicio)::bigint AS codigo"),
                            {{QStringLiteral("inicio"), inicio}});
        else
            r = conn().exec(
                QStringLiteral("SELECT COALESCE(max(trim(pro_codigo)::numeric), 0)::bigint + 1 AS codigo FROM produto "
                               "WHERE trim(pro_codigo) ~ '^[0-9]{1,18}$'"));
        return r.isEmpty() ? 0 : r.value(0, QStringLiteral("codigo")).toLongLong();
    }
    catch (const std::exception &e)
    {
        Avisa(QStringLiteral("Ocorreu um erro ao verificar o proximo código disponivel  ! \n") + TextoErro(e),
              QString(), MsgError);
        // 0 means "no proposal", and the user has already been told why. DuplicaProduto tests for
        // it.
        return 0;
    }
}

// ---- delete ----------------------------------------------------------------------------------------------------

bool TdmProduto::ExcluiProduto(int idProduto, QWidget *janela)
{
    // The order of the steps matters: selection, permission, use in other tables, and then the
    // question, so the user is asked to confirm only a deletion that these checks allow.
    if (idProduto <= 0)
    {
        Avisa(QStringLiteral("Selecione o registro que deverá ser excluído!"), QString(), MsgInformation);
        return false;
    }
    if (!PermissaoConcedida(PERM_CADASTROS_PRODUTO_EXCLUIR, 0, true))
        return false;
    // A single row in one of these tables blocks the deletion. They have to be tested beforehand
    // because delete_cascade is called on the product and its dependent rows.
    const struct
    {
        const char *tabela, *mensagem;
    } usos[] = {
        {"balanco_itens", "Existe balanço para este produto, exclusão não permitida."},
        {"documento_produto", "Existe vendas para este produto, exclusão não permitida."},
        {"nfe_det_prod", "Existe notas fiscais para este produto, exclusão não permitida."},
    };
    for (const auto &u : usos)
        if (!conn()
                 .exec(QStringLiteral("SELECT 1 FROM %1 WHERE id_produto = :id LIMIT 1")
                           .arg(QString::fromLatin1(u.tabela)),
                       {{QStringLiteral("id"), idProduto}})
                 .isEmpty())
        {
            Avisa(QString::fromUtf8(u.mensagem), QString(), MsgInformation);
            return false;
        }
    // Asked before the transaction opens, so no lock is held while the box waits for an answer.
    if (!Pergunta(QStringLiteral("Confirma a exclusão deste Registro?\nDeseja realmente excluir este registro?")))
        return false;
    // Over the window until the outcome has been told.
    TAguarde aguarde(janela, QStringLiteral("Aguarde! Excluindo registro..."));
    int apagados = 0;
    try
    {
        // On the second connection, so the deletion commits without touching work pending on the
        // main one. The block also ends the transaction before the outcome is told to the user.
        TDBTransaction tx(auxLivre());
        const TDBResult r = aux().exec(QStringLiteral("SELECT delete_cascade('public', 'produto', :id) AS apagados"),
                                       {{QStringLiteral("id"), QString::number(idProduto)}});
        apagados = r.isEmpty() ? 0 : r.value(0, QStringLiteral("apagados")).toInt();
        // A count of 0 means that nothing was deleted; the transaction then ends without a commit
        // and the user gets the error message.
        if (apagados > 0)
            tx.commit();
    }
    catch (const std::exception &)
    {
        // An exception is treated like a count of 0, so both lead to the same message below.
        apagados = 0;
    }
    if (apagados <= 0)
    {
        Avisa(QStringLiteral("Erro ao excluir produto."), QString(), MsgError);
        return false;
    }
    Avisa(QStringLiteral("Produto excluido com sucesso."), QString(), MsgInformation);
    return true;
}

// ---- merge -----------------------------------------------------------------------------------------------------

namespace
{
// The query must name its columns id and descricao, since the rows are read by those names.
QVector<TItemLista> itensLista(TDBConnection &c, const QString &sql)
{
    const TDBResult r = c.exec(sql);
    QVector<TItemLista> itens;
    for (int i = 0; i < r.rows.size(); ++i)
        itens.append({r.value(i, QStringLiteral("id")).toInt(), r.value(i, QStringLiteral("descricao")).toString()});
    return itens;
}
} // namespace

QVector<TItemLista> TdmProduto::UnidadesMedida(TDBConnection &c)
{
    return itensLista(
        c, QStringLiteral("SELECT id, uni_descricao AS descricao FROM unidade_medida ORDER BY uni_descricao"));
}

// Compares without accents and case on both sides, so "Café" counts as registered when "CAFE" is
// stored. grupo chooses between the product groups and the brands.
bool TdmProduto::DescricaoCadastrada(TDBConnection &c, bool grupo, const QString &texto)
{
    const QString sql = grupo ? QStringLiteral("SELECT 1 FROM grupo_produto WHERE upper(to_ascii(gru_pro_descricao, "
                                               "'latin1')) = upper(to_ascii(:texto, 'latin1')) LIMIT 1")
                              : QStringLiteral("SELECT 1 FROM marca WHERE upper(to_ascii(mar_descricao, 'latin1')) = "
                                               "upper(to_ascii(:texto, 'latin1')) LIMIT 1");
    return !c.exec(sql, {P("texto", texto.trimmed())}).rows.isEmpty();
}

QVector<TItemLista> TdmProduto::TiposTributo(TDBConnection &c)
{
    return itensLista(c,
                      QStringLiteral("SELECT id, pro_tip_tributo AS descricao FROM produto_tipo_tributo ORDER BY id"));
}

QVector<TdmProduto::TTabelaProduto> TdmProduto::TabelasProduto()
{
    return TabelasProduto(aux());
}

// Lists the columns whose foreign key points to produto, read from the database, so a table added
// later is taken into the merge without a change here. A table with two such columns appears once
// for each. The connection is a parameter so that ExportaMovimento can ask within its own
// transaction.
QVector<TdmProduto::TTabelaProduto> TdmProduto::TabelasProduto(TDBConnection &c)
{
    // pg_catalog shows every role the constraints of tables it does not own, which the information schema hides.
    const TDBResult r = c.exec(QStringLiteral(
        "SELECT c.relname::text AS tabela, a.attname::text AS coluna FROM pg_constraint k JOIN pg_class c ON c.oid = "
        "k.conrelid JOIN pg_namespace s ON s.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = "
        "k.conrelid AND a.attnum = ANY (k.conkey) WHERE k.contype = 'f' AND k.confrelid = "
        "'public.produto'::regclass AND s.nspname = 'public' ORDER BY 1, 2"));
    QVector<TTabelaProduto> t;
    for (int i = 0; i < r.rows.size(); ++i)
        t.append({r.text(i, QStringLiteral("tabela")), r.text(i, QStringLiteral("coluna"))});
    return t;
}

int TdmProduto::ContaLinhas(const TTabelaProduto &t, int idProduto)
{
    return ContaLinhas(aux(), t, idProduto);
}

// count(*) returns one row even for an empty table, so the result is read without testing for
// emptiness.
int TdmProduto::ContaLinhas(TDBConnection &c, const TTabelaProduto &t, int idProduto)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT count(*) AS quantos FROM %1 WHERE %2 = :id")
                                   .arg(QuoteIdentifier(t.tabela), QuoteIdentifier(t.coluna)),
                               {{QStringLiteral("id"), idProduto}});
    return r.value(0, QStringLiteral("quantos")).toInt();
}

// Runs the merge on the second connection, so its commit is separate from the main connection's
// work.
void TdmProduto::ExportaMovimento(int idOrigem, int idDestino,
                                  const std::function<void(const TTabelaProduto &, int)> &passo,
                                  const std::function<void(const QString &)> &comando)
{
    ExportaMovimento(auxLivre(), idOrigem, idDestino, passo, comando);
}

// Merges two products: rows that refer to idOrigem are moved to idDestino, then idOrigem is
// deleted. It is one transaction, so an exception at any step leaves both products as they were.
// passo is told the row count of each table, including those with 0, and comando receives the
// statements that changed rows; either may be empty.
void TdmProduto::ExportaMovimento(TDBConnection &c, int idOrigem, int idDestino,
                                  const std::function<void(const TTabelaProduto &, int)> &passo,
                                  const std::function<void(const QString &)> &comando)
{
    // The statement as it ran, its two ids in place of the parameters.
    const auto executa = [&](const QString &sql, const TDBParams &ids) {
        // Executed before it is reported, so a statement that fails is not passed to comando. The
        // replacement works on a copy and concerns the reported text; the database gets real
        // parameters.
        c.exec(sql, ids);
        if (comando)
            comando(QString(sql)
                        .replace(QStringLiteral(":destino"), QString::number(idDestino))
                        .replace(QStringLiteral(":origem"), QString::number(idOrigem)));
    };
    // Checked before anything is written. With equal ids the moves would change nothing and the
    // final deletion would remove the very product that should remain.
    if (idOrigem <= 0 || idDestino <= 0 || idOrigem == idDestino)
        throw std::invalid_argument("ExportaMovimento: origem e destino distintos");
    // One row per product in these: the target keeps its own, the source's go with the source.
    static const QStringList proprias = {QStringLiteral("lista_produto"), QStringLiteral("produto_dado"),
                                         QStringLiteral("produto_custo"), QStringLiteral("produto_nutricao")};
    TDBTransaction tx(c);
    const TDBParams ids{{QStringLiteral("origem"), idOrigem}, {QStringLiteral("destino"), idDestino}};
    for (const TTabelaProduto &t : TabelasProduto(c))
    {
        const int n = ContaLinhas(c, t, idOrigem);
        if (passo)
            passo(t, n);
        // The exception holds only for id_produto. If one of these tables refers to produto
        // through another column as well, that column is still moved.
        if (n == 0 || (proprias.contains(t.tabela) && t.coluna == QLatin1String("id_produto")))
            continue;
        // A plain lower-case name stays bare, as the log shows it; any other is quoted.
        const auto nome = [](const QString &n) {
            // \"Bare\" suits a name such as produto_lote; one with capitals or a space would be
            // misread by the database without its quotes.
            static const QRegularExpression simples(QStringLiteral("^[a-z_][a-z0-9_]*$"));
            return simples.match(n).hasMatch() ? n : QuoteIdentifier(n);
        };
        const QString tabela = nome(t.tabela), coluna = nome(t.coluna);
        // A key that holds the column (produto_servico_agenda: product and service): a source row whose other key
        // columns the target already has would collide, and the target's row stands for both.
        const TDBResult chave = c.exec(
            QStringLiteral("SELECT a.attname::text AS attname FROM pg_constraint k JOIN pg_attribute a ON a.attrelid = "
                           "k.conrelid "
                           "AND a.attnum = ANY (k.conkey) WHERE k.conrelid = :tabela::regclass AND k.contype IN ('p', "
                           "'u') AND EXISTS (SELECT 1 FROM pg_attribute x WHERE x.attrelid = k.conrelid AND x.attnum "
                           "= ANY (k.conkey) AND x.attname = :coluna) AND a.attname <> :coluna"),
            {{QStringLiteral("tabela"), QStringLiteral("public.") + QuoteIdentifier(t.tabela)},
             {QStringLiteral("coluna"), t.coluna}});
        // Say both products are linked to service 5 and the source also to service 8. The source's
        // link to 5 is deleted, and the update below then moves the link to 8. Without this step
        // the update would break the unique key and end the whole merge.
        if (!chave.isEmpty())
        {
            QStringList iguais;
            for (int i = 0; i < chave.rows.size(); ++i)
                iguais << QStringLiteral("d.%1 IS NOT DISTINCT FROM s.%1")
                              .arg(QuoteIdentifier(chave.text(i, QStringLiteral("attname"))));
            executa(QStringLiteral("delete from %1 s where s.%2 = :origem and exists (select 1 from %1 d where d.%2 = "
                                   ":destino and %3)")
                        .arg(tabela, coluna, iguais.join(QStringLiteral(" and "))),
                    ids);
        }
        // Must come after the deletion above, which has cleared away the rows that would collide.
        executa(QStringLiteral("update %1 set %2 = :destino where %2 = :origem").arg(tabela, coluna), ids);
    }
    int apagados = 0;
    try
    {
        // By now the references have been moved, so what is left to go with the source is its own
        // data, costs, nutrition and price rows.
        const TDBResult r = c.exec(QStringLiteral("SELECT delete_cascade('public', 'produto', :id) AS apagados"),
                                   {{QStringLiteral("id"), QString::number(idOrigem)}});
        apagados = r.isEmpty() ? 0 : r.value(0, QStringLiteral("apagados")).toInt();
    }
    catch (const EDatabaseError &e)
    {
        // Thrown again under a type of its own, with the SQL state and detail kept, so a caller
        // can tell a source that could not be deleted from a failure while moving rows. In both
        // cases the commit is not reached.
        throw EExclusaoOrigem(e.message(), e.sqlState(), e.detail());
    }
    // A count of 0 raises no database error by itself. Without this test the moves would be
    // committed and an emptied source would remain.
    if (apagados <= 0)
        throw EExclusaoOrigem(QStringLiteral("O produto origem não pôde ser excluído."));
    tx.commit();
}

// ---- recount ---------------------------------------------------------------------------------------------------

double TdmProduto::SaldoLote(int idProduto, int idLocal, int idLote)
{
    const TDBResult r =
        conn().exec(QStringLiteral("SELECT fn_produto_estoque_fisico_por_lote(:p, :l, :b) AS saldo"),
                    {{QStringLiteral("p"), idProduto}, {QStringLiteral("l"), idLocal}, {QStringLiteral("b"), idLote}});
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("saldo")).toDouble();
}

// Stores a recount and the stock movement that brings the balance to the counted quantity, both in
// one transaction. Counting 7.5 where 10 were expected gives a difference of -2.5, written as an
// exit \"S\" of 2.5. Returns false when nothing was written.
bool TdmProduto::GravaRecontagem(const TRecontagem &r, bool somenteDiferente)
{
    // Rounded to four decimals first, so that floating-point residue is not taken for a difference
    // by the exact comparison below.
    const double anterior = fRound(r.anterior, 4), contada = fRound(r.contada, 4);
    // With somenteDiferente off, an equal count is recorded too, with an entry movement of
    // quantity 0.
    if (somenteDiferente && anterior == contada)
        return false;
    TDBConnection &c = auxLivre();
    TDBTransaction tx(c);
    // Without a given time the server's clock is used, not the workstation's. It is read once, so
    // the recount and its movement carry the same moment.
    const QDateTime quando = r.dataHora ? *r.dataHora : SERVIDOR_DATA_HORA();
    const int idRecontagem = NovoId(c, QStringLiteral("produto_recontagem"));
    const int idMovimento = NovoId(c, QStringLiteral("produto_movimento"));
    // Rounded again because subtracting two rounded doubles can bring back residue: 0.3 - 0.1 is
    // not exactly 0.2.
    const double diferenca = fRound(contada - anterior, 4);
    const TDBParams params{{QStringLiteral("rec"), idRecontagem},
                           {QStringLiteral("mov"), idMovimento},
                           {QStringLiteral("produto"), r.idProduto},
                           {QStringLiteral("local"), r.idLocal},
                           {QStringLiteral("lote"), r.idLote},
                           {QStringLiteral("anterior"), anterior},
                           {QStringLiteral("contada"), contada},
                           {QStringLiteral("quando"), quando},
                           {QStringLiteral("kind"), r.movimentacao},
                           {QStringLiteral("tipo"), diferenca >= 0 ? QStringLiteral("E") : QStringLiteral("S")},
                           {QStringLiteral("qtd"), diferenca >= 0 ? diferenca : -diferenca}};
    c.exec(QStringLiteral("INSERT INTO produto_recontagem (id, id_produto, id_local_produto, "
                          "pro_rec_quantidade_anterior, pro_rec_quantidade_recontada, pro_rec_data_hora, "
                          "id_produto_lote, pro_mov_movimentacao) VALUES (:rec, :produto, :local, :anterior, "
                          ":contada, :quando, :lote, :kind)"),
           params);
    // The movement refers to the recount, which is why the recount is inserted first. The quantity
    // is stored without a sign; the type, \"E\" or \"S\", carries the direction.
    TRegMovimento m;
    m.id = idMovimento;
    m.id_produto = r.idProduto;
    m.id_local_produto = r.idLocal;
    m.id_produto_recontagem = idRecontagem;
    m.pro_mov_tipo_movimento = diferenca >= 0 ? QStringLiteral("E") : QStringLiteral("S");
    m.pro_mov_quantidade = diferenca >= 0 ? diferenca : -diferenca;
    m.pro_mov_data_hora = quando;
    m.pro_mov_movimentacao = r.movimentacao;
    m.id_produto_lote = r.idLote;
    GravaRegistro(c, m);
    tx.commit();
    return true;
}

// Lists the active products, one row per batch, with the balance at one place up to the given
// moment. A product without a batch is not listed. The lines are what GravaLinhaRecontagem later
// compares the typed texts with.
QVector<TLinhaRecontagem> TdmProduto::ListaRecontagem(int idEmpresa, int idLocal, const QDateTime &quando,
                                                      bool porLocalizacao)
{
    // Each batch shows its own balance at the place, so that a count typed for it is compared with what that
    // batch holds there and not with the product's whole stock.
    const QString ordem = porLocalizacao ? QStringLiteral("pd.pro_dad_localizacao, p.pro_descricao, b.id")
                                         : QStringLiteral("p.pro_descricao, b.id");
    // Entries are added and exits subtracted, up to and including quando: an entry of 10 and an
    // exit of 3 give 7. The movements are also limited to pro_mov_movimentacao 'E', a column
    // separate from the type, and to places of the given company. A batch without such movements
    // shows 0. The order is one of the two constants above, so it can be joined to the text.
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT p.id, b.id AS id_lote, p.pro_codigo, p.pro_codigo_fabricante, p.pro_descricao, "
                       "pd.id AS id_produto_dado, pd.pro_dad_localizacao, b.pro_lot_lote, "
                       "CAST(COALESCE((SELECT sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade "
                       "ELSE -m.pro_mov_quantidade END) FROM produto_movimento m JOIN local_produto l ON l.id = "
                       "m.id_local_produto WHERE m.id_produto = p.id AND m.id_produto_lote = b.id AND "
                       "m.id_local_produto = :LOCAL AND l.id_empresa = :EMPRESA AND m.pro_mov_movimentacao = 'E' AND "
                       "m.pro_mov_data_hora <= :DT_HR), 0) AS numeric(15,4)) AS saldo "
                       "FROM produto p JOIN produto_dado pd ON pd.id_produto = p.id "
                       "JOIN produto_lote b ON b.id_produto = p.id WHERE p.pro_ativo ORDER BY ") +
            ordem,
        {{QStringLiteral("LOCAL"), idLocal},
         {QStringLiteral("EMPRESA"), idEmpresa},
         {QStringLiteral("DT_HR"), quando}});
    QVector<TLinhaRecontagem> linhas;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        TLinhaRecontagem l;
        l.idProduto = r.value(i, QStringLiteral("id")).toInt();
        l.idLote = r.value(i, QStringLiteral("id_lote")).toInt();
        l.idProdutoDado = r.value(i, QStringLiteral("id_produto_dado")).toInt();
        l.codigo = r.value(i, QStringLiteral("pro_codigo")).toString();
        l.fabricante = r.value(i, QStringLiteral("pro_codigo_fabricante")).toString();
        l.descricao = r.value(i, QStringLiteral("pro_descricao")).toString();
        l.localizacao = r.value(i, QStringLiteral("pro_dad_localizacao")).toString();
        l.lote = r.value(i, QStringLiteral("pro_lot_lote")).toString();
        l.saldo = r.value(i, QStringLiteral("saldo")).toDouble();
        linhas << l;
    }
    return linhas;
}

// Stores what was changed in one line of the recount list: the count, if one was typed, the
// product's texts and its location. contagem is empty when only texts were changed.
void TdmProduto::GravaLinhaRecontagem(TLinhaRecontagem &l, const std::optional<TRecontagem> &contagem,
                                      const QString &descricao, const QString &fabricante, const QString &localizacao)
{
    // GravaRecontagem takes this same connection, so its rows belong to the session that also
    // writes the texts. The argument true makes it skip a count equal to the balance.
    TDBConnection &c = auxLivre();
    TDBTransaction tx(c);
    if (contagem)
        GravaRecontagem(*contagem, true);
    // Compared with the line as it was loaded, so unchanged texts cause no UPDATE. Both texts live
    // in produto and share a statement; the location lives in produto_dado and has its own.
    const bool textos = descricao != l.descricao || fabricante != l.fabricante;
    if (textos)
        c.exec(QStringLiteral("UPDATE produto SET pro_descricao = :descricao, pro_codigo_fabricante = :fabricante "
                              "WHERE id = :id"),
               {P("descricao", descricao), P("fabricante", fabricante), P("id", l.idProduto)});
    const bool local = localizacao != l.localizacao;
    if (local)
        c.exec(QStringLiteral("UPDATE produto_dado SET pro_dad_localizacao = :localizacao WHERE id = :id"),
               {P("localizacao", localizacao), P("id", l.idProdutoDado)});
    tx.commit();
    // The row takes the texts only once they are committed.
    if (textos)
    {
        l.descricao = descricao;
        l.fabricante = fabricante;
    }
    if (local)
        l.localizacao = localizacao;
}

QString TdmProduto::NomeEmpresa(int idEmpresa)
{
    return conn()
        .exec(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = :id"), {P("id", idEmpresa)})
        .text(0, QStringLiteral("emp_nome"));
}

// Newest documents first. The left joins keep a document that has no person, with an empty name.
TDBResult TdmProduto::DocumentosEstoque(int idEmpresa, int tipoOperacao)
{
    return conn().exec(
        QStringLiteral("SELECT d.id, d.doc_numero, o.ope_descricao, p.pes_nome, d.doc_emissao_data_hora::date AS "
                       "emissao, d.doc_cancelado FROM documento d JOIN operacao o ON o.id = d.id_operacao LEFT JOIN "
                       "pessoa_endereco pe ON pe.id = d.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = "
                       "pe.id_pessoa WHERE d.id_empresa = :empresa AND o.id_tipo_operacao = :tipo ORDER BY d.id DESC"),
        {P("empresa", idEmpresa), P("tipo", tipoOperacao)});
}

// Reaches the movements through the document's items, so a movement made by a recount, which has
// no such item here, does not appear. tipo is the stored letter, 'E' or 'S'.
TDBResult TdmProduto::MovimentosDocumento(int idDocumento, const QString &tipo)
{
    return conn().exec(
        QStringLiteral("SELECT p.pro_codigo, p.pro_descricao, CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN "
                       "'Entrada' ELSE 'Saida' END AS tipo, m.pro_mov_quantidade, m.pro_mov_data_hora FROM "
                       "documento_produto dp JOIN produto_movimento m ON m.id_documento_produto = dp.id JOIN "
                       "produto p ON p.id = dp.id_produto WHERE dp.id_documento = :doc AND "
                       "m.pro_mov_tipo_movimento = :tipo ORDER BY m.id"),
        {P("doc", idDocumento), P("tipo", tipo)});
}

QVector<TItemLista> TdmProduto::Funcionarios()
{
    const TDBResult r =
        conn().exec(QStringLiteral("SELECT id, pes_nome FROM pessoa WHERE pes_funcionario ORDER BY pes_nome"));
    QVector<TItemLista> v;
    for (int i = 0; i < r.rows.size(); ++i)
        v.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("pes_nome"))});
    return v;
}

// A place is listed when its company is linked to the user in usuario_empresa; a user without such
// links gets an empty list.
QVector<TLocalProduto> TdmProduto::LocaisDoUsuario(int idUsuario)
{
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT l.id, l.loc_pro_nome_local, e.emp_nome, e.emp_fantasia, e.id AS id_empresa FROM "
                       "local_produto l JOIN empresa e ON e.id = l.id_empresa WHERE e.id IN (SELECT ue.id_empresa FROM "
                       "usuario_empresa ue WHERE ue.id_usuario = :usuario) ORDER BY l.id"),
        {P("usuario", idUsuario)});
    QVector<TLocalProduto> v;
    for (int i = 0; i < r.rows.size(); ++i)
        v.append({r.integer(i, QStringLiteral("id")), r.integer(i, QStringLiteral("id_empresa")),
                  r.text(i, QStringLiteral("loc_pro_nome_local")), r.text(i, QStringLiteral("emp_nome")),
                  r.text(i, QStringLiteral("emp_fantasia"))});
    return v;
}

TDBResult TdmProduto::Recontagens(int idProduto, int idLocal, int idLote, const QString &movimentacao)
{
    return conn().exec(
        QStringLiteral("SELECT rec.*, l.loc_pro_nome_local FROM produto_recontagem rec JOIN local_produto l ON l.id = "
                       "rec.id_local_produto WHERE rec.id_produto = :produto AND rec.id_local_produto = :local AND "
                       "rec.id_produto_lote = :lote AND rec.pro_mov_movimentacao = :tipo "
                       "ORDER BY rec.pro_rec_data_hora ASC, rec.id"),
        {P("produto", idProduto), P("local", idLocal), P("lote", idLote), P("tipo", movimentacao)});
}

// An aggregate query returns a row even when there are no batches, so it can be read directly.
// min(id) identifies the batch only when the count is 1; with none or several the result is 0 and
// the user has to choose.
int TdmProduto::LoteUnico(int idProduto)
{
    const TDBResult lotes = conn().exec(
        QStringLiteral("SELECT min(id) AS id, count(1) AS quantos FROM produto_lote WHERE id_produto = :id"),
        {P("id", idProduto)});
    return lotes.integer(0, QStringLiteral("quantos")) == 1 ? lotes.integer(0, QStringLiteral("id")) : 0;
}

// Works like LoteUnico, but counts the places of all companies together. An empty result means
// that there is no place or that there are several.
std::optional<TItemLista> TdmProduto::LocalUnico()
{
    const TDBResult locais = conn().exec(QStringLiteral(
        "SELECT min(id) AS id, count(1) AS quantos, min(loc_pro_nome_local) AS nome FROM local_produto"));
    if (locais.integer(0, QStringLiteral("quantos")) != 1)
        return std::nullopt;
    return TItemLista{locais.integer(0, QStringLiteral("id")), locais.text(0, QStringLiteral("nome"))};
}

// The issue date is passed as midnight of that day, because the function receives a timestamp. The
// batch goes as text here, whereas ExtratoEstoque passes it as a number; the two database
// functions are called with different types.
TDBResult TdmProduto::MovimentosEstoque(const TFiltroMovimentoEstoque &f, const QString &tipo)
{
    return aux().exec(
        QStringLiteral("SELECT * FROM fn_pro_estoque_entrada(:produto, :pessoa, :empresa, :emissao, :tipo, "
                       ":movimento, :lote)"),
        {{QStringLiteral("produto"), f.idProduto},
         {QStringLiteral("pessoa"), f.idPessoa},
         {QStringLiteral("empresa"), f.idEmpresa},
         {QStringLiteral("emissao"), QDateTime(f.emissao, QTime(0, 0))},
         {QStringLiteral("tipo"), tipo},
         {QStringLiteral("movimento"), f.movimentacao},
         {QStringLiteral("lote"), QString::number(f.idLote)}});
}

TDBResult TdmProduto::ExtratoEstoque(const TFiltroMovimentoEstoque &f)
{
    return aux().exec(
        QStringLiteral("SELECT * FROM fn_fin_estoque(:produto, :data, :pessoa, :empresa, :movimento, :lote)"),
        {{QStringLiteral("produto"), f.idProduto},
         {QStringLiteral("data"), QDateTime(f.emissao, QTime(0, 0))},
         {QStringLiteral("pessoa"), f.idPessoa},
         {QStringLiteral("empresa"), f.idEmpresa},
         {QStringLiteral("movimento"), f.movimentacao},
         {QStringLiteral("lote"), f.idLote}});
}

// ---- register tabs ---------------------------------------------------------------------------------------------

QVector<TItemLista> TdmProduto::EmpresasAtivas()
{
    // COALESCE is needed because joining a NULL trade name would make the whole text NULL.
    const TDBResult r = conn().exec(QStringLiteral(
        "SELECT id, emp_nome || ' - ' || COALESCE(emp_fantasia, '') AS nome FROM empresa WHERE emp_ativa ORDER BY id"));
    QVector<TItemLista> empresas;
    for (int i = 0; i < r.rows.size(); ++i)
        empresas.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("nome"))});
    return empresas;
}

// Batches are paired with the company's places by the join, so 2 batches and 3 places give 6 rows,
// including those with no balance. The note number comes from the entry document of the batch and
// is 0 when no NF-e is linked to it.
TDBResult TdmProduto::LotesPorLocal(int idProduto, int idEmpresa)
{
    // One row per batch and place of the company, each with the balance of that batch at that place.
    return conn().exec(
        QStringLiteral("SELECT CASE WHEN b.pro_lot_ativo THEN 'S' ELSE 'N' END AS ativo, b.pro_lot_cfop, "
                       "b.pro_lot_partida, b.pro_lot_lote, b.pro_lot_validade, b.pro_lot_fabricante, "
                       "b.pro_lot_data_fabricacao, l.loc_pro_nome_local, e.emp_nome, COALESCE((SELECT i.nnf FROM "
                       "liga_documento_nfe ln JOIN nfe_ide i ON i.id_nfe = ln.id_nfe WHERE ln.id_documento = "
                       "b.id_documento_entrada ORDER BY ln.id LIMIT 1), 0) AS nnf, "
                       "fn_produto_estoque_fisico_por_lote(b.id_produto, l.id, b.id) AS saldo FROM produto_lote b "
                       "JOIN local_produto l ON l.id_empresa = :empresa JOIN empresa e ON e.id = l.id_empresa WHERE "
                       "b.id_produto = :produto ORDER BY b.id, l.id"),
        {P("empresa", idEmpresa), P("produto", idProduto)});
}

TDBResult TdmProduto::FornecedoresProduto(int idProduto)
{
    return conn().exec(
        QStringLiteral("SELECT CASE WHEN pp.pro_pes_ativo THEN 'S' ELSE 'N' END AS ativo, "
                       "pp.pro_pes_codigo_fabricante, pp.pro_pes_conversao_quantidade, "
                       "pp.pro_pes_unidade_medida_original, to_char(pp.pro_pes_data_hora, 'DD/MM/YYYY HH24:MI') AS "
                       "criacao, to_char(pp.pro_pes_data_alteracao, 'DD/MM/YYYY HH24:MI') AS alteracao, p.pes_nome, "
                       "p.pes_fantasia FROM produto_pessoa pp JOIN pessoa p ON p.id = pp.id_pessoa WHERE "
                       "pp.id_produto = :produto ORDER BY pp.id"),
        {P("produto", idProduto)});
}

// Only the stored text is trimmed, so the argument must arrive trimmed or it matches nothing. The
// comparison respects case.
TDBResult TdmProduto::ProdutosCompativeis(const QString &compatibilidade)
{
    return conn().exec(QStringLiteral("SELECT pro_codigo, pro_descricao, fn_produto_estoque_fisico(id) AS estoque "
                                      "FROM produto WHERE trim(pro_compatibilidade) = :c ORDER BY pro_descricao"),
                       {P("c", compatibilidade)});
}

// The id comes from the table's sequence through fGeraID, and the link is committed at once on the
// main connection.
void TdmProduto::LigaServico(int idProduto, int idServico)
{
    TDBTransaction t(conn());
    const int id = fGeraID(QStringLiteral("produto_servico_agenda"), QStringLiteral("id"),
                           QStringLiteral("seq_produto_servico_agenda_id"));
    conn().exec(QStringLiteral("INSERT INTO produto_servico_agenda (id, id_produto, id_servico_agenda) "
                               "VALUES (:id, :produto, :servico)"),
                {P("id", id), P("produto", idProduto), P("servico", idServico)});
    t.commit();
}

// Takes the id of the link, the first column of ServicosDoProduto, and not the id of the service.
void TdmProduto::DesligaServico(int idLigacao)
{
    TDBTransaction t(conn());
    conn().exec(QStringLiteral("DELETE FROM produto_servico_agenda WHERE id = :id"), {P("id", idLigacao)});
    t.commit();
}

// Changes one row of one list, identified by the id that ListasDoProduto returns. This differs
// from the product save, which gives the same prices to the principal lists. The parameters run
// cash, minimum, term, so mind the order when calling.
void TdmProduto::GravaPrecoListaProduto(int idListaProduto, Currency vista, Currency minimo, Currency prazo)
{
    TDBTransaction t(conn());
    conn().exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = :vista, lis_pro_preco_minimo = :minimo, "
                               "lis_pro_preco_prazo = :prazo WHERE id = :id"),
                {P("vista", vista.round(2)), P("minimo", minimo.round(2)), P("prazo", prazo.round(2)),
                 P("id", idListaProduto)});
    t.commit();
}

TDBResult TdmProduto::ServicosDoProduto(int idProduto)
{
    return conn().exec(
        QStringLiteral("SELECT psa.id, s.ser_age_descricao FROM produto_servico_agenda psa JOIN servico_agenda s ON "
                       "s.id = psa.id_servico_agenda WHERE psa.id_produto = :produto ORDER BY s.ser_age_descricao"),
        {P("produto", idProduto)});
}

// Inactive lists are left out, and a missing price is shown as 0. The row id comes first because
// GravaPrecoListaProduto needs it to store an edited price.
TDBResult TdmProduto::ListasDoProduto(int idProduto)
{
    return conn().exec(
        QStringLiteral("SELECT lp.id, e.emp_fantasia, l.lis_nome_lista, p.pro_descricao, "
                       "COALESCE(lp.lis_pro_preco, 0) AS preco, COALESCE(lp.lis_pro_preco_minimo, 0) AS minimo, "
                       "COALESCE(lp.lis_pro_preco_prazo, 0) AS prazo FROM lista_produto lp JOIN lista l ON l.id = "
                       "lp.id_lista JOIN empresa e ON e.id = l.id_empresa JOIN produto p ON p.id = lp.id_produto "
                       "WHERE lp.id_produto = :produto AND l.lis_ativo ORDER BY l.id_empresa, l.lis_ordem, l.id"),
        {P("produto", idProduto)});
}

// Returns the row with the lowest id, the same choice CarregaProduto makes, or an empty result
// when the product has no row in that table.
TDBResult TdmProduto::LinhaExtensao(const QString &tabela, int idProduto)
{
    // The table is one of the register's extension tables, never typed.
    return conn().exec(
        QStringLiteral("SELECT * FROM %1 WHERE id_produto = :id ORDER BY id LIMIT 1").arg(QuoteIdentifier(tabela)),
        {P("id", idProduto)});
}

// ---- the supplier's NF-e items -----------------------------------------------------------------------------------

TRecusaProduto TdmProduto::IncluiProdutoDeEntrada(TDBConnection &c, TProdutoDeEntrada &p)
{
    // The text is cut to 120 characters after accents are removed and case is raised, and the
    // emptiness test looks at the result. The checks come before the first write, so a refused
    // item leaves nothing in the caller's transaction.
    const QString descricao = fRemoveAcento(p.descricao.trimmed()).toUpper().left(120);
    if (descricao.isEmpty())
        return recusa(QStringLiteral("É obrigatório informar a Descrição do Produto!"),
                      QStringLiteral("pro_descricao"));
    if (p.idUnidade <= 0)
        return recusa(QStringLiteral("É obrigatório informar a Unidade de Medida do Produto!"),
                      QStringLiteral("id_unidade_medida"));
    // The code is trimmed and cut to 60 before the search, so that the value compared is the one
    // stored. A blank code is not refused: the product then takes its new id as its code.
    const QString codigo = p.codigo.trimmed().left(60);
    if (!codigo.isEmpty() &&
        Existe(c, QStringLiteral("SELECT 1 FROM produto WHERE pro_codigo = :c LIMIT 1"), {P("c", codigo)}))
        return recusa(QStringLiteral("Já existe um Produto cadastrado com este código!"), QStringLiteral("pro_codigo"));
    // A barcode of more than eight characters goes to the NF-e as a GTIN; a shorter one may be the shop's own code.
    const QString cean = fRemoveChar(p.cean).left(14);
    if (cean.size() > 8 && !CodigoBarrasValido(cean))
        return recusa(QStringLiteral("Código de Barras inválido!"), QStringLiteral("pro_cean"));

    // The id is taken only after the checks, so a refused item uses none.
    const int id = NovoId(c, QStringLiteral("produto"));
    // The entry cost becomes both the average and the final cost, and the product starts active
    // and not as a service. A genre that is not registered is stored as 0, since the subquery then
    // returns NULL.
    c.exec(QStringLiteral("INSERT INTO produto (id, pro_codigo, pro_descricao, pro_cean, id_ncm, pro_ex_tipi, "
                          "id_unidade_medida, pro_codigo_fabricante, pro_custo_medio, pro_custo_final, pro_ativo, "
                          "id_grupo_produto, id_marca, id_genero_produto, id_tipo_produto, pro_servico) VALUES (:id, "
                          ":cod, :desc, :ean, :ncm, :ex, :uni, :fab, :custo, :custo, true, :gru, :mar, "
                          "coalesce((SELECT g.id FROM genero_produto g WHERE g.id = :gen), 0), 0, false)"),
           {P("id", id), P("cod", codigo.isEmpty() ? QString::number(id) : codigo), P("desc", descricao),
            P("ean", cean), P("ncm", nuloSeZero(p.ncm)), P("ex", nuloSeZero(p.exTipi)), P("uni", p.idUnidade),
            P("fab", fRemoveAcento(p.codigoFabricante).left(50)), P("custo", p.custo), P("gru", nuloSeZero(p.idGrupo)),
            P("mar", nuloSeZero(p.idMarca)), P("gen", p.genero)});
    p.id = id;
    // The register's search and load join produto_dado strictly, so without this row the new
    // product would not show up in them. p.id is set first and tells the caller which product was
    // created.
    GaranteDadoProduto(c, id);
    return {};
}

bool TdmProduto::Verifica_Produto_Dado(TDBConnection &c, int idProduto)
{
    return !c.exec(QStringLiteral("SELECT 1 FROM produto_dado WHERE id_produto = :p LIMIT 1"), {P("p", idProduto)})
                .isEmpty();
}

void TdmProduto::GaranteDadoProduto(TDBConnection &c, int idProduto)
{
    // A product that has its row takes no id.
    if (Verifica_Produto_Dado(c, idProduto))
        return;
    // The WHERE NOT EXISTS repeats the test inside the statement, so a row that has appeared since
    // the check above does not get a second one beside it.
    c.exec(QStringLiteral("INSERT INTO produto_dado (id, id_produto, pro_dad_periodicidade_dias) SELECT :id, :p, 0 "
                          "WHERE NOT EXISTS (SELECT 1 FROM produto_dado WHERE id_produto = :p)"),
           {P("id", NovoId(c, QStringLiteral("produto_dado"))), P("p", idProduto)});
}

// Rewrites an existing product with the data of the entry item. With no NCM, :g and :n are NULL
// and the coalesce calls keep the stored values; a genre that is not registered is kept in the
// same way. Description, maker's code, unit and type are replaced in any case.
void TdmProduto::Atualiza_Produto_Banco(TDBConnection &c, int idProduto, const TProdutoDeEntrada &p)
{
    // Without an NCM the product keeps its NCM and its genre.
    c.exec(QStringLiteral("UPDATE produto SET pro_descricao = :d, pro_codigo_fabricante = :f, id_genero_produto = "
                          "coalesce((SELECT g.id FROM genero_produto g WHERE g.id = :g), id_genero_produto), "
                          "id_tipo_produto = 0, id_unidade_medida = :u, id_ncm = coalesce(:n, id_ncm) WHERE id = :p"),
           {P("d", p.descricao.left(120).toUpper()), P("f", p.codigoFabricante.left(50)),
            P("g", p.ncm > 0 ? QVariant(p.genero) : QVariant()), P("u", p.idUnidade), P("n", nuloSeZero(p.ncm)),
            P("p", idProduto)});
}

// An id of 0 or less leaves that column as it is, so group and brand can be set independently.
void TdmProduto::Atualiza_Grupo_Marca(TDBConnection &c, int idGrupo, int idMarca, int idProduto)
{
    if (idGrupo > 0)
        c.exec(QStringLiteral("UPDATE produto SET id_grupo_produto = :g WHERE id = :p"),
               {P("g", idGrupo), P("p", idProduto)});
    if (idMarca > 0)
        c.exec(QStringLiteral("UPDATE produto SET id_marca = :m WHERE id = :p"), {P("m", idMarca), P("p", idProduto)});
}

// Accepts only an eight-character NCM with a value above 0 and otherwise changes nothing.
// "01012100" is stored as 1012100, its first two digits give genre 1, and the CEST is sought with
// the text, where the leading zero still counts. The CEST is replaced even if the product had one,
// and becomes NULL when no prefix fits; gravaLinhas, in contrast, fills it only when it is empty.
void TdmProduto::AtualizaNcmProduto(TDBConnection &c, int idProduto, const QString &ncm)
{
    if (ncm.size() != 8 || !(ncm.toLongLong() > 0))
        return;
    // A genre not registered keeps the product's.
    c.exec(QStringLiteral("UPDATE produto SET id_ncm = :n, id_genero_produto = coalesce((SELECT g.id FROM "
                          "genero_produto g WHERE g.id = :g), id_genero_produto), id_cest = (SELECT c.id FROM cest c "
                          "WHERE c.ces_ncm <> '' AND :t LIKE c.ces_ncm || '%' ORDER BY length(c.ces_ncm) DESC, c.id "
                          "LIMIT 1) WHERE id = :p"),
           {P("n", ncm.toInt()), P("g", ncm.left(2).toInt()), P("t", ncm), P("p", idProduto)});
}

// The prefixes are compared with the text as given, so the NCM must come with its leading zeros:
// "01012100" meets the prefix "0101", "1012100" does not. Atualiza_Tributo applies the same rule
// to the NCM stored in the product and does the padding itself.
void TdmProduto::AtualizaTributoPorNcm(TDBConnection &c, int idProduto, const QString &ncm)
{
    if (!(ncm.toLongLong() > 0))
        return;
    c.exec(QStringLiteral("UPDATE produto SET id_tipo_tributo = CASE WHEN EXISTS (SELECT 1 FROM ncm_tributo t WHERE "
                          "t.ncm_tri_ncm <> '' AND :n LIKE t.ncm_tri_ncm || '%') THEN CAST(:st AS integer) ELSE "
                          "CAST(:tributado AS integer) END WHERE id = :p"),
           {P("n", ncm), P("st", TRIBUTO_SUBSTITUICAO), P("tributado", TRIBUTO_TRIBUTADO), P("p", idProduto)});
}

void TdmProduto::GravaCustoDeEntrada(TDBConnection &c, int idProduto, const TCustoDeEntrada &k)
{
    // Negative cost parts are stored as 0.
    const auto positivo = [](double v) { return v > 0 ? v : 0.0; };
    // Statement and parameters are kept together because they may be needed twice. An apportioned
    // freight, when present, takes precedence over k.frete and is stored as given, without passing
    // through positivo.
    const QPair<QString, TDBParams> custos{
        QStringLiteral("UPDATE produto_custo SET pro_cus_ipi = :ipi, pro_cus_icms = :icms, pro_cus_icms_st = :st, "
                       "pro_cus_frete = :fr, pro_cus_despesa = :de, pro_cus_saida = :sa, pro_cus_simples = :si, "
                       "pro_cus_pis = :pis, pro_cus_cofins = :cof WHERE id_produto = :p"),
        {P("p", idProduto), P("ipi", positivo(k.ipi)), P("icms", positivo(k.icms)), P("st", positivo(k.icmsSt)),
         k.freteRateado ? P("fr", *k.freteRateado) : P("fr", positivo(k.frete)), P("de", positivo(k.despesa)),
         P("sa", positivo(k.saida)), P("si", positivo(k.simples)), P("pis", positivo(k.pis)),
         P("cof", positivo(k.cofins))}};
    // The cost row and the product's costs in one round trip; a product without its cost row gets it after.
    const QVector<TDBResult> r =
        c.execAll({custos,
                   {QStringLiteral("UPDATE produto SET pro_custo_medio = :m, pro_custo_final = :f WHERE id = :p"),
                    {P("m", k.medio), P("f", k.final), P("p", idProduto)}}});
    // r[0] belongs to the cost update, the first of the two statements. A count of 0 means that
    // the product has no cost row yet.
    if (r[0].rowsAffected > 0)
        return;
    c.exec(QStringLiteral("INSERT INTO produto_custo (id, id_produto) SELECT :id, :p WHERE NOT EXISTS (SELECT 1 "
                          "FROM produto_custo WHERE id_produto = :p)"),
           {P("id", NovoId(c, QStringLiteral("produto_custo"))), P("p", idProduto)});
    // The new row holds just its ids, so the same update is repeated to fill in the costs.
    c.exec(custos.first, custos.second);
}

// A price that comes as NULL keeps the stored one, so a call can change the cash price alone. With
// idEmpresa 0 the change reaches the product's rows in all lists; otherwise it reaches one list,
// the company's list with lis_ordem 1, and among several of those the one with the lowest id.
void TdmProduto::AtualizaPrecosDeEntrada(TDBConnection &c, int idProduto, int idEmpresa, const TPrecoDeEntrada &p)
{
    c.exec(QStringLiteral("UPDATE lista_produto lp SET lis_pro_preco = coalesce(:v, lp.lis_pro_preco), "
                          "lis_pro_preco_prazo = coalesce(:pz, lp.lis_pro_preco_prazo), lis_pro_margem = coalesce(:m, "
                          "lp.lis_pro_margem), lis_pro_preco_minimo = coalesce(:min, lp.lis_pro_preco_minimo) WHERE "
                          "lp.id_produto = :p AND (:e = 0 OR lp.id_lista = (SELECT l.id FROM lista l WHERE "
                          "l.id_empresa = :e AND l.lis_ordem = 1 ORDER BY l.id LIMIT 1))"),
           {P("v", p.vista), P("pz", p.prazo), P("m", p.margem), P("min", p.minimo), P("e", idEmpresa),
            P("p", idProduto)});
}

// Gives a batch a starting recount of zero at the place, one row for each kind of movement in the
// list; an empty list writes nothing. The time is set five minutes back, so that movements stamped
// with the present moment come after this starting point.
void TdmProduto::RecontagemInicialLote(TDBConnection &c, int idProduto, int idLocal, int idLote,
                                       const QStringList &movimentacoes)
{
    for (const QString &t : movimentacoes)
        c.exec(QStringLiteral("INSERT INTO produto_recontagem (id, id_produto, id_local_produto, id_produto_lote, "
                              "pro_mov_movimentacao, pro_rec_quantidade_anterior, pro_rec_quantidade_recontada, "
                              "pro_rec_data_hora) VALUES (:id, :p, :loc, :l, :t, 0, 0, LOCALTIMESTAMP(0) - interval '5 "
                              "minutes')"),
               {P("id", NovoId(c, QStringLiteral("produto_recontagem"))), P("p", idProduto), P("loc", idLocal),
                P("l", idLote), P("t", t)});
}
