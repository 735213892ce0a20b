// uSpedComum: the period, the file name and the value readings of the SPED runs.
#include "bookkeeping/uSpedComum.h"

#include "core/data/DBConnection.h"
#include "core/uRotinas.h"

#include <cmath>
#include <set>

// Turns what a user types and what the database returns into the values a SPED run writes, and
// gives that run its log, errors, progress and database set-up. Value readers map null to zero,
// empty text or a default date, so callers need no test of their own. TExecucaoSped keeps
// references to the result and callbacks, and its methods feed both. GuardaDocumentosSped has to
// run before TotalDocumentosSped, which counts the rows of the temporary table it creates, inside
// the same transaction.
std::optional<TPeriodoSped> PeriodoSped(const QString &texto)
{
    const QString t = texto.trimmed();
    // The length is tested first, so the indexing here and in the loop stays inside the text.
    if (t.size() != 7 || t[2] != QLatin1Char('/'))
        return std::nullopt;
    // isDigit also accepts digits of other scripts; the bound at '9' leaves only ASCII ones.
    for (int i : {0, 1, 3, 4, 5, 6})
        if (!t[i].isDigit() || t[i].unicode() > '9')
            return std::nullopt;
    const int mes = t.left(2).toInt();
    const int ano = t.mid(3, 4).toInt();
    if (mes < 1 || mes > 12 || ano < 2010)
        return std::nullopt;
    TPeriodoSped p;
    p.inicio = QDate(ano, mes, 1);
    // Going through the next month avoids a table of month lengths: "02/2024" gives 1 March less a
    // day, 29 February.
    p.fim = p.inicio.addMonths(1).addDays(-1);
    p.digitos = t.left(2) + t.mid(3, 4);
    return p;
}

QString NomeArquivoSped(const QString &prefixo, const QString &empresa, const TPeriodoSped &periodo)
{
    QString nome = empresa;
    nome.replace(QLatin1Char(' '), QLatin1Char('_'));
    return prefixo + nome + QLatin1Char('_') + periodo.digitos + QStringLiteral(".txt");
}

Currency MoedaSped(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return Currency();
    // The columns are numeric of at most four decimals: scaled and rounded, a double below 1e11 gives the exact
    // ten-thousandths, without the long road through the 15-digit text.
    const double d = v.toDouble();
    // Under this limit the scaled value stays below 1e15, where a double still holds every
    // integer. Rounding absorbs the binary error: 12.3456 becomes 123456. A NaN fails the
    // comparison and takes the other path.
    if (std::fabs(d) < 1e11)
        return Currency::fromRaw(std::llround(d * 10000.0));
    return Currency::fromDouble(d);
}

double NumeroSped(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

std::string TextoSped(const QVariant &v)
{
    return v.isNull() ? std::string() : v.toString().trimmed().toStdString();
}

std::string PlanoSped(const QVariant &v)
{
    return v.isNull() ? std::string() : fRemoveAcento(v.toString().trimmed()).toStdString();
}

// Punctuation is dropped, so "12.345-6" gives "123456"; a text without digits gives an empty
// string, which callers use as "missing".
std::string DigitosSped(const QVariant &v)
{
    std::string r;
    if (v.isNull())
        return r;
    for (QChar c : v.toString())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r.push_back(char(c.unicode()));
    return r;
}

TDateTime DataSped(const QDate &d)
{
    return d.isValid() ? EncodeDate(d.year(), d.month(), d.day()) : TDateTime();
}

// A value that does not convert to a date becomes an invalid QDate, so it ends in the same default
// as a null.
TDateTime DataSped(const QVariant &v)
{
    return v.isNull() ? TDateTime() : DataSped(v.toDate());
}

void TExecucaoSped::Log(const QString &t)
{
    r.log << t;
    if (a.aoLog)
        a.aoLog(t);
}

// An error enters both lists. A single entry in erros is enough for comErros() to change the
// closing line that Conclui writes.
void TExecucaoSped::Erro(const QString &t)
{
    r.erros << t;
    Log(t);
    if (a.aoErro)
        a.aoErro(t);
}

// The register's own callback comes first, then the one-argument overload moves the whole run by
// avanco.
void TExecucaoSped::Progresso(const QString &rotulo, int pos, int max, int avanco)
{
    if (a.aoProgresso)
        a.aoProgresso(rotulo, pos, max);
    Progresso(avanco);
}

void TExecucaoSped::Prepara_Progresso(int maximo)
{
    if (a.aoPreparaProgresso)
        a.aoPreparaProgresso(maximo);
}

void TExecucaoSped::Progresso(int n)
{
    if (a.aoProgressoGeral)
        a.aoProgressoGeral(n);
}

// PostgreSQL refuses further statements after an error until a rollback, so the savepoint is
// undone before the error is recorded. Only database work is undone: what f already put in memory
// stays. Exceptions not derived from std::exception pass through.
void TExecucaoSped::Bloco(const std::function<void()> &f)
{
    TDBTransaction sp(c, TDBTransaction::Savepoint);
    try
    {
        f();
        sp.commit();
    }
    catch (const std::exception &e)
    {
        sp.rollback();
        Erro(QString::fromStdString(e.what()));
    }
}

// Reads gerado and erros as they are at the call, so it belongs after both are settled.
void TExecucaoSped::Conclui()
{
    if (r.gerado)
        Log(QString::fromLatin1(r.comErros() ? kArquivoGeradoComErros : kArquivoGerado));
}

void GuardaDocumentosSped(TDBConnection &conn, const QString &documentos, const TDBParams &params)
{
    // ON COMMIT DROP removes the table only at the end of the transaction; this drop lets a second
    // call in the same transaction succeed.
    conn.exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.sped_doc"));
    conn.exec(QStringLiteral("CREATE TEMP TABLE sped_doc ON COMMIT DROP AS ") + documentos +
                  QStringLiteral("SELECT * FROM doc"),
              params);
    conn.exec(QStringLiteral("CREATE INDEX ON sped_doc (id)"));
    // Autovacuum does not reach temporary tables, so without this the planner would have no column
    // statistics for the joins.
    conn.exec(QStringLiteral("ANALYZE sped_doc"));
}

int TotalDocumentosSped(TDBConnection &conn, const TDBParams &params)
{
    return conn
        .exec(QString::fromLatin1(kDocumentosLidosSped) + QStringLiteral("SELECT count(*) AS total FROM doc"), params)
        .integer(0, QStringLiteral("total"));
}

// SET LOCAL lasts until the transaction ends and has no effect outside one, so call this after the
// transaction begins.
void PreparaTransacaoSped(TDBConnection &conn)
{
    conn.exec(QStringLiteral("SET LOCAL jit = off"));
    conn.exec(QStringLiteral("SET LOCAL work_mem = '64MB'"));
}

QVector<QPair<int, QString>> EmpresasDoUsuarioSped(TDBConnection &conn, int idUsuario)
{
    QVector<QPair<int, QString>> r;
    // The IN keeps a company linked twice to the user from appearing twice, and the id settles the
    // order of equal names.
    const TDBResult e = conn.exec(QStringLiteral("SELECT e.id, e.emp_nome FROM empresa e WHERE e.id IN (SELECT "
                                                 "ue.id_empresa FROM usuario_empresa ue WHERE ue.id_usuario = :u) "
                                                 "ORDER BY e.emp_nome, e.id"),
                                  {{QStringLiteral("u"), idUsuario}});
    for (int i = 0; i < e.rows.size(); ++i)
        r.append(
            {e.value(i, QStringLiteral("id")).toInt(), e.value(i, QStringLiteral("emp_nome")).toString().trimmed()});
    return r;
}

int EmpresaPadraoSped(TDBConnection &conn, int idUsuario)
{
    return conn
        .exec(QStringLiteral("SELECT id_empresa FROM usuario_empresa WHERE id_usuario = :u ORDER BY id LIMIT 1"),
              {{QStringLiteral("u"), idUsuario}})
        .integer(0, QStringLiteral("id_empresa"));
}

QString EmailContadorSped(TDBConnection &conn, int idEmpresa)
{
    // The inner join returns no row for a company without an accountant, which gives the same
    // empty text as an unknown company.
    const TDBResult e = conn.exec(QStringLiteral("SELECT ct.con_email FROM empresa e JOIN contador ct ON ct.id = "
                                                 "e.id_contador WHERE e.id = :e"),
                                  {{QStringLiteral("e"), idEmpresa}});
    return e.rows.isEmpty() ? QString() : e.value(0, QStringLiteral("con_email")).toString().trimmed();
}

QVector<TParticipanteSped> ParticipantesSped(TExecucaoSped &x, const TDBResult &pes)
{
    QVector<TParticipanteSped> lista;
    std::set<int> vistos;
    for (int i = 0; i < pes.rows.size(); ++i)
    {
        auto v = [&](const char *col) { return pes.value(i, QString::fromLatin1(col)); };
        const int id = v("id").toInt();
        // Counted before the filters, so skipped rows also advance the run and its total can be
        // the plain row count.
        x.Progresso(QStringLiteral("Registro 150 PESSOA: "), i + 1, pes.rows.size());
        if (id <= 1 || vistos.count(id))
            continue;
        const std::string mun = DigitosSped(v("cmun"));
        if (mun.empty())
        {
            x.Erro(QStringLiteral("Participante %1 (%2) sem código de município.")
                       .arg(id)
                       .arg(v("nome").toString().trimmed()));
            continue;
        }
        // Marked only after the municipality check: if an id comes first without a code and later
        // with one, the later row is still taken.
        vistos.insert(id);
        TParticipanteSped &p = lista.emplace_back();
        p.codigo = std::to_string(id);
        p.nome = PlanoSped(v("nome"));
        p.cnpj = DigitosSped(v("cnpj"));
        p.cpf = DigitosSped(v("cpf"));
        const std::string pais = DigitosSped(v("cpais"));
        // A missing country becomes "01058"; a shorter code is padded to five digits, so "1058"
        // also gives "01058".
        p.pais = pais.empty() ? std::string("01058") : std::string(pais.size() < 5 ? 5 - pais.size() : 0, '0') + pais;
        p.ie = DigitosSped(v("ie"));
        p.municipio = std::stoi(mun);
        p.endereco = PlanoSped(v("xlgr"));
        p.numero = DigitosSped(v("nro"));
        p.complemento = PlanoSped(v("xcpl"));
        p.bairro = PlanoSped(v("xbairro"));
    }
    return lista;
}
