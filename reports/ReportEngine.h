// ReportEngine: preparing a template with its data into pages, and the prepared pages themselves.
//
// TReport holds one template, the named data sets (not owned), report variables, user functions and
// two hooks the program sets instead of template scripts:
//   OnGetValue(name, value)  asked for any [name] that is neither a variable nor a built-in name;
//   OnBeforePrint(component) called for every band and object just before it is laid out; it may
//                            switch `visible`, change a text or paint a picture's `image`.
// prepare() lays the bands out over pages in two passes when the template reads [TotalPages], so that
// "Página x de y" holds on every page; prepare(false) appends the new pages to those already prepared
// (several documents in one preview or print job, each numbered on its own).
// Built-in names: Page, TotalPages, Line (row number in the master band), Date, Time, Now; the clock can be
// fixed (setNow) so output is reproducible.
// Errors of the template or of its expressions raise EReportError with the object's name.
#pragma once

#include "reports/ReportBarcode.h"
#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <functional>

// One drawing on a prepared page; coordinates in mm from the top-left corner of the printable area.
struct TPreparedItem
{
    enum Kind
    {
        ikBox, // frame and fill only
        ikText,
        ikLine,
        ikImage,
        ikBarcode,
        ikQRCode,
    } kind = ikBox;
    QRectF rect;
    QColor fill;
    TReportFrame frame;
    // text
    QFont font;
    QColor color;
    QStringList lines;
    double lineHeight = 0; // mm
    double textTop = 0;    // mm from rect top to the first line
    TReportHAlign hAlign = TReportHAlign::haLeft;
    bool clip = true;
    // line: from rect.topLeft() to rect.bottomRight()
    // image
    QImage image;
    TReportPictureMode mode = TReportPictureMode::pmKeepAspect;
    // barcode
    TBarcodeGeometry barcode;
    bool showText = false;
    // QR code
    TQRMatrix qr;
};

struct TPreparedPage
{
    double width = 210, height = 297; // mm
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    QVector<TPreparedItem> items;
};

struct TPreparedReport
{
    QVector<TPreparedPage> pages;

    // Every margin above 0 replaces the same margin of every page; the content moves with the top-left.
    void setMargins(double top, double bottom, double left, double right);
    // All text drawn on a page, line by line (tests and searches).
    QStringList pageText(int page) const;
};

class TReport
{
public:
    TReport();
    virtual ~TReport();

    TReportTemplate &reportTemplate() { return fTemplate; }
    const TReportTemplate &reportTemplate() const { return fTemplate; }
    // Throws EReportError; the previous template stays on failure.
    void loadFromXml(const QByteArray &xml);
    // Throws EReportError "Arquivo de relatório não encontrado: <path>".
    void loadFromFile(const QString &path);

    // Data sets by name (not owned; they must outlive prepare()).
    void addDataSet(const TReportDataSet *dataSet);
    void clearDataSets() { fDataSets.clear(); }
    const TReportDataSet *dataSet(const QString &name) const { return fDataSets.value(name.toLower()); }

    void setVariable(const QString &name, const QVariant &value) { fVariables.insert(name.toLower(), value); }
    QVariant variable(const QString &name) const { return fVariables.value(name.toLower()); }
    void clearVariables() { fVariables.clear(); }

    using TUserFunction = std::function<QVariant(const QVariantList &)>;
    void registerFunction(const QString &name, TUserFunction fn) { fFunctions.insert(name.toLower(), std::move(fn)); }

    std::function<bool(const QString &name, QVariant &value)> OnGetValue;
    std::function<void(TReportComponent &component)> OnBeforePrint;

    void setNow(const QDateTime &now) { fNow = now; }
    QDateTime now() const { return fNow.isValid() ? fNow : QDateTime::currentDateTime(); }

    // Throws EReportError; on failure the pages prepared before the call stay as they were.
    void prepare(bool clearPrevious = true);
    TPreparedReport &prepared() { return fPrepared; }
    const TPreparedReport &prepared() const { return fPrepared; }

private:
    friend class TReportLayout;
    TReportTemplate fTemplate;
    QHash<QString, const TReportDataSet *> fDataSets;
    QHash<QString, QVariant> fVariables;
    QHash<QString, TUserFunction> fFunctions;
    QDateTime fNow;
    TPreparedReport fPrepared;
};
