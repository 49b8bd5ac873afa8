/*
 * Reads fixed-size location records either in place from a QByteArray or from disk. Disk reads
 * open a fresh QFile for each Read or Scan through OpenDevice, which counts opens. A TQdbFile
 * therefore holds no open handle, and its copies read independently. Every failure becomes an
 * EFOpenError naming the file.
 */
#include "QdbFile.h"

#include "storage/RegularFile.h"

#include <QFileInfo>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// Records per read while scanning: about 64 KiB at a time.
constexpr int RecordsPerChunk = 780;

[[noreturn]] void ReadFailed(const QIODevice& device, const QString& name) {
    throw EFOpenError(QStringLiteral("Cannot read %1: %2").arg(name, device.errorString()));
}

} // namespace

// Turns the overload's false result and reason into an exception.
std::unique_ptr<QFile> OpenRegularFile(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    QString reason;
    if (!OpenRegularFile(*file, path, &reason))
        throw EFOpenError(QStringLiteral("Cannot open %1: %2").arg(path, reason));
    return file;
}

namespace {
// Atomic because copies of a TQdbFile may scan on other threads.
std::atomic<int64_t> OpenCount{0};
}

int64_t TQdbFile::Opens() {
    return OpenCount.load();
}

std::unique_ptr<QFile> TQdbFile::OpenDevice() const {
    ++OpenCount;
    return OpenRegularFile(path_);
}

// The size is asked anew on each call. Example: 170 bytes give 2 records (168 bytes), and the 2
// trailing bytes are ignored.
int TQdbFile::RecordCount() const {
    const qint64 size = bytes_ ? bytes_->size() : QFileInfo(path_).size();
    return int(std::min<qint64>(size / LocationRecordSize, MaxRecordCount));
}

LocationRecord TQdbFile::Read(int n) const {
    if (bytes_) { // records in memory are read where they lie
        if (n < 0 || qint64(n) >= bytes_->size() / LocationRecordSize)
            throw EFOpenError(QStringLiteral("Cannot read %1: no record %2").arg(path_, QString::number(n)));
        return DecodeLocationRecord(bytes_->constData() + qint64(n) * LocationRecordSize);
    }
    const std::unique_ptr<QFile> device = OpenDevice();
    LocationRecordBytes bytes;
    // n < 0 fails before any seek, and a short read fails as well.
    if (n < 0 || !device->seek(qint64(n) * LocationRecordSize) ||
        device->read(bytes.data(), LocationRecordSize) != LocationRecordSize)
        ReadFailed(*device, path_);
    return DecodeLocationRecord(bytes.data());
}

int TQdbFile::Scan(const std::function<void(const char*, int)>& visit, int first,
                   const std::function<bool()>& goOn) const {
    if (bytes_) {
        const int count = RecordCount();
        // first may equal the record count, which reads nothing. Example: with 2 records first = 2
        // returns 2, while first = 3 (252 > 170 bytes) throws.
        if (first < 0 || qint64(first) * LocationRecordSize > bytes_->size())
            throw EFOpenError(
                QStringLiteral("Cannot read %1: no record %2").arg(path_, QString::number(first)));
        for (int n = first; n < count;) {
            visit(bytes_->constData() + qint64(n) * LocationRecordSize, n);
            // In memory goOn is asked only when another record follows.
            if (++n < count && goOn && !goOn()) return n;
        }
        return std::max(first, count);
    }
    const std::unique_ptr<QFile> file = OpenDevice();
    // Record 0 needs no seek.
    if (first < 0 || (first > 0 && !file->seek(qint64(first) * LocationRecordSize))) ReadFailed(*file, path_);
    // The whole records the file holds by the size it reports at its opening, as RecordCount() counts.
    const int64_t end = std::min<int64_t>(file->size() / LocationRecordSize, MaxRecordCount);
    // 64 bits, so that counting up to the last number the records can have never overflows.
    int64_t number = first;
    while (number < end) {
        // 780 records of 84 bytes give 65,520 bytes per read, fewer near the end.
        const qint64 want = std::min<int64_t>(end - number, RecordsPerChunk) * LocationRecordSize;
        const QByteArray chunk = ReadAtMost(*file, want);
        if (file->error() != QFileDevice::NoError) ReadFailed(*file, path_);
        // Only whole records of the chunk are visited.
        for (qint64 i = 0; i < chunk.size() / LocationRecordSize; ++i) {
            visit(chunk.constData() + i * LocationRecordSize, int(number++));
            if (goOn && !goOn()) return int(number);
        }
        if (chunk.size() < want) break; // the file became shorter: a trailing part record is never read
    }
    return int(number);
}
