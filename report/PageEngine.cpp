/*
 * Composes report pages on one of two kinds of surface: white page images sized from the screen's
 * resolution and the printer's printable area, or a paged print device. The device is the printer,
 * the writer given to PrintJobOn, or a counting PDF. DoReport drives each composition: an optional
 * counting pass for "Page n of N", then SetupSurface, then ComposePages, which turns the
 * centimetre margins into pixels and calls the header and content callbacks. The content moves the
 * pen with NewLine and CheckSpace, and NewPage emits footer, number, a new page and header.
 * painter_, ReportCanvas, Printing and PrinterPageNumber are shared by all of these; on the
 * printer, BeginPrintJob must run before DoReport and EndPrintJob after it, which PrintJob does.
 */
#include "report/PageEngine.h"

#include "report/ReportMessages.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>

#include <cmath>
#include <stdexcept>

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v) {
    return int(std::lround(v));
}

// The resolution a paged device lays its pages out at [dots per inch].
int Resolution(const QPagedPaintDevice* device) {
    // A QPrinter or QPdfWriter reports the resolution set on it; any other paged device falls back
    // to its logical vertical DPI.
    if (const auto* printer = dynamic_cast<const QPrinter*>(device)) return printer->resolution();
    if (const auto* pdf = dynamic_cast<const QPdfWriter*>(device)) return pdf->resolution();
    return device->logicalDpiY();
}

QString ErrorText(const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
}

// Holds the hourglass cursor for the lifetime of a composition.
class TBusyCursor {
public:
    // Only a widget application has a cursor to override; active_ records whether one was set, so
    // the destructor never restores a cursor it did not push.
    TBusyCursor() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor), active_ = true;
    }
    ~TBusyCursor() {
        if (active_) QApplication::restoreOverrideCursor();
    }

private:
    bool active_ = false;
};

} // namespace

// All guides start disabled until the composer enables the ones the report uses.
TPageEngine::TPageEngine() : ReportFont(QGuiApplication::font()) {
    GuideEnabled.fill(false);
}

// Ends a page image painter still active; a print job's painter is left to EndPrintJob.
TPageEngine::~TPageEngine() {
    EndScreenPainter();
}

TScreenMetrics TPageEngine::QueryScreen() const {
    // A replaced query (tests) bypasses the screen entirely.
    if (ScreenMetrics) return ScreenMetrics();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) throw std::runtime_error("no screen");
    const QSizeF mm = screen->physicalSize();
    const QSize px = screen->geometry().size();
    // A zero physical size would make the pixels per centimetre infinite; SetupScreenPage catches
    // this and falls back to 32 px/cm.
    if (mm.width() <= 0 || mm.height() <= 0 || px.isEmpty()) throw std::runtime_error("screen has no size");
    return {px.width(), mm.width(), px.height(), mm.height()};
}

QFont TPageEngine::CanvasFont() const {
    QFont font = ReportFont;
    // Latin text set glyph by glyph: shaped text stores "ffu" of "Diffuse" and "fl" of "Reflect" as
    // ligature glyphs, and a search of the PDF for those words then finds nothing.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

int TPageEngine::TextHeight() const {
    return ReportCanvas ? ReportCanvas->fontMetrics().height() : 0;
}

int TPageEngine::TextWidth(const QString& text) const {
    return ReportCanvas ? ReportCanvas->fontMetrics().horizontalAdvance(text) : 0;
}

void TPageEngine::TextOut(int x, int y, const QString& text) {
    // The ascent is added so y is the top of the text, not its baseline: with ascent 12, TextOut
    // at y = 100 draws on baseline 112.
    if (ReportCanvas) ReportCanvas->drawText(QPoint(x, y + ReportCanvas->fontMetrics().ascent()), text);
}

void TPageEngine::EndScreenPainter() {
    // While Printing, the painter belongs to the print job, so neither it nor ReportCanvas is
    // touched.
    if (painter_ && !Printing && painter_->isActive()) painter_->end();
    if (!Printing) {
        painter_.reset();
        ReportCanvas = nullptr;
    }
}

// A page image of the first page's size at the screen resolution, white, its painter the canvas.
void TPageEngine::StartPageImage() {
    // The previous page's painter must end before push_back, which may move the stored images to
    // new addresses.
    if (painter_) painter_->end();
    QImage page(PageWidth, PageHeight, QImage::Format_RGB32);
    if (page.isNull()) throw std::runtime_error("page image could not be created");
    // Dots per metre are pixels per centimetre times 100: 37.8 px/cm gives 3780.
    page.setDotsPerMeterX(Round(PixelsPerCmXExact * 100));
    page.setDotsPerMeterY(Round(PixelsPerCmYExact * 100));
    page.fill(Qt::white);
    Pages.push_back(page);
    if (!painter_) painter_ = std::make_unique<QPainter>();
    // The painter draws into the stored element, not the local copy, which stays a blank image.
    painter_->begin(&Pages.back());
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setFont(CanvasFont());
    ReportCanvas = painter_.get();
}

void TPageEngine::SetupScreenPage() {
    EndScreenPainter();
    // Each screen composition starts from no pages.
    Pages.clear();
    try {
        const TScreenMetrics s = QueryScreen();
        // For example, 1920 px over 527 mm gives 1920 / 52.7 = 36.43 px/cm.
        PixelsPerCmXExact = s.WidthPixels / (s.WidthMM / 10);
        PixelsPerCmYExact = s.HeightPixels / (s.HeightMM / 10);
    } catch (const std::exception& e) {
        ReportMessage(QStringLiteral("Bitmap Device Error... \r\n") + ErrorText(e));
        // The fallback is 1024 px over 32 cm, 32 px/cm in both directions.
        PixelsPerCmXExact = PixelsPerCmYExact = 1024 / 32.0;
    }
    PixelsPerCmX = Round(PixelsPerCmXExact);
    PixelsPerCmY = Round(PixelsPerCmYExact);
    // A4 is 21 x 29.7 cm: at 32 px/cm, 672 x 950 px.
    const int a4Width = Round(PixelsPerCmX * 21.0);
    const int a4Height = Round(PixelsPerCmY * 29.7);

    // The printable area in whole centimetres at the screen's resolution.
    QPrinter* printer = printer_;
    if (printer) {
        const QRect printable = printer->pageLayout().paintRectPixels(printer->resolution());
        if (printable.isEmpty()) {
            ReportMessage(QStringLiteral("Printer Device Error..."));
            printer = nullptr;
        } else {
            // Printer pixels go to inches, then centimetres, rounded to whole centimetres and
            // scaled by the rounded screen px/cm: 4677 px at 600 dpi is 19.80 cm, so 20 cm x 32 =
            // 640 px.
            PageWidth = Round(printable.width() / double(printer->resolution()) * 2.54) * PixelsPerCmX;
            PageHeight = Round(printable.height() / double(printer->resolution()) * 2.54) * PixelsPerCmY;
        }
    }
    // Without a printer, or with a printable area under a fifth of A4 either way, the page is A4
    // and the printer counts as none for the line height and PrinterText.
    if (!printer || PageWidth < 0.2 * a4Width || PageHeight < 0.2 * a4Height) {
        PageWidth = a4Width;
        PageHeight = a4Height;
        printer = nullptr;
    }

    try {
        // On failure Pages stays empty and ReportCanvas null, because EndScreenPainter dropped the
        // painter; DoReport then draws nothing.
        StartPageImage();
    } catch (const std::exception&) {
        ReportMessage(QStringLiteral("Failed to create Bitmap...\r\n Pages = %1").arg(PageCount()));
        return;
    }
    LineHeight = ReportCanvas->fontMetrics().height();
    if (printer) {
        // The printer's line height, scaled to the preview page, so lines break where they will on paper.
        const QRect printable = printer->pageLayout().paintRectPixels(printer->resolution());
        QFont font = CanvasFont();
        const QFontMetricsF metrics(font, printer);
        // The printer's line height is scaled by the page-image height over the printable height:
        // 100 px on a 6700 px printable height with PageHeight 896 gives 13.37 px, kept
        // fractional.
        if (metrics.height() > 0 && printable.height() > 0)
            LineHeight = metrics.height() * PageHeight / printable.height();
        else
            ReportMessage(QStringLiteral("Failure reading printer font..."));
    }
    PrinterText = printer ? printer->printerName() : QStringLiteral("Printer not found");
    // A printer that reports no name is labelled "PDF".
    if (printer && PrinterText.isEmpty()) PrinterText = QStringLiteral("PDF");
}

QPagedPaintDevice* TPageEngine::PrintSurface() const {
    // A counting PDF takes precedence over the export surface, and both take precedence over the
    // printer.
    if (countSurface_) return countSurface_;
    if (jobSurface_) return jobSurface_;
    return printer_;
}

void TPageEngine::SetupPrinterPage() {
    QPagedPaintDevice* device = PrintSurface();
    // Needs an active painter on the device, started by BeginPrintJob or CountPrintedPages.
    if (!device || !painter_ || !painter_->isActive()) throw std::runtime_error("no print job");
    const QRect printable = device->pageLayout().paintRectPixels(Resolution(device));
    // Pixels per centimetre are the device's pixel size over its size in millimetres; the page is
    // the printable rectangle in device pixels.
    PixelsPerCmXExact = device->width() / (device->widthMM() / 10.0);
    PixelsPerCmYExact = device->height() / (device->heightMM() / 10.0);
    PixelsPerCmX = Round(PixelsPerCmXExact);
    PixelsPerCmY = Round(PixelsPerCmYExact);
    PageWidth = printable.width();
    PageHeight = printable.height();
    painter_->setFont(CanvasFont());
    ReportCanvas = painter_.get();
    LineHeight = ReportCanvas->fontMetrics().height();
    // The label changes only when drawing on the printer itself, not on an export surface.
    if (printer_ && !jobSurface_) PrinterText = QStringLiteral("Print to ") + printer_->printerName();
}

void TPageEngine::SetupSurface() {
    try {
        if (Printing)
            SetupPrinterPage();
        else
            SetupScreenPage();
    } catch (const std::exception&) {
        // After a failed setup ReportCanvas may be null, and DoReport stops there.
        ReportMessage(QStringLiteral("Setup error..."));
    }
}

void TPageEngine::ComputeLayout() {
    // Right and bottom margins are measured in from the page edge: a 1.5 cm right margin on a 794
    // px page at 37.8 px/cm gives 794 - 56.7 = 737.
    Layout[mLeft] = Round(Margins[mLeft] * PixelsPerCmXExact);
    Layout[mRight] = Round(PageWidth - Margins[mRight] * PixelsPerCmXExact);
    Layout[mTop] = Round(Margins[mTop] * PixelsPerCmYExact);
    bottomExact_ = PageHeight - Margins[mBottom] * PixelsPerCmYExact;
    Layout[mBottom] = Round(bottomExact_);
    // Tab stops use the rounded px/cm, as ImageMouseUp does when it turns a dragged stop back into
    // centimetres.
    for (int i = mStop1; i < MarginCount; ++i)
        Layout[i] = Round(PixelsPerCmX * Margins[i]);
    // Two lines are kept clear above the bottom margin: a bottom of 1000.4 with 16 px lines gives
    // 968.
    TextBottom = Round(bottomExact_ - 2 * LineHeight);
}

void TPageEngine::ComposePages() {
    ComputeLayout();
    // Copies: the content may swap the slots while it runs (the entry-grid table does).
    if (auto header = OnPageHeader) header(true);
    if (auto content = OnReportContent) content();
}

// The pages of one composition that draws nothing anyone sees.
int TPageEngine::CountPages() {
    // A table's message about a font too large for it belongs to the composition that follows.
    const bool fontChanged = std::exchange(FontChanged, false);
    int pages = 0;
    if (Printing) {
        pages = CountPrintedPages();
    } else {
        // A screen count composes real page images, which the following SetupSurface clears.
        SetupSurface();
        try {
            if (ReportCanvas) ComposePages();
        } catch (const std::exception&) {
        }
        pages = PageCount();
        EndScreenPainter();
    }
    // Restoring the flag lets the real composition still see the font change.
    FontChanged = fontChanged;
    return pages;
}

// Printed pages are counted on a PDF in memory with the printer's page layout and resolution: the
// same text metrics, so the same page breaks, and nothing reaches the printer.
int TPageEngine::CountPrintedPages() {
    QPagedPaintDevice* device = PrintSurface();
    if (!device) return 0;
    // The buffer's own byte array receives the PDF, which is discarded.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter counter(&sink);
    counter.setResolution(Resolution(device));
    counter.setPageLayout(device->pageLayout());
    // The job's painter is set aside, and it and the job's page number are restored after the
    // count.
    std::unique_ptr<QPainter> job = std::move(painter_);
    const int jobPage = PrinterPageNumber;
    countSurface_ = &counter;
    painter_ = std::make_unique<QPainter>();
    int pages = 0;
    if (painter_->begin(&counter)) {
        // A begun painter already has its first page, so counting starts at 1 and NewPage adds one
        // per break.
        PrinterPageNumber = 1;
        try {
            SetupPrinterPage();
            ComposePages();
        } catch (const std::exception&) {
        }
        pages = PrinterPageNumber;
        painter_->end();
    }
    countSurface_ = nullptr;
    painter_ = std::move(job);
    PrinterPageNumber = jobPage;
    return pages;
}

void TPageEngine::DoReport() {
    TBusyCursor busy;
    // The count runs first because its composition is thrown away: SetupSurface below rebuilds the
    // surface.
    if (NumberOfTotal) PageTotal = CountPages();
    SetupSurface();
    if (!ReportCanvas) return;
    try {
        ComposePages();
        // The last page gets its number here; earlier pages get theirs in NewPage. A one-page
        // report without a total has no number.
        if (NumberOfTotal || (Printing ? PrinterPageNumber > 1 : PageCount() > 1)) PrintPageNumber();
        // The tables have told of a font too large for them; the next composition is not a font change.
        FontChanged = false;
        if (!Printing) {
            // The painter ends before OnShowPage so the last image is complete when the preview
            // copies it.
            EndScreenPainter();
            if (OnShowPage) OnShowPage();
        }
    } catch (const std::exception&) {
        if (!Printing) EndScreenPainter();
        ReportMessage(QStringLiteral("Report write error..."));
    }
}

void TPageEngine::NewLine(int n) {
    LineCount += n;
    // Rounding the whole line count, not each step, prevents drift: three lines of 13.37 px put
    // the pen 40 px down, not 39.
    Pen.setY(LineTop + Round(LineCount * LineHeight));
}

bool TPageEngine::CheckSpace(int n) {
    // With TextBottom 968, pen y 940 and 16 px lines, two lines need 972 > 968, so a new page
    // starts.
    if (TextBottom >= Pen.y() + n * LineHeight) return false;
    NewPage();
    return true;
}

int TPageEngine::PageNumberLeft(int textWidth) const {
    // Centred between the left and right margins, with integer division.
    return Layout[mLeft] + (Layout[mRight] - Layout[mLeft] - textWidth) / 2;
}

QString TPageEngine::PageNumberOf(int n) const {
    return NumberOfTotal ? QStringLiteral("Page %1 of %2").arg(n).arg(PageTotal) : PageNumberText(n);
}

void TPageEngine::PrintPageNumber() {
    // On screen the current page is the last image, so its number is PageCount.
    const QString text = PageNumberOf(Printing ? PrinterPageNumber : PageCount());
    // In the report font, whatever the text before it was set in.
    const QFont saved = ReportCanvas->font();
    ReportCanvas->setFont(CanvasFont());
    TextOut(PageNumberLeft(TextWidth(text)), Layout[mBottom], text);
    ReportCanvas->setFont(saved);
}

void TPageEngine::NewPage() {
    if (auto footer = OnPageFooter) footer();
    PrintPageNumber();
    if (Printing) {
        if (!PrintSurface()->newPage()) throw std::runtime_error("printer refused a new page");
        ++PrinterPageNumber;
        // The canvas font is set again so the new page starts in the report font, whatever the
        // last page ended in.
        painter_->setFont(CanvasFont());
    } else {
        StartPageImage();
    }
    if (auto header = OnPageHeader) header(false);
}

void TPageEngine::BeginPrintJob() {
    // The export surface takes precedence over the printer.
    QPagedPaintDevice* device = jobSurface_ ? jobSurface_ : printer_;
    if (!device) throw std::runtime_error("no printer");
    EndScreenPainter();
    painter_ = std::make_unique<QPainter>();
    // A job that cannot begin leaves no painter behind.
    if (!painter_->begin(device)) {
        painter_.reset();
        throw std::runtime_error("print job could not start");
    }
    PrinterPageNumber = 1;
}

void TPageEngine::EndPrintJob() {
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    ReportCanvas = nullptr;
    // Clearing Printing sends the next composition to the page images.
    Printing = false;
}

void TPageEngine::PrintJob() {
    // The document name is set only on the real printer; an export surface is named by its caller.
    if (printer_ && !jobSurface_ && !DocumentTitle.isEmpty()) printer_->setDocName(DocumentTitle);
    BeginPrintJob();
    try {
        if (OnLoadSettings) OnLoadSettings();
        // Printing is set after the settings are loaded, so any failure goes through EndPrintJob,
        // which clears it.
        Printing = true;
        DoReport();
    } catch (...) {
        EndPrintJob();
        throw;
    }
    EndPrintJob();
}

void TPageEngine::PrintJobOn(QPagedPaintDevice& surface) {
    // The previous surface comes back on both paths, so the printer stays the job's device for
    // later prints.
    QPagedPaintDevice* const saved = std::exchange(jobSurface_, &surface);
    try {
        PrintJob();
    } catch (...) {
        jobSurface_ = saved;
        throw;
    }
    jobSurface_ = saved;
}
