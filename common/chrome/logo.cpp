// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/logo.h"

#include "common/chrome/window_helpers.h"
#include "common/text/rounding.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPainter>
#include <cmath>

namespace common::chrome {

LogoPicture::LogoPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picLogo"));
    // paintEvent covers the rectangle itself, so Qt does not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
}

void LogoPicture::setImage(const QImage &image)
{
    // Drawn as given at (0, 0), unscaled. cLogo::draw makes it exactly the picture's size.
    m_image = image;
    update();
}

void LogoPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_image.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawImage(0, 0, m_image);
}

std::vector<Band> bannerBands(int heightPx, QColor start, QColor end)
{
    std::vector<Band> bands;
    const int a = heightPx;
    if (a <= 0)
        return bands;  // the colour step would divide by zero
    // The band height is one pixel up to a height of 509 pixels, and a / 255 pixels above that.
    // For example, a = 600 gives s = 2.
    const int s = std::max(1, a / 255);
    const int startRgb[3] = {start.red(), start.green(), start.blue()};
    const double delta[3] = {double(end.red() - start.red()), double(end.green() - start.green()),
                             double(end.blue() - start.blue())};
    int c[3] = {startRgb[0], startRgb[1], startRgb[2]};
    int bottom = a;
    bands.reserve(std::size_t(a / s + 1));
    // Walks d from a down to 0 in steps of s, which gives a / s + 1 bands, bottom first. With a =
    // 100 and s = 1 there are 101 bands with tops 99 down to -1, so the last lies just above the
    // picture.
    for (int d = a; d >= 0; d -= s) {
        // The band takes the colour computed on the pass before, so the bottom band is exactly the
        // start colour.
        bands.push_back({bottom - s, s, qRgb(c[0], c[1], c[2])});
        bottom -= s;
        for (int i = 0; i < 3; ++i) {
            // The step is the share of the way up, (a − d) / a, of each channel's difference. For
            // example, with a = 100 and red going from 0 to 255, d = 90 gives 10 × 255 / 100 =
            // 25.5 before rounding. A result roundToInt16 cannot give counts as no step, and the
            // sum is clamped to 0..255.
            const auto step = common::text::roundToInt16(double(a - d) * delta[i] / double(a));
            c[i] = std::clamp(startRgb[i] + (step ? *step : 0), 0, 255);
        }
    }
    return bands;
}

cLogo::cLogo(Program program)
{
    // The first program runs from black to red; any other runs from blue to black.
    if (program == Program::Velmora) {
        m_start = QColor(0, 0, 0);
        m_end = QColor(255, 0, 0);
    } else {
        m_start = QColor(0, 0, 255);
        m_end = QColor(0, 0, 0);
    }
}

void cLogo::setStartColor(QColor colour)
{
    if (colour == m_start)
        return;
    m_start = colour;
    // QPointer becomes null when the picture is destroyed. Colours set after that are kept without
    // drawing.
    if (m_picture)
        draw();
}

void cLogo::setEndColor(QColor colour)
{
    if (colour == m_end)
        return;
    m_end = colour;
    if (m_picture)
        draw();
}

// The role is read from the application palette at the time of the call; later palette changes are
// not followed.
void cLogo::setStartColor(QPalette::ColorRole role) { setStartColor(QApplication::palette().color(role)); }
void cLogo::setEndColor(QPalette::ColorRole role) { setEndColor(QApplication::palette().color(role)); }

void cLogo::draw()
{
    if (!m_picture)
        return;
    // Counted before the size check, so a draw on an empty picture still counts. fit() skips
    // redraws only once the count is above zero.
    ++m_draws;
    const int a = m_picture->height();
    const int w = m_picture->width();
    if (a <= 0 || w <= 0)
        return;
    // The image is exactly the widget's size in pixels with no device pixel ratio, so bands map to
    // pixel rows one to one.
    QImage image(w, a, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const Band &band : bannerBands(a, m_start, m_end))
        painter.fillRect(QRect(0, band.top, w, band.height), QColor(band.colour));

    // The caption runs upwards from 16 pixels above the bottom edge, its cell
    // to the right of x = 0, in the picture's font at the screen's DPI.
    const QFont source = m_picture->font();
    QFont font(source.family());
    // The point size is rounded to whole points, then turned into pixels at the picture's logical
    // DPI. For example, 9.75 rounds to 10, and at 96 DPI 10 × 96 / 72 = 13.33 rounds to 13 pixels,
    // never below 1.
    const int points = int(std::nearbyint(source.pointSizeF()));
    font.setPixelSize(std::max(1, int(std::lround(points * m_picture->logicalDpiY() / 72.0))));
    font.setBold(source.bold());
    font.setItalic(source.italic());
    font.setUnderline(source.underline());
    font.setStrikeOut(source.strikeOut());
    painter.setFont(font);
    painter.setPen(m_picture->palette().color(QPalette::Base));
    // After the move to 16 pixels above the bottom and the −90° turn, text x runs up the picture
    // and text y runs right. A baseline at the ascent therefore puts the top of the text cell at x
    // = 0.
    painter.translate(0, a - 16);
    painter.rotate(-90);
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), Caption);
    painter.end();
    m_picture->setImage(image);
}

WindowLogo::WindowLogo(QWidget *window, cLogo::Program program, const QString &caption, int topOffsetPx)
    : QObject(window), m_window(window), m_picture(new LogoPicture(window)), m_logo(program), m_top(topOffsetPx)
{
    m_logo.setDrawingObject(m_picture);
    m_logo.Caption = caption;
    // The width is fixed at 255 twips at the window's DPI; fit() sets the height.
    m_picture->setFixedWidth(twipsToPixels(LogoPicture::kWidthTwips, window));
    // Lowered below its siblings, so controls placed over the left edge stay visible.
    m_picture->lower();
    window->installEventFilter(this);
    fit();
}

void WindowLogo::setTopOffset(int px)
{
    m_top = px;
    fit();
}

bool WindowLogo::eventFilter(QObject *watched, QEvent *event)
{
    // Both Resize and Show refit the picture. The event is always passed on, never consumed.
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fit();
    return QObject::eventFilter(watched, event);
}

void WindowLogo::fit()
{
    // std::abs keeps the height non-negative when the offset exceeds the window height. For
    // example, a 100-pixel window with an offset of 120 gives a height of 20.
    const int height = std::abs(m_window->height() - m_top);
    // Skips the redraw when the geometry is unchanged and a draw has already happened. The count
    // makes the first fit draw even if the geometry already matches.
    if (m_picture->geometry() == QRect(0, m_top, m_picture->width(), height) && m_logo.drawCount() > 0)
        return;
    m_picture->setGeometry(0, m_top, m_picture->width(), height);
    m_logo.draw();
}

} // namespace common::chrome
