// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text/numbers.h"
#include "common/text/patterns.h"
#include "common/text/rounding.h"
#include "common/text/windows1250.h"

#include <gtest/gtest.h>
#include <clocale>
#include <cstring>
#include <iomanip>
#include <random>
#include <vector>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace common::text;

namespace {

const QLocale kPl(QLocale::Polish, QLocale::Poland);
const QLocale kEn(QLocale::English, QLocale::UnitedStates);
// kNbsp is the group separator every expected Polish text in this file uses; polish() puts it in
// place of '_' and the grouping tests build their inputs with it.
const QString kNbsp = QString(QChar(0x00A0));

TEST(ParseNumbers, AcceptsWholeNumbersInTheLocale)
{
    // Each row pairs a text with the locale it is read in and the double it must give. The locale
    // is held by pointer to one of the file-scope locales, so the table stays a plain aggregate.
    struct Case { const char *text; const QLocale *locale; double value; };
    const Case cases[] = {
        {"12,5", &kPl, 12.5},   {"12.5", &kEn, 12.5},   {"  -3,25 ", &kPl, -3.25},
        {"+7", &kEn, 7},        {"1e3", &kEn, 1000},    {"2,5E-3", &kPl, 0.0025},
        {"0", &kPl, 0},         {"1e308", &kEn, 1e308},
    };
    for (const Case &c : cases) {
        // Blanks around the number are accepted ("  -3,25 "), as are a leading '+' and an exponent
        // in either case with the locale's decimal mark in the mantissa ("2,5E-3").
        const auto value = parseDouble(QString::fromUtf8(c.text), *c.locale);
        // ASSERT ends the test at the first missing value, so the dereference below never touches
        // an empty optional.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
}

TEST(ParseNumbers, RefusesWhatIsNotOneNumber)
{
    struct Case { const char *text; const QLocale *locale; };
    // Refused: empty and blank text, trailing letters, more than one number, non-finite words,
    // 1e309 (past the double range, where 1e308 above is accepted), "12,5" in English (a comma
    // followed by fewer than three digits is no group), blank grouping in English, a doubled sign
    // and an exponent with no digits.
    const Case cases[] = {
        {"", &kPl},      {"   ", &kEn},    {"12abc", &kEn},  {"1,2,3", &kEn}, {"1,2,3", &kPl},
        {"nan", &kEn},   {"inf", &kEn},    {"-inf", &kPl},   {"1e309", &kEn}, {"12,5", &kEn},
        {"1 000", &kEn}, {"--1", &kEn},    {"1e", &kEn},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(parseDouble(QString::fromUtf8(c.text), *c.locale).has_value()) << c.text;
}

// What the programs show in a field (grouped where the locale groups) must
// read back as the same number; grouping in the wrong places stays refused.
TEST(ParseNumbers, CorrectlyGroupedIntegerPartsReadBack)
{
    // U+202F is a narrow no-break space. It looks like a blank but is not the separator this
    // locale uses, so the last row must be refused.
    const QString nbsp = kNbsp;
    const QString narrow = QString(QChar(0x202F));
    // A std::nullopt value marks text that must be refused. A number marks text that must read
    // back as exactly that value.
    struct Case { QString text; const QLocale *locale; std::optional<double> value; };
    // A grouped integer part is a head of one to three digits followed by groups of exactly three.
    // "12 34" and "1,0000" break that, "1000,000" has a head that is too long, and ",100" has no
    // head. A separator after the decimal mark or inside the exponent is refused.
    const Case cases[] = {
        {QStringLiteral("1") + nbsp + QStringLiteral("000,0"), &kPl, 1000},
        {QStringLiteral("1 000,0"), &kPl, 1000},  // an ordinary space for the no-break one
        {QStringLiteral("-1 234") + nbsp + QStringLiteral("567,5"), &kPl, -1234567.5},
        {QStringLiteral("12 345"), &kPl, 12345},
        {QStringLiteral("1,000.5"), &kEn, 1000.5},
        {QStringLiteral("1,234,567"), &kEn, 1234567},
        {QStringLiteral("1 000,0"), &kEn, std::nullopt},  // English groups with commas only
        {QStringLiteral("1,2,3"), &kEn, std::nullopt},
        {QStringLiteral("1,0000"), &kEn, std::nullopt},
        {QStringLiteral("1000,000"), &kEn, std::nullopt},
        {QStringLiteral(",100"), &kEn, std::nullopt},
        {QStringLiteral("12 34"), &kPl, std::nullopt},
        {QStringLiteral("1 000,000 1"), &kPl, std::nullopt},  // no grouping in the fraction
        {QStringLiteral("1 000e3 0"), &kPl, std::nullopt},
        {QStringLiteral("1") + narrow + QStringLiteral("000"), &kPl, std::nullopt},  // not this locale's separator
    };
    for (const Case &c : cases) {
        const auto value = parseDouble(c.text, *c.locale);
        // Presence is compared first, so a wrong refusal and a wrong acceptance each fail once.
        // The values are compared only when both sides hold one.
        EXPECT_EQ(value.has_value(), c.value.has_value()) << c.text.toStdString();
        if (value && c.value) {
            EXPECT_DOUBLE_EQ(*value, *c.value) << c.text.toStdString();
        }
    }
    // Ian 999,96 shown with one decimal in the grouped pattern reads back.
    for (const QLocale *locale : {&kPl, &kEn}) {
        // Grouped shows one decimal, so 999.96 is shown as "1 000,0" or "1,000.0" and reads back
        // as 1000, not 999.96. The round trip is of the shown text.
        const QString shown = format(999.96f, Pattern::Grouped, *locale);
        EXPECT_EQ(parseFloat(shown, *locale), 1000.0f) << shown.toStdString();
        // A negative value with three groups must also read back. The comparison is in float
        // because parseFloat narrows the result.
        EXPECT_EQ(parseFloat(format(-1234567.8, Pattern::Grouped, *locale), *locale), -1234567.8f);
    }
}

// A period typed for the decimal comma is read as one where the locale does
// not group with periods; everything else keeps its meaning.
TEST(ParseNumbers, APeriodStandsForTheDecimalCommaWhereItGroupsNothing)
{
    const QLocale de(QLocale::German, QLocale::Germany);  // decimal comma, groups with periods
    const QLocale fr(QLocale::French, QLocale::France);   // decimal comma, groups with blanks
    struct Case { const char *text; const QLocale *locale; std::optional<double> value; };
    // In Polish a period is the decimal mark only when it is the text's single mark and nothing is
    // grouped with it. In German the period keeps its grouping role, so "12.5" is a malformed
    // group rather than 12.5. French, which groups with blanks, reads "0.5" as a half just as
    // Polish does.
    const Case cases[] = {
        {"0.001", &kPl, 0.001},        {"12.5", &kPl, 12.5},       {"-3.25", &kPl, -3.25},
        {"2.5E-3", &kPl, 0.0025},      {"1 000.5", &kPl, 1000.5},  {"0.5", &fr, 0.5},
        {"1.000,5", &kPl, std::nullopt},   // a comma of its own: the period is no separator here
        {"1,000.5", &kPl, std::nullopt},
        {"1.2.3", &kPl, std::nullopt},     {"1.2,3", &kPl, std::nullopt},
        {"12 34.5", &kPl, std::nullopt},   // grouping rules stay
        {"1e3.5", &kPl, std::nullopt},     {"12.5abc", &kPl, std::nullopt},
        {"1.000", &de, 1000},              // a group separator stays one
        {"12.5", &de, std::nullopt},       {"1.000.000,5", &de, 1000000.5},
        {"12.5", &kEn, 12.5},              {"12,5", &kEn, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto value = parseDouble(QString::fromUtf8(c.text), *c.locale);
        EXPECT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value && c.value) {
            EXPECT_DOUBLE_EQ(*value, *c.value) << c.text;
        }
    }
    // The period form and the comma form of the same Polish number must give the identical float,
    // not just a close one.
    EXPECT_EQ(parseFloat(QStringLiteral("0.1"), kPl), parseFloat(QStringLiteral("0,1"), kPl));
}

TEST(ParseNumbers, FloatRefusesValuesBeyondSinglePrecision)
{
    // 1e39 is past the largest float (about 3.4e38), so parseFloat refuses it instead of returning
    // infinity. 3e38 still fits.
    EXPECT_FALSE(parseFloat(QStringLiteral("1e39"), kEn).has_value());
    EXPECT_FALSE(parseFloat(QStringLiteral("-1e39"), kEn).has_value());
    ASSERT_TRUE(parseFloat(QStringLiteral("3e38"), kEn).has_value());
    EXPECT_FLOAT_EQ(*parseFloat(QStringLiteral("0,1"), kPl), 0.1f);
}

// One row of expected texts: a value and a pattern with the text expected in English and in
// Polish, so each row checks both locales.
struct PatternCase {
    double value;
    Pattern pattern;
    const char *en;
    const char *pl;  // with '_' standing for the locale's group separator
};

// Turns an expected Polish text written with '_' into the real one, e.g. "12_345,6" becomes "12",
// the no-break space, "345,6".
QString polish(const char *text) { return QString::fromUtf8(text).replace(u'_', kNbsp); }

TEST(Patterns, ExamplesInBothLocales)
{
    // The patterns as these rows show them. Fixed has two decimals and no grouping.
    // OptionalInteger has one decimal, drops a zero integer part and keeps a bare mark for a zero
    // fraction (500 -> "500.", 0.5 -> ".5", 0 -> "."). Grouped has one decimal with grouping.
    // OneDecimal is the same without grouping. Whole shows an integer and shows zero as empty
    // text. Rounding is half away from zero (2.5 -> "3", -0.05 -> "-0.1"), and a result of zero
    // has no sign.
    const PatternCase cases[] = {
        {1.5, Pattern::Fixed, "1.50", "1,50"},
        {0, Pattern::Fixed, "0.00", "0,00"},
        {1234.5, Pattern::Fixed, "1234.50", "1234,50"},
        {-0.125, Pattern::Fixed, "-0.13", "-0,13"},
        {500, Pattern::OptionalInteger, "500.", "500,"},
        {833.33, Pattern::OptionalInteger, "833.3", "833,3"},
        {0.5, Pattern::OptionalInteger, ".5", ",5"},
        {0, Pattern::OptionalInteger, ".", ","},
        {0, Pattern::Grouped, "0.0", "0,0"},
        {12.34, Pattern::Grouped, "12.3", "12,3"},
        {12345.6, Pattern::Grouped, "12,345.6", "12_345,6"},
        {1500, Pattern::Grouped, "1,500.0", "1_500,0"},
        {900, Pattern::Grouped, "900.0", "900,0"},
        {1234567.8, Pattern::Grouped, "1,234,567.8", "1_234_567,8"},
        {-1500, Pattern::Grouped, "-1,500.0", "-1_500,0"},
        {0, Pattern::OneDecimal, "0.0", "0,0"},
        {1234.56, Pattern::OneDecimal, "1234.6", "1234,6"},
        {0, Pattern::Whole, "", ""},
        {3, Pattern::Whole, "3", "3"},
        {-2, Pattern::Whole, "-2", "-2"},
        {2.5, Pattern::Whole, "3", "3"},
        {1234, Pattern::Whole, "1234", "1234"},
        {0.05, Pattern::OneDecimal, "0.1", "0,1"},   // half away from zero
        {-0.05, Pattern::OneDecimal, "-0.1", "-0,1"},
        {9.96, Pattern::OneDecimal, "10.0", "10,0"},  // carry into the integer part
        {999.95, Pattern::Grouped, "1,000.0", "1_000,0"},
        {-0.004, Pattern::Fixed, "0.00", "0,00"},     // no sign on a zero result
    };
    for (const PatternCase &c : cases) {
        // The value streamed on failure identifies the row, since the table has no other label.
        EXPECT_EQ(format(c.value, c.pattern, kEn), QString::fromUtf8(c.en)) << c.value;
        EXPECT_EQ(format(c.value, c.pattern, kPl), polish(c.pl)) << c.value;
    }
}

TEST(Patterns, FloatsRoundOnTheirShortestDecimalForm)
{
    // 0.15f is 0.1500000059604645 as a double, 1.005 is 1.00499999999999989...
    EXPECT_EQ(format(0.15f, Pattern::OneDecimal, kEn), QStringLiteral("0.2"));
    // 1.005 as a double lies just below the tie, but its shortest decimal form "1.005" is a tie.
    // Rounding that form half away from zero gives "1.01", not "1.00".
    EXPECT_EQ(format(1.005, Pattern::Fixed, kEn), QStringLiteral("1.01"));
    // The same holds for a float: 2.675f has the shortest form "2.675" and rounds up to "2.68".
    EXPECT_EQ(format(2.675f, Pattern::Fixed, kEn), QStringLiteral("2.68"));
    // The chart's milli labels: 0.5 * 5000 / 6 in single precision.
    EXPECT_EQ(format(0.5f * 5000.0f / 6.0f, Pattern::OptionalInteger, kEn), QStringLiteral("416.7"));
}

TEST(Patterns, NonFiniteValuesGiveTextNotACrash)
{
    // For NaN and infinity only a non-empty result is required; the exact text is left open.
    EXPECT_FALSE(format(std::numeric_limits<double>::quiet_NaN(), Pattern::Grouped, kPl).isEmpty());
    EXPECT_FALSE(format(std::numeric_limits<float>::infinity(), Pattern::Fixed, kEn).isEmpty());
}

TEST(Patterns, GeneralAndPlainForms)
{
    // value is a float, so each expected text is the float's shortest form: 32.064f gives
    // "32.064", not a longer double expansion.
    struct Case { float value; const char *en; const char *pl; const char *plain; };
    // In these rows general() drops trailing zeros and switches to exponent form once more than
    // seven significant digits are needed (12345678 -> "1.234568E+07") or the value is below 1e-4
    // (0.00001 -> "1E-05", while 0.0001 stays). plain() always shows a period and puts a blank
    // where a non-negative value would have its sign.
    const Case cases[] = {
        {0.5f, "0.5", "0,5", " 0.5"},
        {380.0f, "380", "380", " 380"},
        {-2.25f, "-2.25", "-2,25", "-2.25"},
        {32.064f, "32.064", "32,064", " 32.064"},
        {0.1f, "0.1", "0,1", " 0.1"},
        {1234567.0f, "1234567", "1234567", " 1234567"},
        {12345678.0f, "1.234568E+07", "1,234568E+07", " 1.234568E+07"},
        {0.00001f, "1E-05", "1E-05", " 1E-05"},
        {0.0001f, "0.0001", "0,0001", " 0.0001"},
        {0.0f, "0", "0", " 0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(general(c.value, kEn), QString::fromUtf8(c.en)) << c.value;
        EXPECT_EQ(general(c.value, kPl), QString::fromUtf8(c.pl)) << c.value;
        EXPECT_EQ(plain(c.value), QString::fromUtf8(c.plain)) << c.value;
    }
    // A double is shown with fifteen significant digits, so 1/3 gives fifteen threes while 0.1
    // still reads "0.1".
    EXPECT_EQ(general(0.1, kEn), QStringLiteral("0.1"));
    EXPECT_EQ(general(1.0 / 3.0, kEn), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(plain(1000.0), QStringLiteral(" 1000"));
}

// Sets the C library's number locale for one scope, as Qt does from the
// environment when a program starts.
class CLibraryNumbers {
public:
    // The previous name is copied into a std::string before the change, because the text setlocale
    // returns can be overwritten by the next call. ok_ records whether the requested locale exists
    // on this machine.
    explicit CLibraryNumbers(const char *name)
        : previous_(std::setlocale(LC_NUMERIC, nullptr)), ok_(std::setlocale(LC_NUMERIC, name) != nullptr)
    {
    }
    // Restores the saved locale when the scope ends, so later tests see the C library as it was,
    // even after a skip or an early failure.
    ~CLibraryNumbers() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_;
};

// Every text takes its separators from the locale it is given (or is plain),
// never from the C library's locale, which may be another one.
TEST(Patterns, TheCLibrarysLocaleNeverReachesTheText)
{
    // QLocale::c() is Qt's own C locale, independent of the C library setting changed below.
    const QLocale c = QLocale::c();
    {
        // With Polish set in the C library, its formatting functions use a decimal comma. The
        // English, C and plain texts below must still show periods.
        const CLibraryNumbers polish("pl_PL.UTF-8");
        // GTEST_SKIP returns from the test body; the guard's destructor still restores the locale.
        if (!polish.ok())
            GTEST_SKIP() << "the pl_PL.UTF-8 locale is not installed";
        EXPECT_EQ(general(32.064f, kEn), QStringLiteral("32.064"));
        EXPECT_EQ(general(0.5, c), QStringLiteral("0.5"));
        EXPECT_EQ(general(12345678.0f, kEn), QStringLiteral("1.234568E+07"));
        EXPECT_EQ(plain(220.5f), QStringLiteral(" 220.5"));
        EXPECT_EQ(plain(32064.0 / 1000.0), QStringLiteral(" 32.064"));
        EXPECT_EQ(format(1234.5, Pattern::Grouped, kEn), QStringLiteral("1,234.5"));
        EXPECT_EQ(general(0.5f, kPl), QStringLiteral("0,5"));
        EXPECT_EQ(parseDouble(QStringLiteral("0.25"), kEn), 0.25);
    }
    {
        // The "C" locale always exists in a standard C library, so failing to set it is an
        // assertion failure, not a skip.
        const CLibraryNumbers cLibrary("C");
        ASSERT_TRUE(cLibrary.ok());
        // The reverse case: Polish text must keep its comma and no-break space while the C library
        // uses periods.
        EXPECT_EQ(general(32.064f, kPl), QStringLiteral("32,064"));
        EXPECT_EQ(general(12345678.0f, kPl), QStringLiteral("1,234568E+07"));
        EXPECT_EQ(format(1234.5, Pattern::Grouped, kPl), polish("1_234,5"));
        EXPECT_EQ(plain(-0.5f), QStringLiteral("-0.5"));
        EXPECT_EQ(parseDouble(QStringLiteral("0,25"), kPl), 0.25);
    }
}

TEST(Rounding, TiesToEvenAndTruncationReportFailures)
{
    // round16 rounds half to even (2.5 -> 2, -1.5 -> -2), and trunc16 drops the fraction toward
    // zero (-2.7 -> -2). nullopt marks a result outside int16, NaN or infinity.
    struct Case { double x; std::optional<int16_t> round16; std::optional<int16_t> trunc16; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The edges of the range: 32767.5 rounds to 32768, which is out of range, but truncates to
    // 32767; -32768.5 rounds to the even -32768 and stays inside.
    const Case cases[] = {
        {0.5, 0, 0},         {1.5, 2, 1},          {2.5, 2, 2},         {-0.5, 0, 0},
        {-1.5, -2, -1},      {-2.7, -3, -2},       {32767.4, 32767, 32767},
        {32767.5, std::nullopt, 32767},            {-32768.5, -32768, -32768},
        {40000, std::nullopt, std::nullopt},       {nan, std::nullopt, std::nullopt},
        {INFINITY, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(roundToInt16(c.x), c.round16) << c.x;
        EXPECT_EQ(truncToInt16(c.x), c.trunc16) << c.x;
    }
    // The int32 edge: 2147483647.4 rounds into range, while 2147483648.0 is one past the largest
    // value.
    EXPECT_EQ(roundToInt32(2147483647.4), 2147483647);
    EXPECT_FALSE(roundToInt32(2147483648.0).has_value());
    EXPECT_EQ(truncToInt32(-7.9), -7);
}

// The whole-number rounding every chart point goes through equals the C
// library's, bit for bit: ties, the sign of zero, the edges of the range
// where doubles still have fractions, and beyond.
TEST(Rounding, HalfEvenMatchesTheLibraryBitForBit)
{
    // Hand-picked values: the largest double below 0.5, halves just under and over 2^51, 2^52 -
    // 0.5 as the last representable half, 2^52 + 1 already whole, tiny values, huge ones and both
    // infinities. -0.0 must stay negative zero.
    std::vector<double> values = {0.0, -0.0, 0.49999999999999994, -0.49999999999999994, 0.5, -0.5, 1.5, 2.5,
                                  -2.5, 1e-300, -1e-300, 2251799813685247.5, 2251799813685248.5,
                                  -2251799813685248.5, 4503599627370495.5, 4503599627370497.0, 1e300,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // The fixed seed makes the 20000 random rounds the same on every run, so a failing value can
    // be reproduced.
    std::mt19937_64 random(3);
    for (int k = 0; k < 20000; ++k) {
        // Exponents from -60 to 59 on a 53-bit fraction cover tiny values, ordinary ones and ones
        // past 2^53 where rounding changes nothing.
        const int exponent = int(random() % 120) - 60;
        const double mantissa = double(random() % (1ull << 53)) / double(1ull << 53);
        values.push_back(std::ldexp(mantissa, exponent) * (k % 2 ? 1 : -1));
        // A whole number below 4096 plus one half, scaled by 2^0 to 2^49, in both signs. With
        // exponent 0 the value is an exact tie such as 4.5; larger exponents give whole numbers of
        // growing size.
        values.push_back(std::ldexp(double(random() % 4096) + 0.5, int(random() % 50)) * (k % 3 ? 1 : -1));
    }
    for (const double x : values) {
        // std::nearbyint rounds in the current rounding mode, which by default is to nearest with
        // ties to even, so it serves as the reference.
        const double expected = std::nearbyint(x), got = common::text::roundHalfEven(x);
        // memcmp instead of == makes -0.0 against 0.0 a failure. setprecision(17) prints enough
        // digits to tell neighbouring doubles apart.
        EXPECT_TRUE(std::memcmp(&expected, &got, sizeof got) == 0) << std::setprecision(17) << x << " -> " << got;
    }
    EXPECT_TRUE(std::isnan(common::text::roundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Windows1250, PolishLettersRoundTripAndUnknownBecomeQuestionMarks)
{
    // Every character here has a single byte in Windows-1250, so the byte count must equal the
    // QString length.
    const QString text = QStringLiteral("Zażółć gęślą jaźń ĄĘŁŃÓŚŹŻ €");
    const QByteArray bytes = toWindows1250(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(2)), 0xBF);  // ż
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 0x80); // €
    EXPECT_EQ(fromWindows1250(bytes), text);
    // A character without a byte becomes one '?', keeping one byte per character.
    EXPECT_EQ(toWindows1250(QStringLiteral("a→b")), QByteArray("a?b"));
    QByteArray all;
    // All 256 byte values go through decoding and back and must come out unchanged, so every byte
    // decodes to a character that encodes back to that same byte.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toWindows1250(fromWindows1250(all)), all);
}

TEST(Windows1250, CharactersWithoutAByteAreNamedOnceEach)
{
    // Polish letters, the euro sign, the low and high double quotes and the degree sign all have
    // bytes, so nothing is named.
    EXPECT_TRUE(outsideWindows1250(QStringLiteral("Zażółć gęślą jaźń € „x” 30°")).isEmpty());
    // Each missing character is listed once, in order of first appearance; the second φ adds
    // nothing.
    EXPECT_EQ(outsideWindows1250(QStringLiteral("φ → φ ω")), QStringList({"φ", "→", "ω"}));
    // A character beyond the basic plane is named whole, not as two halves.
    const QString wrench = QString::fromUtf8("\xF0\x9F\x94\xA7");
    EXPECT_EQ(outsideWindows1250(QStringLiteral("a") + wrench + QStringLiteral("b")), QStringList({wrench}));
}

} // namespace
