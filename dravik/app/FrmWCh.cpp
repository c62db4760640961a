// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/FrmWCh.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/chrome/window_helpers.h"
#include "dravik/app/icons.h"
#include "dravik/app/session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace dravik {

using namespace common::chrome::layout;

namespace {

// One control's caption and its position and size in twips, relative to Frame1.
struct Control {
    const char *caption;
    double x, y, width, height;
};

// Positions within Frame1.
constexpr Control kOptions[] = {
    {"Charakterystyka dynamiczna Te = f(Omega)", 360, 480, 4575, 255},
    {"Charakterystyki w funkcji czasu", 360, 840, 3615, 195},
    {"Moce wydzielane na rezystrach rozruchowych", 360, 3960, 4695, 195},
    {"Rozruch przedstawiony na ch - ce Omega = f(Te)", 360, 4320, 4695, 195},
    {"Moc mechaniczna, elektryczna, sprawność", 360, 4680, 4695, 195},
};
// Check1..Check7: ShowOmega, ShowIa, ShowTe, ShowTload, ShowUzasil, ShowIf, ShowEa.
constexpr const char *kChecks[] = {"Omega = f(t)", "Ia = f(t)",     "Te = f(t)", "Tload = f(t)",
                                   "Uzasil = f(t)", "If = f(t)", "Ea = f(t)"};

// A bold line of text needs about 255 twips; the lower option boxes are
// given that height around the same centre so that no glyph is cut.
constexpr double kOptionHeight = 255;

} // namespace

FrmWCh::FrmWCh(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session)
{
    setObjectName(QStringLiteral("FrmWCh"));
    setWindowTitle(QStringLiteral("Rodzaj charakterystyki"));
    setWindowIcon(icons::program());
    setFixedClientSize(this, 6060, 6045);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    place(frame, 480, 120, 5415, 5175);

    // Option n + 1 is created at index n, so a chart kind k is always m_options[k - 1];
    // selectedKind relies on the same order.
    for (int n = 0; n < 5; ++n) {
        const Control &c = kOptions[n];
        auto *option = new QRadioButton(QString::fromUtf8(c.caption), frame);
        option->setObjectName(QStringLiteral("Option%1").arg(n + 1));
        option->setFont(dialogFont());
        // A shorter box is grown to kOptionHeight about its own centre. For example, a height of
        // 195 at y 840 becomes 255 at y 810.
        const double height = std::max(c.height, kOptionHeight);
        place(option, c.x, c.y - (height - c.height) / 2, c.width, height);
        m_options[n] = option;
    }
    shrinkTogether({m_options.begin(), m_options.end()}, 24);

    // The checks are placed 360 twips apart from y 1320, so Check7 sits at 3480, between the
    // second and third options.
    for (int n = 0; n < 7; ++n) {
        auto *check = new QCheckBox(QString::fromUtf8(kChecks[n]), frame);
        check->setObjectName(QStringLiteral("Check%1").arg(n + 1));
        place(check, 600, 1320 + 360 * n, 2775, 255);
        // Choosing curves is choosing the time functions.
        connect(check, &QCheckBox::clicked, this, [this] { m_options[ChartKinds::TimeFunctions - 1]->setChecked(true); });
        m_checks[n] = check;
    }

    auto *cancel = commandButton(this, QStringLiteral("Command4"), QStringLiteral("Anuluj"), 3360, 5505, 1095, 375);
    // Cancel rejects without calling confirmChartDialog, so the plotting selection is left as it
    // was.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *ok = commandButton(this, QStringLiteral("Command2"), QStringLiteral("OK"), 4560, 5505, 1095, 375);
    // As the default button, OK also answers Return.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmWCh::confirm);

    // Opening: the starting-resistor chart only for a file with starting
    // steps, then the banner, then the remembered curves and kind.
    const ChartDialogState state = openChartDialog(session.plot);
    // The resistor-powers option is enabled or disabled by the opening state; when it is disabled,
    // the tooltip gives the reason.
    QRadioButton *resistorPowers = m_options[ChartKinds::ResistorPowers - 1];
    resistorPowers->setEnabled(state.resistorPowersEnabled);
    if (!state.resistorPowersEnabled)
        resistorPowers->setToolTip(kNoStartingStepsText.trimmed());
    common::chrome::trimWindowMenu(this, common::chrome::FrameClose::Cancels);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Dravik,
                                   QStringLiteral("Rodzaj charakterystyki..."));
    // This order must match kChecks and the order in checkedCurves, or a curve's flag would land
    // on another curve's box.
    const bool flags[] = {state.curves.omega, state.curves.ia,     state.curves.te, state.curves.tload,
                          state.curves.uzasil, state.curves.iff, state.curves.ea};
    for (int n = 0; n < 7; ++n)
        m_checks[n]->setChecked(flags[n]);
    // A remembered kind outside 1–5 leaves every option unchecked, so selectedKind reports None
    // until one is chosen.
    if (state.selectedKind >= 1 && state.selectedKind <= 5) {
        // The keyboard starts on the offered kind: the arrows move to another
        // and Return confirms the one that has the focus.
        m_options[state.selectedKind - 1]->setChecked(true);
        m_options[state.selectedKind - 1]->setFocus();
    }
}

FrmWCh *FrmWCh::open(Session &session, QWidget *parent)
{
    auto *dialog = new FrmWCh(session, parent);
    showModal(dialog);
    return dialog;
}

// Returns the kind of the first checked option, numbered from 1 in creation order, or None when no
// option is checked.
qint16 FrmWCh::selectedKind() const
{
    for (int n = 0; n < 5; ++n) {
        if (m_options[n]->isChecked())
            return qint16(n + 1);
    }
    return ChartKinds::None;
}

// Reads the seven boxes into a fresh CurveFlags in the same order in which the constructor filled
// them.
CurveFlags FrmWCh::checkedCurves() const
{
    CurveFlags curves;
    bool *flags[] = {&curves.omega, &curves.ia, &curves.te, &curves.tload, &curves.uzasil, &curves.iff, &curves.ea};
    for (int n = 0; n < 7; ++n)
        *flags[n] = m_checks[n]->isChecked();
    return curves;
}

// confirmChartDialog checks the choice and stores it. On a fault the message is shown and the
// dialog stays open for another choice. On success the kind emitted is the one now stored in the
// plotting selection, and it is emitted before accept() closes the dialog.
void FrmWCh::confirm()
{
    if (const auto fault = confirmChartDialog(m_session.plot, selectedKind(), checkedCurves())) {
        common::ui::showMessage(m_session.prompts, this, *fault);
        return;
    }
    emit chartRequested(m_session.plot.PlotKind);
    accept();
}

} // namespace dravik
