// uDadosClassificacao: the queries of the product classification registers.
#include "products/uDadosClassificacao.h"

#include "core/unDM.h"

#include <stdexcept>

namespace
{
// Builds the statements for the classification tables from one fixed list, kTabelas. Each public
// function first finds its table's row with descricao, then takes column and table names from that
// row and passes the values as parameters. A name outside the list raises an exception before its
// statement runs. Nothing is kept between calls.
struct TReferenciaTabela
{
    const char *tabela, *coluna;
};
// One row per table: its name, the alias of its search and the columns and references a caller may name.
struct TDescricaoTabela
{
    TTabelaClassificacao tabela;
    const char *nome, *alias;
    // Unused places hold a null pointer, so every loop over these arrays tests for null before
    // comparing.
    const char *colunas[2];
    TReferenciaTabela referencias[2];
};
// A table that gains a searchable column or a new reference needs it here; both arrays hold at
// most two entries.
constexpr TDescricaoTabela kTabelas[] = {
    {TTabelaClassificacao::Marca, "marca", "ma", {"mar_descricao", nullptr}, {{"produto", "id_marca"}, {}}},
    {TTabelaClassificacao::UnidadeMedida,
     "unidade_medida",
     "um",
     {"uni_descricao", "uni_sigla"},
     {{"produto", "id_unidade_medida"}, {"produto_dado", "id_unidade_medida_conversao"}}},
    {TTabelaClassificacao::GrupoProduto, "grupo_produto", "gp", {"gru_pro_descricao", "gru_pro_detalhe"}, {}},
};

// Raises for an enum value without a row in kTabelas, so a new TTabelaClassificacao needs its row
// too.
const TDescricaoTabela &descricao(TTabelaClassificacao t)
{
    for (const auto &d : kTabelas)
        if (d.tabela == t)
            return d;
    throw std::invalid_argument("tabela de classificação desconhecida");
}

// The column of the list with that name; raises for any other name.
QString coluna(const TDescricaoTabela &d, const QString &nome)
{
    for (const char *c : d.colunas)
        if (c && nome == QLatin1String(c))
            return QLatin1String(c);
    throw std::invalid_argument("coluna fora da lista de " + std::string(d.nome) + ": " + nome.toStdString());
}

// The statement must name its count "n", the column read here.
bool existe(const QString &sql, const TDBParams &p)
{
    return DM->unConn->exec(sql, p).largeInt(0, QStringLiteral("n")) > 0;
}
} // namespace

QString TextoBuscaClassificacao(TTabelaClassificacao t, const std::optional<int> &codigo,
                                const QVector<QPair<QString, QString>> &textos, TDBParams &params)
{
    const TDescricaoTabela &d = descricao(t);
    const QString alias = QLatin1String(d.alias);
    // The condition that is always true lets each filter below start with AND.
    QString sql = QStringLiteral("SELECT %1.* FROM %2 %1 WHERE 0 = 0").arg(alias, QLatin1String(d.nome));
    if (codigo)
    {
        sql += QStringLiteral(" AND %1.id = :codigo").arg(alias);
        params.append(P("codigo", *codigo));
    }
    for (const auto &[nome, texto] : textos)
    {
        // Blank texts are skipped before the column name is checked, so an empty field adds no
        // filter.
        if (texto.trimmed().isEmpty())
            continue;
        const QString c = coluna(d, nome);
        // The parameter takes the column's name, so each column may appear once in `textos`. For
        // brands, " sol " in mar_descricao searches ma.mar_descricao for "%sol%".
        sql += QStringLiteral(" AND to_ascii(%1.%2, 'latin1') ILIKE to_ascii(:%2, 'latin1')").arg(alias, c);
        params.append({c, QLatin1Char('%') + texto.trimmed() + QLatin1Char('%')});
    }
    return sql; // ordered by the register's sort column, the first text column at first
}

bool TextoDuplicado(TTabelaClassificacao t, const QString &nomeColuna, const QString &texto,
                    const std::optional<int> &idAtual)
{
    const TDescricaoTabela &d = descricao(t);
    const QString c = coluna(d, nomeColuna), tabela = QLatin1String(d.nome);
    if (!idAtual)
        return existe(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2 = :texto").arg(tabela, c),
                      {P("texto", texto)});
    const TDBResult atual = DM->unConn->exec(QStringLiteral("SELECT %1 AS texto FROM %2 WHERE id = :id").arg(c, tabela),
                                             {P("id", *idAtual)});
    // An unchanged text passes even if another row holds it too: with "KG" in rows 3 and 5, saving
    // 5 as "KG" is accepted, while changing row 7 to "KG" is a duplicate. The comparison is exact,
    // unlike the search.
    if (!atual.isEmpty() && atual.text(0, QStringLiteral("texto")) == texto)
        return false;
    return existe(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2 = :texto AND id <> :id").arg(tabela, c),
                  {P("texto", texto), P("id", *idAtual)});
}

bool Referenciado(TTabelaClassificacao t, const QString &tabela, const QString &nomeColuna, int id)
{
    // Product groups list no references, so any call for them ends in the exception below.
    for (const TReferenciaTabela &r : descricao(t).referencias)
        if (r.tabela && tabela == QLatin1String(r.tabela) && nomeColuna == QLatin1String(r.coluna))
            return existe(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2 = :id")
                              .arg(QLatin1String(r.tabela), QLatin1String(r.coluna)),
                          {P("id", id)});
    throw std::invalid_argument("referência fora da lista: " + tabela.toStdString() + "." + nomeColuna.toStdString());
}
