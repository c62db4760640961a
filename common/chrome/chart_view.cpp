// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/chart_view.h"

#include "common/chrome/value_readout.h"
#include "common/chrome/window_helpers.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace common::chrome {

ChartView::ChartView(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags),
      m_fonts(common::drawing::FontSet::standard()),
      // Made first, so that the children a window adds (toolbars, bars) lie over it.
      m_valueReadout(new ValueReadout(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_measure = common::drawing::fontMeasure(m_fonts, logicalDpiY());
}

ChartView::~ChartView() = default;

void ChartView::setFonts(const common::drawing::FontSet &fonts)
{
    m_fonts = fonts;
    m_measure = common::drawing::fontMeasure(m_fonts, logicalDpiY());
}

void ChartView::setDrawing(common::drawing::Drawing drawing)
{
    m_drawing = std::move(drawing);
    keepImage();
}

double ChartView::layoutScale() const { return std::max(1.0, devicePixelRatioF()); }

void ChartView::keepImage()
{
    // Painted in device pixels at the layout's scale by hand: a painter
    // scales by the device pixel ratio only where that is above 1. The
    // buffer of the chart before is reused while the size stays.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_image.size() != pixels)
        m_image = QImage(pixels, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(1);
    m_image.fill(QColor::fromRgba(m_drawing.background));
    QPainter painter(&m_image);
    painter.translate(0, chartTop());
    painter.scale(layoutScale(), layoutScale());
    common::drawing::paint(painter, m_drawing, logicalDpiY(), m_fonts);
    painter.end();
    // Shown pixel for pixel, whatever the ratio.
    m_image.setDevicePixelRatio(std::max(qreal(1), ratio));
    m_kept = true;
    hideReadout();
    update();
}

QPointF ChartView::chartTwips(QPointF pixels) const
{
    const double ratio = devicePixelRatioF(), scale = layoutScale();
    const QPointF layout(pixels.x() * ratio / scale, (pixels.y() * ratio - chartTop()) / scale);
    return layout * pixelsToTwips(1.0, this);
}

QPointF ChartView::windowPixels(QPointF twips) const
{
    const double ratio = devicePixelRatioF(), scale = layoutScale();
    const QPointF layout = twips / pixelsToTwips(1.0, this);
    return QPointF(layout.x() * scale / ratio, (layout.y() * scale + chartTop()) / ratio);
}

QSizeF ChartView::chartSize() const
{
    const QPointF corner = chartTwips(QPointF(width(), height()));
    return QSizeF(corner.x(), corner.y());
}

ChartPicture ChartView::picture() const
{
    const QSizeF layout = chartSize() / pixelsToTwips(1.0, this);
    return {m_drawing, QSize(qRound(layout.width()), qRound(layout.height())), m_fonts, double(logicalDpiY()), {}};
}

QString ChartView::saveChart(common::ui::Prompts &prompts, const QString &folder, const QString &suggestedName)
{
    if (!m_kept)
        return {};
    return saveChartAs(prompts, this, picture(), folder, suggestedName);
}

void ChartView::copyChart()
{
    if (m_kept)
        copyChartToClipboard(picture());
}

void ChartView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    painter.drawImage(QPoint(0, 0), m_image);
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // The labels are controls of their own over the chart: a press on one
    // is not a press on the chart.
    if (!common::drawing::labelAt(m_drawing, chartTwips(event->position()), m_measure))
        pressedOnDrawing(event);
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    showReadoutAt(event->position());
}

void ChartView::showReadoutAt(QPointF pointer)
{
    // Below a device pixel ratio of 1 the overlay would be painted at its
    // logical size, away from the chart: no readout there.
    const auto readout = m_readoutAt && devicePixelRatioF() >= 1 ? m_readoutAt(chartTwips(pointer)) : std::nullopt;
    if (!readout) {
        hideReadout();
        return;
    }
    // The overlay counts twips of the widget's own pixels.
    const auto own = [this](QPointF twips) { return pixelsToTwips(windowPixels(twips), this); };
    common::drawing::Readout shown = *readout;
    shown.x = own(QPointF(readout->x, 0)).x();
    shown.top = own(QPointF(0, readout->top)).y();
    shown.bottom = own(QPointF(0, readout->bottom)).y();
    if (shown.mark)
        shown.mark = own(*shown.mark);
    m_valueReadout->showReadout(shown, pointer.toPoint());
}

void ChartView::hideReadout() { m_valueReadout->hideReadout(); }

void ChartView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    hideReadout();
}

} // namespace common::chrome
