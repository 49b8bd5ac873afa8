// The qdb tool: building a database from CSV sources, refusing rows that do not fit, and dumping records.
#include "LocationFixture.h"
#include "locations/LocationDb.h"
#include "tests/common/TestPaths.h"

#include <QProcess>

#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The thirteen column names every source starts with; a data row must carry one field for each of
// them, which is why the twelve-field row below is refused with "12 fields, expected 13".
const QByteArray Header = "region,name,latitude,longitude,timezone,altitude,cooling_first,cooling_second,"
                          "heating_design,wind_speed,max_dry_bulb,min_dry_bulb,dry_bulb_range\n";

// exitCode stays -1 when qdb runs past the timeout or ends by a signal, so no check against 0, 1
// or 2 can pass by accident; out and err are then empty or partial.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// Runs qdb; fileSizeLimit >= 0 limits the size of the files it may write (ulimit -f).
Run Qdb(const QStringList& args, const QString& outputFile = {}, qint64 fileSizeLimit = -1) {
    QProcess p;
    // With a file given, qdb's standard output goes there, and r.out comes back empty.
    if (!outputFile.isEmpty()) p.setStandardOutputFile(outputFile);
    if (fileSizeLimit >= 0)
        p.setChildProcessModifier([fileSizeLimit] {
            // Reading the current limits first keeps the hard limit as it is and lowers only the
            // soft one; a write past the soft limit fails with EFBIG, whose system text "File too
            // large" the file-size test looks for.
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(fileSizeLimit);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    // FromProgramFolder and QDB_PROGRAM come from the shared test headers and give the qdb binary
    // to run.
    p.start(FromProgramFolder(QDB_PROGRAM), args);
    Run r;
    // Waits at most 30000 ms; on a timeout the default Run with exit code -1 is returned.
    if (!p.waitForFinished(30000)) return r;
    // A crash maps to -1 rather than to whatever exitCode() holds, keeping it apart from qdb's own
    // codes 0, 1 and 2.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Every entry of a folder, hidden ones too, with the bytes of each file.
QMap<QString, QByteArray> Contents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(QDir(folder).filePath(name));
        // Only regular files are read, with symbolic links followed, so a planted link records its
        // target's bytes; folders and FIFOs map to empty bytes, and a FIFO is never opened, which
        // would block.
        contents[name] = QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : "";
    }
    return contents;
}

// QMap keeps its keys sorted, so ".db…" leftovers come before "db", because '.' sorts before 'd'.
QStringList Names(const QString& folder) {
    return Contents(folder).keys();
}

// The id of a process that has ended: a child that exits at once, reaped.
pid_t EndedProcess() {
    // The child exits at once, and waitpid reaps it, so the returned pid belongs to no running
    // process when the data rows use it.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A small set built from one source, the old set the tests below replace by the sample database.
void BuildOldSet(const TLocationFixture& src, const QString& db) {
    // One source with one good row in region R gives a small set whose files differ from the
    // sample build's.
    src.WriteFile("Land.csv", Header + "R,Good,1,2,0,5,1,1,1,1,1,1,1\n");
    // A failed QCOMPARE here marks the test failed and returns from this helper only; the caller
    // goes on.
    QCOMPARE(Qdb({"build", src.Folder(), db}).exitCode, 0);
}

} // namespace

class TestQdb : public QObject {
    Q_OBJECT
private slots:
    void refusesRowsThatDoNotFit_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("reason");
        // 32 characters is one more than the 31 the name field allows.
        QTest::newRow("name too long") << QByteArray("R,") + QByteArray(32, 'n') + ",1,2,0,5,1,1,1,1,1,1,1"
                                       << "longer than 31 characters";
        // "Ł" has no place in the Windows-1252 code page, so the name cannot be stored.
        QTest::newRow("name outside the code page")
            << QByteArray("R,Łódź,1,2,0,5,1,1,1,1,1,1,1") << "outside Windows-1252";
        QTest::newRow("latitude out of range") << QByteArray("R,X,95,2,0,5,1,1,1,1,1,1,1") << "latitude '95'";
        // Zones are meridians in degrees, 15 to the hour: UTC+14 is 14 × 15 = 210, so 211 is one
        // degree past the bound.
        QTest::newRow("zone beyond UTC+14") << QByteArray("R,X,1,2,211,5,1,1,1,1,1,1,1") << "timezone '211'";
        QTest::newRow("not a number") << QByteArray("R,X,1,2,0,high,1,1,1,1,1,1,1") << "altitude 'high'";
        // 1e39 is beyond the largest single-precision value, about 3.4e38.
        QTest::newRow("too big for single precision")
            << QByteArray("R,X,1,2,0,5,1e39,1,1,1,1,1,1") << "cooling_first";
        QTest::newRow("missing column") << QByteArray("R,X,1,2,0,5,1,1,1,1,1,1") << "12 fields, expected 13";
        // The opening quote is never closed, so the field never ends.
        QTest::newRow("open quote") << QByteArray("R,\"X,1,2,0,5,1,1,1,1,1,1,1") << "unbalanced quotes";
        QTest::newRow("reserved region") << QByteArray("+all,X,1,2,0,5,1,1,1,1,1,1,1") << "is reserved";
        // The index uses '=' in its format, and a region name holding it is refused.
        QTest::newRow("region breaks the index") << QByteArray("a=b,X,1,2,0,5,1,1,1,1,1,1,1") << "holds '='";
        QTest::newRow("comma in a place") << QByteArray("R,\"Washington, D.C.\",1,2,0,5,1,1,1,1,1,1,1")
                                          << "place name 'Washington, D.C.' holds a comma";
        QTest::newRow("comma in a region")
            << QByteArray("\"Hill, Far\",X,1,2,0,5,1,1,1,1,1,1,1") << "region name 'Hill, Far' holds a comma";
        // The "# notes" line shows that a line starting with '#' is skipped as a comment, so a
        // region starting so would hide its row.
        QTest::newRow("region starting with #")
            << QByteArray("#R,X,1,2,0,5,1,1,1,1,1,1,1") << "starts with ';', '#'";
        QTest::newRow("NaN") << QByteArray("R,X,1,2,0,5,1,nan,1,1,1,1,1") << "cooling_second 'nan'";
        QTest::newRow("infinity") << QByteArray("R,X,1,2,0,5,1,1,1,1,1,1,inf") << "dry_bulb_range 'inf'";
        QTest::newRow("minus infinity") << QByteArray("R,X,-inf,2,0,5,1,1,1,1,1,1,1") << "latitude '-inf'";
    }
    void refusesRowsThatDoNotFit() {
        QFETCH(QByteArray, row);
        QFETCH(QString, reason);
        TLocationFixture src, out;
        src.WriteFile("Land.csv", "# notes\n" + Header + "R,Good,1,2,0,5,1,1,1,1,1,1,1\n" + row + "\n");
        const Run r = Qdb({"build", src.Folder(), out.Path("db")});
        // Exit code 2 marks refused source data, not a failure to write the output.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(src.Path("Land.csv") + ":4: "), qPrintable(r.err));
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        // No index is left behind, so a refused build leaves no partial database.
        QVERIFY(!QFile::exists(out.Path("db/Regions.idx")));
    }

    // Zone meridians in use reach UTC+14: Apia keeps its zone of 195 degrees.
    void zonesToUtcPlus14() {
        TLocationFixture src, out;
        // Apia's 195 is +13 h and Kiritimati's 210 is +14 h, the highest zone accepted.
        src.WriteFile("Pacific.csv", Header + "Samoa,Apia,-13.83,-171.76,195,2,1,1,1,1,1,1,1\n"
                                              "Kiribati,Kiritimati,1.87,-157.36,210,2,1,1,1,1,1,1,1\n");
        const Run built = Qdb({"build", src.Folder(), out.Path("db")});
        QCOMPARE(built.exitCode, 0);
        TLocationDatabase reader;
        reader.LoadIndex(out.Path("db") + '/');
        QVERIFY(reader.Open("Pacific"));
        // Records keep the order of the source rows: Apia is record 0 and Kiritimati record 1.
        QCOMPARE(reader.ReadRecord(0).TimeZone, 195.0f);
        QCOMPARE(reader.ReadRecord(1).TimeZone, 210.0f);
    }

    void buildsWhatTheReaderReadsAndDumpsIt() {
        TLocationFixture src, out;
        // The rows test, in order, doubled quotes inside a quoted field, a CRLF ending, an empty
        // region and a region differing only in case ("north").
        src.WriteFile("Lakes.csv",
                      "# indicative values\n" + Header +
                          "North,\"Cove \"\"Old\"\"\",-26.13,28.23,30,1694,29.6,17.1,1.2,3.5,31.5,-0.5,13.3\n"
                          "South,Été,0.1,-73.97,-75,0,0,0,0,0,0,0,0\r\n"
                          ",Unfiled,1,2,0,5,1,1,1,1,1,1,1\n"
                          "north,Ash,1,2,0,5,1,1,1,1,1,1,1\n");
        // A database name holding a dot; its records go to Ft.qdb, as the check below notes.
        src.WriteFile("Ft. Rock.csv", Header + "Top,Peak,1,2,0,5,1,1,1,1,1,1,1\n");
        const QString db = out.Path("db");
        const Run built = Qdb({"build", src.Folder(), db});
        QCOMPARE(built.exitCode, 0);
        QVERIFY2(built.err.isEmpty(), qPrintable(built.err));

        TLocationDatabase reader;
        reader.LoadIndex(db + '/');
        // "+All" comes first, then the source databases by name.
        QCOMPARE(reader.DatabaseNames(), QStringList({"+All", "Ft. Rock", "Lakes"}));
        // "north" folds into "North", and the empty region gets no name in the list.
        QCOMPARE(reader.RegionNames("Lakes"), QStringList({"+All", "North", "South"}));
        // ListPlaces(0) gives the whole list here, since Peak lies in region Top and still counts.
        QVERIFY(reader.Open("Ft. Rock")); // lies in Ft.qdb
        QCOMPARE(reader.ListPlaces(0).size(), size_t(1));
        QVERIFY(reader.Open("+All"));
        const int lakes = reader.RegionCode("+All", "Lakes");
        // The region code of "Lakes" inside "+All" lists the four Lakes rows.
        QCOMPARE(reader.ListPlaces(lakes).size(), size_t(4));
        // With Ft. Rock's one record first, Cove, Été, Unfiled and Ash follow as records 1 to 4,
        // and Ash shows its region in the case first seen, "North".
        QCOMPARE(reader.PickedName(reader.ReadRecord(4), "+All", "+All"), QString("Ash, North"));

        const Run dump = Qdb({"dump", db + "/Lakes.qdb"});
        QCOMPARE(dump.exitCode, 0);
        // Database code 2 is Lakes, after +All 0 and Ft. Rock 1. Region codes are North 1, South 2
        // and 0 for the empty region. Numbers print in their shortest form, quotes in names are
        // doubled again, and the CRLF leaves no '\r' in Été's row.
        QCOMPARE(dump.out,
                 QString("record,database_code,region_code,name,latitude,longitude,timezone,altitude,"
                         "cooling_first,cooling_second,heating_design,wind_speed,max_dry_bulb,min_dry_bulb,"
                         "dry_bulb_range\n"
                         "0,2,1,\"Cove \"\"Old\"\"\",-26.13,28.23,30,1694,29.6,17.1,1.2,3.5,31.5,-0.5,13.3\n"
                         "1,2,2,Été,0.1,-73.97,-75,0,0,0,0,0,0,0,0\n"
                         "2,2,0,Unfiled,1,2,0,5,1,1,1,1,1,1,1\n"
                         "3,2,1,Ash,1,2,0,5,1,1,1,1,1,1,1\n"));
    }

    // A name or path holding "%1" or "%0" is text, not a place for the next value: the index keeps
    // each name with its own code, and a message names the file as it is.
    void percentSignsInNamesAndPathsStayAsWritten() {
        TLocationFixture src, out;
        // "%1", "%0" and "%2" appear in a file name and in region names, where a string formatter
        // would substitute values.
        src.WriteFile("50%1 Off.csv", Header + "Zone %0,Ash,1,2,0,5,1,1,1,1,1,1,1\n"
                                               "A%2B,Elm,1,2,0,5,1,1,1,1,1,1,1\n");
        const QString db = out.Path("db");
        QCOMPARE(Qdb({"build", src.Folder(), db}).exitCode, 0);
        TLocationDatabase reader;
        reader.LoadIndex(db + '/');
        QCOMPARE(reader.DatabaseNames(), QStringList({"+All", "50%1 Off"}));
        QCOMPARE(reader.RegionNames("50%1 Off"), QStringList({"+All", "Zone %0", "A%2B"}));
        // Codes follow first appearance, not alphabetical order: "Zone %0" is 1 and "A%2B" is 2.
        QCOMPARE(reader.RegionCode("50%1 Off", "A%2B"), 2);
        QVERIFY(reader.Open("50%1 Off"));
        QCOMPARE(reader.PickedName(reader.ReadRecord(1), "50%1 Off", "+All"), QString("Elm, A%2B"));

        // The same file is rewritten with a NaN row, so the error message must name the path with
        // "%1" kept literally.
        src.WriteFile("50%1 Off.csv", Header + "R,Bad,1,2,0,5,1,nan,1,1,1,1,1\n");
        // A separate output folder leaves the database built above untouched.
        const Run refused = Qdb({"build", src.Folder(), out.Path("db2")});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(src.Path("50%1 Off.csv") + ":2: "), qPrintable(refused.err));
    }

    void sampleDatabaseBuildsAndEveryDatabaseOpens() {
        TLocationFixture out;
        QCOMPARE(Qdb({"build", SourcePath("/data/locations"), out.Path("db")}).exitCode, 0);
        TLocationDatabase reader;
        reader.LoadIndex(out.Path("db/"));
        const QStringList databases = reader.DatabaseNames();
        // At least "+All" plus three source databases.
        QVERIFY(databases.size() >= 4);
        size_t total = 0;
        // mid(1) skips "+All", which sorts first, as the checks above show.
        for (const QString& name : databases.mid(1)) {
            QVERIFY2(reader.Open(name), qPrintable(name));
            total += reader.ListPlaces(0).size();
        }
        QVERIFY(reader.Open("+All"));
        // "+All" holds exactly the sum of every other database's places.
        QCOMPARE(reader.ListPlaces(0).size(), total);
        QVERIFY(total >= 150);
    }

    void dumpReadsWholeRecordsOnly() {
        TLocationFixture f;
        // One whole record followed by 83 stray bytes; those bytes are fewer than a record, so
        // they must not be dumped as another one.
        f.WriteFile("T.qdb", TLocationFixture::Records({Place(1, 2, "A", 1.5f)}) + QByteArray(83, 'x'));
        const Run r = Qdb({"dump", f.Path("T.qdb")});
        QCOMPARE(r.exitCode, 0);
        // Two lines: the header and the single record.
        QCOMPARE(r.out.count('\n'), 2);
        QVERIFY(r.out.endsWith("0,1,2,A,1.5,0,0,0,0,0,0,0,0,0,0\n"));
        // A missing file gives a nonzero exit code rather than an empty dump.
        QVERIFY(Qdb({"dump", f.Path("missing.qdb")}).exitCode > 0);
    }

    void dumpEscapesControlCharacters() {
        TLocationFixture f;
        // The name holds a newline, ESC, a backslash, the C1 control U+008D and a euro sign.
        f.WriteFile("T.qdb", TLocationFixture::Records({Place(1, 2, "A\nB\x1b\\C\u008d\u20ac")}));
        const Run r = Qdb({"dump", f.Path("T.qdb")});
        QCOMPARE(r.exitCode, 0);
        // Controls become \x plus two upper-case hex digits, a literal backslash is doubled so
        // escapes stay unambiguous, and the euro sign passes unchanged.
        QVERIFY2(r.out.endsWith("\n0,1,2,A\\x0AB\\x1B\\\\C\\x8D\u20ac,0,0,0,0,0,0,0,0,0,0,0\n"),
                 qPrintable(r.out));
    }

    // A text field a spreadsheet would run as a formula gets a quote before it; numbers keep their sign.
    void dumpDisarmsFormulaNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("equals") << "=cmd|calc!A1"
                                << "'=cmd|calc!A1";
        QTest::newRow("plus") << "+1+1"
                              << "'+1+1";
        // A name "-2" gets the quote, while the latitude -1.5 in the same row keeps its bare sign.
        QTest::newRow("minus") << "-2"
                               << "'-2";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        // The tab is escaped first, so the field starts with a backslash and needs no quote.
        QTest::newRow("tab, escaped first") << "\tX"
                                            << "\\x09X";
        // Only the first character counts; '=' and '-' inside the name are left alone.
        QTest::newRow("inside, left alone") << "A=B-C"
                                            << "A=B-C";
        // The comma forces CSV quoting: the apostrophe goes inside the quotes before '=', and the
        // inner quotes are doubled.
        QTest::newRow("quoted field") << "=A1,\"q\""
                                      << "\"'=A1,\"\"q\"\"\"";
    }
    void dumpDisarmsFormulaNames() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        TLocationFixture f;
        f.WriteFile("T.qdb", TLocationFixture::Records({Place(1, 2, name, -1.5f)}));
        const Run r = Qdb({"dump", f.Path("T.qdb")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.endsWith("\n0,1,2," + shown + ",-1.5,0,0,0,0,0,0,0,0,0,0\n"), qPrintable(r.out));
    }

    void buildRefusesASourceThatIsNotARegularFile() {
        TLocationFixture src, out;
        // A FIFO named like a source; opening it to read would block until a writer came.
        QCOMPARE(mkfifo(QFile::encodeName(src.Path("Land.csv")).constData(), 0600), 0);
        const Run r = Qdb({"build", src.Folder(), out.Path("db")});
        // A source that cannot be read as a file counts as refused input, exit code 2, with
        // exactly one message line.
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, src.Path("Land.csv") + ": not a regular file\n");
    }

    void dumpRefusesWhatIsNotARegularFile() {
        TLocationFixture f;
        QCOMPARE(mkfifo(QFile::encodeName(f.Path("fifo.qdb")).constData(), 0600), 0);
        QVERIFY(QDir(f.Folder()).mkdir("folder.qdb"));
        // A FIFO and a folder get the same message and exit code 1.
        for (const char* name : {"fifo.qdb", "folder.qdb"}) {
            const Run r = Qdb({"dump", f.Path(name)});
            QCOMPARE(r.exitCode, 1);
            QCOMPARE(r.err, f.Path(name) + ": not a regular file\n");
        }
        // A path that does not exist gets its own message, distinct from "not a regular file".
        QCOMPARE(Qdb({"dump", f.Path("missing.qdb")}).err, f.Path("missing.qdb") + ": no such record file\n");
    }

    void dumpFailsWhenItsOutputCannotBeWritten() {
        // /dev/full fails every write with ENOSPC, so qdb's output cannot be written.
        if (!QFileInfo("/dev/full").exists()) QSKIP("no /dev/full here");
        TLocationFixture f;
        f.WriteRecords("T.qdb", LakesRecords());
        // Standard output goes to /dev/full through the Qdb helper's output file.
        const Run r = Qdb({"dump", f.Path("T.qdb")}, "/dev/full");
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("cannot write the output"), qPrintable(r.err));
    }

    // A build cut short by the file-size limit, on its first file or after every record file when only
    // "+All.qdb" is left: the old set stays as it was, whole, the message names the system's reason,
    // and nothing is left beside the folder.
    void fileSizeLimitKeepsTheOldSet_data() {
        QTest::addColumn<bool>("firstFile");
        QTest::newRow("first file") << true;
        QTest::newRow("+All.qdb, after every record file") << false;
    }
    void fileSizeLimitKeepsTheOldSet() {
        QFETCH(bool, firstFile);
        TLocationFixture src, out, reference;
        // A full sample build in a separate folder gives the file sizes to pick a limit from.
        QCOMPARE(Qdb({"build", SourcePath("/data/locations"), reference.Path("db")}).exitCode, 0);
        qint64 largestRecordFile = 0;
        for (const QFileInfo& file : QDir(reference.Path("db")).entryInfoList({"*.qdb"}))
            if (file.fileName() != "+All.qdb") largestRecordFile = std::max(largestRecordFile, file.size());
        const qint64 all = QFileInfo(reference.Path("db/+All.qdb")).size();
        // The midpoint limit below lies strictly between the two sizes only if "+All.qdb" is the
        // larger.
        QVERIFY(all > largestRecordFile);

        const QString db = out.Path("db");
        BuildOldSet(src, db);
        const QMap<QString, QByteArray> before = Contents(db);
        const Run r = Qdb({"build", SourcePath("/data/locations"), db}, {},
                          firstFile ? 0 : (largestRecordFile + all) / 2);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(": File too large"), qPrintable(r.err));
        // In the second case the message names "+All.qdb" under the final folder's path.
        QVERIFY2(firstFile || r.err.startsWith(QDir(db).filePath("+All.qdb") + ": "), qPrintable(r.err));
        QCOMPARE(Contents(db), before);
        // No temporary folder of the cut-short build stays beside "db".
        QCOMPARE(Names(out.Folder()), QStringList{"db"});
    }

    // A link, a FIFO or a folder named like a file of the set, or a file that is no part of it: the
    // build is refused with a message and exit 1, the folder stays as it was, and a file a link names
    // outside it is never written.
    void refusesWhatIsNoFileOfTheSet_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // A link where the index or "+All.qdb" would be written points to a file outside the
        // folder.
        QTest::newRow("link as +All.qdb") << "+All.qdb" << "link" << "a symbolic link, not a regular file";
        QTest::newRow("link as Regions.idx") << "Regions.idx" << "link" << "a symbolic link, not a regular file";
        QTest::newRow("FIFO as a record file") << "Australia.qdb" << "fifo" << "a FIFO, not a regular file";
        QTest::newRow("folder as a record file") << "Land.qdb" << "folder" << "a folder, not a regular file";
        // A regular file whose name fits no file of a set is refused too.
        QTest::newRow("a file of another kind") << "notes.txt" << "file" << "not part of a location database";
    }
    void refusesWhatIsNoFileOfTheSet() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TLocationFixture src, out, elsewhere;
        const QString db = out.Path("db"), planted = out.Path("db/" + name);
        BuildOldSet(src, db);
        const QByteArray outside = "a file outside the output folder\n";
        elsewhere.WriteFile("victim", outside);
        // Removes a real file of the old set of that name, if any, so the planted entry can take
        // its place.
        QFile::remove(planted);
        if (kind == "link") QVERIFY(QFile::link(elsewhere.Path("victim"), planted));
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0600), 0);
        if (kind == "folder") QVERIFY(QDir().mkdir(planted));
        if (kind == "file") out.WriteFile("db/" + name, "notes\n");
        // Taken after planting, so the expected state includes the planted entry itself.
        const QMap<QString, QByteArray> before = Contents(db);

        const Run r = Qdb({"build", SourcePath("/data/locations"), db});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith(planted + ": " + reason), qPrintable(r.err));
        QCOMPARE(Contents(db), before);
        // The link's target keeps its bytes, so qdb did not write through the link.
        QCOMPARE(Contents(elsewhere.Folder()).value("victim"), outside);
        QCOMPARE(Names(out.Folder()), QStringList{"db"});
    }

    // A rebuild replaces the whole set: the folder holds exactly the new build's files (none of the old
    // set's record files stays beside them), whatever a killed build left beside the folder: the new
    // folder of an ended build is removed, a running build's is left alone, and an old set that an
    // ended build had moved away is put back whole when the new build fails.
    void rebuildReplacesTheWholeSet_data() {
        // The test's own pid names a process that is running while qdb runs; the reaped child's
        // names one that is not.
        const QString ended = QString::number(EndedProcess()), self = QString::number(::getpid());
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<bool>("leftoverStays");
        QTest::newRow("nothing left") << QString() << true << false;
        // Leftover names put the folder name and a pid between a leading dot and ".new" or ".old".
        QTest::newRow("new folder of an ended build") << ".db.quorvane-" + ended + ".new" << true << false;
        QTest::newRow("new folder of a running build") << ".db.quorvane-" + self + ".new" << true << true;
        // Here the build is made to fail, so the set moved to ".old" must come back as "db".
        QTest::newRow("old set moved away by an ended build")
            << ".db.quorvane-" + ended + ".old" << false << false;
    }
    void rebuildReplacesTheWholeSet() {
        QFETCH(QString, leftover);
        QFETCH(bool, succeeds);
        QFETCH(bool, leftoverStays);
        TLocationFixture src, out, reference;
        QCOMPARE(Qdb({"build", SourcePath("/data/locations"), reference.Path("db")}).exitCode, 0);
        const QString db = out.Path("db");
        BuildOldSet(src, db);
        const QMap<QString, QByteArray> oldSet = Contents(db);
        if (leftover.endsWith(".old")) {
            // Moves the whole old set away, so "db" does not exist when qdb starts.
            QVERIFY(QDir().rename(db, out.Path(leftover)));
        } else if (!leftover.isEmpty()) {
            QVERIFY(QDir().mkdir(out.Path(leftover)));
            // A partial "+All.qdb" in the leftover ".new" folder, as a cut-short build would
            // leave.
            out.WriteFile(leftover + "/+All.qdb", "cut short");
        }

        // No limit when the build should succeed; limit 0 makes it fail on its first write.
        const Run r = Qdb({"build", SourcePath("/data/locations"), db}, {}, succeeds ? -1 : 0);
        QCOMPARE(r.exitCode, succeeds ? 0 : 1);
        // On success the folder equals the reference build byte for byte, so the old set's
        // Land.qdb is gone; on failure it equals the old set.
        QCOMPARE(Contents(db), succeeds ? Contents(reference.Path("db")) : oldSet);
        QStringList beside{"db"};
        // Prepended because the dot-named leftover sorts before "db".
        if (leftoverStays) beside.prepend(leftover);
        QCOMPARE(Names(out.Folder()), beside);
        TLocationDatabase reader;
        reader.LoadIndex(db + '/');
        // Either outcome must leave a set the reader can open.
        QVERIFY(reader.Open("+All"));
    }
};

// Runs the tests with a QCoreApplication and no GUI; the moc include below is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestQdb)
#include "tst_qdb.moc"
