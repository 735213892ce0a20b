// SchemaInstaller: catalogue-against-database comparison, seed loading and the fixed corrections.
#include "core/schema/SchemaInstaller.h"
#include "core/schema/SeedCsv.h"
#include "core/catalogues/uCodigos.h"
#include "core/uDadosLogin.h"
#include "core/uSenhaCertificado.h"
#include "core/schema/unBancoDados.h"
#include "core/unDmRelatorios.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace
{
constexpr int kMaxIdentifier = 63; // the server keeps the first 63 bytes of a name

// Brings a name from the catalogue into the form the server stores: cut at its length limit and in
// lower case. An index name of 70 characters is looked up by its first 63; looked up whole it
// would never be found, and its CREATE statement would run again at every structure job.
QString cut63(const QString &name)
{
    return name.left(kMaxIdentifier).toLower();
}

// Columns of an "INSERT INTO t (a, b, c) VALUES" prefix.
QStringList prefixColumns(const QString &prefix)
{
    // The column list is the text between the first opening bracket and the next closing one, so
    // "INSERT INTO cidade (id, Nome) VALUES" gives {"id", "nome"}. The order is kept: the CSV
    // loader pairs the first names of this list with the columns of the data file by position.
    const int open = prefix.indexOf(QLatin1Char('('));
    const int close = prefix.indexOf(QLatin1Char(')'), open);
    QStringList cols;
    for (const QString &c : prefix.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
        cols << c.trimmed().toLower();
    return cols;
}
} // namespace

// Makes a text storable in a LATIN1 database. A character above U+00FF goes through up to three
// stages: a fixed substitute for dashes and typographic quotes, then the Latin-1 part of its
// compatibility decomposition, then a question mark. So U+0151 becomes "o", U+2026 becomes three
// full stops and U+20AC becomes "?". The result can be longer than the input.
QString TextoLatin1(const QString &text)
{
    bool plain = true;
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
        {
            plain = false;
            break;
        }
    if (plain)
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
    {
        if (c.unicode() <= 0xFF)
        {
            out += c;
            continue;
        }
        // The dashes and quotes listed here have no decomposition, so without this table they
        // would end as question marks. The continue statements act on the for loop around the
        // switch; break is what leads on to the decomposition.
        switch (c.unicode())
        {
        case 0x2013:
        case 0x2014:
        case 0x2212: out += QLatin1Char('-'); continue;
        case 0x2018:
        case 0x2019: out += QLatin1Char('\''); continue;
        case 0x201C:
        case 0x201D: out += QLatin1Char('"'); continue;
        default: break;
        }
        const QString d = QString(c).normalized(QString::NormalizationForm_KD);
        QString base;
        for (const QChar dc : d)
            if (dc.unicode() <= 0xFF && dc.category() != QChar::Mark_NonSpacing)
                base += dc;
        out += base.isEmpty() ? QStringLiteral("?") : base; // no Latin-1 base letter: marked, not dropped
    }
    return out;
}

TSchemaInstaller::TSchemaInstaller(TDBConnection *unConDB, const TSchemaCatalogue &catalogue, QObject *parent)
    : QObject(parent), fCon(unConDB), fCat(catalogue), fMonitorRole(MonitorUsuario()), fMonitorPassword(MonitorSenha())
{}

void TSchemaInstaller::setMonitorRole(const QString &name, const QString &password)
{
    fMonitorRole = name;
    fMonitorPassword = password;
}

// Called once per click by btEstruturaClick and not by runJob. The jobs that one click chains
// therefore add to the same three lists, and the last summary covers all of them.
void TSchemaInstaller::clearLog()
{
    fLog.clear();
    fFailures.clear();
    fNotLoaded.clear();
}

void TSchemaInstaller::addLog(const QString &line)
{
    fLog << line;
    emit logged(line);
}

// The position is remembered, so that a step without a count of its own can pass fPosition back
// and change just the text while the bar stays where it is.
void TSchemaInstaller::setProgress(int position, const QString &text)
{
    fPosition = position;
    emit progress(fPosition, fMaximum, text);
}

void TSchemaInstaller::report(const QString &text)
{
    if (onMensagem)
        onMensagem(text);
}

QString TSchemaInstaller::textoBanco(const QString &text) const
{
    return TextoLatin1(text);
}

// ---------------------------------------------------------------------------------------------------------------
// Statement runner and catalogue queries

bool TSchemaInstaller::AtualizaSQL_BD(const QString &sql, bool TrataErro, const QString &logText,
                                      const TDBParams &params)
{
    // A caller whose statement or parameters must not be shown passes logText. It replaces the SQL
    // in the log, in the signal and in the failure list alike, so each of these must keep using
    // shown and not sql.
    const QString shown = logText.isEmpty() ? sql : logText;
    addLog(QStringLiteral("> ") + shown);
    emit statementRun(shown);
    // Pending events are handled before each statement so that the window keeps repainting during
    // a long job. Slots can therefore run here, in the middle of a job.
    QCoreApplication::processEvents();
    try
    {
        // Inside a transaction already open the statement gets a savepoint: its failure undoes it alone.
        TDBTransaction tx(*fCon, TDBTransaction::Savepoint);
        // Without parameters the text goes as a script, which may hold several statements;
        // ApagaFunction relies on that to drop and re-create in one transaction. The script is
        // converted to Latin-1 as a whole, whereas with parameters neither the SQL nor the values
        // are converted here, so callers convert values themselves.
        if (params.isEmpty())
            fCon->execScript(textoBanco(sql));
        else
            fCon->exec(sql, params); // the values are bound, already in the form the database holds
        tx.commit();
        return true;
    }
    catch (const std::exception &e)
    {
        const QString motivo = QString::fromUtf8(e.what());
        // The failure is recorded before the decision to rethrow, so the closing summary lists it
        // in both cases. With TrataErro true the job goes on with its next statement and the
        // caller learns of the failure from the false result.
        fFailures << shown + QStringLiteral("\n  ") + motivo;
        report(motivo);
        if (!TrataErro)
            throw;
        return false;
    }
}

// A failed look-up leaves a transaction open on the connection as it was.
TDBResult TSchemaInstaller::query(const QString &sql, const TDBParams &params)
{
    TDBSavepoint protecao(*fCon);
    TDBResult r = fCon->exec(sql, params);
    protecao.release();
    return r;
}

// True when the query returns at least one row. A query the server refuses also gives false, so a
// caller that creates what is missing then runs its statement, and a real problem shows up as a
// recorded failure of that statement instead of stopping the job here.
bool TSchemaInstaller::exists(const QString &sql, const TDBParams &params)
{
    try
    {
        const TDBResult r = query(sql, params);
        return !r.isEmpty();
    }
    catch (const EDatabaseError &)
    {
        return false;
    }
}

bool TSchemaInstaller::ExisteTabelaFB(const QString &tabela)
{
    // The information_schema lists just the tables on which the connected role holds some right,
    // so the answer depends on the role of the connection as well as on the database.
    return exists(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema NOT IN ('pg_catalog', "
                                 "'information_schema') AND table_name = :n"),
                  {{QStringLiteral("n"), cut63(tabela)}});
}

// Reads pg_attribute directly. The server keeps a row there for a dropped column and for its own
// hidden columns, which have numbers below 1; without the last two conditions a dropped column
// could still count as present and would not be added again.
bool TSchemaInstaller::ExisteCampoFB(const QString &campo, const QString &tabela)
{
    return exists(
        QStringLiteral("SELECT 1 FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public' "
                       "AND c.relname = :t AND lower(a.attname) = :c AND a.attnum > 0 AND NOT a.attisdropped"),
        {{QStringLiteral("t"), cut63(tabela)}, {QStringLiteral("c"), cut63(campo)}});
}

bool TSchemaInstaller::ExisteSequecia(const QString &nome)
{
    return exists(QStringLiteral("SELECT 1 FROM pg_class WHERE relkind = 'S' AND relname = :n"),
                  {{QStringLiteral("n"), cut63(nome)}});
}

bool TSchemaInstaller::ExisteConstraint(const QString &nome)
{
    return exists(QStringLiteral("SELECT 1 FROM pg_catalog.pg_constraint WHERE conname = :n"),
                  {{QStringLiteral("n"), cut63(nome)}});
}

// The name is compared exactly as given, with no folding or cutting, so callers must pass it in
// the stored form: lower case and within the server's limit. Overloads are not told apart: one
// function of that name is enough for true.
bool TSchemaInstaller::ExisteFuncaoBD(const QString &nome)
{
    return exists(QStringLiteral("SELECT 1 FROM pg_catalog.pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                 "WHERE n.nspname = 'public' AND p.proname = :n"),
                  {{QStringLiteral("n"), nome}});
}

// Tells overloads apart by their argument names. The array is compared in its text form, names in
// braces separated by commas, as in "{a,b}". A function whose arguments have no names holds null
// there and does not match.
bool TSchemaInstaller::ExisteFuncaoBD2(const QString &nome, const QString &argumentos)
{
    return exists(QStringLiteral("SELECT 1 FROM pg_catalog.pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                 "WHERE n.nspname = 'public' AND p.proname = :n AND p.proargnames::text = :a"),
                  {{QStringLiteral("n"), nome}, {QStringLiteral("a"), argumentos}});
}

bool TSchemaInstaller::ExisteTrigger(const QString &nome)
{
    return exists(QStringLiteral("SELECT 1 FROM pg_trigger WHERE tgname = :n"), {{QStringLiteral("n"), cut63(nome)}});
}

bool TSchemaInstaller::ExisteIndex(const QString &nome)
{
    return exists(
        QStringLiteral("SELECT 1 FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid WHERE c.relname = :n"),
        {{QStringLiteral("n"), cut63(nome)}});
}

bool TSchemaInstaller::ExisteType(const QString &nome)
{
    return exists(QStringLiteral("SELECT 1 FROM pg_type WHERE typname = :n"), {{QStringLiteral("n"), cut63(nome)}});
}

// The UPDATE right stands for the whole GRANT line: a role that can update the table is taken to
// have received it. The server raises an error for a role that does not exist; that gives false,
// so the caller runs the GRANT and its refusal is recorded.
bool TSchemaInstaller::ExistePermissao(const QString &tabela, const QString &role)
{
    try
    {
        const TDBResult r =
            query(QStringLiteral("SELECT has_table_privilege(:r, :t, 'UPDATE') AS pode"),
                  {{QStringLiteral("r"), role}, {QStringLiteral("t"), QStringLiteral("public.") + tabela}});
        return r.boolean(0, QStringLiteral("pode"));
    }
    catch (const EDatabaseError &)
    {
        return false;
    }
}

// Compares a COMMENT ON COLUMN line with the comment the database holds, so that an unchanged one
// is not written again. A line of another form gives false, and the caller then runs it as it
// stands.
bool TSchemaInstaller::ExisteComentario(const QString &linha)
{
    static const QRegularExpression re(QStringLiteral("^COMMENT ON COLUMN\\s+([^.\\s]+)\\.(\\S+)\\s+IS\\s+'(.*)';$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(linha.trimmed());
    if (!m.hasMatch())
        return false;
    // The line holds the text as an SQL literal, with quotes doubled, while the catalogue returns
    // it plain: "caixa d''agua" must become "caixa d'agua" before the comparison. The text also
    // needs the Latin-1 conversion below, because AtualizaSQL_BD applied it when the comment was
    // written; otherwise a comment with a long dash would look changed at every run.
    QString text = m.captured(3);
    text.replace(QLatin1String("''"), QLatin1String("'"));
    return exists(
        QStringLiteral("SELECT 1 FROM pg_catalog.pg_attribute a JOIN pg_stat_user_tables t ON t.relid = a.attrelid "
                       "WHERE t.schemaname = 'public' AND t.relname = :t AND a.attname = :c AND a.attnum > 0 "
                       "AND NOT a.attisdropped AND col_description(a.attrelid, a.attnum) = :x"),
        {{QStringLiteral("t"), cut63(m.captured(1))},
         {QStringLiteral("c"), cut63(m.captured(2))},
         {QStringLiteral("x"), textoBanco(text)}});
}

// Counts the rows that meet the condition. A failed query, for example on a table or column this
// database does not have, gives false like a count of zero. The corrections of older databases
// lean on this: where the structure is absent they see nothing to correct and run nothing. The
// message is shown for a count of zero and not for a failure.
bool TSchemaInstaller::fExisteRegistro_DB(const QString &tabela, const QString &condicao, const QString &mensagem)
{
    try
    {
        QString sql = QStringLiteral("SELECT count(*) AS NC FROM ") + tabela;
        if (!condicao.isEmpty())
            sql += QStringLiteral(" WHERE ") + condicao;
        const TDBResult r = query(sql);
        // The alias is written NC but read as nc, because the server folds an unquoted name to
        // lower case.
        const bool found = r.largeInt(0, QStringLiteral("nc")) > 0;
        if (!found && !mensagem.isEmpty())
            report(QStringLiteral("Registro não localizado! ") + mensagem);
        return found;
    }
    catch (const EDatabaseError &)
    {
        return false;
    }
}

// Gives one value of the first row as text. No row, a null and a failed query all come back as an
// empty string, so callers that compare with a definite answer such as "0" or "integer" do nothing
// in these three cases. Both tabela and campo go into the SQL as written, which allows joins and
// expressions such as count(id).
QString TSchemaInstaller::fRetornaValor_DB(const QString &tabela, const QString &campo, const QString &condicao,
                                           const QString &mensagem)
{
    try
    {
        QString sql = QStringLiteral("SELECT ") + campo + QStringLiteral(" AS VALOR FROM ") + tabela;
        if (!condicao.isEmpty())
            sql += QStringLiteral(" WHERE ") + condicao;
        const TDBResult r = query(sql);
        if (r.isEmpty())
        {
            if (!mensagem.isEmpty())
                report(QStringLiteral("Registro não Encontrato! ") + mensagem);
            return QString();
        }
        const QVariant v = r.value(0, QStringLiteral("valor"));
        if (v.isNull())
            return QString();
        // Booleans become "S" or "N", the form ApagaParametro compares with. Floating values get
        // two decimals and a point, so 2.5 becomes "2.50"; a count is an integer and stays "0".
        switch (v.typeId())
        {
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
        case QMetaType::Double:
        case QMetaType::Float: return QString::number(v.toDouble(), 'f', 2);
        default: return v.toString();
        }
    }
    catch (const EDatabaseError &e)
    {
        report(e.message());
        return QString();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Structure job

void TSchemaInstaller::PerguntaNumeroBase()
{
    // The presence of the function pega_bd is the record that the number was already given.
    if (ExisteFuncaoBD(QStringLiteral("pega_bd")))
        return; // fixed once per database, never asked again
    int numero = 1;
    // Without a handler the loop is not entered and the database gets number 1, as it does when
    // the question is cancelled. An invalid answer brings the question back.
    while (onPedeNumeroBase)
    {
        const std::optional<QString> answer = onPedeNumeroBase();
        if (!answer)
            break; // cancelling gives the default
        // A comma is accepted as the decimal sign and the fraction is then cut off: " 7,9 " is
        // read as 7.9 and gives 7, while "0,5" gives 0 and is refused by the range check.
        QString t = answer->trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok)
        {
            // Not a number: told why before the question comes again.
            report(QStringLiteral("\"%1\" não é um número: informe o número desta base de dados, de 1 a 99.")
                       .arg(answer->trimmed()));
            continue;
        }
        const int n = static_cast<int>(v);
        if (n < 1 || n > 99)
        {
            report(QStringLiteral("Número inválido"));
            continue;
        }
        numero = n;
        break;
    }
    // The number becomes part of the function's text, so it has to be a plain integer when it gets
    // here. The loop above ensures that: numero is either the initial 1 or a value between 1 and
    // 99.
    QString text = fCat.templateText(QStringLiteral("pega_bd"));
    text.replace(QLatin1String(":bd"), QString::number(numero));
    AtualizaSQL_BD(text);
}

// Works in two passes over the catalogue. The first creates the missing tables and completes the
// existing ones; the second adds foreign keys, which must wait because a table may refer to one
// that comes later in the catalogue. The corrections of older structures run after both, on tables
// that already have their new columns.
void TSchemaInstaller::AtualizaTabelas()
{
    setProgress(0, QStringLiteral("Atualizando Tabelas"));
    int pos = 0;
    for (const TSchemaTable &t : fCat.tables())
    {
        setProgress(++pos);
        if (!ExisteTabelaFB(t.name))
        {
            AtualizaSQL_BD(t.createStatement);
            QStringList aoPublico; // given to the group by Concede_Permissao_Grupo instead
            for (const auto &g : t.grants)
                if (g.name == QLatin1String("public"))
                    aoPublico << g.line;
            // Foreign keys are left for the second pass, and check lines for the loop below, which
            // looks each one up by name first. What remains of the lines after the CREATE TABLE,
            // such as indexes, comments and grants to named roles, runs in the order of the text.
            for (const QString &line : t.trailingStatements)
                if (!line.contains(QLatin1String("FOREIGN KEY")) && !line.contains(QLatin1String("CHECK")) &&
                    !aoPublico.contains(line))
                    AtualizaSQL_BD(line);
            // A new table gets its checks with it, so that a second run finds nothing to add.
            for (const auto &c : t.checks)
                if (!ExisteConstraint(c.name))
                    AtualizaSQL_BD(c.line);
        }
        else
        {
            // An existing table receives what it lacks and nothing that is present is altered
            // here, so a column with another type or size stays as it is until the corrections at
            // the end. The server refuses a new NOT NULL column without a DEFAULT while the table
            // has rows; that refusal is recorded and the loop goes on.
            for (const TSchemaColumn &c : t.columns)
                if (!ExisteCampoFB(c.name, t.name))
                    AtualizaSQL_BD(c.addStatement(t.name));
            // The catalogue keeps these lines as they stand inside CREATE TABLE, starting with
            // CONSTRAINT, so "ALTER TABLE t ADD" in front makes a complete statement.
            for (const auto &c : t.constraints)
                if (!ExisteConstraint(c.name))
                    AtualizaSQL_BD(QStringLiteral("ALTER TABLE %1 ADD %2").arg(t.name, c.line));
            // Grants to public are skipped here as they are for a new table. Running them would
            // give PUBLIC back the rights that Concede_Permissao_Grupo moves to the group, and the
            // two steps would undo each other at each run.
            for (const auto &g : t.grants)
                if (g.name != QLatin1String("public") && !ExistePermissao(t.name, g.name))
                    AtualizaSQL_BD(g.line);
            for (const auto &i : t.indexes)
                if (!ExisteIndex(i.name))
                    AtualizaSQL_BD(i.line);
            for (const auto &c : t.checks)
                if (!ExisteConstraint(c.name))
                    AtualizaSQL_BD(c.line);
            for (const auto &c : t.comments)
                if (!ExisteComentario(c.line))
                    AtualizaSQL_BD(c.line);
        }
        // Holds for new and existing tables alike: a table whose catalogue text has no bd column
        // gets one here. The reload of seed sets compares bd to tell delivered rows from those of
        // the users.
        if (!ExisteCampoFB(QStringLiteral("bd"), t.name))
            AtualizaSQL_BD(QStringLiteral("ALTER TABLE %1 ADD bd integer").arg(t.name));
    }

    Libera_Permissao_Schema_Public();

    setProgress(0, QStringLiteral("Atualizando Tabelas"));
    pos = 0;
    for (const TSchemaTable &t : fCat.tables())
    {
        setProgress(++pos);
        for (const TSchemaForeignKey &fk : t.foreignKeys)
        {
            // The supporting index and the constraint are looked up separately, so a database that
            // has one of the two gets the other. The index name is "idx_" plus the name of the
            // foreign key.
            if (!ExisteIndex(fk.indexName()))
                AtualizaSQL_BD(fk.indexStatement(t.name));
            if (!ExisteConstraint(fk.name))
                AtualizaSQL_BD(fk.line);
        }
    }
    DropEstruturaAntiga();
}

// Every role gets USAGE on schema public through PUBLIC, and the group through a grant of its own; no other role
// by name. A grant to a role by name would tie it to this database (pg_shdepend), and dropping a user's role from
// another database of the same server would then fail; grants by name that older runs made are taken back. Usage
// alone opens nothing: the objects in the schema are the group's.
void TSchemaInstaller::Libera_Permissao_Schema_Public()
{
    setProgress(fPosition, QStringLiteral("Atualizando Acesso ao Schema PUBLIC"));
    const QString erro = QStringLiteral("Erro ao conceder acesso ao schema public");
    // Runs one statement under its own savepoint, so a refused one undoes itself alone and the
    // next still runs. The user sees the general message in erro, while the failure list keeps the
    // statement with the server's reason.
    const auto executa = [&](const QString &sql) {
        try
        {
            TDBTransaction tx(*fCon, TDBTransaction::Savepoint);
            fCon->execScript(sql);
            tx.commit();
        }
        catch (const EDatabaseError &e)
        {
            fFailures << sql + QStringLiteral("\n  ") + e.message();
            report(erro);
        }
        QCoreApplication::processEvents();
    };
    executa(QStringLiteral("GRANT USAGE ON SCHEMA public TO PUBLIC"));
    TDBResult porNome;
    try
    {
        // The server writes the REVOKE statements itself, quoting each role name with %I. The
        // owner of the schema and the group are left out, and PUBLIC drops out in the join, since
        // its grantee number 0 belongs to no role. A schema whose rights were never changed has a
        // null list and yields no row.
        porNome =
            query(QStringLiteral(
                      "SELECT format('REVOKE USAGE ON SCHEMA public FROM %I', r.rolname) AS comando FROM "
                      "pg_catalog.pg_namespace n CROSS JOIN LATERAL aclexplode(n.nspacl) a JOIN pg_catalog.pg_roles "
                      "r ON r.oid = a.grantee WHERE n.nspname = 'public' AND a.privilege_type = 'USAGE' AND "
                      "a.grantee <> n.nspowner AND r.rolname <> :g"),
                  {{QStringLiteral("g"), fGrupo}});
    }
    catch (const EDatabaseError &)
    {
        report(erro);
        return;
    }
    for (int i = 0; i < porNome.rows.size(); ++i)
        executa(porNome.text(i, QStringLiteral("comando")));
}

void TSchemaInstaller::AtualizaSequencias()
{
    setProgress(0, QStringLiteral("Atualizando Sequencias"));
    int pos = 0;
    for (const TSchemaTable &t : fCat.tables())
    {
        setProgress(++pos);
        // The name follows from the table: cidade gives seq_cidade_id. A sequence that exists is
        // left untouched, since creating it again would fail and resetting it could hand out ids
        // already in use.
        const QString seq = QStringLiteral("seq_") + t.name + QStringLiteral("_id");
        if (!ExisteSequecia(seq))
            AtualizaSQL_BD(QStringLiteral("CREATE SEQUENCE %1;").arg(seq));
    }
}

// The order follows the dependencies: the id function, the shared trigger function and its
// triggers, the first rows, then types, functions, views, triggers and indexes. A trigger can be
// created only when its function exists, and a function may name a type or a view a function.
void TSchemaInstaller::AtualizaFuncoes()
{
    // Runs at every structure job without a look-up. Valida_Tipo_Operacao_Numero also calls
    // gera_id after the job.
    AtualizaSQL_BD(fCat.identity());
    if (!ExisteFuncaoBD(QStringLiteral("regrabase_bi")))
        AtualizaSQL_BD(fCat.templateText(QStringLiteral("regrabase_bi")));
    int pos = 0;
    for (const TSchemaTable &t : fCat.tables())
    {
        setProgress(++pos);
        // Every table gets the same BEFORE INSERT trigger under its own name, so cidade gets
        // cidade_bi, and all of them share the function regrabase_bi created just above.
        const QString trg = t.name + QStringLiteral("_bi");
        if (!ExisteTrigger(trg))
            AtualizaSQL_BD(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON public.%2 FOR EACH ROW EXECUTE PROCEDURE "
                                          "public.regrabase_bi()")
                               .arg(trg, t.name));
    }
    // The comparison is with the text "0", not with an empty result: if the table cannot be read
    // the answer is empty, and the first rows are not written into a database whose state is
    // unknown.
    if (fRetornaValor_DB(QStringLiteral("empresa"), QStringLiteral("count(id)"), QString()) == QLatin1String("0"))
    {
        // The company comes first because the rows after it carry its id 1, and the bank account
        // comes before the user's link to it. A first installation later replaces such rows
        // through the seed sets, matching them by id.
        static const char *const bootstrap[] = {
            "INSERT INTO empresa(id, emp_nome, emp_crt) VALUES (1, 'EMPRESA PADRAO', 1)",
            "INSERT INTO conta_banco(id, id_empresa, con_ban_conta, con_ban_agencia, con_ban_titular) VALUES (1, 1, "
            "'CAIXA PADRAO', 'CAIXA PADRAO', 'CAIXA PADRAO')",
            "INSERT INTO lista(id, id_empresa, lis_nome_lista, lis_principal) VALUES (1, 1, 'LISTA PADRAO', True)",
            "INSERT INTO local_produto(id, id_empresa, loc_pro_nome_local) VALUES (1, 1, 'LOCAL PADRAO')",
            "INSERT INTO usuario_empresa(id, id_usuario, id_empresa, usu_emp_padrao) VALUES (1, 1, 1, True)",
            "INSERT INTO usuario_conta_banco(id, id_usuario, id_conta_banco, usu_con_ban_padrao) VALUES (1, 1, 1, True "
            ")"};
        for (const char *s : bootstrap)
            AtualizaSQL_BD(QString::fromLatin1(s));
    }
    setProgress(fPosition, QStringLiteral("Atualizando Types do BD"));
    // A type is created when missing and never replaced, because the server has no CREATE OR
    // REPLACE for types and tables or functions may already use it.
    for (const TSchemaEntry &e : fCat.entries(skType))
        if (e.carried() && !ExisteType(e.name))
            AtualizaSQL_BD(e.ddl);
    setProgress(fPosition, QStringLiteral("Atualizando Funções do BD"));
    // Functions run without a look-up, so a changed text reaches an existing database. Functions
    // whose arguments changed were already dropped and re-created by refazFuncoesAlteradas, which
    // ran at the end of the table step.
    for (const TSchemaEntry &e : fCat.entries(skFunction))
    {
        if (!e.carried())
            continue;
        addLog(e.name);
        AtualizaSQL_BD(e.ddl);
    }
    setProgress(fPosition, QStringLiteral("Atualizando Views do BD"));
    for (const TSchemaEntry &e : fCat.entries(skView))
        if (e.carried())
            AtualizaSQL_BD(e.ddl); // granted to the group at the end of the job
    // The connection is renewed between views and triggers. A failure here is recorded and shown,
    // and the steps below still run; each of them reports for itself if the connection is gone.
    try
    {
        // A transaction of the caller keeps its connection: dropping it would lose the caller's work.
        if (!fCon->inTransaction())
        {
            fCon->disconnect();
            fCon->connect();
        }
    }
    catch (const EDatabaseError &e)
    {
        fFailures << QStringLiteral("Reconexão: ") + e.message();
        report(e.message());
    }
    setProgress(fPosition, QStringLiteral("Atualizando Triggers do BD"));
    for (const TSchemaEntry &e : fCat.entries(skTrigger))
        if (e.carried() && !ExisteTrigger(e.name))
            AtualizaSQL_BD(e.ddl);
    // A unique index that rows of an older database break is reported and left out, as any failing statement.
    for (const TSchemaEntry &e : fCat.entries(skIndex))
    {
        // An index is compared by name alone, so one that exists with another definition stays as
        // it is; refazIndice is the method that compares definitions.
        if (!e.carried() || ExisteIndex(e.name))
            continue;
        // This index cannot be built while two active entries share a key, so the data is prepared
        // and checked first. When the check finds repeats the index is skipped, and the next
        // structure run tries again because the index is still missing.
        if (e.name == QLatin1String("documento_chave_entrada") && !preparaChaveEntradas())
            continue;
        // The operator class gin_trgm_ops belongs to the pg_trgm extension, and without it the
        // server rejects the whole CREATE INDEX. An extension that cannot be installed for lack of
        // rights is noted in the log and is not counted as a failure.
        if (e.ddl.contains(QLatin1String("gin_trgm_ops")) && !extensaoTrigramas())
            continue;
        AtualizaSQL_BD(e.ddl);
    }
}

// A trigram index needs the server's trigram extension. It is a trusted one: a role that may create objects in
// the database installs it; without that right the index is left out and the searches read every row, as before.
bool TSchemaInstaller::extensaoTrigramas()
{
    if (exists(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm'"), {}))
        return true;
    // Asking for the right first keeps a role without it from collecting a failed statement at
    // each run. A failed look-up counts as having no right.
    if (!exists(QStringLiteral("SELECT 1 WHERE has_database_privilege(current_database(), 'CREATE')"), {}))
    {
        addLog(QStringLiteral("Extensão pg_trgm não instalada (sem permissão de criar objetos no banco): a pesquisa "
                              "de pessoas por parte do nome segue sem índice."));
        return false;
    }
    // IF NOT EXISTS covers an extension that appeared after the look-up above.
    return AtualizaSQL_BD(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
}

// Fills the key of older entries from their linked NF-e and then looks for keys used more than
// once in the same company. True means that no repeat was found and the unique index can be tried.
// The filling touches rows without a key only, so running it again changes nothing.
bool TSchemaInstaller::preparaChaveEntradas()
{
    // The entry by NF-e is the only operation whose document carries the supplier's key.
    const TDBParams op{{QStringLiteral("op"), kOperacaoEntradaNfe}};
    // An NF-e access key has 44 characters; an incomplete one is not copied. The type 'E' keeps to
    // incoming notes.
    if (!AtualizaSQL_BD(
            QStringLiteral("UPDATE documento d SET doc_chave_entrada = n.id_chave FROM liga_documento_nfe "
                           "l JOIN nfe n ON n.id = l.id_nfe WHERE l.id_documento = d.id AND d.id_operacao = "
                           ":op AND n.entsai = 'E' AND length(n.id_chave) = 44 AND d.doc_chave_entrada IS "
                           "NULL"),
            true, QString(), op))
        return false;
    TDBResult r;
    try
    {
        // Cancelled documents do not count as repeats, which is why cancelling the surplus entries
        // is enough to get past this check. Three active entries with one key in one company form
        // one group and give one message with the three numbers in order.
        r = query(
            QStringLiteral("SELECT d.id_empresa, d.doc_chave_entrada, string_agg(d.doc_numero::text, ', ' ORDER BY "
                           "d.doc_numero) AS numeros FROM documento d WHERE d.doc_chave_entrada IS NOT NULL AND "
                           "NOT d.doc_cancelado GROUP BY 1, 2 HAVING count(*) > 1 ORDER BY 1, 2"));
    }
    catch (const EDatabaseError &e)
    {
        fFailures << QStringLiteral("Entradas com a mesma chave de NF-e\n  ") + e.message();
        report(e.message());
        return false;
    }
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const QString linha = QStringLiteral("Entradas com a mesma chave de NF-e %1 na empresa %2: números %3. Cancele "
                                             "as repetidas e rode a estrutura de novo.")
                                  .arg(r.text(i, QStringLiteral("doc_chave_entrada")),
                                       r.text(i, QStringLiteral("id_empresa")), r.text(i, QStringLiteral("numeros")));
        // Each repeated key goes into the failure list, so the job ends as not concluded until the
        // users have settled the repeats.
        fFailures << linha;
        report(linha);
    }
    return r.isEmpty();
}

// Gives each pair of operation type and company its numbering row where it has none. With 3 types
// and 2 companies there must be 6 rows; if 5 exist, one is inserted. Existing rows and their
// counters stay untouched, so the method can run after every job. The series starts at 1 for a
// type with a fiscal document model and at 0 for the others.
void TSchemaInstaller::Valida_Tipo_Operacao_Numero()
{
    if (!ExisteTabelaFB(QStringLiteral("tipo_operacao_numero")))
        return;
    AtualizaSQL_BD(QStringLiteral(
        "INSERT INTO tipo_operacao_numero (id, id_tipo_operacao, id_empresa, tip_ope_num_sequencia, tip_ope_num_serie) "
        "SELECT gera_id('seq_tipo_operacao_numero_id'), t.id, e.id, 0, "
        "CASE WHEN COALESCE(t.tip_ope_modelo_documento_fiscal, '') = '' THEN 0 ELSE 1 END "
        "FROM tipo_operacao t CROSS JOIN empresa e "
        "WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero n WHERE n.id_tipo_operacao = t.id AND n.id_empresa = "
        "e.id) "
        "ORDER BY e.id, t.id"));
}

// ---------------------------------------------------------------------------------------------------------------
// Fixed corrections of older databases

bool TSchemaInstaller::TamanhoCampoFB(const QString &campo, const QString &tabela, const QString &tipo, int tamanho,
                                      int casas)
{
    try
    {
        const TDBResult r = query(QStringLiteral("SELECT data_type, character_maximum_length, numeric_precision, "
                                                 "numeric_scale FROM information_schema.columns WHERE table_schema = "
                                                 "'public' AND table_name = :t AND column_name = :c"),
                                  {{QStringLiteral("t"), tabela.toLower()}, {QStringLiteral("c"), campo.toLower()}});
        // A column this database lacks needs no correction and counts as success.
        if (r.isEmpty())
            return true;
        const QString dataType = r.text(0, QStringLiteral("data_type"));
        const QString base = QStringLiteral("ALTER TABLE public.%1 ALTER COLUMN %2 TYPE ").arg(tabela, campo);
        // Two cases follow: another type, where a change to VARCHAR is the one carried out, and
        // the right type with another size. For the remaining types a difference is written to the
        // failure list and the column stays as it is.
        if (dataType != tipo)
        {
            if (tipo == QLatin1String("character varying"))
            {
                if (r.integer(0, QStringLiteral("character_maximum_length")) != tamanho)
                    AtualizaSQL_BD(base + QStringLiteral("VARCHAR(%1)").arg(tamanho));
            }
            else
            {
                fFailures << QStringLiteral("%1.%2: %3 em vez de %4").arg(tabela, campo, dataType, tipo);
                report(QStringLiteral("Alteração de tipo de campo ainda não preparada para determinados compos !"));
            }
        }
        else if (tipo == QLatin1String("numeric"))
        {
            // Precision and scale are compared together: a NUMERIC(15,2) asked to be
            // NUMERIC(18,10) differs in both and is altered, and at the next run both match and no
            // statement is sent. The value of casas matters in this branch alone.
            if (r.integer(0, QStringLiteral("numeric_precision")) != tamanho ||
                r.integer(0, QStringLiteral("numeric_scale")) != casas)
                AtualizaSQL_BD(base + QStringLiteral("NUMERIC(%1,%2)").arg(tamanho).arg(casas));
        }
        else if (tipo == QLatin1String("character varying"))
        {
            if (r.integer(0, QStringLiteral("character_maximum_length")) != tamanho)
                AtualizaSQL_BD(base + QStringLiteral("VARCHAR(%1)").arg(tamanho));
        }
        // True says that the column could be examined. Whether an ALTER was accepted is found in
        // the failure list, where AtualizaSQL_BD records a refusal.
        return true;
    }
    catch (const EDatabaseError &)
    {
        return false;
    }
}

// Changes the type of a column and, unlike TamanhoCampoFB, does not look at its size. A
// VARCHAR(20) asked to be VARCHAR(50) already has the type and stays at 20; the size is used just
// when the column is converted from another type.
bool TSchemaInstaller::MudarTipoCampoFB(const QString &campo, const QString &tabela, const QString &tipo, int tamanho)
{
    try
    {
        const TDBResult r =
            query(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = "
                                 "'public' AND table_name = :t AND column_name = :c"),
                  {{QStringLiteral("t"), tabela.toLower()}, {QStringLiteral("c"), campo.toLower()}});
        if (r.isEmpty() || r.text(0, QStringLiteral("data_type")) == tipo)
            return true;
        const QString base = QStringLiteral("ALTER TABLE public.%1 ALTER COLUMN %2 TYPE ").arg(tabela, campo);
        if (tipo == QLatin1String("character varying"))
            return AtualizaSQL_BD(base + QStringLiteral("VARCHAR(%1)").arg(tamanho));
        if (tipo == QLatin1String("integer"))
        {
            // A text column of digits with blanks needs the trimmed cast once the plain change is refused.
            try
            {
                // This first attempt bypasses AtualizaSQL_BD on purpose: a refusal is expected for
                // a character column and must not appear in the failure list. The savepoint undoes
                // the failed statement, so that the second form can run in the same transaction.
                TDBTransaction tx(*fCon, TDBTransaction::Savepoint);
                fCon->execScript(base + QStringLiteral("integer"));
                tx.commit();
                addLog(QStringLiteral("> ") + base + QStringLiteral("integer"));
                return true;
            }
            catch (const EDatabaseError &)
            {
                // refused: the trimmed cast below
            }
            // A stored ' 42 ' becomes 42. A value with something other than digits makes the
            // server refuse the whole change, and that refusal is recorded while the column keeps
            // its type.
            return AtualizaSQL_BD(base + QStringLiteral("integer USING (trim(%1)::integer)").arg(campo));
        }
        return true;
    }
    catch (const EDatabaseError &)
    {
        return false;
    }
}

// Retires parameter id. With destino 0, or a target that does not exist, the parameter and its
// company values are deleted. With an existing target the old setting is carried over where both
// parameters are of the same kind, per company or general. A parameter already gone ends the
// method at once, so a second run changes nothing.
void TSchemaInstaller::ApagaParametro(int id, int destino)
{
    if (!fExisteRegistro_DB(QStringLiteral("parametro"), QStringLiteral("id = %1").arg(id)))
        return;
    // The company values go first, because they refer to the parameter by id_parametro.
    const auto apaga = [this](int p) {
        AtualizaSQL_BD(QStringLiteral("delete from empresa_parametro where id_parametro=%1").arg(p));
        AtualizaSQL_BD(QStringLiteral("delete from parametro where id=%1").arg(p));
    };
    if (destino == 0 || !fExisteRegistro_DB(QStringLiteral("parametro"), QStringLiteral("id = %1").arg(destino)))
    {
        apaga(id);
        return;
    }
    // The column par_empresa says whether a parameter is kept per company; fRetornaValor_DB turns
    // its boolean into "S" or "N". A null comes back empty and so ends in the last branch below.
    const QString a =
        fRetornaValor_DB(QStringLiteral("parametro"), QStringLiteral("par_empresa"), QStringLiteral("id = %1").arg(id));
    const QString b = fRetornaValor_DB(QStringLiteral("parametro"), QStringLiteral("par_empresa"),
                                       QStringLiteral("id = %1").arg(destino));
    if (a == QLatin1String("S") && b == QLatin1String("S"))
    {
        // Both are kept per company: the values of the target make room and those of the old
        // parameter take its id. For 64 and 73, the company rows of 73 are deleted, the rows of 64
        // become rows of 73 and parameter 64 goes last, when nothing refers to it any more.
        AtualizaSQL_BD(QStringLiteral("delete from empresa_parametro where id_parametro=%1").arg(destino));
        AtualizaSQL_BD(
            QStringLiteral("update empresa_parametro set id_parametro=%1 where id_parametro=%2").arg(destino).arg(id));
        AtualizaSQL_BD(QStringLiteral("delete from parametro where id=%1").arg(id));
    }
    else if (a == QLatin1String("N") && b == QLatin1String("N"))
    {
        // Both are general, so the setting lives in the parameter row itself. The row of the
        // target is deleted and the old row takes over its id, which brings the old value along;
        // doing the update first would collide with the target's id.
        AtualizaSQL_BD(QStringLiteral("delete from empresa_parametro where id_parametro=%1").arg(destino));
        AtualizaSQL_BD(QStringLiteral("delete from parametro where id=%1").arg(destino));
        AtualizaSQL_BD(QStringLiteral("update parametro set id=%1 where id=%2").arg(destino).arg(id));
    }
    else
    {
        // One is general and the other per company, so their values have no common form. The old
        // parameter is deleted and the target keeps what it has.
        apaga(id);
    }
}

// The look-up keeps a database that is already corrected free of failing statements. There is no
// CASCADE, so the server refuses to drop a column that a view still uses, and the column then
// stays with the failure recorded.
void TSchemaInstaller::ApagaCampo(const QString &tabela, const QString &campo)
{
    if (ExisteCampoFB(campo, tabela))
        AtualizaSQL_BD(QStringLiteral("ALTER TABLE public.%1 DROP COLUMN %2;").arg(tabela, campo));
}

// Without CASCADE the server refuses a table to which a foreign key still points, so the referring
// columns or tables must be dropped before it.
void TSchemaInstaller::ApagaTabela(const QString &tabela)
{
    if (ExisteTabelaFB(tabela))
        AtualizaSQL_BD(QStringLiteral("DROP TABLE public.%1;").arg(tabela));
}

// Rebuilds an index only when it is missing or defined otherwise, so a corrected database is left as it is.
void TSchemaInstaller::refazIndice(const QString &indice, const QString &criacao)
{
    const QString wanted = criacao;
    QString atual;
    try
    {
        const TDBResult r =
            query(QStringLiteral("SELECT pg_get_indexdef(c.oid) AS definicao FROM pg_class c WHERE c.relname = :n "
                                 "AND c.relkind = 'i'"),
                  {{QStringLiteral("n"), indice}});
        if (!r.isEmpty())
            atual = r.text(0, QStringLiteral("definicao"));
    }
    catch (const EDatabaseError &)
    {
        // no definition to compare: the index is built again
    }
    // Spaces, brackets and letter case are ignored, since the server prints a definition with its
    // own spacing and extra brackets. Everything else must match its form: a criacao without
    // "USING btree" or the schema name would differ at each run and rebuild the index every time.
    const auto norm = [](QString s) {
        s.remove(QRegularExpression(QStringLiteral("[\\s()]")));
        return s.toLower();
    };
    if (!atual.isEmpty() && norm(atual) == norm(wanted))
        return;
    // Drop and creation are two separate statements. If the creation is refused, for example
    // because of repeated rows, the index is missing afterwards and the next run finds no
    // definition and tries again.
    if (!atual.isEmpty())
        AtualizaSQL_BD(QStringLiteral("DROP INDEX public.%1;").arg(indice));
    AtualizaSQL_BD(wanted);
}

// The older structures, step by step in this order (the grants last, over the structure left by the others).
void TSchemaInstaller::DropEstruturaAntiga()
{
    // This runs at the end of AtualizaTabelas, when the tables have their new columns and before
    // AtualizaFuncoes creates functions and views. The changed functions are dropped first for
    // that reason. Each step checks what it finds, so on a corrected database the sequence sends
    // few or no statements.
    refazFuncoesAlteradas();
    apagaNumeracaoAntiga();
    apagaParametrosAntigos();
    alargaChaveBoleto();
    completaLinhasAntigas();
    ajustaRegrasFiscais();
    apagaColunasAntigas();
    ajustaTamanhosETipos();
    completaDatasQuitacao();
    ajustaColunasMdfe();
    corrigeEtiqueta();
    igualaAoNovo();
    // Tables that older versions granted to PUBLIC: the group takes PUBLIC's rights and the active users' roles
    // join it, in one transaction.
    Concede_Permissao_Grupo();
}

// Puts the drop and the new text into one script, which AtualizaSQL_BD runs in a single
// transaction: if the new text is refused, the drop is undone with it. The database function
// fn_drop_function must exist, which the caller checks.
bool TSchemaInstaller::ApagaFunction(const QString &nome, const QString &recriacao)
{
    QString sql = QStringLiteral("select fn_drop_function('%1');").arg(nome);
    if (!recriacao.isEmpty())
        sql += QLatin1Char('\n') + recriacao;
    return AtualizaSQL_BD(sql);
}

void TSchemaInstaller::refazFuncoesAlteradas()
{
    // Overloads of functions whose arguments changed. The carried text is re-created in the same transaction as
    // the drop, so no workstation finds the function missing; a function whose text this program does not carry
    // is left alone, since nothing would re-create it. fn_caixa is the retired name of fn_fin_caixa.
    if (ExisteFuncaoBD(QStringLiteral("fn_drop_function")))
    {
        // CREATE OR REPLACE replaces a function only when its argument types are the same; with
        // others it adds a second one beside the old, and calls can become ambiguous. That is why
        // a function whose arguments change has to be dropped by name and belongs in this list.
        static const char *const names[] = {"fn_fin_extrato",         "fn_fin_quitacao",
                                            "fn_fin_estoque",         "fn_financeiro",
                                            "fn_fin_lancamento",      "fn_can_estoque",
                                            "fn_can_financeiro",      "fn_caixa",
                                            "fn_pro_estoque_entrada", "fn_consulta_movimento_pessoa_credito"};
        const QVector<TSchemaEntry> funcs = fCat.entries(skFunction);
        for (const char *n : names)
        {
            const QString name = QString::fromLatin1(n);
            // A function that is not there has nothing to drop; if the catalogue carries it,
            // AtualizaFuncoes creates it later in the same job.
            if (!ExisteFuncaoBD(name))
                continue;
            if (name == QLatin1String("fn_caixa"))
            {
                ApagaFunction(name);
                continue;
            }
            for (const TSchemaEntry &e : funcs)
                if (e.name == name && e.carried())
                    ApagaFunction(name, e.ddl);
        }
    }
}

void TSchemaInstaller::apagaNumeracaoAntiga()
{
    // The older one-argument numbering function.
    if (ExisteFuncaoBD2(QStringLiteral("fn_proximo_tipo_operacao_numero"), QStringLiteral("{id_tipo_operacao_numero}")))
        AtualizaSQL_BD(
            QStringLiteral("DROP FUNCTION public.fn_proximo_tipo_operacao_numero(id_tipo_operacao_numero integer)"));
}

void TSchemaInstaller::apagaParametrosAntigos()
{
    // Retired system parameters. 135 stays: the catalogue still holds it, and deleting it reset the shop's
    // value at every structure run.
    if (ExisteTabelaFB(QStringLiteral("parametro")))
    {
        // With target 0 these are deleted together with their company values. In contrast, 64
        // hands its setting over to 73 below.
        for (int id : {5, 13, 37, 38, 39, 69, 70})
            ApagaParametro(id, 0);
        ApagaParametro(64, 73);
    }
    // Retired permission 159.
    if (fExisteRegistro_DB(QStringLiteral("permissao"), QStringLiteral("id = 159")) ||
        fExisteRegistro_DB(QStringLiteral("usuario_permissao"), QStringLiteral("id_permissao = 159")))
    {
        // The rows that refer to the permission are removed before the permission itself. The
        // condition above also looks at usuario_permissao, so user rights left behind by an
        // earlier partial deletion are still cleaned up.
        AtualizaSQL_BD(QStringLiteral("delete from usuario_permissao where id_permissao = 159"));
        AtualizaSQL_BD(QStringLiteral("delete from relatorio where id_permissao = 159"));
        AtualizaSQL_BD(QStringLiteral("delete from permissao where id = 159"));
    }
}

// Acts just on the answer "integer". A column already widened, a missing table and a failed
// look-up give other answers, and no statement is sent.
void TSchemaInstaller::alargaChaveBoleto()
{
    // The receivable of a bank slip is a bigint key.
    if (fRetornaValor_DB(
            QStringLiteral("information_schema.columns"), QStringLiteral("data_type"),
            QStringLiteral("table_schema = 'public' AND table_name = 'boleto' AND column_name = 'id_receber'")) ==
        QLatin1String("integer"))
        AtualizaSQL_BD(QStringLiteral("ALTER TABLE public.boleto ALTER COLUMN id_receber TYPE BIGINT"));
}

void TSchemaInstaller::completaLinhasAntigas()
{
    // Payment type and price list where older rows have none.
    if (fExisteRegistro_DB(QStringLiteral("receber"), QStringLiteral("id_tipo_pagamento IS NULL")))
        AtualizaSQL_BD(QStringLiteral("UPDATE RECEBER SET ID_TIPO_PAGAMENTO = 2 WHERE ID_TIPO_PAGAMENTO IS NULL"));
    // Each update is preceded by a look-up of the same condition. On a database already completed
    // no update is sent and the log stays free of statements that change nothing.
    if (fExisteRegistro_DB(QStringLiteral("pagar"), QStringLiteral("id_tipo_pagamento IS NULL")))
        AtualizaSQL_BD(QStringLiteral("UPDATE PAGAR SET ID_TIPO_PAGAMENTO = 2 WHERE ID_TIPO_PAGAMENTO IS NULL"));
    if (fExisteRegistro_DB(QStringLiteral("documento_produto"), QStringLiteral("id_lista IS NULL")))
        AtualizaSQL_BD(QStringLiteral("update documento_produto set id_lista = 1 where id_lista is null"));
    // Every product gets its extension row.
    if (fExisteRegistro_DB(QStringLiteral("produto pro"),
                           QStringLiteral("NOT EXISTS (SELECT 1 FROM produto_dado d WHERE d.id_produto = pro.id)")))
        AtualizaSQL_BD(
            QStringLiteral("INSERT INTO produto_dado (id_produto) SELECT ID from PRODUTO pro where pro.id not in "
                           "( select id_produto from produto_dado )"));
    if (fExisteRegistro_DB(QStringLiteral("produto_dado"), QStringLiteral("pro_dad_codigo_barras_sem_gtin is null")))
        AtualizaSQL_BD(QStringLiteral("update produto_dado set pro_dad_codigo_barras_sem_gtin=true where "
                                      "pro_dad_codigo_barras_sem_gtin is null"));
}

void TSchemaInstaller::ajustaRegrasFiscais()
{
    // Tax rules: defaults of the narrowing columns, the unique index and the check constraint.
    if (ExisteTabelaFB(QStringLiteral("operacao_empresa_regra")))
    {
        // The empty values are filled before the unique index is built. In the index the id
        // columns go through COALESCE but the two validity dates do not, and the server treats
        // nulls in a unique index as different from one another: rules with an empty date could be
        // repeated without notice.
        if (fExisteRegistro_DB(QStringLiteral("operacao_empresa_regra"),
                               QStringLiteral("ope_reg_tipo_tributo is null")))
            AtualizaSQL_BD(QStringLiteral("update operacao_empresa_regra set ope_reg_tipo_tributo = -1 where "
                                          "ope_reg_tipo_tributo is null"));
        if (fExisteRegistro_DB(QStringLiteral("operacao_empresa_regra"),
                               QStringLiteral("ope_reg_vigencia_inicial is null")))
            AtualizaSQL_BD(QStringLiteral("update operacao_empresa_regra set ope_reg_vigencia_inicial = '01/01/2000' "
                                          "where ope_reg_vigencia_inicial is null"));
        if (fExisteRegistro_DB(QStringLiteral("operacao_empresa_regra"),
                               QStringLiteral("ope_reg_vigencia_final is null")))
            AtualizaSQL_BD(QStringLiteral("update operacao_empresa_regra set ope_reg_vigencia_final = '31/12/2099' "
                                          "where ope_reg_vigencia_final is null"));
        // COALESCE makes an empty reference count as 0, so two rules that both leave id_produto
        // empty and agree in the other columns collide as they should. The definition is written
        // in the form the server prints, which refazIndice needs to recognise an index that is
        // already right.
        refazIndice(
            QStringLiteral("operacao_empresa_regra_idx"),
            QStringLiteral("CREATE UNIQUE INDEX operacao_empresa_regra_idx ON public.operacao_empresa_regra USING "
                           "btree ((COALESCE(id_operacao_empresa, 0)), (COALESCE(id_produto, 0)), "
                           "(COALESCE(id_ncm_grupo, 0)), (COALESCE(id_ncm_subgrupo, 0)), (COALESCE(id_ncm, 0)), "
                           "(COALESCE(id_cfop_origem, 0)), (COALESCE(id_uf, 0)), (COALESCE(ope_reg_indfinal, 0)), "
                           "(COALESCE(ope_reg_indiedest, 0)), (COALESCE(ope_reg_tipo_tributo, 0)), "
                           "ope_reg_vigencia_inicial, ope_reg_vigencia_final)"));
        const QString chk =
            fRetornaValor_DB(QStringLiteral("pg_constraint"), QStringLiteral("pg_get_constraintdef(oid)"),
                             QStringLiteral("conname = 'operacao_empresa_regra_chk'"));
        // This is the server's own rendering of the constraint, brackets included, and it is
        // compared character by character. The ADD statement below is written more simply but is
        // printed back in this form; a change to the rule must be made in both texts, or the
        // constraint is dropped and added again at each run.
        const QString wanted =
            QStringLiteral("CHECK (((COALESCE(id_icms_cst, 0) >= 0) OR (COALESCE(id_icms_csosn, 0) > 0)))");
        if (chk != wanted)
        {
            // A database without the constraint gives an empty text; it then skips the drop and
            // goes straight to the creation.
            if (!chk.isEmpty())
                AtualizaSQL_BD(QStringLiteral("ALTER TABLE public.operacao_empresa_regra DROP CONSTRAINT "
                                              "operacao_empresa_regra_chk RESTRICT;"));
            AtualizaSQL_BD(QStringLiteral("ALTER TABLE public.operacao_empresa_regra ADD CONSTRAINT "
                                          "operacao_empresa_regra_chk CHECK ((COALESCE(id_icms_cst, 0) >= 0) OR "
                                          "(COALESCE(id_icms_csosn, 0) > 0));"));
        }
    }
}

void TSchemaInstaller::apagaColunasAntigas()
{
    // Dropped columns.
    static const char *const colunas[][2] = {{"pagar_aplicado", "id_conta_banco"},
                                             {"pagar_aplicado", "rec_apl_valor_total"},
                                             {"pagar_aplicado", "rec_apl_valor_aplicado"},
                                             {"pagar_aplicado", "rec_apl_data_quitado"},
                                             {"pagar_aplicado", "rec_apl_exclusao"},
                                             {"lista_regra", "id_ncm_grupo"},
                                             {"lista_regra", "id_ncm_subgrupo"},
                                             {"lista_regra", "id_regiao"},
                                             {"lista_regra", "id_segmento"},
                                             {"lista_regra", "lis_reg_data_inicial"},
                                             {"lista_regra", "lis_reg_data_final"},
                                             {"lista_regra", "lis_reg_ordem"},
                                             {"pessoa_grupo", "id_ti_segmento"},
                                             {"lancamento_contabil", "id_plano_conta_g5"},
                                             {"regra_contabil_plano_conta", "id_plano_conta_g5"}};
    // The columns go before the tables: id_plano_conta_g5 is removed from two tables here, so that
    // no foreign key on it can hold back plano_conta_g5 below. The grades are then dropped from 5
    // down to 1.
    for (const auto &c : colunas)
        ApagaCampo(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
    // The chart of accounts of five grades.
    for (const char *t : {"plano_conta_g5", "plano_conta_g4", "plano_conta_g3", "plano_conta_g2", "plano_conta_g1"})
        ApagaTabela(QString::fromLatin1(t));
    static const char *const colunas2[][2] = {{"receber_aplicado", "id_banco"},
                                              {"pagar_aplicado", "id_banco"},
                                              {"receber_aplicado", "id_documento_parcela"},
                                              {"pagar_aplicado", "id_documento_parcela"},
                                              {"receber_aplicado", "rec_apl_valor_abatimento"},
                                              {"pagar_aplicado", "pag_apl_valor_total"},
                                              {"pagar_aplicado", "pag_apl_valor_aplicado"},
                                              {"pagar_aplicado", "pag_apl_exclusao"}};
    for (const auto &c : colunas2)
        ApagaCampo(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
}

void TSchemaInstaller::ajustaTamanhosETipos()
{
    // Sizes and types.
    TamanhoCampoFB(QStringLiteral("pro_com_quantidade"), QStringLiteral("produto_composto"), QStringLiteral("numeric"),
                   16, 4);
    // Unit prices and costs keep ten decimals in 18 digits, which leaves eight digits before the
    // decimal point.
    for (const char *c : {"doc_pro_custo_unitario", "doc_pro_valor_unitario_bruto", "doc_pro_valor_unitario_bruto_nfe"})
        TamanhoCampoFB(QString::fromLatin1(c), QStringLiteral("documento_produto"), QStringLiteral("numeric"), 18, 10);
    // For these two columns the type alone decides: one that is already character varying is left
    // at its present length.
    MudarTipoCampoFB(QStringLiteral("pro_compatibilidade"), QStringLiteral("produto"),
                     QStringLiteral("character varying"), 50);
    MudarTipoCampoFB(QStringLiteral("car_nro_autorizacao"), QStringLiteral("cartao"),
                     QStringLiteral("character varying"), 50);
    // The stock movement index.
    if (ExisteTabelaFB(QStringLiteral("produto_movimento")))
        refazIndice(QStringLiteral("produto_movimento_idx"),
                    QStringLiteral("CREATE INDEX produto_movimento_idx ON public.produto_movimento USING btree "
                                   "(pro_mov_tipo_movimento, pro_mov_movimentacao, id_produto)"));
}

// Fills an empty posting date or time from the settlement one. Each row of the list gives the
// table for the update, the table for the look-up, the column to fill and the column to copy from.
// The first row sets rec_apl_data_lancamento = rec_apl_data_quitacao where the former is null.
void TSchemaInstaller::completaDatasQuitacao()
{
    // Settlement dates.
    static const char *const datas[][4] = {
        {"RECEBER_APLICADO", "receber_aplicado", "rec_apl_data_lancamento", "rec_apl_data_quitacao"},
        {"RECEBER_APLICADO", "receber_aplicado", "rec_apl_hora_lancamento", "rec_apl_hora_quitacao"},
        {"PAGAR_APLICADO", "pagar_aplicado", "pag_apl_data_lancamento", "pag_apl_data_quitacao"},
        {"PAGAR_APLICADO", "pagar_aplicado", "pag_apl_hora_lancamento", "pag_apl_hora_quitacao"}};
    for (const auto &d : datas)
        if (fExisteRegistro_DB(QString::fromLatin1(d[1]), QStringLiteral("%1 IS NULL").arg(QString::fromLatin1(d[2]))))
            AtualizaSQL_BD(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL")
                               .arg(QString::fromLatin1(d[0]), QString::fromLatin1(d[2]), QString::fromLatin1(d[3])));
}

void TSchemaInstaller::ajustaColunasMdfe()
{
    // Retired MDF-e columns.
    ApagaCampo(QStringLiteral("mdfe_rodo_veictracao_prop"), QStringLiteral("id_mdfe_rodo"));
    ApagaCampo(QStringLiteral("mdfe_rodo_veictracao_condutor"), QStringLiteral("id_mdfe_rodo"));
    // A column absent from this database is skipped by ApagaCampo, so the list can name columns
    // that existed in just some older structures.
    for (const char *c : {"serie", "numero", "cnpj", "razao", "ie", "emissao", "tipo_oeracao", "situacao", "manifesto",
                          "evento", "inclusao", "nsu", "valor", "id_pessoa_endereco"})
        ApagaCampo(QStringLiteral("mdfe"), QString::fromLatin1(c));
    ApagaCampo(QStringLiteral("mdfe_ide_infpercurso"), QStringLiteral("dhiniviagem"));
    // MDF-e and prescription columns.
    MudarTipoCampoFB(QStringLiteral("cmuncarrega"), QStringLiteral("mdfe_ide_infmuncarrega"), QStringLiteral("integer"),
                     0);
    MudarTipoCampoFB(QStringLiteral("id_chave"), QStringLiteral("mdfe"), QStringLiteral("character varying"), 44);
    TamanhoCampoFB(QStringLiteral("ufper"), QStringLiteral("mdfe_ide_infpercurso"), QStringLiteral("character varying"),
                   2);
    MudarTipoCampoFB(QStringLiteral("cuni"), QStringLiteral("mdfe_tot"), QStringLiteral("character varying"), 2);
    // The size 0 is a filler: MudarTipoCampoFB does not read it for integer. Weights or capacities
    // stored as text with blanks around them are converted by its trimmed cast.
    for (const char *c : {"tara", "capkg", "capm3"})
        MudarTipoCampoFB(QString::fromLatin1(c), QStringLiteral("mdfe_rodo_veictracao"), QStringLiteral("integer"), 0);
    TamanhoCampoFB(QStringLiteral("rntrc"), QStringLiteral("mdfe_rodo_veictracao_prop"),
                   QStringLiteral("character varying"), 8);
    MudarTipoCampoFB(QStringLiteral("art_codigo"), QStringLiteral("art"), QStringLiteral("character varying"), 20);
    MudarTipoCampoFB(QStringLiteral("rec_dosagem_aplicacao"), QStringLiteral("receita"),
                     QStringLiteral("character varying"), 100);
    MudarTipoCampoFB(QStringLiteral("rec_numero"), QStringLiteral("receita"), QStringLiteral("character varying"), 100);
}

void TSchemaInstaller::corrigeEtiqueta()
{
    // Label layout 11.
    if (fExisteRegistro_DB(
            QStringLiteral("etiqueta"),
            QStringLiteral("id = 11 AND eti_descricao IS DISTINCT FROM '3 Colunas : 25,40mm X 66,70mm T1'")))
        AtualizaSQL_BD(QStringLiteral(
            "UPDATE PUBLIC.ETIQUETA SET ETI_DESCRICAO = '3 Colunas : 25,40mm X 66,70mm T1' WHERE ID = 11"));
}

// A certificate password an earlier version stored in plain text is stored encrypted with this installation's key;
// the row changes only while it still holds the plain one, and the log never shows it.
void TSchemaInstaller::cifraSenhasCertificado()
{
    // A database whose company table has no such column has nothing to encrypt, and the query
    // below would fail on it.
    if (!ExisteCampoFB(QStringLiteral("emp_cert_senha"), QStringLiteral("empresa")))
        return;
    TDBResult claras;
    try
    {
        // The prefix marks a value that is already encrypted, so a password is not encrypted twice
        // and a second run finds no rows. Empty and null passwords are passed over by the first
        // condition.
        claras = query(QStringLiteral("SELECT id, emp_cert_senha FROM empresa WHERE emp_cert_senha <> '' AND "
                                      "emp_cert_senha NOT LIKE 'kivo1:%'"));
    }
    catch (const EDatabaseError &e)
    {
        fFailures << QStringLiteral("empresa.emp_cert_senha\n  ") + e.message();
        report(e.message());
        return;
    }
    // The first password that cannot be encrypted ends the loop. Rows already rewritten stay so,
    // and the others keep their value and are selected again at the next run.
    for (int i = 0; i < claras.rows.size(); ++i)
    {
        const QString senha = claras.text(i, QStringLiteral("emp_cert_senha"));
        QString cifrada;
        try
        {
            cifrada = SenhaCertificado::Cifra(senha);
        }
        catch (const std::exception &e)
        {
            fFailures << QString::fromStdString(e.what());
            report(QString::fromStdString(e.what()));
            return;
        }
        // The old value is part of the condition, so a password that a user changes between the
        // query and this statement is not overwritten. The SQL holds placeholders and a log text
        // is given, which keeps both forms of the password out of the log and of the statement
        // shown with a failure.
        AtualizaSQL_BD(QStringLiteral("UPDATE empresa SET emp_cert_senha = :c WHERE id = :id AND emp_cert_senha = :s"),
                       true,
                       QStringLiteral("UPDATE empresa SET emp_cert_senha = <cifrada> WHERE id = %1")
                           .arg(claras.integer(i, QStringLiteral("id"))),
                       {{QStringLiteral("c"), cifrada},
                        {QStringLiteral("id"), claras.integer(i, QStringLiteral("id"))},
                        {QStringLiteral("s"), senha}});
    }
}

void TSchemaInstaller::igualaAoNovo()
{
    // Widened columns and the phone-type key, so an older database ends as a new one starts.
    TamanhoCampoFB(QStringLiteral("vipidevol"), QStringLiteral("nfe_det"), QStringLiteral("numeric"), 15, 2);
    TamanhoCampoFB(QStringLiteral("pmixgn"), QStringLiteral("nfe_det_prod_comb"), QStringLiteral("numeric"), 6, 4);
    TamanhoCampoFB(QStringLiteral("qtdrat"), QStringLiteral("mdfe_doc_mun_nfe_tran"), QStringLiteral("numeric"), 6, 3);
    TamanhoCampoFB(QStringLiteral("qtdrat"), QStringLiteral("mdfe_doc_mun_nfe_tran_carga"), QStringLiteral("numeric"),
                   6, 3);
    TamanhoCampoFB(QStringLiteral("doc_ate_percentual_comissao"), QStringLiteral("documento_atendimento"),
                   QStringLiteral("numeric"), 7, 4);
    // The NFS-e rate is a fraction (0.025 for 2.5 %): two decimals would turn it into 0.03.
    for (const char *t : {"nfse_servico", "nfse_rps_servico"})
        TamanhoCampoFB(QStringLiteral("aliquotaservicos"), QString::fromLatin1(t), QStringLiteral("numeric"), 7, 4);
    // The certificate password is kept encrypted: a typed one of 100 characters takes 177.
    TamanhoCampoFB(QStringLiteral("emp_cert_senha"), QStringLiteral("empresa"), QStringLiteral("character varying"),
                   255);
    // Must follow the widening to 255 above: the encrypted form is longer than the typed one and
    // might not fit the column's older size.
    cifraSenhasCertificado();
    // The official texts: LC 116 items up to 487 characters, CEST descriptions up to 601, NCM names up to 1418.
    TamanhoCampoFB(QStringLiteral("ser_descricao"), QStringLiteral("servicos"), QStringLiteral("character varying"),
                   500);
    TamanhoCampoFB(QStringLiteral("ces_descricao"), QStringLiteral("cest"), QStringLiteral("character varying"), 1000);
    TamanhoCampoFB(QStringLiteral("ncm_descricao"), QStringLiteral("ncm"), QStringLiteral("character varying"), 2000);
    // The letter c in confdeltype means ON DELETE CASCADE: deleting a phone type would delete the
    // phones that use it. The constraint is replaced by the one in the catalogue, with drop and
    // creation in one script, so the table is not left without the key if the creation is refused.
    if (fRetornaValor_DB(QStringLiteral("pg_constraint"), QStringLiteral("confdeltype::text"),
                         QStringLiteral("conname = 'pessoa_telefone_fk_ti_tipo_telefone'")) == QLatin1String("c"))
    {
        const TSchemaTable *t = fCat.table(QStringLiteral("pessoa_telefone"));
        for (const auto &fk : t->foreignKeys)
            if (fk.name == QLatin1String("pessoa_telefone_fk_ti_tipo_telefone"))
                AtualizaSQL_BD(QStringLiteral("ALTER TABLE pessoa_telefone DROP CONSTRAINT %1;\n").arg(fk.name) +
                               fk.line);
    }
    // Removes a default of 0 from the id, with which rows inserted without an id would all receive
    // the same one. Any other default, or none, leaves the column alone.
    if (fRetornaValor_DB(QStringLiteral("information_schema.columns"), QStringLiteral("column_default"),
                         QStringLiteral("table_schema = 'public' AND table_name = 'nfse' AND column_name = 'id'")) ==
        QLatin1String("0"))
        AtualizaSQL_BD(QStringLiteral("ALTER TABLE public.nfse ALTER COLUMN id DROP DEFAULT"));
}

// ---------------------------------------------------------------------------------------------------------------
// Seed sets

namespace
{
// The element type of each CSV column kind, for the arrays that carry a set's columns.
QString arrayType(const QString &kind)
{
    if (kind == QLatin1String("n"))
        return QStringLiteral("numeric[]");
    if (kind == QLatin1String("d"))
        return QStringLiteral("date[]");
    if (kind == QLatin1String("b"))
        return QStringLiteral("boolean[]");
    return QStringLiteral("text[]");
}

// An array value in the server's text form: every element quoted with " and \ escaped, a null QString NULL.
// It is a parameter, read by the array input function, so no value can reach the statement's text.
QString arrayLiteral(const QVector<QStringList> &rows, int column)
{
    // Builds one column of the rows as a single array value. The values a"b, an empty text and a
    // null give {"a\"b","",NULL}. The array keeps the row order, since the server pairs the arrays
    // again by position.
    QString out = QStringLiteral("{");
    for (int r = 0; r < rows.size(); ++r)
    {
        if (r)
            out += QLatin1Char(',');
        const QString &v = rows[r][column];
        // The unquoted word is what the server reads as null; in quotes it would be the text
        // "NULL". A null QString and an empty one are different here, and seedRows chooses between
        // them on purpose.
        if (v.isNull())
        {
            out += QLatin1String("NULL");
            continue;
        }
        out += QLatin1Char('"');
        for (const QChar c : v)
        {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    }
    return out + QLatin1Char('}');
}

// "unnest(:c0::numeric[], ...) AS v(id, ...)" over the CSV columns of the rows, its arrays bound in params.
QString unnestSource(const TSeedSet &set, const QStringList &cols, const QVector<QStringList> &rows, TDBParams &params)
{
    // Two columns typed n and t, named id and nome, give "unnest(:c0::numeric[], :c1::text[]) AS
    // v(id, nome)". There is one parameter per column, not per value, so the number of parameters
    // does not grow with the rows. The first names in cols must be the CSV columns in file order.
    QStringList arrays;
    for (int i = 0; i < set.csvTypes.size(); ++i)
    {
        const QString p = QStringLiteral("c%1").arg(i);
        arrays << QStringLiteral(":%1::%2").arg(p, arrayType(set.csvTypes[i]));
        params.append({p, arrayLiteral(rows, i)});
    }
    return QStringLiteral("unnest(%1) AS v(%2)")
        .arg(arrays.join(QStringLiteral(", ")), cols.mid(0, set.csvTypes.size()).join(QStringLiteral(", ")));
}

// Takes the id of a seed line as text, for comparison with the ids read from the table: "( 12,
// 'Centro' );" gives "12". The id must therefore be the first value of the row.
QString rowId(const QString &line)
{
    const int open = line.indexOf(QLatin1Char('('));
    const int comma = line.indexOf(QLatin1Char(','), open);
    QString id = line.mid(open + 1, comma - open - 1);
    id.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return id;
}

// "prefix (row), (row) ... ON CONFLICT (id) DO UPDATE ..." from rows "( ... );".
QString batchStatement(const QString &prefix, const QStringList &rows, const QString &conflict)
{
    // The rows "(1, 'a');" and "(2, 'b');" become "(1, 'a'),", a new line and "(2, 'b')", followed
    // by the conflict clause and one semicolon. Each row loses its own semicolon, which would end
    // the statement early. The conflict text is appended directly after the last row, and rows
    // must not be empty.
    QString s = prefix + QLatin1Char('\n');
    for (int i = 0; i < rows.size(); ++i)
    {
        QString r = rows[i].trimmed();
        if (r.endsWith(QLatin1Char(';')))
            r.chop(1);
        s += r + (i + 1 < rows.size() ? QStringLiteral(",\n") : QString());
    }
    return s + conflict + QLatin1Char(';');
}
} // namespace

// Gives the rows of a set from one of two sources: lines carried in the program, returned as SQL
// text, or a CSV file, returned as checked values. The csv mark of the result tells gravaLinhas
// which form it has. Problems are put into erro and can arise only for a CSV set.
TSeedRows TSchemaInstaller::seedRows(const TSeedSet &set, QString *erro) const
{
    TSeedRows out;
    if (set.csvFile.isEmpty())
    {
        // The carried lines hold a placeholder for the default city, replaced here with its
        // number. The lines go into the statement as text, so they must come from the catalogue
        // and not from a data file.
        out.lines = set.rowLines();
        for (QString &r : out.lines)
            r.replace(QLatin1String(":cidade_padrao"), QString::number(fDefaultCity));
        return out;
    }
    out.csv = true;
    // Returns a result without rows, also dropping those already checked, so one bad line rejects
    // the whole file and no partial list is loaded.
    const auto falha = [&](const QString &m) {
        if (erro)
            *erro = m;
        return TSeedRows{{}, {}, true};
    };
    QFile f(QDir(fDataFolder).filePath(set.csvFile));
    if (fDataFolder.isEmpty() || !f.open(QIODevice::ReadOnly))
        return falha(
            QStringLiteral("Arquivo de dados \"%1\" não encontrado na pasta \"%2\"").arg(set.csvFile, fDataFolder));
    QString lido;
    // The file is read as UTF-8; text columns are converted to Latin-1 value by value below,
    // because bound values are not converted later. The reader puts its complaint into lido, which
    // stays empty when the file is well formed.
    const QVector<TCsvRecord> records = LeRegistrosCsv(QString::fromUtf8(f.readAll()), &lido);
    if (!lido.isEmpty())
        return falha(set.csvFile + QStringLiteral(", ") + lido);
    // Accepts "12", "-3" and "1234.56". A decimal comma, a thousands separator, an exponent and a
    // leading point such as ".5" are refused.
    static const QRegularExpression num(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    for (int r = 1; r < records.size(); ++r) // the first record names the columns
    {
        const TCsvRecord &rec = records[r];
        // A surplus or missing field would shift the values after it into other columns. The
        // message gives the line of the file, which can differ from the record's index.
        if (rec.fields.size() != set.csvTypes.size())
            return falha(QStringLiteral("%1, linha %2: %3 campos, esperados %4")
                             .arg(set.csvFile)
                             .arg(rec.line)
                             .arg(rec.fields.size())
                             .arg(set.csvTypes.size()));
        QStringList values;
        for (int i = 0; i < rec.fields.size(); ++i)
        {
            // The order of the cases below matters: a text column keeps an empty field as empty
            // text, and in the kinds that follow an empty field becomes a null and skips the
            // format check.
            const QString v = rec.fields[i].trimmed();
            const QString &kind = set.csvTypes[i];
            const auto invalido = [&](const char *what) {
                return falha(QStringLiteral("%1, linha %2: \"%3\" não é %4")
                                 .arg(set.csvFile)
                                 .arg(rec.line)
                                 .arg(v, QString::fromUtf8(what)));
            };
            if (kind == QLatin1String("t"))
                values << (v.isEmpty() ? QStringLiteral("") : TextoLatin1(v)); // empty text, not null
            else if (v.isEmpty())
                values << QString();
            else if (kind == QLatin1String("n"))
            {
                if (!num.match(v).hasMatch())
                    return invalido("um número");
                values << v;
            }
            else if (kind == QLatin1String("d"))
            {
                // The strict format turns 31/12/2024 into 2024-12-31 and refuses 31/02/2024. The
                // ISO form is read by the server in the same way whatever its date style is.
                const QDate d = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
                if (!d.isValid())
                    return invalido("uma data dd/mm/aaaa");
                values << d.toString(Qt::ISODate);
            }
            else if (kind == QLatin1String("b"))
            {
                if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0 &&
                    v.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
                    return invalido("true nem false");
                values << v.toLower();
            }
            else
                return invalido("de um tipo conhecido");
        }
        out.values << values;
    }
    return out;
}

// A set that refers to the table of an earlier set still empty (a file missing, a set skipped) would only fail
// on its foreign keys: it waits for a run that has that table filled. The name of that table, or empty.
QString TSchemaInstaller::tabelaDependenteVazia(const TSeedSet &set)
{
    // A table the catalogue does not hold has no known foreign keys, so the set is not held back.
    const TSchemaTable *t = fCat.table(set.table);
    if (!t)
        return QString();
    for (const TSchemaForeignKey &fk : t->foreignKeys)
    {
        const QString ref = fk.refTable.toLower();
        // A table that refers to itself, such as a tree of accounts, is empty before its first
        // load; counting that reference would keep the set waiting for good.
        if (ref == set.table)
            continue;
        // Looks just at sets that stand before this one, since the loop stops at the set's own
        // name. A table filled by a later set or by the users does not hold this one back, and a
        // disabled set is not waited for either.
        for (const TSeedSet &s : fCat.seedSets())
        {
            if (s.name == set.name)
                break;
            if (s.enabled && s.table == ref &&
                !exists(QStringLiteral("SELECT 1 FROM ") + ref + QLatin1String(" LIMIT 1"), {}))
                return ref;
        }
    }
    return QString();
}

// Loads a set in one transaction: a failing statement leaves the set as it was. A CSV set's columns travel as
// array parameters, so no value of a data file becomes statement text. Delivered rows are replaced by id only
// where the stored row is still the delivered one (same bd); rows the users created and rows other tables
// reference are never deleted.
bool TSchemaInstaller::carregaConjunto(const TSeedSet &set, bool soFaltantes)
{
    // Drops the "mm" in front, so "mmCidade" is shown as "Cidade".
    const QString nome = set.name.mid(2);
    setProgress(fPosition, QStringLiteral("Escrevendo na Tabela ") + nome);
    // A set that waits gives true, because the caller would log false as a failed update;
    // conjuntoAdiado has noted the reason where there is one to report.
    if (conjuntoAdiado(set))
        return true;
    TSeedRows rows;
    // True for the same reason: linhasDoConjunto has already put the fault into the list where it
    // belongs.
    if (!linhasDoConjunto(set, rows))
        return true;
    if (rows.size() == 0)
        return false;
    const QStringList cols = prefixColumns(set.prefix);
    // The CEST list goes past the filter for missing rows, because rows already present may need
    // the delivered values too. The clause lets the server decide row by row.
    if (soFaltantes && set.table == QLatin1String("cest"))
        return gravaLinhas(set, cols, rows, clausulaListaAtualizada(set, cols));
    if (soFaltantes)
    {
        // With soFaltantes the rows shrink to those the table lacks. An empty remainder means the
        // table is complete and counts as success, unlike the empty set above.
        if (!separaFaltantes(set, cols, rows))
            return false;
        if (rows.size() == 0)
            return true;
    }
    return gravaLinhas(set, cols, rows, clausulaConflito(set, cols, soFaltantes));
}

// A set that waits: the chart of accounts is loaded only into a table without accounts, and a set whose table
// refers to an empty one is noted as not loaded.
bool TSchemaInstaller::conjuntoAdiado(const TSeedSet &set)
{
    // A chart of accounts already in use is left whole, in a reload as well. This case is silent:
    // nothing is logged and the set does not appear among those not loaded.
    if (set.table == QLatin1String("plano_conta") &&
        fExisteRegistro_DB(QStringLiteral("plano_conta"), QStringLiteral("ID > 0")))
        return true;
    const QString vazia = tabelaDependenteVazia(set);
    if (vazia.isEmpty())
        return false;
    const QString m = QStringLiteral("%1: a tabela %2, de que depende, está vazia").arg(set.name, vazia);
    addLog(m);
    fNotLoaded << m;
    return true;
}

// The set's rows; false, with the fault recorded, when they cannot be read: a malformed file is a failure and
// nothing of it is loaded, a missing one leaves the set not loaded.
bool TSchemaInstaller::linhasDoConjunto(const TSeedSet &set, TSeedRows &rows)
{
    QString erro;
    rows = seedRows(set, &erro);
    if (erro.isEmpty())
        return true;
    addLog(erro);
    // The existence of the file separates the two cases. A file that is there but cannot be read
    // or parsed is a failure and makes the job end as not concluded; an absent one is listed as
    // not loaded and lets the job finish.
    if (QFile::exists(QDir(fDataFolder).filePath(set.csvFile)))
        fFailures << erro;
    else
        fNotLoaded << set.name + QStringLiteral(": ") + erro;
    return false;
}

// The CEST list follows the delivered one: a delivered row missing or changed (an outdated list) takes the
// delivered values, rows of other ids (the users' own) stay, and an up-to-date list is not written at all.
QString TSchemaInstaller::clausulaListaAtualizada(const TSeedSet &set, const QStringList &cols)
{
    // For the columns id, a and b of table cest the clause is "DO UPDATE SET a = EXCLUDED.a, b =
    // EXCLUDED.b WHERE (cest.a, cest.b) IS DISTINCT FROM (EXCLUDED.a, EXCLUDED.b)". IS DISTINCT
    // FROM also notices a change from or to null, which a plain <> would miss.
    QStringList sets, armazenados, entregues;
    for (const QString &c : cols)
    {
        if (c == QLatin1String("id"))
            continue;
        sets << QStringLiteral("%1 = EXCLUDED.%1").arg(c);
        armazenados << set.table + QLatin1Char('.') + c;
        entregues << QStringLiteral("EXCLUDED.") + c;
    }
    return QStringLiteral("ON CONFLICT (id) DO UPDATE SET %1 WHERE (%2) IS DISTINCT FROM (%3)")
        .arg(sets.join(QStringLiteral(", ")), armazenados.join(QStringLiteral(", ")),
             entregues.join(QStringLiteral(", ")));
}

// Keeps in `rows` only those whose id the table lacks; the NCM rows present take the set's validity dates. False,
// with the failure recorded, when the ids present cannot be read.
bool TSchemaInstaller::separaFaltantes(const TSeedSet &set, const QStringList &cols, TSeedRows &rows)
{
    // The ids are compared as text, so both sides must be written alike: 12 in the table matches
    // "12" in the set. If the read fails, false is returned and nothing is inserted.
    QSet<QString> presentes;
    try
    {
        const TDBResult ids = query(QStringLiteral("SELECT id FROM ") + set.table);
        for (int i = 0; i < ids.rows.size(); ++i)
            presentes.insert(ids.text(i, QStringLiteral("id")));
    }
    catch (const EDatabaseError &e)
    {
        fFailures << set.name + QStringLiteral(": ") + e.message();
        return false;
    }
    // The csv mark is carried over, since gravaLinhas chooses its form of statement by it. A set
    // fills either lines or values, so one of the two loops below has nothing to do.
    TSeedRows faltam{{}, {}, rows.csv};
    QVector<QStringList> ncmPresentes;
    for (const QString &r : rows.lines)
        if (!presentes.contains(rowId(r)))
            faltam.lines << r;
    for (const QStringList &r : rows.values)
    {
        // The first CSV column must be the id. A present row is dropped, except in the NCM set,
        // where it is kept aside for the update of its dates.
        if (!presentes.contains(r[0]))
            faltam.values << r;
        else if (set.table == QLatin1String("ncm"))
            ncmPresentes << r;
    }
    // The caller's rows are replaced before EditaNCM runs, and its result does not affect the
    // insertion of the missing rows.
    rows = faltam;
    if (!ncmPresentes.isEmpty())
        EditaNCM(set, cols, ncmPresentes);
    return true;
}

// Present NCM rows keep description and rates; only their validity dates follow the set.
void TSchemaInstaller::EditaNCM(const TSeedSet &set, const QStringList &cols, const QVector<QStringList> &presentes)
{
    // The file's rows become a table through the same array parameters as the insertion and are
    // joined by id. The last condition leaves out rows whose two dates already agree, so an
    // up-to-date table is not rewritten. The log text shows the number of rows instead of the SQL.
    TDBParams params;
    const QString source = unnestSource(set, cols, presentes, params);
    AtualizaSQL_BD(QStringLiteral("UPDATE ncm n SET ncm_vigencia_inicio = v.ncm_vigencia_inicio, "
                                  "ncm_vigencia_fim = v.ncm_vigencia_fim FROM %1 WHERE n.id = v.id AND "
                                  "(n.ncm_vigencia_inicio IS DISTINCT FROM v.ncm_vigencia_inicio OR "
                                  "n.ncm_vigencia_fim IS DISTINCT FROM v.ncm_vigencia_fim)")
                       .arg(source),
                   true, QStringLiteral("Vigência das NCM já cadastradas (%1 linhas)").arg(presentes.size()), params);
}

// Only the missing rows: a row present stays. A reload: a delivered row still as delivered (same bd) takes the
// set's values; in a first installation the tables hold only the installer's bootstrap rows (price list 1,
// user 1 in company 1), which the delivered ones replace.
QString TSchemaInstaller::clausulaConflito(const TSeedSet &set, const QStringList &cols, bool soFaltantes)
{
    // The server does the filtering again here: a row that another workstation inserted after
    // separaFaltantes read the ids is skipped instead of making the whole set fail.
    if (soFaltantes)
        return QStringLiteral("ON CONFLICT (id) DO NOTHING");
    QStringList sets;
    for (const QString &c : cols)
        if (c != QLatin1String("id"))
            sets << QStringLiteral("%1 = EXCLUDED.%1").arg(c);
    const QString update = QStringLiteral("ON CONFLICT (id) DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    // In a first installation the comparison of bd must not apply, since it could keep a bootstrap
    // row in place of the delivered one with the same id.
    if (fFirstInstallation)
        return update;
    // The comparison treats two nulls as equal, so a row without bd is replaced when the delivered
    // one has none either. A row with the same id and another bd is passed over without an error.
    return update + QStringLiteral(" WHERE %1.bd IS NOT DISTINCT FROM EXCLUDED.bd").arg(set.table);
}

// A CSV set as one statement over its array parameters; a set of lines in batches of a thousand rows.
bool TSchemaInstaller::gravaLinhas(const TSeedSet &set, const QStringList &cols, const TSeedRows &rows,
                                   const QString &conflict)
{
    if (rows.csv)
    {
        TDBParams params;
        const QString source = unnestSource(set, cols, rows.values, params);
        // Cuts the prefix before its last VALUES, because the rows of a CSV set come from a
        // SELECT: "INSERT INTO cidade (id, nome) VALUES" becomes "INSERT INTO cidade (id, nome) ".
        const QString insert =
            set.prefix.left(set.prefix.lastIndexOf(QLatin1String("VALUES"), -1, Qt::CaseInsensitive));
        // The file's columns come first and the constants of the set follow, in the order of the
        // prefix. The number of CSV types plus the number of constants must equal the number of
        // columns there, or the server refuses the statement. The constants enter the SQL as text,
        // so they are written as SQL literals in the catalogue.
        QStringList selected = cols.mid(0, set.csvTypes.size());
        selected << set.csvConstants;
        return AtualizaSQL_BD(
            insert + QStringLiteral("SELECT %1 FROM %2 %3").arg(selected.join(QStringLiteral(", ")), source, conflict),
            true, QStringLiteral("%1 (%2 linhas de %3)").arg(set.prefix).arg(rows.size()).arg(set.csvFile), params);
    }
    // A set of 2500 lines gives three statements with 1000, 1000 and 500 rows. They are joined
    // into one script, so they share one transaction and a fault in the third also undoes the
    // first two.
    QStringList statements;
    for (int i = 0; i < rows.lines.size(); i += 1000)
        statements << batchStatement(set.prefix, rows.lines.mid(i, 1000), conflict);
    return AtualizaSQL_BD(
        statements.join(QLatin1Char('\n')), true,
        QStringLiteral("%1 (%2 linhas em %3 lotes)").arg(set.prefix).arg(rows.size()).arg(statements.size()));
}

bool TSchemaInstaller::RodaMemo(const TSeedSet &set)
{
    carregaConjunto(set, true);
    return true;
}

bool TSchemaInstaller::ScriptMemo(const TSeedSet &set)
{
    return carregaConjunto(set, false);
}

// Runs after each set of a seed job, whatever the load returned. The statements in afterLoad and
// the default city belong to the reload job alone, while the products' CEST is worked out again in
// both jobs.
void TSchemaInstaller::aposConjunto(const TSeedSet &set, int job)
{
    if (job == jbRecarga)
        for (const QString &s : set.afterLoad)
            AtualizaSQL_BD(s);
    if (job == jbRecarga && set.table == QLatin1String("cidade"))
        // Only a company 1 still without a city: a city the users chose stays.
        AtualizaSQL_BD(QStringLiteral("update empresa set id_cidade = %1 where id=1 and id_cidade is null and exists "
                                      "(select 1 from cidade where id = %1)")
                           .arg(fDefaultCity));
    // Among the prefixes that match a product's NCM the longest wins: for 87083090 a ces_ncm of
    // 870830 is preferred to 8708.
    if (set.table == QLatin1String("cest"))
        AtualizaSQL_BD(
            // A CEST without an NCM prefix (an empty ces_ncm) would match every product: it is chosen by hand.
            QStringLiteral("update produto p set id_cest = (select c.id from cest c where c.ces_ncm <> '' and "
                           "c.ces_ncm = left(p.id_ncm::text, length(c.ces_ncm)) order by length(c.ces_ncm) desc "
                           "limit 1)"));
}

// ---------------------------------------------------------------------------------------------------------------
// The group role and the privileges of the suite's objects

namespace
{
// What PUBLIC held on each kind of object, now the group's. Tables get what their text grants "public" (ALL spelled
// out, so that a server whose ALL holds more grants no more); the order is aclexplode's names, sorted.
const QStringList kTabela = {QStringLiteral("DELETE"), QStringLiteral("INSERT"),  QStringLiteral("REFERENCES"),
                             QStringLiteral("SELECT"), QStringLiteral("TRIGGER"), QStringLiteral("TRUNCATE"),
                             QStringLiteral("UPDATE")};
// The names must stay in alphabetical order in these lists, because comandosPermissoes compares
// them as whole lists with a sorted one from the server. Out of order, each object would seem to
// differ and be granted again at each run.
const QStringList kSequencia = {QStringLiteral("SELECT"), QStringLiteral("UPDATE"), QStringLiteral("USAGE")};
const QStringList kRotina = {QStringLiteral("EXECUTE")};
const QStringList kEsquema = {QStringLiteral("USAGE")};

// The null of an object without grants has to give an empty list; splitting an empty text would
// give a list with one empty name, which would then be taken for a privilege.
QStringList listaDe(const QVariant &v)
{
    const QString t = v.toString();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char(','));
}
} // namespace

// Runs a statement on roles. It differs from AtualizaSQL_BD in treating an object that already
// exists as success, because roles belong to the whole server and not to one database. With a
// logText the statement itself stays out of the log and of the failure list.
bool TSchemaInstaller::executaPapel(const QString &sql, const QString &logText)
{
    const QString shown = logText.isEmpty() ? sql : logText;
    addLog(QStringLiteral("> ") + shown);
    emit statementRun(shown);
    try
    {
        // The savepoint keeps a refused statement from spoiling a transaction that is already
        // open, so the job can go on even when the role existed.
        TDBTransaction tx(*fCon, TDBTransaction::Savepoint);
        fCon->execScript(sql);
        tx.commit();
        return true;
    }
    catch (const EDatabaseError &e)
    {
        // Created or granted meanwhile by an installer of another database of the server (an advisory lock would
        // hold within one database only): the role is as wanted.
        if (e.isDuplicateObject() || e.isUniqueViolation())
            return true;
        fFailures << shown + QStringLiteral("\n  ") + e.message();
        report(e.message());
        return false;
    }
}

// Makes the group role ready: checks its name, refuses a role with powers of its own, creates it
// when missing, lets admin manage its members and writes its name into fn_grupo_usuarios. True and
// fGrupoPronto come just at the end; without them the steps that grant to the group do nothing, so
// PUBLIC does not lose its rights to a group that is not usable.
bool TSchemaInstaller::PreparaGrupoUsuarios()
{
    fGrupoPronto = false;
    const auto recusa = [this](const QString &m) {
        fFailures << m;
        report(m);
        addLog(m);
        return false;
    };
    // Plain lower-case names only: the name reaches the text of fn_grupo_usuarios, and one that the server folds
    // or quotes would be a trap for whoever types it in psql.
    static const QRegularExpression nome(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    // The pattern allows 63 characters at most, the server's limit. Names starting with "pg_" are
    // reserved by the server, and "public" means everyone in a GRANT.
    if (!nome.match(fGrupo).hasMatch() || fGrupo.startsWith(QLatin1String("pg_")) || fGrupo == QLatin1String("public"))
        return recusa(QStringLiteral("Nome inválido para o grupo de usuários do banco de dados: \"%1\". Use letras "
                                     "minúsculas, dígitos e \"_\", sem o prefixo \"pg_\".")
                          .arg(fGrupo));
    const TDBParams g{{QStringLiteral("g"), fGrupo}};
    TDBResult papel;
    try
    {
        // One boolean sums up the powers that a mere group must not have; NOLOGIN alone would not
        // be enough. No row means that the role does not exist yet, which is tested again below.
        papel = query(QStringLiteral("SELECT rolcanlogin OR rolsuper OR rolcreaterole OR rolcreatedb OR rolreplication "
                                     "OR rolbypassrls AS poderoso FROM pg_catalog.pg_roles WHERE rolname = :g"),
                      g);
    }
    catch (const EDatabaseError &e)
    {
        return recusa(e.message());
    }
    // A role that logs in or administers the server would hand every table to whoever holds it.
    if (!papel.isEmpty() && (papel.boolean(0, QStringLiteral("poderoso")) ||
                             exists(QStringLiteral("SELECT 1 FROM usuario WHERE usr_login = :g"), g)))
        return recusa(QStringLiteral("O papel \"%1\" do servidor entra no banco de dados ou o administra: o grupo de "
                                     "usuários precisa de um papel só seu, sem login.")
                          .arg(fGrupo));
    const QString grupo = QuoteIdentifier(fGrupo);
    if (papel.isEmpty() && !executaPapel(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(grupo)))
        return false;
    // admin runs the role functions, which add and remove the members.
    if (exists(QStringLiteral("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'admin'"), {}) &&
        !exists(QStringLiteral("SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON r.oid = "
                               "m.roleid JOIN pg_catalog.pg_roles a ON a.oid = m.member WHERE r.rolname = :g AND "
                               "a.rolname = 'admin' AND m.admin_option"),
                g) &&
        !executaPapel(QStringLiteral("GRANT %1 TO admin WITH ADMIN OPTION").arg(grupo)))
        return false;
    // The stored body of the function is compared with the one this group name would give, so the
    // function is written again only when it is missing or names another group. The text built
    // here must match the body in the template apart from outer blanks, or the function would be
    // replaced at each run.
    if (fRetornaValor_DB(QStringLiteral("pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = "
                                        "p.pronamespace"),
                         QStringLiteral("p.prosrc"),
                         QStringLiteral("n.nspname = 'public' AND p.proname = 'fn_grupo_usuarios'"))
            .trimmed() != QStringLiteral("SELECT CAST(%1 AS name);").arg(QuoteLiteral(fGrupo)))
    {
        QString texto = fCat.templateText(QStringLiteral("fn_grupo_usuarios"));
        // The name goes in as a quoted literal, since the function returns it as a value;
        // QuoteIdentifier is for the places where it names the role in a statement.
        texto.replace(QLatin1String(":grupo"), QuoteLiteral(fGrupo));
        if (!AtualizaSQL_BD(texto))
            return false;
    }
    fGrupoPronto = true;
    return true;
}

// The suite's objects are those of the schemas public and atualizador that belong to no extension.
QStringList TSchemaInstaller::comandosPermissoes(int *objetos)
{
    // One row per schema, relation and routine, with what PUBLIC and the group hold on it as
    // sorted lists. The server stores null for an object whose rights were never changed, and
    // acldefault supplies what null stands for; without it the EXECUTE that PUBLIC has on a new
    // function would go unseen. Grantee 0 is PUBLIC. Members of extensions are left out through
    // pg_depend.
    const TDBResult r = query(
        QStringLiteral(
            "WITH objeto AS ("
            " SELECT 'SCHEMA' AS tipo, quote_ident(n.nspname) AS nome, '' AS tabela, 'n' AS relkind, "
            "  COALESCE(n.nspacl, acldefault('n', n.nspowner)) AS acl FROM pg_catalog.pg_namespace n "
            "  WHERE n.nspname IN ('public', 'atualizador') "
            " UNION ALL "
            " SELECT CASE c.relkind WHEN 'S' THEN 'SEQUENCE' ELSE 'TABLE' END, c.oid::regclass::text, "
            "  CASE WHEN n.nspname = 'public' THEN c.relname::text ELSE '' END, c.relkind::text, "
            "  COALESCE(c.relacl, acldefault(CASE c.relkind WHEN 'S' THEN 's' ELSE 'r' END::\"char\", c.relowner)) "
            "  FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
            "  WHERE n.nspname IN ('public', 'atualizador') AND c.relkind IN ('r', 'p', 'f', 'v', 'm', 'S') "
            "  AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = 'pg_catalog.pg_class'::regclass "
            "   AND d.objid = c.oid AND d.deptype = 'e') "
            " UNION ALL "
            " SELECT 'ROUTINE', p.oid::regprocedure::text, '', 'f', COALESCE(p.proacl, acldefault('f', p.proowner)) "
            "  FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
            "  WHERE n.nspname IN ('public', 'atualizador') "
            "  AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = 'pg_catalog.pg_proc'::regclass "
            "   AND d.objid = p.oid AND d.deptype = 'e')) "
            "SELECT o.tipo, o.nome, o.tabela, o.relkind, "
            " (SELECT string_agg(DISTINCT a.privilege_type, ',' ORDER BY a.privilege_type) FROM aclexplode(o.acl) a "
            "  WHERE a.grantee = 0) AS publico, "
            " (SELECT string_agg(DISTINCT a.privilege_type, ',' ORDER BY a.privilege_type) FROM aclexplode(o.acl) a "
            "  JOIN pg_catalog.pg_roles g ON g.oid = a.grantee WHERE g.rolname = :g) AS grupo "
            "FROM objeto o ORDER BY 1, 2"),
        {{QStringLiteral("g"), fGrupo}});
    const QString grupo = QuoteIdentifier(fGrupo);
    QStringList out;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const QString tipo = r.text(i, QStringLiteral("tipo"));
        const QString nome = r.text(i, QStringLiteral("nome"));
        const QString relkind = r.text(i, QStringLiteral("relkind"));
        // The privileges due start from the kind of object. Views, materialized views and foreign
        // tables take the table list, as does a table whose catalogue text grants public nothing
        // or ALL.
        QStringList devido = tipo == QLatin1String("SCHEMA")     ? kEsquema
                             : tipo == QLatin1String("SEQUENCE") ? kSequencia
                             : tipo == QLatin1String("ROUTINE")  ? kRotina
                                                                 : kTabela;
        // For a table outside the schema public the query gives an empty name, so that a namesake
        // in the catalogue does not lend it its privileges.
        if (relkind == QLatin1String("r") || relkind == QLatin1String("p"))
            if (const TSchemaTable *t = fCat.table(r.text(i, QStringLiteral("tabela"))))
            {
                const QStringList texto = t->publicPrivileges();
                if (!texto.isEmpty() && !texto.contains(QLatin1String("ALL")))
                {
                    devido = texto;
                    // The catalogue keeps the privileges in the order of its text; they are sorted
                    // here to be comparable with the server's list.
                    devido.sort();
                }
            }
        const QStringList tem = listaDe(r.value(i, QStringLiteral("grupo")));
        const int antes = out.size();
        // PUBLIC keeps the usage of a schema (see Libera_Permissao_Schema_Public) and nothing else.
        for (const QString &p : listaDe(r.value(i, QStringLiteral("publico"))))
            if (tipo != QLatin1String("SCHEMA"))
            {
                out << QStringLiteral("REVOKE ALL ON %1 %2 FROM PUBLIC;").arg(tipo, nome);
                break;
            }
            else if (p != QLatin1String("USAGE"))
                out << QStringLiteral("REVOKE %1 ON SCHEMA %2 FROM PUBLIC;").arg(p, nome);
        // The two sorted lists must be equal, otherwise the group is brought to exactly what is
        // due. If it has SELECT and UPDATE and only SELECT is due, the loop writes a REVOKE ALL
        // and the GRANT after it gives SELECT back. If it merely lacks something, the GRANT alone
        // is enough. The REVOKE has to come first in the script.
        if (tem != devido)
        {
            for (const QString &p : tem)
                if (!devido.contains(p))
                {
                    out << QStringLiteral("REVOKE ALL ON %1 %2 FROM %3;").arg(tipo, nome, grupo);
                    break;
                }
            out << QStringLiteral("GRANT %1 ON %2 %3 TO %4;").arg(devido.join(QStringLiteral(", ")), tipo, nome, grupo);
        }
        // Counts an object once however many statements it needs, for the summary shown in the
        // log.
        if (objetos && out.size() > antes)
            ++*objetos;
    }
    return out;
}

// ALTER ROLE ... INHERIT and GRANT of the group for the roles named by `papeis` (a query or a list of names) that
// are not members yet or do not inherit; superusers need neither, and admin is made a member apart.
QStringList TSchemaInstaller::comandosMembros(const QString &papeis, const TDBParams &params, QStringList *nomes)
{
    // The group name is added to the caller's parameters as :g, so papeis must not use that name
    // for a parameter of its own.
    TDBParams p = params;
    p.append({QStringLiteral("g"), fGrupo});
    TDBResult r;
    try
    {
        // The text of papeis goes into the IN list unchanged; it comes from this class, with
        // values from outside passed in params. The join to existing roles means that a user
        // without a role on the server gives no command instead of a failing one.
        r = query(
            QStringLiteral("SELECT r.rolname, r.rolinherit, EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m "
                           "JOIN pg_catalog.pg_roles g ON g.oid = m.roleid WHERE g.rolname = :g AND m.member = "
                           "r.oid) AS membro FROM pg_catalog.pg_roles r WHERE r.rolname IN (%1) AND NOT r.rolsuper AND "
                           "r.rolname NOT IN (:g, 'admin') ORDER BY 1")
                .arg(papeis),
            p);
    }
    catch (const EDatabaseError &e)
    {
        fFailures << e.message();
        report(e.message());
        return {};
    }
    QStringList out;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const QString nome = r.text(i, QStringLiteral("rolname"));
        const bool herda = r.boolean(i, QStringLiteral("rolinherit"));
        const bool membro = r.boolean(i, QStringLiteral("membro"));
        const QString papel = QuoteIdentifier(nome);
        // Without INHERIT a member would have the group's rights only after SET ROLE. Both
        // statements can be needed for the same role, and its name is then noted once.
        if (!herda)
            out << QStringLiteral("ALTER ROLE %1 INHERIT;").arg(papel);
        if (!membro)
            out << QStringLiteral("GRANT %1 TO %2;").arg(QuoteIdentifier(fGrupo), papel);
        if (nomes && (!herda || !membro))
            *nomes << nome;
    }
    return out;
}

void TSchemaInstaller::Concede_Permissao_Grupo()
{
    // Called at the end of the table step and again at the end of each job. The second call
    // reaches functions, views and sequences created in between; objects that already have the
    // right grants produce no statement.
    if (!fGrupoPronto)
        return;
    setProgress(fPosition, QStringLiteral("Atualizando Permissões do Grupo ") + fGrupo);
    int objetos = 0;
    QStringList comandos;
    try
    {
        comandos = comandosPermissoes(&objetos);
    }
    catch (const EDatabaseError &e)
    {
        fFailures << QStringLiteral("Permissões do grupo ") + fGrupo + QStringLiteral("\n  ") + e.message();
        report(e.message());
        return;
    }
    QString resumo = QStringLiteral("Permissões do grupo %1 em %2 objeto(s)").arg(fGrupo).arg(objetos);
    // The users are made members while some table still has a grant to PUBLIC, that is, while the
    // change from PUBLIC to the group is still to be done. After it the condition is false, and a
    // user taken out of the group later is not put back by this step.
    if (exists(QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
                              "c.relnamespace CROSS JOIN LATERAL aclexplode(c.relacl) a WHERE n.nspname = 'public' AND "
                              "c.relkind IN ('r', 'p') AND a.grantee = 0"),
               {}))
    {
        QStringList nomes;
        comandos << comandosMembros(QStringLiteral("SELECT u.usr_login FROM usuario u WHERE COALESCE(u.usr_ativo, "
                                                   "true)"),
                                    {}, &nomes);
        resumo += QStringLiteral("; tabelas retiradas de PUBLIC; usuários no grupo: ") +
                  (nomes.isEmpty() ? QStringLiteral("nenhum") : nomes.join(QStringLiteral(", ")));
    }
    // Revokes, grants and memberships run as one script and so in one transaction. If one is
    // refused PUBLIC keeps its rights, the users are not cut off from the tables, and the next run
    // finds the same work again. The log shows the summary instead of the statements.
    if (!comandos.isEmpty())
        AtualizaSQL_BD(comandos.join(QLatin1Char('\n')), true, resumo);
}

// ---------------------------------------------------------------------------------------------------------------
// Jobs

void TSchemaInstaller::criaRoleMonitor()
{
    // An existing monitor role keeps its password; only its membership of the group and its
    // INHERIT are brought up to date below.
    if (!exists(QStringLiteral("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = :n"),
                {{QStringLiteral("n"), fMonitorRole}}))
        criaLoginMonitor();
    // The monitor reads the queue through the group; an older monitor role also loses NOINHERIT.
    if (!fGrupoPronto)
        return;
    for (const QString &c :
         comandosMembros(QStringLiteral("CAST(:m AS name)"), {{QStringLiteral("m"), fMonitorRole}}, nullptr))
        executaPapel(c);
}

void TSchemaInstaller::criaLoginMonitor()
{
    // CREATE ROLE takes no parameters: the server writes the name and the verifier into the statement (format's
    // %I and %L). The verifier is sent instead of the password, so neither the log nor the server's log holds it.
    TDBResult texto;
    try
    {
        // Two texts come back: the statement to run, with the verifier, and one for the log with
        // asterisks in its place. Writing them on the server leaves the quoting of name and
        // verifier to format, and the bound values keep them out of the text of this query.
        texto = query(
            QStringLiteral("SELECT format('CREATE ROLE %I ENCRYPTED PASSWORD %L', CAST(:n AS text), "
                           "CAST(:v AS text)) AS comando, format('CREATE ROLE %I ENCRYPTED PASSWORD ''********''', "
                           "CAST(:n AS text)) AS registro"),
            {{QStringLiteral("n"), fMonitorRole}, {QStringLiteral("v"), ScramVerifier(fMonitorPassword)}});
    }
    catch (const EDatabaseError &e)
    {
        fFailures << QStringLiteral("CREATE ROLE\n  ") + e.message();
        report(e.message());
        return;
    }
    const QString tail =
        QStringLiteral(" NOSUPERUSER INHERIT NOCREATEDB NOCREATEROLE NOREPLICATION LOGIN VALID UNTIL 'infinity'");
    // The same ending is added to both texts, so the log shows the attributes the role really
    // received.
    executaPapel(texto.text(0, QStringLiteral("comando")) + tail, texto.text(0, QStringLiteral("registro")) + tail);
}

void TSchemaInstaller::EntregaModelos()
{
    // The delivery records its checksum in rel_md5_entregue. A database whose structure job has
    // not yet added that column is skipped without a message.
    if (!ExisteTabelaFB(QStringLiteral("relatorio")) ||
        !ExisteCampoFB(QStringLiteral("rel_md5_entregue"), QStringLiteral("relatorio")))
        return;
    int entregues = 0, atuais = 0;
    QStringList mantidos, semRelatorio;
    const QMap<int, QByteArray> modelos = TDmRelatorios::ModelosDoPrograma();
    for (auto it = modelos.begin(); it != modelos.end(); ++it)
    {
        try
        {
            // Each template ends in one of four ways: delivered now, already up to date, kept
            // because it was changed, or without a report in the database. The last two are
            // collected by number for the log. A database error concerns one template, and the
            // loop goes on with the next.
            switch (EntregaModeloRelatorio(*fCon, it.key(), it.value()))
            {
            case TEntregaModelo::Entregue: ++entregues; break;
            case TEntregaModelo::Atual: ++atuais; break;
            case TEntregaModelo::Mantido: mantidos << QString::number(it.key()); break;
            case TEntregaModelo::SemRelatorio: semRelatorio << QString::number(it.key()); break;
            }
        }
        catch (const EDatabaseError &e)
        {
            fFailures << QStringLiteral("Modelo de impressão %1\n  ").arg(it.key()) + e.message();
            report(e.message());
        }
    }
    // A run of several jobs delivers at its first: the later ones count what is already there.
    if (atuais == 0)
        addLog(QStringLiteral("Modelos de impressão entregues: %1").arg(entregues));
    else
        addLog(
            QStringLiteral("Modelos de impressão entregues: %1 (%2 já entregues e atuais)").arg(entregues).arg(atuais));
    if (!mantidos.isEmpty())
        addLog(QStringLiteral("Modelos de impressão alterados, mantidos: ") + mantidos.join(QStringLiteral(", ")));
    if (!semRelatorio.isEmpty())
        addLog(QStringLiteral("Modelos de impressão sem relatório no catálogo: ") +
               semRelatorio.join(QStringLiteral(", ")));
}

void TSchemaInstaller::terminaJob()
{
    // The optional callback for permissions runs before the grants are compared, so that what it
    // creates is included in them. The monitor role comes after the group's rights, as it reads
    // through the group, and the summary comes last to cover failures of all these steps.
    if (RodaPermissao)
        RodaPermissao();
    EntregaModelos();
    Concede_Permissao_Grupo();
    criaRoleMonitor();
    // Sets that were not loaded are listed in the log, but they do not keep the job from ending as
    // finished; the failure list alone decides that.
    for (const QString &n : fNotLoaded)
        addLog(QStringLiteral("Não carregado: ") + n);
    if (fFailures.isEmpty())
    {
        addLog(QStringLiteral("Atualização Finalizada"));
    }
    else
    {
        addLog(QStringLiteral("Comandos que falharam:"));
        for (const QString &f : fFailures)
            addLog(QStringLiteral("  ") + f);
        addLog(QStringLiteral("A atualização não foi concluída: %1 comando(s) falharam.").arg(fFailures.size()));
    }
}

// Runs one job: checks the encoding, prepares the group role, does the work of the job and closes
// with terminaJob. A job that is neither the structure nor one of the two seed jobs goes straight
// to the closing steps, which is how jbFinal is used.
void TSchemaInstaller::runJob(int job)
{
    QCoreApplication::processEvents();
    const QString encoding =
        fRetornaValor_DB(QStringLiteral("pg_database"), QStringLiteral("pg_encoding_to_char(encoding)"),
                         QStringLiteral("datname = current_database()"));
    // Texts are reduced to Latin-1 before they are sent, so another encoding is refused before
    // anything is written. An encoding that cannot be read gives an empty text and is refused as
    // well.
    if (encoding.compare(QLatin1String("LATIN1"), Qt::CaseInsensitive) != 0)
    {
        const QString m = QStringLiteral("O banco de dados usa a codificação %1; o sistema precisa de um banco LATIN1 "
                                         "com localização C. Nada foi alterado.")
                              .arg(encoding.isEmpty() ? QStringLiteral("desconhecida") : encoding);
        fFailures << m;
        report(m);
        addLog(m);
        return;
    }
    // The result is not tested: if the group cannot be prepared the failure is recorded,
    // fGrupoPronto stays false and the job goes on without the steps that need the group.
    PreparaGrupoUsuarios();
    if (job == jbEstrutura)
    {
        fMaximum = fCat.tables().size();
        // The number of the database comes first, and the tables precede the sequences and
        // functions, since the triggers and the first rows written in AtualizaFuncoes need the
        // tables.
        PerguntaNumeroBase();
        AtualizaTabelas();
        AtualizaSequencias();
        AtualizaFuncoes();
        for (const QString &n : fCat.notCarried())
            addLog(QStringLiteral("Objeto do catálogo ainda não incluído neste programa: ") + n);
    }
    else if (job == jbInsereDados || job == jbRecarga)
    {
        fMaximum = fCat.seedSets().size();
        int pos = 0;
        for (const TSeedSet &set : fCat.seedSets())
        {
            if (!set.enabled)
                continue;
            setProgress(++pos);
            bool ok;
            // An empty table gets the whole set through ScriptMemo, and one with rows gets what it
            // lacks through RodaMemo, leaving the users' changes alone. The reload job takes
            // ScriptMemo in both cases, which also replaces delivered rows.
            if (job == jbInsereDados)
                ok = fRetornaValor_DB(set.table, QStringLiteral("ID"), QString()).isEmpty() ? ScriptMemo(set)
                                                                                            : RodaMemo(set);
            else
                ok = ScriptMemo(set);
            if (!ok)
                addLog(QStringLiteral("Atualização ") + set.table + QStringLiteral(" Falhou"));
            // Sets are handled in catalogue order, so a table that others refer to is filled
            // before them; tabelaDependenteVazia depends on this order when it looks at earlier
            // sets.
            aposConjunto(set, job);
        }
    }
    terminaJob();
}

// Entry point for one click. The log is cleared once and the jobs are chained on it. The numbering
// rows are completed after each job that can bring new companies or operation types.
void TSchemaInstaller::btEstruturaClick(int job)
{
    clearLog();
    runJob(job);
    Valida_Tipo_Operacao_Numero();
    // A first installation goes on to load the seed sets over the new structure. The numbering is
    // completed a second time because the sets can add operation types and companies that did not
    // exist after the first job.
    if (fFirstInstallation)
    {
        runJob(jbRecarga);
        Valida_Tipo_Operacao_Numero();
    }
    // The closing job does no work of its own beyond terminaJob. It brings the grants up to date
    // again and writes a last summary, which also includes failures of the numbering step that ran
    // after the previous summary.
    if (job == jbEstrutura || job == jbRecarga)
        runJob(jbFinal);
}
