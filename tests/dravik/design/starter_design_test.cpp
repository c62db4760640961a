// SPDX-License-Identifier: GPL-3.0-or-later
// The starting-resistor design: the worked examples, the transfer into the
// drive data, degenerate rated data and the selector positions.
#include "dravik/data/drive_presets.h"
#include "dravik/design/starter_design.h"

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
        {3, 4, 2, {"0,73", "0,49"}, {675, 1046}, true},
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
                EXPECT_EQ(design.lines[k], QStringLiteral("Rd%1 = %2;     n =  %3")
                                               .arg(k + 1)
                                               .arg(QString::fromUtf8(c.resistances[k]))
                                               .arg(c.speeds[k]));
            } else {
                EXPECT_TRUE(design.lines[k].isEmpty()) << k;
            }
        }
    }
}

TEST(StarterDesign, TransferWritesTheComputedSteps)
{
    DriveData data = exampleData();
    data.Rd3On = kYes;
    data.Rd3 = 5;
    data.Rd4 = 7;
    const StarterDesign design = designAt(3, 4, data); // m = 2
    transferStarterResistances(design, data);

    EXPECT_EQ(data.Rd1On, kYes);
    EXPECT_EQ(data.Rd2On, kYes);
    EXPECT_EQ(data.Rd1, design.Rstep[0]);
    EXPECT_NEAR(data.Rd1, 0.73f, 0.005f);
    EXPECT_NEAR(data.Rd2, 0.49f, 0.005f);
    EXPECT_EQ(data.Rd3On, kNo);
    EXPECT_EQ(data.Rd4On, kNo);
    EXPECT_EQ(data.Rd3, 5.0f);
    EXPECT_EQ(data.Rd4, 7.0f);
    EXPECT_EQ(data.td1, 1.76f) << "contactor times are not touched";
    EXPECT_EQ(data.td2, 2.82f);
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
