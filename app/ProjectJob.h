#pragma once
// The whole job a project file holds: the ten inputs, the place picked from the location database and
// the values it filled in, the design temperatures, the ambient profile and where it came from, the
// surface colour, the sun position method and year, and the design report's project details. Every
// result, table and report is worked out from these alone, so a saved job opens as it was saved, in
// the window and on the command line.
#include "ProjectBlock.h"
#include "ProjectInfo.h"
#include "TInputSet.h"
#include "solar/Profile24.h"
#include "solar/SolAir.h"
#include "solar/TSolar.h"

#include <QString>
#include <QStringList>

// A place picked from a location database, with the site values it filled in.
struct TPlace {
    QString Name; // "Johannesburg, Gauteng": the place and its region label; empty when none was picked
    QString Region, Database;
    double Altitude = 0, Latitude = 0, Longitude = 0, TimeZone = 0;
    bool Picked() const { return !Name.trimmed().isEmpty(); }
    bool operator==(const TPlace&) const = default;
};

// Where the ambient profile came from: the start values, Auto Ambient from a place's design
// temperatures (or the start ones), or typed and edited in the profile editor.
enum TAmbientOrigin { aoStart, aoAuto, aoEdited };
struct TAmbientSource {
    TAmbientOrigin Origin = aoStart;
    QString Place;     // Auto Ambient: the site it was made for; empty for the start design temperatures
    double Max = 30;   // the design maximum it was made from [degC]
    double Range = 10; // and the daily range [K]
    bool operator==(const TAmbientSource&) const = default;
};

struct TProjectJob {
    TInputSet Inputs;
    TPlace Place;
    double DesignMaxTemp = 30; // [degC]
    double DailyRange = 10;    // [K]
    TProfile24 Ambient{};      // [degC]
    TAmbientSource AmbientFrom;
    TSurfaceColour Colour = scLight;
    TSunMethod SunMethod = smPublished;
    int SunYear = 0;
    TProjectInfo Info;
    TBlockEntries Unknown; // keys of a later version, written back as they were read
};

// A first run's job: the start inputs, no place, the start design temperatures and their ambient
// profile, a light surface, the published sun position (year for the precise one).
TProjectJob StartJob(int sunYear);

// The block entries of the job past its first seven inputs, then its unknown keys.
TBlockEntries JobEntries(const TProjectJob& job);
// Takes a read block's entries into job, which holds the defaults for whatever the block lacks. A
// known key whose value cannot be taken (not a number, out of range) keeps its default and is named
// in *lost ("glass height 'x'").
void ReadJobEntries(const TBlockEntries& entries, TProjectJob& job, QStringList* lost);

// How the ambient profile reads in the tables' notes and the report: "start values (design maximum
// 30.0 °C, daily range 10.0 K)", "Auto Ambient from Johannesburg, Gauteng (...)", "typed or edited".
QString AmbientSourceText(const TAmbientSource& source);
