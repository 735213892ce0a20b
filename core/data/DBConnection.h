// DBConnection: a named PostgreSQL connection of the program side, over libpq.
//
// It stands in for the data-access pack's connection component. Settings follow the suite's rules:
//  - auto-commit off, but no transaction is opened implicitly: a statement outside startTransaction()
//    takes effect at once, and commit()/rollback() matter only after an explicit start (code that writes
//    several statements as one unit takes a TDBTransaction below rather than pairing these by hand);
//  - client character set LATIN1 (the database is LATIN1, see to_ascii searches); text crosses the wire
//    as Latin-1 bytes and a character outside Latin-1 is refused before it is sent;
//  - DateStyle "ISO, DMY" and the application name, set on every (re)connection.
// Every failure raises EDatabaseError with the server's SQLSTATE and text; the error() signal is emitted
// first so that a data module can react (the main connection's reconnect rule).
#pragma once

// moc cannot read the standard concepts header that the money type needs; it only has to see the names.
#ifndef Q_MOC_RUN
#include "base/Currency.h"
#include "base/DateTime.h"
#else
class Currency;
struct TDateTime;
#endif

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPair>
#include <QString>
#include <QHash>
#include <QVariant>
#include <QVector>

#include <optional>
#include <stdexcept>
#include <type_traits>

struct pg_conn;
struct pg_result;

class EDatabaseError : public std::runtime_error
{
public:
    EDatabaseError(const QString &message, const QString &sqlState = QString(), const QString &detail = QString());

    QString message() const { return fMessage; }
    QString sqlState() const { return fSqlState; }
    QString detail() const { return fDetail; }

    // SQLSTATE classes that callers react to; test the code, never the text.
    bool isUniqueViolation() const { return fSqlState == QLatin1String("23505"); }
    bool isForeignKeyViolation() const { return fSqlState == QLatin1String("23503"); }
    bool isLockNotAvailable() const { return fSqlState == QLatin1String("55P03"); }
    bool isDuplicateObject() const { return fSqlState == QLatin1String("42710"); }
    // A deadlock or a serialisation failure: the server rolled the transaction back and the same work may be
    // run again whole.
    bool isConcurrencyConflict() const
    {
        return fSqlState == QLatin1String("40P01") || fSqlState == QLatin1String("40001");
    }
    bool isConnectionFailure() const { return fSqlState.startsWith(QLatin1String("08")) || fSqlState.isEmpty(); }
    // A value the server refused: a bad text, date or number (class 22) or a rule of the table (class 23).
    bool isRefusedValue() const
    {
        return fSqlState.startsWith(QLatin1String("22")) || fSqlState.startsWith(QLatin1String("23"));
    }

    // What the server names of a refusal: the column (a missing value) and the constraint broken.
    QString column() const { return fColumn; }
    QString constraintName() const { return fConstraint; }
    void setServerNames(const QString &column, const QString &constraint)
    {
        fColumn = column;
        fConstraint = constraint;
    }
    // The field a dataset found refused, by its caption (or column name), with the value sent; empty when unknown.
    QString field() const { return fField; }
    QString refusedValue() const { return fValue; }
    void setField(const QString &field, const QString &value)
    {
        fField = field;
        fValue = value;
    }

private:
    QString fMessage;
    QString fSqlState;
    QString fDetail;
    QString fColumn;
    QString fConstraint;
    QString fField;
    QString fValue;
};

// One named parameter of a statement; names match without regard to case.
struct TDBParam
{
    QString name;
    QVariant value;
};
using TDBParams = QVector<TDBParam>;

#ifndef Q_MOC_RUN
// Values that bind as themselves: a Currency as its exact decimal text (numeric), a TDateTime as a timestamp (its
// "no date" 0 as NULL), an empty optional as NULL and a full one as its value.
template <class T>
struct TDBIsOptional : std::false_type
{};
template <class T>
struct TDBIsOptional<std::optional<T>> : std::true_type
{};
template <class T>
concept TDBBindable = std::same_as<T, Currency> || std::same_as<T, TDateTime> || TDBIsOptional<T>::value;

template <class T>
QVariant DBValue(const T &v)
{
    if constexpr (TDBIsOptional<T>::value)
        return v ? DBValue(*v) : QVariant();
    else if constexpr (std::same_as<T, Currency> || std::same_as<T, TDateTime>)
        return QVariant::fromValue(v);
    else
        return QVariant(v);
}

inline TDBParam P(const char *name, const QVariant &v)
{
    return {QString::fromLatin1(name), v};
}
template <TDBBindable T>
TDBParam P(const char *name, const T &v)
{
    return {QString::fromLatin1(name), DBValue(v)};
}
// A key of a foreign row, NULL when there is none (0 or less: no row was chosen).
inline QVariant IdOuNulo(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

#endif

// TDateTime and the program side's Qt values; the "no date" 0 and an invalid QDate/QDateTime stand for each other.
TDateTime DBDateTime(const QDateTime &dt);
TDateTime DBDateTime(const QDate &d);
QDateTime DBQDateTime(TDateTime t);

// For the few statements that cannot take a bound parameter (DDL, names checked against the catalogue):
// a double-quoted identifier ("a""b") and a standard-conforming string literal ('it''s'; backslashes are
// plain characters, as standard_conforming_strings is on in every server the suite supports).
QString QuoteIdentifier(const QString &name);
QString QuoteLiteral(const QString &text);

// A column of a result with where it comes from (for cached updates).
struct TDBColumn
{
    QString name; // name in the result (alias)
    unsigned typeOid = 0;
    unsigned tableOid = 0; // 0 when computed
    int tableColumn = 0;   // attnum in that table, 0 when computed
};

// A fully fetched result: rows of QVariants converted from the server's text form.
// Reads by name resolve the names once per result (without regard to case); a name the result lacks raises
// EDatabaseError naming it, while a row out of range reads as a null value (0, empty, false, no date).
struct TDBResult
{
    QVector<TDBColumn> columns;
    QVector<QVector<QVariant>> rows;
    qint64 rowsAffected = 0;
    // Numeric columns as the server wrote them, row by row (a numeric reads as a double in `rows`; a null one is an
    // empty text); a result whose rows were assembled by hand has none, and its money is then read through the double.
    QVector<QVector<QByteArray>> exact;
    QVector<int> exactSlot; // per column: its place in a row of `exact`, -1 when not numeric

    int columnIndex(const QString &name) const; // -1 when absent, case-insensitive
    int column(const QString &name) const;      // raises when absent
    bool isEmpty() const { return rows.isEmpty(); }
    QVariant value(int row, const QString &column) const;
    bool isNull(int row, const QString &column) const;

    QString text(int row, const QString &column) const;
    int integer(int row, const QString &column) const;
    qlonglong largeInt(int row, const QString &column) const;
    bool boolean(int row, const QString &column) const;
    // Exact for a numeric column; an integer column converts exactly, a floating one through its 15 digits.
    Currency currency(int row, const QString &column) const;
    // The server's text of a numeric cell by column position; empty when null, not numeric or assembled by hand.
    QByteArray exactText(int row, int column) const;
    TDateTime dateTime(int row, const QString &column) const;
    QDate date(int row, const QString &column) const;

    mutable QHash<QString, int> nameIndex; // lower-case name -> column, built on the first read by name
    mutable qsizetype nameIndexColumns = -1;
};

class TDBConnection : public QObject
{
    Q_OBJECT
public:
    explicit TDBConnection(const QString &name = QString(), QObject *parent = nullptr);
    ~TDBConnection() override;

    QString name() const { return fName; }

    // Connection values; changing them affects the next connect().
    QString providerName() const { return QStringLiteral("PostgreSQL"); }
    QString server() const { return fServer; }
    void setServer(const QString &v) { fServer = v; }
    int port() const { return fPort; }
    void setPort(int v) { fPort = v; }
    QString database() const { return fDatabase; }
    void setDatabase(const QString &v) { fDatabase = v; }
    QString username() const { return fUsername; }
    void setUsername(const QString &v) { fUsername = v; }
    QString password() const { return fPassword; }
    void setPassword(const QString &v) { fPassword = v; }
    QString applicationName() const { return fApplicationName; }
    void setApplicationName(const QString &v) { fApplicationName = v; }
    QString clientEncoding() const { return fClientEncoding; }
    void setClientEncoding(const QString &v) { fClientEncoding = v; }
    QString schema() const { return fSchema; }
    void setSchema(const QString &v) { fSchema = v; }
    bool autoCommit() const { return fAutoCommit; }
    void setAutoCommit(bool v) { fAutoCommit = v; }
    int connectTimeout() const { return fConnectTimeout; }
    void setConnectTimeout(int seconds) { fConnectTimeout = seconds; }

    // Copies provider, server, port, database, user name and password (not the options).
    void assignConnectionValues(const TDBConnection &other);

    void connect();
    void disconnect();
    bool connected() const;

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    // A statement failed inside the open transaction: until a rollback (or one to a savepoint) every statement
    // is refused, and the server answers COMMIT by rolling back.
    bool transactionFailed() const;
    // Counts the transactions begun on this connection; with inTransaction() it tells the transaction open now
    // from one that ended meanwhile and the next one begun after it.
    quint64 transactionNumber() const { return fTransactionNumber; }

    // One statement with named parameters (":name"); the text is never spliced with values.
    TDBResult exec(const QString &sql, const TDBParams &params = {});
    // Statements that do not depend on each other's answers, sent in one round trip; their results in order.
    // The first one that failed raises, after every answer was taken.
    QVector<TDBResult> execAll(const QVector<QPair<QString, TDBParams>> &statements);
    // Several statements without parameters, as the server runs a simple query.
    void execScript(const QString &script);

    // SHOW of a run-time setting ("client_encoding", "DateStyle", "application_name").
    QString serverSetting(const QString &name);

    // Converts text to the wire form; raises when a character cannot be represented.
    QByteArray encodeText(const QString &text) const;
    QString decodeText(const char *bytes, int length) const;

    // The oid of a table of the connected database (schema-qualified or in the search path), 0 when absent.
    unsigned tableOid(const QString &table);
    // Column names of a table by attnum.
    QString tableColumnName(unsigned tableOid, int attnum);

signals:
    // Emitted before an EDatabaseError leaves exec/connect; handlers may not throw.
    void error(const EDatabaseError &e);

private:
    [[noreturn]] void raise(const EDatabaseError &e);
    void checkConnected();
    TDBResult takeResult(pg_result *res, const QString &sql);
    void noteTransactionState();
    void applySessionSettings();

    QString fName;
    QString fServer;
    int fPort = 5432;
    QString fDatabase;
    QString fUsername;
    QString fPassword;
    QString fApplicationName = QStringLiteral("KIVOZunt");
    QString fClientEncoding = QStringLiteral("LATIN1");
    QString fSchema = QStringLiteral("public");
    bool fAutoCommit = false;
    int fConnectTimeout = 15;
    pg_conn *fConn = nullptr;
    bool fWasInTransaction = false;
    quint64 fTransactionNumber = 0;
    QHash<quint64, QString> fColumnNames;
    // The data statements run on this connection by their text and parameter types; from its second run a
    // statement goes by the name it was prepared under (empty until then, or for good after a refusal).
    struct TPrepared
    {
        QByteArray name;
        bool never = false;
    };
    QHash<QByteArray, TPrepared> fPrepared;
    int fPreparedCount = 0;
    quint64 fPreparedSerial = 0;
    struct TBound;
    TBound bind(const QString &sql, const TDBParams &params);
    pg_result *runStatement(const QByteArray &text, int count, const unsigned *types, const char *const *values,
                            const int *lengths, const int *formats);
};

// ---- transaction guards ----------------------------------------------------------------------------------------
//
// A guard undoes only the work it began. Code that writes several statements as one unit:
//
//     TDBTransaction tx(conn);                            // begins a transaction, or joins the one open
//     TDBTransaction tx(conn, TDBTransaction::Savepoint); // begins one, or sets a savepoint inside the one open
//     ... statements ...
//     tx.commit();
//
// Left without commit(), on a return or any exception, the guard rolls back what it began: its transaction, or
// the work since its savepoint (the caller's transaction stays open and usable). A guard that joined without a
// savepoint neither commits nor rolls back: the caller's work is the caller's, and its own guard decides.
// A guard acts only on the transaction it found: should a routine it calls end that transaction, nothing is left
// for the guard to do, even once another transaction has begun. The destructors raise nothing; commit() and release()
// raise EDatabaseError.

// Inside an open transaction, a savepoint that keeps the caller's work safe from the statements run under it;
// outside one it does nothing, since each statement then takes effect at once and a failed one leaves nothing.
class TDBSavepoint
{
public:
    explicit TDBSavepoint(TDBConnection &conn);
    ~TDBSavepoint();
    // Keeps the work done under the savepoint in the caller's transaction; raises (25P02) when a statement under
    // it failed, and the destructor then rolls back to the savepoint.
    void release();
    // Undoes the work done under the savepoint now.
    void rollback();
    bool active() const { return fActive; }
    TDBSavepoint(const TDBSavepoint &) = delete;
    TDBSavepoint &operator=(const TDBSavepoint &) = delete;

private:
    bool pending() const;

    TDBConnection &fConn;
    QString fName;
    quint64 fTransaction = 0;
    bool fActive = false;
};

class TDBTransaction
{
public:
    enum Nesting
    {
        Join,      // inside an open transaction: the caller's, left to the caller
        Savepoint, // inside an open transaction: a savepoint of the guard's own
    };
    explicit TDBTransaction(TDBConnection &conn, Nesting nesting = Join);
    ~TDBTransaction();
    // Commits the transaction the guard began (or releases its savepoint); does nothing for a joined one. A
    // transaction that a failed statement aborted is rolled back and EDatabaseError 25P02 raised: the server
    // would answer its COMMIT with a rollback and the work would be lost without a word.
    void commit();
    // Rolls back what the guard began now; does nothing for a joined one.
    void rollback();
    // The guard began the transaction (false when it joined one, with or without a savepoint).
    bool started() const { return fStarted; }
    TDBTransaction(const TDBTransaction &) = delete;
    TDBTransaction &operator=(const TDBTransaction &) = delete;

private:
    bool owns() const;

    TDBConnection &fConn;
    std::optional<TDBSavepoint> fSavepoint;
    quint64 fTransaction = 0;
    bool fStarted = false;
    bool fDone = false;
};
