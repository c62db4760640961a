// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/FrmTypCh.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "velmora/app/session.h"
#include "velmora/charts/chart_style.h"

#include <QPushButton>
#include <QRadioButton>

namespace velmora {

using namespace common::chrome::layout;

// CustomizeWindowHint with WindowTitleHint gives a title bar without the default window buttons,
// so the dialog is left only through its two buttons.
FrmTypCh::FrmTypCh(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session)
{
    setObjectName(QStringLiteral("FrmTypCh"));
    setWindowTitle(QStringLiteral("Rodzaj charakterystyki"));
    setFixedClientSize(this, 5400, 3555);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Velmora,
                                   QStringLiteral("Rodzaj charakterystyki"));

    // Kinds 1 to 6 are stacked 360 units apart from the top. m_options[n-1] holds kind n, which
    // selectedKind relies on.
    for (int n = 1; n <= 6; ++n) {
        auto *option = new QRadioButton(chartKindCaption(n), this);
        option->setObjectName(QStringLiteral("Option%1").arg(n));
        place(option, 720, 360 * n, 4455, 255);
        m_options[n - 1] = option;
    }
    shrinkTogether({m_options.begin(), m_options.end()}, 24);
    // preselectedChartKind must return a value from 1 to 6 here, since it indexes the six options
    // directly.
    QRadioButton *preselected = m_options[preselectedChartKind(m_session.model.ChartKind) - 1];
    preselected->setChecked(true);
    // The keyboard starts on the choice: the arrows move it, Return opens it.
    preselected->setFocus();

    etchedLine(this, 600, 5160, 2760);

    auto *cancel = commandButton(this, QStringLiteral("Command2"), QStringLiteral("Anuluj"), 2400, 3000, 1215, 375);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *ok = commandButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 3720, 3000, 1215, 375);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmTypCh::confirm);
}

FrmTypCh *FrmTypCh::open(Session &session, QWidget *parent)
{
    auto *chooser = new FrmTypCh(session, parent);
    showModal(chooser);
    return chooser;
}

// Returns the first checked option's kind, or 1 if none is checked.
int FrmTypCh::selectedKind() const
{
    for (int n = 1; n <= 6; ++n) {
        if (m_options[n - 1]->isChecked())
            return n;
    }
    return 1;
}

void FrmTypCh::confirm()
{
    const int kind = selectedKind();
    // The model takes the kind before accept() closes the dialog, so a receiver of chartChosen
    // already sees it in the model.
    chooseChartKind(m_session.model, kind);
    accept();
    emit chartChosen(kind);
}

} // namespace velmora
