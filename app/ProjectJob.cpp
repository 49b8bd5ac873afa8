/*
 * Converts a TProjectJob to and from the project block's key and value entries. JobEntries writes
 * the project details first, the site only when a place was picked, then the design temperatures,
 * the 24-hour ambient profile and its origin, the Auto Ambient details only for that origin, the
 * colour, the glass and the sun, and last the keys it did not understand. ReadJobEntries offers
 * each entry to ReadInfoEntry, then to the Keys() table of readers. A key that is in neither is
 * kept in Unknown, so it is written back unchanged. A reader that refuses its value leaves the
 * job's field as it was.
 */
#include "ProjectJob.h"

#include "controls/TxNumText.h"

#include <cmath>
#include <functional>

namespace {

// The ambient and design temperatures a job may hold [degC, K]: any that a site on Earth can have.
constexpr TInputRange TemperatureRange{-100, 100};
// A daily range is zero or more kelvin, up to 100.
constexpr TInputRange DailyRangeRange{0, 100};
// The longest place, region or database name kept [characters].
constexpr int MaxNameLength = 255;

// For example, 0.1 is written as "0.10000000000000001", and 30 is written as "30".
QString Exact(double value) {
    return QString::number(value, 'g', 17); // reads back to the same double, in the C locale
}

// A number of the block: C locale, finite, within range when the range is limited.
bool ReadExact(const QString& text, const TInputRange& range, double& value) {
    // Spaces around a value are allowed, so "1, 2" splits into usable parts. "nan", "inf" and
    // values out of range are refused. On refusal value is left untouched, so the caller's default
    // stays in place.
    bool ok = false;
    const double read = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(read) || (range.Limited() && !range.Contains(read))) return false;
    value = read;
    return true;
}

// Drops control characters, such as tabs and line feeds, and noncharacters, then keeps at most 255
// UTF-16 units. It never refuses, so the name readers always return true.
QString Name(const QString& text) {
    QString clean;
    for (QChar c : text)
        if (c.category() != QChar::Other_Control && !c.isNonCharacter()) clean += c;
    return clean.left(MaxNameLength);
}

// The 24 hourly values are joined with commas and no spaces, each written through Exact.
QString AmbientText(const TProfile24& profile) {
    QStringList values;
    for (double v : profile) values << Exact(v);
    return values.join(QLatin1Char(','));
}

// All or nothing. The values are read into a temporary, so 23 or 25 parts, or a single value
// outside -100 to 100, leave the job's profile as it was.
bool ReadAmbient(const QString& text, TProfile24& profile) {
    const QStringList values = text.split(QLatin1Char(','));
    if (values.size() != 24) return false;
    TProfile24 read{};
    for (int i = 0; i < 24; ++i)
        if (!ReadExact(values[i], TemperatureRange, read[i])) return false;
    profile = read;
    return true;
}

// A key with a fixed set of words.
template <class T> bool ReadWord(const QString& text, std::initializer_list<std::pair<const char*, T>> words, T& value) {
    // The match is exact and case-sensitive: "Dark" is refused, and value keeps its default.
    for (const auto& [word, v] : words)
        if (text == QLatin1String(word)) {
            value = v;
            return true;
        }
    return false;
}

const char* OriginWord(TAmbientOrigin origin) {
    // Any origin other than auto or edited is written as "start".
    return origin == aoAuto ? "auto" : origin == aoEdited ? "edited" : "start";
}

// One known key: how it is read into a job; false when its value cannot be taken.
using TReader = std::function<bool(const QString& value, TProjectJob& job)>;

// The closure writes straight into the job field named by member, and only when ReadExact accepts
// the value.
TReader Number(double TProjectJob::*member, TInputRange range) {
    return [=](const QString& v, TProjectJob& job) { return ReadExact(v, range, job.*member); };
}
// The range comes from the input's own limits, and the value is stored through SetInputValue
// rather than a field.
TReader Input(TInputId id) {
    return [=](const QString& v, TProjectJob& job) {
        double value = 0;
        if (!ReadExact(v, InputRange(id), value)) return false;
        SetInputValue(job.Inputs, id, value);
        return true;
    };
}
// A site value is checked against the limits of the matching input, for example latitude against
// inLatitude's range.
TReader PlaceNumber(double TPlace::*member, TInputId id) {
    return [=](const QString& v, TProjectJob& job) { return ReadExact(v, InputRange(id), job.Place.*member); };
}
struct TKey {
    const char* Key;
    TReader Read;
};

// Built once. Its key names are the ones JobEntries writes, apart from the project details, which
// ReadInfoEntry handles.
const QList<TKey>& Keys() {
    static const QList<TKey> keys{
        {"site", [](const QString& v, TProjectJob& job) { job.Place.Name = Name(v); return true; }},
        {"site.region", [](const QString& v, TProjectJob& job) { job.Place.Region = Name(v); return true; }},
        {"site.database", [](const QString& v, TProjectJob& job) { job.Place.Database = Name(v); return true; }},
        {"site.altitude", PlaceNumber(&TPlace::Altitude, inAltitude)},
        {"site.latitude", PlaceNumber(&TPlace::Latitude, inLatitude)},
        {"site.longitude", PlaceNumber(&TPlace::Longitude, inLongitude)},
        {"site.timezone", PlaceNumber(&TPlace::TimeZone, inTimeZone)},
        {"design.max", Number(&TProjectJob::DesignMaxTemp, TemperatureRange)},
        {"design.range", Number(&TProjectJob::DailyRange, DailyRangeRange)},
        {"ambient", [](const QString& v, TProjectJob& job) { return ReadAmbient(v, job.Ambient); }},
        {"ambient.origin",
         [](const QString& v, TProjectJob& job) {
             return ReadWord<TAmbientOrigin>(v, {{"start", aoStart}, {"auto", aoAuto}, {"edited", aoEdited}},
                                             job.AmbientFrom.Origin);
         }},
        {"ambient.place", [](const QString& v, TProjectJob& job) { job.AmbientFrom.Place = Name(v); return true; }},
        {"ambient.max",
         [](const QString& v, TProjectJob& job) { return ReadExact(v, TemperatureRange, job.AmbientFrom.Max); }},
        {"ambient.range",
         [](const QString& v, TProjectJob& job) { return ReadExact(v, DailyRangeRange, job.AmbientFrom.Range); }},
        {"colour",
         [](const QString& v, TProjectJob& job) {
             return ReadWord<TSurfaceColour>(v, {{"light", scLight}, {"dark", scDark}}, job.Colour);
         }},
        {"glass.height", Input(inGlassHeight)},
        {"glass.width", Input(inGlassWidth)},
        {"glass.depth", Input(inGlassDepth)},
        {"sun", [](const QString& v, TProjectJob& job) {
             return ReadWord<TSunMethod>(v, {{"published", smPublished}, {"precise", smPrecise}}, job.SunMethod);
         }},
        {"sun.year", [](const QString& v, TProjectJob& job) {
             double year = 0;
             // The year must be whole: "2024" and "2024.0" are taken, "2024.5" is refused.
             if (!ReadExact(v, InputRange(inSunYear), year) || year != std::trunc(year)) return false;
             job.SunYear = int(year);
             return true;
         }},
    };
    return keys;
}

} // namespace

// The ambient profile is made from the default design maximum of 30 and a minimum of 30 - 10 = 20.
TProjectJob StartJob(int sunYear) {
    TProjectJob job;
    MakeAmbientProfile(job.Ambient, job.DesignMaxTemp, job.DesignMaxTemp - job.DailyRange);
    job.SunYear = sunYear;
    return job;
}

// A job without a picked place writes no site keys, so reading the block back leaves Place empty.
TBlockEntries JobEntries(const TProjectJob& job) {
    TBlockEntries e;
    AppendInfoEntries(job.Info, e);
    if (job.Place.Picked()) {
        const TPlace& p = job.Place;
        e << TBlockEntry{"site", p.Name} << TBlockEntry{"site.region", p.Region}
          << TBlockEntry{"site.database", p.Database} << TBlockEntry{"site.altitude", Exact(p.Altitude)}
          << TBlockEntry{"site.latitude", Exact(p.Latitude)} << TBlockEntry{"site.longitude", Exact(p.Longitude)}
          << TBlockEntry{"site.timezone", Exact(p.TimeZone)};
    }
    e << TBlockEntry{"design.max", Exact(job.DesignMaxTemp)} << TBlockEntry{"design.range", Exact(job.DailyRange)}
      << TBlockEntry{"ambient", AmbientText(job.Ambient)}
      << TBlockEntry{"ambient.origin", QString::fromLatin1(OriginWord(job.AmbientFrom.Origin))};
    // For the start and edited origins these three keys are not written. On reading, the job keeps
    // whatever AmbientFrom values it already held.
    if (job.AmbientFrom.Origin == aoAuto)
        e << TBlockEntry{"ambient.place", job.AmbientFrom.Place} << TBlockEntry{"ambient.max", Exact(job.AmbientFrom.Max)}
          << TBlockEntry{"ambient.range", Exact(job.AmbientFrom.Range)};
    e << TBlockEntry{"colour", job.Colour == scDark ? "dark" : "light"}
      << TBlockEntry{"glass.height", Exact(job.Inputs.GlassHeight)}
      << TBlockEntry{"glass.width", Exact(job.Inputs.GlassWidth)}
      << TBlockEntry{"glass.depth", Exact(job.Inputs.GlassDepth)}
      << TBlockEntry{"sun", job.SunMethod == smPrecise ? "precise" : "published"}
      << TBlockEntry{"sun.year", QString::number(job.SunYear)};
    // The unknown entries go last, in the order they were read.
    return e + job.Unknown;
}

// Entries are handled in order, so a key that appears twice leaves its last accepted value.
void ReadJobEntries(const TBlockEntries& entries, TProjectJob& job, QStringList* lost) {
    for (const TBlockEntry& entry : entries) {
        if (ReadInfoEntry(entry, job.Info)) continue;
        const TKey* key = nullptr;
        for (const TKey& k : Keys())
            if (entry.Key == QLatin1String(k.Key)) key = &k;
        if (!key) {
            // With lost null, a refused value is silently dropped. Otherwise it is named by its
            // key and the first 40 characters of its value.
            job.Unknown << entry;
        } else if (!key->Read(entry.Value, job) && lost) {
            *lost << QStringLiteral("%1 '%2'").arg(entry.Key, entry.Value.left(40));
        }
    }
    // A place without a name was never picked; its values mean nothing.
    if (!job.Place.Picked()) job.Place = {};
}

// The edited origin states no temperatures. The other origins show them with one decimal. An Auto
// Ambient with no place reads "Auto Ambient from the start design temperatures (...)".
QString AmbientSourceText(const TAmbientSource& source) {
    if (source.Origin == aoEdited) return QStringLiteral("typed or edited in the profile editor");
    const QString temperatures = QStringLiteral("design maximum %1 \u00b0C, daily range %2 K")
                                     .arg(FormatFloat(QStringLiteral("%0.1f"), source.Max),
                                          FormatFloat(QStringLiteral("%0.1f"), source.Range));
    if (source.Origin == aoStart) return QStringLiteral("start values (%1)").arg(temperatures);
    const QString from = source.Place.isEmpty() ? QStringLiteral("the start design temperatures") : source.Place;
    return QStringLiteral("Auto Ambient from %1 (%2)").arg(from, temperatures);
}
