/*
 * Turns folders of CSV source files into location record files and their index, and turns a record
 * file back into CSV. ReadQdbSources makes one QdbDatabase per sorted *.csv file and hands each to
 * a SourceReader, which checks the header and every row and collects region names.
 * WriteQdbDatabase encodes each database's records, joins them into one combined file, writes the
 * index from QdbIndexText, and commits through TQdbOutput. Errors pile up in one list, so a single
 * run reports every bad file and line. DumpQdbFile scans a record file and streams CSV through a
 * BlockWriter, using the same NumberColumns table as the reader.
 */
#include "QdbSources.h"

#include "CsvText.h"
#include "QdbOutput.h"
#include "locations/LocationDb.h"
#include "locations/PlaceListModel.h"
#include "locations/QdbFile.h"
#include "storage/RegularFile.h"
#include "storage/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <charconv>
#include <cmath>
#include <set>

// ReadText compares the trimmed header line with this text exactly. Blanks around the line are
// allowed, but blanks between columns are not. The column order is region, name, then
// NumberColumns in table order.
const char* const QdbSourceHeader = "region,name,latitude,longitude,timezone,altitude,cooling_first,"
                                    "cooling_second,heating_design,wind_speed,max_dry_bulb,min_dry_bulb,"
                                    "dry_bulb_range";

namespace {

// Number columns of a source row, from column 2 on, with the record field each fills and its range.
struct NumberColumn {
    const char* name;
    // A pointer to member, so ReadRow writes a field and DumpQdbFile reads it through the same
    // table entry. The table order therefore fixes the column order of both the source and the
    // dump.
    float LocationRecord::*field;
    double low, high;
};
// A column bounded by Any takes any ordinary value, but a finite float beyond ±1e30, such as 1e31,
// is still refused.
constexpr double Any = 1e30;
const NumberColumn NumberColumns[] = {
    {"latitude", &LocationRecord::Latitude, -90, 90},
    {"longitude", &LocationRecord::Longitude, -180, 180},
    {"timezone", &LocationRecord::TimeZone, -180, 210}, // UTC-12 to UTC+14 (Samoa 195, Kiribati 210)
    {"altitude", &LocationRecord::Altitude, -500, 9000},
    {"cooling_first", &LocationRecord::CoolingFirst, -Any, Any},
    {"cooling_second", &LocationRecord::CoolingSecond, -Any, Any},
    {"heating_design", &LocationRecord::HeatingDesign, -Any, Any},
    {"wind_speed", &LocationRecord::WindSpeed, 0, Any},
    {"max_dry_bulb", &LocationRecord::MaxDryBulb, -Any, Any},
    {"min_dry_bulb", &LocationRecord::MinDryBulb, -Any, Any},
    {"dry_bulb_range", &LocationRecord::DryBulbRange, 0, Any},
};
// 2 name columns plus 11 number columns gives 13 fields per row.
constexpr int ColumnCount = 2 + int(std::size(NumberColumns));

// A number as written in the source, independent of any locale; false for anything else.
bool ReadFloat(const QString& text, float& value) {
    const QByteArray bytes = text.trimmed().toUtf8();
    const char* end = bytes.constData() + bytes.size();
    // from_chars ignores the locale, so "12,5" stops at the comma and fails. "nan" and "inf"
    // parse, but isfinite refuses them. An out-of-range value sets ec and is refused.
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value);
    // ptr == end refuses trailing text such as "12abc". For " 51.5 ", trimming leaves "51.5",
    // which parses whole.
    return ec == std::errc() && ptr == end && std::isfinite(value) && !bytes.isEmpty();
}

// Why a name cannot be a place, region or database name of the index and record files; empty if it can.
QString NameProblem(const QString& name, int maxBytes) {
    // The checks run in order and the first problem found is the one reported. A maxBytes of 0
    // means no length limit.
    if (name.isEmpty()) return QStringLiteral("is empty");
    if (name != name.trimmed()) return QStringLiteral("has blanks at its ends");
    if (!FitsWin1252(name)) return QStringLiteral("holds characters outside Windows-1252");
    if (maxBytes > 0 && EncodeWin1252(name).size() > maxBytes)
        return QStringLiteral("is longer than %1 characters").arg(maxBytes);
    for (QChar c : name)
        if (c.unicode() < 32) return QStringLiteral("holds a control character");
    // A location name is "Place, Region": a comma in either would split it in the wrong place and
    // re-select another place.
    if (name.contains(u',')) return QStringLiteral("holds a comma");
    return {};
}

// The index written by QdbIndexText is "key=value" lines under "[section]" lines, with ';'
// comments. A name holding '=' would split its line, and one starting with '[' or ';' would read
// as a header or comment. A name equal to AllDatabaseName, compared without case, would collide
// with the "all" entry.
QString IndexNameProblem(const QString& name) {
    QString problem = NameProblem(name, 0);
    if (problem.isEmpty() &&
        (name.contains(u'=') || name.startsWith(u';') || name.startsWith(u'[') || name.startsWith(u'#')))
        problem = QStringLiteral("holds '=' or starts with ';', '#' or '['");
    if (problem.isEmpty() && name.compare(AllDatabaseName, Qt::CaseInsensitive) == 0)
        problem = QStringLiteral("is reserved");
    return problem;
}

// One reader per source file, so the region maps cover a single database. Every failure goes into
// the shared errors list, and reading continues so that all bad lines are reported.
class SourceReader {
public:
    SourceReader(const QString& path, QStringList& errors) : path_(path), errors_(errors) {}

    bool Read(QdbDatabase& db) {
        QFile file;
        QString reason;
        if (!OpenRegularFile(file, path_, &reason)) return Fail(0, reason);
        if (file.size() > MaxQdbSourceBytes)
            return Fail(0, QStringLiteral("larger than %1 MB").arg(MaxQdbSourceBytes >> 20));
        // Reading one byte past the limit catches content larger than the size the file reported.
        const QByteArray bytes = ReadAtMost(file, MaxQdbSourceBytes + 1);
        if (bytes.size() > MaxQdbSourceBytes)
            return Fail(0, QStringLiteral("larger than %1 MB").arg(MaxQdbSourceBytes >> 20));
        return ReadText(bytes, db);
    }

    bool ReadText(QByteArrayView bytes, QdbDatabase& db) {
        // Lines split on '\n' and lose a trailing '\r', so both LF and CRLF files read. Line
        // numbers (i + 1) count every line, blank and comment lines included.
        const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
        bool headerSeen = false;
        bool ok = true;
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            if (line.endsWith(u'\r')) line.chop(1);
            // "#" lines are comments before the header; after it every line that is not blank is a row.
            if (line.trimmed().isEmpty() || (!headerSeen && line.startsWith(u'#'))) continue;
            if (!headerSeen) {
                headerSeen = true;
                if (line.trimmed() != QLatin1String(QdbSourceHeader))
                    ok = Fail(i + 1, QStringLiteral("the header must be: %1").arg(QdbSourceHeader));
                continue;
            }
            // ReadRow comes before "&& ok" so every row is still read after an earlier failure.
            // Putting it after would short-circuit and stop reporting.
            ok = ReadRow(line, i + 1, db) && ok;
        }
        // An empty file, or one holding only comments and blank lines, fails.
        if (!headerSeen) ok = Fail(0, QStringLiteral("no header line"));
        return ok;
    }

private:
    bool ReadRow(const QString& line, int lineNo, QdbDatabase& db) {
        QStringList fields;
        if (!SplitCsvLine(line, fields)) return Fail(lineNo, QStringLiteral("unbalanced quotes"));
        if (fields.size() != ColumnCount)
            return Fail(lineNo, QStringLiteral("%1 fields, expected %2").arg(fields.size()).arg(ColumnCount));
        LocationRecord r;
        // db.Code is set by the caller before Read.
        r.DatabaseCode = db.Code;
        const QString region = fields[0].trimmed();
        // A row with an empty region keeps the record's default region code.
        if (!region.isEmpty()) {
            const int index = RegionIndex(region, db);
            if (index < 0) return Fail(lineNo, QStringLiteral("region name '%1' %2").arg(region, problem_));
            // Region codes start at 1, matching the "Region=i+1" lines of QdbIndexText, where 0 is
            // the AllDatabaseName entry.
            r.RegionCode = int32_t(index + 1);
        }
        r.PlaceName = fields[1].trimmed();
        if (const QString p = NameProblem(r.PlaceName, MaxPlaceNameLength); !p.isEmpty())
            return Fail(lineNo, QStringLiteral("place name '%1' %2").arg(r.PlaceName, p));
        for (int c = 0; c < int(std::size(NumberColumns)); ++c) {
            const NumberColumn& col = NumberColumns[c];
            float v = 0;
            // For example, latitude "91" is above 90 and wind_speed "-1" is below 0, so both are
            // refused. ReadFloat trims the field itself.
            if (!ReadFloat(fields[c + 2], v) || v < col.low || v > col.high)
                return Fail(lineNo, QStringLiteral("%1 '%2' is not a number in the range of the record")
                                        .arg(col.name, fields[c + 2]));
            r.*col.field = v;
        }
        db.Records.push_back(r);
        return true;
    }

    // The position of a row's region in db.Regions, added when new; -1 with problem_ set when the name
    // cannot be a region. Rows come in thousands per region, so a region seen before is found by its
    // text in one look-up, and a new one is checked and keyed once.
    int RegionIndex(const QString& region, QdbDatabase& db) {
        // "Texas" seen a second time is found here at once. "TEXAS" misses this map, passes the
        // checks, gets the same key, and maps to the first spelling's position. The index keeps
        // only that first spelling.
        if (const auto seen = byText_.constFind(region); seen != byText_.cend()) return *seen;
        problem_ = IndexNameProblem(region);
        if (!problem_.isEmpty()) return -1;
        // Index keys are matched without regard to case, so regions differing only in case are one.
        const QByteArray key = LocationSortKey(region);
        auto index = byKey_.constFind(key);
        if (index == byKey_.cend()) {
            // The size taken before the append is the position the new region gets.
            index = byKey_.insert(key, int(db.Regions.size()));
            db.Regions << region;
        }
        byText_.insert(region, *index);
        return *index;
    }

    // Always false, so callers can "return Fail(...)". A lineNo of 0 gives a whole-file message
    // without a line number.
    bool Fail(int lineNo, const QString& why) {
        errors_ << (lineNo > 0 ? QStringLiteral("%1:%2: %3").arg(path_, QString::number(lineNo), why)
                               : QStringLiteral("%1: %2").arg(path_, why));
        return false;
    }

    QString path_;
    QStringList& errors_;
    QHash<QString, int> byText_;   // every region text met, as written, to its position
    QHash<QByteArray, int> byKey_; // the search key of each region to its position
    QString problem_;
};

void AppendRecords(QByteArray& bytes, const std::vector<LocationRecord>& records) {
    LocationRecordBytes one;
    for (const LocationRecord& r : records)
        if (EncodeLocationRecord(r, one)) bytes.append(one.data(), one.size());
}

} // namespace

// The first section lists AllDatabaseName=0 and each database with its code. Then each database
// gets its own section, with AllDatabaseName=0 followed by its regions numbered from 1 in the
// order first met. Lines end in CRLF.
QByteArray QdbIndexText(const std::vector<QdbDatabase>& databases) {
    QString text = QStringLiteral("; Sample location database, built by qdb from data/locations\r\n");
    text += QStringLiteral("[%1]\r\n%1=0\r\n").arg(AllDatabaseName);
    for (const QdbDatabase& db : databases)
        text += QStringLiteral("%1=%2\r\n").arg(db.Name, QString::number(db.Code));
    for (const QdbDatabase& db : databases) {
        text += QStringLiteral("\r\n[%1]\r\n%2=0\r\n").arg(db.Name, AllDatabaseName);
        for (int i = 0; i < db.Regions.size(); ++i)
            text += QStringLiteral("%1=%2\r\n").arg(db.Regions[i], QString::number(i + 1));
    }
    return EncodeWin1252(text); // every name was checked when it was read
}

namespace {

QString NumberText(float v) {
    char buf[32];
    // For example, 100.0f gives "100", and 0.1f gives "0.1" rather than its full binary expansion.
    const auto res = std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back the same
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace

// Reads text already in memory; name appears only in messages. No size limit is checked here.
bool ReadQdbSourceText(const QString& name, QByteArrayView text, QdbDatabase& db, QStringList& errors) {
    return SourceReader(name, errors).ReadText(text, db);
}

bool ReadQdbSources(const QString& folder, std::vector<QdbDatabase>& databases, QStringList& errors) {
    QStringList files = QDir(folder).entryList(
        {QStringLiteral("*.csv")}, QDir::Files | QDir::System); // a FIFO or device is named, then refused
    // Sorting by code units makes codes follow file names: the n-th file in order gets code n.
    std::sort(files.begin(), files.end());
    std::set<QString> recordFiles;
    bool ok = true;
    for (const QString& name : files) {
        const QString path = QDir(folder).filePath(name);
        QdbDatabase db;
        db.Name = QFileInfo(name).completeBaseName();
        db.Code = int32_t(databases.size() + 1);
        const QString fileKey = DatabaseFileName(db.Name).toLower();
        // Database names also become "[section]" headers, so ']' is refused as well. A database
        // with a bad name is still read and kept, so its rows are checked and later codes keep
        // their positions.
        if (const QString p = IndexNameProblem(db.Name); !p.isEmpty() || db.Name.contains(u']')) {
            errors << QStringLiteral("%1: database name '%2' %3")
                          .arg(path, db.Name, p.isEmpty() ? "holds ']'" : p);
            ok = false;
        } else if (!recordFiles.insert(fileKey).second) {
            errors << QStringLiteral("%1: database '%2' would share the record file %3 with another")
                          .arg(path, db.Name, DatabaseFileName(db.Name));
            ok = false;
        }
        ok = SourceReader(path, errors).Read(db) && ok;
        databases.push_back(std::move(db));
    }
    if (files.isEmpty()) {
        errors << QStringLiteral("%1: no *.csv source files").arg(folder);
        ok = false;
    }
    return ok;
}

// Any failure returns before Commit. The TQdbOutput destructor then removes the new folder, and
// the old one stays as it was. The combined file holds every database's records in database order.
bool WriteQdbDatabase(const std::vector<QdbDatabase>& databases, const QString& folder, QString& error) {
    TQdbOutput output;
    if (!output.Begin(folder, error)) return false;
    QByteArray all;
    for (const QdbDatabase& db : databases) {
        QByteArray bytes;
        AppendRecords(bytes, db.Records);
        all += bytes;
        if (!output.Write(DatabaseFileName(db.Name), bytes, error)) return false;
    }
    return output.Write(DatabaseFileName(AllDatabaseName), all, error) &&
           output.Write(QStringLiteral("Regions.idx"), QdbIndexText(databases), error) && output.Commit(error);
}

// Backslashes are doubled first, so a written "\x" always starts an escape. Characters below 0x20
// and from 0x7F to 0x9F become two uppercase hex digits: tab gives "\x09", U+0085 gives "\x85".
QString EscapedName(const QString& name) {
    QString text;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            text += QStringLiteral("\\\\");
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            text += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else
            text += c;
    }
    return text;
}

namespace {

// Output collected in blocks, so that a file of millions of records streams in constant memory.
class BlockWriter {
public:
    explicit BlockWriter(QIODevice& out) : out_(out) {}
    // Text is held as UTF-8 and written once the block reaches 65536 bytes.
    void Add(const QString& text) {
        block_ += text.toUtf8();
        if (block_.size() >= BlockSize) Flush();
    }
    // A short write counts as a failure. After one, later blocks are dropped and every Flush
    // returns false.
    bool Flush() {
        if (failed_ || block_.isEmpty()) return !failed_;
        failed_ = out_.write(block_) != block_.size();
        block_.clear();
        return !failed_;
    }
    bool Failed() const { return failed_; }

private:
    static constexpr qsizetype BlockSize = 1 << 16;
    QIODevice& out_;
    QByteArray block_;
    bool failed_ = false;
};

} // namespace

bool DumpQdbFile(const QString& path, QIODevice& out, QString& error) {
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("%1: no such record file").arg(path);
        return false;
    }
    // QFileInfo follows links, so a link to a regular file passes.
    if (!info.isFile()) {
        error = QStringLiteral("%1: not a regular file").arg(path);
        return false;
    }
    BlockWriter writer(out);
    writer.Add(QStringLiteral("record,database_code,region_code,name,latitude,longitude,timezone,altitude,"
                              "cooling_first,cooling_second,heating_design,wind_speed,max_dry_bulb,"
                              "min_dry_bulb,dry_bulb_range\n"));
    try {
        // After a write failure, the remaining records are skipped without encoding.
        TQdbFile(path).Scan([&writer](const char* bytes, int number) {
            if (writer.Failed()) return;
            const LocationRecord r = DecodeLocationRecord(bytes);
            QString line = QStringLiteral("%1,%2,%3,%4")
                               .arg(number)
                               .arg(r.DatabaseCode)
                               .arg(r.RegionCode)
                               .arg(CsvField(SpreadsheetSafe(EscapedName(r.PlaceName))));
            for (const NumberColumn& col : NumberColumns)
                line += u',' + NumberText(r.*col.field);
            writer.Add(line + u'\n');
        });
    } catch (const EFOpenError& e) {
        error = e.Message();
        return false;
    }
    // Writes the last partial block and also reports any earlier write failure.
    if (!writer.Flush()) {
        error = QStringLiteral("cannot write the output: %1").arg(out.errorString());
        return false;
    }
    return true;
}
