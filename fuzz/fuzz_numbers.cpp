// SPDX-License-Identifier: GPL-3.0-or-later
// Reading typed numbers in the user's locale. The first byte chooses one of
// the locales below; the rest is the text (UTF-8). A number read is then shown
// in the display patterns of that locale and the field form is read again,
// also with a period typed for a decimal comma where the locale allows it.
#include "fuzz/fuzz_support.h"
#include "common/text/numbers.h"
#include "common/text/patterns.h"

#include <QString>
#include <limits>

using namespace common::text;
using vdfuzz::require;

namespace {

const QLocale &localeFor(uint8_t selector)
{
    // Decimal comma or period, blanks, periods, apostrophes and narrow
    // no-break spaces as group separators, and a minus sign that is not '-'.
    static const QLocale locales[] = {
        QLocale::c(),
        QLocale(QLocale::Polish, QLocale::Poland),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::German, QLocale::Switzerland),
        QLocale(QLocale::Swedish, QLocale::Sweden),
        QLocale(QLocale::Czech, QLocale::CzechRepublic),
        QLocale(QLocale::Russian, QLocale::Russia),
        QLocale(QLocale::Italian, QLocale::Italy),
        QLocale(QLocale::Spanish, QLocale::Spain),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
    };
    return locales[selector % std::size(locales)];
}

void checkFloatShownAndRead(float value, const QLocale &locale)
{
    // The general form keeps seven significant digits.
    const std::optional<float> back = parseFloat(general(value, locale), locale);
    require(back.has_value(), "the general form of a float is no number in its own locale");
    const double tolerance = std::max(1e-6 * std::fabs(double(value)), 1.5e-45);
    require(std::fabs(double(*back) - double(value)) <= tolerance,
            "the general form of a float reads back as another number");
    // Where the decimal comma is no group separator's neighbour, the same text
    // typed with a period for the comma is the same number.
    if (locale.decimalPoint() == QLatin1String(",") && locale.groupSeparator() != QLatin1String(".")) {
        QString typed = general(value, locale);
        typed.replace(u',', u'.');
        const std::optional<float> withPeriod = parseFloat(typed, locale);
        require(withPeriod.has_value() && *withPeriod == *back,
                "a period typed for the decimal comma reads as another number, or as none");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 256)
        return 0;
    const QLocale &locale = localeFor(data[0]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const std::optional<double> asDouble = parseDouble(text, locale);
    const std::optional<float> asFloat = parseFloat(text, locale);
    if (!asDouble) {
        require(!asFloat.has_value(), "a float was read from text that is no double");
        return 0;
    }
    require(std::isfinite(*asDouble), "a number read is not finite");
    const bool fitsFloat = std::fabs(*asDouble) <= double(std::numeric_limits<float>::max());
    require(asFloat.has_value() == fitsFloat, "a float is refused although it fits, or read although it does not");
    if (asFloat)
        require(*asFloat == static_cast<float>(*asDouble), "the float read is not the double read, narrowed");

    // Blanks around the text do not matter.
    const std::optional<double> padded = parseDouble(QStringLiteral(" ") + text + QStringLiteral("\t"), locale);
    require(padded.has_value() && *padded == *asDouble, "blanks around a number change what is read");

    // Every pattern can show what was read; the fixed form reads back.
    for (Pattern pattern : {Pattern::Fixed, Pattern::OneDecimal, Pattern::Grouped, Pattern::OptionalInteger,
                            Pattern::Whole}) {
        (void)format(*asDouble, pattern, locale);
        if (asFloat)
            (void)format(*asFloat, pattern, locale);
    }
    (void)general(*asDouble, locale);
    (void)plain(*asDouble);
    if (asFloat) {
        (void)plain(*asFloat);
        checkFloatShownAndRead(*asFloat, locale);
        const std::optional<double> fixed = parseDouble(format(*asFloat, Pattern::Fixed, locale), locale);
        require(fixed.has_value(), "the fixed form of a float is no number in its own locale");
        require(std::fabs(*fixed - double(*asFloat)) <= 0.005 + 1e-6 * std::fabs(double(*asFloat)),
                "the fixed form of a float reads back as another number");
    }
    return 0;
}
