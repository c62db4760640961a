// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether this machine has a face that can write the captions. Without one
// Qt still "finds" a family (fontconfig's aliases stand for nothing) and every
// caption comes out as empty boxes, so a family name proves nothing: the face
// the font resolves to must hold a glyph for each letter the captions use.
#include <QFont>
#include <QList>
#include <QString>

namespace common::drawing {

// The letters the captions are made of: the Latin alphabet with the Polish
// letters, and the digits.
extern const char kCaptionLetters[];

// Whether the face `font` resolves to has a glyph for every caption letter.
// Needs a QGuiApplication.
bool drawsCaptions(const QFont &font);

// A Polish message when one of `faces` cannot write the captions, empty when
// all of them can. Needs a QGuiApplication.
QString captionFontProblem(const QList<QFont> &faces);

} // namespace common::drawing
