// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/ChartWindow.h"

#include "common/chrome/window_helpers.h"
#include "velmora/app/session.h"
#include "velmora/charts/chart_readout.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>

namespace velmora {

using common::chrome::pixelsToTwips;

ChartWindow::ChartWindow(Session &session, int kind, QWidget *parent)
    : QWidget(parent),
      m_session(session),
      m_kind(kind),
      m_family(session.computedFamily()),
      m_caption(session.model.ChartCaption),
      m_fonts(common::drawing::FontSet::standard()),
      m_readout(new common::chrome::ValueReadout(this))
{
    setObjectName(windowName(kind));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(40, 30);
    m_fonts.normal = font();
    m_measure = common::drawing::fontMeasure(m_fonts, logicalDpiY());
}

QString ChartWindow::windowName(int kind)
{
    static const char *const names[] = {"frmDoc4", "frmDoc3", "frmDoc2", "frmDoc1", "frmDocSpr", "frmDocWM"};
    return QString::fromLatin1(kind >= 1 && kind <= 6 ? names[kind - 1] : names[0]);
}

QWidget *ChartWindow::frameWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return window();
}

void ChartWindow::redraw()
{
    // The layout follows the window's outer size, frame and title bar included.
    QWidget *outer = frameWindow();
    const QSize outerPx = outer == this || outer->isWindow() ? outer->frameGeometry().size() : outer->size();
    m_frameExtent = outerPx - size();
    m_outer = QSizeF(pixelsToTwips(outerPx.width(), this), pixelsToTwips(outerPx.height(), this));
    const QSizeF client(pixelsToTwips(width(), this), pixelsToTwips(height(), this));
    m_state.twipsPerDevicePixel = pixelsToTwips(1.0, this) / devicePixelRatioF();
    redrawChart(m_state, *m_family, chartStyle(m_kind), m_outer, m_measure, m_session.locale, client);
    ++m_redraws;

    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor::fromRgba(m_state.drawing.background));
    QPainter painter(&image);
    common::drawing::paint(painter, m_state.drawing, logicalDpiY(), m_fonts);
    painter.end();
    m_image = image;
    // What the overlay showed belongs to the old layout.
    m_readout->hideReadout();
    update();
}

void ChartWindow::setMeasured(std::shared_ptr<const common::records::MeasuredPoints> points)
{
    m_state.measured = std::move(points);
    redraw();
}

common::chrome::ChartPicture ChartWindow::picture() const
{
    const QSize sizePx = common::chrome::pictureChartSize(size());
    common::chrome::ChartPicture picture{m_state.drawing, sizePx, m_fonts, double(logicalDpiY()), m_caption};
    if (sizePx != size()) {
        // Laid out as the window would be at that size, frame included.
        const QSize outerPx = sizePx + m_frameExtent;
        ChartWindowState state;
        state.measured = m_state.measured;
        picture.drawing = redrawChart(state, *m_family, chartStyle(m_kind),
                                      QSizeF(pixelsToTwips(outerPx.width(), this), pixelsToTwips(outerPx.height(), this)),
                                      m_measure, m_session.locale,
                                      QSizeF(pixelsToTwips(sizePx.width(), this), pixelsToTwips(sizePx.height(), this)));
    }
    return picture;
}

void ChartWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    redraw();
}

void ChartWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPoint(0, 0), m_image);
}

void ChartWindow::mousePressEvent(QMouseEvent *event)
{
    if (labelAt(m_state.drawing, pixelsToTwips(event->position(), this), m_measure)) {
        event->accept();
        return;
    }
    event->accept();
    frameWindow()->close();
}

void ChartWindow::mouseMoveEvent(QMouseEvent *event)
{
    const auto readout =
        chartReadoutWithMeasured(m_state, *m_family, chartStyle(m_kind), pixelsToTwips(event->position(), this), m_session.locale);
    if (readout)
        m_readout->showReadout(*readout, event->position().toPoint());
    else
        m_readout->hideReadout();
    QWidget::mouseMoveEvent(event);
}

void ChartWindow::leaveEvent(QEvent *event)
{
    m_readout->hideReadout();
    QWidget::leaveEvent(event);
}

} // namespace velmora
