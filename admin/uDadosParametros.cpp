// uDadosParametros: the parameters' working copy and the parameters window's reads.
#include "admin/uDadosParametros.h"

#include "core/catalogues/uParametros.h"
#include "core/data/DBConnection.h"

#include <algorithm>

// Holds every parameter with its per-company values in memory, lets a window filter and edit them
// there, and writes back just what changed. Carrega replaces the whole copy; Filtra hands out
// positions in it, and Altera and AlteraImagem find a row by its key and set its mark. Grava then
// walks the marked rows and clears the marks once the transaction is through, so TemAlteracao
// answers false again. The positions given by Filtra hold until the next Carrega. The two free
// functions are separate reads that don't touch the copy.
void TCopiaParametros::Carrega(TDBConnection &c)
{
    // The LEFT JOIN keeps a parameter without company values as one line with null company
    // columns. A parameter with values for three companies gives three lines, each repeating the
    // same par_valor.
    const TDBResult r = c.exec(QStringLiteral(
        "SELECT pa.*, ep.id as id_empresa_parametro, ep.id_empresa, ep.emp_par_valor, ep.emp_par_arquivo FROM "
        "parametro pa LEFT JOIN empresa_parametro ep ON ep.id_parametro = pa.id ORDER BY pa.par_grupo, "
        "pa.par_subgrupo, pa.id, ep.id_empresa asc"));
    linhas.clear();
    for (int i = 0; i < r.rows.size(); ++i)
    {
        auto campo = [&](const char *nome) { return r.value(i, QLatin1String(nome)); };
        TLinhaParametro l;
        l.idParametro = campo("id").toInt();
        l.grupo = campo("par_grupo").toString().trimmed();
        l.subgrupoNulo = campo("par_subgrupo").isNull();
        l.subgrupo = campo("par_subgrupo").toString().trimmed();
        l.nome = campo("par_nome").toString();
        l.valor = campo("par_valor").toString();
        l.tipo = campo("par_tipo").toString().trimmed().toUpper();
        l.lista = campo("par_lista").toString();
        l.descricao = campo("par_descricao").toString();
        // The optional stays unset when the join found no company row; linha and Grava tell the
        // two kinds of row apart by it alone.
        if (!campo("id_empresa_parametro").isNull())
        {
            l.idEmpresaParametro = campo("id_empresa_parametro").toInt();
            l.idEmpresa = campo("id_empresa").toInt();
            l.valorEmpresa = campo("emp_par_valor").toString();
            l.imagem = campo("emp_par_arquivo").toByteArray();
        }
        linhas << l;
    }
}

QVector<int> TCopiaParametros::Filtra(const QString &grupo, const std::optional<QString> &subgrupo) const
{
    QVector<int> r;
    for (int i = 0; i < linhas.size(); ++i)
    {
        const TLinhaParametro &l = linhas[i];
        if (l.grupo != grupo)
            continue;
        // A null subgroup differs from an empty one here: asking for a subgroup, even an empty
        // text, passes over rows whose column was null, and asking for none takes those alone.
        if (subgrupo ? (l.subgrupoNulo || l.subgrupo != *subgrupo) : !l.subgrupoNulo)
            continue;
        r << i;
    }
    // Stable, so that rows of equal name keep the order of the load, which puts one parameter's
    // company rows by id_empresa.
    std::stable_sort(r.begin(), r.end(), [this](int a, int b) { return linhas[a].nome < linhas[b].nome; });
    return r;
}

// Parameter numbers and empresa_parametro ids are separate series that may hold the same number.
// An installation-wide key therefore matches a line without a company row only: with porEmpresa
// false, key 5 never lands on the company row whose id is 5.
TLinhaParametro *TCopiaParametros::linha(int chave, bool porEmpresa)
{
    for (TLinhaParametro &l : linhas)
        if (porEmpresa ? l.idEmpresaParametro == chave : (!l.idEmpresaParametro && l.idParametro == chave))
            return &l;
    return nullptr;
}

void TCopiaParametros::Altera(int chave, bool porEmpresa, const QString &valor)
{
    TLinhaParametro *l = linha(chave, porEmpresa);
    // An unknown key is a caller's mistake: it stops a debug build, while a release build leaves
    // the copy unchanged.
    Q_ASSERT(l);
    if (!l)
        return;
    (porEmpresa ? l->valorEmpresa : l->valor) = valor;
    l->alterado = true;
}

void TCopiaParametros::AlteraImagem(int idEmpresaParametro, const QByteArray &imagem)
{
    TLinhaParametro *l = linha(idEmpresaParametro, true);
    Q_ASSERT(l);
    if (!l)
        return;
    l->imagem = imagem;
    l->alterado = true;
}

bool TCopiaParametros::TemAlteracao() const
{
    return std::any_of(linhas.begin(), linhas.end(), [](const TLinhaParametro &l) { return l.alterado; });
}

void TCopiaParametros::Grava(TDBConnection &c)
{
    TDBTransaction t(c);
    for (const TLinhaParametro &l : std::as_const(linhas))
    {
        if (!l.alterado)
            continue;
        // The unset optional has to be tested first, since the two branches below dereference it.
        // Type "A" keeps its content in the bytes and not in the text; Carrega trimmed and
        // upper-cased the type, so a stored "a " gets here as "A".
        if (!l.idEmpresaParametro)
            GravaValorParametro(c, l.idParametro, l.valor);
        else if (l.tipo == QLatin1String("A"))
            GravaArquivoEmpresaParametro(c, *l.idEmpresaParametro, l.imagem);
        else
            GravaValorEmpresaParametro(c, *l.idEmpresaParametro, l.valorEmpresa);
    }
    t.commit();
    for (TLinhaParametro &l : linhas)
        l.alterado = false;
}

namespace DadosParametros
{
QVector<TGrupoParametros> Grupos(TDBConnection &c)
{
    // ARRAY_TO_STRING leaves nulls out, so a group whose rows have no subgroup comes back as an
    // empty text, and SkipEmptyParts below turns that into an empty list instead of a list with
    // one blank name.
    const TDBResult r = c.exec(QStringLiteral(
        "SELECT pa.par_grupo, CAST(ARRAY_TO_STRING(ARRAY(SELECT DISTINCT pr.par_subgrupo FROM parametro pr "
        "WHERE pr.par_grupo = pa.par_grupo), CAST('|' AS TEXT)) AS VARCHAR(2000)) AS subgrupos, count(*) AS "
        "parametros FROM parametro pa GROUP by pa.par_grupo ORDER by pa.par_grupo"));
    QVector<TGrupoParametros> grupos;
    for (int i = 0; i < r.rows.size(); ++i)
        grupos.append({r.text(i, QStringLiteral("par_grupo")).trimmed(),
                       r.text(i, QStringLiteral("subgrupos")).split(QLatin1Char('|'), Qt::SkipEmptyParts)});
    return grupos;
}

QVector<std::pair<int, QString>> Empresas(TDBConnection &c)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT id, emp_nome FROM empresa ORDER BY emp_nome"));
    QVector<std::pair<int, QString>> empresas;
    for (int i = 0; i < r.rows.size(); ++i)
        empresas.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("emp_nome"))});
    return empresas;
}
} // namespace DadosParametros
