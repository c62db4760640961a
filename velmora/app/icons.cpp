// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/icons.h"

#include "common/chrome/toolbar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace velmora::icons {

namespace pictures = common::chrome::pictures;
using pictures::kSize;

namespace {

// A small torque curve on a black screen: the picture of the program.
void drawCurves(QPainter &p, const QRectF &r)
{
    // The black screen is filled first, then the two axes are drawn 3 pixels in from the
    // lower-left corner.
    p.fillRect(r, Qt::black);
    p.setPen(QPen(QColor(155, 255, 100), 1.5));
    p.drawLine(QPointF(r.left() + 3, r.bottom() - 3), QPointF(r.right() - 2, r.bottom() - 3));
    p.drawLine(QPointF(r.left() + 3, r.top() + 2), QPointF(r.left() + 3, r.bottom() - 3));
    const QColor colours[] = {QColor(0, 255, 0), QColor(0, 255, 255), QColor(255, 0, 0)};
    for (int c = 0; c < 3; ++c) {
        QPainterPath path;
        // The three curves are drawn at scales 1, 0.78 and 0.56 in green, cyan and red.
        const double scale = 1.0 - 0.22 * c;
        for (int i = 0; i <= 20; ++i) {
            const double s = 1.0 - i / 20.0;  // slip from standstill to synchronous speed
            // Slip is clamped at 1e-3, so the last point (s = 0) does not divide by zero. The
            // value is 0.5/(4 + 0.25) ≈ 0.118 at standstill (i = 0), peaks at 0.25 × scale where s
            // = 0.25 (i = 15), and falls to about 0.002 at i = 20.
            const double torque = 2 * 0.25 / (s / 0.25 + 0.25 / std::max(s, 1e-3)) * scale;
            // The 21 points span the plot from 3 pixels inside the left edge to 3 pixels inside
            // the right edge.
            const QPointF pt(r.left() + 3 + (r.width() - 6) * i / 20.0,
                             r.bottom() - 3 - (r.height() - 7) * std::min(torque, 1.0));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setPen(QPen(colours[c], 1.5));
        p.drawPath(path);
    }
}

} // namespace

QIcon program()
{
    QPixmap pixmap = pictures::canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    drawCurves(p, QRectF(1, 1, kSize - 2, kSize - 2));
    // The frame is drawn after the curves, so it lies over the screen's edge.
    p.drawRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1));
    return QIcon(pixmap);
}

QIcon toolbar(const QString &key)
{
    // A key matching none of the branches gives the blank canvas as its icon.
    QPixmap pixmap = pictures::canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(40, 40, 40), 1.5);
    if (key == QLatin1String("New")) {
        pictures::dataSheet(p);
    } else if (key == QLatin1String("Open")) {
        drawCurves(p, QRectF(3, 4, 26, 24));
    } else if (key == QLatin1String("Excel")) {
        // A sheet of cells.
        p.setPen(outline);
        p.setBrush(QColor(230, 245, 230));
        p.drawRect(QRectF(3, 5, 26, 22));
        p.setPen(QPen(QColor(30, 120, 60), 1));
        // The sheet has column lines at x = 10, 17 and 24 and row lines at y = 11, 16, 21 and 26.
        for (int x = 10; x < 29; x += 7)
            p.drawLine(QPointF(x, 5), QPointF(x, 27));
        for (int y = 11; y < 27; y += 5)
            p.drawLine(QPointF(3, y), QPointF(29, y));
    } else if (key == QLatin1String("druk")) {
        // A printer with a sheet.
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 19, 14, 9));
    } else if (key == QLatin1String("info")) {
        pictures::infoSign(p);
    } else if (key == QLatin1String("exit")) {
        pictures::door(p);
    }
    return QIcon(pixmap);
}

} // namespace velmora::icons
