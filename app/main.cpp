// The program: the command line's own options, the application, its folders, the program's windows,
// then the message loop.
#include "app/ProgramWindows.h"
#include "app/StartupStamp.h"
#include "report/MailFolder.h"
#include "storage/Folders.h"
#include "storage/PlainText.h"
#include "storage/RegularFile.h"
#include "storage/TextRules.h"
#include "version/ProgramVersion.h"

#include <QApplication>

#include <cstdio>
#include <string_view>

namespace {

constexpr char Usage[] =
    "Usage: quorvane [OPTION] [PROJECT.qvx]\n"
    "Sun position and clear-sky solar loads on a building surface, hour by hour.\n"
    "A project file named on the command line is opened at start, as File, Open does.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Displays this help and exits.\n"
    "      --version  Displays the version and exits.\n"
    "      --         Ends the options: a project file named after it may begin with '-'.\n"
    "\n"
    "Qt's own options (-platform, -style, -reverse, ...) are read as in every Qt program.\n"
    "quorvane-cli runs the same calculation on the command line.\n";

enum class TOwnOption { None, Help, Version };

// --help and --version are answered before any window system is reached, so they work in a terminal
// with no display.
TOwnOption OwnOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return TOwnOption::Help;
        if (arg == "--version") return TOwnOption::Version;
    }
    return TOwnOption::None;
}

int Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return written && std::fflush(stream) == 0 ? 0 : 1;
}

int AnswerOwnOption(TOwnOption option, int argc, char** argv) {
    if (option == TOwnOption::Help) return Print(stdout, QString::fromLatin1(Usage));
    // The version text reads the program's own file, which needs the application's path.
    const QCoreApplication app(argc, argv);
    return Print(stdout, (QStringLiteral("quorvane ") + ProgramVersionText()).trimmed() + u'\n');
}

// The project file the command line names, once Qt has taken its own options: the first argument, or
// the one after "--". An unknown option sets `unknown`.
QString ProjectArgument(const QStringList& args, QString& unknown) {
    const QString first = args.value(1);
    if (first == QLatin1String("--")) return args.value(2);
    if (first.startsWith(u'-') && first.size() > 1) {
        unknown = first;
        return {};
    }
    return first;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const TOwnOption option = OwnOption(argc, argv); option != TOwnOption::None)
        return AnswerOwnOption(option, argc, argv);
    // A project named in bytes that are not UTF-8 would be opened, and saved, under another name.
    if (const int bad = UnreadableArgument(argc, argv)) {
        Print(stderr, QStringLiteral("quorvane: argument %1 is not valid UTF-8 text: a file of such a name is "
                                     "neither read nor written\n")
                          .arg(bad));
        return 2;
    }
    // A save stopped by a file-size limit then reports its error, and the settings are still written.
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setOrganizationName(QStringLiteral("Varnholt"));
    QString unknown;
    const QString project = ProjectArgument(QApplication::arguments(), unknown);
    if (!unknown.isEmpty()) {
        Print(stderr, QStringLiteral("quorvane: unknown option '%1'\nTry 'quorvane --help'.\n").arg(unknown));
        return 2;
    }
    try {
        InitFolders();
    } catch (const EFolderError& e) {
        ShowPlainMessage(nullptr, QMessageBox::Critical, QStringLiteral("Quorvane"),
                         QString::fromStdString(e.what()));
        return 1;
    }

    // Page files of mails from runs that ended without removing them (killed, crashed).
    TMailFolders::RemoveStale();
    TProgramWindows windows(ProgramVersionText());
    TMainForm& mainForm = windows.MainForm;
    if (qEnvironmentVariableIsSet("QUORVANE_STARTUP_STAMP")) StampStartup(mainForm.statusBar());
    // A project file named on the command line (the desktop opens *.qvx files this way) is read
    // before the first solve.
    if (!project.isEmpty()) mainForm.OpenProject(project);
    windows.Show();
    return app.exec();
}
