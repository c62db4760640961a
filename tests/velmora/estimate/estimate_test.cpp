// SPDX-License-Identifier: GPL-3.0-or-later
// The circuit estimated from tests and from catalogue figures of a motor whose
// circuit is known gives back its characteristic.
#include "velmora/estimate/known_motor.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::estimate;
using namespace velmora::estimatetest;

namespace {

// The estimated motor's rated point (torque and current at the known motor's
// rated slip) and breakdown torque against the known motor's.
void expectSameCharacteristic(const MotorData &estimated, const std::string &what)
{
    // Compares the two motors at the known motor's rated slip. Torque and stator current must
    // agree within 1.5% and breakdown torque within 3%. Voltage, frequency and pole count must be
    // equal.
    const MotorData known = knownMotor();
    const double sn = ratedSlip(known);
    const PointValues truth = at(known, sn), model = at(estimated, sn);
    EXPECT_NEAR(model.M / truth.M, 1.0, 0.015) << what;
    EXPECT_NEAR(model.I1 / truth.I1, 1.0, 0.015) << what;
    EXPECT_NEAR(breakdownTorque(estimated) / breakdownTorque(known), 1.0, 0.03) << what;
    EXPECT_EQ(estimated.U, known.U) << what;
    EXPECT_EQ(estimated.f, known.f) << what;
    EXPECT_EQ(estimated.p, known.p) << what;
}

// Returns the first figure whose name starts with prefix, or nullptr if there is none. The pointer
// refers into e.figures and stays valid only while e lives.
const Figure *figureNamed(const Estimate &e, const QString &prefix)
{
    for (const Figure &f : e.figures)
        if (f.name.startsWith(prefix))
            return &f;
    return nullptr;
}

} // namespace

TEST(EstimateFromTests, KnownCircuitComesBackAndReproducesEveryTest)
{
    const MotorData known = knownMotor();
    struct Case {
        const char *what;
        std::vector<double> noLoadVoltages;
        bool dPmoGiven;
        double Uz, fz;
        Connection connection;
    };
    const Case cases[] = {
        {"one no-load point, dPmo given, locked at 50 Hz", {400}, true, 90, 50, Connection::Star},
        {"a no-load series separates dPmo, locked at 12,5 Hz", {440, 400, 300, 200, 120}, false, 40, 12.5,
         Connection::Delta},
    };
    for (const Case &tc : cases) {
        // Builds test results from the known motor's circuit: no-load points at the listed
        // voltages and a locked-rotor test at Uz and fz.
        LabTests tests = labTests(known, tc.noLoadVoltages, tc.Uz, tc.fz);
        tests.connection = tc.connection;
        // Only the first case supplies the mechanical losses. The second must separate them using
        // its series of five no-load voltages.
        if (tc.dPmoGiven)
            tests.dPmo = known.dPmo;
        const auto result = estimateFromTests(tests);
        ASSERT_TRUE(std::holds_alternative<Estimate>(result)) << tc.what << std::get<QString>(result).toStdString();
        const Estimate &e = std::get<Estimate>(result);
        expectSameCharacteristic(e.motor, tc.what);
        // The circuit itself: R1 is Rdc / 2, the rest fitted.
        EXPECT_FLOAT_EQ(e.motor.R1, known.R1) << tc.what;
        EXPECT_NEAR(e.motor.R2 / known.R2, 1.0, 0.01) << tc.what;
        EXPECT_NEAR(e.motor.L1 / known.L1, 1.0, 0.01) << tc.what;
        EXPECT_NEAR(e.motor.Lmi / known.Lmi, 1.0, 0.01) << tc.what;
        EXPECT_NEAR(e.motor.Rfe / known.Rfe, 1.0, 0.02) << tc.what;
        EXPECT_NEAR(e.motor.dPmo, known.dPmo, 0.02 * known.dPmo) << tc.what;
        // Each no-load point gives two figures and the locked test two more. One point gives 4
        // figures and five points give 12.
        ASSERT_EQ(e.figures.size(), 2 * tc.noLoadVoltages.size() + 2) << tc.what;
        for (const Figure &f : e.figures) {
            EXPECT_TRUE(f.met) << tc.what << f.name.toStdString();
            // Every reproduced test value must lie within 0.1% of the given one.
            EXPECT_LT(std::abs(f.relativeError()), 1e-3) << tc.what << f.name.toStdString();
        }
        EXPECT_FALSE(e.origin.isEmpty());
    }
}

TEST(EstimateFromTests, OneNoLoadPointWithoutDPmoSaysTheLossesAreTakenAsZero)
{
    const LabTests tests = labTests(knownMotor(), {400}, 90, 50);
    const auto result = estimateFromTests(tests);
    ASSERT_TRUE(std::holds_alternative<Estimate>(result));
    const Estimate &e = std::get<Estimate>(result);
    // With one no-load point and no dPmo given, the losses cannot be separated, so dPmo is set to
    // zero and a remark says so.
    EXPECT_EQ(e.motor.dPmo, 0.0f);
    EXPECT_TRUE(e.remarks.join(u'\n').contains(QStringLiteral("równe zeru"))) << e.remarks.join(u'\n').toStdString();
    // The core takes the mechanical losses over, so the tests are still met.
    for (const Figure &f : e.figures)
        EXPECT_TRUE(f.met) << f.name.toStdString();
}

TEST(EstimateFromTests, InconsistentTestsAreRefused)
{
    const LabTests good = labTests(knownMotor(), {400}, 90, 50);
    struct Case {
        const char *what;
        void (*spoil)(LabTests &);
    };
    const Case cases[] = {
        {"locked power above the apparent power", [](LabTests &t) { t.Pz = 2 * t.Uz * t.Iz; }},
        {"no-load power above the apparent power", [](LabTests &t) { t.noLoad[0].P0 = 2 * 400 * t.noLoad[0].I0; }},
        {"locked resistance below R1", [](LabTests &t) { t.Rdc = 10; }},
        {"no no-load test", [](LabTests &t) { t.noLoad.clear(); }},
        {"no-load power below the copper losses", [](LabTests &t) { t.dPmo = 5000; }},
    };
    for (const Case &tc : cases) {
        LabTests t = good;
        tc.spoil(t);
        const auto result = estimateFromTests(t);
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << tc.what;
        EXPECT_FALSE(std::get<QString>(result).isEmpty()) << tc.what;
    }
}

TEST(EstimateFromCatalogue, KnownCircuitsCharacteristicComesBack)
{
    const MotorData known = knownMotor();
    struct Case {
        const char *what;
        bool starting, dPmoGiven;
    };
    const Case cases[] = {
        {"rated figures and breakdown only, typical mechanical losses", false, false},
        {"with the starting figures and dPmo", true, true},
    };
    for (const Case &tc : cases) {
        // The catalogue figures are computed from the known motor. Without the starting case, the
        // starting torque and current ratios are removed.
        Catalogue k = catalogue(known);
        if (!tc.starting) {
            k.MrMn.reset();
            k.IrIn.reset();
        }
        if (tc.dPmoGiven)
            k.dPmo = known.dPmo;
        const auto result = estimateFromCatalogue(k);
        ASSERT_TRUE(std::holds_alternative<Estimate>(result)) << tc.what << std::get<QString>(result).toStdString();
        const Estimate &e = std::get<Estimate>(result);
        expectSameCharacteristic(e.motor, tc.what);
        ASSERT_TRUE(e.ratedSpeed.has_value());
        // The estimate hands back the catalogue's rated speed unchanged.
        EXPECT_DOUBLE_EQ(*e.ratedSpeed, k.nn);
        // The two starting ratios add two figures: 7 with them, 5 without.
        EXPECT_EQ(e.figures.size(), tc.starting ? 7u : 5u) << tc.what;
        for (const Figure &f : e.figures) {
            EXPECT_TRUE(f.met) << tc.what << f.name.toStdString();
            EXPECT_LT(std::abs(f.relativeError()), 2e-3) << tc.what << f.name.toStdString();
        }
    }
}

TEST(EstimateFromCatalogue, DeepBarStartingTorqueIsSaidToBeOutOfReach)
{
    Catalogue k = catalogue(knownMotor());
    k.designClass = DesignClass::C;
    // A starting torque 2.6 times the catalogue one at the same current, as the existing comment
    // says. The starting-torque figure must be marked unmet, and the remarks must name it and
    // mention "dwuklatkowy".
    k.MrMn = 2.6 * *k.MrMn;  // a double cage's starting torque at the same starting current
    const auto result = estimateFromCatalogue(k);
    ASSERT_TRUE(std::holds_alternative<Estimate>(result));
    const Estimate &e = std::get<Estimate>(result);
    const Figure *starting = figureNamed(e, QStringLiteral("Moment rozruchowy"));
    ASSERT_NE(starting, nullptr);
    EXPECT_FALSE(starting->met);
    EXPECT_TRUE(e.remarks.join(u'\n').contains(QStringLiteral("Moment rozruchowy")));
    EXPECT_TRUE(e.remarks.join(u'\n').contains(QStringLiteral("dwuklatkowy")));
    // The rated point is kept.
    for (const char *rated : {"Prąd znamionowy", "Sprawność", "Moc przy"}) {
        const Figure *f = figureNamed(e, QString::fromUtf8(rated));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->met) << rated << " " << f->relativeError();
    }
}

TEST(EstimateFromCatalogue, FiguresNoMotorHasAreRefused)
{
    const Catalogue good = catalogue(knownMotor());
    struct Case {
        const char *what;
        void (*spoil)(Catalogue &);
    };
    // Each spoiled catalogue must be refused with an error text rather than estimated.
    const Case cases[] = {
        {"synchronous rated speed", [](Catalogue &k) { k.nn = 1500; }},
        {"rated speed of no pole count", [](Catalogue &k) { k.nn = 300; }},
        {"input not matching the output", [](Catalogue &k) { k.In *= 2; }},
        {"breakdown ratio below one", [](Catalogue &k) { k.MkMn = 0.9; }},
    };
    for (const Case &tc : cases) {
        Catalogue k = good;
        tc.spoil(k);
        const auto result = estimateFromCatalogue(k);
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << tc.what;
    }
}

TEST(EstimateFromCatalogue, EfficiencyAboveOneMinusSlipIsSaidToBeOutOfReach)
{
    Catalogue k = catalogue(knownMotor());
    // The slip is taken against 1500 rpm. For example, nn = 1440 gives sn = 0.04, eta = 98%, and a
    // ceiling of 100·(1 − sn) = 96%.
    const double sn = 1 - k.nn / 1500;
    const double eta = 100 * (1 - sn / 2);  // the rotor copper alone takes more
    k.In *= k.eta / eta;                    // the same input power
    k.eta = eta;
    const auto result = estimateFromCatalogue(k);
    ASSERT_TRUE(std::holds_alternative<Estimate>(result));
    const Estimate &e = std::get<Estimate>(result);
    const Figure *efficiency = figureNamed(e, QStringLiteral("Sprawność"));
    ASSERT_NE(efficiency, nullptr);
    EXPECT_FALSE(efficiency->met);
    // The model efficiency stays under 100·(1 − sn), and the remarks give that limit as "1 - sn".
    EXPECT_LT(efficiency->model, 100 * (1 - sn));
    EXPECT_TRUE(e.remarks.join(u'\n').contains(QStringLiteral("1 - sn"))) << e.remarks.join(u'\n').toStdString();
}

TEST(EstimateFigures, ErrorsInPerCentNeverReadAsANegativeZero)
{
    // The Polish locale makes the decimal separator a comma.
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const struct {
        double given, model;
        const char *text;
    } cases[] = {
        {2.9, 2.9 - 1e-7, "0,00"},
        {2.9, 2.9 + 1e-7, "0,00"},
        {100.0, 98.77, "-1,23"},
        {100.0, 100.005001, "0,01"},
        {0.0, 5.0, "0,00"},
    };
    for (const auto &c : cases) {
        Figure f;
        f.given = c.given;
        f.model = c.model;
        EXPECT_EQ(errorPercentText(f, polish), QString::fromLatin1(c.text)) << c.given << " " << c.model;
    }
}
