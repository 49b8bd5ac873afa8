/*
 * Writes and reads the tagged text block that follows a project file's inputs. Encoding escapes
 * each value, joins the key=value lines and caps the UTF-8 text at MaxProjectSectionText bytes. It
 * then puts the 12-byte header (tag, version, CRC and length) in front. Decoding checks the tag,
 * size, version, length, CRC and UTF-8 in that order, and only then splits the lines. Escape and
 * Unescape are paired, so a value with backslashes or line feeds survives a round trip.
 */
#include "ProjectBlock.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

const QByteArray SectionTag = QByteArrayLiteral("QVXP");
constexpr quint16 SectionVersion = 1;

QString Escape(const QString& value) {
    QString text = value;
    // Backslashes are doubled before line feeds become \n; in the other order, the backslash just
    // added would be doubled too.
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QString Unescape(const QString& text) {
    QString value;
    for (int i = 0; i < text.size(); ++i) {
        // A backslash at the very end is kept as it is, and any escaped character other than n
        // stands for itself.
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            ++i;
            value += text[i] == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : text[i];
        } else {
            value += text[i];
        }
    }
    return value;
}

quint16 Crc(const QByteArray& text) {
    return qChecksum(QByteArrayView(text), Qt::ChecksumIso3309);
}

} // namespace

QByteArray EncodeProjectSection(const TBlockEntries& entries) {
    if (entries.isEmpty()) return {};
    QString text;
    for (const TBlockEntry& e : entries) text += e.Key + QLatin1Char('=') + Escape(e.Value) + QLatin1Char('\n');
    // The cap counts bytes of the UTF-8 text, not characters.
    const QByteArray payload = text.toUtf8().left(MaxProjectSectionText);
    QByteArray bytes = SectionTag;
    // Resizing pads the 4 tag bytes to the 12-byte header; the version, CRC and length then fill
    // offsets 4, 6 and 8.
    bytes.resize(ProjectSectionHeader);
    qToLittleEndian<quint16>(SectionVersion, bytes.data() + 4);
    qToLittleEndian<quint16>(Crc(payload), bytes.data() + 6);
    qToLittleEndian<quint32>(quint32(payload.size()), bytes.data() + 8);
    return bytes + payload;
}

TProjectSection DecodeProjectSection(const QByteArray& tail, TBlockEntries& entries) {
    // Bytes that do not begin with the tag are what they always were: ignored.
    if (!tail.startsWith(SectionTag)) return psAbsent;
    if (tail.size() < ProjectSectionHeader) return psDamaged;
    const quint16 version = qFromLittleEndian<quint16>(tail.constData() + 4);
    const quint16 crc = qFromLittleEndian<quint16>(tail.constData() + 6);
    const quint32 length = qFromLittleEndian<quint32>(tail.constData() + 8);
    if (version != SectionVersion || length > quint32(MaxProjectSectionText) ||
        qint64(length) > tail.size() - ProjectSectionHeader)
        return psDamaged;
    const QByteArray payload = tail.mid(ProjectSectionHeader, qsizetype(length));
    if (Crc(payload) != crc) return psDamaged;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(payload);
    if (utf8.hasError()) return psDamaged;

    TBlockEntries read;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines with no '=' or an empty key are skipped, including the empty piece after the final
        // line feed.
        if (eq > 0) read.append({line.left(eq), Unescape(line.mid(eq + 1))});
    }
    // The caller's entries change only here, so an absent or damaged block leaves them as they
    // were.
    entries = read;
    return psRead;
}
