#pragma once
// The project details of a design report: who and what the calculation is for. They travel in the
// project file's block (ProjectBlock.h) and in the settings for the next run.
#include "ProjectBlock.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TProjectInfo {
    QString Title, Number, Client, Building, Designer, Checker, Revision, Notes;
    bool IsEmpty() const;
    bool operator==(const TProjectInfo&) const = default;
};

// One field: its key in the file and the settings, its label, its longest text [characters] and
// whether it may hold line feeds.
struct TProjectField {
    const char* Key;
    const char* Label; // UTF-8, with the dialog's Alt+letter
    QString TProjectInfo::*Member;
    int MaxLength;
    bool MultiLine;
};
// The fields in the order the dialog and the report show them.
const QList<TProjectField>& ProjectFields();

// Every field as a block entry would bring it in: how typed details are kept.
TProjectInfo CleanedInfo(const TProjectInfo& info);
// The fields' entries of the project block, in the fields' order; empty fields are left out.
void AppendInfoEntries(const TProjectInfo& info, TBlockEntries& entries);
// Takes an entry that names a field into info (cut to the field's longest length, stripped of control
// characters but a multi-line field's line feeds, and of the characters that reorder text in a
// one-line field); false for any other key.
bool ReadInfoEntry(const TBlockEntry& entry, TProjectInfo& info);

// The project block of the last run (settings section "Project"), and whether the design report was
// last made with its design-peaks section.
TProjectInfo ReadProjectSettings();
void WriteProjectSettings(const TProjectInfo& info);
bool ReadDesignPeaksSetting();
void WriteDesignPeaksSetting(bool on);
