// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/FrmObl.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/chrome/progress_bar.h"
#include "common/chrome/window_helpers.h"
#include "common/text/rounding.h"
#include "common/ui/save_flow.h"
#include "dravik/app/session.h"

#include <QTimer>

namespace dravik {

using namespace common::chrome::layout;

namespace {

QTimer *tickTimer(QObject *parent, const QString &name, int intervalMs)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(std::max(0, intervalMs));
    return timer;
}

} // namespace

FrmObl::FrmObl(Session &session, QWidget *parent, double initialStep)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session),
      m_run(std::make_unique<SimulationRun>(session.data, session.locale, initialStep))
{
    setObjectName(QStringLiteral("FrmObl"));
    setWindowTitle(m_run->caption());
    setFixedClientSize(this, 7815, 870);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Dravik, QStringLiteral("Obl..."));
    common::chrome::trimWindowMenu(this, common::chrome::FrameClose::Refused);

    m_progressBar = new common::chrome::PlainProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    place(m_progressBar, 600, 240, 6975, 375);

    m_voltageTimer = tickTimer(this, QStringLiteral("Timer1"), session.simulationIntervalMs);
    m_currentTimer = tickTimer(this, QStringLiteral("Timer2"), session.simulationIntervalMs);
    connect(m_voltageTimer, &QTimer::timeout, this, &FrmObl::onTick);
    connect(m_currentTimer, &QTimer::timeout, this, &FrmObl::onTick);

    m_revealTimer = new QTimer(this);
    m_revealTimer->setObjectName(QStringLiteral("TimerReveal"));
    m_revealTimer->setSingleShot(true);
    m_revealTimer->setInterval(std::max(0, session.progressRevealMs));
    connect(m_revealTimer, &QTimer::timeout, this, &FrmObl::reveal);
}

FrmObl::~FrmObl() = default;

FrmObl *FrmObl::open(Session &session, QWidget *parent, double initialStep)
{
    auto *window = new FrmObl(session, parent, initialStep);
    // Modal at once, on the screen only later: Qt keeps a window it does not
    // show on the screen in its list of modal windows, so the other windows
    // are blocked from the first tick on.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    showModal(window);
    window->start();
    return window;
}

void FrmObl::reveal()
{
    if (m_revealed || m_run->finished())
        return;
    m_revealed = true;
    // Between hiding and showing again no event is processed, so no other
    // window can take input in between.
    hide();
    setAttribute(Qt::WA_DontShowOnScreen, false);
    show();
    raise();
    activateWindow();
}

void FrmObl::start()
{
    // Only the timer of the run's supply law ticks.
    if (m_session.data.SupplyMode == SupplyModes::CurrentLimit)
        m_currentTimer->start();
    else
        m_voltageTimer->start();
    m_revealTimer->start();
}

void FrmObl::onTick()
{
    if (m_run->finished())
        return;
    ++m_ticks;
    const bool ended = m_run->tick();
    setWindowTitle(m_run->caption());
    if (const auto value = common::text::roundToInt32(m_run->progress()))
        m_progressBar->setValue(std::clamp(*value, 0, 100));
    if (!ended)
        return;

    m_voltageTimer->stop();
    m_currentTimer->stop();
    m_revealTimer->stop();
    // A run that could not leave its results file says so; the data stay.
    if (!m_run->resultsError().isEmpty())
        common::ui::showWriteFailure(m_session.prompts, this, m_run->resultsError());
    emit runFinished(runSummary(*m_run, m_session.locale));
    // A short run can end before the window system has finished showing the
    // window; the main window then takes the keyboard back explicitly.
    QWidget *owner = parentWidget();
    accept();
    if (owner)
        owner->activateWindow();
}

} // namespace dravik
