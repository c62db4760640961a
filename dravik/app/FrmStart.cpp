// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/FrmStart.h"

#include "common/chrome/form_layout.h"
#include "common/text/rounding.h"
#include "dravik/app/program_texts.h"
#include "dravik/app/session.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace dravik {

using namespace common::chrome::layout;

namespace {

// Creates a stopped timer with the splash as its Qt parent, so it is deleted with the window; the
// object name lets the timer be found by name, and the precise type keeps the 1 ms fade ticks as
// close to their interval as the platform allows.
QTimer *timer(QObject *parent, const char *name, int intervalMs)
{
    auto *t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(intervalMs);
    t->setTimerType(Qt::PreciseTimer);
    return t;
}

// Labels draw their text in the palette's WindowText role, so the palette is copied, changed in
// that one role and set back; the label's other colours stay as they were.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

FrmStart::FrmStart(Session &session, const QString &currentFolder, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmStart"));
    setWindowTitle(QStringLiteral("Dravik"));
    setFocusPolicy(Qt::StrongFocus);

    // White, the size of the screen.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the splash falls back to an 800 × 600 window at the origin.
    setGeometry(screen ? screen->geometry() : QRect(0, 0, 800, 600));

    const QStringList title = texts::titleLines();
    // The title text must supply at least two lines, since both are indexed without a check.
    const QString captions[4] = {title[0], title[1], texts::splashDescription(), texts::creditLine()};
    const QFont fonts[4] = {arialFont(18, false), arialFont(18, false), arialFont(9, false), arialFont(12, true)};
    // Until a fade reaches them the texts show in the highlighted-text colour.
    const QColor designColour = palette().color(QPalette::HighlightedText);
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(captions[i], this);
        label->setObjectName(QStringLiteral("LbL(%1)").arg(i));
        label->setFont(fonts[i]);
        // A translucent label background lets the white window show around the text while the
        // colours fade.
        label->setAttribute(Qt::WA_TranslucentBackground);
        setTextColour(label, designColour);
        m_labels[i] = label;
    }
    m_labels[2]->setWordWrap(true);
    m_labels[2]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Runs after the geometry is set, because the positions are fractions of the window's width
    // and height.
    layOut();

    m_closeTimer = timer(this, "Timer1", 100);
    m_titleFadeTimer = timer(this, "Timer2", 1);
    m_textFadeTimer = timer(this, "Timer3", 1);
    connect(m_closeTimer, &QTimer::timeout, this, &FrmStart::onCloseTick);
    connect(m_titleFadeTimer, &QTimer::timeout, this, &FrmStart::onTitleFadeTick);
    connect(m_textFadeTimer, &QTimer::timeout, this, &FrmStart::onTextFadeTick);

    // Only the title fade starts here; onTitleFadeTick starts the text fade once the title has
    // reached its last step.
    m_titleFadeTimer->start();
    session.data.resetToStartupDefaults(currentFolder);
    session.plot.resetToStartupDefaults();
    // The close timer starts after the start-up resets, and 70 ticks of 100 ms give the seven
    // seconds before leave().
    m_closeTimer->start();
}

// Places the texts by proportions of the window. For a 600-pixel height: the first title line at y
// 60, the second 1.4 of the first line's height lower, the description box from y 210 to 480
// across the middle 60% of the width, and the credit centred directly under that box.
void FrmStart::layOut()
{
    const int W = width();
    const int H = height();
    QLabel *title1 = m_labels[0];
    QLabel *title2 = m_labels[1];
    QLabel *text = m_labels[2];
    QLabel *credit = m_labels[3];
    // Sizing to the text first gives the widths that the centring below subtracts.
    title1->adjustSize();
    title2->adjustSize();
    credit->adjustSize();
    title1->move(W / 2 - title1->width() / 2, int(0.1 * H));
    title2->move(W / 2 - title2->width() / 2, title1->y() + int(1.4 * title1->height()));
    text->setGeometry(int(0.2 * W), int(0.35 * H), int(0.6 * W), int(0.45 * H));
    credit->move(W / 2 - credit->width() / 2, text->y() + text->height());
}

// Red and green fall by the full step and blue by a fifth of it, so the colour runs from white
// towards dark blue: step 15 gives (240, 240, 252) and step 255 gives (0, 0, 204). The step must
// stay within 0–255 for the components to be valid; if the rounding yields no value, blue stays
// 255.
QColor FrmStart::fadeColour(int16_t step)
{
    const int blue = common::text::roundToInt32(255.0 - step / 5.0).value_or(255);
    return QColor(255 - step, 255 - step, blue);
}

void FrmStart::onCloseTick()
{
    ++m_ticks;
    if (m_ticks >= 70)
        leave();
}

// Steps go 15, 30, … 255; 255 is 17 × 15, so the title reaches the full colour. The next tick
// makes 270, which stops this timer and hands over to the text fade.
void FrmStart::onTitleFadeTick()
{
    m_titleStep = int16_t(m_titleStep + 15);
    if (m_titleStep < 256) {
        setTextColour(m_labels[0], fadeColour(m_titleStep));
        setTextColour(m_labels[1], fadeColour(m_titleStep));
        return;
    }
    m_titleFadeTimer->stop();
    m_textFadeTimer->start();
}

// Steps go 30, 60, … 240; the next one, 270, stops the fade, so these texts end at step 240, which
// is (15, 15, 207).
void FrmStart::onTextFadeTick()
{
    m_textStep = int16_t(m_textStep + 30);
    if (m_textStep < 256) {
        setTextColour(m_labels[2], fadeColour(m_textStep));
        setTextColour(m_labels[3], fadeColour(m_textStep));
        return;
    }
    m_textFadeTimer->stop();
}

void FrmStart::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    leave();
}

void FrmStart::mousePressEvent(QMouseEvent *event)
{
    // Presses on the labels arrive here too: a label does not take them.
    event->accept();
    leave();
}

// The flag makes leaving happen once, even when a key, a click and the last close tick all arrive.
// Stopping every timer prevents any tick after closing, and finished() is emitted before close()
// so the main window is shown before the splash goes.
void FrmStart::leave()
{
    if (m_left)
        return;
    m_left = true;
    m_closeTimer->stop();
    m_titleFadeTimer->stop();
    m_textFadeTimer->stop();
    emit finished();
    close();
}

} // namespace dravik
