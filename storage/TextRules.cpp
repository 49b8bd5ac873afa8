/*
 * Stateless text helpers: trimming, quoting of comma fields, shortening of names, removal of
 * direction controls and a round-trip check of command-line arguments.
 */
#include "TextRules.h"

#include <QFile>

QString TrimCodes(const QString& text) {
    // Two positions close in from both ends, so a text made only of padding gives an empty result.
    qsizetype first = 0, last = text.size();
    while (first < last && IsBlankCode(text[first].unicode()))
        ++first;
    while (last > first && IsBlankCode(text[last - 1].unicode()))
        --last;
    return text.mid(first, last - first);
}

QByteArrayView TrimCodes(QByteArrayView text) {
    auto blank = [](char c) { return IsBlankCode(static_cast<unsigned char>(c)); };
    while (!text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

QString CommaField(const QString& item) {
    bool quote = false;
    for (QChar c : item)
        quote = quote || c == QLatin1Char(',') || c == QLatin1Char('"') || IsBlankCode(c.unicode()) ||
                c.unicode() == 0x7f;
    if (!quote) return item;
    QString inner = item;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString CommaText(const QStringList& items) {
    QStringList out;
    out.reserve(items.size());
    for (const QString& item : items)
        out << CommaField(item);
    return out.join(QLatin1Char(','));
}

QString ElidedName(const QString& name, int maxLength) {
    if (name.size() <= maxLength || maxLength < 3) return name;
    // One place goes to the ellipsis and the spare one to the end: maxLength 10 keeps 4 leading
    // and 5 trailing characters. Below 3 the name stays whole.
    const int head = (maxLength - 1) / 2, tail = maxLength - 1 - head;
    return name.left(head) + QChar(0x2026) + name.right(tail);
}

bool IsBidiControl(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

QString WithoutBidiControls(const QString& text) {
    QString kept;
    for (QChar c : text)
        if (!IsBidiControl(c)) kept += c;
    return kept;
}

int UnreadableArgument(int argc, const char* const* argv) {
    // Starts at 1, skipping the program's own path; the result is that argument's index in argv.
    for (int i = 1; i < argc; ++i)
        if (QFile::encodeName(QFile::decodeName(argv[i])) != QByteArray(argv[i])) return i;
    return 0;
}
