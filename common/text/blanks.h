// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace common::text {

// The text without the blanks (spaces only) at both ends. Unlike
// QString::trimmed() it keeps tabs and line breaks, which labels and notes may
// legitimately begin or end with.
inline QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace common::text
