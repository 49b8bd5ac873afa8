#include "report/ExportFile.h"

#include "storage/RegularFile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

bool ExportTargetAllowed(const QString& path, QString* error) {
    if (IsReplaceableFile(path)) return true;
    if (error) *error = NotRegularFileText();
    return false;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    // The rename at commit would put a regular file in place of a FIFO or a device.
    if (!ExportTargetAllowed(path, error)) return false;
    QSaveFile file(path);
    auto fail = [&file, error] {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail();
    // A write cut short by the file-size limit or a full disk returns what it wrote without an error;
    // the next write of the rest fails, with the system's reason.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return fail();
        done += qsizetype(n);
    }
    // On the disk before it replaces anything: commit() syncs too, but ignores a failure, and some file
    // systems report a full disk only here.
    if (::fsync(file.handle()) != 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}
