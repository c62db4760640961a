// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The overlay that shows a chart's values under the pointer: a child laid
// over the whole chart widget, invisible to the mouse, so a press reaches the
// chart as before. It paints only the line and the box, and repaints only
// where they were and where they go, so following the pointer never paints
// the chart again.
#include "common/drawing/readout.h"

#include <QRect>
#include <QWidget>
#include <optional>

namespace common::chrome {

// The colour a line of `colour` is written in on the box: a curve's own
// colour, lightened towards white as far as needed to stand out from the
// dark box as ordinary text does (a contrast of at least 4.5 to 1); a dark
// blue reads as a lighter blue.
QColor readableOnReadoutBox(QRgb colour);

class ValueReadout : public QWidget {
    Q_OBJECT
public:
    // Lies over `chart` and follows its size.
    explicit ValueReadout(QWidget *chart);

    // Shows `readout` (twips of the chart) with its box near `pointer`
    // (pixels of the chart), kept inside the chart.
    void showReadout(const common::drawing::Readout &readout, QPoint pointer);
    void hideReadout();
    // What is shown; nullopt when nothing is.
    const std::optional<common::drawing::Readout> &shown() const { return m_readout; }
    // The box as last laid out, in pixels of the chart; empty when hidden.
    QRect boxRect() const { return m_box; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect lineRect() const;
    QRect markRect() const;  // empty without a mark

    std::optional<common::drawing::Readout> m_readout;
    int m_x = 0, m_top = 0, m_bottom = 0;  // the line, pixels
    std::optional<QPoint> m_mark;          // pixels
    QRect m_box;
};

} // namespace common::chrome
