// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/drive_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>

namespace dravik {

namespace {

// Maps a drawing designed in a width × height box into `area`, keeping its
// proportions, centred.
void fitDesign(QPainter &painter, const QRectF &area, double width, double height)
{
    // The smaller of the two ratios makes the whole design fit, and the translation centres it.
    // For a 600 × 540 design in a 600 × 270 area, the scale is 0.5, the drawing is 300 wide, and
    // it starts 150 from the area's left edge. The transform stays on the painter, so callers save
    // and restore around it.
    const double scale = std::min(area.width() / width, area.height() / height);
    painter.translate(area.center().x() - width * scale / 2, area.center().y() - height * scale / 2);
    painter.scale(scale, scale);
}

// Rounds the pixel size to the nearest whole number, with a minimum of 1. Under fitDesign's scale,
// this size is measured in design units.
QFont sized(QFont font, double pixels)
{
    font.setPixelSize(std::max(1, int(pixels + 0.5)));
    return font;
}

// The box is 400 × 60. By default its left edge is at x and it is centred on y; right alignment
// ends it at x, horizontal centring centres it on x, and top or bottom alignment puts that edge at
// y. The text is then aligned inside the box with the same flags.
void text(QPainter &painter, double x, double y, const QString &s, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    // A generous box around (x, y), aligned as asked.
    const double w = 400, h = 60;
    QRectF box(x, y - h / 2, w, h);
    if (align & Qt::AlignRight)
        box.moveRight(x);
    else if (align & Qt::AlignHCenter)
        box.moveLeft(x - w / 2);
    if (align & Qt::AlignTop)
        box.moveTop(y);
    else if (align & Qt::AlignBottom)
        box.moveBottom(y);
    painter.drawText(box, int(align), s);
}

// A junction dot of radius 3.5, filled with the pen colour; save and restore put the caller's
// brush back.
void dot(QPainter &painter, double x, double y)
{
    painter.save();
    painter.setBrush(painter.pen().color());
    painter.drawEllipse(QPointF(x, y), 3.5, 3.5);
    painter.restore();
}

// A resistor lying on a horizontal wire, centred on (cx, cy).
void resistorH(QPainter &painter, double cx, double cy, const QColor &paper)
{
    // Filling the body with the paper colour hides the wire already drawn through it, so wires are
    // drawn first and components over them.
    const QRectF body(cx - 20, cy - 7, 40, 14);
    painter.fillRect(body, paper);
    painter.drawRect(body);
}

// A resistor on a vertical wire.
void resistorV(QPainter &painter, double cx, double cy, const QColor &paper)
{
    const QRectF body(cx - 7, cy - 20, 14, 40);
    painter.fillRect(body, paper);
    painter.drawRect(body);
}

// A normally open contact between x1 and x2 on a horizontal wire at y.
void contactH(QPainter &painter, double x1, double x2, double y, const QColor &paper)
{
    // Clears a 20-unit gap in a wire that is already drawn, draws the leads up to the gap, then a
    // blade from the left end rising to just short of a 5-unit stub at the right end.
    const double mid = (x1 + x2) / 2;
    painter.fillRect(QRectF(mid - 10, y - 3, 20, 6), paper);
    painter.drawLine(QPointF(x1, y), QPointF(mid - 10, y));
    painter.drawLine(QPointF(mid + 10, y), QPointF(x2, y));
    painter.drawLine(QPointF(mid - 10, y), QPointF(mid + 9, y - 11));
    painter.drawLine(QPointF(mid + 10, y), QPointF(mid + 10, y - 5));
}

// A normally open contact between y1 and y2 on a vertical wire at x.
void contactV(QPainter &painter, double x, double y1, double y2, const QColor &paper)
{
    // The vertical form of contactH: the blade leans to the left from the lower end towards a stub
    // at the upper end.
    const double mid = (y1 + y2) / 2;
    painter.fillRect(QRectF(x - 3, mid - 10, 6, 20), paper);
    painter.drawLine(QPointF(x, y1), QPointF(x, mid - 10));
    painter.drawLine(QPointF(x, mid + 10), QPointF(x, y2));
    painter.drawLine(QPointF(x, mid + 10), QPointF(x - 11, mid - 9));
    painter.drawLine(QPointF(x, mid - 10), QPointF(x - 5, mid - 10));
}

// A winding on a vertical wire: four half turns bulging to the right.
void coilV(QPainter &painter, double x, double y1, double y2)
{
    // Each half turn is an arc in a square one quarter of the span high, centred on x. It starts
    // at the square's top (90°) and sweeps 180° clockwise through the right side to the bottom.
    // For the span 112–160, each square is 12 units.
    const double turn = (y2 - y1) / 4;
    QPainterPath path(QPointF(x, y1));
    for (int i = 0; i < 4; ++i)
        path.arcTo(QRectF(x - turn / 2, y1 + i * turn, turn, turn), 90, -180);
    painter.drawPath(path);
}

// A battery across a vertical wire, long plate (+) on top.
void sourceV(QPainter &painter, double x, double y, double top, double bottom)
{
    painter.drawLine(QPointF(x, top), QPointF(x, y - 7));
    painter.drawLine(QPointF(x, y + 7), QPointF(x, bottom));
    painter.drawLine(QPointF(x - 20, y - 7), QPointF(x + 20, y - 7));
    QPen thick = painter.pen();
    const QPen thin = thick;
    thick.setWidthF(thin.widthF() * 3);
    painter.setPen(thick);
    painter.drawLine(QPointF(x - 10, y + 7), QPointF(x + 10, y + 7));
    painter.setPen(thin);
}

// A filled triangle 10 units long and 8 wide, pointing along from → tip; when both points coincide
// there is no direction, and nothing is drawn.
void arrowHead(QPainter &painter, QPointF tip, QPointF from)
{
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0)
        return;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const QPolygonF head{tip, tip - u * 10 + n * 4, tip - u * 10 - n * 4};
    painter.save();
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(head);
    painter.restore();
}

} // namespace

void drawCircuitPicture(QPainter &painter, const QRectF &area, const QFont &font, const QColor &ink)
{
    // The paper colour is read from the painter's background, which paintEvent sets to the Base
    // colour before calling.
    const QColor paper = painter.background().color();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fitDesign(painter, area, 600, 540);
    QPen pen(ink, 1.6);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(sized(font, 18));

    // The upper and lower rails; every branch below runs between these two heights.
    const double top = 90, bottom = 370;

    // Armature supply and its contactor.
    sourceV(painter, 50, 230, top, bottom);
    text(painter, 22, 230, QStringLiteral("U"), Qt::AlignRight | Qt::AlignVCenter);
    text(painter, 66, 210, QStringLiteral("+"));
    // The rails are drawn across first; the contacts and resistors placed on them afterwards clear
    // their own gaps.
    painter.drawLine(QPointF(50, top), QPointF(490, top));
    painter.drawLine(QPointF(50, bottom), QPointF(490, bottom));
    contactH(painter, 80, 120, top, paper);
    text(painter, 100, 66, QStringLiteral("K"), Qt::AlignHCenter | Qt::AlignVCenter);

    // Starting resistors, each short-circuited by its contactor.
    for (int i = 1; i <= 4; ++i) {
        // Resistors are centred at 160, 218, 276 and 334. Each has a bypass wire 26 units either
        // side, rising to y 48 where its contactor sits. The last bypass ends at 360, left of the
        // braking branch at 410.
        const double cx = 160 + (i - 1) * 58;
        resistorH(painter, cx, top, paper);
        painter.drawLine(QPointF(cx - 26, top), QPointF(cx - 26, 48));
        painter.drawLine(QPointF(cx + 26, top), QPointF(cx + 26, 48));
        contactH(painter, cx - 26, cx + 26, 48, paper);
        dot(painter, cx - 26, top);
        dot(painter, cx + 26, top);
        text(painter, cx, 22, QStringLiteral("K%1").arg(i), Qt::AlignHCenter | Qt::AlignVCenter);
        text(painter, cx, 114, QStringLiteral("Rd%1").arg(i), Qt::AlignHCenter | Qt::AlignVCenter);
    }

    // Braking branch across the armature: its contactor and three resistors.
    const double branch = 410;
    dot(painter, branch, top);
    dot(painter, branch, bottom);
    painter.drawLine(QPointF(branch, top), QPointF(branch, bottom));
    contactV(painter, branch, 104, 144, paper);
    text(painter, branch + 10, 124, QStringLiteral("Kh"));
    for (int j = 1; j <= 3; ++j) {
        // The braking resistors are centred at 186, 248 and 310. Each is tapped 27 units above and
        // below, with its contact on a parallel wire 24 units to the left. The last tap, at 337,
        // leaves the branch wire running on to the lower rail.
        const double cy = 186 + (j - 1) * 62;
        resistorV(painter, branch, cy, paper);
        painter.drawLine(QPointF(branch, cy - 27), QPointF(branch - 24, cy - 27));
        painter.drawLine(QPointF(branch, cy + 27), QPointF(branch - 24, cy + 27));
        painter.drawLine(QPointF(branch - 24, cy - 27), QPointF(branch - 24, cy + 27));
        contactV(painter, branch - 24, cy - 27, cy + 27, paper);
        dot(painter, branch, cy - 27);
        dot(painter, branch, cy + 27);
        text(painter, branch - 40, cy, QStringLiteral("Kh%1").arg(j), Qt::AlignRight | Qt::AlignVCenter);
        text(painter, branch + 12, cy, QStringLiteral("Rh%1").arg(j));
    }

    // Armature current.
    painter.drawLine(QPointF(440, top - 14), QPointF(470, top - 14));
    arrowHead(painter, QPointF(474, top - 14), QPointF(440, top - 14));
    text(painter, 455, top - 32, QStringLiteral("ia"), Qt::AlignHCenter | Qt::AlignVCenter);

    // Armature: inductance, the machine, its shaft and the load.
    const double ax = 490, ay = 240, r = 32;
    // Clears the strip beside the wire where the winding bulges out to the right, before the coil
    // is drawn.
    painter.fillRect(QRectF(ax - 2, 112, 16, 52), paper);
    painter.drawLine(QPointF(ax, top), QPointF(ax, 112));
    coilV(painter, ax, 112, 160);
    painter.drawLine(QPointF(ax, 160), QPointF(ax, ay - r));
    painter.drawLine(QPointF(ax, ay + r), QPointF(ax, bottom));
    text(painter, ax + 16, 136, QStringLiteral("Laa"));
    text(painter, ax + 16, 184, QStringLiteral("Ra"));
    painter.save();
    painter.setBrush(paper);
    // The machine circle is filled with paper, so the M label sits on plain ground; the wires stop
    // at the circle's top and bottom.
    painter.drawEllipse(QPointF(ax, ay), r, r);
    painter.restore();
    text(painter, ax, ay, QStringLiteral("M"), Qt::AlignHCenter | Qt::AlignVCenter);
    painter.drawLine(QPointF(ax + r, ay - 4), QPointF(548, ay - 4));
    painter.drawLine(QPointF(ax + r, ay + 4), QPointF(548, ay + 4));
    text(painter, 535, ay - 22, QStringLiteral("J"), Qt::AlignHCenter | Qt::AlignVCenter);
    painter.drawRect(QRectF(548, ay - 26, 44, 52));
    text(painter, 570, ay, QStringLiteral("T"), Qt::AlignHCenter | Qt::AlignVCenter);
    text(painter, 570, ay + 44, QStringLiteral("obc."), Qt::AlignHCenter | Qt::AlignVCenter);

    // Field circuit with its own supply.
    const double fTop = 420, fBottom = 512, fLeft = 440, fRight = 560;
    sourceV(painter, fLeft, (fTop + fBottom) / 2, fTop, fBottom);
    painter.drawLine(QPointF(fLeft, fTop), QPointF(fRight, fTop));
    painter.drawLine(QPointF(fLeft, fBottom), QPointF(fRight, fBottom));
    painter.drawLine(QPointF(fRight, fTop), QPointF(fRight, 440));
    coilV(painter, fRight, 440, 492);
    painter.drawLine(QPointF(fRight, 492), QPointF(fRight, fBottom));
    text(painter, fLeft - 24, (fTop + fBottom) / 2, QStringLiteral("Uf"), Qt::AlignRight | Qt::AlignVCenter);
    text(painter, fRight - 10, 466, QStringLiteral("Lff"), Qt::AlignRight | Qt::AlignVCenter);
    QPen dashed = pen;
    dashed.setStyle(Qt::DashLine);
    painter.setPen(dashed);
    // The dashed line runs from beside the field winding to just below the machine.
    painter.drawLine(QPointF(fRight + 14, 440), QPointF(ax + 14, ay + r + 4));
    painter.setPen(pen);

    // What the symbols stand for.
    painter.setFont(sized(font, 18));
    // Legend lines are drawn 28 units apart from y 416, to the left of the field circuit.
    const QStringList legend{QStringLiteral("K  – zasilanie twornika"), QStringLiteral("K1..K4  – rozruch"),
                             QStringLiteral("Kh..Kh3  – hamowanie"), QStringLiteral("T obc.  – obciążenie")};
    for (int i = 0; i < legend.size(); ++i)
        text(painter, 24, 416 + i * 28, legend[i]);
    painter.restore();
}

// Draws a 460 × 192 design. Smaller y is higher on screen, so the nominal level at 46 lies above
// U2 at 86, and U2 lies above U1 at 128; the ramp reaches U2 at x 236, marked T on the time axis
// by dotted guides.
void drawSupplyPicture(QPainter &painter, const QRectF &area, const QFont &font, const QColor &ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fitDesign(painter, area, 460, 192);
    const QPen axisPen(ink, 1.4);
    painter.setPen(axisPen);
    painter.setFont(sized(font, 15));

    const double x0 = 56, y0 = 160, xEnd = 440, yTop = 14;
    painter.drawLine(QPointF(x0, y0), QPointF(xEnd, y0));
    arrowHead(painter, QPointF(xEnd, y0), QPointF(x0, y0));
    painter.drawLine(QPointF(x0, y0), QPointF(x0, yTop));
    arrowHead(painter, QPointF(x0, yTop), QPointF(x0, y0));
    text(painter, xEnd, y0 + 16, QStringLiteral("t"), Qt::AlignHCenter | Qt::AlignVCenter);
    text(painter, x0 + 10, yTop + 4, QStringLiteral("U"));
    text(painter, x0, y0 + 16, QStringLiteral("0"), Qt::AlignHCenter | Qt::AlignVCenter);

    const double yNominal = 46, yU1 = 128, yU2 = 86, xT = 236;

    // Nominal supply: Uan from the start.
    const QColor nominal(0, 0, 160);
    QPen pen(nominal, 2.2, Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(QPointF(x0, yNominal), QPointF(xEnd - 12, yNominal));
    // A plain pen in the line colour, so the labels match the dashed nominal line.
    painter.setPen(nominal);
    text(painter, x0 - 6, yNominal, QStringLiteral("Uan"), Qt::AlignRight | Qt::AlignVCenter);
    text(painter, 262, yNominal - 12, QStringLiteral("zasilanie znamionowe"));

    // The ramp: U1 at t = 0, U2 at t = T, then U2.
    const QColor ramp(176, 0, 0);
    painter.setPen(QPen(ramp, 2.2));
    painter.drawPolyline(QPolygonF{QPointF(x0, yU1), QPointF(xT, yU2), QPointF(xEnd - 12, yU2)});
    painter.setPen(ramp);
    text(painter, x0 - 6, yU1, QStringLiteral("U1"), Qt::AlignRight | Qt::AlignVCenter);
    text(painter, x0 - 6, yU2, QStringLiteral("U2"), Qt::AlignRight | Qt::AlignVCenter);
    text(painter, 262, yU2 - 12, QStringLiteral("U1 → U2 w czasie T"));

    painter.setPen(QPen(ink, 1, Qt::DotLine));
    painter.drawLine(QPointF(xT, yU2), QPointF(xT, y0));
    painter.drawLine(QPointF(x0, yU2), QPointF(xT, yU2));
    painter.setPen(ink);
    text(painter, xT, y0 + 16, QStringLiteral("T"), Qt::AlignHCenter | Qt::AlignVCenter);
    painter.restore();
}

// Text is not fitted by a transform here: the font shrinks in 0.5-point steps until the whole line
// fits the area's width less 8 and a line and a quarter fits its height, but never below 5 points.
// The exponent is drawn at 70% of the size and raised by 0.45 of the ascent.
void drawTorqueLawPicture(QPainter &painter, const QRectF &area, const QFont &font, const QColor &ink)
{
    // T = A + B·ω^X + C·sin(2πft), with X raised.
    const QString before = QStringLiteral("T = A + B·ω");
    const QString raised = QStringLiteral("X");
    const QString after = QStringLiteral(" + C·sin(2πft)");

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ink);
    QFont main = font;
    main.setBold(true);
    // Starts from at least 12 points, even when the widget's font is smaller.
    double points = std::max(12.0, main.pointSizeF());
    const auto widthAt = [&](double size) {
        QFont f = main;
        f.setPointSizeF(size);
        QFont small = f;
        small.setPointSizeF(size * 0.7);
        // The extra 2 covers the two 1-unit gaps added between the three pieces when drawing.
        return QFontMetricsF(f).horizontalAdvance(before + after) + QFontMetricsF(small).horizontalAdvance(raised)
               + 2;
    };
    const auto heightAt = [&](double size) {
        QFont f = main;
        f.setPointSizeF(size);
        return QFontMetricsF(f).height() * 1.25;
    };
    while (points > 5 && (widthAt(points) > area.width() - 8 || heightAt(points) > area.height()))
        points -= 0.5;
    main.setPointSizeF(points);
    QFont small = main;
    small.setPointSizeF(points * 0.7);

    const QFontMetricsF metrics(main);
    // Centres the ascent–descent band on the area and lowers it by a tenth of the ascent, leaving
    // room above for the raised exponent.
    const double baseline = area.center().y() + (metrics.ascent() - metrics.descent()) / 2 + metrics.ascent() * 0.1;
    double x = area.left() + 4;
    painter.setFont(main);
    painter.drawText(QPointF(x, baseline), before);
    x += metrics.horizontalAdvance(before) + 1;
    painter.setFont(small);
    painter.drawText(QPointF(x, baseline - metrics.ascent() * 0.45), raised);
    x += QFontMetricsF(small).horizontalAdvance(raised) + 1;
    painter.setFont(main);
    painter.drawText(QPointF(x, baseline), after);
    painter.restore();
}

DrivePicture::DrivePicture(DrivePictureKind kind, QWidget *parent) : QFrame(parent), m_kind(kind)
{
    // Only the circuit and supply pictures get a sunken panel; the formula is drawn straight on
    // the widget.
    if (kind != DrivePictureKind::TorqueLaw) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }
    // The formula is painted, so its text is given as the accessible name; the other two pictures
    // get an empty name.
    setAccessibleName(kind == DrivePictureKind::TorqueLaw ? QStringLiteral("T = A + B·ω^X + C·sin(2πft)") : QString());
}

void DrivePicture::paintEvent(QPaintEvent *event)
{
    // The frame is painted first, and the picture goes inside contentsRect, within the frame's
    // line.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRectF area = contentsRect();
    const QColor ink = palette().color(QPalette::WindowText);
    // The formula is drawn on the widget's own background, with no fill.
    if (m_kind == DrivePictureKind::TorqueLaw) {
        drawTorqueLawPicture(painter, area, font(), ink);
        return;
    }
    const QColor paper = palette().color(QPalette::Base);
    painter.fillRect(area, paper);
    // Setting the painter background passes the paper colour to the drawing functions, which read
    // it from there; the 6-unit margin keeps the drawing off the panel edge.
    painter.setBackground(paper);
    const QRectF inner = area.adjusted(6, 6, -6, -6);
    // Any kind other than the circuit and the formula draws the supply picture.
    if (m_kind == DrivePictureKind::Circuit)
        drawCircuitPicture(painter, inner, font(), ink);
    else
        drawSupplyPicture(painter, inner, font(), ink);
}

} // namespace dravik
