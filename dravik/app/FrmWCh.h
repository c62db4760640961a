// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart dialog over the chart window: one of the five chart kinds and,
// for the time functions, which of the seven curves. Its OK stores the choice
// in the plotting selection and asks the chart window for the chart, which
// is drawn once this dialog has closed.
#include "dravik/plotting/plot_selection.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QRadioButton;

namespace dravik {

struct Session;

class FrmWCh : public QDialog {
    Q_OBJECT
public:
    FrmWCh(Session &session, QWidget *parent = nullptr);

    // Shows a new dialog modally; it is destroyed when closed.
    static FrmWCh *open(Session &session, QWidget *parent);

    qint16 selectedKind() const;
    CurveFlags checkedCurves() const;

signals:
    // OK has stored the choice: the chart of `kind` is to be drawn.
    void chartRequested(qint16 kind);

private:
    void confirm();

    Session &m_session;
    std::array<QRadioButton *, 5> m_options{};
    std::array<QCheckBox *, 7> m_checks{};
};

} // namespace dravik
