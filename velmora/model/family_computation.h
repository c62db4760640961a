// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computation of a whole family of characteristics, cut into slices so
// that a progress window can repaint between them.
//
// The stepper owns its position (the curve and the point it computes next)
// and starts at the family's beginning; the model only receives the results,
// labels and varied motor fields. A window drives the stepper
// with a 1 ms timer: call tick(), show curveCaption(), curveProgress() and
// familyProgress(), and when tick() returns true stop the timer, close and
// open the chart chooser.
// A family of N curves takes 7 N + 1 ticks; the last one computes nothing.
#include "velmora/model/velmora_model.h"

#include <QLocale>
#include <QString>

namespace velmora {

// The motor of one curve: `motor` with the scenario's varied quantity set to
// `value` (for UfVaried the voltage, and f = U / `ufRatio`).
MotorData curveMotor(const MotorData &motor, int16_t scenario, float value, float ufRatio);

class FamilyComputation {
public:
    static constexpr int kPointsPerTick = 30;

    // `locale` formats the curve labels. The model must outlive the stepper.
    FamilyComputation(VelmoraModel &model, const QLocale &locale);

    // One slice: starts a curve when the current point is 0, then computes at
    // most 30 points. Returns true on the tick that finds the family complete
    // (and on any tick after it).
    bool tick();
    // Runs the remaining ticks; returns how many were run.
    int runToEnd();

    bool finished() const { return m_finished; }
    // Progress within the current curve and over the curves, 0..100.
    float curveProgress() const { return m_curveProgress; }
    float familyProgress() const { return m_familyProgress; }
    // "Dla " + the current curve's printed label.
    const QString &curveCaption() const { return m_curveCaption; }
    // The curve being computed (1..CurveCount; CurveCount + 1 once finished,
    // 0 before the first tick) and the point the next tick starts from.
    int currentCurve() const { return m_curve; }
    int currentPoint() const { return m_point; }

private:
    void beginCurve(int c);

    VelmoraModel &m_model;
    QLocale m_locale;
    int m_curve = 0;
    int m_point = 0;
    bool m_finished = false;
    float m_curveProgress = 0;
    float m_familyProgress = 0;
    QString m_curveCaption;
};

} // namespace velmora
