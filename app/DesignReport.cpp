/*
 * Writes the design report's content onto a TStdReport as a fixed sequence of sections, reading a
 * solved TCalcDocument without changing it. PrintDesignReport calls the section printers in order:
 * project, site, day, surface, legend, result tables, plot, totals, window shading, the optional
 * design peaks, method and appendix. The result tables and totals take their columns from
 * ResultColumns and read each hour's value through the column's pointer to a TCalcDocument profile
 * getter, so they follow that column list. BeginDesignReport solves the document first, then gives
 * the page engine a closure that reruns PrintDesignReport. It also sets the PDF metadata and wraps
 * the engine's own page-header callback to draw the running header and footer.
 */
#include "app/DesignReport.h"

#include "app/ReportText.h"

#include "app/CalcDetails.h"
#include "app/CalcReport.h"
#include "app/ResultColumns.h"
#include "controls/TxNumText.h"
#include "about/Disclaimer.h"
#include "version/ProgramVersion.h"
#include "report/ReportBlocks.h"
#include "report/TxStdReport.h"
#include "solar/ClearSky.h"

#include <QApplication>
#include <QLocale>

#include <cmath>

namespace {

using TPairs = QList<QPair<QString, QString>>;


QString HourText(int hour) {
    // Pads the hour to two digits with zeros: 7 gives "07:00" and 13 gives "13:00".
    return QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
}

bool SunUp(const TCalcDocument& doc, int hour) {
    // HourSolved is checked first, so the altitude of an unsolved hour is never read; an altitude
    // of exactly 0 counts as sun down.
    return doc.HourSolved(hour) && doc.AltitudeProfile()[size_t(hour)] > 0;
}

QList<int> SunUpHours(const TCalcDocument& doc) {
    QList<int> hours;
    // Hours come out in ascending order. A day with no sun-up hour gives an empty list, and the
    // tables built from it get no rows.
    for (int h = 0; h < 24; ++h)
        if (SunUp(doc, h)) hours << h;
    return hours;
}

QString Bracketed(const QString& unit) {
    // An empty unit gives an empty string rather than "[]", so a unitless column shows no unit;
    // "W/m²" gives "[W/m²]".
    return unit.isEmpty() ? QString() : QLatin1Char('[') + unit + QLatin1Char(']');
}

// ---- Sections ----

void Heading(TStdReport& report, const QString& text, int following = 3) {
    // following is passed on to PrintHeading unchanged. Callers raise it above the default 3 for
    // larger blocks: 16 for the plot, and the table's line count for tables.
    report.PrintHeading(text, fsBold, 1, following);
}

void PrintProjectBlock(TStdReport& report, const TCalcDocument& doc) {
    Heading(report, QStringLiteral("Project"));
    TPairs pairs;
    for (const TProjectField& f : ProjectFields()) {
        // Each field is read through its pointer to a TProjectInfo member and trimmed, so a field
        // holding only spaces is left out.
        const QString value = (doc.ProjectInfo().*f.Member).trimmed();
        // The '&' is removed from the label, so a label such as "&Title" prints as "Title".
        if (!value.isEmpty()) pairs.append({QString::fromUtf8(f.Label).remove(QLatin1Char('&')), value});
    }
    // If every field is blank, one line is still printed so the heading is not left standing
    // alone.
    if (pairs.isEmpty())
        pairs.append({QStringLiteral("Project"), QStringLiteral("no project details entered")});
    PrintPairs(report, pairs);
    report.SkipLine();
}

void PrintSite(TStdReport& report, const TCalcDocument& doc) {
    Heading(report, QStringLiteral("Site"));
    // picked chooses both the place line and the wording of the design-temperature source.
    const bool picked = doc.Place().Picked();
    // The zone meridian is printed as the absolute zone value with W for negative and E otherwise:
    // a zone of -75 prints "zone meridian 75°W)", and 0 prints E.
    PrintPairs(report,
               {{QStringLiteral("Place"),
                 picked ? doc.SiteName() : QStringLiteral("none picked from the location database")},
                {QStringLiteral("Position"), PositionText(doc.Latitude(), doc.Longitude())},
                {QStringLiteral("Altitude"), Num("%0.0f", doc.Altitude()) + QStringLiteral(" m")},
                {QStringLiteral("Time zone"),
                 ZoneText(doc.TimeZone()) + QStringLiteral(" (zone meridian ") +
                     Num("%g", std::abs(doc.TimeZone())) + Degree +
                     (doc.TimeZone() < 0 ? QStringLiteral("W)") : QStringLiteral("E)"))},
                {QStringLiteral("Design temperatures"),
                 QStringLiteral("maximum dry bulb %1 %2C, daily range %3 K%4")
                     .arg(Num("%0.1f", doc.DesignMaxTemp()), Degree, Num("%0.1f", doc.DailyRange()),
                          picked ? QStringLiteral(" (of %1)").arg(doc.Place().Name.trimmed())
                                 : QStringLiteral(" (start values)"))},
                // The sol-air table uses the ambient profile, whatever the design temperatures say.
                {QStringLiteral("Ambient profile"), doc.AmbientSourceText()}});
    report.SkipLine();
}

void PrintDay(TStdReport& report, const TCalcDocument& doc) {
    Heading(report, QStringLiteral("Day"));
    // Sunrise, sunset, declination and equation of time are the document's preformatted
    // local-field strings, the same ones the Local page shows.
    const TLocalFields& f = doc.LocalFields();
    PrintPairs(report, {{QStringLiteral("Date"), DayDateText(doc) + QStringLiteral(" (day number ") +
                                                     Num("%g", doc.DayNumber()) + QLatin1Char(')')},
                        {QStringLiteral("Sunrise"), f.Sunrise + QStringLiteral(" clock time")},
                        {QStringLiteral("Sunset"), f.Sunset + QStringLiteral(" clock time")},
                        {QStringLiteral("Declination"), f.Declination + Degree},
                        {QStringLiteral("Equation of time"), f.EquationOfTime + QStringLiteral(" min")}});
    report.SkipLine();
}

void PrintSurface(TStdReport& report, const TCalcDocument& doc) {
    Heading(report, QStringLiteral("Surface"));
    // Any colour other than scDark prints as "light".
    PrintPairs(report,
               {{QStringLiteral("Surface"), SurfaceText(doc.Azimuth(), doc.Slope())},
                {QStringLiteral("Slope"), Num("%g", doc.Slope()) + Degree +
                                              QStringLiteral(" from horizontal (0 horizontal, 90 vertical)")},
                {QStringLiteral("Outer colour"),
                 doc.SurfaceColour() == scDark ? QStringLiteral("dark") : QStringLiteral("light")}});
    report.SkipLine();
}

void PrintLegend(TStdReport& report) {
    Heading(report, QStringLiteral("Legend of the tables"));
    // The CT entry comes first, then one entry for each ResultColumns item, in its order.
    TPairs pairs{{QStringLiteral("CT"), QStringLiteral("clock time: the full hour of the zone's standard time (no "
                                                      "daylight saving)")}};
    for (const TResultColumn& c : ResultColumns())
        pairs.append({QString::fromLatin1(c.Caption), LegendText(c)});
    PrintPairs(report, pairs);
    PrintParagraph(report,
                   QStringLiteral("Values are instantaneous, at the full clock hour. Hours with the sun "
                                  "below the horizon are left out of the sun position, irradiance and "
                                  "window tables, and marked \"sun down\" in the sol-air table, which "
                                  "lists the whole day."),
                   -1);
}

// A result list's columns (from the result-column table, so a new column prints too) for the hours.
TNumberTable ResultTable(const TCalcDocument& doc, TResultPage page, const QList<int>& hours,
                         bool markSunDown) {
    // Columns are CT, then each column of the page with its bracketed unit, then an optional Note.
    // Each row holds the hour as a plain integer and each column's profile value at that hour,
    // formatted with the column's CellFormat.
    TNumberTable table;
    table.Columns.append({QStringLiteral("CT"), QStringLiteral("[h]")});
    const QList<const TResultColumn*> columns = Columns(page);
    for (const TResultColumn* c : columns)
        table.Columns.append({QString::fromLatin1(c->Caption), Bracketed(UnitText(*c))});
    if (markSunDown) table.Columns.append({QStringLiteral("Note"), QString(), true});
    for (int h : hours) {
        QStringList row{QString::number(h)};
        for (const TResultColumn* c : columns)
            row << FormatFloat(QString::fromLatin1(c->CellFormat), (doc.*c->Profile)()[size_t(h)]);
        // Only when markSunDown is set does a row get a Note cell: empty when the sun is up, "sun
        // down" otherwise.
        if (markSunDown) row << (SunUp(doc, h) ? QString() : QStringLiteral("sun down"));
        table.Rows << row;
    }
    return table;
}

void PrintTable(TStdReport& report, const QString& heading, const TNumberTable& table) {
    // The heading's following count is NumberTableLines of the row count, so it grows with the
    // table.
    Heading(report, heading, NumberTableLines(int(table.Rows.size())));
    PrintNumberTable(report, table);
}

void PrintResultTables(TStdReport& report, const TCalcDocument& doc) {
    // The angle and irradiance tables take only sun-up hours; the sol-air table takes all 24
    // hours, 0 to 23, and marks the sun-down rows.
    const QList<int> up = SunUpHours(doc);
    QList<int> day;
    for (int h = 0; h < 24; ++h)
        day << h;
    PrintTable(report, QStringLiteral("Sun position (angles in degrees)"),
               ResultTable(doc, pgAngles, up, false));
    PrintTable(report, QStringLiteral("Irradiance on the surface (W/m\u00B2)"),
               ResultTable(doc, pgSolar, up, false));
    PrintTable(report,
               QStringLiteral("Sol-air temperature and solar heat gain factor (%1 surface)")
                   .arg(doc.SurfaceColour() == scDark ? QStringLiteral("dark") : QStringLiteral("light")),
               ResultTable(doc, pgSolAir, day, true));
}

void PrintPlot(TStdReport& report, const TCalcDocument& doc) {
    int first = 0, last = 23;
    // first and last start at the whole day and are passed by reference to SunriseRange; their
    // values afterwards bound the hours plotted.
    doc.SunriseRange(first, last);
    Heading(report, QStringLiteral("Irradiance on the surface through the day"), 16);
    // The three profiles are stacked for each hour in this order: direct, then diffuse, then
    // reflected.
    PrintStackedBars(report,
                     {{QStringLiteral("Direct (beam)"), QColor(240, 200, 40), doc.DirectProfile()},
                      {QStringLiteral("Diffuse"), QColor(0, 128, 255), doc.DiffuseProfile()},
                      {QStringLiteral("Reflected"), QColor(255, 128, 128), doc.ReflectedProfile()}},
                     first, last, PerSquareMetre, 15);
}

void PrintWindow(TStdReport& report, const TCalcDocument& doc) {
    // Sunlit area is the fraction times the glass height times its width: 0.5 of a 1.20 m by 1.00
    // m glass prints 0.60 m².
    const TProfile24& fractions = doc.AreaFactorProfile();
    Heading(report, QStringLiteral("Window recess shading"), 6);
    PrintPairs(report, {{QStringLiteral("Glass"),
                         QStringLiteral("%1 m high, %2 m wide, set back %3 m in its recess")
                             .arg(Num("%0.2f", doc.GlassHeight()), Num("%0.2f", doc.GlassWidth()),
                                  Num("%0.2f", doc.GlassDepth()))},
                        {QStringLiteral("Wall"),
                         QStringLiteral("vertical, ") + FacingText(doc.Azimuth()) + QStringLiteral(" (") +
                             AzimuthConventionText(doc.Azimuth()) + QLatin1Char(')')}});
    report.SkipLine();
    TNumberTable table;
    table.Columns = {{QStringLiteral("CT"), QStringLiteral("[h]")},
                     {QStringLiteral("Sunlit"), QStringLiteral("[fraction]")},
                     {QStringLiteral("Sunlit area"), QStringLiteral("[m\u00B2]")}};
    for (int h : SunUpHours(doc))
        table.Rows << QStringList{QString::number(h), Num("%0.2f", fractions[size_t(h)]),
                                  Num("%0.2f", fractions[size_t(h)] * doc.GlassHeight() * doc.GlassWidth())};
    PrintTable(report, QStringLiteral("Sunlit fraction of the glass"), table);
}

// Each column's daily total (radiation: the hourly values times one hour) and its peak with the hour.
void PrintTotals(TStdReport& report, const TCalcDocument& doc) {
    TNumberTable table;
    table.Columns = {{QStringLiteral("Quantity"), QString(), true},
                     {QStringLiteral("Daily total"), QStringLiteral("[kWh/m\u00B2 per day]")},
                     {QStringLiteral("Peak"), QString()},
                     {QStringLiteral("Unit"), QString(), true},
                     {QStringLiteral("At"), QStringLiteral("[CT]")}};
    for (const TResultColumn& c : ResultColumns()) {
        if (c.Page == pgSolAir && c.Profile == &TCalcDocument::TotalProfile) continue; // "Total" again
        // Of the angles only the altitude has a peak worth reading.
        if (c.Page == pgAngles && c.Profile != &TCalcDocument::AltitudeProfile) continue;
        const TProfile24& p = (doc.*c.Profile)();
        // at starts at hour 0 and moves only on a strictly larger value, so ties keep the earliest
        // hour, and an all-zero profile peaks at 0.
        int at = 0;
        double sum = 0;
        for (int h = 0; h < 24; ++h) {
            if (p[size_t(h)] > p[size_t(at)]) at = h;
            // The sum covers all 24 hours. Each W/m² value held for one hour is Wh/m², and
            // dividing by 1000 gives kWh/m²: a sum of 4500 prints "4.50".
            sum += p[size_t(h)];
        }
        // Only columns whose unit is PerSquareMetre get a daily total; every other column shows
        // "-".
        const bool radiation = UnitText(c) == PerSquareMetre;
        // A radiation column whose largest value is not positive shows "-" for the peak and its
        // hour, instead of a zero at 00:00.
        const bool none = radiation && p[size_t(at)] <= 0;
        table.Rows << QStringList{
            QString::fromLatin1(c.Caption), radiation ? Num("%0.2f", sum / 1000) : QStringLiteral("-"),
            none ? QStringLiteral("-") : FormatFloat(QString::fromLatin1(c.CellFormat), p[size_t(at)]),
            UnitText(c), none ? QStringLiteral("-") : HourText(at)};
    }
    PrintTable(report, QStringLiteral("Daily totals and peaks"), table);
    PrintParagraph(report,
                   QStringLiteral("A daily total is the sum of the hourly values times one hour. A peak is "
                                  "the largest hourly value, at the first hour it occurs."),
                   -1);
}

void PrintMethod(TStdReport& report, const TCalcDocument& doc) {
    // The clear-sky coefficients come from the day number. The largest and smallest ambient values
    // are filled in by reference for the sol-air paragraph.
    const TClearSkyDay sky = ClearSkyDayOf(doc.DayNumber());
    double largest = 0, smallest = 0;
    ProfileMaxMin(doc.AmbientProfile(), largest, smallest);
    Heading(report, QStringLiteral("Method and assumptions"), 4);
    // The precise method's text names its year; the published method's text has no year.
    const QString sun =
        doc.SunMethod() == smPrecise
            ? QStringLiteral("Sun position: precise method, year %1: an astronomical algorithm for the date, "
                             "within 0.01%2 of an ephemeris.")
                  .arg(doc.SunYear())
                  .arg(Degree)
            : QStringLiteral(
                  "Sun position: published method: Cooper's declination and a three-term equation of "
                  "time of the day number.");
    const QStringList paragraphs{
        sun + QStringLiteral(" The sun's centre on the geometric horizon, without refraction."),
        QStringLiteral(
            "Clear-sky irradiance: the ASHRAE clear-day model with its coefficients as fits of the day "
            "number: apparent extraterrestrial irradiance A = %1 W/m\u00B2, atmospheric extinction B = %2, "
            "diffuse sky ratio C = %3. Direct normal DN = A exp(-P B / sin(altitude)), with the pressure "
            "ratio P = exp(-0.0001184 z) = %4 at the altitude of %5 m. Sky diffuse on a vertical surface "
            "follows the incident angle's ratio Y; on other surfaces an isotropic sky, (1 + cos slope) / 2.")
            .arg(Num("%0.1f", sky.A), Num("%0.4f", sky.B), Num("%0.4f", sky.Cd),
                 Num("%0.3f", PressureRatio(doc.Altitude())), Num("%0.0f", doc.Altitude())),
        QStringLiteral("Ground reflectance %1: the ground in front of the surface reflects diffusely.")
            .arg(Num("%0.1f", doc.Solar().GroundReflectance())),
        QStringLiteral(
            "Solar heat gain factor: the total irradiance times the transmission of reference clear "
            "glass at the incident angle (0.86 at normal incidence)."),
        QStringLiteral(
            "Sol-air temperature: ambient + total irradiance x 0.026 m\u00B2K/W (0.052 for a dark "
            "surface), less 3.9 K of sky radiation for surfaces tilted less than 30%1. Surface colour: %2. "
            "Ambient profile as listed, from %3 to %4 %1C: %5.")
            .arg(Degree, doc.SurfaceColour() == scDark ? QStringLiteral("dark") : QStringLiteral("light"),
                 Num("%0.1f", smallest), Num("%0.1f", largest), doc.AmbientSourceText()),
        QStringLiteral(
            "Window shading: vertical glass set back in a recess; the side reveal and the head cast the "
            "shadows, the sill none."),
        QStringLiteral("Azimuths are measured %1 (east -90%2, north 180%2).").arg(AzimuthFromSouth, Degree),
        AccuracyText(),
        DesignDisclaimer(),
    };
    for (const QString& p : paragraphs)
        PrintParagraph(report, p);
}

// The working behind the hour nearest solar noon: each step's value, then its formula and the formula
// with the values put in, wrapped beside the step's name.
void PrintAppendix(TStdReport& report, const TCalcDocument& doc) {
    // With no details hour, nothing is printed, not even the heading.
    const std::optional<int> hour = DetailsHour(doc);
    if (!hour) return;
    Heading(report, QStringLiteral("Appendix: calculation details"), 4);
    PrintParagraph(report, DetailsTitle(doc, *hour) + QLatin1Char('.'), -1);
    QString section;
    TPairs pairs;
    // flush prints the gathered pairs under an italic, underlined section heading and then empties
    // them. With no pairs it prints nothing, so a section with no steps gets no heading.
    auto flush = [&] {
        if (pairs.isEmpty()) return;
        report.PrintHeading(section, fsItalic | fsUnderline, 0, 2);
        PrintPairs(report, pairs);
        pairs.clear();
    };
    for (const TCalcStep& step : CalcDetails(doc, *hour)) {
        // Steps are grouped by runs of equal Section. A section that comes back after another one
        // gets a second heading. The first step meets an empty section and pairs, so its flush
        // prints nothing.
        if (step.Section != section) {
            flush();
            section = step.Section;
        }
        // The value is built up in parts: a step with Symbol h, ValueText 42.0 and Unit deg gives
        // "h = 42.0 deg". The formula and the filled-in formula follow on lines of their own, each
        // only when non-empty.
        QString value = step.Symbol + QStringLiteral(" = ") + step.ValueText();
        if (!step.Unit.isEmpty()) value += QLatin1Char(' ') + step.Unit;
        if (!step.Formula.isEmpty()) value += QLatin1Char('\n') + step.Formula;
        if (!step.WithValues.isEmpty()) value += QStringLiteral("\n= ") + step.WithValues;
        pairs.append({step.Name, value});
    }
    // The last section has no later change of section to trigger its flush, so it is flushed here.
    flush();
}

} // namespace

// Sections print in this fixed order. The design peaks go between the window shading and the
// method, and only when designPeaks is set.
void PrintDesignReport(TStdReport& report, const TCalcDocument& doc, bool designPeaks) {
    PrintProjectBlock(report, doc);
    PrintSite(report, doc);
    PrintDay(report, doc);
    PrintSurface(report, doc);
    PrintLegend(report);
    PrintResultTables(report, doc);
    PrintPlot(report, doc);
    PrintTotals(report, doc);
    PrintWindow(report, doc);
    if (designPeaks) PrintDesignPeaks(report, doc);
    PrintMethod(report, doc);
    PrintAppendix(report, doc);
}

void BeginDesignReport(TStdReport& report, TCalcDocument& doc, bool designPeaks,
                       const QString& letterheadFolder) {
    // Solving comes before BeginReport, so every later run of the content closure reads solved
    // profiles.
    doc.EnsureSolved();
    const TProjectInfo& project = doc.ProjectInfo();
    QStringList titles{QStringLiteral("Solar Design Report")};
    if (!project.Title.trimmed().isEmpty()) titles << project.Title.trimmed();
    // The closure holds report and doc by reference and designPeaks by value, so both objects must
    // outlive the engine's use of it.
    report.BeginReport([&report, &doc, designPeaks] { PrintDesignReport(report, doc, designPeaks); }, titles,
                       {});
    SetReportLetterhead(report, letterheadFolder);
    TPageEngine& engine = report.Engine();
    // Titles are joined with " - ", for example "Solar Design Report - Office block" when a
    // project title is set.
    engine.DocumentTitle = titles.join(QStringLiteral(" - "));
    engine.DocumentAuthor = project.Designer.trimmed();
    engine.DocumentSubject =
        QStringLiteral("Solar design calculation: %1, %2").arg(SiteText(doc), DayDateText(doc));
    engine.MailAsPdf = true;
    engine.NumberOfTotal = true;
    // Every page: the running header and the foot, after the composer's own page start.
    engine.OnPageHeader = [&report, &doc, composer = engine.OnPageHeader](bool first) {
        // The engine's previous header callback was captured by value before being replaced, so it
        // still runs first and is not called again through the new one.
        composer(first);
        const TProjectInfo& p = doc.ProjectInfo();
        // The project title falls back to the report name, and a non-empty number is added in
        // parentheses: "Office (P-12)".
        QString project =
            p.Title.trimmed().isEmpty() ? QStringLiteral("Solar Design Report") : p.Title.trimmed();
        if (!p.Number.trimmed().isEmpty())
            project += QStringLiteral(" (") + p.Number.trimmed() + QLatin1Char(')');
        DrawRunningHeader(report, project, SiteText(doc) + QStringLiteral(", ") + DayDateText(doc));
        const QString version = ProgramVersionText();
        // The version is added only when ProgramVersionText is non-empty, and the revision only
        // when the project has one.
        DrawRunningFooter(
            report,
            QApplication::applicationDisplayName() +
                (version.isEmpty() ? QString() : QStringLiteral(" Version ") + version),
            p.Revision.trimmed().isEmpty() ? QString() : QStringLiteral("Revision ") + p.Revision.trimmed());
    };
}
