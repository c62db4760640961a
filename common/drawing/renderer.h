// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints a Drawing on any QPaintDevice: a widget, a QImage, an SVG, a PDF or a
// printer page. Twips become device pixels at the device's logical DPI.
#include "common/drawing/drawing.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QString>

class QPainter;
class QPaintDevice;

namespace common::drawing {

// The faces of every drawing and printout. They are chosen by name, not by a
// generic hint: a generic sans face resolves to whatever the machine prefers
// (often a much wider one) and the layouts, which place labels by fixed
// fractions of the window or page, then clip. Liberation Sans has the metrics
// of Arial, close to the narrow faces the layouts were designed for.
struct FontSet {
    QFont normal;
    QFont bold;
    QFont print;
    const QFont &font(FontRole role) const;
    // Liberation Sans: 8.25 points for the labels, the same in bold for the
    // legends, and for print a nominal 10 points that printouts refit to their
    // rows with fittedToRow().
    static FontSet standard();
};

inline constexpr const char *kFaceFamily = "Liberation Sans";

// `face` at the largest size whose line (ascent + descent) is no higher than
// `rowTwips` on a device of `dpi`, so that rows of text printed one row
// height apart never run into each other. Needs a QGuiApplication.
QFont fittedToRow(const QFont &face, double rowTwips, double dpi);

// Measures texts with real font metrics for a device of the given DPI.
// Needs a QGuiApplication.
TextMeasure fontMeasure(const FontSet &fonts, double dpi);

// The pen of a chart line; lines are painted without antialiasing.
QPen linePen(const Line &line);
// Paints one line on a painter whose coordinates are `scale` pixels per twip.
void paintLine(QPainter &painter, const Line &line, double scale);
// The line as paintLine() hands it to the painter: a batch of solid lines
// of one pen painted by QPainter::drawLines() lights the pixels each would.
QLineF deviceLine(const Line &line, double scale);

// Paints the drawing; `dpi` is the device's logical DPI (twips -> pixels).
void paint(QPainter &painter, const Drawing &drawing, double dpi, const FontSet &fonts);

// A picture of `sizePx` pixels at `dpi` (96 by default); std::bad_alloc
// when there is no memory for it.
QImage renderImage(const Drawing &drawing, QSize sizePx, const FontSet &fonts, double dpi = 96.0);

// Writes the drawing as PNG, SVG or PDF, chosen by the file's suffix; atomic.
// Returns an empty string on success, else a Polish description of the
// failure.
QString saveDrawing(const Drawing &drawing, QSize sizePx, const FontSet &fonts, const QString &path,
                    double dpi = 96.0);

} // namespace common::drawing
