// The formatting helper and the number reader: printf rounding, literal text, locale separators.
#include "controls/TxNumText.h"

#include <QLocale>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

// A Qt Test class in which each private slot runs as a test function. Each slot ending in _data
// fills a table, and QtTest runs every row through the slot of the same name, which reads the row
// with QFETCH. Several tests switch the default locale to German, so the helpers see a comma as
// the decimal separator.
class TestNumText : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls cleanup after every test function. Restoring the C locale here keeps a German
    // default set by one test from reaching the next, where "3.14" would print as "3,14".
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void formatFloat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // 0.5, 2.5 and 3.5 are exact in binary, so they are true ties and round to the even digit
        // as printf does: 0.5 gives 0, 2.5 gives 2 and 3.5 gives 4, not half-up.
        QTest::newRow("ties to even 0.5") << "%0.0f" << 0.5 << "0";
        QTest::newRow("ties to even 2.5") << "%0.0f" << 2.5 << "2";
        QTest::newRow("ties to even 3.5") << "%0.0f" << 3.5 << "4";
        // 2.675 is stored as a double just below 2.675, so rounding that stored value to two
        // decimals gives 2.67, not 2.68.
        QTest::newRow("binary value of 2.675") << "%0.2f" << 2.675 << "2.67";
        QTest::newRow("general") << "%0.4g" << 1234.5678 << "1235";
        QTest::newRow("width") << "%8.3f" << -1.5 << "  -1.500";
        QTest::newRow("literal text kept") << "Angle = %0.2f." << 40.376 << "Angle = 40.38.";
        // An integer conversion takes the value truncated toward zero, so 7.9 gives 7, padded to
        // width 3.
        QTest::newRow("integer conversion truncates") << "%3d" << 7.9 << "  7";
        QTest::newRow("two digits") << "%.2d" << 5.0 << "05";
        QTest::newRow("percent sign") << "%0.1f %%" << 12.25 << "12.2 %";
        // 1e300 is far outside the long long range, and this row pins the exact text the helper
        // must produce for it.
        QTest::newRow("huge value in %d stays defined") << "%d" << 1e300 << "9200000000000000000";
        QTest::newRow("text conversion") << "%s" << 0.25 << "0.25";
        // Upper-case D and S act as d and s, while E keeps printf's upper-case exponent letter.
        QTest::newRow("upper-case integer letter") << "%D" << 41.9 << "41";
        QTest::newRow("upper-case text letter") << "%S" << 0.25 << "0.25";
        QTest::newRow("upper-case exponent") << "%0.2E" << 1234.5 << "1.23E+03";
        // Only the letter that ends the conversion counts. A 'd' or 'f' in the literal text that
        // follows it does not change the conversion used.
        QTest::newRow("letter d in the text after a float") << "%0.1f d" << 2.5 << "2.5 d";
        QTest::newRow("letter f in the text after an integer") << "%d ft" << 12.0 << "12 ft";
        // The l modifier is ignored, so %5.1lf acts as %5.1f. 2.25 is exact in binary and ties to
        // even, giving 2.2.
        QTest::newRow("length modifier dropped") << "%5.1lf" << 2.25 << "  2.2";
        // A conversion with no letter is copied out unchanged as text.
        QTest::newRow("incomplete conversion kept as text") << "%0.1" << 1.0 << "%0.1";
        // A value that rounds to zero prints without a sign, whatever the width, flags or form.
        QTest::newRow("rounds to zero, no sign") << "%0.0f" << -0.157 << "0";
        QTest::newRow("rounds to zero, decimals") << "%0.2f" << -0.004 << "0.00";
        QTest::newRow("rounds to zero, width kept") << "%8.3f" << -0.0001 << "   0.000";
        // With the plus flag, a value that rounds to zero gets a plus sign, because it is treated
        // as positive zero.
        QTest::newRow("rounds to zero, plus flag") << "%+0.1f" << -0.01 << "+0.0";
        QTest::newRow("negative zero, exponent") << "%0.2e" << -0.0 << "0.00e+00";
        QTest::newRow("negative zero, general") << "%g" << -0.0 << "0";
        // -0.5 ties to even 0, so its sign goes. -0.6 rounds to -1, which has a nonzero digit, so
        // the minus stays.
        QTest::newRow("tie to even zero") << "%0.0f" << -0.5 << "0";
        QTest::newRow("rounds away from zero keeps its sign") << "%0.0f" << -0.6 << "-1";
        // In the %g form, -1e-9 shows the nonzero digit 1, so the sign stays even though the value
        // is tiny.
        QTest::newRow("small but not zero keeps its sign") << "%0.4g" << -1e-9 << "-1e-09";
    }

    void formatText_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "%S"
                               << "free text"
                               << "free text";
        // The minus flag pads on the right up to width 6. The '|' makes the trailing blanks
        // visible.
        QTest::newRow("width, left") << "%-6s|"
                                     << "ab"
                                     << "ab    |";
        QTest::newRow("width, right") << "%6s"
                                      << "ab"
                                      << "    ab";
        // The precision cuts the text to its first three characters.
        QTest::newRow("precision cuts") << "Name: %.3s"
                                        << "abcdef"
                                        << "Name: abc";
        QTest::newRow("percent sign") << "%s %%"
                                      << "5"
                                      << "5 %";
    }
    void formatText() {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FormatText(format, text), expected);
    }

    // FormatText takes only text conversions. A numeric conversion raises EConvertError, and so
    // does a second conversion with only one text to fill it.
    void formatTextRefusesNumberConversions() {
        QVERIFY_THROWS_EXCEPTION(EConvertError, FormatText("%d", "x"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, FormatText("%s and %s", "x"));
    }
    void formatFloat() {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(format, value), expected);
    }

    // Every number of a solve is formatted without printf; the text must still be printf's, digit for
    // digit: each format against the C library's own printing of the same value.
    void formatsAsPrintfDoes_data() {
        QTest::addColumn<QString>("format");
        // These formats cover fixed, width, left-justified, zero-padded, general, exponent,
        // integer precision, plus flag, alternate form and hex. The trailing '|' exposes
        // left-justified padding.
        for (const char* f : {"%0.0f", "%0.1f", "%0.2f", "%8.3f", "%-8.3f|", "%08.2f", "%0.4g", "%g", "%.3e",
                              "%0.12f", "%3d", "%.2d", "%05d", "%-4d|", "%.0d", "%+0.2f", "%#0.0f", "%x"})
            QTest::newRow(f) << QString(f);
    }
    void formatsAsPrintfDoes() {
        QFETCH(QString, format);
        // A format counts as integer when it contains 'd' or 'x'. No format in the table has
        // either letter anywhere else.
        const bool integer = format.contains('d') || format.contains('x');
        // The fixed seed 11 gives the same random values on every run, so a failing value can be
        // reproduced.
        std::mt19937_64 rng(11);
        // Hand-picked edge values: both zeros, exact binary ties, 2.675 just below its tie,
        // -99.995, 1e21 past the plain fixed range, and -1e300.
        std::vector<double> values{0.0,   -0.0, 0.5,        1.5,     2.5,  -2.5,  2.675,
                                   0.125, 1e-7, 123456.789, -99.995, 1e21, -1e300};
        for (int i = 0; i < 2000; ++i) {
            // The exponent is drawn uniformly from -8 to 12, so each decade from 1e-8 to 1e12 gets
            // about the same share of values.
            const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-8, 12)(rng));
            values.push_back((i % 2 ? -1 : 1) * magnitude);
            // For example, 3.14159 rounds to 3.142 and then becomes 3.1425, a tie in the fourth
            // decimal. These pushed values are always positive.
            values.push_back(std::round(magnitude * 1000) / 1000 + 0.0005); // near decimal ties
        }
        // The value is passed as a long long, so printf needs the ll modifier: "%3d" becomes
        // "%3lld" and "%x" becomes "%llx".
        const QByteArray spec = format.toLatin1().replace("d", "lld").replace("x", "llx");
        for (double v : values) {
            char expected[512];
            if (integer) {
                // Values past 9e18 are skipped because truncating them to long long would overflow
                // its range of about 9.22e18.
                if (std::fabs(v) > 9e18) continue;
                std::snprintf(expected, sizeof expected, spec.constData(),
                              static_cast<long long>(std::trunc(v)));
            } else {
                std::snprintf(expected, sizeof expected, spec.constData(), v);
                // printf's "-0.00" for a value that rounds to zero is the one text that differs: "0.00".
                const QByteArray text(expected);
                // Only the part before an 'e' is checked, so the digits of an exponent are not
                // taken as a nonzero shown value.
                const QByteArray mantissa = text.contains('e') ? text.left(text.indexOf('e')) : text;
                const bool digit = std::any_of(mantissa.begin(), mantissa.end(),
                                               [](char c) { return c >= '1' && c <= '9'; });
                // A minus followed only by zeros is printed again from 0.0 with the same spec, so
                // width and flags still apply. For example, "%8.3f" of -0.0001 gives "  -0.000"
                // and becomes "   0.000".
                if (mantissa.contains('-') && !digit)
                    std::snprintf(expected, sizeof expected, spec.constData(), 0.0);
            }
            QCOMPARE(FormatFloat(format, v), QString::fromLatin1(expected));
        }
    }

    // Under German, only the number uses the comma: the literal "v." keeps its point. Integers get
    // no group separator. StrToFloat reads "3,5" but refuses "1.234,5", which has a group
    // separator.
    void commaLocaleSwapsOnlyNumbers() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(FormatFloat("v. %0.2f", 3.14159), QString("v. 3,14"));
        QCOMPARE(FormatInt("%3d", 12), QString(" 12"));
        QCOMPARE(StrToFloat("3,5"), 3.5);
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToFloat("1.234,5"));
    }

    // TryStrToFloat reports failure through its result instead of throwing. Blanks around the
    // number are allowed. Group separators, "inf" and exponents past the double range are refused.
    void readNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12.5" << true << 12.5;
        QTest::newRow("blanks around") << "  -3 " << true << -3.0;
        QTest::newRow("exponent with sign") << "1E+5" << true << 1e5;
        QTest::newRow("negative exponent") << "2.5e-3" << true << 2.5e-3;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("group separator") << "1,234" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
    }
    void readNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double v = 0;
        QCOMPARE(TryStrToFloat(text, v), ok);
        // v is checked only on success. What v holds after a failure is not tested.
        if (ok) QCOMPARE(v, value);
    }

    void formatPair() {
        // FormatPair fills both conversions in turn. With %d, each value is truncated toward zero:
        // 2.9 gives 2 and -3.9 gives -3.
        QCOMPARE(FormatPair("%0.1f/%0.1f", 1.25, -3.0), QString("1.2/-3.0"));
        QCOMPARE(FormatPair("%d/%d", 2.9, -3.9), QString("2/-3"));
        // FormatFloat given a pair format puts its one value into both conversions.
        QCOMPARE(FormatFloat("%0.1f/%0.1f", 0.0), QString("0.0/0.0"));
    }

    void formatClasses_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("classes"); // S string, I integer, G general, F float, P pair
        QTest::newRow("fixed") << "%0.2f"
                               << "F";
        // A %G format counts as both general and float.
        QTest::newRow("general") << "%0.4G"
                                 << "GF";
        QTest::newRow("integer") << "%3d"
                                 << "I";
        QTest::newRow("text") << "%S"
                              << "S";
        QTest::newRow("pair") << "%0.1f/%0.1f"
                              << "FP";
        // The 's' in "mins" makes IsStringFormat true, although FormatFloat ignores letters in
        // trailing text, as the row "letter d in the text after a float" shows.
        QTest::newRow("letter in a trailing word") << "%0.1f mins"
                                                   << "SF";
        QTest::newRow("upper-case D") << "%D"
                                      << "I";
        QTest::newRow("empty") << ""
                               << "";
    }
    void formatClasses() {
        QFETCH(QString, format);
        QFETCH(QString, classes);
        QCOMPARE(IsStringFormat(format), classes.contains('S'));
        QCOMPARE(IsIntegerFormat(format), classes.contains('I'));
        QCOMPARE(IsGeneralFormat(format), classes.contains('G'));
        QCOMPARE(IsFloatFormat(format), classes.contains('F'));
        QCOMPARE(IsPairFormat(format), classes.contains('P'));
    }

    // Each row fixes the number of decimals for a value and the text it prints. For example,
    // 1234.5678 gets 1 decimal and shows "1234.6", 123456.7 gets 0, and a leading minus counts, so
    // -12.34 gets 2.
    void decimalsForSigDigs_data() {
        QTest::addColumn<int>("sigDigs");
        QTest::addColumn<int>("maxDecimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0.00123") << 5 << 12 << 0.00123 << 5 << "0.00123";
        QTest::newRow("0.5") << 5 << 12 << 0.5 << 3 << "0.500";
        QTest::newRow("7.25") << 5 << 12 << 7.25 << 3 << "7.250";
        QTest::newRow("99.95") << 5 << 12 << 99.95 << 3 << "99.950";
        QTest::newRow("12.5") << 5 << 12 << 12.5 << 3 << "12.500";
        QTest::newRow("1234.5678") << 5 << 12 << 1234.5678 << 1 << "1234.6";
        QTest::newRow("123456.7") << 5 << 12 << 123456.7 << 0 << "123457";
        QTest::newRow("-0.5, sign counts") << 5 << 12 << -0.5 << 3 << "-0.500";
        QTest::newRow("-12.34") << 5 << 12 << -12.34 << 2 << "-12.34";
        QTest::newRow("0") << 5 << 12 << 0.0 << 3 << "0.000";
        // 1e-15 gets 3 decimals, the same as 0, not the 12 that maxDecimals would allow, so it
        // prints as "0.000".
        QTest::newRow("1e-15 prints as zero") << 5 << 12 << 1e-15 << 3 << "0.000";
        QTest::newRow("one digit ignores sigDigs") << 1 << 12 << 0.0005 << 6 << "0.000500";
        QTest::newRow("capped by maxDecimals") << 5 << 4 << 0.00012 << 4 << "0.0001";
        // Capped at 4 decimals, 0.00000123 gets only 3 and shows zeros.
        QTest::newRow("fraction hidden by maxDecimals") << 5 << 4 << 0.00000123 << 3 << "0.000";
        QTest::newRow("no decimals asked") << 5 << 0 << 7.6 << 0 << "8";
        // The expected text comes from FormatFloat itself, so this row checks only the count of 0
        // and the matching format.
        QTest::newRow("huge") << 5 << 12 << 1e300 << 0 << FormatFloat("%0.0f", 1e300);
    }
    void decimalsForSigDigs() {
        QFETCH(int, sigDigs);
        QFETCH(int, maxDecimals);
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        QCOMPARE(DecimalsForSigDigs(sigDigs, maxDecimals, value), decimals);
        // SigDigsFormat must give exactly "%0.<n>f" with the count from DecimalsForSigDigs, so
        // that the format and the count agree.
        const QString format = SigDigsFormat(sigDigs, maxDecimals, value);
        QCOMPARE(format, "%0." + QString::number(decimals) + "f");
        QCOMPARE(FormatFloat(format, value), shown);
    }

    // A comma separator must not change the counts. These match the C-locale rows for the same
    // values.
    void decimalsForSigDigsUnderCommaLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(DecimalsForSigDigs(5, 12, 0.00123), 5);
        QCOMPARE(DecimalsForSigDigs(5, 12, 1234.5678), 1);
    }

    void formatDecimals_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("decimals");
        QTest::newRow("fixed") << "%0.1f" << 1;
        QTest::newRow("general") << "%0.4g" << 4;
        QTest::newRow("integer") << "%d" << 0;
        QTest::newRow("text") << "%S" << 0;
        // Only one digit after the point is read, so "%0.12f" yields 1.
        QTest::newRow("twelve reads one digit") << "%0.12f" << 1;
        QTest::newRow("dot at the end") << "%0." << 0;
        QTest::newRow("no digit after dot") << "%.f" << 0;
        // The first '.' in the whole text is used. Here it is followed by '%', so the result is 0.
        QTest::newRow("first dot wins") << "x.%0.3f" << 0;
    }
    void formatDecimals() {
        QFETCH(QString, format);
        QFETCH(int, decimals);
        QCOMPARE(FormatDecimals(format), decimals);
    }

    // Each row maps typed text to its cleaned form: spaces removed, a minus kept only at the start
    // or after the exponent letter, a 1 put before a bare exponent, extra points, exponent letters
    // and slashes dropped, and empty text becoming "0".
    void normalizeNumberText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("spaces") << "1 234.5"
                                << "1234.5";
        QTest::newRow("inner minus") << "12-3"
                                     << "123";
        QTest::newRow("double minus") << "--5"
                                      << "-5";
        QTest::newRow("trailing minus") << "5-"
                                        << "5";
        QTest::newRow("small e") << "1e-3"
                                 << "1E-3";
        QTest::newRow("bare exponent") << "e5"
                                       << "1E5";
        QTest::newRow("bare negative exponent keeps its sign") << "e-5"
                                                               << "1E-5";
        // With a leading minus, no 1 is inserted before the bare exponent, so "-e5" stays "-E5".
        QTest::newRow("minus before bare exponent") << "-e5"
                                                    << "-E5";
        QTest::newRow("second point") << "1.2.3"
                                      << "1.23";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("lone minus stays") << "-"
                                          << "-";
        QTest::newRow("minus with blanks") << " - "
                                           << "-";
        // Exponents above 300 lose digits: 400 becomes 40 and -999 becomes -9. An exponent of
        // exactly 300 is kept.
        QTest::newRow("exponent over 300") << "2E400"
                                           << "2E40";
        QTest::newRow("negative exponent over 300") << "2E-999"
                                                    << "2E-9";
        // Leading zeros make the exponent long, but its value is 9, so the text is kept as typed.
        QTest::newRow("exponent of many digits") << "1E000000000000000000009"
                                                 << "1E000000000000000000009";
        QTest::newRow("exponent too long for an int") << "1E12345678901234567890"
                                                      << "1E12";
        QTest::newRow("exactly 300 stays") << "1E300"
                                           << "1E300";
        QTest::newRow("point in exponent") << "1E-2.5"
                                           << "1E-25";
        QTest::newRow("plus in exponent") << "1e+5"
                                          << "1E+5";
        QTest::newRow("second exponent letter") << "1e2e3"
                                                << "1E23";
        QTest::newRow("minus after exponent minus") << "1E--5"
                                                    << "1E-5";
        // An empty exponent passes through cleaning unchanged. Reading "1e" later raises an error
        // (see typedTextWithoutDigits).
        QTest::newRow("empty exponent kept") << "5E"
                                             << "5E";
        // Only spaces are removed. A tab is left in place.
        QTest::newRow("tab stays") << "1\t2"
                                   << "1\t2";
        // Each half of a pair is cleaned separately, and the blanks around the slash are removed.
        QTest::newRow("pair with spaces") << "3 / -4e1"
                                          << "3/-4E1";
        QTest::newRow("second slash") << "1/2/3"
                                      << "1/23";
        // Each empty half becomes "0", although ParseNumberPair refuses an empty first half.
        QTest::newRow("empty halves") << "/"
                                      << "0/0";
    }
    void normalizeNumberText() {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        QCOMPARE(NormalizeNumberText(typed), cleaned);
    }

    // An exponent with only a sign, or with letters, raises EConvertError. This also applies in
    // the second half of a pair.
    void normalizeRejectsNonIntegerExponent_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("sign only") << "1E-";
        QTest::newRow("plus only") << "1e+";
        QTest::newRow("letters") << "1Ex";
        QTest::newRow("in second half") << "2/1E-";
    }
    void normalizeRejectsNonIntegerExponent() {
        QFETCH(QString, typed);
        QVERIFY_THROWS_EXCEPTION(EConvertError, NormalizeNumberText(typed));
    }

    void cleanedTextReadsBack() {
        // ReadNumberText cleans the text first: " 1 234.5 " becomes "1234.5", and "2E400" is cut
        // to "2E40".
        QCOMPARE(ReadNumberText(" 1 234.5 "), 1234.5);
        QCOMPARE(ReadNumberText("2E400"), 2e40);
        QVERIFY_THROWS_EXCEPTION(EConvertError, ReadNumberText("abc"));
        // Beyond the double range: the largest double of the sign, so range checks clamp it.
        QCOMPARE(ReadNumberText("1" + QString(309, '0')), std::numeric_limits<double>::max());
        QCOMPARE(ReadNumberText("-" + QString(400, '9') + ".5"), -std::numeric_limits<double>::max());
        // Infinities are refused rather than read, in both the short and the long spelling.
        QVERIFY_THROWS_EXCEPTION(EConvertError, ReadNumberText("inf"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, ReadNumberText("-infinity"));
    }

    // A typed text with a sign or a point but no digit is refused with the conversion error (the caller
    // keeps its old value), never read as 0; an empty text reads as 0 for callers that count a blank
    // cell as zero, and the boxes refuse it before reading.
    void typedTextWithoutDigits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("lone minus") << "-" << false << 0.0;
        QTest::newRow("lone minus between blanks") << " - " << false << 0.0;
        QTest::newRow("two minus signs") << "--" << false << 0.0;
        QTest::newRow("lone plus") << "+" << false << 0.0;
        QTest::newRow("minus and point") << "-." << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("minus and exponent") << "-e" << false << 0.0;
        QTest::newRow("minus one") << "-1" << true << -1.0;
        QTest::newRow("minus point five") << "-.5" << true << -0.5;
        QTest::newRow("zero") << "0" << true << 0.0;
        // Reading "-0" gives negative zero. QCOMPARE treats that as equal to 0.0.
        QTest::newRow("minus zero") << "-0" << true << 0.0;
        // A bare exponent is cleaned to "1E2" and reads as 100.
        QTest::newRow("bare exponent") << "e2" << true << 100.0;
    }
    void typedTextWithoutDigits() {
        QFETCH(QString, typed);
        QFETCH(bool, number);
        QFETCH(double, value);
        // Each row runs under both the C and the German locale, so refusing or accepting text must
        // not depend on the decimal separator.
        for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
            QLocale::setDefault(locale);
            if (!number) {
                QVERIFY_THROWS_EXCEPTION(EConvertError, ReadNumberText(typed));
                continue;
            }
            QCOMPARE(ReadNumberText(typed), value);
        }
    }

    // Under a comma locale the typed "." and the locale's "," both act as the decimal point, and the
    // cleaned text is in the locale's form, which the reader accepts.
    void commaLocaleCleanUp_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "3,5"
                               << "3,5" << 3.5;
        QTest::newRow("point") << "3.5"
                               << "3,5" << 3.5;
        // "1,2.3": the point counts as a second separator and is dropped, giving "1,23".
        QTest::newRow("second separator") << "1,2.3"
                                          << "1,23" << 1.23;
        // A separator inside the exponent is dropped, leaving the integer exponent -25.
        QTest::newRow("exponent with separator") << "1E-2,5"
                                                 << "1E-25" << 1e-25;
        // Text printed by FormatFloat is cleaned into the locale form "-0,25" and reads back as
        // -0.25.
        QTest::newRow("formatted text") << FormatFloat("%0.2f", -0.25) << "-0,25" << -0.25;
    }
    void commaLocaleCleanUp() {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        QFETCH(double, value);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(NormalizeNumberText(typed), cleaned);
        QCOMPARE(ReadNumberText(typed), value);
    }

    // ParseNumberPair returns true when it finds two halves. Given a single number, it fills only
    // a and returns false. A bad half, an empty first half or empty text raises EConvertError.
    void parseNumberPair() {
        double a = -1, b = -1;
        QVERIFY(ParseNumberPair("1.5/ -2", a, b));
        QCOMPARE(a, 1.5);
        QCOMPARE(b, -2.0);
        a = b = -1;
        QVERIFY(!ParseNumberPair("7", a, b));
        QCOMPARE(a, 7.0);
        QCOMPARE(b, -1.0); // left as it was
        QVERIFY_THROWS_EXCEPTION(EConvertError, ParseNumberPair("1/x", a, b));
        QVERIFY_THROWS_EXCEPTION(EConvertError, ParseNumberPair("/2", a, b));
        QVERIFY_THROWS_EXCEPTION(EConvertError, ParseNumberPair("", a, b));
    }

    // The message must quote the input exactly. QFAIL stops the test if no exception is thrown.
    void conversionErrorMessage() {
        try {
            StrToFloat("12x");
            QFAIL("no error raised");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), QString("'12x' is not a valid floating point value"));
        }
    }
};

// QTEST_GUILESS_MAIN builds a main without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestNumText)
#include "tst_numtext.moc"
