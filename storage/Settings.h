#pragma once
// The per-user settings store: QSettings("Varnholt", ProgramBaseName()) in the native format. A section
// is a group; integers are stored as numbers, texts as strings, booleans as the texts "1" and "0",
// doubles as 8-byte little-endian binary values. Every read of a missing section or value, or of a
// value of the wrong kind, returns the caller's default.
//
// A TSettingsStore is a short-lived handle: open it for one group of reads or writes and let it go; the
// destructor writes pending changes to disk.
//
// Two programs may run at once: a write of a value equal to what this run first read of it (the
// default the read returned, when the value was missing) is skipped, so that closing one program
// never puts back what the other changed. The values this run did change are merged into the file's
// current contents, re-read under a lock file (QSettings does that on every write).
//
// The file is read only when it is a regular file (or a link to one) of at most MaxSettingsFileBytes
// that holds no value QSettings would decode through QDataStream (@Variant, @DateTime: a crafted one
// exhausts memory); a FIFO, a device, a folder, a huge or such a file is never read or replaced. The settings
// of the run are then kept apart, for the run only, and TakeSettingsNotice() says so once.
//
// A write that cannot be made is not made: when the lock file stays taken for 5 seconds (a folder of
// its name is never free) or the file system will not hold the file (no space, the file-size limit),
// or the write fails, the run's settings are kept in memory from then on, the file stays as it was,
// and TakeSettingsNotice() says so once.
//     TSettingsStore s("SelectLocationForm");
//     QString db = s.ReadString("Database", "");
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSettings;

// The largest settings file read: the program's own settings take a few kilobytes.
constexpr qint64 MaxSettingsFileBytes = qint64(4) << 20;
// The longest text written: a longer one is not written and the stored value stays, so that no value
// grows the file past MaxSettingsFileBytes (a path or a place with its region takes a few hundred).
constexpr qsizetype MaxSettingsTextLength = 8192;

// Once, after the store met a settings file it may not read or could not write: the text for the
// user; empty otherwise and on every later call. The program shows it at start and again at close.
QString TakeSettingsNotice();
// Forgets the values this run has read and written, so that the next write of each counts as a change;
// for a program that reads one settings file after another (the fuzzer).
void ForgetSettingsValues();

class TSettingsStore {
public:
    // Opens the settings key of the running program, and the section when one is given.
    explicit TSettingsStore(const QString& section = QString());
    // Opens the settings key of another program base name (tools and tests).
    TSettingsStore(const QString& section, const QString& programBaseName);
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    void OpenSection(const QString& section);
    const QString& Section() const { return section_; }

    // An integer value, or a text holding a decimal integer or "$" and hexadecimal digits.
    qint32 ReadInteger(const QString& name, qint32 defaultValue) const;
    void WriteInteger(const QString& name, qint32 value);
    QString ReadString(const QString& name, const QString& defaultValue) const;
    void WriteString(const QString& name, const QString& value);
    // Read as an integer, true when not 0; written as "1" or "0".
    bool ReadBool(const QString& name, bool defaultValue) const;
    void WriteBool(const QString& name, bool value);
    // An 8-byte little-endian IEEE 754 value; any other size, a NaN and an infinity give the default.
    double ReadFloat(const QString& name, double defaultValue) const;
    void WriteFloat(const QString& name, double value);

    bool ValueExists(const QString& name) const;
    // The sections of the store, and the value names of the open section.
    QStringList SectionNames() const;
    QStringList ValueNames() const;
    void DeleteValue(const QString& name);
    // Removes the open section with all its values.
    void EraseSection();
    // Writes pending changes now.
    void Flush();
    // The file behind the store.
    QString FileName() const;

private:
    QVariant Raw(const QString& name) const;
    // Notes what a read gave, in the form a write of it stores, as the value's start value when it is
    // the first sight of it in this run.
    void Remember(const QString& name, const QVariant& asWritten) const;
    // Stores value unless this run has not changed it (see above).
    void Write(const QString& name, const QVariant& value);
    QString KnownKey(const QString& name) const;
    static qint32 IntegerOf(const QVariant& value, qint32 defaultValue);
    static QString BoolText(bool value);
    static QByteArray FloatBytes(double value);
    // Writes the pending changes when they can be written; otherwise keeps the run's settings in memory.
    void Commit();
    // Moves this store and every later one of its file to a stand-in holding the values as this store
    // sees them, and sets the notice with the problem.
    void KeepInMemory(const QString& problem);

    QString programBaseName_;
    QString realPath_; // the settings file, empty while the store is a stand-in
    std::unique_ptr<QSettings> settings_;
    QString section_;
    bool changed_ = false;    // a value was written or removed since the last write to the file
    qint64 pendingBytes_ = 0; // an upper bound of what the changes add to the file
};
