#include "ProjectFile.h"

#include "storage/RegularFile.h"
#include "storage/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>

namespace {

constexpr int ValueCount = ProjectFileSize / 8;
constexpr TInputId FileOrder[ValueCount] = {inAltitude, inLatitude, inLongitude, inTimeZone,
                                            inAzimuth,  inSlope,    inDayNumber};

// Explicit byte order, so the file is the same whatever the host's order.
double DecodeDouble(const char* bytes) {
    return std::bit_cast<double>(qFromLittleEndian<quint64>(bytes));
}

void EncodeDouble(double value, char* bytes) {
    qToLittleEndian(std::bit_cast<quint64>(value), bytes);
}

} // namespace

bool ReadProjectInputs(QIODevice& device, TInputSet& inputs) {
    const QByteArray bytes = device.read(ProjectFileSize);
    if (bytes.size() < ProjectFileSize) return false;
    std::array<double, ValueCount> values{};
    for (int i = 0; i < ValueCount; ++i) {
        values[i] = DecodeDouble(bytes.constData() + 8 * i);
        // A NaN or an infinity would poison every result computed from it.
        if (!std::isfinite(values[i])) return false;
    }
    for (int i = 0; i < ValueCount; ++i)
        SetInputValue(inputs, FileOrder[i], values[i]);
    return true;
}

bool WriteProjectInputs(QIODevice& device, const TInputSet& inputs) {
    QByteArray bytes(ProjectFileSize, '\0');
    for (int i = 0; i < ValueCount; ++i) {
        const double value = InputValue(inputs, FileOrder[i]);
        if (!std::isfinite(value)) return false; // the reader would refuse the file
        EncodeDouble(value, bytes.data() + 8 * i);
    }
    return device.write(bytes) == ProjectFileSize;
}

bool ReadProjectFile(const QString& path, TProjectJob& job, QString* reason, TProjectRead* read) {
    QFile file;
    if (!OpenRegularFile(file, path, reason)) return false;
    TInputSet inputs = job.Inputs;
    if (!ReadProjectInputs(file, inputs)) {
        if (reason) *reason = QStringLiteral("shorter than 56 bytes or holding a value that is not a number");
        return false;
    }
    // One byte past the largest block, so a longer one shows as damaged instead of cut.
    const QByteArray tail = ReadAtMost(file, MaxProjectFileBytes - ProjectFileSize + 1);
    TBlockEntries entries;
    TProjectRead result;
    result.Section = DecodeProjectSection(tail, entries);
    job.Inputs = inputs;
    if (result.Section == psRead) ReadJobEntries(entries, job, &result.Lost);
    if (result.Section == psDamaged) result.DamagedTail = tail;
    if (read) *read = result;
    return true;
}

QByteArray EncodeProjectJob(const TProjectJob& job) {
    return EncodeProjectSection(JobEntries(job));
}

bool SaveProjectFile(const QString& path, const TInputSet& inputs, const QByteArray& tail, QString* reason) {
    auto fail = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    if (!SafeWriteAllowed(path, nullptr)) return fail(QStringLiteral("it is not a regular file"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteProjectInputs(buffer, inputs)) return fail(QStringLiteral("a value is not a number"));
    bytes += tail;
    // Whole or not at all, with the system's own reason ("File too large", "No space left on device").
    return WriteWholeFile(path, bytes, reason);
}
