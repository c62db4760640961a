// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions of reals to integers in the way the programs' arithmetic needs
// them: round half to even (the classic CInt/CLng) and truncation toward zero
// (Fix). A NaN or an out-of-range value is reported as std::nullopt instead of
// being cast, which would be undefined behaviour; callers that must skip a
// failing statement do so on nullopt.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace common::text {

// Nearest whole number, halves to the even neighbour. NaN and infinities pass through.
inline double roundHalfEven(double x) { return std::nearbyint(x); }

template <typename Int>
std::optional<Int> checkedInteger(double whole)
{
    if (!std::isfinite(whole))
        return std::nullopt;
    if (whole < static_cast<double>(std::numeric_limits<Int>::min())
        || whole > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(whole);
}

inline std::optional<int16_t> roundToInt16(double x) { return checkedInteger<int16_t>(roundHalfEven(x)); }
inline std::optional<int32_t> roundToInt32(double x) { return checkedInteger<int32_t>(roundHalfEven(x)); }
inline std::optional<int16_t> truncToInt16(double x) { return checkedInteger<int16_t>(std::trunc(x)); }
inline std::optional<int32_t> truncToInt32(double x) { return checkedInteger<int32_t>(std::trunc(x)); }

// A double stored into single precision; beyond the single range it becomes
// an infinity of its sign instead of an undefined conversion.
inline float toSingle(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace common::text
