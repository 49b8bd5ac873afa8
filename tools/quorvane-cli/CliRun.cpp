/*
 * Runs the quorvane-cli command line: parses the arguments, builds and solves a calculation
 * document from them, and returns the chosen output with its status and warning lines. Run builds
 * the parser with help text filled in from the input and column tables, checks the output options
 * against each other, then applies the job (project file, then option overrides), the colour and
 * the sun method, solves, and hands the document to the chosen writer. Any bad input throws EUsage
 * from anywhere inside Run; RunCli turns it into a one-line CliBadInput result and keeps the C
 * locale set for the whole call through TCLocale.
 */
#include "CliRun.h"

#include "CliCsv.h"

#include "app/CalcDetails.h"
#include "app/InputCheck.h"
#include "app/ProjectFile.h"
#include "app/ResultColumns.h"
#include "app/TCalcDocument.h"
#include "controls/TxNumText.h"
#include "version/ProgramVersion.h"

#include <QCommandLineParser>
#include <QLocale>

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// A bad command line; its text is the one line printed on stderr.
class EUsage : public std::runtime_error {
public:
    // The text goes through UTF-8 both ways: toStdString here, fromStdString where RunCli catches
    // it.
    explicit EUsage(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// One numeric input option: Name is the option without its dashes, and Help may hold a %1 that
// OptionHelp fills.
struct TNumberOption {
    const char* Name;
    TInputId Input;
    const char* ValueName;
    const char* Help;
};

// CheckFileInputs and ReadJob walk every entry, so each input a file can give or an option can set
// is checked through its row here.
const std::array<TNumberOption, InputCount> NumberOptions{{
    {"altitude", inAltitude, "M", "Site barometric altitude above sea level [m]"},
    {"latitude", inLatitude, "DEG", "Site latitude [deg], south negative"},
    {"longitude", inLongitude, "DEG", "Site longitude [deg], east positive"},
    {"timezone", inTimeZone, "DEG",
     "Longitude of the time-zone meridian [deg], east positive (15 per hour, a multiple of 3.75)"},
    {"azimuth", inAzimuth, "DEG", "Surface azimuth [deg]: %1; any value, taken into -180 to 180."},
    {"slope", inSlope, "DEG", "Surface slope from horizontal [deg]: 0 horizontal, 90 vertical"},
    {"day", inDayNumber, "N", "Day of the year, may be fractional"},
    {"glass-height", inGlassHeight, "M", "Window glass height [m]"},
    {"glass-width", inGlassWidth, "M", "Window glass width [m]"},
    {"glass-depth", inGlassDepth, "M", "Recess depth of the glass [m]"},
}};

struct TPageName {
    const char* Name;
    TResultPage Page;
};
// --table words match only exactly, case included.
constexpr TPageName Pages[] = {
    {"angles", pgAngles}, {"solar", pgSolar}, {"solair", pgSolAir}, {"local", pgLocal}, {"window", pgWindow}};

// QString::arg fills the lowest-numbered marker with its first argument wherever it stands, so %2
// (the column list) is filled by the second argument of Run's arg even though it appears earlier
// in the text than %1.
const char* Description =
    "Solar position, clear-sky radiation, heat gain, sol-air temperature and window shading for one\n"
    "site, surface and day, computed for the clock hours of the day.\n"
    "\n"
    "Inputs: every input not given keeps its Reset value (shown in brackets). --file reads the whole job\n"
    "of a project file (the seven inputs, and where the file holds them the glass, the place picked,\n"
    "the design temperatures, the ambient profile, the colour, the sun position and the project\n"
    "details); options given as well override the file.\n"
    "\n"
    "Output (one of):\n"
    "  --table PAGE  the text that the Copy command puts on the clipboard for that result page, with\n"
    "                CR LF line ends: angles, solar and solair print the table text; local prints the\n"
    "                sunrise and sunset text; window prints the 24 sunlit fractions of the glass (this\n"
    "                makes the surface vertical, as the window-shading command does).\n"
    "  --csv         a header line and 24 rows, one per clock hour 0..23, each value with 17\n"
    // %2: the columns, from the result-column table (CsvColumnsHelp).
    "                significant digits and a '.' decimal point. %2\n"
    "  --csv-meta    with --csv: '# key=value' lines before the header: sunrise and sunset (decimal\n"
    "                clock hours), declination (deg), equation_of_time (min), sun_position\n"
    "                (published or precise) and, for the precise method, year.\n"
    "  --year        the same columns for the design days, the 21st of each month (days 21, 52, 80,\n"
    "                111, 141, 172, 202, 233, 264, 294, 325, 355), after month,day: 12 x 24 rows.\n"
    "  --orientations  the same columns for the facades N, NE, E, SE, S, SW, W, NW (vertical) and H\n"
    // %1: the azimuth convention, broken across two lines (HelpConvention).
    "                (horizontal), after facade,facade_azimuth,facade_slope (azimuth %1): 9 x 24 rows on the "
    "day given, or 9 x 12 x 24 with --year.\n"
    "  --explain HOUR  the working behind clock hour HOUR (0..23, an hour the solve computed): every\n"
    "                input, then each step with its name, symbol, formula, the formula with the values\n"
    "                put in, value and unit, as the Calculation Details window shows it. With --json a\n"
    "                JSON array of the steps (section, key, name, symbol, formula, with_values, value,\n"
    "                unit); a key that names a CSV column holds that column's value.\n"
    "  --peaks       the peaks over the design days of the surface given ('surface') and of the nine\n"
    "                facades: total, shgf, solair_light, solair_dark, each with _month (1..12) and\n"
    "                _hour (clock hour); all three empty when the sun never reaches the surface.\n"
    "  --report FILE.pdf  the report of the Report command (inputs, angles and radiation tables under the\n"
    "                letterhead and logo of --letterhead-folder DIR, else of the program folder) as a PDF\n"
    "                file, made without a display. Exit status 1 when it cannot be written.\n"
    "  --design-report  with --report: the design report instead (project, site, day, surface, every\n"
    "                table with units and legend, sol-air, window, chart, totals and peaks, method),\n"
    "                with the project block of a --file project that holds one.\n"
    "  --design-peaks  with --report: either report with the design peaks of the surface and the nine\n"
    "                facades, as File, Report with Design Peaks and the design report's tick give them.\n"
    "\n"
    "Sun position: --sun published (the default) uses the published fits of the day number; --sun\n"
    "precise an astronomical algorithm (within 0.01 degrees of an ephemeris) for the day number in\n"
    "the calendar of --sun-year (1900 to 2100, the current year by default). Every output uses it.\n"
    "\n"
    "Numbers are read and written in the C locale ('.' decimal point) whatever the user's locale.\n"
    "Latitude lies within -90 to 90, longitude within -180 to 180, time zone within -180 to 210, day\n"
    "within 1 to under 367, slope within 0 to 180, altitude within -500 to 9000; values read with --file\n"
    "are checked the same way. A time zone that is not a multiple of 3.75 (a quarter hour) gets a\n"
    "warning line on stderr (it may have been given in hours). Exit status: 0 on success, 1 when the output "
    "cannot be\n"
    "written, 2 for bad input (an unknown option, a missing value, a text that is not a number, a value\n"
    "out of range, a project file that is unreadable, short or not a regular file), with one line on\n"
    "stderr.";

// The CSV's columns as the description's --csv paragraph lists them, from the result-column table:
// each name with its unit, then what the solved column and the derived columns mean, wrapped at the
// paragraph's margins.
QString CsvColumnsHelp() {
    // hour leads the names, as it leads the CSV header.
    QStringList names{QStringLiteral("hour")}, derived;
    for (const TResultColumn* c : CsvColumns()) {
        names << QStringLiteral("%1 [%2]").arg(QString::fromLatin1(c->CsvName), UnitText(*c));
        // Derived columns are the ones named in the sentence about hours the solve did not
        // compute.
        if (c->Obtained == obDerived) derived << QString::fromLatin1(c->CsvName);
    }
    const QString text =
        QStringLiteral("Columns: %1, solved (1 for an hour the solve computed, 0 for one it did not: those hold "
                       "0 in every column but %2, which cover all 24 hours). sunlit is the sunlit fraction of "
                       "the recessed glass, standing vertical in the surface's azimuth. This is the default.")
            .arg(names.join(QStringLiteral(", ")), derived.join(QStringLiteral(", ")));
    // Wrapped to the paragraph: the first line follows "significant digits and a '.' decimal point. ".
    const QString indent(16, QLatin1Char(' '));
    QString wrapped;
    // column counts characters on the current output line, starting past the indent and the
    // description text that precedes %2 on its first line.
    int column = 16 + 49;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        // A word that would pass column 100 starts a new indented line: at column 95 a six-letter
        // word gives 95 + 1 + 6 = 102, so it goes on a new line and column becomes 16 + 6 = 22.
        if (column + 1 + word.size() > 100) {
            wrapped += QLatin1Char('\n') + indent;
            column = 16;
        } else if (!wrapped.isEmpty()) {
            wrapped += QLatin1Char(' ');
            ++column;
        }
        wrapped += word;
        column += int(word.size());
    }
    return wrapped;
}

// The azimuth convention as the description's --orientations paragraph holds it: broken after "west,"
// at the paragraph's right margin.
QString HelpConvention() {
    // Each occurrence of "west, " gets a line break and the 16-space indent that the paragraph
    // uses.
    return QString::fromLatin1(AzimuthConvention)
        .replace(QStringLiteral("west, "), QStringLiteral("west,\n                "));
}

// The short form used for Reset values, range limits and the time zone in messages.
QString Number(double value) {
    return FormatFloat(QStringLiteral("%g"), value);
}

// An option's help: its text, its range when it has one, and its Reset value.
QString OptionHelp(const TNumberOption& o) {
    const TInputRange range = InputRange(o.Input);
    QString help = QString::fromLatin1(o.Help);
    // Only the azimuth help holds a %1, which takes the convention text.
    if (o.Input == inAzimuth) help = help.arg(QLatin1String(AzimuthConvention));
    if (range.Limited()) help += QStringLiteral(", %1.").arg(RangeText(range));
    // The Reset value in brackets closes every numeric option's help.
    return help + QStringLiteral(" [%1]").arg(Number(InputValue(ResetInputSet(), o.Input)));
}

struct TFlag {
    const char* Name;
    const char* Help;
};
// Options without a value; each is only tested with isSet.
constexpr TFlag Flags[] = {
    {"csv", "Print every hourly result as CSV (the default)."},
    {"csv-meta", "With --csv: sun times, declination and equation of time as '# key=value' lines first."},
    {"year", "Print the hourly results of the design days (21st of each month) as CSV."},
    {"orientations", "Print the hourly results of the nine facades as CSV."},
    {"peaks", "Print the design-day peaks of the surface and the nine facades as CSV."},
    {"json", "With --explain: the steps as a JSON array."},
    {"design-report", "With --report: the design report (project block from a --file that has one)."},
    {"design-peaks", "With --report: the report with the design peaks of the surface and the nine facades."},
};

bool IsSet(const QCommandLineParser& parser, const char* name) {
    return parser.isSet(QString::fromLatin1(name));
}

// Options appear in the help in the order they are added here.
void AddOptions(QCommandLineParser& parser) {
    for (const TNumberOption& o : NumberOptions)
        parser.addOption({QString::fromLatin1(o.Name), OptionHelp(o), QString::fromLatin1(o.ValueName)});
    parser.addOption({QStringLiteral("file"), QStringLiteral("Project file whose whole job to use."),
                      QStringLiteral("PROJECT.qvx")});
    parser.addOption({QStringLiteral("sun"),
                      QStringLiteral("Sun position method: published or precise [published, or the --file project's]."),
                      QStringLiteral("published|precise")});
    parser.addOption({QStringLiteral("sun-year"),
                      QStringLiteral("Calendar year of the day number for --sun precise, 1900 to 2100 "
                                     "[the current year, or the --file project's]."),
                      QStringLiteral("YEAR")});
    parser.addOption({QStringLiteral("colour"),
                      QStringLiteral("Outer surface colour for sol-air: light or dark [light, or the --file project's]."),
                      QStringLiteral("light|dark")});
    parser.addOption(
        {QStringLiteral("table"),
         QStringLiteral("Print a result page's clipboard text: angles, solar, solair, local or window."),
         QStringLiteral("PAGE")});
    parser.addOption({QStringLiteral("report"),
                      QStringLiteral("Write the report (inputs, angles and radiation tables) as a PDF file; "
                                     "needs no display."),
                      QStringLiteral("FILE.pdf")});
    parser.addOption(
        {QStringLiteral("letterhead-folder"),
         QStringLiteral("With --report: the folder of LetterHead.txt and ReportLogo.gif/.jpg/.bmp "
                        "[the program folder]."),
         QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("explain"),
                      QStringLiteral("Print the working behind a clock hour the solve computed (0..23)."),
                      QStringLiteral("HOUR")});
    for (const TFlag& f : Flags)
        parser.addOption({QString::fromLatin1(f.Name), QString::fromLatin1(f.Help)});
    // Not addHelpOption: its --help-all would print Qt's own options, which this program does not read.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")});
    parser.addOption({QStringLiteral("version"), QStringLiteral("Displays the version.")});
}

QString OptionName(const TNumberOption& o) {
    return QStringLiteral("--") + QString::fromLatin1(o.Name);
}

// The value as the input holds it; `where` names the source in the message ("--latitude: 120 lies
// outside -90 to 90", "--file: latitude 120 lies outside ...").
double CheckedValue(const TNumberOption& o, double value, const QString& where, const QString& text) {
    const TInputRange range = InputRange(o.Input);
    if (!range.Contains(value))
        throw EUsage(QStringLiteral("%1: %2 lies outside %3").arg(where, text, RangeText(range)));
    return NormalisedInput(o.Input, value);
}

double ReadNumber(const TNumberOption& o, const QString& text) {
    double value = 0;
    // TryStrToFloat reads in the C locale that TCLocale sets for the run.
    if (!TryStrToFloat(text, value))
        throw EUsage(OptionName(o) + QStringLiteral(": ") + ConvertErrorMessage(text));
    return CheckedValue(o, value, OptionName(o), text);
}

// A project file's values get the checks of the options they stand for.
void CheckFileInputs(TInputSet& inputs) {
    for (const TNumberOption& o : NumberOptions) {
        const double value = InputValue(inputs, o.Input);
        const QString text = QString::fromLatin1(o.Name) + QLatin1Char(' ') + Number(value);
        SetInputValue(inputs, o.Input, CheckedValue(o, value, QStringLiteral("--file"), text));
    }
}

// Zone meridians in use lie on whole quarter hours (3.75 degrees: +5:45 is 86.25); a small value that
// does not was probably given in hours.
QString TimeZoneWarning(double zone) {
    // std::remainder is zero only for an exact multiple: 86.25 is 23 × 3.75 and passes; 5.5 leaves
    // 1.75 and is warned about.
    if (std::remainder(zone, 3.75) == 0) return {};
    const QString line =
        QStringLiteral("quorvane-cli: warning: --timezone %1 is not a multiple of 3.75 degrees")
            .arg(Number(zone));
    // Above 14 the value cannot be an hour offset, so the hint is left out; 5.5 instead gets "(5.5
    // hours is 82.5)".
    if (std::abs(zone) > 14) return line + QLatin1Char('\n');
    return line +
           QStringLiteral("; did you mean hours? (%1 hours is %2)\n").arg(Number(zone), Number(zone * 15));
}

// The job: a --file project's whole job (a file without a block, or a block that lacks a value, gives
// the start values), else a first run's with the Reset inputs; input options given as well override it.
// A damaged block, or a value of the block that cannot be taken, is left out with a warning line.
TProjectJob ReadJob(const QCommandLineParser& parser, int sunYear, QString& warning) {
    // StartJob takes the document's sun year, and the Reset inputs replace its inputs unless a
    // file is read.
    TProjectJob job = StartJob(sunYear);
    job.Inputs = ResetInputSet();
    if (parser.isSet(QStringLiteral("file"))) {
        const QString path = parser.value(QStringLiteral("file"));
        QString reason;
        TProjectRead read;
        job.Inputs = TInputSet(); // the start values of what the file does not hold
        if (!ReadProjectFile(path, job, &reason, &read))
            throw EUsage(QStringLiteral("--file: cannot read project file '%1': %2").arg(path, reason));
        // File values are checked before the options are applied, so an out-of-range file value is
        // refused even when an option would override it.
        CheckFileInputs(job.Inputs);
        if (read.Section == psDamaged)
            warning += QStringLiteral("quorvane-cli: warning: the project details after the inputs in '%1' are "
                                      "damaged and were not read\n")
                           .arg(path);
        if (!read.Lost.isEmpty())
            warning += QStringLiteral("quorvane-cli: warning: values in '%1' that could not be read were left "
                                      "at their start values: %2\n")
                           .arg(path, read.Lost.join(QStringLiteral(", ")));
    }
    // Options come after the file and so override it, each read and checked through ReadNumber.
    for (const TNumberOption& o : NumberOptions)
        if (parser.isSet(QString::fromLatin1(o.Name)))
            SetInputValue(job.Inputs, o.Input, ReadNumber(o, parser.value(QString::fromLatin1(o.Name))));
    return job;
}

// --colour, when given, over the job's colour.
void ReadColour(const QCommandLineParser& parser, TCalcDocument& doc) {
    // Without --colour the job's colour stays.
    if (!parser.isSet(QStringLiteral("colour"))) return;
    const QString text = parser.value(QStringLiteral("colour"));
    if (text == QLatin1String("light")) return doc.SetSurfaceColour(scLight);
    if (text == QLatin1String("dark")) return doc.SetSurfaceColour(scDark);
    throw EUsage(QStringLiteral("--colour: '%1' is neither light nor dark").arg(text));
}

void ReadSunMethod(const QCommandLineParser& parser, TCalcDocument& doc) {
    // When --sun is absent its value is empty and matches neither word, so the job's method stays;
    // only a given, unknown word throws.
    const QString method = parser.value(QStringLiteral("sun"));
    if (method == QLatin1String("precise"))
        doc.SetSunMethod(smPrecise);
    else if (method == QLatin1String("published"))
        doc.SetSunMethod(smPublished);
    else if (parser.isSet(QStringLiteral("sun")))
        throw EUsage(QStringLiteral("--sun: '%1' is neither published nor precise").arg(method));
    if (!parser.isSet(QStringLiteral("sun-year"))) return;
    const QString text = parser.value(QStringLiteral("sun-year"));
    bool ok = false;
    // toInt takes only a whole base-10 number, so "2024.5" fails here.
    const int year = text.toInt(&ok);
    const TInputRange range = InputRange(inSunYear);
    if (!ok || !range.Contains(year))
        throw EUsage(QStringLiteral("--sun-year: '%1' is not a year from %2 to %3")
                         .arg(text, Number(range.Lo), Number(range.Hi)));
    doc.SetSunYear(year);
}

std::optional<TResultPage> ReadPage(const QCommandLineParser& parser) {
    // --csv with --table is caught here; the other output options were already refused by
    // ReadOutput.
    if (!parser.isSet(QStringLiteral("table"))) return std::nullopt;
    if (parser.isSet(QStringLiteral("csv")))
        throw EUsage(QStringLiteral("give either --table or --csv, not both"));
    const QString text = parser.value(QStringLiteral("table"));
    for (const TPageName& p : Pages)
        if (text == QLatin1String(p.Name)) return p.Page;
    throw EUsage(
        QStringLiteral("--table: unknown page '%1' (angles, solar, solair, local or window)").arg(text));
}

// Declared ahead because WriteReport uses it; the definition follows TCLocale.
QString OneLine(const QString& text);

// The output options, checked against each other.
enum TOutput { outCsv, outTable, outDesign, outPeaks, outReport, outExplain };

// --year and --orientations count as one output, since DesignCsv takes both together.
TOutput ReadOutput(const QCommandLineParser& parser) {
    const bool table = IsSet(parser, "table"),
               design = IsSet(parser, "year") || IsSet(parser, "orientations"),
               peaks = IsSet(parser, "peaks"), report = IsSet(parser, "report"),
               explain = IsSet(parser, "explain");
    // Any two of the five output groups given together are refused.
    if (int(table) + int(design) + int(peaks) + int(report) + int(explain) > 1)
        throw EUsage(
            QStringLiteral("give one of --table, --peaks, --report, --explain and --year/--orientations"));
    // --csv-meta is allowed only when the output falls through to the default CSV.
    if (IsSet(parser, "csv-meta") && (table || design || peaks || report || explain))
        throw EUsage(QStringLiteral("--csv-meta goes with --csv only"));
    if (IsSet(parser, "letterhead-folder") && !report)
        throw EUsage(QStringLiteral("--letterhead-folder goes with --report only"));
    for (const char* option : {"design-report", "design-peaks"})
        if (IsSet(parser, option) && !report)
            throw EUsage(QStringLiteral("--%1 goes with --report only").arg(QLatin1String(option)));
    if (IsSet(parser, "json") && !explain) throw EUsage(QStringLiteral("--json goes with --explain only"));
    if (explain && IsSet(parser, "csv"))
        throw EUsage(QStringLiteral("give either --explain or --csv, not both"));
    // At most one flag is true by now, so the order of the tests does not matter.
    return table     ? outTable
           : design  ? outDesign
           : peaks   ? outPeaks
           : report  ? outReport
           : explain ? outExplain
                     : outCsv;
}

// The report as a PDF file; its messages, and a failure to write it, as lines on stderr.
TCliResult WriteReport(const QCommandLineParser& parser, TCalcDocument& doc, const TCliReportWriter& write,
                       const QString& warning) {
    // Thrown when writeReport is empty, giving exit status 2.
    if (!write) throw EUsage(QStringLiteral("--report is not available in this program"));
    QString folder = parser.value(QStringLiteral("letterhead-folder"));
    // A folder given without a trailing '/' gets one; when the option is absent the folder stays
    // empty.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QString path = parser.value(QStringLiteral("report"));
    QStringList messages;
    const bool ok =
        write(doc, path, folder, {IsSet(parser, "design-report"), IsSet(parser, "design-peaks")}, messages);
    // The file warnings come first, then each writer message made one line by OneLine.
    QString error = warning;
    for (const QString& m : messages)
        error += QStringLiteral("quorvane-cli: report: %1\n").arg(OneLine(m));
    if (!ok) error += QStringLiteral("quorvane-cli: --report: cannot write '%1'\n").arg(path);
    // A failed write is an output failure (status 1), not bad input.
    return {ok ? CliOk : CliOutputFailed, {}, error};
}

// The clock hour of --explain: a whole number 0..23.
int ReadExplainHour(const QCommandLineParser& parser) {
    const QString text = parser.value(QStringLiteral("explain"));
    bool ok = false;
    // toInt refuses fractions, signs it cannot read and empty text, so "7.5" is reported with the
    // range.
    const int hour = text.toInt(&ok);
    if (!ok || hour < 0 || hour > 23)
        throw EUsage(QStringLiteral("--explain: '%1' is not a clock hour 0 to 23").arg(text));
    return hour;
}

// The working behind a computed hour, as text or JSON; an hour the solve left out is bad input.
QString Explain(const TCalcDocument& doc, int hour, bool json) {
    // An hour the solve left out is bad input (status 2), and the message lists the hours that
    // were computed, or "none".
    if (!doc.HourSolved(hour)) {
        QStringList computed;
        for (int h = 0; h < 24; ++h)
            if (doc.HourSolved(h)) computed << QString::number(h);
        throw EUsage(
            QStringLiteral("--explain: clock hour %1 was not computed (the sun is down); computed: %2")
                .arg(hour)
                .arg(computed.isEmpty() ? QStringLiteral("none") : computed.join(QLatin1Char(' '))));
    }
    return json ? QString::fromUtf8(CalcDetailsJson(CalcDetails(doc, hour))) : CalcDetailsText(doc, hour);
}

// The clipboard texts of the Local and Window pages end without a line end; a terminal or a script
// reading lines wants one.
QString EndLine(const QString& text) {
    // Only '\n' is tested; a missing line end gets CR LF, matching the clipboard texts.
    return text.endsWith(QLatin1Char('\n')) ? text : text + QStringLiteral("\r\n");
}

TCliResult Run(const QStringList& arguments, const TCliReportWriter& writeReport) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description).arg(HelpConvention(), CsvColumnsHelp()));
    AddOptions(parser);
    // Unknown options and options missing a value fail here, with the parser's own message.
    if (!parser.parse(arguments)) throw EUsage(parser.errorText());
    if (IsSet(parser, "help")) return {CliOk, parser.helpText(), {}};
    if (IsSet(parser, "version"))
        return {CliOk, (QStringLiteral("quorvane-cli ") + ProgramVersionText()).trimmed() + u'\n', {}};
    if (!parser.positionalArguments().isEmpty())
        throw EUsage(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    // The output and its option values are checked before any project file is read, so a conflict
    // is reported first.
    const TOutput output = ReadOutput(parser);
    const std::optional<TResultPage> page = ReadPage(parser);
    // The hour is read only for --explain; otherwise it stays 0, unused.
    const int explainHour = output == outExplain ? ReadExplainHour(parser) : 0;
    TCalcDocument doc;
    QString fileWarning;
    // The document's sun year before the job is applied seeds the start job.
    doc.ApplyJob(ReadJob(parser, doc.SunYear(), fileWarning));
    // Colour and sun method are applied after the job so that options given override the file.
    ReadColour(parser, doc);
    ReadSunMethod(parser, doc);
    // The warning uses the final time zone, after both the file and --timezone.
    const QString warning = fileWarning + TimeZoneWarning(doc.TimeZone());
    QString clipboard;
    // The handler keeps the last text the document offers for the clipboard; the table output
    // reads it once CopyPage has run.
    doc.OnClipboardText = [&clipboard](const QString& text) { clipboard = text; };
    doc.Solve();
    switch (output) {
    case outTable:
        // page is set here: ReadOutput picks outTable exactly when --table is set, as ReadPage
        // tests.
        doc.CopyPage(*page);
        return {CliOk, EndLine(clipboard), warning};
    case outDesign:
        return {CliOk, DesignCsv(doc, IsSet(parser, "year"), IsSet(parser, "orientations")), warning};
    case outPeaks:
        return {CliOk, PeaksCsv(doc), warning};
    case outReport:
        return WriteReport(parser, doc, writeReport, warning);
    case outExplain:
        return {CliOk, Explain(doc, explainHour, IsSet(parser, "json")), warning};
    case outCsv:
        break;
    }
    // With no output option given, or with --csv, the day's CSV, with the meta lines when
    // --csv-meta is set.
    return {CliOk, DayCsv(doc, IsSet(parser, "csv-meta")), warning};
}

// Scripts exchange the numbers: they are read and written in the C locale while a command line runs,
// whatever the user's locale.
class TCLocale {
public:
    // FSaved is built before this body runs, so it holds the default locale from before, which the
    // destructor restores.
    TCLocale() { QLocale::setDefault(QLocale::c()); }
    ~TCLocale() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

// The message with control characters written as \xHH, so an argument holding a line feed cannot
// break the one-line error in two.
QString OneLine(const QString& text) {
    // Each C0 control character and DEL becomes \xHH (a line feed becomes \x0A); every other
    // character is kept.
    QString line;
    for (QChar c : text)
        line += c.unicode() < 0x20 || c.unicode() == 0x7F ? QString::asprintf("\\x%02X", c.unicode())
                                                          : QString(c);
    return line;
}

} // namespace

// numbers lives across the try, so the locale is restored both on return and after a caught
// EUsage; other exceptions are not caught here.
TCliResult RunCli(const QStringList& arguments, const TCliReportWriter& writeReport) {
    const TCLocale numbers;
    try {
        return Run(arguments, writeReport);
    } catch (const EUsage& e) {
        // Bad input gives no output and a single "quorvane-cli:" line on stderr.
        return {CliBadInput,
                {},
                QStringLiteral("quorvane-cli: %1\n").arg(OneLine(QString::fromStdString(e.what())))};
    }
}
