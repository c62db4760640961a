// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Drawing is what a chart procedure produces instead of painting: an ordered
// list of shapes in twips (1/1440 inch) in the window's client coordinates,
// and the text labels laid over them. The renderer maps it to any device.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <functional>
#include <variant>
#include <vector>

namespace common::drawing {

constexpr double kTwipsPerInch = 1440.0;

enum class Dash { Solid, Dash, Dot };

// Lines are cosmetic: widthPx is in device pixels, whatever the scale.
struct Line {
    QPointF from;
    QPointF to;
    QRgb colour = 0xff000000;
    int widthPx = 1;
    Dash dash = Dash::Solid;
};

struct FilledRect {
    QRectF rect;  // twips; left/top inclusive
    QRgb colour = 0xff000000;
};

struct Circle {
    QPointF centre;
    double radius = 0;  // twips
    QRgb colour = 0xff000000;
};

// Pixels made at one resolution: what a chart keeps of a curve too long to
// keep as lines. `image` (QImage::Format_Mono, colour 0 transparent) covers
// `rect`; painted at the resolution it was made for, each of its pixels is
// one device pixel, so it shows exactly what the lines would have painted.
struct Raster {
    QRectF rect;  // twips
    QImage image;
};

using Shape = std::variant<Line, FilledRect, Circle, Raster>;

// The face a label is written in. The renderer's FontSet says which font each is.
enum class FontRole {
    Normal,  // the window's default user-interface font
    Bold,    // legend labels
    Print,   // the printer's text rows
};

struct Label {
    QString id;             // e.g. "Lbl(5)", "LabelL(3)", "LabEt(0)"
    QString text;           // '\n' separates lines
    QRgb colour = 0xffffffff;
    QPointF pos;            // top-left corner, twips
    bool opaque = false;    // paint `background` behind the text
    QRgb background = 0xff000000;
    FontRole role = FontRole::Normal;
    bool visible = false;
    bool alignRight = false; // text right-aligned within its own box
    // A row of figures set under columns: when not empty, the n-th word of the
    // (one-line) text is centred on wordCentres[n] (twips, drawing coordinates)
    // and the blanks before it take up whatever room that leaves, never less
    // than one blank of the face. Words past the list follow the one before
    // them with the face's own blanks.
    std::vector<double> wordCentres;
};

struct Drawing {
    QRgb background = 0xff000000;
    std::vector<Shape> shapes;
    std::vector<Label> labels;

    void clear() { shapes.clear(); }
    void line(QPointF from, QPointF to, QRgb colour, int widthPx = 1, Dash dash = Dash::Solid)
    {
        shapes.push_back(Line{from, to, colour, widthPx, dash});
    }
    void fill(const QRectF &rect, QRgb colour) { shapes.push_back(FilledRect{rect, colour}); }
    void circle(QPointF centre, double radius, QRgb colour) { shapes.push_back(Circle{centre, radius, colour}); }

    // The label with this id, created (hidden, empty) on first use.
    Label &label(const QString &id);
    const Label *findLabel(const QString &id) const;
};

// Size in twips of a text in a font role; lines are separated by '\n'.
using TextMeasure = std::function<QSizeF(const QString &text, FontRole role)>;

// A piece of a label's text as it is painted: one line, or one word of a
// row set under columns, with its left edge in twips.
struct TextRun {
    QString text;
    double left = 0;
    double width = 0;
};

// The runs a label is painted in, left to right; the lines of an ordinary
// label are one run each, all starting at the label's left edge.
std::vector<TextRun> labelRuns(const Label &label, const TextMeasure &measure);

// The area a label covers, in twips.
QRectF labelRect(const Label &label, const TextMeasure &measure);

// The visible label with a text under `point` (twips), the one painted last
// when several overlap; nullptr when the point is on the drawing itself.
const Label *labelAt(const Drawing &drawing, QPointF point, const TextMeasure &measure);

} // namespace common::drawing
