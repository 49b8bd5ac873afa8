#pragma once
// The inputs kept for the next run: the ten inputs of the main window's "Settings" section of the
// per-user settings store, read at start-up and written at close. No window is involved.
#include "ProjectJob.h"
#include "TInputSet.h"
#include "solar/TSolar.h"

#include <QString>
#include <QStringList>

// The ten inputs as the settings store holds them; each missing or unreadable value, and each value
// outside its input's range, falls back to its start value. The refused ones are named in *refused
// ("Latitude 100"), when given.
TInputSet ReadInputSettings(QStringList* refused = nullptr);
// The last run's job past its inputs ("Job": the place, design temperatures, ambient profile and its
// source, colour), on top of the given job; a value that cannot be taken keeps the given one and is
// named in *refused.
void ReadJobSettings(TProjectJob& job, QStringList* refused = nullptr);
void WriteJobSettings(const TProjectJob& job);
// The sun position method and the precise method's year ("SunMethod": 0 published, 1 precise;
// "SunYear"); absent, the published method and the given year.
struct TSunSetting {
    TSunMethod Method = smPublished;
    int Year = 0;
};
TSunSetting ReadSunSetting(int defaultYear);
void WriteSunSetting(const TSunSetting& setting);
// The folder of the last project file read or written, by this run or an earlier one ("ProjectFolder"),
// with a trailing slash; the fallback when none was kept or the folder no longer exists.
QString ReadProjectFolder(const QString& fallback);
// The user's documents folder when it exists, else the home folder: a first Save offers a folder that
// is there.
QString ExistingDocumentsFolder();
// Keeps the folder of a project file just read or written, and flushes the store.
void WriteProjectFolder(const QString& projectPath);
// The project files last read or written, newest first, at most MaxRecentProjects ("RecentProjects").
inline constexpr int MaxRecentProjects = 8;
QStringList ReadRecentProjects();
// Puts path first (once) and keeps the newest MaxRecentProjects; RemoveRecentProject drops path.
void AddRecentProject(const QString& path);
void RemoveRecentProject(const QString& path);
// Writes the ten inputs and the location name, and flushes the store.
void WriteInputSettings(const TInputSet& inputs, const QString& locationName);
