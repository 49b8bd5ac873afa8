/*
 * Builds the worked calculation for one solved clock hour as an ordered list of steps, each with
 * section, key, name, symbol, formula, formula with the values, value and unit, and renders that
 * list as column-aligned text or indented JSON. The Add functions run in a fixed order over one
 * TStepList, which records the text each value was shown with, so later formulas quote earlier
 * figures exactly as printed. A step must therefore be added before any later step reads its key.
 * DetailsHour chooses which hour to explain, and CalcDetailsText lays the steps out under one line
 * per section.
 */
#include "CalcDetails.h"

#include "controls/TxNumText.h"
#include "solar/RecessShading.h"
#include "solar/SolAir.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// Unit labels shared by many steps; Celsius carries the degree sign as a Unicode escape.
const QString Deg = QStringLiteral("deg");
const QString Wm2 = QStringLiteral("W/m2");
const QString Celsius = QStringLiteral("\u00b0C");

// The steps being listed, and the text each value was shown with, so a later formula puts in exactly
// the figures the checker reads above it.
class TStepList {
public:
    // Every step added after this call is stamped with this section until the next call, so each
    // Add function sets its section first.
    void Section(const QString& name) { FSection = name; }

    // Adds a step; its shown value is kept under its key for the formulas that follow.
    void Add(const char* key, const QString& name, const QString& symbol, double value, const char* format,
             const QString& unit, const QString& formula = {}, const QString& withValues = {}) {
        // The step takes whatever section is current at the moment it is added.
        TCalcStep step{FSection, QString::fromLatin1(key),    name, symbol, formula, withValues,
                       value,    QString::fromLatin1(format), unit};
        // QHash::insert replaces an earlier entry under the same key, so a repeated key makes
        // later lookups read the newest text, while FSteps keeps both rows.
        FShown.insert(step.Key, step.ValueText());
        FSteps << step;
    }
    // A value shown before, as it was shown.
    QString operator[](const char* key) const { return FShown.value(QString::fromLatin1(key)); }
    // The same as a term of a sum or product: a negative one in brackets, so that "12 + (-1.6)" reads
    // as the sum it is.
    QString Term(const char* key) const {
        // A key that was never added reads as an empty string, so a formula that names it before
        // its step exists shows a blank rather than failing.
        const QString text = (*this)[key];
        return text.startsWith(QLatin1Char('-')) ? QStringLiteral("(%1)").arg(text) : text;
    }
    // Returns the steps in the order they were added, which is the order they are printed and
    // listed.
    QList<TCalcStep> Steps() const { return FSteps; }

private:
    QString FSection;
    QList<TCalcStep> FSteps;
    // Maps each key to the exact text produced by the step's format, e.g. "declination" to
    // "-12.34567" with "%0.5f".
    QHash<QString, QString> FShown;
};

// The format of a site input: the property list's `decimals` where they show the value whole. A place
// picked from the database is stored in single precision (28.05 arrives as 28.04999924), so its value
// is whole at single precision, and one with finer digits shows the digits a float holds; a typed value
// with finer digits shows them in full, so that the formulas below put in the figure the solve used.
const char* SiteFormat(double value, int decimals) {
    // True when the double survives a round trip through float unchanged, i.e. it carries no more
    // precision than a float holds.
    const bool single = double(float(value)) == value;
    // For two decimals scale is 100, so 28.05 becomes round(2805.0…)/100 = 28.05.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // Typed 28.05 is not single and rounds back to itself, giving "%0.2f". Stored 28.04999924 is
    // single, and float(28.05) equals it, so it also gives "%0.2f". Typed 28.123 rounds to 28.12,
    // which differs, so it falls through.
    if (single ? float(rounded) == float(value) : rounded == value) return decimals == 0 ? "%0.0f" : "%0.2f";
    // "%.7g" prints as many digits as a float holds; "%.10g" shows a finer double in full.
    return single ? "%.7g" : "%.10g";
}

// Lists the raw inputs first, so every later formula can quote them by key. Latitude, longitude,
// time-zone meridian and altitude go through SiteFormat; the others print with "%.10g".
void AddInputs(TStepList& s, const TCalcDocument& doc, int hour) {
    s.Section(QStringLiteral("Inputs"));
    s.Add("latitude", QStringLiteral("Latitude"), QStringLiteral("L"), doc.Latitude(),
          SiteFormat(doc.Latitude(), 2), Deg);
    s.Add("longitude", QStringLiteral("Longitude"), QStringLiteral("λ"), doc.Longitude(),
          SiteFormat(doc.Longitude(), 2), Deg);
    s.Add("timezone", QStringLiteral("Time-zone meridian"), QStringLiteral("λz"), doc.TimeZone(),
          SiteFormat(doc.TimeZone(), 2), Deg);
    s.Add("site_altitude", QStringLiteral("Site altitude"), QStringLiteral("z"), doc.Altitude(),
          SiteFormat(doc.Altitude(), 0), QStringLiteral("m"));
    s.Add("surface_azimuth", QStringLiteral("Surface azimuth"), QStringLiteral("ψ"), doc.Azimuth(), "%.10g",
          Deg);
    s.Add("slope", QStringLiteral("Surface slope"), QStringLiteral("Σ"), doc.Slope(), "%.10g", Deg);
    s.Add("day", QStringLiteral("Day number"), QStringLiteral("N"), doc.DayNumber(), "%.10g", QString());
    // The clock hour is the argument itself, not a document value, and prints whole.
    s.Add("hour", QStringLiteral("Clock time"), QStringLiteral("CT"), hour, "%0.0f", QStringLiteral("h"));
    s.Add("reflectance", QStringLiteral("Ground reflectance"), QStringLiteral("ρ"),
          doc.Solar().GroundReflectance(), "%.10g", QString());
    s.Add("glass_height", QStringLiteral("Glass height"), QStringLiteral("Hg"), doc.GlassHeight(), "%.10g",
          QStringLiteral("m"));
    s.Add("glass_width", QStringLiteral("Glass width"), QStringLiteral("Wg"), doc.GlassWidth(), "%.10g",
          QStringLiteral("m"));
    s.Add("glass_depth", QStringLiteral("Recess depth"), QStringLiteral("Dg"), doc.GlassDepth(), "%.10g",
          QStringLiteral("m"));
}

// Adds declination and equation of time. In the precise method only their source is described,
// with no values substituted; otherwise the day-number formulas are shown with N filled in.
void AddDay(TStepList& s, const TCalcDocument& doc, const TSolarSteps& v) {
    s.Section(QStringLiteral("Day"));
    // The early return keeps the approximate formulas out of the list. Both keys are still added,
    // so the later steps that read "declination" and "equation_of_time" find them in either
    // method.
    if (doc.SunMethod() == smPrecise) {
        const QString source =
            QStringLiteral(": the apparent sun at the hour (precise method, %1)").arg(doc.SunYear());
        s.Add("declination", QStringLiteral("Declination"), QStringLiteral("δ"), v.Declination, "%0.5f", Deg,
              QStringLiteral("δ") + source);
        s.Add("equation_of_time", QStringLiteral("Equation of time"), QStringLiteral("E"), v.EquationOfTime,
              "%0.5f", QStringLiteral("min"), QStringLiteral("E") + source);
        return;
    }
    // Term brackets the day number only if it is negative, so an ordinary day prints as is.
    s.Add("declination", QStringLiteral("Declination"), QStringLiteral("δ"), v.Declination, "%0.5f", Deg,
          QStringLiteral("δ = 23.45° · sin(360° · (284 + N) / 365)"),
          QStringLiteral("23.45° · sin(360° · (284 + %1) / 365)").arg(s.Term("day")));
    s.Add("equation_of_time", QStringLiteral("Equation of time"), QStringLiteral("E"), v.EquationOfTime,
          "%0.5f", QStringLiteral("min"),
          QStringLiteral("E = 9.87 · sin 2B − 7.53 · cos B − 1.5 · sin B, B = 360° · (N − 81) / 364"),
          QStringLiteral("B = 360° · (%1 − 81) / 364").arg(s.Term("day")));
}

// Whole turns between the solar time's hour angle and the one within -180..180; none where the two
// differ only by rounding (the precise method takes its hour angle from the ephemeris).
long Turns(const TSolarSteps& v) {
    // Example: a raw hour angle of 190° reduced to -170° gives 360/360 = 1 turn. Rounding absorbs
    // the small gaps the precise method leaves.
    return std::lround((v.RawHourAngle - v.HourAngle) / 360);
}

// Adds solar time and the unreduced hour angle, plus a reduced hour angle only when Turns is
// non-zero.
void AddTime(TStepList& s, const TSolarSteps& v) {
    s.Section(QStringLiteral("Solar time"));
    s.Add("solar_time", QStringLiteral("Solar time"), QStringLiteral("AST"), v.SolarTime, "%0.5f",
          QStringLiteral("h"), QStringLiteral("AST = CT + E / 60 + (λ − λz) / 15"),
          QStringLiteral("%1 + %2 / 60 + (%3 − %4) / 15")
              .arg(s.Term("hour"), s.Term("equation_of_time"), s.Term("longitude"), s.Term("timezone")));
    // The listed H is the raw angle from 15° · (AST − 12), so its working matches the solar time
    // above it even when it falls outside ±180°.
    s.Add("hour_angle", QStringLiteral("Hour angle"), QStringLiteral("H"), v.RawHourAngle, "%0.4f", Deg,
          QStringLiteral("H = 15° · (AST − 12)"),
          QStringLiteral("15° · (%1 − 12)").arg(s.Term("solar_time")));
    const long turns = Turns(v);
    // With no whole turns the raw angle is already the one used, and no reduced row is added.
    // AddSunPosition tests the same condition to pick its key.
    if (turns == 0) return;
    // The sun stands where the angle within -180..180 says: a site across the 180th meridian from its
    // zone meridian, or an hour of midnight sun, gives one a day away.
    s.Add("hour_angle_reduced", QStringLiteral("Hour angle, reduced to ±180°"), QStringLiteral("H"),
          v.HourAngle, "%0.4f", Deg, QStringLiteral("H = H − k · 360°, within −180° to 180°"),
          QStringLiteral("%1 − %2 · 360°")
              .arg(s.Term("hour_angle"), FormatFloat(QStringLiteral("%0.0f"), turns)));
}

// Adds altitude (split into geocentric altitude and parallax in the precise method), azimuth,
// surface-solar azimuth and incident angle, each quoting the hour angle and earlier values as
// shown.
void AddSunPosition(TStepList& s, const TCalcDocument& doc, const TSolarSteps& v) {
    s.Section(QStringLiteral("Sun position"));
    // The hour angle the position is worked out from: the reduced one where there is one.
    const QString h = s[Turns(v) == 0 ? "hour_angle" : "hour_angle_reduced"];
    // Shared between the geocentric altitude in the precise method and the altitude otherwise,
    // since both come from the same sine formula.
    const QString withValues = QStringLiteral("cos(%1°) · cos(%2°) · cos(%3°) + sin(%1°) · sin(%2°)")
                                   .arg(s["latitude"], s["declination"], h);
    // The precise method's altitude is seen from the site rather than the earth's centre: the
    // geocentric altitude less the parallax. The azimuth, which the parallax leaves alone, is
    // worked out from the geocentric one.
    const bool precise = doc.SunMethod() == smPrecise;
    if (precise) {
        s.Add("geocentric_altitude", QStringLiteral("Solar altitude, geocentric"), QStringLiteral("β₀"),
              v.GeocentricAltitude, "%0.4f", Deg,
              QStringLiteral("sin β₀ = cos L · cos δ · cos H + sin L · sin δ"), withValues);
        s.Add("parallax", QStringLiteral("Parallax in altitude"), QStringLiteral("p"), v.Parallax, "%0.6f",
              Deg, QStringLiteral("p = 8.794″ · cos β₀"),
              QStringLiteral("(8.794 / 3600)° · cos(%1°)").arg(s["geocentric_altitude"]));
        s.Add("altitude", QStringLiteral("Solar altitude"), QStringLiteral("β"), v.Altitude, "%0.4f", Deg,
              QStringLiteral("β = β₀ − p"),
              QStringLiteral("%1 − %2").arg(s.Term("geocentric_altitude"), s["parallax"]));
    } else {
        s.Add("altitude", QStringLiteral("Solar altitude"), QStringLiteral("β"), v.Altitude, "%0.4f", Deg,
              QStringLiteral("sin β = cos L · cos δ · cos H + sin L · sin δ"), withValues);
    }
    // The azimuth formula divides by the cosine of whichever altitude it used, and the symbol
    // shown follows that choice.
    const QString beta = precise ? QStringLiteral("β₀") : QStringLiteral("β");
    s.Add("azimuth", QStringLiteral("Solar azimuth"), QStringLiteral("φ"), v.Azimuth, "%0.4f", Deg,
          QStringLiteral("cos φ = (cos δ · sin L · cos H − sin δ · cos L) / cos %1, φ with the sign of H")
              .arg(beta),
          QStringLiteral("(cos(%1°) · sin(%2°) · cos(%3°) − sin(%1°) · cos(%2°)) / cos(%4°)")
              .arg(s["declination"], s["latitude"], h, s[precise ? "geocentric_altitude" : "altitude"]));
    // Term brackets negatives, so an azimuth of -45° against a surface at 30° reads "|(-45.0000) −
    // 30.0000|".
    s.Add("ssa", QStringLiteral("Surface-solar azimuth"), QStringLiteral("γ"), v.SurfaceSolarAzimuth, "%0.4f",
          Deg, QStringLiteral("γ = |φ − ψ|"),
          QStringLiteral("|%1 − %2|").arg(s.Term("azimuth"), s.Term("surface_azimuth")));
    s.Add("incident", QStringLiteral("Incident angle"), QStringLiteral("θ"), v.IncidentAngle, "%0.4f", Deg,
          QStringLiteral("cos θ = cos β · cos γ · sin Σ + sin β · cos Σ"),
          QStringLiteral("cos(%1°) · cos(%2°) · sin(%3°) + sin(%1°) · cos(%3°)")
              .arg(s["altitude"], s["ssa"], s["slope"]));
}

// Adds the day-dependent clear-sky coefficients A, B and Cd, and the altitude pressure ratio P.
// The direct normal reads all four.
void AddClearSky(TStepList& s, const TSolarSteps& v) {
    s.Section(QStringLiteral("Clear sky (cosines of radians)"));
    s.Add("a", QStringLiteral("Apparent extraterrestrial irradiance"), QStringLiteral("A"), v.Sky.A, "%0.2f",
          Wm2, QStringLiteral("A = 1156.87 + 75.2961 · cos(0.01851 · N − 0.2658)"),
          QStringLiteral("1156.87 + 75.2961 · cos(0.01851 · %1 − 0.2658)").arg(s.Term("day")));
    s.Add("b", QStringLiteral("Atmospheric extinction"), QStringLiteral("B"), v.Sky.B, "%0.6f", QString(),
          QStringLiteral("B = 0.17539 + 0.03353 · cos(0.01937 · N − 3.6693)"),
          QStringLiteral("0.17539 + 0.03353 · cos(0.01937 · %1 − 3.6693)").arg(s.Term("day")));
    s.Add("cd", QStringLiteral("Diffuse sky ratio"), QStringLiteral("Cd"), v.Sky.Cd, "%0.6f", QString(),
          QStringLiteral("Cd = 0.09685 + 0.04006 · cos(0.02067 · N − 3.868)"),
          QStringLiteral("0.09685 + 0.04006 · cos(0.02067 · %1 − 3.868)").arg(s.Term("day")));
    s.Add("p", QStringLiteral("Pressure ratio"), QStringLiteral("P"), v.PressureRatio, "%0.6f", QString(),
          QStringLiteral("P = exp(−0.0001184 · z)"),
          QStringLiteral("exp(−0.0001184 · %1)").arg(s.Term("site_altitude")));
}

// The direct normal, the beam on the surface and what a horizontal surface receives.
void AddDirectNormal(TStepList& s, const TSolarSteps& v) {
    s.Section(QStringLiteral("Radiation"));
    // When the direct normal is zero, the "with the values" column states the altitude that failed
    // the test instead of an expression that would not give zero.
    s.Add("normal", QStringLiteral("Direct normal"), QStringLiteral("DN"), v.DirectNormal, "%0.2f", Wm2,
          QStringLiteral("DN = A · exp(−P · B / sin β), 0 unless β > 0.001 rad"),
          v.DirectNormal > 0
              ? QStringLiteral("%1 · exp(−%2 · %3 / sin(%4°))").arg(s["a"], s["p"], s["b"], s["altitude"])
              : QStringLiteral("β = %1° is not above 0.001 rad").arg(s["altitude"]));
    // Direct on the surface, sky diffuse and total horizontal all quote the direct normal's shown
    // text, so they are listed after it.
    s.Add("direct", QStringLiteral("Direct on the surface"), QStringLiteral("ID"), v.Direct, "%0.2f", Wm2,
          QStringLiteral("ID = DN · cos θ, 0 when β < 0 or θ ≥ 90°"),
          QStringLiteral("%1 · cos(%2°)").arg(s["normal"], s["incident"]));
    s.Add("diffuse_horizontal", QStringLiteral("Sky diffuse, horizontal"), QStringLiteral("Idh"),
          v.DiffuseHorizontal, "%0.2f", Wm2, QStringLiteral("Idh = Cd · DN"),
          QStringLiteral("%1 · %2").arg(s["cd"], s["normal"]));
    s.Add("total_horizontal", QStringLiteral("Total, horizontal"), QStringLiteral("Ith"), v.TotalHorizontal,
          "%0.2f", Wm2, QStringLiteral("Ith = DN · sin β + Cd · DN"),
          QStringLiteral("%1 · sin(%2°) + %3 · %1").arg(s["normal"], s["altitude"], s["cd"]));
}

// Adds no section of its own, so its rows stay under "Radiation". A tilted surface uses the view
// factor; a vertical one uses either the 0.45 floor or the cos θ fit, chosen by the factor's
// value.
void AddSkyDiffuse(TStepList& s, const TSolarSteps& v) {
    if (!v.VerticalSky) {
        s.Add("sky_factor", QStringLiteral("Sky view factor"), QStringLiteral("Fss"), v.DiffuseFactor,
              "%0.4f", QString(), QStringLiteral("Fss = (1 + cos Σ) / 2, slopes below about 85°"),
              QStringLiteral("(1 + cos(%1°)) / 2").arg(s["slope"]));
    } else if (v.DiffuseFactor == 0.45) {
        // The fit is at least 0.475 wherever it applies (cos theta >= -0.2), so 0.45 is the floor's.
        s.Add("sky_factor", QStringLiteral("Vertical sky factor"), QStringLiteral("Y"), v.DiffuseFactor,
              "%0.4f", QString(), QStringLiteral("Y = 0.45 where cos θ < −0.2"),
              QStringLiteral("cos(%1°) < −0.2").arg(s["incident"]));
    } else {
        s.Add("sky_factor", QStringLiteral("Vertical sky factor"), QStringLiteral("Y"), v.DiffuseFactor,
              "%0.4f", QString(), QStringLiteral("Y = 0.55 + 0.437 · cos θ + 0.313 · cos² θ"),
              QStringLiteral("0.55 + 0.437 · cos(%1°) + 0.313 · cos²(%1°)").arg(s["incident"]));
    }
    // The diffuse formula names whichever factor was just listed, so its symbol matches the row
    // above.
    const QString factor = v.VerticalSky ? QStringLiteral("Y") : QStringLiteral("Fss");
    s.Add("diffuse", QStringLiteral("Sky diffuse on the surface"), QStringLiteral("Ids"), v.Diffuse, "%0.2f",
          Wm2, QStringLiteral("Ids = %1 · Idh, 0 when β < 0").arg(factor),
          QStringLiteral("%1 · %2").arg(s["sky_factor"], s["diffuse_horizontal"]));
}

// The reflected and total rows still fall under "Radiation"; the glass transmission and solar heat
// gain factor follow under "Glass".
void AddSurfaceTotals(TStepList& s, const TSolarSteps& v) {
    s.Add("reflected", QStringLiteral("Ground-reflected"), QStringLiteral("Ir"), v.Reflected, "%0.2f", Wm2,
          QStringLiteral("Ir = 0.5 · ρ · Ith · (1 − cos Σ), 0 when β < 0"),
          QStringLiteral("0.5 · %1 · %2 · (1 − cos(%3°))")
              .arg(s["reflectance"], s["total_horizontal"], s["slope"]));
    s.Add("total", QStringLiteral("Total on the surface"), QStringLiteral("It"), v.Total, "%0.2f", Wm2,
          QStringLiteral("It = ID + Ids + Ir"),
          QStringLiteral("%1 + %2 + %3").arg(s["direct"], s["diffuse"], s["reflected"]));
    s.Section(QStringLiteral("Glass"));
    s.Add("transmission", QStringLiteral("Glass transmission"), QStringLiteral("t"), v.GlassTransmission,
          "%0.5f", QString(), QStringLiteral("t = 0.86 · exp(−0.5 · (θ / 79°)⁶)"),
          QStringLiteral("0.86 · exp(−0.5 · (%1° / 79°)⁶)").arg(s["incident"]));
    s.Add("shgf", QStringLiteral("Solar heat gain factor"), QStringLiteral("SHGF"), v.SolarHeatGainFactor,
          "%0.2f", Wm2, QStringLiteral("SHGF = It · t"),
          QStringLiteral("%1 · %2").arg(s["total"], s["transmission"]));
}

void AddSolAir(TStepList& s, const TCalcDocument& doc, int hour, const TSolarSteps& v) {
    s.Section(QStringLiteral("Sol-air temperature"));
    // The ambient profile is indexed by the clock hour, so the hour must be a valid index into it.
    const double ambient = doc.AmbientProfile()[hour];
    s.Add("ambient", QStringLiteral("Ambient temperature"), QStringLiteral("Ta"), ambient, "%0.2f", Celsius,
          QStringLiteral("Ta = ambient profile at the hour"), QStringLiteral("hour %1").arg(hour));
    // The sol-air rebuild's own step, for each colour (the document keeps the chosen colour's alone).
    const TSolAirStep light = SolAirStepOf(v.Total, ambient, doc.Slope(), scLight);
    const TSolAirStep dark = SolAirStepOf(v.Total, ambient, doc.Slope(), scDark);
    // The correction depends only on the slope, so the light surface's value stands for both rows.
    s.Add("sky_correction", QStringLiteral("Long-wave sky correction"), QStringLiteral("ΔR"),
          light.SkyCorrection, "%0.1f", QStringLiteral("K"),
          QStringLiteral("ΔR = −3.9 K when Σ < 30°, else 0"), QStringLiteral("Σ = %1°").arg(s["slope"]));
    // Captures the list by reference and runs after "total", "ambient" and "sky_correction" exist.
    // It prints each colour's own ratio with "%.10g".
    const auto withValues = [&s](const TSolAirStep& step) {
        return QStringLiteral("%1 · %2 + %3 + %4")
            .arg(FormatFloat(QStringLiteral("%.10g"), step.Ratio), s.Term("total"), s.Term("ambient"),
                 s.Term("sky_correction"));
    };
    s.Add("solair_light", QStringLiteral("Sol-air, light surface"), QStringLiteral("TSA"), light.Temperature,
          "%0.2f", Celsius, QStringLiteral("TSA = 0.026 · It + Ta + ΔR"), withValues(light));
    s.Add("solair_dark", QStringLiteral("Sol-air, dark surface"), QStringLiteral("TSA"), dark.Temperature,
          "%0.2f", Celsius, QStringLiteral("TSA = 2 · 0.026 · It + Ta + ΔR"), withValues(dark));
}

// The recessed glass stands vertical (the Window page's command sets the slope to 90), so its working
// is that of the solve's own sun position only where the surface is vertical; elsewhere it is left out.
void AddRecess(TStepList& s, const TCalcDocument& doc, const TSolarSteps& v) {
    // Only a slope of exactly 90 gets a recess section; any other slope adds nothing here.
    if (doc.Slope() != 90) return;
    s.Section(QStringLiteral("Window recess (vertical glass)"));
    // Altitude and surface-solar azimuth are converted to radians with DegToRad before the call.
    const TRecessStep r =
        RecessStepOf(v.Altitude * DegToRad, v.SurfaceSolarAzimuth * DegToRad, v.IncidentAngle,
                     doc.GlassHeight(), doc.GlassWidth(), doc.GlassDepth());
    // Without sun on the glass, only the sunlit fraction is listed, with the altitude and incident
    // angle that ruled it out; the shadow rows are skipped.
    if (!r.SunOnGlass) {
        s.Add("sunlit", QStringLiteral("Sunlit fraction"), QStringLiteral("Fs"), r.Fraction, "%0.4f",
              QString(), QStringLiteral("Fs = 0 unless 0 < β < 90° and θ < 90°"),
              QStringLiteral("β = %1°, θ = %2°").arg(s["altitude"], s["incident"]));
        return;
    }
    s.Add("side_shadow", QStringLiteral("Side reveal shadow"), QStringLiteral("x"), r.SideShadow, "%0.4f",
          QStringLiteral("m"), QStringLiteral("x = Dg · tan γ, limited to 0..Wg"),
          QStringLiteral("%1 · tan(%2°)").arg(s["glass_depth"], s["ssa"]));
    s.Add("head_shadow", QStringLiteral("Head shadow"), QStringLiteral("y"), r.HeadShadow, "%0.4f",
          QStringLiteral("m"), QStringLiteral("y = Dg · tan β / cos γ, limited to 0..Hg"),
          QStringLiteral("%1 · tan(%2°) / cos(%3°)").arg(s["glass_depth"], s["altitude"], s["ssa"]));
    s.Add("sunlit", QStringLiteral("Sunlit fraction"), QStringLiteral("Fs"), r.Fraction, "%0.4f", QString(),
          QStringLiteral("Fs = (Wg − x) · (Hg − y) / (Wg · Hg)"),
          QStringLiteral("(%1 − %2) · (%3 − %4) / (%1 · %3)")
              .arg(s["glass_width"], s["side_shadow"], s["glass_height"], s["head_shadow"]));
}

} // namespace

QString TCalcStep::ValueText() const {
    // Uses the step's own format, so this text equals what TStepList recorded under the key.
    return FormatFloat(Format, Value);
}

// Returns an empty list for an unsolved hour, and callers treat that as "nothing to show". The Add
// calls must keep this order, because each reads keys recorded by the earlier ones.
QList<TCalcStep> CalcDetails(const TCalcDocument& doc, int hour) {
    if (!doc.HourSolved(hour)) return {};
    // A reference into the document, valid only while the document is.
    const TSolarSteps& v = doc.HourSteps(hour);
    TStepList s;
    AddInputs(s, doc, hour);
    AddDay(s, doc, v);
    AddTime(s, v);
    AddSunPosition(s, doc, v);
    AddClearSky(s, v);
    AddDirectNormal(s, v);
    AddSkyDiffuse(s, v);
    AddSurfaceTotals(s, v);
    AddSolAir(s, doc, hour, v);
    AddRecess(s, doc, v);
    return s.Steps();
}

std::optional<int> DetailsHour(const TCalcDocument& doc, std::optional<int> selected) {
    // A selected hour that was solved is returned unchanged; an unsolved or absent one falls back
    // to the search below.
    if (selected && doc.HourSolved(*selected)) return selected;
    std::optional<int> nearest;
    // Picks the solved hour whose reduced hour angle is closest to zero, i.e. nearest solar noon.
    // Example: |H| of 15° at 11 and 0.5° at 12 picks 12. The strict < keeps the earlier hour on a
    // tie, and no solved hour gives nullopt.
    for (int hour = 0; hour < 24; ++hour) {
        if (!doc.HourSolved(hour)) continue;
        const double h = std::fabs(doc.HourSteps(hour).HourAngle);
        if (!nearest || h < std::fabs(doc.HourSteps(*nearest).HourAngle)) nearest = hour;
    }
    return nearest;
}

QString DetailsTitle(const TCalcDocument& doc, int hour) {
    // "%.2d" pads the hour to two digits, so 9 prints as "09:00".
    return QStringLiteral("Calculation details at clock hour %1:00 (sun position: %2)")
        .arg(FormatInt(QStringLiteral("%.2d"), hour), doc.SunMethodText());
}

namespace {

// Same order as Cells, so column c of the headings and of every row share widths[c].
const QStringList Headings{QStringLiteral("Quantity"), QStringLiteral("Symbol"),
                           QStringLiteral("Formula"),  QStringLiteral("With the values"),
                           QStringLiteral("Value"),    QStringLiteral("Unit")};

QStringList Cells(const TCalcStep& step) {
    return {step.Name, step.Symbol, step.Formula, step.WithValues, step.ValueText(), step.Unit};
}

// One line of cells padded to the column widths; the value column is right-aligned.
QString AlignedLine(const QStringList& cells, const QList<int>& widths) {
    // Rows are indented two spaces; section lines written by CalcDetailsText are not, so they
    // stand out.
    QString line = QStringLiteral("  ");
    for (int c = 0; c < cells.size(); ++c) {
        // Index 4 is the value column in Cells' order, right-aligned so decimal places line up.
        const bool value = c == 4;
        line += value ? cells[c].rightJustified(widths[c]) : cells[c].leftJustified(widths[c]);
        if (c + 1 < cells.size()) line += QStringLiteral("  ");
    }
    // Padding on the last column would leave trailing spaces, so they are stripped before the CRLF
    // ending.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line + QStringLiteral("\r\n");
}

} // namespace

QString CalcDetailsText(const TCalcDocument& doc, int hour) {
    const QList<TCalcStep> steps = CalcDetails(doc, hour);
    // An unsolved hour gives an empty string, with no title or headings.
    if (steps.isEmpty()) return {};
    QList<int> widths;
    // Widths start at the heading lengths and grow to the longest cell in each column.
    for (const QString& heading : Headings)
        widths << int(heading.size());
    for (const TCalcStep& step : steps) {
        const QStringList cells = Cells(step);
        for (int c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], int(cells[c].size()));
    }
    // Title, a blank line, then the heading row.
    QString text = DetailsTitle(doc, hour) + QStringLiteral("\r\n\r\n") + AlignedLine(Headings, widths);
    QString section;
    for (const TCalcStep& step : steps) {
        // A section line is written each time the section differs from the previous step's, which
        // starts from an empty string, so the first step always opens one.
        if (step.Section != section) {
            section = step.Section;
            text += section + QStringLiteral("\r\n");
        }
        text += AlignedLine(Cells(step), widths);
    }
    // The ambient temperature is a value of the profile: say where the profile came from.
    return text + QStringLiteral("\r\nAmbient profile: %1\r\n").arg(doc.AmbientSourceText());
}

QString CalcDetailsAppendix(const TCalcDocument& doc, std::optional<int> selected) {
    const std::optional<int> hour = DetailsHour(doc, selected);
    // No solved hour at all gives an empty appendix.
    return hour ? CalcDetailsText(doc, *hour) : QString();
}

QByteArray CalcDetailsJson(const QList<TCalcStep>& steps) {
    QJsonArray array;
    // The value is written as the raw double, not the shown text, so the JSON keeps full precision
    // while the text keeps the printed figure.
    for (const TCalcStep& step : steps)
        array.append(QJsonObject{{QStringLiteral("section"), step.Section},
                                 {QStringLiteral("key"), step.Key},
                                 {QStringLiteral("name"), step.Name},
                                 {QStringLiteral("symbol"), step.Symbol},
                                 {QStringLiteral("formula"), step.Formula},
                                 {QStringLiteral("with_values"), step.WithValues},
                                 {QStringLiteral("value"), step.Value},
                                 {QStringLiteral("unit"), step.Unit}});
    // The result is indented, human-readable JSON as UTF-8 bytes.
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}
