#pragma once
// The tagged block that follows the 56 bytes of inputs in a project file: "QVXP", a 16-bit version
// (1), a 16-bit CRC of the text, a 32-bit length of the text (all little-endian), then the text:
// UTF-8 lines "key=value", a backslash written "\\" and a line feed inside a value "\n". A reader of
// the 56-byte layout never looks past the inputs; a reader of the block skips keys it does not know,
// so later versions add keys without raising the version.
#include <QByteArray>
#include <QList>
#include <QString>

struct TBlockEntry {
    QString Key;
    QString Value;
    bool operator==(const TBlockEntry&) const = default;
};
using TBlockEntries = QList<TBlockEntry>;

// The largest block text read or written [bytes]: a whole job (the 24 ambient values, the notes of
// 2000 characters, the site and sky data) fits many times over.
inline constexpr int MaxProjectSectionText = 256 * 1024;
// The block's header before its text [bytes].
inline constexpr int ProjectSectionHeader = 12;

enum TProjectSection {
    psAbsent,  // nothing after the inputs, or bytes that are no project block
    psRead,    // the block was read
    psDamaged, // a block that cannot be trusted: cut short, too long, wrong CRC, an unknown version or
               // text that is not UTF-8
};

// The block of the entries, in their order; empty for no entries.
QByteArray EncodeProjectSection(const TBlockEntries& entries);
// Reads the bytes that follow the inputs; entries is filled only when the block is read.
TProjectSection DecodeProjectSection(const QByteArray& tail, TBlockEntries& entries);
