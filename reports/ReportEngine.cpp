// ReportEngine: band layout over pages.
#include "reports/ReportEngine.h"

#include "reports/ReportError.h"
#include "reports/ReportFormat.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTextLayout>

#include <limits>

namespace
{
// Text is measured once, on a 1200 dpi surface, and the lines found there are drawn on every device, so the
// preview, the PDF and the printer break lines at the same words.
constexpr double kMeasureDpi = 1200.0;
constexpr double kGapX = 0.5; // mm between a text's frame and its lines
constexpr double kGapY = 0.3;

const QImage &MeasureDevice()
{
    // Built on first use and then shared by all measuring calls. One pixel is enough because
    // nothing is drawn on it; the metrics need just its resolution.
    static const QImage dev = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        // Qt takes dots per metre as a whole number, and adding 0.5 rounds: 1200 / 0.0254 is about
        // 47244.09, which gives 47244.
        img.setDotsPerMeterX(int(kMeasureDpi / 0.0254 + 0.5));
        img.setDotsPerMeterY(int(kMeasureDpi / 0.0254 + 0.5));
        return img;
    }();
    return dev;
}

QFont MakeFont(const TReportFont &f)
{
    QFont font(f.family);
    // QFont accepts just point sizes above 0, so a missing or negative size falls back to 8
    // points.
    font.setPointSizeF(f.size > 0 ? f.size : 8);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Hinting would fit the glyph widths to one device's pixels. Without hinting and kerning the
    // widths scale with the resolution, so line breaks found at 1200 dpi stay valid elsewhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QStringList Paragraphs(const QString &text)
{
    QString t = text;
    // The pair has to be replaced before the lone CR, or each CR LF would become two breaks. An
    // empty text still splits into one empty paragraph, so WrapText() returns one blank line for
    // it.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

QStringList WrapText(const QString &text, const QFont &font, double widthMm, bool wrap)
{
    QStringList lines;
    // 50.8 mm becomes 2400 pixels. The minimum of 1 covers objects narrower than their two side
    // gaps, whose width arrives here as zero or negative.
    const double widthPx = qMax(1.0, widthMm * kMeasureDpi / 25.4);
    for (const QString &para : Paragraphs(text))
    {
        if (!wrap || para.isEmpty())
        {
            lines << para;
            continue;
        }
        QTextLayout layout(para, font, const_cast<QImage *>(&MeasureDevice()));
        QTextOption opt;
        // Breaks between words where possible. A single word wider than the line is split inside,
        // so it continues on the next line instead of running past the frame.
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        {
            line.setLineWidth(widthPx);
            QString piece = para.mid(line.textStart(), line.textLength());
            // The space at which a line broke still belongs to that line; left in, it would count
            // in the width when the text is aligned right or centred.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

double LineHeightMm(const QFont &font)
{
    // The height comes back in pixels of the measuring surface: 200 pixels are 200 * 25.4 / 1200,
    // about 4.23 mm.
    return QFontMetricsF(font, const_cast<QImage *>(&MeasureDevice())).height() * 25.4 / kMeasureDpi;
}

EReportError ObjectError(const TReportComponent &c, const EReportError &e)
{
    return EReportError(QStringLiteral("Erro em \"%1\": %2").arg(c.name, e.message()));
}
} // namespace

// One preparation pass over the template.
class TReportLayout : public TReportExprContext
{
public:
    // An object serves a single pass. Page number, cursor and current rows are not reset between
    // template pages, so a second pass needs a new object. totalPages is 0 while the pages are
    // still being counted.
    TReportLayout(TReport &report, int totalPages) : fReport(report), fTotalPages(totalPages) {}

    QVector<TPreparedPage> run()
    {
        for (const auto &page : fReport.fTemplate.pages)
            runPage(*page);
        return fPages;
    }

    // TReportExprContext
    bool identifier(const QString &name, QVariant &out) override
    {
        // The order decides who wins: built-in names, then report variables, then the OnGetValue
        // hook. A variable called "page" is therefore never read. The hook gets the name as
        // written in the template, not lowered.
        const QString l = name.toLower();
        if (l == QLatin1String("page"))
            out = qlonglong(fPageNo);
        else if (l == QLatin1String("totalpages"))
            out = qlonglong(fTotalPages);
        else if (l == QLatin1String("line"))
            out = qlonglong(fLine);
        else if (l == QLatin1String("date"))
            out = QDateTime(fReport.now().date(), QTime(0, 0));
        else if (l == QLatin1String("time"))
            out = ReportFormat::FormatDateTime(QStringLiteral("hh:nn:ss"), fReport.now());
        else if (l == QLatin1String("now"))
            out = fReport.now();
        else if (fReport.fVariables.contains(l))
            out = fReport.fVariables.value(l);
        else if (fReport.OnGetValue && fReport.OnGetValue(name, out))
            return true;
        else
            return false;
        return true;
    }

    bool field(const QString &dataSet, const QString &fieldName, QVariant &out) override
    {
        const TReportDataSet *ds = fReport.dataSet(dataSet);
        if (!ds)
            return false;
        const int idx = ds->fieldIndex(fieldName);
        if (idx < 0)
            return false;
        // The row is the one that runEntry(), runDetail() or aggregate() last set for this data
        // set. A set that no band has walked through has no entry and reads row 0, which is how
        // one-row sets work in expressions.
        out = ds->value(fCurrentRow.value(dataSet.toLower(), 0), idx);
        return true;
    }

    bool function(const QString &name, const QVariantList &args, QVariant &out) override
    {
        const auto it = fReport.fFunctions.constFind(name.toLower());
        if (it == fReport.fFunctions.constEnd())
            return false;
        out = (*it)(args);
        return true;
    }

    QVariant aggregate(const QString &fn, const TReportExpression *arg) override
    {
        double sum = 0;
        qlonglong count = 0;
        QVariant best;
        if (fAggSet)
        {
            const QString key = fAggSet->name().toLower();
            // The loop moves the set's current row so that the argument's fields read each row of
            // the range in turn. The saved row is put back afterwards, because the rest of the
            // band still has to print from it.
            const int saved = fCurrentRow.value(key, 0);
            for (int row : fAggRows)
            {
                fCurrentRow[key] = row;
                // Without an argument there is nothing to evaluate, and each row of the range
                // counts, nulls or not.
                if (!arg)
                {
                    ++count;
                    continue;
                }
                const QVariant v = arg->evaluate(*this);
                // Nulls are left out of the count as well as the sum: 10, null and 20 give count
                // 2, sum 30 and average 15, not 10.
                if (v.isNull())
                    continue;
                ++count;
                double d = 0;
                if (ReportFormat::IsNumeric(v))
                    d = v.toDouble();
                else if (!ReportFormat::TextToFloat(v.toString(), d))
                    d = 0;
                sum += d;
                // The first value is always taken. After that "min" keeps the smaller one and any
                // other function the larger one, though just min and max read the result.
                if (!best.isValid() || (fn == QLatin1String("min") ? d < best.toDouble() : d > best.toDouble()))
                    best = d;
            }
            fCurrentRow[key] = saved;
        }
        if (fn == QLatin1String("count"))
            return count;
        // With no values counted the average is 0, which also avoids dividing by zero.
        if (fn == QLatin1String("avg"))
            return count ? sum / double(count) : 0.0;
        if (fn == QLatin1String("min") || fn == QLatin1String("max"))
            return best.isValid() ? best : QVariant(0.0);
        return sum;
    }

private:
    // One master band with the bands that follow its rows. Groups and footers run in opposite
    // orders, so with two groups the outer groups[0] pairs with footers[1].
    struct Entry
    {
        TReportBand *master = nullptr;
        QVector<TReportBand *> groups; // outermost first
        QVector<TReportBand *> details;
        QVector<TReportBand *> footers; // innermost first
    };

    void runPage(const TReportPage &page)
    {
        fPage = &page;
        QVector<TReportBand *> titles, headers, footers, summaries;
        QVector<Entry> entries;
        QVector<TReportBand *> pendingGroups;
        enum
        {
            None,
            AfterMaster,
        } state = None;
        // Bands are sorted by type first and printed afterwards. Their order in the template still
        // matters: group headers belong to the next master band, details and group footers to the
        // one before them.
        for (const auto &b : page.bands)
        {
            TReportBand *band = b.get();
            switch (band->type)
            {
            case TReportBandType::btReportTitle: titles << band; break;
            case TReportBandType::btPageHeader: headers << band; break;
            case TReportBandType::btPageFooter: footers << band; break;
            case TReportBandType::btSummary: summaries << band; break;
            // Child bands are printed by printBand() right after the band that names them, so they
            // are not collected here.
            case TReportBandType::btChild: break;
            case TReportBandType::btGroupHeader:
                pendingGroups << band;
                // A group header closes the current entry: a detail or footer that comes after it,
                // but before the next master band, is attached to nothing.
                state = None;
                break;
            case TReportBandType::btMasterData:
                entries.push_back({band, pendingGroups, {}, {}});
                pendingGroups.clear();
                state = AfterMaster;
                break;
            case TReportBandType::btDetailData:
                // Details count up to the first group footer; one placed after a footer is not
                // taken into the entry.
                if (state == AfterMaster && entries.last().footers.isEmpty())
                    entries.last().details << band;
                break;
            case TReportBandType::btGroupFooter:
                if (state == AfterMaster)
                    entries.last().footers << band;
                break;
            }
        }
        // Must be set before beginPage(), which adds up the footer heights to know how much room
        // the content has.
        fHeaders = headers;
        fFooters = footers;
        // The first page starts without headers because the titles go above them. Pages started
        // later by newPage() print the headers at once.
        beginPage(false);
        for (TReportBand *t : titles)
            printBand(*t);
        printHeaders();
        for (const Entry &e : entries)
            runEntry(e);
        // runEntry() leaves the aggregate range over all rows of its set, so totals in a summary
        // cover the last master band.
        for (TReportBand *s : summaries)
            printBand(*s);
        endPage();
    }

    void runEntry(const Entry &e)
    {
        const TReportDataSet *ds = fReport.dataSet(e.master->dataSet);
        if (!ds)
            throw EReportError(QStringLiteral("Conjunto de dados \"%1\" da banda \"%2\" não foi informado.")
                                   .arg(e.master->dataSet, e.master->name));
        const QString key = ds->name().toLower();
        const int rows = ds->rowCount();
        const int levels = int(e.groups.size());
        QVector<QVariant> values(levels);
        QVector<int> starts(levels, 0);
        // Prints the footers from the innermost group out to level downTo. With two groups, g = 1
        // uses footers[0] and g = 0 uses footers[1]; a group without a matching footer is skipped.
        // The current row goes back to the group's last row, so that a footer shows the fields of
        // the group it closes and not of the next one.
        auto closeGroups = [&](int downTo, int lastRow) {
            fCurrentRow[key] = lastRow;
            for (int g = levels - 1; g >= downTo; --g)
            {
                const int f = levels - 1 - g;
                if (f >= e.footers.size())
                    continue;
                aggregateOver(ds, starts[g], lastRow);
                printBand(*e.footers[f]);
            }
            fAggSet = nullptr;
        };
        for (int r = 0; r < rows; ++r)
        {
            fCurrentRow[key] = r;
            fLine = r + 1;
            // The value levels means that no group has changed; otherwise this becomes the
            // outermost level that did.
            int changed = levels;
            QVector<QVariant> now(levels);
            for (int g = 0; g < levels; ++g)
            {
                now[g] = evaluateCondition(*e.groups[g]);
                // Row 0 opens every group. Later, a change at an outer level also restarts the
                // inner ones: going from (A, 1) to (B, 1) gives changed = 0, and both groups close
                // and reopen although the inner value is equal.
                if (changed == levels && (r == 0 || now[g] != values[g]))
                    changed = g;
            }
            if (r > 0 && changed < levels)
            {
                closeGroups(changed, r - 1);
                // closeGroups() left the current row on r - 1; the headers and the master band
                // below have to read row r.
                fCurrentRow[key] = r;
            }
            for (int g = changed; g < levels; ++g)
            {
                // The new value and first row are noted for each reopened group. If rows 0 to 2
                // hold A and 3 to 4 hold B, the footer printed at r = 3 adds rows 0 to 2, and
                // starts becomes 3 for the last footer.
                values[g] = now[g];
                starts[g] = r;
                printBand(*e.groups[g]);
            }
            printBand(*e.master);
            for (TReportBand *d : e.details)
                runDetail(*d, *ds, r);
        }
        // The last groups have no following row to close them, so it is done here. A set without
        // rows prints neither group headers nor footers.
        if (rows > 0)
            closeGroups(0, rows - 1);
        // Summaries add over the last master band's rows.
        aggregateOver(ds, 0, rows - 1);
    }

    void runDetail(TReportBand &band, const TReportDataSet &master, int masterRow)
    {
        const TReportDataSet *ds = fReport.dataSet(band.dataSet);
        if (!ds)
            throw EReportError(QStringLiteral("Conjunto de dados \"%1\" da banda \"%2\" não foi informado.")
                                   .arg(band.dataSet, band.name));
        QVariant key;
        int detailIdx = -1;
        // Without both link fields detailIdx stays -1, and all rows of the detail set print under
        // each master row.
        if (!band.masterField.isEmpty() && !band.detailField.isEmpty())
        {
            const int mi = master.fieldIndex(band.masterField);
            detailIdx = ds->fieldIndex(band.detailField);
            if (mi < 0 || detailIdx < 0)
                throw EReportError(QStringLiteral("Ligação mestre-detalhe inválida na banda \"%1\".").arg(band.name));
            key = master.value(masterRow, mi);
        }
        const QString dkey = ds->name().toLower();
        // The whole detail set is scanned for each master row, so its rows need no particular
        // order; matching ones print in the order they are stored.
        for (int r = 0; r < ds->rowCount(); ++r)
        {
            if (detailIdx >= 0 && ds->value(r, detailIdx) != key)
                continue;
            // Set before printing so that the band reads this row. It stays set after the loop, so
            // a later band that reads this set sees the last row printed.
            fCurrentRow[dkey] = r;
            printBand(band);
        }
    }

    void aggregateOver(const TReportDataSet *ds, int from, int to)
    {
        fAggSet = ds;
        fAggRows.clear();
        // Both ends are included. For an empty set the range is 0 to -1, the list stays empty, and
        // the aggregates come out as 0.
        for (int r = from; r <= to; ++r)
            fAggRows << r;
    }

    QVariant evaluateCondition(const TReportBand &band)
    {
        // A condition is parsed once per band and pass, then kept by the band's address, because
        // runEntry() evaluates it for each row.
        auto it = fConditions.find(&band);
        if (it == fConditions.end())
            it = fConditions.insert(&band, std::make_shared<TReportExpression>(band.condition));
        try
        {
            return (*it)->evaluate(*this);
        }
        catch (const EReportError &e)
        {
            throw ObjectError(band, e);
        }
    }

    double printableHeight() const
    {
        // A roll has no fixed length. This height is so large that the room check in printBand()
        // does not trigger, and the content keeps growing on one page.
        if (fPage->paper == TReportPaper::ppRoll)
            return std::numeric_limits<double>::max() / 4;
        return fPage->paperHeight() - fPage->marginTop - fPage->marginBottom;
    }
    double printableWidth() const { return fPage->paperWidth() - fPage->marginLeft - fPage->marginRight; }

    void beginPage(bool withHeaders)
    {
        TPreparedPage p;
        p.width = fPage->paperWidth();
        p.height = fPage->paperHeight();
        p.marginLeft = fPage->marginLeft;
        p.marginTop = fPage->marginTop;
        p.marginRight = fPage->marginRight;
        p.marginBottom = fPage->marginBottom;
        fPages.push_back(p);
        ++fPageNo;
        fCursor = 0;
        fFooterHeight = 0;
        // Room for the footers is held back from the start of the page: footers of 8 and 4 mm keep
        // 12 mm free. On a roll they simply follow the content, so nothing is reserved.
        if (fPage->paper != TReportPaper::ppRoll)
            for (TReportBand *f : fFooters)
                if (f->visible)
                    fFooterHeight += f->height;
        if (withHeaders)
            printHeaders();
        // For a page begun without headers this marks its very top; printHeaders() moves the mark
        // below the headers.
        fContentStart = fCursor;
    }

    void printHeaders()
    {
        // Turns off the page break check in printBand(). A header that asked for a new page would
        // print the headers again, and so on without end.
        fInFixed = true;
        for (TReportBand *h : fHeaders)
            printBand(*h);
        fInFixed = false;
        fContentStart = fCursor;
    }

    void endPage()
    {
        fInFixed = true;
        // Moves the cursor down to the reserved strip: with 277 mm of printable height and 12 mm
        // of footers they start at 265 mm, however little content the page has.
        if (fPage->paper != TReportPaper::ppRoll)
            fCursor = printableHeight() - fFooterHeight;
        for (TReportBand *f : fFooters)
            printBand(*f);
        fInFixed = false;
        // The length of a roll is known just now, after its footers. The cursor counts from inside
        // the top margin, so both margins are added.
        if (fPage->paper == TReportPaper::ppRoll)
            fPages.last().height = fCursor + fPage->marginTop + fPage->marginBottom;
    }

    void newPage()
    {
        // The footers go first because beginPage() adds the next page and raises the page number;
        // after it, they would land on the wrong page with the wrong number.
        endPage();
        beginPage(true);
    }

    // Lays a band's objects out; returns the band's printed height.
    double layoutBand(TReportBand &band, QVector<TPreparedItem> &items)
    {
        // Positions here are relative to the band's top. printBand() shifts them once the page and
        // the cursor are settled.
        double height = band.height;
        QVector<std::pair<const TReportObject *, int>> toBand;
        for (const auto &o : band.objects)
        {
            TReportObject &obj = *o;
            // Runs before the visible check and the layout, so that what the hook changes on the
            // object takes effect in this same printing.
            if (fReport.OnBeforePrint)
                fReport.OnBeforePrint(obj);
            if (!obj.visible)
                continue;
            TPreparedItem item;
            try
            {
                item = layoutObject(obj);
            }
            catch (const EReportError &e)
            {
                throw ObjectError(obj, e);
            }
            // A stretching band grows to the bottom of its lowest object and never shrinks below
            // its designed height. Other bands keep that height even if an object reaches further
            // down.
            if (band.stretch)
                height = qMax(height, item.rect.bottom());
            // The final height is known after the last object, so these wait for the loop below.
            // An index is kept because a pointer into items could dangle when the vector grows.
            if (obj.stretchToBand)
                toBand.push_back({&obj, int(items.size())});
            items.push_back(item);
        }
        // The object keeps its top and ends at the band's bottom: in a 20 mm band, an object at 5
        // mm becomes 15 mm high.
        for (const auto &[obj, index] : toBand)
            items[index].rect.setHeight(qMax(0.0, height - obj->top));
        return height;
    }

    TPreparedItem layoutObject(const TReportObject &obj)
    {
        TPreparedItem item;
        item.rect = QRectF(obj.left, obj.top, obj.width, obj.height);
        item.fill = obj.fill;
        item.frame = obj.frame;
        item.font = MakeFont(obj.font);
        item.color = obj.font.color;
        // Used for barcodes, QR codes and picture paths: values are inserted as plain text,
        // without the masks that formatValue() applies to text objects.
        auto expand = [&](const QString &text) {
            return TReportTextTemplate(text).expand(*this,
                                                    [](const QVariant &v) { return ReportFormat::ValueToText(v); });
        };
        switch (obj.kind())
        {
        case TReportObjectKind::okText:
        {
            const auto &t = static_cast<const TReportText &>(obj);
            item.kind = TPreparedItem::ikText;
            const QString text = t.parsed().expand(*this, [&t](const QVariant &v) { return formatValue(t, v); });
            // The gap is taken from both sides, so a 40 mm object wraps its text at 39 mm.
            item.lines = WrapText(text, item.font, obj.width - 2 * kGapX, t.wordWrap);
            item.lineHeight = LineHeightMm(item.font);
            item.hAlign = t.hAlign;
            const double needed = item.lines.size() * item.lineHeight + 2 * kGapY;
            // Stretching can make the object higher but not lower. Three lines of 4 mm need 12.6
            // mm with the gaps, so a 10 mm box grows to 12.6 and a 20 mm box stays.
            if (t.stretch && needed > item.rect.height())
                item.rect.setHeight(needed);
            item.clip = !t.stretch;
            // Vertical alignment as an offset from the top.
            const double free = item.rect.height() - needed;
            // In a 20 mm box with 8.6 mm of text, 11.4 mm are free: the first line starts at 6.0
            // mm when centred and 11.7 mm at the bottom. Text higher than its box gives a negative
            // rest, which counts as 0, so its beginning stays visible.
            item.textTop = kGapY + (t.vAlign == TReportVAlign::vaCenter   ? qMax(0.0, free / 2)
                                    : t.vAlign == TReportVAlign::vaBottom ? qMax(0.0, free)
                                                                          : 0.0);
            break;
        }
        case TReportObjectKind::okLine: item.kind = TPreparedItem::ikLine; break;
        case TReportObjectKind::okRect: item.kind = TPreparedItem::ikBox; break;
        case TReportObjectKind::okPicture:
        {
            const auto &p = static_cast<const TReportPicture &>(obj);
            item.kind = TPreparedItem::ikImage;
            item.mode = p.mode;
            // An image already set on the object, for example by OnBeforePrint, wins over its
            // source, which is then not read.
            item.image = p.image.isNull() ? loadPicture(p, expand) : p.image;
            break;
        }
        case TReportObjectKind::okBarcode:
        {
            const auto &b = static_cast<const TReportBarcode &>(obj);
            item.kind = TPreparedItem::ikBarcode;
            item.barcode = BuildBarcode(b.type, expand(b.value));
            item.showText = b.showText;
            item.lineHeight = LineHeightMm(item.font);
            break;
        }
        case TReportObjectKind::okQRCode:
        {
            const auto &q = static_cast<const TReportQRCode &>(obj);
            item.kind = TPreparedItem::ikQRCode;
            const QString text = expand(q.value);
            // An empty text builds no code; the item keeps its default matrix.
            if (!text.isEmpty())
                item.qr = BuildQRCode(text, q.level, q.quietZone);
            break;
        }
        }
        return item;
    }

    template <class F>
    QImage loadPicture(const TReportPicture &p, F &&expand)
    {
        auto fromValue = [](const QVariant &v) {
            if (v.typeId() == QMetaType::QImage)
                return v.value<QImage>();
            if (v.typeId() == QMetaType::QByteArray)
            {
                // Bytes are first tried as an encoded picture and, if that fails, as the UTF-8
                // path of a picture file. A value of any type not handled here gives a null image.
                QImage img = QImage::fromData(v.toByteArray());
                if (img.isNull())
                    img = QImage(QString::fromUtf8(v.toByteArray()));
                return img;
            }
            if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                return QImage(v.toString());
            return QImage();
        };
        switch (p.source)
        {
        case TReportPictureSource::psNone: return QImage();
        case TReportPictureSource::psField:
        {
            // Splits at the first dot and drops quotes from the field part: Cliente."Foto" reads
            // field Foto of set Cliente. A missing dot, an unknown set or an unknown field raises
            // the error below.
            const int dot = p.value.indexOf(QLatin1Char('.'));
            QString field = p.value.mid(dot + 1);
            field.remove(QLatin1Char('"'));
            QVariant v;
            if (dot < 0 || !this->field(p.value.left(dot), field, v))
                throw EReportError(QStringLiteral("Campo desconhecido: %1").arg(p.value));
            return fromValue(v);
        }
        case TReportPictureSource::psVariable:
        {
            QVariant v;
            // Unlike an unknown field, an unknown variable is no error and leaves the picture
            // empty.
            if (!identifier(p.value, v))
                return QImage();
            return fromValue(v);
        }
        case TReportPictureSource::psFile:
        {
            const QString path = expand(p.value);
            return path.isEmpty() ? QImage() : QImage(path);
        }
        }
        return QImage();
    }

    static QString formatValue(const TReportText &t, const QVariant &v)
    {
        if (v.isNull())
            return QString();
        const bool numeric = ReportFormat::IsNumeric(v);
        // Tests the value itself before any rounding by the mask, so 0.004 is not hidden even if
        // its mask would show it as 0.00.
        if (t.hideZeros && numeric && v.toDouble() == 0)
            return QString();
        switch (t.formatKind)
        {
        case TReportFormatKind::fkNumber:
            // A mask starting with "%" is a format text ("%2.2n"), any other a numeric picture.
            if (numeric && t.mask.startsWith(QLatin1Char('%')))
                return ReportFormat::FormatPattern(t.mask, {v});
            // A value that is not a number skips the mask and prints as plain text at the end.
            // Dates work the same way under fkDate.
            if (numeric)
                return ReportFormat::FormatFloat(t.mask, v.toDouble());
            break;
        case TReportFormatKind::fkDate:
            if (ReportFormat::IsDateTime(v))
            {
                const QDateTime dt = ReportFormat::ToDateTime(v);
                // A zero date (the day 0 of the document layouts) prints blank.
                if (dt.date() == QDate(1899, 12, 30) && dt.time() == QTime(0, 0))
                    return QString();
                return ReportFormat::FormatDateTime(t.mask, dt);
            }
            break;
        case TReportFormatKind::fkNone: break;
        }
        return ReportFormat::ValueToText(v);
    }

    void printBand(TReportBand &band)
    {
        if (fReport.OnBeforePrint)
            fReport.OnBeforePrint(band);
        if (!band.visible)
            return;
        QVector<TPreparedItem> items;
        // The layout comes before the page decision, because a stretching band's height depends on
        // its expanded text.
        const double h = layoutBand(band, items);
        if (!fInFixed)
        {
            // A band at the top of the content area never breaks, so one higher than a whole page
            // prints there instead of asking for new pages forever. The small tolerance absorbs
            // rounding in the summed heights.
            const bool atTop = fCursor <= fContentStart + 1e-9;
            if ((band.startNewPage && !atTop) || (fCursor + h > printableHeight() - fFooterHeight + 1e-9 && !atTop))
                newPage();
        }
        for (TPreparedItem &item : items)
        {
            // Done after a possible newPage(), so the cursor and the last page are those the band
            // really prints on.
            item.rect.translate(0, fCursor);
            fPages.last().items.push_back(std::move(item));
        }
        fCursor += h;
        if (!band.child.isEmpty())
        {
            TReportBand *child = fPage->findBand(band.child);
            if (!child)
                throw EReportError(
                    QStringLiteral("Banda filha \"%1\" de \"%2\" não existe.").arg(band.child, band.name));
            // A chain of children that comes back to itself would never end.
            if (++fChildDepth > 32)
                throw EReportError(QStringLiteral("As bandas filhas de \"%1\" formam um ciclo.").arg(band.name));
            printBand(*child);
            // Just the nesting counts, not the number of child bands printed: a chain of 32
            // children passes and the 33rd throws.
            --fChildDepth;
        }
    }

    TReport &fReport;
    int fTotalPages;
    QVector<TPreparedPage> fPages;
    const TReportPage *fPage = nullptr;
    QVector<TReportBand *> fHeaders, fFooters;
    // All in mm from the top of the printable area: where the next band starts, where the content
    // began, and how much the footers keep at the bottom.
    double fCursor = 0, fContentStart = 0, fFooterHeight = 0;
    bool fInFixed = false;
    int fChildDepth = 0;
    int fPageNo = 0;
    int fLine = 0;
    // Keyed by lower-case data set name; a missing entry means row 0.
    QHash<QString, int> fCurrentRow;
    const TReportDataSet *fAggSet = nullptr;
    QVector<int> fAggRows;
    QHash<const TReportBand *, std::shared_ptr<TReportExpression>> fConditions;
};

TReport::TReport() = default;
TReport::~TReport() = default;

void TReport::loadFromXml(const QByteArray &xml)
{
    fTemplate.loadFromXml(xml);
}

void TReport::loadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EReportError(QStringLiteral("Arquivo de relatório não encontrado: %1").arg(path));
    loadFromXml(f.readAll());
}

void TReport::addDataSet(const TReportDataSet *dataSet)
{
    Q_ASSERT(dataSet);
    // The key is the set's own name at this moment. Adding another set with the same name,
    // whatever its case, replaces the earlier one.
    fDataSets.insert(dataSet->name().toLower(), dataSet);
}

void TReport::prepare(bool clearPrevious)
{
    // A template whose texts do not mention TotalPages is laid out once, which saves the counting
    // pass.
    bool twoPass = false;
    for (const auto &page : fTemplate.pages)
        for (const auto &band : page->bands)
            for (const auto &obj : band->objects)
                if (obj->kind() == TReportObjectKind::okText &&
                    static_cast<const TReportText &>(*obj).parsed().mentions(QStringLiteral("TotalPages")))
                    twoPass = true;
    int total = 0;
    // Just the page count of this pass is kept. Hooks and user functions run in both passes on the
    // same template objects, so they must give the same result twice or the count may not match
    // the final pages.
    if (twoPass)
        total = int(TReportLayout(*this, 0).run().size());
    // Built in a local list, so that an error thrown on the way leaves fPrepared untouched. The
    // new layout object starts its page numbers at 1, also when the pages are appended.
    QVector<TPreparedPage> pages = TReportLayout(*this, total).run();
    if (clearPrevious)
        fPrepared.pages = std::move(pages);
    else
        fPrepared.pages += pages;
}

void TPreparedReport::setMargins(double top, double bottom, double left, double right)
{
    // A value of 0 or less keeps the page's own margin. The items need no change, since their
    // positions count from inside the margins.
    for (TPreparedPage &p : pages)
    {
        if (top > 0)
            p.marginTop = top;
        if (bottom > 0)
            p.marginBottom = bottom;
        if (left > 0)
            p.marginLeft = left;
        if (right > 0)
            p.marginRight = right;
    }
}

QStringList TPreparedReport::pageText(int page) const
{
    QStringList out;
    if (page < 0 || page >= pages.size())
        return out;
    // Items come in the order the bands printed them, which need not be top to bottom within a
    // band. Captions of barcodes are not included, since those are not text items.
    for (const TPreparedItem &item : pages.at(page).items)
        if (item.kind == TPreparedItem::ikText)
            out << item.lines;
    return out;
}
