// The quorvane-cli program: the command line handled by RunCli, its texts written to stdout and
// stderr, and nothing else on stderr (Qt's own warnings are dropped). Output that cannot be written (a
// full disk, a file-size limit) ends with status 1.
#include "CliReport.h"
#include "CliRun.h"

#include "storage/RegularFile.h"
#include "storage/TextRules.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Writes to the stream's descriptor, unbuffered, so a failed write shows in its count here instead
// of being lost in a flush at exit.
bool Print(const QString& text, FILE* stream) {
    QFile out;
    if (!out.open(fileno(stream), QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size();
}

// Qt's own messages ("QStandardPaths: XDG_RUNTIME_DIR not set ...", "QPainter::begin(): Returned
// false") are not the program's: stderr holds quorvane-cli's own lines only, which it writes itself. A
// fatal message still shows, since the program ends on it.
void QtMessagesOff(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) Print(QStringLiteral("quorvane-cli: ") + message + QLatin1Char('\n'), stderr);
}

bool WantsReport(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--report") == 0 || std::strncmp(argv[i], "--report=", 9) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    qInstallMessageHandler(QtMessagesOff); // before the application object, which warns as it starts
    // A report is drawn with fonts and widgets, never shown: the offscreen platform needs no display.
    const bool report = WantsReport(argc, argv);
    if (report) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        report ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvane-cli"));
    if (report) QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));

    if (const int bad = UnreadableArgument(argc, argv)) {
        Print(QStringLiteral("quorvane-cli: argument %1 is not valid UTF-8 text: a file of such a name is neither "
                             "read nor written\n")
                  .arg(bad),
              stderr);
        return CliBadInput;
    }
    const TCliResult result = RunCli(QCoreApplication::arguments(), WriteCliReport);
    if (!Print(result.Output, stdout)) {
        Print(QStringLiteral("quorvane-cli: cannot write the output\n"), stderr);
        return CliOutputFailed;
    }
    Print(result.Error, stderr);
    return result.Status;
}
