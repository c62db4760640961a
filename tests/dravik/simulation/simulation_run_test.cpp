// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/simulation/simulation_run.h"

#include "sim_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace dravik;
using dravik::simtest::exampleDrive;
using dravik::simtest::readAllRecords;

namespace {

const QLocale kPolish(QLocale::Polish, QLocale::Poland);

class SimulationRunTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    DriveData drive() const { return exampleDrive(dir.path()); }
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST(SimulationSettings, RecordIntervalBands)
{
    struct Case {
        qint32 n;
        qint16 d;
    } cases[] = {{1, 1},         {999, 1},      {5000, 1},      {5001, 2},     {10000, 2},
                 {10001, 4},     {20000, 4},    {20001, 8},     {40000, 8},    {40001, 16},
                 {80000, 16},    {80001, 32},   {160000, 32},   {0, 32},       {-5, 32}};
    for (const Case &c : cases)
        EXPECT_EQ(recordIntervalFor(c.n), c.d) << "N = " << c.n;
}

TEST(SimulationSettings, ResultsPathTrimsTheName)
{
    DriveData d;
    d.resetToStartupDefaults(QStringLiteral("/data/runs"));
    d.ResultsName = QStringLiteral("  Rozruch 1 ");
    EXPECT_EQ(resultsPathFor(d), QDir::toNativeSeparators(QStringLiteral("/data/runs/")) + "Rozruch 1.ch");
}

TEST_F(SimulationRunTest, FirstTickChoosesTheStepAndCaption)
{
    ASSERT_TRUE(dir.isValid());
    SimulationRun run(drive(), kPolish);
    EXPECT_EQ(run.caption(), QStringLiteral("Symulacja "));
    EXPECT_EQ(run.progress(), 0.0);

    EXPECT_FALSE(run.tick());
    EXPECT_DOUBLE_EQ(run.step(), 6.0 / 999.0);
    EXPECT_NEAR(run.step(), 0.006006, 1e-6);
    EXPECT_EQ(run.plannedSteps(), 999);
    EXPECT_EQ(run.recordInterval(), 1);
    EXPECT_EQ(run.caption(), QStringLiteral("Symulacja (Krok całkowania h = 6,01ms)"));
    EXPECT_EQ(simulationCaption(run.step(), QLocale::c()), QStringLiteral("Symulacja (Krok całkowania h = 6.01ms)"));
    EXPECT_EQ(run.stepCounter(), 102);
    EXPECT_EQ(run.dataRecords(), 100);
    // Progress moves at every 50th step: 100 * 99.8 / 999 + 0.1.
    EXPECT_NEAR(run.progress(), 100 * 99.8 / 999 + 0.1, 1e-9);
    // Nothing is under the results name until the run ends.
    EXPECT_FALSE(QFileInfo::exists(run.resultsPath()));
}

TEST_F(SimulationRunTest, ExampleRunSettlesAtTheRatedPoint)
{
    const DriveData d = drive();
    SimulationRun run(d, kPolish);
    double lastProgress = 0;
    int ticks = 0;
    while (!run.tick()) {
        ++ticks;
        EXPECT_GE(run.progress(), lastProgress);
        lastProgress = run.progress();
        ASSERT_LT(ticks, 100);
    }
    EXPECT_EQ(ticks + 1, 10); // about 1000 steps at 100 per tick
    EXPECT_GT(lastProgress, 0.1);
    EXPECT_LT(lastProgress, 99.9);
    EXPECT_EQ(run.restarts(), 0);
    EXPECT_TRUE(run.resultsError().isEmpty()) << run.resultsError().toStdString();
    EXPECT_FALSE(run.abandoned());

    const auto records = readAllRecords(run.resultsPath());
    ASSERT_EQ(qint64(records.size()), run.recordNumber());
    EXPECT_EQ(QFileInfo(run.resultsPath()).size(), 32 * qint64(records.size()));
    EXPECT_GE(run.dataRecords(), 999);
    EXPECT_LE(run.dataRecords(), 1001);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("Symulacja.ch")});

    // Headers.
    const ResultsRecord h1 = records[0], h2 = records[1];
    EXPECT_EQ(h1[0], 77.0f);
    EXPECT_EQ(h1[1], d.Rd1);
    EXPECT_EQ(h1[2], d.Rd2);
    EXPECT_EQ(h1[3], d.Ian);
    EXPECT_EQ(h2[0], 77.0f);
    EXPECT_EQ(h2[1], d.td1);
    EXPECT_EQ(h2[2], d.td2);
    EXPECT_EQ(h2[3], d.Uan);
    EXPECT_EQ(h2[4], 0.0f);
    EXPECT_EQ(h2[5], 0.0f);
    EXPECT_EQ(h2[6], d.nn);

    // Data: from t = 0, equally spaced by h, ending just before Toff.
    const double h = run.step();
    EXPECT_EQ(records[2][0], 0.0f);
    for (size_t k = 3; k < records.size(); ++k)
        ASSERT_NEAR(records[k][0] - records[k - 1][0], h, 1e-5) << "record " << k + 1;
    EXPECT_LE(records.back()[0], 6.0f);
    EXPECT_GT(records.back()[0], 6.0f - 2 * h);

    // The current falls before each contactor closes, jumps in the very next
    // step and peaks about 60 A higher within 0.1 s.
    for (float td : {d.td1, d.td2}) {
        size_t k0 = 2;
        while (k0 + 1 < records.size() && records[k0 + 1][0] <= td)
            ++k0;
        const float before = records[k0][1];
        EXPECT_LT(before, records[k0 - 1][1]) << "td = " << td;
        EXPECT_GT(records[k0 + 1][1], before + 5) << "td = " << td;
        float peak = before;
        for (size_t k = k0; k < records.size() && records[k][0] < td + 0.1f; ++k)
            peak = std::max(peak, records[k][1]);
        EXPECT_GT(peak, before + 40) << "td = " << td;
    }

    // Settled: torque balance with the rated load and friction.
    const ResultsRecord last = records.back();
    EXPECT_NEAR(last[1], d.Ian, 0.03 * d.Ian);
    EXPECT_NEAR(last[2], d.OmegaN, 0.01 * d.OmegaN);
    EXPECT_FLOAT_EQ(last[3], 220.0f);
    EXPECT_NEAR(last[5], 82.76f, 1e-4);
    EXPECT_NEAR(last[6], d.Ifn, 1e-5);
    EXPECT_NEAR(run.armatureCurrent(), last[1], 1e-3);
    for (size_t k = 2; k < records.size(); ++k) {
        ASSERT_GE(records[k][2], 0.0f);
        ASSERT_TRUE(std::isfinite(records[k][1]));
    }
}

TEST_F(SimulationRunTest, DivergingRunRestartsWithSmallerStepAndLeavesOneCompleteFile)
{
    // Armature time constant 5 mH / 9.9 Ohm = 0.5 ms: the first step of
    // Toff / 999 = 2 ms makes the corrector diverge, 1.4 ms still does,
    // 0.98 ms converges.
    DriveData d = drive();
    d.Laa = 0.005f;
    d.Ra = 9.9f;
    d.Rd1On = d.Rd2On = kNo;
    d.Toff = 2;
    d.LoadA = 10;
    d.computeDerivedQuantities();

    // An older file under the name is replaced only when the run ends.
    const QString path = resultsPathFor(d);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }

    SimulationRun run(d, kPolish);
    EXPECT_FALSE(run.tick());
    EXPECT_EQ(run.restarts(), 2);
    const double h = 2.0 / 999.0 * 0.7 * 0.7;
    EXPECT_DOUBLE_EQ(run.step(), h);
    EXPECT_EQ(run.plannedSteps(), 2039); // 999 / 0.49
    EXPECT_EQ(run.recordInterval(), 1);
    EXPECT_EQ(run.caption(), QStringLiteral("Symulacja (Krok całkowania h = 0,98ms)"));
    // The restarted attempt got a whole tick of its own.
    EXPECT_EQ(run.stepCounter(), 102);

    run.runToEnd();
    EXPECT_EQ(run.restarts(), 2);
    EXPECT_TRUE(run.resultsError().isEmpty());
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("Symulacja.ch")});
    const auto records = readAllRecords(path);
    EXPECT_EQ(QFileInfo(path).size(), 32 * qint64(records.size()));
    ASSERT_EQ(qint64(records.size()), 2 + run.dataRecords());
    EXPECT_NEAR(double(run.dataRecords()), 2.0 / h, 2.0);
    EXPECT_EQ(records[0][0], 77.0f);
    EXPECT_EQ(records[2][0], 0.0f);
    EXPECT_NEAR(records[3][0], h, 1e-7);
    // The line the main window keeps tells the step the run ended with.
    EXPECT_EQ(runSummary(run, kPolish),
              QStringLiteral("Ostatnia symulacja: Symulacja.ch – krok całkowania h = 0,98 ms, kroków: %1, "
                             "rekordów danych: %2, ponownych startów z mniejszym krokiem: 2")
                  .arg(run.stepsTaken())
                  .arg(run.dataRecords()));
    EXPECT_EQ(run.stepsTaken(), run.dataRecords());
}

TEST_F(SimulationRunTest, FirstRecordRule)
{
    // The first data record belongs to the first step k with k + 2 a
    // multiple of d; consecutive records are d steps apart.
    struct Case {
        int steps;
        qint16 d;
        int firstStep;
    } cases[] = {{2000, 1, 1}, {6000, 2, 2}, {12000, 4, 2}, {24000, 8, 6}, {48000, 16, 14}, {96000, 32, 30}};
    for (const Case &c : cases) {
        DriveData d = drive();
        d.Toff = 1;
        const double h = 1.0 / c.steps; // as left by earlier restarts
        SimulationRun run(d, kPolish, h);
        run.runToEnd();
        ASSERT_EQ(run.recordInterval(), c.d);
        ASSERT_EQ(run.restarts(), 0);
        const auto records = readAllRecords(run.resultsPath());
        ASSERT_GE(records.size(), 4u);
        EXPECT_NEAR(records[2][0], (c.firstStep - 1) * h, 1e-7) << "d = " << c.d;
        EXPECT_NEAR(records[3][0] - records[2][0], c.d * h, 1e-6) << "d = " << c.d;
        EXPECT_NEAR(double(records.size() - 2), double(c.steps) / c.d, 1.5) << "d = " << c.d;
    }
}

TEST_F(SimulationRunTest, CurrentLimitKeepsTheArmatureCurrentUnderTheLimit)
{
    DriveData d = drive();
    d.SupplyMode = SupplyModes::CurrentLimit;
    d.IaLimit = 2 * d.Ian;
    d.Rd1On = d.Rd2On = kNo;
    d.Toff = 4;
    d.BrakingOn = kYes;
    d.th = 3;
    d.Rh1On = kYes;
    d.Rh1 = 2;
    d.th1 = 10;

    SimulationRun run(d, kPolish);
    run.runToEnd();
    ASSERT_EQ(run.restarts(), 0);
    const auto records = readAllRecords(run.resultsPath());
    ASSERT_GT(records.size(), 900u);

    float highestCurrent = 0;
    for (size_t k = 2; k < records.size(); ++k) {
        const ResultsRecord &r = records[k];
        highestCurrent = std::max(highestCurrent, r[1]);
        if (r[0] < 3.0f - 1e-4f) {
            EXPECT_LE(r[1], d.IaLimit) << "t = " << r[0];
            EXPECT_LE(r[3], 220.0f) << "t = " << r[0];
        } else if (r[0] > 3.0f + 1e-4f) {
            EXPECT_EQ(r[3], 0.0f) << "t = " << r[0]; // braking: supply off
        }
    }
    // The limit is actually reached: the search settles on it to 0.01 V.
    EXPECT_GT(highestCurrent, 0.95f * d.IaLimit);
    // The first step cannot reach the limit even at Uan, so its supply is
    // Uan; near standstill at the limit the voltage is far below Uan.
    EXPECT_EQ(records[2][3], 220.0f);
    float lowestVoltage = 1000;
    for (size_t k = 2; k < records.size() && records[k][0] < 1.0f; ++k)
        lowestVoltage = std::min(lowestVoltage, records[k][3]);
    EXPECT_LT(lowestVoltage, 100.0f);
    // Braking reverses the current through the braking resistor.
    EXPECT_LT(records.back()[1], 0.0f);
}

// Where no voltage up to Uan drives the current to the limit, the
// current-limited supply is Uan itself, in every record; where the limit is
// reached it is below Uan.
TEST_F(SimulationRunTest, ACurrentLimitedSupplyNeverRisesAboveUan)
{
    const struct {
        float uan, ian, ra, limitFactor;
        bool limitReached;
    } cases[] = {
        {440, 76, 0.35f, 4.0f, false},
        {220, 67.7f, 0.4f, 4.0f, false},
        {440, 76, 0.35f, 1.5f, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.uan);
        SCOPED_TRACE(c.limitFactor);
        DriveData d = drive();
        d.Pn = 30000;
        d.Uan = c.uan;
        d.Ian = c.ian;
        d.Ra = c.ra;
        d.SupplyMode = SupplyModes::CurrentLimit;
        d.IaLimit = c.limitFactor * c.ian;
        // A resistor in circuit for the whole run keeps the current under
        // three times Ian at any voltage up to Uan.
        d.Rd1On = kYes;
        d.Rd2On = kNo;
        d.Rd1 = c.uan / (3 * c.ian);
        d.td1 = 20;
        d.Toff = 2;
        d.LoadA = 0.3f * d.Pn / (d.nn * float(kTwoPi) / 60.0f);
        d.computeDerivedQuantities();

        SimulationRun run(d, kPolish);
        run.runToEnd();
        const auto records = readAllRecords(run.resultsPath());
        ASSERT_GT(records.size(), 900u);
        float highest = 0, lowest = 1e9f;
        for (size_t k = 2; k < records.size(); ++k) {
            highest = std::max(highest, records[k][3]);
            lowest = std::min(lowest, records[k][3]);
        }
        EXPECT_LE(highest, c.uan);
        EXPECT_EQ(records[2][3], c.uan);
        if (c.limitReached)
            EXPECT_LT(lowest, c.uan);
        else
            EXPECT_EQ(lowest, c.uan);
    }
}

TEST_F(SimulationRunTest, LoadAndExcitationLaws)
{
    // Rectangular load: 0 at t = 0 and in the negative half-periods.
    {
        DriveData d = drive();
        d.LoadMode = LoadModes::Rectangular;
        d.RectAmplitude = 50;
        d.RectFrequency = 1;
        d.Toff = 2;
        SimulationRun run(d, kPolish);
        run.runToEnd();
        const auto records = readAllRecords(run.resultsPath());
        ASSERT_GT(records.size(), 900u);
        for (size_t k = 2; k < records.size(); ++k) {
            const float t = records[k][0];
            const float expected = std::sin(2 * M_PI * t) > 0 ? 50.0f : 0.0f;
            if (std::fabs(std::sin(2 * M_PI * t)) > 1e-3) {
                ASSERT_EQ(records[k][5], expected) << "t = " << t;
            }
        }
        EXPECT_EQ(records[2][5], 0.0f);
    }
    // Field switched on at t = 0: the torque grows with the field current.
    {
        DriveData d = drive();
        d.ExcitationMode = ExcitationModes::SwitchOn;
        d.LoadA = 0;
        SimulationRun run(d, kPolish);
        run.runToEnd();
        const auto records = readAllRecords(run.resultsPath());
        ASSERT_GT(records.size(), 900u);
        // Field time constant 2 H / 65 Ohm = 31 ms against a 6 ms step.
        EXPECT_NEAR(records[2][6], d.Ifn * (1 - std::exp(-6.006 / 30.75)), 0.02);
        EXPECT_LT(records[2][4], 0.15f * 83.0f);
        EXPECT_GT(records[50][6], records[10][6]);
        EXPECT_GT(records[50][4], records[2][4]);
        EXPECT_NEAR(records.back()[6], d.Ifn, 0.01 * d.Ifn);
    }
    // A load the motor cannot start against leaves it at standstill.
    {
        DriveData d = drive();
        d.LoadA = 1000;
        d.Toff = 1;
        SimulationRun run(d, kPolish);
        run.runToEnd();
        const auto records = readAllRecords(run.resultsPath());
        ASSERT_GT(records.size(), 900u);
        for (size_t k = 2; k < records.size(); ++k)
            ASSERT_EQ(records[k][2], 0.0f);
    }
}

TEST_F(SimulationRunTest, UnusableDataEndsTheRunWithoutCrashing)
{
    struct Case {
        const char *name;
        void (*spoil)(DriveData &);
        bool abandoned;
    } cases[] = {
        {"Toff NaN", [](DriveData &d) { d.Toff = std::numeric_limits<double>::quiet_NaN(); }, true},
        {"Toff infinite", [](DriveData &d) { d.Toff = std::numeric_limits<double>::infinity(); }, true},
        {"Toff 0", [](DriveData &d) { d.Toff = 0; }, true},
        {"no inertia", [](DriveData &d) { d.Jn = 0; }, false},
        {"no inductance", [](DriveData &d) { d.Laa = 0; d.Lff = 0; }, false},
        {"NaN load", [](DriveData &d) { d.LoadA = std::numeric_limits<float>::quiet_NaN(); }, false},
        {"infinite voltage", [](DriveData &d) { d.Uan = std::numeric_limits<float>::infinity(); }, false},
        {"NaN coupling", [](DriveData &d) { d.Laf = std::numeric_limits<float>::quiet_NaN(); }, false},
    };
    for (const Case &c : cases) {
        DriveData d = drive();
        d.Toff = 0.5;
        c.spoil(d);
        SimulationRun run(d, kPolish);
        int ticks = 0;
        while (!run.tick())
            ASSERT_LT(++ticks, 1000) << c.name;
        EXPECT_EQ(run.abandoned(), c.abandoned) << c.name;
        if (c.abandoned) {
            EXPECT_FALSE(run.resultsError().isEmpty()) << c.name;
            EXPECT_FALSE(QFileInfo::exists(run.resultsPath())) << c.name;
        } else {
            for (const ResultsRecord &r : readAllRecords(run.resultsPath()))
                ASSERT_FALSE(std::isnan(r[0])) << c.name;
        }
        QFile::remove(run.resultsPath());
    }
}

TEST_F(SimulationRunTest, UnwritableFolderIsReportedAtTheEnd)
{
    DriveData d = drive();
    d.WorkFolder = dir.path() + QStringLiteral("/missing/");
    d.Toff = 0.2;
    SimulationRun run(d, kPolish);
    run.runToEnd();
    EXPECT_TRUE(run.finished());
    EXPECT_FALSE(run.resultsError().isEmpty());
    EXPECT_TRUE(run.resultsError().contains(QStringLiteral("missing")));
    EXPECT_EQ(runSummary(run, kPolish), QStringLiteral("Ostatnia symulacja: nie zapisano pliku wyników Symulacja.ch"));
}

TEST_F(SimulationRunTest, ResultsFileThatCannotBeCreatedEndsTheRunBeforeItsFirstStep)
{
    // A folder that does not exist, and a results name planted as a link to
    // another user's file.
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    ASSERT_TRUE(QFile::link(victim, dir.filePath(QStringLiteral("Planted.ch"))));
    struct Case {
        QString folder;
        QString name;
        QString reason;
    } cases[] = {
        {dir.path() + QStringLiteral("/missing/"), QStringLiteral("Symulacja"), QStringLiteral("nie istnieje")},
        {dir.path() + QStringLiteral("/"), QStringLiteral("Planted"), QStringLiteral("dowiązaniem symbolicznym")},
    };
    for (const Case &c : cases) {
        DriveData d = drive();
        d.WorkFolder = c.folder;
        d.ResultsName = c.name;
        SimulationRun run(d, kPolish);
        EXPECT_TRUE(run.tick()) << c.name.toStdString();  // the first tick already ends it
        EXPECT_TRUE(run.finished());
        EXPECT_EQ(run.time(), 0.0);
        EXPECT_TRUE(run.resultsError().startsWith(QStringLiteral(" Nie można zapisać pliku: ")));
        EXPECT_TRUE(run.resultsError().contains(c.name + QStringLiteral(".ch")));
        EXPECT_TRUE(run.resultsError().contains(c.reason)) << run.resultsError().toStdString();
    }
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("precious"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Planted.ch"))).isSymLink());
}
