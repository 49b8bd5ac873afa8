// The document's job as a whole: the place picked and the site's name, and the project file that holds
// the job (read, written, and the job taken from and given to the document).
#include "TCalcDocument.h"

#include "InputCheck.h"
#include "ProjectFile.h"

void TCalcDocument::PickLocation(const QString& name, double altitude, double latitude, double longitude,
                                 double timeZone, double maxDryBulb, double dryBulbRange, const QString& region,
                                 const QString& database) {
    // The picked values are kept in FPlace as they came, so PlaceHolds can later tell whether the
    // site fields were edited since.
    FPlace = {name, region, database, altitude, latitude, longitude, timeZone};
    SetAltitude(altitude);
    SetLatitude(latitude);
    SetLongitude(longitude);
    SetTimeZone(timeZone);
    // The design temperatures are stored directly, not through setters, and are not part of the
    // PlaceHolds test.
    FDesignMaxTemp = maxDryBulb;
    FDailyRange = dryBulbRange;
    SetModified(true);
    // The pick marks the document modified and unsolved, so results are computed again.
    SetSolved(false);
}

bool TCalcDocument::PlaceHolds() const {
    // The comparison of doubles is exact, so any change to one of the four site values, however
    // small, makes the place no longer hold.
    return FPlace.Picked() && Altitude() == FPlace.Altitude && Latitude() == FPlace.Latitude &&
           Longitude() == FPlace.Longitude && TimeZone() == FPlace.TimeZone;
}

QString TCalcDocument::SiteName() const {
    if (!FPlace.Picked()) return {};
    const QString name = FPlace.Name.trimmed();
    // An edited site keeps the picked name with a prefix: "Site edited from" followed by the name.
    return PlaceHolds() ? name : QStringLiteral("Site edited from %1").arg(name);
}

bool TCalcDocument::LoadProject(const QString& path) {
    FFileName = path;
    // The job starts from start values for FStartYear, so whatever the file does not supply keeps
    // a start value.
    TProjectJob job = StartJob(FStartYear);
    TProjectRead read;
    QString reason;
    if (!ReadProjectFile(path, job, &reason, &read)) {
        Message(QStringLiteral("Error loading file...\n%1: %2").arg(path, reason));
        return false;
    }
    // Any 56 bytes read as seven numbers: a file that is no project gives values no site can have.
    if (const QString problem = CheckProjectInputs(job.Inputs); !problem.isEmpty()) {
        Message(QStringLiteral("Error loading file...\n") + problem);
        return false;
    }
    // ApplyJob clears FDamagedTail and marks the document modified, so the damaged tail is stored
    // and the modified flag reset after it, not before.
    ApplyJob(job);
    FDamagedTail = read.DamagedTail;
    SetModified(false);
    SetSolved(false);
    if (read.Section == psDamaged)
        Message(QStringLiteral("The project details after the inputs in %1 are damaged and were not read: "
                               "the place, design temperatures, ambient profile, colour, glass, sun position "
                               "and project details are start values. The inputs were loaded. Saving keeps "
                               "the damaged details as they are unless you replace them.")
                    .arg(path));
    else if (!read.Lost.isEmpty())
        Message(QStringLiteral("Some values in %1 could not be read and are start values: %2. The inputs were "
                               "loaded.")
                    .arg(path, read.Lost.join(QStringLiteral(", "))));
    return true;
}

bool TCalcDocument::SaveProject(const QString& path) {
    FFileName = path;
    QString reason;
    // With a damaged block, the stored raw bytes are written back unchanged instead of a fresh
    // encoding of the job.
    const QByteArray tail = DamagedBlock() ? FDamagedTail : EncodeProjectJob(Job());
    if (!SaveProjectFile(path, CopyInputs(), tail, &reason)) {
        Message(QStringLiteral("Error saving file...\n%1: %2").arg(path, reason));
        return false;
    }
    SetModified(false);
    return true;
}

TProjectJob TCalcDocument::Job() const {
    // Job gathers the fields that ApplyJob takes back, including the unknown keys, so a file's
    // unrecognised keys survive a load and save.
    TProjectJob job;
    job.Inputs = FInputs;
    job.Place = FPlace;
    job.DesignMaxTemp = FDesignMaxTemp;
    job.DailyRange = FDailyRange;
    job.Ambient = FAmbientProfile;
    job.AmbientFrom = FAmbientFrom;
    job.Colour = FSurfaceColour;
    job.SunMethod = FSunMethod;
    job.SunYear = FSunYear;
    job.Info = FProjectInfo;
    job.Unknown = FUnknownKeys;
    return job;
}

void TCalcDocument::ApplyJob(const TProjectJob& job) {
    ApplyInputs(job.Inputs);
    FPlace = job.Place;
    FDesignMaxTemp = job.DesignMaxTemp;
    FDailyRange = job.DailyRange;
    FSurfaceColour = job.Colour;
    SetSunMethod(job.SunMethod);
    SetSunYear(job.SunYear);
    FProjectInfo = CleanedInfo(job.Info);
    FUnknownKeys = job.Unknown;
    FDamagedTail.clear();
    // The colour is assigned above, before this call, so the sol-air table it rebuilds uses the
    // loaded colour.
    ApplyAmbient(job.Ambient, job.AmbientFrom); // rebuilds the sol-air table with the colour
    SetModified(true);
}

void TCalcDocument::SetProjectInfo(const TProjectInfo& info) {
    const TProjectInfo clean = CleanedInfo(info);
    // Info that is equal once cleaned leaves the document unmodified.
    if (clean == FProjectInfo) return;
    FProjectInfo = clean;
    SetModified(true);
}
