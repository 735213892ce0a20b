// SchemaCatalogue: the schema of schema public as the program carries it, parsed into comparable objects.
//
// The text files hold entries introduced by marker lines "--@ <kind> <name>"; other lines beginning with "--"
// are comments. Kinds:
//   table      one table in the installer's line layout (see TSchemaTable)
//   function, view, trigger, type   one statement each
//   index      one CREATE INDEX statement that no table entry can carry (a partial index), created when missing
//   identity   gera_id, run first by the functions step
//   template   pega_bd (":bd" stands for the database number) and regrabase_bi, run by the installer's code
//   order      "--@ order <kind> <name>": the place of a function, view, trigger or type in the run order
//   seed       a seed set (see TSeedSet)
//   doc        documentation, never run
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <stdexcept>

class ESchemaCatalogue : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum TSchemaKind
{
    skTable = 1,
    skFunction = 2,
    skTrigger = 3,
    skType = 4,
    skView = 5,
    skIndex = 6,
    skIdentity = 10,
    skTemplate = 11,
    skSeed = 12,
    skDoc = 13
};

// One column line: name, type, NOT NULL mark and DEFAULT clause in whichever order the line gives them.
struct TSchemaColumn
{
    QString name; // lower case, quotes removed
    QString type;
    bool notNull = false;
    QString defaultValue; // empty when none

    // Parses a column line; false for a line that is no column (a lone bracket, the closing ");").
    static bool PegaDados(const QString &line, TSchemaColumn &out);
    // "ALTER TABLE t ADD name type [NOT NULL] [DEFAULT v]".
    QString addStatement(const QString &table) const;
};

struct TSchemaForeignKey
{
    QString name;
    QString columns; // "a, b"
    QString refTable;
    QString refColumns; // "id" or the unique code column(s)
    QString line;       // the ALTER TABLE ... ADD CONSTRAINT ... FOREIGN KEY statement

    // The index that every foreign key has on its columns.
    QString indexName() const { return QStringLiteral("idx_") + name; }
    QString indexStatement(const QString &table) const;
};

struct TSchemaNamedLine
{
    QString name; // constraint, index or grantee
    QString line;
};

struct TSchemaComment
{
    QString column; // lower case
    QString text;   // as stored (quotes undoubled)
    QString line;
};

struct TSchemaTable
{
    QString name;
    QString ddl;             // the entry's whole text
    QString createStatement; // up to and including the first ");"
    QVector<TSchemaColumn> columns;
    QVector<TSchemaNamedLine> constraints; // CONSTRAINT lines inside CREATE TABLE (primary key, unique)
    QVector<TSchemaNamedLine> grants;      // grantee -> GRANT line
    QVector<TSchemaNamedLine> indexes;     // CREATE [UNIQUE] INDEX lines
    QVector<TSchemaNamedLine> checks;      // ALTER TABLE ... CHECK lines
    QVector<TSchemaForeignKey> foreignKeys;
    QVector<TSchemaComment> comments;
    QStringList trailingStatements; // every line after ");" in order

    static TSchemaTable parse(const QString &name, const QString &ddl);
    const TSchemaColumn *column(const QString &name) const;
    // The privileges the text grants to public, in upper case as written ({"ALL"} or a list); empty when the text
    // grants public nothing. The installer gives them to the suite's group role instead.
    QStringList publicPrivileges() const;
};

struct TSchemaEntry
{
    TSchemaKind kind = skDoc;
    QString name;
    QString ddl;
    QString source; // file it came from; empty for an ordered entry no file carries
    bool carried() const { return !ddl.trimmed().isEmpty(); }
};

// A seed set: "mm" + table name, INSERT prefix, and one row "( values );" per line. Lines empty after trimming
// or beginning with "*", "\", "/" or "{" are comments. A set may instead name a CSV file of the data folder
// ("--@ csv file.csv"), whose rows become lines of the same form.
struct TSeedSet
{
    QString name;   // "mmCidade"
    QString table;  // lower case
    QString prefix; // "INSERT INTO cidade (id, ...) VALUES"
    QStringList lines;
    QString csvFile;          // empty for a set carried whole
    QStringList csvTypes;     // per CSV column: "n" number, "t" text, "d" date (dd/mm/yyyy), "b" boolean
    QStringList csvConstants; // values appended to every CSV row (the bd of the set, fixed columns)
    QStringList afterLoad;    // statements run after the set is loaded (job 999) or reloaded
    bool enabled = true;

    static bool isComment(const QString &line);
    QStringList rowLines() const; // the non-comment lines
};

class TSchemaCatalogue
{
public:
    // Builds the catalogue from text files (path, text) in order; raises ESchemaCatalogue on a malformed entry.
    static TSchemaCatalogue fromTexts(const QVector<QPair<QString, QString>> &files);
    // The catalogue compiled into the program.
    static const TSchemaCatalogue &builtIn();

    const QVector<TSchemaTable> &tables() const { return fTables; }
    const TSchemaTable *table(const QString &name) const;
    // Types, functions, views, triggers and indexes in run order; entries no file carries have an empty ddl.
    QVector<TSchemaEntry> entries(TSchemaKind kind) const;
    QString identity() const { return fIdentity; } // the gera_id text
    QString templateText(const QString &name) const;
    const QVector<TSeedSet> &seedSets() const { return fSeeds; }
    // Ordered names that no file carries ("function fn_fin_quitacao"), for the installer's report.
    QStringList notCarried() const;

private:
    QVector<TSchemaTable> fTables;
    QVector<TSchemaEntry> fOrdered; // type, function, view and trigger entries in run order
    QString fIdentity;
    QVector<TSchemaEntry> fTemplates;
    QVector<TSeedSet> fSeeds;
};

QString SchemaKindName(TSchemaKind kind);
