// SPDX-License-Identifier: GPL-3.0-or-later
// The gathering of vertical pieces: what it hands on paints the pixels of
// every piece it was given, in the order colours cover each other.
#include "dravik/plotting/curve_decimation.h"

#include "common/drawing/renderer.h"

#include "plot_fixtures.h"

#include <QPainter>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using dravik::chart::CurvePiece;
using dravik::chart::VerticalGather;

namespace {

constexpr QRgb kGreen = 0xff00ff00, kRed = 0xffff0000;

// The pieces as CurveSink keeps them: a closed line before the piece that
// closed it, a piece not absorbed as it is, the open line at the end.
std::vector<CurvePiece> through(const std::vector<CurvePiece> &pieces)
{
    VerticalGather gather;
    std::vector<CurvePiece> kept;
    for (const CurvePiece &p : pieces) {
        const bool absorbed = gather.absorb(p.x0, p.y0, p.x1, p.y1, p.colour);
        if (const auto line = gather.handOver())
            kept.push_back(*line);
        if (!absorbed)
            kept.push_back(p);
    }
    if (const auto line = gather.close())
        kept.push_back(*line);
    return kept;
}

QImage painted(const std::vector<CurvePiece> &pieces)
{
    common::drawing::Drawing d;
    for (const CurvePiece &p : pieces)
        d.line(QPointF(p.x0, p.y0), QPointF(p.x1, p.y1), p.colour);
    return common::drawing::renderImage(d, QSize(400, 300), common::drawing::FontSet::standard());
}

} // namespace

TEST(CurveDecimation, HandsOnWhatEveryPieceWouldKeep)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char *name;
        std::vector<CurvePiece> pieces;
        std::vector<CurvePiece> kept;
    } cases[] = {
        {"overlapping and touching pieces on one x become one line",
         {{90, 100, 90, 400, kGreen}, {90, 400, 90, 250, kGreen}, {90, 250, 90, 30, kGreen}, {90, 500, 90, 400, kGreen}},
         {{90, 30, 90, 500, kGreen}}},
        {"a gap on one x is not painted over",
         {{90, 100, 90, 200, kGreen}, {90, 300, 90, 400, kGreen}},
         {{90, 100, 90, 200, kGreen}, {90, 300, 90, 400, kGreen}}},
        {"the next x starts a line of its own; a lone piece keeps its ends",
         {{90, 100, 90, 200, kGreen}, {91, 300, 91, 150, kGreen}},
         {{90, 100, 90, 200, kGreen}, {91, 300, 91, 150, kGreen}}},
        {"a piece of another colour is laid over the line, not under it",
         {{90, 100, 90, 400, kGreen}, {90, 200, 90, 300, kRed}, {90, 150, 90, 450, kGreen}},
         {{90, 100, 90, 400, kGreen}, {90, 200, 90, 300, kRed}, {90, 150, 90, 450, kGreen}}},
        {"points of the line's colour pass while it is gathered",
         {{90, 100, 90, 400, kGreen}, {90, 250, 90, 250, kGreen}, {90, 450, 90, 300, kGreen}},
         {{90, 250, 90, 250, kGreen}, {90, 100, 90, 450, kGreen}}},
        {"a piece moving on is kept after the line it leaves",
         {{90, 100, 90, 400, kGreen}, {90, 300, 90, 200, kGreen}, {90, 200, 105, 220, kGreen}},
         {{90, 100, 90, 400, kGreen}, {90, 200, 105, 220, kGreen}}},
        {"a point repeated adds nothing, unless another colour came between",
         {{90, 200, 90, 200, kGreen}, {90, 200, 90, 200, kGreen}, {95, 200, 95, 260, kRed}, {90, 200, 90, 200, kGreen}},
         {{90, 200, 90, 200, kGreen}, {95, 200, 95, 260, kRed}, {90, 200, 90, 200, kGreen}}},
        {"pieces without finite ends pass as they are",
         {{90, 100, 90, 200, kGreen}, {90, nan, 90, 150, kGreen}, {90, 120, 90, 180, kGreen}},
         {{90, 100, 90, 200, kGreen}, {90, nan, 90, 150, kGreen}, {90, 120, 90, 180, kGreen}}},
    };
    for (const Case &c : cases) {
        const auto kept = through(c.pieces);
        ASSERT_EQ(kept.size(), c.kept.size()) << c.name;
        for (size_t i = 0; i < kept.size(); ++i) {
            // NaN never equals itself: compare the pieces field by field as text.
            const auto text = [](const CurvePiece &p) {
                return QStringLiteral("%1 %2 %3 %4 %5").arg(p.x0).arg(p.y0).arg(p.x1).arg(p.y1).arg(p.colour).toStdString();
            };
            EXPECT_EQ(text(kept[i]), text(c.kept[i])) << c.name << ", piece " << i;
        }
    }
}

// A dense random walk in two colours, many records to a twip: far fewer
// pieces handed on, the same pixels painted.
TEST(CurveDecimation, DenseWalkPaintsTheSamePixelsWithFewerLines)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> step(-60, 60);
    std::vector<CurvePiece> pieces;
    float y = 2000;
    float x = 300;
    for (int k = 0; k < 60000; ++k) {
        const float nextX = 300 + std::floor(float(k) * 0.09f);
        const float nextY = std::clamp(y + float(k % 211 == 0 ? 20 * step(random) : step(random)), 200.0f, 4200.0f);
        // Stretches of the walk in red over the green ones.
        const QRgb colour = (k / 5000) % 3 == 2 ? kRed : kGreen;
        pieces.push_back({x, y, nextX, nextY, colour});
        x = nextX;
        y = nextY;
    }
    const auto kept = through(pieces);
    EXPECT_LT(kept.size() * 4, pieces.size());
    EXPECT_TRUE(painted(kept) == painted(pieces));
}

// Vertical lines of many twips to a device pixel, as a spilled curve holds
// them: joined per device column they paint the same pixels at the scale
// they were joined for, in far fewer lines; lines of no length, of other
// colours and steeper pieces are painted as before.
TEST(CurveDecimation, VerticalsJoinedPerDeviceColumnPaintTheSamePixels)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> twip(300, 900), height(200, 4000), length(0, 300);
    for (const int dpi : {96, 192, 144}) {
        std::vector<common::drawing::Line> lines;
        for (int k = 0; k < 6000; ++k) {
            const float x = float(twip(random)), y = float(height(random));
            const float to = k % 10 == 0 ? y : y + float(length(random)) * (k % 2 ? 1.0f : -1.0f);
            const QRgb colour = k % 7 == 0 ? kRed : kGreen;
            const float x1 = k % 13 == 0 ? x + 20 : x;
            lines.push_back({QPointF(x, y), QPointF(x1, to), colour});
        }
        // Red only where no green goes: lines of one colour are joined in any order.
        for (common::drawing::Line &l : lines)
            if (l.colour == kRed)
                l.from.rx() = l.to.rx() = l.from.x() + 1000;
        std::vector<common::drawing::Line> joined = lines;
        const double scale = dpi / 1440.0;
        dravik::chart::joinVerticalsPerDeviceColumn(joined, scale);
        const auto paint = [&](const std::vector<common::drawing::Line> &ls) {
            common::drawing::Drawing d;
            for (const auto &l : ls)
                d.shapes.push_back(l);
            QImage image(QSize(200, 300) * dpi / 96, QImage::Format_RGB32);
            image.fill(0xff000000);
            QPainter painter(&image);
            common::drawing::paint(painter, d, dpi, common::drawing::FontSet::standard());
            painter.end();
            return image;
        };
        EXPECT_LT(joined.size() * 2, lines.size()) << dpi;
        EXPECT_TRUE(paint(joined) == paint(lines)) << dpi;
    }
}
