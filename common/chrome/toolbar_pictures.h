// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar pictures both programs share, drawn on a 32-pixel canvas so
// that the programs carry no image files.
#include <QPixmap>

class QPainter;

namespace common::chrome::pictures {

inline constexpr int kSize = 32;

// A transparent canvas of kSize × kSize pixels.
QPixmap canvas();

void dataSheet(QPainter &p);  // a sheet of data with a pencil
void infoSign(QPainter &p);   // an "i" in a blue disc
void door(QPainter &p);       // an open door

} // namespace common::chrome::pictures
