// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/drawing/font_check.h"

#include <QFontMetrics>
#include <QRawFont>

namespace common::drawing {

const char kCaptionLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                               "ĄąĆćĘęŁłŃńÓóŚśŹźŻż0123456789";

bool drawsCaptions(const QFont &font)
{
    // The raw font is the face itself, without the faces Qt falls back on;
    // the metrics see what painting would use, which is a box drawer when
    // there is nothing to draw with.
    const QRawFont face = QRawFont::fromFont(font);
    if (!face.isValid())
        return false;
    const QFontMetrics metrics(font);
    const QString letters = QString::fromUtf8(kCaptionLetters);
    for (const QChar letter : letters)
        if (!face.supportsCharacter(letter) || !metrics.inFont(letter))
            return false;
    return true;
}

QString captionFontProblem(const QList<QFont> &faces)
{
    for (const QFont &font : faces)
        if (!drawsCaptions(font))
            return QStringLiteral("Brak czcionki do napisów: żadna dostępna czcionka (szukano: %1) nie ma "
                                  "wszystkich liter polskich i cyfr, więc każdy napis byłby rzędem pustych "
                                  "prostokątów. Zainstaluj czcionkę, np. pakiet fonts-liberation.")
                .arg(font.families().join(QStringLiteral(", ")));
    return QString();
}

} // namespace common::drawing
