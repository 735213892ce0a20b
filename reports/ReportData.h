// ReportData: the named data sets a report reads.
//
// A report never opens a database: the program hands it data sets through TReportDataSet, a read-only,
// random-access view (rows 0..rowCount()-1, fields by case-insensitive name). One-row sets are read in
// expressions as DataSet.Field; many-row sets drive master and detail bands. TReportMemDataSet is the
// in-memory table the printing classes fill field by field, with typed fields: a text field of size n
// keeps at most n characters, as the document layouts expect.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

enum class TReportFieldType
{
    ftString, // text of at most `size` characters (0: no limit)
    ftMemo,   // long text
    ftInteger,
    ftFloat, // double; money arrives as its exact decimal value
    ftBoolean,
    ftDateTime,
    ftBlob, // bytes (pictures are blobs read by picture objects)
};

struct TReportField
{
    QString name;
    TReportFieldType type = TReportFieldType::ftString;
    int size = 0;
};

class TReportDataSet
{
public:
    virtual ~TReportDataSet() = default;

    // The name templates use (DataSet.Field).
    virtual QString name() const = 0;
    virtual int fieldCount() const = 0;
    virtual TReportField field(int index) const = 0;
    // -1 when the set has no such field; names compare without case.
    virtual int fieldIndex(const QString &name) const = 0;
    virtual int rowCount() const = 0;
    // Null QVariant for a null field.
    virtual QVariant value(int row, int fieldIndex) const = 0;
};

class TReportMemDataSet : public TReportDataSet
{
public:
    explicit TReportMemDataSet(QString name) : fName(std::move(name)) {}

    QString name() const override { return fName; }
    int fieldCount() const override { return int(fFields.size()); }
    TReportField field(int index) const override { return fFields.at(index); }
    int fieldIndex(const QString &name) const override;
    int rowCount() const override { return int(fRows.size()); }
    QVariant value(int row, int fieldIndex) const override;

    // Field definitions: only while the set holds no rows.
    void addField(const QString &name, TReportFieldType type, int size = 0);
    void clearFields();

    // Removes every row, keeps the fields.
    void clear() { fRows.clear(); }
    // New row of nulls, made current for setValue().
    void append();
    // Sets a field of the last row, converted to the field's type (text cut to its size). Throws
    // EReportError for an unknown field or a value that the field's type cannot hold.
    void setValue(const QString &fieldName, const QVariant &value);
    void setValue(int row, const QString &fieldName, const QVariant &value);

private:
    QString fName;
    QVector<TReportField> fFields;
    QHash<QString, int> fIndex; // lower-case name -> index
    QVector<QVector<QVariant>> fRows;
};
