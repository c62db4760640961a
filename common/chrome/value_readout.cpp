// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/value_readout.h"

#include "common/chrome/window_helpers.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace common::chrome {

namespace {
constexpr int kPadding = 4;        // pixels between the box's edge and its text
constexpr int kPointerGap = 14;    // pixels between the pointer and the box
constexpr int kMarkRadius = 4;     // pixels
const QColor kBoxColour(24, 24, 24, 230);
const QColor kFrameColour(128, 128, 128);
// The contrast ratio a text colour must reach against the box to be used as it is.
constexpr double kReadableContrast = 4.5;

// Relative luminance of an sRGB colour.
double luminance(const QColor &c)
{
    // Each channel is taken from sRGB to linear light and then weighted, so green counts most and
    // blue least.
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 for equal colours to 21 for black on white. The 0.05 offset keeps
    // black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

QColor readableOnReadoutBox(QRgb colour)
{
    // Only the channels count: the box's alpha and the line colour's alpha are both ignored, so
    // the box is measured as opaque.
    const QColor box = kBoxColour.toRgb();
    const QColor own = QColor::fromRgb(qRed(colour), qGreen(colour), qBlue(colour));
    // Mixes toward white in 5% steps, and the first mix that reaches the threshold is returned.
    // For example, pure blue against the box gives (0.0722 + 0.05) / (0.0091 + 0.05) ≈ 2.07, so it
    // is lightened.
    for (int step = 0; step <= 20; ++step) {
        const double f = step / 20.0;
        const QColor mixed = QColor::fromRgbF(float(own.redF() + (1 - own.redF()) * f),
                                              float(own.greenF() + (1 - own.greenF()) * f),
                                              float(own.blueF() + (1 - own.blueF()) * f));
        if (contrast(mixed, box) >= kReadableContrast)
            return mixed;
    }
    return Qt::white;
}

ValueReadout::ValueReadout(QWidget *chart) : QWidget(chart)
{
    setObjectName(QStringLiteral("ValueReadout"));
    // Presses and moves pass through to the chart underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The overlay is not cleared before painting, so the chart's image shows everywhere paintEvent
    // draws nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Wartości pod wskaźnikiem"));
    setGeometry(chart->rect());
    // The filter keeps the overlay the chart's size (see eventFilter).
    chart->installEventFilter(this);
    hide();
}

bool ValueReadout::eventFilter(QObject *watched, QEvent *event)
{
    // Positions belong to the old size, so a resize drops the readout as well as refitting.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        hideReadout();
    }
    return QWidget::eventFilter(watched, event);
}

// One pixel wide and at least one pixel high, even when bottom is above top.
QRect ValueReadout::lineRect() const { return QRect(m_x, m_top, 1, std::max(1, m_bottom - m_top + 1)); }

QRect ValueReadout::markRect() const
{
    if (!m_mark)
        return {};
    // One pixel beyond the radius, so the antialiased edge is also repainted. A radius of 4 gives
    // an 11 × 11 square centred on the mark.
    const int r = kMarkRadius + 1;
    return QRect(m_mark->x() - r, m_mark->y() - r, 2 * r + 1, 2 * r + 1);
}

void ValueReadout::showReadout(const common::drawing::Readout &readout, QPoint pointer)
{
    QRegion dirty;
    // The old areas are taken before the members change, so that repaint clears the old line, box
    // and mark.
    if (m_readout)
        dirty = QRegion(lineRect()) + m_box + markRect();

    m_readout = readout;
    const QWidget *chart = parentWidget();
    // ChartView passes twips of the chart widget's own pixels, and they are turned back to pixels
    // at the chart's DPI.
    m_x = twipsToPixels(readout.x, chart);
    m_top = twipsToPixels(readout.top, chart);
    m_bottom = twipsToPixels(readout.bottom, chart);
    m_mark.reset();
    if (readout.mark)
        m_mark = QPoint(twipsToPixels(readout.mark->x(), chart), twipsToPixels(readout.mark->y(), chart));

    const QFontMetrics metrics(font());
    int width = 0;
    for (const auto &line : readout.lines)
        width = std::max(width, metrics.horizontalAdvance(line.text));
    // Two pixels are added for the frame. For example, a widest line of 80 and two lines at a
    // spacing of 15 give a box of 90 × 38.
    const QSize size(width + 2 * kPadding + 2, int(readout.lines.size()) * metrics.lineSpacing() + 2 * kPadding);
    // Right of and below the pointer, or on the other side where it would
    // leave the chart.
    QPoint corner(pointer.x() + kPointerGap, pointer.y() + kPointerGap);
    // The box flips to the other side of the pointer on each axis that would overflow. The clamps
    // then keep it inside, or at 0 when it is larger than the chart.
    if (corner.x() + size.width() > this->width())
        corner.setX(pointer.x() - kPointerGap - size.width());
    if (corner.y() + size.height() > height())
        corner.setY(pointer.y() - kPointerGap - size.height());
    corner.setX(std::clamp(corner.x(), 0, std::max(0, this->width() - size.width())));
    corner.setY(std::clamp(corner.y(), 0, std::max(0, height() - size.height())));
    m_box = QRect(corner, size);

    QStringList texts;
    for (const auto &line : readout.lines)
        texts << line.text;
    // Screen readers get the values as one text, the lines separated by "; ".
    setAccessibleDescription(texts.join(QStringLiteral("; ")));

    dirty += QRegion(lineRect()) + m_box + markRect();
    // hideReadout never hides the widget; it only clears the readout, so show runs once.
    if (!isVisible())
        show();
    update(dirty);
}

void ValueReadout::hideReadout()
{
    if (!m_readout)
        return;
    // Updated before the reset, because these rectangles are read from the current values.
    update(QRegion(lineRect()) + m_box + markRect());
    m_readout.reset();
    m_mark.reset();
    m_box = QRect();
    setAccessibleDescription(QString());
}

void ValueReadout::paintEvent(QPaintEvent *)
{
    if (!m_readout)
        return;
    QPainter painter(this);
    // Black and white in turn: unlike any grid's solid grey, and seen on a
    // dark chart and a light one alike.
    painter.setPen(Qt::black);
    // The white dashes over the solid black line give three black and three white pixels in turn.
    painter.drawLine(m_x, m_top, m_x, m_bottom);
    QPen dashes(Qt::white, 1, Qt::CustomDashLine);
    dashes.setDashPattern({3, 3});
    painter.setPen(dashes);
    painter.drawLine(m_x, m_top, m_x, m_bottom);
    painter.setPen(Qt::white);
    if (m_mark) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Antialiasing is on only for the ring, so the line and the box stay crisp.
        painter.drawEllipse(QPointF(*m_mark), kMarkRadius, kMarkRadius);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    painter.setPen(kFrameColour);
    painter.setBrush(kBoxColour);
    // Shrunk by one so the pen's right and bottom edges stay inside m_box, the area that is
    // updated.
    painter.drawRect(m_box.adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font());
    int baseline = m_box.top() + kPadding + metrics.ascent();
    for (const auto &line : m_readout->lines) {
        // Each line's own colour, lightened until it reads on the box.
        painter.setPen(readableOnReadoutBox(line.colour));
        // The extra pixel clears the frame on the left.
        painter.drawText(m_box.left() + kPadding + 1, baseline, line.text);
        baseline += metrics.lineSpacing();
    }
}

} // namespace common::chrome
