// ReportOutput: drawing prepared pages on a device, PDF files, printers and the preview window.
#pragma once

#include "reports/ReportEngine.h"

#include <QPrintPreviewDialog>

class QPainter;
class QPrinter;

// Document information written into a PDF. An invalid creationDate means now; a fixed one makes the same
// report give the same bytes at every run.
struct TReportPdfInfo
{
    QString title;
    QString subject;
    QString keywords;
    QString author;
    QString creator;
    QString producer;
    QDateTime creationDate;
    // Not empty: the file opens only with this password (standard security handler, AES-256) and permits
    // printing alone.
    QString userPassword;
    // Off: no font program goes into the file; the text is drawn as outlines (it looks the same, but cannot be
    // searched or copied).
    bool embedFonts = true;
    // Off: the objects' background fills are left out (frames, text and pictures stay).
    bool background = true;
    // Off: pictures go in at screen resolution (96 dpi at their printed size), for a smaller file.
    bool printOptimized = true;
};

// How the prepared pages go onto the printer's sheets.
enum class TReportPrintMode
{
    pmDefault, // each page on a sheet of its own size
    pmSplit,   // a page larger than the sheet is cut over as many sheets as it needs
    pmJoin,    // pages one below the other on a sheet while they fit
    pmScale,   // each page scaled to fit its sheet
};
struct TReportSheet
{
    TReportPrintMode mode = TReportPrintMode::pmDefault;
    // The sheet's paper by its Windows paper number (9 A4, 1 Letter, 8 A3, 11 A5...); 0 or unknown: the pages'
    // own size, so that no mode changes anything.
    int paper = 0;
};

// One page's place on a sheet: its top-left corner in mm from the sheet's, and its scale.
struct TSheetPart
{
    int page = 0;
    QPointF offset;
    double scale = 1;
};
struct TPrintSheet
{
    QSizeF size; // mm
    QVector<TSheetPart> parts;
};
// The sheets the pages print on.
QVector<TPrintSheet> LayoutSheets(const TPreparedReport &report, const TReportSheet &sheet);

// Draws one page with the painter's device origin at the paper's top-left corner, `dpi` device pixels
// per inch.
void RenderPreparedPage(const TPreparedPage &page, QPainter &painter, double dpi);

// One page as a white picture at `dpi`.
QImage RenderPageImage(const TPreparedPage &page, double dpi);

// Writes the pages to `path`, creating missing folders, encrypted when info.userPassword is set. Throws
// EReportError "Não foi possível gravar o arquivo PDF \"<path>\"." (also for a report without pages).
void ExportPdf(const TPreparedReport &report, const QString &path, const TReportPdfInfo &info);

// Sends the pages to a configured printer (name, copies, output file already set); a printer that makes no copies
// itself, such as a file, gets the pages once per copy.
// Throws EReportError when printing cannot start.
void PrintPrepared(const TPreparedReport &report, QPrinter &printer, const TReportSheet &sheet = {});

// Print to the printer of that name (empty: the default printer). With `showDialog` the print dialog
// opens first and a cancelled dialog prints nothing (returns false). Throws EReportError
// "Impressora \"<name>\" não encontrada." and kin.
bool PrintPrepared(const TPreparedReport &report, const QString &printerName, int copies, const QString &documentName,
                   bool showDialog = false, QWidget *parent = nullptr, const TReportSheet &sheet = {});

// One picture file per page: `path` for the first page, then "<name>_<n>.<suffix>" beside it; `format` as
// Qt names it ("JPEG", "PNG", "BMP"). Returns the files written; throws EReportError when one cannot be.
QStringList ExportPageImages(const TPreparedReport &report, const QString &path, const char *format, double dpi,
                             bool grayscale = false);

// One HTML file showing every page as an embedded PNG picture at `dpi`, in page order.
void ExportHtml(const TPreparedReport &report, const QString &path, const QString &title, double dpi = 96);

enum class TReportZoomMode
{
    zmDefault,   // the preview's own
    zmWholePage, // one whole page in view
    zmPageWidth, // the page's width fills the view
    zmManyPages, // every page side by side
};

// The preview window: zoom, page navigation, find, print and PDF export; no page set-up and no editing. It shows
// the sheets as they print.
class TReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    TReportPreview(const TPreparedReport &report, TReportPdfInfo info, QWidget *parent = nullptr);
    ~TReportPreview() override;

    int pageCount() const;
    void setSheet(const TReportSheet &sheet);
    void setZoomMode(TReportZoomMode mode);
    // On: the tool buttons show their captions beside the icons.
    void setButtonCaptions(bool on);
    // The title bar's buttons: system menu, minimise, maximise, help.
    void setBorderIcons(bool systemMenu, bool minimize, bool maximize, bool help);
    // Default file name offered by the export.
    void setPdfFileName(const QString &path) { fPdfFileName = path; }
    QAction *exportAction() const { return fExport; }
    QAction *findAction() const { return fFind; }
    // Goes to the next sheet (after the current one when the same text is asked again, else from the first)
    // whose pages hold the text, in any case; false when no further sheet holds it.
    bool findText(const QString &text);
    int currentSheet() const; // 1-based

private:
    void paintPages(QPrinter *printer);
    void exportPdf();
    void askFind();

    const TPreparedReport &fReport;
    TReportPdfInfo fInfo;
    TReportSheet fSheet;
    QString fPdfFileName;
    QAction *fExport = nullptr;
    QAction *fFind = nullptr;
    QString fLastFind;
};
