// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values a chart shows under the pointer: a thin vertical line through
// the plot at the pointer's x and a small box of lines, the first naming x,
// the others one drawn curve each in its colour. A chart's engine works out
// what the lines say from its data; the windows only lay them over the
// picture, so nothing of it ever reaches a printout or a saved image.
#include <QLocale>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <optional>
#include <vector>

namespace common::drawing {

struct ReadoutLine {
    QString text;
    QRgb colour = 0xffffffff;
};

struct Readout {
    double x = 0;       // the line's x, twips
    double top = 0;     // the line runs from top to bottom, twips
    double bottom = 0;
    std::vector<ReadoutLine> lines;
    // The point of a curve the lines read, where it is not simply the curve
    // under the line (a path that passes one x several times), twips.
    std::optional<QPointF> mark;
};

// y at x on a curve whose points are in ascending x, linear between the two
// points around x; nullopt when x lies outside the curve or is not a number.
// Of points sharing one x (a vertical step) the last one counts.
std::optional<double> interpolateAt(const std::vector<QPointF> &points, double x);

// "name = value unit": the value with four significant digits (never more
// than four decimals) in the locale's decimal and group separators.
QString readoutText(const QString &name, double value, const QString &unit, const QLocale &locale);

} // namespace common::drawing
