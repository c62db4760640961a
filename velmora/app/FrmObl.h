// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress window of the computation: drives the family stepper with a
// timer so that the window repaints between slices, shows the current curve
// and both progress bars, and when the family is complete closes itself and
// says so.
#include "velmora/model/family_computation.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

namespace velmora {

struct Session;

class FrmObl : public QDialog {
    Q_OBJECT
public:
    FrmObl(Session &session, QWidget *parent = nullptr);

    // Shows a new progress window modally and starts the computation.
    static FrmObl *open(Session &session, QWidget *parent);

    // One tick of Timer1: a slice of the family.
    void computeNextSlice();
    int ticks() const { return m_ticks; }
    const FamilyComputation &stepper() const { return m_stepper; }

signals:
    // The family is complete and the window has closed.
    void familyComputed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    Session &m_session;
    FamilyComputation m_stepper;
    QLabel *m_curveLabel;
    QProgressBar *m_curveBar;
    QProgressBar *m_familyBar;
    QTimer *m_sliceTimer;
    int m_ticks = 0;
    bool m_done = false;
};

} // namespace velmora
