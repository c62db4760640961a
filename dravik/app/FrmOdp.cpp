// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/FrmOdp.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/ui/qt_prompts.h"
#include "dravik/app/icons.h"
#include "dravik/app/session.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace dravik {

using namespace common::chrome::layout;

// A vertical pair of arrow buttons holding an integer clamped to [minimum, maximum]. It starts at
// the minimum without emitting valueChanged, so the first setValue to the minimum emits nothing.
SpinBar::SpinBar(int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_value(minimum)
{
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The up button is placed above the down button, and the Ignored size policy lets the layout
    // split the bar's height between them whatever their size hints.
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto *button = new QToolButton(this);
        button->setObjectName(arrow == Qt::UpArrow ? QStringLiteral("Up") : QStringLiteral("Down"));
        button->setArrowType(arrow);
        // Auto-repeat keeps emitting clicked while a button is held, so holding it steps the value
        // repeatedly.
        button->setAutoRepeat(true);
        // The buttons never take focus; it stays on the bar, where keyPressEvent handles the arrow
        // keys.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        column->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, arrow] { arrow == Qt::UpArrow ? stepUp() : stepDown(); });
    }
}

void SpinBar::setValue(int value)
{
    // Out-of-range values are clamped rather than refused. For example, setValue(0) on a 1-based
    // bar gives 1, and if the value is already 1 nothing is emitted.
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(value);
}

void SpinBar::keyPressEvent(QKeyEvent *event)
{
    // Only the Up and Down keys step the value; every other key goes to QWidget, so Tab still
    // moves the focus on.
    if (event->key() == Qt::Key_Up)
        stepUp();
    else if (event->key() == Qt::Key_Down)
        stepDown();
    else
        QWidget::keyPressEvent(event);
}

namespace {

// Every value field sits in one column, 2280 across, 1000 by 285; only y differs. The fields are
// read-only and take no focus, so only the selectors change them.
QLineEdit *valueField(QWidget *parent, const QString &name, double y)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    field->setFocusPolicy(Qt::NoFocus);
    place(field, 2280, y, 1000, 285);
    return field;
}

} // namespace

FrmOdp::FrmOdp(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session)
{
    setObjectName(QStringLiteral("FrmOdp"));
    setWindowTitle(QStringLiteral("Wyznaczenie liczby stopni rozruchowych"));
    setWindowIcon(icons::program());
    setFixedClientSize(this, 5370, 4290);
    // Wide enough for the window manager to show the caption whole.
    setFixedWidth(std::max(width(), common::ui::QtPrompts::titleRoom(this, windowTitle())));
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Dravik,
                                   QStringLiteral("Wyznaczenie rezystancji..."));

    QLabel *iminLabel = fittedLabel(this, QStringLiteral("LabelImin"), QStringLiteral("Imin = "), 1740, 300, 540, 240);
    m_imin = valueField(this, QStringLiteral("TxtImin"), 240);
    m_imin->setAccessibleName(QStringLiteral("Imin / Ian"));
    m_iminBar = new SpinBar(1, kIminPositions, this);
    m_iminBar->setObjectName(QStringLiteral("VScrollImin"));
    place(m_iminBar, 3285, 240, 135, 285);
    // The value fields are locked: the label leads to the selector that sets them.
    iminLabel->setBuddy(m_iminBar);
    fittedLabel(this, QStringLiteral("LabelIminIan"), QStringLiteral("* Ian"), 3600, 300, 600, 240);

    QLabel *imaxLabel = fittedLabel(this, QStringLiteral("LabelImax"), QStringLiteral("Imax = "), 1695, 600, 585, 240);
    m_imax = valueField(this, QStringLiteral("TxtImax"), 540);
    m_imax->setAccessibleName(QStringLiteral("Imax / Ian"));
    m_imaxBar = new SpinBar(1, kImaxPositions, this);
    m_imaxBar->setObjectName(QStringLiteral("VScrollImax"));
    place(m_imaxBar, 3285, 540, 135, 285);
    imaxLabel->setBuddy(m_imaxBar);
    fittedLabel(this, QStringLiteral("LabelImaxIan"), QStringLiteral("* Ian"), 3600, 600, 600, 240);

    m_heading = fittedLabel(this, QStringLiteral("LabelHeading"), QString(), 600, 1200, 4680, 240);
    for (int i = 0; i < 8; ++i)
        m_lines[i] = fittedLabel(this, QStringLiteral("LabelStep%1").arg(i), QString(), 600, 1560 + 240 * i, 4680, 240);

    // Why the steps cannot be transferred, when they cannot.
    m_note = fittedLabel(this, QStringLiteral("LabelNote"), QString(), 600, 3480, 4680, 240);

    m_transfer = commandButton(this, QStringLiteral("Command1"), QStringLiteral("Wprowadź w/w wartości rezystancji"),
                               480, 3720, 3495, 375);
    // Transfer stays off until redesign finds a design that may be transferred.
    m_transfer->setEnabled(false);
    connect(m_transfer, &QPushButton::clicked, this, &FrmOdp::transfer);

    auto *ok = commandButton(this, QStringLiteral("Command2"), QStringLiteral("OK"), 4080, 3720, 975, 375);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Opening: the stored positions, then both selectors' change actions.
    const SelectorPositions positions = selectorPositions(session.data);
    m_iminBar->setValue(positions.imin);
    m_imaxBar->setValue(positions.imax);
    // The connections are made after the stored positions are set, so those setValue calls draw
    // nothing.
    connect(m_iminBar, &SpinBar::valueChanged, this, &FrmOdp::iminChanged);
    connect(m_imaxBar, &SpinBar::valueChanged, this, &FrmOdp::imaxChanged);
    // Both change actions are run by hand, because a stored position equal to the minimum emits no
    // signal. Each call fills its field and designs again.
    iminChanged(m_iminBar->value());
    imaxChanged(m_imaxBar->value());
    m_iminBar->setFocus();
}

FrmOdp *FrmOdp::open(Session &session, QWidget *parent)
{
    auto *window = new FrmOdp(session, parent);
    showModal(window);
    return window;
}

void FrmOdp::iminChanged(int position)
{
    m_imin->setText(selectorText(iminMultiple(position), m_session.locale));
    redesign();
}

void FrmOdp::imaxChanged(int position)
{
    m_imax->setText(selectorText(imaxMultiple(position), m_session.locale));
    redesign();
}

void FrmOdp::redesign()
{
    // The computation reads the limits back from the fields, as shown.
    const double kmin = m_session.locale.toDouble(m_imin->text());
    const double kmax = m_session.locale.toDouble(m_imax->text());
    // The design is kept in m_design, so transfer applies exactly the one now shown.
    m_design = designStarter(kmin, kmax, m_session.data, m_session.locale);
    m_heading->setText(m_design.heading);
    shrinkToFit(m_heading, m_design.heading, m_heading->width());
    for (int i = 0; i < 8; ++i) {
        m_lines[i]->setText(m_design.lines[i]);
        shrinkToFit(m_lines[i], m_design.lines[i], m_lines[i]->width());
    }
    m_note->setText(m_design.note);
    shrinkToFit(m_note, m_design.note, m_note->width());
    m_transfer->setEnabled(m_design.transferAllowed);
}

void FrmOdp::transfer()
{
    transferStarterResistances(m_design, m_session.data);
    // After a transfer the button stays off until a change of selector yields a design that allows
    // transfer again.
    m_transfer->setEnabled(false);
}

void FrmOdp::done(int result)
{
    // QDialog routes OK, the close button and Escape through done, so the selector positions are
    // stored on every way out, before the base class closes the dialog.
    storeSelectorPositions({m_iminBar->value(), m_imaxBar->value()}, m_session.data);
    QDialog::done(result);
}

} // namespace dravik
