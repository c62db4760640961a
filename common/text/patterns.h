// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Display patterns of the programs' labels and files. All of them round halves
// away from zero on the value's own shortest decimal form (so 0.15f is "0.2"
// with one decimal), and use the locale's decimal and grouping separators.
#include <QLocale>
#include <QString>

namespace common::text {

enum class Pattern {
    Fixed,           // "Fixed":   at least one integer digit, two decimals, no grouping: 1234.50
    OneDecimal,      // "###0.0":  at least one integer digit, one decimal, no grouping:  1234.5
    Grouped,         // "###,#0.0" and "#,##0.0": one decimal, thousands grouped:     1,234.5
    OptionalInteger, // "###.#":   no leading zero, at most one decimal, separator always: .5, 500.
    Whole,           // "#":       whole number, no grouping, nothing at all for 0
};

QString format(double value, Pattern pattern, const QLocale &locale);
QString format(float value, Pattern pattern, const QLocale &locale);

// "###,#0.0" with `decimals` (1..6) decimals in place of one: 1,234.5678.
QString groupedWithDecimals(float value, int decimals, const QLocale &locale);

// The general form: the shortest decimal text that reads back as the same value
// (at most 7 significant digits for float, 15 for double), locale's decimal
// separator, exponent form "1E-05" / "1E+15" outside the plain range.
QString general(float value, const QLocale &locale);
QString general(double value, const QLocale &locale);

// Plain: the general form with a period as decimal separator and one leading
// blank for values that are not negative (a minus sign otherwise).
QString plain(float value);
QString plain(double value);

} // namespace common::text
