// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the splash window and the about box show about the program.
#include <QString>
#include <QStringList>

namespace dravik::texts {

// The program's title in its two lines.
QStringList titleLines();

// The splash's description: five paragraphs separated by an empty line.
QString splashDescription();

// The about box's description, one line per designed label.
QStringList aboutLines();

// The author credit: its first line on the splash, all four on the about box.
QString creditLine();
QStringList creditLines();

} // namespace dravik::texts
