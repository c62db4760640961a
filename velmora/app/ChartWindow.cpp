// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/ChartWindow.h"

#include "common/chrome/window_helpers.h"
#include "velmora/app/session.h"
#include "velmora/charts/chart_readout.h"

#include <QMdiSubWindow>

#include <algorithm>

namespace velmora {

using common::chrome::pixelsToTwips;

// Shows one chart of the family that was computed when the window opened, and lays the chart out
// again from the window's outer size on every resize. redraw measures the frame as outer size less
// client size, turns the sizes into twips and passes them to redrawChart together with m_state,
// which carries the labels and the measured points from one redraw to the next. picture reuses the
// drawing on screen when the picture size matches the window; otherwise it draws afresh with a new
// state that holds only the measured points, adding the frame extent saved by the last redraw.
ChartWindow::ChartWindow(Session &session, int kind, QWidget *parent)
    : ChartView(parent),
      m_session(session),
      m_kind(kind),
      m_family(session.computedFamily()),
      m_caption(session.model.ChartCaption)
{
    setObjectName(windowName(kind));
    setMinimumSize(40, 30);
    common::drawing::FontSet fonts = common::drawing::FontSet::standard();
    fonts.normal = font();
    setFonts(fonts);
    setReadoutFunction([this](QPointF twips) {
        return chartReadoutWithMeasured(m_state, *m_family, chartStyle(m_kind), twips, m_session.locale);
    });
}

QString ChartWindow::windowName(int kind)
{
    static const char *const names[] = {"frmDoc4", "frmDoc3", "frmDoc2", "frmDoc1", "frmDocSpr", "frmDocWM"};
    // A kind outside 1..6 falls back to the first name.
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
    // A top-level window counts its frame and title bar through frameGeometry. A QMdiSubWindow's
    // own size already includes them.
    const QSize outerPx = outer == this || outer->isWindow() ? outer->frameGeometry().size() : outer->size();
    m_frameExtent = outerPx - size();
    m_outer = QSizeF(pixelsToTwips(outerPx.width(), this), pixelsToTwips(outerPx.height(), this));
    const QSizeF client(pixelsToTwips(width(), this), pixelsToTwips(height(), this));
    // Measured points are marked once per device pixel of the image kept.
    m_state.twipsPerDevicePixel = pixelsToTwips(1.0, this) / std::max(1.0, devicePixelRatioF());
    ++m_redraws;
    // The state keeps the labels from one redraw to the next; the view keeps what is shown.
    setDrawing(redrawChart(m_state, *m_family, chartStyle(m_kind), m_outer, measure(), m_session.locale, client));
}

void ChartWindow::setMeasured(std::shared_ptr<const common::records::MeasuredPoints> points)
{
    m_state.measured = std::move(points);
    redraw();
}

common::chrome::ChartPicture ChartWindow::picture() const
{
    const QSize sizePx = common::chrome::pictureChartSize(size());
    common::chrome::ChartPicture picture{drawing(), sizePx, fonts(), double(logicalDpiY()), m_caption};
    if (sizePx != size()) {
        // Laid out as the window would be at that size, frame included.
        const QSize outerPx = sizePx + m_frameExtent;
        ChartWindowState state;
        state.measured = m_state.measured;
        picture.drawing = redrawChart(state, *m_family, chartStyle(m_kind),
                                      QSizeF(pixelsToTwips(outerPx.width(), this), pixelsToTwips(outerPx.height(), this)),
                                      measure(), m_session.locale,
                                      QSizeF(pixelsToTwips(sizePx.width(), this), pixelsToTwips(sizePx.height(), this)));
    }
    return picture;
}

void ChartWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    redraw();
}

void ChartWindow::pressedOnDrawing(QMouseEvent *)
{
    // Closes the MDI sub-window when there is one, otherwise the top-level window.
    frameWindow()->close();
}

} // namespace velmora
