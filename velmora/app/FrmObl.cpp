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

QProgressBar *progressBar(QWidget *parent, const QString &name, double y)
{
    auto *bar = new common::chrome::PlainProgressBar(parent);
    bar->setObjectName(name);
    place(bar, 480, y, 6495, 255);
    return bar;
}

int barValue(float value)
{
    const auto v = common::text::roundToInt32(value);
    return v ? std::clamp(*v, 0, 100) : 0;
}

} // namespace

FrmObl::FrmObl(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session),
      m_stepper(session.model, session.locale)
{
    setObjectName(QStringLiteral("FrmObl"));
    setWindowTitle(QStringLiteral("Obliczenia"));
    setFixedClientSize(this, 7245, 1605);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Velmora, QStringLiteral("Obl..."));

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = font();
    bold.setBold(true);
    m_label1->setFont(bold);
    place(m_label1, 480, 240, 3960, 195);
    m_label1->setMinimumHeight(QFontMetrics(bold).height());
    m_pasek1 = progressBar(this, QStringLiteral("Pasek1"), 600);
    m_pasek2 = progressBar(this, QStringLiteral("Pasek2"), 1080);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setTimerType(Qt::PreciseTimer);
    m_timer1->setInterval(std::max(0, session.computeIntervalMs));
    connect(m_timer1, &QTimer::timeout, this, &FrmObl::onTimer1);
}

FrmObl *FrmObl::open(Session &session, QWidget *parent)
{
    auto *window = new FrmObl(session, parent);
    showModal(window);
    window->m_timer1->start();
    return window;
}

void FrmObl::onTimer1()
{
    if (m_done)
        return;
    ++m_ticks;
    if (m_stepper.tick()) {
        m_done = true;
        m_timer1->stop();
        accept();
        emit familyComputed();
        return;
    }
    m_label1->setText(m_stepper.label1());
    m_pasek1->setValue(barValue(m_stepper.pasek1()));
    m_pasek2->setValue(barValue(m_stepper.pasek2()));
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

void FrmObl::reject()
{
    if (m_done)
        QDialog::reject();
}

} // namespace velmora
