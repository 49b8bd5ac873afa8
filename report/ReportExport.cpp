#include "report/ReportExport.h"

#include "report/ImageFiles.h"
#include "report/PageEngine.h"
#include "storage/SafeFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>

bool ExportReportGif(const TPageEngine& engine, const QString& path, QString* error) {
    if (engine.PageCount() == 0) {
        if (error) *error = QStringLiteral("the report has no pages");
        return false;
    }
    if (!SafeWriteAllowed(path, error)) return false; // before the picture of every page is made
    const QSize page = engine.Pages.front().size();
    QImage all(page.width(), page.height() * engine.PageCount(), QImage::Format_RGB32);
    if (all.isNull()) {
        if (error) *error = QStringLiteral("not enough memory for %1 pages").arg(engine.PageCount());
        return false;
    }
    all.fill(Qt::white);
    {
        QPainter p(&all);
        for (int i = 0; i < engine.PageCount(); ++i)
            p.drawImage(0, i * page.height(), engine.Pages[size_t(i)]);
    }
    return WriteGifFile(all, path, error);
}

namespace {

// A PDF text string: UTF-16BE with its byte order mark, in hexadecimal, so no character needs escaping.
QByteArray PdfText(const QString& text) {
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return '<' + bytes.toHex().toUpper() + '>';
}

// Appends a new information dictionary to a finished PDF as an incremental update (a new object, a
// cross-reference section for it and a trailer pointing back to the previous one), the way PDF lets a
// file be amended without rewriting it.
bool AddPdfInfo(QByteArray& pdf, const TPdfInfo& info, QString* error) {
    const qint64 size = pdf.size();
    const QString tail = QString::fromLatin1(pdf.right(1024));
    const QRegularExpressionMatch objects = QRegularExpression(QStringLiteral("/Size (\\d+)")).match(tail);
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root (\\d+ \\d+ R)")).match(tail);
    const QRegularExpressionMatch xref =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$")).match(tail);
    if (!objects.hasMatch() || !root.hasMatch() || !xref.hasMatch()) {
        if (error) *error = QStringLiteral("the PDF's trailer was not understood");
        return false;
    }
    const int object = objects.captured(1).toInt();
    QByteArray update = "\n" + QByteArray::number(object) + " 0 obj\n<<\n";
    const std::pair<const char*, QString> entries[] = {
        {"/Title", info.Title},
        {"/Author", info.Author},
        {"/Subject", info.Subject},
        {"/Creator", info.Creator},
        {"/Producer", QStringLiteral("Qt ") + QString::fromLatin1(qVersion())}};
    for (const auto& [key, text] : entries)
        if (!text.isEmpty()) update += key + QByteArray(" ") + PdfText(text) + "\n";
    update += "/CreationDate (D:" +
              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
              "Z)\n>>\nendobj\n";
    const qint64 objectAt = size + 1;
    const qint64 xrefAt = size + update.size();
    update += "xref\n" + QByteArray::number(object) + " 1\n" +
              QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " +
              root.captured(1).toLatin1() + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " +
              xref.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    pdf += update;
    return true;
}

// The report composed on a PDF writer in memory with the page layout and resolution of a PDF printer:
// the one given, or A4 with the printer's usual margins. False with the reason in *error.
bool ComposePdf(TPageEngine& engine, const QPageLayout* layout, const TPdfInfo& info, QByteArray& pdf,
                QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (layout)
        printer.setPageLayout(*layout);
    else
        printer.setPageSize(QPageSize(QPageSize::A4));
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setCreator(info.Creator);
        writer.setTitle(info.Title);
        try {
            engine.PrintJobOn(writer);
        } catch (const std::exception& e) {
            if (error) *error = QString::fromLocal8Bit(e.what());
            return false;
        }
    }
    if (pdf.isEmpty()) {
        if (error) *error = QStringLiteral("the PDF could not be made");
        return false;
    }
    return true;
}

} // namespace

bool ExportReportPdf(TPageEngine& engine, const QString& path, const QPageLayout* layout,
                     const TPdfInfo& info, QString* error) {
    // Refused before any work; WriteWholeFile looks again just before it writes.
    if (!SafeWriteAllowed(path, error)) return false;
    QByteArray pdf;
    if (!ComposePdf(engine, layout, info, pdf, error)) return false;
    if (!(info.Author.isEmpty() && info.Subject.isEmpty()) && !AddPdfInfo(pdf, info, error)) return false;
    return WriteWholeFile(path, pdf, error);
}

QStringList WriteReportPageFiles(const TPageEngine& engine, const QString& folder, QString* error) {
    QStringList paths;
    for (int i = 0; i < engine.PageCount(); ++i) {
        const QString path = folder + QStringLiteral("page%1.gif").arg(i);
        QString why;
        // New files only: nothing is written through a file or link that is already there.
        if (!WriteGifFile(engine.Pages[size_t(i)], path, &why, TGifCreate::NewFileOnly)) {
            if (error) *error = path + QStringLiteral(": ") + why;
            return {};
        }
        paths << path;
    }
    return paths;
}
