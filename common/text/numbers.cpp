#include "common/text/numbers.h"

#include <cmath>
#include <limits>

namespace common::text {

namespace {

// The characters a number may hold in this locale; anything else (letters as
// in "nan", "inf" or "12abc") makes the whole text no number.
bool onlyNumberCharacters(const QString &text, const QLocale &locale)
{
    const QString decimal = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    const QString exponent = locale.exponential();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128)
            continue;
        const QString s(c);
        if (s == decimal || s == minus || s == plus || c == u'-' || c == u'+')
            continue;
        if (s.compare(exponent, Qt::CaseInsensitive) == 0 || c == u'e' || c == u'E')
            continue;
        return false;
    }
    return true;
}

} // namespace

std::optional<double> parseDouble(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !onlyNumberCharacters(trimmed, locale))
        return std::nullopt;
    // Group separators are not accepted: "1,2,3" is no number in any locale.
    QLocale strict = locale;
    strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> parseFloat(const QString &text, const QLocale &locale)
{
    const std::optional<double> value = parseDouble(text, locale);
    if (!value)
        return std::nullopt;
    if (std::fabs(*value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*value);
}

} // namespace common::text
