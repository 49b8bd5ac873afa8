/*
 * Turns a solved calculation document into CSV text for the command line: one day's 24 hourly
 * rows, the hourly rows of design days and facades, or one row of peaks per surface. Header and
 * Rows both walk CsvColumns() in the same order, so the names and the cells line up, and any key
 * cells (facade, month, day) lead both. Design and peak output solve each surface and day through
 * one TDesignSolver built from the source document.
 */
#include "CliCsv.h"

#include "app/DesignPeaks.h"
#include "app/ResultColumns.h"

#include <QStringList>

namespace {

// Cells are joined exactly as given, with no quoting, and every line ends with a bare LF.
QString Line(const QStringList& cells) {
    return cells.join(QLatin1Char(',')) + QLatin1Char('\n');
}

// Taken by value, so the caller's keys are extended on a copy; the order is keys, hour, the CSV
// columns, solved, which Rows repeats cell for cell.
QString Header(QStringList keys) {
    keys << QStringLiteral("hour");
    for (const TResultColumn* column : CsvColumns())
        keys << QString::fromLatin1(column->CsvName);
    keys << QStringLiteral("solved");
    return Line(keys);
}

// 24 rows of a solved document, each led by the key cells. The Window page's column (the sunlit
// fraction of the recessed glass) is the one every solve keeps, with the glass vertical in the surface's
// azimuth.
QString Rows(const TCalcDocument& doc, const QStringList& keys) {
    QString text;
    for (int hour = 0; hour < 24; ++hour) {
        QStringList cells = keys;
        cells << QString::number(hour);
        for (const TResultColumn* column : CsvColumns())
            cells << Exact((doc.*(column->Profile))()[hour]);
        // The hour's solved flag, written as 1 or 0.
        cells << QString::number(int(doc.HourSolved(hour)));
        text += Line(cells);
    }
    return text;
}

QString MetaLine(const char* key, double value) {
    return QStringLiteral("# %1=%2\n").arg(QString::fromLatin1(key), Exact(value));
}

// "published", or "precise" with the year on a line of its own.
QString SunMethodMeta(const TCalcDocument& doc) {
    if (doc.SunMethod() == smPublished) return QStringLiteral("# sun_position=published\n");
    return QStringLiteral("# sun_position=precise\n# year=%1\n").arg(doc.SunYear());
}

} // namespace

// Seventeen significant digits read back as the same double, and QString::number ignores the
// locale; 0.1, for example, prints as 0.10000000000000001.
QString Exact(double value) {
    return QString::number(value, 'g', 17);
}

QString DayCsv(TCalcDocument& doc, bool meta) {
    QString text;
    if (meta)
        text += MetaLine("sunrise", doc.Sunrise()) + MetaLine("sunset", doc.Sunset()) +
                MetaLine("declination", doc.Solar().DayDeclination()) +
                MetaLine("equation_of_time", doc.Solar().DayEquationOfTime()) + SunMethodMeta(doc);
    return text + Header({}) + Rows(doc, {});
}

QString DesignCsv(const TCalcDocument& source, bool year, bool orientations) {
    QStringList keys;
    if (orientations)
        // Named apart from the sun's azimuth column, which dataframe readers would merge with it.
        keys << QStringLiteral("facade") << QStringLiteral("facade_azimuth")
             << QStringLiteral("facade_slope");
    if (year) keys << QStringLiteral("month") << QStringLiteral("day");
    QString text = Header(keys);

    TDesignSolver solver(source);
    const TOrientation own{"", source.Azimuth(), source.Slope()};
    // Surfaces form the outer loop and days the inner, so with both flags each facade's 12 design
    // days come together, each day adding 24 rows.
    const int surfaces = orientations ? OrientationCount : 1;
    const int days = year ? DesignMonths : 1;
    for (int s = 0; s < surfaces; ++s) {
        const TOrientation& o = orientations ? Orientations()[s] : own;
        for (int d = 0; d < days; ++d) {
            // Without --year the single day is the source document's own day number.
            const double day = year ? DesignDays()[d] : source.DayNumber();
            QStringList cells;
            if (orientations) cells << QString::fromLatin1(o.Name) << Exact(o.Azimuth) << Exact(o.Slope);
            if (year) cells << QString::number(MonthOfDay(day)) << Exact(day);
            // Each solve's 24 rows get this surface's and day's key cells in front.
            text += Rows(solver.Solve(day, o.Azimuth, o.Slope), cells);
        }
    }
    return text;
}

QString PeaksCsv(const TCalcDocument& source) {
    QStringList header{QStringLiteral("facade"), QStringLiteral("azimuth"), QStringLiteral("slope")};
    for (int q = 0; q < PeakQuantityCount; ++q) {
        const QString name = QString::fromLatin1(DesignQuantities()[q].CsvName);
        header << name << name + QStringLiteral("_month") << name + QStringLiteral("_hour");
    }
    QString text = Line(header);

    TDesignSolver solver(source);
    // The given surface comes first under the name "surface", then the facades from
    // OrientationPeaks.
    QList<TSurfacePeaks> surfaces{SurfacePeaks(solver, QStringLiteral("surface"), source.Azimuth(),
                                               source.Slope(), source.DayNumber(), true)};
    surfaces << OrientationPeaks(source, true);
    for (const TSurfacePeaks& s : surfaces) {
        QStringList cells{s.Name, Exact(s.Azimuth), Exact(s.Slope)};
        for (const TPeak& peak : s.Peaks) {
            // A peak that was not found leaves its value, month and hour cells empty, keeping the
            // later quantities in their columns.
            if (peak.Found())
                cells << Exact(peak.Value) << QString::number(peak.Month) << QString::number(peak.Hour);
            else
                cells << QString() << QString() << QString();
        }
        text += Line(cells);
    }
    return text;
}
