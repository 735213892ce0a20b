// SchemaCatalogue: parsing of the carried schema text.
#include "core/schema/SchemaCatalogue.h"

#include "core/schema/SchemaText.h"
#include "core/catalogues/uCodigos.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace
{
// Cuts at the first blank or opening bracket, so "cliente(id)" gives cliente. Text with neither
// comes back whole.
QString firstWord(const QString &s)
{
    const QString t = s.trimmed();
    const int sp = t.indexOf(QRegularExpression(QStringLiteral("[\\s(]")));
    return sp < 0 ? t : t.left(sp);
}

// The word that follows a keyword ("CONSTRAINT x", "INDEX x"), lower case.
QString wordAfter(const QString &line, const QString &keyword)
{
    const int p = line.indexOf(keyword + QLatin1Char(' '), 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    return firstWord(line.mid(p + keyword.size() + 1)).toLower();
}

// The text between the bracket that follows a keyword and its closing bracket.
QString bracketAfter(const QString &line, const QString &keyword)
{
    const int p = line.indexOf(keyword, 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    const int open = line.indexOf(QLatin1Char('('), p);
    // The first closing bracket ends the text, so nested brackets are not balanced: "FOREIGN KEY
    // (a, b)" gives "a, b".
    const int close = line.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return QString();
    return line.mid(open + 1, close - open - 1).trimmed();
}

bool startsWith(const QString &line, const char *keyword)
{
    return line.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
}

// Never returns, so callers may go on as if the condition held, as kindFromName does when it reads
// *it. where is a table name, a file path, or a path with its line number.
[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw ESchemaCatalogue((where + QStringLiteral(": ") + what).toStdString());
}

// Names are matched in lower case only. SchemaKindName is the reverse, and a new kind has to be
// added to both.
TSchemaKind kindFromName(const QString &w, const QString &where)
{
    static const QHash<QString, TSchemaKind> kinds = {
        {QStringLiteral("table"), skTable},       {QStringLiteral("function"), skFunction},
        {QStringLiteral("trigger"), skTrigger},   {QStringLiteral("type"), skType},
        {QStringLiteral("view"), skView},         {QStringLiteral("index"), skIndex},
        {QStringLiteral("identity"), skIdentity}, {QStringLiteral("template"), skTemplate},
        {QStringLiteral("seed"), skSeed},         {QStringLiteral("doc"), skDoc}};
    const auto it = kinds.constFind(w);
    if (it == kinds.constEnd())
        fail(where, QStringLiteral("tipo de entrada desconhecido \"%1\"").arg(w));
    return *it;
}
} // namespace

QString SchemaKindName(TSchemaKind kind)
{
    switch (kind)
    {
    case skTable: return QStringLiteral("table");
    case skFunction: return QStringLiteral("function");
    case skTrigger: return QStringLiteral("trigger");
    case skType: return QStringLiteral("type");
    case skView: return QStringLiteral("view");
    case skIndex: return QStringLiteral("index");
    case skIdentity: return QStringLiteral("identity");
    case skTemplate: return QStringLiteral("template");
    case skSeed: return QStringLiteral("seed");
    case skDoc: return QStringLiteral("doc");
    }
    return QString();
}

// Finds where NOT NULL and DEFAULT begin; the type is whatever stands before the earlier of them.
// In "Valor numeric(20,4) NOT NULL DEFAULT 0," NOT NULL is at 14 and DEFAULT at 23 of the text
// after the name, giving valor, numeric(20,4) and 0. False means the line is no column; out may
// then be untouched or half filled and must not be used.
bool TSchemaColumn::PegaDados(const QString &rawLine, TSchemaColumn &out)
{
    QString line = rawLine.trimmed();
    if (line.endsWith(QLatin1Char(',')))
        line.chop(1);
    line = line.trimmed();
    const int sp = line.indexOf(QLatin1Char(' '));
    if (sp < 0)
        return false; // a lone bracket or the closing ");"
    // defaultValue is set only when there is a DEFAULT, so a reused out must be cleared first.
    out = TSchemaColumn();
    out.name = line.left(sp).remove(QLatin1Char('"')).toLower();
    QString rest = line.mid(sp + 1).trimmed();
    const int nn = rest.indexOf(QLatin1String("NOT NULL"), 0, Qt::CaseInsensitive);
    const int df =
        rest.indexOf(QRegularExpression(QStringLiteral("\\bDEFAULT\\s"), QRegularExpression::CaseInsensitiveOption));
    out.notNull = nn >= 0;
    int typeEnd = rest.size();
    if (nn >= 0)
        typeEnd = nn;
    if (df >= 0 && df < typeEnd)
        typeEnd = df;
    out.type = rest.left(typeEnd).trimmed();
    if (df >= 0)
    {
        // 8 is the length of DEFAULT plus one blank. With NOT NULL after it, the value ends there:
        // "integer DEFAULT 0 NOT NULL" gives 0.
        const int start = df + 8;
        const int end = (nn > df) ? nn : rest.size();
        out.defaultValue = rest.mid(start, end - start).trimmed();
    }
    return !out.type.isEmpty();
}

// Rebuilds the column from its parsed parts, with no closing semicolon. PostgreSQL refuses a NOT
// NULL column without a default on a table that already has rows.
QString TSchemaColumn::addStatement(const QString &table) const
{
    QString s = QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, name, type);
    if (notNull)
        s += QStringLiteral(" NOT NULL");
    if (!defaultValue.isEmpty())
        s += QStringLiteral(" DEFAULT ") + defaultValue;
    return s;
}

// PostgreSQL does not index the referencing columns of a foreign key by itself. columns goes in as
// written between the brackets, so "a, b" makes one index over both.
QString TSchemaForeignKey::indexStatement(const QString &table) const
{
    return QStringLiteral("CREATE INDEX %1 ON public.%2 (%3)").arg(indexName(), table, columns);
}

// Sorts the text line by line by its first word, so each column, constraint and statement must
// stand on a single line. The first line, which opens the CREATE TABLE, is skipped; lines up to
// the one starting with ); are the table's body. Throws when the closing ); is missing, when no
// column is found, or when a comment or foreign key cannot be read.
TSchemaTable TSchemaTable::parse(const QString &name, const QString &ddl)
{
    TSchemaTable t;
    t.name = name.toLower();
    t.ddl = ddl;
    const int close = ddl.indexOf(QLatin1String(");"));
    if (close < 0)
        fail(name, QStringLiteral("tabela sem \");\""));
    // close + 1 keeps the bracket and leaves out the semicolon.
    t.createStatement = ddl.left(close + 1);
    const QStringList lines = ddl.split(QLatin1Char('\n'));
    bool inside = true;
    for (int i = 1; i < lines.size(); ++i)
    {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        if (inside && line.startsWith(QLatin1String(");")))
        {
            inside = false;
            continue;
        }
        // No continue here: the line is kept whole for replay in order and is also sorted into
        // grants, indexes, comments or keys below.
        if (!inside)
            t.trailingStatements << line;
        if (startsWith(line, "CONSTRAINT"))
        {
            QString l = line;
            if (l.endsWith(QLatin1Char(',')))
                l.chop(1);
            t.constraints.append({wordAfter(line, QStringLiteral("CONSTRAINT")), l});
        }
        else if (startsWith(line, "GRANT"))
        {
            // The grantee lies between the last TO and the last semicolon: "GRANT SELECT ON TABLE
            // t TO public;" is stored under the name public, which publicPrivileges looks for.
            const int to = line.lastIndexOf(QLatin1String(" TO "), -1, Qt::CaseInsensitive);
            const int semi = line.lastIndexOf(QLatin1Char(';'));
            t.grants.append({line.mid(to + 4, semi - to - 4).trimmed().toLower(), line});
        }
        else if (startsWith(line, "CREATE UNIQUE INDEX") || startsWith(line, "CREATE INDEX"))
        {
            t.indexes.append({wordAfter(line, QStringLiteral("INDEX")), line});
        }
        else if (startsWith(line, "COMMENT"))
        {
            // The whole comment must sit on one line and end with a quote and a semicolon. The
            // table name is matched but not kept.
            static const QRegularExpression re(
                QStringLiteral("^COMMENT ON COLUMN\\s+([^.\\s]+)\\.(\\S+)\\s+IS\\s+'(.*)';$"),
                QRegularExpression::CaseInsensitiveOption);
            const auto m = re.match(line);
            if (!m.hasMatch())
                fail(name, QStringLiteral("comentário mal formado: ") + line);
            QString text = m.captured(3);
            // SQL doubles a quote inside a literal; the stored text has it once, while line keeps
            // the SQL form.
            text.replace(QLatin1String("''"), QLatin1String("'"));
            t.comments.append({m.captured(2).toLower(), text, line});
        }
        else if (startsWith(line, "ALTER"))
        {
            if (line.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
            {
                TSchemaForeignKey fk;
                fk.name = wordAfter(line, QStringLiteral("CONSTRAINT"));
                fk.columns = bracketAfter(line, QStringLiteral("FOREIGN KEY"));
                fk.refTable = wordAfter(line, QStringLiteral("REFERENCES"));
                fk.refColumns = bracketAfter(line, QStringLiteral("REFERENCES"));
                fk.line = line;
                // refColumns may be empty: SQL lets REFERENCES name just the table, meaning its
                // primary key.
                if (fk.name.isEmpty() || fk.columns.isEmpty() || fk.refTable.isEmpty())
                    fail(name, QStringLiteral("chave estrangeira mal formada: ") + line);
                t.foreignKeys.append(fk);
            }
            else if (line.contains(QLatin1String("CHECK"), Qt::CaseInsensitive))
            {
                t.checks.append({wordAfter(line, QStringLiteral("CONSTRAINT")), line});
            }
        }
        else if (inside)
        {
            TSchemaColumn c;
            if (TSchemaColumn::PegaDados(line, c))
                t.columns.append(c);
        }
    }
    if (t.columns.isEmpty())
        fail(name, QStringLiteral("tabela sem colunas"));
    return t;
}

// The pointer goes into columns, so it dies when that list changes or the table goes away. Null
// means no such column.
const TSchemaColumn *TSchemaTable::column(const QString &n) const
{
    for (const auto &c : columns)
        if (c.name == n.toLower())
            return &c;
    return nullptr;
}

QStringList TSchemaTable::publicPrivileges() const
{
    for (const auto &g : grants)
    {
        if (g.name != QLatin1String("public"))
            continue;
        // "GRANT <privileges> ON TABLE t TO public;"
        const int on = g.line.indexOf(QLatin1String(" ON "), 0, Qt::CaseInsensitive);
        // 6 is the length of GRANT and its blank: "GRANT SELECT, insert ON TABLE t TO public;"
        // gives SELECT and INSERT. Only the first grant to public is read; with none the list is
        // empty.
        QStringList out;
        for (const QString &p : g.line.mid(6, on - 6).split(QLatin1Char(',')))
            out << p.trimmed().toUpper();
        return out;
    }
    return {};
}

// Blank lines count as comments too. The first visible character decides, so a data row must not
// begin with an asterisk, a slash, a backslash or an opening brace.
bool TSeedSet::isComment(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty())
        return true;
    const QChar c = t.at(0);
    return c == QLatin1Char('*') || c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char('{');
}

QStringList TSeedSet::rowLines() const
{
    QStringList out;
    for (const QString &l : lines)
        if (!isComment(l))
            out << l.trimmed();
    return out;
}

namespace
{
// An entry as its file holds it, before it is read by kind.
struct Raw
{
    TSchemaKind kind;
    QString name;
    QStringList lines;
    QString source;
    QStringList attributes; // "--@ prefix ...", "--@ csv ...", "--@ after ...", "--@ disabled"
};
struct Order
{
    TSchemaKind kind;
    QString name;
};

// Gives keys such as "function gera_id", so a trigger and a function may share a name. Case
// matters in the name.
QString EntryKey(TSchemaKind kind, const QString &name)
{
    return SchemaKindName(kind) + QLatin1Char(' ') + name;
}

// One "--@" line: an order, an attribute of the seed set being read, or the start of an entry (which the lines
// after it belong to); `cur` is the entry being read, none after an order.
void ReadMarker(const QString &line, const QString &where, const QString &path, QVector<Raw> &raws,
                QVector<Order> &order, Raw *&cur)
{
    const QStringList w = line.mid(3).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty())
        fail(where, QStringLiteral("marcador vazio"));
    const QString head = w[0];
    if (head == QLatin1String("order"))
    {
        if (w.size() != 3)
            fail(where, QStringLiteral("\"order\" pede tipo e nome"));
        order.append({kindFromName(w[1], where), w[2]});
        // Lines after an order belong to no entry, and ReadFile drops them while cur is null.
        cur = nullptr;
    }
    else if (head == QLatin1String("prefix") || head == QLatin1String("csv") || head == QLatin1String("after") ||
             head == QLatin1String("disabled"))
    {
        if (!cur || cur->kind != skSeed)
            fail(where, QStringLiteral("atributo fora de um conjunto de dados"));
        // Kept as one string, because a prefix or an after statement has blanks of its own; SeedOf
        // takes it apart later.
        cur->attributes << line.mid(3).trimmed();
    }
    else
    {
        if (w.size() != 2)
            fail(where, QStringLiteral("entrada pede tipo e nome"));
        raws.append({kindFromName(head, where), w[1], {}, path, {}});
        // append may move the whole vector, which leaves the old cur dangling, so it is set anew
        // at once. Nothing else may append to raws while cur is in use.
        cur = &raws.last();
    }
}

// The catalogue codes the schema text names as @name@, the names of core/catalogues/uCodigos.h: the functions
// compare with the program's own values, never with a number of their own.
const QHash<QString, int> &SchemaCodes()
{
    // A name used in the schema text has to be listed here, or WithCodes stops the parse.
    static const QHash<QString, int> codes{
        {QStringLiteral("stnAprovada"), stnAprovada},
        {QStringLiteral("stnCancelada"), stnCancelada},
        {QStringLiteral("kOperacaoRomaneio"), kOperacaoRomaneio},
        {QStringLiteral("kOperacaoEntradaNfe"), kOperacaoEntradaNfe},
        {QStringLiteral("kOperacaoEntradaManual"), kOperacaoEntradaManual},
        {QStringLiteral("kPagamentoDinheiro"), kPagamentoDinheiro},
        {QStringLiteral("kPagamentoCarteira"), kPagamentoCarteira},
        {QStringLiteral("kPagamentoCartaoCredito"), kPagamentoCartaoCredito},
        {QStringLiteral("kPagamentoCartaoDebito"), kPagamentoCartaoDebito},
        {QStringLiteral("kPagamentoCheque"), kPagamentoCheque},
        {QStringLiteral("kPagamentoRenegociacao"), kPagamentoRenegociacao},
        {QStringLiteral("kPagamentoHaver"), kPagamentoHaver},
    };
    return codes;
}

// Copies the text between matches and puts the number in place of each @name@. A lone @ stays as
// it is, but an unknown name throws, so a misspelt code cannot stay in a statement as text.
QString WithCodes(const QString &line, const QString &where)
{
    if (!line.contains(QLatin1Char('@')))
        return line;
    static const QRegularExpression re(QStringLiteral("@([A-Za-z]\\w*)@"));
    QString out;
    qsizetype last = 0;
    for (auto it = re.globalMatch(line); it.hasNext();)
    {
        const QRegularExpressionMatch m = it.next();
        const auto code = SchemaCodes().constFind(m.captured(1));
        if (code == SchemaCodes().constEnd())
            fail(where, QStringLiteral("código desconhecido @%1@").arg(m.captured(1)));
        out += line.mid(last, m.capturedStart() - last) + QString::number(*code);
        last = m.capturedEnd();
    }
    return out + line.mid(last);
}

// The entries and the order of one file; "--" comments and lines before the first entry are skipped, and the
// codes named in the text take their values.
void ReadFile(const QString &path, const QString &text, QVector<Raw> &raws, QVector<Order> &order)
{
    // Starts empty for each file, so an entry never runs on into the next one.
    Raw *cur = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
    {
        const QString &line = lines[i];
        // Markers are tested first because they begin with -- too. Further down, seed lines go in
        // untouched, since an @ in their data is not a code.
        if (line.startsWith(QLatin1String("--@")))
            ReadMarker(line, QStringLiteral("%1:%2").arg(path).arg(i + 1), path, raws, order, cur);
        else if (!line.startsWith(QLatin1String("--")) && cur)
            cur->lines << (cur->kind == skSeed ? line : WithCodes(line, QStringLiteral("%1:%2").arg(path).arg(i + 1)));
    }
}

// A seed entry with its attributes; the table is the one its INSERT prefix names.
TSeedSet SeedOf(const Raw &r)
{
    TSeedSet s;
    s.name = r.name;
    s.lines = r.lines;
    for (const QString &a : r.attributes)
    {
        if (a.startsWith(QLatin1String("prefix ")))
            s.prefix = a.mid(7).trimmed();
        else if (a.startsWith(QLatin1String("csv ")))
        {
            // "csv itens.csv integer,text 1 2" gives the file itens.csv, the types integer and
            // text, and the constants 1 and 2. value() gives an empty string for a missing word.
            const QStringList w = a.mid(4).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            s.csvFile = w.value(0);
            s.csvTypes = w.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
            s.csvConstants = w.mid(2);
        }
        else if (a.startsWith(QLatin1String("after ")))
            s.afterLoad << a.mid(6).trimmed();
        else if (a == QLatin1String("disabled"))
            s.enabled = false;
    }
    static const QRegularExpression re(QStringLiteral("^INSERT INTO\\s+(\\S+)\\s*\\("),
                                       QRegularExpression::CaseInsensitiveOption);
    // Runs after the loop, since attributes can come in any order. Even a disabled or csv set
    // needs a prefix, as the table name has no other source.
    const auto m = re.match(s.prefix);
    if (!m.hasMatch())
        fail(r.source, QStringLiteral("conjunto %1 sem prefixo INSERT").arg(r.name));
    s.table = m.captured(1).toLower();
    return s;
}

// Ordered entries first, in their order; entries carried but not ordered follow in file order.
QVector<TSchemaEntry> OrderedEntries(const QVector<Raw> &raws, const QVector<Order> &order,
                                     const QHash<QString, int> &carriedByKey)
{
    QVector<TSchemaEntry> out;
    QSet<QString> placed;
    for (const Order &o : order)
    {
        const QString key = EntryKey(o.kind, o.name);
        // An ordered entry with no text under its key stays in the list with empty ddl and source,
        // so the order itself remains complete.
        TSchemaEntry e{o.kind, o.name, QString(), QString()};
        if (const auto it = carriedByKey.constFind(key); it != carriedByKey.constEnd())
        {
            e.ddl = raws[*it].lines.join(QLatin1Char('\n'));
            e.source = raws[*it].source;
        }
        placed.insert(key);
        out.append(e);
    }
    for (int i = 0; i < raws.size(); ++i)
    {
        const Raw &r = raws[i];
        const QString key = EntryKey(r.kind, r.name);
        // Tables, seeds, templates, identity and docs never enter carriedByKey, so the index test
        // leaves them out here.
        if (carriedByKey.value(key, -1) == i && !placed.contains(key))
            out.append({r.kind, r.name, r.lines.join(QLatin1Char('\n')), r.source});
    }
    return out;
}
} // namespace

// Works in two passes. ReadFile first collects the entries and orders of all files, so an order
// may name an entry from a later file. Each entry then goes by kind: tables and seeds are parsed,
// templates and identity keep their text, docs are dropped, and the others are indexed by key for
// OrderedEntries. The first bad entry throws, and no partial catalogue is returned.
TSchemaCatalogue TSchemaCatalogue::fromTexts(const QVector<QPair<QString, QString>> &files)
{
    QVector<Raw> raws;
    QVector<Order> order;
    for (const auto &[path, text] : files)
        ReadFile(path, text, raws, order);

    TSchemaCatalogue cat;
    QHash<QString, int> carriedByKey; // "kind name" -> raw index
    for (int i = 0; i < raws.size(); ++i)
    {
        Raw &r = raws[i];
        // Trimmed in raws itself, because OrderedEntries joins the same lines again below.
        while (!r.lines.isEmpty() && r.lines.last().trimmed().isEmpty())
            r.lines.removeLast();
        const QString text = r.lines.join(QLatin1Char('\n'));
        switch (r.kind)
        {
        case skTable:
            // table() ignores case, so Cliente and cliente count as the same table.
            if (cat.table(r.name))
                fail(r.source, QStringLiteral("tabela repetida ") + r.name);
            cat.fTables.append(TSchemaTable::parse(r.name, text));
            break;
        case skIdentity: cat.fIdentity = text; break;
        case skTemplate: cat.fTemplates.append({skTemplate, r.name, text, r.source}); break;
        case skSeed: cat.fSeeds.append(SeedOf(r)); break;
        case skDoc: break;
        default:
        {
            const QString key = EntryKey(r.kind, r.name);
            if (carriedByKey.contains(key))
                fail(r.source, QStringLiteral("entrada repetida ") + key);
            carriedByKey.insert(key, i);
        }
        }
    }
    cat.fOrdered = OrderedEntries(raws, order, carriedByKey);
    return cat;
}

// Built on first use and kept until the program ends, so references and pointers into it stay
// valid. C++ lets one thread build it while others wait; if parsing throws, the next call tries
// again.
const TSchemaCatalogue &TSchemaCatalogue::builtIn()
{
    static const TSchemaCatalogue cat = [] {
        QVector<QPair<QString, QString>> files;
        for (const TSchemaTextFile &f : SchemaTextFiles())
            files.append({QString::fromUtf8(f.path), QString::fromUtf8(f.text)});
        return fromTexts(files);
    }();
    return cat;
}

// fromTexts also calls this on the catalogue it is still filling. A pointer into fTables may
// dangle after the next append, so it is only tested there, not kept.
const TSchemaTable *TSchemaCatalogue::table(const QString &name) const
{
    const QString n = name.toLower();
    for (const auto &t : fTables)
        if (t.name == n)
            return &t;
    return nullptr;
}

QVector<TSchemaEntry> TSchemaCatalogue::entries(TSchemaKind kind) const
{
    QVector<TSchemaEntry> out;
    for (const auto &e : fOrdered)
        if (e.kind == kind)
            out.append(e);
    return out;
}

// Unlike table(), this needs the name in its exact case. An unknown name gives an empty string,
// just as a template with no text does.
QString TSchemaCatalogue::templateText(const QString &name) const
{
    for (const auto &e : fTemplates)
        if (e.name == name)
            return e.ddl;
    return QString();
}

QStringList TSchemaCatalogue::notCarried() const
{
    QStringList out;
    for (const auto &e : fOrdered)
        if (!e.carried())
            out << SchemaKindName(e.kind) + QLatin1Char(' ') + e.name;
    return out;
}
