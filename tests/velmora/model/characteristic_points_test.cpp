// SPDX-License-Identifier: GPL-3.0-or-later
// The characteristic points of a computed family, checked against the
// equivalent circuit evaluated with complex numbers in double precision.
#include "velmora/velmora_fixture.h"

#include "velmora/model/characteristic_points.h"
#include "velmora/model/family_computation.h"

#include <cmath>
#include <complex>

using namespace velmora;
using namespace velmora::coretest;

namespace {

// The reference values of one operating point, computed in double precision independently of the
// program's single-precision tables.
struct CircuitPoint {
    double M = 0, I1 = 0, P2 = 0;
};

// Shaft torque and stator current at slip s by plain complex arithmetic.
CircuitPoint circuitAt(const MotorData &m, double s)
{
    // Angular supply frequency; every reactance below is this value times an inductance.
    const double w = 2 * M_PI * m.f;
    // The magnetising branch: Rfe in parallel with the reactance of Lmi.
    const std::complex<double> zfe = 1.0 / (1.0 / std::complex<double>(m.Rfe, 0) + 1.0 / std::complex<double>(0, w * m.Lmi));
    // At zero slip R2/s has no finite value; 1e12 ohm lets the rotor branch carry practically no
    // current.
    const double r2s = s > 0 ? m.R2 / s : 1e12;
    const std::complex<double> z2(r2s, w * m.L2);
    // The stator impedance in series with the rotor branch, which is itself in parallel with the
    // magnetising branch.
    const std::complex<double> z = std::complex<double>(m.R1, w * m.L1) + z2 * zfe / (z2 + zfe);
    // Each branch sees the phase voltage of a star connection: a 400 V line voltage gives about
    // 230.9 V.
    const double uf = m.U / std::sqrt(3.0);
    const double i1 = uf / std::abs(z);
    // By current division, the rotor carries the fraction |zfe / (z2 + zfe)| of I1.
    const double i2 = i1 * std::abs(zfe / (z2 + zfe));
    const double omegaS = w / m.p;
    // Air-gap power summed over three phases.
    const double pDelta = 3 * i2 * i2 * r2s;
    // Mechanical losses given at 50 Hz grow with the cube of frequency: 450 W at 50 Hz become
    // 450·(25/50)³ = 56.25 W at 25 Hz.
    const double dPm = m.dPmo * std::pow(m.f / 50.0, 3);
    // Output is the converted power (1 - s)·Pδ less the mechanical losses, which also fall with
    // the cube of speed.
    const double p2 = (1 - s) * pDelta - dPm * std::pow(1 - s, 3);
    // Torque is output power over shaft speed. At standstill that speed is zero, so the air-gap
    // torque Pδ / ωs is returned instead.
    return {s < 1 ? p2 / ((1 - s) * omegaS) : pDelta / omegaS, i1, p2};
}

// The largest torque over slips 0..1 in steps of 1e-5.
std::pair<double, double> fineBreakdown(const MotorData &m)
{
    // Starting from a very low best lets the first sample win. The strict comparison keeps the
    // first slip at which the largest torque occurs.
    double best = -1e300, at = 0;
    for (int i = 0; i <= 100000; ++i) {
        const double s = i * 1e-5;
        const double torque = circuitAt(m, s).M;
        if (torque > best) {
            best = torque;
            at = s;
        }
    }
    return {best, at};
}

// The example motor given 450 W of mechanical losses, so the loss terms enter both torque and
// output power.
MotorFieldTexts exampleWithLosses()
{
    MotorFieldTexts t = exampleMotorFields(cLocale());
    t.dPmo = QStringLiteral("450");
    return t;
}

} // namespace

TEST(CharacteristicPoints, MatchTheCircuitOnEveryCurveOfTheExampleMotor)
{
    const struct {
        const char *what;
        int16_t kind;
        RangeFieldTexts range;
        MotorFieldTexts motor;
    } cases[] = {
        {"U varied", UVaried, {"220", "380", "40", {}}, {}},
        {"U/f = const, with losses", UfVaried, {"152", "380", "76", "7.6"}, exampleWithLosses()},
        // R2 = 65 Ohm has its largest torque at standstill.
        {"R2 varied", R2Varied, {"5", "65", "20", {}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const VelmoraModel model = computedModel(c.kind, c.range, cLocale(), c.motor);
        const std::vector<CurvePoints> points = characteristicPoints(model, model.motor, model.ranges.ratio, 1400.0);
        ASSERT_EQ(int(points.size()), model.CurveCount);
        for (const CurvePoints &p : points) {
            SCOPED_TRACE(p.label.toStdString());
            EXPECT_FALSE(p.label.contains(u'\r') || p.label.contains(u'\n')) << "a row is one line of text";
            // The motor as this curve runs it, so the reference uses the same supply or rotor
            // value the family used for the curve.
            const MotorData m = curveMotor(model.motor, model.Scenario, model.FamilyValues[p.curve], model.ranges.ratio);
            const auto [torque, slip] = fineBreakdown(m);
            EXPECT_NEAR(p.breakdownTorque, torque, 2e-5 * torque);
            // The scan steps in 1e-5, so this allows two grid steps.
            EXPECT_NEAR(p.breakdownSlip, slip, 2e-5);
            // With f = 50 Hz and p = 2, synchronous speed is 1500 rpm, and a breakdown slip of 0.1
            // gives 1350 rpm.
            EXPECT_NEAR(p.breakdownSpeed, 60 * m.f / m.p * (1 - p.breakdownSlip), 0.01);
            // Never below the best point of the table it was refined from
            // (but for the last digit of single precision).
            float tableBest = -1e30f;
            for (float v : model.family.M[p.curve])
                tableBest = std::max(tableBest, v);
            EXPECT_GE(p.breakdownTorque, tableBest * (1 - 1e-6f));

            const CircuitPoint start = circuitAt(m, 1), idle = circuitAt(m, 0);
            EXPECT_NEAR(p.startingTorque, start.M, 1e-4 * std::abs(start.M));
            EXPECT_NEAR(p.startingCurrent, start.I1, 1e-4 * start.I1);
            EXPECT_NEAR(p.noLoadCurrent, idle.I1, 1e-4 * idle.I1);

            const double synchronous = 60 * m.f / m.p;
            // A rated point exists only where 1400 lies below synchronous speed. At 30 Hz and p =
            // 2 synchronous speed is 900 rpm, so no rated point is given.
            ASSERT_EQ(p.rated.has_value(), synchronous > 1400) << synchronous;
            if (p.rated) {
                // Rated slip follows from speed: with 1500 rpm synchronous, 1 - 1400/1500 ≈
                // 0.0667.
                const CircuitPoint rated = circuitAt(m, 1 - 1400 / synchronous);
                EXPECT_NEAR(p.rated->n, 1400, 0.01);
                EXPECT_NEAR(p.rated->M, rated.M, 1e-4 * std::abs(rated.M));
                EXPECT_NEAR(p.rated->I1, rated.I1, 1e-4 * rated.I1);
                EXPECT_NEAR(p.rated->P2, rated.P2, 1e-4 * std::abs(rated.P2));
            }
        }
    }
}

// The breakdown slip R2 / sqrt(Rth^2 + Xk^2) does not depend on the supply
// voltage: every curve of a voltage family shows the same speed.
TEST(CharacteristicPoints, AVoltageFamilyBreaksDownAtOneSpeed)
{
    // 100 to 460 V in steps of 40 gives ten curves: 100, 140, …, 460.
    const VelmoraModel model = computedModel(UVaried, {"100", "460", "40", {}}, cLocale());
    // No rated speed is passed, so no curve gets a rated point.
    const auto points = characteristicPoints(model, model.motor, model.ranges.ratio, std::nullopt);
    ASSERT_EQ(points.size(), 10u);
    for (const CurvePoints &p : points) {
        EXPECT_NEAR(p.breakdownSlip, points.back().breakdownSlip, 5e-6) << p.label.toStdString();
        EXPECT_FALSE(p.rated.has_value());
    }
}

TEST(CharacteristicPoints, TableInThePolishLocaleWithAndWithoutRatedSpeed)
{
    // 30 to 50 Hz in steps of 10 gives three curves.
    const VelmoraModel model = computedModel(FVaried, {"30", "50", "10", {}}, polish());
    const auto points = characteristicPoints(model, model.motor, model.ranges.ratio, 1400.0);
    ASSERT_EQ(points.size(), 3u);

    const PointsTable plain = characteristicPointsTable(points, false, polish());
    EXPECT_EQ(plain.headers, (QStringList{"Krzywa", "Mk [Nm]", "nk [obr/min]", "sk [%]", "Mr [Nm]", "Ir [A]", "I0 [A]"}));
    ASSERT_EQ(plain.rows.size(), 3u);
    const QStringList &last = plain.rows[2];
    EXPECT_EQ(last[0], QStringLiteral("50,0 Hz"));
    EXPECT_EQ(last[1], polish().toString(double(points[2].breakdownTorque), 'f', 2));
    EXPECT_TRUE(last[1].contains(u',')) << last[1].toStdString();
    EXPECT_EQ(last[2], polish().toString(double(points[2].breakdownSpeed), 'f', 1));

    // 1400 obr/min lies above the 30 and 40 Hz synchronous speeds: those cells stay empty.
    const PointsTable rated = characteristicPointsTable(points, true, polish());
    // The rated table adds five rated-point columns to the seven plain ones.
    ASSERT_EQ(rated.headers.size(), 12);
    EXPECT_EQ(rated.headers.last(), QStringLiteral("cos φ(nn)"));
    // Rows 0 and 1 are the 30 and 40 Hz curves, whose synchronous speeds of 900 and 1200 rpm lie
    // below 1400.
    for (int r : {0, 1})
        EXPECT_TRUE(rated.rows[size_t(r)][7].isEmpty());
    EXPECT_EQ(rated.rows[2][7], polish().toString(double(points[2].rated->M), 'f', 2));

    // tabSeparated ends every row, the header row included, with '\n'.
    const QStringList lines = tabSeparated(plain).split(u'\n');
    ASSERT_EQ(lines.size(), 5);  // headers, three rows, the empty rest after the last newline
    EXPECT_EQ(lines[3], last.join(u'\t'));
    EXPECT_TRUE(lines[4].isEmpty());
}
