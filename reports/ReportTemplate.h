// ReportTemplate: the band template model and its XML text form.
//
// A template is one or more pages; a page has its paper (A4, roll or custom, sizes and margins in mm)
// and an ordered list of bands; a band holds objects placed in mm from the band's top-left corner.
// Band order follows the usual band-report convention: group headers stand right before the master
// band they group, detail bands and then the group footers (innermost first) right after it; a child
// band is printed right after the band that names it in `child`.
//
//   <report name="..." title="...">
//     <page paper="A4|roll|custom" width="80" height="297" orientation="portrait|landscape"
//           marginLeft="10" marginTop="10" marginRight="10" marginBottom="10">
//       <band type="title|pageHeader|groupHeader|masterData|detailData|groupFooter|child|summary|pageFooter"
//             name="..." height="6" dataset="Itens" condition="Itens.Grupo" stretch="1" child="Child1"
//             startNewPage="0" visible="1" masterField="id" detailField="id_master">
//         <text name="Memo1" left="0" top="0" width="50" height="5" fontFamily="DejaVu Sans" fontSize="8"
//               bold="1" italic="0" underline="0" color="#000000" fill="#ffffff" frame="ltrb" frameWidth="0.2"
//               halign="left|center|right" valign="top|center|bottom" wrap="1" stretch="1"
//               stretchToBand="0" format="number|date" mask="#,##0.00" hideZeros="0" expressions="1">
//           Total: [SUM(Itens.Valor)]</text>
//         <line .../> <rect .../>
//         <picture source="field|variable|file" value="Parametros.Logo" mode="stretch|keepAspect|center"/>
//         <barcode type="code128|code128c|itf|ean13" value="[Titulo.CodBarras]" showText="0"/>
//         <qrcode value="[Identificacao.URL]" level="L|M|Q|H" quietZone="1"/>
//       </band>
//     </page>
//   </report>
#pragma once

#include "reports/ReportExpression.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

struct TReportFont
{
    QString family = QStringLiteral("DejaVu Sans");
    double size = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

struct TReportFrame
{
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2; // mm
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
};

// What bands and objects share: a name the program finds them by and a visible flag that the
// before-print hook may switch.
class TReportComponent
{
public:
    virtual ~TReportComponent() = default;
    QString name;
    bool visible = true;
};

enum class TReportObjectKind
{
    okText,
    okLine,
    okRect,
    okPicture,
    okBarcode,
    okQRCode,
};

class TReportObject : public TReportComponent
{
public:
    explicit TReportObject(TReportObjectKind kind) : fKind(kind) {}
    TReportObjectKind kind() const { return fKind; }

    double left = 0, top = 0, width = 0, height = 0; // mm within the band
    TReportFont font;
    TReportFrame frame;
    QColor fill;                // invalid: transparent
    bool stretchToBand = false; // height follows the printed band's height

    virtual void readXml(const QXmlStreamReader &xml);
    virtual void writeXml(QXmlStreamWriter &xml) const;
    // Content read as element text after the attributes (text objects).
    virtual void readContent(const QString &) {}
    static const char *tagName(TReportObjectKind kind);

private:
    TReportObjectKind fKind;
};

enum class TReportHAlign
{
    haLeft,
    haCenter,
    haRight,
};

enum class TReportVAlign
{
    vaTop,
    vaCenter,
    vaBottom,
};

enum class TReportFormatKind
{
    fkNone,
    fkNumber,
    fkDate,
};

class TReportText : public TReportObject
{
public:
    TReportText() : TReportObject(TReportObjectKind::okText) {}

    // The text with its [expressions]; setText re-parses it (EReportError on a bad expression).
    const QString &text() const { return fText; }
    void setText(const QString &text);
    const TReportTextTemplate &parsed() const { return fParsed; }

    TReportHAlign hAlign = TReportHAlign::haLeft;
    TReportVAlign vAlign = TReportVAlign::vaTop;
    bool wordWrap = true;
    bool stretch = false; // grows with its text; the band grows with it when the band stretches
    bool expressions = true;
    bool hideZeros = false;
    TReportFormatKind formatKind = TReportFormatKind::fkNone;
    QString mask;

    void readXml(const QXmlStreamReader &xml) override;
    void writeXml(QXmlStreamWriter &xml) const override;
    void readContent(const QString &content) override { setText(content); }

private:
    QString fText;
    TReportTextTemplate fParsed;
};

class TReportLine : public TReportObject
{
public:
    TReportLine() : TReportObject(TReportObjectKind::okLine) {}
    // From (left, top) to (left + width, top + height); frame.width and frame.color draw it.
};

class TReportRect : public TReportObject
{
public:
    TReportRect() : TReportObject(TReportObjectKind::okRect) {}
};

enum class TReportPictureSource
{
    psNone,     // only what the program sets through setImage()
    psField,    // a blob field: value is DataSet.Field
    psVariable, // a report variable holding an image, its bytes or a file path
    psFile,     // a file path; may hold [expressions]
};

enum class TReportPictureMode
{
    pmStretch,
    pmKeepAspect,
    pmCenter,
};

class TReportPicture : public TReportObject
{
public:
    TReportPicture() : TReportObject(TReportObjectKind::okPicture) {}
    TReportPictureSource source = TReportPictureSource::psNone;
    QString value;
    TReportPictureMode mode = TReportPictureMode::pmKeepAspect;
    // A picture painted by the program (the before-print hook); used when not null.
    QImage image;

    void readXml(const QXmlStreamReader &xml) override;
    void writeXml(QXmlStreamWriter &xml) const override;
};

enum class TReportBarcodeType
{
    bcCode128,  // automatic code sets (digit runs go to set C)
    bcCode128C, // digits only, set C throughout (access keys)
    bcITF,      // interleaved 2 of 5 (boleto barcode)
    bcEAN13,
};

class TReportBarcode : public TReportObject
{
public:
    TReportBarcode() : TReportObject(TReportObjectKind::okBarcode) {}
    TReportBarcodeType type = TReportBarcodeType::bcCode128;
    QString value; // text with [expressions]
    bool showText = false;

    void readXml(const QXmlStreamReader &xml) override;
    void writeXml(QXmlStreamWriter &xml) const override;
};

class TReportQRCode : public TReportObject
{
public:
    TReportQRCode() : TReportObject(TReportObjectKind::okQRCode) {}
    QString value; // text with [expressions]
    QChar level = QLatin1Char('L');
    int quietZone = 1; // modules

    void readXml(const QXmlStreamReader &xml) override;
    void writeXml(QXmlStreamWriter &xml) const override;
};

enum class TReportBandType
{
    btReportTitle,
    btPageHeader,
    btGroupHeader,
    btMasterData,
    btDetailData,
    btGroupFooter,
    btChild,
    btSummary,
    btPageFooter,
};

class TReportBand : public TReportComponent
{
public:
    TReportBandType type = TReportBandType::btMasterData;
    double height = 0;                // mm
    QString dataSet;                  // master and detail bands
    QString condition;                // group header: expression whose change starts a new group
    QString child;                    // name of the child band printed after this one
    QString masterField, detailField; // detail rows whose detailField equals the master's masterField
    bool stretch = false;
    bool startNewPage = false;
    std::vector<std::unique_ptr<TReportObject>> objects;

    TReportObject *findObject(const QString &name) const;
};

enum class TReportPaper
{
    ppA4,
    ppRoll, // fixed width; the page is as long as its content
    ppCustom,
};

class TReportPage
{
public:
    TReportPaper paper = TReportPaper::ppA4;
    double width = 210, height = 297; // mm, portrait sizes
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    std::vector<std::unique_ptr<TReportBand>> bands;

    double paperWidth() const { return landscape ? height : width; }
    double paperHeight() const { return landscape ? width : height; }
    TReportBand *findBand(const QString &name) const;
};

class TReportTemplate
{
public:
    QString name;
    QString title;
    std::vector<std::unique_ptr<TReportPage>> pages;

    // Replaces the whole template. Throws EReportError "Modelo de relatório inválido (linha L, coluna C): ..."
    // and then leaves the template as it was.
    void loadFromXml(const QByteArray &xml);
    QByteArray toXml() const;
    void clear();

    // The band or object of that name on any page; null when there is none.
    TReportComponent *findComponent(const QString &name) const;
    TReportObject *findObject(const QString &name) const;
    TReportBand *findBand(const QString &name) const;
};
