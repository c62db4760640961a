// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/simulation/switching.h"

#include "sim_fixtures.h"

#include <gtest/gtest.h>

using namespace dravik;

TEST(Switching, StartingStepsDropOutAfterTheirContactorTimes)
{
    const DriveData d = simtest::exampleDrive(QStringLiteral("/tmp"));
    const float both = 0.67141f + 0.40569f;
    struct Case {
        double t;
        float rdSum;
    } cases[] = {
        {0.0, both},     {1.0, both},
        {1.76, both},    // a contactor time at the step's start still counts the step
        {1.77, 0.40569f}, {2.82, 0.40569f}, {2.83, 0.0f}, {6.0, 0.0f},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(startingResistanceInCircuit(d, c.t), c.rdSum) << "t = " << c.t;
    EXPECT_NEAR(both, 1.0771f, 1e-5f);
}

TEST(Switching, StepsNeedNotBeInOrderAndOnlyEnabledOnesCount)
{
    DriveData d = simtest::exampleDrive(QStringLiteral("/tmp"));
    d.Rd3On = kYes;
    d.Rd3 = 2.0f;
    d.td3 = 0.5f;
    d.Rd4On = kNo; // disabled: its values stay but never count
    d.Rd4 = 5.0f;
    d.td4 = 10.0f;
    EXPECT_FLOAT_EQ(startingResistanceInCircuit(d, 0.5), 0.67141f + 0.40569f + 2.0f);
    EXPECT_FLOAT_EQ(startingResistanceInCircuit(d, 0.6), 0.67141f + 0.40569f);
}

TEST(Switching, SupplyVoltageLaws)
{
    DriveData d = simtest::exampleDrive(QStringLiteral("/tmp"));
    double ua = -1;
    applySupplyVoltage(d, 3.0, ua);
    EXPECT_EQ(ua, 220.0);

    d.SupplyMode = SupplyModes::VoltageRamp;
    d.U1 = 44;
    d.U2 = 220;
    d.T = 1.2f;
    struct Case {
        double t;
        double ua;
    } ramp[] = {{0.0, 44.0}, {0.6, 132.0}, {1.2, 220.0}, {5.0, 220.0}};
    for (const Case &c : ramp) {
        applySupplyVoltage(d, c.t, ua);
        EXPECT_NEAR(ua, c.ua, 1e-4) << "t = " << c.t;
    }

    // A falling ramp is a straight line too.
    d.U1 = 220;
    d.U2 = 110;
    d.T = 2;
    applySupplyVoltage(d, 1.0, ua);
    EXPECT_NEAR(ua, 165.0, 1e-9);

    // Under the current limit the search owns the voltage.
    d.SupplyMode = SupplyModes::CurrentLimit;
    ua = 123.5;
    applySupplyVoltage(d, 1.0, ua);
    EXPECT_EQ(ua, 123.5);
}

TEST(Switching, BrakingDisconnectsTheSupplyAndItsOwnStepsTakeOver)
{
    DriveData d = simtest::exampleDrive(QStringLiteral("/tmp"));
    d.BrakingOn = kYes;
    d.th = 4;
    d.Rh3On = kYes;
    d.Rh3 = 1.5f;
    d.th3 = 5;
    d.Rh1 = 3; // disabled step: ignored
    d.th1 = 6;
    // Starting steps whose contactor times lie after th must not matter.
    d.Rd3On = kYes;
    d.Rd3 = 2;
    d.td3 = 8;
    d.Rd4On = kYes;
    d.Rd4 = 2;
    d.td4 = 9;

    double ua = -1;
    applySupplyVoltage(d, 3.99, ua);
    EXPECT_EQ(ua, 220.0);
    EXPECT_FLOAT_EQ(startingResistanceInCircuit(d, 3.99), 4.0f);
    applySupplyVoltage(d, 4.0, ua);
    EXPECT_EQ(ua, 0.0);
    EXPECT_EQ(startingResistanceInCircuit(d, 4.0), 0.0f);

    struct Case {
        double t;
        float rhSum;
    } cases[] = {{4.01, 1.5f}, {5.0, 1.5f}, {5.01, 0.0f}, {7.0, 0.0f}};
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(brakingResistanceInCircuit(d, c.t), c.rhSum) << "t = " << c.t;

    // A braking step whose time lies before th is already short-circuited.
    d.th3 = 3.5f;
    EXPECT_EQ(brakingResistanceInCircuit(d, 4.01), 0.0f);
}
