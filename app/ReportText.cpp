/*
 * Builds the English phrases that reports use for numbers, compass directions, surfaces,
 * positions, time zones and dates. Numbers go through Num, and so through FormatFloat. SurfaceText
 * combines FacingText and AzimuthConventionText. DayDateText chooses the calendar year by the sun
 * method.
 */
#include "ReportText.h"

#include "controls/TxNumText.h"

#include <QLocale>

#include <cmath>

QString Num(const char* format, double value) {
    return FormatFloat(QString::fromLatin1(format), value);
}

// The compass point nearest an azimuth (from south, west positive), of sixteen.
namespace {

QString CompassPoint(double azimuth) {
    static const char* const points[16] = {"south", "south-south-west", "south-west", "west-south-west",
                                           "west",  "west-north-west",  "north-west", "north-north-west",
                                           "north", "north-north-east", "north-east", "east-north-east",
                                           "east",  "east-south-east",  "south-east", "south-south-east"};
    // The double fmod brings any azimuth into 0 to 360. For example, -90 becomes 270, and 270 /
    // 22.5 = 12 gives "east".
    const double turned = std::fmod(std::fmod(azimuth, 360) + 360, 360);
    // Rounding can reach 16, as 350 / 22.5 = 15.6 does, and % 16 wraps it to "south".
    return QString::fromLatin1(points[int(std::lround(turned / 22.5)) % 16]);
}

} // namespace

QString FacingText(double azimuth) {
    // Whole compass points (every 45 degrees) are named as they are; anything between them nearly.
    const double off = std::remainder(azimuth, 45.0);
    return (std::abs(off) < 0.5 ? QStringLiteral("facing ") : QStringLiteral("facing about ")) +
           CompassPoint(azimuth);
}

QString AzimuthConventionText(double azimuth) {
    return QStringLiteral("azimuth %1%2 ").arg(Num("%g", azimuth), Degree) + AzimuthFromSouth;
}

QString SurfaceText(double azimuth, double slope) {
    const QString facing =
        FacingText(azimuth) + QStringLiteral(" (") + AzimuthConventionText(azimuth) + QLatin1Char(')');
    // A slope within 0.5 of 0 or 180 names no azimuth, because a horizontal surface has no facing.
    if (std::abs(slope) < 0.5) return QStringLiteral("horizontal surface (roof) facing the sky");
    if (std::abs(slope - 180) < 0.5) return QStringLiteral("horizontal surface facing the ground (soffit)");
    if (std::abs(slope - 90) < 0.5) return QStringLiteral("vertical wall ") + facing;
    // For example, slope 30 and azimuth 0 give "roof sloping 30° from horizontal, facing south
    // (azimuth 0° from south, west positive)".
    const QString tilt = Num("%g", slope) + Degree + QStringLiteral(" from horizontal, ");
    return (slope < 90 ? QStringLiteral("roof sloping ") : QStringLiteral("overhanging surface tilted ")) +
           tilt + facing;
}

QString PositionText(double latitude, double longitude) {
    // A zero latitude is written as N and a zero longitude as E.
    return Num("%0.2f", std::abs(latitude)) + Degree + (latitude < 0 ? QLatin1Char('S') : QLatin1Char('N')) +
           QLatin1Char(' ') + Num("%0.2f", std::abs(longitude)) + Degree +
           (longitude < 0 ? QLatin1Char('W') : QLatin1Char('E'));
}

QString ZoneText(double timeZone) {
    // The meridian in degrees becomes whole minutes at 15 degrees per hour. For example, 86.25
    // gives 345 minutes, which is "UTC+5:45", and -150 gives "UTC-10".
    const int minutes = int(std::lround(timeZone / 15 * 60));
    if (minutes == 0) return QStringLiteral("UTC");
    QString text = QStringLiteral("UTC") + (minutes < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
                   QString::number(std::abs(minutes) / 60);
    if (std::abs(minutes) % 60)
        text += QStringLiteral(":%1").arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
    return text;
}

QString DayDateText(const TCalcDocument& doc) {
    // The published method's day numbers count a common year: day 172 is 21 June.
    const TDateTimeParts d =
        DateOfDayNumber(doc.DayNumber(), doc.SunMethod() == smPrecise ? doc.SunYear() : 2001);
    // Month names are always English, whatever the system locale.
    QString text = QStringLiteral("%1 %2").arg(d.Day).arg(QLocale(QLocale::English).monthName(d.Month));
    if (doc.SunMethod() == smPrecise) text += QStringLiteral(" %1").arg(d.Year);
    return text;
}

QString AccuracyText() {
    return QStringLiteral("Accuracy: against a precise astronomical ephemeris over a year at 14 sites, the "
                          "published method's sun "
                          "altitude differs by 0.30\u00B0 on average and by at most 1.28\u00B0, its azimuth "
                          "by at most 1.28\u00B0 "
                          "of arc; the precise method's by at most 0.0021\u00B0. The clear-sky radiation is "
                          "a design-day model: a "
                          "typical clear atmosphere for the time of year, not a forecast; cloud, pollution "
                          "and local horizons are "
                          "not modelled.");
}

// The site name is used when it is not empty; otherwise the position stands in.
QString SiteText(const TCalcDocument& doc) {
    const QString name = doc.SiteName();
    return name.isEmpty() ? PositionText(doc.Latitude(), doc.Longitude()) : name;
}

