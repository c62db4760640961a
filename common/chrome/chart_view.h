// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart widget both programs show their charts in. It keeps the chart's
// Drawing and the image painted from it once, in device pixels, and every
// exposure paints that image again; nothing is laid out or read on a repaint.
// While the pointer moves over it, the values the window's readout function
// gives are laid over the image in a ValueReadout, never into it. A press on
// a label of the drawing does nothing; a press on the drawing itself goes to
// the window (pressedOnDrawing). Saving and copying take the chart's
// picture().
//
// The chart is laid out in pixels of its own: by default the window's pixels,
// or the device's where these are finer (a device pixel ratio above 1). A
// window may lay it out at another scale and lower down (layoutScale,
// chartTop); chartTwips and windowPixels convert between the window and the
// layout, and everything the widget does with the pointer goes through them.
#include "common/chrome/chart_export.h"
#include "common/chrome/value_readout.h"
#include "common/drawing/drawing.h"
#include "common/drawing/readout.h"
#include "common/drawing/renderer.h"
#include "common/ui/prompts.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

namespace common::chrome {

class ChartView : public QWidget {
    Q_OBJECT
public:
    // The values under a point of the chart (twips of its layout); nullopt
    // where there is nothing to read.
    using ReadoutFunction = std::function<std::optional<common::drawing::Readout>(QPointF)>;

    explicit ChartView(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~ChartView() override;

    // The chart shown, and the image kept of it (device pixels, with the
    // widget's device pixel ratio where that is above 1).
    const common::drawing::Drawing &drawing() const { return m_drawing; }
    const QImage &image() const { return m_image; }
    // Whether a chart has been kept since the widget was made.
    bool hasChart() const { return m_kept; }

    // Takes `drawing` as the chart and keeps its image (keepImage).
    void setDrawing(common::drawing::Drawing drawing);
    // Paints the image of drawing() at the widget's present size; what the
    // overlay showed belonged to the chart before and goes.
    void keepImage();

    // The faces the chart's labels are written in and measured with.
    const common::drawing::FontSet &fonts() const { return m_fonts; }
    const common::drawing::TextMeasure &measure() const { return m_measure; }
    void setFonts(const common::drawing::FontSet &fonts);

    void setReadoutFunction(ReadoutFunction readout) { m_readoutAt = std::move(readout); }
    // The values under the pointer, shown while it moves over the plot;
    // hideReadout takes them away until the pointer moves again.
    const ValueReadout *valueReadout() const { return m_valueReadout; }
    void hideReadout();

    // A point of the widget (its own pixels) in twips of the chart's layout,
    // and back; the size of the layout, in twips.
    QPointF chartTwips(QPointF pixels) const;
    QPointF windowPixels(QPointF twips) const;
    QSizeF chartSize() const;

    // The chart as it leaves the window: by default drawing() at the size of
    // its layout, without a title.
    virtual ChartPicture picture() const;
    // "Zapisz wykres jako..." of picture(), offering `suggestedName` in
    // `folder`: the path written, or empty (nothing is offered before the
    // first chart). copyChart puts picture() on the clipboard.
    QString saveChart(common::ui::Prompts &prompts, const QString &folder, const QString &suggestedName);
    void copyChart();

protected:
    // Device pixels per pixel of the chart's layout; the default follows the
    // device pixel ratio down to 1.
    virtual double layoutScale() const;
    // Where the chart starts, in device pixels from the widget's top.
    virtual double chartTop() const { return 0; }
    // A press of any button on the drawing, not on one of its labels.
    virtual void pressedOnDrawing(QMouseEvent *event) { Q_UNUSED(event); }
    // Drawing state a window fills in place before keepImage().
    common::drawing::Drawing &chartDrawing() { return m_drawing; }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showReadoutAt(QPointF pointer);

    common::drawing::Drawing m_drawing;
    QImage m_image;
    bool m_kept = false;
    common::drawing::FontSet m_fonts;
    common::drawing::TextMeasure m_measure;
    ReadoutFunction m_readoutAt;
    ValueReadout *m_valueReadout;
};

} // namespace common::chrome
