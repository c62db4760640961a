// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart window: one characteristic of the family computed last when the
// window opened, drawn again on every size change and kept as a persistent
// image. The window keeps that computed family (not the whole model) with its
// caption, so a later computation leaves it as it was: a student can set the
// charts of two runs side by side. The family is a value that never changes:
// the windows of one computation, and what is printed, saved or copied from
// them, share it rather than copying it. The image, the values under the
// pointer and the labels' presses are the ChartView's; a press on the drawing
// closes the window.
#include "common/chrome/chart_view.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/model/velmora_model.h"

#include <memory>

namespace velmora {

struct Session;

class ChartWindow : public common::chrome::ChartView {
    Q_OBJECT
public:
    ChartWindow(Session &session, int kind, QWidget *parent = nullptr);

    // frmDoc4, frmDoc3, frmDoc2, frmDoc1, frmDocSpr, frmDocWM for kinds 1..6.
    static QString windowName(int kind);

    int kind() const { return m_kind; }
    // The chart for a picture file or the clipboard: captioned, and drawn
    // afresh at 1024 × 768 when the window is smaller (the window stays).
    common::chrome::ChartPicture picture() const override;
    // The caption and the family the window was opened with.
    const QString &caption() const { return m_caption; }
    const ComputedFamily &family() const { return *m_family; }
    const std::shared_ptr<const ComputedFamily> &sharedFamily() const { return m_family; }
    int redrawCount() const { return m_redraws; }
    // The outer size the last redraw used, in twips.
    QSizeF outerSize() const { return m_outer; }

    // Runs the drawing procedure for the window's present size.
    void redraw();

    // Points measured on the motor, laid over this window's chart until
    // removed (null); the window is redrawn.
    void setMeasured(std::shared_ptr<const common::records::MeasuredPoints> points);
    const std::shared_ptr<const common::records::MeasuredPoints> &measured() const { return m_state.measured; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void pressedOnDrawing(QMouseEvent *event) override;

private:
    QWidget *frameWindow();

    Session &m_session;
    int m_kind;
    std::shared_ptr<const ComputedFamily> m_family;
    QString m_caption;
    ChartWindowState m_state;
    QSizeF m_outer;
    QSize m_frameExtent;  // outer size less client size, pixels
    int m_redraws = 0;
};

} // namespace velmora
