// The location database reader: record layout, file naming, listing, reading and region labels.
#include "LocationFixture.h"
#include "locations/LocationDb.h"
#include "locations/LocationSummary.h"
#include "locations/PlaceListModel.h"

#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <limits>

#include <sys/stat.h>

// Registers std::vector<int> with the meta-type system so that the data columns below can hold
// record-number lists and QFETCH can read them back.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// One record assembled byte by byte, independent of the encoder, so that a wrong offset, byte order
// or field order in the decoder shows.
QByteArray HandMadeRecord(int32_t database, int32_t region, QByteArray nameField, float first) {
    // Laid out by hand: database code at byte 0, region code at 4, a 32-byte name field from 8 to
    // 39, then eleven little-endian floats from 40 to 83. This matches the 84-byte stride the
    // tests below use when they cut or patch a record file.
    QByteArray bytes(LocationRecordSize, '\0');
    qToLittleEndian<qint32>(database, bytes.data());
    qToLittleEndian<qint32>(region, bytes.data() + 4);
    // A name field longer than 32 bytes is cut to 32, and a shorter one leaves the rest zero. In
    // the tests below, its first byte acts as the name's length.
    std::memcpy(bytes.data() + 8, nameField.constData(), size_t(std::min<qsizetype>(nameField.size(), 32)));
    // Float i holds first + i, so each field has its own value. With first = 10.5, latitude at
    // byte 40 is 10.5 and the last float at byte 80 is 20.5; a shifted or swapped field decodes to
    // the wrong number.
    for (int i = 0; i < 11; ++i)
        qToLittleEndian<quint32>(std::bit_cast<quint32>(first + float(i)), bytes.data() + 40 + 4 * i);
    return bytes;
}

// Reduces a listing to its record numbers, so that whole listings compare as plain integer
// vectors.
std::vector<int> Numbers(const std::vector<TPlaceEntry>& places) {
    std::vector<int> numbers;
    for (const TPlaceEntry& p : places)
        numbers.push_back(p.Rec.RecordIndex);
    return numbers;
}

} // namespace

class TestLocationDb : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test. Two tests set a German or Swedish default locale, and without this
    // reset later tests would format numbers and collate names in that locale.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void decodesFieldsInFileOrder() {
        // A negative database code tests the sign. The region code's four distinct bytes show any
        // byte-order mistake. The name field has length byte 5 followed by eight bytes, so the
        // trailing "xyz" must be ignored.
        const QByteArray bytes = HandMadeRecord(-2, 0x01020304, QByteArray("\x05Z\xFCri\x80xyz", 9), 10.5f);
        const LocationRecord r = DecodeLocationRecord(bytes.constData());
        QCOMPARE(r.DatabaseCode, -2);
        QCOMPARE(r.RegionCode, 0x01020304);
        QCOMPARE(r.PlaceName, QString::fromUtf8("Züri€")); // Windows-1252 bytes, only the first five
        // Listed in file order, so fields[i] is the float at byte 40 + 4·i and must equal 10.5 +
        // i.
        const float fields[] = {r.Latitude,     r.Longitude,     r.TimeZone,      r.Altitude,
                                r.CoolingFirst, r.CoolingSecond, r.HeatingDesign, r.WindSpeed,
                                r.MaxDryBulb,   r.MinDryBulb,    r.DryBulbRange};
        for (int i = 0; i < 11; ++i)
            QCOMPARE(fields[i], 10.5f + float(i));

        // Encoding the decoded record and decoding it again must give the same record, so encoder
        // and decoder agree on every field.
        LocationRecordBytes encoded;
        QVERIFY(EncodeLocationRecord(r, encoded));
        QCOMPARE(DecodeLocationRecord(encoded.data()), r);
    }

    // The length byte says 200, but only 31 name bytes follow it in the 32-byte field. The decoder
    // stops at 31 rather than running into the floats.
    void nameLengthAboveFieldReadsThirtyOne() {
        const QByteArray name = char(200) + QByteArray(31, 'a');
        QCOMPARE(DecodeLocationRecord(HandMadeRecord(0, 0, name, 0).constData()).PlaceName,
                 QString(31, u'a'));
    }

    // 31 characters plus the length byte fill the field, so 32 characters are refused. "Łódź" is
    // short and still refused, so that refusal comes from its characters, not its length.
    void encoderRefusesNamesThatDoNotFit() {
        LocationRecordBytes out;
        QVERIFY(EncodeLocationRecord(Place(0, 0, QString(31, u'x')), out));
        QVERIFY(!EncodeLocationRecord(Place(0, 0, QString(32, u'x')), out));
        QVERIFY(!EncodeLocationRecord(Place(0, 0, QString::fromUtf8("Łódź")), out));
    }

    // The file name is the database name up to its last period, plus ".qdb". For example, "U.S.A"
    // keeps "U.S" and gives "U.S.qdb"; a name with no period keeps all of it.
    void fileNames_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Lakes"
                               << "Lakes.qdb";
        QTest::newRow("all") << "+All"
                             << "+All.qdb";
        QTest::newRow("period cuts the rest") << "Ft. Rock"
                                              << "Ft.qdb";
        QTest::newRow("last period") << "U.S.A"
                                     << "U.S.qdb";
        QTest::newRow("empty") << ""
                               << ".qdb";
    }
    void fileNames() {
        QFETCH(QString, database);
        QFETCH(QString, file);
        QCOMPARE(DatabaseFileName(database), file);
    }

    // Three whole records followed by 10 stray bytes. The tail is too short to be a record, so it
    // is neither listed nor readable, and asking for record 3 throws.
    void truncatedFileReadsWholeRecordsOnly() {
        TLocationFixture f;
        f.WriteIndex("[Lakes]\r\n+All=0\r\n");
        f.WriteFile("Lakes.qdb",
                    TLocationFixture::Records(LakesRecords()).left(3 * 84) + QByteArray(10, 'x'));
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QVERIFY(db.Open("Lakes"));
        QCOMPARE(Numbers(db.ListPlaces(0)), (std::vector<int>{0, 1, 2}));
        QCOMPARE(db.Record().PlaceName, QString("Ashford")); // the last whole record
        // In this case and the ones below, the pair reads as one past the last record read, then
        // the number of whole records: Ashford is record 2, so (3, 3).
        QCOMPARE(db.RecordPosition(), std::make_pair(3, 3));
        QVERIFY_THROWS_EXCEPTION(EFOpenError, db.ReadRecord(3));
    }

    // The 83 bytes of 0x01 after the records are one byte short of a whole record, so the scan
    // must count exactly 2000.
    void scanKeepsRecordsWholeAcrossBufferRefills() {
        // More records than one buffer holds, so records straddle the refills.
        TLocationFixture f;
        std::vector<LocationRecord> many;
        for (int i = 0; i < 2000; ++i)
            many.push_back(Place(1, i % 5, QString::number(i), float(i)));
        f.WriteFile("Big.qdb", TLocationFixture::Records(many) + QByteArray(83, '\1'));
        int seen = 0;
        bool ok = true;
        // Scan hands each record's bytes and number to the callback and returns the record count.
        // Record i has name i and latitude i, so a record split across a refill would fail the
        // check.
        QCOMPARE(TQdbFile(f.Path("Big.qdb")).Scan([&](const char* bytes, int number) {
            const LocationRecord r = DecodeLocationRecord(bytes);
            ok = ok && number == seen && r.PlaceName == QString::number(seen) && r.Latitude == float(seen);
            ++seen;
        }),
                 2000);
        QVERIFY(ok);
    }

    // In the sample, North is region code 3 of Lakes, holding records 0 and 2, both named Ashford.
    // An unknown region gets code 0, which lists everything. In +All, a region name is a database
    // name, and its database code selects the records.
    void listsByRegionOrDatabaseCode_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("region");
        QTest::addColumn<std::vector<int>>("records");
        QTest::newRow("all regions") << "Lakes"
                                     << "+All" << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("region code 3, equal names kept apart") << "Lakes"
                                                               << "North" << std::vector<int>{0, 2};
        QTest::newRow("key lookup ignores case") << "Lakes"
                                                 << "SOUTH" << std::vector<int>{1, 4};
        QTest::newRow("unknown region lists all") << "Lakes"
                                                  << "Nowhere" << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("database code in +All, whatever the region")
            << "+All"
            << "Lakes" << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("+All name compared without case") << "+all"
                                                         << "Hills" << std::vector<int>{5, 6};
    }
    void listsByRegionOrDatabaseCode() {
        QFETCH(QString, database);
        QFETCH(QString, region);
        QFETCH(std::vector<int>, records);
        TLocationFixture f;
        WriteSampleDatabase(f);
        // The index is looked up without case, but Open("+all") reads "+all.qdb" by that exact
        // spelling, so the copy must exist under it.
        QVERIFY(QFile::copy(f.Path("+All.qdb"), f.Path("+all.qdb"))); // file names are case-sensitive here
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QVERIFY(db.Open(database));
        // The region name becomes a code through the index, and the listing filters by that code;
        // 0 means no filter.
        QCOMPARE(Numbers(db.ListPlaces(db.RegionCode(database, region))), records);
    }

    // Names are kept from one listing to the next; a record rewritten in between lists its new name.
    void listingAgainReadsRewrittenNames() {
        // Listing again must not hand back a remembered name when the record's bytes have changed
        // since the last listing.
        TLocationFixture f;
        WriteSampleDatabase(f);
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QVERIFY(db.Open("Lakes"));
        // Lists every record (code 0) and collects the names in file order.
        const auto names = [&db] {
            QStringList list;
            for (const TPlaceEntry& e : db.ListPlaces(0))
                list << e.PlaceName;
            return list;
        };
        QCOMPARE(names(), QStringList({"Ashford", "brook", "Ashford", "Unfiled", "Cove"}));
        std::vector<LocationRecord> records = LakesRecords();
        // Same length and only the last letter changed, so a reuse check based on length or prefix
        // would wrongly keep "Ashford".
        records[0].PlaceName = "Ashforf"; // same length, last letter differs
        records[1].PlaceName = "";
        records[3].PlaceName = QString::fromUtf8("Unfil\u20ac\u0161"); // bytes 0x80 and 0x9A
        f.WriteRecords("Lakes.qdb", records);
        QCOMPARE(names(),
                 QStringList({"Ashforf", "", "Ashford", QString::fromUtf8("Unfil\u20ac\u0161"), "Cove"}));
        // A record whose name field is now empty lists an empty, non-null string.
        QVERIFY(!db.ListPlaces(0)[1].PlaceName.isNull());
        // The two byte strings differ in a single bit of the last byte, so reuse must compare
        // every byte of the name.
        records[3].PlaceName = QString::fromUtf8("Unfil\u20ac\u0160"); // 0x9A becomes 0x8A
        f.WriteRecords("Lakes.qdb", records);
        QCOMPARE(names().value(3), QString::fromUtf8("Unfil\u20ac\u0160"));
    }

    // DatabaseNames keeps index order rather than sorting, and RegionNames finds "lakes"
    // regardless of case.
    void indexListsAndReadsRecords() {
        TLocationFixture f;
        WriteSampleDatabase(f);
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QCOMPARE(db.DatabaseNames(), QStringList({"+All", "Lakes", "Hills"}));
        QCOMPARE(db.RegionNames("lakes"), QStringList({"+All", "North", "South"}));
        QVERIFY(db.Open("Lakes"));
        QCOMPARE(db.ReadRecord(4).PlaceName, QString("Cove"));
        // Reading record 4 of five leaves the position at (5, 5).
        QCOMPARE(db.RecordPosition(), std::make_pair(5, 5));
    }

    // When the file for a name is missing, Open returns false and leaves the previous database
    // open. Hills still lists its two records.
    void missingFileKeepsThePreviousDatabase() {
        TLocationFixture f;
        WriteSampleDatabase(f);
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QVERIFY(db.Open("Hills"));
        QVERIFY(!db.Open("Ft. Rock")); // Ft.qdb is not there
        QCOMPARE(db.OpenDatabase(), QString("Hills"));
        QCOMPARE(db.ListPlaces(0).size(), size_t(2));
        QCOMPARE(MissingDatabaseMessage("Ft. Rock"),
                 QString("The Ft. Rock Database has not been installed...\r\n"
                         "Please install the Varnholt Terralog Database."));
    }

    // With no index file there are no databases, and Open of value(0) of the empty list fails. A
    // garbled index then yields code 0 instead of throwing.
    void missingOrGarbledIndexGivesNoDatabases() {
        TLocationFixture f;
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QVERIFY(db.DatabaseNames().isEmpty());
        QVERIFY(!db.Open(db.DatabaseNames().value(0)));
        f.WriteIndex(QByteArray("\xff\xfe[\x01=\x00garbage", 14) + QByteArray(300, '\x9c'));
        db.LoadIndex(f.Folder());
        QCOMPARE(db.RegionCode("x", "y"), 0);
    }

    // Sample index: Lakes is database code 7 with North = 3 and South = 4; Hills is code 2, whose
    // region 3 is Ridge. Unknown codes give an empty label.
    void regionLabels_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("dbCode");
        QTest::addColumn<int>("regionCode");
        QTest::addColumn<QString>("label");
        QTest::newRow("region of the selected database") << "Lakes"
                                                         << "North" << 7 << 3 << "North";
        QTest::newRow("all regions: key of the record's code") << "Lakes"
                                                               << "+All" << 7 << 4 << "South";
        QTest::newRow("no region: the database") << "Lakes"
                                                 << "North" << 7 << 0 << "Lakes";
        QTest::newRow("+All, all regions: region of the record's database") << "+All"
                                                                            << "+All" << 7 << 3 << "North";
        QTest::newRow("+All, other database with the same region code") << "+All"
                                                                        << "+All" << 2 << 3 << "Ridge";
        QTest::newRow("+All, a database chosen as region") << "+All"
                                                           << "Lakes" << 7 << 3 << "Lakes";
        QTest::newRow("+All, no region: its database") << "+All"
                                                       << "+All" << 2 << 0 << "Hills";
        QTest::newRow("+All, unknown database code") << "+All"
                                                     << "+All" << 9 << 0 << "";
        QTest::newRow("+All, unknown region code") << "+All"
                                                   << "+All" << 7 << 8 << "";
    }
    void regionLabels() {
        QFETCH(QString, database);
        QFETCH(QString, region);
        QFETCH(int, dbCode);
        QFETCH(int, regionCode);
        QFETCH(QString, label);
        TLocationFixture f;
        WriteSampleDatabase(f);
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        // Place takes database code, region code and name; only the codes and the name matter
        // here.
        const LocationRecord r = Place(dbCode, regionCode, "Ashford");
        QCOMPARE(db.RegionLabel(r, database, region), label);
        // The second call must agree with the first.
        QCOMPARE(db.RegionLabel(r, database, region), label); // answered again, from memory
        // PickedName joins the place name and the label with ", ", e.g. "Ashford, North".
        QCOMPARE(db.PickedName(r, database, region), "Ashford, " + label);
    }

    // The index is replaced, Release is called, and the index is loaded again, so only remembered
    // labels can still say North.
    void rememberedLabelsAnswerForTheWholeRun() {
        // Once found, a label comes from memory through later loads of the index: an index that now
        // names code 7 and region 3 differently does not change it.
        TLocationFixture f;
        WriteSampleDatabase(f);
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QCOMPARE(db.RegionLabel(Place(7, 3, "x"), "+All", "+All"), QString("North"));
        f.WriteIndex("[+All]\r\nMeres=7\r\n[Meres]\r\nUpper=3\r\n");
        db.Release();
        db.LoadIndex(f.Folder());
        QCOMPARE(db.RegionLabel(Place(7, 3, "x"), "+All", "+All"), QString("North"));
        // A request that differs is looked up in the index read now.
        QCOMPARE(db.RegionLabel(Place(7, 0, "x"), "+All", "+All"), QString("Lakes"));
        // Code 8 is named in neither index, so the label is empty.
        QCOMPARE(db.RegionLabel(Place(8, 3, "x"), "+All", "+All"), QString());
    }

    // Offset 40 is the latitude, 48 the time zone and 80 the last float, the dry-bulb range.
    void corruptRecordsAreNeitherListedNorRead_data() {
        QTest::addColumn<int>("field"); // offset of the float field
        QTest::addColumn<float>("value");
        QTest::newRow("NaN latitude") << 40 << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("infinite range") << 80 << std::numeric_limits<float>::infinity();
        QTest::newRow("minus infinite time zone") << 48 << -std::numeric_limits<float>::infinity();
    }
    void corruptRecordsAreNeitherListedNorRead() {
        QFETCH(int, field);
        QFETCH(float, value);
        QByteArray bytes = TLocationFixture::Records(LakesRecords());
        // The stride is 84 bytes, so the value lands in the same field of records 1 and 4.
        for (int record : {1, 4}) // the last record too: the buffer must not end holding it
            qToLittleEndian<quint32>(std::bit_cast<quint32>(value), bytes.data() + record * 84 + field);
        TLocationFixture f;
        f.WriteIndex(SampleIndex());
        f.WriteFile("Lakes.qdb", bytes);
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QVERIFY(db.Open("Lakes"));
        // South holds exactly records 1 and 4, both corrupt, so the listing is empty and both
        // count as skipped.
        QCOMPARE(Numbers(db.ListPlaces(db.RegionCode("Lakes", "South"))), std::vector<int>{});
        QCOMPARE(db.SkippedRecords(), 2);
        QCOMPARE(Numbers(db.ListPlaces(0)), (std::vector<int>{0, 2, 3}));
        // Still 2 after a second listing that also skipped them, so the count belongs to the
        // latest listing and does not add up across listings.
        QCOMPARE(db.SkippedRecords(), 2);
        // The current record stays the last sound one read, record 3, never the corrupt record 4
        // after it; the position is therefore (4, 5).
        QCOMPARE(db.Record(), LakesRecords()[3]); // the last sound record
        QCOMPARE(db.RecordPosition(), std::make_pair(4, 5));
        // A direct read of a corrupt record throws and leaves the current record unchanged.
        QVERIFY_THROWS_EXCEPTION(EFOpenError, db.ReadRecord(1));
        QCOMPARE(db.Record(), LakesRecords()[3]);
    }

    // The lines "stray" and "loose line" have no '=', so they add no region; the sections around
    // them still read fully.
    void lineWithoutEqualsIsNoRegion() {
        TLocationFixture f;
        f.WriteIndex(
            "[+All]\r\n+All=0\r\nstray\r\nLakes=7\r\n[Lakes]\r\n+All=0\r\nloose line\r\nNorth=3\r\n");
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QCOMPARE(db.RegionNames("Lakes"), QStringList({"+All", "North"}));
        QCOMPARE(db.RegionNames("+All"), QStringList({"+All", "Lakes"}));
        QCOMPARE(db.RegionLabel(Place(7, 0, "x"), "+All", "+All"), QString("Lakes"));
    }

    // One reader takes files from disk; the other takes the same index text and a map of file name
    // to bytes. Every listing, record and position must match between the two.
    void readsTheSameFromMemory() {
        TLocationFixture f;
        WriteSampleDatabase(f);
        TLocationDatabase disk, memory;
        disk.LoadIndex(f.Folder());
        TRecordFiles files;
        for (const char* name : {"Lakes.qdb", "Hills.qdb", "+All.qdb"}) {
            QFile file(f.Path(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            files.insert(name, file.readAll());
        }
        memory.LoadIndex(SampleIndex(), files);
        QCOMPARE(memory.DatabaseNames(), disk.DatabaseNames());
        // "Gone" is not in the index, so the in-memory reader refuses it as the disk reader would.
        QVERIFY(!memory.Open("Gone"));
        for (const QString& name : disk.DatabaseNames()) {
            QVERIFY(disk.Open(name));
            QVERIFY(memory.Open(name));
            for (const QString& region : disk.RegionNames(name)) {
                const int32_t code = disk.RegionCode(name, region);
                QCOMPARE(Numbers(memory.ListPlaces(code)), Numbers(disk.ListPlaces(code)));
                QCOMPARE(memory.Record(), disk.Record());
            }
            QCOMPARE(memory.ReadRecord(1), disk.ReadRecord(1));
            QCOMPARE(memory.RecordPosition(), disk.RecordPosition());
        }
    }

    // Each row replaces one file with a FIFO or a folder of the same name.
    void fileThatIsNotRegularNeverBlocks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fifo");
        QTest::newRow("index is a FIFO") << "Regions.idx" << true;
        QTest::newRow("index is a folder") << "Regions.idx" << false;
        QTest::newRow("record file is a FIFO") << "Lakes.qdb" << true;
        QTest::newRow("record file is a folder") << "Lakes.qdb" << false;
    }
    void fileThatIsNotRegularNeverBlocks() {
        QFETCH(QString, name);
        QFETCH(bool, fifo);
        TLocationFixture f;
        WriteSampleDatabase(f);
        // The regular file is removed first, so that mkfifo and mkdir can take its name.
        QVERIFY(QFile::remove(f.Path(name)));
        if (fifo)
            QCOMPARE(mkfifo(QFile::encodeName(f.Path(name)).constData(), 0600), 0);
        else
            QVERIFY(QDir(f.Folder()).mkdir(name));
        TLocationDatabase db;
        // Reading a FIFO that no one writes would wait for ever; the reader refuses it at once.
        try {
            db.LoadIndex(f.Folder());
            QVERIFY(db.Open("Lakes"));
            db.ListPlaces(0);
            // Reached only if none of the calls above threw.
            QFAIL("no error");
        } catch (const EFOpenError& e) {
            QVERIFY2(e.Message().contains(f.Path(name) + ": not a regular file"), qPrintable(e.Message()));
        }
        // A refused index leaves no databases; a refused record file leaves no record readable.
        if (name == "Regions.idx")
            QVERIFY(db.DatabaseNames().isEmpty());
        else
            QVERIFY_THROWS_EXCEPTION(EFOpenError, db.ReadRecord(0));
    }

    // The names kept for reuse follow the places listed: one place at the end of a file of five million
    // records keeps one name, not a slot for every record before it (2^31 records asked for 51 GB).
    void keptNamesFollowWhatIsListed() {
        // One record in region 2 sits after 4,999,999 zero records, which are region 0, so only it
        // is listed.
        TLocationFixture f;
        f.WriteIndex("[Big]\r\n+All=0\r\nA=1\r\nB=2\r\n");
        constexpr int count = 5'000'000;
        {
            QFile file(f.Path("Big.qdb"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Growing the file leaves a hole of zeros; then the real record is appended at the
            // end.
            QVERIFY(file.resize(qint64(count - 1) * LocationRecordSize)); // sparse: records of zeros
            QVERIFY(file.seek(file.size()));
            const QByteArray last = TLocationFixture::Records({Place(1, 2, "Near")});
            QCOMPARE(file.write(last), last.size());
        }
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QVERIFY(db.Open("Big"));
        const std::vector<TPlaceEntry> near = db.ListPlaces(2);
        QCOMPARE(near.size(), size_t(1));
        QCOMPARE(near[0].PlaceName, QString("Near"));
        QCOMPARE(near[0].Rec.RecordIndex, count - 1);
        // Fewer than 10,000 kept names, for a listing of one place, means the memory does not
        // scale with the record number.
        QVERIFY2(db.KeptNames() < 10'000, qPrintable(QString::number(db.KeptNames())));

        // The place list's ranks kept by record number follow the places ranked in the same way.
        TCollationRanks ranks;
        // Asked twice, the same one-place listing gets rank 0 both times, and the kept records
        // stay few like the kept names.
        QCOMPARE(ranks.RanksOf(near), std::vector<int32_t>{0});
        QCOMPARE(ranks.RanksOf(near), std::vector<int32_t>{0});
        QVERIFY2(ranks.KeptRecords() < 10'000, qPrintable(QString::number(ranks.KeptRecords())));
    }

    // An index larger than any real one is refused with a message before it is read.
    void oversizedIndexIsRefused() {
        TLocationFixture f;
        WriteSampleDatabase(f);
        QFile index(f.Path("Regions.idx"));
        QVERIFY(index.open(QIODevice::ReadWrite));
        // One byte over the limit is enough to be refused; the size is checked before any content
        // is read.
        QVERIFY(index.resize(MaxIndexBytes + 1));
        index.close();
        TLocationDatabase db;
        try {
            db.LoadIndex(f.Folder());
            QFAIL("no error");
        } catch (const EFOpenError& e) {
            QCOMPARE(e.Message(),
                     f.Path("Regions.idx") + " is larger than 16 MB: it cannot be a location index.");
        }
        // The refused load leaves no databases behind.
        QVERIFY(db.DatabaseNames().isEmpty());
    }

    // A listing holds at most MaxListedPlaces places and says when it left some out; a file of 2^31
    // records grew the program by gigabytes. Sparse files: records of zeros, all in region 0.
    void listingStopsAtItsCap_data() {
        // Each row is a record count for a sparse file whose records are all zero, so every one
        // has database 0 and region 0.
        QTest::addColumn<qint64>("records");
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("exactly the cap") << qint64(MaxListedPlaces) << false;
        QTest::newRow("one more") << qint64(MaxListedPlaces) + 1 << true;
        QTest::newRow("2^31 records") << (qint64(1) << 31) << true;
    }
    void listingStopsAtItsCap() {
        QFETCH(qint64, records);
        QFETCH(bool, leftOut);
        TLocationFixture f;
        f.WriteIndex("[+All]\r\n+All=0\r\n");
        QFile file(f.Path("+All.qdb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Some file systems cannot hold a sparse file of 2^31 × 84 bytes; the test then skips
        // rather than fails.
        if (!file.resize(records * LocationRecordSize))
            QSKIP("the file system holds no sparse file this large");
        file.close();
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        QVERIFY(db.Open("+All"));
        // All rows list exactly the cap; only PlacesLeftOut tells the cap row from the larger
        // ones.
        QCOMPARE(db.ListPlaces(0).size(), MaxListedPlaces);
        QCOMPARE(db.PlacesLeftOut(), leftOut);
        if (records <= qint64(MaxListedPlaces) + 1) { // a region's listing reads the whole file
            // No zero record is in region 5, so the list is empty, and left-out is reset by this
            // later listing.
            QVERIFY(db.ListPlaces(5).empty());
            QVERIFY(!db.PlacesLeftOut());
        }
    }

    // A file that reports 0 bytes but reads on and on (a /proc file stands in for one that grows) is read
    // no further than its size: the index is refused, the records list nothing. Read to its end, each
    // grew the program until it aborted.
    void endlessFileIsReadNoFurtherThanItsSize_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("index") << "Regions.idx";
        QTest::newRow("records") << "+All.qdb";
    }
    // The named file becomes a symbolic link to /proc/self/pagemap, which reports 0 bytes yet
    // yields data when read.
    void endlessFileIsReadNoFurtherThanItsSize() {
        QFETCH(QString, name);
        const QString endless = "/proc/self/pagemap";
        // Skipped where that file is absent or reports a size other than 0, since the test relies
        // on exactly that mismatch.
        if (!QFileInfo(endless).isFile() || QFileInfo(endless).size() != 0) QSKIP("no /proc/self/pagemap");
        TLocationFixture f;
        f.WriteIndex("[+All]\r\n+All=0\r\n");
        f.WriteRecords("+All.qdb", {Place(1, 0, "Solo")});
        QVERIFY(QFile::remove(f.Path(name)));
        QVERIFY(QFile::link(endless, f.Path(name)));
        TLocationDatabase db;
        if (name == "Regions.idx") {
            // Refused by the index loader, which also leaves the database list empty.
            QVERIFY_THROWS_EXCEPTION(EFOpenError, db.LoadIndex(f.Folder()));
            QVERIFY(db.DatabaseNames().isEmpty());
        } else {
            db.LoadIndex(f.Folder());
            QVERIFY(db.Open("+All"));
            QVERIFY(db.ListPlaces(0).empty());
            // The record file counts as 0 records, its reported size, so nothing is listed.
            QCOMPARE(db.RecordPosition().second, 0);
        }
    }

    // Database and region names are cut to MaxIndexNameLength when the index is read, and every lookup
    // works with the cut name: a region of millions of characters went into the settings whole.
    void longIndexNamesAreCut() {
        // A 100,000-character region and a 300-character database must both come back cut to
        // MaxIndexNameLength.
        TLocationFixture f;
        const QByteArray longDatabase(300, 'D'), longRegion(100'000, 'R');
        f.WriteIndex("[Lakes]\r\n+All=0\r\n" + longRegion + "=3\r\n[" + longDatabase + "]\r\n+All=0\r\n");
        f.WriteRecords("Lakes.qdb", {Place(7, 3, "Ashford"), Place(7, 4, "Cove")});
        TLocationDatabase db;
        db.LoadIndex(f.Folder());
        const QString region(MaxIndexNameLength, u'R');
        QCOMPARE(db.DatabaseNames(), QStringList({"Lakes", QString(MaxIndexNameLength, u'D')}));
        QCOMPARE(db.RegionNames("Lakes"), QStringList({"+All", region}));
        QVERIFY(db.Open("Lakes"));
        // Looking up the cut name finds region code 3, so record 0 (Ashford) lists.
        const std::vector<TPlaceEntry> places = db.ListPlaces(db.RegionCode("Lakes", region));
        QCOMPARE(Numbers(places), std::vector<int>{0});
        // With the region +All, the label is the record's region 3, which is the cut name, not the
        // long one.
        QCOMPARE(db.PickedName(db.ReadRecord(0), "Lakes", "+All"), "Ashford, " + region);
    }

    void countingStopsAtTheLargestRecordNumber() {
        // A sparse file of more records than 32-bit numbers can count: the scan stops after the record
        // numbered INT32_MAX - 1 instead of overflowing. It starts just before, to stay quick.
        TLocationFixture f;
        QFile file(f.Path("Huge.qdb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The size is computed in qint64, because INT32_MAX + 3 would overflow int and 84 times it
        // needs 64 bits.
        if (!file.resize(qint64(LocationRecordSize) * (qint64(INT32_MAX) + 3)))
            QSKIP("the file system holds no sparse file this large");
        file.close();
        const TQdbFile huge(f.Path("Huge.qdb"));
        // The file holds INT32_MAX + 3 records, but the count stops at INT32_MAX, leaving numbers
        // 0 to INT32_MAX − 1.
        QCOMPARE(huge.RecordCount(), INT32_MAX);
        std::vector<int> numbers;
        // Starting at INT32_MAX − 2, only that record and INT32_MAX − 1 are visited. The scan
        // still returns the capped count, INT32_MAX.
        QCOMPARE(huge.Scan([&](const char*, int number) { numbers.push_back(number); }, INT32_MAX - 2),
                 INT32_MAX);
        QCOMPARE(numbers, (std::vector<int>{INT32_MAX - 2, INT32_MAX - 1}));
    }

    // The rows split at commas and keep two tokens. A leading blank goes, but a blank just before
    // the comma stays with the place, and a third token is dropped.
    void presetTokens_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("region");
        QTest::newRow("place and region") << "Ashford, Hill Country"
                                          << "Ashford"
                                          << "Hill Country";
        QTest::newRow("place only") << "Ashford"
                                    << "Ashford"
                                    << "";
        QTest::newRow("blank before comma kept") << "Ashford , Hill Country"
                                                 << "Ashford "
                                                 << "Hill Country";
        QTest::newRow("third token dropped") << " Ashford,  Hill, Far \t"
                                             << "Ashford"
                                             << "Hill";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("trailing comma") << "Ashford,"
                                        << "Ashford"
                                        << "";
    }
    void presetTokens() {
        QFETCH(QString, text);
        QFETCH(QString, place);
        QFETCH(QString, region);
        QCOMPARE(PresetLocationTokens(text), std::make_pair(place, region));
    }

    void summaryTexts() {
        // Place's extra arguments are latitude, longitude and time zone, as the checks below show
        // (−26.13 gives "26.13S").
        LocationRecord r = Place(1, 1, "Johannesburg", -26.13f, 28.23f, 30);
        r.Altitude = 1694.4f;
        r.CoolingFirst = 29.56f;
        r.CoolingSecond = 17;
        r.HeatingDesign = -1.25f;
        r.WindSpeed = 3.5f;
        r.MaxDryBulb = 31.5f;
        r.MinDryBulb = -0.5f;
        r.DryBulbRange = 13.3f;
        const TLocationSummary s = LocationSummary(r);
        // Worked values: 1694.4 becomes "1694 m" with no decimals; 29.56 and 17 become "29.6/17.0"
        // with one decimal each; −1.25 becomes "-1.2".
        const QStringList expected = {"Latitude=26.13S",    "Longitude=28.23E",     "TimeZone=30E",
                                      "Altitude=1694 m",    "Cooling=29.6/17.0 °C", "Heating=-1.2 °C",
                                      "Wind Speed=3.5 m/s", "Max DryBulb=31.5 °C",  "Min DryBulb=-0.5 °C",
                                      "DB Range=13.3 °C"};
        for (int i = 0; i < LocationSummaryRows; ++i)
            QCOMPARE(s[size_t(i)].first + '=' + s[size_t(i)].second, expected[i]);

        // A latitude of zero shows as "0.00N". Negative longitude and time zone show their
        // absolute value with W.
        const TLocationSummary west = LocationSummary(Place(0, 0, "", 0, -73.97f, -75));
        QCOMPARE(west[0].second, QString("0.00N"));
        QCOMPARE(west[1].second, QString("73.97W"));
        QCOMPARE(west[2].second, QString("75W"));
        // The decimal separator follows the default locale; cleanup restores the C locale
        // afterwards.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(LocationSummary(r)[0].second, QString("26,13S"));
    }

    void sortedListFindsWithoutCase() {
        TPlaceListModel model;
        // Entries are given unsorted; the model sorts them without regard to case, with accented É
        // after the plain letters.
        model.SetPlaces({{"brook", {0}}, {"Ashford", {1}}, {"Été", {2}}, {"ashford", {3}}, {"Cove", {4}}});
        QStringList shown;
        for (int i = 0; i < model.rowCount(); ++i)
            shown << model.Entry(i).PlaceName;
        QCOMPARE(shown, QStringList({"Ashford", "ashford", "brook", "Cove", "Été"}));
        // Find returns the first row whose name matches without case; FindAll returns every such
        // row.
        QCOMPARE(model.Find("ASHFORD"), 0);
        QCOMPARE(model.FindAll("ASHFORD"), (std::vector<int>{0, 1}));
        QCOMPARE(model.Find("été"), 4);
        // A trailing blank is not trimmed, so "Ashford " matches nothing.
        QCOMPARE(model.Find("Ashford "), -1);
    }

    // Names collated ahead on another thread list as names collated on the spot would: a region listed
    // first, then every place with one name the collation ahead did not see.
    void collatedAheadListsTheSame() {
        const std::vector<TPlaceEntry> all{
            {"brook", {0}}, {"Ashford", {1}}, {"Été", {2}}, {"ashford", {3}}, {"Cove", {4}}, {"Abbey", {5}}};
        TPlaceListModel model;
        const auto shown = [&model] {
            QStringList names;
            for (int i = 0; i < model.rowCount(); ++i)
                names << model.Entry(i).PlaceName;
            return names;
        };
        // The first listing is made before anything is collated ahead.
        model.SetPlaces({all[0], all[4]});
        model.CollateAhead([] { return std::vector<QString>{"brook", "Ashford", "Été", "ashford", "Cove"}; });
        // The next listing uses the five names collated ahead and must come out as sorting on the
        // spot would.
        model.SetPlaces({all.begin(), all.end() - 1});
        QCOMPARE(shown(), QStringList({"Ashford", "ashford", "brook", "Cove", "Été"}));
        model.SetPlaces(all);
        // "Abbey" was not among the names collated ahead, yet it still sorts first.
        QCOMPARE(shown(), QStringList({"Abbey", "Ashford", "ashford", "brook", "Cove", "Été"}));
        // An empty result from the ahead-collation leaves later listings sorted as usual.
        model.CollateAhead([] { return std::vector<QString>{}; }); // an unreadable file: nothing changes
        model.SetPlaces({all[4], all[0]});
        QCOMPARE(shown(), QStringList({"brook", "Cove"}));
    }

    // Each row sets a default locale and gives the order expected under it.
    void sortsWithTheUsersCollation_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("sorted");
        // The C locale orders as the language-neutral Unicode order: accents count after letters.
        QTest::newRow("C") << "C"
                           << QStringList(
                                  {"Åland", "Évora", "São Paulo", "St. Ives", "Suva", "Zurich", "zürich"});
        QTest::newRow("English") << "en_GB"
                                 << QStringList({"Åland", "Évora", "São Paulo", "St. Ives", "Suva", "Zurich",
                                                 "zürich"});
        // Swedish files Å after Z.
        QTest::newRow("Swedish") << "sv_SE"
                                 << QStringList({"Évora", "São Paulo", "St. Ives", "Suva", "Zurich", "zürich",
                                                 "Åland"});
    }
    void sortsWithTheUsersCollation() {
        QFETCH(QString, locale);
        QFETCH(QStringList, sorted);
        // The collation follows QLocale's default; cleanup resets it after each row.
        QLocale::setDefault(QLocale(locale));
        const QStringList names = {"Zurich", "São Paulo", "Suva", "zürich", "Évora", "St. Ives", "Åland"};
        std::vector<TPlaceEntry> places;
        for (int i = 0; i < names.size(); ++i)
            places.push_back({names[i], {i}});
        TPlaceListModel model;
        model.SetPlaces(places);
        QStringList shown;
        for (int i = 0; i < model.rowCount(); ++i)
            shown << model.Entry(i).PlaceName;
        QCOMPARE(shown, sorted);
        // The database and region boxes sort by the same collation as the place list.
        QCOMPARE(SortedByLocationKey(names), sorted); // the database and region boxes
        // Listed again, a part of the names and then new ones: the order stays the collation's.
        model.SetPlaces({places[2], places[1]});
        QCOMPARE(model.Entry(0).PlaceName, QString("São Paulo"));
        // New names Aarhus and Sa are mixed with old ones. Under Swedish, Åland moves after
        // Zurich, while the other locales put it second.
        model.SetPlaces({places[0], {"Aarhus", {9}}, places[6], {"Sa", {8}}});
        for (int i = 0; i < model.rowCount(); ++i)
            shown[i] = model.Entry(i).PlaceName;
        QCOMPARE(shown.first(4), locale == "sv_SE" ? QStringList({"Aarhus", "Sa", "Zurich", "Åland"})
                                                   : QStringList({"Aarhus", "Åland", "Sa", "Zurich"}));
    }
};

QTEST_GUILESS_MAIN(TestLocationDb)
#include "tst_locationdb.moc"
