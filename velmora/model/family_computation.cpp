// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/model/family_computation.h"

#include "common/text/blanks.h"
#include "velmora/model/characteristic_point.h"
#include "velmora/model/curve_labels.h"

namespace velmora {

using common::text::trimBlanks;

// Fields other than the scenario's varied quantity keep base's values. For UfVaried with U 400 and
// ratio 8, f becomes 50.
MotorData curveMotor(const MotorData &base, int16_t scenario, float value, float ufRatio)
{
    MotorData motor = base;
    switch (scenario) {
    case FVaried:
        motor.f = value;
        break;
    case UfVaried:
        motor.U = value;
        motor.f = motor.U / ufRatio;
        break;
    case R2Varied:
        motor.R2 = value;
        break;
    case UVaried:
        motor.U = value;
        break;
    default:
        break;
    }
    return motor;
}

FamilyComputation::FamilyComputation(VelmoraModel &model, const QLocale &locale)
    : m_model(model), m_locale(locale)
{
}

void FamilyComputation::beginCurve(int c)
{
    // The model's motor is overwritten in place, so each curve starts from the previous curve's
    // motor with only the varied field replaced.
    m_model.motor = curveMotor(m_model.motor, m_model.Scenario, m_model.FamilyValues[c], m_model.ranges.ratio);
    // Without a scenario the labels are left as they were, like the motor data.
    if (m_model.Scenario >= FVaried && m_model.Scenario <= UVaried) {
        const CurveLabel label = curveLabel(m_model, c, m_locale);
        m_model.CurveLabels[c - 1] = label.chart;
        m_model.PrintCurveLabels[c - 1] = label.print;
    }
    m_curveCaption = QStringLiteral("Dla ") + trimBlanks(m_model.PrintCurveLabels[c - 1]);
}

bool FamilyComputation::tick()
{
    if (m_finished)
        return true;

    VelmoraModel &model = m_model;
    // A point of 0 means the previous curve has wrapped, or this is the first tick.
    if (m_point == 0) {
        ++m_curve;
        // The tick after the last curve's final slice lands here, marks the stepper finished and
        // computes nothing.
        if (m_curve >= model.CurveCount + 1 || m_curve > kMaxCurves) {
            m_finished = true;
            return true;
        }
        beginCurve(m_curve);
    }

    const int c = m_curve;
    const CurveConstants curve = curveConstants(model.motor);
    model.LastSyncSpeed = curve.OmegaS;
    CharacteristicFamily &t = model.family;
    // 200 points at 30 per tick take 7 ticks; the seventh computes 20 points, wraps to 0 and
    // breaks.
    for (int done = 0; done < kPointsPerTick; ++done) {
        const int k = m_point;
        const PointValues v = characteristicPoint(model.motor, curve, k);
        t.n[c][k] = v.n;
        t.I1[c][k] = v.I1;
        t.P1[c][k] = v.P1;
        t.CosFi[c][k] = v.CosFi;
        t.M[c][k] = v.M;
        t.P2[c][k] = v.P2;
        t.Eta[c][k] = v.Eta;
        ++m_point;
        if (m_point >= kPoints) {
            m_point = 0;
            break;
        }
    }

    // After the first slice, point 30 maps to about 15.06. When a curve wraps, point is 0, so the
    // value drops back to 0.01.
    const float withinCurve = float(m_point * 99.8 / 199 + 0.01);
    m_curveProgress = withinCurve;
    if (model.CurveCount <= 1)
        m_familyProgress = withinCurve;
    else
        m_familyProgress = float((c - 1) * 99.8 / model.CurveCount + 0.01);
    return false;
}

int FamilyComputation::runToEnd()
{
    int ticks = 0;
    // The count includes the final empty tick. A stepper that has already finished returns 0.
    while (!m_finished) {
        tick();
        ++ticks;
    }
    return ticks;
}

} // namespace velmora
