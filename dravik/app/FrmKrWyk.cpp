// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/FrmKrWyk.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/progress_bar.h"
#include "common/chrome/window_helpers.h"
#include "common/text/rounding.h"
#include "common/ui/action_table.h"
#include "common/ui/file_types.h"
#include "dravik/app/FrmWCh.h"
#include "dravik/app/FrmWybP.h"
#include "dravik/app/icons.h"
#include "dravik/app/session.h"
#include "dravik/plotting/charts.h"
#include "dravik/plotting/plot_selection.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <cmath>

namespace dravik {

using common::chrome::pixelsToTwips;
using namespace common::chrome::layout;

namespace {

constexpr double kToolbarTwips = 420;
constexpr double kProgressBarTwips = 255;

// The least chart, in pixels of its layout, whose labels keep apart: the
// smallest screen the layout was made for.
constexpr double kLeastLayoutWidth = 800, kLeastLayoutHeight = 600;

QRect screenGeometry(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

} // namespace

FrmKrWyk::FrmKrWyk(Session &session, QWidget *parent)
    // Owned by the main window, the chart window has no taskbar entry of its
    // own; without an owner a tool window gives the same.
    : ChartView(parent, Qt::Window | Qt::FramelessWindowHint | (parent ? Qt::Widget : Qt::Tool)),
      m_session(session)
{
    setObjectName(QStringLiteral("FrmKrWyk"));
    setWindowTitle(QStringLiteral("Przebiegi"));
    setWindowIcon(icons::program());
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    chartDrawing().background = 0xff000000;
    prepareChartLabels(chartDrawing());
    setReadoutFunction([this](QPointF twips) -> std::optional<common::drawing::Readout> {
        if (!m_readout)
            return std::nullopt;
        auto readout = m_readout->at(twips, m_session.locale);
        if (readout) {
            if (auto line = m_measured.nearest(twips, m_session.locale))
                readout->lines.push_back(*line);
        }
        return readout;
    });

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->setAutoFillBackground(true);
    const int barHeight = px(kToolbarTwips, this);
    m_toolbar->setIconSize(QSize(barHeight - 8, barHeight - 8));
    // Picture buttons named by their keys. Saving waits for a chart,
    // comparing for the time functions; Ctrl+C has no button.
    const auto picture = [](const char *key) { return icons::toolbar(QString::fromLatin1(key)); };
    const common::ui::ActionRow rows[] = {
        {.name = "Open", .text = {}, .key = QKeySequence(Qt::CTRL | Qt::Key_O), .toolbarPlace = 0, .button = "Open",
         .toolTip = QStringLiteral("Otwórz plik z danymi..."), .icon = picture("Open"),
         .slot = [this] { openResultsChooser(); }},
        {.name = "ChD", .text = {}, .key = QKeySequence(Qt::CTRL | Qt::Key_R), .toolbarPlace = 1, .button = "ChD",
         .toolTip = QStringLiteral("Charakterystyki"), .icon = picture("ChD"), .slot = [this] { chooseChartOrFile(); }},
        {.name = "SaveImage", .text = {}, .key = QKeySequence(Qt::CTRL | Qt::Key_S), .toolbarPlace = 2,
         .button = "SaveImage", .toolTip = QStringLiteral("Zapisz wykres jako..."), .icon = picture("SaveImage"),
         .enabled = false, .slot = [this] { saveImage(); }, .keep = &m_saveImage},
        {.name = "Compare", .text = {}, .key = QKeySequence(Qt::CTRL | Qt::Key_P), .toolbarPlace = 3,
         .button = "Compare", .toolTip = QStringLiteral("Porównaj z innym plikiem wyników..."),
         .icon = picture("Compare"), .enabled = false, .slot = [this] { openComparisonChooser(); },
         .keep = &m_compare},
        {.name = "Exit", .text = {}, .key = QKeySequence(Qt::Key_Escape), .toolbarPlace = 6, .button = "Exit",
         .toolTip = QStringLiteral("Zamknij"), .icon = picture("Exit"), .slot = [this] { close(); },
         .keep = &m_exit},
        {.name = "Measured", .text = {}, .key = QKeySequence(Qt::CTRL | Qt::Key_M), .toolbarPlace = 4,
         .button = "Measured", .toolTip = QStringLiteral("Dołącz pomiary..."),
         .icon = style()->standardIcon(QStyle::SP_FileDialogContentsView), .enabled = false,
         .slot = [this] { attachMeasured(); }, .keep = &m_attachMeasured},
        {.name = "RemoveMeasured", .text = {}, .key = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
         .toolbarPlace = 5, .button = "RemoveMeasured", .toolTip = QStringLiteral("Usuń pomiary"),
         .icon = style()->standardIcon(QStyle::SP_DialogDiscardButton), .enabled = false,
         .slot = [this] { removeMeasured(); }, .keep = &m_removeMeasured},
        {.name = "CopyImage", .text = {}, .key = QKeySequence::Copy, .slot = [this] { copyImage(); }},
    };
    common::ui::buildActions(this, rows, m_toolbar);
    // The tooltips name the keys, and a screen reader says them as well.
    for (QAction *action : m_toolbar->actions())
        common::chrome::showShortcutInToolTip(action);
    common::chrome::nameToolbarButtons(m_toolbar);
    common::chrome::letKeyboardReachToolbar(m_toolbar);

    // A label over the black window, not a part of the drawing: it never
    // reaches a saved or copied chart. Clicks pass through it to the window.
    m_startHint = new QLabel(this);
    m_startHint->setObjectName(QStringLiteral("LabelStart"));
    m_startHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_startHint->setAlignment(Qt::AlignCenter);
    QPalette grey = m_startHint->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    m_startHint->setPalette(grey);

    m_progressBar = new common::chrome::PlainProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->hide();

    for (int k = 0; k < 5; ++k) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("Timer%1").arg(k + 1));
        timer->setSingleShot(true);
        timer->setInterval(1);
        const qint16 kind = qint16(k + 1);
        connect(timer, &QTimer::timeout, this, [this, kind] { drawChartNow(kind); });
        m_timers[k] = timer;
    }

    // Loading: the whole screen, then the chart confirmed last, if its file
    // is still there and still a results file.
    setGeometry(screenGeometry(this));
    placeProgressBar();
    showStartHint();
    startChart(setUpChartWindow(session.plot));
}

FrmKrWyk *FrmKrWyk::open(Session &session, QWidget *parent)
{
    auto *window = new FrmKrWyk(session, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->showFullScreen();
    window->raise();
    window->activateWindow();
    return window;
}

void FrmKrWyk::startChart(qint16 kind)
{
    if (kind >= ChartKinds::DynamicCharacteristic && kind <= ChartKinds::PowerEfficiency)
        m_timers[kind - 1]->start();
}

QDialog *FrmKrWyk::chooseChartOrFile()
{
    if (dravik::chooseChartOrFile(m_session.plot) == ChartOrFile::ResultsChooser)
        return openResultsChooser();
    FrmWCh *dialog = FrmWCh::open(m_session, this);
    connect(dialog, &FrmWCh::chartRequested, this, &FrmKrWyk::startChart);
    return dialog;
}

QDialog *FrmKrWyk::openResultsChooser()
{
    FrmWybP *chooser = FrmWybP::open(m_session, this);
    // A file chosen changes what the next click does.
    connect(chooser, &QDialog::finished, this, &FrmKrWyk::showStartHint);
    return chooser;
}

QDialog *FrmKrWyk::openComparisonChooser()
{
    FrmWybP *chooser = FrmWybP::open(m_session, this, FrmWybP::Purpose::Comparison);
    // Drawn again as the window draws on opening: the chart's own file may
    // have been changed in the other chooser and no longer pass its checks.
    connect(chooser, &QDialog::accepted, this, [this] { startChart(setUpChartWindow(m_session.plot)); });
    return chooser;
}

void FrmKrWyk::showStartHint()
{
    if (m_charts > 0)
        return;
    m_startHint->setText(dravik::chooseChartOrFile(m_session.plot) == ChartOrFile::ResultsChooser
                             ? QStringLiteral("Kliknij w oknie lub pierwszy przycisk paska, aby wybrać plik z wynikami.")
                             : QStringLiteral("Kliknij w oknie, aby wybrać rodzaj wykresu."));
    m_startHint->setGeometry(0, (height() - m_startHint->sizeHint().height()) / 2, width(),
                             m_startHint->sizeHint().height());
    m_startHint->show();
}

void FrmKrWyk::drawChartNow(qint16 kind)
{
    m_timers[kind - 1]->stop();

    ChartInput input;
    const QPointF corner = chartTwips(QPointF(width(), height()));
    input.width = int(std::lround(corner.x()));
    input.height = int(std::lround(corner.y()));
    input.measure = measure();
    input.locale = m_session.locale;
    // The finest picture of the chart is the window's own, in device pixels.
    input.deviceDpi = logicalDpiY() * layoutScale();
    input.progress = [this](float value) {
        const auto whole = common::text::roundToInt32(value);
        const int shown = whole ? std::clamp(*whole, 0, 100) : m_progressBar->value();
        if (shown == m_progressBar->value())
            return;
        m_progressBar->setValue(shown);
        // The drawing holds the event loop, so the bar is painted right away.
        m_progressBar->repaint();
    };

    hideReadout();
    m_readout.reset();

    placeProgressBar();
    m_progressBar->setValue(0);
    m_progressBar->show();
    m_progressBar->repaint();
    ChartScene scene = drawChartOfFile(kind, m_session.plot, m_session.plot.ResultsPath, input, drawing().labels);
    // Markers one per pixel of the layout the chart is painted in.
    const QString measuredProblem =
        m_measured.layOver(scene.drawing, scene.mapping, kind, curveFlags(m_session.plot),
                           chartTwips(QPointF(1, 0)).x() - chartTwips(QPointF(0, 0)).x(), measure());
    chartDrawing() = std::move(scene.drawing);
    m_progressBar->hide();
    m_readout.emplace(std::move(scene.readout));
    if (!scene.readProblem.isEmpty())
        m_session.prompts.message(this, common::ui::Icon::Error, QStringLiteral(" Błąd pliku."),
                                  scene.readProblem + QStringLiteral("\r Wykres jest niepełny."));
    if (!measuredProblem.isEmpty())
        m_session.prompts.message(this, common::ui::Icon::Warning, QStringLiteral(" Pomiary."), measuredProblem);

    // The persistent image: shapes and labels together, as the chart left them.
    keepImage();
    ++m_charts;
    m_startHint->hide();
    m_shownKind = kind;
    m_saveImage->setEnabled(true);
    m_compare->setEnabled(kind == ChartKinds::TimeFunctions);
    m_attachMeasured->setEnabled(measuredNeed(kind, curveFlags(m_session.plot)).has_value());
    m_removeMeasured->setEnabled(m_measured.attached());
    emit chartDrawn(kind);
}

QString FrmKrWyk::attachMeasured()
{
    if (m_shownKind == 0)
        return {};
    const QString path = m_session.prompts.openFileName(
        this, common::ui::measuredPointsTitle(), common::ui::measuredPointsFilter(),
        m_session.data.WorkFolder);
    if (path.isEmpty())
        return {};
    const QString problem = m_measured.attach(path, m_shownKind, curveFlags(m_session.plot));
    if (!problem.isEmpty()) {
        m_session.prompts.message(this, common::ui::Icon::Warning, QStringLiteral(" Pomiary."), problem);
        return {};
    }
    startChart(m_shownKind);
    return path;
}

void FrmKrWyk::removeMeasured()
{
    if (!m_measured.attached())
        return;
    m_measured.remove();
    startChart(m_shownKind);
}

double FrmKrWyk::layoutScale() const
{
    // The window's own pixels while it is large enough for the layout, else
    // the finer device pixels, so that small logical sizes (a large scale
    // factor) still give the labels room; below a ratio of 1 the device
    // pixels are what the window shows.
    const double ratio = devicePixelRatioF();
    const double deviceWidth = width() * ratio, deviceHeight = height() * ratio;
    return std::max(1.0, std::min({ratio, deviceWidth / kLeastLayoutWidth, deviceHeight / kLeastLayoutHeight}));
}

double FrmKrWyk::chartTop() const
{
    // The toolbar is as high as the layout has room for while the layout
    // follows the window's pixels; when it follows finer device pixels, the
    // chart starts lower by what the toolbar takes beyond that room.
    const double bar = px(kToolbarTwips, this);
    return std::max(0.0, bar * (std::max(1.0, devicePixelRatioF()) - layoutScale()));
}

QString FrmKrWyk::saveImage()
{
    // No title line: the chart names its results file and its kind itself,
    // and the full-screen window is never smaller than the desktop.
    return saveChart(m_session.prompts, m_session.data.WorkFolder, chartFileName(m_session.plot.ResultsPath, m_shownKind));
}

void FrmKrWyk::copyImage()
{
    copyChart();
}

void FrmKrWyk::placeProgressBar()
{
    const int barHeight = px(kProgressBarTwips, this);
    m_progressBar->setGeometry(0, height() - barHeight, width(), barHeight);
}

void FrmKrWyk::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_toolbar->setGeometry(0, 0, width(), px(kToolbarTwips, this));
    placeProgressBar();
    if (m_startHint->isVisibleTo(this))
        showStartHint();
}

void FrmKrWyk::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves the window as "Zamknij" does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_exit->trigger();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmKrWyk::pressedOnDrawing(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        chooseChartOrFile();
}

} // namespace dravik
