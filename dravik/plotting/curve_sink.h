// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the chart procedures put the pieces of their curves: kept per curve
// within a memory bound that follows the picture, and laid into the drawing
// when the chart finishes. Internal to the chart procedures.
#include "common/drawing/drawing.h"
#include "dravik/plotting/charts.h"
#include "dravik/plotting/curve_decimation.h"

#include <QImage>
#include <QRgb>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace dravik::chart {

class CurveSink {
public:
    CurveSink(common::drawing::Drawing &surface, const ChartInput &input);
    CurveSink(const CurveSink &) = delete;
    CurveSink &operator=(const CurveSink &) = delete;

    // One piece of curve `curve` (its drawing order; one colour per curve).
    // The pieces are kept per curve and laid into the drawing by
    // finish(): same-coloured lines in a row spare the painter a pen
    // change per line, and later curves still cover earlier ones.
    //
    // What is kept paints exactly the pixels of every piece: pieces
    // continuing along one row are joined, overlapping vertical pieces on one
    // x become one line, and a piece the curve has already drawn (a path
    // going round again) is not kept twice. A curve that still outgrows its
    // budget of lines, which follows the picture's size, is painted into
    // pixels at the chart's device resolution as it goes on (a Raster in the
    // drawing), so no curve keeps more than the picture, however long the file.
    void segment(float x0, float y0, float x1, float y1, QRgb colour, int curve = 0)
    {
        Curve &c = m_curves[size_t(std::clamp(curve, 0, kCurveSlots - 1))];
        if (x0 == x1) {
            // Hundreds of records to a twip: a curve resting on one row hands
            // the same point over and over, which after the first adds
            // nothing, and a curve moving on one x hands vertical pieces that
            // join the ones before. Both end here, before any look-up.
            if (y0 == y1) {
                if (c.pointLast && x0 == c.point.x0 && y0 == c.point.y0 && colour == c.point.colour)
                    return;
            } else if (c.pending.pieces > 0 && x0 == c.pending.x && colour == c.pending.colour && std::isfinite(y0)
                       && std::isfinite(y1) && std::min(y0, y1) <= c.pending.high && std::max(y0, y1) >= c.pending.low) {
                c.pending.low = std::min({c.pending.low, y0, y1});
                c.pending.high = std::max({c.pending.high, y0, y1});
                c.pending.pieces = 2;
                c.pointLast = false;
                return;
            }
        }
        add(c, x0, y0, x1, y1, colour);
    }
    // Where a curve handed as a path has come to; x = 0 before its first point.
    struct PathEnd {
        int x = 0, y = 0;
    };
    // The pieces of curve `curve` from `end` through the points (xs[k],
    // ys[k]) in turn, as segment() takes them; a piece is handed only from a
    // point whose x is above zero. `end` moves on to the last point.
    void path(PathEnd &end, const int *xs, const int *ys, int count, QRgb colour, int curve);
    // Curve slots, laid in their order: every quantity of the time functions
    // once for each of two runs.
    static constexpr int kCurveSlots = 16;
    // Lays the kept pieces of every curve into the drawing, in curve order,
    // and lets them go; the chart's last step before its scene is handed out.
    void finish();
    // The picture's size in twips.
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    static constexpr size_t kNoLine = size_t(-1);
    // The pieces a curve has kept, looked up by value: open addressing
    // over a table of a power of two slots, at most half full, for the
    // millions of look-ups of a path going round over itself again and again.
    class SeenPieces {
    public:
        // Adds the piece; false when it was there already.
        bool insert(const CurvePiece &piece);
        size_t size() const { return m_size; }
        void clear();

    private:
        struct Slot {
            CurvePiece piece;
            quint32 tag;  // never 0 in a used slot
        };
        static quint64 hash(const CurvePiece &piece);
        void grow();
        std::vector<Slot> m_slots;
        size_t m_size = 0;
    };
    struct Curve {
        VerticalGather gather;  // the vertical line being gathered, not yet kept
        // The latest piece handed over, when it was of no length.
        bool pointLast = false;
        CurvePiece point{};
        // Overlapping vertical pieces on one x in one colour, not yet handed
        // to the gathering: the first as it came, and how far they reach.
        // Handed on as that first piece and, when more joined it, the line
        // they cover, they leave the gathering as every piece would.
        struct Pending {
            int pieces = 0;  // 0, 1, or 2 for more than one
            float x = 0, y0 = 0, y1 = 0, low = 0, high = 0;
            QRgb colour = 0;
        } pending;
        std::vector<common::drawing::Line> lines;
        // Index of the latest vertical line, which the next vertical piece on
        // the same x may extend, and of the latest piece of no length.
        size_t lastVertical = kNoLine;
        size_t lastPoint = kNoLine;
        // Pieces already drawn, looked up once the curve has turned back
        // (a piece starting before `reach`, the largest x so far) and only
        // for a piece within `reach`. A chart over time never turns back,
        // so its pieces, new by their x, cost no look-up.
        SeenPieces seen;
        float reach = -std::numeric_limits<float>::infinity();
        bool turnsBack = false;
        // The curve in device pixels (one bit each), once it outgrew its budget.
        QImage pixels;
        QRgb pixelColour = 0;
        bool mixedColours = false;
    };
    // The pieces from row `from` through rows ys on x, of a path.
    void column(float x, int from, const int *ys, int count, QRgb colour, int curve);
    void add(Curve &curve, float x0, float y0, float x1, float y1, QRgb colour);
    // Hands the pending vertical pieces to the gathering.
    void flushPending(Curve &curve);
    // Hands a piece to the gathering, and what it lets through on to be kept.
    void pass(Curve &curve, float x0, float y0, float x1, float y1, QRgb colour);
    // A piece past the gathering: dropped when drawn before, else kept.
    void keepPiece(Curve &curve, const CurvePiece &piece);
    void keep(Curve &curve, float x0, float y0, float x1, float y1, QRgb colour);
    // Paints the curve's lines into its pixels and lets them go.
    void spill(Curve &curve);
    // Sets the pixel the painter lights for a point (a solid piece of no
    // length, one pixel wide) in `pixels`; false when it is left to the painter.
    bool setPoint(QImage &pixels, const common::drawing::Line &point);
    // Where the painter puts such a point, by the fractions of its device
    // position: learned by painting one point at those fractions once. The
    // painter works in fixed point, so a point moved by whole pixels lights
    // the pixel moved by as many. None when it lights other than one pixel.
    struct Fractions {
        quint64 x, y;
        bool operator==(const Fractions &) const = default;
    };
    struct FractionsHash {
        size_t operator()(const Fractions &f) const { return size_t((f.x * 0x9e3779b97f4a7c15ull) ^ f.y); }
    };
    std::unordered_map<Fractions, std::optional<QPoint>, FractionsHash> m_pointPixels;
    static constexpr size_t kMostFractions = 4096;
    static constexpr QRgb kBlank = 0xff000000;
    QImage m_canvas;  // where spilled lines are painted, blank between spills
    bool m_noPixels = false;  // no memory for them: every curve stays in lines

    std::array<Curve, kCurveSlots> m_curves;
    size_t m_budget = 0;         // lines a curve keeps before it turns to pixels
    QSize m_devicePixels;        // the picture at the device resolution
    double m_deviceScale = 0;    // device pixels per twip
    common::drawing::Drawing &m_surface;
    bool m_keepEveryPiece = false;
    int m_width = 0, m_height = 0;
};

// A path drawn dashed: its pieces are walked by their length in twips and
// only the dashes are handed to CurveSink::segment, as solid pieces. A dash
// pen starts its pattern afresh on every line, and a curve is thousands of
// pieces of a pixel or two, so such a pen would paint it solid; walking the
// path keeps the pattern whole in the window and in every saved picture.
//
// Pieces standing on one x (a long run has many records to a twip) are
// first gathered into the one vertical line they cover, as CurveSink keeps
// a solid curve, and only that line is cut into dashes: the work follows the
// picture, not the number of records.
class DashedPath {
public:
    // Dash and gap in twips: 8 and 4 pixels at 96 dpi.
    static constexpr double kDash = 120, kGap = 60;

    // The piece of curve `curve` from (x0, y0) to (x1, y1), continuing the
    // pattern where the previous piece left it.
    void segment(CurveSink &sink, float x0, float y0, float x1, float y1, QRgb colour, int curve);
    // Hands over the vertical line still being gathered; the path's end.
    void finish(CurveSink &sink);

private:
    void walk(CurveSink &sink, float x0, float y0, float x1, float y1, QRgb colour, int curve);

    double m_phase = 0;  // how far the path has come into the dash and gap
    // The vertical line being gathered on x = m_x, from m_low to m_high.
    bool m_gathering = false;
    float m_x = 0, m_low = 0, m_high = 0;
    QRgb m_colour = 0;
    int m_curve = 0;
};

} // namespace dravik::chart
