// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text/numbers.h"

#include <cmath>
#include <limits>

namespace common::text {

namespace {

// The characters a number may hold in this locale; anything else (letters as
// in "nan", "inf" or "12abc") makes the whole text no number.
bool onlyNumberCharacters(const QString &text, const QLocale &locale)
{
    // Group separators are checked and removed before this test.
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

// Separators that may group the integer part: the locale's own, and an
// ordinary space where the locale groups with a no-break space (what a user
// types for what the program shows).
bool isGroupSeparator(QChar c, const QString &group)
{
    if (group.size() != 1)
        return false;
    if (c == group.at(0))
        return true;
    const char16_t g = group.at(0).unicode();
    return c == u' ' && (g == 0x00A0 || g == 0x202F);
}

// The sizes of the locale's digit groups, read from its own formatting of a
// long number: the group next to the decimal separator and the ones before it
// (3 and 3 for most locales, 3 and 2 for the Indian grouping).
struct Grouping {
    int primary = 3;
    int secondary = 3;
};

Grouping groupingOf(const QLocale &locale, const QString &group)
{
    Grouping g;
    const QString sample = locale.toString(qlonglong(1234567890123456LL));
    QList<int> sizes;
    int run = 0;
    for (const QChar c : sample) {
        if (c.isDigit()) {
            ++run;
        } else if (c == group.at(0)) {
            sizes.append(run);
            run = 0;
        }
    }
    sizes.append(run);
    if (sizes.size() >= 2)
        g.primary = sizes.last();
    if (sizes.size() >= 3)
        g.secondary = sizes.at(sizes.size() - 2);
    return g;
}

// The text with correctly placed group separators removed from its integer
// part, or nullopt when a separator stands where the locale's grouping puts
// none ("1,2,3", "12 34", a separator in the fraction or the exponent).
std::optional<QString> withoutGrouping(const QString &text, const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    bool any = false;
    for (const QChar c : text)
        any = any || isGroupSeparator(c, group);
    if (!any)
        return text;

    qsizetype start = 0;
    if (start < text.size() && !text.at(start).isDigit())
        ++start;  // a sign
    qsizetype end = start;
    while (end < text.size() && (text.at(end).isDigit() || isGroupSeparator(text.at(end), group)))
        ++end;
    // No separator may follow the integer part.
    for (qsizetype i = end; i < text.size(); ++i)
        if (isGroupSeparator(text.at(i), group))
            return std::nullopt;

    QList<int> sizes;
    int run = 0;
    for (qsizetype i = start; i < end; ++i) {
        if (text.at(i).isDigit()) {
            ++run;
        } else {
            sizes.append(run);
            run = 0;
        }
    }
    sizes.append(run);
    const Grouping grouping = groupingOf(locale, group);
    for (qsizetype k = sizes.size() - 1; k >= 0; --k) {
        const bool last = k == sizes.size() - 1;
        const int expected = last ? grouping.primary : grouping.secondary;
        if (k == 0 ? (sizes[k] < 1 || sizes[k] > expected) : sizes[k] != expected)
            return std::nullopt;
    }
    QString plain = text.left(start);
    for (qsizetype i = start; i < end; ++i)
        if (text.at(i).isDigit())
            plain += text.at(i);
    return plain + text.mid(end);
}

// A period typed for the decimal comma: the keypad's decimal key and the
// programs' own range messages give one. Taken only where the locale writes a
// decimal comma and does not group with periods (so "1.000" stays a thousand,
// or a bad grouping, wherever it is one), and only in a text without a comma
// of its own ("1.000,5" is no number in Polish).
QString withLocaleDecimal(const QString &text, const QLocale &locale)
{
    if (locale.decimalPoint() != QLatin1String(",") || locale.groupSeparator() == QLatin1String(".")
        || !text.contains(u'.') || text.contains(u','))
        return text;
    QString typed = text;
    typed.replace(u'.', u',');
    return typed;
}

} // namespace

std::optional<double> parseDouble(const QString &text, const QLocale &locale)
{
    const std::optional<QString> ungrouped = withoutGrouping(withLocaleDecimal(text.trimmed(), locale), locale);
    if (!ungrouped)
        return std::nullopt;
    const QString &trimmed = *ungrouped;
    if (trimmed.isEmpty() || !onlyNumberCharacters(trimmed, locale))
        return std::nullopt;
    // Grouping was checked above; anything Qt would still take for a group
    // separator is out of place.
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
