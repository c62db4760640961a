// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up model, the point formula and the family computation stepper.
#include "velmora/velmora_fixture.h"

#include "velmora/model/characteristic_point.h"
#include "velmora/model/curve_labels.h"

#include <cmath>
#include <complex>
#include <cstring>

using namespace velmora;
using namespace velmora::coretest;

namespace {

// Checks the start-up model, the formula for one point of a characteristic and the stepper that
// computes a whole family. A fixed example motor goes through curveConstants, and those constants
// go with a point index k into characteristicPoint. Each result is compared once with plain
// complex circuit arithmetic and once, bit for bit, with a step-by-step single-precision reading.
// FamilyComputation runs on models built by the fixture's accept path, either one tick at a time
// or through runToEnd. The tests check its progress counters, the curve labels it writes and the
// motor values it leaves behind, and that 0 V or a p of 0 give NaN or infinities rather than a
// crash.
MotorData exampleMotor()
{
    MotorData m;
    m.U = 380;
    m.f = 50;
    m.p = 2;
    m.R1 = 2.3f;
    m.L1 = 0.02742f;
    m.R2 = 5.45f;
    m.L2 = 0.02742f;
    m.Rfe = 1000;
    m.Lmi = 0.3f;
    m.dPmo = 0;
    return m;
}

} // namespace

TEST(ModelStartup, StartsEmptyWithColoursAndWorkFolder)
{
    const VelmoraModel model = startupModel(QStringLiteral("/home/user/motors"));
    // startupModel adds a trailing separator to the work folder, and workFolderFrom leaves a path
    // that already ends in "/" or "\" unchanged.
    EXPECT_EQ(model.WorkFolder, QStringLiteral("/home/user/motors/"));
    EXPECT_EQ(workFolderFrom(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(workFolderFrom(QStringLiteral("C:\\data\\")), QStringLiteral("C:\\data\\"));
    EXPECT_EQ(model.Scenario, NoScenario);
    EXPECT_FALSE(model.DataEntered);
    EXPECT_EQ(model.CurveCount, 0);
    EXPECT_EQ(model.ChartKind, 0);

    // CurveColours is indexed from 1, and the expected pattern repeats after six entries, so curve
    // 7 shares curve 1's green and curve 8 shares curve 2's cyan.
    const QRgb expected[] = {qRgb(0, 255, 0),   qRgb(0, 255, 255), qRgb(255, 0, 0),   qRgb(255, 255, 255),
                             qRgb(255, 255, 0), qRgb(255, 0, 255), qRgb(0, 255, 0),   qRgb(0, 255, 255),
                             qRgb(255, 0, 0),   qRgb(255, 255, 255)};
    for (int c = 1; c <= kMaxCurves; ++c)
        EXPECT_EQ(model.CurveColours[c], expected[c - 1]) << "curve " << c;
}

TEST(CharacteristicPoint, CurveConstantsOfTheExampleMotor)
{
    MotorData m = exampleMotor();
    // dPmo is given for 50 Hz, so at 25 Hz the cube law gives 450 × (25/50)³ = 450 / 8 = 56.25 W.
    m.dPmo = 450;
    m.f = 25;
    const CurveConstants c = curveConstants(m);
    EXPECT_FLOAT_EQ(c.dPm, 56.25f);  // losses grow with the cube of the speed
    // OmegaS = 2πf/p, here 2π·25/2 ≈ 78.54 rad/s. Uf is the phase voltage of the 380 V line
    // voltage, about 219.4 V.
    EXPECT_FLOAT_EQ(c.OmegaS, float(2 * kPi * 25 / 2));
    EXPECT_FLOAT_EQ(c.Uf, float(380 / std::sqrt(3.0)));
    // Rm + jXm is the series form of Rfe || jXmi.
    const std::complex<double> parallel =
        1.0 / (1.0 / std::complex<double>(m.Rfe, 0) + 1.0 / std::complex<double>(0, c.Xmi));
    // The tolerance is scaled by the magnitude of the whole impedance. At 25 Hz the real part is
    // much the smaller of the two (about 2.2 Ω against about 47 Ω), so both parts are judged on
    // one scale.
    EXPECT_NEAR(c.Rm, parallel.real(), 1e-4 * std::abs(parallel));
    EXPECT_NEAR(c.Xm, parallel.imag(), 1e-4 * std::abs(parallel));
}

// The polar-form steps must agree with plain complex circuit arithmetic.
TEST(CharacteristicPoint, AgreesWithComplexCircuitAtEverySlip)
{
    // Each slip is checked with and without mechanical losses, because dPm enters only P2 and the
    // values derived from it.
    for (float dPmo : {0.0f, 450.0f}) {
        MotorData m = exampleMotor();
        m.dPmo = dPmo;
        const CurveConstants c = curveConstants(m);
        for (int k : {0, 1, 30, 100, 198, 199}) {
            SCOPED_TRACE(::testing::Message() << "k = " << k << ", dPmo = " << dPmo);
            // k runs from 0 to 199, so s = k/199 runs from 0 at synchronous speed to 1 at
            // standstill; k = 100 gives s ≈ 0.5025.
            const double s = k / 199.0;
            // At k = 0 the reference takes 1e9 Ω for R2/s, the same value the step-by-step reading
            // below uses when s is 0.
            const double r2s = k == 0 ? 1e9 : m.R2 / s;
            const std::complex<double> z2(r2s, c.X2), zm(c.Rm, c.Xm);
            // The rotor branch in parallel with the magnetising branch, then in series with the
            // stator. The rotor current follows from the current divider |zp| / |z2|.
            const std::complex<double> zp = z2 * zm / (z2 + zm);
            const std::complex<double> z = std::complex<double>(m.R1, c.X1) + zp;
            const double i1 = c.Uf / std::abs(z);
            const double i2 = i1 * std::abs(zp) / std::abs(z2);
            const double p1 = 3 * i1 * i1 * z.real();
            const double pDelta = 3 * i2 * i2 * r2s;
            // The shaft power is (1 − s) times the air-gap power, less losses that scale with the
            // cube of the speed; at s = 0 the air-gap power is nearly 0, so P2 ≈ −dPm.
            const double p2 = (1 - s) * pDelta - c.dPm * std::pow(1 - s, 3);
            // At standstill the shaft speed (1 − s)·OmegaS is zero, so the torque comes from the
            // air-gap power over the synchronous speed instead.
            const double torque = k == 199 ? pDelta / c.OmegaS : p2 / ((1 - s) * c.OmegaS);

            const PointValues v = characteristicPoint(m, c, k);
            // The example's synchronous speed is 60·50/2 = 1500 rpm, so n = 1500·(1 − s).
            EXPECT_NEAR(v.n, 1500 * (1 - s), 1e-3);
            EXPECT_NEAR(v.I1, i1, 1e-5 * i1);
            EXPECT_NEAR(v.P1, p1, 1e-5 * p1);
            EXPECT_NEAR(v.CosFi, p1 / (3 * c.Uf * i1), 1e-5);
            // P2 can be near zero or negative, so its tolerance is scaled by P1. The floors of 1
            // in the next two checks keep an absolute margin where the torque or efficiency
            // crosses zero.
            EXPECT_NEAR(v.P2, p2, 1e-5 * std::abs(p1));
            EXPECT_NEAR(v.M, torque, 1e-5 * std::max(1.0, std::abs(torque)));
            EXPECT_NEAR(v.Eta, 100 * p2 / p1, 1e-3 * std::max(1.0, std::abs(100 * p2 / p1)));
        }
    }
}

TEST(CharacteristicPoint, SpeedRunsFromSynchronousToStandstill)
{
    const MotorData m = exampleMotor();
    const CurveConstants c = curveConstants(m);
    // k = 0 gives exactly the synchronous 1500 rpm, and k = 199 gives exactly 0.
    EXPECT_FLOAT_EQ(characteristicPoint(m, c, 0).n, 1500.0f);
    EXPECT_FLOAT_EQ(characteristicPoint(m, c, 199).n, 0.0f);
    // Without mechanical losses the torque at synchronous speed is practically zero.
    EXPECT_NEAR(characteristicPoint(m, c, 0).M, 0.0f, 1e-5);
    EXPECT_GT(characteristicPoint(m, c, 199).M, 0.0f);
}

TEST(CharacteristicPoint, SynchronousSpeedWithLossesGivesNegativeTorque)
{
    MotorData m = exampleMotor();
    m.dPmo = 450;
    const CurveConstants c = curveConstants(m);
    const PointValues v = characteristicPoint(m, c, 0);
    // With no slip, the air-gap power vanishes and only the 450 W of losses remain, negative, and
    // the torque is that power over OmegaS.
    EXPECT_NEAR(v.P2, -450.0f, 0.01f);
    EXPECT_NEAR(v.M, -450.0f / c.OmegaS, 1e-3f);
}

// Every named quantity of the point is stored in single precision, the angles
// included; the arithmetic inside one formula runs in double. The reference
// below is that reading, step by step, and the point must equal it bit for bit.
TEST(CharacteristicPoint, EqualsTheStepByStepSinglePrecisionReading)
{
    // f32 rounds a step to single precision. same compares bit patterns, so even +0 and −0 count
    // as different.
    const auto f32 = [](double x) { return float(x); };
    const auto sq = [](double x) { return x * x; };
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    struct Motor {
        const char *name;
        float U, f, p, R2, dPmo;
    };
    // Three motors vary U, f, p, R2 and dPmo; the other fields stay those of the example motor.
    const Motor motors[] = {
        {"example motor", 380, 50, 2, 5.45f, 0},
        {"25 Hz with losses", 190, 25, 2, 5.45f, 450},
        {"one pole pair, large rotor resistance", 220, 60, 1, 37.3f, 120},
    };
    int checked = 0;
    for (const Motor &mo : motors) {
        MotorData m = exampleMotor();
        m.U = mo.U;
        m.f = mo.f;
        m.p = mo.p;
        m.R2 = mo.R2;
        m.dPmo = mo.dPmo;
        const CurveConstants c = curveConstants(m);

        // The results are compared bit for bit, so the reading uses this exact ten-decimal value
        // of pi, not kPi.
        const double pi = 3.1415926536;
        const float omega = f32(2 * pi * m.f);
        const float X1 = f32(double(omega) * m.L1), X2 = f32(double(omega) * m.L2);
        const float Xmi = f32(double(omega) * m.Lmi);
        const float dPm = f32(m.dPmo * std::pow(double(m.f) / 50, 3));
        const float Uf = f32(m.U / std::sqrt(3.0));
        const float OmegaS = f32(2 * pi * m.f / m.p);
        // Rm and Xm are the series form of Rfe ∥ jXmi, the same pair the complex check above
        // confirms. Their magnitude and angle are computed once per motor.
        const float Rm = f32(m.Rfe * sq(Xmi) / (sq(m.Rfe) + sq(Xmi)));
        const float Xm = f32(sq(m.Rfe) * Xmi / (sq(m.Rfe) + sq(Xmi)));
        const float Zm = f32(std::sqrt(sq(Rm) + sq(Xm)));
        const float phim = f32(std::atan(double(Xm) / Rm));
        for (int k : {0, 1, 17, 58, 99, 143, 198, 199}) {
            SCOPED_TRACE(::testing::Message() << mo.name << ", k = " << k);
            const float s = f32(k / 199.0);
            const float Omega = f32((1 - double(s)) * OmegaS);
            const float n = f32(60 * double(m.f) * (1 - double(s)) / m.p);
            // When s is 0, R2/s takes 1.0e9f, as in the complex check.
            const float R2s = s > 0 ? f32(m.R2 / double(s)) : 1.0e9f;
            const float Z2 = f32(std::sqrt(sq(R2s) + sq(X2)));
            const float phi2 = f32(std::atan(double(X2) / R2s));
            const float Rs = f32(double(R2s) + Rm), Xs = f32(double(X2) + Xm);
            const float Zs = f32(std::sqrt(sq(Rs) + sq(Xs)));
            const float phis = f32(std::atan(double(Xs) / Rs));
            // The parallel connection in polar form: the magnitudes multiply and divide, the
            // angles add and subtract, and only then is the result turned back into R and X.
            const float Zp = f32(double(Z2) * Zm / Zs);
            const float phip = f32(double(phi2) + phim - phis);
            const float Rp = f32(Zp * std::cos(double(phip))), Xp = f32(Zp * std::sin(double(phip)));
            const float Re = f32(double(m.R1) + Rp), Xe = f32(double(X1) + Xp);
            const float Z = f32(std::sqrt(sq(Re) + sq(Xe)));
            const float I1 = f32(double(Uf) / Z);
            const float I2 = f32(double(I1) * Zp / Z2);
            const float S = f32(3 * double(Uf) * I1);
            const float P1 = f32(3 * sq(I1) * Re);
            const float cosFi = f32(double(P1) / S);
            const float Pdelta = f32(3 * sq(I2) * R2s);
            const double r = 1 - double(s);
            const float P2 = f32(r * Pdelta - dPm * (r * r * r));
            const float eta = f32(double(P2) / P1);
            // Below standstill the torque is P2 over the shaft speed; at s = 1 the torque is the
            // air-gap power over OmegaS.
            const float M = s < 1 ? f32(double(P2) / Omega) : f32(double(Pdelta) / OmegaS);

            const PointValues v = characteristicPoint(m, c, k);
            EXPECT_TRUE(same(v.n, n)) << v.n << " vs " << n;
            EXPECT_TRUE(same(v.I1, I1)) << v.I1 << " vs " << I1;
            EXPECT_TRUE(same(v.P1, P1)) << v.P1 << " vs " << P1;
            EXPECT_TRUE(same(v.CosFi, cosFi)) << v.CosFi << " vs " << cosFi;
            EXPECT_TRUE(same(v.P2, P2)) << v.P2 << " vs " << P2;
            // Eta is stored in percent: 100·P2/P1, rounded to float once more.
            EXPECT_TRUE(same(v.Eta, f32(100.0 * eta))) << v.Eta << " vs " << 100 * eta;
            EXPECT_TRUE(same(v.M, M)) << v.M << " vs " << M;
            ++checked;
        }
    }
    // 3 motors × 8 slips = 24 points, so a loop that skipped points would fail here.
    EXPECT_EQ(checked, 24);
}

// One instance: the scenario kind, the texts of its range, and the number of curves that range
// must produce.
struct TickCase {
    int16_t kind;
    RangeFieldTexts range;
    int curves;
};

// gtest names each instance by its scenario and curve count instead of printing the struct's
// bytes.
void PrintTo(const TickCase &tc, std::ostream *os)
{
    *os << "scenario " << tc.kind << ", " << tc.curves << " curves";
}

class FamilyTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(FamilyTicks, TakeSevenTicksPerCurvePlusTheClosingOne)
{
    const TickCase &tc = GetParam();
    VelmoraModel model = acceptedModel(tc.kind, tc.range, cLocale());
    ASSERT_EQ(model.CurveCount, tc.curves);
    FamilyComputation computation(model, cLocale());
    int ticks = 0;
    // tick returns true once the family is complete; each false return counts as one step.
    while (!computation.tick()) {
        ++ticks;
        ASSERT_LE(ticks, 7 * tc.curves) << "the family should be complete by now";
        // After every tick of a curve but its last, the bar stands at the next point.
        const int expectedPoint = (ticks % 7) * 30;
        EXPECT_EQ(computation.currentPoint(), expectedPoint);
        // Curve progress is point·99.8/199 + 0.01, so point 180 gives about 90.28.
        EXPECT_FLOAT_EQ(computation.curveProgress(), float(expectedPoint * 99.8 / 199 + 0.01));
        const int c = (ticks - 1) / 7 + 1;
        EXPECT_EQ(computation.currentCurve(), c);
        if (tc.curves <= 1)
            EXPECT_FLOAT_EQ(computation.familyProgress(), computation.curveProgress());
        else
            EXPECT_FLOAT_EQ(computation.familyProgress(), float((c - 1) * 99.8 / tc.curves + 0.01));
    }
    // Seven ticks per curve plus one closing tick that returns true. The stepper then rests at
    // curve count + 1, point 0.
    EXPECT_EQ(ticks + 1, 7 * tc.curves + 1);
    EXPECT_EQ(computation.currentCurve(), tc.curves + 1);
    EXPECT_EQ(computation.currentPoint(), 0);
    EXPECT_TRUE(computation.finished());
    EXPECT_TRUE(computation.tick());  // a finished run stays finished
    EXPECT_EQ(computation.currentCurve(), tc.curves + 1);
}

// The curve counts follow from the range: 220 to 380 by 40 gives 5 curves, 50 to 55 by 10 gives
// only 50, and UfVaried adds the U/f ratio as a fourth field.
INSTANTIATE_TEST_SUITE_P(
    Families, FamilyTicks,
    ::testing::Values(TickCase{UVaried, {"220", "380", "40", {}}, 5},  // 36 ticks
                      TickCase{FVaried, {"50", "55", "10", {}}, 1},
                      TickCase{R2Varied, {"1", "10", "1", {}}, 10},  // 71 ticks
                      TickCase{UfVaried, {"220", "380", "40", "7.6"}, 5}));

TEST(FamilyComputation, EmptyFamilyEndsOnTheFirstTick)
{
    // A model marked as entered but with no curves: the first tick already finishes, and the
    // stepper stands at curve 1, which is the curve count + 1.
    VelmoraModel model = startupModel(QStringLiteral("/"));
    model.DataEntered = true;
    FamilyComputation computation(model, cLocale());
    EXPECT_TRUE(computation.tick());
    EXPECT_EQ(computation.currentCurve(), 1);
}

TEST(FamilyComputation, EachStepperRunsTheWholeFamilyFromItsOwnStart)
{
    // The position belongs to the stepper: a second run over a model that a
    // first one completed computes every curve again and gives the same tables.
    VelmoraModel model = acceptedModel(R2Varied, {"1", "3", "1", {}}, cLocale());
    ASSERT_EQ(model.CurveCount, 3);
    EXPECT_EQ(FamilyComputation(model, cLocale()).runToEnd(), 7 * 3 + 1);
    const VelmoraModel first = model;
    // The tables are wiped before the second run, so the equality check after it shows that every
    // curve was computed again.
    model.family = CharacteristicFamily{};
    FamilyComputation again(model, cLocale());
    // A new stepper starts at curve 0, point 0, whatever the model holds.
    EXPECT_EQ(again.currentCurve(), 0);
    EXPECT_EQ(again.currentPoint(), 0);
    EXPECT_EQ(again.runToEnd(), 7 * 3 + 1);
    EXPECT_EQ(model.family, first.family);
    EXPECT_EQ(again.currentCurve(), 4);
}

TEST(FamilyComputation, UfFamilyWritesLabelsVariedFieldsAndSyncSpeed)
{
    // In the Polish locale the comma is the decimal sign. With U/f = 7,6, the frequency of each
    // curve is U/7.6: 220/7.6 ≈ 28.9 Hz up to 380/7.6 = 50.0 Hz.
    VelmoraModel model = acceptedModel(UfVaried, {"220", "380", "40", "7,6"}, polish());
    FamilyComputation computation(model, polish());
    // After a single tick the caption already names the first curve's voltage and frequency.
    computation.tick();
    EXPECT_EQ(computation.curveCaption(), QStringLiteral("Dla 220,0 V; 28,9 Hz"));
    computation.runToEnd();

    const char *frequencies[] = {"28,9", "34,2", "39,5", "44,7", "50,0"};
    for (int c = 1; c <= 5; ++c) {
        const QString volts = QStringLiteral("%1,0 V").arg(220 + 40 * (c - 1));
        // Chart labels separate the two values with "\r", print labels with "; ".
        EXPECT_EQ(model.CurveLabels[c - 1], volts + QStringLiteral("\r%1 Hz").arg(QLatin1String(frequencies[c - 1])));
        EXPECT_EQ(model.PrintCurveLabels[c - 1], volts + QStringLiteral("; %1 Hz").arg(QLatin1String(frequencies[c - 1])));
    }
    // The last curve's values stay in the motor data until the dialog restores them.
    EXPECT_FLOAT_EQ(model.motor.U, 380.0f);
    // After the run, the motor holds the last curve's U and f. LastSyncSpeed is 2πf/p for that f,
    // and n at point 0 is 60f/p.
    EXPECT_FLOAT_EQ(model.motor.f, 380.0f / 7.6f);
    EXPECT_FLOAT_EQ(model.LastSyncSpeed, float(2 * kPi * model.motor.f / 2));
    EXPECT_FLOAT_EQ(model.family.n[5][0], 60 * model.motor.f / 2);
    // restoreForEditing gives f back its entered 50 Hz.
    restoreForEditing(model);
    EXPECT_FLOAT_EQ(model.motor.U, 380.0f);
    EXPECT_FLOAT_EQ(model.motor.f, 50.0f);
}

TEST(FamilyComputation, LabelsOfEachScenario)
{
    struct Case {
        int16_t kind;
        RangeFieldTexts range;
        QString firstLabel;
        QString lastLabel;
    };
    // Above 999 V the Polish labels group thousands with a no-break space.
    const Case cases[] = {
        {FVaried, {"30", "50", "10", {}}, "30,0 Hz", "50,0 Hz"},
        {R2Varied, {"5", "11", "1,5", {}}, "5,0 Ohm", "11,0 Ohm"},
        {UVaried, {"1000", "1500", "500", {}}, "1" + kNbsp + "000,0 V", "1" + kNbsp + "500,0 V"},
    };
    for (const Case &tc : cases) {
        const VelmoraModel model = computedModel(tc.kind, tc.range, polish());
        SCOPED_TRACE(model.ScenarioLabel.toStdString());
        EXPECT_EQ(model.CurveLabels[0], tc.firstLabel);
        EXPECT_EQ(model.CurveLabels[model.CurveCount - 1], tc.lastLabel);
        EXPECT_EQ(model.PrintCurveLabels[model.CurveCount - 1], tc.lastLabel);
    }
}

TEST(FamilyComputation, LabelsOfAFamilyNeverReadAlike)
{
    // Each label takes as many decimals as set its family's values apart.
    struct Case {
        int16_t kind;
        RangeFieldTexts range;
        QStringList printLabels;
    };
    // With one decimal, 0,15 and 0,20 would both read 0,2, so this family takes two decimals.
    const Case cases[] = {
        {R2Varied, {"0,05", "0,5", "0,05", {}},
         {"0,05 Ohm", "0,10 Ohm", "0,15 Ohm", "0,20 Ohm", "0,25 Ohm", "0,30 Ohm", "0,35 Ohm", "0,40 Ohm",
          "0,45 Ohm", "0,50 Ohm"}},
        {R2Varied, {"0,001", "0,004", "0,001", {}}, {"0,001 Ohm", "0,002 Ohm", "0,003 Ohm", "0,004 Ohm"}},
        // Values one decimal tells apart keep "###,#0.0".
        {R2Varied, {"5", "11", "1,5", {}}, {"5,0 Ohm", "6,5 Ohm", "8,0 Ohm", "9,5 Ohm", "11,0 Ohm"}},
        {FVaried, {"50", "51", "0,25", {}}, {"50,0 Hz", "50,3 Hz", "50,5 Hz", "50,8 Hz", "51,0 Hz"}},
        // The voltage and the frequency each take what they need.
        {UfVaried, {"380", "383", "1", "100"},
         {"380,0 V; 3,80 Hz", "381,0 V; 3,81 Hz", "382,0 V; 3,82 Hz", "383,0 V; 3,83 Hz"}},
    };
    for (const Case &tc : cases) {
        const VelmoraModel model = computedModel(tc.kind, tc.range, polish());
        SCOPED_TRACE(tc.printLabels.join(QStringLiteral(" | ")).toStdString());
        ASSERT_EQ(model.CurveCount, tc.printLabels.size());
        for (int c = 1; c <= model.CurveCount; ++c) {
            EXPECT_EQ(model.PrintCurveLabels[size_t(c - 1)], tc.printLabels[c - 1]);
            QString chart = tc.printLabels[c - 1];
            // A chart label is the print label with "\r" in place of "; ".
            EXPECT_EQ(model.CurveLabels[size_t(c - 1)], chart.replace(QStringLiteral("; "), QStringLiteral("\r")));
        }
    }
}

TEST(CurveLabels, DecimalsStopAtFour)
{
    // An empty list gets one decimal. Values that stay alike even at four decimals still get four,
    // the most a label takes.
    const struct {
        std::vector<float> values;
        int decimals;
    } cases[] = {
        {{}, 1},
        {{0.1f}, 1},
        {{1234.5f, 1234.6f}, 1},
        {{0.05f, 0.1f, 0.15f}, 2},
        {{0.0001f, 0.0002f}, 4},
        {{0.00001f, 0.00002f}, 4},  // alike even at four: four it is
    };
    for (const auto &c : cases)
        EXPECT_EQ(labelDecimals(c.values, polish()), c.decimals) << c.values.size();
    // Four decimals keep 1234.5625 whole, with a grouped thousand. At one decimal, 0.15f rounds up
    // to 0,2.
    EXPECT_EQ(curveValueText(1234.5625f, 4, polish()), QStringLiteral("1") + kNbsp + QStringLiteral("234,5625"));
    EXPECT_EQ(curveValueText(0.15f, 1, polish()), QStringLiteral("0,2"));
}

TEST(FamilyComputation, VariedRotorResistanceChangesOnlyR2)
{
    const VelmoraModel model = computedModel(R2Varied, {"5", "11", "1,5", {}}, polish());
    ASSERT_EQ(model.CurveCount, 5);
    // After the run, the motor holds the last curve's R2 of 11 Ω, while U stays at the entered 380
    // V.
    EXPECT_FLOAT_EQ(model.motor.R2, 11.0f);
    EXPECT_FLOAT_EQ(model.motor.U, 380.0f);
    // A larger rotor resistance raises the starting torque of this motor.
    EXPECT_GT(model.family.M[5][199], model.family.M[1][199]);
    // Synchronous speed does not depend on R2.
    EXPECT_FLOAT_EQ(model.family.n[1][0], 1500.0f);
    EXPECT_FLOAT_EQ(model.family.n[5][0], 1500.0f);
}

// The data checks refuse a range from 0 V; a model given one all the same
// (the computation does not rely on the checks) still computes.
static VelmoraModel withFamily(VelmoraModel model, std::initializer_list<float> values)
{
    // Replaces the accepted curve count and values, with FamilyValues indexed from 1, then
    // computes the whole family.
    model.CurveCount = int16_t(values.size());
    int c = 0;
    for (float value : values)
        model.FamilyValues[size_t(++c)] = value;
    FamilyComputation(model, cLocale()).runToEnd();
    return model;
}

TEST(FamilyComputation, ZeroVoltageLeavesNaNAndInfinitiesWithoutCrashing)
{
    MotorFieldTexts motor = exampleMotorFields(cLocale());
    motor.dPmo = QStringLiteral("450");
    // Curve 1 runs at 0 V, so I1 and P1 are 0 and the power factor P1/S is 0/0. At k = 0 the
    // losses still make P2 negative, so Eta is −∞.
    const VelmoraModel model = withFamily(acceptedModel(UVaried, {"40", "80", "40", {}}, cLocale(), motor), {0, 40, 80});
    ASSERT_EQ(model.CurveCount, 3);
    for (int k = 0; k < kPoints; ++k) {
        EXPECT_EQ(model.family.I1[1][k], 0.0f);
        EXPECT_EQ(model.family.P1[1][k], 0.0f);
        EXPECT_TRUE(std::isnan(model.family.CosFi[1][k])) << k;
    }
    EXPECT_TRUE(std::isinf(model.family.Eta[1][0]) && model.family.Eta[1][0] < 0);
    EXPECT_TRUE(std::isnan(model.family.Eta[1][199]));  // P2 = 0 at standstill
    EXPECT_TRUE(std::isfinite(model.family.M[3][100]));

    // Without mechanical losses every efficiency of the 0 V curve is 0 / 0.
    const VelmoraModel lossless = withFamily(acceptedModel(UVaried, {"40", "80", "40", {}}, cLocale()), {0, 40});
    for (int k = 0; k < kPoints; ++k)
        EXPECT_TRUE(std::isnan(lossless.family.Eta[1][k])) << k;
}

TEST(FamilyComputation, PolePairsRoundedToZeroGiveInfiniteSpeeds)
{
    // The checks refuse a p that rounds to 0; the computation must not
    // rely on them.
    VelmoraModel model = acceptedModel(FVaried, {"30", "50", "10", {}}, cLocale());
    // With p = 0, n = 60f(1 − s)/p is +∞ wherever s < 1. At standstill the numerator is 0 too, so
    // the test accepts NaN or 0 there.
    model.motor.p = 0;
    FamilyComputation(model, cLocale()).runToEnd();
    EXPECT_TRUE(std::isinf(model.family.n[1][0]));
    EXPECT_TRUE(std::isinf(model.LastSyncSpeed));
    EXPECT_TRUE(std::isnan(model.family.n[3][199]) || model.family.n[3][199] == 0.0f);
}

TEST(FamilyComputation, FewerCurvesLeaveOlderCurvesInTheTables)
{
    // The first run fills five curves. The second range, 300 to 340 by 40, gives two curves, and
    // slot 5 keeps its old values, so readers must go by CurveCount.
    VelmoraModel model = computedModel(UVaried, {"220", "380", "40", {}}, cLocale());
    const float oldCurve5 = model.family.M[5][50];
    DataFieldTexts texts;
    texts.motor = exampleMotorFields(cLocale());
    texts.ranges.U = {"300", "340", "40", {}};
    ASSERT_TRUE(acceptData(model, texts, cLocale()).accepted);
    FamilyComputation(model, cLocale()).runToEnd();
    EXPECT_EQ(model.CurveCount, 2);
    EXPECT_EQ(model.family.M[5][50], oldCurve5);
}
