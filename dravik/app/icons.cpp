// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/icons.h"

#include "common/chrome/toolbar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace dravik::icons {

namespace pictures = common::chrome::pictures;
using pictures::kSize;

namespace {

// A starting transient on a black screen: speed rising to its steady value
// and the armature current falling after each step.
void drawTransient(QPainter &p, const QRectF &r)
{
    // Both axes sit 3 pixels in from the left and bottom edges; the curves are sampled at 25
    // points from t = 0 to 1 across the width w.
    p.fillRect(r, Qt::black);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(QPointF(r.left() + 3, r.bottom() - 3), QPointF(r.right() - 2, r.bottom() - 3));
    p.drawLine(QPointF(r.left() + 3, r.top() + 2), QPointF(r.left() + 3, r.bottom() - 3));
    QPainterPath speed;
    QPainterPath current;
    const double w = r.width() - 6;
    const double h = r.height() - 7;
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        // Speed rises as 1 − e^(−4t): at t = 0.5 it is about 0.86. The 0.95 factor keeps its top
        // below the full plot height.
        const double omega = 1.0 - std::exp(-4.0 * t);
        // Stage restarts at 0 at each third of the span, so the current jumps three times. At t =
        // 0, ia is 0.35 + 0.55 = 0.9 of the height; just before t = 1/3 it is about 0.35 +
        // 0.55·e^(−3)·0.8 ≈ 0.37.
        const double stage = std::fmod(t * 3.0, 1.0);
        const double ia = 0.35 + 0.55 * std::exp(-3.0 * stage) * (1.0 - t * 0.6);
        const QPointF ps(r.left() + 3 + w * t, r.bottom() - 3 - h * omega * 0.95);
        const QPointF pc(r.left() + 3 + w * t, r.bottom() - 3 - h * ia);
        if (i == 0) {
            speed.moveTo(ps);
            current.moveTo(pc);
        } else {
            speed.lineTo(ps);
            current.lineTo(pc);
        }
    }
    // Current is drawn first so the speed curve lies on top where the two cross.
    p.setPen(QPen(QColor(0, 255, 255), 1.5));
    p.drawPath(current);
    p.setPen(QPen(QColor(255, 255, 0), 1.5));
    p.drawPath(speed);
}

void drawFolder(QPainter &p, const QPen &outline)
{
    p.setPen(outline);
    p.setBrush(QColor(235, 190, 80));
    // Coordinates here are fixed numbers, not scaled by kSize: first the back of the folder with
    // its tab, then the lighter front flap over it.
    p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(12, 9), QPointF(14, 12), QPointF(29, 12), QPointF(29, 27),
                             QPointF(3, 27)}));
    p.setBrush(QColor(250, 215, 120));
    p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(7, 15), QPointF(31, 15), QPointF(29, 27)}));
}

void drawDisk(QPainter &p, const QPen &outline)
{
    p.setPen(outline);
    p.setBrush(QColor(40, 70, 160));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(8, 18, 16, 10));
}

// A resistor in a zig-zag between two leads.
void drawResistor(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF zigzag{QPointF(2, 16), QPointF(8, 16)};
    // Six points, 2.5 apart from x 10 to 22.5, alternate between y 9 and 23; the lead then resumes
    // at x 24.
    for (int i = 0; i < 6; ++i)
        zigzag << QPointF(10 + i * 2.5, i % 2 == 0 ? 9 : 23);
    zigzag << QPointF(24, 16) << QPointF(30, 16);
    p.drawPolyline(zigzag);
}

// Two runs of one quantity on a black screen: the chart's own solid, the
// compared one dashed beside it.
void drawComparison(QPainter &p, const QRectF &r)
{
    p.fillRect(r, Qt::black);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(QPointF(r.left() + 3, r.bottom() - 3), QPointF(r.right() - 2, r.bottom() - 3));
    p.drawLine(QPointF(r.left() + 3, r.top() + 2), QPointF(r.left() + 3, r.bottom() - 3));
    const double w = r.width() - 7;
    const double h = r.height() - 8;
    const auto rise = [&](double rate, double top) {
        QPainterPath path;
        for (int i = 0; i <= 24; ++i) {
            const double t = i / 24.0;
            // Maps top·(1 − e^(−rate·t)) upward from the axis. Rate 8 is close to full height well
            // before the right edge, while rate 2.2 with top 0.62 ends near 0.62·(1 − e^(−2.2)) ≈
            // 0.55.
            const QPointF point(r.left() + 4 + w * t, r.bottom() - 4 - h * top * (1.0 - std::exp(-rate * t)));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        return path;
    };
    p.setBrush(Qt::NoBrush);
    // Dashes of 5 pixels, still dashes when the toolbar shrinks the picture.
    QPen dashed(QColor(0, 255, 255), 2.0, Qt::SolidLine, Qt::FlatCap);
    // Qt dash patterns count in pen widths, so at width 2 this gives 5-pixel dashes and 4-pixel
    // gaps; FlatCap keeps caps from lengthening the dashes.
    dashed.setDashPattern({2.5, 2.0});
    p.setPen(dashed);
    // The dashed run is drawn first, so the solid run lies over it where they meet.
    p.drawPath(rise(2.2, 0.62));
    p.setPen(QPen(QColor(0, 255, 255), 2.0));
    p.drawPath(rise(8.0, 1.0));
}

} // namespace

QIcon program()
{
    QPixmap pixmap = pictures::canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The transient leaves a 1-pixel margin, and the frame is drawn on that margin at half-pixel
    // offsets so the antialiased 1-pixel line covers whole pixels.
    drawTransient(p, QRectF(1, 1, kSize - 2, kSize - 2));
    p.setPen(QPen(QColor(0, 0, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1));
    return QIcon(pixmap);
}

QIcon toolbar(const QString &key)
{
    QPixmap pixmap = pictures::canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(40, 40, 40), 1.5);
    // Keys are compared exactly; an unknown key returns the canvas with nothing drawn on it.
    // SaveImage and ChD reuse the pictures for Save and Przebiegi.
    if (key == QLatin1String("Dane")) {
        pictures::dataSheet(p);
    } else if (key == QLatin1String("Open")) {
        drawFolder(p, outline);
    } else if (key == QLatin1String("Save") || key == QLatin1String("SaveImage")) {
        drawDisk(p, outline);
    } else if (key == QLatin1String("Przebiegi") || key == QLatin1String("ChD")) {
        drawTransient(p, QRectF(3, 4, 26, 24));
    } else if (key == QLatin1String("Compare")) {
        drawComparison(p, QRectF(3, 4, 26, 24));
    } else if (key == QLatin1String("Rd")) {
        drawResistor(p);
    } else if (key == QLatin1String("Info")) {
        pictures::infoSign(p);
    } else if (key == QLatin1String("Exit")) {
        pictures::door(p);
    }
    return QIcon(pixmap);
}

} // namespace dravik::icons
