// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text/patterns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace common::text {

namespace {

// A non-negative decimal number as text digits: integer part and fraction.
struct Digits {
    bool negative = false;
    std::string integer;   // at least "0"
    std::string fraction;
};

// The shortest decimal form that reads back as the same value, in fixed notation.
// std::to_chars writes the same text whatever the C library's locale is (and
// always at least one integer digit), so no separator can come from there.
template <typename Real>
Digits shortestDigits(Real value)
{
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, std::size_t(result.ptr - buffer));
    Digits d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto dot = text.find('.');
    d.integer.assign(text.substr(0, dot));
    if (dot != std::string_view::npos)
        d.fraction.assign(text.substr(dot + 1));
    return d;
}

// Rounds to `decimals` places, halves away from zero (on the decimal digits).
void roundDigits(Digits &d, int decimals)
{
    if (int(d.fraction.size()) <= decimals) {
        d.fraction.append(std::size_t(decimals) - d.fraction.size(), '0');
        return;
    }
    const bool up = d.fraction[std::size_t(decimals)] >= '5';
    d.fraction.resize(std::size_t(decimals));
    if (!up)
        return;
    std::string all = d.integer + d.fraction;
    int i = int(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[std::size_t(i)] == '9') {
            all[std::size_t(i)] = '0';
        } else {
            ++all[std::size_t(i)];
            break;
        }
    }
    if (i < 0)
        all.insert(all.begin(), '1');
    d.integer = all.substr(0, all.size() - std::size_t(decimals));
    d.fraction = all.substr(all.size() - std::size_t(decimals));
}

bool allZero(const Digits &d)
{
    return d.integer.find_first_not_of('0') == std::string::npos
        && d.fraction.find_first_not_of('0') == std::string::npos;
}

QString grouped(const std::string &integer, const QLocale &locale)
{
    const QString digits = QString::fromStdString(integer);
    if (digits.size() < 4)
        return digits;
    const QString separator = locale.groupSeparator();
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

// `decimals` below 0: the pattern's own count.
template <typename Real>
QString formatReal(Real value, Pattern pattern, const QLocale &locale, int decimals = -1)
{
    if (!std::isfinite(value))
        return nonFinite(double(value));
    Digits d = shortestDigits(value);
    if (decimals < 0)
        decimals = pattern == Pattern::Fixed ? 2 : pattern == Pattern::Whole ? 0 : 1;
    roundDigits(d, decimals);
    // Strip leading zeros of the integer part, keeping one.
    const auto firstNonZero = d.integer.find_first_not_of('0');
    d.integer = firstNonZero == std::string::npos ? "0" : d.integer.substr(firstNonZero);
    const QString sign = (d.negative && !allZero(d)) ? locale.negativeSign() : QString();
    const QString point = locale.decimalPoint();
    const QString fraction = QString::fromStdString(d.fraction);

    switch (pattern) {
    case Pattern::Fixed:
    case Pattern::OneDecimal:
        return sign + QString::fromStdString(d.integer) + point + fraction;
    case Pattern::Grouped:
        return sign + grouped(d.integer, locale) + point + fraction;
    case Pattern::OptionalInteger: {
        const QString integer = d.integer == "0" ? QString() : QString::fromStdString(d.integer);
        const QString tenth = fraction == QLatin1String("0") ? QString() : fraction;
        return sign + integer + point + tenth;
    }
    case Pattern::Whole:
        return d.integer == "0" ? QString() : sign + QString::fromStdString(d.integer);
    }
    return {};
}

// printf's "%.*G" as the C locale writes it: `significant` digits, trailing
// zeros dropped, exponent form "1E-05" below 1E-4 and from 10^significant up.
// snprintf would take its decimal separator from the C library's locale, which
// Qt sets from the environment (a comma under pl_PL), whatever locale the text
// is meant for.
QString generalText(double value, int significant, const QString &point)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significant);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    text.replace(u'e', u'E');
    text.replace(u'.', point);
    return text;
}

} // namespace

QString format(double value, Pattern pattern, const QLocale &locale) { return formatReal(value, pattern, locale); }
QString format(float value, Pattern pattern, const QLocale &locale) { return formatReal(value, pattern, locale); }

QString groupedWithDecimals(float value, int decimals, const QLocale &locale)
{
    return formatReal(value, Pattern::Grouped, locale, std::clamp(decimals, 1, 6));
}

QString general(float value, const QLocale &locale) { return generalText(double(value), 7, locale.decimalPoint()); }
QString general(double value, const QLocale &locale) { return generalText(value, 15, locale.decimalPoint()); }

QString plain(float value)
{
    const QString text = generalText(double(value), 7, QStringLiteral("."));
    return value < 0 ? text : QLatin1Char(' ') + text;
}

QString plain(double value)
{
    const QString text = generalText(value, 15, QStringLiteral("."));
    return value < 0 ? text : QLatin1Char(' ') + text;
}

} // namespace common::text
