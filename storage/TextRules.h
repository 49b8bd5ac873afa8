#pragma once
// Small text rules shared by every reader and writer of program texts, so each has one home.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Blanks and control characters (every code up to the space) count as padding in stored and typed texts.
inline bool IsBlankCode(char16_t c) {
    return c <= 32;
}
// The text without leading and trailing padding.
QString TrimCodes(const QString& text);
QByteArrayView TrimCodes(QByteArrayView text);

// A field of comma text: enclosed in double quotes, with any quote inside doubled, when it holds a
// blank, a control character, a comma or a double quote; otherwise as it is.
QString CommaField(const QString& item);
// The items as comma text, joined with ",".
QString CommaText(const QStringList& items);

// A name for one line of a window: past maxLength characters its middle gives way to an ellipsis (a
// region name of thousands of characters widened windows to the screen's limit).
QString ElidedName(const QString& name, int maxLength);

// Characters that reorder the text around them (U+202E and its kin): a one-line field read from a file
// or typed prints as it stands only without them ("Eve \u202Egnp.exe" printed as "Eve exe.png").
bool IsBidiControl(QChar c);
QString WithoutBidiControls(const QString& text);

// The position of the first command-line argument whose bytes do not survive the text the program
// reads them as (a file name that is not valid UTF-8 would be read and written under another name); 0
// when all do.
int UnreadableArgument(int argc, const char* const* argv);
