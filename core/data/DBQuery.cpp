// DBQuery: in-memory rows with cached updates over one SELECT.
#include "core/data/DBQuery.h"

#include <algorithm>

// The function-local static is built on the first call and shared by the whole program, so a
// change made through the returned reference shows in the next asString or asDateTime of any
// field.
TFormatSettings &FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

// ---------------------------------------------------------------------------------------------------------------
// TDBField

QString TDBField::fieldName() const
{
    return fQuery->fColumns[fIndex].name;
}

// A field holds only its query and a column index, so each read goes to the row the query stands
// on now. A TDBField kept across next() follows the cursor and does not remember the old row.
QVariant TDBField::value() const
{
    return fQuery->currentValueConst(fIndex);
}

// Both forms of absence count as null: the invalid variant of a row just appended and the typed
// null variant. The typed readers below test this first and give zero, false or an empty value.
bool TDBField::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

// The write passes through setCurrentValue, which raises unless the current row is in edit or
// insert.
void TDBField::setValue(const QVariant &v)
{
    fQuery->setCurrentValue(fIndex, v);
}

void TDBField::setAsCurrency(Currency v)
{
    setValue(DBValue(v));
}

// The decimal travels in the variant under its own type, by which setCurrentValue knows it must
// keep the exact text besides the double.
void TDBField::setAsDecimal(const TDecimal &v)
{
    setValue(QVariant::fromValue(v));
}

// The text depends on the variant's type and on FormatSettings, so it is for display and for typed
// input. Exact amounts go through asCurrency or asDecimal, since a double is written here with at
// most 15 significant digits.
QString TDBField::asString() const
{
    const QVariant v = value();
    if (isNull())
        return QString();
    switch (v.metaType().id())
    {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    {
        // Fifteen digits hide binary noise: 0.1 + 0.2 comes out as 0.3, where 17 digits would show
        // 0.30000000000000004. The separator is swapped afterwards because QString::number writes
        // a point in any locale.
        QString s = QString::number(v.toDouble(), 'g', 15);
        s.replace(QLatin1Char('.'), FormatSettings().decimalSeparator);
        return s;
    }
    case QMetaType::QDate: return v.toDate().toString(FormatSettings().shortDateFormat);
    case QMetaType::QDateTime:
    {
        const QDateTime dt = v.toDateTime();
        // A timestamp at exactly midnight shows as a date alone, so a date that arrived as a
        // QDateTime reads like a QDate.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(FormatSettings().shortDateFormat);
        return dt.toString(FormatSettings().shortDateFormat + QLatin1Char(' ') + QStringLiteral("HH:mm:ss"));
    }
    // Latin-1 maps each byte to one character, and asBytes uses the same mapping to turn text back
    // into bytes.
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray());
    default: return v.toString();
    }
}

namespace
{
// Typed text with either separator as a plain '.' number ("1.234,5" -> "1234.5"); empty stays empty.
QString plainNumber(QString text)
{
    text = text.trimmed();
    // Dots are dropped as thousands separators only when a comma is present. Without a comma the
    // dot is the decimal point, so "1234.5" passes unchanged and "1.234" is one and a fraction.
    if (text.contains(QLatin1Char(',')))
        text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

EDatabaseError notNumeric(const QString &text, const QString &field)
{
    return EDatabaseError(QStringLiteral("'%1' não é um valor numérico válido para o campo %2.").arg(text, field));
}

// Blank text counts as 0, as a null does in asFloat. Other text that is no number raises with the
// field's name.
double textToFloat(const QString &field, const QString &typed)
{
    const QString text = plainNumber(typed);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok)
        throw notNumeric(text, field);
    return d;
}

// A cell's value as an exact number T (Currency or TDecimal): the numeric's text when the query holds it, else what
// the variant holds (an integer exactly, a double through its 15 digits, typed text with either separator).
template <class T>
T exactValue(const QVariant &v, const QByteArray &exact, const QString &field)
{
    // Inside this block a number that does not fit T surfaces as an exception, whether from the
    // conversions or from the throw below, and leaves as one EDatabaseError with SQLSTATE 22003,
    // the standard's code for a numeric value out of range.
    try
    {
        // The exact text wins over the variant, because the variant of such a cell is only the
        // nearest double.
        if (!exact.isEmpty())
        {
            if (const std::optional<T> t = T::tryFromText(exact.toStdString()))
                return *t;
            throw std::out_of_range("numeric");
        }
        switch (v.metaType().id())
        {
        case QMetaType::Int:
        case QMetaType::LongLong: return T(v.toLongLong());
        case QMetaType::Double: return T::fromDouble(v.toDouble());
        case QMetaType::Bool: return T(v.toBool() ? 1 : 0);
        default: break;
        }
        if (v.metaType() == QMetaType::fromType<Currency>())
            return T(v.value<Currency>());
        const QString text = plainNumber(v.toString());
        // Blank text is zero here too, which keeps the exact readers in step with textToFloat.
        if (text.isEmpty())
            return T();
        if (const std::optional<T> t = T::tryFromText(text.toStdString()))
            return *t;
    }
    catch (const std::exception &)
    {
        throw EDatabaseError(QStringLiteral("O valor '%1' do campo %2 não cabe num valor exato.")
                                 .arg(exact.isEmpty() ? v.toString() : QString::fromLatin1(exact), field),
                             QStringLiteral("22003"));
    }
    // This throw stands after the try block, so text that is no number keeps its own message and
    // is not reported as a number that does not fit.
    throw notNumeric(v.toString(), field);
}
} // namespace

int TDBField::asInteger() const
{
    return static_cast<int>(asLargeInt());
}

// A double is rounded to the nearest integer, so 2.5 gives 3, while text has to be a whole
// integer: " 12 " gives 12 and "12,5" raises. A null gives 0.
qlonglong TDBField::asLargeInt() const
{
    if (isNull())
        return 0;
    const QVariant v = value();
    switch (v.metaType().id())
    {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Double: return qRound64(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toLongLong();
    default:
    {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw EDatabaseError(
                QStringLiteral("'%1' não é um valor inteiro válido para o campo %2.").arg(v.toString(), fieldName()));
        return n;
    }
    }
}

double TDBField::asFloat() const
{
    if (isNull())
        return 0;
    const QVariant v = value();
    switch (v.metaType().id())
    {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toDouble();
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: return textToFloat(fieldName(), v.toString());
    }
}

bool TDBField::asBoolean() const
{
    if (isNull())
        return false;
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    // Flags kept as text or numbers are compared in upper case without outer spaces. Unlike the
    // numeric readers this one does not raise: unrecognised text is false, and so is a number
    // other than 1.
    const QString s = v.toString().trimmed().toUpper();
    return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("S") || s == QLatin1String("1");
}

Currency TDBField::asCurrency() const
{
    if (isNull())
        return Currency();
    // The exact text is handed over with the value, so an amount read from a numeric column does
    // not pass through its double.
    return exactValue<Currency>(value(), fQuery->currentExact(fIndex), fieldName());
}

TDecimal TDBField::asDecimal() const
{
    if (isNull())
        return TDecimal();
    return exactValue<TDecimal>(value(), fQuery->currentExact(fIndex), fieldName());
}

QDate TDBField::asDate() const
{
    return asDateTime().date();
}

// A date gets midnight as its time and a null gives an invalid QDateTime. Text is tried in turn as
// short date with time, short date alone and ISO, and raises only when all three fail.
QDateTime TDBField::asDateTime() const
{
    if (isNull())
        return QDateTime();
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, FormatSettings().shortDateFormat + QStringLiteral(" HH:mm:ss"));
    // QDate::fromString gives an invalid date on a mismatch, and a QDateTime built on one is
    // invalid too, which lets the next attempt run.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s, FormatSettings().shortDateFormat), QTime(0, 0));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        throw EDatabaseError(QStringLiteral("'%1' não é uma data válida para o campo %2.").arg(s, fieldName()));
    return dt;
}

QByteArray TDBField::asBytes() const
{
    const QVariant v = value();
    if (isNull())
        return QByteArray();
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toLatin1();
}

// ---------------------------------------------------------------------------------------------------------------
// TDBQuery

TDBQuery::TDBQuery(TDBConnection *connection, QObject *parent) : QObject(parent), fConnection(connection) {}

// Closing first drops the rows and columns read through the former connection, so they cannot be
// mixed with updates sent through the new one.
void TDBQuery::setConnection(TDBConnection *c)
{
    close();
    fConnection = c;
}

// The loaded rows go with the old text, but the parameters stay, so values may be set before or
// after the SQL.
void TDBQuery::setSQL(const QString &sql)
{
    close();
    fSql = sql;
}

// Names match without regard to case and a repeated name replaces its value, so the list never
// holds two entries for one parameter through this method.
void TDBQuery::setParam(const QString &name, const QVariant &value)
{
    for (TDBParam &p : fParams)
    {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
        {
            p.value = value;
            return;
        }
    }
    fParams.append({name, value});
}

QVariant TDBQuery::param(const QString &name) const
{
    for (const TDBParam &p : fParams)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.value;
    return QVariant();
}

// Runs the text for its effect only: loaded rows, cursor and state stay as they are, and the count
// of rows affected comes back.
qint64 TDBQuery::execSQL()
{
    if (!fConnection)
        throw EDatabaseError(QStringLiteral("Consulta sem conexão."));
    return fConnection->exec(fSql, fParams).rowsAffected;
}

// Works on a closed and on an open query alike: refresh and masterScrolled call it to reload in
// place. The new rows replace the old ones together with their unsaved changes, so a caller that
// cares checks updatesPending first.
void TDBQuery::open()
{
    if (!fConnection)
        throw EDatabaseError(QStringLiteral("Consulta sem conexão."));
    // Each master field fills the parameter of the same name. When the master is closed or empty
    // those parameters become null, so the detail does not keep rows of the previous master; a
    // condition with = then matches nothing.
    if (fMaster && fMaster->active() && !fMaster->isEmpty())
        for (const QString &f : fMasterFields)
            setParam(f, fMaster->value(f));
    else if (fMaster)
        for (const QString &f : fMasterFields)
            setParam(f, QVariant());
    TDBResult r = fConnection->exec(fSql, fParams);
    fColumns = r.columns;
    fExactSlot = r.exactSlot;
    // The slot says where in a row's exact list a column keeps its text, -1 meaning it has none.
    // With three columns of which only the last is numeric, slots of -1, -1, 0 give a count of 1
    // and a one-entry list per row.
    fExactSlot.resize(fColumns.size(), -1);
    fExactCount = int(std::count_if(fExactSlot.cbegin(), fExactSlot.cend(), [](int s) { return s >= 0; }));
    // The texts are used only when there is one list for each row. Otherwise they stay empty and
    // the readers fall back on the values.
    const bool exactRead = fExactCount > 0 && r.exact.size() == r.rows.size();
    fRows.clear();
    fRows.reserve(r.rows.size());
    for (qsizetype i = 0; i < r.rows.size(); ++i)
    {
        Row row;
        row.values = std::move(r.rows[i]);
        if (exactRead)
            row.exact = std::move(r.exact[i]);
        // The list gets its full length even when no text was read, since setCurrentValue, post
        // and insertRow index it directly by slot.
        row.exact.resize(fExactCount);
        fRows.append(std::move(row));
    }
    // Which result columns belong to the updating table (the first table read when none is named).
    fTableColumns = QVector<QString>(fColumns.size());
    // Zero stands for no table. Every column then keeps an empty table name and takes no part in
    // generated statements.
    unsigned oid = 0;
    if (!fUpdatingTable.isEmpty())
    {
        oid = fConnection->tableOid(fUpdatingTable);
    }
    else
    {
        for (const TDBColumn &c : fColumns)
            if (c.tableOid)
            {
                oid = c.tableOid;
                break;
            }
        if (oid)
        {
            // Casting the oid to regclass gives the table's name as the server writes it, with
            // schema or quotes where needed. quoteTable accepts that form, and the name is kept
            // for later opens.
            const TDBResult t = fConnection->exec(QStringLiteral("SELECT (:oid)::oid::regclass::text"),
                                                  {{QStringLiteral("oid"), qlonglong(oid)}});
            fUpdatingTable = t.rows[0][0].toString();
        }
    }
    // Only columns of the updating table get a name here; joined and computed ones stay empty and
    // are not written. The name is the real one, so a field selected as "nome AS cliente" is
    // written to nome.
    for (int i = 0; i < fColumns.size(); ++i)
        if (oid && fColumns[i].tableOid == oid && fColumns[i].tableColumn > 0)
            fTableColumns[i] = fConnection->tableColumnName(oid, fColumns[i].tableColumn);
    // fVisible maps the positions a user moves through to indexes in fRows. They coincide now, and
    // part ways once a deletion hides a row that has to stay in fRows until it is applied.
    fVisible.clear();
    for (int i = 0; i < fRows.size(); ++i)
        fVisible.append(i);
    // The state is set before the cursor moves, because setCurrent emits afterScroll and its
    // listeners must find an open query.
    fState = dsBrowse;
    fEditStore = -1;
    setCurrent(fVisible.isEmpty() ? -1 : 0);
    fBof = true; // opened on its first row
    emit afterOpen();
}

// Unsaved changes are dropped without a question. A second close does nothing and emits nothing;
// the first one also closes the details, which listen to afterClose.
void TDBQuery::close()
{
    if (fState == dsInactive)
        return;
    fState = dsInactive;
    fRows.clear();
    fVisible.clear();
    fColumns.clear();
    fCurrent = -1;
    fEof = fBof = true;
    emit afterClose();
}

void TDBQuery::refresh()
{
    QVector<QVariant> key;
    // The key is read before open replaces the rows.
    if (active() && fCurrent >= 0)
        for (const QString &k : fKeyFields)
            key << value(k);
    open();
    // The row is found again only with a single key field. With several, or when that row is gone,
    // the cursor stays on the first row.
    if (!key.isEmpty() && fKeyFields.size() == 1)
        locate(fKeyFields.first(), key.first());
}

int TDBQuery::recordCount() const
{
    return fVisible.size();
}

int TDBQuery::storeIndex(int visible) const
{
    return fVisible.at(visible);
}

// Eof and Bof are set only by a move past an end (next on the last row, prior on the first), by first and last,
// and by an empty set: a first()/!eof()/next() walk then reads the last row too.
void TDBQuery::setCurrent(int visible)
{
    fCurrent = visible;
    fEof = fBof = fVisible.isEmpty();
    emit afterScroll();
}

void TDBQuery::checkActive() const
{
    if (fState == dsInactive)
        throw EDatabaseError(QStringLiteral("A consulta não está aberta."));
}

void TDBQuery::checkCurrent() const
{
    checkActive();
    if (fCurrent < 0)
        throw EDatabaseError(QStringLiteral("A consulta não possui registros."));
}

// A row being edited is posted before the cursor leaves it. The index is then held within the set,
// so 10 in a set of three rows goes to 2, and an empty set leaves the cursor alone.
void TDBQuery::setRecNo(int index)
{
    checkActive();
    if (modified())
        post();
    if (fVisible.isEmpty())
        return;
    setCurrent(qBound(0, index, int(fVisible.size()) - 1));
}

void TDBQuery::first()
{
    setRecNo(0);
    fBof = true;
}

void TDBQuery::last()
{
    setRecNo(fVisible.size() - 1);
    // Set after the move, because setCurrent clears both end flags when there are rows. first()
    // relies on the same order.
    fEof = true;
}

// On the last row the cursor stays, only the end flag rises and afterScroll is not emitted. That
// flag is what ends a walk with eof().
void TDBQuery::next()
{
    checkActive();
    if (modified())
        post();
    if (fCurrent + 1 < fVisible.size())
    {
        setCurrent(fCurrent + 1);
        fEof = false;
    }
    else
    {
        fEof = true;
    }
}

void TDBQuery::prior()
{
    checkActive();
    if (modified())
        post();
    if (fCurrent > 0)
    {
        setCurrent(fCurrent - 1);
        fBof = false;
    }
    else
    {
        fBof = true;
    }
}

// Searches the visible rows from the top, whatever the current one is. A miss, or an unknown
// field, returns false and leaves both the cursor and an edit in progress untouched; a hit posts
// the edit before moving.
bool TDBQuery::locate(const QString &fieldName, const QVariant &wanted, bool caseInsensitive, bool partial)
{
    checkActive();
    const int c = fieldIndex(fieldName);
    if (c < 0)
        return false;
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < fVisible.size(); ++i)
    {
        const QVariant &v = fRows[fVisible[i]].values[c];
        bool hit;
        if (partial || v.metaType().id() == QMetaType::QString)
            hit = partial ? v.toString().startsWith(wanted.toString(), cs)
                          : v.toString().compare(wanted.toString(), cs) == 0;
        else
            hit = !v.isNull() && v == wanted;
        // A cell that is not text gets a second try by its text, so an integer 5 is found when the
        // caller passes "5".
        if (!hit && !partial && v.metaType().id() != QMetaType::QString && !v.isNull())
            hit = v.toString() == wanted.toString();
        if (hit)
        {
            if (modified())
                post();
            setCurrent(i);
            return true;
        }
    }
    return false;
}

QStringList TDBQuery::fieldNames() const
{
    QStringList out;
    for (const TDBColumn &c : fColumns)
        out << c.name;
    return out;
}

// Case does not matter, and when two result columns share a name the first one wins.
int TDBQuery::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fColumns.size(); ++i)
        if (fColumns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Raises on an unknown name, where value(name) quietly returns an invalid variant.
TDBField TDBQuery::fieldByName(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return TDBField(this, i);
}

// The row is a visible position, so a deleted row cannot be reached by it. Positions outside the
// set give an invalid variant.
QVariant TDBQuery::value(int visibleRow, int column) const
{
    if (visibleRow < 0 || visibleRow >= fVisible.size() || column < 0 || column >= fColumns.size())
        return QVariant();
    return fRows[fVisible[visibleRow]].values[column];
}

QVariant TDBQuery::value(const QString &name) const
{
    const int c = fieldIndex(name);
    if (c < 0 || fCurrent < 0)
        return QVariant();
    return fRows[fVisible[fCurrent]].values[c];
}

// The gate for field writes: it raises without a current row or outside edit and insert, before
// anything is touched.
QVariant &TDBQuery::currentValue(int column)
{
    checkCurrent();
    if (!modified())
        throw EDatabaseError(QStringLiteral("O registro não está em edição."));
    return fRows[fVisible[fCurrent]].values[column];
}

const QVariant &TDBQuery::currentValueConst(int column) const
{
    // The method returns a reference, so the value for "no row" has to outlive the call.
    static const QVariant empty;
    if (fCurrent < 0 || fState == dsInactive)
        return empty;
    return fRows[fVisible[fCurrent]].values[column];
}

QByteArray TDBQuery::currentExact(int column) const
{
    // An empty result means there is no exact text for the cell, which sends exactValue to the
    // variant.
    const int slot = fExactSlot.value(column, -1);
    if (slot < 0 || fCurrent < 0 || fState == dsInactive)
        return QByteArray();
    return fRows[fVisible[fCurrent]].exact.value(slot);
}

// An exact value keeps its text for a numeric column and shows as its double; anything else drops the text, and the
// cell is then written as the value set.
void TDBQuery::setCurrentValue(int column, const QVariant &v)
{
    QVariant &cell = currentValue(column);
    QByteArray exact;
    if (v.metaType() == QMetaType::fromType<Currency>())
    {
        const Currency c = v.value<Currency>();
        cell = QVariant(c.toDouble());
        exact = QByteArray::fromStdString(c.toText(Currency::kDecimals));
    }
    else if (v.metaType() == QMetaType::fromType<TDecimal>())
    {
        const TDecimal d = v.value<TDecimal>();
        cell = QVariant(d.toDouble());
        exact = QByteArray::fromStdString(d.toText());
    }
    else
    {
        cell = v;
    }
    // The slot is overwritten even when the new text is empty. If "10.50" stayed behind after the
    // cell was set to the double 7, cellParam would send 10.50 to the server.
    const int slot = fExactSlot.value(column, -1);
    if (slot >= 0)
        fRows[fVisible[fCurrent]].exact[slot] = exact;
    emit dataChanged();
}

// The row joins the end of the set and counts as inserted at once, so posting it leaves an update
// pending. Its cells start as invalid variants, which insertRow leaves out of the statement.
void TDBQuery::append()
{
    checkActive();
    if (modified())
        post();
    Row row;
    row.values.resize(fColumns.size());
    row.exact.resize(fExactCount);
    row.state = rsInserted;
    fRows.append(row);
    fVisible.append(fRows.size() - 1);
    fEditStore = fRows.size() - 1;
    // State and edit index come before setCurrent, so listeners of afterScroll see a query in
    // insert; masterScrolled relies on this to leave the details alone.
    fState = dsInsert;
    setCurrent(fVisible.size() - 1);
}

// The backup takes the whole row, with its state and original values, so cancel can return even a
// row already modified to where it was. A second call keeps the first backup.
void TDBQuery::edit()
{
    checkCurrent();
    if (modified())
        return;
    fEditStore = fVisible[fCurrent];
    fEditBackup = fRows[fEditStore];
    fState = dsEdit;
}

// Ends the edit in memory only; the server hears of it in applyUpdates.
void TDBQuery::post()
{
    checkActive();
    if (!modified())
        return;
    // Listeners run while the row is still in edit, so they can set fields. The reference to the
    // row is taken after they return.
    emit beforePost();
    Row &row = fRows[fEditStore];
    // Only a row not yet changed records its original values. One already modified keeps those of
    // its first edit, which are what the server still holds, and an inserted row stays inserted.
    if (fState == dsEdit && row.state == rsUnmodified)
    {
        bool changed = row.values != fEditBackup.values;
        // Two numerics can share a double and still differ: 0.1 and 0.1000000000000000055 are
        // equal as values and told apart only by their texts.
        for (int slot = 0; !changed && slot < fExactCount; ++slot)
            changed = exactDiffers(row.exact[slot], fEditBackup.exact[slot]);
        if (changed)
        {
            row.state = rsModified;
            row.original = fEditBackup.values;
            row.originalExact = fEditBackup.exact;
        }
    }
    fState = dsBrowse;
    fEditStore = -1;
    emit afterPost();
}

void TDBQuery::cancel()
{
    checkActive();
    if (fState == dsInsert)
    {
        fRows.removeAt(fEditStore);
        fVisible.clear();
        for (int i = 0; i < fRows.size(); ++i)
            if (fRows[i].state != rsDeleted)
                fVisible.append(i);
        fState = dsBrowse;
        fEditStore = -1;
        // After an appended row goes, the cursor falls back to the last remaining one: with three
        // rows left, position 3 becomes 2. An empty set gives -1.
        setCurrent(fVisible.isEmpty() ? -1 : qMin(fCurrent, int(fVisible.size()) - 1));
        return;
    }
    if (fState == dsEdit)
    {
        // The backup brings back the row's state too, so a row that was unmodified before the edit
        // is so again.
        fRows[fEditStore] = fEditBackup;
        fState = dsBrowse;
        fEditStore = -1;
        emit dataChanged();
    }
}

// Cancelling an insert is enough to remove that row, and afterDelete is not emitted then. A row in
// edit first returns to its values before the edit.
void TDBQuery::deleteRecord()
{
    checkCurrent();
    if (fState == dsInsert)
    {
        cancel();
        return;
    }
    if (fState == dsEdit)
        cancel();
    const int store = fVisible[fCurrent];
    Row &row = fRows[store];
    // A row still marked as inserted leaves memory at once. Any other stays in fRows, hidden and
    // marked, so that applyUpdates can send its DELETE and cancelUpdates can bring it back.
    if (row.state == rsInserted)
    {
        fRows.removeAt(store);
    }
    else
    {
        // Deleting needs the original key and cancelUpdates needs the original values. A modified
        // row already has them, and overwriting them here would lose what the server holds.
        if (row.state == rsUnmodified)
        {
            row.original = row.values;
            row.originalExact = row.exact;
        }
        row.state = rsDeleted;
    }
    // Removing a row shifts the indexes after it, so the whole map is rebuilt.
    fVisible.clear();
    for (int i = 0; i < fRows.size(); ++i)
        if (fRows[i].state != rsDeleted)
            fVisible.append(i);
    // The cursor keeps its position and so lands on the row that followed, or on the new last row
    // when the last was deleted.
    setCurrent(fVisible.isEmpty() ? -1 : qMin(fCurrent, int(fVisible.size()) - 1));
    emit afterDelete();
}

TDBQuery::TRowState TDBQuery::rowState() const
{
    if (fCurrent < 0)
        return rsUnmodified;
    return fRows[fVisible[fCurrent]].state;
}

// An open edit counts even before any cell has changed. masterScrolled uses this to avoid
// reloading over unsaved work.
bool TDBQuery::updatesPending() const
{
    if (modified())
        return true;
    for (const Row &r : fRows)
        if (r.state != rsUnmodified)
            return true;
    return false;
}

QString TDBQuery::tableColumnName(int column) const
{
    return fTableColumns.value(column);
}

// A numeric cell binds its exact text (as a typed value binds, leaving its type to the statement); any other cell,
// or one set through a double, binds its value.
QVariant TDBQuery::cellParam(const QVector<QVariant> &values, const QVector<QByteArray> &exact, int column) const
{
    const int slot = fExactSlot.value(column, -1);
    if (slot >= 0 && !exact.value(slot).isEmpty())
        return QVariant(QString::fromLatin1(exact[slot]));
    return values[column];
}

// Two numeric texts differ as numbers ("1.50" is "1.5"); a cell without its text is compared by its value alone.
bool TDBQuery::exactDiffers(const QByteArray &a, const QByteArray &b)
{
    return !a.isEmpty() && !b.isEmpty() && TDBQuery::normalNumeric(a) != TDBQuery::normalNumeric(b);
}

// Gives one spelling per number: "-007.500" loses its sign, then the zeros at the end to give
// "007.5", then two in front, and becomes "-7.5". Zeros at the end go only after a point, so "100"
// stays "100".
QByteArray TDBQuery::normalNumeric(QByteArray t)
{
    t = t.trimmed();
    const bool negative = t.startsWith('-');
    if (negative || t.startsWith('+'))
        t.remove(0, 1);
    if (t.contains('.'))
    {
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
    }
    qsizetype zeros = 0;
    // One zero is left before the point or as the last digit, so "00.5" becomes "0.5" and "000"
    // becomes "0".
    while (zeros + 1 < t.size() && t[zeros] == '0' && t[zeros + 1] != '.')
        ++zeros;
    t.remove(0, zeros);
    if (t.isEmpty())
        t = "0";
    // A negative zero loses its sign, so "-0.00" and "0" compare as equal.
    if (negative && t != "0")
        t.prepend('-');
    return t;
}

bool TDBQuery::cellChanged(const Row &row, const QVector<QVariant> &ovalues, const QVector<QByteArray> &oexact,
                           int column) const
{
    const int slot = fExactSlot.value(column, -1);
    // With both texts present the numbers alone decide. Otherwise the values do, where two nulls
    // are equal whatever their types and a null differs from any value.
    if (slot >= 0 && !row.exact.value(slot).isEmpty() && !oexact.value(slot).isEmpty())
        return exactDiffers(row.exact[slot], oexact[slot]);
    const QVariant &nv = row.values[column];
    const QVariant &ov = ovalues[column];
    return !(nv.isNull() == ov.isNull() && (nv.isNull() || nv == ov));
}

// Each field gives two parameters, its name for the current value and OLD_ plus the name for the
// original one. A row without recorded originals passes its current values as both.
TDBParams TDBQuery::rowParams(const Row &row) const
{
    const bool noOriginal = row.original.isEmpty();
    TDBParams out;
    for (int c = 0; c < fColumns.size(); ++c)
    {
        out.append({fColumns[c].name, cellParam(row.values, row.exact, c)});
        out.append({QStringLiteral("OLD_") + fColumns[c].name,
                    noOriginal ? cellParam(row.values, row.exact, c) : cellParam(row.original, row.originalExact, c)});
    }
    return out;
}

namespace
{
// "schema.table" -> quoted parts
QString quoteTable(const QString &table)
{
    QStringList parts = table.split(QLatin1Char('.'));
    // A part already in quotes is left alone, since quoting it again would make the quotes part of
    // the name.
    for (QString &p : parts)
        p = p.startsWith(QLatin1Char('"')) ? p : QuoteIdentifier(p);
    return parts.join(QLatin1Char('.'));
}

// Custom statements name parameters after fields; only those the text uses are bound.
TDBParams usedParams(const QString &sql, const TDBParams &all)
{
    TDBParams out;
    for (const TDBParam &p : all)
        if (sql.contains(QLatin1Char(':') + p.name, Qt::CaseInsensitive))
            out.append(p);
    return out;
}
} // namespace

// The key of a row by its original values, as a condition with its parameters.
QString TDBQuery::keyCondition(TDBParams &params, const QVector<QVariant> &values,
                               const QVector<QByteArray> &exact) const
{
    QStringList conds;
    for (const QString &k : fKeyFields)
    {
        const int c = fieldIndex(k);
        // The key has to be a column of the updating table itself; one brought in by a join cannot
        // identify the row and raises.
        if (c < 0 || tableColumnName(c).isEmpty())
            throw EDatabaseError(QStringLiteral("Campo chave '%1' ausente da consulta de %2.").arg(k, fUpdatingTable));
        // Numbered names let a key of two fields read as "id" = :k_0 AND "item" = :k_1. The k_
        // prefix keeps them apart from the v_ parameters that updateRow puts in the same list.
        const QString pname = QStringLiteral("k_") + QString::number(conds.size());
        conds << QuoteIdentifier(tableColumnName(c)) + QStringLiteral(" = :") + pname;
        params.append({pname, cellParam(values, exact, c)});
    }
    return conds.join(QStringLiteral(" AND "));
}

void TDBQuery::applyRow(Row &row)
{
    // The custom statement is chosen by the row's state and replaces the generated one entirely.
    // Its result is not read, so neither the row count check of updateRow nor the values returned
    // to insertRow apply to it.
    const QString &custom = row.state == rsDeleted ? fSqlDelete : row.state == rsInserted ? fSqlInsert : fSqlUpdate;
    if (!custom.isEmpty())
    {
        fConnection->exec(custom, usedParams(custom, rowParams(row)));
        return;
    }
    if (row.state == rsDeleted)
    {
        TDBParams params;
        // The original key finds the row even if a key field was edited before the deletion.
        const QString where = row.original.isEmpty() ? keyCondition(params, row.values, row.exact)
                                                     : keyCondition(params, row.original, row.originalExact);
        fConnection->exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteTable(fUpdatingTable), where), params);
        return;
    }
    if (fUpdatingTable.isEmpty())
        throw EDatabaseError(QStringLiteral("A consulta não indica a tabela a atualizar."));
    if (row.state == rsInserted)
        insertRow(row);
    else
        updateRow(row);
}

// Inserts the row's non-null columns of the updating table; the values the server fills (ids from the _bi
// trigger, defaults) come back into the row.
void TDBQuery::insertRow(Row &row)
{
    const QString table = quoteTable(fUpdatingTable);
    QStringList cols, vals;
    TDBParams params;
    for (int c = 0; c < fColumns.size(); ++c)
    {
        const QString col = tableColumnName(c);
        // Nulls are left out because an explicit NULL would override the column's default. A row
        // with only its second column filled sends that column alone, as :v_1.
        if (col.isEmpty() || row.values[c].isNull() || !row.values[c].isValid())
            continue;
        const QString pname = QStringLiteral("v_") + QString::number(c);
        cols << QuoteIdentifier(col);
        vals << QLatin1Char(':') + pname;
        params.append({pname, cellParam(row.values, row.exact, c)});
    }
    // PostgreSQL takes no empty column list, so a row without values needs the DEFAULT VALUES
    // form.
    const QString sql = cols.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                                  .arg(table, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
    const TDBResult r = fConnection->exec(sql, params);
    if (r.isEmpty())
        return;
    for (int c = 0; c < fColumns.size(); ++c)
    {
        const QString col = tableColumnName(c);
        // RETURNING * answers with the table's own column names, so the lookup uses those and not
        // the field names, which may be aliases.
        const int rc = col.isEmpty() ? -1 : r.columnIndex(col);
        if (rc < 0)
            continue;
        row.values[c] = r.rows[0][rc];
        // The exact text is refreshed along with the value; a numeric rounded or filled by the
        // server would otherwise keep the text sent.
        if (fExactSlot[c] >= 0)
            row.exact[fExactSlot[c]] = r.exactText(0, rc);
    }
}

// Updates only the columns that changed, by the original key; a row no longer there is reported.
void TDBQuery::updateRow(const Row &row)
{
    const QVector<QVariant> &orig = row.original.isEmpty() ? row.values : row.original;
    const QVector<QByteArray> &origExact = row.original.isEmpty() ? row.exact : row.originalExact;
    QStringList sets;
    TDBParams params;
    for (int c = 0; c < fColumns.size(); ++c)
    {
        const QString col = tableColumnName(c);
        if (col.isEmpty() || !cellChanged(row, orig, origExact, c))
            continue;
        const QString pname = QStringLiteral("v_") + QString::number(c);
        sets << QuoteIdentifier(col) + QStringLiteral(" = :") + pname;
        params.append({pname, cellParam(row.values, row.exact, c)});
    }
    // Nothing of the updating table changed, for instance when only a joined column was edited, so
    // no statement is sent.
    if (sets.isEmpty())
        return;
    // The condition uses the original key, so a key can itself be changed: from 5 to 6 it sends
    // SET with 6 and WHERE with 5.
    const QString where = keyCondition(params, orig, origExact);
    const TDBResult r = fConnection->exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                              .arg(quoteTable(fUpdatingTable), sets.join(QStringLiteral(", ")), where),
                                          params);
    if (r.rowsAffected == 0)
        throw EDatabaseError(QStringLiteral("O registro foi excluído ou alterado por outro usuário."));
}

// Sends the pending rows in the order they are stored. It does not clear their states, so a second
// call would send them again: commitUpdates follows once the changes are to stand, or
// cancelUpdates to drop them.
void TDBQuery::applyUpdates()
{
    checkActive();
    if (modified())
        post();
    // Under a savepoint a refused row leaves the transaction usable, so the server can be asked which field it was.
    TDBSavepoint protecao(*fConnection);
    for (Row &row : fRows)
    {
        if (row.state == rsUnmodified)
            continue;
        try
        {
            applyRow(row);
        }
        catch (EDatabaseError &e)
        {
            if (!e.isRefusedValue())
                throw;
            // PostgreSQL refuses further statements in a transaction after an error, so the
            // rollback must come before nameRefusedField queries the server. It also undoes the
            // rows this call had already sent.
            protecao.rollback();
            // The exception is caught by reference and rethrown as the same object, so the field
            // named here reaches the caller.
            nameRefusedField(e, row);
            throw;
        }
    }
    protecao.release();
}

// Labels are stored under lower-case names, and a field without one is shown by its own name.
void TDBQuery::setDisplayLabel(const QString &field, const QString &label)
{
    fDisplayLabels.insert(field.toLower(), label);
}

QString TDBQuery::displayLabel(const QString &field) const
{
    return fDisplayLabels.value(field.toLower(), field);
}

// Puts a posted but still pending row back in edit as if it had never been posted. Plain edit()
// would back up the changed values, and cancel could then no longer reach the original ones.
void TDBQuery::resumeEdit()
{
    checkCurrent();
    if (modified())
        return;
    const int store = fVisible[fCurrent];
    Row &row = fRows[store];
    // Returning to insert rather than edit means cancel removes the row, which the server does not
    // have yet.
    if (row.state == rsInserted)
    {
        fEditStore = store;
        fState = dsInsert;
        return;
    }
    if (row.state != rsModified)
    {
        edit();
        return;
    }
    // The backup is rebuilt as the row was when read, unmodified and without originals, so cancel
    // leaves nothing pending. A new post keeps the row modified with its first originals.
    fEditBackup = row;
    fEditBackup.values = row.original;
    fEditBackup.exact = row.originalExact;
    fEditBackup.original.clear();
    fEditBackup.originalExact.clear();
    fEditBackup.state = rsUnmodified;
    fEditStore = store;
    fState = dsEdit;
}

// The server names the column of a missing value and the constraint of a broken rule; a bad text, date or number
// (class 22) comes without either, so each value of the row is cast to its column's type until one is refused.
// Whatever fails while asking leaves the error as the server gave it.
void TDBQuery::nameRefusedField(EDatabaseError &e, const Row &row) const
{
    try
    {
        QString coluna = e.column();
        // For a rule over two columns of which only the second has a label, the loop takes the
        // first and then swaps it for the second. Without labels the first column stays.
        if (coluna.isEmpty() && !e.constraintName().isEmpty())
        {
            const QStringList colunas = constraintColumns(e.constraintName());
            // Of a rule over several columns, the one the form shows.
            for (const QString &c : colunas)
                if (coluna.isEmpty() || (!fDisplayLabels.contains(coluna.toLower()) && fDisplayLabels.contains(c)))
                    coluna = c;
        }
        if (coluna.isEmpty() && e.sqlState().startsWith(QLatin1String("22")))
            coluna = columnRefusingCast(row);
        if (coluna.isEmpty())
            return;
        QString valor;
        // The server speaks of table columns while labels go by field name, so the column is
        // translated to the field that shows it. If the query does not show it, the column's name
        // is reported with an empty value.
        for (int c = 0; c < fColumns.size(); ++c)
            if (tableColumnName(c).compare(coluna, Qt::CaseInsensitive) == 0)
            {
                valor = cellParam(row.values, row.exact, c).toString();
                coluna = fColumns[c].name;
                break;
            }
        e.setField(displayLabel(coluna), valor);
    }
    catch (const std::exception &)
    {}
}

// PostgreSQL keeps constraint names unique only within a table, so the search is narrowed to the
// updating table when it is known. UNION drops the column that both halves find, as happens for a
// constraint backed by an index of the same name.
QStringList TDBQuery::constraintColumns(const QString &constraint) const
{
    // A unique rule may be a unique index rather than a constraint.
    const QString tabela = fUpdatingTable.isEmpty() ? QString() : QStringLiteral(" AND %1 = CAST(:tabela AS regclass)");
    const QString sql =
        QStringLiteral("SELECT a.attname AS coluna FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = "
                       "c.conrelid AND a.attnum = ANY (c.conkey) WHERE c.conname = :nome") +
        tabela.arg(QStringLiteral("c.conrelid")) +
        QStringLiteral(" UNION SELECT a.attname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN "
                       "pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = ANY (x.indkey) WHERE i.relname = "
                       ":nome") +
        tabela.arg(QStringLiteral("x.indrelid"));
    TDBParams params{{QStringLiteral("nome"), constraint}};
    // Bound only when the text uses it, on the same condition that added it above.
    if (!fUpdatingTable.isEmpty())
        params.append({QStringLiteral("tabela"), fUpdatingTable});
    const TDBResult r = fConnection->exec(sql, params);
    QStringList out;
    for (int i = 0; i < r.rows.size(); ++i)
        out << r.text(i, QStringLiteral("coluna"));
    return out;
}

QString TDBQuery::columnRefusingCast(const Row &row) const
{
    if (fUpdatingTable.isEmpty())
        return QString();
    // format_type includes the length or precision, such as numeric(10,2), so the cast also
    // refuses a number too large for the column. Positive attnum values leave out the system
    // columns.
    const TDBResult tipos = fConnection->exec(
        QStringLiteral("SELECT a.attname AS coluna, format_type(a.atttypid, a.atttypmod) AS tipo, t.typcategory AS "
                       "categoria FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid WHERE a.attrelid = "
                       "CAST(:tabela AS regclass) AND a.attnum > 0 AND NOT a.attisdropped"),
        {{QStringLiteral("tabela"), fUpdatingTable}});
    for (int c = 0; c < fColumns.size(); ++c)
    {
        const QString col = tableColumnName(c);
        const QVariant v = cellParam(row.values, row.exact, c);
        // A null casts to any type and cannot be the refused value; a field outside the updating
        // table was not sent.
        if (col.isEmpty() || v.isNull() || !v.isValid())
            continue;
        int t = 0;
        while (t < tipos.rows.size() && tipos.text(t, QStringLiteral("coluna")) != col)
            ++t;
        if (t == tipos.rows.size())
            continue;
        try
        {
            // Each trial cast gets its own savepoint, separate from the one around applyUpdates.
            TDBSavepoint prova(*fConnection);
            const TDBResult r = fConnection->exec(
                QStringLiteral("SELECT CAST(CAST(:v AS %1) AS text) AS r").arg(tipos.text(t, QStringLiteral("tipo"))),
                {{QStringLiteral("v"), v}});
            prova.release();
            // A text cast to a shorter type is cut, where a write is refused.
            if (tipos.text(t, QStringLiteral("categoria")) == QLatin1String("S"))
            {
                // "Camila" cast to varchar(5) returns "Camil", 5 characters against 6, so the
                // column is found. Trailing spaces are left out of the count because PostgreSQL
                // drops excess ones on a write without refusing it.
                QString texto = v.toString();
                while (texto.endsWith(QLatin1Char(' ')))
                    texto.chop(1);
                if (r.text(0, QStringLiteral("r")).size() < texto.size())
                    return col;
            }
        }
        catch (const EDatabaseError &f)
        {
            // Only class 22, bad data, points to the column. Another failure says nothing about
            // the value, and the search goes on.
            if (f.sqlState().startsWith(QLatin1String("22")))
                return col;
        }
    }
    return QString();
}

// Touches memory only and takes the present values as the new originals, so it belongs after the
// changes have reached the database.
void TDBQuery::commitUpdates()
{
    // Running from the end keeps the indexes still to be visited valid while rows are removed.
    for (int i = fRows.size() - 1; i >= 0; --i)
    {
        if (fRows[i].state == rsDeleted)
            fRows.removeAt(i);
        else
        {
            fRows[i].state = rsUnmodified;
            fRows[i].original.clear();
            fRows[i].originalExact.clear();
        }
    }
    // Deleted rows were already hidden, so removing them does not change visible positions and the
    // same number still points to the same row.
    const int current = fCurrent;
    fVisible.clear();
    for (int i = 0; i < fRows.size(); ++i)
        fVisible.append(i);
    if (active())
        setCurrent(fVisible.isEmpty() ? -1 : qBound(0, current, int(fVisible.size()) - 1));
}

void TDBQuery::cancelUpdates()
{
    if (modified())
        cancel();
    // The row in front stays in front (a register's Cancelar shows the row the user was on); when it was an
    // inserted row, which goes away, the row now at its place is.
    int atual = fCurrent >= 0 && fCurrent < fVisible.size() ? fVisible.at(fCurrent) : -1;
    for (int i = fRows.size() - 1; i >= 0; --i)
    {
        Row &r = fRows[i];
        if (r.state == rsInserted)
        {
            fRows.removeAt(i);
            // A row removed before the current one moves it down by one: at index 3, removing
            // index 1 leaves it at 2.
            if (atual > i)
                --atual;
        }
        else if (r.state != rsUnmodified)
        {
            // Modified and deleted rows are restored alike, since deleteRecord gives the second
            // kind its originals too.
            r.values = r.original;
            r.exact = r.originalExact;
            r.original.clear();
            r.originalExact.clear();
            r.state = rsUnmodified;
        }
    }
    fVisible.clear();
    for (int i = 0; i < fRows.size(); ++i)
        fVisible.append(i);
    // With no row hidden any longer, the index in fRows is also the visible position.
    if (active())
        setCurrent(fVisible.isEmpty() ? -1 : qBound(0, atual, int(fVisible.size()) - 1));
}

// Without a lock statement this does nothing. Otherwise the statement can use the current row's
// fields and their OLD_ forms as parameters.
void TDBQuery::lock()
{
    checkCurrent();
    if (fSqlLock.isEmpty())
        return;
    fConnection->exec(fSqlLock, usedParams(fSqlLock, rowParams(fRows[fVisible[fCurrent]])));
}

// Only makes the link; the detail still has to be opened, and open reads the master's fields by
// these names. A null master undoes the link.
void TDBQuery::setMasterSource(TDBQuery *master, const QStringList &fields)
{
    // Removes every connection from the former master, or its moves and its closing would still
    // act on this query.
    if (fMaster)
        disconnect(fMaster, nullptr, this, nullptr);
    fMaster = master;
    fMasterFields = fields;
    if (master)
    {
        QObject::connect(master, &TDBQuery::afterScroll, this, &TDBQuery::masterScrolled);
        QObject::connect(master, &TDBQuery::afterClose, this, &TDBQuery::close);
    }
}

// While the master is in edit or insert the detail keeps its rows, and so does a detail with
// unsaved changes. A closed detail is not opened by a move of the master.
void TDBQuery::masterScrolled()
{
    if (!fMaster || fMaster->modified())
        return;
    if (active() && !updatesPending())
        open();
}
