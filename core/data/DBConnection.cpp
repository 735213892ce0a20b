// DBConnection: libpq connection, statements with named parameters, result conversion.
#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <libpq-fe.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>

namespace
{
// Type oids of pg_type that the result conversion knows.
enum : unsigned
{
    // These are the fixed oids of PostgreSQL's built-in types. They serve both ways: to choose the
    // conversion of a column read and to declare the type of a parameter sent.
    oidBool = 16,
    oidBytea = 17,
    oidInt8 = 20,
    oidInt2 = 21,
    oidInt4 = 23,
    oidOid = 26,
    oidFloat4 = 700,
    oidFloat8 = 701,
    oidDate = 1082,
    oidTime = 1083,
    oidTimestamp = 1114,
    oidTimestampTz = 1184,
    oidNumeric = 1700,
};

struct ResultDeleter
{
    // unique_ptr calls this for a non-null pointer, so a result is freed on every way out, an
    // exception included.
    void operator()(PGresult *r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// Without a processor of its own, libpq writes the server's notices to stderr.
void ignoreNotice(void *, const char *) {}

QString quoteConnValue(const QString &v)
{
    // Backslashes are doubled before quotes are escaped; in the other order the backslash put
    // before a quote would itself be doubled and the quote would end the value. The value a'b\c
    // becomes 'a\'b\\c'.
    QString out = v;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace

QString QuoteIdentifier(const QString &name)
{
    // The whole name becomes one identifier: a dot inside it does not separate schema from table,
    // and its case is kept, so "Documento" does not find a table created as documento.
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString QuoteLiteral(const QString &text)
{
    // Only the quote is doubled; a backslash stays as it is, which is how a plain literal reads it
    // under standard_conforming_strings.
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

namespace
{
// ":name" placeholders become "$n"; quoted text, identifiers, comments, casts and dollar quotes are left alone.
QString bindPlaceholders(const QString &sql, QStringList &names)
{
    // "a = :x AND b = :Y AND c = :x" gives "a = $1 AND b = $2 AND c = $1" with names {x, y}: a
    // repeated name shares its number, and a name's position in the list plus one is that number.
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    // Copies the text from i up to `end` unchanged and moves i there. Each branch of the loop
    // moves i forward, by this or directly, so the scan ends.
    auto copyUntil = [&](int end) {
        out += sql.mid(i, end - i);
        i = end;
    };
    while (i < n)
    {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        {
            // Only in an E'...' literal does a backslash escape the next character. In a plain one
            // 'C:\' is complete, and treating its backslash as an escape would run past the
            // closing quote.
            const bool escapes =
                c == QLatin1Char('\'') && i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'));
            int j = i + 1;
            while (j < n)
            {
                if (escapes && sql[j] == QLatin1Char('\\'))
                {
                    j += 2;
                    continue;
                }
                if (sql[j] == c)
                {
                    // A doubled quote is one quote inside the text: in 'it''s :x' the scan goes on
                    // past the pair, and :x stays text.
                    if (j + 1 < n && sql[j + 1] == c)
                    {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote leaves j at n or beyond, so the end is held to n and the rest is
            // copied for the server to refuse.
            copyUntil(qMin(j + 1, n));
        }
        else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-'))
        {
            // The newline is left for the next turn; a comment on the last line has none and runs
            // to the end.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        }
        else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*'))
        {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(j < 0 ? n : j + 2);
        }
        else if (c == QLatin1Char('$'))
        {
            // $tag$ ... $tag$ (a bare $1 is kept as it is)
            int j = i + 1;
            // The digit test comes after j < n, which on the first turn proves that sql[i + 1]
            // exists.
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')) && !sql[i + 1].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('$') && !sql[i + 1].isDigit())
            {
                // The tag keeps both dollar signs, "$fn$" or the bare "$$", and the body up to its
                // next occurrence is copied whole: a colon inside a function's body is no
                // placeholder.
                const QString tag = sql.mid(i, j - i + 1);
                int end = sql.indexOf(tag, j + 1);
                copyUntil(end < 0 ? n : end + tag.size());
            }
            else
            {
                copyUntil(i + 1);
            }
        }
        else if (c == QLatin1Char(':'))
        {
            // Both colons of a cast are copied at once. Taken singly, the second one in "x::int"
            // would start a placeholder named int.
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':'))
            {
                copyUntil(i + 2);
            }
            else if (i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_')))
            {
                int j = i + 1;
                while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                    ++j;
                // Names are folded to lower case here, so :Id and :id are one parameter; bind()
                // folds the caller's names as well.
                const QString name = sql.mid(i + 1, j - i - 1).toLower();
                int idx = names.indexOf(name);
                if (idx < 0)
                {
                    names << name;
                    idx = names.size() - 1;
                }
                out += QLatin1Char('$') + QString::number(idx + 1);
                i = j;
            }
            else
            {
                // A colon before a digit, a blank or another sign is plain text, as in the array
                // slice a[1:2].
                copyUntil(i + 1);
            }
        }
        else
        {
            copyUntil(i + 1);
        }
    }
    return out;
}

QDateTime parseTimestamp(QString text, bool withZone)
{
    // The server separates day and time with a blank, the ISO form expected below with a "T".
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    if (withZone)
    {
        // "+00" or "-03" -> "+00:00"
        const int sign = qMax(text.lastIndexOf(QLatin1Char('+')), text.lastIndexOf(QLatin1Char('-')));
        // The position test leaves out the hyphens of the date. In "2024-03-05T10:20:30-03" they
        // stand at 4 and 7 and the offset's sign at 19; 22 - 19 is 3, an offset of hours alone,
        // which gets ":00". One such as "-03:30" is left as it came.
        if (sign > 10 && text.size() - sign == 3)
            text += QLatin1String(":00");
        QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        // The instant is kept and expressed in the workstation's zone.
        return dt.toLocalTime();
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QVariant convertValue(const char *bytes, int length, unsigned oid, const TDBConnection &conn)
{
    // The bytes are in the server's text form, since statements ask for text results. NULL is not
    // handled here; takeResult() deals with it before calling.
    switch (oid)
    {
    case oidBool: return QVariant(bytes[0] == 't');
    case oidInt2:
    case oidInt4: return QVariant(QByteArray(bytes, length).toInt());
    case oidInt8:
    case oidOid: return QVariant(QByteArray(bytes, length).toLongLong());
    case oidFloat4:
    case oidFloat8:
    case oidNumeric: return QVariant(QByteArray(bytes, length).toDouble());
    case oidDate: return QVariant(QDate::fromString(QString::fromLatin1(bytes, length), Qt::ISODate));
    case oidTime: return QVariant(QTime::fromString(QString::fromLatin1(bytes, length), Qt::ISODateWithMs));
    case oidTimestamp: return QVariant(parseTimestamp(QString::fromLatin1(bytes, length), false));
    case oidTimestampTz: return QVariant(parseTimestamp(QString::fromLatin1(bytes, length), true));
    case oidBytea:
    {
        // The length comes from libpq because the data may contain zero bytes. QByteArray makes
        // its own copy, so the buffer can be given back right after.
        size_t len = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(bytes), &len);
        QByteArray data(reinterpret_cast<const char *>(raw), static_cast<qsizetype>(len));
        PQfreemem(raw);
        return QVariant(data);
    }
    default: return QVariant(conn.decodeText(bytes, length));
    }
}

// A numeric's text as money; none when it does not fit (NaN, beyond the range).
std::optional<Currency> exactNumeric(const QByteArray &text)
{
    try
    {
        // A text refused and an exception raised by the conversion end the same way, with no
        // value, so currency() has a single failure to report.
        return Currency::tryFromText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    }
    catch (const std::exception &)
    {
        return std::nullopt;
    }
}

QMetaType metaTypeOf(unsigned oid)
{
    // Must agree with the types convertValue() returns, so that a NULL and a value of the same
    // column have the same type.
    switch (oid)
    {
    case oidBool: return QMetaType::fromType<bool>();
    case oidInt2:
    case oidInt4: return QMetaType::fromType<int>();
    case oidInt8:
    case oidOid: return QMetaType::fromType<qlonglong>();
    case oidFloat4:
    case oidFloat8:
    case oidNumeric: return QMetaType::fromType<double>();
    case oidDate: return QMetaType::fromType<QDate>();
    case oidTime: return QMetaType::fromType<QTime>();
    case oidTimestamp:
    case oidTimestampTz: return QMetaType::fromType<QDateTime>();
    case oidBytea: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------

EDatabaseError::EDatabaseError(const QString &message, const QString &sqlState, const QString &detail)
    : std::runtime_error(message.toStdString()), fMessage(message), fSqlState(sqlState), fDetail(detail)
{}

TDateTime DBDateTime(const QDateTime &dt)
{
    // An invalid date has no parts to encode, so it becomes the null TDateTime; DBQDateTime()
    // turns that back into an invalid QDateTime.
    if (!dt.isValid())
        return TDateTime();
    const QDate d = dt.date();
    const QTime t = dt.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

TDateTime DBDateTime(const QDate &d)
{
    return d.isValid() ? EncodeDate(d.year(), d.month(), d.day()) : TDateTime();
}

QDateTime DBQDateTime(TDateTime t)
{
    if (t.isNull())
        return QDateTime();
    int y, m, d, h, mi, s, ms;
    DecodeDateTime(t, y, m, d, h, mi, s, ms);
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

int TDBResult::columnIndex(const QString &name) const
{
    // The map follows the columns: a result whose columns were replaced rebuilds it.
    if (nameIndexColumns != columns.size())
    {
        // Filled lazily at the first lookup by name. Keys are folded to lower case, and inserting
        // from right to left lets the leftmost of two equal names overwrite the other.
        nameIndex.clear();
        nameIndex.reserve(columns.size());
        // The first of two columns of one name wins, as a search from the left finds it.
        for (int i = columns.size() - 1; i >= 0; --i)
            nameIndex.insert(columns[i].name.toLower(), i);
        nameIndexColumns = columns.size();
    }
    // Names are nearly always written as the server folds them: look that up before folding.
    auto it = nameIndex.constFind(name);
    // A name written "Total" misses the first lookup, since the keys are lower case, and is found
    // as "total" here.
    if (it == nameIndex.constEnd())
        it = nameIndex.constFind(name.toLower());
    return it == nameIndex.constEnd() ? -1 : *it;
}

int TDBResult::column(const QString &name) const
{
    // A misspelt column is a mistake in the program and raises, with the state the server itself
    // uses for an unknown column, instead of reading as empty.
    const int c = columnIndex(name);
    if (c < 0)
        throw EDatabaseError(QStringLiteral("A consulta não tem a coluna \"%1\".").arg(name), QStringLiteral("42703"));
    return c;
}

QVariant TDBResult::value(int row, const QString &name) const
{
    // The column is checked before the row, so an unknown name raises even on an empty result. A
    // row outside the result gives an invalid QVariant, which text(), integer() and boolean() turn
    // into "", 0 and false, just as they do a NULL.
    const int c = column(name);
    if (row < 0 || row >= rows.size() || c >= rows[row].size())
        return QVariant();
    return rows[row][c];
}

bool TDBResult::isNull(int row, const QString &name) const
{
    const QVariant v = value(row, name);
    return !v.isValid() || v.isNull();
}

QString TDBResult::text(int row, const QString &name) const
{
    return value(row, name).toString();
}

int TDBResult::integer(int row, const QString &name) const
{
    return value(row, name).toInt();
}

qlonglong TDBResult::largeInt(int row, const QString &name) const
{
    return value(row, name).toLongLong();
}

bool TDBResult::boolean(int row, const QString &name) const
{
    return value(row, name).toBool();
}

Currency TDBResult::currency(int row, const QString &name) const
{
    const int c = column(name);
    if (row < 0 || row >= rows.size() || c >= rows[row].size())
        return Currency();
    // NULL reads as the default Currency; a caller that must tell it from a stored zero asks
    // isNull() first.
    const QVariant &v = rows[row][c];
    if (!v.isValid() || v.isNull())
        return Currency();
    // The server's own digits are preferred, because the double kept in the row may have rounded
    // them. The size test drops them once rows were added or removed without touching `exact`, as
    // the two would no longer line up; the row's value is used then.
    if (c < exactSlot.size() && exactSlot[c] >= 0 && exact.size() == rows.size())
    {
        const std::optional<Currency> e = exactNumeric(exact[row][exactSlot[c]]);
        // Raised without falling back to the double, which would give a rounded or meaningless
        // amount.
        if (!e)
            throw EDatabaseError(QStringLiteral("O valor da coluna \"%1\" não cabe num valor monetário.").arg(name),
                                 QStringLiteral("22003"));
        return *e;
    }
    // Reached for columns that are not numeric and for rows without exact digits: whole numbers
    // convert exactly, doubles through fromDouble().
    switch (v.metaType().id())
    {
    case QMetaType::Int:
    case QMetaType::LongLong: return Currency(v.toLongLong());
    case QMetaType::Double: return Currency::fromDouble(v.toDouble());
    default: break;
    }
    // Currency is a type registered at run time, so its id is no constant a switch could use.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    const std::optional<Currency> t = Currency::tryFromText(v.toString().trimmed().toStdString());
    if (!t)
        throw EDatabaseError(QStringLiteral("O valor \"%1\" da coluna \"%2\" não é um número.").arg(v.toString(), name),
                             QStringLiteral("22P02"));
    return *t;
}

QByteArray TDBResult::exactText(int row, int c) const
{
    // An empty answer stands for four cases: a position outside the result, a column that is not
    // numeric, rows that no longer match `exact`, and a NULL, whose slot takeResult() leaves
    // empty.
    if (row < 0 || row >= exact.size() || exact.size() != rows.size() || c < 0 || c >= exactSlot.size() ||
        exactSlot[c] < 0)
        return QByteArray();
    return exact[row].value(exactSlot[c]);
}

TDateTime TDBResult::dateTime(int row, const QString &name) const
{
    const QVariant v = value(row, name);
    if (!v.isValid() || v.isNull())
        return TDateTime();
    // A date column holds a QDate and goes through the overload without a time.
    if (v.metaType().id() == QMetaType::QDate)
        return DBDateTime(v.toDate());
    return DBDateTime(v.toDateTime());
}

QDate TDBResult::date(int row, const QString &name) const
{
    const QVariant v = value(row, name);
    // A timestamp gives its day and loses its time; NULL gives an invalid QDate.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

// ---------------------------------------------------------------------------------------------------------------

TDBConnection::TDBConnection(const QString &name, QObject *parent) : QObject(parent), fName(name)
{
    setObjectName(name);
}

TDBConnection::~TDBConnection()
{
    // Closing the session makes the server undo a transaction still open.
    if (fConn)
        PQfinish(fConn);
}

void TDBConnection::assignConnectionValues(const TDBConnection &other)
{
    // Copies where and as whom to connect. The open session, the schema, the encoding and the
    // timeout are not copied, and the values take effect at the next connect().
    fServer = other.fServer;
    fPort = other.fPort;
    fDatabase = other.fDatabase;
    fUsername = other.fUsername;
    fPassword = other.fPassword;
}

void TDBConnection::raise(const EDatabaseError &e)
{
    // The signal goes out before the exception, so listeners hear of a failure even when the
    // caller catches it. This method does not return.
    emit error(e);
    throw e;
}

void TDBConnection::connect()
{
    // The old session is closed first, and the names cached by tableColumnName() go with it: their
    // keys are table oids, which mean nothing in another database.
    disconnect();
    fColumnNames.clear();
    QStringList parts;
    // With no host given, libpq falls back to its own default.
    if (!fServer.isEmpty())
        parts << QStringLiteral("host=") + quoteConnValue(fServer);
    parts << QStringLiteral("port=") + QString::number(fPort);
    // An empty database name would make libpq fall back to the user's name; say plainly what is missing.
    parts << QStringLiteral("dbname=") + quoteConnValue(fDatabase.isEmpty() ? QStringLiteral("-") : fDatabase);
    if (!fUsername.isEmpty())
        parts << QStringLiteral("user=") + quoteConnValue(fUsername);
    parts << QStringLiteral("password=") + quoteConnValue(fPassword);
    parts << QStringLiteral("connect_timeout=") + QString::number(fConnectTimeout);
    parts << QStringLiteral("application_name=") + quoteConnValue(fApplicationName);
    parts << QStringLiteral("client_encoding=") + quoteConnValue(fClientEncoding);
    // JIT compiling costs seconds per statement on a large database and saves nothing on the suite's short lists.
    // A shop's database sits in memory or on a solid-state disk, where reading a page by an index costs about what
    // reading the next one does: at the default cost the planner reads a whole table of years to join a month.
    parts << QStringLiteral("options=") +
                 quoteConnValue(QStringLiteral("-c DateStyle=ISO,DMY -c jit=off -c random_page_cost=1.1"));
    const QByteArray conninfo = parts.join(QLatin1Char(' ')).toUtf8();
    // Blocks until the server answers or the timeout passes. A failed attempt also returns an
    // object, which must be finished like an open one.
    fConn = PQconnectdb(conninfo.constData());
    if (PQstatus(fConn) != CONNECTION_OK)
    {
        // The message belongs to the connection object, so it is copied before PQfinish() frees
        // it.
        const QString msg = QString::fromUtf8(PQerrorMessage(fConn)).trimmed();
        PQfinish(fConn);
        // Cleared before raising, so that connected() answers false and the destructor does not
        // close it a second time.
        fConn = nullptr;
        raise(EDatabaseError(msg, QStringLiteral("08001")));
    }
    PQsetNoticeProcessor(fConn, ignoreNotice, nullptr);
    // Runs through exec(), so it needs the connection already open and checked.
    applySessionSettings();
}

void TDBConnection::applySessionSettings()
{
    // The server may run in another zone: CURRENT_DATE and now() must give the workstation's day, as QDate does.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (!zone.isEmpty())
    {
        try
        {
            // The last argument, false, makes the setting last for the session and not just the
            // transaction. A zone name the server does not know leaves a warning and a usable
            // connection, though the error signal has gone out by then.
            exec(QStringLiteral("SELECT set_config('TimeZone', :zone, false)"), {{QStringLiteral("zone"), zone}});
        }
        catch (const EDatabaseError &e)
        {
            qWarning("Fuso horário %s recusado pelo servidor: %s", qPrintable(zone), qPrintable(e.message()));
        }
    }
    // A schema such as loja gives the path "loja, public": its tables are found first, the shared
    // ones after. Unlike the zone, a failure here reaches the caller.
    if (!fSchema.isEmpty() && fSchema != QLatin1String("public"))
        exec(QStringLiteral("SELECT set_config('search_path', :schema || ', public', false)"),
             {{QStringLiteral("schema"), fSchema}});
}

void TDBConnection::disconnect()
{
    if (fConn)
    {
        PQfinish(fConn);
        fConn = nullptr;
    }
    // The next session's first transaction then counts as new. The transaction number itself is
    // not reset, so a guard left from this session cannot match a transaction of the next one.
    fWasInTransaction = false;
    // A new session knows none of this one's statements.
    fPrepared.clear();
    // The count is per session, but the serial used in statement names goes on.
    fPreparedCount = 0;
}

bool TDBConnection::connected() const
{
    // Tells what libpq has noticed so far, without asking the server: a connection that died while
    // idle still counts as open until a statement fails on it.
    return fConn && PQstatus(fConn) == CONNECTION_OK;
}

void TDBConnection::checkConnected()
{
    // The two cases have their own states: 08003 when there is no connection at all, 08006 when
    // one existed and broke.
    if (!fConn)
        raise(EDatabaseError(QStringLiteral("Conexão com o banco de dados não está aberta."), QStringLiteral("08003")));
    if (PQstatus(fConn) != CONNECTION_OK)
        raise(EDatabaseError(QString::fromUtf8(PQerrorMessage(fConn)).trimmed(), QStringLiteral("08006")));
}

bool TDBConnection::inTransaction() const
{
    if (!fConn)
        return false;
    // A failed transaction still counts as open, since the server refuses other work until it is
    // rolled back. On a broken connection libpq reports an unknown state, which counts as none.
    const PGTransactionStatusType s = PQtransactionStatus(fConn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

bool TDBConnection::transactionFailed() const
{
    return fConn && PQtransactionStatus(fConn) == PQTRANS_INERROR;
}

// Called after every statement: a transaction seen open where none was is a new one. (Two transactions in one
// script, "COMMIT; BEGIN", look like one; no code of the suite sends that.)
void TDBConnection::noteTransactionState()
{
    // The number lets a guard recognise its own transaction. After BEGIN, COMMIT and BEGIN it has
    // gone up by two, so a guard created in the first transaction leaves the second alone.
    const bool now = inTransaction();
    if (now && !fWasInTransaction)
        ++fTransactionNumber;
    fWasInTransaction = now;
}

void TDBConnection::startTransaction()
{
    // A BEGIN inside an open transaction gets just a notice, which ignoreNotice() drops;
    // TDBTransaction therefore checks inTransaction() before calling this.
    exec(QStringLiteral("BEGIN"));
}

void TDBConnection::commit()
{
    // Without an open transaction this does nothing. In a failed one the server answers COMMIT by
    // rolling back, without an error, which is why TDBTransaction::commit() tests
    // transactionFailed() first.
    if (inTransaction())
        exec(QStringLiteral("COMMIT"));
}

void TDBConnection::rollback()
{
    // Does nothing after a lost connection too, as the server undoes the work by itself.
    if (inTransaction())
        exec(QStringLiteral("ROLLBACK"));
}

QByteArray TDBConnection::encodeText(const QString &text) const
{
    // An encoding other than LATIN1 is handled as UTF-8 here and in decodeText(), so these are the
    // two that fClientEncoding can name.
    if (fClientEncoding.compare(QLatin1String("LATIN1"), Qt::CaseInsensitive) != 0)
        return text.toUtf8();
    for (const QChar ch : text)
    {
        // "ç" (U+00E7) fits in LATIN1 and "€" (U+20AC) does not. toLatin1() would quietly replace
        // it, so the text is refused. Thrown directly, without the error signal; bind() and
        // execScript() catch it and pass it to raise().
        if (ch.unicode() > 0xFF)
            throw EDatabaseError(
                QStringLiteral("O texto contém o caractere \"%1\", que o banco de dados não aceita: \"%2\"")
                    .arg(QString(ch), text),
                QStringLiteral("22P05"));
    }
    return text.toLatin1();
}

QString TDBConnection::decodeText(const char *bytes, int length) const
{
    if (fClientEncoding.compare(QLatin1String("LATIN1"), Qt::CaseInsensitive) != 0)
        return QString::fromUtf8(bytes, length);
    return QString::fromLatin1(bytes, length);
}

// The statement's text with numbered placeholders and its values in the wire form.
struct TDBConnection::TBound
{
    QByteArray text;
    // This and the vectors below are parallel, with one entry per distinct placeholder. values[i]
    // points at the bytes owned by storage[i], so an entry must not change once its pointer is
    // taken; a null pointer means NULL.
    std::vector<QByteArray> storage;
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    // 0 lets the server infer the type from where the parameter stands.
    std::vector<unsigned> types;
    int count() const { return static_cast<int>(values.size()); }
};

TDBConnection::TBound TDBConnection::bind(const QString &sql, const TDBParams &params)
{
    QStringList names;
    const QString bound = bindPlaceholders(sql, names);
    TBound b;
    // Everything is sized before the loop and starts as NULL of an unknown type; a `continue`
    // below therefore leaves a proper NULL behind.
    b.storage.resize(names.size());
    b.values.assign(names.size(), nullptr);
    b.lengths.assign(names.size(), 0);
    b.formats.assign(names.size(), 0);
    b.types.assign(names.size(), 0);
    std::vector<QByteArray> &storage = b.storage;
    std::vector<const char *> &values = b.values;
    std::vector<int> &lengths = b.lengths;
    std::vector<int> &formats = b.formats;
    std::vector<unsigned> &types = b.types;
    // Each name looked up once, whatever the number of parameters (a statement of many rows has thousands); of
    // two of the same name, regardless of case, the last one counts.
    QHash<QString, const TDBParam *> porNome;
    porNome.reserve(params.size());
    for (const TDBParam &cand : params)
        porNome.insert(cand.name.toCaseFolded(), &cand);
    for (int i = 0; i < names.size(); ++i)
    {
        // The search goes from the statement's names to the caller's parameters: one the statement
        // does not mention is ignored, and one it mentions without a value raises before anything
        // is sent.
        const TDBParam *p = porNome.value(names[i].toCaseFolded(), nullptr);
        if (!p)
            raise(EDatabaseError(QStringLiteral("Parâmetro \"%1\" não informado.").arg(names[i])));
        const QVariant &v = p->value;
        if (!v.isValid() || v.isNull())
            continue;
        // An invalid date or time is no date: NULL, as the date boxes without a date mean it.
        if ((v.metaType().id() == QMetaType::QDate && !v.toDate().isValid()) ||
            (v.metaType().id() == QMetaType::QTime && !v.toTime().isValid()) ||
            (v.metaType().id() == QMetaType::QDateTime && !v.toDateTime().isValid()))
            continue;
        QByteArray bytes;
        if (v.metaType() == QMetaType::fromType<Currency>())
        {
            // Sent as decimal text with a declared numeric type, so an amount does not pass
            // through a double.
            bytes = QByteArray::fromStdString(v.value<Currency>().toText(Currency::kDecimals));
            types[i] = oidNumeric;
        }
        else if (v.metaType() == QMetaType::fromType<TDateTime>())
        {
            const TDateTime t = v.value<TDateTime>();
            if (t.isNull())
                continue;
            bytes = DBQDateTime(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
            types[i] = oidTimestamp;
        }
        else
            switch (v.metaType().id())
            {
            case QMetaType::Bool:
                bytes = v.toBool() ? "t" : "f";
                types[i] = oidBool;
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            // Whole numbers go as text with no declared type, so the same value fits a smallint,
            // integer or bigint column. Where nothing in the statement fixes the type, the SQL
            // needs a CAST.
            case QMetaType::Long: bytes = QByteArray::number(v.toLongLong()); break;
            case QMetaType::Double:
            // Seventeen significant digits are enough to give back the same double.
            case QMetaType::Float: bytes = QByteArray::number(v.toDouble(), 'g', 17); break;
            case QMetaType::QDate:
                bytes = v.toDate().toString(Qt::ISODate).toLatin1();
                types[i] = oidDate;
                break;
            case QMetaType::QTime:
                bytes = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
                types[i] = oidTime;
                break;
            case QMetaType::QDateTime:
                // The clock time is sent as it reads, without an offset. Compared with a
                // timestamptz, the server takes it in the session's zone, which
                // applySessionSettings() sets to the workstation's.
                bytes = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
                types[i] = oidTimestamp;
                break;
            case QMetaType::QByteArray:
                bytes = v.toByteArray();
                // Format 1 is binary: the bytes go as they are, without escaping, and may contain
                // zeros, so the length below is what delimits them.
                formats[i] = 1;
                types[i] = oidBytea;
                break;
            default:
                try
                {
                    bytes = encodeText(v.toString());
                }
                catch (const EDatabaseError &e)
                {
                    raise(e);
                }
            }
        // The pointer is taken from `storage`, as the local `bytes` ends with this turn. An empty
        // text still has a valid pointer and is sent as empty, not as NULL.
        storage[i] = bytes;
        values[i] = storage[i].constData();
        lengths[i] = static_cast<int>(storage[i].size());
    }
    try
    {
        // The statement is encoded as well, since literals written in it may hold characters the
        // database does not accept.
        b.text = encodeText(bound);
    }
    catch (const EDatabaseError &e)
    {
        raise(e);
    }
    return b;
}

TDBResult TDBConnection::exec(const QString &sql, const TDBParams &params)
{
    checkConnected();
    // `b` must outlive the call, for the arrays passed on point into it. This protocol takes one
    // command per call; several in one text go through execScript().
    const TBound b = bind(sql, params);
    return takeResult(
        runStatement(b.text, b.count(), b.types.data(), b.values.data(), b.lengths.data(), b.formats.data()), sql);
}

QVector<TDBResult> TDBConnection::execAll(const QVector<QPair<QString, TDBParams>> &statements)
{
    checkConnected();
    std::vector<TBound> bound;
    bound.reserve(size_t(statements.size()));
    // All statements are bound before the pipeline opens, so a missing parameter raises with
    // nothing sent and the connection in its normal mode.
    for (const auto &[sql, params] : statements)
        bound.push_back(bind(sql, params));
    // Sent together and answered together: one round trip for them all. The answers are all taken before the
    // first failure is raised, so that the connection is left out of the pipeline.
    std::vector<ResultPtr> answers;
    // Once one call fails `sent` stays false, and the && skips the sends that remain.
    bool sent = PQenterPipelineMode(fConn) == 1;
    for (const TBound &b : bound)
        sent = sent && PQsendQueryParams(fConn, b.text.constData(), b.count(), b.types.data(), b.values.data(),
                                         b.lengths.data(), b.formats.data(), 0) == 1;
    // A single sync closes the batch. Outside a transaction the statements between syncs run as
    // one, so a failure undoes those before it and the server skips those after it.
    sent = sent && PQpipelineSync(fConn) == 1;
    if (sent)
        for (size_t k = 0; k < bound.size(); ++k)
        {
            // libpq ends each statement's results with a null, which the inner loop reads; left
            // unread, it would be taken as the next statement's answer. A skipped statement still
            // has an answer, with an "aborted" status.
            answers.emplace_back(PQgetResult(fConn));
            while (PGresult *rest = PQgetResult(fConn))
                PQclear(rest);
        }
    if (PQpipelineStatus(fConn) != PQ_PIPELINE_OFF)
    {
        // Reads up to the sync's own result, or to a null when none was sent. The pipeline can be
        // left only when nothing is waiting to be read.
        while (PGresult *rest = PQgetResult(fConn))
        {
            const bool sync = PQresultStatus(rest) == PGRES_PIPELINE_SYNC;
            PQclear(rest);
            if (sync)
                break;
        }
        PQexitPipelineMode(fConn);
    }
    if (!sent)
        raise(EDatabaseError(QString::fromUtf8(PQerrorMessage(fConn)).trimmed(), QStringLiteral("08006")));
    QVector<TDBResult> out;
    out.reserve(statements.size());
    // release() hands each result to takeResult(), which frees it. With three statements and the
    // second failing, the first is converted, the second raises its own error, and the third,
    // merely aborted, is freed by its ResultPtr.
    for (size_t k = 0; k < answers.size(); ++k)
        out.append(takeResult(answers[k].release(), statements[int(k)].first));
    return out;
}
namespace
{
// A road repeats its statements with new values: each is parsed and planned once per connection. Only the data
// statements are kept (a transaction's or session's command is not planned), and only so many per connection.
constexpr int kMaxPrepared = 1000;
// Texts seen once are remembered up to this number. Nothing is evicted: beyond it a new text runs
// unprepared until the next session.
constexpr int kMaxKnown = 5000;

bool Preparable(const QByteArray &text)
{
    // Blanks and opening parentheses are skipped, so "(SELECT ...) UNION ..." qualifies; a text
    // that starts with a comment does not.
    qsizetype i = 0;
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '('))
        ++i;
    for (const char *kind : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES"})
    {
        // The word must end there: "SELECT\n" and "SELECT(" match, while a longer word that begins
        // with one of them does not.
        const qsizetype n = qsizetype(std::strlen(kind));
        if (text.size() >= i + n && qstrnicmp(text.constData() + i, kind, size_t(n)) == 0 &&
            (text.size() == i + n || !std::isalnum(static_cast<unsigned char>(text[i + n]))))
            return true;
    }
    return false;
}

QByteArray SqlState(const PGresult *res)
{
    // An error raised by libpq itself, such as a lost connection, may carry no state; the text is
    // empty then, as it is for a null result.
    const char *f = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return f ? QByteArray(f) : QByteArray();
}
} // namespace

pg_result *TDBConnection::runStatement(const QByteArray &text, int count, const unsigned *types,
                                       const char *const *values, const int *lengths, const int *formats)
{
    // The first run of a text just records it and goes unprepared, the second prepares it, and
    // later ones execute it by name. A text used once thus costs no extra round trip.
    TPrepared *known = nullptr;
    if (Preparable(text))
    {
        QByteArray key = text;
        // The declared types are part of a prepared statement, so they are part of the key: the
        // same SQL with a date and with a NULL, whose type is 0, makes two entries. The zero byte
        // separates text from types.
        key.append('\0').append(reinterpret_cast<const char *>(types), qsizetype(sizeof(unsigned)) * count);
        auto it = fPrepared.find(key);
        if (it != fPrepared.end())
            known = &*it;
        else if (fPrepared.size() < kMaxKnown)
            fPrepared.insert(key, TPrepared{});
        // The second run prepares it; a failed transaction refuses it as it would refuse the statement itself.
        if (known && known->name.isEmpty() && !known->never && fPreparedCount < kMaxPrepared && !transactionFailed())
        {
            // The serial goes up even when preparing fails, so a name is not used twice in a
            // session.
            const QByteArray name = "kivo_" + QByteArray::number(++fPreparedSerial);
            PGresult *prepared = PQprepare(fConn, name.constData(), text.constData(), count, types);
            if (!prepared || PQresultStatus(prepared) != PGRES_COMMAND_OK)
                return prepared; // the statement's own error
            PQclear(prepared);
            known->name = name;
            ++fPreparedCount;
        }
    }
    // Covers what is not preparable, a first run, an entry marked `never`, and a text that arrived
    // after either limit was reached.
    if (!known || known->name.isEmpty())
        return PQexecParams(fConn, text.constData(), count, types, values, lengths, formats, 0);
    // The types are not passed again; they were fixed by PQprepare, and the key guarantees that
    // they are the same.
    PGresult *res = PQexecPrepared(fConn, known->name.constData(), count, values, lengths, formats, 0);
    // A table whose columns changed under a statement of its rows: the plan cannot give the new rows, and the
    // statement goes unprepared from now on; alone it runs again at once, a transaction's is lost with it.
    if (PQresultStatus(res) == PGRES_FATAL_ERROR && SqlState(res) == "0A000")
    {
        // `never` stops the next run from preparing it again. The count is not lowered, because
        // the server keeps the old statement until the session ends.
        known->name.clear();
        known->never = true;
        // Outside a transaction the failed statement changed nothing, so running it again cannot
        // apply it twice. Inside one the error has already spoilt the transaction, and the result
        // goes back to be raised.
        if (!inTransaction())
        {
            PQclear(res);
            return PQexecParams(fConn, text.constData(), count, types, values, lengths, formats, 0);
        }
    }
    return res;
}

void TDBConnection::execScript(const QString &script)
{
    checkConnected();
    QByteArray text;
    try
    {
        text = encodeText(script);
    }
    catch (const EDatabaseError &e)
    {
        raise(e);
    }
    // The simple protocol accepts several commands in one text and gives the last one's result.
    // Placeholders are not translated. Without a BEGIN of its own the script runs as one
    // transaction.
    takeResult(PQexec(fConn, text.constData()), script);
}

TDBResult TDBConnection::takeResult(pg_result *raw, const QString &sql)
{
    Q_UNUSED(sql);
    // Ownership is taken before anything else, so the result is freed when one of the raises below
    // leaves the method.
    ResultPtr res(raw);
    // Comes before the error tests, because a failed statement can change the transaction's state
    // as well.
    noteTransactionState();
    if (!res)
        raise(EDatabaseError(QString::fromUtf8(PQerrorMessage(fConn)).trimmed(), QStringLiteral("08006")));
    const ExecStatusType st = PQresultStatus(res.get());
    // An empty query, such as a script of comments, is no failure. Whatever else is not listed
    // raises, including the "aborted" answers of a pipeline.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
    {
        // The server's fields arrive in the client encoding and are decoded like data; a field not
        // given becomes a null text.
        auto field = [&](int code) {
            const char *f = PQresultErrorField(res.get(), code);
            return f ? decodeText(f, static_cast<int>(strlen(f))) : QString();
        };
        QString msg = field(PG_DIAG_MESSAGE_PRIMARY);
        if (msg.isEmpty())
            msg = QString::fromUtf8(PQerrorMessage(fConn)).trimmed();
        EDatabaseError e(msg, field(PG_DIAG_SQLSTATE), field(PG_DIAG_MESSAGE_DETAIL));
        // The column and constraint names travel apart from the message, so a handler can tell
        // which rule failed without reading translated text.
        e.setServerNames(field(PG_DIAG_COLUMN_NAME), field(PG_DIAG_CONSTRAINT_NAME));
        raise(e);
    }
    TDBResult out;
    const char *affected = PQcmdTuples(res.get());
    // Commands such as BEGIN give an empty count, read as 0; a SELECT gives the number of rows
    // returned.
    out.rowsAffected = affected && *affected ? QByteArray(affected).toLongLong() : 0;
    const int nf = PQnfields(res.get());
    const int nt = PQntuples(res.get());
    out.columns.resize(nf);
    for (int c = 0; c < nf; ++c)
    {
        const char *fname = PQfname(res.get(), c);
        out.columns[c].name = decodeText(fname, static_cast<int>(strlen(fname)));
        out.columns[c].typeOid = PQftype(res.get(), c);
        // A computed column has no table and gets 0 in both fields; the others can be given to
        // tableColumnName() to learn the real name behind an alias.
        out.columns[c].tableOid = PQftable(res.get(), c);
        out.columns[c].tableColumn = PQftablecol(res.get(), c);
    }
    int numerics = 0;
    // Columns id (integer), total (numeric), nome (text) and desconto (numeric) give the slots -1,
    // 0, -1 and 1, and each row of `exact` holds two texts. -1 marks a column without exact
    // digits.
    out.exactSlot.fill(-1, nf);
    for (int c = 0; c < nf; ++c)
        if (out.columns[c].typeOid == oidNumeric)
            out.exactSlot[c] = numerics++;
    out.rows.resize(nt);
    // With no numeric column `exact` stays empty and costs nothing per row.
    if (numerics > 0)
        out.exact.resize(nt);
    for (int r = 0; r < nt; ++r)
    {
        QVector<QVariant> &row = out.rows[r];
        row.resize(nf);
        if (numerics > 0)
            out.exact[r].resize(numerics);
        for (int c = 0; c < nf; ++c)
        {
            if (PQgetisnull(res.get(), r, c))
            {
                // A NULL that still knows its column's type, so code that looks at the type works
                // on rows without a value.
                row[c] = QVariant(metaTypeOf(out.columns[c].typeOid));
                continue;
            }
            const char *bytes = PQgetvalue(res.get(), r, c);
            const int length = PQgetlength(res.get(), r, c);
            if (out.exactSlot[c] >= 0)
            {
                QByteArray text(bytes, length);
                // The double is read before the text is moved into `exact`; after the move the
                // text can no longer be relied on.
                row[c] = QVariant(text.toDouble());
                out.exact[r][out.exactSlot[c]] = std::move(text);
                continue;
            }
            row[c] = convertValue(bytes, length, out.columns[c].typeOid, *this);
        }
    }
    return out;
}

QString TDBConnection::serverSetting(const QString &name)
{
    // A setting the server does not know raises; it does not come back empty.
    const TDBResult r = exec(QStringLiteral("SELECT current_setting(:name)"), {{QStringLiteral("name"), name}});
    return r.isEmpty() ? QString() : r.rows[0][0].toString();
}

unsigned TDBConnection::tableOid(const QString &table)
{
    // to_regclass gives NULL for a table that does not exist, where a direct cast would raise, and
    // 0 is returned then. An unqualified name is looked up along the search path.
    const TDBResult r = exec(QStringLiteral("SELECT to_regclass(:t)::oid"), {{QStringLiteral("t"), table.toLower()}});
    return r.isEmpty() || r.rows[0][0].isNull() ? 0u : static_cast<unsigned>(r.rows[0][0].toLongLong());
}

QString TDBConnection::tableColumnName(unsigned tableOid, int attnum)
{
    // The column number fills the low 16 bits and the table's oid the bits above: oid 5 and column
    // 3 give 5 * 65536 + 3 = 327683, so two tables cannot share a key.
    const quint64 key = (quint64(tableOid) << 16) | quint64(attnum);
    auto it = fColumnNames.constFind(key);
    if (it != fColumnNames.constEnd())
        return *it;
    const TDBResult r = exec(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = :rel AND attnum = :num"),
                             {{QStringLiteral("rel"), qlonglong(tableOid)}, {QStringLiteral("num"), attnum}});
    const QString name = r.isEmpty() ? QString() : r.rows[0][0].toString();
    // A column that is not found is remembered too, as an empty name, and is not asked for again
    // before the next connect().
    fColumnNames.insert(key, name);
    return name;
}

// ---------------------------------------------------------------------------------------------------------------

namespace
{
// Savepoint names are unique in the process, so a guard never releases or returns to another's savepoint.
std::atomic<quint64> savepointCount{0};
} // namespace

TDBSavepoint::TDBSavepoint(TDBConnection &conn) : fConn(conn)
{
    // Without a transaction there is nothing to mark: the guard stays inactive, and release() and
    // rollback() do nothing.
    if (!fConn.inTransaction())
        return;
    fName = QStringLiteral("kivo_sp_%1").arg(++savepointCount);
    fTransaction = fConn.transactionNumber();
    fConn.exec(QStringLiteral("SAVEPOINT ") + fName);
    // Set once the savepoint exists; if the statement above raises, the constructor fails and no
    // destructor runs.
    fActive = true;
}

TDBSavepoint::~TDBSavepoint()
{
    try
    {
        // Undoes what was not released. An exception leaving a destructor would end the program,
        // hence the catch.
        rollback();
    }
    catch (...)
    {
        // the connection is gone: nothing left to undo
    }
}

bool TDBSavepoint::pending() const
{
    // The number matters when the transaction was ended and another begun in the guard's lifetime:
    // the savepoint died with the first one, and naming it would spoil the second.
    return fActive && fConn.inTransaction() && fConn.transactionNumber() == fTransaction;
}

void TDBSavepoint::release()
{
    // In a failed transaction the server refuses RELEASE and this raises with fActive still true,
    // so the destructor goes back to the savepoint.
    if (pending())
        fConn.exec(QStringLiteral("RELEASE SAVEPOINT ") + fName);
    fActive = false;
}

void TDBSavepoint::rollback()
{
    if (!pending())
    {
        fActive = false;
        return;
    }
    // Cleared before the statements, so a failure here is not tried again by the destructor.
    fActive = false;
    // Allowed even in a failed transaction, which it makes usable again. The savepoint survives
    // the return, so the next statement removes it.
    fConn.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + fName);
    fConn.exec(QStringLiteral("RELEASE SAVEPOINT ") + fName);
}

// ---------------------------------------------------------------------------------------------------------------

TDBTransaction::TDBTransaction(TDBConnection &conn, Nesting nesting) : fConn(conn)
{
    // Inside an open transaction the guard joins it: commit() and rollback() then touch at most a
    // savepoint of its own, and the outermost guard decides.
    if (fConn.inTransaction())
    {
        if (nesting == Savepoint)
            fSavepoint.emplace(fConn);
        return;
    }
    fConn.startTransaction();
    fStarted = true;
    // Read after BEGIN, since that is the statement that raises the number.
    fTransaction = fConn.transactionNumber();
}

TDBTransaction::~TDBTransaction()
{
    try
    {
        rollback();
    }
    catch (...)
    {
        // the connection is gone: nothing left to undo
    }
}

bool TDBTransaction::owns() const
{
    // False for a guard that joined, one already settled, and one whose transaction was ended by
    // someone else.
    return fStarted && !fDone && fConn.inTransaction() && fConn.transactionNumber() == fTransaction;
}

void TDBTransaction::commit()
{
    if (fSavepoint)
    {
        fSavepoint->release();
        return;
    }
    // A joined guard's commit writes nothing durable; its work stands or falls with the outer
    // transaction.
    if (!owns())
    {
        fDone = true;
        return;
    }
    // Marked before the COMMIT, so when that raises the destructor does not attempt a rollback.
    fDone = true;
    // The server would answer COMMIT with a silent rollback and the caller would believe the work
    // saved, so it is undone and reported here.
    if (fConn.transactionFailed())
    {
        fConn.rollback();
        throw EDatabaseError(QStringLiteral("A transação foi cancelada por uma falha anterior e nada foi gravado."),
                             QStringLiteral("25P02"));
    }
    fConn.commit();
}

void TDBTransaction::rollback()
{
    if (fSavepoint)
    {
        fSavepoint->rollback();
        return;
    }
    // Asked before fDone is set, because owns() answers false from then on.
    const bool undo = owns();
    fDone = true;
    if (undo)
        fConn.rollback();
}

namespace
{
// Ids handed out again after a restore, or written by hand, are skipped this many times before the user is told.
constexpr int kTentativasId = 100;
} // namespace

ESemIdLivre::ESemIdLivre(const QString &tabela)
    : EDatabaseError(
          QStringLiteral("Entre em contato com o suporte ou tente novamente! Problemas com chave da tabela ") + tabela)
{}

int NovoId(TDBConnection &c, const QString &tabela)
{
    // For the table documento the column is id and the sequence seq_documento_id.
    return NovoId(c, tabela, QStringLiteral("id"), QStringLiteral("seq_%1_id").arg(tabela));
}

int NovoId(TDBConnection &c, const QString &tabela, const QString &campo, const QString &sequencia)
{
    // The id and whether a row already holds it in one round trip: the saves take one id per row they write.
    const QString sql = QStringLiteral("SELECT s.id, EXISTS (SELECT 1 FROM %1 t WHERE t.%2 = s.id) AS tomado FROM "
                                       "(SELECT gera_id(:seq) AS id) s")
                            .arg(QuoteIdentifier(tabela), QuoteIdentifier(campo));
    // Up to 101 draws: the first and a hundred more. Table and column go quoted into the text, as
    // identifiers cannot be parameters; the sequence's name is a plain value and is bound.
    for (int tentativa = 0; tentativa <= kTentativasId; ++tentativa)
    {
        const TDBResult r = c.exec(sql, {{QStringLiteral("seq"), sequencia}});
        const QVariant v = r.rows.isEmpty() ? QVariant() : r.value(0, QStringLiteral("id"));
        const int id = v.isNull() ? 0 : v.toInt();
        // No number, or one that is not positive, will not improve by drawing again, so the loop
        // gives up at once.
        if (id <= 0)
            break;
        // A taken id is just dropped; the next turn draws another.
        if (!r.value(0, QStringLiteral("tomado")).toBool())
            return id;
    }
    throw ESemIdLivre(tabela);
}

QVector<int> NovosIds(TDBConnection &c, const QString &tabela, int quantos)
{
    const QString sql = QStringLiteral("SELECT s.id, EXISTS (SELECT 1 FROM %1 t WHERE t.id = s.id) AS tomado FROM "
                                       "(SELECT gera_id(:seq) AS id FROM generate_series(1, :n) g ORDER BY g) s")
                            .arg(QuoteIdentifier(tabela));
    const QString sequencia = QStringLiteral("seq_%1_id").arg(tabela);
    QVector<int> ids;
    // Each turn asks for what is still missing: of 5 drawn with 2 taken, 3 are kept and the next
    // turn draws 2. With `quantos` 0 no query is sent and the list comes back empty.
    for (int tentativa = 0; ids.size() < quantos && tentativa <= kTentativasId; ++tentativa)
    {
        const TDBResult r =
            c.exec(sql, {{QStringLiteral("seq"), sequencia}, {QStringLiteral("n"), int(quantos - ids.size())}});
        for (int k = 0; k < r.rows.size(); ++k)
        {
            const QVariant v = r.value(k, QStringLiteral("id"));
            if (v.isNull() || v.toInt() <= 0)
                throw ESemIdLivre(tabela);
            if (!r.value(k, QStringLiteral("tomado")).toBool())
                ids.push_back(v.toInt());
        }
    }
    // The caller gets the full number of ids or an exception, not a shorter list.
    if (ids.size() < quantos)
        throw ESemIdLivre(tabela);
    return ids;
}
