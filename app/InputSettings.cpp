/*
 * Reads and writes the program's persistent state in the "Settings" section of the settings store:
 * the inputs, the rest of the job as one base64 block, the sun method and year, the last project
 * folder and the recent projects. Each function opens its own TSettingsStore and each writer
 * flushes it, so the calls need no particular order. Values read back are checked against their
 * input's range, or for being an absolute path, before use, and refused ones keep their defaults.
 */
#include "InputSettings.h"

#include "ProjectFile.h"
#include "storage/Folders.h"
#include "storage/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString SettingsSection = QStringLiteral("Settings");
const QString ProjectFolderKey = QStringLiteral("ProjectFolder");
const QString JobKey = QStringLiteral("Job");
const QString RecentKey = QStringLiteral("RecentProjects");

void WriteRecentProjects(QStringList paths) {
    while (paths.size() > MaxRecentProjects) paths.removeLast();
    TSettingsStore store(SettingsSection);
    store.WriteString(RecentKey, paths.join(QLatin1Char('\n')));
    store.Flush();
}
} // namespace

TInputSet ReadInputSettings(QStringList* refused) {
    TSettingsStore store(SettingsSection);
    TInputSet inputs;
    for (int i = 0; i < InputCount; ++i) {
        const auto id = static_cast<TInputId>(i);
        const QString key = QString::fromLatin1(InputKeyName(id));
        // The default is the input set's start value, so a missing key leaves that value in place.
        const double value = store.ReadFloat(key, InputValue(inputs, id));
        // A value no input may hold (written by hand, or by another program) would be shown, solved
        // and saved into a project that could not be opened again.
        if (InputRange(id).Limited() && !InputRange(id).Contains(value)) {
            if (refused) *refused << QStringLiteral("%1 %2").arg(key).arg(value);
            continue;
        }
        // Only values that pass the range check are stored, after normalising.
        SetInputValue(inputs, id, NormalisedInput(id, value));
    }
    return inputs;
}

void ReadJobSettings(TProjectJob& job, QStringList* refused) {
    TSettingsStore store(SettingsSection);
    // Read, so that the store sees an unchanged name at close as unchanged (another program's pick stays).
    store.ReadString(QStringLiteral("Location"), QString());
    // The job block is stored as base64 text; any decode result other than psRead leaves job
    // unchanged.
    const QByteArray block = QByteArray::fromBase64(store.ReadString(JobKey, QString()).toLatin1());
    TBlockEntries entries;
    if (DecodeProjectSection(block, entries) != psRead) return;
    // Entries are read onto a copy of job, so a key absent from the block keeps the given value.
    TProjectJob read = job;
    ReadJobEntries(entries, read, refused);
    // The inputs and the project details have keys of their own.
    read.Inputs = job.Inputs;
    read.Info = job.Info;
    job = read;
}

void WriteJobSettings(const TProjectJob& job) {
    TSettingsStore store(SettingsSection);
    TProjectJob kept = job;
    // The project details are cleared before encoding, so they are not carried into the next run.
    kept.Info = {};
    store.WriteString(JobKey, QString::fromLatin1(EncodeProjectJob(kept).toBase64()));
    store.Flush();
}

TSunSetting ReadSunSetting(int defaultYear) {
    TSettingsStore store(SettingsSection);
    const int year = store.ReadInteger(QStringLiteral("SunYear"), defaultYear);
    // SunMethod 1 selects the precise method and any other value the published one; a stored year
    // outside inSunYear's range gives defaultYear.
    return {store.ReadInteger(QStringLiteral("SunMethod"), 0) == 1 ? smPrecise : smPublished,
            InputRange(inSunYear).Contains(year) ? year : defaultYear};
}

void WriteSunSetting(const TSunSetting& setting) {
    TSettingsStore store(SettingsSection);
    store.WriteInteger(QStringLiteral("SunMethod"), setting.Method == smPrecise ? 1 : 0);
    store.WriteInteger(QStringLiteral("SunYear"), setting.Year);
    store.Flush();
}

QString ReadProjectFolder(const QString& fallback) {
    const QString folder = TSettingsStore(SettingsSection).ReadString(ProjectFolderKey, QString());
    // A relative path would depend on where the program was started.
    if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) return fallback;
    // absolutePath normalises the stored folder, and a slash is appended for joining file names.
    return QDir(folder).absolutePath() + QLatin1Char('/');
}

QString ExistingDocumentsFolder() {
    const QString documents = MyDocumentsFolder();
    if (QFileInfo(documents).isDir()) return documents;
    return QDir::homePath() + QLatin1Char('/');
}

void WriteProjectFolder(const QString& projectPath) {
    TSettingsStore store(SettingsSection);
    // The folder of the file is kept, not the file's path.
    store.WriteString(ProjectFolderKey, QFileInfo(projectPath).absolutePath());
    store.Flush();
}

void WriteInputSettings(const TInputSet& inputs, const QString& locationName) {
    TSettingsStore store(SettingsSection);
    store.WriteString(QStringLiteral("Location"), locationName);
    for (int i = 0; i < InputCount; ++i) {
        const auto id = static_cast<TInputId>(i);
        store.WriteFloat(QString::fromLatin1(InputKeyName(id)), InputValue(inputs, id));
    }
    store.Flush();
}

QStringList ReadRecentProjects() {
    QStringList paths;
    for (const QString& path :
         TSettingsStore(SettingsSection).ReadString(RecentKey, QString()).split(QLatin1Char('\n')))
        if (QDir::isAbsolutePath(path) && !paths.contains(path) && paths.size() < MaxRecentProjects) paths << path;
    return paths;
}

void AddRecentProject(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute.contains(QLatin1Char('\n'))) return; // the list's separator
    QStringList paths = ReadRecentProjects();
    // Removing before prepending moves an existing entry to the front instead of listing it twice.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    WriteRecentProjects(paths);
}

void RemoveRecentProject(const QString& path) {
    QStringList paths = ReadRecentProjects();
    // Every entry equal to path as given is dropped.
    paths.removeAll(path);
    WriteRecentProjects(paths);
}
