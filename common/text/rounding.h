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
inline double roundHalfEven(double x)
{
    // Below 2^51 adding 1.5 * 2^52 leaves no fraction: the addition itself
    // rounds, halves to even as the constant is even, and the subtraction is
    // exact. The same result as std::nearbyint without a library call, which
    // the charts make for every point of a long run; the sign of a zero kept.
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    if (std::fabs(x) < 2251799813685248.0)         // 2^51
        return std::copysign((x + kShift) - kShift, x);
    return std::nearbyint(x);
}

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
