// ReportOutput: painting, PDF, printing and preview.
#include "reports/ReportOutput.h"

#include "reports/ReportError.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QToolBar>

#include <cmath>
#include <random>

// qpdf's C interface: its C++ headers do not build with every compiler the project uses.
#include <qpdf/qpdf-c.h>

namespace
{
// A portrait size with an orientation, since page sizes are kept portrait by Qt.
QPageLayout LayoutFor(const QSizeF &mm)
{
    // A size of 297 x 210 mm becomes 210 x 297 with Landscape; a square counts as portrait.
    // Margins are zero because TPagePainter adds the page's own margins to the coordinates.
    const bool land = mm.width() > mm.height();
    const QSizeF size = land ? QSizeF(mm.height(), mm.width()) : mm;
    return QPageLayout(QPageSize(size, QPageSize::Millimeter), land ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// What a PDF export may leave out; printers and pictures draw everything.
struct TPaintOptions
{
    // Governs item backgrounds only; frames, bars and QR modules are drawn whatever it says.
    bool fills = true;
    // Text drawn as filled glyph shapes, so the output needs no font; the letters are then no
    // longer text to search or copy.
    bool textAsOutlines = false;
    double imageDpi = 0; // above 0: pictures reduced to this resolution at their drawn size
};

// Draws one prepared page onto a painter that is already active. Items are laid out in
// millimetres, and this class only converts them to device units and draws; it wraps no lines and
// moves nothing to another page. It keeps references to the page and the painter, so both must
// outlive it.
class TPagePainter
{
public:
    // fScale is device units per millimetre: 1200 dpi gives about 47.24. The dpi must match the
    // resolution of the painter's device, or fonts and boxes would no longer fit each other.
    TPagePainter(const TPreparedPage &page, QPainter &painter, double dpi, TPaintOptions options = {})
        : fPage(page), fP(painter), fScale(dpi / 25.4), fOptions(options)
    {}

    void paint()
    {
        // Items are drawn in their stored order, so a later one covers an earlier one where they
        // overlap.
        for (const TPreparedItem &item : fPage.items)
        {
            switch (item.kind)
            {
            case TPreparedItem::ikBox: box(item); break;
            case TPreparedItem::ikText:
                box(item);
                text(item);
                break;
            case TPreparedItem::ikLine: line(item); break;
            case TPreparedItem::ikImage:
                box(item);
                image(item);
                frame(item);
                break;
            case TPreparedItem::ikBarcode:
                box(item);
                barcode(item);
                break;
            case TPreparedItem::ikQRCode:
                box(item);
                qrcode(item);
                break;
            }
        }
    }

private:
    // Item positions count from the page margins, so x and y add the margin before scaling; len
    // converts a plain length and must not add it.
    double x(double mm) const { return (fPage.marginLeft + mm) * fScale; }
    double y(double mm) const { return (fPage.marginTop + mm) * fScale; }
    double len(double mm) const { return mm * fScale; }
    QRectF dev(const QRectF &r) const { return QRectF(x(r.left()), y(r.top()), len(r.width()), len(r.height())); }

    void box(const TPreparedItem &item)
    {
        if (fOptions.fills && item.fill.isValid() && item.fill.alpha() > 0)
            fP.fillRect(dev(item.rect), item.fill);
        // An image gets its frame after the picture, from paint(), since a picture filling the
        // rectangle would cover a frame drawn now.
        if (item.kind != TPreparedItem::ikImage)
            frame(item);
    }

    void frame(const TPreparedItem &item)
    {
        if (!item.frame.any())
            return;
        // Hairlines are raised to one device unit so that a thin frame does not vanish at low
        // resolutions.
        QPen pen(item.frame.color, qMax(len(item.frame.width), 1.0));
        // Each side is a separate line; the square cap extends it by half the pen width, which
        // closes the corners where two sides meet.
        pen.setCapStyle(Qt::SquareCap);
        fP.setPen(pen);
        const QRectF r = dev(item.rect);
        if (item.frame.top)
            fP.drawLine(r.topLeft(), r.topRight());
        if (item.frame.bottom)
            fP.drawLine(r.bottomLeft(), r.bottomRight());
        if (item.frame.left)
            fP.drawLine(r.topLeft(), r.bottomLeft());
        if (item.frame.right)
            fP.drawLine(r.topRight(), r.bottomRight());
    }

    void line(const TPreparedItem &item)
    {
        // A line without a width gets 0.2 mm, then the same minimum of one device unit as frames.
        QPen pen(item.frame.color, qMax(len(item.frame.width > 0 ? item.frame.width : 0.2), 1.0));
        fP.setPen(pen);
        // The rectangle is used as two end points, left/top to right/bottom, so a slanted line is
        // its diagonal.
        fP.drawLine(QPointF(x(item.rect.left()), y(item.rect.top())),
                    QPointF(x(item.rect.right()), y(item.rect.bottom())));
    }

    // Draws lines that were broken beforehand: textTop is the offset of the first one inside the
    // item and lineHeight the step, both in millimetres.
    void text(const TPreparedItem &item)
    {
        if (item.lines.isEmpty())
            return;
        fP.save();
        // The clip lasts until the restore at the end; without that pair it would cut off the
        // items that follow.
        if (item.clip)
            fP.setClipRect(dev(item.rect));
        fP.setFont(item.font);
        fP.setPen(item.color);
        // Measured for the painter's device, not the screen, so that the widths used for alignment
        // agree with the drawn text.
        const QFontMetricsF fm(item.font, fP.device());
        // Millimetres kept free at the left and right edges of the item.
        const double gapX = 0.5;
        for (int i = 0; i < item.lines.size(); ++i)
        {
            const QString &ln = item.lines.at(i);
            // A blank line draws nothing but keeps its place, because the position comes from the
            // index i.
            if (ln.isEmpty())
                continue;
            const double top = item.rect.top() + item.textTop + i * item.lineHeight;
            double left = x(item.rect.left() + gapX);
            const double avail = len(item.rect.width() - 2 * gapX);
            const double w = fm.horizontalAdvance(ln);
            // With 1000 units available and a text of 400, centring moves it by 300 and right
            // alignment by 600. A text wider than the room gives a negative shift: centred it
            // sticks out on both sides, right aligned on the left.
            if (item.hAlign == TReportHAlign::haCenter)
                left += (avail - w) / 2;
            else if (item.hAlign == TReportHAlign::haRight)
                left += avail - w;
            // Both ways of drawing take the baseline as their position, hence the ascent added to
            // the top of the line.
            const QPointF at(left, y(top) + fm.ascent());
            if (fOptions.textAsOutlines)
            {
                QPainterPath path;
                // The font is bound to the device here; a plain QFont would turn its point size
                // into units at another resolution and the outlines would come out in the wrong
                // size.
                path.addText(at, QFont(item.font, fP.device()), ln);
                fP.fillPath(path, item.color);
            }
            else
                fP.drawText(at, ln);
        }
        fP.restore();
    }

    void image(const TPreparedItem &item)
    {
        if (item.image.isNull())
            return;
        const QRectF r = dev(item.rect);
        // Any mode other than the two below stretches the picture over the whole rectangle.
        QRectF target = r;
        if (item.mode == TReportPictureMode::pmKeepAspect)
        {
            // A 200 x 100 picture in a 300 x 300 rectangle becomes 300 x 150, placed 75 below the
            // top.
            QSizeF s = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
        }
        else if (item.mode == TReportPictureMode::pmCenter)
        {
            // Natural size from the picture's own resolution, or 96 dpi when it has none: 96
            // pixels then measure 25.4 mm. A picture larger than the item is cut by the clip set
            // below.
            const double dpm = item.image.dotsPerMeterX() > 0 ? item.image.dotsPerMeterX() : 96 / 0.0254;
            const QSizeF s(item.image.width() / dpm * 1000 * fScale, item.image.height() / dpm * 1000 * fScale);
            target = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
        }
        fP.save();
        fP.setClipRect(r);
        fP.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Pixels the drawn size needs at imageDpi: the target goes back to millimetres, then to
        // inches. A width of 50.8 mm at 96 dpi gives 192 pixels. With imageDpi at 0 the result is
        // 0 and the picture is drawn as it is.
        const QSize screen = (target.size() / fScale / 25.4 * fOptions.imageDpi).toSize();
        // Only a picture with more pixels than needed in some direction is resampled, and a target
        // that rounds to no pixels is left alone, as scaling to an empty size gives a null image.
        if (fOptions.imageDpi > 0 && screen.width() > 0 && screen.height() > 0 &&
            (item.image.width() > screen.width() || item.image.height() > screen.height()))
            fP.drawImage(target, item.image.scaled(screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        else
            fP.drawImage(target, item.image);
        fP.restore();
    }

    void barcode(const TPreparedItem &item)
    {
        if (item.barcode.bars.isEmpty())
            return;
        const QRectF r = dev(item.rect);
        // The text line takes its height from the bottom of the item and the bars get the rest, at
        // least one unit.
        const double textH = item.showText ? len(item.lineHeight) : 0;
        const double barsH = qMax(1.0, r.height() - textH);
        fP.save();
        // Bars need hard edges: smoothing would turn their borders grey and blur the widths a
        // scanner measures.
        fP.setRenderHint(QPainter::Antialiasing, false);
        // Bar positions and widths are fractions of the item's width: x 0.25 and width 0.01 in
        // 2000 units give a bar at 500, 20 wide.
        for (const TBarcodeBar &bar : item.barcode.bars)
            fP.fillRect(QRectF(r.left() + bar.x * r.width(), r.top(), bar.width * r.width(), barsH), Qt::black);
        if (item.showText)
        {
            fP.setFont(item.font);
            fP.setPen(item.color);
            if (fOptions.textAsOutlines)
            {
                // Centred by hand, since a path has no alignment flags; this matches the
                // AlignHCenter and AlignTop of the other branch.
                const QFontMetricsF fm(item.font, fP.device());
                QPainterPath path;
                path.addText(QPointF(r.left() + (r.width() - fm.horizontalAdvance(item.barcode.text)) / 2,
                                     r.top() + barsH + fm.ascent()),
                             QFont(item.font, fP.device()), item.barcode.text);
                fP.fillPath(path, item.color);
            }
            else
                fP.drawText(QRectF(r.left(), r.top() + barsH, r.width(), textH), Qt::AlignHCenter | Qt::AlignTop,
                            item.barcode.text);
        }
        fP.restore();
    }

    void qrcode(const TPreparedItem &item)
    {
        // No symbol, nothing to draw; this also keeps the division by the size below from being
        // one by zero.
        if (item.qr.size == 0)
            return;
        const QRectF r = dev(item.rect);
        // The symbol stays square: it takes the shorter side and is centred along the longer one.
        // With 21 modules on a side of 210 units, each module is 10.
        const double side = qMin(r.width(), r.height());
        const double m = side / item.qr.size;
        const QPointF o(r.center().x() - side / 2, r.center().y() - side / 2);
        fP.save();
        fP.setRenderHint(QPainter::Antialiasing, false);
        for (int yy = 0; yy < item.qr.size; ++yy)
        {
            int xx = 0;
            while (xx < item.qr.size)
            {
                if (!item.qr.dark(xx, yy))
                {
                    ++xx;
                    continue;
                }
                // Finds the end of the dark run. Modules 0 to 6 dark give end 7, one rectangle
                // seven modules wide, and the scan goes on at 7.
                int end = xx;
                while (end < item.qr.size && item.qr.dark(end, yy))
                    ++end;
                // Runs of dark modules as one rectangle each keep the PDF small.
                fP.fillRect(QRectF(o.x() + xx * m, o.y() + yy * m, (end - xx) * m, m), Qt::black);
                xx = end;
            }
        }
        fP.restore();
    }

    const TPreparedPage &fPage;
    QPainter &fP;
    double fScale;
    TPaintOptions fOptions;
};

// A PDF text string: UTF-16BE with its byte-order mark, in hex.
QByteArray PdfString(const QString &s)
{
    // The text "A" gives <FEFF0041>. Adding 0x10000 makes every code unit five hex digits, and
    // dropping the first leaves exactly four with their leading zeros. Characters beyond the basic
    // plane come as two surrogates, which is what UTF-16 wants.
    QByteArray out = "<FEFF";
    for (QChar c : s)
        out += QByteArray::number(c.unicode() + 0x10000, 16).mid(1).toUpper();
    out += '>';
    return out;
}

QByteArray PdfDate(const QDateTime &dt)
{
    // Converted to UTC first because the text ends in Z: 10:00 at three hours behind UTC is
    // written as 130000Z.
    const QDateTime u = dt.toUTC();
    return "(D:" + u.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

// Replaces the document information dictionary with an incremental update (ISO 32000-1, 7.5.6): a new
// Info object, a one-entry cross-reference section and a trailer pointing back to the writer's own.
// QPdfWriter sets only title and creator; author, subject, keywords and producer come from here.
bool WriteInfo(const QString &path, const TReportPdfInfo &info, const QDateTime &created)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // The offsets computed below are byte positions in this buffer, so it has to stay identical to
    // the file on disk.
    QByteArray pdf = f.readAll();
    // The writer's own dictionary carries the clock's date: overwrite it in place (same length), so a fixed
    // creation date gives the same bytes at every run.
    const QByteArray ownDate = "/CreationDate (D:";
    const int own = pdf.indexOf(ownDate);
    if (own >= 0)
    {
        const QByteArray stamp = created.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
        const int at = own + ownDate.size();
        if (at + stamp.size() < pdf.size() && pdf.at(at + stamp.size()) == 'Z')
        {
            // Buffer and file get the same change. The length must not differ, because the
            // cross-reference table holds byte offsets that a shift would make wrong.
            pdf.replace(at, stamp.size(), stamp);
            f.seek(at);
            f.write(stamp);
        }
    }
    // The last occurrences are the ones in force, as a PDF is read from its end. A file without a
    // plain trailer before startxref is refused.
    const int sx = pdf.lastIndexOf("startxref");
    const int tr = pdf.lastIndexOf("trailer");
    if (sx < 0 || tr < 0 || tr > sx)
        return false;
    const QByteArray trailer = pdf.mid(tr, sx - tr);
    // 9 is the length of "startxref"; the first line after it is the offset of the writer's
    // cross-reference table.
    const QByteArray tail = pdf.mid(sx + 9).trimmed();
    const qlonglong prevXref =
        tail.left(tail.indexOf('\n') < 0 ? tail.size() : tail.indexOf('\n')).trimmed().toLongLong();
    const QRegularExpression sizeRe(QStringLiteral("/Size\\s+(\\d+)"));
    const QRegularExpression rootRe(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    const QRegularExpression idRe(QStringLiteral("/ID\\s*(\\[[^\\]]*\\])"));
    const auto sizeM = sizeRe.match(QString::fromLatin1(trailer));
    const auto rootM = rootRe.match(QString::fromLatin1(trailer));
    // A text that is no number converts to 0, so this check also catches an unreadable offset.
    if (!sizeM.hasMatch() || !rootM.hasMatch() || prevXref <= 0)
        return false;
    // /Size is one above the highest object number, so it is itself the first free one: with /Size
    // 12 the new object is 12 and the new trailer says 13.
    const int obj = sizeM.captured(1).toInt();
    QByteArray add = "\n";
    // Taken while add holds only the line break, so it points at the object's number: a file of
    // 5000 bytes puts the object at 5001.
    const qlonglong objOffset = pdf.size() + add.size();
    add += QByteArray::number(obj) + " 0 obj\n<<";
    // Empty values are left out instead of being written as empty strings.
    auto entry = [&](const char *key, const QString &value) {
        if (!value.isEmpty())
            add += QByteArray(" /") + key + ' ' + PdfString(value);
    };
    entry("Title", info.title);
    entry("Subject", info.subject);
    entry("Keywords", info.keywords);
    entry("Author", info.author);
    entry("Creator", info.creator);
    entry("Producer", info.producer);
    add += " /CreationDate " + PdfDate(created) + " /ModDate " + PdfDate(created) + " >>\nendobj\n";
    // Must be computed right before the "xref" keyword is appended, because startxref has to point
    // exactly at it.
    const qlonglong xrefOffset = pdf.size() + add.size();
    add += "xref\n" + QByteArray::number(obj) + " 1\n";
    // An entry is exactly 20 bytes, with the offset padded to ten digits and a space before the
    // line break; readers find entries by that fixed length.
    add += QByteArray::number(objOffset).rightJustified(10, '0') + " 00000 n \n";
    add += "trailer\n<< /Size " + QByteArray::number(obj + 1) + " /Root " + rootM.captured(1).toLatin1() + " /Info " +
           QByteArray::number(obj) + " 0 R";
    // The file identifier is carried over when the writer gave one, as the new trailer is the one
    // readers start from.
    const auto idM = idRe.match(QString::fromLatin1(trailer));
    if (idM.hasMatch())
        add += " /ID " + idM.captured(1).toLatin1();
    // /Prev leads to the writer's table, where all the other objects are still found.
    add += " /Prev " + QByteArray::number(prevXref) + " >>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    // Appended at the end, wherever the earlier write left the file position. A short write counts
    // as failure.
    f.seek(pdf.size());
    return f.write(add) == add.size();
}
} // namespace

void RenderPreparedPage(const TPreparedPage &page, QPainter &painter, double dpi)
{
    // Default options: everything is drawn, with text as text and pictures at full resolution.
    TPagePainter(page, painter, dpi).paint();
}

namespace
{
// Every page on a paged device (PDF writer or printer), each with its own paper size.
// The pages `copies` times over, each copy whole before the next.
// `layouts` off: the device is already active (the preview's printer) and keeps the layout it has.
bool PaintPages(const TPreparedReport &report, QPagedPaintDevice &device, double dpi, int copies = 1,
                TPaintOptions options = {}, const TReportSheet &sheet = {}, bool layouts = true)
{
    // The report must have at least one page, since the first sheet is taken without a check; the
    // callers see to that.
    const QVector<TPrintSheet> sheets = LayoutSheets(report, sheet);
    // Set before begin(), which opens the first page with the layout valid at that moment.
    if (layouts)
        device.setPageLayout(LayoutFor(sheets.first().size));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double perMm = dpi / 25.4;
    for (int c = 0; c < copies; ++c)
        for (int i = 0; i < sheets.size(); ++i)
        {
            // begin() has already opened the first page, so two copies of three sheets call
            // newPage five times. The layout goes before newPage because it applies to the page
            // being opened.
            if (c > 0 || i > 0)
            {
                if (layouts)
                    device.setPageLayout(LayoutFor(sheets.at(i).size));
                device.newPage();
            }
            for (const TSheetPart &part : sheets.at(i).parts)
            {
                painter.save();
                // Moved before scaling, so the offset counts in millimetres of the sheet and is
                // not shrunk with the page.
                painter.translate(part.offset * perMm);
                painter.scale(part.scale, part.scale);
                TPagePainter(report.pages.at(part.page), painter, dpi, options).paint();
                painter.restore();
            }
        }
    return painter.end();
}
} // namespace

QVector<TPrintSheet> LayoutSheets(const TPreparedReport &report, const TReportSheet &sheet)
{
    QVector<TPrintSheet> sheets;
    // A positive number is looked up as a Windows paper number, 9 being A4. Zero or an unknown
    // number leaves the paper empty, and each page then keeps its own size, whatever the mode.
    const QPageSize::PageSizeId id = sheet.paper > 0 ? QPageSize::id(sheet.paper) : QPageSize::Custom;
    const QSizeF paper = id == QPageSize::Custom ? QSizeF() : QPageSize(id).size(QPageSize::Millimeter);
    for (int i = 0; i < report.pages.size(); ++i)
    {
        const TPreparedPage &page = report.pages.at(i);
        const QSizeF own(page.width, page.height);
        if (sheet.mode == TReportPrintMode::pmDefault || paper.isEmpty())
        {
            sheets.push_back({own, {{i, {}, 1}}});
            continue;
        }
        // The sheet turned like the page.
        const QSizeF s = (own.width() > own.height()) == (paper.width() > paper.height()) ? paper : paper.transposed();
        switch (sheet.mode)
        {
        case TReportPrintMode::pmScale:
            // The smaller ratio makes both sides fit: a 297 x 420 page on 210 x 297 gets 210/297,
            // about 0.707. A page smaller than the paper is enlarged the same way.
            sheets.push_back({s, {{i, {}, qMin(s.width() / own.width(), s.height() / own.height())}}});
            break;
        case TReportPrintMode::pmSplit:
        {
            // The page is cut into tiles at full size, row by row. A 420 x 297 page on 297 x 210
            // needs 2 columns and 2 rows, so four sheets; negative offsets bring each tile to the
            // sheet's corner. The small tolerance keeps a page that fits exactly from gaining an
            // empty sheet through rounding.
            const int cols = qMax(1, int(std::ceil(own.width() / s.width() - 1e-9)));
            const int rows = qMax(1, int(std::ceil(own.height() / s.height() - 1e-9)));
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    sheets.push_back({s, {{i, QPointF(-c * s.width(), -r * s.height()), 1}}});
            break;
        }
        case TReportPrintMode::pmJoin:
        {
            // Below the pages already on the last sheet when it still has room, else on a new sheet.
            double used = 0;
            // The lowest edge reached on the last sheet. On paper 297 high, pages of 100 and 150
            // share a sheet, the second at offset 100; the next one of 80 would end at 330 and
            // starts a new sheet.
            if (!sheets.isEmpty())
                for (const TSheetPart &part : sheets.last().parts)
                    used = qMax(used, part.offset.y() + report.pages.at(part.page).height);
            if (used > 0 && used + own.height() <= paper.height() + 1e-9)
                sheets.last().parts.push_back({i, QPointF(0, used), 1});
            else
                sheets.push_back({paper, {{i, {}, 1}}});
            break;
        }
        // Handled before the switch; the case is here only so that every mode is named.
        case TReportPrintMode::pmDefault: break;
        }
    }
    return sheets;
}

QImage RenderPageImage(const TPreparedPage &page, double dpi)
{
    // Rounded up so that no part of a pixel is cut off: 210 mm at 96 dpi is 793.7 and gives 794.
    const QSize size(int(std::ceil(page.width / 25.4 * dpi)), int(std::ceil(page.height / 25.4 * dpi)));
    QImage img(size, QImage::Format_RGB32);
    // Records the resolution in the image, so a saved file keeps its size on paper: 96 dpi is
    // stored as 3780 dots per metre.
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    RenderPreparedPage(page, p, dpi);
    return img;
}

namespace
{

// The written file encrypted in place: the user password opens it, and only printing is permitted. The owner
// password is random, so nobody who opens the file can lift the restriction.
bool EncryptPdf(const QString &path, const QString &userPassword)
{
    // qpdf reads the source while it writes, so the result goes to a second file beside it that
    // replaces the first at the end.
    const QString temp = path + QStringLiteral(".senha");
    std::random_device aleatorio;
    std::string owner;
    for (int i = 0; i < 32; ++i)
        owner += "0123456789abcdef"[aleatorio() % 16];
    const QByteArray user = userPassword.toUtf8();
    qpdf_data pdf = qpdf_init();
    qpdf_set_suppress_warnings(pdf, QPDF_TRUE);
    // The output is opened only when the input could be read. Only the error bit is tested, so a
    // mere warning does not stop the export.
    bool ok = (qpdf_read(pdf, QFile::encodeName(path).constData(), nullptr) & QPDF_ERRORS) == 0 &&
              (qpdf_init_write(pdf, QFile::encodeName(temp).constData()) & QPDF_ERRORS) == 0;
    if (ok)
    {
        // The encryption has to be set after the output is initialised and before it is written.
        qpdf_set_r6_encryption_parameters2(pdf, user.constData(), owner.c_str(), QPDF_FALSE, QPDF_FALSE, QPDF_FALSE,
                                           QPDF_FALSE, QPDF_FALSE, QPDF_FALSE, qpdf_r3p_full, QPDF_TRUE);
        ok = (qpdf_write(pdf) & QPDF_ERRORS) == 0;
    }
    // Closes both files; on Windows an open file could not be removed or renamed below.
    qpdf_cleanup(&pdf);
    if (ok)
    {
        // QFile::rename does not overwrite, so the plain file must go first.
        QFile::remove(path);
        ok = QFile::rename(temp, path);
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}

} // namespace

void ExportPdf(const TPreparedReport &report, const QString &path, const TReportPdfInfo &info)
{
    const QString failure = QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(path);
    if (report.pages.isEmpty())
        throw EReportError(failure + QStringLiteral(" O relatório não tem páginas."));
    const QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath()))
        throw EReportError(failure);
    // Fixed once, so that the stamp in the writer's dictionary and the dates in the new one agree.
    const QDateTime created = info.creationDate.isValid() ? info.creationDate : QDateTime::currentDateTime();
    {
        // The inner block ends the writer's life, and with it the open file, before WriteInfo
        // reads the path again.
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        TPaintOptions options;
        options.fills = info.background;
        options.textAsOutlines = !info.embedFonts;
        // 0 keeps the pictures as they are for printing; otherwise they are reduced to 96 dpi at
        // their drawn size.
        options.imageDpi = info.printOptimized ? 0 : 96;
        if (!PaintPages(report, writer, writer.resolution(), 1, options))
            throw EReportError(failure);
    }
    // A file that failed on its way is not left at the path: above all one asked with a password and left open.
    if (!WriteInfo(path, info, created))
    {
        QFile::remove(path);
        throw EReportError(failure);
    }
    if (!info.userPassword.isEmpty() && !EncryptPdf(path, info.userPassword))
    {
        QFile::remove(path);
        throw EReportError(failure + QStringLiteral(" A senha do PDF não pôde ser aplicada."));
    }
}

void PrintPrepared(const TPreparedReport &report, QPrinter &printer, const TReportSheet &sheet)
{
    if (report.pages.isEmpty())
        throw EReportError(QStringLiteral("O relatório não tem páginas para imprimir."));
    // Puts the origin at the paper's edge. The page margins are added by TPagePainter, and the
    // printer's own would shift everything a second time.
    printer.setFullPage(true);
    // A printer that makes no copies of a job itself (a file) gets every copy asked for painted.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    if (!PaintPages(report, printer, printer.resolution(), copies, {}, sheet))
        throw EReportError(
            QStringLiteral("Não foi possível iniciar a impressão em \"%1\".").arg(printer.printerName()));
}

// Returns false only when the user cancels the dialog; a missing printer, a report without pages
// or a failed start throws EReportError.
bool PrintPrepared(const TPreparedReport &report, const QString &printerName, int copies, const QString &documentName,
                   bool showDialog, QWidget *parent, const TReportSheet &sheet)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
    {
        if (QPrinterInfo::printerInfo(printerName).isNull())
            throw EReportError(QStringLiteral("Impressora \"%1\" não encontrada.").arg(printerName));
        printer.setPrinterName(printerName);
    }
    else if (QPrinterInfo::defaultPrinter().isNull())
        throw EReportError(QStringLiteral("Nenhuma impressora padrão configurada."));
    // Set before the dialog, which shows these values and may change them; the overload called
    // below reads the copies back from the printer.
    printer.setCopyCount(qMax(1, copies));
    printer.setDocName(documentName);
    if (showDialog)
    {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    PrintPrepared(report, printer, sheet);
    return true;
}

QStringList ExportPageImages(const TPreparedReport &report, const QString &path, const char *format, double dpi,
                             bool grayscale)
{
    const QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath()))
        throw EReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    QStringList files;
    for (int i = 0; i < report.pages.size(); ++i)
    {
        // The first page takes the path as given and the others a number before the extension:
        // out.png, out_2.png, out_3.png. The returned names are in page order, and a report
        // without pages gives an empty list.
        const QString file = i == 0 ? path
                                    : fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() +
                                          QStringLiteral("_%1.").arg(i + 1) + fi.suffix();
        QImage img = RenderPageImage(report.pages.at(i), dpi);
        if (grayscale)
            img = img.convertToFormat(QImage::Format_Grayscale8);
        if (!img.save(file, format))
            throw EReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(file));
        files << file;
    }
    return files;
}

void ExportHtml(const TPreparedReport &report, const QString &path, const QString &title, double dpi)
{
    const QString failure = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw EReportError(failure);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EReportError(failure);
    // The title is escaped because it may hold characters such as < or &, which would otherwise be
    // read as markup.
    QByteArray html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title.toHtmlEscaped().toUtf8() +
                      "</title></head><body>\n";
    for (const TPreparedPage &page : report.pages)
    {
        // Each page becomes a PNG inside the document itself, so the HTML file needs no others
        // beside it.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        RenderPageImage(page, dpi).save(&buffer, "PNG");
        html += "<div><img alt=\"\" src=\"data:image/png;base64," + png.toBase64() + "\"></div>\n";
    }
    html += "</body></html>\n";
    if (f.write(html) != html.size())
        throw EReportError(failure);
}

TReportPreview::TReportPreview(const TPreparedReport &report, TReportPdfInfo info, QWidget *parent)
    : QPrintPreviewDialog(parent), fReport(report), fInfo(std::move(info))
{
    setWindowTitle(fInfo.title.isEmpty() ? QStringLiteral("Visualização de impressão") : fInfo.title);
    if (!fReport.pages.isEmpty())
    {
        // The layout is fixed here because painting starts on a printer already in use, where
        // paintPages leaves it alone.
        printer()->setFullPage(true);
        printer()->setPageLayout(LayoutFor(QSizeF(fReport.pages.first().width, fReport.pages.first().height)));
    }
    printer()->setDocName(fInfo.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TReportPreview::paintPages);
    // The pages are already laid out: page set-up and orientation would only distort them.
    for (QAction *a : findChildren<QAction *>())
    {
        // Menu texts may carry a & as shortcut mark, which would spoil the comparison.
        const QString t = a->text().remove(QLatin1Char('&'));
        if (t == QLatin1String("Page setup") || t == QLatin1String("Portrait") || t == QLatin1String("Landscape"))
            a->setVisible(false);
    }
    fExport = new QAction(QStringLiteral("Exportar PDF"), this);
    connect(fExport, &QAction::triggered, this, &TReportPreview::exportPdf);
    fFind = new QAction(QStringLiteral("Localizar"), this);
    fFind->setShortcut(QKeySequence::Find);
    connect(fFind, &QAction::triggered, this, &TReportPreview::askFind);
    // Added to the dialog as well, so the shortcut works even when no toolbar is found.
    addAction(fFind);
    if (QToolBar *bar = findChild<QToolBar *>())
    {
        bar->addAction(fFind);
        bar->addAction(fExport);
    }
}

int TReportPreview::currentSheet() const
{
    // Sheets count from 1 here, as in Qt's preview widget; 0 means that the widget was not found.
    const QPrintPreviewWidget *w = findChild<QPrintPreviewWidget *>();
    return w ? w->currentPage() : 0;
}

bool TReportPreview::findText(const QString &text)
{
    QPrintPreviewWidget *w = findChild<QPrintPreviewWidget *>();
    const QString procurado = text.trimmed();
    if (!w || procurado.isEmpty() || fReport.pages.isEmpty())
        return false;
    // The same text again, ignoring case, goes on after the current sheet. currentPage counts from
    // 1 and the list from 0, so on sheet 3 the search starts at index 3, the fourth. A new text
    // starts at the first sheet, and the search does not wrap round.
    const int inicio = procurado.compare(fLastFind, Qt::CaseInsensitive) == 0 ? w->currentPage() : 0;
    fLastFind = procurado;
    // Searched by sheets, laid out as in the preview, since joined or split pages make sheet and
    // page numbers differ.
    const QVector<TPrintSheet> folhas = LayoutSheets(fReport, fSheet);
    for (int f = inicio; f < folhas.size(); ++f)
        for (const TSheetPart &parte : folhas.at(f).parts)
            if (fReport.pageText(parte.page).join(QLatin1Char('\n')).contains(procurado, Qt::CaseInsensitive))
            {
                w->setCurrentPage(f + 1);
                return true;
            }
    return false;
}

void TReportPreview::askFind()
{
    bool ok = false;
    // Offers the last text again, so simply confirming it moves to the next match.
    const QString texto = QInputDialog::getText(this, QStringLiteral("Localizar"), QStringLiteral("Texto:"),
                                                QLineEdit::Normal, fLastFind, &ok);
    if (ok && !texto.trimmed().isEmpty() && !findText(texto))
        QMessageBox::information(this, QStringLiteral("Localizar"), QStringLiteral("Texto não encontrado."));
}

TReportPreview::~TReportPreview() = default;

int TReportPreview::pageCount() const
{
    const QPrintPreviewWidget *w = findChild<QPrintPreviewWidget *>();
    return w ? w->pageCount() : 0;
}

void TReportPreview::paintPages(QPrinter *printer)
{
    // An empty report must not reach PaintPages, which needs a first sheet. One copy is painted,
    // whatever number the printer is set to.
    if (!fReport.pages.isEmpty())
        PaintPages(fReport, *printer, printer->resolution(), 1, {}, fSheet, false);
}

void TReportPreview::setSheet(const TReportSheet &sheet)
{
    fSheet = sheet;
    // The printer has to match the first sheet beforehand, since paintPages does not change the
    // layout; it reads fSheet at the next paint request.
    if (!fReport.pages.isEmpty())
        printer()->setPageLayout(LayoutFor(LayoutSheets(fReport, fSheet).first().size));
}

void TReportPreview::setZoomMode(TReportZoomMode mode)
{
    QPrintPreviewWidget *w = findChild<QPrintPreviewWidget *>();
    if (!w)
        return;
    switch (mode)
    {
    // Leaves the view as it is.
    case TReportZoomMode::zmDefault: break;
    case TReportZoomMode::zmWholePage:
        w->setViewMode(QPrintPreviewWidget::SinglePageView);
        w->fitInView();
        break;
    case TReportZoomMode::zmPageWidth:
        w->setViewMode(QPrintPreviewWidget::SinglePageView);
        w->fitToWidth();
        break;
    case TReportZoomMode::zmManyPages: w->setViewMode(QPrintPreviewWidget::AllPagesView); break;
    }
}

void TReportPreview::setButtonCaptions(bool on)
{
    for (QToolBar *bar : findChildren<QToolBar *>())
        bar->setToolButtonStyle(on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void TReportPreview::setBorderIcons(bool systemMenu, bool minimize, bool maximize, bool help)
{
    // The old buttons are cleared first, so that a second call can also take one away.
    Qt::WindowFlags f =
        windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    // Without CustomizeWindowHint Qt would add its default buttons and the choices below would not
    // hold.
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (systemMenu)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimize)
        f |= Qt::WindowMinimizeButtonHint;
    if (maximize)
        f |= Qt::WindowMaximizeButtonHint;
    if (help)
        f |= Qt::WindowContextHelpButtonHint;
    // Qt hides a visible window when its flags change, so it has to be shown again after this
    // call.
    setWindowFlags(f);
}

void TReportPreview::exportPdf()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Exportar PDF"), fPdfFileName, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    try
    {
        // Exports from the prepared pages, not from the preview: fSheet is not passed, so scaling,
        // splitting or joining chosen there does not reach the file.
        ExportPdf(fReport, path, fInfo);
    }
    catch (const EReportError &e)
    {
        // Caught here because this runs as a slot, and an exception must not travel through Qt's
        // event handling.
        QMessageBox::critical(this, windowTitle(), e.message());
    }
}
