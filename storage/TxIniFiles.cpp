/*
 * An in-memory INI store. File bytes are split into lines and grouped under bracketed headers into
 * a section list, where each header line owns a child list of "name=value" lines.
 * THashedStringList answers lookups through a TStringHash of whole lines or of names, which it
 * rebuilds lazily after any edit; keys are upper-cased when the list is case-insensitive.
 * TMemIniFile adds a per-section reverse index from integer value to key, cached by section
 * pointer and cleared by every change the store makes. TCustomIniFile builds integer and boolean
 * access on ValueText and StoreValue.
 */
#include "storage/TxIniFiles.h"

#include "storage/FastHash.h"
#include "storage/IntText.h"
#include "storage/TextRules.h"
#include "storage/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

// ---- TStringHash ----

namespace {
// A power of two, because BucketOf masks the hash with the bucket count less one; Grow keeps it so
// by doubling.
constexpr size_t StartBuckets = 16;
}

TStringHash::TStringHash() : buckets_(StartBuckets, -1) {}

int TStringHash::Find(QByteArrayView key, size_t hash) const {
    for (int i = buckets_[BucketOf(hash)]; i >= 0; i = items_[size_t(i)].next) {
        const Item& item = items_[size_t(i)];
        // The stored hash is compared before the bytes, so most mismatches cost no byte
        // comparison.
        if (item.hash == hash && item.key == key) return i;
    }
    return -1;
}

void TStringHash::Append(QByteArray key, size_t hash, qint32 value) {
    // With 16 buckets the 17th item doubles them to 32 before it is linked, so items never
    // outnumber buckets.
    if (items_.size() >= buckets_.size()) Grow();
    int& head = buckets_[BucketOf(hash)];
    // The new item takes the old head as its next and becomes the head, so it is found before
    // older equal keys.
    items_.push_back(Item{std::move(key), hash, value, head});
    head = int(items_.size() - 1);
}

void TStringHash::Add(QByteArray key, qint32 value) {
    const size_t hash = FastHash(key);
    Append(std::move(key), hash, value);
}

void TStringHash::Grow() {
    // Every chain is emptied and rebuilt from items_, whose order and indexes stay as they were.
    buckets_.assign(buckets_.size() * 2, -1);
    // Relinked in the order they were added, so later equal keys stay nearer the head.
    for (size_t i = 0; i < items_.size(); ++i) {
        int& head = buckets_[BucketOf(items_[i].hash)];
        items_[i].next = head;
        head = int(i);
    }
}

qint32 TStringHash::ValueOf(QByteArrayView key) const {
    const int i = Find(key, FastHash(key));
    return i < 0 ? -1 : items_[size_t(i)].value;
}

qint32 TStringHash::FindOrAdd(QByteArray key, qint32 value) {
    const size_t hash = FastHash(key);
    const int i = Find(key, hash);
    // An existing item keeps its value, so the first value added under a key wins; ValueLines
    // relies on this.
    if (i >= 0) return items_[size_t(i)].value;
    Append(std::move(key), hash, value);
    return value;
}

void TStringHash::Clear() {
    items_.clear();
    buckets_.assign(StartBuckets, -1);
}

// ---- THashedStringList ----

THashedStringList::THashedStringList() = default;
THashedStringList::~THashedStringList() = default;

QByteArray THashedStringList::Names(int index) const {
    const QByteArray& text = Strings(index);
    // Only the first "=" splits, so "a=b=c" has the name "a".
    const qsizetype eq = text.indexOf('=');
    return eq < 0 ? QByteArray() : text.left(eq);
}

void THashedStringList::SetCaseSensitive(bool value) {
    // An unchanged setting returns early and keeps the indexes valid.
    if (value == caseSensitive_) return;
    caseSensitive_ = value;
    Changed();
}

int THashedStringList::Add(QByteArrayView text, std::unique_ptr<THashedStringList> object) {
    lines_.push_back(Line{text.toByteArray(), std::move(object)});
    Changed();
    return Count() - 1;
}

void THashedStringList::Insert(int index, QByteArrayView text, std::unique_ptr<THashedStringList> object) {
    lines_.insert(lines_.begin() + index, Line{text.toByteArray(), std::move(object)});
    Changed();
}

void THashedStringList::Put(int index, QByteArrayView text) {
    // Only the text changes; the owned child list stays with the line.
    lines_[size_t(index)].text = text.toByteArray();
    Changed();
}

void THashedStringList::Delete(int index) {
    lines_.erase(lines_.begin() + index);
    Changed();
}

void THashedStringList::Exchange(int index1, int index2) {
    // Whole Lines are swapped, so each owned child list moves with its text.
    std::swap(lines_[size_t(index1)], lines_[size_t(index2)]);
    Changed();
}

void THashedStringList::Clear() {
    lines_.clear();
    Changed();
}

QByteArray THashedStringList::KeyOf(QByteArrayView text) const {
    // The same folding is applied when indexing and when looking up, so "Name" and "NAME" meet
    // unless the list is case-sensitive.
    return caseSensitive_ ? text.toByteArray() : UpperWin1252(text);
}

// Edits only mark the indexes stale; the next IndexOf or IndexOfName pays one rebuild, however
// many edits came before.
void THashedStringList::Changed() {
    lineIndexValid_ = false;
    nameIndexValid_ = false;
}

void THashedStringList::RebuildIndex(TStringHash& index, bool names) const {
    index.Clear();
    // Lines are added in order, so the later of equal keys heads its chain and ValueOf returns the
    // last such line.
    for (int i = 0; i < Count(); ++i) {
        const QByteArray& text = lines_[size_t(i)].text;
        if (!names) {
            index.Add(KeyOf(text), i);
            continue;
        }
        const qsizetype eq = text.indexOf('=');
        // In name mode a line without "=" gets no entry, so IndexOfName never finds it, not even
        // for an empty name.
        if (eq >= 0) index.Add(KeyOf(QByteArrayView(text).first(eq)), i);
    }
}

int THashedStringList::IndexOf(QByteArrayView text) const {
    // A const lookup may rebuild the mutable index; the flag is set only after the rebuild.
    if (!lineIndexValid_) {
        RebuildIndex(lineIndex_, false);
        lineIndexValid_ = true;
    }
    return lineIndex_.ValueOf(KeyOf(text));
}

int THashedStringList::IndexOfName(QByteArrayView name) const {
    if (!nameIndexValid_) {
        RebuildIndex(nameIndex_, true);
        nameIndexValid_ = true;
    }
    return nameIndex_.ValueOf(KeyOf(name));
}

std::vector<int> THashedStringList::ValueLines() const {
    // From the last line back: the first visit of a name is its last line.
    std::vector<int> valueLines(lines_.size());
    TStringHash lastLineOf;
    // FindOrAdd keeps the first index seen, the highest, and returns it for each earlier line of
    // the same name: case-insensitive lines "a=1", "b=2", "A=3" give {2, 1, 2}.
    for (int i = Count() - 1; i >= 0; --i) {
        const QByteArray& text = lines_[size_t(i)].text;
        const qsizetype eq = text.indexOf('=');
        valueLines[size_t(i)] =
            lastLineOf.FindOrAdd(KeyOf(eq < 0 ? QByteArrayView() : QByteArrayView(text).first(eq)), i);
    }
    return valueLines;
}

// ---- TCustomIniFile ----

namespace {

// A value text as an integer: decimal, or hexadecimal after "$", "0x" or "0X". Stored texts are read
// as their bytes: digits and signs are the same in every code page.
qint32 IniInt(QByteArrayView text, qint32 defaultValue) {
    qint32 value = defaultValue;
    // "0x1F" has its prefix swapped for "$", so one parser reads both hex spellings; "0x" alone
    // (two bytes) goes to the parser as it is.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const QByteArray hex = '$' + text.sliced(2).toByteArray();
        return TryStrToInt32(QByteArrayView(hex), value) ? value : defaultValue;
    }
    return TryStrToInt32(text, value) ? value : defaultValue;
}

// A character outside Latin-1 becomes "?", which is no digit either.
qint32 IniInt(const QString& text, qint32 defaultValue) {
    return IniInt(QByteArrayView(text.toLatin1()), defaultValue);
}

} // namespace

qint32 TCustomIniFile::ValueInt(const QString& section, const QString& key, qint32 defaultValue) const {
    // A missing key gives an empty text, which does not parse and so yields defaultValue.
    return IniInt(ValueText(section, key, QString()), defaultValue);
}

bool TCustomIniFile::ValueBool(const QString& section, const QString& key, bool defaultValue) const {
    // The default travels as 1 or 0; any nonzero integer reads as true, and a text that is no
    // integer, such as "yes", gives the default.
    return ValueInt(section, key, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::StoreInt(const QString& section, const QString& key, qint32 value) {
    StoreValue(section, key, QString::number(value));
}

void TCustomIniFile::StoreBool(const QString& section, const QString& key, bool value) {
    // Writes "1" or "0", which ValueBool reads back.
    StoreValue(section, key, value ? "1" : "0");
}

// ---- TMemIniFile ----

namespace {

// Calls lineFn for each line of the text up to its first NUL; a line ends at CR, LF or CR LF.
template <typename Fn> void ForEachLine(QByteArrayView text, Fn lineFn) {
    const qsizetype nul = text.indexOf('\0');
    // Bytes from the first NUL on are ignored.
    if (nul >= 0) text = text.first(nul);
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lineFn(text.sliced(start, i - start));
        // CR LF counts as one line end; any other CR or LF ends a line by itself, so "a\n\nb"
        // gives "a", an empty line and "b".
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // A last line without an end is still passed on; a text ending in a line end gives no extra
    // empty line.
    if (start < text.size()) lineFn(text.sliced(start));
}

const QByteArray kLineEnd = "\r\n";

} // namespace

TMemIniFile::TMemIniFile(const QString& fileName) : TCustomIniFile(fileName) {
    // The name is kept even when the file is missing, so SaveToIni can later create it.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QString("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // A failure while reading throws as well, so partial bytes are never loaded.
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QString("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    LoadFromBytes(bytes);
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Clear() {
    sections_.Clear();
    Changed();
}

void TMemIniFile::LoadFromBytes(QByteArrayView bytes, qsizetype maxNameLength) {
    // Clear also drops the reverse indexes through Changed.
    Clear();
    auto capped = [maxNameLength](QByteArrayView name) {
        // A negative maxNameLength means no cap.
        return maxNameLength >= 0 && name.size() > maxNameLength ? name.first(maxNameLength) : name;
    };
    THashedStringList* current = nullptr;
    ForEachLine(bytes, [&](QByteArrayView raw) {
        const QByteArrayView line = TrimCodes(raw);
        // Trimming comes first, so indented comments and headers are recognised.
        if (line.isEmpty() || line.front() == ';') return;
        // "[]" makes a section with an empty name; a repeated header makes a second section rather
        // than joining the first.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            auto section = std::make_unique<THashedStringList>();
            section->SetCaseSensitive(sections_.CaseSensitive());
            current = section.get();
            sections_.Add(capped(TrimCodes(line.sliced(1, line.size() - 2))), std::move(section));
            return;
        }
        // Lines before the first header are dropped.
        if (!current) return;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) {
            // A line without "=" is kept whole in its place and is written back on save.
            current->Add(line);
            return;
        }
        // Name and value are trimmed on each side of the first "=": " a = b " is stored as "a=b",
        // and only the name is capped.
        QByteArray stored = capped(TrimCodes(line.first(eq))).toByteArray();
        stored += '=';
        stored += TrimCodes(line.sliced(eq + 1));
        current->Add(stored);
    });
}

bool TMemIniFile::LoadFromDevice(QIODevice& device) {
    Clear();
    // A closed device is opened read-only; Clear runs first, so every false leaves the store
    // empty.
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) return false;
    if (!device.isReadable()) return false;
    LoadFromBytes(device.readAll());
    return true;
}

QByteArray TMemIniFile::SaveToBytes() const {
    QByteArray text;
    for (int s = 0; s < sections_.Count(); ++s) {
        text += '[' + sections_.Strings(s) + ']' + kLineEnd;
        // Every section line owns a child list, as LoadFromBytes and StoreValue each add one with
        // the header.
        const THashedStringList* lines = sections_.Objects(s);
        for (int i = 0; i < lines->Count(); ++i)
            text += lines->Strings(i) + kLineEnd;
        text += kLineEnd;
    }
    return text;
}

bool TMemIniFile::SaveToIni() {
    if (FileName().isEmpty()) return false;
    QSaveFile file(FileName());
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = SaveToBytes();
    // On a short write commit is skipped, and QSaveFile then discards its temporary file, so the
    // old file stays.
    return file.write(text) == text.size() && file.commit();
}

THashedStringList* TMemIniFile::FindSection(const QString& section) const {
    // Sections are found as whole lines, folded unless sections_ is case-sensitive; with repeated
    // headers the last one is found.
    const int index = sections_.IndexOf(EncodeWin1252(section));
    return index < 0 ? nullptr : sections_.Objects(index);
}

void TMemIniFile::SectionNames(QStringList& target) const {
    target.clear();
    for (int s = 0; s < sections_.Count(); ++s)
        target.append(DecodeWin1252(sections_.Strings(s)));
}

void TMemIniFile::SectionKeys(const QString& section, QStringList& target) const {
    target.clear();
    if (const THashedStringList* lines = FindSection(section))
        for (int i = 0; i < lines->Count(); ++i)
            target.append(DecodeWin1252(lines->Names(i)));
}

void TMemIniFile::SectionLinesCopy(const QString& section, QStringList& target) const {
    target.clear();
    if (const THashedStringList* lines = FindSection(section))
        for (int i = 0; i < lines->Count(); ++i)
            target.append(DecodeWin1252(lines->Strings(i)));
}

QString TMemIniFile::ValueText(const QString& section, const QString& key,
                               const QString& defaultValue) const {
    const THashedStringList* lines = FindSection(section);
    if (!lines) return defaultValue;
    const QByteArray name = EncodeWin1252(key);
    const int index = lines->IndexOfName(name);
    if (index < 0) return defaultValue;
    // The value starts past the encoded key and its "=".
    return DecodeWin1252(QByteArrayView(lines->Strings(index)).sliced(name.size() + 1));
}

QString TMemIniFile::KeyOfValueInt(const QString& section, qint32 value) const {
    const THashedStringList* lines = FindSection(section);
    if (!lines) return {};
    // try_emplace makes the map only at this section's first lookup; added says whether it still
    // needs filling.
    auto [entry, added] = valueIndexes_.try_emplace(lines);
    QHash<qint32, int>& firstLineOf = entry->second;
    if (added) {
        // A key's value is that of the last line with its name, as ValueText reads it.
        const std::vector<int> valueLines = lines->ValueLines();
        firstLineOf.reserve(lines->Count());
        // From the last line back, so that the first line of each value is the one that stays.
        for (int i = lines->Count() - 1; i >= 0; --i) {
            const QByteArray& text = lines->Strings(valueLines[size_t(i)]);
            const qsizetype eq = text.indexOf('=');
            firstLineOf.insert(IniInt(eq < 0 ? QByteArrayView() : QByteArrayView(text).sliced(eq + 1), 0), i);
        }
    }
    const auto found = firstLineOf.constFind(value);
    // The name of the found line is returned, not its value.
    return found == firstLineOf.cend() ? QString() : DecodeWin1252(lines->Names(*found));
}

void TMemIniFile::StoreValue(const QString& section, const QString& key, const QString& value) {
    THashedStringList* lines = FindSection(section);
    if (!lines) {
        auto added = std::make_unique<THashedStringList>();
        added->SetCaseSensitive(sections_.CaseSensitive());
        lines = added.get();
        sections_.Add(EncodeWin1252(section), std::move(added));
    }
    // Reverse indexes are dropped before any edit, including when a new section is made.
    Changed();
    const QByteArray name = EncodeWin1252(key);
    const QByteArray line = name + '=' + EncodeWin1252(value);
    const int index = lines->IndexOfName(name);
    // The line IndexOfName finds, the last with the name, is replaced in place and keeps its
    // position in the file.
    if (index >= 0)
        lines->Put(index, line);
    else
        lines->Add(line);
}

void TMemIniFile::RemoveKey(const QString& section, const QString& key) {
    THashedStringList* lines = FindSection(section);
    if (!lines) return;
    const int index = lines->IndexOfName(EncodeWin1252(key));
    // Only the last line with the name is removed; an earlier line with the same name then
    // supplies the value.
    if (index >= 0) lines->Delete(index);
    Changed();
}

void TMemIniFile::RemoveSection(const QString& section) {
    const int index = sections_.IndexOf(EncodeWin1252(section));
    // Deleting the header line also frees the section's owned lines; with repeated headers only
    // the last goes.
    if (index >= 0) sections_.Delete(index);
    Changed();
}
