// uParametros: parameter catalogue.
#include "core/catalogues/uParametros.h"

#include "core/catalogues/uCatalogo.h"
#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"

#include <QDir>
#include <QHash>

namespace
{
// A folder default of this workstation: `sub` under `base`, with the trailing separator the folder settings keep.
QString PastaPadraoCatalogo(const QString &base, const char *sub)
{
    // A base of "/srv/kivo" with sub "xml" gives "/srv/kivo/xml/"; a sub that already ends in a
    // slash gets no second one.
    QString pasta = QDir(base).filePath(QString::fromUtf8(sub));
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}
} // namespace

const QVector<TParametroCatalogo> &CatalogoParametros()
{
    // Built once, on the first call, and never changed afterwards. ParametroDoCatalogo keeps
    // pointers to its elements, which a change to the vector could leave dangling.
    static const QVector<TParametroCatalogo> catalogo = {
#include "core/catalogues/CatalogoParametros.inc"
    };
    return catalogo;
}

const TParametroCatalogo *ParametroDoCatalogo(int parametro)
{
    // Index by id over the static catalogue, built on first use. If two entries shared an id, the
    // later one would win.
    static const QHash<int, const TParametroCatalogo *> porNumero = [] {
        QHash<int, const TParametroCatalogo *> h;
        for (const TParametroCatalogo &p : CatalogoParametros())
            h.insert(p.id, &p);
        return h;
    }();
    // An id outside the catalogue gives nullptr, which callers must test.
    return porNumero.value(parametro, nullptr);
}

namespace
{
// The common read behind the typed getters. A parameter that is not in the catalogue is read with
// the company it was asked for.
QString LeDoCatalogo(int parametro, int empresa)
{
    const TParametroCatalogo *p = ParametroDoCatalogo(parametro);
    // An installation-wide value has no company row: filtering by company would find nothing.
    return LeParametro(parametro, p && !p->porEmpresa ? 0 : empresa);
}
} // namespace

// Accepts only TRUE and FALSE, in any case and with blanks around them. An empty text, "1" or "S"
// gives nullopt, which leaves the fallback to the caller.
std::optional<bool> ParametroSimNaoDoTexto(const QString &valor)
{
    const QString t = valor.trimmed();
    if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

bool ParametroBoolDoTexto(int parametro, const QString &valor)
{
    if (const std::optional<bool> v = ParametroSimNaoDoTexto(valor))
        return *v;
    const TParametroCatalogo *p = ParametroDoCatalogo(parametro);
    // An unreadable value falls back to the catalogue default: "sim" with a default of "TRUE"
    // gives true. A parameter outside the catalogue, or a default that is unreadable too, gives
    // false.
    return p && ParametroSimNaoDoTexto(p->padrao()).value_or(false);
}

std::optional<int> ParametroIntDoTexto(const QString &valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    // The whole text must be a number that fits an int: " 12 " gives 12, while "12 dias" and an
    // empty text give nullopt.
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<double> ParametroNumeroDoTexto(const QString &valor)
{
    QString t = valor.trimmed();
    // A comma marks the Brazilian form, so the dots are thousands separators: "1.234,56" becomes
    // "1234.56". Without a comma the dot is the decimal point, and "1.234" stays 1.234. The dots
    // must go before the comma is turned into one.
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

bool ParametroBool(int parametro, int empresa)
{
    return ParametroBoolDoTexto(parametro, LeDoCatalogo(parametro, empresa));
}

// Keeps an unreadable value apart as nullopt, where ParametroBool would put the catalogue default
// in its place.
std::optional<bool> ParametroSimNao(int parametro, int empresa)
{
    return ParametroSimNaoDoTexto(LeDoCatalogo(parametro, empresa));
}

std::optional<int> ParametroInt(int parametro, int empresa)
{
    return ParametroIntDoTexto(LeDoCatalogo(parametro, empresa));
}

std::optional<double> ParametroNumero(int parametro, int empresa)
{
    return ParametroNumeroDoTexto(LeDoCatalogo(parametro, empresa));
}

QString ParametroTexto(int parametro, int empresa)
{
    return LeDoCatalogo(parametro, empresa);
}

// True when some company has no parameter row at all. A company that has some rows but lacks
// others is not noticed here.
bool TemEmpresaNova()
{
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT count(*) AS quantas FROM empresa e LEFT JOIN empresa_parametro ep ON "
                                        "ep.id_empresa = e.id WHERE ep.id IS NULL"));
    return r.largeInt(0, QStringLiteral("quantas")) > 0;
}

// Updates or inserts in one statement: the UPDATE returns the id when the row exists, and the
// INSERT runs only when nothing came back. The catalogue default therefore reaches par_valor only
// in a new row.
void Reg(TDBConnection *c, const TParametroCatalogo &p)
{
    const QString padrao = p.padrao();
    const TDBParams params{{QStringLiteral("id"), p.id},
                           {QStringLiteral("empresa"), p.porEmpresa},
                           {QStringLiteral("grupo"), QString::fromUtf8(p.grupo)},
                           {QStringLiteral("subgrupo"), QString::fromUtf8(p.subgrupo)},
                           {QStringLiteral("nome"), QString::fromUtf8(p.nome)},
                           {QStringLiteral("descricao"), QString::fromUtf8(p.descricao)},
                           {QStringLiteral("tipo"), QString(QLatin1Char(p.tipo))},
                           {QStringLiteral("lista"), QString::fromUtf8(p.lista)},
                           {QStringLiteral("suporte"), p.suporte},
                           {QStringLiteral("valor"), padrao}};
    // An existing row keeps its group, subgroup, name and value.
    c->exec(QStringLiteral(
                "WITH alterado AS (UPDATE parametro SET par_descricao = :descricao, par_tipo = :tipo, "
                "par_lista = :lista, par_suporte = :suporte, par_empresa = :empresa WHERE id = :id RETURNING id) "
                "INSERT INTO parametro (id, par_empresa, par_grupo, par_subgrupo, par_nome, par_descricao, par_tipo, "
                "par_lista, par_suporte, par_valor) SELECT :id, :empresa, :grupo, :subgrupo, :nome, :descricao, :tipo, "
                ":lista, :suporte, :valor WHERE NOT EXISTS (SELECT 1 FROM alterado)"),
            params);
    // An installation-wide parameter has its value in parametro alone, so it gets no company rows.
    if (!p.porEmpresa)
        return;
    // Adds only the missing company rows. If companies 1, 2 and 3 exist and 1 has its row, 2 and 3
    // get the default and 1 keeps its value, so a repeated run changes nothing.
    c->exec(
        QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) "
                       "SELECT :id, e.id, :valor FROM empresa e WHERE NOT EXISTS (SELECT 1 FROM empresa_parametro ep "
                       "WHERE ep.id_parametro = :id AND ep.id_empresa = e.id) ORDER BY e.id"),
        {{QStringLiteral("id"), p.id}, {QStringLiteral("valor"), padrao}});
}

void GravaValorParametro(TDBConnection &c, int idParametro, const QString &valor)
{
    c.exec(QStringLiteral("UPDATE parametro SET par_valor = :valor WHERE id = :id"),
           {{QStringLiteral("valor"), valor}, {QStringLiteral("id"), idParametro}});
}

// The id is that of the empresa_parametro row, which already belongs to one company and one
// parameter; it is not the parameter's number.
void GravaValorEmpresaParametro(TDBConnection &c, int idEmpresaParametro, const QString &valor)
{
    c.exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = :valor WHERE id = :id"),
           {{QStringLiteral("valor"), valor}, {QStringLiteral("id"), idEmpresaParametro}});
}

void GravaArquivoEmpresaParametro(TDBConnection &c, int idEmpresaParametro, const QByteArray &arquivo)
{
    // An empty array is stored as NULL, so clearing the file leaves no zero-length value behind.
    c.exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_arquivo = :arquivo WHERE id = :id"),
           {{QStringLiteral("arquivo"), arquivo.isEmpty() ? QVariant() : QVariant(arquivo)},
            {QStringLiteral("id"), idEmpresaParametro}});
}

void CorrigeParametros(TDBConnection *c)
{
    const TDBResult r = c->exec(QStringLiteral("SELECT par_valor FROM parametro WHERE id = 63"));
    // Without row 63 there is nothing to convert.
    if (r.isEmpty())
        return;
    if (r.text(0, QStringLiteral("par_valor")).toUpper() == QLatin1String("TRUE"))
        c->exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = 'Ticket L1' WHERE id_parametro = 129"));
    // Removing the row ends the conversion. It shares the transaction with the update before it,
    // so a failure undoes both and the next run can repeat them.
    c->exec(QStringLiteral("DELETE FROM parametro WHERE id = 63"));
}

void RodaParametros()
{
    const QString versao =
        fRetornaValor(QStringLiteral("versao"), QStringLiteral("ver_parametro"), QStringLiteral("id = 1"));
    // Both conditions must hold to skip the work: the same catalogue version and no company
    // without rows. A new company thus triggers a registration even when the version is unchanged.
    if (versao == QString::number(VersaoParametro) && !TemEmpresaNova())
        return;
    RegistraCatalogo([](TDBConnection *c) {
        for (const TParametroCatalogo &p : CatalogoParametros())
            Reg(c, p);
        // Runs after the loop, so company rows that Reg has just added receive the converted value
        // too.
        CorrigeParametros(c);
        // Written last in the same transaction: after a failure the old version remains and the
        // next call registers everything again.
        c->exec(QStringLiteral("UPDATE versao SET ver_parametro = :v"), {{QStringLiteral("v"), VersaoParametro}});
    });
}
