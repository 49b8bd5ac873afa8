/*
 * Implements TLocationDatabase on top of a TMemIniFile index and one TQdbFile for the open
 * database. LoadIndex, from a folder or from memory, must come first: Open looks up the record
 * file by DatabaseFileName, either in the in-memory file map or beside the index. ListPlaces,
 * MatchingRecords and ReadRecord then scan or read that file. They share record_, recordNumber_
 * and the names_ cache, which Open and Release reset. Label lookups keep their last answer in
 * lastDatabase_ and lastRegion_, which outlive Release.
 */
#include "LocationDb.h"

#include "storage/RegularFile.h"
#include "storage/TextRules.h"
#include "storage/TxIniFiles.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

const QString AllDatabaseName = QStringLiteral("+All");

QString MissingDatabaseMessage(const QString& databaseName) {
    return QStringLiteral("The ") + databaseName + QStringLiteral(" Database has not been installed...") +
           QStringLiteral("\r\nPlease install the Varnholt Terralog Database.");
}

TLocationDatabase::TLocationDatabase() = default;
TLocationDatabase::~TLocationDatabase() = default;

// Release comes first, so a missing file, or one that throws, leaves an empty but non-null index
// and no open database. memoryFiles_ is cleared, so RecordFile looks in folder_.
void TLocationDatabase::LoadIndex(const QString& folder) {
    Release();
    folder_ = folder;
    index_ = std::make_unique<TMemIniFile>();
    const QString path = folder + QStringLiteral("Regions.idx");
    if (!QFileInfo::exists(path)) return;
    const std::unique_ptr<QFile> file = OpenRegularFile(path);
    // Both size checks below throw the same error.
    const auto tooLarge = [&path] {
        return EFOpenError(QStringLiteral("%1 is larger than %2 MB: it cannot be a location index.")
                               .arg(path, QString::number(MaxIndexBytes >> 20)));
    };
    // A file that reports too large a size is refused before any byte is read.
    if (file->size() > MaxIndexBytes) throw tooLarge();
    // The size is no bound on what a file reads: one that grows, or one of /proc, reports 0 bytes.
    const QByteArray bytes = ReadAtMost(*file, MaxIndexBytes + 1);
    if (bytes.size() > MaxIndexBytes) throw tooLarge();
    // ReadAtMost may stop early on an error, so the bytes are only loaded once the device reports
    // none.
    if (file->error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Cannot read %1: %2").arg(path, file->errorString()));
    index_->LoadFromBytes(bytes, MaxIndexNameLength);
}

// Release also resets memoryFiles_, so the record files are moved in only after it.
void TLocationDatabase::LoadIndex(QByteArrayView index, TRecordFiles recordFiles) {
    Release();
    memoryFiles_ = std::move(recordFiles);
    index_ = std::make_unique<TMemIniFile>();
    index_->LoadFromBytes(index, MaxIndexNameLength);
}

// Emptying file_ makes IsOpen() false, and recordNumber_ = -1 makes RecordPosition() start at 0.
void TLocationDatabase::Release() {
    index_.reset();
    memoryFiles_.reset();
    openDatabase_.clear();
    file_ = TQdbFile();
    recordNumber_ = -1;
    skipped_ = 0;
    placesLeftOut_ = false;
    names_ = {};
}

QStringList TLocationDatabase::DatabaseNames() const {
    QStringList names;
    if (index_) index_->SectionNames(names);
    return names;
}

QStringList TLocationDatabase::RegionNames(const QString& database) const {
    QStringList keys;
    if (index_) index_->SectionKeys(database, keys);
    keys.removeAll(QString()); // a line without "=" is no region
    return keys;
}

int32_t TLocationDatabase::RegionCode(const QString& database, const QString& region) const {
    return index_ ? index_->ValueInt(database, region, 0) : 0;
}

// A default TQdbFile, with an empty path, means the file is absent, and Open tests for that. On
// disk only existence is checked here; the file is opened when read.
TQdbFile TLocationDatabase::RecordFile(const QString& database) const {
    const QString name = DatabaseFileName(database);
    if (memoryFiles_) {
        const auto it = memoryFiles_->constFind(name);
        return it == memoryFiles_->cend() ? TQdbFile() : TQdbFile(name, *it);
    }
    const QString path = folder_ + name;
    return QFileInfo::exists(path) ? TQdbFile(path) : TQdbFile();
}

// The state is replaced only on success. names_ is emptied because its names belong to the
// previous file.
bool TLocationDatabase::Open(const QString& database) {
    TQdbFile file = RecordFile(database);
    if (file.Path().isEmpty()) return false;
    file_ = std::move(file);
    openDatabase_ = database;
    recordNumber_ = -1;
    skipped_ = 0;
    names_ = {};
    return true;
}

// Example: with names_ empty and n = 0, the cache grows to max(1, min(0, count)) = 1. At n = 1 it
// grows to 2, and then doubles, never past RecordCount(). With listed = 0 and n = 5,000,000,
// KeepsSlotFor fails (5,000,000 ≥ 4,194,304), so the name is made but not kept.
QString TLocationDatabase::PlaceNameOf(const char* bytes, int number, size_t listed) {
    const auto n = size_t(number);
    if (n >= names_.size()) {
        if (!KeepsSlotFor(n, listed)) return RecordPlaceName(bytes);
        names_.resize(std::max(n + 1, std::min(2 * names_.size(), size_t(file_.RecordCount()))));
    }
    // A cached name is reused only while the record's bytes still read as it; otherwise it is
    // remade.
    if (names_[n].isNull() || !RecordPlaceNameIs(bytes, names_[n])) names_[n] = RecordPlaceName(bytes);
    return names_[n];
}

std::vector<TPlaceEntry> TLocationDatabase::ListPlaces(int32_t regionCode) {
    std::vector<TPlaceEntry> places;
    if (!IsOpen()) return places;
    // In "+All" the code compared is the record's database code, whatever the case of the name.
    const bool byDatabase = openDatabase_.compare(AllDatabaseName, Qt::CaseInsensitive) == 0;
    // Room for all places at once, up to a bound: a file of billions of records grows the list as read.
    if (regionCode == 0) places.reserve(std::min(size_t(file_.RecordCount()), MaxListedPlaces));
    // The bytes handed to visit lie in the scan's buffer, so the last sound record is copied for
    // decoding after the scan.
    LocationRecordBytes last;
    int lastNumber = -1, skipped = 0;
    bool full = false;
    file_.Scan(
        [&](const char* bytes, int number) {
            if (!RecordNumbersFinite(bytes)) {
                ++skipped;
                return;
            }
            const int32_t code = byDatabase ? RecordDatabaseCode(bytes) : RecordRegionCode(bytes);
            if (regionCode == 0 || code == regionCode) {
                // The first match past the limit sets full, and goOn then stops the scan. That
                // record is neither listed nor copied.
                if (places.size() == MaxListedPlaces) {
                    full = true;
                    return;
                }
                places.push_back({PlaceNameOf(bytes, number, places.size()), {number}});
            }
            // This runs for every sound record, listed or not.
            std::memcpy(last.data(), bytes, last.size());
            lastNumber = number;
        },
        0, [&full] { return !full; });
    // Set only after Scan returns: if it throws, the previous counts stay.
    skipped_ = skipped;
    placesLeftOut_ = full;
    // When no sound record was read, record_ and recordNumber_ keep their earlier values.
    if (lastNumber >= 0) {
        record_ = DecodeLocationRecord(last.data());
        recordNumber_ = lastNumber;
    }
    return places;
}

std::function<std::vector<QString>()> TLocationDatabase::PlaceNamesReader() const {
    // The lambda captures a copy of file_, so a later Open or Release does not affect it. It gives
    // one entry per record, so positions match record numbers.
    return [file = file_] {
        std::vector<QString> names;
        try {
            file.Scan([&names](const char* bytes, int) {
                names.push_back(RecordNumbersFinite(bytes) ? RecordPlaceName(bytes) : QString());
            });
        } catch (const EFOpenError&) {
            names.clear();
        }
        return names;
    };
}

// Sorting lets one scan serve all numbers. Example: {9, 3, 3} becomes {3, 3, 9}; the scan starts
// at 3, tests record 3 once, passes over 4 to 8 and tests 9. A duplicate yields one entry, and
// negative numbers are never matched.
std::vector<int> TLocationDatabase::MatchingRecords(std::vector<int> numbers,
                                                    const std::function<bool(const LocationRecord&)>& test) {
    std::vector<int> found;
    if (!IsOpen() || numbers.empty()) return found;
    std::sort(numbers.begin(), numbers.end());
    auto next = numbers.cbegin();
    file_.Scan(
        [&](const char* bytes, int number) {
            while (next != numbers.cend() && *next < number)
                ++next;
            if (next != numbers.cend() && *next == number && RecordNumbersFinite(bytes) &&
                test(DecodeLocationRecord(bytes)))
                found.push_back(number);
        },
        std::max(numbers.front(), 0));
    return found;
}

// record_ changes only after the finiteness check, so a corrupt record leaves the earlier one. The
// message counts records from 1.
const LocationRecord& TLocationDatabase::ReadRecord(int n) {
    if (!IsOpen()) throw EFOpenError(QStringLiteral("No location database is open."));
    const LocationRecord record = file_.Read(n);
    if (!NumbersFinite(record))
        throw EFOpenError(QStringLiteral("Record %1 of %2 is corrupt: it holds a number that is not finite.")
                              .arg(n + 1)
                              .arg(file_.Path()));
    record_ = record;
    recordNumber_ = n;
    return record_;
}

std::pair<int, int> TLocationDatabase::RecordPosition() const {
    return {recordNumber_ + 1, file_.Path().isEmpty() ? 0 : file_.RecordCount()};
}

// The cache is asked before the index, so an answer found before Release is still given. An empty
// answer is not remembered.
QString TLocationDatabase::DatabaseOfCode(int32_t code) {
    if (lastDatabase_ && lastDatabase_->code == code) return lastDatabase_->name;
    if (!index_) return {};
    // In "+All" each key names a database and its value is the database code.
    const QString name = index_->KeyOfValueInt(AllDatabaseName, code);
    if (!name.isEmpty()) lastDatabase_ = RememberedDatabase{code, name};
    return name;
}

QString TLocationDatabase::RegionOfCode(const QString& section, int32_t code) {
    if (lastRegion_ && lastRegion_->code == code && lastRegion_->section == section) return lastRegion_->name;
    if (!index_) return {};
    const QString name = index_->KeyOfValueInt(section, code);
    if (!name.isEmpty()) lastRegion_ = RememberedRegion{section, code, name};
    return name;
}

// Example: database "+All", region "+All", DatabaseCode 3, RegionCode 12. The label becomes the
// key of 3 in "+All", then the key of 12 in that database's section. With RegionCode 0 the
// database name stays.
QString TLocationDatabase::RegionLabel(const LocationRecord& record, const QString& database,
                                       const QString& region) {
    QString label = database != AllDatabaseName ? database : DatabaseOfCode(record.DatabaseCode);
    if (record.RegionCode != 0)
        label = region != AllDatabaseName ? region : RegionOfCode(label, record.RegionCode);
    return label;
}

QString TLocationDatabase::PickedName(const LocationRecord& record, const QString& database,
                                      const QString& region) {
    return record.PlaceName + QStringLiteral(", ") + RegionLabel(record, database, region);
}

// Example: "Ashford, Hill, Kent" gives "Ashford" and "Hill". "Ashford" alone gives "Ashford" and
// an empty region. "Ashford ," gives "Ashford " and an empty region.
std::pair<QString, QString> PresetLocationTokens(const QString& locationName) {
    const QString text = TrimCodes(locationName);
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) return {text, {}};
    QString rest = text.mid(comma + 1);
    qsizetype start = 0;
    while (start < rest.size() && IsBlankCode(rest[start].unicode()))
        ++start;
    rest = rest.mid(start);
    return {text.left(comma), rest.left(rest.indexOf(u',') < 0 ? rest.size() : rest.indexOf(u','))};
}
