// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz programs share: a broken promise of the code under test stops
// the run like a crash, so libFuzzer keeps the input that caused it.
#include <QByteArray>
#include <QLocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vdfuzz {

[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline void require(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

inline QByteArray bytesOf(const uint8_t *data, size_t size, size_t cap)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size < cap ? size : cap));
}

// Same number, or both NaN (a NaN may change its payload on the way).
inline bool sameFloat(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace vdfuzz
