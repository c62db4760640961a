// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/toolbar_pictures.h"

#include <QPainter>

namespace common::chrome::pictures {

namespace {

const QPen &outline()
{
    // A single pen for every picture's outline, made on first use.
    static const QPen pen(QColor(40, 40, 40), 1.5);
    return pen;
}

} // namespace

QPixmap canvas()
{
    QPixmap pixmap(kSize, kSize);
    // Transparent, so everything outside the drawn shape shows the toolbar behind it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void dataSheet(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 3, 18, 25));
    // Ruled lines at y = 9, 13, 17 and 21; the next step, 25, passes 23 and stops the loop.
    for (int y = 9; y <= 23; y += 4)
        p.drawLine(QPointF(9, y), QPointF(20, y));
    // The pencil is drawn last, over the sheet and its lines, in a wider pen.
    p.setPen(QPen(QColor(200, 120, 0), 3));
    p.drawLine(QPointF(15, 26), QPointF(28, 10));
}

void infoSign(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(QColor(40, 90, 200));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    // Round caps turn the 3.5-pixel point into the dot of the "i".
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(QPointF(16, 9.5));
    p.drawLine(QPointF(16, 14.5), QPointF(16, 23.5));
}

void door(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(QColor(150, 90, 40));
    p.drawRect(QRectF(8, 3, 16, 26));
    p.setBrush(QColor(60, 60, 60));
    // The leaf is drawn over the frame, its right edge reaching past the frame's bottom to look
    // swung open.
    p.drawPolygon(QPolygonF({QPointF(8, 3), QPointF(17, 7), QPointF(17, 31), QPointF(8, 29)}));
}

} // namespace common::chrome::pictures
