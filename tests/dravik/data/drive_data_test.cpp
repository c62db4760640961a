// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/simulation/sim_fixtures.h"
#include "support/current_folder.h"

#include "dravik/simulation/simulation_run.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dravik;

TEST(DriveData, StartupDefaults)
{
    DriveData d;
    d.Pn = 5;
    d.Rd3On = kYes;
    d.DataEntered = kYes;
    d.ResultsName = QStringLiteral("x");
    d.Toff = 3;
    d.resetToStartupDefaults(QStringLiteral("/tmp/work"));

    EXPECT_EQ(d.SupplyMode, SupplyModes::Nominal);
    EXPECT_EQ(d.LoadMode, LoadModes::TorqueLaw);
    EXPECT_EQ(d.ExcitationMode, ExcitationModes::SteadyNominal);
    EXPECT_EQ(d.LoadConstOn, kYes);
    EXPECT_EQ(d.LoadPowerOn, kNo);
    EXPECT_EQ(d.LoadSineOn, kNo);
    EXPECT_EQ(d.IminIndex, 2.0f);
    EXPECT_EQ(d.ImaxIndex, 4.0f);
    EXPECT_EQ(d.Pn, 0.0f);
    EXPECT_EQ(d.Rd3On, kNo);
    EXPECT_EQ(d.DataEntered, kNo);
    EXPECT_EQ(d.Toff, 0.0);
    EXPECT_TRUE(d.ResultsName.isEmpty());
    EXPECT_EQ(d.WorkFolder, QDir::toNativeSeparators(QStringLiteral("/tmp/work/")));

    // A folder that already ends in a separator gets no second one.
    d.resetToStartupDefaults(QStringLiteral("/tmp/work/"));
    EXPECT_EQ(d.WorkFolder, QDir::toNativeSeparators(QStringLiteral("/tmp/work/")));
}

// A program started in a folder that was deleted, or that lies too deep to be
// named, has no work folder: no run writes its results file anywhere (not
// into the root folder, not into the folder the process happens to be in).
TEST(DriveData, NoWorkFolderNoResultsFile)
{
    EXPECT_EQ(workFolderFor(QString()), QString());
    const QString root = QStringLiteral("/Symulacja.ch");
    const bool rootHadOne = QFileInfo::exists(root);
    const auto runHere = [](const DriveData &data) {
        SimulationRun run(data, QLocale::c());
        run.runToEnd();
        return run.resultsError();
    };
    {
        testing_support::InDeletedFolder deleted;
        ASSERT_TRUE(deleted.ok());
        DriveData d;
        d.resetToStartupDefaults();
        EXPECT_EQ(d.WorkFolder, QString());
    }
    {
        testing_support::InTooLongFolder deep;
        ASSERT_TRUE(deep.ok());
        DriveData d;
        d.resetToStartupDefaults();
        EXPECT_EQ(d.WorkFolder, QString());
        DriveData example = simtest::exampleDrive(QString());
        example.ResultsName = QStringLiteral("Symulacja");
        const QString error = runHere(example);
        EXPECT_TRUE(error.startsWith(QStringLiteral(" Nie zapisano pliku Symulacja.ch: katalog roboczy")))
            << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Symulacja.ch")));
    }
    EXPECT_EQ(QFileInfo::exists(root), rootHadOne);
}

TEST(DriveData, DerivedQuantitiesOfTheExample)
{
    const DriveData d = simtest::exampleDrive(QStringLiteral("/tmp"));
    EXPECT_NEAR(d.Ifn, 1.691f, 0.0005f);
    EXPECT_NEAR(d.Rf, 65.05f, 0.005f);
    EXPECT_NEAR(d.OmegaN, 157.08f, 0.005f);
    EXPECT_NEAR(d.Laf, 0.7263f, 0.00005f);
    EXPECT_FLOAT_EQ(d.Lff, 2.0f);
    EXPECT_NEAR(d.Bv, 0.005269, 0.0000005);
    // Rf is Ufn / Ifn, i.e. Ufn^2 / Pfn, held in single precision.
    EXPECT_NEAR(d.Rf, 110.0 * 110.0 / 186.0, 1e-4);
}

TEST(DriveData, StepAccessorsReachTheNamedFields)
{
    DriveData d;
    d.Rd(3) = 1.5f;
    d.td(4) = 2.5f;
    d.RdOn(2) = kYes;
    d.Rh(2) = 0.7f;
    d.thStep(3) = 4.5f;
    d.RhOn(1) = kYes;
    EXPECT_EQ(d.Rd3, 1.5f);
    EXPECT_EQ(d.td4, 2.5f);
    EXPECT_EQ(d.Rd2On, kYes);
    EXPECT_EQ(d.Rh2, 0.7f);
    EXPECT_EQ(d.th3, 4.5f);
    EXPECT_EQ(d.Rh1On, kYes);
}
