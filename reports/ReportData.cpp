// ReportData: in-memory typed data set.
#include "reports/ReportData.h"

#include "reports/ReportError.h"
#include "reports/ReportFormat.h"

// addField() stores its keys in lower case, so the name is lowered here too: "Total" and "TOTAL"
// find the same entry.
int TReportMemDataSet::fieldIndex(const QString &name) const
{
    return fIndex.value(name.toLower(), -1);
}

QVariant TReportMemDataSet::value(int row, int fieldIndex) const
{
    // Out-of-range positions give an invalid QVariant, which reads as null. TReportLayout::field()
    // relies on this when it asks for row 0 of a set that has no rows.
    if (row < 0 || row >= fRows.size() || fieldIndex < 0 || fieldIndex >= fFields.size())
        return QVariant();
    return fRows.at(row).at(fieldIndex);
}

void TReportMemDataSet::addField(const QString &name, TReportFieldType type, int size)
{
    // append() sizes a row by the fields known at that moment, so a field added later would have
    // an index past the end of the existing rows.
    Q_ASSERT(fRows.isEmpty());
    if (fIndex.contains(name.toLower()))
        throw EReportError(QStringLiteral("Campo \"%1\" repetido no conjunto de dados \"%2\".").arg(name, fName));
    fIndex.insert(name.toLower(), int(fFields.size()));
    fFields.push_back({name, type, size});
}

void TReportMemDataSet::clearFields()
{
    // Rows go together with the fields because their values are found by field position.
    fRows.clear();
    fFields.clear();
    fIndex.clear();
}

void TReportMemDataSet::append()
{
    fRows.push_back(QVector<QVariant>(fFields.size()));
}

void TReportMemDataSet::setValue(const QString &fieldName, const QVariant &value)
{
    // The first write on an empty set creates its row. Later writes keep landing on the last row,
    // so a second record needs append().
    if (fRows.isEmpty())
        append();
    setValue(int(fRows.size()) - 1, fieldName, value);
}

void TReportMemDataSet::setValue(int row, const QString &fieldName, const QVariant &value)
{
    const int idx = fieldIndex(fieldName);
    if (idx < 0)
        throw EReportError(
            QStringLiteral("Campo \"%1\" não existe no conjunto de dados \"%2\".").arg(fieldName, fName));
    Q_ASSERT(row >= 0 && row < fRows.size());
    const TReportField &f = fFields.at(idx);
    // Stays invalid when the input is null, so a null is stored as null whatever the field's type.
    QVariant stored;
    if (value.isValid() && !value.isNull())
    {
        bool ok = true;
        switch (f.type)
        {
        case TReportFieldType::ftString:
        {
            QString s = ReportFormat::ValueToText(value);
            // A field of size 5 keeps "Relat" from "Relatório"; size 0 skips the cut.
            if (f.size > 0 && s.size() > f.size)
                s.truncate(f.size);
            stored = s;
            break;
        }
        case TReportFieldType::ftMemo: stored = ReportFormat::ValueToText(value); break;
        case TReportFieldType::ftInteger:
        {
            const qlonglong v = value.toLongLong(&ok);
            stored = v;
            break;
        }
        case TReportFieldType::ftFloat:
        {
            double v = 0;
            if (value.typeId() == QMetaType::QString)
                ok = ReportFormat::TextToFloat(value.toString(), v);
            else
                v = value.toDouble(&ok);
            stored = v;
            break;
        }
        case TReportFieldType::ftBoolean: stored = value.toBool(); break;
        case TReportFieldType::ftDateTime:
        {
            const QDateTime dt = ReportFormat::ToDateTime(value);
            ok = dt.isValid();
            stored = dt;
            break;
        }
        case TReportFieldType::ftBlob: stored = value.toByteArray(); break;
        }
        // Checked before the store below, so a failed conversion leaves the field's former value
        // in place.
        if (!ok)
            throw EReportError(QStringLiteral("Valor \"%1\" inválido para o campo \"%2\" do conjunto de dados \"%3\".")
                                   .arg(value.toString(), fieldName, fName));
    }
    fRows[row][idx] = stored;
}
