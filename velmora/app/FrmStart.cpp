// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/FrmStart.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/window_helpers.h"
#include "common/text/rounding.h"
#include "velmora/model/model_startup.h"
#include "velmora/model/velmora_model.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <cmath>

namespace velmora {

using namespace common::chrome::layout;

namespace {

// Labels start at x 9000, right of the 8715-wide client area and so out of view, and slide left to
// rest at 240.
constexpr double kStartX = 9000;
constexpr double kRestX = 240;
// A slide ends when m_t reaches π/2, where sin² reaches 1.
constexpr float kHalfPi = 1.5707964f;

// A light grain, the same on every start.
QImage makeTexture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed and the linear congruential step make the same grain on every start.
    quint32 seed = 12345u;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int((seed >> 24) % 18);
            const int wave = int(6 * std::sin((x + 2 * y) * 0.15));
            // grain is 0..17 and wave -6..6, so v stays within 216..245, and v - 14 cannot go
            // below zero.
            const int v = 222 + grain + wave;
            image.setPixel(x, y, qRgb(v, v - 4, v - 14));
        }
    }
    return image;
}

// A family of torque curves, the picture in the frame.
QPixmap makePicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double left = size.width() * 0.08, right = size.width() * 0.95;
    const double top = size.height() * 0.08, bottom = size.height() * 0.88;
    p.setPen(QPen(QColor(128, 128, 128), 1));
    // Eight vertical grid lines and five horizontal ones; the bottom and left edges are drawn
    // later as the axes.
    for (int i = 1; i <= 8; ++i)
        p.drawLine(QPointF(left + (right - left) * i / 8, top), QPointF(left + (right - left) * i / 8, bottom));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(left, top + (bottom - top) * i / 5), QPointF(right, top + (bottom - top) * i / 5));
    const QColor colours[] = {QColor(0, 255, 0), QColor(0, 255, 255), QColor(255, 0, 0), QColor(255, 255, 255),
                              QColor(255, 255, 0)};
    for (int c = 0; c < 5; ++c) {
        // The five curves use scales 0.45 to 0.97, so their peaks (scale squared) run from about
        // 0.20 to 0.94 of the height.
        const double scale = 0.45 + 0.13 * c;  // torque grows with the square of the voltage
        QPainterPath path;
        for (int i = 0; i <= 100; ++i) {
            const double s = 1.0 - i / 100.0;
            const double sk = 0.3;
            // The denominator is smallest, at 2, when s equals sk, so the peak is scale²; max(s,
            // 1e-4) avoids dividing by zero at i = 100, where s is 0 and m falls to about 0.
            const double m = scale * scale * 2.0 / (s / sk + sk / std::max(s, 1e-4));
            const QPointF pt(left + (right - left) * i / 100.0, bottom - (bottom - top) * std::min(m, 1.02));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setPen(QPen(colours[c], 1.4));
        p.drawPath(path);
    }
    p.setPen(QPen(QColor(155, 255, 100), 1.5));
    p.drawLine(QPointF(left, bottom), QPointF(right, bottom));
    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    return pixmap;
}

} // namespace

FrmStart::FrmStart(VelmoraModel &model, const QString &currentFolder, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmStart"));
    setFixedClientSize(this, 8715, 5505);
    // The texture is tiled in paintEvent to fill the background.
    m_texture = makeTexture(QSize(px(1050, this), px(960, this)));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameShape(QFrame::Box);
    picture->setLineWidth(1);
    place(picture, 120, 120, 3465, 2655);
    // The pixmap is sized to the contents rectangle after place(), so it fits inside the box
    // frame.
    picture->setPixmap(makePicture(picture->contentsRect().size()));

    const QStringList title{QStringLiteral("Velmora"), QStringLiteral("charakterystyki statyczne"),
                            QStringLiteral("silnika indukcyjnego"), QStringLiteral("trójfazowego")};
    for (int i = 0; i < title.size(); ++i) {
        auto *line = new QLabel(title[i], this);
        line->setObjectName(QStringLiteral("lblTitle%1").arg(i + 1));
        line->setFont(arialFont(15.75, true));
        line->setAlignment(Qt::AlignCenter);
        place(line, 3720, 600 + 480 * i, 4785, 450);
        shrinkToFit(line, line->text(), line->width());
    }

    const QFont group1 = arialFont(9.75, true);
    // The group numbers set the order of the slide-ins: the credit (0), then the description of
    // the working conditions (1), then the resolution hint (2).
    slidingLabel(QStringLiteral("Label3"), QStringLiteral("Opracowanie: zespół programu Velmora"), 3120,
                 arialFont(11.25, true), 0);
    slidingLabel(QStringLiteral("Label4"),
                 QStringLiteral("Program umożliwia wykreślenie rodziny charakterystyk dla następujących"), 3600,
                 group1, 1);
    slidingLabel(QStringLiteral("Label5"), QStringLiteral("warunków pracy:"), 3840, group1, 1);
    slidingLabel(QStringLiteral("Label6"), QStringLiteral("U = Variab; f = Constans; R = Constans; L = Constans"),
                 4080, group1, 1);
    slidingLabel(QStringLiteral("Label7"),
                 QStringLiteral("U = Variab; f = Variab; U / f = Constans; R = Constans; L = Constans"), 4320,
                 group1, 1);
    slidingLabel(QStringLiteral("Label8"), QStringLiteral("U = Constans; f = Variab; R = Constans; L = Constans"),
                 4560, group1, 1);
    slidingLabel(QStringLiteral("Label9"),
                 QStringLiteral("U = Constans; f = Constans; R = Constans; L = Constans; R2 = Variab"), 4800,
                 group1, 1);
    QLabel *hint = slidingLabel(QStringLiteral("Label10"), QStringLiteral("Zalecana rozdzielczość: 800 na 600"),
                                5160, arialFont(9, false), 2);
    QPalette blue = hint->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    hint->setPalette(blue);
    hint->adjustSize();

    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    // Forty-five ticks of 100 ms close the splash after about 4.5 s, whether or not the slides
    // have finished.
    m_closeTimer->setInterval(100);
    connect(m_closeTimer, &QTimer::timeout, this, &FrmStart::onCloseTick);
    m_slideTimer = new QTimer(this);
    m_slideTimer->setObjectName(QStringLiteral("Timer2"));
    m_slideTimer->setInterval(1);
    m_slideTimer->setTimerType(Qt::PreciseTimer);
    connect(m_slideTimer, &QTimer::timeout, this, &FrmStart::onSlideTick);

    // Load: on top of everything, the work folder, the colours, the animation.
    centreOnScreen(this);
    common::chrome::setTopmost(this, -1);
    // Constructing the splash also sets the model's work folder and its curve colours, so it is a
    // step of start-up and not only a picture.
    model.WorkFolder = workFolderFrom(currentFolder);
    initialiseCurveColours(model);
    m_closeTimer->start();
    m_slideTimer->start();
}

// Each sliding label starts off-screen at kStartX and is recorded with its group for moveGroup.
QLabel *FrmStart::slidingLabel(const QString &name, const QString &text, double y, const QFont &font, int group)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFont(font);
    place(label, kStartX, y, 8220, 240);
    shrinkToFit(label, text, label->width());
    m_sliding.emplace_back(group, label);
    return label;
}

// Only x changes, converted to pixels for this widget; each label keeps the y that place() gave
// it.
void FrmStart::moveGroup(int group, int xTwips)
{
    for (auto &[g, label] : m_sliding) {
        if (g == group)
            label->move(px(xTwips, this), label->y());
    }
}

void FrmStart::onCloseTick()
{
    ++m_ticks;
    // The timers are stopped before timeUp is emitted, so no tick runs after the signal.
    if (m_ticks >= 45) {
        m_closeTimer->stop();
        m_slideTimer->stop();
        emit timeUp();
        close();
    }
}

void FrmStart::onSlideTick()
{
    m_t = m_t + 0.1f;
    const double sine = std::sin(double(m_t));
    // x = 9000 - 8760·sin²(m_t); at m_t = 0.8, sin² ≈ 0.515 and x ≈ 4489. A tick whose value
    // cannot be rounded moves nothing.
    if (const auto x = common::text::roundToInt32(kStartX - (kStartX - kRestX) * sine * sine))
        moveGroup(m_phase, *x);
    // With steps of 0.1, a group needs 16 ticks to pass π/2, where sin² is just under 1.
    if (m_t < kHalfPi)
        return;
    // The group is set exactly at kRestX, since the last computed position falls slightly short of
    // it.
    moveGroup(m_phase, int(kRestX));
    // Groups 0, 1 and 2 slide in turn, each from m_t = 0; after group 2 the slide timer stops.
    if (m_phase < 2) {
        ++m_phase;
        m_t = 0.0f;
    } else {
        m_slideTimer->stop();
    }
}

void FrmStart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int pitch = px(960, this);
    // Nine columns and six rows of tiles 960 apart reach past the 8715 by 5505 client area; the
    // last column starts at 7680 and, 1050 wide, ends at 8730.
    for (int column = 0; column < 9; ++column) {
        for (int row = 0; row < 6; ++row)
            painter.drawImage(column * pitch, row * pitch, m_texture);
    }
}

} // namespace velmora
