#include "QdbOutput.h"

#include "storage/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Removes a folder this program made and the files in it, never following a link; a subfolder, which
// none of ours holds, keeps it. True when it is gone.
bool RemoveOwnFolder(const QString& path) {
    for (const QString& name : Entries(path)) ::unlink(Encoded(QDir(path).filePath(name)).constData());
    return ::rmdir(Encoded(path).constData()) == 0 || errno == ENOENT;
}

bool IsSetFileName(const QString& name) {
    return name.compare(QLatin1String("Regions.idx"), Qt::CaseInsensitive) == 0 ||
           name.endsWith(QLatin1String(".qdb"), Qt::CaseInsensitive);
}

QString KindText(mode_t mode) {
    if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
    return QStringLiteral("a device or socket");
}

void SyncFolder(const QString& folder) {
    const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

TQdbOutput::~TQdbOutput() {
    if (!new_.isEmpty()) RemoveOwnFolder(new_);
}

bool TQdbOutput::Begin(const QString& folder, QString& error) {
    shown_ = QDir::cleanPath(folder);
    const QFileInfo given(folder);
    // A link to a folder: the folder it names is replaced, and the link stays.
    folder_ = given.isSymLink() && given.isDir() ? given.canonicalFilePath() : given.absoluteFilePath();
    folder_ = QDir::cleanPath(folder_);
    const QFileInfo info(folder_);
    const QString parent = info.absolutePath(), base = info.fileName();
    if (!QDir().mkpath(parent)) {
        error = QStringLiteral("%1: cannot create the folder").arg(parent);
        return false;
    }
    struct stat st {};
    bool exists = ::lstat(Encoded(folder_).constData(), &st) == 0;
    if (exists && !S_ISDIR(st.st_mode)) {
        error = QStringLiteral("%1: not a folder").arg(shown_);
        return false;
    }

    // Leftovers of killed builds of this folder.
    const QString ours = u'.' + base + QStringLiteral(".quorvane-");
    for (const QString& name : Entries(parent)) {
        if (!name.startsWith(ours)) continue;
        const QString path = QDir(parent).filePath(name);
        if (IsStaleTempName(name, u"old") && !exists) {
            // Killed between moving the old set away and the new one in: the old set is whole.
            exists = ::rename(Encoded(path).constData(), Encoded(folder_).constData()) == 0;
        } else if (IsStaleTempName(name, u"new") || IsStaleTempName(name, u"old")) {
            RemoveOwnFolder(path);
        }
    }

    if (exists) {
        for (const QString& name : Entries(folder_)) {
            const QString path = QDir(shown_).filePath(name);
            if (IsStaleTempName(name)) continue; // a file of a killed writer, gone with the old set
            if (!IsSetFileName(name)) {
                error = QStringLiteral("%1: not part of a location database; qdb build replaces the whole "
                                       "folder %2, which may hold only Regions.idx and .qdb files")
                            .arg(path, shown_);
                return false;
            }
            if (::lstat(Encoded(QDir(folder_).filePath(name)).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
                error = QStringLiteral("%1: %2, not a regular file; qdb build writes no link or special file")
                            .arg(path, KindText(st.st_mode));
                return false;
            }
        }
    }

    const QString fresh = QDir(parent).filePath(OwnTempName(base, u"new"));
    if (::mkdir(Encoded(fresh).constData(), 0777) != 0) {
        int code = errno;
        // The name holds this process's id, so what is there is a leftover of a process that had it.
        if (code == EEXIST && RemoveOwnFolder(fresh) && ::mkdir(Encoded(fresh).constData(), 0777) == 0)
            code = 0;
        if (code != 0) {
            error = QStringLiteral("%1: %2").arg(fresh, SystemReason(code));
            return false;
        }
    }
    new_ = fresh;
    return true;
}

bool TQdbOutput::Write(const QString& name, const QByteArray& bytes, QString& error) {
    QString reason;
    if (WriteWholeFile(QDir(new_).filePath(name), bytes, &reason)) return true;
    error = QStringLiteral("%1: %2").arg(QDir(shown_).filePath(name), reason);
    return false;
}

bool TQdbOutput::Commit(QString& error) {
    const QByteArray fresh = Encoded(new_), target = Encoded(folder_);
    const QString parent = QFileInfo(folder_).absolutePath();
    SyncFolder(new_);
    if (::rename(fresh.constData(), target.constData()) == 0) { // no folder there yet, or an empty one
        new_.clear();
        SyncFolder(parent);
        return true;
    }
    // One rename that exchanges the two folders: a reader finds the whole old set or the whole new one.
    QString old = new_;
    if (::renameat2(AT_FDCWD, fresh.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) {
            error = QStringLiteral("%1: %2").arg(shown_, SystemReason(errno));
            return false;
        }
        // A file system without the exchange: the old set moves away, the new one in. A kill between
        // the two leaves the old set whole beside the folder, and the next build puts it back.
        old = QDir(parent).filePath(OwnTempName(QFileInfo(folder_).fileName(), u"old"));
        if (::rename(target.constData(), Encoded(old).constData()) != 0) {
            error = QStringLiteral("%1: %2").arg(shown_, SystemReason(errno));
            return false;
        }
        if (::rename(fresh.constData(), target.constData()) != 0) {
            error = QStringLiteral("%1: %2").arg(shown_, SystemReason(errno));
            ::rename(Encoded(old).constData(), target.constData());
            return false;
        }
    }
    new_.clear();
    SyncFolder(parent);
    if (!RemoveOwnFolder(old)) {
        error = QStringLiteral("%1: the new database is in place, but the old one could not be removed: %2")
                    .arg(old, SystemReason(errno));
        return false;
    }
    return true;
}
