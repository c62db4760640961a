// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading numbers typed by the user. The whole text (blanks around it allowed)
// must be one number in the given locale: its decimal separator, an optional
// sign and exponent, and digit groups in the integer part where the locale
// places them ("1 000,5" in Polish, an ordinary space standing for the no-break
// space the locale groups with; "1,000.5" in English, but never "1,2,3").
// Where the decimal separator is a comma and the group separator is not a
// period, a period typed in its place is read as the decimal comma ("0.001"
// in Polish is 0,001), unless the text holds a comma as well.
// Partial text, "nan", "inf" and values that overflow the
// target type are not numbers.
#include <QLocale>
#include <QString>
#include <optional>

namespace common::text {

std::optional<double> parseDouble(const QString &text, const QLocale &locale);
std::optional<float> parseFloat(const QString &text, const QLocale &locale);

} // namespace common::text
