#include "storage/SafeFile.h"

#include "storage/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1StringView Marker(".quorvane-");

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

bool ProcessRunning(pid_t pid) {
    // Signal 0 only asks whether the process exists; EPERM: it does, as another user's.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Writes all of bytes to fd; a short write (the file-size limit, a full disk) is followed by one that
// fails with the system's reason.
int WriteAll(int fd, QByteArrayView bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += n;
    }
    return 0;
}

// Makes a rename in folder durable; a file system that cannot sync a folder loses nothing by it.
void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes bytes to the new file temp and renames it over target; 0 or the errno of the failure, with
// temp removed.
int WriteAndRename(const QByteArray& temp, const QByteArray& target, QByteArrayView bytes) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.constData(), flags, 0666);
    if (fd < 0 && errno == EEXIST) {
        // The name holds this process's id: an earlier write of this process that failed to remove it,
        // or a process that had the same id before.
        ::unlink(temp.constData());
        fd = ::open(temp.constData(), flags, 0666);
    }
    if (fd < 0) return errno;
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    int failure = WriteAll(fd, bytes);
    // On the disk before it replaces anything; some file systems report a full disk only here.
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
    if (failure == 0 && ::rename(temp.constData(), target.constData()) != 0) failure = errno;
    if (failure != 0) ::unlink(temp.constData());
    return failure;
}

} // namespace

bool SafeWriteAllowed(const QString& path, QString* error) {
    const QFileInfo info(path);
    // A dangling link would be replaced by a file instead of written through.
    if (IsReplaceableFile(path) && !(info.isSymLink() && !info.exists())) return true;
    if (error) *error = NotRegularFileText();
    return false;
}

QString OwnTempName(const QString& name, QStringView suffix) {
    const QString tail = Marker + QString::number(::getpid()) + u'.' + suffix.toString();
    QString kept = name;
    while (!kept.isEmpty() && QFile::encodeName(u'.' + kept + tail).size() > NAME_MAX) kept.chop(1);
    return u'.' + kept + tail;
}

bool IsStaleTempName(const QString& name, QStringView suffix) {
    if (!name.startsWith(u'.') || !name.endsWith(u'.' + suffix.toString())) return false;
    const QStringView stem = QStringView(name).chopped(suffix.size() + 1);
    const qsizetype marker = stem.lastIndexOf(Marker);
    if (marker < 2) return false; // ".NAME" before the marker
    const QStringView digits = stem.mid(marker + Marker.size());
    if (digits.isEmpty() || digits.size() > 10) return false;
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > u'9') return false;
    const qint64 pid = digits.toLongLong();
    // Never 0 or a negative id, which kill takes for a process group.
    return pid > 0 && pid <= INT_MAX && !ProcessRunning(pid_t(pid));
}

int RemoveStaleTempFiles(const QString& folder) {
    const QDir dir(folder);
    int removed = 0;
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!IsStaleTempName(name)) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* error) {
    if (!SafeWriteAllowed(path, error)) return false;
    // Through a link to the file it names, so the link stays a link.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QFileInfo real(target);
    const QString folder = real.absolutePath();
    RemoveStaleTempFiles(folder);
    const QString temp = QDir(folder).filePath(OwnTempName(real.fileName()));
    if (const int failure = WriteAndRename(QFile::encodeName(temp), QFile::encodeName(target), bytes)) {
        if (error) *error = SystemReason(failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}
