// `cmake --install` of this build tree into a temporary folder: the program tree with its help page and
// location database where the installed program looks for them, the desktop entry (checked with
// desktop-file-validate), the MIME type of project files, the icons and the AppStream metainfo, the links
// that start the three programs from the search path and their manual pages; then the uninstall target's
// script removes it all again, with the folders and desktop databases the install made.
#include "storage/Folders.h"
#include "tests/common/TestPaths.h"
#include "version/TxVerInfo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TRun {
    int exitCode = -1;
    QString output;
};

TRun Run(const QString& program, const QStringList& args, const QString& destDir = QString()) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!destDir.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", destDir);
        p.setProcessEnvironment(env);
    }
    p.start(program, args);
    if (!p.waitForFinished(120000)) return {-1, QStringLiteral("did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

QString FileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Another program's MIME type, installed in the same prefix before this one.
constexpr char OtherMimeType[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-other-tool\"><glob pattern=\"*.othertool\"/></mime-type>\n"
    "</mime-info>\n";

// The folders and files below a folder, each relative to it.
QStringList Entries(const QString& folder) {
    QStringList entries;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

QString Tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty()) qWarning("%s is missing; scripts/install-deps.sh installs it", name);
    return path;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void installedTree_data() {
        QTest::addColumn<QString>("prefix"); // the install prefix; empty: the temporary folder itself
        QTest::addColumn<QString>("system"); // where bin and share go, below the staging folder
        QTest::addColumn<bool>("others");    // the prefix already holds another program's files
        QTest::newRow("user prefix") << QString() << QString() << false;
        QTest::newRow("user prefix with other programs") << QString() << QString() << true;
        QTest::newRow("staged under /opt") << QStringLiteral("/opt") << QStringLiteral("usr/local/") << false;
    }
    void installedTree() {
        QFETCH(QString, prefix);
        QFETCH(QString, system);
        QFETCH(bool, others);
        const QString datadir = system + "share";
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // A folder of programs that was there before, and another program's type in a MIME database.
        const QString otherType = tmp.path() + "/share/mime/packages/other-tool.xml";
        if (others) {
            QVERIFY(QDir(tmp.path()).mkpath("bin") && QDir(tmp.path()).mkpath("share/mime/packages"));
            QFile other(otherType);
            QVERIFY(other.open(QIODevice::WriteOnly) && other.write(OtherMimeType) > 0);
        }
        // Staged with DESTDIR under a fixed prefix, or installed straight into the temporary prefix.
        const QString root = tmp.path() + "/";
        const QString destDir = prefix.isEmpty() ? QString() : tmp.path();
        const QString installPrefix = prefix.isEmpty() ? tmp.path() : prefix;
        const TRun install =
            Run(QV_CMAKE_COMMAND, {"--install", BinaryPath(""), "--prefix", installPrefix}, destDir);
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));

        // The program tree, and the folders the installed program computes for itself.
        const QString stagedPrefix = prefix.isEmpty() ? tmp.path() : tmp.path() + prefix;
        const QString program = stagedPrefix + "/Varnholt/Quorvane/quorvane";
        QVERIFY(QFileInfo(program).isExecutable());
        QString version = QStringLiteral(QV_PROJECT_VERSION);
        while (version.count('.') < 3)
            version += QStringLiteral(".0");
        QCOMPARE(GetFileVersionText(program), version);
        const TFolderSet folders = ComputeFolders(program, tmp.path() + "/Documents/");
        QCOMPARE(folders.ProgramFolder, stagedPrefix + "/Varnholt/Quorvane/");
        QVERIFY(QFileInfo(folders.ProgramFolder + "Help/Quorvane.htm").isFile());
        QCOMPARE(folders.DatabaseFolder, stagedPrefix + "/Varnholt/Common Files/");
        for (const char* file : {"Regions.idx", "+All.qdb", "World Cities.qdb"})
            QVERIFY2(QFileInfo(folders.DatabaseFolder + file).isFile(), file);

        // The desktop entry names the installed program and opens project files.
        const QString share = root + datadir + "/";
        const QString entry = share + "applications/com.varnholt.quorvane.desktop";
        QVERIFY(QFileInfo(entry).isFile());
        const QStringList lines = FileText(entry).split('\n');
        QVERIFY(lines.contains("Exec=" + installPrefix + "/Varnholt/Quorvane/quorvane %f"));
        QVERIFY(lines.contains("MimeType=application/x-quorvane-project;"));
        QVERIFY(lines.contains("Icon=com.varnholt.quorvane"));
        const QString validate = Tool("desktop-file-validate");
        QVERIFY(!validate.isEmpty());
        const TRun valid = Run(validate, {entry});
        QVERIFY2(valid.exitCode == 0 && valid.output.trimmed().isEmpty(), qPrintable(valid.output));

        const QString mimeText = FileText(share + "mime/packages/com.varnholt.quorvane.xml");
        QVERIFY(mimeText.contains("type=\"application/x-quorvane-project\""));
        QVERIFY(mimeText.contains("<glob pattern=\"*.qvx\"/>"));

        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QImage icon(share +
                              QStringLiteral("icons/hicolor/%1x%1/apps/com.varnholt.quorvane.png").arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
        }

        const QString metainfo = share + "metainfo/com.varnholt.quorvane.metainfo.xml";
        QVERIFY(QFileInfo(metainfo).isFile());
        const QString appstream = Tool("appstreamcli");
        QVERIFY(!appstream.isEmpty());
        const TRun meta = Run(appstream, {"validate", "--no-net", "--pedantic", metainfo});
        // Not even a pedantic hint: "P: ...", "I: ..." and worse name a line each.
        QVERIFY2(meta.exitCode == 0 && !meta.output.contains(QRegularExpression(
                                           "^[PIWE]: ", QRegularExpression::MultilineOption)),
                 qPrintable(meta.output));
        QVERIFY(FileText(metainfo).contains(QStringLiteral("<release version=\"%1\" date=\"%2\"/>")
                                                .arg(QV_PROJECT_VERSION, QV_RELEASE_DATE)));

        // The links that start the programs from the search path, and their manual pages.
        for (const QString name : {"quorvane", "quorvane-cli", "qdb"}) {
            const QString link = root + system + "bin/" + name;
            QVERIFY2(QFileInfo(link).isSymLink(), qPrintable(link));
            QCOMPARE(QFileInfo(link).canonicalFilePath(), stagedPrefix + "/Varnholt/Quorvane/" + name);
            const TRun started = Run(link, {"--version"});
            QCOMPARE(started.output, name + " " + version + "\n");
            const TRun page = Run("gzip", {"-dc", root + system + "share/man/man1/" + name + ".1.gz"});
            QVERIFY2(page.exitCode == 0 && page.output.startsWith(".TH " + name.toUpper() + " 1 "),
                     qPrintable(name));
        }

        // An install of one's own refreshes the desktop's three caches; a staged one leaves them to its
        // package.
        for (const char* cache :
             {"mime/mime.cache", "applications/mimeinfo.cache", "icons/hicolor/icon-theme.cache"})
            QVERIFY2(QFileInfo::exists(share + cache) == destDir.isEmpty(), cache);
        if (destDir.isEmpty()) {
            QVERIFY(FileText(share + "applications/mimeinfo.cache")
                        .contains("application/x-quorvane-project=com.varnholt.quorvane.desktop"));
            QVERIFY(FileText(share + "mime/globs2").contains("application/x-quorvane-project:*.qvx"));
        }

        // Uninstall removes every installed file and the program's folders.
        const TRun uninstall = Run(QV_CMAKE_COMMAND,
                                   {"-DQV_MANIFEST=" + BinaryPath("/install_manifest.txt"), "-P",
                                    SourcePath("/cmake/Uninstall.cmake")},
                                   destDir);
        QVERIFY2(uninstall.exitCode == 0, qPrintable(uninstall.output));
        QVERIFY(!QFileInfo::exists(stagedPrefix + "/Varnholt"));
        QVERIFY(!QFileInfo::exists(entry));
        if (!others) {
            // No folder the install made, and no database emptied by the uninstall, is left.
            QCOMPARE(Entries(tmp.path()), QStringList());
            return;
        }
        // What was there before stays: the folder of programs, and the other program's MIME database,
        // which no longer knows this program.
        QVERIFY(QFileInfo(tmp.path() + "/bin").isDir());
        QVERIFY(QFileInfo(otherType).isFile());
        QVERIFY(FileText(share + "mime/globs2").contains("application/x-other-tool:*.othertool"));
        for (const QString& left : Entries(tmp.path())) {
            QVERIFY2(!left.contains("Varnholt") && !left.contains("com.varnholt") &&
                         !left.contains("applications") && !left.contains("man"),
                     qPrintable(left));
            QVERIFY2(!FileText(tmp.path() + "/" + left).contains("quorvane"), qPrintable(left));
        }
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
