// The whole-file writer on real files: what it replaces and what it refuses, a write cut short by the
// file-size limit, and the removal of temporary files that killed writers left behind.
#include "storage/RegularFile.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "tests/common/FileHelpers.h"

#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {


// The id of a process that has ended: a child that exits at once, reaped.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

mode_t Kind(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

} // namespace

class TestSafeFile : public QObject {
    Q_OBJECT
private slots:
    void init() { IgnoreFileSizeSignal(); }

    // What is at the target decides: a new name or a regular file (or a link to one, written through)
    // gets the bytes; a FIFO, a folder or a dangling link is refused and left as it was. A name of the
    // longest length still gets its temporary file beside it.
    void targets_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("written");
        QTest::newRow("new name") << "new" << true;
        QTest::newRow("regular file") << "file" << true;
        QTest::newRow("link to a regular file") << "link" << true;
        QTest::newRow("longest name") << "long" << true;
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("dangling link") << "dangling" << false;
    }
    void targets() {
        QFETCH(QString, kind);
        QFETCH(bool, written);
        QTemporaryDir dir;
        QString path = dir.filePath("target.dat");
        const QString real = dir.filePath("real.dat");
        if (kind == "file") QVERIFY(WriteAll(path, "old"));
        if (kind == "link") {
            QVERIFY(WriteAll(real, "old"));
            QVERIFY(QFile::link(real, path));
        }
        if (kind == "long") path = dir.filePath(QString(NAME_MAX, u'n'));
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "folder") QVERIFY(QDir().mkdir(path));
        if (kind == "dangling") QVERIFY(QFile::link(dir.filePath("missing.dat"), path));
        const mode_t before = Kind(path);
        const QStringList namesBefore = Names(dir.path());

        QString error;
        QCOMPARE(WriteWholeFile(path, "new bytes", &error), written);
        if (!written) {
            QCOMPARE(error, NotRegularFileText());
            QCOMPARE(Kind(path), before);
            QCOMPARE(Names(dir.path()), namesBefore);
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(ReadAll(path), QByteArray("new bytes"));
        if (kind == "link") {
            QCOMPARE(Kind(path), mode_t(S_IFLNK));
            QCOMPARE(ReadAll(real), QByteArray("new bytes"));
        }
        QStringList expected = namesBefore;
        if (!expected.contains(QFileInfo(path).fileName())) expected << QFileInfo(path).fileName();
        expected.sort();
        QCOMPARE(Names(dir.path()), expected);
    }

    // A file that only its owner may read stays so once replaced.
    void keepsTheReplacedFilesPermissions() {
        QTemporaryDir dir;
        const QString path = dir.filePath("private.dat");
        QVERIFY(WriteAll(path, "old"));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        QString error;
        QVERIFY2(WriteWholeFile(path, "new", &error), qPrintable(error));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }

    // A write cut short by the file-size limit: the system's reason, the old file whole, no new file
    // left beside it.
    void fileSizeLimitKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.dat");
        QVERIFY(WriteAll(path, "the old bytes"));
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit lower = saved;
        lower.rlim_cur = 4096;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &lower), 0);
        QString error;
        const bool written = WriteWholeFile(path, QByteArray(10000, 'x'), &error);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!written);
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(ReadAll(path), QByteArray("the old bytes"));
        QCOMPARE(Names(dir.path()), QStringList{"old.dat"});
    }

    // Only a regular file of the program's naming whose process has ended is removed, at start
    // (RemoveStaleTempFiles) or by the next save into the folder.
    void staleTempFiles_data() {
        const QString ended = QString::number(EndedProcess()), self = QString::number(::getpid());
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removed");
        QTest::newRow("left by an ended process") << ".report.pdf.quorvane-" + ended + ".tmp" << "file" << true;
        QTest::newRow("of a running process") << ".report.pdf.quorvane-" + self + ".tmp" << "file" << false;
        QTest::newRow("not hidden") << "report.pdf.quorvane-" + ended + ".tmp" << "file" << false;
        QTest::newRow("another program's marker") << ".report.pdf.other-" + ended + ".tmp" << "file" << false;
        QTest::newRow("another ending") << ".report.pdf.quorvane-" + ended + ".tmp~" << "file" << false;
        QTest::newRow("process 0") << ".report.pdf.quorvane-0.tmp" << "file" << false;
        QTest::newRow("no number") << ".report.pdf.quorvane-12x.tmp" << "file" << false;
        QTest::newRow("a folder") << ".report.pdf.quorvane-" + ended + ".tmp" << "folder" << false;
        QTest::newRow("a link") << ".report.pdf.quorvane-" + ended + ".tmp" << "link" << false;
    }
    void staleTempFiles() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        for (const bool bySave : {false, true}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(name), outside = dir.filePath("outside.dat");
            QVERIFY(WriteAll(outside, "kept"));
            if (kind == "file") QVERIFY(WriteAll(path, "left behind"));
            if (kind == "folder") QVERIFY(QDir().mkdir(path));
            if (kind == "link") QVERIFY(QFile::link(outside, path));
            if (bySave) {
                QString error;
                QVERIFY2(WriteWholeFile(dir.filePath("saved.dat"), "saved", &error), qPrintable(error));
            } else {
                QCOMPARE(RemoveStaleTempFiles(dir.path()), removed ? 1 : 0);
            }
            QCOMPARE(Kind(path) != 0, !removed);
            QCOMPARE(ReadAll(outside), QByteArray("kept"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
