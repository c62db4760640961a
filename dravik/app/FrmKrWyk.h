// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The full-screen chart window of Dravik. Each chart is drawn by one one-shot
// timer tick into the window's Drawing and kept as a persistent image, which
// is what every exposure repaints; the results file is read again only when
// a new chart is asked for. A click on the window or "ChD" leads to the chart
// dialog (or to the results-file chooser while no existing file is chosen),
// "Open" to the chooser, "Compare" to the chooser of a second run laid over
// the time functions, "Exit" or Escape back to the main window. Until the
// first chart, one grey line in the middle says how to begin.
#include "common/chrome/chart_view.h"
#include "dravik/plotting/chart_readout.h"
#include "dravik/plotting/measured_overlay.h"

#include <array>
#include <optional>

class QAction;
class QLabel;
class QProgressBar;
class QTimer;
class QToolBar;
class QDialog;

namespace dravik {

struct Session;

class FrmKrWyk : public common::chrome::ChartView {
    Q_OBJECT
public:
    FrmKrWyk(Session &session, QWidget *parent = nullptr);

    // Shows a new chart window modally over the whole screen; it is destroyed
    // when closed. A chart confirmed before is drawn again at once.
    static FrmKrWyk *open(Session &session, QWidget *parent);

    // Asks for the chart of `kind` (1..5): its timer fires once, after the
    // dialog that asked has closed. Other kinds do nothing.
    void startChart(qint16 kind);

    // The click on the window and "ChD": the chart dialog, or the chooser
    // while no existing results file is chosen. Returns the dialog shown.
    QDialog *chooseChartOrFile();
    // "Open": the results-file chooser, whatever the state.
    QDialog *openResultsChooser();
    // "Compare", while the time functions are shown: the chooser of the run
    // laid over them; its OK draws them again.
    QDialog *openComparisonChooser();

    // "SaveImage" (Ctrl+S): the chart shown as PNG, SVG or PDF, named after
    // the results file and the chart; returns the path written. Ctrl+C puts
    // the chart's picture on the clipboard.
    QString saveImage();
    void copyImage();

    // "Measured" (Ctrl+M): a measurement file laid over this window's charts
    // (the path attached, empty when none was); Ctrl+Shift+M takes it away.
    QString attachMeasured();
    void removeMeasured();
    const MeasuredAttachment &measured() const { return m_measured; }

    // Charts drawn since the window opened.
    int chartCount() const { return m_charts; }

signals:
    void chartDrawn(qint16 kind);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The chart is laid out in the window's pixels, or in the finer device
    // pixels where the window is too small in its own for the labels (a
    // large scale factor) or its pixels are larger than the device's; it
    // starts under a toolbar grown beyond the layout's room for it.
    double layoutScale() const override;
    double chartTop() const override;
    void pressedOnDrawing(QMouseEvent *event) override;

private:
    void drawChartNow(qint16 kind);
    void placeProgressBar();
    void showStartHint();

    Session &m_session;
    QToolBar *m_toolbar;
    QProgressBar *m_progressBar;
    std::array<QTimer *, 5> m_timers{};
    int m_charts = 0;
    qint16 m_shownKind = 0;
    QAction *m_saveImage = nullptr;
    QAction *m_compare = nullptr;
    QAction *m_exit = nullptr;
    QAction *m_attachMeasured = nullptr;
    QAction *m_removeMeasured = nullptr;
    MeasuredAttachment m_measured;
    QLabel *m_startHint = nullptr;
    std::optional<ChartReadout> m_readout;  // of the chart shown
};

} // namespace dravik
