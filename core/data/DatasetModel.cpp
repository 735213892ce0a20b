// DatasetModel: the item model over a dataset.
#include "core/data/DatasetModel.h"

#include <QLocale>

// Feeds a grid from a query without copying rows: data() maps a grid column to a query field
// through fieldOf(), reads the cell from the query and formats it by type. The query's open,
// close, post and delete signals rebuild the view. A null or destroyed query gives an empty model,
// since the guarded pointer then reads as null.
TDatasetModel::TDatasetModel(TDBQuery *query, QObject *parent) : QAbstractTableModel(parent), fQuery(query)
{
    if (query)
    {
        // A post or a delete can change the number of visible rows, so views are told to drop
        // their indexes.
        connect(query, &TDBQuery::afterOpen, this, &TDatasetModel::reset);
        connect(query, &TDBQuery::afterClose, this, &TDatasetModel::reset);
        connect(query, &TDBQuery::afterPost, this, &TDatasetModel::reset);
        connect(query, &TDBQuery::afterDelete, this, &TDatasetModel::reset);
    }
}

void TDatasetModel::setColumns(const QVector<TGridColumn> &columns)
{
    beginResetModel();
    fColumns = columns;
    endResetModel();
}

void TDatasetModel::reset()
{
    beginResetModel();
    endResetModel();
}

int TDatasetModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0.
    if (parent.isValid() || !fQuery || !fQuery->active())
        return 0;
    return fQuery->recordCount();
}

int TDatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Configured columns count even while the query is closed, so the headers stay in place.
    if (!fColumns.isEmpty())
        return fColumns.size();
    return fQuery && fQuery->active() ? fQuery->fieldCount() : 0;
}

int TDatasetModel::fieldOf(int column) const
{
    if (!fQuery)
        return -1;
    if (fColumns.isEmpty())
        return column;
    // A position outside the list yields an empty description, whose field name is then looked up
    // like the others.
    return fQuery->fieldIndex(fColumns.value(column).field);
}

QString TDatasetModel::formatValue(const QVariant &value, const QString &displayFormat)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const TFormatSettings &fs = FormatSettings();
    switch (value.metaType().id())
    {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    {
        if (displayFormat.isEmpty() && value.metaType().id() != QMetaType::Double)
            return value.toString();
        int decimals = 2;
        const int dot = displayFormat.indexOf(QLatin1Char('.'));
        // Decimals are the characters after the dot: "0.00" gives 4 - 1 - 1 = 2, and "0" gives 0.
        // With no format a double keeps 2.
        if (!displayFormat.isEmpty())
            decimals = dot < 0 ? 0 : int(displayFormat.size()) - dot - 1;
        QLocale c = QLocale::c();
        // The C locale omits group separators by default; clearing that option makes 1234567.5
        // come out as "1,234,567.50".
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        QString s = c.toString(value.toDouble(), 'f', decimals);
        // Commas are parked on a placeholder so the two separators can swap: with ',' and '.' the
        // text ends as "1.234.567,50".
        s.replace(QLatin1Char(','), QChar(0x1)).replace(QLatin1Char('.'), fs.decimalSeparator);
        s.replace(QChar(0x1), displayFormat.contains(QLatin1Char(',')) ? fs.thousandSeparator : QChar());
        // Without a comma in the format the placeholders became null characters, which are removed
        // here, leaving "1234567,50".
        s.remove(QChar());
        return s;
    }
    case QMetaType::QDate: return value.toDate().toString(displayFormat.isEmpty() ? fs.shortDateFormat : displayFormat);
    case QMetaType::QTime:
        return value.toTime().toString(displayFormat.isEmpty() ? QStringLiteral("HH:mm:ss") : displayFormat);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(displayFormat.isEmpty() ? fs.shortDateFormat + QStringLiteral(" HH:mm:ss")
                                                                   : displayFormat);
    default: return value.toString();
    }
}

QVariant TDatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !fQuery)
        return QVariant();
    const int f = fieldOf(index.column());
    if (f < 0)
        return QVariant();
    const QVariant v = fQuery->value(index.row(), f);
    switch (role)
    {
    case Qt::DisplayRole:
        return formatValue(v, fColumns.isEmpty() ? QString() : fColumns[index.column()].displayFormat);
    case Qt::EditRole: return v;
    case Qt::TextAlignmentRole:
    {
        const int t = v.metaType().id();
        if (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default: return QVariant();
    }
}

QVariant TDatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!fColumns.isEmpty())
        return fColumns.value(section).caption;
    return fQuery ? fQuery->fieldNames().value(section) : QVariant();
}

double TDatasetModel::footerSum(int column) const
{
    const int f = fieldOf(column);
    if (f < 0 || !fQuery)
        return 0;
    double sum = 0;
    // Nulls add 0, and the query is walked again on each call.
    for (int r = 0; r < fQuery->recordCount(); ++r)
        sum += fQuery->value(r, f).toDouble();
    return sum;
}
