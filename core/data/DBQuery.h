// DBQuery: a dataset over a SELECT with cached updates, the program side's only way to edit rows.
//
// Rows live in memory after open(). Each row carries a state:
//   rsUnmodified  as read from the server
//   rsInserted    appended here, not yet applied
//   rsModified    edited here; the original values are kept for the key of the UPDATE
//   rsDeleted     removed here (hidden from navigation), applied as a DELETE
// applyUpdates() sends the pending rows as parameterised INSERT/UPDATE/DELETE on updatingTable() by keyFields()
// (or the custom statements, whose ":field" and ":OLD_field" parameters take the row's new and original values),
// in the connection's current transaction; commitUpdates() then marks every row unmodified. Only columns that
// the SELECT read from the updating table are written. Values are always bound, never spliced.
//
// Numeric columns keep the server's text beside the double that the grid and asFloat read: asCurrency/asDecimal
// read it digit for digit, setAsCurrency/setAsDecimal (or a Currency/TDecimal value) set it, and a row is written
// back with that text, so a value with more digits than a double holds survives a read, an edit and a post. A
// numeric set through a double (setAsFloat, setValue) is written as that double, as before.
//
// Master-detail: setMasterSource(master, fields) binds this query's parameters of the same names to the
// master's current row and reopens it whenever the master scrolls.
#pragma once

#include "core/data/DBConnection.h"

#ifndef Q_MOC_RUN
#include "base/Decimal.h"
#else
class TDecimal;
#endif

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

class TDBQuery;

// Field accessor in the manner of the pack's TField; reads and writes the current row.
class TDBField
{
public:
    TDBField(TDBQuery *q, int index) : fQuery(q), fIndex(index) {}

    QString fieldName() const;
    bool isNull() const;
    QVariant value() const;
    void setValue(const QVariant &v);
    void clear() { setValue(QVariant()); }

    // Conversions: null reads as empty/0/false; booleans as text "True"/"False"; numbers as text with the
    // regional decimal separator; text to numbers accepts either separator; a wrong conversion raises.
    // asCurrency (four decimals) and asDecimal (ten) round half away from zero what has more decimals.
    QString asString() const;
    int asInteger() const;
    qlonglong asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    Currency asCurrency() const;
    TDecimal asDecimal() const;

    void setAsString(const QString &v) { setValue(v); }
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }
    void setAsDateTime(const QDateTime &v) { setValue(v); }
    void setAsCurrency(Currency v);
    void setAsDecimal(const TDecimal &v);

private:
    TDBQuery *fQuery;
    int fIndex;
};

// The decimal separator of the regional formats (the main window sets ',').
struct TFormatSettings
{
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString longTimeFormat = QStringLiteral("hh:mm:ss");
    int currencyDecimals = 2;
};
TFormatSettings &FormatSettings();

class TDBQuery : public QObject
{
    Q_OBJECT
public:
    enum TDataSetState
    {
        dsInactive,
        dsBrowse,
        dsEdit,
        dsInsert
    };
    enum TRowState
    {
        rsUnmodified,
        rsInserted,
        rsModified,
        rsDeleted
    };

    explicit TDBQuery(TDBConnection *connection = nullptr, QObject *parent = nullptr);

    TDBConnection *connection() const { return fConnection; }
    void setConnection(TDBConnection *c);

    QString sql() const { return fSql; }
    void setSQL(const QString &sql); // closes the query
    void setParam(const QString &name, const QVariant &value);
#ifndef Q_MOC_RUN
    template <TDBBindable T>
    void setParam(const QString &name, const T &value)
    {
        setParam(name, DBValue(value));
    }
#endif
    QVariant param(const QString &name) const;
    const TDBParams &params() const
    {
        return fParams;
    }
    void clearParams()
    {
        fParams.clear();
    }

    // Statement-only use: runs the text with the parameters and returns the number of rows affected.
    qint64 execSQL();

    void open();
    void close();
    void refresh(); // reopen keeping the current position by key when possible
    bool active() const
    {
        return fState != dsInactive;
    }
    TDataSetState state() const
    {
        return fState;
    }

    // Navigation over the visible (not deleted) rows.
    int recordCount() const;
    bool isEmpty() const
    {
        return recordCount() == 0;
    }
    int recNo() const
    {
        return fCurrent;
    } // 0-based, -1 when empty
    void setRecNo(int index);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const
    {
        return fEof;
    }
    bool bof() const
    {
        return fBof;
    }
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = false, bool partial = false);

    int fieldCount() const
    {
        return fColumns.size();
    }
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const; // -1 when absent
    TDBField fieldByName(const QString &name); // raises when absent
    TDBField field(int index)
    {
        return TDBField(this, index);
    }
    QVariant value(int visibleRow, int column) const;
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &v)
    {
        fieldByName(name).setValue(v);
    }

    // Editing of the current row.
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const
    {
        return fState == dsEdit || fState == dsInsert;
    }

    // Cached updates.
    void setUpdatingTable(const QString &table)
    {
        fUpdatingTable = table;
    }
    QString updatingTable() const
    {
        return fUpdatingTable;
    }
    void setKeyFields(const QString &fields)
    {
        fKeyFields = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    QStringList keyFields() const
    {
        return fKeyFields;
    }
    void setSQLInsert(const QString &s)
    {
        fSqlInsert = s;
    }
    void setSQLUpdate(const QString &s)
    {
        fSqlUpdate = s;
    }
    void setSQLDelete(const QString &s)
    {
        fSqlDelete = s;
    }
    void setSQLLock(const QString &s)
    {
        fSqlLock = s;
    }
    // The caption a form shows for a field (the pack's DisplayLabel); a value the server refuses is told by it.
    void setDisplayLabel(const QString &field, const QString &label);
    QString displayLabel(const QString &field) const; // the field's name when no caption was given
    // After a refused apply: the current row, posted for it, is in edition again with what was typed, as it was
    // before its post (an appended row stays new, an edited row's cancel gives back what was read).
    void resumeEdit();
    // Runs the lock statement (e.g. "... FOR UPDATE NOWAIT") for the current row.
    void lock();
    bool updatesPending() const;
    // A row the server refuses undoes the rows applied before it in this call (the caller's transaction stays
    // usable) and raises the server's error, which names the refused field when the row shows which one.
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    TRowState rowState() const;

    void setMasterSource(TDBQuery *master, const QStringList &fields);

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();
    void afterPost();
    void beforePost();
    void afterDelete();
    void dataChanged();

private:
    friend class TDBField;
    struct Row
    {
        QVector<QVariant> values;
        QVector<QVariant> original;
        // Numeric cells by fExactSlot: the exact text, empty when null or set through a double.
        QVector<QByteArray> exact;
        QVector<QByteArray> originalExact;
        TRowState state = rsUnmodified;
    };

    void checkActive() const;
    void checkCurrent() const;
    int storeIndex(int visible) const; // visible row -> row store index
    void setCurrent(int visible);
    void masterScrolled();
    QVariant &currentValue(int column);
    const QVariant &currentValueConst(int column) const;
    QByteArray currentExact(int column) const;
    void setCurrentValue(int column, const QVariant &v);
    static bool exactDiffers(const QByteArray &a, const QByteArray &b);
    static QByteArray normalNumeric(QByteArray text);
    QVariant cellParam(const QVector<QVariant> &values, const QVector<QByteArray> &exact, int column) const;
    bool cellChanged(const Row &row, const QVector<QVariant> &ovalues, const QVector<QByteArray> &oexact,
                     int column) const;
    QString tableColumnName(int column) const; // empty when the column is not of the updating table
    void applyRow(Row &row);
    void insertRow(Row &row);
    void updateRow(const Row &row);
    QString keyCondition(TDBParams &params, const QVector<QVariant> &values, const QVector<QByteArray> &exact) const;
    TDBParams rowParams(const Row &row) const;
    void nameRefusedField(EDatabaseError &e, const Row &row) const;
    QStringList constraintColumns(const QString &constraint) const;
    QString columnRefusingCast(const Row &row) const;

    QPointer<TDBConnection> fConnection;
    QString fSql;
    TDBParams fParams;
    TDataSetState fState = dsInactive;
    QVector<TDBColumn> fColumns;
    QVector<QString> fTableColumns; // per column: name in the updating table or empty
    QVector<int> fExactSlot;        // per column: its place in a row's exact texts, -1 when not numeric
    int fExactCount = 0;
    QVector<Row> fRows;
    QVector<int> fVisible; // indexes into fRows of the rows not deleted
    int fCurrent = -1;
    bool fEof = true;
    bool fBof = true;
    Row fEditBackup;
    int fEditStore = -1;

    QString fUpdatingTable;
    QStringList fKeyFields{QStringLiteral("id")};
    QString fSqlInsert, fSqlUpdate, fSqlDelete, fSqlLock;
    QHash<QString, QString> fDisplayLabels; // by lower-case field name

    QPointer<TDBQuery> fMaster;
    QStringList fMasterFields;
};
