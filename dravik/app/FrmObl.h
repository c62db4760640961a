// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress window of a simulation run: drives the run stepper with the
// tick timer of the supply mode, shows the step in the caption and the
// progress bar, and closes itself when the run has passed Toff. There is no
// cancel: the run ends only at its end time, so Escape and the window's close
// command do nothing (the trimmed window menu refuses them).
//
// Most runs end in a few hundredths of a second; a window flashing by for
// that long shows nothing anyone can read. The window is therefore modal from
// the start (no other window takes input during the run) but appears on the
// screen only once the run has lasted the session's reveal delay.
#include "dravik/simulation/simulation_run.h"

#include <QDialog>
#include <memory>

class QProgressBar;
class QTimer;

namespace dravik {

struct Session;

class FrmObl : public QDialog {
    Q_OBJECT
public:
    // `initialStep` is the step the data dialog's OK starts every run with;
    // a benchmark may start from a smaller one, as restarts leave it.
    FrmObl(Session &session, QWidget *parent = nullptr, double initialStep = SimulationRun::kInitialStep);
    ~FrmObl() override;

    // Shows a new progress window modally and starts the run on the
    // committed drive data (derived quantities computed).
    static FrmObl *open(Session &session, QWidget *parent, double initialStep = SimulationRun::kInitialStep);

    // One tick of the running timer.
    void onTick();
    const SimulationRun &run() const { return *m_run; }
    int ticks() const { return m_ticks; }
    // The window is on the screen (the run has outlasted the reveal delay).
    bool revealed() const { return m_revealed; }

signals:
    // The run has ended and the window is closing; the results file is in
    // place unless a message said otherwise. `summary` is the line that
    // tells the step, the steps and the records of the run.
    void runFinished(const QString &summary);

private:
    void start();
    void reveal();

    Session &m_session;
    std::unique_ptr<SimulationRun> m_run;
    QProgressBar *m_progressBar;
    QTimer *m_voltageTimer;  // supply modes 1 and 2
    QTimer *m_currentTimer;  // supply mode 3
    QTimer *m_revealTimer;
    int m_ticks = 0;
    bool m_revealed = false;
};

} // namespace dravik
