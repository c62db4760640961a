// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/FrmObl.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/chrome/progress_bar.h"
#include "common/text/rounding.h"
#include "velmora/app/session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace velmora {

using namespace common::chrome::layout;

namespace {

// Each bar spans the same left edge and width; only its height on the form differs.
QProgressBar *progressBar(QWidget *parent, const QString &name, double y)
{
    auto *bar = new common::chrome::PlainProgressBar(parent);
    bar->setObjectName(name);
    place(bar, 480, y, 6495, 255);
    return bar;
}

// Rounds a percentage and clamps it to 0..100: 37.6 shows as 38 and 120 as 100; a value
// roundToInt32 cannot round shows as 0.
int barValue(float value)
{
    const auto v = common::text::roundToInt32(value);
    return v ? std::clamp(*v, 0, 100) : 0;
}

} // namespace

// Without WindowCloseButtonHint the title bar has no close box; closeEvent and reject below also
// refuse closing while the computation runs.
FrmObl::FrmObl(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session),
      m_stepper(session.model, session.locale)
{
    setObjectName(QStringLiteral("FrmObl"));
    setWindowTitle(QStringLiteral("Obliczenia"));
    setFixedClientSize(this, 7245, 1605);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Velmora, QStringLiteral("Obl..."));

    m_curveLabel = new QLabel(this);
    m_curveLabel->setObjectName(QStringLiteral("Label1"));
    QFont bold = font();
    bold.setBold(true);
    m_curveLabel->setFont(bold);
    place(m_curveLabel, 480, 240, 3960, 195);
    m_curveLabel->setMinimumHeight(QFontMetrics(bold).height());
    m_curveBar = progressBar(this, QStringLiteral("Pasek1"), 600);
    m_familyBar = progressBar(this, QStringLiteral("Pasek2"), 1080);

    m_sliceTimer = new QTimer(this);
    m_sliceTimer->setObjectName(QStringLiteral("Timer1"));
    m_sliceTimer->setTimerType(Qt::PreciseTimer);
    // A negative interval from the session is treated as 0, which lets the timer fire whenever the
    // event loop is idle.
    m_sliceTimer->setInterval(std::max(0, session.computeIntervalMs));
    connect(m_sliceTimer, &QTimer::timeout, this, &FrmObl::computeNextSlice);
}

FrmObl *FrmObl::open(Session &session, QWidget *parent)
{
    auto *window = new FrmObl(session, parent);
    showModal(window);
    // The timer is started only after showModal, so no slice is computed before the window has
    // been shown.
    window->m_sliceTimer->start();
    return window;
}

void FrmObl::computeNextSlice()
{
    // A timeout already queued when the family completed does nothing.
    if (m_done)
        return;
    ++m_ticks;
    // tick() returning true means the family is complete; the window is accepted before
    // familyComputed is emitted, so listeners see it already closed.
    if (m_stepper.tick()) {
        m_done = true;
        m_sliceTimer->stop();
        accept();
        emit familyComputed();
        return;
    }
    m_curveLabel->setText(m_stepper.curveCaption());
    m_curveBar->setValue(barValue(m_stepper.curveProgress()));
    m_familyBar->setValue(barValue(m_stepper.familyProgress()));
}

void FrmObl::closeEvent(QCloseEvent *event)
{
    // Only the end of the computation closes the window.
    if (!m_done) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape calls reject(); while the computation runs it is ignored.
void FrmObl::reject()
{
    if (m_done)
        QDialog::reject();
}

} // namespace velmora
