/*
 * Keeps the project detail fields as one table of key, label, member pointer, longest length and
 * multi-line flag, and every function here walks that table through the member pointer.
 * CleanedInfo, ReadInfoEntry and ReadProjectSettings pass each value through Clean before keeping
 * it. The block gets only fields that are still non-empty after cleaning. The same keys name the
 * block entries and the values in the Project settings section, where the DesignPeaks flag is kept
 * as well.
 */
#include "ProjectInfo.h"

#include "storage/Settings.h"
#include "storage/TextRules.h"

namespace {

const QString SettingsSection = QStringLiteral("Project");

// What a field may hold: no control characters but the line feeds of a multi-line field, no
// reordering characters in a one-line field, at most its longest length.
QString Clean(const QString& text, const TProjectField& field) {
    QString clean;
    for (QChar c : text) {
        // Non-characters are always dropped; bidirectional controls are dropped only from one-line
        // fields.
        if (c.isNonCharacter() || (!field.MultiLine && IsBidiControl(c))) continue;
        if (c.category() != QChar::Other_Control || (field.MultiLine && c == QLatin1Char('\n'))) clean += c;
    }
    // The length counts UTF-16 units, so a cut can fall between a surrogate pair and leave a lone
    // high surrogate, which the next line removes.
    clean.truncate(field.MaxLength);
    if (!clean.isEmpty() && clean.back().isHighSurrogate()) clean.chop(1); // never half a character
    return clean;
}

} // namespace

bool TProjectInfo::IsEmpty() const {
    for (const TProjectField& f : ProjectFields())
        if (!(this->*f.Member).trimmed().isEmpty()) return false;
    return true;
}

const QList<TProjectField>& ProjectFields() {
    using P = TProjectInfo;
    static const QList<TProjectField> fields{
        {"title", "Project &title", &P::Title, 120, false},
        {"number", "Project &number", &P::Number, 40, false},
        {"client", "C&lient", &P::Client, 120, false},
        {"building", "&Building and fa\u00e7ade", &P::Building, 120, false},
        {"designer", "&Designer", &P::Designer, 80, false},
        {"checker", "C&hecker", &P::Checker, 80, false},
        {"revision", "&Revision", &P::Revision, 20, false},
        {"notes", "Not&es", &P::Notes, 2000, true},
    };
    return fields;
}

TProjectInfo CleanedInfo(const TProjectInfo& info) {
    TProjectInfo clean;
    // The result starts as a default TProjectInfo, so only the members listed in ProjectFields are
    // carried over.
    for (const TProjectField& f : ProjectFields()) clean.*f.Member = Clean(info.*f.Member, f);
    return clean;
}

void AppendInfoEntries(const TProjectInfo& info, TBlockEntries& entries) {
    for (const TProjectField& f : ProjectFields())
        if (const QString value = Clean(info.*f.Member, f); !value.isEmpty())
            entries.append({QString::fromLatin1(f.Key), value});
}

bool ReadInfoEntry(const TBlockEntry& entry, TProjectInfo& info) {
    for (const TProjectField& f : ProjectFields())
        if (entry.Key == QLatin1String(f.Key)) {
            info.*f.Member = Clean(entry.Value, f);
            return true;
        }
    // An unknown key returns false and leaves info unchanged.
    return false;
}

TProjectInfo ReadProjectSettings() {
    TSettingsStore store(SettingsSection);
    TProjectInfo info;
    for (const TProjectField& f : ProjectFields())
        info.*f.Member = Clean(store.ReadString(QString::fromLatin1(f.Key), {}), f);
    return info;
}

void WriteProjectSettings(const TProjectInfo& info) {
    TSettingsStore store(SettingsSection);
    for (const TProjectField& f : ProjectFields())
        store.WriteString(QString::fromLatin1(f.Key), info.*f.Member);
    store.Flush();
}

bool ReadDesignPeaksSetting() {
    // When the flag was never written, it reads as false.
    return TSettingsStore(SettingsSection).ReadBool(QStringLiteral("DesignPeaks"), false);
}

void WriteDesignPeaksSetting(bool on) {
    TSettingsStore store(SettingsSection);
    store.WriteBool(QStringLiteral("DesignPeaks"), on);
    store.Flush();
}
