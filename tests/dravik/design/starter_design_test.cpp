// SPDX-License-Identifier: GPL-3.0-or-later
// The starting-resistor design: the worked examples, the transfer into the
// drive data, degenerate rated data and the selector positions.
#include "dravik/data/drive_presets.h"
#include "dravik/design/starter_design.h"
#include "dravik/simulation/simulation_run.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace dravik;

namespace {

const QLocale kPolish(QLocale::Polish, QLocale::Poland);

DriveData exampleData()
{
    return exampleDriveData(QStringLiteral("/tmp"), kPolish);
}

StarterDesign designAt(int imin, int imax, const DriveData &data)
{
    return designStarter(iminMultiple(imin), imaxMultiple(imax), data, kPolish);
}

} // namespace

TEST(StarterDesign, WorkedExamples)
{
    const struct {
        int imin, imax;
        int m;
        std::vector<const char *> resistances;
        std::vector<int> speeds;
        bool transfer;
    } cases[] = {
        {2, 4, 3, {"0,65", "0,39", "0,18"}, {600, 960, 1176}, true},
        // 2,34 steps: rounded down to two, the last switch would overshoot Imax.
        {3, 4, 3, {"0,73", "0,40", "0,09"}, {675, 1046, 1250}, true},
        {1, 6, 8, {"0,38", "0,31", "0,25", "0,20", "0,17", "0,13", "0,11", "0,07"},
         {281, 510, 695, 846, 969, 1068, 1149, 1215}, false},
    };
    const DriveData data = exampleData();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.m);
        const StarterDesign design = designAt(c.imin, c.imax, data);
        EXPECT_EQ(design.m, c.m);
        EXPECT_EQ(design.heading, QStringLiteral("Liczba stopni rozruchowych m = %1").arg(c.m));
        EXPECT_EQ(design.transferAllowed, c.transfer);
        for (int k = 0; k < 8; ++k) {
            if (k < int(c.resistances.size())) {
                EXPECT_EQ(design.lines[k].section(QStringLiteral(";     td"), 0, 0),
                          QStringLiteral("Rd%1 = %2;     n =  %3")
                              .arg(k + 1)
                              .arg(QString::fromUtf8(c.resistances[k]))
                              .arg(c.speeds[k]));
                // The contactor time stands beside the speed where steps can be transferred.
                EXPECT_EQ(design.lines[k].contains(QStringLiteral(";     td%1 = ").arg(k + 1)), c.transfer);
            } else {
                EXPECT_TRUE(design.lines[k].isEmpty()) << k;
            }
        }
    }
}

TEST(StarterDesign, TransferWritesTheComputedStepsAndTimes)
{
    DriveData data = exampleData();
    data.Rd4On = kYes;
    data.Rd4 = 7;
    data.td4 = 5;
    const StarterDesign design = designAt(1, 1, data); // Imin 1,3, Imax 2,6: m = 2
    ASSERT_EQ(design.m, 2);
    transferStarterResistances(design, data);

    EXPECT_EQ(data.Rd1On, kYes);
    EXPECT_EQ(data.Rd2On, kYes);
    EXPECT_EQ(data.Rd1, design.Rstep[0]);
    EXPECT_EQ(data.Rd2, design.Rstep[1]);
    EXPECT_EQ(data.td1, design.td[0]);
    EXPECT_EQ(data.td2, design.td[1]);
    EXPECT_GT(data.td1, 0.0f);
    EXPECT_GT(data.td2, data.td1);
    EXPECT_EQ(data.Rd3On, kNo);
    EXPECT_EQ(data.Rd4On, kNo);
    EXPECT_EQ(data.Rd4, 7.0f) << "steps not designed keep their values";
    EXPECT_EQ(data.td4, 5.0f);
}

TEST(StarterDesign, DegenerateRatedData)
{
    // A resistance that takes most of the voltage: m < 0, only line 0 with a
    // zero step resistance.
    DriveData data = exampleData();
    data.Ra = 3;
    StarterDesign design = designAt(2, 4, data);
    EXPECT_EQ(design.m, -1);
    EXPECT_EQ(design.heading, QStringLiteral("Liczba stopni rozruchowych m = -1"));
    EXPECT_TRUE(design.lines[0].startsWith(QStringLiteral("Rd1 = 0,00;     n = ")));
    EXPECT_TRUE(design.lines[1].isEmpty());
    EXPECT_FALSE(design.transferAllowed);

    // Rated data that give no number of steps at all: no lines, no failure.
    for (const float ra : {0.0f, std::nanf(""), -std::numeric_limits<float>::infinity()}) {
        data.Ra = ra;
        design = designAt(2, 4, data);
        EXPECT_EQ(design.m, 0);
        EXPECT_EQ(design.heading, QStringLiteral("Liczba stopni rozruchowych m = "));
        EXPECT_TRUE(design.lines[0].isEmpty());
        EXPECT_FALSE(design.transferAllowed);
    }
    data = exampleData();
    data.Uan = 0;
    design = designAt(2, 4, data);
    EXPECT_FALSE(design.transferAllowed);
}

TEST(StarterDesign, SelectorPositionsAndValues)
{
    DriveData data;
    EXPECT_EQ(selectorPositions(data).imin, 2);
    EXPECT_EQ(selectorPositions(data).imax, 4);
    EXPECT_EQ(selectorText(iminMultiple(2), kPolish), QStringLiteral("1,2"));
    EXPECT_EQ(selectorText(imaxMultiple(4), kPolish), QStringLiteral("2,0"));
    EXPECT_EQ(imaxMultiple(6), 1.6);
    EXPECT_EQ(iminMultiple(1), 1.3);

    storeSelectorPositions({1, 6}, data);
    EXPECT_EQ(data.IminIndex, 1.0f);
    EXPECT_EQ(data.ImaxIndex, 6.0f);
    EXPECT_EQ(selectorPositions(data).imin, 1);
    EXPECT_EQ(selectorPositions(data).imax, 6);

    // Positions read from an edited file stay within the selectors.
    data.IminIndex = 9;
    data.ImaxIndex = std::nanf("");
    EXPECT_EQ(selectorPositions(data).imin, 3);
    EXPECT_EQ(selectorPositions(data).imax, 4);
    data.IminIndex = 2.5f; // ties to even
    EXPECT_EQ(selectorPositions(data).imin, 2);
}

namespace {

// A 30 kW, 440 V motor whose number of steps for Imin 1,2 and Imax 2,0 is
// 4,14: rounded to the nearest it would be 4, and the last switch would
// drive the current to about 2,4 Ian.
DriveData motor30kW()
{
    DriveData d = exampleData();
    d.Pn = 30000;
    d.Uan = 440;
    d.Ian = 76;
    d.Ra = 0.35f;
    d.Laa = 0.01f;
    d.nn = 1500;
    d.Jn = 1.5f;
    d.Pfn = 400;
    d.Ufn = 220;
    d.LoadA = 190.98f; // rated torque
    d.computeDerivedQuantities();
    return d;
}

// The highest armature current of each stage of a run of `data`: from the
// start to the first contactor time, then between consecutive ones, then to
// the end.
std::vector<float> stagePeaks(const DriveData &data)
{
    SimulationRun run(data, kPolish, SimulationRun::kInitialStep, RunOutput::Memory);
    run.runToEnd();
    std::vector<float> times;
    for (int k = 1; k <= 4; ++k) {
        if (data.RdOn(k) == kYes)
            times.push_back(data.td(k));
    }
    std::sort(times.begin(), times.end());
    std::vector<float> peaks(times.size() + 1, 0.0f);
    const auto &records = run.records();
    for (size_t i = 2; i < records.size(); ++i) {
        const size_t stage = std::upper_bound(times.begin(), times.end(), records[i][0] - 1e-7f) - times.begin();
        peaks[stage] = std::max(peaks[stage], records[i][1]);
    }
    return peaks;
}

} // namespace

// m is the fewest steps for which no switch drives the current above Imax:
// rounding to the nearest would round 4,14 down to 4.
TEST(StarterDesign, TheNumberOfStepsNeverLetsTheLastSwitchOvershoot)
{
    const DriveData motor = motor30kW();
    const StarterDesign design = designAt(2, 4, motor);
    EXPECT_EQ(design.m, 5);
    EXPECT_EQ(design.heading, QStringLiteral("Liczba stopni rozruchowych m = 5"));
    EXPECT_FALSE(design.transferAllowed);
    EXPECT_EQ(design.note, QStringLiteral("Nie wprowadzono: dane napędu mają tylko 4 stopnie rozruchowe."));
    // The steps are those of five stages: the last one alone is all of Rs[4].
    EXPECT_EQ(design.Rstep[4], design.Rs[4]);
    EXPECT_FALSE(design.lines[4].isEmpty());
    EXPECT_FALSE(design.lines[0].contains(QStringLiteral("td")));

    // For Imax 2,6 and Imin 1,1 the number is 2,15: three steps, not two.
    EXPECT_EQ(designAt(3, 1, motor).m, 3);
    EXPECT_TRUE(designAt(3, 1, motor).transferAllowed);
}

// Through a real run of the designed data: the contactor times transferred
// with the resistances start the drive so that no stage's current exceeds
// Imax, for every choice of the selectors that gives one to four steps.
TEST(StarterDesign, ARunOfTheTransferredDesignStaysWithinImax)
{
    int designs = 0;
    for (const DriveData &motor : {exampleData(), motor30kW()}) {
        for (int imin = 1; imin <= kIminPositions; ++imin) {
            for (int imax = 1; imax <= kImaxPositions; ++imax) {
                const StarterDesign design = designAt(imin, imax, motor);
                if (design.m < 1 || design.m > 4)
                    continue;
                SCOPED_TRACE(QStringLiteral("Uan %1, Imin %2, Imax %3").arg(motor.Uan).arg(imin).arg(imax).toStdString());
                ASSERT_TRUE(design.transferAllowed) << design.note.toStdString();
                ++designs;
                DriveData run = motor;
                run.Rd3On = kYes; // switched off by the transfer when not designed
                transferStarterResistances(design, run);
                run.computeDerivedQuantities();
                for (int k = 1; k <= 4; ++k) {
                    EXPECT_EQ(run.RdOn(k), k <= design.m ? kYes : kNo) << k;
                    if (k <= design.m) {
                        EXPECT_EQ(run.td(k), design.td[k - 1]) << k;
                        EXPECT_GT(run.td(k), k > 1 ? run.td(k - 1) : 0.0f) << k;
                        EXPECT_TRUE(design.lines[k - 1].endsWith(
                            QStringLiteral(";     td%1 = %2 s")
                                .arg(k)
                                .arg(kPolish.toString(double(design.td[k - 1]), 'f', 2))))
                            << design.lines[k - 1].toStdString();
                    }
                }
                const float imaxCurrent = float(imaxMultiple(imax) * motor.Ian);
                const std::vector<float> peaks = stagePeaks(run);
                ASSERT_EQ(peaks.size(), size_t(design.m + 1));
                for (size_t stage = 0; stage < peaks.size(); ++stage)
                    EXPECT_LE(peaks[stage], imaxCurrent * 1.0001f) << "stage " << stage;
                // Each switch comes when the current has fallen to Imin, so
                // the current of every stage but the last rose above it.
                for (size_t stage = 0; stage + 1 < peaks.size(); ++stage)
                    EXPECT_GT(peaks[stage], float(iminMultiple(imin) * motor.Ian)) << "stage " << stage;
            }
        }
    }
    EXPECT_GE(designs, 10);
}

// A load the motor cannot start through the steps: the current of the first
// stage never falls to Imin, so there is no contactor time, and the window
// says why nothing can be transferred.
TEST(StarterDesign, NoContactorTimeWhereTheCurrentNeverFallsToImin)
{
    DriveData data = exampleData();
    data.LoadA = 2.5f * 82.76f;
    data.computeDerivedQuantities();
    const StarterDesign design = designAt(2, 4, data);
    EXPECT_EQ(design.m, 3);
    EXPECT_FALSE(design.transferAllowed);
    EXPECT_EQ(design.note, QStringLiteral("Nie wprowadzono: prąd nie spada do Imin w ciągu 20 s."));
    EXPECT_FALSE(design.lines[0].contains(QStringLiteral("td")));
    EXPECT_EQ(design.td[0], 0.0f);
}
