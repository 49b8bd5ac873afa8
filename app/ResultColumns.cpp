/*
 * Holds the one table of result columns. Each entry ties a page and caption to a document profile
 * getter, its formats, chart title and style, the hours it covers, a CSV name, a unit and a
 * legend. The other functions select from it: Columns picks by page in table order, ColumnCaptions
 * adds a leading "CT", CsvColumns follows CsvOrder, and ResultRow formats one hour. Table order is
 * significant, since captions, cells and TotalProfileColumn all depend on it.
 */
#include "ResultColumns.h"

#include "controls/TxNumText.h"

#include <cstring>
#include <vector>

namespace {

using D = TCalcDocument;

// The command-line CSV's columns after "hour": a new column joins the table above and takes its place
// here.
constexpr const char* CsvOrder[] = {"altitude",  "azimuth", "ssa",  "incident", "normal", "direct", "diffuse",
                                    "reflected", "total",   "shgf", "ambient",  "solair", "sunlit"};

} // namespace

// The list is built once and never changed, so the pointers that Columns and CsvColumns hand out
// stay valid. The Solar column has no CSV name, so the total irradiance appears once in the CSV,
// as "total".
const QList<TResultColumn>& ResultColumns() {
    static const QList<TResultColumn> columns{
        {pgAngles, "Altitude", &D::AltitudeProfile, "%0.0f", "%0.0f", "Solar Altitude", psLine,
         phSunriseRange, "altitude", "\u00b0", "the sun's angle above the horizon", obSolved, false},
        {pgAngles, "Azimuth", &D::AzimuthProfile, "%0.0f", "%0.0f", "Solar Azimuth", psLine, phSunriseRange,
         "azimuth", "\u00b0", "the sun's azimuth, from south, west positive", obSolved, false},
        {pgAngles, "SSA", &D::SSAProfile, "%0.0f", "%0.0f", "Solar-Surface Angle", psLine, phSunriseRange,
         "ssa", "\u00b0", "surface-solar azimuth: the difference of the sun's and the surface's azimuths, |sun − surface|, 0 to 360", obSolved, false},
        {pgAngles, "Incident", &D::IncidentProfile, "%0.0f", "%0.0f", "Incident Angle", psLine,
         phSunriseRange, "incident", "\u00b0", "the angle between the sun's rays and the surface's normal; over 90 the sun is behind the surface", obSolved, false},
        {pgSolar, "Normal", &D::NormalProfile, "%0.0f", "%0.0f", "Direct-Normal Solar Radiation", psBars,
         phFullDay, "normal", "W/m\u00b2", "direct (beam) irradiance on a plane normal to the sun", obSolved, false},
        {pgSolar, "Direct", &D::DirectProfile, "%0.0f", "%0.0f", "Direct Solar Radiation", psBars, phFullDay,
         "direct", "W/m\u00b2", "direct (beam) irradiance on the surface", obSolved, false},
        {pgSolar, "Diffuse", &D::DiffuseProfile, "%0.0f", "%0.0f", "Diffuse Solar Radiation", psBars,
         phFullDay, "diffuse", "W/m\u00b2", "sky diffuse irradiance on the surface", obSolved, false},
        {pgSolar, "Reflect", &D::ReflectedProfile, "%0.0f", "%0.0f", "Reflected Solar Radiation", psBars,
         phFullDay, "reflected", "W/m\u00b2", "Reflected: irradiance reflected onto the surface by the ground", obSolved, false},
        {pgSolar, "Total", &D::TotalProfile, "%0.0f", "%0.0f", "Total Solar Radiation", psBars, phFullDay,
         "total", "W/m\u00b2", "direct + diffuse + reflected on the surface", obSolved, true},
        {pgSolAir, "Solar", &D::TotalProfile, "%0.0f", "%0.0f", "Total Solar Radiation", psBars,
         phSunriseRange, nullptr, "W/m\u00b2", "the total irradiance on the surface, as above", obSolved, false},
        {pgSolAir, "Ambient", &D::AmbientProfile, "%0.1f", "%0.1f", "", psEditor, phFullDay, "ambient", "\u00b0C", "outdoor dry-bulb air temperature", obDerived, false},
        {pgSolAir, "TSolAir", &D::SolAirProfile, "%0.1f", "%0.1f", "Sol-Air Temperature", psLine, phFullDay,
         "solair", "\u00b0C", "sol-air temperature of the opaque outer surface", obDerived, true},
        {pgSolAir, "SHGF", &D::SHGFProfile, "%0.1f", "%0.0f", "Solar Heat Gain Factor", psBars, phFullDay,
         "shgf", "W/m\u00b2", "solar heat gain factor: the solar heat through reference clear glass per m\u00b2 of glass", obSolved, true},
        {pgWindow, "Sunlit", &D::AreaFactorProfile, "%0.2f", "%0.2f", "Sunlit Area Fraction", psLine,
         phFullDay, "sunlit", "fraction", "the sunlit fraction of the recessed glass, 0 to 1, standing vertical in the surface's azimuth", obDerived, false},
    };
    return columns;
}

QString UnitText(const TResultColumn& column) {
    return QString::fromUtf8(column.Unit);
}

QString LegendText(const TResultColumn& column) {
    return QString::fromUtf8(column.Legend);
}

// The pointers keep table order within the page.
QList<const TResultColumn*> Columns(TResultPage page) {
    QList<const TResultColumn*> list;
    for (const TResultColumn& c : ResultColumns())
        if (c.Page == page) list << &c;
    return list;
}

const QStringList& ColumnCaptions(TResultPage page) {
    // Captions are cached for each page number from 0 to pgSolAir, each led by the hour column's
    // "CT".
    static const std::vector<QStringList> captions = [] {
        std::vector<QStringList> all(pgSolAir + 1);
        for (int p = 0; p <= pgSolAir; ++p) {
            all[size_t(p)] << QStringLiteral("CT");
            for (const TResultColumn* c : Columns(TResultPage(p)))
                all[size_t(p)] << QString::fromLatin1(c->Caption);
        }
        return all;
    }();
    return captions[size_t(page)];
}

QList<const TResultColumn*> CsvColumns() {
    QList<const TResultColumn*> list;
    // The order comes from CsvOrder, not the table, so "shgf" comes before "ambient" although the
    // table lists Ambient first. A name in CsvOrder with no matching column is skipped.
    for (const char* name : CsvOrder)
        for (const TResultColumn& c : ResultColumns())
            if (c.CsvName && std::strcmp(c.CsvName, name) == 0) list << &c;
    return list;
}

const TResultColumn& TotalProfileColumn() {
    // The first pgSolAir column in table order is Solar, whose profile is TotalProfile.
    return *Columns(pgSolAir).front();
}

void ColumnHours(const TResultColumn& column, const TCalcDocument& doc, int& first, int& last) {
    // Sunrise-range columns take their hour span from the document; all others cover hours 0 to
    // 23.
    if (column.Hours == phSunriseRange) {
        doc.SunriseRange(first, last);
        return;
    }
    first = 0;
    last = 23;
}

TResultRow ResultRow(const TCalcDocument& doc, TResultPage page, int hour, QChar decimalSeparator) {
    // Every solve prints a few hundred cells with these formats: each is read once.
    static const TNumberFormat hourFormat(QStringLiteral("%3d"));
    // The formats are stored by table position, so cellFormats[i] always belongs to column i.
    static const std::vector<TNumberFormat> cellFormats = [] {
        std::vector<TNumberFormat> formats;
        for (const TResultColumn& c : ResultColumns())
            formats.emplace_back(QString::fromLatin1(c.CellFormat));
        return formats;
    }();
    TResultRow row{hourFormat.Int(hour), {}};
    row.Cells.reserve(ResultColumns().size());
    for (qsizetype i = 0; i < ResultColumns().size(); ++i) {
        const TResultColumn& c = ResultColumns()[i];
        if (c.Page == page)
            row.Cells << cellFormats[size_t(i)].Float((doc.*(c.Profile))()[hour], decimalSeparator);
    }
    return row;
}
