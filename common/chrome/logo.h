// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gradient banner down the left edge of every dialog: colour bands from
// StartColor at the bottom to EndColor at the top, and the dialog's subject
// written upwards 16 pixels above the bottom edge.
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace common::chrome {

// The picture area the banner draws into ("picLogo"). It keeps the last
// banner as a persistent image and repaints it on exposure.
class LogoPicture : public QWidget {
    Q_OBJECT
public:
    explicit LogoPicture(QWidget *parent = nullptr);

    static constexpr int kWidthTwips = 255;

    QImage &image() { return m_image; }
    void setImage(const QImage &image);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage m_image;
};

// One band of the gradient in pixels, counted from the top of the picture;
// `top` may be negative for the last band.
struct Band {
    int top;
    int height;
    QRgb colour;
};

// The bands of a banner a pixels high, bottom band first. Empty when a <= 0.
std::vector<Band> bannerBands(int heightPx, QColor start, QColor end);

class cLogo {
public:
    enum class Program { Velmora, Dravik };
    explicit cLogo(Program program);

    QString Caption;
    void setDrawingObject(LogoPicture *picture) { m_picture = picture; }
    LogoPicture *drawingObject() const { return m_picture; }

    QColor startColor() const { return m_start; }
    QColor endColor() const { return m_end; }
    // Setting a new value redraws when a drawing object is set; the same value does nothing.
    void setStartColor(QColor colour);
    void setEndColor(QColor colour);
    // A system colour, translated through the application's palette.
    void setStartColor(QPalette::ColorRole role);
    void setEndColor(QPalette::ColorRole role);

    void draw();
    int drawCount() const { return m_draws; }

private:
    QPointer<LogoPicture> m_picture;
    QColor m_start;
    QColor m_end;
    int m_draws = 0;
};

// A window's banner: creates picLogo at (0, 0), keeps it the window's inner
// height (below `topOffsetPx`, for a window with a toolbar) and redraws it
// on every resize.
class WindowLogo : public QObject {
    Q_OBJECT
public:
    WindowLogo(QWidget *window, cLogo::Program program, const QString &caption, int topOffsetPx = 0);
    LogoPicture *picture() const { return m_picture; }
    cLogo &logo() { return m_logo; }
    void setTopOffset(int px);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    QWidget *m_window;
    LogoPicture *m_picture;
    cLogo m_logo;
    int m_top;
};

} // namespace common::chrome
