// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measured points laid over a chart: each point a small marker, none joined,
// all in one colour no curve uses. A marker is five device pixels across;
// markers that fall on a device pixel already marked (with the same shape)
// add nothing, so the layer holds at most one marker per pixel of the plot
// however many points it is given. Up to kMostVectorMarkers markers are kept
// as lines; more are kept as one raster of the plot at the resolution they
// were laid for, which costs a bit per pixel of the plot whatever their number.
#include "common/drawing/drawing.h"

#include <QRectF>
#include <cstdint>
#include <vector>

namespace common::drawing {

inline constexpr QRgb kMeasuredColour = qRgb(255, 160, 0);

// Shapes told apart at five pixels: one per quantity a chart lays over itself.
enum class MarkerShape { Cross, Plus, Square, Diamond, Triangle, Ring, Star };
inline constexpr int kMarkerShapes = 7;

inline constexpr size_t kMostVectorMarkers = 20000;

class MarkerLayer {
public:
    // Markers inside `plot` (twips) for a picture of `twipsPerPixel` twips
    // per device pixel.
    MarkerLayer(const QRectF &plot, double twipsPerPixel, QRgb colour = kMeasuredColour);

    // A marker centred at (x, y) twips; nothing outside the plot (by more
    // than half a pixel), at a position that is not a finite number, or on a
    // pixel already marked with this shape.
    void add(double x, double y, MarkerShape shape);
    size_t size() const { return m_markers.size(); }

    // Adds the markers to `drawing`, as lines or as a raster (see above).
    void drawInto(Drawing &drawing) const;

private:
    // The device pixel of a position: pixel p covers [p, p + 1) pixels from
    // the picture's corner.
    int64_t pixel(double twips) const;

    struct Marker {
        int32_t column, row;
        MarkerShape shape;
    };
    QRectF m_plot;
    double m_cell;
    QRgb m_colour;
    int64_t m_columns = 0, m_rows = 0;
    std::vector<uint64_t> m_marked;  // a bit per cell and shape
    std::vector<Marker> m_markers;
};

// The legend of the measured points: one line per series, a marker of its
// shape and then the text, stacked from the plot's top right corner inwards.
// Labels `idPrefix`(0), (1), ... are shown for the lines and those past them
// hidden, so a chart that no longer lays points over itself calls this with
// no lines.
struct MarkerLegendLine {
    MarkerShape shape;
    QString text;
};
void setMarkerLegend(Drawing &drawing, const QString &idPrefix, const std::vector<MarkerLegendLine> &lines,
                     const QRectF &plot, const TextMeasure &measure, double twipsPerPixel,
                     QRgb colour = kMeasuredColour);

} // namespace common::drawing
