// The precise sun position against an ephemeris: a table of topocentric positions from PyEphem
// (VSOP87), made once by data/make_ephemeris.py, at six sites (two polar) over a year and at a few
// other years. Altitude and azimuth must agree within 0.01 degrees; the test holds them to 0.005, so
// that each term of the method (the perturbations and the nutation each move the sun by up to 0.005
// degrees) is seen to count.
#include "solar/TSolar.h"
#include "tests/common/TestPaths.h"

#include <QFile>
#include <QTest>

#include <cmath>

namespace {

struct TEphemerisRow {
    QString Site;
    int Year;
    double Day, Clock, Latitude, Longitude, Zone, Altitude, Azimuth;
};

QList<TEphemerisRow> ReadEphemeris() {
    QList<TEphemerisRow> rows;
    QFile file(SourcePath("/tests/solar/data/ephemeris.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('#') || line.startsWith("site,")) continue;
        const QStringList c = line.split(',');
        if (c.size() != 9) continue;
        rows << TEphemerisRow{c[0],
                              c[1].toInt(),
                              c[2].toDouble(),
                              c[3].toDouble(),
                              c[4].toDouble(),
                              c[5].toDouble(),
                              c[6].toDouble(),
                              c[7].toDouble(),
                              c[8].toDouble()};
    }
    return rows;
}

// The difference of two azimuths [deg], across the +/-180 seam.
double AzimuthDifference(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

} // namespace

class TestPreciseSun : public QObject {
    Q_OBJECT
private slots:

    void agreesWithTheEphemeris() {
        const QList<TEphemerisRow> rows = ReadEphemeris();
        QVERIFY(rows.size() > 2000);
        QSet<QString> sites;
        double worstAltitude = 0, worstAzimuth = 0;
        TSolar s;
        s.SetMethod(smPrecise);
        for (const TEphemerisRow& r : rows) {
            s.SetYear(r.Year);
            s.SetDay(r.Day);
            s.SetLocation(r.Latitude, r.Longitude, r.Zone, 0);
            s.SetClockTime(r.Clock);
            const QString where =
                QString("%1 %2 day %3 %4 h").arg(r.Site).arg(r.Year).arg(r.Day).arg(r.Clock);
            const double altitude = std::fabs(s.SolarAltitude() - r.Altitude);
            QVERIFY2(altitude <= 0.005, qPrintable(where + QString(": altitude off by %1").arg(altitude)));
            // The azimuth as arc on the sky: near the zenith a hair's move swings the azimuth round.
            const double azimuth =
                AzimuthDifference(s.SolarAzimuth(), r.Azimuth) * std::cos(r.Altitude * DegToRad);
            QVERIFY2(azimuth <= 0.005, qPrintable(where + QString(": azimuth off by %1").arg(azimuth)));
            worstAltitude = std::max(worstAltitude, altitude);
            worstAzimuth = std::max(worstAzimuth, azimuth);
            sites << r.Site;
        }
        QCOMPARE(sites.size(), 6);
        qInfo("largest differences: altitude %.4f deg, azimuth %.4f deg", worstAltitude, worstAzimuth);
    }

    // The published method has no year and stays as it was; the precise one reads the calendar.
    void methodAndYear() {
        TSolar published;
        published.SetDay(172.5);
        published.SetLocation(-26.13, 28.23, 30, 1700);
        published.SetClockTime(12);
        const double altitude = published.SolarAltitude();
        published.SetYear(1999);
        published.SetClockTime(12);
        QCOMPARE(published.SolarAltitude(), altitude);

        TSolar precise = published;
        precise.SetMethod(smPrecise);
        precise.SetYear(2026);
        precise.SetClockTime(12);
        const double in2026 = precise.SolarAltitude();
        QVERIFY2(in2026 != altitude && std::fabs(in2026 - altitude) < 1.2,
                 qPrintable(QString("%1 %2").arg(in2026).arg(altitude)));
        precise.SetYear(2027); // a quarter day later in the leap-year cycle
        precise.SetClockTime(12);
        QVERIFY(precise.SolarAltitude() != in2026);
        QCOMPARE(precise.Method(), smPrecise);
    }

    // Sunrise and sunset of the precise method put the sun's centre on the horizon.
    void sunriseOnTheHorizon_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("zone");
        QTest::addColumn<double>("day");
        QTest::newRow("worked-example site") << -26.13 << 28.23 << 30.0 << 172.0;
        QTest::newRow("London, December") << 51.5 << -0.12 << 0.0 << 355.0;
        QTest::newRow("Wallis, zone 180") << -13.28 << -176.17 << 180.0 << 172.0;
        QTest::newRow("Apia, zone 195") << -13.83 << -171.76 << 195.0 << 30.0;
    }
    void sunriseOnTheHorizon() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, zone);
        QFETCH(double, day);
        TSolar s;
        s.SetMethod(smPrecise);
        s.SetYear(2026);
        s.SetDay(day);
        s.SetLocation(latitude, longitude, zone, 0);
        double sunrise = 0, sunset = 0;
        s.SunriseSunset(sunrise, sunset);
        QVERIFY2(sunrise > 3 && sunrise < 9 && sunset > 15 && sunset < 21,
                 qPrintable(QString("%1 %2").arg(sunrise).arg(sunset)));
        for (double t : {sunrise, sunset}) {
            s.SetClockTime(t);
            // The parallax (0.0024 deg) lies between the geocentric horizon of the formula and this.
            QVERIFY2(std::fabs(s.SolarAltitude()) < 0.01, qPrintable(QString::number(s.SolarAltitude())));
        }
    }

    // Every day of a year near the poles: sunrise and sunset lie within half a day of the solar noon
    // they belong to; each is a crossing of the horizon, or else the solar midnight of midnight sun
    // or the noon of polar night; and the sun is up between them and down outside them all through
    // that day, as the solve's rows see it.
    void sunTimesAgreeWithTheSky_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("zone");
        QTest::addColumn<int>("year");
        QTest::newRow("Longyearbyen") << 78.22 << 15.65 << 15.0 << 2026;
        QTest::newRow("Utqiagvik, far east of its zone") << 71.29 << -156.79 << -135.0 << 2026;
        QTest::newRow("89.5 N") << 89.5 << 40.0 << 45.0 << 2000;
        QTest::newRow("north pole") << 90.0 << 0.0 << 0.0 << 2024;
        QTest::newRow("McMurdo, zone 180") << -77.85 << 166.67 << 180.0 << 2026;
        QTest::newRow("89.5 S") << -89.5 << -40.0 << -45.0 << 1950;
    }
    void sunTimesAgreeWithTheSky() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, zone);
        QFETCH(int, year);
        TSolar s;
        s.SetMethod(smPrecise);
        s.SetYear(year);
        s.SetLocation(latitude, longitude, zone, 0);
        for (int day = 1; day <= 365; ++day) {
            s.SetDay(day);
            double sunrise = 0, sunset = 0;
            s.SunriseSunset(sunrise, sunset);
            s.SetSolarTime(12);
            const double noon = s.ClockTime();
            const QString where = QString("day %1: sunrise %2, noon %3, sunset %4")
                                      .arg(day)
                                      .arg(sunrise, 0, 'f', 4)
                                      .arg(noon, 0, 'f', 4)
                                      .arg(sunset, 0, 'f', 4);
            // Solar midnight lies 12 h from noon to within the equation of time's change in 12 h; in
            // polar night both times are noon, as rounding gives it.
            QVERIFY2(sunrise <= noon + 1e-4 && noon <= sunset + 1e-4, qPrintable(where));
            QVERIFY2(noon - sunrise <= 12.01 && sunset - noon <= 12.01, qPrintable(where));
            for (double t : {sunrise, sunset}) {
                s.SetClockTime(t);
                const double altitude = s.SolarAltitude(), hourAngle = std::fabs(s.HourAngle());
                const QString at =
                    QString(": altitude %1, hour angle %2 at %3").arg(altitude).arg(hourAngle).arg(t);
                // The parallax (at most 0.0024 degrees) lies between the horizon of the sun times and
                // the altitude seen from the site.
                QVERIFY2(std::fabs(altitude) < 0.01 || (altitude > 0 && hourAngle > 179.999) ||
                             (altitude < 0 && hourAngle < 0.001),
                         qPrintable(where + at));
            }
            for (double t = noon - 11.9; t <= noon + 11.9; t += 0.2) {
                s.SetClockTime(t);
                const double altitude = s.SolarAltitude();
                if (std::fabs(altitude) > 0.01)
                    QVERIFY2((t >= sunrise && t <= sunset) == (altitude > 0),
                             qPrintable(where + QString(": altitude %1 at %2").arg(altitude).arg(t)));
            }
        }
    }

    // The model reads the sun by hour from a few instants of the day; every hour it is asked for, and
    // times a day away (sunrise across the 180th meridian), must match the sun worked out afresh.
    void hourlySunMatchesTheFullComputation() {
        double worstDeclination = 0, worstEquation = 0, worstHourAngle = 0;
        TSolar s;
        s.SetMethod(smPrecise);
        for (int year : {1901, 2024, 2026, 2099})
            for (double day = 1; day <= 366; day += 5)
                for (double zone : {-150.0, 0.0, 210.0}) {
                    s.SetYear(year);
                    s.SetDay(day);
                    s.SetLocation(51.5, zone == 210 ? -157.4 : zone + 6, zone, 0);
                    for (double clock = -30; clock <= 54; clock += 1.75) {
                        s.SetClockTime(clock);
                        const double jd = JulianDayUT(year, day, clock, zone);
                        const TPreciseSun full = PreciseSunAt(jd, s.Longitude() * DegToRad);
                        worstDeclination = std::max(worstDeclination,
                                                    std::fabs(s.Declination() - full.Declination * RadToDeg));
                        worstEquation = std::max(worstEquation,
                                                 std::fabs(s.EquationOfTimeMinutes() - full.EquationOfTime));
                        worstHourAngle = std::max(
                            worstHourAngle,
                            std::fabs(std::remainder(s.HourAngle() - full.HourAngle * RadToDeg, 360.0)));
                    }
                }
        qInfo("largest differences: declination %.1e deg, equation of time %.1e min, hour angle %.1e deg",
              worstDeclination, worstEquation, worstHourAngle);
        // Far below the method's 0.003 degrees against the ephemeris.
        QVERIFY2(worstDeclination < 1e-5, qPrintable(QString::number(worstDeclination)));
        QVERIFY2(worstEquation < 1e-4, qPrintable(QString::number(worstEquation)));
        QVERIFY2(worstHourAngle < 2e-5, qPrintable(QString::number(worstHourAngle)));
    }
};

QTEST_GUILESS_MAIN(TestPreciseSun)
#include "tst_precise.moc"
