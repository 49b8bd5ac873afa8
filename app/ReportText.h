#pragma once
// The texts in which reports state the site, the surface, the day and the method: one wording for the
// design report, the report of a calculation and the command line. Window-free.
#include "app/TCalcDocument.h"

#include <QString>

// The report's units and how its azimuths are measured.
inline const QString Degree = QStringLiteral("\u00B0");
inline const QString AzimuthFromSouth = QStringLiteral("from south, west positive");
inline const QString PerSquareMetre = QStringLiteral("W/m\u00B2");

// A number through a printf-style format in the locale's decimal form.
QString Num(const char* format, double value);
// "facing north", "facing about south-south-west": the compass point nearest an azimuth.
QString FacingText(double azimuth);
// The way the report states azimuths, in one place: "azimuth 180° from south, west positive".
QString AzimuthConventionText(double azimuth);
// The surface in words: "vertical wall facing north (azimuth 180° from south, west positive)".
QString SurfaceText(double azimuth, double slope);
// "26.13°S 28.23°E".
QString PositionText(double latitude, double longitude);
// The zone of a zone meridian [deg]: "UTC+2", "UTC+5:45", "UTC-10", "UTC".
QString ZoneText(double timeZone);
// The date of the document's day number: "21 June", in the calendar of the precise method's year, or
// of a year that is not a leap year for the published method (which has no year).
QString DayDateText(const TCalcDocument& doc);
// What the report says of the accuracy of its numbers (the figures of the help page's Accuracy section).
QString AccuracyText();

// The site as the report's headers and subject name it: the site's name (SiteName), else its position.
QString SiteText(const TCalcDocument& doc);
