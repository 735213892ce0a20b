// ReportTemplate: reading and writing the XML template text.
#include "reports/ReportTemplate.h"

#include "reports/ReportError.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace
{
// Attribute helpers: numbers are written with a point, as XML texts are.
double Num(const QXmlStreamReader &xml, const char *name, double def)
{
    // Attributes belong to the element the reader stands on, so these helpers must run before the
    // reader moves to a child or to the text.
    const auto a = xml.attributes().value(QLatin1String(name));
    // An empty attribute counts as missing here: width="" gives the default, not an error.
    if (a.isEmpty())
        return def;
    bool ok = false;
    const double v = a.toDouble(&ok);
    // The helpers throw a plain QString, which loadFromXml catches and turns into an EReportError
    // with line and column; a call from elsewhere needs its own catch. The conversion takes a
    // decimal point alone, so "10,5" ends here.
    if (!ok)
        throw QStringLiteral("atributo %1 com número inválido \"%2\"").arg(QLatin1String(name), a.toString());
    return v;
}

bool Flag(const QXmlStreamReader &xml, const char *name, bool def)
{
    const auto a = xml.attributes().value(QLatin1String(name));
    if (a.isEmpty())
        return def;
    // Any other text is false without an error, even where the default is true: "yes" reads as
    // false.
    return a == QLatin1String("1") || a.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The default stands in only for an absent attribute. One that is present but empty gives an empty
// text, unlike in Num and Flag.
QString Text(const QXmlStreamReader &xml, const char *name, const QString &def = QString())
{
    const auto a = xml.attributes().value(QLatin1String(name));
    return a.isNull() ? def : a.toString();
}

// The default may itself be an invalid colour; readXml passes one for the fill, where it stands
// for no fill at all.
QColor Color(const QXmlStreamReader &xml, const char *name, const QColor &def)
{
    const QString t = Text(xml, name);
    if (t.isEmpty())
        return def;
    const QColor c = QColor::fromString(t);
    if (!c.isValid())
        throw QStringLiteral("cor inválida \"%1\"").arg(t);
    return c;
}

// Looks an attribute up in a name table, in any case: halign="CENTER" gives haCenter, while a name
// outside the table throws. A missing or empty attribute gives the default before the table is
// searched, so a row with an empty name is never matched here.
template <class E, size_t N>
E Choice(const QXmlStreamReader &xml, const char *name, const std::pair<const char *, E> (&table)[N], E def)
{
    const QString t = Text(xml, name);
    if (t.isEmpty())
        return def;
    for (const auto &row : table)
        if (t.compare(QLatin1String(row.first), Qt::CaseInsensitive) == 0)
            return row.second;
    throw QStringLiteral("valor \"%1\" inválido para %2").arg(t, QLatin1String(name));
}

// The reverse of Choice, used when writing. A value without a row gets the name of the first one,
// so the order of a table matters at its head.
template <class E, size_t N>
const char *ChoiceName(const std::pair<const char *, E> (&table)[N], E v)
{
    for (const auto &row : table)
        if (row.second == v)
            return row.first;
    return table[0].first;
}

void WriteNum(QXmlStreamWriter &xml, const char *name, double v)
{
    // Ten significant digits, with a point whatever the system's locale: 0.2 is written "0.2" and
    // one third "0.3333333333". Num reads both back.
    xml.writeAttribute(QLatin1String(name), QString::number(v, 'g', 10));
}

void WriteFlag(QXmlStreamWriter &xml, const char *name, bool v)
{
    xml.writeAttribute(QLatin1String(name), v ? QStringLiteral("1") : QStringLiteral("0"));
}

// One row per band type: its XML name.
const std::pair<const char *, TReportBandType> kBandTypes[] = {
    {"title", TReportBandType::btReportTitle},
    {"pageHeader", TReportBandType::btPageHeader},
    {"groupHeader", TReportBandType::btGroupHeader},
    {"masterData", TReportBandType::btMasterData},
    {"detailData", TReportBandType::btDetailData},
    {"groupFooter", TReportBandType::btGroupFooter},
    {"child", TReportBandType::btChild},
    {"summary", TReportBandType::btSummary},
    {"pageFooter", TReportBandType::btPageFooter},
};
// The names in these tables are the words of the stored format. Renaming one makes templates that
// use the old word fail to load, since Choice refuses unknown names.
const std::pair<const char *, TReportPaper> kPapers[] = {
    {"A4", TReportPaper::ppA4}, {"roll", TReportPaper::ppRoll}, {"custom", TReportPaper::ppCustom}};
const std::pair<const char *, TReportHAlign> kHAligns[] = {
    {"left", TReportHAlign::haLeft}, {"center", TReportHAlign::haCenter}, {"right", TReportHAlign::haRight}};
const std::pair<const char *, TReportVAlign> kVAligns[] = {
    {"top", TReportVAlign::vaTop}, {"center", TReportVAlign::vaCenter}, {"bottom", TReportVAlign::vaBottom}};
// The empty name only completes the table: writeXml leaves the attribute out for fkNone, and
// Choice returns its default for an empty text.
const std::pair<const char *, TReportFormatKind> kFormats[] = {
    {"", TReportFormatKind::fkNone}, {"number", TReportFormatKind::fkNumber}, {"date", TReportFormatKind::fkDate}};
const std::pair<const char *, TReportPictureSource> kSources[] = {{"none", TReportPictureSource::psNone},
                                                                  {"field", TReportPictureSource::psField},
                                                                  {"variable", TReportPictureSource::psVariable},
                                                                  {"file", TReportPictureSource::psFile}};
const std::pair<const char *, TReportPictureMode> kModes[] = {{"keepAspect", TReportPictureMode::pmKeepAspect},
                                                              {"stretch", TReportPictureMode::pmStretch},
                                                              {"center", TReportPictureMode::pmCenter}};
const std::pair<const char *, TReportBarcodeType> kBarcodes[] = {{"code128", TReportBarcodeType::bcCode128},
                                                                 {"code128c", TReportBarcodeType::bcCode128C},
                                                                 {"itf", TReportBarcodeType::bcITF},
                                                                 {"ean13", TReportBarcodeType::bcEAN13}};
// Used in both directions: the loader finds the kind by tag, and tagName finds the tag by kind.
// Unlike the attribute words, tags are compared with case, so <Text> is unknown. Each row needs
// its case in NewObject, because the loader uses the new object at once.
const std::pair<const char *, TReportObjectKind> kObjectTags[] = {
    {"text", TReportObjectKind::okText},       {"line", TReportObjectKind::okLine},
    {"rect", TReportObjectKind::okRect},       {"picture", TReportObjectKind::okPicture},
    {"barcode", TReportObjectKind::okBarcode}, {"qrcode", TReportObjectKind::okQRCode}};

// Gives an object with its constructed defaults, which readXml then overwrites from the
// attributes; the caller owns it. Null comes back only for a kind without a case.
std::unique_ptr<TReportObject> NewObject(TReportObjectKind kind)
{
    switch (kind)
    {
    case TReportObjectKind::okText: return std::make_unique<TReportText>();
    case TReportObjectKind::okLine: return std::make_unique<TReportLine>();
    case TReportObjectKind::okRect: return std::make_unique<TReportRect>();
    case TReportObjectKind::okPicture: return std::make_unique<TReportPicture>();
    case TReportObjectKind::okBarcode: return std::make_unique<TReportBarcode>();
    case TReportObjectKind::okQRCode: return std::make_unique<TReportQRCode>();
    }
    return nullptr;
}
} // namespace

const char *TReportObject::tagName(TReportObjectKind kind)
{
    return ChoiceName(kObjectTags, kind);
}

// Reads the attributes common to all kinds; the derived classes call it first and then read their
// own. The reader must still stand on the object's start tag. Most defaults here are mirrored in
// writeXml, which leaves out values equal to them, so a default changed on one side alone alters
// templates when they are saved and loaded again.
void TReportObject::readXml(const QXmlStreamReader &xml)
{
    name = Text(xml, "name");
    visible = Flag(xml, "visible", true);
    left = Num(xml, "left", 0);
    top = Num(xml, "top", 0);
    width = Num(xml, "width", 0);
    height = Num(xml, "height", 0);
    // Family and size fall back to what the constructed object already holds, not to a fixed
    // value, which is why writeXml writes both every time.
    font.family = Text(xml, "fontFamily", font.family);
    font.size = Num(xml, "fontSize", font.size);
    font.bold = Flag(xml, "bold", false);
    font.italic = Flag(xml, "italic", false);
    font.underline = Flag(xml, "underline", false);
    font.color = Color(xml, "color", Qt::black);
    fill = Color(xml, "fill", QColor());
    // The sides are single letters in any order and case: "BL" frames the bottom and the left.
    // "all" needs its own test, since by its letters it would give the left side only. A missing
    // attribute gives no frame.
    const QString f = Text(xml, "frame").toLower();
    const bool all = f == QLatin1String("all");
    frame.left = all || f.contains(QLatin1Char('l'));
    frame.top = all || f.contains(QLatin1Char('t'));
    frame.right = all || f.contains(QLatin1Char('r'));
    frame.bottom = all || f.contains(QLatin1Char('b'));
    frame.width = Num(xml, "frameWidth", 0.2);
    frame.color = Color(xml, "frameColor", Qt::black);
    stretchToBand = Flag(xml, "stretchToBand", false);
}

void TReportObject::writeXml(QXmlStreamWriter &xml) const
{
    // From here on, a value that readXml would supply by itself is left out, which keeps the text
    // short.
    if (!name.isEmpty())
        xml.writeAttribute(QStringLiteral("name"), name);
    if (!visible)
        WriteFlag(xml, "visible", false);
    WriteNum(xml, "left", left);
    WriteNum(xml, "top", top);
    WriteNum(xml, "width", width);
    WriteNum(xml, "height", height);
    xml.writeAttribute(QStringLiteral("fontFamily"), font.family);
    WriteNum(xml, "fontSize", font.size);
    if (font.bold)
        WriteFlag(xml, "bold", true);
    if (font.italic)
        WriteFlag(xml, "italic", true);
    if (font.underline)
        WriteFlag(xml, "underline", true);
    if (font.color != Qt::black)
        xml.writeAttribute(QStringLiteral("color"), font.color.name());
    // An invalid fill is written as nothing, and the missing attribute is read back as an invalid
    // colour.
    if (fill.isValid())
        xml.writeAttribute(QStringLiteral("fill"), fill.name());
    // Four sides are written as "ltrb", never as "all"; both read the same.
    if (frame.any())
    {
        QString f;
        if (frame.left)
            f += QLatin1Char('l');
        if (frame.top)
            f += QLatin1Char('t');
        if (frame.right)
            f += QLatin1Char('r');
        if (frame.bottom)
            f += QLatin1Char('b');
        xml.writeAttribute(QStringLiteral("frame"), f);
    }
    // Written even when no side is framed, so the width survives a save and is there when a side
    // is switched on later.
    WriteNum(xml, "frameWidth", frame.width);
    if (frame.color != Qt::black)
        xml.writeAttribute(QStringLiteral("frameColor"), frame.color.name());
    if (stretchToBand)
        WriteFlag(xml, "stretchToBand", true);
}

// The parse depends on the expressions flag, so that must be set before this call; changing it
// afterwards does not parse the text again.
void TReportText::setText(const QString &text)
{
    // Parsed before fText changes: when the parse throws, the old text and its old parsed form
    // both stay and still match.
    fParsed = TReportTextTemplate(text, expressions);
    fText = text;
}

// The text itself is no attribute. It is the element's content, which the loader passes to
// readContent after this method.
void TReportText::readXml(const QXmlStreamReader &xml)
{
    TReportObject::readXml(xml);
    hAlign = Choice(xml, "halign", kHAligns, TReportHAlign::haLeft);
    vAlign = Choice(xml, "valign", kVAligns, TReportVAlign::vaTop);
    wordWrap = Flag(xml, "wrap", true);
    stretch = Flag(xml, "stretch", false);
    // Must be known before the content arrives, as setText parses according to it.
    expressions = Flag(xml, "expressions", true);
    hideZeros = Flag(xml, "hideZeros", false);
    formatKind = Choice(xml, "format", kFormats, TReportFormatKind::fkNone);
    mask = Text(xml, "mask");
}

void TReportText::writeXml(QXmlStreamWriter &xml) const
{
    TReportObject::writeXml(xml);
    xml.writeAttribute(QStringLiteral("halign"), QLatin1String(ChoiceName(kHAligns, hAlign)));
    xml.writeAttribute(QStringLiteral("valign"), QLatin1String(ChoiceName(kVAligns, vAlign)));
    WriteFlag(xml, "wrap", wordWrap);
    WriteFlag(xml, "stretch", stretch);
    WriteFlag(xml, "expressions", expressions);
    if (hideZeros)
        WriteFlag(xml, "hideZeros", true);
    // The mask goes out only together with a format; fkNone writes neither.
    if (formatKind != TReportFormatKind::fkNone)
    {
        xml.writeAttribute(QStringLiteral("format"), QLatin1String(ChoiceName(kFormats, formatKind)));
        xml.writeAttribute(QStringLiteral("mask"), mask);
    }
    // Must come last: once characters are written, the stream writer can add no more attributes to
    // the element. It escapes characters such as < and & itself.
    xml.writeCharacters(fText);
}

// Source and value are read independently, so a value beside source "none" is kept and written
// again.
void TReportPicture::readXml(const QXmlStreamReader &xml)
{
    TReportObject::readXml(xml);
    source = Choice(xml, "source", kSources, TReportPictureSource::psNone);
    value = Text(xml, "value");
    mode = Choice(xml, "mode", kModes, TReportPictureMode::pmKeepAspect);
}

// All three are written even at their defaults, so a saved picture does not depend on the defaults
// in readXml.
void TReportPicture::writeXml(QXmlStreamWriter &xml) const
{
    TReportObject::writeXml(xml);
    xml.writeAttribute(QStringLiteral("source"), QLatin1String(ChoiceName(kSources, source)));
    xml.writeAttribute(QStringLiteral("value"), value);
    xml.writeAttribute(QStringLiteral("mode"), QLatin1String(ChoiceName(kModes, mode)));
}

void TReportBarcode::readXml(const QXmlStreamReader &xml)
{
    TReportObject::readXml(xml);
    type = Choice(xml, "type", kBarcodes, TReportBarcodeType::bcCode128);
    value = Text(xml, "value");
    showText = Flag(xml, "showText", false);
    // The parsed object is dropped at once; only the failure of its constructor matters, which
    // loadFromXml reports with the position.
    TReportTextTemplate check(value); // fail at load, not at print
}

void TReportBarcode::writeXml(QXmlStreamWriter &xml) const
{
    TReportObject::writeXml(xml);
    xml.writeAttribute(QStringLiteral("type"), QLatin1String(ChoiceName(kBarcodes, type)));
    xml.writeAttribute(QStringLiteral("value"), value);
    WriteFlag(xml, "showText", showText);
}

// Keeps the value as text, like the barcode, and parses it once only to refuse a bad one while
// loading.
void TReportQRCode::readXml(const QXmlStreamReader &xml)
{
    TReportObject::readXml(xml);
    value = Text(xml, "value");
    const QString l = Text(xml, "level", QStringLiteral("L")).toUpper();
    // The length test is needed beside the search: "LM" is found in "LMQH" too, and so is an empty
    // text. A lower-case "m" passes as "M".
    if (l.size() != 1 || !QStringLiteral("LMQH").contains(l))
        throw QStringLiteral("nível de correção \"%1\" inválido").arg(l);
    level = l.at(0);
    // The fraction is cut off, not rounded: 2.7 gives 2.
    quietZone = int(Num(xml, "quietZone", 1));
    TReportTextTemplate check(value);
}

void TReportQRCode::writeXml(QXmlStreamWriter &xml) const
{
    TReportObject::writeXml(xml);
    xml.writeAttribute(QStringLiteral("value"), value);
    xml.writeAttribute(QStringLiteral("level"), QString(level));
    WriteNum(xml, "quietZone", quietZone);
}

// Returns the first match in the band's order, in any case, or null. The band keeps ownership. An
// empty name finds the first object without a name.
TReportObject *TReportBand::findObject(const QString &n) const
{
    for (const auto &o : objects)
        if (o->name.compare(n, Qt::CaseInsensitive) == 0)
            return o.get();
    return nullptr;
}

// Same rules as findObject: the first band of that name in any case, still owned by the page.
TReportBand *TReportPage::findBand(const QString &n) const
{
    for (const auto &b : bands)
        if (b->name.compare(n, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

// Pointers obtained from the find methods must not be used after this, nor after a successful
// loadFromXml, which replaces the pages.
void TReportTemplate::clear()
{
    name.clear();
    title.clear();
    pages.clear();
}

// Builds everything in a local template and takes it over only at the end, so a failed load leaves
// the present one as it was. Three nested loops walk pages, bands and objects; each ends when the
// reader meets the end tag of its own level, so every level must consume its children completely.
void TReportTemplate::loadFromXml(const QByteArray &data)
{
    TReportTemplate loaded;
    QXmlStreamReader xml(data);
    try
    {
        // Empty data also ends here, as no start element is found.
        if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
            throw QStringLiteral("o elemento raiz deve ser <report>");
        loaded.name = Text(xml, "name");
        loaded.title = Text(xml, "title");
        // False means either the closing tag or a syntax error; the hasError test after the loops
        // tells them apart.
        while (xml.readNextStartElement())
        {
            if (xml.name() != QLatin1String("page"))
                throw QStringLiteral("elemento <%1> inesperado em <report>").arg(xml.name().toString());
            auto page = std::make_unique<TReportPage>();
            page->paper = Choice(xml, "paper", kPapers, TReportPaper::ppA4);
            // Set before the width is read, so that an explicit one wins: a roll without width
            // gets 80, one with width="58" gets 58.
            if (page->paper == TReportPaper::ppRoll)
                page->width = 80;
            page->width = Num(xml, "width", page->width);
            page->height = Num(xml, "height", page->height);
            // Only the exact word counts; anything else is portrait. Width and height are kept as
            // written and not swapped here.
            page->landscape = Text(xml, "orientation") == QLatin1String("landscape");
            page->marginLeft = Num(xml, "marginLeft", page->marginLeft);
            page->marginTop = Num(xml, "marginTop", page->marginTop);
            page->marginRight = Num(xml, "marginRight", page->marginRight);
            page->marginBottom = Num(xml, "marginBottom", page->marginBottom);
            while (xml.readNextStartElement())
            {
                if (xml.name() != QLatin1String("band"))
                    throw QStringLiteral("elemento <%1> inesperado em <page>").arg(xml.name().toString());
                auto band = std::make_unique<TReportBand>();
                // A band without a type is a masterData band, and so falls under the data set rule
                // below: a bare <band> is refused.
                band->type = Choice(xml, "type", kBandTypes, TReportBandType::btMasterData);
                band->name = Text(xml, "name");
                band->visible = Flag(xml, "visible", true);
                band->height = Num(xml, "height", 0);
                band->dataSet = Text(xml, "dataset");
                band->condition = Text(xml, "condition");
                // These are kept as plain names; loading does not check that a band or data set of
                // that name exists.
                band->child = Text(xml, "child");
                band->masterField = Text(xml, "masterField");
                band->detailField = Text(xml, "detailField");
                band->stretch = Flag(xml, "stretch", false);
                band->startNewPage = Flag(xml, "startNewPage", false);
                if ((band->type == TReportBandType::btMasterData || band->type == TReportBandType::btDetailData) &&
                    band->dataSet.isEmpty())
                    throw QStringLiteral("a banda \"%1\" precisa de um conjunto de dados").arg(band->name);
                if (band->type == TReportBandType::btGroupHeader)
                {
                    if (band->condition.isEmpty())
                        throw QStringLiteral("a banda \"%1\" precisa de uma condição").arg(band->name);
                    // Parsed only to refuse a bad condition now; the band keeps the text.
                    TReportExpression check(band->condition);
                }
                while (xml.readNextStartElement())
                {
                    const QString tag = xml.name().toString();
                    bool known = false;
                    for (const auto &row : kObjectTags)
                        if (tag == QLatin1String(row.first))
                        {
                            auto obj = NewObject(row.second);
                            // The order matters: the attributes are readable only while the reader
                            // is on the start tag, and readElementText moves it to the end tag.
                            // That also leaves it ready for the next object. Elements nested in
                            // the content are skipped with their text: "Total <b>x</b>" gives
                            // "Total ".
                            obj->readXml(xml);
                            const QString content = xml.readElementText(QXmlStreamReader::SkipChildElements);
                            obj->readContent(content);
                            band->objects.push_back(std::move(obj));
                            known = true;
                            break;
                        }
                    // Unknown elements cannot simply be passed over: the reader would still be
                    // inside the element, and its end tag would be taken for the end of the band.
                    if (!known)
                        throw QStringLiteral("objeto <%1> desconhecido").arg(tag);
                }
                page->bands.push_back(std::move(band));
            }
            loaded.pages.push_back(std::move(page));
        }
        // A text cut off in the middle ends the loops just like a complete one, so without this
        // test a part of a template would be accepted. It comes before the page count so that a
        // syntax error is reported as such.
        if (xml.hasError())
            throw xml.errorString();
        if (loaded.pages.empty())
            throw QStringLiteral("o modelo não tem página");
    }
    catch (const QString &reason)
    {
        // The position is where the reader stopped: at the start tag for a bad attribute, past the
        // content for a bad text. The reason is filled in last because it may quote template text,
        // and a "%1" in that must not be replaced.
        throw EReportError(QStringLiteral("Modelo de relatório inválido (linha %1, coluna %2): %3")
                               .arg(xml.lineNumber())
                               .arg(xml.columnNumber())
                               .arg(reason));
    }
    catch (const EReportError &e)
    {
        // Failures of the expression and text parsers arrive as EReportError without a position;
        // they are thrown again with it, in the same form as the others.
        throw EReportError(QStringLiteral("Modelo de relatório inválido (linha %1, coluna %2): %3")
                               .arg(xml.lineNumber())
                               .arg(xml.columnNumber())
                               .arg(e.message()));
    }
    // Reached only when the whole text was accepted; the old pages are released here.
    name = loaded.name;
    title = loaded.title;
    pages = std::move(loaded.pages);
}

// Writes the form loadFromXml reads, in the order of the pages, bands and objects. On each element
// the attributes must be written before the first child, or the stream writer can no longer place
// them.
QByteArray TReportTemplate::toXml() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // Indents between elements only; the content of a text object gets no added white space.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeAttribute(QStringLiteral("title"), title);
    for (const auto &page : pages)
    {
        xml.writeStartElement(QStringLiteral("page"));
        xml.writeAttribute(QStringLiteral("paper"), QLatin1String(ChoiceName(kPapers, page->paper)));
        // Always written, so the roll's default width plays no part when a saved template is
        // loaded again.
        WriteNum(xml, "width", page->width);
        WriteNum(xml, "height", page->height);
        xml.writeAttribute(QStringLiteral("orientation"),
                           page->landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        WriteNum(xml, "marginLeft", page->marginLeft);
        WriteNum(xml, "marginTop", page->marginTop);
        WriteNum(xml, "marginRight", page->marginRight);
        WriteNum(xml, "marginBottom", page->marginBottom);
        for (const auto &band : page->bands)
        {
            xml.writeStartElement(QStringLiteral("band"));
            xml.writeAttribute(QStringLiteral("type"), QLatin1String(ChoiceName(kBandTypes, band->type)));
            xml.writeAttribute(QStringLiteral("name"), band->name);
            if (!band->visible)
                WriteFlag(xml, "visible", false);
            WriteNum(xml, "height", band->height);
            // Skips empty texts, which is lossless because the loader reads a missing one as
            // empty. A masterData band without a data set is still written, though loading refuses
            // it.
            auto opt = [&](const char *n, const QString &v) {
                if (!v.isEmpty())
                    xml.writeAttribute(QLatin1String(n), v);
            };
            opt("dataset", band->dataSet);
            opt("condition", band->condition);
            opt("child", band->child);
            opt("masterField", band->masterField);
            opt("detailField", band->detailField);
            if (band->stretch)
                WriteFlag(xml, "stretch", true);
            if (band->startNewPage)
                WriteFlag(xml, "startNewPage", true);
            for (const auto &obj : band->objects)
            {
                // The tag comes from the table the loader searches, so each kind written is
                // recognised again.
                xml.writeStartElement(QLatin1String(TReportObject::tagName(obj->kind())));
                obj->writeXml(xml);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Pages are searched in order, so with the same name on two pages the band of the first is
// returned.
TReportBand *TReportTemplate::findBand(const QString &n) const
{
    for (const auto &p : pages)
        if (TReportBand *b = p->findBand(n))
            return b;
    return nullptr;
}

// Goes through every band of a page before the next page; the first match wins.
TReportObject *TReportTemplate::findObject(const QString &n) const
{
    for (const auto &p : pages)
        for (const auto &b : p->bands)
            if (TReportObject *o = b->findObject(n))
                return o;
    return nullptr;
}

TReportComponent *TReportTemplate::findComponent(const QString &n) const
{
    // Bands go first: with a band "Total" and a text "total", the band is returned and the text
    // can be reached only through findObject.
    if (TReportBand *b = findBand(n))
        return b;
    return findObject(n);
}
