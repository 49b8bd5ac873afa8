#include "storage/Settings.h"

#include "storage/Folders.h"
#include "storage/IntText.h"
#include "storage/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

QMutex& StateLock() {
    static QMutex lock;
    return lock;
}

// Each value as this run last read or wrote it, by file and key, in the form the file holds it
// (an integer reads back as its text). An invalid QVariant stands for a value that was missing.
QHash<QString, QVariant>& Known() {
    static QHash<QString, QVariant> known;
    return known;
}

QVariant Normal(const QVariant& value) {
    return value.typeId() == QMetaType::Int ? QVariant(value.toString()) : value;
}

// The settings files whose settings this run keeps in memory from some point on: a write to them
// could not be made. Every later store of such a file is a stand-in.
QSet<QString>& KeptInMemory() {
    static QSet<QString> paths;
    return paths;
}

// Settings handles kept open to the end of the run and never destroyed: a destroyed one writes its
// pending changes. Held here, they stay reachable.
void Hold(QSettings* settings) {
    static QMutex lock;
    // Never destroyed: the handles live as long as the process, and stay reachable to the end.
    static auto* held = new QList<QSettings*>;
    const QMutexLocker locker(&lock);
    held->append(settings);
}

QString& Notice() {
    static QString notice;
    return notice;
}
bool& NoticeGiven() {
    static bool given = false;
    return given;
}

// How long a write waits for the settings' lock file, which another running program holds only while
// it writes.
constexpr int SettingsLockWaitMs = 5000;

// The file QSettings uses for a program base name in the native format.
QString NativeFileName(const QString& programBaseName) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Varnholt/") + programBaseName + QStringLiteral(".conf");
}

// True when the text holds a value that QSettings decodes through QDataStream (@Variant, @DateTime) at
// the start of a value, a quoted value or a list element: a crafted one makes it allocate tens of
// gigabytes and abort. The program writes none (a text of its own that starts with "@" is written as
// "@@...").
bool HoldsStreamedValue(const QByteArray& text) {
    for (const char* marker : {"@Variant(", "@DateTime("}) {
        for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
            qsizetype before = at - 1;
            while (before >= 0 && (text[before] == ' ' || text[before] == '\t'))
                --before;
            if (before < 0 || QByteArrayView("=\",\n").contains(text[before])) return true;
        }
    }
    return false;
}

// Why the file at path may not be read or replaced: something other than a regular file stands there
// (a link is followed; a dangling link leaves nothing to read), a file far larger than any settings
// file, or one holding a value that would exhaust memory when read. Empty when it may.
QString FileProblem(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        struct stat link {};
        return ::lstat(QFile::encodeName(path).constData(), &link) == 0
                   ? QStringLiteral("is ") + NotRegularFileText()
                   : QString();
    }
    if (!S_ISREG(info.st_mode)) return QStringLiteral("is ") + NotRegularFileText();
    if (info.st_size > MaxSettingsFileBytes)
        return QStringLiteral("is larger than %1 MB").arg(MaxSettingsFileBytes >> 20);
    QFile file;
    if (!OpenRegularFile(file, path)) return {}; // unreadable: QSettings reads nothing either
    if (HoldsStreamedValue(ReadAtMost(file, MaxSettingsFileBytes)))
        return QStringLiteral("holds a value that the program never writes (@Variant or @DateTime), which "
                              "could exhaust memory when read; delete or correct the file to save settings");
    return {};
}

std::unique_ptr<QSettings> StandInSettings(const QString& realPath, const QString& problem,
                                           const QString& programBaseName) {
    static QTemporaryDir folder;
    const QMutexLocker locker(&StateLock());
    if (!problem.isEmpty() && Notice().isEmpty() && !NoticeGiven())
        Notice() = QStringLiteral("The settings file %1 %2. The settings of this run are kept in memory "
                                  "and will not be saved.")
                       .arg(realPath, problem);
    const QString standInPath = folder.filePath(programBaseName + QStringLiteral(".conf"));
    // One handle stays open for the run, so that the values stay in memory even where the stand-in
    // file itself could not be written whole.
    static QSet<QString> held;
    if (!held.contains(standInPath)) {
        held.insert(standInPath);
        Hold(new QSettings(standInPath, QSettings::IniFormat));
    }
    return std::make_unique<QSettings>(standInPath, QSettings::IniFormat);
}

// The real settings file of the program base name, or the stand-in when the run keeps them in memory
// or the file may not be read; realPath is set to the real file's path when it is the real file.
std::unique_ptr<QSettings> OpenSettings(const QString& programBaseName, QString& realPath) {
    const QString path = NativeFileName(programBaseName);
    realPath.clear();
    bool inMemory = false;
    {
        const QMutexLocker locker(&StateLock());
        inMemory = KeptInMemory().contains(path);
    }
    if (inMemory) return StandInSettings(path, QString(), programBaseName);
    if (const QString problem = FileProblem(path); !problem.isEmpty())
        return StandInSettings(path, problem, programBaseName);
    realPath = path;
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Varnholt",
                                       programBaseName);
}

// Why the changes of a store cannot be written to path now, before QSettings tries: its lock file
// cannot be taken within SettingsLockWaitMs (QSettings would wait for ever, say on a folder of that
// name), or the file system will not hold the file as it is plus pendingBytes (QSettings would cut
// the file short without a word: its write error is lost). Empty when they may be written, and when
// the cause is one QSettings meets at once and reports itself (no folder, no permission).
QString WriteProblem(const QString& path, qint64 pendingBytes) {
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) return {};
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(SettingsLockWaitMs)) {
        if (lock.error() != QLockFile::LockFailedError) return {};
        return QStringLiteral("could not be written: its lock file %1.lock was not free within %2 seconds")
            .arg(path, QString::number(SettingsLockWaitMs / 1000));
    }
    // Room for the whole file, reserved in a file of its own and given back at once.
    QTemporaryFile probe(path + QStringLiteral(".XXXXXX"));
    if (!probe.open()) return {};
    const qint64 need = QFileInfo(path).size() + pendingBytes + 4096;
    const int error = ::posix_fallocate(probe.handle(), 0, need);
    if (error == 0 || error == EOPNOTSUPP || error == EINVAL) return {};
    return QStringLiteral("could not be written: ") + QString::fromLocal8Bit(std::strerror(error));
}

// Copies every value as from shows it (the file's values with the store's pending changes) to to.
void CopyValues(QSettings& from, QSettings& to) {
    const QString group = from.group();
    while (!from.group().isEmpty())
        from.endGroup();
    for (const QString& key : from.allKeys())
        to.setValue(key, from.value(key));
    if (!group.isEmpty()) from.beginGroup(group);
}

// An upper bound of the bytes a value adds to the file: QSettings escapes a character in at most six.
qint64 WrittenSizeBound(const QString& section, const QString& name, const QVariant& value) {
    const qsizetype length =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray().size() : value.toString().size();
    return 6 * qint64(section.size() + name.size() + length) + 16;
}

} // namespace

void ForgetSettingsValues() {
    const QMutexLocker locker(&StateLock());
    Known().clear();
}

QString TakeSettingsNotice() {
    const QMutexLocker locker(&StateLock());
    if (Notice().isEmpty()) return {};
    NoticeGiven() = true;
    return std::exchange(Notice(), QString());
}

TSettingsStore::TSettingsStore(const QString& section) : TSettingsStore(section, ProgramBaseName()) {}

TSettingsStore::TSettingsStore(const QString& section, const QString& programBaseName)
    : programBaseName_(programBaseName), settings_(OpenSettings(programBaseName, realPath_)) {
    OpenSection(section);
}

TSettingsStore::~TSettingsStore() {
    Commit();
}

void TSettingsStore::Commit() {
    const bool checked = changed_ && !realPath_.isEmpty();
    if (checked) {
        if (const QString problem = WriteProblem(realPath_, pendingBytes_); !problem.isEmpty()) {
            KeepInMemory(problem);
            return;
        }
    }
    settings_->sync();
    if (checked && settings_->status() != QSettings::NoError)
        KeepInMemory(QStringLiteral("could not be written"));
    changed_ = false;
    pendingBytes_ = 0;
}

void TSettingsStore::KeepInMemory(const QString& problem) {
    std::unique_ptr<QSettings> standIn = StandInSettings(realPath_, problem, programBaseName_);
    CopyValues(*settings_, *standIn);
    {
        const QMutexLocker locker(&StateLock());
        KeptInMemory().insert(realPath_);
    }
    // The real store's pending changes must never reach the file: QSettings writes them when it goes
    // (and on its next update event), and would wait on the lock for ever or cut the file short.
    QCoreApplication::removePostedEvents(settings_.get(), QEvent::UpdateRequest);
    Hold(settings_.release());
    settings_ = std::move(standIn);
    realPath_.clear();
    changed_ = false;
    pendingBytes_ = 0;
    OpenSection(QString(section_));
    settings_->sync();
}

void TSettingsStore::OpenSection(const QString& section) {
    while (!settings_->group().isEmpty())
        settings_->endGroup();
    section_ = section;
    if (!section.isEmpty()) settings_->beginGroup(section);
}

QString TSettingsStore::KnownKey(const QString& name) const {
    return settings_->fileName() + u'\n' + settings_->group() + u'/' + name;
}

QVariant TSettingsStore::Raw(const QString& name) const {
    return settings_->value(name);
}

void TSettingsStore::Remember(const QString& name, const QVariant& asWritten) const {
    const QMutexLocker locker(&StateLock());
    const QString key = KnownKey(name);
    if (!Known().contains(key)) Known().insert(key, Normal(asWritten)); // the first sight is its start value
}

void TSettingsStore::Write(const QString& name, const QVariant& value) {
    const QString key = KnownKey(name);
    const QVariant normal = Normal(value);
    {
        const QMutexLocker locker(&StateLock());
        const auto it = Known().constFind(key);
        if (it != Known().cend() && *it == normal) return; // unchanged by this run
        Known().insert(key, normal);
    }
    settings_->setValue(name, value);
    changed_ = true;
    pendingBytes_ += WrittenSizeBound(section_, name, value);
}

qint32 TSettingsStore::IntegerOf(const QVariant& v, qint32 defaultValue) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return StrToInt32Def(v.toString(), defaultValue);
    case QMetaType::Int:
        return v.toInt();
    default:
        return defaultValue;
    }
}

qint32 TSettingsStore::ReadInteger(const QString& name, qint32 defaultValue) const {
    const qint32 value = IntegerOf(Raw(name), defaultValue);
    Remember(name, QString::number(value));
    return value;
}

void TSettingsStore::WriteInteger(const QString& name, qint32 value) {
    Write(name, int(value));
}

QString TSettingsStore::ReadString(const QString& name, const QString& defaultValue) const {
    const QVariant v = Raw(name);
    QString value = defaultValue;
    if (v.typeId() == QMetaType::QString)
        value = v.toString();
    else if (v.typeId() == QMetaType::Int)
        value = QString::number(v.toInt());
    Remember(name, value);
    return value;
}

void TSettingsStore::WriteString(const QString& name, const QString& value) {
    if (value.size() > MaxSettingsTextLength) return; // the stored value stays
    Write(name, value);
}

bool TSettingsStore::ReadBool(const QString& name, bool defaultValue) const {
    const bool value = IntegerOf(Raw(name), defaultValue ? 1 : 0) != 0;
    Remember(name, BoolText(value));
    return value;
}

void TSettingsStore::WriteBool(const QString& name, bool value) {
    Write(name, BoolText(value));
}

QString TSettingsStore::BoolText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QByteArray TSettingsStore::FloatBytes(double value) {
    QByteArray bytes(sizeof(double), Qt::Uninitialized);
    qToLittleEndian<double>(value, bytes.data());
    return bytes;
}

double TSettingsStore::ReadFloat(const QString& name, double defaultValue) const {
    const QVariant v = Raw(name);
    double value = defaultValue;
    if (v.typeId() == QMetaType::QByteArray && v.toByteArray().size() == qsizetype(sizeof(double))) {
        const double stored = qFromLittleEndian<double>(v.toByteArray().constData());
        // A stored NaN or infinity would start the program with it and be written back at close.
        if (std::isfinite(stored)) value = stored;
    }
    Remember(name, FloatBytes(value));
    return value;
}

void TSettingsStore::WriteFloat(const QString& name, double value) {
    Write(name, FloatBytes(value));
}

QStringList TSettingsStore::SectionNames() const {
    QSettings& s = *settings_;
    const QString section = section_;
    while (!s.group().isEmpty())
        s.endGroup();
    QStringList names = s.childGroups();
    if (!section.isEmpty()) s.beginGroup(section);
    return names;
}

QStringList TSettingsStore::ValueNames() const {
    return settings_->childKeys();
}

bool TSettingsStore::ValueExists(const QString& name) const {
    return Raw(name).isValid();
}

void TSettingsStore::DeleteValue(const QString& name) {
    {
        const QMutexLocker locker(&StateLock());
        Known().insert(KnownKey(name), QVariant());
    }
    settings_->remove(name);
    changed_ = true;
}

void TSettingsStore::EraseSection() {
    // Without an open section, remove("") would wipe the whole store.
    if (section_.isEmpty()) return;
    {
        // Every key of the section counts as changed from here on.
        const QMutexLocker locker(&StateLock());
        const QString prefix = KnownKey(QString());
        Known().removeIf([&](const auto& it) { return it.key().startsWith(prefix); });
    }
    settings_->remove(QString());
    changed_ = true;
}

void TSettingsStore::Flush() {
    Commit();
}

QString TSettingsStore::FileName() const {
    return settings_->fileName();
}
