#pragma once
// Reading numbers typed by the user. The whole text (blanks around it allowed)
// must be one number in the given locale: its decimal separator, an optional
// sign and exponent. Partial text, "nan", "inf" and values that overflow the
// target type are not numbers.
#include <QLocale>
#include <QString>
#include <optional>

namespace common::text {

std::optional<double> parseDouble(const QString &text, const QLocale &locale);
std::optional<float> parseFloat(const QString &text, const QLocale &locale);

} // namespace common::text
