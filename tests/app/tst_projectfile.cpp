// Project files through the document: the 56-byte little-endian layout, short, long and poisoned files,
// and saves that fail without destroying the previous file.
#include "app/InputSettings.h"
#include "app/ProjectFile.h"
#include "storage/Folders.h"
#include "app/TCalcDocument.h"
#include "tests/common/FileHelpers.h"
#include "tests/common/ProjectBytes.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray FileBytes(std::initializer_list<double> values) {
    return ProjectFileBytes(values);
}

const QByteArray SampleFile = FileBytes({250, 51.5, -0.12, 0, -45, 30, 200.25});

// A project block built by hand, field by field, so the reader is not checked against the writer.
QByteArray Section(const QByteArray& text, quint16 version = 1, qint64 length = -1, int crcDelta = 0) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("QVXP", 4);
    out << version << quint16(qChecksum(QByteArrayView(text), Qt::ChecksumIso3309) + crcDelta)
        << quint32(length < 0 ? text.size() : length);
    out.writeRawData(text.constData(), int(text.size()));
    return bytes;
}

TProjectInfo SampleInfo() {
    TProjectInfo info;
    info.Title = QString::fromUtf8("Caf\u00e9 M\u00fcller, east wing");
    info.Number = "P-2026-017";
    info.Client = "Brandt & Co";
    info.Building = "Block B, north facade";
    info.Designer = "A. Designer";
    info.Checker = "C. Checker";
    info.Revision = "C2";
    info.Notes = "Line one\nback\\slash = kept";
    return info;
}

QString InputsText(const TInputSet& in) {
    QStringList values;
    for (int i = 0; i < InputCount; ++i) values << QString::number(InputValue(in, TInputId(i)), 'g', 17);
    return values.join(',');
}

struct TMessages {
    QStringList Texts;
    explicit TMessages(TCalcDocument& doc) {
        doc.OnMessage = [this](const QString& t) { Texts << t; };
    }
};

} // namespace

class TestProjectFile : public QObject {
    Q_OBJECT
private slots:
    // An account whose documents folder does not exist: the first Save offers the home folder, not a
    // path into nothing. (First, before anything reads the folders, which are found once a run.)
    void firstSaveOffersAFolderThatExists() {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!config.isEmpty());
        QVERIFY(WriteAll(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/No Such Documents\"\n"));
        QVERIFY(!QFileInfo(MyDocumentsFolder()).exists());
        QCOMPARE(ExistingDocumentsFolder(), QDir::homePath() + "/");
        QFile::remove(config + "/user-dirs.dirs");
    }

    void saveResetInputs() {
        QTemporaryDir dir;
        const QString path = dir.filePath("reset.qvx");
        TCalcDocument doc;
        doc.ApplyInputs(ResetInputSet());
        TMessages messages(doc);
        QVERIFY(doc.SaveProject(path));
        QCOMPARE(ReadAll(path).left(56), FileBytes({1700, -26.13, 28.23, 30, 180, 90, 172.5}));
        QCOMPARE(doc.FileName(), path);
        QVERIFY(messages.Texts.isEmpty());
        QVERIFY(!doc.Solved()); // saving leaves the state alone
    }

    // ... and a solved document stays solved with its results.
    void saveKeepsSolved() {
        QTemporaryDir dir;
        TCalcDocument doc;
        doc.ApplyInputs(ResetInputSet());
        QVERIFY(doc.Solve());
        const int rows = doc.AnglesRows().size();
        QVERIFY(doc.SaveProject(dir.filePath("solved.qvx")));
        QVERIFY(doc.Solved());
        QCOMPARE(doc.StatusText(), QString("Solved..."));
        QCOMPARE(doc.AnglesRows().size(), rows);
    }

    // A file of the 56 bytes alone (every file saved before the block, and any later reader's view) opens
    // with the start values of all it does not hold: the glass, the place, the design temperatures, the
    // ambient profile, the colour, the sun position and the project details are not the last run's.
    void oldFileOpensWithStartValues() {
        QTemporaryDir dir;
        const QString path = dir.filePath("site.qvx");
        QVERIFY(WriteAll(path, SampleFile + QByteArray(8, '\x7f'))); // a tail that is no block is ignored
        TCalcDocument doc;
        TMessages messages(doc);
        doc.SetGlassHeight(2.0);
        doc.SetGlassDepth(0.3);
        doc.PickLocation("Upington, Northern Cape", 836, -28.4, 21.27, 30, 36.5, 15.5);
        doc.AutoAmbient();
        doc.SetSurfaceColour(scDark);
        doc.SetSunMethod(smPrecise);
        doc.SetProjectInfo(SampleInfo());
        QVERIFY(doc.Solve());
        QVERIFY(doc.LoadProject(path));
        const TInputSet in = doc.CopyInputs();
        const TInputSet start;
        QCOMPARE(in.Altitude, 250.0);
        QCOMPARE(in.Latitude, 51.5);
        QCOMPARE(in.Longitude, -0.12);
        QCOMPARE(in.TimeZone, 0.0);
        QCOMPARE(in.Azimuth, -45.0);
        QCOMPARE(in.Slope, 30.0);
        QCOMPARE(in.DayNumber, 200.25);
        QCOMPARE(in.GlassHeight, start.GlassHeight);
        QCOMPARE(in.GlassWidth, start.GlassWidth);
        QCOMPARE(in.GlassDepth, start.GlassDepth);
        const TProjectJob startJob = StartJob(doc.SunYear());
        QCOMPARE(doc.SiteName(), QString());
        QCOMPARE(doc.DesignMaxTemp(), 30.0);
        QCOMPARE(doc.DailyRange(), 10.0);
        QVERIFY(doc.AmbientProfile() == startJob.Ambient);
        QCOMPARE(doc.AmbientSource().Origin, aoStart);
        QCOMPARE(doc.SurfaceColour(), scLight);
        QCOMPARE(doc.SunMethod(), smPublished);
        QVERIFY(doc.ProjectInfo().IsEmpty());
        QVERIFY(!doc.Solved());
        QVERIFY(!doc.Modified());
        QVERIFY(messages.Texts.isEmpty());
    }

    // Files that must be refused: "Error loading file...", no input changed, the path still taken.
    void refusedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("40 bytes") << SampleFile.left(40);
        QTest::newRow("55 bytes") << SampleFile.left(55);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("NaN latitude") << FileBytes({250, nan, -0.12, 0, -45, 30, 200.25});
        QTest::newRow("infinite day") << FileBytes({250, 51.5, -0.12, 0, -45, 30, inf});
        QTest::newRow("negative infinite altitude") << FileBytes({-inf, 51.5, -0.12, 0, -45, 30, 200});
    }
    void refusedFiles() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.qvx");
        QVERIFY(WriteAll(path, bytes));
        CheckLoadRefused(path);
    }

    void refusedPaths() {
        QTemporaryDir dir;
        CheckLoadRefused(dir.filePath("missing.qvx"));
        CheckLoadRefused(dir.path()); // a folder opens on Linux but cannot be read
        // A FIFO with no writer: Open returns at once with the message instead of waiting for ever.
        const QString fifo = dir.filePath("fifo.qvx");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        CheckLoadRefused(fifo);
        TProjectJob job;
        QString reason;
        QVERIFY(!ReadProjectFile(fifo, job, &reason));
        QCOMPARE(reason, QString("not a regular file"));
    }

    // A symbolic link to a project file reads as the file.
    void loadThroughSymlink() {
        QTemporaryDir dir;
        QVERIFY(WriteAll(dir.filePath("real.qvx"), SampleFile));
        QVERIFY(QFile::link(dir.filePath("real.qvx"), dir.filePath("link.qvx")));
        TCalcDocument doc;
        QVERIFY(doc.LoadProject(dir.filePath("link.qvx")));
        QCOMPARE(doc.Latitude(), 51.5);
    }

    // A save that fails half-way, or cannot start, reports "Error saving file..." and leaves the
    // previous file as it was, with no stray temporary file beside it.
    void failedSaveKeepsOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.qvx");
        QVERIFY(WriteAll(path, SampleFile));
        TCalcDocument doc;
        TMessages messages(doc);
        {
            TFileSizeLimit limit(20); // the new file's write fails after 20 bytes
            QVERIFY(!doc.SaveProject(path));
        }
        QCOMPARE(ReadAll(path), SampleFile);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.qvx"});
        // The message names the file and the system's reason.
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].startsWith("Error saving file...\n" + path + ": ") &&
                     messages.Texts[0].contains("too large", Qt::CaseInsensitive),
                 qPrintable(messages.Texts[0]));
        QCOMPARE(doc.FileName(), path);
    }

    void failedSaveTargets() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder.qvx"));
        QVERIFY(WriteAll(dir.filePath("folder.qvx/inside"), SampleFile));
        TCalcDocument doc;
        TMessages messages(doc);
        QVERIFY(!doc.SaveProject(dir.filePath("folder.qvx")));           // a folder in the way
        QVERIFY(!doc.SaveProject(dir.filePath("no/such/folder/x.qvx"))); // no folder to write in
        QCOMPARE(messages.Texts.size(), 2);
        for (const QString& text : messages.Texts) QVERIFY2(text.startsWith("Error saving file...\n"), qPrintable(text));
        QCOMPARE(ReadAll(dir.filePath("folder.qvx/inside")), SampleFile);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
    }

    // Saving over a FIFO used to report success and put a regular file in its place. It is refused,
    // and the FIFO stays; a symbolic link to a regular file is still followed.
    void saveRefusesWhatIsNotARegularFile() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo.qvx");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        TCalcDocument doc;
        TMessages messages(doc);
        QVERIFY(!doc.SaveProject(fifo));
        QCOMPARE(messages.Texts, QStringList{"Error saving file...\n" + fifo + ": it is not a regular file"});
        struct stat info {};
        QCOMPARE(lstat(QFile::encodeName(fifo).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));

        QVERIFY(WriteAll(dir.filePath("real.qvx"), SampleFile));
        QVERIFY(QFile::link(dir.filePath("real.qvx"), dir.filePath("link.qvx")));
        doc.ApplyInputs(ResetInputSet());
        QVERIFY(doc.SaveProject(dir.filePath("link.qvx")));
        QVERIFY(QFileInfo(dir.filePath("link.qvx")).isSymLink());
        QCOMPARE(ReadAll(dir.filePath("real.qvx")).left(56), FileBytes({1700, -26.13, 28.23, 30, 180, 90, 172.5}));
    }

    // A save killed half-way leaves its new file beside the project; the next save into the folder
    // removes it once its process has ended, and leaves a running save's file alone.
    void saveRemovesAKilledSavesFile() {
        QTemporaryDir dir;
        const pid_t child = fork();
        if (child == 0) _exit(0);
        waitpid(child, nullptr, 0);
        const QString killed = QStringLiteral(".job.qvx.quorvane-%1.tmp").arg(child);
        const QString running = QStringLiteral(".other.qvx.quorvane-%1.tmp").arg(getpid());
        QVERIFY(WriteAll(dir.filePath(killed), SampleFile.left(20)));
        QVERIFY(WriteAll(dir.filePath(running), SampleFile.left(20)));
        QVERIFY(SaveProjectFile(dir.filePath("job.qvx"), ResetInputSet(), {}));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{running, "job.qvx"}));
    }

    // The writer never puts a value in a file that the reader would refuse.
    void writerRefusesNonFinite() {
        TInputSet inputs = ResetInputSet();
        inputs.Slope = std::numeric_limits<double>::infinity();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!WriteProjectInputs(buffer, inputs));
        QCOMPARE(buffer.size(), 0);
    }

    // The project block follows the 56 bytes of inputs, which stay exactly as a reader of the old layout
    // expects them; the whole job reads back from it: the place and the values it filled in, the design
    // temperatures, the ambient profile and its source, the colour, the glass, the sun position and the
    // project details.
    void wholeJobRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("job.qvx");
        TCalcDocument doc;
        doc.ApplyInputs(ResetInputSet());
        doc.PickLocation("Johannesburg, Gauteng", 1694, -26.1300001144, 28.2299995422, 30, 29.25, 12.5,
                         "Gauteng", "South Africa");
        doc.AutoAmbient();
        TProfile24 edited = doc.AmbientProfile();
        edited[14] = 31.0 / 3; // a value that no short decimal text holds
        doc.SetAmbientProfile(edited);
        doc.SetSurfaceColour(scDark);
        doc.SetGlassHeight(1.8);
        doc.SetGlassWidth(1.2);
        doc.SetGlassDepth(0.3);
        doc.SetSunMethod(smPrecise);
        doc.SetSunYear(2031);
        doc.SetProjectInfo(SampleInfo());
        QVERIFY(doc.Modified());
        QVERIFY(doc.SaveProject(path));
        QVERIFY(!doc.Modified());
        const QByteArray bytes = ReadAll(path);
        QCOMPARE(bytes.left(56), FileBytes({1694, -26.1300001144, 28.2299995422, 30, 180, 90, 172.5}));
        QVERIFY(bytes.mid(56).startsWith("QVXP"));
        QVERIFY(bytes.contains("designer=A. Designer\n"));
        QVERIFY(bytes.contains("notes=Line one\\nback\\\\slash = kept\n"));

        TCalcDocument other;
        TMessages messages(other);
        QVERIFY(other.LoadProject(path));
        QVERIFY(messages.Texts.isEmpty());
        const TProjectJob a = doc.Job(), b = other.Job();
        QCOMPARE(InputsText(b.Inputs), InputsText(a.Inputs));
        QCOMPARE(b.Place, a.Place);
        QCOMPARE(b.Place.Database, QString("South Africa"));
        QCOMPARE(b.DesignMaxTemp, 29.25);
        QCOMPARE(b.DailyRange, 12.5);
        QVERIFY(b.Ambient == edited);
        QCOMPARE(b.AmbientFrom.Origin, aoEdited);
        QCOMPARE(b.Colour, scDark);
        QCOMPARE(b.SunMethod, smPrecise);
        QCOMPARE(b.SunYear, 2031);
        QCOMPARE(b.Info, SampleInfo());
        QCOMPARE(other.SiteName(), QString("Johannesburg, Gauteng"));
        QVERIFY(!other.Modified());
        // Every table reads the same from the opened job.
        QVERIFY(doc.Solve() && other.Solve());
        for (TResultPage page : {pgAngles, pgSolar, pgSolAir})
            QCOMPARE(other.PageTableText(page), doc.PageTableText(page));
    }

    // Where the ambient profile came from travels with it: Auto Ambient names its site and temperatures.
    void ambientSourceRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("auto.qvx");
        TCalcDocument doc;
        doc.PickLocation("Polokwane, Limpopo", 1230, -23.9, 29.45, 30, 33, 14);
        doc.AutoAmbient();
        QVERIFY(doc.SaveProject(path));
        TCalcDocument other;
        QVERIFY(other.LoadProject(path));
        QCOMPARE(other.AmbientSource(), doc.AmbientSource());
        QCOMPARE(other.AmbientSourceText(),
                 QString::fromUtf8("Auto Ambient from Polokwane, Limpopo (design maximum 33.0 \u00b0C, daily "
                                   "range 14.0 K)"));
    }

    // Keys of a later version are written back as they were read; a known key whose value cannot be
    // taken keeps its start value, and the message names it while the rest loads.
    void unknownKeysKeptAndBadValuesNamed() {
        QTemporaryDir dir;
        const QString path = dir.filePath("later.qvx");
        const QByteArray text = "title=Tower\nshade.overhang=0.6\nglass.height=abc\nglass.width=1.5\n"
                                "ambient=1,2,3\ncolour=dark\nsun=precise\nsun.year=1850\n";
        QVERIFY(WriteAll(path, SampleFile + Section(text)));
        TCalcDocument doc;
        TMessages messages(doc);
        QVERIFY(doc.LoadProject(path));
        QCOMPARE(doc.GlassHeight(), TInputSet().GlassHeight);
        QCOMPARE(doc.GlassWidth(), 1.5);
        QCOMPARE(doc.SurfaceColour(), scDark);
        QCOMPARE(doc.SunMethod(), smPrecise);
        QCOMPARE(doc.SunYear(), StartJob(doc.SunYear()).SunYear); // 1850 is no year of the precise method
        QCOMPARE(doc.ProjectInfo().Title, QString("Tower"));
        QCOMPARE(messages.Texts.size(), 1);
        for (const char* lost : {"glass.height 'abc'", "ambient '1,2,3'", "sun.year '1850'"})
            QVERIFY2(messages.Texts[0].contains(lost), qPrintable(messages.Texts[0]));
        QVERIFY(doc.SaveProject(path));
        QVERIFY(ReadAll(path).contains("\nshade.overhang=0.6\n"));
    }

    // A damaged block never stops the inputs: they load, everything past them takes its start value
    // (never the previous project's), and the user is told what was lost. Saving writes the damaged
    // bytes back as they were until they are replaced knowingly.
    void damagedProjectBlock_data() {
        QTest::addColumn<QByteArray>("tail");
        const QByteArray text = "title=Tower\ndesigner=B\n";
        QTest::newRow("header cut short") << Section(text).left(9);
        QTest::newRow("text cut short") << Section(text).chopped(3);
        QTest::newRow("length past the file") << Section(text, 1, text.size() + 100);
        QTest::newRow("length of 4 GB") << Section(text, 1, 0xFFFFFFFFLL);
        QTest::newRow("longer than the largest block") << Section(QByteArray(MaxProjectSectionText + 1, 'x'));
        QTest::newRow("changed byte") << Section(text, 1, -1, 1);
        QTest::newRow("unknown version") << Section(text, 2);
        QTest::newRow("not UTF-8") << Section("title=\xff\xfe\n");
    }
    void damagedProjectBlock() {
        QFETCH(QByteArray, tail);
        QTemporaryDir dir;
        const QString path = dir.filePath("damaged.qvx");
        QVERIFY(WriteAll(path, SampleFile + tail));
        TCalcDocument doc;
        TMessages messages(doc);
        doc.SetProjectInfo(SampleInfo());
        doc.SetSurfaceColour(scDark);
        QVERIFY(doc.LoadProject(path));
        QCOMPARE(doc.DayNumber(), 200.25);
        QVERIFY(doc.ProjectInfo().IsEmpty());
        QCOMPARE(doc.SurfaceColour(), scLight);
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].contains("damaged") && messages.Texts[0].contains("inputs were loaded"),
                 qPrintable(messages.Texts[0]));

        QVERIFY(doc.DamagedBlock());
        doc.SetDayNumber(100);
        QVERIFY(doc.SaveProject(path));
        QCOMPARE(ReadAll(path), FileBytes({250, 51.5, -0.12, 0, -45, 30, 100}) + tail.left(MaxProjectFileBytes - 56 + 1));
        doc.ReplaceDamagedBlock();
        doc.SetProjectInfo(SampleInfo());
        QVERIFY(doc.SaveProject(path));
        TCalcDocument other;
        QVERIFY(other.LoadProject(path));
        QCOMPARE(other.ProjectInfo(), SampleInfo());
    }

    // What a block may hold once read: each field within its length, no control characters but the
    // notes' line feeds, no characters that reorder a one-line field; unknown keys kept aside.
    void projectBlockTextRules() {
        const QByteArray text = "title=" + QByteArray(300, 'T') +
                                "\nclient=A\x01"
                                "B\tC\nfuture=x\n"
                                "designer=" + QString::fromUtf8("Eve \u202Egnp.exe").toUtf8() + "\n"
                                "notes=one\\ntwo\x07\n";
        TBlockEntries entries;
        QCOMPARE(DecodeProjectSection(Section(text), entries), psRead);
        TProjectJob job;
        ReadJobEntries(entries, job, nullptr);
        QCOMPARE(job.Info.Title, QString(120, 'T'));
        QCOMPARE(job.Info.Client, QString("ABC"));
        QCOMPARE(job.Info.Designer, QString("Eve gnp.exe"));
        QCOMPARE(job.Info.Notes, QString("one\ntwo"));
        QCOMPARE(job.Info.Checker, QString()); // a field the block does not name is empty
        QCOMPARE(job.Unknown, (TBlockEntries{{"future", "x"}}));
        QCOMPARE(DecodeProjectSection("\x7f\x7f\x7f", entries), psAbsent);
    }

private:
    void CheckLoadRefused(const QString& path) {
        TCalcDocument doc;
        TMessages messages(doc);
        int inputChanges = 0;
        doc.OnInputChanged = [&](TInputId, double) { ++inputChanges; };
        QVERIFY(doc.Solve());
        const TInputSet before = doc.CopyInputs();
        QVERIFY(!doc.LoadProject(path));
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].startsWith("Error loading file...\n"), qPrintable(messages.Texts[0]));
        QCOMPARE(inputChanges, 0);
        for (int i = 0; i < InputCount; ++i)
            QCOMPARE(InputValue(doc.CopyInputs(), TInputId(i)), InputValue(before, TInputId(i)));
        QVERIFY(doc.Solved());
        QCOMPARE(doc.FileName(), path); // the next save proposes this path
    }
};

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
