// DatasetModel: shows a TDBQuery in a grid. One generic model; a grid supplies only its column descriptions
// (field, caption, display format, footer sum).
#pragma once

#include "core/data/DBQuery.h"

#include <QAbstractTableModel>
#include <QPointer>

struct TGridColumn
{
    QString field;
    QString caption;
    QString displayFormat; // "0.00", "dd/MM/yyyy", ... empty: the field's own text
    bool footerSum = false;
};

class TDatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDatasetModel(TDBQuery *query, QObject *parent = nullptr);

    // Without columns every field of the query is shown under its own name.
    void setColumns(const QVector<TGridColumn> &columns);
    const QVector<TGridColumn> &columns() const { return fColumns; }
    TDBQuery *query() const { return fQuery; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    double footerSum(int column) const;
    static QString formatValue(const QVariant &value, const QString &displayFormat);

public slots:
    void reset();

private:
    int fieldOf(int column) const;

    QPointer<TDBQuery> fQuery;
    QVector<TGridColumn> fColumns;
};
