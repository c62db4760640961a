#pragma once
// Paints a Drawing on any QPaintDevice: a widget, a QImage, an SVG, a PDF or a
// printer page. Twips become device pixels at the device's logical DPI.
#include "common/drawing/drawing.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QPaintDevice;

namespace common::drawing {

struct FontSet {
    QFont normal;
    QFont bold;
    QFont print;
    const QFont &font(FontRole role) const;
    // An 8-point sans-serif face, its bold style, and a 10-point face for print.
    static FontSet standard();
};

// Measures texts with real font metrics for a device of the given DPI.
// Needs a QGuiApplication.
TextMeasure fontMeasure(const FontSet &fonts, double dpi);

// Paints the drawing; `dpi` is the device's logical DPI (twips -> pixels).
void paint(QPainter &painter, const Drawing &drawing, double dpi, const FontSet &fonts);

// A picture of `sizePx` pixels at `dpi` (96 by default).
QImage renderImage(const Drawing &drawing, QSize sizePx, const FontSet &fonts, double dpi = 96.0);

// Writes the drawing as PNG, SVG or PDF, chosen by the file's suffix; atomic.
// Returns an empty string on success, else a Polish description of the failure.
QString saveDrawing(const Drawing &drawing, QSize sizePx, const FontSet &fonts, const QString &path,
                    double dpi = 96.0);

} // namespace common::drawing
