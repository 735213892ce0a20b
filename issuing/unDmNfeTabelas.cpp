// unDmNfeTabelas: descriptions of the mirror tables and the generic row reading and writing.
#include "issuing/unDmNfeTabelas.h"

#include <QStringList>

#include <algorithm>

namespace
{

// ---- member <-> QVariant ----------------------------------------------------------------------------------------

template <class V>
QVariant paraVariant(const std::optional<V> &v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}
template <class V>
QVariant paraVariant(const V &v)
{
    return v.isNull() ? QVariant() : QVariant::fromValue(v);
}

// A numeric travels as its exact text both ways: the statements read it as text (selecaoDoDocumento) and the
// server takes the untyped text parameter as the column's numeric.
QVariant paraVariant(const TNfeNumero &v)
{
    return v ? QVariant(QString::fromStdString(v->toText())) : QVariant();
}
// A plain function is preferred to the templates, so a TNfeNumero takes this route and not the
// generic std::optional one; the text goes straight to TDecimal and no double comes in between.
void deVariant(TNfeNumero &m, const QVariant &v)
{
    if (v.isNull())
        m.reset();
    else
        m = TDecimal::fromText(v.toString().toStdString());
}

template <class V>
void deVariant(std::optional<V> &m, const QVariant &v)
{
    if (v.isNull())
        m.reset();
    else
        m = v.value<V>();
}
template <class V>
void deVariant(V &m, const QVariant &v)
{
    // A default-constructed QString, QDate, QTime, QDateTime or QByteArray is null, so a NULL read
    // here is written back as NULL by paraVariant.
    m = v.isNull() ? V() : v.value<V>();
}

} // namespace

// ---- descriptions ---------------------------------------------------------------------------------------------------

#define KIVO_NFE_COLUNA(T, coluna, tipo)                                                                               \
    {#coluna, TTipoColunaNfe::tipo, [](const void *l) { return paraVariant(static_cast<const Linha *>(l)->coluna); },  \
     [](void *l, const QVariant &v) { deVariant(static_cast<Linha *>(l)->coluna, v); }},
// Hands the row type's documento constant to the description, so that code walking TabelasNfe can
// tell the tables of the tree from the others at run time.
#define KIVO_NFE_FIM(T)                                                                                                \
    KIVO_COLUNAS_DESCRICAO_FIM(TTabelaNfe, {nomeTabela, nomePai, ligacao, colunas}, Linha::documento)
#define KIVO_NFE_TABELA(T, tabela, pai, doc) KIVO_COLUNAS_DESCRICAO(T, TTabelaNfe, TColunaNfe, tabela, pai)
#include "issuing/unDmNfeColunas.inc"

std::span<const TTabelaNfe *const> TabelasNfe()
{
#define KIVO_NFE_TABELA KIVO_COLUNAS_NA_LISTA
    // Static storage keeps the returned span valid for the rest of the program. LeDocumentoNfe
    // also relies on the order being that of the column list.
    static const TTabelaNfe *const todas[] = {
#include "issuing/unDmNfeColunas.inc"
    };
    return todas;
}

// ---- statements -----------------------------------------------------------------------------------------------------

namespace
{

const TTabelaNfe *tabelaPorNome(const QString &nome)
{
    for (const TTabelaNfe *t : TabelasNfe())
        if (nome == QLatin1String(t->nome))
            return t;
    return nullptr;
}

// Each parameter bears its column's name, id included, which is what the ":column" placeholders
// and the "WHERE id = :id" of AtualizaLinhaNfe refer to.
TDBParams parametrosDaLinha(const TTabelaNfe &t, const void *linha)
{
    TDBParams p;
    p.reserve(int(t.colunas.size()));
    for (const TColunaNfe &c : t.colunas)
        p.append({QLatin1String(c.nome), c.le(linha)});
    return p;
}

// "SELECT a0.c1, a0.c2 ... FROM t a0 JOIN pai a1 ON a1.id = a0.id_pai ... WHERE ak.id_nfe = :id": the path from
// the table up to its child of nfe; nfe itself by its id. Only names of the column list enter the text.
QString selecaoDoDocumento(const TTabelaNfe &t)
{
    // The select list keeps the order of t.colunas because LinhasNfe assigns result values to
    // members by position, not by name.
    QStringList cols;
    for (const TColunaNfe &c : t.colunas)
        cols << (c.tipo == TTipoColunaNfe::Numero ? QStringLiteral("a0.%1::text AS %1").arg(QLatin1String(c.nome))
                                                  : QStringLiteral("a0.") + QLatin1String(c.nome));
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  QLatin1String(t.nome) + QStringLiteral(" a0");
    if (QLatin1String(t.nome) == QLatin1String("nfe"))
        return sql + QStringLiteral(" WHERE a0.id = :id");
    const TTabelaNfe *atual = &t;
    int nivel = 0;
    // Climbs until `atual` is a direct child of nfe, adding one join per level. A direct child
    // gets no join and filters on a0.id_nfe; a grandchild gets one join, ends with nivel = 1 and
    // filters on a1.id_nfe. Every parent named on the way must itself be in TabelasNfe.
    while (QLatin1String(atual->pai) != QLatin1String("nfe"))
    {
        const TTabelaNfe *pai = tabelaPorNome(QLatin1String(atual->pai));
        Q_ASSERT(pai);
        // The new alias is one above the current level, and the link column belongs to the lower
        // table: from level 0 this gives "JOIN pai a1 ON a1.id = a0.ligacao".
        sql += QStringLiteral(" JOIN %1 a%2 ON a%2.id = a%3.%4")
                   .arg(QLatin1String(pai->nome))
                   .arg(nivel + 1)
                   .arg(nivel)
                   .arg(QLatin1String(atual->ligacao));
        atual = pai;
        ++nivel;
    }
    return sql + QStringLiteral(" WHERE a%1.id_nfe = :id ORDER BY a0.id").arg(nivel);
}

} // namespace

namespace
{

// Every column of every row, each value bound.
TInsercao insercao(const TTabelaNfe &tabela, const std::vector<void *> &linhas)
{
    // For a column and row index k, the callback binds that row's value under the parameter name
    // it is given and returns the matching placeholder for the statement text.
    return ComponhaInsercao(tabela.colunas, linhas.size(),
                            [&linhas](const TColunaNfe &c, std::size_t k, const QString &parametro, TDBParams &p) {
                                p.append({parametro, c.le(linhas[k])});
                                return QString(QLatin1Char(':') + parametro);
                            });
}

} // namespace

void InsereLinhaNfe(TDBConnection &conexao, const TTabelaNfe &tabela, void *linha)
{
    // The id must be the first column of every description: this function, InsereLinhasNfe and the
    // subspan(1) of AtualizaLinhaNfe all depend on it.
    const TColunaNfe &colunaId = tabela.colunas.front();
    Q_ASSERT(QLatin1String(colunaId.nome) == QLatin1String("id"));
    // An empty id is given by the table's trigger from its sequence (<table>_bi), in the same round trip.
    const TInsercao ins = insercao(tabela, {linha});
    const TDBResult r =
        conexao.exec(ins.sql(QLatin1String(tabela.nome)) + QStringLiteral(" RETURNING id"), ins.parametros);
    // The id returned goes back into the caller's row, which is why `linha` is not const; children
    // can be linked to it from then on.
    colunaId.grava(linha, r.value(0, QStringLiteral("id")));
}

void InsereLinhasNfe(TDBConnection &conexao, const TTabelaNfe &tabela, const std::vector<void *> &linhas)
{
    const TColunaNfe &colunaId = tabela.colunas.front();
    const bool comIds =
        std::all_of(linhas.begin(), linhas.end(), [&](const void *l) { return !colunaId.le(l).isNull(); });
    // One missing id sends the whole list row by row, since only InsereLinhaNfe reads ids back:
    // with three rows of which one has no id, three statements run. An empty list passes all_of
    // but stops here too, and nothing is executed.
    if (linhas.size() < 2 || !comIds)
    {
        for (void *l : linhas)
            InsereLinhaNfe(conexao, tabela, l);
        return;
    }
    // Every id drawn before: nothing to read back, and one round trip for the table.
    const TInsercao ins = insercao(tabela, linhas);
    conexao.exec(ins.sql(QLatin1String(tabela.nome)), ins.parametros);
}

void AtualizaLinhaNfe(TDBConnection &conexao, const TTabelaNfe &tabela, const void *linha)
{
    QStringList atribuicoes;
    // Skipping the first column keeps id out of the SET list, while parametrosDaLinha still binds
    // it for the WHERE clause.
    for (const TColunaNfe &c : tabela.colunas.subspan(1))
        atribuicoes << QStringLiteral("%1 = :%1").arg(QLatin1String(c.nome));
    const TDBResult r = conexao.exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = :id")
                                         .arg(QLatin1String(tabela.nome), atribuicoes.join(QStringLiteral(", "))),
                                     parametrosDaLinha(tabela, linha));
    // An id that is empty or not in the table matches no row, and the update is reported as an
    // error instead of passing silently.
    if (r.rowsAffected != 1)
        throw EDatabaseError(QStringLiteral("Registro não encontrado na tabela ") + QLatin1String(tabela.nome));
}

void LeLinhasNfe(TDBConnection &conexao, const TTabelaNfe &tabela, int idNfe,
                 const std::function<void(const TDBResult &, int)> &linha)
{
    // Only tables of the tree have a parent path that ends in nfe, which selecaoDoDocumento needs
    // to build its joins.
    Q_ASSERT(tabela.documento);
    const TDBResult r = conexao.exec(selecaoDoDocumento(tabela), {{QStringLiteral("id"), idNfe}});
    for (int i = 0; i < r.rows.size(); ++i)
        linha(r, i);
}

// ---- whole documents ------------------------------------------------------------------------------------------------

void GravaDocumentoNfe(TDBConnection &conexao, TDocumentoNfe &documento)
{
    // All the inserts share this transaction; an exception from one of them leaves before commit()
    // is reached. The column list has parents before children, so a link names a row that was
    // inserted earlier.
    TDBTransaction tx(conexao);
// The doc argument is pasted into the macro name, so it has to be a literal 0 or 1 in the column
// list. Tables with 0 expand to nothing, as TDocumentoNfe has no member for them.
#define KIVO_NFE_GRAVA_1(T, tabela) InsereLinhasNfe(conexao, documento.tabela);
#define KIVO_NFE_GRAVA_0(T, tabela)
#define KIVO_NFE_TABELA(T, tabela, pai, doc) KIVO_NFE_GRAVA_##doc(T, tabela)
#include "issuing/unDmNfeColunas.inc"
#undef KIVO_NFE_GRAVA_0
#undef KIVO_NFE_GRAVA_1
    tx.commit();
}

std::optional<TDocumentoNfe> LeDocumentoNfe(TDBConnection &conexao, int idNfe)
{
    // Every table of the tree asked at once: one round trip for the whole document.
    QVector<QPair<QString, TDBParams>> consultas;
    for (const TTabelaNfe *t : TabelasNfe())
        if (t->documento)
            consultas.append({selecaoDoDocumento(*t), {{QStringLiteral("id"), idNfe}}});
    const QVector<TDBResult> r = conexao.execAll(consultas);
    TDocumentoNfe d;
    int k = 0;
// k moves on only for tables with doc 1, the same ones the loop above queried and in the same
// order, so each result meets its own vector. A different filter or order in either place would
// put rows into the wrong type.
#define KIVO_NFE_LE_1(T, tabela) d.tabela = LinhasNfe<T>(r[k++]);
#define KIVO_NFE_LE_0(T, tabela)
#define KIVO_NFE_TABELA(T, tabela, pai, doc) KIVO_NFE_LE_##doc(T, tabela)
#include "issuing/unDmNfeColunas.inc"
#undef KIVO_NFE_LE_0
#undef KIVO_NFE_LE_1
    // The nfe row alone decides whether the document exists; empty child tables are a normal
    // result.
    if (d.nfe.empty())
        return std::nullopt;
    return d;
}
