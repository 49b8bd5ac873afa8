// The export writers on real files: a PDF or GIF replaces its target only once it is written whole, so
// a full disk or the file-size limit leaves the old file as it was and is reported with the system's
// reason; only a regular file or a link to one is written, and a FIFO, a device or a folder is refused
// without being opened (a FIFO would block the writer, a device would get the report).
#include "ReportFixture.h"

#include "report/ImageFiles.h"
#include "report/ReportExport.h"
#include "storage/RegularFile.h"
#include "tests/common/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {


// A FIFO with a reader already open (without waiting), so a writer that wrongly opened it would not
// block the test but leave its bytes in the pipe.
class TFifo {
public:
    explicit TFifo(const QString& path) {
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) == 0)
            reader_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader_ >= 0) ::fcntl(reader_, F_SETPIPE_SZ, 1 << 20); // room for a whole report
    }
    ~TFifo() {
        if (reader_ >= 0) ::close(reader_);
    }
    bool Ok() const { return reader_ >= 0; }
    // The bytes a writer put into the pipe.
    qint64 Waiting() const {
        char buffer[4096];
        qint64 total = 0;
        for (ssize_t n; (n = ::read(reader_, buffer, sizeof buffer)) > 0;)
            total += n;
        return total;
    }

private:
    int reader_ = -1;
};


bool IsFifo(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT

    std::unique_ptr<TReportFixture> f;

    // A report of numbered rows, composed for the screen (which the GIF export takes).
    void Compose(int rows) {
        f->Compose(
            [this, rows] {
                f->Report.PrintHeading("Numbers", fsBold | fsUnderline, 0);
                for (int i = 0; i < rows; ++i)
                    f->Report.PrintRow({QString::number(i), QStringLiteral("value %1").arg(i)}, fsNone);
            },
            {"Test Report"});
    }
    bool Export(const QString& format, const QString& path, QString* error,
                const TPdfInfo& info = {"Test Report", "Quorvane", {}, {}}) {
        if (format == "pdf") return ExportReportPdf(f->Engine, path, nullptr, info, error);
        return ExportReportGif(f->Engine, path, error);
    }

private slots:
    void init() {
        f = std::make_unique<TReportFixture>();
        Compose(150);
    }
    void cleanup() { f.reset(); }

    void fileSizeLimitKeepsTheOldFile_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("PDF") << "pdf";
        QTest::newRow("GIF") << "gif";
    }
    // ulimit -f 8: the export fails with "File too large", the old file keeps its bytes, and the new file
    // begun beside it is gone.
    void fileSizeLimitKeepsTheOldFile() {
        QFETCH(QString, format);
        QTemporaryDir dir;
        QString error;
        const QString whole = dir.filePath("whole." + format);
        QVERIFY2(Export(format, whole, &error), qPrintable(error));
        QVERIFY2(QFileInfo(whole).size() > 8192, "the report must be larger than the limit");

        const QString old = dir.filePath("old." + format);
        const QByteArray before = "the old report, which must survive\n";
        QVERIFY(WriteAll(old, before));
        bool written = true;
        {
            const TFileSizeLimit limit(8192);
            QVERIFY(limit.Ok());
            written = Export(format, old, &error);
        }
        QVERIFY(!written);
        QCOMPARE(error, SystemReason(EFBIG));
        QCOMPARE(ReadAll(old), before);
        QCOMPARE(Names(dir.path()), (QStringList{"old." + format, "whole." + format}));
    }

    void targetThatIsNoRegularFile_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("kind");
        for (const char* format : {"pdf", "gif"})
            for (const char* kind : {"fifo", "device", "folder"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(format, kind))) << format << kind;
    }
    // Refused with "not a regular file", before anything is opened: the FIFO gets no bytes and stays a
    // FIFO (the GIF export used to rename a regular file over it), the device gets nothing.
    void targetThatIsNoRegularFile() {
        QFETCH(QString, format);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        std::unique_ptr<TFifo> fifo;
        QString path;
        if (kind == "fifo") {
            path = dir.filePath("report." + format);
            fifo = std::make_unique<TFifo>(path);
            QVERIFY(fifo->Ok());
        } else if (kind == "device") {
            // A null device made for the test (which needs root), never the system's: a writer that
            // renamed its file over the target would replace the device it was given.
            path = dir.filePath("null." + format);
            if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
                QSKIP("no device node can be made here (mknod needs root)");
        } else {
            path = dir.filePath("folder." + format);
            QVERIFY(QDir().mkdir(path));
        }
        QString error;
        QVERIFY(!Export(format, path, &error));
        QCOMPARE(error, NotRegularFileText());
        if (fifo) {
            QCOMPARE(fifo->Waiting(), qint64(0));
            QVERIFY(IsFifo(path));
        }
        QCOMPARE(Names(dir.path()), QStringList{QFileInfo(path).fileName()});
        if (kind == "device") {
            struct stat info {};
            QVERIFY(::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode));
        }
        // A link to a FIFO is refused as the FIFO is.
        if (fifo) {
            const QString link = dir.filePath("link." + format);
            QVERIFY(QFile::link(path, link));
            QVERIFY(!Export(format, link, &error));
            QCOMPARE(error, NotRegularFileText());
            QVERIFY(IsFifo(path));
            QVERIFY(QFileInfo(link).isSymLink());
        }
    }

    // A link to a regular file is written through: the link stays and its file holds the new report,
    // as a project save does.
    void linkToARegularFileIsWrittenThrough_data() { fileSizeLimitKeepsTheOldFile_data(); }
    void linkToARegularFileIsWrittenThrough() {
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString file = dir.filePath("real." + format), link = dir.filePath("link." + format);
        QVERIFY(WriteAll(file, "old"));
        QVERIFY(QFile::link(file, link));
        QString error;
        QVERIFY2(Export(format, link, &error), qPrintable(error));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(ReadAll(file).startsWith(format == "pdf" ? "%PDF-" : "GIF8"));
        QCOMPARE(Names(dir.path()), (QStringList{"link." + format, "real." + format}));
    }

    // The author and the subject still reach the PDF's information, appended to the PDF in memory
    // before it is written; an old file is replaced whole.
    void pdfInfoIsAppended() {
        QTemporaryDir dir;
        const QString path = dir.filePath("info.pdf");
        QVERIFY(WriteAll(path, QByteArray(100000, 'x'))); // longer than the report: nothing of it stays
        QString error;
        QVERIFY2(Export("pdf", path, &error, {"Test Report", "Quorvane", "A. Designer", "Solar design"}),
                 qPrintable(error));
        QVERIFY(ReadAll(path).endsWith("%%EOF\n"));
        QVERIFY(!ReadAll(path).contains("xxxxxxxx"));
        QProcess info;
        info.start("pdfinfo", {path});
        QVERIFY(info.waitForFinished());
        QCOMPARE(info.exitCode(), 0);
        const QString meta = QString::fromUtf8(info.readAllStandardOutput());
        for (const char* line : {"Title:\\s+Test Report\\n", "Author:\\s+A. Designer\\n",
                                 "Subject:\\s+Solar design\\n", "Creator:\\s+Quorvane\\n", "Pages:\\s+3\\n"})
            QVERIFY2(meta.contains(QRegularExpression(line)), qPrintable(meta));
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
